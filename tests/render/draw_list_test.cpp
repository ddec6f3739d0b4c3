/*
 * Checks the parts of rendering that need no drawing: camera projection and its inverse, sprite
 * path rules, cursor conversion and opening a window without a display. Screen positions have
 * their origin at the bottom left throughout.
 */
#include "render/draw_list.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "render/textures.h"
#include "render/window.h"

namespace render {
namespace {

const glm::ivec2 kViewport(1280, 720);

TEST(Camera, LookAtPutsTheTargetAtTheScreenCentreWithUpUp) {
  Camera camera = Camera::LookAt({3.0f, 8.0f, 9.0f}, {1.0f, 0.0f, -1.0f});
  glm::vec2 centre, above;
  ASSERT_TRUE(WorldToScreen(camera, kViewport, {1.0f, 0.0f, -1.0f}, centre));
  EXPECT_NEAR(centre.x, 640.0f, 0.01f);
  EXPECT_NEAR(centre.y, 360.0f, 0.01f);
  ASSERT_TRUE(WorldToScreen(camera, kViewport, {1.0f, 1.0f, -1.0f}, above));
  EXPECT_GT(above.y, centre.y) << "world up must be screen up (origin bottom-left)";
  glm::vec2 behind;
  // The eye is at (3, 8, 9) and looks along (-2, -8, -10). This point is the eye plus (2, 8, 10),
  // straight behind it, so projection must report failure.
  EXPECT_FALSE(WorldToScreen(camera, kViewport, {5.0f, 16.0f, 19.0f}, behind));
}

TEST(Camera, ScreenRayPassesThroughTheProjectedPoint) {
  Camera camera = Camera::LookAt({0.0f, 12.0f, 10.0f}, {0.0f, 0.0f, 0.0f});
  for (glm::vec3 world : {glm::vec3(2.0f, 0.0f, 1.0f), glm::vec3(-4.0f, 1.0f, -3.0f)}) {
    glm::vec2 screen;
    ASSERT_TRUE(WorldToScreen(camera, kViewport, world, screen));
    glm::vec3 origin, direction;
    ScreenToRay(camera, kViewport, screen, origin, direction);
    glm::vec3 toPoint = world - origin;
    // The dot product is the distance along the ray only if direction has unit length. What
    // remains of toPoint after removing that part is the point's distance from the ray.
    float along = glm::dot(toPoint, direction);
    EXPECT_GT(along, 0.0f);
    EXPECT_LT(glm::length(toPoint - along * direction), 1e-3f);
  }
}

// An empty result means the name was refused. The extension is added only when absent, and "ui/.."
// is refused although it would lead no higher than the sprite folder itself.
TEST(SpritePath, StaysInsideTheSpriteFolder) {
  const std::filesystem::path dir = "/assets/sprites";
  struct Case {
    const char* name;
    const char* expected;  // empty: refused
  } cases[] = {
      {"coin", "/assets/sprites/coin.png"},
      {"ui/coin", "/assets/sprites/ui/coin.png"},
      {"ui/coin.png", "/assets/sprites/ui/coin.png"},
      {"", ""},
      {"../secret", ""},
      {"ui/../../secret", ""},
      {"ui/..", ""},
      {"/etc/passwd", ""},
      {"C:\\x", ""},
      {"a\\..\\b", ""},
      {"bad\nname", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SpritePath(dir, c.name).string(), c.expected) << "name '" << c.name << "'";
  }
}

TEST(Window, CursorMapsToBottomLeftFramebufferPixels) {
  // A 2x high-density screen: 640x360 window units over a 1280x720 framebuffer.
  EXPECT_EQ(CursorToPixels({0.0, 0.0}, {640, 360}, {1280, 720}), glm::vec2(0.0f, 720.0f));
  EXPECT_EQ(CursorToPixels({640.0, 360.0}, {640, 360}, {1280, 720}), glm::vec2(1280.0f, 0.0f));
  // Window units count down from the top and pixels up from the bottom, so y = 50 becomes 720 - 50
  // = 670.
  EXPECT_EQ(CursorToPixels({100.0, 50.0}, {1280, 720}, {1280, 720}), glm::vec2(100.0f, 670.0f));
}

TEST(Window, NoDisplayIsAnErrorNotACrash) {
  // The values are copied into strings because the pointers from getenv may not survive unsetenv.
  std::string display = getenv("DISPLAY") != nullptr ? getenv("DISPLAY") : "";
  std::string wayland = getenv("WAYLAND_DISPLAY") != nullptr ? getenv("WAYLAND_DISPLAY") : "";
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  Window window;
  std::string error = window.Open("no display", 64, 64, true);
  // The variables are restored before the checks, so later tests in this process find their
  // display again.
  if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
  if (!wayland.empty()) setenv("WAYLAND_DISPLAY", wayland.c_str(), 1);
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(window.IsOpen());
  // Polling a window that never opened asks for closing, which ends a frame loop instead of
  // letting it spin.
  WindowFrame frame = window.PollEvents();
  EXPECT_TRUE(frame.closeRequested);
}

}  // namespace
}  // namespace render

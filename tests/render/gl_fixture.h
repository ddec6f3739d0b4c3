#pragma once
// One hidden window and renderer per test suite: opening a GL context costs far more than any
// test, and every test draws a fresh DrawList so nothing carries over between them.
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "render/draw_list.h"
#include "render/renderer.h"
#include "render/screenshot.h"
#include "render/window.h"


namespace render::test {

class GlTest : public ::testing::Test {
 public:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 240;

 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;

  Image Render(const DrawList& list);
  // Where tests drop the sprites they draw.
  static const std::filesystem::path& SpriteDir();

  static std::unique_ptr<Window> s_window;
  static std::unique_ptr<Renderer> s_renderer;
  static std::string s_windowError;
  static std::string s_initError;
};

// The tiny scene most pixel tests start from: grey floor, camera above and behind looking at
// the origin, sky-coloured background.
DrawList BaseScene();

// True when each channel of `pixel` is within `tolerance` (0..255) of `color`.
bool Near(glm::u8vec4 pixel, const Color& color, int tolerance = 3);
std::string Describe(glm::u8vec4 pixel);

}  // namespace render::test

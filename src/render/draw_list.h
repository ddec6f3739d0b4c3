#pragma once
// What the renderer draws in one frame, as plain data. The app fills a DrawList from the scene
// and the UI every frame and hands it to Renderer::Draw; nothing in here refers to gameplay.
//
// World space is right-handed with +Y up. Screen space is in framebuffer pixels with the origin
// at the bottom-left corner and y growing upwards, the same convention the input events use.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace render {

// Colours are straight (not premultiplied) RGBA in 0..1.
using Color = glm::vec4;

// 0xRRGGBBAA, the way designers write colours.
constexpr Color Rgba(std::uint32_t rgba) {
  return Color(float((rgba >> 24) & 0xFF) / 255.0f, float((rgba >> 16) & 0xFF) / 255.0f,
               float((rgba >> 8) & 0xFF) / 255.0f, float(rgba & 0xFF) / 255.0f);
}

struct Camera {
  glm::vec3 position{0.0f, 10.0f, 10.0f};
  // Maps the camera's local axes to world axes: the camera looks along its local -Z with local +Y
  // up, so glm::quatLookAt(direction, up) gives the rotation for a view direction.
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float fovYDegrees = 40.0f;
  float nearPlane = 0.3f;
  float farPlane = 200.0f;

  static Camera LookAt(const glm::vec3& eye, const glm::vec3& target,
                       const glm::vec3& up = glm::vec3(0.0f, 1.0f, 0.0f));
  glm::mat4 View() const;
  glm::mat4 Projection(float aspect) const;
};

struct Light {
  // The direction the light travels (from the sun towards the ground); need not be normalised.
  glm::vec3 direction{-0.35f, -1.0f, -0.55f};
  // Sun plus ambient stays a little above 1 on faces turned to the sun, so authored colours read
  // as authored there rather than washing out.
  glm::vec3 color{0.75f, 0.72f, 0.68f};
  glm::vec3 ambient{0.38f, 0.40f, 0.46f};
};

// Every mesh is centred on the origin and fits the unit cube [-0.5, 0.5]^3, so the model
// matrix's scale is the object's size. The capsule is the exception: a capsule that fits a cube
// is a sphere, so it is 1 wide and 2 tall (y from -1 to 1), hemispheres of radius 0.5.
enum class ShapeKind : std::uint8_t {
  Box,
  Cylinder,  // axis along Y, caps at y = +-0.5
  Sphere,
  Capsule,
  Cone,      // base at y = -0.5, apex at y = +0.5
  Plane,     // 1 x 1 quad on XZ at y = 0, facing +Y (seen from above only)
  Torus,     // lies on XZ, outer diameter 1, tube radius 0.125
  Count
};

struct ShapeInstance {
  ShapeKind kind = ShapeKind::Box;
  glm::mat4 model{1.0f};
  Color color{1.0f};
  // Draws a soft dark disc on the shadow ground plane below the object, sized by its footprint.
  bool shadowBlob = false;
};

// A camera-facing quad in the world: particles, markers, icons over heads.
struct Billboard {
  glm::vec3 position{0.0f};
  glm::vec2 size{1.0f};  // world units
  Color color{1.0f};
  std::string sprite;    // empty: a plain coloured quad
  // Drawn on top of the scene (no depth test), for markers that must stay visible behind walls.
  bool alwaysOnTop = false;
};

enum class HAlign : std::uint8_t { Left, Center, Right };
// Which part of the text box sits at the anchor's height. Baseline keeps mixed sizes on one line.
enum class VAlign : std::uint8_t { Baseline, Bottom, Middle, Top };

// Text anchored to a world point, drawn in screen space (constant pixel size), under the UI.
// Hidden when the point is behind the camera.
struct WorldLabel {
  glm::vec3 position{0.0f};
  std::string text;  // UTF-8; '\n' starts a new line
  float pixelSize = 24.0f;
  Color color{1.0f};
  glm::vec2 screenOffset{0.0f};  // pixels, added after projection
  Color outline{0.0f, 0.0f, 0.0f, 0.0f};  // a 1-pixel drop outline when alpha > 0
};

enum class FillMode : std::uint8_t {
  None,
  Horizontal,  // grows from the left edge
  Vertical,    // grows from the bottom edge
  Radial       // grows clockwise from twelve o'clock
};

struct UiRect {
  glm::vec2 min{0.0f};   // bottom-left corner, pixels
  glm::vec2 size{0.0f};  // pixels
  Color color{1.0f};     // multiplies the sprite when there is one
  std::string sprite;    // empty: a plain coloured rectangle
  FillMode fill = FillMode::None;
  float fillAmount = 1.0f;    // 0..1, used when fill != None
  float cornerRadius = 0.0f;  // pixels; clamped to half the shorter side
};

// A disc or ring, for the on-screen joystick.
struct UiCircle {
  glm::vec2 center{0.0f};
  float radius = 10.0f;
  Color color{1.0f};
  float ringWidth = 0.0f;  // 0: filled disc; otherwise the ring's thickness in pixels
};

struct UiText {
  glm::vec2 position{0.0f};  // the anchor, see the alignments
  std::string text;          // UTF-8; '\n' starts a new line
  float pixelSize = 24.0f;
  Color color{1.0f};
  HAlign halign = HAlign::Left;
  VAlign valign = VAlign::Baseline;
};

// One UI element; the UI is drawn in submission order over the scene.
struct UiItem {
  enum class Type : std::uint8_t { Rect, Circle, Text };
  Type type = Type::Rect;
  UiRect rect;
  UiCircle circle;
  UiText text;
};

struct DrawList {
  Color clearColor = Rgba(0x8FC6E8FF);
  Camera camera;
  Light light;
  float shadowGroundY = 0.0f;
  float shadowOpacity = 0.35f;

  std::vector<ShapeInstance> shapes;
  std::vector<Billboard> billboards;
  std::vector<WorldLabel> labels;
  std::vector<UiItem> ui;

  void Clear();

  ShapeInstance& AddShape(ShapeKind kind, const glm::mat4& model, const Color& color,
                          bool shadowBlob = false);
  // Convenience for the common case of a shape placed by position, rotation and size.
  ShapeInstance& AddShape(ShapeKind kind, const glm::vec3& position, const glm::quat& rotation,
                          const glm::vec3& size, const Color& color, bool shadowBlob = false);
  Billboard& AddBillboard(const glm::vec3& position, const glm::vec2& size, const Color& color,
                          std::string sprite = {});
  WorldLabel& AddLabel(const glm::vec3& position, std::string text, float pixelSize,
                       const Color& color);
  UiRect& AddRect(const glm::vec2& min, const glm::vec2& size, const Color& color,
                  std::string sprite = {});
  UiCircle& AddCircle(const glm::vec2& center, float radius, const Color& color,
                      float ringWidth = 0.0f);
  UiText& AddText(const glm::vec2& position, std::string text, float pixelSize,
                  const Color& color, HAlign halign = HAlign::Left,
                  VAlign valign = VAlign::Baseline);
};

// Projects a world point into screen pixels (bottom-left origin). Returns false when the point
// is behind the camera; `out` then holds nothing useful.
bool WorldToScreen(const Camera& camera, glm::ivec2 viewport, const glm::vec3& world,
                   glm::vec2& out);
// The world-space ray through a screen pixel, for picking.
void ScreenToRay(const Camera& camera, glm::ivec2 viewport, glm::vec2 screen,
                 glm::vec3& origin, glm::vec3& direction);

}  // namespace render

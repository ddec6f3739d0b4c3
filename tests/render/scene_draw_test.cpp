// Pixel checks of the 3D passes: if a shader, the camera or the instancing breaks, the shapes
// stop landing where the camera maths says they must.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "gl_fixture.h"
#include "render/shader.h"
#include "render/shader_sources.h"


namespace render::test {
namespace {

using SceneDraw = GlTest;

// Sums the three channels, so the scale runs from 0 to 765: a margin of 60 between two
// brightnesses means about 20 per channel. Alpha is ignored.
float Brightness(glm::u8vec4 p) { return float(p.r) + float(p.g) + float(p.b); }

// Gives the pixel where a world point should land under the list's own camera, so the tests follow
// the camera and hold no hard-coded positions. The cast drops the fraction, and y counts up from
// the bottom as in Image::At. The check is an EXPECT because gtest's fatal ASSERT macros need a
// function returning void. The result is not clamped to the image, so callers must pick points
// that are in view.
glm::ivec2 Project(const DrawList& list, glm::vec3 world) {
  glm::vec2 screen;
  EXPECT_TRUE(WorldToScreen(list.camera, {GlTest::kWidth, GlTest::kHeight}, world, screen));
  return glm::ivec2(screen);
}

TEST_F(SceneDraw, TinySceneLandsWhereTheCameraSays) {
  DrawList list = BaseScene();
  // Size 1.5 centred at height 0.75 stands the box exactly on y = 0, reaching up to 1.5.
  list.AddShape(ShapeKind::Box, {0.0f, 0.75f, 0.0f}, glm::quat(1, 0, 0, 0), glm::vec3(1.5f),
                Rgba(0xE02020FF));
  list.AddRect({0, 0}, {24, 24}, Rgba(0x20C040FF));
  list.AddText({8, kHeight - 24}, "Sushi 寿司 123", 16.0f, Rgba(0xFFFFFFFF));
  Image image = Render(list);

  glm::ivec2 box = Project(list, {0.0f, 0.75f, 0.0f});
  glm::u8vec4 centre = image.At(box.x, box.y);
  // Lighting changes how bright the box is, so only a minimum red and the ratio between channels
  // are checked, not the exact colour.
  EXPECT_GT(centre.r, 80) << Describe(centre);
  EXPECT_LT(centre.g, centre.r / 2) << Describe(centre);
  EXPECT_LT(centre.b, centre.r / 2) << Describe(centre);

  // Rectangles are not lit, so their colour must match within Near's default tolerance. A 24-pixel
  // rect from 0 covers pixels 0 to 23, which makes 23 the last one inside and 24 the first
  // outside.
  EXPECT_TRUE(Near(image.At(2, 2), Rgba(0x20C040FF))) << Describe(image.At(2, 2));
  EXPECT_TRUE(Near(image.At(23, 23), Rgba(0x20C040FF))) << "the rect's last pixel";
  EXPECT_FALSE(Near(image.At(24, 12), Rgba(0x20C040FF))) << "one pixel past the rect";

  // The top corners look past the floor's far edge at the sky; the floor fills the bottom.
  EXPECT_TRUE(Near(image.At(kWidth - 2, kHeight - 2), list.clearColor))
      << Describe(image.At(kWidth - 2, kHeight - 2));
  glm::u8vec4 floor = image.At(kWidth - 10, 10);
  EXPECT_NEAR(floor.r, floor.b, 4) << "floor is grey: " << Describe(floor);
  EXPECT_GT(floor.r, 40) << Describe(floor);

  // The text is anchored at y = 216 and the scan covers rows 210 to 231. Only nearly white pixels
  // count, so soft glyph edges add nothing to the total.
  int textPixels = 0;
  for (int y = kHeight - 30; y < kHeight - 8; ++y) {
    for (int x = 8; x < 160; ++x) {
      glm::u8vec4 p = image.At(x, y);
      textPixels += (p.r > 200 && p.g > 200 && p.b > 200) ? 1 : 0;
    }
  }
  EXPECT_GT(textPixels, 60) << "the line of text drew almost nothing";
}

// Two separate mistakes are told apart here: a mirrored projection fails the check that the point
// lies left of centre, while a mirrored drawing puts red on the opposite side.
TEST_F(SceneDraw, LeftAndRightAreNotMirrored) {
  DrawList list = BaseScene();
  list.AddShape(ShapeKind::Sphere, {-2.5f, 0.5f, 0.0f}, glm::quat(1, 0, 0, 0), glm::vec3(1.0f),
                Rgba(0xFF2020FF));
  Image image = Render(list);
  glm::ivec2 at = Project(list, {-2.5f, 0.5f, 0.0f});
  EXPECT_LT(at.x, kWidth / 2);
  // Red must beat green by more than 60, so a bright but neutral pixel of floor does not pass as
  // the sphere.
  auto red = [](glm::u8vec4 p) { return p.r > 120 && p.r > p.g + 60; };
  EXPECT_TRUE(red(image.At(at.x, at.y))) << Describe(image.At(at.x, at.y));
  glm::ivec2 mirror(kWidth - at.x, at.y);
  EXPECT_FALSE(red(image.At(mirror.x, mirror.y))) << "red appears on the mirrored side";
}

// Each kind is drawn alone, with the base scene's shapes cleared, so a green pixel can only come
// from the shape under test.
TEST_F(SceneDraw, EveryShapeKindIsVisibleFromAbove) {
  for (int kind = 0; kind < int(ShapeKind::Count); ++kind) {
    SCOPED_TRACE("shape kind " + std::to_string(kind));
    DrawList list = BaseScene();
    list.shapes.clear();
    // The small z offset keeps the view from being exactly vertical, where it would be parallel to
    // the y axis and leave no defined sideways direction for a y-up camera.
    list.camera = Camera::LookAt({0.0f, 5.0f, 0.01f}, {0.0f, 0.0f, 0.0f});
    // The torus has a hole in its middle, so look at its tube instead.
    glm::vec3 probe = ShapeKind(kind) == ShapeKind::Torus ? glm::vec3(0.75f, 0.0f, 0.0f)
                                                          : glm::vec3(0.0f);
    // Size 2 doubles the torus's outer radius from 0.5 to 1.0 and its half height from 0.125 to
    // 0.25, so the middle of its tube is at 1.0 - 0.25 = 0.75, where the probe looks.
    list.AddShape(ShapeKind(kind), glm::vec3(0.0f), glm::quat(1, 0, 0, 0), glm::vec3(2.0f),
                  Rgba(0x20E020FF));
    Image image = Render(list);
    glm::ivec2 at = Project(list, probe);
    glm::u8vec4 p = image.At(at.x, at.y);
    EXPECT_GT(p.g, 100) << Describe(p);
    EXPECT_LT(p.b, 60) << Describe(p);
  }
}

// The light shines straight down, so the top face gets all of it and the upright front face has
// only the ambient part.
TEST_F(SceneDraw, FacesTowardsTheLightAreBrighter) {
  DrawList list = BaseScene();
  list.light.direction = {0.0f, -1.0f, 0.0f};
  list.AddShape(ShapeKind::Box, {0.0f, 1.0f, 0.0f}, glm::quat(1, 0, 0, 0), glm::vec3(2.0f),
                Rgba(0xC0C0C0FF));
  Image image = Render(list);
  // The box spans heights 0 to 2 and z from -1 to 1, so these points lie on its top face and in
  // the middle of its front face.
  glm::ivec2 top = Project(list, {0.0f, 2.0f, -0.2f});
  glm::ivec2 front = Project(list, {0.0f, 1.0f, 1.0f});
  glm::u8vec4 lit = image.At(top.x, top.y);
  glm::u8vec4 side = image.At(front.x, front.y);
  EXPECT_GT(Brightness(lit), Brightness(side) + 60) << Describe(lit) << " vs " << Describe(side);
  EXPECT_GT(Brightness(side), 60) << "ambient light should keep the side visible";
}

TEST_F(SceneDraw, NonUniformScaleKeepsTopFacesLit) {
  // With the model matrix used for normals, a flattened box's top tilts towards the sides
  // and darkens; the inverse-transpose keeps it pointing up.
  DrawList list = BaseScene();
  list.light.direction = {0.0f, -1.0f, 0.0f};
  list.shapes.clear();
  list.AddShape(ShapeKind::Sphere, {0.0f, 0.0f, 0.0f}, glm::quat(1, 0, 0, 0), {6.0f, 0.5f, 6.0f},
                Rgba(0xC0C0C0FF));
  Image image = Render(list);
  // The flattened sphere has half sizes 3, 0.25 and 3, so at x = 1.5 its surface is 0.25 *
  // sqrt(0.75), about 0.22 high. The unscaled normal there is (0.5, 0.87, 0). The
  // inverse-transpose leaves it about 3 degrees off vertical, while the plain model matrix would
  // tip it about 82 degrees.
  glm::ivec2 high = Project(list, {1.5f, 0.22f, 0.0f});
  glm::u8vec4 p = image.At(high.x, high.y);
  EXPECT_GT(Brightness(p), 3.0f * 150.0f) << Describe(p);
}

TEST_F(SceneDraw, ShadowBlobDarkensTheFloorBesideItsObject) {
  DrawList list = BaseScene();
  list.AddShape(ShapeKind::Cylinder, {0.0f, 0.5f, 0.0f}, glm::quat(1, 0, 0, 0), glm::vec3(1.0f),
                Rgba(0xE0E020FF), true);
  Image image = Render(list);
  // The near point is about 0.63 from the axis of a cylinder of radius 0.5, so it shows floor and
  // not the cylinder. The far point has the same z, which leaves the distance from the object as
  // the main difference.
  glm::ivec2 beside = Project(list, {0.55f, 0.0f, 0.3f});
  glm::ivec2 far = Project(list, {3.0f, 0.0f, 0.3f});
  EXPECT_LT(Brightness(image.At(beside.x, beside.y)) + 30, Brightness(image.At(far.x, far.y)))
      << Describe(image.At(beside.x, beside.y)) << " vs " << Describe(image.At(far.x, far.y));
}

TEST_F(SceneDraw, TranslucentShapesBlendOverOpaqueOnes) {
  DrawList list = BaseScene();
  list.clearColor = Rgba(0x000000FF);
  list.shapes.clear();
  // Full ambient and a black directional light take shading out of the result, so the pixel
  // depends on blending alone.
  list.light.ambient = glm::vec3(1.0f);
  list.light.color = glm::vec3(0.0f);
  list.camera = Camera::LookAt({0.0f, 0.0f, 5.0f}, {0.0f, 0.0f, 0.0f});
  // Submitted in the wrong order on purpose: translucent first, the wall behind it second.
  list.AddShape(ShapeKind::Box, {0.0f, 0.0f, 1.0f}, glm::quat(1, 0, 0, 0), glm::vec3(1.0f),
                Color(0.0f, 0.0f, 1.0f, 0.5f));
  list.AddShape(ShapeKind::Box, {0.0f, 0.0f, -1.0f}, glm::quat(1, 0, 0, 0), {6.0f, 6.0f, 0.1f},
                Color(1.0f, 0.0f, 0.0f, 1.0f));
  Image image = Render(list);
  // Drawn as submitted, the pixel would lose a colour: a box that wrote depth would hide the wall,
  // and one that did not would be painted over by it. An even mix leaves about 128 in both red and
  // blue.
  glm::u8vec4 p = image.At(kWidth / 2, kHeight / 2);
  EXPECT_GT(p.r, 60) << "the wall shows through: " << Describe(p);
  EXPECT_GT(p.b, 60) << "the translucent box is there: " << Describe(p);
}

TEST_F(SceneDraw, BillboardsFaceTheCameraAtTheirPosition) {
  DrawList list = BaseScene();
  list.AddBillboard({1.0f, 1.0f, 1.0f}, glm::vec2(0.6f), Rgba(0xFF00FFFF));
  // This marker sits at z = -2, behind the wall at z = -1, so only its alwaysOnTop flag can keep
  // it visible.
  Billboard& onTop = list.AddBillboard({-1.5f, 0.5f, -2.0f}, glm::vec2(0.6f), Rgba(0x00FFFFFF));
  onTop.alwaysOnTop = true;
  // A wall between the camera and the second marker.
  list.AddShape(ShapeKind::Box, {-1.5f, 0.5f, -1.0f}, glm::quat(1, 0, 0, 0), {2.0f, 3.0f, 0.2f},
                Rgba(0x404040FF));
  Image image = Render(list);
  glm::ivec2 a = Project(list, {1.0f, 1.0f, 1.0f});
  EXPECT_TRUE(Near(image.At(a.x, a.y), Rgba(0xFF00FFFF))) << Describe(image.At(a.x, a.y));
  glm::ivec2 b = Project(list, {-1.5f, 0.5f, -2.0f});
  EXPECT_TRUE(Near(image.At(b.x, b.y), Rgba(0x00FFFFFF))) << Describe(image.At(b.x, b.y));
}

TEST_F(SceneDraw, WorldLabelsAreCentredOnTheirPointAndHiddenBehindTheCamera) {
  DrawList list = BaseScene();
  list.clearColor = Rgba(0x000000FF);
  list.shapes.clear();
  list.AddLabel({1.0f, 0.5f, 0.0f}, "888", 28.0f, Rgba(0xFFFFFFFF));
  // This label lies behind the camera. A projection that ignored the sign of the depth would bring
  // it back into view, and its large size would then light pixels far from the first label.
  list.AddLabel({0.0f, 6.0f, 20.0f}, "BEHIND", 60.0f, Rgba(0xFFFFFFFF));
  Image image = Render(list);
  glm::ivec2 at = Project(list, {1.0f, 0.5f, 0.0f});
  int left = 0, right = 0, total = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (image.At(x, y).r < 128) continue;
      ++total;
      // Fatal on purpose: the first stray pixel ends the test instead of reporting thousands of
      // them.
      ASSERT_LT(std::abs(y - at.y), 20) << "lit pixel far from the label at " << x << "," << y;
      (x < at.x ? left : right) += 1;
    }
  }
  EXPECT_GT(total, 40);
  // The digits are nearly symmetric, so ink should split evenly around the point. With 200 lit
  // pixels, the two sides may differ by at most 60.
  EXPECT_NEAR(double(left), double(right), 0.3 * total) << "label not centred on its point";
}

TEST_F(SceneDraw, ShaderErrorsNameTheShaderAndCarryTheDriverLog) {
  // Each case pairs one broken stage with a stock shader for the other, so the message must blame
  // the right stage.
  struct Case {
    const char* vertex;
    const char* fragment;
    const char* expected;
  } cases[] = {
      {"void main() { gl_Position = vec4(undeclared); }", glsl::kShapeFragment,
       "'broken' (vertex) failed to compile"},
      {glsl::kShapeVertex, "out vec4 o; void main() { o = vec3(1.0); }",
       "'broken' (fragment) failed to compile"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(BuildProgram("broken", c.vertex, c.fragment, error), 0u);
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    // More than 20 characters beyond the expected phrase shows that the compiler's own text was
    // appended.
    EXPECT_GT(error.size(), std::string(c.expected).size() + 20) << "no driver log: " << error;
  }
}

}  // namespace
}  // namespace render::test

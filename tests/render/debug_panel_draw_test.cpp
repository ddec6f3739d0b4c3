// Pixel checks of the developer panel drawn with Dear ImGui over a finished frame.
#include <gtest/gtest.h>

#include "gl_fixture.h"
#include "render/debug_panel_draw.h"
#include "render/font.h"

namespace render::test {
namespace {

class DebugPanelPixels : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    if (!s_panel) {
      s_panel = std::make_unique<DebugPanelDraw>();
      ASSERT_EQ(s_panel->Init(*s_window, DefaultFontPaths()), "");
    }
  }
  static void TearDownTestSuite() {
    // Dear ImGui's GL objects and window hooks go before the window does.
    s_panel.reset();
    GlTest::TearDownTestSuite();
  }
  // A few frames, as a person would see it: an auto-sized window measures itself first.
  Image Frame(const DebugPanelView& view) {
    DrawList list;
    list.clearColor = Rgba(0x000000FF);
    glm::ivec2 size = s_window->FramebufferSize();
    Image image;
    for (int i = 0; i < 3; ++i) {
      s_renderer->Draw(list, size);
      s_panel->Draw(view);
      image = ReadFramebuffer(size);
      s_window->SwapBuffers();
    }
    return image;
  }
  static int CountPixels(const Image& image, bool (*match)(glm::u8vec4)) {
    int n = 0;
    for (int y = 0; y < image.size.y; ++y)
      for (int x = 0; x < image.size.x; ++x) n += match(image.At(x, y)) ? 1 : 0;
    return n;
  }
  static inline std::unique_ptr<DebugPanelDraw> s_panel;
};

bool IsRed(glm::u8vec4 p) { return p.r > 200 && p.g < 40 && p.b < 40; }
bool IsNotBlack(glm::u8vec4 p) { return p.r > 8 || p.g > 8 || p.b > 8; }

DebugPanelView PanelWithRedButton() {
  DebugPanelView view;
  view.open = true;
  view.buttons.push_back({3, "FPS", true, glm::vec4(1, 0, 0, 1)});
  view.buttons.push_back({9, "NextStep", true, glm::vec4(1, 1, 1, 1)});
  view.inspector.push_back({"Stage", {"stage 1"}});
  return view;
}

TEST_F(DebugPanelPixels, ClosedPanelLeavesTheFrameAlone) {
  Image image = Frame(DebugPanelView{});
  EXPECT_EQ(CountPixels(image, IsNotBlack), 0);
}

TEST_F(DebugPanelPixels, OpenPanelDrawsItsButtonsInTheTopRightCornerWithTheirFace) {
  Image image = Frame(PanelWithRedButton());
  int red = CountPixels(image, IsRed);
  EXPECT_GT(red, 200) << "the red button's face";
  // Upper half of the frame: the panel hangs from the top edge.
  int redBelow = 0;
  for (int y = 0; y < image.size.y / 2; ++y)
    for (int x = 0; x < image.size.x; ++x) redBelow += IsRed(image.At(x, y)) ? 1 : 0;
  EXPECT_EQ(redBelow, 0);
  for (int y = 0; y < image.size.y; y += 7)
    for (int x = 0; x < image.size.x; x += 7) ASSERT_EQ(image.At(x, y).a, 255) << "the frame stays opaque";
}

TEST_F(DebugPanelPixels, WithoutChromeOnlyTheButtonsAreDrawn) {
  DebugPanelView view = PanelWithRedButton();
  view.chrome = false;
  view.buttons.resize(1);
  Image image = Frame(view);
  const int red = CountPixels(image, IsRed);
  const int any = CountPixels(image, IsNotBlack);
  EXPECT_GT(red, 200);
  // The label and the button's rounded rim are all that is not red.
  EXPECT_LT(any - red, red) << "no window background or inspector";
}

}  // namespace
}  // namespace render::test

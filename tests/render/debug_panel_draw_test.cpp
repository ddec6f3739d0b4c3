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
  // Frames drawn one after another, and every button pressed in them.
  std::vector<int> PressesOver(const DebugPanelView& view, int frames) {
    std::vector<int> pressed;
    for (int i = 0; i < frames; ++i) {
      s_renderer->Draw(DrawList{}, s_window->FramebufferSize());
      for (int id : s_panel->Draw(view)) pressed.push_back(id);
      s_window->SwapBuffers();
    }
    return pressed;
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
bool IsWhite(glm::u8vec4 p) { return p.r > 200 && p.g > 200 && p.b > 200; }

// The smallest box within `within` holding every pixel that matches; empty (min past max) when
// none does.
struct Box {
  glm::ivec2 min{1 << 30}, max{-1};
  int Width() const { return max.x - min.x + 1; }
  int Height() const { return max.y - min.y + 1; }
};
Box Bounds(const Image& image, bool (*match)(glm::u8vec4), const Box& within) {
  Box box;
  for (int y = within.min.y; y <= within.max.y; ++y)
    for (int x = within.min.x; x <= within.max.x; ++x)
      if (match(image.At(x, y))) {
        box.min = glm::min(box.min, glm::ivec2(x, y));
        box.max = glm::max(box.max, glm::ivec2(x, y));
      }
  return box;
}
Box Bounds(const Image& image, bool (*match)(glm::u8vec4)) {
  return Bounds(image, match, Box{glm::ivec2(0), image.size - 1});
}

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

eng::InputEvent TouchAt(eng::TouchPhase phase, glm::vec2 at) {
  eng::InputEvent e;
  e.phase = phase;
  e.position = at;
  e.finger = 0;
  return e;
}

// On a phone the fingers reach the panel only through Touch: a tap on a button presses it, as
// the mouse does on the desktop, whether the lift comes a frame later or before the next frame;
// a finger slid off the button or taken away by the system presses nothing.
TEST_F(DebugPanelPixels, AFingerOnTheScreenPressesThePanelsButtons) {
  const DebugPanelView view = PanelWithRedButton();
  const Box button = Bounds(Frame(view), IsRed);
  ASSERT_LE(button.min.x, button.max.x) << "the red button is drawn";
  const glm::vec2 centre = glm::vec2(button.min + button.max) * 0.5f;
  EXPECT_TRUE(s_panel->WantsPointer(centre)) << "a finger on the button is the panel's";
  EXPECT_FALSE(s_panel->WantsPointer(glm::vec2(5, 5))) << "a finger on the bottom-left corner is the game's";

  using P = eng::TouchPhase;
  struct Step {
    P phase;
    glm::vec2 at;
    int framesAfter;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    bool presses;
  };
  const glm::vec2 away(5, 5);
  const Case cases[] = {
      {"held a frame, then lifted", {{P::Began, centre, 1}, {P::Stationary, centre, 1}, {P::Ended, centre, 2}}, true},
      {"pressed and lifted between two frames", {{P::Began, centre, 0}, {P::Ended, centre, 3}}, true},
      {"slid off the button before the lift", {{P::Began, centre, 1}, {P::Moved, away, 1}, {P::Ended, away, 2}}, false},
      {"taken away by the system", {{P::Began, centre, 1}, {P::Canceled, centre, 2}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> pressed;
    for (const Step& step : c.steps) {
      s_panel->Touch(TouchAt(step.phase, step.at));
      for (int id : PressesOver(view, step.framesAfter)) pressed.push_back(id);
    }
    EXPECT_EQ(pressed, c.presses ? std::vector<int>{3} : std::vector<int>{});
  }
}

// The panel keeps its size against the screen as the HUD does: twice the canvas's pixels draw it
// twice as big, a dense upright phone by its UI scale, and a small window no smaller than
// 13-pixel text. One panel goes through all the sizes, as when a window is resized or a phone
// turned, so its font and spacing follow each change.
TEST_F(DebugPanelPixels, ThePanelGrowsWithTheScreensUiScaleAndFollowsItsChanges) {
  struct Case {
    const char* name;
    glm::ivec2 framebuffer;
    float scale;  // against the 1280x720 canvas
  };
  const Case cases[] = {
      {"the canvas's own size", {1280, 720}, 1.0f},
      {"twice the canvas", {2560, 1440}, 2.0f},
      {"an upright phone of 1170x2532", {1170, 2532}, 1.793f},
      {"a small window", {320, 240}, 13.0f / 17.0f},
      {"back to the canvas", {1280, 720}, 1.0f},
  };
  const DebugPanelView view = PanelWithRedButton();
  struct Measures {
    int width, height;  // the red button's
    int rightMargin;    // from its right edge to the screen's
    int labelHeight;    // its white label's, from the tallest letter to the lowest
  };
  Measures reference{};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s_window->Resize(c.framebuffer.x, c.framebuffer.y);
    s_window->PollEvents();
    if (s_window->FramebufferSize() != c.framebuffer) {
      s_window->Resize(kWidth, kHeight);
      GTEST_SKIP() << "the display would not make the window " << c.framebuffer.x << "x" << c.framebuffer.y;
    }
    const Image image = Frame(view);
    const Box button = Bounds(image, IsRed);
    ASSERT_LE(button.min.x, button.max.x) << "the red button is drawn";
    const Box label = Bounds(image, IsWhite, button);
    ASSERT_LE(label.min.x, label.max.x) << "its label is drawn";
    const Measures m{button.Width(), button.Height(), image.size.x - 1 - button.max.x, label.Height()};
    if (&c == &cases[0]) {
      reference = m;
      EXPECT_GT(m.width, 100) << "two buttons side by side across a 300-pixel panel";
      continue;
    }
    EXPECT_NEAR(m.width, reference.width * c.scale, 2 + 0.03f * reference.width * c.scale);
    EXPECT_NEAR(m.height, reference.height * c.scale, 2 + 0.05f * reference.height * c.scale);
    EXPECT_NEAR(m.rightMargin, reference.rightMargin * c.scale, 2 + 0.03f * reference.rightMargin * c.scale)
        << "the panel hangs from the top-right corner by a scaled margin";
    EXPECT_NEAR(m.labelHeight, reference.labelHeight * c.scale, 2 + 0.05f * reference.labelHeight * c.scale)
        << "the label's text grows with the panel";
  }
  s_window->Resize(kWidth, kHeight);
  s_window->PollEvents();
}

}  // namespace
}  // namespace render::test

// Pixel checks of the screen-space pass: order, shapes, fills, sprites and text placement.
#include <climits>

#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/ui_elements.h"
#include "engine/ui/ui_raycast.h"
#include "gl_fixture.h"
#include "render/font.h"
#include "render/scene_view.h"


namespace render::test {
namespace {

using UiDraw = GlTest;

// Full or empty channels convert to bytes exactly, and only kRed has any red, which is the channel
// LitBox looks at.
const Color kBlack = Rgba(0x000000FF);
const Color kRed = Rgba(0xFF0000FF);
const Color kBlue = Rgba(0x0000FFFF);

// Has no shapes and a black background, so whatever shows up was added by the test itself.
DrawList FlatList() {
  DrawList list;
  list.clearColor = kBlack;
  return list;
}

// Pixel bounds, inclusive at both ends. The starting values are inverted so that the first pixel
// replaces all four; while count is 0 the bounds mean nothing and must not be used.
struct Box {
  int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
  int count = 0;
};

Box LitBox(const Image& image) {
  Box box;
  for (int y = 0; y < image.size.y; ++y) {
    for (int x = 0; x < image.size.x; ++x) {
      // Looks at red alone, which is enough for white text on black, and the cut at 100 keeps
      // partly covered edge pixels while dropping the faintest ones.
      if (image.At(x, y).r < 100) continue;
      box.minX = std::min(box.minX, x);
      box.maxX = std::max(box.maxX, x);
      box.minY = std::min(box.minY, y);
      box.maxY = std::max(box.maxY, y);
      ++box.count;
    }
  }
  return box;
}

// The rectangle goes in first both times and only the colours swap, so neither colour can win by
// itself. Pixel (45, 45) lies in both shapes, (15, 15) in the rectangle alone.
TEST_F(UiDraw, LaterItemsDrawOverEarlierOnes) {
  for (bool redFirst : {true, false}) {
    DrawList list = FlatList();
    list.AddRect({10, 10}, {40, 40}, redFirst ? kRed : kBlue);
    list.AddCircle({50, 50}, 20, redFirst ? kBlue : kRed);
    Image image = Render(list);
    EXPECT_TRUE(Near(image.At(45, 45), redFirst ? kBlue : kRed)) << Describe(image.At(45, 45));
    EXPECT_TRUE(Near(image.At(15, 15), redFirst ? kRed : kBlue));
  }
}

TEST_F(UiDraw, RoundedCornersCutTheCornerButNotTheEdges) {
  DrawList list = FlatList();
  // The lower left arc is centred at (112, 112). The middle of pixel (100, 100) is about 16.3
  // away, beyond the radius of 12, so it must stay black. The edge probes lie on the straight
  // stretches between arcs.
  list.AddRect({100, 100}, {60, 40}, kRed).cornerRadius = 12.0f;
  Image image = Render(list);
  EXPECT_TRUE(Near(image.At(100, 100), kBlack)) << "corner pixel " << Describe(image.At(100, 100));
  EXPECT_TRUE(Near(image.At(159, 139), kBlack)) << "corner pixel " << Describe(image.At(159, 139));
  EXPECT_TRUE(Near(image.At(130, 100), kRed)) << "bottom edge " << Describe(image.At(130, 100));
  EXPECT_TRUE(Near(image.At(100, 120), kRed)) << "left edge " << Describe(image.At(100, 120));
  EXPECT_TRUE(Near(image.At(130, 120), kRed));
}

// Pins down the direction of each fill: horizontal grows from the left, vertical from the bottom,
// and radial clockwise from the top. At 0.75 the radial fill has passed the right half and the
// lower left quarter, leaving only the upper left empty.
TEST_F(UiDraw, FillModesRevealTheRightPart) {
  struct Case {
    FillMode mode;
    float amount;
    glm::ivec2 shown, hidden;  // offsets inside a 100x100 rect at (50, 50)
  } cases[] = {
      {FillMode::Horizontal, 0.5f, {20, 50}, {80, 50}},
      {FillMode::Vertical, 0.5f, {50, 20}, {50, 80}},
      {FillMode::Radial, 0.25f, {75, 75}, {25, 75}},  // twelve to three o'clock
      {FillMode::Radial, 0.25f, {75, 75}, {75, 25}},
      {FillMode::Radial, 0.75f, {25, 25}, {25, 75}},
      {FillMode::Horizontal, 1.0f, {98, 50}, {-5, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("fill mode " + std::to_string(int(c.mode)) + " amount " + std::to_string(c.amount));
    DrawList list = FlatList();
    UiRect& rect = list.AddRect({50, 50}, {100, 100}, kRed);
    rect.fill = c.mode;
    rect.fillAmount = c.amount;
    Image image = Render(list);
    // Moves the offsets to screen pixels, so {75, 75} becomes (125, 125). The offset of -5 in the
    // last case falls outside the rect, since a full fill has nothing hidden inside.
    glm::ivec2 shown = glm::ivec2(50) + c.shown, hidden = glm::ivec2(50) + c.hidden;
    EXPECT_TRUE(Near(image.At(shown.x, shown.y), kRed)) << Describe(image.At(shown.x, shown.y));
    EXPECT_TRUE(Near(image.At(hidden.x, hidden.y), kBlack)) << Describe(image.At(hidden.x, hidden.y));
  }
}

// A radius of 40 with thickness 8 leaves a band from 32 to 40, so 36 probes its middle and 44 lies
// beyond it. On the disc, the middle of the pixel 14 across and 14 up is about 20.5 from the
// centre, just past the radius of 20.
TEST_F(UiDraw, RingsAreHollowAndDiscsAreNot) {
  DrawList list = FlatList();
  list.AddCircle({80, 120}, 40, kRed, 8);   // the joystick's ring
  list.AddCircle({220, 120}, 20, kBlue);    // its knob
  Image image = Render(list);
  EXPECT_TRUE(Near(image.At(80, 120), kBlack)) << "ring centre " << Describe(image.At(80, 120));
  EXPECT_TRUE(Near(image.At(80 + 36, 120), kRed)) << Describe(image.At(116, 120));
  EXPECT_TRUE(Near(image.At(80, 120 - 36), kRed)) << Describe(image.At(80, 84));
  EXPECT_TRUE(Near(image.At(80 + 44, 120), kBlack)) << "outside the ring";
  EXPECT_TRUE(Near(image.At(220, 120), kBlue));
  EXPECT_TRUE(Near(image.At(220 + 14, 120 + 14), kBlack)) << "outside the disc, inside its quad";
}

TEST_F(UiDraw, BlendingKeepsTheFramebufferOpaque) {
  DrawList list = FlatList();
  list.clearColor = Rgba(0xFFFFFFFF);
  list.AddRect({0, 0}, {100, 100}, Color(0.0f, 0.0f, 0.0f, 0.5f));
  // Draws without the fixture's Render so the test can read the framebuffer itself. The read has
  // to come before SwapBuffers, because the back buffer's contents are undefined after a swap.
  s_renderer->Draw(list, s_window->FramebufferSize());
  // Read raw, without the screenshot's alpha fix-up.
  unsigned char pixel[4] = {};
  glReadPixels(50, 50, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  s_window->SwapBuffers();
  EXPECT_NEAR(pixel[0], 128, 3);
  // Using the colour's blend factors for alpha too would leave 0.5 * 0.5 + 1.0 * 0.5 = 0.75, or
  // about 191, instead of 255.
  EXPECT_EQ(pixel[3], 255);
}

TEST_F(UiDraw, SpritesKeepTheirOrientation) {
  // Top row red, bottom row blue: a flipped upload or flipped uv shows blue on top.
  Image sprite;
  sprite.size = {2, 2};
  sprite.rgba = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
  std::filesystem::create_directories(SpriteDir() / "ui");
  // WritePng returns an empty string on success. A failure stops the test here, since the checks
  // below would only report a missing sprite.
  ASSERT_EQ(WritePng(sprite, (SpriteDir() / "ui" / "flag.png").string()), "");
  DrawList list = FlatList();
  // The sprite name is the path under SpriteDir without its extension, and the white tint leaves
  // the texture's colours unchanged.
  list.AddRect({40, 40}, {80, 80}, Rgba(0xFFFFFFFF), "ui/flag");
  Image image = Render(list);
  // The rect covers y from 40 to 120, so 60 and 100 sit at a quarter and three quarters of its
  // height. Those are the centres of the two texel rows, where filtering mixes in almost nothing
  // of the other row.
  glm::u8vec4 top = image.At(80, 100), bottom = image.At(80, 60);
  EXPECT_TRUE(top.r > 200 && top.b < 60) << Describe(top);
  EXPECT_TRUE(bottom.b > 200 && bottom.r < 60) << Describe(bottom);
}

TEST_F(UiDraw, UnusableSpritesDrawAsPlainQuadsAndAreReportedOnce) {
  for (const char* name : {"missing/sprite", "../outside", "/etc/passwd"}) {
    SCOPED_TRACE(name);
    // Created anew for each name, so the count below covers this name alone.
    eng::LogCapture log;
    DrawList list = FlatList();
    list.AddRect({10, 10}, {30, 30}, kRed, name);
    Image first = Render(list);
    // The same list is drawn again so that the sprite is looked up on a second frame, which must
    // not log another error.
    Image second = Render(list);
    EXPECT_TRUE(Near(first.At(20, 20), kRed)) << Describe(first.At(20, 20));
    EXPECT_TRUE(Near(second.At(20, 20), kRed));
    ASSERT_EQ(log.Texts(eng::LogLevel::Error).size(), 1u);
    EXPECT_TRUE(log.ContainsError(name));
  }
}

TEST_F(UiDraw, TextLandsInsideItsMeasuredBox) {
  const char* text = "Price 1,250 寿司";
  struct Case {
    HAlign h;
    VAlign v;
  } cases[] = {{HAlign::Left, VAlign::Baseline}, {HAlign::Center, VAlign::Middle},
               {HAlign::Right, VAlign::Top},     {HAlign::Center, VAlign::Bottom}};
  for (const Case& c : cases) {
    SCOPED_TRACE("halign " + std::to_string(int(c.h)) + " valign " + std::to_string(int(c.v)));
    // Anchors chosen so the whole line stays on the 320-pixel-wide screen.
    glm::vec2 anchor(c.h == HAlign::Left ? 20 : c.h == HAlign::Center ? 160 : 300, 120);
    DrawList list = FlatList();
    list.AddText(anchor, text, 24.0f, Rgba(0xFFFFFFFF), c.h, c.v);
    Image image = Render(list);
    // Asks the font for the same layout the drawing should have used; boxMin is the box's lower
    // left corner relative to the anchor, so it carries the alignment.
    TextLayout layout = s_renderer->GetFont().Layout(text, 24.0f, c.h, c.v);
    glm::vec2 min = anchor + layout.boxMin, max = min + layout.size;
    Box lit = LitBox(image);
    // Fatal because an empty box still holds INT_MAX and INT_MIN, and the width computed further
    // down would overflow.
    ASSERT_GT(lit.count, 100);
    // One pixel of slack on each side allows for smoothed glyph edges and for rounding to whole
    // pixels.
    EXPECT_GE(lit.minX, min.x - 1);
    EXPECT_LE(lit.maxX, max.x + 1);
    EXPECT_GE(lit.minY, min.y - 1);
    EXPECT_LE(lit.maxY, max.y + 1);
    // The ink fills most of the measured width: a wrong advance or scale would not.
    EXPECT_GT(lit.maxX - lit.minX, 0.9f * layout.size.x);
    // MeasureText takes no alignment, so this also shows that alignment moves the box without
    // changing its size.
    EXPECT_EQ(layout.size, s_renderer->MeasureText(text, 24.0f));
  }
}

TEST_F(UiDraw, ChineseGlyphsAreDrawnFromTheFont) {
  // A negative font index means that no loaded font has the glyph, so the ink count would say
  // nothing about the drawing.
  if (s_renderer->GetFont().Find(U'寿').font < 0) GTEST_SKIP() << "no CJK font installed";
  DrawList list = FlatList();
  list.AddText({20, 100}, "寿", 48.0f, Rgba(0xFFFFFFFF));
  Image image = Render(list);
  // Counts lit pixels in columns x0 up to but not including x1, over a band of rows that leaves
  // room above and below the anchor at y = 100.
  auto inkIn = [&](int x0, int x1) {
    int ink = 0;
    for (int y = 80; y < 160; ++y) {
      for (int x = x0; x < x1; ++x) ink += image.At(x, y).r > 128 ? 1 : 0;
    }
    return ink;
  };
  // Many strokes give far more ink than a hollow replacement box or nothing at all.
  EXPECT_GT(inkIn(15, 75), 250);
}

// A price card over a pay zone is pooled: it is made under the in-game root long after the
// popups were built. An open popup's dim still covers it, and takes the touch there, because
// the UI is drawn in hierarchy order; the card shows again once the popup closes.
TEST_F(UiDraw, APopupCoversAWorldDisplayMadeAfterIt) {
  // The card's object is created last but sits under InGame, which comes before Popups among the
  // children of UI. Walking the tree depth first therefore reaches the card before the dim, while
  // creation order would put the card on top.
  eng::Scene scene;
  scene.input().screenSize = {kWidth, kHeight};
  eng::GameObject* ui = scene.CreateObject("UI");
  eng::GameObject* inGame = scene.CreateObject("InGame", &ui->transform());
  eng::GameObject* pool = scene.CreateObject("PayController", &inGame->transform());
  eng::GameObject* popups = scene.CreateObject("Popups", &ui->transform());
  eng::GameObject* option = scene.CreateObject("Option", &popups->transform());
  auto* dim = scene.CreateObject("Dim", &option->transform())->AddComponent<eng::UIImage>();
  dim->size = {kWidth, kHeight};
  dim->color = glm::vec4(0, 0, 1, 1);
  dim->raycastTarget = true;
  auto* card = scene.CreateObject("Card", &pool->transform())->AddComponent<eng::UIImage>();
  card->size = {60, 60};
  card->color = glm::vec4(1, 0, 0, 1);
  card->raycastTarget = true;
  const glm::vec2 centre(kWidth / 2, kHeight / 2);

  // Collects the UI from the scene again on each call, so a change of active state shows up in the
  // next picture.
  auto draw = [&] {
    DrawList list = FlatList();
    CollectUi(scene, {kWidth, kHeight}, list);
    return Render(list).At(int(centre.x), int(centre.y));
  };
  glm::u8vec4 seen = draw();
  EXPECT_TRUE(Near(seen, kBlue)) << "the card shows through the popup: " << Describe(seen);
  // The touch must go to the element drawn on top, so the raycast has to follow the same order as
  // the drawing.
  EXPECT_EQ(eng::RaycastUI(scene, centre), dim);

  // Switches off the parent and not the dim itself, so both the drawing and the raycast must
  // respect inactive ancestors.
  option->SetActive(false);
  seen = draw();
  EXPECT_TRUE(Near(seen, kRed)) << Describe(seen);
  EXPECT_EQ(eng::RaycastUI(scene, centre), card);
}

using AtlasOverflow = GlTest;

// The alias gives this test a suite name of its own, and with it a separate window and renderer
// from the fixture, so the atlas it fills is not the one the UiDraw tests use.
TEST_F(AtlasOverflow, RunningOutOfAtlasSpaceIsReportedNotFatal) {
  std::string text;
  // Encodes 3000 consecutive characters by hand as three-byte UTF-8; the first, U+4E00, becomes E4
  // B8 80. At 44 pixels, full squares for all of them would need about 5.8 million pixels.
  for (char32_t cp = 0x4E00; cp < 0x4E00 + 3000; ++cp) {
    text += char(0xE0 | (cp >> 12));
    text += char(0x80 | ((cp >> 6) & 0x3F));
    text += char(0x80 | (cp & 0x3F));
  }
  eng::LogCapture log;
  DrawList list = FlatList();
  list.AddText({0, 100}, text, 44.0f, Rgba(0xFFFFFFFF));
  // Added after the text, so it appears only if the renderer carries on once glyphs no longer fit.
  list.AddRect({0, 0}, {10, 10}, kRed);
  Image image = Render(list);
  EXPECT_TRUE(Near(image.At(5, 5), kRed)) << "drawing stopped at the full atlas";
  // One message for the whole overflow, however many glyphs were left out.
  EXPECT_EQ(log.Texts(eng::LogLevel::Error).size(), 1u);
}

}  // namespace
}  // namespace render::test

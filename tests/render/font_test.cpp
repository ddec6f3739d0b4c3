/*
 * Checks UTF-8 decoding, glyph lookup, text measuring and alignment, and the failure to load a
 * font. Tests that need real glyphs use a fixture that skips them when no default font loads;
 * decoding and the load failure run on any machine.
 */
#include "render/font.h"

#include <filesystem>

#include <gtest/gtest.h>

namespace render {
namespace {

// Each malformed byte here yields one U+FFFD and decoding resumes at the next byte. The pair C0 AF
// would otherwise give 0x2F, a slash in a longer form than allowed, and ED A0 80 would give the
// surrogate 0xD800.
TEST(Utf8, DecodesWellFormedAndReplacesMalformedSequences) {
  struct Case {
    std::string bytes;
    std::vector<char32_t> expected;
  } cases[] = {
      {"Ab", {U'A', U'b'}},
      {"\xC3\xA9", {0xE9}},                      // é
      {"\xE5\xAF\xBF\xE5\x8F\xB8", {0x5BFF, 0x53F8}},  // 寿司
      {"\xF0\x9F\x8D\xA3", {0x1F363}},           // four bytes
      {"\x80x", {0xFFFD, U'x'}},                 // stray continuation byte
      {"\xE5\xAF", {0xFFFD, 0xFFFD}},            // cut short at the end
      {"\xE5" "A", {0xFFFD, U'A'}},              // lead byte without its continuation
      {"\xC0\xAF", {0xFFFD, 0xFFFD}},            // overlong '/'
      {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},  // a surrogate half
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    std::vector<char32_t> decoded;
    // The loop has no step of its own: DecodeUtf8 advances i, and must do so even on bad input or
    // the loop would not end.
    for (std::size_t i = 0; i < c.bytes.size();) decoded.push_back(DecodeUtf8(c.bytes, i));
    EXPECT_EQ(decoded, c.expected);
  }
}

class FontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    if (!font.Load(DefaultFontPaths(), error)) GTEST_SKIP() << error;
  }
  Font font;
};

TEST_F(FontTest, FindsLatinAndChineseCharacters) {
  EXPECT_GE(font.Find(U'A').font, 0);
  EXPECT_GE(font.Find(U'7').font, 0);
  // Chinese glyphs are required only where the first default font is installed, as a fallback may
  // lack them.
  if (std::filesystem::exists(DefaultFontPaths().front())) {
    EXPECT_GE(font.Find(U'寿').font, 0);
    EXPECT_GE(font.Find(U'司').font, 0);
  }
}

TEST_F(FontTest, MeasureGrowsWithTextAndSizeAndLines) {
  glm::vec2 one = font.Measure("Sushi", 20.0f);
  EXPECT_GT(one.x, 20.0f);
  EXPECT_GT(one.y, 15.0f);
  EXPECT_GT(font.Measure("Sushi Bar", 20.0f).x, one.x);
  EXPECT_NEAR(font.Measure("Sushi", 40.0f).x, 2.0f * one.x, 3.0f);
  glm::vec2 two = font.Measure("Sushi\nBar", 20.0f);
  // The width is that of the widest line, here "Sushi", so the shorter second line adds height
  // only.
  EXPECT_FLOAT_EQ(two.x, one.x);
  EXPECT_GT(two.y, 1.8f * one.y);
  EXPECT_EQ(font.Measure("", 20.0f).x, 0.0f);
}

TEST_F(FontTest, AlignmentPlacesTheBoxAroundTheAnchor) {
  struct Case {
    HAlign h;
    VAlign v;
    glm::vec2 anchorInBox;  // where the anchor sits in the box, 0..1 each way
  } cases[] = {{HAlign::Left, VAlign::Bottom, {0.0f, 0.0f}},
               {HAlign::Center, VAlign::Middle, {0.5f, 0.5f}},
               {HAlign::Right, VAlign::Top, {1.0f, 1.0f}}};
  for (const Case& c : cases) {
    TextLayout layout = font.Layout("Harbor 88\nline two", 24.0f, c.h, c.v);
    // Layout coordinates are relative to the anchor. A centred box of 100 by 60 would start at
    // (-50, -30).
    glm::vec2 expected = -c.anchorInBox * layout.size;
    EXPECT_NEAR(layout.boxMin.x, expected.x, 1.0f);
    EXPECT_NEAR(layout.boxMin.y, expected.y, 1.0f);
  }
  // Right alignment lines each line up at the anchor, not just the widest one.
  TextLayout right = font.Layout("a\nwide line", 24.0f, HAlign::Right);
  // The first glyph is the lone "a". Had the block moved as a whole, its pen would sit near
  // -size.x, the left edge.
  float firstPen = right.glyphs.front().pen.x;
  EXPECT_GT(firstPen, -0.5f * right.size.x) << "the short line was not pushed right";
}

TEST(FontLoad, NoUsableFileIsAnErrorNamingTheFiles) {
  Font font;
  std::string error;
  // One path does not exist and the other is not a font, so both ways of failing must appear in
  // the message.
  EXPECT_FALSE(font.Load({"/nonexistent/a.ttf", "/etc/hostname"}, error));
  EXPECT_FALSE(font.Loaded());
  EXPECT_NE(error.find("/nonexistent/a.ttf"), std::string::npos) << error;
  EXPECT_NE(error.find("/etc/hostname"), std::string::npos) << error;
  EXPECT_EQ(font.Measure("text", 20.0f), glm::vec2(0.0f));
}

}  // namespace
}  // namespace render

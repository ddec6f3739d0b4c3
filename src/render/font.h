#pragma once
// Fonts and text layout on the CPU, with no GL: the app can measure text for layout even where
// no window exists. Several font files form one chain; a character missing from the first is
// looked up in the next, so Latin, digits and Chinese labels all come out of one call.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "render/draw_list.h"

namespace render {

// Reads one code point from UTF-8 at `index` and advances past it. Malformed bytes yield
// U+FFFD and advance by one, so broken text from a table still shows something.
char32_t DecodeUtf8(std::string_view text, std::size_t& index);

// The fonts the game looks for when nothing else is configured: a CJK font first, then a
// Latin one in case the CJK font is not installed.
std::vector<std::string> DefaultFontPaths();

struct GlyphRef {
  int font = -1;  // index into the chain; -1 when no font has the character
  int glyph = 0;
};

struct PlacedGlyph {
  GlyphRef ref;
  glm::vec2 pen{0.0f};  // baseline origin in pixels, relative to the text's anchor, y up
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  int pixelSize = 0;      // the size glyphs are rasterised at
  glm::vec2 size{0.0f};   // the box around all lines: widest line by ascent-to-descent height
  glm::vec2 boxMin{0.0f}; // the box's bottom-left corner relative to the anchor
};

class Font {
 public:
  Font();
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Loads every readable file of `paths` into the chain (a .ttc contributes its first face).
  // Returns false, with `error` naming the files tried, when none could be loaded.
  bool Load(const std::vector<std::string>& paths, std::string& error);
  bool Loaded() const { return !m_faces.empty(); }

  GlyphRef Find(char32_t codepoint) const;

  // Sizes are em sizes in pixels, rounded to whole pixels so measured and drawn text agree.
  TextLayout Layout(std::string_view utf8, float pixelSize, HAlign halign = HAlign::Left,
                    VAlign valign = VAlign::Baseline) const;
  glm::vec2 Measure(std::string_view utf8, float pixelSize) const;

  // Rasterises a glyph into an 8-bit coverage bitmap (rows top to bottom). `offset` is the
  // bitmap's top-left corner relative to the pen, in y-down pixels as stb_truetype gives it.
  bool Rasterize(GlyphRef ref, int pixelSize, std::vector<std::uint8_t>& pixels,
                 glm::ivec2& bitmapSize, glm::ivec2& offset) const;

  static int RoundSize(float pixelSize);

 private:
  struct Face;
  float Scale(int face, int pixelSize) const;

  std::vector<std::unique_ptr<Face>> m_faces;
};

}  // namespace render

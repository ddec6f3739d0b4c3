/*
 * Turns font files into positioned glyphs and coverage bitmaps through stb_truetype. Load fills
 * the chain of faces first; while it is empty, Find gives font -1, Layout an empty box and
 * Rasterize false. Layout decodes the text, asks Find for a face per character, advances a pen
 * along each line and finally shifts everything for the alignment. The GlyphRef and pixel size it
 * stores are what Rasterize takes, and that reference indexes this Font's own chain, so it means
 * nothing to another Font.
 */
#include "render/font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include <stb_truetype.h>

namespace render {

// One loaded font file. stb_truetype keeps a pointer into the bytes instead of copying them, so
// data must stay unchanged for as long as info is used.
struct Font::Face {
  std::string path;
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;  // font units
};

// The index must be below the text's size on entry. Every path advances it by at least one, so a
// caller's loop always ends. For the bytes E4 BD A0 the lead leaves 4, the next byte makes 0x13D
// and the last 0x4F60.
char32_t DecodeUtf8(std::string_view text, std::size_t& index) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(index);
  int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3
               : (lead >> 3) == 0x1E ? 4 : 0;
  // A sequence cut off by the end of the text is consumed byte by byte: a final E4 BD gives two
  // U+FFFD.
  if (length == 0 || index + std::size_t(length) > text.size()) {
    ++index;
    return 0xFFFD;
  }
  if (length == 1) {
    ++index;
    return lead;
  }
  char32_t cp = lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    unsigned char next = byte(index + std::size_t(i));
    if ((next & 0xC0) != 0x80) {
      ++index;
      return 0xFFFD;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  // Overlong forms and surrogates are as malformed as a stray continuation byte.
  static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
  // C0 80, for example, decodes to 0 in two bytes, below the minimum of 0x80, and is refused.
  if (cp < kMinimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++index;
    return 0xFFFD;
  }
  index += std::size_t(length);
  return cp;
}

std::vector<std::string> DefaultFontPaths() {
#ifdef __EMSCRIPTEN__
  // The page carries its own copies, cut down to the characters the game's texts use.
  return {"/fonts/cjk.ttf", "/fonts/latin.ttf"};
#endif
  return {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
          "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
}

// Defaulted here and not in the header because destroying the unique_ptr members needs the
// complete Face type.
Font::Font() = default;
Font::~Font() = default;

// Files that cannot be read or parsed are skipped, and the order of the rest sets their priority
// in Find. The error is written only when the chain ends up empty.
bool Font::Load(const std::vector<std::string>& paths, std::string& error) {
  std::string tried;
  for (const std::string& path : paths) {
    std::ifstream file(path, std::ios::binary);
    auto face = std::make_unique<Face>();
    face->path = path;
    if (file) {
      face->data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    int offset = face->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(face->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset)) {
      tried += (tried.empty() ? "" : ", ") + path;
      continue;
    }
    stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
    m_faces.push_back(std::move(face));
  }
  if (m_faces.empty()) {
    error = "no font could be loaded (tried: " + (tried.empty() ? "no files" : tried) + ")";
    return false;
  }
  return true;
}

int Font::RoundSize(float pixelSize) {
  return std::clamp(int(std::lround(pixelSize)), 1, 512);
}

float Font::Scale(int face, int pixelSize) const {
  // Each face needs its own scale, since fonts differ in units per em: 24 pixels is 24/1000 in one
  // with 1000 units and 24/2048 in one with 2048.
  return stbtt_ScaleForMappingEmToPixels(&m_faces[std::size_t(face)]->info, float(pixelSize));
}

GlyphRef Font::Find(char32_t codepoint) const {
  for (std::size_t i = 0; i < m_faces.size(); ++i) {
    // Glyph 0 is the font's missing-character glyph, so it counts as not found and the next face
    // is tried.
    int glyph = stbtt_FindGlyphIndex(&m_faces[i]->info, int(codepoint));
    if (glyph != 0) return {int(i), glyph};
  }
  return {};
}

TextLayout Font::Layout(std::string_view utf8, float pixelSize, HAlign halign,
                        VAlign valign) const {
  TextLayout layout;
  layout.pixelSize = RoundSize(pixelSize);
  if (m_faces.empty()) return layout;

  // Line metrics come from the first face so that a fallback glyph never moves the baseline.
  const Face& primary = *m_faces.front();
  // Descent is negative, being below the baseline. With ascent 1900, descent -500, no gap and 2048
  // units per em, 24 pixels gives 23, -6 and a line height of 28.
  float scale = Scale(0, layout.pixelSize);
  float ascent = std::ceil(float(primary.ascent) * scale);
  float descent = std::floor(float(primary.descent) * scale);
  float lineHeight = std::round(float(primary.ascent - primary.descent + primary.lineGap) * scale);

  // Each newline adds an entry to both lists, and a closing entry in lineStarts marks the end of
  // the last line: "ab\nc" gives starts 0, 2, 3.
  std::vector<float> lineWidths{0.0f};
  std::vector<std::size_t> lineStarts{0};
  float penX = 0.0f;
  GlyphRef previous;
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t cp = DecodeUtf8(utf8, i);
    if (cp == '\n') {
      lineWidths.back() = penX;
      lineWidths.push_back(0.0f);
      lineStarts.push_back(layout.glyphs.size());
      penX = 0.0f;
      previous = {};
      continue;
    }
    if (cp == '\r') continue;
    GlyphRef ref = Find(cp);
    if (ref.font < 0) ref = Find(0xFFFD);
    if (ref.font < 0) ref = Find('?');
    if (ref.font < 0) continue;
    const stbtt_fontinfo& info = m_faces[std::size_t(ref.font)]->info;
    float glyphScale = Scale(ref.font, layout.pixelSize);
    // Kerning pairs exist only within one face, as glyph indices of different faces are unrelated.
    if (previous.font == ref.font) {
      penX += float(stbtt_GetGlyphKernAdvance(&info, previous.glyph, ref.glyph)) * glyphScale;
    }
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, ref.glyph, &advance, &bearing);
    // Whole-pixel pens keep glyphs baked once per size crisp wherever they land.
    float line = float(lineWidths.size() - 1);
    // Only the stored position is rounded; penX keeps its fraction so errors do not add up.
    // Advances of 10.4 place glyphs at 0, 10 and 21.
    layout.glyphs.push_back({ref, {std::round(penX), -line * lineHeight}});
    penX += float(advance) * glyphScale;
    previous = ref;
  }
  lineWidths.back() = penX;
  lineStarts.push_back(layout.glyphs.size());

  float width = *std::max_element(lineWidths.begin(), lineWidths.end());
  float top = ascent;
  float bottom = -float(lineWidths.size() - 1) * lineHeight + descent;
  float shiftY = 0.0f;
  // The shift moves the chosen part of the box to the anchor's height. For one line with top 23
  // and bottom -6, Middle shifts by -9, and the box spans -15 to 14.
  switch (valign) {
    case VAlign::Baseline: shiftY = 0.0f; break;
    case VAlign::Top: shiftY = -top; break;
    case VAlign::Bottom: shiftY = -bottom; break;
    case VAlign::Middle: shiftY = -std::round((top + bottom) * 0.5f); break;
  }
  // Every line is aligned by its own width, while the box below is shifted by the widest, so short
  // lines stay centred or right-aligned inside it.
  for (std::size_t line = 0; line + 1 < lineStarts.size(); ++line) {
    float lineShift = 0.0f;
    if (halign == HAlign::Center) lineShift = -std::round(lineWidths[line] * 0.5f);
    if (halign == HAlign::Right) lineShift = -std::round(lineWidths[line]);
    for (std::size_t g = lineStarts[line]; g < lineStarts[line + 1]; ++g) {
      layout.glyphs[g].pen += glm::vec2(lineShift, shiftY);
    }
  }
  float boxShiftX = halign == HAlign::Center ? -std::round(width * 0.5f)
                    : halign == HAlign::Right ? -std::round(width) : 0.0f;
  layout.size = {width, top - bottom};
  layout.boxMin = {boxShiftX, bottom + shiftY};
  return layout;
}

glm::vec2 Font::Measure(std::string_view utf8, float pixelSize) const {
  return Layout(utf8, pixelSize).size;
}

// The pixel size is used as given, so pass the layout's rounded one. A blank glyph succeeds with
// an empty bitmap, which callers must tell apart from the false of an invalid reference.
bool Font::Rasterize(GlyphRef ref, int pixelSize, std::vector<std::uint8_t>& pixels,
                     glm::ivec2& bitmapSize, glm::ivec2& offset) const {
  if (ref.font < 0 || std::size_t(ref.font) >= m_faces.size()) return false;
  const stbtt_fontinfo& info = m_faces[std::size_t(ref.font)]->info;
  float scale = Scale(ref.font, pixelSize);
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&info, ref.glyph, scale, scale, &x0, &y0, &x1, &y1);
  bitmapSize = {x1 - x0, y1 - y0};
  offset = {x0, y0};
  pixels.assign(std::size_t(std::max(0, bitmapSize.x * bitmapSize.y)), 0);
  if (bitmapSize.x <= 0 || bitmapSize.y <= 0) return true;  // a space: nothing to draw
  // The stride equals the width, so rows are packed without padding; a GL upload of them needs an
  // unpack alignment of 1.
  stbtt_MakeGlyphBitmap(&info, pixels.data(), bitmapSize.x, bitmapSize.y, bitmapSize.x, scale,
                        scale, ref.glyph);
  return true;
}

}  // namespace render

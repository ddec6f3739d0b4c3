/*
 * Get() looks a glyph up by font, size and glyph number and, on a miss, rasterises it, has Place()
 * find room on a page and copies the pixels into that page's CPU buffer. Each page is filled in
 * left-to-right shelves and remembers which rows changed since its last upload. Upload() sends
 * those rows to GL, so a glyph first fetched after it has to wait for the next Upload().
 */
#include "render/glyph_atlas.h"

#include <algorithm>

#include "engine/core/log.h"

namespace render {
namespace {

// A pixel of air around each bitmap keeps linear filtering from bleeding the neighbours in.
constexpr int kPadding = 1;

// Font from bit 48 up, size from bit 32, glyph in the low 32 bits: font 1, size 16, glyph 5 gives
// 0x0001001000000005. A size must stay below 65536 to keep out of the font's bits.
std::uint64_t Key(GlyphRef ref, int pixelSize) {
  return (std::uint64_t(std::uint32_t(ref.font)) << 48) |
         (std::uint64_t(std::uint32_t(pixelSize)) << 32) | std::uint64_t(std::uint32_t(ref.glyph));
}

}  // namespace

GlyphAtlas::~GlyphAtlas() {
  for (Page& page : m_pages) {
    if (page.texture != 0) glDeleteTextures(1, &page.texture);
  }
}

bool GlyphAtlas::Place(glm::ivec2 size, int& page, glm::ivec2& at) {
  glm::ivec2 padded = size + 2 * kPadding;
  if (padded.x > kPageSize || padded.y > kPageSize) return false;
  for (std::size_t i = 0; i <= m_pages.size(); ++i) {
    if (i == m_pages.size()) {
      if (m_pages.size() >= std::size_t(kMaxPages)) return false;
      Page& fresh = m_pages.emplace_back();
      fresh.pixels.assign(std::size_t(kPageSize) * kPageSize, 0);
    }
    Page& p = m_pages[i];
    // A shelf without enough width left is closed, and the next starts below its tallest cell. On
    // an empty page a 10x12 bitmap takes a 12x14 cell and lands at (1, 1); the next bitmap on that
    // shelf lands at x = 13.
    if (p.shelfX + padded.x > kPageSize) {
      p.shelfY += p.shelfHeight;
      p.shelfX = 0;
      p.shelfHeight = 0;
    }
    if (p.shelfY + padded.y > kPageSize) continue;
    at = {p.shelfX + kPadding, p.shelfY + kPadding};
    p.shelfX += padded.x;
    p.shelfHeight = std::max(p.shelfHeight, padded.y);
    page = int(i);
    return true;
  }
  return false;
}

const AtlasGlyph& GlyphAtlas::Get(const Font& font, GlyphRef ref, int pixelSize) {
  std::uint64_t key = Key(ref, pixelSize);
  if (auto found = m_glyphs.find(key); found != m_glyphs.end()) return found->second;
  // Stored before rasterising, so a failed or empty glyph is remembered with page -1 and not tried
  // again. References into an unordered_map survive later inserts, so glyphs already handed out
  // stay valid.
  AtlasGlyph& glyph = m_glyphs[key];
  std::vector<std::uint8_t> bitmap;
  if (!font.Rasterize(ref, pixelSize, bitmap, glyph.size, glyph.offset)) return glyph;
  if (glyph.size.x <= 0 || glyph.size.y <= 0) return glyph;
  int pageIndex = -1;
  glm::ivec2 at(0);
  if (!Place(glyph.size, pageIndex, at)) {
    if (!m_reportedFull) {
      eng::log::Error("glyph atlas is full; further new characters are not drawn");
      m_reportedFull = true;
    }
    return glyph;
  }
  Page& page = m_pages[std::size_t(pageIndex)];
  for (int row = 0; row < glyph.size.y; ++row) {
    std::copy_n(bitmap.begin() + std::ptrdiff_t(row) * glyph.size.x, glyph.size.x,
                page.pixels.begin() + std::ptrdiff_t(at.y + row) * kPageSize + at.x);
  }
  page.dirtyMinY = std::min(page.dirtyMinY, at.y);
  page.dirtyMaxY = std::max(page.dirtyMaxY, at.y + glyph.size.y);
  glyph.page = pageIndex;
  glyph.uvMin = glm::vec2(at) / float(kPageSize);
  glyph.uvMax = glm::vec2(at + glyph.size) / float(kPageSize);
  return glyph;
}

void GlyphAtlas::Upload() {
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (Page& page : m_pages) {
    if (page.texture == 0) {
      glGenTextures(1, &page.texture);
      glBindTexture(GL_TEXTURE_2D, page.texture);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kPageSize, kPageSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                   page.pixels.data());
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      page.dirtyMinY = kPageSize;
      page.dirtyMaxY = 0;
      continue;
    }
    // The range is half open: max is one past the last changed row. The reset values, min 1024 and
    // max 0, therefore read as nothing to send.
    if (page.dirtyMaxY <= page.dirtyMinY) continue;
    // Whole rows keep the upload one contiguous block.
    glBindTexture(GL_TEXTURE_2D, page.texture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, page.dirtyMinY, kPageSize,
                    page.dirtyMaxY - page.dirtyMinY, GL_RED, GL_UNSIGNED_BYTE,
                    page.pixels.data() + std::ptrdiff_t(page.dirtyMinY) * kPageSize);
    page.dirtyMinY = kPageSize;
    page.dirtyMaxY = 0;
  }
}

}  // namespace render

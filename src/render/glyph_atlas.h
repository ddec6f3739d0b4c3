#pragma once
// Glyph bitmaps packed into single-channel textures as text asks for them. The Chinese set is
// far too large to bake up front, so each (glyph, size) is rasterised the first time it is drawn.
// Baking only touches CPU memory; Upload() pushes the changed pages to GL once per frame, after
// all text of the frame has been laid out and before anything is drawn.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "render/font.h"
#include "render/gl.h"

namespace render {

struct AtlasGlyph {
  int page = -1;          // -1: nothing to draw (a space, or the atlas is full)
  glm::vec2 uvMin{0.0f};  // uv of the bitmap's top-left corner
  glm::vec2 uvMax{0.0f};
  glm::ivec2 size{0};     // bitmap size in pixels
  glm::ivec2 offset{0};   // bitmap top-left relative to the pen, y down
};

class GlyphAtlas {
 public:
  static constexpr int kPageSize = 1024;
  static constexpr int kMaxPages = 4;

  GlyphAtlas() = default;
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  const AtlasGlyph& Get(const Font& font, GlyphRef ref, int pixelSize);
  void Upload();
  GLuint Texture(int page) const { return m_pages[std::size_t(page)].texture; }
  int PageCount() const { return int(m_pages.size()); }

 private:
  struct Page {
    std::vector<std::uint8_t> pixels;
    GLuint texture = 0;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
    int dirtyMinY = kPageSize, dirtyMaxY = 0;
  };
  bool Place(glm::ivec2 size, int& page, glm::ivec2& at);

  std::unordered_map<std::uint64_t, AtlasGlyph> m_glyphs;
  std::vector<Page> m_pages;
  bool m_reportedFull = false;
};

}  // namespace render

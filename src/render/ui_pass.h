#pragma once
// Screen-space drawing: world labels, then the UI items in submission order. Every element is
// a quad carrying its own shape (rounded box, disc, ring, radial cut) for one shared shader, so
// a whole UI goes out in a handful of draw calls that only break where the texture changes.
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "render/draw_list.h"
#include "render/font.h"
#include "render/glyph_atlas.h"
#include "render/gl.h"
#include "render/scene_pass.h"
#include "render/textures.h"

namespace render {

class UiPass {
 public:
  UiPass() = default;
  ~UiPass();
  UiPass(const UiPass&) = delete;
  UiPass& operator=(const UiPass&) = delete;

  bool Init(std::string& error);
  void Draw(const DrawList& list, glm::ivec2 viewport, const Font& font, GlyphAtlas& atlas,
            TextureCache& textures, PassStats& stats);

 private:
  struct Vertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
    glm::vec2 local;
    glm::vec4 shape;
    glm::vec2 mode;
  };
  // What a batch binds: a sprite, an atlas page (by index, resolved after the atlas upload), or
  // nothing (solid shapes, which join whatever batch is open).
  struct Binding {
    enum class Kind { None, Sprite, AtlasPage } kind = Kind::None;
    GLuint texture = 0;
    int page = -1;
    bool operator==(const Binding&) const = default;
  };
  struct Batch {
    Binding binding;
    std::size_t firstQuad = 0, quadCount = 0;
  };

  void AddQuad(Binding binding, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
               const Color& color, glm::vec2 center, glm::vec4 shape, glm::vec2 mode);
  void AddRect(const UiRect& rect, TextureCache& textures);
  void AddCircle(const UiCircle& circle);
  void AddText(glm::vec2 anchor, std::string_view text, float pixelSize, const Color& color,
               HAlign halign, VAlign valign, const Font& font, GlyphAtlas& atlas);

  GLuint m_program = 0, m_vao = 0, m_vertexBuffer = 0, m_indexBuffer = 0;
  GLint m_viewport = -1;
  std::size_t m_indexCapacity = 0;
  std::vector<Vertex> m_vertices;
  std::vector<Batch> m_batches;
};

}  // namespace render

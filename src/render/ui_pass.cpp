/*
 * Draws world labels and screen-space UI with one shader and one vertex stream. Draw first turns
 * the whole list into quads on the CPU, through AddRect, AddCircle and AddText, which all end in
 * AddQuad. AddQuad groups neighbouring quads into batches that share a texture, without changing
 * their order. Only then are vertices uploaded and batches drawn, one call each. Init must have
 * succeeded before Draw.
 */
#include "render/ui_pass.h"

#include <algorithm>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "render/shader.h"
#include "render/shader_sources.h"

namespace render {
namespace {

// GL takes byte offsets into a bound buffer through pointer parameters.
void* Offset(std::size_t bytes) { return reinterpret_cast<void*>(bytes); }

// The fragment shader tests these against 0.5 and 1.5, so the values must stay in step with it.
constexpr float kModeSolid = 0.0f, kModeSprite = 1.0f, kModeText = 2.0f;
// Any value of 1 or more skips the shader's angle test.
constexpr float kNoRadialFill = 2.0f;
// Glyph quads carry a shape so large that the outline test never trims them.
constexpr glm::vec4 kNoShape(1e6f, 1e6f, 0.0f, 0.0f);

}  // namespace

UiPass::~UiPass() {
  GLuint buffers[] = {m_vertexBuffer, m_indexBuffer};
  glDeleteBuffers(2, buffers);
  glDeleteVertexArrays(1, &m_vao);
  glDeleteProgram(m_program);
}

bool UiPass::Init(std::string& error) {
  m_program = BuildProgram("ui", glsl::kUiVertex, glsl::kUiFragment, error);
  if (m_program == 0) return false;
  m_viewport = glGetUniformLocation(m_program, "u_viewport");
  glUseProgram(m_program);
  // Unit 0 matches the unit Draw activates before binding batch textures.
  glUniform1i(glGetUniformLocation(m_program, "u_texture"), 0);
  glGenVertexArrays(1, &m_vao);
  glBindVertexArray(m_vao);
  glGenBuffers(1, &m_vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
  struct Attribute {
    GLint size;
    std::size_t offset;
  };
  // The array index is the attribute location, so this order must follow the layout in kUiVertex.
  const Attribute attributes[] = {
      {2, offsetof(Vertex, position)}, {2, offsetof(Vertex, uv)},    {4, offsetof(Vertex, color)},
      {2, offsetof(Vertex, local)},    {4, offsetof(Vertex, shape)}, {2, offsetof(Vertex, mode)}};
  for (GLuint i = 0; i < std::size(attributes); ++i) {
    glEnableVertexAttribArray(i);
    // Each call records the currently bound array buffer, which is why the vertex buffer is bound
    // beforehand.
    glVertexAttribPointer(i, attributes[i].size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          Offset(attributes[i].offset));
  }
  glGenBuffers(1, &m_indexBuffer);
  // The vertex array remembers this binding, so it must be made while m_vao is bound. Draw relies
  // on that when it refills the indices.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
  glBindVertexArray(0);
  return true;
}

void UiPass::AddQuad(Binding binding, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin,
                     glm::vec2 uvMax, const Color& color, glm::vec2 center, glm::vec4 shape,
                     glm::vec2 mode) {
  // A new batch starts only when two different textures meet. Solid quads ignore the texture, so
  // they join whatever batch is open. For solid, sprite A, solid, sprite B, the first three quads
  // share one batch and B opens another with firstQuad = 3.
  if (m_batches.empty() ||
      (binding.kind != Binding::Kind::None && m_batches.back().binding != binding &&
       m_batches.back().binding.kind != Binding::Kind::None)) {
    m_batches.push_back({binding, m_vertices.size() / 4, 0});
  } else if (m_batches.back().binding.kind == Binding::Kind::None) {
    // A batch of solid shapes so far can take on the first texture it meets.
    m_batches.back().binding = binding;
  }
  ++m_batches.back().quadCount;
  // uv v = 0 is the top edge: sprite rows and atlas rows are both stored top first.
  m_vertices.push_back({{min.x, min.y}, {uvMin.x, uvMax.y}, color, glm::vec2(min.x, min.y) - center, shape, mode});
  m_vertices.push_back({{max.x, min.y}, {uvMax.x, uvMax.y}, color, glm::vec2(max.x, min.y) - center, shape, mode});
  m_vertices.push_back({{max.x, max.y}, {uvMax.x, uvMin.y}, color, glm::vec2(max.x, max.y) - center, shape, mode});
  m_vertices.push_back({{min.x, max.y}, {uvMin.x, uvMin.y}, color, glm::vec2(min.x, max.y) - center, shape, mode});
}

void UiPass::AddRect(const UiRect& rect, TextureCache& textures) {
  glm::vec2 size = glm::max(rect.size, glm::vec2(0.0f));
  // Invisible rectangles leave before the texture lookup, so they never trigger a sprite load.
  if (size.x <= 0.0f || size.y <= 0.0f || rect.color.a <= 0.0f) return;
  // A sprite that failed to load gives 0 and the rectangle is drawn as a solid colour.
  GLuint texture = rect.sprite.empty() ? 0 : textures.Get(rect.sprite);
  Binding binding;
  if (texture != 0) binding = {Binding::Kind::Sprite, texture, -1};
  float fill = std::clamp(rect.fillAmount, 0.0f, 1.0f);
  if (rect.fill != FillMode::None && fill <= 0.0f) return;

  glm::vec2 half = size * 0.5f;
  glm::vec2 center = rect.min + half;
  // The radius cannot exceed half the shorter side: a 100 by 20 bar asking for 50 gets 10 and
  // becomes a pill.
  float radius = std::clamp(rect.cornerRadius, 0.0f, std::min(half.x, half.y));
  glm::vec2 min = rect.min, max = rect.min + size;
  // Antialiased round corners need a pixel of room outside the rectangle for their ramp.
  if (radius > 0.0f) {
    min -= 1.0f;
    max += 1.0f;
  }
  // A bar fill cuts the quad, not the shape, so a rounded bar keeps its round start.
  if (rect.fill == FillMode::Horizontal) max.x = std::min(max.x, rect.min.x + size.x * fill);
  // With y up, a vertical bar grows from the bottom.
  if (rect.fill == FillMode::Vertical) max.y = std::min(max.y, rect.min.y + size.y * fill);
  // Texture coordinates follow the cut (and the pixel of room) so the sprite does not stretch.
  glm::vec2 uvMin((min.x - rect.min.x) / size.x, (rect.min.y + size.y - max.y) / size.y);
  // v runs downwards while y runs upwards, hence the flip: a square-cornered vertical bar filled
  // to 0.5 spans v from 0.5 to 1, the sprite's lower half. With rounded corners the coordinates go
  // slightly outside 0 to 1, where the cache's edge clamping repeats the border texels.
  glm::vec2 uvMax((max.x - rect.min.x) / size.x, (rect.min.y + size.y - min.y) / size.y);
  // Radial fills keep the full quad and let the shader discard by angle, clockwise from the top:
  // 0.25 leaves the upper right quarter.
  float radial = rect.fill == FillMode::Radial ? fill : kNoRadialFill;
  AddQuad(binding, min, max, uvMin, uvMax, rect.color, center, {half, radius, 0.0f},
          {texture != 0 ? kModeSprite : kModeSolid, radial});
}

void UiPass::AddCircle(const UiCircle& circle) {
  if (circle.radius <= 0.0f || circle.color.a <= 0.0f) return;
  // One extra pixel on each side leaves room for the antialiasing ramp.
  glm::vec2 extent(circle.radius + 1.0f);
  float ring = std::clamp(circle.ringWidth, 0.0f, circle.radius);
  // A box whose half sizes equal its corner radius is a circle. A ring width of 0 fills the disc;
  // a radius of 50 with a ring of 4 paints only distances from about 46 to 50.
  AddQuad({}, circle.center - extent, circle.center + extent, {0, 0}, {1, 1}, circle.color,
          circle.center, {circle.radius, circle.radius, circle.radius, ring},
          {kModeSolid, kNoRadialFill});
}

void UiPass::AddText(glm::vec2 anchor, std::string_view text, float pixelSize,
                     const Color& color, HAlign halign, VAlign valign, const Font& font,
                     GlyphAtlas& atlas) {
  if (text.empty() || color.a <= 0.0f || !font.Loaded()) return;
  TextLayout layout = font.Layout(text, pixelSize, halign, valign);
  // Whole-pixel anchors map glyph texels one to one onto screen pixels.
  anchor = glm::round(anchor);
  for (const PlacedGlyph& placed : layout.glyphs) {
    // Glyphs are fetched at the size the layout reports, so bitmaps and pen positions agree.
    const AtlasGlyph& glyph = atlas.Get(font, placed.ref, layout.pixelSize);
    if (glyph.page < 0) continue;
    glm::vec2 pen = anchor + placed.pen;
    // Glyph offsets point downwards from the pen to the bitmap's top, while the screen's y points
    // up. An offset of -12 with height 16 spans from 4 below the pen to 12 above it.
    glm::vec2 min(pen.x + float(glyph.offset.x), pen.y - float(glyph.offset.y + glyph.size.y));
    glm::vec2 max = min + glm::vec2(glyph.size);
    AddQuad({Binding::Kind::AtlasPage, 0, glyph.page}, min, max, glyph.uvMin, glyph.uvMax, color,
            (min + max) * 0.5f, kNoShape, {kModeText, kNoRadialFill});
  }
}

void UiPass::Draw(const DrawList& list, glm::ivec2 viewport, const Font& font, GlyphAtlas& atlas,
                  TextureCache& textures, PassStats& stats) {
  // Clearing keeps the allocated memory for the next frame.
  m_vertices.clear();
  m_batches.clear();
  // Labels belong to the world, so they sit under every UI element.
  for (const WorldLabel& label : list.labels) {
    glm::vec2 screen;
    if (!WorldToScreen(list.camera, viewport, label.position, screen)) continue;
    screen += label.screenOffset;
    if (label.outline.a > 0.0f) {
      // The four shifted copies go in first so the label's own text covers them; an outlined label
      // costs five times the quads.
      for (glm::vec2 offset : {glm::vec2(-1, 0), glm::vec2(1, 0), glm::vec2(0, -1), glm::vec2(0, 1)}) {
        AddText(screen + offset, label.text, label.pixelSize, label.outline, HAlign::Center,
                VAlign::Middle, font, atlas);
      }
    }
    AddText(screen, label.text, label.pixelSize, label.color, HAlign::Center, VAlign::Middle,
            font, atlas);
  }
  for (const UiItem& item : list.ui) {
    switch (item.type) {
      case UiItem::Type::Rect: AddRect(item.rect, textures); break;
      case UiItem::Type::Circle: AddCircle(item.circle); break;
      case UiItem::Type::Text:
        AddText(item.text.position, item.text.text, item.text.pixelSize, item.text.color,
                item.text.halign, item.text.valign, font, atlas);
        break;
    }
  }
  // With nothing to draw, GL state and statistics stay untouched.
  if (m_vertices.empty()) return;
  // Must follow all the AddText calls, so that glyphs requested this frame are there to be
  // sampled, and precede the draw calls.
  atlas.Upload();

  glUseProgram(m_program);
  glUniform2f(m_viewport, float(viewport.x), float(viewport.y));
  glBindVertexArray(m_vao);
  glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_vertices.size() * sizeof(Vertex)), m_vertices.data(),
               GL_STREAM_DRAW);
  std::size_t quads = m_vertices.size() / 4;
  // Every quad uses the same index pattern, so the buffer is rebuilt only to grow, at least
  // doubling: from 100, a need for 120 gives 200 and a need for 300 gives 300.
  if (quads > m_indexCapacity) {
    m_indexCapacity = std::max(quads, m_indexCapacity * 2);
    std::vector<std::uint32_t> indices = QuadIndices(m_indexCapacity);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
  }
  // All quads lie at the same depth, so draw order alone decides what covers what. The blend
  // function is not set here; the one already in force applies.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glActiveTexture(GL_TEXTURE0);
  for (const Batch& batch : m_batches) {
    // Glyph quads carry a page number, which becomes a GL texture only here, after the upload.
    GLuint texture = batch.binding.kind == Binding::Kind::AtlasPage ? atlas.Texture(batch.binding.page)
                     : batch.binding.texture;
    glBindTexture(GL_TEXTURE_2D, texture);
    // Six indices per quad: a batch starting at quad 3 begins at index 18, byte 72.
    glDrawElements(GL_TRIANGLES, GLsizei(batch.quadCount * 6), GL_UNSIGNED_INT,
                   Offset(batch.firstQuad * 6 * sizeof(std::uint32_t)));
    ++stats.drawCalls;
  }
  stats.instances += int(quads);
  glBindVertexArray(0);
}

}  // namespace render

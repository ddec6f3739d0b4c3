/*
 * Owns the GL passes and runs them in a fixed order each frame: clear, shapes, billboards, then
 * UI. Init() builds the passes aside and keeps them only if all went well, so after a failed first
 * Init() Draw() does nothing but zero the counters. Draw() sets the GL state the passes share and
 * adds up what they report.
 */
#include "render/renderer.h"

#include "engine/core/log.h"
#include "render/gl.h"
#include "render/glyph_atlas.h"
#include "render/scene_pass.h"
#include "render/textures.h"
#include "render/ui_pass.h"

namespace render {

struct Renderer::Passes {
  ShapePass shapes;
  BillboardPass billboards;
  UiPass ui;
  GlyphAtlas atlas;
  TextureCache textures;
  GLuint idleVao = 0;
};

// Defined here because destroying the unique_ptr member needs the complete Passes type.
Renderer::Renderer() = default;

// The idle vertex array has no class that frees it, so it goes by hand before the passes are
// destroyed. The GL context must still be current for both.
Renderer::~Renderer() {
  if (m_passes) glDeleteVertexArrays(1, &m_passes->idleVao);
}

std::string Renderer::Init(const RendererOptions& options) {
  std::string fontError;
  if (!m_font.Load(options.fontPaths, fontError)) {
    eng::log::Error("text will not be drawn: " + fontError);
  }
  auto passes = std::make_unique<Passes>();
  passes->textures.SetSpriteDir(options.spriteDir);
  std::string error;
  if (!passes->shapes.Init(error) || !passes->billboards.Init(error) || !passes->ui.Init(error)) {
    return error;
  }
  // Core profiles refuse some state calls with no vertex array bound; keep an empty one bound
  // between passes.
  glGenVertexArrays(1, &passes->idleVao);
  // GL holds an error flag until it is read, so one check here covers the calls above.
  if (GLenum code = glGetError(); code != GL_NO_ERROR) {
    return "OpenGL reported error " + std::to_string(code) + " while setting up the renderer";
  }
  m_passes = std::move(passes);
  return {};
}

void Renderer::Draw(const DrawList& list, glm::ivec2 framebufferSize) {
  m_stats = {};
  if (!m_passes || framebufferSize.x <= 0 || framebufferSize.y <= 0) return;
  Passes& p = *m_passes;
  glBindVertexArray(p.idleVao);
  glViewport(0, 0, framebufferSize.x, framebufferSize.y);
  // glClear obeys the scissor test and the write masks, so they are reset before it.
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  // The framebuffer's alpha must stay 1: a browser composites the canvas with it, and
  // screenshots would come out see-through.
  glClearColor(list.clearColor.r, list.clearColor.g, list.clearColor.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Colour blends by source alpha, while the alpha factors (zero, one) keep the 1 that was cleared
  // in.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  glDepthFunc(GL_LESS);
  glFrontFace(GL_CCW);
  glCullFace(GL_BACK);

  float aspect = float(framebufferSize.x) / float(framebufferSize.y);
  glm::mat4 viewProj = list.camera.Projection(aspect) * list.camera.View();

  PassStats shapes, billboards, ui;
  p.shapes.Draw(list, viewProj, shapes);
  p.billboards.Draw(list, viewProj, p.textures, billboards);
  p.ui.Draw(list, framebufferSize, m_font, p.atlas, p.textures, ui);
  glBindVertexArray(p.idleVao);

  // Shadow blobs add a draw call but are not counted as shapes.
  m_stats.drawCalls = shapes.drawCalls + billboards.drawCalls + ui.drawCalls;
  m_stats.shapes = shapes.instances;
  m_stats.billboards = billboards.instances;
  m_stats.uiQuads = ui.instances;
}

glm::vec2 Renderer::MeasureText(std::string_view utf8, float pixelSize) const {
  return m_font.Measure(utf8, pixelSize);
}

}  // namespace render

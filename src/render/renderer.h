#pragma once
// Draws a DrawList into the current GL framebuffer. Create it after the window (it needs the
// window's GL context current), fill a DrawList each frame, call Draw, then swap.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "render/draw_list.h"
#include "render/font.h"

namespace render {

struct RendererOptions {
  // Where sprite names are looked up: "<spriteDir>/<name>.png".
  std::filesystem::path spriteDir;
  // Tried in order; a character missing from one font comes from the next.
  std::vector<std::string> fontPaths = DefaultFontPaths();
};

struct FrameStats {
  int drawCalls = 0;
  int shapes = 0;
  int billboards = 0;
  int uiQuads = 0;
};

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Returns an empty string on success, otherwise what failed (a shader's compile log, ...).
  // A missing font is not fatal: it is logged and text is not drawn.
  std::string Init(const RendererOptions& options);

  void Draw(const DrawList& list, glm::ivec2 framebufferSize);

  // The size text will take when drawn with the same arguments, in pixels.
  glm::vec2 MeasureText(std::string_view utf8, float pixelSize) const;
  const Font& GetFont() const { return m_font; }
  const FrameStats& LastFrameStats() const { return m_stats; }

 private:
  struct Passes;
  Font m_font;
  std::unique_ptr<Passes> m_passes;
  FrameStats m_stats;
};

}  // namespace render

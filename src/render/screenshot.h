#pragma once
// Reading back what was drawn. Call after Renderer::Draw and before Window::SwapBuffers: after
// a swap the back buffer's contents are undefined.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/gtc/type_precision.hpp>

namespace render {

struct Image {
  glm::ivec2 size{0};
  std::vector<std::uint8_t> rgba;  // rows top to bottom, alpha always 255

  // Pixel at (x, y) in screen convention: origin bottom-left, like everything else on screen.
  glm::u8vec4 At(int x, int y) const;
};

Image ReadFramebuffer(glm::ivec2 size);
// Returns an empty string on success, otherwise what went wrong (naming the file).
std::string WritePng(const Image& image, const std::string& path);
std::string SaveScreenshot(glm::ivec2 size, const std::string& path);

}  // namespace render

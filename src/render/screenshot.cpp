/*
 * Copies the framebuffer into a top-first RGBA image and writes it as a PNG. SaveScreenshot chains
 * the two steps, and an empty image from the first becomes an error message in the second.
 */
#include "render/screenshot.h"

#include <algorithm>

#include <stb_image_write.h>

#include "render/gl.h"

namespace render {

glm::u8vec4 Image::At(int x, int y) const {
  // The bounds test precedes the index arithmetic; outside pixels read as transparent black, which
  // a captured pixel cannot be.
  if (x < 0 || y < 0 || x >= size.x || y >= size.y) return glm::u8vec4(0);
  // Flips y to a stored row: with height 4, y = 0 reads row 3.
  std::size_t row = std::size_t(size.y - 1 - y);
  const std::uint8_t* p = &rgba[(row * std::size_t(size.x) + std::size_t(x)) * 4];
  return {p[0], p[1], p[2], p[3]};
}

Image ReadFramebuffer(glm::ivec2 size) {
  Image image;
  if (size.x <= 0 || size.y <= 0) return image;
  image.size = size;
  std::size_t stride = std::size_t(size.x) * 4;
  std::vector<std::uint8_t> bottomUp(stride * std::size_t(size.y));
  // Alignment 1 keeps rows tightly packed whatever was set before; an alignment of 8 would pad a
  // 12-byte row to 16 and overrun the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  // GL hands rows bottom first; image files want the top row first.
  image.rgba.resize(bottomUp.size());
  for (int y = 0; y < size.y; ++y) {
    std::copy_n(bottomUp.begin() + std::ptrdiff_t(std::size_t(y) * stride), stride,
                image.rgba.begin() + std::ptrdiff_t(std::size_t(size.y - 1 - y) * stride));
  }
  // Some visuals have no alpha channel or leave it undefined; a screenshot is always opaque.
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

std::string WritePng(const Image& image, const std::string& path) {
  if (image.size.x <= 0 || image.size.y <= 0) return "nothing to write to " + path;
  // The pixel vector must hold width * height * 4 bytes; this is not checked.
  int ok = stbi_write_png(path.c_str(), image.size.x, image.size.y, 4, image.rgba.data(),
                          image.size.x * 4);
  return ok != 0 ? std::string() : "could not write the screenshot " + path;
}

std::string SaveScreenshot(glm::ivec2 size, const std::string& path) {
  return WritePng(ReadFramebuffer(size), path);
}

}  // namespace render

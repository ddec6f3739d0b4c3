/*
 * Maps sprite names to files and files to GL textures, caching each outcome by name. Get checks
 * the cache first, then validates the name, decodes the PNG and uploads it, so disk work happens
 * once per name.
 */
#include "render/textures.h"

#include <stb_image.h>

#include "engine/core/log.h"

namespace render {

std::filesystem::path SpritePath(const std::filesystem::path& spriteDir, std::string_view name) {
  if (name.empty() || name.front() == '/') return {};
  for (char c : name) {
    // The cast matters where char is signed: UTF-8 bytes would otherwise be negative and count as
    // control characters.
    if (c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) return {};
  }
  std::filesystem::path relative(name);
  if (relative.is_absolute() || relative.has_root_name()) return {};
  for (const auto& part : relative) {
    // Whole path components are compared, so a name such as "a..b" passes.
    if (part == "..") return {};
  }
  // The suffix is appended, not substituted: "coin.v2" becomes "coin.v2.png".
  if (relative.extension() != ".png") relative += ".png";
  return spriteDir / relative;
}

TextureCache::TextureCache(std::filesystem::path spriteDir) : m_spriteDir(std::move(spriteDir)) {}

// Needs the GL context that created the textures to be current.
TextureCache::~TextureCache() {
  for (auto& [name, texture] : m_textures) {
    if (texture != 0) glDeleteTextures(1, &texture);
  }
}

void TextureCache::SetSpriteDir(std::filesystem::path spriteDir) {
  // Only names not yet requested use the new folder; cached results stay.
  m_spriteDir = std::move(spriteDir);
}

GLuint TextureCache::Get(std::string_view name) {
  std::string key(name);
  if (auto found = m_textures.find(key); found != m_textures.end()) return found->second;
  // A failed name is remembered as 0 so it is reported once, not once a frame.
  GLuint& texture = m_textures[key];
  std::filesystem::path path = SpritePath(m_spriteDir, name);
  if (path.empty()) {
    eng::log::Error("sprite name '" + key + "' is not a path inside the sprite folder");
    return 0;
  }
  int width = 0, height = 0, channels = 0;
  stbi_uc* pixels = stbi_load(path.string().c_str(), &width, &height, &channels, 4);
  if (pixels == nullptr) {
    eng::log::Error("sprite '" + key + "' could not be loaded from " + path.string() + ": " +
                    stbi_failure_reason());
    return 0;
  }
  // PNG rows run top to bottom; UI quads map v = 0 to their top edge to match.
  glGenTextures(1, &texture);
  // Leaves the texture bound on the active unit, so callers must bind their own before drawing.
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  // The minifying filter below samples mipmaps, so they must exist for the texture to be complete.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  stbi_image_free(pixels);
  return texture;
}

}  // namespace render

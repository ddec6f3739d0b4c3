#pragma once
// Sprite textures, loaded on first use by name from the sprite folder and kept for the life of
// the renderer. A name is a path below that folder without the ".png" ("ui/coin"); names that
// could reach outside it are refused. Whatever cannot be loaded is reported once and drawn as a
// plain coloured quad from then on.
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

#include "render/gl.h"

namespace render {

// The file a sprite name stands for, or an empty path when the name is not acceptable: empty,
// absolute, containing "..", a backslash, a drive letter or a control character.
std::filesystem::path SpritePath(const std::filesystem::path& spriteDir, std::string_view name);

class TextureCache {
 public:
  explicit TextureCache(std::filesystem::path spriteDir = {});
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  void SetSpriteDir(std::filesystem::path spriteDir);
  // 0 when the sprite is missing or broken.
  GLuint Get(std::string_view name);

 private:
  std::filesystem::path m_spriteDir;
  std::unordered_map<std::string, GLuint> m_textures;
};

}  // namespace render

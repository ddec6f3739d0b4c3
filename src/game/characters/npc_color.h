#pragma once
// The two colours that tint one material slot of a character's figure.
#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

namespace game {

struct NPCColor {
  glm::vec4 MainColor{1.0f};
  glm::vec4 HighlightColor{1.0f};
};

// { "MainColor": [r, g, b, a] or "#rrggbb", "HighlightColor": ... }; either may be left out.
void from_json(const nlohmann::json& j, NPCColor& c);

}  // namespace game

/*
 * Dresses a figure by showing the parts that belong to an outfit and colouring them by material
 * slot. Every operation goes through Parts(), which caches the figure's parts, and then acts on
 * the shape renderer beside each one. Parts without a renderer are passed over when showing or
 * colouring.
 */
#include "game/characters/character_figure.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/templates/field_reader.h"
#include "engine/templates/json_types.h"
#include "engine/visual/visual_components.h"

namespace game {

void from_json(const nlohmann::json& j, NPCColor& c) {
  if (!j.is_object()) throw std::invalid_argument("a colour pair is { \"MainColor\", \"HighlightColor\" }");
  // A key that is absent leaves its colour untouched, and keys starting with "//" are accepted as
  // notes.
  for (auto& [k, v] : j.items()) {
    if (k == "MainColor") c.MainColor = v.get<glm::vec4>();
    else if (k == "HighlightColor") c.HighlightColor = v.get<glm::vec4>();
    else if (k.rfind("//", 0) != 0) throw std::invalid_argument("unknown key \"" + k + "\"");
  }
}

void FigurePart::Read(eng::FieldReader& r) {
  r.Field("material", material);
  r.Field("highlight", highlight);
  std::vector<std::string> names;
  if (r.Field("outfits", names)) {
    // An authored list replaces the previous outfits instead of extending them.
    outfits.clear();
    for (const auto& n : names) {
      auto t = ParseCharacterType(n);
      if (!t) r.Fail("outfits", "unknown outfit \"" + n + "\" (Normal, Fishing, Cooking, Counter or Serving)");
      outfits.push_back(*t);
    }
  }
  if (material < 0) r.Fail("material", "a material slot is 0 or more");
}

bool FigurePart::ShownWith(CharacterType type) const {
  // A part that names no outfits is shown with all of them.
  return outfits.empty() || std::find(outfits.begin(), outfits.end(), type) != outfits.end();
}

eng::ShapeRenderer* FigurePart::renderer() const { return gameObject()->GetComponent<eng::ShapeRenderer>(); }

const std::vector<eng::Ref<FigurePart>>& CharacterFigure::Parts() {
  // Gathered on first use (parts hidden by an outfit included) and again if one went away.
  bool stale = m_parts.empty() ||
               std::any_of(m_parts.begin(), m_parts.end(), [](const eng::Ref<FigurePart>& p) { return !p; });
  // A part added while the cached ones are all alive is not noticed, and a figure without parts is
  // searched again on each call.
  if (stale) {
    m_parts.clear();
    for (FigurePart* p : gameObject()->GetComponentsInChildren<FigurePart>(true)) m_parts.emplace_back(p);
  }
  return m_parts;
}

bool CharacterFigure::SetMaterialColor(int32_t index, const NPCColor& color) {
  bool any = false;
  for (const auto& ref : Parts()) {
    FigurePart* p = ref.get();
    if (!p || p->material != index) continue;
    // Set before the renderer is looked up, so the result tells whether the slot exists, not
    // whether a colour was changed.
    any = true;
    if (eng::ShapeRenderer* shape = p->renderer()) shape->color = p->highlight ? color.HighlightColor : color.MainColor;
  }
  return any;
}

void CharacterFigure::Start() {
  // An outfit applied before Start must not be replaced by the normal one.
  if (!m_dressed) ShowPartsOf(CharacterType::Normal);
}

void CharacterFigure::ShowPartsOf(CharacterType type) {
  for (const auto& ref : Parts())
    if (FigurePart* p = ref.get())
      if (eng::ShapeRenderer* shape = p->renderer()) shape->SetEnabled(p->ShownWith(type));
}

void CharacterFigure::ApplyOutfit(CharacterType type, const std::vector<NPCColor>& materials) {
  m_dressed = true;
  ShowPartsOf(type);
  // The position in the list is the slot number; slots beyond its end keep their colours.
  for (size_t i = 0; i < materials.size(); ++i) SetMaterialColor(int32_t(i), materials[i]);
}

int32_t CharacterFigure::MaterialCount() {
  int32_t n = 0;
  for (const auto& ref : Parts())
    if (FigurePart* p = ref.get()) n = std::max(n, p->material + 1);
  return n;
}

glm::vec4 CharacterFigure::MainColorOf(int32_t index) {
  for (const auto& ref : Parts())
    if (FigurePart* p = ref.get(); p && p->material == index && !p->highlight)
      if (eng::ShapeRenderer* shape = p->renderer()) return shape->color;
  // White stands for a slot that has no main-coloured part with a renderer.
  return glm::vec4(1.0f);
}

}  // namespace game

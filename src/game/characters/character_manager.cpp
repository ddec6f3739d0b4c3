/*
 * Keeps the table of outfit colours and paints a figure with one row of it. The table starts out
 * as the built-in outfits, and Read may replace it as a whole from a template. SetCharacter then
 * uses the number of the character type as the index into the table and hands that row to the
 * figure. Which parts show, and which of them take a colour, is left to the figure's ApplyOutfit.
 */
#include "game/characters/character_manager.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/templates/field_reader.h"
#include "game/characters/character_figure.h"

namespace game {

namespace {

NPCColor Pair(glm::vec4 main, glm::vec4 highlight) { return NPCColor{main, highlight}; }
// Splits 0xRRGGBB into channels from 0 to 1 with alpha 1. For 0x4a90d9 the red byte is 0x4a = 74,
// which gives 74 / 255, about 0.29.
glm::vec4 Rgb(int hex) {
  return glm::vec4(float((hex >> 16) & 0xff) / 255.0f, float((hex >> 8) & 0xff) / 255.0f, float(hex & 0xff) / 255.0f, 1);
}

}  // namespace

// The rows must stay in the order of the CharacterType values, because SetCharacter finds them by
// number. Within a row the pairs follow the slot order, so the shared skin comes last, as slot 3.
std::vector<CharacterMeshData> CharacterManager::DefaultOutfits() {
  const NPCColor skin = Pair(Rgb(0xf2c9a0), Rgb(0xd9a577));
  return {
      // Normal: the player and the guests
      {{Pair(Rgb(0x4a90d9), Rgb(0x2d5f99)), Pair(Rgb(0x2f3b59), Rgb(0x1e2740)), Pair(Rgb(0x4a90d9), Rgb(0xffffff)), skin}},
      // Fishing: oilskin and sou'wester
      {{Pair(Rgb(0xf2c230), Rgb(0xc99a12)), Pair(Rgb(0x2e6b4f), Rgb(0x1d4733)), Pair(Rgb(0xf2c230), Rgb(0xc99a12)), skin}},
      // Cooking: chef's whites
      {{Pair(Rgb(0xf5f5f0), Rgb(0xd0d0c8)), Pair(Rgb(0x3a3a3a), Rgb(0x222222)), Pair(Rgb(0xffffff), Rgb(0xe0e0e0)), skin}},
      // Counter: red waistcoat
      {{Pair(Rgb(0xc0392b), Rgb(0x8e2a20)), Pair(Rgb(0x222222), Rgb(0x111111)), Pair(Rgb(0xc0392b), Rgb(0xf1c40f)), skin}},
      // Serving: green apron
      {{Pair(Rgb(0xfaf3e0), Rgb(0xd8cfb4)), Pair(Rgb(0x27ae60), Rgb(0x1b7a43)), Pair(Rgb(0x27ae60), Rgb(0xffffff)), skin}},
  };
}

void CharacterManager::Read(eng::FieldReader& r) {
  const nlohmann::json* list = r.Raw("characterMeshDatas");
  if (!list) return;
  if (!list->is_array() || list->size() != size_t(kCharacterTypeCount))
    r.Fail("characterMeshDatas", fmt::format("expected one outfit per CharacterType ({})", kCharacterTypeCount));
  // Gathered in a local list and moved over at the end, so the list read replaces the built-in
  // outfits instead of being added to them.
  std::vector<CharacterMeshData> outfits;
  for (size_t i = 0; i < list->size(); ++i) {
    const auto& o = (*list)[i];
    const std::string at = fmt::format("characterMeshDatas/{}", i);
    if (!o.is_object()) r.Fail(at, "expected { \"CharacterMaterials\": [...] }");
    CharacterMeshData data;
    for (auto& [k, v] : o.items()) {
      // A key that starts with two slashes is a note in the JSON and is skipped before the check
      // for unknown keys.
      if (k.rfind("//", 0) == 0) continue;
      if (k != "CharacterMaterials") r.Fail(at + "/" + k, "unknown key \"" + k + "\"");
      // The JSON conversion throws on a bad colour entry; catching it here lets the failure name
      // the outfit by its index.
      try {
        data.CharacterMaterials = v.get<std::vector<NPCColor>>();
      } catch (const std::exception& e) {
        r.Fail(at + "/CharacterMaterials", e.what());
      }
    }
    outfits.push_back(std::move(data));
  }
  characterMeshDatas = std::move(outfits);
}

void CharacterManager::Awake() {
  ComponentSingleton::Awake();
  SetUpdating(false);
}

void CharacterManager::SetCharacter(CharacterFigure* figure, CharacterType characterType) const {
  if (!figure) return;
  const int32_t i = int32_t(characterType);
  if (i < 0 || size_t(i) >= characterMeshDatas.size()) {
    eng::log::Error(fmt::format("CharacterManager: no outfit for CharacterType {}", i));
    return;
  }
  figure->ApplyOutfit(characterType, characterMeshDatas[size_t(i)].CharacterMaterials);
}

}  // namespace game

#pragma once
// The look of a character: a figure of ShapeRenderers (body, head, arms, ...) instead of a
// skinned mesh. Each shape is tagged by a FigurePart with the material slot it belongs to,
// so that an outfit (CharacterManager) and a tint (HumanController::SetColor) colour whole
// slots: a slot's plain parts take the MainColor, its highlight parts the HighlightColor.
// Parts listed for some outfits only (a chef's hat) show with those outfits only.
//
// JSON:
//   { "type": "CharacterFigure" }                       on the figure's root
//   { "type": "FigurePart", "material": 1, "highlight": false, "outfits": ["Cooking"] }
//                                                       beside a ShapeRenderer under it
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "game/characters/character_type.h"
#include "game/characters/npc_color.h"

namespace eng {
class ShapeRenderer;
}

namespace game {

class FigurePart : public eng::Component {
 public:
  void Read(eng::FieldReader& reader) override;
  void Awake() override { SetUpdating(false); }

  int32_t material = 0;
  bool highlight = false;
  // Empty: every outfit.
  std::vector<CharacterType> outfits;

  bool ShownWith(CharacterType type) const;
  eng::ShapeRenderer* renderer() const;
};

class CharacterFigure : public eng::Component {
 public:
  void Awake() override { SetUpdating(false); }
  // A figure nobody dressed (the player, guests, a VIP) wears the everyday outfit's parts, in
  // its authored colours: no work hat on a guest.
  void Start() override;

  // Colours every part of slot `index`; false when no part has that slot.
  bool SetMaterialColor(int32_t index, const NPCColor& color);
  // Shows the parts of the outfit, hides the others, and colours slot i with materials[i]
  // (slots beyond the list keep their colours).
  void ApplyOutfit(CharacterType type, const std::vector<NPCColor>& materials);
  // One more than the highest slot any part names.
  int32_t MaterialCount();
  // The colour a slot's plain parts show, for checks and tools; white when it has none.
  glm::vec4 MainColorOf(int32_t index);

  const std::vector<eng::Ref<FigurePart>>& Parts();

 private:
  void ShowPartsOf(CharacterType type);

  std::vector<eng::Ref<FigurePart>> m_parts;
  bool m_dressed = false;
};

}  // namespace game

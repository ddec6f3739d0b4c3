#pragma once
// The outfits, one per CharacterType: the colours of each material slot of a character's
// figure (see character_figure.h). Worker seats dress a character for the job and the
// generator dresses hired workers; the figure's parts and slots are authored on the
// character prefabs, the colours here.
//
// JSON (on the managers' object; without it the built-in outfits below serve):
//   { "type": "CharacterManager",
//     "characterMeshDatas": [ { "CharacterMaterials": [ { "MainColor": "#4a90d9",
//                                                         "HighlightColor": "#2d5f99" }, ... ] },
//                             ... one per CharacterType, in its order ] }
#include <vector>

#include "game/characters/character_type.h"
#include "game/characters/npc_color.h"
#include "game/core/component_singleton.h"

namespace game {

class CharacterFigure;

// One outfit: the colours of material slots 0, 1, 2, ... of the figure.
struct CharacterMeshData {
  std::vector<NPCColor> CharacterMaterials;
};

class CharacterManager : public game::ComponentSingleton<CharacterManager> {
 public:
  void Read(eng::FieldReader& reader) override;
  void Awake() override;

  // Dresses the figure in the outfit of `characterType`. A type without an outfit is a
  // content error: logged, and the figure keeps its look.
  void SetCharacter(CharacterFigure* figure, CharacterType characterType) const;

  // Slots: 0 clothes, 1 apron or trousers, 2 hat, 3 skin.
  static std::vector<CharacterMeshData> DefaultOutfits();

  std::vector<CharacterMeshData> characterMeshDatas = DefaultOutfits();
};

}  // namespace game

#pragma once
// The base of every walking figure: the player, guests, VIPs and hired staff. It holds what
// the character is doing (CharacterState, mirrored into the animator), what it wears (the
// outfit and tints of its figure) and what it has in its hands.
//
// Characters are pooled, never destroyed during play; every reuse goes through Initialize,
// which every subclass calls first from its own, so a character taken from a pool starts
// clean: animator found again, its event callbacks dropped, state Idle, tools gone.
//
// JSON: { "type": "...", "m_figure": "Model", "m_BodyPartContoller": "." }
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/characters/character_state.h"
#include "game/characters/character_type.h"
#include "game/characters/npc_color.h"

namespace eng {
class Animator;
}
class BodyPartController;
class CharacterFigure;

class HumanController : public eng::Component {
 public:
  void Read(eng::FieldReader& reader) override;

  virtual void Initialize();
  // Nothing when the state is already `state`; otherwise fires the animator trigger
  // "StateChange", sets the animator integer "State" and stores it.
  virtual void SetState(::CharacterState state);
  // Dresses the figure in the outfit of that type (CharacterManager).
  virtual void SetCharacter(CharacterType characterType);
  // The walk animation's speed factor: the animator float "Speed".
  virtual void SetSpeed(float speed);

  // Puts the object into the hand (or on the head), keeping the offset authored on it
  // relative to that body part. A missing object does nothing.
  void Equip(eng::GameObject* object, BodyPart bodyPart);
  // Forgets the object; it is neither moved nor destroyed (the caller takes it back).
  void Unequip(eng::GameObject* object);
  // Tints material slot `index` of the figure.
  void SetColor(const NPCColor& colorData, int index);

  ::BodyPartController* BodyPartController() const;
  // The animator found at Initialize (looked up on first use before that), or null.
  eng::Animator* Animator();
  ::CharacterState CharacterState() const { return m_characterState; }
  CharacterFigure* Figure() const;
  const std::vector<eng::Ref<eng::GameObject>>& EquipList() const { return m_equipList; }

  eng::Ref<CharacterFigure> m_figure;
  eng::Ref<::BodyPartController> m_BodyPartContoller;

 private:
  eng::Ref<eng::Animator> m_animator;
  ::CharacterState m_characterState = ::CharacterState::Idle;
  std::vector<eng::Ref<eng::GameObject>> m_equipList;
};

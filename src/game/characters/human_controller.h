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
#include <map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/characters/character_state.h"
#include "game/characters/character_type.h"
#include "game/characters/npc_color.h"

namespace eng {
class Animator;
class NavMeshAgent;
}

namespace game {

class BodyPartController;
class CharacterFigure;

class HumanController : public eng::Component {
 public:
  void Read(eng::FieldReader& reader) override;

  virtual void Initialize();
  // Nothing when the state is already `state`; otherwise fires the animator trigger
  // "StateChange", sets the animator integer "State" and stores it.
  virtual void SetState(game::CharacterState state);
  // Dresses the figure in the outfit of that type (CharacterManager). The character's own
  // tints stay on top of it: a part-time fisher keeps his hat's colour on his seat.
  virtual void SetCharacter(CharacterType characterType);
  // The walk animation's speed factor: the animator float "Speed".
  virtual void SetSpeed(float speed);

  // Puts the object into the hand (or on the head), keeping the offset authored on it
  // relative to that body part. A missing object does nothing.
  void Equip(eng::GameObject* object, BodyPart bodyPart);
  // Forgets the object; it is neither moved nor destroyed (the caller takes it back).
  void Unequip(eng::GameObject* object);
  // Tints material slot `index` of the figure, over whatever outfit it wears.
  void SetColor(const NPCColor& colorData, int index);
  // Forgets the tints, for a pooled character about to be tinted afresh.
  void ClearColors() { m_tints.clear(); }

  game::BodyPartController* BodyPartController() const;
  // The animator found at Initialize (looked up on first use before that), or null.
  eng::Animator* Animator();
  game::CharacterState CharacterState() const { return m_characterState; }

  // The path-following agent computer-controlled characters walk with (authored "m_ai", or
  // the one on the same object); null for the player. A pooled character's handles are
  // dropped on release, so it is looked up again.
  eng::NavMeshAgent* Agent();
  // The agent has a destination and reports arrival there, also when the destination lies off
  // the walkable floor and only its nearest point was reached.
  bool AgentArrived();
  // The agent stands with no live path (teleported or pushed off it): it must plan again.
  // An agent that still has its path is only starting off, and planning anew every frame
  // would throw its speed away.
  bool AgentLostPath();
  // Puts the character at a pose, the agent with it; the agent's destination is dropped.
  void WarpTo(const glm::vec3& position, const glm::quat& rotation);

 protected:
  // For the characters that walk with an agent (guests, VIPs and staff).
  // At a clean start: the agent on, its path dropped, standing. Initialize sets Idle only when
  // the state changes, and the agent must stand either way.
  void StandAgent();
  // The agent walks only in Move; the state's other owners (a seat, a chair) place the
  // character themselves. Called by SetState, whether or not the state changed.
  void AgentFollows(game::CharacterState state);
  // While moving off the floor mesh nothing holds the character at the floor's height, so it
  // is put back there. An agent on the mesh does that itself, and moving it by hand would make
  // it take the pose as new and plan again from standstill every frame.
  void KeepOnFloor();

 public:
  CharacterFigure* Figure() const;
  const std::vector<eng::Ref<eng::GameObject>>& EquipList() const { return m_equipList; }

  eng::Ref<CharacterFigure> m_figure;
  eng::Ref<game::BodyPartController> m_BodyPartContoller;
  eng::Ref<eng::NavMeshAgent> m_ai;

 private:
  eng::Ref<eng::Animator> m_animator;
  game::CharacterState m_characterState = game::CharacterState::Idle;
  std::vector<eng::Ref<eng::GameObject>> m_equipList;
  std::map<int, NPCColor> m_tints;
};

}  // namespace game

/*
 * Keeps the shared state of a walking character: animation state, outfit tints, held tools and an
 * optional path agent. Changes of state go through SetState, which tells the animator before
 * storing the value, while tints are remembered so that a new outfit can get them back. The
 * animator and agent are looked up when first needed and then kept, and work that needs an absent
 * one is skipped. StandAgent, AgentFollows and KeepOnFloor are not called here; subclasses call
 * them at the right moments.
 */
#include "game/characters/human_controller.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/templates/field_reader.h"
#include "game/characters/animator_receiver.h"
#include "game/characters/body_part_controller.h"
#include "game/characters/character_figure.h"
#include "game/characters/character_manager.h"

namespace game {

void HumanController::Read(eng::FieldReader& r) {
  r.Ref("m_figure", m_figure);
  r.Ref("m_BodyPartContoller", m_BodyPartContoller);
  r.Ref("m_ai", m_ai);
}

eng::NavMeshAgent* HumanController::Agent() {
  // An authored agent wins over the lookup. While none is found the search runs again on each
  // call.
  if (!m_ai) m_ai = gameObject()->GetComponent<eng::NavMeshAgent>();
  return m_ai.get();
}

bool HumanController::AgentArrived() {
  eng::NavMeshAgent* ai = Agent();
  return ai && ai->hasDestination() && ai->HasArrived();
}

bool HumanController::AgentLostPath() {
  eng::NavMeshAgent* ai = Agent();
  // A destination whose path is still being planned is not lost; a caller that replans on true
  // would otherwise restart the planning every frame.
  return ai && (!ai->hasDestination() || (!ai->hasPath() && !ai->pathPending()));
}

void HumanController::WarpTo(const glm::vec3& position, const glm::quat& rotation) {
  // Written to the transform first, so that a character without an agent is placed too.
  transform().SetPosition(position);
  transform().SetRotation(rotation);
  if (eng::NavMeshAgent* ai = Agent()) {
    ai->SetRotation(rotation);
    ai->Warp(position);
  }
}

void HumanController::StandAgent() {
  if (eng::NavMeshAgent* ai = Agent()) {
    ai->SetEnabled(true);
    ai->ResetPath();
    ai->SetCanMove(false);
  }
}

void HumanController::AgentFollows(game::CharacterState state) {
  if (eng::NavMeshAgent* ai = Agent()) ai->SetCanMove(state == game::CharacterState::Move);
}

void HumanController::KeepOnFloor() {
  if (CharacterState() != game::CharacterState::Move) return;
  eng::NavMeshAgent* ai = Agent();
  if (ai && ai->isOnNavMesh()) return;
  glm::vec3 p = transform().position();
  // Only a height above the floor is corrected: y = 0.3 becomes 0, while y = -0.1 stays.
  if (p.y > 0) {
    p.y = 0;
    transform().SetPosition(p);
  }
}

game::BodyPartController* HumanController::BodyPartController() const { return m_BodyPartContoller.get(); }
CharacterFigure* HumanController::Figure() const { return m_figure.get(); }

eng::Animator* HumanController::Animator() {
  if (!m_animator) m_animator = gameObject()->GetComponentInChildren<eng::Animator>(true);
  return m_animator.get();
}

void HumanController::Initialize() {
  m_animator = gameObject()->GetComponentInChildren<eng::Animator>(true);
  // Seats and fields register on the receiver while the character works for them; a
  // character back from the pool must not call into its last employer.
  if (eng::Animator* a = m_animator.get())
    if (auto* receiver = a->gameObject()->GetComponent<AnimatorReceiver>()) receiver->Clear();
  // This is a virtual call, so a subclass's override runs here even when the state is Idle
  // already.
  SetState(game::CharacterState::Idle);
  // Tools still listed are destroyed with the reuse, so a caller that wants one back must Unequip
  // it before this runs.
  for (const auto& ref : m_equipList)
    if (eng::GameObject* go = ref.get()) scene().Destroy(go);
  m_equipList.clear();
}

void HumanController::SetState(game::CharacterState state) {
  if (state == m_characterState) return;
  if (eng::Animator* a = Animator()) {
    a->SetTrigger("StateChange");
    a->SetInteger("State", int32_t(state));
  }
  // Stored even without an animator, so game logic can rely on the state of a figure that has
  // none.
  m_characterState = state;
}

void HumanController::SetCharacter(CharacterType characterType) {
  CharacterManager::instance()->SetCharacter(m_figure.get(), characterType);
  // A refused slot is ignored here: its tint stays in m_tints and is tried again on the next
  // outfit.
  if (CharacterFigure* figure = m_figure.get())
    for (const auto& [index, color] : m_tints) figure->SetMaterialColor(index, color);
}

void HumanController::SetSpeed(float speed) {
  if (eng::Animator* a = Animator()) a->SetFloat("Speed", speed);
}

void HumanController::Equip(eng::GameObject* object, BodyPart bodyPart) {
  if (!object) return;
  game::BodyPartController* parts = BodyPartController();
  eng::Transform* hand = parts ? parts->GetBodyPart(bodyPart) : nullptr;
  if (!hand) {
    // Content error: the figure lacks that part. The tool still goes with the character.
    eng::log::Error(fmt::format("{} has no body part {}", gameObject()->name, int(bodyPart)));
    hand = &transform();
  }
  eng::Transform& t = object->transform();
  // Read before the change of parent and written back after it, so the same local offset holds
  // under the hand whatever SetParent does to it.
  const glm::vec3 localPosition = t.localPosition();
  const glm::quat localRotation = t.localRotation();
  t.SetParent(hand);
  t.SetLocalPosition(localPosition);
  t.SetLocalRotation(localRotation);
  // Equipping a held object again moves it to the new part without listing it twice.
  if (std::none_of(m_equipList.begin(), m_equipList.end(), [&](const auto& r) { return r.get() == object; }))
    m_equipList.emplace_back(object);
}

void HumanController::Unequip(eng::GameObject* object) {
  // Entries whose object is already gone are dropped along the way.
  std::erase_if(m_equipList, [&](const eng::Ref<eng::GameObject>& r) { return !r || r.get() == object; });
}

void HumanController::SetColor(const NPCColor& colorData, int index) {
  CharacterFigure* figure = m_figure.get();
  // Only a tint the figure accepted is remembered, so a wrong index is not replayed at each change
  // of outfit.
  if (!figure || !figure->SetMaterialColor(index, colorData)) {
    eng::log::Error(fmt::format("{} has no material {} to tint", gameObject()->name, index));
    return;
  }
  m_tints[index] = colorData;
}

}  // namespace game

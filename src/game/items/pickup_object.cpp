/*
 * Moves one item at a time through its motions: a slide into a slot, an arc flight, or a straight
 * flight that ends in the pool. A caller sets the target first, and a callback if it wants one,
 * then calls SetFly, SetMove or GetMoney, which sets the state and switches per-frame work on.
 * Update acts on that state, and arrival switches the work off again. Flights look the target up
 * through its handle each frame, so a moving target is followed and a vanished one ends the
 * flight.
 */
#include "game/items/pickup_object.h"

#include <algorithm>
#include <string>

#include "engine/core/scene.h"
#include "engine/templates/field_reader.h"
#include "game/core/game_manager.h"
#include "game/core/stage.h"
#include "game/core/variable_manager.h"
#include "game/items/pickup_object_manager.h"

namespace game {

namespace {

// Both kinds of arrival share this, but it is measured in the target's local space when settling
// and in world space for collected money.
constexpr float kArrivalDistance = 0.1f;

// Flights are re-parented under the stage so they move with it and go with it; without a
// stage (tools, tests) the item flies in world space.
eng::Transform* StageTransform() {
  GameManager* gm = GameManager::existing();
  if (!gm) return nullptr;
  Stage* stage = gm->CurrentStage.get();
  return stage ? &stage->transform() : nullptr;
}

}  // namespace

// Without the field the type stays as it is. A number is turned into its name and parsed back, so
// both spellings pass the same check. The last line dereferences the result, so it relies on Fail
// not returning.
void PickupObject::Read(eng::FieldReader& r) {
  if (const nlohmann::json* v = r.Raw("m_pickupObjectType")) {
    std::optional<game::PickupObjectType> t;
    if (v->is_string()) t = ParsePickupObjectType(v->get<std::string>());
    else if (v->is_number_integer()) t = ParsePickupObjectType(ToString(game::PickupObjectType(v->get<int32_t>())));
    if (!t) r.Fail("m_pickupObjectType", "expected the name of an item kind, such as \"Fish01\"");
    m_pickupObjectType = *t;
  }
}

void PickupObject::Initialize() {
  if (!init) {
    init = true;
    // Captured on the first call only: lossyScale includes the scale of the parents, and later
    // calls may find the item under different ones.
    m_scale = transform().lossyScale();
  }
  m_pickupObjectState = game::PickupObjectState::Idle;
  SetUpdating(false);
  transform().SetLocalScale(m_scale);
  m_callback = nullptr;
}

void PickupObject::SetTargetTransform(eng::Transform* target) {
  targetTransform = target ? target->gameObject() : nullptr;
}

eng::Transform* PickupObject::TargetTransform() const {
  eng::GameObject* go = targetTransform.get();
  return go ? &go->transform() : nullptr;
}

void PickupObject::ReleaseReferences() {
  targetTransform = nullptr;
  m_callback = nullptr;
}

// The target must be set before this call, because its height decides the climb: from height 1 to
// a target at 3 with addFlyHeight 1, the item rises to 4. The end position serves that height
// only. A callback set earlier is kept.
void PickupObject::SetFly(bool parentChange, float addFlyHeight, float flyHeightCurve, float curveMoveTime) {
  SetUpdating(true);
  m_pickupObjectState = game::PickupObjectState::Fly;
  if (parentChange) transform().SetParent(StageTransform(), true);
  step = 0;
  curMoveTime = 0;
  curveMoveTimeMax = curveMoveTime;
  t_startPosition = transform().position();
  eng::Transform* target = TargetTransform();
  t_endPosition = target ? target->position() : t_startPosition;
  m_flyHeightCurve = flyHeightCurve;
  trajectoryHeight = std::max(t_startPosition.y, t_endPosition.y) + addFlyHeight;
}

void PickupObject::SetMove() {
  SetUpdating(true);
  m_pickupObjectState = game::PickupObjectState::Move;
  // The slot becomes the parent first because SettleIntoTarget closes in on the local origin.
  if (eng::Transform* target = TargetTransform()) transform().SetParent(target, true);
}

void PickupObject::GetMoney() {
  SetUpdating(true);
  m_pickupObjectState = game::PickupObjectState::GetMoney;
  PickupObjectManager* manager = PickupObjectManager::instance();
  transform().SetParent(manager ? &manager->transform() : nullptr, true);
}

void PickupObject::Stop() {
  m_pickupObjectState = game::PickupObjectState::Idle;
  SetUpdating(false);
}

void PickupObject::Update() {
  const float dt = scene().time().deltaTime;
  switch (m_pickupObjectState) {
    case game::PickupObjectState::Move:
      if (SettleIntoTarget(dt)) Stop();
      break;
    case game::PickupObjectState::Fly:
      UpdateFly(dt);
      break;
    case game::PickupObjectState::GetMoney:
      UpdateGetMoney(dt);
      break;
    case game::PickupObjectState::Idle:
      SetUpdating(false);
      break;
  }
}

// Expects the item to be a child of its target already. Once closer than kArrivalDistance it is
// snapped to exactly zero, so no leftover offset or tilt stays in the pile.
bool PickupObject::SettleIntoTarget(float dt) {
  const VariableManager& vm = *VariableManager::instance();
  eng::Transform& t = transform();
  t.SetLocalPosition(eng::MoveTowards(t.localPosition(), glm::vec3(0.0f), vm.FishingFlyMoveSpeed * dt));
  t.SetLocalRotation(eng::RotateTowards(t.localRotation(), glm::quat(1, 0, 0, 0), vm.FishingFlyRotSpeed));
  if (glm::length(t.localPosition()) >= kArrivalDistance) return false;
  t.SetLocalRotation(glm::quat(1, 0, 0, 0));
  t.SetLocalPosition(glm::vec3(0.0f));
  return true;
}

void PickupObject::UpdateFly(float dt) {
  const VariableManager& vm = *VariableManager::instance();
  eng::Transform& t = transform();
  eng::Transform* target = TargetTransform();
  if (!target) {
    // The slot went with its stage or owner mid-flight: end here rather than hang in the air
    // with the callback (which may be what gives the item back) never running.
    step = 3;
    Stop();
    if (auto cb = std::exchange(m_callback, nullptr)) cb(*this);
    return;
  }
  if (step == 0) {
    glm::vec3 p = t.position();
    p.y += vm.FishingFlyMoveSpeed * dt;
    if (p.y > trajectoryHeight) {
      p.y = trajectoryHeight;
      step = 1;
    }
    t.SetPosition(p);
    t.SetRotation(eng::RotateTowards(t.rotation(), target->rotation(), vm.FishingFlyRotSpeed));
  } else if (step == 1) {
    curMoveTime += dt;
    const float u01 = curveMoveTimeMax > 0 ? curMoveTime / curveMoveTimeMax : 1.0f;
    const float c = std::clamp(u01, 0.0f, 1.0f);
    // The start stays as SetFly recorded it while the end is read anew, so the path bends towards
    // a target that moves.
    const glm::vec3 end = target->position();
    const float u = u01 < 0.5f ? u01 : 1.0f - u01;
    // The curve is read forwards in the first half and backwards in the second: at a quarter and
    // at three quarters of the time it is sampled at 0.5, at half time at 1.
    const float bump = std::clamp(vm.FishFlyAnimationCurve.Evaluate(2.0f * u), 0.0f, 1.0f);
    t.SetPosition(glm::vec3(t_startPosition.x + (end.x - t_startPosition.x) * c,
                            trajectoryHeight + m_flyHeightCurve * bump,
                            t_startPosition.z + (end.z - t_startPosition.z) * c));
    t.SetRotation(eng::RotateTowards(t.rotation(), target->rotation(), vm.FishingFlyRotSpeed));
    if (u01 >= 1.0f) {
      // The settling phase works in local space, so the change of parent has to come before step
      // 2.
      t.SetParent(target, true);
      step = 2;
    }
  } else if (step == 2) {
    if (!SettleIntoTarget(dt)) return;
    step = 3;
    Stop();
    // Taken out first: the callback may hand the item a new flight and a new callback.
    if (auto cb = std::exchange(m_callback, nullptr)) cb(*this);
  }
}

// A lost target counts as arrival, so the bundle still reaches the pool. The return clears the
// target and deactivates the item, which is why it comes last.
void PickupObject::UpdateGetMoney(float dt) {
  eng::Transform* target = TargetTransform();
  eng::Transform& t = transform();
  if (target) t.SetPosition(eng::MoveTowards(t.position(), target->position(), VariableManager::instance()->MoneyFlyMoveSpeed * dt));
  if (!target || glm::length(target->position() - t.position()) < kArrivalDistance)
    PickupObjectManager::instance()->ReturnPickupObject(this, true);
}

void PickupObject_Tuna::Read(eng::FieldReader& r) {
  PickupObject::Read(r);
  r.RefList("m_pieces", m_pieces);
}

// Slices disappear from the front of the list: with TunaPieceCount 8 and a count of 3, indices 5,
// 6 and 7 stay visible.
void PickupObject_Tuna::SetPieceCount(int32_t count) {
  const int32_t n = VariableManager::instance()->TunaPieceCount;
  for (size_t i = 0; i < m_pieces.size(); ++i)
    if (eng::GameObject* piece = m_pieces[i].get()) piece->SetActive(int32_t(i) >= n - count);
}

}  // namespace game

/*
 * Collects dirty plates over several racks and washes them all in one go. Update takes plates
 * while the washer is open and someone stands at it, and counts the wash time while it is washing.
 * A full pile or the last character leaving calls Washer, and from there clip events and the timer
 * move the state on. Each state is set before its clip is played, because Play may answer with the
 * event at once.
 */
#include "game/items/dish_object_stack.h"

#include <numeric>

#include "engine/core/scene.h"
#include "engine/templates/field_reader.h"
#include "game/core/game_sound.h"
#include "game/core/variable_manager.h"
#include "game/items/pickup_object_manager.h"

namespace game {

void DishObjectStack::Read(eng::FieldReader& r) {
  ObjectStack::Read(r);
  r.Field("m_audio", m_audio);
  r.RefList("m_dishTransforms", m_dishTransforms);
  r.Field("m_dishCounts", m_dishCounts);
}

void DishObjectStack::Awake() {
  ObjectStack::Awake();
  m_allDishCount = 0;
  // A negative count adds nothing, so it can't eat into the room of the other racks; RackOf clamps
  // the same way.
  for (int32_t c : m_dishCounts) m_allDishCount += std::max(c, 0);
}

bool DishObjectStack::NeedsUpdate() const {
  // The wash timer runs in Update, so washing must keep updates on even when nobody is near.
  return ObjectStack::NeedsUpdate() || m_dishWasherState == DishWasherState::Washing;
}

void DishObjectStack::SetState(DishWasherState state) {
  m_dishWasherState = state;
  RefreshUpdating();
}

bool DishObjectStack::Max() {
  return StackCount() >= m_allDishCount || m_dishWasherState != DishWasherState::Open;
}

int32_t DishObjectStack::RemainCount() { return Max() ? 0 : m_allDishCount - StackCount(); }

// Walks the racks, taking each one's room off the index. With counts {4, 6}, index 5 leaves 1
// after the first rack and gives {1, 1}; index 11 is past both and gives {1, 7}.
std::pair<int32_t, int32_t> DishObjectStack::RackOf(int32_t index) const {
  int32_t n = index;
  const int32_t racks = int32_t(m_dishCounts.size());
  for (int32_t r = 0; r < racks; ++r) {
    const int32_t cap = std::max(m_dishCounts[size_t(r)], 0);
    if (n < cap) return {r, n};
    n -= cap;
  }
  // Past every rack (nobody should add beyond Max): keep stacking on the last rack.
  if (racks == 0) return {-1, index};
  return {racks - 1, std::max(m_dishCounts.back(), 0) + n};
}

void DishObjectStack::AddStack(PickupObject* dish, bool direct) {
  if (!dish) return;
  // Asked before Append, while the count is still the new plate's index.
  const auto [rack, place] = RackOf(StackCount());
  Append(dish);
  const int32_t n = StackCount();
  if (SlotCount() < n) {
    eng::GameObject* baseObject = rack >= 0 && size_t(rack) < m_dishTransforms.size()
                                      ? m_dishTransforms[size_t(rack)].get()
                                      : nullptr;
    eng::Transform& base = baseObject ? baseObject->transform() : StackBase();
    eng::Transform& slot = MakeSlotNode(base);
    slot.SetPosition(slot.position() + glm::vec3(0, 1, 0) * (m_height * float(place)));
    transformList.emplace_back(slot.gameObject());
  }
  if (eng::Transform* slot = SlotAt(n - 1)) Place(*dish, *slot, direct);
}

void DishObjectStack::Update() {
  const float dt = scene().time().deltaTime;
  if (m_dishWasherState == DishWasherState::Washing) {
    m_time += dt;
    if (m_time > VariableManager::instance()->WasherTime) {
      SetState(DishWasherState::Off);
      sound::Stop(m_audio);
      m_time = 0;
      // Every plate goes back at once; the stop clip's "WashingOff" opens the washer again.
      std::vector<PickupObject*> plates;
      // The plates are copied out first because ClearItems empties the pile, and the pile must be
      // empty before the stop clip, which can reopen the washer immediately.
      for (auto& r : stackList)
        if (PickupObject* p = r.get()) plates.push_back(p);
      ClearItems();
      for (PickupObject* p : plates) PickupObjectManager::instance()->ReturnPickupObject(p, true);
      Play("DishWasher_OFF");
    }
    return;
  }
  if (m_dishWasherState != DishWasherState::Open) return;
  DropGone();
  if (enterHumanDictionary.empty()) return;
  if (Max()) Washer();
  else TakingLoop(dt);
}

void DishObjectStack::OnTriggerExit(eng::Collider& other) {
  ObjectStack::OnTriggerExit(other);
  // A washer that is already running is left alone, since Washer does nothing unless the state is
  // Open.
  if (enterHumanDictionary.empty() && StackCount() > 0) Washer();
}

void DishObjectStack::Washer() {
  if (m_dishWasherState != DishWasherState::Open) return;
  SetState(DishWasherState::On);
  m_time = 0;
  Play("DishWasher_ON");
}

void DishObjectStack::AnimatorReceive(const std::string& receiveEvent) {
  // Events of a clip that no longer matches the state (a late or repeated event) are
  // ignored, so a stray event can't open the washer while it still holds plates.
  if (receiveEvent == "Washing" && m_dishWasherState == DishWasherState::On) Washing();
  else if (receiveEvent == "WashingOff" && m_dishWasherState == DishWasherState::Off) WashingOff();
}

void DishObjectStack::Washing() {
  SetState(DishWasherState::Washing);
  Play("DishWasher_Washing");
  sound::Play(m_audio);
}

void DishObjectStack::WashingOff() { SetState(DishWasherState::Open); }

void DishObjectStack::Play(const std::string& clip) {
  if (PlayAnimation) {
    PlayAnimation(clip);
    return;
  }
  // With no animator the matching event is sent from here, so Washer gets from On to Washing
  // within a single call.
  if (clip == "DishWasher_ON") AnimatorReceive("Washing");
  else if (clip == "DishWasher_OFF") AnimatorReceive("WashingOff");
}

}  // namespace game

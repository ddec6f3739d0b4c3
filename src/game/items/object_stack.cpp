#include "game/items/object_stack.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/templates/field_reader.h"
#include "game/core/game_sound.h"
#include "game/core/variable_manager.h"
#include "game/items/item_feedback.h"

namespace game {

void ObjectStack::Read(eng::FieldReader& r) {
  Stack::Read(r);
  r.Field("m_audioStack", m_audioStack);
  r.Field("m_audioStackStartTime", m_audioStackStartTime);
}

StackHolder* ObjectStack::HolderOf(const Entry& e) { return dynamic_cast<StackHolder*>(e.holder.get()); }

StackHolder* ObjectStack::HolderOf(eng::Collider& other) {
  eng::GameObject* go = other.gameObject();
  return go && go->IsAlive() ? go->GetComponent<StackHolder>() : nullptr;
}

bool ObjectStack::IsEntered(const StackHolder& holder) const {
  return std::any_of(enterHumanDictionary.begin(), enterHumanDictionary.end(),
                     [&](const Entry& e) { return HolderOf(e) == &holder; });
}

float ObjectStack::EnterTimer() const { return VariableManager::instance()->ObjectPickupWaitTime; }

void ObjectStack::OnTriggerEnter(eng::Collider& other) {
  StackHolder* holder = HolderOf(other);
  if (!holder || !Accepts(*holder) || IsEntered(*holder)) return;
  auto* component = dynamic_cast<eng::Component*>(holder);
  if (!component) return;
  enterHumanDictionary.push_back(Entry{eng::Ref<eng::Component>(component), EnterTimer()});
  OnEntered(*holder);
  RefreshUpdating();
}

void ObjectStack::OnTriggerExit(eng::Collider& other) {
  // An exit without an enter (a character that was refused) is simply nothing to forget.
  StackHolder* holder = HolderOf(other);
  const size_t before = enterHumanDictionary.size();
  std::erase_if(enterHumanDictionary, [&](const Entry& e) { return !e.holder || HolderOf(e) == holder; });
  if (enterHumanDictionary.size() != before) OnLeft();
  RefreshUpdating();
}

void ObjectStack::DropGone() {
  const size_t before = enterHumanDictionary.size();
  std::erase_if(enterHumanDictionary, [](const Entry& e) { return !e.holder; });
  if (enterHumanDictionary.size() != before) {
    OnLeft();
    RefreshUpdating();
  }
}

void ObjectStack::Update() { GivingLoop(scene().time().deltaTime); }

void ObjectStack::Pickup(PickupObject* item, StackHolder& worker) {
  if (!item) return;
  auto it = std::find_if(stackList.begin(), stackList.end(), [item](const auto& r) { return r.get() == item; });
  if (it == stackList.end()) return;
  stackList.erase(it);
  OnStackChanged();
  worker.AddPickupItem(*item);
  item->SetFly(true, 1, 3, 0.6f);
}

void ObjectStack::GivingLoop(float dt) {
  DropGone();
  if (StackCount() == 0 || enterHumanDictionary.empty()) return;
  for (Entry& e : enterHumanDictionary) e.timer -= dt;
  // Round after round while someone is still owed an item: a frame longer than the interval
  // hands out what several short frames would have.
  const float interval = VariableManager::instance()->ObjectPickupInterval;
  const int most = interval > 0 ? kMaxRoundsPerFrame : 1;
  int round = 0;
  for (; round < most && StackCount() > 0; ++round)
    if (!GivingRound(interval)) return;
  // A stall does not leave a debt for later frames.
  if (round == most)
    for (Entry& e : enterHumanDictionary) e.timer = std::max(e.timer, 0.0f);
}

bool ObjectStack::GivingRound(float interval) {
  // Handles are copied first: a pick-up may reach code that changes who stands here.
  std::vector<eng::Ref<eng::Component>> order;
  for (const Entry& e : enterHumanDictionary)
    if (e.timer < 0) order.push_back(e.holder);
  if (order.empty()) return false;
  for (const auto& ref : order) {
    auto* holder = dynamic_cast<StackHolder*>(ref.get());
    if (!holder) continue;
    if (holder->IsServingWorker() && !FitsServingType(holder->ServingType())) break;
    Stack* carried = holder->CarriedStack();
    if (carried && !carried->Max()) Pickup(Top(), *holder);
    if (StackCount() == 0) break;
  }
  for (Entry& e : enterHumanDictionary)
    if (e.timer < 0) e.timer += interval;
  return true;
}

void ObjectStack::TakingLoop(float dt) {
  DropGone();
  if (enterHumanDictionary.empty()) return;
  for (Entry& e : enterHumanDictionary) e.timer += dt;
  // Round after round while someone's timer still owes an item, so the burst on entering and
  // the steady pace after it add up to the same over a second at any frame rate.
  const float interval = VariableManager::instance()->ObjectPushupInterval;
  const int most = interval > 0 ? kMaxRoundsPerFrame : 1;
  for (int round = 0; round < most && !Max(); ++round)
    if (!TakingRound(interval)) return;
}

bool ObjectStack::TakingRound(float interval) {
  std::vector<eng::Ref<eng::Component>> order;
  for (const Entry& e : enterHumanDictionary)
    if (e.timer > interval) order.push_back(e.holder);
  if (order.empty()) return false;
  for (const auto& ref : order) {
    auto* holder = dynamic_cast<StackHolder*>(ref.get());
    Stack* carried = holder ? holder->CarriedStack() : nullptr;
    if (!carried || carried->StackCount() == 0) continue;
    PickupObject* item = TakeFrom(*carried);
    if (item) {
      AddStack(item, false);
      item->SetFly(true, 1, 3, 0.6f);
      sound::Play(m_audioStack, m_audioStackStartTime);
      if (holder->IsPlayer()) items::LightTap();
      if (carried->StackCount() == 0) holder->SetCarryPose(false);
      OnTaken(*item);
    }
    if (Max()) break;
  }
  for (Entry& e : enterHumanDictionary)
    if (e.timer > interval) e.timer -= interval;
  return true;
}

}  // namespace game

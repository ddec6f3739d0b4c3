/*
 * Builds a wobbling pile as a chain of bones and moves it after the frame's updates. AddStack
 * lengthens the chain only when the pile outgrows it, so bones, holders and slots keep matching
 * indices and are reused. LateUpdate steps the bones in use, and capacity comes from the carrier's
 * upgrade level.
 */
#include "game/items/jiggle_stack.h"

#include <cmath>

#include "engine/core/scene.h"
#include "engine/templates/field_reader.h"
#include "game/data/data_manager.h"
#include "game/items/stack_holder.h"

namespace game {

void JiggleStack::Read(eng::FieldReader& r) {
  Stack::Read(r);
  r.Field("m_tension", m_tension);
  r.Field("m_inercia", m_inercia);
  r.Field("m_gravity", m_gravity);
  r.Ref("m_parent", m_parent);
}

void JiggleStack::Initialize(eng::Transform* parent) {
  m_parent = parent ? parent->gameObject() : nullptr;
  ClearItems();
}

void JiggleStack::AddStack(PickupObject* item, bool direct) {
  if (!item) return;
  Append(item);
  const int32_t n = StackCount();
  if (JiggleCount() < n) {
    Jiggle* below = JiggleCount() > 0 ? jiggleList.back().get() : nullptr;
    eng::Transform& parent = below ? below->transform() : StackBase();
    eng::Transform& node = MakeSlotNode(parent);
    // The lowest bone stays at the base; each later one sits m_height along the local z axis of
    // the bone below.
    if (below) node.SetLocalPosition(glm::vec3(0, 0, 1) * m_height);
    auto* bone = node.gameObject()->AddComponent<Jiggle>();
    bone->Initialize(m_height, m_tension, m_inercia, m_gravity);
    jiggleList.emplace_back(bone);
    eng::GameObject* holder = scene().CreateObject("P", &node);
    holder->transform().SetLocalEulerAngles(glm::vec3(0, -90, 0));
    transformList.emplace_back(holder);
  }
  if (eng::Transform* slot = SlotAt(n - 1)) Place(*item, *slot, direct);
}

void JiggleStack::LateUpdate() {
  if (StackCount() == 0) {
    // An empty pile stops its own updates, and OnStackChanged turns them on again with the next
    // item.
    SetUpdating(false);
    return;
  }
  eng::GameObject* anchor = m_parent.get();
  const glm::vec3 forward = anchor ? anchor->transform().forward() : transform().forward();
  const int32_t n = std::min(StackCount(), JiggleCount());
  // Runs from the bottom up, so each bone starts from a parent that has already moved this frame.
  for (int32_t i = 0; i < n; ++i)
    if (Jiggle* bone = jiggleList[size_t(i)].get()) bone->JiggleBoneUpdate(forward);
}

StackHolder* JiggleStack::Holder() const {
  if (eng::GameObject* anchor = m_parent.get())
    if (auto* h = anchor->GetComponentInParent<StackHolder>()) return h;
  return gameObject()->GetComponentInParent<StackHolder>();
}

// Halves go to the even neighbour: a table value of 6.5 gives 6 and 7.5 gives 8. Without a data
// manager the capacity is 0, so the piles that use it as their limit count as full.
int32_t JiggleStack::CapacityFor(WorkerUpgradeType type) const {
  const StackHolder* holder = Holder();
  // Every carry level starts at 1; a pile nobody carries yet is sized for that.
  const int32_t level = holder ? holder->CarryLevel() : 1;
  const game::DataManager* data = game::DataManager::instance();
  if (!data) return 0;
  // nearbyint rounds halves to even under the default rounding mode.
  return int32_t(std::nearbyint(data->GetWorkerAbility(type, level)));
}

}  // namespace game

#pragma once
// A pile that wobbles: the pile on the player's back and on serving staff. Its slots are a
// chain of Jiggle bones, each a child of the one below, with an item holder "P" under each;
// the chain is built once per height and reused.
#include <vector>

#include "game/items/jiggle.h"
#include "game/items/stack.h"
#include "game/stations/worker_upgrade_type.h"

namespace game {

class StackHolder;

class JiggleStack : public Stack {
 public:
  void Read(eng::FieldReader& reader) override;
  // Anchors the pile to its carrier and forgets its items; slots and bones stay.
  using Stack::Initialize;
  void Initialize(eng::Transform* parent);
  void AddStack(PickupObject* item, bool direct) override;
  void LateUpdate() override;

  float m_tension = 12;
  float m_inercia = 0.5f;
  glm::vec3 m_gravity{0, 15, 0};
  eng::Ref<eng::GameObject> m_parent;

  int32_t JiggleCount() const { return int32_t(jiggleList.size()); }

 protected:
  // Bones move only while the pile holds items.
  void OnStackChanged() override { SetUpdating(StackCount() > 0); }
  // The character carrying this pile: on the anchor, else up the pile's own parents.
  StackHolder* Holder() const;
  // The carry capacity for the holder's level of `type`: the table value rounded to the
  // nearest whole number (halves to even); 0 without a table entry.
  int32_t CapacityFor(WorkerUpgradeType type) const;

  std::vector<eng::Ref<Jiggle>> jiggleList;
};

}  // namespace game

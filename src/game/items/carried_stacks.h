#pragma once
// The piles carried on a back.
#include "game/items/jiggle_stack.h"

namespace game {

// The player's pile: capacity from the player's carry upgrade, a light tap on every add.
class PlayerStack : public JiggleStack {
 public:
  int32_t Capacity() const { return CapacityFor(WorkerUpgradeType::PlayerCarryUp); }
  bool Max() override { return StackCount() >= Capacity(); }
  int32_t RemainCount() override { return Capacity() - StackCount(); }
  // Ignored when full: callers check Max() first.
  void AddStack(PickupObject* item, bool direct) override;
  // Past the capacity (the ship's cargo).
  void AddStackForce(PickupObject* item, bool direct);
};

// A serving worker's pile: capacity from the serving staff's shared carry upgrade, no tap.
class ServingStack : public JiggleStack {
 public:
  int32_t Capacity() const { return CapacityFor(WorkerUpgradeType::ServingCarryUp); }
  bool Max() override { return StackCount() >= Capacity(); }
  int32_t RemainCount() override { return Capacity() - StackCount(); }
  void AddStack(PickupObject* item, bool direct) override;
  // The serving worker carrying this pile, or null.
  StackHolder* ServingWorker() const { return Holder(); }
};

}  // namespace game

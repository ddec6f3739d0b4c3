#pragma once
// A farm plot's pile. Its items are the ripe crops themselves, which stay planted where they
// are; a character standing at the plot harvests the most recently ripened one and gets a
// fresh copy of it from the pool, while the planted crop goes back to growing.
//
// JSON fields: IngredientsObjectStack's ("m_ingredientsType" is the plot's produce).
#include <functional>

#include "game/stations/fish_object_stack.h"

namespace game {

class FarmObjectStack : public IngredientsObjectStack {
 public:
  using HarvestAction = std::function<void(PickupObject* crop)>;

  using IngredientsObjectStack::Initialize;
  void Initialize(HarvestAction harvestAction);

  // Only listed as ripe: no slot is made and the crop does not move.
  void AddStack(PickupObject* crop, bool direct) override;
  bool Max() override { return StackCount() > SlotCount(); }
  int32_t RemainCount() override { return SlotCount() - StackCount(); }
  eng::Transform* LastTransform() const override { return &StackBase(); }
  // Hands a new copy of the ripe crop to the worker and restarts the crop.
  void Pickup(PickupObject* crop, StackHolder& worker) override;
  // A serving worker on a dish trip takes nothing here.
  bool FitsServingType(PickupObjectType servingType) const override {
    return servingType != PickupObjectType::Dish;
  }

 protected:
  // Harvesting starts in the first frame after a character arrives, and each further crop
  // follows one ObjectPickupInterval later: the giving loop adds one interval per crop given,
  // so a timer that starts below zero would hand out a crop every frame until it climbed back
  // above zero.
  float EnterTimer() const override { return 0; }

 private:
  HarvestAction m_harvestAction;
};

}  // namespace game

#pragma once
// The piles of raw ingredients that stations give out: a fishing place's fish pile, and the
// variant whose fish lie scattered on the ground instead of stacked.
//
// JSON fields: ObjectStack's, plus "m_ingredientsType" (the pile's kind tag);
// FishObjectStack: "m_parentSeat" (its FishingSeat); AdsObjectStack: "radius", "copy" (the
// template of a ground slot).
#include <string>

#include "game/items/object_stack.h"

namespace game {

class FishingSeat;

// A giving pile of ingredients, tagged with the kind it holds.
class IngredientsObjectStack : public ObjectStack {
 public:
  void Read(eng::FieldReader& reader) override;

  PickupObjectType m_ingredientsType = PickupObjectType::None;
};

class FishObjectStack : public IngredientsObjectStack {
 public:
  void Read(eng::FieldReader& reader) override;
  // Gives the fish and lowers the seat's saved fish count.
  void Pickup(PickupObject* item, StackHolder& worker) override;
  // A serving worker on a dish trip takes nothing here.
  bool FitsServingType(PickupObjectType servingType) const override {
    return servingType != PickupObjectType::Dish;
  }

  eng::Ref<FishingSeat> m_parentSeat;
};

class AdsObjectStack : public FishObjectStack {
 public:
  void Read(eng::FieldReader& reader) override;
  // As Stack::AddStack, but a new slot is a copy of `copy` dropped at a random point within
  // `radius` of the base on the ground, turned at random about its own x axis.
  void AddStack(PickupObject* item, bool direct) override;

  float radius = 1;
  std::string copy;
};

}  // namespace game

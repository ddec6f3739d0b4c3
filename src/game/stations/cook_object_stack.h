#pragma once
// A chef's input pile: a taking pile that pulls ingredients from the characters standing in
// it, only of its kind when it has one, up to the cook storage level's capacity. Every
// ingredient it takes is counted in the saved ingredient counts of the stage.
//
// JSON fields: ObjectStack's (its drop sound is "m_audioStack" from "m_audioStackStartTime"),
// plus "m_fishType" (the one kind it takes; None or absent: any ingredient).
#include "game/items/object_stack.h"

namespace game {

class CookObjectStack : public ObjectStack {
 public:
  void Read(eng::FieldReader& reader) override;
  void Update() override;

  // The cook storage ability, rounded to the nearest whole number (halves to even).
  static int32_t Capacity();
  bool Max() override { return StackCount() >= Capacity(); }
  int32_t RemainCount() override { return Capacity() - StackCount(); }
  // Adds and counts the ingredient in the save.
  void AddStack(PickupObject* item, bool direct) override;
  // Adds without touching the save: the pile rebuilt from the saved counts.
  void AddStack_OnLoad(PickupObject* item, bool direct);

  PickupObjectType m_fishType = PickupObjectType::None;

 protected:
  PickupObject* TakeFrom(Stack& carried) override;
};

}  // namespace game

#pragma once
// Guide steps that wait for a state of the game or throw a one-off switch of the stage.
#include "game/tutorial/tutorial.h"

namespace game {

class ObjectStack;

// Waits until the station's pile holds at least m_minimumStackCount items.
class Tutorial_StackCheck : public Tutorial {
 public:
  void Configure(const std::string& variable) override;
  void Set(ObjectStack* pile, int32_t minimum);
  void Execute() override;
  void Update() override;
  ObjectStack* Pile() const { return m_stack.get(); }

  int32_t m_minimumStackCount = 1;

 private:
  eng::Ref<ObjectStack> m_stack;
};

// Waits until the first dish of the stage is on the conveyor.
class Tutorial_CookComplete : public Tutorial {
 public:
  void Execute() override;
  void Update() override;
};

// From now on the stage's ships are no longer free.
class Tutorial_PortFreeEnd : public Tutorial {
 public:
  void Execute() override;
  void Update() override;
};

// Rewarded adverts need no switch; the step only keeps the table's place.
class Tutorial_AdsOn : public Tutorial {
 public:
  void Execute() override { Success(); }
};

// Asks for a store rating once per installation and waits until the popup is closed.
class Tutorial_Review : public Tutorial {
 public:
  void Execute() override;
  void Update() override;
};

}  // namespace game

#pragma once
// Guide steps that point an arrow at a seat or a pile until the player has used it.
//
// Arrows are pooled one per target, so two steps pointing at the same target share one and
// the first to finish takes it back for both. A step therefore keeps its own shown/hidden
// state and asks the pool for its arrow each time it moves or shows it: an arrow taken back
// under it may already follow another target, and the step's end must never depend on it.
#include <vector>

#include "game/tutorial/tutorial.h"

namespace game {

class Stack;
class Sushibar;
class UIIndicator;
class WorkerSeat;

class Tutorial_GuideArrow : public Tutorial {
 public:
  // The arrow this step holds, if the pool still gives it to the step's target.
  UIIndicator* Arrow() const;
  bool ArrowShown() const { return m_shown; }

 protected:
  // Asks the pool for the arrow of m_target, shown or hidden.
  void TakeArrow(bool shown);
  void ShowArrow(bool shown);
  // Makes the arrow follow a moving spot (a pile's top); it stays registered under m_target.
  void PointAt(eng::Transform* spot);
  // Ends the step: check off, arrow given back, callback.
  void Finish();

  bool m_held = false;
  bool m_shown = false;
};

// An arrow over a worker seat until someone has sat down there and works.
class Tutorial_GuideArrow_Seat : public Tutorial_GuideArrow {
 public:
  void Configure(const std::string& variable) override;
  void Set(WorkerSeat* seat);
  void Execute() override;
  void Update() override;
  WorkerSeat* Seat() const { return m_workSeat.get(); }

 protected:
  bool Seated() const;
  eng::Ref<WorkerSeat> m_workSeat;
};

// The counter's arrow appears once a customer waits first in the counter line; the step ends
// when the counter is then worked.
class Tutorial_GuideArrow_CounterSeat : public Tutorial_GuideArrow_Seat {
 public:
  void Execute() override;
  void Update() override;

 private:
  bool m_enter = false;
};

// Base of the pile arrows: the pile the target stands for.
class Tutorial_GuideArrow_Pile : public Tutorial_GuideArrow {
 public:
  void Configure(const std::string& variable) override;
  void Set(Stack* pile);
  Stack* Pile() const { return m_stack.get(); }
  using Tutorial_GuideArrow::Start;

 protected:
  // False (and the step ended) when there is no pile to watch.
  bool Start(bool shown);
  eng::Ref<Stack> m_stack;
};

// Waits for something to be piled, then for the player to take all of it.
class Tutorial_GuideArrow_StackPull : public Tutorial_GuideArrow_Pile {
 public:
  void Execute() override;
  void Update() override;
};

// A fishing pile: ends as soon as one fish has been taken from it.
class Tutorial_GuideArrow_StackPullFishing : public Tutorial_GuideArrow_Pile {
 public:
  void Execute() override;
  void Update() override;

 private:
  int32_t m_prevStackCount = 0;
};

// Waits until the player has put something on the seat's pile.
class Tutorial_GuideArrow_StackPush : public Tutorial_GuideArrow_Pile {
 public:
  void Execute() override;
  void Update() override;
};

// One arrow per chair of an eating station, over its dirty dishes; ends when the player has
// cleared one chair.
class Tutorial_GuideArrow_StackPullSushibar : public Tutorial {
 public:
  void Configure(const std::string& variable) override;
  void Execute() override;
  void Update() override;
  const std::vector<eng::Ref<Stack>>& Piles() const { return m_stacks; }
  // Whether pile i's arrow is up.
  bool ArrowShown(size_t i) const { return i < m_shown.size() && m_shown[i]; }

 private:
  UIIndicator* Arrow(size_t i) const;
  void Finish();
  eng::Ref<Sushibar> m_targetSushibar;
  std::vector<eng::Ref<Stack>> m_stacks;
  std::vector<bool> m_shown;
};

}  // namespace game

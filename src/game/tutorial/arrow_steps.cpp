/*
 * Drives tutorial steps that hold an arrow over a seat or pile and end by watching the game state.
 * Configure, or Set for a single seat or pile, fixes the target and must come before Execute,
 * which turns updating on. Update then polls until the seat is worked or the pile has changed, and
 * Finish gives the arrow back and reports success. A step with nothing to watch logs an error and
 * succeeds at once.
 */
#include "game/tutorial/arrow_steps.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/characters/customers/chair_seat.h"
#include "game/characters/customers/customer_seat.h"
#include "game/characters/customers/path_controller.h"
#include "game/characters/customers/waiting_line.h"
#include "game/core/stage.h"
#include "game/items/chair_dish_object_stack.h"
#include "game/items/stack.h"
#include "game/stations/counter_seat.h"
#include "game/stations/worker_seat.h"
#include "game/sushibar/sushibar.h"
#include "game/tutorial/step_support.h"
#include "game/ui/indicators/ui_guide_controller.h"
#include "game/ui/indicators/ui_indicator.h"

namespace game {

using tutorial::Guides;
using tutorial::ResolveTarget;

namespace {
UIIndicator* HeldArrow(const eng::GameObject* target) {
  UIGuideController* guides = Guides();
  return guides && target ? guides->Pool().Find(&target->transform()) : nullptr;
}
}  // namespace

// m_held guards the lookup: before TakeArrow or after Finish, an arrow found under this target
// would belong to another step, and this one must not move it.
UIIndicator* Tutorial_GuideArrow::Arrow() const { return m_held ? HeldArrow(m_target.get()) : nullptr; }

void Tutorial_GuideArrow::TakeArrow(bool shown) {
  m_held = true;
  m_shown = shown;
  UIGuideController* guides = Guides();
  eng::GameObject* target = m_target.get();
  if (!guides || !target) return;
  if (UIIndicator* arrow = guides->ShowArrow(&target->transform())) arrow->SetShown(shown);
}

void Tutorial_GuideArrow::ShowArrow(bool shown) {
  m_shown = shown;
  UIIndicator* arrow = Arrow();
  // Taken back under us by a step sharing the target: ask again, the step still guides.
  if (!arrow && m_held && shown) {
    TakeArrow(true);
    return;
  }
  if (arrow) arrow->SetShown(shown);
}

void Tutorial_GuideArrow::PointAt(eng::Transform* spot) {
  if (UIIndicator* arrow = Arrow(); arrow && spot && arrow->Target() != spot) arrow->SetTarget(spot);
}

void Tutorial_GuideArrow::Finish() {
  SetUpdating(false);
  UIGuideController* guides = Guides();
  if (m_held && guides && m_target) guides->HideArrow(&m_target->transform());
  // Cleared ahead of Success, so code run from its callback finds this step already without an
  // arrow.
  m_held = false;
  m_shown = false;
  Success();
}

// Seats.

void Tutorial_GuideArrow_Seat::Configure(const std::string& variable) {
  Tutorial::Configure(variable);
  eng::GameObject* target = ResolveTarget(variable);
  Set(target ? target->GetComponent<WorkerSeat>() : nullptr);
}

void Tutorial_GuideArrow_Seat::Set(WorkerSeat* seat) {
  m_workSeat = seat;
  eng::Transform* guide = seat ? seat->GuideTargetTransform() : nullptr;
  // Prefers the seat's guide spot and falls back to the seat itself; a null seat clears the
  // target.
  m_target = guide ? guide->gameObject() : seat ? seat->gameObject() : nullptr;
}

bool Tutorial_GuideArrow_Seat::Seated() const {
  WorkerSeat* seat = m_workSeat.get();
  return seat && seat->Worker() && seat->State() == ObjectInteractionStayState::Stay;
}

void Tutorial_GuideArrow_Seat::Execute() {
  if (!m_workSeat) {
    // The shipped tables name only existing seats; a wrong name must not stall the step.
    eng::log::Error("T_GuideArrow_Seat has no seat \"" + m_variable + "\"");
    Success();
    return;
  }
  SetUpdating(true);
  TakeArrow(true);
}

void Tutorial_GuideArrow_Seat::Update() {
  if (Seated()) Finish();
}

void Tutorial_GuideArrow_CounterSeat::Execute() {
  if (!m_workSeat) {
    eng::log::Error("T_GuideArrow_Seat_Counter has no seat \"" + m_variable + "\"");
    Success();
    return;
  }
  m_enter = false;
  SetUpdating(true);
}

void Tutorial_GuideArrow_CounterSeat::Update() {
  Stage* stage = tutorial::CurrentStage();
  PathController* paths = stage ? stage->PathManager() : nullptr;
  WaitingLine* first = paths ? paths->FirstCounterWaitingList() : nullptr;
  // With nobody at the head of the line nothing happens, so a counter that is already worked ends
  // the step only after a customer has come.
  if (!first || !first->Customer()) return;
  if (!m_enter) {
    m_enter = true;
    TakeArrow(true);
    // Seated is first checked on the next update, so the arrow is requested even for a counter
    // already worked.
    return;
  }
  if (Seated()) Finish();
}

// Piles.

void Tutorial_GuideArrow_Pile::Configure(const std::string& variable) {
  Tutorial::Configure(variable);
  Set(tutorial::PileOf(ResolveTarget(variable)));
}

void Tutorial_GuideArrow_Pile::Set(Stack* pile) {
  m_stack = pile;
  m_target = pile ? pile->gameObject() : nullptr;
}

bool Tutorial_GuideArrow_Pile::Start(bool shown) {
  if (!m_stack) {
    eng::log::Error(std::string(ToString(m_guideType)) + " has no pile for \"" + m_variable + "\"");
    Success();
    return false;
  }
  TakeArrow(shown);
  SetUpdating(true);
  return true;
}

// The arrow is taken now but kept hidden until Update finds something in the pile.
void Tutorial_GuideArrow_StackPull::Execute() { Start(false); }

void Tutorial_GuideArrow_StackPull::Update() {
  Stack* pile = m_stack.get();
  if (!pile) {
    Finish();
    return;
  }
  const bool empty = pile->StackCount() == 0;
  // An empty pile ends the step only after it has been seen filled. Counts of 0, 3, 1, 0 on
  // successive updates give: stay hidden, show, follow the top, finish.
  if (m_shown && empty) {
    Finish();
  } else if (m_shown) {
    PointAt(pile->LastTransform());
  } else if (!empty) {
    ShowArrow(true);
    PointAt(pile->LastTransform());
  }
}

void Tutorial_GuideArrow_StackPullFishing::Execute() {
  m_prevStackCount = 0;
  Start(false);
}

void Tutorial_GuideArrow_StackPullFishing::Update() {
  Stack* pile = m_stack.get();
  if (!pile) {
    Finish();
    return;
  }
  const int32_t count = pile->StackCount();
  // The baseline rises with the pile, so a drop below the highest count seen ends the step. Counts
  // of 0, 2, 3, 2 give: hidden, shown with baseline 2, baseline 3, then finish because 2 is below
  // 3.
  if (!m_shown) {
    if (count < 1) return;
    ShowArrow(true);
    m_prevStackCount = count;
    PointAt(pile->LastTransform());
  } else if (count > m_prevStackCount) {
    m_prevStackCount = count;
    PointAt(pile->LastTransform());
  } else if (count < m_prevStackCount) {
    Finish();
  }
}

void Tutorial_GuideArrow_StackPush::Execute() { Start(true); }

void Tutorial_GuideArrow_StackPush::Update() {
  Stack* pile = m_stack.get();
  if (!pile || pile->StackCount() >= 1) {
    Finish();
    return;
  }
  PointAt(pile->LastTransform());
}

// The dish piles of an eating station.

void Tutorial_GuideArrow_StackPullSushibar::Configure(const std::string& variable) {
  Tutorial::Configure(variable);
  eng::GameObject* target = ResolveTarget(variable);
  m_targetSushibar = target ? target->GetComponent<Sushibar>() : nullptr;
  m_target = m_targetSushibar ? target : nullptr;
}

UIIndicator* Tutorial_GuideArrow_StackPullSushibar::Arrow(size_t i) const {
  Stack* pile = i < m_stacks.size() ? m_stacks[i].get() : nullptr;
  return pile ? HeldArrow(pile->gameObject()) : nullptr;
}

void Tutorial_GuideArrow_StackPullSushibar::Execute() {
  Sushibar* bar = m_targetSushibar.get();
  UIGuideController* guides = Guides();
  m_stacks.clear();
  m_shown.clear();
  if (bar)
    for (const auto& ref : bar->ChairList) {
      ChairSeat* chair = ref.get();
      Stack* pile = chair ? chair->ObjectStack() : nullptr;
      // Chairs without a pile are left out, so an index here counts piles, not chairs; m_shown
      // grows in step with m_stacks.
      if (!pile) continue;
      m_stacks.emplace_back(pile);
      m_shown.push_back(false);
      if (guides)
        if (UIIndicator* arrow = guides->ShowArrow(&pile->transform())) arrow->SetShown(false);
    }
  if (m_stacks.empty()) {
    // Without chairs nobody could ever clear one.
    eng::log::Error("T_GuideArrow_StackPullSushibar has no dish piles at \"" + m_variable + "\"");
    Success();
    return;
  }
  SetUpdating(true);
}

void Tutorial_GuideArrow_StackPullSushibar::Update() {
  for (size_t i = 0; i < m_stacks.size(); ++i) {
    Stack* pile = m_stacks[i].get();
    if (!pile) continue;
    const bool empty = pile->StackCount() == 0;
    UIIndicator* arrow = Arrow(i);
    // Each pile is judged by its own flag. With piles at 0 and 2, the first stays hidden and ends
    // nothing; the second is shown, and when it drops to 0 the whole step ends.
    if (m_shown[i] && empty) {
      Finish();
      // Finish has emptied both lists, so the loop must not go on.
      return;
    }
    if (m_shown[i]) {
      if (arrow && arrow->Target() != pile->LastTransform()) arrow->SetTarget(pile->LastTransform());
    } else if (!empty) {
      m_shown[i] = true;
      // The arrow may have been taken back while hidden, so it is requested again before being
      // shown.
      if (!arrow)
        if (UIGuideController* guides = Guides()) arrow = guides->ShowArrow(&pile->transform());
      if (arrow) arrow->SetShown(true);
    }
  }
}

void Tutorial_GuideArrow_StackPullSushibar::Finish() {
  SetUpdating(false);
  // Gives back the arrow of every pile that still exists, hidden ones included, which has to
  // happen before the list is cleared.
  if (UIGuideController* guides = Guides())
    for (const auto& ref : m_stacks)
      if (Stack* pile = ref.get()) guides->HideArrow(&pile->transform());
  m_stacks.clear();
  m_shown.clear();
  Success();
}

}  // namespace game

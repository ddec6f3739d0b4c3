#pragma once
// The autoplayer's judgement: small named rules, tried in order over one view of the stage;
// the first that finds something worth doing sets the goal. The order is the priority a
// sensible player keeps: spend money where the guide points, serve whoever waits to pay,
// pick up earnings, then keep the kitchen fed.
#include <functional>
#include <span>

#include "app/autoplay/goal.h"
#include "app/autoplay/stage_view.h"

namespace app {

struct WorkRule {
  const char* name;
  bool needsPlayer;  // works with the player's own body, not only its position
  // Its work shows in the carried pile: a stay that ends with the pile as it was, and the
  // place not done, went wrong (the place does not take what is carried, or cannot be reached).
  bool movesItems;
  bool (*pick)(const StageView& view, Goal& out);
};

std::span<const WorkRule> WorkRules();

// Whether a goal that has ended went wrong, so its rule should rest a while before it is
// tried again: the place was never reached, or a rule that moves items ended its stay with
// the carried pile as it found it and the place not done.
inline bool GoalWentWrong(const WorkRule& rule, bool reached, bool done, int carriedBefore, int carriedAfter) {
  if (!reached) return true;
  return rule.movesItems && !done && carriedBefore == carriedAfter;
}

// The first rule that finds work (it sets `out`); null when none does. A rule that `resting`
// names is passed over.
const WorkRule* PickGoal(const StageView& view, Goal& out,
                         const std::function<bool(const WorkRule&)>& resting = {});

}  // namespace app

#pragma once
// The autoplayer's judgement: small named rules, tried in order over one view of the stage;
// the first that finds something worth doing sets the goal. The order is the priority a
// sensible player keeps: spend money where the guide points, serve whoever waits to pay,
// pick up earnings, then keep the kitchen fed.
#include <span>

#include "app/autoplay/goal.h"
#include "app/autoplay/stage_view.h"

namespace app {

struct WorkRule {
  const char* name;
  bool needsPlayer;  // works with the player's own body, not only its position
  bool (*pick)(const StageView& view, Goal& out);
};

std::span<const WorkRule> WorkRules();

// The first rule that finds work (it sets `out`); null when none does.
const WorkRule* PickGoal(const StageView& view, Goal& out);

}  // namespace app

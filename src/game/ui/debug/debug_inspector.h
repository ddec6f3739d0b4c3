#pragma once
// The developer panel's read-only view of the running game, for designers checking a table
// edit: stage and level, the current step's guide steps and zones with what is left to pay,
// money, customers by state, workers by kind and the pools' sizes. Rebuilt every frame the
// panel is drawn; it never changes anything.
#include <string>
#include <vector>

namespace game {

struct InspectorSection {
  std::string title;
  std::vector<std::string> lines;
};

std::vector<InspectorSection> InspectGame();

}  // namespace game

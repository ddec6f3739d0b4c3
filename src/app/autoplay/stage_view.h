#pragma once
// What the autoplayer can see of the stage when it decides: gathered once per decision, so
// every rule reads the same picture and none of them reaches for the managers itself.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/scene.h"

namespace game {
class Stage;
class PlayerController;
class Stack;
class PayToOpen;
class Tutorial_GuideArrow_PayToOpen;
class CounterSeat;
class VIPController;
class MoneyObjectStack;
class CookObjectStack;
class DishObjectStack;
class ChefSeat;
class ChairDishObjectStack;
class FishObjectStack;
class FishingSeat;
class PathController;
class Ship;
class TunaStack;
class FarmObjectStack;
}  // namespace game

namespace app {

struct StageView {
  game::Stage* stage = nullptr;
  game::PlayerController* player = nullptr;  // null when the stage has none
  game::PathController* paths = nullptr;
  glm::vec3 here{0.0f};
  game::Stack* carried = nullptr;
  int carrying = 0;
  long long money = 0;
  long long moneyStack = 0;  // money earned and not yet picked up off the piles
  float vipInteractionTime = 0;

  std::vector<game::Tutorial_GuideArrow_PayToOpen*> guides;
  std::vector<game::PayToOpen*> zones;
  std::vector<game::CounterSeat*> counters;
  std::vector<game::VIPController*> vips;
  std::vector<game::MoneyObjectStack*> moneyPiles;
  std::vector<game::CookObjectStack*> cookPiles;
  std::vector<game::DishObjectStack*> washers;
  std::vector<game::ChefSeat*> chefs;
  std::vector<game::ChairDishObjectStack*> chairPlates;
  std::vector<game::FishObjectStack*> fishPiles;
  std::vector<game::FishingSeat*> fishingSeats;
  std::vector<game::Ship*> ships;
  std::vector<game::TunaStack*> tunaBoards;
  std::vector<game::FarmObjectStack*> farmPiles;
  float shipInteractionTime = 0;
};

// Null stage (or a stage without a player's body) leaves `stage` null.
StageView GatherStageView(eng::Scene& scene);

}  // namespace app

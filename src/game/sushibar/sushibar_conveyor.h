#pragma once
// The conveyor sushi bar: a counter of three pieces (the left end where it is authored, a
// centre that stretches with the level, a right end that moves out with it) around a belt
// of plates. Each level adds a segment of 4 units toward -right.
//
// Chefs put dishes on it through their Sushibar_ChefChecker_Conveyor (TryPutFood); chairs
// are served by their Sushibar_EatChecker_Conveyor.
#include <vector>

#include "engine/core/object.h"
#include "game/sushibar/sushibar.h"

namespace eng {
class GameObject;
}

namespace game {

class Sushibar_ConveyorBelt;

class Sushibar_Conveyor : public Sushibar {
 public:
  // Height of the bar pieces above the bar's model root.
  static constexpr float kBarPieceHeight = 2.2f;

  void Read(eng::FieldReader& reader) override;
  void Initialize(int index) override;
  void Load_SetFood(std::vector<int32_t>& sushiTypeList) override;
  void SetSushibarScale(bool init) override;

  eng::Ref<eng::GameObject> m_leftBar;
  eng::Ref<eng::GameObject> m_centerBar;
  eng::Ref<eng::GameObject> m_rightBar;
  eng::Ref<Sushibar_ConveyorBelt> m_sushibarRail;
};

}  // namespace game

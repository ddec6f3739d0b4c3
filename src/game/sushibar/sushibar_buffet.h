#pragma once
// The buffet counter: a row of buffet chefs, each laying his dishes out on his own pile on
// the counter. It grows by one piece per chef level; a chef who joins it is linked into the
// buffet line of the stage. Dishes lie on the piles with their plates hidden.
//
// JSON: { "type": "Sushibar_Buffet", "reverse": false, "m_leftBar": "Model/Left",
//         "m_centerBar": "Model/Center", "m_rightBar": "Model/Right" }
#include "engine/core/object.h"
#include "game/sushibar/sushibar.h"

namespace eng {
class GameObject;
}

namespace game {

class Sushibar_Buffet : public Sushibar {
 public:
  void Read(eng::FieldReader& reader) override;
  void SetSushibarScale(bool init) override;
  // The chef cooks onto his own counter pile and joins the buffet line.
  void RegistChef(ChefSeat* chef) override;

  eng::Ref<eng::GameObject> m_leftBar;
  eng::Ref<eng::GameObject> m_centerBar;
  eng::Ref<eng::GameObject> m_rightBar;

 protected:
  bool ShowDishOnCook() const override { return false; }
};

// Gives a chef seat the station's cook action and links a buffet chef into the stage's buffet
// line (the shared part of every buffet counter's chef registration).
void JoinBuffetLine(Sushibar& station, ChefSeat* chef);

}  // namespace game

#include "game/sushibar/sushibar_table_tuna.h"

namespace game {

// A tuna table that is part of the buffet counter: its chef's dishes go onto his counter pile
// for the customers to take, not to a chair; the saved dishes come back through the chef.
class Sushibar_TableTunaBuffet : public Sushibar_TableTuna {
 public:
  void Load_SetFood(std::vector<int32_t>&) override {}
  void RegistChef(ChefSeat* chef) override;
  bool CookAction(PickupObjectType sushiType, Sushibar_FoodObject* food, glm::vec3 start) override;

 protected:
  bool ShowDishOnCook() const override { return false; }
};

}  // namespace game

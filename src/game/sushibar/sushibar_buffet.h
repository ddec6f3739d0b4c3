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

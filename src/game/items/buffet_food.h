#pragma once
// Buffet dishes travel as whole plates (food objects), not as loose items: a chef fills a
// plate on his counter pile, a customer carries it on his tray, it lands on his table and is
// eaten there. A plate is made for one dish and discarded once that dish has been eaten or
// can no longer be shown, so plates never pile up for the rest of the session.
#include "engine/core/transform.h"

namespace game {

class Sushibar_FoodObject;

// A fresh, empty plate from the tunable FoodObject template under `parent` (unit scale, no
// rotation, at the local origin); null when the template cannot be made.
Sushibar_FoodObject* MakeFoodObject(eng::Transform& parent);
// Gives the plate's items back to the pool and destroys the plate.
void DiscardFoodObject(Sushibar_FoodObject* food);

}  // namespace game

/*
 * Keeps a chef's plates as a last-in, first-out list laid out in a three-way grid. AddStack makes
 * a plate at the next free place and PickupFoodObject takes the newest one off, so places fill and
 * empty in the same order. Each change also updates m_stackCount, which the capacity queries
 * compare with the worker upgrade table.
 */
#include "game/items/buffet_stack.h"

#include <cmath>

#include "engine/templates/field_reader.h"
#include "game/data/data_manager.h"
#include "game/items/buffet_food.h"
#include "game/stations/chef_seat.h"
#include "game/sushibar/sushibar_food_object.h"

namespace game {

void BuffetStack::Read(eng::FieldReader& r) {
  Stack::Read(r);
  ReadDirection(r, "m_direction", m_direction);
  r.Field("m_height2", m_height2);
  ReadDirection(r, "m_direction2", m_direction2);
  r.Field("m_height3", m_height3);
  ReadDirection(r, "m_direction3", m_direction3);
  r.Field("m_localEulerAngle", m_localEulerAngle);
  r.Field("m_stackColumRow", m_stackColumRow);
}

void BuffetStack::OnDestroy() {
  // The plates are children of the pile and go with it; only their items need the pool.
  for (auto& f : foodObjectList)
    if (Sushibar_FoodObject* food = f.get()) food->Initialize();
  foodObjectList.clear();
}

// The table holds abilities as floats, so the value is rounded to the nearest whole plate rather
// than cut: 5.99 gives 6.
int32_t BuffetStack::Capacity() {
  const float v = DataManager::instance()->GetWorkerAbility(WorkerUpgradeType::CookStorageUp, ChefSeat::CookStorageLv);
  return int32_t(std::lround(v));
}

// Fills columns, then rows, then layers. With 3 columns and 2 rows a layer holds 6, so n = 10
// leaves r = 4: layer 1, column 1, row 1. Counts of zero or less are taken as 1, which also keeps
// the divisions valid.
glm::vec3 BuffetStack::PlacePosition(int32_t n) const {
  const auto [x, y] = m_stackColumRow;
  const int32_t cols = x > 0 ? x : 1;
  const int32_t perLayer = cols * (y > 0 ? y : 1);
  const int32_t r = n % perLayer;
  const eng::Transform& base = transform();
  return base.position() + DirectionVector(base, m_direction) * (m_height * float(n / perLayer)) +
         DirectionVector(base, m_direction2) * (m_height2 * float(r % cols)) +
         DirectionVector(base, m_direction3) * (m_height3 * float(r / cols));
}

eng::Transform* BuffetStack::LastTransform() const {
  if (Sushibar_FoodObject* top = GetFoodObject()) return &top->transform();
  return &StackBase();
}

Sushibar_FoodObject* BuffetStack::AddStack(PickupObjectType type, bool direct) {
  // Taken before the new plate joins the list, so the first plate gets place 0.
  const int32_t n = int32_t(foodObjectList.size());
  Sushibar_FoodObject* food = MakeFoodObject(transform());
  if (!food) return nullptr;
  // MakeFoodObject leaves the plate unrotated at the pile's origin, so the pile's own angle and
  // place are set afterwards.
  food->transform().SetLocalEulerAngles(m_localEulerAngle);
  food->transform().SetPosition(PlacePosition(n));
  foodObjectList.emplace_back(food);
  m_stackCount = int32_t(foodObjectList.size());
  if (direct) food->SetDish(type, false);
  return food;
}

Sushibar_FoodObject* BuffetStack::GetFoodObject() const {
  return foodObjectList.empty() ? nullptr : foodObjectList.back().get();
}

// The plate leaves the list but is neither destroyed nor moved to another parent; the caller takes
// over both duties.
Sushibar_FoodObject* BuffetStack::PickupFoodObject() {
  if (foodObjectList.empty()) return nullptr;
  Sushibar_FoodObject* food = foodObjectList.back().get();
  foodObjectList.pop_back();
  m_stackCount = int32_t(foodObjectList.size());
  return food;
}

}  // namespace game

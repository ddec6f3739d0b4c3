#pragma once
// The counter pile of a buffet chef: a block of plates (columns × rows per layer, layers
// stacked along m_direction) that the chef fills and buffet customers empty from the top.
// A place is reserved the moment the chef has a dish for it, so the count includes a plate
// whose dish is still flying in. Its capacity is the cook storage capacity.
//
// Holds food objects, not loose items: the Stack item operations do nothing here.
//
// JSON: { "type": "BuffetStack", "m_height": 0.2, "m_direction": "Up", "m_height2": 0.5,
//         "m_direction2": "Right", "m_height3": 0.5, "m_direction3": "Forward",
//         "m_localEulerAngle": [0, 0, 0], "m_stackColumRow": [3, 2] }
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "game/items/direction.h"
#include "game/items/stack.h"

namespace game {

class Sushibar_FoodObject;

class BuffetStack : public Stack {
 public:
  void Read(eng::FieldReader& reader) override;
  void OnDestroy() override;

  int32_t StackCount() const override { return m_stackCount; }
  bool Max() override { return m_stackCount >= Capacity(); }
  int32_t RemainCount() override { return Capacity() - m_stackCount; }
  eng::Transform* LastTransform() const override;
  void AddStack(PickupObject*, bool) override {}
  PickupObject* GetTuna() override { return nullptr; }

  // Reserves the next place; `direct` shows a dish of `type` on it at once (a saved pile
  // laid out again), otherwise the plate stays empty for the chef's cook action. Null when
  // no plate can be made.
  Sushibar_FoodObject* AddStack(PickupObjectType type, bool direct);
  // The plate of the last reserved place, or null.
  Sushibar_FoodObject* GetFoodObject() const;
  // Takes the top plate off the pile (a customer takes it); null when empty.
  Sushibar_FoodObject* PickupFoodObject();
  // The cook storage capacity in effect.
  static int32_t Capacity();
  // World position of place n (n places before it).
  glm::vec3 PlacePosition(int32_t n) const;

  Direction m_direction = Direction::Up;
  float m_height2 = 0.75f;
  Direction m_direction2 = Direction::Right;
  float m_height3 = 0.35f;
  Direction m_direction3 = Direction::Forward;
  glm::vec3 m_localEulerAngle{0.0f};
  std::pair<int32_t, int32_t> m_stackColumRow{3, 2};

 private:
  int32_t m_stackCount = 0;
  std::vector<eng::Ref<Sushibar_FoodObject>> foodObjectList;
};

}  // namespace game

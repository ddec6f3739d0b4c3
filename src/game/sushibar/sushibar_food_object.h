#pragma once
// A plate that carries at most one dish: the dish item (a plate from the item pool) and the
// pieces of food on it. The items rest under a carrier that flies them in from the chef's
// hand and settles on the turning base; a chair takes them off with SetEat.
//
// A plate's layer follows what it carries: "RailObject" with a dish, "RailObject_Blank"
// without. Eat checkers only see the former, chef checkers see both.
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/items/pickup_object.h"
#include "game/items/pickup_object_type.h"

namespace game {

inline constexpr const char* kRailObjectLayer = "RailObject";
inline constexpr const char* kRailObjectBlankLayer = "RailObject_Blank";

class Sushibar_FoodObject : public eng::Component {
 public:
  using Callback = std::function<void(Sushibar_FoodObject&)>;

  void Read(eng::FieldReader& reader) override;
  void Awake() override { SetUpdating(false); }

  // Empty: whatever was left on the plate goes back to the pool.
  void Initialize();
  // Shows or hides the dish item, if any.
  void ShowDish(bool show);
  // Puts a dish of `sushiType` on the plate with the pieces its design data asks for.
  // Refused (false) when the plate already carries a dish.
  bool SetDish(PickupObjectType sushiType, bool showDish);
  // Puts the carrier at `start` and flies it to the turning base, keeping its parent.
  void SetFly(glm::vec3 start, float curveMoveTime);
  // The same from a given pose, re-parented under the stage for the flight (a customer taking
  // a dish off a buffet counter).
  void SetFlyWorld(glm::vec3 start, glm::quat rotation);
  // Runs once when the carrier lands; holds the plate by a handle.
  void SetCallback(Callback callback);
  // Hands the dish over: the pieces are parented onto the dish, the dish under
  // `eatTransform` (at its origin unless it is to fly there). The plate is empty afterwards.
  // Returns the items, dish first.
  std::vector<PickupObject*> SetEat(eng::Transform* eatTransform, bool fly);

  game::PickupObjectType SushiType() const { return m_sushiType; }
  bool HasDish() const { return m_sushiType != game::PickupObjectType::None; }
  glm::vec3 MoveObjectPosition() const;
  // The carrier's state: Idle when no flight runs.
  game::PickupObjectState PickupObjectState() const;
  // The items on the plate, dish first.
  std::vector<PickupObject*> Items() const;

  // Authored.
  eng::Ref<eng::GameObject> m_rotateObject;
  eng::Ref<PickupObject> m_moveObject;
  // The dish, the two pieces of a pair, the single piece.
  std::vector<eng::Ref<eng::GameObject>> m_sushiParents;

 protected:
  void ReturnItems();
  void SyncLayer();
  // The authored parent, else the carrier, else the plate: an item never ends up loose.
  eng::GameObject* SushiParent(size_t i) const;

  std::vector<eng::Ref<PickupObject>> m_pickupObjects;
  game::PickupObjectType m_sushiType = game::PickupObjectType::None;
};

// A plate on a conveyor belt. The belt moves every plate in its own update; a plate does no
// per-frame work of its own.
class Sushibar_FoodObject_Conveyor : public Sushibar_FoodObject {
 public:
  void SetPrevNext(Sushibar_FoodObject_Conveyor* prev, Sushibar_FoodObject_Conveyor* next) {
    m_prev = prev;
    m_next = next;
  }
  Sushibar_FoodObject_Conveyor* Prev() const { return m_prev.get(); }
  Sushibar_FoodObject_Conveyor* Next() const { return m_next.get(); }

  // Distance travelled along the loop, in [0, loop length] once placed.
  float MoveLength = 0;
  // Where the belt last put the plate (world space).
  glm::vec3 RailPoint{0.0f};

 private:
  eng::Ref<Sushibar_FoodObject_Conveyor> m_prev;
  eng::Ref<Sushibar_FoodObject_Conveyor> m_next;
};

}  // namespace game

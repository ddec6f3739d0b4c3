#pragma once
// A loose good in the world: a fish, a vegetable, a dish of sushi, a dirty plate, a bundle of
// money, a whole tuna. Items never walk; they rest in a slot of a pile, slide into the slot
// below when a pile closes a gap, or fly in an arc from one pile to another. Only while one
// of those motions runs does the item do any per-frame work.
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/items/pickup_object_type.h"

namespace game {

enum class PickupObjectState : int32_t { Idle = 0, Move = 1, Fly = 2, GetMoney = 3 };

class PickupObject : public eng::Component {
 public:
  using Callback = std::function<void(PickupObject&)>;

  void Read(eng::FieldReader& reader) override;
  void Awake() override { SetUpdating(false); }
  void Update() override;

  game::PickupObjectType PickupObjectType() const { return m_pickupObjectType; }
  game::PickupObjectState PickupObjectState() const { return m_pickupObjectState; }

  // Resets the item for a new owner: at rest, no per-frame work, its own scale, no callback.
  // The target and the flight fields are left alone; every motion sets them afresh.
  virtual void Initialize();

  // Arc flight to the target: rise to the higher of the two heights plus `addFlyHeight`,
  // travel there with an extra bump of `flyHeightCurve` at mid-flight over `curveMoveTime`
  // seconds, then settle into the target. The callback runs once on arrival.
  void SetFly(bool parentChange, float addFlyHeight, float flyHeightCurve, float curveMoveTime);
  // Slides into the target (a pile closing a gap). No callback.
  void SetMove();
  // Flies straight at the target and goes back to the pool on arrival (collected money).
  void GetMoney();

  void SetTargetTransform(eng::Transform* target);
  eng::Transform* TargetTransform() const;
  void SetCallback(Callback callback) { m_callback = std::move(callback); }
  bool HasCallback() const { return bool(m_callback); }
  // Forgets the target and the callback; the pool calls it when the item is given back, so
  // nothing a previous owner set can reach the item's next life.
  void ReleaseReferences();

  // Flight phase: 0 rise, 1 travel, 2 settle, 3 done.
  int32_t Step() const { return step; }
  float TrajectoryHeight() const { return trajectoryHeight; }

  // Authored per template: what this item is.
  game::PickupObjectType m_pickupObjectType = game::PickupObjectType::None;

 protected:
  // Closes in on the target's origin in the target's space; true on arrival.
  bool SettleIntoTarget(float dt);
  void Stop();
  void UpdateFly(float dt);
  void UpdateGetMoney(float dt);

  bool init = false;
  float m_flyHeightCurve = 0;
  game::PickupObjectState m_pickupObjectState = game::PickupObjectState::Idle;
  glm::vec3 m_scale{1.0f};
  Callback m_callback;
  int32_t step = 3;
  float curMoveTime = 0;
  float curveMoveTimeMax = 0;
  float trajectoryHeight = 0;
  // A slot of a pile may go with its stage while the item is on its way there, so the target
  // is held by a handle and re-read every frame.
  eng::Ref<eng::GameObject> targetTransform;
  glm::vec3 t_startPosition{0.0f};
  glm::vec3 t_endPosition{0.0f};
};

// A whole tuna; its slices are shown one fewer each time the chef cuts one.
class PickupObject_Tuna : public PickupObject {
 public:
  void Read(eng::FieldReader& reader) override;
  // Shows the last `count` slices and hides the others.
  void SetPieceCount(int32_t count);

  std::vector<eng::Ref<eng::GameObject>> m_pieces;
};

}  // namespace game

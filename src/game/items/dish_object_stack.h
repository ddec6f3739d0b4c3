#pragma once
// The dishwasher: a taking pile for dirty plates laid out over racks. When its racks are
// full, or when the last character walks away while plates are in it, it runs a wash:
//
//   Open -> On ("DishWasher_ON"; its event "Washing") -> Washing (WasherTime) ->
//   Off ("DishWasher_OFF"; its event "WashingOff") -> Open
//
// While not Open it counts as full, so characters keep their plates until it opens again.
// The washer's animator reports its events through AnimatorReceive. Without an animator
// wired to PlayAnimation the clips count as instant, so the washer never waits forever.
#include <functional>
#include <string>
#include <vector>

#include "game/items/object_stack.h"

namespace game {

enum class DishWasherState : int32_t { Open = 0, On = 1, Washing = 2, Off = 3 };

class DishObjectStack : public ObjectStack {
 public:
  void Read(eng::FieldReader& reader) override;
  void Awake() override;
  void Update() override;
  void OnTriggerExit(eng::Collider& other) override;

  bool Max() override;
  int32_t RemainCount() override;
  // Places the plate in the first rack with room, at its height within that rack.
  void AddStack(PickupObject* dish, bool direct) override;

  // Starts a wash (only while Open).
  void Washer();
  // Animation events of the washer: "Washing" ends the start clip, "WashingOff" the stop clip.
  void AnimatorReceive(const std::string& receiveEvent);
  void Washing();
  void WashingOff();

  DishWasherState State() const { return m_dishWasherState; }
  int32_t AllDishCount() const { return m_allDishCount; }
  // The rack of pile index i and its place within the rack.
  std::pair<int32_t, int32_t> RackOf(int32_t index) const;

  // Plays a clip on the washer's animator ("DishWasher_ON", "DishWasher_Washing",
  // "DishWasher_OFF"). Whoever owns the animator sets it and sends the events back.
  std::function<void(const std::string& clip)> PlayAnimation;

  std::string m_audio;  // the washing sound
  std::vector<eng::Ref<eng::GameObject>> m_dishTransforms;
  std::vector<int32_t> m_dishCounts;

 protected:
  PickupObject* TakeFrom(Stack& carried) override { return carried.GetDish(); }
  bool NeedsUpdate() const override;

 private:
  void Play(const std::string& clip);
  void SetState(DishWasherState state);

  DishWasherState m_dishWasherState = DishWasherState::Open;
  float m_time = 0;
  int32_t m_allDishCount = 0;
};

}  // namespace game

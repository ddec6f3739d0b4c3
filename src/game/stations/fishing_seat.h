#pragma once
// A fishing place: the seated character casts, waits a cool-down set by the fish kind and the
// fishing speed level (half of it for the player), and lands one fish at a time onto the
// place's pile until it holds the storage level's capacity; then the fisher dozes until
// someone takes a fish away.
//
// The seated character's fishing animation drives the casts: its event "FishGetStart"
// starts the cool-down, the seat fires the animator trigger "FishGet" when it ends, and the
// animation's event "FishGet" lands the catch.
//
// JSON fields: WorkerSeat's, plus "m_no", "m_fishingPlace" (its ObjectInteractionFishingPlace,
// which gives the fish kind), "borderPosition01", "borderPosition02" (the bobber's area in the
// seat's axes; y of the first is the water height), "m_fishingLod" (the rod's template),
// "m_fishingRodParent" (where the rod rests), "m_audio" (the catch sound).
#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "game/items/pickup_object_type.h"
#include "game/ui/effects/held_effect.h"
#include "game/ui/indicators/think_bubble.h"
#include "game/stations/station_feedback.h"
#include "game/stations/worker_seat.h"

namespace game {

class ObjectInteractionFishingPlace;

class FishingSeat : public WorkerSeat {
 public:
  void Read(eng::FieldReader& reader) override;

  void Initialize() override;
  void InteractionStay() override;
  void InteractionStayOut() override;
  void AnimatorReceive(const std::string& receiveEvent) override;

  // Fishing, or dozing when the pile has no room.
  void FishingSetting();
  glm::vec3 GetBobberPosition();

  int32_t No() const { return m_no; }
  PickupObjectType FishType() const;
  // Storage capacity and speed factor of the current upgrade levels.
  static float Capacity();
  static float SpeedFactor();
  bool HasRoom() const;
  bool Dozing() const { return m_daze; }
  // The dozing effect over the fisher's head.
  bool SleepEffectShown() const { return m_sleepEffect.Shown(); }
  // The "FishStack" thought bubble over the seat.
  bool ThinkShown() const { return m_think.Wanted(); }
  float FishGetWait() const { return m_fishGetWait; }
  eng::GameObject* Rod() const { return m_fishingLod.Copy(); }

  // Upgrade levels in effect for every fishing place of the stage.
  static inline int32_t FishingSpeedLv = 1;
  static inline int32_t FishingStorageLv = 1;

  int32_t m_no = 0;
  eng::Ref<ObjectInteractionFishingPlace> m_fishingPlace;
  glm::vec3 borderPosition01{-1, 0, 2};
  glm::vec3 borderPosition02{1, 0, 4};
  std::string m_fishingLodPrefab;
  eng::Ref<eng::GameObject> m_fishingRodParent;
  std::string m_audio;

 protected:
  void Work(float dt) override;

 private:
  void ShowSleep(bool show);
  // How fast the cast's wait runs down: the fishing speed, twice that for the player.
  float CastRate() const;
  // Bounds the catches one frame may owe (a stall, a debugger pause).
  static constexpr int kMaxCatchesPerFrame = 8;
  // A wait that has already run out but must still be seen by the next frame.
  static constexpr float kDueNow = 1e-6f;

  bool m_daze = false;
  float m_fishGetWait = -1;
  float m_fishGetMax = 0;
  HeldEffect m_sleepEffect;
  ThinkBubble m_think;
  glm::vec3 m_bobberPos{0.0f};
  stations::Tool m_fishingLod;
};

}  // namespace game

#pragma once
// A one-character working place: a fishing place, a chef's cutting board or a counter. The
// player or a hired worker takes it by standing on it; while seated the character works and
// the seat's pile receives or gives the goods.
//
// Occupancy: Exit (nobody) -> Enter (a candidate stands in the volume) -> Stay (seated).
// Everyone inside the volume is listed in order of entry; the first listed is the candidate.
// A candidate who is walking waits, one who stands idle sits after InteractionTime, one busy
// in any other state sits at once. A seated player stands up with a full push of the stick;
// a seated hired worker is displaced when the player waits idle beside it for
// StealWorkerSeatTime. Whoever stands up goes to the end of the list, so the next one inside
// gets the seat first.
//
// While seated, the character's animation events ("FishGetStart", "FishGet", "CookSound")
// reach AnimatorReceive, registered once on the character's AnimatorReceiver.
//
// The interaction gauge over the player is the HUD's (UIInteraction); the seat keeps what it
// last showed there (Gauge()) and takes it away only if it was the one showing it.
//
// JSON fields: "m_objectStack", "m_seatTween" (the marker object; a Tween on it pulses it
// while a candidate waits), "workerTransform",
// "npcTransform", "guideTargetTransform" (all paths).
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/multicast.h"

namespace game {

class HumanController;
class PlayerController;
class ObjectStack;

enum class ObjectInteractionStayState : int32_t { Enter = 0, Exit = 1, Stay = 2 };

// What a seat asks of a hired worker it displaces (the hired worker's controller implements
// it beside HumanController): find another free seat of its kind or go back to its hiring
// post.
class SeatedWorker {
 public:
  virtual ~SeatedWorker() = default;
  virtual void SetMove() = 0;
};

// The gauge that follows the player during a timed interaction.
struct InteractionGauge {
  bool shown = false;
  float fill = 0;
};

class WorkerSeat : public eng::Component {
 public:
  void Read(eng::FieldReader& reader) override;
  void Awake() override;
  void Update() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;

  virtual void Initialize() {}
  // Seats the candidate: places it at workerTransform and routes its animation events here.
  virtual void InteractionStay();
  // The seated character stands up: back to Idle, moved to the end of the list.
  virtual void InteractionStayOut();
  virtual void AnimatorReceive(const std::string& receiveEvent) {}
  // Stops the events, stands the worker up and gives the seat to the next listed character.
  void LeaveWorkerSeat();

  // A character is the candidate or sits here.
  virtual bool HasWorker() const { return Worker() != nullptr; }
  virtual int StackCount() const;

  ObjectInteractionStayState State() const { return state; }
  HumanController* Worker() const { return m_worker.get(); }
  bool WorkerIsPlayer() const;
  game::ObjectStack* ObjectStack() const { return m_objectStack.get(); }
  eng::Transform* WorkerTransform() const;
  eng::Transform* NPCTransform() const;
  eng::Transform* GuideTargetTransform() const;
  const InteractionGauge& Gauge() const { return m_gauge; }
  bool MarkerPlaying() const { return m_markerPlaying; }
  int32_t ListedCount() const { return int32_t(enterHumanList.size()); }

  eng::Ref<game::ObjectStack> m_objectStack;
  eng::Ref<eng::GameObject> m_seatTween;
  eng::Ref<eng::GameObject> workerTransform;
  eng::Ref<eng::GameObject> npcTransform;
  eng::Ref<eng::GameObject> guideTargetTransform;
  float m_time = 0;
  bool m_onEnter = false;

  // The stick's deflection counts as a full push within this much of InteractionOutMagnitude:
  // a stick pushed to its rim reads 1 only up to float rounding.
  static constexpr float kFullPushTolerance = 1e-3f;

 protected:
  // The seat's own work, after the occupancy update of the frame (every frame; most seats
  // only work while State() is Stay).
  virtual void Work(float dt) {}
  // Shows the gauge at `fill` when the worker is the player; HideGauge likewise.
  void ShowGauge(float fill);
  void HideGauge();
  // The player's gauge at `fill`, whoever sits here (the take-over wait beside a hired worker).
  void SetPlayerGauge(float fill);
  // The worker's PlayerController, or null for a hired worker.
  PlayerController* WorkerPlayer() const;
  // Whether the seated character's animation events reach AnimatorReceive. A figure without
  // an animator never sends them; the seats then drive their work themselves.
  bool HearsAnimationEvents() const { return m_listenedReceiver.get() != nullptr; }

  std::vector<eng::Ref<HumanController>> enterHumanList;
  eng::Ref<HumanController> m_worker;
  ObjectInteractionStayState state = ObjectInteractionStayState::Exit;
  // Kept from the moment of sitting down: a worker that vanished (pooled) while seated can
  // no longer be asked.
  bool m_seatedIsPlayer = false;

 private:
  void InteractionHumanRefresh();
  void UpdateEnter(float dt);
  void UpdateStay(float dt);
  void SitDown();
  void ListenToWorker();
  void StopListening();
  void DropGone();
  void PlayMarker(bool play);
  void PulseMarker(float dt);
  static bool IsPlayer(const HumanController* human);

  InteractionGauge m_gauge;
  bool m_markerPlaying = false;
  float m_markerTime = 0;
  glm::vec3 m_markerScale{1.0f};
  bool m_markerScaleKnown = false;
  eng::Ref<eng::Component> m_listenedReceiver;
  eng::Multicast<const std::string&>::Token m_listenToken = 0;
};

}  // namespace game

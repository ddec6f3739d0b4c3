#pragma once
// A hired server: fetches a load from one pile and delivers it to another, as the stage's
// ServingController assigns. The piles move the items while the worker stands in them; the
// worker only decides where to walk and when to wait.
//
// Server cycle: Idle (at or going home, searching every frame once ResearchTime is spent)
// -> Pull (at a pile, loading) -> Push (at a pile, unloading) -> Idle.
//
// The agent walks only in Move; its speed is the prefab's speed times the serving-speed
// upgrade's value. The worker's pile (a ServingStack) is made on the worker when its prefab
// carries none, and sized by ServingCarryLv.
//
// JSON: { "type": "ServingWorkerController", "m_ai": ".", "stack": "Stack",
//         ...HumanController's fields }
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/characters/hired/worker_controller.h"

namespace eng {
class NavMeshAgent;
}

namespace game {

class Interaction;
class ServingController;

class ServingWorkerController : public WorkerController {
 public:
  enum class ServerState : int32_t { Idle = 0, Pull = 1, Push = 2 };
  // Within this distance of its target the worker has arrived.
  static constexpr float kArriveDistance = 0.3f;

  // Class-wide upgrade levels, written by the worker upgrades of the stage.
  static inline int32_t ServingSpeedLv = 1;
  static inline int32_t ServingCarryLv = 1;

  void Read(eng::FieldReader& reader) override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;

  // A clean start: no trip, empty pile anchored to the worker, agent on.
  void Initialize() override;
  // Initialize() with its home: the hire post and the spot where it rests between trips.
  void Initialize(Interaction* originInteraction, const glm::vec3& originPosition);
  void SetState(game::CharacterState state) override;
  void SetCharacter(CharacterType characterType) override;

  // Puts it there at once, the agent teleported with its path dropped.
  void SetPosition(const glm::vec3& position, const glm::quat& rotation);
  void SetMove(const glm::vec3& targetPosition);
  // Walks to the pile's stand point and makes it the target pile.
  void SetMove(game::Stack* stack);

  // StackHolder
  bool IsServingWorker() const override { return true; }
  PickupObjectType ServingType() const override { return m_servingType; }
  int32_t CarryLevel() const override { return ServingCarryLv; }
  void SetServingType(PickupObjectType type) { m_servingType = type; }

  CharacterType NPCType() const { return m_npcType; }
  ServerState GetServerState() const { return m_serverState; }
  game::Stack* TargetStack() const { return m_targetStack.get(); }
  glm::vec3 OriginPosition() const { return m_originPosition; }
  int32_t EnableMoveServingNeedCount() const { return m_enableMoveServingNeedCount; }

 private:
  void UpdateIdle(float dt);
  void UpdateMove(float dt);
  void UpdatePush();
  void UpdatePull();
  void UpdateRest(float dt);
  void SearchTarget();
  // The trip is over: no target, redraw the fish threshold, walk home.
  void EndTrip();
  void WalkHome();
  void EnsureStack();
  void ApplySpeed();
  ServingController* Controller();
  int32_t CarriedCount() const;
  // Whether the own pile still holds goods of the trip's kind.
  bool HoldsServingType() const;
  // The kind of goods the own pile holds, read from its items.
  PickupObjectType ReadServingType() const;
  static glm::vec3 StandPoint(game::Stack& stack);
  // Whether the pile's volume has taken the worker in (a pile without one always has).
  bool InPile(game::Stack& stack) const;
  // At the target pile, waiting for it to load or unload the worker: walks back when pushed
  // off the stand point, and steps in when the worker stopped by the stand point but outside
  // the pile's volume, where it would wait for good.
  void KeepAtPile(game::Stack& stack);

  float m_researchTime = 0;
  float m_waitTime = 1;
  eng::Ref<game::Stack> m_targetStack;
  glm::vec3 m_targetPosition{0.0f};
  glm::vec3 m_originPosition{0.0f};
  bool m_hasOrigin = false;
  glm::vec3 m_prevPosition{0.0f};
  float m_prevRemainDistance = 0;
  // Walking from the stand point into the target pile's volume: there as soon as it is in.
  bool m_steppingIn = false;
  eng::Ref<Interaction> m_originIntecration;
  eng::Ref<ServingController> m_servingController;
  ServerState m_serverState = ServerState::Idle;
  int32_t m_enableMoveServingNeedCount = 0;
  CharacterType m_npcType = CharacterType::Serving;
  PickupObjectType m_servingType = PickupObjectType::None;
  // The agent's authored speed, before the upgrade scales it.
  float m_baseSpeed = 0;
};

}  // namespace game

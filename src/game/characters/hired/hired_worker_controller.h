#pragma once
// A hired fisher, cook or cashier. Its whole job is to find a free work seat of its kind,
// walk there and stand on it; the seat then takes it, puts it into its work state and does
// the work. With no free seat it walks back to its hire post and searches again every
// ResearchTime. A seat whose player takes it over sends it off to search again (SetMove).
//
// Cycle: search -> Move -> Idle on the seat's stand point -> the seat's work state ->
// pushed off or released (Idle) -> search.
//
// The agent walks only in Move; the seat places and turns the worker while it works.
//
// JSON: { "type": "HireWorkerController", "m_ai": ".", ...HumanController's fields }
// The roster adds the component in code when the worker prefab carries no controller.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/characters/human_controller.h"
#include "game/stations/worker_seat.h"

namespace eng {
class NavMeshAgent;
}

namespace game {

class Interaction;

class HireWorkerController : public HumanController, public SeatedWorker {
 public:
  // Within this distance of its target the worker has arrived.
  static constexpr float kArriveDistance = 0.3f;

  void Read(eng::FieldReader& reader) override;
  void Update() override;
  void LateUpdate() override;

  // A clean start: no seat, idle timer 0, agent on.
  void Initialize() override;
  // Initialize() with `origin` as home: where it waits when no seat is free.
  void Initialize(Interaction* origin);
  void SetState(game::CharacterState state) override;
  // Dresses it and records the kind of seat it looks for.
  void SetCharacter(CharacterType characterType) override;

  // Puts it there at once, the agent teleported with its path dropped.
  void SetPosition(const glm::vec3& position, const glm::quat& rotation);
  // Looks for a free seat of its kind and walks there, or home when there is none.
  void SetMove() override;
  void SetMove(WorkerSeat* workerSeat);
  void SetMove(const glm::vec3& targetPosition);

  CharacterType NPCType() const { return m_npcType; }
  WorkerSeat* TargetWorkerSeat() const { return m_targetWorkerSeat.get(); }
  Interaction* OriginInteraction() const { return m_originIntecration.get(); }
  glm::vec3 TargetPosition() const { return m_targetPosition; }
  float IdleTime() const { return m_time; }

 protected:
  // The worker's own step of the frame, after the occupancy of the seats is known.
  virtual void UpdateWorker(float dt);

 private:
  void UpdateIdle(float dt);
  void UpdateMove();
  WorkerSeat* FindBlankSeat() const;
  void TurnTo(const glm::quat& rotation);

  float m_time = 0;
  glm::vec3 m_targetPosition{0.0f};
  glm::vec3 m_prevPosition{0.0f};
  eng::Ref<Interaction> m_originIntecration;
  eng::Ref<WorkerSeat> m_targetWorkerSeat;
  CharacterType m_npcType = CharacterType::Normal;
};

}  // namespace game

#include "game/characters/hired/hired_worker_controller.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/templates/field_reader.h"
#include "game/core/game_manager.h"
#include "game/core/stage.h"
#include "game/core/variable_manager.h"
#include "game/stations/chef_seat.h"
#include "game/stations/counter_seat.h"
#include "game/stations/fishing_seat.h"
#include "game/stations/interaction.h"

namespace game {

namespace {

float SquaredDistance(const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 d = a - b;
  return glm::dot(d, d);
}

}  // namespace

void HireWorkerController::Read(eng::FieldReader& r) {
  HumanController::Read(r);
}

void HireWorkerController::Initialize() {
  HumanController::Initialize();
  m_targetWorkerSeat = nullptr;
  m_time = 0;
  m_targetPosition = m_prevPosition = transform().position();
  StandAgent();
}

void HireWorkerController::Initialize(Interaction* origin) {
  Initialize();
  m_originIntecration = origin;
}

void HireWorkerController::SetState(game::CharacterState state) {
  HumanController::SetState(state);
  AgentFollows(state);
}

void HireWorkerController::SetCharacter(CharacterType characterType) {
  HumanController::SetCharacter(characterType);
  m_npcType = characterType;
}

void HireWorkerController::SetPosition(const glm::vec3& position, const glm::quat& rotation) {
  // The destination goes with the warp; the worker stands where it was put until it searches.
  WarpTo(position, rotation);
  m_targetPosition = m_prevPosition = position;
}

WorkerSeat* HireWorkerController::FindBlankSeat() const {
  GameManager* gm = GameManager::existing();
  Stage* stage = gm ? gm->CurrentStage.get() : nullptr;
  if (!stage) return nullptr;
  switch (m_npcType) {
    case CharacterType::Fishing: return stage->GetBlankFishing();
    case CharacterType::Counter: return stage->GetCounterSeat();
    case CharacterType::Cooking: {
      // The bars and tables first; a cook with none free cuts tuna, so a tuna table is not
      // left to the player alone.
      if (ChefSeat* seat = stage->GetBlankChefSeat()) return seat;
      return stage->GetBlankTunaChefSeat();
    }
    default: return nullptr;
  }
}

void HireWorkerController::SetMove() {
  m_targetWorkerSeat = nullptr;
  if (m_npcType != CharacterType::Fishing && m_npcType != CharacterType::Cooking &&
      m_npcType != CharacterType::Counter)
    return;
  if (WorkerSeat* seat = FindBlankSeat()) {
    SetMove(seat);
    return;
  }
  if (Interaction* home = m_originIntecration.get()) SetMove(home->transform().position());
}

void HireWorkerController::SetMove(WorkerSeat* workerSeat) {
  m_targetWorkerSeat = workerSeat;
  if (!workerSeat) return;
  eng::Transform* stand = workerSeat->NPCTransform();
  SetMove(stand ? stand->position() : workerSeat->transform().position());
}

void HireWorkerController::SetMove(const glm::vec3& targetPosition) {
  m_targetPosition = targetPosition;
  if (eng::NavMeshAgent* ai = Agent()) ai->SetDestination(targetPosition);
  m_prevPosition = transform().position();
  if (SquaredDistance(transform().position(), targetPosition) > kArriveDistance) SetState(game::CharacterState::Move);
}

void HireWorkerController::TurnTo(const glm::quat& rotation) {
  if (eng::NavMeshAgent* ai = Agent()) ai->SetRotation(rotation);
  else transform().SetRotation(rotation);
}

void HireWorkerController::Update() { UpdateWorker(scene().time().deltaTime); }

void HireWorkerController::UpdateWorker(float dt) {
  switch (CharacterState()) {
    case game::CharacterState::Idle: UpdateIdle(dt); break;
    case game::CharacterState::Move: UpdateMove(); break;
    // At work the seat drives the worker.
    default: break;
  }
}

void HireWorkerController::UpdateIdle(float dt) {
  WorkerSeat* seat = m_targetWorkerSeat.get();
  // Standing on its seat: the seat is taking it into work.
  if (seat && seat->Worker() == this) return;
  // Not reset by the search: once ResearchTime has passed, a worker at home searches every
  // frame, so it takes a seat at most one frame after the seat is free.
  m_time += dt;
  if (m_time > VariableManager::instance()->ResearchTime) SetMove();
}

void HireWorkerController::UpdateMove() {
  const glm::vec3 position = transform().position();
  eng::NavMeshAgent* ai = Agent();
  WorkerSeat* seat = m_targetWorkerSeat.get();
  // A target off the walkable floor is reached at the nearest point of it; there the agent
  // has arrived although the target itself is further away. Without that the worker would
  // walk in place for good and never search again.
  const bool arrived = std::sqrt(SquaredDistance(position, m_targetPosition)) < kArriveDistance ||
                       AgentArrived();
  if (arrived) {
    if (!seat) {
      SetState(game::CharacterState::Idle);
      m_time = 0;
      if (Interaction* home = m_originIntecration.get()) TurnTo(home->transform().rotation());
    } else if (seat->Worker() != this) {
      // Not taken (yet): usually the same seat again, or another when someone else has it.
      SetMove();
    } else {
      if (eng::Transform* stand = seat->NPCTransform()) TurnTo(stand->rotation());
      SetState(game::CharacterState::Idle);
    }
  } else if (seat) {
    HumanController* other = seat->Worker();
    if (other && other != this) {
      SetMove();
    } else if (SquaredDistance(position, m_prevPosition) == 0.0f && ai && AgentLostPath()) {
      // Stuck short of the seat with its path dropped (teleported, pushed): plan again.
      eng::Transform* stand = seat->NPCTransform();
      ai->SetDestination(stand ? stand->position() : seat->transform().position());
    }
  }
  m_prevPosition = transform().position();
}

void HireWorkerController::LateUpdate() { KeepOnFloor(); }

}  // namespace game

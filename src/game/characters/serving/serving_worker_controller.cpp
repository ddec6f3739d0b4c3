#include "game/characters/serving/serving_worker_controller.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/templates/field_reader.h"
#include "game/characters/serving/serving_controller.h"
#include "game/core/game_manager.h"
#include "game/core/stage.h"
#include "game/core/variable_manager.h"
#include "game/data/data_manager.h"
#include "game/items/carried_stacks.h"
#include "game/items/object_stack.h"
#include "game/stations/interaction.h"

namespace game {

namespace {

float SquaredDistance(const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 d = a - b;
  return glm::dot(d, d);
}

// Where a pile made on the worker sits: on its back, turned so that the chain grows upwards.
constexpr glm::vec3 kStackOffset{0.0f, 1.0f, -0.32f};

}  // namespace

void ServingWorkerController::Read(eng::FieldReader& r) {
  WorkerController::Read(r);
}

void ServingWorkerController::EnsureStack() {
  if (stack) return;
  if (auto* own = gameObject()->GetComponentInChildren<ServingStack>(true)) {
    stack = own;
    return;
  }
  eng::GameObject* node = scene().CreateObject("Stack", &transform());
  node->transform().SetLocalPosition(kStackOffset);
  node->transform().SetLocalEulerAngles(glm::vec3(-90, 0, 0));
  auto* pile = node->AddComponent<ServingStack>();
  pile->m_height = 0.25f;
  stack = pile;
}

ServingController* ServingWorkerController::Controller() {
  if (ServingController* c = m_servingController.get()) return c;
  GameManager* gm = GameManager::existing();
  Stage* stage = gm ? gm->CurrentStage.get() : nullptr;
  if (!stage) return nullptr;
  m_servingController = ServingController::ForStage(*stage);
  return m_servingController.get();
}

void ServingWorkerController::Initialize() {
  EnsureStack();
  WorkerController::Initialize();
  if (ServingController* c = m_servingController.get()) c->ReleaseServing(*this);
  m_researchTime = 0;
  m_waitTime = 1;
  m_targetStack = nullptr;
  m_servingType = PickupObjectType::None;
  m_serverState = ServerState::Idle;
  m_targetPosition = m_prevPosition = transform().position();
  m_prevRemainDistance = 0;
  if (auto* pile = dynamic_cast<JiggleStack*>(Stack())) pile->Initialize(&transform());
  const VariableManager* v = VariableManager::instance();
  m_enableMoveServingNeedCount = scene().random().Range(v->EnableServingStackCount.first, v->EnableServingStackCount.second);
  if (eng::NavMeshAgent* ai = Agent()) {
    if (m_baseSpeed <= 0) m_baseSpeed = ai->speed();
  }
  StandAgent();
}

void ServingWorkerController::Initialize(Interaction* originInteraction, const glm::vec3& originPosition) {
  Initialize();
  m_originIntecration = originInteraction;
  m_originPosition = originPosition;
  m_hasOrigin = true;
  m_servingController = nullptr;
  Controller();
}

void ServingWorkerController::OnDisable() {
  // A worker going back to its pool must not stay counted at the piles it was headed for.
  if (ServingController* c = m_servingController.get()) c->ReleaseServing(*this);
}

void ServingWorkerController::SetState(game::CharacterState state) {
  WorkerController::SetState(state);
  AgentFollows(state);
}

void ServingWorkerController::SetCharacter(CharacterType characterType) {
  HumanController::SetCharacter(characterType);
  m_npcType = characterType;
}

void ServingWorkerController::SetPosition(const glm::vec3& position, const glm::quat& rotation) {
  // The destination goes with the warp; the worker stands where it was put until it searches.
  WarpTo(position, rotation);
  m_targetPosition = m_prevPosition = position;
}

void ServingWorkerController::ApplySpeed() {
  eng::NavMeshAgent* ai = Agent();
  const game::DataManager* data = game::DataManager::instance();
  if (!ai || m_baseSpeed <= 0 || !data) return;
  const float factor = data->GetWorkerAbility(WorkerUpgradeType::ServingSpeedUp, ServingSpeedLv);
  // A level missing from the table leaves the authored speed rather than stopping the worker.
  ai->SetSpeed(factor > 0 ? m_baseSpeed * factor : m_baseSpeed);
}

void ServingWorkerController::SetMove(const glm::vec3& targetPosition) {
  m_steppingIn = false;
  m_targetPosition = targetPosition;
  ApplySpeed();
  if (eng::NavMeshAgent* ai = Agent()) ai->SetDestination(targetPosition);
  if (SquaredDistance(transform().position(), targetPosition) >= kArriveDistance) {
    if (eng::NavMeshAgent* ai = Agent()) ai->SetCanMove(true);
    SetState(game::CharacterState::Move);
  }
  m_prevRemainDistance = 0;
  m_prevPosition = transform().position();
}

glm::vec3 ServingWorkerController::StandPoint(game::Stack& s) {
  eng::Transform* stand = s.NPCTargetTransform();
  return stand ? stand->position() : s.transform().position();
}

void ServingWorkerController::SetMove(game::Stack* s) {
  m_targetStack = s;
  if (s) SetMove(StandPoint(*s));
}

void ServingWorkerController::WalkHome() { SetMove(m_originPosition); }

bool ServingWorkerController::InPile(game::Stack& s) const {
  auto* pile = eng::CastTo<ObjectStack>(&s);
  return !pile || pile->IsEntered(*this);
}

void ServingWorkerController::KeepAtPile(game::Stack& target) {
  if (InPile(target) || m_steppingIn) return;
  const glm::vec3 stand = StandPoint(target);
  if (SquaredDistance(transform().position(), stand) >= kArriveDistance) return SetMove(&target);
  // A stand point near the edge of the volume lets a worker that stops short of it on the
  // far side stand just outside: nothing would ever move. It walks on toward the middle of
  // the volume and stops as soon as the pile has taken it in.
  const eng::Collider* volume = nullptr;
  for (eng::Collider* c : target.gameObject()->GetComponents<eng::Collider>())
    if (c->isTrigger && c->enabled()) volume = c;
  glm::vec3 inside = volume ? volume->World().center : target.transform().position();
  inside.y = stand.y;
  SetMove(inside);
  m_steppingIn = true;
}

int32_t ServingWorkerController::CarriedCount() const {
  const game::Stack* s = Stack();
  return s ? s->StackCount() : 0;
}

bool ServingWorkerController::HoldsServingType() const {
  const game::Stack* s = Stack();
  if (!s) return false;
  switch (m_servingType) {
    case PickupObjectType::Fish: return s->IsGetFish();
    case PickupObjectType::Farm: return s->IsGetFarm();
    case PickupObjectType::Dish: return s->IsGetDish();
    default: return IsCatch(m_servingType) && s->IsGetFish(m_servingType);
  }
}

PickupObjectType ServingWorkerController::ReadServingType() const {
  const game::Stack* s = Stack();
  if (!s) return PickupObjectType::None;
  if (s->IsGetFish()) {
    GameManager* gm = GameManager::existing();
    Stage* stage = gm ? gm->CurrentStage.get() : nullptr;
    // A buffet's cooks each take one fish kind, so its trips are per kind.
    if (stage && stage->Buffet()) return PickupObjectType(s->GetFishType());
    return PickupObjectType::Fish;
  }
  if (s->IsGetFarm()) return PickupObjectType::Farm;
  return PickupObjectType::Dish;
}

void ServingWorkerController::EndTrip() {
  if (ServingController* c = Controller()) c->ReleaseServing(*this);
  m_targetStack = nullptr;
  m_serverState = ServerState::Idle;
  m_servingType = PickupObjectType::None;
  const VariableManager* v = VariableManager::instance();
  m_enableMoveServingNeedCount = scene().random().Range(v->EnableServingStackCount.first, v->EnableServingStackCount.second);
  WalkHome();
}

void ServingWorkerController::SearchTarget() {
  ServingController* c = Controller();
  if (!c) return;
  // Whatever this search leaves unassigned must not keep the worker counted at a pile.
  auto giveUp = [&] {
    m_servingType = PickupObjectType::None;
    c->ReleaseServing(*this);
  };
  game::Stack* pile = c->GetServingPullTarget(*this);
  if (!pile) return;
  if ((m_servingType == PickupObjectType::Fish || m_servingType == PickupObjectType::Farm) && !c->EnablePickup()) {
    // The cooks have no room: clear the chairs' plates instead.
    m_servingType = PickupObjectType::Dish;
    pile = c->GetServingPullTarget(*this);
    if (!pile) return giveUp();
  }
  if (m_servingType == PickupObjectType::Fish && pile->StackCount() < m_enableMoveServingNeedCount) return giveUp();
  game::Stack* own = Stack();
  if (int32_t(m_servingType) >= 0 && int32_t(m_servingType) < 50 &&
      !c->IsEnablePush(m_servingType, own ? own->RemainCount() : 0))
    return giveUp();
  m_serverState = ServerState::Pull;
  SetMove(pile);
}

void ServingWorkerController::Update() {
  if (!m_hasOrigin) {
    // A worker placed without a hire post (the part-time server) rests where it was put.
    m_originPosition = transform().position();
    m_hasOrigin = true;
  }
  const float dt = scene().time().deltaTime;
  switch (CharacterState()) {
    case game::CharacterState::Idle: UpdateIdle(dt); break;
    case game::CharacterState::Move: UpdateMove(dt); break;
    default: break;
  }
}

void ServingWorkerController::UpdateIdle(float dt) {
  switch (m_serverState) {
    case ServerState::Push: UpdatePush(); break;
    case ServerState::Pull: UpdatePull(); break;
    case ServerState::Idle: UpdateRest(dt); break;
  }
}

void ServingWorkerController::UpdatePush() {
  ServingController* c = Controller();
  game::Stack* target = m_targetStack.get();
  if (CarriedCount() == 0) return EndTrip();
  if (!c) return;
  if (!target) {
    // The pile went away under the worker: ask for another; with none it keeps its load.
    if (game::Stack* next = c->GetServingPushTarget(*this, true)) SetMove(next);
    return;
  }
  if (target->Max()) {
    game::Stack* next = c->GetServingPushTarget(*this, true);
    if (next && next != target) SetMove(next);
    return;
  }
  if (!HoldsServingType()) {
    m_servingType = ReadServingType();
    game::Stack* next = c->GetServingPushTarget(*this, false);
    if (next && next != target) return SetMove(next);
  }
  // Stay at the pile, which takes the load.
  KeepAtPile(*target);
}

void ServingWorkerController::UpdatePull() {
  ServingController* c = Controller();
  if (!c) return;
  game::Stack* own = Stack();
  game::Stack* target = m_targetStack.get();
  if (own && own->Max()) {
    if (game::Stack* push = c->GetServingPushTarget(*this, false)) {
      m_serverState = ServerState::Push;
      SetMove(push);
    }
    return;
  }
  if (target && target->StackCount() > 0 && target->gameObject()->activeInHierarchy()) {
    KeepAtPile(*target);
    return;
  }
  if (m_servingType != PickupObjectType::Fish) {
    if (game::Stack* next = c->GetServingPullTarget(*this)) return SetMove(next);
  }
  if (CarriedCount() == 0) {
    // Nothing loaded and nothing left to load: waiting here would keep the worker for good.
    return EndTrip();
  }
  if (game::Stack* push = c->GetServingPushTarget(*this, false)) {
    m_serverState = ServerState::Push;
    SetMove(push);
  }
}

void ServingWorkerController::UpdateRest(float dt) {
  ServingController* c = Controller();
  if (CarriedCount() > 0) {
    // Left over from an interrupted trip: deliver it.
    if (!c) return;
    game::Stack* previous = m_targetStack.get();
    m_serverState = ServerState::Push;
    m_servingType = ReadServingType();
    game::Stack* next = c->GetServingPushTarget(*this, false);
    if (!next || (next == previous && SquaredDistance(m_targetPosition, StandPoint(*next)) <= kArriveDistance)) {
      m_serverState = ServerState::Idle;
      m_servingType = PickupObjectType::None;
      return;
    }
    return SetMove(next);
  }
  if (m_waitTime > 0) {
    m_waitTime -= dt;
    if (m_waitTime <= 0 && SquaredDistance(transform().position(), m_originPosition) >= kArriveDistance) {
      m_targetStack = nullptr;
      WalkHome();
    }
    return;
  }
  m_researchTime += dt;
  if (m_researchTime > VariableManager::instance()->ResearchTime) SearchTarget();
}

void ServingWorkerController::UpdateMove(float dt) {
  const glm::vec3 position = transform().position();
  eng::NavMeshAgent* ai = Agent();
  // A target off the walkable floor is reached at the nearest point of it; there the agent
  // has arrived although the target itself is further away.
  game::Stack* pile = m_targetStack.get();
  const bool arrived = std::sqrt(SquaredDistance(position, m_targetPosition)) < kArriveDistance ||
                       AgentArrived() || (m_steppingIn && pile && InPile(*pile));
  const float moved = SquaredDistance(position, m_prevPosition);
  if (arrived) {
    if (m_serverState == ServerState::Push && CarriedCount() > 0 && !HoldsServingType())
      m_serverState = ServerState::Idle;
    if (m_serverState == ServerState::Idle && !m_targetStack) {
      m_researchTime = 0;
      m_waitTime = scene().random().Range(1.0f, 4.0f);
      if (Interaction* home = m_originIntecration.get())
        if (ai) ai->SetRotation(home->transform().rotation());
    }
    SetState(game::CharacterState::Idle);
  } else if (m_serverState != ServerState::Idle) {
    // Stuck short of the pile with its path dropped (teleported, pushed): plan again.
    if (moved == 0.0f && moved == m_prevRemainDistance && ai && AgentLostPath())
      ai->SetDestination(m_targetStack ? StandPoint(*m_targetStack) : m_originPosition);
  } else {
    m_researchTime += dt;
    if (m_researchTime > VariableManager::instance()->ResearchTime) SearchTarget();
  }
  m_prevRemainDistance = moved;
  m_prevPosition = transform().position();
}

void ServingWorkerController::LateUpdate() { KeepOnFloor(); }

}  // namespace game

/*
 * Steps a customer through his visit, one frame at a time. Update picks a handler by character
 * state: while moving he heads for m_curTargetSeat, and on arrival ArriveAt decides from the
 * seat's type what happens next; idle or seated, he acts on the seat he occupies in m_curSeat.
 * SetSeatTarget starts the walk that ends in the next ArriveAt, so the two together chain the
 * steps. m_customerState separates uses of the same kind of seat, such as an entrance point that
 * also serves as exit. Queue, chair and bill changes are written to UserDataManager in the same
 * step, and must stay paired with it.
 */
#include "game/characters/customers/customer_controller.h"

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/templates/field_reader.h"
#include "game/characters/customers/buffet_line.h"
#include "game/characters/customers/chair_seat.h"
#include "game/characters/customers/chair_seat_buffet.h"
#include "game/characters/customers/npc_generate_manager.h"
#include "game/characters/customers/path_controller.h"
#include "game/characters/customers/waiting_line.h"
#include "game/core/game_manager.h"
#include "game/core/play_stats.h"
#include "game/core/stage.h"
#include "game/core/variable_manager.h"
#include "game/data/data_manager.h"
#include "game/items/customer_stack.h"
#include "game/save/user_data_manager.h"
#include "game/sushibar/sushibar.h"

namespace game {

namespace {

// How long a paying customer waits behind a place that someone is walking to before the
// place's stale walkers are dropped.
constexpr float kIncommingCheckTime = 5.0f;

Stage* CurrentStage() {
  GameManager* gm = GameManager::existing();
  return gm ? gm->CurrentStage.get() : nullptr;
}

// Squared, which saves a root; the results are only tested against zero.
float Distance2(glm::vec3 a, glm::vec3 b) { return glm::dot(a - b, a - b); }

}  // namespace

void CustomerContoller::Read(eng::FieldReader& r) {
  HumanController::Read(r);
  r.Ref("m_customerStack", m_customerStack);
}

// Null without a current stage. Callers treat that like a full queue or a missing exit.
PathController* CustomerContoller::Paths() {
  Stage* stage = CurrentStage();
  return stage ? stage->PathManager() : nullptr;
}

void CustomerContoller::Initialize() {
  m_customerState = game::CustomerState::Visit;
  m_curSeat = nullptr;
  m_curTargetSeat = nullptr;
  m_payMoney = 0;
  Stage* stage = CurrentStage();
  m_eatFoodMinimumCount = stage ? stage->GetRandomEatFoodCount() : 1;
  m_waitSeatTime = 0;
  m_waitFoodTime = 0;
  m_countedWaiting = false;
  if (CustomerStack* tray = m_customerStack.get()) tray->Initialize();
  m_targetPosition = m_prevPosition = transform().position();
  m_prevRemainDistance = 0;
  if (eng::NavMeshAgent* ai = Agent()) {
    ai->SetEnabled(true);
    ai->ResetPath();
  }
  HumanController::Initialize();
  // The base sets Idle only when the state changes; the agent must stand either way.
  if (eng::NavMeshAgent* ai = Agent()) ai->SetCanMove(false);
  if (eng::Animator* a = Animator()) {
    a->SetBool("Pickup", false);
    a->SetBool("Eat", false);
  }
}

void CustomerContoller::Initialize(VisitLine* visitLine) {
  Initialize();
  // The target is set without SetMove, so he stays Idle while UpdateIdle counts this second down.
  // His first walk leads to the point he already stands on, and ArriveAt then sends him to the
  // next one.
  m_waitSeatTime = 1;
  m_curTargetSeat = visitLine;
  if (!visitLine) return;
  transform().SetPosition(visitLine->transform().position());
  transform().SetRotation(visitLine->transform().rotation());
  m_targetPosition = m_prevPosition = transform().position();
  if (eng::NavMeshAgent* ai = Agent()) ai->Warp(transform().position());
}

void CustomerContoller::Load_SetSeat(CustomerSeat* seat, int32_t payMoney) {
  m_payMoney = payMoney;
  m_curSeat = seat;
  m_curTargetSeat = nullptr;
  if (!seat) return;
  // Restored into the queue: he is one of the saved waiting count already.
  if (dynamic_cast<WaitingLine*>(seat) && !dynamic_cast<CounterWaitingLine*>(seat)) m_countedWaiting = true;
  seat->SeatCustomer(this);
  if (auto* chair = dynamic_cast<ChairSeat*>(seat)) {
    chair->Seat();
    m_customerState = game::CustomerState::Eat;
    // A tuna may not be there when the stage comes back: one more slice, then he pays.
    if (Sushibar* bar = chair->Station(); bar && bar->ServesTuna()) m_eatFoodMinimumCount = 1;
  } else if (dynamic_cast<CounterWaitingLine*>(seat)) {
    // Tested before WaitingLine because a counter place passes both casts; in the other order a
    // paying customer would come back as a visitor.
    m_customerState = game::CustomerState::Pay;
  } else if (dynamic_cast<WaitingLine*>(seat)) {
    m_customerState = game::CustomerState::Visit;
  } else if (dynamic_cast<BuffetLine*>(seat)) {
    m_customerState = game::CustomerState::Buffet;
    transform().SetPosition(seat->transform().position());
    transform().SetRotation(seat->transform().rotation());
    if (eng::NavMeshAgent* ai = Agent()) ai->Warp(transform().position());
    SetState(game::CharacterState::Idle);
  }
}

void CustomerContoller::SetState(game::CharacterState state) {
  HumanController::SetState(state);
  AgentFollows(state);
  if (state == game::CharacterState::Seat) {
    if (eng::Animator* a = Animator()) a->SetBool("Pickup", false);
  } else if (IsFreeState(state)) {
    // Taken from the tray again at each change, so a customer with dishes keeps the carrying pose
    // when he stops or walks on.
    SetPickupAnimation();
  }
}

void CustomerContoller::SetMove() {
  if (eng::NavMeshAgent* ai = Agent()) {
    ai->SetDestination(m_targetPosition);
    ai->SetCanMove(true);
  }
  SetState(game::CharacterState::Move);
  m_prevPosition = transform().position();
  m_prevRemainDistance = 0;
}

// The position is separate from the seat because a chair is approached at its NPCTransform, not at
// its own position.
void CustomerContoller::SetSeatTarget(CustomerSeat* customerSeat, glm::vec3 position) {
  m_curTargetSeat = customerSeat;
  m_targetPosition = position;
  SetMove();
}

void CustomerContoller::LeaveSeat() { m_curSeat = nullptr; }

// The flag makes repeated calls harmless: LeaveRestaurant calls this even for a customer let in
// long ago, and the saved count still drops only once.
void CustomerContoller::LeaveWaitingCount() {
  if (!m_countedWaiting) return;
  m_countedWaiting = false;
  UserDataManager* ud = UserDataManager::instance();
  ud->SetWaitCustomerCount(ud->WaitCustomerCount() - 1);
}

void CustomerContoller::LeaveCounter() {
  ++game::Stats().customersServed;
  // Must come before LeaveRestaurant, which clears m_curSeat; afterwards the place to hand on
  // could no longer be found.
  if (auto* line = dynamic_cast<WaitingLine*>(m_curSeat.get())) line->GetNextCustomer();
  LeaveRestaurant();
}

void CustomerContoller::LeaveRestaurant() {
  // Turned away from the queue before being let in: he no longer waits.
  LeaveWaitingCount();
  m_curSeat = nullptr;
  // Set before the walk starts: on arrival ArriveAt returns him to the pool only in this state,
  // and otherwise would send him along the route or into the queue.
  m_customerState = game::CustomerState::Leave;
  PathController* paths = Paths();
  VisitLine* exit = paths ? paths->GetRandomCustomerGenerate() : nullptr;
  // The exit is his target, so arriving there returns him to the pool.
  if (exit) SetSeatTarget(exit, exit->transform().position());
  else ReturnToPool();
}

// Example: he wants 2 dishes, each priced 50. After the first the bill is 50 and the count 1, so
// the chair record is saved and he stays. After the second the bill is 100 and the count 0: with a
// free counter place the result is false; with none the record is saved with 100, the result is
// true, and UpdateSeat keeps trying for a place. A kind without data costs nothing.
bool CustomerContoller::EatFood(PickupObjectType sushiType) {
  int32_t price = 0;
  if (sushiType == PickupObjectType::Tunadish) {
    if (Stage* stage = CurrentStage()) price = stage->GetTunaMoney();
  } else if (const game::SushiData* data = game::DataManager::instance()->FindSushiData(sushiType)) {
    price = data->Price;
  }
  // A bill restored from a save may already be near the limit; it stops there.
  m_payMoney = int32_t(std::clamp<int64_t>(int64_t(m_payMoney) + price, 0, std::numeric_limits<int32_t>::max()));
  --m_eatFoodMinimumCount;
  auto* chair = dynamic_cast<ChairSeat*>(m_curSeat.get());
  // Nothing more can come from a tuna table without tuna.
  if (chair && m_eatFoodMinimumCount > 0)
    if (Sushibar* bar = chair->Station(); bar && bar->OutOfFood()) m_eatFoodMinimumCount = 0;
  if (m_eatFoodMinimumCount <= 0 && chair && GoToCounter(*chair)) return false;
  if (chair) UserDataManager::instance()->AddSushibarCustomer(chair->No(), m_payMoney);
  return true;
}

bool CustomerContoller::GoToCounter(ChairSeat& chair) {
  PathController* paths = Paths();
  WaitingLine* line = paths ? paths->GetCounterWaitingLine() : nullptr;
  if (!line) return false;
  UserDataManager* ud = UserDataManager::instance();
  ud->RemoveSushibarCustomer(chair.No());
  // The chair is not told here. UpdateSeat calls StandUp itself, and EatFood passes the news on
  // through its false result.
  m_curSeat = nullptr;
  line->RegistIncommingList(this);
  SetSeatTarget(line, line->transform().position());
  m_customerState = game::CustomerState::Pay;
  ud->AddWaitCounterCustomer(m_payMoney);
  return true;
}

void CustomerContoller::Update() {
  const float dt = scene().time().deltaTime;
  switch (CharacterState()) {
    case game::CharacterState::Idle: UpdateIdle(dt); break;
    case game::CharacterState::Seat: UpdateSeat(); break;
    case game::CharacterState::Move: UpdateMove(); break;
    default: break;
  }
}

void CustomerContoller::SitOn(ChairSeat& chair) {
  m_curSeat = &chair;
  m_curTargetSeat = nullptr;
  m_customerState = game::CustomerState::Eat;
  chair.Seat();
}

void CustomerContoller::UpdateIdle(float dt) {
  // A pending target goes before the occupied seat; the queue and buffet steps below run only when
  // he is heading nowhere.
  if (CustomerSeat* target = m_curTargetSeat.get()) {
    if (auto* chair = dynamic_cast<ChairSeat*>(target)) {
      SitOn(*chair);
    } else if (auto* visit = dynamic_cast<VisitLine*>(target)) {
      m_waitSeatTime -= dt;
      if (m_waitSeatTime < 0) SetSeatTarget(visit, visit->transform().position());
    }
    return;
  }
  if (auto* buffet = dynamic_cast<BuffetLine*>(m_curSeat.get())) {
    UpdateBuffetLine(*buffet, dt);
    return;
  }
  auto* line = dynamic_cast<WaitingLine*>(m_curSeat.get());
  if (!line) return;
  if (line->Customer() != this) {
    RedirectInQueue(*line);
    return;
  }
  // Only paying customers move themselves up. A place without a Prev has nobody ahead, so its
  // customer stays put.
  if (m_customerState == game::CustomerState::Pay && line->Prev()) MoveUpInCounterQueue(*line, dt);
}

void CustomerContoller::RedirectInQueue(WaitingLine& line) {
  // Still expected at this place, so he may yet get it and is left alone.
  if (line.IsContainsIncommingList(this)) return;
  PathController* paths = Paths();
  WaitingLine* found = nullptr;
  if (m_customerState == game::CustomerState::Pay) {
    found = paths ? paths->GetCounterWaitingLine() : nullptr;
    // m_curSeat is kept, so UpdateIdle comes back here next frame and asks again. A visitor
    // without a place leaves instead.
    if (!found) return;
    m_curSeat = nullptr;
  } else {
    found = paths ? paths->GetWaitingLine() : nullptr;
    if (!found) {
      LeaveRestaurant();
      return;
    }
  }
  found->RegistIncommingList(this);
  SetSeatTarget(found, found->transform().position());
}

// Asks the place ahead to take its next customer when it is empty with nobody on the way, when its
// holder is no longer paying, or when its holder neither stands there nor heads there.
// m_waitSeatTime runs from his arrival, where ArriveAt sets it to zero.
void CustomerContoller::MoveUpInCounterQueue(WaitingLine& line, float dt) {
  m_waitSeatTime += dt;
  WaitingLine* ahead = line.Prev();
  CustomerContoller* aheadCustomer = ahead->Customer();
  if ((!aheadCustomer && ahead->IncommingCustomerCount() == 0) ||
      (aheadCustomer && aheadCustomer->CustomerState() != game::CustomerState::Pay)) {
    ahead->GetNextCustomer();
  } else if (aheadCustomer == this) {
    // He already holds the place ahead, so the one he stands on can go to the customer behind him.
    line.GetNextCustomer();
  } else if (!aheadCustomer) {
    // The time is not reset here: beyond five seconds the check repeats each frame for as long as
    // the place ahead stays empty but expected.
    if (m_waitSeatTime > kIncommingCheckTime) ahead->IncommingCheck();
  } else if (aheadCustomer->CurSeat() != ahead && aheadCustomer->CurTargetSet() != ahead) {
    ahead->GetNextCustomer();
  }
}

void CustomerContoller::UpdateSeat() {
  auto* chair = dynamic_cast<ChairSeat*>(m_curSeat.get());
  if (!chair || m_customerState != game::CustomerState::Eat) return;
  if (auto* buffet = dynamic_cast<ChairSeat_Buffet*>(chair); buffet && !buffet->Eat()) buffet->SetTargetFood(true);
  // Done, but every counter place was taken after his last dish: with no dish to come the
  // chair would stay blocked, so he keeps looking for a counter place while he sits.
  if (m_eatFoodMinimumCount <= 0 && !chair->Eat() && GoToCounter(*chair)) {
    // GoToCounter has already cleared m_curSeat, so the chair is reached through the local
    // pointer.
    chair->StandUp();
    return;
  }
  chair->ServeWaitingFood();
  if (chair->Eat() || !chair->Station()) {
    // Eating restarts the wait, so the limit applies to each gap between dishes and not to the
    // whole meal. A chair without a station has no limit.
    m_waitFoodTime = 0;
    return;
  }
  // A table's dish comes only when its chef has something to cook (a tuna table needs a
  // tuna). A customer who has waited long enough stops ordering: with something eaten he
  // pays as soon as a counter place is free, with nothing eaten he walks out, so the chair
  // goes to the next customer.
  m_waitFoodTime += scene().time().deltaTime;
  if (m_waitFoodTime < VariableManager::instance()->TableWaitFoodTime) return;
  m_waitFoodTime = 0;
  m_eatFoodMinimumCount = 0;
  // With the count now zero, the counter check above takes over from the next frame on.
  if (m_payMoney > 0) return;
  // Nothing was eaten, so no bill moves to the counter list; the chair's record simply goes.
  UserDataManager::instance()->RemoveSushibarCustomer(chair->No());
  chair->StandUp();
  LeaveRestaurant();
}

void CustomerContoller::UpdateMove() {
  eng::NavMeshAgent* ai = Agent();
  CustomerSeat* target = m_curTargetSeat.get();
  const glm::vec3 here = transform().position();
  // Without an agent he counts as arrived at once, so the visit still advances.
  if (ai && !ai->HasArrived()) {
    // Stuck short of a chair: standing still for two frames. Equal non-zero steps are just
    // walking at full speed and are not re-planned.
    const float moved = Distance2(here, m_prevPosition);
    // Both the last step and this one must be zero: with squared steps of 0.04, 0 and 0, the path
    // is planned again on the third frame.
    if (moved == 0 && m_prevRemainDistance == 0)
      if (auto* chair = dynamic_cast<ChairSeat*>(target)) ai->SetDestination(chair->NPCTransform()->position());
    if (auto* buffet = dynamic_cast<BuffetLine*>(target)) UpdateBuffetWalk(*buffet);
  } else {
    ArriveAt(target);
    // ArriveAt may have given him back to the pool, and then his step fields are no longer his to
    // write.
    if (!gameObject()->activeSelf()) return;
  }
  // Despite its name this holds the squared length of the latest step, not the distance left to
  // the target.
  m_prevRemainDistance = Distance2(here, m_prevPosition);
  m_prevPosition = here;
}

void CustomerContoller::ArriveAt(CustomerSeat* target) {
  if (!target) {
    SetState(game::CharacterState::Idle);
    return;
  }
  if (auto* visit = dynamic_cast<VisitLine*>(target)) {
    if (m_customerState == game::CustomerState::Leave) {
      ReturnToPool();
    } else if (VisitLine* next = visit->GetNextVisitLine()) {
      SetSeatTarget(next, next->transform().position());
    } else {
      JoinQueue();
    }
    return;
  }
  if (auto* chair = dynamic_cast<ChairSeat*>(target)) {
    SitOn(*chair);
    if (auto* buffet = dynamic_cast<ChairSeat_Buffet*>(chair)) {
      CustomerStack* tray = GetCustomerStack();
      // From here on he eats exactly what he carried: with 3 dishes on the tray, the third brings
      // the count to 0 and EatFood looks for a counter place.
      m_eatFoodMinimumCount = tray ? tray->StackCount() : 0;
      if (tray) buffet->MoveFood(*tray, true);
    }
    return;
  }
  if (auto* buffet = dynamic_cast<BuffetLine*>(target)) {
    ArriveAtBuffetLine(*buffet);
    return;
  }
  if (auto* line = dynamic_cast<WaitingLine*>(target)) {
    m_curSeat = line;
    m_waitSeatTime = 0;
    m_curTargetSeat = nullptr;
    if (m_customerState == game::CustomerState::Pay && line->CheckPrevCustomerDistance(this)) return;
    SetState(game::CharacterState::Idle);
    line->SeatCustomer(this);
    return;
  }
  // Any other seat (the VIP's): he stands there.
  m_curSeat = target;
  m_curTargetSeat = nullptr;
  SetState(game::CharacterState::Idle);
}

void CustomerContoller::JoinQueue() {
  PathController* paths = Paths();
  WaitingLine* line = paths ? paths->GetWaitingLine() : nullptr;
  if (!line) {
    LeaveRestaurant();
    return;
  }
  line->RegistIncommingList(this);
  SetSeatTarget(line, line->transform().position());
  // Flag and saved count rise together, and only once a place was found; LeaveWaitingCount takes
  // both back.
  m_countedWaiting = true;
  UserDataManager* ud = UserDataManager::instance();
  ud->SetWaitCustomerCount(ud->WaitCustomerCount() + 1);
}

void CustomerContoller::ReturnToPool() {
  m_curSeat = nullptr;
  m_curTargetSeat = nullptr;
  NPCGenerateManager::instance()->ReturnCustomerContoller(this);
}

}  // namespace game

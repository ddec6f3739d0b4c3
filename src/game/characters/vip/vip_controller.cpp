/*
 * Runs a VIP visit as a chain of walks with a timed offer in the middle. SetSeatTarget starts a
 * walk, UpdateMove notices its end, and ArriveAt picks the next target from the customer state:
 * Visit goes on inward, Leave ends at the pool. At the seat, UpdatePay runs one of two clocks, and
 * the trigger callbacks choose which. Initialize has to come before Arrive: a customer state still
 * at Leave would send the VIP back to the pool at its first entrance point.
 */
#include "game/characters/vip/vip_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/templates/field_reader.h"
#include "game/characters/customers/customer_seat.h"
#include "game/characters/customers/npc_generate_manager.h"
#include "game/characters/customers/path_controller.h"
#include "game/characters/player/player_controller.h"
#include "game/core/game_manager.h"
#include "game/core/stage.h"
#include "game/core/variable_manager.h"
#include "game/save/user_data_manager.h"
#include "game/services/ad_manager.h"
#include "game/ui/hud/ui_global.h"
#include "game/ui/hud/ui_in_game.h"
#include "game/ui/indicators/ui_indicator.h"
#include "game/ui/indicators/ui_indicator_controller.h"

namespace game {

namespace {

// Gives null without a manager or a stage; Paths() and Indicators() pass such gaps on, and their
// callers check for null.
Stage* CurrentStage() {
  GameManager* gm = GameManager::existing();
  return gm ? gm->CurrentStage.get() : nullptr;
}

PathController* Paths() {
  Stage* stage = CurrentStage();
  return stage ? stage->PathManager() : nullptr;
}

UIIndicatorController* Indicators() {
  UIInGame* ui = UIInGame::existing();
  return ui ? ui->IndicatorController() : nullptr;
}

// The gauges fill from 0 to 1; a zero time from the tunables shows a full gauge rather than
// dividing by zero.
float Fill(float time, float total) { return total > 0 ? time / total : 1.0f; }

}  // namespace

void VIPController::Read(eng::FieldReader& r) {
  HumanController::Read(r);
  r.RefList("m_items", m_items);
}

void VIPController::Initialize() {
  HumanController::Initialize();
  m_customerState = game::CustomerState::Visit;
  m_enterTime = 0;
  m_curTargetSeat = nullptr;
  m_vipMoney = 0;
  m_waitTime = 0;
  m_playerEnter = false;
  m_ads = false;
  m_curSeat = nullptr;
  m_targetPosition = transform().position();
  StandAgent();
  m_uIIndicatorVIP = nullptr;
  SetItem(false);
}

void VIPController::SetState(game::CharacterState state) {
  HumanController::SetState(state);
  AgentFollows(state);
}

// The entrance is also the first target, so the walk ends where it began and ArriveAt moves the
// VIP on to the next point of the route.
void VIPController::Arrive(VisitLine& entrance) {
  transform().SetPosition(entrance.transform().position());
  transform().SetRotation(entrance.transform().rotation());
  m_targetPosition = transform().position();
  // The pooled agent would otherwise start from where the last VIP walked out.
  if (eng::NavMeshAgent* ai = Agent()) ai->Warp(transform().position());
  SetSeatTarget(&entrance);
}

void VIPController::SetItem(bool active) {
  for (auto& item : m_items)
    if (eng::GameObject* go = item.get()) go->SetActive(active);
}

void VIPController::SetMove() {
  if (eng::NavMeshAgent* ai = Agent()) {
    ai->SetDestination(m_targetPosition);
    ai->SetCanMove(true);
  }
  SetState(game::CharacterState::Move);
}

// With no seat the target is the VIP's own position, so it still enters Move and finishes through
// the usual arrival.
void VIPController::SetSeatTarget(CustomerSeat* customerSeat) {
  m_curTargetSeat = customerSeat;
  m_targetPosition = customerSeat ? customerSeat->transform().position() : transform().position();
  SetMove();
}

// The seat is freed before its handle is dropped, and the state becomes Leave before the walk
// starts, because ArriveAt reads it to tell an exit from an entrance.
void VIPController::Leave() {
  if (CustomerSeat* seat = m_curSeat.get()) seat->LeaveCustomer();
  m_curSeat = nullptr;
  m_playerEnter = false;
  m_vipMoney = 0;
  m_customerState = game::CustomerState::Leave;
  if (UIIndicatorController* indicators = Indicators()) indicators->ReturnIndicatorVIP(&transform());
  m_uIIndicatorVIP = nullptr;
  SetItem(false);
  PathController* paths = Paths();
  VisitLine* exit = paths ? paths->GetRandomWorkerGenerate() : nullptr;
  // The exit is the target, so arriving there gives the VIP back to the pool.
  if (exit) SetSeatTarget(exit);
  else ReturnToPool();
}

bool VIPController::IsPlayer(eng::Collider& other) {
  // The player's own body, not a trigger volume the player object may carry.
  eng::GameObject* go = other.gameObject();
  return !other.isTrigger && go && go->GetComponent<PlayerController>();
}

// Entering restarts the interaction clock but leaves m_waitTime alone; only the marker's wait
// gauge is blanked while the player stands there.
void VIPController::OnTriggerEnter(eng::Collider& other) {
  if (!IsPlayer(other)) return;
  if (CharacterState() != game::CharacterState::Idle || m_customerState != game::CustomerState::Pay) return;
  m_playerEnter = true;
  m_enterTime = 0;
  if (UIIndicatorVIP* marker = m_uIIndicatorVIP.get()) {
    marker->SetInteractionGauge(0);
    marker->SetGauge(0);
  }
}

// Shows the wait where it stopped: 6 seconds waited out of 10 puts the gauge back at 0.6.
void VIPController::OnTriggerExit(eng::Collider& other) {
  if (!IsPlayer(other) || !m_playerEnter) return;
  m_playerEnter = false;
  if (UIIndicatorVIP* marker = m_uIIndicatorVIP.get()) {
    marker->SetGauge(Fill(m_waitTime, VariableManager::instance()->VIPWaitTime));
    marker->SetInteractionGauge(0);
  }
}

void VIPController::Update() {
  const float dt = scene().time().deltaTime;
  switch (CharacterState()) {
    case game::CharacterState::Move: UpdateMove(); break;
    case game::CharacterState::Idle:
      // Both clocks stand still while an advert is pending, so the VIP can't time out or ask for a
      // second one meanwhile.
      if (m_customerState == game::CustomerState::Pay && !m_ads) UpdatePay(dt);
      break;
    default: break;
  }
}

void VIPController::UpdateMove() {
  eng::NavMeshAgent* ai = Agent();
  // Without an agent the VIP counts as arrived at once.
  if (ai && !ai->HasArrived()) return;
  // Idle is set before ArriveAt, which may start the next walk; the other way round would
  // overwrite its Move and strand the VIP at that point.
  SetState(game::CharacterState::Idle);
  ArriveAt(m_curTargetSeat.get());
}

// Visit lines are the points of the route and any other seat is the VIP seat. On the way in it
// follows GetNextVisitLine until there is none, then heads for the seat.
void VIPController::ArriveAt(CustomerSeat* target) {
  if (auto* visit = dynamic_cast<VisitLine*>(target)) {
    if (m_customerState == game::CustomerState::Leave) {
      ReturnToPool();
    } else if (VisitLine* next = visit->GetNextVisitLine()) {
      SetSeatTarget(next);
    } else {
      PathController* paths = Paths();
      CustomerSeat* seat = paths ? paths->GetVIPSeat() : nullptr;
      // A stage without a VIP seat has nowhere for it to wait: it walks out at once, so the
      // next VIP is still scheduled.
      if (seat) SetSeatTarget(seat);
      else Leave();
    }
    return;
  }
  if (target) SitAtVIPSeat(*target);
}

// Pay is the state that opens the offer: OnTriggerEnter and Update ignore the player and the
// clocks until it is set. The bonus is fixed here, so the marker and the payout use the same
// amount.
void VIPController::SitAtVIPSeat(CustomerSeat& seat) {
  Stage* stage = CurrentStage();
  m_vipMoney = stage ? stage->GetVipMoney() : 0;
  m_curSeat = &seat;
  seat.m_customer = gameObject();
  m_curTargetSeat = nullptr;
  m_customerState = game::CustomerState::Pay;
  if (eng::NavMeshAgent* ai = Agent()) ai->SetRotation(seat.transform().rotation());
  m_waitTime = 0;
  if (UIIndicatorController* indicators = Indicators()) {
    m_uIIndicatorVIP = indicators->GenerateIndicatorVIPIndicator(&transform());
    if (UIIndicatorVIP* marker = m_uIIndicatorVIP.get()) marker->Initialize(m_vipMoney);
  }
  SetItem(true);
}

// The wait clock runs only while the player is away and keeps its value in between. With a wait of
// 10 seconds, a player who comes at 6 and steps out again leaves the VIP 4 more seconds.
void VIPController::UpdatePay(float dt) {
  VariableManager* vars = VariableManager::instance();
  UIIndicatorVIP* marker = m_uIIndicatorVIP.get();
  if (!m_playerEnter) {
    m_waitTime += dt;
    if (marker) marker->SetGauge(Fill(m_waitTime, vars->VIPWaitTime));
    if (m_waitTime > vars->VIPWaitTime) Leave();
    return;
  }
  m_enterTime += dt;
  if (marker) marker->SetInteractionGauge(Fill(m_enterTime, vars->VIPInteractionTime));
  if (m_enterTime > vars->VIPInteractionTime) AskForAdvert();
}

void VIPController::AskForAdvert() {
  m_ads = true;
  eng::Ref<VIPController> self(this);
  AdManager::instance()->ShowReward(RewardVideo::VIPMoney, [self](bool watched) {
    // A VIP given back to the pool meanwhile has stale handles: nothing to pay or reset.
    if (VIPController* vip = self.get()) vip->OnAdvertResult(watched);
  });
}

// An advert that wasn't watched keeps the VIP at its seat with the interaction clock at zero, so a
// player still standing there is asked again after another full VIPInteractionTime.
void VIPController::OnAdvertResult(bool watched) {
  if (watched && m_customerState == game::CustomerState::Pay) {
    // Paid out before Leave, which sets m_vipMoney to zero.
    const int32_t money = m_vipMoney;
    UserDataManager::instance()->AddMoney(money);
    UIGlobal::instance()->GenerateMoneyEffect(
        money, &transform(), [] { UIGlobal::instance()->RefreshGold(false); }, 0.01f, true, true);
    Leave();
  }
  m_enterTime = 0;
  m_ads = false;
}

// Each visit ends here, after the walk out or straight from Leave when there is no exit to walk
// to. RefreshVIPTime belongs to every return, as the next VIP is not due without it.
void VIPController::ReturnToPool() {
  m_curSeat = nullptr;
  m_curTargetSeat = nullptr;
  NPCGenerateManager* npc = NPCGenerateManager::instance();
  npc->ReturnVIPController(this);
  npc->RefreshVIPTime();
}

}  // namespace game

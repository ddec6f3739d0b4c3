#include "game/stations/counter_seat.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/templates/field_reader.h"
#include "game/characters/character_type.h"
#include "game/characters/customers/path_controller.h"
#include "game/characters/human_controller.h"
#include "game/core/game_manager.h"
#include "game/core/game_sound.h"
#include "game/core/play_stats.h"
#include "game/core/stage.h"
#include "game/core/variable_manager.h"
#include "game/items/money_object_stack.h"
#include "game/items/pickup_object_manager.h"
#include "game/save/user_data_manager.h"
#include "game/stations/station_feedback.h"

namespace game {

void CounterSeat::Read(eng::FieldReader& r) {
  WorkerSeat::Read(r);
  r.Field("m_audio", m_audio);
  r.Field("m_audioStartTime", m_audioStartTime);
}

game::MoneyObjectStack* CounterSeat::MoneyStack() const { return dynamic_cast<game::MoneyObjectStack*>(ObjectStack()); }

CounterPayer* CounterSeat::CurrentPayCustomer() const {
  return dynamic_cast<CounterPayer*>(m_currentPayCustomer.get());
}

bool CounterSeat::TakesPayments() const {
  GameManager* gm = GameManager::existing();
  Stage* stage = gm ? gm->CurrentStage.get() : nullptr;
  PathController* paths = stage ? stage->PathManager() : nullptr;
  const CounterSeat* serving = paths ? paths->QueueCounter() : nullptr;
  return !serving || serving == this;
}

void CounterSeat::Initialize() {
  WorkerSeat::Initialize();
  game::MoneyObjectStack* pile = MoneyStack();
  // The stage saves one count of bundles, all of them paid at the counter that serves the
  // queue: only its pile pictures them. Every counter showing the count put the same money on
  // show twice, and whichever pile the player walked over first took all of it.
  if (!pile || !TakesPayments()) return;
  const int32_t saved = UserDataManager::instance()->MoneyStack();
  PickupObjectManager* pool = PickupObjectManager::instance();
  for (int32_t i = pile->StackCount(); i < saved && pile->RemainCount() > 0; ++i)
    if (PickupObject* bundle = pool->CreatePickupObject(PickupObjectType::Money)) pile->AddStack(bundle, true);
}

void CounterSeat::InteractionStay() {
  WorkerSeat::InteractionStay();
  m_counterTime = -1;
  HumanController* worker = Worker();
  if (!worker) return;
  worker->SetState(CharacterState::Counter);
  if (!WorkerIsPlayer()) UserDataManager::instance()->AddWorkerPosition(CharacterType::Counter);
}

void CounterSeat::InteractionStayOut() {
  HumanController* worker = Worker();
  WorkerSeat::InteractionStayOut();
  if (worker && m_seatedIsPlayer) worker->SetCharacter(CharacterType::Normal);
  // The customer's time stops; the next cashier starts it afresh.
  m_counterTime = -1;
  HideGauge();
  if (CurrentPayCustomer()) AskForCashier(true);
  if (!m_seatedIsPlayer) UserDataManager::instance()->RemoveWorkerPosition(CharacterType::Counter);
}

void CounterSeat::RegistPayHuman(CounterPayer* customer) {
  // A bubble over the customer before goes with him.
  AskForCashier(false);
  m_currentPayCustomer = dynamic_cast<eng::Component*>(customer);
  AskForCashier(state != ObjectInteractionStayState::Stay);
}

void CounterSeat::AskForCashier(bool ask) {
  eng::Component* customer = m_currentPayCustomer.get();
  if (!ask || !customer) {
    m_think.Hide();
    return;
  }
  m_think.Show(&customer->transform(), "Counter");
}

void CounterSeat::Work(float dt) {
  if (state != ObjectInteractionStayState::Stay || !Worker()) return;
  // The frame's work time goes to the customers at the counter in turn: a payment that ends
  // part-way through the frame hands the rest to the next customer if he is already there, and
  // a new customer's time runs from the frame he is seen in. A cashier then takes as many
  // payments an hour at any frame length; starting afresh a frame later lost up to two frames
  // a customer, more at a coarse step than at a fine one.
  float work = dt * (WorkerIsPlayer() ? 2.0f : 1.0f);
  for (int round = 0; round < kMaxPaymentsPerFrame && work > 0; ++round) {
    if (m_counterTime <= 0) {
      if (!CurrentPayCustomer()) return;
      m_counterTime = m_counterMaxTime = std::max(0.0f, VariableManager::instance()->CounterTime);
    }
    const float used = std::min(work, m_counterTime);
    m_counterTime -= used;
    work -= used;
    if (m_counterTime > 0) {
      ShowGauge(m_counterMaxTime > 0 ? (m_counterMaxTime - m_counterTime) / m_counterMaxTime : 1.0f);
      return;
    }
    CompletePay();
    HideGauge();
    // A worker who stood up in the customer's leaving takes no one else.
    if (state != ObjectInteractionStayState::Stay || !Worker()) return;
  }
}

void CounterSeat::CompletePay() {
  m_counterTime = -1;
  auto* customerComponent = m_currentPayCustomer.get();
  CounterPayer* customer = CurrentPayCustomer();
  if (!customer) return;
  UserDataManager* ud = UserDataManager::instance();
  const int32_t bill = customer->PayMoney();
  ud->RemoveWaitCounterCustomer(bill);
  const int32_t perBundle = VariableManager::instance()->MoneyPerBundle;
  const int32_t bundles = perBundle > 0 && bill > 0 ? bill / perBundle : 0;
  game::MoneyObjectStack* pile = MoneyStack();
  const glm::vec3 from = customerComponent->transform().position();
  PickupObjectManager* pool = PickupObjectManager::instance();
  for (int32_t idx = 0; pile && idx < bundles; ++idx) {
    PickupObject* bundle = pool->CreatePickupObject(PickupObjectType::Money);
    if (!bundle) continue;
    if (pile->RemainCount() > 0) pile->AddStack(bundle, false);
    else pile->SetTargetObject(bundle, idx);
    bundle->transform().SetPosition(from);
    bundle->SetFly(true, 1, 3, 0.6f);
  }
  ud->SetMoneyStack(ud->MoneyStack() + bundles);
  game::Stats().moneyCollected += int64_t(bundles) * perBundle;
  AskForCashier(false);
  m_currentPayCustomer = nullptr;
  // Last: the customer's leaving may already bring the next one to the counter.
  customer->LeaveCounter();
  if (WorkerIsPlayer()) stations::StrongVibrate();
  sound::Play(m_audio, m_audioStartTime);
}

}  // namespace game

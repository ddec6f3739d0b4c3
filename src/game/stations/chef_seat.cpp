/*
 * Runs a chef's cooking cycle and the variants for conveyor bars and tuna tables. CookSetting
 * takes an ingredient and sets the clock, Work runs the clock down each frame, HandOver offers the
 * dish, and CookComplete uses up the ingredient before CookSetting starts the next. The steps
 * share m_cookedFish, m_cookTime and cookingComplete: a held ingredient has either time left or
 * cookingComplete set, otherwise Work would neither cook it nor hand it over.
 */
#include "game/stations/chef_seat.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/templates/field_reader.h"
#include "game/characters/character_type.h"
#include "game/characters/human_controller.h"
#include "game/core/game_sound.h"
#include "game/data/data_manager.h"
#include "game/items/pickup_object_manager.h"
#include "game/items/stack.h"
#include "game/items/object_stack.h"
#include "game/items/tuna_stack.h"
#include "game/save/user_data_manager.h"
#include "game/sushibar/sushibar_checkers.h"
#include "game/sushibar/sushibar_table_tuna.h"

namespace game {

void ChefSeat::Read(eng::FieldReader& r) {
  WorkerSeat::Read(r);
  r.Field("m_audio", m_audio);
  r.Ref("m_fishParent", m_fishParent);
  r.Ref("m_cleaverParent", m_cleaverParent);
  r.Field("m_cleaver", m_cleaver);
}

// Looked up on each call from the level shared by all chef seats, so an upgrade also speeds up a
// dish already cooking.
float ChefSeat::SpeedFactor() {
  return game::DataManager::instance()->GetWorkerAbility(WorkerUpgradeType::CookSpeedUp, CookSpeedLv);
}

game::Stack* ChefSeat::InputStack() const { return ObjectStack(); }

eng::Transform* ChefSeat::FishParent() const {
  eng::GameObject* go = m_fishParent.get();
  return go ? &go->transform() : &transform();
}

void ChefSeat::Initialize() {
  eng::GameObject* rest = m_cleaverParent.get();
  m_cleaverCopy.Initialize(m_cleaver, rest ? &rest->transform() : &transform());
}

void ChefSeat::InteractionStay() {
  WorkerSeat::InteractionStay();
  CookSetting();
  HumanController* worker = Worker();
  if (!worker) return;
  worker->SetCharacter(CharacterType::Cooking);
  if (!WorkerIsPlayer()) UserDataManager::instance()->AddWorkerPosition(CharacterType::Cooking);
}

// The worker is fetched before the base class ends the stay, because it is still needed
// afterwards. The ingredient and its remaining time are left alone, so the next chef to sit down
// carries on with the same dish.
void ChefSeat::InteractionStayOut() {
  HumanController* worker = Worker();
  if (worker) worker->Unequip(m_cleaverCopy.Copy());
  WorkerSeat::InteractionStayOut();
  m_cleaverCopy.PutBack();
  if (worker && m_seatedIsPlayer) worker->SetCharacter(CharacterType::Normal);
  ShowSleep(false);
  HideGauge();
  if (!m_seatedIsPlayer) UserDataManager::instance()->RemoveWorkerPosition(CharacterType::Cooking);
}

void ChefSeat::ShowSleep(bool show) {
  if (!show) {
    m_sleepEffect.Hide();
    return;
  }
  if (HumanController* worker = Worker()) m_sleepEffect.Show(EffectType::Sleep, stations::HeadOf(*worker), stations::kOverHead);
}

void ChefSeat::Doze() {
  ShowSleep(true);
  if (HumanController* worker = Worker()) worker->SetState(CharacterState::Daze);
  EqupCleaver(false);
}

// Also called when a chef sits down again: with an ingredient still held, only the pose, the
// cleaver and the effect are restored, and the clock keeps its value.
void ChefSeat::CookSetting() {
  HumanController* worker = Worker();
  if (!worker) return;
  game::Stack* pile = InputStack();
  if (!m_cookedFish) {
    PickupObject* ingredient = pile ? pile->GetFish() : nullptr;
    if (!ingredient) {
      Doze();
      return;
    }
    ingredient->SetTargetTransform(FishParent());
    ingredient->SetFly(true, 1, 3, 0.6f);
    m_cookedFish = ingredient;
    m_cookTime = m_cookMaxTime = game::DataManager::instance()->GetFishData(ingredient->PickupObjectType()).CoolTime;
    // An ingredient without a cooking time is ready at once rather than taken for nothing.
    cookingComplete = m_cookTime <= 0;
  }
  worker->SetState(CharacterState::Cook);
  EqupCleaver(true);
  ShowSleep(false);
}

void ChefSeat::CookComplete() {
  cookingComplete = false;
  if (PickupObject* ingredient = m_cookedFish.get()) {
    // The kind is read from the ingredient, so the saved count is lowered before the object goes
    // back to the pool.
    UserDataManager::instance()->RemoveCookIngredientsCount(int32_t(ingredient->PickupObjectType()));
    PickupObjectManager::instance()->ReturnPickupObject(ingredient, true);
  }
  m_cookedFish = nullptr;
  // Work reads the overshoot from m_cookTime, so it must do that before calling this.
  m_cookTime = -1;
  if (WorkerIsPlayer()) stations::StrongVibrate();
}

void ChefSeat::EqupCleaver(bool equip) {
  eng::GameObject* cleaver = m_cleaverCopy.Ensure();
  HumanController* worker = Worker();
  if (equip) {
    if (worker) worker->Equip(cleaver, BodyPart::LeftWrist);
    return;
  }
  // Taken off the wrist first, then returned to its resting place.
  if (worker) worker->Unequip(cleaver);
  m_cleaverCopy.PutBack();
}

void ChefSeat::AnimatorReceive(const std::string& receiveEvent) {
  HumanController* worker = Worker();
  // The sound depends on the state too, so an animation event that arrives while the chef dozes
  // stays silent.
  if (receiveEvent == "CookSound" && worker && worker->CharacterState() == CharacterState::Cook)
    sound::Play(m_audio);
}

void ChefSeat::Work(float dt) {
  if (state != ObjectInteractionStayState::Stay || !Worker()) return;
  if (m_cookTime > 0) {
    // The clock counts CoolTime units, not seconds. With a CoolTime of 6 and a factor of 1.5, a
    // hired chef needs 4 s and the player 2 s.
    m_cookTime -= dt * SpeedFactor() * (WorkerIsPlayer() ? 2.0f : 1.0f);
    if (m_cookTime > 0) {
      ShowGauge(m_cookMaxTime > 0 ? (m_cookMaxTime - m_cookTime) / m_cookMaxTime : 1.0f);
      return;
    }
    // Done within this frame: the dish goes out now and the part of the frame left over
    // counts toward the next one, so a chef cooks as many dishes a minute at any frame rate.
    cookingComplete = true;
    HideGauge();
  }
  // Reached in the frame the cooking ends and again in each frame a refused dish waits, since
  // cookingComplete stays set until the hand-over succeeds.
  if (cookingComplete) {
    PickupObject* ingredient = m_cookedFish.get();
    if (!ingredient) {
      // The ingredient went back to the pool with its stage: nothing is left to hand over.
      cookingComplete = false;
      m_cookTime = -1;
      return;
    }
    const PickupObjectType dish = game::DataManager::instance()->GetFishData(ingredient->PickupObjectType()).SushiType;
    if (!HandOver(dish, FishParent()->position())) {
      // Waiting for a free plate: the time waited is not cooking time.
      m_cookTime = 0;
      return;
    }
    // If 0.05 was left and the frame took off 0.15, m_cookTime is -0.10 and the overshoot 0.10, so
    // a next dish of 3 starts at 2.9. After a wait it is 0.
    const float overshoot = -m_cookTime;
    CookComplete();
    CookSetting();
    // The floor keeps the time above zero when the overshoot exceeds the whole next dish. At zero
    // without cookingComplete the dish would be stuck; this way it finishes in the next frame, one
    // dish a frame at most.
    if (m_cookedFish && m_cookTime > 0) m_cookTime = std::max(m_cookTime - overshoot, 1e-6f);
    return;
  }
  game::Stack* pile = InputStack();
  // Wakes a dozing chef. Checking the count first avoids going through Doze again in each frame
  // with an empty pile.
  if (!m_cookedFish && pile && pile->StackCount() > 0) CookSetting();
}

void ChefSeat_Conveyor::Read(eng::FieldReader& r) {
  ChefSeat::Read(r);
  r.Ref("m_checker", m_checker);
}

bool ChefSeat::HandOver(PickupObjectType dish, glm::vec3 start) {
  // Without a station to take the dish the chef holds it, as when the belt is full.
  if (!m_cookAction) return false;
  Sushibar_FoodObject* blank = GetBlank();
  return blank && m_cookAction(dish, blank, start);
}

Sushibar_FoodObject* ChefSeat_Conveyor::GetBlank() {
  Sushibar_ChefChecker* checker = m_checker.get();
  return checker ? checker->GetRailBlank() : nullptr;
}

bool ChefSeat_Conveyor::HandOver(PickupObjectType dish, glm::vec3 start) {
  Sushibar_ChefChecker* checker = m_checker.get();
  return checker && checker->TryPutFood(dish, start);
}

// Null when there is no input pile or it is of another kind, so callers must check.
TunaStack* ChefSeat::TunaBoard() const { return dynamic_cast<TunaStack*>(InputStack()); }

// Fills in only what is unset: a table or pile already assigned is kept. The reference is the
// caller's own field, so a table found here is stored there.
void ChefSeat::JoinTunaTable(eng::Ref<Sushibar_TableTuna>& tableRef) {
  // A chef authored inside its tuna table's template finds the table above it, and works
  // from its board.
  if (!tableRef) tableRef = gameObject()->GetComponentInParent<Sushibar_TableTuna>();
  Sushibar_TableTuna* table = tableRef.get();
  if (table && !m_objectStack) m_objectStack = table->Tuna();
  if (TunaStack* board = TunaBoard(); board && table) board->Initialize(table);
}

void ChefSeat::CookFromTunaBoard() {
  HumanController* worker = Worker();
  if (!worker) return;
  TunaStack* board = TunaBoard();
  if (!m_cookedFish) {
    if (!board || !board->Max()) {
      Doze();
      return;
    }
    // The tuna stays on the board; each cooking cuts one slice from it.
    m_cookedFish = board->GetTuna();
    // The time is that of the Tuna kind, whatever object the board returned.
    m_cookTime = m_cookMaxTime = DataManager::instance()->GetFishData(PickupObjectType::Tuna).CoolTime;
    cookingComplete = m_cookTime <= 0;
  }
  worker->SetState(CharacterState::Cook);
  EqupCleaver(true);
  ShowSleep(false);
}

// Counterpart of CookComplete for tuna: the object is only let go, not returned to the pool, and
// no saved ingredient count is lowered here. The board is told last, once the seat's own state is
// cleared.
void ChefSeat::FinishTunaCooking() {
  m_cookedFish = nullptr;
  cookingComplete = false;
  m_cookTime = -1;
  if (WorkerIsPlayer()) stations::StrongVibrate();
  if (TunaStack* board = TunaBoard()) board->CookComplete();
}

}  // namespace game

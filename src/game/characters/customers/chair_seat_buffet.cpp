/*
 * Feeds a customer from the dishes he brought himself, one after another. SeatCustomer copies the
 * kinds on his tray into the chair's list, MoveFood lays the dishes on the table and offers the
 * first, and each finished meal strikes its kind off the list and offers the next. The list is
 * written to the user data under the chair's number whenever it changes. LeaveChair empties both
 * the list and the table.
 */
#include "game/characters/customers/chair_seat_buffet.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/templates/field_reader.h"
#include "game/characters/customers/customer_controller.h"
#include "game/core/game_manager.h"
#include "game/core/variable_manager.h"
#include "game/items/buffet_food.h"
#include "game/items/buffet_table_stack.h"
#include "game/items/customer_stack.h"
#include "game/save/user_data_manager.h"
#include "game/sushibar/sushibar.h"
#include "game/sushibar/sushibar_food_object.h"

namespace game {

namespace {

void SetEatAnimation(CustomerContoller* customer, bool eating) {
  if (!customer) return;
  if (eng::Animator* a = customer->Animator()) a->SetBool("Eat", eating);
}

}  // namespace

void ChairSeat_Buffet::Read(eng::FieldReader& r) {
  ChairSeat::Read(r);
  r.Ref("m_buffetTableStack", m_buffetTableStack);
}

void ChairSeat_Buffet::SaveFoodList() { UserDataManager::instance()->SetBuffetTableFoodList(m_no, m_foodTypeList); }

void ChairSeat_Buffet::SetFoodTypeList(std::vector<int32_t> list) {
  m_foodTypeList = std::move(list);
  SaveFoodList();
}

void ChairSeat_Buffet::SeatCustomer(CustomerContoller* customer) {
  ChairSeat::SeatCustomer(customer);
  CustomerStack* tray = customer ? customer->GetCustomerStack() : nullptr;
  // Without a customer or a tray the list becomes empty, and that is saved too, so no earlier
  // customer's dishes stay behind.
  m_foodTypeList = tray ? tray->FoodTypeList() : std::vector<int32_t>{};
  SaveFoodList();
  UserDataManager::instance()->AddSushibarCustomer(m_no, customer ? customer->PayMoney() : 0);
}

void ChairSeat_Buffet::MoveFood(CustomerStack& customerStack, bool fly) {
  if (BuffetTableStack* table = m_buffetTableStack.get()) table->MoveFood(customerStack, fly);
  SetTargetFood(fly);
}

void ChairSeat_Buffet::SetTargetFood(bool fly) {
  BuffetTableStack* table = m_buffetTableStack.get();
  if (Max() || !table) return;
  // The dish picked up here must end in one of two ways below: its plate is discarded once empty,
  // or it goes back on the table.
  Sushibar_FoodObject* food = table->PickupFood();
  if (!food) return;
  // Named with its class because the one-argument SetTargetFood here hides it. It returns nothing,
  // so HasDish is asked afterwards to learn whether the dish was taken.
  ChairSeat::SetTargetFood(*food, fly);
  // The dish has left its plate; the plate was made for that one dish.
  if (!food->HasDish()) {
    DiscardFoodObject(food);
    return;
  }
  // Nobody took it (the customer is gone): back on the table for the next offer.
  table->AddStackFoodObject(food);
}

void ChairSeat_Buffet::Eating(PickupObjectType sushiType, std::vector<PickupObject*> foods) {
  m_eat = true;
  SetEatAnimation(Customer(), true);
  std::vector<eng::Ref<PickupObject>> refs(foods.begin(), foods.end());
  eng::Ref<ChairSeat_Buffet> self(this);
  VariableManager* vm = VariableManager::instance();
  const float time = sushiType == PickupObjectType::Tunadish ? vm->TunaEatTime : vm->EatTime_A;
  // The dish already left the saved dishes on the stations when it was taken off the counter.
  GameManager::instance()->Delay(gameObject(), time, [self, sushiType, refs] {
    ChairSeat_Buffet* chair = self.get();
    if (!chair) return;
    chair->m_eat = false;
    // For that reason this calls CountEaten, where the plain chair calls FoodEaten.
    Sushibar::CountEaten(sushiType);
    CustomerContoller* customer = chair->Customer();
    SetEatAnimation(customer, false);
    // Strikes off a single entry, the first match: a list of 3, 5, 3 becomes 5, 3 after one dish
    // of kind 3.
    auto kind = std::find(chair->m_foodTypeList.begin(), chair->m_foodTypeList.end(), int32_t(sushiType));
    if (kind != chair->m_foodTypeList.end()) chair->m_foodTypeList.erase(kind);
    chair->SaveFoodList();
    const bool stays = customer && customer->EatFood(sushiType);
    // The plate goes onto the pile before the next offer, so SetTargetFood sees the new height. If
    // this plate filled the pile, nothing more is offered now.
    chair->ClearFoods(refs);
    if (stays) chair->SetTargetFood(true);
    else if (customer) chair->StandUp();
  });
}

// StandUp ends in this override. The list and table are emptied before the base version runs,
// because that one calls on the path controller for the next customer, and clearing afterwards
// could wipe the dishes he brings.
void ChairSeat_Buffet::LeaveChair() {
  m_foodTypeList.clear();
  SaveFoodList();
  if (BuffetTableStack* table = m_buffetTableStack.get()) table->Clear();
  ChairSeat::LeaveChair();
}

}  // namespace game

/*
 * Carries a chair through its customer's visit, one dish at a time. Seat puts the reserved
 * customer on the chair, WantsFood tells whether he can take a dish, and SetTargetFood or TakeFood
 * leads to Eating, which empties the plate, flies the dish over if asked and starts the eating
 * timer. When the timer ends, EatFood decides whether he stays or stands up, and the dish's
 * objects are put away. The flags m_sit and m_eat hold the state between these steps, and
 * LeaveChair reports the freed chair to the path controller.
 */
#include "game/characters/customers/chair_seat.h"

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/templates/field_reader.h"
#include "game/characters/customers/customer_controller.h"
#include "game/characters/customers/path_controller.h"
#include "game/core/game_manager.h"
#include "game/core/stage.h"
#include "game/core/variable_manager.h"
#include "game/items/chair_dish_object_stack.h"
#include "game/items/pickup_object.h"
#include "game/items/pickup_object_manager.h"
#include "game/sushibar/sushibar.h"
#include "game/sushibar/sushibar_food_object.h"

namespace game {

namespace {

// Flight of a dish from the plate to the spot in front of the customer.
constexpr float kDishFlyHeight = 0.0f;
constexpr float kDishFlyCurve = 0.5f;

eng::Transform* Or(const eng::Ref<eng::GameObject>& ref, eng::Transform& fallback) {
  eng::GameObject* go = ref.get();
  return go ? &go->transform() : &fallback;
}

void SetEatAnimation(CustomerContoller* customer, bool eating) {
  if (!customer) return;
  if (eng::Animator* a = customer->Animator()) a->SetBool("Eat", eating);
}

}  // namespace

void ChairSeat::Read(eng::FieldReader& r) {
  r.Field("m_no", m_no);
  r.Ref("m_dishStack", m_dishStack);
  r.Ref("m_npcTransform", m_npcTransform);
  r.Ref("m_seatTransform", m_seatTransform);
  r.Ref("m_foodTransform", m_foodTransform);
}

void ChairSeat::Start() { InitializeDishStack(); }

void ChairSeat::Initialize(EatAction eatAction) {
  m_eatAction = std::move(eatAction);
  InitializeDishStack();
}

// Start and Initialize both call this, in either order. The flag goes up only once a pile is
// found, so a call made without one leaves the work to a later call.
void ChairSeat::InitializeDishStack() {
  if (m_dishStackReady) return;
  ChairDishObjectStack* pile = m_dishStack.get();
  if (!pile) return;
  m_dishStackReady = true;
  pile->Initialize(m_no);
}

eng::Transform* ChairSeat::NPCTransform() const { return Or(m_npcTransform, transform()); }
eng::Transform* ChairSeat::SeatTransform() const { return Or(m_seatTransform, transform()); }
eng::Transform* ChairSeat::FoodTransform() const { return Or(m_foodTransform, transform()); }

bool ChairSeat::Max() const {
  ChairDishObjectStack* pile = m_dishStack.get();
  return pile && pile->Max();
}

// m_eat rises when a dish is taken, not when it lands, so the answer stays false through the
// flight as well as the meal and no second dish is asked for.
bool ChairSeat::WantsFood() const {
  const CustomerContoller* customer = Customer();
  return m_sit && !m_eat && customer && customer->CustomerState() == CustomerState::Eat && !Max();
}

void ChairSeat::TakeFood(Sushibar_FoodObject& food, bool fly, float moveCurveTime) {
  Eating(food, fly, moveCurveTime);
}

void ChairSeat::SetTargetFood(Sushibar_FoodObject& food, bool fly) {
  if (Max()) return;
  // A station that set an action takes over the serving entirely; otherwise the chair takes the
  // dish itself with the common flight time.
  if (m_eatAction) m_eatAction(*this, food, fly);
  else Eating(food, fly, Sushibar::kDishFlyTime);
}

void ChairSeat::Eating(Sushibar_FoodObject& food, bool fly, float moveCurveTime) {
  if (!food.HasDish()) return;
  m_eat = true;
  // The kind is read while the dish is still on the plate, because SetEat takes it off.
  const PickupObjectType sushiType = food.SushiType();
  std::vector<PickupObject*> foods = food.SetEat(FoodTransform(), fly);
  // With no flight, or no object to fly, no landing callback would ever come, so the meal starts
  // right here.
  if (!fly || foods.empty()) {
    Eating(sushiType, std::move(foods));
    return;
  }
  std::vector<eng::Ref<PickupObject>> refs(foods.begin(), foods.end());
  PickupObject* dish = foods.front();
  dish->SetTargetTransform(FoodTransform());
  eng::Ref<ChairSeat> self(this);
  // The first object carries the landing callback for the whole dish. The chair and the pieces are
  // held as references and looked up again on landing: a missing chair ends the matter, and
  // missing pieces are left out.
  dish->SetCallback([self, sushiType, refs](PickupObject&) {
    ChairSeat* chair = self.get();
    if (!chair) return;
    std::vector<PickupObject*> landed;
    for (auto& r : refs)
      if (PickupObject* p = r.get()) landed.push_back(p);
    chair->Eating(sushiType, std::move(landed));
  });
  dish->SetFly(true, kDishFlyHeight, kDishFlyCurve, moveCurveTime);
}

void ChairSeat::Eating(PickupObjectType sushiType, std::vector<PickupObject*> foods) {
  m_eat = true;
  SetEatAnimation(Customer(), true);
  VariableManager* vm = VariableManager::instance();
  // A tuna dish is what reaches a chair from a tuna table; the whole tuna never does.
  const bool tuna = sushiType == PickupObjectType::Tuna || sushiType == PickupObjectType::Tunadish;
  const float time = tuna ? vm->TunaEatTime : vm->EatTime_A;
  std::vector<eng::Ref<PickupObject>> refs(foods.begin(), foods.end());
  // Owned by the chair: a chair that goes with its stage never charges anybody.
  eng::Ref<ChairSeat> self(this);
  GameManager::instance()->Delay(gameObject(), time, [self, sushiType, refs] {
    ChairSeat* chair = self.get();
    if (!chair) return;
    // Lowered before StandUp can run, because that leads to LeaveChair, which offers the chair to
    // the path controller, and the chair must not look busy by then.
    chair->m_eat = false;
    Sushibar::FoodEaten(sushiType);
    // Looked up when the meal ends, not when it began. With nobody there the dish still counts as
    // eaten, but EatFood is not called.
    CustomerContoller* customer = chair->Customer();
    SetEatAnimation(customer, false);
    if (customer && !customer->EatFood(sushiType)) chair->StandUp();
    chair->ClearFoods(refs);
  });
}

void ChairSeat::ClearFoods(const std::vector<eng::Ref<PickupObject>>& foods) {
  PickupObjectManager* pool = PickupObjectManager::instance();
  // The object at index 0 serves as the dirty plate. Of three objects, the first goes onto the
  // pile and the other two back to the pool; without a pile all three go back. If the first has
  // vanished, nothing is piled.
  for (size_t i = 0; i < foods.size(); ++i) {
    PickupObject* item = foods[i].get();
    if (!item) continue;
    ChairDishObjectStack* pile = m_dishStack.get();
    if (i == 0 && pile) pile->AddStack(item, true);
    else pool->ReturnPickupObject(item, true);
  }
}

void ChairSeat::Seat() {
  m_sit = true;
  CustomerContoller* customer = Customer();
  if (!customer) return;
  eng::Transform* seat = SeatTransform();
  customer->transform().SetPosition(seat->position());
  customer->transform().SetRotation(seat->rotation());
  customer->SetState(CharacterState::Seat);
}

void ChairSeat::StandUp() {
  // The customer has to be moved first, since LeaveChair drops the reference to him.
  if (CustomerContoller* customer = Customer()) customer->transform().SetPosition(NPCTransform()->position());
  LeaveChair();
}

void ChairSeat::LeaveChair() {
  // The customer and m_sit are cleared before EnterSushibar, so the path controller is handed a
  // chair that is already free. If the game manager, stage or path controller is missing, only
  // that call is skipped.
  m_customer = nullptr;
  m_sit = false;
  GameManager* gm = GameManager::existing();
  Stage* stage = gm ? gm->CurrentStage.get() : nullptr;
  if (PathController* path = stage ? stage->PathManager() : nullptr) path->EnterSushibar(*this);
}

}  // namespace game

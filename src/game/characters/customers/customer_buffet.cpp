// A customer's steps on the buffet line: let in from the queue onto the first place, along
// the counter place by place (taking dishes at each chef he wants some from, one a second),
// and from the end place to a chair or, empty-handed, out.
//
// The save follows him all the way: while he is on the line he is one of the buffet
// customer count, and the dishes he carries are the saved list of the place he stands on or
// walks to, rewritten whenever the tray or the place changes.
#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/characters/customers/buffet_line.h"
#include "game/characters/customers/chair_seat_buffet.h"
#include "game/characters/customers/customer_controller.h"
#include "game/core/game_manager.h"
#include "game/core/stage.h"
#include "game/core/variable_manager.h"
#include "game/items/customer_stack.h"
#include "game/save/user_data_manager.h"
#include "game/stations/chef_seat_buffet.h"
#include "game/sushibar/sushibar.h"
#include "game/sushibar/sushibar_food_object.h"

namespace game {

namespace {

Stage* CurrentStage() {
  GameManager* gm = GameManager::existing();
  return gm ? gm->CurrentStage.get() : nullptr;
}

bool NextIsBlank(const BuffetLine& line) {
  BuffetLine* next = line.Next();
  return next && next->IsBlankSeat();
}

}  // namespace

CustomerStack* CustomerContoller::GetCustomerStack() {
  if (CustomerStack* tray = m_customerStack.get()) return tray;
  // A customer template without a tray still carries one, at hand height.
  eng::GameObject* node = scene().CreateObject("Tray", &transform());
  node->transform().SetLocalPosition(glm::vec3(0, 0.9f, 0.45f));
  auto* tray = node->AddComponent<CustomerStack>();
  tray->m_height = 0.12f;
  m_customerStack = tray;
  return tray;
}

int32_t CustomerContoller::CarriedCount() {
  CustomerStack* tray = m_customerStack.get();
  return tray ? tray->StackCount() : 0;
}

void CustomerContoller::SetPickupAnimation() {
  if (eng::Animator* a = Animator()) a->SetBool("Pickup", CarriedCount() > 0);
}

void CustomerContoller::Load_BuffetStack(const std::vector<int32_t>& foodList) {
  if (CustomerStack* tray = GetCustomerStack()) tray->LoadFoodList(foodList);
  SetPickupAnimation();
}

void CustomerContoller::Load_BuffetTable(const std::vector<int32_t>& foodList) {
  Load_BuffetStack(foodList);
  CustomerStack* tray = GetCustomerStack();
  m_eatFoodMinimumCount = tray ? tray->StackCount() : 0;
  if (auto* chair = dynamic_cast<ChairSeat_Buffet*>(m_curSeat.get()); chair && tray) {
    // What is really laid out is what the chair keeps (a kind that no longer exists is gone).
    chair->SetFoodTypeList(tray->FoodTypeList());
    chair->MoveFood(*tray, false);
  }
  if (eng::Animator* a = Animator()) a->SetBool("Pickup", false);
}

void CustomerContoller::EnterBuffet(BuffetLine& first) {
  m_customerState = game::CustomerState::Buffet;
  first.SetIncommingCustomer(this);
  UserDataManager::instance()->SetBuffetLineFoodList(first.BuffetLineNo(), {});
  SetSeatTarget(&first, first.transform().position());
}

void CustomerContoller::AdvanceBuffet(BuffetLine& from) {
  BuffetLine* next = from.Next();
  if (!next) return;
  UserDataManager* ud = UserDataManager::instance();
  CustomerStack* tray = GetCustomerStack();
  ud->SetBuffetLineFoodList(from.BuffetLineNo(), {});
  ud->SetBuffetLineFoodList(next->BuffetLineNo(), tray ? tray->FoodTypeList() : std::vector<int32_t>{});
  m_curSeat = nullptr;
  next->SetIncommingCustomer(this);
  SetSeatTarget(next, next->transform().position());
  // Last: leaving the first place lets the next queued customer in, onto a place now blank.
  from.LeaveCustomer();
}

void CustomerContoller::LeaveBuffetLine(BuffetLine& end) {
  UserDataManager* ud = UserDataManager::instance();
  ud->SetBuffetLineFoodList(end.BuffetLineNo(), {});
  ud->SetBuffetCustomerCount(ud->BuffetCustomerCount() - 1);
  if (m_curSeat.get() == &end) m_curSeat = nullptr;
  end.LeaveCustomer();
}

void CustomerContoller::TakeBuffetChair(BuffetLine& end, ChairSeat& chair) {
  LeaveBuffetLine(end);
  m_customerState = game::CustomerState::Eat;
  chair.SeatCustomer(this);
  SetSeatTarget(&chair, chair.NPCTransform()->position());
}

void CustomerContoller::StandOn(BuffetLine& line) {
  transform().SetPosition(line.transform().position());
  transform().SetRotation(line.transform().rotation());
  SetState(game::CharacterState::Idle);
}

void CustomerContoller::ArriveAtBuffetLine(BuffetLine& line) {
  m_customerState = game::CustomerState::Buffet;
  line.SeatCustomer(this);
  m_curSeat = &line;
  m_curTargetSeat = nullptr;
  if (ChefSeat_Buffet* chef = line.ChefSeat()) {
    m_waitSeatTime = 0;
    Stage* stage = CurrentStage();
    m_eatFoodMinimumCount = stage ? stage->GetRandomEatFoodCount() : 1;
    if (m_eatFoodMinimumCount < 1) {
      if (NextIsBlank(line)) AdvanceBuffet(line);
      else SetState(game::CharacterState::Idle);
      return;
    }
    // Nothing to wait for: a tuna buffet chef's counter fills only as tuna arrives.
    if (NextIsBlank(line) && chef->IsTunaBuffet() && chef->BuffetStackCount() == 0) {
      AdvanceBuffet(line);
      return;
    }
    StandOn(line);
    VariableManager* vm = VariableManager::instance();
    m_waitFoodTime = CarriedCount() == 0 ? vm->GetRandomBuffetWaitFoodTime02() : vm->GetRandomBuffetWaitFoodTime01();
    return;
  }
  if (line.Next()) {
    if (NextIsBlank(line)) AdvanceBuffet(line);
    else SetState(game::CharacterState::Idle);
    return;
  }
  // The end place.
  if (CarriedCount() == 0) {
    LeaveBuffetLine(line);
    LeaveRestaurant();
    return;
  }
  SetState(game::CharacterState::Idle);
}

void CustomerContoller::UpdateBuffetWalk(BuffetLine& target) {
  if (!target.ChefSeat() && NextIsBlank(target)) AdvanceBuffet(target);
}

void CustomerContoller::PickupBuffetFood(BuffetLine& line) {
  ChefSeat_Buffet* chef = line.ChefSeat();
  Sushibar_FoodObject* food = chef ? chef->PickupFood() : nullptr;
  if (!food) return;
  UserDataManager* ud = UserDataManager::instance();
  const PickupObjectType kind = food->SushiType();
  if (kind == PickupObjectType::None) {
    // A place reserved for a dish that never came: nothing to take, nothing saved.
    food->gameObject()->scene().Destroy(food->gameObject());
    return;
  }
  const glm::vec3 from = food->MoveObjectPosition();
  const glm::quat rotation = food->transform().rotation();
  --m_eatFoodMinimumCount;
  CustomerStack* tray = GetCustomerStack();
  tray->AddStackFoodObject(food);
  food->ShowDish(true);
  food->SetFlyWorld(from, rotation);
  if (eng::Animator* a = Animator()) a->SetBool("Pickup", true);
  Sushibar::RemoveFood(kind);
  ud->SetBuffetFoodCount(chef->BuffetChefNo(), -1);
  ud->SetBuffetLineFoodList(line.BuffetLineNo(), tray->FoodTypeList());
  m_waitSeatTime = VariableManager::instance()->BuffetFoodPickupTime;
}

void CustomerContoller::UpdateBuffetLine(BuffetLine& line, float dt) {
  m_waitSeatTime -= dt;
  if (ChefSeat_Buffet* chef = line.ChefSeat()) {
    if (m_waitSeatTime >= 0) return;
    if (m_eatFoodMinimumCount >= 1 && chef->BuffetStackCount() > 0) {
      // Fell due within this frame: the part of the frame after it counts toward the next
      // dish, so dishes are taken one a pick-up time at any frame length. A wait for an empty
      // counter is no pick-up time.
      const float over = m_waitSeatTime + dt >= 0 ? -m_waitSeatTime : 0.0f;
      PickupBuffetFood(line);
      if (m_waitSeatTime > 0) m_waitSeatTime = std::max(m_waitSeatTime - over, 0.0f);
    } else if (m_eatFoodMinimumCount >= 1) {
      m_waitFoodTime -= dt;
      if (m_waitFoodTime < 0 && NextIsBlank(line)) AdvanceBuffet(line);
    } else if (NextIsBlank(line)) {
      AdvanceBuffet(line);
    } else if (BuffetLine* next = line.Next()) {
      const glm::vec3 to = next->transform().position() - transform().position();
      if (glm::dot(to, to) > 1e-6f) transform().LookAt(next->transform().position());
    }
    return;
  }
  if (line.Next()) {
    if (NextIsBlank(line)) AdvanceBuffet(line);
    return;
  }
  if (CarriedCount() == 0) {
    LeaveBuffetLine(line);
    LeaveRestaurant();
    return;
  }
  if (m_waitSeatTime >= 0) return;
  Stage* stage = CurrentStage();
  ChairSeat* chair = stage ? stage->GetSushibarChair() : nullptr;
  if (chair) TakeBuffetChair(line, *chair);
  else m_waitSeatTime = VariableManager::instance()->BuffetChairSearchTime;
}

}  // namespace game

#pragma once
// One customer's visit, from the entrance where he is spawned to the entrance where he walks
// out: along the entrance route, into the queue, let in to a chair, eating the dishes that
// reach him (each one adds its price to the bill), into the counter queue, paying, leaving.
//
// A customer never decides alone where to go: he is always heading for one seat (the
// target) or occupying one, and each frame reacts to where he is and what that seat says.
// Every step that changes who is where goes into the save data at once, so a restarted game
// puts the same customers back on the same seats:
//   - the waiting count covers exactly the customers heading for or standing in the queue
//     who have not been let in yet (a customer turned away from the queue uncounts himself);
//   - a chair's record holds the bill of the customer reserving or occupying it;
//   - the counter list holds the bill of every customer on his way to pay.
//
// Pooled by NPCGenerateManager: Initialize resets everything a previous visit left.
//
// JSON: { "type": "CustomerContoller", "m_figure": "Model", "m_BodyPartContoller": "." }
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/object.h"
#include "game/characters/customers/customer_state.h"
#include "game/characters/human_controller.h"
#include "game/items/pickup_object_type.h"
#include "game/stations/counter_seat.h"

namespace eng {
class NavMeshAgent;
}

namespace game {

class BuffetLine;
class ChairSeat;
class CustomerSeat;
class CustomerStack;
class PathController;
class VisitLine;
class WaitingLine;

class CustomerContoller : public HumanController, public CounterPayer {
 public:
  void Read(eng::FieldReader& reader) override;
  void Update() override;

  void Initialize() override;
  // A newly spawned customer: stands at the entrance for a second, then walks the route.
  void Initialize(VisitLine* visitLine);
  // A customer restored from the save data (after Initialize()) onto the seat he held.
  void Load_SetSeat(CustomerSeat* seat, int32_t payMoney);
  // A restored buffet customer's tray, from the saved dish kinds.
  void Load_BuffetStack(const std::vector<int32_t>& foodList);
  // A restored customer at a buffet chair: his dishes on the table, waiting to be eaten.
  void Load_BuffetTable(const std::vector<int32_t>& foodList);

  // Buffet stages (customer_buffet.cpp). Let in from the queue onto the first buffet place.
  void EnterBuffet(BuffetLine& first);
  // Waiting at the end place `end`: he leaves the line for `chair`, which takes him.
  void TakeBuffetChair(BuffetLine& end, ChairSeat& chair);
  // The tray he carries (made on first use when the template has none).
  CustomerStack* GetCustomerStack();

  // The agent walks only in Move; a seated customer carries nothing in his hands.
  void SetState(game::CharacterState state) override;
  void SetMove();
  // Sends the customer toward `customerSeat`, walking to `position`.
  void SetSeatTarget(CustomerSeat* customerSeat, glm::vec3 position);
  // Forgets the occupied seat; the seat itself is not told.
  void LeaveSeat();
  // Let in from the queue: he no longer counts as waiting.
  void LeaveWaitingCount();
  void LeaveRestaurant();

  // A dish was eaten on his chair: charged, and true while he stays for more.
  bool EatFood(PickupObjectType sushiType);
  // Done eating on `chair`: takes a free counter place if there is one (the chair record
  // goes, a counter record comes). False, with nothing changed, when every place is taken.
  bool GoToCounter(ChairSeat& chair);

  // CounterPayer
  int32_t PayMoney() const override { return m_payMoney; }
  // Paid: the counter queue moves up and he walks out.
  void LeaveCounter() override;

  int32_t EatFoodMinimumCount() const { return m_eatFoodMinimumCount; }
  CustomerSeat* CurTargetSet() const { return m_curTargetSeat.get(); }
  CustomerSeat* CurSeat() const { return m_curSeat.get(); }
  game::CustomerState CustomerState() const { return m_customerState; }
  // Whether he is one of the saved waiting count.
  bool CountedWaiting() const { return m_countedWaiting; }

 private:
  void UpdateIdle(float dt);
  void UpdateSeat();
  void UpdateMove();
  void ArriveAt(CustomerSeat* target);
  void SitOn(ChairSeat& chair);
  // At the end of the entrance route: into the queue, or away when it is full.
  void JoinQueue();
  void RedirectInQueue(WaitingLine& line);
  void MoveUpInCounterQueue(WaitingLine& line, float dt);
  void ReturnToPool();
  static PathController* Paths();

  // The buffet steps (customer_buffet.cpp).
  void ArriveAtBuffetLine(BuffetLine& line);
  void UpdateBuffetLine(BuffetLine& line, float dt);
  void UpdateBuffetWalk(BuffetLine& target);
  // Moves on from `from` (occupied or walked to) to its next place, tray and all.
  void AdvanceBuffet(BuffetLine& from);
  // Off the end place `end`: the place's tray record goes and he no longer counts as on the
  // buffet.
  void LeaveBuffetLine(BuffetLine& end);
  void PickupBuffetFood(BuffetLine& line);
  void StandOn(BuffetLine& line);
  int32_t CarriedCount();
  void SetPickupAnimation();

  eng::Ref<CustomerStack> m_customerStack;

  int32_t m_payMoney = 0;
  int32_t m_eatFoodMinimumCount = 0;
  float m_waitSeatTime = 0;
  float m_waitFoodTime = 0;
  glm::vec3 m_targetPosition{0.0f};
  glm::vec3 m_prevPosition{0.0f};
  float m_prevRemainDistance = 0;
  eng::Ref<CustomerSeat> m_curTargetSeat;
  eng::Ref<CustomerSeat> m_curSeat;
  game::CustomerState m_customerState = game::CustomerState::Visit;
  bool m_countedWaiting = false;
};

}  // namespace game

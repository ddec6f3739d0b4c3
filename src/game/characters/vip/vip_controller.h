#pragma once
// The VIP customer: walks in through a worker entrance, stands at the stage's VIP seat with
// an offer of bonus money over its head and waits. A player who stands beside it long enough
// is offered a rewarded advert; once watched, the bonus goes to the purse and the VIP leaves.
// Left alone for VIPWaitTime, it leaves with nothing. Walking out through a worker entrance
// gives it back to the pool and makes the next VIP due.
//
// At most one VIP is in play (the generator waits for RefreshVIPTime), and a VIP is never
// saved. Pooled by NPCGenerateManager: Initialize resets everything a previous visit left.
//
// The player is noticed only when entering the trigger volume while the VIP already stands
// at its seat: a player who was there first has to step out and in again.
//
// JSON: { "type": "VIPController", "m_figure": "Model", "m_BodyPartContoller": ".",
//         "m_ai": ".", "m_items": ["Props/Hat", ...] }
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/object.h"
#include "game/characters/customers/customer_state.h"
#include "game/characters/human_controller.h"

namespace eng {
class Collider;
class GameObject;
class NavMeshAgent;
}  // namespace eng

namespace game {

class CustomerSeat;
class UIIndicatorVIP;
class VisitLine;

class VIPController : public HumanController {
 public:
  void Read(eng::FieldReader& reader) override;
  void Update() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;

  void Initialize() override;
  // The agent walks only in Move.
  void SetState(game::CharacterState state) override;

  // Stands the VIP on the entrance (agent included) and sends it along the entrance route.
  void Arrive(VisitLine& entrance);
  void SetItem(bool active);
  void SetMove();
  void SetSeatTarget(CustomerSeat* customerSeat);
  // Off to a worker entrance with nothing more on offer; the marker and the props go.
  void Leave();

  game::CustomerState CustomerState() const { return m_customerState; }
  int32_t VipMoney() const { return m_vipMoney; }
  float WaitTime() const { return m_waitTime; }
  float EnterTime() const { return m_enterTime; }
  bool PlayerEnter() const { return m_playerEnter; }
  // An advert has been asked for and its result is pending.
  bool AdPending() const { return m_ads; }
  CustomerSeat* CurTargetSeat() const { return m_curTargetSeat.get(); }
  CustomerSeat* CurSeat() const { return m_curSeat.get(); }
  UIIndicatorVIP* Indicator() const { return m_uIIndicatorVIP.get(); }

  std::vector<eng::Ref<eng::GameObject>> m_items;

 private:
  static bool IsPlayer(eng::Collider& other);
  void UpdateMove();
  void ArriveAt(CustomerSeat* target);
  void SitAtVIPSeat(CustomerSeat& seat);
  void UpdatePay(float dt);
  void AskForAdvert();
  void OnAdvertResult(bool watched);
  void ReturnToPool();

  int32_t m_vipMoney = 0;
  float m_waitTime = 0;
  bool m_playerEnter = false;
  float m_enterTime = 0;
  bool m_ads = false;
  glm::vec3 m_targetPosition{0.0f};
  eng::Ref<CustomerSeat> m_curTargetSeat;
  eng::Ref<CustomerSeat> m_curSeat;
  eng::Ref<UIIndicatorVIP> m_uIIndicatorVIP;
  game::CustomerState m_customerState = game::CustomerState::Visit;
};

}  // namespace game

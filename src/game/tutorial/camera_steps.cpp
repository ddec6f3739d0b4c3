#include "game/tutorial/camera_steps.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/characters/customers/chair_seat.h"
#include "game/characters/customers/customer_controller.h"
#include "game/core/camera_follow.h"
#include "game/core/stage.h"
#include "game/sushibar/sushibar.h"
#include "game/tutorial/step_support.h"

namespace game {

using tutorial::CurrentStage;
using tutorial::ResolveTarget;
using tutorial::SetJoystick;

void Tutorial_CameraMove::Configure(const std::string& variable) {
  Tutorial::Configure(variable);
  m_target = ResolveTarget(variable);
}

void Tutorial_CameraMove::Set(eng::Transform* target) { m_target = target ? target->gameObject() : nullptr; }

void Tutorial_CameraMove::Execute() {
  // Some targets only exist once an earlier step has brought them (the port's ship).
  if (!m_target) m_target = ResolveTarget(m_variable);
  eng::GameObject* target = m_target.get();
  CameraFollow* cam = CameraFollow::existing();
  if (!target || !cam) {
    // Nothing to show: holding the chain here would stall the progress step for good.
    if (!target) eng::log::Error("T_CameraMove has no target \"" + m_variable + "\"");
    Arrived();
    return;
  }
  SetUpdating(true);
  SetJoystick(false);
  eng::Ref<Tutorial_CameraMove> self(this);
  cam->FollowStart(&target->transform(), false, [self] {
    if (self) self->Arrived();
  });
}

void Tutorial_CameraMove::Update() {
  // Another show took the camera before arrival: our arrival callback is gone with it.
  CameraFollow* cam = CameraFollow::existing();
  eng::GameObject* target = m_target.get();
  if (!cam || !target || cam->Target() != &target->transform()) Finish();
}

void Tutorial_CameraMove::Arrived() {
  Stage* s = CurrentStage();
  eng::GameObject* target = m_target.get();
  if (s && target && s->PlayerTransform() == &target->transform()) SetJoystick(true);
  Finish();
}

void Tutorial_CameraMove::Finish() {
  SetUpdating(false);
  Success();
}

void Tutorial_CameraMoveChairNpc::Configure(const std::string& variable) {
  Tutorial::Configure(variable);
  m_target = ResolveTarget(variable);
  m_sushibar = m_target ? m_target->GetComponent<Sushibar>() : nullptr;
}

void Tutorial_CameraMoveChairNpc::CopyChairs() {
  m_chairSeatList.clear();
  if (Sushibar* bar = m_sushibar.get()) m_chairSeatList = bar->ChairList;
}

void Tutorial_CameraMoveChairNpc::SendCamera(CustomerContoller& customer) {
  CameraFollow* cam = CameraFollow::existing();
  SetJoystick(false);
  if (!cam) {
    Finish();
    return;
  }
  m_sent = true;
  m_sentTo = customer.gameObject();
  eng::Ref<Tutorial_CameraMoveChairNpc> self(this);
  cam->FollowStart(&customer.transform(), false, [self] {
    if (self) self->Finish();
  });
}

void Tutorial_CameraMoveChairNpc::Update() {
  // While the camera glides, watch that it still heads for our customer: a customer given
  // back to the pool, or another show taking the camera, would drop our arrival for good.
  CameraFollow* cam = CameraFollow::existing();
  eng::GameObject* to = m_sentTo.get();
  if (!cam || !to || cam->Target() != &to->transform()) Finish();
}

void Tutorial_CameraMoveChairNpc::Finish() {
  SetUpdating(false);
  m_sent = false;
  Success();
}

void Tutorial_CameraMove_EnterChairNpc::Execute() {
  if (!m_sushibar) {
    eng::log::Error("T_CameraMoveEnterNpc has no eating station \"" + m_variable + "\"");
    Success();
    return;
  }
  CopyChairs();
  SetUpdating(true);
}

void Tutorial_CameraMove_EnterChairNpc::Update() {
  if (Sent()) {
    Tutorial_CameraMoveChairNpc::Update();
    return;
  }
  for (const auto& ref : m_chairSeatList) {
    ChairSeat* chair = ref.get();
    if (CustomerContoller* customer = chair ? chair->Customer() : nullptr) {
      SendCamera(*customer);
      return;
    }
  }
}

void Tutorial_CameraMove_ExitChairNpc::Execute() {
  if (!m_sushibar) {
    eng::log::Error("T_CameraMoveExitNpc has no eating station \"" + m_variable + "\"");
    Success();
    return;
  }
  CopyChairs();
  m_enterCustomerList.clear();
  for (const auto& ref : m_chairSeatList) {
    ChairSeat* chair = ref.get();
    m_enterCustomerList.emplace_back(chair ? chair->Customer() : nullptr);
  }
  SetUpdating(true);
}

void Tutorial_CameraMove_ExitChairNpc::Update() {
  if (Sent()) {
    Tutorial_CameraMoveChairNpc::Update();
    return;
  }
  for (size_t i = 0; i < m_chairSeatList.size(); ++i) {
    ChairSeat* chair = m_chairSeatList[i].get();
    CustomerContoller* now = chair ? chair->Customer() : nullptr;
    eng::Ref<CustomerContoller>& seen = m_enterCustomerList[i];
    if (!seen) {
      // Nobody seen yet, or the one seen was given back to the pool before we could show
      // them leave: watch whoever sits there now.
      seen = now;
      continue;
    }
    if (now != seen.get()) {
      SendCamera(*seen);
      return;
    }
  }
}

}  // namespace game

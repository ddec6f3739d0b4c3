#pragma once
// Guide steps that show something with the camera. Each switches the stick off while the
// camera is away; only a move back to the player's character switches it on again, so a
// progress step that shows something ends with a move to "Player".
#include <vector>

#include "game/tutorial/tutorial.h"

namespace game {

class Sushibar;
class ChairSeat;
class CustomerContoller;

// Glides the camera to the named target and ends on arrival.
class Tutorial_CameraMove : public Tutorial {
 public:
  void Configure(const std::string& variable) override;
  void Set(eng::Transform* target);
  void Execute() override;
  void Update() override;

 private:
  void Arrived();
  void Finish();
};

// Shared by the two customer shows: the bar's chairs, and the glide to one customer that ends
// the step on arrival.
class Tutorial_CameraMoveChairNpc : public Tutorial {
 public:
  void Configure(const std::string& variable) override;
  void Update() override;

 protected:
  void CopyChairs();
  void SendCamera(CustomerContoller& customer);
  // While gliding: the customer the camera was sent to.
  bool Sent() const { return m_sent; }

  eng::Ref<Sushibar> m_sushibar;
  std::vector<eng::Ref<ChairSeat>> m_chairSeatList;

 private:
  void Finish();
  bool m_sent = false;
  eng::Ref<eng::GameObject> m_sentTo;
};

// Shows the first customer found seated at the bar.
class Tutorial_CameraMove_EnterChairNpc : public Tutorial_CameraMoveChairNpc {
 public:
  void Execute() override;
  void Update() override;
};

// Shows a customer of the bar as they leave their chair.
class Tutorial_CameraMove_ExitChairNpc : public Tutorial_CameraMoveChairNpc {
 public:
  void Execute() override;
  void Update() override;

 private:
  // Parallel to m_chairSeatList: the customer seen on each chair, or none yet.
  std::vector<eng::Ref<CustomerContoller>> m_enterCustomerList;
};

}  // namespace game

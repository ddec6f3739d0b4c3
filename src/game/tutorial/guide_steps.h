#pragma once
// The guide step kinds: the stage's switches and waits here, the camera, arrow and state
// kinds in their own headers. AddGuideStep (tutorial.h) makes any of them from a table entry.
#include "game/tutorial/arrow_steps.h"
#include "game/tutorial/camera_steps.h"
#include "game/tutorial/state_steps.h"
#include "game/tutorial/tutorial.h"

namespace game {

// Waits the number of seconds in its argument.
class Tutorial_Wait : public Tutorial {
 public:
  void Configure(const std::string& variable) override;
  void Execute() override;
  float m_time = 0;
};

// A lasting switch of a progress step (opening the bars, travel, the port). It is thrown when
// the chain reaches it, when a stage loads past its step, and also when its step is finished
// before the chain got to it (the player paid the last zone early): the chain of a finished
// step runs no further, and a restaurant that never opens would stall the game for good.
class Tutorial_Switch : public Tutorial {
 public:
  void Execute() override;
  void Replay() final;
  void Update() override;
  bool Applied() const { return m_applied; }

 protected:
  virtual void Apply() = 0;

 private:
  // The index of the progress step holding this switch, -1 until looked up.
  int m_level = -1;
  bool m_applied = false;
};

// Lets customers go to the sushi bars.
class Tutorial_OpenSushibar : public Tutorial_Switch {
 protected:
  void Apply() override;
};

// Shows the portal and unlocks the next stage.
class Tutorial_OpenTravel : public Tutorial_Switch {
 protected:
  void Apply() override;
};

// Brings the port's ship.
class Tutorial_OpenPort : public Tutorial_Switch {
 protected:
  void Apply() override;
};

class PayToOpen;

// An arrow over a pay zone until the zone is open.
class Tutorial_GuideArrow_PayToOpen : public Tutorial {
 public:
  void Configure(const std::string& variable) override;
  void Execute() override;
  void Update() override;
  // The zone the arrow points at (for the autoplayer and tests).
  PayToOpen* Zone() const { return m_zone.get(); }
  bool ArrowShown() const { return m_arrow; }

 private:
  void ReturnArrow();
  eng::Ref<PayToOpen> m_zone;
  bool m_arrow = false;
};

}  // namespace game

#pragma once
// The guide step kinds that exist so far; the rest succeed as soon as they run.
#include "game/tutorial/tutorial.h"

// Waits the number of seconds in its argument.
class Tutorial_Wait : public Tutorial {
 public:
  void Configure(const std::string& variable) override;
  void Execute() override;
  float m_time = 0;
};

// Lets customers go to the sushi bars.
class Tutorial_OpenSushibar : public Tutorial {
 public:
  void Execute() override;
  void Replay() override;
};

// Shows the portal and unlocks the next stage.
class Tutorial_OpenTravel : public Tutorial {
 public:
  void Execute() override;
  void Replay() override;
};

// Brings the port's ship.
class Tutorial_OpenPort : public Tutorial {
 public:
  void Execute() override;
  void Replay() override;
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

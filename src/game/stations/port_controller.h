#pragma once
// The port and its ship.
#include "engine/core/component.h"
#include "engine/core/object.h"

class PortController : public eng::Component {
 public:
  virtual void Initialize() {}
  // Brings a ship; `free` ships need no advert.
  virtual void GenerateShip(bool free) {}
  // The ship in use, or null.
  virtual eng::Transform* Ship() const { return nullptr; }
};

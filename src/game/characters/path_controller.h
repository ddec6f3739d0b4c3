#pragma once
// The customers' routes, waiting lines and seats of a stage.
#include "engine/core/component.h"

class PathController : public eng::Component {
 public:
  virtual void Initialize() {}
  // Lets the waiting customers go to the sushi bars.
  virtual void EnterSushibar() {}
};

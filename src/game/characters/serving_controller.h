#pragma once
// Plans the serving workers' tasks.
#include "engine/core/component.h"

class ServingController : public eng::Component {
 public:
  virtual void Initialize() {}
};

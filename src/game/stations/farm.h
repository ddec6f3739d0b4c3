#pragma once
// Farm plots that grow produce.
#include "engine/core/component.h"

namespace game {

class Farm : public eng::Component {
 public:
  virtual void Initialize() {}
};
class Farm_Branch : public Farm {};
class Farm_Radish : public Farm {};

}  // namespace game

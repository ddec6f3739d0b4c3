#pragma once
// Start-up wrapper of the analytics and attribution services.
#include <string>

#include "game/core/component_singleton.h"

namespace game {

namespace Quillon {

class Analytics : public game::ComponentSingleton<Analytics> {
 public:
  void Load(std::function<void()> complete) override;
  // Attribution app token (setting "AttributionAppToken").
  std::string m_appToken;
};

}  // namespace Quillon

}  // namespace game

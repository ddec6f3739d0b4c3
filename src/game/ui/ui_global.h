#pragma once
// The HUD pieces every screen shares: the money counter (and, later, the flying coins).
#include "engine/ui/ui_elements.h"
#include "game/core/component_singleton.h"

class UIGlobal : public game::ComponentSingleton<UIGlobal> {
 public:
  void Read(eng::FieldReader& reader) override;
  void Start() override;
  // Shows the saved money; call after every change of it.
  void RefreshGold(bool force = false);

  eng::Ref<eng::UILabel> m_goldText;

 private:
  int64_t m_shown = -1;
};

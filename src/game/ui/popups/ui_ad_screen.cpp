/*
 * Shows the local ad service's state: each Update polls whether an ad is showing, matches the
 * panel to it and refreshes the texts. The close button only passes the press on; the panel goes
 * when the service stops showing.
 */
#include "game/ui/popups/ui_ad_screen.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/services/platform_services.h"
#include "engine/templates/field_reader.h"
#include "engine/ui/ui_button.h"
#include "game/core/game_env.h"
#include "game/core/language.h"
#include "game/ui/ui_wire.h"

namespace game {

void UIAdScreen::Read(eng::FieldReader& r) {
  r.Ref("m_panel", m_panel);
  r.Ref("m_countdownText", m_countdownText);
  r.Ref("m_placementText", m_placementText);
  r.Ref("m_closeButton", m_closeButton);
}

eng::LocalAdService* UIAdScreen::Service() const {
  // Null with another kind of ad service or before the environment exists, and then the panel is
  // kept off.
  return game::HasEnv() ? dynamic_cast<eng::LocalAdService*>(game::Env().ads) : nullptr;
}

void UIAdScreen::Start() {
  WireButton(m_closeButton.get(), this, [](UIAdScreen& s) {
    if (eng::LocalAdService* ads = s.Service()) ads->PressClose();
  });
}

void UIAdScreen::Update() {
  eng::LocalAdService* ads = Service();
  bool showing = ads && ads->Showing();
  eng::GameObject* panel = m_panel.get();
  if (panel && panel->activeSelf() != showing) panel->SetActive(showing);
  if (!showing) return;
  float left = ads->SecondsLeft();
  // Rounded up, so 0.2 seconds still reads 1 and the cross appears only when no time is left.
  if (eng::UILabel* t = m_countdownText.get())
    t->text = left > 0 ? fmt::format("{}", int(std::ceil(left))) : std::string("✕");
  if (eng::UILabel* t = m_placementText.get()) t->text = fmt::format(fmt::runtime(language::Text("Ad.Placement")), ads->Placement());
}

}  // namespace game

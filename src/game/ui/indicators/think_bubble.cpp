/*
 * Turns a station's wish for a bubble into a pooled marker. Show stores the wish and the target
 * before it asks the HUD, so Wanted holds even without a HUD, and Hide gives the marker back under
 * that stored target.
 */
#include "game/ui/indicators/think_bubble.h"

#include "engine/core/game_object.h"
#include "game/ui/hud/ui_in_game.h"
#include "game/ui/indicators/ui_indicator_controller.h"

namespace game {

namespace {
UIIndicatorController* Controller() {
  UIInGame* hud = UIInGame::existing();
  return hud ? hud->IndicatorController() : nullptr;
}
}  // namespace

void ThinkBubble::Show(eng::Transform* target, const std::string& image) {
  if (!target) return;
  eng::GameObject* current = m_target.get();
  // A wish whose marker is missing, say because the HUD came up later, asks the pool again. While
  // the bubble is up, a different image is ignored.
  if (m_wanted && current == target->gameObject() && Marker()) return;
  // A bubble over something else goes first: one cause, one bubble.
  if (m_wanted && current && current != target->gameObject()) Hide();
  m_wanted = true;
  m_target = target->gameObject();
  if (UIIndicatorController* c = Controller())
    if (UIIndicatorThink* bubble = c->GenerateIndicatorThinkIndicator(target)) bubble->SetImage(image);
}

void ThinkBubble::Hide() {
  if (eng::GameObject* t = m_target.get())
    if (UIIndicatorController* c = Controller()) c->ReturnIndicatorThink(&t->transform());
  m_target = nullptr;
  m_wanted = false;
}

UIIndicatorThink* ThinkBubble::Marker() const {
  eng::GameObject* t = m_target.get();
  UIIndicatorController* c = Controller();
  return t && c ? c->ThinkPool().Find(&t->transform()) : nullptr;
}

}  // namespace game

/*
 * Opens the stage-selection popup when the player's own object enters the trigger, and hands it a
 * callback that takes the chosen stage number. The callback hides the marker and the player, plays
 * the tween and disables the joystick; the change of stage follows two seconds later.
 */
#include "game/core/travel.h"

#include <any>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/templates/field_reader.h"
#include "game/core/game_manager.h"
#include "game/core/stage.h"
#include "game/ui/hud/joystick.h"
#include "game/ui/tweens/tween_position.h"
#include "game/ui/ui_manager.h"

namespace game {

void Travel::Read(eng::FieldReader& r) {
  r.Ref("m_tweenPosition", m_tweenPosition);
  r.Ref("m_spriteRenderer", m_spriteRenderer);
}

void Travel::OnTriggerEnter(eng::Collider& other) {
  Stage* stage = GameManager::instance()->CurrentStage.get();
  if (!stage || !stage->PlayerTransform() || other.gameObject() != stage->PlayerTransform()->gameObject()) return;
  // The callback runs after this method has returned, so it holds a Ref and tests it instead of
  // capturing a bare `this`.
  eng::Ref<Travel> self(this);
  std::function<void(int32_t)> go = [self](int32_t no) {
    if (self) self->GoAnotherStage(no);
  };
  UIManager::instance()->SetPopup(PopupType::StageSelect, {std::any(go)});
}

void Travel::GoAnotherStage(int32_t no) {
  if (eng::GameObject* marker = m_spriteRenderer.get()) marker->SetActive(false);
  Stage* stage = GameManager::instance()->CurrentStage.get();
  if (stage && stage->PlayerTransform()) stage->PlayerTransform()->gameObject()->SetActive(false);
  if (TweenPosition* tween = m_tweenPosition.get()) tween->Play();
  if (Joystick* j = UIManager::instance()->joystick()) j->SetEnable(false);
  GameManager::instance()->Delay(gameObject(), 2.0f, [no] { GameManager::instance()->Travel(no); });
}

}  // namespace game

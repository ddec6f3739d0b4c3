/*
 * Fills the registry it is given with the UI's component types, from the manager and its screens
 * to the effects and tweens, one Register call for each type. The includes bring in the class
 * definitions; UILoading, for one, comes from ui_root.h by way of ui_manager.h. The registry
 * belongs to the caller, and the function keeps no state of its own.
 */
#include "game/ui/ui_components.h"

#include "game/ui/debug/ui_debug.h"
#include "game/ui/effects/effect.h"
#include "game/ui/hud/joystick.h"
#include "game/ui/hud/ui_global.h"
#include "game/ui/tweens/tween_position.h"
#include "game/ui/effects/effect_money.h"
#include "game/ui/tweens/tween_rotation.h"
#include "game/ui/tweens/tween_ui_pulse.h"
#include "game/ui/popups/ui_ad_screen.h"
#include "game/ui/indicators/ui_guide_controller.h"
#include "game/ui/hud/ui_in_game.h"
#include "game/ui/indicators/ui_indicator_controller.h"
#include "game/ui/ui_manager.h"
#include "game/ui/hud/ui_pay_controller.h"
#include "game/ui/popups/ui_popup_employment.h"
#include "game/ui/popups/ui_popup_option.h"
#include "game/ui/popups/ui_popup_stage_select.h"
#include "game/core/game_components.h"

namespace game {

// A class with a pure virtual method, such as UIPopup with its Type(), cannot be instantiated and
// has no line here. Neither has UIRoot, an interface that is not an eng::Component.
void RegisterUiComponents(eng::ComponentRegistry& r) {
  Register<UIManager>(r);
  Register<UILoading>(r);
  Register<UIInGame>(r);
  Register<UIPopup_StageSelect>(r);
  Register<UIItem_StageSelect>(r);
  Register<UIPopup_Option>(r);
  Register<UIPopup_Employment>(r);
  Register<UIItem_PartTime>(r);
  Register<UIPopup_Rating>(r);
  Register<UIPopup_Escape>(r);
  Register<UIAdScreen>(r);
  Register<UIDebug>(r);
  Register<UIFollow>(r);
  Register<UIInteraction>(r);
  Register<UIIndicator>(r);
  Register<UIIndicatorThink>(r);
  Register<UIIndicatorVIP>(r);
  Register<UIIndicatorShip>(r);
  Register<UIIndicatorController>(r);
  Register<UIGuideController>(r);
  Register<UIPay>(r);
  Register<UIPayWorker>(r);
  Register<UIPayInteraction>(r);
  Register<UIPayController>(r);
  Register<EffectManager>(r);
  Register<Effect>(r);
  Register<Effect_CookFire>(r);
  Register<Effect_Upgrade>(r);
  Register<Effect_Money>(r);
  Register<Effect_MoneyScatter>(r);
  Register<TweenRotation>(r);
  Register<TweenUIPulse>(r);
  Register<Joystick>(r);
  Register<TweenPosition>(r);
  Register<TweenScale>(r);
  Register<UIGlobal>(r);
}

}  // namespace game

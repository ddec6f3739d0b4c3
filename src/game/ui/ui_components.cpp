#include "game/ui/ui_components.h"

#include "game/ui/debug/ui_debug.h"
#include "game/ui/effects/effect.h"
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

namespace game {

void RegisterUiComponents(eng::ComponentRegistry& r) {
  r.Register<UIManager>("UIManager");
  r.Register<UILoading>("UILoading");
  r.Register<UIInGame>("UIInGame");
  r.Register<UIPopup_StageSelect>("UIPopup_StageSelect");
  r.Register<UIItem_StageSelect>("UIItem_StageSelect");
  r.Register<UIPopup_Option>("UIPopup_Option");
  r.Register<UIPopup_Employment>("UIPopup_Employment");
  r.Register<UIItem_PartTime>("UIItem_PartTime");
  r.Register<UIPopup_Rating>("UIPopup_Rating");
  r.Register<UIPopup_Escape>("UIPopup_Escape");
  r.Register<UIAdScreen>("UIAdScreen");
  r.Register<UIDebug>("UIDebug");
  r.Register<UIFollow>("UIFollow");
  r.Register<UIInteraction>("UIInteraction");
  r.Register<UIIndicator>("UIIndicator");
  r.Register<UIIndicatorThink>("UIIndicatorThink");
  r.Register<UIIndicatorVIP>("UIIndicatorVIP");
  r.Register<UIIndicatorShip>("UIIndicatorShip");
  r.Register<UIIndicatorController>("UIIndicatorController");
  r.Register<UIGuideController>("UIGuideController");
  r.Register<UIPay>("UIPay");
  r.Register<UIPayWorker>("UIPayWorker");
  r.Register<UIPayInteraction>("UIPayInteraction");
  r.Register<UIPayController>("UIPayController");
  r.Register<EffectManager>("EffectManager");
  r.Register<Effect>("Effect");
  r.Register<Effect_CookFire>("Effect_CookFire");
  r.Register<Effect_Upgrade>("Effect_Upgrade");
  r.Register<Effect_Money>("Effect_Money");
  r.Register<Effect_MoneyScatter>("Effect_MoneyScatter");
  r.Register<TweenRotation>("TweenRotation");
  r.Register<TweenUIPulse>("TweenUIPulse");
}

}  // namespace game

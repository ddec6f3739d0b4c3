#pragma once
// The in-game root: the HUD buttons and the containers of everything drawn over the world
// (the interaction gauge, price displays, guide arrows and markers).
#include "game/core/component_singleton.h"
#include "game/ui/ui_root.h"

namespace eng {
class UIButton;
}

namespace game {

class UIInteraction;
class UIPayController;
class UIGuideController;
class UIIndicatorController;
enum class CharacterType : int32_t;

// JSON fields: "m_uIInteraction", "m_uIPayController", "m_uIGuideController",
// "m_uIIndicatorController", "m_stageSelectBtn", "m_optionBtn", "m_employmentBtn",
// "m_fishingPartTimeObject", "m_cookingPartTimeObject", "m_servingPartTimeObject".
class UIInGame : public game::ComponentSingleton<UIInGame>, public UIRoot {
 public:
  void Read(eng::FieldReader& reader) override;
  void Awake() override;
  game::GameStep Step() const override { return game::GameStep::InGame; }
  void Initialize() override;
  void OnEnter(const std::vector<std::any>& parameters) override;

  // Forgets the markers of the stage that is being left.
  void Clear();
  // Shows the stage-select button exactly when travel is unlocked (or in developer mode).
  void SetTravelBtn();
  void ActivePartTimeHire(CharacterType characterType, bool active);

  UIInteraction* UIInteraction_() const { return m_uIInteraction.get(); }
  UIPayController* PayController() const { return m_uIPayController.get(); }
  UIGuideController* GuideController() const { return m_uIGuideController.get(); }
  UIIndicatorController* IndicatorController() const { return m_uIIndicatorController.get(); }
  eng::UIButton* StageSelectBtn() const { return m_stageSelectBtn.get(); }
  eng::UIButton* OptionBtn() const { return m_optionBtn.get(); }

  eng::Ref<UIInteraction> m_uIInteraction;
  eng::Ref<UIPayController> m_uIPayController;
  eng::Ref<UIGuideController> m_uIGuideController;
  eng::Ref<UIIndicatorController> m_uIIndicatorController;
  eng::Ref<eng::UIButton> m_stageSelectBtn, m_optionBtn, m_employmentBtn;
  eng::Ref<eng::GameObject> m_fishingPartTimeObject, m_cookingPartTimeObject, m_servingPartTimeObject;

 private:
  void ResetGauge();
};

}  // namespace game

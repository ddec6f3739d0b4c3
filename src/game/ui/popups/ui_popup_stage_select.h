#pragma once
// The list of restaurants: which ones the design releases, which the player has unlocked, and
// where the player is. Choosing another restaurant travels there (or hands the choice to the
// travel point that opened the list); choosing the current one does nothing.
#include <functional>
#include <vector>

#include "game/ui/ui_root.h"

namespace eng {
class UILabel;
}

namespace game {

// One row. JSON fields: "m_openObject", "m_closeObject", "m_restaurantText", "m_hereObject",
// "m_unlockObject", "m_lockObject", "m_lockText", "m_selectBtn".
class UIItem_StageSelect : public eng::Component {
 public:
  void Read(eng::FieldReader& reader) override;
  void Awake() override { SetUpdating(false); }
  void Initialize(int no, std::function<void(int)> selectCallback);
  void Set();

  eng::Ref<eng::GameObject> m_openObject, m_closeObject, m_hereObject, m_unlockObject, m_lockObject;
  eng::Ref<eng::UILabel> m_restaurantText, m_lockText;
  eng::Ref<eng::UIButton> m_selectBtn;
  int m_no = 0;
  std::function<void(int)> m_selectCallback;
};

// JSON fields (besides "m_exitButton"): "m_uIItemStageSelects" (rows in stage order).
class UIPopup_StageSelect : public UIPopup {
 public:
  void Read(eng::FieldReader& reader) override;
  PopupType Type() const override { return PopupType::StageSelect; }
  void Initialize() override;
  // parameters[0]: a std::function<void(int32_t)> to hand the choice to, or empty.
  void OnEnter(const std::vector<std::any>& parameters) override;
  void SelectStage(int no);

  std::vector<eng::Ref<UIItem_StageSelect>> m_uIItemStageSelects;
  std::function<void(int32_t)> callback;
};

}  // namespace game

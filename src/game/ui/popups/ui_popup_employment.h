#pragma once
// The staff overview: one row per part-time kind. Every kind is employed for good once the
// stage starts, so each row shows its worker as hired and permanent.
#include <vector>

#include "game/ui/ui_root.h"

namespace game {

enum class CharacterType : int32_t;

// JSON fields: "m_npcType" (CharacterType number), "m_hiredObject", "m_firedObject",
// "m_permanent", "m_hiredTimer", "m_hiredTimerText", "m_hireButton".
class UIItem_PartTime : public eng::Component {
 public:
  void Read(eng::FieldReader& reader) override;
  void Awake() override { SetUpdating(false); }
  void Initialize();
  void Set();

  CharacterType m_npcType{};
  eng::Ref<eng::GameObject> m_hiredObject, m_firedObject, m_permanent, m_hiredTimer;
  eng::Ref<eng::Component> m_hiredTimerText;
  eng::Ref<eng::UIButton> m_hireButton;
};

// JSON fields (besides "m_exitButton"): "m_uiitem_partTimes".
class UIPopup_Employment : public UIPopup {
 public:
  void Read(eng::FieldReader& reader) override;
  PopupType Type() const override { return PopupType::Employment; }
  void Initialize() override;
  void OnEnter(const std::vector<std::any>& parameters) override;

  std::vector<eng::Ref<UIItem_PartTime>> m_uiitem_partTimes;
};

}  // namespace game

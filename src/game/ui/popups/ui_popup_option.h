#pragma once
// Sound and vibration switches, the language, the privacy page, and the hidden developer gesture: touches on
// three invisible areas in order (the first area `DebugGestureCount` times, one more tolerated,
// then the second, then the third within `DebugGestureSeconds` of the first) switch the
// developer mode.
#include <vector>

#include "game/ui/ui_root.h"

namespace eng {
class UIImage;
class UILabel;
}

namespace game {

// JSON fields (besides "m_exitButton"): "btn_sound", "img_sounds" ([on, off]), "btn_haptic",
// "img_haptics", "btn_language" with "m_languageText" (the language in force, by its own name),
// "btn_privacyPolicy", "btn_debug1", "btn_debug2", "btn_debug3".
class UIPopup_Option : public UIPopup {
 public:
  void Read(eng::FieldReader& reader) override;
  PopupType Type() const override { return PopupType::Option; }
  void Initialize() override;
  void OnEnter(const std::vector<std::any>& parameters) override;

  void SetSound();
  void SetHaptic();
  // The next language of the text table, saved; every text on screen changes at once.
  void SetLanguage();
  void Escape();
  void ResetDebug();
  void OnDebugTouch();
  void OnDebugTouch2();
  void OnDebugTouch3();

  eng::Ref<eng::UIButton> btn_sound, btn_haptic, btn_language, btn_privacyPolicy, btn_debug1, btn_debug2, btn_debug3;
  eng::Ref<eng::UILabel> m_languageText;
  std::vector<eng::Ref<eng::GameObject>> img_sounds, img_haptics;
  float startTime = 0;
  int32_t debugState = 0;
  int32_t debugState2 = 0;

 private:
  void Refresh();
};

// Five stars, a submit button, and a thank-you panel for ratings below four; four or five
// stars open the store page. JSON fields (besides "m_exitButton"): "m_starButtons",
// "m_starImages", "m_tkObject", "m_unableBtn", "m_submitBtn".
class UIPopup_Rating : public UIPopup {
 public:
  void Read(eng::FieldReader& reader) override;
  PopupType Type() const override { return PopupType::Rating; }
  void Initialize() override;
  void OnEnter(const std::vector<std::any>& parameters) override;
  void OnClickStar(int no);
  void Submit();

  std::vector<eng::Ref<eng::UIButton>> m_starButtons;
  std::vector<eng::Ref<eng::GameObject>> m_starImages;
  eng::Ref<eng::GameObject> m_tkObject, m_unableBtn;
  eng::Ref<eng::UIButton> m_submitBtn;
  bool m_rating = false;
  int32_t m_starCount = 0;
};

// The quit question. JSON fields (besides "m_exitButton"): "m_quitBtn".
class UIPopup_Escape : public UIPopup {
 public:
  void Read(eng::FieldReader& reader) override;
  PopupType Type() const override { return PopupType::Escape; }
  void Initialize() override;

  eng::Ref<eng::UIButton> m_quitBtn;
};

}  // namespace game

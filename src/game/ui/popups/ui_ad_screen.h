#pragma once
// Our own full-screen advert screen, shown while the local advert service plays an advert: a
// countdown, then a close button. Closing before the end forfeits the reward (the service
// decides); the screen only reports the press.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class LocalAdService;
class UIButton;
class UILabel;
}

namespace game {

// JSON fields: "m_panel" (the screen, hidden while no advert plays), "m_countdownText",
// "m_closeButton", "m_placementText".
class UIAdScreen : public eng::Component {
 public:
  void Read(eng::FieldReader& reader) override;
  void Start() override;
  void Update() override;

  eng::Ref<eng::GameObject> m_panel;
  eng::Ref<eng::UILabel> m_countdownText, m_placementText;
  eng::Ref<eng::UIButton> m_closeButton;

 private:
  eng::LocalAdService* Service() const;
};

}  // namespace game

#pragma once
// The price displays over pay-to-open zones: a plain price, a station's picture and name with
// its price, or a worker's picture with an upgrade badge.
#include <string>
#include <vector>

#include "game/ui/indicators/ui_follow.h"

namespace eng {
class UILabel;
}

namespace game {

enum class CharacterType : int32_t;
enum class WorkerUpgradeType : int32_t;

// JSON fields (besides UIFollow's; "m_uiObject" is the visible part): "m_valueText",
// "m_moneyTarget" (where paid coins aim; the display itself when not authored).
class UIPay : public UIFollow {
 public:
  void Read(eng::FieldReader& reader) override;
  void SetValue(int value);
  eng::Transform* MoneyTarget();

  eng::Ref<eng::UILabel> m_valueText;
  eng::Ref<eng::GameObject> m_moneyTarget;

 protected:
  // Above its zone, stepped sideways off the displays given out before it (its controller lays
  // them), so two zones side by side show two readable cards instead of one over the other.
  void Place(eng::Transform& target) override;

 private:
  friend class UIPayController;
  // Where the display stands when nothing is in its way; false while it is not shown.
  bool NaturalPlace(glm::vec2& canvas);
  // The display's box around its point, in canvas units, from its authored layout.
  void MeasureFootprint();
  bool m_measured = false;
  glm::vec2 m_footprintMin{0.0f}, m_footprintMax{0.0f};
};

// JSON fields: "m_image", "m_text".
class UIPayInteraction : public UIPay {
 public:
  void Read(eng::FieldReader& reader) override;
  // The station's picture and name (a key of the text table), as its interaction authors them.
  void SetImage(const std::string& sprite, const std::string& labelKey);

  eng::Ref<eng::UIImage> m_image;
  eng::Ref<eng::UILabel> m_text;
};

// JSON fields: "m_image", "m_upgradeTypeObjects" (four badges: hire, speed, carry, storage).
class UIPayWorker : public UIPay {
 public:
  void Read(eng::FieldReader& reader) override;
  void SetImage(CharacterType characterType, WorkerUpgradeType upgradeType);
  void SetUpgradeType(WorkerUpgradeType upgradeType);
  // The sprite for the pair; empty for pairs without one.
  static std::string ImageOf(CharacterType characterType, WorkerUpgradeType upgradeType);
  // The badge index for the type; -1 for none.
  static int BadgeOf(WorkerUpgradeType upgradeType);

  eng::Ref<eng::UIImage> m_image;
  std::vector<eng::Ref<eng::GameObject>> m_upgradeTypeObjects;
};

}  // namespace game

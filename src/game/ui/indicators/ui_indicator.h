#pragma once
// Markers that stay visible when their target leaves the screen: on screen they sit over the
// target (bobbing), off screen they stick to the screen edge and their arrow turns towards it.
//
// The renderer does not turn UI images, so `rotateObject`'s turn is shown by moving it (a UI
// group: the arrow tip) `rotateRadius` pixels from the marker towards the target; its
// transform is turned as well for anything that reads it.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/math/curve.h"
#include "game/ui/indicators/ui_follow.h"

namespace eng {
class UILabel;
}

namespace game {

// JSON fields: "offset", "inner", "border" and "padding" ([left, right, top, bottom]),
// "rotateObject", "rotateRadius", "paddingObject", "originalObject", "tweenTime",
// "maxTweenValue", "tweenCurve", "clearRadius" (how far a pinned marker keeps its centre
// from the money counter and the HUD buttons), "directionImage" and "directionSprites" (an
// image of the pinned look that shows which way the target is: its sprite for down, right, up
// and left, nearest the arrow's turn).
class UIIndicator : public UIFollow {
 public:
  UIIndicator();
  void Read(eng::FieldReader& reader) override;
  void Initialize(eng::Transform* followTarget) override;

  float offset = 60;
  bool inner = true;
  glm::vec4 border{40, 40, 40, 40};
  glm::vec4 padding{50, 50, 50, 50};
  eng::Ref<eng::GameObject> rotateObject;
  float rotateRadius = 0;
  eng::Ref<eng::GameObject> paddingObject, originalObject;
  float tweenTime = 1.0f;
  float maxTweenValue = 12;
  eng::AnimationCurve tweenCurve;
  float clearRadius = 45;
  eng::Ref<eng::UIImage> directionImage;
  std::vector<std::string> directionSprites;

  float curTweenTime = 0;
  float tweenFloat = 0;
  glm::vec2 sizeDelta{1280, 720};

  // The arrow's turn in degrees (counter-clockwise), 0 on screen.
  float RotateAngle() const { return m_angle; }
  bool Pinned() const { return m_pinned; }
  // Canvas position of the marker's point.
  glm::vec2 CanvasPosition() const { return placed(); }

 protected:
  void Place(eng::Transform& target) override;

 private:
  void SetRotation(float degrees);
  float m_angle = 0;
  bool m_pinned = false;
};

// A thought bubble over a customer or a station. JSON fields: "m_thinkImage".
class UIIndicatorThink : public UIIndicator {
 public:
  void Read(eng::FieldReader& reader) override;
  // The picture "Texture/{name}" ("Counter", "DishStack", "FishStack").
  void SetImage(const std::string& name);
  eng::Ref<eng::UIImage> m_thinkImage;
};

// The marker over a paying VIP. JSON fields: "m_gauges", "m_interactionGauge", "m_moneyText".
class UIIndicatorVIP : public UIIndicator {
 public:
  void Read(eng::FieldReader& reader) override;
  using UIIndicator::Initialize;
  void Initialize(int money);
  void SetGauge(float fill);
  void SetInteractionGauge(float fill);

  std::vector<eng::Ref<eng::UIImage>> m_gauges;
  eng::Ref<eng::UIImage> m_interactionGauge;
  eng::Ref<eng::UILabel> m_moneyText;
};

// The marker over a docked ship. JSON fields: "m_gauges", "m_interactionGauge" (parallel
// arrays), "m_freeObject", "m_adsObject".
class UIIndicatorShip : public UIIndicator {
 public:
  void Read(eng::FieldReader& reader) override;
  void Initialize(eng::Transform* followTarget) override;
  void SetGauge(float fill);
  void SetInteractionGauge(float fill);
  void SetPrice(bool free);

  std::vector<eng::Ref<eng::UIImage>> m_gauges, m_interactionGauge;
  eng::Ref<eng::GameObject> m_freeObject, m_adsObject;
};

}  // namespace game

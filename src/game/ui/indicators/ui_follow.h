#pragma once
// Screen widgets that stay over a thing in the world. Each frame, after the world and the
// camera have moved, the widget's UI group is placed at the canvas position of its target
// plus `position`. The elements below the widget are authored with anchor (0, 0) and offsets
// around that point.
//
// The visible part (`m_uiObject`, the first child when not authored) is shown only while the
// target is alive and active in the scene, so a marker over a hidden zone or a returned
// character is never left standing on screen.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class Transform;
class UIGroup;
class UIImage;
}

namespace game {

// JSON fields: "position" (canvas offset), "worldOffset" (a lift in the world before the
// target is projected, so the widget keeps clear of the thing it labels at any zoom), "m_uiObject".
class UIFollow : public eng::Component {
 public:
  void Read(eng::FieldReader& reader) override;
  void LateUpdate() override;

  virtual void Initialize(eng::Transform* followTarget);
  void SetTarget(eng::Transform* followTarget);
  eng::Transform* Target() const;
  // Whether the widget wants to be seen; it still hides while its target is hidden.
  void SetShown(bool shown);
  bool shown() const { return m_shown; }
  // Whether the visible part is on at the moment.
  bool Visible() const;

  glm::vec2 position{0.0f};
  glm::vec3 worldOffset{0.0f};
  eng::Ref<eng::GameObject> target;
  eng::Ref<eng::GameObject> m_uiObject;

 protected:
  // Places the widget; the target is alive when this runs.
  virtual void Place(eng::Transform& target);
  // Puts the widget's point at a canvas position.
  void PlaceAt(glm::vec2 canvas);
  glm::vec2 placed() const { return m_placed; }
  eng::GameObject* VisualObject() const;
  void RefreshVisibility();

 private:
  eng::UIGroup* Group();
  eng::Ref<eng::UIGroup> m_group;
  glm::vec2 m_placed{0.0f};
  bool m_shown = true;
};

// The gauge over the player while a timed interaction fills. JSON fields: "m_gauge".
class UIInteraction : public UIFollow {
 public:
  void Read(eng::FieldReader& reader) override;
  void SetActive(bool active) { SetShown(active); }
  void SetGauge(float fillAmount);

  eng::Ref<eng::UIImage> m_gauge;
};

}  // namespace game

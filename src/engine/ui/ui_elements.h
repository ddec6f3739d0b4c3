#pragma once
// Screen-space UI elements placed by anchors: an anchor point on the screen (fractions of its
// width and height), a pixel offset from it, a pixel size and a pivot inside the element.
// The renderer draws every active one in hierarchy order (a later sibling over an earlier
// one and over its children), on top of the world.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace eng {

class Scene;

class UIElement : public Component {
 public:
  glm::vec2 anchor{0.5f, 0.5f};
  glm::vec2 offset{0.0f};
  glm::vec2 size{100.0f, 40.0f};
  glm::vec2 pivot{0.5f, 0.5f};
  // Blocks touches from reaching the world (InputManager) when it covers the point.
  bool raycastTarget = false;

  void Read(FieldReader& reader) override;
  void Awake() override { SetUpdating(false); }
  // Bottom-left corner and size in pixels for a screen of `screen` pixels.
  glm::vec2 RectMin(glm::vec2 screen) const { return anchor * screen + offset - pivot * size; }
  bool Contains(glm::vec2 screen, glm::vec2 point) const {
    glm::vec2 mn = RectMin(screen);
    return point.x >= mn.x && point.y >= mn.y && point.x <= mn.x + size.x && point.y <= mn.y + size.y;
  }
};

enum class UIFill { None, Horizontal, Vertical, Radial };

class UIImage : public UIElement {
 public:
  glm::vec4 color{1.0f};
  std::string sprite;
  UIFill fill = UIFill::None;
  float fillAmount = 1;
  float cornerRadius = 0;
  void Read(FieldReader& reader) override;
};

enum class UITextAlign { Left, Center, Right };

class UILabel : public UIElement {
 public:
  std::string text;
  // A key of the text table: the text is filled in from it (engine/text/text_table.h).
  std::string textKey;
  float pixelSize = 28;
  glm::vec4 color{1.0f};
  glm::vec4 outline{0.0f};
  UITextAlign align = UITextAlign::Center;
  void Read(FieldReader& reader) override;
};

// Every active UI element of the scene in the order it is drawn, bottom first: hierarchy
// order (parents before children, siblings in order), so a popup laid after its root covers
// what the root fills in later, however late that was made. Touches go to the topmost.
std::vector<UIElement*> UIElementsInDrawOrder(const Scene& scene);

}  // namespace eng

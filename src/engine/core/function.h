#pragma once
// Shared helpers: the money text shown everywhere, angles, world/screen to UI conversion, a
// cubic Bezier point, and enumeration names for the design tables.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/enum_names.h"

namespace eng {

class Transform;

// What the game knows of a camera for projecting points.
struct CameraView {
  glm::vec3 position{0.0f};
  glm::vec3 forward{0, 0, 1};
  glm::mat4 viewProjection{1.0f};  // world -> clip space
  glm::vec2 screenSize{1280, 720};
};

// A UI canvas: a rectangle of `size` (canvas units) covering the screen, pivot at its centre.
struct CanvasView {
  glm::vec2 size{1280, 720};
  glm::vec2 screenSize{1280, 720};
};

class Function {
 public:
  // 1234 -> "1.23k"; digits are cut, not rounded; 15 digits or more, zero and negative
  // amounts are shown in full.
  static std::string GetMoneyString(int64_t money);

  // The member whose name matches exactly; throws std::invalid_argument for any other name.
  template <class E, size_t N>
  static E GetEnumType(const eng::EnumEntry<E> (&table)[N], std::string_view name) {
    if (auto v = eng::ParseEnum(table, name)) return *v;
    throw std::invalid_argument("\"" + std::string(name) + "\" is not a member name");
  }

  // Signed angle from `from` to `to` in degrees, counter-clockwise positive, in [0, 360).
  static float GetAngle(glm::vec2 from, glm::vec2 to);
  // Signed angle about `axis`, in [0, 360).
  static float GetAngle(glm::vec3 from, glm::vec3 to, glm::vec3 axis);
  // atan2(x, y) in degrees in [0, 360): 0 along +y, 90 along +x.
  static float GetAngle(float x, float y);

  static glm::vec2 WorldToUISpace(const CameraView& camera, const CanvasView& canvas, glm::vec3 world);
  static glm::vec2 ScreenToUISpace(const CanvasView& canvas, glm::vec2 screen);
  // Cubic Bezier of p1..p4 at ratio clamped to [0, 1].
  static glm::vec3 GetBezier(glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, glm::vec3 p4, float ratio);
};

}  // namespace eng

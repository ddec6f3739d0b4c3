/*
 * Stateless helpers for money text, angles, projection to canvas units and curves. The angle
 * overloads share Wrap360, and world points pass through screen pixels before ScreenToUISpace
 * centres and scales them.
 */
#include "engine/core/function.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace eng {

std::string Function::GetMoneyString(int64_t money) {
  std::string s = std::to_string(money);
  if (money < 1000) return s;
  // d is the digit count minus one. 1234 gives d 3, one whole digit and "1.23k"; 123456 gives d 5,
  // three whole digits and "123.4k". Past the check below d is at most 14, so group stays within
  // the four suffixes.
  int d = int(s.size()) - 1;
  if (d >= 15) return s;
  static const char kSuffix[] = {'k', 'M', 'B', 'T'};
  int group = d / 3 - 1;       // 3..5 -> k, 6..8 -> M, ...
  int whole = d % 3 + 1;       // digits before the point
  int fraction = whole == 3 ? 1 : 2;
  return s.substr(0, size_t(whole)) + "." + s.substr(size_t(whole), size_t(fraction)) + kSuffix[group];
}

namespace {
// One turn suffices, as callers pass -180 to 180. The second test is no else: a tiny negative plus
// 360 can round to 360 and must become 0.
float Wrap360(float deg) {
  if (deg < 0) deg += 360.0f;
  if (deg >= 360.0f) deg -= 360.0f;
  return deg;
}
}  // namespace

float Function::GetAngle(glm::vec2 from, glm::vec2 to) {
  float cross = from.x * to.y - from.y * to.x;
  float dot = glm::dot(from, to);
  return Wrap360(glm::degrees(std::atan2(cross, dot)));
}

float Function::GetAngle(glm::vec3 from, glm::vec3 to, glm::vec3 axis) {
  float lf = glm::length(from), lt = glm::length(to);
  if (lf < 1e-9f || lt < 1e-9f) return 0;
  // Rounding can push the cosine just past 1, where acos would return NaN.
  float unsignedAngle = glm::degrees(std::acos(std::clamp(glm::dot(from, to) / (lf * lt), -1.0f, 1.0f)));
  float sign = glm::dot(axis, glm::cross(from, to)) < 0 ? -1.0f : 1.0f;
  return Wrap360(unsignedAngle * sign);
}

float Function::GetAngle(float x, float y) { return Wrap360(glm::degrees(std::atan2(x, y))); }

glm::vec2 Function::WorldToUISpace(const CameraView& camera, const CanvasView& canvas, glm::vec3 world) {
  glm::vec3 rel = world - camera.position;
  // Signed depth, assuming forward has unit length. At -10 the point moves 10.1 along forward to
  // depth 0.1, keeping its sideways offset.
  float along = glm::dot(camera.forward, rel);
  // Behind the camera: bring the point in front so indicators point the right way.
  if (along <= 0) world = camera.position + (rel - camera.forward * (along * 1.01f));
  glm::vec4 clip = camera.viewProjection * glm::vec4(world, 1.0f);
  if (std::abs(clip.w) < 1e-9f) clip.w = 1e-9f;
  glm::vec2 ndc = glm::vec2(clip) / clip.w;
  glm::vec2 screen = (ndc * 0.5f + 0.5f) * camera.screenSize;
  return ScreenToUISpace(canvas, screen);
}

glm::vec2 Function::ScreenToUISpace(const CanvasView& canvas, glm::vec2 screen) {
  // On a 1280x720 screen with a 1920x1080 canvas, the corner (1280, 720) maps to (960, 540).
  glm::vec2 scale = canvas.size / canvas.screenSize;
  return (screen - canvas.screenSize * 0.5f) * scale;
}

// Repeated interpolation (de Casteljau): ratio 0 gives p1, 1 gives p4, while p2 and p3 only shape
// the curve.
glm::vec3 Function::GetBezier(glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, glm::vec3 p4, float ratio) {
  float t = std::clamp(ratio, 0.0f, 1.0f);
  glm::vec3 a = glm::mix(p1, p2, t), b = glm::mix(p2, p3, t), c = glm::mix(p3, p4, t);
  glm::vec3 d = glm::mix(a, b, t), e = glm::mix(b, c, t);
  return glm::mix(d, e, t);
}

}  // namespace eng

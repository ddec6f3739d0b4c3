/*
 * Builds keyframe curves and samples them at a given time. The factories all go through the
 * sorting constructor, and Evaluate relies on that order for its end clamps and binary search.
 */
#include "engine/math/curve.h"

#include <algorithm>
#include <cmath>

namespace eng {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_keys(std::move(keys)) {
  // Stable, so keys with equal times keep their given order and can form a jump.
  std::stable_sort(m_keys.begin(), m_keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

AnimationCurve AnimationCurve::Arc(float peak) {
  // Gives the parabola 4 * peak * t * (1 - t): at t = 0.25 it is 0.75 * peak.
  return AnimationCurve({{0, 0, 4 * peak, 4 * peak}, {0.5f, peak, 0, 0}, {1, 0, -4 * peak, -4 * peak}});
}

float AnimationCurve::Evaluate(float t) const {
  if (m_keys.empty()) return 0;
  if (m_keys.size() == 1 || t <= m_keys.front().time) return m_keys.front().value;
  if (t >= m_keys.back().time) return m_keys.back().value;
  // The clamps above guarantee a key on both sides of t.
  auto it = std::upper_bound(m_keys.begin(), m_keys.end(), t,
                             [](float x, const Keyframe& k) { return x < k.time; });
  const Keyframe& k1 = *it;
  const Keyframe& k0 = *(it - 1);
  float dt = k1.time - k0.time;
  if (dt <= 0) return k1.value;
  // Holds the earlier value until the next key; infinity would spoil the sum below.
  if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
  float s = (t - k0.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

}  // namespace eng

#pragma once
// An authored keyframe curve: keys of (time, value, in-tangent, out-tangent), cubic Hermite
// between keys, clamped outside the first and last key. An infinite tangent makes a step.
#include <vector>

namespace eng {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float value);
  // Smooth 0 -> 1 -> 0 bump, the usual shape of an item's flight height.
  static AnimationCurve Arc(float peak = 1.0f);

  float Evaluate(float time) const;
  const std::vector<Keyframe>& keys() const { return m_keys; }
  bool empty() const { return m_keys.empty(); }

 private:
  std::vector<Keyframe> m_keys;  // sorted by time
};

}  // namespace eng

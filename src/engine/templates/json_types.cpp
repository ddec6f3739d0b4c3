/*
 * Converts vectors, colours, rotations and curves to and from JSON through the from_json and
 * to_json overloads that nlohmann::json finds by argument type. Bad input throws, and
 * FieldReader::Field turns that into an error with file and path.
 */
#include "engine/templates/json_types.h"

#include <stdexcept>

#include "engine/core/transform.h"

namespace {
template <int N>
void ReadFloats(const nlohmann::json& j, float* out) {
  if (!j.is_array() || j.size() != N)
    throw std::invalid_argument("expected an array of " + std::to_string(N) + " numbers");
  // Elements are written as they are checked, so a bad later element leaves the earlier ones
  // changed in `out`.
  for (int i = 0; i < N; ++i) {
    if (!j[size_t(i)].is_number()) throw std::invalid_argument("expected numbers in the array");
    out[i] = j[size_t(i)].get<float>();
  }
}
int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  throw std::invalid_argument("bad hex digit in colour");
}
}  // namespace

namespace glm {
void from_json(const nlohmann::json& j, vec2& v) { ReadFloats<2>(j, &v.x); }
void from_json(const nlohmann::json& j, vec3& v) { ReadFloats<3>(j, &v.x); }
void from_json(const nlohmann::json& j, vec4& v) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if (s.size() != 7 && s.size() != 9) throw std::invalid_argument("colour must be #rrggbb or #rrggbbaa");
    if (s[0] != '#') throw std::invalid_argument("colour must start with #");
    float c[4] = {0, 0, 0, 1};
    // Each pair of digits is one channel: "#ff8000" gives 255/255, 128/255 and 0, and the loop
    // stops at i = 3 because 7 < 7 fails, leaving alpha at 1. Nine characters allow one more pass,
    // which fills alpha.
    for (size_t i = 0; i * 2 + 1 < s.size(); ++i)
      c[i] = float(Hex(s[1 + i * 2]) * 16 + Hex(s[2 + i * 2])) / 255.0f;
    v = vec4(c[0], c[1], c[2], c[3]);
    return;
  }
  // Three numbers are a colour without alpha, so it becomes opaque.
  if (j.is_array() && j.size() == 3) {
    ReadFloats<3>(j, &v.x);
    v.w = 1;
    return;
  }
  ReadFloats<4>(j, &v.x);
}
void from_json(const nlohmann::json& j, quat& q) {
  vec3 e;
  ReadFloats<3>(j, &e.x);
  q = eng::EulerToQuat(e);
}
void to_json(nlohmann::json& j, const vec2& v) { j = {v.x, v.y}; }
void to_json(nlohmann::json& j, const vec3& v) { j = {v.x, v.y, v.z}; }
void to_json(nlohmann::json& j, const vec4& v) { j = {v.x, v.y, v.z, v.w}; }
void to_json(nlohmann::json& j, const quat& q) { to_json(j, eng::QuatToEuler(q)); }
}  // namespace glm

namespace eng {
void from_json(const nlohmann::json& j, AnimationCurve& c) {
  const nlohmann::json& keys = j.is_object() ? j.at("keys") : j;
  if (!keys.is_array()) throw std::invalid_argument("a curve is an array of [time, value, in, out] keys");
  // Keys gather in a local vector, so a bad key throws before `c` is touched.
  std::vector<Keyframe> out;
  for (auto& k : keys) {
    if (!k.is_array() || k.size() < 2 || k.size() > 4)
      throw std::invalid_argument("a curve key is [time, value] or [time, value, inTangent, outTangent]");
    Keyframe f;
    f.time = k[0].get<float>();
    f.value = k[1].get<float>();
    if (k.size() >= 3) f.inTangent = k[2].get<float>();
    // A missing out-tangent copies the in-tangent: [0, 1, 2] gets 2 for both, while [0, 1] gets
    // Keyframe's default in-tangent for both.
    f.outTangent = k.size() == 4 ? k[3].get<float>() : f.inTangent;
    out.push_back(f);
  }
  c = AnimationCurve(std::move(out));
}
void to_json(nlohmann::json& j, const AnimationCurve& c) {
  j = nlohmann::json::array();
  for (auto& k : c.keys()) j.push_back({k.time, k.value, k.inTangent, k.outTangent});
}
}  // namespace eng

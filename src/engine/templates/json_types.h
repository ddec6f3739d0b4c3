#pragma once
// JSON forms of the maths and curve types used in templates:
//   vec2/vec3/vec4: [x, y, z]   quat: Euler degrees [x, y, z]   colour: [r, g, b, a] or "#rrggbb"
//   curve: [[time, value, inTangent, outTangent], ...] or {"keys": [...]}
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/math/curve.h"

namespace glm {
void from_json(const nlohmann::json& j, vec2& v);
void from_json(const nlohmann::json& j, vec3& v);
void from_json(const nlohmann::json& j, vec4& v);
void from_json(const nlohmann::json& j, quat& q);
void to_json(nlohmann::json& j, const vec2& v);
void to_json(nlohmann::json& j, const vec3& v);
void to_json(nlohmann::json& j, const vec4& v);
void to_json(nlohmann::json& j, const quat& q);
}  // namespace glm

namespace eng {
void from_json(const nlohmann::json& j, AnimationCurve& c);
void to_json(nlohmann::json& j, const AnimationCurve& c);
}  // namespace eng

#pragma once
// GLSL for every pass, without the #version line (see shader.h). Kept to what GLSL ES 3.00
// accepts: no implicit int-to-float conversions, explicit locations only on vertex inputs.

namespace render::glsl {

// Lit shapes, one instance per object: the model matrix and the inverse-transpose of its upper
// 3x3 arrive as per-instance attributes, so non-uniformly scaled boxes still shade correctly.
inline constexpr const char* kShapeVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_model0;
layout(location = 3) in vec4 a_model1;
layout(location = 4) in vec4 a_model2;
layout(location = 5) in vec4 a_model3;
layout(location = 6) in vec3 a_normal0;
layout(location = 7) in vec3 a_normal1;
layout(location = 8) in vec3 a_normal2;
layout(location = 9) in vec4 a_color;
uniform mat4 u_viewProj;
out vec3 v_normal;
out vec4 v_color;
void main() {
  mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
  v_normal = mat3(a_normal0, a_normal1, a_normal2) * a_normal;
  v_color = a_color;
  gl_Position = u_viewProj * (model * vec4(a_position, 1.0));
}
)";

inline constexpr const char* kShapeFragment = R"(
in vec3 v_normal;
in vec4 v_color;
uniform vec3 u_toLight;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
out vec4 o_color;
void main() {
  vec3 n = normalize(v_normal);
  float diffuse = max(dot(n, u_toLight), 0.0);
  // A little more ambient from the sky than from the ground keeps unlit sides readable and
  // tells tops from bottoms even where the sun does not reach.
  vec3 ambient = u_ambient * (0.8 + 0.3 * n.y);
  o_color = vec4(v_color.rgb * (ambient + u_lightColor * diffuse), v_color.a);
}
)";

// Soft dark discs on the ground plane under objects; a_blob = (centre x, centre z, radius x,
// radius z) per instance over a unit quad.
inline constexpr const char* kBlobVertex = R"(
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec4 a_blob;
uniform mat4 u_viewProj;
uniform float u_groundY;
out vec2 v_local;
void main() {
  v_local = a_corner;
  vec3 world = vec3(a_blob.x + a_corner.x * a_blob.z, u_groundY, a_blob.y + a_corner.y * a_blob.w);
  gl_Position = u_viewProj * vec4(world, 1.0);
}
)";

inline constexpr const char* kBlobFragment = R"(
in vec2 v_local;
uniform float u_opacity;
out vec4 o_color;
void main() {
  float d = length(v_local);
  float alpha = u_opacity * (1.0 - smoothstep(0.6, 1.0, d));
  if (alpha <= 0.003) discard;
  o_color = vec4(0.0, 0.0, 0.0, alpha);
}
)";

// Billboards, expanded to camera-facing quads on the CPU.
inline constexpr const char* kBillboardVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProj;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)";

inline constexpr const char* kBillboardFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform float u_textured;
out vec4 o_color;
void main() {
  vec4 color = v_color;
  if (u_textured > 0.5) color *= texture(u_texture, v_uv);
  if (color.a <= 0.003) discard;
  o_color = color;
}
)";

// Screen-space UI. Each quad carries its shape: v_local is the pixel offset from the shape's
// centre, v_shape = (half width, half height, corner radius, ring width), v_mode = (0 solid,
// 1 sprite, 2 text coverage; radial fill amount, 1 or more for none).
inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_local;
layout(location = 4) in vec4 a_shape;
layout(location = 5) in vec2 a_mode;
uniform vec2 u_viewport;
out vec2 v_uv;
out vec4 v_color;
out vec2 v_local;
out vec4 v_shape;
out vec2 v_mode;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  v_local = a_local;
  v_shape = a_shape;
  v_mode = a_mode;
  gl_Position = vec4(a_position / u_viewport * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kUiFragment = R"(
in vec2 v_uv;
in vec4 v_color;
in vec2 v_local;
in vec4 v_shape;
in vec2 v_mode;
uniform sampler2D u_texture;
out vec4 o_color;
float RoundedBox(vec2 p, vec2 halfSize, float radius) {
  vec2 q = abs(p) - halfSize + radius;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}
void main() {
  vec4 color = v_color;
  if (v_mode.x > 1.5) {
    color.a *= texture(u_texture, v_uv).r;
  } else if (v_mode.x > 0.5) {
    color *= texture(u_texture, v_uv);
  }
  // Signed distance to the outline, in pixels: half a pixel of ramp antialiases curved edges
  // while straight pixel-aligned edges stay fully covered.
  float d = RoundedBox(v_local, v_shape.xy, v_shape.z);
  float coverage = clamp(0.5 - d, 0.0, 1.0);
  if (v_shape.w > 0.0) coverage *= clamp(0.5 + d + v_shape.w, 0.0, 1.0);
  if (v_mode.y < 1.0) {
    float turn = atan(v_local.x, v_local.y) / 6.28318530718;
    if (turn < 0.0) turn += 1.0;
    if (turn > v_mode.y) discard;
  }
  color.a *= coverage;
  if (color.a <= 0.003) discard;
  o_color = color;
}
)";

}  // namespace render::glsl

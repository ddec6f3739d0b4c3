/*
 * Reads the authored look of shapes, sprites, world texts and particles, and simulates the
 * particle bursts. A burst is created whole by Play, aged and moved by Update, and ends when its
 * last particle expires; updating is switched on only while there is something to simulate.
 */
#include "engine/visual/visual_components.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/templates/field_reader.h"
#include "engine/text/text_table.h"

namespace eng {

void ShapeRenderer::Read(FieldReader& r) {
  std::string kind;
  if (r.Field("shape", kind)) {
    static const std::pair<const char*, ShapeKind> kinds[] = {
        {"Box", ShapeKind::Box},         {"Cylinder", ShapeKind::Cylinder}, {"Sphere", ShapeKind::Sphere},
        {"Capsule", ShapeKind::Capsule}, {"Cone", ShapeKind::Cone},         {"Plane", ShapeKind::Plane}};
    bool found = false;
    for (auto& [n, k] : kinds)
      if (kind == n) shape = k, found = true;
    // An unknown name is reported, while a missing "shape" field keeps the current kind.
    if (!found) r.Fail("shape", "unknown shape \"" + kind + "\"");
  }
  r.Field("size", size);
  r.Field("offset", offset);
  r.Field("rotation", rotation);
  r.Field("color", color);
  r.Field("shadow", shadow);
}

void SpriteRenderer::Read(FieldReader& r) {
  r.Field("sprite", sprite);
  r.Field("size", size);
  r.Field("offset", offset);
  r.Field("color", color);
  r.Field("flat", flat);
}

void TextMesh::Read(FieldReader& r) {
  r.Field("text", text);
  if (r.Field("textKey", textKey)) text = LocalizedText(textKey, text);
  r.Field("pixelSize", pixelSize);
  r.Field("offset", offset);
  r.Field("color", color);
}

void ParticleSystem::Read(FieldReader& r) {
  r.Field("burstCount", burstCount);
  r.Field("lifetime", lifetime);
  r.Field("speed", speed);
  r.Field("particleSize", particleSize);
  r.Field("gravity", gravity);
  r.Field("color", color);
  r.Field("playOnEnable", playOnEnable);
  r.Field("loop", loop);
}

void ParticleSystem::OnEnable() {
  // Without a burst to run, the component stops updating until Play turns it on again.
  if (playOnEnable) Play();
  else SetUpdating(false);
}

void ParticleSystem::Play() {
  // Playing again replaces the particles still in flight instead of adding to them.
  m_particles.clear();
  Random& rnd = scene().random();
  glm::vec3 origin = transform().position();
  for (int i = 0; i < burstCount; ++i) {
    float a = rnd.Range(0.0f, 6.2831853f);
    float up = rnd.Range(0.5f, 1.0f);
    // The angle picks a side all around and the upward part is at least 0.5, so particles start in
    // an upward cone when speed is positive.
    glm::vec3 dir(std::cos(a) * 0.6f, up, std::sin(a) * 0.6f);
    m_particles.push_back({origin, dir * speed * rnd.Range(0.6f, 1.0f), 0.0f});
  }
  SetUpdating(true);
}

void ParticleSystem::Stop() {
  m_particles.clear();
  SetUpdating(false);
}

void ParticleSystem::Update() {
  float dt = scene().time().deltaTime;
  for (auto& p : m_particles) {
    p.age += dt;
    // Velocity changes before position: at gravity -4 and a step of 0.1, an upward speed of 2
    // becomes 1.6 and the particle rises 0.16.
    p.velocity.y += gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(m_particles, [&](const Particle& p) { return p.age >= lifetime; });
  if (m_particles.empty()) {
    if (loop) Play();
    else SetUpdating(false);
  }
}

}  // namespace eng

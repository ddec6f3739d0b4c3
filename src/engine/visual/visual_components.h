#pragma once
// What an object looks like, as authored data. The renderer draws these; gameplay only
// switches them on and off or changes their colour and text.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace eng {

enum class ShapeKind { Box, Cylinder, Sphere, Capsule, Cone, Plane };

// A lit primitive. `size` is the full extent in local units; `offset` moves it from the pivot.
class ShapeRenderer : public Component {
 public:
  ShapeKind shape = ShapeKind::Box;
  glm::vec3 size{1.0f};
  glm::vec3 offset{0.0f};
  glm::vec3 rotation{0.0f};  // extra Euler rotation of the shape, degrees
  glm::vec4 color{1.0f};
  // A soft dark disc on the ground under the shape (characters, items on the floor).
  bool shadow = false;
  // Run-time switch over the authored `shadow` (the developer panel's shadow toggle).
  bool castShadows = true;
  void Read(FieldReader& reader) override;
  void Awake() override { SetUpdating(false); }
};

// A flat image: a billboard facing the camera, or lying on the ground when `flat`.
class SpriteRenderer : public Component {
 public:
  std::string sprite;
  glm::vec2 size{1.0f};
  glm::vec3 offset{0.0f};
  glm::vec4 color{1.0f};
  bool flat = false;
  void Read(FieldReader& reader) override;
  void Awake() override { SetUpdating(false); }
};

// Text placed in the world (price displays, labels), drawn at a fixed pixel size.
class TextMesh : public Component {
 public:
  std::string text;
  std::string textKey;  // a key of the text table, as a label's
  float pixelSize = 24;
  glm::vec3 offset{0.0f};
  glm::vec4 color{1.0f};
  void Read(FieldReader& reader) override;
  void Awake() override { SetUpdating(false); }
};

// A burst of simple sprites: Play() emits `burstCount` particles that fly out and fade.
class ParticleSystem : public Component {
 public:
  int burstCount = 12;
  float lifetime = 0.8f;
  float speed = 2.0f;
  float particleSize = 0.15f;
  float gravity = -4.0f;
  glm::vec4 color{1.0f};
  bool playOnEnable = true;
  bool loop = false;

  struct Particle {
    glm::vec3 position, velocity;
    float age;
  };
  void Read(FieldReader& reader) override;
  void OnEnable() override;
  void Update() override;
  void Play();
  void Stop();
  bool isPlaying() const { return !m_particles.empty(); }
  const std::vector<Particle>& particles() const { return m_particles; }

 private:
  std::vector<Particle> m_particles;
};

}  // namespace eng

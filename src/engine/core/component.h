#pragma once
// A behaviour attached to a game object. The scene calls the lifecycle hooks:
// Awake once (when the object is first active), OnEnable/OnDisable as it becomes active and
// enabled or stops being so, Start before its first Update, Update and LateUpdate once a
// frame, OnTriggerEnter/Exit on trigger contacts, OnDestroy once.
//
// Per-frame work is opt-in: a component that has nothing to do calls SetUpdating(false) and
// costs the frame loop one branch.
#include <cstdint>
#include <string>

#include "engine/core/object.h"

namespace eng {

class GameObject;
class Transform;
class Collider;
class FieldReader;
class Scene;

class Component : public Object {
 public:
  ~Component() override = default;

  GameObject* gameObject() const { return m_gameObject; }
  Transform& transform() const;
  Scene& scene() const;

  bool enabled() const { return m_enabled; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  bool updating() const { return m_updating; }
  void SetUpdating(bool on);

  // Authored fields from a template; unknown fields are reported by the reader.
  virtual void Read(FieldReader& reader) {}

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  // The empty base versions tell the scene that the component has no such step, and the scene
  // stops calling it; an override must not call them.
  virtual void Update() { m_hasUpdate = false; }
  virtual void LateUpdate() { m_hasLateUpdate = false; }
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* m_gameObject = nullptr;
  bool m_enabled = true;
  bool m_updating = true;
  bool m_awoken = false;
  bool m_started = false;
  // Whether OnEnable has run without a matching OnDisable yet.
  bool m_enableNotified = false;
  bool m_tornDown = false;
  bool m_hasUpdate = true;
  bool m_hasLateUpdate = true;
  // Index in the scene's component list and its run flags (set while registered).
  uint32_t m_slot = UINT32_MAX;
};

}  // namespace eng

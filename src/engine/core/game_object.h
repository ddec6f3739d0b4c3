#pragma once
// A named object in the scene with a transform, an active flag and components.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_cast.h"
#include "engine/core/transform.h"

namespace eng {

class Scene;

class GameObject : public Object {
 public:
  GameObject(Scene* scene, std::string name);
  ~GameObject() override;

  std::string name;
  std::string tag;
  // Named layer ("Default" unless authored); gameplay uses it to filter contacts.
  std::string layer = "Default";

  Scene& scene() const { return *m_scene; }
  Transform& transform() { return m_transform; }
  const Transform& transform() const { return m_transform; }

  bool activeSelf() const { return m_activeSelf; }
  // Cached: kept in step by SetActive and re-parenting, read several times a frame per
  // component.
  bool activeInHierarchy() const { return IsAlive() && m_activeInHierarchy; }
  void SetActive(bool active);

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_shared<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (auto& c : m_components)
      if (c->IsAlive())
        if (auto* t = CastTo<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : m_components)
      if (c->IsAlive())
        if (auto* t = CastTo<T>(c.get())) out.push_back(t);
    return out;
  }
  // Depth first, this object first. Inactive objects are skipped unless asked for.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* c : m_transform.children())
      if (auto* t = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() {
    for (Transform* t = &m_transform; t; t = t->parent())
      if (auto* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
  }

  const std::vector<std::shared_ptr<Component>>& components() const { return m_components; }

  // Makes every handle to this object and its components stale (used when a pooled object is
  // given back or taken anew). Timed callbacks owned by it stop with their handles.
  void InvalidateHandles();

 private:
  friend class Scene;
  friend class Transform;
  friend class Component;

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (Transform* c : m_transform.children())
      c->gameObject()->CollectInChildren(out, includeInactive);
  }

  void AttachComponent(std::shared_ptr<Component> c);
  void OnParentChanged();
  // Recomputes the cached hierarchy flag for this object and its descendants.
  void UpdateActiveInHierarchy();
  // Brings the components' enable state in line with the hierarchy (runs Awake/OnEnable/
  // OnDisable as needed) for this object and its descendants.
  void RefreshActiveState();

  Scene* m_scene;
  Transform m_transform;
  std::vector<std::shared_ptr<Component>> m_components;
  bool m_activeSelf = true;
  bool m_activeInHierarchy = true;
};

}  // namespace eng

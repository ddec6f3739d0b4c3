#pragma once
// Owns the game objects of the world and runs the frame:
//   trigger contacts -> Start (new components) -> Update -> timed callbacks -> LateUpdate ->
//   deferred destruction.
// Everything happens in creation order, so the same input gives the same frame.
//
// Destroy marks an object dead at once (its handles read as null, it gets no more calls) and
// deletes it at the end of the frame; DestroyImmediate also runs its OnDisable/OnDestroy at
// once. Memory is never freed while a frame loop might still be looking at it.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scheduler.h"
#include "engine/core/time.h"
#include "engine/input/input.h"

namespace eng {

class Physics;

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The scene gameplay code runs in; the most recently created scene that still exists.
  static Scene* Current();

  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  void DestroyImmediate(GameObject* object);

  // Root object by name, or a path from a root ("Stage/Bar_01").
  GameObject* Find(std::string_view path) const;
  std::vector<GameObject*> RootObjects() const;

  // Both walk a per-type list kept in creation order, built on the first query for a type and
  // kept up to date as components come and go, so a query costs its matches, not the world.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (Component* c : IndexOf<T>()) {
      if (!c->IsAlive()) continue;
      if (!includeInactive && !c->isActiveAndEnabled()) continue;
      return CastTo<T>(c);
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Component* c : IndexOf<T>()) {
      if (!c->IsAlive()) continue;
      if (!includeInactive && !c->isActiveAndEnabled()) continue;
      out.push_back(CastTo<T>(c));
    }
    return out;
  }

  // Runs one frame of `deltaTime` seconds (before the time scale). `realDelta` advances
  // realtimeSinceStartup; when negative it advances by `deltaTime`.
  void Step(float deltaTime, double realDelta = -1.0);

  Time& time() { return m_time; }
  const Time& time() const { return m_time; }
  Scheduler& scheduler() { return m_scheduler; }
  Physics& physics() { return *m_physics; }
  Random& random() { return m_random; }
  Input& input() { return m_input; }

  // While an instantiation is open, new components get no lifecycle calls; closing it runs
  // Awake/OnEnable for everything built, in creation order, once all authored fields are set.
  void BeginInstantiate() { ++m_instantiateDepth; }
  void EndInstantiate(const std::vector<GameObject*>& roots);
  bool Instantiating() const { return m_instantiateDepth > 0; }

  size_t ObjectCount() const { return m_objects.size(); }

 private:
  friend class GameObject;
  friend class Component;

  struct TypeList {
    bool (*matches)(const Component*) = nullptr;
    std::vector<Component*> items;
  };
  template <class T>
  static bool IsA(const Component* c) {
    return CastTo<const T>(c) != nullptr;
  }
  template <class T>
  const std::vector<Component*>& IndexOf() const {
    auto [it, added] = m_typeIndex.try_emplace(std::type_index(typeid(T)));
    if (added) {
      it->second.matches = &IsA<T>;
      for (Component* c : m_components)
        if (c->IsAlive() && IsA<T>(c)) it->second.items.push_back(c);
    }
    return it->second.items;
  }

  void RegisterComponent(Component* c);
  void MarkDead(GameObject* object);
  void TearDown(GameObject* object);
  void TearDown(Component* component);
  void Flush();
  void RefreshRunFlags(Component* c);

  std::vector<std::shared_ptr<GameObject>> m_objects;
  std::vector<Component*> m_components;
  // Beside each entry of m_components, what the frame loops would do with it now, kept up to
  // date as its flags and its object's activity change: the loops read these bytes instead of
  // visiting every component.
  enum RunFlag : uint8_t { kRunStart = 1, kRunUpdate = 2, kRunLateUpdate = 4 };
  std::vector<uint8_t> m_runFlags;
  std::vector<GameObject*> m_destroyQueue;
  std::vector<Component*> m_componentDestroyQueue;
  // Everything marked dead since the last flush; the flush sweeps only when it is not empty.
  std::vector<GameObject*> m_deadObjects;
  std::vector<Component*> m_deadComponents;
  mutable std::unordered_map<std::type_index, TypeList> m_typeIndex;
  std::unique_ptr<Physics> m_physics;
  Scheduler m_scheduler;
  Time m_time;
  Random m_random;
  Input m_input;
  int m_instantiateDepth = 0;
  bool m_inFlush = false;
  Scene* m_previousCurrent = nullptr;
};

}  // namespace eng

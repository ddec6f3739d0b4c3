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

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (Component* c : m_components) {
      if (!c->IsAlive()) continue;
      if (!includeInactive && !c->isActiveAndEnabled()) continue;
      if (auto* t = dynamic_cast<T*>(c)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Component* c : m_components) {
      if (!c->IsAlive()) continue;
      if (!includeInactive && !c->isActiveAndEnabled()) continue;
      if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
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

  void RegisterComponent(Component* c) { m_components.push_back(c); }
  void MarkDead(GameObject* object);
  void TearDown(GameObject* object);
  void TearDown(Component* component);
  void Flush();

  std::vector<std::shared_ptr<GameObject>> m_objects;
  std::vector<Component*> m_components;
  std::vector<GameObject*> m_destroyQueue;
  std::vector<Component*> m_componentDestroyQueue;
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

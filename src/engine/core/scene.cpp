#include "engine/core/scene.h"

#include <algorithm>

#include "engine/physics/physics.h"

namespace eng {
namespace {
Scene* g_current = nullptr;
}

Scene::Scene() : m_physics(std::make_unique<Physics>()) {
  m_previousCurrent = g_current;
  g_current = this;
}

Scene::~Scene() {
  // Tear down every live object so OnDisable/OnDestroy run while the whole world is still in
  // memory; only then free anything.
  for (auto& o : m_objects)
    if (o->IsAlive() && !o->m_transform.parent()) MarkDead(o.get()), TearDown(o.get());
  m_scheduler.Clear();
  m_components.clear();
  m_physics.reset();
  m_objects.clear();
  if (g_current == this) g_current = m_previousCurrent;
}

Scene* Scene::Current() { return g_current; }

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
  auto o = std::make_shared<GameObject>(this, std::move(name));
  GameObject* raw = o.get();
  m_objects.push_back(std::move(o));
  if (parent) raw->m_transform.SetParent(parent, false);
  return raw;
}

GameObject* Scene::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view root = path.substr(0, slash);
  for (auto& o : m_objects) {
    if (!o->IsAlive() || o->m_transform.parent() || o->name != root) continue;
    if (slash == std::string_view::npos) return o.get();
    if (Transform* t = o->m_transform.Find(path.substr(slash + 1))) return t->gameObject();
  }
  return nullptr;
}

std::vector<GameObject*> Scene::RootObjects() const {
  std::vector<GameObject*> out;
  for (auto& o : m_objects)
    if (o->IsAlive() && !o->m_transform.parent()) out.push_back(o.get());
  return out;
}

void Scene::MarkDead(GameObject* object) {
  object->MarkDestroyed();
  for (auto& c : object->m_components) c->MarkDestroyed();
  for (Transform* child : object->m_transform.children()) MarkDead(child->gameObject());
}

void Scene::TearDown(GameObject* object) {
  // Children first would let a parent's OnDestroy see children already gone; the editor the
  // game was built for tears the parent down first, and gameplay relies on that.
  for (auto& c : object->m_components) TearDown(c.get());
  auto children = object->m_transform.children();
  for (Transform* child : children) TearDown(child->gameObject());
  if (Transform* p = object->m_transform.parent()) p->DetachChild(&object->m_transform);
  object->m_transform.m_parent = nullptr;
}

void Scene::TearDown(Component* c) {
  if (c->m_tornDown) return;
  c->m_tornDown = true;
  if (c->m_enableNotified) {
    c->m_enableNotified = false;
    c->OnDisable();
  }
  if (c->m_awoken) c->OnDestroy();
  // Only components that were awake get OnDestroy, as in the engine the game was written for.
  m_physics->Forget(c);
}

void Scene::Destroy(GameObject* object) {
  if (!object || !object->IsAlive()) return;
  MarkDead(object);
  m_destroyQueue.push_back(object);
}

void Scene::Destroy(Component* component) {
  if (!component || !component->IsAlive()) return;
  component->MarkDestroyed();
  m_componentDestroyQueue.push_back(component);
}

void Scene::DestroyImmediate(GameObject* object) {
  if (!object || !object->IsAlive()) return;
  MarkDead(object);
  TearDown(object);
  // The memory stays until the end of the frame: a loop may be walking over it right now.
}

void Scene::EndInstantiate(const std::vector<GameObject*>& roots) {
  if (m_instantiateDepth > 0) --m_instantiateDepth;
  if (m_instantiateDepth > 0) return;
  for (GameObject* r : roots)
    if (r->IsAlive()) r->RefreshActiveState();
}

void Scene::Step(float deltaTime, double realDelta) {
  m_time.unscaledDeltaTime = deltaTime;
  m_time.deltaTime = deltaTime * m_time.timeScale;
  m_time.time += m_time.deltaTime;
  m_time.unscaledTime += deltaTime;
  m_time.realtimeSinceStartup += realDelta < 0 ? double(deltaTime) : realDelta;

  m_input.BeginFrame();
  m_physics->Step();

  const size_t count = m_components.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = m_components[i];
    if (c->m_started || !c->isActiveAndEnabled()) continue;
    c->m_started = true;
    c->Start();
  }
  for (size_t i = 0; i < count; ++i) {
    Component* c = m_components[i];
    if (!c->m_updating || !c->m_started || !c->isActiveAndEnabled()) continue;
    c->Update();
  }
  m_scheduler.Tick(m_time.deltaTime, m_time.unscaledDeltaTime);
  for (size_t i = 0; i < count; ++i) {
    Component* c = m_components[i];
    if (!c->m_updating || !c->m_started || !c->isActiveAndEnabled()) continue;
    c->LateUpdate();
  }
  Flush();
  ++m_time.frameCount;
}

void Scene::Flush() {
  if (m_inFlush) return;
  m_inFlush = true;
  // OnDestroy may destroy more; keep going until the queues are empty.
  while (!m_destroyQueue.empty() || !m_componentDestroyQueue.empty()) {
    auto objects = std::move(m_destroyQueue);
    m_destroyQueue.clear();
    for (GameObject* o : objects) TearDown(o);
    auto comps = std::move(m_componentDestroyQueue);
    m_componentDestroyQueue.clear();
    for (Component* c : comps) TearDown(c);
  }
  m_components.erase(std::remove_if(m_components.begin(), m_components.end(),
                                    [](Component* c) { return !c->IsAlive(); }),
                     m_components.end());
  for (auto& o : m_objects) {
    if (!o->IsAlive()) continue;
    auto& cs = o->m_components;
    cs.erase(std::remove_if(cs.begin(), cs.end(), [](auto& c) { return !c->IsAlive(); }), cs.end());
  }
  m_objects.erase(std::remove_if(m_objects.begin(), m_objects.end(),
                                 [](auto& o) { return !o->IsAlive(); }),
                  m_objects.end());
  m_inFlush = false;
}

}  // namespace eng

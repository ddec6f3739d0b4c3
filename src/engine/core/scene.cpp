#include "engine/core/scene.h"

#include <algorithm>
#include <cstring>

#include "engine/physics/physics.h"

namespace eng {
namespace {
Scene* g_current = nullptr;
uint64_t g_frameStamps = 0;
}  // namespace

Scene::Scene() : m_physics(std::make_unique<Physics>()) {
  m_time.frameStamp = ++g_frameStamps;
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
  m_runFlags.clear();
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

void Scene::RefreshRunFlags(Component* c) {
  if (c->m_slot >= m_runFlags.size()) return;
  const GameObject* go = c->m_gameObject;
  const bool runs = c->m_enabled && c->IsAlive() && go && go->activeInHierarchy();
  uint8_t f = 0;
  if (runs && !c->m_started) f |= kRunStart;
  if (runs && c->m_started && c->m_updating) {
    if (c->m_hasUpdate) f |= kRunUpdate;
    if (c->m_hasLateUpdate) f |= kRunLateUpdate;
  }
  m_runFlags[c->m_slot] = f;
}

void Scene::RegisterComponent(Component* c) {
  c->m_slot = uint32_t(m_components.size());
  m_components.push_back(c);
  m_runFlags.push_back(0);
  RefreshRunFlags(c);
  for (auto& [type, list] : m_typeIndex)
    if (list.matches(c)) list.items.push_back(c);
}

void Scene::MarkDead(GameObject* object) {
  object->MarkDestroyed();
  m_deadObjects.push_back(object);
  for (auto& c : object->m_components) {
    c->MarkDestroyed();
    RefreshRunFlags(c.get());
  }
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
  RefreshRunFlags(component);
  m_componentDestroyQueue.push_back(component);
  m_deadComponents.push_back(component);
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

namespace {
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the flag scan reads bytes as words");

// Calls `run` for each slot below `count` whose flag byte has `flag` when the loop reaches it,
// in slot order. Eight bytes are tested at once, so the components that sit idle cost little;
// the bytes are read afresh after every call, since a callback may switch later components on
// or off (and may add components, moving the vectors).
template <class Run>
void ForEachFlagged(const std::vector<uint8_t>& flags, uint8_t flag, size_t count, Run&& run) {
  const uint64_t lanes = 0x0101010101010101ull * flag;
  size_t i = 0;
  while (i < count) {
    if (i + 8 <= count) {
      uint64_t word;
      std::memcpy(&word, flags.data() + i, sizeof word);
      word &= lanes;
      if (!word) {
        i += 8;
        continue;
      }
      i += size_t(__builtin_ctzll(word)) / 8;
    } else if (!(flags[i] & flag)) {
      ++i;
      continue;
    }
    run(i);
    ++i;
  }
}
}  // namespace

void Scene::Step(float deltaTime, double realDelta) {
  m_time.unscaledDeltaTime = deltaTime;
  m_time.deltaTime = deltaTime * m_time.timeScale;
  m_time.time += m_time.deltaTime;
  m_time.unscaledTime += deltaTime;
  m_time.realtimeSinceStartup += realDelta < 0 ? double(deltaTime) : realDelta;

  m_input.BeginFrame();
  m_physics->Step();

  // What a callback adds from here on waits for the next frame. The flags are read as each
  // entry is reached, so what an earlier component switches on or off counts at once, as it
  // would if every component's own flags were looked at.
  const size_t count = m_components.size();
  ForEachFlagged(m_runFlags, kRunStart, count, [this](size_t i) {
    Component* c = m_components[i];
    c->m_started = true;
    RefreshRunFlags(c);
    c->Start();
  });
  ForEachFlagged(m_runFlags, kRunUpdate, count, [this](size_t i) {
    Component* c = m_components[i];
    c->Update();
    if (!c->m_hasUpdate) RefreshRunFlags(c);
  });
  m_scheduler.Tick(m_time.deltaTime, m_time.unscaledDeltaTime);
  ForEachFlagged(m_runFlags, kRunLateUpdate, count, [this](size_t i) {
    Component* c = m_components[i];
    c->LateUpdate();
    if (!c->m_hasLateUpdate) RefreshRunFlags(c);
  });
  Flush();
  ++m_time.frameCount;
  m_time.frameStamp = ++g_frameStamps;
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
  if (m_deadObjects.empty() && m_deadComponents.empty()) {
    m_inFlush = false;
    return;
  }
  auto dead = [](const Component* c) { return !c->IsAlive(); };
  // Close the gaps of the dead, keeping order, slots and flags together.
  size_t kept = 0;
  for (size_t i = 0; i < m_components.size(); ++i) {
    Component* c = m_components[i];
    if (!c->IsAlive()) {
      c->m_slot = UINT32_MAX;
      continue;
    }
    c->m_slot = uint32_t(kept);
    m_components[kept] = c;
    m_runFlags[kept] = m_runFlags[i];
    ++kept;
  }
  m_components.resize(kept);
  m_runFlags.resize(kept);
  for (auto& [type, list] : m_typeIndex)
    list.items.erase(std::remove_if(list.items.begin(), list.items.end(), dead), list.items.end());
  // A dead object's own list goes with it; only live owners of a destroyed component keep one.
  // Owners first: erasing frees the components this list points at.
  std::vector<GameObject*> owners;
  for (Component* c : m_deadComponents) {
    GameObject* o = c->gameObject();
    if (o && o->IsAlive() && std::find(owners.begin(), owners.end(), o) == owners.end())
      owners.push_back(o);
  }
  for (GameObject* o : owners) {
    auto& cs = o->m_components;
    cs.erase(std::remove_if(cs.begin(), cs.end(), [](auto& x) { return !x->IsAlive(); }), cs.end());
  }
  if (!m_deadObjects.empty())
    m_objects.erase(std::remove_if(m_objects.begin(), m_objects.end(),
                                   [](auto& o) { return !o->IsAlive(); }),
                    m_objects.end());
  m_deadObjects.clear();
  m_deadComponents.clear();
  m_inFlush = false;
}

}  // namespace eng

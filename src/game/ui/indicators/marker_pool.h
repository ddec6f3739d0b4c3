#pragma once
// A pool of screen markers with at most one marker per target, in issue order. Markers are
// instanced from a layout template under a parent on demand and never destroyed: returned
// ones wait inactive for the next target.
//
// Targets are kept as handles next to their identity, so a target destroyed with its stage
// can never be mistaken for a new object that happens to get its address.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/core/game_env.h"

namespace game {

template <class T>
class MarkerPool {
 public:
  // The target's marker, or null.
  T* Find(const eng::Transform* target) const {
    for (const Use& u : m_use)
      if (u.key == Key(target) && u.target) return u.marker.get();
    return nullptr;
  }

  // The target's marker: the one it has, else the oldest free one, else a new one from
  // `templatePath` under `parent`. `initialize` runs for a marker newly given to the target.
  T* Generate(eng::Scene& scene, eng::Transform* parent, const std::string& templatePath, eng::Transform* target,
              const std::function<void(T&)>& initialize) {
    if (!target) return nullptr;
    if (T* existing = Find(target)) return existing;
    DropDeadTargets();
    T* marker = nullptr;
    while (!m_free.empty() && !marker) {
      marker = m_free.front().get();
      m_free.erase(m_free.begin());
    }
    if (!marker) {
      eng::GameObject* go = game::Env().templates->Instantiate(scene, templatePath, parent);
      marker = go->GetComponent<T>();
      if (!marker) {
        eng::log::Error(templatePath + ": the marker template lacks its marker component");
        scene.DestroyImmediate(go);
        return nullptr;
      }
    }
    marker->gameObject()->SetActive(true);
    m_use.push_back({Key(target), eng::Ref<eng::GameObject>(target->gameObject()), eng::Ref<T>(marker)});
    if (initialize) initialize(*marker);
    return marker;
  }

  // Builds free markers ahead of need, at load, so the first pay zone or guide arrow of a session
  // does not instantiate a template in the middle of play (a visible hitch on a slow phone).
  void Prewarm(eng::Scene& scene, eng::Transform* parent, const std::string& templatePath, size_t count) {
    while (m_free.size() < count) {
      eng::GameObject* go = game::Env().templates->Instantiate(scene, templatePath, parent);
      T* marker = go->GetComponent<T>();
      if (!marker) {
        eng::log::Error(templatePath + ": the marker template lacks its marker component");
        scene.DestroyImmediate(go);
        return;
      }
      go->SetActive(false);
      m_free.emplace_back(marker);
    }
  }

  bool Return(const eng::Transform* target) {
    for (size_t i = 0; i < m_use.size(); ++i) {
      if (m_use[i].key != Key(target) || !m_use[i].target) continue;
      Release(m_use[i].marker.get());
      m_use.erase(m_use.begin() + long(i));
      return true;
    }
    return false;
  }

  void Clear() {
    std::vector<Use> use;
    use.swap(m_use);
    for (Use& u : use) Release(u.marker.get());
  }

  size_t InUseCount() const { return m_use.size(); }
  size_t FreeCount() const { return m_free.size(); }
  // Markers in use, in issue order.
  std::vector<T*> InUse() const {
    std::vector<T*> out;
    for (const Use& u : m_use)
      if (T* m = u.marker.get()) out.push_back(m);
    return out;
  }

 private:
  struct Use {
    const void* key;
    eng::Ref<eng::GameObject> target;
    eng::Ref<T> marker;
  };
  static const void* Key(const eng::Transform* t) { return t; }

  void Release(T* marker) {
    if (!marker) return;
    marker->SetTarget(nullptr);
    marker->gameObject()->SetActive(false);
    if (std::none_of(m_free.begin(), m_free.end(), [marker](const eng::Ref<T>& f) { return f.get() == marker; }))
      m_free.emplace_back(marker);
  }
  // Markers of targets that went away with their stage come back to the free list.
  void DropDeadTargets() {
    for (size_t i = 0; i < m_use.size();) {
      if (m_use[i].target) {
        ++i;
        continue;
      }
      Release(m_use[i].marker.get());
      m_use.erase(m_use.begin() + long(i));
    }
  }

  std::vector<eng::Ref<T>> m_free;
  std::vector<Use> m_use;
};

}  // namespace game

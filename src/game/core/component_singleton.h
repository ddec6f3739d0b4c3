#pragma once
// Base of every manager: one component per manager type in the current scene, reached
// through `instance()`, which finds one in the scene or creates an object named after the
// type. `Init` records the instance and may run more than once (from Awake and from the
// first lookup), so overrides must be safe to repeat. `Load` is the manager's link in the
// start-up loading chain and must call `complete` exactly once.
#include <cxxabi.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace game {

template <class T>
class ComponentSingleton : public eng::Component {
 public:
  // The instance in the current scene; found or created on first use. Never null while a
  // scene exists.
  static T* instance() {
    if (T* t = m_Instance.get()) return t;
    eng::Scene* scene = eng::Scene::Current();
    if (!scene) return nullptr;
    T* found = scene->FindObjectOfType<T>(true);
    if (!found) found = scene->CreateObject(TypeName())->AddComponent<T>();
    found->Init();
    return found;
  }
  // The recorded instance without creating one.
  static T* existing() { return m_Instance.get(); }

  virtual void Init() {
    holder = gameObject();
    m_Instance = static_cast<T*>(this);
  }
  virtual void Load(std::function<void()> complete) { complete(); }

  void Awake() override { Init(); }

  static std::string TypeName() {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                                std::free);
    std::string s = status == 0 && name ? name.get() : typeid(T).name();
    auto colon = s.rfind("::");
    return colon == std::string::npos ? s : s.substr(colon + 2);
  }

  eng::GameObject* holder = nullptr;

 protected:
  static inline eng::Ref<T> m_Instance;
};

}  // namespace game

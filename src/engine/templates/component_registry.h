#pragma once
// Maps the component type names written in templates to factories. A type is registered under
// its class name, so a template names a component exactly as the code spells its class.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/type_name.h"

namespace eng {

// A kind the build knows by name (so templates that place it still load) but whose behaviour
// is not written yet; `validate` refuses content that relies on one.
enum class Readiness { Implemented, NotImplemented };

class ComponentRegistry {
 public:
  using Factory = std::function<Component*(GameObject&)>;

  template <class T>
  void Register(Readiness readiness = Readiness::Implemented) {
    const std::string name(TypeName<T>());
    m_factories[name] = [](GameObject& go) -> Component* { return go.AddComponent<T>(); };
    if (readiness == Readiness::NotImplemented)
      m_notImplemented.insert(name);
    else
      m_notImplemented.erase(name);
  }
  bool Has(const std::string& typeName) const { return m_factories.count(typeName) != 0; }
  bool IsImplemented(const std::string& typeName) const { return m_notImplemented.count(typeName) == 0; }
  // Null for an unknown name.
  Component* Create(const std::string& typeName, GameObject& go) const;
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, Factory> m_factories;
  std::set<std::string> m_notImplemented;
};

// Colliders, character controllers, shapes, sprites, texts and the other engine components.
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace eng

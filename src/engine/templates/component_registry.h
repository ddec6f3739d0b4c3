#pragma once
// Maps the component type names written in templates to factories.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/game_object.h"

namespace eng {

class ComponentRegistry {
 public:
  using Factory = std::function<Component*(GameObject&)>;

  template <class T>
  void Register(const std::string& typeName) {
    m_factories[typeName] = [](GameObject& go) -> Component* { return go.AddComponent<T>(); };
  }
  bool Has(const std::string& typeName) const { return m_factories.count(typeName) != 0; }
  // Null for an unknown name.
  Component* Create(const std::string& typeName, GameObject& go) const;
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, Factory> m_factories;
};

// Colliders, character controllers, shapes, sprites, texts and the other engine components.
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace eng

/*
 * Looks up a factory by type name and runs it on the given object; names come out sorted, as
 * std::map keeps them.
 */
#include "engine/templates/component_registry.h"

namespace eng {

Component* ComponentRegistry::Create(const std::string& typeName, GameObject& go) const {
  auto it = m_factories.find(typeName);
  return it == m_factories.end() ? nullptr : it->second(go);
}

std::vector<std::string> ComponentRegistry::Names() const {
  std::vector<std::string> out;
  for (auto& [k, v] : m_factories) out.push_back(k);
  return out;
}

}  // namespace eng

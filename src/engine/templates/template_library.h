#pragma once
// Stage templates and prefabs: JSON files under the assets folder describing object trees.
//
// A node:
//   { "name": "Chair_1", "tag": "", "layer": "Default", "active": true,
//     "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z],
//     "components": [ { "type": "Collider", "isTrigger": true, ... }, ... ],
//     "children": [ node, ... ] }
// A prefab instance is a node with "prefab": "prefabs/chair.json". The prefab's root node is
// taken and the instance's own keys laid over it: name/tag/layer/active/position/rotation/
// scale replace; each entry of "components" is merged field by field into the prefab's first
// component of the same type not yet merged, or added when there is none; "children" are
// added; "overrides": { "Child/Path": { node keys } } does the same for a node inside the
// prefab. Keys starting with "//" are comments.
//
// Every fault (unknown key, component type or field, bad value, unresolved reference) fails
// the whole instantiation with the file and JSON path; nothing half-built stays in the scene.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/scene.h"
#include "engine/templates/component_registry.h"
#include "engine/templates/field_reader.h"

namespace eng {

class TemplateLibrary {
 public:
  TemplateLibrary(std::filesystem::path assetsDir, const ComponentRegistry& registry);

  // Parsed file, cached. `relPath` is relative to the assets folder and may not leave it.
  const nlohmann::json& Load(const std::string& relPath);
  GameObject* Instantiate(Scene& scene, const std::string& relPath, Transform* parent = nullptr);
  GameObject* InstantiateJson(Scene& scene, const nlohmann::json& node, const std::string& fileLabel,
                              Transform* parent = nullptr);
  // Checks that a file builds, without leaving anything in `scene`.
  void Validate(Scene& scene, const std::string& relPath);
  // When set, a component the registry marks as not implemented fails the build like an
  // unknown one, so content cannot rely on a kind that does nothing yet. The game leaves this
  // off (such placeholders stay loadable); the content check turns it on.
  void SetRefuseNotImplemented(bool refuse) { m_refuseNotImplemented = refuse; }

  const std::filesystem::path& assetsDir() const { return m_assetsDir; }
  const ComponentRegistry& registry() const { return m_registry; }

 private:
  struct Build;
  nlohmann::json ExpandPrefab(const nlohmann::json& node, const std::string& file,
                              const std::string& jsonPath, int depth);
  nlohmann::json* FindChildNode(nlohmann::json& node, const std::string& childPath, const std::string& file,
                                int depth);
  GameObject* BuildNode(Build& b, const nlohmann::json& node, const std::string& file,
                        const std::string& jsonPath, Transform* parent, GameObject* scopeRoot,
                        int depth);

  std::filesystem::path m_assetsDir;
  const ComponentRegistry& m_registry;
  std::map<std::string, nlohmann::json> m_cache;
  bool m_refuseNotImplemented = false;
};

}  // namespace eng

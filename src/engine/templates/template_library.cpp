/*
 * Turns a JSON node tree into live scene objects. Instantiate takes the cached file from Load and
 * hands it to InstantiateJson, where BuildNode walks the tree depth first, swaps a prefab node for
 * its merged form from ExpandPrefab, and creates the object, then its components, then its
 * children. Paths between objects only gather in Build::pending during the walk and are resolved
 * once the tree stands. Merging works on copies, so the cached JSON stays as parsed.
 */
#include "engine/templates/template_library.h"

#include <set>

#include "engine/io/files.h"
#include "engine/io/json_limits.h"

namespace eng {
namespace {

// A new node key must be added here, or CheckNodeKeys refuses it, and also to the list in
// MergeNode if prefab instances may replace it.
const std::set<std::string> kNodeKeys = {"name",  "tag",        "layer",    "active",   "position",
                                         "rotation", "scale",   "components", "children", "prefab",
                                         "overrides"};

// Marks a nested prefab that an override opened up in place.
const char* const kOpenedPrefab = "//opened-prefab";

bool IsComment(const std::string& k) { return k.rfind("//", 0) == 0; }

void CheckNodeKeys(const nlohmann::json& node, const std::string& file, const std::string& path) {
  if (!node.is_object()) throw TemplateError(file, path, "expected an object node");
  for (auto& [k, v] : node.items())
    if (!kNodeKeys.count(k) && !IsComment(k))
      throw TemplateError(file, path + "/" + k, "unknown key \"" + k + "\" in an object node");
}

// A node's name, or `fallback` when it has none. A name that is not text is the template's
// fault, reported like any other, not a JSON type error escaping the loader.
std::string NodeName(const nlohmann::json& node, const char* fallback, const std::string& file,
                     const std::string& path) {
  if (!node.is_object() || !node.contains("name")) return fallback;
  const auto& name = node.at("name");
  if (!name.is_string()) throw TemplateError(file, path + "/name", "expected a name in quotes");
  return name.get<std::string>();
}

// Lays an instance's node keys over a prefab node (see the header for the rules).
void MergeNode(nlohmann::json& base, const nlohmann::json& over, const std::string& file,
               const std::string& path) {
  // Values are replaced whole, so an instance's "position" supplies all three numbers. "prefab"
  // and "overrides" are not copied, which leaves the merged node free of a prefab link.
  for (const char* k : {"name", "tag", "layer", "active", "position", "rotation", "scale"})
    if (over.contains(k)) base[k] = over[k];
  if (over.contains("components")) {
    const auto& list = over["components"];
    if (!list.is_array()) throw TemplateError(file, path + "/components", "expected an array");
    if (!base.contains("components")) base["components"] = nlohmann::json::array();
    // One flag for each component the prefab brought, so that none is merged into twice. With two
    // Colliders in the prefab and three in the instance, the first two merge in order and the
    // third is appended.
    std::vector<bool> merged(base["components"].size(), false);
    for (size_t i = 0; i < list.size(); ++i) {
      const auto& c = list[i];
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
        throw TemplateError(file, path + "/components/" + std::to_string(i),
                            "a component needs a \"type\" name");
      bool done = false;
      auto& bc = base["components"];
      // The bound is the prefab's original count, so components appended by this loop are not
      // candidates for later entries.
      for (size_t j = 0; j < merged.size() && !done; ++j) {
        if (merged[j] || bc[j].value("type", "") != c["type"].get<std::string>()) continue;
        for (auto& [k, v] : c.items()) bc[j][k] = v;
        merged[j] = true;
        done = true;
      }
      if (!done) bc.push_back(c);
    }
  }
  if (over.contains("children")) {
    if (!over["children"].is_array()) throw TemplateError(file, path + "/children", "expected an array");
    if (!base.contains("children")) base["children"] = nlohmann::json::array();
    for (auto& ch : over["children"]) base["children"].push_back(ch);
  }
}

}  // namespace

// State of one InstantiateJson call, passed down the BuildNode recursion. `created` lists parents
// before their children, and the rollback walks it backwards.
struct TemplateLibrary::Build {
  Scene* scene;
  GameObject* outerRoot = nullptr;
  std::vector<PendingReference> pending;
  std::vector<GameObject*> created;
};

TemplateLibrary::TemplateLibrary(std::filesystem::path assetsDir, const ComponentRegistry& registry)
    : m_assetsDir(std::move(assetsDir)), m_registry(registry) {}

// The returned reference stays valid while nested prefabs are loaded, because inserting into a
// std::map does not move its elements. BuildNode depends on this when it walks a cached file.
const nlohmann::json& TemplateLibrary::Load(const std::string& relPath) {
  auto it = m_cache.find(relPath);
  if (it != m_cache.end()) return it->second;
  std::filesystem::path rel(relPath);
  // Any ".." in the text is refused, even inside a file name. The cache lookup can come first
  // because only paths that passed this test are stored.
  if (rel.is_absolute() || relPath.find("..") != std::string::npos || relPath.empty())
    throw TemplateError(relPath, "", "template paths are relative to the assets folder and stay inside it");
  auto full = m_assetsDir / rel;
  auto text = files::ReadAll(full);
  if (!text) throw TemplateError(full.string(), "", "file not found");
  nlohmann::json j;
  try {
    j = json::Parse(*text);
  } catch (const json::JsonError& e) {
    throw TemplateError(full.string(), "", e.what());
  }
  return m_cache.emplace(relPath, std::move(j)).first->second;
}

// Returns the prefab's root node with the instance laid over it and no "prefab" key left. The
// innermost prefab is expanded first, so the outer layers win: if a base sets the layer and two
// instances replace it in turn, the outermost value stays.
nlohmann::json TemplateLibrary::ExpandPrefab(const nlohmann::json& node, const std::string& file,
                                             const std::string& jsonPath, int depth) {
  // Depth counts ordinary child levels as well as nested prefabs, so a prefab instance can sit at
  // most 16 levels below the root. A prefab containing itself runs into this limit instead of
  // recursing forever.
  if (depth > 16) throw TemplateError(file, jsonPath, "prefabs nest too deep (a prefab that contains itself?)");
  if (!node["prefab"].is_string()) throw TemplateError(file, jsonPath + "/prefab", "expected a file name");
  std::string prefabFile = node["prefab"].get<std::string>();
  nlohmann::json base;
  try {
    // This assignment copies the cached node; the merges below change only the copy.
    base = Load(prefabFile);
  } catch (const TemplateError& e) {
    // Reports the place that names the prefab, keeping the inner error as the message.
    throw TemplateError(file, jsonPath + "/prefab", e.what());
  }
  CheckNodeKeys(base, prefabFile, "");
  if (base.contains("prefab")) base = ExpandPrefab(base, prefabFile, "", depth + 1);
  MergeNode(base, node, file, jsonPath);
  if (node.contains("overrides")) {
    const auto& ov = node["overrides"];
    if (!ov.is_object()) throw TemplateError(file, jsonPath + "/overrides", "expected an object");
    for (auto& [childPath, over] : ov.items()) {
      // Overrides run after the instance's own keys are merged, so they can also reach children
      // which the instance added.
      nlohmann::json* target = FindChildNode(base, childPath, prefabFile, depth);
      if (!target)
        throw TemplateError(file, jsonPath + "/overrides/" + childPath,
                            "no object \"" + childPath + "\" in prefab " + prefabFile);
      CheckNodeKeys(over, file, jsonPath + "/overrides/" + childPath);
      MergeNode(*target, over, file, jsonPath + "/overrides/" + childPath);
    }
  }
  base.erase("overrides");
  return base;
}

// Walks `childPath` one name at a time and returns a pointer into `node`, or null when a name has
// no match. Empty parts are skipped, so "A//B" equals "A/B" and an empty path gives `node` itself.
// Among children of the same name the first wins.
nlohmann::json* TemplateLibrary::FindChildNode(nlohmann::json& node, const std::string& childPath,
                                              const std::string& file, int depth) {
  nlohmann::json* cur = &node;
  size_t start = 0;
  while (start <= childPath.size()) {
    size_t slash = childPath.find('/', start);
    std::string part = childPath.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // Without a further slash, `start` moves past the end and stops the loop: for "A/B" it goes 0,
    // 2, 4, and 4 exceeds the size 3.
    start = slash == std::string::npos ? childPath.size() + 1 : slash + 1;
    if (part.empty()) continue;
    if (!cur->contains("children")) return nullptr;
    nlohmann::json* next = nullptr;
    for (auto& ch : (*cur)["children"]) {
      // A nested prefab instance is opened up in place, so overrides can reach inside it.
      const std::string where = "(the path \"" + childPath + "\")";
      std::string name = NodeName(ch, "", file, where);
      // An instance without a name of its own is matched by the name in its prefab file.
      if (name.empty() && ch.is_object() && ch.contains("prefab")) {
        if (!ch["prefab"].is_string()) throw TemplateError(file, where + "/prefab", "expected a file name");
        name = NodeName(Load(ch["prefab"].get<std::string>()), "", ch["prefab"].get<std::string>(), "");
      }
      if (name != part) continue;
      if (ch.contains("prefab")) {
        // The name is saved first because expansion removes "prefab". With that key gone, a second
        // override into the same child finds it already opened and keeps the earlier changes.
        std::string prefab = ch["prefab"].get<std::string>();
        ch = ExpandPrefab(ch, file, "", depth + 1);
        // Still its own scope for the paths written inside it.
        ch[kOpenedPrefab] = prefab;
      }
      next = &ch;
      break;
    }
    if (!next) return nullptr;
    cur = next;
  }
  return cur;
}

GameObject* TemplateLibrary::BuildNode(Build& b, const nlohmann::json& nodeIn, const std::string& file,
                                       const std::string& jsonPath, Transform* parent,
                                       GameObject* scopeRoot, int depth) {
  CheckNodeKeys(nodeIn, file, jsonPath);
  nlohmann::json expanded;
  const nlohmann::json* node = &nodeIn;
  // A node holding only the marker was already expanded by FindChildNode, so it is built as it
  // stands but still starts a scope.
  bool isPrefab = nodeIn.contains("prefab") || nodeIn.contains(kOpenedPrefab);
  // The label becomes the prefix for everything below, giving paths such as "/children/2 (prefab
  // prefabs/chair.json)/components/0".
  std::string label = jsonPath;
  if (nodeIn.contains("prefab")) {
    expanded = ExpandPrefab(nodeIn, file, jsonPath, depth);
    node = &expanded;
    label = jsonPath + " (prefab " + nodeIn["prefab"].get<std::string>() + ")";
  } else if (isPrefab) {
    label = jsonPath + " (prefab " + nodeIn[kOpenedPrefab].get<std::string>() + ")";
  }
  std::string name = NodeName(*node, "GameObject", file, label);
  GameObject* go = b.scene->CreateObject(name, parent);
  // Recorded before anything that can throw on its contents, so the rollback finds it.
  b.created.push_back(go);
  if (!b.outerRoot) b.outerRoot = go;
  // Relative paths start at the nearest prefab root, or at the outermost root when there is none.
  // Fields an instance merges into a prefab's root node resolve from that root too.
  if (!scopeRoot || isPrefab) scopeRoot = go;
  try {
    if (node->contains("tag")) go->tag = node->at("tag").get<std::string>();
    if (node->contains("layer")) go->layer = node->at("layer").get<std::string>();
    if (node->contains("active")) go->SetActive(node->at("active").get<bool>());
    if (node->contains("position")) go->transform().SetLocalPosition(node->at("position").get<glm::vec3>());
    if (node->contains("rotation")) go->transform().SetLocalRotation(node->at("rotation").get<glm::quat>());
    if (node->contains("scale")) go->transform().SetLocalScale(node->at("scale").get<glm::vec3>());
  } catch (const TemplateError&) {
    // TemplateError is also a std::exception, so without this clause the next one would wrap it
    // and repeat the file and path.
    throw;
  } catch (const std::exception& e) {
    throw TemplateError(file, label, e.what());
  }
  if (node->contains("components")) {
    const auto& comps = node->at("components");
    if (!comps.is_array()) throw TemplateError(file, label + "/components", "expected an array");
    for (size_t i = 0; i < comps.size(); ++i) {
      const auto& c = comps[i];
      std::string cpath = label + "/components/" + std::to_string(i);
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
        throw TemplateError(file, cpath, "a component needs a \"type\" name");
      std::string type = c["type"].get<std::string>();
      Component* comp = m_registry.Create(type, *go);
      if (!comp) throw TemplateError(file, cpath + "/type", "unknown component type \"" + type + "\"");
      // IsImplemented is true for unregistered names as well, so it cannot stand in for the null
      // test above.
      if (m_refuseNotImplemented && !m_registry.IsImplemented(type))
        throw TemplateError(file, cpath + "/type",
                            "component type \"" + type + "\" on node \"" + name + "\" is not implemented yet");
      FieldReader reader(c, file, cpath, go, scopeRoot, b.outerRoot, &b.pending);
      comp->Read(reader);
      // Must follow Read, since only then are the keys the component asked for marked as used.
      reader.Finish();
    }
  }
  if (node->contains("children")) {
    const auto& kids = node->at("children");
    if (!kids.is_array()) throw TemplateError(file, label + "/children", "expected an array");
    for (size_t i = 0; i < kids.size(); ++i)
      BuildNode(b, kids[i], file, label + "/children/" + std::to_string(i), &go->transform(), scopeRoot,
                depth + 1);
  }
  return go;
}

// Builds the tree, then resolves references, all between BeginInstantiate and EndInstantiate; both
// the success and the failure path make the closing call.
GameObject* TemplateLibrary::InstantiateJson(Scene& scene, const nlohmann::json& node,
                                             const std::string& fileLabel, Transform* parent) {
  Build b;
  b.scene = &scene;
  scene.BeginInstantiate();
  GameObject* root = nullptr;
  try {
    root = BuildNode(b, node, fileLabel, "", parent, nullptr, 0);
    // Waiting until the tree is complete lets a field refer to an object that is written later in
    // the file.
    for (auto& ref : b.pending) {
      GameObject* target = nullptr;
      const std::string& p = ref.path;
      // "." is the object holding the field, "/" the outermost root, "/Bar/Chair" is searched from
      // that root as "Bar/Chair", and other paths from the scope root. Paths are not empty here,
      // as AddReference drops those.
      if (p == ".") target = ref.self;
      else if (p[0] == '/') target = p == "/" ? ref.outerRoot : (ref.outerRoot->transform().Find(p.substr(1)) ? ref.outerRoot->transform().Find(p.substr(1))->gameObject() : nullptr);
      else if (Transform* t = ref.scopeRoot->transform().Find(p)) target = t->gameObject();
      if (!target) throw TemplateError(ref.file, ref.jsonPath, "no object at path \"" + p + "\"");
      if (!ref.assign(target))
        throw TemplateError(ref.file, ref.jsonPath,
                            "object \"" + p + "\" lacks the component this field refers to");
    }
  } catch (...) {
    // Nothing half-built may stay: no lifecycle call has run yet, so removing is silent.
    for (auto it = b.created.rbegin(); it != b.created.rend(); ++it) scene.DestroyImmediate(*it);
    scene.EndInstantiate({});
    throw;
  }
  scene.EndInstantiate({root});
  return root;
}

GameObject* TemplateLibrary::Instantiate(Scene& scene, const std::string& relPath, Transform* parent) {
  const nlohmann::json& node = Load(relPath);
  return InstantiateJson(scene, node, relPath, parent);
}

// Performs a real build in `scene`, including EndInstantiate, and then destroys the root. A fault
// leaves through the exception, after InstantiateJson has cleaned up.
void TemplateLibrary::Validate(Scene& scene, const std::string& relPath) {
  GameObject* root = Instantiate(scene, relPath);
  scene.DestroyImmediate(root);
}

}  // namespace eng

#pragma once
// Reads a component's authored fields from its JSON object in a template. Every key must be
// read by the component: Finish() reports any key nobody asked for, so a misspelt field name
// fails the load instead of silently keeping its default.
//
// References to other objects are paths, resolved after the whole template is built:
//   "Bar_01/Chair_3"   from the root of the prefab (or template) the field was written in
//   "/Bar_01/Chair_3"  from the root of the outermost template being instantiated
//   "." the object itself, "" or null: no reference.
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/templates/json_types.h"
#include "engine/templates/template_error.h"

namespace eng {

struct PendingReference {
  std::string path;
  GameObject* scopeRoot;
  GameObject* outerRoot;
  GameObject* self;
  std::string file;
  std::string jsonPath;
  std::string wanted;  // type description for the error message
  // Receives the resolved object (never null); returns false when it lacks the component.
  std::function<bool(GameObject*)> assign;
};

class FieldReader {
 public:
  FieldReader(const nlohmann::json& fields, std::string file, std::string jsonPath,
              GameObject* self, GameObject* scopeRoot, GameObject* outerRoot,
              std::vector<PendingReference>* pending);

  template <class T>
  bool Field(std::string_view name, T& out) {
    const nlohmann::json* v = Take(name);
    if (!v) return false;
    try {
      out = v->get<T>();
    } catch (const std::exception& e) {
      Fail(name, e.what());
    }
    return true;
  }

  // A reference to a component of type T (or to the object itself for T = GameObject).
  template <class T>
  bool Ref(std::string_view name, eng::Ref<T>& out) {
    const nlohmann::json* v = Take(name);
    if (!v) return false;
    if (v->is_null()) return true;
    if (!v->is_string()) Fail(name, "expected a path to an object");
    AddReference(v->get<std::string>(), std::string(name), [&out](GameObject* go) {
      T* t = Resolve<T>(go);
      out = t;
      return t != nullptr;
    });
    return true;
  }

  template <class T>
  bool RefList(std::string_view name, std::vector<eng::Ref<T>>& out) {
    const nlohmann::json* v = Take(name);
    if (!v) return false;
    if (!v->is_array()) Fail(name, "expected an array of paths");
    out.assign(v->size(), eng::Ref<T>());
    for (size_t i = 0; i < v->size(); ++i) {
      const auto& e = (*v)[i];
      if (e.is_null()) continue;
      if (!e.is_string()) Fail(name, "expected paths in the array");
      // The vector is sized now and not resized again, so the element address is stable.
      eng::Ref<T>* slot = &out[i];
      AddReference(e.get<std::string>(), std::string(name) + "/" + std::to_string(i),
                   [slot](GameObject* go) {
                     T* t = Resolve<T>(go);
                     *slot = t;
                     return t != nullptr;
                   });
    }
    return true;
  }

  // The raw JSON of a field, for components with their own formats.
  const nlohmann::json* Raw(std::string_view name) { return Take(name); }

  [[noreturn]] void Fail(std::string_view field, const std::string& message) const;
  // Throws for keys that were never read.
  void Finish() const;

  const std::string& file() const { return m_file; }
  GameObject* self() const { return m_self; }

 private:
  template <class T>
  static T* Resolve(GameObject* go) {
    if constexpr (std::is_same_v<T, GameObject>) return go;
    else return go->GetComponent<T>();
  }
  const nlohmann::json* Take(std::string_view name);
  void AddReference(std::string path, std::string field, std::function<bool(GameObject*)> assign);

  const nlohmann::json& m_fields;
  std::string m_file;
  std::string m_jsonPath;
  GameObject* m_self;
  GameObject* m_scopeRoot;
  GameObject* m_outerRoot;
  std::vector<PendingReference>* m_pending;
  std::set<std::string, std::less<>> m_used;
};

}  // namespace eng

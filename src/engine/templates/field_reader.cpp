/*
 * Hands out a component's JSON fields while recording which keys were asked for, so Finish can
 * refuse the rest. References are not followed here: they queue in the caller's list, with the
 * roots needed to resolve them later.
 */
#include "engine/templates/field_reader.h"

namespace eng {

FieldReader::FieldReader(const nlohmann::json& fields, std::string file, std::string jsonPath,
                         GameObject* self, GameObject* scopeRoot, GameObject* outerRoot,
                         std::vector<PendingReference>* pending)
    : m_fields(fields), m_file(std::move(file)), m_jsonPath(std::move(jsonPath)), m_self(self),
      m_scopeRoot(scopeRoot), m_outerRoot(outerRoot), m_pending(pending) {
  // The template loader reads "type" itself to choose the component, so Finish must not report it.
  m_used.insert("type");
}

const nlohmann::json* FieldReader::Take(std::string_view name) {
  auto it = m_fields.find(name);
  if (it == m_fields.end()) return nullptr;
  m_used.insert(std::string(name));
  return &*it;
}

void FieldReader::Fail(std::string_view field, const std::string& message) const {
  throw TemplateError(m_file, m_jsonPath + "/" + std::string(field), message);
}

void FieldReader::Finish() const {
  for (auto& [k, v] : m_fields.items()) {
    if (m_used.count(k) || k.rfind("//", 0) == 0) continue;
    throw TemplateError(m_file, m_jsonPath + "/" + k, "unknown field \"" + k + "\"");
  }
}

// `assign` usually points into the component's fields, so these must stay in place until the queue
// has been run.
void FieldReader::AddReference(std::string path, std::string field,
                               std::function<bool(GameObject*)> assign) {
  if (path.empty()) return;
  if (!m_pending) Fail(field, "references can't be resolved here");
  m_pending->push_back(PendingReference{std::move(path), m_scopeRoot, m_outerRoot, m_self, m_file,
                                        m_jsonPath + "/" + field, "", std::move(assign)});
}

}  // namespace eng

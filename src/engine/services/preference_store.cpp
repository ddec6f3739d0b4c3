#include "engine/services/preference_store.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/io/files.h"

namespace eng {

std::optional<std::string> MemoryPreferenceStore::GetString(const std::string& key) const {
  auto it = m_values.find(key);
  if (it == m_values.end()) return std::nullopt;
  return it->second;
}

FilePreferenceStore::FilePreferenceStore(std::filesystem::path file, double writeInterval)
    : m_file(std::move(file)), m_writeInterval(writeInterval) {
  auto text = files::ReadAll(m_file);
  if (!text) return;
  try {
    auto j = nlohmann::json::parse(*text);
    if (!j.is_object()) throw std::runtime_error("not a JSON object");
    for (auto& [k, v] : j.items()) {
      if (!v.is_string()) throw std::runtime_error("value of \"" + k + "\" is not text");
      m_values[k] = v.get<std::string>();
    }
  } catch (const std::exception& e) {
    m_values.clear();
    auto aside = m_file;
    aside += ".unreadable-" + files::TimeStamp();
    std::error_code ec;
    std::filesystem::rename(m_file, aside, ec);
    log::Error("Preference file " + m_file.string() + " could not be read (" + e.what() +
               "); kept it as " + aside.string() + " and started with an empty store");
  }
}

FilePreferenceStore::~FilePreferenceStore() {
  try {
    Flush();
  } catch (const std::exception& e) {
    log::Error(std::string("Could not write the preference file on exit: ") + e.what());
  }
}

std::optional<std::string> FilePreferenceStore::GetString(const std::string& key) const {
  auto it = m_values.find(key);
  if (it == m_values.end()) return std::nullopt;
  return it->second;
}

void FilePreferenceStore::SetString(const std::string& key, const std::string& value) {
  auto it = m_values.find(key);
  if (it != m_values.end() && it->second == value) return;
  m_values[key] = value;
  m_dirty = true;
}

void FilePreferenceStore::DeleteKey(const std::string& key) {
  if (m_values.erase(key)) m_dirty = true;
}

void FilePreferenceStore::Flush() {
  if (m_dirty) WriteNow();
}

void FilePreferenceStore::Tick(double realTime) {
  m_now = realTime;
  if (m_dirty && m_now - m_lastWrite >= m_writeInterval) {
    try {
      WriteNow();
    } catch (const std::exception& e) {
      // Keep the changes in memory and try again on the next tick.
      log::Error(e.what());
      m_lastWrite = m_now;
    }
  }
}

void FilePreferenceStore::WriteNow() {
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, v] : m_values) j[k] = v;
  files::WriteAtomic(m_file, j.dump(1) + "\n", beforeRename);
  m_dirty = false;
  m_lastWrite = m_now;
}

}  // namespace eng

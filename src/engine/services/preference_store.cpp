/*
 * Keeps text values in memory and mirrors them to one JSON file. Setters change the map and mark
 * it dirty; Tick, Flush and the destructor write the whole map through WriteNow. Values from
 * SetDeferred stay functions until MakeDeferred runs them, so it must come before any use of
 * m_values or m_dirty that depends on them. A failed write reaches the caller of Flush, while Tick
 * and the destructor log it.
 */
#include "engine/services/preference_store.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/json_limits.h"

namespace eng {

PreferenceFileContents ReadPreferenceFile(const std::filesystem::path& file) {
  PreferenceFileContents result;
  auto text = files::ReadAll(file);
  if (!text) return result;
  // Set before parsing, so a damaged file can be told from an absent one, which leaves each field
  // at its default.
  result.exists = true;
  nlohmann::json j;
  try {
    j = json::Parse(*text);
  } catch (const json::JsonError& e) {
    result.error = e.what();
    return result;
  }
  if (!j.is_object()) {
    result.error = "holds " + json::Describe(j) + ", not a JSON object";
    return result;
  }
  for (auto& [k, v] : j.items()) {
    if (v.is_string())
      result.values[k] = v.get<std::string>();
    else
      result.skipped.push_back("value of \"" + k + "\" is " + json::Describe(v) + ", not text");
  }
  return result;
}

std::optional<std::string> MemoryPreferenceStore::GetString(const std::string& key) const {
  auto it = m_values.find(key);
  if (it == m_values.end()) return std::nullopt;
  return it->second;
}

FilePreferenceStore::FilePreferenceStore(std::filesystem::path file, double writeInterval)
    : m_file(std::move(file)), m_writeInterval(writeInterval) {
  auto read = ReadPreferenceFile(m_file);
  if (!read.exists) return;
  const bool whole = !read.error.empty();
  if (whole || !read.skipped.empty()) {
    auto aside = m_file;
    aside += ".unreadable-" + files::TimeStamp();
    // With an error code passed in, a failed rename or copy only changes the logged text, and
    // loading goes on.
    std::error_code ec;
    // A file of which nothing is usable is replaced by the next save anyway; one with good
    // keys stays in place until then, so only a copy goes aside.
    if (whole)
      std::filesystem::rename(m_file, aside, ec);
    else
      std::filesystem::copy_file(m_file, aside, ec);
    const std::string kept = ec ? "could not keep a copy (" + ec.message() + ")"
                                : "kept it as " + aside.string();
    if (whole) {
      log::Error("Preference file " + m_file.string() + " could not be read (" + read.error +
                 "); " + kept + " and started with an empty store");
      return;
    }
    for (const auto& line : read.skipped)
      log::Error("Preference file " + m_file.string() + ": " + line + "; left out");
    log::Error("Preference file " + m_file.string() + ": " + kept + "; the other " +
               std::to_string(read.values.size()) + " values are used");
  }
  m_values = std::move(read.values);
}

FilePreferenceStore::~FilePreferenceStore() {
  // Destructors are noexcept by default, so an exception leaving this one would end the program.
  try {
    Flush();
  } catch (const std::exception& e) {
    log::Error(std::string("Could not write the preference file on exit: ") + e.what());
  }
}

void FilePreferenceStore::MakeDeferred() const {
  // Moved out first: making a value must not find the list it is being made from.
  auto deferred = std::move(m_deferred);
  m_deferred.clear();
  for (auto& [key, make] : deferred) {
    std::string value = make();
    auto it = m_values.find(key);
    if (it != m_values.end() && it->second == value) continue;
    m_values[key] = std::move(value);
    m_dirty = true;
  }
}

void FilePreferenceStore::SetDeferred(const std::string& key, std::function<std::string()> make) {
  m_deferred[key] = std::move(make);
}

std::optional<std::string> FilePreferenceStore::GetString(const std::string& key) const {
  // Reading one put-off key makes all of them, not just this one.
  if (m_deferred.count(key)) MakeDeferred();
  auto it = m_values.find(key);
  if (it == m_values.end()) return std::nullopt;
  return it->second;
}

void FilePreferenceStore::SetString(const std::string& key, const std::string& value) {
  // Dropped even when the text is unchanged; otherwise the older put-off value would overwrite
  // this one at the next MakeDeferred.
  m_deferred.erase(key);
  auto it = m_values.find(key);
  if (it != m_values.end() && it->second == value) return;
  m_values[key] = value;
  m_dirty = true;
}

void FilePreferenceStore::DeleteKey(const std::string& key) {
  m_deferred.erase(key);
  // A key that was only put off never reached the map, so dropping it needs no write.
  if (m_values.erase(key)) m_dirty = true;
}

void FilePreferenceStore::Flush() {
  // Comes before the test because making values may set m_dirty.
  MakeDeferred();
  if (m_dirty) WriteNow();
}

void FilePreferenceStore::Tick(double realTime) {
  m_now = realTime;
  // m_lastWrite starts far in the past, so a first change needn't wait. With an interval of 1, a
  // write at 10.0 holds the next one back until 11.0.
  if (m_now - m_lastWrite < m_writeInterval) return;
  MakeDeferred();
  if (m_dirty) {
    try {
      WriteNow();
    } catch (const std::exception& e) {
      // Keep the changes in memory and try again on the next tick.
      log::Error(e.what());
      // Counts the failure as a write for timing, which spaces attempts m_writeInterval apart;
      // m_dirty stays set.
      m_lastWrite = m_now;
    }
  }
}

void FilePreferenceStore::WriteNow() {
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, v] : m_values) j[k] = v;
  // If this throws, the lines below are skipped and the changes stay marked as unwritten.
  files::WriteAtomic(m_file, j.dump(1) + "\n", beforeRename);
  m_dirty = false;
  m_lastWrite = m_now;
}

}  // namespace eng

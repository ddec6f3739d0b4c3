/*
 * Reads an optional JSON settings file into one object and answers typed lookups from it. An
 * absent key or a value of another JSON type yields the caller's fallback, or an empty object from
 * GetObject.
 */
#include "engine/services/config.h"

#include <stdexcept>

#include "engine/io/files.h"
#include "engine/io/json_limits.h"

namespace eng {

Config Config::LoadFile(const std::filesystem::path& file) {
  auto text = files::ReadAll(file);
  if (!text) return Config{};
  nlohmann::json j;
  try {
    j = json::Parse(*text, {.maxBytes = std::size_t{1} << 20});
  } catch (const json::JsonError& e) {
    throw std::runtime_error(file.string() + ": " + e.what());
  }
  // Valid JSON such as [1] still stops here, because the getters look values up by key.
  if (!j.is_object()) throw std::runtime_error(file.string() + ": must hold a JSON object");
  return Config(std::move(j));
}

std::string Config::GetString(const std::string& key, const std::string& fallback) const {
  auto it = m_values.find(key);
  return it != m_values.end() && it->is_string() ? it->get<std::string>() : fallback;
}

double Config::GetNumber(const std::string& key, double fallback) const {
  auto it = m_values.find(key);
  // Integers count as numbers, so 3 reads as 3.0, while the text "3" gives the fallback.
  return it != m_values.end() && it->is_number() ? it->get<double>() : fallback;
}

bool Config::GetBool(const std::string& key, bool fallback) const {
  auto it = m_values.find(key);
  return it != m_values.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

nlohmann::json Config::GetObject(const std::string& key) const {
  auto it = m_values.find(key);
  return it != m_values.end() && it->is_object() ? *it : nlohmann::json::object();
}

}  // namespace eng

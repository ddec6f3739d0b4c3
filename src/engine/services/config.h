#pragma once
// Settings from config.json in the data directory. Every setting has a default, so the
// file is optional; a file that does not parse is an error the app reports with its name.
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

class Config {
 public:
  Config() = default;
  explicit Config(nlohmann::json values) : m_values(std::move(values)) {}

  // Throws std::runtime_error naming the file when it exists but is not a JSON object.
  static Config LoadFile(const std::filesystem::path& file);

  std::string GetString(const std::string& key, const std::string& fallback) const;
  double GetNumber(const std::string& key, double fallback) const;
  bool GetBool(const std::string& key, bool fallback) const;
  bool Has(const std::string& key) const { return m_values.contains(key); }
  // A nested object ("RemoteConfig"), or an empty object.
  nlohmann::json GetObject(const std::string& key) const;
  const nlohmann::json& Raw() const { return m_values; }

 private:
  nlohmann::json m_values = nlohmann::json::object();
};

}  // namespace eng

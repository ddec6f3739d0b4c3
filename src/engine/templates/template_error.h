#pragma once
#include <stdexcept>
#include <string>

namespace eng {

// A template that cannot be built: names the file and the JSON path of the fault.
class TemplateError : public std::runtime_error {
 public:
  TemplateError(const std::string& file, const std::string& jsonPath, const std::string& message)
      : std::runtime_error(file + ": " + (jsonPath.empty() ? "/" : jsonPath) + ": " + message),
        m_file(file), m_jsonPath(jsonPath) {}
  const std::string& file() const { return m_file; }
  const std::string& jsonPath() const { return m_jsonPath; }

 private:
  std::string m_file, m_jsonPath;
};

}  // namespace eng

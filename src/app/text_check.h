#pragma once
// validate's check that every "textKey" (and pay-zone name, "m_payLabel") of the templates
// names a text of the text table.
#include <filesystem>
#include <string>
#include <vector>

namespace eng {
class TextTable;
}

namespace app {

// One problem per unknown key, naming the template (relative to `assetsDir`) and the field.
std::vector<std::string> CheckTextKeys(const std::filesystem::path& assetsDir, const eng::TextTable& table);

}  // namespace app

#pragma once
// Every text the player reads, in every language the game speaks, from one table in the
// assets (text/texts.json): a key per text, and the text in each language under it.
// Screen labels and 3D texts name their key ("textKey") and are filled in from the active
// table as they are made and again when the language changes.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Scene;

class TextTable {
 public:
  // The table file: {"languages": [{"code": "zh", "name": "中文"}, ...],
  //                  "texts": {"Option.Title": {"zh": "设置", "en": "Settings"}, ...}}.
  // Every text needs every language. Throws std::runtime_error naming the file and the fault.
  static TextTable Load(const std::filesystem::path& file);
  static TextTable Parse(std::string_view json, const std::string& name);

  // The text of `key` in the current language. A key the table lacks is logged once and
  // shown as the key itself, so that a missing text is visible rather than blank.
  const std::string& Get(std::string_view key) const;
  // The text of `key`, or `fallback` when the table has no such key.
  const std::string& GetOr(std::string_view key, const std::string& fallback) const;
  bool Has(std::string_view key) const;

  const std::string& Language() const { return m_language; }
  // Only languages of the table are taken; false (and nothing changes) for another.
  bool SetLanguage(const std::string& code);
  // The table's languages, in its order; a language's own name for itself ("English").
  const std::vector<std::string>& Languages() const { return m_languages; }
  const std::string& LanguageName(const std::string& code) const;

  // The table screen elements take their texts from (none: keys stay as authored texts).
  static TextTable* Active();
  static void SetActive(TextTable* table);

 private:
  std::vector<std::string> m_languages;
  std::map<std::string, std::string> m_names;
  std::map<std::string, std::map<std::string, std::string>, std::less<>> m_texts;  // key -> language -> text
  std::string m_language;
  mutable std::set<std::string, std::less<>> m_reported;
  mutable std::string m_missing;
};

// The language a first start picks: the first non-empty of LC_ALL, LC_MESSAGES and LANG
// decides, "zh…" (zh_CN.UTF-8, zh_TW, zh) giving Chinese and anything else English.
std::string LanguageFromLocale(const std::function<const char*(const char*)>& getenv = [](const char* n) {
  return std::getenv(n);
});

// The text of a label or 3D text's key in the active table (its own text when it has none).
std::string LocalizedText(const std::string& key, const std::string& authored);
// Fills in every keyed label and 3D text of the scene again (after a language change).
void RefreshTexts(Scene& scene);

}  // namespace eng

/*
 * Holds each text in every listed language and swaps the wording of labels when asked. Parse
 * checks the whole table up front, so lookups need only the key and the current language. One
 * table can be made active, and LocalizedText and RefreshTexts read from it. SetLanguage changes
 * only the table: RefreshTexts must run afterwards for existing labels to follow.
 */
#include "engine/text/text_table.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/io/files.h"
#include "engine/ui/ui_elements.h"
#include "engine/visual/visual_components.h"

namespace eng {
namespace {
// Not owned: clear or replace it with SetActive before the table it points to is destroyed or
// moved.
TextTable* g_active = nullptr;

[[noreturn]] void Fail(const std::string& name, const std::string& why) {
  throw std::runtime_error(name + ": " + why);
}
}  // namespace

TextTable TextTable::Load(const std::filesystem::path& file) {
  std::optional<std::string> bytes = files::ReadAll(file);
  if (!bytes) Fail(file.string(), "cannot be read");
  return Parse(*bytes, file.string());
}

TextTable TextTable::Parse(std::string_view text, const std::string& name) {
  // With exceptions switched off, a syntax error yields a discarded value, which the next line
  // tests.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) Fail(name, "not a JSON object");
  TextTable t;
  const nlohmann::json* languages = j.contains("languages") ? &j["languages"] : nullptr;
  if (!languages || !languages->is_array() || languages->empty())
    Fail(name, "\"languages\" must list the languages");
  for (const auto& l : *languages) {
    if (!l.is_object() || !l.contains("code") || !l["code"].is_string() || !l.contains("name") || !l["name"].is_string())
      Fail(name, "each language needs a \"code\" and a \"name\"");
    std::string code = l["code"];
    if (t.m_names.count(code)) Fail(name, "language \"" + code + "\" is listed twice");
    t.m_languages.push_back(code);
    t.m_names[code] = l["name"];
  }
  if (!j.contains("texts") || !j["texts"].is_object()) Fail(name, "\"texts\" must be an object of keys");
  for (auto it = j["texts"].begin(); it != j["texts"].end(); ++it) {
    if (!it.value().is_object()) Fail(name, "text \"" + it.key() + "\" must give its languages");
    auto& entry = t.m_texts[it.key()];
    // Each text must cover each listed language, which is why the lookups can use at(m_language)
    // without a test. Languages that are not listed are ignored.
    for (const std::string& code : t.m_languages) {
      auto v = it.value().find(code);
      if (v == it.value().end() || !v->is_string()) Fail(name, "text \"" + it.key() + "\" has no \"" + code + "\"");
      entry[code] = *v;
    }
  }
  // The first language in the file is the starting one.
  t.m_language = t.m_languages.front();
  return t;
}

bool TextTable::Has(std::string_view key) const { return m_texts.find(key) != m_texts.end(); }

// May return `fallback` itself, so don't keep the reference after a temporary passed there has
// gone.
const std::string& TextTable::GetOr(std::string_view key, const std::string& fallback) const {
  auto it = m_texts.find(key);
  if (it == m_texts.end()) return fallback;
  return it->second.at(m_language);
}

const std::string& TextTable::Get(std::string_view key) const {
  auto it = m_texts.find(key);
  if (it != m_texts.end()) return it->second.at(m_language);
  // The insert succeeds only the first time, so a label that asks repeatedly logs a missing key
  // once.
  if (m_reported.insert(std::string(key)).second) log::Error("text: no text \"" + std::string(key) + "\" in the text table");
  // The key itself is shown as the text. The reference is to one shared member, so the next
  // missing key overwrites it.
  m_missing = std::string(key);
  return m_missing;
}

bool TextTable::SetLanguage(const std::string& code) {
  if (!m_names.count(code)) return false;
  m_language = code;
  return true;
}

const std::string& TextTable::LanguageName(const std::string& code) const {
  auto it = m_names.find(code);
  return it == m_names.end() ? code : it->second;
}

TextTable* TextTable::Active() { return g_active; }
void TextTable::SetActive(TextTable* table) { g_active = table; }

std::string LanguageFromLocale(const std::function<const char*(const char*)>& getenv) {
  // The first variable that is set and not empty decides alone: LC_ALL=C with LANG=zh_CN gives
  // "en", while LANG=zh_CN by itself gives "zh".
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = getenv(name);
    if (!v || !*v) continue;
    std::string_view locale(v);
    return locale.substr(0, 2) == "zh" ? "zh" : "en";
  }
  return "en";
}

std::string LocalizedText(const std::string& key, const std::string& authored) {
  if (key.empty() || !g_active) return authored;
  return g_active->Get(key);
}

// Objects without a key keep their text. With no active table LocalizedText returns the current
// text, so nothing changes.
void RefreshTexts(Scene& scene) {
  for (UILabel* l : scene.FindObjectsOfType<UILabel>(true))
    if (!l->textKey.empty()) l->text = LocalizedText(l->textKey, l->text);
  for (TextMesh* t : scene.FindObjectsOfType<TextMesh>(true))
    if (!t->textKey.empty()) t->text = LocalizedText(t->textKey, t->text);
}

}  // namespace eng

/*
 * Chooses the text table's language and keeps the saved choice in step with it. ApplyBeforeLoad
 * reads the preference directly, for texts needed before the save is loaded; ApplySaved repeats
 * the choice from UserDataManager. Set handles later changes. Without an environment the lookups
 * return the key or the fallback.
 */
#include "game/core/language.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/services/preference_store.h"
#include "engine/text/text_table.h"
#include "game/core/game_env.h"
#include "game/save/save_codec.h"
#include "game/save/user_data_manager.h"

namespace game::language {
namespace {
eng::TextTable* Table() { return HasEnv() ? Env().texts : nullptr; }
}  // namespace

// A saved code wins only if the table lists it; an empty or unlisted one falls back to the
// device's locale.
std::string Pick(const eng::TextTable& table, const std::string& saved,
                 const std::function<const char*(const char*)>& getenv) {
  const auto& spoken = table.Languages();
  if (!saved.empty() && std::find(spoken.begin(), spoken.end(), saved) != spoken.end()) return saved;
  return eng::LanguageFromLocale(getenv);
}

void ApplyBeforeLoad() {
  eng::TextTable* table = Table();
  if (!table) return;
  const std::string saved = Env().prefs ? Env().prefs->GetString(std::string(kLanguageKey)).value_or("") : "";
  table->SetLanguage(Pick(*table, saved, Env().getenv));
}

void ApplySaved() {
  eng::TextTable* table = Table();
  UserDataManager* ud = UserDataManager::instance();
  if (!table || !ud) return;
  const std::string saved = ud->Language();
  table->SetLanguage(Pick(*table, saved, Env().getenv));
  // Stores the language the table really ended up with, so an empty or unlisted saved code is
  // replaced.
  if (table->Language() != saved) ud->SetLanguage(table->Language());
  // The boot scene's screens were made before the saved game was read; a language the read
  // changed (a save altered since the start) reaches them too.
  if (eng::Scene* scene = eng::Scene::Current()) eng::RefreshTexts(*scene);
}

bool Set(const std::string& code, eng::Scene* scene) {
  eng::TextTable* table = Table();
  // A code the table refuses ends here, before anything is saved or redrawn.
  if (!table || !table->SetLanguage(code)) return false;
  if (UserDataManager* ud = UserDataManager::instance()) ud->SetLanguage(code);
  if (scene) eng::RefreshTexts(*scene);
  return true;
}

std::string Current() {
  eng::TextTable* table = Table();
  return table ? table->Language() : std::string();
}

std::string Next() {
  eng::TextTable* table = Table();
  if (!table) return {};
  const auto& all = table->Languages();
  auto it = std::find(all.begin(), all.end(), table->Language());
  // Steps on within the test and wraps round: of three languages, the third leads to the first, as
  // does a current one not in the list.
  if (it == all.end() || ++it == all.end()) return all.front();
  return *it;
}

std::string Text(std::string_view key) {
  eng::TextTable* table = Table();
  return table ? table->Get(key) : std::string(key);
}

std::string TextOr(std::string_view key, const std::string& fallback) {
  eng::TextTable* table = Table();
  return table ? table->GetOr(key, fallback) : fallback;
}

}  // namespace game::language

#include "game/core/language.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/text/text_table.h"
#include "game/core/game_env.h"
#include "game/save/user_data_manager.h"

namespace game::language {
namespace {
eng::TextTable* Table() { return HasEnv() ? Env().texts : nullptr; }
}  // namespace

void ApplySaved() {
  eng::TextTable* table = Table();
  UserDataManager* ud = UserDataManager::instance();
  if (!table || !ud) return;
  std::string saved = ud->Language();
  if (saved.empty() || !table->SetLanguage(saved)) {
    const std::string picked = eng::LanguageFromLocale(Env().getenv);
    table->SetLanguage(picked);
    ud->SetLanguage(table->Language());
  }
  // The boot scene's screens were made before the saved game was read, in the table's first
  // language.
  if (eng::Scene* scene = eng::Scene::Current()) eng::RefreshTexts(*scene);
}

bool Set(const std::string& code, eng::Scene* scene) {
  eng::TextTable* table = Table();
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

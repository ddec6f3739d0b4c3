#pragma once
// What the game is running with: where its files are, its settings and the platform
// services. The app (or a test fixture) fills one in before the game starts.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/services/config.h"
#include "engine/services/platform_services.h"
#include "engine/services/preference_store.h"
#include "engine/templates/component_registry.h"
#include "engine/templates/template_library.h"
#include "engine/text/text_table.h"

namespace game {

struct GameEnv {
  std::filesystem::path assetsDir;
  std::filesystem::path dataDir;
  eng::Config config;
  eng::PreferenceStore* prefs = nullptr;
  eng::ComponentRegistry* registry = nullptr;
  eng::TemplateLibrary* templates = nullptr;
  eng::AdService* ads = nullptr;
  eng::AnalyticsService* analytics = nullptr;
  eng::AttributionService* attribution = nullptr;
  eng::HapticsService* haptics = nullptr;
  eng::SoundService* sound = nullptr;
  eng::LinkOpener* links = nullptr;
  eng::QuitHandler* quit = nullptr;
  // Every text the player reads (assets/text/texts.json), in the language in force.
  eng::TextTable* texts = nullptr;
  // Where the locale is read from on a first start; tests put in their own.
  std::function<const char*(const char*)> getenv = [](const char* name) { return std::getenv(name); };
  // True for the headless runner: no window, fixed time step.
  bool headless = true;
};

// The environment in force. Aborts with a clear message if none was installed.
GameEnv& Env();
void SetEnv(GameEnv* env);
bool HasEnv();

// Owns a complete local environment: in-memory or file preference store, local services,
// the component registry with every engine and game component, and the template library.
class LocalGameEnv {
 public:
  // `dataDir` empty: memory-only store and no analytics file (tests).
  LocalGameEnv(std::filesystem::path assetsDir, std::filesystem::path dataDir, eng::Config config,
               bool headless = true);
  ~LocalGameEnv();
  GameEnv& env() { return m_env; }
  eng::LocalAdService& ads() { return *m_ads; }
  eng::LocalAnalyticsService& analytics() { return *m_analytics; }
  // What would have played: the environment's sound service unless the app put in a real one.
  eng::CapturingSoundService& capturedSound() { return *m_sound; }

 private:
  GameEnv m_env;
  GameEnv* m_previous = nullptr;
  std::unique_ptr<eng::PreferenceStore> m_prefs;
  std::unique_ptr<eng::ComponentRegistry> m_registry;
  std::unique_ptr<eng::TemplateLibrary> m_templates;
  std::unique_ptr<eng::LocalAdService> m_ads;
  std::unique_ptr<eng::LocalAnalyticsService> m_analytics;
  std::unique_ptr<eng::AttributionService> m_attribution;
  std::unique_ptr<eng::HapticsService> m_haptics;
  std::unique_ptr<eng::CapturingSoundService> m_sound;
  std::unique_ptr<eng::LinkOpener> m_links;
  std::unique_ptr<eng::QuitHandler> m_quit;
  std::unique_ptr<eng::TextTable> m_texts;
  eng::TextTable* m_previousTexts = nullptr;
};

// Registers every gameplay component type under its template name.
void RegisterGameComponents(eng::ComponentRegistry& registry);

}  // namespace game

/*
 * Holds the one process-wide environment pointer and builds the local environment behind it.
 * LocalGameEnv owns the services, lends raw pointers to them through its GameEnv and installs that
 * as the current one, so the pointers are good only while the object lives. It remembers the
 * environment and text table it displaced and puts them back when destroyed, which lets one
 * environment be nested inside another.
 */
#include "game/core/game_env.h"

#include <cstdio>
#include <cstdlib>

namespace game {

namespace {
GameEnv* g_env = nullptr;
}

GameEnv& Env() {
  if (!g_env) {
    std::fprintf(stderr, "internal error: the game environment was used before it was set up\n");
    std::abort();
  }
  return *g_env;
}
void SetEnv(GameEnv* env) { g_env = env; }
bool HasEnv() { return g_env != nullptr; }

LocalGameEnv::LocalGameEnv(std::filesystem::path assetsDir, std::filesystem::path dataDir,
                           eng::Config config, bool headless) {
  m_env.assetsDir = std::move(assetsDir);
  m_env.dataDir = std::move(dataDir);
  m_env.config = std::move(config);
  m_env.headless = headless;
  if (m_env.dataDir.empty()) {
    m_prefs = std::make_unique<eng::MemoryPreferenceStore>();
  } else {
    // The folder is made first, so that prefs.json has somewhere to be written.
    std::filesystem::create_directories(m_env.dataDir);
    m_prefs = std::make_unique<eng::FilePreferenceStore>(m_env.dataDir / "prefs.json");
  }
  // Both registrations fill the registry before the template library receives it by reference; the
  // library is declared after the registry, so it is also destroyed before it.
  m_registry = std::make_unique<eng::ComponentRegistry>();
  eng::RegisterEngineComponents(*m_registry);
  RegisterGameComponents(*m_registry);
  m_templates = std::make_unique<eng::TemplateLibrary>(m_env.assetsDir, *m_registry);
  m_ads = std::make_unique<eng::LocalAdService>(m_env.config.GetNumber("LocalAdSeconds", 5.0), headless);
  m_analytics = std::make_unique<eng::LocalAnalyticsService>(
      m_env.dataDir.empty() ? std::filesystem::path() : m_env.dataDir / "analytics.jsonl",
      m_env.config.GetObject("RemoteConfig"), float(m_env.config.GetNumber("RemoteConfigDelay", 0.5)),
      m_env.config.GetBool("RemoteConfigAvailable", true));
  m_attribution = std::make_unique<eng::AttributionService>();
  m_haptics = std::make_unique<eng::HapticsService>();
  m_sound = std::make_unique<eng::CapturingSoundService>();
  m_links = std::make_unique<eng::LinkOpener>();
  m_links->launch = !headless;
  m_quit = std::make_unique<eng::QuitHandler>();
  m_env.prefs = m_prefs.get();
  m_env.registry = m_registry.get();
  m_env.templates = m_templates.get();
  m_env.ads = m_ads.get();
  m_env.analytics = m_analytics.get();
  m_env.attribution = m_attribution.get();
  m_env.haptics = m_haptics.get();
  m_env.sound = m_sound.get();
  m_env.links = m_links.get();
  m_env.quit = m_quit.get();
  // Throws with the file's name when the table is missing or broken: the game has no words.
  m_texts = std::make_unique<eng::TextTable>(eng::TextTable::Load(m_env.assetsDir / "text" / "texts.json"));
  m_env.texts = m_texts.get();
  m_previousTexts = eng::TextTable::Active();
  eng::TextTable::SetActive(m_texts.get());
  m_previous = HasEnv() ? &Env() : nullptr;
  // Installed last: if the text table or an earlier step throws, the previous environment and text
  // table are still in force.
  SetEnv(&m_env);
}

LocalGameEnv::~LocalGameEnv() {
  // Restores each global only while it still points here, so a table or environment installed
  // later is left in place.
  if (eng::TextTable::Active() == m_texts.get()) eng::TextTable::SetActive(m_previousTexts);
  if (g_env == &m_env) SetEnv(m_previous);
}

}  // namespace game

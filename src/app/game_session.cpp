/*
 * Sets up one game and forwards start, frame, pause and quit to it. The constructor's order
 * matters: configuration, environment, sound service, seeded scene and only then the boot
 * template, whose components use all of these. GameManager is reached through its singleton, so
 * pause and quit do nothing while none exists.
 */
#include "app/game_session.h"

#include <stdexcept>

#include "engine/audio/openal_sound_service.h"
#include "game/core/game_manager.h"
#include "game/core/language.h"
#include "game/core/stage.h"

using namespace game;

namespace app {

GameSession::GameSession(const SessionOptions& o) {
  eng::Config config;
  if (!o.dataDir.empty()) config = eng::Config::LoadFile(o.dataDir / "config.json");
  if (!std::filesystem::is_directory(o.assetsDir))
    throw std::runtime_error("assets folder not found: " + o.assetsDir.string() + " (use --assets DIR)");
  m_env = std::make_unique<game::LocalGameEnv>(o.assetsDir, o.dataDir, std::move(config), o.headless);
  if (o.deviceSound) {
    m_deviceSound = std::make_unique<eng::OpenAlSoundService>(o.assetsDir / "audio");
    // The environment gets a plain pointer and m_deviceSound stays the owner. It is set before the
    // boot template is made, so no component starts out with the other sound service.
    m_env->env().sound = m_deviceSound.get();
  }
  m_scene = std::make_unique<eng::Scene>();
  // Seeded before the boot template is instantiated, so random draws made while it loads repeat
  // too.
  m_scene->random().Seed(o.seed);
  // The loading screen is made with the boot scene, before the saved game is read.
  game::language::ApplyBeforeLoad();
  try {
    m_env->env().templates->Instantiate(*m_scene, o.bootScene);
  } catch (const eng::TemplateError& e) {
    throw std::runtime_error(std::string("boot scene failed to load: ") + e.what());
  }
}

GameSession::~GameSession() {
  // The scene's components still reach the environment while they are torn down.
  m_scene.reset();
  m_env.reset();
}

void GameSession::Start() { GameManager::OnGameStart(); }

void GameSession::Step(float dt, double realDelta) {
  m_env->env().ads->Tick(float(realDelta));
  m_env->env().analytics->Tick(float(realDelta));
  m_scene->Step(dt, realDelta);
  m_env->env().prefs->Tick(
      std::chrono::duration<double>(std::chrono::steady_clock::now() - m_started).count());
}

void GameSession::Pause(bool paused) {
  if (auto* gm = GameManager::existing()) gm->OnApplicationPause(paused);
}

void GameSession::Quit() {
  if (auto* gm = GameManager::existing()) gm->OnApplicationQuit();
  // Flushed after OnApplicationQuit, so that preferences set while quitting are written as well.
  m_env->env().prefs->Flush();
}

bool GameSession::InGame() const {
  auto* gm = GameManager::existing();
  return gm && gm->GameStep == GameStep::InGame && gm->CurrentStage;
}

}  // namespace app

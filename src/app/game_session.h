#pragma once
// One running game: the environment, the scene with the boot template, and the frame step
// that also drives the platform services and the preference store's batched writes.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/sound_service.h"
#include "engine/core/scene.h"
#include "game/core/game_env.h"

namespace app {

struct SessionOptions {
  std::filesystem::path assetsDir;
  std::filesystem::path dataDir;  // empty: memory only
  uint64_t seed = 1;
  bool headless = true;
  // The window plays sound on the audio device; the headless runner and tests only capture it.
  bool deviceSound = false;
  std::string bootScene = "scenes/boot.json";
};

class GameSession {
 public:
  // Throws std::runtime_error (config.json, boot scene) with a message naming the file.
  explicit GameSession(const SessionOptions& options);
  ~GameSession();

  // Starts the game (GameManager.OnGameStart).
  void Start();
  // One frame: `dt` game seconds before the time scale, `realDelta` real seconds.
  // Throws game::FatalError when the game cannot go on.
  void Step(float dt, double realDelta);
  void Pause(bool paused);
  void Quit();

  eng::Scene& scene() { return *m_scene; }
  game::LocalGameEnv& env() { return *m_env; }
  // True once the first stage is in the world and the in-game UI shows.
  bool InGame() const;

 private:
  std::unique_ptr<eng::SoundService> m_deviceSound;  // outlives the environment and the scene
  std::unique_ptr<game::LocalGameEnv> m_env;
  std::unique_ptr<eng::Scene> m_scene;
  // The store batches its writes on the wall clock: headless, game time runs a thousand times
  // faster, and a write per game second would be a thousand file replacements a second.
  std::chrono::steady_clock::time_point m_started = std::chrono::steady_clock::now();
};

}  // namespace app

#pragma once
// Starts the game, runs the managers' loading chain, settles the A/B group, loads the current
// stage from its template, switches stages on travel and saves when the game is paused.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/scheduler.h"
#include "game/core/component_singleton.h"
#include "game/core/game_types.h"

namespace game {

class Stage;

class GameManager : public game::ComponentSingleton<GameManager> {
 public:
  using Loader = std::function<void(std::function<void()>)>;

  void Read(eng::FieldReader& reader) override;
  void Init() override;
  void Load(std::function<void()> complete) override;

  // Run once when the application starts.
  static void OnGameStart();

  void LoadProcess(std::vector<Loader> list);
  void GetABTest(int count);
  void LoadComplete();
  void LoadStage(bool init);
  void Travel(int32_t no);
  bool IsBuffetStage(int32_t no) const;
  // Runs `callback` after `time` seconds of game time unless `owner` was destroyed meanwhile.
  eng::TimerHandle Delay(eng::GameObject* owner, float time, std::function<void()> callback);

  // The application went to the background (true) or came back (false).
  void OnApplicationPause(bool pause);
  void OnApplicationQuit();
  // Subscribers hear the pause state; the list is replaced as a whole on every change.
  int AddPauseReceiver(std::function<void(bool)> receiver);
  void RemovePauseReceiver(int id);

  int32_t CurrentStageNo_Real() const;
  int32_t CurrentStageNo_ForSave() const { return CurrentStageNo - 1; }
  int32_t StageListCount() const { return int32_t(stageList.size()); }

  // Stage templates, one per distinct stage, in stage order (paths under assets/).
  std::vector<std::string> stageList;
  // Whether each template is a buffet stage (read from its root's Stage component at load).
  std::vector<bool> stageBuffet;
  bool m_firstInstall = false;
  eng::Ref<Stage> CurrentStage;
  game::GameStep GameStep = game::GameStep::Loading;
  int32_t CurrentStageNo = 1;
  game::Mode Mode = game::Mode::Default;
  bool Develop = false;
  int targetFrameRate = 0;
  bool screenNeverSleeps = false;

  // Raised with the stage that was just initialised; the app uses it to follow progress.
  std::function<void()> onStageLoaded;

 private:
  void ReadStageFlags();
  std::map<int, std::function<void(bool)>> m_pauseReceivers;
  int m_nextReceiver = 1;
};

}  // namespace game

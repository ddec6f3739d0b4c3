/*
 * Drives the game from application start to a playable stage, and from one stage to the next.
 * OnGameStart loads ads and analytics, then Load runs the managers through LoadProcess, settles
 * the A/B group and reaches LoadComplete, which calls LoadStage. Travel saves the old stage and
 * joins the same path at LoadStage. Waits are callbacks, so a method can return before its work is
 * done; GameStep stays Loading until the last callback of LoadStage sets InGame. CurrentStageNo
 * counts from 1, save indexes from 0.
 */
#include "game/core/game_manager.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/templates/field_reader.h"
#include "game/characters/customers/npc_generate_manager.h"
#include "game/core/camera_follow.h"
#include "game/core/game_env.h"
#include "game/core/input_manager.h"
#include "game/core/stage.h"
#include "game/core/stage_loader.h"
#include "game/data/data_manager.h"
#include "game/items/pickup_object_manager.h"
#include "game/save/user_data_manager.h"
#include "game/services/ad_manager.h"
#include "game/services/analytics_manager.h"
#include "game/services/quillon_analytics.h"
#include "game/ui/effects/effect_manager.h"
#include "game/ui/hud/ui_in_game.h"
#include "game/ui/ui_manager.h"

namespace game {

using eng::Ref;
using eng::log::Info;

void GameManager::Read(eng::FieldReader& r) { r.Field("stageList", stageList); }

void GameManager::Init() {
  // Records the instance first, so a GameManager::instance() call made while UIManager is being
  // found or created returns this object.
  ComponentSingleton::Init();
  targetFrameRate = 60;
  screenNeverSleeps = true;
  GameStep = game::GameStep::Loading;
  UIManager::instance()->SetUI(game::GameStep::Loading);
}

void GameManager::OnGameStart() {
  GameManager* gm = instance();
  Info("AdManager Init");
  AdManager::instance()->Load([gm] {
    Info("Analytics Init");
    Quillon::Analytics::instance()->Load([gm] {
      Info("Analytics Initialized");
      // Load can be given an empty function because it ignores its argument; its chain ends in
      // LoadComplete instead.
      gm->Delay(gm->gameObject(), 0.5f, [gm] { gm->Load({}); });
    });
  });
}

void GameManager::Load(std::function<void()>) {
  ReadStageFlags();
  // Tested before any manager loads, so the answer shows the store as this start found it.
  if (!game::Env().prefs->HasKey("GameData")) {
    m_firstInstall = true;
    Info("First Install");
  }
  Info("GameManager Initialize");
  std::vector<Loader> chain = {
      [](std::function<void()> c) { DataManager::instance()->Load(std::move(c)); },
      [](std::function<void()> c) { InputManager::instance()->Load(std::move(c)); },
      [](std::function<void()> c) { UserDataManager::instance()->Load(std::move(c)); },
      [](std::function<void()> c) { UIManager::instance()->Load(std::move(c)); },
      [](std::function<void()> c) { PickupObjectManager::instance()->Load(std::move(c)); },
      [](std::function<void()> c) { CameraFollow::instance()->Load(std::move(c)); },
  };
  LoadProcess(std::move(chain));
}

// Runs the loaders strictly one after another: the first gets a callback that drops it from a copy
// of the list and calls this method with the rest. With the six loaders of Load, the seventh call
// finds the list empty and goes on to the A/B group.
void GameManager::LoadProcess(std::vector<Loader> list) {
  if (!list.empty()) {
    Loader first = list.front();
    Ref<GameManager> self(this);
    first([self, list]() mutable {
      // A loader may finish after this manager was destroyed; the chain then simply stops.
      if (!self) return;
      list.erase(list.begin());
      self->LoadProcess(std::move(list));
    });
    return;
  }
  // Only a first install asks the remote config for a group; later starts read back the saved one.
  if (m_firstInstall) {
    Mode = game::Mode::Default;
    UserDataManager::instance()->SetABTest(int32_t(Mode));
    GetABTest(5);
    return;
  }
  Mode = game::Mode(UserDataManager::instance()->ABTest());
  LoadComplete();
}

// Checks the remote config once a second without blocking. Started with 5, it looks at counts 5
// down to 0, so six checks with five waits between them, then keeps the current group and starts
// the game anyway.
void GameManager::GetABTest(int count) {
  eng::AnalyticsService* analytics = game::Env().analytics;
  if (analytics->RemoteConfigReady()) {
    try {
      // A missing value, or one other than A to D, matches nothing and leaves Mode as it was.
      std::optional<std::string> value = analytics->RemoteConfigValue("ABTest");
      Info("ABTest Value : " + value.value_or(""));
      if (value == "A") Mode = game::Mode::A;
      else if (value == "B") Mode = game::Mode::B;
      else if (value == "C") Mode = game::Mode::C;
      else if (value == "D") Mode = game::Mode::D;
    } catch (const std::exception&) {
      // A broken remote value keeps the player in the group they have.
    }
    UserDataManager::instance()->SetABTest(int32_t(Mode));
    LoadComplete();
    return;
  }
  Info(std::to_string(count));
  if (count <= 0) {
    UserDataManager::instance()->SetABTest(int32_t(Mode));
    LoadComplete();
    return;
  }
  Delay(gameObject(), 1.0f, [this, count] { GetABTest(count - 1); });
}

void GameManager::LoadComplete() {
  Info("GameManager LoadComplete");
  if (m_firstInstall) {
    // Group B sends AB:Retention:DayB00, the default group Retention:Day00.
    if (Mode != game::Mode::Default)
      game::Env().analytics->DesignEvent(fmt::format("AB:Retention:Day{}{:02}", ModeName(Mode), 0));
    else
      game::Env().analytics->DesignEvent(fmt::format("Retention:Day{:02}", 0));
    m_firstInstall = false;
    UserDataManager::instance()->SetDay();
  }
  AnalyticsManager::instance()->AnalyticsStart();
  LoadStage(true);
}

// Clears the old stage at once, builds the new one 0.1 seconds later and shows it 0.5 seconds
// after that. `init` is true only for the first stage of a run, so travelling does not load
// NPCGenerateManager again.
void GameManager::LoadStage(bool init) {
  PickupObjectManager::instance()->Clear();
  NPCGenerateManager::instance()->Clear();
  EffectManager::instance()->Clear();
  if (Stage* old = CurrentStage.get()) {
    // Clear needs the stage's objects, so it comes before they are destroyed.
    old->Clear();
    scene().DestroyImmediate(old->gameObject());
    CurrentStage = nullptr;
  }
  Delay(gameObject(), 0.1f, [this, init] {
    if (stageList.empty()) throw game::FatalError("The boot scene lists no stage templates (GameManager.stageList)");
    const std::string& file = stageList[size_t(CurrentStageNo_Real())];
    Stage* stage = nullptr;
    try {
      stage = game::LoadStageTemplate(scene(), file);
    } catch (const eng::TemplateError& e) {
      throw game::FatalError(std::string("Stage template failed to load: ") + e.what());
    } catch (const game::NotAStageError& e) {
      throw game::FatalError(e.what());
    }
    if (init) NPCGenerateManager::instance()->Load([] {});
    // A weak handle rather than the raw pointer, because the stage could be destroyed during the
    // next wait; onStageLoaded is then not raised.
    Ref<Stage> stageRef(stage);
    Delay(gameObject(), 0.5f, [this, stageRef] {
      GameStep = game::GameStep::InGame;
      UIManager::instance()->SetUI(game::GameStep::InGame);
      UserDataManager* ud = UserDataManager::instance();
      AnalyticsManager::instance()->m_stepTime = ud->StepTime();
      if (ud->InitLog()) {
        // The flag is dropped before sending, so the start events go out once per time it is set.
        // Group B on stage 3 gives p1 "203" and p2 "001".
        ud->SetInitLog(false);
        std::string p1 = fmt::format("{}{:02}", int(Mode), CurrentStageNo);
        std::string p2 = fmt::format("{:03}", 1);
        game::Env().analytics->ProgressionEvent("Start", p1, p2);
        game::Env().analytics->CustomEvent("Start", {{"StageNo", fmt::format("{:03}", CurrentStageNo)},
                                                     {"Step", "001"}});
      }
      if (onStageLoaded && stageRef) onStageLoaded();
    });
  });
}

void GameManager::Travel(int32_t no) {
  if (no == CurrentStageNo) return;
  UserDataManager* ud = UserDataManager::instance();
  // Saves while CurrentStageNo still names the stage being left, since CurrentStageNo_ForSave is
  // derived from it.
  ud->SaveStageData(true);
  AnalyticsManager::instance()->StepTimeSave();
  UIInGame::instance()->Clear();
  ud->SetCurrentStageNo(no);
  CurrentStageNo = no;
  // Save keys count from 0: travelling to stage 2 looks for StageData1 and adds a record only if
  // there is none.
  if (!game::Env().prefs->HasKey(fmt::format("StageData{}", no - 1))) ud->AddStageData(no - 1);
  game::Env().prefs->Flush();
  GameStep = game::GameStep::Loading;
  UIManager::instance()->SetUI(game::GameStep::Loading);
  LoadStage(false);
}

// Turns the ever-growing stage number into an index of stageList by wrapping round. With three
// templates, stage 5 gives 4 % 3 = 1, the second template; stage 0 gives -1, which is lifted to 2.
int32_t GameManager::CurrentStageNo_Real() const {
  int32_t count = StageListCount();
  if (count <= 0) return 0;
  int32_t idx = (CurrentStageNo - 1) % count;
  return idx < 0 ? idx + count : idx;
}

// Takes a number counted from 0, unlike CurrentStageNo, and wraps it the same way: with three
// templates, 4 reads flag 1.
bool GameManager::IsBuffetStage(int32_t no) const {
  if (stageBuffet.empty()) return false;
  int32_t count = int32_t(stageBuffet.size());
  int32_t idx = no % count;
  if (idx < 0) idx += count;
  return stageBuffet[size_t(idx)];
}

void GameManager::ReadStageFlags() {
  // The record type of a stage's save depends on its template's Buffet flag, which is needed
  // before any stage is built, so read it from the template files.
  stageBuffet.clear();
  // Keeps one flag per template in list order, so both lists share an index; a root without a
  // Stage component counts as not buffet.
  for (const std::string& file : stageList) {
    bool buffet = false;
    try {
      const nlohmann::json& root = game::Env().templates->Load(file);
      if (root.contains("components"))
        for (auto& c : root["components"])
          if (c.value("type", "") == "Stage") buffet = c.value("m_buffet", false);
    } catch (const eng::TemplateError& e) {
      throw game::FatalError(std::string("Stage template failed to load: ") + e.what());
    }
    stageBuffet.push_back(buffet);
  }
}

eng::TimerHandle GameManager::Delay(eng::GameObject* owner, float time, std::function<void()> callback) {
  return scene().scheduler().Delay(owner, time, std::move(callback));
}

void GameManager::OnApplicationPause(bool pause) {
  if (pause) {
    // Uses existing() so that a pause during start-up does not create the save manager.
    if (auto* ud = UserDataManager::existing()) ud->SaveStageData(true);
    game::Env().prefs->Flush();
  }
  Info(std::string("Pause : ") + (pause ? "True" : "False"));
  // Loops over a copy, so a receiver may add or remove receivers while being called; the change
  // counts from the next report.
  auto receivers = m_pauseReceivers;
  for (auto& [id, r] : receivers) r(pause);
}

void GameManager::OnApplicationQuit() {
  Info("Pause : True");
  // Receivers run before the flush, so preferences they write here are included in it.
  auto receivers = m_pauseReceivers;
  for (auto& [id, r] : receivers) r(true);
  game::Env().prefs->Flush();
}

int GameManager::AddPauseReceiver(std::function<void(bool)> receiver) {
  int id = m_nextReceiver++;
  auto copy = m_pauseReceivers;
  copy[id] = std::move(receiver);
  m_pauseReceivers = std::move(copy);
  return id;
}

void GameManager::RemovePauseReceiver(int id) {
  auto copy = m_pauseReceivers;
  copy.erase(id);
  m_pauseReceivers = std::move(copy);
}

}  // namespace game

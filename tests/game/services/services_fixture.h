#pragma once
// A headless game with the saved game over an in-memory store, the game manager and the
// service managers, stepped with the platform services ticked after each frame as the app
// does. The wall clock of the day bookkeeping is `clock`, shared by the save and analytics.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "../game_world.h"
#include "game/core/game_manager.h"
#include "game/save/save_cipher.h"
#include "game/save/user_data_manager.h"
#include "game/services/ad_manager.h"
#include "game/services/analytics_manager.h"

using namespace game;

namespace services_test {

class ServicesWorld : public testworld::GameWorld {
 protected:
  // A power of two, so that summed frame times land exactly on whole seconds.
  static constexpr float kDt = 1.0f / 64.0f;

  ServicesWorld() {
    frameStep = kDt;
    // Local noon, so an hour either way stays on the same calendar day.
    std::tm noon{};
    noon.tm_year = 2026 - 1900;
    noon.tm_mon = 2;
    noon.tm_mday = 10;
    noon.tm_hour = 12;
    noon.tm_isdst = -1;
    clock = std::chrono::system_clock::from_time_t(std::mktime(&noon));
    game::UserDataHooks hooks;
    hooks.now = [this] { return clock; };
    ud = scene.CreateObject("UserDataManager")
             ->AddComponent<UserDataManager>(store, game::kDefaultSaveDataKey, std::filesystem::path(), hooks);
    ud->Load([] {});
    // As a first install does before analytics start: today is the last play date.
    ud->SetDay();
    gm = GameManager::instance();
    analytics = AnalyticsManager::instance();
    analytics->now = [this] { return clock; };
    ads = AdManager::instance();
  }

  // The platform services are ticked after each frame, as the app does.
  void AfterFrame(float dt) override {
    game::Env().ads->Tick(dt);
    game::Env().analytics->Tick(dt);
  }

  // Names of the design events sent so far, in order.
  std::vector<std::string> DesignNames() {
    std::vector<std::string> names;
    for (const auto& e : env.analytics().events)
      if (e["kind"] == "design") names.push_back(e["name"]);
    return names;
  }
  const std::vector<nlohmann::json>& Events() { return env.analytics().events; }

  std::chrono::system_clock::time_point clock;
  UserDataManager* ud = nullptr;
  GameManager* gm = nullptr;
  AnalyticsManager* analytics = nullptr;
  AdManager* ads = nullptr;
};

}  // namespace services_test

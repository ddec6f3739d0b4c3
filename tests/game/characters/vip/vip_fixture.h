#pragma once
// The customers' headless restaurant with a VIP seat, the player's character, the in-game UI
// and the advert gateway over the local advert service. The player is moved by teleporting
// its body: the trigger volumes see it on the next frame.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../customers/customers_fixture.h"
#include "game/characters/player/player_controller.h"
#include "game/characters/vip/vip_controller.h"
#include "game/core/variable_manager.h"
#include "game/services/ad_manager.h"
#include "game/ui/hud/ui_in_game.h"
#include "game/ui/indicators/ui_indicator_controller.h"
#include "game/ui/ui_manager.h"

using namespace game;

namespace vip_test {

using nlohmann::json;

class VIPWorld : public customers_test::CustomerWorld {
 protected:
  static constexpr int kOffer = 250;
  // Where the VIP waits, and a spot far from everything.
  static constexpr glm::vec3 kSeatAt{8, 0, 0};
  static constexpr glm::vec3 kAway{-15, 0, -15};

  void BuildVIPStage(bool withVIPSeat = true) {
    customers_test::Layout layout;
    layout.extraStations.push_back(
        {{"name", "VIPSeat"}, {"position", {kSeatAt.x, kSeatAt.y, kSeatAt.z}}, {"components", {{{"type", "VIPSeat"}}}}});
    json stageJson = customers_test::CustomerStage(layout);
    json& stageComponent = stageJson["components"][0];
    stageComponent["vipMoneyList"] = {{kOffer, kOffer}};
    stageComponent["playerController"] = "Player";
    stageJson["children"].push_back(stagejson::PlayerNode());
    for (auto& child : stageJson["children"])
      if (child["name"] == "Paths" && withVIPSeat) child["components"][0]["m_vipSeat"] = "VIPSeat";

    PickupObjectManager::instance()->Load([] {});
    UseProgress({});
    bool uiLoaded = false;
    UIManager::instance()->Load([&uiLoaded] { uiLoaded = true; });
    ASSERT_TRUE(uiLoaded);
    stage = LoadStage(stageJson);
    npc = NPCGenerateManager::instance();
    npc->GenerateNPC = false;
    paths = stage->PathManager();
    player = stage->GetPlayerController();
    ASSERT_NE(player, nullptr);
    MovePlayer(kAway);
    ads = AdManager::instance();
    ads->Load([] {});
    StepSeconds(0.1f);
  }

  void MovePlayer(glm::vec3 at) { player->transform().SetPosition(at); }
  void StandBesideVIP() { MovePlayer(kSeatAt + glm::vec3(0.8f, 0, 0)); }

  // The platform services are ticked after each frame, as the app runs them.
  void AfterFrame(float dt) override {
    env.ads().Tick(dt);
    env.analytics().Tick(dt);
  }

  // Sends a VIP through the worker entrance and lets it walk to its seat.
  VIPController* VIPAtSeat() {
    VIPController* vip = npc->SendVIP(*paths->GetRandomWorkerGenerate());
    EXPECT_NE(vip, nullptr);
    if (!vip) return nullptr;
    EXPECT_TRUE(StepUntil([vip] { return vip->CustomerState() == CustomerState::Pay; }, 30.0f));
    return vip;
  }

  // Markers of VIPs in use.
  int VIPMarkersInUse() const {
    int n = 0;
    for (auto& m : UIInGame::existing()->IndicatorController()->UseList())
      if (dynamic_cast<UIIndicatorVIP*>(m.get())) ++n;
    return n;
  }

  PlayerController* player = nullptr;
  AdManager* ads = nullptr;
};

}  // namespace vip_test

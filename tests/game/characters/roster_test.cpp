// The roster as the shipped content makes it: who is who at a glance, and the part-time
// server at its post.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../game_world.h"
#include "engine/io/files.h"
#include "engine/visual/visual_components.h"
#include "game/characters/character_figure.h"
#include "game/characters/customers/npc_generate_manager.h"
#include "game/characters/human_controller.h"
#include "game/characters/player/player_controller.h"
#include "game/characters/vip/vip_controller.h"
#include "game/data/data_manager.h"
#include "serving/serving_fixture.h"

using namespace game;

namespace {

// The generator as the boot scene authors it.
nlohmann::json BootGenerator() {
  auto text = eng::files::ReadAll(std::string(SH_SOURCE_ASSETS) + "/scenes/boot.json");
  if (!text) return {};
  nlohmann::json boot = nlohmann::json::parse(*text, nullptr, true, true);
  for (const auto& c : boot["children"][0]["components"])
    if (c.value("type", "") == "NPCGenerateManager") return c;
  return {};
}

std::vector<NPCColor> Colors(const nlohmann::json& generator, const char* list) {
  return generator.contains(list) ? generator[list].get<std::vector<NPCColor>>() : std::vector<NPCColor>{};
}

bool Near(glm::vec4 a, glm::vec4 b) { return glm::length(glm::vec3(a) - glm::vec3(b)) < 0.25f; }

// The shapes a figure shows, by object name.
std::vector<std::string> Shown(eng::GameObject* root) {
  std::vector<std::string> out;
  for (eng::ShapeRenderer* s : root->GetComponentsInChildren<eng::ShapeRenderer>())
    if (s->enabled()) out.push_back(s->gameObject()->name);
  return out;
}
bool Has(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

class Roster : public testworld::GameWorld {
 protected:
  Roster() {
    DataManager::instance()->Load([] {});
    generator = BootGenerator();
  }
  template <class T = HumanController>
  T* Spawn(const std::string& prefab) {
    eng::GameObject* go = env.env().templates->Instantiate(scene, prefab);
    T* c = go->GetComponent<T>();
    if (!c) c = go->AddComponent<T>();
    return c;
  }
  nlohmann::json generator;
};

TEST_F(Roster, ThePlayerWearsWhatNoGuestDoes) {
  ASSERT_FALSE(generator.is_null()) << "the boot scene authors the generator";
  auto* player = Spawn<PlayerController>("prefabs/characters/player.json");
  auto* guest = Spawn("prefabs/characters/customer.json");
  Step();
  const auto playerShows = Shown(player->gameObject());
  const auto guestShows = Shown(guest->gameObject());
  EXPECT_TRUE(Has(playerShows, "PlayerCap"));
  EXPECT_TRUE(Has(playerShows, "Ring")) << "the disc under the player's feet";
  for (const char* workHat : {"ChefHat", "FisherHat", "Cap"}) {
    EXPECT_FALSE(Has(playerShows, workHat)) << workHat;
    EXPECT_FALSE(Has(guestShows, workHat)) << "a guest wears no work hat: " << workHat;
  }
  EXPECT_FALSE(Has(guestShows, "PlayerCap"));
  // Guests are tinted on their clothes with the generator's colours; none is the player's.
  const glm::vec4 playerClothes = player->m_figure->MainColorOf(0);
  const glm::vec4 playerCap = player->m_figure->MainColorOf(4);
  const auto guests = Colors(generator, "npcColors");
  ASSERT_FALSE(guests.empty());
  for (const NPCColor& c : guests) {
    EXPECT_FALSE(Near(c.MainColor, playerClothes)) << "a guest dressed like the player";
    EXPECT_FALSE(Near(c.MainColor, playerCap));
  }
}

TEST_F(Roster, ThePlayersCapMakesWayForAWorkHat) {
  auto* player = Spawn<PlayerController>("prefabs/characters/player.json");
  Step();
  player->SetCharacter(CharacterType::Cooking);
  auto shows = Shown(player->gameObject());
  EXPECT_TRUE(Has(shows, "ChefHat"));
  EXPECT_FALSE(Has(shows, "PlayerCap"));
  player->SetCharacter(CharacterType::Normal);
  shows = Shown(player->gameObject());
  EXPECT_TRUE(Has(shows, "PlayerCap"));
  EXPECT_FALSE(Has(shows, "ChefHat"));
}

// Hired and part-time staff of each kind wear colours of their own lists, and the two lists
// share none, so a glance tells them apart.
TEST_F(Roster, HiredAndPartTimeStaffWearTheirOwnColours) {
  const auto hired = Colors(generator, "m_hireNPCColors");
  const auto partTime = Colors(generator, "m_partTimeHireNPCColors");
  ASSERT_FALSE(hired.empty());
  ASSERT_FALSE(partTime.empty());
  for (const NPCColor& h : hired)
    for (const NPCColor& p : partTime) EXPECT_FALSE(Near(h.MainColor, p.MainColor));
  NPCGenerateManager* npc = NPCGenerateManager::instance();
  npc->m_hireNPCColors = hired;
  npc->m_partTimeHireNPCColors = partTime;
  auto inList = [](glm::vec4 c, const std::vector<NPCColor>& list) {
    return std::any_of(list.begin(), list.end(), [&](const NPCColor& e) { return Near(e.MainColor, c); });
  };
  struct Kind {
    CharacterType type;
    int slot;  // a fisher is tinted on his hat, the others on apron and trousers
  };
  for (Kind k : {Kind{CharacterType::Fishing, 2}, Kind{CharacterType::Cooking, 1}, Kind{CharacterType::Counter, 1},
                 Kind{CharacterType::Serving, 1}}) {
    HumanController* full = npc->HireNPC(k.type, false);
    HumanController* part = npc->HireNPC(k.type, true);
    ASSERT_TRUE(full && part);
    EXPECT_TRUE(inList(full->m_figure->MainColorOf(k.slot), hired)) << ToString(k.type);
    EXPECT_TRUE(inList(part->m_figure->MainColorOf(k.slot), partTime)) << ToString(k.type);
    // A seat dresses its worker for the job again; the tint stays.
    part->SetCharacter(k.type);
    EXPECT_TRUE(inList(part->m_figure->MainColorOf(k.slot), partTime)) << ToString(k.type) << " at his seat";
  }
}

TEST_F(Roster, TheVIPShowsItsPropsOnlyWhileItWaits) {
  NPCGenerateManager* npc = NPCGenerateManager::instance();
  npc->m_vipObject = generator.value("m_vipObject", "");
  ASSERT_FALSE(npc->m_vipObject.empty());
  VIPController* vip = npc->CreateVIPController();
  ASSERT_NE(vip, nullptr);
  vip->Initialize();
  ASSERT_GE(vip->m_items.size(), 3u) << "a hat, glasses and a case at least";
  for (auto& item : vip->m_items) {
    ASSERT_TRUE(item) << "every prop resolves";
    EXPECT_FALSE(item->activeSelf());
  }
  vip->SetItem(true);
  for (auto& item : vip->m_items) EXPECT_TRUE(item->activeInHierarchy());
  vip->Initialize();
  for (auto& item : vip->m_items) EXPECT_FALSE(item->activeSelf()) << "a new visit starts without them";
}

}  // namespace

namespace serving_test {
namespace {

// The stage engages a part-time server at load; he walks from the worker entrance (here: the
// post, as the stage has none) to the serving post's home point and rests there.
TEST_F(ServingWorld, ThePartTimeServerGoesToHisPost) {
  Build();
  auto* server = dynamic_cast<ServingWorkerController*>(
      NPCGenerateManager::instance()->PartTimeWorker(CharacterType::Serving));
  ASSERT_NE(server, nullptr);
  const glm::vec3 home = hire->ServingHomePoint();
  EXPECT_LT(glm::distance(server->OriginPosition(), home), 1e-3f) << "his home is the post's, not where he came in";
  EXPECT_TRUE(StepUntil([&] { return glm::distance(server->transform().position(), home) < 0.6f; }, 30.0f));
}

}  // namespace
}  // namespace serving_test

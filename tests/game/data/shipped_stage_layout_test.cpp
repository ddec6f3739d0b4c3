// The shipped restaurants as the game builds them: pay pads that can be on the floor at the
// same time never overlap, and the player's first frame is not spent inside a pile, a seat or
// a table.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/services/preference_store.h"
#include "game/characters/customers/customer_seat.h"
#include "game/core/game_env.h"
#include "game/items/stack.h"
#include "game/stations/pay_to_open.h"
#include "game/stations/worker_seat.h"
#include "../core/stage_fixture.h"

using namespace game;

namespace {

const char* const kStageFiles[] = {"stages/stage01.json", "stages/stage02.json", "stages/stage03.json"};

std::string PathOf(const eng::GameObject& go, const eng::GameObject& root) {
  std::string path = go.name;
  for (eng::Transform* t = go.transform().parent(); t && t->gameObject() != &root; t = t->parent())
    path = t->gameObject()->name + "/" + path;
  return path;
}

class ShippedStageLayout : public StageFixture, public ::testing::WithParamInterface<int> {
 protected:
  // The stage as the game builds it after travelling there: the saved game says which stage
  // is current, and the stage reads that stage's progress table.
  Stage* LoadShipped() {
    const int no = GetParam();
    DataManager::instance()->Load([] {});
    UserDataManager* ud = UserDataManager::instance();
    ud->Load([] {});
    GameManager* gm = GameManager::instance();
    gm->stageList.assign(std::begin(kStageFiles), std::end(kStageFiles));
    ud->SetCurrentStageNo(no);
    gm->CurrentStageNo = no;
    if (!game::Env().prefs->HasKey("StageData" + std::to_string(no - 1))) ud->AddStageData(no - 1);
    Stage* stage = LoadStageTemplate(scene, kStageFiles[no - 1]);
    root = stage->gameObject();
    UIManager::instance()->SetUI(GameStep::InGame);
    return stage;
  }
  std::string Name(const eng::Component& c) const { return PathOf(*c.gameObject(), *root); }
};

// The zones the progress table shows together: a step's zones all come up when the step
// starts and stay until bought, except a zone that waits for another (m_prevCondition), which
// comes up only once that one is bought and gone. A zone that does not hold its step back
// (m_tutorialPass) can still be unbought when the later steps' zones come up.
std::vector<std::pair<PayToOpen*, PayToOpen*>> ShownTogether(const Stage& stage) {
  struct Entry {
    PayToOpen* zone;
    size_t step;
  };
  std::vector<Entry> entries;
  for (size_t step = 0; step < stage.stageProgressDataList.size(); ++step)
    for (const auto& e : stage.stageProgressDataList[step])
      if (auto* z = std::get_if<eng::Ref<PayToOpen>>(&e); z && z->get()) entries.push_back({z->get(), step});
  auto waitsFor = [](const PayToOpen* a, const PayToOpen* b) {
    for (const PayToOpen* p = a->m_prevCondition.get(); p; p = p->m_prevCondition.get())
      if (p == b) return true;
    return false;
  };
  auto shownFrom = [](const Entry& e, size_t step) {
    return e.step == step || (e.zone->TutorialPass() && e.step < step);
  };
  std::vector<std::pair<PayToOpen*, PayToOpen*>> pairs;
  for (size_t i = 0; i < entries.size(); ++i)
    for (size_t j = i + 1; j < entries.size(); ++j) {
      const Entry& a = entries[i];
      const Entry& b = entries[j];
      const size_t later = std::max(a.step, b.step);
      if (!shownFrom(a, later) || !shownFrom(b, later)) continue;
      if (waitsFor(a.zone, b.zone) || waitsFor(b.zone, a.zone)) continue;
      pairs.emplace_back(a.zone, b.zone);
    }
  return pairs;
}

TEST_P(ShippedStageLayout, PadsShownTogetherDoNotOverlap) {
  Stage* stage = LoadShipped();
  ASSERT_NE(stage, nullptr);
  ASSERT_FALSE(stage->stageProgressDataList.empty());
  // A zone the table leaves out would be on the floor from the first frame with every other.
  std::multiset<const PayToOpen*> stepped;
  for (const auto& step : stage->stageProgressDataList)
    for (const auto& e : step)
      if (auto* z = std::get_if<eng::Ref<PayToOpen>>(&e)) stepped.insert(z->get());
  ASSERT_FALSE(stage->payToOpenList.empty());
  for (const auto& z : stage->payToOpenList) {
    const PayToOpen* zone = z.get();
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(stepped.count(zone), 1u) << Name(*zone) << " should come up in exactly one progress step";
  }
  const auto pairs = ShownTogether(*stage);
  ASSERT_FALSE(pairs.empty()) << "no step of the table shows two zones";
  for (const auto& [a, b] : pairs) {
    const eng::Collider* padA = a->gameObject()->GetComponent<eng::Collider>();
    const eng::Collider* padB = b->gameObject()->GetComponent<eng::Collider>();
    ASSERT_TRUE(padA && padB) << Name(*a) << " / " << Name(*b) << ": a pay zone without its trigger";
    EXPECT_FALSE(eng::Overlaps(padA->World(), padB->World()))
        << Name(*a) << " and " << Name(*b) << " are on the floor together and their pads overlap";
  }
}

// Every pile, seat and table of the stage, whether its station is open yet or not: a player
// coming back to a stage that has them all starts at the same place.
TEST_P(ShippedStageLayout, PlayerStartsClearOfEveryPileSeatAndTable) {
  Stage* stage = LoadShipped();
  ASSERT_NE(stage, nullptr);
  eng::Transform* player = stage->PlayerTransform();
  ASSERT_NE(player, nullptr);
  const auto* body = player->gameObject()->GetComponent<eng::CharacterController>();
  ASSERT_NE(body, nullptr);
  int checked = 0;
  for (eng::Collider* c : root->GetComponentsInChildren<eng::Collider>(true)) {
    eng::GameObject* go = c->gameObject();
    if (c == body || go->GetComponentInParent<eng::CharacterController>()) continue;
    const bool pile = go->GetComponent<Stack>() != nullptr;
    const bool seat = go->GetComponent<WorkerSeat>() || go->GetComponent<CustomerSeat>();
    if (!pile && !seat && c->isTrigger) continue;
    ++checked;
    EXPECT_FALSE(eng::Overlaps(body->World(), c->World()))
        << "the player starts inside " << (pile ? "the pile " : seat ? "the seat " : "the solid ") << Name(*c);
  }
  EXPECT_GT(checked, 10);
}

INSTANTIATE_TEST_SUITE_P(Stages, ShippedStageLayout, ::testing::Values(1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& stage) { return "Stage" + std::to_string(stage.param); });

}  // namespace

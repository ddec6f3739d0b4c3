// The autoplayer's rules over a small restaurant of the game's own stations: what it finds
// worth doing when the stage is in a given state.
#include <gtest/gtest.h>

#include "../../game/sushibar/buffet_fixture.h"
#include "../../game/sushibar/table_fixture.h"
#include "app/autoplay/stage_view.h"
#include "app/autoplay/work_rules.h"
#include "game/core/game_manager.h"
#include "game/items/pickup_object_manager.h"
#include "game/characters/customers/path_controller.h"
#include "game/characters/customers/waiting_line.h"
#include "game/stations/cook_object_stack.h"
#include "game/stations/counter_seat.h"
#include "game/stations/farm_object_stack.h"

namespace {

using sushibar_test::TableWorld;

// The name of the rule that wins in the scene's stage, and the place it sends the player to.
std::string PickedRule(eng::Scene& scene, app::Goal& goal) {
  const app::WorkRule* rule = app::PickGoal(app::GatherStageView(scene), goal);
  return rule ? rule->name : "nothing";
}

float FlatDistance(glm::vec3 a, glm::vec3 b) { return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)); }

class WorkRulesTest : public TableWorld {
 protected:
  // The rule that wins and the place it sends the player to.
  std::string Picked(app::Goal& goal) {
    GameManager::instance()->CurrentStage = eng::Ref<Stage>(stage);
    return PickedRule(scene, goal);
  }
};

TEST_F(WorkRulesTest, AChefWhoseReadyDishHasNowhereToGoIsNoReasonToStayAtHisBoard) {
  Load();
  Open("TunaOpen");
  ud->SetMoney(0);  // nothing to buy, so the kitchen's rules speak
  ChefSeat* chef = stage->chefSeats[1].get();
  app::Goal goal;
  EXPECT_EQ(Picked(goal), "nothing") << "no tuna on the board yet";

  tuna->SetTunaPiece(VariableManager::instance()->TunaPieceCount);
  ASSERT_EQ(Picked(goal), "cook");
  const glm::vec3 at = chef->transform().position();
  EXPECT_LT(glm::distance(glm::vec2(goal.where.x, goal.where.z), glm::vec2(at.x, at.z)), 2.0f);
  ASSERT_TRUE(goal.done);
  EXPECT_FALSE(goal.done()) << "slices to cut";

  // Nobody sits at the tuna table, so the first slice cut has no plate to go to.
  PlayerController* player = stage->GetPlayerController();
  player->gameObject()->GetComponent<eng::CharacterController>()->Move(at - player->transform().position());
  ASSERT_TRUE(StepUntil([&] { return chef->CookingComplete(); }, 10));
  StepSeconds(1);
  EXPECT_TRUE(chef->CookingComplete()) << "still holding the dish";
  EXPECT_TRUE(goal.done()) << "the stay ends: the cook is not what the kitchen waits for";
  EXPECT_NE(Picked(goal), "cook") << "clearing plates or serving would free the bar; sitting does not";
}


// Crops share the table chef's board with the fish, which pay better: the crops are fetched
// only when the board is about to run out, not whenever it has room.
class CropRulesTest : public TableWorld {
 protected:
  void LoadWithField() {
    PickupObjectManager::instance()->Clear();
    NPCGenerateManager::instance()->Clear();
    PickupObjectManager::instance()->Load([] {});
    UseProgress({});
    nlohmann::json stageJson = sushibar_test::TableStage(false);
    stageJson["children"].push_back({{"prefab", "prefabs/stations/farm_branch.json"}, {"name", "Field"}, {"position", {-10, 0, 0}}});
    stage = LoadStage(stageJson);
    NPCGenerateManager::instance()->GenerateNPC = false;
    ud = UserDataManager::instance();
    ud->SetMoney(0);
    GameManager::instance()->CurrentStage = eng::Ref<Stage>(stage);
    Open("TableOpen1");
    field = Find("Field/Pile")->GetComponent<FarmObjectStack>();
    board = dynamic_cast<CookObjectStack*>(stage->chefSeats[0]->InputStack());
  }
  bool Harvests(app::Goal& goal) {
    for (const app::WorkRule& rule : app::WorkRules())
      if (std::string(rule.name) == "harvest crops") return rule.pick(app::GatherStageView(scene), goal);
    ADD_FAILURE() << "no harvest rule";
    return false;
  }
  void LayOnBoard(PickupObjectType kind, int n) {
    for (int i = 0; i < n; ++i) board->AddStack_OnLoad(PickupObjectManager::instance()->CreatePickupObject(kind), true);
  }

  FarmObjectStack* field = nullptr;
  CookObjectStack* board = nullptr;
};

TEST_F(CropRulesTest, CropsAreFetchedOnlyForABoardAboutToRunOut) {
  LoadWithField();
  ASSERT_NE(field, nullptr);
  ASSERT_NE(board, nullptr);
  ASSERT_EQ(board->m_fishType, PickupObjectType::None) << "the table chef cooks fish and crops alike";
  for (int i = 0; i < 3; ++i) field->AddStack(PickupObjectManager::instance()->CreatePickupObject(PickupObjectType::Branch), true);
  ASSERT_GE(field->StackCount(), 2);

  struct Case {
    int onBoard;
    bool harvests;
  };
  for (const Case c : {Case{0, true}, Case{1, true}, Case{2, false}, Case{3, false}}) {
    while (PickupObject* off = board->GetFish()) PickupObjectManager::instance()->ReturnPickupObject(off, true);
    LayOnBoard(PickupObjectType::Fish03, c.onBoard);
    app::Goal goal;
    EXPECT_EQ(Harvests(goal), c.harvests) << c.onBoard << " on the board";
    if (c.harvests) {
      EXPECT_LT(glm::distance(glm::vec2(goal.where.x, goal.where.z), glm::vec2(-10, 0)), 3.0f) << "at the field";
    }
  }
}

// The counter queue leads to the first counter only: a second counter has nobody to serve,
// so a customer waiting while a cashier works the first is no reason to stand at the second
// (the player stood there, goal after goal, and the run's restaurant stopped with him).
class CounterRulesTest : public TableWorld {
 protected:
  void LoadWithSecondCounter() {
    PickupObjectManager::instance()->Clear();
    NPCGenerateManager::instance()->Clear();
    PickupObjectManager::instance()->Load([] {});
    UseProgress({});
    nlohmann::json stageJson = sushibar_test::TableStage(false);
    auto& nodes = stageJson["children"];
    nodes.push_back({{"prefab", "prefabs/stations/counter.json"}, {"name", "Counter2"}, {"position", {12, 0, -12}}});
    nodes.push_back(stagejson::Node("Counter2Open", {{{"type", "ObjectInteractionCounter"}, {"m_no", 21},
                                                      {"m_counterUpgradeLv", 2}, {"m_counterSeat", "Counter2"}}}));
    nodes.push_back(stagejson::Zone("ZCounter2", 21, "Counter2Open"));
    stageJson["components"][0]["payToOpenList"].push_back("ZCounter2");
    stageJson["components"][0]["interactionList"].push_back("Counter2Open");
    stage = LoadStage(stageJson);
    NPCGenerateManager::instance()->GenerateNPC = false;
    ud = UserDataManager::instance();
    ud->SetMoney(0);  // nothing to buy
    GameManager::instance()->CurrentStage = eng::Ref<Stage>(stage);
    Open("CounterOpen");
    Open("Counter2Open");
    first = stage->Counter(1);
    second = stage->Counter(2);
  }
  // A paying customer standing in the queue behind its front place.
  void QueueCustomer() {
    for (auto& line : stage->PathManager()->CounterWaitingLines())
      if (line && !line->Counter()) {
        CustomerContoller* c = NPCGenerateManager::instance()->CreateCustomerContoller();
        c->Initialize();
        c->Load_SetSeat(line.get(), 30);
        return;
      }
    ADD_FAILURE() << "the counter queue has one place only";
  }
  std::string Picked(app::Goal& goal) { return PickedRule(scene, goal); }

  CounterSeat* first = nullptr;
  CounterSeat* second = nullptr;
};

TEST_F(CounterRulesTest, OnlyTheCounterTheQueueLeadsToIsServed) {
  LoadWithSecondCounter();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(stage->PathManager()->CounterWaitingLines().front()->Counter(), first);
  app::Goal goal;
  EXPECT_EQ(Picked(goal), "nothing") << "nobody waits";

  QueueCustomer();
  ASSERT_EQ(Picked(goal), "serve at the counter");
  EXPECT_LT(FlatDistance(goal.where, first->transform().position()), 2.0f) << "at the counter the queue leads to";
  ASSERT_TRUE(goal.done);
  EXPECT_FALSE(goal.done()) << "the customer still waits";

  // A cashier takes the first counter: the customer is his.
  HumanController* cashier = NPCGenerateManager::instance()->HireNPC(CharacterType::Counter, false);
  ASSERT_NE(cashier, nullptr);
  auto* body = cashier->gameObject()->GetComponent<eng::CharacterController>();
  ASSERT_NE(body, nullptr);
  body->Move(first->transform().position() - cashier->transform().position());
  ASSERT_TRUE(StepUntil([&] { return first->HasWorker() && first->State() == ObjectInteractionStayState::Stay; }, 5));
  ASSERT_FALSE(first->WorkerIsPlayer());
  EXPECT_NE(Picked(goal), "serve at the counter") << "the second counter has nobody to serve";
}

// The buffet's chefs each cook one kind of fish: the player walks only to a board that takes
// what he carries, and leaves it once it takes no more.
class BuffetRulesTest : public buffet_test::BuffetWorld {
 protected:
  void BuildWithPlayer() {
    PickupObjectManager::instance()->Clear();
    PickupObjectManager::instance()->Load([] {});
    UseProgress({});
    nlohmann::json stageJson = buffet_test::BuffetStage(eatFoodCount);
    stageJson["components"][0]["playerController"] = "Player";
    stageJson["children"].push_back(stagejson::PlayerNode());
    stage = LoadStage(stageJson);
    NPCGenerateManager::instance()->GenerateNPC = false;
    ud = UserDataManager::instance();
    ud->SetMoney(0);  // nothing to buy, so the kitchen's rules speak
    GameManager::instance()->CurrentStage = eng::Ref<Stage>(stage);
  }
  Stack& Carried() { return *stage->GetPlayerController()->CarriedStack(); }
  void Carry(PickupObjectType kind, int n) {
    for (int i = 0; i < n; ++i) Carried().AddStack(PickupObjectManager::instance()->CreatePickupObject(kind), true);
  }
  std::string Picked(app::Goal& goal) { return PickedRule(scene, goal); }
  CookObjectStack* Board(int k) { return Chef(k)->gameObject()->GetComponentInChildren<CookObjectStack>(); }
};

TEST_F(BuffetRulesTest, FishGoesOnlyToAnOpenBoardOfItsKind) {
  BuildWithPlayer();
  OpenChef(1);
  OpenChef(2);
  Carry(buffet_test::kFish[2], 3);  // the third chef's fish; he is not open
  app::Goal goal;
  EXPECT_NE(Picked(goal), "deliver fish") << "no open board takes this kind";

  OpenChef(3);
  ASSERT_EQ(Picked(goal), "deliver fish");
  EXPECT_LT(FlatDistance(goal.where, Board(3)->transform().position()), 2.0f) << "the third chef's board";
  ASSERT_TRUE(goal.done);
  EXPECT_FALSE(goal.done());

  // With the board full the stay ends, and nothing sends the player back to it.
  while (!Board(3)->Max()) Board(3)->AddStack_OnLoad(PickupObjectManager::instance()->CreatePickupObject(buffet_test::kFish[2]), true);
  EXPECT_TRUE(goal.done());
  EXPECT_NE(Picked(goal), "deliver fish");
}

TEST_F(BuffetRulesTest, MixedFishIsTakenToTheBoardForEachKind) {
  BuildWithPlayer();
  for (int k = 1; k <= 3; ++k) OpenChef(k);
  Carry(buffet_test::kFish[0], 2);
  Carry(buffet_test::kFish[1], 2);
  app::Goal goal;
  ASSERT_EQ(Picked(goal), "deliver fish");
  const bool first = FlatDistance(goal.where, Board(1)->transform().position()) < 2.0f;
  const bool second = FlatDistance(goal.where, Board(2)->transform().position()) < 2.0f;
  EXPECT_TRUE(first || second) << "a board that takes one of the kinds carried, not the third";

  // The first chef's fish handed over: what is left goes to the second chef.
  while (PickupObject* handed = Carried().GetFish(buffet_test::kFish[0]))
    PickupObjectManager::instance()->ReturnPickupObject(handed, true);
  ASSERT_EQ(Picked(goal), "deliver fish");
  EXPECT_LT(FlatDistance(goal.where, Board(2)->transform().position()), 2.0f);
}

TEST_F(BuffetRulesTest, ASliceKeptBackForAFullCounterIsFetchedOnceTheCounterHasRoom) {
  BuildWithPlayer();
  Open("BuffetOpen_4");
  stage->SushibarOpen = true;
  auto* chef = dynamic_cast<ChefSeat_TunaBuffet*>(Chef(4));
  ASSERT_NE(chef, nullptr);
  dynamic_cast<Sushibar_TableTuna*>(stage->sushibarTunas.front().get())->SetTunaPiece(VariableManager::instance()->TunaPieceCount);
  Lay(4, chef->GetBuffetStack()->Capacity());
  ASSERT_TRUE(chef->GetBuffetStack()->Max());

  // The player cuts a slice that has no room on the counter, and walks off.
  eng::CharacterController* body = stage->GetPlayerController()->gameObject()->GetComponent<eng::CharacterController>();
  const glm::vec3 away = stage->GetPlayerController()->transform().position();
  body->Move(chef->transform().position() - away);
  ASSERT_TRUE(StepUntil([&] { return chef->CookingComplete(); }, 10));
  body->Move(away - stage->GetPlayerController()->transform().position());
  StepSeconds(1);
  ASSERT_TRUE(chef->CookingComplete()) << "nobody at the seat hands the slice over";
  app::Goal goal;
  EXPECT_NE(Picked(goal), "cook") << "the counter is still full";

  ASSERT_NE(chef->PickupFood(), nullptr) << "a customer takes a dish off the counter";
  ASSERT_FALSE(chef->GetBuffetStack()->Max());
  ASSERT_EQ(Picked(goal), "cook") << "the kept slice can go now";
  EXPECT_LT(FlatDistance(goal.where, chef->transform().position()), 2.0f);
}

// A goal that went wrong rests its rule; work that simply takes its time does not.
TEST(GoalWentWrong, OnlyAnUnreachedPlaceOrItemsThatDidNotMoveRestTheRule) {
  const app::WorkRule moves{"moves", true, true, nullptr}, waits{"waits", true, false, nullptr};
  struct Case {
    const app::WorkRule& rule;
    bool reached, done;
    int before, after;
    bool wrong;
    const char* why;
  };
  const Case cases[] = {
      {waits, false, false, 0, 0, true, "never reached"},
      {moves, false, false, 3, 3, true, "never reached"},
      {moves, true, false, 3, 3, true, "stood there and nothing moved"},
      {moves, true, false, 3, 1, false, "items were handed over"},
      {moves, true, false, 0, 2, false, "items were picked up"},
      {moves, true, true, 3, 3, false, "the place is done (emptied by someone else)"},
      {waits, true, false, 0, 0, false, "serving or cooking moves nothing carried"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(app::GoalWentWrong(c.rule, c.reached, c.done, c.before, c.after), c.wrong) << c.why;
}

}  // namespace

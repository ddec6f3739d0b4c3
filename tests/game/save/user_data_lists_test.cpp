// The stage lists: padded lists addressed by 1-based numbers, the two parallel-list maps,
// the customer lines, the worker lists and the buffet's lists.
#include <functional>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "save_test_fixture.h"

using namespace game;

namespace game::test {
namespace {

using SaveLists = SaveFixture;
using List = std::vector<int32_t>;

// The numbers matter beyond naming a kind: the worker lists store the kind's own value, so two
// Cooking workers are saved as {2, 2}.
constexpr auto Cooking = static_cast<CharacterType>(2);
constexpr auto Fishing = static_cast<CharacterType>(1);
constexpr auto Counter = static_cast<CharacterType>(3);
constexpr auto Serving = static_cast<CharacterType>(4);
constexpr auto Normal = static_cast<CharacterType>(0);

// Number n lives at index n - 1, and a list too short for it is first grown with its own filler: 0
// for dishes and fishing objects, -1 for tuna pieces and sushi-bar customers. SetTunaPiece(2, 8)
// on an empty list therefore gives {-1, 8}.
TEST_F(SaveLists, PaddedListsGrowWithTheirFillerAndNeverShrink) {
  struct Case {
    const char* what;
    std::function<void(UserDataManager&)> act;
    std::function<List(const StageData&)> list;
    List expected;
  };
  const Case cases[] = {
      {"SetDishCount(3, 5)", [](auto& m) { m.SetDishCount(3, 5); },
       [](auto& s) { return s.DishStackList; }, {0, 0, 5}},
      {"GetDishCount(7) reads without growing",
       [](auto& m) {
         // Slot 7 is beyond the three entries, so the read answers 0 and the list keeps its
         // length. GetFishingObjectCount differs: reading slot 2 of an empty list leaves {0, 0}
         // behind.
         m.SetDishCount(3, 5);
         EXPECT_EQ(m.GetDishCount(7), 0);
         EXPECT_EQ(m.GetDishCount(3), 5);
       },
       [](auto& s) { return s.DishStackList; }, {0, 0, 5}},
      {"SetDishCount(1, 2) keeps later piles",
       [](auto& m) {
         m.SetDishCount(3, 5);
         m.SetDishCount(1, 2);
       },
       [](auto& s) { return s.DishStackList; }, {2, 0, 5}},
      {"SetTunaPiece(2, 8)", [](auto& m) { m.SetTunaPiece(2, 8); },
       [](auto& s) { return s.TunaPieceCountList; }, {-1, 8}},
      {"AddSushibarCustomer(3, 40)", [](auto& m) { m.AddSushibarCustomer(3, 40); },
       [](auto& s) { return s.SushibarCustomerList; }, {-1, -1, 40}},
      {"RemoveSushibarCustomer(4) pads and empties",
       [](auto& m) {
         // Slot 4 does not exist yet, so removal grows the list to four entries with -1 and leaves
         // the 40 in slot 1 alone.
         m.AddSushibarCustomer(1, 40);
         m.RemoveSushibarCustomer(4);
       },
       [](auto& s) { return s.SushibarCustomerList; }, {40, -1, -1, -1}},
      {"AddFishingObject(2) twice",
       [](auto& m) {
         m.AddFishingObject(2);
         m.AddFishingObject(2);
       },
       [](auto& s) { return s.FishingStackCountList; }, {0, 2}},
      {"RemoveFishingObject(3) of nothing stays 0", [](auto& m) { m.RemoveFishingObject(3); },
       [](auto& s) { return s.FishingStackCountList; }, {0, 0, 0}},
      {"GetFishingObjectCount(2) pads",
       [](auto& m) { EXPECT_EQ(m.GetFishingObjectCount(2), 0); },
       [](auto& s) { return s.FishingStackCountList; }, {0, 0}},
      {"number 0 changes nothing",
       [](auto& m) {
         // Numbers below 1 have no slot, so writes are dropped and the read gives 0. The list
         // built for comparison is as long as both stored lists together, so it equals {} only if
         // neither of them grew.
         m.SetDishCount(0, 5);
         m.SetTunaPiece(-1, 5);
         EXPECT_EQ(m.GetDishCount(0), 0);
       },
       [](auto& s) { return List(s.DishStackList.size() + s.TunaPieceCountList.size()); }, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptying the store and dropping the manager makes Loaded start a new game for the next case,
    // so no list carries over from the one before.
    store = CountingStore{};
    manager.reset();
    eng::LogCapture log;
    auto& m = Loaded();
    c.act(m);
    EXPECT_EQ(c.list(*m.GetStageDatas()[0]), c.expected);
  }
}

TEST_F(SaveLists, EmptyCountsStayZeroAndWriteNothing) {
  auto& m = Loaded();
  m.AddFishingObject(1);
  m.RemoveFishingObject(1);
  // Counted after the object has gone from 1 back to 0, so only the removals below, which find
  // nothing to take, are measured.
  int writes = store.Writes("StageData0");
  m.RemoveFishingObject(1);
  // Removing an unknown kind still enters it in memory with a count of 0, which is why the count
  // list ends as {0}, but that entry alone does not cause a save.
  m.RemoveCookIngredientsCount(3);
  m.RemoveFood(50);
  m.RemoveWorkerPosition(Cooking);
  EXPECT_EQ(store.Writes("StageData0"), writes);
  EXPECT_EQ(m.GetFishingObjectCount(1), 0);
  EXPECT_EQ(m.GetCookIngredientsTypeCount(), (List{0}));
}

// Two lists hold zone number and remaining money at matching positions, and -1 means that no part
// payment is recorded. Setting zone 4 a second time replaces its 100 with 70 and adds no second
// entry.
TEST_F(SaveLists, PartlyPaidZonesAreAMapThatOpeningClears) {
  auto& m = Loaded();
  EXPECT_EQ(m.GetRemainMoney(4), -1);
  m.SetRemainMoney(4, 100);
  m.SetRemainMoney(6, 50);
  m.SetRemainMoney(4, 70);
  EXPECT_EQ(m.GetRemainMoney(4), 70);
  EXPECT_EQ(Stored<StageData>("StageData0").PayToOpenNoList, (List{4, 6}));
  // Opening has to drop the entry from both lists at the same position. Removing only the zone
  // number would pair zone 6 with the 70 that belonged to zone 4.
  m.SetOpenInteraction(4);
  EXPECT_EQ(m.GetRemainMoney(4), -1);
  EXPECT_EQ(m.GetRemainMoney(6), 50);
  EXPECT_TRUE(m.IsOpenInteraction(4));
  auto stored = Stored<StageData>("StageData0");
  EXPECT_EQ(stored.OpenInteractionList, (List{4}));
  EXPECT_EQ(stored.PayToOpenNoList, (List{6}));
  EXPECT_EQ(stored.PayToOpenRemainMoneyList, (List{50}));
}

// Kinds stay in the order they were first named, and 0 is a kind like the others. Kind 3 goes to
// 2; kind 0 goes 1, 0 and stays at 0 on the second removal; kind 8 is entered with 0 by its
// removal. That gives {3, 0, 8} beside {2, 0, 0}.
TEST_F(SaveLists, CookIngredientsAreAMapFromKindToCount) {
  auto& m = Loaded();
  m.AddCookIngredientsCount(3);
  m.AddCookIngredientsCount(0);
  m.AddCookIngredientsCount(3);
  m.RemoveCookIngredientsCount(0);
  m.RemoveCookIngredientsCount(0);
  m.RemoveCookIngredientsCount(8);
  EXPECT_EQ(m.GetCookIngredientsTypeList(), (List{3, 0, 8}));
  EXPECT_EQ(m.GetCookIngredientsTypeCount(), (List{2, 0, 0}));
}

TEST_F(SaveLists, ParallelListsOfDifferentLengthsInASaveDoNotShiftValues) {
  StageData stage;
  stage.PayToOpenNoList = {4, 6};
  // Zone 6 has no amount at its position, so it reads as -1. Opening it must not take the 70,
  // which belongs to zone 4.
  stage.PayToOpenRemainMoneyList = {70};
  stage.CookIngredientsTypeList = {3};
  // The surplus 9 has no kind. If it stayed, kind 5 would be appended opposite it and the first
  // ingredient added would not read as 1.
  stage.CookIngredientsCountList = {2, 9};
  Put("StageData0", stage);
  auto& m = Loaded();
  EXPECT_EQ(m.GetRemainMoney(6), -1);
  m.SetOpenInteraction(6);
  EXPECT_EQ(m.GetRemainMoney(4), 70);
  m.AddCookIngredientsCount(5);
  EXPECT_EQ(m.GetCookIngredientsTypeList(), (List{3, 5}));
  EXPECT_EQ(m.GetCookIngredientsTypeCount(), (List{2, 1}));
}

TEST_F(SaveLists, FoodsMenuAndLines) {
  auto& m = Loaded();
  m.AddFood(50);
  m.AddFood(51);
  m.AddFood(50);
  // Only the first match goes: {50, 51, 50} becomes {51, 50}.
  m.RemoveFood(50);
  EXPECT_EQ(m.GetFoodList(), (List{51, 50}));

  m.SetOpenSushiMenu(52);
  m.SetOpenSushiMenu(50);
  EXPECT_EQ(m.GetOpenSushiMenuCount(), 2);
  // Menu positions count from 0, unlike the padded lists, and follow the order of opening. Past
  // the end, and for a kind that is not open, the answer is -1.
  EXPECT_EQ(m.GetOpenSushiMenu(1), 50);
  EXPECT_EQ(m.GetOpenSushiMenu(2), -1);
  EXPECT_EQ(m.GetOpenSushiIndex(52), 0);
  EXPECT_EQ(m.GetOpenSushiIndex(57), -1);
  EXPECT_TRUE(m.IsOpenSushiMenu(50));

  for (int32_t money : {10, 20, 30, 40, 20}) m.AddWaitCounterCustomer(money);
  // The argument is the customer's money and not a position, and only the first customer with 20
  // leaves; the one at the end stays.
  m.RemoveWaitCounterCustomer(20);
  EXPECT_EQ(m.GetWaitCounterCustomerList(), (List{10, 30, 40, 20}));
  // With four in the line, 2 leaves the first two. The later call with 5, more than the line
  // holds, changes nothing and does not empty it.
  m.RemoveWaitCounterCutsomerList(2);
  EXPECT_EQ(m.GetWaitCounterCustomerList(), (List{10, 30}));
  m.RemoveWaitCounterCutsomerList(5);
  EXPECT_EQ(m.GetWaitCounterCustomerList(), (List{10, 30}));

  m.SetWaitCustomerCount(-3);
  EXPECT_EQ(m.WaitCustomerCount(), 0);
  EXPECT_EQ(Stored<StageData>("StageData0").WaitCounterCustomerList, (List{10, 30}));
}

TEST_F(SaveLists, WorkerPositionsByKind) {
  auto& m = Loaded();
  m.AddWorkerPosition(Cooking);
  // The second argument is a number of workers: one Cooking worker does not satisfy 2, two do.
  EXPECT_FALSE(m.IsContainsWorkerPosition(Cooking, 2));
  m.AddWorkerPosition(Cooking);
  EXPECT_TRUE(m.IsContainsWorkerPosition(Cooking, 2));
  m.AddWorkerPosition(Fishing);
  m.AddWorkerPosition(Counter);
  m.AddWorkerPosition(Serving);
  // Normal has no worker list. Adding one still saves the stage once, but the list stays null, and
  // the containment check is false even when asked for 0 workers.
  int writes = store.Writes("StageData0");
  m.AddWorkerPosition(Normal);
  EXPECT_EQ(store.Writes("StageData0"), writes + 1);
  EXPECT_EQ(m.GetWorkerPositionList(Normal), nullptr);
  EXPECT_FALSE(m.IsContainsWorkerPosition(Normal, 0));

  auto stored = Stored<StageData>("StageData0");
  EXPECT_EQ(stored.CookingWorkerList, (List{2, 2}));
  EXPECT_EQ(stored.FishingWorkerList, (List{1}));
  EXPECT_EQ(stored.CounterWorkerList, (List{3}));
  EXPECT_EQ(stored.ServingWorkerList, (List{4}));
  // Removal takes a single worker, so one of the two Cooking entries remains.
  m.RemoveWorkerPosition(Cooking);
  EXPECT_EQ(*m.GetWorkerPositionList(Cooking), (List{2}));
}

TEST_F(SaveLists, BuffetListsOnABuffetStageOnly) {
  // Set before loading, because the load asks the hook whether to create a plain or a buffet
  // record.
  buffetStages = {0};
  auto& m = Loaded();
  m.SetBuffetCustomerCount(-2);
  EXPECT_EQ(m.BuffetCustomerCount(), 0);
  m.SetBuffetCustomerCount(3);
  m.SetBuffetFoodCount(2, 4);
  // The second argument is a change and not a new total: 4 followed by -1 leaves 3. Dish 2 is
  // stored at index 1, after a filler 0.
  m.SetBuffetFoodCount(2, -1);
  EXPECT_EQ(m.GetBuffetFoodCount(2), 3);
  EXPECT_EQ(m.GetBuffetFoodCount(5), 0);
  m.SetBuffetTableFoodList(16, {50, 51});
  m.SetBuffetLineFoodList(14, {52});
  m.SetBuffetLineFoodList(104, {53});
  int writes = store.Writes("StageData0");
  // These numbers sit just outside the ranges: 17 is past the tables, 15 and 100 fall between the
  // two groups of lines. They are refused without a write, and the getters answer null for such
  // numbers.
  m.SetBuffetTableFoodList(17, {1});
  m.SetBuffetLineFoodList(15, {1});
  m.SetBuffetLineFoodList(100, {1});
  EXPECT_EQ(store.Writes("StageData0"), writes);
  EXPECT_EQ(m.GetBuffetTableFoodList(0), nullptr);
  EXPECT_EQ(m.GetBuffetLineFoodList(105), nullptr);
  EXPECT_EQ(*m.GetBuffetLineFoodList(104), (List{53}));

  auto stored = Stored<StageBuffetData>("StageData0");
  EXPECT_EQ(stored.BuffetCustomerCount, 3);
  EXPECT_EQ(stored.BuffetFoodCountList, (List{0, 3}));
  EXPECT_EQ(stored.BuffetSeat[15], (List{50, 51}));
  EXPECT_EQ(stored.BuffetLine[13], (List{52}));
  EXPECT_EQ(stored.BuffetLineFinal[3], (List{53}));

  // On a stage that is not a buffet the same calls are harmless.
  m.SetCurrentStageNo(2);
  m.SetBuffetCustomerCount(3);
  m.SetBuffetTableFoodList(1, {50});
  EXPECT_EQ(m.BuffetCustomerCount(), 0);
  EXPECT_EQ(m.GetBuffetTableFoodList(1), nullptr);
}

}  // namespace
}  // namespace game::test

// Reloading a stage must not add the restored seated workers on top of the saved ones.
TEST(SaveWorkerRestore, PositionsAreCountedAfreshAtEachLoad) {
  eng::MemoryPreferenceStore store;
  game::UserDataManager m(store, std::string(32, 'k'), "");
  m.Load([] {});
  m.AddWorkerPosition(CharacterType(1));
  m.AddWorkerPosition(CharacterType(1));
  // Several rounds are needed to show that the count does not build up from one reload to the
  // next.
  for (int reload = 0; reload < 3; ++reload) {
    m.BeginWorkerRestore();
    // After the restart the saved number can still be asked for, 2 but not 3, before anyone has
    // sat down again.
    EXPECT_TRUE(m.IsContainsWorkerPosition(CharacterType(1), 2));
    EXPECT_FALSE(m.IsContainsWorkerPosition(CharacterType(1), 3));
    // The two restored fishers sit down again.
    m.AddWorkerPosition(CharacterType(1));
    // The two additions bring the list back to 2. Had the old entries stayed in it, the first
    // reload would give 4.
    m.AddWorkerPosition(CharacterType(1));
    ASSERT_NE(m.GetWorkerPositionList(CharacterType(1)), nullptr);
    EXPECT_EQ(m.GetWorkerPositionList(CharacterType(1))->size(), 2u);
  }
}

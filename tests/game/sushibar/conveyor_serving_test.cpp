// Dishes onto the belt at the chef checker, off it at the chairs, and the saved list of dishes
// out on the stations kept equal to the plates all along.
#include <gtest/gtest.h>

#include "game/core/play_stats.h"
#include "game/data/table_loaders.h"
#include "game/sushibar/sushibar_fixture.h"

using namespace game;

using namespace sushibar_test;

namespace {

// The walk starts at t itself, so a transform counts as under itself, and it compares addresses,
// so only the very same ancestor object matches.
bool IsUnder(const eng::Transform& t, const eng::Transform& ancestor) {
  for (const eng::Transform* p = &t; p; p = p->parent())
    if (p == &ancestor) return true;
  return false;
}

}  // namespace

// Each frame asks the checker for its blank plate first and then tries to cook, with no step
// between, so the plate reported is the one the put must fill. A refused put is therefore right
// only when nothing was offered.
TEST_F(SushibarWorld, ChefCheckerPutsDishesOnBlankPlatesOnly) {
  Load();
  OpenSegment(1);
  Sushibar_ChefChecker* checker = ChefChecker(1);
  int puts = 0;
  // A chef trying every frame for more than a full turn of the belt.
  const int frames = int(1.3f * belt->allLength / vm->RailSpeed_A / kDt);
  // At 1.25 units a second and 60 steps a second, 1.3 turns of an 11.93 loop come to about 744
  // frames, which leaves a third of a turn in which only full plates pass.
  for (int f = 0; f < frames; ++f) {
    Sushibar_FoodObject* offered = checker->GetRailBlank();
    if (checker->TryPutFood(PickupObjectType::Sushi01, ChefHand(1))) {
      ++puts;
      ASSERT_NE(offered, nullptr);
      EXPECT_EQ(offered->SushiType(), PickupObjectType::Sushi01);
      // Only a plate within the chef's reach.
      EXPECT_LT(glm::distance(offered->transform().position(), checker->transform().position()), 0.7f);
    } else {
      EXPECT_EQ(offered, nullptr) << "frame " << f << ": a blank plate was within reach but refused";
    }
    // Sushi01 lies as a pair, so one serving is the dish plus two pieces, three items. A second
    // serving on the same plate would go over that.
    for (auto* p : Plates()) ASSERT_LE(p->Items().size(), 3u) << "a plate got a second dish";
    scene.Step(kDt);
  }
  EXPECT_EQ(puts, 23) << "every plate once, then no blank plate comes by";
  EXPECT_EQ(FullPlates(), 23);
  EXPECT_FALSE(checker->TryPutFood(PickupObjectType::Sushi02, ChefHand(1)));
  EXPECT_EQ(UserDataManager::instance()->GetFoodList().size(), 23u);
  for (auto* p : Plates()) EXPECT_EQ(p->gameObject()->layer, "RailObject");

  // Even handed a full plate directly, the station refuses rather than stack a second dish.
  Sushibar_FoodObject_Conveyor* full = belt->PlateAt(0);
  // This is a copy of the item pointers, so the comparison below shows that the refused cook
  // neither added nor swapped an object.
  auto items = full->Items();
  EXPECT_FALSE(bar->CookAction(PickupObjectType::Sushi03, full, ChefHand(1)));
  EXPECT_EQ(full->SushiType(), PickupObjectType::Sushi01);
  EXPECT_EQ(full->Items(), items);
  EXPECT_EQ(UserDataManager::instance()->GetFoodList().size(), 23u);
}

TEST_F(SushibarWorld, CookedDishFliesFromTheChefAndSettlesOnItsPlate) {
  Load();
  OpenSegment(1);
  Sushibar_ChefChecker* checker = ChefChecker(1);
  // The wait ends on a frame with a blank plate in reach, and nothing moves before the put, so the
  // pointer read next is the plate that gets the dish.
  FramesUntil([&] { return checker->GetRailBlank() != nullptr; });
  Sushibar_FoodObject* plate = checker->GetRailBlank();
  ASSERT_TRUE(checker->TryPutFood(PickupObjectType::Sushi02, ChefHand(1)));
  EXPECT_EQ(plate->PickupObjectState(), PickupObjectState::Fly);
  // No frame has run since the put, so the carrier has not yet left its starting point.
  EXPECT_LT(glm::distance(plate->MoveObjectPosition(), ChefHand(1)), 1e-4f) << "the flight starts at the hand";
  EXPECT_TRUE(UserDataManager::instance()->IsOpenSushiMenu(int32_t(PickupObjectType::Sushi02)));

  // FramesUntil gives back the number of frames it ran, so reaching the limit of 300, five
  // seconds, means the dish never settled.
  int frames = FramesUntil([&] { return plate->PickupObjectState() == PickupObjectState::Idle; }, 300);
  EXPECT_LT(frames, 300);
  // The target is read after the flight because the plate kept riding meanwhile. A flight aimed at
  // the place where the plate was at the start would end behind it.
  EXPECT_LT(glm::distance(plate->MoveObjectPosition(), plate->m_rotateObject->transform().position()), 1e-3f)
      << "the carrier lands on the moving plate";
  for (PickupObject* item : plate->Items()) EXPECT_TRUE(IsUnder(item->transform(), plate->transform()));
}

TEST_F(SushibarWorld, DishLayoutFollowsTheDesignData) {
  Load();
  // One dish with no pieces at all, beside the shipped pair and single servings.
  game::TableLoadResult tables = game::LoadTables(SH_SOURCE_ASSETS);
  ASSERT_TRUE(tables.Ok()) << tables.error;
  for (auto& script : tables.tables.csvtoScripts)
    if (auto* sushi = dynamic_cast<game::LoadSushi*>(script.get()))
      for (auto& row : sushi->datas)
        if (row.SushiType == PickupObjectType::Sushi05) row.Batch = 0;
  // The changed Batch reaches the plates through the DataManager, so the edited scripts are handed
  // over and loaded before the first dish is laid.
  DataManager::instance()->csvtoScripts = tables.tables.csvtoScripts;
  DataManager::instance()->Load([] {});
  OpenSegment(1);

  // Parent 0 holds the dish itself, 1 and 2 hold a pair, and 3 holds a single piece on a turned
  // base. The item counts that follow are 3, 2 and 1, the last being a bare dish.
  const struct {
    PickupObjectType kind;
    std::vector<int> pieceParents;  // indices into m_sushiParents
    float yaw;
  } cases[] = {
      {PickupObjectType::Sushi01, {1, 2}, 0},
      {PickupObjectType::Sushi07, {3}, 45},
      {PickupObjectType::Sushi05, {}, 0},
  };
  // Each case gets its own plate, so no layout inherits a turn from the one before. Plate 1 ends
  // up with the turned Sushi07 and is used again after the loop.
  int i = 0;
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(ToString(k.kind)));
    Sushibar_FoodObject* plate = belt->PlateAt(i++);
    ASSERT_TRUE(plate->SetDish(k.kind, true));
    auto items = plate->Items();
    ASSERT_EQ(items.size(), 1 + k.pieceParents.size());
    EXPECT_EQ(items[0]->PickupObjectType(), PickupObjectType::Dish);
    EXPECT_EQ(items[0]->transform().parent(), &plate->m_sushiParents[0]->transform());
    for (size_t j = 0; j < k.pieceParents.size(); ++j) {
      EXPECT_EQ(items[j + 1]->PickupObjectType(), k.kind);
      EXPECT_EQ(items[j + 1]->transform().parent(), &plate->m_sushiParents[size_t(k.pieceParents[j])]->transform());
    }
    // For a turn about the vertical axis the y part of the quaternion is the sine of half the
    // angle: 0 for no turn, about 0.383 for 45 degrees.
    EXPECT_NEAR(plate->m_rotateObject->transform().localRotation().y,
                glm::angleAxis(glm::radians(k.yaw), glm::vec3(0, 1, 0)).y, 1e-4f);
  }
  // An empty plate's base is turned back for the next dish.
  EXPECT_TRUE(belt->PlateAt(1)->SetEat(&root->transform(), false).size() == 2);
  ASSERT_TRUE(belt->PlateAt(1)->SetDish(PickupObjectType::Sushi03, true));
  // The w part is 1 only without any rotation. A 45 degree turn left over from Sushi07 would give
  // about 0.924.
  EXPECT_NEAR(belt->PlateAt(1)->m_rotateObject->transform().localRotation().w, 1.0f, 1e-5f);
}

TEST_F(SushibarWorld, ChairTakesTheDishFromAPassingPlate) {
  Load();
  OpenSegment(1);
  // Plates come down the near run toward +right: chairs 4 and 3 are passed before chair 2.
  ScriptedEater* eater = AddEater(1, 2);
  Sushibar_ChefChecker* checker = ChefChecker(1);
  FramesUntil([&] { return checker->GetRailBlank() != nullptr; });
  Sushibar_FoodObject* plate = checker->GetRailBlank();
  ASSERT_TRUE(checker->TryPutFood(PickupObjectType::Sushi05, ChefHand(1)));

  // In 1200 frames a plate rides 25 units, more than two turns, so a dish that is still not taken
  // by then was missed rather than late.
  int frames = FramesUntil([&] { return !eater->taken.empty(); }, 1200);
  ASSERT_LT(frames, 1200);
  ASSERT_EQ(eater->taken.size(), 1u);
  EXPECT_EQ(eater->taken[0], PickupObjectType::Sushi05);
  EXPECT_EQ(eater->takenFrom[0], plate);
  EXPECT_TRUE(eater->flew[0]);
  EXPECT_FLOAT_EQ(eater->flyTimes[0], Sushibar::kDishFlyTime);
  // The wait stops on the very frame of the take, so the plate is still where it was emptied. In
  // the chair's own space x is the sideways offset, whichever way the bar is turned.
  eng::Transform& chair = Chair(1, 2)->transform();
  EXPECT_LT(std::abs(chair.InverseTransformPoint(plate->transform().position()).x), 0.3f)
      << "taken in front of the chair";

  EXPECT_FALSE(plate->HasDish());
  EXPECT_EQ(plate->gameObject()->layer, "RailObject_Blank");
  EXPECT_TRUE(plate->Items().empty());
  // The eater now holds the dish and its one piece, while the plate object itself stays on the
  // belt. Only the dish hangs on the eater, and the piece follows through its parent.
  ASSERT_EQ(eater->items.size(), 2u);
  EXPECT_EQ(eater->items[0]->PickupObjectType(), PickupObjectType::Dish);
  EXPECT_EQ(eater->items[0]->transform().parent(), &eater->transform());
  EXPECT_EQ(eater->items[1]->transform().parent(), &eater->items[0]->transform()) << "pieces ride on the dish";

  // The empty plate goes on past the other chairs and is offered to nobody.
  Step(240);
  // The eater is hungry again as soon as he has taken a dish, so a count still at one comes from
  // the empty plate not being served, not from a refusal.
  EXPECT_EQ(eater->taken.size(), 1u);
}

TEST_F(SushibarWorld, BusyEaterLetsAFullPlatePassAndTakesTheNext) {
  Load();
  OpenSegment(1);
  ScriptedEater* eater = AddEater(1, 1);
  eater->eating = true;
  Sushibar_ChefChecker* checker = ChefChecker(1);
  FramesUntil([&] { return checker->GetRailBlank() != nullptr; });
  Sushibar_FoodObject* first = checker->GetRailBlank();
  ASSERT_TRUE(checker->TryPutFood(PickupObjectType::Sushi01, ChefHand(1)));
  // Sixty frames move the first plate 1.25 units, more than two plate spacings, so the second dish
  // lands on a clearly later plate and reaches the chair after it.
  Step(60);
  FramesUntil([&] { return checker->GetRailBlank() != nullptr; });
  Sushibar_FoodObject* second = checker->GetRailBlank();
  ASSERT_TRUE(checker->TryPutFood(PickupObjectType::Sushi02, ChefHand(1)));

  // The eater counts a question even when he refuses, so this stops on the frame in which the
  // first plate is offered and turned down.
  ASSERT_LT(FramesUntil([&] { return eater->asked == 1; }, 1200), 1200);
  // He finishes while the first plate is still in front of him: it is not offered again.
  eater->eating = false;
  // Five frames are only about 0.1 units of travel, so the first plate is still by the chair when
  // his appetite is back.
  Step(5);
  EXPECT_TRUE(eater->taken.empty());

  ASSERT_LT(FramesUntil([&] { return !eater->taken.empty(); }, 1200), 1200);
  EXPECT_EQ(eater->takenFrom[0], second);
  EXPECT_EQ(eater->taken[0], PickupObjectType::Sushi02);
  EXPECT_EQ(first->SushiType(), PickupObjectType::Sushi01) << "the dish that passed keeps circulating";
}

TEST_F(SushibarWorld, SavedFoodListMatchesTheDishesOnPlates) {
  Load();
  OpenSegment(1);
  // The statistics may already hold dishes from earlier play, so only the difference is compared.
  const int64_t eatenBefore = game::Stats().dishesEaten;
  ScriptedEater* eater = AddEater(1, 3);
  eater->eatsAtOnce = true;
  Sushibar_ChefChecker* checker = ChefChecker(1);
  const PickupObjectType order[] = {PickupObjectType::Sushi01, PickupObjectType::Sushi05, PickupObjectType::Sushi01,
                                    PickupObjectType::Sushi08};
  size_t cooked = 0;
  for (int f = 0; f < 1500; ++f) {
    // A try every 40 frames keeps dishes at least 0.8 units apart. TryPutFood changes the belt, so
    // it comes last in the condition, and a refused try leaves the index alone so that the same
    // dish is tried again later.
    if (cooked < std::size(order) && f % 40 == 0 && checker->TryPutFood(order[cooked], ChefHand(1))) ++cooked;
    // Checked between the put and the step, this covers both the dish just cooked and any eaten in
    // the previous step. Both lists are sorted, so only kinds and counts matter.
    ASSERT_EQ(SavedFood(), KindsOnPlates()) << "frame " << f;
    scene.Step(kDt);
  }
  EXPECT_EQ(cooked, std::size(order));
  EXPECT_EQ(eater->taken.size(), std::size(order));
  EXPECT_TRUE(UserDataManager::instance()->GetFoodList().empty());
  EXPECT_EQ(game::Stats().dishesEaten - eatenBefore, int64_t(std::size(order)));
}

TEST_F(SushibarWorld, RestoringSavedDishesTakesWhatFitsAndLeavesTheRest) {
  Load();
  OpenSegment(1);
  std::vector<int32_t> saved;
  for (int i = 0; i < 30; ++i) saved.push_back(int32_t(i < 23 ? PickupObjectType::Sushi04 : PickupObjectType::Sushi06));
  // The list is passed by reference and shrinks as plates are filled: 30 entries less 23 plates
  // leave 7.
  bar->Load_SetFood(saved);
  EXPECT_EQ(FullPlates(), 23);
  EXPECT_EQ(saved, std::vector<int32_t>(7, int32_t(PickupObjectType::Sushi06))) << "the rest is for the next station";
  EXPECT_TRUE(UserDataManager::instance()->GetFoodList().empty()) << "restoring changes no saved count";
  EXPECT_TRUE(UserDataManager::instance()->IsOpenSushiMenu(int32_t(PickupObjectType::Sushi04)));
  for (auto* p : Plates()) EXPECT_EQ(p->gameObject()->layer, "RailObject");
}

TEST_F(SushibarWorld, RestoringSkipsEntriesThatAreNoDish) {
  Load();
  OpenSegment(1);
  eng::LogCapture log;
  // The wrong entry stands in the middle, so stopping at it would lose Sushi03.
  std::vector<int32_t> saved = {int32_t(PickupObjectType::Sushi02), int32_t(PickupObjectType::Fish03),
                                int32_t(PickupObjectType::Sushi03)};
  bar->Load_SetFood(saved);
  // The entry that is no dish is used up as well, not left over for another station.
  EXPECT_TRUE(saved.empty());
  EXPECT_EQ(KindsOnPlates(), (std::vector<int32_t>{int32_t(PickupObjectType::Sushi02), int32_t(PickupObjectType::Sushi03)}));
  EXPECT_TRUE(log.ContainsError("Saved rail food is not a dish"));
}

// The belt's layout: where the loop runs, how plates are spaced and linked, and what growing
// a level does to them.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/function.h"
#include "game/sushibar/sushibar_fixture.h"

using namespace game;

using namespace sushibar_test;

namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tol, const std::string& what) {
  EXPECT_LT(glm::distance(actual, expected), tol) << what << ": got (" << actual.x << ", " << actual.y << ", "
                                                  << actual.z << "), want (" << expected.x << ", " << expected.y
                                                  << ", " << expected.z << ")";
}

// Every plate sits where its distance says, the distances are evenly spaced around the ring
// in list order, and the links close the ring.
void ExpectEvenRing(const Sushibar_ConveyorBelt& belt) {
  const int n = belt.PlateCount();
  const float spacing = belt.allLength / float(n);
  for (int i = 0; i < n; ++i) {
    Sushibar_FoodObject_Conveyor* plate = belt.PlateAt(i);
    Sushibar_FoodObject_Conveyor* next = belt.PlateAt((i + 1) % n);
    EXPECT_EQ(plate->Next(), next) << i;
    EXPECT_EQ(next->Prev(), plate) << i;
    EXPECT_GE(plate->MoveLength, 0.0f) << i;
    EXPECT_LE(plate->MoveLength, belt.allLength) << i;
    ExpectNear(plate->transform().position(), belt.PointAt(plate->MoveLength), 1e-4f, "plate " + std::to_string(i));
    float gap = next->MoveLength - plate->MoveLength;
    if (gap < 0) gap += belt.allLength;
    EXPECT_NEAR(gap, spacing, 1e-3f) << "between plates " << i << " and " << (i + 1) % n;
  }
}

}  // namespace

TEST_F(SushibarWorld, LevelOneLoopCarries23EvenlySpacedPlates) {
  // Moved and turned, so that a mix-up of local and world space shows.
  Load(glm::vec3(3, 0, -2), 90);
  EXPECT_EQ(belt->PlateCount(), 0) << "a closed bar has no belt yet";
  OpenSegment(1);

  EXPECT_EQ(bar->SushibarLv(), 1);
  EXPECT_NEAR(belt->straightLength, 4.0f, 1e-4f);
  EXPECT_NEAR(belt->allLength, 11.93f, 0.01f);
  ASSERT_EQ(belt->PlateCount(), 23);
  EXPECT_NEAR(belt->allLength / 23.0f, 0.519f, 1e-3f);
  ExpectEvenRing(*belt);
  for (auto* plate : Plates()) {
    EXPECT_FALSE(plate->HasDish());
    EXPECT_EQ(plate->gameObject()->layer, "RailObject_Blank");
  }
}

TEST_F(SushibarWorld, LoopRunsAroundBothBendsAndBothRuns) {
  Load(glm::vec3(-1, 0, 4), 30);
  OpenSegment(1);
  const float c = belt->cornerLength, s = belt->straightLength;
  ASSERT_NEAR(s, 4.0f, 1e-4f);
  // Points in the belt's space: the near run at -0.6 forward, the far run at +0.6, the first
  // bend bulging 0.75 x RailCornerDistance beyond +2, the second beyond -2.
  const struct {
    float m;
    glm::vec3 local;
    const char* where;
  } cases[] = {
      {0, {2, 0, -0.6f}, "start of the first bend"},
      {c * 0.5f, {2.6375f, 0, 0}, "middle of the first bend"},
      {c, {2, 0, 0.6f}, "start of the far run"},
      {c + 1.5f, {0.5f, 0, 0.6f}, "along the far run, toward -right"},
      {c + s, {-2, 0, 0.6f}, "start of the second bend"},
      {c * 1.5f + s, {-2.6375f, 0, 0}, "middle of the second bend"},
      {2 * c + s, {-2, 0, -0.6f}, "start of the near run"},
      {2 * c + s + 1, {-1, 0, -0.6f}, "along the near run, toward +right"},
      {2 * (c + s), {2, 0, -0.6f}, "end of the loop is its start"},
      {2 * (c + s) + c * 0.5f, {2.6375f, 0, 0}, "past the end wraps around"},
  };
  for (const auto& k : cases) ExpectNear(belt->PointAt(k.m), BeltPoint(k.local), 2e-3f, k.where);

  // No jump where a bend meets a run.
  for (float j : {c, c + s, 2 * c + s, 2 * (c + s)})
    EXPECT_LT(glm::distance(belt->PointAt(j - 1e-3f), belt->PointAt(j + 1e-3f)), 0.01f) << "junction at " << j;
}

TEST_F(SushibarWorld, GrowingInsertsNewPlatesAfterTheFurthestAndKeepsDishes) {
  Load();
  OpenSegment(1);
  // Let the ring turn so that it wraps somewhere in the middle of the list.
  Step(200);
  auto before = Plates();
  ASSERT_EQ(before.size(), 23u);
  for (int i : {0, 7, 15}) ASSERT_TRUE(before[size_t(i)]->SetDish(PickupObjectType::Sushi05, true));
  auto furthest = *std::max_element(before.begin(), before.end(),
                                    [](auto* a, auto* b) { return a->MoveLength < b->MoveLength; });
  Sushibar_FoodObject_Conveyor* successor = furthest->Next();
  const float successorLength = successor->MoveLength;
  ASSERT_NE(furthest, before.back()) << "the ring should wrap inside the list for this test";

  OpenSegment(2);

  EXPECT_EQ(bar->SushibarLv(), 2);
  EXPECT_NEAR(belt->allLength, 11.93f + 8.0f, 0.01f);
  ASSERT_EQ(belt->PlateCount(), 39);
  ExpectEvenRing(*belt);
  EXPECT_NEAR(successor->MoveLength, successorLength, 1e-4f) << "respacing starts at the successor's distance";

  // The 16 new plates follow the furthest one, and the old plates keep their order.
  std::set<Sushibar_FoodObject_Conveyor*> old(before.begin(), before.end());
  auto after = Plates();
  auto at = std::find(after.begin(), after.end(), furthest);
  ASSERT_NE(at, after.end());
  const size_t f = size_t(at - after.begin());
  for (size_t k = 1; k <= 16; ++k) EXPECT_EQ(old.count(after[(f + k) % after.size()]), 0u) << k;
  EXPECT_EQ(after[(f + 17) % after.size()], successor);
  std::vector<Sushibar_FoodObject_Conveyor*> oldOrder;
  for (auto* p : after)
    if (old.count(p)) oldOrder.push_back(p);
  EXPECT_EQ(oldOrder, before);

  for (int i : {0, 7, 15}) {
    EXPECT_EQ(before[size_t(i)]->SushiType(), PickupObjectType::Sushi05) << i;
    EXPECT_EQ(before[size_t(i)]->Items().size(), 2u) << i;
  }
  EXPECT_EQ(FullPlates(), 3);

  // A lower level changes nothing: levels only grow, and a belt never loses plates.
  bar->SetLevel(1);
  EXPECT_EQ(bar->SushibarLv(), 2);
  belt->SetRail(1);
  EXPECT_EQ(belt->PlateCount(), 39);
  ExpectEvenRing(*belt);
}

TEST_F(SushibarWorld, BarPiecesFollowTheBeltAtEachLevel) {
  Load();
  for (int level = 1; level <= 3; ++level) {
    bar->SetLevel(level);
    // In the bar's space the centre piece (2 units long at scale 1) must cover the straight
    // runs exactly and the right end must sit where the second bend starts.
    glm::vec3 c2 = bar->transform().InverseTransformPoint(belt->corners[2]);
    glm::vec3 c0 = bar->transform().InverseTransformPoint(belt->corners[0]);
    eng::Transform& center = bar->m_centerBar->transform();
    eng::Transform& right = bar->m_rightBar->transform();
    EXPECT_NEAR(center.localPosition().x + center.localScale().x, c0.x, 1e-4f) << level;
    EXPECT_NEAR(center.localPosition().x - center.localScale().x, c2.x, 1e-4f) << level;
    EXPECT_NEAR(right.localPosition().x, c2.x, 1e-4f) << level;
    EXPECT_FLOAT_EQ(center.localPosition().y, Sushibar_Conveyor::kBarPieceHeight);
    EXPECT_EQ(belt->PlateCount(), 23 + 16 * (level - 1)) << level;
  }
}

TEST_F(SushibarWorld, LevelRisesOnlyAndRefreshesTheStageSum) {
  Load();
  Stage* stage = root->GetComponent<Stage>();
  EXPECT_EQ(stage->SushibarLv, 0);
  OpenSegment(1);
  EXPECT_EQ(stage->SushibarLv, 1);
  EXPECT_EQ(bar->ChairCount(), 4);
  EXPECT_EQ(bar->GetBlankChef().size(), 1u);
  OpenSegment(1);
  EXPECT_EQ(bar->ChairCount(), 4) << "registering twice is harmless";
  OpenSegment(2);
  EXPECT_EQ(stage->SushibarLv, 2);
  EXPECT_EQ(bar->ChairCount(), 8);
  Chair(2, 3)->m_customer = FindObject("Guest");
  EXPECT_EQ(bar->GetBlankChair().size(), 7u) << "a chair with a customer is not blank";

  // A level stored without effects (the save path) only lays out when initialised.
  bar->SetLv(3);
  EXPECT_EQ(belt->PlateCount(), 39);
  bar->Initialize(0);
  EXPECT_EQ(bar->No(), 1);
  EXPECT_EQ(belt->PlateCount(), 55);
}

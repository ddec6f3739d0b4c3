// Plates riding the belt: speed, facing, wrap-around, and how they meet the chairs' eat
// checkers on the way.
#include <gtest/gtest.h>

#include "game/sushibar/sushibar_fixture.h"

using namespace game;

using namespace sushibar_test;

TEST_F(SushibarWorld, PlatesRideAtRailSpeedFacingTheirWay) {
  Load();
  OpenSegment(1);
  float travelled = 0;
  // The tunable is read every frame: a change takes effect at once.
  for (float speed : {1.25f, 5.0f}) {
    SCOPED_TRACE(speed);
    vm->RailSpeed_A = speed;
    std::vector<float> start;
    for (auto* p : Plates()) start.push_back(p->MoveLength);
    Step(120);
    travelled += speed * 120 * kDt;

    auto plates = Plates();
    for (size_t i = 0; i < plates.size(); ++i) {
      float expected = std::fmod(start[i] + speed * 120 * kDt, belt->allLength);
      EXPECT_NEAR(plates[i]->MoveLength, expected, 1e-3f) << i;
      EXPECT_LT(glm::distance(plates[i]->transform().position(), belt->PointAt(plates[i]->MoveLength)), 1e-4f);
      glm::vec3 along = belt->PointAt(plates[i]->MoveLength + 0.01f) - belt->PointAt(plates[i]->MoveLength);
      EXPECT_GT(glm::dot(plates[i]->transform().forward(), glm::normalize(along)), 0.95f) << i;
    }
  }
  EXPECT_GT(travelled, belt->allLength) << "the plates went all the way round at least once";
}

TEST_F(SushibarWorld, PlatePastTheEndWrapsToTheFirstBend) {
  Load();
  OpenSegment(1);
  Sushibar_FoodObject_Conveyor* plate = belt->PlateAt(5);
  plate->MoveLength = belt->allLength - 0.1f;
  Step(12);  // 0.25 units at 1.25 per second
  EXPECT_NEAR(plate->MoveLength, 0.15f, 1e-3f);
  EXPECT_LT(glm::distance(plate->transform().position(), BeltPoint({2, 0, -0.6f})), 0.2f);
}

TEST_F(SushibarWorld, EachFullPlateIsOfferedOnceToEveryChairItPasses) {
  Load();
  OpenSegment(1);
  std::vector<ScriptedEater*> eaters;
  for (int c = 1; c <= 4; ++c) {
    eaters.push_back(AddEater(1, c));
    eaters.back()->wants = false;
  }
  for (int i : {2, 9, 17}) ASSERT_TRUE(belt->PlateAt(i)->SetDish(PickupObjectType::Sushi01, true));

  // Slightly less than one turn: every plate passes the near run once.
  Step(int(belt->allLength / vm->RailSpeed_A / kDt) - 2);

  for (size_t c = 0; c < eaters.size(); ++c) {
    EXPECT_EQ(eaters[c]->asked, 3) << "chair " << c + 1 << ": once per full plate, never for an empty one";
    EXPECT_TRUE(eaters[c]->taken.empty());
  }
  EXPECT_EQ(FullPlates(), 3) << "dishes nobody wants stay on the belt";
}

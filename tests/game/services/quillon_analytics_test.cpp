#include <gtest/gtest.h>

#include "game/services/quillon_analytics.h"
#include "services_fixture.h"

using namespace game;

namespace services_test {
namespace {

class AnalyticsStartUp : public ServicesWorld {};

TEST_F(AnalyticsStartUp, StartsAttributionAndGoesOnOnceTheServiceIsInitialised) {
  int completed = 0;
  Quillon::Analytics::instance()->Load([&completed] { ++completed; });
  EXPECT_TRUE(game::Env().attribution->started);
  Step(3);
  EXPECT_EQ(completed, 1);
}

TEST_F(AnalyticsStartUp, LevelTimeIsKeptPerStageAcrossTravel) {
  // What travel and the in-game phase do with the level clock: save it for the stage left,
  // read back the saved one of the stage entered.
  analytics->AnalyticsStart();
  StepSeconds(10);
  analytics->StepTimeSave();
  ud->SetCurrentStageNo(2);
  analytics->m_stepTime = ud->StepTime();
  EXPECT_FLOAT_EQ(analytics->m_stepTime, 0.0f);
  StepSeconds(4);
  analytics->StepTimeSave();
  ud->SetCurrentStageNo(1);
  analytics->m_stepTime = ud->StepTime();
  StepSeconds(5);
  analytics->StepEnd(1, 1);
  ASSERT_FALSE(Events().empty());
  EXPECT_EQ(Events().back()["name"], "StepTime:Stage001:Step01");
  EXPECT_NEAR(Events().back()["value"].get<double>(), 15.0, 0.01);
}

}  // namespace
}  // namespace services_test

/*
 * Steps a headless game frame by frame and checks what the analytics manager sends and saves. The
 * first group covers the play-time and level-time clocks, which run on scaled game time. The
 * second moves the fixture's wall clock instead, because day counting follows calendar dates, not
 * frames.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "services_fixture.h"

using namespace game;

namespace services_test {
namespace {

using namespace std::chrono;

class AnalyticsClocks : public ServicesWorld {};

TEST_F(AnalyticsClocks, PlayTimeRecordsStopAfterTheFirst500Seconds) {
  analytics->m_playTimeRecordInterval = 30;
  analytics->AnalyticsStart();
  StepSeconds(600);
  std::vector<std::string> expected;
  // With an interval of 30 the sixteenth record falls at 480 s; a seventeenth would need 510 s,
  // past the 500 s limit, so 600 s of play still give 16.
  for (int r = 1; r <= 16; ++r) expected.push_back("PlayTime:" + std::to_string(r));
  EXPECT_EQ(DesignNames(), expected);
  EXPECT_EQ(ud->Record(), 16);
  // The records stop; the saved play time goes on, a second at a time.
  EXPECT_NEAR(ud->PlayTime(), 600.0f, 1.0f);
}

TEST_F(AnalyticsClocks, PlayTimeRecordsGoOnFromTheSavedRecordInTheGroupsForm) {
  gm->Mode = Mode::B;
  // Play time runs from 65 to 95 s and so passes 3 x 30 = 90 once, short of the 120 s of a fourth
  // record.
  ud->SetPlayTime(65);
  ud->SetRecord(2);
  analytics->m_playTimeRecordInterval = 30;
  analytics->AnalyticsStart();
  StepSeconds(30);
  EXPECT_EQ(DesignNames(), std::vector<std::string>{"AB:PlayTimeB:3"});
}

TEST_F(AnalyticsClocks, AZeroIntervalSendsNoRecords) {
  analytics->m_playTimeRecordInterval = 0;
  analytics->AnalyticsStart();
  StepSeconds(5);
  EXPECT_TRUE(DesignNames().empty());
  EXPECT_NEAR(analytics->PlayTime(), 5.0f, 0.01f);
}

TEST_F(AnalyticsClocks, ClocksFollowTheGameTimeScale) {
  analytics->AnalyticsStart();
  scene.time().timeScale = 2.0f;
  StepSeconds(3);
  EXPECT_NEAR(analytics->m_stepTime, 6.0f, 0.01f);
  EXPECT_NEAR(analytics->PlayTime(), 6.0f, 0.01f);
}

TEST_F(AnalyticsClocks, PausingSavesPlayTimeAndTheStagesLevelTime) {
  analytics->AnalyticsStart();
  analytics->m_stepTime = 12.5f;
  StepSeconds(2);
  // The pause goes to the game manager, which has the analytics clocks saved; level time ends at
  // 12.5 + 2 = 14.5 s.
  gm->OnApplicationPause(true);
  EXPECT_NEAR(ud->PlayTime(), 2.0f, 0.01f);
  EXPECT_NEAR(ud->StepTime(), 14.5f, 0.01f);
}

TEST_F(AnalyticsClocks, StepEndSendsTheLevelTimeAsValue) {
  gm->Mode = Mode::Default;
  analytics->m_stepTime = 42.0f;
  analytics->StepEnd(3, 7);
  ASSERT_EQ(Events().size(), 1u);
  EXPECT_EQ(Events()[0]["name"], "StepTime:Stage003:Step07");
  EXPECT_DOUBLE_EQ(Events()[0]["value"].get<double>(), 42.0);
}

class Retention : public ServicesWorld {
 protected:
  // Stamps the clock's date as the last play date, then moves the clock on.
  void StampThenWait(hours later) {
    // Without an argument SetDay stamps the date; with one, as in SetDay(2), it sets the day
    // count.
    ud->SetDay();
    clock += later;
  }
};

TEST_F(Retention, AReturnAfterFiveDaysCountsOneDay) {
  ud->SetDay(2);
  ud->SetPlayTime(100);
  ud->SetPrevRetensionPlayTime(40);
  StampThenWait(hours(24 * 5));
  analytics->AnalyticsStart();
  ASSERT_EQ(DesignNames(), (std::vector<std::string>{"RetenionPlayTime:Day02", "Retention:Day03"}));
  // The play time since the last report is 100 - 40 = 60, sent under the old day 02 before the
  // count moves to 03.
  EXPECT_DOUBLE_EQ(Events()[0]["value"].get<double>(), 60.0);
  EXPECT_EQ(ud->Day(), 3);
  EXPECT_FLOAT_EQ(ud->PrevRetensionPlayTime(), 100.0f);
  // Today is stamped, so a second start on the same day sends nothing more.
  analytics->AnalyticsStart();
  EXPECT_EQ(DesignNames().size(), 2u);
}

TEST_F(Retention, UsesTheGroupsFormOutsideDefault) {
  gm->Mode = Mode::C;
  // Thirty hours from local noon is early evening on the next date, so one day is counted.
  StampThenWait(hours(30));
  analytics->AnalyticsStart();
  EXPECT_EQ(DesignNames(), (std::vector<std::string>{"AB:RetenionPlayTime:DayC00", "AB:Retention:DayC01"}));
}

TEST_F(Retention, NothingLaterOnTheSameDay) {
  clock += hours(1);
  analytics->AnalyticsStart();
  EXPECT_TRUE(DesignNames().empty());
  EXPECT_EQ(ud->Day(), 0);
}

}  // namespace
}  // namespace services_test

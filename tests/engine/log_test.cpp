/*
 * Checks that log captures nest: lines go to the innermost live one, and when its scope ends the
 * outer one receives them again.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

TEST(Log, CaptureSeesLinesAndRestoresSink) {
  {
    eng::LogCapture outer;
    {
      eng::LogCapture inner;
      eng::log::Info("GameManager LoadComplete");
      eng::log::Error("Already contains key 3");
      ASSERT_EQ(inner.Lines().size(), 2u);
      EXPECT_TRUE(inner.ContainsError("Already contains"));
      EXPECT_FALSE(inner.ContainsError("LoadComplete"));
    }
    eng::log::Info("after");
    ASSERT_EQ(outer.Lines().size(), 1u);
    EXPECT_EQ(outer.Lines()[0].text, "after");
  }
}

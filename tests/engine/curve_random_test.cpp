/*
 * Checks curve evaluation between, at and beyond the keys, and the bounds and repeatability of
 * random ranges.
 */
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/math/curve.h"

TEST(AnimationCurve, HermiteBetweenKeysClampedOutside) {
  eng::AnimationCurve lin = eng::AnimationCurve::Linear(0, 0, 2, 4);
  EXPECT_FLOAT_EQ(lin.Evaluate(1), 2);
  EXPECT_FLOAT_EQ(lin.Evaluate(-1), 0);
  EXPECT_FLOAT_EQ(lin.Evaluate(3), 4);
  // Flat tangents give the smoothstep shape.
  eng::AnimationCurve ease({{0, 0, 0, 0}, {1, 1, 0, 0}});
  // The smoothstep 3t² - 2t³ at t = 0.25 is 0.1875 - 0.03125 = 0.15625.
  EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-6);
  EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-6);
  // Infinite tangents hold the earlier key's value up to the next key's time, so 0.9 still gives 1
  // and 1.0 gives 5.
  eng::AnimationCurve step({{0, 1, 0, INFINITY}, {1, 5, INFINITY, 0}});
  EXPECT_FLOAT_EQ(step.Evaluate(0.9f), 1);
  EXPECT_FLOAT_EQ(step.Evaluate(1.0f), 5);
  EXPECT_FLOAT_EQ(eng::AnimationCurve().Evaluate(3), 0);
}

TEST(Random, FloatRangeIncludesBothEndsIntRangeExcludesUpper) {
  eng::Random r(7);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 20000; ++i) {
    int v = r.Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    sawLow |= v == 0;
    sawHigh |= v == 2;
    float f = r.Range(2.0f, 5.0f);
    ASSERT_GE(f, 2.0f);
    ASSERT_LE(f, 5.0f);
  }
  EXPECT_TRUE(sawLow && sawHigh);
  EXPECT_EQ(r.Range(4, 4), 4);
  EXPECT_FLOAT_EQ(r.Range(1.5f, 1.5f), 1.5f);
  // Equal seeds must yield equal sequences.
  eng::Random a(42), b(42);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

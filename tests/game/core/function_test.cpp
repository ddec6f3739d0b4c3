/*
 * Checks the engine's static helpers for money text, angles, Bezier points and enum names against
 * worked values. The tests share no state; the table-driven ones carry on after a mismatch and
 * print the input that failed.
 */
#include "engine/core/function.h"

#include <gtest/gtest.h>

#include "game/items/pickup_object_type.h"

using namespace game;

TEST(Function, GetMoneyStringCutsDigits) {
  // Digits are cut, not rounded: 99999 gives 99.99k, where rounding would reach 100.00k. At 10^15
  // the plain number comes back.
  const std::pair<int64_t, const char*> cases[] = {
      {0, "0"},          {-50, "-50"},       {999, "999"},           {1000, "1.00k"},
      {1234, "1.23k"},   {12345, "12.34k"},  {20500, "20.50k"},      {99999, "99.99k"},
      {100000, "100.0k"}, {123456, "123.4k"}, {999999, "999.9k"},    {1000000, "1.00M"},
      {1234567, "1.23M"}, {2147483647, "2.14B"}, {999999999999999, "999.9T"},
      {1000000000000000, "1000000000000000"},
  };
  for (auto& [money, text] : cases) EXPECT_EQ(eng::Function::GetMoneyString(money), text) << money;
}

TEST(Function, GetAngleForms) {
  const struct {
    float x, y, angle;
  } xy[] = {{0, 1, 0}, {1, 0, 90}, {0, -1, 180}, {-1, 0, 270}};
  for (auto& c : xy) EXPECT_NEAR(eng::Function::GetAngle(c.x, c.y), c.angle, 1e-4) << c.x << "," << c.y;
  // This form turns counter-clockwise, from +x to +y in 90 degrees, while the x, y form above runs
  // clockwise from +y.
  EXPECT_NEAR(eng::Function::GetAngle(glm::vec2(1, 0), glm::vec2(0, 1)), 90, 1e-4);
  EXPECT_NEAR(eng::Function::GetAngle(glm::vec2(1, 0), glm::vec2(0, -1)), 270, 1e-4);
  // Right-handed about +y: +x reaches -z after 90 degrees and +z after 270.
  EXPECT_NEAR(eng::Function::GetAngle(glm::vec3(1, 0, 0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0)), 270, 1e-3);
  EXPECT_NEAR(eng::Function::GetAngle(glm::vec3(1, 0, 0), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0)), 90, 1e-3);
}

TEST(Function, GetBezierClampsRatio) {
  glm::vec3 p1(0), p2(1, 0, 0), p3(1, 1, 0), p4(0, 1, 0);
  EXPECT_EQ(eng::Function::GetBezier(p1, p2, p3, p4, 0), p1);
  EXPECT_EQ(eng::Function::GetBezier(p1, p2, p3, p4, 1), p4);
  EXPECT_EQ(eng::Function::GetBezier(p1, p2, p3, p4, 2), p4);
  EXPECT_EQ(eng::Function::GetBezier(p1, p2, p3, p4, -1), p1);
  // Weights at 0.5 are 1/8, 3/8, 3/8, 1/8, so x = 3/8 + 3/8 and y = 3/8 + 1/8.
  glm::vec3 mid = eng::Function::GetBezier(p1, p2, p3, p4, 0.5f);
  EXPECT_NEAR(mid.x, 0.75f, 1e-6);
  EXPECT_NEAR(mid.y, 0.5f, 1e-6);
}

TEST(Function, GetEnumTypeMatchesExactly) {
  EXPECT_EQ(eng::Function::GetEnumType(kPickupObjectTypeNames, "Sushi03"), PickupObjectType::Sushi03);
  EXPECT_THROW(eng::Function::GetEnumType(kPickupObjectTypeNames, "sushi03"), std::invalid_argument);
  EXPECT_THROW(eng::Function::GetEnumType(kPickupObjectTypeNames, " Sushi03"), std::invalid_argument);
}

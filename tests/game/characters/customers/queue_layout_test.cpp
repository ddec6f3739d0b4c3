// Queue places laid out along the waiting routes.
#include "customers_fixture.h"

using namespace game;

namespace customers_test {
namespace {

using QueueLayout = CustomerWorld;

// Path length of `p` along the polyline, or -1 when it lies off it.
float AlongRoute(const std::vector<glm::vec3>& route, glm::vec3 p) {
  // Projects the point onto each leg and adds the legs already passed. On the route (0, 4), (0,
  // 5.5), (2, 5.5) in x and z, the point (0.5, 5.5) misses the first leg by 0.5; on the second t
  // is 0.25, giving 1.5 + 0.25 * 2 = 2.
  float walked = 0;
  for (size_t i = 0; i + 1 < route.size(); ++i) {
    const glm::vec3 a = route[i], b = route[i + 1];
    const float length = glm::length(b - a);
    // A repeated route point makes a leg of length zero, which would divide by zero in the
    // projection, so it is compared as a point.
    if (length > 0) {
      const float t = glm::clamp(glm::dot(p - a, b - a) / (length * length), 0.0f, 1.0f);
      if (glm::length(a + t * (b - a) - p) < 1e-4f) return walked + t * length;
    } else if (glm::length(a - p) < 1e-4f) {
      return walked;
    }
    walked += length;
  }
  // A route of one point has no legs and skips the loop.
  return route.size() == 1 && glm::length(route[0] - p) < 1e-4f ? 0.0f : -1.0f;
}

TEST_F(QueueLayout, PlacesLieOnTheRouteEveryWaitingDistance) {
  const struct {
    const char* name;
    std::vector<glm::vec3> route;
    std::vector<float> expected;
  } cases[] = {
      {"straight 3.5", {{0, 0, 4}, {0, 0, 7.5f}}, {0, 1, 2, 3}},
      {"1.5 then 2", {{0, 0, 4}, {0, 0, 5.5f}, {2, 0, 5.5f}}, {0, 1, 2, 3}},
      // The 0.5 carried past the first bend is longer than the two short legs after it.
      {"short legs after a bend", {{0, 0, 4}, {0, 0, 5.5f}, {0.2f, 0, 5.5f}, {0.4f, 0, 5.5f}, {0.4f, 0, 7.5f}},
       {0, 1, 2, 3}},
      {"a repeated point", {{0, 0, 4}, {0, 0, 5.5f}, {0, 0, 5.5f}, {0, 0, 6.2f}}, {0, 1, 2}},
      {"a single point", {{0, 0, 4}}, {0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Layout layout;
    layout.waiting = c.route;
    Build(layout);
    const auto& lines = paths->WaitingLines();
    // The count is asserted first because the loop indexes the expected distances by place.
    ASSERT_EQ(lines.size(), c.expected.size());
    for (size_t i = 0; i < lines.size(); ++i) {
      const float along = AlongRoute(c.route, lines[i]->transform().position());
      ASSERT_GE(along, 0.0f) << "place " << i << " is off the route";
      EXPECT_NEAR(along, c.expected[i], 1e-4f) << "place " << i;
      // Each place faces the front of the queue.
      if (i > 0) {
        // A positive dot product accepts up to 90 degrees either way, since around a bend the
        // place ahead does not lie straight along the route.
        const glm::vec3 ahead = lines[i - 1]->transform().position() - lines[i]->transform().position();
        EXPECT_GT(glm::dot(lines[i]->transform().forward(), ahead), 0.0f) << "place " << i;
      }
    }
  }
}

TEST_F(QueueLayout, TwoRoutesFormOneQueueAndOnlyTheFrontPlacesAreSpecial) {
  Layout layout;
  layout.moreWaiting = {{{3, 0, 8}, {3, 0, 10}}};
  Build(layout);
  const auto& lines = paths->WaitingLines();
  ASSERT_EQ(lines.size(), 7u);  // 4 along the first route, 3 along the second
  // The second route starts afresh at its own first point; no distance is carried over from the
  // end of the first.
  EXPECT_EQ(glm::length(lines[4]->transform().position() - glm::vec3(3, 0, 8)), 0.0f);
  for (size_t i = 0; i < lines.size(); ++i) {
    // The links run across the join, so place 3 on the first route leads to place 4 on the second.
    EXPECT_EQ(lines[i]->Prev(), i ? lines[i - 1].get() : nullptr);
    EXPECT_EQ(lines[i]->Next(), i + 1 < lines.size() ? lines[i + 1].get() : nullptr);
  }
  EXPECT_EQ(paths->CounterWaitingLines().front()->Counter(), counter);
  EXPECT_EQ(paths->CounterWaitingLines()[1]->Counter(), nullptr);
}

}  // namespace
}  // namespace customers_test

// A pile's stand point may lie near the edge of its volume, as the fishing place's and the
// cook's do (1 and 0.9 units out of volumes 1.6 and 1.4 wide). A server that walks straight
// at such a stand point from the far side stops within its arrival distance but outside the
// volume, where the pile never sees it: it must still load, and still unload.
#include "serving_fixture.h"

using namespace game;

namespace serving_test {
namespace {

struct EdgeCase {
  const char* name;
  // Fishing pile and cook pile: where each stands, its volume's width and how far in front
  // of it the stand point is. The server's home is at (-0.5, 0, -5.5), so both lie straight
  // ahead of it along +z and it walks up to each stand point from the far side.
  glm::vec3 fishAt;
  float fishVolume, fishStand;
  glm::vec3 cookAt;
  float cookVolume, cookStand;
};

class ServingPileEdge : public ServingWorld, public ::testing::WithParamInterface<EdgeCase> {
 protected:
  static void Move(json& pile, glm::vec3 at, float volume, float stand) {
    pile["position"] = {at.x, at.y, at.z};
    for (json& c : pile["components"])
      if (c["type"] == "Collider") c["size"] = {volume, 2, volume};
    pile["children"] = json::array({{{"name", "NPCPoint"}, {"position", {0, 0, -stand}}}});
  }
  void BuildEdgeStage(const EdgeCase& c) {
    json stage = ServingStage();
    for (json& child : stage["children"]) {
      if (child["name"] == "FishPile") Move(child, c.fishAt, c.fishVolume, c.fishStand);
      if (child["name"] == "CookPile") Move(child, c.cookAt, c.cookVolume, c.cookStand);
    }
    BuildFrom(stage);
  }
};

TEST_P(ServingPileEdge, FishReachTheCookThoughTheServerStopsOutsideAPile) {
  BuildEdgeStage(GetParam());
  Fill(*fish, PickupObjectType::Fish01, 3);
  ServingWorkerController* worker = Hire();
  ASSERT_NE(worker, nullptr);
  ASSERT_TRUE(StepUntil([&] { return cook->StackCount() == 3; }, 60))
      << "cook " << cook->StackCount() << " fish " << fish->StackCount() << " carried " << Carried(*worker)
      << ", server at z " << worker->transform().position().z << ", seen by the fishing pile "
      << fish->IsEntered(*worker) << ", by the cook " << cook->IsEntered(*worker);
  EXPECT_EQ(Carried(*worker), 0);
}

INSTANTIATE_TEST_SUITE_P(StandPoints, ServingPileEdge,
                         ::testing::Values(
                             // Loading: the fishing place's layout; the cook's stand point in its middle.
                             EdgeCase{"FishingPile", {-0.5f, 0, 6}, 1.6f, 1.0f, {-0.5f, 0, 9}, 2.0f, 0.0f},
                             // Unloading: the cook's layout, straight on past a fishing pile stood in.
                             EdgeCase{"CookPile", {-0.5f, 0, 0}, 2.0f, 0.0f, {-0.5f, 0, 8}, 1.4f, 0.9f}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace serving_test

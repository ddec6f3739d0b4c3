// The route pieces a stage author places.
#include "customers_fixture.h"

using namespace game;

namespace customers_test {
namespace {

using RoutePrefabs = CustomerWorld;

// The stage asks for a path controller called "Paths" and its one child is the prefab, so the
// piece itself has to supply it.
TEST_F(RoutePrefabs, ThePathControllerPieceBuildsItsQueuesAndEntrances) {
  json stageNode = Node("PrefabStage",
                        {{{"type", "Stage"}, {"pathController", "Paths"}},
                         {{"type", "NavMeshSurface"}, {"floors", {{{"center", {0, 0, 0}}, {"size", {40, 40}}}}}}},
                        {{{"prefab", "prefabs/routes/path_controller.json"}}});
  UseProgress({});
  Stage* s = LoadStage(stageNode);
  PathController* p = s->PathManager();
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->WaitingLines().size(), 4u);
  ASSERT_EQ(p->CounterWaitingLines().size(), 4u);
  EXPECT_EQ(glm::length(p->FirstWaitingList()->transform().position() - glm::vec3(0, 0, 2)), 0.0f);
  // A random pick can be held to one fixed spot only while every entrance it may choose starts
  // there.
  VisitLine* door = p->GetRandomCustomerGenerate();
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(glm::length(door->transform().position() - glm::vec3(0, 0, 10)), 0.0f);
  ASSERT_NE(door->GetNextVisitLine(), nullptr);
  EXPECT_EQ(glm::length(door->GetNextVisitLine()->transform().position() - glm::vec3(0, 0, 7)), 0.0f);
  // The walk in has two points, the door at z 10 and a stop at z 7, and the null here marks its
  // end.
  EXPECT_EQ(door->GetNextVisitLine()->GetNextVisitLine(), nullptr);
  EXPECT_EQ(glm::length(p->GetRandomWorkerGenerate()->transform().position() - glm::vec3(6, 0, 10)), 0.0f);
  EXPECT_NE(p->GetVIPSeat(), nullptr);
}

}  // namespace
}  // namespace customers_test

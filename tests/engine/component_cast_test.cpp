/*
 * Holds eng::CastTo to the results of dynamic_cast over a small family of component types, then
 * uses the same types for component lookups. The first test asks 35 object and type pairs in each
 * of three rounds, so a remembered answer is compared as well as a fresh one. The second puts two
 * components on a scene object and expects lookups by a base type to find the derived one.
 */
#include "engine/core/component_cast.h"

#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace {

struct Walker : eng::Component {};
struct Runner : Walker {};
struct Other : eng::Component {};
// Two Component bases in one object: each sits at its own offset.
struct Left : eng::Component {
  int left = 1;
};
struct Right : eng::Component {
  int right = 2;
};
struct Both : Left, Right {};

// The kept answer must be dynamic_cast's own for every pair, asked in any order and again.
TEST(ComponentCast, GivesWhatDynamicCastGivesAndKeepsGivingIt) {
  Walker walker;
  Runner runner;
  Other other;
  Both both;
  // Both holds two Component bases, so a direct conversion would be ambiguous; going through Left
  // or Right picks one.
  eng::Component* left = static_cast<Left*>(&both);
  eng::Component* right = static_cast<Right*>(&both);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    for (eng::Component* c : {static_cast<eng::Component*>(&walker), static_cast<eng::Component*>(&runner),
                              static_cast<eng::Component*>(&other), left, right}) {
      EXPECT_EQ(eng::CastTo<Walker>(c), dynamic_cast<Walker*>(c));
      EXPECT_EQ(eng::CastTo<Runner>(c), dynamic_cast<Runner*>(c));
      EXPECT_EQ(eng::CastTo<Other>(c), dynamic_cast<Other*>(c));
      EXPECT_EQ(eng::CastTo<Left>(c), dynamic_cast<Left*>(c));
      EXPECT_EQ(eng::CastTo<Right>(c), dynamic_cast<Right*>(c));
      EXPECT_EQ(eng::CastTo<Both>(c), dynamic_cast<Both*>(c));
      EXPECT_EQ(eng::CastTo<const Walker>(static_cast<const eng::Component*>(c)), dynamic_cast<const Walker*>(c));
    }
  }
  // The pointer refers to the Component inside Left, so the answer lies at a different offset of
  // the same object. Handing the input pointer back unadjusted would fail here.
  EXPECT_EQ(eng::CastTo<Right>(left), static_cast<Right*>(&both)) << "across the two bases";
  EXPECT_EQ(eng::CastTo<Left>(right)->left, 1);
  EXPECT_EQ(eng::CastTo<Walker>(static_cast<eng::Component*>(nullptr)), nullptr);
}

TEST(ComponentCast, GetComponentFindsBasesAndSkipsOthers) {
  eng::Scene scene;
  eng::GameObject* go = scene.CreateObject("go");
  go->AddComponent<Other>();
  Runner* runner = go->AddComponent<Runner>();
  EXPECT_EQ(go->GetComponent<Walker>(), runner);
  EXPECT_EQ(go->GetComponent<Runner>(), runner);
  EXPECT_EQ(go->GetComponents<eng::Component>().size(), 2u);
  EXPECT_EQ(go->GetComponent<Left>(), nullptr);
  EXPECT_EQ(scene.FindObjectsOfType<Walker>().size(), 1u);
}

}  // namespace

/*
 * Checks the life of one pooled item: it is created, given a target, flown or slid there, and
 * handed back for reuse. A flight goes through steps 0 to 3: rise to the arc height, travel over a
 * bump, settle, and rest in the target, with the callback run once and updating stopped. Target
 * and callback are set before SetFly, which works out the arc height from the target. Money has a
 * further state that heads for its target and returns to the pool on arrival. The pool tests cover
 * reuse, clearing, template lookup and the looks of the kinds.
 */
#include "game/items/pickup_object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/visual/visual_components.h"
#include "game/items/pickup_object_manager.h"
#include "items_fixture.h"

using namespace game;

namespace items_test {
namespace {

using PickupObjectPool = ItemsWorld;
using PickupObjectFlight = ItemsWorld;

TEST_F(PickupObjectPool, AReturnedItemComesBackAsTheSameObjectFirstInFirstOut) {
  PickupObject* a = pool->CreatePickupObject(PickupObjectType::Fish01);
  PickupObject* b = pool->CreatePickupObject(PickupObjectType::Fish01);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(pool->UseCount(), 2u);
  // The handle is taken while the item is in use. Returning the item makes the handle read as null
  // although the object still exists, so an old holder cannot act on its next use.
  eng::Ref<PickupObject> oldHandle(a);

  pool->ReturnPickupObject(a, true);
  pool->ReturnPickupObject(b, true);
  // Listed twice, the same object could be handed out to two owners at once; the free count of 2
  // rules that out.
  pool->ReturnPickupObject(a, true);  // a second return must not list it twice
  EXPECT_EQ(pool->FreeCount(PickupObjectType::Fish01), 2u);
  EXPECT_FALSE(a->gameObject()->activeSelf());
  EXPECT_EQ(&a->transform().parent()->gameObject()->transform(), &pool->transform());
  EXPECT_EQ(pool->UseCount(), 0u);
  EXPECT_EQ(oldHandle, nullptr) << "a handle from before the return must not reach the reused item";

  EXPECT_EQ(pool->CreatePickupObject(PickupObjectType::Fish01), a);
  EXPECT_EQ(pool->CreatePickupObject(PickupObjectType::Fish01), b);
  EXPECT_TRUE(a->gameObject()->activeSelf());
  EXPECT_EQ(pool->FreeCount(PickupObjectType::Fish01), 0u);
}

TEST_F(PickupObjectPool, ClearDuringFlightsReturnsEverythingAndNoCallbackOrTimerIsLeft) {
  eng::GameObject* target = scene.CreateObject("Target");
  target->transform().SetLocalPosition(glm::vec3(10, 0, 0));
  int landed = 0, timers = 0;
  std::vector<PickupObject*> flying;
  for (auto type : {PickupObjectType::Fish02, PickupObjectType::Sushi03, PickupObjectType::Money}) {
    PickupObject* item = pool->CreatePickupObject(type);
    item->SetTargetTransform(&target->transform());
    item->SetCallback([&](PickupObject&) { ++landed; });
    item->SetFly(true, 1, 3, 0.6f);
    // The timer belongs to the item's game object, which the pool keeps for reuse. Unless Clear
    // cancels it, it would fire at 0.3 s on an item already given back.
    scene.scheduler().Delay(item->gameObject(), 0.3f, [&] { ++timers; });
    flying.push_back(item);
  }
  // Five frames leave both the 0.3 s timer and the 0.6 s flight unfinished; the 120 after Clear
  // would be enough for either to end.
  Step(5);
  pool->Clear();
  EXPECT_EQ(pool->UseCount(), 0u);
  Step(120);
  EXPECT_EQ(landed, 0);
  EXPECT_EQ(timers, 0);
  for (PickupObject* item : flying) {
    EXPECT_FALSE(item->gameObject()->activeSelf());
    EXPECT_FALSE(item->updating());
  }

  // The first free Fish02 is the one cleared in mid-flight, so this is where leftovers of that
  // flight, such as its target or callback, would show.
  PickupObject* again = pool->CreatePickupObject(PickupObjectType::Fish02);
  EXPECT_EQ(again, flying[0]);
  EXPECT_EQ(again->PickupObjectState(), PickupObjectState::Idle);
  EXPECT_FALSE(again->HasCallback());
  EXPECT_FALSE(again->updating());
  EXPECT_EQ(again->TargetTransform(), nullptr);
}

TEST_F(PickupObjectPool, TemplatesAreLookedUpByKindWithTheConcreteKindsFirst) {
  struct Case {
    PickupObjectType type;
    std::string path;
  };
  pool->m_fishObjects = {"f0", "f1", "f2"};
  pool->m_farmObjects = {"r0", "r1"};
  pool->m_sushiObjects = {"s0", "s1"};
  pool->m_tunaObject = "tuna";
  pool->m_dishObject = "dish";
  pool->m_moneyObject = "money";
  const Case cases[] = {
      {PickupObjectType::Fish01, "f0"},  {PickupObjectType::Fish03, "f2"},  {PickupObjectType::Radish, "r0"},
      {PickupObjectType::Branch, "r1"},  {PickupObjectType::Sushi02, "s1"}, {PickupObjectType::Tuna, "tuna"},
      {PickupObjectType::Dish, "dish"},  {PickupObjectType::Money, "money"},
      {PickupObjectType::Fish08, ""},  // past the authored list
  };
  for (const Case& c : cases) EXPECT_EQ(pool->GetObject(c.type), c.path) << ToString(c.type);
}

TEST_F(PickupObjectPool, EveryConcreteKindHasAShippedLookOfItsOwn) {
  std::vector<PickupObjectType> kinds;
  for (int i = 0; i <= 10; ++i) kinds.push_back(PickupObjectType(i));
  kinds.push_back(PickupObjectType::Radish);
  kinds.push_back(PickupObjectType::Branch);
  for (int i = 50; i <= 63; ++i) kinds.push_back(PickupObjectType(i));
  kinds.insert(kinds.end(), {PickupObjectType::Tuna, PickupObjectType::Dish, PickupObjectType::Money});
  std::vector<glm::vec4> colours;
  for (PickupObjectType kind : kinds) {
    PickupObject* item = pool->CreatePickupObject(kind);
    ASSERT_NE(item, nullptr) << ToString(kind);
    EXPECT_EQ(item->PickupObjectType(), kind) << "prefab of " << ToString(kind) << " names another kind";
    std::vector<eng::ShapeRenderer*> shapes = item->gameObject()->GetComponentsInChildren<eng::ShapeRenderer>();
    ASSERT_FALSE(shapes.empty()) << ToString(kind);
    // The last shape is the distinguishing one (a dish's food, a fish's body).
    colours.push_back(shapes.back()->color);
  }
  // Starting j after i compares each pair once: 30 kinds make 435 pairs.
  for (size_t i = 0; i < colours.size(); ++i)
    for (size_t j = i + 1; j < colours.size(); ++j)
      EXPECT_NE(colours[i], colours[j]) << ToString(kinds[i]) << " looks like " << ToString(kinds[j]);
}

TEST_F(PickupObjectPool, TunaShowsTheLastSlicesOnly) {
  auto* tuna = dynamic_cast<PickupObject_Tuna*>(pool->CreatePickupObject(PickupObjectType::Tuna));
  ASSERT_NE(tuna, nullptr);
  ASSERT_EQ(tuna->m_pieces.size(), 8u);
  struct Case {
    int count;
    int firstShown;
  };
  // Eight slices less the count gives the first one shown: count 3 shows slices 5 to 7. The counts
  // go up and down on one tuna, so slices must come back as well as go.
  for (Case c : {Case{0, 8}, Case{3, 5}, Case{8, 0}, Case{1, 7}}) {
    tuna->SetPieceCount(c.count);
    for (int i = 0; i < 8; ++i)
      EXPECT_EQ(tuna->m_pieces[size_t(i)]->activeSelf(), i >= c.firstShown) << "count " << c.count << " slice " << i;
  }
}

TEST_F(PickupObjectPool, AGetMoneyItemGoesBackToThePoolAtItsTarget) {
  eng::GameObject* head = scene.CreateObject("Head");
  head->transform().SetLocalPosition(glm::vec3(0, 2, 3));
  PickupObject* bundle = pool->CreatePickupObject(PickupObjectType::Money);
  bundle->SetTargetTransform(&head->transform());
  bundle->GetMoney();
  // The head is 2 up and 3 forward of the origin, and the root of 4 + 9 is about 3.6 units.
  const int frames = FramesUntil([&] { return !pool->InUse(bundle); });
  // 3.6 units at 10 units a second, give or take the last frame.
  EXPECT_NEAR(frames * kDt, 0.35f, 2 * kDt);
  EXPECT_EQ(pool->FreeCount(PickupObjectType::Money), 1u);
  EXPECT_FALSE(bundle->gameObject()->activeSelf());
}

struct Track {
  // Starts far below any height in the test so that the first sample replaces it. yAtMid stays 0
  // if no frame falls near the middle, which then fails the check against 5.
  float maxY = -1e9f;
  float yAtMid = 0;
  int callbacks = 0;
};

TEST_F(PickupObjectFlight, RisesTravelsOverTheBumpSettlesAndCallsBackOnce) {
  eng::GameObject* slot = scene.CreateObject("Slot");
  slot->transform().SetLocalPosition(glm::vec3(6, 1, 0));
  PickupObject* fish = pool->CreatePickupObject(PickupObjectType::Fish01);
  fish->transform().SetPosition(glm::vec3(0, 0.5f, 0));
  fish->SetTargetTransform(&slot->transform());
  Track track;
  fish->SetCallback([&](PickupObject& p) {
    ++track.callbacks;
    EXPECT_EQ(&p, fish);
  });
  fish->SetFly(true, 1, 3, 0.6f);
  EXPECT_FLOAT_EQ(fish->TrajectoryHeight(), 2.0f);  // the higher end (1) plus 1
  EXPECT_TRUE(fish->updating());

  float travelled = 0;
  while (fish->Step() < 2 && travelled < 5) {
    Step();
    travelled += kDt;
    const glm::vec3 p = fish->transform().position();
    track.maxY = std::max(track.maxY, p.y);
    // The middle of the path from x 0 to 6 is 3. The step check keeps out the rise and the
    // settling, and the last frame inside the window is the one kept.
    if (fish->Step() == 1 && std::abs(p.x - 3.0f) < 0.25f) track.yAtMid = p.y;
  }
  // Rise (1.5 units at 80/s) is a frame or two; the travel takes its 0.6 s.
  EXPECT_NEAR(travelled, 0.6f + 2 * kDt, 2 * kDt);
  EXPECT_NEAR(track.yAtMid, 2.0f + 3.0f, 0.3f) << "the bump peaks at mid-flight";
  EXPECT_LE(track.maxY, 5.0f + 1e-3f);
  FramesUntil([&] { return fish->Step() == 3; });
  Step(30);
  EXPECT_EQ(track.callbacks, 1);
  EXPECT_EQ(fish->transform().parent(), &slot->transform());
  EXPECT_EQ(fish->transform().localPosition(), glm::vec3(0.0f));
  EXPECT_EQ(fish->PickupObjectState(), PickupObjectState::Idle);
  EXPECT_FALSE(fish->updating()) << "an item at rest does no per-frame work";
}

TEST_F(PickupObjectFlight, ALowerTargetStillRisesAboveTheStart) {
  eng::GameObject* slot = scene.CreateObject("Slot");
  slot->transform().SetLocalPosition(glm::vec3(2, 0, 0));
  PickupObject* dish = pool->CreatePickupObject(PickupObjectType::Dish);
  // The start is the higher end this time, so the arc height is 5 + 1 = 6 although the slot is at
  // 0.
  dish->transform().SetPosition(glm::vec3(0, 5, 0));
  dish->SetTargetTransform(&slot->transform());
  dish->SetFly(true, 1, 3, 0.6f);
  EXPECT_FLOAT_EQ(dish->TrajectoryHeight(), 6.0f);
  FramesUntil([&] { return dish->Step() >= 1; });
  EXPECT_FLOAT_EQ(dish->transform().position().y, 6.0f);
  FramesUntil([&] { return dish->Step() == 3; });
  EXPECT_LT(glm::length(dish->transform().position() - glm::vec3(2, 0, 0)), 1e-4f);
}

TEST_F(PickupObjectFlight, AMovingTargetIsFollowedToItsFinalPlace) {
  eng::GameObject* hand = scene.CreateObject("Hand");
  hand->transform().SetLocalPosition(glm::vec3(3, 1, 0));
  PickupObject* fish = pool->CreatePickupObject(PickupObjectType::Fish04);
  fish->SetTargetTransform(&hand->transform());
  fish->SetFly(true, 1, 3, 0.6f);
  for (int i = 0; i < 20; ++i) {
    // Twenty moves of 0.2 carry the hand 4 units in z after take-off; a target position read once
    // at the start would land the item 4 units short.
    hand->transform().SetLocalPosition(hand->transform().localPosition() + glm::vec3(0, 0, 0.2f));
    Step();
  }
  FramesUntil([&] { return fish->Step() == 3; });
  EXPECT_LT(glm::length(fish->transform().position() - hand->transform().position()), 1e-4f);
}

TEST_F(PickupObjectFlight, MoveSlidesIntoTheNewSlotWithoutCallingBack) {
  eng::GameObject* slot = scene.CreateObject("Slot");
  PickupObject* fish = pool->CreatePickupObject(PickupObjectType::Fish05);
  fish->transform().SetPosition(glm::vec3(0, 0.3f, 0));
  int calls = 0;
  fish->SetCallback([&](PickupObject&) { ++calls; });
  fish->SetTargetTransform(&slot->transform());
  // SetMove makes the slot the parent at once and then slides the local position to zero, so the
  // item follows the slot even while sliding. The callback set above is left alone and not run.
  fish->SetMove();
  EXPECT_EQ(fish->transform().parent(), &slot->transform());
  FramesUntil([&] { return fish->PickupObjectState() == PickupObjectState::Idle; });
  EXPECT_EQ(fish->transform().localPosition(), glm::vec3(0.0f));
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(fish->updating());
}

TEST_F(PickupObjectFlight, ATargetThatGoesMidFlightEndsTheFlightWithItsCallback) {
  eng::GameObject* slot = scene.CreateObject("Slot");
  slot->transform().SetLocalPosition(glm::vec3(4, 0, 0));
  PickupObject* fish = pool->CreatePickupObject(PickupObjectType::Fish06);
  fish->SetTargetTransform(&slot->transform());
  int calls = 0;
  fish->SetCallback([&](PickupObject&) { ++calls; });
  fish->SetFly(true, 1, 3, 0.6f);
  Step(10);
  // The slot goes away ten frames into the flight. The item cannot arrive any more, but its
  // callback still has to run, exactly once, so that whoever waits for the landing is not left
  // waiting.
  scene.Destroy(slot);
  Step(3);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(fish->updating());
}

}  // namespace
}  // namespace items_test

// Guide steps run on a small stage: their end conditions, the camera's hold on the stick, the
// arrows they borrow, and the lasting switches of a step finished early.
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/ui_button.h"
#include "game/core/camera_follow.h"
#include "game/core/stage_fixture.h"
#include "game/items/object_stack.h"
#include "game/items/pickup_object_manager.h"
#include "game/tutorial/guide_steps.h"
#include "game/ui/hud/joystick.h"
#include "game/ui/indicators/ui_guide_controller.h"
#include "game/ui/hud/ui_in_game.h"

using namespace game;

using nlohmann::json;
using namespace stagejson;

namespace {

// Positions are set by index, so the order of the children matters: 0 is the player, 1 the pile
// and 2 the far target. Far lies about 57 units from the player, which gives a camera move some
// distance to cover.
json SmallStage() {
  json children = json::array({PlayerNode(), Node("Pile", {{{"type", "ObjectStack"}}}), Node("Far")});
  children[0]["position"] = {0, 0, 0};
  children[2]["position"] = {40, 0, 40};
  return Node("GuideStage", {{{"type", "Stage"}, {"playerController", "Player"}}}, children);
}

// Steps started through Run report to one shared counter, so a test that runs two steps sees it
// reach 2 unless it resets it.
class GuideStepTest : public StageFixture {
 protected:
  void SetUp() override {
    // The progress data is put in place before the stage that is loaded against it.
    UseProgress({});
    stage = LoadStage(SmallStage());
    PickupObjectManager::instance()->Load([] {});
    pile = stage->gameObject()->transform().Find("Pile")->gameObject()->GetComponent<ObjectStack>();
    holder = scene.CreateObject("Holder");
    // The headless UI has no stick of its own; the camera steps switch this one.
    if (!UIManager::instance()->joystick()) scene.CreateObject("Joystick")->AddComponent<Joystick>();
    CameraFollow::instance();
  }
  template <class T>
  T* Run(T* step) {
    // The callback is handed over before Execute because some steps finish at once and would
    // otherwise have nobody to tell.
    step->SetEnabled(true);
    step->Initialize([this] { ++successes; });
    step->Execute();
    return step;
  }
  void AddFish() { pile->AddStack(PickupObjectManager::instance()->CreatePickupObject(PickupObjectType::Fish01), true); }
  // The fish taken off is dropped, as only the pile's count matters to the steps.
  void TakeFish() { pile->GetFish(); }
  Joystick* Stick() { return UIManager::instance()->joystick(); }

  Stage* stage = nullptr;
  ObjectStack* pile = nullptr;
  eng::GameObject* holder = nullptr;
  int successes = 0;
};

// One row of the table below: make adds the step to a fresh object and sets it up, and the flag
// says whether it should end without help. For a row that ends at once, unblock is not called.
struct SimpleCase {
  const char* name;
  std::function<Tutorial*(GuideStepTest&, eng::GameObject&, ObjectStack*)> make;
  // Done before the step runs, and between the frames where it must still wait.
  std::function<void()> before, unblock;
  bool endsAtOnce;
};

}  // namespace

// The rows share one stage and one save, so what a row leaves behind is still there for the next.
// The pile is emptied before each row, and the review rows set the flag they depend on themselves.
TEST_F(GuideStepTest, SimpleKindsEndExactlyWhenTheirConditionHolds) {
  UserDataManager* save = UserDataManager::instance();
  const SimpleCase cases[] = {
      {"StackCheck on an empty pile waits for one item",
       [](GuideStepTest&, eng::GameObject& h, ObjectStack* p) {
         auto* s = h.AddComponent<Tutorial_StackCheck>();
         s->Set(p, 1);
         return s;
       },
       [] {}, [this] { AddFish(); }, false},
      {"StackPush on an empty pile waits for one item",
       [](GuideStepTest&, eng::GameObject& h, ObjectStack* p) {
         auto* s = h.AddComponent<Tutorial_GuideArrow_StackPush>();
         s->Set(p);
         return s;
       },
       [] {}, [this] { AddFish(); }, false},
      {"CookComplete waits for a dish on the belt",
       [](GuideStepTest&, eng::GameObject& h, ObjectStack*) { return h.AddComponent<Tutorial_CookComplete>(); },
       [] {}, [save] { save->AddFood(1); }, false},
      {"AdsOn ends at once", [](GuideStepTest&, eng::GameObject& h, ObjectStack*) { return h.AddComponent<Tutorial_AdsOn>(); },
       [] {}, [] {}, true},
      {"PortFreeEnd ends at once", [](GuideStepTest&, eng::GameObject& h, ObjectStack*) { return h.AddComponent<Tutorial_PortFreeEnd>(); },
       [] {}, [] {}, true},
      {"Review already asked ends at once", [](GuideStepTest&, eng::GameObject& h, ObjectStack*) { return h.AddComponent<Tutorial_Review>(); },
       [save] { save->SetReview(true); }, [] {}, true},
      {"Review waits for the rating popup to close",
       [](GuideStepTest&, eng::GameObject& h, ObjectStack*) { return h.AddComponent<Tutorial_Review>(); },
       [save] { save->SetReview(false); }, [] { UIManager::instance()->ClosePopup(); }, false},
  };
  for (const SimpleCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The counter still holds the previous row's end.
    successes = 0;
    while (pile->StackCount() > 0) TakeFish();
    c.before();
    eng::GameObject* h = scene.CreateObject(c.name);
    Tutorial* step = c.make(*this, *h, pile);
    // Starts with the check off, so that a running check is one the step switched on itself.
    step->SetUpdating(false);
    Run(step);
    StepSeconds(0.5f);
    if (c.endsAtOnce) {
      EXPECT_EQ(successes, 1);
      // Nothing to unblock; the waiting half below is for the other rows.
      continue;
    }
    EXPECT_EQ(successes, 0) << "still waiting";
    c.unblock();
    StepSeconds(0.2f);
    EXPECT_EQ(successes, 1);
    // More frames after the end, to catch a step that keeps checking and reports a second time.
    StepSeconds(0.2f);
    EXPECT_EQ(successes, 1) << "ends once";
    EXPECT_FALSE(step->updating()) << "its check is off";
  }
  // Left behind by a row in the middle of the table: the step ended at once, but its effect on the
  // save has to last.
  EXPECT_TRUE(save->Port()) << "PortFreeEnd set the port flag";
  // The last row set this flag to false before running, so it was the step that turned it on.
  EXPECT_TRUE(save->Review()) << "the review is asked once per installation";
}

TEST_F(GuideStepTest, CameraMoveToThePlayerGivesTheStickBackOnArrival) {
  auto* away = holder->AddComponent<Tutorial_CameraMove>();
  away->Set(stage->gameObject()->transform().Find("Far"));
  Run(away);
  EXPECT_FALSE(Stick()->Enable()) << "off while the camera shows something";
  // Time enough for the camera to arrive, which is what ends the step.
  StepSeconds(3);
  EXPECT_EQ(successes, 1);
  EXPECT_FALSE(Stick()->Enable()) << "arriving elsewhere keeps the stick off";
  // The second step sits on its own object, and the stick is still off from the first when it
  // starts.
  auto* back = scene.CreateObject("Back")->AddComponent<Tutorial_CameraMove>();
  back->Set(stage->PlayerTransform());
  Run(back);
  // Starting the way back is not enough; only the arrival at the player frees the stick.
  EXPECT_FALSE(Stick()->Enable());
  StepSeconds(3);
  EXPECT_EQ(successes, 2);
  EXPECT_TRUE(Stick()->Enable());
}

TEST_F(GuideStepTest, CameraMoveEndsAtOnceWhenSomethingElseTakesTheCamera) {
  auto* move = holder->AddComponent<Tutorial_CameraMove>();
  move->Set(stage->gameObject()->transform().Find("Far"));
  Run(move);
  scene.Step(1.0f / 60);
  // Shows that the camera is still under way after one frame, so the end seen below is not an
  // ordinary arrival.
  ASSERT_EQ(successes, 0);
  // Another follow takes over the camera. The step has to notice this on its next frame and end
  // instead of waiting for a target that will not be reached.
  CameraFollow::instance()->FollowStart(stage->PlayerTransform(), true, nullptr);
  scene.Step(1.0f / 60);
  EXPECT_EQ(successes, 1);
  EXPECT_FALSE(move->updating());
}

TEST_F(GuideStepTest, StackPullShowsItsArrowOnceFilledAndGivesItBackWhenEmptied) {
  auto* pull = holder->AddComponent<Tutorial_GuideArrow_StackPull>();
  pull->Set(pile);
  Run(pull);
  UIGuideController* guides = UIInGame::existing()->GuideController();
  StepSeconds(0.5f);
  // Arrows are looked up by the transform they were borrowed for, here the pile's. Holding one and
  // showing it are separate: an empty pile keeps its arrow but hides it.
  ASSERT_NE(guides->Pool().Find(&pile->transform()), nullptr) << "the arrow is held";
  EXPECT_FALSE(pull->ArrowShown()) << "hidden on an empty pile";
  EXPECT_EQ(successes, 0) << "an empty pile at the start does not end the step";
  AddFish();
  AddFish();
  StepSeconds(0.2f);
  EXPECT_TRUE(pull->ArrowShown());
  // The arrow stays registered under the pile while its target moves to the topmost item.
  EXPECT_EQ(guides->Pool().Find(&pile->transform())->Target(), pile->LastTransform()) << "points at the top";
  TakeFish();
  StepSeconds(0.2f);
  // One of the two fish is left, and this kind of step ends only when the pile is empty again
  // after having been filled.
  EXPECT_EQ(successes, 0);
  TakeFish();
  StepSeconds(0.2f);
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(guides->Pool().Find(&pile->transform()), nullptr) << "the arrow is given back";
}

TEST_F(GuideStepTest, StackPullFishingEndsWhenOneItemIsTaken) {
  auto* pull = holder->AddComponent<Tutorial_GuideArrow_StackPullFishing>();
  pull->Set(pile);
  Run(pull);
  // The pile is filled after the step has started, so going from empty to two fish must not count
  // as a change that ends it.
  AddFish();
  AddFish();
  StepSeconds(0.2f);
  EXPECT_TRUE(pull->ArrowShown());
  AddFish();
  StepSeconds(0.2f);
  EXPECT_EQ(successes, 0) << "growing only moves the arrow";
  // Leaves two of three fish. Unlike the plain pull step, this one needs only a drop in the count,
  // not an empty pile.
  TakeFish();
  StepSeconds(0.2f);
  EXPECT_EQ(successes, 1);
}

// Opening travel shows the stage-select button in the same moment, not after the next visit
// to the in-game screen (a restart, a trip), and opens the next stage while there is one: the
// last stage that ships opens none beyond it.
TEST_F(GuideStepTest, OpenTravelShowsTheStageSelectButtonAtOnce) {
  // One level for each of two stages, which is what makes the shipped count 2 once the data is
  // loaded again.
  UseProgress({{1, 1, {}, {{"DishWasher_01", 100}}}, {2, 1, {}, {{"DishWasher_01", 100}}}});
  DataManager::instance()->Load([] {});
  ASSERT_EQ(DataManager::instance()->ShippedStageCount(), 2);
  UserDataManager* save = UserDataManager::instance();
  save->SetTravel(false);
  GameManager::instance()->Develop = false;
  UIInGame* in = UIInGame::existing();
  ASSERT_TRUE(in && in->StageSelectBtn());
  // Refreshes the button from the saved flag, so it is known to be hidden before the step runs.
  in->SetTravelBtn();
  eng::GameObject* button = in->StageSelectBtn()->gameObject();
  ASSERT_FALSE(button->activeSelf());

  Run(holder->AddComponent<Tutorial_OpenTravel>());
  // A single frame, since the button must not need a later refresh of the screen.
  Step();
  EXPECT_TRUE(save->Travel());
  EXPECT_TRUE(button->activeSelf()) << "shown the frame travel opens";
  EXPECT_TRUE(save->IsStageOpen(2));
  EXPECT_EQ(successes, 1);

  // Pretends that the last stage is being played, then opens travel directly on the stage, without
  // a guide step.
  GameManager::instance()->CurrentStageNo = 2;
  stage->SetTravel(true);
  EXPECT_FALSE(save->IsStageOpen(3)) << "no stage 3 ships";
  // Put back because the number belongs to the game manager and not to this fixture.
  GameManager::instance()->CurrentStageNo = 1;
}

/*
 * Steps a Scene by chosen frame lengths and checks which clip events an Animator delivers, in what
 * order, and which state and clip time it ends in. A controller definition supplies states and
 * parameters; each step advances the clip, and the events it crosses reach a Recorder on the same
 * object, which can act back on the animator in mid-delivery. Parameters and triggers set between
 * steps take effect in the next one. The last fixture builds the animator from JSON and also
 * checks the messages for authoring mistakes.
 */
#include "engine/animation/animator.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/animation_components.h"
#include "engine/animation/animation_event_receiver.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/templates/template_error.h"
#include "engine/templates/template_library.h"

namespace {

using eng::Animator;
using Events = std::vector<std::string>;

// The name is stored before `then` runs, so a callback that hides or restarts the figure still
// leaves the event that set it off in `heard`.
struct Recorder : eng::Component, eng::AnimationEventReceiver {
  Events heard;
  std::function<void(const std::string&)> then;
  void OnAnimationEvent(const std::string& name) override {
    heard.push_back(name);
    if (then) then(name);
  }
};

// The spacing lets a clip time tell the expected list: 0.6 s gives A and B, 1.25 s of a looping
// clip gives A, B, C, A.
eng::AnimationClipDef Clip(float length, bool loop) {
  eng::AnimationClipDef c;
  c.length = length;
  c.loop = loop;
  c.events = {{0.2f, "A"}, {0.5f, "B"}, {0.9f, "C"}};
  return c;
}

// One state (key 1, speed from "Speed") plus an Idle state without events.
eng::AnimatorControllerDef Controller(eng::AnimationClipDef clip) {
  eng::AnimatorControllerDef c;
  // State and StateChange, which the tests also use, exist without being declared. 1.0 is the
  // value Speed returns to on re-enabling, unless keepStateOnDisable is set.
  c.parameters = {{"Speed", eng::AnimatorParameterType::Float, 1.0f}};
  eng::AnimatorStateDef idle;
  idle.key = 0;
  idle.name = "Idle";
  eng::AnimatorStateDef work;
  work.key = 1;
  work.name = "Work";
  work.speedParameter = "Speed";
  work.clip = std::move(clip);
  c.states = {idle, work};
  c.defaultState = 1;
  return c;
}

class AnimatorTest : public ::testing::Test {
 protected:
  // Overwrites the pointers without removing the previous figure, so a test that builds twice
  // destroys the old one first. The recorder added here gets its events ahead of receivers added
  // later.
  void Build(eng::AnimationClipDef clip) {
    go = scene.CreateObject("Figure");
    animator = go->AddComponent<Animator>();
    animator->SetController(Controller(std::move(clip)));
    recorder = go->AddComponent<Recorder>();
  }
  void Frames(std::initializer_list<float> dts) {
    for (float dt : dts) scene.Step(dt);
  }
  void Frames(int count, float dt) {
    for (int i = 0; i < count; ++i) scene.Step(dt);
  }
  // The scene owns the figure and its components; the pointers below dangle once it is destroyed,
  // until Build sets them again.
  eng::Scene scene;
  eng::GameObject* go = nullptr;
  Animator* animator = nullptr;
  Recorder* recorder = nullptr;
};

TEST_F(AnimatorTest, EventsFireOncePerPassInTimeOrderWhateverTheFrameLengths) {
  struct Case {
    const char* name;
    bool loop;
    std::vector<float> frames;
    Events expected;
  };
  // A frame hears events from its start up to, but not including, its end. The 2.5 s frame stops
  // exactly on the third B, so its list ends with A; frames of 0.2, 0.3 and 0.4 stop on A, B and
  // C, each left for the next frame, so C goes unheard. 125 frames of 1/60 s make 2.08 s, short of
  // a third A at 2.2.
  const std::vector<Case> cases = {
      {"small frames over two passes", true, std::vector<float>(125, 1.0f / 60), {"A", "B", "C", "A", "B", "C"}},
      {"one frame over two and a half passes", true, {2.5f}, {"A", "B", "C", "A", "B", "C", "A"}},
      {"a long frame after short ones", true, {0.3f, 0.05f, 1.0f}, {"A", "B", "C", "A"}},
      {"frames ending exactly on event times", true, {0.2f, 0.3f, 0.4f}, {"A", "B"}},
      {"a non-looping clip plays once", false, {0.1f, 5.0f, 5.0f}, {"A", "B", "C"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (go) scene.DestroyImmediate(go);
    Build(Clip(1.0f, c.loop));
    for (float dt : c.frames) scene.Step(dt);
    EXPECT_EQ(recorder->heard, c.expected);
  }
}

TEST_F(AnimatorTest, EventAtTheEndOfAClipFiresWhenTheClipEnds) {
  auto clip = Clip(1.0f, false);
  // Start is heard because the first frame includes its own start. End lies where a frame would
  // normally leave it to the next one, but a finished clip has no next stretch, so it must fire on
  // finishing, and only once.
  clip.events = {{0.0f, "Start"}, {1.0f, "End"}};
  Build(clip);
  Frames({0.01f});
  EXPECT_EQ(recorder->heard, (Events{"Start"}));
  Frames(200, 1.0f / 60);
  EXPECT_EQ(recorder->heard, (Events{"Start", "End"}));
  EXPECT_TRUE(animator->clipFinished());
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 1.0f);

  // Looping, the end of one pass and the start of the next are both heard at the seam.
  scene.DestroyImmediate(go);
  clip.loop = true;
  Build(clip);
  // The second frame lands on the seam at 1.0 and the third goes 0.25 s beyond. stateTime
  // therefore counts from the start of the pass, not from entering the state, which would give
  // 1.25.
  Frames({0.5f, 0.5f, 0.25f});
  EXPECT_EQ(recorder->heard, (Events{"Start", "End", "Start"}));
  EXPECT_EQ(animator->completedLoops(), 1);
  EXPECT_NEAR(animator->stateTime(), 0.25f, 1e-5f);
}

TEST_F(AnimatorTest, SpeedsScaleTheClipAndZeroHoldsIt) {
  Build(Clip(1.0f, true));
  animator->speed = 2;
  Frames({0.3f});  // 0.6 s of clip
  EXPECT_EQ(recorder->heard, (Events{"A", "B"}));
  animator->SetFloat("Speed", 0);
  Frames(100, 0.1f);
  EXPECT_EQ(recorder->heard, (Events{"A", "B"}));
  EXPECT_NEAR(animator->stateTime(), 0.6f, 1e-5f);
  animator->SetFloat("Speed", -3);  // no playing backwards
  Frames({1.0f});
  EXPECT_NEAR(animator->stateTime(), 0.6f, 1e-5f);
  scene.time().timeScale = 0.5f;
  animator->SetFloat("Speed", 1);
  // Runs from 0.6 to 1.0, past C at 0.9 and short of the next A at 1.2.
  Frames({0.4f});  // 0.4 s of clip at half time scale and double animator speed
  EXPECT_EQ(recorder->heard, (Events{"A", "B", "C"}));
}

TEST_F(AnimatorTest, TheTriggerSwitchesToTheStateTheIntegerNames) {
  Build(Clip(1.0f, true));
  Frames({0.3f});
  EXPECT_EQ(animator->currentStateKey(), 1);

  animator->SetInteger("State", 0);
  Frames({0.1f});
  EXPECT_EQ(animator->currentStateKey(), 1) << "the integer alone switches nothing";

  animator->SetTrigger("StateChange");
  Frames({0.1f});
  EXPECT_EQ(animator->currentStateKey(), 0);
  EXPECT_FALSE(animator->IsTriggerSet("StateChange")) << "the switch consumes the trigger";

  // The first A came from the 0.3 s frame before the switch to Idle. Re-entering Work at 0 and
  // advancing 0.25 s passes 0.2 again, hence the second A.
  animator->SetInteger("State", 1);
  animator->SetTrigger("StateChange");
  Frames({0.25f});
  EXPECT_EQ(animator->currentStateKey(), 1);
  EXPECT_NEAR(animator->stateTime(), 0.25f, 1e-5f) << "entered from the start and advanced this frame";
  EXPECT_EQ(recorder->heard, (Events{"A", "A"}));

  // An unknown key still uses up the trigger, so it can't go off later when the integer becomes
  // valid. The clip runs on without restarting: 0.25 + 0.1 = 0.35.
  animator->SetInteger("State", 42);
  animator->SetTrigger("StateChange");
  Frames({0.1f});
  EXPECT_EQ(animator->currentStateKey(), 1) << "no state 42: stay";
  EXPECT_FALSE(animator->IsTriggerSet("StateChange"));
  EXPECT_NEAR(animator->stateTime(), 0.35f, 1e-5f);
}

TEST_F(AnimatorTest, ReceiversOnOtherObjectsOrDisabledHearNothing) {
  Build(Clip(1.0f, true));
  auto* second = go->AddComponent<Recorder>();
  auto* child = scene.CreateObject("Child", &go->transform())->AddComponent<Recorder>();
  second->SetEnabled(false);
  Frames({0.6f});
  EXPECT_EQ(recorder->heard, (Events{"A", "B"}));
  EXPECT_TRUE(second->heard.empty());
  EXPECT_TRUE(child->heard.empty());
}

TEST_F(AnimatorTest, AReceiverThatRestartsOrHidesTheAnimatorCutsOffTheRestOfTheFrame) {
  Build(Clip(1.0f, true));
  auto* second = go->AddComponent<Recorder>();
  // Play runs while A is being delivered. The 3 s frame still holds B, C and two more passes, all
  // dropped because they belong to a state already left.
  recorder->then = [&](const std::string& name) {
    if (name == "A") animator->Play(0);
  };
  Frames({3.0f});
  EXPECT_EQ(recorder->heard, (Events{"A"}));
  EXPECT_TRUE(second->heard.empty()) << "the restart came before the second receiver's turn";
  EXPECT_EQ(animator->currentStateKey(), 0);

  scene.DestroyImmediate(go);
  Build(Clip(1.0f, true));
  recorder->then = [&](const std::string& name) {
    if (name == "B") go->SetActive(false);
  };
  Frames({3.0f});
  EXPECT_EQ(recorder->heard, (Events{"A", "B"}));

  scene.DestroyImmediate(go);
  Build(Clip(1.0f, true));
  Events heardBeforeDestroyed;  // the recorder goes with its object at the frame's end
  // Destroy, unlike DestroyImmediate, waits for the frame's end, so animator and recorder still
  // exist when the callback returns; even so, nothing after A may be delivered.
  recorder->then = [&](const std::string& name) {
    heardBeforeDestroyed.push_back(name);
    scene.Destroy(go);
  };
  Frames({3.0f});
  EXPECT_EQ(heardBeforeDestroyed, (Events{"A"}));
  go = nullptr;
}

TEST_F(AnimatorTest, ReEnablingRestartsFromTheDefaultsUnlessToldToKeepTheState) {
  Build(Clip(1.0f, true));
  animator->SetInteger("State", 0);
  animator->SetTrigger("StateChange");
  animator->SetBool("Pickup", true);
  animator->SetFloat("Speed", 3);
  Frames({0.1f});
  ASSERT_EQ(animator->currentStateKey(), 0);
  // Off and on again brings back Work through the controller's defaultState, even though State
  // reads 0. Speed falls from 3 to 1, and Pickup, which no definition lists, reads false.
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(animator->currentStateKey(), 1);
  EXPECT_EQ(animator->GetInteger("State"), 0);
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.0f) << "authored default";
  EXPECT_FALSE(animator->GetBool("Pickup"));

  animator->keepStateOnDisable = true;
  animator->SetBool("Pickup", true);
  animator->Play(0);
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(animator->currentStateKey(), 0);
  EXPECT_TRUE(animator->GetBool("Pickup"));
}

TEST_F(AnimatorTest, ParametersAreCreatedOnFirstUseAndKeepTheirType) {
  Build(Clip(1.0f, true));
  EXPECT_TRUE(animator->HasParameter("State"));
  EXPECT_TRUE(animator->HasParameter("StateChange"));
  EXPECT_FALSE(animator->HasParameter("Eat"));
  // The first setter fixes the type, here Bool. A later setter of another type logs an error and
  // leaves the value alone.
  animator->SetBool("Eat", true);
  EXPECT_TRUE(animator->GetBool("Eat"));

  eng::LogCapture log;
  animator->SetFloat("Eat", 2.0f);
  animator->SetInteger("Speed", 4);
  EXPECT_TRUE(animator->GetBool("Eat"));
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.0f);
  EXPECT_EQ(log.Texts(eng::LogLevel::Error).size(), 2u);
  EXPECT_TRUE(log.ContainsError("\"Eat\" is a Bool, not a Float"));
}

// A receiver learns how long before the end of the frame each event fell, and a trigger set
// for a moment part-way through the frame leaves its state at that moment: what a timer that
// ran out mid-frame needs to keep its pace.
TEST(AnimatorTiming, EventsTellHowLateTheyAreAndALateTriggerSwitchesMidFrame) {
  eng::AnimatorControllerDef c;
  eng::AnimatorStateDef wait;
  wait.key = 0;
  wait.name = "Wait";
  wait.clip = {1.0f, true, {{0.2f, "Tick"}}};
  wait.transitions = {{"Go", "Run"}};
  // Only Wait follows Speed, which is 2. Run names no speed parameter and plays at normal speed,
  // so Hit comes 0.1 s after the switch.
  wait.speedParameter = "Speed";
  eng::AnimatorStateDef run;
  run.keyed = false;
  run.name = "Run";
  run.clip = {1.0f, false, {{0.1f, "Hit"}}};
  c.parameters = {{"Speed", eng::AnimatorParameterType::Float, 2.0f}};
  c.states = {wait, run};
  // In the 0.3 s frame a plain trigger switches at 0, so Hit falls at 0.1 with 0.2 left. With 0.25
  // left, the switch comes at 0.05 and Hit at 0.15, leaving 0.15. A moment 0.5 s back lies before
  // the frame, so it counts from 0 too.
  const struct Case {
    const char* what;
    float left;      // the trigger's moment, before the frame's end; -1: a plain trigger
    float hitLate;   // the run's event at 0.1 s, before the frame's end
  } cases[] = {{"a plain trigger counts from the frame's start", -1, 0.2f},
               {"a late trigger from its moment", 0.25f, 0.15f},
               {"a trigger later than the frame is a plain one", 0.5f, 0.2f}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    eng::Scene scene;
    eng::GameObject* go = scene.CreateObject("Figure");
    auto* animator = go->AddComponent<Animator>();
    animator->SetController(c);
    auto* rec = go->AddComponent<Recorder>();
    std::vector<float> late;
    rec->then = [&](const std::string&) { late.push_back(animator->deliveringEventLate()); };
    scene.Step(0.3f);  // at twice the speed "Tick" falls 0.1 s into the frame
    ASSERT_EQ(rec->heard, (Events{"Tick"}));
    EXPECT_NEAR(late[0], 0.2f, 1e-5f);
    EXPECT_EQ(animator->deliveringEventLate(), 0.0f) << "only while an event is delivered";
    if (k.left < 0) animator->SetTrigger("Go");
    else animator->SetTriggerLate("Go", k.left);
    // Wait stands at 0.6 here. The 0.05 s before the late switch carries it only to 0.7, so no
    // second Tick comes before Hit.
    scene.Step(0.3f);
    ASSERT_EQ(rec->heard, (Events{"Tick", "Hit"}));
    EXPECT_NEAR(late[1], k.hitLate, 1e-5f);
  }
}

// Fishing passes to FishingWait when its clip ends, the trigger leads on to FishingPull, and the
// end of that clip leads back to Fishing. FishGet names both the trigger that ends the wait and
// the event inside the pull.
TEST(AnimatorChain, AChainOfStatesRunsByTriggerAndClipEndWithinItsKeyedState) {
  eng::AnimatorControllerDef c;
  eng::AnimatorStateDef idle;
  idle.key = 0;
  idle.name = "Idle";
  eng::AnimatorStateDef cast;
  cast.key = 2;
  cast.name = "Fishing";
  cast.clip = {1.0f, false, {{0.8f, "FishGetStart"}}};
  cast.next = "FishingWait";
  eng::AnimatorStateDef wait;
  wait.keyed = false;
  wait.name = "FishingWait";
  wait.clip = {1.0f, true, {}};
  wait.transitions = {{"FishGet", "FishingPull"}};
  eng::AnimatorStateDef pull;
  pull.keyed = false;
  pull.name = "FishingPull";
  pull.clip = {0.6f, false, {{0.5f, "FishGet"}}};
  pull.next = "Fishing";
  c.states = {idle, cast, wait, pull};

  eng::Scene scene;
  eng::GameObject* go = scene.CreateObject("Fisher");
  auto* animator = go->AddComponent<Animator>();
  animator->SetController(c);
  auto* rec = go->AddComponent<Recorder>();
  EXPECT_TRUE(animator->HasParameter("FishGet")) << "transition triggers exist from the start";
  animator->SetInteger("State", 2);
  animator->SetTrigger("StateChange");
  for (int i = 0; i < 120; ++i) scene.Step(1.0f / 60);
  EXPECT_EQ(rec->heard, (Events{"FishGetStart"}));
  EXPECT_EQ(animator->currentState()->name, "FishingWait") << "waits for a bite";
  EXPECT_EQ(animator->currentStateKey(), 2);

  animator->SetTrigger("FishGet");
  for (int i = 0; i < 36; ++i) scene.Step(1.0f / 60);
  EXPECT_EQ(rec->heard, (Events{"FishGetStart", "FishGet"}));
  EXPECT_EQ(animator->currentState()->name, "Fishing") << "casts again";

  // One long frame with the bite already waiting runs the whole chain in order.
  rec->heard.clear();
  animator->Play(2);
  animator->SetTrigger("FishGet");
  // The cast runs to 1.0 with its event at 0.8. The trigger already set ends the wait at once, so
  // the pull runs from 1.0 to 1.6 with FishGet at 1.5, and the second cast to 2.6 with its event
  // at 2.4. The trigger is used up by then, so the last 0.4 s pass in FishingWait.
  scene.Step(3.0f);
  EXPECT_EQ(rec->heard, (Events{"FishGetStart", "FishGet", "FishGetStart"}));
  EXPECT_EQ(animator->currentState()->name, "FishingWait");
  EXPECT_EQ(animator->currentStateKey(), 2);

  // Index 3 is the pull. Target names are checked when the controller is set, so a bad one fails
  // there and not when the clip ends.
  c.states[3].next = "Nowhere";
  EXPECT_THROW(animator->SetController(c), std::invalid_argument);
}

class AnimatorTemplateTest : public ::testing::Test {
 protected:
  AnimatorTemplateTest() : library(".", registry) { eng::RegisterAnimationAndNavComponents(registry); }
  eng::GameObject* Make(const std::string& componentJson) {
    // The argument is pasted in as it stands. Malformed JSON throws the parser's own exception,
    // which ErrorOf does not catch, so it can't pass for an authoring error.
    auto node = nlohmann::json::parse(R"({"name":"Cook","components":[)" + componentJson + "]}");
    return library.InstantiateJson(scene, node, "cook.json");
  }
  // Gives an empty string when the template builds, so a mistake that is accepted fails the search
  // for its message.
  std::string ErrorOf(const std::string& componentJson) {
    try {
      Make(componentJson);
    } catch (const eng::TemplateError& e) {
      return e.what();
    }
    return "";
  }
  // Declared before the library, whose constructor takes it: members are built in declaration
  // order.
  eng::ComponentRegistry registry;
  eng::TemplateLibrary library;
  eng::Scene scene;
};

TEST_F(AnimatorTemplateTest, AnAuthoredControllerPlaysItsStatesAndEvents) {
  // CookSound is listed before Chop though its time is later; the expected order below follows the
  // times, not the list.
  eng::GameObject* go = Make(R"({"type": "Animator", "speed": 1, "defaultState": 0,
      "parameters": [{"name": "Speed", "type": "Float", "default": 1}, {"name": "Pickup", "type": "Bool"}],
      "states": [
        {"state": 0, "name": "Idle", "clip": {"length": 2, "loop": true}},
        {"state": 3, "name": "Cook", "speedParameter": "Speed",
         "clip": {"length": 1.5, "loop": true,
                  "events": [{"time": 1.0, "name": "CookSound"}, {"time": 0.25, "name": "Chop"}]}}]})");
  auto* animator = go->GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  auto* rec = go->AddComponent<Recorder>();
  EXPECT_EQ(animator->currentState()->name, "Idle");
  animator->SetInteger("State", 3);
  animator->SetTrigger("StateChange");
  animator->SetFloat("Speed", 2);
  for (int i = 0; i < 90; ++i) scene.Step(1.0f / 60);  // 1.5 s: two passes at double speed
  EXPECT_EQ(rec->heard, (Events{"Chop", "CookSound", "Chop", "CookSound"}));
  EXPECT_EQ(animator->currentState()->name, "Cook");
}

TEST_F(AnimatorTemplateTest, AuthoringMistakesFailWithTheirPlace) {
  struct Case {
    const char* json;
    const char* fragment;
  };
  // The misspelled `lenght` and `sped` are the mistakes under test and must stay. Fragments are
  // matched as substrings; the first also pins the path to the faulty event, state 0, event 0.
  const Case cases[] = {
      {R"({"type":"Animator","states":[{"state":1,"clip":{"length":1,"events":[{"time":2,"name":"X"}]}}]})",
       "states: 0/clip/events/0: time 2 lies beyond the clip's length 1"},
      {R"({"type":"Animator","states":[{"state":1},{"state":1}]})", "state 1 is listed twice"},
      {R"({"type":"Animator","states":[{"state":1,"clip":{"lenght":1}}]})", "unknown key \"lenght\""},
      {R"({"type":"Animator","parameters":[{"name":"State","type":"Float"}]})", "must be an Int"},
      {R"({"type":"Animator","parameters":[{"name":"Go","type":"Flag"}]})", "unknown parameter type"},
      {R"({"type":"Animator","defaultState":5,"states":[{"state":1}]})", "no state has the key 5"},
      {R"({"type":"Animator","sped":1})", "unknown field \"sped\""},
      {R"({"type":"Animator","states":[{"state":1,"transitions":[{"trigger":"Go","to":"Away"}]}]})",
       "no state is named \"Away\""},
      {R"({"type":"Animator","states":[{"state":1,"next":"1","clip":{"length":1,"loop":true}}]})",
       "a looping clip never ends"},
      {R"({"type":"Animator","states":[{"clip":{"length":1}}]})", "needs a \"state\" key number or a \"name\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_NE(ErrorOf(c.json).find(c.fragment), std::string::npos) << ErrorOf(c.json);
  }
}

}  // namespace

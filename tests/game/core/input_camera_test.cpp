#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "game/core/camera_follow.h"
#include "game/core/input_manager.h"
#include "game/core/stage_fixture.h"
#include "game/ui/hud/joystick.h"
#include "game/ui/ui_camera.h"

using namespace game;

namespace {

eng::InputEvent TouchAt(eng::TouchPhase phase, glm::vec2 p, int finger = 0) {
  eng::InputEvent e;
  e.type = eng::InputEvent::Type::Touch;
  e.phase = phase;
  e.position = p;
  e.finger = finger;
  return e;
}

struct Glide {
  float seconds;
  int arrivals;
};

Glide GlideTo(eng::Scene& scene, float distance, float cameraSpeed, bool moveTargetAfter) {
  auto* cam = scene.CreateObject("Rig")->AddComponent<CameraFollow>();
  cam->Init();
  cam->cameraSpeed = cameraSpeed;
  cam->direction = glm::vec3(0, 1, 0);
  cam->distance = 10;
  auto* target = scene.CreateObject("Target");
  target->transform().SetLocalPosition({distance, 0, 0});
  cam->transform().SetPosition({0, 10, 0});
  int arrivals = 0;
  cam->FollowStart(&target->transform(), false, [&] { ++arrivals; });
  float t = 0;
  while (arrivals == 0 && t < 5) {
    scene.Step(1.0f / 60);
    t += 1.0f / 60;
  }
  if (moveTargetAfter)
    for (int i = 0; i < 120; ++i) {
      target->transform().SetLocalPosition(target->transform().localPosition() + glm::vec3(0.5f, 0, 0));
      scene.Step(1.0f / 60);
    }
  EXPECT_NEAR(glm::distance(cam->transform().position(), target->transform().position() + glm::vec3(0, 10, 0)), 0,
              0.4f);
  return {t, arrivals};
}

}  // namespace

// A steep, wide-angle view makes upright things converge towards a point below the screen, so
// characters near the sides lean outwards. The shipped rig must keep a character standing at
// the side of the screen within a few degrees of upright, and still frame the floor around the
// player as before (about 29 floor units across the player's row at 16:9).
TEST(CameraFollowTest, ShippedRigKeepsCharactersAtTheSidesUpright) {
  std::ifstream in(std::string(SH_SOURCE_ASSETS) + "/scenes/boot.json");
  ASSERT_TRUE(in) << "assets/scenes/boot.json";
  nlohmann::json rigJson;
  std::function<void(const nlohmann::json&)> find = [&](const nlohmann::json& node) {
    for (const auto& c : node.value("components", nlohmann::json::array()))
      if (c.value("type", "") == "CameraFollow") rigJson = c;
    for (const auto& child : node.value("children", nlohmann::json::array())) find(child);
  };
  nlohmann::json boot = nlohmann::json::parse(in);
  find(boot);
  ASSERT_FALSE(rigJson.is_null()) << "boot.json has a CameraFollow";

  eng::Scene scene;
  scene.input().screenSize = {1280, 720};
  auto* rig = scene.CreateObject("Rig")->AddComponent<CameraFollow>();
  rig->direction = {rigJson["direction"][0], rigJson["direction"][1], rigJson["direction"][2]};
  rig->distance = rigJson["distance"];
  rig->fieldOfView = rigJson["fieldOfView"];
  rig->cameraEuler = {rigJson["cameraEuler"][0], rigJson["cameraEuler"][1], rigJson["cameraEuler"][2]};
  rig->Init();
  auto* target = scene.CreateObject("Target");
  rig->FollowStart(&target->transform(), true, nullptr);

  auto screenX = [&](float x, float z) { return ui::WorldToScreen(scene, {x, 0, z}).x; };
  // The floor point at 95% of the screen's width on the row through the player (and one row
  // nearer the camera), found by halving.
  for (float z : {0.0f, -3.0f}) {
    float lo = 0, hi = 100;
    for (int i = 0; i < 60; ++i) ((screenX((lo + hi) / 2, z) < 0.95f * 1280) ? lo : hi) = (lo + hi) / 2;
    glm::vec2 feet = ui::WorldToScreen(scene, {lo, 0, z});
    glm::vec2 head = ui::WorldToScreen(scene, {lo, 1.8f, z});
    float lean = glm::degrees(std::atan2(std::abs(head.x - feet.x), std::abs(head.y - feet.y)));
    EXPECT_LT(lean, 22.0f) << "row z=" << z;
    if (z == 0.0f) {
      EXPECT_NEAR(2 * lo / 0.9f, 28.7f, 1.5f) << "floor seen across the player's row";
    }
  }
}

// A phone held upright sees about half the floor a landscape screen sees across (not the thin
// slice of the authored view, nor the whole width, which left a third of the screen empty and
// every character a third as tall), and a character at the player's place stands as tall
// against sqrt(width x height) as on landscape, as the HUD does. A screen wider than 16:9 keeps
// the authored view.
TEST(CameraFollowTest, UprightScreenSeesHalfTheWidthAndKeepsTheWorldsSize) {
  struct View {
    float floorWidth;
    float characterShare;  // a 1.8 tall character at the player, in sqrt(width x height)
  };
  auto look = [](glm::vec2 screen) {
    eng::Scene scene;
    scene.input().screenSize = screen;
    auto* rig = scene.CreateObject("Rig")->AddComponent<CameraFollow>();
    rig->fieldOfView = 16;
    rig->distance = 57.4f;
    rig->direction = {0, 1.3f, -1};
    rig->cameraEuler = {52, 0, 0};
    rig->Init();
    auto* target = scene.CreateObject("Target");
    rig->FollowStart(&target->transform(), true, nullptr);
    float lo = 0, hi = 100;
    for (int i = 0; i < 60; ++i)
      ((ui::WorldToScreen(scene, {(lo + hi) / 2, 0, 0}).x < screen.x) ? lo : hi) = (lo + hi) / 2;
    glm::vec2 feet = ui::WorldToScreen(scene, {0, 0, 0});
    glm::vec2 head = ui::WorldToScreen(scene, {0, 1.8f, 0});
    EXPECT_NEAR(feet.x, screen.x / 2, 1.0f) << "the player stays in the middle";
    return View{2 * lo, glm::distance(feet, head) / std::sqrt(screen.x * screen.y)};
  };
  const View landscape = look({1280, 720});
  struct Case {
    glm::vec2 screen;
    float widthLo, widthHi;
    const char* what;
  } cases[] = {
      {{1170, 2532}, 0.45f, 0.6f, "phone upright"},
      {{390, 844}, 0.45f, 0.6f, "small phone upright"},
      {{720, 720}, 0.7f, 0.8f, "square window"},
  };
  for (const Case& c : cases) {
    const View v = look(c.screen);
    EXPECT_GT(v.floorWidth, c.widthLo * landscape.floorWidth) << c.what;
    EXPECT_LT(v.floorWidth, c.widthHi * landscape.floorWidth) << c.what;
    EXPECT_NEAR(v.characterShare, landscape.characterShare, 0.03f * landscape.characterShare) << c.what;
  }
  EXPECT_GT(look({2560, 1080}).floorWidth, landscape.floorWidth * 1.2f) << "ultra-wide keeps its own view";
  eng::Scene scene;
  auto* rig = scene.CreateObject("Rig")->AddComponent<CameraFollow>();
  rig->fieldOfView = 16;
  EXPECT_FLOAT_EQ(rig->FieldOfViewFor(16.0f / 9.0f), 16.0f);
  EXPECT_FLOAT_EQ(rig->FieldOfViewFor(0.0f), 16.0f) << "a window not sized yet";
  EXPECT_LE(rig->FieldOfViewFor(0.01f), 120.0f);
}

TEST(CameraFollowTest, GlideLastsAboutASecondAndArrivesOnce) {
  const struct {
    float distance, speed, expected;
  } cases[] = {{30, 10, 1.0f}, {30, 60, 0.5f}, {2, 10, 0.2f}};
  for (const auto& c : cases) {
    eng::Scene scene;
    Glide g = GlideTo(scene, c.distance, c.speed, /*moveTargetAfter=*/true);
    EXPECT_NEAR(g.seconds, c.expected, 0.05f) << c.distance << " at " << c.speed;
    EXPECT_EQ(g.arrivals, 1) << "the arrival action runs once even while the target keeps moving";
  }
}

TEST(CameraFollowTest, NewFollowDuringAGlideDropsTheOldAction) {
  eng::Scene scene;
  auto* cam = scene.CreateObject("Rig")->AddComponent<CameraFollow>();
  auto* a = scene.CreateObject("A");
  auto* b = scene.CreateObject("B");
  a->transform().SetLocalPosition({20, 0, 0});
  b->transform().SetLocalPosition({-20, 0, 0});
  int oldRuns = 0, newRuns = 0;
  cam->FollowStart(&a->transform(), false, [&] { ++oldRuns; });
  scene.Step(0.1f);
  cam->FollowStart(&b->transform(), false, [&] { ++newRuns; });
  for (int i = 0; i < 300; ++i) scene.Step(1.0f / 60);
  EXPECT_EQ(oldRuns, 0);
  EXPECT_EQ(newRuns, 1);
}

TEST(InputManagerTest, ReportsTheFirstTouchAndRemovesListenersAtFrameEnd) {
  eng::Scene scene;
  InputManager* input = InputManager::instance();
  std::vector<std::string> heard;
  input->AddListener(Touch::Down, 1, [&](glm::vec2) { heard.push_back("down1"); });
  input->AddListener(Touch::Press, 1, [&](glm::vec2) {
    heard.push_back("press1");
    // Removing during delivery must not disturb this report.
    input->RemoveListener(Touch::Press, 1);
    input->RemoveListener(Touch::Press, 2);
  });
  input->AddListener(Touch::Press, 2, [&](glm::vec2) { heard.push_back("press2"); });
  input->AddListener(Touch::Up, 1, [&](glm::vec2) { heard.push_back("up1"); });
  scene.input().Feed(TouchAt(eng::TouchPhase::Began, {100, 100}));
  scene.input().Feed(TouchAt(eng::TouchPhase::Began, {500, 500}, 1));  // a second finger
  scene.Step(0.016f);
  scene.input().Feed(TouchAt(eng::TouchPhase::Moved, {110, 100}));
  scene.Step(0.016f);
  scene.Step(0.016f);  // stationary: Press again, but both listeners are gone now
  scene.input().Feed(TouchAt(eng::TouchPhase::Ended, {110, 100}));
  scene.Step(0.016f);
  EXPECT_EQ(heard, (std::vector<std::string>{"down1", "press1", "press2", "up1"}));
}

TEST(InputManagerTest, TouchThatBeginsOverUiReportsNothing) {
  eng::Scene scene;
  scene.input().isOverUI = [](glm::vec2 p) { return p.x < 50; };
  InputManager* input = InputManager::instance();
  int events = 0;
  for (Touch t : {Touch::Down, Touch::Press, Touch::Up}) input->AddListener(t, 1, [&](glm::vec2) { ++events; });
  scene.input().Feed(TouchAt(eng::TouchPhase::Began, {10, 10}));
  scene.Step(0.016f);
  scene.input().Feed(TouchAt(eng::TouchPhase::Moved, {300, 10}));
  scene.Step(0.016f);
  scene.input().Feed(TouchAt(eng::TouchPhase::Ended, {300, 10}));
  scene.Step(0.016f);
  EXPECT_EQ(events, 0);
}

class JoystickSafetyTest : public StageFixture {
 protected:
  void SetUp() override {
    nlohmann::json stage = {{"name", "S"},
                            {"components", {{{"type", "Stage"}, {"playerController", "Player"}}}},
                            {"children", {{{"prefab", "prefabs/characters/player.json"}, {"name", "Player"}}}}};
    rig = scene.CreateObject("Rig")->AddComponent<CameraFollow>();
    joystick = scene.CreateObject("Stick")->AddComponent<Joystick>();
    far = scene.CreateObject("Far");
    far->transform().SetLocalPosition({40, 0, 40});
    UseProgress({});  // no guide steps moving the camera about
    LoadStage(stage);
    scene.Step(0.016f);
  }
  CameraFollow* rig = nullptr;
  Joystick* joystick = nullptr;
  eng::GameObject* far = nullptr;
};

TEST_F(JoystickSafetyTest, ThreeSecondsOffLeavesTheCameraAlone) {
  rig->FollowStart(&far->transform(), true, {});
  joystick->SetEnable(false);
  StepSeconds(3.0f);
  joystick->SetEnable(true);
  StepSeconds(3.0f);
  EXPECT_EQ(rig->Target(), &far->transform());
}

TEST_F(JoystickSafetyTest, FiveSecondsOffBringsControlAndCameraBack) {
  rig->FollowStart(&far->transform(), true, {});
  joystick->SetEnable(false);
  StepSeconds(5.0f);
  EXPECT_TRUE(joystick->Enable());
  Stage* stage = GameManager::instance()->CurrentStage.get();
  EXPECT_EQ(rig->Target(), stage->PlayerTransform());
}

#pragma once
// The headless world every gameplay fixture builds on: the game's environment over an
// in-memory store and a scene, stepped by hand at a fixed step.
//
// Stepping has one meaning everywhere: StepUntil and FramesUntil look at their condition
// before every frame, step only while it is false, and look once more at the limit. A
// condition that already holds steps nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/services/config.h"
#include "engine/services/preference_store.h"
#include "game/core/game_env.h"

namespace testworld {

class GameWorld : public ::testing::Test {
 protected:
  static constexpr float kDt = eng::Time::kFixedStep;

  GameWorld() : env(SH_SOURCE_ASSETS, "", eng::Config{}) {}

  // Frames of `frameStep` seconds, each followed by AfterFrame.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      scene.Step(frameStep);
      AfterFrame(frameStep);
    }
  }
  // Seconds are StepSeconds: a float here would be cut to a count of frames.
  void Step(float) = delete;
  void Step(double) = delete;
  // As many whole frames as fit `seconds`, rounded to the nearest.
  void StepSeconds(float seconds) { Step(int(std::lround(seconds / frameStep))); }

  // Whether a condition came true; no count of frames (that is FramesUntil), so it does not
  // pass for one.
  struct Reached {
    bool ok;
    explicit operator bool() const { return ok; }
  };
  // Steps until `done` holds, at most `seconds` of game time; whether it came true.
  template <class F>
  Reached StepUntil(F&& done, float seconds) {
    const int most = int(std::lround(seconds / frameStep));
    for (int i = 0; i < most; ++i) {
      if (done()) return {true};
      Step();
    }
    return {bool(done())};
  }
  // Steps until `done` holds or `maxFrames` have passed; the number of frames stepped.
  template <class F>
  int FramesUntil(F&& done, int maxFrames = 3000) {
    int n = 0;
    while (!done() && n < maxFrames) Step(), ++n;
    return n;
  }

  // The object at `path` below `root` (or from the scene's roots when there is none); fails
  // the test when it is missing.
  eng::GameObject* FindObject(const std::string& path) const {
    eng::Transform* t = root ? root->transform().Find(path) : nullptr;
    eng::GameObject* go = t ? t->gameObject() : (root ? nullptr : scene.Find(path));
    if (!go) ADD_FAILURE() << "no object at " << path;
    return go;
  }
  template <class T>
  T* Find(const std::string& path) const {
    eng::GameObject* go = FindObject(path);
    T* c = go ? go->GetComponent<T>() : nullptr;
    if (go && !c) ADD_FAILURE() << path << " lacks the component asked for";
    return c;
  }

  // What the app runs beside the scene each frame (the platform services); nothing here.
  virtual void AfterFrame(float dt) {}

  float frameStep = kDt;
  // The shipped tables name things a small test world lacks; keep that noise out.
  eng::LogCapture quiet;
  // The store and the environment outlive the scene whose managers use them.
  eng::MemoryPreferenceStore store;
  game::LocalGameEnv env;
  eng::Scene scene;
  // Where Find looks: the stage's root once a stage is loaded.
  eng::GameObject* root = nullptr;
};

}  // namespace testworld

#pragma once
// A headless game with the design tables, the saved game and the shipped UI layout loaded,
// stepped at 60 Hz, with touches fed through the scene's input like the window does.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "../game_world.h"
#include "engine/ui/ui_elements.h"
#include "game/core/game_manager.h"
#include "game/data/data_manager.h"
#include "game/save/user_data_manager.h"
#include "game/ui/ui_manager.h"

using namespace game;

class UIWorld : public testworld::GameWorld {
 protected:
  void LoadUI() {
    DataManager::instance()->Load([] {});
    UserDataManager::instance()->Load([] {});
    bool done = false;
    UIManager::instance()->Load([&done] { done = true; });
    ASSERT_TRUE(done);
  }
  void Feed(eng::TouchPhase phase, glm::vec2 p, int finger = 0) {
    eng::InputEvent e;
    e.type = eng::InputEvent::Type::Touch;
    e.finger = finger;
    e.phase = phase;
    e.position = p;
    scene.input().Feed(e);
  }
  // A tap: down in one frame, up in the next.
  void Tap(glm::vec2 p) {
    Feed(eng::TouchPhase::Began, p);
    Step();
    Feed(eng::TouchPhase::Ended, p);
    Step();
  }
  void PressKey(eng::Key k) {
    eng::InputEvent down;
    down.type = eng::InputEvent::Type::KeyDown;
    down.key = k;
    scene.input().Feed(down);
    Step();
    eng::InputEvent up = down;
    up.type = eng::InputEvent::Type::KeyUp;
    scene.input().Feed(up);
    Step();
  }
  static glm::vec2 Centre(const eng::UIElement& e, glm::vec2 screen = {1280, 720}) {
    return e.RectMin(screen) + e.size * 0.5f;
  }
};

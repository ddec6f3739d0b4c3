#pragma once
// What the guide steps share: the stage they run in, the arrow pool, the stick switch and the
// way a table name turns into the seat, pile or station a step watches.
#include <string>

#include "engine/core/object.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace game {

class Stage;
class Stack;
class UIGuideController;

namespace tutorial {

Stage* CurrentStage();
// The in-game arrow pool, or null while no in-game screen exists (headless tools, tests).
UIGuideController* Guides();
// The HUD stick's switch; nothing happens without a stick.
void SetJoystick(bool enable);
// The object the stage names `variable`, or null (the stage has logged why).
eng::GameObject* ResolveTarget(const std::string& variable);
// The pile a guide step means by a station: a worker seat's own pile, else the first pile
// found on the object or below it, inactive ones included.
Stack* PileOf(eng::GameObject* target);

}  // namespace tutorial

}  // namespace game

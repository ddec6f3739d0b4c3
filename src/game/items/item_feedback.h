#pragma once
// The little taps that piles make, behind the player's saved option (their sounds: game_sound.h).
#include <string>

namespace game {

namespace items {

// A light haptic tap, only while the saved haptic option is on.
void LightTap();

}  // namespace items

}  // namespace game

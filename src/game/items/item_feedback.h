#pragma once
// The little sounds and taps that piles make, each behind the player's saved option.
#include <string>

namespace game {

namespace items {

// A light haptic tap, only while the saved haptic option is on.
void LightTap();
// Plays an authored clip, only while the saved sound option is on. An empty name is silence.
void PlayClip(const std::string& clip);

}  // namespace items

}  // namespace game

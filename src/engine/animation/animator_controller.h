#pragma once
// The authored half of an Animator: its parameters and its states, each playing one clip.
//
// Characters key their states by an integer parameter (by default "State") and switch between
// them when a trigger (by default "StateChange") is set: the animator then enters the state
// whose key equals the integer, from the start of its clip, and consumes the trigger. A trigger
// whose integer names no state is consumed and changes nothing. Setting the integer alone does
// not switch.
//
// Within one keyed state a character may run a small chain of its own (the fishing cast, the
// wait for a bite, the pull): states without a key are reached only from other states, by a
// trigger ("transitions") or when a non-looping clip ends ("next"). Such a chain counts as
// the keyed state it was entered from. A trigger that no transition of the current state
// uses stays set until one does (or it is reset).
//
// JSON, as fields of the "Animator" component:
//   "speed": 1,                       playback factor of the whole animator
//   "keepStateOnDisable": false,      false: re-enabling the object restarts the animator
//                                     from its default state with default parameters
//   "stateParameter": "State",        the integer that keys the states
//   "changeTrigger": "StateChange",   the trigger that switches to the keyed state
//   "defaultState": 0,                key of the state to start in (default: the first listed)
//   "parameters": [ { "name": "Speed", "type": "Float", "default": 1 },
//                   { "name": "Pickup", "type": "Bool" },          types: Float Int Bool Trigger
//                   { "name": "StateChange", "type": "Trigger" } ],
//   "states": [ { "state": 2, "name": "Fishing",
//                 "speed": 1,                        playback factor of this state
//                 "speedParameter": "Speed",         optional float multiplying the speed
//                 "clip": { "length": 2.5, "loop": true,
//                           "events": [ { "time": 0.4, "name": "FishGetStart" },
//                                       { "time": 1.9, "name": "FishGet" } ] } },
//               { "name": "FishingWait", "clip": { "length": 1, "loop": true },
//                 "transitions": [ { "trigger": "FishGet", "to": "FishingPull" } ] },
//               { "name": "FishingPull", "clip": { "length": 0.6, "loop": false },
//                 "next": "Fishing" } ]
// The stateParameter and changeTrigger parameters exist even when not listed. Event times lie
// in [0, length]; a clip of length 0 fires its events once on entry and is finished.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace eng {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameterDef {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  // Float and Int keep their value here; Bool and Trigger read it as true when not 0.
  float defaultValue = 0;
};

struct AnimationClipEvent {
  float time = 0;
  std::string name;
};

struct AnimationClipDef {
  float length = 1;
  bool loop = true;
  // Sorted by time; events at equal times keep their authored order.
  std::vector<AnimationClipEvent> events;
};

struct AnimatorTransitionDef {
  std::string trigger;
  std::string to;
  int toIndex = -1;  // resolved from `to`
};

struct AnimatorStateDef {
  // Only keyed states are entered by the state switch.
  bool keyed = true;
  int32_t key = 0;
  std::string name;
  float speed = 1;
  std::string speedParameter;
  AnimationClipDef clip;
  // Where a non-looping clip goes when it ends (empty: it stays on its last frame).
  std::string next;
  int nextIndex = -1;  // resolved from `next`
  std::vector<AnimatorTransitionDef> transitions;
};

struct AnimatorControllerDef {
  std::string stateParameter = "State";
  std::string changeTrigger = "StateChange";
  std::vector<AnimatorParameterDef> parameters;
  std::vector<AnimatorStateDef> states;
  // Index into states; -1 when there are none.
  int defaultState = -1;

  const AnimatorStateDef* FindState(int32_t key) const;
  int FindStateIndex(int32_t key) const;
  int FindStateIndex(std::string_view name) const;
};

// Checks that names are unique and that every "next" and transition names a state, and
// resolves them to indices; throws std::invalid_argument naming the fault.
void ResolveAnimatorController(AnimatorControllerDef& controller);

std::string_view ToString(AnimatorParameterType type);

// Parsing helpers for the component's Read; each throws std::invalid_argument naming what is
// wrong with the value ("states/1/clip/events/0: time 3 lies beyond the clip's length 2").
std::vector<AnimatorParameterDef> ParseAnimatorParameters(const nlohmann::json& j);
std::vector<AnimatorStateDef> ParseAnimatorStates(const nlohmann::json& j);

}  // namespace eng

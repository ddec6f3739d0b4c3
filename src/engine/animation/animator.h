#pragma once
// Plays an authored controller (see animator_controller.h for the format): named parameters,
// states keyed by an integer parameter, one clip per state, and the clip's named events
// delivered to the AnimationEventReceiver components of the same object.
//
// The animator advances in LateUpdate, after every Update and timed callback of the frame,
// so parameters set during the frame take effect in that same frame. Each frame it first
// takes the state switch (trigger + integer), then moves the clip time on by the frame time
// times the speeds, firing every event the time passed over: once per pass of the clip, in
// time order, also when one long frame runs over several events or several loops. Events are
// delivered after the time has moved on; a receiver that restarts the animator (Play,
// Rebind) or disables or destroys its object cuts off the rest of that frame's events.
//
// Parameters: setting one that the controller does not list creates it with the setter's
// type; setting one as the wrong type is logged and ignored. Negative speeds count as 0.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/core/component.h"

namespace eng {

class Animator : public Component {
 public:
  Animator();
  void Read(FieldReader& reader) override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  // Playback factor of the whole animator.
  float speed = 1;
  bool keepStateOnDisable = false;

  void SetTrigger(std::string_view name);
  // A trigger whose moment came `secondsLeft` before the end of this frame's time (a timer
  // that ran out part-way through the frame): this frame's advance plays the state it leaves
  // up to that moment and only the rest in the state it leads to. Set before LateUpdate.
  void SetTriggerLate(std::string_view name, float secondsLeft);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;
  void SetInteger(std::string_view name, int32_t value);
  int32_t GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  bool HasParameter(std::string_view name) const { return Find(name) != nullptr; }

  // Enters the state with that key at the start of its clip now (false, and nothing changes,
  // when there is none). Its events fire from the next advance on.
  bool Play(int32_t stateKey);
  // Back to the default state at time 0 with every parameter at its default.
  void Rebind();
  // Moves the animation on by `seconds` of frame time (before the speeds) as LateUpdate does,
  // switching state first; for tools and tests that drive an animator by hand.
  void Advance(float seconds);

  // What the renderer poses from: the current state (null without states), how far into the
  // current pass of its clip it is (seconds), and the passes completed since it was entered.
  const AnimatorStateDef* currentState() const;
  // The key of the keyed state the animator is in, or entered the current chain from; -1
  // without one.
  int32_t currentStateKey() const { return m_group; }
  float stateTime() const { return m_time; }
  int64_t completedLoops() const { return m_loops; }
  // Passes so far as a fraction: 1.5 is halfway through the second pass. A finished
  // non-looping clip reads 1.
  float normalizedTime() const;
  bool clipFinished() const { return m_finished; }
  // While an event is being delivered: the frame time between the event's moment in its clip
  // and the end of the advance that fired it (0 otherwise). A receiver that starts a timer on
  // an event counts that much of it as already gone.
  float deliveringEventLate() const { return m_deliveringLate; }
  // Playback factor of the current state right now (animator, state and speed parameter).
  float EffectiveSpeed() const;

  const AnimatorControllerDef& controller() const { return m_controller; }
  // Replaces the controller (and restarts from its default state with default parameters).
  // Throws std::invalid_argument when its state names don't resolve.
  void SetController(AnimatorControllerDef controller);

 private:
  struct Parameter {
    std::string name;
    AnimatorParameterType type;
    float value;
  };
  Parameter* Find(std::string_view name);
  const Parameter* Find(std::string_view name) const;
  // The parameter to write, created with `type` when missing; null (and logged) when it
  // exists with another type.
  Parameter* Writable(std::string_view name, AnimatorParameterType type);
  void ResetParameters();
  void EnterState(int index);
  void TakeStateSwitch();
  // Takes the first transition of the current state whose trigger is set, if any.
  void TakeTriggeredTransition();
  struct Fired {
    std::string name;
    float late;  // frame time after it, to the end of the advance
  };
  // Moves the clip on by `seconds` of frame time, collecting the events passed over and
  // following "next" when a clip ends with time to spare; `after` is the frame time of the
  // advance still to come after this move.
  void MoveClip(float seconds, float after, std::vector<Fired>& fired);
  void Deliver(const std::vector<Fired>& fired);

  AnimatorControllerDef m_controller;
  std::vector<Parameter> m_parameters;
  int m_state = -1;
  int32_t m_group = -1;
  float m_time = 0;
  int64_t m_loops = 0;
  bool m_finished = false;
  // Bumped by every restart of the current state, so that delivery can tell its events went
  // stale.
  uint64_t m_entry = 0;
  bool m_wasDisabled = false;
  // Frame time left after a late switch (SetTriggerLate), or -1.
  float m_switchLeft = -1;
  float m_deliveringLate = 0;
};

}  // namespace eng

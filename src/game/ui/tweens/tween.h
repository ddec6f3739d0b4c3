#pragma once
// Base of the little authored animations (position, rotation, scale, UI pulses) that stations
// play when they open and that the HUD plays on its labels.
//
// One pass runs `duration` seconds; `curve` (when authored) maps the pass's progress to the
// blend ratio, which may overshoot. After a pass, `playType` decides: Once stops, PingPong runs
// the pass backwards, Loop starts it again; both wait `playDelay` first. `startDelay` holds
// the first pass back.
//
// A tween moves its own object unless `target` names another one (a station's tween on its
// model); SetTarget changes it at run time.
//
// JSON fields: "target" (path), "duration", "playOnEnable", "playType" (0 Once, 1 PingPong,
// 2 Loop), "startDelay", "playDelay", "randPlay", "curve".
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/curve.h"

namespace eng {
class GameObject;
class Transform;
}

namespace game {

enum class TweenPlayType : int32_t { Once = 0, PingPong = 1, Loop = 2 };

class Tween : public eng::Component {
 public:
  float duration = 0.5f;
  bool playOnEnable = false;
  TweenPlayType playType = TweenPlayType::Once;
  float startDelay = 0;
  float playDelay = 0;
  // Waits are drawn at random up to their authored length, so a row of seats does not pulse
  // in step.
  bool randPlay = false;
  eng::AnimationCurve curve;
  eng::Ref<eng::GameObject> target;

  void Read(eng::FieldReader& reader) override;
  void OnEnable() override;
  void Update() override;
  // Plays from the start.
  void Play();
  // Plays from the end back to the start.
  void PlayReverse();
  // Stops where it is.
  void Stop();
  // Jumps to the end state without animating (a station that was open when the game loaded).
  void JumpToEnd();
  // Stops and puts the target back at the start state (a seat's marker once it is taken).
  void JumpToStart();
  // What it moves from now on; null: its own object.
  void SetTarget(eng::Transform* moved);
  // What it moves: the target while it lives, else its own object.
  eng::Transform& Target();
  bool playing() const { return m_playing; }
  bool reversed() const { return m_reverse; }

 protected:
  // The blend ratio: 0 at the start, 1 at the end (beyond them when the curve overshoots).
  virtual void Apply(float t) = 0;
  // Runs at the start of Play, before the first Apply.
  virtual void OnPlay() {}
  // The blend ratio at `progress` of a pass: the authored curve, else `progress` itself.
  virtual float Ratio(float progress) const { return curve.empty() ? progress : curve.Evaluate(progress); }

 private:
  float Wait(float authored);
  void EndPass();

  float m_time = 0;
  float m_wait = 0;
  bool m_playing = false;
  bool m_reverse = false;
};

}  // namespace game

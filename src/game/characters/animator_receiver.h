#pragma once
// Relays the events of a character's animation clips ("FishGetStart", "FishGet",
// "CookSound", "Washing", "WashingOff", ...) to whoever registered for them: the seat the
// character works at, the dishwasher, the farm's field. It sits on the object that carries
// the character's Animator, which delivers the events to it.
#include <cstdint>
#include <string>

#include "engine/animation/animation_event_receiver.h"
#include "engine/core/component.h"
#include "engine/core/multicast.h"

namespace game {

class AnimatorReceiver : public eng::Component, public eng::AnimationEventReceiver {
 public:
  void Awake() override { SetUpdating(false); }
  void OnAnimationEvent(const std::string& name) override { Receive(name); }

  // Calls every registered callback with the event name (nothing when none is registered).
  void Receive(const std::string& receiveEvent) const { Receiver.Invoke(receiveEvent); }
  void Clear() { Receiver.Clear(); }

  eng::Multicast<const std::string&> Receiver;
};

// The farm's variant: each plot's receiver passes its own number along with the event.
class AnimatorReceiver_Farm : public eng::Component, public eng::AnimationEventReceiver {
 public:
  void Read(eng::FieldReader& reader) override;
  void Awake() override { SetUpdating(false); }
  void OnAnimationEvent(const std::string& name) override { Receive(name); }

  void Initialize(int32_t no) { m_no = no; }
  void Receive(const std::string& receiveEvent) const { Receiver.Invoke(m_no, receiveEvent); }
  void Clear() { Receiver.Clear(); }

  eng::Multicast<int32_t, const std::string&> Receiver;
  int32_t m_no = 0;
};

}  // namespace game

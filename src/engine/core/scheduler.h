#pragma once
// Timed callbacks. A callback belongs to an owner object and is dropped, never run, once the
// owner is destroyed or its handles are invalidated (a pooled object given back).
//
// A callback runs in the frame its time runs out, usually part-way through that frame's time.
// A delay it asks for counts from that moment, not from the end of the frame: the part of the
// frame after it fell due already counts toward the new wait, so a chain of delays keeps its
// pace at any frame length. A new wait that this leftover already covers runs in the same
// tick (a few rounds at most); a zero delay asked for by a callback waits for the next frame.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/object.h"

namespace eng {

class GameObject;

struct TimerHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

class Scheduler {
 public:
  // `owner` may be null for a callback that belongs to the scene itself. `unscaled` timers
  // count real frame time and ignore the time scale.
  TimerHandle Delay(GameObject* owner, float seconds, std::function<void()> callback,
                    bool unscaled = false);
  void Cancel(TimerHandle handle);
  bool IsPending(TimerHandle handle) const;
  void Tick(float deltaTime, float unscaledDeltaTime);
  void Clear() { m_timers.clear(); }
  size_t PendingCount() const;

 private:
  struct Timer {
    uint64_t id;
    Ref<GameObject> owner;
    bool hasOwner;
    double remaining;
    bool unscaled;
    bool done;
    // Asked for by a callback with a wait of some length: it may fall due in the same tick.
    bool sameTick;
    std::function<void()> callback;
  };
  // Runs the due timers in [from, to), or only those that may fall due in the same tick.
  void RunDue(size_t from, size_t to, bool sameTickOnly);
  // Bounds the rounds of callback-added timers one tick runs (a chain of tiny waits).
  static constexpr int kMaxRoundsPerTick = 16;

  std::vector<Timer> m_timers;
  uint64_t m_nextId = 1;
  // While a callback runs: how far past its due time the frame has run, as a share of the
  // frame, and the frame's length on each clock; a delay asked for then starts that far in.
  bool m_inCallback = false;
  double m_lateShare = 0;
  float m_deltaTime = 0;
  float m_unscaledDeltaTime = 0;
};

}  // namespace eng

#pragma once
// Timed callbacks. A callback belongs to an owner object and is dropped, never run, once the
// owner is destroyed or its handles are invalidated (a pooled object given back). Callbacks
// added by a callback run on a later frame: each tick stops at the entry that was last when
// the tick began.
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
    std::function<void()> callback;
  };
  std::vector<Timer> m_timers;
  uint64_t m_nextId = 1;
};

}  // namespace eng

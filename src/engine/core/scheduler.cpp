#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace eng {

TimerHandle Scheduler::Delay(GameObject* owner, float seconds, std::function<void()> callback,
                             bool unscaled) {
  uint64_t id = m_nextId++;
  m_timers.push_back(
      Timer{id, Ref<GameObject>(owner), owner != nullptr, seconds, unscaled, false, std::move(callback)});
  return TimerHandle{id};
}

void Scheduler::Cancel(TimerHandle handle) {
  for (auto& t : m_timers)
    if (t.id == handle.id) t.done = true;
}

bool Scheduler::IsPending(TimerHandle handle) const {
  for (auto& t : m_timers)
    if (t.id == handle.id) return !t.done && (!t.hasOwner || t.owner);
  return false;
}

size_t Scheduler::PendingCount() const {
  return size_t(std::count_if(m_timers.begin(), m_timers.end(),
                              [](const Timer& t) { return !t.done && (!t.hasOwner || t.owner); }));
}

void Scheduler::Tick(float deltaTime, float unscaledDeltaTime) {
  const size_t count = m_timers.size();
  for (size_t i = 0; i < count; ++i) {
    // Index, not reference: a callback may add timers and move the vector.
    if (m_timers[i].done) continue;
    if (m_timers[i].hasOwner && !m_timers[i].owner) {
      m_timers[i].done = true;
      continue;
    }
    m_timers[i].remaining -= m_timers[i].unscaled ? unscaledDeltaTime : deltaTime;
    if (m_timers[i].remaining > 0) continue;
    m_timers[i].done = true;
    auto cb = std::move(m_timers[i].callback);
    if (cb) cb();
  }
  m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(), [](const Timer& t) { return t.done; }),
                 m_timers.end());
}

}  // namespace eng

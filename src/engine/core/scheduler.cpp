#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace eng {

TimerHandle Scheduler::Delay(GameObject* owner, float seconds, std::function<void()> callback,
                             bool unscaled) {
  uint64_t id = m_nextId++;
  double remaining = seconds;
  bool sameTick = false;
  if (m_inCallback) {
    // The callback ran this far into the frame's time: the rest of the frame counts already.
    remaining -= m_lateShare * double(unscaled ? m_unscaledDeltaTime : m_deltaTime);
    sameTick = seconds > 0;
  }
  m_timers.push_back(Timer{id, Ref<GameObject>(owner), owner != nullptr, remaining, unscaled, false, sameTick,
                           std::move(callback)});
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
  m_deltaTime = deltaTime;
  m_unscaledDeltaTime = unscaledDeltaTime;
  size_t begin = m_timers.size();
  for (size_t i = 0; i < begin; ++i)
    if (!m_timers[i].done) m_timers[i].remaining -= m_timers[i].unscaled ? unscaledDeltaTime : deltaTime;
  RunDue(0, begin, false);
  // Waits asked for by the callbacks that the rest of this frame already covers, round after
  // round; the others wait for the next frame, already this frame's leftover into their wait.
  for (int round = 0; round < kMaxRoundsPerTick && begin < m_timers.size(); ++round) {
    const size_t end = m_timers.size();
    RunDue(begin, end, true);
    begin = end;
  }
  for (auto& t : m_timers) t.sameTick = false;
  m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(), [](const Timer& t) { return t.done; }),
                 m_timers.end());
}

void Scheduler::RunDue(size_t from, size_t to, bool sameTickOnly) {
  for (size_t i = from; i < to; ++i) {
    // Index, not reference: a callback may add timers and move the vector.
    if (m_timers[i].done || (sameTickOnly && !m_timers[i].sameTick)) continue;
    if (m_timers[i].hasOwner && !m_timers[i].owner) {
      m_timers[i].done = true;
      continue;
    }
    if (m_timers[i].remaining > 0) continue;
    m_timers[i].done = true;
    auto cb = std::move(m_timers[i].callback);
    if (!cb) continue;
    const double frame = m_timers[i].unscaled ? m_unscaledDeltaTime : m_deltaTime;
    const bool outer = m_inCallback;
    const double outerShare = m_lateShare;
    m_inCallback = true;
    m_lateShare = frame > 0 ? std::clamp(-m_timers[i].remaining / frame, 0.0, 1.0) : 0.0;
    cb();
    m_inCallback = outer;
    m_lateShare = outerShare;
  }
}

}  // namespace eng

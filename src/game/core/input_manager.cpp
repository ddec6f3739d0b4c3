/*
 * Turns the first touch of each frame into Down, Press and Up reports. `touch` is true from an
 * accepted Down to its Up, and the other two are sent only in between. Removals wait for
 * LateUpdate, after the frame's reports.
 */
#include "game/core/input_manager.h"

#include "engine/core/scene.h"

namespace game {

void InputManager::AddListener(Touch type, int32_t instanceID, Callback callback) {
  auto& list = touchCallbackDictionary[type];
  // A known id keeps its place in the delivery order, even if its callback was emptied by a
  // removal.
  for (auto& e : list)
    if (e.id == instanceID) {
      e.callback = std::move(callback);
      return;
    }
  list.push_back({instanceID, std::move(callback)});
}

void InputManager::RemoveListener(Touch type, int32_t instanceID) {
  m_pendingRemovals.emplace_back(type, instanceID);
}

void InputManager::ClearAllListener() {
  for (auto& [type, list] : touchCallbackDictionary) list.clear();
}

void InputManager::Report(Touch type, glm::vec2 position) {
  auto& list = touchCallbackDictionary[type];
  // Index loop: a callback may add listeners; they hear the next report.
  const size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    // Called through a copy, because a callback that adds a listener can make the vector move its
    // entries.
    Callback cb = list[i].callback;
    if (cb) cb(position);
  }
}

void InputManager::Update() {
  const eng::Input& in = scene().input();
  if (in.touchCount() == 0) return;
  const eng::Touch& t = in.GetTouch(0);
  switch (t.phase) {
    case eng::TouchPhase::Moved:
    case eng::TouchPhase::Stationary:
      if (touch) Report(Touch::Press, t.position);
      break;
    case eng::TouchPhase::Ended:
    case eng::TouchPhase::Canceled:
      if (touch) {
        touch = false;
        Report(Touch::Up, t.position);
      }
      break;
    case eng::TouchPhase::Began:
      // A touch that begins over the UI is ignored until it ends; one that began elsewhere goes on
      // reporting when it slides over the UI.
      if (!touch && !in.IsOverUI(t.position)) {
        touch = true;
        Report(Touch::Down, t.position);
      }
      break;
  }
}

void InputManager::LateUpdate() {
  for (auto& [type, id] : m_pendingRemovals)
    for (auto& e : touchCallbackDictionary[type])
      if (e.id == id) e.callback = nullptr;
  m_pendingRemovals.clear();
}

}  // namespace game

/*
 * Arms a guide step with a callback and fires it at most once per Initialize.
 */
#include "game/tutorial/tutorial.h"

#include "engine/core/game_object.h"

namespace game {

void Tutorial::Initialize(std::function<void()> success) {
  m_success = std::move(success);
  m_running = true;
}

void Tutorial::Success() {
  if (!m_running) return;
  m_running = false;
  // Moved out before the call, so the callback may Initialize this step again.
  auto cb = std::move(m_success);
  m_success = nullptr;
  if (cb) cb();
}

}  // namespace game

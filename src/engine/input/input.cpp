#include "engine/input/input.h"

#include <algorithm>

namespace eng {
namespace {
bool Has(const std::vector<Key>& v, Key k) { return std::find(v.begin(), v.end(), k) != v.end(); }
}  // namespace

void Input::BeginFrame() {
  // Touches that ended last frame are gone; the rest hold still unless an event moves them.
  std::erase_if(m_touches, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (auto& t : m_touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = glm::vec2(0.0f);
  }
  m_down.clear();
  m_up.clear();
  // A finger that went down this frame reports its first position; anything it did after
  // that in the same frame is seen on the next frame, as a platform reports it.
  std::vector<InputEvent> later;
  std::vector<int> begunNow;
  for (const InputEvent& e : m_queue) {
    if (e.type == InputEvent::Type::Touch &&
        std::find(begunNow.begin(), begunNow.end(), e.finger) != begunNow.end()) {
      later.push_back(e);
      continue;
    }
    if (e.type == InputEvent::Type::KeyDown) {
      if (!Has(m_held, e.key)) {
        m_held.push_back(e.key);
        m_down.push_back(e.key);
      }
      continue;
    }
    if (e.type == InputEvent::Type::KeyUp) {
      std::erase(m_held, e.key);
      m_up.push_back(e.key);
      continue;
    }
    auto it = std::find_if(m_touches.begin(), m_touches.end(),
                           [&](const Touch& t) { return t.fingerId == e.finger; });
    if (e.phase == TouchPhase::Began) {
      if (it != m_touches.end()) continue;  // a second "began" for a finger already down
      m_touches.push_back(Touch{e.finger, e.position, glm::vec2(0.0f), TouchPhase::Began});
      begunNow.push_back(e.finger);
      continue;
    }
    if (it == m_touches.end()) continue;
    it->deltaPosition += e.position - it->position;
    it->position = e.position;
    if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled) it->phase = e.phase;
    else if (it->phase != TouchPhase::Began && e.phase == TouchPhase::Moved) it->phase = TouchPhase::Moved;
  }
  m_queue = std::move(later);
}

bool Input::GetKey(Key k) const { return Has(m_held, k); }
bool Input::GetKeyDown(Key k) const { return Has(m_down, k); }
bool Input::GetKeyUp(Key k) const { return Has(m_up, k); }

glm::vec2 Input::KeyboardAxis() const {
  glm::vec2 a(0.0f);
  if (GetKey(Key::A) || GetKey(Key::Left)) a.x -= 1;
  if (GetKey(Key::D) || GetKey(Key::Right)) a.x += 1;
  if (GetKey(Key::S) || GetKey(Key::Down)) a.y -= 1;
  if (GetKey(Key::W) || GetKey(Key::Up)) a.y += 1;
  return a;
}

}  // namespace eng

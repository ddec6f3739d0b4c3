#include "app/autoplayer.h"

#include <fmt/format.h>

#include <limits>

#include "engine/core/game_object.h"
#include "game/core/camera_follow.h"
#include "game/core/game_manager.h"
#include "game/core/stage.h"
#include "game/save/user_data_manager.h"
#include "game/stations/interaction.h"
#include "game/stations/pay_to_open.h"

namespace app {
namespace {
constexpr float kArrive = 0.6f;
constexpr float kGiveUp = 25.0f;  // seconds before a goal that can't be reached is dropped

glm::vec2 Flat(glm::vec3 v) { return glm::vec2(v.x, v.z); }
}  // namespace

void Autoplayer::Log(const std::string& line) {
  m_log.push_back(fmt::format("{:7.1f}s  {}", m_scene.time().time, line));
}

void Autoplayer::Release() {
  if (!m_fingerDown) return;
  eng::InputEvent e;
  e.type = eng::InputEvent::Type::Touch;
  e.phase = eng::TouchPhase::Ended;
  e.position = m_anchor;
  m_scene.input().Feed(e);
  m_fingerDown = false;
}

void Autoplayer::Steer(glm::vec3 from, glm::vec3 to) {
  // Turn the walk direction into a drag on screen, through the camera's own axes so the
  // stick means what it means to a person looking at the screen.
  glm::vec3 right(1, 0, 0), forward(0, 0, 1);
  if (CameraFollow* cam = CameraFollow::existing()) {
    right = cam->transform().right();
    forward = cam->transform().forward();
  }
  glm::vec2 r = Flat(right), f = Flat(forward);
  if (glm::length(r) > 1e-4f) r = glm::normalize(r);
  if (glm::length(f) > 1e-4f) f = glm::normalize(f);
  glm::vec2 d = Flat(to - from);
  if (glm::length(d) < 1e-4f) return;
  d = glm::normalize(d);
  glm::vec2 screenDir(glm::dot(d, r), glm::dot(d, f));
  if (glm::length(screenDir) < 1e-4f) return;
  screenDir = glm::normalize(screenDir);
  glm::vec2 size = m_scene.input().screenSize;
  eng::InputEvent e;
  e.type = eng::InputEvent::Type::Touch;
  if (!m_fingerDown) {
    m_anchor = glm::vec2(size.x * 0.5f, size.y * 0.3f);
    e.phase = eng::TouchPhase::Began;
    e.position = m_anchor;
    m_scene.input().Feed(e);
    m_fingerDown = true;
  }
  e.phase = eng::TouchPhase::Moved;
  e.position = m_anchor + screenDir * 120.0f;
  m_scene.input().Feed(e);
}

bool Autoplayer::PickGoal(Goal& out) {
  Stage* stage = GameManager::instance()->CurrentStage.get();
  if (!stage || !stage->PlayerTransform()) return false;
  glm::vec3 me = stage->PlayerTransform()->position();
  UserDataManager* ud = UserDataManager::instance();
  // Pay the nearest zone that is shown, when the purse holds something for it.
  PayToOpen* best = nullptr;
  float bestDist = std::numeric_limits<float>::max();
  for (PayToOpen* zone : m_scene.FindObjectsOfType<PayToOpen>()) {
    if (zone->Open() || ud->Money() <= 0) continue;
    // Only start on a zone the purse can finish, unless nothing else is left to do.
    if (ud->Money() < zone->m_remainPrice) continue;
    float d = glm::distance(me, zone->transform().position());
    if (d < bestDist) best = zone, bestDist = d;
  }
  if (best) {
    out = Goal{"pay zone " + best->gameObject()->name, best->transform().position(), 1.5f};
    return true;
  }
  return false;
}

void Autoplayer::Tick() {
  Stage* stage = GameManager::instance()->CurrentStage.get();
  if (!stage || !stage->PlayerTransform()) {
    Release();
    return;
  }
  if (stage->StageLv != m_lastLevel) {
    if (m_lastLevel != 0 && stage->StageLv > m_lastLevel) {
      m_stepsCompleted += stage->StageLv - m_lastLevel;
      Log(fmt::format("stage level {}", stage->StageLv));
    }
    m_lastLevel = stage->StageLv;
  }
  float dt = m_scene.time().deltaTime;
  if (!m_hasGoal) {
    m_hasGoal = PickGoal(m_goal);
    m_goalAge = 0;
    m_stayLeft = m_goal.stay;
    if (m_hasGoal) Log("goes to " + m_goal.what);
  }
  if (!m_hasGoal) {
    Release();
    return;
  }
  m_goalAge += dt;
  glm::vec3 me = stage->PlayerTransform()->position();
  if (glm::distance(Flat(me), Flat(m_goal.where)) > kArrive && m_goalAge < kGiveUp) {
    Steer(me, m_goal.where);
    return;
  }
  Release();
  m_stayLeft -= dt;
  if (m_stayLeft <= 0 || m_goalAge >= kGiveUp) m_hasGoal = false;
}

std::string Autoplayer::Report() const {
  std::string out = fmt::format("The autoplayer completed {} progress steps.\n\n", m_stepsCompleted);
  size_t from = m_log.size() > 200 ? m_log.size() - 200 : 0;
  for (size_t i = from; i < m_log.size(); ++i) out += "    " + m_log[i] + "\n";
  return out;
}

}  // namespace app

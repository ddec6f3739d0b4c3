/*
 * Plays the game through touch events alone, one decision per Tick. Each Tick first deals with
 * adverts and popups, then may glance at the HUD between goals, and only then picks a goal from
 * the work rules or carries on with the current one. A goal is walked to by dragging a held finger
 * along a navigation path, then waited at until its job is done or its time runs out. Taps and
 * drags share one finger, so the finger is lifted before a tap and no drag starts until the tap's
 * wait has passed. A rule whose goal went wrong rests for a while before it can be picked again.
 */
#include "app/autoplay/autoplayer.h"

#include <fmt/format.h>

#include "app/autoplay/hud_glances.h"
#include "app/autoplay/stage_view.h"
#include "app/autoplay/work_rules.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/services/platform_services.h"
#include "engine/ui/ui_button.h"
#include "game/core/camera_follow.h"
#include "game/core/game_env.h"
#include "game/core/game_manager.h"
#include "game/core/stage.h"
#include "game/characters/player/player_controller.h"
#include "game/items/stack.h"
#include "game/stations/hire_interaction.h"
#include "game/ui/hud/ui_in_game.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_root.h"

using namespace game;

namespace app {
namespace {
constexpr float kArrive = 0.6f;
constexpr float kGiveUp = 25.0f;  // seconds before a goal that can't be reached is dropped
constexpr double kRest = 30.0;    // seconds a rule whose goal went wrong is passed over

// Drops the height, so distances and directions are measured on the floor.
glm::vec2 Flat(glm::vec3 v) { return glm::vec2(v.x, v.z); }
}  // namespace

void Autoplayer::Log(const std::string& line) {
  m_log.push_back(fmt::format("{:7.1f}s  {}", m_scene.time().time, line));
}

glm::vec3 Autoplayer::NextWaypoint(glm::vec3 me) {
  // Walk the navigation mesh's path so desks and walls are walked round, re-planned now and
  // then because the world changes (stations open, customers move).
  m_replan -= m_scene.time().deltaTime;
  // An empty path is planned again on each call, without waiting for the half second to pass.
  if (m_replan <= 0 || m_path.empty()) {
    m_replan = 0.5f;
    m_path.clear();
    // With no mesh or no path found, m_path stays empty and the player heads straight for the
    // goal.
    if (const eng::NavMesh* mesh = eng::NavMeshFor(m_scene)) m_path = mesh->FindPath(me, m_goal.where);
    if (!m_path.empty()) m_path.back() = m_goal.where;
  }
  // Corners already reached are dropped, but the last one, which is the goal itself, is kept: Tick
  // judges arrival there by kArrive.
  while (!m_path.empty() && glm::distance(Flat(me), Flat(m_path.front())) < 0.35f && m_path.size() > 1)
    m_path.erase(m_path.begin());
  return m_path.empty() ? m_goal.where : m_path.front();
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
  // A tilted camera's forward loses length when flattened, so it is scaled back to one. Otherwise
  // a steep view would weaken the up and down part of the drag.
  glm::vec2 r = Flat(right), f = Flat(forward);
  if (glm::length(r) > 1e-4f) r = glm::normalize(r);
  if (glm::length(f) > 1e-4f) f = glm::normalize(f);
  glm::vec2 d = Flat(to - from);
  if (glm::length(d) < 1e-4f) return;
  d = glm::normalize(d);
  // With right (1, 0) and forward (0, 1), walking from (0, 0) to (3, 4) gives (0.6, 0.8), which
  // ends as a drag of (72, 96) from the anchor.
  glm::vec2 screenDir(glm::dot(d, r), glm::dot(d, f));
  if (glm::length(screenDir) < 1e-4f) return;
  screenDir = glm::normalize(screenDir);
  glm::vec2 size = m_scene.input().screenSize;
  eng::InputEvent e;
  e.type = eng::InputEvent::Type::Touch;
  // The finger goes down once and the anchor then stays put, so a change of direction is just
  // another move of the same drag.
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

void Autoplayer::Tap(glm::vec2 at) {
  Release();
  eng::InputEvent e;
  e.type = eng::InputEvent::Type::Touch;
  e.position = at;
  e.phase = eng::TouchPhase::Began;
  m_scene.input().Feed(e);
  // Fed in the same frame, the lift is seen on the next one: a tap.
  e.phase = eng::TouchPhase::Ended;
  m_scene.input().Feed(e);
  m_tapWait = 0.5f;
}

bool Autoplayer::HandleScreens() {
  // Unscaled time lets the wait run out even when a popup has stopped the game clock. This is the
  // one place it counts down, so Tick has to come through here before it tests m_tapWait.
  m_tapWait -= m_scene.time().unscaledDeltaTime;
  glm::vec2 screen = m_scene.input().screenSize;
  // Names are tried in the order given, across the whole tree, so an Exit button wins over a Close
  // button wherever they sit.
  auto tapNamed = [&](eng::GameObject* root, std::initializer_list<const char*> names) {
    if (!root) return false;
    for (const char* name : names)
      for (eng::UIButton* b : root->GetComponentsInChildren<eng::UIButton>())
        if (b->gameObject()->name == name && b->interactable) {
          Tap(b->RectMin(screen) + b->size * 0.5f);
          Log(std::string("taps ") + name);
          return true;
        }
    return false;
  };
  // While the advert shows this returns true even with nothing to tap, which keeps Tick from
  // walking or choosing work.
  if (auto* ads = dynamic_cast<eng::LocalAdService*>(game::Env().ads); ads && ads->Showing()) {
    Release();
    if (m_tapWait <= 0 && ads->SecondsLeft() <= 0)
      for (eng::UIButton* b : m_scene.FindObjectsOfType<eng::UIButton>())
        if (b->gameObject()->name == "Close") {
          Tap(b->RectMin(screen) + b->size * 0.5f);
          Log("closes the advert");
          break;
        }
    return true;
  }
  UIManager* ui = UIManager::existing();
  if (!ui || ui->TopPopup() == PopupType::None) return false;
  Release();
  if (m_tapWait > 0) return true;
  // Star3 is last in the list, so it is tapped only when none of the ways out before it can be.
  UIPopup* popup = ui->Popup(ui->TopPopup());
  // Leave a popup by its way out; a rating wants a few stars first (not enough to send anyone
  // to a store page).
  tapNamed(popup ? popup->gameObject() : nullptr, {"Exit", "Cancel", "Close", "Submit", "Star3"});
  return true;
}

bool Autoplayer::Glance() {
  UIInGame* hud = nullptr;
  for (UIInGame* root : m_scene.FindObjectsOfType<UIInGame>())
    if (root->gameObject()->activeInHierarchy()) hud = root;
  if (!hud) return false;
  HudState now;
  now.gameSeconds = m_scene.time().time;
  // The test yields 0 or 1, so this counts the open posts of the Hire kind.
  for (HireInteraction* post : m_scene.FindObjectsOfType<HireInteraction>())
    now.workersHired += post->Open() && post->WorkerUpgradeType() == WorkerUpgradeType::Hire;
  eng::UIButton* travel = hud->StageSelectBtn();
  now.travelShown = travel && travel->gameObject()->activeInHierarchy() && travel->interactable;
  const std::optional<HudGlance> glance = NextGlance(now, m_seen);
  if (!glance) return false;
  for (eng::UIButton* b : hud->gameObject()->GetComponentsInChildren<eng::UIButton>())
    if (b->gameObject()->name == glance->button && b->interactable && b->gameObject()->activeInHierarchy()) {
      Tap(b->RectMin(m_scene.input().screenSize) + b->size * 0.5f);
      Log(glance->what);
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
  // The first level seen is only a baseline: starting at 5 counts nothing, and going from 5 to 7
  // then adds 2.
  if (stage->StageLv != m_lastLevel) {
    if (m_lastLevel != 0 && stage->StageLv > m_lastLevel) {
      m_stepsCompleted += stage->StageLv - m_lastLevel;
      Log(fmt::format("reaches stage level {}", stage->StageLv));
    }
    m_lastLevel = stage->StageLv;
  }
  float dt = m_scene.time().deltaTime;
  if (HandleScreens()) {
    m_timeByKind["popups and adverts"] += dt;
    return;
  }
  // Glances wait until no goal is held, so a walk is not broken off halfway.
  if (!m_hasGoal && Glance()) {
    m_timeByKind["popups and adverts"] += dt;
    return;
  }
  // A tap's lift reaches the game a frame after it was fed; a drag begun meanwhile would be
  // ended by it, and the stick would then ignore every move that follows.
  if (m_tapWait > 0) {
    m_timeByKind["popups and adverts"] += dt;
    return;
  }
  if (!m_hasGoal) {
    const double now = m_scene.time().time;
    const StageView view = GatherStageView(m_scene);
    // Fills m_goal when a rule fits. The filter passes over rules still resting after EndGoal, and
    // with no rule chosen the search is repeated on the next Tick.
    const WorkRule* rule = PickGoal(view, m_goal, [&](const WorkRule& r) {
      auto it = m_restUntil.find(r.name);
      return it != m_restUntil.end() && it->second > now;
    });
    m_hasGoal = rule != nullptr;
    m_rule = rule;
    m_goalKind = rule ? rule->name : "idle";
    m_path.clear();
    m_goalAge = 0;
    m_stayLeft = m_goal.stay;
    m_arrived = false;
    // Kept for EndGoal, which compares it with what is carried at the end to judge whether the
    // goal went wrong.
    m_carriedAtStart = view.carrying;
    if (m_hasGoal) Log(m_goal.what);
  }
  m_timeByKind[m_hasGoal ? m_goalKind : "idle"] += dt;
  if (!m_hasGoal) {
    Release();
    return;
  }
  m_goalAge += dt;
  glm::vec3 me = stage->PlayerTransform()->position();
  // Past kGiveUp the walk stops wherever the player is, and the code below runs out the stay from
  // there.
  if (glm::distance(Flat(me), Flat(m_goal.where)) > kArrive && m_goalAge < kGiveUp) {
    Steer(me, NextWaypoint(me));
    return;
  }
  Release();
  // Stays true once the spot has been reached, even if the player is pushed away later and has to
  // walk back.
  m_arrived |= glm::distance(Flat(me), Flat(m_goal.where)) <= kArrive;
  m_stayLeft -= dt;
  // Give the place a moment to notice us before asking whether the job is done.
  bool finished = m_goal.done && m_goal.stay - m_stayLeft > 1.2f && m_goal.done();
  // With a stay of 5 seconds, done is first asked after 1.2 seconds of standing, and the goal ends
  // after 5 seconds of standing or at an age of 30, whichever comes first.
  if (finished || m_stayLeft <= 0 || m_goalAge >= kGiveUp + m_goal.stay) EndGoal(finished);
}

int Autoplayer::CarriedCount() const {
  Stage* stage = GameManager::instance()->CurrentStage.get();
  PlayerController* player = stage ? stage->GetPlayerController() : nullptr;
  game::Stack* carried = player ? player->CarriedStack() : nullptr;
  return carried ? carried->StackCount() : 0;
}

// m_rule still points at the rule that set the goal, since only the next pick in Tick replaces it.
void Autoplayer::EndGoal(bool done) {
  m_hasGoal = false;
  if (!m_rule || !GoalWentWrong(*m_rule, m_arrived, done, m_carriedAtStart, CarriedCount())) return;
  // Measured in game time: a goal that fails at 100 seconds keeps its rule out until 130.
  m_restUntil[m_rule->name] = m_scene.time().time + kRest;
  Log(fmt::format("gives up on \"{}\" for a while", m_rule->name));
}

std::string Autoplayer::Report() const {
  std::string out = fmt::format("The stage reached level {} ({} progress steps finished while the autoplayer played).\n\n",
                                m_lastLevel, m_stepsCompleted);
  for (const std::string& line : m_log) out += "    " + line + "\n";
  return out;
}

}  // namespace app

/*
 * Plays the game by feeding touch events into the scene's input, as a finger would. Each tick
 * handles adverts and popups first, then picks a goal if there is none, drags the player towards
 * it, and stands there until the goal's own test passes or its time runs out. Paying for a zone is
 * tried before any other work, and the first job that fits is taken. The goal, the path and the
 * finger's state live on between ticks, so the finger is lifted before a tap or a stay. Timed log
 * lines are gathered for a report.
 */
#include "app/autoplayer.h"

#include <fmt/format.h>

#include <limits>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_surface.h"
#include "game/core/camera_follow.h"
#include "game/core/game_manager.h"
#include "game/core/stage.h"
#include "game/core/variable_manager.h"
#include "engine/ui/ui_button.h"
#include "game/core/game_env.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_root.h"
#include "game/save/user_data_manager.h"
#include "game/stations/interaction.h"
#include "game/stations/pay_to_open.h"
#include "game/tutorial/guide_steps.h"
#include "game/characters/customers/path_controller.h"
#include "game/characters/player/player_controller.h"
#include "game/characters/vip/vip_controller.h"
#include "game/characters/customers/waiting_line.h"
#include "game/items/chair_dish_object_stack.h"
#include "game/items/dish_object_stack.h"
#include "game/items/money_object_stack.h"
#include "game/stations/chef_seat.h"
#include "game/stations/cook_object_stack.h"
#include "game/stations/counter_seat.h"
#include "game/stations/fish_object_stack.h"
#include "game/stations/farm_object_stack.h"
#include "game/stations/fishing_seat.h"
#include "game/stations/port_controller.h"
#include "game/stations/ship.h"
#include "game/items/tuna_stack.h"

using namespace game;

namespace app {
namespace {
// Ground distance at which walking stops and the stay begins: 0.5 away counts as arrived, 0.7 does
// not.
constexpr float kArrive = 0.6f;
constexpr float kGiveUp = 25.0f;  // seconds before a goal that can't be reached is dropped

// Drops the height, so distances and directions are measured on the ground. The world's z becomes
// the result's y.
glm::vec2 Flat(glm::vec3 v) { return glm::vec2(v.x, v.z); }
}  // namespace

// The stamp is the scene's own time, to a tenth of a second. Lines pile up for the whole run and
// Report prints only the last of them.
void Autoplayer::Log(const std::string& line) {
  m_log.push_back(fmt::format("{:7.1f}s  {}", m_scene.time().time, line));
}

// Gives the point to walk at now: the next corner of the path, or the goal itself when there is no
// mesh or no path. Call it once per walking tick, because each call counts the frame's time off
// m_replan.
glm::vec3 Autoplayer::NextWaypoint(glm::vec3 me) {
  // Walk the navigation mesh's path so desks and walls are walked round, re-planned now and
  // then because the world changes (stations open, customers move).
  m_replan -= m_scene.time().deltaTime;
  // An empty path is searched for at once, whatever the timer says. That is how a new goal gets
  // its own route: Tick clears m_path and leaves the timer alone.
  if (m_replan <= 0 || m_path.empty()) {
    m_replan = 0.5f;
    m_path.clear();
    if (const eng::NavMesh* mesh = eng::NavMeshFor(m_scene)) m_path = mesh->FindPath(me, m_goal.where);
    // The path's end is replaced by the exact goal, since Tick measures arrival to the goal and
    // not to the point the mesh gave.
    if (!m_path.empty()) m_path.back() = m_goal.where;
  }
  // Corners already reached are dropped, but the last point is kept so there is something left to
  // steer at. With points 0.2, 0.3 and 2.0 away, the first two go and the third is returned.
  while (!m_path.empty() && glm::distance(Flat(me), Flat(m_path.front())) < 0.35f && m_path.size() > 1)
    m_path.erase(m_path.begin());
  return m_path.empty() ? m_goal.where : m_path.front();
}

// Ends the drag if one is open; with the finger already up it feeds nothing, so callers need not
// check first.
void Autoplayer::Release() {
  if (!m_fingerDown) return;
  eng::InputEvent e;
  e.type = eng::InputEvent::Type::Touch;
  e.phase = eng::TouchPhase::Ended;
  e.position = m_anchor;
  m_scene.input().Feed(e);
  m_fingerDown = false;
}

// Feeds one drag movement per call and leaves the finger down until Release. If the two points
// coincide on the ground it feeds nothing, and a drag already open stays as it was.
void Autoplayer::Steer(glm::vec3 from, glm::vec3 to) {
  // Turn the walk direction into a drag on screen, through the camera's own axes so the
  // stick means what it means to a person looking at the screen.
  glm::vec3 right(1, 0, 0), forward(0, 0, 1);
  // Without a camera the world's x and z axes stand in for right and forward.
  if (CameraFollow* cam = CameraFollow::existing()) {
    right = cam->transform().right();
    forward = cam->transform().forward();
  }
  // A tilted camera's forward axis gets shorter when flattened, which would bend the direction, so
  // both axes are brought back to length 1. The length tests keep a near-zero vector from being
  // divided by its own length.
  glm::vec2 r = Flat(right), f = Flat(forward);
  if (glm::length(r) > 1e-4f) r = glm::normalize(r);
  if (glm::length(f) > 1e-4f) f = glm::normalize(f);
  glm::vec2 d = Flat(to - from);
  if (glm::length(d) < 1e-4f) return;
  d = glm::normalize(d);
  // The two dot products say how much of the walk lies along the screen's right and up. If the
  // camera's forward is the world's +x and its right is -z, a walk towards +x gives (0, 1), a drag
  // straight up.
  glm::vec2 screenDir(glm::dot(d, r), glm::dot(d, f));
  if (glm::length(screenDir) < 1e-4f) return;
  screenDir = glm::normalize(screenDir);
  glm::vec2 size = m_scene.input().screenSize;
  eng::InputEvent e;
  e.type = eng::InputEvent::Type::Touch;
  // Only the first call of a drag sets the anchor; later ones measure from the same spot, so a
  // change of course turns the stick without lifting the finger. On a 1000 by 2000 screen the
  // anchor is (500, 600).
  if (!m_fingerDown) {
    m_anchor = glm::vec2(size.x * 0.5f, size.y * 0.3f);
    e.phase = eng::TouchPhase::Began;
    e.position = m_anchor;
    m_scene.input().Feed(e);
    m_fingerDown = true;
  }
  e.phase = eng::TouchPhase::Moved;
  // The drag has a fixed length, so only its direction carries meaning, not how far the goal is. A
  // direction of (0.6, 0.8) moves the finger 72 across and 96 up from the anchor.
  e.position = m_anchor + screenDir * 120.0f;
  m_scene.input().Feed(e);
}

bool Autoplayer::PickGoal(Goal& out) {
  Stage* stage = GameManager::instance()->CurrentStage.get();
  // PickWork uses the current stage without testing it, so this check has to come first.
  if (!stage || !stage->PlayerTransform()) return false;
  glm::vec3 me = stage->PlayerTransform()->position();
  UserDataManager* ud = UserDataManager::instance();
  // Pay the zone the guide arrow points at, else the nearest zone that is shown, when the
  // purse can finish it.
  PayToOpen* best = nullptr;
  // The loop does not stop at a match, so if several guides qualify the last one found wins.
  for (auto* guide : m_scene.FindObjectsOfType<Tutorial_GuideArrow_PayToOpen>())
    if (PayToOpen* zone = guide->Zone(); guide->ArrowShown() && zone && !zone->Open() &&
                                         zone->gameObject()->activeInHierarchy() && ud->Money() >= zone->m_remainPrice)
      best = zone;
  float bestDist = std::numeric_limits<float>::max();
  // Once a guided zone is chosen this loop runs over an empty list, so a nearer zone cannot
  // replace it.
  for (PayToOpen* zone : best ? std::vector<PayToOpen*>{} : m_scene.FindObjectsOfType<PayToOpen>()) {
    // An empty purse rules out every zone here, even one with nothing left to pay.
    if (zone->Open() || ud->Money() <= 0) continue;
    // Only start on a zone the purse can finish, unless nothing else is left to do.
    if (ud->Money() < zone->m_remainPrice) continue;
    float d = glm::distance(me, zone->transform().position());
    if (d < bestDist) best = zone, bestDist = d;
  }
  if (best) {
    PayToOpen* zone = best;
    eng::Ref<PayToOpen> ref(zone);
    // The test runs in later ticks, when the zone may be gone, so it holds a Ref and checks that
    // before use. A zone that has vanished, opened or been hidden ends the stay.
    out = Goal{"pay zone " + best->gameObject()->name, best->transform().position(), 8.0f,
               [ref] { return !ref || ref->Open() || !ref->gameObject()->activeInHierarchy(); }};
    return true;
  }
  return PickWork(out);
}

namespace {
bool Active(const eng::Component* c) { return c && c->isActiveAndEnabled(); }

// Where to stand to use a pile or seat: the middle of its trigger volume on the ground.
glm::vec3 StandPoint(const eng::Component* c) {
  // The first trigger found decides. Without one the component's own position is used, height
  // included; that does no harm to arrival, which Tick measures on the ground.
  for (eng::Collider* col : c->gameObject()->GetComponents<eng::Collider>())
    if (col->isTrigger) {
      glm::vec3 p = col->World().center;
      return glm::vec3(p.x, 0, p.z);
    }
  return c->transform().position();
}
}  // namespace

// Tries the jobs from top to bottom and returns at the first that fits, so the order of the blocks
// is their priority. Moving a block changes what the player prefers. `out` is written only when a
// job is found.
bool Autoplayer::PickWork(Goal& out) {
  Stage* stage = GameManager::instance()->CurrentStage.get();
  PlayerController* me = stage->GetPlayerController();
  if (!me) return false;
  Stack* carried = me->CarriedStack();
  // A count above zero implies a pile, so the conditions below test `carrying` before they touch
  // `carried`.
  const int carrying = carried ? carried->StackCount() : 0;
  glm::vec3 here = me->transform().position();
  // Returns the closest active entry that `ok` accepts, or null if there is none. The comparison
  // is strict, so with entries 4, 2 and 2 away the first of the two nearer ones is kept.
  // `list.front()` only supplies the type and is not run, so an empty list is fine.
  auto nearest = [&](auto list, auto&& ok) {
    std::remove_reference_t<decltype(list.front())> best = nullptr;
    float bestDist = std::numeric_limits<float>::max();
    for (auto* c : list) {
      if (!Active(c) || !ok(c)) continue;
      float d = glm::distance(here, c->transform().position());
      if (d < bestDist) best = c, bestDist = d;
    }
    return best;
  };
  eng::Ref<PlayerController> self(me);
  // Looks the pile up afresh at each call instead of keeping the pointer from now. No player or no
  // pile counts as empty, which ends the stay.
  auto carriedEmpty = [self] {
    Stack* s = self ? self->CarriedStack() : nullptr;
    return !s || s->StackCount() == 0;
  };

  // A customer waits to pay and nobody works the counter: serve them.
  for (CounterSeat* counter : m_scene.FindObjectsOfType<CounterSeat>()) {
    bool waiting = counter->CurrentPayCustomer() != nullptr;
    if (PathController* paths = stage->PathManager())
      for (auto& line : paths->CounterWaitingLines())
        if (line && line->Customer()) waiting = true;
    // A worker at the counter makes the job needless, unless that worker is the player, who must
    // be able to choose the same counter again.
    if (!waiting || (counter->HasWorker() && !counter->WorkerIsPlayer())) continue;
    eng::Ref<CounterSeat> ref(counter);
    out = Goal{"serves at the counter", StandPoint(counter), 12.0f, [ref, stage = eng::Ref<Stage>(stage)] {
                 if (!ref || ref->CurrentPayCustomer()) return false;
                 if (PathController* paths = stage ? stage->PathManager() : nullptr)
                   for (auto& line : paths->CounterWaitingLines())
                     if (line && line->Customer()) return false;
                 return true;
               }};
    return true;
  }
  // A VIP waits at its seat with a bonus: stand by it and take the offer.
  for (VIPController* vip : m_scene.FindObjectsOfType<VIPController>()) {
    if (!vip->CurSeat() || vip->AdPending() || vip->CustomerState() == CustomerState::Leave) continue;
    eng::Ref<VIPController> ref(vip);
    // The stay outlasts the interaction time by three seconds: with an interaction time of 2, the
    // player stands there for up to 5.
    out = Goal{"takes the VIP's offer", vip->transform().position(),
               VariableManager::instance()->VIPInteractionTime + 3.0f, [ref] {
                 return !ref || !ref->CurSeat() || ref->CustomerState() == CustomerState::Leave;
               }};
    return true;
  }
  // Money on a pile.
  if (auto* pile = nearest(m_scene.FindObjectsOfType<MoneyObjectStack>(), [](MoneyObjectStack* p) {
        return p->StackCount() > 0 || p->OverCount() > 0 || UserDataManager::instance()->MoneyStack() > 0;
      })) {
    eng::Ref<MoneyObjectStack> ref(pile);
    out = Goal{"collects money", StandPoint(pile), 4.0f,
               [ref] {
                 return !ref || (ref->StackCount() == 0 && ref->OverCount() == 0 &&
                                 UserDataManager::instance()->MoneyStack() == 0);
               }};
    return true;
  }
  // A whole tuna goes to a tuna table's board that has none to cut.
  auto carriesTuna = [self] {
    Stack* s = self ? self->CarriedStack() : nullptr;
    for (int32_t i = 0; s && i < s->StackCount(); ++i)
      if (PickupObject* p = s->ItemAt(i); p && p->PickupObjectType() == PickupObjectType::Tuna) return true;
    return false;
  };
  // Found once for both tuna jobs below. With no board free, the tuna is neither delivered nor
  // fetched.
  auto* board = nearest(m_scene.FindObjectsOfType<TunaStack>(), [](TunaStack* t) { return !t->Max(); });
  if (board && carriesTuna()) {
    // The test looks at the hands and not at the board, so the stay goes on while any tuna is
    // still carried.
    out = Goal{"brings the tuna to the tuna table", StandPoint(board), 5.0f, [carriesTuna] { return !carriesTuna(); }};
    return true;
  }
  // The ship waits at the pier with a tuna that a board can take.
  if (PortController* port = stage->GetPortController(); port && board && !carriesTuna())
    if (Ship* ship = port->UseShip(); ship && ship->ShipState() == ShipState::PortStay && ship->Tuna()) {
      eng::Ref<Ship> ref(ship);
      // Taken from the pier, where the ship's volume reaches.
      eng::Transform* pier = port->NPCTransform();
      // If the port has no such transform, the ship's own stand point is used instead.
      out = Goal{"fetches the ship's tuna", pier ? pier->position() : StandPoint(ship),
                 VariableManager::instance()->ShipInteractionTime + 10.0f,
                 [ref] { return !ref || !ref->Tuna(); }};
      return true;
    }
  // Crops go to a chef who cooks anything.
  auto takesCrops = [](CookObjectStack* p) {
    return !p->Max() && (p->m_fishType == PickupObjectType::None || IsFarmProduce(p->m_fishType));
  };
  if (carrying > 0 && carried->IsGetFarm())
    if (auto* pile = nearest(m_scene.FindObjectsOfType<CookObjectStack>(), takesCrops)) {
      out = Goal{"brings crops to the chef", StandPoint(pile), 5.0f, carriedEmpty};
      return true;
    }
  // Deliver what is carried.
  if (carrying > 0 && carried->IsGetFish()) {
    if (auto* pile = nearest(m_scene.FindObjectsOfType<CookObjectStack>(), [](CookObjectStack* p) { return !p->Max(); })) {
      out = Goal{"brings fish to the chef", StandPoint(pile), 5.0f, carriedEmpty};
      return true;
    }
  }
  if (carrying > 0 && carried->IsGetDish()) {
    // When no washer has room the search goes on to the later jobs with the plates still in hand.
    if (auto* washer = nearest(m_scene.FindObjectsOfType<DishObjectStack>(), [](DishObjectStack* p) { return !p->Max(); })) {
      out = Goal{"takes plates to the washer", StandPoint(washer), 5.0f, carriedEmpty};
      return true;
    }
  }
  // Cook when fish waits on a chef's board and no cook works it.
  if (auto* chef = nearest(m_scene.FindObjectsOfType<ChefSeat>(), [](ChefSeat* c) {
        return c->StackCount() > 0 && (!c->HasWorker() || c->WorkerIsPlayer());
      })) {
    eng::Ref<ChefSeat> ref(chef);
    out = Goal{"cooks", StandPoint(chef), 20.0f, [ref] { return !ref || ref->StackCount() == 0; }};
    return true;
  }
  // Dirty plates, when a washer can take them.
  bool washerOpen = false;
  // A full or disabled washer does not count; without an open one, plates picked up would have
  // nowhere to go.
  for (DishObjectStack* w : m_scene.FindObjectsOfType<DishObjectStack>()) washerOpen |= Active(w) && !w->Max();
  if (washerOpen && carrying == 0)
    if (auto* plates = nearest(m_scene.FindObjectsOfType<ChairDishObjectStack>(),
                               [](ChairDishObjectStack* p) { return p->StackCount() > 0; })) {
      eng::Ref<ChairDishObjectStack> ref(plates);
      out = Goal{"picks up plates", StandPoint(plates), 3.0f, [ref] { return !ref || ref->StackCount() == 0; }};
      return true;
    }
  // Fish ready on a pile.
  if (!(carrying > 0 && !carried->IsGetFish()))
    if (auto* pile = nearest(m_scene.FindObjectsOfType<FishObjectStack>(), [](FishObjectStack* p) { return p->StackCount() >= 2; })) {
      // Two fish are needed to make the walk worthwhile, but the stay runs until the pile is
      // empty, so the last fish is taken too.
      eng::Ref<FishObjectStack> ref(pile);
      out = Goal{"picks up fish", StandPoint(pile), 4.0f, [ref] { return !ref || ref->StackCount() == 0; }};
      return true;
    }
  // Ripe crops, when a chef can take them.
  bool cropsWanted = false;
  // One active board with room for crops is enough. If every such board is full, the farm is left
  // alone.
  for (CookObjectStack* p : m_scene.FindObjectsOfType<CookObjectStack>()) cropsWanted |= Active(p) && takesCrops(p);
  if (cropsWanted && (carrying == 0 || carried->IsGetFarm()))
    if (auto* farm = nearest(m_scene.FindObjectsOfType<FarmObjectStack>(), [](FarmObjectStack* p) { return p->StackCount() >= 2; })) {
      eng::Ref<FarmObjectStack> ref(farm);
      out = Goal{"harvests", StandPoint(farm), 3.0f, [ref] { return !ref || ref->StackCount() == 0; }};
      return true;
    }
  // Otherwise fish.
  if (auto* seat = nearest(m_scene.FindObjectsOfType<FishingSeat>(), [](FishingSeat* s) {
        return (!s->HasWorker() || s->WorkerIsPlayer()) && s->HasRoom();
      })) {
    eng::Ref<FishingSeat> ref(seat);
    // Fishing comes last and is cut off after 14 seconds even if there is room left. A new job is
    // looked for only when a goal ends, so this limit lets more pressing work in again.
    out = Goal{"fishes", StandPoint(seat), 14.0f, [ref] { return !ref || !ref->HasRoom(); }};
    return true;
  }
  // Nothing to do: Tick lifts the finger and asks again on the next tick.
  return false;
}

// The steering finger is lifted first, so that the tap does not begin while a drag is still open.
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
  // Holds back the next tap on a screen for half a second, so one popup is not tapped on every
  // frame while it reacts.
  m_tapWait = 0.5f;
}

// True means a screen has the player's attention. Tick then returns at once, so neither the walk
// nor the goal's clocks advance meanwhile.
bool Autoplayer::HandleScreens() {
  // Unscaled time is used so that the wait still runs out when the game's time is slowed or
  // stopped.
  m_tapWait -= m_scene.time().unscaledDeltaTime;
  glm::vec2 screen = m_scene.input().screenSize;
  // Taps one button at most. The names are the outer loop, so their order is the preference: with
  // both "Exit" and "Submit" present, "Exit" is tapped wherever it sits among the children.
  auto tapNamed = [&](eng::GameObject* root, std::initializer_list<const char*> names) {
    if (!root) return false;
    for (const char* name : names)
      for (eng::UIButton* b : root->GetComponentsInChildren<eng::UIButton>())
        if (b->gameObject()->name == name && b->interactable) {
          // Aims at the middle of the button: a corner at (100, 200) and a size of (80, 40) give
          // (140, 220).
          Tap(b->RectMin(screen) + b->size * 0.5f);
          Log(std::string("taps ") + name);
          return true;
        }
    return false;
  };
  // The cast gives null for any other kind of ad service, and the whole block is then skipped.
  if (auto* ads = dynamic_cast<eng::LocalAdService*>(game::Env().ads); ads && ads->Showing()) {
    Release();
    // While the advert still counts down nothing is tapped, yet the function returns true and the
    // player waits.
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
  // The popup may still be on top just after a tap, so it goes on holding the player back without
  // being tapped again.
  if (m_tapWait > 0) return true;
  UIPopup* popup = ui->Popup(ui->TopPopup());
  // Leave a popup by its way out; a rating wants a few stars first (not enough to send anyone
  // to a store page).
  tapNamed(popup ? popup->gameObject() : nullptr, {"Exit", "Cancel", "Close", "Submit", "Star3"});
  // True even if no button matched, so the player stands still for as long as the popup is on top.
  return true;
}

void Autoplayer::Tick() {
  Stage* stage = GameManager::instance()->CurrentStage.get();
  if (!stage || !stage->PlayerTransform()) {
    Release();
    return;
  }
  // A rise from 3 to 5 counts as two steps. While m_lastLevel is 0 the level is only noted as the
  // starting point, and a drop moves that point down without taking steps away.
  if (stage->StageLv != m_lastLevel) {
    if (m_lastLevel != 0 && stage->StageLv > m_lastLevel) {
      m_stepsCompleted += stage->StageLv - m_lastLevel;
      Log(fmt::format("stage level {}", stage->StageLv));
    }
    m_lastLevel = stage->StageLv;
  }
  float dt = m_scene.time().deltaTime;
  // Screens come before goals, because a drag fed while a popup is up would land on the popup's
  // screen.
  if (HandleScreens()) return;
  if (!m_hasGoal) {
    m_hasGoal = PickGoal(m_goal);
    // The old goal's route, age and remaining stay must all be reset here, or the new goal would
    // inherit them.
    m_path.clear();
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
  // A player pushed off the spot walks back, and the stay is paused meanwhile. Once the goal is
  // kGiveUp seconds old this branch is closed even if the place was not reached, and the stay runs
  // down wherever the player stands.
  if (glm::distance(Flat(me), Flat(m_goal.where)) > kArrive && m_goalAge < kGiveUp) {
    Steer(me, NextWaypoint(me));
    return;
  }
  Release();
  // Only standing time is taken off. With a stay of 4 seconds, `done` is first asked when less
  // than 2.8 remain; a goal without a `done` uses its full stay.
  m_stayLeft -= dt;
  // Give the place a moment to notice us before asking whether the job is done.
  bool finished = m_goal.done && m_goal.stay - m_stayLeft > 1.2f && m_goal.done();
  // The age limit covers walking and standing together: a stay of 8 seconds ends the goal at 33 at
  // the latest, even if the player keeps being moved away. The next tick then picks anew.
  if (finished || m_stayLeft <= 0 || m_goalAge >= kGiveUp + m_goal.stay) m_hasGoal = false;
}

std::string Autoplayer::Report() const {
  std::string out = fmt::format("The autoplayer completed {} progress steps.\n\n", m_stepsCompleted);
  // Keeps the last 200 lines: with 250 logged, printing starts at index 50. The size is tested
  // first because an unsigned subtraction would wrap round on a shorter log.
  size_t from = m_log.size() > 200 ? m_log.size() - 200 : 0;
  for (size_t i = from; i < m_log.size(); ++i) out += "    " + m_log[i] + "\n";
  return out;
}

}  // namespace app

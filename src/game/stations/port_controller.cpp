/*
 * Sends a ship along a curved route, with stops in port, and starts a new voyage after a random
 * wait. Initialize must run first: it measures the route into a polyline with running lengths and
 * prepares the ship, hidden. Update then acts on the ship's state, counting down to GenerateShip
 * in Disable and calling Sail in PortIn and PortOut. Sail advances one travelled distance, which
 * PositionAt turns into a place on the polyline. In PortStay and None nothing moves from here, so
 * the state has to be changed elsewhere before the ship goes on.
 */
#include "game/stations/port_controller.h"

#include <algorithm>
#include <exception>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/templates/field_reader.h"
#include "engine/core/function.h"
#include "game/core/game_env.h"
#include "game/core/variable_manager.h"
#include "game/stations/ship.h"

namespace game {

namespace {
// The share of the way the ship turns toward its heading each frame.
constexpr float kTurnBlend = 0.2f;
}  // namespace

void ShipRoute::Read(eng::FieldReader& r) {
  r.Ref("BezierCurvePrev", BezierCurvePrev);
  r.Ref("BezierCurveNext", BezierCurveNext);
  r.Field("ChangeEuler", ChangeEuler);
  r.Field("PortStay", PortStay);
}

// Without a handle the route point itself serves as the control point. A bend with no handle at
// either end becomes a straight line.
glm::vec3 ShipRoute::PrevControl() const {
  eng::GameObject* go = BezierCurvePrev.get();
  return go ? go->transform().position() : Route().position();
}

glm::vec3 ShipRoute::NextControl() const {
  eng::GameObject* go = BezierCurveNext.get();
  return go ? go->transform().position() : Route().position();
}

void PortController::Read(eng::FieldReader& r) {
  r.Ref("m_zone", m_zone);
  r.Ref("m_npcTransform", m_npcTransform);
  r.Field("m_shipObject", m_shipObject);
  r.RefList("routes", routes);
}

eng::Transform* PortController::Ship() const {
  game::Ship* ship = m_useShip.get();
  return ship ? &ship->transform() : nullptr;
}

eng::Transform* PortController::NPCTransform() const {
  eng::GameObject* go = m_npcTransform.get();
  return go ? &go->transform() : nullptr;
}

bool PortController::ZoneShown() const {
  eng::GameObject* zone = m_zone.get();
  return zone && zone->activeSelf();
}

void PortController::ShowZone(bool show) {
  if (eng::GameObject* zone = m_zone.get()) zone->SetActive(show);
}

void PortController::ShowShip(bool show) {
  if (game::Ship* ship = m_useShip.get()) ship->gameObject()->SetActive(show);
}

void PortController::Initialize() {
  SampleRoute();
  m_generateTime = VariableManager::instance()->GetRandomShipGenerateTime();
  // A ship that already exists is kept, so a repeated Initialize does not create a second one.
  if (!m_useShip && !m_shipObject.empty() && game::HasEnv() && game::Env().templates) {
    // A template that fails to load is logged and leaves the port without a ship. The other
    // methods check for that, and Update returns early.
    try {
      eng::GameObject* go = game::Env().templates->Instantiate(scene(), m_shipObject, &transform());
      m_useShip = go ? go->GetComponent<game::Ship>() : nullptr;
      if (go && !m_useShip) eng::log::Error("The ship template has no Ship: " + m_shipObject);
    } catch (const std::exception& e) {
      eng::log::Error("Ship " + m_shipObject + ": " + e.what());
    }
  }
  // None also holds back the countdown, which runs only in Disable, so the first voyage does not
  // start by itself.
  if (game::Ship* ship = m_useShip.get()) ship->SetState(ShipState::None);
  ShowShip(false);
  ShowZone(false);
  reverseDirection = false;
}

void PortController::SampleRoute() {
  m_pointLengthList.clear();
  m_pointPositionList.clear();
  m_lengthList.clear();
  std::vector<ShipRoute*> points;
  for (auto& r : routes)
    if (ShipRoute* p = r.get()) points.push_back(p);
  if (points.empty()) return;
  float length = 0;
  m_pointLengthList.push_back(0);
  m_pointPositionList.push_back(points.front()->Route().position());
  // Holds one entry per route point, the distance at which it is reached: bends 10 and 5 long give
  // 0, 10, 15. The other two lists hold one entry per sample and must stay equal in length.
  m_lengthList.push_back(0);
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const ShipRoute& a = *points[i];
    const ShipRoute& b = *points[i + 1];
    const glm::vec3 p1 = a.Route().position(), p2 = a.NextControl(), p3 = b.PrevControl(), p4 = b.Route().position();
    // Whole steps, so that every bend ends exactly on its route point.
    for (int s = 0; s <= kSamplesPerBend; ++s) {
      const glm::vec3 p = eng::Function::GetBezier(p1, p2, p3, p4, float(s) / float(kSamplesPerBend));
      // The sample at s = 0 repeats the end of the previous bend and adds no length, so distances
      // run on smoothly from bend to bend.
      length += glm::distance(m_pointPositionList.back(), p);
      m_pointLengthList.push_back(length);
      m_pointPositionList.push_back(p);
    }
    m_lengthList.push_back(length);
  }
}

void PortController::GenerateShip(bool free) {
  game::Ship* ship = m_useShip.get();
  ShipRoute* first = routes.empty() ? nullptr : routes.front().get();
  // A voyage needs at least two measured route points. This also refuses to start before
  // SampleRoute has filled the list.
  if (!ship || !first || m_lengthList.size() < 2) return;
  ShowShip(true);
  ship->transform().SetPosition(first->Route().position());
  ship->transform().SetRotation(first->Route().rotation());
  // Reset along with the position, or the first turn would be taken from where the last voyage
  // ended.
  m_lastShipPosition = first->Route().position();
  ship->MoveLength = 0;
  ship->Initialize(free);
  ship->m_npcTargetTransform = m_npcTransform;
  // The ship already stands on point 0, so point 1 is the next to reach. The sample index restarts
  // too, because PositionAt only moves it forward.
  m_step = 1;
  m_pointStep = 0;
  reverseDirection = false;
}

void PortController::ReturnShip() {
  if (game::Ship* ship = m_useShip.get()) {
    // Disable is the state in which Update counts down, so this together with the new random time
    // sets up the next voyage.
    ship->SetState(ShipState::Disable);
    // A tuna still on board would never be seen again; it goes back to the pool.
    ship->Unload();
  }
  ShowShip(false);
  ShowZone(false);
  m_generateTime = VariableManager::instance()->GetRandomShipGenerateTime();
}

void PortController::Update() {
  game::Ship* ship = m_useShip.get();
  if (!ship) return;
  const float dt = scene().time().deltaTime;
  switch (ship->ShipState()) {
    case ShipState::PortIn:
    case ShipState::PortOut: Sail(dt); break;
    case ShipState::Disable:
      m_generateTime -= dt;
      if (m_generateTime < 0) GenerateShip(false);
      break;
    case ShipState::PortStay:
    case ShipState::None: break;
  }
}

void PortController::Sail(float dt) {
  game::Ship* ship = m_useShip.get();
  const int32_t last = int32_t(m_lengthList.size()) - 1;
  // A stop at the last route point ends the voyage once the ship sails on from it.
  if (m_step > last) {
    ReturnShip();
    return;
  }
  const float next = ship->MoveLength + VariableManager::instance()->ShipSpeed * dt;
  // Every route point passed in this frame, in order: a long frame must not sail through a
  // stop or past the end of the route.
  while (m_step <= last && next >= m_lengthList[size_t(m_step)]) {
    const ShipRoute* point = routes[size_t(m_step)].get();
    const bool stay = point && point->PortStay;
    // The flag of the point just passed holds for the stretch after it, letting the ship travel
    // stern first until another point changes it.
    reverseDirection = point && point->ChangeEuler;
    ShowZone(stay);
    ++m_step;
    if (stay) {
      ship->SetState(ShipState::PortStay);
      // The ship is set back to the stop's exact distance, and the rest of the frame's travel is
      // dropped. m_step has already moved on, hence the minus one.
      ship->MoveLength = m_lengthList[size_t(m_step - 1)];
      PlaceShip();
      return;
    }
  }
  ship->MoveLength = next;
  PlaceShip();
  if (m_step > last) ReturnShip();
}

// Finds the first sample at or beyond the given length and interpolates from the one before it.
// The search resumes where the last call stopped, so lengths must not decrease within a voyage.
glm::vec3 PortController::PositionAt(float length) {
  const int32_t n = int32_t(m_pointPositionList.size());
  if (n == 0) return transform().position();
  if (n == 1) return m_pointPositionList.front();
  while (m_pointStep < n && m_pointLengthList[size_t(m_pointStep)] < length) ++m_pointStep;
  // The first sample has length 0, so the index can stand at 0 at the start; past the end it
  // would run off the list. The ship stays on the polyline at both ends.
  const int32_t k = std::clamp(m_pointStep, 1, n - 1);
  const glm::vec3 a = m_pointPositionList[size_t(k - 1)], b = m_pointPositionList[size_t(k)];
  const float segment = glm::distance(a, b);
  // Bends meet in a repeated sample; a zero-length piece has no direction.
  if (segment <= 1e-6f) return b;
  // For samples at 4 and 8 and a length of 6, along is 2 of 4, the midpoint.
  const float along = std::clamp(length - m_pointLengthList[size_t(k - 1)], 0.0f, segment);
  return a + (b - a) / segment * along;
}

void PortController::PlaceShip() {
  game::Ship* ship = m_useShip.get();
  if (!ship) return;
  const glm::vec3 p = PositionAt(ship->MoveLength);
  eng::Transform& t = ship->transform();
  t.SetPosition(p);
  glm::vec3 motion = p - m_lastShipPosition;
  m_lastShipPosition = p;
  // Height is dropped so that the ship turns only about the vertical and does not tilt on a
  // sloping route.
  motion.y = 0;
  // Without horizontal movement there is no direction to face, so the old rotation stays.
  if (glm::length(motion) <= 1e-6f) return;
  const glm::quat facing = eng::LookRotation(reverseDirection ? -motion : motion);
  // Each placement closes a fifth of the remaining angle: with a steady heading, three of them
  // leave 0.8 cubed, about 51 percent.
  t.SetRotation(glm::slerp(t.rotation(), facing, kTurnBlend));
}

}  // namespace game

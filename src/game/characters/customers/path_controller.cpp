/*
 * Turns route points into queues and walking routes, and passes waiting customers on to a chair or
 * to the counter. Initialize must run first: it lays out queue places one WaitingDistance apart,
 * links each to its neighbours and hands it a callback into this controller; until then the queue
 * and entrance getters return null. A chair is filled from either side, by a customer at a waiting
 * place or by a chair asking for one, and both ways end in SendToChair.
 */
#include "game/characters/customers/path_controller.h"

#include <fmt/format.h>

#include <stdexcept>

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/templates/field_reader.h"
#include "game/characters/customers/chair_seat.h"
#include "game/characters/customers/customer_controller.h"
#include "game/characters/customers/waiting_line.h"
#include "game/core/game_manager.h"
#include "game/core/game_sound.h"
#include "game/core/stage.h"
#include "game/core/variable_manager.h"
#include "game/save/user_data_manager.h"
#include "game/stations/counter_seat.h"

namespace game {

namespace {

Stage* CurrentStage() {
  GameManager* gm = GameManager::existing();
  return gm ? gm->CurrentStage.get() : nullptr;
}

}  // namespace

void PathData::Read(eng::FieldReader& r) { r.RefList("Routes", Routes); }

// Listed routes win over children: once Routes has an entry the children are ignored, even if
// every listed handle is dead and the result is empty.
std::vector<eng::Transform*> PathData::Points() const {
  std::vector<eng::Transform*> out;
  if (!Routes.empty()) {
    for (auto& p : Routes)
      if (eng::GameObject* go = p.get()) out.push_back(&go->transform());
    return out;
  }
  for (eng::Transform* child : transform().children()) out.push_back(child);
  return out;
}

void PathController::Read(eng::FieldReader& r) {
  r.Ref("m_vipSeat", m_vipSeat);
  r.RefList("m_watingRoute", m_watingRoute);
  r.RefList("m_watingCounterRoute", m_watingCounterRoute);
  r.RefList("m_customerVisitRoutes", m_customerVisitRoutes);
  r.RefList("m_workerVisitRoutes", m_workerVisitRoutes);
  r.Field("m_audio", m_audio);
}

// All routes run into one list, front first, so the last place of one route is followed in the
// queue by the first place of the next.
template <class Line>
std::vector<eng::Ref<Line>> PathController::LayOut(const std::vector<eng::Ref<PathData>>& routes) {
  std::vector<eng::Ref<Line>> out;
  const float d = VariableManager::instance()->WaitingDistance;
  auto place = [&](glm::vec3 position, glm::quat rotation) {
    eng::GameObject* go = scene().CreateObject("WaitingLine", &transform());
    go->transform().SetPosition(position);
    go->transform().SetRotation(rotation);
    out.emplace_back(go->AddComponent<Line>());
  };
  for (auto& routeRef : routes) {
    PathData* route = routeRef.get();
    if (!route) continue;
    const std::vector<eng::Transform*> points = route->Points();
    if (points.empty()) continue;
    // Every place faces the front of the queue.
    for (size_t j = 0; j + 1 < points.size(); ++j)
      if (points[j + 1]->position() != points[j]->position()) points[j + 1]->LookAt(points[j]->position());
    place(points[0]->position(), points[0]->rotation());
    // At a distance of 0 the walk below would never advance, so it is not started; the negated
    // test also catches NaN.
    if (!(d > 0)) {
      eng::log::Error(fmt::format("WaitingDistance {} leaves one place per route", d));
      continue;
    }
    // `s` is measured from point k along the segment k -> k + 1. A carried-over distance may
    // pass several short segments before it lies on the route again.
    size_t k = 0;
    float s = d;
    // With segments of 3 and 2 and a distance of 2, places come at 0, 2 and 4 along the route: s
    // reaches 4, gives up 3 for the first segment and lands 1 into the second.
    while (k + 1 < points.size()) {
      const glm::vec3 from = points[k]->position();
      const glm::vec3 to = points[k + 1]->position();
      const float length = glm::length(to - from);
      // s stays above zero, so a segment of zero length is passed over here and does not reach the
      // division below.
      if (s > length) {
        s -= length;
        ++k;
        continue;
      }
      place(from + (to - from) * (s / length), points[k + 1]->rotation());
      s += d;
    }
  }
  return out;
}

// A route without points is left out, so each list returned has a first element; RandomFirst
// relies on that.
std::vector<std::vector<eng::Ref<VisitLine>>> PathController::BuildVisitLines(
    const std::vector<eng::Ref<PathData>>& routes) {
  std::vector<std::vector<eng::Ref<VisitLine>>> out;
  for (auto& routeRef : routes) {
    PathData* route = routeRef.get();
    if (!route) continue;
    std::vector<eng::Ref<VisitLine>> lines;
    for (eng::Transform* point : route->Points()) {
      VisitLine* line = point->gameObject()->GetComponent<VisitLine>();
      if (!line) line = point->gameObject()->AddComponent<VisitLine>();
      lines.emplace_back(line);
    }
    // A second pass, because a point can be linked only when the one after it has its component.
    // For points A, B and C the links are A to B, B to C, and C to null.
    for (size_t i = 0; i < lines.size(); ++i) lines[i]->Initialize(i + 1 < lines.size() ? lines[i + 1].get() : nullptr);
    if (!lines.empty()) out.push_back(std::move(lines));
  }
  return out;
}

void PathController::Initialize() {
  if (m_initialized) return;
  m_initialized = true;
  m_waitingLineList = LayOut<WaitingLine>(m_watingRoute);
  m_waitingCountLineList = LayOut<CounterWaitingLine>(m_watingCounterRoute);

  // The callbacks hold a handle, not a raw pointer, so one that fires after the controller is gone
  // does nothing.
  eng::Ref<PathController> self(this);
  WaitingLine::EnterAction enter = [self](WaitingLine& line) {
    if (PathController* p = self.get()) p->EnterSushibar(line);
  };
  for (size_t i = 0; i < m_waitingLineList.size(); ++i)
    m_waitingLineList[i]->Initialize(i > 0 ? m_waitingLineList[i - 1].get() : nullptr,
                                     i + 1 < m_waitingLineList.size() ? m_waitingLineList[i + 1].get() : nullptr,
                                     enter);

  if (!m_waitingCountLineList.empty()) {
    CounterSeat* counter = nullptr;
    if (Stage* stage = CurrentStage()) {
      // A failed lookup is logged and the queue is still set up; with a null counter EnterCounter
      // does nothing. Only the front place is given the counter.
      try {
        counter = stage->Counter(1);
      } catch (const std::exception& e) {
        eng::log::Error(fmt::format("The counter queue has no counter: {}", e.what()));
      }
    }
    m_waitingCountLineList.front()->SetCounter(counter);
  }
  WaitingLine::EnterAction enterCounter = [self](WaitingLine& line) {
    if (PathController* p = self.get()) p->EnterCounter(line);
  };
  for (size_t i = 0; i < m_waitingCountLineList.size(); ++i)
    m_waitingCountLineList[i]->Initialize(
        i > 0 ? m_waitingCountLineList[i - 1].get() : nullptr,
        i + 1 < m_waitingCountLineList.size() ? m_waitingCountLineList[i + 1].get() : nullptr, enterCounter);

  m_customerVisitLines = BuildVisitLines(m_customerVisitRoutes);
  m_workerVisitLines = BuildVisitLines(m_workerVisitRoutes);
}

WaitingLine* PathController::FirstWaitingList() const {
  return m_waitingLineList.empty() ? nullptr : m_waitingLineList.front().get();
}

WaitingLine* PathController::FirstCounterWaitingList() const {
  return m_waitingCountLineList.empty() ? nullptr : m_waitingCountLineList.front().get();
}

CounterSeat* PathController::QueueCounter() const {
  const CounterWaitingLine* front = m_waitingCountLineList.empty() ? nullptr : m_waitingCountLineList.front().get();
  return front ? front->Counter() : nullptr;
}

VisitLine* PathController::RandomFirst(const std::vector<std::vector<eng::Ref<VisitLine>>>& routes) {
  if (routes.empty()) return nullptr;
  const auto& route = routes[size_t(scene().random().Range(0, int(routes.size())))];
  return route.front().get();
}

VisitLine* PathController::GetRandomCustomerGenerate() { return RandomFirst(m_customerVisitLines); }
VisitLine* PathController::GetRandomWorkerGenerate() { return RandomFirst(m_workerVisitLines); }

// Asks only whether somebody holds the place; GetCounterWaitingLine also requires that no incoming
// customer is counted for it.
WaitingLine* PathController::GetWaitingLine() const {
  for (auto& l : m_waitingLineList)
    if (WaitingLine* line = l.get(); line && !line->HasCustomer()) return line;
  return nullptr;
}

WaitingLine* PathController::GetCounterWaitingLine() const {
  for (auto& l : m_waitingCountLineList)
    if (WaitingLine* line = l.get(); line && !line->HasCustomer() && line->IncommingCustomerCount() == 0) return line;
  return nullptr;
}

bool PathController::SushibarOpen() {
  Stage* stage = CurrentStage();
  return stage && stage->SushibarOpen;
}

void PathController::EnterSushibar() {
  WaitingLine* front = FirstWaitingList();
  if (SushibarOpen() && front && front->HasCustomer()) EnterSushibar(*front);
}

void PathController::EnterSushibar(WaitingLine& waitingLine) {
  if (!SushibarOpen() || !waitingLine.Customer()) return;
  Stage* stage = CurrentStage();
  // With no chair to be had, the customer simply stays at his place.
  ChairSeat* chair = stage ? stage->GetSushibarChair() : nullptr;
  if (chair) SendToChair(waitingLine, *chair);
}

void PathController::EnterSushibar(ChairSeat& chair) {
  WaitingLine* front = FirstWaitingList();
  if (!SushibarOpen() || !front || !front->Customer() || chair.HasCustomer()) return;
  SendToChair(*front, chair);
}

// The customer is read once at the start, before GetNextCustomer moves the queue on. That call
// comes after SeatCustomer, so whatever the move sets off runs with this chair already given away.
void PathController::SendToChair(WaitingLine& waitingLine, ChairSeat& chair) {
  CustomerContoller* customer = waitingLine.Customer();
  if (!customer) return;
  customer->LeaveWaitingCount();
  UserDataManager::instance()->AddSushibarCustomer(chair.No(), 0);
  customer->SetSeatTarget(&chair, chair.NPCTransform()->position());
  chair.SeatCustomer(customer);
  waitingLine.GetNextCustomer();
  sound::Play(m_audio);
}

// The callback passes a plain WaitingLine, hence the cast. Unlike SendToChair, this does not move
// the queue: the customer is only registered with the counter.
void PathController::EnterCounter(WaitingLine& waitingLine) {
  auto* line = dynamic_cast<CounterWaitingLine*>(&waitingLine);
  CounterSeat* counter = line ? line->Counter() : nullptr;
  if (CustomerContoller* customer = waitingLine.Customer(); counter && customer) counter->RegistPayHuman(customer);
}

}  // namespace game

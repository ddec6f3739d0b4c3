#pragma once
// The customers' routes, queues and seats of a stage. Initialize builds, once per stage, the
// queue places along the authored waiting routes, the counter queue along its routes, and a
// visit line on every point of the entrance routes; from then on it hands them out and lets
// customers in from the queue to the chairs.
//
// JSON:
//   { "type": "PathController", "m_vipSeat": "VIPSeat",
//     "m_watingRoute": ["WaitingRoute"], "m_watingCounterRoute": ["CounterRoute"],
//     "m_customerVisitRoutes": ["CustomerEntrance"], "m_workerVisitRoutes": ["WorkerEntrance"],
//     "m_audio": "Enter" }
// each route an object with a PathData. Several waiting routes form one long queue, in order.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class GameObject;
class Transform;
}

namespace game {

class ChairSeat;
class CounterSeat;
class CustomerContoller;
class VIPSeat;
class VisitLine;
class WaitingLine;
class CounterWaitingLine;

// One route: its points in walking order (toward the front for a queue).
// JSON: { "type": "PathData", "Routes": ["P0", "P1", ...] }; without "Routes" the object's
// children are the points, in order.
class PathData : public eng::Component {
 public:
  void Read(eng::FieldReader& reader) override;
  void Awake() override { SetUpdating(false); }
  std::vector<eng::Transform*> Points() const;

  std::vector<eng::Ref<eng::GameObject>> Routes;
};

class PathController : public eng::Component {
 public:
  void Read(eng::FieldReader& reader) override;
  void Awake() override { SetUpdating(false); }

  // Builds the places; a second call adds nothing.
  virtual void Initialize();

  WaitingLine* FirstWaitingList() const;
  WaitingLine* FirstCounterWaitingList() const;
  // The counter the counter queue leads to, the one its front place names (null without one):
  // the queue's customers pay there and at no other counter.
  CounterSeat* QueueCounter() const;
  // The first point of a random entrance route (customers, or workers and VIPs); null before
  // Initialize.
  VisitLine* GetRandomCustomerGenerate();
  VisitLine* GetRandomWorkerGenerate();
  // The front-most queue place without a customer; customers walking to a place do not take it.
  WaitingLine* GetWaitingLine() const;
  // The front-most counter place without a customer and without anyone walking to it.
  WaitingLine* GetCounterWaitingLine() const;
  VIPSeat* GetVIPSeat() const { return m_vipSeat.get(); }

  // Lets the customer on the front queue place in, when the stations are open.
  void EnterSushibar();
  // The front place's enter action: the customer there goes to a random free chair.
  virtual void EnterSushibar(WaitingLine& waitingLine);
  // A chair has become free: the customer at the front of the queue goes to it.
  virtual void EnterSushibar(ChairSeat& chair);
  // The front counter place's enter action: the customer is announced to the counter.
  void EnterCounter(WaitingLine& waitingLine);

  const std::vector<eng::Ref<WaitingLine>>& WaitingLines() const { return m_waitingLineList; }
  const std::vector<eng::Ref<CounterWaitingLine>>& CounterWaitingLines() const { return m_waitingCountLineList; }
  // Every entrance's visit lines, route by route, first point first.
  const std::vector<std::vector<eng::Ref<VisitLine>>>& CustomerVisitLines() const { return m_customerVisitLines; }
  const std::vector<std::vector<eng::Ref<VisitLine>>>& WorkerVisitLines() const { return m_workerVisitLines; }

  eng::Ref<VIPSeat> m_vipSeat;
  std::vector<eng::Ref<PathData>> m_watingRoute;
  std::vector<eng::Ref<PathData>> m_watingCounterRoute;
  std::vector<eng::Ref<PathData>> m_customerVisitRoutes;
  std::vector<eng::Ref<PathData>> m_workerVisitRoutes;
  std::string m_audio;

 protected:
  static bool SushibarOpen();
  // Sends the customer on `waitingLine` to `chair` and moves the queue up.
  void SendToChair(WaitingLine& waitingLine, ChairSeat& chair);

 private:
  template <class Line>
  std::vector<eng::Ref<Line>> LayOut(const std::vector<eng::Ref<PathData>>& routes);
  std::vector<std::vector<eng::Ref<VisitLine>>> BuildVisitLines(const std::vector<eng::Ref<PathData>>& routes);
  VisitLine* RandomFirst(const std::vector<std::vector<eng::Ref<VisitLine>>>& routes);

  std::vector<eng::Ref<WaitingLine>> m_waitingLineList;
  std::vector<eng::Ref<CounterWaitingLine>> m_waitingCountLineList;
  std::vector<std::vector<eng::Ref<VisitLine>>> m_customerVisitLines;
  std::vector<std::vector<eng::Ref<VisitLine>>> m_workerVisitLines;
  bool m_initialized = false;
};

}  // namespace game

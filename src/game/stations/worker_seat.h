#pragma once
// A one-character working place (fishing, chef, counter). The seat behaviour itself (sitting
// down, standing up, take-over) is filled in with the production line; the stage only needs
// to know whether a seat is taken and how full its pile is.
#include "engine/core/component.h"
#include "engine/core/object.h"

enum class ObjectInteractionStayState : int32_t { Enter = 0, Exit = 1, Stay = 2 };

class WorkerSeat : public eng::Component {
 public:
  virtual void Initialize() {}
  // A character works here (in any state).
  virtual bool HasWorker() const { return m_worker.get() != nullptr; }
  // Items in the seat's pile.
  virtual int StackCount() const { return 0; }

  eng::Ref<eng::GameObject> m_worker;
};

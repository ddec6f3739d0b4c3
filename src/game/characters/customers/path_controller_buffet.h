#pragma once
// The routes of a buffet stage: besides the queues and entrances of every stage, the chain
// of places along the buffet counter. Each buffet chef brings two places when he opens
// (his walking place and his counter place); the chain links them in chef order, whatever
// order the chefs open in, and ends at the end place of the highest open chef, where
// customers wait for a chair:
//   W(lowest) -> A(lowest) -> W(next) -> A(next) -> ... -> A(highest) -> end(highest)
// A customer is let in from the queue whenever the first place is blank, and a chair that
// frees calls the customer waiting at the end place.
//
// JSON: PathController's fields, plus "m_lastBuffetLines" (the end places: entry k - 1 is
// used while chef k is the highest open chef).
#include <map>
#include <utility>
#include <vector>

#include "game/characters/customers/path_controller.h"

namespace game {

class BuffetLine;
class ChefSeat_Buffet;

class PathController_Buffet : public PathController {
 public:
  void Read(eng::FieldReader& reader) override;

  // Links a newly opened chef into the chain; a second call for the same chef does nothing.
  void RegistChefSeat(ChefSeat_Buffet* chefSeat);
  // The end place numbered `no`, or null.
  BuffetLine* GetLastBuffetLine(int no) const;
  BuffetLine* FirstBuffetLine() const { return m_firstBuffetLine.get(); }
  BuffetLine* LastBuffetLine() const { return m_lastBuffetLine.get(); }

  // The front customer of the queue goes onto the buffet when its first place is blank.
  void EnterSushibar(WaitingLine& waitingLine) override;
  // A freed chair takes the customer waiting at the first end place that holds one.
  void EnterSushibar(ChairSeat& chair) override;
  using PathController::EnterSushibar;

  std::vector<eng::Ref<BuffetLine>> m_lastBuffetLines;

 private:
  std::map<int, eng::Ref<ChefSeat_Buffet>> m_buffetChefDictionary;
  // Chef number -> (counter place, walking place).
  std::map<int, std::pair<eng::Ref<BuffetLine>, eng::Ref<BuffetLine>>> m_buffetLineListDictionary;
  eng::Ref<BuffetLine> m_firstBuffetLine;
  eng::Ref<BuffetLine> m_lastBuffetLine;
  int m_maxChefNo = 0;
};

}  // namespace game

#pragma once
// A table: an eating station without a belt. Every chair has its own plate on the table, and
// the chef puts a finished dish straight onto the plate of a seated customer who is waiting.
//
// The table is three pieces along its local x: two ends and a middle that stretches. Each
// level adds kSegmentLength to the table on its growing side (toward -x, or +x when
// `reverse`): the middle grows by two units of scale and shifts by half of that length, and
// the end piece and the end chair on that side move out by all of it, so the pieces stay
// joined at every level. From level 2 the table cuts its footprint out of the walkable area.
//
// JSON fields: Sushibar's, plus "m_leftBar", "m_centerBar", "m_rightBar" (the pieces),
// "m_chefParent", "m_chairParent" (where registered chef seats and chairs are re-parented),
// "m_sideSeats" (the two end chairs: left end, right end), "m_navmeshCut" (a carving
// NavMeshObstacle, switched off until the table grows).
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "game/sushibar/sushibar.h"

namespace eng {
class GameObject;
class NavMeshObstacle;
}  // namespace eng

namespace game {

class ChairSeat;
class Sushibar_FoodObject;

// The part a table and a tuna table share: one plate per chair, filled only for a seated
// customer who is waiting, and served without a flight once the dish has landed.
class Sushibar_Plates : public Sushibar {
 public:
  void RegistChair(ChairSeat* chair) override;
  void RegistChef(ChefSeat* chef) override;
  bool CookAction(PickupObjectType sushiType, Sushibar_FoodObject* food, glm::vec3 start) override;

  // An empty plate whose chair has a seated customer who is not eating, chosen at random;
  // null when there is none (the chef keeps the dish).
  Sushibar_FoodObject* GetBlankFoodObject();
  // The chair a plate belongs to.
  ChairSeat* ChairOf(const Sushibar_FoodObject* plate) const;

 protected:
  // A seated customer who is not eating.
  static bool Waiting(const ChairSeat* chair);
  // Lays a saved dish on a plate for its seated customer and serves it at once.
  void LoadDish(Sushibar_FoodObject& plate, PickupObjectType kind);
  // The build dust of a new level along the table.
  void PlayBuildDust();

  std::vector<std::pair<eng::Ref<Sushibar_FoodObject>, eng::Ref<ChairSeat>>> m_foodObjectDictionary;
};

class Sushibar_Table : public Sushibar_Plates {
 public:
  // One level's worth of table length, and where the moving end piece and end chair stand
  // from the centre at level 1.
  static constexpr float kSegmentLength = 4.2608f;
  static constexpr float kEndPieceOffset = 1.065f;
  static constexpr float kEndChairOffset = 3.25f;

  void Read(eng::FieldReader& reader) override;
  void Initialize(int index) override;
  void Load_SetFood(std::vector<int32_t>& sushiTypeList) override;
  void SetSushibarScale(bool init) override;
  void RegistChair(ChairSeat* chair) override;
  void RegistChef(ChefSeat* chef) override;

  eng::Ref<eng::GameObject> m_leftBar;
  eng::Ref<eng::GameObject> m_centerBar;
  eng::Ref<eng::GameObject> m_rightBar;
  eng::Ref<eng::GameObject> m_chefParent;
  eng::Ref<eng::GameObject> m_chairParent;
  std::vector<eng::Ref<ChairSeat>> m_sideSeats;
  eng::Ref<eng::NavMeshObstacle> m_navmeshCut;
};

}  // namespace game

/*
 * Serves seated customers from plates that belong to their chairs, and stretches the table as its
 * level rises. RegistChair pairs each table chair with its plate in m_foodObjectDictionary, and
 * the other steps work from that list. A cooked dish goes through CookAction, whose landing
 * callback looks the chair up again and gives it the food; a saved dish goes through Load_SetFood
 * and LoadDish, with no flight. SetSushibarScale places the bar pieces and the end chair from the
 * level alone, then notifies the seats.
 */
#include "game/sushibar/sushibar_table.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/templates/field_reader.h"
#include "game/characters/customers/chair_seat_table.h"
#include "game/characters/customers/customer_controller.h"
#include "game/core/stage.h"
#include "game/stations/chef_seat.h"
#include "game/sushibar/sushibar_food_object.h"
#include "game/ui/effects/effect.h"

namespace game {

namespace {

constexpr float kDustSpacing = 2.0f;
constexpr float kDustScale = 1.5f;

}  // namespace

// ---- Plates ----

bool Sushibar_Plates::Waiting(const ChairSeat* chair) {
  // Accepts null and answers false, so the result of ChairOf can be passed in directly.
  return chair && chair->Sit() && !chair->Eat() && chair->Customer();
}

// The duplicate check keeps a chair from getting a second dictionary entry, which would double its
// odds in the random picks. A chair of another type stays registered with the base but has no
// plate here.
void Sushibar_Plates::RegistChair(ChairSeat* chair) {
  if (!chair || HasChair(chair)) return;
  Sushibar::RegistChair(chair);
  auto* tableChair = dynamic_cast<ChairSeat_Table*>(chair);
  if (!tableChair) {
    eng::log::Error("A table chair has no plate of its own : " + chair->gameObject()->name);
    return;
  }
  tableChair->SetTable(this);
  if (Sushibar_FoodObject* plate = tableChair->FoodObject()) m_foodObjectDictionary.emplace_back(plate, chair);
}

// The chef keeps a handle to the table, not a pointer; once the table is gone, the handler answers
// false, as for a refused dish.
void Sushibar_Plates::RegistChef(ChefSeat* chef) {
  if (!chef) return;
  Sushibar::RegistChef(chef);
  eng::Ref<Sushibar_Plates> self(this);
  chef->Setting([self](PickupObjectType dish, Sushibar_FoodObject* food, glm::vec3 start) {
    Sushibar_Plates* table = self.get();
    return table && table->CookAction(dish, food, start);
  });
}

ChairSeat* Sushibar_Plates::ChairOf(const Sushibar_FoodObject* plate) const {
  for (auto& [p, c] : m_foodObjectDictionary)
    if (p.get() == plate) return c.get();
  return nullptr;
}

// The pick reserves nothing: the plate counts as blank until SetDish runs on it, so two calls in a
// row may return the same one.
Sushibar_FoodObject* Sushibar_Plates::GetBlankFoodObject() {
  std::vector<Sushibar_FoodObject*> blank;
  for (auto& [p, c] : m_foodObjectDictionary)
    if (Sushibar_FoodObject* plate = p.get(); plate && !plate->HasDish() && Waiting(c.get())) blank.push_back(plate);
  if (blank.empty()) return nullptr;
  return blank[size_t(scene().random().Range(0, int(blank.size())))];
}

// The chair is looked up when the dish lands, not when it is cooked, because the seat may have
// changed in between.
bool Sushibar_Plates::CookAction(PickupObjectType sushiType, Sushibar_FoodObject* food, glm::vec3 start) {
  if (!Sushibar::CookAction(sushiType, food, start)) return false;
  eng::Ref<Sushibar_Plates> self(this);
  food->SetCallback([self](Sushibar_FoodObject& plate) {
    Sushibar_Plates* table = self.get();
    ChairSeat* chair = table ? table->ChairOf(&plate) : nullptr;
    // Its customer may have given up while the dish was on its way; the dish then waits on
    // the plate for whoever sits there next.
    if (Waiting(chair)) chair->SetTargetFood(plate, false);
  });
  return true;
}

// No flight runs here, so the chair gets its food at once. Whether its customer is waiting is not
// tested; the caller has to do that first, as Load_SetFood does.
void Sushibar_Plates::LoadDish(Sushibar_FoodObject& plate, PickupObjectType kind) {
  if (!plate.SetDish(kind, true)) return;
  if (Stage* stage = CurrentStage()) stage->SetMenu(kind);
  if (ChairSeat* chair = ChairOf(&plate)) chair->SetTargetFood(plate, false);
}

void Sushibar_Plates::PlayBuildDust() {
  EffectManager* effects = EffectManager::existing();
  if (!effects) return;
  const glm::vec3 at = transform().position();
  const glm::vec3 right = transform().right();
  auto dust = [&](glm::vec3 p) {
    Effect* e = effects->GenerateEffect(EffectType::BuildDust);
    if (!e) return;
    e->transform().SetPosition(p);
    e->transform().SetLocalScale(glm::vec3(kDustScale));
    e->Initialize();
  };
  // One puff at the table's position and a pair for each further level: level 3 gives offsets 0,
  // +2, -2, +4 and -4.
  for (int i = 0; i < m_sushibarLv; ++i) {
    dust(at + right * (kDustSpacing * float(i)));
    if (i > 0) dust(at - right * (kDustSpacing * float(i)));
  }
}

// ---- Table ----

void Sushibar_Table::Read(eng::FieldReader& r) {
  Sushibar::Read(r);
  r.Ref("m_leftBar", m_leftBar);
  r.Ref("m_centerBar", m_centerBar);
  r.Ref("m_rightBar", m_rightBar);
  r.Ref("m_chefParent", m_chefParent);
  r.Ref("m_chairParent", m_chairParent);
  r.RefList("m_sideSeats", m_sideSeats);
  r.Ref("m_navmeshCut", m_navmeshCut);
}

void Sushibar_Table::Initialize(int index) {
  // The cut waits for the table to grow; a table rebuilt at level 2 or more gets it back in
  // SetSushibarScale.
  if (eng::NavMeshObstacle* cut = m_navmeshCut.get(); cut && m_sushibarLv < 2) cut->SetEnabled(false);
  Sushibar::Initialize(index);
}

// The duplicate check is repeated because the base version returns nothing: without it, a chair
// refused there would still be re-parented here.
void Sushibar_Table::RegistChair(ChairSeat* chair) {
  if (!chair || HasChair(chair)) return;
  Sushibar_Plates::RegistChair(chair);
  if (eng::GameObject* parent = m_chairParent.get()) chair->transform().SetParent(&parent->transform(), true);
}

void Sushibar_Table::RegistChef(ChefSeat* chef) {
  if (!chef) return;
  Sushibar_Plates::RegistChef(chef);
  if (eng::GameObject* parent = m_chefParent.get()) chef->transform().SetParent(&parent->transform(), true);
}

// Positions and scales are computed from the level, not added to the current ones, so repeated
// calls at one level give the same layout.
void Sushibar_Table::SetSushibarScale(bool init) {
  const int lv = m_sushibarLv;
  if (lv <= 0) return;
  // One sign for every piece: the table grows toward -x, or +x when reversed, and the middle,
  // the end piece and the end chair all move that way, so nothing comes apart.
  const float s = reverse ? 1.0f : -1.0f;
  const float grown = float(lv - 1) * kSegmentLength;
  if (eng::GameObject* center = m_centerBar.get()) {
    // Scaling works about the piece's own origin, so the centre also shifts by half the growth. At
    // level 1 it has scale 1 at the origin; at level 3 it has scale 5 and sits one kSegmentLength
    // along.
    center->transform().SetLocalScale(glm::vec3(2.0f * float(lv) - 1.0f, 1, 1));
    center->transform().SetLocalPosition(glm::vec3(s * grown / 2.0f, 0, 0));
  }
  eng::GameObject* right = m_rightBar.get();
  eng::GameObject* end = reverse ? m_leftBar.get() : right;
  if (end) {
    // Only x is computed; height and depth come from the right piece even when the left one moves,
    // so both directions line up alike.
    const glm::vec3 yz = right ? right->transform().localPosition() : end->transform().localPosition();
    end->transform().SetLocalPosition(glm::vec3(s * (grown + kEndPieceOffset), yz.y, yz.z));
  }
  // Switched on from the second level on: a table reloaded at level 3 needs its cut as much
  // as one that has just reached level 2.
  if (eng::NavMeshObstacle* cut = m_navmeshCut.get(); cut && lv >= 2 && !cut->enabled()) cut->SetEnabled(true);
  auto side = [&](size_t i) { return i < m_sideSeats.size() ? m_sideSeats[i].get() : nullptr; };
  if (ChairSeat* chair = side(reverse ? 0 : 1)) {
    ChairSeat* reference = side(1) ? side(1) : chair;
    const glm::vec3 yz = reference->transform().localPosition();
    chair->transform().SetLocalPosition(glm::vec3(s * (grown + kEndChairOffset), yz.y, yz.z));
  }
  // Told last, when the pieces and the end chair are in place, so a seat that reads its position
  // here gets the final one.
  for (auto& c : m_sideSeats)
    if (ChairSeat* chair = c.get()) chair->PositionChange();
  for (auto& c : m_chefSeatList)
    if (ChefSeat* chef = c.get()) chef->PositionChange();
  if (!init) PlayBuildDust();
}

// Takes entries off the front of the caller's list and leaves the rest in it: with five valid
// dishes and three waiting customers, two remain. Each pass uses up a candidate, so the loop ends.
void Sushibar_Table::Load_SetFood(std::vector<int32_t>& sushiTypeList) {
  std::vector<Sushibar_FoodObject*> candidates;
  for (auto& [p, c] : m_foodObjectDictionary)
    if (Sushibar_FoodObject* plate = p.get(); plate && !plate->HasDish() && Waiting(c.get())) candidates.push_back(plate);
  while (!sushiTypeList.empty() && !candidates.empty()) {
    const size_t pick = size_t(scene().random().Range(0, int(candidates.size())));
    Sushibar_FoodObject* plate = candidates[pick];
    candidates.erase(candidates.begin() + std::ptrdiff_t(pick));
    // Tested again before an entry is taken, so a chair that no longer waits costs no saved dish.
    if (!Waiting(ChairOf(plate))) continue;
    const PickupObjectType kind = PickupObjectType(sushiTypeList.front());
    sushiTypeList.erase(sushiTypeList.begin());
    if (!IsDishFood(kind)) {
      eng::log::Error("Saved rail food is not a dish : " + std::to_string(int32_t(kind)));
      continue;
    }
    LoadDish(*plate, kind);
  }
}

}  // namespace game

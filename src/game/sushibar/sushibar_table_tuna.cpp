/*
 * Ties a table to the tuna stack it refers to and restores its saved state. SetTunaPiece lays a
 * tuna with its saved count, Load_SetFood hands saved Tunadish entries to waiting customers, and
 * StackCount, on which OutOfFood rests, reads a missing stack as zero.
 */
#include "game/sushibar/sushibar_table_tuna.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/templates/field_reader.h"
#include "game/core/stage.h"
#include "game/items/pickup_object_manager.h"
#include "game/items/tuna_stack.h"
#include "game/sushibar/sushibar_food_object.h"

namespace game {

void Sushibar_TableTuna::Read(eng::FieldReader& r) {
  Sushibar::Read(r);
  r.Ref("m_tunaStack", m_tunaStack);
}

void Sushibar_TableTuna::Initialize(int index) {
  if (TunaStack* board = m_tunaStack.get()) board->Initialize(this);
  Sushibar::Initialize(index);
}

int32_t Sushibar_TableTuna::StackCount() const {
  TunaStack* board = m_tunaStack.get();
  return board ? board->StackCount() : 0;
}

void Sushibar_TableTuna::SetTunaPiece(int32_t count) {
  TunaStack* board = m_tunaStack.get();
  // A count of 0 passes and still lays a tuna. The board is checked first, so no pickup object is
  // created with nowhere to put it.
  if (count < 0 || !board) return;
  PickupObject* tuna = PickupObjectManager::instance()->CreatePickupObject(PickupObjectType::Tuna);
  if (!tuna) return;
  board->AddStack(tuna, true);
  board->SetTunaCount(count);
}

void Sushibar_TableTuna::SetSushibarScale(bool init) {
  if (init) return;
  if (Stage* stage = CurrentStage()) stage->SetMenu(PickupObjectType::Tunadish);
  PlayBuildDust();
}

void Sushibar_TableTuna::Load_SetFood(std::vector<int32_t>& sushiTypeList) {
  constexpr int32_t kTunadish = int32_t(PickupObjectType::Tunadish);
  std::vector<Sushibar_FoodObject*> candidates;
  for (auto& [p, c] : m_foodObjectDictionary)
    if (Sushibar_FoodObject* plate = p.get(); plate && !plate->HasDish()) candidates.push_back(plate);
  Stage* stage = CurrentStage();
  auto tunaEntry = [&] { return std::find(sushiTypeList.begin(), sushiTypeList.end(), kTunadish); };
  // Each pass drops one plate, so the loop ends even if nobody waits. With three empty plates, two
  // Tunadish entries and one waiting customer, all three plates are tried, one entry is used and
  // the other stays in the list.
  while (!candidates.empty() && tunaEntry() != sushiTypeList.end()) {
    const size_t pick = size_t(scene().random().Range(0, int(candidates.size())));
    Sushibar_FoodObject* plate = candidates[pick];
    candidates.erase(candidates.begin() + std::ptrdiff_t(pick));
    if (Waiting(ChairOf(plate))) {
      sushiTypeList.erase(tunaEntry());
      LoadDish(*plate, PickupObjectType::Tunadish);
    }
    if (stage) stage->SetMenu(PickupObjectType::Tunadish);
  }
}

}  // namespace game

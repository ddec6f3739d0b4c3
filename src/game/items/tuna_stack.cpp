/*
 * Counts a tuna on its board down slice by slice and keeps the used-up one lying there until the
 * next arrives. Update runs the inherited taking loop, OnTaken sets a full count, and each cut
 * passes through SetTunaCount, which keeps the shown pieces, the pile and the saved count in step.
 */
#include "game/items/tuna_stack.h"

#include <vector>

#include "engine/core/scene.h"
#include "game/core/variable_manager.h"
#include "game/items/pickup_object_manager.h"
#include "game/save/user_data_manager.h"
#include "game/sushibar/sushibar.h"

namespace game {

void TunaStack::Initialize(Sushibar* parentSushibar) { m_sushibarTuna = parentSushibar; }

void TunaStack::Update() { TakingLoop(scene().time().deltaTime); }

// The count alone does not decide: without a tuna in the pile the answer is false.
bool TunaStack::Max() {
  for (int32_t i = StackCount() - 1; i >= 0; --i)
    if (PickupObject* p = ItemAt(i); p && p->PickupObjectType() == PickupObjectType::Tuna)
      return m_remainTunaCount > 0;
  return false;
}

PickupObject* TunaStack::GetTuna() {
  for (int32_t i = StackCount() - 1; i >= 0; --i)
    if (PickupObject* p = ItemAt(i); p && p->PickupObjectType() == PickupObjectType::Tuna) return p;
  return nullptr;
}

void TunaStack::ReturnRemains() {
  PickupObject* remains = m_remainsTuna.get();
  // Cleared before the item goes back, so the board keeps no handle to something the pool may hand
  // out again.
  m_remainsTuna = nullptr;
  if (remains)
    if (PickupObjectManager* pool = PickupObjectManager::existing()) pool->ReturnPickupObject(remains, true);
}

void TunaStack::AddStack(PickupObject* tuna, bool direct) {
  if (!tuna) return;
  // The new tuna takes the place of the bare bones.
  ReturnRemains();
  Append(tuna);
  // The base itself serves as the slot, so no slot node is made.
  Place(*tuna, StackBase(), direct);
}

void TunaStack::OnTaken(PickupObject&) { SetTunaCount(VariableManager::instance()->TunaPieceCount); }

void TunaStack::SetTunaCount(int32_t count) {
  m_remainTunaCount = count;
  PickupObject* tuna = GetTuna();
  if (auto* whole = dynamic_cast<PickupObject_Tuna*>(tuna)) whole->SetPieceCount(count);
  if (tuna && count <= 0) {
    // Used up: the remains stay visible where they lie, no longer part of the pile, so the
    // board takes the next tuna at once.
    ReturnRemains();
    m_remainsTuna = tuna;
    std::erase_if(stackList, [tuna](const eng::Ref<PickupObject>& r) { return r.get() == tuna; });
    // Called by hand because the erase above bypasses RemoveAt.
    OnStackChanged();
  }
  // Saved even when the pile holds no tuna, but only for a table numbered 1 or higher.
  if (Sushibar* table = m_sushibarTuna.get(); table && table->No() >= 1)
    UserDataManager::instance()->SetTunaPiece(table->No(), count);
}

}  // namespace game

#pragma once
// The board of a tuna table where one whole tuna lies while its chef cuts it into slices.
// It takes a tuna from a character who brings one (the player gets them from the ship),
// shows how many slices are left, and lets the chef use them one by one. When the last slice
// is used, the bare remains stay on the board until the next tuna replaces them.
//
//   empty -> a tuna with n slices (TunaPieceCount down to 1) -> remains only (accepting) -> ...
//
// The slice count is saved under the tuna table's number at every change, so a reloaded
// stage shows the same tuna.
//
// JSON fields: ObjectStack's (its drop sound is "m_audioStack" from "m_audioStackStartTime");
// the board is "m_stackTransform" itself.
#include <cstdint>

#include "engine/core/object.h"
#include "game/items/object_stack.h"

namespace game {

class Sushibar;

class TunaStack : public ObjectStack {
 public:
  void Update() override;

  // Links the tuna table whose number keys the saved slice count.
  using ObjectStack::Initialize;
  void Initialize(Sushibar* parentSushibar);
  Sushibar* SushibarTuna() const { return m_sushibarTuna.get(); }

  // A usable tuna (at least one slice) is on the board.
  bool Max() override;
  int32_t RemainCount() override { return Max() ? 0 : 1; }
  // The tuna on the board, left in place (or null).
  PickupObject* GetTuna() override;
  // Lays the tuna on the board: at once when `direct`, else the board becomes its target and
  // the caller starts the flight. Remains still lying there go back to the pool.
  void AddStack(PickupObject* tuna, bool direct) override;
  // Characters never take from the board.
  void Pickup(PickupObject* item, StackHolder& worker) override {}
  eng::Transform* LastTransform() const override { return &StackBase(); }
  // Serving staff do not load here, whatever their trip.
  bool FitsServingType(PickupObjectType) const override { return false; }

  // Shows `count` slices and saves the count; at 0 or below the tuna becomes the remains and
  // the board accepts a new one.
  void SetTunaCount(int32_t count);
  // One slice was cut.
  void CookComplete() { SetTunaCount(m_remainTunaCount - 1); }

  int32_t RemainTunaCount() const { return m_remainTunaCount; }
  PickupObject* RemainsTuna() const { return m_remainsTuna.get(); }

 protected:
  PickupObject* TakeFrom(Stack& carried) override { return carried.GetTuna(); }
  void OnTaken(PickupObject& tuna) override;

 private:
  void ReturnRemains();

  int32_t m_remainTunaCount = 0;
  eng::Ref<PickupObject> m_remainsTuna;
  eng::Ref<Sushibar> m_sushibarTuna;
};

}  // namespace game

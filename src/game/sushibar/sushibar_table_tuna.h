#pragma once
// A tuna table: a table served from a whole tuna lying on its board. Its chef cuts the tuna
// into dishes of the kind Tunadish; with no tuna left its customers stop ordering, and they
// start again when the next tuna lands. It keeps its shape whatever its level.
//
// JSON fields: Sushibar's, plus "m_tunaStack" (the TunaStack on the table).
#include <vector>

#include "engine/core/object.h"
#include "game/sushibar/sushibar_table.h"

namespace game {

class TunaStack;

class Sushibar_TableTuna : public Sushibar_Plates {
 public:
  void Read(eng::FieldReader& reader) override;
  void Initialize(int index) override;
  // Only Tunadish entries are taken, wherever they stand in the list.
  void Load_SetFood(std::vector<int32_t>& sushiTypeList) override;
  void SetSushibarScale(bool init) override;
  bool OutOfFood() const override { return StackCount() == 0; }
  bool ServesTuna() const override { return true; }

  // The stage restores a tuna of `count` slices; a negative count (none saved) lays nothing.
  void SetTunaPiece(int32_t count);
  // 1 while a tuna with slices lies on the board.
  int32_t StackCount() const;
  TunaStack* Tuna() const { return m_tunaStack.get(); }

  eng::Ref<TunaStack> m_tunaStack;
};

}  // namespace game

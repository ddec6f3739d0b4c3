/*
 * Gives the buffet chef the tuna board as his source: Initialize joins him to the tuna table, and
 * the cooking steps then work from its board.
 */
#include "engine/core/game_object.h"
#include "engine/templates/field_reader.h"
#include "game/items/tuna_stack.h"
#include "game/save/user_data_manager.h"
#include "game/stations/chef_seat_buffet.h"
#include "game/sushibar/sushibar_table_tuna.h"

namespace game {

void ChefSeat_TunaBuffet::Read(eng::FieldReader& r) {
  ChefSeat_Buffet::Read(r);
  r.Ref("m_parentSushibar", m_parentSushibar);
}

TunaStack* ChefSeat_TunaBuffet::Board() const { return TunaBoard(); }

void ChefSeat_TunaBuffet::Initialize() {
  ChefSeat_Buffet::Initialize();
  JoinTunaTable(m_parentSushibar);
}

void ChefSeat_TunaBuffet::CookSetting() { CookFromTunaBoard(); }

void ChefSeat_TunaBuffet::CookComplete() {
  // This runs in place of ChefSeat_Buffet::CookComplete, so the save call below has to be repeated
  // here.
  FinishTunaCooking();
  UserDataManager::instance()->SetBuffetFoodCount(m_buffetChefNo, 1);
}

}  // namespace game

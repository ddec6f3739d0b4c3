#include "engine/core/game_object.h"
#include "engine/templates/field_reader.h"
#include "game/characters/human_controller.h"
#include "game/data/data_manager.h"
#include "game/items/tuna_stack.h"
#include "game/save/user_data_manager.h"
#include "game/stations/chef_seat_buffet.h"
#include "game/sushibar/sushibar_table_tuna.h"

namespace game {

void ChefSeat_TunaBuffet::Read(eng::FieldReader& r) {
  ChefSeat_Buffet::Read(r);
  r.Ref("m_parentSushibar", m_parentSushibar);
}

TunaStack* ChefSeat_TunaBuffet::Board() const { return dynamic_cast<TunaStack*>(InputStack()); }

void ChefSeat_TunaBuffet::Initialize() {
  ChefSeat_Buffet::Initialize();
  if (!m_parentSushibar) m_parentSushibar = gameObject()->GetComponentInParent<Sushibar_TableTuna>();
  Sushibar_TableTuna* table = m_parentSushibar.get();
  if (table && !m_objectStack) m_objectStack = table->Tuna();
  if (TunaStack* board = Board(); board && table) board->Initialize(table);
}

void ChefSeat_TunaBuffet::CookSetting() {
  HumanController* worker = Worker();
  if (!worker) return;
  TunaStack* board = Board();
  if (!m_cookedFish) {
    if (!board || !board->Max()) {
      Doze();
      return;
    }
    // The tuna stays on the board; each cooking cuts one slice from it.
    m_cookedFish = board->GetTuna();
    m_cookTime = m_cookMaxTime = DataManager::instance()->GetFishData(PickupObjectType::Tuna).CoolTime;
    cookingComplete = m_cookTime <= 0;
  }
  worker->SetState(CharacterState::Cook);
  EqupCleaver(true);
  ShowSleep(false);
}

void ChefSeat_TunaBuffet::CookComplete() {
  m_cookedFish = nullptr;
  cookingComplete = false;
  m_cookTime = -1;
  if (WorkerIsPlayer()) stations::StrongVibrate();
  if (TunaStack* board = Board()) board->CookComplete();
  UserDataManager::instance()->SetBuffetFoodCount(m_buffetChefNo, 1);
}

}  // namespace game

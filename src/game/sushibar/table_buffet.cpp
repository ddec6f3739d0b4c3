/*
 * Registers each chair once, with a callback leading to EatAction, which starts the meal with this
 * table's own flight time.
 */
#include "game/sushibar/table_buffet.h"

#include "game/characters/customers/chair_seat.h"
#include "game/sushibar/sushibar_food_object.h"

namespace game {

void Table_Buffet::RegistChair(ChairSeat* chair) {
  if (!chair || HasChair(chair)) return;
  ChairList.emplace_back(chair);
  // The callback holds a Ref, and does nothing once that no longer yields the table.
  eng::Ref<Table_Buffet> self(this);
  chair->Initialize([self](ChairSeat& c, Sushibar_FoodObject& food, bool fly) {
    if (Table_Buffet* table = self.get()) table->EatAction(&c, food, fly);
  });
}

void Table_Buffet::EatAction(ChairSeat* chair, Sushibar_FoodObject& food, bool fly) {
  if (!chair || !food.HasDish()) return;
  chair->Eating(food, fly, kTableFlyTime);
}

}  // namespace game

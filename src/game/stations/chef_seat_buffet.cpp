/*
 * Runs the buffet chef's side of laying dishes out on his counter pile. HandOver first reserves a
 * place through GetBlank, then passes that place with the dish to the cook action, and undoes the
 * reservation if the action refuses. Load_Food skips cooking and lays finished dishes straight
 * onto the same pile, and PickupFood takes plates off it again. With no pile set, these calls
 * report null or zero.
 */
#include "game/stations/chef_seat_buffet.h"

#include <string>

#include "engine/templates/field_reader.h"
#include "engine/visual/visual_components.h"
#include "game/characters/customers/buffet_line.h"
#include "game/data/data_manager.h"
#include "game/items/buffet_food.h"
#include "game/items/buffet_stack.h"
#include "game/save/user_data_manager.h"
#include "game/sushibar/sushibar_food_object.h"

namespace game {

void ChefSeat_Buffet::Read(eng::FieldReader& r) {
  ChefSeat::Read(r);
  std::string kind;
  if (r.Field("m_fishType", kind)) {
    auto t = ParsePickupObjectType(kind);
    // The !t test comes first so that *t is never read for a name that did not parse; on failure
    // m_fishType keeps its earlier value.
    if (!t || !(IsCatch(*t) || *t == PickupObjectType::Tuna)) r.Fail("m_fishType", "\"" + kind + "\" is not a fish kind");
    else m_fishType = *t;
  }
  r.Field("m_buffetChefNo", m_buffetChefNo);
  if (m_buffetChefNo < 1) r.Fail("m_buffetChefNo", "buffet chefs are numbered from 1");
  if (r.RefList("m_buffetLines", m_buffetLines) && m_buffetLines.size() != 2)
    r.Fail("m_buffetLines", "expected 2 paths: the counter place, then the walking place");
  r.Ref("m_buffetStack", m_buffetStack);
  r.RefList("m_spriteRenderers", m_spriteRenderers);
}

void ChefSeat_Buffet::Initialize() {
  ChefSeat::Initialize();
  for (auto& s : m_spriteRenderers)
    if (eng::SpriteRenderer* sign = s.get()) sign->sprite = "Texture/" + std::string(ToString(m_fishType));
}

void ChefSeat_Buffet::CookComplete() {
  ChefSeat::CookComplete();
  UserDataManager::instance()->SetBuffetFoodCount(m_buffetChefNo, 1);
}

Sushibar_FoodObject* ChefSeat_Buffet::GetBlank() {
  BuffetStack* pile = m_buffetStack.get();
  if (!pile || pile->Max()) return nullptr;
  return pile->AddStack(PickupObjectType::None, false);
}

bool ChefSeat_Buffet::HandOver(PickupObjectType dish, glm::vec3 start) {
  // Refusing here, before GetBlank, means there is no reserved place to undo.
  if (!m_cookAction) return false;
  Sushibar_FoodObject* blank = GetBlank();
  if (!blank) return false;
  if (m_cookAction(dish, blank, start)) return true;
  // PickupFoodObject takes no argument, so the comparison makes sure the plate removed is the
  // reserved one and not another dish.
  if (BuffetStack* pile = m_buffetStack.get(); pile && pile->GetFoodObject() == blank) pile->PickupFoodObject();
  DiscardFoodObject(blank);
  return false;
}

int32_t ChefSeat_Buffet::Load_Food(int32_t foodCount) {
  BuffetStack* pile = m_buffetStack.get();
  if (!pile) return 0;
  const PickupObjectType dish = DataManager::instance()->GetFishData(m_fishType).SushiType;
  if (!IsDishFood(dish)) return 0;
  int32_t laid = 0;
  while (laid < foodCount && !pile->Max() && pile->AddStack(dish, true)) ++laid;
  return laid;
}

void ChefSeat_Buffet::RegistBuffetLine(std::vector<BuffetLine*>& list) const {
  for (auto& l : m_buffetLines) list.push_back(l.get());
}

BuffetLine* ChefSeat_Buffet::GetBuffetLine(int32_t no) const {
  // The sign is tested before the cast, because -1 as size_t would be a huge index.
  return no >= 0 && size_t(no) < m_buffetLines.size() ? m_buffetLines[size_t(no)].get() : nullptr;
}

Sushibar_FoodObject* ChefSeat_Buffet::PickupFood() {
  BuffetStack* pile = m_buffetStack.get();
  return pile ? pile->PickupFoodObject() : nullptr;
}

int32_t ChefSeat_Buffet::BuffetStackCount() const {
  BuffetStack* pile = m_buffetStack.get();
  return pile ? pile->StackCount() : 0;
}

}  // namespace game

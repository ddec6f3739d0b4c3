/*
 * Puts a dish on a menu board by writing its sprite path and price text into two referenced
 * components; an empty reference leaves that part as it was.
 */
#include "game/core/menu.h"

#include "engine/templates/field_reader.h"
#include "engine/visual/visual_components.h"
#include "game/core/game_manager.h"
#include "game/core/stage.h"
#include "game/data/data_manager.h"

namespace game {

void Menu::Read(eng::FieldReader& r) {
  r.Ref("m_menuSprite", m_menuSprite);
  r.Ref("m_menuPriceText", m_menuPriceText);
}

void Menu::SetMenu(PickupObjectType sushiType) {
  const auto& dish = DataManager::instance()->GetSushiData(sushiType);
  // Tuna takes the current stage's price, which follows the sushi bar level; with no current stage
  // the table price stays.
  int price = dish.Price;
  if (sushiType == PickupObjectType::Tunadish)
    if (Stage* s = GameManager::instance()->CurrentStage.get()) price = s->GetTunaMoney();
  m_shown = sushiType;
  SetMenu("Texture/Sushi/" + dish.Sprite, price);
}

void Menu::SetMenu(const std::string& sprite, int32_t price) {
  if (auto* s = m_menuSprite.get()) s->sprite = sprite;
  if (auto* t = m_menuPriceText.get()) t->text = std::to_string(price);
}

}  // namespace game

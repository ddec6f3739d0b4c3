#pragma once
// One board of the menu wall: a dish picture and its price.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/items/pickup_object_type.h"

namespace eng {
class SpriteRenderer;
class TextMesh;
}  // namespace eng

namespace game {

class Menu : public eng::Component {
 public:
  void Read(eng::FieldReader& reader) override;
  void SetMenu(PickupObjectType sushiType);
  void SetMenu(const std::string& sprite, int32_t price);

  eng::Ref<eng::SpriteRenderer> m_menuSprite;
  eng::Ref<eng::TextMesh> m_menuPriceText;
  PickupObjectType m_shown = PickupObjectType::None;
};

}  // namespace game

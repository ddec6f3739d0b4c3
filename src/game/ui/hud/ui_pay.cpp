#include "game/ui/hud/ui_pay.h"

#include "engine/core/game_object.h"
#include "engine/templates/field_reader.h"
#include "engine/ui/ui_elements.h"
#include "game/characters/character_type.h"
#include "game/core/language.h"
#include "engine/core/function.h"
#include "game/stations/worker_upgrade_type.h"

namespace game {

void UIPay::Read(eng::FieldReader& r) {
  UIFollow::Read(r);
  r.Ref("m_valueText", m_valueText);
  r.Ref("m_moneyTarget", m_moneyTarget);
}

void UIPay::SetValue(int value) {
  if (eng::UILabel* l = m_valueText.get()) l->text = eng::Function::GetMoneyString(value);
}

eng::Transform* UIPay::MoneyTarget() {
  if (eng::GameObject* t = m_moneyTarget.get()) return &t->transform();
  return &transform();
}

void UIPayInteraction::Read(eng::FieldReader& r) {
  UIPay::Read(r);
  r.Ref("m_image", m_image);
  r.Ref("m_text", m_text);
}

void UIPayInteraction::SetImage(const std::string& sprite, const std::string& labelKey) {
  if (eng::UIImage* img = m_image.get()) img->sprite = sprite;
  if (eng::UILabel* l = m_text.get()) {
    // Keyed, so that a language change while the zone is on screen renames it too.
    l->textKey = labelKey;
    l->text = language::Text(labelKey);
  }
}

void UIPayWorker::Read(eng::FieldReader& r) {
  UIPay::Read(r);
  r.Ref("m_image", m_image);
  r.RefList("m_upgradeTypeObjects", m_upgradeTypeObjects);
}

std::string UIPayWorker::ImageOf(CharacterType c, WorkerUpgradeType u) {
  using W = WorkerUpgradeType;
  switch (c) {
    case CharacterType::Normal:
      if (u == W::Hire) return "Texture/Worker/Player";
      if (u == W::PlayerSpeedUp) return "Texture/Worker/PlayerUpgradeSpeed";
      if (u == W::PlayerCarryUp) return "Texture/Worker/PlayerUpgradeStorage";
      break;
    case CharacterType::Fishing:
      if (u == W::Hire) return "Texture/Worker/Fishing";
      if (u == W::FishingSpeedUp) return "Texture/Worker/FishingUpgradeSpeed";
      if (u == W::FishingStorageUp) return "Texture/Worker/FishingUpgradeStorage";
      break;
    case CharacterType::Cooking:
      if (u == W::Hire) return "Texture/Worker/Cooking";
      if (u == W::CookSpeedUp) return "Texture/Worker/CookingUpgradeSpeed";
      if (u == W::CookStorageUp) return "Texture/Worker/CookingUpgradeStorage";
      break;
    case CharacterType::Counter:
      if (u == W::Hire) return "Texture/Worker/Counter";
      break;
    case CharacterType::Serving:
      if (u == W::Hire) return "Texture/Worker/Serving";
      if (u == W::ServingSpeedUp) return "Texture/Worker/ServingUpgradeSpeed";
      if (u == W::ServingCarryUp) return "Texture/Worker/ServingUpgradeStorage";
      break;
  }
  return {};
}

int UIPayWorker::BadgeOf(WorkerUpgradeType u) {
  using W = WorkerUpgradeType;
  switch (u) {
    case W::Hire: return 0;
    case W::FishingStorageUp:
    case W::CookStorageUp: return 3;
    case W::ServingCarryUp:
    case W::PlayerCarryUp: return 2;
    case W::FishingSpeedUp:
    case W::CookSpeedUp:
    case W::ServingSpeedUp:
    case W::PlayerSpeedUp: return 1;
    default: return -1;
  }
}

void UIPayWorker::SetImage(CharacterType c, WorkerUpgradeType u) {
  std::string sprite = ImageOf(c, u);
  if (sprite.empty()) return;
  if (eng::UIImage* img = m_image.get()) img->sprite = sprite;
}

void UIPayWorker::SetUpgradeType(WorkerUpgradeType u) {
  int shown = BadgeOf(u);
  for (size_t i = 0; i < m_upgradeTypeObjects.size(); ++i)
    if (eng::GameObject* b = m_upgradeTypeObjects[i].get()) b->SetActive(int(i) == shown);
}

}  // namespace game

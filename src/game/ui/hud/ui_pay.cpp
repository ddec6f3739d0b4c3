/*
 * Fills the price cards and finds where each stands over its pay zone. Place first asks the
 * UIPayController on the parent, which calls back into NaturalPlace for each card in use and moves
 * cards apart. NaturalPlace measures the card's box once, and the controller uses the same box to
 * test for overlaps. Without a laid place the card takes its natural one, and failing that the
 * plain projection of its target.
 */
#include "game/ui/hud/ui_pay.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/templates/field_reader.h"
#include "engine/ui/ui_elements.h"
#include "engine/ui/ui_group.h"
#include "game/characters/character_type.h"
#include "game/core/language.h"
#include "engine/core/function.h"
#include "game/stations/worker_upgrade_type.h"
#include "game/ui/hud/ui_pay_controller.h"
#include "game/ui/ui_camera.h"

namespace game {

void UIPay::Read(eng::FieldReader& r) {
  UIFollow::Read(r);
  r.Ref("m_valueText", m_valueText);
  r.Ref("m_moneyTarget", m_moneyTarget);
}

void UIPay::SetValue(int value) {
  if (eng::UILabel* l = m_valueText.get()) l->text = eng::Function::GetMoneyString(value);
}

void UIPay::MeasureFootprint() {
  // Set before the early return, so a card without a visible part is not measured again each
  // frame; its box stays empty and NaturalPlace turns it down.
  m_measured = true;
  bool any = false;
  eng::GameObject* visual = VisualObject();
  if (!visual) return;
  // The elements sit at their authored offsets around the group's point (its place so far).
  const eng::UIGroup* group = gameObject()->GetComponent<eng::UIGroup>();
  const glm::vec2 at = group ? group->position() : glm::vec2(0.0f);
  for (eng::UIElement* e : visual->GetComponentsInChildren<eng::UIElement>(true)) {
    // With the group at (10, 20), an element at offset (10, 50), centre pivot and size (100, 40)
    // spans (-50, 10) to (50, 50) around the card's point. The footprint is the union of these
    // boxes.
    glm::vec2 lo = e->offset - at - e->pivot * e->size, hi = lo + e->size;
    m_footprintMin = any ? glm::min(m_footprintMin, lo) : lo;
    m_footprintMax = any ? glm::max(m_footprintMax, hi) : hi;
    any = true;
  }
}

// The result is written before the last check, so a caller must not use `canvas` when this returns
// false.
bool UIPay::NaturalPlace(glm::vec2& canvas) {
  eng::Transform* t = Target();
  if (!t || !shown() || !t->gameObject()->activeInHierarchy()) return false;
  if (!m_measured) MeasureFootprint();
  // worldOffset is added before the projection and position after it, so the first is in world
  // units and the second in canvas units.
  canvas = ui::WorldToCanvas(scene(), t->position() + worldOffset) + position;
  if (m_footprintMax.x <= m_footprintMin.x) return false;
  // While its zone is on screen the whole card is: a zone by the edge kept half its card.
  const glm::vec2 half = ui::Canvas(scene()).size * 0.5f;
  const glm::vec2 zone = ui::WorldToCanvas(scene(), t->position());
  // The zone's own point is tested, not the card's, so the card may leave the screen once its zone
  // has.
  if (std::abs(zone.x) < half.x && std::abs(zone.y) < half.y) {
    // With a half width of 500 and a box from -80 to 80, x stays within -420 and 420. The inner
    // max keeps the upper bound from falling below the lower one, which std::clamp requires: a box
    // from -600 to 600 gives 100 for both, and its left side stays in view.
    canvas.x = std::clamp(canvas.x, -half.x - m_footprintMin.x, std::max(-half.x - m_footprintMin.x, half.x - m_footprintMax.x));
    // Only the top is limited: a half height of 900 and a box reaching 60 up allow y up to 840.
    canvas.y = std::min(canvas.y, half.y - m_footprintMax.y);
  }
  return true;
}

void UIPay::Place(eng::Transform& t) {
  eng::Transform* parent = transform().parent();
  // The controller is looked for on the direct parent only, which is where its pools are told to
  // put the cards.
  UIPayController* pool = parent ? parent->gameObject()->GetComponent<UIPayController>() : nullptr;
  glm::vec2 at;
  if (pool && pool->LaidPlace(*this, at)) {
    PlaceAt(at);
    return;
  }
  if (NaturalPlace(at)) PlaceAt(at);
  else PlaceAt(ui::WorldToCanvas(scene(), t.position() + worldOffset) + position);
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

// Pairs without a picture leave the switch and return an empty string, as any upgrade but Hire
// does for Counter. SetImage relies on that.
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

// The result indexes m_upgradeTypeObjects, so the authored order of the badges matters. Carry
// upgrades give 2 and storage upgrades 3, although the sprites for the player's and the server's
// carry upgrades have Storage in their names.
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
  // A pair without a picture keeps the sprite the card already has.
  if (sprite.empty()) return;
  if (eng::UIImage* img = m_image.get()) img->sprite = sprite;
}

void UIPayWorker::SetUpgradeType(WorkerUpgradeType u) {
  int shown = BadgeOf(u);
  // Each badge is set on or off, so a reused card loses its old one. The index is compared as a
  // signed number, and -1 matches none and hides them all.
  for (size_t i = 0; i < m_upgradeTypeObjects.size(); ++i)
    if (eng::GameObject* b = m_upgradeTypeObjects[i].get()) b->SetActive(int(i) == shown);
}

}  // namespace game

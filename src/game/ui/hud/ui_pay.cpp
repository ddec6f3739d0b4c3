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
#include "game/ui/hud/hud_clearance.h"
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
  m_measured = true;
  bool any = false;
  eng::GameObject* visual = VisualObject();
  if (!visual) return;
  // The elements sit at their authored offsets around the group's point (its place so far).
  const eng::UIGroup* group = gameObject()->GetComponent<eng::UIGroup>();
  const glm::vec2 at = group ? group->position() : glm::vec2(0.0f);
  for (eng::UIElement* e : visual->GetComponentsInChildren<eng::UIElement>(true)) {
    glm::vec2 lo = e->offset - at - e->pivot * e->size, hi = lo + e->size;
    m_footprintMin = any ? glm::min(m_footprintMin, lo) : lo;
    m_footprintMax = any ? glm::max(m_footprintMax, hi) : hi;
    any = true;
  }
}

bool UIPay::NaturalPlace(glm::vec2& canvas) {
  eng::Transform* t = Target();
  if (!t || !shown() || !t->gameObject()->activeInHierarchy()) return false;
  if (!m_measured) MeasureFootprint();
  canvas = ui::WorldToCanvas(scene(), t->position() + worldOffset) + position;
  if (m_footprintMax.x <= m_footprintMin.x) return false;
  // While its zone is on screen the whole card is: a zone by the edge kept half its card.
  const glm::vec2 half = ui::Canvas(scene()).size * 0.5f;
  const glm::vec2 zone = ui::WorldToCanvas(scene(), t->position());
  if (std::abs(zone.x) < half.x && std::abs(zone.y) < half.y) {
    canvas.x = std::clamp(canvas.x, -half.x - m_footprintMin.x, std::max(-half.x - m_footprintMin.x, half.x - m_footprintMax.x));
    canvas.y = std::min(canvas.y, half.y - m_footprintMax.y);
  }
  return true;
}

void UIPay::Place(eng::Transform& t) {
  glm::vec2 natural;
  eng::Transform* parent = transform().parent();
  UIPayController* pool = parent ? parent->gameObject()->GetComponent<UIPayController>() : nullptr;
  if (!pool || !NaturalPlace(natural)) {
    PlaceAt(ui::WorldToCanvas(scene(), t.position() + worldOffset) + position);
    return;
  }
  // The displays given out before this one are laid first, each stepped off the ones before
  // it, so every display finds the same places whatever order they are updated in.
  constexpr float kGap = 4;
  struct Box {
    glm::vec2 min, max;
  };
  std::vector<Box> laid;
  // The money counter and the HUD buttons are laid before every display: the cards are drawn
  // over the counter, which must stay readable.
  for (const hud::CanvasRect& r : hud::Clearances(scene())) laid.push_back({r.min, r.max});
  for (const eng::Ref<UIPay>& ref : pool->UseList()) {
    UIPay* d = ref.get();
    glm::vec2 p;
    if (!d || !(d == this || d->NaturalPlace(p))) continue;
    if (d == this) p = natural;
    // The nearest place beside or below the ones laid before that covers none of them (below:
    // nearer its zone); where there is none, the display stays where it belongs.
    auto clear = [&](glm::vec2 at) {
      const glm::vec2 lo = at + d->m_footprintMin, hi = at + d->m_footprintMax;
      for (const Box& b : laid)
        if (lo.x < b.max.x + kGap && hi.x > b.min.x - kGap && lo.y < b.max.y + kGap && hi.y > b.min.y - kGap)
          return false;
      return true;
    };
    if (!clear(p)) {
      glm::vec2 best = p;
      float bestDistance = -1;
      for (const Box& b : laid)
        for (glm::vec2 at : {glm::vec2(b.min.x - kGap - d->m_footprintMax.x, p.y),
                             glm::vec2(b.max.x + kGap - d->m_footprintMin.x, p.y),
                             glm::vec2(p.x, b.min.y - kGap - d->m_footprintMax.y)})
          if ((bestDistance < 0 || glm::distance(at, p) < bestDistance) && clear(at)) {
            best = at;
            bestDistance = glm::distance(at, p);
          }
      p = best;
    }
    if (d == this) {
      PlaceAt(p);
      return;
    }
    laid.push_back({p + d->m_footprintMin, p + d->m_footprintMax});
  }
  PlaceAt(natural);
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

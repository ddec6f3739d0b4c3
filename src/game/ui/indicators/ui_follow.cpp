/*
 * Keeps a widget's UI group on the canvas point of a world target, and its visible part in step
 * with the target's active state. Initialize does this once at hand-out and LateUpdate repeats it
 * each frame, both through the virtual Place, which positions the group with PlaceAt. SetTarget
 * alone moves nothing; the change shows at the next LateUpdate.
 */
#include "game/ui/indicators/ui_follow.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/templates/field_reader.h"
#include "engine/ui/ui_elements.h"
#include "engine/ui/ui_group.h"
#include "game/ui/ui_camera.h"

namespace game {

void UIFollow::Read(eng::FieldReader& r) {
  r.Field("position", position);
  r.Field("worldOffset", worldOffset);
  r.Ref("m_uiObject", m_uiObject);
}

void UIFollow::Initialize(eng::Transform* followTarget) {
  SetTarget(followTarget);
  // Placed before visibility is refreshed, so a reused widget does not appear at its last target's
  // spot.
  if (eng::Transform* t = Target()) Place(*t);
  RefreshVisibility();
}

void UIFollow::SetTarget(eng::Transform* followTarget) {
  target = followTarget ? followTarget->gameObject() : nullptr;
}

eng::Transform* UIFollow::Target() const {
  eng::GameObject* t = target.get();
  return t ? &t->transform() : nullptr;
}

void UIFollow::SetShown(bool shown) {
  m_shown = shown;
  RefreshVisibility();
}

void UIFollow::LateUpdate() {
  if (eng::Transform* t = Target()) Place(*t);
  RefreshVisibility();
}

void UIFollow::Place(eng::Transform& t) {
  PlaceAt(ui::WorldToCanvas(scene(), t.position() + worldOffset) + position);
}

void UIFollow::PlaceAt(glm::vec2 canvas) {
  m_placed = canvas;
  if (eng::UIGroup* g = Group()) g->SetPosition(ui::CanvasToScreen(scene(), canvas));
}

eng::UIGroup* UIFollow::Group() {
  // Found or added on first use and then kept, so a template need not author a group.
  if (!m_group) {
    eng::UIGroup* g = gameObject()->GetComponent<eng::UIGroup>();
    m_group = g ? g : gameObject()->AddComponent<eng::UIGroup>();
  }
  return m_group.get();
}

eng::GameObject* UIFollow::VisualObject() const {
  if (eng::GameObject* v = m_uiObject.get()) return v;
  const eng::Transform& t = transform();
  return t.childCount() > 0 ? t.GetChild(0)->gameObject() : nullptr;
}

bool UIFollow::Visible() const {
  eng::GameObject* v = VisualObject();
  return v && v->activeInHierarchy();
}

void UIFollow::RefreshVisibility() {
  eng::GameObject* t = target.get();
  // A dead or missing target counts as hidden, whatever SetShown asked for.
  bool on = m_shown && t && t->activeInHierarchy();
  if (eng::GameObject* v = VisualObject(); v && v->activeSelf() != on) v->SetActive(on);
}

void UIInteraction::Read(eng::FieldReader& r) {
  UIFollow::Read(r);
  r.Ref("m_gauge", m_gauge);
}

void UIInteraction::SetGauge(float fillAmount) {
  SetShown(true);
  if (eng::UIImage* g = m_gauge.get()) g->fillAmount = fillAmount;
}

}  // namespace game

/*
 * Places a marker over its target, or holds it near the screen edge when the target is close to or
 * past that edge. UIFollow's LateUpdate calls Place, which advances the bob, projects the target,
 * picks one of the two looks and turns the arrow before it hands the point to PlaceAt. Canvas
 * coordinates start at the centre with y up, so the limits are plus and minus half of `sizeDelta`.
 * The think, VIP and ship kinds add pictures, gauges and text to this.
 */
#include "game/ui/indicators/ui_indicator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/templates/field_reader.h"
#include "engine/ui/ui_elements.h"
#include "engine/ui/ui_group.h"
#include "engine/core/function.h"
#include "game/ui/hud/hud_clearance.h"
#include "game/ui/ui_camera.h"

namespace game {

namespace {
void Show(eng::GameObject* go, bool on) {
  if (go && go->activeSelf() != on) go->SetActive(on);
}
}  // namespace

// Rises from 0 to 1 at mid-cycle and falls back to 0, so the bob repeats without a jump.
UIIndicator::UIIndicator() { tweenCurve = eng::AnimationCurve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}}); }

void UIIndicator::Read(eng::FieldReader& r) {
  UIFollow::Read(r);
  r.Field("offset", offset);
  r.Field("inner", inner);
  r.Field("border", border);
  r.Field("padding", padding);
  r.Ref("rotateObject", rotateObject);
  r.Field("rotateRadius", rotateRadius);
  r.Ref("paddingObject", paddingObject);
  r.Ref("originalObject", originalObject);
  r.Field("tweenTime", tweenTime);
  r.Field("maxTweenValue", maxTweenValue);
  r.Field("tweenCurve", tweenCurve);
  r.Field("clearRadius", clearRadius);
  r.Ref("directionImage", directionImage);
  r.Field("directionSprites", directionSprites);
}

void UIIndicator::Initialize(eng::Transform* followTarget) {
  UIFollow::Initialize(followTarget);
  sizeDelta = ui::Canvas(scene()).size;
}

void UIIndicator::SetRotation(float degrees) {
  m_angle = degrees;
  // Pictures are not turned when drawn, so the pinned look takes the arrow nearest its turn.
  if (eng::UIImage* img = directionImage.get(); img && directionSprites.size() == 4) {
    // Adding 4 before the second modulo makes negative turns usable as an index: -90 degrees gives
    // -1, then 3, the left sprite.
    const int quarter = ((int(std::lround(degrees / 90.0f)) % 4) + 4) % 4;
    img->sprite = directionSprites[size_t(quarter)];
  }
  eng::GameObject* r = rotateObject.get();
  if (!r) return;
  r->transform().SetLocalRotation(eng::EulerToQuat({0, 0, degrees}));
  if (auto* g = r->GetComponent<eng::UIGroup>()) {
    // At 0 degrees the tip is (0, -1), below the marker; at 90 it is (1, 0), to its right.
    float rad = glm::radians(degrees);
    // The arrow's tip is its down direction turned with it.
    g->SetPosition(glm::vec2(std::sin(rad), -std::cos(rad)) * rotateRadius);
  }
}

void UIIndicator::Place(eng::Transform& t) {
  sizeDelta = ui::Canvas(scene()).size;
  if (tweenTime > 0) {
    curTweenTime += scene().time().deltaTime;
    if (curTweenTime > tweenTime) curTweenTime -= tweenTime;
    tweenFloat = maxTweenValue * tweenCurve.Evaluate(curTweenTime / tweenTime);
  }
  glm::vec2 p = ui::WorldToCanvas(scene(), t.position());
  float a = p.x, b = p.y;
  float w = sizeDelta.x / 2, h = sizeDelta.y / 2;
  // `border` decides whether the marker is pinned, `padding` where it is held. With the default
  // values on a 1280-wide canvas, w is 640: a target at x 610 is past 600, so the marker is
  // clamped to 590.
  bool offX = a < -w + border.x || a > w - border.y;
  bool offY = b > h - border.z || b < border.w - h;
  float x = offX ? std::clamp(a, -w + padding.x, w - padding.y) : a;
  float y = offY ? std::clamp(b, padding.w - h, h - padding.z) : b;
  m_pinned = offX || offY;
  if (!m_pinned) {
    Show(paddingObject.get(), false);
    Show(originalObject.get(), true);
    // With `inner` off the marker is not moved while its target is on screen; it keeps its last
    // position.
    if (!inner) return;
    SetRotation(0);
    // A marker stands above its target; near the top edge it would stand off the screen, so
    // it is held where a pinned one is held and comes down over its target.
    glm::vec2 at = glm::vec2(x, b) + glm::vec2(0, 1) * (offset + tweenFloat);
    // With the defaults on a 720-high canvas, a target at y 300 asks for 360 plus the bob and gets
    // 310.
    at.y = std::min(at.y, h - padding.z);
    PlaceAt(at);
    return;
  }
  Show(originalObject.get(), false);
  Show(paddingObject.get(), true);
  glm::vec2 held = hud::KeepClear({x, y}, clearRadius, offX, offY, hud::Clearances(scene()));
  x = held.x;
  y = held.y;
  // Measured from the held place, after KeepClear, so the arrow points at the target from where
  // the marker really stands.
  SetRotation(eng::Function::GetAngle(glm::vec2(0, -1), glm::vec2(a - x, b - y)));
  float rad = glm::radians(m_angle);
  // Opposite to the arrow's tip, so the bob draws the marker back from the target.
  glm::vec2 up(-std::sin(rad), std::cos(rad));
  PlaceAt(glm::vec2(x, y) + up * tweenFloat);
}

void UIIndicatorThink::Read(eng::FieldReader& r) {
  UIIndicator::Read(r);
  r.Ref("m_thinkImage", m_thinkImage);
}

void UIIndicatorThink::SetImage(const std::string& name) {
  if (eng::UIImage* img = m_thinkImage.get()) img->sprite = "Texture/" + name;
}

void UIIndicatorVIP::Read(eng::FieldReader& r) {
  UIIndicator::Read(r);
  r.RefList("m_gauges", m_gauges);
  r.Ref("m_interactionGauge", m_interactionGauge);
  r.Ref("m_moneyText", m_moneyText);
}

// This overload sets the price and empties the gauges; the target comes from the inherited one,
// which the controller runs at hand-out.
void UIIndicatorVIP::Initialize(int money) {
  if (eng::UILabel* l = m_moneyText.get()) l->text = eng::Function::GetMoneyString(money);
  SetGauge(0);
  SetInteractionGauge(0);
}

void UIIndicatorVIP::SetGauge(float fill) {
  for (auto& g : m_gauges)
    if (eng::UIImage* img = g.get()) img->fillAmount = fill;
}

void UIIndicatorVIP::SetInteractionGauge(float fill) {
  if (eng::UIImage* img = m_interactionGauge.get()) img->fillAmount = fill;
}

void UIIndicatorShip::Read(eng::FieldReader& r) {
  UIIndicator::Read(r);
  r.RefList("m_gauges", m_gauges);
  r.RefList("m_interactionGauge", m_interactionGauge);
  r.Ref("m_freeObject", m_freeObject);
  r.Ref("m_adsObject", m_adsObject);
}

void UIIndicatorShip::Initialize(eng::Transform* followTarget) {
  UIIndicator::Initialize(followTarget);
  SetGauge(0);
  SetInteractionGauge(0);
}

void UIIndicatorShip::SetGauge(float fill) {
  for (auto& g : m_gauges)
    if (eng::UIImage* img = g.get()) img->fillAmount = fill;
}

void UIIndicatorShip::SetInteractionGauge(float fill) {
  // Stops at the shorter array, so an entry without a partner is left alone.
  for (size_t i = 0; i < m_gauges.size() && i < m_interactionGauge.size(); ++i)
    if (eng::UIImage* img = m_interactionGauge[i].get()) img->fillAmount = fill;
}

void UIIndicatorShip::SetPrice(bool free) {
  Show(m_freeObject.get(), free);
  Show(m_adsObject.get(), !free);
}

}  // namespace game

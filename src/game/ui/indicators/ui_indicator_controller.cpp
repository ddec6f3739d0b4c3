/*
 * Hands out markers from three pools and mirrors them in one list that spans the kinds. Requests
 * and returns go through Generate and Return, which change pool and list together. A marker whose
 * target has died stays listed until its kind's next new hand-out, or until Clear.
 */
#include "game/ui/indicators/ui_indicator_controller.h"

#include "engine/templates/field_reader.h"

namespace game {

void UIIndicatorController::Read(eng::FieldReader& r) {
  r.Field("m_indicatorThink", m_indicatorThink);
  r.Field("m_indicatorVIP", m_indicatorVIP);
  r.Field("m_indicatorShip", m_indicatorShip);
}

template <class T>
T* UIIndicatorController::Generate(MarkerPool<T>& pool, const std::string& path, eng::Transform* target) {
  // Leaves before Initialize, so a marker already up keeps its gauges and its bob.
  if (T* existing = pool.Find(target)) return existing;
  T* marker = pool.Generate(scene(), &transform(), path, target, [target](T& m) { m.Initialize(target); });
  // Markers the pool took back from vanished targets leave the use list too.
  std::erase_if(m_useList, [marker](const eng::Ref<UIIndicator>& u) {
    // The marker may be a reused one still listed from its dead target. Taking it out and adding
    // it at the end keeps the list free of duplicates and in issue order.
    return !u || u.get() == marker || !u->gameObject()->activeSelf();
  });
  if (marker) m_useList.emplace_back(marker);
  return marker;
}

template <class T>
void UIIndicatorController::Return(MarkerPool<T>& pool, eng::Transform* target) {
  // Looked up first, since after the return the pool no longer links the target to it.
  T* marker = pool.Find(target);
  if (!marker || !pool.Return(target)) return;
  std::erase_if(m_useList, [marker](const eng::Ref<UIIndicator>& u) { return !u || u.get() == marker; });
}

UIIndicatorThink* UIIndicatorController::GenerateIndicatorThinkIndicator(eng::Transform* target) {
  return Generate(m_think, m_indicatorThink, target);
}
void UIIndicatorController::ReturnIndicatorThink(eng::Transform* target) { Return(m_think, target); }
UIIndicatorVIP* UIIndicatorController::GenerateIndicatorVIPIndicator(eng::Transform* target) {
  return Generate(m_vip, m_indicatorVIP, target);
}
void UIIndicatorController::ReturnIndicatorVIP(eng::Transform* target) { Return(m_vip, target); }
UIIndicatorShip* UIIndicatorController::GenerateIndicatorShipIndicator(eng::Transform* target) {
  return Generate(m_ship, m_indicatorShip, target);
}
void UIIndicatorController::ReturnIndicatorShip(eng::Transform* target) { Return(m_ship, target); }

void UIIndicatorController::Clear() {
  m_think.Clear();
  m_vip.Clear();
  m_ship.Clear();
  m_useList.clear();
}

void UIIndicatorController::Prewarm() {
  // The last argument is the free count to reach, so a second call adds only what is lacking.
  m_think.Prewarm(scene(), &transform(), m_indicatorThink, 6);
  m_vip.Prewarm(scene(), &transform(), m_indicatorVIP, 2);
  m_ship.Prewarm(scene(), &transform(), m_indicatorShip, 1);
}

}  // namespace game

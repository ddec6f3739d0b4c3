#include "game/ui/hud/ui_pay_controller.h"

#include "engine/templates/field_reader.h"

namespace game {

void UIPayController::Read(eng::FieldReader& r) {
  r.Field("m_normalPay", m_normalPay);
  r.Field("m_workerPay", m_workerPay);
  r.Field("m_interactionPay", m_interactionPay);
}

template <class T>
T* UIPayController::Generate(MarkerPool<T>& pool, const std::string& path, eng::Transform* target) {
  if (T* existing = pool.Find(target)) return existing;
  T* display = pool.Generate(scene(), &transform(), path, target, [target](T& d) { d.Initialize(target); });
  std::erase_if(m_useList, [display](const eng::Ref<UIPay>& u) {
    return !u || u.get() == display || !u->gameObject()->activeSelf();
  });
  if (display) m_useList.emplace_back(display);
  return display;
}

template <class T>
void UIPayController::Return(MarkerPool<T>& pool, eng::Transform* target) {
  T* display = pool.Find(target);
  if (!display || !pool.Return(target)) return;
  std::erase_if(m_useList, [display](const eng::Ref<UIPay>& u) { return !u || u.get() == display; });
}

UIPay* UIPayController::GenerateUIPayIndicator(eng::Transform* t) { return Generate(m_uIPay, m_normalPay, t); }
UIPayWorker* UIPayController::GenerateUIPayWorkerIndicator(eng::Transform* t) {
  return Generate(m_uIPayWorker, m_workerPay, t);
}
UIPayInteraction* UIPayController::GenerateUIPayInteractionIndicator(eng::Transform* t) {
  return Generate(m_uIPayInteraction, m_interactionPay, t);
}
void UIPayController::ReturnIndicator(eng::Transform* t) { Return(m_uIPay, t); }
void UIPayController::ReturnUIPayWorkerIndicator(eng::Transform* t) { Return(m_uIPayWorker, t); }
void UIPayController::ReturnUIPayInteractionIndicator(eng::Transform* t) { Return(m_uIPayInteraction, t); }

void UIPayController::Clear() {
  m_uIPay.Clear();
  m_uIPayWorker.Clear();
  m_uIPayInteraction.Clear();
  m_useList.clear();
}

void UIPayController::SetVisible(bool visible) { gameObject()->SetActive(visible); }

void UIPayController::Prewarm() {
  m_uIPay.Prewarm(scene(), &transform(), m_normalPay, 6);
  m_uIPayWorker.Prewarm(scene(), &transform(), m_workerPay, 4);
  m_uIPayInteraction.Prewarm(scene(), &transform(), m_interactionPay, 6);
}

}  // namespace game

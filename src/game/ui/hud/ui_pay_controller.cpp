/*
 * Hands out price cards from three pools and lays them out together so that they avoid each other
 * and the HUD. m_useList spans the pools in the order the cards were given out, and that order is
 * their priority: a later card steps around the earlier ones. The first LaidPlace of a frame runs
 * Layout and later calls read its result. Whatever changes the cards in use must also update the
 * list and set m_laidStamp to 0, which marks the layout as stale.
 */
#include "game/ui/hud/ui_pay_controller.h"

#include "engine/core/scene.h"
#include "engine/templates/field_reader.h"
#include "game/ui/hud/hud_clearance.h"

namespace game {

void UIPayController::Read(eng::FieldReader& r) {
  r.Field("m_normalPay", m_normalPay);
  r.Field("m_workerPay", m_workerPay);
  r.Field("m_interactionPay", m_interactionPay);
}

template <class T>
T* UIPayController::Generate(MarkerPool<T>& pool, const std::string& path, eng::Transform* target) {
  // Asking again for the same target returns its card, which keeps its turn in the layout.
  if (T* existing = pool.Find(target)) return existing;
  T* display = pool.Generate(scene(), &transform(), path, target, [target](T& d) { d.Initialize(target); });
  // A reused card may still be listed from an earlier target. Its old entry goes before it is
  // added at the end; listed twice, it would be laid twice and take up room in both places. Dead
  // and inactive entries go as well.
  std::erase_if(m_useList, [display](const eng::Ref<UIPay>& u) {
    return !u || u.get() == display || !u->gameObject()->activeSelf();
  });
  if (display) m_useList.emplace_back(display);
  m_laidStamp = 0;
  return display;
}

template <class T>
void UIPayController::Return(MarkerPool<T>& pool, eng::Transform* target) {
  // Found before the pool takes it back, since the pointer is needed to remove it from the list.
  // If the pool refuses, the list and the layout stay as they are.
  T* display = pool.Find(target);
  if (!display || !pool.Return(target)) return;
  std::erase_if(m_useList, [display](const eng::Ref<UIPay>& u) { return !u || u.get() == display; });
  m_laidStamp = 0;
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
  m_laidStamp = 0;
}

// Returns false for a card that Layout skipped or that is not in the list; UIPay::Place then finds
// a place by itself.
bool UIPayController::LaidPlace(const UIPay& display, glm::vec2& at) {
  if (m_laidStamp != scene().time().frameStamp) Layout();
  for (const Laid& l : m_laid)
    if (l.display == &display) {
      at = l.at;
      return true;
    }
  return false;
}

void UIPayController::Layout() {
  m_laidStamp = scene().time().frameStamp;
  m_laid.clear();
  constexpr float kGap = 4;
  struct Box {
    glm::vec2 min, max;
  };
  // The money counter and the HUD buttons are laid before every display: the cards are drawn
  // over the counter, which must stay readable.
  std::vector<Box> laid;
  // Copied straight away, since the returned rectangles last only until the next call.
  for (const hud::CanvasRect& r : hud::Clearances(scene())) laid.push_back({r.min, r.max});
  for (const eng::Ref<UIPay>& ref : m_useList) {
    UIPay* d = ref.get();
    glm::vec2 p;
    // A card with no natural place takes no room, so the others do not step around it.
    if (!d || !d->NaturalPlace(p)) continue;
    // The nearest place beside or below the ones laid before that covers none of them (below:
    // nearer its zone); where there is none, the display stays where it belongs.
    auto clear = [&](glm::vec2 at) {
      // The comparisons are strict, so a card exactly kGap away counts as clear.
      const glm::vec2 lo = at + d->m_footprintMin, hi = at + d->m_footprintMax;
      for (const Box& b : laid)
        if (lo.x < b.max.x + kGap && hi.x > b.min.x - kGap && lo.y < b.max.y + kGap && hi.y > b.min.y - kGap)
          return false;
      return true;
    };
    if (!clear(p)) {
      glm::vec2 best = p;
      float bestDistance = -1;
      // Each laid box offers its left, its right and its underside. For a box from -50 to 50 and a
      // card reaching 40 each way, x becomes -94 or 94. An offer must clear all the boxes, not
      // just its own, and on equal distance the earlier one stays.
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
    // Recorded even when no free place was found, so later cards still step around it.
    m_laid.push_back({d, p});
    laid.push_back({p + d->m_footprintMin, p + d->m_footprintMax});
  }
}

void UIPayController::SetVisible(bool visible) { gameObject()->SetActive(visible); }

// Uses the same parent and paths as Generate, so the prewarmed cards suit later requests.
void UIPayController::Prewarm() {
  m_uIPay.Prewarm(scene(), &transform(), m_normalPay, 6);
  m_uIPayWorker.Prewarm(scene(), &transform(), m_workerPay, 4);
  m_uIPayInteraction.Prewarm(scene(), &transform(), m_interactionPay, 6);
}

}  // namespace game

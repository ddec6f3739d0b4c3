/*
 * Passes requests to one arrow pool, which runs Initialize only for a newly given arrow; asking
 * again for the same target returns its arrow as it stands, even if SetTarget has re-aimed it.
 */
#include "game/ui/indicators/ui_guide_controller.h"

#include "engine/templates/field_reader.h"

namespace game {

void UIGuideController::Read(eng::FieldReader& r) { r.Field("m_guideArrow", m_guideArrow); }

UIIndicator* UIGuideController::GenerateUIGuideIndicator(eng::Transform* target) {
  return m_arrows.Generate(scene(), &transform(), m_guideArrow, target, [target](UIIndicator& a) { a.Initialize(target); });
}

void UIGuideController::ReturnGuideIndicator(eng::Transform* target) { m_arrows.Return(target); }

void UIGuideController::Clear() { m_arrows.Clear(); }

void UIGuideController::Prewarm() {
  m_arrows.Prewarm(scene(), &transform(), m_guideArrow, 3);
}

}  // namespace game

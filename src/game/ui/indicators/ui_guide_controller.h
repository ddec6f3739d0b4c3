#pragma once
// The tutorial's guide arrows: one arrow per target, pooled. A step may point its arrow at a
// moving spot (`arrow->SetTarget(top of a pile)`) and still gives it back under the target it
// asked with.
#include <string>

#include "engine/core/component.h"
#include "game/ui/indicators/marker_pool.h"
#include "game/ui/indicators/ui_indicator.h"

namespace game {

// JSON fields: "m_guideArrow" (template path).
class UIGuideController : public eng::Component {
 public:
  void Read(eng::FieldReader& reader) override;
  void Awake() override { SetUpdating(false); }
  // Builds a few free markers of each kind at UI load.
  void Prewarm();

  UIIndicator* GenerateUIGuideIndicator(eng::Transform* target);
  void ReturnGuideIndicator(eng::Transform* target);
  void Clear();
  // The same, by the names the tutorial uses.
  UIIndicator* ShowArrow(eng::Transform* target) { return GenerateUIGuideIndicator(target); }
  void HideArrow(eng::Transform* target) { ReturnGuideIndicator(target); }

  const MarkerPool<UIIndicator>& Pool() const { return m_arrows; }
  std::string m_guideArrow = "ui/indicators/guide_arrow.json";

 private:
  MarkerPool<UIIndicator> m_arrows;
};

}  // namespace game

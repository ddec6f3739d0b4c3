/*
 * Works out how many framebuffer pixels one canvas unit covers and multiplies a draw list by that
 * factor in place, so each list must be scaled only once.
 */
#include "render/ui_scale.h"

#include <cmath>

namespace render {

float UiScaleFor(glm::vec2 framebuffer) {
  constexpr glm::vec2 kCanvas(1280.0f, 720.0f);
  if (!(framebuffer.x > 0) || !(framebuffer.y > 0)) return 1.0f;
  // Cross-multiplied width/height against 16:9: 1920x1080 ties and gives 1080/720 = 1.5, while
  // 390x844 falls through to sqrt(329160/921600), about 0.6.
  if (framebuffer.x * kCanvas.y >= kCanvas.x * framebuffer.y) return framebuffer.y / kCanvas.y;
  return std::sqrt(framebuffer.x * framebuffer.y / (kCanvas.x * kCanvas.y));
}

void ScaleScreenItems(DrawList& list, float s) {
  if (s == 1.0f) return;
  for (UiItem& item : list.ui) {
    switch (item.type) {
      case UiItem::Type::Rect:
        item.rect.min *= s;
        item.rect.size *= s;
        item.rect.cornerRadius *= s;
        break;
      case UiItem::Type::Circle:
        item.circle.center *= s;
        item.circle.radius *= s;
        item.circle.ringWidth *= s;
        break;
      case UiItem::Type::Text:
        item.text.position *= s;
        item.text.pixelSize *= s;
        break;
    }
  }
  for (WorldLabel& label : list.labels) {
    label.pixelSize *= s;
    label.screenOffset *= s;
  }
}

}  // namespace render

#include "game/ui/hud/hud_clearance.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_elements.h"
#include "game/ui/hud/ui_global.h"
#include "game/ui/hud/ui_in_game.h"
#include "game/ui/ui_camera.h"

namespace game::hud {
namespace {

// A little air between a marker and what it keeps clear of.
constexpr float kGap = 6;

void AddBounds(eng::Scene& scene, eng::GameObject* go, std::vector<CanvasRect>& out) {
  if (!go || !go->activeInHierarchy()) return;
  const glm::vec2 screen = ui::Canvas(scene).size;
  bool any = false;
  glm::vec2 lo(0), hi(0);
  for (eng::UIElement* e : go->GetComponentsInChildren<eng::UIElement>()) {
    if (!e->isActiveAndEnabled()) continue;
    glm::vec2 a = e->RectMin(screen), b = a + e->size;
    lo = any ? glm::min(lo, a) : a;
    hi = any ? glm::max(hi, b) : b;
    any = true;
  }
  if (any) out.push_back({ui::ScreenToCanvas(scene, lo), ui::ScreenToCanvas(scene, hi)});
}

}  // namespace

const std::vector<CanvasRect>& Clearances(eng::Scene& scene) {
  // Every marker on screen asks, every frame; the HUD is laid out by the time they do, so the
  // rectangles are measured once a frame.
  static uint64_t stamp = 0;
  static std::vector<CanvasRect> out;
  if (stamp == scene.time().frameStamp) return out;
  stamp = scene.time().frameStamp;
  out.clear();
  if (UIGlobal* global = UIGlobal::existing()) AddBounds(scene, global->gameObject(), out);
  if (UIInGame* in = UIInGame::existing())
    for (auto* button : {in->m_stageSelectBtn.get(), in->m_optionBtn.get(), in->m_employmentBtn.get()})
      if (button) AddBounds(scene, button->gameObject(), out);
  return out;
}

glm::vec2 KeepClear(glm::vec2 place, float radius, bool edgeX, bool edgeY, const std::vector<CanvasRect>& clear) {
  if (!edgeX && !edgeY) return place;
  const float reach = radius + kGap;
  // Twice over: stepping off one rectangle may step onto a neighbour (two stacked buttons).
  for (int pass = 0; pass < 2; ++pass) {
    for (const CanvasRect& r : clear) {
      const bool covers = place.x > r.min.x - reach && place.x < r.max.x + reach && place.y > r.min.y - reach &&
                          place.y < r.max.y + reach;
      if (!covers) continue;
      glm::vec2 inX = place, inY = place;
      // Inwards: the canvas origin is the screen's centre.
      inX.x = place.x > 0 ? r.min.x - reach : r.max.x + reach;
      inY.y = place.y > 0 ? r.min.y - reach : r.max.y + reach;
      if (edgeX && edgeY) place = std::abs(inX.x - place.x) <= std::abs(inY.y - place.y) ? inX : inY;
      else place = edgeX ? inX : inY;
    }
  }
  return place;
}

}  // namespace game::hud

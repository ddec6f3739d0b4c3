// The HUD and the popups, laid out on the canvas the window gives the game (its framebuffer
// over the UI scale), fit every screen a player holds: landscape windows and phones upright.
#include "render/ui_scale.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/ui_button.h"
#include "game/ui/hud/ui_in_game.h"
#include "game/ui/ui_root.h"
#include "game/ui/ui_fixture.h"

using namespace game;

namespace {

struct Rect {
  glm::vec2 min{0}, max{0};
  std::string name;
};

// The box around every active element below `go` that is smaller than the screen (a popup's
// dim and the loading screen's backdrop are meant to overflow it).
bool BoundsOf(eng::GameObject* go, glm::vec2 canvas, Rect& out) {
  bool any = false;
  for (eng::UIElement* e : go->GetComponentsInChildren<eng::UIElement>()) {
    if (!e->isActiveAndEnabled() || e->size.x >= canvas.x || e->size.y >= canvas.y) continue;
    glm::vec2 a = e->RectMin(canvas), b = a + e->size;
    out.min = any ? glm::min(out.min, a) : a;
    out.max = any ? glm::max(out.max, b) : b;
    any = true;
  }
  out.name = go->name;
  return any;
}

// The same box for the money counter, which the boot scene holds: from its layout as authored.
Rect MoneyCounterBounds(glm::vec2 canvas) {
  std::ifstream in(std::string(SH_SOURCE_ASSETS) + "/scenes/boot.json");
  nlohmann::json boot = nlohmann::json::parse(in);
  Rect out{{1e9f, 1e9f}, {-1e9f, -1e9f}, "MoneyCounter"};
  auto vec = [](const nlohmann::json& j, glm::vec2 fallback) {
    return j.is_array() ? glm::vec2(j[0].get<float>(), j[1].get<float>()) : fallback;
  };
  std::function<void(const nlohmann::json&, bool)> walk = [&](const nlohmann::json& node, bool inside) {
    inside = inside || node.value("name", "") == "MoneyCounter";
    if (inside)
      for (const auto& c : node.value("components", nlohmann::json::array())) {
        if (!c.contains("size")) continue;
        glm::vec2 size = vec(c["size"], {}), anchor = vec(c.value("anchor", nlohmann::json()), {0.5f, 0.5f});
        glm::vec2 a = anchor * canvas + vec(c.value("offset", nlohmann::json()), {}) -
                      vec(c.value("pivot", nlohmann::json()), {0.5f, 0.5f}) * size;
        out.min = glm::min(out.min, a);
        out.max = glm::max(out.max, a + size);
      }
    for (const auto& child : node.value("children", nlohmann::json::array())) walk(child, inside);
  };
  walk(boot, false);
  return out;
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

class UiScaleTest : public UIWorld {
 protected:
  void SetUp() override { LoadUI(); }
};

const glm::vec2 kScreens[] = {{1280, 720}, {960, 540}, {1920, 1080}, {2560, 1080}, {720, 720},
                              {390, 844},  {468, 1013}, {1170, 2532}, {844, 390}};

TEST_F(UiScaleTest, TheHudsPiecesStayApartAndOnScreenAndEveryPopupFits) {
  UIManager& ui = *UIManager::instance();
  ui.SetUI(GameStep::InGame);
  UIInGame* inGame = UIInGame::existing();
  ASSERT_NE(inGame, nullptr);
  inGame->m_stageSelectBtn->gameObject()->SetActive(true);
  for (glm::vec2 screen : kScreens) {
    const float s = render::UiScaleFor(screen);
    const glm::vec2 canvas = screen / s;
    SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
    scene.input().screenSize = canvas;
    std::vector<Rect> hud;
    Rect r;
    hud.push_back(MoneyCounterBounds(canvas));
    for (eng::UIButton* b : {inGame->m_stageSelectBtn.get(), inGame->m_optionBtn.get(), inGame->m_employmentBtn.get()})
      if (BoundsOf(b->gameObject(), canvas, r)) hud.push_back(r);
    ASSERT_EQ(hud.size(), 4u);
    for (size_t i = 0; i < hud.size(); ++i) {
      EXPECT_GE(hud[i].min.x, 0) << hud[i].name;
      EXPECT_GE(hud[i].min.y, 0) << hud[i].name;
      EXPECT_LE(hud[i].max.x, canvas.x) << hud[i].name;
      EXPECT_LE(hud[i].max.y, canvas.y) << hud[i].name;
      for (size_t j = i + 1; j < hud.size(); ++j)
        EXPECT_FALSE(Overlap(hud[i], hud[j])) << hud[i].name << " covers " << hud[j].name;
    }
    // A button is drawn at least 40 pixels across, a size a finger finds, on every screen.
    EXPECT_GE(inGame->m_optionBtn->size.x * s, 40.0f);
    for (PopupType t : {PopupType::StageSelect, PopupType::Option, PopupType::Employment, PopupType::Rating,
                        PopupType::Escape}) {
      ui.SetPopup(t, {std::any()}, true);
      ASSERT_TRUE(BoundsOf(ui.Popup(t)->gameObject(), canvas, r));
      EXPECT_GE(r.min.x, 0) << r.name;
      EXPECT_GE(r.min.y, 0) << r.name;
      EXPECT_LE(r.max.x, canvas.x) << r.name;
      EXPECT_LE(r.max.y, canvas.y) << r.name;
    }
    ui.ClosePopup();
  }
}

// Two phones of one shape see one canvas, whatever their pixel density; landscape 1280x720 is
// drawn as laid out.
TEST(UiScale, APhonesPixelDensityDoesNotChangeTheLayout) {
  EXPECT_FLOAT_EQ(render::UiScaleFor({1280, 720}), 1.0f);
  EXPECT_FLOAT_EQ(render::UiScaleFor({0, 0}), 1.0f) << "a window not sized yet";
  const glm::vec2 css = glm::vec2(390, 844) / render::UiScaleFor({390, 844});
  const glm::vec2 device = glm::vec2(1170, 2532) / render::UiScaleFor({1170, 2532});
  EXPECT_NEAR(css.x, device.x, 0.01f);
  EXPECT_NEAR(css.y, device.y, 0.01f);

  render::DrawList list;
  list.AddRect({10, 20}, {100, 40}, render::Color(1)).cornerRadius = 8;
  list.AddCircle({50, 60}, 30, render::Color(1), 4);
  list.AddText({5, 6}, "200", 28, render::Color(1));
  list.AddLabel({0, 0, 0}, "Zz", 24, render::Color(1)).screenOffset = {0, 10};
  render::ScaleScreenItems(list, 2);
  EXPECT_EQ(list.ui[0].rect.min, glm::vec2(20, 40));
  EXPECT_EQ(list.ui[0].rect.size, glm::vec2(200, 80));
  EXPECT_FLOAT_EQ(list.ui[0].rect.cornerRadius, 16);
  EXPECT_EQ(list.ui[1].circle.center, glm::vec2(100, 120));
  EXPECT_FLOAT_EQ(list.ui[1].circle.radius, 60);
  EXPECT_FLOAT_EQ(list.ui[1].circle.ringWidth, 8);
  EXPECT_EQ(list.ui[2].text.position, glm::vec2(10, 12));
  EXPECT_FLOAT_EQ(list.ui[2].text.pixelSize, 56);
  EXPECT_FLOAT_EQ(list.labels[0].pixelSize, 48);
  EXPECT_EQ(list.labels[0].screenOffset, glm::vec2(0, 20));
}

}  // namespace

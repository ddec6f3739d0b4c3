/*
 * Puts world objects into a scene with the in-game UI loaded and checks the indicators that follow
 * them: price cards, markers, guide arrows and the interaction gauge. A test asks a controller for
 * an indicator on a target transform, runs frames with Step where placement matters, then reads
 * visibility, position or pool counts. Moving, hiding or destroying a target shows on its
 * indicator after the next Step, so that call must stand between the change and the check.
 * Positions come in three kinds: world points, screen pixels counted from a corner, and canvas
 * positions counted from the screen centre.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "game/ui/ui_camera.h"
#include "game/ui/ui_fixture.h"
#include "game/ui/indicators/ui_guide_controller.h"
#include "game/ui/hud/hud_clearance.h"
#include "game/ui/hud/ui_in_game.h"
#include "game/ui/indicators/ui_indicator_controller.h"
#include "game/ui/hud/ui_pay_controller.h"

using namespace game;

namespace {

class WorldIndicatorTest : public UIWorld {
 protected:
  // The UI has to be loaded and switched to the in-game step before the screen is fetched; until
  // then `in` is null.
  void SetUp() override {
    LoadUI();
    UIManager::instance()->SetUI(GameStep::InGame);
    in = UIInGame::instance();
  }
  // The scene owns the object. The returned transform is a borrowed pointer that must not be used
  // once the object is destroyed.
  eng::Transform* Thing(glm::vec3 p, const std::string& name = "Thing") {
    eng::GameObject* go = scene.CreateObject(name);
    go->transform().SetPosition(p);
    return &go->transform();
  }
  // The ground point seen at canvas position `c`: the camera ray through it, cut with y = 0.
  glm::vec3 AtCanvas(glm::vec2 c) {
    eng::CameraView v = ui::MainCamera(scene);
    // Canvas positions count from the centre, so half the screen is added before scaling to -1..1.
    // On a 1280 by 720 screen, (320, 0) becomes 960 / 1280 * 2 - 1 = 0.5 across and 0 up.
    glm::vec2 ndc = (c + v.screenSize * 0.5f) / v.screenSize * 2.0f - 1.0f;
    glm::mat4 inv = glm::inverse(v.viewProjection);
    // The same point is unprojected on the near plane (-1) and the far plane (1). Dividing by w
    // undoes the perspective, and the two results span the camera ray.
    glm::vec4 n = inv * glm::vec4(ndc, -1, 1), f = inv * glm::vec4(ndc, 1, 1);
    glm::vec3 p0 = glm::vec3(n) / n.w, p1 = glm::vec3(f) / f.w;
    glm::vec3 d = p1 - p0;
    // The factor makes p0.y + d.y * t zero. The ray must not run level with the ground, or d.y
    // would be zero.
    return p0 + d * (-p0.y / d.y);
  }
  UIInGame* in = nullptr;
};

TEST_F(WorldIndicatorTest, APriceDisplayHidesWhileItsZoneIsHiddenAndFollowsIt) {
  eng::Transform* zone = Thing({2, 0, 3});
  UIPay* pay = in->PayController()->GenerateUIPayIndicator(zone);
  ASSERT_NE(pay, nullptr);
  pay->SetValue(1500);
  EXPECT_EQ(pay->m_valueText->text, "1.50k");
  Step();
  EXPECT_TRUE(pay->Visible());
  // The card rides at a lift above its zone, so it follows the lifted point.
  glm::vec2 seen = ui::WorldToScreen(scene, zone->position() + pay->worldOffset);
  // The text's offset includes its place within the card, so only the change between two frames is
  // compared; the fixed part cancels out.
  glm::vec2 coin = pay->m_valueText->offset;
  zone->gameObject()->SetActive(false);
  Step();
  EXPECT_FALSE(pay->Visible()) << "hidden with its zone before anyone returns it";
  zone->gameObject()->SetActive(true);
  zone->SetPosition({-3, 0, 1});
  Step();
  EXPECT_TRUE(pay->Visible());
  glm::vec2 moved = ui::WorldToScreen(scene, zone->position() + pay->worldOffset) - seen;
  EXPECT_NEAR(glm::length(pay->m_valueText->offset - coin - moved), 0.0f, 0.01f);
  // The zone pointer must not be read after this.
  scene.Destroy(zone->gameObject());
  Step();
  EXPECT_FALSE(pay->Visible()) << "a destroyed target counts as none";
}

// Two zones side by side (a fishing place and the bar next to it): their cards stand side by
// side, the one given out first where it belongs and the other stepped off it, from the first
// frame on, and both are over their zones again once the zones are apart.
TEST_F(WorldIndicatorTest, CardsOfNeighbouringZonesStandSideBySide) {
  struct Box {
    glm::vec2 lo, hi;
  };
  auto boxOf = [&](UIPay* card) {
    // The box starts inside out, so the first element sets both corners and later ones can only
    // widen it.
    Box b{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (eng::UIElement* e : card->gameObject()->GetComponentsInChildren<eng::UIElement>()) {
      glm::vec2 lo = e->RectMin(scene.input().screenSize);
      b.lo = glm::min(b.lo, lo);
      b.hi = glm::max(b.hi, lo + e->size);
    }
    return b;
  };
  // Boxes are apart when a gap separates them on at least one axis. Edges that just touch count as
  // apart.
  auto apart = [](const Box& a, const Box& b) {
    return a.hi.x <= b.lo.x || b.hi.x <= a.lo.x || a.hi.y <= b.lo.y || b.hi.y <= a.lo.y;
  };
  eng::Transform* fishing = Thing({0, 0, 3}, "ZoneA");
  eng::Transform* bar = Thing({1.2f, 0, 3.3f}, "ZoneB");
  UIPayInteraction* a = in->PayController()->GenerateUIPayInteractionIndicator(fishing);
  UIPayWorker* b = in->PayController()->GenerateUIPayWorkerIndicator(bar);
  Step();
  const Box boxA = boxOf(a), boxB = boxOf(b);
  EXPECT_TRUE(apart(boxA, boxB)) << "the cards overlap";
  // The card's position field is a canvas offset added after projection, so the expected centre is
  // the projected lifted point plus that offset.
  const glm::vec2 overA = ui::WorldToScreen(scene, fishing->position() + a->worldOffset) + a->position;
  EXPECT_NEAR((boxA.lo.x + boxA.hi.x) / 2, overA.x, 1.0f) << "the first card stays over its zone";
  // The bar lies at x = 1.2 against 0 for the fishing place, so its own side is the right.
  EXPECT_GT(boxB.lo.x, boxA.hi.x) << "the second steps to its own side";
  // More frames with nothing moving would expose a card that drifts or jumps back and forth while
  // avoiding its neighbour.
  for (int i = 0; i < 3; ++i) Step();
  EXPECT_NEAR(boxOf(b).lo.x, boxB.lo.x, 0.01f) << "and stays there from frame to frame";

  bar->SetPosition({8, 0, 3});
  Step();
  const glm::vec2 overB = ui::WorldToScreen(scene, bar->position() + b->worldOffset) + b->position;
  EXPECT_NEAR((boxOf(b).lo.x + boxOf(b).hi.x) / 2, overB.x, 1.0f) << "apart again, over its own zone";

  // A zone whose card would cover the options button: the card steps off it.
  const std::vector<hud::CanvasRect> hud = hud::Clearances(scene);
  ASSERT_FALSE(hud.empty());
  const hud::CanvasRect button = hud.front();
  const glm::vec2 centre = (button.min + button.max) * 0.5f;
  // This first guess ignores the card's world lift. How long the lift looks on the canvas depends
  // on the distance to the camera, so the loop measures it at the latest guess and aims again,
  // closing in on a ground point whose card would sit on the button.
  glm::vec3 ground = AtCanvas(centre - b->position);
  for (int i = 0; i < 4; ++i)  // the card's point is the zone lifted, then offset on the canvas
    ground = AtCanvas(centre - b->position - (ui::WorldToCanvas(scene, ground + b->worldOffset) -
                                              ui::WorldToCanvas(scene, ground)));
  bar->SetPosition(ground);
  Step();
  // Clearances are centred on the canvas while boxOf counts from the corner; adding half the
  // screen brings the button into the card's coordinates.
  const glm::vec2 half = glm::vec2(scene.input().screenSize) * 0.5f;
  const Box card = boxOf(b);
  EXPECT_TRUE(apart(card, {button.min + half, button.max + half})) << "the card covers the button";

  // A zone just inside the left edge: its whole card is on screen.
  bar->SetPosition(AtCanvas({-half.x + 10, 0}));
  Step();
  EXPECT_GE(boxOf(b).lo.x, 0.0f) << "the card hangs off the left edge";
}

TEST_F(WorldIndicatorTest, PoolsGiveOneMarkerPerTargetAndReuseReturnedOnes) {
  eng::Transform* a = Thing({1, 0, 0});
  eng::Transform* b = Thing({-1, 0, 0});
  UIIndicatorController* markers = in->IndicatorController();
  UIIndicatorVIP* va = markers->GenerateIndicatorVIPIndicator(a);
  // Asking again for a target that already has a marker returns the same one, so callers may
  // repeat the request.
  EXPECT_EQ(markers->GenerateIndicatorVIPIndicator(a), va);
  UIIndicatorVIP* vb = markers->GenerateIndicatorVIPIndicator(b);
  EXPECT_NE(vb, va);
  UIIndicatorThink* think = markers->GenerateIndicatorThinkIndicator(a);
  ASSERT_NE(think, nullptr) << "kinds are pooled apart: a target may have one of each";
  // The use list spans the kinds: two VIP markers and one think marker make three.
  EXPECT_EQ(markers->UseList().size(), 3u);
  markers->ReturnIndicatorVIP(a);
  // A second return for the same target changes nothing: the list goes from three to two, not to
  // one.
  markers->ReturnIndicatorVIP(a);
  EXPECT_FALSE(va->gameObject()->activeSelf());
  EXPECT_EQ(markers->UseList().size(), 2u);
  EXPECT_EQ(markers->GenerateIndicatorVIPIndicator(b), vb);
  eng::Transform* c = Thing({0, 0, 1});
  EXPECT_EQ(markers->GenerateIndicatorVIPIndicator(c), va) << "the free marker comes back";

  UIIndicatorShip* ship = markers->GenerateIndicatorShipIndicator(a);
  // Clearing the screen gives back the markers still in use, whatever their kind, and switches
  // their objects off.
  in->Clear();
  EXPECT_TRUE(markers->UseList().empty());
  EXPECT_FALSE(ship->gameObject()->activeSelf());
  EXPECT_EQ(markers->GenerateIndicatorShipIndicator(b), ship) << "a new stage's ship reuses the marker";
}

TEST_F(WorldIndicatorTest, PayDisplaysAndArrowsArePooledPerKindAndCleared) {
  eng::Transform* z = Thing({0, 0, 2});
  UIPayController* pays = in->PayController();
  UIPayWorker* w = pays->GenerateUIPayWorkerIndicator(z);
  EXPECT_EQ(pays->GenerateUIPayWorkerIndicator(z), w);
  UIPayInteraction* i = pays->GenerateUIPayInteractionIndicator(z);
  EXPECT_EQ(pays->UseList().size(), 2u);
  // Returning one kind leaves the target's display of the other kind in use, so the count drops
  // from two to one.
  pays->ReturnUIPayWorkerIndicator(z);
  EXPECT_EQ(pays->UseList().size(), 1u);
  EXPECT_FALSE(w->gameObject()->activeSelf());
  // Passing true counts inactive displays too. The three requests below use three different
  // targets, so the count can stay the same only if at least three displays already exist and are
  // free.
  size_t made = scene.FindObjectsOfType<UIPayWorker>(true).size();
  for (int k = 0; k < 3; ++k) pays->GenerateUIPayWorkerIndicator(Thing({1, 0, float(k)}));
  EXPECT_EQ(scene.FindObjectsOfType<UIPayWorker>(true).size(), made) << "free displays are used before new ones";

  UIGuideController* guide = in->GuideController();
  UIIndicator* arrow = guide->ShowArrow(z);
  EXPECT_EQ(guide->ShowArrow(z), arrow);
  // The arrow now follows another transform, yet the pool still knows it by z, the target it was
  // requested with. HideArrow must therefore be given z.
  arrow->SetTarget(Thing({3, 0, 3}, "PileTop"));
  guide->HideArrow(z);
  EXPECT_FALSE(arrow->gameObject()->activeSelf()) << "given back under the target it was asked for";
  // An arrow is taken again so that Clear has one to give back.
  guide->ShowArrow(z);
  in->Clear();
  EXPECT_EQ(pays->UseList().size(), 0u);
  EXPECT_EQ(guide->Pool().InUseCount(), 0u);
  EXPECT_FALSE(i->gameObject()->activeSelf());
}

TEST_F(WorldIndicatorTest, AMarkerOfADestroyedTargetIsFreedForTheNextTarget) {
  eng::Transform* a = Thing({1, 0, 0});
  UIIndicatorController* markers = in->IndicatorController();
  UIIndicatorThink* t = markers->GenerateIndicatorThinkIndicator(a);
  // Read while the marker is in use, so it already excludes that one. With four markers it would
  // be 3: the destroyed target's marker brings it to 4, and serving b takes it back to 3.
  size_t free = markers->ThinkPool().FreeCount();
  scene.DestroyImmediate(a->gameObject());
  Step();
  EXPECT_FALSE(t->Visible());
  eng::Transform* b = Thing({-1, 0, 0});
  EXPECT_NE(markers->GenerateIndicatorThinkIndicator(b), nullptr);
  EXPECT_EQ(markers->UseList().size(), 1u);
  EXPECT_EQ(markers->ThinkPool().InUseCount(), 1u);
  EXPECT_EQ(markers->ThinkPool().FreeCount(), free) << "the vanished target's marker went back to the pool";
}

TEST_F(WorldIndicatorTest, ArrowsStickToTheEdgeAndPointAtTargetsOffScreen) {
  UIGuideController* guide = in->GuideController();
  // Half the canvas size, so the screen edges lie at x = -640 and 640 and y = -360 and 360.
  const float w = 640, h = 360;
  struct Case {
    glm::vec2 canvas;
    bool pinned;
    glm::vec2 place;  // expected canvas position without bobbing, NaN: not checked
    float angle;      // expected arrow angle, -1: not checked
  };
  // NaN marks a place that is not checked; it never equals itself, so the test below uses isnan.
  const float nan = std::nanf("");
  // The side rows straddle a 40 pixel margin. A target at x = -599 is inside it and its arrow
  // stays free; one at -601.5 is outside, and its arrow is held 50 pixels from the edge, at -590.
  const Case cases[] = {
      {{0, 0}, false, {nan, nan}, 0},
      {{-w + 40 + 1, 0}, false, {nan, nan}, 0},
      {{0, h - 40 - 1}, false, {nan, nan}, 0},  // just inside the top: held on screen
      {{0, h - 40 - 60}, false, {nan, nan}, 0},
      {{-w + 40 - 1.5f, 0}, true, {-w + 50, 0}, 270},
      {{w + 200, 0}, true, {w - 50, 0}, 90},
      {{-w - 300, h + 200}, true, {-w + 50, h - 50}, -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.canvas.x << "," << k.canvas.y);
    eng::Transform* t = Thing(AtCanvas(k.canvas));
    // Free arrows are compared with the target projected back to the canvas, so rounding in
    // AtCanvas does not count against them.
    glm::vec2 actual = ui::WorldToCanvas(scene, t->position());
    UIIndicator* arrow = guide->ShowArrow(t);
    // Without bobbing the arrow rests at its exact place, which the 0.01 tolerance needs.
    arrow->maxTweenValue = 0;
    Step();
    EXPECT_EQ(arrow->Pinned(), k.pinned);
    EXPECT_EQ(arrow->paddingObject->activeSelf(), k.pinned);
    EXPECT_EQ(arrow->originalObject->activeSelf(), !k.pinned);
    if (!k.pinned) {
      EXPECT_NEAR(arrow->CanvasPosition().x, actual.x, 0.01f);
      // Above its target, but never above where a pinned arrow is held at the top.
      EXPECT_NEAR(arrow->CanvasPosition().y, std::min(actual.y + arrow->offset, h - arrow->padding.z), 0.01f);
    } else {
      if (!std::isnan(k.place.x)) {
        EXPECT_NEAR(arrow->CanvasPosition().x, k.place.x, 0.01f);
        if (k.canvas.y != 0) {
          EXPECT_NEAR(arrow->CanvasPosition().y, k.place.y, 0.01f);
        }
      }
      if (k.angle >= 0) {
        EXPECT_NEAR(arrow->RotateAngle(), k.angle, 3.0f);
        // The pinned look's arrow points the way the tip does: left off the left edge.
        ASSERT_NE(arrow->directionImage.get(), nullptr);
        EXPECT_EQ(arrow->directionImage->sprite, k.angle == 90 ? "UI/ArrowRight" : "UI/ArrowLeft");
      } else {
        // Right is 90 and left is 270, so up is 180 and down is 0. A target past the top-left
        // corner must give an angle between up and left.
        EXPECT_TRUE(arrow->RotateAngle() > 180 && arrow->RotateAngle() < 270) << arrow->RotateAngle();
      }
    }
    guide->HideArrow(t);
  }
}

// A target off the right edge at the height of a HUD button: the pinned marker is held
// beside the button, not on it.
TEST_F(WorldIndicatorTest, AMarkerPinnedToTheEdgeKeepsClearOfTheButtons) {
  const std::vector<hud::CanvasRect> hud = hud::Clearances(scene);
  ASSERT_FALSE(hud.empty()) << "the options and staff buttons show";
  const hud::CanvasRect button = hud.back();
  // The one-argument constructor fills both components with the button's middle height; only y is
  // used.
  const glm::vec2 side((button.min.y + button.max.y) / 2);
  // An x of 2000 is far beyond the right edge at 640, which forces the marker to be pinned.
  eng::Transform* t = Thing(AtCanvas({2000, side.y}));
  UIIndicator* marker = in->IndicatorController()->GenerateIndicatorThinkIndicator(t);
  marker->maxTweenValue = 0;
  Step();
  ASSERT_TRUE(marker->Pinned());
  const glm::vec2 p = marker->CanvasPosition();
  // The marker counts as a circle of clearRadius around its position, and the circle's right side
  // must not pass the button's left side.
  EXPECT_LE(p.x + marker->clearRadius, button.min.x) << "beside the button";
  EXPECT_NEAR(p.y, side.y, 1.0f) << "at the target's height";
  EXPECT_NEAR(marker->RotateAngle(), 90, 5.0f) << "still pointing right";
}

TEST_F(WorldIndicatorTest, InteractionGaugeFillsAndHides) {
  UIInteraction* gauge = in->UIInteraction_();
  ASSERT_NE(gauge, nullptr);
  eng::Transform* player = Thing({0, 0, 0}, "Player");
  gauge->Initialize(player);
  Step();
  EXPECT_FALSE(gauge->Visible()) << "hidden until a timed interaction fills it";
  // No Step follows: setting the gauge shows it at once, and clearing the screen below hides and
  // empties it just as directly.
  gauge->SetGauge(0.4f);
  EXPECT_TRUE(gauge->Visible());
  EXPECT_FLOAT_EQ(gauge->m_gauge->fillAmount, 0.4f);
  in->Clear();
  EXPECT_FALSE(gauge->Visible());
  EXPECT_FLOAT_EQ(gauge->m_gauge->fillAmount, 0.0f);
}

}  // namespace

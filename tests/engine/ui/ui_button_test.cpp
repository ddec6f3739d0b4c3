/*
 * Drives buttons, raycasts and groups through a real scene, feeding touches as input events and
 * stepping a frame after each. The fixture's buttons share one click counter, so a test reads from
 * it whether a touch was taken, ignored or taken twice. Raycasts are checked against the drawing
 * order, since the element drawn last at a point should receive the touch. The group tests need no
 * frames: they place groups and read the resulting offsets of the elements below them at once.
 */
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_elements.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_raycast.h"

namespace {

struct ButtonWorld : ::testing::Test {
  // A zero anchor makes the offset count from the screen's corner. With the default size, a button
  // at (200, 200) reaches from 150 to 250 across and from 175 to 225 up, so a touch moved to (220,
  // 210) is still inside.
  eng::UIButton* Button(glm::vec2 centre, glm::vec2 size = {100, 50}) {
    auto* b = scene.CreateObject("Button")->AddComponent<eng::UIButton>();
    b->anchor = glm::vec2(0.0f);
    b->offset = centre;
    b->size = size;
    // Replacing onClick, as one test does, also drops this count, so the replacement has to count
    // for itself.
    b->onClick = [this] { ++clicks; };
    return b;
  }
  // One event per frame: a Began and an Ended sent through here are seen in separate steps, as
  // with a real finger.
  void Touch(eng::TouchPhase phase, glm::vec2 p, int finger = 0) {
    eng::InputEvent e;
    e.type = eng::InputEvent::Type::Touch;
    e.finger = finger;
    e.phase = phase;
    e.position = p;
    scene.input().Feed(e);
    scene.Step(1.0f / 60.0f);
  }
  eng::Scene scene;
  int clicks = 0;
};

TEST_F(ButtonWorld, ClicksOnceForATouchThatBeginsAndEndsInside) {
  Button({200, 200});
  Touch(eng::TouchPhase::Began, {200, 200});
  Touch(eng::TouchPhase::Moved, {220, 210});
  Touch(eng::TouchPhase::Ended, {220, 210});
  // A further frame without input would reveal a click that is repeated after the touch has ended.
  scene.Step(1.0f / 60.0f);
  EXPECT_EQ(clicks, 1);

  // The counter isn't reset, so it must still be 1 after these three touches. Reusing finger 0
  // also shows that an abandoned press doesn't leak into the next touch.
  struct Case {
    glm::vec2 begin, end;
    eng::TouchPhase last;
  };
  for (Case k : {Case{{200, 200}, {400, 400}, eng::TouchPhase::Ended}, Case{{400, 400}, {200, 200}, eng::TouchPhase::Ended},
                 Case{{200, 200}, {200, 200}, eng::TouchPhase::Canceled}}) {
    Touch(eng::TouchPhase::Began, k.begin);
    Touch(k.last, k.end);
  }
  EXPECT_EQ(clicks, 1) << "leaving, arriving from outside or a cancelled touch never clicks";
}

TEST_F(ButtonWorld, OnlyTheTopmostTargetUnderTheFingerTakesTheTouch) {
  Button({200, 200});
  // A later root than the button, covering 0 to 400 both ways, so it lies over the whole button.
  auto* panel = scene.CreateObject("Panel")->AddComponent<eng::UIImage>();
  panel->anchor = glm::vec2(0.0f);
  panel->offset = {200, 200};
  panel->size = {400, 400};
  panel->raycastTarget = true;
  EXPECT_EQ(eng::RaycastUI(scene, {200, 200}), panel);
  Touch(eng::TouchPhase::Began, {200, 200});
  Touch(eng::TouchPhase::Ended, {200, 200});
  EXPECT_EQ(clicks, 0);
  // Once inactive, the panel no longer blocks, and the same touch reaches the button beneath.
  panel->gameObject()->SetActive(false);
  Touch(eng::TouchPhase::Began, {200, 200});
  Touch(eng::TouchPhase::Ended, {200, 200});
  EXPECT_EQ(clicks, 1);
}

// The touch goes to what the player sees on top, which is the drawing order, not the order the
// elements were made in: a later root draws over an earlier one, a child over its parent, a
// later sibling over an earlier one, and a later component over an earlier one on its object.
TEST_F(ButtonWorld, TheTargetUnderTheFingerIsTheLastOneDrawnThere) {
  // With anchor and pivot both zero, the offset is the low corner, so an element covers lo to lo +
  // size.
  auto image = [&](eng::GameObject* go, glm::vec2 lo, glm::vec2 size) {
    auto* e = go->AddComponent<eng::UIImage>();
    e->anchor = glm::vec2(0.0f);
    e->pivot = glm::vec2(0.0f);
    e->offset = lo;
    e->size = size;
    e->raycastTarget = true;
    return e;
  };
  eng::GameObject* first = scene.CreateObject("First");
  // Made before the first root's children yet drawn after them, so creation order gives the wrong
  // answer where they overlap.
  eng::GameObject* second = scene.CreateObject("Second");
  eng::GameObject* panel = scene.CreateObject("Panel", &first->transform());
  eng::GameObject* badge = scene.CreateObject("Badge", &panel->transform());
  eng::GameObject* sibling = scene.CreateObject("Sibling", &first->transform());
  // Components are added in an order that differs from the drawing order too, second root first.
  image(second, {250, 250}, {70, 70});
  image(first, {0, 0}, {300, 300});
  image(panel, {50, 50}, {200, 200});
  image(badge, {150, 150}, {100, 100});
  image(sibling, {200, 0}, {100, 300});
  image(panel, {120, 50}, {20, 20});  // a second element on the panel, drawn after its first
  // Made after the second root, but as the panel's last child it draws before that root.
  eng::GameObject* late = scene.CreateObject("Late");
  image(late, {140, 140}, {30, 30});
  late->transform().SetParent(&panel->transform(), false);
  eng::GameObject* hidden = scene.CreateObject("Hidden", &badge->transform());
  // Would cover 0 to 300 and draw over the badge, so a raycast that forgot to skip inactive
  // objects would fail at many points.
  image(hidden, {0, 0}, {300, 300});
  hidden->SetActive(false);

  // The reference answer: walks the drawing order and keeps overwriting the match, leaving the
  // last element drawn that contains the point.
  auto lastDrawn = [&](glm::vec2 p) -> eng::UIElement* {
    eng::UIElement* top = nullptr;
    for (eng::UIElement* e : eng::UIElementsInDrawOrder(scene))
      if (e->raycastTarget && e->Contains(scene.input().screenSize, p)) top = e;
    return top;
  };
  // The edges lie on multiples of 10 and the samples halfway between them, at 5, 15 and so on, so
  // no result hangs on whether an edge counts as inside.
  for (float x = 5; x < 330; x += 10)
    for (float y = 5; y < 330; y += 10) ASSERT_EQ(eng::RaycastUI(scene, {x, y}), lastDrawn({x, y})) << x << "," << y;
  // The sweep compares two answers that both come from the engine; these fixed points also catch
  // the two being wrong together. At (160, 160), for example, first, panel, badge and late all
  // overlap, and late wins as the panel's last child.
  struct Case {
    glm::vec2 point;
    eng::GameObject* top;
    const char* why;
  };
  for (const Case& k : {Case{{60, 60}, panel, "a child over its parent"},
                        Case{{160, 160}, late, "a later child over an earlier child"},
                        Case{{155, 200}, badge, "a grandchild over the grandparent"},
                        Case{{210, 210}, sibling, "a later sibling over an earlier one's subtree"},
                        Case{{260, 260}, second, "a later root over an earlier one"},
                        Case{{310, 310}, second, "only the second root is there"},
                        Case{{400, 400}, nullptr, "nothing there"}})
    EXPECT_EQ(eng::RaycastUI(scene, k.point) ? eng::RaycastUI(scene, k.point)->gameObject() : nullptr, k.top)
        << k.why;
  // Checked apart from the cases because they compare objects, and both of these images sit on the
  // panel.
  EXPECT_EQ(eng::RaycastUI(scene, {125, 55}), panel->GetComponents<eng::UIImage>()[1])
      << "a later component over an earlier one on the same object";
}

TEST_F(ButtonWorld, AButtonHiddenMidTouchDoesNotClickWhenShownAgain) {
  eng::UIButton* b = Button({200, 200});
  Touch(eng::TouchPhase::Began, {200, 200});
  b->gameObject()->SetActive(false);
  // Runs a whole frame with the finger down while the button is hidden; the press has to be
  // forgotten by then, since the touch later ends inside a visible button.
  Touch(eng::TouchPhase::Stationary, {200, 200});
  b->gameObject()->SetActive(true);
  Touch(eng::TouchPhase::Ended, {200, 200});
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonWorld, AClickThatDestroysItsButtonIsSafeAndUncoversTheOneBelow) {
  Button({200, 200});
  // Same place and size as the first button, but a later root, so it lies on top.
  eng::UIButton* top = Button({200, 200});
  // Counts first and destroys last, so nothing captured is used once the button is gone.
  top->onClick = [this, top] {
    ++clicks;
    scene.DestroyImmediate(top->gameObject());
  };
  // Connects the input's IsOverUI to the UI raycast, so it comes before the two questions below.
  eng::InstallUIRaycaster(scene);
  EXPECT_TRUE(scene.input().IsOverUI({200, 200}));
  EXPECT_FALSE(scene.input().IsOverUI({900, 600}));
  Touch(eng::TouchPhase::Began, {200, 200});
  Touch(eng::TouchPhase::Ended, {200, 200});
  // The button below is uncovered during this very click, and must not take the same touch as
  // well.
  EXPECT_EQ(clicks, 1) << "only the button on top clicks";
  Touch(eng::TouchPhase::Began, {200, 200});
  Touch(eng::TouchPhase::Ended, {200, 200});
  // The second count comes from the lower button's own callback, now that nothing covers it.
  EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonWorld, GroupsMoveTheirElementsAndNestedGroupsAddUp) {
  eng::GameObject* root = scene.CreateObject("Marker");
  auto* outer = root->AddComponent<eng::UIGroup>();
  auto* a = scene.CreateObject("A", &root->transform())->AddComponent<eng::UIImage>();
  // Set before any group is placed, this is the element's own offset, to which group positions are
  // added.
  a->offset = {10, 0};
  eng::GameObject* tipGo = scene.CreateObject("Tip", &root->transform());
  auto* tip = tipGo->AddComponent<eng::UIGroup>();
  auto* b = scene.CreateObject("B", &tipGo->transform())->AddComponent<eng::UIImage>();
  b->offset = {0, 5};
  auto* hidden = scene.CreateObject("Hidden", &root->transform())->AddComponent<eng::UILabel>();
  hidden->gameObject()->SetActive(false);
  outer->SetPosition({100, 100});
  EXPECT_EQ(a->offset, glm::vec2(110, 100));
  // Its own (0, 5) plus the outer (100, 100); the inner group has not been placed yet and adds
  // nothing.
  EXPECT_EQ(b->offset, glm::vec2(100, 105));
  EXPECT_EQ(hidden->offset, glm::vec2(100, 100)) << "hidden elements move too, so they show in place";
  tip->SetPosition({0, -40});
  // The inner position is added to the outer one: 5 + 100 - 40 = 65.
  EXPECT_EQ(b->offset, glm::vec2(100, 65));
  // A placement replaces the former one instead of adding to it, so going back to zero restores
  // (10, 0) exactly, and b keeps just the inner group's -40.
  outer->SetPosition({0, 0});
  EXPECT_EQ(a->offset, glm::vec2(10, 0));
  EXPECT_EQ(b->offset, glm::vec2(0, -35));
}

// A group remembers the groups above it between placements; the memory must not outlive a
// group added above it, one destroyed, or a move under another parent.
TEST_F(ButtonWorld, AGroupFollowsTheGroupsAboveItAsTheyComeAndGo) {
  eng::GameObject* top = scene.CreateObject("Top");
  eng::GameObject* middle = scene.CreateObject("Middle", &top->transform());
  eng::GameObject* leafGo = scene.CreateObject("Leaf", &middle->transform());
  auto* image = scene.CreateObject("Image", &leafGo->transform())->AddComponent<eng::UIImage>();
  auto* leaf = leafGo->AddComponent<eng::UIGroup>();
  auto* topGroup = top->AddComponent<eng::UIGroup>();
  // Middle has no group yet, so the leaf has to look past it to find this one: 100 + 1 = 101.
  topGroup->SetPosition({100, 0});
  leaf->SetPosition({1, 0});
  EXPECT_EQ(image->offset, glm::vec2(101, 0));

  auto* middleGroup = middle->AddComponent<eng::UIGroup>();
  middleGroup->SetPosition({0, 20});
  // Placing the leaf again is what makes it take in the new group: 100 + 2 across and 20 up.
  leaf->SetPosition({2, 0});
  EXPECT_EQ(image->offset, glm::vec2(102, 20)) << "a group added above after the first placement";

  // No frame is stepped between this and the next placement, so the destroyed group must stop
  // counting at once.
  scene.Destroy(middleGroup);
  leaf->SetPosition({3, 0});
  EXPECT_EQ(image->offset, glm::vec2(103, 0)) << "a group above destroyed";

  eng::GameObject* other = scene.CreateObject("Other");
  other->AddComponent<eng::UIGroup>()->SetPosition({0, 500});
  // Top's 100 no longer counts after the move; the leaf's 4 is now added to the other group's (0,
  // 500).
  leafGo->transform().SetParent(&other->transform(), false);
  leaf->SetPosition({4, 0});
  EXPECT_EQ(image->offset, glm::vec2(4, 500)) << "moved under another parent";
}

}  // namespace

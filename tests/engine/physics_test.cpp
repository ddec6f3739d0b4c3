/*
 * Drives character controllers through trigger volumes and against a solid box. The trigger tests
 * move or remove a character, step the scene and compare the recorded events as one exact list,
 * which pins order and count together. The wall test needs no step, since Move changes the
 * transform at once.
 */
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/physics/character_controller.h"

namespace {
// Writes owner+other on entry and owner-other on exit. The pointer has no default, so log must be
// set before the first step that can report a contact.
struct ContactLog : eng::Component {
  std::vector<std::string>* log;
  void OnTriggerEnter(eng::Collider& o) override { log->push_back(gameObject()->name + "+" + o.gameObject()->name); }
  void OnTriggerExit(eng::Collider& o) override { log->push_back(gameObject()->name + "-" + o.gameObject()->name); }
};

eng::GameObject* Trigger(eng::Scene& s, const char* name, glm::vec3 pos, std::vector<std::string>* log,
                         eng::ColliderShape shape = eng::ColliderShape::Box) {
  auto* go = s.CreateObject(name);
  go->transform().SetLocalPosition(pos);
  auto* c = go->AddComponent<eng::Collider>();
  c->isTrigger = true;
  c->shape = shape;
  // Size is a full extent, so the box reaches 1 from its centre along each axis, as the sphere of
  // radius 1 does.
  c->size = {2, 2, 2};
  c->radius = 1;
  go->AddComponent<ContactLog>()->log = log;
  return go;
}
}  // namespace

TEST(Triggers, EnterAndExitOncePerContactInFixedOrder) {
  eng::Scene s;
  std::vector<std::string> log;
  Trigger(s, "pile", {0, 0, 0}, &log);
  Trigger(s, "zone", {0, 0, 0}, &log, eng::ColliderShape::Sphere);
  auto* player = s.CreateObject("player");
  player->transform().SetLocalPosition({10, 0, 0});
  auto* cc = player->AddComponent<eng::CharacterController>();
  s.Step(0.1f);
  EXPECT_TRUE(log.empty());
  cc->Move({-10, 0, 0});
  s.Step(0.1f);
  // A second step with the player still inside must add nothing.
  s.Step(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"pile+player", "zone+player"}));
  log.clear();
  cc->Move({10, 0, 0});
  s.Step(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"pile-player", "zone-player"}));
}

TEST(Triggers, DestroyedOrDisabledCharacterInsideGetsExit) {
  eng::Scene s;
  std::vector<std::string> log;
  Trigger(s, "pile", {0, 0, 0}, &log);
  auto* a = s.CreateObject("a");
  a->AddComponent<eng::CharacterController>();
  auto* b = s.CreateObject("b");
  b->AddComponent<eng::CharacterController>();
  s.Step(0.1f);
  ASSERT_EQ(log, (std::vector<std::string>{"pile+a", "pile+b"}));
  log.clear();
  s.Destroy(a);
  b->SetActive(false);
  // Neither character has moved: destroying one and deactivating the other ends the contact. The
  // second step would show a repeated exit.
  s.Step(0.1f);
  s.Step(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"pile-a", "pile-b"}));
}

TEST(CharacterController, SlidesAlongSolidBox) {
  eng::Scene s;
  auto* wall = s.CreateObject("wall");
  // The near face is at z = 2 - 0.5 = 1.5. The 60 moves ask for x = 3 and z = 6, so z must stop a
  // radius short of the face while x gets its full 3.
  wall->transform().SetLocalPosition({0, 1, 2});
  auto* wc = wall->AddComponent<eng::Collider>();
  wc->size = {10, 2, 1};
  auto* p = s.CreateObject("p");
  auto* cc = p->AddComponent<eng::CharacterController>();
  // Walk diagonally into the wall: z is blocked, x slides on.
  for (int i = 0; i < 60; ++i) cc->Move(glm::vec3(0.05f, 0, 0.1f));
  glm::vec3 pos = p->transform().position();
  EXPECT_LE(pos.z, 1.5f - cc->radius + 1e-3f);
  EXPECT_NEAR(pos.x, 3.0f, 1e-3f);
}

// The trigger phase tests nearby pairs only and measures capsule-box distance in closed form.
// These tests hold it to what testing every pair with a brute-force distance would report.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/scene.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"

namespace {

// Distance from a point to a box and, by dense sampling, from a segment to a box: slow and
// obviously right.
float PointBoxDistance(const glm::vec3& p, const eng::Collider::WorldShape& box) {
  glm::vec3 d = p - box.center;
  float sq = 0;
  for (int i = 0; i < 3; ++i) {
    float excess = std::abs(glm::dot(d, box.axes[i])) - box.halfExtents[i];
    if (excess > 0) sq += excess * excess;
  }
  return std::sqrt(sq);
}
float SampledSegmentBoxDistance(const eng::Collider::WorldShape& seg, const eng::Collider::WorldShape& box) {
  float best = 1e30f;
  for (int i = 0; i <= 4000; ++i)
    best = std::min(best, PointBoxDistance(seg.segA + (seg.segB - seg.segA) * (float(i) / 4000), box));
  return best;
}

bool ReferenceOverlaps(const eng::Collider::WorldShape& trigger, const eng::Collider::WorldShape& character) {
  if (trigger.shape == eng::ColliderShape::Box && character.shape != eng::ColliderShape::Box)
    return SampledSegmentBoxDistance(character, trigger) <= character.radius;
  return eng::Overlaps(trigger, character);
}

eng::Collider::WorldShape Box(glm::vec3 center, glm::vec3 half, float yawDeg, float tiltDeg) {
  eng::Collider::WorldShape s{};
  s.shape = eng::ColliderShape::Box;
  s.center = center;
  glm::quat q = eng::EulerToQuat({tiltDeg, yawDeg, 0});
  s.axes = glm::mat3_cast(q);
  s.halfExtents = half;
  return s;
}
eng::Collider::WorldShape Capsule(glm::vec3 a, glm::vec3 b, float r) {
  eng::Collider::WorldShape s{};
  s.shape = eng::ColliderShape::Capsule;
  s.center = (a + b) * 0.5f;
  s.axes = glm::mat3(1.0f);
  s.segA = a;
  s.segB = b;
  s.radius = r;
  return s;
}

TEST(TriggerShapes, CapsuleBoxAgreesWithSampledDistance) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> u(-3, 3), size(0.05f, 2.5f), ang(0, 360), rad(0.0f, 1.0f);
  int overlapping = 0, checked = 0;
  for (int i = 0; i < 3000; ++i) {
    auto box = Box({u(rng), u(rng), u(rng)}, {size(rng), size(rng), size(rng)}, ang(rng), i % 3 ? 0.0f : ang(rng));
    // Upright characters, tilted segments, points (spheres) and segments along a face.
    glm::vec3 a(u(rng), u(rng), u(rng));
    glm::vec3 b = i % 5 == 0 ? a : i % 7 == 0 ? a + box.axes[0] * 4.0f : glm::vec3(u(rng), u(rng), u(rng));
    if (i % 2 == 0) b = glm::vec3(a.x, a.y + 1.1f, a.z);
    auto cap = Capsule(a, b, rad(rng));
    float truth = SampledSegmentBoxDistance(cap, box);
    // The sampled distance is a hair above the true one; a pair on the very boundary could go
    // either way, so it says nothing.
    if (std::abs(truth - cap.radius) < 2e-3f) continue;
    ++checked;
    bool expected = truth <= cap.radius;
    overlapping += expected;
    ASSERT_EQ(eng::Overlaps(box, cap), expected) << "case " << i;
    ASSERT_EQ(eng::Overlaps(cap, box), expected) << "case " << i;
  }
  EXPECT_GT(overlapping, 300);
  EXPECT_GT(checked - overlapping, 300);
}

// What the trigger side hears; an object that is both a volume and a character also hears
// its own contacts as the character, which is left out here.
struct ContactLog : eng::Component {
  std::vector<std::string>* log = nullptr;
  void OnTriggerEnter(eng::Collider& o) override {
    if (o.IsCharacter()) log->push_back(gameObject()->name + "+" + o.gameObject()->name);
  }
  void OnTriggerExit(eng::Collider& o) override {
    if (o.IsCharacter()) log->push_back(gameObject()->name + "-" + o.gameObject()->name);
  }
};

// A small restaurant's worth of volumes: piles, zones under a turned and scaled parent, a
// sphere, a capsule, one floor-wide volume larger than the grid takes, and walkers on looping
// paths, one of them a giant, some switched off and on along the way. Run with the characters
// in the grid and without it.
class TriggerEvents : public ::testing::TestWithParam<size_t> {};

TEST_P(TriggerEvents, ScriptedRunReportsWhatEveryPairTestedWouldReport) {
  std::vector<std::string> log;  // outlives the scene, which reports exits as it goes
  eng::Scene s;
  s.physics().gridFromCharacters = GetParam();
  std::vector<eng::Collider*> triggers;
  auto* area = s.CreateObject("area");
  area->transform().SetLocalPosition({3, 0, -2});
  area->transform().SetLocalRotation(eng::EulerToQuat({0, 30, 0}));
  area->transform().SetLocalScale({1.5f, 1, 0.75f});
  struct Spec {
    const char* name;
    eng::ColliderShape shape;
    glm::vec3 pos, size;
    float radius;
    bool underArea;
    float yaw;
  };
  const Spec specs[] = {
      {"pile1", eng::ColliderShape::Box, {0, 0.5f, 0}, {2, 1, 2}, 0, false, 0},
      {"pile2", eng::ColliderShape::Box, {4, 0.5f, 1}, {1, 1, 3}, 0, false, 45},
      {"zone1", eng::ColliderShape::Box, {-2, 0, 2}, {1.5f, 0.2f, 1.5f}, 0, true, 10},
      {"zone2", eng::ColliderShape::Box, {2, 0, -3}, {0.5f, 3, 0.5f}, 0, true, 0},
      {"seat", eng::ColliderShape::Sphere, {-4, 1, -4}, {1, 1, 1}, 1.2f, false, 0},
      {"door", eng::ColliderShape::Capsule, {6, 1, -5}, {1, 1, 1}, 0.8f, false, 0},
      {"floor", eng::ColliderShape::Box, {0, 0, 0}, {60, 0.5f, 60}, 0, false, 0},
      {"high", eng::ColliderShape::Box, {0, 5, 0}, {3, 1, 3}, 0, false, 0},
  };
  for (const Spec& sp : specs) {
    auto* go = s.CreateObject(sp.name, sp.underArea ? &area->transform() : nullptr);
    go->transform().SetLocalPosition(sp.pos);
    go->transform().SetLocalRotation(eng::EulerToQuat({0, sp.yaw, 0}));
    auto* c = go->AddComponent<eng::Collider>();
    c->isTrigger = true;
    c->shape = sp.shape;
    c->size = sp.size;
    c->radius = sp.radius;
    go->AddComponent<ContactLog>()->log = &log;
    triggers.push_back(c);
  }
  std::vector<eng::CharacterController*> walkers;
  for (int i = 0; i < 7; ++i) {
    auto* go = s.CreateObject("walker" + std::to_string(i));
    if (i == 6) go->transform().SetLocalScale(glm::vec3(40.0f));  // wider than the grid takes
    walkers.push_back(go->AddComponent<eng::CharacterController>());
  }
  // A pile that is itself a walker: a volume never reports its own object.
  auto* carrier = s.CreateObject("carrier");
  auto* carrierTrigger = carrier->AddComponent<eng::Collider>();
  carrierTrigger->isTrigger = true;
  carrierTrigger->size = {2, 2, 2};
  carrier->AddComponent<ContactLog>()->log = &log;
  triggers.push_back(carrierTrigger);
  walkers.push_back(carrier->AddComponent<eng::CharacterController>());

  // Contacts are reported in enable order: a volume or character switched off and on again
  // goes to the back.
  std::vector<eng::Collider*> triggerOrder = triggers;
  std::vector<eng::Collider*> walkerOrder(walkers.begin(), walkers.end());
  auto toBack = [](std::vector<eng::Collider*>& order, eng::Collider* c) {
    order.erase(std::find(order.begin(), order.end(), c));
    order.push_back(c);
  };
  std::vector<std::pair<eng::Collider*, eng::Collider*>> previous;
  std::vector<std::string> expected;
  int contactsSeen = 0;
  for (int frame = 0; frame < 900; ++frame) {
    const float t = float(frame) / 60.0f;
    for (size_t i = 0; i < walkers.size(); ++i) {
      const float k = float(i) + 1;
      walkers[i]->transform().SetLocalPosition({7 * std::sin(t * 0.7f * k + k), 0.3f * std::sin(t * 3 + k),
                                                  6 * std::cos(t * 0.45f * k)});
    }
    if (frame == 200) walkers[2]->gameObject()->SetActive(false);
    if (frame == 420) walkers[2]->gameObject()->SetActive(true);
    if (frame == 300) area->SetActive(false);
    if (frame == 360) {
      area->SetActive(true);
      toBack(triggerOrder, triggers[2]);
      toBack(triggerOrder, triggers[3]);
    }
    if (frame == 420) toBack(walkerOrder, walkers[2]);
    if (frame == 500) walkers[6]->gameObject()->SetActive(false);

    // What testing every pair, in enable order, would report this frame.
    std::vector<std::pair<eng::Collider*, eng::Collider*>> now;
    for (eng::Collider* tr : triggerOrder) {
      if (!tr->isActiveAndEnabled()) continue;
      for (eng::Collider* w : walkerOrder) {
        if (!w->isActiveAndEnabled() || w->gameObject() == tr->gameObject()) continue;
        if (ReferenceOverlaps(tr->World(), w->World())) now.emplace_back(tr, w);
      }
    }
    // Exits in the order the contacts began, then enters in enable order.
    for (auto& p : previous)
      if (std::find(now.begin(), now.end(), p) == now.end())
        expected.push_back(p.first->gameObject()->name + "-" + p.second->gameObject()->name);
    for (auto& p : now)
      if (std::find(previous.begin(), previous.end(), p) == previous.end())
        expected.push_back(p.first->gameObject()->name + "+" + p.second->gameObject()->name);
    contactsSeen += int(now.size());
    previous = now;

    s.Step(1.0f / 60.0f);
    ASSERT_EQ(log, expected) << "frame " << frame;
  }
  EXPECT_GT(expected.size(), 100u);
  EXPECT_GT(contactsSeen, 1000);
}

INSTANTIATE_TEST_SUITE_P(GridOrNot, TriggerEvents, ::testing::Values(size_t(0), size_t(1000)),
                         [](const auto& run) { return run.param == 0 ? "Grid" : "EveryCharacter"; });

}  // namespace

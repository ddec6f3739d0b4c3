/*
 * Checks the lifecycle of scene objects and components, and the world values of transforms.
 * Recorder components append label.method to the vector behind g_calls; a test clears it after
 * set-up, steps the scene and compares what follows as one exact list. After Destroy, references
 * read null and queries skip the object at once, while OnDisable and OnDestroy wait for the next
 * Step. Cached lists, flags and matrices are read, changed and read again, so that a stale cache
 * would show.
 */
#include "engine/core/scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Points at the running test's calls between SetUp and TearDown. It is null until a SceneTest has
// run, so a Recorder belongs in that fixture's tests.
std::vector<std::string>* g_calls = nullptr;

class Recorder : public eng::Component {
 public:
  std::string label;
  void Awake() override { g_calls->push_back(label + ".Awake"); }
  void OnEnable() override { g_calls->push_back(label + ".OnEnable"); }
  void OnDisable() override { g_calls->push_back(label + ".OnDisable"); }
  void Start() override { g_calls->push_back(label + ".Start"); }
  void Update() override { g_calls->push_back(label + ".Update"); }
  void LateUpdate() override { g_calls->push_back(label + ".LateUpdate"); }
  void OnDestroy() override { g_calls->push_back(label + ".OnDestroy"); }
};

// Destroys its own object from inside Update, through the deferred or the immediate call, and then
// goes on using its transform.
class SelfDestroyer : public eng::Component {
 public:
  bool immediate = false;
  int updates = 0;
  void Update() override {
    ++updates;
    if (immediate) scene().DestroyImmediate(gameObject());
    else scene().Destroy(gameObject());
    // Still safe to touch ourselves: memory lives until the end of the frame.
    transform().SetLocalPosition(transform().localPosition() + glm::vec3(1, 0, 0));
  }
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override { g_calls = &calls; }
  // The scene member is destroyed after TearDown and still calls OnDisable/OnDestroy.
  void TearDown() override {
    // Static, so it outlives the fixture and its scene; what is written there during destruction
    // is not read.
    static std::vector<std::string> sink;
    g_calls = &sink;
  }
  Recorder* Add(eng::GameObject* go, const std::string& label) {
    auto* r = go->AddComponent<Recorder>();
    r->label = label;
    return r;
  }
  std::vector<std::string> calls;
  eng::Scene scene;
};

}  // namespace

TEST_F(SceneTest, LifecycleRunsInCreationOrder) {
  auto* a = scene.CreateObject("a");
  auto* b = scene.CreateObject("b");
  // Labels are set after AddComponent, so look at the frame calls only.
  Add(a, "a");
  Add(b, "b");
  // Drops what set-up recorded. The rest shows that the phases form the outer loop, not the
  // objects: both Starts, then both Updates, then both LateUpdates.
  calls.clear();
  scene.Step(0.1f);
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate",
                                             "b.LateUpdate"}));
}

TEST_F(SceneTest, DeactivatingAParentDisablesChildrenAndSkipsUpdates) {
  auto* parent = scene.CreateObject("p");
  auto* child = scene.CreateObject("c", &parent->transform());
  Add(child, "c");
  scene.Step(0.1f);
  calls.clear();
  // The child's own flag is untouched, yet it is disabled through its parent, and the step adds
  // neither Update nor LateUpdate. OnEnable is later expected without a step, so SetActive
  // delivers it itself.
  parent->SetActive(false);
  scene.Step(0.1f);
  EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable"}));
  calls.clear();
  parent->SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"c.OnEnable"}));
}

TEST_F(SceneTest, StaleReferenceToDestroyedObjectReadsNull) {
  auto* go = scene.CreateObject("x");
  auto* r = Add(go, "x");
  eng::Ref<eng::GameObject> ref(go);
  // A reference to a component goes null together with the object that owns it.
  eng::Ref<Recorder> cref(r);
  ASSERT_TRUE(ref);
  scene.Destroy(go);
  EXPECT_FALSE(ref) << "a destroyed object reads as null at once";
  EXPECT_FALSE(cref);
  EXPECT_TRUE(ref == nullptr);
  scene.Step(0.1f);
  EXPECT_FALSE(ref);
  EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(SceneTest, InvalidatedHandlesOfAPooledObjectReadNull) {
  auto* go = scene.CreateObject("item");
  eng::Ref<eng::GameObject> before(go);
  // The object lives on. Handles taken earlier go null while new ones work, so a reused object is
  // not mistaken for its former self.
  go->InvalidateHandles();
  EXPECT_FALSE(before);
  eng::Ref<eng::GameObject> after(go);
  EXPECT_TRUE(after);
}

TEST_F(SceneTest, DestroyInsideOwnUpdateIsSafe) {
  for (bool immediate : {false, true}) {
    auto* go = scene.CreateObject("self");
    auto* d = go->AddComponent<SelfDestroyer>();
    d->immediate = immediate;
    auto* other = scene.CreateObject("other");
    Add(other, "o");
    scene.Step(0.1f);
    scene.Step(0.1f);
    EXPECT_EQ(scene.FindObjectsOfType<SelfDestroyer>(true).size(), 0u);
    EXPECT_NE(scene.Find("other"), nullptr);
    // Both passes share one scene, so other must go; otherwise Find could meet the first pass's
    // object during the second.
    scene.DestroyImmediate(other);
    scene.Step(0.1f);
  }
}

TEST_F(SceneTest, DestroyRunsOnDisableAndOnDestroyOnceAtFrameEnd) {
  auto* go = scene.CreateObject("x");
  Add(go, "x");
  scene.Step(0.1f);
  calls.clear();
  scene.Destroy(go);
  // A second Destroy before the step must not run the callbacks twice. The expected list also has
  // no x.Update, so an object waiting to be destroyed is no longer updated.
  scene.Destroy(go);
  EXPECT_TRUE(calls.empty());
  scene.Step(0.1f);
  EXPECT_EQ(calls, (std::vector<std::string>{"x.OnDisable", "x.OnDestroy"}));
}

TEST_F(SceneTest, ComponentAddedDuringUpdateStartsNextFrame) {
  struct Spawner : eng::Component {
    bool done = false;
    void Update() override {
      // Limits the spawner to one object, so the counts of 1 below belong to a single recorder.
      if (done) return;
      done = true;
      auto* r = scene().CreateObject("late")->AddComponent<Recorder>();
      r->label = "late";
    }
  };
  scene.CreateObject("s")->AddComponent<Spawner>();
  scene.Step(0.1f);
  // The recorder appears in the middle of a step and gets no Update in it; that comes with the
  // next step, and Start runs once in all.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "late.Update"), 0);
  scene.Step(0.1f);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "late.Start"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "late.Update"), 1);
}

TEST(Transform, ReparentKeepsWorldPositionAndLookAt) {
  eng::Scene scene;
  auto* parent = scene.CreateObject("p");
  parent->transform().SetLocalPosition({10, 0, 0});
  parent->transform().SetEulerAngles({0, 90, 0});
  parent->transform().SetLocalScale(glm::vec3(2));
  auto* child = scene.CreateObject("c");
  child->transform().SetLocalPosition({1, 2, 3});
  // By default SetParent keeps the world position and works out new local values. Here (1, 2, 3)
  // less the parent's (10, 0, 0) is (-9, 2, 3); undoing the turn gives (-3, 2, -9) and halving for
  // the scale gives a local position of (-1.5, 1, -4.5).
  child->transform().SetParent(&parent->transform());
  EXPECT_NEAR(glm::distance(child->transform().position(), glm::vec3(1, 2, 3)), 0, 1e-4);
  child->transform().SetParent(nullptr);
  EXPECT_NEAR(glm::distance(child->transform().position(), glm::vec3(1, 2, 3)), 0, 1e-4);

  // Forward is the local +z axis. Seen from (1, 2, 3), the first target lies straight along +z and
  // the second along +x.
  child->transform().LookAt({1, 2, 10});
  EXPECT_NEAR(glm::distance(child->transform().forward(), glm::vec3(0, 0, 1)), 0, 1e-4);
  child->transform().LookAt({5, 2, 3});
  EXPECT_NEAR(glm::distance(child->transform().forward(), glm::vec3(1, 0, 0)), 0, 1e-4);
  EXPECT_NEAR(glm::distance(child->transform().up(), glm::vec3(0, 1, 0)), 0, 1e-4);

  glm::quat a = eng::EulerToQuat({0, 0, 0}), b = eng::EulerToQuat({0, 90, 0});
  // The limit is in degrees: 30 of the 90 between a and b are turned, while 200 exceeds the gap
  // and must stop at b instead of passing it.
  EXPECT_NEAR(eng::Angle(eng::RotateTowards(a, b, 30), a), 30, 1e-2);
  EXPECT_NEAR(eng::Angle(eng::RotateTowards(a, b, 200), b), 0, 1e-2);
  // Yaw 250 must come back as 250, not as the equivalent -110.
  EXPECT_NEAR(eng::QuatToEuler(eng::EulerToQuat({10, 250, 30})).y, 250, 1e-2);
}

// World values are cached and marked stale by the setters, so the cache must notice a write
// anywhere up the chain, even above a parent nobody has read yet, and a change of parent, and
// give the numbers a walk from the root would give.
TEST(Transform, CachedWorldValuesFollowWritesUpTheChain) {
  eng::Scene scene;
  auto* root = scene.CreateObject("root");
  auto* mid = scene.CreateObject("mid", &root->transform());
  auto* leaf = scene.CreateObject("leaf", &mid->transform());
  auto* other = scene.CreateObject("other");
  other->transform().SetLocalPosition({0, 0, 100});
  leaf->transform().SetLocalPosition({1, 0, 0});
  // A walk from the root down: the cache multiplies in the same order.
  std::function<glm::mat4(const eng::Transform&)> uncached = [&](const eng::Transform& t) {
    return t.parent() ? uncached(*t.parent()) * t.localMatrix() : t.localMatrix();
  };
  // Compares exactly, without a tolerance. Reading the world values also fills the cache, so the
  // next write has something to make stale.
  auto check = [&](const char* step) {
    SCOPED_TRACE(step);
    const eng::Transform& t = leaf->transform();
    EXPECT_EQ(t.localToWorldMatrix(), uncached(t));
    EXPECT_EQ(t.position(), glm::vec3(uncached(t)[3]));
    EXPECT_EQ(t.worldToLocalMatrix(), glm::inverse(uncached(t)));
  };
  check("fresh");
  const uint64_t before = leaf->transform().WorldVersion();
  // Reading the version must not change it, while a write two levels up must.
  EXPECT_EQ(leaf->transform().WorldVersion(), before);
  root->transform().SetLocalPosition({5, 0, 0});
  EXPECT_NE(leaf->transform().WorldVersion(), before);
  check("root moved");
  mid->transform().SetLocalRotation(eng::EulerToQuat({0, 90, 0}));
  check("mid turned");
  EXPECT_NEAR(glm::distance(leaf->transform().forward(), glm::vec3(1, 0, 0)), 0, 1e-5);
  // Leaf's local (1, 0, 0) is turned to (0, 0, -1) by mid, then doubled and shifted by root, which
  // puts it at (5, 0, -2).
  root->transform().SetLocalScale(glm::vec3(2));
  check("root scaled");
  EXPECT_EQ(leaf->transform().lossyScale(), glm::vec3(2));
  // Passing false keeps the local values instead of the world position, so leaf jumps to (1, 0,
  // 100) under other.
  leaf->transform().SetParent(&other->transform(), false);
  check("re-parented");
  // SetPosition takes world values: with the parent at (0, 0, 100), the local position becomes (3,
  // 4, -95).
  leaf->transform().SetPosition({3, 4, 5});
  EXPECT_NEAR(glm::distance(leaf->transform().position(), glm::vec3(3, 4, 5)), 0, 1e-5);
  check("placed in the world");
}

class Tagged : public eng::Component {};
// Derived, so that a query for Tagged must find both kinds while one for TaggedMore finds this
// kind alone.
class TaggedMore : public Tagged {};

TEST_F(SceneTest, CachedActiveFlagAndTypeListsFollowTheWorld) {
  auto* parent = scene.CreateObject("parent");
  auto* a = scene.CreateObject("a");
  auto* first = a->AddComponent<Tagged>();
  // The first query builds the list; later components and destructions must still show.
  EXPECT_EQ(scene.FindObjectsOfType<Tagged>(), std::vector<Tagged*>{first});
  auto* b = scene.CreateObject("b", &parent->transform());
  auto* second = b->AddComponent<TaggedMore>();
  auto* c = scene.CreateObject("c");
  auto* third = c->AddComponent<Tagged>();
  EXPECT_EQ(scene.FindObjectsOfType<Tagged>(), (std::vector<Tagged*>{first, second, third}));
  EXPECT_EQ(scene.FindObjectsOfType<TaggedMore>(), std::vector<TaggedMore*>{second});

  // The plain query skips components under an inactive parent. With true they are included, and
  // second is back in its place between the other two.
  parent->SetActive(false);
  EXPECT_FALSE(b->activeInHierarchy());
  EXPECT_EQ(scene.FindObjectsOfType<Tagged>(), (std::vector<Tagged*>{first, third}));
  EXPECT_EQ(scene.FindObjectsOfType<Tagged>(true), (std::vector<Tagged*>{first, second, third}));
  // Moved under an inactive parent and back out.
  c->transform().SetParent(&parent->transform());
  EXPECT_FALSE(c->activeInHierarchy());
  EXPECT_FALSE(third->isActiveAndEnabled());
  c->transform().SetParent(nullptr);
  EXPECT_TRUE(c->activeInHierarchy());
  // An object is active when its own flag and its parent's are both on, so switching the parent on
  // does not undo b's own switch-off.
  b->SetActive(false);
  parent->SetActive(true);
  EXPECT_FALSE(b->activeInHierarchy());
  b->SetActive(true);
  EXPECT_TRUE(b->activeInHierarchy());

  // The first call removes one component and leaves its object a in the scene; the second removes
  // c along with its component. Queries must skip both even before the next step.
  scene.Destroy(first);
  scene.Destroy(c);
  EXPECT_EQ(scene.FindObjectOfType<Tagged>(), second);
  scene.Step(0.1f);
  EXPECT_EQ(scene.FindObjectsOfType<Tagged>(true), std::vector<Tagged*>{second});
  EXPECT_EQ(a->components().size(), 0u);
  EXPECT_EQ(scene.ObjectCount(), 3u);  // parent, a, b
}

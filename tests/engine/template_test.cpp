/*
 * Writes small JSON templates into a temporary folder, instantiates them in a scene and checks
 * either the objects built or the text of the error thrown. A local component with a field of each
 * kind is registered beside the engine's own, so authored values, references and lists can be read
 * back. The fixture must create the folder, write the shared seat prefab and fill the registry
 * before a library is made on them. Tests that expect success compare resolved references with the
 * objects found by path, while the fault tests go through one helper that returns the message.
 */
#include "engine/templates/template_library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/physics/collider.h"

namespace {

struct Seat : eng::Component {
  // The defaults of number and speed matter: Awake tells authored values from untouched ones by
  // comparing with 0 and 1.
  int number = 0;
  float speed = 1;
  eng::Ref<Seat> next;
  eng::Ref<eng::GameObject> point;
  std::vector<eng::Ref<Seat>> others;
  bool awokeWithFields = false;
  // The strings are the JSON keys a template may use for this component. The "numbr" fault case
  // depends on that key not being asked for here.
  void Read(eng::FieldReader& r) override {
    r.Field("number", number);
    r.Field("speed", speed);
    r.Ref("next", next);
    r.Ref("point", point);
    r.RefList("others", others);
  }
  // Seen as true only if Read ran first and changed a value, as with the prefab's number of 1.
  void Awake() override { awokeWithFields = number != 0 || speed != 1; }
};

class TemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folders.
    dir = std::filesystem::temp_directory_path() / ("sh_template_test_" + std::to_string(::getpid()));
    // An ofstream does not create folders, so this has to come before the first Write.
    std::filesystem::create_directories(dir / "prefabs");
    // Point starts at z 1 so that an override to 5 or 7 can be told from the prefab's own value.
    Write("prefabs/seat.json", R"({"name":"Seat","components":[{"type":"Seat","number":1,"point":"Point"}],
      "children":[{"name":"Point","position":[0,0,1]}]})");
    eng::RegisterEngineComponents(registry);
    registry.Register<Seat>();
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // The temporary stream closes at the end of the statement, so the file is complete before a
  // library opens it.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
  // Returns the error message, or an empty string when the template is accepted, which then fails
  // the caller's search for the expected text. Each call makes a new library because t.json is
  // rewritten for each case.
  std::string ErrorOf(const std::string& json) {
    Write("t.json", json);
    eng::TemplateLibrary lib(dir, registry);
    try {
      lib.Instantiate(scene, "t.json");
    } catch (const eng::TemplateError& e) {
      // The cases of a test share one scene, so anything left by a failed build would also show up
      // in the cases after it.
      EXPECT_EQ(scene.RootObjects().size(), 0u) << "nothing half-built stays";
      return e.what();
    }
    return "";
  }
  std::filesystem::path dir;
  eng::ComponentRegistry registry;
  eng::Scene scene;
};

}  // namespace

TEST_F(TemplateTest, PrefabsWithOverridesAndReferencesByPath) {
  // Seat_1 refers to Seat_2, which is listed after it, so references can't be resolved until the
  // later sibling exists. The leading slash starts a path at the stage's root, not at the
  // prefab's.
  Write("stage.json", R"({"name":"Stage","children":[
    {"prefab":"prefabs/seat.json","name":"Seat_1","position":[1,0,0],
     "components":[{"type":"Seat","number":7,"next":"/Seat_2","others":["/Seat_1","/Seat_2"]}]},
    {"prefab":"prefabs/seat.json","name":"Seat_2","position":[2,0,0],
     "overrides":{"Point":{"position":[0,0,5]}}},
    {"name":"Zone","components":[{"type":"Collider","isTrigger":true,"size":[2,1,2]}]}]})");
  eng::TemplateLibrary lib(dir, registry);
  auto* root = lib.Instantiate(scene, "stage.json");
  auto* s1 = root->transform().Find("Seat_1")->gameObject()->GetComponent<Seat>();
  auto* s2 = root->transform().Find("Seat_2")->gameObject()->GetComponent<Seat>();
  EXPECT_EQ(s1->number, 7);
  // Seat_2 gives no number, so it keeps the prefab's 1, untouched by the 7 given to Seat_1.
  EXPECT_EQ(s2->number, 1);
  EXPECT_TRUE(s1->awokeWithFields) << "Awake runs after the authored fields are set";
  EXPECT_EQ(s1->next.get(), s2);
  ASSERT_EQ(s1->others.size(), 2u);
  EXPECT_EQ(s1->others[1].get(), s2);
  // "Point" inside the prefab resolves from the prefab's own root.
  EXPECT_EQ(s1->point->transform().parent(), &s1->transform());
  EXPECT_FLOAT_EQ(s2->point->transform().position().z, 5);
  EXPECT_TRUE(root->transform().Find("Zone")->gameObject()->GetComponent<eng::Collider>()->isTrigger);
}

TEST_F(TemplateTest, FaultsNameFileAndJsonPath) {
  struct Case {
    const char* json;
    // Matched as a part of the message, so an entry can leave out the file name or the path.
    const char* expected;
  } cases[] = {
      {R"({"components":[{"type":"Nope"}]})", "t.json: /components/0/type: unknown component type \"Nope\""},
      {R"({"children":[{"components":[{"type":"Seat","numbr":3}]}]})",
       "t.json: /children/0/components/0/numbr: unknown field"},
      {R"({"components":[{"type":"Seat","number":"x"}]})", "t.json: /components/0/number:"},
      {R"({"components":[{"type":"Seat","next":"Missing/Seat"}]})",
       "t.json: /components/0/next: no object at path \"Missing/Seat\""},
      {R"({"children":[{"name":"A"}],"components":[{"type":"Seat","next":"A"}]})", "lacks the component"},
      {R"({"prefab":"prefabs/none.json"})", "t.json: /prefab:"},
      {R"({"prefab":"prefabs/seat.json","overrides":{"Nope":{}}})", "no object \"Nope\" in prefab"},
      {R"({"position":[1,2]})", "t.json: /: expected an array of 3 numbers"},
      {R"({"colour":[1,2,3]})", "t.json: /colour: unknown key"},
      {R"({"name":)", "t.json: /: not valid JSON"},
      // Names that are not text, at the root, on a child and where an override looks for one.
      {R"({"name":[]})", "t.json: /name: expected a name in quotes"},
      {R"({"children":[{"name":7}]})", "t.json: /children/0/name: expected a name in quotes"},
      {R"({"prefab":"prefabs/unnamed.json","overrides":{"Point":{}}})", "/name: expected a name in quotes"},
  };
  // The bad name sits in the prefab, not in t.json, so the expected text for this case names no
  // file.
  Write("prefabs/unnamed.json", R"({"name":"Unnamed","children":[{"name":{"first":"Point"}}]})");
  for (const auto& c : cases) {
    std::string err = ErrorOf(c.json);
    EXPECT_NE(err.find(c.expected), std::string::npos) << c.json << "\n  gave: " << err;
  }
}

// Covers both ways out: climbing with ".." and an absolute path, which std::filesystem's /
// operator would let replace the assets folder altogether.
TEST_F(TemplateTest, PathsMayNotLeaveTheAssetsFolder) {
  eng::TemplateLibrary lib(dir, registry);
  EXPECT_THROW(lib.Instantiate(scene, "../etc/passwd"), eng::TemplateError);
  EXPECT_THROW(lib.Instantiate(scene, "/etc/passwd"), eng::TemplateError);
}

TEST_F(TemplateTest, OverridesReachIntoNestedPrefabsWhichKeepTheirOwnPaths) {
  // Three levels deep: the stage holds the pair, which holds the seat. The override path
  // "Left/Point" starts at the pair's root and crosses into the seat prefab.
  Write("prefabs/pair.json", R"({"name":"Pair","children":[{"prefab":"prefabs/seat.json","name":"Left"}]})");
  Write("stage.json", R"({"name":"Stage","children":[
    {"prefab":"prefabs/pair.json","name":"P","overrides":{"Left/Point":{"position":[0,0,7]}}}]})");
  eng::TemplateLibrary lib(dir, registry);
  auto* root = lib.Instantiate(scene, "stage.json");
  auto* seat = root->transform().Find("P/Left")->gameObject()->GetComponent<Seat>();
  ASSERT_NE(seat, nullptr);
  ASSERT_TRUE(seat->point);
  EXPECT_EQ(seat->point->transform().parent(), &seat->transform()) << "\"Point\" still means the seat's own child";
  EXPECT_FLOAT_EQ(seat->point->transform().position().z, 7);
}

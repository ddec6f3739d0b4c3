/*
 * Tests how a loaded stage files its pay zones and seats under numbers and finds them again from
 * target words such as "ChairSeat_2_3". Two in-memory templates feed the tests: one with the
 * game's own station kinds, one with a kind defined here. Loading a template fills the stage's
 * books, after which the tests ask for targets, seats and chairs and compare object names. Error
 * text is part of what is checked, so log captures are placed around the exact calls they should
 * hear.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/characters/customers/chair_seat.h"
#include "game/stations/chef_seat.h"
#include "game/stations/counter_seat.h"
#include "game/stations/fishing_seat.h"
#include "game/stations/interaction.h"
#include "game/stations/pay_to_open.h"
#include "game/sushibar/sushibar.h"
#include "engine/templates/field_reader.h"
#include "game/core/game_components.h"
#include "game/core/stage_fixture.h"

using namespace game;

using nlohmann::json;
using namespace stagejson;

namespace {

// The target word depends on both the type and `npc`: "Hire" with 1 answers to FishHire and with 2
// to CookHire, while "PlayerCarryUp" is used with 0.
json Hire(const std::string& name, int no, int npc, const char* type, int lv) {
  return Node(name, {{{"type", "HireInteraction"}, {"m_no", no}, {"m_npcType", npc},
                      {"m_workerUpgradeType", type}, {"m_workerUpgradeLv", lv}}});
}

// Every kind of zone the registry files, with numbers the target names use.
json RegistryStage() {
  // Both bars use the same chair names, so a chair is told apart only by its parent or by a path
  // such as "Bar2/Chair_3".
  json chairs1 = json::array(), chairs2 = json::array();
  for (int i = 1; i <= 3; ++i) {
    chairs1.push_back(Node("Chair_" + std::to_string(i), {{{"type", "ChairSeat"}}}));
    chairs2.push_back(Node("Chair_" + std::to_string(i), {{{"type", "ChairSeat"}}}));
  }
  // WasherOpenAgain at the end repeats dishwasher level 1 of WasherOpen. Its filing is refused,
  // and the target test relies on that.
  json stations = json::array({
      PlayerNode(),
      Node("Portal", {{{"type", "Travel"}}}),
      Node("Bar1", {{{"type", "Sushibar"}}}, chairs1),
      Node("Bar2", {{{"type", "Sushibar"}}}, chairs2),
      Node("Chef1", {{{"type", "ChefSeat"}}}),
      Node("Chef2", {{{"type", "ChefSeat"}}}),
      Node("TunaBar", {{{"type", "Sushibar_TableTuna"}}}, {Node("Chair_1", {{{"type", "ChairSeat"}}})}),
      Node("TunaChef", {{{"type", "ChefSeat"}}}),
      Node("FishSeat1", {{{"type", "FishingSeat"}}}),
      Node("FishSeat2", {{{"type", "FishingSeat"}}}),
      Node("CounterSeat1", {{{"type", "CounterSeat"}}}),
      Node("FarmB", {{{"type", "Farm_Branch"}}}),
      Node("FarmR", {{{"type", "Farm_Radish"}}}),
      Hire("FishHire1", 1, 1, "Hire", 1),
      Hire("FishSpeed2", 2, 1, "FishingSpeedUp", 2),
      Hire("CookHire1", 3, 2, "Hire", 1),
      Hire("PlayerCarry2", 4, 0, "PlayerCarryUp", 2),
      Node("FishPlace1", {{{"type", "ObjectInteractionFishingPlace"}, {"m_no", 5}, {"m_fishingUpgradePlaceLv", 1},
                           {"m_fishingSeat", "FishSeat1"}}}),
      Node("FishPlace2", {{{"type", "ObjectInteractionFishingPlace"}, {"m_no", 6}, {"m_fishingUpgradePlaceLv", 2},
                           {"m_fishingSeat", "FishSeat2"}}}),
      Node("BarOpen1", {{{"type", "SushibarInteraction"}, {"m_no", 7}, {"m_sushibarNo", 1}, {"m_sushibar", "Bar1"},
                         {"m_chefSeat", "Chef1"}, {"m_chairs", {"Bar1/Chair_1", "Bar1/Chair_2", "Bar1/Chair_3"}}}}),
      Node("BarOpen2", {{{"type", "SushibarInteraction"}, {"m_no", 8}, {"m_sushibarNo", 2}, {"m_sushibar", "Bar2"},
                         {"m_chefSeat", "Chef2"}, {"m_chairs", {"Bar2/Chair_1", "Bar2/Chair_2", "Bar2/Chair_3"}}}}),
      Node("TunaOpen", {{{"type", "SushibarInteraction_Tuna"}, {"m_no", 9}, {"m_sushibarNo", 1},
                         {"m_sushibar", "TunaBar"}, {"m_chefSeat", "TunaChef"}, {"m_chairs", {"TunaBar/Chair_1"}}}}),
      Node("CounterOpen", {{{"type", "ObjectInteractionCounter"}, {"m_no", 10}, {"m_counterUpgradeLv", 1},
                            {"m_counterSeat", "CounterSeat1"}}}),
      Node("WasherOpen", {{{"type", "ObjectInteractionDishWasher"}, {"m_no", 11}, {"m_dishWasherUpgradeLv", 1}}}),
      Node("BranchOpen", {{{"type", "ObjectInteractionFarmBranch"}, {"m_no", 12}, {"m_farmBranchUpgradeLv", 1},
                           {"m_farmBranch", "FarmB"}}}),
      Node("RadishOpen", {{{"type", "ObjectInteractionFarmRadish"}, {"m_no", 13}, {"m_farmRadishUpgradeLv", 1},
                           {"m_farmRadish", "FarmR"}}}),
      Node("TableOpen", {{{"type", "ObjectInteractionTable"}, {"m_no", 14}, {"m_tableNo", 1}}}),
      Node("WasherOpenAgain", {{{"type", "ObjectInteractionDishWasher"}, {"m_no", 15}, {"m_dishWasherUpgradeLv", 1}}}),
  });
  // The Z prefix keeps a zone's name apart from the station it opens, so a test can tell
  // SushibarPay_02 (the zone ZBar2) from Sushibar_02 (the bar Bar2). Rows follow the order of the
  // stations' `m_no` above; a new row belongs at the same place in both lists, or the numbers
  // drift apart.
  const char* zones[][2] = {
      {"ZFishHire1", "FishHire1"}, {"ZFishSpeed2", "FishSpeed2"}, {"ZCookHire1", "CookHire1"},
      {"ZPlayerCarry2", "PlayerCarry2"}, {"ZFishPlace1", "FishPlace1"}, {"ZFishPlace2", "FishPlace2"},
      {"ZBar1", "BarOpen1"}, {"ZBar2", "BarOpen2"}, {"ZTuna", "TunaOpen"}, {"ZCounter", "CounterOpen"},
      {"ZWasher", "WasherOpen"}, {"ZBranch", "BranchOpen"}, {"ZRadish", "RadishOpen"}, {"ZTable", "TableOpen"},
      {"ZWasherAgain", "WasherOpenAgain"},
  };
  json zoneList = json::array(), interactionList = json::array();
  // Counts 1 to 15 alongside the rows, which gives each zone the same `m_no` as its station: ZTuna
  // gets 9, as TunaOpen has.
  int no = 1;
  for (auto& z : zones) {
    stations.push_back(Zone(z[0], no++, z[1]));
    zoneList.push_back(z[0]);
    interactionList.push_back(z[1]);
  }
  // The names in these lists must match nodes added above. Tuna tables go in a list of their own,
  // so TunaBar is number 1 there while Bar1 is number 1 among the ordinary bars.
  json stage = {{"type", "Stage"},       {"playerController", "Player"}, {"travel", "Portal"},
                {"sushibars", {"Bar1", "Bar2"}}, {"sushibarTunas", {"TunaBar"}},
                {"payToOpenList", zoneList},     {"interactionList", interactionList}};
  return Node("RegistryStage", {stage}, stations);
}

}  // namespace

TEST_F(StageFixture, GetTargetResolvesEveryKindWord) {
  // Created before loading, because the refusal of the second dishwasher zone is logged while the
  // stage is being built.
  eng::LogCapture log;
  Stage* stage = LoadStage(RegistryStage());
  // The number in a target is not always the level in the template: FishSpeed_01 and
  // PlayerCarry_01 find zones of level 2, one above the number, while FishHire_01 finds level 1.
  // Leading zeros are optional, as CookHire_1 and Table_01 show.
  const struct {
    const char* target;
    const char* object;
  } cases[] = {
      {"Player", "Player"},           {"Travel", "Portal"},           {"FishHire_01", "ZFishHire1"},
      {"FishSpeed_01", "ZFishSpeed2"}, {"CookHire_1", "ZCookHire1"},   {"PlayerCarry_01", "ZPlayerCarry2"},
      {"FishingPlace_02", "ZFishPlace2"}, {"FishingSeat_01", "FishSeat1"}, {"SushibarPay_02", "ZBar2"},
      {"Sushibar_02", "Bar2"},         {"ChefSeat_01", "Chef1"},       {"ChairSeat_2_3", "Chair_3"},
      {"SushibarTunaPay_01", "ZTuna"}, {"SushibarTuna_01", "TunaBar"}, {"ChefSeatTuna_01", "TunaChef"},
      {"Counter_01", "ZCounter"},      {"CounterSeat_01", "CounterSeat1"}, {"DishWasher_01", "ZWasher"},
      {"Table_01", "ZTable"},          {"FarmBranchPay_01", "ZBranch"}, {"FarmRadishPay_01", "ZRadish"},
      {"FarmBranch_01", "FarmB"},      {"FarmRadish_01", "FarmR"},
  };
  for (const auto& c : cases) {
    eng::Transform* t = stage->GetTarget(c.target);
    // Stops the test on null, since the next line reads the object's name through the pointer.
    ASSERT_NE(t, nullptr) << c.target;
    EXPECT_EQ(t->gameObject()->name, c.object) << c.target;
  }
  // Bar1 has a Chair_3 as well, so the name check in the loop cannot tell whether the first number
  // really picked the bar.
  EXPECT_EQ(stage->GetTarget("ChairSeat_2_3")->parent()->gameObject()->name, "Bar2");
  // The second dishwasher zone of level 1 was refused with the fixed text.
  EXPECT_TRUE(log.ContainsError("Already contains dishwasher interaction : 1"));
}

TEST_F(StageFixture, GetTargetFailuresAreLoggedAsTwoLines) {
  Stage* stage = LoadStage(RegistryStage());
  // These fail in different ways: ChairSeat_2 names a bar but no chair, Counter has no number,
  // Sushibar_x has letters in its place, and FishHire_09 and Sushibar_05 ask for numbers this
  // stage does not have.
  const char* failing[] = {"ChairSeat_2", "Counter", "FishHire_09", "Sushibar_x", "", "Sushibar_05"};
  for (const char* target : failing) {
    // A fresh capture for each target keeps the count at two; one shared by the whole loop would
    // add up the errors of earlier targets.
    eng::LogCapture log;
    EXPECT_EQ(stage->GetTarget(target), nullptr) << target;
    auto errors = log.Texts(eng::LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u) << target;
    // The second line is the target exactly as it was passed in, so a log reader can find the
    // faulty word in the data.
    EXPECT_EQ(errors[1], target);
  }
  eng::LogCapture log;
  // Null is returned here too, but nothing is logged at any level, so a caller must test the
  // pointer and not count on an error line.
  EXPECT_EQ(stage->GetTarget("Unknown_01"), nullptr);
  EXPECT_TRUE(log.Lines().empty()) << "an unknown kind is not an error";
}

TEST_F(StageFixture, SeatQueriesAndChairCount) {
  Stage* stage = LoadStage(RegistryStage());
  EXPECT_EQ(stage->GetChairCount(), 0) << "closed bars have no chairs registered";
  // Open both bars: their chefs and chairs join the bars.
  for (const char* bar : {"BarOpen1", "BarOpen2", "TunaOpen"})
    stage->gameObject()->transform().Find(bar)->gameObject()->GetComponent<SushibarInteraction>()->OpenAnimation(false);
  // Three chairs from each ordinary bar; the single chair of TunaBar is open by now but left out.
  EXPECT_EQ(stage->GetChairCount(), 6) << "tuna tables do not count";
  EXPECT_EQ(stage->GetBlankChefSeat()->gameObject()->name, "Chef1") << "a tie goes to the earlier bar";
  // The argument is a bar number. Only bars 1 and 2 exist, so 3 gives null and does not fall back
  // to another bar or to the tuna chef.
  EXPECT_EQ(stage->GetBlankChefSeat(2)->gameObject()->name, "Chef2");
  EXPECT_EQ(stage->GetBlankChefSeat(3), nullptr);
  EXPECT_EQ(stage->GetBlankFishing()->gameObject()->name, "FishSeat1");
  bool sawTuna = false;
  // One tuna chair among the 200 answers is enough. `|=` does not stop early and each answer is
  // dereferenced, so asking for a chair must not use it up: there are only seven.
  for (int i = 0; i < 200; ++i) sawTuna |= stage->GetSushibarChair()->transform().parent()->gameObject()->name == "TunaBar";
  EXPECT_TRUE(sawTuna) << "a free tuna-table chair can be chosen";
}

// A zone kind the game does not ship, added the way a new station is: its class with its books,
// its filing and its target words, one registration line, and its template.
namespace {

// Each book maps a number to a reference. The same constants serve for filing, for target words
// and for `stage->Book`, so the three cannot name different books.
inline constexpr StageBook<eng::Ref<PayToOpen>> sauceBarDictionary{"sauceBarDictionary"};
inline constexpr StageBook<eng::Ref<ChefSeat>> sauceChefDictionary{"sauceChefDictionary"};

// A station that plugs itself into the stage: its fields come from the template, `RegisterIn`
// files its zone and chef under one number, and `AddTargets` ties target words to those books.
class ObjectInteractionSauceBar : public ObjectInteraction {
 public:
  void Read(eng::FieldReader& r) override {
    // The base class reads its own fields first; `m_no` is in the template but is not read here,
    // so it is left to this call.
    ObjectInteraction::Read(r);
    r.Field("m_sauceBarNo", m_sauceBarNo);
    r.Ref("m_chefSeat", m_chefSeat);
  }
  void RegisterIn(StageRegistry& registry, const eng::Ref<PayToOpen>& zone) override {
    // The chef is filed only if the zone was accepted. When a number is already taken, both books
    // keep the entries of the first station and never mix two stations.
    if (registry.File(sauceBarDictionary, m_sauceBarNo, zone)) registry.File(sauceChefDictionary, m_sauceBarNo, m_chefSeat);
  }
  static void AddTargets(StageTargets& targets) {
    // The last argument ends up in the error for a missing number, as in "no sauce bar zone with
    // number 3".
    targets.Add("SauceBarPay", sauceBarDictionary, "sauce bar zone");
    targets.Add("SauceChef", sauceChefDictionary, "sauce chef seat");
  }
  // Key for both books and the number used in targets; it is separate from `m_no`.
  int m_sauceBarNo = 1;
  eng::Ref<ChefSeat> m_chefSeat;
};

json SauceStage() {
  json stations = json::array({PlayerNode(), Node("SauceChef2", {{{"type", "ChefSeat"}}}),
                               Node("SauceChef1", {{{"type", "ChefSeat"}}})});
  json zones = json::array(), interactions = json::array();
  // Filed out of number order, and a second bar 2 that must not replace the first.
  const struct {
    // Traced through the load: 2 is filed, then 1, and Sauce2Again is refused because 2 is taken.
    // SauceChef_2 therefore still means SauceChef2, although the refused station names SauceChef1.
    const char* name;
    int bar;
    const char* chef;
  } bars[] = {{"Sauce2", 2, "SauceChef2"}, {"Sauce1", 1, "SauceChef1"}, {"Sauce2Again", 2, "SauceChef1"}};
  // Runs 1 to 3 in list order and differs from the bar number: Sauce2 has `m_no` 1 but is found as
  // SauceBarPay_02.
  int no = 1;
  for (const auto& b : bars) {
    stations.push_back(Node(b.name, {{{"type", "ObjectInteractionSauceBar"}, {"m_no", no}, {"m_sauceBarNo", b.bar},
                                      {"m_chefSeat", b.chef}}}));
    stations.push_back(Zone(std::string("Z") + b.name, no, b.name));
    zones.push_back(std::string("Z") + b.name);
    interactions.push_back(b.name);
    ++no;
  }
  json stage = {{"type", "Stage"}, {"playerController", "Player"}, {"payToOpenList", zones},
                {"interactionList", interactions}};
  return Node("SauceStage", {stage}, stations);
}

}  // namespace

TEST_F(StageFixture, ANewZoneKindNeedsOnlyItsClassRegistrationAndTemplate) {
  // Must come before loading, since the template refers to the class by its type name.
  game::Register<ObjectInteractionSauceBar>(*env.env().registry);
  Stage* stage = LoadStage(SauceStage());

  EXPECT_EQ(stage->GetTarget("SauceBarPay_01")->gameObject()->name, "ZSauce1");
  EXPECT_EQ(stage->GetTarget("SauceBarPay_02")->gameObject()->name, "ZSauce2") << "the first zone of a number keeps it";
  EXPECT_EQ(stage->GetTarget("SauceChef_2")->gameObject()->name, "SauceChef2");
  {
    eng::LogCapture log;
    EXPECT_EQ(stage->GetTarget("SauceBarPay_03"), nullptr);
    EXPECT_TRUE(log.ContainsError("no sauce bar zone with number 3"));
  }
  // The books keep filing order, which is the order of the stage's zone list.
  std::vector<int> order;
  // Iteration gives the numbers as they were filed, 2 then 1. A book sorted by key would give 1, 2
  // and fail here.
  for (const auto& [bar, zone] : stage->Book(sauceBarDictionary)) order.push_back(bar);
  EXPECT_EQ(order, (std::vector<int>{2, 1}));
  EXPECT_TRUE(stage->Book(books::fishingDictionary).Empty()) << "other kinds' books stay empty";
}

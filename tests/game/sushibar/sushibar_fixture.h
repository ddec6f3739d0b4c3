/*
 * Builds a stage from JSON, opens its bar segment by segment and gives tests short ways to reach
 * chairs, checkers and plates. Load comes first, because the pointers to the bar and the belt are
 * null until then, and OpenSegment follows, because a closed bar has no plates. An eater joins by
 * being set as a chair's customer; the chair side then asks him through FoodEater, and he records
 * what he was offered and took. The sorted dish lists let the belt be compared with the save.
 */
#pragma once
// A stage holding one shipped conveyor bar, with two opening zones (one per segment), and a
// scripted eater for the chairs: the customer side reduced to "wants a dish or not".
#include <algorithm>
#include <string>
#include <vector>

#include "game/characters/customers/chair_seat.h"
#include "game/core/stage_fixture.h"
#include "game/core/variable_manager.h"
#include "game/items/pickup_object_manager.h"
#include "game/stations/interaction.h"
#include "game/sushibar/food_eater.h"
#include "game/sushibar/sushibar.h"
#include "game/sushibar/sushibar_checkers.h"
#include "game/sushibar/sushibar_conveyor.h"
#include "game/sushibar/sushibar_conveyor_belt.h"
#include "game/sushibar/sushibar_food_object.h"

using namespace game;

namespace sushibar_test {

// An eater driven by flags that tests may flip between frames. The four vectors from taken to
// flyTimes grow together, so one index describes one dish, while items holds just the latest
// serving.
class ScriptedEater : public eng::Component, public FoodEater {
 public:
  bool WantsFood() const override {
    // Refusals count too, so asked tells how many times he was offered a dish, not how many he
    // took.
    ++asked;
    return wants && !eating;
  }
  void TakeFood(Sushibar_FoodObject& food, bool fly, float moveCurveTime) override {
    taken.push_back(food.SushiType());
    takenFrom.push_back(&food);
    flew.push_back(fly);
    flyTimes.push_back(moveCurveTime);
    // The kind is read before SetEat, which empties the plate; afterwards it could no longer be
    // reported as eaten.
    const PickupObjectType kind = food.SushiType();
    items = food.SetEat(&transform(), fly);
    // With staysBusy off he is ready for another dish at once; with it on he refuses until the
    // test clears eating.
    eating = staysBusy;
    // Reporting the dish eaten within the same call takes it off the saved list in the frame it
    // leaves the plate, which keeps the two equal.
    if (eatsAtOnce) Sushibar::FoodEaten(kind);
  }

  bool wants = true;
  bool eating = false;
  bool staysBusy = false;
  bool eatsAtOnce = false;
  // Mutable because WantsFood is const and still has to count.
  mutable int asked = 0;
  std::vector<PickupObjectType> taken;
  std::vector<Sushibar_FoodObject*> takenFrom;
  std::vector<bool> flew;
  std::vector<float> flyTimes;
  std::vector<PickupObject*> items;
};

class SushibarWorld : public StageFixture {
 protected:
  // The bar at `position`, turned by `yaw` degrees, not yet open.
  void Load(glm::vec3 position = glm::vec3(0.0f), float yaw = 0) {
    using namespace stagejson;
    // This JSON value hides the member of the same name for the rest of the function, hence
    // this->bar further down.
    nlohmann::json bar = {{"prefab", "prefabs/sushibar/conveyor_bar.json"},
                          {"name", "Bar"},
                          {"position", {position.x, position.y, position.z}},
                          {"rotation", {0, yaw, 0}}};
    auto chairs = [](int seg) {
      nlohmann::json list = nlohmann::json::array();
      for (int i = 1; i <= 4; ++i) list.push_back(ChairPath(seg, i));
      return list;
    };
    // The segment number doubles as the bar level that opening it brings, so segment 2 raises the
    // bar to level 2.
    auto open = [&](int seg, int no) {
      std::string s = SegmentName(seg);
      return Node("BarOpen" + std::to_string(seg),
                  {{{"type", "SushibarInteraction"}, {"m_no", no}, {"m_sushibarNo", 1}, {"m_sushibar", "Bar"},
                    {"m_sushibarUpgradeLv", seg}, {"m_openObject", "Bar/" + s}, {"m_chefSeat", "Bar/" + s + "/ChefSeat"},
                    {"m_chairs", chairs(seg)}}});
    };
    nlohmann::json stage = {{"type", "Stage"},
                            {"sushibars", {"Bar"}},
                            {"payToOpenList", {"ZBar1", "ZBar2"}},
                            {"interactionList", {"BarOpen1", "BarOpen2"}}};
    LoadStage(Node("SushibarStage", {stage},
                          {Node("Guest"), bar, open(1, 1), open(2, 2),
                           Zone("ZBar1", 1, "BarOpen1"), Zone("ZBar2", 2, "BarOpen2")}))->gameObject();
    // These can be looked up only once the stage is loaded. The belt pointer is borrowed from the
    // bar, which keeps its own reference.
    vm = VariableManager::instance();
    this->bar = Find<Sushibar_Conveyor>("Bar");
    belt = this->bar->m_sushibarRail.get();
  }

  // Opens segment `seg` as the player buying its zone would.
  void OpenSegment(int seg) {
    Find<SushibarInteraction>("BarOpen" + std::to_string(seg))->OpenAnimation(false);
  }

  static std::string SegmentName(int seg) { return "Segment_0" + std::to_string(seg); }
  // The zero is fixed text, so this works for one-digit numbers: segment 2, chair 3 gives
  // Bar/Segment_02/Chair_03.
  static std::string ChairPath(int seg, int chair) {
    return "Bar/" + SegmentName(seg) + "/Chair_0" + std::to_string(chair);
  }
  ChairSeat* Chair(int seg, int chair) const { return Find<ChairSeat>(ChairPath(seg, chair)); }
  // A guest seated on the chair who eats as scripted.
  ScriptedEater* AddEater(int seg, int chair) {
    // A fresh object for each call, apart from the Guest already in the stage, so several chairs
    // can have eaters at once.
    eng::GameObject* guest = scene.CreateObject("Guest");
    Chair(seg, chair)->m_customer = guest;
    return guest->AddComponent<ScriptedEater>();
  }
  Sushibar_ChefChecker* ChefChecker(int seg) const {
    return Find<Sushibar_ChefChecker>("Bar/" + SegmentName(seg) + "/ChefSeat/Checker");
  }
  glm::vec3 ChefHand(int seg) const {
    return FindObject("Bar/" + SegmentName(seg) + "/ChefSeat")->transform().position() + glm::vec3(0, 1.2f, 0);
  }

  // A point given in the belt's own space, in world space.
  glm::vec3 BeltPoint(glm::vec3 local) const { return belt->transform().TransformPoint(local); }

  // A snapshot in ring order. Plates added when the belt grows are not in a list taken earlier.
  std::vector<Sushibar_FoodObject_Conveyor*> Plates() const {
    std::vector<Sushibar_FoodObject_Conveyor*> out;
    for (int i = 0; i < belt->PlateCount(); ++i) out.push_back(belt->PlateAt(i));
    return out;
  }
  int FullPlates() const {
    auto plates = Plates();
    return int(std::count_if(plates.begin(), plates.end(), [](auto* p) { return p->HasDish(); }));
  }
  std::vector<int32_t> KindsOnPlates() const {
    std::vector<int32_t> out;
    for (auto* p : Plates())
      if (p->HasDish()) out.push_back(int32_t(p->SushiType()));
    std::sort(out.begin(), out.end());
    return out;
  }
  // Sorting works on a copy, so the saved list keeps its own order.
  std::vector<int32_t> SavedFood() const {
    std::vector<int32_t> out = UserDataManager::instance()->GetFoodList();
    std::sort(out.begin(), out.end());
    return out;
  }

  VariableManager* vm = nullptr;
  Sushibar_Conveyor* bar = nullptr;
  Sushibar_ConveyorBelt* belt = nullptr;
};

}  // namespace sushibar_test

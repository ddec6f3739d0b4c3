#pragma once
// A headless world for the items: the game's environment over an in-memory store, the
// tunables, a three-row carry table, the saved game and the pool, stepped by hand at 60 Hz.
// The test character is a capsule with a CharacterController that carries a pile on its
// back, moved by Move() as the joystick would.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../game_world.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "game/core/variable_manager.h"
#include "game/data/data_manager.h"
#include "game/items/carried_stacks.h"
#include "game/items/object_stack.h"
#include "game/items/pickup_object_manager.h"
#include "game/items/stack_holder.h"
#include "game/save/save_cipher.h"
#include "game/save/user_data_manager.h"

using namespace game;

namespace items_test {

// The part of a WorkerController that piles see, and nothing else.
class TestCarrier : public eng::Component, public StackHolder {
 public:
  Stack* CarriedStack() override { return stack.get(); }
  void AddPickupItem(PickupObject& item) override {
    if (JiggleStack* s = stack.get()) s->AddStack(&item, false);
    carrying = true;
  }
  void AddPickupItemForce(PickupObject& item) override {
    if (auto* p = dynamic_cast<PlayerStack*>(stack.get())) p->AddStackForce(&item, false);
    carrying = true;
  }
  void SetCarryPose(bool on) override { carrying = on; }
  bool IsPlayer() const override { return player; }
  bool IsServingWorker() const override { return serving; }
  PickupObjectType ServingType() const override { return servingType; }
  eng::Transform* HeadTransform() override { return head ? &head->transform() : nullptr; }
  int32_t CarryLevel() const override { return level; }

  eng::Ref<JiggleStack> stack;
  eng::Ref<eng::GameObject> head;
  bool player = true;
  bool serving = false;
  PickupObjectType servingType = PickupObjectType::None;
  int32_t level = 1;
  bool carrying = false;
};

class ItemsWorld : public testworld::GameWorld {
 protected:
  ItemsWorld() {
    vm = scene.CreateObject("VariableManager")->AddComponent<VariableManager>();
    // The flight's extra height follows a curve that rises from 0 to its peak at 1.
    vm->FishFlyAnimationCurve = eng::AnimationCurve::Linear(0, 0, 1, 1);
    SetCarryTable({{WorkerUpgradeType::PlayerCarryUp, 1, 3}, {WorkerUpgradeType::PlayerCarryUp, 2, 6},
                   {WorkerUpgradeType::ServingCarryUp, 1, 2}});
    ud = scene.CreateObject("UserDataManager")
             ->AddComponent<UserDataManager>(store, game::kDefaultSaveDataKey, std::filesystem::path());
    ud->Load([] {});
    pool = PickupObjectManager::instance();
    pool->Load([] {});
  }

  void SetCarryTable(std::vector<game::CSVWorkerUpgradeData> rows) {
    if (!data) data = scene.CreateObject("DataManager")->AddComponent<game::DataManager>();
    auto loader = std::make_shared<game::LoadWorkerUpgrade>();
    loader->datas = std::move(rows);
    data->csvtoScripts = {loader};
    data->Load([] {});
  }


  // A character at `at` carrying a PlayerStack (or ServingStack) on its back.
  template <class PileT = PlayerStack>
  TestCarrier* MakeCarrier(glm::vec3 at, const char* name = "Player") {
    eng::GameObject* go = scene.CreateObject(name);
    go->transform().SetLocalPosition(at);
    go->AddComponent<eng::CharacterController>();
    auto* carrier = go->AddComponent<TestCarrier>();
    eng::GameObject* back = scene.CreateObject("Back", &go->transform());
    back->transform().SetLocalPosition(glm::vec3(0, 1.0f, -0.3f));
    // The chain grows along each bone's forward axis: point the base up.
    back->transform().SetLocalEulerAngles(glm::vec3(-90, 0, 0));
    auto* pile = back->AddComponent<PileT>();
    pile->m_height = 0.3f;
    pile->Initialize(&go->transform());
    carrier->stack = pile;
    eng::GameObject* head = scene.CreateObject("Head", &go->transform());
    head->transform().SetLocalPosition(glm::vec3(0, 1.8f, 0));
    carrier->head = head;
    return carrier;
  }

  // Walks the character's controller to `to` in one move, as a quick step of the stick.
  static void WalkTo(TestCarrier* c, glm::vec3 to) {
    auto* cc = c->gameObject()->GetComponent<eng::CharacterController>();
    cc->Move(to - c->transform().position());
  }

  // An object with a 2x2x2 trigger volume at `at`, holding a pile of type T, built inactive
  // so that `setup` can author its fields before it wakes, as a template would.
  template <class T, class Setup>
  T* MakePile(glm::vec3 at, Setup setup, const char* name = "Pile") {
    eng::GameObject* go = scene.CreateObject(name);
    go->transform().SetLocalPosition(at);
    go->SetActive(false);
    auto* trigger = go->AddComponent<eng::Collider>();
    trigger->isTrigger = true;
    trigger->size = glm::vec3(2.0f);
    trigger->center = glm::vec3(0, 1, 0);
    auto* pile = go->AddComponent<T>();
    setup(*pile);
    go->SetActive(true);
    return pile;
  }
  template <class T>
  T* MakePile(glm::vec3 at) {
    return MakePile<T>(at, [](T&) {});
  }

  // Fills a pile with `n` items of `type`, placed at once.
  void Fill(Stack& pile, PickupObjectType type, int n) {
    for (int i = 0; i < n; ++i) pile.AddStack(pool->CreatePickupObject(type), true);
  }

  int Taps() { return env.env().haptics->taps; }

  VariableManager* vm = nullptr;
  game::DataManager* data = nullptr;
  UserDataManager* ud = nullptr;
  PickupObjectManager* pool = nullptr;
};

}  // namespace items_test

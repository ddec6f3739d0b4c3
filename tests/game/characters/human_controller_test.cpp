/*
 * Checks how a character's state, pile, tools and outfit show on its body, first on the fixture's
 * player and then on the worker and customer prefabs. The state tests call SetState, let the scene
 * step where the animator has to react, and read the animator's parameters, the pile object or the
 * events its receiver passes on. State carries over within a test, so the order of calls matters:
 * a trigger has to be taken before the next change is judged, and Initialize is checked against
 * what earlier lines left behind. The receiver's own test runs in a bare scene.
 */
#include "game/characters/human_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/visual/visual_components.h"
#include "game/characters/animator_receiver.h"
#include "game/characters/body_part_controller.h"
#include "game/characters/character_figure.h"
#include "game/characters/character_manager.h"
#include "game/characters/characters_fixture.h"
#include "game/items/pickup_object.h"

using namespace game;

namespace characters_test {
namespace {

class CharacterParts : public CharacterWorld {
 protected:
  // Each call makes a new scene object, so a loop of ten calls offers ten separate items and not
  // one item ten times.
  PickupObject* Item(PickupObjectType type = PickupObjectType::Fish01) {
    auto* item = scene.CreateObject("Item")->AddComponent<PickupObject>();
    item->m_pickupObjectType = type;
    return item;
  }
  eng::GameObject* Pile() { return player->Stack()->gameObject(); }
  // The path starts at the player's root, as in "Model/Head/ChefHat", and must name a part that
  // exists and carries a shape.
  eng::ShapeRenderer* Shape(const char* path) {
    return body().Find(path)->gameObject()->GetComponent<eng::ShapeRenderer>();
  }
};

TEST_F(CharacterParts, OnlyARealChangeOfStateReachesTheAnimator) {
  eng::Animator* a = animator();
  ASSERT_NE(a, nullptr);
  player->SetState(CharacterState::Cook);
  EXPECT_TRUE(a->IsTriggerSet("StateChange"));
  // The number is written out and not cast from the enum, so renumbering the states shows up here.
  EXPECT_EQ(a->GetInteger("State"), 3);
  Step();
  EXPECT_FALSE(a->IsTriggerSet("StateChange")) << "taken by the switch";
  EXPECT_EQ(a->currentState()->name, "Cook");
  player->SetState(CharacterState::Cook);
  // This tells something only because the step above has cleared the trigger; a flag left from the
  // first change would look like a second one.
  EXPECT_FALSE(a->IsTriggerSet("StateChange")) << "the same state again fires nothing";
}

TEST_F(CharacterParts, WorkHidesThePileAndTheCarryingPoseAndFreeStatesBringThemBack) {
  struct Case {
    CharacterState state;
    bool items;
    bool pileShown;
    bool pickup;
  };
  // The rows run in order on one player, so each starts from what the last one left: Cook hides
  // the pile, Idle brings it back, Fishing hides it again. The final row must leave both the pile
  // and the pose on, since the seated check after the loop expects to find them so.
  const Case cases[] = {
      {CharacterState::Cook, true, false, false},    {CharacterState::Idle, true, true, true},
      {CharacterState::Fishing, true, false, false}, {CharacterState::Move, false, true, false},
      {CharacterState::Counter, false, false, false}, {CharacterState::Idle, false, true, false},
      {CharacterState::Daze, true, false, false},    {CharacterState::Move, true, true, true},
  };
  PickupObject* fish = Item();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ToString(c.state)) + (c.items ? " with items" : " empty"));
    // One fish serves the whole table. It goes on only when the pile is empty, comes off for the
    // fourth row and returns for the seventh, so the pile never holds more than one.
    if (c.items && player->Stack()->StackCount() == 0) player->Stack()->AddStack(fish, true);
    if (!c.items && player->Stack()->StackCount() > 0) {
      ASSERT_EQ(player->Stack()->GetFish(), fish);
    }
    player->SetState(c.state);
    EXPECT_EQ(Pile()->activeSelf(), c.pileShown);
    EXPECT_EQ(animator()->GetBool("Pickup"), c.pickup);
    // Only the pile may be switched off at work, never the character carrying it.
    EXPECT_TRUE(playerObject->activeSelf());
  }

  // A seated character keeps both as they were.
  player->SetState(CharacterState::Seat);
  EXPECT_TRUE(Pile()->activeSelf());
  EXPECT_TRUE(animator()->GetBool("Pickup"));
}

TEST_F(CharacterParts, PilesHandItemsToTheCharacterThroughItsStackHolder) {
  StackHolder* holder = playerObject->GetComponent<StackHolder>();
  // The player controller is itself the holder that piles find; a separate holder component found
  // first would fail here.
  ASSERT_EQ(holder, player);
  EXPECT_TRUE(holder->IsPlayer());
  EXPECT_FALSE(holder->IsServingWorker());
  EXPECT_EQ(holder->CarriedStack(), player->Stack());
  EXPECT_EQ(holder->HeadTransform(), body().Find("Model/Head"));
  PlayerController::PlayerCarryLv = 2;
  EXPECT_EQ(holder->CarryLevel(), 2);
  // The level is static and would stay at 2, so it is put back before the capacity is counted.
  PlayerController::PlayerCarryLv = 1;  // capacity 6 in the shipped table

  holder->AddPickupItem(*Item());
  EXPECT_EQ(player->Stack()->StackCount(), 1);
  EXPECT_TRUE(animator()->GetBool("Pickup"));

  // The pose is lowered first, so that finding it up afterwards could only come from adding an
  // item at work.
  holder->SetCarryPose(false);
  player->SetState(CharacterState::Cook);
  holder->AddPickupItem(*Item());
  EXPECT_FALSE(animator()->GetBool("Pickup")) << "no carrying pose at work";

  // Two items lie on the pile already, so of these ten the first four fit and the other six are
  // refused.
  for (int i = 0; i < 10; ++i) holder->AddPickupItem(*Item());
  EXPECT_EQ(player->Stack()->StackCount(), 6) << "the ordinary add stops at the capacity";
  holder->AddPickupItemForce(*Item(PickupObjectType::Tuna));
  EXPECT_EQ(player->Stack()->StackCount(), 7) << "the ship's cargo goes past it";
}

TEST_F(CharacterParts, EquippedToolsKeepTheirOffsetInTheHandAndGoAtInitialize) {
  eng::GameObject* rod = scene.CreateObject("Rod");
  rod->transform().SetLocalPosition(glm::vec3(0, 0.1f, 0.3f));
  rod->transform().SetLocalRotation(eng::EulerToQuat(glm::vec3(30, 0, 0)));
  // The body is moved and turned so that local and world coordinates differ; at the origin, a tool
  // placed in the wrong space could still pass.
  body().SetPosition(glm::vec3(3, 0, -2));
  body().SetRotation(eng::EulerToQuat(glm::vec3(0, 90, 0)));
  player->Equip(rod, BodyPart::RightWrist);
  eng::Transform* hand = player->BodyPartController()->GetBodyPart(BodyPart::RightWrist);
  ASSERT_EQ(hand, body().Find("Model/RightArm/Wrist"));
  EXPECT_EQ(rod->transform().parent(), hand);
  EXPECT_NEAR(glm::distance(rod->transform().localPosition(), glm::vec3(0, 0.1f, 0.3f)), 0, 1e-6f);
  EXPECT_NEAR(glm::distance(rod->transform().position(), hand->TransformPoint(glm::vec3(0, 0.1f, 0.3f))), 0, 1e-5f);
  ASSERT_EQ(player->EquipList().size(), 1u);

  // A null tool is ignored and takes no place in the list.
  player->Equip(nullptr, BodyPart::LeftWrist);
  EXPECT_EQ(player->EquipList().size(), 1u);

  player->Unequip(rod);
  EXPECT_TRUE(player->EquipList().empty());
  EXPECT_EQ(rod->transform().parent(), hand) << "unequipping neither moves nor destroys";

  // Initialize destroys what is equipped, so the cleaver is held by a reference that turns false
  // when its object goes; a raw pointer could not be tested afterwards.
  eng::Ref<eng::GameObject> cleaver = scene.CreateObject("Cleaver");
  player->Equip(cleaver.get(), BodyPart::LeftWrist);
  // Cooking hides the pile, so the idle state and the visible pile checked below must both come
  // from Initialize.
  player->SetState(CharacterState::Cook);
  player->Initialize();
  EXPECT_FALSE(cleaver) << "a character back from the pool holds nothing";
  EXPECT_TRUE(player->EquipList().empty());
  EXPECT_EQ(player->CharacterState(), CharacterState::Idle);
  EXPECT_TRUE(Pile()->activeSelf());
}

TEST_F(CharacterParts, InitializeDropsTheLastEmployersAnimationCallbacks) {
  auto* receiver = animator()->gameObject()->GetComponent<AnimatorReceiver>();
  ASSERT_NE(receiver, nullptr);
  std::vector<std::string> heard;
  receiver->Receiver.Add([&](const std::string& e) { heard.push_back(e); });
  player->SetState(CharacterState::Cook);
  Step(60);  // one second of chopping, a sound every 0.6 s
  // Two sounds 0.6 s apart fit into one second only if the first comes within the first 0.4 s.
  EXPECT_EQ(heard, (std::vector<std::string>{"CookSound", "CookSound"}));

  player->Initialize();
  EXPECT_TRUE(receiver->Receiver.empty());
  player->SetState(CharacterState::Cook);
  Step(60);
  // The second round of chopping plays as before, but with the callback dropped the count stays at
  // two.
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(CharacterParts, TheFishingAnimationCastsWaitsForTheBiteAndLandsIt) {
  auto* receiver = animator()->gameObject()->GetComponent<AnimatorReceiver>();
  std::vector<std::string> heard;
  receiver->Receiver.Add([&](const std::string& e) { heard.push_back(e); });
  player->SetState(CharacterState::Fishing);
  // Five seconds pass with a single event, which shows that the animation holds after the cast
  // until the trigger comes and does not loop.
  Step(300);
  EXPECT_EQ(heard, (std::vector<std::string>{"FishGetStart"}));
  animator()->SetTrigger("FishGet");  // what the fishing seat fires when the wait is over
  Step(60);
  EXPECT_EQ(heard, (std::vector<std::string>{"FishGetStart", "FishGet"}));
  Step(120);
  // The state is still Fishing, so after landing the catch the animation casts again without being
  // told to.
  EXPECT_EQ(heard, (std::vector<std::string>{"FishGetStart", "FishGet", "FishGetStart"}));
}

TEST_F(CharacterParts, OutfitsColourTheSlotsAndShowTheirOwnParts) {
  const auto outfits = CharacterManager::DefaultOutfits();
  CharacterFigure* figure = player->Figure();
  ASSERT_NE(figure, nullptr);
  EXPECT_EQ(figure->MaterialCount(), 5) << "the four slots of every figure and the player's own cap";

  player->SetCharacter(CharacterType::Cooking);
  EXPECT_TRUE(Shape("Model/Head/ChefHat")->enabled());
  EXPECT_TRUE(Shape("Model/Apron")->enabled());
  EXPECT_FALSE(Shape("Model/Head/FisherHat")->enabled());
  // Outfit 2 belongs to Cooking and outfit 0 to Normal. Within an outfit, material 0 colours the
  // body and both arms, 1 the legs and 3 the nose.
  EXPECT_EQ(Shape("Model/Body")->color, outfits[2].CharacterMaterials[0].MainColor);
  EXPECT_EQ(Shape("Model/LeftArm")->color, outfits[2].CharacterMaterials[0].MainColor);
  EXPECT_EQ(Shape("Model/Head/Nose")->color, outfits[2].CharacterMaterials[3].HighlightColor);

  player->SetCharacter(CharacterType::Normal);
  EXPECT_FALSE(Shape("Model/Head/ChefHat")->enabled());
  EXPECT_FALSE(Shape("Model/Apron")->enabled());
  EXPECT_EQ(Shape("Model/Body")->color, outfits[0].CharacterMaterials[0].MainColor);

  const NPCColor tint{glm::vec4(0.9f, 0.1f, 0.5f, 1), glm::vec4(0.2f, 0.2f, 0.2f, 1)};
  player->SetColor(tint, 0);
  EXPECT_EQ(figure->MainColorOf(0), tint.MainColor);
  EXPECT_EQ(Shape("Model/RightArm")->color, tint.MainColor);
  EXPECT_EQ(Shape("Model/Legs")->color, outfits[0].CharacterMaterials[1].MainColor) << "other slots untouched";

  eng::LogCapture log;
  // Neither value exists: no outfit answers to 7, and the figure's five materials end at 4. Both
  // calls must log an error and change nothing, so the tint set above has to survive.
  player->SetCharacter(CharacterType(7));
  player->SetColor(tint, 9);
  EXPECT_TRUE(log.ContainsError("no outfit for CharacterType 7"));
  EXPECT_TRUE(log.ContainsError("no material 9"));
  EXPECT_EQ(Shape("Model/RightArm")->color, tint.MainColor) << "a content error leaves the look alone";
}

TEST_F(CharacterParts, WorkerAndCustomerPrefabsWalkByAgentAndWearTheFigure) {
  for (const char* path : {"prefabs/characters/worker.json", "prefabs/characters/customer.json"}) {
    SCOPED_TRACE(path);
    eng::GameObject* go = env.env().templates->Instantiate(scene, path);
    EXPECT_NE(go->GetComponent<eng::NavMeshAgent>(), nullptr);
    EXPECT_NE(go->GetComponentInChildren<eng::Animator>(), nullptr);
    EXPECT_NE(go->GetComponentInChildren<AnimatorReceiver>(), nullptr);
    auto* parts = go->GetComponent<BodyPartController>();
    ASSERT_NE(parts, nullptr);
    EXPECT_EQ(parts->GetBodyPart(BodyPart::Head), go->transform().Find("Model/Head"));
    // None is a valid question with an empty answer, not a fallback to some other part.
    EXPECT_EQ(parts->GetBodyPart(BodyPart::None), nullptr);
    EXPECT_NE(go->GetComponentInChildren<CharacterFigure>(), nullptr);
  }
}

TEST(AnimatorReceiverTest, RelaysEventsToEveryCallbackAndTheFarmsAddTheirNumber) {
  eng::Scene scene;
  eng::GameObject* go = scene.CreateObject("Plot");
  auto* receiver = go->AddComponent<AnimatorReceiver>();
  auto* farm = go->AddComponent<AnimatorReceiver_Farm>();
  farm->Initialize(4);
  std::vector<std::string> heard;
  // Declared ahead of both callbacks because the first one captures it by reference, while its
  // value is known only once the second has been added.
  eng::Multicast<const std::string&>::Token second = 0;
  receiver->Receiver.Add([&](const std::string& e) {
    heard.push_back("1:" + e);
    // Removing a callback during a call must not cut short the call in progress: "Washing" reaches
    // both, "WashingOff" only the first. On that later event the token is already gone, and
    // removing it again must do no harm.
    receiver->Receiver.Remove(second);  // still heard this once
  });
  second = receiver->Receiver.Add([&](const std::string& e) { heard.push_back("2:" + e); });
  farm->Receiver.Add([&](int32_t no, const std::string& e) { heard.push_back("farm" + std::to_string(no) + ":" + e); });
  receiver->Receive("Washing");
  // Both receivers sit on one object, yet this event reaches the farm's callback alone, with the
  // number 4 given at Initialize.
  farm->OnAnimationEvent("Grow");
  receiver->OnAnimationEvent("WashingOff");
  EXPECT_EQ(heard, (std::vector<std::string>{"1:Washing", "2:Washing", "farm4:Grow", "1:WashingOff"}));
  receiver->Clear();
  receiver->Receive("Washing");
  EXPECT_EQ(heard.size(), 4u);
}

}  // namespace
}  // namespace characters_test

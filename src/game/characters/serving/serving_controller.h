#pragma once
// The stage's serving planner: which piles feed which, and which serving worker is headed
// for which pile. It hands each asking worker a pile to fetch from or deliver to, counting
// the workers already headed for a pile so that they spread over the piles instead of all
// running for the fullest one.
//
// Every query first drops the asking worker from the lists it answers for, so a worker is
// listed under at most one pull pile and at most one push pile at any time.
//
// JSON: { "type": "ServingController",
//         "servingDatas": [ { "Type": "Fish", "PullStacks": ["FishingPlace_1/Open/Fish"],
//                             "PushStacks": ["ChefSeat_1/CookPile"] }, ... ] }
// Pile paths are resolved from the stage's root object when the stage initialises. A stage
// without servingDatas (or without a planner, see ForStage) gathers its piles by their kind:
// fishing piles feed cook piles (Fish), chairs' dish piles feed dishwashers (Dish).
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/items/pickup_object_type.h"

namespace game {

class Stack;
class Stage;
class ServingWorkerController;

struct ServingData {
  // A group kind (Fish, Farm, Dish) or, on buffet stages, a single fish kind 0-29.
  PickupObjectType Type = PickupObjectType::None;
  std::vector<eng::Ref<Stack>> PullStacks;
  std::vector<eng::Ref<Stack>> PushStacks;
};

class ServingController : public eng::Component {
 public:
  void Read(eng::FieldReader& reader) override;

  // Resolves the authored piles (or gathers them) and builds the kind and assignment lists.
  // Run again, it starts over with nobody assigned.
  virtual void Initialize();

  // The stage's planner; a stage that authors none gets one made on its object, gathering
  // its piles by kind.
  static ServingController* ForStage(Stage& stage);

  Stack* GetServingPullTarget(ServingWorkerController& serving);
  // `current` is kept for the callers' sake; the choice does not depend on it.
  Stack* GetServingPushTarget(ServingWorkerController& serving, bool current);
  // Whether the cooks' piles together have room for a trip of fish or farm produce.
  bool EnablePickup();
  // Whether the free places of the push piles of `servingType` add up to `count`.
  bool IsEnablePush(PickupObjectType servingType, int32_t count);
  // Forgets the worker in every list (a search that gave up, a worker going back to a pool).
  void ReleaseServing(const ServingWorkerController& serving);

  // How many workers are headed for `stack` to fetch from it / to deliver to it.
  int32_t PullAssignedCount(const Stack* stack) const;
  int32_t PushAssignedCount(const Stack* stack) const;

  // The carrying capacity of every serving worker (the carry upgrade's value, rounded).
  static int32_t ServingCapacity();

  std::vector<ServingData> servingDatas;

 private:
  using Workers = std::vector<eng::Ref<ServingWorkerController>>;
  using Assignments = std::vector<std::pair<eng::Ref<Stack>, Workers>>;
  struct AuthoredData {
    PickupObjectType type = PickupObjectType::None;
    std::vector<std::string> pull, push;
  };

  void ResolveAuthored(Stage* stage);
  void GatherByKind(Stage& stage);
  static Workers* ListOf(Assignments& map, const Stack* stack);
  static const Workers* ListOf(const Assignments& map, const Stack* stack);
  static void Remove(Assignments& map, const ServingWorkerController& serving);
  const std::vector<eng::Ref<Stack>>* PullStacks(PickupObjectType type) const;
  const std::vector<eng::Ref<Stack>>* PushStacks(PickupObjectType type) const;
  // The pile's items plus, for each worker headed there, its carried count minus capacity.
  int32_t Available(Stack& stack, const Assignments& map, int32_t cap) const;
  int32_t PushRoom(PickupObjectType type, int32_t cap);

  std::vector<AuthoredData> m_authored;
  std::vector<std::pair<PickupObjectType, std::vector<eng::Ref<Stack>>>> m_pullStackDictionary;
  std::vector<std::pair<PickupObjectType, std::vector<eng::Ref<Stack>>>> m_pushStackDictionary;
  Assignments m_servingPullTargetDictionary;
  Assignments m_servingPushTargetDictionary;
};

}  // namespace game

#pragma once
// A station pile with a trigger volume. Characters that carry a pile (StackHolder) are
// registered while they stand in the volume, each with a timer, in the order they came in.
//
// A giving pile (the default Update) hands its top item to each character after
// ObjectPickupWaitTime and then every ObjectPickupInterval, one item per character per frame.
// A taking pile replaces Update with TakingLoop and its own choice of item (TakeFrom): it
// pulls one item at a time from each character, at once on entry, then every
// ObjectPushupInterval.
//
// The pile works per frame only while somebody stands in it (or its own state needs it).
#include <string>
#include <vector>

#include "game/items/stack.h"
#include "game/items/stack_holder.h"

namespace eng {
class Collider;
}

namespace game {

class ObjectStack : public Stack {
 public:
  void Read(eng::FieldReader& reader) override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;
  void Update() override;
  // Gives `item` (which must be in this pile) to the character and starts its flight.
  virtual void Pickup(PickupObject* item, StackHolder& worker);

  // Whether a serving worker on a trip for `servingType` may load here. The chair's dish
  // pile refuses Fish and Farm trips; the fish and farm piles refuse Dish trips.
  virtual bool FitsServingType(PickupObjectType servingType) const { return true; }

  // Characters standing in the volume, in entry order.
  int32_t EnteredCount() const { return int32_t(enterHumanDictionary.size()); }
  bool IsEntered(const StackHolder& holder) const;

  // The drop sound a taking pile plays for each item it takes.
  std::string m_audioStack;
  float m_audioStackStartTime = 0;

 protected:
  struct Entry {
    eng::Ref<eng::Component> holder;  // the character's StackHolder component
    float timer = 0;
  };
  static StackHolder* HolderOf(const Entry& e);
  // The StackHolder on the collider's object, or null for anything else.
  static StackHolder* HolderOf(eng::Collider& other);

  // Who may register here (money piles: only the player).
  virtual bool Accepts(StackHolder& holder) const { return true; }
  // Timer a newcomer starts with.
  virtual float EnterTimer() const;
  // Heard after a registration is made or removed.
  virtual void OnEntered(StackHolder& holder) {}
  virtual void OnLeft() {}

  void GivingLoop(float dt);
  void TakingLoop(float dt);
  // One item to (or from) each character whose timer owes one; false when nobody was owed.
  bool GivingRound(float interval);
  bool TakingRound(float interval);
  // Bounds the rounds one frame may owe (a stall, a debugger pause).
  static constexpr int kMaxRoundsPerFrame = 16;
  // The item this pile takes from a character's pile (removed from it), or null.
  virtual PickupObject* TakeFrom(Stack& carried) { return nullptr; }
  // After a taken item was added and started its flight.
  virtual void OnTaken(PickupObject& item) {}

  // Per-frame work only while it has something to do.
  virtual bool NeedsUpdate() const { return !enterHumanDictionary.empty(); }
  void RefreshUpdating() { SetUpdating(NeedsUpdate()); }
  // Forgets characters that were destroyed or pooled while inside.
  void DropGone();

  std::vector<Entry> enterHumanDictionary;
};

}  // namespace game

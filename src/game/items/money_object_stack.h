#pragma once
// The counter's money pile: a block of layers, rows and columns of places. The saved bundle
// count is the truth; the pile shows at most one bundle per place, and bundles saved beyond
// that are made up from the pool while the player collects. Only the player collects.
//
// Money is never made here: each collecting tick credits exactly the bundles it took off the
// pile or made up for the saved surplus, so the money customers paid always equals what
// reached the purse plus the bundles still saved.
#include <utility>
#include <vector>

#include "game/items/direction.h"
#include "game/items/object_stack.h"

namespace game {

class MoneyObjectStack : public ObjectStack {
 public:
  void Read(eng::FieldReader& reader) override;
  // Makes every place of the block at once.
  void Awake() override;
  void Update() override;

  int32_t RemainCount() override { return m_stackCount - StackCount(); }
  // Appends a bundle. `direct` (the saved pile rebuilt at load) places it at once;
  // otherwise its target becomes its place and the caller starts the flight. A bundle that
  // finds no free place is treated as an overflow bundle.
  void AddStack(PickupObject* bundle, bool direct) override;
  // A bundle of a payment that no longer fits: it aims at the top places counting down,
  // never joins the pile, and goes back to the pool on landing unless collected on the way.
  void SetTargetObject(PickupObject* money, int32_t idx);

  int32_t StackPlaceCount() const { return m_stackCount; }
  int32_t OverCount() const { return int32_t(overStackList.size()); }

  Direction m_direction = Direction::Up;
  float m_height2 = 0.75f;
  Direction m_direction2 = Direction::Right;
  float m_height3 = 0.35f;
  Direction m_direction3 = Direction::Forward;
  std::pair<int32_t, int32_t> m_stackColumRow{2, 2};

 protected:
  bool Accepts(StackHolder& holder) const override { return holder.IsPlayer(); }
  float EnterTimer() const override;
  void OnEntered(StackHolder& holder) override;
  void OnLeft() override;

 private:
  void BuildPlaces();
  void CollectTick(StackHolder& player);
  // One collecting tick, `increaseTime` seconds after the player stepped on the pile.
  void CollectOnce(StackHolder& player, float increaseTime);
  // Bounds the ticks one frame may owe (a stall, a debugger pause).
  static constexpr int kMaxTicksPerFrame = 16;
  // The place for the i-th bundle counted down from the top, wrapping round a small block.
  eng::Transform* TopPlace(int32_t i) const;
  // Sends a bundle to the player's head now, or on landing if it is still flying in.
  void SendToHead(PickupObject& bundle, eng::Transform* head);
  // The bundles this tick may credit: the tick count minus the overflow bundles it sent.
  int32_t TickCount(float increaseTime) const;

  float m_curMoneyPickupIncreaseTime = 0;
  // Game time of the last coin sound: collecting ticks come faster than a coin can ring.
  double m_coinSoundTime = -1e9;
  int32_t m_stackCount = 0;
  std::vector<eng::Ref<PickupObject>> overStackList;
};

}  // namespace game

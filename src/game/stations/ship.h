#pragma once
// The ship that brings a whole tuna to the port. The port sails it in along its route; at the
// pier it waits with the tuna on board until the player has stood at it for
// ShipInteractionTime; a free ship hands the tuna over at once, any other after the player
// has watched a rewarded advert. Then it sails out.
//
// The ship is a one-item pile: its tuna sits in its slot, and a worker fetching from it stands
// at the port's NPC point.
//
// JSON fields: Stack's. The ship's trigger volume is expected to react to the player only;
// other characters are ignored anyway.
#include <cstdint>

#include "engine/core/game_object.h"
#include "game/items/stack.h"

namespace game {

class PlayerController;
class UIIndicatorShip;

enum class ShipState : int32_t { None = -1, Disable = 0, PortIn = 1, PortOut = 3, PortStay = 2 };

class Ship : public Stack {
 public:
  void Awake() override { SetUpdating(true); }
  void Update() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;

  using Stack::Initialize;
  // A new voyage: a fresh tuna with all its slices on board.
  void Initialize(bool free);
  void SetState(game::ShipState state);

  bool Max() override { return StackCount() > 0; }
  int32_t RemainCount() override { return StackCount() == 0 ? 1 : 0; }
  eng::Transform* LastTransform() const override { return NPCTargetTransform(); }

  game::ShipState ShipState() const { return m_state; }
  PickupObject* Tuna() const { return m_tuna.get(); }
  bool Free() const { return m_free; }
  bool AdsRunning() const { return m_ads; }
  bool PlayerAtShip() const { return m_onEnter; }
  float EnterTime() const { return m_enterTime; }
  // The marker over the ship while it waits at the pier (its price tag, free or an advert,
  // and the hand-over gauge); null while it sails.
  UIIndicatorShip* Indicator() const { return m_ui.get(); }
  // Gives a tuna still on board back to the pool (a voyage cut short).
  void Unload();

  float MoveLength = 0;

 private:
  void HandOver();
  void ShowIndicator();
  void ReturnIndicator();
  void SetGauges(float interaction);

  bool m_onEnter = false;
  bool m_free = false;
  bool m_ads = false;
  float m_time = 0;
  float m_enterTime = 0;
  eng::Ref<PickupObject> m_tuna;
  eng::Ref<UIIndicatorShip> m_ui;
  game::ShipState m_state = game::ShipState::None;
  eng::Ref<PlayerController> m_player;
};

}  // namespace game

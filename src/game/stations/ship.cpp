/*
 * Runs a ship's voyage as a small state machine. Initialize loads a tuna and starts the way in;
 * SetState(PortStay) puts up the marker and restarts the wait; the trigger callbacks note whether
 * the player is there, and Update counts time until HandOver passes the tuna on and sets PortOut.
 * For a ship that is not free, a rewarded advert comes between the full wait and HandOver.
 */
#include "game/stations/ship.h"

#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "game/characters/player/player_controller.h"
#include "game/core/game_manager.h"
#include "game/core/stage.h"
#include "game/core/variable_manager.h"
#include "game/items/pickup_object_manager.h"
#include "game/services/ad_manager.h"
#include "game/ui/hud/ui_in_game.h"
#include "game/ui/indicators/ui_indicator.h"
#include "game/ui/indicators/ui_indicator_controller.h"

namespace game {

namespace {
UIIndicatorController* Indicators() {
  UIInGame* ui = UIInGame::existing();
  return ui ? ui->IndicatorController() : nullptr;
}
}  // namespace

void Ship::Initialize(bool free) {
  m_free = free;
  m_ads = false;
  m_onEnter = false;
  SetState(game::ShipState::PortIn);
  // Leftovers go before the new tuna is added, because one item already makes the ship full.
  Unload();
  auto* tuna = PickupObjectManager::instance()->CreatePickupObject(PickupObjectType::Tuna);
  if (auto* whole = dynamic_cast<PickupObject_Tuna*>(tuna)) whole->SetPieceCount(VariableManager::instance()->TunaPieceCount);
  if (tuna) AddStack(tuna, true);
  m_tuna = tuna;
}

// Takes items off until the pile is empty rather than returning m_tuna alone, so an empty ship is
// left as it is.
void Ship::Unload() {
  m_tuna = nullptr;
  while (PickupObject* off = GetTuna()) PickupObjectManager::instance()->ReturnPickupObject(off, true);
}

void Ship::SetState(game::ShipState state) {
  m_state = state;
  if (state == game::ShipState::PortStay) {
    ShowIndicator();
    m_time = 0;
    m_enterTime = 0;
  } else {
    // Sailing on, or the voyage cut short: the marker belongs to the wait at the pier only.
    ReturnIndicator();
  }
}

void Ship::ShowIndicator() {
  UIIndicatorController* indicators = Indicators();
  if (!indicators) return;
  m_ui = indicators->GenerateIndicatorShipIndicator(&transform());
  if (UIIndicatorShip* marker = m_ui.get()) {
    marker->SetPrice(m_free);
    SetGauges(0);
  }
}

void Ship::ReturnIndicator() {
  if (m_ui)
    if (UIIndicatorController* indicators = Indicators()) indicators->ReturnIndicatorShip(&transform());
  m_ui = nullptr;
}

void Ship::SetGauges(float interaction) {
  if (UIIndicatorShip* marker = m_ui.get()) {
    marker->SetGauge(0);
    marker->SetInteractionGauge(interaction);
  }
}

void Ship::OnTriggerEnter(eng::Collider& other) {
  auto* player = other.gameObject() ? other.gameObject()->GetComponent<PlayerController>() : nullptr;
  if (!player) return;
  m_player = player;
  m_onEnter = true;
  SetGauges(0);
  m_enterTime = 0;
}

void Ship::OnTriggerExit(eng::Collider& other) {
  auto* player = other.gameObject() ? other.gameObject()->GetComponent<PlayerController>() : nullptr;
  if (!player) return;
  // m_enterTime is not cleared here; the next entry zeroes it, so separate visits do not add up.
  m_onEnter = false;
  SetGauges(0);
}

void Ship::Update() {
  if (m_state != game::ShipState::PortStay || m_ads || !m_tuna || !m_onEnter) return;
  const float wait = VariableManager::instance()->ShipInteractionTime;
  m_enterTime += scene().time().deltaTime;
  if (m_enterTime <= wait) {
    // With a wait of 2 seconds, 0.5 seconds at the ship gives 0.25. A zero wait shows a full gauge
    // instead of dividing by zero.
    SetGauges(wait > 0 ? m_enterTime / wait : 1.0f);
    return;
  }
  if (m_free) {
    HandOver();
    return;
  }
  // Update returns early while m_ads is set, so no second advert is requested before the answer.
  // The callback holds a Ref because the ship may be gone by then.
  m_ads = true;
  eng::Ref<Ship> self(this);
  AdManager::instance()->ShowReward(RewardVideo::TunaGet, [self](bool watched) {
    Ship* ship = self.get();
    if (!ship) return;
    if (watched) {
      ship->HandOver();
    } else {
      ship->m_enterTime = 0;
      ship->SetGauges(0);
    }
    ship->m_ads = false;
    // The player now counts as away even if still in the volume, so after an unwatched advert a
    // new trigger entry is needed to start another wait.
    ship->m_onEnter = false;
  });
}

void Ship::HandOver() {
  PlayerController* player = m_player.get();
  if (!player)
    if (Stage* stage = GameManager::instance()->CurrentStage.get())
      player = stage->playerController.get();
  PickupObject* tuna = m_tuna.get();
  if (!player || !tuna) return;
  // The tuna leaves the ship's pile before it joins the player's, so it is not held by both.
  GetTuna();
  player->AddPickupItemForce(*tuna);
  tuna->SetFly(true, 1, 3, 0.6f);
  m_tuna = nullptr;
  SetState(game::ShipState::PortOut);
  m_onEnter = false;
}

}  // namespace game

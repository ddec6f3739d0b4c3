#pragma once
// A chef's cutting board beside an eating station. The seated chef takes one ingredient at a
// time from the input pile, cooks it for the ingredient's CoolTime divided by the cooking
// speed factor (half of that again for the player), and hands the dish to the eating station
// as soon as it has a free place for it; with nothing to cook the chef dozes.
//
//   dozing (no ingredient) -> cooking -> ready (waits for a free place) -> next or dozing
//
// The ingredient being cooked stays counted in the input pile's saved counts until the dish
// has been handed over.
//
// The finished dish goes to the eating station through HandOver: by default the station's
// cook action (Setting) onto the free place GetBlank finds; the conveyor chef hands it to
// its belt checker instead. A refused hand-over keeps the dish for the next frame.
//
// JSON fields: WorkerSeat's, plus "m_audio" (the chopping sound), "m_fishParent" (where the
// ingredient lies while cooked and where the dish leaves from), "m_cleaverParent" (where the
// cleaver rests), "m_cleaver" (the cleaver's template).
#include <cstdint>
#include <functional>
#include <string>

#include <glm/vec3.hpp>

#include "game/items/pickup_object.h"
#include "game/stations/station_feedback.h"
#include "game/stations/worker_seat.h"
#include "game/ui/effects/held_effect.h"

namespace game {

class Stack;
class Sushibar_ChefChecker;
class Sushibar_TableTuna;
class TunaStack;
class Sushibar_FoodObject;

class ChefSeat : public WorkerSeat {
 public:
  // Puts a dish of that kind onto the food object, flying from the world position; false
  // when the food object cannot take it.
  using CookAction = std::function<bool(PickupObjectType, Sushibar_FoodObject*, glm::vec3)>;

  void Read(eng::FieldReader& reader) override;

  void Initialize() override;
  void InteractionStay() override;
  void InteractionStayOut() override;
  void AnimatorReceive(const std::string& receiveEvent) override;

  // Takes the next ingredient and cooks, or dozes when there is none.
  virtual void CookSetting();
  // The dish was handed over: the ingredient is used up.
  virtual void CookComplete();
  // The free place for the finished dish, or null to keep holding it.
  virtual Sushibar_FoodObject* GetBlank() { return nullptr; }
  virtual void EqupCleaver(bool equip);
  // The eating station's layout changed; only the table chef moves.
  virtual void PositionChange() {}
  // Gives the finished dish of `dish` to the eating station, flying from `start`; false
  // (the chef keeps it) when there is no free place.
  virtual bool HandOver(PickupObjectType dish, glm::vec3 start);

  void Setting(CookAction cookAction) { m_cookAction = std::move(cookAction); }
  bool HasCookAction() const { return bool(m_cookAction); }

  static float SpeedFactor();
  // The input pile (a CookObjectStack, or a tuna table's pile for tuna chefs).
  game::Stack* InputStack() const;
  PickupObject* CookedFish() const { return m_cookedFish.get(); }
  float CookTime() const { return m_cookTime; }
  bool CookingComplete() const { return cookingComplete; }
  // The dozing effect over the chef's head.
  bool SleepEffectShown() const { return m_sleepEffect.Shown(); }
  eng::GameObject* Cleaver() const { return m_cleaverCopy.Copy(); }
  eng::Transform* FishParent() const;

  // Upgrade levels in effect for every chef seat of the stage.
  static inline int32_t CookSpeedLv = 1;
  static inline int32_t CookStorageLv = 1;

  std::string m_audio;
  eng::Ref<eng::GameObject> m_fishParent;
  eng::Ref<eng::GameObject> m_cleaverParent;
  std::string m_cleaver;

 protected:
  void Work(float dt) override;
  void ShowSleep(bool show);
  // Dozing: the effect over the head, state Daze, the cleaver put away.
  void Doze();

  // Tuna chefs (beside a tuna table or at the buffet's end) share one way of working: from
  // the board of the tuna table above them, one slice a cooking.
  TunaStack* TunaBoard() const;
  void JoinTunaTable(eng::Ref<Sushibar_TableTuna>& table);
  void CookFromTunaBoard();
  void FinishTunaCooking();

  float m_cookTime = -1;
  float m_cookMaxTime = 0;
  bool cookingComplete = false;
  eng::Ref<PickupObject> m_cookedFish;
  HeldEffect m_sleepEffect;
  CookAction m_cookAction;
  stations::Tool m_cleaverCopy;
};

// The chef of a conveyor bar: dishes go onto the empty plate passing its checker.
//
// JSON fields: ChefSeat's, plus "m_checker" (the belt's Sushibar_ChefChecker beside the seat).
class ChefSeat_Conveyor : public ChefSeat {
 public:
  void Read(eng::FieldReader& reader) override;
  // The empty plate within the checker's reach, or null.
  Sushibar_FoodObject* GetBlank() override;
  // The checker puts the dish on the next empty plate within reach, through its bar.
  bool HandOver(PickupObjectType dish, glm::vec3 start) override;

  eng::Ref<Sushibar_ChefChecker> m_checker;
};

}  // namespace game

#pragma once
// A buffet chef: cooks one kind of fish into dishes laid out on his counter pile (a
// BuffetStack) for the customers to take. He owns two places of the buffet line, the one at
// his counter and the walking place before it, and holds a finished dish while his pile is
// full. Every dish he lays out is counted in the save under his number, so a restart lays
// the same dishes out again.
//
// JSON fields: ChefSeat's, plus "m_fishType" (the fish he cooks), "m_buffetChefNo" (from 1),
// "m_buffetLines" ([counter place, walking place]), "m_buffetStack", "m_spriteRenderers"
// (signs that show the fish).
#include <cstdint>
#include <vector>

#include "game/stations/chef_seat.h"

namespace eng {
class SpriteRenderer;
}

namespace game {

class BuffetLine;
class BuffetStack;

class ChefSeat_Buffet : public ChefSeat {
 public:
  void Read(eng::FieldReader& reader) override;

  void Initialize() override;
  void CookComplete() override;
  // A new place on the counter pile, or null when the pile is full.
  Sushibar_FoodObject* GetBlank() override;
  // A refused dish gives its reserved place back, so no empty plate is left on the pile.
  bool HandOver(PickupObjectType dish, glm::vec3 start) override;

  // Lays `foodCount` saved dishes on the pile at once, stopping when it is full; the number
  // laid out.
  int32_t Load_Food(int32_t foodCount);
  // Appends this chef's places (counter place, walking place).
  void RegistBuffetLine(std::vector<BuffetLine*>& list) const;
  // 0: the counter place, 1: the walking place; null otherwise.
  BuffetLine* GetBuffetLine(int32_t no) const;
  // The top plate off the counter pile, or null.
  Sushibar_FoodObject* PickupFood();

  PickupObjectType FishType() const { return m_fishType; }
  int32_t BuffetChefNo() const { return m_buffetChefNo; }
  int32_t BuffetStackCount() const;
  BuffetStack* GetBuffetStack() const { return m_buffetStack.get(); }
  // Whether this chef cuts tuna instead of cooking fish (his customers do not wait for him).
  virtual bool IsTunaBuffet() const { return false; }

  PickupObjectType m_fishType = PickupObjectType::Fish01;
  int32_t m_buffetChefNo = 1;
  std::vector<eng::Ref<BuffetLine>> m_buffetLines;
  eng::Ref<BuffetStack> m_buffetStack;
  std::vector<eng::Ref<eng::SpriteRenderer>> m_spriteRenderers;
};

}  // namespace game

namespace game {

class Sushibar_TableTuna;
class TunaStack;

// The tuna buffet chef: cuts slices from the whole tuna lying on his tuna table's board (the
// port's tuna, brought by the player) and lays each dish out on his counter pile. He dozes
// while no tuna with slices is there, and his customers do not wait for him.
//
// JSON fields: ChefSeat_Buffet's ("m_fishType": "Tuna"), plus "m_parentSushibar" (the tuna
// table; found above the seat when not authored). His "m_objectStack" is its TunaStack.
class ChefSeat_TunaBuffet : public ChefSeat_Buffet {
 public:
  void Read(eng::FieldReader& reader) override;
  void Initialize() override;
  void CookSetting() override;
  void CookComplete() override;
  bool IsTunaBuffet() const override { return true; }

  TunaStack* Board() const;

  eng::Ref<Sushibar_TableTuna> m_parentSushibar;
};

}  // namespace game

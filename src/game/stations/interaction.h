#pragma once
// Everything the player can buy on a stage: a station or a hiring post. Closed until its
// pay-to-open zone has been paid.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/items/pickup_object_type.h"

namespace eng {
class SpriteRenderer;
}

namespace game {

class Tween;
class CounterSeat;
class FishingSeat;
class ChefSeat;
class ChairSeat;
class Sushibar;
class Table_Buffet;
class Farm_Branch;
class Farm_Radish;

class Interaction : public eng::Component {
 public:
  void Read(eng::FieldReader& reader) override;
  virtual void NumberSetting(int no) { m_no = no; }
  // Restores the saved state without animation.
  virtual void Initialize(bool open);
  // Opens with the authored tweens.
  virtual void OpenAnimation(bool init);
  bool Open() const { return m_open; }

  int m_no = 0;
  std::vector<eng::Ref<Tween>> tweens;

 protected:
  bool m_open = false;
};

class ObjectInteraction : public Interaction {
 public:
  void Read(eng::FieldReader& reader) override;
  void Initialize(bool open) override;
  void OpenAnimation(bool init) override;

  eng::Ref<eng::GameObject> m_openObject;
  eng::Ref<eng::GameObject> m_closeObject;
};

class ObjectInteractionCounter : public ObjectInteraction {
 public:
  void Read(eng::FieldReader& reader) override;
  int CounterUpgradeLv() const { return m_counterUpgradeLv; }
  CounterSeat* GetCounterSeat() const;
  int m_counterUpgradeLv = 1;
  eng::Ref<CounterSeat> m_counterSeat;
};

class ObjectInteractionDishWasher : public ObjectInteraction {
 public:
  void Read(eng::FieldReader& reader) override;
  int DishWasherUpgradeLv() const { return m_dishWasherUpgradeLv; }
  int m_dishWasherUpgradeLv = 1;
};

class ObjectInteractionFarmBranch : public ObjectInteraction {
 public:
  void Read(eng::FieldReader& reader) override;
  int FarmBranchUpgradeLv() const { return m_farmBranchUpgradeLv; }
  int m_farmBranchUpgradeLv = 1;
  eng::Ref<Farm_Branch> m_farmBranch;
};

class ObjectInteractionFarmRadish : public ObjectInteraction {
 public:
  void Read(eng::FieldReader& reader) override;
  int FarmRadishUpgradeLv() const { return m_farmRadishUpgradeLv; }
  int m_farmRadishUpgradeLv = 1;
  eng::Ref<Farm_Radish> m_farmRadish;
};

class ObjectInteractionFishingPlace : public ObjectInteraction {
 public:
  void Read(eng::FieldReader& reader) override;
  void Initialize(bool open) override;
  int FishingPlaceUpgradeLv() const { return m_fishingUpgradePlaceLv; }
  PickupObjectType FishType() const { return m_fishType; }
  int m_fishingUpgradePlaceLv = 1;
  eng::Ref<FishingSeat> m_fishingSeat;
  PickupObjectType m_fishType = PickupObjectType::Fish01;
  eng::Ref<eng::SpriteRenderer> m_signSpriteRenderer;
};

class ObjectInteractionTable : public ObjectInteraction {
 public:
  void Read(eng::FieldReader& reader) override;
  void Initialize(bool open) override;
  void OpenAnimation(bool init) override;
  int TableNo() const { return m_tableNo; }
  int m_tableNo = 1;
  eng::Ref<Table_Buffet> m_tableBuffet;
  std::vector<eng::Ref<ChairSeat>> m_chairs;
};

class SushibarInteraction : public ObjectInteraction {
 public:
  void Read(eng::FieldReader& reader) override;
  void Initialize(bool open) override;
  void OpenAnimation(bool init) override;
  int SushibarNo() const { return m_sushibarNo; }
  int SushibarUpgradeLv() const { return m_sushibarUpgradeLv; }
  eng::Ref<ChefSeat> m_chefSeat;
  std::vector<eng::Ref<ChairSeat>> m_chairs;
  eng::Ref<Sushibar> m_sushibar;
  int m_sushibarNo = 1;
  int m_sushibarUpgradeLv = 1;
};

class SushibarInteraction_Tuna : public SushibarInteraction {};

class BuffetInteraction : public ObjectInteraction {
 public:
  void Read(eng::FieldReader& reader) override;
  void Initialize(bool open) override;
  void OpenAnimation(bool init) override;
  int SushibarNo() const { return m_sushibarNo; }
  eng::Ref<ChefSeat> m_chefSeat;
  eng::Ref<Sushibar> m_sushibar;
  int m_sushibarNo = 1;
  int m_sushibarUpgradeLv = 1;
};

}  // namespace game

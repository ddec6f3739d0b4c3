#pragma once
// Everything the player can buy on a stage: a station or a hiring post. Closed until its
// pay-to-open zone has been paid.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/core/stage_registry.h"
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
class PayToOpen;

// The stage's books the station kinds below file themselves in (see stage_registry.h).
namespace books {
using Zones = StageBook<eng::Ref<PayToOpen>>;
using Chairs = std::vector<eng::Ref<ChairSeat>>;
inline constexpr Zones fishingDictionary{"fishingDictionary"};
inline constexpr StageBook<eng::Ref<FishingSeat>> fishingSeatDictionary{"fishingSeatDictionary"};
// Sushi bars and buffet counters by bar number.
inline constexpr Zones sushibarDictionary{"sushibarDictionary"};
inline constexpr StageBook<eng::Ref<ChefSeat>> chefSeatDictionary{"chefSeatDictionary"};
inline constexpr StageBook<Chairs> chairSeatDictionary{"chairSeatDictionary"};
inline constexpr Zones sushibarTunaDictionary{"sushibarTunaDictionary"};
inline constexpr StageBook<eng::Ref<ChefSeat>> chefSeatTunaDictionary{"chefSeatTunaDictionary"};
inline constexpr StageBook<Chairs> chairSeatTunaDictionary{"chairSeatTunaDictionary"};
inline constexpr Zones buffetTableDictionary{"buffetTableDictionary"};
inline constexpr Zones counterDictionary{"counterDictionary"};
inline constexpr StageBook<eng::Ref<CounterSeat>> counterSeatDictionary{"counterSeatDictionary"};
inline constexpr Zones dishWasherDictionary{"dishWasherDictionary"};
inline constexpr Zones branchDictionary{"branchDictionary"};
inline constexpr StageBook<eng::Ref<Farm_Branch>> farmBranchDictionary{"farmBranchDictionary"};
inline constexpr Zones radishDictionary{"radishDictionary"};
inline constexpr StageBook<eng::Ref<Farm_Radish>> farmRadishDictionary{"farmRadishDictionary"};
}  // namespace books

class Interaction : public eng::Component {
 public:
  void Read(eng::FieldReader& reader) override;
  virtual void NumberSetting(int no) { m_no = no; }
  // Restores the saved state without animation.
  virtual void Initialize(bool open);
  // Opens with the authored tweens.
  virtual void OpenAnimation(bool init);
  // Files `zone`, the pay zone that opens this interaction, and what comes with it in the
  // stage's books when the stage loads. A kind that files nothing is reached only through
  // the stage's lists.
  virtual void RegisterIn(StageRegistry& registry, const eng::Ref<PayToOpen>& zone) {}
  bool Open() const { return m_open; }

  int m_no = 0;
  std::vector<eng::Ref<Tween>> tweens;
  // What the HUD shows over this interaction's pay zone: a picture and a name, authored with
  // the station. Without a picture the zone shows its plain price. The name is a key of the
  // text table, so it follows the player's language.
  std::string m_payImage;
  std::string m_payLabel;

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
  void RegisterIn(StageRegistry& registry, const eng::Ref<PayToOpen>& zone) override;
  static void AddTargets(StageTargets& targets);
  int CounterUpgradeLv() const { return m_counterUpgradeLv; }
  CounterSeat* GetCounterSeat() const;
  int m_counterUpgradeLv = 1;
  eng::Ref<CounterSeat> m_counterSeat;
};

class ObjectInteractionDishWasher : public ObjectInteraction {
 public:
  void Read(eng::FieldReader& reader) override;
  void RegisterIn(StageRegistry& registry, const eng::Ref<PayToOpen>& zone) override;
  static void AddTargets(StageTargets& targets);
  int DishWasherUpgradeLv() const { return m_dishWasherUpgradeLv; }
  int m_dishWasherUpgradeLv = 1;
};

class ObjectInteractionFarmBranch : public ObjectInteraction {
 public:
  void Read(eng::FieldReader& reader) override;
  void RegisterIn(StageRegistry& registry, const eng::Ref<PayToOpen>& zone) override;
  static void AddTargets(StageTargets& targets);
  int FarmBranchUpgradeLv() const { return m_farmBranchUpgradeLv; }
  int m_farmBranchUpgradeLv = 1;
  eng::Ref<Farm_Branch> m_farmBranch;
};

class ObjectInteractionFarmRadish : public ObjectInteraction {
 public:
  void Read(eng::FieldReader& reader) override;
  void RegisterIn(StageRegistry& registry, const eng::Ref<PayToOpen>& zone) override;
  static void AddTargets(StageTargets& targets);
  int FarmRadishUpgradeLv() const { return m_farmRadishUpgradeLv; }
  int m_farmRadishUpgradeLv = 1;
  eng::Ref<Farm_Radish> m_farmRadish;
};

class ObjectInteractionFishingPlace : public ObjectInteraction {
 public:
  void Read(eng::FieldReader& reader) override;
  void RegisterIn(StageRegistry& registry, const eng::Ref<PayToOpen>& zone) override;
  static void AddTargets(StageTargets& targets);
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
  void RegisterIn(StageRegistry& registry, const eng::Ref<PayToOpen>& zone) override;
  static void AddTargets(StageTargets& targets);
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
  void RegisterIn(StageRegistry& registry, const eng::Ref<PayToOpen>& zone) override;
  static void AddTargets(StageTargets& targets);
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

class SushibarInteraction_Tuna : public SushibarInteraction {
 public:
  void RegisterIn(StageRegistry& registry, const eng::Ref<PayToOpen>& zone) override;
  static void AddTargets(StageTargets& targets);
};

class BuffetInteraction : public ObjectInteraction {
 public:
  void Read(eng::FieldReader& reader) override;
  // Files in the sushi bars' books, under its bar number; their target words reach it.
  void RegisterIn(StageRegistry& registry, const eng::Ref<PayToOpen>& zone) override;
  void Initialize(bool open) override;
  void OpenAnimation(bool init) override;
  int SushibarNo() const { return m_sushibarNo; }
  eng::Ref<ChefSeat> m_chefSeat;
  eng::Ref<Sushibar> m_sushibar;
  int m_sushibarNo = 1;
  int m_sushibarUpgradeLv = 1;
};

}  // namespace game

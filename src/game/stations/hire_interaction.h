#pragma once
// A hiring or upgrade post: bought like a station, it brings a worker or raises a class-wide
// level.
#include "game/stations/interaction.h"
#include "game/stations/worker_upgrade_type.h"

enum class CharacterType : int32_t;

class HireInteraction : public Interaction {
 public:
  void Read(eng::FieldReader& reader) override;
  void Initialize(bool open) override;
  void OpenAnimation(bool init) override;

  CharacterType NPCType() const { return m_npcType; }
  ::WorkerUpgradeType WorkerUpgradeType() const { return m_workerUpgradeType; }
  int WorkerUpgradeLv() const { return m_workerUpgradeLv; }

  CharacterType m_npcType{};
  ::WorkerUpgradeType m_workerUpgradeType = ::WorkerUpgradeType::None;
  int m_workerUpgradeLv = 1;
  eng::Ref<eng::GameObject> HireWorkerController;
};

#pragma once
// The design-table lookups of the whole game. Load builds the dictionaries from the rows the
// loaders already hold; it reads no files itself.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/component_singleton.h"
#include "game/data/data_records.h"
#include "game/data/ordered_map.h"
#include "game/data/table_loaders.h"
#include "game/data/table_set.h"
#include "game/items/pickup_object_type.h"
#include "game/stations/worker_upgrade_type.h"

namespace game {

class DataManager : public ComponentSingleton<DataManager> {
 public:
  // A uniform integer from minInclusive up to but not including maxExclusive, drawn from the
  // game's seeded generator. Only called with minInclusive < maxExclusive.
  using RandomRange = std::function<int32_t(int32_t minInclusive, int32_t maxExclusive)>;

  // The loaders, one per table, in build order.
  std::vector<std::shared_ptr<CSVtoScript>> csvtoScripts;

  // Builds every dictionary from csvtoScripts, logging duplicate keys (the first row wins),
  // then invokes complete.
  // With no loaders yet, reads the design tables from the game's assets folder first; a
  // table that fails to read stops the game with its file, line and column.
  void Load(std::function<void()> complete) override;
  // Takes the loaders of a loaded table set, then Load.
  void Load(const TableSet& tables, const std::function<void()>& complete);

  // The value at that level; 0 when the type or the level has no row.
  float GetWorkerAbility(WorkerUpgradeType type, int32_t lv) const;

  // Every fish and dish kind the stages use is expected to have a row. A kind without one is
  // logged as an error and answered with an empty record (no dish, no time) instead of
  // stopping the game; the Find forms answer null.
  const FishData& GetFishData(PickupObjectType type) const;
  const SushiData& GetSushiData(PickupObjectType type) const;
  const FishData* FindFishData(PickupObjectType type) const { return m_fishDictionary.Find(type); }
  const SushiData* FindSushiData(PickupObjectType type) const { return m_sushiDictionary.Find(type); }

  bool IsStageOpen(int32_t stageNo) const;
  // Stages 1 ... this count ship: each has a non-empty progress table (at least 1).
  int32_t ShippedStageCount() const;
  // The open-condition text of a stage the table releases; empty otherwise.
  std::string GetStageOpenCondition(int32_t stageNo) const;

  // Row chairCount - 1 of the customer counts, clamped to the table; none for an empty table.
  std::optional<CustomerCount> GetStageData(int32_t chairCount) const;
  // A head count drawn from that row (its minimum when the range is empty); 0 without a row.
  int32_t GetStageCustomerCount(int32_t chairCount, const RandomRange& random) const;

  // The steps of stage index + 1. A stage without a progress table is logged and answered with
  // no steps, so it plays without a current step instead of stopping the game.
  const StageProgressMap& GetStageProgress(int32_t index) const;
  const StageProgressMap* FindStageProgress(int32_t stageNo) const {
    return m_stageProgressDictionary.Find(stageNo);
  }

  // The dictionaries, for tools that print or check them.
  const OrderedMap<WorkerUpgradeType, OrderedMap<int32_t, float>>& WorkerUpgradeDictionary() const {
    return m_workerUpgradeDictionary;
  }
  const OrderedMap<int32_t, StageOpenData>& StageOpenDataDictionary() const { return m_stageOpenDataDictionary; }
  const OrderedMap<PickupObjectType, FishData>& FishDictionary() const { return m_fishDictionary; }
  const OrderedMap<PickupObjectType, SushiData>& SushiDictionary() const { return m_sushiDictionary; }
  const std::vector<CustomerCount>& CustomerCountList() const { return m_customerCountList; }
  const OrderedMap<int32_t, StageProgressMap>& StageProgressDictionary() const {
    return m_stageProgressDictionary;
  }

 private:
  void Build(const LoadWorkerUpgrade& loader);
  void Build(const LoadStage& loader);
  void Build(const LoadFish& loader);
  void Build(const LoadSushi& loader);
  void Build(const LoadCustomerCount& loader);
  void Build(const LoadStageProgress& loader);

  OrderedMap<WorkerUpgradeType, OrderedMap<int32_t, float>> m_workerUpgradeDictionary;
  OrderedMap<int32_t, StageOpenData> m_stageOpenDataDictionary;
  OrderedMap<PickupObjectType, FishData> m_fishDictionary;
  OrderedMap<PickupObjectType, SushiData> m_sushiDictionary;
  std::vector<CustomerCount> m_customerCountList;
  OrderedMap<int32_t, StageProgressMap> m_stageProgressDictionary;
};

using DataManager = game::DataManager;

}  // namespace game

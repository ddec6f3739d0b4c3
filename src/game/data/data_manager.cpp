/*
 * Turns the loaders' rows into in-memory lookups and answers the game's questions from them. Load
 * gets the loaders, reading the tables itself only when it has none, then hands each to the Build
 * overload for its type, which clears and refills one container. The getters search those
 * containers and fall back to zero, an empty record or no value when a row is absent. Some return
 * references into the containers, so these must not be kept across another Load.
 */
#include "game/data/data_manager.h"

#include "game/core/game_env.h"
#include "game/core/game_types.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"

namespace game {

namespace {

// A value without a name is shown as its number, so the log line still identifies the row.
std::string Name(PickupObjectType t) {
  const auto name = ToString(t);
  return name.empty() ? std::to_string(static_cast<int32_t>(t)) : std::string(name);
}
std::string Name(WorkerUpgradeType t) {
  const auto name = ToString(t);
  return name.empty() ? std::to_string(static_cast<int32_t>(t)) : std::string(name);
}

}  // namespace

void DataManager::Load(const TableSet& tables, const std::function<void()>& complete) {
  // The loaders must be stored first, because the other Load builds from this member. An empty set
  // makes that Load try the assets folder.
  csvtoScripts = tables.csvtoScripts;
  Load(std::function<void()>(complete));
}

void DataManager::Load(std::function<void()> complete) {
  // A repeated Load reuses the loaders it already holds and does not read the files again. With
  // neither loaders nor an environment, nothing is built, yet complete still runs.
  if (csvtoScripts.empty() && HasEnv()) {
    TableLoadResult result = LoadTables(Env().assetsDir);
    // Thrown before any Build, so a failed read leaves the earlier dictionaries as they were and
    // complete is not called.
    if (!result.Ok()) throw FatalError("Design tables failed to load: " + result.error);
    csvtoScripts = result.tables.csvtoScripts;
  }
  // A table without a loader keeps its former contents, since each Build clears only its own
  // container. If two loaders share a type, the later one replaces the earlier one's rows.
  for (const auto& script : csvtoScripts) {
    if (!script) continue;
    if (auto* l = dynamic_cast<const LoadWorkerUpgrade*>(script.get())) Build(*l);
    else if (auto* s = dynamic_cast<const LoadStage*>(script.get())) Build(*s);
    else if (auto* f = dynamic_cast<const LoadFish*>(script.get())) Build(*f);
    else if (auto* d = dynamic_cast<const LoadSushi*>(script.get())) Build(*d);
    else if (auto* c = dynamic_cast<const LoadCustomerCount*>(script.get())) Build(*c);
    else if (auto* p = dynamic_cast<const LoadStageProgress*>(script.get())) Build(*p);
  }
  if (complete) complete();
}

void DataManager::Build(const LoadWorkerUpgrade& loader) {
  m_workerUpgradeDictionary.Clear();
  for (const auto& d : loader.datas) {
    // Levels are keyed within their type, so level 1 of two types does not clash.
    auto& levels = m_workerUpgradeDictionary.GetOrAdd(d.WorkerUpgradeType);
    if (!levels.TryAdd(d.Lv, d.Ability))
      eng::log::Error("Already contains : " + Name(d.WorkerUpgradeType) + " / lv : " + std::to_string(d.Lv));
  }
}

void DataManager::Build(const LoadStage& loader) {
  m_stageOpenDataDictionary.Clear();
  for (const auto& d : loader.datas)
    if (!m_stageOpenDataDictionary.TryAdd(d.StageNo, {d.Open, d.OpenCondition}))
      eng::log::Error("Already contains stage data : " + std::to_string(d.StageNo));
}

void DataManager::Build(const LoadFish& loader) {
  m_fishDictionary.Clear();
  for (const auto& d : loader.datas)
    if (!m_fishDictionary.TryAdd(d.FishType, {d.SushiType, d.CoolTime}))
      eng::log::Error("Already contains Fish Table : " + Name(d.FishType));
}

void DataManager::Build(const LoadSushi& loader) {
  m_sushiDictionary.Clear();
  for (const auto& d : loader.datas)
    if (!m_sushiDictionary.TryAdd(d.SushiType, {d.Sprite, d.Price, d.CoolTime, d.Batch}))
      eng::log::Error("Already contains Sushi Table : " + Name(d.SushiType));
}

void DataManager::Build(const LoadCustomerCount& loader) {
  // Row k stands for k chairs; the ChairCount column is only there for the designers.
  m_customerCountList.clear();
  // Position is the key, so inserting or removing a row shifts the chair count of every row after
  // it.
  for (const auto& d : loader.datas) m_customerCountList.push_back({d.MinCustomer, d.MaxCustomer});
}

void DataManager::Build(const LoadStageProgress& loader) {
  m_stageProgressDictionary.Clear();
  for (const auto& d : loader.datas) {
    // The stage's entry is created by its first row and reused by later ones, so a stage's rows
    // need not be adjacent.
    auto& steps = m_stageProgressDictionary.GetOrAdd(d.StageNo);
    StageProgressData data;
    for (const auto& t : d.CSVProgressTutorialDatas) data.GuideProgressList.push_back({t.GuideType, t.Target});
    for (const auto& p : d.CSVProgressPayToOpenDatas) data.PayToOpenProgressList.push_back({p.Target, p.Pay});
    // A repeated step is dropped whole; its guides and payments are not merged into the first.
    if (!steps.TryAdd(d.Step, std::move(data)))
      eng::log::Error("Already contains stage progress : " + std::to_string(d.StageNo) + "/" +
                      std::to_string(d.Step));
  }
}

float DataManager::GetWorkerAbility(WorkerUpgradeType type, int32_t lv) const {
  const auto* levels = m_workerUpgradeDictionary.Find(type);
  if (!levels) return 0;
  const float* value = levels->Find(lv);
  return value ? *value : 0;
}

const FishData& DataManager::GetFishData(PickupObjectType type) const {
  if (const FishData* d = m_fishDictionary.Find(type)) return *d;
  // Static, so the returned reference stays valid after the call; all misses share this one
  // record.
  static const FishData kNone{};
  eng::log::Error("No fish data : " + Name(type));
  return kNone;
}

const SushiData& DataManager::GetSushiData(PickupObjectType type) const {
  if (const SushiData* d = m_sushiDictionary.Find(type)) return *d;
  static const SushiData kNone{};
  eng::log::Error("No sushi data : " + Name(type));
  return kNone;
}

bool DataManager::IsStageOpen(int32_t stageNo) const {
  const StageOpenData* d = m_stageOpenDataDictionary.Find(stageNo);
  return d && d->Open;
}

int32_t DataManager::ShippedStageCount() const {
  int32_t shipped = 0;
  // Counting stops at the first gap: with progress for stages 1, 2 and 4 the result is 2.
  while (const StageProgressMap* steps = m_stageProgressDictionary.Find(shipped + 1)) {
    if (steps->Empty()) break;
    ++shipped;
  }
  return std::max(shipped, 1);
}

std::string DataManager::GetStageOpenCondition(int32_t stageNo) const {
  // This check also proves that the row exists, so the Find below cannot return null.
  if (!IsStageOpen(stageNo)) return {};
  return m_stageOpenDataDictionary.Find(stageNo)->OpenCondition;
}

std::optional<CustomerCount> DataManager::GetStageData(int32_t chairCount) const {
  // Must come before the clamp, whose upper bound would be -1 for an empty list.
  if (m_customerCountList.empty()) return std::nullopt;
  const int64_t last = static_cast<int64_t>(m_customerCountList.size()) - 1;
  // With three rows, 0 chairs gives row 0 and 5 chairs gives row 2. The 64-bit subtraction cannot
  // overflow, even for the lowest int32_t.
  const int64_t row = std::clamp<int64_t>(int64_t{chairCount} - 1, 0, last);
  return m_customerCountList[static_cast<size_t>(row)];
}

int32_t DataManager::GetStageCustomerCount(int32_t chairCount, const RandomRange& random) const {
  const auto row = GetStageData(chairCount);
  if (!row) return 0;
  // A row whose maximum does not exceed its minimum is a fixed head count.
  if (row->MaxCustomerCount <= row->MinCustomerCount || !random) return row->MinCustomerCount;
  // The upper bound is exclusive: a row of 2 and 5 yields 2, 3 or 4.
  return random(row->MinCustomerCount, row->MaxCustomerCount);
}

const StageProgressMap& DataManager::GetStageProgress(int32_t index) const {
  // Widened so that the largest index does not overflow when 1 is added; that stage number fails
  // the range test and is logged as having no progress.
  const int64_t stageNo = int64_t{index} + 1;
  if (stageNo <= INT32_MAX)
    if (const StageProgressMap* steps = m_stageProgressDictionary.Find(static_cast<int32_t>(stageNo))) return *steps;
  static const StageProgressMap kNoSteps;
  eng::log::Error("No stage progress : " + std::to_string(stageNo));
  return kNoSteps;
}

}  // namespace game

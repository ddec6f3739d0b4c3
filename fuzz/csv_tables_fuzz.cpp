// One CSV file's bytes read the way the game reads a design table, then handed to every
// table loader and built into the lookups. A cell that does not convert is the documented
// refusal (CellError); anything else escaping, or a crash, is a fault.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/log.h"
#include "game/data/csv_fields.h"
#include "game/data/csv_reader.h"
#include "game/data/data_manager.h"
#include "game/data/table_check.h"
#include "game/data/table_loaders.h"
#include "game/stations/worker_upgrade_type.h"

namespace {

template <class Loader>
std::shared_ptr<Loader> Fill(const std::vector<game::CSVRow>& rows) {
  auto loader = std::make_shared<Loader>();
  for (const auto& row : rows) {
    try {
      loader->SetData(row);
    } catch (const game::CellError&) {
      break;
    }
  }
  return loader;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::log::SetSink({});
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto rows = game::CSVReader::ParseBytes(bytes);

  auto progress = std::make_shared<game::LoadStageProgress>();
  progress->stageNoList = {1};
  progress->index = 0;
  for (const auto& row : rows) {
    try {
      progress->SetData(row);
    } catch (const game::CellError&) {
      break;
    }
  }

  for (const char* loader : {"LoadWorkerUpgrade", "LoadStage", "LoadFish", "LoadSushi", "LoadCustomerCount",
                             "LoadStageProgress"})
    game::CheckTableText(loader, bytes, "fuzz.csv");

  game::DataManager manager;
  manager.csvtoScripts = {Fill<game::LoadWorkerUpgrade>(rows), Fill<game::LoadStage>(rows),
                          Fill<game::LoadFish>(rows),          Fill<game::LoadSushi>(rows),
                          Fill<game::LoadCustomerCount>(rows), progress};
  manager.Load([] {});
  auto random = [](int32_t lo, int32_t) { return lo; };
  for (int32_t chairs : {-1, 0, 1, 5, 1000}) manager.GetStageCustomerCount(chairs, random);
  {
    using namespace game;  // the enumeration may live in the game namespace or outside it
    manager.GetWorkerAbility(WorkerUpgradeType::PlayerCarryUp, 1);
  }
  manager.IsStageOpen(1);
  manager.FindStageProgress(1);
  return 0;
}

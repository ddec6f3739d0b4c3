// An import file run through `save import` into a fresh data directory, then read back with
// `save show`. Refusing a file is normal; a crash or an exception escaping is a fault, and
// so is an import that reports success but leaves a saved game that does not show cleanly.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/commands/save_command.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/services/config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::log::SetSink({});
  static const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("sh-fuzz-import-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const auto file = dir / "import.json";
  eng::files::WriteAtomic(file, std::string(reinterpret_cast<const char*>(data), size));

  const eng::Config config;
  std::ostringstream out, err;
  const int imported = app::RunSaveCommand({"import", file.string()}, dir, config, out, err);
  if (imported == 0 && app::RunSaveCommand({"show"}, dir, config, out, err) != 0) __builtin_trap();
  if (imported != 0 && std::filesystem::exists(dir / "prefs.json")) __builtin_trap();
  std::filesystem::remove_all(dir);
  return 0;
}

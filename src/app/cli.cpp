/*
 * Takes the program from its command line to an exit code. Main parses the options, has
 * CheckPlaces verify the folders the command needs, sets up logging, then dispatches to one
 * command and returns its result. The order matters: CheckPlaces makes the data directory before
 * the log is pointed at it. Exceptions that escape a command end here as one line on stderr.
 */
#include "app/cli.h"

#include <iostream>

#include "app/commands/save_command.h"
#include "app/commands/tables_command.h"
#include "app/log_routing.h"
#include "app/options.h"
#include "app/commands/play_command.h"
#include "app/commands/sim_command.h"
#include "app/commands/validate_command.h"
#include "engine/services/config.h"

namespace app {

std::string CheckPlaces(const Options& o) {
  // save show and save export work without assets, and save import loads its tables itself and
  // reports when that fails.
  if (o.command != "save") {
    const char* needed = o.command == "tables" ? "tables" : "scenes/boot.json";
    if (!std::filesystem::is_directory(o.assetsDir))
      return "no assets folder at " + o.assetsDir.string() + " (use --assets DIR)";
    if (!std::filesystem::exists(o.assetsDir / needed))
      return o.assetsDir.string() + " is not the game's assets folder: it has no " + needed + " (use --assets DIR)";
  }
  if (o.command == "play" || o.command == "sim") {
    std::error_code ec;
    // With an error_code this doesn't throw; a directory that already exists leaves ec clear.
    std::filesystem::create_directories(o.dataDir, ec);
    if (ec || !std::filesystem::is_directory(o.dataDir))
      return "cannot make the data directory " + o.dataDir.string() + ": " +
             (ec ? ec.message() : std::string("a file is in the way")) + " (use --data-dir DIR)";
  }
  return "";
}

int Main(int argc, char** argv) {
  Options o;
  try {
    o = ParseOptions(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "sushi-harbor: " << e.what() << "\n";
    // 2 means the command line was wrong; 1 below means the run failed.
    return 2;
  }
  if (o.help) {
    std::cout << HelpText();
    return 0;
  }
  if (std::string why = CheckPlaces(o); !why.empty()) {
    std::cerr << "sushi-harbor: " << why << "\n";
    return 1;
  }
  // Other commands get an empty log path, since CheckPlaces made no directory for them.
  const bool writesData = o.command == "play" || o.command == "sim";
#ifdef __EMSCRIPTEN__
  // The page goes on playing after this returns, and its log with it; the browser's console
  // stands in for the log file, which would only fill the page's storage.
  (void)writesData;
  static LogRouting log({}, o.verbose, !o.quiet);
#else
  LogRouting log(writesData ? o.dataDir : std::filesystem::path(), o.verbose, !o.quiet);
#endif
  try {
    if (o.command == "sim") return RunSimCommand(o, std::cout, std::cerr);
    if (o.command == "validate") return RunValidateCommand(o, std::cout, std::cerr);
    if (o.command == "tables") return RunTablesCommand(o.assetsDir, std::cout, std::cerr);
    if (o.command == "save") {
      eng::Config config = eng::Config::LoadFile(o.dataDir / "config.json");
      return RunSaveCommand(o.words, o.dataDir, config, std::cout, std::cerr, o.assetsDir);
    }
    // Play is the fallback for whatever command matched nothing above.
    return RunPlayCommand(o, std::cout, std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "sushi-harbor: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace app

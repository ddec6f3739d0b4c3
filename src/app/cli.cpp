#include "app/cli.h"

#include <iostream>

#include "app/commands/save_command.h"
#include "app/commands/tables_command.h"
#include "app/options.h"
#include "app/commands/play_command.h"
#include "app/commands/sim_command.h"
#include "app/commands/validate_command.h"
#include "engine/services/config.h"

namespace app {

int Main(int argc, char** argv) {
  Options o;
  try {
    o = ParseOptions(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "sushi-harbor: " << e.what() << "\n";
    return 2;
  }
  if (o.help) {
    std::cout << HelpText();
    return 0;
  }
  try {
    if (o.command == "sim") return RunSimCommand(o, std::cout, std::cerr);
    if (o.command == "validate") return RunValidateCommand(o, std::cout, std::cerr);
    if (o.command == "tables") return RunTablesCommand(o.assetsDir, std::cout, std::cerr);
    if (o.command == "save") {
      eng::Config config = eng::Config::LoadFile(o.dataDir / "config.json");
      return RunSaveCommand(o.words, o.dataDir, config, std::cout, std::cerr, o.assetsDir);
    }
    return RunPlayCommand(o, std::cout, std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "sushi-harbor: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace app

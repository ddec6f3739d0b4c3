#pragma once
// `sushi-harbor sim`: the game headless at a fixed step, as fast as the CPU allows; with
// --seeds, many runs and one balance report.
#include <ostream>

#include "app/options.h"

namespace app {
int RunSimCommand(const Options& options, std::ostream& out, std::ostream& err);
// The bar is drawn only on a terminal, and never with --quiet or --json.
bool ShowsProgressBar(const Options& options, bool stderrIsTerminal);
}  // namespace app

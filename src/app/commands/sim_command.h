#pragma once
// `sushi-harbor sim`: the game headless at a fixed step, as fast as the CPU allows; with
// --seeds, many runs and one balance report.
#include <ostream>

#include "app/options.h"

namespace app {
// The step `sim` takes unless told otherwise: the coarsest that keeps customers served and
// money earned over an hour within 3% of the window's 1/60 s in every restaurant (median of
// ten seeds, bench/economy_by_step.py). It runs about twice as fast as 1/60 s.
inline constexpr double kDefaultSimStep = 1.0 / 30.0;

int RunSimCommand(const Options& options, std::ostream& out, std::ostream& err);
// The bar is drawn only on a terminal, and never with --quiet or --json.
bool ShowsProgressBar(const Options& options, bool stderrIsTerminal);
}  // namespace app

#pragma once
// `sushi-harbor sim`: the game headless at a fixed step, as fast as the CPU allows.
#include <ostream>

#include "app/options.h"

namespace app {
int RunSimCommand(const Options& options, std::ostream& out, std::ostream& err);
}

#pragma once
// `sushi-harbor play`: the game in a window.
#include <ostream>

#include "app/options.h"

namespace app {
int RunPlayCommand(const Options& options, std::ostream& out, std::ostream& err);
}

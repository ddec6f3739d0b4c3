#pragma once
// `sim --seeds A-B --jobs N`: one `sim` process per seed, each on a fresh data directory of
// its own, N at a time; their run records summed up in one balance report.
#include <ostream>

#include "app/options.h"

namespace app {

int RunSeeds(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace app

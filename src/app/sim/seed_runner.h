#pragma once
// `sim --seeds A-B --jobs N`: one `sim` process per seed, each on a fresh data directory of
// its own, N at a time; their run records summed up in one balance report.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/options.h"

namespace app {

int RunSeeds(const Options& options, std::ostream& out, std::ostream& err);
// The command line of the run for `seed` with its data directory `dir`.
std::vector<std::string> ChildArgs(const Options& options, long long seed, const std::filesystem::path& dir);

}  // namespace app

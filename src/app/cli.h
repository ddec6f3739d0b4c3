#pragma once

#include <string>

#include "app/options.h"

namespace app {
// The command line of `sushi-harbor`: returns the process exit code.
int Main(int argc, char** argv);
// Whether the assets folder and the data directory the command needs are there (the data
// directory is made when missing); a one-line reason when not, empty when they are.
std::string CheckPlaces(const Options& options);
}

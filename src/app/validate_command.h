#pragma once
// `sushi-harbor validate`: every design table and template, checked against each other.
#include <ostream>

#include "app/options.h"

namespace app {
// Prints each problem with its file; returns 1 when there is one, 0 otherwise.
int RunValidateCommand(const Options& options, std::ostream& out, std::ostream& err);
}

#pragma once
// `sushi-harbor validate`: every design table and template, checked against each other.
#include <functional>
#include <ostream>

#include "app/options.h"

namespace eng {
class ComponentRegistry;
}

namespace app {
// Prints each problem with its file; returns 1 when there is one, 0 otherwise. `registerMore`
// adds component kinds to the game's own before the check (tests use it for kinds the game
// does not have).
int RunValidateCommand(const Options& options, std::ostream& out, std::ostream& err,
                       const std::function<void(eng::ComponentRegistry&)>& registerMore = {});
}

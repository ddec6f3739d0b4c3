/*
 * Runs the headless sim in the window's place, on a copy of the options with the command changed.
 */
#include "app/play_command.h"

#include "app/sim_command.h"

namespace app {

int RunPlayCommand(const Options& o, std::ostream& out, std::ostream& err) {
  err << "sushi-harbor: the window is not built yet; running the headless game instead "
         "(sushi-harbor sim)\n";
  Options sim = o;
  sim.command = "sim";
  return RunSimCommand(sim, out, err);
}

}  // namespace app

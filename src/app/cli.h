#pragma once

namespace app {
// The command line of `sushi-harbor`: returns the process exit code.
int Main(int argc, char** argv);
}

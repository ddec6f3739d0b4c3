#include "app/cli.h"

#include <cstdio>

namespace app {
int Main(int argc, char** argv) {
  std::puts("sushi-harbor: not playable yet");
  return 0;
}
}  // namespace app

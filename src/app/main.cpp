/*
 * Enters the browser build or the command line, chosen at compile time.
 */
#include "app/cli.h"
#include "app/web/browser_play.h"

int main(int argc, char** argv) {
#ifdef __EMSCRIPTEN__
  return app::BrowserMain(argc, argv);
#else
  return app::Main(argc, argv);
#endif
}

/*
 * Plays frames until one returns false, then finishes; a browser build hands over to
 * StartBrowserPlay and returns its result.
 */
#include "app/commands/play_command.h"

#include "app/play_loop.h"
#include "app/web/browser_play.h"

namespace app {

int RunPlayCommand(const Options& o, std::ostream& out, std::ostream& err) {
#ifdef __EMSCRIPTEN__
  return StartBrowserPlay(o, out, err);
#else
  PlayLoop loop(o, out, err);
  if (!loop.Open()) return 1;
  while (loop.Frame()) {
  }
  return loop.Finish();
#endif
}

}  // namespace app

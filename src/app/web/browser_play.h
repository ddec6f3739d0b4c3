#pragma once
// The browser build's way into the game. The page cannot block: main mounts the saved game's
// folder and returns, the game starts once the browser has read the folder back from its
// storage, and each frame is a callback of the browser's main loop. The same PlayLoop makes
// the frames as on the desktop.
#include <ostream>

#include "app/options.h"

namespace app {

// main() in the browser: keeps the arguments, mounts kBrowserDataDir on the browser's
// lasting storage and runs the command line once its contents are read back.
int BrowserMain(int argc, char** argv);
// `play` in the browser: opens the canvas and hands the frames to the browser's main loop.
int StartBrowserPlay(const Options& options, std::ostream& out, std::ostream& err);

inline constexpr const char* kBrowserDataDir = "/data";

}  // namespace app

#ifdef __EMSCRIPTEN__
#include "app/web/browser_play.h"

#include <sys/stat.h>

#include <iostream>
#include <string>
#include <vector>

#include <emscripten/emscripten.h>

#include "app/cli.h"
#include "app/game_session.h"
#include "app/play_loop.h"
#include "game/core/game_manager.h"
#include "game/core/stage.h"
#include "game/save/user_data_manager.h"
#include "game/ui/debug/ui_debug.h"
#include "game/ui/ui_manager.h"

// The page's side. The saved game's folder lives in IndexedDB through emscripten's IDBFS: it
// is read back into memory once before the game starts, and each time the preference store
// has replaced prefs.json (atomically, as on the desktop) the folder is written back. Writes
// never overlap; one asked for during another follows it. Module.shStatus tells the page (and
// the browser test) how far the game is: frames drawn, the purse, saves written, done.
EM_JS(void, sh_mount_storage, (const char* dir), {
  var path = UTF8ToString(dir);
  try { FS.mkdir(path); } catch (e) {}
  FS.mount(IDBFS, {}, path);
  Module['shStatus'] = { frames: 0, money: null, saves: 0, done: false, exitCode: null, error: null };
  FS.syncfs(true, function(err) {
    if (err) {
      // The game still runs, from a new save held in memory for this visit.
      console.error('sushi-harbor: the saved game could not be read from the browser storage: ' + err);
      Module['shStatus'].error = String(err);
    }
    Module['_sh_storage_ready']();
  });
});

EM_JS(void, sh_persist, (int finished), {
  var status = Module['shStatus'];
  var write = function() {
    Module['shSyncing'] = true;
    FS.syncfs(false, function(err) {
      Module['shSyncing'] = false;
      if (err) {
        console.error('sushi-harbor: the game could not be saved to the browser storage: ' + err);
        status.error = String(err);
      } else {
        status.saves += 1;
      }
      if (Module['shSyncAgain']) {
        Module['shSyncAgain'] = false;
        write();
      } else if (Module['shFinished']) {
        status.done = true;
      }
    });
  };
  if (finished) Module['shFinished'] = true;
  if (Module['shSyncing']) Module['shSyncAgain'] = true;
  else write();
});

EM_JS(void, sh_report, (int frames, int money, int exitCode, double frameMs, double stepMs, double drawMs,
                       double stepsPerFrame), {
  var status = Module['shStatus'];
  status.frames = frames;
  // The time the game's own frame takes in the page (step and drawing calls), without the
  // browser's compositing and the GPU's work, which run outside it; and of that, the game's
  // steps (and how many a frame) and the collecting and issuing of the drawing.
  status.frameMs = frameMs;
  status.stepMs = stepMs;
  status.drawMs = drawMs;
  status.stepsPerFrame = stepsPerFrame;
  status.money = money < 0 ? null : money;
  if (exitCode >= 0) status.exitCode = exitCode;
});

// Where the player stands and which popup and panel are up, so a test driving the page with
// touches and keys can see what they did.
EM_JS(void, sh_report_view, (int hasPlayer, double x, double z, int popup, int panelOpen), {
  var status = Module['shStatus'];
  status.player = hasPlayer ? { x: x, z: z } : null;
  status.popup = popup;
  status.panelOpen = panelOpen != 0;
});

EM_JS(void, sh_watch_page, (), {
  document.addEventListener('visibilitychange', function() {
    Module['_sh_page_hidden'](document.hidden ? 1 : 0);
  });
});

namespace app {
namespace {

struct BrowserState {
  std::vector<std::string> args;
  PlayLoop* loop = nullptr;  // lives as long as the page: its frames are the browser's to call
  std::filesystem::path prefsFile;
  // Smoothed over the last few dozen frames.
  double frameMs = 0.0;
  double stepMs = 0.0;
  double drawMs = 0.0;
  double steps = 0.0;
  ino_t prefsNode = 0;
  bool prefsSeen = false;
  double prefsCheckedAt = -1e9;  // ms, emscripten_get_now
};

BrowserState& State() {
  static BrowserState state;
  return state;
}

int Purse() {
  auto* ud = game::UserDataManager::existing();
  return ud != nullptr ? int(ud->Money()) : -1;
}

// The store replaces prefs.json by renaming a new file over it, so a write shows as a new node.
void PersistIfWritten(bool finished) {
  BrowserState& s = State();
  struct stat st {};
  const bool exists = stat(s.prefsFile.c_str(), &st) == 0;
  const bool written = exists && (!s.prefsSeen || st.st_ino != s.prefsNode);
  if (exists) {
    s.prefsNode = st.st_ino;
    s.prefsSeen = true;
  }
  if (written || finished) sh_persist(finished ? 1 : 0);
}

void ReportView() {
  auto* gm = game::GameManager::existing();
  game::Stage* stage = gm != nullptr ? gm->CurrentStage.get() : nullptr;
  eng::Transform* player = stage != nullptr ? stage->PlayerTransform() : nullptr;
  const glm::vec3 at = player != nullptr ? player->position() : glm::vec3(0.0f);
  auto* ui = game::UIManager::existing();
  auto* panel = game::UIDebug::existing();
  sh_report_view(player != nullptr ? 1 : 0, at.x, at.z, ui != nullptr ? int(ui->TopPopup()) : -1,
                 panel != nullptr && panel->Visible() ? 1 : 0);
}

void OnFrame(void*) {
  BrowserState& s = State();
  const double start = emscripten_get_now();
  const bool more = s.loop->Frame();
  const auto smooth = [](double& average, double value) { average += (value - average) * 0.05; };
  smooth(s.frameMs, emscripten_get_now() - start);
  const PlayLoop::FrameCost& cost = s.loop->LastFrameCost();
  smooth(s.stepMs, cost.stepMs);
  smooth(s.drawMs, cost.drawMs);
  smooth(s.steps, double(cost.steps));
  ReportView();
  if (more) {
    // Looking the file up costs the page most of a millisecond; the store writes at most about
    // once a second anyway, so a few looks a second lose nothing.
    if (const double now = emscripten_get_now(); now - s.prefsCheckedAt >= 250.0) {
      s.prefsCheckedAt = now;
      PersistIfWritten(false);
    }
    sh_report(s.loop->FramesDone(), Purse(), -1, s.frameMs, s.stepMs, s.drawMs, s.steps);
    return;
  }
  emscripten_cancel_main_loop();
  // The loop stays: the canvas keeps showing the last frame and the page stays as it was.
  const int code = s.loop->Finish();
  sh_report(s.loop->FramesDone(), Purse(), code, s.frameMs, s.stepMs, s.drawMs, s.steps);
  PersistIfWritten(true);
}

}  // namespace

int BrowserMain(int argc, char** argv) {
  BrowserState& s = State();
  s.args.assign(argv, argv + argc);
  sh_mount_storage(kBrowserDataDir);
  return 0;  // the runtime stays; sh_storage_ready goes on
}

int StartBrowserPlay(const Options& options, std::ostream& out, std::ostream& err) {
  BrowserState& s = State();
  s.prefsFile = options.dataDir / "prefs.json";
  s.loop = new PlayLoop(options, out, err);
  if (!s.loop->Open()) {
    sh_report(0, -1, 1, 0.0, 0.0, 0.0, 0.0);
    sh_persist(1);
    return 1;
  }
  sh_watch_page();
  PersistIfWritten(false);
  // 0 frames a second: the browser's own animation frames, in step with the screen.
  emscripten_set_main_loop_arg(OnFrame, nullptr, 0, 0);
  return 0;
}

}  // namespace app

extern "C" {

EMSCRIPTEN_KEEPALIVE void sh_storage_ready() {
  app::BrowserState& s = app::State();
  std::vector<char*> argv;
  for (std::string& a : s.args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const int code = app::Main(int(s.args.size()), argv.data());
  if (code != 0) {
    sh_report(0, -1, code, 0.0, 0.0, 0.0, 0.0);
    sh_persist(1);
  }
}

// A hidden page gets no frames: pause (which saves) now, and write the save out at once.
EMSCRIPTEN_KEEPALIVE void sh_page_hidden(int hidden) {
  app::BrowserState& s = app::State();
  if (s.loop == nullptr) return;
  s.loop->SetPaused(hidden != 0);
  if (hidden != 0) app::PersistIfWritten(false);
}
}
#endif

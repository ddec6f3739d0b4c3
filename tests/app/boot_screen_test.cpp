// The loading screen, the first thing every start shows: made before the saved game is read,
// it must already speak the saved language and show no developer panel.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "app/game_session.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/ui_elements.h"
#include "game/ui/debug/ui_debug.h"

namespace {

namespace fs = std::filesystem;

// Finds the label by its text key, not its wording, so the test can compare the wording itself.
// Returns null when no label has the key.
const eng::UILabel* LoadingText(eng::Scene& scene) {
  for (const eng::UILabel* l : scene.FindObjectsOfType<eng::UILabel>(true))
    if (l->textKey == "Loading.Text") return l;
  return nullptr;
}

TEST(BootScreen, SpeaksTheSavedLanguageAndShowsNoDeveloperPanelFromTheFirstFrame) {
  struct Case {
    const char* saved;
    const char* text;
  };
  for (const Case& c : {Case{"zh", "加载中…"}, Case{"en", "Loading…"}}) {
    SCOPED_TRACE(c.saved);
    eng::LogCapture quiet;
    // The process id and language keep parallel runs and the two cases out of each other's
    // directories.
    const fs::path dir = fs::temp_directory_path() / ("sh-boot-" + std::to_string(getpid()) + "-" + c.saved);
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the preferences are on disk
    // before the session is created.
    std::ofstream(dir / "prefs.json") << R"({"Language": ")" << c.saved << R"("})";
    {
      app::GameSession session(app::SessionOptions{SH_SOURCE_ASSETS, dir, 1, true});
      session.Start();
      // A single step, so the checks see the first frame.
      session.Step(1.0f / 60.0f, -1.0);
      const eng::UILabel* label = LoadingText(session.scene());
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(label->text, c.text);
      EXPECT_FALSE(game::UIDebug::instance()->Visible()) << "the developer panel shows while loading";
    }
    // The inner block has already destroyed the session that used this directory.
    fs::remove_all(dir);
  }
}

}  // namespace

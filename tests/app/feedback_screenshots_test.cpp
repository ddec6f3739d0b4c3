// Screenshots of what a player sees when the stations ask for help or work, to look at by eye:
// a dozing fisher with his Zz and the full-pile bubble, a seat's gauge filling over the
// player, coins flying from the money counter to a pay zone's card. The scenes need a state a
// few seconds of steering would bring about; the hook puts the player there instead.
//
// Skipped unless SH_SCREENSHOT_DIR names a folder for the PNGs; SH_SCREENSHOT_DATA names a
// data folder with a saved game to start from (one `sim --minutes 6` made, say). Run under
// xvfb-run -a:
//   SH_SCREENSHOT_DIR=out SH_SCREENSHOT_DATA=save app_tests --gtest_filter='FeedbackScreenshots.*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "app/game_session.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/core/camera_follow.h"
#include "game/core/game_manager.h"
#include "game/core/stage.h"
#include "game/stations/counter_seat.h"
#include "game/stations/fishing_seat.h"
#include "game/stations/pay_to_open.h"
#include "game/save/user_data_manager.h"
#include "render/draw_list.h"
#include "render/renderer.h"
#include "render/scene_view.h"
#include "render/screenshot.h"
#include "render/window.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

class FeedbackScreenshots : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* out = std::getenv("SH_SCREENSHOT_DIR");
    const char* data = std::getenv("SH_SCREENSHOT_DATA");
    if (!out || !data) GTEST_SKIP() << "SH_SCREENSHOT_DIR and SH_SCREENSHOT_DATA name where to write and what to load";
    outDir = out;
    fs::create_directories(outDir);
    work = fs::temp_directory_path() / "sh-feedback-shots";
    fs::remove_all(work);
    fs::copy(data, work, fs::copy_options::recursive);
    ASSERT_EQ(window.Open("Sushi Harbor", 1280, 720, false), "");
    render::RendererOptions ro;
    ro.spriteDir = fs::path(SH_SOURCE_ASSETS) / "sprites";
    ASSERT_EQ(renderer.Init(ro), "");
    app::SessionOptions so{SH_SOURCE_ASSETS, work, 1, false};
    session = std::make_unique<app::GameSession>(so);
    session->Start();
    for (int i = 0; i < 1200 && !session->InGame(); ++i) Frame();
    ASSERT_TRUE(session->InGame());
    Frames(200);
    stage = GameManager::instance()->CurrentStage.get();
    ASSERT_NE(stage, nullptr);
  }
  void TearDown() override {
    if (session) session->Quit();
    session.reset();
    window.Close();
    if (!work.empty()) fs::remove_all(work);
  }

  // One frame stepped and drawn, as the window's loop does it.
  void Frame(const std::string& shot = "") {
    render::WindowFrame f = window.PollEvents();
    session->scene().input().screenSize = glm::vec2(f.framebufferSize);
    session->Step(eng::Time::kFixedStep, eng::Time::kFixedStep);
    render::DrawList list;
    render::ViewCamera cam;
    if (CameraFollow* rig = CameraFollow::existing()) {
      cam.position = rig->transform().position();
      cam.rotation = rig->transform().rotation();
      cam.fovYDegrees = rig->fieldOfView;
    }
    render::CollectWorld(session->scene(), cam, list);
    render::CollectUi(session->scene(), glm::vec2(f.framebufferSize), list);
    renderer.Draw(list, f.framebufferSize);
    if (!shot.empty()) {
      EXPECT_EQ(render::SaveScreenshot(f.framebufferSize, (outDir / shot).string()), "");
      std::printf("wrote %s\n", (outDir / shot).string().c_str());
    }
    window.SwapBuffers();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Frames until `done`, at most `most`; whether it came.
  bool FramesUntil(const std::function<bool()>& done, int most) {
    for (int i = 0; i < most; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  void PutPlayer(glm::vec3 at) { stage->PlayerTransform()->SetPosition(at); }

  fs::path outDir, work;
  render::Window window;
  render::Renderer renderer;
  std::unique_ptr<app::GameSession> session;
  Stage* stage = nullptr;
};

TEST_F(FeedbackScreenshots, ADozingFisherAtAFullPile) {
  FishingSeat* seat = nullptr;
  for (FishingSeat* s : stage->gameObject()->GetComponentsInChildren<FishingSeat>())
    if (s->gameObject()->activeInHierarchy() && s->Worker() && !s->WorkerIsPlayer()) seat = s;
  ASSERT_NE(seat, nullptr) << "the saved game has a hired fisher at work";
  // Near enough for the camera, clear of the seat's pile.
  PutPlayer(seat->transform().position() + seat->transform().right() * 3.5f - seat->transform().forward() * 2.0f);
  ASSERT_TRUE(FramesUntil([&] { return seat->Dozing() && seat->ThinkShown(); }, 60 * 120));
  Frames(45);
  Frame("dozing_fisher.png");
}

TEST_F(FeedbackScreenshots, ASeatsGaugeFillingOverThePlayer) {
  CounterSeat* counter = stage->gameObject()->GetComponentInChildren<CounterSeat>();
  ASSERT_NE(counter, nullptr);
  ASSERT_EQ(counter->Worker(), nullptr) << "nobody at the counter";
  PutPlayer(counter->transform().position() + glm::vec3(0.2f, 0, 0));
  ASSERT_TRUE(FramesUntil([&] { return counter->Gauge().fill > 0.55f; }, 120));
  Frame("seat_gauge.png");
}

TEST_F(FeedbackScreenshots, CoinsFlyFromTheCounterToAPayZone) {
  PayToOpen* zone = nullptr;
  for (PayToOpen* z : stage->gameObject()->GetComponentsInChildren<PayToOpen>())
    if (z->gameObject()->activeInHierarchy() && !z->Open() && (!zone || z->m_remainPrice > zone->m_remainPrice)) zone = z;
  ASSERT_NE(zone, nullptr) << "a zone is up for payment";
  UserDataManager::instance()->SetMoney(zone->m_remainPrice);
  PutPlayer(zone->transform().position());
  // The wait on entering, then a few ticks' coins in the air.
  ASSERT_TRUE(FramesUntil([&] { return zone->m_remainPrice < zone->m_targetPrice; }, 120));
  Frames(9);
  Frame("pay_coins.png");
}

}  // namespace

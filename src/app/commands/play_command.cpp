#include "app/commands/play_command.h"

#include <chrono>
#include <cstdio>

#include "app/autoplay/autoplayer.h"
#include "app/debug_panel.h"
#include "app/game_session.h"
#include "engine/core/log.h"
#include "game/core/camera_follow.h"
#include "game/core/game_manager.h"
#include "game/core/game_types.h"
#include "render/renderer.h"
#include "render/scene_view.h"
#include "render/screenshot.h"
#include "render/window.h"

using namespace game;

namespace app {
namespace {

render::ViewCamera CameraOf(eng::Scene& scene) {
  render::ViewCamera cam;
  if (CameraFollow* rig = CameraFollow::existing()) {
    cam.position = rig->transform().position();
    cam.rotation = rig->transform().rotation();
    cam.fovYDegrees = rig->fieldOfView;
  } else {
    cam.position = glm::vec3(0, 14, -11);
    cam.rotation = eng::EulerToQuat({51, 0, 0});
  }
  return cam;
}

}  // namespace

int RunPlayCommand(const Options& o, std::ostream& out, std::ostream& err) {
  render::Window window;
  const bool capture = o.frames > 0;
  std::string why = window.Open("Sushi Harbor", o.width, o.height, false);
  if (!why.empty()) {
    err << "sushi-harbor: " << why << "; to play without a window run: sushi-harbor sim\n";
    return 1;
  }
  if (capture) window.SetVsync(false);
  int exitCode = 0;
  {
    render::Renderer renderer;
    render::RendererOptions ro;
    ro.spriteDir = o.assetsDir / "sprites";
    if (std::string e = renderer.Init(ro); !e.empty()) {
      err << "sushi-harbor: the renderer could not start: " << e << "\n";
      return 1;
    }
    try {
      SessionOptions so{o.assetsDir, o.dataDir, o.seed, false};
      so.deviceSound = true;
      GameSession session(so);
      eng::Scene& scene = session.scene();
      DebugPanel panel(window);
      if (o.develop) GameManager::instance()->Develop = true;
      session.Start();
      Autoplayer autoplayer(scene);
      auto last = std::chrono::steady_clock::now();
      bool paused = false;
      for (int frame = 0;; ++frame) {
        render::WindowFrame f = window.PollEvents();
        for (const auto& e : f.events)
          if (!panel.Take(e)) scene.input().Feed(e);
        scene.input().screenSize = glm::vec2(f.framebufferSize);
        if (f.pauseChanged && !capture) {
          paused = f.paused;
          session.Pause(paused);
        }
        if (f.closeRequested) break;
        auto now = std::chrono::steady_clock::now();
        double real = std::chrono::duration<double>(now - last).count();
        last = now;
        // Screenshots step the same fixed frames as the headless game, so they are repeatable.
        float dt = capture ? eng::Time::kFixedStep : float(std::min(real, 0.1));
        if (o.autoplayWindow && session.InGame()) autoplayer.Tick();
        if (!paused) session.Step(dt, capture ? double(dt) : real);

        render::DrawList list;
        if (DebugPanel::WorldShown()) render::CollectWorld(scene, CameraOf(scene), list);
        render::CollectUi(scene, glm::vec2(f.framebufferSize), list);
        DebugPanel::AddOverlays(list, glm::vec2(f.framebufferSize));
        renderer.Draw(list, f.framebufferSize);
        panel.Draw();
        if (capture && frame + 1 >= o.frames) {
          if (!o.screenshot.empty()) {
            if (std::string e = render::SaveScreenshot(f.framebufferSize, o.screenshot); !e.empty()) {
              err << "sushi-harbor: " << e << "\n";
              exitCode = 1;
            } else {
              out << "wrote " << o.screenshot << "\n";
            }
          }
          break;
        }
        window.SwapBuffers();
      }
      session.Quit();
    } catch (const std::exception& e) {
      err << "sushi-harbor: " << e.what() << "\n";
      exitCode = 1;
    }
  }
  window.Close();
  return exitCode;
}

}  // namespace app

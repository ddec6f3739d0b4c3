// Frame cost of the renderer at the game's resolution, on whatever GL the machine has (under
// xvfb-run that is Mesa's software rasteriser, the slowest target the game must hold up on).
#include <cmath>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>

#include "render/renderer.h"
#include "render/window.h"

namespace {

// Members are destroyed in reverse order, so the renderer goes while the window that carries its
// GL context still exists. Keep the window declared first.
struct Context {
  render::Window window;
  render::Renderer renderer;
  std::string error;
};

// One window for the whole run; creating a context per benchmark would dominate short runs.
Context& Shared() {
  // The initialiser runs once, on the first call. A failed start is kept in error rather than
  // retried, so each later benchmark that draws is skipped with the same message.
  static std::unique_ptr<Context> context = [] {
    auto c = std::make_unique<Context>();
    c->error = c->window.Open("render bench", 1280, 720, true);
    if (c->error.empty()) {
      // With vsync on, SwapBuffers could wait for the display's refresh, and the fps figure would
      // show the monitor instead of the renderer.
      c->window.SetVsync(false);
      render::RendererOptions options;
      options.spriteDir = std::string(SH_SOURCE_ASSETS) + "/sprites";
      c->error = c->renderer.Init(options);
    }
    return c;
  }();
  return *context;
}

// A restaurant-sized scene: a floor, rows of tables, stools, customers with heads, plates.
void AddScene(render::DrawList& list, int shapes) {
  using render::ShapeKind;
  list.camera = render::Camera::LookAt({0.0f, 16.0f, 15.0f}, {0.0f, 0.0f, 0.0f});
  list.AddShape(ShapeKind::Plane, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), {30.0f, 1.0f, 24.0f},
                render::Rgba(0xD9C7A3FF));
  const ShapeKind kinds[] = {ShapeKind::Box, ShapeKind::Cylinder, ShapeKind::Capsule,
                             ShapeKind::Sphere, ShapeKind::Cone, ShapeKind::Torus};
  // The smallest square grid that holds the shapes: 600 gives ceil(24.49) = 25 a side, 2000 gives
  // 45.
  int side = int(std::ceil(std::sqrt(float(shapes))));
  // The floor already counts as one shape, so 600 means the floor and 599 more. The billboards
  // below come on top of that number.
  for (int i = 0; i < shapes - 1; ++i) {
    float x = -12.0f + 24.0f * float(i % side) / float(side);
    float z = -10.0f + 20.0f * float(i / side) / float(side);
    glm::quat turn = glm::angleAxis(0.1f * float(i), glm::vec3(0, 1, 0));
    // The kind repeats every six shapes and the last argument is true every third, so it is true
    // just for the boxes and the spheres.
    list.AddShape(kinds[i % 6], {x, 0.4f, z}, turn, glm::vec3(0.5f),
                  render::Color(0.3f + 0.1f * float(i % 7), 0.5f, 0.8f - 0.1f * float(i % 5), 1.0f),
                  i % 3 == 0);
  }
  for (int i = 0; i < 40; ++i) {
    list.AddBillboard({-6.0f + 0.3f * float(i), 2.0f, 0.0f}, glm::vec2(0.25f),
                      render::Rgba(0xFFD700CC));
  }
}

// Both render benchmarks add this same UI, so the gap between their times comes from the scene.
// The camera is set in AddScene, so the UI-only list keeps its default one for the labels placed
// in the world.
void AddUi(render::DrawList& list) {
  using render::Rgba;
  list.AddRect({20, 640}, {300, 60}, Rgba(0x000000A0)).cornerRadius = 16;
  list.AddText({40, 670}, "金币 12,345", 28, Rgba(0xFFE070FF), render::HAlign::Left,
               render::VAlign::Middle);
  for (int i = 0; i < 8; ++i) {
    render::UiRect& button = list.AddRect({20.0f + 150.0f * float(i), 20}, {140, 50},
                                          Rgba(0x2266CCFF));
    button.cornerRadius = 10;
    list.AddText({90.0f + 150.0f * float(i), 45}, "升级 Lv " + std::to_string(i + 1), 20,
                 Rgba(0xFFFFFFFF), render::HAlign::Center, render::VAlign::Middle);
  }
  render::UiRect& timer = list.AddRect({1160, 600}, {80, 80}, Rgba(0xFF8800FF));
  // Half of the 80 unit side, which rounds the square into a full circle.
  timer.cornerRadius = 40;
  timer.fill = render::FillMode::Radial;
  timer.fillAmount = 0.7f;
  list.AddCircle({160, 160}, 100, Rgba(0xFFFFFF60), 10);
  list.AddCircle({200, 190}, 40, Rgba(0xFFFFFFC0));
  for (int i = 0; i < 12; ++i) {
    list.AddLabel({-10.0f + 2.0f * float(i), 1.5f, -4.0f}, "$" + std::to_string(100 * i), 20,
                  Rgba(0xFFFFFFFF));
  }
}

// The list is built once by the caller and stays const, so the loop times drawing, swapping and
// finishing, not filling the list.
void DrawFrames(benchmark::State& state, const render::DrawList& list) {
  Context& c = Shared();
  if (!c.error.empty()) {
    state.SkipWithError(("no OpenGL context: " + c.error).c_str());
    return;
  }
  glm::ivec2 size = c.window.FramebufferSize();
  for (auto _ : state) {
    c.renderer.Draw(list, size);
    c.window.SwapBuffers();
    // A software rasteriser works behind the calls; wait so the frame is really done.
    glFinish();
  }
  // kIsRate divides the frame count by the elapsed time, which is wall time here because both
  // callers are registered with UseRealTime.
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draw_calls"] = double(c.renderer.LastFrameStats().drawCalls);
}

void BM_RenderMixedFrame(benchmark::State& state) {
  render::DrawList list;
  AddScene(list, int(state.range(0)));
  AddUi(list);
  DrawFrames(state, list);
}
// Wall time is needed because the rasteriser may work on other threads, which the main thread's
// CPU time would miss.
BENCHMARK(BM_RenderMixedFrame)->Arg(600)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderUiOnly(benchmark::State& state) {
  render::DrawList list;
  AddUi(list);
  DrawFrames(state, list);
}
BENCHMARK(BM_RenderUiOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

// Needs no window, so it still runs where the drawing benchmarks are skipped. The font is loaded
// before the loop and stays out of the measurement.
void BM_TextLayout(benchmark::State& state) {
  render::Font font;
  std::string error;
  if (!font.Load(render::DefaultFontPaths(), error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(font.Layout("寿司港 Sushi Harbor $1,234,567\nLv 12", 24.0f));
  }
}
BENCHMARK(BM_TextLayout);

}  // namespace

/*
 * Shares one window and renderer among the tests of a suite and offers helpers to draw a list,
 * read the pixels back and compare them. Suite setup only records errors; each test's SetUp then
 * skips when the window failed to open and fails when the renderer did not initialise.
 */
#include "gl_fixture.h"

#include <cstdlib>

#include <fmt/format.h>
#include <unistd.h>


namespace render::test {

std::unique_ptr<Window> GlTest::s_window;
std::unique_ptr<Renderer> GlTest::s_renderer;
std::string GlTest::s_windowError;
std::string GlTest::s_initError;

const std::filesystem::path& GlTest::SpriteDir() {
  // The process id keeps test programs running at the same time out of each other's folder.
  static const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / fmt::format("sh_render_test_{}", getpid());
  return dir;
}

void GlTest::SetUpTestSuite() {
  std::filesystem::create_directories(SpriteDir());
  s_window = std::make_unique<Window>();
  s_windowError = s_window->Open("render test", kWidth, kHeight, true);
  // s_renderer stays null from here on, so SetUp must stop the test before anything draws.
  if (!s_windowError.empty()) return;
  s_window->SetVsync(false);
  s_renderer = std::make_unique<Renderer>();
  RendererOptions options;
  options.spriteDir = SpriteDir();
  s_initError = s_renderer->Init(options);
}

void GlTest::TearDownTestSuite() {
  // The renderer's GL objects die with the context, so it goes first.
  s_renderer.reset();
  s_window.reset();
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing during teardown.
  std::filesystem::remove_all(SpriteDir(), ignored);
}

void GlTest::SetUp() {
  if (!s_windowError.empty()) {
    GTEST_SKIP() << "no OpenGL 3.3 context, so nothing can be drawn (" << s_windowError
                 << "); run under xvfb-run -a -s \"-screen 0 1280x720x24\"";
  }
  ASSERT_TRUE(s_initError.empty()) << s_initError;
}

Image GlTest::Render(const DrawList& list) {
  glm::ivec2 size = s_window->FramebufferSize();
  s_renderer->Draw(list, size);
  // Pixels are read before the swap, since the back buffer's contents are undefined after it.
  Image image = ReadFramebuffer(size);
  s_window->SwapBuffers();
  return image;
}

DrawList BaseScene() {
  DrawList list;
  list.clearColor = Rgba(0x3366CCFF);
  list.camera = Camera::LookAt({0.0f, 6.0f, 8.0f}, {0.0f, 0.5f, 0.0f});
  list.light.direction = {0.0f, -1.0f, -0.3f};
  list.AddShape(ShapeKind::Plane, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), glm::vec3(20.0f),
                Rgba(0x808080FF));
  return list;
}

bool Near(glm::u8vec4 pixel, const Color& color, int tolerance) {
  for (int c = 0; c < 4; ++c) {
    // Adding 0.5 rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128. A difference equal to
    // the tolerance still passes.
    int expected = int(color[c] * 255.0f + 0.5f);
    if (std::abs(int(pixel[c]) - expected) > tolerance) return false;
  }
  return true;
}

std::string Describe(glm::u8vec4 pixel) {
  return fmt::format("rgba({}, {}, {}, {})", pixel.r, pixel.g, pixel.b, pixel.a);
}

}  // namespace render::test

#include "render/debug_panel_draw.h"

#include <algorithm>
#include <cmath>
#include <cfloat>
#include <filesystem>

#include <imgui.h>
#include <imgui_impl_glfw.h>
#include <imgui_impl_opengl3.h>

#include "render/ui_scale.h"
#include "render/window.h"

namespace render {
namespace {

// Sizes on the 1280x720 canvas, scaled with the HUD.
constexpr float kPanelWidth = 300.0f;
constexpr float kPanelMargin = 10.0f;
constexpr float kFontSize = 17.0f;
// Dear ImGui's built-in font, used when none of the font files loads, is drawn at 13 pixels.
constexpr float kBuiltInFontSize = 13.0f;
// Below 13-pixel text the panel cannot be read; a small window keeps it that big.
constexpr float kMinScale = 13.0f / kFontSize;

ImVec4 ToIm(const glm::vec4& c) { return ImVec4(c.r, c.g, c.b, c.a); }

// The current window's box, in window units from the top-left corner.
glm::vec4 WindowRect() {
  const ImVec2 p = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
  return {p.x, p.y, p.x + size.x, p.y + size.y};
}

// Black on light faces, white on dark ones.
ImVec4 LabelColorOn(const glm::vec4& face) {
  const float luma = 0.299f * face.r + 0.587f * face.g + 0.114f * face.b;
  return luma > 0.5f ? ImVec4(0, 0, 0, 1) : ImVec4(1, 1, 1, 1);
}

bool DrawButton(const PanelButton& b, float width) {
  ImGui::PushID(b.id);
  ImGui::PushStyleColor(ImGuiCol_Button, ToIm(b.color));
  ImGui::PushStyleColor(ImGuiCol_ButtonHovered, ToIm(b.color * glm::vec4(0.85f, 0.85f, 0.85f, 1.0f)));
  ImGui::PushStyleColor(ImGuiCol_ButtonActive, ToIm(b.color * glm::vec4(0.7f, 0.7f, 0.7f, 1.0f)));
  ImGui::PushStyleColor(ImGuiCol_Text, LabelColorOn(b.color));
  // "##" keeps the id when the label is switched off or changes with the state it reads.
  const std::string text = (b.labelShown ? b.label : std::string()) + "##b";
  const bool pressed = ImGui::Button(text.c_str(), ImVec2(width, 0));
  ImGui::PopStyleColor(4);
  ImGui::PopID();
  return pressed;
}

void DrawButtons(const std::vector<PanelButton>& buttons, int columns, std::vector<int>& pressed) {
  const ImGuiStyle& style = ImGui::GetStyle();
  const float width = (ImGui::GetContentRegionAvail().x - style.ItemSpacing.x * float(columns - 1)) / float(columns);
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (i % size_t(columns) != 0) ImGui::SameLine();
    if (DrawButton(buttons[i], width)) pressed.push_back(buttons[i].id);
  }
}

void DrawLog(const DebugPanelView& view, std::vector<int>& pressed, std::vector<glm::vec4>& covered) {
  const ImGuiViewport* vp = ImGui::GetMainViewport();
  const ImVec2 size(vp->Size.x * 0.6f, vp->Size.y * 0.7f);
  ImGui::SetNextWindowPos(ImVec2(vp->Pos.x + vp->Size.x * 0.5f, vp->Pos.y + vp->Size.y * 0.5f), ImGuiCond_Always,
                          ImVec2(0.5f, 0.5f));
  ImGui::SetNextWindowSize(size, ImGuiCond_Always);
  ImGui::Begin("Log", nullptr, ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove);
  covered.push_back(WindowRect());
  DrawButtons(view.logButtons, int(view.logButtons.size() > 0 ? view.logButtons.size() : 1), pressed);
  ImGui::BeginChild("text", ImVec2(0, 0), true, ImGuiWindowFlags_HorizontalScrollbar);
  ImGui::PushStyleColor(ImGuiCol_Text, ToIm(view.logColor));
  ImGui::TextUnformatted(view.logText.data(), view.logText.data() + view.logText.size());
  ImGui::PopStyleColor();
  // Follow new lines unless the reader scrolled up to look at older ones.
  if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY() - 1.0f) ImGui::SetScrollHereY(1.0f);
  ImGui::EndChild();
  ImGui::End();
}

}  // namespace

float DebugPanelDraw::ScaleFor(glm::vec2 framebuffer) { return std::max(UiScaleFor(framebuffer), kMinScale); }

DebugPanelDraw::DebugPanelDraw() = default;

DebugPanelDraw::~DebugPanelDraw() {
  if (!m_ready) return;
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplGlfw_Shutdown();
  ImGui::DestroyContext();
}

std::string DebugPanelDraw::Init(Window& window, const std::vector<std::string>& fontPaths) {
  if (m_ready) return {};
  if (window.Handle() == nullptr) return "the window is not open";
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  // No imgui.ini in whatever folder the game was started from.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  for (const std::string& path : fontPaths) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) continue;
    io.Fonts->Clear();
    if (io.Fonts->AddFontFromFileTTF(path.c_str(), kFontSize) != nullptr) {
      m_fontPath = path;
      break;
    }
  }
  io.Fonts->Clear();
  ImGui::StyleColorsDark();
  ImGuiStyle& style = ImGui::GetStyle();
  style.WindowRounding = 6.0f;
  style.FrameRounding = 4.0f;
  m_baseStyle = std::make_unique<ImGuiStyle>(style);
  // The backend uploads the atlas with its first frame; until then the window's pixels are
  // taken as window units, and the first frame corrects that should they differ.
  Fit(glm::vec2(window.FramebufferSize()), 1.0f, false);
  if (!ImGui_ImplGlfw_InitForOpenGL(window.Handle(), true)) {
    ImGui::DestroyContext();
    return "Dear ImGui could not attach to the window";
  }
#ifdef __EMSCRIPTEN__
  constexpr const char* kGlslVersion = "#version 300 es";  // WebGL2
#else
  constexpr const char* kGlslVersion = "#version 330 core";
#endif
  if (!ImGui_ImplOpenGL3_Init(kGlslVersion)) {
    ImGui_ImplGlfw_Shutdown();
    ImGui::DestroyContext();
    return "Dear ImGui could not start its OpenGL 3 renderer";
  }
  m_ready = true;
  return {};
}

void DebugPanelDraw::BuildFont(float pixels) {
  ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  atlas.Clear();
  ImFont* font = nullptr;
  if (!m_fontPath.empty()) font = atlas.AddFontFromFileTTF(m_fontPath.c_str(), pixels);
  if (font == nullptr) {
    ImFontConfig config;
    config.SizePixels = std::round(pixels * kBuiltInFontSize / kFontSize);
    atlas.AddFontDefault(&config);
  }
  atlas.Build();
}

void DebugPanelDraw::Fit(glm::vec2 framebuffer, float pixelsPerUnit, bool upload) {
  // A minimised window has no pixels; the panel keeps its size for when it comes back, or
  // takes the canvas's own if it has none yet.
  if (!(framebuffer.x > 0) || !(framebuffer.y > 0)) {
    if (m_fontPixels > 0) return;
    framebuffer = glm::vec2(1280.0f, 720.0f);
  }
  if (!(pixelsPerUnit > 0)) pixelsPerUnit = 1.0f;
  const float scale = ScaleFor(framebuffer);
  // The glyphs are rasterised at whole framebuffer pixels, so they land on the screen's own
  // pixels; on a screen whose window units are larger than pixels they are drawn back down.
  const float fontPixels = std::round(kFontSize * scale);
  if (fontPixels != m_fontPixels) {
    BuildFont(fontPixels);
    m_fontPixels = fontPixels;
    if (upload) {
      ImGui_ImplOpenGL3_DestroyFontsTexture();
      ImGui_ImplOpenGL3_CreateFontsTexture();
    }
  }
  m_framebuffer = framebuffer;
  m_pixelsPerUnit = pixelsPerUnit;
  ImGui::GetIO().FontGlobalScale = 1.0f / pixelsPerUnit;
  const float units = scale / pixelsPerUnit;
  if (units != m_units) {
    ImGuiStyle& style = ImGui::GetStyle();
    style = *m_baseStyle;
    style.ScaleAllSizes(units);
    m_units = units;
  }
}

bool DebugPanelDraw::WantsPointer(glm::vec2 pixel) const {
  if (!m_ready) return false;
  const glm::vec2 at(pixel.x / m_pixelsPerUnit, (m_framebuffer.y - pixel.y) / m_pixelsPerUnit);
  for (const glm::vec4& r : m_covered)
    if (at.x >= r.x && at.y >= r.y && at.x <= r.z && at.y <= r.w) return true;
  return false;
}

void DebugPanelDraw::Touch(const eng::InputEvent& e) {
  if (e.type != eng::InputEvent::Type::Touch) return;
  if (m_finger.id < 0 && e.phase == eng::TouchPhase::Began) m_finger.id = e.finger;
  if (e.finger != m_finger.id) return;
  m_finger.at = glm::vec2(e.position.x, m_framebuffer.y - e.position.y) / m_pixelsPerUnit;
  switch (e.phase) {
    case eng::TouchPhase::Began:
      m_finger.down = m_finger.pressed = true;
      break;
    case eng::TouchPhase::Moved:
    case eng::TouchPhase::Stationary:
      break;
    case eng::TouchPhase::Canceled:
      // Taken away (the page hidden, a call): lifted off the screen, so nothing is clicked.
      m_finger.at = glm::vec2(-FLT_MAX);
      [[fallthrough]];
    case eng::TouchPhase::Ended:
      m_finger.down = false;
      m_finger.lifted = true;
      m_finger.id = -1;
      break;
  }
}

std::vector<int> DebugPanelDraw::Draw(const DebugPanelView& view) {
  std::vector<int> pressed;
  if (!m_ready) return pressed;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplGlfw_NewFrame();
  {
    // The screen may have changed size (a resized window, a turned phone) since the last frame.
    const ImGuiIO& io = ImGui::GetIO();
    const glm::vec2 ratio(io.DisplayFramebufferScale.x, io.DisplayFramebufferScale.y);
    Fit(glm::vec2(io.DisplaySize.x, io.DisplaySize.y) * ratio, ratio.x, true);
  }
  if (m_finger.down || m_finger.pressed || m_finger.lifted) {
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = ImVec2(m_finger.at.x, m_finger.at.y);
    io.MouseDown[0] = m_finger.down || m_finger.pressed;
    // A lift waits for the frame after the press, so the button sees both.
    if (!io.MouseDown[0]) m_finger.lifted = false;
    m_finger.pressed = false;
  }
  ImGui::NewFrame();
  m_covered.clear();
  if (view.open) {
    const ImGuiViewport* vp = ImGui::GetMainViewport();
    const float width = kPanelWidth * m_units;
    const float margin = kPanelMargin * m_units;
    ImGui::SetNextWindowPos(ImVec2(vp->Pos.x + vp->Size.x - margin, vp->Pos.y + margin), ImGuiCond_Always,
                            ImVec2(1.0f, 0.0f));
    ImGui::SetNextWindowSize(ImVec2(width, 0.0f), ImGuiCond_Always);
    ImGui::SetNextWindowSizeConstraints(ImVec2(width, 0.0f), ImVec2(width, vp->Size.y - 2.0f * margin));
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                             ImGuiWindowFlags_NoSavedSettings;
    if (!view.chrome) flags |= ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoBackground;
    ImGui::Begin("Developer", nullptr, flags);
    m_covered.push_back(WindowRect());
    DrawButtons(view.buttons, view.chrome ? 2 : 1, pressed);
    if (view.chrome && !view.inspector.empty()) {
      ImGui::Separator();
      for (const PanelSection& section : view.inspector) {
        if (!ImGui::CollapsingHeader(section.title.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) continue;
        for (const std::string& line : section.lines) ImGui::TextWrapped("%s", line.c_str());
      }
    }
    ImGui::End();
  }
  if (view.logOpen) DrawLog(view, pressed, m_covered);
  ImGui::Render();
  // The backend reads back the GL state it changes before drawing. In a browser each of those
  // reads waits for the GPU process to finish everything queued so far, which put a whole
  // frame's rasterising on the game's clock every frame; with the panel shut there is nothing
  // to draw, so nothing to read back either.
  if (ImDrawData* data = ImGui::GetDrawData(); data != nullptr && data->CmdListsCount > 0)
    ImGui_ImplOpenGL3_RenderDrawData(data);
  return pressed;
}

}  // namespace render

/*
 * Runs a Dear ImGui window over the game's frame. The constructor makes the ImGui context and its
 * SDL and OpenGL backends, handle() feeds window events in, and draw() builds and renders one
 * whole ImGui frame per call. Both return at once while the panel is hidden, before touching
 * ImGui, so no frame is left half open. The switches write straight into the caller's toggles, and
 * the slider and buttons act from inside draw().
 */
#include "frontend/debug/debug_panel.hpp"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "engine/core/time.hpp"

namespace frontend {

DebugPanel::DebugPanel(SDL_Window* window, SDL_GLContext context, GlslDialect dialect) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini left in the working folder
  ImGui::StyleColorsDark();
  ImGui_ImplSDL2_InitForOpenGL(window, context);
  // The backend puts this line at the head of its own shaders, so it has to suit the kind of
  // context the window made.
  ImGui_ImplOpenGL3_Init(dialect == GlslDialect::es300 ? "#version 300 es" : "#version 330 core");
}

DebugPanel::~DebugPanel() {
  // The backends go before the context because they keep their state in it.
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

bool DebugPanel::handle(const SDL_Event& event) {
  if (!visible_) return false;
  ImGui_ImplSDL2_ProcessEvent(&event);
  const ImGuiIO& io = ImGui::GetIO();
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
      return io.WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
      return io.WantCaptureKeyboard;
    default:
      return false;
  }
}

bool DebugPanel::wantsKeyboard() const {
  return visible_ && ImGui::GetIO().WantCaptureKeyboard;
}

void DebugPanel::draw(FrameTimer& timer, const FrameStats& stats, RenderToggles& toggles,
                      engine::Time& time, const DebugActions& actions, std::string_view worldName) {
  if (!visible_) return;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  ImGui::SetNextWindowPos({8.0f, 8.0f}, ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowBgAlpha(0.85f);
  if (ImGui::Begin("Debug (F1)", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
    // The precision bounds the read, since a string_view need not end in a null.
    ImGui::Text("World: %.*s", static_cast<int>(worldName.size()), worldName.data());
    ImGui::Text("%.1f fps, %.2f ms", timer.framesPerSecond(), timer.averageMilliseconds());
    const auto& ms = timer.millisecondsInOrder();
    ImGui::PlotLines("##frames", ms.data(), static_cast<int>(timer.count()), 0, "frame ms", 0.0f,
                     50.0f, {240.0f, 60.0f});
    ImGui::Text("%d draws, %d meshes in %d batches", stats.drawCalls, stats.meshInstances,
                stats.meshBatches);
    ImGui::Text("%d particles, %d glyphs", stats.particles, stats.glyphs);
    ImGui::Separator();
    ImGui::Checkbox("Water", &toggles.water);
    ImGui::SameLine();
    ImGui::Checkbox("Rain", &toggles.rain);
    ImGui::SameLine();
    ImGui::Checkbox("Fog", &toggles.fog);
    ImGui::Checkbox("Light", &toggles.light);
    ImGui::SameLine();
    ImGui::Checkbox("Dust", &toggles.dust);
    ImGui::SameLine();
    ImGui::Checkbox("Text", &toggles.canvasText);
    float scale = time.timeScale();
    // Written only while dragged, so the game's own pauses are not undone every frame.
    if (ImGui::SliderFloat("Time scale", &scale, 0.0f, 4.0f, "%.2f")) time.setTimeScale(scale);
    // An unset action is skipped; calling an empty std::function would throw.
    if (ImGui::Button("Reload world") && actions.reloadWorld) actions.reloadWorld();
    ImGui::SameLine();
    if (ImGui::Button("Clear saved data") && actions.clearSavedData) actions.clearSavedData();
  }
  // ImGui wants End() even when Begin() returned false for a collapsed window, so it stays outside
  // the if.
  ImGui::End();
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace frontend

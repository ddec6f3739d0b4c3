// A template file's text instantiated with the game's component registry, the way a stage
// or prefab template is loaded; prefabs it names come from the shipped assets. A template
// that does not build is the documented refusal (TemplateError, or a JsonError for text that
// is not JSON or is over the limits).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/io/json_limits.h"
#include "engine/templates/component_registry.h"
#include "engine/templates/template_error.h"
#include "engine/templates/template_library.h"
#include "game/core/game_env.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::log::SetSink({});
  static eng::ComponentRegistry* registry = [] {
    auto* r = new eng::ComponentRegistry();
    game::RegisterGameComponents(*r);
    return r;
  }();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    auto node = eng::json::Parse(text);
    eng::TemplateLibrary library(SH_SOURCE_ASSETS, *registry);
    eng::Scene scene;
    library.InstantiateJson(scene, node, "fuzz.json");
  } catch (const eng::TemplateError&) {
  } catch (const eng::json::JsonError&) {
  }
  return 0;
}

#pragma once
// The one way a stage comes up: its template is instantiated into the scene, its root must hold
// the Stage, the stage becomes the game's current stage and is initialised. The game, the
// content check and the test fixtures all load stages through here, so what is checked and
// tested is what the player gets.
#include <stdexcept>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace eng {
class Scene;
}

namespace game {

class Stage;

// A stage template whose root holds no Stage.
class NotAStageError : public std::runtime_error {
 public:
  explicit NotAStageError(const std::string& file)
      : std::runtime_error(file + ": the root object has no Stage component") {}
};

// Builds `file` (a stage template under the assets folder). Throws eng::TemplateError for a
// template that does not build and NotAStageError for one without a Stage at its root; nothing
// of it stays in the scene then.
Stage* LoadStageTemplate(eng::Scene& scene, const std::string& file);
// The same for a template held in memory, named `label` in messages.
Stage* LoadStageTemplate(eng::Scene& scene, const nlohmann::json& stageTemplate, const std::string& label);

}  // namespace game

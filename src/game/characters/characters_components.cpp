#include "game/characters/characters_components.h"

#include "game/characters/animator_receiver.h"
#include "game/characters/body_part_controller.h"
#include "game/characters/character_figure.h"
#include "game/characters/character_manager.h"
#include "game/characters/human_controller.h"
#include "game/characters/player/player_controller.h"
#include "game/characters/hired/worker_controller.h"

namespace game {

void RegisterCharactersComponents(eng::ComponentRegistry& r) {
  r.Register<HumanController>("HumanController");
  r.Register<WorkerController>("WorkerController");
  r.Register<PlayerController>("PlayerController");
  r.Register<BodyPartController>("BodyPartController");
  r.Register<CharacterFigure>("CharacterFigure");
  r.Register<FigurePart>("FigurePart");
  r.Register<CharacterManager>("CharacterManager");
  r.Register<AnimatorReceiver>("AnimatorReceiver");
  r.Register<AnimatorReceiver_Farm>("AnimatorReceiver_Farm");
}

}  // namespace game

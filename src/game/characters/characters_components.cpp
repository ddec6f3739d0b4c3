/*
 * Enters the character component types in the registry the caller passes in, with one Register
 * call for each type.
 */
#include "game/characters/characters_components.h"

#include "game/characters/animator_receiver.h"
#include "game/characters/body_part_controller.h"
#include "game/characters/character_figure.h"
#include "game/characters/character_manager.h"
#include "game/characters/human_controller.h"
#include "game/characters/player/player_controller.h"
#include "game/characters/hired/worker_controller.h"
#include "game/core/game_components.h"

namespace game {

// A component type added to this group needs its own line here and its header included above,
// because the calls name the types directly.
void RegisterCharactersComponents(eng::ComponentRegistry& r) {
  Register<HumanController>(r);
  Register<WorkerController>(r);
  Register<PlayerController>(r);
  Register<BodyPartController>(r);
  Register<CharacterFigure>(r);
  Register<FigurePart>(r);
  Register<CharacterManager>(r);
  Register<AnimatorReceiver>(r);
  Register<AnimatorReceiver_Farm>(r);
}

}  // namespace game

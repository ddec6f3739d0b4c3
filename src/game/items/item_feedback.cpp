/*
 * Gives a light haptic tap, or does nothing when the environment, its haptics, the user data or
 * the option is missing.
 */
#include "game/items/item_feedback.h"

#include "game/core/game_env.h"
#include "game/save/user_data_manager.h"

namespace game {

namespace items {

void LightTap() {
  if (!game::HasEnv() || !game::Env().haptics) return;
  UserDataManager* ud = UserDataManager::instance();
  if (ud && ud->Haptic()) game::Env().haptics->LightTap();
}

}  // namespace items

}  // namespace game

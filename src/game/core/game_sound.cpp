/*
 * Guards the sound service with the saved Sound option, which Play reads on each call; without an
 * environment or service, calls do nothing.
 */
#include "game/core/game_sound.h"

#include "game/core/game_env.h"
#include "game/save/user_data_manager.h"

namespace game::sound {
namespace {
eng::SoundService* Service() { return HasEnv() ? Env().sound : nullptr; }
}  // namespace

std::vector<std::string> NamedClips() { return {kCoin, kPayTick, kUpgrade, kButton}; }

void Play(const std::string& clip, float startOffset) {
  eng::SoundService* s = Service();
  if (clip.empty() || !s) return;
  UserDataManager* ud = UserDataManager::instance();
  if (ud && ud->Sound()) s->Play(clip, startOffset);
}

void Stop(const std::string& clip) {
  // Ignores the option, so a clip begun before sound was switched off can still be stopped.
  if (eng::SoundService* s = Service(); s && !clip.empty()) s->Stop(clip);
}

void ApplyOption() {
  eng::SoundService* s = Service();
  UserDataManager* ud = UserDataManager::instance();
  if (s && ud) s->SetMuted(!ud->Sound());
}

}  // namespace game::sound

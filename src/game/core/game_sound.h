#pragma once
// The game's sound effects, all behind the player's saved Sound option. Most clips are
// authored on their templates ("m_audio…" fields: a pile's drop, a seat's work, the door);
// the few the code plays by name are listed here, so validate can check they all ship.
#include <string>
#include <vector>

namespace game::sound {

inline const std::string kCoin = "Coin";        // money collected from a pile reaches the purse
inline const std::string kPayTick = "PayTick";  // one tick of money paid into a zone
inline const std::string kUpgrade = "Upgrade";  // a zone is paid off: a station opens, a worker is hired
inline const std::string kButton = "Button";    // any button pressed

// Every clip named above.
std::vector<std::string> NamedClips();

// Plays `clip` from `startOffset` seconds in, only while the saved Sound option is on.
// An empty name is authored silence.
void Play(const std::string& clip, float startOffset = 0);
void Stop(const std::string& clip);
// Brings the sound service in line with the saved option (at load and when it changes).
void ApplyOption();

}  // namespace game::sound

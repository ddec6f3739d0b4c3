#include "engine/audio/sound_service.h"

#include <algorithm>

namespace eng {
namespace {
// Enough for any test to read back; a sim of many game hours must not grow without end.
constexpr std::size_t kKeptPlays = 4096;
}  // namespace

void CapturingSoundService::Play(const std::string& clip, float startOffset) {
  if (m_muted) return;
  if (played.size() >= 2 * kKeptPlays) played.erase(played.begin(), played.end() - std::ptrdiff_t(kKeptPlays));
  played.push_back({clip, startOffset});
}

int CapturingSoundService::Count(const std::string& clip) const {
  return int(std::count_if(played.begin(), played.end(), [&](const Played& p) { return p.clip == clip; }));
}

}  // namespace eng

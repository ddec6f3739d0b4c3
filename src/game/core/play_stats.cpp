/*
 * Keeps one shared set of counters, created on first use.
 */
#include "game/core/play_stats.h"

namespace game {

PlayStats& Stats() {
  static PlayStats stats;
  return stats;
}

}  // namespace game

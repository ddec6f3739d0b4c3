#pragma once
// A played session's input: every event with the number of the game step it was fed before,
// the screen size and pauses in the same way, and what the session started from (seed, step
// length, stage, saved game). Replaying it into a game started the same way reaches the same state,
// headless or in a window at any frame rate. Stored as JSON lines, one entry a line.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/input/input_event.h"

namespace eng {

struct RecordedInput {
  enum class Kind { Event, Screen, Pause };
  uint64_t step = 0;  // fed before this step runs (0: before the first)
  Kind kind = Kind::Event;
  InputEvent event;            // Event
  glm::vec2 screen{0.0f};      // Screen: the new size in pixels
  bool paused = false;         // Pause
};

struct InputRecording {
  uint64_t seed = 1;
  double step = 1.0 / 60.0;
  int stage = -1;        // -1: the stage the saved game was on
  // Played in the window, where an advert waits for its close button; headless it closes itself.
  bool window = false;
  uint64_t steps = 0;    // steps the recorded session ran
  // The saved game the session started from (preference key -> text), so that a replay starts
  // where the recording did without touching the player's own save.
  std::map<std::string, std::string> prefs;
  std::vector<RecordedInput> entries;  // in step order

  // Throws std::runtime_error naming the file (and line) on a write or read fault.
  void Save(const std::filesystem::path& file) const;
  static InputRecording Load(const std::filesystem::path& file);
};

}  // namespace eng

#pragma once
// Command-line options shared by the commands.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  std::string command = "play";
  std::vector<std::string> words;  // positional words after the command
  std::filesystem::path dataDir;
  std::filesystem::path assetsDir;
  uint64_t seed = 1;
  bool seedGiven = false;
  // play
  int frames = -1;
  std::string screenshot;
  int width = 1280, height = 720;
  // sim
  int stage = -1;
  double minutes = 10;
  bool minutesGiven = false;
  bool json = false;
  std::string report;
  bool quiet = false;
  bool autoplay = true;        // sim: the autoplayer plays (off with --no-autoplay)
  bool autoplayWindow = false;  // play: the autoplayer plays in the window (--autoplay)
  bool untilDone = false;  // sim: play until the stage's last progress step is done
  // sim: a range of seeds, one process each, `jobs` at a time; firstSeed < 0 when not given
  long long firstSeed = -1, lastSeed = -1;
  int jobs = 1;
  bool verbose = false;  // [info] lines on stderr as well as in the log file
  bool develop = false;         // play: the developer mode is on from the start (--develop)
  double step = 0;              // sim: the fixed game step in seconds; 0: the default
  std::string record;           // play: write every input event with its step number
  std::string replay;           // play, sim: play a recorded input file back
  bool help = false;
};

// How long --until-done plays when --minutes does not say.
constexpr double kUntilDoneCapMinutes = 180;

// Parses argv. Throws std::invalid_argument with a message naming the bad option or value.
Options ParseOptions(int argc, char** argv);
std::string HelpText();

// ${XDG_DATA_HOME:-$HOME/.local/share}/sushi-harbor
std::filesystem::path DefaultDataDir();
// The source tree's assets (compiled in), else assets/ beside the executable's folder.
std::filesystem::path DefaultAssetsDir();

}  // namespace app

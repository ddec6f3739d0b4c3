#pragma once
// Where the game's log lines go while a command runs: every line to `sushi-harbor.log` in the
// data directory (rotated once it passes a megabyte, one older copy kept), and to stderr only
// errors, unless --verbose asks for the [info] lines too. A progress bar on the terminal is
// cleared before a line is written, so a line never lands on the bar.
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "engine/core/log.h"

namespace app {

class LogRouting {
 public:
  // `logDir` empty: no log file. `toStderr` false: nothing on stderr (--quiet).
  LogRouting(const std::filesystem::path& logDir, bool verbose, bool toStderr);
  ~LogRouting();
  LogRouting(const LogRouting&) = delete;
  LogRouting& operator=(const LogRouting&) = delete;

  static constexpr std::uintmax_t kRotateAt = 1 << 20;
  static constexpr const char* kFileName = "sushi-harbor.log";

  // The progress bar says whether it is on the terminal's last line.
  static void SetBarOnLine(bool on);

 private:
  eng::log::Sink m_previous;
  std::FILE* m_file = nullptr;
};

}  // namespace app

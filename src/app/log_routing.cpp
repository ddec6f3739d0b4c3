/*
 * Installs a log sink for as long as the object lives and puts the previous one back afterwards.
 */
#include "app/log_routing.h"

#include <string>

#include "engine/io/files.h"

namespace app {
namespace {
// Shared by the progress bar and the sink, which clears it once it has wiped the bar.
bool g_barOnLine = false;
}  // namespace

void LogRouting::SetBarOnLine(bool on) { g_barOnLine = on; }

LogRouting::LogRouting(const std::filesystem::path& logDir, bool verbose, bool toStderr) {
  if (!logDir.empty()) {
    const std::filesystem::path file = logDir / kFileName;
    std::error_code ec;
    // On failure file_size returns the largest value, which passes the size test, so the error
    // code must be checked too: a missing file is not renamed.
    if (std::filesystem::file_size(file, ec) > kRotateAt && !ec)
      std::filesystem::rename(file, logDir / (std::string(kFileName) + ".1"), ec);
    m_file = std::fopen(file.c_str(), "a");
  }
  std::FILE* logFile = m_file;
  m_previous = eng::log::SetSink([logFile, verbose, toStderr](eng::LogLevel level, std::string_view text) {
    const char* tag = level == eng::LogLevel::Error ? "[error]" : "[info]";
    if (logFile) {
      std::fprintf(logFile, "%s %s %.*s\n", eng::files::TimeStamp().c_str(), tag, int(text.size()), text.data());
      // Flushed line by line, so the last lines survive a crash.
      std::fflush(logFile);
    }
    if (!toStderr || (level == eng::LogLevel::Info && !verbose)) return;
    if (g_barOnLine) {
      std::fputs("\r\033[K", stderr);
      g_barOnLine = false;
    }
    std::fprintf(stderr, "%s %.*s\n", tag, int(text.size()), text.data());
  });
}

LogRouting::~LogRouting() {
  // The sink writes to m_file, so it is replaced before the file is closed.
  eng::log::SetSink(std::move(m_previous));
  if (m_file) std::fclose(m_file);
}

}  // namespace app

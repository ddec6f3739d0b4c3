#pragma once
// The game's log: informational and error lines. Everything goes through one sink so that
// tests can capture what was said and the app can route it to a file or the terminal.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

namespace log {

using Sink = std::function<void(LogLevel, std::string_view)>;

void Info(std::string_view text);
void Error(std::string_view text);

// Replaces the sink; returns the previous one. An empty sink drops every line.
Sink SetSink(Sink sink);
// The sink the program starts with: "[info] ..." / "[error] ..." on stderr.
void StderrSink(LogLevel level, std::string_view text);

// Listeners hear every line as well, whatever the sink does with it (the developer panel's log
// view). Adding returns a token for RemoveListener; a listener may remove itself while called.
using ListenerToken = uint64_t;
ListenerToken AddListener(std::function<void(LogLevel, std::string_view)> listener);
void RemoveListener(ListenerToken token);
size_t ListenerCount();

}  // namespace log

// Collects every line logged while it lives (and still forwards them when asked to).
class LogCapture {
 public:
  explicit LogCapture(bool forward = false);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return m_lines; }
  std::vector<std::string> Texts(LogLevel level) const;
  bool Contains(std::string_view fragment) const;
  bool ContainsError(std::string_view fragment) const;
  void Clear() { m_lines.clear(); }

 private:
  std::vector<LogLine> m_lines;
  log::Sink m_previous;
  bool m_forward;
};

}  // namespace eng

/*
 * Passes each log line to one replaceable sink and then to the listeners, both held in
 * function-local statics that are built on first use and shared by all callers. LogCapture
 * installs itself as the sink when constructed and puts the previous one back when destroyed, so
 * nested captures must end in the reverse order of their creation.
 */
#include "engine/core/log.h"

#include <cstdio>

#include "engine/core/multicast.h"

namespace eng {
namespace {
log::Sink& CurrentSink() {
  static log::Sink sink = &log::StderrSink;
  return sink;
}
Multicast<LogLevel, std::string_view>& Listeners() {
  static Multicast<LogLevel, std::string_view> listeners;
  return listeners;
}
void Say(LogLevel level, std::string_view text) {
  // An empty sink tests false, so it is skipped while the listeners still hear the line.
  if (auto& s = CurrentSink()) s(level, text);
  Listeners().Invoke(level, text);
}
}  // namespace

namespace log {
void Info(std::string_view text) { Say(LogLevel::Info, text); }
void Error(std::string_view text) { Say(LogLevel::Error, text); }
ListenerToken AddListener(std::function<void(LogLevel, std::string_view)> listener) {
  return Listeners().Add(std::move(listener));
}
void RemoveListener(ListenerToken token) { Listeners().Remove(token); }
size_t ListenerCount() { return Listeners().size(); }
Sink SetSink(Sink sink) {
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}
void StderrSink(LogLevel level, std::string_view text) {
  // A string_view need not end in a null byte, so its length is passed as the precision.
  std::fprintf(stderr, "%s %.*s\n", level == LogLevel::Error ? "[error]" : "[info]",
               static_cast<int>(text.size()), text.data());
}
}  // namespace log

LogCapture::LogCapture(bool forward) : m_forward(forward) {
  m_previous = log::SetSink([this](LogLevel level, std::string_view text) {
    m_lines.push_back({level, std::string(text)});
    if (m_forward && m_previous) m_previous(level, text);
  });
}

LogCapture::~LogCapture() { log::SetSink(std::move(m_previous)); }

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
  std::vector<std::string> out;
  for (const auto& l : m_lines)
    if (l.level == level) out.push_back(l.text);
  return out;
}

bool LogCapture::Contains(std::string_view fragment) const {
  // An empty fragment matches any line, yet the result is false when nothing was captured.
  for (const auto& l : m_lines)
    if (l.text.find(fragment) != std::string::npos) return true;
  return false;
}

bool LogCapture::ContainsError(std::string_view fragment) const {
  for (const auto& l : m_lines)
    if (l.level == LogLevel::Error && l.text.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace eng

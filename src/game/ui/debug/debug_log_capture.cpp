/*
 * Sorts log lines by level into two size-limited strings and holds the token of the listener that
 * feeds them.
 */
#include "game/ui/debug/debug_log_capture.h"

namespace game {

void DebugLogCapture::Subscribe(std::function<void(eng::LogLevel, std::string_view)> listener) {
  Unsubscribe();
  m_token = eng::log::AddListener(std::move(listener));
}

void DebugLogCapture::Unsubscribe() {
  // Token 0 stands for no subscription, so a second call does nothing.
  if (m_token != 0) eng::log::RemoveListener(m_token);
  m_token = 0;
}

void DebugLogCapture::Receive(std::string_view logString, std::string_view stackTrace, eng::LogLevel type) {
  if (type == eng::LogLevel::Error) {
    std::string line(logString);
    line += " |||| ";
    line += stackTrace;
    line += '\n';
    Append(m_errorLog, line);
  } else {
    std::string line(logString);
    line += '\n';
    Append(m_debugLog, line);
  }
}

void DebugLogCapture::Append(std::string& text, std::string_view piece) {
  text += piece;
  // One long line can be bigger than a single cut, so cut until the text fits again.
  while (text.size() > kMaxChars) {
    // A text of 10001 plain ASCII characters drops to 9001. If bytes 1000 and 1001 continue a
    // character (10xxxxxx), the cut moves to 1002.
    size_t cut = kTrimChars;
    while (cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) ++cut;
    text.erase(0, cut);
  }
}

}  // namespace game

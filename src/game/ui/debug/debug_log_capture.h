#pragma once
// What the developer panel's log view holds: the plain lines and the error lines logged while
// capture is on, each kept to its last 10000 characters or so, and the one log subscription
// that feeds them. The subscription ends with the capture, so nothing keeps listening (or
// growing) after the panel is gone.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace game {

class DebugLogCapture {
 public:
  // A captured text that grows past kMaxChars loses its oldest kTrimChars, as often as needed.
  static constexpr size_t kMaxChars = 10000;
  static constexpr size_t kTrimChars = 1000;

  DebugLogCapture() = default;
  ~DebugLogCapture() { Unsubscribe(); }
  DebugLogCapture(const DebugLogCapture&) = delete;
  DebugLogCapture& operator=(const DebugLogCapture&) = delete;

  // Drops any subscription first, so however often this runs there is one listener.
  void Subscribe(std::function<void(eng::LogLevel, std::string_view)> listener);
  void Unsubscribe();
  bool Subscribed() const { return m_token != 0; }

  // Errors go to the error text with their stack trace, plain lines to the plain text.
  void Receive(std::string_view logString, std::string_view stackTrace, eng::LogLevel type);
  const std::string& DebugLog() const { return m_debugLog; }
  const std::string& ErrorLog() const { return m_errorLog; }

  // Appends `piece` and trims from the front; a cut never splits a UTF-8 character.
  static void Append(std::string& text, std::string_view piece);

 private:
  std::string m_debugLog;
  std::string m_errorLog;
  eng::log::ListenerToken m_token = 0;
};

}  // namespace game

#pragma once
// A list of callbacks invoked together, in the order they were added. Adding returns a token
// to remove the callback by. Invoking walks a copy of the list, so a callback may add or
// remove callbacks (itself included): what it adds is heard from the next invocation, and
// what it removes is still called this once.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace eng {

template <class... Args>
class Multicast {
 public:
  using Callback = std::function<void(Args...)>;
  using Token = uint64_t;

  Token Add(Callback callback) {
    if (!callback) return 0;
    m_entries.push_back({++m_last, std::move(callback)});
    return m_last;
  }
  void Remove(Token token) {
    std::erase_if(m_entries, [token](const Entry& e) { return e.token == token; });
  }
  void Clear() { m_entries.clear(); }
  bool empty() const { return m_entries.empty(); }
  size_t size() const { return m_entries.size(); }

  void Invoke(Args... args) const {
    if (m_entries.empty()) return;
    const std::vector<Entry> snapshot = m_entries;
    for (const Entry& e : snapshot) e.callback(args...);
  }

 private:
  struct Entry {
    Token token;
    Callback callback;
  };
  std::vector<Entry> m_entries;
  Token m_last = 0;
};

}  // namespace eng

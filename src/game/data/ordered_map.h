#pragma once
// A map that iterates in insertion order. The game walks several of its tables (the progress
// steps above all) and the order of the rows is part of the behaviour, so a sorted or hashed
// map would silently reorder steps.
#include <map>
#include <utility>
#include <vector>

namespace game {

template <class K, class V>
class OrderedMap {
 public:
  using Entry = std::pair<K, V>;

  bool Contains(const K& key) const { return m_index.count(key) != 0; }
  size_t Size() const { return m_entries.size(); }
  bool Empty() const { return m_entries.empty(); }
  void Clear() {
    m_entries.clear();
    m_index.clear();
  }

  const V* Find(const K& key) const {
    auto it = m_index.find(key);
    return it == m_index.end() ? nullptr : &m_entries[it->second].second;
  }
  V* Find(const K& key) {
    auto it = m_index.find(key);
    return it == m_index.end() ? nullptr : &m_entries[it->second].second;
  }

  // Adds at the end unless the key is present; the first entry of a key wins.
  bool TryAdd(const K& key, V value) {
    if (Contains(key)) return false;
    m_index.emplace(key, m_entries.size());
    m_entries.emplace_back(key, std::move(value));
    return true;
  }

  V& GetOrAdd(const K& key) {
    if (V* v = Find(key)) return *v;
    TryAdd(key, V{});
    return m_entries.back().second;
  }

  const Entry& At(size_t position) const { return m_entries.at(position); }
  auto begin() const { return m_entries.begin(); }
  auto end() const { return m_entries.end(); }

 private:
  std::vector<Entry> m_entries;
  std::map<K, size_t> m_index;
};

}  // namespace game

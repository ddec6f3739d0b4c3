#pragma once
// How a stage files its stations, seats and piles, and how a target name finds one of them.
//
// A kind of zone joins by itself, in its own files:
//  - its books: `inline constexpr StageBook<...> someDictionary{"someDictionary"};` beside the
//    class (a book is one collection of a stage, number -> entry, kept in filing order);
//  - its interaction's `RegisterIn`, which files the zone and the seats or piles that come with
//    it into those books when the stage loads;
//  - its class's static `AddTargets`, which lists the target words that read those books, as
//    rows of {kind word, book, what (for messages), level offset}. The registration helper of
//    game_components.h calls it when the class is registered.
// The stage itself only walks its zones and looks the words up.
#include <fmt/format.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "game/data/ordered_map.h"

namespace eng {
class Component;
class Transform;
}  // namespace eng

namespace game {

class Stage;
class StageRegistry;

// One collection of a stage. Declared once as an inline constant; its address is its identity,
// its name is what messages and readers call it.
template <class V>
struct StageBook {
  using Value = V;
  const char* name;
};

class StageRegistry {
 public:
  template <class V>
  OrderedMap<int, V>& Book(const StageBook<V>& book) {
    auto& slot = m_books[&book];
    if (!slot) slot = std::make_unique<Typed<V>>();
    return static_cast<Typed<V>&>(*slot).map;
  }
  // Empty when nothing was filed in it.
  template <class V>
  const OrderedMap<int, V>& Book(const StageBook<V>& book) const {
    static const OrderedMap<int, V> kEmpty;
    auto it = m_books.find(&book);
    return it == m_books.end() ? kEmpty : static_cast<const Typed<V>&>(*it->second).map;
  }
  // Files `value` under `key`. The first entry of a key wins: false, and nothing filed, when
  // the key is taken.
  template <class V>
  bool File(const StageBook<V>& book, int key, V value) {
    return Book(book).TryAdd(key, std::move(value));
  }
  void Clear() { m_books.clear(); }

 private:
  struct Holder {
    virtual ~Holder() = default;
  };
  template <class V>
  struct Typed : Holder {
    OrderedMap<int, V> map;
  };
  std::unordered_map<const void*, std::unique_ptr<Holder>> m_books;
};

// A target name split at every "_": the kind word, then its numbers ("ChairSeat_2_3").
class TargetName {
 public:
  // Throws std::invalid_argument for an empty name or one without "_".
  explicit TargetName(const std::string& text);
  const std::string& Kind() const { return m_parts[0]; }
  // The i-th number (1 = the one after the kind), read as a decimal integer, so 01 and 1 are
  // the same. Throws when it is missing or not a number.
  int Number(size_t i) const;

 private:
  std::vector<std::string> m_parts;
};

// The stage's registry, for resolvers (the stage is only declared here).
const StageRegistry& RegistryOf(const Stage& stage);
// The transform of what a target found; throws when the object is gone.
eng::Transform* TargetTransform(const eng::Component* found);

template <class V>
const V& RequireEntry(const OrderedMap<int, V>& map, int key, const char* what) {
  if (const V* v = map.Find(key)) return *v;
  throw std::out_of_range(fmt::format("no {} with number {}", what, key));
}

// Every kind word of every registered kind. One table for the process: the words are the
// design tables' vocabulary and do not change between stages.
class StageTargets {
 public:
  using Resolver = std::function<eng::Transform*(const Stage&, const TargetName&)>;

  static StageTargets& Shared();

  // A word with its own way of finding its object. A word added again replaces the earlier row.
  void Add(const std::string& word, Resolver resolve) { m_words[word] = std::move(resolve); }

  // {word, book, what, level offset}: entry n + levelOffset of `book`.
  template <class T>
  void Add(const std::string& word, const StageBook<eng::Ref<T>>& book, const char* what, int levelOffset = 0) {
    Add(word, [&book, what, levelOffset](const Stage& stage, const TargetName& name) {
      return TargetTransform(RequireEntry(RegistryOf(stage).Book(book), name.Number(1) + levelOffset, what).get());
    });
  }
  // {word, book of lists, what}: entry m (from 1) of list n ("ChairSeat_2_3").
  template <class T>
  void Add(const std::string& word, const StageBook<std::vector<eng::Ref<T>>>& book, const char* what,
           const char* entryWhat) {
    Add(word, [&book, what, entryWhat](const Stage& stage, const TargetName& name) {
      const auto& list = RequireEntry(RegistryOf(stage).Book(book), name.Number(1), what);
      const int m = name.Number(2);
      if (m < 1 || size_t(m) > list.size()) throw std::out_of_range(fmt::format("no {} {}", entryWhat, m));
      return TargetTransform(list[size_t(m - 1)].get());
    });
  }
  // {word, a list authored on the stage, what}: entry n - 1 of that list.
  template <class T>
  void Add(const std::string& word, std::vector<eng::Ref<T>> Stage::*list, const char* what) {
    Add(word, [list, what](const Stage& stage, const TargetName& name) {
      const auto& entries = stage.*list;
      const int n = name.Number(1);
      if (n < 1 || size_t(n) > entries.size()) throw std::out_of_range(fmt::format("no {} {}", what, n));
      return TargetTransform(entries[size_t(n - 1)].get());
    });
  }

  // Null for a word no kind has registered.
  const Resolver* Find(const std::string& word) const {
    auto it = m_words.find(word);
    return it == m_words.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::string, Resolver> m_words;
};

}  // namespace game

#pragma once
// dynamic_cast for the component look-ups made every frame (GetComponent and its kin). The
// answer for one pair of a component's own class and the class asked for never changes, so it
// is kept after the first cast, and the next component of that class costs a table look-up
// instead of dynamic_cast's walk through the class tree, which compares type names as text.
#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace eng {

template <class T, class From>
T* CastTo(From* from) {
  if (!from) return nullptr;
  struct Entry {
    const std::type_info* type = nullptr;
    // Where `from` sits in its whole object: a class may hold the base twice.
    std::ptrdiff_t fromOffset = 0;
    std::ptrdiff_t offset = 0;
    bool is = false;
  };
  static thread_local Entry cache[16];
  const auto* bytes = reinterpret_cast<const char*>(from);
  const std::type_info* type = &typeid(*from);
  const std::ptrdiff_t fromOffset = bytes - static_cast<const char*>(dynamic_cast<const void*>(from));
  Entry& e = cache[(reinterpret_cast<std::uintptr_t>(type) >> 4) % 16];
  if (e.type != type || e.fromOffset != fromOffset) {
    T* t = dynamic_cast<T*>(from);
    e.type = type;
    e.fromOffset = fromOffset;
    e.is = t != nullptr;
    e.offset = t ? reinterpret_cast<const char*>(t) - bytes : 0;
    return t;
  }
  return e.is ? reinterpret_cast<T*>(const_cast<char*>(bytes + e.offset)) : nullptr;
}

}  // namespace eng

#pragma once
// Base of everything gameplay holds across frames, and the weak handle that sees destruction.
//
// A handle stores the object's generation at the time it was taken. Destroying an object, or
// giving a pooled object back (which bumps its generation), makes every older handle read as
// null, so a callback that captured one can never touch a reused or dead object.
#include <cstdint>
#include <memory>

namespace eng {

class Object : public std::enable_shared_from_this<Object> {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  uint32_t Generation() const { return m_generation; }
  // False from the moment Destroy is called, even before the memory goes at the end of frame.
  bool IsAlive() const { return !m_destroyed; }

 protected:
  void BumpGeneration() { ++m_generation; }
  void MarkDestroyed() { m_destroyed = true; }

 private:
  friend class GameObject;
  friend class Scene;
  uint32_t m_generation = 1;
  bool m_destroyed = false;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) { Reset(p); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) {
    Reset(other.get());
  }

  void Reset(T* p = nullptr) {
    if (!p) {
      m_weak.reset();
      m_raw = nullptr;
      m_object = nullptr;
      m_generation = 0;
      return;
    }
    m_object = static_cast<const Object*>(p);
    m_weak = m_object->weak_from_this();
    m_raw = p;
    m_generation = m_object->Generation();
  }

  // Reading a handle needs only the Object base, so headers can hold handles to classes they
  // merely declare.
  T* get() const {
    if (!m_raw || m_weak.expired()) return nullptr;
    if (!m_object->IsAlive() || m_object->Generation() != m_generation) return nullptr;
    return m_raw;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  friend bool operator==(const Ref& r, std::nullptr_t) { return r.get() == nullptr; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  std::weak_ptr<const Object> m_weak;
  T* m_raw = nullptr;
  const Object* m_object = nullptr;
  uint32_t m_generation = 0;
};

}  // namespace eng

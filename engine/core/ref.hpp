#pragma once
// Objects that others may point at, and the handles that read as null once the object is gone.
//
// Every Object can hand out a lifeline: a small counted record that the object clears when it is
// destroyed. A Ref<T> holds the lifeline, not the object, so a stale Ref reads as null instead of
// dangling, whichever world the object lived in. Main thread only, so the count is not atomic.
#include <cstdint>
#include <type_traits>

namespace engine {

class Object;

struct Lifeline {
  Object* target = nullptr;
  std::uint32_t refs = 0;
};

class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  Lifeline* lifeline();

 private:
  Lifeline* lifeline_ = nullptr;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) { reset(object); }
  Ref(const Ref& other) : line_(other.line_) { retain(); }
  Ref(Ref&& other) noexcept : line_(other.line_) { other.line_ = nullptr; }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}
  ~Ref() { release(); }

  Ref& operator=(const Ref& other) {
    if (this != &other) {
      Ref copy(other);
      std::swap(line_, copy.line_);
    }
    return *this;
  }
  Ref& operator=(Ref&& other) noexcept {
    std::swap(line_, other.line_);
    return *this;
  }
  Ref& operator=(T* object) {
    reset(object);
    return *this;
  }

  T* get() const {
    if (line_ == nullptr || line_->target == nullptr) return nullptr;
    return static_cast<T*>(line_->target);
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  void reset(T* object) {
    release();
    if (object != nullptr) {
      line_ = static_cast<Object*>(object)->lifeline();
      retain();
    }
  }
  void retain() {
    if (line_ != nullptr) ++line_->refs;
  }
  void release() {
    if (line_ == nullptr) return;
    if (--line_->refs == 0 && line_->target == nullptr) delete line_;
    line_ = nullptr;
  }

  Lifeline* line_ = nullptr;
};

}  // namespace engine

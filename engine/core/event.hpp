#pragma once
// Multicast event: an ordered list of (object, member function) handlers.
//
// Subscribe appends (duplicates allowed and called twice), unsubscribe removes the last equal
// handler, raise calls the list as it stood when the raise began. The list lives in a shared block
// that is copied only when it is changed while a raise holds it, so a raise itself never allocates.
#include <array>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  template <class C, class R, class... P>
  void subscribe(C* object, R (C::*method)(P...)) {
    static_assert(sizeof...(P) == sizeof...(Args), "handler arity must match the event");
    writable().push_back(makeHandler(object, method));
  }

  template <class C, class R, class... P>
  void unsubscribe(C* object, R (C::*method)(P...)) {
    if (!handlers_) return;
    const Handler wanted = makeHandler(object, method);
    auto& list = *handlers_;
    for (auto i = list.size(); i-- > 0;) {
      if (list[i] == wanted) {
        writable().erase(writable().begin() + static_cast<std::ptrdiff_t>(i));
        if (handlers_->empty()) handlers_.reset();
        return;
      }
    }
  }

  // Plain functions take part too (no object); equality is by function.
  void subscribe(void (*function)(Args...)) { writable().push_back(makeFunction(function)); }
  void unsubscribe(void (*function)(Args...)) {
    if (!handlers_) return;
    const Handler wanted = makeFunction(function);
    auto& list = *handlers_;
    for (auto i = list.size(); i-- > 0;) {
      if (list[i] == wanted) {
        writable().erase(writable().begin() + static_cast<std::ptrdiff_t>(i));
        if (handlers_->empty()) handlers_.reset();
        return;
      }
    }
  }

  // An exception from a handler stops the raise and reaches the raiser.
  void raise(Args... args) const {
    if (!handlers_) return;
    const std::shared_ptr<const List> snapshot = handlers_;
    for (const Handler& h : *snapshot) h.thunk(h.object, h.method.data(), args...);
  }

  bool empty() const { return !handlers_; }
  std::size_t size() const { return handlers_ ? handlers_->size() : 0; }
  void clear() { handlers_.reset(); }

 private:
  struct Dummy {
    void f();
  };
  using MethodBytes = std::array<unsigned char, sizeof(void (Dummy::*)())>;
  using Thunk = void (*)(void* object, const unsigned char* method, Args... args);

  struct Handler {
    void* object = nullptr;
    MethodBytes method{};
    Thunk thunk = nullptr;
    bool operator==(const Handler& o) const {
      return object == o.object && thunk == o.thunk && method == o.method;
    }
  };
  using List = std::vector<Handler>;

  template <class C, class R, class... P>
  static Handler makeHandler(C* object, R (C::*method)(P...)) {
    using Method = R (C::*)(P...);
    static_assert(sizeof(Method) <= sizeof(MethodBytes), "member function pointer too large");
    Handler h;
    h.object = const_cast<void*>(static_cast<const void*>(object));
    std::memcpy(h.method.data(), &method, sizeof(Method));
    h.thunk = [](void* o, const unsigned char* bytes, Args... args) {
      Method m;
      std::memcpy(&m, bytes, sizeof(Method));
      (static_cast<C*>(o)->*m)(args...);
    };
    return h;
  }

  static Handler makeFunction(void (*function)(Args...)) {
    Handler h;
    static_assert(sizeof(function) <= sizeof(MethodBytes));
    std::memcpy(h.method.data(), &function, sizeof(function));
    h.thunk = [](void*, const unsigned char* bytes, Args... args) {
      void (*f)(Args...);
      std::memcpy(&f, bytes, sizeof(f));
      f(args...);
    };
    return h;
  }

  // Copy on write: a raise in progress keeps its own reference to the list it started with.
  List& writable() {
    if (!handlers_) {
      handlers_ = std::make_shared<List>();
    } else if (handlers_.use_count() > 1) {
      handlers_ = std::make_shared<List>(*handlers_);
    }
    return *handlers_;
  }

  std::shared_ptr<List> handlers_;
};

}  // namespace engine

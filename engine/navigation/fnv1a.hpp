#pragma once
// 64-bit FNV-1a: a small, stable hash for keying cached meshes. Not for anything adversarial.
#include <cstddef>
#include <cstdint>

namespace engine {

class Fnv1a {
 public:
  void bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      value_ ^= p[i];
      value_ *= 0x100000001b3ull;
    }
  }
  // Plain values only: their bytes, padding included, are what is hashed.
  template <class T>
  void value(const T& v) {
    bytes(&v, sizeof v);
  }
  std::uint64_t result() const { return value_; }

 private:
  std::uint64_t value_ = 0xcbf29ce484222325ull;
};

}  // namespace engine

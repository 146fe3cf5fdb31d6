/*
 * Replaces the global allocation and deallocation operators, in plain, array, nothrow and aligned
 * forms, so that each allocation attempt bumps one shared atomic counter. The operator new forms
 * go through one of two counting helpers; the throwing ones wrap that helper in a retry loop,
 * while the nothrow ones return its result directly. Deletions are not counted, so the figure only
 * grows, and callers compare two readings of it.
 */
#include "alloc_counter.hpp"

#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>

namespace {

// Constant-initialised, so it is ready before any static constructor allocates.
std::atomic<std::size_t> allocations{0};

// malloc(0) may return null, which the throwing operators would take for exhaustion, so an empty
// request asks for one byte.
void* allocate(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) {
  // Counted before the attempt, so failed requests and each retry after a new-handler count too.
  allocations.fetch_add(1, std::memory_order_relaxed);
  const auto align = static_cast<std::size_t>(alignment);
  // Without this check the rounding below could wrap round to a tiny size. Otherwise 20 bytes at
  // alignment 16 become 35 / 16 * 16 = 32.
  if (size > std::numeric_limits<std::size_t>::max() - align) return nullptr;
  // aligned_alloc wants a size that is a multiple of the alignment.
  const std::size_t rounded = (size == 0 ? 1 : size + align - 1) / align * align;
  return std::aligned_alloc(align, rounded);
}

// The throwing forms retry through the new-handler, as the standard ones do.
template <class Allocate>
void* allocateOrThrow(Allocate&& tryAllocate) {
  for (;;) {
    if (void* memory = tryAllocate()) return memory;
    // Read afresh on each round, because a handler may install another one or remove itself. A
    // handler that returns without freeing anything keeps the loop running.
    std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
  }
}

}  // namespace

std::size_t allocationCount() {
  return allocations.load(std::memory_order_relaxed);
}

void* operator new(std::size_t size) {
  return allocateOrThrow([&] { return allocate(size); });
}
void* operator new[](std::size_t size) {
  return allocateOrThrow([&] { return allocate(size); });
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return allocate(size);
}

void* operator new(std::size_t size, std::align_val_t alignment) {
  return allocateOrThrow([&] { return allocateAligned(size, alignment); });
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return allocateOrThrow([&] { return allocateAligned(size, alignment); });
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return allocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return allocateAligned(size, alignment);
}

void operator delete(void* memory) noexcept {
  std::free(memory);
}
void operator delete[](void* memory) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
  std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
  std::free(memory);
}

// Memory from aligned_alloc is released by plain free, so the alignment is not needed here.
void operator delete(void* memory, std::align_val_t) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(memory);
}

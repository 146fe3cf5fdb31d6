#pragma once
// Storage for routine frames. Routines start and end all the time (every pooled label, piece and
// effect runs one per flight), so their frames are recycled by size instead of going back to the
// heap: once a game has warmed up, starting a routine allocates nothing.
#include <cstddef>

namespace engine::routine_frames {

void* allocate(std::size_t size);
void release(void* frame, std::size_t size) noexcept;

}  // namespace engine::routine_frames

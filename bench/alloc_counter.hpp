#pragma once
// Counts heap allocations made through any form of global operator new, so a benchmark can show
// that a path allocates nothing. Linking alloc_counter.cpp replaces the global operators.
#include <cstddef>

std::size_t allocationCount();

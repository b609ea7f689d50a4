// Heap allocations made by the process (every thread). heap_allocations.cpp replaces the global operator
// new, so only the programs that report allocations (the game for --stats, the benchmarks) link it, as the
// object library inkling_heap_allocations.
#pragma once

#include <cstdint>

namespace engine {

/// Allocations since the process started.
uint64_t HeapAllocations();

}  // namespace engine

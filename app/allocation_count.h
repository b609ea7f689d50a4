// Heap allocations made by the game process (every thread), for --stats: allocation_count.cpp replaces
// the global operator new of the game executable.
#pragma once

#include <cstdint>

uint64_t HeapAllocations();

// Counts heap allocations made by the benchmark process, so a benchmark can report allocations per
// iteration next to its time (every benchmark links the engine's allocation counter).
#pragma once

#include <cstdint>

#include "engine/core/heap_allocations.h"

namespace bench {

/// Allocations since the process started.
inline uint64_t AllocationCount() {
    return engine::HeapAllocations();
}

/// Counts the allocations of a scope.
class AllocationScope {
public:
    AllocationScope() : start_(AllocationCount()) {}
    uint64_t Count() const { return AllocationCount() - start_; }

private:
    uint64_t start_;
};

}  // namespace bench

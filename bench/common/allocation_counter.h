// Counts heap allocations made by the benchmark process, so a benchmark can report allocations per
// iteration next to its time. Link allocation_counter.cpp into the benchmark to replace operator new.
#pragma once

#include <cstdint>

namespace bench {

/// Allocations since the process started.
uint64_t AllocationCount();

/// Counts the allocations of a scope.
class AllocationScope {
public:
    AllocationScope() : start_(AllocationCount()) {}
    uint64_t Count() const { return AllocationCount() - start_; }

private:
    uint64_t start_;
};

}  // namespace bench

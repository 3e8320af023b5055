#pragma once
// The engine allocator's statistics: allocations and frees made, and the
// bytes allocated and freed. The client's memory comes from the C++ run-time
// here, so these are what tests set (zero otherwise).
#include <cstdint>

struct VBaseMemStats {
    std::int64_t allocCount = 0;
    std::int64_t freeCount = 0;
    std::int64_t allocatedBytes = 0;
    std::int64_t freedBytes = 0;
};

void VBaseMem_GetStats(VBaseMemStats& out);
void VBaseMem_SetStatsForTest(const VBaseMemStats& stats);

/*
 * Advances one shared atomic state by compare-and-swap, so concurrent callers each take their own
 * step.
 */
#include "Win32/CrtRandom.h"

#include <atomic>
#include <cstdint>

namespace {
std::atomic<std::uint32_t> g_state{1};
}  // namespace

int QmRand() {
    std::uint32_t state = g_state.load(std::memory_order_relaxed);
    std::uint32_t next;
    do {
        next = state * 214013u + 2531011u;
    } while (!g_state.compare_exchange_weak(state, next, std::memory_order_relaxed));
    // From state 1, next is 2745024; shifted right by 16 that gives 41.
    return static_cast<int>((next >> 16) & 0x7FFFu);
}

void QmSrand(unsigned seed) { g_state.store(seed, std::memory_order_relaxed); }

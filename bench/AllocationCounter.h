#pragma once
// Counts every heap allocation of the program: include it in exactly one
// source file of a benchmark or test program (it replaces the global
// operator new and delete), then read AllocationCounter::Count() before and
// after the code measured.
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace AllocationCounter {
inline std::atomic<std::size_t> g_count{0};
inline std::size_t Count() { return g_count.load(std::memory_order_relaxed); }
}  // namespace AllocationCounter

// The replacements pair malloc with free; GCC cannot see that through the
// replaced operators.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    AllocationCounter::g_count.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

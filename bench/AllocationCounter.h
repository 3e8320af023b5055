#pragma once
// Counts every heap allocation of the program: include it in exactly one
// source file of a benchmark or test program (it replaces the global
// operator new and delete), then read AllocationCounter::Count() before and
// after the code measured. A thread that plays another program's part can be
// left out (LeaveThisThreadUncounted).
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace AllocationCounter {
inline std::atomic<std::size_t> g_count{0};
// Set on a thread that stands for another program (a benchmark's in-process
// server): its allocations are not the measured program's and not counted.
inline thread_local bool t_uncounted = false;
inline std::size_t Count() { return g_count.load(std::memory_order_relaxed); }
inline void LeaveThisThreadUncounted() { t_uncounted = true; }
}  // namespace AllocationCounter

// The replacements pair malloc with free; GCC cannot see that through the
// replaced operators.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Every form is replaced, so that each allocation and its release meet in
// the same pair of functions.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (!AllocationCounter::t_uncounted) AllocationCounter::g_count.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    if (!AllocationCounter::t_uncounted) AllocationCounter::g_count.fetch_add(1, std::memory_order_relaxed);
    const std::size_t a = static_cast<std::size_t>(align);
    return std::aligned_alloc(a, (size + a - 1) / a * a);
}
void* operator new(std::size_t size) {
    if (void* p = operator new(size, std::nothrow)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t align) {
    if (void* p = operator new(size, align, std::nothrow)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new[](std::size_t size, std::align_val_t align) { return operator new(size, align); }
void* operator new[](std::size_t size, const std::nothrow_t& t) noexcept { return operator new(size, t); }
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t& t) noexcept {
    return operator new(size, align, t);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

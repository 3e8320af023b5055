#include "Win32/SignalStack.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

namespace Win32Crash {

namespace {

// The stack of one thread, with a guard page below it; released (and taken
// off the thread) when the thread ends.
struct ThreadSignalStack {
    void* mapping = nullptr;
    std::size_t size = 0;
    ~ThreadSignalStack() {
        if (!mapping) return;
        stack_t off{};
        off.ss_flags = SS_DISABLE;
        sigaltstack(&off, nullptr);
        munmap(mapping, size);
    }
};

thread_local ThreadSignalStack t_stack;

}  // namespace

bool PrepareThreadSignalStack() {
    if (t_stack.mapping) return true;
    const long page = sysconf(_SC_PAGESIZE);
    const std::size_t guard = page > 0 ? static_cast<std::size_t>(page) : 4096;
    const std::size_t size = kSignalStackSize + guard;
    void* mapping = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED) return false;
    mprotect(mapping, guard, PROT_NONE);
    stack_t stack{};
    stack.ss_sp = static_cast<char*>(mapping) + guard;
    stack.ss_size = kSignalStackSize;
    if (sigaltstack(&stack, nullptr) != 0) {
        munmap(mapping, size);
        return false;
    }
    t_stack.mapping = mapping;
    t_stack.size = size;
    return true;
}

}  // namespace Win32Crash

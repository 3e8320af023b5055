#pragma once
// Alternate signal stacks: a fault handler runs on one, so that it can still
// run when the faulting thread's own stack is exhausted. Each thread that the
// crash handler is to cover calls PrepareThreadSignalStack once; the stack is
// freed when the thread ends.
#include <cstddef>

namespace Win32Crash {

inline constexpr std::size_t kSignalStackSize = 256 * 1024;

// Gives the calling thread an alternate signal stack unless it has one.
// False when none could be set.
bool PrepareThreadSignalStack();

}  // namespace Win32Crash

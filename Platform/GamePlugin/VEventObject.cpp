#include "GamePlugin/VEventObject.h"

namespace {

// An object of its own allocation starts this far into it, so that it keeps
// the allocator's alignment with its block link just before it.
constexpr std::size_t kOwnAllocationHead = alignof(std::max_align_t);
static_assert(kOwnAllocationHead >= sizeof(BlockArena::Block*));

}  // namespace

void* VEventObject::operator new(std::size_t bytes) {
    char* const object = static_cast<char*>(::operator new(kOwnAllocationHead + bytes)) + kOwnAllocationHead;
    SetBlockOf(object, nullptr);
    return object;
}

void VEventObject::operator delete(void* object) {
    if (!object) return;
    if (BlockArena::Block* block = BlockOf(object)) {
        BlockArena::Release(block);
        return;
    }
    ::operator delete(static_cast<char*>(object) - kOwnAllocationHead);
}

#include "GamePlugin/BlockArena.h"

#include <atomic>
#include <new>

struct BlockArena::Block {
    // The arena's hold while it places in the block, and one per place taken.
    std::atomic<int> holds{1};
};

namespace {

// Below the allocator's threshold for mapping memory of its own, so that
// blocks come from the heap a load's single objects would have used.
constexpr std::size_t kArenaBlockBytes = 64 * 1024;
constexpr std::size_t kArenaBlockHead = (sizeof(BlockArena::Block) + alignof(std::max_align_t) - 1) /
                                   alignof(std::max_align_t) * alignof(std::max_align_t);

}  // namespace

BlockArena::~BlockArena() {
    if (m_pBlock) Release(m_pBlock);
}

void BlockArena::Release(Block* block) {
    if (block->holds.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    block->~Block();
    ::operator delete(static_cast<void*>(block));
}

void* BlockArena::Take(std::size_t bytes, std::size_t align, Block*& block) {
    if (align == 0 || align > alignof(std::max_align_t) || bytes > kArenaBlockBytes - kArenaBlockHead) return nullptr;
    std::size_t at = (m_Used + align - 1) / align * align;
    if (!m_pBlock || at + bytes > kArenaBlockBytes) {
        Block* fresh = new (::operator new(kArenaBlockBytes)) Block;
        if (m_pBlock) Release(m_pBlock);
        m_pBlock = fresh;
        at = kArenaBlockHead;
    }
    m_Used = at + bytes;
    m_pBlock->holds.fetch_add(1, std::memory_order_relaxed);
    block = m_pBlock;
    return reinterpret_cast<char*>(m_pBlock) + at;
}

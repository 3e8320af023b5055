#pragma once
// Places the objects that one load makes in one pass (an action file's
// triggers, a batch file's boxes) one after another in large blocks instead
// of one allocation each. Every place taken holds its block, and the arena
// holds its current block while it places; a block goes when the last hold
// on it is given back, so an object may outlive the arena and its load.
#include <cstddef>

class BlockArena {
public:
    // The head of a block; the places follow it.
    struct Block;

    BlockArena() = default;
    ~BlockArena();
    BlockArena(const BlockArena&) = delete;
    BlockArena& operator=(const BlockArena&) = delete;

    // Room for `bytes` at `align` in the current block, or in a new one, and
    // the block it lies in, which the place holds until Release; null when
    // the place cannot be in a block (aligned past std::max_align_t, or
    // larger than a block's room).
    void* Take(std::size_t bytes, std::size_t align, Block*& block);
    // Gives one hold on the block back (the hold of a place taken from it);
    // the last one frees the block.
    static void Release(Block* block);

private:
    Block* m_pBlock = nullptr;
    std::size_t m_Used = 0;
};

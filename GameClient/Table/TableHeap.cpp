#include "Table/TableHeap.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
#define QM_SANITIZED_HEAP 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QM_SANITIZED_HEAP 1
#endif

#if defined(__GLIBC__)
#if __GLIBC_PREREQ(2, 33) && !defined(QM_SANITIZED_HEAP)
#define QM_GLIBC_HEAP 1
#endif
#endif

#if defined(QM_GLIBC_HEAP)
#include <malloc.h>
#include <sys/mman.h>

#include <mutex>

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
// The C library serves requests below its mapping threshold from the heap;
// freeing one mapped block of this size raises the threshold to it (its own
// adaptive rule, for blocks up to 32 MB), so that the blocks below come from
// the heap.
constexpr std::size_t kThresholdBlock = std::size_t{30} << 20;
// Room is added in blocks under the threshold, at most two at a time: the
// free top then stays below the trim threshold (twice the mapping threshold)
// and is kept.
constexpr std::size_t kRoomBlock = std::size_t{26} << 20;
constexpr std::size_t kMaxRoomBlocks = 2;
// A table file's bytes take about twice their size on the heap (UTF-16 text
// held as wchar_t, one allocation per text, row records).
constexpr std::uint64_t kHeapBytesPerFileByte = 2;

// The ranges advised since the last settle, merged where they touch; the
// same top of the heap is advised again and again, so a few suffice (a range
// that finds no room widens the last).
struct AdvisedRange {
    std::uintptr_t first = 0, last = 0;
};
constexpr int kMaxAdvisedRanges = 16;
std::mutex g_advisedLock;
AdvisedRange g_advised[kMaxAdvisedRanges];
int g_advisedCount = 0;

void RememberAdvised(std::uintptr_t first, std::uintptr_t last) {
    const std::lock_guard<std::mutex> guard(g_advisedLock);
    for (int i = 0; i < g_advisedCount; ++i) {
        AdvisedRange& r = g_advised[i];
        if (first <= r.last && last >= r.first) {
            r.first = first < r.first ? first : r.first;
            r.last = last > r.last ? last : r.last;
            return;
        }
    }
    if (g_advisedCount < kMaxAdvisedRanges) {
        g_advised[g_advisedCount++] = {first, last};
        return;
    }
    AdvisedRange& r = g_advised[kMaxAdvisedRanges - 1];
    r.first = first < r.first ? first : r.first;
    r.last = last > r.last ? last : r.last;
}

void Advise(void* block, std::size_t size) {
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t last = (start + size) & ~(kHugePage - 1);
    if (last > first && madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE) == 0)
        RememberAdvised(first, last);
}

}  // namespace

void QmPrepareHeapForTable(std::uint64_t fileBytes) {
    static const bool thresholdRaised = [] {
        std::free(std::malloc(kThresholdBlock));
        return true;
    }();
    (void)thresholdRaised;
    const std::uint64_t wanted = fileBytes * kHeapBytesPerFileByte;
    // The free top of the heap is what the rows are carved from.
    if (mallinfo2().keepcost >= wanted + kHugePage) return;
    // Blocks taken from the top (and past it) one after another, then handed
    // back: the top then holds their room, advised. The room stays below the
    // trim threshold, or the heap would give it back at once.
    void* blocks[kMaxRoomBlocks] = {};
    std::size_t taken = 0;
    for (std::uint64_t room = 0; taken < kMaxRoomBlocks && room < wanted + kHugePage; room += kRoomBlock) {
        blocks[taken] = std::malloc(kRoomBlock);
        if (!blocks[taken]) break;
        Advise(blocks[taken++], kRoomBlock);
    }
    while (taken > 0) std::free(blocks[--taken]);
}

void QmSettleHeapAfterTables() {
    const std::lock_guard<std::mutex> guard(g_advisedLock);
    for (int i = 0; i < g_advisedCount; ++i)
        madvise(reinterpret_cast<void*>(g_advised[i].first), g_advised[i].last - g_advised[i].first, MADV_NOHUGEPAGE);
    g_advisedCount = 0;
}

#else

void QmPrepareHeapForTable(std::uint64_t) {}
void QmSettleHeapAfterTables() {}

#endif

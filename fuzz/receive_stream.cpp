// The receive side of the game-server connection: any byte stream, arriving
// in reads of any size, cut into frames and queued as the I/O thread does,
// then walked as the pump does. The first input byte picks the read sizes.
// Every queued frame must be whole, at least a header long and inside its
// receive context; the queue and the pool stay within their bounds.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "GamePlugin/CDebugLog.h"
#include "Network/XPacket.h"
#include "Network/XReceiveQueue.h"

namespace {

constexpr std::size_t kQueueContexts = 2;
constexpr std::size_t kBufferSize = 2 * 0x10000;

void Check(bool condition) {
    if (!condition) std::abort();
}

// Walks and releases the queued contexts; returns the frames seen.
std::size_t Drain(XReceiveQueue& queue, cIoContextPool& pool) {
    std::size_t frames = 0;
    for (std::size_t i = 0; i < queue.GetCount(); ++i) {
        PerIoContext* context = queue.GetAt(i);
        Check(context->dwFilled <= PerIoContext::kBufferSize);
        std::uint32_t offset = 0;
        while (offset < context->dwFilled) {
            const std::uint8_t* frame = context->buffer + offset;
            Check(context->dwFilled - offset >= XPacket::kHeaderSize);
            const std::uint32_t total = static_cast<std::uint32_t>(frame[2] | frame[3] << 8);
            Check(total >= XPacket::kHeaderSize && total <= context->dwFilled - offset);
            XPacket view(std::span<const std::uint8_t>(frame, total));
            Check(view.GetBodyLength() == total - XPacket::kHeaderSize);
            (void)view.GetMainCmd();
            offset += total;
            ++frames;
        }
        pool.ReleaseIoContext(context);
    }
    queue.Clear();
    return frames;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        CDebugLog::SetEcho(false);
        return true;
    }();
    (void)quiet;
    if (size == 0 || size > 1 << 20) return 0;
    const std::uint8_t pattern = data[0];
    ++data;
    --size;

    cIoContextPool pool(kQueueContexts * 2);
    XReceiveQueue queue(kQueueContexts);
    std::vector<std::uint8_t> buffer(kBufferSize);
    std::size_t length = 0;
    std::size_t offset = 0;
    std::size_t round = 0;
    while (offset < size) {
        // Read sizes from 1 byte up, as the pattern byte and the round decide.
        std::size_t read = 1 + ((pattern * 131u + round * 17u) % 300u) * ((pattern & 1) ? 1u : 97u);
        read = std::min({read, size - offset, kBufferSize - length});
        std::memcpy(buffer.data() + length, data + offset, read);
        offset += read;
        length += read;
        ++round;
        const XFrameCutter::Outcome out = XFrameCutter::CutFrames(buffer.data(), length, queue, pool, 1);
        Check(out.consumed <= length);
        Check(queue.GetCount() <= kQueueContexts);
        if (out.result != XFrameCutter::eResult::Ok) break;  // the socket would be blocked here
        length -= out.consumed;
        std::memmove(buffer.data(), buffer.data() + out.consumed, length);
        // What is left never fills the buffer: there is always room for a frame.
        Check(length < 0x10000);
        if (round % 3 == 0) Drain(queue, pool);
    }
    Drain(queue, pool);
    int inUse = 0, free = 0, created = 0;
    pool.GetCounters(inUse, free, created);
    Check(inUse == 0 && created <= static_cast<int>(kQueueContexts * 2) && free == created);
    return 0;
}

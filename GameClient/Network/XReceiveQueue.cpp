#include "Network/XReceiveQueue.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "Network/XPacket.h"

cIoContextPool::cIoContextPool(std::size_t maxContexts, std::size_t firstContexts) : m_MaxContexts(maxContexts) {
    m_All.reserve(maxContexts);
    m_Free.reserve(maxContexts);
    while (m_All.size() < std::min(firstContexts, maxContexts)) {
        auto* made = new (std::nothrow) PerIoContext;
        if (!made) break;
        m_All.emplace_back(made);
        m_Free.push_back(made);
    }
}

PerIoContext* cIoContextPool::AllocIoContext() {
    std::lock_guard<std::mutex> lock(m_Lock);
    PerIoContext* context = nullptr;
    if (!m_Free.empty()) {
        context = m_Free.back();
        m_Free.pop_back();
    } else if (m_All.size() < m_MaxContexts) {
        // Every context is in use: as many again as were made are made now
        // (up to the bound), so a burst grows the pool in a few steps to what
        // the stream needs and later bursts find contexts free. The buffers
        // are left uninitialised: only bytes below dwFilled are read.
        const std::size_t target = std::min(m_MaxContexts, std::max<std::size_t>(1, m_All.size() * 2));
        while (m_All.size() < target) {
            auto* made = new (std::nothrow) PerIoContext;
            if (!made) break;
            m_All.emplace_back(made);
            m_Free.push_back(made);
        }
        if (m_Free.empty()) return nullptr;
        context = m_Free.back();
        m_Free.pop_back();
    } else {
        return nullptr;
    }
    context->dwGeneration = 0;
    context->dwOffset = 0;
    context->dwFilled = 0;
    ++m_iInUse;
    return context;
}

void cIoContextPool::ReleaseIoContext(PerIoContext* context) {
    if (!context) return;
    std::lock_guard<std::mutex> lock(m_Lock);
    context->dwOffset = 0;
    context->dwFilled = 0;
    m_Free.push_back(context);
    --m_iInUse;
}

void cIoContextPool::GetCounters(int& inUse, int& free, int& created) const {
    std::lock_guard<std::mutex> lock(m_Lock);
    inUse = m_iInUse;
    free = static_cast<int>(m_Free.size());
    created = static_cast<int>(m_All.size());
}

namespace XFrameCutter {

Outcome CutFrames(const std::uint8_t* data, std::size_t length, XReceiveQueue& queue, cIoContextPool& pool,
                  std::uint32_t generation) {
    Outcome out;
    std::size_t offset = 0;
    while (length - offset >= XPacket::kHeaderSize) {
        const std::uint8_t* frame = data + offset;
        const std::uint32_t total = static_cast<std::uint32_t>(frame[2] | frame[3] << 8);
        if (total < XPacket::kHeaderSize) {
            out.result = eResult::BadLength;
            break;
        }
        if (total > length - offset) break;  // the rest of the frame has not arrived
        // A new context when the frame does not fit (equal room included) or
        // the last one holds another connection's frames.
        if (queue.GetRoom() <= total || queue.GetLast()->dwGeneration != generation) {
            if (queue.IsFull()) {
                out.result = eResult::QueueFull;
                break;
            }
            PerIoContext* context = pool.AllocIoContext();
            if (!context) {
                out.result = eResult::NoContext;
                break;
            }
            context->dwGeneration = generation;
            queue.Append(context);
        }
        PerIoContext* context = queue.GetLast();
        std::uint8_t* dst = context->buffer + context->dwFilled;
        std::memcpy(dst, frame, XPacket::kHeaderSize);
        XPacket::ScrambleCopy(dst + XPacket::kHeaderSize, frame + XPacket::kHeaderSize, total - XPacket::kHeaderSize,
                              frame[0]);
        context->dwFilled += total;
        queue.Consume(total);
        offset += total;
    }
    out.consumed = offset;
    return out;
}

}  // namespace XFrameCutter

#pragma once
// The receive side of the transport without the socket: the pool of receive
// contexts, the bounded receive queue and the cutting of the byte stream into
// frames.
//
// A receive context is one block of 65,535 bytes holding whole, unscrambled
// frames back to back. The I/O thread appends frames to the back queue; the
// main thread swaps back and front once per pump pass and walks the front.
// Contexts are reused through the pool's free list, so a steady stream
// allocates nothing; the pool and the queue both have a fixed upper bound.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

struct PerIoContext {
    static constexpr std::size_t kBufferSize = 0xFFFF;

    std::uint32_t dwGeneration = 0;  // the connection whose frames it holds
    std::uint32_t dwOffset = 0;      // read position of the pump
    std::uint32_t dwFilled = 0;      // bytes of whole frames
    std::uint8_t buffer[kBufferSize];
};

// Receive contexts: taken by the I/O thread, given back by the main thread.
class cIoContextPool {
public:
    // At most maxContexts are ever created; the first firstContexts of them
    // (within the bound) are made at once.
    explicit cIoContextPool(std::size_t maxContexts, std::size_t firstContexts = 0);
    cIoContextPool(const cIoContextPool&) = delete;
    cIoContextPool& operator=(const cIoContextPool&) = delete;

    // The most recently freed context, or a new one while the bound allows
    // (the pool then doubles the contexts it has made, up to the bound);
    // null when every context is in use.
    [[nodiscard]] PerIoContext* AllocIoContext();
    // Resets the context and puts it on the free list.
    void ReleaseIoContext(PerIoContext* context);
    void GetCounters(int& inUse, int& free, int& created) const;
    std::size_t GetMaxContexts() const { return m_MaxContexts; }

private:
    mutable std::mutex m_Lock;
    std::size_t m_MaxContexts;
    std::vector<std::unique_ptr<PerIoContext>> m_All;
    std::vector<PerIoContext*> m_Free;
    int m_iInUse = 0;
};

// One half of the double-buffered receive queue: contexts in arrival order.
class XReceiveQueue {
public:
    explicit XReceiveQueue(std::size_t maxContexts) : m_MaxContexts(maxContexts) { m_Contexts.reserve(maxContexts); }

    bool IsFull() const { return m_Contexts.size() >= m_MaxContexts; }
    bool IsEmpty() const { return m_Contexts.empty(); }
    std::size_t GetCount() const { return m_Contexts.size(); }
    int GetLastIndex() const { return static_cast<int>(m_Contexts.size()) - 1; }
    // Room left in the last context (0: a new context is needed).
    std::uint32_t GetRoom() const { return m_dwRoom; }
    PerIoContext* GetLast() const { return m_Contexts.empty() ? nullptr : m_Contexts.back(); }
    PerIoContext* GetAt(std::size_t i) const { return m_Contexts[i]; }

    void Append(PerIoContext* context) {
        m_Contexts.push_back(context);  // never past the reserved bound
        m_dwRoom = PerIoContext::kBufferSize;
    }
    void Consume(std::uint32_t bytes) { m_dwRoom -= bytes; }
    void Clear() {
        m_Contexts.clear();
        m_dwRoom = 0;
    }
    void Swap(XReceiveQueue& other) {
        m_Contexts.swap(other.m_Contexts);
        std::swap(m_dwRoom, other.m_dwRoom);
        std::swap(m_MaxContexts, other.m_MaxContexts);
    }

private:
    std::vector<PerIoContext*> m_Contexts;
    std::uint32_t m_dwRoom = 0;
    std::size_t m_MaxContexts;
};

namespace XFrameCutter {

enum class eResult : std::uint8_t {
    Ok,           // every whole frame was queued; the rest waits for more bytes
    BadLength,    // a frame's length word is below 5
    QueueFull,    // the back queue holds its most contexts
    NoContext,    // the pool has no context left
};

struct Outcome {
    std::size_t consumed = 0;  // bytes of whole frames queued
    eResult result = eResult::Ok;
};

// Cuts the whole frames at the start of data into the queue, unscrambling each
// body in the copy with the key row of its own selector. Frames queued before
// a failure stay queued; nothing after it is. A frame whose length equals the
// room left in the last context starts a new one.
Outcome CutFrames(const std::uint8_t* data, std::size_t length, XReceiveQueue& queue, cIoContextPool& pool,
                  std::uint32_t generation);

}  // namespace XFrameCutter

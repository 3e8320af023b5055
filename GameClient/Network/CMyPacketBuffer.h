#pragma once
// Locally made messages delivered after a delay, as if they had been
// received: up to 100 queued in ascending order of delay (equal delays keep
// their order), each a frame of at most 4,096 bytes.
#include <array>
#include <cstddef>
#include <cstdint>

class XPacket;

class CMyPacketBuffer {
public:
    static constexpr std::size_t kSlots = 150;
    static constexpr std::size_t kMaxQueued = 100;
    static constexpr std::size_t kSlotBytes = 4096;

    CMyPacketBuffer();
    virtual ~CMyPacketBuffer() = default;

    // Queues a copy of the message. With 100 queued the one with the longest
    // delay is dropped: the last one, or the new one when its delay is the
    // longest (false). A message longer than a slot is refused (false). The
    // kind is kept with the message and not used.
    bool Push(const XPacket& message, int kind, float delay);
    // Ages every queued message by dt and hands those whose delay fell below
    // 0, in order, to the parser's Dispatch (never deferred).
    void Update(float dt);
    void Clear();
    std::size_t GetCount() const { return m_Count; }

private:
    struct Slot {
        float delay = 0.0f;
        int kind = 0;
        std::uint16_t length = 0;
        std::uint8_t data[kSlotBytes];
    };

    std::array<Slot, kSlots> m_Slots;
    std::array<std::uint8_t, kMaxQueued> m_Order{};  // queued slot indices, ascending delay
    std::array<std::uint8_t, kSlots> m_Free{};       // free slot indices (a stack)
    std::size_t m_Count = 0;
    std::size_t m_FreeCount = 0;
    unsigned m_ClearCount = 0;
};

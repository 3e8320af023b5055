#include "Network/CMyPacketBuffer.h"

#include <span>

#include "GamePlugin/CDebugLog.h"
#include "Network/CPacketParser.h"
#include "Network/XPacket.h"

CMyPacketBuffer::CMyPacketBuffer() { Clear(); }

void CMyPacketBuffer::Clear() {
    ++m_ClearCount;
    m_Count = 0;
    m_FreeCount = kSlots;
    for (std::size_t i = 0; i < kSlots; ++i) m_Free[i] = static_cast<std::uint8_t>(kSlots - 1 - i);
}

bool CMyPacketBuffer::Push(const XPacket& message, int kind, float delay) {
    const std::size_t length = XPacket::kHeaderSize + message.GetBodyLength();
    if (length > kSlotBytes) {
        CDebugLog::ShowLog(1, "CMyPacketBuffer::Push>> (%u, %u) of %zu bytes does not fit a slot", message.GetMainCmd(),
                           message.GetSubCmd(), length);
        return false;
    }
    // The first queued message with a longer delay: the new one goes before it.
    std::size_t at = 0;
    while (at < m_Count && m_Slots[m_Order[at]].delay <= delay) ++at;
    if (m_Count == kMaxQueued) {
        if (at == kMaxQueued) return false;  // the new one has the longest delay
        // The last one falls off the end.
        m_Free[m_FreeCount++] = m_Order[--m_Count];
    }
    const std::uint8_t index = m_Free[--m_FreeCount];
    Slot& slot = m_Slots[index];
    std::size_t written = 0;
    if (!message.Serialize(slot.data, sizeof(slot.data), written)) {
        m_Free[m_FreeCount++] = index;
        return false;
    }
    slot.length = static_cast<std::uint16_t>(written);
    slot.delay = delay;
    slot.kind = kind;
    for (std::size_t i = m_Count; i > at; --i) m_Order[i] = m_Order[i - 1];
    m_Order[at] = index;
    ++m_Count;
    return true;
}

void CMyPacketBuffer::Update(float dt) {
    for (std::size_t i = 0; i < m_Count; ++i) m_Slots[m_Order[i]].delay -= dt;
    while (m_Count > 0 && m_Slots[m_Order[0]].delay < 0.0f) {
        // Taken off first: the handler may queue another message meanwhile.
        const std::uint8_t index = m_Order[0];
        for (std::size_t i = 1; i < m_Count; ++i) m_Order[i - 1] = m_Order[i];
        --m_Count;
        Slot& slot = m_Slots[index];
        slot.delay = 0.0f;
        XPacket view{std::span<const std::uint8_t>(slot.data, slot.length)};
        const unsigned clears = m_ClearCount;
        CPacketParser::GetInstance().Dispatch(view, false);
        // A handler that cleared the buffer has given every slot back already.
        if (clears != m_ClearCount) return;
        m_Free[m_FreeCount++] = index;
    }
}

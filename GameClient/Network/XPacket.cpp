#include "Network/XPacket.h"

#include <algorithm>

#include "Engine/TextConvert.h"
#include "GamePlugin/CDebugLog.h"
#include "Network/XScrambleKey.h"

namespace {
// Longest texts a 16-bit signed count can carry.
constexpr std::size_t kMaxNarrowBytes = 32767;
constexpr std::size_t kMaxWideUnits = 16383;
}  // namespace

XPacket::XPacket(const XPacketHeader* header, const std::uint8_t* body, std::size_t bodyLength) {
    m_pBody = body;
    std::size_t end = body ? std::min(bodyLength, kMaxBodySize) : 0;
    if (header) {
        m_Header = *header;
        const std::size_t total = header->wTotalLength;
        end = std::min(end, total >= kHeaderSize ? total - kHeaderSize : 0);
        m_wCursor = 2;
    }
    m_dwEnd = static_cast<std::uint32_t>(end);
}

XPacket::XPacket(const XPacket& other)
    : m_Header(other.m_Header),
      m_bBuilt(other.m_bBuilt),
      m_wCursor(other.m_wCursor),
      m_dwError(other.m_dwError),
      m_dwEnd(other.m_dwEnd) {
    if (other.m_bBuilt) {
        std::memcpy(m_Inline, other.m_Inline, other.m_dwEnd);
        m_pBody = m_Inline;
    } else {
        m_pBody = other.m_pBody;
    }
}

bool XPacket::SetCursor(std::size_t offset) {
    if (!m_bBuilt) {
        if (offset > m_dwEnd) return false;
    } else {
        if (offset > kMaxBodySize) return false;
        if (offset > m_dwEnd) {
            std::memset(m_Inline + m_dwEnd, 0, offset - m_dwEnd);
            m_dwEnd = static_cast<std::uint32_t>(offset);
        }
    }
    m_wCursor = static_cast<std::uint16_t>(offset);
    return true;
}

void XPacket::RebindBody(const std::uint8_t* body, std::size_t bodyLength) {
    m_bBuilt = false;
    m_pBody = body;
    m_dwEnd = body ? static_cast<std::uint32_t>(std::min(bodyLength, kMaxBodySize)) : 0;
}

void XPacket::RefuseWrite(std::size_t size) {
    if (!(m_dwError & kErrorUnsendable)) {
        if (m_bBuilt) {
            CDebugLog::ShowLog(1, "XPacket::Write>> %zu bytes at %u do not fit the body of (%u, %u); not sendable",
                               size, static_cast<unsigned>(m_wCursor), GetMainCmd(), GetSubCmd());
        } else {
            CDebugLog::ShowLog(1, "XPacket::Write>> the received packet (%u, %u) is read-only", GetMainCmd(),
                               GetSubCmd());
        }
    }
    m_dwError |= kErrorUnsendable;
}

void XPacket::Overrun(std::size_t size) {
    if (!(m_dwError & kErrorOverrun)) {
        CDebugLog::ShowLog(1, "XPacket::Read>> %zu bytes at %u pass the end (%u) of (%u, %u)", size,
                           static_cast<unsigned>(m_wCursor), static_cast<unsigned>(m_dwEnd), GetMainCmd(),
                           GetSubCmd());
    }
    m_dwError |= kErrorOverrun;
}

void XPacket::WriteBlock(const void* data, std::size_t size) {
    if (size == 0 || !ReserveWrite(size)) return;
    std::memcpy(m_Inline + m_wCursor, data, size);
    AdvanceWrite(size);
}

bool XPacket::ReadBlock(void* data, std::size_t size) {
    if (!CheckRead(size)) {
        std::memset(data, 0, size);
        return false;
    }
    if (size) std::memcpy(data, m_pBody + m_wCursor, size);
    m_wCursor = static_cast<std::uint16_t>(m_wCursor + size);
    return true;
}

void XPacket::WriteZeros(std::size_t size) {
    if (size == 0 || !ReserveWrite(size)) return;
    std::memset(m_Inline + m_wCursor, 0, size);
    AdvanceWrite(size);
}

void XPacket::WritePacketString(const char* text) {
    if (text) WritePacketString(std::string_view(text));
}

void XPacket::WritePacketString(std::string_view text) {
    const std::size_t n = text.size();
    Write<std::uint16_t>(static_cast<std::uint16_t>(std::min<std::size_t>(n, 0xFFFF)));
    if (n == 0 || n > kMaxNarrowBytes) {
        m_dwError |= kErrorField;
        return;
    }
    WriteBlock(text.data(), n);
}

bool XPacket::ReadPacketString(std::string& out, std::size_t maxBytes, std::int16_t* outCount) {
    if (outCount) *outCount = 0;
    if (!CheckRead(2)) return false;
    const std::int16_t n = Read<std::int16_t>();
    if (outCount) *outCount = n;
    if (n <= 0 || static_cast<std::size_t>(n) > maxBytes) {
        m_dwError |= kErrorField;
        return false;
    }
    if (!CheckRead(static_cast<std::size_t>(n))) return false;
    const char* bytes = reinterpret_cast<const char*>(m_pBody + m_wCursor);
    // The text ends at its first NUL, as in a terminated buffer.
    out.assign(bytes, strnlen(bytes, static_cast<std::size_t>(n)));
    m_wCursor = static_cast<std::uint16_t>(m_wCursor + n);
    return true;
}

void XPacket::WritePacketWString(const wchar_t* text) {
    if (text) WritePacketWString(std::wstring_view(text));
}

void XPacket::WritePacketWString(std::wstring_view text) {
    const std::size_t units = TextConvert::Utf16Length(text);
    Write<std::uint16_t>(static_cast<std::uint16_t>(std::min<std::size_t>(units * 2, 0xFFFF)));
    if (units > kMaxWideUnits) {
        m_dwError |= kErrorField;
        return;
    }
    if (units == 0 || !ReserveWrite(units * 2)) return;
    // Straight into the body: a message costs no allocation.
    TextConvert::WriteWideAsUtf16Le(text, m_Inline + m_wCursor);
    AdvanceWrite(units * 2);
}

bool XPacket::ReadPacketWString(std::wstring& out, std::size_t maxUnits, std::int16_t* outCount) {
    if (outCount) *outCount = 0;
    if (!CheckRead(2)) {
        out.clear();
        return false;
    }
    const std::int16_t n = Read<std::int16_t>();
    if (outCount) *outCount = n;
    if (n == 0) {
        out.clear();
        return true;
    }
    if (n < 0 || static_cast<std::size_t>(n) > 2 * std::min(maxUnits, kMaxWideUnits + 1)) {
        out.clear();
        m_dwError |= kErrorField;
        return false;
    }
    if (!CheckRead(static_cast<std::size_t>(n))) {
        out.clear();
        return false;
    }
    // An odd count's last byte is consumed but is no whole unit; the text
    // ends at its first NUL unit, as in a terminated buffer.
    const std::uint8_t* bytes = m_pBody + m_wCursor;
    const std::size_t units = static_cast<std::size_t>(n) / 2;
    std::size_t length = 0;
    while (length < units && (bytes[2 * length] | bytes[2 * length + 1]) != 0) ++length;
    TextConvert::AssignUtf16Le(out, bytes, length);
    m_wCursor = static_cast<std::uint16_t>(m_wCursor + n);
    return true;
}

void XPacket::RefuseSerialize(std::size_t outCapacity) const {
    if (m_dwError & kErrorUnsendable) {
        CDebugLog::ShowLog(1, "XPacket::Serialize>> (%u, %u) was refused a field write; not sent", GetMainCmd(),
                           GetSubCmd());
    } else {
        CDebugLog::ShowLog(1, "XPacket::Serialize>> (%u, %u) needs %zu bytes, the buffer has %zu", GetMainCmd(),
                           GetSubCmd(), kHeaderSize + m_dwEnd, outCapacity);
    }
}

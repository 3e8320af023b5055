#pragma once
// One message of the game-server protocol.
//
// Frame on the wire: a 5-byte header in clear (uint16 key selector, uint16
// total length including the header, uint8 flag), then the scrambled body:
// main command, sub command and the fields, packed little-endian.
//
// A request is built on the builder's stack with its own inline body; a
// received message is a view over bytes the transport owns (no copy, no heap).
// Every read is bounded by the end of the body and every write by the largest
// body a frame can carry: a read past the end yields zero and sets the error
// flag, a refused write leaves the packet unsendable. The cursor never wraps.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "Network/XScrambleKey.h"

#pragma pack(push, 1)
struct XPacketHeader {
    std::uint16_t wKeySelector = 0;  // low byte selects the scramble key row
    std::uint16_t wTotalLength = 0;  // whole frame, header included
    std::uint8_t byFlag = 0;         // 2 when built, 1 when sent
};
#pragma pack(pop)
static_assert(sizeof(XPacketHeader) == 5);

namespace Wire {
struct Access;
}

class XPacket {
public:
    static constexpr std::size_t kHeaderSize = sizeof(XPacketHeader);
    static constexpr std::size_t kCapacity = 0xFFFF;                    // inline body of a built packet
    static constexpr std::size_t kMaxFrameSize = 0xFFFF;                // the 16-bit total length
    static constexpr std::size_t kMaxBodySize = kMaxFrameSize - kHeaderSize;
    static constexpr std::uint16_t kRequestKeySelector = 2;
    static constexpr std::uint8_t kFlagBuilt = 2;
    static constexpr std::uint8_t kFlagSent = 1;

    // Error bits. Nothing clears them.
    static constexpr std::uint32_t kErrorField = 1;       // a field was refused (string count, list size)
    static constexpr std::uint32_t kErrorOverrun = 2;     // a read went past the end of the body
    static constexpr std::uint32_t kErrorUnsendable = 4;  // a write was refused; the packet is never serialised

    // A request: key selector 2, flag 2, body = main, sub; cursor 2.
    XPacket(std::uint8_t mainCmd, std::uint8_t subCmd)
        : m_Header{kRequestKeySelector, 0, kFlagBuilt}, m_bBuilt(true), m_wCursor(2), m_pBody(m_Inline), m_dwEnd(2) {
        m_Inline[0] = mainCmd;
        m_Inline[1] = subCmd;
    }
    // A view over a received body of bodyLength bytes (not owned). With a
    // header: the header is copied, the body is bounded by the header's total
    // length too, and the cursor is 2. Without one: the cursor is 0.
    XPacket(const XPacketHeader* header, const std::uint8_t* body, std::size_t bodyLength);
    // A view over a whole received frame (header and body, not owned).
    explicit XPacket(std::span<const std::uint8_t> frame) {
        if (frame.size() < kHeaderSize) {
            m_dwError = kErrorOverrun;
            return;
        }
        std::memcpy(&m_Header, frame.data(), kHeaderSize);
        m_pBody = frame.data() + kHeaderSize;
        std::size_t end = frame.size() - kHeaderSize;
        const std::size_t total = m_Header.wTotalLength;
        if (total < kHeaderSize) end = 0;
        else if (total - kHeaderSize < end) end = total - kHeaderSize;
        if (end > kMaxBodySize) end = kMaxBodySize;
        m_dwEnd = static_cast<std::uint32_t>(end);
        m_wCursor = 2;
    }
    // A copy of a view reads the same bytes; a copy of a built packet carries
    // its own copy of the body (it never reads another object's storage).
    XPacket(const XPacket& other);
    XPacket& operator=(const XPacket&) = delete;
    ~XPacket() = default;

    const XPacketHeader& GetHeader() const { return m_Header; }
    void SetFlag(std::uint8_t flag) { m_Header.byFlag = flag; }
    std::uint8_t GetMainCmd() const { return m_dwEnd >= 1 ? m_pBody[0] : 0; }
    std::uint8_t GetSubCmd() const { return m_dwEnd >= 2 ? m_pBody[1] : 0; }
    bool IsView() const { return !m_bBuilt; }

    // The body: main, sub and the fields. A built packet's body ends at the
    // furthest byte written, a view's at the end of its frame.
    const std::uint8_t* GetBody() const { return m_pBody; }
    std::size_t GetBodyLength() const { return m_dwEnd; }
    std::uint16_t GetCursor() const { return m_wCursor; }
    std::size_t GetRemaining() const { return m_dwEnd > m_wCursor ? m_dwEnd - m_wCursor : 0; }
    std::uint16_t GetCapacity() const { return static_cast<std::uint16_t>(kCapacity); }
    // Moves the cursor. A view's cursor stays within its body; moving a built
    // packet's cursor past the bytes written so far zero-fills the gap.
    [[nodiscard]] bool SetCursor(std::size_t offset);
    // Gives a copied view a body of its own (the same bytes, owned by the
    // caller); cursor and error flag are kept.
    void RebindBody(const std::uint8_t* body, std::size_t bodyLength);

    std::uint32_t GetError() const { return m_dwError; }
    bool HasError() const { return m_dwError != 0; }
    void SetError(std::uint32_t bits) { m_dwError |= bits; }

    // Fixed-width fields, little-endian (the machine's own order).
    template <class T>
    void Write(T value) {
        static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>, "fixed-width number expected");
        if (!ReserveWrite(sizeof(T))) return;
        std::memcpy(m_Inline + m_wCursor, &value, sizeof(T));
        AdvanceWrite(sizeof(T));
    }
    template <class T>
    T Read() {
        static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>, "fixed-width number expected");
        T value{};
        if (!CheckRead(sizeof(T))) return value;
        std::memcpy(&value, m_pBody + m_wCursor, sizeof(T));
        m_wCursor = static_cast<std::uint16_t>(m_wCursor + sizeof(T));
        return value;
    }
    // Byte blocks copied as they stand. A refused read zero-fills the block.
    void WriteBlock(const void* data, std::size_t size);
    bool ReadBlock(void* data, std::size_t size);
    // Zero bytes (reserved fields).
    void WriteZeros(std::size_t size);
    std::uint8_t ReadPacketByte() { return Read<std::uint8_t>(); }

    // Narrow string field: uint16 byte count, then the bytes. A null text
    // writes nothing; an empty text or one of 32,768 bytes or more writes only
    // the count and sets the error flag.
    void WritePacketString(const char* text);
    void WritePacketString(std::string_view text);
    // Accepts a count of 1 to maxBytes. Otherwise sets the error flag, leaves
    // out untouched and the cursor behind the count.
    bool ReadPacketString(std::string& out, std::size_t maxBytes, std::int16_t* outCount = nullptr);

    // Wide string field: uint16 byte count, then UTF-16LE units. A null text
    // writes nothing; the empty text is the count 0; a text of 16,384 units or
    // more writes only the count and sets the error flag.
    void WritePacketWString(const wchar_t* text);
    void WritePacketWString(std::wstring_view text);
    // Accepts up to maxUnits UTF-16 units; the count 0 is the empty text. A
    // negative or larger count empties out, sets the error flag and leaves the
    // cursor behind the count.
    bool ReadPacketWString(std::wstring& out, std::size_t maxUnits, std::int16_t* outCount = nullptr);

    // Writes the header (total length = body length + 5) and the body in clear.
    // Refused (false) when the packet is unsendable or out is too small.
    [[nodiscard]] bool Serialize(std::uint8_t* out, std::size_t outCapacity, std::size_t& outLength) const {
        if (!CanSerialize(out, outCapacity, outLength)) return false;
        PutHeader(out);
        if (m_dwEnd) std::memcpy(out + kHeaderSize, m_pBody, m_dwEnd);
        outLength = kHeaderSize + m_dwEnd;
        return true;
    }
    // As Serialize, then scrambles the copied body with the key row of the
    // header's selector. The packet itself stays in clear.
    [[nodiscard]] bool ScrambleBody(std::uint8_t* out, std::size_t outCapacity, std::size_t& outLength) const {
        if (!CanSerialize(out, outCapacity, outLength)) return false;
        PutHeader(out);
        ScrambleCopy(out + kHeaderSize, m_pBody, m_dwEnd, static_cast<std::uint8_t>(m_Header.wKeySelector));
        outLength = kHeaderSize + m_dwEnd;
        return true;
    }

    // XOR of body bytes with key row `row`: byte i uses column i mod 3. Its own
    // inverse.
    static void ScrambleBytes(std::uint8_t* body, std::size_t length, std::uint8_t row) {
        ScrambleCopy(body, body, length, row);
    }
    // Unscrambles a received frame in place with the row its selector names.
    // False (nothing changed) when the bytes are not one whole frame.
    static bool UnscrambleFrame(std::uint8_t* frame, std::size_t frameLength) {
        if (!frame || frameLength < kHeaderSize) return false;
        const std::size_t total = static_cast<std::size_t>(frame[2] | frame[3] << 8);
        if (total < kHeaderSize || total > frameLength) return false;
        ScrambleCopy(frame + kHeaderSize, frame + kHeaderSize, total - kHeaderSize, frame[0]);
        return true;
    }
    // dst[i] = src[i] ^ the key stream of the row; dst may be src. The
    // stream's period of 3 bytes repeats every 48, so the body goes in steps
    // of three 16-byte chunks with the row's three chunk keys loaded once;
    // what is left is one or two more chunks (by its 32 or 16 bit), then one
    // 8-, 4-, 2- and 1-byte step each where the length has that bit. There is
    // no loop over single bytes, and a frame unscrambled in place is loaded
    // in the pieces it was stored in.
    static void ScrambleCopy(std::uint8_t* dst, const std::uint8_t* src, std::size_t length, std::uint8_t row) {
        const std::uint8_t* stream = XScrambleKey::GetStream(row);
        Chunk key0, key1, key2;
        std::memcpy(&key0, stream, 16);
        std::memcpy(&key1, stream + 16, 16);
        std::memcpy(&key2, stream + 32, 16);
        const std::uint8_t* const end = src + length;
        for (; end - src >= 48; src += 48, dst += 48) {
            XorChunk(dst, src, key0);
            XorChunk(dst + 16, src + 16, key1);
            XorChunk(dst + 32, src + 32, key2);
        }
        const std::size_t rest = static_cast<std::size_t>(end - src);  // below 48: bits 32 and 16 never both set
        const std::uint8_t* key = stream;  // the stream at the column of *src
        if (rest & 32) {
            XorChunk(dst, src, key0);
            XorChunk(dst + 16, src + 16, key1);
            src += 32;
            dst += 32;
            key += 32;
        } else if (rest & 16) {
            XorChunk(dst, src, key0);
            src += 16;
            dst += 16;
            key += 16;
        }
        // At most 15 bytes are left, and key has at least 16 stream bytes behind it.
        if (rest & 8) XorStep<std::uint64_t>(dst, src, key);
        if (rest & 4) XorStep<std::uint32_t>(dst, src, key);
        if (rest & 2) XorStep<std::uint16_t>(dst, src, key);
        if (rest & 1) XorStep<std::uint8_t>(dst, src, key);
    }

private:
    friend struct Wire::Access;

    using Chunk = std::uint8_t __attribute__((vector_size(16)));
    static void XorChunk(std::uint8_t* dst, const std::uint8_t* src, Chunk key) {
        Chunk data;
        std::memcpy(&data, src, 16);
        data ^= key;
        std::memcpy(dst, &data, 16);
    }
    template <class W>
    static void XorStep(std::uint8_t*& dst, const std::uint8_t*& src, const std::uint8_t*& key) {
        W data, mask;
        std::memcpy(&data, src, sizeof(W));
        std::memcpy(&mask, key, sizeof(W));
        data = static_cast<W>(data ^ mask);
        std::memcpy(dst, &data, sizeof(W));
        dst += sizeof(W);
        src += sizeof(W);
        key += sizeof(W);
    }
    bool ReserveWrite(std::size_t size) {
        if (m_bBuilt && m_wCursor + size <= kMaxBodySize) return true;
        RefuseWrite(size);
        return false;
    }
    void AdvanceWrite(std::size_t size) {
        m_wCursor = static_cast<std::uint16_t>(m_wCursor + size);
        if (m_wCursor > m_dwEnd) m_dwEnd = m_wCursor;
    }
    bool CheckRead(std::size_t size) {
        if (m_wCursor + size <= m_dwEnd) return true;
        Overrun(size);
        return false;
    }
    bool CanSerialize(const std::uint8_t* out, std::size_t outCapacity, std::size_t& outLength) const {
        outLength = 0;
        if (!(m_dwError & kErrorUnsendable) && out && outCapacity >= kHeaderSize + m_dwEnd) return true;
        RefuseSerialize(outCapacity);
        return false;
    }
    void PutHeader(std::uint8_t* out) const {
        const std::size_t total = kHeaderSize + m_dwEnd;
        out[0] = static_cast<std::uint8_t>(m_Header.wKeySelector & 0xFF);
        out[1] = static_cast<std::uint8_t>(m_Header.wKeySelector >> 8);
        out[2] = static_cast<std::uint8_t>(total & 0xFF);
        out[3] = static_cast<std::uint8_t>(total >> 8);
        out[4] = m_Header.byFlag;
    }
    void RefuseSerialize(std::size_t outCapacity) const;
    void RefuseWrite(std::size_t size);
    void Overrun(std::size_t size);

    // The members a message sets up fit three words, each stored once: the
    // header with the kind and the cursor, the body, the error and the end. A
    // built packet writes into its inline body; the capacity is a constant.
    XPacketHeader m_Header;
    bool m_bBuilt = false;  // a request with its own body (else a view, read-only)
    std::uint16_t m_wCursor = 0;
    const std::uint8_t* m_pBody = nullptr;  // main, sub, then the fields
    std::uint32_t m_dwError = 0;
    std::uint32_t m_dwEnd = 0;         // body bytes that can be read
    std::uint8_t m_Inline[kCapacity];  // left uninitialised: only written bytes are ever read or sent
};

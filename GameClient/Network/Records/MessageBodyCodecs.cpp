// The codec rows of every body gathered from the row files, in the list's
// order, and the record holder that uses them.
#include "Network/Records/MessageBodyCodecs.h"

#include <new>
#include <utility>

namespace {

// The comma fold runs the shares from left to right, 0 to 6 for the seven splits.
template <int... kShares>
void AddEveryShare(std::vector<MessageBodies::BodyCodec>& rows, std::integer_sequence<int, kShares...>) {
    (MessageBodies::AddCodecRows<kShares>(rows), ...);
}

// Built at first use: every share's rows, each at its body's place in the list.
const std::vector<MessageBodies::BodyCodec>& GatheredBodyCodecs() {
    // A function-local static is built once, even with several threads calling, and is not changed
    // afterwards, so row pointers handed out by FindCodec and kept by BodyRecord stay valid.
    static const std::vector<MessageBodies::BodyCodec> table = [] {
        std::vector<MessageBodies::BodyCodec> rows;
        rows.reserve(MessageBodies::GetBodies().size());
        AddEveryShare(rows, std::make_integer_sequence<int, MessageBodies::kCodecShares>{});
        const std::span<const STMessageBody> bodies = MessageBodies::GetBodies();
        std::vector<MessageBodies::BodyCodec> ordered(bodies.size());
        // Rows arrive share by share, not in list order: a body numbered 650 listed before number
        // 20 comes out after it. Find returns a pointer into the list, and its distance from the
        // start is the row's slot; unique numbers keep two rows from sharing one.
        for (const MessageBodies::BodyCodec& row : rows) {
            const STMessageBody* body = MessageBodies::Find(row.number);
            if (!body) continue;
            MessageBodies::BodyCodec& at = ordered[static_cast<std::size_t>(body - bodies.data())];
            at = row;
            // Set after the copy, which would overwrite it with the null that Make leaves in the
            // row.
            at.body = body;
        }
        return ordered;
    }();
    return table;
}

}  // namespace

namespace MessageBodies {

std::span<const BodyCodec> GetCodecs() { return GatheredBodyCodecs(); }

const BodyCodec* FindCodec(std::uint16_t number) {
    const STMessageBody* body = Find(number);
    return body ? &CodecOf(*body) : nullptr;
}

// The index comes from the address, so body must be an element of GetBodies() itself; a copy with
// equal fields will not do.
const BodyCodec& CodecOf(const STMessageBody& body) {
    return GatheredBodyCodecs()[static_cast<std::size_t>(&body - GetBodies().data())];
}

// Keeps a pointer to the codec, which must therefore outlive the record.
BodyRecord::BodyRecord(const BodyCodec& codec)
    : m_pCodec(&codec), m_pRecord(::operator new(codec.size, std::align_val_t{codec.alignment})) {
    codec.construct(m_pRecord);
}

BodyRecord::~BodyRecord() {
    // The record's destructor runs before its storage goes, and the delete repeats the alignment
    // given to new, as the language requires.
    m_pCodec->destroy(m_pRecord);
    ::operator delete(m_pRecord, std::align_val_t{m_pCodec->alignment});
}

bool BodyRecord::Read(XPacket& packet) { return m_pCodec->read(packet, m_pRecord); }

bool BodyRecord::Write(XPacket& packet) const { return m_pCodec->write(packet, m_pRecord); }

bool BodyRecord::operator==(const BodyRecord& other) const {
    // Two bodies may share a record type under separate rows, so matching equal functions also
    // count as one type. This test must come first, because equal casts both pointers to that
    // type.
    const bool sameType = m_pCodec == other.m_pCodec || m_pCodec->equal == other.m_pCodec->equal;
    return sameType && m_pCodec->equal(m_pRecord, other.m_pRecord);
}

bool BodyRecord::IsAsBuilt() const {
    const BodyRecord built(*m_pCodec);
    return *this == built;
}

}  // namespace MessageBodies

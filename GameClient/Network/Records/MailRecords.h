#pragma once
// Mail records (main 32): character and account mails with their text,
// money, five attachment slots and the attached items' side lists, the send
// request, and the delete-all and receive-all bodies.
// Wire layouts: MailRecordLayouts.h.
#include <cstdint>
#include <string>
#include <vector>

#include "Network/Records/ItemEnhanceRecords.h"
#include "Network/Records/ItemRecords.h"

class XPacket;

inline constexpr int kMailAttachments = 5;

// The other character of a character mail.
struct STMailPeer {
    std::uint32_t characterId = 0;
    std::uint8_t characterClass = 0;  // 1 to 9 picks the class picture, else the system picture
    std::uint8_t valueByte = 0;
    std::uint32_t value = 0;
    std::wstring name;  // at most 20 units

    bool operator==(const STMailPeer&) const = default;
};

// One character mail.
struct STMailInfo {
    std::uint64_t mailId = 0;
    STMailPeer peer;
    std::wstring title;  // at most 40 units
    std::wstring text;   // at most 400 units
    std::uint64_t money = 0;
    STItemInfo items[kMailAttachments];
    std::uint64_t mailTime = 0;
    std::uint8_t stateFlags = 0;  // bit value 2: the attachments have been taken
    std::uint8_t mailKind = 0;
    std::uint8_t iconId = 0;  // for kinds 1 and 4
    std::uint64_t storageEndTime = 0;
    std::vector<STItemSocketInfo> sockets;   // uint16 count
    std::vector<STItemBroachInfo> brooches;  // uint16 count
    std::vector<STTradeItemInfo> packages;   // int32 count
    std::uint64_t templateValue = 0;         // on the wire in front of the three lists

    bool operator==(const STMailInfo&) const = default;
};
struct STMailList {
    std::vector<STMailInfo> mails;  // a count byte, at most 127
    std::uint8_t trailer = 0;

    bool operator==(const STMailList&) const = default;
};

// One account mail.
struct STAccountMailInfo {
    std::uint64_t mailId = 0;
    std::uint32_t senderId = 0;
    std::wstring title;  // at most 40 units
    std::wstring text;   // at most 400 units
    std::uint64_t money = 0;
    STItemInfo items[kMailAttachments];
    std::uint64_t mailTime = 0;
    std::uint64_t value64 = 0;
    std::uint8_t stateFlags = 0;
    std::wstring senderName;  // at most 20 units
    std::uint8_t mailKind = 0;
    std::uint8_t iconId = 0;
    std::uint64_t storageEndTime = 0;
    std::vector<STItemSocketInfo> sockets;   // uint16 count
    std::vector<STItemBroachInfo> brooches;  // uint16 count
    std::vector<STTradeItemInfo> packages;   // int32 count

    bool operator==(const STAccountMailInfo&) const = default;
};
struct STAccountMailList {
    std::vector<STAccountMailInfo> mails;  // int16 count
    std::uint8_t trailer = 0;

    bool operator==(const STAccountMailList&) const = default;
};

// The send answer: a value, then the mail as stored.
struct STMailSendResult {
    std::uint32_t value = 0;
    STMailInfo mail;

    bool operator==(const STMailSendResult&) const = default;
};
// A mail that has just arrived.
struct STMailReceived {
    std::uint16_t value16 = 0;
    STMailInfo mail;

    bool operator==(const STMailReceived&) const = default;
};
struct STAccountMailReceived {
    std::uint16_t value16 = 0;
    STAccountMailInfo mail;

    bool operator==(const STAccountMailReceived&) const = default;
};

// One attachment slot of the send request; an empty slot is 19, 0, 0.
struct STMailAttachment {
    std::uint8_t kind = 19;
    std::uint16_t first = 0;
    std::uint16_t second = 0;

    bool operator==(const STMailAttachment&) const = default;
};
struct STMailSendRequest {
    std::wstring receiverName;  // at most 20 units
    std::wstring title;         // at most 40 units
    std::wstring text;          // at most 400 units
    std::uint64_t money = 0;
    STMailAttachment attachments[kMailAttachments];

    bool operator==(const STMailSendRequest&) const = default;
};
// The send request's body: the builder's own value, then the record.
struct STMailSend {
    std::uint32_t value = 0;
    STMailSendRequest mail;

    bool operator==(const STMailSend&) const = default;
};

// The delete-all answer: the byte behind the count is there whatever the count says.
struct STMailDeleteAllResult {
    std::uint8_t valueByte = 0;
    std::vector<std::uint64_t> mailIds;  // a count byte, at most 127

    bool operator==(const STMailDeleteAllResult&) const = default;
};

struct STMailReceiptAllRequest {
    std::uint64_t mailId = 0;
    std::uint8_t valueByte = 0;

    bool operator==(const STMailReceiptAllRequest&) const = default;
};

struct STMailReceiptAllResult {
    std::uint64_t mailId = 0;
    std::uint8_t valueByte = 0;
    std::uint64_t value64 = 0;
    std::uint32_t value = 0;
    std::uint8_t secondByte = 0;
    std::uint16_t value16 = 0;

    bool operator==(const STMailReceiptAllResult&) const = default;
};

// The new state of one mail: its flags (bit value 1 read, 2 attachments
// taken) and expiry, with the counter of its box (the read answers) ...
struct STMailStateUpdate {
    std::uint64_t mailId = 0;
    std::uint8_t flags = 0;
    std::int64_t expiry = 0;
    std::uint16_t counter = 0;

    bool operator==(const STMailStateUpdate&) const = default;
};
// ... or without it (the receipt answers).
struct STMailReceiptUpdate {
    std::uint64_t mailId = 0;
    std::uint8_t flags = 0;
    std::int64_t expiry = 0;

    bool operator==(const STMailReceiptUpdate&) const = default;
};
// The two mail counters: the character's mails and the account's.
struct STMailCounters {
    std::int16_t characterCount = 0;
    std::uint16_t accountCount = 0;

    bool operator==(const STMailCounters&) const = default;
};
// A mail id with the counter of its box (the delete answers).
struct STMailIdCounter {
    std::uint64_t mailId = 0;
    std::uint16_t counter = 0;

    bool operator==(const STMailIdCounter&) const = default;
};
// A mail sent back: a value the client does not use, then the mail id.
struct STMailSendBack {
    std::uint32_t value = 0;
    std::uint64_t mailId = 0;

    bool operator==(const STMailSendBack&) const = default;
};

[[nodiscard]] bool ReadMailPeer(XPacket& packet, STMailPeer& peer);
[[nodiscard]] bool ReadMailInfo(XPacket& packet, STMailInfo& mail);
[[nodiscard]] bool ReadMailList(XPacket& packet, std::vector<STMailInfo>& mails);
bool WriteMailSendRequest(XPacket& packet, const STMailSendRequest& request);
[[nodiscard]] bool ReadAccountMailInfo(XPacket& packet, STAccountMailInfo& mail);
[[nodiscard]] bool ReadAccountMailList(XPacket& packet, std::vector<STAccountMailInfo>& mails);
[[nodiscard]] bool ReadMailDeleteAllResult(XPacket& packet, STMailDeleteAllResult& result);
bool WriteMailReceiptAllRequest(XPacket& packet, const STMailReceiptAllRequest& request);
[[nodiscard]] bool ReadMailReceiptAllResult(XPacket& packet, STMailReceiptAllResult& result);

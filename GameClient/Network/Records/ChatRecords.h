#pragma once
// Chat records (main 7): links, whispers, notices and the megaphone, and the
// request and notice bodies built from them. A received link carries the
// linked item's records for its tooltip. Wire layouts: ChatRecordLayouts.h.
#include <cstdint>
#include <string>
#include <vector>

#include "Network/Records/ContentRecords.h"
#include "Network/Records/ItemEnhanceRecords.h"
#include "Network/Records/ItemRecords.h"
#include "Network/Records/MyRoomRecords.h"

class XPacket;

// One link of a chat line as the client sends it.
struct STChatLinkInfo {
    static constexpr std::size_t kMaxTextUnits = 63;
    std::uint8_t start = 0;
    std::uint8_t size = 0;
    std::uint8_t type = 0;
    std::uint64_t linkId = 0;  // an item serial for item links
    std::wstring linkText;

    bool operator==(const STChatLinkInfo&) const = default;
};

// A received link: the link, then the linked item, its sockets (uint16
// count), its brooch and its package.
struct STChatLinkReceived : STChatLinkInfo {
    STItemInfo item;
    std::vector<STItemSocketInfo> sockets;
    STItemBroachInfo broach;
    STTradeItemInfo package;

    bool operator==(const STChatLinkReceived&) const = default;
};

// A whispered line; the sender and both values are empty in the request.
struct STChatWhisperInfo {
    std::wstring senderName;  // at most 20 units
    std::wstring targetName;  // at most 20 units
    std::wstring text;        // at most 255 units
    std::uint32_t whisperValue1 = 0;  // the notice's result: 1 or more is a message id
    std::uint32_t whisperValue2 = 0;  // the notice's sender id

    bool operator==(const STChatWhisperInfo&) const = default;
};

struct STChatNameTextInfo {
    std::wstring speakerName;  // at most 20 units
    std::wstring text;         // at most 255 units

    bool operator==(const STChatNameTextInfo&) const = default;
};

struct STChatColourNoticeInfo {
    std::uint8_t noticeKind = 0;
    std::wstring text;             // at most 255 units
    std::wstring colour = L"FF0000";  // RRGGBB, at most 6 units
    std::uint32_t noticeValue = 0;

    bool operator==(const STChatColourNoticeInfo&) const = default;
};

struct STChatNoticeExInfo {
    std::uint8_t noticeKind = 0;
    std::uint32_t noticeValues[3] = {};
    std::wstring text;  // at most 255 units

    bool operator==(const STChatNoticeExInfo&) const = default;
};

struct STChatMegaphoneInfo {
    std::uint8_t megaphoneKind = 0;
    std::int16_t megaphoneValue = 0;
    std::uint32_t megaphoneId = 0;
    std::wstring speakerName;  // at most 20 units
    std::wstring text;         // at most 255 units

    bool operator==(const STChatMegaphoneInfo&) const = default;
};

// ---- request bodies: the line's record, then a count byte and the links ----------------

struct STChatNormalRequest {
    STByteAndText line;
    std::vector<STChatLinkInfo> links;

    bool operator==(const STChatNormalRequest&) const = default;
};
struct STChatWhisperRequest {
    STChatWhisperInfo whisper;
    std::vector<STChatLinkInfo> links;

    bool operator==(const STChatWhisperRequest&) const = default;
};
struct STChatTradeRequest {
    std::wstring text;  // written as a name field, at most 20 units
    std::vector<STChatLinkInfo> links;

    bool operator==(const STChatTradeRequest&) const = default;
};
struct STChatMegaphoneRequest {
    STChatMegaphoneInfo megaphone;
    std::vector<STChatLinkInfo> links;

    bool operator==(const STChatMegaphoneRequest&) const = default;
};

// ---- notice bodies: a line keeps at most three links; a larger count reads
// three and leaves the rest unread ---------------------------------------------------------

inline constexpr std::size_t kMaxChatLinks = 3;

// The normal chat notice's own header, then the links.
struct STChatNormalNotice {
    std::uint32_t senderId = 0;
    std::uint32_t chatKind = 0;
    std::wstring text;  // at most 255 units
    std::vector<STChatLinkReceived> links;

    bool operator==(const STChatNormalNotice&) const = default;
};
struct STChatWhisperNotice {
    STChatWhisperInfo whisper;
    std::vector<STChatLinkReceived> links;

    bool operator==(const STChatWhisperNotice&) const = default;
};
struct STChatTradeNotice {
    STChatNameTextInfo line;
    std::vector<STChatLinkReceived> links;

    bool operator==(const STChatTradeNotice&) const = default;
};
struct STChatMegaphoneNotice {
    STChatMegaphoneInfo megaphone;
    std::vector<STChatLinkReceived> links;

    bool operator==(const STChatMegaphoneNotice&) const = default;
};

// The debug figures notice: two memory figures (float), then the eleven
// (first, second) object count pairs.
struct STChatDebugInfo {
    float memorySize = 0.0f;
    float resourceMemory = 0.0f;
    STObjectCountReport objects;

    bool operator==(const STChatDebugInfo&) const = default;
};

// Codecs: encoders append at the cursor and refuse a text over its limit;
// decoders read at the cursor and fill the record only when all of it was
// read (a text over its limit drops the message).
bool WriteChatLinkInfo(XPacket& packet, const STChatLinkInfo& link);
[[nodiscard]] bool ReadChatLinkInfo(XPacket& packet, STChatLinkReceived& link);
bool WriteChatWhisperInfo(XPacket& packet, const STChatWhisperInfo& whisper);
[[nodiscard]] bool ReadChatWhisperInfo(XPacket& packet, STChatWhisperInfo& whisper);
[[nodiscard]] bool ReadChatNameTextInfo(XPacket& packet, STChatNameTextInfo& line);
[[nodiscard]] bool ReadChatColourNoticeInfo(XPacket& packet, STChatColourNoticeInfo& notice);
[[nodiscard]] bool ReadChatNoticeExInfo(XPacket& packet, STChatNoticeExInfo& notice);
bool WriteChatMegaphoneInfo(XPacket& packet, const STChatMegaphoneInfo& megaphone);
[[nodiscard]] bool ReadChatMegaphoneInfo(XPacket& packet, STChatMegaphoneInfo& megaphone);

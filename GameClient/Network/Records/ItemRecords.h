#pragma once
// Item instances as every item, shop, trade and content message carries them:
// the item record, its place in a storage, the counted item list, reward
// lists and the two per-item side records (sockets and brooches).
// Wire layouts: ItemRecordLayouts.h.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

class XPacket;

// One option slot of an item or a socket: id, then value.
struct STItemOption {
    std::uint16_t optionId = 0;
    std::uint32_t optionValue = 0;

    bool operator==(const STItemOption&) const = default;
};

// One item instance, a plain structure that windows and managers copy whole.
// The members lie in wire order, so that the runs between the gaps the
// alignment leaves are copied as blocks (see the layout).
struct STItemInfo {
    static constexpr int kOptions = 5;
    static constexpr std::size_t kBroachStateLength = 15;  // characters of the brooch state text
    static constexpr std::int32_t kNoItem = -1;
    static constexpr std::uint8_t kDestroyedState = 2;  // flagA of a destroyed item

    std::int32_t itemId = kNoItem;  // item table key
    std::int64_t serial = -1;       // names this instance in every later message
    std::uint16_t count = 0;
    std::uint8_t state = 0;  // bind state (1: bound)
    STItemOption options[kOptions];
    std::uint8_t upgrade = 0;  // upgrade level
    std::uint8_t durability = 0;
    std::uint8_t flagB = 0;
    std::int64_t value64 = 0;  // expiry time (0: none)
    std::uint8_t flagC = 0;  // upgrade count
    std::uint8_t flagD = 0;  // maximum upgrade count (0: no limit)
    std::uint8_t flagA = 0;  // state byte; kDestroyedState: mail and sealing refuse the item
    std::uint32_t value32 = 0;  // a card's experience; a count box's step
    char broachState[kBroachStateLength + 1] = "000000000000000";  // 1 to 15 bytes on the wire
    std::uint8_t flagE = 0;  // restorations used (third limit count)
    std::uint8_t flagF = 0;  // limited upgrades used
    std::uint8_t flagG = 0;  // upgrade flag
    std::uint32_t valueA = 0;
    std::uint32_t valueB = 0;
    std::uint32_t valueC = 0;
    std::uint8_t flagH = 0;
    std::uint32_t dyeId = 0;
    std::uint8_t flagI = 0;

    std::string_view GetBroachState() const { return {broachState, strnlen(broachState, sizeof(broachState))}; }
    // Keeps at most 15 characters; the rest of the buffer is zero.
    void SetBroachState(std::string_view text) {
        const std::size_t n = text.size() < kBroachStateLength ? text.size() : kBroachStateLength;
        std::memset(broachState, 0, sizeof(broachState));
        std::memcpy(broachState, text.data(), n);
    }

    bool operator==(const STItemInfo&) const = default;
};

// Where an item lies: the storage kind and the slot in it (3 bytes).
// Storage kinds: equipment 0, 1, 3; inventory 2, 4, 13; bank 5, 6, 14, 16, 17, 18.
struct STItemPos {
    std::uint8_t invenType = 0;
    std::uint16_t slotPos = 0;

    bool operator==(const STItemPos&) const = default;
};

// An item at its place.
struct STItemSlotInfo {
    STItemPos pos;
    STItemInfo item;

    bool operator==(const STItemSlotInfo&) const = default;
};

// The inventory family's answer: an int32-counted list of placed items, then
// a trailer byte the caller keeps beside the list.
struct STItemInfoList {
    std::vector<STItemSlotInfo> items;
    std::uint8_t trailer = 0;

    bool operator==(const STItemInfoList&) const = default;
};

// One reward entry (7 bytes).
struct STRewardItem {
    std::uint32_t itemId = 0;
    std::uint16_t count = 0;
    std::uint8_t kind = 0;

    bool operator==(const STRewardItem&) const = default;
};

// A reward list: a count byte taken as signed (1 to 127 entries).
struct STRewardItemList {
    std::vector<STRewardItem> rewards;

    bool operator==(const STRewardItemList&) const = default;
};

// The socket side record of one item (43 bytes).
struct STItemSocketInfo {
    static constexpr int kOptions = 5;
    std::int64_t serial = -1;
    std::uint32_t socketValue = 0xFFFFFFFF;
    std::uint8_t socketCount = 0;
    STItemOption options[kOptions];

    bool operator==(const STItemSocketInfo&) const = default;
};

// The brooch side record of one item (68 bytes): every field -1 when built.
struct STItemBroachInfo {
    static constexpr int kGroups = 3;
    static constexpr int kValues = 5;
    std::int64_t serial = -1;
    std::uint32_t values[kGroups][kValues] = {
        {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF},
        {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF},
        {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}};

    bool operator==(const STItemBroachInfo&) const = default;
};

// uint16-counted socket and brooch lists.
struct STItemSocketList {
    std::vector<STItemSocketInfo> sockets;

    bool operator==(const STItemSocketList&) const = default;
};
struct STItemBroachList {
    std::vector<STItemBroachInfo> broaches;

    bool operator==(const STItemBroachList&) const = default;
};

// Codecs: encoders append at the cursor; decoders read at the cursor, fill the
// record only when all of it was read (a brooch text outside 1 to 15 bytes
// drops it), log otherwise and return false. List decoders append.
bool WriteItemInfo(XPacket& packet, const STItemInfo& item);
[[nodiscard]] bool ReadItemInfo(XPacket& packet, STItemInfo& item);
bool WriteItemPos(XPacket& packet, const STItemPos& pos);
[[nodiscard]] bool ReadItemPos(XPacket& packet, STItemPos& pos);
// A count byte, then the positions; more than 127 positions are refused.
bool WriteItemPosList(XPacket& packet, const std::vector<STItemPos>& positions);
bool WriteItemSlotInfo(XPacket& packet, const STItemSlotInfo& slotInfo);
[[nodiscard]] bool ReadItemSlotInfo(XPacket& packet, STItemSlotInfo& slotInfo);
[[nodiscard]] bool ReadItemInfoList(XPacket& packet, STItemInfoList& list);
[[nodiscard]] bool ReadRewardItemList(XPacket& packet, std::vector<STRewardItem>& list);
[[nodiscard]] bool ReadItemSocketInfo(XPacket& packet, STItemSocketInfo& socket);
[[nodiscard]] bool ReadItemSocketInfoList(XPacket& packet, std::vector<STItemSocketInfo>& list);
[[nodiscard]] bool ReadItemBroachInfo(XPacket& packet, STItemBroachInfo& broach);
[[nodiscard]] bool ReadPacketU16CountedRecords(XPacket& packet, std::vector<STItemBroachInfo>& list);

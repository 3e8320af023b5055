#pragma once
// Message bodies of the item group (main 8): moving, splitting, merging,
// using and sorting items, quick slots, durability and cool-downs, and the
// request stamp that ordered requests carry. Item records: ItemRecords.h.
// Wire layouts: InventoryRecordLayouts.h.
#include <cstdint>
#include <string>
#include <vector>

#include "Network/Records/ItemRecords.h"
#include "Network/Records/StateRecords.h"

class XPacket;

// Appended to requests the server orders or times (12 bytes): the
// connection's request counter and the millisecond tick when it was built.
struct STRequestStamp {
    std::uint32_t sequence = 0;
    std::int64_t tickTime = 0;

    bool operator==(const STRequestStamp&) const = default;
};

// One end of a move (7 bytes).
struct STItemPlace {
    std::uint8_t invenType = 0;
    std::uint32_t itemId = 0;  // item table key of the moved item
    std::uint16_t slotPos = 0;

    bool operator==(const STItemPlace&) const = default;
    // Same storage and slot (the item itself does not matter).
    bool IsSameSlot(const STItemPlace& other) const {
        return invenType == other.invenType && slotPos == other.slotPos;
    }
};

// Storage kinds asked for (a count byte, at most 127 kinds).
struct STStorageKindList {
    std::vector<std::uint8_t> kinds;

    bool operator==(const STStorageKindList&) const = default;
};

struct STItemMoveInfo {
    STItemPlace from;
    STItemPlace to;

    bool operator==(const STItemMoveInfo&) const = default;
};

// The move request: the two places, then the stamp.
struct STItemMoveRequest {
    STItemMoveInfo move;
    STRequestStamp stamp;

    bool operator==(const STItemMoveRequest&) const = default;
};

struct STItemDivideInfo {
    STItemPlace from;
    std::uint8_t targetInvenType = 0;
    std::uint16_t targetSlot = 0;
    std::uint16_t count = 0;  // split off

    bool operator==(const STItemDivideInfo&) const = default;
};

struct STItemCombineInfo {
    STItemPlace from;
    STItemPlace to;
    std::uint16_t count = 0;

    bool operator==(const STItemCombineInfo&) const = default;
};

// Use of an item (also the social item start).
struct STItemUseInfo {
    STItemPos pos;
    std::int64_t value = 0;
    std::uint8_t valueByte = 0;

    bool operator==(const STItemUseInfo&) const = default;
};

struct STMoneyMoveInfo {
    std::uint8_t direction = 0;
    std::int64_t amount = 0;

    bool operator==(const STMoneyMoveInfo&) const = default;
};

struct STItemUseSelectInfo {
    STItemPos pos;
    std::vector<std::uint8_t> choices;  // a count byte, at most 127

    bool operator==(const STItemUseSelectInfo&) const = default;
};

// One card quick slot (21 bytes).
struct STQuickSlotCard {
    std::uint8_t slotIndex = 0;
    std::uint32_t values[5] = {};

    bool operator==(const STQuickSlotCard&) const = default;
};

// 32-bit counted card quick slots (request and answer).
struct STQuickSlotCardList {
    std::vector<STQuickSlotCard> cards;

    bool operator==(const STQuickSlotCardList&) const = default;
};

struct STOpenSlotEntry {
    std::uint8_t invenType = 0;
    std::uint16_t value = 0;
    std::uint8_t valueByte = 0;

    bool operator==(const STOpenSlotEntry&) const = default;
};
struct STOpenSlotInfo {
    std::vector<STOpenSlotEntry> entries;

    bool operator==(const STOpenSlotInfo&) const = default;
};

// One moved item (16 bytes).
struct STItemMoveResult {
    STItemPlace from;
    STItemPlace to;
    std::uint8_t firstByte = 0;
    std::uint8_t secondByte = 0;

    bool operator==(const STItemMoveResult&) const = default;
};
struct STItemMoveResultList {
    std::vector<STItemMoveResult> moves;

    bool operator==(const STItemMoveResultList&) const = default;
};

struct STItemDivideResult {
    std::uint32_t value = 0;
    std::uint8_t invenType = 0;  // routes the answer to the inventory or the bank window
    std::uint16_t firstValue = 0;
    std::uint16_t secondValue = 0;
    STItemSlotInfo newStack;

    bool operator==(const STItemDivideResult&) const = default;
};

struct STItemCombineResult {
    std::uint32_t value = 0;
    STItemSlotInfo first;
    std::uint8_t firstByte = 0;
    std::uint32_t secondValue = 0;
    STItemSlotInfo second;
    std::uint8_t secondByte = 0;
    std::uint8_t thirdByte = 0;

    bool operator==(const STItemCombineResult&) const = default;
};

struct STItemUseResult {
    std::uint32_t values[7] = {};
    std::vector<STRewardItem> rewards;  // a count byte taken as signed
    std::uint32_t firstValue = 0;
    std::uint32_t secondValue = 0;

    bool operator==(const STItemUseResult&) const = default;
};

struct STItemReduce {
    std::uint8_t reason = 0;
    STItemPos pos;
    std::uint32_t newCount = 0;

    bool operator==(const STItemReduce&) const = default;
};

struct STItemLineUpEntry {
    std::uint8_t invenType = 0;
    std::uint16_t slotPos = 0;
    std::int64_t serial = 0;
    std::uint16_t count = 0;

    bool operator==(const STItemLineUpEntry&) const = default;
};
// uint16-counted (zero reads none).
struct STItemLineUp {
    std::vector<STItemLineUpEntry> entries;

    bool operator==(const STItemLineUp&) const = default;
};

struct STQuickSlotValues {
    std::uint32_t values[5] = {};

    bool operator==(const STQuickSlotValues&) const = default;
};

// One card deck page; the name holds at most 12 units.
struct STCardDeckPage {
    std::uint8_t pageIndex = 0;
    std::wstring name;
    std::uint32_t cards[5] = {};

    bool operator==(const STCardDeckPage&) const = default;
};
struct STCardDeckPageList {
    std::vector<STCardDeckPage> pages;  // int32-counted
    std::uint8_t currentPage = 0;

    bool operator==(const STCardDeckPageList&) const = default;
};

// The quick-slot load answer: the item values, then the card pages.
struct STQuickSlotLoad {
    STQuickSlotValues values;
    STCardDeckPageList cardPages;

    bool operator==(const STQuickSlotLoad&) const = default;
};

// One endurance change (9 bytes): the item's serial, then its new
// endurance byte.
struct STItemEnduranceEntry {
    std::int64_t serial = 0;
    std::uint8_t durability = 0;

    bool operator==(const STItemEnduranceEntry&) const = default;
};
struct STItemEnduranceList {
    std::vector<STItemEnduranceEntry> entries;

    bool operator==(const STItemEnduranceList&) const = default;
};

struct STItemCoolTime {
    std::uint16_t coolTimeGroup = 0;
    std::int64_t firstTime = 0;
    std::int64_t secondTime = 0;

    bool operator==(const STItemCoolTime&) const = default;
};
struct STItemCoolTimeList {
    std::vector<STItemCoolTime> coolTimes;  // int32-counted

    bool operator==(const STItemCoolTimeList&) const = default;
};

struct STItemSerialPair {
    std::uint32_t value = 0;
    std::uint8_t valueByte = 0;
    std::int64_t serial = 0;

    bool operator==(const STItemSerialPair&) const = default;
};
struct STItemSerialPairList {
    std::vector<STItemSerialPair> entries;

    bool operator==(const STItemSerialPairList&) const = default;
};

// A 16-bit value and an item serial (one appearance entry).
struct STSerialValue {
    std::uint16_t value = 0;
    std::int64_t serial = 0;

    bool operator==(const STSerialValue&) const = default;
};
struct STAppearanceList {
    std::vector<STSerialValue> entries;  // int16-counted

    bool operator==(const STAppearanceList&) const = default;
};

struct STProductionEntry {
    std::uint32_t firstValue = 0;
    std::uint32_t secondValue = 0;
    std::uint16_t count = 0;
    std::int64_t value64 = 0;

    bool operator==(const STProductionEntry&) const = default;
};
struct STProductionList {
    std::vector<STProductionEntry> entries;  // int32-counted
    std::uint8_t trailer = 0;

    bool operator==(const STProductionList&) const = default;
};

// The item break request: the item's place, its serial and the count.
struct STItemBreakInfo {
    STItemPos pos;
    std::uint64_t serial = 0;
    std::uint32_t count = 0;

    bool operator==(const STItemBreakInfo&) const = default;
};

// The stores' own answers: a slot emptied (the break answer is an STItemPos),
// a bag's expansion (type, extra rows, slot count), another player's
// equipment change, the repair answers with their cost, the evolution result
// and the enhancement acknowledgements.
struct STItemAddSlot {
    std::uint8_t invenType = 0;
    std::uint8_t extraRows = 0;
    std::int16_t slotCount = 0;

    bool operator==(const STItemAddSlot&) const = default;
};

struct STItemMoveBt {
    std::uint32_t objectId = 0;
    STItemInfoList items;

    bool operator==(const STItemMoveBt&) const = default;
};

// A repair with a repair item: the repaired record, a value, the cost.
struct STItemRepairResult {
    STItemSlotInfo item;
    std::uint32_t value = 0;
    std::uint64_t cost = 0;

    bool operator==(const STItemRepairResult&) const = default;
};
struct STItemRepairNpcResult {
    STItemSlotInfo item;
    std::uint64_t cost = 0;

    bool operator==(const STItemRepairNpcResult&) const = default;
};
struct STItemRepairListResult {
    STItemInfoList items;
    std::uint64_t cost = 0;

    bool operator==(const STItemRepairListResult&) const = default;
};

struct STItemEvolutionResult {
    std::uint32_t result = 0;
    std::uint64_t serial = 0;

    bool operator==(const STItemEvolutionResult&) const = default;
};

struct STItemEnhanceAck {
    std::uint8_t value = 0;
    STItemInfoList items;

    bool operator==(const STItemEnhanceAck&) const = default;
};

// Codecs (encoders append; decoders fill only whole records, else log and
// return false).
bool WriteRequestStamp(XPacket& packet, const STRequestStamp& stamp);
// A count byte of kinds; more than 127 kinds are refused.
bool WriteStorageKindList(XPacket& packet, const std::vector<std::uint8_t>& kinds);
bool WriteItemMove(XPacket& packet, const STItemMoveInfo& move);
bool WriteItemDivide(XPacket& packet, const STItemDivideInfo& divide);
bool WriteItemCombine(XPacket& packet, const STItemCombineInfo& combine);
bool WriteItemUse(XPacket& packet, const STItemUseInfo& use);
bool WriteMoneyMove(XPacket& packet, const STMoneyMoveInfo& money);
bool WriteItemUseSelect(XPacket& packet, const STItemUseSelectInfo& select);
bool WriteQuickSlotItem(XPacket& packet, const STFourU32& values);
bool WriteQuickSlotCards(XPacket& packet, const std::vector<STQuickSlotCard>& cards);
[[nodiscard]] bool ReadQuickSlotCards(XPacket& packet, std::vector<STQuickSlotCard>& cards);
[[nodiscard]] bool ReadOpenSlotInfo(XPacket& packet, std::vector<STOpenSlotEntry>& entries);
[[nodiscard]] bool ReadItemMoveResult(XPacket& packet, std::vector<STItemMoveResult>& moves);
[[nodiscard]] bool ReadItemDivideResult(XPacket& packet, STItemDivideResult& result);
[[nodiscard]] bool ReadItemCombineResult(XPacket& packet, STItemCombineResult& result);
[[nodiscard]] bool ReadItemUseResult(XPacket& packet, STItemUseResult& result);
[[nodiscard]] bool ReadItemReduce(XPacket& packet, STItemReduce& reduce);
[[nodiscard]] bool ReadItemLineUp(XPacket& packet, std::vector<STItemLineUpEntry>& entries);
[[nodiscard]] bool ReadQuickSlotValues(XPacket& packet, STQuickSlotValues& values);
[[nodiscard]] bool ReadQuickSlotCardPages(XPacket& packet, STCardDeckPageList& pages);
[[nodiscard]] bool ReadCardDeckPage(XPacket& packet, STCardDeckPage& page);
[[nodiscard]] bool ReadItemEndurance(XPacket& packet, std::vector<STItemEnduranceEntry>& entries);
[[nodiscard]] bool ReadItemSerial(XPacket& packet, std::int64_t& serial);
[[nodiscard]] bool ReadItemCoolTimes(XPacket& packet, std::vector<STItemCoolTime>& coolTimes);
[[nodiscard]] bool ReadItemSerialPairList(XPacket& packet, std::vector<STItemSerialPair>& entries);
[[nodiscard]] bool ReadAppearanceList(XPacket& packet, std::vector<STSerialValue>& entries);
[[nodiscard]] bool ReadItemSerialValue(XPacket& packet, STSerialValue& value);
[[nodiscard]] bool ReadProductionList(XPacket& packet, STProductionList& list);
[[nodiscard]] bool ReadPacketU8U32(XPacket& packet, STByteU32& value);

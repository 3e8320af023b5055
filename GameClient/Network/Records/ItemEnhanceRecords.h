#pragma once
// Message bodies of the item enhancement group (main 24) and its neighbours
// in main 8: upgrading, sockets, brooches, renovation, refining, dyeing,
// transfer, disassembly and akashic cards, and the sealed-package record that
// mail, trade, market and league bodies carry. Item records: ItemRecords.h.
// Wire layouts: ItemEnhanceRecordLayouts.h.
#include <cstdint>
#include <string>
#include <vector>

#include "Network/Records/ItemRecords.h"
#include "Network/Records/StateRecords.h"

class XPacket;

// ---- requests ------------------------------------------------------------------------

struct STItemUpgradeRequest {
    std::uint32_t value = 0;
    std::uint8_t kind = 0;
    STItemPos item;
    STItemPos material;

    bool operator==(const STItemUpgradeRequest&) const = default;
};

// One socket stone and the socket it goes into (4 bytes).
struct STSocketStone {
    STItemPos stone;
    std::uint8_t socketIndex = 0;

    bool operator==(const STSocketStone&) const = default;
};
struct STSocketEquipRequest {
    STItemPos item;
    std::vector<STSocketStone> stones;  // a count byte, at most 127

    bool operator==(const STSocketEquipRequest&) const = default;
};

struct STSocketDetachRequest {
    STItemPos item;
    std::uint8_t socketIndex = 0;

    bool operator==(const STSocketDetachRequest&) const = default;
};

struct STSocketUpgradeRequest {
    std::uint32_t value = 0;
    std::uint8_t bytes[3] = {};
    std::uint16_t value16 = 0;

    bool operator==(const STSocketUpgradeRequest&) const = default;
};

struct STSocketExtractRequest {
    std::uint32_t value = 0;
    std::uint8_t bytes[3] = {};
    std::uint16_t value16 = 0;
    std::uint8_t lastByte = 0;

    bool operator==(const STSocketExtractRequest&) const = default;
};

// uint32, uint32, uint8, uint8 (10 bytes): socket exchange and league skill learning.
struct STTwoU32TwoU8 {
    std::uint32_t first = 0;
    std::uint32_t second = 0;
    std::uint8_t third = 0;
    std::uint8_t fourth = 0;

    bool operator==(const STTwoU32TwoU8&) const = default;
};

struct STBroachEquipRequest {
    STItemPos item;
    STItemPos brooch;
    std::uint8_t broochIndex = 0;

    bool operator==(const STBroachEquipRequest&) const = default;
};

struct STBroachRemoveRequest {
    STItemPos item;
    std::uint8_t bytes[3] = {};
    std::uint16_t value16 = 0;
    std::uint32_t value = 0;

    bool operator==(const STBroachRemoveRequest&) const = default;
};

struct STBroachRemoveExRequest {
    std::vector<STItemPos> positions;  // a count byte, at most 127
    std::uint8_t bytes[2] = {};
    std::uint16_t value16 = 0;

    bool operator==(const STBroachRemoveExRequest&) const = default;
};

struct STItemRenovateRequest {
    STItemPos item;
    STItemPos material;
    std::uint32_t values[6] = {};
    std::uint8_t valueByte = 0;
    std::uint32_t value = 0;

    bool operator==(const STItemRenovateRequest&) const = default;
};

struct STRenovateCompleteRequest {
    std::uint8_t bytes[2] = {};
    std::uint16_t value16 = 0;

    bool operator==(const STRenovateCompleteRequest&) const = default;
};

struct STItemRefineRequest {
    std::uint32_t value = 0;
    STItemPos item;
    STItemPos material;
    std::uint8_t bytes[3] = {};
    std::uint16_t value16 = 0;

    bool operator==(const STItemRefineRequest&) const = default;
};

struct STItemDyeRequest {
    STItemPos item;
    std::uint8_t valueByte = 0;
    std::uint32_t values[2] = {};

    bool operator==(const STItemDyeRequest&) const = default;
};

struct STTitleChangeRequest {
    std::uint32_t value = 0;
    STItemPos first;
    STItemPos second;
    std::vector<STItemPos> positions;  // a count byte, at most 127

    bool operator==(const STTitleChangeRequest&) const = default;
};

struct STItemTransferRequest {
    std::uint32_t value = 0;
    STItemPos source;
    STItemPos target;
    std::uint8_t bytes[2] = {};
    std::uint8_t optionBytes[5] = {};

    bool operator==(const STItemTransferRequest&) const = default;
};

struct STCostumeExtractionRequest {
    std::uint32_t value = 0;
    std::vector<STItemPos> positions;  // a count byte, at most 127

    bool operator==(const STCostumeExtractionRequest&) const = default;
};

struct STAkashicComposeExRequest {
    std::uint8_t valueByte = 0;
    std::uint32_t value = 0;
    STItemPos item;
    std::vector<STItemPos> positions;  // a count byte, at most 127

    bool operator==(const STAkashicComposeExRequest&) const = default;
};

struct STAkashicDisassembleRequest {
    std::vector<std::uint32_t> ids;  // a count byte, at most 127

    bool operator==(const STAkashicDisassembleRequest&) const = default;
};

// ---- answers -------------------------------------------------------------------------

struct STSocketActiveResult {
    STItemPos pos;
    STItemInfo item;
    std::uint8_t valueByte = 0;

    bool operator==(const STSocketActiveResult&) const = default;
};

struct STSocketUpgradeResult {
    std::int64_t serial = 0;
    std::uint8_t valueByte = 0;
    std::uint32_t value = 0;

    bool operator==(const STSocketUpgradeResult&) const = default;
};

// One extracted socket (8 bytes).
struct STSocketExtractEntry {
    std::uint32_t value = 0;
    std::uint16_t value16 = 0;
    std::uint8_t bytes[2] = {};

    bool operator==(const STSocketExtractEntry&) const = default;
};
struct STSocketExtractResult {
    STSocketExtractEntry entries[5];
    std::uint32_t value = 0;
    std::uint16_t value16 = 0;
    std::uint8_t valueByte = 0;
    std::uint32_t lastValue = 0;

    bool operator==(const STSocketExtractResult&) const = default;
};

// The new brooch state text of one item (1 to 15 bytes on the wire).
struct STBroachActive {
    std::int64_t serial = 0;
    std::string broachState = "000000000000000";

    bool operator==(const STBroachActive&) const = default;
};

struct STSerialList {
    std::vector<std::int64_t> serials;  // a count byte, at most 127

    bool operator==(const STSerialList&) const = default;
};

struct STItemRenovateResult {
    STItemInfo item;
    std::int64_t value64 = 0;
    std::uint8_t valueByte = 0;

    bool operator==(const STItemRenovateResult&) const = default;
};

struct STItemRefineResult {
    STItemPos pos;
    STItemInfo item;
    std::uint8_t valueByte = 0;
    std::int64_t value64 = 0;

    bool operator==(const STItemRefineResult&) const = default;
};

struct STItemDyeResult {
    std::int64_t serial = 0;
    std::uint32_t values[5] = {};

    bool operator==(const STItemDyeResult&) const = default;
};

// One disassembly yield (14 bytes).
struct STDisassembleEntry {
    std::uint32_t first = 0;
    std::uint32_t second = 0;
    std::uint16_t count = 0;
    std::uint32_t third = 0;

    bool operator==(const STDisassembleEntry&) const = default;
};
struct STDisassembleResult {
    std::vector<STDisassembleEntry> entries;  // int32 count

    bool operator==(const STDisassembleResult&) const = default;
};

// A card record of the card-book messages (the card list, the single card
// and the liberation answer): card id, book index, progress value.
namespace AkashicCardRecord {
inline std::uint32_t CardId(const STThreeU32& r) { return r.values[0]; }
inline std::uint32_t BookIndex(const STThreeU32& r) { return r.values[1]; }
inline std::uint32_t Progress(const STThreeU32& r) { return r.values[2]; }
}  // namespace AkashicCardRecord

struct STIdTripleList {
    std::vector<STThreeU32> entries;  // int32 count

    bool operator==(const STIdTripleList&) const = default;
};

struct STAkashicComposeExResult {
    std::uint8_t firstByte = 0;
    std::uint32_t value = 0;
    std::uint8_t secondByte = 0;

    bool operator==(const STAkashicComposeExResult&) const = default;
};

struct STU32List {
    std::vector<std::uint32_t> values;  // int32 count

    bool operator==(const STU32List&) const = default;
};

// One item inside a sealed package (16 bytes).
struct STTradeItemEntry {
    std::int64_t serial = 0;
    std::uint32_t first = 0;
    std::uint32_t second = 0;

    bool operator==(const STTradeItemEntry&) const = default;
};
// A sealed package and what it holds; the repackaged-costume manager keys it
// by serial (an empty serial is ignored).
struct STTradeItemInfo {
    std::int64_t serial = 0;
    std::vector<STTradeItemEntry> entries;  // int32 count

    bool operator==(const STTradeItemInfo&) const = default;
};
struct STTradeItemInfoList {
    std::vector<STTradeItemInfo> packages;  // int32 count

    bool operator==(const STTradeItemInfoList&) const = default;
};

// Codecs: encoders append at the cursor; decoders read at the cursor, fill the
// record only when all of it was read (else log and return false); list
// decoders append.
bool WriteItemUpgrade(XPacket& packet, const STItemUpgradeRequest& request);
bool WriteSocketEquip(XPacket& packet, const STSocketEquipRequest& request);
bool WriteSocketDetach(XPacket& packet, const STSocketDetachRequest& request);
bool WriteSocketUpgrade(XPacket& packet, const STSocketUpgradeRequest& request);
bool WriteSocketExtract(XPacket& packet, const STSocketExtractRequest& request);
bool WritePacketTwoU32TwoU8(XPacket& packet, const STTwoU32TwoU8& values);
bool WriteBroachEquip(XPacket& packet, const STBroachEquipRequest& request);
bool WriteBroachRemove(XPacket& packet, const STBroachRemoveRequest& request);
bool WriteBroachRemoveEx(XPacket& packet, const STBroachRemoveExRequest& request);
bool WriteItemRenovate(XPacket& packet, const STItemRenovateRequest& request);
bool WriteRenovateComplete(XPacket& packet, const STRenovateCompleteRequest& request);
bool WriteItemRefine(XPacket& packet, const STItemRefineRequest& request);
bool WriteItemDye(XPacket& packet, const STItemDyeRequest& request);
bool WriteTitleChange(XPacket& packet, const STTitleChangeRequest& request);
bool WriteItemTransfer(XPacket& packet, const STItemTransferRequest& request);
bool WriteCostumeExtraction(XPacket& packet, const STCostumeExtractionRequest& request);
bool WriteAkashicComposeEx(XPacket& packet, const STAkashicComposeExRequest& request);
bool WriteAkashicDisassemble(XPacket& packet, const STAkashicDisassembleRequest& request);
[[nodiscard]] bool ReadSocketActive(XPacket& packet, STSocketActiveResult& result);
[[nodiscard]] bool ReadSocketUpgrade(XPacket& packet, STSocketUpgradeResult& result);
[[nodiscard]] bool ReadSocketExtract(XPacket& packet, STSocketExtractResult& result);
// A state text outside 1 to 15 bytes drops the record (the error flag is set).
[[nodiscard]] bool ReadBroachActive(XPacket& packet, STBroachActive& result);
[[nodiscard]] bool ReadSerialList(XPacket& packet, std::vector<std::int64_t>& serials);
[[nodiscard]] bool ReadItemRenovate(XPacket& packet, STItemRenovateResult& result);
[[nodiscard]] bool ReadItemRefine(XPacket& packet, STItemRefineResult& result);
[[nodiscard]] bool ReadItemDye(XPacket& packet, STItemDyeResult& result);
[[nodiscard]] bool ReadDisassembleResult(XPacket& packet, std::vector<STDisassembleEntry>& entries);
[[nodiscard]] bool ReadIdTripleList(XPacket& packet, std::vector<STThreeU32>& entries);
[[nodiscard]] bool ReadAkashicComposeEx(XPacket& packet, STAkashicComposeExResult& result);
[[nodiscard]] bool ReadU32List(XPacket& packet, std::vector<std::uint32_t>& values);
bool WriteTradeItemInfo(XPacket& packet, const STTradeItemInfo& info);
[[nodiscard]] bool ReadTradeItemInfo(XPacket& packet, STTradeItemInfo& info);
[[nodiscard]] bool ReadTradeItemInfoList(XPacket& packet, std::vector<STTradeItemInfo>& list);

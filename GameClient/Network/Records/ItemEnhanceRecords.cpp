/*
 * Gives the rest of the client plain functions for the enhancement messages, so that callers need
 * only the record header and not the codec templates. Requests go out through WriteRecord and
 * answers come in through ReadRecord, both driven by the layouts; answers that are nothing but a
 * list are read straight into the caller's vector. The assertions at the top stop the build when a
 * layout edit changes the size of a checked record.
 */
#include "Network/Records/ItemEnhanceRecords.h"

#include "Network/Records/ItemEnhanceRecordLayouts.h"

// A position is 3 bytes on the wire and the socket index 1; alignment padding in the struct is not
// sent, so sizeof is no guide to these numbers.
static_assert(Wire::kWireSize<STSocketStone> == 4);
static_assert(Wire::kWireSize<STTwoU32TwoU8> == 10);
static_assert(Wire::kWireSize<STSocketExtractEntry> == 8);
// 4 + 4 + 2 + 4: the 16-bit count sits between 32-bit fields, where the struct in memory usually
// has two bytes of padding.
static_assert(Wire::kWireSize<STDisassembleEntry> == 14);
static_assert(Wire::kWireSize<STTradeItemEntry> == 16);
// A minimum, because the text varies: 8 bytes of serial and 2 of text count, with no characters
// counted.
static_assert(Wire::kMinWireSize<STBroachActive> == 10);

bool WriteItemUpgrade(XPacket& packet, const STItemUpgradeRequest& request) {
    return Wire::WriteRecord(packet, request);
}
// The stone count travels as a signed byte, so the result matters here: more than 127 stones do
// not fit the format.
bool WriteSocketEquip(XPacket& packet, const STSocketEquipRequest& request) {
    return Wire::WriteRecord(packet, request);
}
bool WriteSocketDetach(XPacket& packet, const STSocketDetachRequest& request) {
    return Wire::WriteRecord(packet, request);
}
bool WriteSocketUpgrade(XPacket& packet, const STSocketUpgradeRequest& request) {
    return Wire::WriteRecord(packet, request);
}
bool WriteSocketExtract(XPacket& packet, const STSocketExtractRequest& request) {
    return Wire::WriteRecord(packet, request);
}
bool WritePacketTwoU32TwoU8(XPacket& packet, const STTwoU32TwoU8& values) { return Wire::WriteRecord(packet, values); }
bool WriteBroachEquip(XPacket& packet, const STBroachEquipRequest& request) {
    return Wire::WriteRecord(packet, request);
}
bool WriteBroachRemove(XPacket& packet, const STBroachRemoveRequest& request) {
    return Wire::WriteRecord(packet, request);
}
bool WriteBroachRemoveEx(XPacket& packet, const STBroachRemoveExRequest& request) {
    return Wire::WriteRecord(packet, request);
}
bool WriteItemRenovate(XPacket& packet, const STItemRenovateRequest& request) {
    return Wire::WriteRecord(packet, request);
}
bool WriteRenovateComplete(XPacket& packet, const STRenovateCompleteRequest& request) {
    return Wire::WriteRecord(packet, request);
}
bool WriteItemRefine(XPacket& packet, const STItemRefineRequest& request) { return Wire::WriteRecord(packet, request); }
bool WriteItemDye(XPacket& packet, const STItemDyeRequest& request) { return Wire::WriteRecord(packet, request); }
bool WriteTitleChange(XPacket& packet, const STTitleChangeRequest& request) {
    return Wire::WriteRecord(packet, request);
}
bool WriteItemTransfer(XPacket& packet, const STItemTransferRequest& request) {
    return Wire::WriteRecord(packet, request);
}
bool WriteCostumeExtraction(XPacket& packet, const STCostumeExtractionRequest& request) {
    return Wire::WriteRecord(packet, request);
}
bool WriteAkashicComposeEx(XPacket& packet, const STAkashicComposeExRequest& request) {
    return Wire::WriteRecord(packet, request);
}
// With the largest count, 127 ids, the body is 1 + 127 * 4 = 509 bytes.
bool WriteAkashicDisassemble(XPacket& packet, const STAkashicDisassembleRequest& request) {
    return Wire::WriteRecord(packet, request);
}

bool ReadSocketActive(XPacket& packet, STSocketActiveResult& result) { return Wire::ReadRecord(packet, result); }
bool ReadSocketUpgrade(XPacket& packet, STSocketUpgradeResult& result) { return Wire::ReadRecord(packet, result); }
bool ReadSocketExtract(XPacket& packet, STSocketExtractResult& result) { return Wire::ReadRecord(packet, result); }
bool ReadBroachActive(XPacket& packet, STBroachActive& result) { return Wire::ReadRecord(packet, result); }
// Takes the bare vector instead of STSerialList, so the count type is written here as well as in
// the layout; change both together or the two forms will disagree on the bytes.
bool ReadSerialList(XPacket& packet, std::vector<std::int64_t>& serials) {
    return Wire::ReadList<std::int8_t>(packet, serials, "serial list");
}
bool ReadItemRenovate(XPacket& packet, STItemRenovateResult& result) { return Wire::ReadRecord(packet, result); }
bool ReadItemRefine(XPacket& packet, STItemRefineResult& result) { return Wire::ReadRecord(packet, result); }
bool ReadItemDye(XPacket& packet, STItemDyeResult& result) { return Wire::ReadRecord(packet, result); }
// The int32 count allows far more entries than the signed byte of the serial list; a vector that
// is reused keeps its earlier entries unless the caller clears it first.
bool ReadDisassembleResult(XPacket& packet, std::vector<STDisassembleEntry>& entries) {
    return Wire::ReadList<std::int32_t>(packet, entries, "disassembly result");
}
// The entries are plain triples; the AkashicCardRecord accessors give the three values their
// meaning for card messages.
bool ReadIdTripleList(XPacket& packet, std::vector<STThreeU32>& entries) {
    return Wire::ReadList<std::int32_t>(packet, entries, "id triple list");
}
bool ReadAkashicComposeEx(XPacket& packet, STAkashicComposeExResult& result) {
    return Wire::ReadRecord(packet, result);
}
bool ReadU32List(XPacket& packet, std::vector<std::uint32_t>& values) {
    return Wire::ReadList<std::int32_t>(packet, values, "uint32 list");
}
// The one record here with both a writer and a reader; sharing one layout keeps the two directions
// in step.
bool WriteTradeItemInfo(XPacket& packet, const STTradeItemInfo& info) { return Wire::WriteRecord(packet, info); }
bool ReadTradeItemInfo(XPacket& packet, STTradeItemInfo& info) { return Wire::ReadRecord(packet, info); }
// Each element is read by the STTradeItemInfo layout, inner list included, so a package with two
// items takes 8 + 4 + 2 * 16 = 44 bytes after the outer count.
bool ReadTradeItemInfoList(XPacket& packet, std::vector<STTradeItemInfo>& list) {
    return Wire::ReadList<std::int32_t>(packet, list, "sealed package list");
}

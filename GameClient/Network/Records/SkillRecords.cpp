/*
 * Turns skill records into packet bytes and back through thin named functions over the generic
 * codec. Single records go through WriteRecord and ReadRecord, which take the field order from the
 * layout header, while bare vectors go through WriteList and ReadList with the count type named at
 * the call. Callers therefore need only the record header, and the layouts are used here at
 * compile time. The functions hand the codec's bool straight back, so a caller has to check it
 * before using a decoded record.
 */
#include "Network/Records/SkillRecords.h"

#include "Network/Records/SkillRecordLayouts.h"

// Sizes on the wire, checked while compiling, so a field added, dropped or resized in a layout
// stops the build. Two fields of equal size in the wrong order still pass.
static_assert(Wire::kWireSize<STSkillPosInfo> == 20);
// Not the same as sizeof, which includes alignment padding: here three bytes usually follow flagA
// in memory, but none on the wire.
static_assert(Wire::kWireSize<STSkillUseInfo> == 42);
static_assert(Wire::kWireSize<STDamageInfo> == 48);
static_assert(Wire::kWireSize<STSkillTargetInfo> == 62);
static_assert(Wire::kWireSize<STSkillMarkerInfo> == 18);
static_assert(Wire::kWireSize<STSkillAimInfo> == 38);
static_assert(Wire::kWireSize<STSkillLearnInfo> == 10);
static_assert(Wire::kWireSize<STSkillLearnResult> == 12);
static_assert(Wire::kWireSize<STSkillQuickSlotEntry> == 18);

bool WriteSkillPosInfo(XPacket& packet, const STSkillPosInfo& pos) { return Wire::WriteRecord(packet, pos); }
bool ReadSkillPosInfo(XPacket& packet, STSkillPosInfo& pos) { return Wire::ReadRecord(packet, pos); }
bool WriteSkillUseInfo(XPacket& packet, const STSkillUseInfo& info) { return Wire::WriteRecord(packet, info); }
bool ReadSkillUseInfo(XPacket& packet, STSkillUseInfo& info) { return Wire::ReadRecord(packet, info); }
// The object id comes first, then the 20-byte position part, 24 bytes in all.
bool ReadSkillPosUpdate(XPacket& packet, STOfObject<STSkillPosInfo>& update) {
    return Wire::ReadRecord(packet, update);
}
bool WriteSkillFacingInfo(XPacket& packet, const STSkillFacingInfo& info) { return Wire::WriteRecord(packet, info); }
bool ReadSkillPairPosInfo(XPacket& packet, STSkillPairPosInfo& info) { return Wire::ReadRecord(packet, info); }
// Reads the targets without the attacker's part that follows them in a damage message;
// ReadDamageMessage takes both. The count type must stay the same as in the STDamageMessage
// layout.
bool ReadDamageInfoList(XPacket& packet, std::vector<STDamageInfo>& targets) {
    return Wire::ReadList<std::int8_t>(packet, targets, "damage list");
}
bool ReadSkillHitInfo(XPacket& packet, STSkillHitInfo& hit) { return Wire::ReadRecord(packet, hit); }
bool ReadDamageMessage(XPacket& packet, STDamageMessage& message) { return Wire::ReadRecord(packet, message); }
bool WriteSkillTargetInfo(XPacket& packet, const STSkillTargetInfo& info) { return Wire::WriteRecord(packet, info); }
bool ReadSkillTargetInfo(XPacket& packet, STSkillTargetInfo& info) { return Wire::ReadRecord(packet, info); }
bool WriteSkillMarkerInfo(XPacket& packet, const STSkillMarkerInfo& info) { return Wire::WriteRecord(packet, info); }
bool ReadSkillMarkerInfo(XPacket& packet, STSkillMarkerInfo& info) { return Wire::ReadRecord(packet, info); }
bool WriteSkillAimInfo(XPacket& packet, const STSkillAimInfo& info) { return Wire::WriteRecord(packet, info); }
bool ReadSkillAimInfo(XPacket& packet, STSkillAimInfo& info) { return Wire::ReadRecord(packet, info); }
bool WriteSkillLearnInfo(XPacket& packet, const STSkillLearnInfo& info) { return Wire::WriteRecord(packet, info); }
bool ReadSkillLearnResult(XPacket& packet, STSkillLearnResult& result) { return Wire::ReadRecord(packet, result); }
bool WriteSkillQuickSlotList(XPacket& packet, const std::vector<STSkillQuickSlotEntry>& entries) {
    return Wire::WriteList<std::int8_t>(packet, entries);
}
bool ReadSkillQuickSlotList(XPacket& packet, std::vector<STSkillQuickSlotEntry>& entries) {
    return Wire::ReadList<std::int8_t>(packet, entries, "skill quick-slot list");
}
// Decodes the body alone. An answer that starts with a timing record needs the STTimed layout
// instead, or the timing bytes would be taken for listValue.
bool ReadSkillListInfo(XPacket& packet, STSkillListInfo& info) { return Wire::ReadRecord(packet, info); }
bool ReadSkillFourValues(XPacket& packet, STSkillFourValues& values) { return Wire::ReadRecord(packet, values); }
bool ReadSkillChangeResult(XPacket& packet, STSkillChangeResult& result) { return Wire::ReadRecord(packet, result); }
// Produces the same bytes as the STSkillPageDeckList layout, a count byte and 9 bytes per deck,
// but without a stamp.
bool WriteSkillPageDecks(XPacket& packet, const std::vector<STSkillPageDeck>& decks) {
    return Wire::WriteList<std::int8_t>(packet, decks);
}
bool ReadSkillPageDecks(XPacket& packet, std::vector<STSkillPageDeck>& decks) {
    return Wire::ReadList<std::int8_t>(packet, decks, "skill page decks");
}
bool ReadSkillFiveValues(XPacket& packet, STSkillFiveValues& values) { return Wire::ReadRecord(packet, values); }
bool ReadSkillSpotList(XPacket& packet, std::vector<STSkillSpotEntry>& spots) {
    return Wire::ReadList<std::int8_t>(packet, spots, "skill spot list");
}
bool WriteSkillPageSelect(XPacket& packet, const STSkillPageSelect& select) {
    return Wire::WriteRecord(packet, select);
}
bool ReadSkillPageSelect(XPacket& packet, STSkillPageSelect& select) { return Wire::ReadRecord(packet, select); }
bool WriteSkillPageNames(XPacket& packet, const STSkillPageNames& names) { return Wire::WriteRecord(packet, names); }
// Not the inverse of WriteSkillPageNames: it expects four more bytes after the names for the
// trailer, so it cannot decode what that function wrote by itself.
bool ReadSkillPageNames(XPacket& packet, STSkillPageNamesAnswer& answer) { return Wire::ReadRecord(packet, answer); }
bool ReadSkillIdList(XPacket& packet, STSkillIdList& list) { return Wire::ReadRecord(packet, list); }

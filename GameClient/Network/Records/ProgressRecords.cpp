/*
 * Implements the progress codecs as one-line calls into the generic codec. Whole records go
 * through ReadRecord or WriteRecord and take their field order from the layout header; bare lists
 * go through ReadList or WriteList, where the count type is chosen at the call. The size checks
 * stop the build when a changed layout no longer adds up.
 */
#include "Network/Records/ProgressRecords.h"

#include "Network/Records/ProgressRecordLayouts.h"

// 4 + 2 + 8 bytes; the usual sizeof is 16, so the struct can't be copied straight onto the wire.
static_assert(Wire::kWireSize<STStatValueInfo> == 14);
// 4 + 4 + 1 + 3 * 4 + 4.
static_assert(Wire::kWireSize<STRelocateInfo> == 25);
static_assert(Wire::kWireSize<STNpcCreditInfo> == 19);

bool ReadStatUpdateInfo(XPacket& packet, STStatUpdateInfo& info) { return Wire::ReadRecord(packet, info); }
// Fills a bare vector, not an STValueIdPairList, so the int8 count is stated here a second time
// and has to be kept equal to the one in that record's layout.
bool ReadValueIdPairList(XPacket& packet, std::vector<STValueIdPair>& pairs) {
    return Wire::ReadList<std::int8_t>(packet, pairs, "value-id pair list");
}
bool ReadStatList(XPacket& packet, STStatList& list) { return Wire::ReadRecord(packet, list); }
bool ReadOtherCharacterInfo(XPacket& packet, STOtherCharacterInfo& info) { return Wire::ReadRecord(packet, info); }
bool ReadOtherCharacterInfoAnswer(XPacket& packet, STOtherCharacterInfoAnswer& answer) {
    return Wire::ReadRecord(packet, answer);
}
bool ReadTitleList(XPacket& packet, STTitleList& list) { return Wire::ReadRecord(packet, list); }
// STTitleUpdateInfo is an alias of STFourU32, which is why the progress layouts list no fields for
// it.
bool WriteTitleUpdateInfo(XPacket& packet, const STTitleUpdateInfo& info) { return Wire::WriteRecord(packet, info); }
bool ReadTitleUpdateResult(XPacket& packet, STTitleUpdateResult& result) { return Wire::ReadRecord(packet, result); }
bool ReadRelocateInfo(XPacket& packet, STRelocateInfo& info) { return Wire::ReadRecord(packet, info); }
bool ReadNpcCreditInfo(XPacket& packet, STNpcCreditInfo& info) { return Wire::ReadRecord(packet, info); }
bool ReadNpcCreditList(XPacket& packet, std::vector<STNpcCreditInfo>& list) {
    return Wire::ReadList<std::int8_t>(packet, list, "NPC credit list");
}
bool ReadShopItemStockList(XPacket& packet, std::vector<STShopItemStock>& list) {
    return Wire::ReadList<std::int8_t>(packet, list, "shop item stock list");
}
bool ReadCurrencyNameInfo(XPacket& packet, STCurrencyNameInfo& info) { return Wire::ReadRecord(packet, info); }
bool ReadInfiniteTowerInfo(XPacket& packet, STInfiniteTowerInfo& info) { return Wire::ReadRecord(packet, info); }
bool ReadEchelonInfo(XPacket& packet, STEchelonInfo& info) { return Wire::ReadRecord(packet, info); }
bool ReadExpUpdateInfo(XPacket& packet, STExpUpdateInfo& info) { return Wire::ReadRecord(packet, info); }
bool ReadMoneyUpdateInfo(XPacket& packet, STMoneyUpdateInfo& info) { return Wire::ReadRecord(packet, info); }
bool ReadEnterCheckResult(XPacket& packet, STEnterCheckResult& result) { return Wire::ReadRecord(packet, result); }
bool ReadCashMileageList(XPacket& packet, STCashMileageList& list) { return Wire::ReadRecord(packet, list); }
bool ReadBackgroundAddInfo(XPacket& packet, STBackgroundAddInfo& info) { return Wire::ReadRecord(packet, info); }
bool ReadServerEnterList(XPacket& packet, STServerEnterList& list) { return Wire::ReadRecord(packet, list); }
// The count must stay unsigned to reach 65535 ids; as an int16, 40000 would turn into -25536.
bool WriteU16IdList(XPacket& packet, const std::vector<std::uint32_t>& ids) {
    return Wire::WriteList<std::uint16_t>(packet, ids);
}
// Only the count is 16 bits wide; the ids are held as 32-bit values.
bool ReadI16IdList(XPacket& packet, std::vector<std::uint32_t>& ids) {
    return Wire::ReadList<std::int16_t>(packet, ids, "id list");
}

/*
 * Puts named, typed functions over the generic Wire codec, so callers need only the record header
 * and not the layouts. Most functions hand a whole record to ReadRecord or WriteRecord, which
 * follow its layout. Those that take a bare vector call the list codec and name the count type
 * themselves, so that type has to agree with the other end of the message.
 */
#include "Network/Records/ShopRecords.h"

#include "Network/Records/ShopRecordLayouts.h"

static_assert(Wire::kWireSize<STDropItem> == 32);
// Four ids make 16 bytes, two types 2, two positions 4, two serials 16 and the mode 1.
static_assert(Wire::kWireSize<STLeagueInventoryMove> == 39);
static_assert(Wire::kWireSize<STCashBuyCount> == 17);
// A minimum, as the drop list varies: 4 + 1 + 1 for the count + 4 + 1 = 11 with no drops, and 75
// with two.
static_assert(Wire::kMinWireSize<STDropInfos> == 11);

bool WriteShopBuy(XPacket& packet, const STShopBuyRequest& request) { return Wire::WriteRecord(packet, request); }
bool WriteShopSell(XPacket& packet, const STShopSellRequest& request) { return Wire::WriteRecord(packet, request); }
bool WriteShopRepurchase(XPacket& packet, const STShopRepurchaseRequest& request) {
    return Wire::WriteRecord(packet, request);
}
bool WriteCashShopSet(XPacket& packet, const STCashShopSet& set) { return Wire::WriteRecord(packet, set); }
bool WritePriceItemList(XPacket& packet, const std::vector<STPriceItem>& items) {
    return Wire::WriteList<std::int8_t>(packet, items);
}
// Shares its layout with ReadLeagueInventoryMove, so both directions change together.
bool WriteLeagueInventoryMove(XPacket& packet, const STLeagueInventoryMove& move) {
    return Wire::WriteRecord(packet, move);
}
bool ReadRepurchaseList(XPacket& packet, STRepurchaseList& list) { return Wire::ReadRecord(packet, list); }
bool ReadCashShopSet(XPacket& packet, STCashShopSet& set) { return Wire::ReadRecord(packet, set); }
// The count type repeats the one in the layout of STCashShopSetList; change both together.
bool ReadCashShopSetList(XPacket& packet, std::vector<STCashShopSet>& sets) {
    return Wire::ReadList<std::int8_t>(packet, sets, "cash-shop set list");
}
bool ReadGachaResult(XPacket& packet, std::vector<STTwoU32>& entries) {
    return Wire::ReadList<std::int32_t>(packet, entries, "gacha result");
}
bool ReadCashBuyCounts(XPacket& packet, std::vector<STCashBuyCount>& counts) {
    return Wire::ReadList<std::int32_t>(packet, counts, "cash-shop buy counts");
}
// Read as a record and not as a bare list, because the last-part flag stands before the count and
// would otherwise be taken as part of it.
bool ReadCashShopProducts(XPacket& packet, STCashShopProductList& list) { return Wire::ReadRecord(packet, list); }
bool ReadCashShopTabs(XPacket& packet, STCashShopTabList& list) { return Wire::ReadRecord(packet, list); }
bool ReadCashShopBanners(XPacket& packet, STCashShopBannerList& list) { return Wire::ReadRecord(packet, list); }
bool ReadShopUrl(XPacket& packet, STShopUrl& url) { return Wire::ReadRecord(packet, url); }
bool ReadShopItemUpdate(XPacket& packet, STShopItemUpdate& update) { return Wire::ReadRecord(packet, update); }
// Uses the same signed count byte as WritePriceItemList; a wider count on one side only would
// shift the items that follow.
bool ReadPriceItemList(XPacket& packet, std::vector<STPriceItem>& items) {
    return Wire::ReadList<std::int8_t>(packet, items, "private-shop price list");
}
bool ReadDropInfos(XPacket& packet, STDropInfos& infos) { return Wire::ReadRecord(packet, infos); }
bool ReadDropPickUp(XPacket& packet, STDropPickUp& pickUp) { return Wire::ReadRecord(packet, pickUp); }
bool ReadLeagueInventoryMove(XPacket& packet, STLeagueInventoryMove& move) { return Wire::ReadRecord(packet, move); }

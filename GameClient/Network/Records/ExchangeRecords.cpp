/*
 * Transfers market records through the Wire templates and holds two display rules for a player's
 * own listings: the state of a row and the number of pages. Both rules are pure functions of their
 * arguments, so the caller supplies the current time and the listing count.
 */
#include "Network/Records/ExchangeRecords.h"

#include "Network/Records/ExchangeRecordLayouts.h"

static_assert(Wire::kWireSize<STExchangeSearchRequest> == 48);
static_assert(Wire::kWireSize<STExchangeSellRequest> == 20);
// The smallest result is page, pageCount and an int16 count of zero: 4 + 4 + 2.
static_assert(Wire::kMinWireSize<STExchangeSearchResult> == 10);

eExchangeMyItemState GetExchangeMyItemState(const STExchangeMyItem& item, std::uint64_t now) {
    // Tested first, so a listing not yet open is Waiting whatever its expireTime. With openTime
    // 100 and expireTime 200, 99 is Waiting, 100 to 200 OnSale and 201 Expired; an expireTime of 0
    // never expires.
    if (now < item.openTime) return eExchangeMyItemState::Waiting;
    if (item.expireTime > 0 && now > item.expireTime) return eExchangeMyItemState::Expired;
    return eExchangeMyItemState::OnSale;
}

std::size_t GetExchangeMyListPageCount(std::size_t listings) {
    // Rounds up: 10 listings fill 1 page, 11 need 2, and 0 is raised to 1 below.
    const std::size_t pages = listings / kExchangeRowsPerPage + (listings % kExchangeRowsPerPage != 0 ? 1 : 0);
    return pages == 0 ? 1 : pages;
}

bool ReadExchangeItem(XPacket& packet, STExchangeItem& listing) { return Wire::ReadRecord(packet, listing); }
bool ReadExchangeMyItem(XPacket& packet, STExchangeMyItem& listing) { return Wire::ReadRecord(packet, listing); }
bool WriteExchangeSearch(XPacket& packet, const STExchangeSearchRequest& filter) {
    return Wire::WriteRecord(packet, filter);
}
bool ReadExchangeSearchResult(XPacket& packet, STExchangeSearchResult& result) {
    return Wire::ReadRecord(packet, result);
}
bool ReadExchangePriceHistory(XPacket& packet, STExchangePriceHistory& history) {
    return Wire::ReadRecord(packet, history);
}
bool ReadExchangeInterestList(XPacket& packet, STExchangeInterestList& list) { return Wire::ReadRecord(packet, list); }
bool WriteExchangeSellRegister(XPacket& packet, const STExchangeSellRequest& request) {
    return Wire::WriteRecord(packet, request);
}
// The body is a lone 64-bit key, so it is written directly and success is taken from the packet's
// error flag.
bool WriteExchangeRecall(XPacket& packet, std::uint64_t key) {
    packet.Write<std::uint64_t>(key);
    return !packet.HasError();
}
bool ReadExchangeMyList(XPacket& packet, STExchangeMyList& list) { return Wire::ReadRecord(packet, list); }

#pragma once
// Market (exchange) records (main 43): listings with their complete item,
// search, price history, bookmarks, selling, buying and recalling; and the
// rules of the own-listing row state and page count.
// Wire layouts: ExchangeRecordLayouts.h.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Network/Records/ItemEnhanceRecords.h"
#include "Network/Records/ItemRecords.h"

class XPacket;

// One listing of a search result.
struct STExchangeItem {
    std::uint32_t saleId = 0;
    std::uint64_t unitPrice = 0;  // the row shows unitPrice x the item's count
    std::uint64_t endTime = 0;
    std::uint8_t saleFlag = 0;
    STItemInfo item;
    std::vector<STItemSocketInfo> sockets;  // uint16 count
    STItemBroachInfo broach;
    STTradeItemInfo package;
    std::wstring sellerName;  // at most 20 units

    bool operator==(const STExchangeItem&) const = default;
};

// One own listing.
struct STExchangeMyItem {
    std::uint32_t saleId = 0;
    std::uint64_t expireTime = 0;
    std::uint64_t openTime = 0;  // on sale from this time
    std::uint8_t saleFlag = 0;
    std::uint16_t saleValue16 = 0;
    std::uint64_t unitPrice = 0;
    STItemInfo item;
    std::vector<STItemSocketInfo> sockets;  // uint16 count
    STItemBroachInfo broach;
    STTradeItemInfo package;

    bool operator==(const STExchangeMyItem&) const = default;
};

// The search filter (48 bytes).
struct STExchangeSearchRequest {
    std::uint32_t page = 1;
    std::uint32_t itemId = 0;  // 0: any
    std::int32_t categoryA = -1;
    std::int32_t categoryB = -1;
    std::uint32_t classFilter = 0;
    std::int32_t rangeMin = -1;
    std::int32_t rangeMax = 76;
    std::int32_t stepValue = -1;
    std::int32_t stepKind = 255;
    std::int64_t value64 = -1;
    std::uint32_t value32 = 0;

    bool operator==(const STExchangeSearchRequest&) const = default;
};

struct STExchangeSearchResult {
    std::uint32_t page = 0;
    std::uint32_t pageCount = 0;
    std::vector<STExchangeItem> items;  // int16 count

    bool operator==(const STExchangeSearchResult&) const = default;
};

struct STExchangePriceEntry {
    std::uint32_t entryValue = 0;
    std::uint16_t entryCount = 0;
    std::uint64_t entryValueA = 0;
    std::uint64_t entryValueB = 0;
    std::wstring entryName;  // at most 20 units

    bool operator==(const STExchangePriceEntry&) const = default;
};
// Applied only when characterId is the own character's.
struct STExchangePriceHistory {
    std::uint32_t characterId = 0;
    std::uint32_t itemId = 0;
    std::vector<STExchangePriceEntry> entries;  // int16 count
    std::uint64_t prices[3] = {};

    bool operator==(const STExchangePriceHistory&) const = default;
};

struct STExchangeInterestList {
    std::uint32_t value = 0;
    std::vector<std::uint32_t> itemIds;  // int16 count

    bool operator==(const STExchangeInterestList&) const = default;
};

// The purchase answer: the result, the exchange id and the count bought.
struct STExchangeBuyResult {
    std::uint32_t result = 0;
    std::uint32_t exchangeId = 0;
    std::uint16_t count = 0;

    bool operator==(const STExchangeBuyResult&) const = default;
};

// The sell registration (20 bytes).
struct STExchangeSellRequest {
    std::uint32_t sellItemKey = 0;
    std::uint16_t sellCount = 0;
    std::uint8_t sellByteA = 0;
    std::uint16_t sellSlot16 = 0;
    std::uint64_t unitPrice = 0;
    std::uint8_t sellSwitchA = 0;
    std::uint8_t sellSwitchB = 0;
    std::uint8_t sellSwitchC = 0;

    bool operator==(const STExchangeSellRequest&) const = default;
};

struct STExchangeMyList {
    std::vector<STExchangeMyItem> items;  // int16 count
    std::uint8_t trailer = 0;

    bool operator==(const STExchangeMyList&) const = default;
};

// The row state of an own listing at server time now.
enum class eExchangeMyItemState : std::uint8_t {
    Waiting = 0,  // before openTime
    OnSale = 1,
    Expired = 3,
};
[[nodiscard]] eExchangeMyItemState GetExchangeMyItemState(const STExchangeMyItem& item, std::uint64_t now);
// The own list shows ten rows a page: at least one page.
inline constexpr std::size_t kExchangeRowsPerPage = 10;
[[nodiscard]] std::size_t GetExchangeMyListPageCount(std::size_t listings);

[[nodiscard]] bool ReadExchangeItem(XPacket& packet, STExchangeItem& listing);
[[nodiscard]] bool ReadExchangeMyItem(XPacket& packet, STExchangeMyItem& listing);
bool WriteExchangeSearch(XPacket& packet, const STExchangeSearchRequest& filter);
[[nodiscard]] bool ReadExchangeSearchResult(XPacket& packet, STExchangeSearchResult& result);
[[nodiscard]] bool ReadExchangePriceHistory(XPacket& packet, STExchangePriceHistory& history);
[[nodiscard]] bool ReadExchangeInterestList(XPacket& packet, STExchangeInterestList& list);
bool WriteExchangeSellRegister(XPacket& packet, const STExchangeSellRequest& request);
bool WriteExchangeRecall(XPacket& packet, std::uint64_t key);
[[nodiscard]] bool ReadExchangeMyList(XPacket& packet, STExchangeMyList& list);

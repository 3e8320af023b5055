#pragma once
// Message bodies of the NPC and cash shops (main 9), the private shop (main
// 10), the dropped items (main 20) and the league inventory move (main 34).
// Item records: ItemRecords.h; sealed packages: ItemEnhanceRecords.h.
// Wire layouts: ShopRecordLayouts.h.
#include <cstdint>
#include <string>
#include <vector>

#include "Network/Records/ItemRecords.h"
#include "Network/Records/SmallCodecs.h"

class XPacket;

// One saved cash-shop set: index, a name of at most 10 units, 20 entries.
struct STCashShopSet {
    static constexpr int kEntries = 20;
    std::uint8_t setIndex = 0;
    std::wstring name;
    std::uint32_t entries[kEntries] = {};

    bool operator==(const STCashShopSet&) const = default;
};

// An item offered in a private shop.
struct STPriceItem {
    STItemInfo item;
    std::int64_t price = 0;

    bool operator==(const STPriceItem&) const = default;
};

// One dropped item (32 bytes); the drop manager scatters each visual by up to
// 30 units around the position.
struct STDropItem {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    std::uint32_t itemId = 0;
    std::uint32_t count = 0;
    std::uint32_t value = 0;
    std::int64_t serial = 0;

    bool operator==(const STDropItem&) const = default;
};

struct STShopBuyRequest {
    std::uint32_t shopId = 0;
    std::uint32_t goodsId = 0;
    std::uint16_t count = 0;
    std::uint8_t value = 0;

    bool operator==(const STShopBuyRequest&) const = default;
};

struct STShopSellRequest {
    std::uint32_t value = 0;
    std::uint8_t valueByte = 0;
    std::vector<STItemPos> positions;  // a count byte, at most 127

    bool operator==(const STShopSellRequest&) const = default;
};

// The sold item as the repurchase list gave it.
struct STShopRepurchaseRequest {
    std::uint32_t npcId = 0;
    STItemInfo item;

    bool operator==(const STShopRepurchaseRequest&) const = default;
};

// The league inventory move of (34, 84), both ways (39 bytes).
struct STLeagueInventoryMove {
    std::uint32_t values[4] = {};
    std::uint8_t bytes[2] = {};
    std::uint16_t values16[2] = {};
    std::int64_t values64[2] = {};
    std::uint8_t lastByte = 0;

    bool operator==(const STLeagueInventoryMove&) const = default;
};

struct STRepurchaseList {
    std::vector<STItemInfo> items;  // a count byte, at most 127
    std::vector<STItemSocketInfo> sockets;
    std::vector<STItemBroachInfo> brooches;

    bool operator==(const STRepurchaseList&) const = default;
};

struct STCashShopSetList {
    std::vector<STCashShopSet> sets;  // a count byte, at most 127

    bool operator==(const STCashShopSetList&) const = default;
};

struct STGachaResult {
    std::vector<STTwoU32> entries;  // int32 count

    bool operator==(const STGachaResult&) const = default;
};

// One cash-shop buy count (17 bytes).
struct STCashBuyCount {
    std::uint32_t first = 0;
    std::uint32_t second = 0;
    std::uint8_t valueByte = 0;
    std::int64_t value64 = 0;

    bool operator==(const STCashBuyCount&) const = default;
};
struct STCashBuyCountList {
    std::vector<STCashBuyCount> counts;  // int32 count

    bool operator==(const STCashBuyCountList&) const = default;
};

// The shop page address: 1 to 1023 bytes on the wire.
struct STShopUrl {
    static constexpr std::size_t kMaxUrlBytes = 1023;
    std::string url;
    std::uint32_t value = 0;

    bool operator==(const STShopUrl&) const = default;
};

struct STShopItemUpdate {
    std::uint32_t first = 0;
    std::uint32_t second = 0;
    std::uint16_t value16 = 0;
    std::int64_t value64 = 0;

    bool operator==(const STShopItemUpdate&) const = default;
};

struct STPriceItemList {
    std::vector<STPriceItem> items;  // a count byte, at most 127

    bool operator==(const STPriceItemList&) const = default;
};

// The drops of one source; a non-zero bossDrop takes the boss path. The
// trailing item id and byte go to the HUD for gold and ether.
struct STDropInfos {
    std::uint32_t sourceId = 0;
    std::uint8_t bossDrop = 0;
    std::vector<STDropItem> drops;  // a count byte, at most 127
    std::uint32_t itemId = 0;
    std::uint8_t value = 0;

    bool operator==(const STDropInfos&) const = default;
};

struct STDropPickUp {
    std::int64_t serial = 0;
    std::uint32_t value = 0;

    bool operator==(const STDropPickUp&) const = default;
};

// Codecs: encoders append at the cursor; decoders read at the cursor, fill the
// record only when all of it was read (else log and return false).
bool WriteShopBuy(XPacket& packet, const STShopBuyRequest& request);
bool WriteShopSell(XPacket& packet, const STShopSellRequest& request);
bool WriteShopRepurchase(XPacket& packet, const STShopRepurchaseRequest& request);
bool WriteCashShopSet(XPacket& packet, const STCashShopSet& set);
// A count byte, then the items with their prices; more than 127 are refused.
bool WritePriceItemList(XPacket& packet, const std::vector<STPriceItem>& items);
bool WriteLeagueInventoryMove(XPacket& packet, const STLeagueInventoryMove& move);
[[nodiscard]] bool ReadRepurchaseList(XPacket& packet, STRepurchaseList& list);
[[nodiscard]] bool ReadCashShopSet(XPacket& packet, STCashShopSet& set);
[[nodiscard]] bool ReadCashShopSetList(XPacket& packet, std::vector<STCashShopSet>& sets);
[[nodiscard]] bool ReadGachaResult(XPacket& packet, std::vector<STTwoU32>& entries);
[[nodiscard]] bool ReadCashBuyCounts(XPacket& packet, std::vector<STCashBuyCount>& counts);
// An address outside 1 to 1023 bytes drops the record.
[[nodiscard]] bool ReadShopUrl(XPacket& packet, STShopUrl& url);
[[nodiscard]] bool ReadShopItemUpdate(XPacket& packet, STShopItemUpdate& update);
[[nodiscard]] bool ReadPriceItemList(XPacket& packet, std::vector<STPriceItem>& items);
[[nodiscard]] bool ReadDropInfos(XPacket& packet, STDropInfos& infos);
[[nodiscard]] bool ReadDropPickUp(XPacket& packet, STDropPickUp& pickUp);
[[nodiscard]] bool ReadLeagueInventoryMove(XPacket& packet, STLeagueInventoryMove& move);

#pragma once
// Message bodies of the NPC and cash shops (main 9), the private shop (main
// 10), the dropped items (main 20) and the league inventory move (main 34).
// Item records: ItemRecords.h; sealed packages: ItemEnhanceRecords.h.
// Wire layouts: ShopRecordLayouts.h.
#include <cstdint>
#include <string>
#include <vector>

#include "Network/Records/ItemEnhanceRecords.h"
#include "Network/Records/InventoryRecords.h"
#include "Network/Records/ItemRecords.h"
#include "Network/Records/SmallCodecs.h"

class XPacket;

// One cash-shop set (104 bytes as the server keeps it): slot 0 is the
// current outfit (the cart), 1..6 the saved sets; a name of at most 10
// units; 20 product ids, of which the catalogue reads the first 10.
struct STCashShopSet {
    static constexpr int kEntries = 20;
    std::uint8_t slot = 0;
    std::wstring name;
    std::uint32_t productIds[kEntries] = {};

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
// Storage types: 2, 4 and 13 the player's bags, 15 the league inventory.
// Mode 0 puts an item in from a bag, 2 moves one inside the league inventory.
struct STLeagueInventoryMove {
    std::uint32_t leagueId = 0;
    std::uint32_t npcId = 0;
    std::uint32_t sourceItemId = 0;
    std::uint32_t targetItemId = 0;  // 0: the target slot is empty
    std::uint8_t sourceType = 0;
    std::uint8_t targetType = 0;
    std::uint16_t sourcePos = 0;
    std::uint16_t targetPos = 0;
    std::int64_t sourceSerial = 0;
    std::int64_t targetSerial = 0;  // 0: the target slot is empty
    std::uint8_t mode = 0;

    bool operator==(const STLeagueInventoryMove&) const = default;
};
using LeagueInventoryMoveRecord = STLeagueInventoryMove;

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
    std::uint32_t productId = 0;
    std::uint32_t boughtCount = 0;
    std::uint8_t unusedByte = 0;
    std::int64_t unusedValue = 0;

    bool operator==(const STCashBuyCount&) const = default;
};
struct STCashBuyCountList {
    std::vector<STCashBuyCount> counts;  // int32 count

    bool operator==(const STCashBuyCountList&) const = default;
};

// The sale state of one cash-shop product (catalogue load and update): an
// option count byte first, then the product's values, then the options.
struct STCashShopOption {
    std::uint32_t itemId = 0;  // the item this option delivers
    std::int16_t amount = 0;   // period or count
    std::uint32_t listPrice = 0;
    std::uint32_t price = 0;  // cash charged

    bool operator==(const STCashShopOption&) const = default;
};
struct STCashShopProduct {
    std::uint32_t productId = 0;
    std::uint8_t onSale = 0;  // on sale while non-zero
    std::uint32_t unused3 = 0;
    std::int16_t levelLimit = 0;
    std::uint32_t displayOrder = 0;
    std::uint8_t unused7 = 0;
    // bits 0-2 badges 0-2, 3 giftable, 4 time limited, 5 purchase limited
    std::uint16_t flags = 0;
    std::int64_t saleStart = 0;
    std::int64_t saleEnd = 0;
    std::uint8_t purchaseLimit = 0;
    std::uint32_t unused12 = 0;
    std::vector<STCashShopOption> options;  // the count byte comes first on the wire

    bool operator==(const STCashShopProduct&) const = default;
};
// (9, 32) and (9, 42): the last-part flag (1 = last), then an int32 count.
struct STCashShopProductList {
    std::uint8_t last = 0;
    std::vector<STCashShopProduct> products;

    bool operator==(const STCashShopProductList&) const = default;
};

// The server's order of one main category and of its sub categories.
struct STCashShopTabEntry {
    std::uint32_t subCategoryId = 0;
    std::uint16_t order = 0;

    bool operator==(const STCashShopTabEntry&) const = default;
};
struct STCashShopTab {
    std::uint32_t mainCategoryId = 0;
    std::uint16_t order = 0;
    std::vector<STCashShopTabEntry> subs;  // int32 count

    bool operator==(const STCashShopTab&) const = default;
};
// (9, 41) and (9, 43): an int32 count of tabs.
struct STCashShopTabList {
    std::vector<STCashShopTab> tabs;

    bool operator==(const STCashShopTabList&) const = default;
};

// A banner: a text of 1 to 499 bytes, then four values. A length outside
// that range flags the packet (no text bytes taken) and drops the message.
struct STCashShopBanner {
    static constexpr std::size_t kMaxTextBytes = 499;
    std::string text;
    std::uint32_t values[4] = {};

    bool operator==(const STCashShopBanner&) const = default;
};
// (9, 40): an int32 count of banners.
struct STCashShopBannerList {
    std::vector<STCashShopBanner> banners;

    bool operator==(const STCashShopBannerList&) const = default;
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

// A drop removal: the source object whose drops leave the world.
struct STDropDelete {
    std::uint32_t objectId = 0;

    bool operator==(const STDropDelete&) const = default;
};

// ---- One-to-one trade (main 10, subs 1 to 8) ----
// (10, 1): a trade request; the name is at most 21 units.
struct STTradeRequestInfo {
    std::uint32_t requesterId = 0;
    std::wstring name;

    bool operator==(const STTradeRequestInfo&) const = default;
};
// (10, 2): the accepted flag (1 accepted) first, then the character.
struct STTradeAcceptInfo {
    std::uint8_t accepted = 0;
    std::uint32_t characterId = 0;

    bool operator==(const STTradeAcceptInfo&) const = default;
};
// (10, 3): an item of either side: action 1 offers it, 2 takes it back; the
// item's sockets (uint16 count), its brooch record and its package.
struct STTradeItemUpdate {
    std::uint32_t characterId = 0;
    std::uint8_t action = 0;
    STItemInfo item;
    std::vector<STItemSocketInfo> sockets;
    STItemBroachInfo broach;
    STTradeItemInfo package;

    bool operator==(const STTradeItemUpdate&) const = default;
};
// (10, 4): the money a side offers.
struct STTradeMoneyInfo {
    std::uint32_t characterId = 0;
    std::int64_t money = 0;

    bool operator==(const STTradeMoneyInfo&) const = default;
};
// (10, 5): a side's check mark (1 checked).
struct STTradeCheckInfo {
    std::uint32_t characterId = 0;
    std::uint8_t checked = 0;

    bool operator==(const STTradeCheckInfo&) const = default;
};
// (10, 8): whose side ended the trade and why (a text id).
struct STTradeCancelInfo {
    std::uint32_t senderId = 0;
    std::uint32_t reason = 0;

    bool operator==(const STTradeCancelInfo&) const = default;
};

// ---- Personal shops (main 10, subs 9 to 15) ----
// (10, 9): the owner and a title of at most 64 units.
struct STPrivateShopStartInfo {
    std::uint32_t ownerId = 0;
    std::wstring title;

    bool operator==(const STPrivateShopStartInfo&) const = default;
};
// (10, 10): the listed item's position and its price (0 takes it off).
struct STPrivateShopItemPrice {
    STItemPos pos;
    std::int64_t price = 0;

    bool operator==(const STPrivateShopItemPrice&) const = default;
};
// (10, 11): the owner and the shop state (0 no shop, 1 preparing, 2 selling).
struct STPrivateShopStateInfo {
    std::uint32_t ownerId = 0;
    std::uint8_t state = 0;

    bool operator==(const STPrivateShopStateInfo&) const = default;
};
// (10, 12): a sale of the own shop: a value, the buyer's name (at most 32
// units) and the item id.
struct STPrivateShopSellNotice {
    std::uint64_t value = 0;
    std::wstring buyerName;
    std::uint32_t itemId = 0;

    bool operator==(const STPrivateShopSellNotice&) const = default;
};
// (10, 13): a listed item of an owner's shop is sold.
struct STPrivateShopItemSold {
    std::uint32_t ownerId = 0;
    std::int64_t serial = 0;

    bool operator==(const STPrivateShopItemSold&) const = default;
};
// (10, 14): an owner's goods.
struct STPrivateShopGoods {
    std::uint32_t ownerId = 0;
    std::vector<STPriceItem> items;  // a count byte, at most 127

    bool operator==(const STPrivateShopGoods&) const = default;
};
// (10, 15): a new title of at most 22 units.
struct STPrivateShopTitleInfo {
    std::uint32_t ownerId = 0;
    std::wstring title;

    bool operator==(const STPrivateShopTitleInfo&) const = default;
};

// ---- NPC shop answers (main 9) ----
// (9, 1): the bought items where they now lie, the price paid and its
// money kind.
struct STShopBuyResult {
    STItemInfoList slots;
    std::int64_t price = 0;
    std::uint8_t moneyKind = 0;

    bool operator==(const STShopBuyResult&) const = default;
};

// ---- Cash shop answers (main 9) ----
// (9, 33): the bought appearances, then the bought product ids (a count
// byte).
struct STCashBuyResult {
    std::vector<STSerialValue> appearances;  // int16-counted
    std::vector<std::uint32_t> ids;

    bool operator==(const STCashBuyResult&) const = default;
};
// (9, 37): the gifted product ids (a count byte).
struct STCashGiftResult {
    std::vector<std::uint32_t> ids;

    bool operator==(const STCashGiftResult&) const = default;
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
// The cash-shop lists: all or nothing; a count of 0 or less is no entry, a
// count larger than the bytes left or a refused banner text drops the list.
[[nodiscard]] bool ReadCashShopProducts(XPacket& packet, STCashShopProductList& list);
[[nodiscard]] bool ReadCashShopTabs(XPacket& packet, STCashShopTabList& list);
[[nodiscard]] bool ReadCashShopBanners(XPacket& packet, STCashShopBannerList& list);
// An address outside 1 to 1023 bytes drops the record.
[[nodiscard]] bool ReadShopUrl(XPacket& packet, STShopUrl& url);
[[nodiscard]] bool ReadShopItemUpdate(XPacket& packet, STShopItemUpdate& update);
[[nodiscard]] bool ReadPriceItemList(XPacket& packet, std::vector<STPriceItem>& items);
[[nodiscard]] bool ReadDropInfos(XPacket& packet, STDropInfos& infos);
[[nodiscard]] bool ReadDropPickUp(XPacket& packet, STDropPickUp& pickUp);
[[nodiscard]] bool ReadLeagueInventoryMove(XPacket& packet, STLeagueInventoryMove& move);

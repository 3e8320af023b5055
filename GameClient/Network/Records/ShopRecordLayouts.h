/*
 * Maps the shop, trade and drop records to their byte order, giving the generic Wire readers and
 * writers one description per record. Small records such as options, tab entries and dropped items
 * are nested as list elements in larger ones, so a change to one of them alters the messages that
 * contain it. The template argument of a list is the type of its count on the wire, and it differs
 * from list to list.
 */
#pragma once
// Wire layouts of the shop, private shop, drop and league inventory bodies, fields in wire order.
#include "Network/Records/ItemEnhanceRecordLayouts.h"
#include "Network/Records/InventoryRecordLayouts.h"
#include "Network/Records/ItemRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/ShopRecords.h"
#include "Network/Records/SmallCodecLayouts.h"

QM_RECORD(STCashShopSet, Field(&R::slot), WStr<10>(&R::name), Field(&R::productIds));
QM_RECORD(STPriceItem, Field(&R::item), Field(&R::price));
QM_RECORD(STDropItem,
          Field(&R::x), Field(&R::y), Field(&R::z), Field(&R::itemId), Field(&R::count), Field(&R::value),
          Field(&R::serial));
QM_RECORD(STShopBuyRequest, Field(&R::shopId), Field(&R::goodsId), Field(&R::count), Field(&R::value));
QM_RECORD(STShopSellRequest, Field(&R::value), Field(&R::valueByte), List<std::int8_t>(&R::positions));
QM_RECORD(STShopRepurchaseRequest, Field(&R::npcId), Field(&R::item));
// The fields go in source and target pairs, so swapping the two of a pair keeps the size of 39
// bytes and passes the size check while reversing the move.
QM_RECORD(STLeagueInventoryMove,
          Field(&R::leagueId), Field(&R::npcId), Field(&R::sourceItemId), Field(&R::targetItemId),
          Field(&R::sourceType), Field(&R::targetType), Field(&R::sourcePos), Field(&R::targetPos),
          Field(&R::sourceSerial), Field(&R::targetSerial), Field(&R::mode));
// The count widths are mixed: one signed byte for the items, 16 bits each for the sockets and
// brooches.
QM_RECORD(STRepurchaseList,
          List<std::int8_t>(&R::items), List<std::uint16_t>(&R::sockets), List<std::uint16_t>(&R::brooches));
QM_RECORD(STCashShopSetList, List<std::int8_t>(&R::sets));
QM_RECORD(STGachaResult, List<std::int32_t>(&R::entries));
QM_RECORD(STCashBuyCount, Field(&R::productId), Field(&R::boughtCount), Field(&R::unusedByte), Field(&R::unusedValue));
QM_RECORD(STCashBuyCountList, List<std::int32_t>(&R::counts));
QM_RECORD(STCashShopOption, Field(&R::itemId), Field(&R::amount), Field(&R::listPrice), Field(&R::price));
// The option count is split from its options: the count byte leads, the 39 bytes of product values
// follow, and the options of 14 bytes each close the record. A product with 2 options takes 1 + 39
// + 28 = 68 bytes.
QM_RECORD(STCashShopProduct,
          SplitList<std::uint8_t>(&R::options, Field(&R::productId), Field(&R::onSale), Field(&R::unused3),
                                  Field(&R::levelLimit), Field(&R::displayOrder), Field(&R::unused7), Field(&R::flags),
                                  Field(&R::saleStart), Field(&R::saleEnd), Field(&R::purchaseLimit),
                                  Field(&R::unused12)));
QM_RECORD(STCashShopProductList, Field(&R::last), List<std::int32_t>(&R::products));
QM_RECORD(STCashShopTabEntry, Field(&R::subCategoryId), Field(&R::order));
// A tab takes 10 bytes plus 6 per sub category, so one with 3 subs takes 28, and the next tab can
// be found only by reading this one's count.
QM_RECORD(STCashShopTab, Field(&R::mainCategoryId), Field(&R::order), List<std::int32_t>(&R::subs));
QM_RECORD(STCashShopTabList, List<std::int32_t>(&R::tabs));
QM_RECORD(STCashShopBanner, NStr<STCashShopBanner::kMaxTextBytes>(&R::text), Field(&R::values));
QM_RECORD(STCashShopBannerList, List<std::int32_t>(&R::banners));
QM_RECORD(STShopUrl, NStr<STShopUrl::kMaxUrlBytes>(&R::url), Field(&R::value));
QM_RECORD(STShopItemUpdate, Field(&R::first), Field(&R::second), Field(&R::value16), Field(&R::value64));
QM_RECORD(STPriceItemList, List<std::int8_t>(&R::items));
// The item id and value sit behind the variable list, so their offset moves with it: after 2 drops
// of 32 bytes the item id starts at byte 70, after none at byte 6.
QM_RECORD(STDropInfos,
          Field(&R::sourceId), Field(&R::bossDrop), List<std::int8_t>(&R::drops), Field(&R::itemId), Field(&R::value));
QM_RECORD(STDropPickUp, Field(&R::serial), Field(&R::value));
QM_RECORD(STDropDelete, Field(&R::objectId));
QM_RECORD(STTradeRequestInfo, Field(&R::requesterId), WStr<21>(&R::name));
// The flag precedes the id here, unlike in the check mark record, where the id comes first.
QM_RECORD(STTradeAcceptInfo, Field(&R::accepted), Field(&R::characterId));
QM_RECORD(STTradeItemUpdate,
          Field(&R::characterId), Field(&R::action), Field(&R::item), List<std::uint16_t>(&R::sockets),
          Field(&R::broach), Field(&R::package));
QM_RECORD(STTradeMoneyInfo, Field(&R::characterId), Field(&R::money));
QM_RECORD(STTradeCheckInfo, Field(&R::characterId), Field(&R::checked));
QM_RECORD(STTradeCancelInfo, Field(&R::senderId), Field(&R::reason));
QM_RECORD(STPrivateShopStartInfo, Field(&R::ownerId), WStr<64>(&R::title));
QM_RECORD(STPrivateShopItemPrice, Field(&R::pos), Field(&R::price));
QM_RECORD(STPrivateShopStateInfo, Field(&R::ownerId), Field(&R::state));
QM_RECORD(STPrivateShopSellNotice, Field(&R::value), WStr<32>(&R::buyerName), Field(&R::itemId));
QM_RECORD(STPrivateShopItemSold, Field(&R::ownerId), Field(&R::serial));
QM_RECORD(STPrivateShopGoods, Field(&R::ownerId), List<std::int8_t>(&R::items));
// The limit is lower than the 64 units of the opening title, so a title that fits when the shop
// starts can be too long here.
QM_RECORD(STPrivateShopTitleInfo, Field(&R::ownerId), WStr<22>(&R::title));
QM_RECORD(STShopBuyResult, Field(&R::slots), Field(&R::price), Field(&R::moneyKind));
// Two lists with different counts, 16 bits for the appearances and 8 for the ids.
QM_RECORD(STCashBuyResult, List<std::int16_t>(&R::appearances), List<std::int8_t>(&R::ids));
QM_RECORD(STCashGiftResult, List<std::int8_t>(&R::ids));

/*
 * Describes each market record as a sequence of member pointers, from which the Wire templates
 * both read and write it. The sequence given here, not the member order of the struct, decides the
 * byte order, and each List argument sets the width of the count before its elements. Row records
 * are laid out ahead of the lists that carry them.
 */
#pragma once
// Wire layouts of the market records, in wire order.
#include "Network/Records/ExchangeRecords.h"
#include "Network/Records/ItemEnhanceRecordLayouts.h"
#include "Network/Records/ItemRecordLayouts.h"
#include "Network/Records/RecordCodec.h"

QM_RECORD(STExchangeItem,
          Field(&R::saleId), Field(&R::unitPrice), Field(&R::endTime), Field(&R::saleFlag), Field(&R::item),
          List<std::uint16_t>(&R::sockets), Field(&R::broach), Field(&R::package), WStr<20>(&R::sellerName));
// Not a variant of the search row: both times come before the flag, unitPrice comes after
// saleValue16, and there is no seller name.
QM_RECORD(STExchangeMyItem,
          Field(&R::saleId), Field(&R::expireTime), Field(&R::openTime), Field(&R::saleFlag), Field(&R::saleValue16),
          Field(&R::unitPrice), Field(&R::item), List<std::uint16_t>(&R::sockets), Field(&R::broach),
          Field(&R::package));
QM_RECORD(STExchangeSearchRequest,
          Field(&R::page), Field(&R::itemId), Field(&R::categoryA), Field(&R::categoryB), Field(&R::classFilter),
          Field(&R::rangeMin), Field(&R::rangeMax), Field(&R::stepValue), Field(&R::stepKind), Field(&R::value64),
          Field(&R::value32));
QM_RECORD(STExchangeSearchResult, Field(&R::page), Field(&R::pageCount), List<std::int16_t>(&R::items));
QM_RECORD(STExchangePriceEntry,
          Field(&R::entryValue), Field(&R::entryCount), Field(&R::entryValueA), Field(&R::entryValueB),
          WStr<20>(&R::entryName));
// The three prices follow the entries, so their offset depends on how many entries arrive and how
// long their names are.
QM_RECORD(STExchangePriceHistory,
          Field(&R::characterId), Field(&R::itemId), List<std::int16_t>(&R::entries), Field(&R::prices));
QM_RECORD(STExchangeInterestList, Field(&R::value), List<std::int16_t>(&R::itemIds));
QM_RECORD(STExchangeSellRequest,
          Field(&R::sellItemKey), Field(&R::sellCount), Field(&R::sellByteA), Field(&R::sellSlot16),
          Field(&R::unitPrice), Field(&R::sellSwitchA), Field(&R::sellSwitchB), Field(&R::sellSwitchC));
QM_RECORD(STExchangeBuyResult, Field(&R::result), Field(&R::exchangeId), Field(&R::count));
// The trailer is present even when the list is empty.
QM_RECORD(STExchangeMyList, List<std::int16_t>(&R::items), Field(&R::trailer));

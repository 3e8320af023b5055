/*
 * Lists the wire fields of the item messages in the order they are sent, for the generic reader
 * and writer to follow. Small records such as the item place and the request stamp are laid out
 * first, then reused as fields or list elements of larger ones. The type given to a list is its
 * count on the wire, so changing it shifts everything that follows. Members missing from a layout
 * would not travel, so a new member needs an entry here as well as in the struct.
 */
#pragma once
// Wire layouts of the item group's message bodies, in wire order.
#include "Network/Records/InventoryRecords.h"
#include "Network/Records/ItemRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/StateRecordLayouts.h"

QM_RECORD(STRequestStamp, Field(&R::sequence), Field(&R::tickTime));
QM_RECORD(STItemPlace, Field(&R::invenType), Field(&R::itemId), Field(&R::slotPos));
// The signed byte is the count; the kinds themselves are unsigned bytes.
QM_RECORD(STStorageKindList, List<std::int8_t>(&R::kinds));
QM_RECORD(STItemMoveInfo, Field(&R::from), Field(&R::to));
QM_RECORD(STItemMoveRequest, Field(&R::move), Field(&R::stamp));
// The target has no item id, unlike the full place used by a move or a combine: 7 + 1 + 2 + 2 = 12
// bytes.
QM_RECORD(STItemDivideInfo, Field(&R::from), Field(&R::targetInvenType), Field(&R::targetSlot), Field(&R::count));
QM_RECORD(STItemCombineInfo, Field(&R::from), Field(&R::to), Field(&R::count));
QM_RECORD(STItemUseInfo, Field(&R::pos), Field(&R::value), Field(&R::valueByte));
QM_RECORD(STMoneyMoveInfo, Field(&R::direction), Field(&R::amount));
QM_RECORD(STItemUseSelectInfo, Field(&R::pos), List<std::int8_t>(&R::choices));
QM_RECORD(STQuickSlotCard, Field(&R::slotIndex), Field(&R::values));
QM_RECORD(STQuickSlotCardList, List<std::int32_t>(&R::cards));
QM_RECORD(STOpenSlotEntry, Field(&R::invenType), Field(&R::value), Field(&R::valueByte));
QM_RECORD(STOpenSlotInfo, List<std::int8_t>(&R::entries));
QM_RECORD(STItemMoveResult, Field(&R::from), Field(&R::to), Field(&R::firstByte), Field(&R::secondByte));
QM_RECORD(STItemMoveResultList, List<std::int8_t>(&R::moves));
QM_RECORD(STItemDivideResult,
          Field(&R::value), Field(&R::invenType), Field(&R::firstValue), Field(&R::secondValue), Field(&R::newStack));
// The two stacks are not adjacent: a byte and a 32-bit value separate them, and two more bytes
// follow the second.
QM_RECORD(STItemCombineResult,
          Field(&R::value), Field(&R::first), Field(&R::firstByte), Field(&R::secondValue), Field(&R::second),
          Field(&R::secondByte), Field(&R::thirdByte));
QM_RECORD(STItemUseResult,
          Field(&R::values), List<std::int8_t>(&R::rewards), Field(&R::firstValue), Field(&R::secondValue));
QM_RECORD(STItemReduce, Field(&R::reason), Field(&R::pos), Field(&R::newCount));
QM_RECORD(STItemLineUpEntry, Field(&R::invenType), Field(&R::slotPos), Field(&R::serial), Field(&R::count));
// The count is unsigned here, so up to 65535 entries of 13 bytes can be expressed.
QM_RECORD(STItemLineUp, List<std::uint16_t>(&R::entries));
QM_RECORD(STQuickSlotValues, Field(&R::values));
QM_RECORD(STCardDeckPage, Field(&R::pageIndex), WStr<12>(&R::name), Field(&R::cards));
// currentPage follows the pages, whose names vary in length, so it can be reached only after every
// page is decoded.
QM_RECORD(STCardDeckPageList, List<std::int32_t>(&R::pages), Field(&R::currentPage));
// The five values take a fixed 20 bytes, and the page count comes right after them.
QM_RECORD(STQuickSlotLoad, Field(&R::values), Field(&R::cardPages));
QM_RECORD(STItemEnduranceEntry, Field(&R::serial), Field(&R::durability));
QM_RECORD(STItemEnduranceList, List<std::int8_t>(&R::entries));
QM_RECORD(STItemCoolTime, Field(&R::coolTimeGroup), Field(&R::firstTime), Field(&R::secondTime));
QM_RECORD(STItemCoolTimeList, List<std::int32_t>(&R::coolTimes));
QM_RECORD(STItemSerialPair, Field(&R::value), Field(&R::valueByte), Field(&R::serial));
QM_RECORD(STItemSerialPairList, List<std::int8_t>(&R::entries));
QM_RECORD(STSerialValue, Field(&R::value), Field(&R::serial));
QM_RECORD(STAppearanceList, List<std::int16_t>(&R::entries));
QM_RECORD(STProductionEntry, Field(&R::firstValue), Field(&R::secondValue), Field(&R::count), Field(&R::value64));
// The trailer byte comes after the last entry; with no entries the body is the 4-byte count and
// this byte.
QM_RECORD(STProductionList, List<std::int32_t>(&R::entries), Field(&R::trailer));
QM_RECORD(STItemBreakInfo, Field(&R::pos), Field(&R::serial), Field(&R::count));
QM_RECORD(STItemAddSlot, Field(&R::invenType), Field(&R::extraRows), Field(&R::slotCount));
QM_RECORD(STItemMoveBt, Field(&R::objectId), Field(&R::items));
QM_RECORD(STItemRepairResult, Field(&R::item), Field(&R::value), Field(&R::cost));
QM_RECORD(STItemRepairNpcResult, Field(&R::item), Field(&R::cost));
QM_RECORD(STItemRepairListResult, Field(&R::items), Field(&R::cost));
QM_RECORD(STItemEvolutionResult, Field(&R::result), Field(&R::serial));
QM_RECORD(STItemEnhanceAck, Field(&R::value), Field(&R::items));

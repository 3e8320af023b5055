/*
 * Lists, for each helper record, the members that go on the wire and their order, so one
 * description can serve both reading and writing. A nested record is laid out ahead of the records
 * that hold it: stat and support come before the helper, and the helper before the list and the
 * answers. Order here is the protocol itself: swapping two entries of equal size still compiles
 * and keeps every size check true, yet exchanges their values.
 */
#pragma once
// Wire layouts of the helper companion records, in wire order.
#include "Network/Records/HelperRecords.h"
#include "Network/Records/ItemRecordLayouts.h"
#include "Network/Records/RecordCodec.h"

QM_RECORD(STHelperStat, Field(&R::statIndex), Field(&R::statValue));
QM_RECORD(STHelperSupport,
          Field(&R::supportFriendId), Field(&R::supportKind), Field(&R::supportValue), Field(&R::supportTime));
// The two stat lists sit before order, so the offset of order depends on both counts; with both
// empty it is the last of the 27 bytes besides equipment.
QM_RECORD(STHelperInfo,
          Field(&R::helperId), Field(&R::equip), Field(&R::support), Field(&R::summoned),
          List<std::int16_t>(&R::stats), List<std::int16_t>(&R::bonusStats), Field(&R::order));
QM_RECORD(STHelperList, Field(&R::value), List<std::int16_t>(&R::helpers), Field(&R::autoSummon));
QM_RECORD(STHelperSummonRequest, Field(&R::summon), Field(&R::helperId));
QM_RECORD(STHelperSummonResult, Field(&R::value), Field(&R::helperId), Field(&R::summon), Field(&R::helper));
QM_RECORD(STHelperStatList, List<std::int16_t>(&R::stats));
// Each map entry is a helper id followed by that helper's own int16-counted stat list, so entries
// differ in length.
QM_RECORD(STHelperStatUpdate, MapFirst<std::int16_t>(&R::helpers));
QM_RECORD(STHelperSupportInfo,
          Field(&R::registeredId), Field(&R::orbKind), Field(&R::value), Field(&R::rewardTime),
          Field(&R::rewardLocked), Field(&R::flag));
QM_RECORD(STHelperSupportRegister, Field(&R::result), Field(&R::info));
QM_RECORD(STHelperSupportEntry,
          Field(&R::ownerId), Field(&R::orbKind), Field(&R::valueA), Field(&R::entryValue64), Field(&R::valueB),
          WStr<20>(&R::ownerName), Field(&R::displayNumber), Field(&R::characterClass), Field(&R::photoVariant),
          Field(&R::valueC), Field(&R::valueD));
QM_RECORD(STHelperSupportList, List<std::int16_t>(&R::entries));
QM_RECORD(STHelperSupportEquipResult, Field(&R::values), Field(&R::helper));
QM_RECORD(STHelperEquipRequest,
          Field(&R::srcStorage), Field(&R::itemId), Field(&R::srcSlot), Field(&R::itemSerial), Field(&R::helperId),
          Field(&R::oldItemId), Field(&R::helperSlot), Field(&R::oldItemSerial));
QM_RECORD(STHelperEquipResult, Field(&R::result), Field(&R::helper));
QM_RECORD(STHelperSyncPosition, Field(&R::objectId), Field(&R::position));
QM_RECORD(STHelperAutoSummon, Field(&R::value), Field(&R::autoSummon));
QM_RECORD(STHelperOrderChange,
          Field(&R::reserved), Field(&R::helperIdA), Field(&R::orderA), Field(&R::helperIdB), Field(&R::orderB),
          Field(&R::result));

#pragma once
// Wire layouts of the item records, in wire order.
#include "Network/Records/ItemRecords.h"
#include "Network/Records/RecordCodec.h"

QM_RECORD(STItemOption, Field(&R::optionId), Field(&R::optionValue));

QM_RECORD(STItemInfo,
          QM_FIELD(itemId), QM_FIELD(serial), QM_FIELD(count), QM_FIELD(state), QM_FIELD(options),
          QM_FIELD(upgrade), QM_FIELD(durability), QM_FIELD(flagB), QM_FIELD(value64), QM_FIELD(flagC),
          QM_FIELD(flagD), QM_FIELD(flagA), QM_FIELD(value32),
          NStr<STItemInfo::kBroachStateLength>(&R::broachState), QM_FIELD(flagE), QM_FIELD(flagF),
          QM_FIELD(flagG), QM_FIELD(valueA), QM_FIELD(valueB), QM_FIELD(valueC), QM_FIELD(flagH),
          QM_FIELD(dyeId), QM_FIELD(flagI));
// Copied in six blocks: serial to state (11 bytes), upgrade to flagB (3),
// value64 to flagA (11), flagE to flagG (3), valueA to flagH (13), dyeId and
// flagI (5). The alignment leaves gaps around itemId, the options (each
// padded between its id and its value) and value32, which are read alone.
static_assert(Wire::Elem<STItemInfo>::kBlocks == 6);

QM_RECORD(STItemPos, Field(&R::invenType), Field(&R::slotPos));
QM_RECORD(STItemSlotInfo, Field(&R::pos), Field(&R::item));
QM_RECORD(STItemInfoList, List<std::int32_t>(&R::items), Field(&R::trailer));
QM_RECORD(STRewardItem, Field(&R::itemId), Field(&R::count), Field(&R::kind));
QM_RECORD(STRewardItemList, List<std::int8_t>(&R::rewards));
QM_RECORD(STItemSocketInfo, Field(&R::serial), Field(&R::socketValue), Field(&R::socketCount), Field(&R::options));
QM_RECORD(STItemBroachInfo, Field(&R::serial), Field(&R::values));
QM_RECORD(STItemSocketList, List<std::uint16_t>(&R::sockets));
QM_RECORD(STItemBroachList, List<std::uint16_t>(&R::broaches));

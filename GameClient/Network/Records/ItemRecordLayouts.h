#pragma once
// Wire layouts of the item records, in wire order.
#include "Network/Records/ItemRecords.h"
#include "Network/Records/RecordCodec.h"

QM_RECORD(STItemOption, Field(&R::optionId), Field(&R::optionValue));

QM_RECORD(STItemInfo,
          Field(&R::itemId), Field(&R::serial), Field(&R::count), Field(&R::state), Field(&R::options),
          Field(&R::upgrade), Field(&R::durability), Field(&R::flagB), Field(&R::value64), Field(&R::flagC),
          Field(&R::flagD), Field(&R::flagA), Field(&R::value32),
          NStr<STItemInfo::kBroachStateLength>(&R::broachState), Field(&R::flagE), Field(&R::flagF),
          Field(&R::flagG), Field(&R::valueA), Field(&R::valueB), Field(&R::valueC), Field(&R::flagH),
          Field(&R::dyeId), Field(&R::flagI));

QM_RECORD(STItemPos, Field(&R::invenType), Field(&R::slotPos));
QM_RECORD(STItemSlotInfo, Field(&R::pos), Field(&R::item));
QM_RECORD(STItemInfoList, List<std::int32_t>(&R::items), Field(&R::trailer));
QM_RECORD(STRewardItem, Field(&R::itemId), Field(&R::count), Field(&R::kind));
QM_RECORD(STRewardItemList, List<std::int8_t>(&R::rewards));
QM_RECORD(STItemSocketInfo, Field(&R::serial), Field(&R::socketValue), Field(&R::socketCount), Field(&R::options));
QM_RECORD(STItemBroachInfo, Field(&R::serial), Field(&R::values));
QM_RECORD(STItemSocketList, List<std::uint16_t>(&R::sockets));
QM_RECORD(STItemBroachList, List<std::uint16_t>(&R::broaches));

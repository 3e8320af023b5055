#pragma once
// Wire layouts of the crafting result bodies, in wire order.
#include "Network/Records/CraftResultRecords.h"
#include "Network/Records/ItemRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/StateRecordLayouts.h"

QM_RECORD(STItemUpgradeResult, Field(&R::objectId), Field(&R::result), Field(&R::item));
QM_RECORD(STItemSerialResult, Field(&R::serial), Field(&R::result));
QM_RECORD(STItemRecordBody, Field(&R::item));
QM_RECORD(STItemSocketLoad, List<std::uint16_t>(&R::sockets), Field(&R::clearFlag));
QM_RECORD(STItemBroachLoad, List<std::uint16_t>(&R::broaches), Field(&R::clearFlag));
QM_RECORD(STItemBroachUpdate, List<std::uint16_t>(&R::broaches), List<std::uint8_t>(&R::removed));
QM_RECORD(STAkashicDisassembleResult, Field(&R::showFlag), List<std::int32_t>(&R::entries));
QM_RECORD(STAkashicComposeResult, Field(&R::serial), Field(&R::progress), Field(&R::value));

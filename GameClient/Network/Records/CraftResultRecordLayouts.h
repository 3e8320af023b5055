#pragma once
// Wire layouts of the crafting result bodies, in wire order.
#include "Network/Records/CraftResultRecords.h"
#include "Network/Records/ItemRecordLayouts.h"
#include "Network/Records/RecordCodec.h"

QM_RECORD(STItemUpgradeResult, Field(&R::objectId), Field(&R::result), Field(&R::item));
QM_RECORD(STItemSerialResult, Field(&R::serial), Field(&R::result));
QM_RECORD(STItemRecordBody, Field(&R::item));

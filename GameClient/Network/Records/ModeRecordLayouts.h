#pragma once
// Wire layouts of the mode records, in wire order.
#include "Network/Records/ModeRecords.h"
#include "Network/Records/RecordCodec.h"

QM_RECORD(STIdValueList, Field(&R::id), List<std::int16_t>(&R::values));

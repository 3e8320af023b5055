#pragma once
// Wire layouts of the mission and statistics records, in wire order.
#include "Network/Records/MissionRecords.h"
#include "Network/Records/RecordCodec.h"

QM_RECORD(STUserStatistic, Field(&R::statKind), Field(&R::statValue), Field(&R::statValueA), Field(&R::statValueB));

#include "Network/Records/MissionRecords.h"

#include "Network/Records/MissionRecordLayouts.h"

static_assert(Wire::kWireSize<STUserStatistic> == 21);

bool ReadUserStatisticList(XPacket& packet, std::vector<STUserStatistic>& list) {
    return Wire::ReadList<std::int16_t>(packet, list, "user statistic list");
}

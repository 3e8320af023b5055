#pragma once
// Progress records of the character's long-running goals that other
// families nest: the user statistics. Wire layouts: MissionRecordLayouts.h.
#include <cstdint>
#include <vector>

class XPacket;

// One user statistic (21 bytes); the achievement manager keeps one per kind.
struct STUserStatistic {
    std::uint8_t statKind = 0;
    std::uint32_t statValue = 0;
    std::uint64_t statValueA = 0;
    std::uint64_t statValueB = 0;

    bool operator==(const STUserStatistic&) const = default;
};

// int16 count, then the statistics, appended in wire order.
[[nodiscard]] bool ReadUserStatisticList(XPacket& packet, std::vector<STUserStatistic>& list);

#include "Network/Records/NpcRecords.h"

#include "GamePlugin/CDebugLog.h"
#include "Network/Records/NpcRecordLayouts.h"

static_assert(Wire::kWireSize<STNpcInfo> == 49);
static_assert(Wire::kMinWireSize<STMonsterInfo> == 49 + 51);
static_assert(Wire::kWireSize<STStatValue> == 5);
static_assert(Wire::kWireSize<STObjectMoveSync> == 28);

std::size_t ApplyMonsterStats(std::span<const STStatValue> stats, std::span<float> moverStats) {
    std::size_t stored = 0;
    for (const STStatValue& stat : stats) {
        if (stat.statIndex >= moverStats.size()) {
            CDebugLog::ShowLog(1, "ApplyMonsterStats>> stat index %u is outside the mover's %zu stats; skipped",
                               static_cast<unsigned>(stat.statIndex), moverStats.size());
            continue;
        }
        moverStats[stat.statIndex] = stat.statValue;
        ++stored;
    }
    return stored;
}

bool ReadNpcInfo(XPacket& packet, STNpcInfo& npc) { return Wire::ReadRecord(packet, npc); }
bool ReadMonsterInfo(XPacket& packet, STMonsterInfo& monster) { return Wire::ReadRecord(packet, monster); }
bool ReadMonsterInfoList(XPacket& packet, std::vector<STMonsterInfo>& monsters) {
    return Wire::ReadList<std::int8_t>(packet, monsters, "monster list");
}
bool ReadObjectIdList(XPacket& packet, std::vector<std::uint32_t>& objectIds) {
    return Wire::ReadList<std::int8_t>(packet, objectIds, "object id list");
}
bool ReadObjectMoveSync(XPacket& packet, STObjectMoveSync& move) { return Wire::ReadRecord(packet, move); }
bool ReadObjectMoveSyncList(XPacket& packet, std::vector<STObjectMoveSync>& moves) {
    return Wire::ReadList<std::int8_t>(packet, moves, "object move list");
}
void CopyNpcInfo(STNpcInfo& target, const STNpcInfo& source) { target = source; }

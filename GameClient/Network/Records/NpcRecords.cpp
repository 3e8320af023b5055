/*
 * Decodes what comes into view and refuses anything placed at a position or direction that is not
 * finite. The NPC and monster readers decode into a local, check it, and only then hand it to the
 * caller, so a failure leaves the caller's data as it was. Id and move lists go straight through
 * the codec.
 */
#include "Network/Records/NpcRecords.h"

#include <utility>

#include "GamePlugin/CDebugLog.h"
#include "Network/Records/NpcRecordLayouts.h"

static_assert(Wire::kWireSize<STNpcInfo> == 49);
// 29 bytes of fixed fields, a count, 20 more bytes and a second count make the 51, with both lists
// empty.
static_assert(Wire::kMinWireSize<STMonsterInfo> == 49 + 51);
static_assert(Wire::kWireSize<STStatValue> == 5);
static_assert(Wire::kWireSize<STObjectMoveSync> == 28);

namespace {
// A template because a span of monsters does not convert to a span of their NPC base: the elements
// differ in size. An empty span passes.
template <class Info>
bool AllPlacedFinitely(std::span<const Info> infos, const char* what) {
    for (const Info& info : infos) {
        if (HasFinitePlacement(info.header)) continue;
        CDebugLog::ShowLog(1, "%s>> object %u placed where no number is; dropped", what,
                           static_cast<unsigned>(info.objectId));
        return false;
    }
    return true;
}
}  // namespace

bool HasFinitePlacements(std::span<const STNpcInfo> npcs, const char* what) { return AllPlacedFinitely(npcs, what); }
bool HasFinitePlacements(std::span<const STMonsterInfo> monsters, const char* what) {
    return AllPlacedFinitely(monsters, what);
}

bool ReadNpcInfo(XPacket& packet, STNpcInfo& npc) {
    STNpcInfo work;
    if (!Wire::ReadRecord(packet, work) || !HasFinitePlacements(std::span<const STNpcInfo>(&work, 1), "ReadNpcInfo"))
        return false;
    npc = work;
    return true;
}
bool ReadMonsterInfo(XPacket& packet, STMonsterInfo& monster) {
    // Starts from the caller's monster, so header members outside the layout begin with its
    // values, where ReadNpcInfo begins with defaults.
    STMonsterInfo work(monster);
    if (!Wire::ReadRecord(packet, work) ||
        !HasFinitePlacements(std::span<const STMonsterInfo>(&work, 1), "ReadMonsterInfo"))
        return false;
    monster = std::move(work);
    return true;
}
bool ReadMonsterInfoList(XPacket& packet, std::vector<STMonsterInfo>& monsters) {
    std::vector<STMonsterInfo> work;
    if (!Wire::ReadList<std::int8_t>(packet, work, "monster list") ||
        !HasFinitePlacements(std::span<const STMonsterInfo>(work), "ReadMonsterInfoList"))
        return false;
    // Appends behind what the caller already holds; one bad entry drops the whole message, not
    // just itself.
    for (STMonsterInfo& monster : work) monsters.push_back(std::move(monster));
    return true;
}
bool ReadObjectIdList(XPacket& packet, std::vector<std::uint32_t>& objectIds) {
    return Wire::ReadList<std::int8_t>(packet, objectIds, "object id list");
}
bool ReadObjectMoveSync(XPacket& packet, STObjectMoveSync& move) { return Wire::ReadRecord(packet, move); }
bool ReadObjectMoveSyncList(XPacket& packet, std::vector<STObjectMoveSync>& moves) {
    return Wire::ReadList<std::int8_t>(packet, moves, "object move list");
}
// Given monsters, this copies their NPC part alone, whole header included, and leaves stats and
// buffs untouched.
void CopyNpcInfo(STNpcInfo& target, const STNpcInfo& source) { target = source; }

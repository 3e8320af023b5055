#pragma once
// NPC and monster in/out records (main 4) and the multi-object move notice
// (main 5, sub 15); and the rule that puts a monster's stats into the
// mover's stat array. Wire layouts: NpcRecordLayouts.h.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include <boost/container/small_vector.hpp>

#include "Network/Records/CharacterRecords.h"

class XPacket;

// An NPC as it comes into view (49 bytes). Position and direction live in the
// embedded header, whose map id stays -1 (the wire carries no map id).
struct STNpcInfo {
    std::uint32_t objectId = 0;
    STObjectInfoHeader header;
    std::uint64_t hp = 0;
    std::uint64_t maxHp = 0;  // not used
    std::uint32_t waypointId = 0;
    std::uint32_t sectorId = 0;
    std::uint8_t level = 0;
    std::uint32_t tableId = 0;  // NPC or monster table key

    bool operator==(const STNpcInfo&) const = default;
};

// One stat by stat index (5 bytes). Packed as it travels, so that a list of
// them is read and written as one block.
#pragma pack(push, 1)
struct STStatValue {
    std::uint8_t statIndex = 0;
    float statValue = 0.0f;

    bool operator==(const STStatValue&) const = default;
};
#pragma pack(pop)

// A monster as it comes into view: the NPC part, then 51 bytes and its two
// lists (their counts taken unsigned, 0 to 255). A monster usually has about
// ten stats and a few buffs, so the lists keep that many inline: a message of
// a hundred monsters then decodes without an allocation per monster.
struct STMonsterInfo : STNpcInfo {
    // A constructor of its own: a monster made empty in a list (as the decoder
    // does) then gets its members' initial values only, instead of first
    // having all its bytes, the lists' inline room with them, zeroed.
    STMonsterInfo() noexcept {}

    std::uint32_t ownerId = 0;     // -1: none
    std::uint32_t spawnBoxId = 0;  // 0 or less: none
    std::uint32_t actionState = 0;
    std::uint8_t monsterFlag = 0;
    double superArmor = 0.0;
    double maxSuperArmor = 0.0;
    boost::container::small_vector<STStatValue, 16> stats;
    std::uint64_t monsterHp = 0;
    std::uint64_t monsterMaxHp = 0;
    float gaugeValue = 0.0f;
    boost::container::small_vector<STBuffInfo, 8> buffs;

    bool operator==(const STMonsterInfo&) const = default;
};

// One entry of the multi-object move notice (28 bytes).
struct STObjectMoveSync {
    std::uint32_t objectId = 0;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float direction = 0.0f;
    std::uint32_t animKey = 0;
    float moveValue = 0.0f;

    bool operator==(const STObjectMoveSync&) const = default;
};

// The counted bodies: a count byte (at most 127) or an int16 count.
struct STNpcInList {
    std::vector<STNpcInfo> npcs;

    bool operator==(const STNpcInList&) const = default;
};
struct STNpcInfos {
    std::vector<STNpcInfo> npcs;

    bool operator==(const STNpcInfos&) const = default;
};
struct STMonsterInList {
    std::vector<STMonsterInfo> monsters;

    bool operator==(const STMonsterInList&) const = default;
};
struct STMonsterInfos {
    std::vector<STMonsterInfo> monsters;

    bool operator==(const STMonsterInfos&) const = default;
};
struct STObjectIdList {
    std::vector<std::uint32_t> objectIds;  // a count byte, at most 127

    bool operator==(const STObjectIdList&) const = default;
};
struct STObjectMoveSyncList {
    std::vector<STObjectMoveSync> moves;  // a count byte, at most 127

    bool operator==(const STObjectMoveSyncList&) const = default;
};

// An NPC or monster coming into view, or a list of them: refused (logged,
// nothing taken) when any position or direction is not finite, as a body that
// does not read.
[[nodiscard]] bool ReadNpcInfo(XPacket& packet, STNpcInfo& npc);
[[nodiscard]] bool ReadMonsterInfo(XPacket& packet, STMonsterInfo& monster);
[[nodiscard]] bool ReadMonsterInfoList(XPacket& packet, std::vector<STMonsterInfo>& monsters);
// Whether every NPC or monster of a read body is placed at finite numbers
// (logs the first that is not, naming the handler).
bool HasFinitePlacements(std::span<const STNpcInfo> npcs, const char* what);
bool HasFinitePlacements(std::span<const STMonsterInfo> monsters, const char* what);
[[nodiscard]] bool ReadObjectIdList(XPacket& packet, std::vector<std::uint32_t>& objectIds);
[[nodiscard]] bool ReadObjectMoveSync(XPacket& packet, STObjectMoveSync& move);
[[nodiscard]] bool ReadObjectMoveSyncList(XPacket& packet, std::vector<STObjectMoveSync>& moves);
void CopyNpcInfo(STNpcInfo& target, const STNpcInfo& source);

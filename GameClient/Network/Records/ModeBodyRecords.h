#pragma once
// Message bodies of the mode group (main 51): matching, the battle operation
// mode, the roguelike mode and the battle room. The records other families
// nest (STIdValueList) are in ModeRecords.h, the PvP match entry in
// StateRecords.h. Wire layouts: ModeBodyRecordLayouts.h.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Network/Records/ModeRecords.h"
#include "Network/Records/SkillRecords.h"
#include "Network/Records/StateRecords.h"

class XPacket;

struct STMatchingEnterRequest {
    std::uint16_t values16[2] = {};

    bool operator==(const STMatchingEnterRequest&) const = default;
};

struct STPvpMatchingEnterRequest {
    std::uint16_t values16[2] = {};
    std::uint8_t valueByte = 0;

    bool operator==(const STPvpMatchingEnterRequest&) const = default;
};

// A uint16 count of the skill ids, then the ids.
struct STPvpSkillExcludeRequest {
    std::uint32_t value = 0;
    std::vector<std::uint32_t> skillIds;

    bool operator==(const STPvpSkillExcludeRequest&) const = default;
};

// A friendly-match challenge, the same both ways.
struct STFriendlyMatchInfo {
    std::uint32_t firstId = 0;
    std::uint32_t secondId = 0;
    std::uint16_t values16[2] = {};
    std::uint8_t valueByte = 0;
    std::uint32_t values[2] = {};

    bool operator==(const STFriendlyMatchInfo&) const = default;
};

// One matched player.
struct STMatchMemberInfo {
    std::uint32_t id = 0;
    std::uint32_t value = 0;
    std::uint16_t value16 = 0;
    std::uint8_t bytes[3] = {};
    std::uint32_t values[2] = {};
    std::uint64_t value64 = 0;
    std::wstring name;  // at most 20 units
    std::uint32_t lastValues[2] = {};

    bool operator==(const STMatchMemberInfo&) const = default;
};

struct STMatchResult {
    std::uint32_t values[2] = {};
    std::uint16_t value16 = 0;
    std::vector<STMatchMemberInfo> members;  // int16 count

    bool operator==(const STMatchResult&) const = default;
};

// A time window in server seconds; taken only when both times are above 0.
struct STMatchTimeWindow {
    std::uint64_t startTime = 0;
    std::uint64_t endTime = 0;

    bool operator==(const STMatchTimeWindow&) const = default;
};
struct STMatchStateInfo {
    static constexpr int kWindows = 3;
    std::uint32_t value = 0;
    STMatchTimeWindow windows[kWindows];

    bool operator==(const STMatchStateInfo&) const = default;
};

struct STPvpMatchList {
    std::uint32_t values[2] = {};
    std::uint16_t value16 = 0;
    std::vector<STPvpMatchEntry> entries;  // int16 count

    bool operator==(const STPvpMatchList&) const = default;
};

// One participant of the battle operation mode.
struct STBattleOperationEntry {
    std::uint32_t value = 0;
    std::uint32_t characterId = 0;
    std::wstring name;  // at most 20 units
    std::uint32_t team = 0;
    std::uint32_t points = 0;
    std::uint16_t value16 = 0;
    std::uint8_t valueByte = 1;

    bool operator==(const STBattleOperationEntry&) const = default;
};
struct STBattleOperationInfo {
    std::uint32_t values[6] = {};
    std::vector<STBattleOperationEntry> entries;  // int16 count

    bool operator==(const STBattleOperationInfo&) const = default;
};

// One ranking row of the battle operation mode.
struct STBattleOperationRank {
    std::uint32_t id = 0;
    std::uint16_t rank = 0;
    std::wstring name;  // at most 20 units
    std::uint32_t points = 0;
    std::uint32_t rewardItem = 0;  // tb_Item id
    std::uint32_t rewardCount = 0;
    std::uint8_t rankByte = 1;
    std::uint8_t left = 0;  // not 0: the player left before the end
    std::uint8_t level = 0;
    std::uint8_t characterClass = 0;
    std::uint32_t lastValues[2] = {};

    bool operator==(const STBattleOperationRank&) const = default;
};
// The ranking: the trailing byte is read whatever the count says.
struct STBattleOperationRankList {
    std::vector<STBattleOperationRank> ranks;  // int16 count
    std::uint8_t trailer = 0;

    bool operator==(const STBattleOperationRankList&) const = default;
};

// The names the arena and operation handlers give these records.
using STArenaMatchPlayer = STMatchMemberInfo;
using STOperationPlayer = STBattleOperationEntry;
using STOperationResult = STBattleOperationRank;

// (16 bytes)
struct STRoguelikeValue {
    std::uint32_t values[4] = {};

    bool operator==(const STRoguelikeValue&) const = default;
};
struct STRoguelikeValueList {
    std::vector<STRoguelikeValue> entries;  // int16 count

    bool operator==(const STRoguelikeValueList&) const = default;
};

// The three values behind a shop entry's key.
struct STRoguelikeShopEntry {
    std::uint32_t values[3] = {};

    bool operator==(const STRoguelikeShopEntry&) const = default;
};
// A repeated key keeps its first entry.
struct STRoguelikeShopInfo {
    std::uint32_t value = 0;
    std::map<std::uint32_t, STRoguelikeShopEntry> entries;  // int16 count

    bool operator==(const STRoguelikeShopInfo&) const = default;
};
struct STRoguelikeShopState {
    STRoguelikeShopInfo shop;
    std::vector<std::uint32_t> values;  // int16 count

    bool operator==(const STRoguelikeShopState&) const = default;
};

struct STBattleRoomEntry {
    std::uint32_t value = 0;
    std::vector<STSkillQuickSlotEntry> quickSlots;  // a count byte, at most 127
    STIdValueList idValues;

    bool operator==(const STBattleRoomEntry&) const = default;
};

// Two groups by key; a repeated key keeps its first entry.
struct STBattleRoomInfo {
    std::int16_t value16 = 0;
    std::uint8_t bytes[2] = {};
    std::uint32_t value = 0;
    std::uint8_t moreBytes[6] = {};
    std::map<std::uint32_t, STIdValueList> groupA;  // int16 count
    std::map<std::uint32_t, STIdValueList> groupB;  // int16 count

    bool operator==(const STBattleRoomInfo&) const = default;
};

struct STBattleRoomResult {
    std::uint8_t bytes[2] = {};
    std::uint64_t value64 = 0;
    std::uint32_t values[4] = {};

    bool operator==(const STBattleRoomResult&) const = default;
};

bool WriteMatchingEnterRequest(XPacket& packet, const STMatchingEnterRequest& request);
bool WritePvpMatchingEnterRequest(XPacket& packet, const STPvpMatchingEnterRequest& request);
bool WritePvpSkillExcludeRequest(XPacket& packet, const STPvpSkillExcludeRequest& request);
bool WriteFriendlyMatchInfo(XPacket& packet, const STFriendlyMatchInfo& info);
[[nodiscard]] bool ReadFriendlyMatchInfo(XPacket& packet, STFriendlyMatchInfo& info);
[[nodiscard]] bool ReadMatchMemberInfo(XPacket& packet, STMatchMemberInfo& member);
[[nodiscard]] bool ReadMatchResult(XPacket& packet, STMatchResult& result);
[[nodiscard]] bool ReadMatchStateInfo(XPacket& packet, STMatchStateInfo& state);
[[nodiscard]] bool ReadPvpMatchList(XPacket& packet, STPvpMatchList& list);
[[nodiscard]] bool ReadBattleOperationInfo(XPacket& packet, STBattleOperationInfo& info);
[[nodiscard]] bool ReadBattleOperationRank(XPacket& packet, STBattleOperationRank& rank);
[[nodiscard]] bool ReadBattleOperationRankList(XPacket& packet, STBattleOperationRankList& list);
[[nodiscard]] bool ReadRoguelikeValueList(XPacket& packet, std::vector<STRoguelikeValue>& entries);
[[nodiscard]] bool ReadRoguelikeShopInfo(XPacket& packet, STRoguelikeShopInfo& shop);
[[nodiscard]] bool ReadRoguelikeShopState(XPacket& packet, STRoguelikeShopState& state);
[[nodiscard]] bool ReadBattleRoomEntry(XPacket& packet, STBattleRoomEntry& entry);
[[nodiscard]] bool ReadBattleRoomInfo(XPacket& packet, STBattleRoomInfo& info);
[[nodiscard]] bool ReadBattleRoomResult(XPacket& packet, STBattleRoomResult& result);

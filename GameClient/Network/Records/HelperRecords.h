#pragma once
// Helper companion records (main 39): the helper list, summon and recall,
// equipment, order, the two stat lists per helper and the support-orb
// registry; and the rule that spreads a stat list over the helper
// controller's 77 stat slots. Wire layouts: HelperRecordLayouts.h.
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Network/Records/ItemRecords.h"

class XPacket;

// One stat of a helper (5 bytes); valid indexes are 0 to 76.
struct STHelperStat {
    std::uint8_t statIndex = 0;
    float statValue = 0.0f;

    bool operator==(const STHelperStat&) const = default;
};

// The borrowed support orb of a helper (17 bytes), copied as a unit.
struct STHelperSupport {
    std::uint32_t supportFriendId = 0;  // 0 when none
    std::uint8_t supportKind = 0;       // 0 or 1
    float supportValue = 0.0f;
    std::uint64_t supportTime = 0;

    bool operator==(const STHelperSupport&) const = default;
};

// One helper: three equipment slots and 27 bytes besides when both stat
// lists are empty.
struct STHelperInfo {
    static constexpr int kEquipSlots = 3;
    std::uint32_t helperId = 0;  // helper and monster table key; the summoned helper's object id
    STItemInfo equip[kEquipSlots];
    STHelperSupport support;
    std::uint8_t summoned = 0;
    std::vector<STHelperStat> stats;       // int16 count
    std::vector<STHelperStat> bonusStats;  // int16 count
    std::uint8_t order = 0;                // position in the list, from 1

    bool operator==(const STHelperInfo&) const = default;
};

struct STHelperList {
    std::uint32_t value = 0;  // not used
    std::vector<STHelperInfo> helpers;  // int16 count
    std::uint8_t autoSummon = 0;

    bool operator==(const STHelperList&) const = default;
};

struct STHelperSummonRequest {
    std::uint8_t summon = 0;  // 1 summon, 0 recall
    std::uint32_t helperId = 0;

    bool operator==(const STHelperSummonRequest&) const = default;
};

struct STHelperSummonResult {
    std::uint32_t value = 0;  // not used
    std::uint32_t helperId = 0;
    std::uint8_t summon = 0;  // 0: the helper was called back
    STHelperInfo helper;  // replaces the stored helper in every case

    bool operator==(const STHelperSummonResult&) const = default;
};

struct STHelperStatList {
    std::vector<STHelperStat> stats;  // int16 count

    bool operator==(const STHelperStatList&) const = default;
};
// The stat update by helper id; a repeated id keeps the first list.
struct STHelperStatUpdate {
    std::map<std::uint32_t, STHelperStatList> helpers;  // int16 count

    bool operator==(const STHelperStatUpdate&) const = default;
};

// The own support-orb registration (19 bytes).
struct STHelperSupportInfo {
    std::uint32_t registeredId = 0;  // 0: nothing registered
    std::uint8_t orbKind = 0;
    float value = 0.0f;
    std::uint64_t rewardTime = 0;  // the reward can be taken from this server time
    std::uint8_t rewardLocked = 1;
    std::uint8_t flag = 0;

    bool operator==(const STHelperSupportInfo&) const = default;
};

struct STHelperSupportRegister {
    std::uint32_t result = 0;
    STHelperSupportInfo info;

    bool operator==(const STHelperSupportRegister&) const = default;
};

// One friend's orb offered for borrowing.
struct STHelperSupportEntry {
    std::uint32_t ownerId = 0;
    std::uint8_t orbKind = 0;
    float valueA = 0.0f;
    std::uint64_t entryValue64 = 0;
    float valueB = 0.0f;
    std::wstring ownerName;  // at most 20 units
    std::uint8_t displayNumber = 0;
    std::uint8_t characterClass = 0;
    std::uint8_t photoVariant = 0;
    std::uint32_t valueC = 0;
    std::uint32_t valueD = 0;

    bool operator==(const STHelperSupportEntry&) const = default;
};
struct STHelperSupportList {
    std::vector<STHelperSupportEntry> entries;  // int16 count

    bool operator==(const STHelperSupportList&) const = default;
};

struct STHelperSupportEquipResult {
    std::uint32_t values[2] = {};
    STHelperInfo helper;

    bool operator==(const STHelperSupportEquipResult&) const = default;
};

// Moves an item from a storage slot onto a helper (wire order).
struct STHelperEquipRequest {
    std::uint8_t srcStorage = 0;
    std::uint32_t itemId = 0;
    std::uint16_t srcSlot = 0;
    std::uint64_t itemSerial = 0;
    std::uint32_t helperId = 0;
    std::uint32_t oldItemId = 0;  // 0 when the slot is empty
    std::uint16_t helperSlot = 0;  // 0 to 2
    std::uint64_t oldItemSerial = 0;

    bool operator==(const STHelperEquipRequest&) const = default;
};

struct STHelperEquipResult {
    std::uint32_t result = 0;
    STHelperInfo helper;

    bool operator==(const STHelperEquipResult&) const = default;
};

// The same six fields both ways; an answer with a non-zero result changes nothing.
struct STHelperOrderChange {
    std::uint32_t reserved = 0;
    std::uint32_t helperIdA = 0;
    std::uint8_t orderA = 0;
    std::uint32_t helperIdB = 0;
    std::uint8_t orderB = 0;
    std::uint32_t result = 0;

    bool operator==(const STHelperOrderChange&) const = default;
};

// A summoned helper's position from the server.
struct STHelperSyncPosition {
    std::uint32_t objectId = 0;
    float position[3] = {};

    bool operator==(const STHelperSyncPosition&) const = default;
};

struct STHelperAutoSummon {
    std::uint32_t value = 0;  // not used
    std::uint8_t autoSummon = 0;

    bool operator==(const STHelperAutoSummon&) const = default;
};

// The helper controller's stat array: one float per stat index.
inline constexpr std::size_t kHelperStatSlots = 77;
using HelperStatSlots = std::array<float, kHelperStatSlots>;

// Clears slots and stores each entry's value at its index; an index of 77 or
// more is skipped with a log line. Returns the number of entries stored.
std::size_t ApplyHelperStats(const std::vector<STHelperStat>& stats, HelperStatSlots& slots);

[[nodiscard]] bool ReadHelperInfo(XPacket& packet, STHelperInfo& info);
[[nodiscard]] bool ReadHelperStatList(XPacket& packet, std::vector<STHelperStat>& stats);
[[nodiscard]] bool ReadHelperList(XPacket& packet, STHelperList& list);
bool WriteHelperSummon(XPacket& packet, const STHelperSummonRequest& request);
[[nodiscard]] bool ReadHelperSummonResult(XPacket& packet, STHelperSummonResult& result);
[[nodiscard]] bool ReadHelperStatUpdate(XPacket& packet, STHelperStatUpdate& update);
[[nodiscard]] bool ReadHelperSupportInfo(XPacket& packet, STHelperSupportInfo& info);
[[nodiscard]] bool ReadHelperSupportRegister(XPacket& packet, STHelperSupportRegister& result);
[[nodiscard]] bool ReadHelperSupportEntry(XPacket& packet, STHelperSupportEntry& entry);
[[nodiscard]] bool ReadHelperSupportList(XPacket& packet, std::vector<STHelperSupportEntry>& entries);
[[nodiscard]] bool ReadHelperSupportEquipResult(XPacket& packet, STHelperSupportEquipResult& result);
bool WriteHelperEquip(XPacket& packet, const STHelperEquipRequest& request);
[[nodiscard]] bool ReadHelperEquipResult(XPacket& packet, STHelperEquipResult& result);
bool WriteHelperChangeOrder(XPacket& packet, const STHelperOrderChange& change);
[[nodiscard]] bool ReadHelperChangeOrder(XPacket& packet, STHelperOrderChange& change);

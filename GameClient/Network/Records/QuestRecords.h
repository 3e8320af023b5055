#pragma once
// Quest records (main 21): the progress and repeat collections of the quest
// list, the state record of the accept and episode-complete answers, and the
// scripted quest event request. Wire layouts: QuestRecordLayouts.h.
#include <cstdint>
#include <map>

#include "Network/Records/InventoryRecords.h"

class XPacket;

// One objective slot: the condition id (0: empty) and its current count.
struct STQuestObjective {
    std::uint32_t conditionId = 0;
    std::uint8_t count = 0;

    bool operator==(const STQuestObjective&) const = default;
};

// The progress of one quest (54 bytes); its key, the quest id, travels in
// front of it.
struct STQuestProgress {
    static constexpr int kObjectives = 10;
    std::uint8_t stateFlag = 0;          // 1 marks the quest as the accept answer does
    std::uint16_t progressValue = 1023;  // 1023 until read
    std::uint8_t failureFlag = 0;        // not 0: the quest has failed
    STQuestObjective objectives[kObjectives];

    bool operator==(const STQuestProgress&) const = default;
};

// Fields 2 to 4 of a repeat entry; its key travels in front of it.
struct STQuestRepeatInfo {
    std::uint32_t questId = 0;
    std::uint64_t value64 = 0;
    std::uint8_t state = 0;

    bool operator==(const STQuestRepeatInfo&) const = default;
};

// A repeated key keeps the last entry on the wire.
using QuestProgressMap = std::map<std::uint32_t, STQuestProgress>;
using QuestRepeatMap = std::map<std::uint32_t, STQuestRepeatInfo>;

// The quest list answer (21, 2).
struct STQuestList {
    QuestProgressMap progress;  // int16 count
    QuestRepeatMap repeats;     // int16 count

    bool operator==(const STQuestList&) const = default;
};

// The repeat reset answer (21, 19).
struct STQuestRepeatReset {
    QuestRepeatMap repeats;  // int16 count

    bool operator==(const STQuestRepeatReset&) const = default;
};

struct STQuestStateInfo {
    std::uint32_t value = 0;
    std::uint64_t value64 = 0;
    std::uint8_t valueByte = 0;

    bool operator==(const STQuestStateInfo&) const = default;
};

// The accept answer (21, 3).
struct STQuestAccept {
    std::uint32_t questId = 0;
    std::uint8_t flag = 0;  // 1 sets the same quest flag as STQuestProgress::stateFlag
    STQuestStateInfo state;

    bool operator==(const STQuestAccept&) const = default;
};

// The episode-complete answer (21, 5).
struct STQuestEpisodeComplete {
    std::uint32_t value = 0;
    STItemUseResult itemUse;
    STQuestStateInfo state;

    bool operator==(const STQuestEpisodeComplete&) const = default;
};

// The helper message (21, 9): on (1) or off, then the episode.
struct STQuestHelper {
    std::uint8_t flag = 0;
    std::uint32_t episodeId = 0;

    bool operator==(const STQuestHelper&) const = default;
};

// The scripted quest event request (16 bytes).
struct STQuestEventUpdate {
    std::uint32_t eventValue = 0;
    std::uint32_t secondValue = 0;
    std::uint64_t value64 = 0;

    bool operator==(const STQuestEventUpdate&) const = default;
};

// The completed list (21, 1): bit j of byte i is completion bit 8 * i + j.
struct STQuestCompleteList {
    static constexpr int kBytes = 256;
    std::uint8_t bits[kBytes] = {};

    bool operator==(const STQuestCompleteList&) const = default;
};

// The hidden-quest notice (17, 55): the event condition, the operation (1
// start, 2 progress, 3 and 4 end) and its value.
struct STMazeHiddenQuest {
    std::uint32_t id = 0;
    std::uint8_t operation = 0;
    std::uint32_t value = 0;

    bool operator==(const STMazeHiddenQuest&) const = default;
};

[[nodiscard]] bool ReadQuestProgress(XPacket& packet, STQuestProgress& progress);
[[nodiscard]] bool ReadQuestProgressMap(XPacket& packet, QuestProgressMap& progress);
[[nodiscard]] bool ReadQuestRepeatMap(XPacket& packet, QuestRepeatMap& repeats);
[[nodiscard]] bool ReadQuestStateInfo(XPacket& packet, STQuestStateInfo& state);
bool WriteQuestEventUpdate(XPacket& packet, const STQuestEventUpdate& update);

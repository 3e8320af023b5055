#pragma once
// Message bodies of the dungeon group (main 17) at the end of a maze, for
// party entry confirmation and scripted maze events, and the infinite tower's
// floor reward (main 40). Wire layouts: MazeResultRecordLayouts.h.
#include <cstdint>
#include <string>
#include <vector>

#include "Network/Records/ItemRecords.h"

class XPacket;

// One paid offer of the maze result (15 bytes): a cost in key items and the
// reward they buy. Its five fields make 13 bytes; the wire also carries the
// two bytes that align the reward id in the server's record (kept as they
// come).
struct STMazeRewardOffer {
    std::uint32_t costItemId = 0;
    std::int16_t costCount = 0;
    std::uint16_t alignment = 0;
    std::uint32_t rewardItemId = 0;
    std::int16_t rewardCount = 0;
    std::uint8_t flag = 0;

    bool operator==(const STMazeRewardOffer&) const = default;
};

// One slot of the result's bonus box.
struct STMazeBonusItem {
    std::uint32_t itemId = 0;
    std::int16_t count = 0;
    std::uint8_t flag = 0;

    bool operator==(const STMazeBonusItem&) const = default;
};

// The maze's reward record (139 bytes). The clear time is in tenths of a
// second; point P1 is the amount the chat window shows when above zero.
struct STMazeReward {
    static constexpr int kPoints = 7;
    static constexpr int kBonusItems = 7;
    std::uint8_t grade = 0;
    std::uint32_t scoreA = 0;
    std::uint32_t scoreB = 0;
    std::uint32_t clearTime = 0;
    std::uint32_t scoreC = 0;
    std::uint32_t points[kPoints] = {};
    std::uint32_t itemXId = 0;
    std::int16_t itemXCount = 0;
    std::uint8_t itemXFlag = 0;
    STMazeRewardOffer offerA;
    std::uint32_t hiddenQuestItemId = 0;
    std::uint16_t extraValue = 0;
    std::uint8_t extraByte = 0;
    std::uint8_t hiddenQuestKind = 0;
    STMazeRewardOffer offerB;
    STMazeBonusItem bonusItems[kBonusItems];

    bool operator==(const STMazeReward&) const = default;
};

// One row of a party or force rank list.
struct STMazeRankRow {
    std::uint8_t kind = 0;
    std::uint8_t grade = 0;
    std::uint32_t objectId = 0;
    std::wstring name;  // at most 20 units
    std::uint32_t score = 0;

    bool operator==(const STMazeRankRow&) const = default;
};
struct STMazeRankEntry {
    std::vector<STMazeRankRow> members;  // a count byte, at most 127

    bool operator==(const STMazeRankEntry&) const = default;
};

// The party-entry question and the client's answer carry the same record.
struct STMazePartyConfirm {
    std::uint32_t value = 0;
    std::uint8_t valueByte = 0;
    std::vector<std::uint16_t> values;  // a count byte, at most 127

    bool operator==(const STMazePartyConfirm&) const = default;
};

// The maze exit request (24 bytes).
struct STMazeExit {
    std::uint32_t first = 0;
    std::int64_t value64 = 0;
    std::uint32_t values[3] = {};

    bool operator==(const STMazeExit&) const = default;
};

// A scripted maze event: the text is 1 to 256 bytes on the wire.
struct STMazePlayEvent {
    static constexpr std::size_t kMaxTextBytes = 256;
    std::uint32_t value = 0;
    std::string text;

    bool operator==(const STMazePlayEvent&) const = default;
};

struct STInfiniteTowerReward {
    std::uint32_t first = 0;
    std::uint32_t second = 0;
    std::uint16_t firstCount = 0;
    std::uint32_t third = 0;
    std::uint16_t secondCount = 0;
    std::uint32_t fourth = 0;

    bool operator==(const STInfiniteTowerReward&) const = default;
};

[[nodiscard]] bool ReadMazeRewardOffer(XPacket& packet, STMazeRewardOffer& pair);
[[nodiscard]] bool ReadMazeReward(XPacket& packet, STMazeReward& result);
[[nodiscard]] bool ReadMazeRankRows(XPacket& packet, std::vector<STMazeRankRow>& members);
[[nodiscard]] bool ReadMazePartyConfirm(XPacket& packet, STMazePartyConfirm& confirm);
bool WriteMazePartyConfirm(XPacket& packet, const STMazePartyConfirm& confirm);
bool WriteMazeExit(XPacket& packet, const STMazeExit& exit);
// A text outside 1 to 256 bytes drops the record.
[[nodiscard]] bool ReadMazePlayEvent(XPacket& packet, STMazePlayEvent& event);
[[nodiscard]] bool ReadInfiniteTowerReward(XPacket& packet, STInfiniteTowerReward& reward);

#pragma once
// Message bodies of the dungeon group (main 17) at the end of a maze, for
// party entry confirmation and scripted maze events, and the infinite tower's
// floor reward (main 40). Wire layouts: MazeResultRecordLayouts.h.
#include <cstdint>
#include <string>
#include <vector>

#include "Network/Records/ItemRecords.h"

class XPacket;

// (15 bytes). Its five fields make 13 bytes; the wire also carries the two
// bytes that align the second id in the server's record (kept as they come).
struct STMazeRewardPair {
    std::uint32_t first = 0;
    std::uint16_t firstCount = 0;
    std::uint16_t alignment = 0;
    std::uint32_t second = 0;
    std::uint16_t secondCount = 0;
    std::uint8_t kind = 0;

    bool operator==(const STMazeRewardPair&) const = default;
};

// The maze-end answer (139 bytes). times[2] is the clear time in tenths of a
// second; values[2] an amount the chat window shows when above zero.
struct STMazeResult {
    static constexpr int kRewards = 7;
    std::uint8_t resultByte = 0;
    std::uint32_t times[3] = {};
    std::uint32_t values[9] = {};
    std::uint16_t value16 = 0;
    std::uint8_t valueByte = 0;
    STMazeRewardPair firstPair;
    std::uint32_t value = 0;
    std::uint16_t secondValue16 = 0;
    std::uint8_t bytes[2] = {};
    STMazeRewardPair secondPair;
    STRewardItem rewards[kRewards];

    bool operator==(const STMazeResult&) const = default;
};

struct STMazeMemberResult {
    std::uint8_t bytes[2] = {};
    std::uint32_t value = 0;
    std::wstring name;  // at most 20 units
    std::uint32_t lastValue = 0;

    bool operator==(const STMazeMemberResult&) const = default;
};
struct STMazeMemberResultList {
    std::vector<STMazeMemberResult> members;  // a count byte, at most 127

    bool operator==(const STMazeMemberResultList&) const = default;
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

[[nodiscard]] bool ReadMazeRewardPair(XPacket& packet, STMazeRewardPair& pair);
[[nodiscard]] bool ReadMazeResult(XPacket& packet, STMazeResult& result);
[[nodiscard]] bool ReadMazeMemberResults(XPacket& packet, std::vector<STMazeMemberResult>& members);
[[nodiscard]] bool ReadMazePartyConfirm(XPacket& packet, STMazePartyConfirm& confirm);
bool WriteMazePartyConfirm(XPacket& packet, const STMazePartyConfirm& confirm);
bool WriteMazeExit(XPacket& packet, const STMazeExit& exit);
// A text outside 1 to 256 bytes drops the record.
[[nodiscard]] bool ReadMazePlayEvent(XPacket& packet, STMazePlayEvent& event);
[[nodiscard]] bool ReadInfiniteTowerReward(XPacket& packet, STInfiniteTowerReward& reward);

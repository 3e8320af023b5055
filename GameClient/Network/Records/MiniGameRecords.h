#pragma once
// Event mini-game records (main 42): the roulette, the rock-scissors-paper
// game and the dice board, and the rule of a game being open.
// Wire layouts: MiniGameRecordLayouts.h.
#include <cstdint>
#include <string>
#include <vector>

class XPacket;

// (12 bytes)
struct STRouletteSlot {
    std::uint32_t slotValueA = 0;
    std::uint32_t slotValueB = 0;
    std::uint32_t slotValueC = 0;

    bool operator==(const STRouletteSlot&) const = default;
};

struct STRouletteInfo {
    std::wstring rouletteTitle;  // at most 59 units
    std::uint32_t rouletteId = 0;  // above 0: the roulette exists
    std::uint8_t rouletteByte = 0;
    std::uint32_t rouletteValue = 0;
    std::uint64_t startTime = 0;
    std::uint64_t endTime = 0;  // inclusive
    std::uint8_t boardA = 0;
    std::uint32_t boardB = 0;
    std::uint32_t boardC = 0;
    std::vector<STRouletteSlot> slots;  // int32 count

    bool operator==(const STRouletteInfo&) const = default;
};

// The rock-scissors-paper state (50 bytes; the 64-bit fields at wire offsets
// 11, 19 and 27).
struct STRpsInfo {
    std::uint16_t rpsEventId = 0;  // 0: no game
    std::uint8_t rpsByte = 0;
    std::uint32_t playCount = 0;
    std::uint32_t playLimit = 0;
    std::uint64_t rpsValue64 = 0;
    std::uint64_t startTime = 0;
    std::uint64_t endTime = 0;
    std::uint32_t rpsValueA = 0;
    std::uint8_t rpsByteB = 0;
    std::uint32_t rpsValueB = 0;
    std::uint32_t rpsValueC = 0;
    std::uint16_t rpsValue16 = 0;

    bool operator==(const STRpsInfo&) const = default;
};

struct STRpsResult {
    std::uint32_t result = 0;  // 0 success, else a message id
    STRpsInfo info;

    bool operator==(const STRpsResult&) const = default;
};

struct STRpsReward {
    std::uint32_t rewardHead = 0;
    STRpsInfo info;
    std::uint8_t rewardByte = 0;
    std::uint32_t rewardValueA = 0;
    std::uint32_t rewardValueB = 0;
    std::uint16_t rewardValue16 = 0;

    bool operator==(const STRpsReward&) const = default;
};

// The dice board state (30 bytes).
struct STDiceInfo {
    std::uint32_t diceEventId = 0;  // 0: no board
    std::uint8_t diceByte = 0;
    std::uint64_t startTime = 0;
    std::uint64_t endTime = 0;
    std::uint8_t diceByteB = 1;
    std::uint32_t diceValueA = 0;
    std::uint32_t diceValueB = 0;

    bool operator==(const STDiceInfo&) const = default;
};

struct STDiceTry {
    std::uint32_t result = 0;  // 0 success, else a message id
    std::uint8_t tryByte = 0;
    STDiceInfo info;
    std::uint32_t tryValueA = 0;
    std::uint16_t tryValue16 = 0;
    std::uint32_t tryValueB = 0;
    std::uint32_t tryValueC = 0;

    bool operator==(const STDiceTry&) const = default;
};

// A game is open while its id is set and startTime <= now <= endTime.
[[nodiscard]] bool IsRouletteOpen(const STRouletteInfo& info, std::uint64_t now);
[[nodiscard]] bool IsRpsOpen(const STRpsInfo& info, std::uint64_t now);
[[nodiscard]] bool IsDiceOpen(const STDiceInfo& info, std::uint64_t now);

[[nodiscard]] bool ReadRouletteSlotList(XPacket& packet, std::vector<STRouletteSlot>& slots);
[[nodiscard]] bool ReadRouletteInfo(XPacket& packet, STRouletteInfo& info);
[[nodiscard]] bool ReadRpsInfo(XPacket& packet, STRpsInfo& info);
[[nodiscard]] bool ReadRpsResult(XPacket& packet, STRpsResult& result);
[[nodiscard]] bool ReadRpsReward(XPacket& packet, STRpsReward& reward);
[[nodiscard]] bool ReadDiceInfo(XPacket& packet, STDiceInfo& info);
[[nodiscard]] bool ReadDiceTry(XPacket& packet, STDiceTry& result);

/*
 * Decides whether a mini-game is open and reads its records from packets. The open checks share
 * one time-window test and differ only in the id they look at; the readers hand the work to the
 * codec, which follows the layouts.
 */
#include "Network/Records/MiniGameRecords.h"

#include "Network/Records/MiniGameRecordLayouts.h"

static_assert(Wire::kWireSize<STRouletteSlot> == 12);
static_assert(Wire::kWireSize<STRpsInfo> == 50);
static_assert(Wire::kWireSize<STDiceInfo> == 30);

namespace {

// Both ends count: for a window of 100 to 200, 100 and 200 are inside and 201 is not. A start
// after the end matches no time.
bool IsWithin(std::uint64_t startTime, std::uint64_t endTime, std::uint64_t now) {
    return startTime <= now && now <= endTime;
}

}  // namespace

bool IsRouletteOpen(const STRouletteInfo& info, std::uint64_t now) {
    return info.rouletteId > 0 && IsWithin(info.startTime, info.endTime, now);
}
// The play count and play limit have no part in this answer.
bool IsRpsOpen(const STRpsInfo& info, std::uint64_t now) {
    return info.rpsEventId != 0 && IsWithin(info.startTime, info.endTime, now);
}
bool IsDiceOpen(const STDiceInfo& info, std::uint64_t now) {
    return info.diceEventId != 0 && IsWithin(info.startTime, info.endTime, now);
}

bool ReadRouletteSlotList(XPacket& packet, std::vector<STRouletteSlot>& slots) {
    return Wire::ReadList<std::int32_t>(packet, slots, "roulette slots");
}
bool ReadRouletteInfo(XPacket& packet, STRouletteInfo& info) { return Wire::ReadRecord(packet, info); }
bool ReadRpsInfo(XPacket& packet, STRpsInfo& info) { return Wire::ReadRecord(packet, info); }
bool ReadRpsResult(XPacket& packet, STRpsResult& result) { return Wire::ReadRecord(packet, result); }
bool ReadRpsReward(XPacket& packet, STRpsReward& reward) { return Wire::ReadRecord(packet, reward); }
bool ReadDiceInfo(XPacket& packet, STDiceInfo& info) { return Wire::ReadRecord(packet, info); }
bool ReadDiceTry(XPacket& packet, STDiceTry& result) { return Wire::ReadRecord(packet, result); }

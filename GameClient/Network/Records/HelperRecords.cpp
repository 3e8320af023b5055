/*
 * Implements the helper codecs by handing each record to the generic wire code, which follows the
 * field lists of the layout header. Answers that are a bare list are read straight into the
 * caller's vector, with the count type given here instead of by a record. The size checks stop the
 * build when a layout no longer has the expected length. ApplyHelperStats works apart from
 * packets: it turns a stat list that has been read into the fixed slot array.
 */
#include "Network/Records/HelperRecords.h"

#include "GamePlugin/CDebugLog.h"
#include "Network/Records/HelperRecordLayouts.h"

// The wire form is packed: 1 index byte and a 4-byte float, although the struct in memory is
// normally padded to 8.
static_assert(Wire::kWireSize<STHelperStat> == 5);
static_assert(Wire::kWireSize<STHelperSupport> == 17);
// The 27 is helperId 4, support 17, summoned 1, two int16 counts 4 and order 1.
static_assert(Wire::kMinWireSize<STHelperInfo> == 3 * Wire::kMinWireSize<STItemInfo> + 27);
static_assert(Wire::kMinWireSize<STHelperList> == 7);
static_assert(Wire::kWireSize<STHelperSupportInfo> == 19);
static_assert(Wire::kWireSize<STHelperEquipRequest> == 33);
static_assert(Wire::kWireSize<STHelperOrderChange> == 18);

std::size_t ApplyHelperStats(const std::vector<STHelperStat>& stats, HelperStatSlots& slots) {
    // Clearing first makes a stat missing from the new list read as 0 and not keep its earlier
    // value.
    slots.fill(0.0f);
    std::size_t stored = 0;
    for (const STHelperStat& stat : stats) {
        // The index is a wire byte and can reach 255, so this test keeps the write below inside
        // the 77 slots.
        if (stat.statIndex >= kHelperStatSlots) {
            CDebugLog::ShowLog(1, "ApplyHelperStats>> stat index %u is outside the %zu helper stat slots; skipped",
                               static_cast<unsigned>(stat.statIndex), kHelperStatSlots);
            continue;
        }
        // A repeated index overwrites the slot but is counted again: entries (3, 1.0), (3, 2.0),
        // (77, 5.0) leave 2.0 in slot 3 and return 2.
        slots[stat.statIndex] = stat.statValue;
        ++stored;
    }
    return stored;
}

bool ReadHelperInfo(XPacket& packet, STHelperInfo& info) { return Wire::ReadRecord(packet, info); }
bool ReadHelperStatList(XPacket& packet, std::vector<STHelperStat>& stats) {
    return Wire::ReadList<std::int16_t>(packet, stats, "helper stat list");
}
bool ReadHelperList(XPacket& packet, STHelperList& list) { return Wire::ReadRecord(packet, list); }
bool WriteHelperSummon(XPacket& packet, const STHelperSummonRequest& request) {
    return Wire::WriteRecord(packet, request);
}
bool ReadHelperSummonResult(XPacket& packet, STHelperSummonResult& result) { return Wire::ReadRecord(packet, result); }
bool ReadHelperStatUpdate(XPacket& packet, STHelperStatUpdate& update) { return Wire::ReadRecord(packet, update); }
bool ReadHelperSupportInfo(XPacket& packet, STHelperSupportInfo& info) { return Wire::ReadRecord(packet, info); }
bool ReadHelperSupportRegister(XPacket& packet, STHelperSupportRegister& result) {
    return Wire::ReadRecord(packet, result);
}
bool ReadHelperSupportEntry(XPacket& packet, STHelperSupportEntry& entry) { return Wire::ReadRecord(packet, entry); }
bool ReadHelperSupportList(XPacket& packet, std::vector<STHelperSupportEntry>& entries) {
    return Wire::ReadList<std::int16_t>(packet, entries, "helper support list");
}
bool ReadHelperSupportEquipResult(XPacket& packet, STHelperSupportEquipResult& result) {
    return Wire::ReadRecord(packet, result);
}
bool WriteHelperEquip(XPacket& packet, const STHelperEquipRequest& request) {
    return Wire::WriteRecord(packet, request);
}
bool ReadHelperEquipResult(XPacket& packet, STHelperEquipResult& result) { return Wire::ReadRecord(packet, result); }
bool WriteHelperChangeOrder(XPacket& packet, const STHelperOrderChange& change) {
    return Wire::WriteRecord(packet, change);
}
bool ReadHelperChangeOrder(XPacket& packet, STHelperOrderChange& change) { return Wire::ReadRecord(packet, change); }

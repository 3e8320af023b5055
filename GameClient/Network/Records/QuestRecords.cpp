/*
 * Turns packets into quest records and back by handing each call to the codec, whose readers
 * change the caller's object only on full success. The size checks stop the build when a layout
 * drifts from its message.
 */
#include "Network/Records/QuestRecords.h"

#include "Network/Records/QuestRecordLayouts.h"

static_assert(Wire::kWireSize<STQuestProgress> == 54);
static_assert(Wire::kWireSize<STQuestRepeatInfo> == 13);
static_assert(Wire::kWireSize<STQuestStateInfo> == 13);
static_assert(Wire::kWireSize<STQuestEventUpdate> == 16);

bool ReadQuestProgress(XPacket& packet, STQuestProgress& progress) { return Wire::ReadRecord(packet, progress); }
bool ReadQuestProgressMap(XPacket& packet, QuestProgressMap& progress) {
    // Entries merge into the caller's map, so quests already there stay unless the message repeats
    // their key.
    return Wire::ReadMap<std::int16_t, true>(packet, progress, "quest progress");
}
bool ReadQuestRepeatMap(XPacket& packet, QuestRepeatMap& repeats) {
    return Wire::ReadMap<std::int16_t, true>(packet, repeats, "quest repeats");
}
bool ReadQuestStateInfo(XPacket& packet, STQuestStateInfo& state) { return Wire::ReadRecord(packet, state); }
bool WriteQuestEventUpdate(XPacket& packet, const STQuestEventUpdate& update) {
    return Wire::WriteRecord(packet, update);
}

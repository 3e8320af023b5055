// The local player dressed from its character record. It goes through the
// same staged creation as every player (equipment entries with their costume
// covers, item scripts and appearance links; base parts and weapons; stance,
// motion and buffs), all steps at once; then the count of what it wears is
// logged.
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/CItem.h"
#include "Network/Records/CharacterRecords.h"
#include "Table/CTableManager.h"

namespace {

// Entry i of the record's equipment list: entries 0-9 go to slots 2-11,
// entries 10-13 to slots 14-17.
int EntrySlot(int entry) { return entry < 10 ? entry + 2 : entry + 4; }

void LogMissingRow(std::uint32_t itemId, int slot) {
    if (itemId == 0 || itemId == STCharInfo::kNoItem || CTableManager::FindItem(itemId)) return;
    CDebugLog::ShowLog(1, "ApplyCharInfoEquipment>> item %u of slot %d has no row", itemId, slot);
}

}  // namespace

int CMyPlayer::ApplyCharInfoEquipment(const STCharInfoEx& record) {
    // A record entry whose item the tables do not know is skipped (the slot
    // keeps what it had); it is logged.
    for (int entry = 0; entry < STCharInfo::kEquipSlots; ++entry)
        LogMissingRow(record.equipment[entry].itemId, EntrySlot(entry));
    LogMissingRow(record.slot0ItemId, 0);
    LogMissingRow(record.spareItemId, 1);
    RunAllCreationSteps(record);
    // Worn: the slots holding a valid item the record names.
    auto named = [&](std::uint32_t id) {
        if (id == 0 || id == STCharInfo::kNoItem) return false;
        if (id == record.slot0ItemId || id == record.spareItemId) return true;
        for (const STEquipSlotInfo& entry : record.equipment)
            if (entry.itemId == id) return true;
        return false;
    };
    int equipped = 0;
    for (int slot = 0; slot < SEquipSlot::SLOT_COUNT; ++slot) {
        const CItem* item = GetEquip()->GetEquipItem(slot);
        if (item && item->IsValid() && named(item->GetID())) ++equipped;
    }
    CDebugLog::ShowLog(2, "ApplyCharInfoEquipment>> %d items, weapon %u, battle stance %d", equipped,
                       record.slot0ItemId, IsBattleStance() ? 1 : 0);
    return equipped;
}

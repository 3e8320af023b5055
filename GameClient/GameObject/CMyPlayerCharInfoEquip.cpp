// The local player dressed from its character record. It goes through the
// same staged creation as every player (equipment entries with their costume
// covers, item scripts and appearance links; base parts and weapons; stance,
// motion and buffs), all steps at once; then the count of what it wears is
// logged.
#include "GameObject/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/CItem.h"
#include "Network/Records/CharacterRecords.h"

int CMyPlayer::ApplyCharInfoEquipment(const STCharInfoEx& record) {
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

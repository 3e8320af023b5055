// The local player dressed from its character record: the equipment entries
// and the two weapons become equipped items, then the stance and motion the
// record's world asks for.
#include <memory>

#include "GameObject/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "Network/Records/CharacterRecords.h"
#include "Scene/WorldFlags.h"
#include "Table/CTableManager.h"

namespace {

constexpr int kWeaponSlot = 0;
constexpr int kSecondWeaponSlot = 1;
constexpr int kMazeKindWithoutBattle = 6;

// Entry i of the record's equipment list: entries 0-9 go to slots 2-11,
// entries 10-13 to slots 14-17.
int EntrySlot(int entry) { return entry < 10 ? entry + 2 : entry + 4; }

}  // namespace

int CMyPlayer::ApplyCharInfoEquipment(const STCharInfoEx& record) {
    int equipped = 0;
    auto putOn = [&](int slot, std::uint32_t itemId, int upgrade, std::uint32_t dye, std::uint64_t serverId) {
        if (itemId == STCharInfo::kNoItem || itemId == 0) return;
        // A record entry whose item the tables do not know is skipped: the
        // slot keeps what it had.
        if (!CTableManager::FindItem(itemId)) {
            CDebugLog::ShowLog(1, "ApplyCharInfoEquipment>> item %u of slot %d has no row", itemId, slot);
            return;
        }
        auto item = std::make_unique<CItem>(itemId, slot);
        item->SetUpgrade(upgrade);
        item->SetDyeID(dye);
        item->SetServerID(serverId);
        equipped += EquipChange(std::move(item), 0, slot);
    };
    for (int entry = 0; entry < STCharInfo::kEquipSlots; ++entry) {
        const STEquipSlotInfo& e = record.equipment[entry];
        putOn(EntrySlot(entry), e.itemId, 0, e.dyeId, e.serverItemId);
    }
    putOn(kWeaponSlot, record.slot0ItemId, record.slot0Upgrade, 0, 0);
    putOn(kSecondWeaponSlot, record.spareItemId, record.spareUpgrade, 0, 0);
    // A maze (other than kind 6) is fought in: the battle stance.
    if (g_bInMaze && g_nCurrentMazeKind != kMazeKindWithoutBattle) ChangeBattlePose(true, false);
    SetMotion(GetHp() > 0 ? MOTION_STAND : MOTION_DEATH_STAND, true, 1);
    CDebugLog::ShowLog(2, "ApplyCharInfoEquipment>> %d items, weapon %u, battle stance %d", equipped,
                       record.slot0ItemId, IsBattleStance() ? 1 : 0);
    return equipped;
}

// Dressing a player from its player-info record in numbered steps, the rule
// by which an equipment or costume entry becomes an equipped item, and the
// re-dressing of another player from a received equipment list.
#include <memory>
#include <string>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Player/PlayerDynamicLoadingSet.h"
#include "GameObject/Objects/FurnitureLayer.h"
#include "GameObject/Player/PlayerCreationHooks.h"
#include "GameObject/Player/PlayerTables.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "Manager/CForceMgr.h"
#include "Manager/CParty.h"
#include "Scene/WorldFlags.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_BUFF.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "UI/Framework/UIManager.h"

namespace {

constexpr int kEntries = CPlayer::kEquipEntries;
constexpr std::uint32_t kNoItem = STCharInfo::kNoItem;
// Equipment slots the entry rules name.
constexpr int kUpperSlot = 8, kClothingSlot = 11, kLowerSlot = 15, kHairSlot = 12;
// The entry whose item links with entry 11 of the same list.
constexpr int kLinkEntry = 9, kLinkedEntry = 11;
// A script's occupied-slot code minus this is the entry it covers.
constexpr int kScriptCodeBase = 11;
constexpr int kScriptCodes = 5;
// The maze kind that keeps the record's own stance.
constexpr int kStanceMazeKind = 6;
constexpr int kStandMotion = 1, kDeadMotion = 12, kDeathResetKind = 14;

const TB_ITEM_SCRIPT* ItemScript(const TB_ITEM& row) { return CTableManager::FindItemScript(row.scriptId); }

// The occupied-slot codes of an item script (0: none).
std::uint8_t ScriptCode(const TB_ITEM_SCRIPT& script, int index) {
    // Copies the row's codes into a local array so they can be read by index; an index outside 0
    // to 4 reads as 0, the same as no code.
    const std::uint8_t codes[kScriptCodes] = {script.coveredParts[0], script.coveredParts[1], script.coveredParts[2], script.coveredParts[3], script.coveredParts[4]};
    return index >= 0 && index < kScriptCodes ? codes[index] : 0;
}

// Marks every entry the script covers.
void MarkCovered(const TB_ITEM_SCRIPT& script, bool (&owned)[kEntries]) {
    // Just adds marks, so calls for several scripts build up in one array. Code 17 marks entry 6
    // (17 - 11); codes below 11 or past the last entry fall outside the list and are ignored.
    for (int c = 0; c < kScriptCodes; ++c) {
        const int code = ScriptCode(script, c);
        if (code == 0) continue;
        const int entry = code - kScriptCodeBase;
        if (entry >= 0 && entry < kEntries) owned[entry] = true;
    }
}

// The item a slot holds, when it is a valid one.
const CItem* HeldItem(const CPlayer& player, int slot) {
    const CItem* item = player.GetEquip()->GetEquipItem(slot);
    return item && item->IsValid() ? item : nullptr;
}

// The linked item of (a, b), or 0 when there is none.
std::uint32_t Link(std::uint32_t a, std::uint32_t b) {
    // The order matters: callers pass the upper or lower body item as a and the clothing item as
    // b, and get the id that a should be shown as.
    std::uint32_t shown = a;
    return CTableManager::FindItemAppearanceLink(a, b, shown) ? shown : 0;
}

// Entry 9 rewrites entry 11 of the same list by the link of (entry 11, item).
void LinkEntry11(STEquipSlotInfo* list, int entry, std::uint32_t itemId) {
    // The list is changed in place, so entry 11, handled later, already reads the linked id. Entry
    // 9 is slot 11 (clothing) and entry 11 is slot 15 (lower body).
    if (entry != kLinkEntry || list[kLinkedEntry].itemId == kNoItem) return;
    if (const std::uint32_t shown = Link(list[kLinkedEntry].itemId, itemId)) list[kLinkedEntry].itemId = shown;
}

// The parts id of an appearance row, or 0 without a row.
int AppearancePartsId(std::uint16_t key) {
    if (key == 0) return 0;
    const TB_APPEARANCE* row = CTableManager::FindAppearance(key);
    return row ? row->parts : 0;
}

// Low and High split the packed pairs built in RunCreationStep: 0x00050003 gives 3 and 5.
std::uint16_t Low(std::uint32_t v) { return static_cast<std::uint16_t>(v & 0xFFFFu); }
std::uint16_t High(std::uint32_t v) { return static_cast<std::uint16_t>(v >> 16); }

}  // namespace

// Slots 12 and 13, the hair and the face, have no entry, hence the jump: entry 9 is slot 11 and
// entry 10 is slot 14. An entry out of range gives -1, which ApplyEquipEntry treats as nothing to
// wear.
int CPlayer::GetEquipSlotIndex(int entry) {
    if (entry < 0 || entry >= kEntries) return -1;
    return entry < 10 ? entry + 2 : entry + 4;
}

// --- Steps ------------------------------------------------------------------------------

void CPlayer::RunAllCreationSteps(const STCharInfoEx& info) {
    // Runs the steps in ascending order, which they depend on: equipment and costumes come before
    // the base parts are restored, and the pose and buffs after that.
    for (int step = kFirstCreationStep; step <= kLastCreationStep; ++step) RunCreationStep(info, step);
}

void CPlayer::RunCreationStep(const STCharInfoEx& info, int step) {
    if (step < kFirstCreationStep || step > kLastCreationStep) return;
    // Tested before the step number is updated. Later steps read the member copy and not the
    // argument, so ids rewritten by one entry are still there when a later step handles another,
    // and the caller's record stays unchanged.
    if (m_nCreateStep == kFirstCreationStep) m_CharInfo = info;
    m_bCreateStepRun = true;
    m_nCreateStep = step;
    STCharInfoEx& record = m_CharInfo;
    using P = STCharBaseInfo;
    const std::uint16_t* parts = record.base.parts;
    // Each pair keeps the style or eyes in the low half and the colour or skin in the high half.
    // The third and fourth values are the overrides, where a zero half means the base value
    // applies.
    const std::uint32_t first = parts[P::kHairStyle] | (std::uint32_t{parts[P::kHairColour]} << 16);
    const std::uint32_t second = parts[P::kEyes] | (std::uint32_t{parts[P::kSkin]} << 16);
    const std::uint32_t third = parts[P::kSecondHairStyle] | (std::uint32_t{parts[P::kSecondHairColour]} << 16);
    const std::uint32_t fourth = parts[P::kSecondEyes] | (std::uint32_t{parts[P::kSecondSkin]} << 16);

    if (step == 4) {
        // Hair by the override style, else the base style; the face by its
        // own key, else the class's default face.
        int hair = AppearancePartsId(Low(third));
        if (hair == 0) hair = AppearancePartsId(Low(first));
        // Stays in force until ResumePostEffects in step 33, so a sequence that stops in between
        // leaves the effects suspended.
        SuspendPostEffects();
        // Without a hair row the current hair part is left alone, whereas the face below is
        // applied even when its id is 0.
        if (hair != 0) ChangePartsBaseEquip(hair, 1, kHairSlot);
        int face = AppearancePartsId(parts[P::kFace]);
        if (face == 0) {
            // The class row's key is the class times 1000, so class 3 reads row 3000.
            const TB_CHARACTER_INFO* row =
                CTableManager::FindCharacterInfo(static_cast<std::uint16_t>(record.base.charClass * 1000));
            if (row) face = AppearancePartsId(row->facePart);
        }
        ChangePartsBaseEquip(face, 2, 13);
    } else if (step >= 5 && step <= 18) {
        // Steps 5 to 18 map to equipment entries 0 to 13, and steps 19 to 32 to the same entries
        // of the costume list. Costumes come second, so one worn in the same slot replaces the
        // equipment.
        ApplyEquipEntry(record, false, step - 5);
    } else if (step >= 19 && step <= 32) {
        ApplyEquipEntry(record, true, step - 19);
    } else if (step == 33) {
        // Base parts back where no valid item is worn, then the weapons.
        for (int slot = 0; slot < CEquipItem::kPlayerSlots; ++slot) {
            // The hair slot is left out because step 4 has dressed it, and slots without a base
            // part have nothing to restore.
            if (slot == kHairSlot || CEquipItem::ItemTypeToBaseEquip(slot) == CEquipItem::kNoBasePart) continue;
            const CItem* held = GetEquip()->GetEquipItem(slot);
            if (held && !held->IsValid()) EquipChange(nullptr, 0, slot);
        }
        if (record.slot0ItemId != kNoItem) {
            // The upgrade is set before the item is handed over, because EquipChange takes
            // ownership and the pointer is empty afterwards.
            auto weapon = std::make_unique<CItem>(record.slot0ItemId, 0);
            weapon->SetUpgrade(record.slot0Upgrade);
            EquipChange(std::move(weapon), 0, 0);
        }
        if (record.spareItemId != kNoItem) {
            auto spare = std::make_unique<CItem>(record.spareItemId, 1);
            spare->SetUpgrade(record.spareUpgrade);
            EquipChange(std::move(spare), 0, 1);
        }
        CopyAppearanceIDs(record);
        SetVisibleBitmask(0xFFFFFFFFu);
        ResumePostEffects();
    } else if (step == 34) {
        // An override colour or skin of 0 falls back to the base one: with a third value of
        // 0x00050002, part 1 gets 5 whatever the base colour is.
        ChangeCustomizePart(High(third) ? High(third) : High(first), 1, false);
        ChangeCustomizePart(High(fourth) ? High(fourth) : High(second), 3, false);
        ChangeCustomizePart(Low(fourth) ? Low(fourth) : Low(second), 2, false);
        if (record.stateFlags & kRecordHidden) {
            SetStealth(1, 4, 4, 0);
            // Other players are hidden outright, while the local player stays visible to its own
            // user.
            if (!IsMyPlayer()) SetVisiblePlayer(false);
        }
        // Has to come before the pose and the motion, since both read the hit points to tell the
        // living from the dead.
        if (record.stateFlags & kRecordDead) SetHP(0);
        // Inside a maze, other than the kind that keeps the stance, the battle pose is forced and
        // the record's stance byte is ignored.
        if (g_bInMaze && g_nCurrentMazeKind != kStanceMazeKind) {
            ChangeBattlePose(true, false);
            if (GetHP() <= 0) OnDeathReset(kDeathResetKind);
        } else {
            ChangeBattlePose(record.stateByte != 0, false);
        }
        SetMotion(GetHP() > 0 ? kStandMotion : kDeadMotion, false);
        SyncEquipAnimation();
        if (!IsMyPlayer()) UpdateNamePlate();
        // Buff entries travel as {id, time, stack count, caster, effect shown}.
        // (The record's names: buffValue is the stack count, stackCount the
        // effect-shown flag.)
        IPlayerCreationHooks& hooks = PlayerCreationHooks();
        const CForceMgr& force = CForceMgr::GetInstance();
        // Worked out once for the whole buff list: the player counts as a member through the party
        // or through the force, and a missing object manager means no.
        const bool partyMember =
            g_pObjectMng && (CParty::GetInstance().IsPartyMember(GetID()) ||
                             (force.IsInForce() && force.FindMember(GetID())));
        for (const STBuffInfo& buff : record.buffs) {
            const auto id = static_cast<std::uint16_t>(buff.buffId & 0xFFFFu);
            // A buff is identified by its id and its caster together, so the same buff from two
            // casters takes two entries.
            int index = FindBuffStatus(id, buff.casterId);
            const bool present = index >= 0;
            if (!present) {
                SetBuffStatus(id, buff.casterId, buff.stackCount);
                // Looked up again because the time and stack count need an index. If the buff
                // could not be added, the index is still negative and the entry is skipped.
                index = FindBuffStatus(id, buff.casterId);
            }
            if (index < 0) continue;
            SetBuffTime(index, buff.remainingTime, buff.buffValue);
            if (const TB_BUFF* row = partyMember ? CTableManager::FindBuff(id) : nullptr)
                hooks.UpdateMemberBuff(GetID(), *row, id, buff.remainingTime, buff.buffValue);
            // A buff added above received the effect flag on creation, so just those already
            // present need it updated.
            if (present) SetBuffEffectShow(index, buff.stackCount != 0);
        }
    } else if (step == 35) {
        ApplySocialItemPose();
        // The skill window's hook with 1: the local player's costume sets are
        // counted again without touching the gesture slots.
        OnCostumeSetRefresh(true);
    } else if (step == 36) {
        CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr;
        if (IFurnitureLayer* layer = GetActiveFurnitureLayer(); layer && me) me->UsePendingFurniture(*this, *layer);
        if (CObjectMng::IsVersusMaze()) {
            SetHeadUpDisplayState(1);
            RefreshHeadUpGauges();
        } else {
            SetHeadUpDisplayState(0);
        }
        const std::string name = UIManager::WideToString(record.base.name.c_str());
        // The counter is static and rises each time step 36 runs, so it counts completed creations
        // and not the players now present.
        CDebugLog::ShowLog(0, "CreatePlayer(Created Count %d)>> %d(%s) ", ++s_iCreatedCount,
                           static_cast<int>(GetID()), name.c_str());
    }
}

// --- Equipment entries ---------------------------------------------------------------------

bool CPlayer::IsEquipEntryCovered(const STCharInfoEx& info, bool costume, std::uint32_t itemId, int entry) {
    // Decides whether the item may not be shown next to the given list. That is so if the list
    // occupies its entry or if both cover a common entry. An item without a row or script also
    // counts as covered.
    const STEquipSlotInfo* list = costume ? info.appearance : info.equipment;
    bool owned[kEntries] = {};
    for (int e = 0; e < kEntries; ++e) {
        if (list[e].itemId == kNoItem) continue;
        const TB_ITEM* row = CTableManager::FindItem(list[e].itemId);
        const TB_ITEM_SCRIPT* script = row ? ItemScript(*row) : nullptr;
        if (!script) continue;
        // A listed item occupies its own entry and those its script names. A costume at entry 9
        // with code 17 takes entries 9 and 6, so equipment at entry 6 is not shown.
        owned[e] = true;
        MarkCovered(*script, owned);
    }
    if (entry >= 0 && entry < kEntries && owned[entry]) return true;
    const TB_ITEM* row = CTableManager::FindItem(itemId);
    const TB_ITEM_SCRIPT* script = row ? ItemScript(*row) : nullptr;
    if (!script) return true;
    // The item's own entry was tested above, so this array holds just the entries its script adds.
    // Equipment at entry 2 with code 17 also collides with the costume from the example, at entry
    // 6.
    bool own[kEntries] = {};
    MarkCovered(*script, own);
    for (int e = 0; e < kEntries; ++e)
        if (own[e] && owned[e]) return true;
    return false;
}

void CPlayer::ApplyEquipEntry(STCharInfoEx& info, bool costume, int entry) {
    const int slot = GetEquipSlotIndex(entry);
    if (slot < 0) return;
    STEquipSlotInfo* list = costume ? info.appearance : info.equipment;
    // A copy, because the list may be rewritten below while the requested id, dye and server id
    // are still needed.
    const STEquipSlotInfo wanted = list[entry];
    if (wanted.itemId == kNoItem) return;
    // Equipment is checked against the costume list, and before the link step, so clothing hidden
    // by a costume does not change the look of entry 11.
    if (!costume && IsEquipEntryCovered(info, true, wanted.itemId, entry)) return;
    LinkEntry11(list, entry, wanted.itemId);
    const TB_ITEM* row = CTableManager::FindItem(wanted.itemId);
    if (!row) return;
    auto item = std::make_unique<CItem>(wanted.itemId, slot);
    item->SetDyeID(wanted.dyeId);
    item->SetServerID(wanted.serverItemId);
    if (slot == kUpperSlot || slot == kLowerSlot) {
        // Just the shown id changes; the dye and server id set above stay with the item.
        if (const CItem* clothing = HeldItem(*this, kClothingSlot))
            if (const std::uint32_t shown = Link(wanted.itemId, clothing->GetID())) item->SetID(shown);
    } else if (slot == kClothingSlot) {
        // A worn upper (else lower) body shows its linked look with the new clothing.
        for (const int other : {kUpperSlot, kLowerSlot}) {
            const CItem* held = HeldItem(*this, other);
            if (!held) continue;
            const std::uint32_t shown = Link(held->GetID(), wanted.itemId);
            // An upper body without a link lets the lower body be tried. The first link found ends
            // the loop, so one piece at most is changed.
            if (shown == 0) continue;
            auto relinked = std::make_unique<CItem>(shown, other);
            // Dye and server id are read from the worn item before EquipChange replaces it; the
            // held pointer must not be used after that call.
            relinked->SetDyeID(held->GetDyeID());
            relinked->SetServerID(held->GetServerID());
            EquipChange(std::move(relinked), 0, other);
            break;
        }
    }
    EquipChange(std::move(item), 0, slot);
    // Uses the requested id, since the item has been moved away by now and may have carried a
    // linked id.
    if (const std::uint32_t sub = row->subModelId)
        ApplyEquipSetCompanions(static_cast<int>(sub), wanted.itemId, 0, 0);
}

void CPlayer::ApplyEquipList(STCharInfoEx& info, bool costume) {
    // Ascending order lets entry 9 rewrite entry 11 before that entry is read.
    for (int entry = 0; entry < kEntries; ++entry) ApplyEquipEntry(info, costume, entry);
}

// Follows the same cover and link rules as ApplyEquipEntry, but passes the results to the dynamic
// loading set and does not equip them directly.
void CPlayer::ApplyReceivedEquipList(STCharInfoEx& info, bool costume) {
    PlayerDynamicLoadingSet& set = GetDynamicLoadingSet();
    STEquipSlotInfo* list = costume ? info.appearance : info.equipment;
    for (int entry = 0; entry < kEntries; ++entry) {
        const STEquipSlotInfo wanted = list[entry];
        if (wanted.itemId == kNoItem) continue;
        if (!costume && IsEquipEntryCovered(info, true, wanted.itemId, entry)) continue;
        LinkEntry11(list, entry, wanted.itemId);
        const TB_ITEM* row = CTableManager::FindItem(wanted.itemId);
        const TB_ITEM_CLASSIFY* classify = row ? CTableManager::FindItemClassify(row->classifyId) : nullptr;
        if (!classify) continue;
        // The slot comes from the item's classification and not from its position in the list; an
        // item without a classification is skipped.
        const int type = VGamePlugInSceneManager::GenerateCItemType(classify->equipSlot);
        std::uint32_t itemId = wanted.itemId;
        if (type == kClothingSlot) {
            for (const int other : {kUpperSlot, kLowerSlot}) {
                const CItem* held = HeldItem(*this, other);
                if (!held) continue;
                const std::uint32_t shown = Link(held->GetID(), itemId);
                if (shown == 0) continue;
                // The worn piece is sent again under its linked id with its own server id, upgrade
                // and dye, so just its look changes.
                set.EquipItem(other, shown, held->GetServerID(), static_cast<std::uint8_t>(held->GetUpgrade()),
                              held->GetDyeID());
                break;
            }
        } else if (type == kUpperSlot || type == kLowerSlot) {
            if (const CItem* clothing = HeldItem(*this, kClothingSlot))
                if (const std::uint32_t shown = Link(itemId, clothing->GetID())) itemId = shown;
        }
        set.EquipItem(type, itemId, wanted.serverItemId, 0, wanted.dyeId);
    }
}

// The player's equipment and base parts: building a base part from a parts
// key, putting items on and taking them off with what depends on them, the
// post-effect registrations around a change, showing the equipment, set
// companions, costume sets and the preview windows' loading set.
#include <algorithm>
#include <set>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Player/PlayerDynamicLoadingSet.h"
#include "GameObject/Player/PlayerNeighbours.h"
#include "GameObject/Player/PlayerSlotRoles.h"
#include "GameObject/Player/PlayerTables.h"
#include "GamePlugin/AppearanceJournal.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "Scene/WorldFlags.h"
#include "Table/CTableManager.h"
#include "Table/Rows/ItemRules.h"
#include "UI/Framework/UIManager.h"

namespace {

// Changes what the player wears, on two layers: base parts for the body, and item slots above them
// that hide the part they replace. A change runs between SuspendPostEffects, which records and
// removes scene effects, and ResumePostEffects, which refreshes meshes and textures and puts the
// effects back; m_nPostEffectFlags carries the state between them. EquipChange opens that bracket
// when needed but does not close it, so its caller must end with ResumePostEffects. While
// furniture hides the equipment, changes are mostly kept in m_StashedEquip.
// PlayerDynamicLoadingSet drives the same steps and tracks what is still loading.
constexpr int kSlots = CEquipItem::kPlayerSlots;
using PlayerSlotRoles::kSlotRoles;
constexpr int kCutscenePlace = 3;
constexpr int kHitEffectStat = 120;


std::string Narrow(const std::wstring& text) { return UIManager::WideToString(text.c_str()); }

bool IsSlot(int slot) { return slot >= 0 && slot < kSlots; }

// Null covers a missing item, an invalid one and an id without a row, so callers need only one
// test.
const TB_ITEM* ItemRow(const CItem* item) {
    return item && item->IsValid() ? CTableManager::FindItem(item->GetID()) : nullptr;
}

}  // namespace

// --- Base parts ---------------------------------------------------------------------

int CPlayer::GetDefaultPartID(int basePart) const {
    const TB_CHARACTER_INFO* row = m_pCharacterInfoRow;
    if (!row) return 0;
    switch (basePart) {
        case 1: {
            // Hair is the one default that comes from the player's own look: key 4 is preferred,
            // key 0 is the substitute, and the appearance row supplies the parts id. The other
            // parts are read straight from the class row.
            const std::uint16_t style = GetAppearanceKey(4) ? GetAppearanceKey(4) : GetAppearanceKey(0);
            const TB_APPEARANCE* look = CTableManager::FindAppearance(style);
            return look ? look->parts : 0;
        }
        case 2: return row->facePart;
        case 3: return row->upperPart;
        case 4: return row->fourthPart;
        case 5: return row->fifthPart;
        case 6: return row->lowerPart;
        default: return 0;
    }
}

// A parts id of 0 empties the part and returns it. An unknown id is logged and returns null with
// the old part left intact, because the row is checked before Clear. On success the returned item
// still belongs to the equipment.
CItem* CPlayer::ChangePartsBaseEquip(int partsId, int basePart, int itemType) {
    CItem* item = GetEquip()->GetBaseEquipItem(basePart);
    if (partsId == 0) {
        if (item) item->Clear();
        return item;
    }
    const TB_CHARACTER_PARTS* row = CTableManager::FindCharacterParts(static_cast<std::uint32_t>(partsId));
    if (!row) {
        CDebugLog::ShowLog(0, "ChangePartsBaseEquip>> Wrong parts id : %d (%d)", partsId, basePart);
        return nullptr;
    }
    if (!item) return nullptr;
    item->Clear();
    item->SetDefault(true);
    item->SetType(itemType);
    item->SetID(static_cast<std::uint32_t>(partsId));
    item->SetModelPath(Narrow(row->modelName).c_str());
    item->SetModelParts(basePart);
    item->SetAnimPath(Narrow(row->animationName).c_str());
    const bool twoModels = row->subPartCount > 1;
    // Type 8 is the upper body, whose first model becomes the mover's own mesh; only a second
    // model is attached as an entity. Every other type attaches its first model and carries the
    // second as a sub-item.
    if (itemType == 8) {
        SetMeshData(item->GetModelPath(), item->GetAnimPath(), g_nPlaceKind == kCutscenePlace ? 0 : 1);
        ResetMeshPartEntries(GetMesh());
        if (twoModels) {
            // This overwrites the first model's path, so SetMeshData has to read it beforehand.
            item->SetModelPath(Narrow(row->secondModelName).c_str());
            item->SetAnimPath(Narrow(row->animationName).c_str());
            AttachItemEntity(item);
        }
    } else {
        AttachItemEntity(item);
        if (twoModels)
            if (CItem* sub = item->GenerateSubItem(Narrow(row->secondModelName).c_str(), item->GetAnimPath(), GetID(),
                                                   g_nPlaceKind))
                ResetMeshPartEntries(sub->GetMesh());
    }
    ApplyItemFarClipDistance(item);
    // The entity was just created and knows nothing of the player's hidden state, so it has to be
    // hidden here.
    if (IsStatus(ST_HIDDEN)) item->ShowEntity(false, 1);
    return item;
}

void CPlayer::LoadDefaultItems() {
    const TB_CHARACTER_INFO* row = m_pCharacterInfoRow;
    if (!row) return;
    // Skipped when an upper item is worn, since building this part would replace the mover's mesh
    // with the bare body.
    if (!GetEquip()->IsEquip(8)) ChangePartsBaseEquip(row->upperPart, 3, 8);
    const TB_CHARACTER_PARTS* lower = CTableManager::FindCharacterParts(row->underwearLowerPart);
    // Only a lower underwear part made of at least two models supplies the original texture name.
    if (lower && lower->subPartCount >= 2)
        GetEquip()->SetOriginLowerUnderwearTextureName((Narrow(lower->textureName) + ".DDS").c_str());
}

// --- Putting on and taking off ------------------------------------------------------

bool CPlayer::_IsHiddenByFurniture(int slot) const {
    return m_bFurnitureHidesEquip && slot != 7 && slot != 12 && slot != 13;
}

// The slot argument matters only for taking off; a valid item goes to the slot given by its own
// type. setIndex is 0 for the item itself and 1 to 5 for the companions of a set. The result is 0
// when the slot is out of range or the item was refused.
int CPlayer::EquipChange(std::unique_ptr<CItem> item, int setIndex, int slot) {
    AppearanceJournal::Add("EquipChange %u slot %d item %u", GetID(), item && item->IsValid() ? item->GetType() : slot,
                           item && item->IsValid() ? item->GetID() : 0u);
    if (!(m_nPostEffectFlags & PE_CHANGING)) SuspendPostEffects();
    if (item && item->IsValid()) return _PutOn(std::move(item), setIndex);
    if (!IsSlot(slot)) return 0;
    _TakeOff(slot, setIndex);
    return 1;
}

int CPlayer::_PutOn(std::unique_ptr<CItem> item, int setIndex) {
    const int slot = item->GetType();
    if (!IsSlot(slot)) return 0;
    CEquipItem* equip = GetEquip();
    // The row is checked before anything changes: a refused item leaves the
    // slot as it was. Underwear and legwear are textures and need none.
    const TB_ITEM* row = CTableManager::FindItem(item->GetID());
    if (!row && slot != 7 && slot != 10) {
        CDebugLog::ShowLog(1, "EquipChange>> Item %u has no row; slot %d unchanged", item->GetID(), slot);
        return 0;
    }
    if (_IsHiddenByFurniture(slot)) {
        // Only the main item is stashed. Companions come with a setIndex above 0 and are not
        // recorded.
        if (setIndex == 0)
            m_StashedEquip[slot] = {item->GetServerID(), item->GetID(), static_cast<std::uint8_t>(item->GetUpgrade()),
                                    item->GetDyeID()};
        // The change counts as done although nothing visible happened. Only with the social pose
        // applied does the item go on as well.
        if (!m_bSocialPoseApplied) return 1;
    }
    if (slot == 7 && m_pCharacterInfoRow) {
        const CItem* upper = equip->GetBaseEquipItem(3);
        // The body part is swapped for its underwear version only if it is showing or no upper
        // item is worn. Rebuilding it under a worn upper item would replace the mesh that item
        // provides. The lower part follows the same rule with slot 15.
        if (m_pCharacterInfoRow->underwearUpperPart && (upper->IsEntityShown() || !equip->IsEquip(8)))
            ChangePartsBaseEquip(m_pCharacterInfoRow->underwearUpperPart, 3, 8);
        const CItem* lower = equip->GetBaseEquipItem(6);
        if (m_pCharacterInfoRow->underwearLowerPart && (lower->IsEntityShown() || !equip->IsEquip(15)))
            ChangePartsBaseEquip(m_pCharacterInfoRow->underwearLowerPart, 6, 15);
    }
    const int base = CEquipItem::ItemTypeToBaseEquip(slot);
    if (base != CEquipItem::kNoBasePart) {
        // The body part under the slot is hidden rather than cleared, so it can be shown again
        // later; the item takes over its part number.
        equip->GetBaseEquipItem(base)->ShowEntity(false, 1);
        item->SetModelParts(base);
    }
    CItem* old = equip->GetEquipItem(slot);
    // Must come before ClearEquipItem, because removing the old entity from the picking collection
    // needs the item that holds it.
    _LeaveInteraction(slot, old);
    if (kSlotRoles[slot].weapon) {
        // The old weapon's effects and its promotion sub-weapon's go with it.
        SetWeaponEffects(false);
        SetSubWeaponEffects(false);
        if (old) old->HideUpgradeEffect();
    }
    // The raw pointer is taken before the move, after which item is empty. From then on the
    // equipment owns the object and placed only refers to it.
    CItem* placed = item.get();
    equip->ClearEquipItem(slot);
    equip->AdoptEquipItem(slot, std::move(item));
    // Slots 10 and 7 can arrive here without a row, so they go through their own texture changes
    // and never reach SetTblItem or AttachItemEntity.
    if (slot == 10) {
        ChangeSocks(placed->GetID(), setIndex);
    } else if (slot == 7) {
        ChangeUnderwear(placed->GetID(), setIndex);
    } else {
        placed->SetTblItem(row);
        AttachItemEntity(placed);
        if (kSlotRoles[slot].accessory) {
            // In a maze of kind 6 the mode is 1 and in any other maze 2. Outside a maze, place
            // kind 2 gives 0 and the rest give 1.
            const int mode = g_bInMaze ? (g_nCurrentMazeKind == 6 ? 1 : 2) : (g_nPlaceKind == 2 ? 0 : 1);
            AppearanceJournal::Add("SetAccessoryAnimation %u %d %d", GetID(), slot, mode);
            SetAccessoryAnimation(placed, mode);
        }
        // The upper body is the mover's own mesh; every other item plays
        // the body's animation.
        if (slot != 8) SyncItemAnimation(placed);
    }
    ApplyItemFarClipDistance(placed);
    // The flags only note which textures or meshes need a refresh; ResumePostEffects does it once
    // for all changes in the bracket.
    if (kSlotRoles[slot].socksFlag) m_nPostEffectFlags |= PE_SOCKS;
    if (kSlotRoles[slot].upperCostumeFlag && slot != 11) m_nPostEffectFlags |= PE_UPPER_COSTUME;
    // The item's id doubles as the colour key. It is not stored, so the player's own hair colour
    // survives for the moment the item comes off.
    if (slot == 12) ChangeHairColor(static_cast<int>(placed->GetID()), false, false, true);
    // Runs after the item is in place, since ChangeCustomizePart reads slot 3 to decide whether
    // the hair material comes from the head item.
    if (slot == 3) ChangeCustomizePart(GetAppearanceKey(5), 1, false);
    _JoinInteraction(slot, placed);
    if (IsStatus(ST_HIDDEN)) placed->ShowEntity(false, 1);
    // Body-animation sync: items with a model row follow the body unless
    // the slot or the model says otherwise.
    const TB_ITEM_MODEL* model = row ? CTableManager::FindItemModel(row->modelId) : nullptr;
    // An item without a row has no model either, so it ends up released from the body animation.
    const bool excluded = IsExcludedFromBodySync(slot, row, model);
    if (model && !excluded)
        equip->AddSyncBodyAnimationItems(slot);
    else
        equip->ReleaseSyncBodyAnimationItems(slot);
    // A costume piece put on may complete or change a costume set.
    OnCostumeSetChanged(false, placed->GetID());
    return 1;
}

void CPlayer::_TakeOff(int slot, int setIndex) {
    (void)setIndex;
    CEquipItem* equip = GetEquip();
    // The item's effects are detached before the item goes: their handles
    // live in the item and would be lost with it.
    if (CItem* worn = equip->GetEquipItem(slot)) {
        RemoveItemEffects(worn);
        RemoveItemEffects(worn->GetSubItem());
    }
    // The stash entry is emptied so that the hidden equipment no longer lists this item. The
    // visible change below follows only when the social pose is applied.
    if (m_bFurnitureHidesEquip && slot != 12 && slot != 13) {
        m_StashedEquip[slot] = {};
        if (!m_bSocialPoseApplied) return;
    }
    const TB_CHARACTER_INFO* row = m_pCharacterInfoRow;
    if (slot == 7 && row) {
        if (row->upperPart) ChangePartsBaseEquip(row->upperPart, 3, 8);
        if (row->lowerPart) ChangePartsBaseEquip(row->lowerPart, 6, 15);
    }
    if (slot == 0) {
        SetSubWeaponEffects(false);
        // The weapon is still in its slot here, since the slot is cleared further down, so its
        // upgrade effect can be hidden first.
        if (CItem* weapon = equip->GetEquipItem(0); weapon && weapon->IsValid()) {
            weapon->HideUpgradeEffect();
            if (IsBattleStance()) {
                if (IsMyPlayer()) ChangeBattlePose(false, true);
                ShowOverlapSurface(true);
            }
        }
    }
    // The head item has not left its slot yet, so true tells the colouring to look past it.
    if (slot == 3) ChangeCustomizePart(GetAppearanceKey(5), 1, true);
    if (slot == 7) ChangeUnderwear(0, 0);
    if (slot == 10) ChangeSocks(0, 0);
    // Goes back to the stored colour, which the item in slot 12 replaced only for display.
    if (slot == 12) ChangeHairColor(m_nHairColorID, false, false, true);
    if (slot == 14) SetSubWeaponEffects(false);
    CItem* removed = equip->GetEquipItem(slot);
    // The id is copied before the slot is cleared, because the costume set check at the end needs
    // it when the item is gone.
    const std::uint32_t removedId = removed && removed->IsValid() ? removed->GetID() : 0;
    _LeaveInteraction(slot, removed);
    equip->ClearEquipItem(slot);
    // The worn upper item was the mover's own mesh, so the body needs a mesh again: that of base
    // part 3 if it is valid, otherwise the class default built anew.
    if (slot == 8) {
        CItem* upper = equip->GetBaseEquipItem(3);
        if (upper->IsValid()) {
            SetMeshData(upper->GetModelPath(), upper->GetAnimPath(), g_nPlaceKind == kCutscenePlace ? 0 : 1);
            ResetMeshPartEntries(GetMesh());
        } else
            ChangePartsBaseEquip(GetDefaultPartID(3), 3, 8);
        m_nPostEffectFlags |= PE_SOCKS | PE_UPPER_COSTUME;
    }
    // Slots 10 and 15 ask for both refreshes, slot 11 only for the socks and slot 7 only for the
    // upper costume; slot 8 has already asked for both.
    if (slot == 10 || slot == 11 || slot == 15) m_nPostEffectFlags |= PE_SOCKS;
    if (slot == 7 || slot == 10 || slot == 15) m_nPostEffectFlags |= PE_UPPER_COSTUME;
    // The sub-weapon is attached only after slot 14 has been cleared; its effects were switched
    // off before that.
    if (slot == 14) AttachSubWeapon();
    // A base part under the slot is picked in the item's place.
    if (const int base = CEquipItem::ItemTypeToBaseEquip(slot); base != CEquipItem::kNoBasePart)
        _JoinInteraction(slot, equip->GetBaseEquipItem(base));
    if (CItem* now = equip->GetEquipItem(slot)) ApplyItemFarClipDistance(now);
    equip->ReleaseSyncBodyAnimationItems(slot);
    // A costume piece taken off may break a costume set.
    if (removedId != 0) OnCostumeSetChanged(false, removedId);
}

// The interaction manager's collection 0 holds the entities of the worn
// parts that a pick may hit (the picking-test slots).
void CPlayer::_LeaveInteraction(int slot, CItem* item) {
    // There is something to remove only if the slot can be picked, the item has an entity and the
    // player is registered.
    if (!CEquipItem::IsPickingTestType(slot) || !item || !item->HasEntity() || !m_bInteractionRegistered) return;
    if (IPlayerInteraction* interaction = GetPlayerNeighbours().interaction)
        interaction->RemoveEntity(item->GetEntity());
    item->SetAssignToInterActionMng(false);
}

void CPlayer::_JoinInteraction(int slot, CItem* item) {
    if (!CEquipItem::IsPickingTestType(slot) || !item || !item->IsValid()) return;
    // The mark is set even while the player is not registered; the entity itself joins the
    // collection only when the player is.
    item->SetAssignToInterActionMng(true);
    if (!m_bInteractionRegistered) return;
    if (IPlayerInteraction* interaction = GetPlayerNeighbours().interaction) interaction->AddEntity(item->GetEntity());
}

// --- Post effects around a change ---------------------------------------------------

void CPlayer::SuspendPostEffects() {
    // One bracket may cover many changes. A second pass would find the effects already removed and
    // overwrite the flags that say which ones to bring back.
    if (m_nPostEffectFlags & PE_CHANGING) return;
    // Assigned, not added, so that no refresh request from an earlier bracket remains.
    m_nPostEffectFlags = PE_CHANGING;
    auto& scene = VGamePlugInSceneManager::GetInstance();
    const std::uint32_t id = GetID();
    if (scene.HasMotionBlur(id)) {
        m_nPostEffectFlags |= PE_MOTION_BLUR;
        scene.RemoveMotionBlurMover(id);
    }
    VGamePlugInSceneManager::RimLight rim;
    // The rim light's four values are copied before it is removed, so that it can return with the
    // same settings.
    if (scene.BackupPostProcessCustomRimLightingMover(id, rim)) {
        m_RimLightBackup[0] = rim.start, m_RimLightBackup[1] = rim.end;
        m_RimLightBackup[2] = rim.colour, m_RimLightBackup[3] = rim.parameter;
        m_nPostEffectFlags |= PE_RIM_LIGHT;
        scene.RemoveCustomRimLightingMover(id);
    }
    if (scene.HasFakeHDR(id)) {
        m_nPostEffectFlags |= PE_FAKE_HDR;
        scene.RemoveFakeHDRMover(id);
    }
    // Screen focus is only noted, not removed, and it matters for the local player alone.
    if (IsMyPlayer() && scene.IsScreenFocusing()) m_nPostEffectFlags |= PE_SCREEN_FOCUS;
}

void CPlayer::ResumePostEffects() {
    // Without an open bracket there is nothing to restore, so an extra call is harmless.
    if (!(m_nPostEffectFlags & PE_CHANGING)) return;
    if (m_nPostEffectFlags & PE_UPPER_COSTUME) RefreshUpperCostumeMesh();
    // Only a mover visible in all contexts gets its equipment shown; with any narrower mask the
    // equipment stays hidden.
    if (GetVisibleBitmask() == 0xFFFFFFFFu) {
        SetVisibleEquipItem(true);
        RefreshWeaponVisibility();
    } else {
        SetVisibleEquipItem(false);
    }
    GetAnimEntity().ResetTransitionBlending();
    GetEquip()->ResetTransitionBlending();
    // Part 3 is left out because it is the mover's own mesh and not an attached entity. A part
    // that should show but has no entity is rebuilt from its default, if it has one.
    for (int part : {1, 2, 4, 5, 6}) {
        CItem* item = GetEquip()->GetBaseEquipItem(part);
        if (item->IsEntityShown() && !item->HasEntity() && GetDefaultPartID(part) != 0)
            ChangePartsBaseEquip(GetDefaultPartID(part), part, CEquipItem::BaseEquipToItemType(part));
        SyncItemAnimation(item);
    }
    // Dyes and textures come after the rebuilding above, so that newly made parts receive them
    // too.
    RefreshDyeMaterials();
    if (m_nPostEffectFlags & PE_SOCKS) RefreshSocksTextures();
    if (m_nPostEffectFlags & PE_UPPER_COSTUME) RefreshUnderwearTextures();
    auto& scene = VGamePlugInSceneManager::GetInstance();
    const std::uint32_t id = GetID();
    // Motion blur returns with the fixed values 1.0 and 0.5, since only its presence was recorded.
    if (m_nPostEffectFlags & PE_MOTION_BLUR) scene.AddMotionBlurMover(id, 1.0f, 0.5f);
    if (m_nPostEffectFlags & PE_RIM_LIGHT) {
        scene.AddCustomRimLightingMover(id, {m_RimLightBackup[0], m_RimLightBackup[1], m_RimLightBackup[2],
                                             m_RimLightBackup[3]});
        std::fill(std::begin(m_RimLightBackup), std::end(m_RimLightBackup), 0.0f);
    }
    if (m_nPostEffectFlags & PE_FAKE_HDR) scene.AddFakeHDRMover(id);
    if (m_nPostEffectFlags & PE_SCREEN_FOCUS) scene.AddScreenFocusing(1, 0xFFFFFFFFu);
    // The hit effect follows the hit-effect stat a worn item or buff gives,
    // else the class's own.
    if (GetCachedHitVFXRow()) {
        const int statRow = static_cast<int>(GetStatValue(kHitEffectStat));
        SwitchHitVFXRow(statRow > 0 ? statRow : GetHitVFXID());
    }
    UpperDamageAnimationClear();
    ReapplyBuffEffects();
    // _TakeOff and _PutOn may have detached or replaced what the effects hang on, so the item
    // effects are refreshed for every slot.
    for (int slot = 0; slot < kEquipSlotCount; ++slot) RefreshItemEffects(slot);
    // Cleared last, because the steps above read the flags. This closes the bracket, and the next
    // SuspendPostEffects records afresh.
    m_nPostEffectFlags = 0;
}

// --- Showing the equipment ----------------------------------------------------------

void CPlayer::SetVisibleEquipItem(bool visible) {
    CEquipItem* equip = GetEquip();
    if (!visible) {
        CMover::SetVisibleEquipItem(false);
        return;
    }
    // All base parts are shown first and the covered ones hidden afterwards; the other order would
    // bring the body out through the clothes.
    for (int part = 1; part <= CEquipItem::kBaseParts; ++part) equip->GetBaseEquipItem(part)->ShowEntity(true, 1);
    // Slots 0 and 1 are left alone here. ResumePostEffects calls RefreshWeaponVisibility right
    // after this method.
    for (int slot = 2; slot < kSlots; ++slot) {
        if (slot == 14 && !IsBattleStance()) continue;
        CItem* item = equip->GetEquipItem(slot);
        if (!item || !item->IsValid() || item->HasFakeID()) continue;
        item->ShowEntity(true, 1);
        const TB_ITEM* row = ItemRow(item);
        if (!row) continue;
        for (int covered = 0; covered < kSlots; ++covered) {
            // An item can cover further positions besides its own. If one in slot 8 also covers
            // 15, the body part under 15 is hidden, and an empty slot 15 gets a placeholder with
            // the same item id. The placeholder is marked as fake so that loops like this one pass
            // over it.
            if (covered == slot || !ItemRules::CoversPosition(*row, covered)) continue;
            const int base = CEquipItem::ItemTypeToBaseEquip(covered);
            if (base == CEquipItem::kNoBasePart) continue;
            equip->GetBaseEquipItem(base)->ShowEntity(false, 1);
            if (!equip->IsEquip(covered)) {
                auto fake = std::make_unique<CItem>(item->GetID(), covered);
                fake->SetHasFakeID(true);
                equip->AdoptEquipItem(covered, std::move(fake));
            }
        }
    }
    // Has to follow the loop that shows every base part, or the hair would be visible again under
    // the head item.
    if (const TB_ITEM* head = ItemRow(equip->GetEquipItem(3)); head && (head->hidesHair == 1))
        equip->GetBaseEquipItem(1)->ShowEntity(false, 1);
}

CItem* CPlayer::FindEquipItem(int slot) const {
    if (!IsSlot(slot)) return nullptr;
    const CEquipItem* equip = GetEquip();
    CItem* own = equip->GetEquipItem(slot);
    // A placeholder does not count as the slot's own item. The search then goes on to the real
    // item that covers the slot, so asking for 15 can return the one worn in slot 8.
    if (own && own->IsValid() && !own->HasFakeID()) return own;
    for (int s = 0; s < kSlots; ++s) {
        CItem* item = equip->GetEquipItem(s);
        if (!item || !item->IsValid() || item->HasFakeID()) continue;
        if (const TB_ITEM* row = ItemRow(item); row && ItemRules::CoversPosition(*row, slot)) return item;
    }
    return nullptr;
}

// --- Set companions and costume sets ------------------------------------------------

void CPlayer::ApplyEquipSetCompanions(int subModelId, std::uint32_t itemId, std::uint64_t serverId,
                                      std::uint32_t removedId) {
    const TB_ITEM_SUBMODEL* sub = CTableManager::FindItemSubModel(static_cast<std::uint32_t>(subModelId));
    if (!sub) return;
    for (int p = 0; p < 5; ++p) {
        // The member's id serves only to find its slot through the classify row; a member without
        // a row or a valid slot is skipped.
        const std::uint32_t companion = SubModelMember(*sub, p);
        if (companion == 0) continue;
        const TB_ITEM* row = CTableManager::FindItem(companion);
        const TB_ITEM_CLASSIFY* classify = row ? CTableManager::FindItemClassify(row->classifyId) : nullptr;
        if (!classify) continue;
        const int slot = classify->equipSlot;
        if (!IsSlot(slot)) continue;
        if (itemId != 0) {
            // The companion carries the main item's id and server id, not the member's, but sits
            // in the member's slot. The index p + 1 marks it as a companion.
            auto item = std::make_unique<CItem>(itemId, slot);
            item->SetServerID(serverId);
            item->InitSetItem(true);
            EquipChange(std::move(item), p + 1, slot);
        } else {
            const CItem* worn = GetEquip()->GetEquipItem(slot);
            // With removedId 0 the slot is emptied whatever it holds. Otherwise a different item
            // stays: with removedId 500, a slot that holds 700 is left alone.
            if (removedId == 0 || !worn || !worn->IsValid() || worn->GetID() == removedId)
                EquipChange(nullptr, p + 1, slot);
        }
    }
}

// Entries are appended to the list, which is not cleared first, so the caller decides what it
// starts with.
void CPlayer::GetActiveCostumeSets(std::vector<std::uint32_t>& list) const {
    std::vector<std::uint32_t> items;
    for (int slot = 0; slot < kSlots; ++slot)
        if (const CItem* item = GetEquip()->GetEquipItem(slot); item && item->IsValid() && !item->HasFakeID())
            items.push_back(item->GetID());
    // Items hidden by furniture still count towards a set.
    for (const StashedEquip& stash : m_StashedEquip)
        if (!stash.IsEmpty()) items.push_back(stash.itemId);
    // Distinct ids are counted, so a main item and its companions, which share one id, add a
    // single piece.
    std::map<std::uint32_t, std::set<std::uint32_t>> sets;  // set id -> distinct item ids
    for (std::uint32_t id : items)
        if (const TB_ITEM* row = CTableManager::FindItem(id); row && row->costumeSetId != 0)
            sets[row->costumeSetId].insert(id);
    for (const auto& [setId, members] : sets) {
        const TB_ITEM_COSTUMESET* row = CTableManager::FindItemCostumeSet(setId);
        if (!row) continue;
        for (int tier = 0; tier < 3; ++tier) {
            const CostumeSetTier gesture = CostumeSetGestureTier(*row, tier);
            // Each tier that is reached adds its gesture. If the tiers need 2, 4 and 6 pieces,
            // four distinct pieces add the first two.
            if (gesture.id != 0 && members.size() >= gesture.count) list.push_back(gesture.id);
        }
    }
}

// --- Weapon trail -------------------------------------------------------------------

void CPlayer::SetVisibleWeaponTrajectory(bool visible) {
    if (GetEquip()->IsEquip(0)) AppearanceJournal::Add("WeaponTrajectory %u visible %d", GetID(), visible ? 1 : 0);
}

void CPlayer::SetWeaponTrajectoryActive(bool active, bool second) {
    if (GetEquip()->IsEquip(0))
        AppearanceJournal::Add("WeaponTrajectory %u component %d active %d", GetID(), second ? 1 : 0, active ? 1 : 0);
}

// --- The preview windows' loading set ----------------------------------------------

CPlayer::PlayerDynamicLoadingSet& CPlayer::GetDynamicLoadingSet() {
    // Built on first use and tied to this player by reference; later calls return the same set.
    if (!m_pDynamicLoadingSet) m_pDynamicLoadingSet = std::make_unique<PlayerDynamicLoadingSet>(*this);
    return *m_pDynamicLoadingSet;
}

// A slot of 255 means that the slot follows from the item's classify row. That path puts the item
// on without the conflict check, the companions or a loading entry.
void CPlayer::PlayerDynamicLoadingSet::EquipItem(int slot, std::uint32_t itemId, std::uint64_t serverId,
                                                 std::uint8_t upgrade, std::uint32_t dyeId) {
    const TB_ITEM* row = CTableManager::FindItem(itemId);
    auto build = [&](int type) {
        auto item = std::make_unique<CItem>(itemId, type);
        item->SetUpgrade(upgrade);
        item->SetDyeID(dyeId);
        item->SetServerID(serverId);
        return item;
    };
    if (slot == 255) {
        const TB_ITEM_CLASSIFY* classify = row ? CTableManager::FindItemClassify(row->classifyId) : nullptr;
        if (!classify) return;
        m_owner.SuspendPostEffects();
        // The classify row holds the equip part code; the item's type is its slot.
        m_owner.EquipChange(build(VGamePlugInSceneManager::GenerateCItemType(classify->equipSlot)), 0, 255);
        m_owner.ResumePostEffects();
        return;
    }
    if (!IsSlot(slot)) return;
    // The id may name an item or, failing that, a character part. With neither, nothing changes
    // and no bracket is opened.
    const bool parts = !row && CTableManager::FindCharacterParts(itemId) != nullptr;
    if (!row && !parts) return;
    if (m_owner._IsHiddenByFurniture(slot)) {
        m_owner.m_StashedEquip[slot] = {serverId, itemId, upgrade, dyeId};
        return;
    }
    m_owner.SuspendPostEffects();
    if (row) {
        // Items that share a covered position with the new one come off.
        CEquipItem* equip = m_owner.GetEquip();
        // Every worn item that shares a position with the new one is removed, along with all
        // positions either of them covers. If the new item covers 8 and the worn one covers 8 and
        // 15, both slots are emptied. The worn pointer refers to a table row, so it stays usable
        // after the item itself is gone.
        for (int position = 0; position < kSlots; ++position) {
            if (!ItemRules::CoversPosition(*row, position)) continue;
            for (int s = 0; s < kSlots; ++s) {
                const TB_ITEM* worn = ItemRow(equip->GetEquipItem(s));
                if (!worn || !ItemRules::CoversPosition(*worn, position)) continue;
                for (int off = 0; off < kSlots; ++off)
                    if (ItemRules::CoversPosition(*row, off) || ItemRules::CoversPosition(*worn, off))
                        m_owner.EquipChange(nullptr, 0, off);
            }
        }
    }
    std::uint32_t partKey = 0;
    // The key is kept only when a load was really requested; 0 tells IsLoading to skip the entry.
    if (g_pObjectMng && g_pObjectMng->RequestDynamicLoading(itemId, static_cast<std::uint8_t>(slot))) partKey = itemId;
    m_entries[slot] = {false, parts, itemId, serverId, upgrade, dyeId, partKey};
    m_owner.EquipChange(build(slot), 0, slot);
    // Companions go on inside the same bracket, so the effects are restored once for the whole
    // set.
    if (row && row->subModelId != 0)
        m_owner.ApplyEquipSetCompanions(static_cast<int>(row->subModelId), itemId, serverId, 0);
    m_owner.ResumePostEffects();
}

bool CPlayer::PlayerDynamicLoadingSet::IsLoading() const {
    if (!g_pObjectMng) return false;
    for (const Entry& entry : m_entries)
        if (entry.partKey != 0 && g_pObjectMng->IsDynamicLoadRunning(entry.partKey)) return true;
    return false;
}

// Asks only a set that already exists, so a mere query does not create one.
bool CPlayer::IsEquipChangeLoading() const { return m_pDynamicLoadingSet && m_pDynamicLoadingSet->IsLoading(); }

void CPlayer::PlayerDynamicLoadingSet::UnequipItem(int slot) {
    if (!IsSlot(slot)) return;
    if (m_owner._IsHiddenByFurniture(slot)) {
        m_owner.m_StashedEquip[slot] = {};
        return;
    }
    const CItem* item = m_owner.GetEquip()->GetEquipItem(slot);
    // A slot that only holds a placeholder is left alone; the item that covers it has to be taken
    // off through its own slot.
    if (!item || !item->IsValid() || item->HasFakeID()) return;
    const TB_ITEM* row = ItemRow(item);
    if (!row) return;
    const std::uint32_t subModel = row->subModelId;
    m_owner.SuspendPostEffects();
    m_owner.EquipChange(nullptr, 0, slot);
    // The zero item id asks for removal, and the zero removedId clears the companions' slots
    // whatever they hold.
    if (subModel != 0) m_owner.ApplyEquipSetCompanions(static_cast<int>(subModel), 0, 0, 0);
    m_owner.ResumePostEffects();
    // Forgetting the entry also drops its load key, so IsLoading no longer waits for an item that
    // has been taken off.
    m_entries[slot] = {};
}

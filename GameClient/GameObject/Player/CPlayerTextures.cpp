// The player's skin and weapon textures: legwear, underwear and age layers on
// the body, the base parts and the clothing items; dye materials; the weapon's
// overlap and blade surfaces and the effects bound to the weapon and the
// promotion sub-weapon.
#include <string>

#include "GameObject/Player/CPlayer.h"
#include <cstdint>
#include "Table/Rows/TB_COLOR.h"
#include "Table/Rows/TB_DYE.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_MODEL.h"
#include "Table/Rows/TB_RESVFX.h"
#include "Table/Rows/TB_SUBWEAPON.h"
#include "Table/Rows/ItemRules.h"
#include "GameObject/Player/PlayerSlotRoles.h"
#include "GameObject/Player/PlayerTables.h"
#include "GamePlugin/AppearanceJournal.h"
#include "GamePlugin/GamePluginComponents.h"
#include "Scene/WorldFlags.h"
#include "Table/CTableManager.h"
#include "UI/Framework/UIManager.h"

namespace {

constexpr const char* kAlphaBlack = "Textures\\AlphaBlack.dds";
constexpr const char* kSock = "MT_SOCK";
constexpr const char* kAge = "MT_AGE";
constexpr const char* kUnder = "MT_UNDER";
constexpr const char* kTop = "MT_TOP";
constexpr const char* kOverlap = "MT_OVERLAP";
constexpr const char* kBlade = "MT_BLADE";
constexpr int kTexturesMotionNormalToBattle = 28;
constexpr int kTexturesMotionBattleToNormal = 27;
constexpr std::uint8_t kCutscenePlaceKind = 3;  // the cut-scene place: the mesh keeps its action data
constexpr int kOverlapClass = 4;
constexpr int kBladeClass = 7;
constexpr int kCostumeWeaponSlot = 14;

std::string TexturesNarrow(const std::wstring& text) { return UIManager::WideToString(text.c_str()); }

// The model row of an item, or of the item its sub-model row lists at the
// index (1..5) when the index is not 0; null when any row is missing.
const TB_ITEM_MODEL* ModelOf(std::uint32_t itemId, int index) {
    const TB_ITEM* item = CTableManager::FindItem(itemId);
    if (!item) return nullptr;
    if (index != 0) {
        const TB_ITEM_SUBMODEL* sub = CTableManager::FindItemSubModel(item->subModelId);
        if (!sub) return nullptr;
        // The index counts from 1 and the members from 0, so index 1 reads member 0 and index 5
        // reads member 4.
        item = CTableManager::FindItem(SubModelMember(*sub, index - 1));
        if (!item) return nullptr;
    }
    return CTableManager::FindItemModel(item->modelId);
}

// Folds a missing and an invalid item into null, so callers need a single test.
CItem* Valid(CItem* item) { return item && item->IsValid() ? item : nullptr; }

}  // namespace

// --- Legwear and underwear ----------------------------------------------------------

void CPlayer::ChangeSocks(std::uint32_t itemId, int index) {
    AppearanceJournal::Add("ChangeSocks %u %u %d", GetID(), itemId, index);
    std::string texture;
    CEquipItem::Colour colour{0, 0, 0, 1};
    if (itemId == 0) {
        // Item 0 takes the legwear off: the saved id and index are zeroed and the all-black alpha
        // texture replaces the sock layer.
        m_nSocksItem = m_nSocksIndex = 0;
        texture = kAlphaBlack;
    } else {
        const TB_ITEM* item = CTableManager::FindItem(itemId);
        // The saved id and index change only when the item and its own model row exist, even if
        // the index then picks a sub-model for the texture.
        if (item && CTableManager::FindItemModel(item->modelId)) {
            m_nSocksItem = static_cast<int>(itemId);
            m_nSocksIndex = index;
            if (const TB_ITEM_MODEL* model = ModelOf(itemId, index))
                texture = TexturesNarrow(model->modelPath) + ".dds";
            // The colour belongs to the item id and not to the sub-model, so all indices of one
            // item share it. Without a colour row the default of 0, 0, 0 with alpha 1 stays.
            if (const TB_COLOR* row = CTableManager::FindColor(itemId)) {
                const QmColorRgba c = QmItemColour(*row);
                colour = {c.r, c.g, c.b, c.a};
            }
        }
    }
    CEquipItem* equip = GetEquip();
    equip->ChangeSocks(texture.c_str(), colour);
    equip->ChangeSocksEtc(kAgeTexture);
    ChangeTexture(nullptr, kAge, kAgeTexture);
    ChangeTexture2(nullptr, kAge, kAgeTexture);
    // Reads the texture back from the equipment instead of using the local name, so the
    // ChangeSocks call above has to come first. A null target means the player's own body.
    // Clothing items are not touched here; RefreshSocksTextures covers them.
    ChangeTexture(nullptr, kSock, equip->GetSocksTexture());
}

// Lays the legwear texture held by the equipment over the body, the base parts and the clothing
// items again. The saved legwear item and index stay as they are, so it can be repeated after
// clothing or dye has changed.
void CPlayer::RefreshSocksTextures() {
    CEquipItem* equip = GetEquip();
    // A copy of the name, because it is used for many targets while the equipment is being changed
    // in between.
    const std::string socks = equip->GetSocksTexture();
    auto sock = [&](CItem* target) {
        if (target) ChangeTexture(target, kSock, socks.c_str());
    };
    auto age = [&](CItem* target) {
        if (!target) return;
        ChangeTexture(target, kAge, kAgeTexture);
        ChangeTexture2(target, kAge, kAgeTexture);
    };
    // Covers an item and its second entity, which is a separate target with its own surfaces. The
    // age layer is optional, as base part 3 gets the legwear alone.
    auto both = [&](CItem* item, bool withAge) {
        if (!item) return;
        for (CItem* target : {item, item->GetSecondEntity()}) {
            sock(target);
            if (withAge) age(target);
        }
    };
    equip->ChangeSocksEtc(kAgeTexture);
    ChangeTexture(nullptr, kSock, socks.c_str());
    ChangeTexture(nullptr, kAge, kAgeTexture);
    ChangeTexture2(nullptr, kAge, kAgeTexture);
    both(Valid(equip->GetBaseEquipItem(3)), false);
    both(Valid(equip->GetEquipItem(8)), true);
    // Base part 6 takes both layers but, unlike the items passed to the helper above, its second
    // entity is left out.
    if (CItem* part6 = Valid(equip->GetBaseEquipItem(6))) {
        sock(part6);
        age(part6);
    }
    both(Valid(equip->GetEquipItem(15)), true);
    // Base part 5 and slot 11 get the legwear layer only, without the age layer and without their
    // second entities.
    sock(Valid(equip->GetBaseEquipItem(5)));
    sock(Valid(equip->GetEquipItem(11)));
}

// With index 0 both the lower and the upper texture are replaced. With another index the
// sub-model's texture goes to the upper part alone and the lower one stays. Only the body is
// changed here; RefreshUnderwearTextures brings the result onto the clothing.
void CPlayer::ChangeUnderwear(std::uint32_t itemId, int index) {
    AppearanceJournal::Add("ChangeUnderwear %u %u %d", GetID(), itemId, index);
    std::string lower, upper;
    if (itemId == 0) {
        m_nUnderwearItem = m_nUnderwearIndex = 0;
        // Taking underwear off must restore both halves, so the index is forced to 0 to reach the
        // branch that sets lower and upper.
        index = 0;
        lower = GetDeffuseTextureFilePath(kUnder);
        upper = GetDeffuseTextureFilePath(kTop);
    } else {
        const TB_ITEM* item = CTableManager::FindItem(itemId);
        const TB_ITEM_CLASSIFY* classify = item ? CTableManager::FindItemClassify(item->classifyId) : nullptr;
        // Leaves before any state is changed when the item is classified as something else. An
        // item without a classify row passes this test.
        if (classify && classify->itemKind != ItemRules::kItemKindUnderwear) return;
        m_nUnderwearItem = static_cast<int>(itemId);
        m_nUnderwearIndex = index;
        if (const TB_ITEM_MODEL* model = ModelOf(itemId, index)) {
            if (index == 0) {
                lower = TexturesNarrow(model->modelPath) + ".dds";
                const std::wstring& second = model->animationPath;
                // The second texture comes from the model's animation path field. An empty field
                // or one starting with 0 means there is none, and the upper name stays empty.
                if (!second.empty() && second[0] != L'0') upper = TexturesNarrow(second) + ".dds";
            } else {
                // Despite the variable's name this texture ends up on the upper part: the branch
                // for a non-zero index below hands it over with the upper flag.
                lower = TexturesNarrow(model->modelPath) + ".dds";
            }
        }
    }
    CEquipItem* equip = GetEquip();
    if (index == 0) {
        equip->ChangeSocksEtc(kAgeTexture);
        // The flag selects the half: false stores the lower texture and true the upper one.
        equip->ChangeUnderwear(lower.c_str(), false);
        ChangeTexture(nullptr, kAge, kAgeTexture);
        ChangeTexture2(nullptr, kAge, kAgeTexture);
        ChangeTexture2(nullptr, kUnder, equip->GetLowerUnderwearTexture());
        equip->ChangeUnderwear(upper.c_str(), true);
    } else {
        equip->ChangeUnderwear(lower.c_str(), true);
    }
    // Shared by both branches, since each of them has just stored an upper texture in the
    // equipment.
    ChangeTexture2(nullptr, kTop, equip->GetUpperUnderwearTexture());
}

// Puts the stored underwear back on the body and on the clothing that shows it. An empty name
// skips its half altogether, so the surfaces keep the texture they have.
void CPlayer::RefreshUnderwearTextures() {
    CEquipItem* equip = GetEquip();
    const std::string lower = equip->GetLowerUnderwearTexture();
    const std::string upper = equip->GetUpperUnderwearTexture();
    // Takes null on purpose, as null addresses the body; the item loop below therefore filters
    // missing items itself.
    auto age = [&](CItem* target) {
        ChangeTexture(target, kAge, kAgeTexture);
        ChangeTexture2(target, kAge, kAgeTexture);
    };
    equip->ChangeSocksEtc(kAgeTexture);
    if (!lower.empty()) {
        ChangeTexture2(nullptr, kUnder, lower.c_str());
        age(nullptr);
        // The lower texture goes to base part 6 and slots 15 and 8, the upper one further down to
        // base part 3 and slot 8. Slot 8 is in both lists and so receives both halves.
        for (CItem* target : {Valid(equip->GetBaseEquipItem(6)), Valid(equip->GetEquipItem(15)),
                              Valid(equip->GetEquipItem(8))}) {
            if (!target) continue;
            ChangeTexture2(target, kUnder, lower.c_str());
            age(target);
        }
    }
    if (!upper.empty()) {
        ChangeTexture2(nullptr, kTop, upper.c_str());
        for (CItem* target : {Valid(equip->GetBaseEquipItem(3)), Valid(equip->GetEquipItem(8))})
            if (target) ChangeTexture2(target, kTop, upper.c_str());
    }
}

// --- Dye -----------------------------------------------------------------------------

void CPlayer::RefreshDyeMaterials() {
    CEquipItem* equip = GetEquip();
    // Slots 0 and 1 are passed over, so a dye on the weapon in slot 0 is not applied by this loop.
    for (int slot = 2; slot < CEquipItem::kPlayerSlots; ++slot) {
        const CItem* item = Valid(equip->GetEquipItem(slot));
        if (!item || item->GetDyeID() == 0) continue;
        // The row key is the low 16 bits of the dye id: 0x00020005 looks up row 5. The zero test
        // above looks at the whole id instead.
        if (const TB_DYE* dye = CTableManager::FindDye(item->GetDyeID() & 0xFFFFu)) {
            const std::string material = TexturesNarrow(dye->materialName);
            // An empty name or "0" in the row means the dye has no material for this item.
            if (!material.empty() && material != "0") ChangeMaterial(slot, material.c_str(), true);
        }
        // The legwear and underwear go over the dyed clothing again, even
        // when the dye changed no material.
        if (PlayerSlotRoles::DyeMarksLegwear(slot)) m_nPostEffectFlags |= PE_SOCKS;
    }
}

// Stores the dye on the item, changes the material and then restores the layers lying over it. The
// material is changed even if the slot holds no valid item.
void CPlayer::ApplyDye(int slot, const char* material, std::uint32_t dyeId, bool preview) {
    // The slot also indexes kSlotRoles at the end, so it has to be in range before anything else
    // happens.
    if (slot < 0 || slot >= CEquipItem::kPlayerSlots) return;
    if (CItem* item = Valid(GetEquip()->GetEquipItem(slot))) {
        if (preview) {
            // A preview touches only the item's preview id. The character record keeps the real
            // dye, so the preview does not get into it.
            item->SetPreviewDyeID(dyeId);
        } else {
            item->SetDyeID(dyeId);
            // Finds the record entry by the item's server id, not by slot. At each index equipment
            // is tested before appearance, and the search stops at the first match, so one entry
            // at most is updated.
            for (int i = 0; i < STCharInfoEx::kEquipSlots; ++i) {
                STEquipSlotInfo* entry = m_CharInfo.equipment[i].serverItemId == item->GetServerID()
                                             ? &m_CharInfo.equipment[i]
                                         : m_CharInfo.appearance[i].serverItemId == item->GetServerID()
                                             ? &m_CharInfo.appearance[i]
                                             : nullptr;
                if (entry) {
                    entry->dyeId = dyeId;
                    break;
                }
            }
        }
    }
    ChangeMaterial(slot, material, true);
    // The refreshes must follow ChangeMaterial so that legwear and underwear lie over the new
    // material. They run at once here, whereas RefreshDyeMaterials only sets a flag.
    if (PlayerSlotRoles::kSlotRoles[slot].socksFlag) RefreshSocksTextures();
    if (PlayerSlotRoles::kSlotRoles[slot].upperCostumeFlag) RefreshUnderwearTextures();
}

// --- Weapon surfaces and effects -------------------------------------------------

CItem* CPlayer::GetWeaponItem() const {
    const CEquipItem* equip = GetEquip();
    // A valid costume weapon in slot 14 wins over the real weapon in slot 0. The weapon methods
    // below go through this choice, so they act on the costume while one is worn.
    if (CItem* costume = Valid(equip->GetEquipItem(kCostumeWeaponSlot))) return costume;
    return Valid(equip->GetEquipItem(0));
}

// Switches what goes with a drawn or put-away weapon: the overlap surface, the effects and the
// blade. It does nothing without a weapon.
void CPlayer::SetWeaponShown(bool shown) {
    if (!GetWeaponItem()) return;
    const int motion = GetCurMotion();
    // The overlap surface is the opposite of the weapon: visible while the weapon is put away.
    // During either stance-change motion it is left as it is.
    if (motion != kTexturesMotionBattleToNormal && motion != kTexturesMotionNormalToBattle) ShowOverlapSurface(!shown);
    // Shown during the change to the battle stance, the effects stay as
    // they are: the stance change brings them in itself.
    if (shown && motion != kTexturesMotionNormalToBattle)
        SetWeaponEffects(true);
    else if (!shown)
        SetWeaponEffects(false);
    // Applies the hidden state again when the blade flag is off. With the flag on, the surface is
    // not touched.
    if (!m_bBladeShown) ShowBladeSurface(0);
}

// Only for class 4 with a weapon. The surface is switched on the body and also on the garment
// covering it, or the two would disagree.
void CPlayer::ShowOverlapSurface(bool show) {
    if (!GetWeaponItem() || GetClass() != kOverlapClass) return;
    ShowSurface(nullptr, kOverlap, show);
    CEquipItem* equip = GetEquip();
    // The costume in slot 8 counts as the cover; base part 3 is used only when there is none.
    CItem* cover = Valid(equip->GetEquipItem(8));
    if (!cover) cover = Valid(equip->GetBaseEquipItem(3));
    if (!cover) return;
    ShowSurface(cover, kOverlap, show);
    if (CItem* second = cover->GetSecondEntity()) ShowSurface(second, kOverlap, show);
}

void CPlayer::_RemoveItemEffects(CItem* item) { RemoveItemEffects(item); }

// Starts up to three effects from the model row and hands their handles to the item, which
// SetWeaponEffects later clears through _RemoveItemEffects.
void CPlayer::_AttachModelEffects(CItem* item, int modelId, int flag, bool withSubItem) {
    const TB_ITEM_MODEL* model = CTableManager::FindItemModel(modelId);
    // The effects hang on the player's character effects: none without them.
    if (!item || !model || !GetComponentOfType(V_RUNTIME_CLASS(VCharacterParticleComponent))) return;
    for (int i = 0; i < 3; ++i) {
        const int id = model->effectIds[i];
        if (id == 0) continue;
        const int handle = SetItemEffect(id, item, flag);
        if (handle != -1) {
            const TB_RESVFX* vfx = CTableManager::FindResVFX(static_cast<std::uint16_t>(id));
            // The handle is kept even if the effect has no table row; it is then attached with an
            // empty name.
            item->AttachItemEffect(handle, vfx ? TexturesNarrow(vfx->effectName).c_str() : "");
        }
        // For classes 2 and 4 the sub-item gets a partner effect whose id is one higher: effect
        // 500 on the weapon goes with 501 on the sub-item. This does not depend on whether the
        // weapon's own effect could be started.
        if (CItem* sub = item->GetSubItem(); withSubItem && sub && (GetClass() == 2 || GetClass() == 4)) {
            const int subHandle = AttachResVfx(id + 1, 255, 0, -1);
            if (subHandle != -1) {
                sub->AttachItemEffect(subHandle, "LeftWeapon_Bone01");
                sub->SetItemEffect(subHandle);
            }
        }
    }
}

// Removes the old effects before adding new ones, so repeated calls with true do not pile them up.
// With false only the removal takes place.
void CPlayer::SetWeaponEffects(bool on) {
    CItem* weapon = GetWeaponItem();
    if (!weapon) return;
    _RemoveItemEffects(weapon);
    _RemoveItemEffects(weapon->GetSubItem());
    // Comes before the table lookups, so the promotion sub-weapon is updated even if the weapon's
    // item row is missing.
    SetSubWeaponEffects(on);
    if (!on) return;
    const TB_ITEM* row = CTableManager::FindItem(weapon->GetID());
    if (!row) return;
    const TB_ITEM_MODEL* model = CTableManager::FindItemModel(row->modelId);
    // GetWeaponItem does not tell which slot it chose, so the pointer is compared to find out; the
    // body-sync rule depends on the slot.
    const int slot = weapon == GetEquip()->GetEquipItem(kCostumeWeaponSlot) ? kCostumeWeaponSlot : 0;
    _AttachModelEffects(weapon, static_cast<int>(row->modelId), IsExcludedFromBodySync(slot, row, model) ? 1 : 0,
                        true);
}

void CPlayer::SetSubWeaponEffects(bool on) {
    CItem* weapon = GetWeaponItem();
    if (!weapon) return;
    CItem* promo = weapon->GetPromoSubItem();
    _RemoveItemEffects(promo);
    if (!on || !promo) return;
    // A hidden sub-weapon is looked up under key 0 instead of its promotion index, so the effects
    // follow what is shown.
    const int key = GetSubWeaponHidden() ? 0 : GetPromotionSubWeaponIndex();
    if (const TB_SUBWEAPON* sub = CTableManager::FindSubWeapon(key)) {
        const TB_ITEM_MODEL* model = CTableManager::FindItemModel(sub->modelId);
        _AttachModelEffects(promo, static_cast<int>(sub->modelId), model && model->attachFlag == 1 ? 1 : 0, false);
    }
}

// Only for class 7 with a weapon. m_bBladeShown is updated after the surface and stays unchanged
// when the call is refused; SetWeaponShown reads it to decide whether to hide the blade again.
void CPlayer::ShowBladeSurface(int show) {
    CItem* weapon = GetWeaponItem();
    if (!weapon || GetClass() != kBladeClass) return;
    ShowSurfaceByKeyName(weapon, kBlade, show != 0);
    m_bBladeShown = show != 0;
}

// --- Promotion sub-weapon and upper costume ---------------------------------------

void CPlayer::_AttachSubWeapon(bool withRecord) {
    CItem* weapon = GetWeaponItem();
    // Needs a weapon and a promotion level above 0; otherwise nothing is detached or changed.
    if (!weapon || GetPromotionLevel() <= 0) return;
    SetWeaponEffects(false);
    // A weapon of attach kind 2 is loaded again as a whole and gets no separate sub-weapon, so the
    // rest is skipped.
    if (const TB_ITEM* row = CTableManager::FindItem(weapon->GetID()); row && (row->attachKind == 2)) {
        LoadItem(weapon, 0);
        return;
    }
    SetSubWeaponEffects(false);
    CItem::PromotionSubWeapon record;
    bool haveRecord = false;
    if (withRecord) {
        const TB_SUBWEAPON* sub = CTableManager::FindSubWeapon(GetPromotionSubWeaponIndex());
        const TB_ITEM_MODEL* model = sub ? CTableManager::FindItemModel(sub->modelId) : nullptr;
        if (model) {
            record = {TexturesNarrow(model->modelPath), TexturesNarrow(model->attachBone),
                      TexturesNarrow(sub->name), TexturesNarrow(model->animationPath)};
            haveRecord = true;
        }
    }
    // Null is passed when no record was asked for, and also when the sub-weapon or model row is
    // missing.
    weapon->SubWeaponAttach(haveRecord ? &record : nullptr);
    if (weapon->IsEntityShown()) SetSubWeaponEffects(true);
    // While a costume weapon is worn, the real weapon beneath gets the same sub-weapon, so both
    // match when GetWeaponItem falls back to slot 0.
    if (weapon == GetEquip()->GetEquipItem(kCostumeWeaponSlot))
        if (CItem* plain = Valid(GetEquip()->GetEquipItem(0))) plain->SubWeaponAttach(haveRecord ? &record : nullptr);
}

void CPlayer::AttachSubWeapon() { _AttachSubWeapon(true); }
void CPlayer::AttachSubWeaponSimple() { _AttachSubWeapon(false); }

// Rebuilds the mesh of a shown upper costume from the character's upper part row. It needs slot 7
// equipped and an item row whose link flag is 1; otherwise the present mesh stays.
void CPlayer::RefreshUpperCostumeMesh() {
    CEquipItem* equip = GetEquip();
    CItem* upper = Valid(equip->GetEquipItem(8));
    if (!upper || !upper->IsEntityShown() || !equip->IsEquip(7) || !m_pCharacterInfoRow) return;
    const TB_ITEM* row = CTableManager::FindItem(upper->GetID());
    if (!row || !(row->linkFlag == 1)) return;
    const TB_CHARACTER_PARTS* part = CTableManager::FindCharacterParts(m_pCharacterInfoRow->upperPart);
    if (!part) return;
    const std::string mesh = TexturesNarrow(part->modelName);
    // In the cut-scene place the last argument is 0, elsewhere 1.
    SetMeshData(mesh.c_str(), upper->GetAnimPath(), g_nPlaceKind == kCutscenePlaceKind ? 0 : 1);
    // A part count above 1 means a second mesh, which becomes a sub-item. Its part entries are
    // reset only if the sub-item could be made.
    if (part->subPartCount > 1) {
        const std::string second = TexturesNarrow(part->secondModelName);
        if (CItem* sub = upper->GenerateSubItem(second.c_str(), upper->GetOriginAnimPath(), GetID(), g_nPlaceKind))
            ResetMeshPartEntries(sub->GetMesh());
    }
}

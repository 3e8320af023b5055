// A mover's worn items as entities: their animation files, far-clip
// distance and model effects, the stat effects of the items and their
// sets, and the model entities that action events attach.
#include <map>
#include <string>

#include "Camera/CutSceneManager_cl.h"
#include "Combat/InterActionManager.h"
#include "Combat/MeshAttachmentManager.h"
#include "Engine/TextConvert.h"
#include "Engine/VisAnimation.h"
#include "Engine/VisFile.h"
#include "Engine/VisGame.h"
#include "GameObject/Mover/CMoverEx.h"
#include "Table/Rows/TB_ITEM_SETITEM.h"
#include <cstdint>
#include "Table/Rows/TB_COLOR.h"
#include "Table/Rows/TB_DYE.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_MODEL.h"
#include "Table/Rows/TB_RESVFX.h"
#include "Table/Rows/TB_SUBWEAPON.h"
#include "Table/Rows/ItemRules.h"
#include "GameObject/Player/PlayerTables.h"
#include "GamePlugin/AppearanceJournal.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/GamePluginComponents.h"
#include "GamePlugin/SystemOption.h"
#include "Table/CTableManager.h"

namespace {

constexpr std::uint32_t kOwnPlayerFlag = 0x10;
// Bits 0x20, 0x40 and 0x80 are cleared together before 0x40 is set, so flags of 0xB0 become 0x50
// and the own-player bit 0x10 survives.
constexpr std::uint32_t kClipFlags = 0xE0;
constexpr std::uint32_t kClippedFlag = 0x40;
// Items of this type have no entity of their own here: their model and animation are set on the
// mover's mesh.
constexpr int kUpperBodyType = 8;
constexpr int kSpecialSlot = 16;

// An entity's own far-clip distance wins over the one applied; a positive
// distance marks it clipped.
float ApplyFarClip(std::uint32_t& flags, float ownDistance, float distance) {
    // An own distance of 30 against an applied 50 gives 30; an own distance of 0 gives 50. If the
    // result is not positive, the flags stay as they were.
    const float applied = ownDistance > 0.0f ? ownDistance : distance;
    if (applied > 0.0f) flags = (flags & ~kClipFlags) | kClippedFlag;
    return applied;
}

void ApplyItemClip(CItem* item, bool ownPlayer, float distance) {
    if (!item) return;
    std::uint32_t flags = item->GetVisibilityFlags();
    flags = ownPlayer ? flags | kOwnPlayerFlag : flags & ~kOwnPlayerFlag;
    // ApplyFarClip changes flags through its reference, so it has to run before the flags are
    // written back.
    item->SetFarClipDistance(ApplyFarClip(flags, 0.0f, distance));
    item->SetVisibilityFlags(flags);
}

const TB_ITEM* ItemRow(const CItem& item) {
    // The row bound to the item is preferred; the table is searched by ID only when none is bound.
    return item.GetTblItem() ? item.GetTblItem() : CTableManager::FindItem(item.GetID());
}

const TB_ITEM_MODEL* ModelRow(const TB_ITEM* row) {
    return row ? CTableManager::FindItemModel(row->modelId) : nullptr;
}

bool AnimFileExists(const std::string& base) {
    // The empty test keeps a bare ".anim" from being looked up.
    return !base.empty() && VisFile_cl::Exists((base + ".anim").c_str());
}

}  // namespace

// Callers set the item's animation path before this call, so the path is already in place when the
// entity is generated.
void CMoverEx::AttachItemEntity(CItem* item) {
    if (!item) return;
    item->GenerateRenderingEntity(GetID());
    // The entity hangs on the mover: a pick of it picks the mover.
    if (VisBaseEntity_cl* entity = item->GetEntity()) entity->AttachToParent(this);
    ResetMeshPartEntries(item->GetMesh());
}

// Dresses the base-equip item of a slot from given paths, without an item row, and returns it, or
// null when the slot holds none. A negative pickKind leaves the entity out of InterActionManager.
CItem* CMoverEx::DressFixedPart(int slot, int itemType, std::uint32_t id, std::wstring_view model,
                                std::wstring_view animation, int pickKind) {
    CItem* item = GetEquip()->GetBaseEquipItem(slot);
    if (!item) return nullptr;
    item->SetDefault(true);
    item->SetType(itemType);
    item->SetModelParts(slot);
    item->SetID(id);
    const std::string modelPath = TextConvert::WideToUtf8(model);
    const std::string animationPath = TextConvert::WideToUtf8(animation);
    item->SetModelPath(modelPath.c_str());
    // The upper body changes the mover's own mesh, so there is no entity to attach or to register
    // for picking.
    if (itemType == kUpperBodyType) {
        SetMeshData(modelPath.c_str(), animationPath.c_str(), 1);
        ResetMeshPartEntries(GetMesh());
    } else {
        item->SetAnimPath(animationPath.c_str(), -1);
        AttachItemEntity(item);
        VisBaseEntity_cl* entity = item->GetEntity();
        // The flag set together with the registration keeps a later dressing of the same item from
        // adding to the manager again.
        if (pickKind >= 0 && entity && !item->IsAssignedToInterActionMng()) {
            InterActionManager::GetInstance().AddObject(entity, pickKind);
            item->SetAssignToInterActionMng(true);
        }
    }
    ApplyItemFarClipDistance(item);
    return item;
}

// Updates the mover as well as the item, its second entity and its promotion sub-item. The last
// two may be null, which ApplyItemClip skips.
void CMoverEx::ApplyItemFarClipDistance(CItem* item) {
    if (!item) return;
    const float distance = SystemOption::GetInstance().GetObjectVisibilityValue();
    const bool ownPlayer = IsMyPlayer();
    std::uint32_t flags = GetVisibilityFlags();
    flags = ownPlayer ? flags | kOwnPlayerFlag : flags & ~kOwnPlayerFlag;
    // The override counts for the mover alone. With an override of 30 and an option value of 50,
    // the mover is clipped at 30 and its items at 50.
    SetFarClipDistance(ApplyFarClip(flags, GetFarClipOverride(), distance));
    SetVisibilityFlags(flags);
    ApplyItemClip(item, ownPlayer, distance);
    ApplyItemClip(item->GetSecondEntity(), ownPlayer, distance);
    ApplyItemClip(item->GetPromoSubItem(), ownPlayer, distance);
}

// The slots named here are the kinds AttachOf makes bone accessories, so a change to one needs the
// other checked. Slot 3 without a row counts as excluded; slot 3 with hidesHair 1 is excluded only
// through attachFlag.
bool CMoverEx::IsExcludedFromBodySync(int slot, const TB_ITEM* itemRow, const TB_ITEM_MODEL* modelRow) {
    if (slot == 2 || slot == 4 || slot == 5 || slot == kSpecialSlot) return true;
    if (slot == 3 && !(itemRow && (itemRow->hidesHair == 1))) return true;
    return modelRow && (modelRow->attachFlag == 1);
}

// RefreshItemEffects asks this before the exclusion test, because slot 16 is always excluded and
// would otherwise get flag 1.
bool CMoverEx::IsSpecialType16(int slot, const TB_ITEM* itemRow) {
    return slot == kSpecialSlot && itemRow && (itemRow->hidesHair == 1);
}

void CMoverEx::SetAccessoryAnimation(CItem* item, int mode) {
    if (!item || !item->IsValid()) return;
    const TB_ITEM* row = ItemRow(*item);
    const TB_ITEM_MODEL* model = ModelRow(row);
    const std::string modelPath = item->GetModelPath();
    // The path is tried in order: the item's original path, the model row's path unless it is "0",
    // then the model path if an animation file stands beside it.
    std::string path = item->GetOriginAnimPath();
    if (path.empty() && model) {
        const std::string fromRow = TextConvert::WideToUtf8(model->animationPath);
        if (fromRow != "0") path = fromRow;
    }
    if (path.empty() && AnimFileExists(modelPath)) path = modelPath;
    // Excluded items play the animation that belongs to their own model, with -1 in place of the
    // mode. Without such a file they fall back to the path chosen above.
    if (row && model && IsExcludedFromBodySync(item->GetType(), row, model) && AnimFileExists(modelPath))
        item->SetAnimPath(modelPath.c_str(), -1);
    else
        item->SetAnimPath(path.c_str(), mode);
    // The upper body's animations go on the mover's mesh, and mode 3 passes 0 as the last
    // argument, just as LoadItem does for place 3. Other items reload their own entity.
    if (item->GetType() == kUpperBodyType) {
        const std::string meshModel = GetMeshModelPath();
        SetMeshData(meshModel.c_str(), item->GetAnimPath(), mode != 3 ? 1 : 0);
    } else {
        item->ReloadRenderingEntity();
    }
    // A sub-item uses its own original path with the given mode; the fallbacks above do not apply
    // to it.
    if (CItem* sub = item->GetSubItem()) {
        const std::string subPath = sub->GetOriginAnimPath();
        sub->SetAnimPath(subPath.c_str(), mode);
        sub->ReloadRenderingEntity();
    }
}

int CMoverEx::SetItemEffect(int effectId, CItem* item, int flag) {
    if (!item || !item->IsValid()) return -1;
    const int handle = AttachResVfx(effectId, 255, flag, -1);
    // The item has room for one handle here, so a further call replaces it. RefreshItemEffects
    // therefore also enters its handles in the item's attached-effect list.
    item->SetItemEffect(handle);
    return handle;
}

void CMoverEx::RemoveItemEffects(CItem* item) {
    if (!item) return;
    // A handle of -1 means no effect. The field is reset after the removal so that the next call
    // does not remove the same handle again.
    if (item->GetItemEffect() != -1) {
        AppearanceJournal::Add("DetachEffect %u %d", GetID(), item->GetItemEffect());
        RemoveLinkEffect(item->GetItemEffect());
        item->SetItemEffect(-1);
    }
    for (int i = 0; i < item->GetAttachItemEffectCount(); ++i) {
        AppearanceJournal::Add("DetachEffect %u %d", GetID(), item->GetAttachItemEffctHandle(i));
        RemoveLinkEffect(item->GetAttachItemEffctHandle(i));
    }
    // The list is cleared only after the loop, which still reads its handles.
    item->ClearAttachItemHandle();
}

void CMoverEx::RefreshItemEffects(int slot) {
    // The weapon slots' effects come with the item loading.
    if (slot <= 0 || slot >= kEquipSlotCount || slot == 14) return;
    CItem* item = GetEquip()->GetEquipItem(slot);
    // Returning before any removal leaves the effects of an item with a fake ID as they are.
    if (!item || !item->IsValid() || item->HasFakeID()) return;
    // Old effects go first; otherwise each refresh would add another set on top of them.
    RemoveItemEffects(item);
    RemoveItemEffects(item->GetSubItem());
    const TB_ITEM* row = ItemRow(*item);
    const TB_ITEM_MODEL* model = ModelRow(row);
    auto* particles =
        static_cast<VCharacterParticleComponent*>(GetComponentOfType(V_RUNTIME_CLASS(VCharacterParticleComponent)));
    // Tested after the removal, so an item without a model row, or a mover without the particle
    // component, ends up with no effects.
    if (!row || !model || !particles) return;
    // Excluded items get 1 and the rest 0. Slot 16 with hidesHair 1 gets 0 although it is
    // excluded.
    const int flag = IsSpecialType16(slot, row) ? 0 : (IsExcludedFromBodySync(slot, row, model) ? 1 : 0);
    for (int i = 0; i < 3; ++i) {
        const int effectId = model->effectIds[i == 0 ? 0 : i == 1 ? 1 : 2];
        // An ID of 0 is an empty place, not the end of the list: IDs 7, 0, 9 still give two
        // effects.
        if (effectId == 0) continue;
        const int handle = SetItemEffect(effectId, item, flag);
        if (handle == -1) continue;
        if (const TB_RESVFX* vfx = CTableManager::FindResVFX(static_cast<std::uint32_t>(effectId))) {
            std::string name = TextConvert::WideToUtf8(vfx->effectName);
            if (name.size() > 259) name.resize(259);
            item->AttachItemEffect(handle, name.c_str());
        }
    }
}

void CMoverEx::ReapplyItemEffects() {
    for (int slot = 0; slot < kEquipSlotCount; ++slot) RefreshItemEffects(slot);
}

// Fills a map from stat to a list of values, first from item options and then from set tiers. The
// values are not summed here, and what the map held before is dropped.
void CMoverEx::CollectItemSetEffects(ItemStatEffects& out) {
    out.clear();
    std::map<std::uint32_t, int> setPieces;
    // Starts at 2, so slots 0 and 1 add neither options nor set pieces.
    for (int slot = 2; slot < kEquipSlotCount; ++slot) {
        const CItem* item = GetEquip()->GetEquipItem(slot);
        if (!item || !item->IsValid() || !item->HasEntity()) continue;
        const TB_ITEM* row = ItemRow(*item);
        if (!row) continue;
        // Counts slots, not different items: three slots whose rows name set 12 give 3 pieces. A
        // set ID of 0 means the item belongs to none.
        if (const std::uint32_t set = row->setItemId; set != 0) ++setPieces[set];
        for (int i = 0; i < 5; ++i)
            if ((row->optionKind[i] != 0))
                out[static_cast<int>(row->optionId[i])].push_back(
                    static_cast<float>(row->optionValue[i]));
    }
    // With tiers at 2 and 4 pieces, 3 worn pieces give the first tier only and 4 give both.
    for (const auto& [set, pieces] : setPieces) {
        const TB_ITEM_SETITEM* setRow = CTableManager::FindItemSetItem(set);
        if (!setRow) continue;
        // Tiers are not exclusive: every tier whose count is reached applies.
        QmForEachReachedSetEffect(*setRow, pieces, [&out](const QmSetItemEffect& effect) {
            // Goes into the same lists as the options, so a stat with 5 from an item and 10 from a
            // set holds both values.
            out[effect.stat].push_back(effect.value);
        });
    }
}

// The key names the attachment on this mover. If a mesh already hangs under it, that entity is
// reused and the model and scale passed in are ignored; the animation, offset and rotation still
// take effect. Returns false only when no entity could be created.
bool CMoverEx::CreateMeshAttachment(int key, const hkvVec3& offset, const hkvVec3& rotation, const hkvVec3& scale,
                                    const char* attachName, const char* model, const char* animation) {
    MeshAttachmentManager& attachments = MeshAttachmentManager::GetInstance();
    VisBaseEntity_cl* entity = attachments.FindAttachedMesh(this, key);
    if (!entity) {
        entity = VisGame_cl::CreateEntity("VisBaseEntity_cl", GetPosition());
        if (!entity) return false;
        entity->SetMesh(VisGame_cl::LoadDynamicMesh(model ? model : "", false, true));
        entity->SetScaling(scale);
        VGamePlugInSceneManager::GetInstance().AddFakeHDREntity(entity);
        entity->SetCastShadows(GetCastShadows());
        // An entity made while a cutscene plays starts hidden.
        if (g_pCutSceneManager && g_pCutSceneManager->IsPlay()) entity->SetVisibleBitmask(0);
    }
    // The mesh plays its animation as the mover plays its own sequence (once
    // while the mover plays none).
    if (animation && animation[0]) {
        const VisAnimConfig_cl* own = GetAnimConfig();
        const unsigned flags =
            own && own->GetSkeletalInput() ? static_cast<unsigned>(GetCurrentSequenceFlags()) : 0u;
        VisAnimConfig_cl::StartSkeletalAnimation(entity, animation, flags, 1.0f);
    }
    AppearanceJournal::Add("MeshAttachment %u %d %s %s %s", GetID(), key, attachName ? attachName : "",
                           model ? model : "", animation ? animation : "");
    // Called for a reused entity as well, which is how a repeated call moves an existing
    // attachment.
    attachments.AttachMesh(this, key, offset, rotation, attachName ? attachName : "", entity);
    return true;
}

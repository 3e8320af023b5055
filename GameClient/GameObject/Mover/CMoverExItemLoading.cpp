// Item loading of the mover: one worn item turned into models and animations
// from the item tables (the way it attaches by its kind is one table), and
// what follows the load of a body mesh's animations.
#include <string>

#include "Engine/TextConvert.h"
#include "GameObject/Mover/CMoverEx.h"
#include "GameObject/Player/CPlayer.h"
#include <cstdint>
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_MODEL.h"
#include "Table/Rows/ItemRules.h"
#include "Table/Rows/TB_COLOR.h"
#include "Table/Rows/TB_DYE.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_RESVFX.h"
#include "Table/Rows/TB_SUBWEAPON.h"
#include "GameObject/Player/PlayerTables.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/CItem.h"
#include "Scene/WorldFlags.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "Table/Rows/AllRows.h"

// Turns one worn item into what is seen on its mover. LoadItem finds the item's row and model row,
// lets AttachOf choose one of five ways to attach, and then builds the weapon, accessory, body
// mesh or entity for that choice. The item's type drives the choice, so a set member's type has to
// be in place before it is made. A missing row or model ends the load with a log line. A hook here
// also passes on to RegisterStandardAnimations.
void CMoverEx::OnMeshAnimationsLoaded() { RegisterStandardAnimations(); }

namespace {


// The g_nPlaceKind value at which a player's body mesh is set with 0 as the last argument of
// SetMeshData; everywhere else that argument is 1.
constexpr int kLoadingPlaceKeepActionData = 3;

enum class Attach : std::uint8_t { Weapon, SecondWeapon, BoneAccessory, Body, OwnEntity };

// How an item of a kind attaches (kinds not listed build their own entity).
struct LoadingKindRule {
    // Compared with the item's GetType(), which for a set member is the equipSlot of the member's
    // classify row.
    int kind;
    Attach attach;
};
constexpr LoadingKindRule kKindRules[] = {
    {0, Attach::Weapon},         {14, Attach::Weapon},        {1, Attach::SecondWeapon},
    {2, Attach::BoneAccessory},  {3, Attach::BoneAccessory},  {4, Attach::BoneAccessory},
    {5, Attach::BoneAccessory},  {16, Attach::BoneAccessory}, {8, Attach::Body},
};

// Kind 6 is in no rule, so it starts as OwnEntity and becomes BoneAccessory only with attachFlag
// 1. Kinds 0, 1, 8 and 14 ignore that flag, since it is tested on OwnEntity alone.
Attach AttachOf(int kind, const TB_ITEM& item, const TB_ITEM_MODEL& model) {
    Attach attach = Attach::OwnEntity;
    for (const LoadingKindRule& rule : kKindRules)
        if (rule.kind == kind) attach = rule.attach;
    // Kind 3 is an accessory unless its row says otherwise; the model's
    // attach flag makes any other kind one.
    if (kind == 3 && item.hidesHair == 1) attach = Attach::OwnEntity;
    // Runs after the kind 3 test, so a kind 3 item with both hidesHair 1 and attachFlag 1 ends as
    // a bone accessory again.
    if (attach == Attach::OwnEntity && (model.attachFlag == 1)) attach = Attach::BoneAccessory;
    return attach;
}

// Fallback for models that name no bone. Kinds that became accessories through attachFlag alone
// end on the spine bone.
const char* DefaultBone(int kind) {
    if (kind >= 2 && kind <= 5) return "FaceUpperAcc_Bone01";
    return kind == 16 ? "Bip01 Pelvis" : "Bip01 Spine1";
}

std::string Narrow(const std::wstring& text) { return TextConvert::WideToUtf8(text); }

// The promotion sub-weapon of a promoted player (false without its rows).
bool PromotionRecord(const CMoverEx& mover, CItem::PromotionSubWeapon& out) {
    const auto* player = dynamic_cast<const CPlayer*>(&mover);
    if (!player || player->GetPromotionLevel() <= 0) return false;
    // While the sub-weapon is hidden, row 0 is looked up in place of the player's own index.
    const int index = mover.GetSubWeaponHidden() ? 0 : player->GetPromotionSubWeaponIndex();
    const TB_SUBWEAPON* sub = CTableManager::FindSubWeapon(static_cast<std::uint32_t>(index));
    const TB_ITEM_MODEL* model = sub ? CTableManager::FindItemModel(sub->modelId) : nullptr;
    if (!model) return false;
    // Written only when both rows were found, so a false result leaves the caller's record
    // untouched.
    out = {Narrow(model->modelPath), Narrow(model->attachBone), Narrow(sub->name),
           Narrow(model->animationPath)};
    return true;
}

}  // namespace

// A setIndex above 0 picks a member of the item's set, counted from 1; 0 or less loads the item as
// it is.
void CMoverEx::LoadItem(CItem* item, int setIndex) {
    if (!item) return;
    const TB_ITEM* row = CTableManager::FindItem(item->GetID());
    // A modelId of 0 counts as no item. This return comes before ReleaseResource, so the item
    // keeps what it had loaded.
    if (!row || row->modelId == 0) {
        CDebugLog::ShowLog(0, "CMoverEx::LoadItem>> Not exist item. ItemID(%d)", static_cast<int>(item->GetID()));
        return;
    }
    item->ReleaseResource();
    CGeneral::BindItemTables(item);
    const TB_ITEM_MODEL* model = CTableManager::FindItemModel(row->modelId);

    // One member of the item set, or a plain item.
    if (setIndex > 0) {
        const TB_ITEM_SUBMODEL* set = CTableManager::FindItemSubModel(row->subModelId);
        // Members are counted from 0 in the row, so setIndex 2 asks for member 1. A member ID of 0
        // means an empty place.
        const std::uint32_t memberId = set ? SubModelMember(*set, setIndex - 1) : 0;
        const TB_ITEM* member = memberId ? CTableManager::FindItem(memberId) : nullptr;
        const TB_ITEM_CLASSIFY* classify = member ? CTableManager::FindItemClassify(member->classifyId) : nullptr;
        if (member && classify) {
            // Must come before GetType() is read below: a member with equipSlot 8 then takes the
            // Body path, whatever type the item had.
            item->SetType(classify->equipSlot);
            model = CTableManager::FindItemModel(member->modelId);
            if (model) {
                item->InitSetItem(true);
                item->SetCastShadows(false);
            }
        }
    } else {
        item->InitSetItem(false);
        item->SetCastShadows(false);
    }
    if (!model) {
        CDebugLog::ShowLog(0, "CMoverEx::LoadItem>> Not exist item model. ItemID(%d) / ModelID(%d)",
                           static_cast<int>(item->GetID()), static_cast<int>(row->modelId));
        return;
    }

    const std::string modelPath = Narrow(model->modelPath);
    const std::string animPath = Narrow(model->animationPath);
    item->SetModelPath(modelPath.c_str());
    item->ClearAnimPath();
    const bool player = GetType() == TYPE_PLAYER;
    // Only players pass their place on to the animation path; other movers use -1.
    const int place = player ? static_cast<int>(g_nPlaceKind) : -1;
    const int kind = item->GetType();

    switch (AttachOf(kind, *row, *model)) {
        case Attach::Weapon: {
            const int attachKind = row->attachKind;
            // attachKind 2 gives flagA and flagB both true, 4 and 7 give true and false, and any
            // other value gives false and true.
            const bool flagA = attachKind == 2 || attachKind == 4 || attachKind == 7;
            const bool flagB = attachKind != 4 && attachKind != 7;
            CItem::PromotionSubWeapon promotion;
            const bool promoted = PromotionRecord(*this, promotion);
            item->WeaponAttach(GetID(), "", animPath.c_str(), flagA, flagB,
                               attachKind == 2 && promoted ? &promotion : nullptr);
            // With attachKind 2 the promotion record already went into WeaponAttach, so it is
            // attached separately only for the other kinds, never both.
            if (attachKind != 2 && promoted) item->SubWeaponAttach(&promotion);
            ResetMeshPartEntries(item->GetMesh());
            // Follows the attach calls because it also reaches the item's second entity and
            // promotion sub-item.
            ApplyItemFarClipDistance(item);
            RefreshWeaponVisibility();
            break;
        }
        case Attach::SecondWeapon:
            if (row->attachKind == 3) item->WeaponAttach(GetID(), "LeftWeapon_Bone01", animPath.c_str(), false, true, nullptr);
            else item->GenerateRenderingEntity(GetID());
            ApplyItemFarClipDistance(item);
            ResetMeshPartEntries(item->GetMesh());
            item->ShowEntity(false, 1);
            break;
        case Attach::BoneAccessory: {
            std::string bone = Narrow(model->attachBone);
            // The tables write "0" for no bone, so it is treated like an empty name.
            if (bone.empty() || bone == "0") bone = DefaultBone(kind);
            item->AttachItem(GetID(), bone.c_str());
            item->AnimPlay(0);
            ResetMeshPartEntries(item->GetMesh());
            break;
        }
        case Attach::Body:
            item->SetAnimPath(animPath.c_str(), place);
            // The body is the mover's own mesh, not an entity of the item. SetAnimPath comes first
            // because GetAnimPath is read back here.
            SetMeshData(modelPath.c_str(), item->GetAnimPath(), player && g_nPlaceKind == kLoadingPlaceKeepActionData ? 0 : 1);
            ResetMeshPartEntries(GetMesh());
            break;
        case Attach::OwnEntity:
            item->SetAnimPath(animPath.c_str(), place);
            AttachItemEntity(item);
            item->ShowEntity(true, 1);
            break;
    }

    // The sub-items of a multi-part item.
    if (row->subItemCount > 1) {
        // The count includes the item itself, so 0 or 1 builds no sub-item.
        const std::string subName = Narrow(model->subModelName);
        if (CItem* sub = item->GenerateSubItem(subName.c_str(), item->GetOriginAnimPath(), GetID(), place))
            ResetMeshPartEntries(sub->GetMesh());
    }
}

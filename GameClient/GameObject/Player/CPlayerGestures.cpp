// Gestures and social-item poses of a player: one-animation and loop
// gestures, sitting or leaning on a placed social item (the furniture's loop
// motion on a seat bone, its outfit), the gesture of a plain social item, and
// the animations loaded ahead for the local player's gesture slots and decks.
#include <cstdio>
#include <string>

#include "Combat/CMySkillList.h"
#include "Engine/EngineClock.h"
#include "Engine/IVTimer.h"
#include "Engine/TextConvert.h"
#include "Engine/Vision.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Objects/CSocialItemObject.h"
#include "GameObject/Objects/FurnitureLayer.h"
#include "GameObject/Player/PlayerNeighbours.h"
#include "GameObject/Player/PlayerTables.h"
#include "GamePlugin/AppearanceJournal.h"
#include "GamePlugin/CDebugLog.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_GESTURE.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_SKILL.h"
#include "Table/Rows/TB_SOCIAL_ITEM.h"
#include "Table/Rows/TB_SOCIAL_MOTION.h"

namespace {

constexpr int kGestureSingle = 1;
constexpr int kSocialOutfitKind = 2;
constexpr const char* kRootBone = "PC_A_Root_Bone";

// tb_Gesture: its three animations (how it plays is the row's playKind).
inline const std::wstring& GestureAnim(const TB_GESTURE& r, int i) { return i == 0 ? r.anims[0] : i == 1 ? r.anims[1] : r.anims[2]; }
// tb_Social_Motion: item, class and gesture.

float EngineNow() {
    return EngineClock::Now();
}

}  // namespace

namespace PlayerColumns {

// One index is used for all three columns, so loop, idle and seat suffix belong together. Outside
// 1 to 7, or where that loop animation is empty or begins with 0, index 0 is used: variant 9 gives
// 0, and so does variant 3 when its loop name is "0".
FurniturePose PickFurniturePose(const TB_MYROOM_FURNITURE& r, int variant) {
    int v = variant >= 1 && variant <= 7 ? variant : 0;
    if (v != 0 && (r.loopAnimations[v].empty() || r.loopAnimations[v][0] == L'0')) v = 0;
    return {TextConvert::WideToUtf8(r.loopAnimations[v]), TextConvert::WideToUtf8(r.idleAnimations[v]),
            TextConvert::WideToUtf8(r.seatSuffixes[v])};
}

}  // namespace PlayerColumns

// Class letter 1 gives 'A' (64 + 1), so suffix "Seat" with seat 2 makes PC_A_Seat02, and with seat
// 0 PC_A_Seat. Without a row or a letter the root bone is returned. Names longer than 299
// characters are cut by snprintf.
std::string CPlayer::MakeSeatBoneName(const TB_CHARACTER_INFO* row, const std::wstring& suffix, int seat) {
    const int letter = row ? row->classLetter : 0;
    if (letter == 0) return kRootBone;
    const std::string text = TextConvert::WideToUtf8(suffix);
    char bone[300];
    if (seat != 0)
        std::snprintf(bone, sizeof bone, "PC_%c_%s%02d", static_cast<char>(64 + letter), text.c_str(), seat);
    else
        std::snprintf(bone, sizeof bone, "PC_%c_%s", static_cast<char>(64 + letter), text.c_str());
    return bone;
}

// A single animation is started here directly; other kinds hand start, loop and end to
// SetLoopMotion. An id below 1 or without a row changes nothing.
void CPlayer::PlayGesture(int gestureId) {
    const TB_GESTURE* row = gestureId > 0 ? CTableManager::FindGesture(static_cast<std::uint32_t>(gestureId)) : nullptr;
    if (!row) return;
    if (row->playKind == kGestureSingle) {
        const std::string name = TextConvert::WideToUtf8(GestureAnim(*row, 0));
        const int index = GetAnimEntity().GetAnimIndex(name);
        if (index >= 0) {
            m_pGestureRow = row;
            const int motion = GetAnimEntity().AnimKeyToMotion(index);
            m_nLoopMotionBaseMotion = static_cast<std::int16_t>(motion);
            m_nLoopMotionBaseSet = 1;
            ChangeMotion(name.c_str(), true);
            SetCurMotion(motion);
            SetEndRequest(true);
        }
    } else {
        m_pGestureRow = row;
        const std::string start = TextConvert::WideToUtf8(GestureAnim(*row, 0));
        const std::string loop = TextConvert::WideToUtf8(GestureAnim(*row, 1));
        const std::string end = TextConvert::WideToUtf8(GestureAnim(*row, 2));
        SetLoopMotion(start.c_str(), loop.c_str(), end.c_str(), nullptr);
    }
    m_fGestureStartTime = EngineNow();
}

// Stores the use and clears the applied flag, so that a changed item is posed again. Before
// m_bCreateStepRun is set the values only wait in the fields for a later ApplySocialItemPose.
void CPlayer::SetSocialItemState(std::uint16_t itemId, std::uint32_t objectId, std::uint8_t seat,
                                 std::uint8_t variant) {
    m_nSocialItemID = itemId;
    m_nSocialObjectID = objectId;
    m_bSocialPoseApplied = false;
    m_bySocialSeat = seat;
    m_bySocialVariant = variant;
    if (m_bCreateStepRun) ApplySocialItemPose();
}

// Can be called repeatedly: the applied flag is set only at the end, so a missing item row, object
// or furniture row leaves it false and the next call tries again. Those checks come before any
// change of pose, and the effect is attached after them, so a retry does not attach it twice.
void CPlayer::ApplySocialItemPose() {
    if (m_bSocialPoseApplied) return;
    // No item came from SetSocialItemState: the use the object manager holds for this player, if
    // any, fills the fields. Once the id is non-zero, a repeated call keeps it and does not ask
    // again.
    if (m_nSocialItemID == 0) {
        const CObjectMng::SocialItemUseInfo use =
            g_pObjectMng ? g_pObjectMng->TakeSocialItemUseInfo(GetID()) : CObjectMng::SocialItemUseInfo{};
        m_nSocialItemID = use.socialItemId;
        m_nSocialObjectID = use.objectId;
        m_bySocialSeat = use.first;
        m_bySocialVariant = use.second;
    }
    const TB_SOCIAL_ITEM* item = m_nSocialItemID ? CTableManager::FindSocialItem(m_nSocialItemID) : nullptr;
    if (!item) return;  // tried again by the next call
    m_nSocialFurnitureID = item->furnitureId;
    if (m_nSocialFurnitureID != 0) {
        CSocialItemObject* object = g_pObjectMng ? g_pObjectMng->GetSocialItemObject(m_nSocialObjectID) : nullptr;
        const TB_MYROOM_FURNITURE* furniture = CTableManager::FindMyroomFurniture(m_nSocialFurnitureID);
        if (!object || !furniture) return;
        ChangeBattlePose(false, false);
        const PlayerColumns::FurniturePose pose = PlayerColumns::PickFurniturePose(*furniture, m_bySocialVariant);
        m_fPoseHeadHeight = MeasureHeadTopOffset();
        SeatPlayerForPose(*this, pose.loop.c_str(), pose.idle.c_str());
        const std::wstring suffix = TextConvert::Utf8ToWide(pose.seatSuffix);
        const std::string bone = MakeSeatBoneName(m_pCharacterInfoRow, suffix, m_bySocialSeat);
        AppearanceJournal::Add("AttachUserToBone %u %s", GetID(), bone.c_str());
        object->SnapUserToBone(this, bone.c_str());
        // Here the item's kind must allow the outfit as well as the furniture row; UseFurniture
        // looks at the row alone.
        if (item->kind == kSocialOutfitKind && furniture->outfitFlag == 1 && GetEquip())
            SwapFurnitureOutfit(true);
    } else {
        const int gesture = FindSocialItemGesture(m_nSocialItemID);
        if (gesture != 0) PlayGesture(gesture);
    }
    m_nSocialEffectHandle = AttachResVfx(item->effectId, 255, 0, -1);
    m_bSocialPoseApplied = true;
}

// The first row matching both item and class wins; 0 means this class has no gesture for the item,
// and the caller then plays none.
int CPlayer::FindSocialItemGesture(int itemId) const {
    for (const TB_SOCIAL_MOTION& row : CTableManager::GetTable<TB_SOCIAL_MOTION>())
        if (row.itemId == itemId && row.classNumber == GetClass()) return row.gestureId;
    return 0;
}

// Puts back what SwapFurnitureOutfit(true) saved, slot by slot, as new CItem objects. Post effects
// are held from the first slot to the last, so the loop must continue past a bad entry, not
// return, or ResumePostEffects would be missed.
void CPlayer::_RestoreStashedEquip() {
    SuspendPostEffects();
    for (int slot = 0; slot < 18; ++slot) {
        const StashedEquip stash = m_StashedEquip[slot];
        if (stash.itemId == 0) continue;
        // A stashed item without a row is skipped: the rest still goes back
        // on and the stash is cleared.
        const TB_ITEM* row = CTableManager::FindItem(stash.itemId);
        if (!row) {
            CDebugLog::ShowLog(1, "Stashed item %u has no row; slot %d skipped", stash.itemId, slot);
            continue;
        }
        auto item = std::make_unique<CItem>(stash.itemId, slot);
        item->SetUpgrade(stash.upgrade);
        item->SetServerID(stash.serverId);
        item->SetDyeID(stash.dyeId);
        // Ownership of the new item is handed over here, so item must not be used after this line.
        EquipChange(std::move(item), 0, slot);
        if (const std::uint32_t companions = row->subModelId)
            ApplyEquipSetCompanions(static_cast<int>(companions), stash.itemId, stash.serverId, 0);
    }
    ResumePostEffects();
    ClearStashedEquip();
}

// Gets the player up from an applied social pose; without one it does nothing. The furniture part
// comes first because ClearSocialItemPose zeroes m_nSocialFurnitureID, which decides whether there
// is a seat to leave and finds the row for the outfit and the end sound.
void CPlayer::UpdateSocialItemState(const hkvVec3& leavePos, float leaveYaw) {
    if (!m_bSocialPoseApplied) return;
    if (m_nSocialFurnitureID != 0) {
        // A zero vector means no leave position was given: the player stands up where they are.
        if (!leavePos.isZero()) SetPosition_ForLua(leavePos);
        StandPlayerFromPose(*this, leaveYaw);
        const TB_MYROOM_FURNITURE* furniture = CTableManager::FindMyroomFurniture(m_nSocialFurnitureID);
        if (furniture && furniture->outfitFlag == 1 && GetEquip()) {
            SetFurnitureHidesEquipment(false);
            _RestoreStashedEquip();
        }
        ResetToIdlePose();
        if (furniture && PlayerColumns::Present(furniture->endSound))
            _PlayFurnitureSound(furniture->endSound, GetPosition(), nullptr);
    }
    ClearSocialItemPose();
}

void CPlayer::ClearSocialItemPose() {
    m_nSocialItemID = 0;
    m_nSocialObjectID = 0;
    m_bSocialPoseApplied = false;
    if (m_nSocialEffectHandle != -1) {
        AppearanceJournal::Add("DetachEffect %u %d", GetID(), m_nSocialEffectHandle);
        RemoveLinkEffect(m_nSocialEffectHandle);
        m_nSocialEffectHandle = -1;
    }
    if (m_bLoopMotion) {
        // The phase is set before AdvanceLoopMotion is asked for the next step. When that returns
        // false, a player other than the local one is put into the standing motion at once, facing
        // the target yaw.
        m_nLoopMotionPhase = 1;
        if (!AdvanceLoopMotion() && !IsMyPlayer()) {
            ResetActionState();
            SetMotion(MOTION_STAND, true, 1);
            SetOrientation(hkvVec3(GetTargetYaw(), 0.0f, 0.0f));
        }
    } else {
        SetMotion(MOTION_STAND, true, 1);
    }
    if (IsMyPlayer()) AppearanceJournal::Add("RestartIdleClock %u", GetID());
    m_nSocialFurnitureID = 0;
}

// Without a sound service the handle gets 0, which UseFurniture reads as a start sound that did
// not play, so the loop sound follows at once. A null handle drops the result.
void CPlayer::_PlayFurnitureSound(const std::wstring& name, const hkvVec3& position, int* handle) {
    IPlayerSound* sound = GetPlayerNeighbours().sound;
    const std::string event = TextConvert::WideToUtf8(name);
    const int played = sound ? sound->PlaySound3D(event.c_str(), position) : 0;
    if (handle) *handle = played;
}

// --- Animations loaded ahead -------------------------------------------------------

namespace {

void LoadAhead(VAnimationEntity_cl& anim, const std::string& name) {
    if (name.empty()) return;
    const int index = anim.GetAnimIndex(name);
    if (index < 0) return;  // not registered: skipped without a log
    if (!anim.HasSequence(index)) CDebugLog::ShowLog(0, "InAdvanceUpdateAnimSequence (%s) Find Fail.", name.c_str());
}

}  // namespace

void CPlayer::InAdvanceUpdateAnimSequence() {
    if (!IsMyPlayer()) return;
    CMySkillList& list = CMySkillList::GetInstance();
    for (int i = 0; i < CMySkillList::kSocialSlots; ++i) {
        const std::int32_t gesture = list.m_SocialSlots[i];
        const TB_GESTURE* row = gesture > 0 ? CTableManager::FindGesture(static_cast<std::uint32_t>(gesture)) : nullptr;
        if (row)
            for (int n = 0; n < 3; ++n) LoadAhead(GetAnimEntity(), TextConvert::WideToUtf8(GestureAnim(*row, n)));
        // One loop walks two lists: the social slots, and the skill groups while i is still in
        // range. It reaches all groups only as long as kGroups is not larger than kSocialSlots.
        if (i >= CMySkillList::kGroups) continue;
        const int skill = list.m_ActiveGroups[i][0];
        InAdvanceUpdateSkillAnimSequence(skill);
        // The skill's second-form variant is the linked skill loaded too.
        const TB_SKILL* skillRow = skill > 0 ? CTableManager::FindSkill(static_cast<std::uint32_t>(skill)) : nullptr;
        const auto linked = skillRow ? static_cast<int>(skillRow->formVariantId) : 0;
        // A skill linked to itself is not loaded twice.
        if (linked > 0 && linked != skill) InAdvanceUpdateSkillAnimSequence(linked);
    }
}

void CPlayer::InAdvanceUpdateSkillAnimSequence(int skillId) {
    SkillRowView view;
    // The view is read only after a successful lookup, so an empty skill slot or an unknown id
    // loads nothing.
    if (skillId < 1 || !LookupSkillRow(skillId, view)) return;
    for (const std::string& name : view.phaseAnim) LoadAhead(GetAnimEntity(), name);
}

// ---- Own equipment back in place of a social item's look

void CPlayer::RestoreOwnEquipment(int /*mode*/) {
    // Without equipment nothing is put back, and the stash is kept for a later call.
    if (!GetEquip()) return;
    SetFurnitureHidesEquipment(false);
    _RestoreStashedEquip();
}

// The quick-slot keys other than the skill keys: the break skill, the akashic
// cards, the consumable items and the gestures of the gesture page.
#include <cmath>

#include "Combat/CMySkillList.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/MyPlayer/MyPlayerLocal.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/MyPlayer/MyPlayerInteractionNeighbours.h"
#include "GameObject/MyPlayer/MyPlayerNeighbours.h"
#include <cstdint>
#include <string>
#include "Table/Rows/ItemRules.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/GestureRecords.h"
#include "Network/Records/InventoryRecords.h"
#include "Scene/WorldFlags.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_AKASHIC_RECORDS.h"
#include "Table/Rows/TB_COLOR.h"
#include "Table/Rows/TB_DYE.h"
#include "Table/Rows/TB_GESTURE.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_MODEL.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_RANDOM_GET_GROUP.h"
#include "Table/Rows/TB_RESVFX.h"
#include "Table/Rows/TB_SKILL.h"
#include "Table/Rows/TB_SOCIAL_ITEM.h"
#include "Table/Rows/TB_SUBWEAPON.h"
#include "UI/Dialog/Cards/AkashicUseUI_cl.h"
#include "UI/Dialog/Skills/QuickSlotDialog_cl.h"
#include "UI/Framework/UIPanelLookup.h"

namespace {

constexpr int kItemBannedMessage = 52616;
constexpr int kItemCoolingMessage = 52602;
constexpr int kAkashicForbiddenText = 6058;
constexpr int kUsableClassifyType = 200;
// Added to the tick count when a card of kind 1 is used: a card used at tick 5000 blocks skill
// input until tick 6000.
constexpr std::uint64_t kCardInputBlockMs = 1000;
constexpr int kItemSlots = 4;
constexpr int kGestureCoolKind = 2;
constexpr int kCardCoolKind = 1;

using MyPlayerLocal::Socket;
CMySkillList& List() { return CMySkillList::GetInstance(); }

// An item quick slot's record holds the item id at bytes 8 to 11 (little end
// first).
std::uint32_t QuickSlotItemId(int slot) {
    // The index is not checked here, so the caller must have tested the slot against kItemSlots
    // first, as UseQuickSlotItem does.
    const std::uint8_t* record = List().m_ItemSlots[slot];
    std::uint32_t id = 0;
    // Runs from the highest byte down, so each pass shifts the earlier bytes up: bytes 8 to 11
    // holding 10 27 00 00 (hex) give 0x2710, item 10000.
    for (int i = 3; i >= 0; --i) id = (id << 8) | record[8 + i];
    return id;
}

using MyPlayerLocal::InRange;

}  // namespace

// A result of 0 covers both a started skill and a press that was ignored by the checks or found no
// skill; a nonzero result is the error UseSkill gave. Callers cannot tell a start from an ignored
// press by the result alone.
int CMyPlayer::UseBreakSkill() {
    Record("UseBreakSkill");
    if (!IsStatusActive() || GetMonsterForm() || !IsBattleStance() || IsSkillRequestPending() || m_bBreakSkillBlocked)
        return 0;
    const int mazeKind = MyPlayerWorld().GetMazeKind();
    if (mazeKind == 5 || mazeKind == 10 || mazeKind == 11) return 0;
    CMySkillList& list = List();
    int skill = 0;
    if (m_bExSkillState) {
        // The skills the running buffs grant, in the order they were granted.
        for (int i = 0; list.GetExSkill(i) != 0; ++i) {
            // The id 0 ends the list. An id without a table row, or one that CheckUseSkill refuses
            // with a nonzero code, is passed over, and the first usable one wins.
            const TB_SKILL* row = CTableManager::FindSkill(list.GetExSkill(i));
            if (row && list.CheckUseSkill(this, row, nullptr, true, true) == 0) {
                skill = static_cast<int>(list.GetExSkill(i));
                break;
            }
        }
    }
    // The basic attack is the fallback, tried when no granted skill was picked. The value
    // CheckBasicAttackCost returns is used as a skill id, with 0 meaning there is none.
    if (skill == 0 && list.CheckBasicAttackUsable(false)) skill = static_cast<int>(list.CheckBasicAttackCost(false));
    if (skill == 0) return 0;
    const TB_SKILL* row = CTableManager::FindSkill(static_cast<std::uint32_t>(skill));
    m_bSkipFacing = false;
    m_bFaceCamera = true;
    UpdateSkillFacing(1, nullptr, false);
    bool variant = false;
    // The form variant replaces the id only after the choice is made, so the usability checks
    // above ran on the base skill. A formVariantId of 0 keeps the base skill in the second form
    // too.
    if (row && IsInSecondForm() && row->formVariantId != 0) {
        skill = static_cast<int>(row->formVariantId);
        variant = true;
    }
    AutoTargetNearest();
    // The combo step goes back to 0 only after UseSkill accepts; a refused skill leaves the
    // running combo step as it was.
    if (const int err = UseSkill(skill, variant, -1, true); err != 0) return err;
    m_byComboStep = 0;
    return 0;
}

// Every check comes before the first change of state, so a refused card leaves the active record,
// the facing and the server untouched. Only the world flag refusal tells the player why.
void CMyPlayer::UseAkashicCard(int slot) {
    Record("UseAkashicCard", slot);
    if (slot < 0 || slot >= CMySkillList::kCardSlots) return;
    if (!IsOnGround() || !InRange(GetCurMotion(), 1, 6) || GetMonsterForm() || GetAkashicObject(false) != 0) return;
    if (!IsBattleStance() || GetAkashicRecord(false)) return;
    // The world flag of the current world allows akashic cards (0: not here).
    if (CPacketParser::GetInstance().m_iWorldFlag == 0) {
        MyPlayerWorld().ChatSystemMessage(kAkashicForbiddenText);
        return;
    }
    CMySkillList& list = List();
    // The slot leads to the skill in steps: its card item id finds the item row, the item's key
    // finds the card record, and the record's skillId finds the skill. A gap at any step ends the
    // use quietly.
    const TB_ITEM* item = CTableManager::FindItem(list.m_CardSlots[slot].cardItemId);
    const TB_AKASHIC_RECORDS* card = item ? CTableManager::FindAkashicRecords(item->key) : nullptr;
    if (!card) return;
    if (list.GetRemainCoolTime(kCardCoolKind, card->coolGroup, card->globalCoolTimeMs) > 0.0f) return;
    if (!list.IsCardReady(card)) return;
    const TB_SKILL* skill = CTableManager::FindSkill(card->skillId);
    if (!skill) return;
    // Only skills of type 0 are held back here: with a cancelPriority of 2 such a skill needs an
    // active status, with 1 it goes on regardless.
    if (GetSkillType(skill) == 0 && skill->cancelPriority > 1 && !IsStatusActive()) return;
    const std::uint8_t kind = card->kind;
    if (kind != 1 && kind != 2) return;
    // The record is kept in a member because its address is handed on; a local's address would be
    // invalid once this method returns.
    m_ActiveCard = AkashicRecord{static_cast<int>(card->key), static_cast<int>(card->skillId)};
    SetAkashicRecord(false, &m_ActiveCard, 3);
    m_bFaceCamera = true;
    UpdateSkillFacing(0, skill, false);
    Socket().SendSkillFacing(*this, static_cast<std::uint8_t>(slot));
    if (kind == 1) {
        Record("AkashicUseEffect", slot);
        if (AkashicUseUI_cl* effect = FindInGameDialog<AkashicUseUI_cl>()) effect->PlayUseEffect(card);
        // Stands outside the dialog lookup, so the input block applies even when there is no
        // dialog to play the effect.
        BlockSkillInputUntil(TickCount() + kCardInputBlockMs);
    }
    // The bar plays the used slot's effect and shows the card slots again.
    if (QuickSlotDialog_cl* bar = FindInGameDialog<QuickSlotDialog_cl>()) {
        bar->PlayCardSlotEffect(slot);
        bar->RefreshAkashicSlots();
    }
}

void CMyPlayer::UseQuickSlotItem(int slot) {
    Record("UseQuickSlotItem", slot);
    if (slot < 0 || slot >= kItemSlots) return;
    if (AreMazeItemsBanned()) {
        MyPlayerWorld().ChatSystemMessage(kItemBannedMessage);
        return;
    }
    const std::uint32_t itemId = QuickSlotItemId(slot);
    const TB_ITEM* item = itemId ? CTableManager::FindItem(itemId) : nullptr;
    const TB_ITEM_CLASSIFY* classify = item ? CTableManager::FindItemClassify(item->classifyId) : nullptr;
    if (!classify || classify->equipSlot != kUsableClassifyType) return;
    // The quick slot stores just an item id, so the bag position is looked up at each use and
    // follows an item that was moved in the bag.
    const IMyPlayerInteraction::InventoryEntry entry = MyPlayerInteraction().FindInventoryItem(itemId);
    if (!entry.found || !entry.usable) return;
    if (entry.coolRemain > 0.0f) {
        MyPlayerWorld().ChatSystemMessage(kItemCoolingMessage);
        return;
    }
    STItemUseInfo use;
    use.pos.invenType = entry.bag;
    use.pos.slotPos = entry.slot;
    use.value = static_cast<std::int64_t>(entry.serverId);
    use.valueByte = 1;
    // Only the request goes out; this method neither lowers the item count nor starts a cool time.
    Socket().send_eSUB_CMD_ITEM_USE(use);
}

// Returns 1 when the gesture request was sent and 0 when the slot is out of range, empty or
// refused.
int CMyPlayer::UseGestureSlot(int slot) {
    if (slot < 0 || slot >= CMySkillList::kSocialSlots) return 0;
    const std::int32_t gesture = List().m_SocialSlots[slot];
    if (gesture <= 0) return 0;
    const TB_GESTURE* row = CTableManager::FindGesture(static_cast<std::uint32_t>(gesture));
    // Kept as the last test because CanUseGesture may change the battle stance when it agrees.
    if (!row || !CanUseGesture(row)) return 0;
    List().StartGestureCoolTime(row);
    // The stop is recorded and sent before the gesture request, so the server receives the halt
    // first.
    m_bMoveStopped = true;
    m_vStopPosition = GetPosition();
    Socket().send_eSUB_CMD_MOVE_STOP(*this, 1);
    SendGestureRequest(static_cast<std::uint32_t>(gesture));
    return 1;
}

void CMyPlayer::SendGestureRequest(std::uint32_t gestureId) {
    m_bGestureActive = true;
    const hkvVec3 position = GetPosition();
    STGestureInfo info;
    info.gestureId = gestureId;
    info.x = position.x, info.y = position.y, info.z = position.z;
    info.yaw = GetTargetYaw();
    // The signed step matters for a negative pitch: -10 becomes 4294967286, whereas converting a
    // negative float straight to an unsigned type is undefined.
    info.gestureValue = static_cast<std::uint32_t>(static_cast<std::int32_t>(GetLookPitch()));
    Socket().send_eSUB_CMD_DO_GESTURE(info);
}

// More than a query: on success it may also draw or put away the weapon, so call it only when the
// gesture is about to start.
bool CMyPlayer::CanUseGesture(const TB_GESTURE* row) {
    const int motion = GetCurMotion();
    if (motion == 9 || motion == 10 || motion == 35 || motion == 36 || IsDashing()) return false;
    if (motion == 27 || motion == 28) return false;
    // A gesture already playing (its motion is the current one) does not start again.
    if (MyPlayerInteraction().IsGestureBannedHere() || IsInLoopMotionBase() || !row || IsLoopMotion()) return false;
    if (List().GetRemainCoolTime(kGestureCoolKind, row->key, row->globalCoolTimeMs) > 0.0f) return false;
    const std::uint8_t list = row->classNumber;
    // List 1 needs the gesture to be owned and list 2 the equalizer; any other list number needs
    // no ownership.
    if ((list == 1 && !HasGesture(row->key)) || (list == 2 && !HasEqualizer(row->key))) return false;
    if (!CanApplyHitReaction(0, 0, 0)) return false;
    const std::uint8_t weapon = row->weapon;
    // Reached only after every refusal, so a refused gesture never alters the stance. Weapon 1
    // leaves the battle stance, 2 enters it, and other values keep the current one.
    if (weapon == 1 && IsBattleStance()) {
        ChangeBattlePose(false, false);
        RefreshWeaponVisibility();
    } else if (weapon == 2 && !IsBattleStance()) {
        ChangeBattlePose(true, false);
        SetWeaponShown(true);
    }
    return true;
}

void CMyPlayer::ResetGestureState() {
    m_bGestureActive = false;
    // A running loop gesture goes on to at least its loop phase; outside
    // one, a loop left in its end phase resets the action state.
    if (IsInLoopMotionBase() && IsLoopMotion())
        RaiseLoopMotionPhase(1);
    else if (GetLoopMotionPhase() == 2)
        ResetActionState();
    if (g_pObjectMng) {
        for (std::uint32_t id : GetSummons())
            if (CMoverEx* summon = g_pObjectMng->GetMoverObject(id)) summon->ClearActionBufferOnMotionChange();
    }
    ClearMotion();
    // Sent after ClearMotion, so the motion reported is the one left after clearing, not the
    // gesture's.
    Socket().SendMotionSync(GetID(), static_cast<std::uint16_t>(GetCurMotion()), 0);
}

// The current maze's row bans items: its use-block flag, the one the
// inventory's item use reads (quickSlotsUnlocked is the quick slots' unlock instead).
bool CMyPlayer::AreMazeItemsBanned() {
    if (!g_bInMaze) return false;
    const TB_MAZE_INFO* row = CTableManager::FindMazeInfo(g_nCurrentWorldID);
    // A world without a maze row bans nothing, and neither does any flag value other than 1.
    return row && row->itemUseBlocked == 1;
}

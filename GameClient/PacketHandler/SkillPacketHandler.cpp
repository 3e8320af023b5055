// The play scene's handlers of the skill group: the own skill list, the
// answers to the local player's skill uses, the skill hits, learning and
// the skill points.
#include <algorithm>

#include "Combat/CMySkillList.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/AttackArea.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CGeneralMessageAlarmManager.h"
#include "Manager/CHelperManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/SkillRecordLayouts.h"
#include "Network/Records/SkillRecords.h"
#include "Network/XPacket.h"
#include "PacketHandler/HandlerBody.h"
#include "Scene/PlayScene.h"
#include "Scene/SceneManager.h"
#include "UI/Dialog/ChattingDialog_cl.h"
#include "UI/Dialog/QuickSlotDialog_cl.h"
#include "UI/Dialog/SkillDialog_cl.h"
#include "UI/UIPanelLookup.h"
#include "Win32/Time.h"

namespace {

// The timing record goes back with the time it arrived and the return time;
// the socket sends it only when the server asked (a sent tick other than 0).
void AnswerTiming(STPacketTimeInfo timing) {
    timing.receiveTime = GetTickCount64();
    timing.difference = timing.receiveTime - timing.serverStamp;
    CPacketParser::GetInstance().GetSocket().SendPacketTimeReport(timing);
}

// An answer to the local player's skill use: reads the body, releases the
// pending skill (every answer, a refusal or an unreadable one too, lets the
// input start the next skill), answers the timing record and hands the
// answer to the local player. Apply takes the player, the answered skill
// and the body.
template <class Body, class Apply>
void ReceiveSkillAnswer(XPacket& packet, const char* handler, Apply apply) {
    CDebugLog::ShowLog(2, "%s", handler);
    Body body;
    const bool readable = HandlerBody::Read(packet, body, handler);
    const std::uint32_t pending = CMyPlayer::GetPendingSkill();
    CMyPlayer::SetPendingSkill(0);
    if (!readable) return;
    AnswerTiming(body.timing);
    if (CMyPlayer* me = GetMyPlayer()) apply(*me, pending, body);
}

}  // namespace

// The own skill list ends the road to the world: the scene the own
// character's data reserved follows.
void PlayScene::receive_eSUB_CMD_SKILL_LIST(XPacket& packet) {
    STSkillListInfo info;
    if (!ReadSkillListInfo(packet, info)) return;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SKILL_LIST");
    // The two forms' learned skills, then the class's slots (which give the
    // basic attack its first level). The quick-slot and page records of the
    // list are not applied here yet.
    CMySkillList& skills = CMySkillList::GetInstance();
    skills.CreateSkillSets();
    for (const STSkillLearned& learned : info.learned) skills.RegisterSkill(0, learned.skillId);
    for (const STSkillLearned& learned : info.second) skills.RegisterSkill(1, learned.skillId);
    if (CMyPlayer* me = GetMyPlayer()) skills.ResetSkillSlots(me->GetClass());
    SceneManager::GetInstance().ChangeToReservedScene();
}

void PlayScene::receive_eSUB_CMD_SKILL_USE_RESULT(XPacket& packet) {
    ReceiveSkillAnswer<STSkillUseResult>(
        packet, "receive_eSUB_CMD_SKILL_USE_RESULT", [](CMyPlayer& me, std::uint32_t skill, const STSkillUseResult& r) {
            me.ApplySkillUseResult(skill, r.messageId, r.divergenceId, r.chargeUsed != 0, false);
            me.ConsumeSpecialShot();
        });
}

void PlayScene::receive_eSUB_CMD_SKILL_FORCED_USE_RESULT(XPacket& packet) {
    ReceiveSkillAnswer<STSkillForcedUseResult>(
        packet, "receive_eSUB_CMD_SKILL_FORCED_USE_RESULT",
        [](CMyPlayer& me, std::uint32_t skill, const STSkillForcedUseResult& r) {
            me.ApplySkillUseResult(skill, r.messageId, 0, false, true);
        });
}

namespace {

// The hit: the blackboard from the target list, each held target's HP, then
// the attacker's damage frame (reactions, numbers, combat log) and the
// local player's combo counter.
void ApplySkillDamage(CMoverEx& attacker, const STDamageMessage& message) {
    ClearAttackTargetBlackboard();
    // The blackboard has room for kAttackTargetSlots targets; the rest of a
    // longer list is dropped (logged) and the count handed on is capped.
    const int count = std::min(static_cast<int>(message.targets.size()), kAttackTargetSlots);
    if (count < static_cast<int>(message.targets.size()))
        CDebugLog::ShowLog(1, "receive_eSUB_CMD_SKILL_DAMAGE : %zu targets, the first %d applied",
                           message.targets.size(), count);
    const std::uint32_t myId = g_pObjectMng ? g_pObjectMng->GetMyPlayerID() : 0;
    for (int i = 0; i < count; ++i) {
        const STDamageInfo& t = message.targets[static_cast<std::size_t>(i)];
        g_dwAttackTarget[i] = t.targetId;
        g_nAttackTargetDamage[i] = static_cast<std::int32_t>(t.damage);
        g_nAttackTargetAttrDamage[i] = static_cast<std::int32_t>(t.attrDamage);
        g_bAttackTargetReactionType[i] = t.reactionType;
        g_bAttackTargetDamageFlag[i] = t.damageFlag;
        g_vAttackTargetExtraMove[i] = hkvVec3(t.extraMove[0], t.extraMove[1], t.extraMove[2]);
        g_fAttackTargetFlySpeed[i] = t.flySpeed;
        g_byDefenceType[i] = t.defenceType;
        g_dCurSuperArmorGage[i] = t.curSuperArmour;
        g_byAttackTargetHitPart[i] = t.hitPart;
        CMoverEx* target = g_pObjectMng ? g_pObjectMng->GetMoverObject(t.targetId) : nullptr;
        if (!target) continue;
        // The HP after the hit is the server's word.
        target->SetHP(static_cast<std::int64_t>(t.damageValue));
    }
    const STSkillHitInfo& hit = message.hit;
    const hkvVec3 origin(hit.pos.position[0], hit.pos.position[1], hit.pos.position[2]);
    attacker.ApplySkillDamageFrame(hit.skillId, hit.hitValue1, count, origin, hit.pos.yaw,
                                   static_cast<std::uint16_t>(hit.hitValue2), hit.hitByte2 != 0 ? 1 : 0);
    // The combo counter of the local player: its own hits and those of the
    // monsters it owns.
    const std::uint16_t combo = static_cast<std::uint16_t>(hit.hitValue2);
    if (combo == 0 || myId == 0) return;
    std::uint32_t owner = attacker.GetID();
    if (attacker.GetType() == CGameObject::TYPE_MONSTER)
        if (CMoverEx* summoner = attacker.GetOwner()) owner = summoner->GetID();
    if (owner != myId) return;
    if (CMyPlayer* me = GetMyPlayer()) me->SetComboCount(combo);
}

}  // namespace

void PlayScene::receive_eSUB_CMD_SKILL_DAMAGE(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SKILL_DAMAGE");
    // Kept between messages (handlers run on the window thread only): once
    // its list has grown, a hit on many targets decodes without allocating.
    static STDamageMessage body;
    body.targets.clear();
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_SKILL_DAMAGE") || !g_pObjectMng) return;
    CMoverEx* attacker = g_pObjectMng->GetMoverObject(body.hit.attackerId);
    if (!attacker) return;
    ApplySkillDamage(*attacker, body);
}


// ---- Learning and points ----------------------------------------------------------

namespace {

constexpr int kLearnHelperEntry = 7;

SkillDialog_cl* SkillWindow() { return FindInGameDialog<SkillDialog_cl>(); }

}  // namespace

// After the timing answer: a learned skill takes its slot's place (the skill
// that held the slot is replaced in the quick-slot pages) and the window
// marks the slot; a refusal only ends the window's wait.
void PlayScene::receive_eSUB_CMD_SKILL_LEARN_RESULT(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SKILL_LEARN_RESULT");
    STTimed<STSkillLearnResult> body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_SKILL_LEARN_RESULT")) return;
    AnswerTiming(body.timing);
    const STSkillLearnResult& learn = body.body;
    const int mark = learn.resultBytes[1];
    const bool success = learn.resultBytes[2] != 0;
    const int form = learn.resultBytes[3];
    SkillDialog_cl* window = SkillWindow();
    if (!success) {
        if (window) window->SetLearnRequested(false);
        return;
    }
    CHelperManager::GetInstance().SetHelperDone(kLearnHelperEntry);
    CMySkillList& skills = CMySkillList::GetInstance();
    const int slot = skills.FindSkillSlot(learn.skillId);
    std::uint32_t previous = 0;
    if (const ClassFormSkillSet* set = skills.GetSkillSet(form); set && slot >= 0 && slot < ClassFormSkillSet::kDivideSlots)
        previous = set->divide[slot].skillId;
    skills.RegisterSkill(form, learn.skillId);
    skills.SetSkillSlotValue(form, learn.skillId, learn.value);
    if (previous != 0 && previous != learn.skillId)
        skills.ReplaceSkillInPages(form, static_cast<std::int32_t>(previous), static_cast<std::int32_t>(learn.skillId));
    CGeneralMessageAlarmManager::GetInstance().AnnounceLearnedSkill(learn.skillId);
    if (window) window->SetLearnRequested(false);
    if (slot < 0) return;
    if (window) window->SetSlotLearned(slot, mark);
    if (QuickSlotDialog_cl* bar = FindInGameDialog<QuickSlotDialog_cl>()) bar->RefreshAllSlots();
}

// A rise of the form 0 points is written as a system line; both forms take
// the server's points.
void PlayScene::receive_eSUB_CMD_SKILL_POINTS(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SKILL_POINTS");
    STSkillFourValues body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_SKILL_POINTS")) return;
    CMySkillList& skills = CMySkillList::GetInstance();
    const auto total0 = static_cast<std::uint16_t>(body.values[0]);
    const auto available0 = static_cast<std::uint16_t>(body.values[1]);
    const auto total1 = static_cast<std::uint16_t>(body.values[2]);
    const auto available1 = static_cast<std::uint16_t>(body.values[3]);
    const int before = skills.GetAvailablePoints(0);
    if (GetInGamePanel() && available0 > before)
        if (ChattingDialog_cl* chat = FindInGameDialog<ChattingDialog_cl>())
            chat->ReceiveSystemMessage(10, 9, std::to_wstring(available0 - before), L"", 0);
    CGeneralMessageAlarmManager::GetInstance().UpdateSkillAlarmPoints(available0);
    skills.SetSkillPoints(0, available0, total0);
    skills.SetSkillPoints(1, available1, total1);
    if (SkillDialog_cl* window = SkillWindow(); window && window->IsVisible()) window->RefreshSlots();
}

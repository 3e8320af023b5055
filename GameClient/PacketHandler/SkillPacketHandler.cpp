// The play scene's handlers of the skill group: the own skill list, the
// answers to the local player's skill uses, the skill hits, learning and
// the skill points.
#include <algorithm>

#include "Combat/CMySkillList.h"
#include "Engine/VisSkeleton.h"
#include "Engine/hkvMat3.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Objects/CAkashicObject.h"
#include "Manager/CParty.h"
#include "Table/Rows/TB_AKASHIC_RECORDS.h"
#include "Table/Rows/TB_MONSTER.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/AttackArea.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CGeneralMessageAlarmManager.h"
#include "Manager/CHelperManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/SkillRecordLayouts.h"
#include "Network/Records/SkillRecords.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "Network/XPacket.h"
#include "PacketHandler/HandlerBody.h"
#include "PacketHandler/TimingAnswer.h"
#include "Scene/PlayScene.h"
#include "Scene/WorldResourceHandler.h"
#include "Scene/SceneManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_SKILL.h"
#include "UI/Dialog/Hud/TargetUI_cl.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Skills/QuickSlotDialog_cl.h"
#include "UI/Dialog/Skills/SkillDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "Win32/Time.h"

namespace {

void AnswerTiming(const STPacketTimeInfo& timing) { TimingAnswer::Send(timing); }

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

namespace {

// The values of a skill list record: form 0 total, form 0 available, form 1
// total, form 1 available, the shared value.
enum SkillListValue { kForm0Total, kForm0Available, kForm1Total, kForm1Available, kSharedPoints };
constexpr int kSkillWindowIndex = 3;

std::uint16_t ListValue(const STSkillListInfo& info, SkillListValue which) {
    return static_cast<std::uint16_t>(info.listValues[which]);
}

// A form's points and learned skills, in the server's order.
void StoreFormSkills(int form, const STSkillListInfo& info) {
    CMySkillList& skills = CMySkillList::GetInstance();
    const bool first = form == 0;
    skills.SetSkillPoints(form, ListValue(info, first ? kForm0Available : kForm1Available),
                          ListValue(info, first ? kForm0Total : kForm1Total));
    skills.SetSharedSkillPoints(form, ListValue(info, kSharedPoints));
    for (const STSkillLearned& learned : first ? info.learned : info.second) {
        skills.RegisterSkill(form, learned.skillId);
        skills.SetSkillSlotValue(form, learned.skillId, learned.skillValue);
        skills.SetSkillSlotExtra(form, learned.skillId, learned.skillByte);
    }
}

void StoreSkillPages(const STSkillListInfo& info) {
    CMySkillList& skills = CMySkillList::GetInstance();
    for (const STSkillQuickSlotEntry& entry : info.quickSlots) skills.SetSkillPageGroup(entry);
    if (CMyPlayer* me = GetMyPlayer()) skills.ResetSkillSlots(me->GetClass());
    for (const STSkillPageEntry& page : info.pages.pages) skills.SetSkillPageInfo(page);
}

}  // namespace

// The own skill list: both forms start over (their pages, learned skills and
// groups), take the server's points, skills with their slot values and bytes,
// quick-slot groups and pages; an open skill window closes before the current
// page goes on the bar (unless the page-change lock holds the page). The skill
// alarm is counted again, the list is marked loaded, and the scene the own
// character's data reserved follows.
void PlayScene::receive_eSUB_CMD_SKILL_LIST(XPacket& packet) {
    STSkillListInfo info;
    if (!ReadSkillListInfo(packet, info)) return;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SKILL_LIST");
    CMySkillList& skills = CMySkillList::GetInstance();
    skills.ResetPrimarySkillSet();
    skills.ResetSecondarySkillSet();
    StoreFormSkills(0, info);
    StoreFormSkills(1, info);
    StoreSkillPages(info);
    // Through the panel's toggle; a window open without its movie is closed
    // directly.
    if (SkillDialog_cl* window = FindInGameDialog<SkillDialog_cl>(); window && window->IsOpen()) {
        if (InGamePanel_cl* panel = GetInGamePanel()) panel->Toggle(kSkillWindowIndex, nullptr);
        if (window->IsOpen()) window->Close();
    }
    if (!skills.IsPageChangeLocked()) skills.ChangeSkillQuickSlotPage(info.pages.currentPage, false);
    if (QuickSlotDialog_cl* bar = FindInGameDialog<QuickSlotDialog_cl>()) {
        bar->RefreshAllSlots();
        bar->SetQuickSlotPageList();
    }
    CGeneralMessageAlarmManager::GetInstance().BuildSkillSnapshot();
    // The panel's growth notices take the class's skills from the table.
    if (InGamePanel_cl* panel = GetInGamePanel()) {
        panel->RebuildGradeUpSkills();
        panel->RebuildDesireUpSkills();
    }
    m_bSkillListLoaded = true;
    SceneManager::GetInstance().ChangeToReservedScene();
}

// After the timing answer: the form the byte names starts over with the
// server's points and skills (the other form keeps its own), then the
// quick-slot groups and pages.
void PlayScene::receive_eSUB_CMD_SKILL_RESET_RESULT(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SKILL_RESET_RESULT");
    STTimed<STSkillListInfo> body;
    const bool readable = Wire::ReadRecord(packet, body);
    const auto form = packet.Read<std::uint8_t>();
    if (!readable || packet.HasError()) {
        CDebugLog::ShowLog(1, "receive_eSUB_CMD_SKILL_RESET_RESULT : unreadable body");
        return;
    }
    AnswerTiming(body.timing);
    CMySkillList& skills = CMySkillList::GetInstance();
    if (form == 0) {
        skills.ResetPrimarySkillSet();
        StoreFormSkills(0, body.body);
    } else if (form == 1) {
        skills.ResetSecondarySkillSet();
        StoreFormSkills(1, body.body);
    }
    StoreSkillPages(body.body);
    if (SkillDialog_cl* window = FindInGameDialog<SkillDialog_cl>(); window && window->IsVisible()) window->RefreshClassSkillPage();
    // The bar shows its skill slots empty.
    if (QuickSlotDialog_cl* bar = FindInGameDialog<QuickSlotDialog_cl>()) bar->ClearSkillSlots();
}

void PlayScene::receive_eSUB_CMD_SKILL_USE_RESULT(XPacket& packet) {
    ReceiveSkillAnswer<STSkillUseResult>(
        packet, "receive_eSUB_CMD_SKILL_USE_RESULT", [](CMyPlayer& me, std::uint32_t skill, const STSkillUseResult& r) {
            me.ApplySkillUseResult(skill, r.messageId, r.divergenceId, r.chargeUsed != 0, false);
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

// Monsters of this kind are the party's companions.
constexpr std::uint8_t kCompanionMonsterKind = 10;
// A card of this kind summons the object that hits for its owner.
constexpr std::uint8_t kSummonCardKind = 1;
constexpr float kDamageDegToRad = 0.017453292519943295f;

// Where a traced target's push ends: reactions 2 to 4 push along the
// attacker's facing (the unit vector (0, -1, 0) turned by its yaw) by the
// extra move's horizontal length; the others move it to the extra move.
hkvVec3 TracedPushDestination(const CMoverEx& target, const STDamageInfo& t, float attackerYaw) {
    const hkvVec3 extra(t.extraMove[0], t.extraMove[1], t.extraMove[2]);
    if (t.reactionType < 2 || t.reactionType > 4) return extra;
    const hkvVec3 horizontal(extra.x, extra.y, 0.0f);
    const float length = horizontal.getLength();
    const hkvMat3 turn = hkvEulerUtil::ConvertEulerToMat3_Rad(0.0f, 0.0f, attackerYaw * kDamageDegToRad);
    const hkvVec3 facing = turn * hkvVec3(0.0f, -1.0f, 0.0f);
    const hkvVec3 from = target.GetPosition();
    return hkvVec3(from.x + facing.x * length, from.y + facing.y * length, from.z + facing.z * length);
}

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
    CMoverEx* counterer = nullptr;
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
        // A traced target goes where the push takes it: along the attacker's
        // facing by the push's horizontal length for the facing reactions,
        // else to the extra move itself.
        if (target->IsTraceUser()) target->SetTracePoint(TracedPushDestination(*target, t, message.hit.pos.yaw));
        // The HP after the hit is the server's word.
        target->SetHP(static_cast<std::int64_t>(t.damageValue));
        // A hit on the local player in its counter stance may be answered:
        // a hitter standing in the stance's area is countered.
        if (myId != 0 && t.targetId == myId) {
            target->SetHitID(attacker.GetID());
            if (target->TryCounter()) {
                target->SetCounterAttackHit(true);
                counterer = target;
                CDebugLog::ShowLog(2, "Counter>> %u counters %u", myId, attacker.GetID());
            }
        }
        // A companion's party entry follows its HP.
        if (const auto* monster = dynamic_cast<const CMonster*>(target);
            monster && monster->GetMonsterRow() && monster->GetMonsterRow()->kind == kCompanionMonsterKind)
            CParty::GetInstance().UpdateMemberHp(target->GetID(), static_cast<int>(monster->GetHP()),
                                                 static_cast<std::uint32_t>(std::max<std::int64_t>(monster->GetMaxHP(), 0)));
        if (TargetUI_cl* frame = TargetUI_cl::Find()) frame->OnTargetHit(target, myId != 0 && attacker.GetID() == myId);
    }
    const STSkillHitInfo& hit = message.hit;
    const hkvVec3 origin(hit.pos.position[0], hit.pos.position[1], hit.pos.position[2]);
    attacker.ApplySkillDamageFrame(hit.skillId, hit.hitValue1, count, origin, hit.pos.yaw,
                                   static_cast<std::uint16_t>(hit.hitValue2), hit.hitByte2 != 0 ? 1 : 0);
    // Once the hit has shown, the countered player ends its stance with the
    // counter strike (the stance's animation).
    if (counterer) counterer->EndCounterStance();
    // The combo counter of the local player: its own hits and those of the
    // monsters it owns.
    const std::uint16_t combo = static_cast<std::uint16_t>(hit.hitValue2);
    if (combo == 0 || myId == 0) return;
    std::uint32_t owner = attacker.GetID();
    if (attacker.GetType() == CGameObject::TYPE_MONSTER)
        if (CMoverEx* summoner = attacker.GetOwner()) owner = summoner->GetID();
    // A summoning card's hits count for its owner.
    if (const auto* card = dynamic_cast<const CAkashicObject*>(&attacker);
        card && card->GetRecordRow() && card->GetRecordRow()->kind == kSummonCardKind)
        if (CMoverEx* cardOwner = card->GetOwner()) owner = cardOwner->GetID();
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
// A learned skill of this type and kind shows the desire-up notice.
constexpr std::uint8_t kDesireUpSkillType = 5;
constexpr std::uint8_t kDesireUpSkillKind = 3;
constexpr int kRoguelikeMazeKind = 15;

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
    skills.NotifyBasicAttackLearned(learn.skillId);
    skills.SetSkillSlotValue(form, learn.skillId, learn.value);
    if (previous != 0 && previous != learn.skillId)
        skills.ReplaceSkillInPages(form, static_cast<std::int32_t>(previous), static_cast<std::int32_t>(learn.skillId));
    CGeneralMessageAlarmManager::GetInstance().OnSkillLearned(learn.skillId);
    if (window) window->SetLearnRequested(false);
    if (slot >= 0) {
        if (window) window->SetSlotLearned(slot, mark);
        // Only the slots that held the previous skill change on the bar.
        if (QuickSlotDialog_cl* bar = FindInGameDialog<QuickSlotDialog_cl>())
            bar->ReplaceSkill(static_cast<std::int32_t>(previous), static_cast<std::int32_t>(learn.skillId));
    }
    if (const TB_SKILL* row = CTableManager::FindSkill(learn.skillId);
        row && row->type == kDesireUpSkillType && row->kind == kDesireUpSkillKind)
        if (InGamePanel_cl* panel = GetInGamePanel()) panel->SetDesireUp();
    // The roguelike maze loads a learned skill's effects at once.
    if (g_pWorldResourceHandler && g_pWorldResourceHandler->GetCurrentMazeKind() == kRoguelikeMazeKind)
        g_pWorldResourceHandler->PreloadSkillEffects(learn.skillId);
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
    CGeneralMessageAlarmManager::GetInstance().OnSkillPointsChanged(available0, available1);
    skills.SetSkillPoints(0, available0, total0);
    skills.SetSkillPoints(1, available1, total1);
    if (SkillDialog_cl* window = SkillWindow(); window && window->IsVisible()) window->RefreshClassSkillPage();
}

// ---- Active slots, slot values, cool-downs, forgetting ------------------------------

// Every record's four skills replace the active group of its index (0 to 5;
// other indices are ignored).
void PlayScene::receive_eSUB_CMD_SKILL_ACTIVE_SLOTS(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SKILL_ACTIVE_SLOTS");
    std::vector<STSkillQuickSlotEntry> entries;
    if (!ReadSkillQuickSlotList(packet, entries)) {
        CDebugLog::ShowLog(1, "receive_eSUB_CMD_SKILL_ACTIVE_SLOTS : unreadable body");
        return;
    }
    CMySkillList& skills = CMySkillList::GetInstance();
    for (const STSkillQuickSlotEntry& entry : entries) {
        if (entry.slotKey >= CMySkillList::kGroups) continue;
        for (int p = 0; p < CMySkillList::kGroupSize; ++p)
            skills.SetActiveGroupSkill(entry.slotKey, p, static_cast<std::int32_t>(entry.values[p]));
    }
    if (QuickSlotDialog_cl* bar = FindInGameDialog<QuickSlotDialog_cl>()) bar->RefreshAllSlots();
}

// After the timing answer: the skill's slot value of the form; the window
// marks the skill's slot.
void PlayScene::receive_eSUB_CMD_SKILL_SLOT_VALUE(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SKILL_SLOT_VALUE");
    STTimed<STSkillChangeResult> body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_SKILL_SLOT_VALUE")) return;
    AnswerTiming(body.timing);
    const std::uint32_t skill = body.body.values[1];
    CMySkillList& skills = CMySkillList::GetInstance();
    skills.SetSkillSlotValue(body.body.result, skill, body.body.values[2]);
    CHelperManager::GetInstance().SetHelperDone(kLearnHelperEntry);
    const int slot = skills.FindSkillSlot(skill);
    // Every answer ends the window's wait, as the learn answer does.
    SkillDialog_cl* window = SkillWindow();
    if (window) window->SetLearnRequested(false);
    if (window && slot >= 0) window->SetSlotLearned(slot, 0);
}

// With its flag set, every running skill cool-down of kind 0 ends.
void PlayScene::receive_eSUB_CMD_SKILL_COOLTIME_RESET(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SKILL_COOLTIME_RESET");
    STSkillIdList body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_SKILL_COOLTIME_RESET")) return;
    if (body.value == 0) return;
    CMySkillList::GetInstance().ClearCoolTimesOfKind(0);
    if (QuickSlotDialog_cl* bar = FindInGameDialog<QuickSlotDialog_cl>()) bar->RefreshAllSlots();
}

// The skill leaves both forms' slot records and the quick-slot pages; the
// skill list takes it out of the current set's slots and of the active, the
// saved ground and the flight groups.
void PlayScene::receive_eSUB_CMD_SKILL_FORGET(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SKILL_FORGET");
    STOneU32 body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_SKILL_FORGET")) return;
    CMySkillList& skills = CMySkillList::GetInstance();
    const auto id = static_cast<std::int32_t>(body.value);
    for (int form : {0, 1}) {
        skills.UnregisterSkill(form, body.value);
        skills.ReplaceSkillInPages(form, id, 0);
    }
    skills.RemoveSkillFromSlots(body.value);
    if (SkillDialog_cl* window = SkillWindow(); window && window->IsVisible()) window->RefreshClassSkillPage();
    if (QuickSlotDialog_cl* bar = FindInGameDialog<QuickSlotDialog_cl>()) bar->RefreshAllSlots();
}

// The server shows a skill: a closed skill window opens, the skill is chosen
// in it and the quick-slot bar points at it. The same message answers the
// skill-slot item's request: after that request it carries the rows now
// open, which the skill window and the bar's row marks take.
void PlayScene::receive_eSUB_CMD_SKILL_SHOW(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SKILL_SHOW");
    STValueBody<std::uint16_t> body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_SKILL_SHOW")) return;
    SkillDialog_cl* window = SkillWindow();
    if (window && window->TakeSlotOpeningAsked()) {
        window->OnCashSkillSlotOpened(body.value);
        if (QuickSlotDialog_cl* bar = FindInGameDialog<QuickSlotDialog_cl>()) bar->SetDecCount(body.value);
        return;
    }
    // Through the panel's toggle; a window the toggle leaves closed (its
    // movie not loaded) is opened directly.
    if (window && !window->IsOpen()) {
        if (InGamePanel_cl* panel = GetInGamePanel()) panel->Toggle(kSkillWindowIndex, nullptr);
        if (!window->IsOpen()) window->Open(nullptr);
    }
    if (window) window->SelectSkill(body.value);
    if (QuickSlotDialog_cl* bar = FindInGameDialog<QuickSlotDialog_cl>()) bar->PointAtSkill(body.value);
}

// A skill of a form changed: the form's available points become the
// server's; with the value flag only the new skill's slot value changes,
// else the new skill is learned (an empty new id unlearns the old one). The
// quick-slot pages follow, the window marks the slot and a visible skill
// reset window closes.
void PlayScene::receive_eSUB_CMD_SKILL_CHANGE(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SKILL_CHANGE");
    constexpr int kSkillResetWindowIndex = 63;
    STSkillFiveValues body;
    const bool readable = Wire::ReadRecord(packet, body);
    const auto available = packet.Read<std::int16_t>();
    if (!readable || packet.HasError()) {
        CDebugLog::ShowLog(1, "receive_eSUB_CMD_SKILL_CHANGE : unreadable body");
        return;
    }
    const std::uint32_t oldSkill = body.values[0];
    const bool valueOnly = body.values[1] != 0;
    const std::uint32_t newSkill = body.values[2];
    const std::uint32_t slotValue = body.values[3];
    const int form = body.valueByte;
    CMySkillList& skills = CMySkillList::GetInstance();
    if (ClassFormSkillSet* set = skills.GetSkillSet(form)) set->availablePoints = static_cast<std::uint16_t>(available);
    int slot = skills.FindSkillSlot(newSkill);
    if (valueOnly) {
        skills.SetSkillSlotValue(form, newSkill, slotValue);
    } else if (oldSkill != 0 && newSkill == 0) {
        skills.UnregisterSkill(form, oldSkill);
        slot = skills.FindSkillSlot(oldSkill);
    } else if (newSkill != 0) {
        skills.RegisterSkill(form, newSkill);
    }
    skills.ReplaceSkillInPages(form, static_cast<std::int32_t>(oldSkill), static_cast<std::int32_t>(newSkill));
    if (CMyPlayer* me = GetMyPlayer()) skills.ResetSkillSlots(me->GetClass());
    // The bar takes the page the window shows (a visible window keeps the
    // selected page; a closed one shows the current page); an open window
    // marks the slot and redraws; the bar swaps the skill in the slots that
    // held the old one.
    QuickSlotDialog_cl* bar = FindInGameDialog<QuickSlotDialog_cl>();
    if (SkillDialog_cl* window = SkillWindow(); window && slot >= 0) {
        const bool visible = window->IsVisible();
        if (visible) window->SetSlotLearned(slot, 0);
        skills.ChangeSkillQuickSlotPage(visible ? window->GetCurrentPage() : skills.GetCurrentSkillPage(), visible);
        if (visible) window->RefreshClassSkillPage();
        if (bar) bar->ReplaceSkill(static_cast<std::int32_t>(oldSkill), static_cast<std::int32_t>(newSkill));
    }
    if (bar) bar->RefreshAllSlots();
    if (InGamePanel_cl* panel = GetInGamePanel())
        if (QuillmarchUIBase_cl* reset = panel->GetDialog(kSkillResetWindowIndex); reset && reset->IsVisible())
            panel->Toggle(kSkillResetWindowIndex, nullptr);
}

// The play scene's handlers of the skill notices: refused move actions,
// timing echoes, other movers' skill starts, card uses, HP changes from no
// skill hit and the server's cool-down changes. Each reads its whole body
// before it applies anything; a body that does not read applies nothing.
#include <cmath>
#include <cstdio>
#include <string>

#include "Combat/CMySkillList.h"
#include "Engine/IVTimer.h"
#include "Engine/Vision.h"
#include "GameObject/Mover/CMoverEx.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Monster/CMonster.h"
#include "GamePlugin/CDebugLog.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/XPacket.h"
#include "PacketHandler/CombatNoticeBodies.h"
#include "PacketHandler/HandlerBody.h"
#include "Scene/PlayScene.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_AKASHIC_RECORDS.h"
#include "Table/Rows/TB_SKILL.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Hud/TargetUI_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "Win32/Time.h"

namespace {

constexpr int kSkillNoticeSystemLine = 7;     // chat line type of a system text
constexpr int kSkillNoticeSystemChannel = 4;  // the chat's system channel
constexpr float kShownCardSeconds = 3.0f;

float SkillNoticeEngineTime() {
    IVTimer* timer = Vision::GetTimer();
    return timer ? timer->GetTime() : 0.0f;
}

CQMSocket& SkillNoticeSocket() { return CPacketParser::GetInstance().GetSocket(); }

// The timing record goes back with its arrival time and the return time;
// the socket sends it only when the server asked (a sent tick other than 0).
void AnswerSkillNoticeTiming(STPacketTimeInfo timing) {
    timing.receiveTime = GetTickCount64();
    timing.difference = timing.receiveTime - timing.serverStamp;
    SkillNoticeSocket().SendPacketTimeReport(timing);
}

CMoverEx* FindNoticeMover(std::uint32_t id) { return g_pObjectMng ? g_pObjectMng->GetMoverObject(id) : nullptr; }

// Whether the skill plays on the upper body while the mover goes on moving,
// by the skill row's move-use kind: 1 while the mover acts (status 1), 2
// while its motion is 1 or 3 to 6, 3 always.
bool PlaysAsMoveSkill(const CMoverEx& mover, std::uint32_t skillId) {
    const TB_SKILL* row = CTableManager::FindSkill(skillId);
    if (!row) return false;
    switch (row->directActionKind) {
        case 1: return mover.IsStatus(CMoverEx::ST_ACTION) != 0;
        case 2: {
            const int motion = mover.GetCurMotion();
            return motion == 1 || (motion >= 3 && motion <= 6);
        }
        case 3: return true;
        default: return false;
    }
}

// Another mover starts a skill (6, 16 and 6, 28). The broadcast record is the
// skill-start record: its divergence id rides in the target field, the
// random-trap index and the animation variant in their own fields.
void ApplyOtherMoverSkill(CMoverEx& mover, const STSkillUseInfo& use, bool withDivergence) {
    // The end-special-mode byte: a player whose special weapon mode runs
    // leaves it (mode 0, no time left).
    if (auto* player = dynamic_cast<CPlayer*>(&mover); player && use.pos.flagC != 0 && player->GetSpecialModeTime() > 0.0f) {
        player->SetSpecialModeId(0);
        player->SetSpecialModeTime(0.0f);
    }
    mover.StopMoving();
    mover.SnapToPosition(hkvVec3(use.pos.position[0], use.pos.position[1], use.pos.position[2]));
    CMoverEx::ServerNoticeState& notice = mover.GetServerNotice();
    if (mover.GetType() == CGameObject::TYPE_PLAYER && !notice.weaponDrawn) {
        notice.weaponDrawn = true;
        mover.RefreshWeaponVisibility();
    } else {
        notice.weaponDrawn = true;
    }
    if (withDivergence) {
        notice.divergenceId = use.targetId;
        notice.hasDivergenceRow = CTableManager::FindDivergence(use.targetId) != nullptr;
    }
    mover.SetStanceState(0);
    notice.animationVariant = use.skillByte;
    if (PlaysAsMoveSkill(mover, use.skillId)) {
        mover.PlayInstantSkill(static_cast<int>(use.skillId), use.pos.yaw);
    } else {
        notice.actionStartDelay = 0.0f;
        mover.SetYaw(use.pos.yaw);
        mover.StartSkill(static_cast<int>(use.skillId), 0);
    }
    mover.SetRandomTrapIndex(use.randomTrapIndex);
    notice.lastSkillStart = SkillNoticeEngineTime();
}

// The local player, or a monster it summoned.
bool IsOwnSource(std::uint32_t sourceId) {
    const std::uint32_t myId = g_pObjectMng ? g_pObjectMng->GetMyPlayerID() : 0;
    if (myId == 0 || sourceId == 0) return false;
    if (sourceId == myId) return true;
    const CMonster* monster = g_pObjectMng->GetMonster(sourceId);
    return monster && monster->m_dwOwnerID == myId;
}

}  // namespace

// A refused move action: its text as a system line, and the local player back
// where its skill started.
void PlayScene::receive_eSUB_CMD_SKILL_MOVE_ACTION_RESULT(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SKILL_MOVE_ACTION_RESULT");
    STMoveActionResult body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_SKILL_MOVE_ACTION_RESULT") || body.textId == 0) return;
    if (auto* chat = FindInGameDialog<ChattingDialog_cl>())
        chat->AddMessage(GetUITextW(body.textId), 0, nullptr, kSkillNoticeSystemLine, kSkillNoticeSystemChannel, nullptr, L"", 0, L"");
    if (CMyPlayer* me = GetMyPlayer()) me->RevertSkillMove();
}

void PlayScene::receive_eSUB_CMD_SKILL_TIMING(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SKILL_TIMING");
    STSkillTimingEcho body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_SKILL_TIMING")) return;
    AnswerSkillNoticeTiming(body.timing);
}

void PlayScene::receive_eSUB_CMD_SKILL_USE_OTHER(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SKILL_USE_OTHER");
    STSkillUseInfo body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_SKILL_USE_OTHER")) return;
    if (!std::isfinite(body.pos.position[0]) || !std::isfinite(body.pos.position[1]) ||
        !std::isfinite(body.pos.position[2]) || !std::isfinite(body.pos.yaw)) {
        CDebugLog::ShowLog(1, "receive_eSUB_CMD_SKILL_USE_OTHER : position not finite, dropped");
        return;
    }
    if (CMoverEx* mover = FindNoticeMover(body.objectId)) ApplyOtherMoverSkill(*mover, body, true);
}

// As the skill start above without the divergence; a mover the client does
// not hold is asked for.
void PlayScene::receive_eSUB_CMD_SKILL_FORCED_USE_OTHER(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SKILL_FORCED_USE_OTHER");
    STSkillUseInfo body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_SKILL_FORCED_USE_OTHER")) return;
    if (!std::isfinite(body.pos.position[0]) || !std::isfinite(body.pos.position[1]) ||
        !std::isfinite(body.pos.position[2]) || !std::isfinite(body.pos.yaw)) {
        CDebugLog::ShowLog(1, "receive_eSUB_CMD_SKILL_FORCED_USE_OTHER : position not finite, dropped");
        return;
    }
    CMoverEx* mover = FindNoticeMover(body.objectId);
    if (!mover) {
        SkillNoticeSocket().SendObjectInfoRequest(body.objectId);
        return;
    }
    ApplyOtherMoverSkill(*mover, body, false);
}

// The local player's card use: a refusal clears its card display; an
// accepted card of kind 1 or 2 starts its skill first, then the card's
// cool-down runs (kind 1 also spends a use); kinds 4 and 7 only cool down.
void PlayScene::receive_eSUB_CMD_SKILL_AKASHIC_USE_RESULT(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SKILL_AKASHIC_USE_RESULT");
    STAkashicUseResult body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_SKILL_AKASHIC_USE_RESULT")) return;
    AnswerSkillNoticeTiming(body.timing);
    CMyPlayer* me = GetMyPlayer();
    if (!me) return;
    if (body.messageId != 0) {
        me->ClearAkashicDisplay();
        return;
    }
    const TB_AKASHIC_RECORDS* card = CTableManager::FindAkashicRecords(body.use.first);
    if (!card || me->GetID() != body.use.second) return;
    const int kind = card->kind;
    if (kind == 1 || kind == 2) {
        if (me->UseSkill(static_cast<int>(card->skillId), false, -1, true) != 0) return;
    } else if (kind != 4 && kind != 7) {
        return;
    }
    CMySkillList& skills = CMySkillList::GetInstance();
    if (card->coolTimeMs != 0 || card->globalCoolTimeMs != 0)
        skills.StartCardCoolTime(card);
    if (kind == 1) skills.ConsumeCardCharge(body.use.first);
}

// Another mover shows the card it used for a while.
void PlayScene::receive_eSUB_CMD_SKILL_AKASHIC_USE_OTHER(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SKILL_AKASHIC_USE_OTHER");
    STSkillPairPosInfo body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_SKILL_AKASHIC_USE_OTHER")) return;
    CMoverEx* mover = FindNoticeMover(body.second);
    if (!mover || !CTableManager::FindAkashicRecords(body.first)) return;
    mover->GetServerNotice().shownCard = body.first;
    mover->GetServerNotice().cardDisplayTime = kShownCardSeconds;
}

// Damage that came from no skill hit: the HP, the hit flash, the number and
// the combat log's lines.
namespace {
constexpr int kHpChangeFlashKind = -1;
}  // namespace

void PlayScene::receive_eSUB_CMD_SKILL_HP_CHANGE(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SKILL_HP_CHANGE");
    STSkillHpChange body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_SKILL_HP_CHANGE")) return;
    CMoverEx* mover = FindNoticeMover(body.objectId);
    if (!mover) return;
    mover->SetHP(body.hp);
    // The flash of a hit without an attacker's kind: monsters flash, players
    // (whose flash belongs to a kind-1 hit) do not.
    mover->SetDamageEffect(kHpChangeFlashKind);
    if (TargetUI_cl* frame = TargetUI_cl::Find()) frame->OnTargetHpChanged(mover);
    if (mover->IsDamageInfoVisible(body.sourceId)) mover->ShowDamageNumber(body.amount, 2, false, 0);
    auto* chat = FindInGameDialog<ChattingDialog_cl>();
    if (!chat) return;
    char number[32];
    std::snprintf(number, sizeof number, "%llu", static_cast<unsigned long long>(body.amount));
    const std::wstring amount(number, number + std::char_traits<char>::length(number));
    if (IsOwnSource(body.sourceId)) chat->ReceiveSystemMessage(0, 5, amount, L"", 0);
    if (g_pObjectMng && body.objectId == g_pObjectMng->GetMyPlayerID()) chat->ReceiveSystemMessage(1, 6, amount, L"", 0);
}

void PlayScene::receive_eSUB_CMD_SKILL_COOLTIME_RATE(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SKILL_COOLTIME_RATE");
    STCoolTimeRate body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_SKILL_COOLTIME_RATE")) return;
    if (!g_pObjectMng || g_pObjectMng->GetMyPlayerID() == 0 || body.objectId != g_pObjectMng->GetMyPlayerID()) return;
    CMySkillList::GetInstance().UpdateChainSkillState(body.percent);
}

void PlayScene::receive_eSUB_CMD_SKILL_COOLTIME_START(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SKILL_COOLTIME_START");
    STCoolTimeStart body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_SKILL_COOLTIME_START")) return;
    const TB_SKILL* row = CTableManager::FindSkill(body.skillId);
    if (!FindNoticeMover(body.objectId) || !row) return;
    // The used deck's cool-down bonus counts, as for the own skill results.
    CMySkillList::GetInstance().StartCoolTime(row, 0, false);
}

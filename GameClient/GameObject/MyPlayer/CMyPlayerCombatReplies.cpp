// The local player's share of the server's skill answers: cool-downs, the
// start of skills that wait for the answer, and refusals.
#include "Combat/CMySkillList.h"
#include "Combat/SkillLookups.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/MyPlayer/MyPlayerNeighbours.h"
#include "GamePlugin/CDebugLog.h"
#include "Table/CTableManager.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"

namespace {

// The chat window's line type and channel of system lines.
constexpr int kSystemLineType = 7;
constexpr int kSystemChannel = 4;

}  // namespace

void MyPlayerCombat::RefuseSkill(std::uint16_t messageId) {
    if (messageId != kSilentSkillRefusal) {
        if (auto* chat = FindInGameDialog<ChattingDialog_cl>())
            chat->AddMessage(GetUITextW(messageId), 0, nullptr, kSystemLineType, kSystemChannel, nullptr, L"", 0, L"");
    }
    Record("RefuseSkill", messageId);
    CancelSkill();
    if (IsHitDown()) SetMotion(MOTION_KNOCK_DOWN, true);
}

void MyPlayerCombat::RestoreConfirmedPosition() {
    StopMoving();
    MoveingValueClear();
    const hkvVec3 confirmed = m_MoveSync.lastSentPos;
    SetPosition(confirmed);
    SetMovePosition(confirmed.x, confirmed.y);
    StampLastMove(Now());
    Record("RestoreConfirmedPosition", static_cast<int>(confirmed.x), static_cast<int>(confirmed.y));
}

namespace {
// The equipment option kind that shortens a skill's cool-down.
constexpr int kCoolTimeOptionKind = 2;
}  // namespace

void MyPlayerCombat::ApplySkillUseResult(std::uint32_t skillId, std::uint16_t messageId, std::uint32_t divergenceId,
                                    bool chargeUsed, bool forced) {
    if (messageId != 0) {
        RefuseSkill(messageId);
        return;
    }
    const TB_SKILL* row = CTableManager::FindSkill(skillId);
    if (!row) return;
    // The cool-down row: the divergence's event skill for the answer's
    // divergence, else the skill's own row.
    const TB_SKILL* coolRow = row;
    if (!forced) {
        if (const TB_SKILL* eventSkill =
                GetActionEventSkill(CTableManager::FindDivergence(divergenceId), GetExcludedDivergenceSkill(), chargeUsed))
            coolRow = eventSkill;
    }
    // The page's deck bonus counts while a chain runs (a forced use's
    // always does).
    // The worn equipment's skill options of the skill's group shorten it.
    CMySkillList& list = CMySkillList::GetInstance();
    const int equipBonus = Self().GetEquipSkillOptionBonus(kCoolTimeOptionKind, row->coolGroup);
    list.StartCoolTime(coolRow, equipBonus, !forced && list.GetSkillNaviGroup() < 0);
    Record("SkillAnswered", static_cast<int>(skillId), forced ? 1 : 0);
    if (forced) m_iRepeatedAttackCount = 0;
    // A direct-action skill (one that plays over the movement) starts only
    // now; one the player already plays keeps playing.
    const bool moveSkill = IsDirectActionSkill(row);
    if (moveSkill && GetCurSkillRow() == static_cast<int>(skillId)) return;
    if (!forced) m_dwAnsweredDivergenceId = divergenceId;
    if (!moveSkill) {
        // A skill started at the press plays already (the player is busy).
        if (IsStatus(ST_ACTION)) return;
        StartSkill(static_cast<int>(skillId), 0);
        return;
    }
    float yaw = GetYaw();
    if (MyPlayerWorld().GetCameraMode() != 0) {
        const hkvVec3 look = MyPlayerWorld().GetCameraLookDirection();
        yaw = CMover::GetYawFromVector(look.x, look.y);
    }
    Record("PlayMoveSkill", static_cast<int>(skillId), static_cast<int>(yaw));
    PlayInstantSkill(static_cast<int>(skillId), yaw);
}

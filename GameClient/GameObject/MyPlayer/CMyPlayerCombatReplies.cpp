// The local player's share of the server's skill answers: cool-downs, the
// start of skills that wait for the answer, and refusals.
#include "Combat/CMySkillList.h"
#include "Combat/SkillLookups.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/MyPlayer/MyPlayerLocal.h"
#include "GameObject/MyPlayer/MyPlayerNeighbours.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CRoguelikeGameModeManager.h"
#include "Scene/WorldFlags.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_MODE_BI_SKILL_EDIT.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"

namespace {

// The chat window's line type and channel of system lines.
constexpr int kSystemLineType = 7;
constexpr int kSystemChannel = 4;
// The roguelike maze, whose skills count their uses and cool down by the
// mode's own table.
constexpr int kRoguelikeSkillMazeKind = 15;
// The equipment's skill options that shorten a skill's cool-down.
constexpr int kCoolDownOptionKind = 2;

// Classes 4, 5 and 9 in their special mode use the second form's skill.
bool InSpecialSkillMode(const CPlayer& player) {
    const int classNumber = player.GetClass();
    return (classNumber == 4 || classNumber == 5 || classNumber == 9) && player.GetSpecialModeId() != 0;
}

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

void MyPlayerCombat::ApplySkillUseResult(std::uint32_t skillId, std::uint16_t messageId, std::uint32_t divergenceId,
                                    bool chargeUsed, bool forced) {
    // A refused skill uses up nothing.
    if (messageId != 0) {
        RefuseSkill(messageId);
        return;
    }
    if (chargeUsed && !forced) ConsumeSpecialShot();
    const TB_SKILL* row = CTableManager::FindSkill(skillId);
    if (!row) return;
    CMySkillList& list = CMySkillList::GetInstance();
    // The chain guided on the bar: the skill it is about (the second form's
    // skill in a special mode); one the active groups do not hold leaves
    // the chain out of this answer.
    bool naviRunning = !forced && list.GetSkillNaviGroup() >= 0;
    std::int32_t naviId = 0;
    if (naviRunning) {
        naviId = InSpecialSkillMode(Self()) && row->formVariantId != 0 ? static_cast<std::int32_t>(row->formVariantId)
                                                                        : static_cast<std::int32_t>(skillId);
        if (!list.IsSkillInNaviPages(naviId)) {
            naviRunning = false;
            naviId = 0;
        }
    }
    const int bonus = Self().GetEquipSkillOptionBonus(kCoolDownOptionKind, row->divideId);
    if (forced) {
        list.StartCoolTime(row, bonus, false);
    } else {
        // The cool-down row: the divergence's event skill for the answer's
        // divergence, else the skill's own row.
        const TB_SKILL* coolRow = row;
        if (const TB_SKILL* eventSkill =
                GetActionEventSkill(CTableManager::FindDivergence(divergenceId), GetExcludedDivergenceSkill(), chargeUsed))
            coolRow = eventSkill;
        if (g_bInMaze && g_nCurrentMazeKind == kRoguelikeSkillMazeKind &&
            CRoguelikeGameModeManager::GetInstance().UseSkill(skillId)) {
            if (const TB_MODE_BI_SKILL_EDIT* mode = CTableManager::FindModeBISkillEdit(coolRow->divideId))
                list.StartCoolTimeMs(coolRow, mode->coolTimeMs);
        } else {
            // The page's deck bonus counts while a chain runs.
            list.StartCoolTime(coolRow, bonus, !naviRunning);
        }
        if (naviRunning && list.IsSkillNaviChainBroken(naviId)) list.RefreshSkillNaviUI();
    }
    Record("SkillAnswered", static_cast<int>(skillId), forced ? 1 : 0);
    // A direct-action skill (one that plays over the movement) starts only
    // now; one the player already plays keeps playing.
    const bool moveSkill = IsDirectActionSkill(row);
    if (moveSkill && GetCurSkillRow() == static_cast<int>(skillId)) return;
    if (IsHitDown()) RefreshHitDownStatus();
    if (!forced) m_dwAnsweredDivergenceId = divergenceId;
    if (!moveSkill) {
        // A skill started at the press plays already (the player is busy).
        if (!IsStatus(ST_ACTION)) StartSkill(static_cast<int>(skillId), 0);
    } else {
        // With the control option "Camera Mode" on the skill faces where the
        // camera looks.
        float yaw = GetYaw();
        if (Control().cameraMode != 0) {
            const hkvVec3 look = MyPlayerWorld().GetCameraLookDirection();
            yaw = CMover::GetYawFromVector(look.x, look.y);
        }
        Record("PlayMoveSkill", static_cast<int>(skillId), static_cast<int>(yaw));
        PlayInstantSkill(static_cast<int>(skillId), yaw);
    }
    if (forced) m_iRepeatedAttackCount = 0;
}

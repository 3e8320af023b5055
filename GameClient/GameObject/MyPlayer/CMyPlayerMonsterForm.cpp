// The local player's monster form and placed skill objects: the camera
// follows the form, the form's movement is reported to the server as the
// player's, and class 2 keeps two places for the objects its skills put down.
#include <cmath>

#include "Camera/CLogicCamera_cl.h"
#include "GameObject/MyPlayer/SyncAngle.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/MyPlayer/MyPlayerLocal.h"
#include "Network/CPacketParser.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_SKILL.h"

namespace {

using MyPlayerLocal::Socket;

constexpr float kFormTurnGap = 0.033f;
constexpr float kFormReportWait = 0.1f;
constexpr float kFormStopPause = 0.05f;
constexpr std::uint32_t kStatusDash = 0x800;
constexpr int kStaggerMotionClass = 17;
constexpr int kPlacingClass = 2;
constexpr int kPlacementSkillType = 2;

// What was last reported for a form (one set for the program: the first
// report of a new form compares with the previous form's values).
struct FormReport {
    float target[2] = {0.0f, 0.0f};
    bool moving = false;
    int action = -1;
};
FormReport g_FormReport;

}  // namespace

bool CMyPlayer::SetMonsterForm(const hkvVec3& position, std::uint32_t objectId, int monsterId, float alpha,
                               float fadeSeconds, const char* animation, bool hide) {
    const bool hides = CPlayer::SetMonsterForm(position, objectId, monsterId, alpha, fadeSeconds, animation, hide);
    // The camera follows the form (driven by this client) or the player.
    CMonster* form = GetMonsterForm();
    if (form) form->SetLocalControl(true);
    if (g_spMainCamera)
        g_spMainCamera->SetTarget(form ? static_cast<VisBaseEntity_cl*>(form) : this, GetClass(), true);
    Record("CameraTarget", static_cast<int>(form ? form->GetID() : GetID()));
    if (!form) RequestMoveSync();
    return hides;
}

void CMyPlayer::SendMonsterFormMove(bool force) {
    CMonster* form = GetMonsterForm();
    if (!form) return;
    m_fFormSyncTime += FrameTime();
    const auto yaw = SyncAngle(form->GetTargetYaw());
    const auto pitch = SyncAngle(form->GetTargetPitch());
    const bool turned = yaw != m_nFormSentYaw || pitch != m_nFormSentPitch;
    const bool changed = turned && form->IsStatus(ST_ACTION) && m_fFormSyncTime > kFormTurnGap;
    const int action = GetCurMotion();
    if (!changed && !force) {
        if (m_fFormSyncTime <= kFormReportWait) return;
        if (g_FormReport.action == action && !turned && !(g_FormReport.moving && !IsMoving())) return;
    }
    if (form->IsMoving()) {
        const hkvVec3 target = form->GetMovePosition();
        if (target.x == g_FormReport.target[0] && target.y == g_FormReport.target[1]) return;
        g_FormReport.moving = true;
        m_fFormSyncTime = 0.0f;
        m_nFormSentYaw = yaw;
        m_nFormSentPitch = pitch;
        g_FormReport.target[0] = target.x;
        g_FormReport.target[1] = target.y;
        g_FormReport.action = action;
        const std::uint8_t speed = IsStatus(kStatusDash) ? 100 : (IsStatus(ST_RUN) ? 1 : 0);
        Socket().SendMove(*form, target.x, target.y, speed, 0, 0);
        return;
    }
    if (!turned && !g_FormReport.moving && !force) return;
    if (form->GetMotionClass() == kStaggerMotionClass || form->IsKnockDown() || form->IsFlying()) return;
    g_FormReport.moving = false;
    g_FormReport.action = 0;
    m_fFormSyncTime = kFormStopPause;
    m_nFormSentYaw = yaw;
    m_nFormSentPitch = pitch;
    Socket().send_eSUB_CMD_MOVE_STOP(*form, 0);
}

void CMyPlayer::RegisterPlacedObject(CMoverEx* object) {
    // The placement skills call this for the objects they put down; only an
    // object whose skill (the skill it was made with) is of type 2 takes a
    // place.
    if (!object || GetClass() != kPlacingClass) return;
    const int skill = object->GetCurSkillRow();
    const TB_SKILL* row = skill > 0 ? CTableManager::FindSkill(static_cast<std::uint32_t>(skill)) : nullptr;
    if (!row || row->type != kPlacementSkillType) return;
    for (std::uint32_t& place : m_dwPlacedSkillObject) {
        if (place != kNoObject) continue;
        place = object->GetID();
        return;
    }
}

void CMyPlayer::UnregisterPlacedObject(CMoverEx* object) {
    if (!object) return;
    for (std::uint32_t& place : m_dwPlacedSkillObject)
        if (place == object->GetID()) place = kNoObject;
}

bool CMyPlayer::CanPlaceObject() const {
    return m_dwPlacedSkillObject[0] == kNoObject || m_dwPlacedSkillObject[1] == kNoObject;
}

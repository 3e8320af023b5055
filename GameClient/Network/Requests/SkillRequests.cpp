// Requests of the skill group (main 6): skill starts and what the attack
// judgments send.
#include "Network/Requests/DefineRequests.h"

#include <cmath>

#include "GameObject/CMoverEx.h"
#include "GamePlugin/CDebugLog.h"
#include "Network/Records/SkillRecordLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"

#include "Network/Requests/SkillRequests.inc"

namespace {
void PutVector(float (&out)[3], const hkvVec3& v) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}
// A stamped skill start of the mover: where it stands, its yaw in 0 to 360.
STStamped<STSkillUseInfo> MakeSkillUse(CMoverEx& mover, std::uint32_t skillId, std::uint32_t targetId,
                                       std::uint8_t flagA, std::uint16_t motionClass, std::uint8_t flagB,
                                       std::uint8_t flagC) {
    STStamped<STSkillUseInfo> request;
    STSkillUseInfo& use = request.body;
    use.skillId = skillId;
    use.objectId = mover.GetID();
    const hkvVec3 p = mover.GetPosition();
    use.pos.position[0] = p.x;
    use.pos.position[1] = p.y;
    use.pos.position[2] = p.z;
    const float yaw = std::fmod(mover.GetYaw(), 360.0f);
    use.pos.yaw = yaw < 0.0f ? yaw + 360.0f : yaw;
    use.pos.motionClass = motionClass;
    use.pos.flagB = flagB;
    use.pos.flagC = flagC;
    use.targetId = targetId;
    use.flagA = flagA;
    use.randomTrapIndex = mover.GetRandomTrapIndex();
    return request;
}

}  // namespace

bool CQMSocket::_SendSkillStart(eSUB_CMD command, CMoverEx& mover, STStamped<STSkillUseInfo> request,
                                const char* name) {
    request.stamp = NextRequestStamp();
    // Only the local player's own starts wait for an answer; a start of a
    // mover this client drives (a monster's AI) is answered to nobody here.
    const bool gated = mover.IsMyPlayer();
    if (gated) s_dwPendingSkill = request.body.skillId;
    const std::size_t heldBefore = GetHeldRequestCount();
    const bool sent = SendRecord(command, request, MakeRequestLog(2, "%s %u", name, request.body.skillId));
    if (gated && !sent && GetHeldRequestCount() == heldBefore && s_dwPendingSkill == request.body.skillId) {
        // Neither sent nor held: no answer can come to release the gate.
        s_dwPendingSkill = 0;
        CDebugLog::ShowLog(1, "%s>> skill %u was not sent; the pending skill is cleared", name,
                           request.body.skillId);
    }
    return sent;
}

bool CQMSocket::SendSkillUse(CMoverEx& mover, std::uint32_t skillId, std::uint32_t targetId, std::uint8_t flagA,
                             std::uint16_t motionClass, std::uint8_t flagB, std::uint8_t flagC) {
    return _SendSkillStart(eSUB_CMD_SKILL_USE, mover,
                           MakeSkillUse(mover, skillId, targetId, flagA, motionClass, flagB, flagC), "SendSkillUse");
}

bool CQMSocket::SendSkillUseAt(CMoverEx& mover, std::uint32_t skillId, std::uint32_t targetId,
                               std::uint16_t motionClass) {
    return _SendSkillStart(eSUB_CMD_SKILL_USE_AT, mover, MakeSkillUse(mover, skillId, targetId, 255, motionClass, 0, 0),
                           "SendSkillUseAt");
}

bool CQMSocket::SendSkillTargetInfo(CMoverEx& mover, std::uint32_t skillId, std::uint16_t triggerId,
                                    const hkvVec3& origin, const hkvVec3& orientation, const hkvVec3& facing,
                                    float yaw, float pitch, std::int16_t spreadX, std::int16_t spreadY) {
    STSkillTargetInfo info;
    info.skillId = skillId;
    info.triggerNumber = triggerId;
    PutVector(info.firstVector, origin);
    PutVector(info.secondVector, orientation);
    PutVector(info.thirdVector, facing);
    info.firstFloat = yaw;
    info.secondFloat = pitch;
    info.firstValue16 = static_cast<std::uint16_t>(spreadX);
    info.secondValue16 = static_cast<std::uint16_t>(spreadY);
    info.targetId = mover.GetTargetID();
    return SendRecord(eSUB_CMD_SKILL_TARGET_INFO, info,
                      MakeRequestLog(2, "SendSkillTargetInfo skill %u trigger %u", skillId, triggerId));
}

bool CQMSocket::SendSkillAim(CMoverEx& mover, std::uint32_t skillId, std::uint16_t triggerId,
                             const hkvVec3& orientation) {
    STSkillAimInfo info;
    info.skillId = skillId;
    info.triggerNumber = triggerId;
    PutVector(info.cameraOrientation, orientation);
    info.targetId = mover.GetTargetID();
    return SendRecord(eSUB_CMD_SKILL_AIM, info, MakeRequestLog(2, "SendSkillAim skill %u trigger %u", skillId, triggerId));
}

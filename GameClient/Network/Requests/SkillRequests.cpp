// Requests of the skill group (main 6) sent by the attack judgments.
#include "Network/Requests/DefineRequests.h"

#include "GameObject/CMoverEx.h"
#include "Network/Records/SkillRecordLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"

#include "Network/Requests/SkillRequests.inc"

namespace {
void PutVector(float (&out)[3], const hkvVec3& v) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}
}  // namespace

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

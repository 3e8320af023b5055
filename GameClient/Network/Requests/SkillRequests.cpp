// Requests of the skill group (main 6) sent by the attack judgments.
#include "Network/Requests/DefineRequests.h"

#include "GameObject/Mover/CMoverEx.h"
#include "Network/Records/ItemRecords.h"
#include "Network/Records/LoginRecordLayouts.h"
#include "Network/Records/SkillRecordLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "GamePlugin/CDebugLog.h"
#include "Network/Requests/RequestValues.h"

#include "Network/Requests/SkillRequests.inc"

namespace {
// The target is a reference to an array of exactly three floats, so a record field of another
// length fails to compile instead of being overrun.
void PutVector(float (&out)[3], const hkvVec3& v) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

}  // namespace

// The skill-use record of a mover's start: position, yaw (RequestYaw), motion,
// the two flags and the values the request carries (the value: the last
// skill of a player, the target of a monster), with a fresh stamp.
STStamped<STSkillUseInfo> CQMSocket::_MakeSkillUse(CMoverEx& mover, std::uint32_t skillId, std::uint32_t value,
                                                   std::uint32_t slot, std::uint16_t motion, std::uint8_t variant,
                                                   std::uint8_t forced, std::uint8_t flagA) {
    // Builds the record without sending it, so that SendSkillUse and SendSkillUseAt share one
    // layout and differ only in the values they pass and the command they send it under.
    STStamped<STSkillUseInfo> request;
    STSkillUseInfo& use = request.body;
    use.skillId = skillId;
    use.objectId = mover.GetID();
    const hkvVec3 p = mover.GetPosition();
    use.pos.position[0] = p.x;
    use.pos.position[1] = p.y;
    use.pos.position[2] = p.z;
    use.pos.yaw = RequestYaw(mover.GetYaw());
    use.pos.motionClass = motion;
    use.pos.flagB = variant;
    use.pos.flagC = forced;
    // The parameter names and the field names part here: `value` travels in targetId and `slot` in
    // skillValue. Swapping them would still compile, as both are 32-bit.
    use.targetId = value;
    use.skillValue = slot;
    use.flagA = flagA;
    use.randomTrapIndex = mover.CreateRandomTrapIndex();
    // The stamp is taken while the record is built, so a request whose send then fails has used
    // one too.
    request.stamp = NextRequestStamp();
    return request;
}

// Sends a finished skill-use record and, for the local player, notes which skill now awaits an
// answer. SendRecord's result alone can't decide that, because a request put aside by the packet
// lock also comes back as false; the growth of the held-request count tells the two cases apart.
bool CQMSocket::_SendOwnSkillUse(CMoverEx& mover, eSUB_CMD command, STStamped<STSkillUseInfo>& request) {
    // Has to be read before the send, which may itself add to the held requests.
    const std::size_t heldBefore = GetHeldRequestCount();
    const bool sent = SendRecord(command, request,
                                 MakeRequestLog(2, "SendSkillUse %u", static_cast<unsigned>(request.body.skillId)));
    // Only the local player's requests arm the pending skill, and only those
    // the server will see (sent now, or held by the packet lock until later).
    if (!mover.IsMyPlayer()) return sent;
    // With 2 requests held before, a send that returns false and leaves 3 held is waiting, so its
    // skill becomes pending; if the count is still 2, the request is gone.
    if (sent || GetHeldRequestCount() > heldBefore) {
        // There is one pending skill for the whole client, so a newer request replaces the id of
        // an older one.
        s_dwPendingSkill = request.body.skillId;
    } else {
        // Clearing it keeps the client from waiting for an answer to a request that never left.
        s_dwPendingSkill = 0;
        CDebugLog::ShowLog(1, "SendSkillUse>> skill %u went nowhere; no answer is awaited",
                           static_cast<unsigned>(request.body.skillId));
    }
    // A held request still returns false although its skill is now pending, so a caller must not
    // read false as "nothing will be sent".
    return sent;
}

bool CQMSocket::SendSkillUse(CMoverEx& mover, std::uint32_t skillId, std::uint32_t lastSkillId, std::uint32_t slot,
                             std::uint16_t motion, std::uint8_t variant, std::uint8_t forced) {
    // The last skill goes in as the record's value and so ends up in targetId; the closing 0 is
    // flagA.
    STStamped<STSkillUseInfo> request = _MakeSkillUse(mover, skillId, lastSkillId, slot, motion, variant, forced, 0);
    return _SendOwnSkillUse(mover, eSUB_CMD_SKILL_USE, request);
}

bool CQMSocket::SendSkillUseAt(CMoverEx& mover, std::uint32_t skillId, std::uint32_t lastSkillId,
                               std::uint16_t motion) {
    // This form takes no slot, variant or forced flag from the caller: slot and flagA go as 255,
    // variant and forced as 0.
    STStamped<STSkillUseInfo> request = _MakeSkillUse(mover, skillId, lastSkillId, 255, motion, 0, 0, 255);
    return _SendOwnSkillUse(mover, eSUB_CMD_SKILL_USE_AT, request);
}

// Goes straight to SendRecord, without a stamp and without touching the pending skill, so it can
// accompany a skill use without disturbing the wait for its answer.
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
    // The cast keeps the 16 bits as they are: a spread of -1 travels as 65535 and becomes -1 again
    // when read as signed.
    info.firstValue16 = static_cast<std::uint16_t>(spreadX);
    info.secondValue16 = static_cast<std::uint16_t>(spreadY);
    // The target is the one the mover has at the moment of sending, not one the caller chose with
    // the vectors.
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

// Fills in just the value and the yaw; the rest of the position record keeps its initial values,
// so no position of the mover is sent.
bool CQMSocket::SendSkillFacing(CMoverEx& mover, std::uint8_t value) {
    STStamped<STSkillFacingInfo> request;
    request.body.value = value;
    request.body.pos.yaw = RequestYaw(mover.GetYaw());
    request.stamp = NextRequestStamp();
    return SendRecord(eSUB_CMD_SKILL_FACING, request,
                      MakeRequestLog(2, "SendSkillFacing %u", static_cast<unsigned>(value)));
}

// The requests of the local player's double jump (5, 80) and of its move
// skills (6, 6: evades as skills).
#include <cmath>

#include "GameObject/CMyPlayer.h"
#include "Network/CPacketParser.h"
#include "Network/Records/MovementRecordLayouts.h"
#include "Network/Records/SkillRecordLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "Network/Requests/SendRecord.h"

namespace {

bool HeldBackMove(const CMoverEx& mover) {
    const auto* me = dynamic_cast<const CMyPlayer*>(&mover);
    return me && !me->IsMoveSync();
}

}  // namespace

bool CQMSocket::SendFlyJump(CMoverEx& mover) {
    if (HeldBackMove(mover)) return false;
    return SendRecord(eSUB_CMD_MOVE_FLY_END, STValueBody<std::uint32_t>{mover.GetID()},
                      MakeRequestLog(2, "SendFlyJump"));
}

bool CQMSocket::SendSkillStart(CMoverEx& mover, std::uint32_t skillId) {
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
    use.pos.motionClass = 0xFFFF;
    request.stamp = NextRequestStamp();
    return SendRecord(eSUB_CMD_SKILL_START, request, MakeRequestLog(2, "SendSkillStart %u", skillId));
}

// The requests of the local player's double jump (5, 80) and of its move
// skills (6, 6: evades as skills).
#include <cmath>

#include "GameObject/MyPlayer/CMyPlayer.h"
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
    // The skill-use record with no motion class (0xFFFF), no flags or values.
    STStamped<STSkillUseInfo> request = _MakeSkillUse(mover, skillId, 0, 0, 0xFFFF, 0, 0, 0);
    return SendRecord(eSUB_CMD_SKILL_START, request, MakeRequestLog(2, "SendSkillStart %u", skillId));
}

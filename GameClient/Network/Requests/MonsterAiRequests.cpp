// Messages of the client-side monster AI: its moves go to the client's own
// delayed message buffer; its skill starts and position corrections go to
// the server.
#include <cmath>

#include "GameObject/Mover/CMoverEx.h"
#include "Network/CPacketParser.h"
#include "Network/Records/MovementRecordLayouts.h"
#include "Network/Records/SkillRecordLayouts.h"
#include "Network/Requests/SendRecord.h"

// Fills the ordinary move record from a mover, encodes it under the move command's numbers and
// pushes it into the packet parser's buffer, bypassing SendRecord. Skill uses and position
// corrections do go through SendRecord. A true result therefore means queued for a move, but
// whatever SendRecord reports for the other two.
bool CQMSocket::PushLocalMoveMessage(CMoverEx& mover, float destX, float destY, bool run) {
    STMoveInfo info;
    info.objectId = mover.GetID();
    CopyEntrySession(info.entrySession);
    const hkvVec3 p = mover.GetPosition();
    info.position[0] = p.x;
    info.position[1] = p.y;
    info.position[2] = p.z;
    info.yaw = mover.GetYaw();
    info.destination[0] = destX;
    info.destination[1] = destY;
    info.moveKind = run ? 1 : 0;
    // The speed stored in the mover is read as it is; unlike SendMoveFrom, this path does not
    // recalculate it.
    info.moveSpeed = mover.GetStoredMoveSpeed();
    XPacket packet(GetMainCmd(eSUB_CMD_MOVE), GetSubCmd(eSUB_CMD_MOVE));
    // A record that fails to encode ends here, so an incomplete packet is never queued.
    if (!Wire::WriteRecord(packet, info)) return false;
    return CPacketParser::GetInstance().GetPacketBuffer().Push(packet, 0, 0.0f);
}

bool CQMSocket::SendMonsterSkillUse(CMoverEx& monster, std::uint32_t skillId, std::uint32_t targetId) {
    // The monster's motion class is narrowed to 16 bits for the record.
    const STStamped<STSkillUseInfo> request = _MakeSkillUse(
        monster, skillId, targetId, 0, static_cast<std::uint16_t>(monster.GetMotionClass()), 0, 0, 0);
    return SendRecord(eSUB_CMD_SKILL_USE, request, MakeRequestLog(2, "SendMonsterSkillUse %u", skillId));
}

bool CQMSocket::SendMonsterWrongPosition(CMoverEx& monster, std::uint32_t areaValue, const hkvVec3& position) {
    STMonsterWrongPosition request;
    request.objectId = monster.GetID();
    request.value = areaValue;
    request.value16 = 0;
    request.position[0] = position.x;
    request.position[1] = position.y;
    request.position[2] = position.z;
    return SendRecord(eSUB_CMD_MONSTER_WRONG_POSITION, request, MakeRequestLog(2, "SendMonsterWrongPosition"));
}

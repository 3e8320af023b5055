// Requests of the local player's skill aids (main 6): the aim marker's
// point (51), the marked targets of a multi-target skill (54), a mover's
// action state (65) and the pose of a buffered combo step (74). The hold
// gauge (76) is built from its rows alone.
#include <cstddef>

#include "GameObject/Mover/CMoverEx.h"
#include "Network/Records/SkillRecordLayouts.h"
#include "Network/Requests/SendRecord.h"

bool CQMSocket::SendAimMarker(CMoverEx& mover, const hkvVec3& point) {
    (void)mover;
    // Only the position is filled; the skill and trigger fields stay 0.
    STSkillMarkerInfo marker;
    marker.markerPosition[0] = point.x;
    marker.markerPosition[1] = point.y;
    marker.markerPosition[2] = point.z;
    return SendRecord(eSUB_CMD_SKILL_AIM_MARKER, marker);
}

bool CQMSocket::SendLockOnTargets(const std::vector<std::uint32_t>& objectIds) {
    // The count is one byte: a longer list sends its first 255 ids.
    constexpr std::size_t kMaxTargets = 255;
    STLockOnTargets targets;
    const std::size_t count = objectIds.size() < kMaxTargets ? objectIds.size() : kMaxTargets;
    targets.objectIds.assign(objectIds.begin(), objectIds.begin() + static_cast<std::ptrdiff_t>(count));
    return SendRecord(eSUB_CMD_SKILL_TARGET_QUEUE, targets,
                      MakeRequestLog(2, "SendLockOnTargets %u", static_cast<unsigned>(count)));
}

bool CQMSocket::SendMoverActionState(CMoverEx& mover, std::uint8_t state) {
    STMoverActionState body;
    body.objectId = mover.GetID();
    body.state = state;
    body.yaw = mover.GetYaw();
    return SendRecord(eSUB_CMD_SKILL_MOVER_ACTION_STATE, body,
                      MakeRequestLog(2, "SendMoverActionState %u %u", static_cast<unsigned>(body.objectId),
                                     static_cast<unsigned>(state)));
}

bool CQMSocket::SendActionPose(CMoverEx& mover, std::uint32_t value) {
    STActionPose pose;
    pose.value = value;
    pose.yaw = mover.GetYaw();
    const hkvVec3 position = mover.GetPosition();
    pose.position[0] = position.x;
    pose.position[1] = position.y;
    pose.position[2] = position.z;
    return SendRecord(eSUB_CMD_SKILL_ACTION_POSE, pose, MakeRequestLog(2, "SendActionPose %u", value));
}

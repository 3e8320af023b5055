// The local player's action sync (6, 71) and warp point (6, 69): plain
// float records.
#include "GameObject/Mover/CMoverEx.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Requests/SendRecord.h"

namespace {

struct STActionSyncInfo {
    float position[3] = {};
    float yaw = 0.0f;
    float cameraOrientation[3] = {};
};
struct STActionPointInfo {
    float point[3] = {};
};

void Put(float (&out)[3], const hkvVec3& v) { out[0] = v.x, out[1] = v.y, out[2] = v.z; }

}  // namespace

QM_RECORD(STActionSyncInfo, Field(&R::position), Field(&R::yaw), Field(&R::cameraOrientation));
QM_RECORD(STActionPointInfo, Field(&R::point));

bool CQMSocket::SendMyPlayerActionSync(CMoverEx& mover, const hkvVec3& position, const hkvVec3& cameraOrientation) {
    STActionSyncInfo body;
    Put(body.position, position);
    body.yaw = mover.GetYaw();
    Put(body.cameraOrientation, cameraOrientation);
    return SendRecord(eSUB_CMD_SKILL_MY_PLAYER_ACTION_SYNC, body, MakeRequestLog(2, "SendMyPlayerActionSync"));
}

bool CQMSocket::SendActionPoint(const hkvVec3& point) {
    STActionPointInfo body;
    Put(body.point, point);
    return SendRecord(eSUB_CMD_SKILL_ACTION_POINT, body, MakeRequestLog(2, "SendActionPoint"));
}

// A player on a public transport: boarding from the transport row, following
// the path with a vehicle monster each frame, getting off at the destination.
#include <string>

#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Player/PlayerNeighbours.h"
#include "GamePlugin/AppearanceJournal.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventObject.h"
#include "Engine/VisSkeleton.h"
#include "Table/CTableManager.h"
#include "Table/Rows/RowRules.h"
#include "Table/Rows/TB_TRANSPORT_INFO.h"
#include "UI/Framework/UIManager.h"

namespace {

constexpr int kDestinationBoxType = 6;
constexpr const char* kVehicleAnimation = "PropellerSpin";
constexpr float kRadToDeg = 57.2957763671875f;

// The destination event box's position and yaw; both 0 without a match.
void FindDestination(int eventId, hkvVec3& position, float& yaw) {
    position = {};
    yaw = 0.0f;
    for (VEventBox* box : VGamePlugInSceneManager::GetInstance().GetSortedEventBoxList(kDestinationBoxType)) {
        if (box && box->GetID() == eventId) {
            position = box->GetPos();
            yaw = box->GetRotate().x;
            return;
        }
    }
}

}  // namespace

// Starts the ride, or does nothing if one is running or the row is missing. The destination is
// stored in the path follower, from where LeaveTransport takes it. startTime is in seconds; above
// 0 it joins a ride already under way.
void CPlayer::TakeTransport(std::uint16_t transportId, float startTime) {
    if (m_bRidingTransport) return;
    const TB_TRANSPORT_INFO* row = CTableManager::FindTransportInfo(transportId);
    if (!row) return;
    hkvVec3 destination;
    float destinationYaw = 0.0f;
    FindDestination(row->destinationEventBox, destination, destinationYaw);
    if (IsMyPlayer()) {
        AppearanceJournal::Add("HideOverheadDisplays %u", GetID());
        if (IPlayerHeadUpDisplay* headUp = GetPlayerNeighbours().headUp) headUp->SetVisibleAll(false);
    }
    VPublicTransport_cl& follower = GetPublicTransport();
    const std::wstring pathFile = QmTransportPathFile(*row);
    // Without a path there is no vehicle and the rider stays visible. The riding flag is still
    // set, so UpdateTransport and LeaveTransport handle the arrival.
    if (pathFile.empty()) {
        m_bRidingTransport = true;
        ReleaseExtraMoving();
        SendMoverMsg(1, 0.0f);  // the physics stop: flying, no fall
        SetCollisionEnable(false);
        follower.SetFinalPos(destination);
        follower.SetFinalYaw(destinationYaw);
        return;
    }
    if (follower.IsPlaying()) follower.Stop();
    follower.SetReverseDir(row->reverse != 0);
    const std::string path = UIManager::WideToString(pathFile.c_str());
    follower.Play(path.c_str(), "Path0");
    follower.SetPlayTime(row->travelTime);
    follower.SetCurTime(startTime);
    follower.SetFinalPos(destination);
    follower.SetFinalYaw(destinationYaw);
    const hkvVec3 start = row->reverse == 1 ? follower.GetEndPosition() : follower.GetFirstPosition();
    SetPosition_ForLua(start);
    SetTransportVehicle(start, row->vehicleMonsterId, UIManager::WideToString(row->riderAnimation.c_str()).c_str());
    // Holds the follower at the start for kTransportStartDelay; UpdateTransport counts this down
    // and resumes it.
    follower.Pause();
    m_fTransportDelay = kTransportStartDelay;
    // A ride joined midway skips the waiting time: with a startTime of 12.5 the follower continues
    // from 12.5 seconds at once.
    if (startTime > 0.0f) {
        m_fTransportDelay = 0.0f;
        follower.Resume();
    }
    SendMoverMsg(1, 0.0f);
    SetCollisionEnable(false);
    m_bRidingTransport = true;
    ReleaseExtraMoving();
    SetVisible(false);
    // Besides hiding the rider, this status silences the footsteps in PlayGroundMaterialEffect,
    // unless the stealth options allow them.
    SetStatus(ST_HIDDEN);
}

// Advances the ride by one frame: it waits out the start delay, then moves rider and vehicle along
// the path, and at the end lets other players get off. The local player stays in the riding state
// until LeaveTransport is called.
void CPlayer::UpdateTransport(float dt) {
    if (!m_bRidingTransport) return;
    CMoverEx* vehicle = GetTransportVehicle();
    if (vehicle && !IsMyPlayer() && g_pObjectMng) {
        const CPlayer* me = g_pObjectMng->GetMyPlayer();
        if (me && me->IsRidingTransport()) {
            const hkvVec3 a = me->GetPosition(), b = GetPosition();
            const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
            // Riders on the same transport have a vehicle each at nearly the same place, so
            // another rider's vehicle is hidden when it is close to the local player. Squared
            // lengths are compared, which saves the root.
            if (dx * dx + dy * dy + dz * dz < kSharedVehicleDistance * kSharedVehicleDistance) vehicle->SetVisible(false);
        }
    }
    VPublicTransport_cl& follower = GetPublicTransport();
    // Taken before the timer is reduced, so the frame that ends the delay still counts as waiting:
    // with 0.1 left and a frame of 0.2 the follower resumes now, but the rider first moves in the
    // next frame.
    const bool waiting = m_fTransportDelay > 0.0f;
    if (waiting) {
        m_fTransportDelay -= dt;
        if (m_fTransportDelay <= 0.0f) {
            m_fTransportDelay = 0.0f;
            follower.Resume();
        }
    } else {
        follower.Tick(dt);
    }
    // The follower's rotation as the movers' orientation: its Euler angles
    // (about x, y and z) in degrees, taken as (z, y, x).
    float ax = 0.0f, ay = 0.0f, az = 0.0f;
    hkvEulerUtil::ConvertMat3ToEuler_Rad(follower.GetRotateMatrix(), ax, ay, az);
    const hkvVec3 orientation(az * kRadToDeg, ay * kRadToDeg, ax * kRadToDeg);
    auto turn = [&](CMoverEx* mover) {
        mover->SetOrientation(orientation);
        mover->SetTargetYaw(orientation.x);
    };
    // While waiting only the direction is set, so rider and vehicle already face along the path.
    if (waiting) {
        turn(this);
        if (vehicle) turn(vehicle);
    } else if (follower.IsPlaying()) {
        const hkvVec3 at = follower.GetCurLocation();
        SetPosition_ForLua(at);
        turn(this);
        if (vehicle) {
            vehicle->SetPosition_ForLua(at);
            turn(vehicle);
        }
    } else if (!IsMyPlayer()) {
        // The path has ended, or there was none ("0"): the server sends
        // another player's get-off to nobody, so the rider leaves by itself
        // at the destination.
        LeaveTransport();
    }
}

// Ends the ride at the stored destination and undoes what TakeTransport set: vehicle, physics
// stop, collision, hidden status and, for the local player, the overhead displays.
void CPlayer::LeaveTransport() {
    // Cleared before the riding test, so a boarding whose ride never started is forgotten too.
    m_wBoardedTransport = 0;
    m_dwBoardedValue = 0;
    if (!m_bRidingTransport) return;
    VPublicTransport_cl& follower = GetPublicTransport();
    const hkvVec3 position = follower.GetFinalPos();
    const float yaw = follower.GetFinalYaw();
    if (follower.IsPlaying()) follower.Stop();
    SetPosition_ForLua(position);
    SetYaw(yaw);
    SetTargetYaw(yaw);
    // Vehicle id 0 destroys the vehicle and also ends the invincibility and the rider motion.
    SetTransportVehicle(GetPosition(), 0, nullptr);
    SendMoverMsg(0, 1.0f);
    SetCollisionEnable(true);
    m_bRidingTransport = false;
    m_fTransportDelay = 0.0f;
    ClearStatus(ST_HIDDEN);
    SetVisible(true);
    SetVisibleEquipItem(true);
    if (IsMyPlayer()) {
        AppearanceJournal::Add("ShowOverheadDisplays %u", GetID());
        if (IPlayerHeadUpDisplay* headUp = GetPlayerNeighbours().headUp) headUp->SetVisibleAll(true);
    }
}

// Id 0 removes the vehicle and puts the rider back to normal; another id sets up the rider first
// and then creates the vehicle.
void CPlayer::SetTransportVehicle(const hkvVec3& position, std::uint32_t vehicleId, const char* animation) {
    if (vehicleId == 0) {
        DestroyTransportVehicle();
        SetCollisionEnable(true);
        SetInvincibleActor(0);
        SetMotion(MOTION_STAND, false);
        return;
    }
    SetCollisionEnable(false);
    SetInvincibleActor(1);
    if (animation && *animation)
        ChangeMotion(animation, false);
    else
        SetMotion(MOTION_STAND, false);
    CMonster* vehicle = g_pObjectMng ? g_pObjectMng->CreateMonster(position, GetID(), vehicleId, nullptr, nullptr) : nullptr;
    // The ride goes on without a vehicle, since UpdateTransport tests for one before moving it.
    // The rider keeps the motion, the invincibility and the disabled collision set above.
    if (!vehicle) {
        CDebugLog::ShowLog(0, "Can't create monster>> %d.", static_cast<int>(vehicleId));
        return;
    }
    // The vehicle is known by the rider's own object id, which gives each rider one of their own.
    m_dwTransportVehicle = GetID();
    vehicle->SetNation(GetNation());
    // Its AI is removed because UpdateTransport sets its position and direction from the path.
    vehicle->DeleteAi();
    vehicle->SetBattleStance(0, 0);
    vehicle->ChangeMotion(kVehicleAnimation, false);
}

/*
 * Turns a requested position into a mover standing on the floor, and notices when a placed mover
 * has sunk. SetLocationPos raises the request, and UpdateLocation, run per frame, tries _DropAt. A
 * hit ends in _Placed, while a miss leaves the request standing for the next frame with the
 * controller floating. The flag bits choose the path through UpdateLocation, so the setters and
 * _Placed must keep them consistent. The manager holds plain pointers to the snapshots and
 * supplies the zones.
 */
#include "GameObject/Mover/VLocationSnapshotManager.h"

#include <algorithm>
#include <cmath>

#include "GameObject/Mover/CMoverEx.h"
#include "GamePlugin/CDebugLog.h"
#include "Physics/vHavokCharacterController.h"
#include "Win32/Time.h"

namespace {

// The controller starts a drop this far above the point.
constexpr float kDropLift = 5.0f;
// The ground probe of a positioned mover: from just above it, this far down.
constexpr float kProbeRange = 7000.0f;
// Ground within this of the mover means it stands on it.
constexpr float kStandTolerance = 10.0f;

// Cuts at the last dot only, so "a.b.zone" gives "a.b"; a name without a dot comes back whole.
std::string StripExtension(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

// Bounds are inclusive: with boxMax.x 100 and margin 20, x = 120 is inside and 121 is not.
bool LocationZone::Contains(const hkvVec3& p) const {
    return p.x >= boxMin.x - margin && p.x <= boxMax.x + margin && p.y >= boxMin.y - margin &&
           p.y <= boxMax.y + margin && p.z >= boxMin.z && p.z <= boxMax.z;
}

// --- Snapshot -----------------------------------------------------------------------

VLocationSnapshot_cl::VLocationSnapshot_cl(CMoverEx* owner) : m_pOwner(owner) {
    VLocationSnapshotManager_cl::GetInstance().AddMover(this);
}

// Needed because the manager does not own the pointer. The engine callback may have emptied the
// list already; RemoveMover then finds nothing and does nothing.
VLocationSnapshot_cl::~VLocationSnapshot_cl() { VLocationSnapshotManager_cl::GetInstance().RemoveMover(this); }

void VLocationSnapshot_cl::SetLocationPos(const hkvVec3& position) {
    m_iHasTarget = 1;
    m_vTarget = position;
    // Positioned must go, or UpdateLocation would take the sink check instead of the zone search.
    // Suspended survives: flags 12 become 10.
    m_iFlags = (m_iFlags & ~(FLAG_POSITIONED | FLAG_IDLE)) | FLAG_REQUESTED;
    CDebugLog::ShowLog(1, "(VLocationSnapshot_cl::SetLocationPos) %s:%d Location Posision value is %.2f,%.2f,%.2f",
                       m_pOwner ? m_pOwner->GetName() : "", m_pOwner ? static_cast<int>(m_pOwner->GetID()) : 0,
                       position.x, position.y, position.z);
}

void VLocationSnapshot_cl::ResetLocationPos() {
    m_iHasTarget = 0;
    m_byWideSearch = 0;
    m_vTarget.setZero();
    m_iFlags = (m_iFlags & ~FLAG_REQUESTED) | FLAG_IDLE;
    CDebugLog::ShowLog(1, "(VLocationSnapshot_cl::ResetLocationPos) %s:%d has Positioning ended.",
                       m_pOwner ? m_pOwner->GetName() : "", m_pOwner ? static_cast<int>(m_pOwner->GetID()) : 0);
}

bool VLocationSnapshot_cl::OnLocationComplete() {
    if (vHavokCharacterController* controller = m_pOwner ? m_pOwner->GetPhysicsControl() : nullptr) {
        controller->SetFlyState(false);
        controller->SetFlyValue(1.0f);
    }
    m_iFlags |= FLAG_POSITIONED;
    // The height kept here is what UpdateLocation later measures sinking against.
    if (m_pOwner) m_vLanded = m_pOwner->GetPosition();
    CDebugLog::ShowLog(1, "Function Call(OnLocationComplete) %s:%d has Positioned. Position(%.3f, %.3f, %.3f).",
                       m_pOwner ? m_pOwner->GetName() : "", m_pOwner ? static_cast<int>(m_pOwner->GetID()) : 0,
                       m_vLanded.x, m_vLanded.y, m_vLanded.z);
    return true;
}

void VLocationSnapshot_cl::OnLocationPending() {
    vHavokCharacterController* controller = m_pOwner ? m_pOwner->GetPhysicsControl() : nullptr;
    // Setting the value to 0 makes this a one-time switch: later pending frames skip it until
    // OnLocationComplete restores 1.
    if (controller && controller->GetFlyValue() > 0.0f) {
        controller->SetFlyState(true);
        controller->SetFlyValue(0.0f);
    }
}

bool VLocationSnapshot_cl::_WaitPasses() {
    const std::uint32_t now = GetTickCount();
    if (m_dwWaitStart == 0) {
        m_dwWaitStart = now;
        // With limit 0 a later call passes only within the same tick; a longer wait has to come
        // from a BeginLocationWait override through SetWait.
        m_dwWaitLimit = 0;
        return true;
    }
    return now - m_dwWaitStart <= m_dwWaitLimit;  // unsigned: a wrapped clock still counts forward
}

bool VLocationSnapshot_cl::_DropAt(const hkvVec3& point) {
    vHavokCharacterController* controller = m_pOwner ? m_pOwner->GetPhysicsControl() : nullptr;
    if (!controller) return false;
    // Kept so that a drop that finds no floor can put the controller back instead of leaving it
    // lifted above the point.
    const hkvVec3 before = controller->GetPosition();
    // A disabled controller does not carry the entity; the entity goes first.
    if (!controller->IsEnabled()) m_pOwner->SetPosition(point);
    controller->SetPosition(hkvVec3(point.x, point.y, point.z + kDropLift));
    if (CMoverEx::DropControllerToFloor(*controller, m_byWideSearch ? WIDE_DROP_RANGE : DROP_RANGE)) return true;
    controller->SetPosition(before);
    return false;
}

hkvVec3 VLocationSnapshot_cl::_PlacePoint() const {
    // A target at exactly the origin counts as none and gives way to the owner's fallback.
    if (m_iHasTarget && !m_vTarget.isZero()) return m_vTarget;
    return m_pOwner ? m_pOwner->GetLocationFallback() : hkvVec3();
}

bool VLocationSnapshot_cl::_Placed() {
    // From a plain request the flags go from 2 to 1 here, then to 5 in OnLocationComplete, so the
    // next frame takes the sink check.
    ResetLocationPos();
    OnLocationComplete();
    return true;
}

bool VLocationSnapshot_cl::UpdateLocation() {
    if (m_iFlags & FLAG_SUSPENDED) return true;
    if ((m_iFlags & FLAG_POSITIONED) && m_pOwner) {
        const hkvVec3 position = m_pOwner->GetPosition();
        // Landed at z 500, a mover at 401 still passes and one at 400 does not. Rising gives a
        // negative difference and passes too.
        if (m_vLanded.z - position.z < SINK_LIMIT) return true;
        hkvVec3 ground(position.x, position.y, position.z + kDropLift);
        if (CMoverEx::FindGround(ground, kProbeRange)) {
            if (std::fabs(ground.z - position.z) <= kStandTolerance) return true;
            // Ground further off than the tolerance becomes the new reference height for the
            // following frames.
            m_vLanded = ground;
        }
        if (m_dwWaitStart == 0) BeginLocationWait();
        if (_WaitPasses()) return true;
        // The wait has run out. Positioned stays set, so only the direct drop below is tried, not
        // the zone search.
        m_iFlags |= FLAG_REQUESTED;
    }
    ILocationZoneSource* zones = VLocationSnapshotManager_cl::GetInstance().GetZoneSource();
    const int zoneCount = zones ? zones->GetZoneCount() : 0;
    if (zoneCount > 0 && (m_iFlags & FLAG_REQUESTED) && _DropAt(_PlacePoint())) return _Placed();
    // An idle snapshot is done (true); a sunk one whose drop missed reports false.
    if ((m_iFlags & FLAG_POSITIONED) || !(m_iFlags & FLAG_REQUESTED)) return !(m_iFlags & FLAG_REQUESTED);

    // Not placed yet: find the zones that cover the point.
    const hkvVec3 point = _PlacePoint();
    bool anyLoaded = false;
    for (int i = 0; i < zoneCount; ++i) {
        const LocationZone* zone = zones->GetZone(i);
        // Counts loaded zones anywhere in the world, not just those covering the point; the loop
        // below asks for loads only while there are none.
        anyLoaded = anyLoaded || (zone && zone->loaded);
    }
    for (int i = 0; i < zoneCount; ++i) {
        const LocationZone* zone = zones->GetZone(i);
        if (!zone || !zone->Contains(point)) continue;
        if (!anyLoaded) {
            if (!zone->loaded) zones->TouchZone(i);
        } else if (zone->loaded && _DropAt(point)) {
            return _Placed();
        }
    }
    OnLocationPending();
    return false;
}

// --- Manager ------------------------------------------------------------------------

VLocationSnapshotManager_cl& VLocationSnapshotManager_cl::GetInstance() {
    // Never destroyed: movers that outlive static destruction still leave it.
    static auto* instance = new VLocationSnapshotManager_cl;
    return *instance;
}

void VLocationSnapshotManager_cl::RemoveMover(VLocationSnapshot_cl* snapshot) {
    auto it = std::find(m_Snapshots.begin(), m_Snapshots.end(), snapshot);
    if (it != m_Snapshots.end()) m_Snapshots.erase(it);
}

void VLocationSnapshotManager_cl::HandleLocationFlag(const LocationZone& zone, bool loaded) const {
    if (loaded) return;
    // Runs over plain pointers, so a snapshot must leave the list before its memory goes.
    for (const VLocationSnapshot_cl* snapshot : m_Snapshots) {
        if (!snapshot || snapshot->HasLocationFlag(VLocationSnapshot_cl::FLAG_SUSPENDED |
                                                   VLocationSnapshot_cl::FLAG_POSITIONED))
            continue;
        const CMoverEx* owner = snapshot->GetSnapshotOwner();
        if (!zone.Contains(owner ? owner->GetPosition() : hkvVec3())) continue;
        CDebugLog::ShowLog(0, "(VLocationSnapshotManager_cl::HandleLocationFlag) %s drop to Hell!! : %s Zone is unloaded.",
                           owner ? owner->GetName() : "NONE-NAME", StripExtension(zone.fileName).c_str());
    }
}

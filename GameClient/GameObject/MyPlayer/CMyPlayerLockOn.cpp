// Camera lock-on of the local player inside mazes: the nearest enemy within
// 3000 ground units is locked, further steps walk through the others by
// distance, and the follow camera keeps turning towards the locked one.
// Targets are kept as object ids and looked up again every frame.
#include <algorithm>
#include <cmath>

#include "Camera/CLogicCamera_cl.h"
#include "Engine/VisCollisionToolkit.h"
#include "Engine/VisGame.h"
#include "Engine/Vision.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/MyPlayer/MyPlayerNeighbours.h"
#include "GameObject/Registry/MoverLookup.h"
#include "Scene/WorldFlags.h"
#include "UiMovie/VScaleformManager.h"

namespace {

// Height is ignored: (0, 0, 0) and (3, 4, 100) are 5 apart. Selecting a target and keeping it both
// measure this way, so they agree on the range.
float GroundDistance(const hkvVec3& a, const hkvVec3& b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

// Switching either way starts afresh, with no target, no visited ids and no camera yaw. Outside a
// maze nothing changes and the result is 0; the 1 says the mode was set, not that a target was
// found.
int CMyPlayer::SetLockOnMode(bool on) {
    if (!g_bInMaze) return 0;
    m_bLockOnMode = on;
    SetLockOnTarget(kNoObject);
    m_vecLockOnVisited.clear();
    m_bLockOnCameraYawSet = false;
    if (on) SelectLockOnTarget(false);
    return 1;
}

void CMyPlayer::SelectLockOnTarget(bool previous) {
    if (!g_bInMaze) return;
    if (previous) {
        // Stepping back follows the order of visits and wraps round. With 7, 9, 4 visited, 9 leads
        // to 7 and 7 leads to 4. A target missing from the list, or standing alone in it, changes
        // nothing.
        const auto it = std::find(m_vecLockOnVisited.rbegin(), m_vecLockOnVisited.rend(), m_dwLockOnTarget);
        if (it == m_vecLockOnVisited.rend()) return;
        // The base of a reverse iterator lies one past the element it refers to, hence the step
        // back.
        const auto pos = std::prev(it.base());
        const std::uint32_t before = pos == m_vecLockOnVisited.begin() ? m_vecLockOnVisited.back() : *std::prev(pos);
        if (before != m_dwLockOnTarget) SetLockOnTarget(before);
        return;
    }
    if (!g_pObjectMng) return;
    const hkvVec3 me = GetPosition();
    // The limit shrinks to the nearest unvisited candidate so far. Visited movers do not shrink
    // it, or they would hide those farther away: with 500 visited and 900 and 700 new, 700 wins.
    float limit = kLockOnRange;
    bool inRange = false;
    std::uint32_t candidate = kNoObject;
    const auto consider = [&](CMoverEx* mover) {
        const float d = GroundDistance(me, mover->GetPosition());
        if (d > limit) return;
        inRange = true;
        const std::uint32_t id = mover->GetID();
        if (std::find(m_vecLockOnVisited.begin(), m_vecLockOnVisited.end(), id) != m_vecLockOnVisited.end()) return;
        candidate = id;
        limit = d;
    };
    // Players fight each other in mazes of kind 5.
    if (g_bMazeKind5) {
        for (CPlayer* player : g_pObjectMng->GetPlayers()) {
            if (!player || player == this || player->IsStatus(ST_DEAD) || !IsEnemyOf(player)) continue;
            if (player->IsStatus(ST_HIDDEN_LOCK) || player->GetVisibleBitmask() == 0) continue;
            if (!IsPathDirect(me, player->GetPosition(), false)) continue;  // behind a wall or round a corner
            consider(player);
        }
    }
    // Monsters are considered when no player qualified, so an enemy player at 2900 is preferred to
    // a monster at 100. The limit is still the full range here.
    if (candidate == kNoObject) {
        for (CMonster* monster : g_pObjectMng->GetMonsters()) {
            if (!monster || monster->IsStatus(ST_DEAD) || monster->IsStatus(ST_NO_HP)) continue;
            if (monster->IsStatus(ST_HIDDEN_LOCK) || monster->IsStatus(ST_STEALTH)) continue;
            if (!IsEnemyOf(monster)) continue;
            consider(monster);
        }
    }
    if (candidate != kNoObject) {
        m_vecLockOnVisited.push_back(candidate);
        SetLockOnTarget(candidate);
    } else if (inRange) {
        // Every target in range was visited: the stepping ends.
        SetLockOnMode(false);
    }
}

void CMyPlayer::SetLockOnTarget(std::uint32_t id) {
    // Choosing the same target again does nothing if it is gone or still marked. If it has lost
    // its mark, the code below sets it again.
    if (id == m_dwLockOnTarget && id != kNoObject) {
        const CMoverEx* current = MoverLookup::Find(id);
        if (!current || current->IsAutoTargetMarked()) return;
    }
    // The old mark is removed before the id is overwritten, because that id is the one way back to
    // the old object. The lookup may fail if the object has already left.
    if (m_dwLockOnTarget != kNoObject) {
        Record("AutoTargetMarked", static_cast<int>(m_dwLockOnTarget), 0);
        if (CMoverEx* old = MoverLookup::Find(m_dwLockOnTarget)) old->SetAutoTargetMarked(false);
    }
    m_dwLockOnTarget = id;
    if (id != kNoObject) {
        Record("AutoTargetMarked", static_cast<int>(id), 1);
        if (CMoverEx* target = MoverLookup::Find(id)) target->SetAutoTargetMarked(true);
    }
}

void CMyPlayer::OnMoverGone(std::uint32_t id) {
    if (id == kNoObject) return;
    if (id == m_dwLockOnTarget) SetLockOnTarget(kNoObject);
    // Forgetting the id lets a later object with the same id be selected. Erasing one entry is
    // enough, since selection does not add an id already in the list.
    const auto it = std::find(m_vecLockOnVisited.begin(), m_vecLockOnVisited.end(), id);
    if (it != m_vecLockOnVisited.end()) m_vecLockOnVisited.erase(it);
}

void CMyPlayer::UpdateLockOn() {
    if (!m_bLockOnMode) return;
    CMoverEx* target = MoverLookup::Find(m_dwLockOnTarget);
    // A target at exactly the range limit is kept. Losing it ends the whole mode, visited list
    // included, rather than jumping to another enemy.
    if (!target || target->IsStatus(ST_DEAD) || target->IsStatus(ST_NO_HP) ||
        GroundDistance(GetPosition(), target->GetPosition()) > kLockOnRange) {
        SetLockOnMode(false);
        return;
    }
    // The difference runs from the target to the player, so the wanted yaw is that of the line
    // leading away from the target.
    const hkvVec3 d = GetPosition() - target->GetPosition();
    const float wanted = CMover::GetYawFromVector(d.x, d.y);
    // The first update starts from the player's own yaw, so the camera eases in from there.
    if (!m_bLockOnCameraYawSet) m_fLockOnCameraYaw = GetYaw(), m_bLockOnCameraYawSet = true;
    // Each call covers a tenth of the remaining angle: from 40 towards 90 it goes to 45, then
    // 49.5. The difference is wrapped first, so that crossing the end of the angle range does not
    // cause a long turn.
    m_fLockOnCameraYaw += CMoverEx::WrapAngle(wanted - m_fLockOnCameraYaw) * 0.1f;
    MyPlayerWorld().SetFollowCameraYaw(m_fLockOnCameraYaw);
}

// ===== Look direction and view aids =======================================

namespace {

// This is 1000 units squared, which spares a square root. Height counts here, unlike in
// GroundDistance.
constexpr float kAlphaObjectRadiusSquared = 1000000.0f;
constexpr float kAlphaCameraInside = 0.01f;
constexpr float kAlphaPlayerNear = 0.3f;
constexpr float kLookRayLength = 2500.0f;

}  // namespace

void CMyPlayer::UpdateAlphaObjects() {
    // Objects the engine removed leave the list.
    std::erase_if(m_vecAlphaObjects, [](const auto& held) { return !held || held->IsRemoved(); });
    const hkvVec3 player = GetPosition();
    // Without a camera the player's position takes its place in the box test.
    const hkvVec3 camera = g_spMainCamera ? g_spMainCamera->GetPosition() : player;
    bool anyNear = false;
    for (const auto& held : m_vecAlphaObjects) {
        VDynamicMesh* mesh = held->GetMesh();
        if (!mesh) continue;
        const hkvVec3 d = held->GetPosition() - player;
        if (d.x * d.x + d.y * d.y + d.z * d.z >= kAlphaObjectRadiusSquared) continue;
        // A local copy is moved to the object's position, so the mesh keeps its own box.
        hkvAlignedBBox box = mesh->GetBoundingBox();
        bool inside = false;
        if (box.isValid()) {
            box.m_vMin += held->GetPosition();
            box.m_vMax += held->GetPosition();
            inside = box.contains(camera);
        }
        ApplyMeshAlpha(mesh, inside ? kAlphaCameraInside : kAlphaPlayerNear);
        anyNear = true;
    }
    // Full opacity returns to the whole list once no object with a mesh is within the radius.
    if (!anyNear)
        for (const auto& held : m_vecAlphaObjects)
            if (VDynamicMesh* mesh = held->GetMesh()) ApplyMeshAlpha(mesh, 1.0f);
}

void CMyPlayer::ApplyCameraAlpha(float alpha) {
    // A stealthed player's alpha is left alone, so camera fading cannot override it.
    if (IsStatus(ST_STEALTH)) return;
    ApplyAlpha(alpha < 0.0f ? 0.0f : alpha > 1.0f ? 1.0f : alpha);
}

float CMyPlayer::GetLookPitch() const { return g_spMainCamera ? -g_spMainCamera->GetOrientation().y : 0.0f; }

bool CMyPlayer::GetLookAtTarget(hkvVec3& out) const {
    if (!g_spMainCamera) {
        out = GetPosition();
        return true;
    }
    float x = 0.0f, y = 0.0f;
    VScaleformManager::GlobalManager().GetCursorPos(x, y);
    const hkvVec3 start = g_spMainCamera->GetPosition();
    const hkvVec3 end = start + VisGame_cl::GetTraceDirFromScreenPos(x, y, kLookRayLength);
    VisTraceLineInfo_t hit;
    const bool free =
        Vision::GetCollisionToolkit().TraceLine(start, end, VisCollisionToolkit_cl::kTraceAll, this, nullptr, &hit);
    // If nothing is hit, the far end of the ray serves as the target, so aiming at open sky still
    // gives a point.
    out = !free && hit.detected ? hit.touchPoint : end;
    return true;
}

// Mode 1 bypasses CPlayer::ApplyYaw and remembers the yaw in m_fDirectYaw; other modes leave that
// field unchanged.
void CMyPlayer::ApplyYaw(float yaw, int mode) {
    if (mode != 1) {
        CPlayer::ApplyYaw(yaw, mode);
        return;
    }
    CMoverEx::ApplyYaw(yaw, 1);  // the target yaw and the yaw at once
    m_fDirectYaw = yaw;
}

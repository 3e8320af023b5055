// The local player's body against other bodies: standing inside a monster or
// an NPC at a motion change (collision off until the restore timer runs
// out), and the scene ray casts of the aim test and the lock-on pick.
#include <cmath>

#include "Camera/CLogicCamera_cl.h"
#include "Engine/VisGame.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Physics/VisPhysicsRaycast.h"
#include "System/GeneralHelpers.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_SKILL.h"

namespace {

constexpr float kCollisionRestoreTime = 0.05f;
// Movers on this collision layer are never resolved.
constexpr int kPassThroughLayer = 20;
constexpr float kScreenRayLength = 2000.0f;
// The skill row kind that keeps its own contact with the bodies it hits.
constexpr int kContactSkillKind = 1;

// The mover the ray from the camera through the screen's aim point hits
// first (entity bodies included; the player itself is not hit), or null.
CMoverEx* MoverUnderScreenCentre(const MyPlayerCombat& player) {
    CLogicCamera_cl* camera = g_spMainCamera.GetPtr();
    if (!camera) return nullptr;
    float x = 0.0f, y = 0.0f;
    GetScreenCenterPoint(x, y);
    VisPhysicsRaycastClosestResult_cl result;
    result.vRayStart = camera->GetPosition();
    result.vRayEnd = result.vRayStart + VisGame_cl::GetTraceDirFromScreenPos(x, y, kScreenRayLength);
    result.ignore[0] = static_cast<const VisBaseEntity_cl*>(&player);
    VisPhysicsRaycastWorld::Global().CastClosest(result);
    if (!result.bHit || !result.hit.pHitObject) return nullptr;
    const int kind = result.hit.eHitType;
    if (kind != VisPhysicsHit_t::VIS_PHYSICSHIT_PHYSICSOBJECT && kind != VisPhysicsHit_t::VIS_PHYSICSHIT_ENTITY)
        return nullptr;
    return dynamic_cast<CMoverEx*>(static_cast<VisBaseEntity_cl*>(result.hit.pHitObject));
}

}  // namespace

void MyPlayerCombat::ResolveGroundOverlap() {
    if (!g_pObjectMng) return;
    if (const TB_SKILL* row = GetCurSkillRow() ? CTableManager::FindSkill(static_cast<std::uint32_t>(GetCurSkillRow()))
                                               : nullptr;
        row && row->kind == kContactSkillKind)
        return;
    if (m_fCollisionRestoreTime > 0.0f || GetPushOutTime() > 0.0f || !IsCollisionEnable()) return;
    const auto resolve = [this] {
        SetPushOut(0.0f, 0.0f);
        SetCollisionEnable(false);
        m_fCollisionRestoreTime = kCollisionRestoreTime;
    };
    // The registry is walked in place (the tests only read it): the first
    // body the player stands in resolves, the rest are passed over.
    bool inside = false;
    g_pObjectMng->ForEachMonster([&](CMonster* monster) {
        if (inside || monster->IgnoresContact()) return;
        if (monster->GetBodyState() != 2 && monster->GetBodyState() != 3) return;
        if (monster->GetCollisionLayer() == kPassThroughLayer || !IsInside(*monster)) return;
        inside = true;
    });
    g_pObjectMng->ForEachNpc([&](CNpc* npc) {
        if (inside || npc->IsMoving() || npc->GetCollisionLayer() == kPassThroughLayer || !IsInside(*npc)) return;
        inside = true;
    });
    if (inside) resolve();
}

void MyPlayerCombat::UpdateCollisionRestore(float dt) {
    if (m_fCollisionRestoreTime <= 0.0f) return;
    m_fCollisionRestoreTime -= std::isfinite(dt) && dt > 0.0f ? dt : 0.0f;
    if (m_fCollisionRestoreTime > 0.0f) return;
    m_fCollisionRestoreTime = 0.0f;
    // A push-out still running keeps the collision off until it lets go.
    if (GetPushOutMover() == kNoObject) SetCollisionEnable(true);
}

bool MyPlayerCombat::TraceAimOnMonster(int skillId) {
    const TB_SKILL* row = skillId > 0 ? CTableManager::FindSkill(static_cast<std::uint32_t>(skillId)) : nullptr;
    if (!row) return false;
    CMoverEx* mover = MoverUnderScreenCentre(*this);
    auto* monster = dynamic_cast<CMonster*>(mover);
    // Alive, shown and hostile; the monster row names no target byte, so
    // every such monster counts as targetable.
    if (!monster || monster->GetHp() <= 0 || monster->IsStatus(kStatusDead) || monster->IsStatus(ST_STEALTH) ||
        !IsEnemy(monster))
        return false;
    const float nearRange = static_cast<float>(row->rangeMin);
    const float farRange = static_cast<float>(row->rangeMax);
    hkvVec3 look(0.0f, 0.0f, 0.0f);
    if (g_spMainCamera) g_spMainCamera->GetLookDirection(look);
    const hkvVec3 origin = GetPosition() + look * nearRange;
    const hkvVec3 d = monster->GetPosition() - origin;
    const float reach = farRange - nearRange;
    return reach >= 0.0f && d.x * d.x + d.y * d.y + d.z * d.z <= reach * reach;
}

std::uint32_t MyPlayerCombat::PickLockOnCandidate() {
    const CMoverEx* mover = MoverUnderScreenCentre(*this);
    return mover ? mover->GetID() : 0;
}

/*
 * Moves projectiles and times traps from their think functions, using the engine timer's frame
 * time. Both search for nearby movers through ForMoversNear, report hits to the caster by message
 * and then call End, which sends the end message and removes the entity. Hits therefore have to be
 * sent before End. The remaining methods store what the entity is handed, with target and attached
 * movers kept as ids, where 0 stands for none. One flight switch is shared by all these entities.
 */
#include "GamePlugin/GameProjectile.h"

#include <cstring>
#include <vector>

#include "Engine/IVTimer.h"
#include "Engine/Vision.h"
#include "Engine/VisGame.h"
#include "GamePlugin/CMover.h"
#include "Sound/VFmodManager.h"

V_IMPLEMENT_DYNAMIC(VSkillObject_cl, VisBaseEntity_cl, &GetEngineModule())
V_IMPLEMENT_DYNAMIC(GameProjectile, VSkillObject_cl, &GetEngineModule())
V_IMPLEMENT_DYNCREATE(Bullet, GameProjectile, &GetEngineModule())
V_IMPLEMENT_DYNCREATE(Missile, GameProjectile, &GetEngineModule())
V_IMPLEMENT_DYNCREATE(GuidedMissile, Missile, &GetEngineModule())
V_IMPLEMENT_DYNCREATE(CurveMissile, Missile, &GetEngineModule())
V_IMPLEMENT_DYNCREATE(GroundMissile, Missile, &GetEngineModule())
V_IMPLEMENT_DYNCREATE(ChainLightning, VSkillObject_cl, &GetEngineModule())
V_IMPLEMENT_DYNCREATE(FlareHole_cl, VSkillObject_cl, &GetEngineModule())

namespace {
bool g_bSkillObjectFlight = true;

float FrameSeconds() {
    IVTimer* timer = Vision::GetTimer();
    // Without a timer the step is 0, so nothing moves and no time is used up.
    return timer ? timer->GetTimeDifference() : 0.0f;
}

// Every live mover other than the caster within the radius (ground plane
// and body height) of the point, in creation order.
template <class Visit>
void ForMoversNear(const hkvVec3& point, float radius, const CMover* caster, Visit visit) {
    // Movers are collected first and visited after the walk, so that a visit which sends messages
    // doesn't run in the middle of the entity iteration.
    std::vector<CMover*> near;
    struct Query {
        const hkvVec3& point;
        float radius;
        const CMover* caster;
        std::vector<CMover*>& out;
    } query{point, radius, caster, near};
    VisGame_cl::ForEachEntity(
        [](VisBaseEntity_cl* entity, void* context) {
            auto& q = *static_cast<Query*>(context);
            auto* mover = dynamic_cast<CMover*>(entity);
            if (!mover || mover == q.caster) return;
            const hkvVec3 p = mover->GetPosition();
            // The two radii add up, and the squared comparison avoids a root. With radius 10 and a
            // cylinder of radius 30 the reach is 40: offsets 24 and 32 give 576 + 1024 = 1600,
            // which still counts as touching. A mover without a cylinder is treated as a point.
            const float reach = q.radius + (mover->HasHitCylinder() ? mover->GetHitCylinderRadius() : 0.0f);
            const float dx = p.x - q.point.x, dy = p.y - q.point.y;
            const float height = mover->HasHitCylinder() ? mover->GetHitCylinderHeight() : 0.0f;
            if (dx * dx + dy * dy > reach * reach || q.point.z < p.z - q.radius ||
                q.point.z > p.z + height + q.radius)
                return;
            q.out.push_back(mover);
        },
        &query);
    // An earlier visit may have removed a mover collected above, so removal is checked again here.
    // A visit that returns false ends the search.
    for (CMover* mover : near)
        if (!mover->IsRemoved() && !visit(mover)) return;
}
}  // namespace

VSkillObject_cl::VSkillObject_cl() = default;
VSkillObject_cl::~VSkillObject_cl() = default;

CMover* VSkillObject_cl::GetCaster() const {
    CMover* caster = m_spCaster.GetPtr();
    // The smart pointer may still hold a caster that was removed; it is reported as null from then
    // on.
    return caster && !caster->IsRemoved() ? caster : nullptr;
}

void VSkillObject_cl::SetCaster(CMover* caster) { m_spCaster = caster; }

void VSkillObject_cl::SetParticle(int index, const char* name) {
    if (index < 0 || index >= 3) return;
    // The flag tells a particle hidden by a null name from one that was never set, as both have an
    // empty name.
    m_Record.particleSet[index] = true;
    m_Record.particles[index] = name ? name : "";
}

void VSkillObject_cl::SetValue(int number, float value) {
    if (number >= 0 && number < kValueCount) m_Values[number] = value;
}

void VSkillObject_cl::SetNamedValue(int number, const char* name) {
    const std::string text = name ? name : "";
    // Replacing an existing entry keeps at most one name per number.
    for (auto& [key, value] : m_NamedValues)
        if (key == number) {
            value = text;
            return;
        }
    m_NamedValues.emplace_back(number, text);
}

const std::string& VSkillObject_cl::GetNamedValue(int number) const {
    // The static empty string gives the returned reference something lasting to point to. A
    // reference to a stored name may dangle once SetNamedValue adds another number, because the
    // vector can reallocate.
    static const std::string kNone;
    for (const auto& [key, value] : m_NamedValues)
        if (key == number) return value;
    return kNone;
}

void VSkillObject_cl::SetFlightEnabled(bool on) { g_bSkillObjectFlight = on; }
bool VSkillObject_cl::IsFlightEnabled() { return g_bSkillObjectFlight; }

void GameProjectile::StartFlight(const hkvVec3& velocity, CMover* owner) {
    m_vVelocity = velocity;
    SetCaster(owner);
    m_bFlying = true;
}

void GameProjectile::SetAttachedInfo(CMover* mover, const std::string& bone) {
    m_dwAttachedMover = mover ? mover->GetID() : 0;
    m_strAttachedBone = bone;
}

void GameProjectile::SetTarget(CMover* target) { m_dwTarget = target ? target->GetID() : 0; }

void ChainLightning::StartChain(const hkvVec3& start, const hkvVec3& chain, CMover* caster, CMover* firstTarget) {
    SetPosition(start);
    m_vChain = chain;
    SetCaster(caster);
    m_dwFirstTarget = firstTarget ? firstTarget->GetID() : 0u;
}

void ChainLightning::SetNextChainTarget(CMover* target) {
    // A null target is recorded too, as id 0, so the list keeps every call in order.
    m_TargetCalls.push_back({target ? target->GetID() : 0u, true});
}

void ChainLightning::SetLastChainTarget(CMover* target) {
    m_TargetCalls.push_back({target ? target->GetID() : 0u, false});
}

void GameProjectile::ThinkFunction() {
    if (IsRemoved()) return;
    // Life runs down even when the projectile isn't flying or flight is switched off. With 0.05
    // left and frames of 0.02 it goes to 0.03, 0.01, then below 0, and ends on the third update.
    if (m_fRemainLife >= 0.0f) {
        m_fRemainLife -= FrameSeconds();
        if (m_fRemainLife <= 0.0f) {
            m_bFlying = false;
            End();
            return;
        }
    }
    if (!m_bFlying || !IsFlightEnabled()) return;
    const float dt = FrameSeconds();
    SetPosition(GetPosition() + m_vVelocity * dt);
    CMover* hit = nullptr;
    // The search runs at the new position with a radius of 10. Returning false stops at the first
    // match, which is the first in creation order and not necessarily the nearest.
    ForMoversNear(GetPosition(), 10.0f, GetCaster(), [&hit](CMover* mover) {
        hit = mover;
        return false;
    });
    if (!hit) return;
    m_bFlying = false;
    // The message carries this projectile as its second parameter, so it goes out before End
    // removes it.
    VisGame_cl::SendMsg(GetCaster(), VIS_MSG_SKILL_OBJECT_HIT, reinterpret_cast<std::intptr_t>(hit),
                        reinterpret_cast<std::intptr_t>(this));
    End();
}

void FlareHole_cl::ThinkFunction() {
    if (!IsFlightEnabled() || IsRemoved()) return;
    // The delay counts only while flight is enabled; a delay of 0 explodes on the first update.
    m_fElapsed += FrameSeconds();
    if (m_fElapsed < m_fDelay) return;
    CMover* caster = GetCaster();
    ForMoversNear(GetPosition(), m_fRadius, caster, [this, caster](CMover* mover) {
        VisGame_cl::SendMsg(caster, VIS_MSG_SKILL_OBJECT_HIT, reinterpret_cast<std::intptr_t>(mover),
                            reinterpret_cast<std::intptr_t>(this));
        return true;
    });
    // The trap ends even when no mover was in range, so it explodes at most once.
    End();
}

void FlareHole_cl::SetSoundObject(const char* name, VFmodEvent* loop) {
    SetLoopSoundObject(name);
    m_spLoopSound = loop;
}

// The cast relies on SetSoundObject being the one place that stores a non-null object, and that is
// a VFmodEvent.
VFmodEvent* FlareHole_cl::GetSoundObject() const { return static_cast<VFmodEvent*>(m_spLoopSound.GetPtr()); }

void FlareHole_cl::DeInitFunction() {
    // The sound is stopped while the pointer still holds it; clearing it first would leave nothing
    // to stop.
    if (VFmodEvent* loop = GetSoundObject()) loop->Stop(false);
    m_spLoopSound = nullptr;
    VSkillObject_cl::DeInitFunction();
}

void VSkillObject_cl::End() {
    // This check keeps the end message from being sent again for an entity already removed.
    if (IsRemoved()) return;
    VisGame_cl::SendMsg(GetCaster(), GetEndMessage(), reinterpret_cast<std::intptr_t>(this), 0);
    VisGame_cl::RemoveEntity(this);
}

void ChainLightning::DeInitFunction() {
    // A chain that End has already removed is not removed a second time.
    if (!IsRemoved()) VisGame_cl::RemoveEntity(this);
}

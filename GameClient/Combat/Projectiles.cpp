// Projectile and chain-lightning judgments, their entities, the mouse aim
// point of aimed skills and the debug drawing of shot traces.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <string>

#include "Camera/CLogicCamera_cl.h"
#include "Camera/CutSceneManager_cl.h"
#include "Camera/CameraLookAtInputModifier.h"
#include "Combat/AttackJudgment.h"
#include "Combat/CMySkillList.h"
#include "Engine/EngineClock.h"
#include "Engine/IVTimer.h"
#include "Engine/VisAnimation.h"
#include "Engine/VInputManager.h"
#include "Engine/VisGame.h"
#include "Engine/VisMeshBuffer.h"
#include "Engine/Vision.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/ActionTrigger.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GameProjectile.h"
#include "Manager/COptionManager.h"
#include "Physics/VisPhysicsRaycast.h"
#include "System/GameSoundSystem.h"
#include "Table/CTableManager.h"
#include "System/GeneralHelpers.h"
#include "Table/Rows/TB_SKILL.h"

namespace {

constexpr float kProjectileDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.295776f;
constexpr char kSoundProject[] = "Sounds/QM_Project";
constexpr float kMissileGravity = 980.0f;



// Rotation from Euler angles (roll about x, pitch about y, yaw about z), in
// degrees: R = Rz(yaw) Ry(pitch) Rx(roll).
hkvMat3 RotationFromEuler(float roll, float pitch, float yaw) {
    // Angles are in degrees and a positive pitch points downwards, because the forward axis,
    // column 0, has -sin(pitch) as its z: pitch 30 with yaw 0 gives about (0.87, 0, -0.5). Roll
    // does not enter column 0, so it never changes where a shot goes, only how its side axes lie.
    const float cr = std::cos(roll * kProjectileDegToRad), sr = std::sin(roll * kProjectileDegToRad);
    const float cp = std::cos(pitch * kProjectileDegToRad), sp = std::sin(pitch * kProjectileDegToRad);
    const float cy = std::cos(yaw * kProjectileDegToRad), sy = std::sin(yaw * kProjectileDegToRad);
    return hkvMat3(cy * cp, cy * sp * sr - sy * cr, cy * sp * cr + sy * sr,  //
                   sy * cp, sy * sp * sr + cy * cr, sy * sp * cr - cy * sr,  //
                   -sp, cp * sr, cp * cr);
}
// Euler angles (roll, pitch, yaw) in degrees of a rotation built as above.
hkvVec3 EulerFromRotation(const hkvMat3& r) {
    // The clamp keeps asin in its domain: rounding can leave an element at slightly more than 1,
    // and asin would then return NaN. At a pitch of plus or minus 90 degrees the arguments of both
    // atan2 calls shrink to about zero, so roll and yaw can't be told apart there.
    const float pitch = std::asin(std::clamp(-r.getElement(2, 0), -1.0f, 1.0f));
    const float roll = std::atan2(r.getElement(2, 1), r.getElement(2, 2));
    const float yaw = std::atan2(r.getElement(1, 0), r.getElement(0, 0));
    return hkvVec3(roll * kRadToDeg, pitch * kRadToDeg, yaw * kRadToDeg);
}

hkvVec3 CameraPosition() { return g_spMainCamera ? g_spMainCamera->GetPosition() : hkvVec3(); }

float EngineTime() {
    return EngineClock::Now();
}
float FrameSeconds() {
    // Without a timer the frame counts as zero seconds long, so the aim smoothing in
    // GetMouseAimPoint gets a zero step and holds its place.
    IVTimer* timer = Vision::GetTimer();
    return timer ? timer->GetTimeDifference() : 0.0f;
}


// The skill type whose shots go at the queued locked targets in turn.
constexpr int kLockedTargetSkillType = 6;

// The model of the caster's item in equipment slot 1, or null.
const char* EquippedSlotOneModel(const CMoverEx* caster) {
    // Each link may be absent: no caster, no equipment, slot 1 empty or no item in it all give
    // null, and the launch code then leaves the entity's own mesh alone.
    const CEquipItem* equip = caster ? caster->GetEquip() : nullptr;
    if (!equip || !equip->IsEquip(1)) return nullptr;
    const CItem* item = equip->GetEquipItem(1);
    return item ? item->GetModelPath() : nullptr;
}

// Whether the preloaded animation set holds a sequence of that name.
bool HoldsSequence(const VisAnimSequenceSet_cl* set, const std::string& name) {
    if (!set) return false;
    for (int i = 0; i < set->GetSequenceCount(); ++i)
        if (const VisAnimSequence_cl* sequence = set->GetSequence(i); sequence && name == sequence->GetName())
            return true;
    return false;
}

void PlayAt(const std::string& name, const hkvVec3& position) {
    (void)GameSoundSystem::GetInstance().PlaySound3D(kSoundProject, name.c_str(), position, nullptr, 0.0f, -1.0f, false);
}

}  // namespace

// Decides in order: a trigger marked as always shown, no caster or the local player's own skill
// give true, and so does either of the two option flags. With both flags off, effects are hidden
// only for casters of type 1 and for summons of an allied player; a monster that is no such summon
// still shows its effects.
bool AreSkillEffectsShown(const CMoverEx* caster, const AttackJudgmentTrigger& t) {
    if (t.alwaysShowEffects) return true;
    if (!caster || caster->IsMyPlayer()) return true;
    const COptionManager& options = COptionManager::GetInstance();
    if (options.GetOtherPlayerEffectOverride() || options.m_Graphic.showOtherPlayerEffect) return true;
    return caster->GetType() != 1 && !caster->IsSummonByAllyPlayer();
}

// ---- Entities ----------------------------------------------------------------------------

GameProjectile* CreateProjectileEntity(const hkvVec3& start, const hkvVec3& direction, CMoverEx* caster,
                                       const AttackJudgmentTrigger* t) {
    // Slot 1 takes particleName3 and slot 2 particleName2, whereas CreateChainLightning fills the
    // same two slots the other way round, so a change to one can't simply be copied to the other.
    if (!t) return nullptr;
    std::string names[3] = {TriggerText(t->particleName1), TriggerText(t->particleName3), TriggerText(t->particleName2)};
    // Only players have their effect names adjusted. The call's result is dropped, so a
    // replacement name can reach the code below only through the string passed in.
    if (auto* player = dynamic_cast<CPlayer*>(caster))
        for (std::string& name : names)
            if (!name.empty()) (void)player->GetEqualizerProjectileFxFileName(name);
    const bool shown = AreSkillEffectsShown(caster, *t);
    // LaunchProjectile splits hitscan from missiles with this same test on areaAngle. The two must
    // stay in step, or a shot judged as a bullet would be shown by a missile entity.
    const bool bullet = t->areaAngle <= 1.0f;
    // The first match wins: a trigger with guidedMissile set and aimingRule 2 becomes a
    // GuidedMissile, though SetGround below still receives true for it.
    const char* className = bullet                  ? "Bullet"
                            : t->guidedMissile      ? "GuidedMissile"
                            : t->curveMissile       ? "CurveMissile"
                            : t->aimingRule == 2    ? "GroundMissile"
                                                    : "Missile";
    auto* shot = dynamic_cast<GameProjectile*>(VisGame_cl::CreateEntity(className, start));
    if (!shot) return nullptr;
    // Hiding effects removes only the particles. The entity still flies, and its sounds are still
    // played and set further down.
    shot->SetParticle(0, shown && !names[0].empty() ? names[0].c_str() : nullptr);
    // The field holds the bits of a float in an integer, so they must be reinterpreted, not
    // converted: 0x44BB8000 means 1500.0, while a plain cast would give about 1.15 billion. The
    // direction is expected at unit length, since the product is the velocity.
    shot->StartFlight(direction * std::bit_cast<float>(t->value21), caster);  // value 21: speed, a float
    shot->SetValue(22, static_cast<float>(t->value22));
    if (!bullet) {
        shot->SetTestClient(IsTestClientMode());
        if (t->guidedMissile) {
            shot->SetValue(31, static_cast<float>(t->value31));
            shot->SetValue(32, static_cast<float>(t->value32));
            shot->SetValue(145, static_cast<float>(t->value145));
            // Only the low byte is handed on: 0x0102 arrives as 2.
            shot->SetValue(144, static_cast<float>(t->value144 & 0xFF));
        }
        shot->SetValue(25, t->value25);
        shot->SetValue(41, t->explodeType);
        shot->SetValue(26, static_cast<float>(t->value26));
        shot->SetGravity(kMissileGravity);
        shot->SetValue(33, t->missileTargetMode);
        // Mode 2: the caster lets its target go and steers the missile.
        if (t->missileTargetMode == 2 && caster) {
            caster->SetTargetID(0xFFFFFFFFu);
            caster->SetControlledProjectile(shot);
        }
        shot->SetGround(t->aimingRule == 2);
        // The time is set only when the flag asks for it, and never below 0.1: a trigger value of
        // 0.02 becomes 0.1.
        if (t->minimumTimeFlag) shot->SetTimeValue(std::max(t->minimumTime, 0.1f));
        // Further flight values, handed on as they stand.
        shot->SetValue(129, t->value129);
        shot->SetValue(130, static_cast<float>(t->value130));
        shot->SetValue(133, t->value133);
        shot->SetValue(146, t->value146);
        shot->SetValue(147, t->value147);
        shot->SetValue(37, t->value37);
        shot->SetValue(38, static_cast<float>(t->value38));
        shot->SetValue(39, t->value39);
        shot->SetValue(40, t->value40);
    }
    // A named slot is set even when effects are hidden, with null in place of the name; a slot
    // without a name is left untouched.
    for (int i = 1; i < 3; ++i)
        if (!names[i].empty()) shot->SetParticle(i, shown ? names[i].c_str() : nullptr);
    if (const std::string hit = TriggerText(t->hitSoundName); !hit.empty()) shot->SetHitSound(hit.c_str());
    if (const std::string start = TriggerText(t->startSoundName); !start.empty()) {
        PlayAt(start, shot->GetPosition());
        shot->SetStartSoundObject(start.c_str());
    }
    if (const std::string loop = TriggerText(t->loopSoundName); !loop.empty()) {
        PlayAt(loop, shot->GetPosition());
        shot->SetLoopSoundObject(loop.c_str());
    }
    // A path animation is used only if the preloaded set really holds the sequence; an unknown
    // name is dropped and the shot keeps its plain flight.
    if (const std::string path = TriggerText(t->pathAnimationName);
        !path.empty() && HoldsSequence(CMySkillList::GetInstance().GetPreloadedAnimSet(), path))
        shot->SetPathAnimInfo(path.c_str());
    // The row comes from the caster's current skill, not from an argument, so the caster must
    // still be in the skill when the entity is made. With no current skill, or no row for it,
    // value 159 is not set.
    if (caster && caster->GetCurSkillRow() > 0)
        if (const TB_SKILL* row = CTableManager::FindSkill(caster->GetCurSkillRow()))
            shot->SetValue(159, row->targetFlag);
    return shot;
}

ChainLightning* CreateChainLightning(const hkvVec3& start, const hkvVec3& chain, CMoverEx* caster,
                                     const AttackJudgmentTrigger* t, CMover* firstTarget) {
    if (!t) return nullptr;
    // Chains of players are always shown.
    const bool shown = AreSkillEffectsShown(caster, *t) || (caster && caster->GetType() == 1);
    // The entity is created at a default position; the real start point reaches it through
    // StartChain, after its looks and values have been set. LaunchChainLightning adds the skill
    // info and the session ID only after that.
    auto* entity = dynamic_cast<ChainLightning*>(VisGame_cl::CreateEntity("ChainLightning", hkvVec3()));
    if (!entity) return nullptr;
    const std::string link96 = TriggerText(t->name96), link139 = TriggerText(t->name139);
    // value137 chooses between the two kinds of link. Null is passed only when effects are hidden;
    // a shown chain whose trigger has no link name passes an empty string.
    if (t->value137)
        entity->SetLaser(shown ? link96.c_str() : nullptr, shown ? link139.c_str() : nullptr);
    else
        entity->SetContinuity(shown ? link96.c_str() : nullptr, shown ? link139.c_str() : nullptr);
    const std::string main = TriggerText(t->particleName1);
    entity->SetParticle(0, shown && !main.empty() ? main.c_str() : nullptr);
    if (const std::string p = TriggerText(t->particleName2); !p.empty() && shown) entity->SetParticle(1, p.c_str());
    if (const std::string p = TriggerText(t->particleName3); !p.empty() && shown) entity->SetParticle(2, p.c_str());
    if (const std::string hit = TriggerText(t->hitSoundName); !hit.empty()) entity->SetHitSound(hit.c_str());
    // The chain's own values, handed on as they stand.
    entity->SetValue(84, static_cast<float>(t->value84));
    entity->SetValue(138, t->value138);
    entity->SetValue(143, t->value143);
    if (const std::string n = TriggerText(t->name141); !n.empty()) entity->SetNamedValue(141, n.c_str());
    if (const std::string n = TriggerText(t->name142); !n.empty()) entity->SetNamedValue(142, n.c_str());
    // Unlike the missiles' time, this one is handed on without a lower limit.
    if (t->minimumTimeFlag) entity->SetValue(28, t->minimumTime);
    entity->StartChain(start, chain, caster, firstTarget);
    if (const std::string loop = TriggerText(t->loopSoundName); !loop.empty()) {
        PlayAt(loop, start);
        entity->SetSoundObject(loop.c_str());
    }
    if (const std::string s = TriggerText(t->startSoundName); !s.empty()) PlayAt(s, start);
    return entity;
}

void ApplySkillFilterData(std::uint32_t skillId, CMoverEx* caster) {
    if (!caster) return;
    // The appearance selectors that would make the particle masks are the
    // appearance code's; until then the masks are empty.
    caster->SetFilterData(skillId, 0, 0, 0);
}

// ---- Shots ---------------------------------------------------------------------------------

void CMySkillList::ComputeShotDirection(hkvVec3& out, const hkvVec3& angles, float yaw, float pitch, float spreadX,
                                        float spreadY) {
    // The yaw argument is turned back by 90 degrees so that column 0 becomes the shot's direction:
    // yaw 90, an offset of 15 and a spread of -5 give 10 degrees, or about (0.98, 0.17, 0) with no
    // pitch. angles holds yaw, pitch and roll in x, y and z, not in the order RotationFromEuler
    // takes them.
    float shotYaw = angles.x + yaw - 90.0f + spreadX;
    if (shotYaw > 360.0f) shotYaw -= 360.0f;
    if (shotYaw < -360.0f) shotYaw += 360.0f;
    const float shotPitch = angles.y + pitch + spreadY;
    out = RotationFromEuler(angles.z, shotPitch, shotYaw).getColumn(0);
}

// Fires one shot of an attack. A bullet is judged here at once by ray casts, its entity being only
// the visible part, and a victim goes into the target list through count. A missile is only
// launched: nothing is added to the list here. facing is both read and written, as a camera-aimed
// missile replaces it with the camera's side axis.
void CMySkillList::LaunchProjectile(CMoverEx* caster, const AttackJudgmentTrigger* t, const TB_SKILL* skill,
                                    const hkvVec3& origin, hkvVec3& facing, float yaw, float pitch,
                                    std::uint8_t& count) {
    if (!caster || !t) return;
    // Nothing is fired while a cut-scene plays.
    if (g_pCutSceneManager && g_pCutSceneManager->IsPlay()) return;
    const std::uint32_t skillId = skill ? skill->key : 0;
    if (t->areaAngle <= 1.0f) {
        // Hitscan: the screen-centre ray decides where the bullet goes.
        float cx = 0.0f, cy = 0.0f;
        GetScreenCenterPoint(cx, cy);
        // The ray starts at the camera and is as long as the trigger's radius, so e begins as the
        // far end of the shot's reach. The bullet itself leaves from p, 120 above the origin, and
        // is aimed at e so that it meets the crosshair there.
        const hkvVec3 ray = VisGame_cl::GetTraceDirFromScreenPos(cx, cy, t->radius);
        const hkvVec3 s = CameraPosition();
        hkvVec3 e = s + ray;
        const hkvVec3 p = origin + hkvVec3(0.0f, 0.0f, 120.0f);
        VisPhysicsHit_t hit;
        // TraceLine returns true when the way is clear. Scenery pulls e in only if it lies ahead
        // of the muzzle: with the camera 300 behind p, a wall hit 50 behind p gives a negative dot
        // product, and taking that point would fire the bullet backwards. Hits of other types
        // leave e at full reach.
        if (!VisPhysicsRaycastWorld::Global().TraceLine(s, e, caster, nullptr, &hit) &&
            hit.eHitType == VisPhysicsHit_t::VIS_PHYSICSHIT_TERRAIN_OR_MESH && ray.dot(hit.vImpactPoint - p) > 0.0f)
            e = hit.vImpactPoint;
        hkvVec3 direction = e - p;
        // A zero-length vector can't be normalized, so an end point practically on the muzzle
        // leaves the direction as it is.
        if (direction.getLength() > 1e-6f) direction.normalize();
        // The caster moves on in its target queue before the entity is built from it, and does so
        // even if the creation then fails. The missile branch keeps the same order.
        if (skill && caster->GetSkillType(skill) == kLockedTargetSkillType) caster->NextTarget();
        GameProjectile* shot = CreateProjectileEntity(p, direction, caster, t);
        // The entity may be null here; unlike a missile, the bullet is still judged below without
        // it.
        if (shot) shot->SetSkillInfo(skillId, t->m_wID);
        // A second cast is needed because the first ran from the camera: something may stand
        // between the muzzle and e that the camera ray passed by. The caster is ignored so that
        // the shot can't hit its own shooter.
        VisPhysicsRaycastClosestResult_cl closest;
        closest.vRayStart = p;
        closest.vRayEnd = e;
        closest.ignore[0] = caster;
        VisPhysicsRaycastWorld::Global().CastClosest(closest);
        m_vBulletRay[0] = p, m_vBulletRay[1] = e;
        // The debug record of the shot: start, end, hit point and camera;
        // the oldest of ten goes first.
        if (m_iShotTraceCount >= kShotTraces) {
            // Each record is four points, so the whole block slides down by one record. Source and
            // target overlap, which std::move allows here because the target begins before the
            // source.
            std::move(&m_ShotTraces[1][0], &m_ShotTraces[0][0] + kShotTraces * 4, &m_ShotTraces[0][0]);
            m_iShotTraceCount = kShotTraces - 1;
        }
        hkvVec3* trace = m_ShotTraces[m_iShotTraceCount++];
        trace[0] = p, trace[1] = e, trace[2] = closest.bHit ? closest.hit.vImpactPoint : e, trace[3] = s;
        if (closest.bHit && (closest.hit.eHitType == VisPhysicsHit_t::VIS_PHYSICSHIT_PHYSICSOBJECT ||
                             closest.hit.eHitType == VisPhysicsHit_t::VIS_PHYSICSHIT_ENTITY)) {
            m_vBulletRay[2] = closest.hit.vImpactPoint;
            // The cast relies on pHitObject pointing to a VisBaseEntity_cl for both hit types; the
            // dynamic_cast then drops entities that aren't a CMoverEx. Of those left, only type 2
            // movers that pass MoverCanBeHit are added to the target list.
            auto* target = dynamic_cast<CMoverEx*>(static_cast<VisBaseEntity_cl*>(closest.hit.pHitObject));
            if (target && target->GetType() == 2 && MoverCanBeHit(*target, static_cast<int>(t->hitType), skill ? skill->type : 0))
                (void)PushAttackTarget(count, target->GetID(), static_cast<std::uint8_t>(t->reactionKind & 0xFF),
                                       kNoHitPart);
        }
        ApplySkillFilterData(skillId, caster);
        return;
    }
    // Missiles.
    const int kind = GetJudgmentKind(*t);
    const hkvVec3 offset(t->startOffset1, t->startOffset2, t->startOffset3);
    // For JUDGE_PROJECTILE_OFFSET the whole offset is turned with the caster's target yaw.
    // Otherwise only the height is added now, since the forward and side parts need the shot's
    // direction, which is not known yet.
    hkvVec3 start = kind == JUDGE_PROJECTILE_OFFSET ? origin + TurnByYaw(offset, caster->GetTargetYaw() - 90.0f)
                                                    : origin + hkvVec3(0.0f, 0.0f, t->startOffset3);
    const float spreadX = caster->GetCurRandomShootProjectileDirX();
    const float spreadY = caster->GetCurRandomShootProjectileDirY();
    const hkvVec3 angles(t->shotYawOffset, t->shotPitchOffset, t->shotRoll);
    hkvVec3 direction;
    bool cameraAimed = false;
    hkvMat3 rotation;
    if (caster->IsMyPlayer()) {
        const CControlOption& control = COptionManager::GetInstance().m_Control;
        const int aimKind = skill ? skill->aimKind : 0;
        // The local player's missile follows the caster's yaw when the trigger has an aiming rule,
        // or when the camera mode is non-zero, looking at the attack is off and the skill's
        // aimKind isn't 1. Otherwise it follows the camera: aimingRule 0 with cameraMode 0 always
        // does.
        if (t->aimingRule != 0 || (control.cameraMode != 0 && !control.cameraLookAtToAttack && aimKind != 1)) {
            ComputeShotDirection(direction, angles, yaw, 0.0f, spreadX, spreadY);
        } else {
            rotation = g_spMainCamera ? g_spMainCamera->GetRotationMatrix() : hkvMat3();
            // Multiplying on the right applies the trigger's angles in the camera's own frame, so
            // a yaw offset turns the shot about the camera's up axis and not the world's. The
            // random spread is not added on this path.
            rotation = rotation * RotationFromEuler(t->shotRoll, t->shotPitchOffset, t->shotYawOffset);
            direction = rotation.getColumn(0);
            facing = rotation.getColumn(1);
            cameraAimed = true;
        }
    } else {
        const auto* monster = dynamic_cast<const CMonster*>(caster);
        // Only monsters of this kind shoot up or down with the given pitch, negated because a
        // positive pitch points down in RotationFromEuler. All other casters here fire level,
        // apart from the trigger's offset and the spread.
        const float p = monster && monster->IsMonsterKind5() ? -pitch : 0.0f;
        ComputeShotDirection(direction, angles, yaw, p, spreadX, spreadY);
    }
    // Completes the start point begun above: direction (1, 0, 0), facing (0, 1, 0) and offsets 50,
    // 20 and 100 put it at the origin plus (50, 20, 100). It must follow the aiming step, which
    // sets direction and may replace facing.
    if (kind == JUDGE_PROJECTILE) start += direction * t->startOffset1 + facing * t->startOffset2;
    if (skill && caster->GetSkillType(skill) == kLockedTargetSkillType) caster->NextTarget();
    GameProjectile* shot = CreateProjectileEntity(start, direction, caster, t);
    if (!shot) return;
    if (t->useEquippedItemModel)
        if (const char* model = EquippedSlotOneModel(caster)) shot->SetMeshInfo(model);
    shot->SetSkillInfo(skillId, t->m_wID);
    if (cameraAimed) {
        // EulerFromRotation returns roll, pitch and yaw in x, y and z, so the particles get yaw
        // plus 90 first and roll plus pitch last: roll 0, pitch 10, yaw 30 gives (120, 0, 10).
        const hkvVec3 e = EulerFromRotation(rotation);
        shot->SetParticleOrientation(hkvVec3(e.z + 90.0f, 0.0f, e.x + e.y));
    }
    ApplySkillFilterData(skillId, caster);
}

void CMySkillList::LaunchChainLightning(CMoverEx* caster, const tagATTACK_AREA& area, const AttackJudgmentTrigger* t,
                                        const SkillInfoPair& skill, std::uint8_t& count, const TB_SKILL* row) {
    (void)area;
    if (!caster || !t) return;
    const auto reaction = static_cast<std::uint8_t>(t->reactionKind & 0xFF);
    // With this filter value the skill lands on the caster itself: it goes straight into the
    // target list and no chain entity is made.
    if ((t->targetFilter & 0xFF) == 1) {
        (void)PushAttackTarget(count, caster->GetID(), reaction, kNoHitPart);
        return;
    }
    const hkvVec3 start = caster->GetPosition() + TurnByYaw(hkvVec3(t->startOffset1, t->startOffset2, t->startOffset3),
                                                            caster->GetTargetYaw() - 90.0f);
    // Without a row the chain gets a length of zero. With one, a rangeMax of 800 gives the vector
    // (0, -800, 0), which is not turned by the caster's yaw as the start offset is.
    const float length = row ? static_cast<float>(row->rangeMax) : 0.0f;
    // The skill's own chain finds its targets as it goes: none at the start.
    ChainLightning* chain = CreateChainLightning(start, hkvVec3(0.0f, -length, 0.0f), caster, t, nullptr);
    if (!chain) return;
    chain->SetSkillInfo(skill.skillId, skill.attackId);
    chain->SetTestClient(IsTestClientMode());
    // A number is drawn only once the entity exists, so a failed creation uses none up. The chain
    // and the object registry must get the same number, as it is the key the chain is registered
    // under.
    const std::uint32_t id = CMover::m_sCreateChainID++;
    chain->SetSessionID(id);
    if (t->useEquippedItemModel)
        if (const char* model = EquippedSlotOneModel(caster)) chain->SetMeshInfo(model);
    if (g_pObjectMng) (void)g_pObjectMng->AddChainLightning(id, chain);
}

// ---- Mouse aim ---------------------------------------------------------------------------

hkvVec3 CMySkillList::GetMouseAimPoint(hkvVec3& aimPoint, hkvVec3& aimTarget, bool moveCursor) {
    // Finds the point under the mouse and moves the kept aim point towards it. aimTarget receives
    // the raw point, aimPoint and the result the smoothed one. A repeated call at the same clock
    // value returns the stored pair, so several callers in a frame don't advance the smoothing
    // more than once; moveCursor has no effect then.
    const float now = EngineTime();
    if (now == m_fAimTime) {
        aimPoint = m_vAimPoint;
        aimTarget = m_vAimTarget;
        return m_vAimPoint;
    }
    const CMyPlayer* me = GetMyPlayer();
    const hkvVec3 pp = me ? me->GetPosition() : hkvVec3();
    float length = 2500.0f;
    // The ray starts at the camera, so the camera's distance is added to keep the reach beyond the
    // player: a distance of 600 makes the ray 3100 long.
    if (g_spMainCamera)
        if (const auto* follow = dynamic_cast<const CameraLookAtInputModifier*>(g_spMainCamera->GetModifier(1)))
            length += follow->m_fCurrentDistance;
    const VMousePC& mouse = VInputManagerPC::GetMouse();
    const hkvVec3 ray = VisGame_cl::GetTraceDirFromScreenPos(mouse.GetControlValue(CT_MOUSE_ABS_X),
                                                             mouse.GetControlValue(CT_MOUSE_ABS_Y), length);
    const hkvVec3 s = CameraPosition();
    const hkvVec3 e = s + ray;
    hkvVec3 h(ray.x, ray.y, 0.0f);
    (void)h.normalizeIfNotZero();
    // The nearest point accepted as an aim, 200 ahead of the camera on the level. Static or
    // terrain hits that lie before it along the ray are replaced by it.
    const hkvVec3 d0 = s + h * 200.0f;
    auto atPlayerHeight = [&](hkvVec3 p) { return hkvVec3(p.x, p.y, pp.z); };
    hkvVec3 point;
    VisPhysicsHit_t hit;
    auto& world = VisPhysicsRaycastWorld::Global();
    if (world.TraceLine(s, e, me, nullptr, &hit)) {
        // Nothing was hit: the aim goes the full length along the level direction, at the player's
        // height. A camera at (0, 0, 500) looking along x over a player at z 100 gives (2500, 0,
        // 100) for a length of 2500.
        point = hkvVec3(s.x, s.y, pp.z) + h * length;
    } else if (hit.eHitType == VisPhysicsHit_t::VIS_PHYSICSHIT_STATICGEOMETRY) {
        // True for geometry on the camera's side of the player and above the player's position,
        // such as a roof: with the player at the origin, e at (2000, 0, 0) and a hit at (-100, 0,
        // 150), the dot product is -200000.
        const bool between = (e - pp).dot(hit.vImpactPoint - pp) < 0.0f && hit.vImpactPoint.z > pp.z;
        if (between) {
            hkvVec3 dir = ray;
            (void)dir.normalizeIfNotZero();
            VisPhysicsHit_t second;
            // The second trace starts as far along the ray as the player is from the camera, and
            // skips the object already hit, so what blocks the view doesn't catch the aim.
            const hkvVec3 from = s + dir * (pp - s).getLength();
            if (world.TraceLine(from, e, me, static_cast<VisBaseEntity_cl*>(hit.pHitObject), &second)) {
                // The previous aim stays; on request the cursor goes back
                // to where the previous target shows on the screen.
                float x = 0.0f, y = 0.0f, depth = 0.0f;
                const VisRenderContext_cl* context = VisRenderContext_cl::GetMainRenderContext();
                if (moveCursor && context && context->Project2D(m_vAimTarget, x, y, depth))
                    VInputManagerPC::GetMouse().SetPosition(x, y);
                // This exit leaves m_fAimTime as it was. If it is taken for more than a second,
                // the next aim found jumps instead of gliding.
                aimPoint = m_vAimPoint;
                aimTarget = m_vAimTarget;
                return m_vAimPoint;
            }
            // The point is drawn back 10 units towards the camera so that it stands in front of
            // the surface: a wall hit at x 1000, seen along x, gives 990.
            point = atPlayerHeight(second.vImpactPoint - h * 10.0f);
        } else {
            point = ray.dot(hit.vImpactPoint - d0) > 0.0f ? atPlayerHeight(hit.vImpactPoint - h * 10.0f) : d0;
        }
    } else if (hit.eHitType == VisPhysicsHit_t::VIS_PHYSICSHIT_TERRAIN_OR_MESH) {
        // Terrain keeps the height of the impact, unlike static geometry, whose points are moved
        // to the player's height.
        point = ray.dot(hit.vImpactPoint - d0) > 0.0f ? hit.vImpactPoint : d0;
    } else if ((hit.eHitType == VisPhysicsHit_t::VIS_PHYSICSHIT_PHYSICSOBJECT ||
                hit.eHitType == VisPhysicsHit_t::VIS_PHYSICSHIT_ENTITY) &&
               dynamic_cast<CMover*>(static_cast<VisBaseEntity_cl*>(hit.pHitObject))) {
        // Pointing at any part of a mover aims at its position, not at the spot the ray touched.
        point = static_cast<CMover*>(static_cast<VisBaseEntity_cl*>(hit.pHitObject))->GetPosition();
    } else {
        point = atPlayerHeight(hit.vImpactPoint - h * 10.0f);
    }
    // Stored before the smoothing changes point, because the cursor correction above projects this
    // unsmoothed target.
    m_vAimTarget = point;
    // Smoothing: the aim follows the point at a speed that grows from 100
    // to 700; after a pause of more than a second it jumps.
    const float dt = FrameSeconds();
    if (now - m_fAimTime > 1.0f || m_fAimTime < 0.0f) {
        m_fAimSpeed = 100.0f;
    } else {
        // The speed grows by 1400 a second, so it takes about 0.43 seconds from 100 to 700. A
        // frame of 0.02 seconds raises 100 to 128 and allows a step of 2.56 units.
        m_fAimSpeed = std::min(m_fAimSpeed + dt * 700.0f * 2.0f, 700.0f);
        const float limit = m_fAimSpeed * dt;
        hkvVec3 delta(point.x - m_vAimPoint.x, point.y - m_vAimPoint.y, 0.0f);
        const float distance = delta.getLength();
        if (distance > limit && distance > 0.0f) {
            // Only x and y are limited: from (0, 0) towards (30, 40) with a limit of 5 the aim
            // moves to (3, 4). The height stays that of the last aim unless FindGround finds
            // ground for the new spot. A target within the limit is taken whole, height included.
            point = m_vAimPoint + delta * (limit / distance);
            hkvVec3 ground = point;
            if (CMoverEx::FindGround(ground, 200.0f)) point.z = ground.z;
        }
    }
    // Set only now, since the pause test above needs the time of the previous aim.
    m_fAimTime = now;
    m_vAimPoint = point;
    aimPoint = point;
    aimTarget = m_vAimTarget;
    return point;
}

void CMySkillList::DrawShotTraces() const {
    static constexpr std::uint32_t kColours[3] = {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u};
    // The clamp keeps the loop inside the array whatever the counter holds.
    const int n = std::clamp(m_iShotTraceCount, 0, kShotTraces);
    for (int i = 0; i < n; ++i) {
        const hkvVec3* p = m_ShotTraces[i];
        VisGame_cl::DrawDebugLine(p[0], p[1], kColours[0], 5.0f);
        // From the muzzle to the camera, raised by 5 at both ends so that it doesn't cover the
        // line of the shot.
        VisGame_cl::DrawDebugLine(p[0] + hkvVec3(0, 0, 5), p[3] + hkvVec3(0, 0, 5), kColours[1], 3.0f);
        // A single point can't be drawn as a line, so the hit point is shown as a short upright
        // stroke, 2 units high.
        VisGame_cl::DrawDebugLine(hkvVec3(p[2].x, p[2].y, p[2].z - 1.0f), hkvVec3(p[2].x, p[2].y, p[2].z + 1.0f),
                                  kColours[2], 5.0f);
    }
}

// Attack-judgment execution: the target of a judgment, its kind's handling
// (projectiles, traps, summons, chains, area searches) in server and
// test-client mode, the attack area and the candidate search.
#include "Combat/AttackJudgment.h"

#include <cmath>
#include <cstring>

#include "Camera/CLogicCamera_cl.h"
#include "Combat/CMySkillList.h"
#include "Engine/VisSkeleton.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/ActionTrigger.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePluginComponents.h"
#include "Manager/COptionManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Scene/GameWorldManager.h"
#include "System/General.h"
#include "Table/Rows/TB_SKILL.h"
#include "Win32/CrtRandom.h"
#include "System/FrameStageClock.h"

namespace {

constexpr float kBoneRadToDeg = 57.295776f;

constexpr float kDegToRad = 0.017453292f;

CQMSocket& Socket() { return CPacketParser::GetInstance().GetSocket(); }

// The main camera's orientation (Euler degrees) and its aim offset angle.
hkvVec3 CameraOrientation() {
    if (!g_spMainCamera) return {};
    hkvVec3 o = g_spMainCamera->GetOrientation();
    // The sum is wrapped by a single subtraction: 350 plus an aim angle of 20 gives 10. A negative
    // sum is left as it is.
    o.z += g_spMainCamera->m_fAimAngle;
    if (o.z > 360.0f) o.z -= 360.0f;
    return o;
}

float CameraLookYaw() {
    hkvVec3 look;
    if (g_spMainCamera) g_spMainCamera->GetLookDirection(look);
    return CMover::GetYawFromVector(look.x, look.y);
}


// A random whole offset from -n to n - 1: for n = 5 the span is 10, the remainder runs from 0 to 9
// and the result from -5 to 4. For n of 0 or less the result is 0 and no random number is drawn.
std::int16_t DrawSpread(int n, const char* what) {
    if (n <= 0) return 0;
    const int span = ClampDivisor(2 * n, what);
    return static_cast<std::int16_t>(QmRand() % span - n);
}

// Living movers pass as well, despite the name. A dead one passes only as a gimmick monster, or
// while its life state is 1 and some of its die delay is left.
bool IsDeadButHittable(CMoverEx& candidate) {
    if (!candidate.IsStatus(CMoverEx::ST_DEAD)) return true;
    if (const auto* monster = dynamic_cast<const CMonster*>(&candidate); monster && monster->IsGimmickKind()) return true;
    return candidate.GetLifeState() == 1 && candidate.GetDieDelay() > 0.0f;
}

}  // namespace

// ---- Shared pieces ---------------------------------------------------------------------

ActionTriggerHandle HandleOf(CMoverEx* caster, const ActionTrigger* trigger) {
    auto* detector = caster ? static_cast<AnimationTriggerDetectorComponent*>(caster->GetComponentOfType(
                                  V_RUNTIME_CLASS(AnimationTriggerDetectorComponent)))
                            : nullptr;
    VActionResourceLump* lump = detector ? detector->GetActionList() : nullptr;
    ActionTriggerHandle handle = lump ? ActionTriggerHandle::Find(lump, trigger) : ActionTriggerHandle();
    // Reached when the caster is null, has no detector or action list, or its list does not yield
    // the trigger. The cast is needed because Hold takes a non-const pointer.
    if (!handle && trigger) handle = ActionTriggerHandle::Hold(const_cast<ActionTrigger*>(trigger));
    return handle;
}

// Rotates x and y and leaves z alone. At yaw 0 the vector (0, -1, 0) stays as it is, and at yaw 90
// it becomes (1, 0, 0).
hkvVec3 TurnByYaw(const hkvVec3& v, float yawDegrees) {
    const float c = std::cos(yawDegrees * kDegToRad), s = std::sin(yawDegrees * kDegToRad);
    return hkvVec3(c * v.x - s * v.y, s * v.x + c * v.y, v.z);
}

std::string TriggerText(const char (&field)[128]) { return std::string(field, strnlen(field, sizeof field)); }

bool MoverCanBeHit(const CMoverEx& mover, int hitType, int skillType) {
    return mover.IsVisible() && mover.CanBeHit(hitType, skillType);
}

int GetJudgmentKind(const AttackJudgmentTrigger& trigger) {
    const int kind = trigger.judgmentKind;
    return kind >= 0 && kind <= 7 ? kind : JUDGE_MELEE;
}

bool IsTestClientMode() { return CGeneral::GetInstance().m_iTestClient != 0; }

// The count is both the index written and the number of entries, so it moves only after a
// successful write. When the list is full, neither the arrays nor the count change, which lets
// callers ignore the result.
bool PushAttackTarget(std::uint8_t& count, std::uint32_t id, std::uint8_t reaction, std::uint8_t hitPart) {
    if (count >= kAttackTargetSlots) {
        CDebugLog::ShowLog(1, "Attack target %u dropped: the target list already holds %d entries.",
                           static_cast<unsigned>(id), static_cast<int>(count));
        return false;
    }
    CMySkillList::GetInstance().SetAttackTarget(count, id, reaction, hitPart);
    ++count;
    return true;
}

// Keeps a later remainder or division by the value from dividing by zero: 0 and negative values
// become 1.
int ClampDivisor(int value, const char* what) {
    if (value >= 1) return value;
    CDebugLog::ShowLog(1, "Skill data: %s is %d, 1 is used instead.", what, value);
    return 1;
}

// Shapes 0 and 1 fill the whole base of the area, and shape 1 adds the box's width and length. Any
// other shape sets only the two heights, so the caller must pass an area that is already
// initialised.
void ComputeSkillDirection(const CMoverEx* caster, const hkvVec3& origin, float yaw, int shape,
                           const AttackJudgmentTrigger& t, tagATTACK_AREA& out) {
    (void)caster;  // an akashic transformation of effect kind 1 would scale the radius here
    const float radius = t.radius;
    const hkvVec3 offset(t.areaOffsetX, t.areaOffsetY, t.areaOffsetZ);
    if (shape == 0 || shape == 1) {
        out.shape = static_cast<std::uint8_t>(shape);
        const hkvVec3 turned = TurnByYaw(offset, yaw);
        out.centre[0] = origin.x + turned.x;
        out.centre[1] = origin.y + turned.y;
        out.centre[2] = origin.z + turned.z;
        out.yaw = yaw;
        out.value17 = t.areaExtraValue;
        out.radius = radius;
        // The trigger holds the full opening angle and the area the angle to either side of the
        // facing: 90 becomes 45.
        out.halfAngle = t.areaAngle / 2.0f;
        const hkvVec3 facing = TurnByYaw(hkvVec3(0.0f, -1.0f, 0.0f), yaw);
        out.facing[0] = facing.x;
        out.facing[1] = facing.y;
        if (shape == 1) {
            out.width = t.boxWidth;
            out.length = t.boxLength;
        }
    }
    // The offset's z can be used unturned because a yaw turn does not change it. With an origin at
    // height 100, an offset of -20 and an area height of 150, the area reaches from 80 to 230.
    out.bottomHeight = origin.z + offset.z;
    out.topHeight = out.bottomHeight + t.areaHeight;
}

void CollectSkillCandidates(CMoverEx* caster, int filter, std::vector<CMoverEx*>& out,
                            const tagATTACK_AREA* within, std::uint32_t keepId) {
    out.clear();
    if (!g_pObjectMng) return;
    filter &= 0xFF;
    // The caster alone is the answer here, so neither the area nor keepId is looked at.
    if (filter == 1) {
        if (caster) out.push_back(caster);
        return;
    }
    // Which movers a filter takes: the caster or not, and the side test.
    struct Rule {
        int filter;
        bool withCaster;
        int side;  // 0 none, 1 enemies only, 2 non-enemies only
    };
    static constexpr Rule kRules[] = {{4, false, 0}, {5, true, 0}, {3, true, 1}, {6, false, 2}};
    // The rule for a filter that is not in the table, such as 2: the caster is not left out of the
    // collection, and enemies are dropped afterwards.
    Rule rule{filter, true, 2};
    for (const Rule& r : kRules)
        if (r.filter == filter) rule = r;
    // Room for every mover: the caller keeps the list between judgments, so
    // it grows with the crowd, not with the largest hit.
    const std::size_t movers =
        1 + static_cast<std::size_t>(g_pObjectMng->GetPlayerCount()) + static_cast<std::size_t>(g_pObjectMng->GetMonsterCount());
    if (out.capacity() < movers) out.reserve(movers);
    g_pObjectMng->CollectMovers(out, rule.withCaster ? nullptr : caster, within, keepId);
    // Without a caster there is nobody to judge sides from, so the collected movers are returned
    // with no side test.
    if (rule.side == 0 || !caster) return;
    // Erases each mover whose enemy state differs from the wanted one: side 1 keeps those the
    // caster counts as enemies, side 2 keeps the others.
    std::erase_if(out, [&](CMoverEx* m) { return caster->IsEnemyOf(m) != (rule.side == 1); });
}

// ---- CMySkillList: judgments ---------------------------------------------------------------

void CMySkillList::SetAttackTarget(int index, std::uint32_t id, std::uint8_t reaction, std::uint8_t hitPart) {
    // The three arrays are parallel: one index describes one target, so id, reaction and hit part
    // must be written together. An index for which no slot is returned writes nothing.
    if (std::uint32_t* slot = AttackTargetSlot(g_dwAttackTarget, index)) *slot = id;
    if (std::uint8_t* slot = AttackTargetSlot(g_bAttackTargetReactionType, index)) *slot = reaction;
    if (std::uint8_t* slot = AttackTargetSlot(g_byAttackTargetHitPart, index)) *slot = hitPart;
}

// IsAttackDecision reports a hit with 0. The area is passed on as non-const, so the decision may
// change it; SearchAreaTargets reads the hit part only after this test.
bool CMySkillList::IsTargetInAttackArea(CMoverEx* mover, tagATTACK_AREA& area, int hitType, std::uint8_t skillType) {
    return mover && MoverCanBeHit(*mover, hitType, skillType) && mover->IsAttackDecision(area) == 0;
}

// Picks the origin of the search and, for a melee judgment with a bone name, may turn the mover to
// face along the bone while the search runs. SearchSkillTargets reads the yaw from the mover
// itself, which is why it is changed there and not passed as an argument. Both yaws are put back
// afterwards, so a return added in between would leave the mover turned.
int CMySkillList::ResolveSkillTarget(CMoverEx* mover, AttackJudgmentTrigger* trigger, const TB_SKILL* skill,
                                     std::uint8_t& count) {
    if (!trigger || !mover) {
        CDebugLog::ShowLog(0, "스킬 타겟 정보 얻을 ActionEvent가 없음.");
        return kNoJudgmentTrigger;
    }
    const float yaw = mover->GetYaw();
    const float targetYaw = mover->GetTargetYaw();
    hkvVec3 origin = mover->GetPosition();
    if (GetJudgmentKind(*trigger) == JUDGE_MELEE && trigger->boneName[0] != '\0') {
        char bone[sizeof trigger->boneName];
        std::memcpy(bone, trigger->boneName, sizeof bone);
        // The name may fill its whole field without an end, so the copy is always terminated; such
        // a name loses its last character.
        bone[sizeof bone - 1] = '\0';
        // A skeleton bone gives the origin and, by its turn, the yaws the
        // search faces; a hit volume's bone only the origin.
        hkvVec3 bonePos;
        hkvMat3 boneRotation;
        if (mover->GetBoneWorldSpaceTransformation2(bone, bonePos, boneRotation, false)) {
            origin = bonePos;
            float x = 0.0f, y = 0.0f, z = 0.0f;
            hkvEulerUtil::ConvertMat3ToEuler_Rad(boneRotation, x, y, z);
            // Radians to degrees plus a quarter turn: a bone turned by 0.5 radians gives about
            // 28.6 + 90 = 118.6 degrees.
            const float boneYaw = z * kBoneRadToDeg + 90.0f;
            mover->SetYaw(boneYaw);
            mover->SetTargetYaw(boneYaw);
        } else if (mover->GetBoneWorldSpaceTransformation2(bone, bonePos)) {
            origin = bonePos;
        }
    }
    const int result = SearchSkillTargets(mover, origin.x, origin.y, origin.z, trigger, skill, count);
    mover->SetYaw(yaw);
    mover->SetTargetYaw(targetYaw);
    return result;
}

// Carries out one judgment by its kind. The return value is a status, not a number of targets: 0
// when handled, -1 when there is nothing to judge now (a delayed projectile or JUDGE_NONE), and
// kNoJudgmentTrigger without a mover or trigger. Targets found by an area search come back through
// the count and the attack target arrays.
int CMySkillList::SearchSkillTargets(CMoverEx* mover, float x, float y, float z, AttackJudgmentTrigger* trigger,
                                     const TB_SKILL* skill, std::uint8_t& count) {
    const FrameStageClock::Scope stageScope(FrameStageClock::Stage::Combat);
    if (!trigger || !mover) {
        CDebugLog::ShowLog(0, "스킬 타겟 정보 얻을 ActionEvent가 없음.");
        return kNoJudgmentTrigger;
    }
    hkvVec3 origin(x, y, z);
    const std::uint32_t skillId = skill ? skill->key : 0;
    const std::uint16_t attackId = trigger->m_wID;
    SkillInfoPair info{skillId, HandleOf(mover, trigger), attackId};
    const bool testClient = IsTestClientMode();
    const bool local = mover->IsLocalControl();
    const int kind = GetJudgmentKind(*trigger);

    switch (kind) {
        case JUDGE_PROJECTILE:
        case JUDGE_PROJECTILE_OFFSET: {
            hkvVec3 facing = mover->GetFacingVector();
            hkvVec3 camera = CameraOrientation();
            float yaw = mover->GetYaw();
            float pitch = mover->GetTargetPitch();
            // First pass of a delayed projectile: the aim of this moment is stored with the mover
            // and nothing is launched. A later pass with the flag cleared finds the record by its
            // attack id and fires with the stored aim, wherever the mover has turned since.
            if (GetDelayedProjectileFlag() && trigger->projectileDelay > 0.0f) {
                auto* record = new SDelayedProjectile;
                record->trigger = info.trigger;
                record->attackId = attackId;
                record->skillId = skillId;
                record->delay = trigger->projectileDelay;
                record->origin = origin;
                record->facing = facing;
                record->cameraOrientation = camera;
                record->yaw = yaw;
                record->pitch = pitch;
                mover->SetDelayedProjectile(record);
                return -1;
            }
            if (!GetDelayedProjectileFlag()) {
                // The values are copied out before the record is deleted. With no record, the
                // projectile uses the mover's present aim.
                if (SDelayedProjectile* record = mover->GetUsedDelayedProjectile(attackId)) {
                    origin = record->origin;
                    facing = record->facing;
                    camera = record->cameraOrientation;
                    yaw = record->yaw;
                    pitch = record->pitch;
                    mover->DeleteDelayedProjectile(record);
                }
            }
            // Drawn after the delay branch, so a delayed projectile gets its spread when it is
            // fired, not when it is recorded.
            const std::int16_t spreadX = DrawSpread(trigger->randomSpreadX, "twice the spread X");
            const std::int16_t spreadY = DrawSpread(trigger->randomSpreadY, "twice the spread Y");
            if (testClient || !mover->IsAttackJudgmentValid(trigger)) {
                // The spread reaches the launch through the mover, not as arguments, and is set
                // back to 0 afterwards so that it does not carry over to a later one.
                mover->SetCurRandomShootProjectileDirX(spreadX);
                mover->SetCurRandomShootProjectileDirY(spreadY);
                LaunchProjectile(mover, trigger, skill, origin, facing, yaw, pitch, count);
                mover->SetCurRandomShootProjectileDirX(0);
                mover->SetCurRandomShootProjectileDirY(0);
                return 0;
            }
            // A mover that is not controlled here sends nothing, and the judgment still counts as
            // handled.
            if (!local) return 0;
            const int aimKind = skill ? skill->aimKind : 0;
            const CControlOption& control = COptionManager::GetInstance().m_Control;
            if (trigger->aimingRule == 0 && control.cameraMode != 0 && !control.cameraLookAtToAttack && aimKind != 1) {
                camera = mover->GetOrientation();
                camera.x = mover->GetYaw() + 180.0f;
            }
            // Must come after the orientation is chosen, since it replaces z in either case,
            // including the aim angle added by CameraOrientation.
            camera.z = pitch;
            if (aimKind == 1) yaw = CameraLookYaw();
            if (mover->GetSkillType(skill) == 11) {
                hkvVec3 aimPoint, aimTarget;
                GetMouseAimPoint(aimPoint, aimTarget, false);
                // For this skill type the camera argument carries the aim target, raised by 30, in
                // place of angles. It is set last because the pitch written to z above would
                // otherwise spoil the point.
                camera = aimTarget;
                camera.z += 30.0f;
            }
            (void)Socket().SendSkillTargetInfo(*mover, skillId, attackId, origin, camera, facing, yaw, pitch, spreadX,
                                               spreadY);
            return 0;
        }
        case JUDGE_TRAP: {
            // Outside test-client mode a valid judgment places no trap here: a locally controlled
            // mover sends its aim, any other does nothing. The remaining cases go on to
            // PlaceTraps.
            if (!testClient && mover->IsAttackJudgmentValid(trigger)) {
                if (local) {
                    const int aimKind = skill ? skill->aimKind : 0;
                    const float yaw = aimKind == 1 ? CameraLookYaw() : mover->GetYaw();
                    (void)Socket().SendSkillTargetInfo(*mover, skillId, attackId, origin, CameraOrientation(),
                                                       mover->GetFacingVector(), yaw, mover->GetTargetPitch(), 0, 0);
                }
                return 0;
            }
            PlaceTraps(mover, trigger, info, origin);
            return 0;
        }
        case JUDGE_SUMMON: {
            tagATTACK_AREA area{};
            ComputeSkillDirection(mover, origin, mover->GetYaw(), trigger->areaShape, *trigger, area);
            hkvVec3 point(area.centre[0], area.centre[1], area.centre[2]);
            // Scatters the point in whole units on each axis: a radius of 300 gives n = 301, a
            // span of 602 and offsets from -301 to 300. The extra 1 keeps the span at 2 for a
            // radius of 0. The axes are drawn separately, so the points fill a square and its
            // corners lie beyond the radius.
            const int n = static_cast<int>(area.radius) + 1;
            const int span = ClampDivisor(2 * n, "twice the radius + 1");
            point.x += static_cast<float>(QmRand() % span - n);
            point.y += static_cast<float>(QmRand() % span - n);
            (void)GameWorldManager::GetInstance().SnapToGround(point, 200.0f);
            float yaw = mover->GetTargetYaw() + trigger->areaAngle;
            // One step back is taken above 180: 170 plus an angle of 30 gives 200 and becomes
            // -160.
            if (yaw > 180.0f) yaw -= 360.0f;
            const auto monsterId = static_cast<std::uint32_t>(trigger->summonMonsterId);
            // Outside test-client mode no monster is created here; the locally controlled mover
            // sends the spawn request with the finished point and yaw.
            if (!testClient) {
                if (local)
                    (void)Socket().send_eSUB_CMD_MONSTER_CLIENT_SPAWN(point.x, point.y, point.z, yaw, monsterId,
                                                                      mover->GetID());
                return 0;
            }
            if (!g_pObjectMng) return 0;
            // The id is used up even when the creation fails, so ids may have gaps but are not
            // handed out twice by this line.
            const std::uint32_t id = CMover::m_sCreateMonsterID++;
            CMonster* monster = g_pObjectMng->CreateMonster(point, id, monsterId, nullptr, nullptr);
            if (!monster) return 0;
            monster->SetYaw(yaw);
            monster->m_dwOwnerID = mover->GetID();
            monster->m_byOwnerType = mover->GetType();
            monster->SetNation(mover->GetNation());
            return 0;
        }
        case JUDGE_NONE: return -1;
        default: break;
    }

    // Melee, chain lightning and the melee that ignores defence type 3.
    if (skill && skill->targetPositionKind == 2 && mover->IsMyPlayer()) (void)mover->GetSkillTargetPosition(origin);
    // Built after the target position step above, which may move the origin. It starts zeroed
    // because ComputeSkillDirection leaves most fields untouched for shapes other than 0 and 1.
    tagATTACK_AREA area{};
    ComputeSkillDirection(mover, origin, mover->GetYaw(), trigger->areaShape, *trigger, area);
    if (kind == JUDGE_CHAIN) {
        if (testClient)
            LaunchChainLightning(mover, area, trigger, info, count, skill);
        else if (local)
            (void)Socket().SendSkillAim(*mover, skillId, attackId, CameraOrientation());
        return 0;
    }
    SearchAreaTargets(mover, area, trigger, count, skill);
    return 0;
}

// Tests the candidates against the area and stores the hits, keeping the nearest to the caster
// once the skill's target limit is reached. New entries are added after those already counted.
void CMySkillList::SearchAreaTargets(CMoverEx* caster, tagATTACK_AREA& area, const AttackJudgmentTrigger* trigger,
                                     std::uint8_t& count, const TB_SKILL* skill) {
    if (!caster || !trigger) return;
    const auto reaction = static_cast<std::uint8_t>(trigger->reactionKind & 0xFF);
    const int filter = static_cast<int>(trigger->targetFilter & 0xFF);
    if (filter == 1) {
        (void)PushAttackTarget(count, caster->GetID(), reaction, kNoHitPart);
        return;
    }
    // The member list is reused to save allocations. A second search started on the same object
    // inside the loop would clear the list being walked, so nothing called from there may do so.
    std::vector<CMoverEx*>& candidates = m_Candidates;
    const std::uint32_t rideId = caster->GetRideBoundID();
    // Only the movers within the area's reach, and the ride: the area test
    // refuses every other one, and the checks before it change nothing.
    CollectSkillCandidates(caster, filter, candidates, &area, rideId);
    float distance[kAttackTargetSlots];
    // Starts at the largest float, so an entry whose distance is not recorded in this search
    // counts as the farthest and gives way first.
    std::fill(std::begin(distance), std::end(distance), 3.4028235e38f);
    const hkvVec3 from = caster->GetPosition();
    // Never above the array size, whatever the skill says; without a skill all slots may be used.
    // A limit of 0 stores no area hits.
    const int cap = std::min<int>(skill ? skill->maxTargets : kAttackTargetSlots, kAttackTargetSlots);
    const std::uint8_t skillType = skill ? skill->type : 0;
    const bool ignoreDefence3 = GetJudgmentKind(*trigger) == JUDGE_MELEE_IGNORE_DEF3;
    for (CMoverEx* candidate : candidates) {
        if (!IsDeadButHittable(*candidate)) continue;
        if (caster->CheckReactionTarget(static_cast<int>(trigger->targetFilter), candidate, false) == 0) continue;
        if (ignoreDefence3 && candidate->GetDefenseType() == 3) continue;
        if (IsTargetInAttackArea(candidate, area, static_cast<int>(trigger->hitType), skillType)) {
            const hkvVec3 d = candidate->GetPosition() - from;
            // The square is enough because distances are only compared with each other. It is
            // measured from the caster, not from the centre of the area.
            float dist = d.x * d.x + d.y * d.y + d.z * d.z;
            if (count < cap) {
                // Must be stored before the push, which raises the count that serves as the index
                // here.
                distance[count] = dist;
                (void)PushAttackTarget(count, candidate->GetID(), reaction, area.hitPart);
                continue;
            }
            // The cap is reached: the candidate replaces a farther entry, and
            // the displaced entry goes on to the following indices. The hit
            // part moves with its id.
            std::uint32_t id = candidate->GetID();
            std::uint8_t part = area.hitPart;
            // Each swap leaves the farther entry in hand, so the farthest one drops out at the
            // end. With a cap of 2, stored distances 6 and 9 and a new 5, the list becomes 5 and 6
            // and the 9 is lost. The reaction needs no swap among this search's entries, since
            // they all share one.
            for (int i = 0; i < cap; ++i) {
                if (distance[i] > dist) {
                    std::swap(distance[i], dist);
                    std::swap(g_dwAttackTarget[i], id);
                    std::swap(g_byAttackTargetHitPart[i], part);
                }
            }
        } else if (rideId != 0 && candidate->GetID() == rideId) {
            (void)PushAttackTarget(count, candidate->GetID(), reaction, kNoHitPart);
            // The ride is taken as a target although the area test refused it, without a hit part
            // and even beyond the skill's limit while a slot is free. The caster is then separated
            // from it.
            caster->DetachRide();
        }
    }
    // Drops the mover pointers so that none outlive this search, while the list keeps its capacity
    // for the next one.
    candidates.clear();
}

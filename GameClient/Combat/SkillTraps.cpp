// Traps of trap judgments (random traps from the shared random table, lines
// of traps, single traps), the trap entity set-up, and the local creation of
// a linked summon's monster.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <map>
#include <string>

#include "Combat/AttackJudgment.h"
#include "Combat/CMySkillList.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/Monster/MonsterPresentation.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/ActionTrigger.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePluginComponents.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/GameProjectile.h"
#include "GamePlugin/VEventBoxes.h"
#include "GamePlugin/SystemOption.h"
#include "Engine/VisGame.h"
#include "System/GameSoundSystem.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_SKILL.h"
#include "Win32/CrtRandom.h"

namespace {

// Places a judgment's traps as FlareHole_cl entities and creates the monster of a summon trigger.
// PlaceTraps chooses between random, line and single traps and queues the shots that are due
// later. Each kind works out a position, has CreateTrapEntity build the trap and passes it to
// FinishTrap, which enters it in a registry kept by caster ID. That registry limits how many traps
// a caster holds, ending the oldest to make room. SpawnTriggerMonster stands apart: it finds a
// place, creates the monster and sets its owner, skill and fade without using the registry.
constexpr char kTrapSoundProject[] = "Sounds/QM_Project";



// The traps each caster holds, by caster ID: the local player keeps up to
// two, an installation-skill caster one, any other caster up to eight.
struct HeldTraps {
    // Kept oldest first, as new traps go to the back and room is made at the front.
    std::vector<VSmartPtr<FlareHole_cl>> traps;
    // Tells whether the trap registered last came from an installation skill.
    bool installation = false;
};
std::map<std::uint32_t, HeldTraps>& TrapRegistry() {
    static std::map<std::uint32_t, HeldTraps> registry;
    return registry;
}

void DropEndedTraps(HeldTraps& held) {
    std::erase_if(held.traps, [](const VSmartPtr<FlareHole_cl>& t) { return !t || t->IsRemoved(); });
}

// A local player holding traps A and B who places C loses A and keeps B and C.
void RegisterTrap(CMoverEx* caster, FlareHole_cl* trap, bool installation) {
    if (!caster || !trap) return;
    HeldTraps& held = TrapRegistry()[caster->GetID()];
    // Must run before the count, or traps that have already ended would use up the limit and push
    // out live ones.
    DropEndedTraps(held);
    const std::size_t limit = installation ? 1 : caster->IsMyPlayer() ? 2 : 8;
    // A loop, since the limit can shrink: a player with two traps who places an installation trap,
    // limit 1, has both ended.
    while (held.traps.size() >= limit) {
        if (held.traps.front()) held.traps.front()->End();
        held.traps.erase(held.traps.begin());
    }
    held.traps.emplace_back(trap);
    held.installation = installation;
}

// An installation skill is one whose skill type is 4; a current skill of 0 or below counts as
// none.
bool IsInstallationSkillActive(const CMoverEx& caster) {
    const TB_SKILL* row = caster.GetCurSkillRow() > 0 ? CTableManager::FindSkill(caster.GetCurSkillRow()) : nullptr;
    return row && caster.GetSkillType(row) == 4;
}

bool HoldsInstallationTrap(const CMoverEx& caster) {
    // Uses find and not the index operator, so asking about a caster does not create an entry.
    auto it = TrapRegistry().find(caster.GetID());
    if (it == TrapRegistry().end()) return false;
    // Ended traps are dropped first, so that one which has run out does not keep a new one from
    // being placed.
    DropEndedTraps(it->second);
    return it->second.installation && !it->second.traps.empty();
}

// While the scope visualizer is on, the caster's trigger detector records the
// trap's scope (its place, the yaw, the judgment, its place in the series).
void BuildTrapScope(CMoverEx* caster, const hkvVec3& position, float yaw, const AttackJudgmentTrigger* t, int index) {
    if (!caster || !AnimationTriggerDetectorComponent::IsScopeVisualizerEnabled()) return;
    if (auto* detector = static_cast<AnimationTriggerDetectorComponent*>(
            caster->GetComponentOfType(V_RUNTIME_CLASS(AnimationTriggerDetectorComponent))))
        detector->BuildExtraScopeObjectForTrap(position, yaw, t, caster, index);
}

void FinishTrap(FlareHole_cl* trap, CMoverEx* caster, const SkillInfoPair& skill, bool installation) {
    // Takes the null of a failed CreateTrapEntity, so the callers can pass its result straight on.
    if (!trap) return;
    trap->SetSkillInfo(skill.skillId, skill.attackId);
    trap->SetTestClient(IsTestClientMode());
    RegisterTrap(caster, trap, installation);
}

}  // namespace

// Forgets every held trap (tests and world changes).
void ClearHeldTraps() { TrapRegistry().clear(); }

FlareHole_cl* FindSkillTrap(std::uint32_t casterId, std::uint32_t sessionId) {
    // The callback captures nothing, so the IDs sought and the result travel through the context
    // pointer.
    struct Search {
        std::uint32_t casterId, sessionId;
        FlareHole_cl* found;
    } search{casterId, sessionId, nullptr};
    VisGame_cl::ForEachEntity(
        [](VisBaseEntity_cl* entity, void* context) {
            auto* s = static_cast<Search*>(context);
            auto* trap = dynamic_cast<FlareHole_cl*>(entity);
            // The callback cannot stop the walk; once a trap is found, the remaining entities are
            // passed over and the first match stands.
            if (s->found || !trap || trap->IsRemoved() || trap->GetSessionID() != s->sessionId) return;
            const CMover* caster = trap->GetCaster();
            if (caster && caster->GetID() == s->casterId) s->found = trap;
        },
        &search);
    return search.found;
}

FlareHole_cl* CreateTrapEntity(const hkvVec3& position, const hkvVec3& direction, CMoverEx* caster,
                               const AttackJudgmentTrigger* t) {
    (void)direction;
    if (!t || !caster) return nullptr;
    // The order is 1, 3, 2: the index here is the shape number given to SetParticle, so
    // particleName3 belongs to shape 1.
    std::string names[3] = {TriggerText(t->particleName1), TriggerText(t->particleName3), TriggerText(t->particleName2)};
    if (auto* player = dynamic_cast<CPlayer*>(caster))
        for (std::string& name : names)
            if (!name.empty()) (void)player->GetEqualizerProjectileFxFileName(name);
    const bool shown = AreSkillEffectsShown(caster, *t);
    // Created at the zero position; SetupTrap puts it in its real place once the values are set.
    auto* trap = dynamic_cast<FlareHole_cl*>(VisGame_cl::CreateEntity("FlareHole_cl", hkvVec3()));
    if (!trap) return nullptr;
    // When effects are hidden, a named shape is set with null in place of its name. A shape
    // without a name is not set at all.
    for (int shape = 0; shape < 3; ++shape)
        if (!names[shape].empty()) trap->SetParticle(shape, shown ? names[shape].c_str() : nullptr);
    if (const std::string sound = TriggerText(t->hitSoundName); !sound.empty()) trap->SetExplodeSound(sound.c_str());
    trap->SetValue(22, static_cast<float>(t->value22));
    trap->SetValue(29, static_cast<float>(t->value29));
    // The minimum time counts only with its flag; otherwise the interval is 0.
    trap->SetInfluenceInterval(t->minimumTimeFlag ? t->minimumTime : 0.0f);
    trap->SetInfluenceRadius(t->radius);
    trap->SetExplodeType(t->explodeType);
    trap->SetShapeBytes(static_cast<std::uint8_t>(t->hitType & 0xFF), static_cast<std::uint8_t>(t->areaShape & 0xFF));
    // 32-bit values of the trigger that the trap reads as floats.
    const float range[9] = {t->value120, t->value121, t->value122, std::bit_cast<float>(t->value123),
                            std::bit_cast<float>(t->value124), std::bit_cast<float>(t->value125),
                            std::bit_cast<float>(t->value119), std::bit_cast<float>(t->value126),
                            std::bit_cast<float>(t->value127)};
    trap->SetExplodeRange(range);
    // bit_cast keeps the bits: 0x3F800000 is read as 1.0, where a plain conversion would give
    // 1065353216.
    trap->SetExplodeDelayTime(std::bit_cast<float>(t->value128));
    trap->SetExplodeFaction(t->value131);
    // Stays after the setters above, so that particles, radius, ranges and delay are in the trap
    // when it is set up.
    trap->SetupTrap(position, caster);
    if (const std::string loop = TriggerText(t->loopSoundName); !loop.empty()) {
        // The trap is given the playing loop sound together with its name. Of the start sound
        // below it gets only the name, and the sound object is dropped.
        trap->SetSoundObject(loop.c_str(), GameSoundSystem::GetInstance().PlaySound3D(kTrapSoundProject, loop.c_str(),
                                                                                      position, nullptr, 0.0f, -1.0f,
                                                                                      false));
    }
    if (const std::string start = TriggerText(t->startSoundName); !start.empty()) {
        (void)GameSoundSystem::GetInstance().PlaySound3D(kTrapSoundProject, start.c_str(), position, nullptr, 0.0f, -1.0f,
                                                         false);
        trap->SetStartSoundObject(start.c_str());
    }
    return trap;
}

// With an interval of 0.5 and a count of 5, one trap is placed now and the event carries the other
// 4. With no interval all 5 are placed at once and no event is made.
void CMySkillList::PlaceTraps(CMoverEx* caster, const AttackJudgmentTrigger* t, const SkillInfoPair& skill,
                              const hkvVec3& origin) {
    if (!caster || !t) return;
    const int shotType = t->trapPattern;
    if ((shotType == 1 || shotType == 2) && t->shotInterval > 0.0f && t->shotCount > 1) {
        auto* event = new DeferredAttackEvent;
        // Keeps the caster's ID and not its pointer, as the caster may be gone when the event
        // falls due. Origin and yaw are those of this moment.
        event->casterId = caster->GetID();
        event->trigger = skill.trigger;
        event->attackId = skill.attackId;
        event->interval = t->shotInterval;
        event->remaining = t->shotCount - 1;
        event->origin = origin;
        event->yaw = caster->GetTargetYaw();
        event->skill = skill;
        AddDeferredAttackEvent(event);
    }
    // Without an interval the whole count is placed in this call, so it is capped at 100; a count
    // of 0 places none in the two loops.
    const int now = t->shotInterval <= 0.0f ? std::min(t->shotCount, 100) : 1;
    if (shotType == 1) {
        for (int i = 0; i < now; ++i) CreateRandomTrap(t, caster, origin, caster->GetTargetYaw(), skill, i);
    } else if (shotType == 2) {
        // Line traps follow the caster's own yaw, while the random ones above follow its target
        // yaw.
        for (int i = 0; i < now; ++i) PlaceLineTrap(caster, t, skill, origin, caster->GetYaw(), i);
    } else {
        // Other patterns place a single trap and ignore count and interval.
        CreateSkillTrap(caster, t, skill, origin);
    }
}

void PlaceLineTrap(CMoverEx* caster, const AttackJudgmentTrigger* t, const SkillInfoPair& skill, const hkvVec3& origin,
                   float yaw, int index) {
    if (!caster || !t) return;
    tagATTACK_AREA area{};
    ComputeSkillDirection(caster, origin, yaw, t->areaShape, *t, area);
    const hkvVec3 centre(area.centre[0], area.centre[1], area.centre[2]);
    // The offset is the step between traps, turned with the yaw. With an offset of (0, -100, 0),
    // index 0 lies on the area's centre and index 3 lies 300 units from it.
    const hkvVec3 step = TurnByYaw(hkvVec3(t->offsetX, t->offsetY, t->offsetZ), yaw);
    const hkvVec3 position = centre + step * static_cast<float>(index);
    FinishTrap(CreateTrapEntity(position, hkvVec3(0, -1, 0), caster, t), caster, skill, false);
    BuildTrapScope(caster, position, yaw, t, 0);
}

// With distances 100 to 300, angle 45 and draws 450, 100 and 4: the span is 201, so d = 450 % 201
// + 100 = 148; a = 100 % 46 = 8, and the even third draw makes it -8. Both distance limits can be
// reached.
void ComputeRandomTrapPlacement(int r1, int r2, int r3, float minDistance, float maxDistance, float maxAngle, int& d,
                                int& a) {
    // A maximum below the minimum could make the span zero or negative, so it passes through
    // ClampDivisor before the remainder is taken.
    const int span = ClampDivisor(static_cast<int>(maxDistance - minDistance) + 1, "random trap distance range + 1");
    d = r1 % span + static_cast<int>(minDistance);
    a = r2 % ClampDivisor(static_cast<int>(maxAngle + 1.0f), "random trap max angle + 1");
    if (r3 % 2 == 0) a = -a;
}

void CMySkillList::CreateRandomTrap(const AttackJudgmentTrigger* t, CMoverEx* caster, const hkvVec3& origin, float yaw,
                                    const SkillInfoPair& skill, int index) {
    if (!t || !caster) return;
    // Three separate statements fix the order of the draws; as arguments of one call their order
    // would be unspecified, and distance, angle and side could swap their numbers.
    const std::uint32_t i1 = caster->GetRandomTrapIndex();
    const std::uint32_t i2 = caster->GetRandomTrapIndex();
    const std::uint32_t i3 = caster->GetRandomTrapIndex();
    const int r1 = SystemOption::nTrapRand(i1), r2 = SystemOption::nTrapRand(i2), r3 = SystemOption::nTrapRand(i3);
    CDebugLog::ShowLog(1, "CreateRandomTrap > [%d] %d, %d, %d ", static_cast<int>(i3), r1, r2, r3);
    int d = 0, a = 0;
    ComputeRandomTrapPlacement(r1, r2, r3, t->randomTrapMinDistance, t->randomTrapMaxDistance, t->randomTrapMaxAngle,
                               d, a);
    // The trigger's offset moves the centre first, turned by yaw alone; the random angle is added
    // only for the distance from that centre.
    const hkvVec3 base = origin + TurnByYaw(hkvVec3(t->offsetX, t->offsetY, t->offsetZ), yaw);
    const hkvVec3 position = base + TurnByYaw(hkvVec3(0.0f, -static_cast<float>(d), 0.0f), yaw + static_cast<float>(a));
    FinishTrap(CreateTrapEntity(position, hkvVec3(0, -1, 0), caster, t), caster, skill, false);
    BuildTrapScope(caster, position, caster->GetYaw(), t, index);
}

void CMySkillList::CreateSkillTrap(CMoverEx* caster, const AttackJudgmentTrigger* t, const SkillInfoPair& skill,
                                   const hkvVec3& given) {
    if (!caster || !t) return;
    const bool installation = IsInstallationSkillActive(*caster);
    // An installation trap still standing blocks the new one, so here the old trap is kept and not
    // replaced.
    if (installation && HoldsInstallationTrap(*caster)) return;
    hkvVec3 origin = given;
    if (installation) {
        hkvVec3 aimPoint, aimTarget;
        // An installation trap goes where the mouse aims, and the given point no longer serves as
        // origin.
        origin = GetMouseAimPoint(aimPoint, aimTarget, false);
    }
    // Comes after the mouse aim, so a stored target position can replace that too.
    if (t->useStoredTargetPosition) (void)caster->GetSkillTargetPosition(origin);
    tagATTACK_AREA area{};
    ComputeSkillDirection(caster, origin, caster->GetYaw(), t->areaShape, *t, area);
    hkvVec3 position(area.centre[0], area.centre[1], area.centre[2]);
    // A judgment of no kind uses the given x and y instead of the computed centre. With the height
    // rule below, the trap then stands exactly on the given point outside test-client mode.
    if (GetJudgmentKind(*t) == JUDGE_NONE) position.x = given.x, position.y = given.y;
    // Outside test-client mode the height is the given one, even for a trap aimed by mouse.
    if (!IsTestClientMode()) position.z = given.z;
    FinishTrap(CreateTrapEntity(position, hkvVec3(0, -1, 0), caster, t), caster, skill, installation);
    BuildTrapScope(caster, position, caster->GetYaw(), t, 0);
}

// The place comes from a fitting spawn box, else from a random search if a radius is set, else
// from the caster's position plus the turned offset. Owner and skill are set only after the
// monster exists.
void CMySkillList::SpawnTriggerMonster(CMoverEx* caster, const SummonMonsterTrigger* t) {
    if (!caster || !t || !g_pObjectMng) return;
    const float targetYaw = caster->GetTargetYaw();
    hkvVec3 position = caster->GetPosition() + TurnByYaw(hkvVec3(t->offsetX, t->offsetY, t->offsetZ), targetYaw);
    float yaw = targetYaw;
    int waypoint = 0;
    // A spawn box of the first box type places the monster instead.
    VMonsterSpawnBox* box =
        t->eventBoxId > 0
            ? dynamic_cast<VMonsterSpawnBox*>(VGamePlugInSceneManager::GetInstance().SearchEventBoxID(t->eventBoxId))
            : nullptr;
    // A box of another type is ignored, and the random radius then applies. A fitting box replaces
    // position and yaw and adds its waypoint.
    if (box && box->GetFirstMonsterBoxType() == 0) {
        position = box->GetPos();
        yaw = box->GetRotate().x;
        waypoint = box->GetWayPoint();
    } else if (t->randomRadius != 0.0f) {
        // A radius of 300 gives a span of 301 and so distances from 0 to 300.
        const int span = ClampDivisor(static_cast<int>(t->randomRadius + 1.0f), "summon random radius + 1");
        // Stops at the first place with ground; after ten failures the last place tried is used.
        for (int attempt = 0; attempt < 10; ++attempt) {
            const int d = QmRand() % span;
            int a = QmRand() % 360;
            if (QmRand() % 2 == 0) a = -a;
            position += TurnByYaw(hkvVec3(0.0f, -static_cast<float>(d), 0.0f), targetYaw + static_cast<float>(a));
            // FindGround gets a copy, so a change it makes to the probe does not reach the
            // position.
            hkvVec3 probe = position;
            if (CMoverEx::FindGround(probe, 200.0f)) break;
        }
    }
    // The counter moves on even when creation fails, so that ID is not handed out again here.
    const std::uint32_t id = CMover::m_sCreateMonsterID++;
    CMonster* monster = g_pObjectMng->CreateMonster(position, id, static_cast<std::uint32_t>(t->monsterId), nullptr,
                                                    nullptr);
    if (!monster) return;
    if (waypoint > 0) monster->SetCurrentWaypoint(waypoint);
    monster->SetTrapSummonValues({t->value9, t->value27, t->value28});
    monster->SetUserFlag(t->value26);
    // Owner ID and type are written before ActionAttack below, so the monster's first attack
    // already has its owner.
    monster->m_dwOwnerID = caster->GetID();
    monster->m_byOwnerType = caster->GetType();
    // An index below 1 means no skill of its own: the summon takes over the caster's and does not
    // attack here. From 1 up it gets that table skill and attacks at once.
    if (t->skillTableIndex < 1) {
        // The caster's skill, transformation and form go with the summon.
        if (caster->GetCurSkillRow() != 0) monster->SetCurSkillRow(caster->GetCurSkillRow());
        if (const CMoverEx::TransformRecord* record = caster->GetTransform();
            record && caster->GetTransformSkill() > 0)
            monster->SetTransform(record, caster->GetTransformSkill());
        const auto* casterMonster = dynamic_cast<const CMonster*>(caster);
        // A monster passes on its form index; for other casters the form state is used, with a
        // negative one raised to 0.
        monster->SetFormIndex(casterMonster ? casterMonster->GetFormIndex() : std::max(0, caster->GetFormState()));
        if (const std::string anim = TriggerText(t->animationName); !anim.empty()) {
            const int key = monster->GetAnimEntity().GetAnimIndex(anim);
            // A name the monster lacks gives -1, and its motion is then left as it is.
            if (key != -1) monster->ChangeMotionSequence(key, true);
        }
    } else {
        monster->SetCurSkillTableIdx(t->skillTableIndex);
        monster->ActionAttack();
    }
    // Set after the attack has started, so this yaw is the one that stands. A fixed yaw of 0 or
    // below means the yaw found above.
    monster->SetYaw(t->fixedYaw > 0.0f ? t->fixedYaw : yaw);
    if (t->value9 == 0) {
        if (g_pMonsterPresentation) g_pMonsterPresentation->RemoveMonsterTarget(monster->GetID());
        // The fade starts from the opposite end: a target of 1 starts at 0, while any other
        // target, 0 or 0.5 for example, starts at 1.
        monster->StartAlphaFade(t->alphaTarget == 1.0f ? 0.0f : 1.0f, t->alphaTarget, t->fadeTime, 4);
        // Only the exact targets 1 and 0 set the fading-out mark; a value between them leaves it
        // unchanged.
        if (t->alphaTarget == 1.0f) monster->SetFadingOut(false);
        else if (t->alphaTarget == 0.0f) monster->SetFadingOut(true);
    }
    CDebugLog::ShowLog(2, "SpawnTriggerMonster>> %u (%d) at (%.0f, %.0f, %.0f) skill %d", monster->GetID(),
                       t->monsterId, static_cast<double>(position.x), static_cast<double>(position.y),
                       static_cast<double>(position.z),
                       t->skillTableIndex < 1 ? monster->GetCurSkillRow() : monster->GetCurSkillTableIdx());
}

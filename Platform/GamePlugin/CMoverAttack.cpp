// CMover: action records, attack areas, reaction targets and bone lookups,
// and the attack-target blackboard.
#include <cmath>
#include <cstring>

#include "GamePlugin/AttackArea.h"
#include "GamePlugin/CMover.h"
#include "GamePlugin/GamePluginComponents.h"
#include "GamePlugin/SystemOption.h"
#include "GamePlugin/VActionResourceLump.h"
#include "Win32/CrtRandom.h"

// Parallel arrays: one index stands for the same target slot in each of them.
std::uint32_t g_dwAttackTarget[kAttackTargetSlots] = {};
std::uint8_t g_bAttackTargetReactionType[kAttackTargetSlots] = {};
std::uint8_t g_byAttackTargetHitPart[kAttackTargetSlots] = {};
std::int32_t g_nAttackTargetDamage[kAttackTargetSlots] = {};
std::int32_t g_nAttackTargetAttrDamage[kAttackTargetSlots] = {};
std::uint8_t g_bAttackTargetDamageFlag[kAttackTargetSlots] = {};
hkvVec3 g_vAttackTargetExtraMove[kAttackTargetSlots];
float g_fAttackTargetFlySpeed[kAttackTargetSlots] = {};
std::uint8_t g_byDefenceType[kAttackTargetSlots] = {};
double g_dCurSuperArmorGage[kAttackTargetSlots] = {};

// Resets only reaction types, hit parts and the two damage arrays. Target ids, damage flags, extra
// moves, fly speeds, defence types and super armor gauges keep their values across this call.
void ClearAttackTargetBlackboard() {
    std::memset(g_bAttackTargetReactionType, 0, sizeof g_bAttackTargetReactionType);
    // memset fills bytes, which suits a nonzero value here only because the entries are one byte
    // wide.
    std::memset(g_byAttackTargetHitPart, kNoHitPart, sizeof g_byAttackTargetHitPart);
    std::memset(g_nAttackTargetDamage, 0, sizeof g_nAttackTargetDamage);
    std::memset(g_nAttackTargetAttrDamage, 0, sizeof g_nAttackTargetAttrDamage);
}

std::uint32_t CMover::m_sCreateChainID = 0;

std::uint32_t CMover::CreateRandomTrapIndex() {
    // The cast to unsigned keeps the remainder in the range 0 to kTrapRandCount - 1. The result is
    // also kept on the mover for later readers.
    m_Judgment.trapIndex = static_cast<std::uint32_t>(QmRand()) % static_cast<std::uint32_t>(SystemOption::kTrapRandCount);
    return m_Judgment.trapIndex;
}

const VAnimationInfo* CMover::GetActionDesc(const char* actionName) const {
    auto* detector = static_cast<AnimationTriggerDetectorComponent*>(
        GetComponentOfType(V_RUNTIME_CLASS(AnimationTriggerDetectorComponent)));
    VActionResourceLump* lump = detector ? detector->GetActionList() : nullptr;
    return lump ? lump->FindAction(actionName) : nullptr;
}

// Finds the action of the playing sequence by its animation name and keeps the answer, so repeated
// calls skip the name lookup until the sequence key, animation set, lump or generation changes. A
// null answer is kept in the same way.
const VAnimationInfo* CMover::GetSequenceAction() {
    AnimationTriggerDetectorComponent* detector = GetTriggerDetector();
    VActionResourceLump* lump = detector ? detector->GetActionList() : nullptr;
    if (!lump) return nullptr;
    const int key = m_AnimEntity.GetSequenceKey();
    SequenceAction& kept = m_SequenceAction;
    // A lump's generation is its own (no other lump has it), so the same
    // generation is the same lump with the same actions.
    if (kept.key != key || kept.set.get() != m_AnimEntity.GetAnimationSet() || kept.lump != lump ||
        kept.generation != lump->GetGeneration()) {
        kept.key = key;
        // Holding a shared reference keeps the old set alive, so a new set cannot appear at the
        // same address and pass the pointer comparison above.
        kept.set = m_AnimEntity.GetSharedAnimationSet();
        kept.lump = lump;
        kept.generation = lump->GetGeneration();
        kept.action = lump->FindAction(m_AnimEntity.GetAnimName(key).c_str());
    }
    return kept.action;
}

// Returns 1 when the body misses the height band and 0 when it meets it. With a band from 100 to
// 200, a mover at z 50 with height 40 reaches 90 and gives 1; with height 60 it reaches 110 and
// gives 0.
int CMover::IsAttackHeight(const tagATTACK_AREA& area, const hkvVec3& position) const {
    const float height = HasHitCylinder() ? GetHitCylinderHeight() : 0.0f;
    // The height band: the body (from its feet up) meets it.
    return position.z > area.topHeight || position.z + height < area.bottomHeight ? 1 : 0;
}

bool CMover::IsBeyondAttackReach(const tagATTACK_AREA& area) const {
    const hkvVec3 pos = GetPosition();
    if (IsAttackHeight(area, pos)) return true;
    const float reach = HasHitCylinder() ? GetHitCylinderRadius() : 0.0f;
    const float dx = pos.x - area.centre[0];
    const float dy = pos.y - area.centre[1];
    // Shape 1 is a box that starts at the centre and runs along the facing. The offset is split
    // into a forward and a sideways part, which are true distances only if the facing has unit
    // length. With width 100 and reach 20, a sideways offset of up to 70 still touches.
    if (area.shape == 1) {
        const float fx = area.facing[0], fy = area.facing[1];
        const float forward = dx * fx + dy * fy;
        const float side = dx * -fy + dy * fx;
        return forward < -reach || forward > area.length + reach || std::fabs(side) > area.width * 0.5f + reach;
    }
    return std::sqrt(dx * dx + dy * dy) > area.radius + reach;
}

namespace {
// Whether the direction of the given cosine to the facing lies beyond the
// half angle (degrees). The comparison is made on cosines, against the
// cosine of the last half angle asked for (the searches of one judgment all
// ask the same); only a direction within a hair of the edge takes the
// arccosine, so the edge falls exactly where the angle test puts it.
bool IsBeyondHalfAngle(float cosine, float halfAngle) {
    // Each thread has its own remembered pair. The starting values agree with each other, since
    // the cosine of 0 degrees is 1, so a first call with half angle 0 needs no computing.
    thread_local float lastHalfAngle = 0.0f;
    thread_local float lastCosine = 1.0f;
    if (halfAngle != lastHalfAngle) {
        lastHalfAngle = halfAngle;
        lastCosine = std::cos(halfAngle / 57.295776f);
    }
    constexpr float kEdge = 1e-3f;
    // Cosines fall as angles grow, so a smaller cosine means a wider angle. For a half angle of 60
    // the limit is 0.5: a cosine of 0.4 is outside and 0.6 is inside.
    if (cosine < lastCosine - kEdge) return true;
    if (cosine > lastCosine + kEdge) return false;
    // Rounding can push the cosine slightly past 1, where acos gives NaN, so it is clamped first.
    const float angle = std::acos(std::fmax(-1.0f, std::fmin(1.0f, cosine))) * 57.295776f;
    return angle > halfAngle;
}
}  // namespace

// Returns 0 for a hit and 1 for a miss. The area's hit part is written only on a hit, so a caller
// testing several movers should give each its own copy, as FireTimelineJudgments does.
int CMover::IsAttackDecision(tagATTACK_AREA& area) const {
    if (IsBeyondAttackReach(area)) return 1;
    const hkvVec3 pos = GetPosition();
    const float reach = HasHitCylinder() ? GetHitCylinderRadius() : 0.0f;
    const float dx = pos.x - area.centre[0];
    const float dy = pos.y - area.centre[1];
    const float fx = area.facing[0], fy = area.facing[1];
    if (area.shape != 1) {
        const float distance = std::sqrt(dx * dx + dy * dy);
        // A mover whose cylinder covers the centre is hit whatever its direction; this also keeps
        // a zero distance out of the division below. A half angle of 180 or more is a full circle
        // and needs no angle test.
        if (distance > reach && area.halfAngle < 180.0f) {
            const float cosine = (dx * fx + dy * fy) / distance;
            if (IsBeyondHalfAngle(cosine, area.halfAngle)) return 1;
        }
    }
    const auto& volumes = GetHitCollisions();
    // The part comes from the first hit volume, not the one nearest to the attack, and is 0 for a
    // mover without volumes.
    area.hitPart = volumes.empty() ? 0 : static_cast<std::uint8_t>(volumes.front().hitPart);
    return 0;
}

int CMover::CheckReactionTarget(int, CMover*, bool) { return 1; }

// The index counts hit collision volumes, not skeleton bones, so it must not be used with the
// skeleton.
int CMover::GetBoneIndex(const char* boneName) const {
    if (!boneName) return -1;
    const auto& volumes = GetHitCollisions();
    for (std::size_t i = 0; i < volumes.size(); ++i)
        if (volumes[i].boneName == boneName) return static_cast<int>(i);
    return -1;
}

std::string CMover::FindNearBone(const CMover* mover, const hkvVec3& position) {
    if (!mover) return {};
    const VisSkeleton_cl& skeleton = mover->GetSkeleton();
    const hkvVec3 origin = mover->GetPosition();
    std::string nearest;
    float best = 0.0f;
    for (int i = 0; i < skeleton.GetBoneCount(); ++i) {
        const VisSkeleton_cl::Bone* bone = skeleton.GetBone(i);
        const float d = (origin + bone->offset - position).getLengthSquared();
        // Squared distances order the bones just as true ones would, without a square root. An
        // empty name marks that no candidate has been taken yet, and on a tie the earlier bone
        // stays.
        if (nearest.empty() || d < best) nearest = bone->name, best = d;
    }
    return nearest;
}

bool CMover::GetBoneWorldSpaceTransformation2(const char* boneName, hkvVec3& position) const {
    const int index = GetBoneIndex(boneName);
    // An unknown or null bone name leaves the position untouched.
    if (index < 0) return false;
    position = GetPosition() + GetHitCollisions()[static_cast<std::size_t>(index)].offset;
    return true;
}

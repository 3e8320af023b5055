#pragma once
// The plug-in mover's value parts: its hit volumes, held timers, head and
// bone moves, the test client's abilities and the state blocks the mover
// keeps by concern. CMover names each under its own scope
// (CMover::HeldTimers, ...); a file that only reads one of these values
// includes this header rather than the mover's.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Engine/hkvMat3.h"
#include "Engine/hkvMath.h"
#include "GamePlugin/MeshSurfaces.h"
#include "GamePlugin/VPublicTransport_cl.h"

struct SDelayedProjectile;

namespace MoverParts {

// The waypoints a mover keeps after its current target.
inline constexpr int kMaxWaypoints = 64;
// The held slot around a target that names none.
inline constexpr int kNoTargetPos = -1;

// Hit volumes: one body cylinder and any number of bone spheres.
struct HitCollision {
    std::string boneName;
    float radius;
    int hitPart;
    hkvVec3 offset;  // from the bone
};

// Timers the mover's think step runs down: a value held for a time (both
// cleared at the end), a flag held for a time, a counter that grows by
// the scaled frame time up to its limit (the limit then clears and
// OnCounterLimit runs) and a second escape timer that only runs down.
struct HeldTimers {
    float heldValue = 0.0f;
    float heldTime = 0.0f;
    bool flag = false;
    float flagTime = 0.0f;
    float counter = 0.0f;
    float counterLimit = 0.0f;
    float escapeTime = 0.0f;
};

// Short shake of the base bone (push-only hits): amplitude, duration in
// ms, frequency, yaw and mode, kept for the display.
struct BaseBoneMove {
    float amplitude = 0.0f;
    int durationMs = 0;
    float frequency = 0.0f;
    float yaw = 0.0f;
    int mode = 0;
    int count = 0;
};

// Head turning: towards a yaw within limits, or back to rest.
struct HeadTurn {
    float yaw = 0.0f, dt = 0.0f, low = 0.0f, high = 0.0f;
    int speed = 0;
    bool relax = false;
    int calls = 0;
};

// Ability values the test client fills itself (no server sends them):
// the maximum HP as a float, nine further abilities, and a destructible
// object's HP pair (current, maximum) with its associated value.
inline constexpr int kTestAbilityCount = 9;
struct TestAbilities {
    float maxHp = 0.0f;
    std::array<float, kTestAbilityCount> values{};
    double destructionHp[2] = {0.0, 0.0};
    float destructionValue = 0.0f;
};

struct PresentationState {
    hkvVec3 outlineColour;
    float outlineThickness = 0.0f;
    float pitchBlend = 0.0f;
    HeadTurn head;
    int headTurnSet = 0;
    std::array<int, 4> particles{1, 0, 0, 0};
    int particleCalls = 0;
    bool forcedParticles = true;
    float frameSkip = 0.0f;
    int frameSkipCalls = 0;
    bool alwaysShowParticles = false;
};

struct CombatState {
    std::uint8_t defenseType = 0;
    std::uint8_t restoreType = 0;
    std::uint8_t disabledTypes = 0;
    bool forcedInvincible = false;
    bool invincibleActor = false;
    std::uint32_t immunity = 0;
    int hitEffect[8] = {};
    BaseBoneMove boneMove;
    int buffCount[8] = {};
    float dieDelay = 0.0f;
    std::string deadEffect;
    float deadEffectDuration = 0.0f;
    int conditionEffect = 0;
    bool traceUser = false;
    bool counterHit = false;
    int curSkillIdx = 0;
    float reactionRate = 1.0f;
};

struct RideState {
    std::uint32_t hostId = 0;
    int boneIndex = -1;
    hkvMat3 rotation;
    int mode = 0;
    float timeLeft = 0.0f;
    float aimYaw = 0.0f;
    float aimPitch = 0.0f;
    hkvVec3 armPoint;
    int armLooks = 0;
    int armRestores = 0;
};

struct MoverState {
    std::uint32_t objectIndex = 0;
    char tableIdText[12] = "0";
    hkvVec3 extraMoving;
    std::uint8_t extraKind = 0;
    float extraTime = 0.0f;  // seconds the extra move still runs
    std::uint8_t level = 0;
    float skillCoolDownRate = 0.0f;
    float soulCostDownRate = 0.0f;
    std::uint32_t hitId = 0;
    short motionClass = 1;
    int classTypeId = 0;
    std::string sequence;
    int sequenceLoop = 1;
    float dieFadeTime = 0.0f;
    int chatX = 0, chatY = 0, nameX = 0, nameY = 0;
};

struct JudgmentState {
    JudgmentState();
    ~JudgmentState();
    int lifeState = 0;
    std::vector<SDelayedProjectile*> delayed;  // owned
    std::int16_t spreadX = 0;
    std::int16_t spreadY = 0;
    std::uint32_t trapIndex = 0;
    std::uint32_t filterSkill = 0;
    std::uint32_t filterMasks[3] = {};
    std::uint32_t controlledProjectile = 0;  // entity number, 0: none
};

struct AppearanceState {
    std::string meshModel;
    std::string meshAnim;
    int meshFlag = 0;
    std::uint8_t nation = 0;
    int collisionLayer = 0;
    int collisionGroup = 0;
    int resourceIndex = 0;
    float curSuperArmour = 0.0f;
    float maxSuperArmour = 0.0f;
    std::uint8_t subWeaponHidden = 0;
    int formState = -1;
    MeshSurfaces body;
    std::map<int, std::string> dyeMaterials;
    VPublicTransport_cl transport;
};

}  // namespace MoverParts

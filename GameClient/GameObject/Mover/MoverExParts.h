#pragma once
// The client mover's value types, kinds and ids: engine messages, action
// kinds, motions and status bits, fades, summon events and their source,
// akashic records, skill and buff row views, hit results and combat
// figures, the state blocks of remote movement, holds and transformations,
// and the link effects. CMoverEx names each under its own scope
// (CMoverEx::HitResult, CMoverEx::ACT_BUFF, ...); a file that only builds or
// reads one of these values includes this header rather than the mover's.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Engine/hkvMath.h"

class CMoverEx;

namespace MoverExParts {

// The ability stats a mover keeps by index (ids 100 to 154).
inline constexpr int kStatCount = 55;
// The carrier id of a mover attached to none.
inline constexpr std::uint32_t kNoCarrier = 0xFFFFFFFFu;
// Where a held mover is: free, at the holder's bone, thrown, landed.
enum HoldState : std::uint8_t { HOLD_FREE = 0, HOLD_AT_BONE = 1, HOLD_THROWN = 2, HOLD_LANDED = 3 };

enum MoverMessage : int {
    MSG_FADE_IN = 2, MSG_FADE_OUT = 3, MSG_LINK_OBJECT_ENDED = 13, MSG_LINK_TARGET_ENDED = 15,
    MSG_CYLINDER_BODY = 17, MSG_HEIGHT_JUMP = 100, MSG_MOVER_FLY = 102,
};

// Action kinds the client's own code names.
enum ActionKind : std::uint8_t {
    ACT_BUFF = 4,
    ACT_TRAJECTORY_OFF = 13,
    ACT_ALPHA_BLENDING = 17,
    ACT_USER_DATA = 18,
    ACT_HIT_SOUND = 21,
    ACT_DEATH = 23,
    ACT_SUMMON_MONSTER = 26,
    ACT_MESH_ATTACHMENT = 29,
    ACT_CAMERA_FOV = 45,
    ACT_KIND_COUNT = 53,
};

struct AlphaFade {
    bool active = false;
    float elapsed = 0.0f;
    float progress = 0.0f;
    float duration = 2.0f;
    float rate = 0.5f;
    float from = 0.0f;
    float to = 0.0f;
    int kind = 0;  // the kind that started it
    void Reset() {
        active = false, elapsed = 0.0f, duration = 2.0f, rate = 0.5f, from = to;
    }
};

struct SummonEvent {
    float fadeAlpha = 1.0f;
    float fadeSeconds = 0.0f;
    int placement = 0;  // 0: only refresh an existing summon
    char animation[128] = {};
    hkvVec3 offset;
    int summonId = 0;
    std::uint8_t followOffset = 0;
    std::uint8_t aiOption = 0;
    float value1 = 0.0f;
    float value2 = 0.0f;
    int skillId = 0;
};

// Where summons and akashic objects come from (the summon manager and
// the registry); without one none is created.
struct ISummonSource {
    virtual ~ISummonSource() = default;
    virtual CMoverEx* CreateSummon(int summonId, int classByte, int placement, const hkvVec3& point,
                                   CMoverEx* owner) = 0;
    virtual void ReRegisterSummon(int summonId, int classByte, CMoverEx* summon, CMoverEx* owner) = 0;
    virtual CMoverEx* CreateAkashicObject(int akashicId, const hkvVec3& point, std::uint32_t objectId) = 0;
};

struct AkashicRecord {
    int akashicId = 0;
    int skillId = 0;
};

enum MotionId : int {
    MOTION_SPAWN = 0, MOTION_STAND = 1, MOTION_IDLE = 2, MOTION_WALK = 3, MOTION_GAZE = 4, MOTION_RUN = 5,
    MOTION_RUN_END = 6, MOTION_TURN_R = 7, MOTION_TURN_L = 8, MOTION_JUMP_START = 9, MOTION_JUMP_LOOP = 10,
    MOTION_JUMP_END = 11, MOTION_DEATH_STAND = 12, MOTION_DEATH_DOWN = 13, MOTION_DEATH_WAIT = 14,
    MOTION_KNOCK_BACK = 17, MOTION_KNOCK_DOWN = 18, MOTION_KNOCK_DOWN_HAM_B = 21, MOTION_AIR_HIT = 23,
    MOTION_SA_BREAK_START = 24, MOTION_SA_BREAK_LOOP = 25, MOTION_EVADE = 30, MOTION_LOWER_WALK = 31,
    MOTION_DASH_START = 32, MOTION_DASH_LOOP = 33, MOTION_DASH_END = 34, MOTION_DASH_JUMP_START = 35,
    MOTION_DASH_JUMP_LOOP = 36, MOTION_DASH_JUMP_END = 37, MOTION_ROLL = 38, MOTION_INTERACT_START = 40,
    MOTION_INTERACT_LOOP = 41, MOTION_INTERACT_END = 42, MOTION_SPECIAL_EVADE = 46, MOTION_JUMP_MOVE = 47,
};

// Status bits the motion and movement rules read.
enum StatusBit : std::uint32_t {
    ST_ACTION = 1, ST_DEAD = 2, ST_NO_HP = 4, ST_AIR_SKILL = 32, ST_RUN = 256, ST_STATUS_1024 = 1024,
    ST_STEALTH = 8192, ST_TURN_LOCK = 0x8000, ST_BOUND = 0x10000, ST_FAST = 0x20000, ST_PAUSED = 0x8000000,
    ST_CONTROL_MASK = 0xF000000,
};

// The skill the mover performs, as the motion machine sees it.
struct SkillState {
    int type = 0;        // 2, 5: finish at once; 10: back to stand
    int actionKind = 0;  // 8: grab
    int phaseKind = 0;   // 3, 4: multi-step skills
    bool charging = false;
    int holdMs = 0;
    float holdTime = 0.0f;
    float nextStepTime = 0.0f;
    bool comboPending = false;
    bool followUpPending = false;
    bool keepMotionAfterLanding = false;
    int jumpKind = 0;
};

enum DefenseKind : std::uint8_t {
    DEF_NONE = 0, DEF_GUARD = 1, DEF_SUPER_ARMOUR = 2, DEF_INVINCIBLE = 3, DEF_RESTORE = 4, DEF_PUSH_ONLY = 5,
};

// The server's hit on this mover, as the attack-target values give it.
struct HitResult {
    std::uint32_t attackerId = 0;
    std::uint8_t reactionKind = 0;  // 0 none, 1 flinch, 2 knock-up, 3 smash, 4 knock-down, 5 knock-back, 6 stun
    std::uint8_t attackType = 0;    // 0: no full-body reaction
    std::uint8_t attackerFlag = 0;
    std::uint8_t resultFlags = 0;  // 1 failed, 2 reduced, 4 critical, 8 counter
    std::int64_t damage = 0;
    float yaw = 0.0f;
    float pushX = 0.0f, pushY = 0.0f;
    float knockHeight = 0.0f;
    float flySpeed = 0.0f;
    std::uint8_t defenseType = 0;  // 4: keep
    double superArmourGauge = 0.0;
    std::uint8_t gateA = 0, gateB = 0;  // gateA set with gateB clear: no reaction on a living mover
    std::uint8_t hpKind = 0;
};

// The attacker-side figures of the damage formulas (index 0 physical,
// 1 magic).
struct CombatStats {
    int attackMin[2] = {0, 0};
    int attackMax[2] = {0, 0};
    float defence[2] = {0.0f, 0.0f};
    float criticalRate[2] = {0.0f, 0.0f};
    float criticalDamage = 0.0f;
    float resistance[2] = {0.0f, 0.0f};
    float bonusHitRate[2] = {0.0f, 0.0f};
    float bonusHitResist[2] = {0.0f, 0.0f};
    float extraBonusHitRate[2] = {0.0f, 0.0f};
    float bonusHitDamage[2] = {0.0f, 0.0f};
    float transformBonus = 0.0f;  // applied when transformBonusOn
    bool transformBonusOn = false;
    bool maxDamage = false;
    // The skill option of kind 0: mode 0 multiplies, 1 adds.
    bool damageOption = false;
    int damageOptionMode = 0;
    float damageOptionValue = 0.0f;
    int finalMultiplier = 0;
};

// The skill's share of a damage roll (kind 2: magic).
struct SkillDamageData {
    int damageKind = 0;
    float flatBonus1 = 0.0f;
    float flatBonus2 = 0.0f;
    float percentage = 0.0f;
};

// The state the server's skill and monster-state notices keep on a
// mover (the play scene's handlers write it): the weapon drawn for a
// skill, the divergence the skill runs with, the animation variant of the
// next skill (1 "_C", 2 "_R", 3 "_L"), when its last skill started and the
// action-start delay, the card shown above it (tb_Akashic_Records key, 0
// none) and for how long, its hit status and the table
// of float stats (77 entries; 18 is the movement speed).
struct ServerNoticeState {
    static constexpr int kFloatStats = 77;
    bool weaponDrawn = false;
    std::uint32_t divergenceId = 0;
    bool hasDivergenceRow = false;
    std::uint8_t animationVariant = 0;
    float lastSkillStart = 0.0f;
    float actionStartDelay = 0.0f;
    std::uint32_t shownCard = 0;
    float cardDisplayTime = 0.0f;
    int hitStatus = 0;
    int hitStatusValue = 0;
    float floatStats[kFloatStats] = {};
};

// The special damage motion of monster data.
struct SpecialDamageMotion {
    int mode = 0;
    int threshold = 0;  // threshold or hit counter
    std::string firstAnim, secondAnim;
    int shieldMode = 0;
    int motion = -1;
};

struct SkillRowView {
    int id = 0;
    std::string phaseAnim[4];
    std::string phaseAction[3];  // second, third, fourth; "0": none
    int skillType = 0;
    int stepCount = 0;
    int stepTimeMs[5] = {};
    int holdMs = 0;
    int actionKind = 0;
    int partCount = 1;
    int jumpKind = 0;
    int collisionOff = 0;
    int directionByMove = 0;
    int keepMotionAfterLanding = 0;
    int useInMotion = 0;
    int moveSpeed = 0;
    int linkedSkill = 0;
    int turnFlag = 0;
    int weaponMask = 0;
    unsigned chargeStart = 0, chargeEnd = 0, chargeTimeMs = 0, stepValue = 0;
    int linkedTransform[2] = {0, 0};
};

struct BuffRowView {
    int id = 0;
    int buffClass = 0;
    int effectType = 0;
    int groupId = 0;
    int level = 1;
    std::uint32_t durationMs = 0;
    std::uint32_t tickMs = 0;
    std::string anim = "0";
    int changeGroup = 0;
    std::uint8_t statIds[3] = {};
    float statValues[3] = {};
    int everyone = 0;
    int clearProtection = 0;
    int showNumber = 0;
    std::uint32_t ownerSkill = 0;
};

// Values a server trace message leaves on a tracing mover, and the point
// it traces towards.
struct RemoteTrace {
    float values[6] = {};
    std::uint8_t flags[2] = {};
    float fields[13] = {};
    std::uint16_t word = 0;
    std::vector<std::pair<std::uint32_t, float>> points;
    hkvVec3 point;
};

struct WatchRange {
    int angle = 0;
    int minDistance = 0;
    int maxDistance = 0;
};

struct GrabBlock {
    std::string bone;
    hkvVec3 offset;
    hkvVec3 eulerDegrees;
};

// Quaternions (x, y, z, w) of the hold.
struct Quat {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;
};

// The attach-to-attacker state of an event: on, six values and an id.
struct AttachToAttackerState {
    bool on = false;
    float values[6] = {};
    int id = 0;
};

// The row a monster receives at spawn: kind 0 damage, 1 range; mode 0
// multiplies by the value, 1 adds it (id 0: none).
struct MonsterModifierRow {
    int id = 0;
    std::uint8_t kind = 0;
    std::uint8_t mode = 0;
    float value = 0.0f;
};

// An active transformation: id, collision filter index and an override
// (kind 2: skill type and cross-hair type, kind 3: camera flags and the
// free-turn bit, kind 4: the skill played in place of any other).
struct TransformRecord {
    int id = 0;
    std::uint8_t filterIndex = 0;
    std::uint8_t overrideKind = 0;
    std::int32_t overrideValue = 0;
};

// One target of a damage result, with the display values of the entry.
struct HitResultEntry : HitResult {
    std::int32_t effectId = 0;
    float heightOffset = 0.0f;
    std::uint8_t showAttackerEffect = 0;
    float textScale = 1.0f;
};

struct LinkEffectRequest {
    std::string effect;
    std::string bone;
    int attach = 1;
    int updateRotation = 0;
    float first = 0.0f, second = 0.0f;
    hkvVec3 offset;
};

// The linked-skill record of a skill chain: asks the phase to finish, or
// the finish to return to stand, while a link id is set.
struct LinkedSkillRecord {
    int linkId = 0;
    bool finish = false;
    bool standAtFinish = false;
};

struct TimedDefense {
    std::uint32_t id = 0;
    int type = 0;
    float time = 0.0f;
    bool set = false;
};

}  // namespace MoverExParts

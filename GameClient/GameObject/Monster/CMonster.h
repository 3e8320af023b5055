#pragma once
// A monster: every monster, boss, destructible object, gimmick and summoned
// creature. A mover with its tb_Monster row, a client AI driven by a Lua
// script (only kind 9 runs one here from creation on), up to three forms, a
// motion remap and per-kind behaviour chosen by the row's kind byte.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GameObject/Mover/CMoverEx.h"

class AttackJudgmentTrigger;
class CAi;
class IVScriptInstance;
class VDestructionComponent;
struct TB_MONSTER;
struct TB_MONSTER_BROKEN_PARTS;

class CMonster : public CMoverEx {
    V_DECLARE_DYNCREATE(CMonster)

public:
    CMonster();
    ~CMonster() override;

    // --- Row, kinds and grade ------------------------------------------------------
    const TB_MONSTER* GetMonsterRow() const { return m_pMonsterRow; }
    // The row's kind byte (0 without a row).
    int GetMonsterKind() const;
    int GetMonsterGrade() const;
    int GetMonsterSubType() const;
    // What the row's kind byte selects (one table, see CMonster.cpp).
    enum KindEffect : std::uint32_t {
        KE_DESTRUCTIBLE = 1u << 0,       // 1, 2, 7: destruction component, rotation applied
        KE_DEFENSIVE_WEAPON = 1u << 1,   // 5: created as CDefensiveWeaponObject
        KE_NO_STARE = 1u << 2,           // 6
        KE_GIMMICK = 1u << 3,            // 8, 10: collision layer 15
        KE_CLIENT_AI = 1u << 4,          // 9: the AI runs here from creation on
        KE_BREAKABLE_PARTS = 1u << 5,    // 11: broken-parts rows
        KE_COLLISION_GROUP_23 = 1u << 6, // 12
        KE_FOLLOWS_HOST = 1u << 7,       // 13
        KE_KIND14 = 1u << 8,             // 14
        KE_TIMED = 1u << 9,              // 17: remaining time on the target bar
        KE_GROUND_CLAMP = 1u << 10,      // 0, 3, 4: zombie check and ground clamp
        KE_NO_TARGET_BAR = 1u << 11,     // 1, 2
    };
    static std::uint32_t GetKindEffects(int kind);
    bool HasKindEffect(KindEffect effect) const { return (GetKindEffects(GetMonsterKind()) & effect) != 0; }
    bool IsHelperMonster() const { return GetMonsterKind() == 10; }
    bool IsMonsterKind1() const { return GetMonsterKind() == 1; }
    bool IsMonsterKind2() const { return GetMonsterKind() == 2; }
    bool IsMonsterKind5() const { return GetMonsterKind() == 5; }
    bool IsMonsterKind6() const { return GetMonsterKind() == 6; }
    bool IsMonsterKind7() const { return GetMonsterKind() == 7; }
    virtual bool IsMonsterKind8() const { return GetMonsterKind() == 8; }
    virtual bool IsMonsterKind9() const { return GetMonsterKind() == 9; }
    virtual bool IsMonsterKind10() const { return GetMonsterKind() == 10; }
    bool IsMonsterKind12() const { return GetMonsterKind() == 12; }
    virtual bool IsMonsterKind13() const { return GetMonsterKind() == 13; }
    bool IsMonsterKind14() const { return GetMonsterKind() == 14; }
    virtual bool IsMonsterKind17() const { return GetMonsterKind() == 17; }
    bool IsGimmickKind() const { return HasKindEffect(KE_GIMMICK); }

    // Grade 4 of the row (or set by hand for monsters without one).
    bool IsBoss() const override;
    void SetBoss(bool on) { m_bBoss = on; }
    bool IsNonBoss() const { return !IsBoss(); }
    // The row's kind is the boss kind: its death is staged by the director.
    static constexpr int kBossMonsterKind = 4;
    bool IsBossMonster() const { return GetMonsterKind() == kBossMonsterKind; }

    // --- Set-up from the tables (the registry's creation calls them in order) ------
    // Row, placeholder HP and attack speed, level, base form and special,
    // level byte, target-window value, return nation, collision mesh, sizes,
    // scale, nation and the check timer.
    void SetupFromMonsterTable();
    // What the set-up copies from the row into the mover for others to read:
    // the sizes (x, y, z and the largest, z), the level byte (4, 3 or 2 by
    // the row's level flags; 0 without one), the target window's value, the
    // nation the mover goes back to and the weapon's health (the current one
    // is the mover's shield).
    struct TableValues {
        float size[3] = {0.0f, 0.0f, 0.0f};
        float sizeMax = 0.0f;
        std::uint8_t levelByte = 0;
        std::uint16_t targetWindowValue = 0;
        std::uint8_t returnNation = 0;
        int weaponHealthMax = 0;
    };
    const TableValues& GetTableValues() const { return m_TableValues; }
    // Collision group and info by the row, rotation, gimmick layer, the
    // event boxes of the monster and the owner-update switch.
    void SetupMonsterPhysics();
    // The collision group and info SetupMonsterPhysics chose.
    int GetCollisionGroup() const { return m_iCollisionGroup; }
    int GetCollisionInfo() const { return m_iCollisionInfo; }

    // --- Client AI --------------------------------------------------------------------
    // True when the AI may run this frame: driven here, not bound, not under
    // control, its physics set up, not dying, not hidden (unless flag 0x8 of
    // its second flag set lets a hidden one act), no world change running
    // (the scenes' flag) and not in a super-armour break motion.
    bool IsCanAI() const override;
    // Loads the AI script into its own instance, makes a new AI, runs
    // "Initial_Normal" ("*o", the monster) and starts the state machine:
    // state 3 when an AI was replaced (its parameters and timers carried
    // over), else 1. On failure the previous AI and script keep running
    // (logged) and the answer is false.
    bool InitAi(const char* scriptPath);
    // The AI being set up while its script's "Initial_Normal" runs, else
    // the running one (what the script's GetAi answers).
    CAi* GetAi() const { return m_pSettingUpAi ? m_pSettingUpAi : m_pAi.get(); }
    // Drops the running client AI; the monster then stands (a developer key).
    void DeleteAi() { _DeleteAi(); }
    // One AI step: while IsCanAI holds (the monster's frame update calls it).
    void UpdateAi(float dt);
    void ThinkFunction() override;
    IVScriptInstance* GetAiScript() const { return m_pAiScript; }
    void ChangeAiStateIfAllowed(int state);

    // --- Targets, aggro and the AI's requests (CMonsterCombat.cpp) ------------------
    // The target becomes the id (-1: none); the slot held around the old
    // target is released.
    void ChangeTarget(std::uint32_t id);
    // Starts the current skill (only when the AI runs here): the skill
    // starts locally, a linked skill may become pending, and the skill-use
    // request (6, 8) goes to the server.
    virtual void ActionAttack();
    // The attackers on record: accumulated damage and engine time of the
    // last hit.
    struct AggroEntry {
        float damage = 0.0f;
        float lastTime = 0.0f;
    };
    std::map<std::uint32_t, AggroEntry> m_mapAggro;
    void AddAggro(std::uint32_t attacker, std::int64_t damage);
    // Targets the attacker with the most damage within the AI's aggro range
    // and age, which the AI passes (stale and far entries are dropped; the
    // first of equal entries in id order wins); no entry left: no target.
    void SelectTargetByAggro(float maxDistance, float maxAge);
    // Drops the current target's entry when older than maxAge or farther
    // than maxDistance (0: never), then chooses by aggro again.
    void CheckTargetLost(float maxDistance, float maxAge);
    // Stance change; sent as (5, 7) when the AI runs here.
    void SetBattleStance(int on, int animate);
    bool IsBattleMode() const { return IsBattleStance(); }
    // Mode 0: target yaw and yaw; 1: both unless turn-locked; 3: only the
    // target yaw (when rotation is allowed); others both, unless turn-locked
    // or under super armour.
    void SetFacingYaw(float yaw, int mode);
    // Rotation is allowed: not stationary, not in a skill of action type 8.
    bool IsRotationAllowed() const;
    bool IsTurnLocked() const { return m_Form.moveType == 4 || m_Form.moveType == 5; }
    using CMoverEx::SetDirectionTo;
    // The target yaw towards the point (rotation allowed, not turn-locked).
    void SetDirectionTo(float x, float y) override;
    // The mover's per-frame turn (a time step) stays callable beside the
    // monster's request-driven one, which that turn tells.
    using CMoverEx::TurnToTarget;
    void TurnToTarget(bool clearRequest) override;
    // A turn asked for before a stop (StopMoving) waits out the stop's
    // delay, then turns as the mover's does.
    bool TurnToTarget(float dt) override;
    static constexpr float kStopTurnDelay = 0.2f;
    bool IsCanTurn() const;
    bool IsCanMove() const override;
    bool IsCanAttack() const override;
    void StopMoving();
    bool UpdateMoveMotion() override;
    void SetSpawnTime(float t) { m_fSpawnTime = t; }
    float GetTimeSinceSpawn() const;
    // The skill id of slot 1..10 (0: none); the row's skills or set by hand.
    std::uint32_t GetSkillID(int slot) const {
        return slot >= 1 && slot <= 10 ? m_aSkillIds[slot - 1] : 0;
    }
    void SetSkillID(int slot, std::uint32_t id) {
        if (slot >= 1 && slot <= 10) m_aSkillIds[slot - 1] = id;
    }
    // The move type (the base form's, then the form's): 1 stands still
    // outside battle; 2 stationary; 3 no moves; 4, 5 turn-locked.
    int GetMovementType() const { return m_Form.moveType; }
    void SetMovementType(int type) { m_Form.moveType = static_cast<std::uint8_t>(type); }
    // The gaze animations registered: 1 forward, 2 sideways.
    std::uint8_t m_byGazeAnimFlags = 3;
    // Calls of the damage core (condition 54).
    int m_nHitCount = 0;
    // Monsters side with monsters of their own summoning (an ally's summons
    // with the players).
    bool IsEnemyOf(const CMoverEx* other) const override;
    bool IsAllyOf(const CMoverEx* other) const;

    // --- Combat (CMonsterCombat.cpp) ----------------------------------------------
    // The hit frame of the monster's own attack: 1 when processed.
    void ActionProcess(int attackEventId) override;
    int ProcessAttackEvent(int attackEventId);
    // A buff-clearing judgment at a position: 1 when the AI runs here and
    // the skill exists (test-client mode resolves and applies it).
    int ClearBuffProcess(int skillId, AttackJudgmentTrigger* trigger, const hkvVec3& position);
    // Shows the damage of `count` blackboard targets of the attack event
    // (the mover's damage frame of a judgment stays callable beside it).
    using CMoverEx::ApplySkillDamageFrame;
    void ApplySkillDamageFrame(int skillId, int attackEventId, int count, const hkvVec3& hitPoint, float yaw,
                               std::int32_t extra = 0, bool extraFlag = false);
    int DamageProcessHP(std::uint32_t attackerId, std::int64_t damage, std::uint8_t flagsA,
                        std::uint8_t flagsB) override;
    int ApplyDamageHP(std::uint32_t attackerId, std::int64_t damage, std::uint8_t flagsA, std::uint8_t flagsB);
    // The HP-threshold reaction of the running skill, then the base
    // processing of the hit and the AI's damage reaction.
    using CMoverEx::ProcessDamageInfo;
    void ProcessDamageInfo(HitResult& hit);
    void ApplyDamageResult(const HitResult& hit) override;
    // Kind 11 summons a monster (payload: server id, table id); kind 16
    // (test-client mode) a queued hit move.
    bool ActionBufferProcess(tagACTION_BUFFER& entry) override;
    // Motion change with the super-armour and motion-lock rules.
    using CMoverEx::ChangeMotion;
    void ChangeMotion(int motion, int a, int b);
    bool IsMotionChangeBlocked(int motion) const;
    // A motion end changes nothing for the dead (outside death types 1 and
    // 2) and during a "login" sequence; it ends the motion lock, and a
    // part-break transform's end hands the monster on.
    bool RefuseClearMotion() override;
    // The two queued follow-up skills (slot 0, 1): a countdown, a skill with
    // its chance in percent and the armed flag.
    void QueueFollowUpSkill(int slot, float countdown, std::uint32_t skillId, int chance, bool armed);
    void UpdateQueuedSkills(float dt);
    std::uint32_t GetPendingLinkedSkill() const { return m_uPendingLinkedSkill; }
    // The HP-threshold total of the current action.
    std::int32_t GetThresholdTotal() const { return m_iThresholdTotal; }
    // The tb_Skill values the monster reads: linked skill and chance, HP
    // threshold, action type, unscaled time.
    struct MonsterSkillView {
        bool found = false;
        std::uint32_t linkedSkill = 0;
        int linkedChance = 0;
        int threshold = 0;
        int actionType = 0;
        bool unscaledTime = false;
    };
    virtual MonsterSkillView LookupMonsterSkill(int skillId) const;
    static void SetMonsterSkillView(int skillId, const MonsterSkillView& view);
    static void ClearMonsterSkillViews();
    // The attack event of the monster's action data (null: none).
    virtual AttackJudgmentTrigger* GetAttackEvent(int attackEventId);
    // A pending linked skill replaces the current one once its last step
    // has run out.
    void RunPendingLinkedSkill();
    // The hit slow of a target (the mover's hit-slow rules) and the queued
    // hit move of kind 16 (a hook until the action-point move lands).
    virtual void OnHitSlow(CMoverEx& target, const AttackJudgmentTrigger& trigger) { ApplyHitSlowOf(target, trigger); }
    virtual void OnQueuedHitMove(tagACTION_BUFFER& entry) { (void)entry; }
    // Action-buffer kinds the monster handles itself.
    static constexpr std::uint8_t kActionSummon = 11;
    static constexpr std::uint8_t kActionHitMove = 16;
    // The two super-armour flags of the mover.
    void SetSuperArmourFlags(bool a, bool b) { m_bSuperArmourA = a, m_bSuperArmourB = b; }
    bool IsSuperArmourActive() const { return m_bSuperArmourA || m_bSuperArmourB; }
    bool IsSuperArmourB() const { return m_bSuperArmourB; }
    bool m_bAttackDisabled = false;
    bool IsAttackProcessing() const { return m_bAttackProcessing; }
    std::uint8_t m_byCombo = 0;
    std::uint32_t GetGrabTarget() const { return m_uGrabTarget; }
    // Hit-effect limiter: the mover's own (CHitFXMinimizer, a base part).
    CHitFXMinimizer& GetHitFXMinimizer() { return *this; }
    float GetLastDamageFrameTime() const { return m_fLastDamageFrame; }

    // --- Death (CMonsterDeath.cpp) ------------------------------------------------
    // Death types: 1 normal, 2 launched, 3 destroy, 4, 5, 6 removed at once.
    int GetDeathType() const { return m_iDeathType; }
    void SetDeathType(int type) { m_iDeathType = type; }
    // Death with a motion; gimmicks refuse an unforced one.
    void Die(int motion, bool forced);
    int RealDie(int motion) override;
    // Picks the death type of the killing hit (the hit's reaction may turn
    // into 4; in test-client mode a launch also fills push and fly speed).
    void SelectDeathType(HitResult& hit);
    void OnLinkedObjectDied(std::uint32_t id);
    int GetLinkedStealthCount() const { return m_iLinkedStealthCount; }
    void SetLinkedStealth(int mode, int count) { m_iLinkedStealthMode = mode, m_iLinkedStealthCount = count; }
    // The destruction push of kinds 1, 2 and 7 (yaw in degrees).
    bool ApplyDeathDestruction(const HitResult& hit);
    // Engine message of the destruction push: direction and strength.
    static constexpr int kMsgDestruction = 5;
    void MessageFunction(int id, std::intptr_t paramA, std::intptr_t paramB) override;
    // The death motion name RealDie played for a destroy death ("" none).
    const std::string& GetDeathSequence() const { return m_strDeathSequence; }
    // The mover's weight value (light monsters are launched).
    int GetWeightValue() const;
    // A monster's size class is its row's weight rank.
    int GetBattleMaterialIndex() const override { return GetWeightValue(); }
    // The pending transform of a broken part: the table id (0: none).
    std::uint32_t GetPendingTransform() const { return m_uPendingTransform; }
    bool IsPartBreakPlaying() const { return m_bPartBreak; }
    // Test-client mode: the broken-part rule after damage.
    void ApplyBrokenPartsRule();
    void SetBreakablePartHp(int index, std::int64_t hp, std::int64_t maxHp);

    // --- Frame update and presentation (CMonsterFrame.cpp) --------------------
    void PreThinkFunction() override;
    void UpdateOutline();
    int GetOutlineState() const { return m_byOutlineState; }
    void SetAlwaysInForeground(bool on);
    bool IsAlwaysInForeground() const { return m_bAlwaysInForeground; }
    bool IsForegroundOffPending() const { return m_bForegroundOffPending; }
    void SetRemainTime(float t);
    void UpdateRemainTime();
    float GetRemainTime() const { return m_fRemainTime; }
    void ResetRemainTime();
    // The particle far distance of an option: 0 -> 5000, 2 -> 100000, else 10000.
    static float GetParticleFarDistance(int option);
    void UpdateParticleVisibility();
    void SetForcedParticleFarClip(float d) { m_fForcedParticleFar = d; }
    void BeginServerTurn();
    // The AI state name (state modulo 256; "" outside the 38 names).
    static const char* GetAiStateString(int state);
    int GetAiState() const;
    void DrawAiDebugText();
    hkvVec3 GetSkillDestPos() const;
    bool IsCameraFadeAllowed() const;
    // The camera's collider fade may fade it: its row allows it and it is
    // shown (its mesh visible, not hidden from every render context).
    bool IsCameraFadeable() const;
    void AppendSideSuffix(std::string& name);
    void SetSideByte(int side) { m_bySide = static_cast<std::uint8_t>(side); }
    float GetPitchBlendWeight() const { return m_fPitchBlendWeight; }
    // The area value of position corrections (the scene's area records;
    // 0 until they exist).
    virtual std::uint32_t GetCurrentAreaValue() const { return 0; }
    // Once a second (kinds 0, 3 and 4): a monster still standing that the
    // server reported gone (the local player's departed list) becomes a
    // zombie of the local player, destroyed by its next think. False when
    // the frame ends here (a row of another kind while the local player
    // exists).
    bool UpdateZombieCheck(float dt);
    // A monster in a move motion standing more than 10 units above the
    // landed position its location snapshot recorded is put down on it.
    void ClampToGroundHeight();
    // After the frame's movement step: a monster on a waypoint route moves
    // the route on when it stands at the current waypoint.
    void CheckWaypointArrival();
    // A nonzero fade hold keeps the alpha where it is: the motion change
    // then does not fade a faded-out monster back in.
    void SetFadeHold(int value) { m_iFadeHold = value; }
    int GetFadeHold() const { return m_iFadeHold; }
    // Set when a motion change leaves the monster in the stand motion.
    bool IsIdleEntered() const { return m_bIdleEntered; }
    void SetIdleEntered(bool on) { m_bIdleEntered = on; }
    // Entering battle stance (motion 28) while the local player aims at the
    // monster plays the stare effect.
    void PlayStareReaction(int motion);
    static constexpr int kStareEffectId = 100;
    // Whether the local player's current target is this monster.
    bool IsAimedByLocalPlayer() const;
    // Summoned by a party or force member of the local player.
    bool IsSummonByAllyPlayer() const override { return m_bSummonedByAlly != 0; }
    // Test-client mode: the ability values the server would send (maximum
    // HP from the test key, fixed test abilities, a destructible object's
    // HP pair).
    void ApplyTestAbilities();
    // Script: particles hidden or shown; the monster itself stays visible.
    void SetHide(bool hide);
    // Script: registers a victory motion class with the animation of the
    // name (battle stance, sub 0); false when the animation does not exist.
    bool SetupWinMotionClass(int motionClass, const char* name);
    // The head: the position raised by the row's height (160 without a row).
    void GetHeadPosition(hkvVec3& out) const;
    // Link effects attached to the monster: the row's scale and height
    // offset (1 and 0 without a row).
    float GetLinkEffectScale() const;
    float GetLinkEffectOffsetZ() const;
    // The weapon's mesh changed: its change animation plays (a name of "0"
    // is none) and the mesh-part entries are rebuilt.
    void NotifyWeaponMeshChanged();

    // --- Row answers ------------------------------------------------------------------
    // The byte a trap summon hands the monster (its trigger's value 26).
    virtual void SetUserFlag(std::uint8_t flag) { m_byUserFlag = flag; }
    virtual std::uint8_t GetUserFlag() const { return m_byUserFlag; }
    // The target window's layout selector of the row (0 without a row).
    virtual int GetTargetUiType() const;
    // Damage numbers stand at the row's physics height above the position
    // (the mover's own height without a row).
    float GetDamageTextHeight() const override;
    // The other values a trap summon hands the monster: its trigger's value
    // 9 (nonzero: no fade, target bar kept) and the floats 27 and 28.
    struct TrapSummonValues {
        int value9 = 0;
        float value27 = -1.0f;
        float value28 = 0.0f;
    };
    void SetTrapSummonValues(const TrapSummonValues& values) { m_TrapSummon = values; }
    const TrapSummonValues& GetTrapSummonValues() const { return m_TrapSummon; }
    void SetFormIndex(int index) { m_iFormIndex = index; }

    // --- Motions --------------------------------------------------------------------
    void AddMotionRemap(std::int16_t from, std::int16_t to) { m_mapMotionRemap[from] = to; }
    // The remapped motion, or the motion itself without an entry.
    std::int16_t RemapMotion(std::int16_t motion) const;
    // A motion pair the server reserved for the monster.
    void AddReservedMotion(std::int16_t first, std::int16_t second) { m_ReservedMotions.emplace_back(first, second); }
    const std::vector<std::pair<std::int16_t, std::int16_t>>& GetReservedMotions() const { return m_ReservedMotions; }

    // --- Parts, weapon and forms (CMonsterParts.cpp) ----------------------------------
    // The body (slot 3) and up to two further parts (slots 4, 5) of the row,
    // then the weapon.
    void LoadDefaultItems();
    // One part: names from the broken-parts row for kind 11 (which also
    // fills the first free breakable-part record), else from the parts row.
    void LoadMonsterPart(std::uint32_t partsId, int slot, int itemType);
    // Replaces the body; 0 does nothing.
    void ChangeMonsterParts(std::uint32_t partsId);
    // Applies the form of a phase (phase 0 applies form 1).
    virtual void ApplyMonsterForm(int phase);
    int GetFormIndex() const { return m_iFormIndex; }
    // The three masks of a particle container selection.
    struct ParticleMasks {
        std::uint32_t first = 0;
        std::uint32_t second = 0;
        std::uint32_t third = 0;
    };
    static ParticleMasks MakeParticleContainerMasks(int a, int b, int c, int d, int e, int f);
    // Shows the always-on particle containers of (a, b): 1 << (x + 16) each.
    void SetParticleContainerMask(int a, int b);
    std::pair<std::uint32_t, std::uint32_t> GetParticleContainerMask() const { return m_ParticleMask; }

    struct SlotPart {
        std::uint32_t id = 0;
        int itemType = 0;
        std::wstring model;
        std::wstring animation;
    };
    // Slots 3, 4 and 5 (others read as slot 3).
    const SlotPart& GetSlotPart(int slot) const { return m_SlotParts[slot >= 3 && slot <= 5 ? slot - 3 : 0]; }
    struct BreakablePart {
        std::uint32_t partId = 0;
        std::uint8_t partByte = 0;  // 0: free
        std::int64_t hp = 0;
        std::int64_t maxHp = 0;
    };
    const BreakablePart& GetBreakablePart(int index) const { return m_Breakable[index == 1 ? 1 : 0]; }
    struct Weapon {
        std::uint16_t id = 0;
        std::wstring model;
        std::wstring bone;
        std::uint32_t health = 0;
        std::vector<std::pair<std::int32_t, std::wstring>> changeMeshes;
    };
    const Weapon& GetWeapon() const { return m_Weapon; }
    // Mesh entries the fades visit: rebuilt with every body or weapon mesh.
    int GetMeshEntryRebuilds() const { return m_iMeshEntryRebuilds; }
    // Form state: form byte, text, animation set, move type, stand style and
    // turn mode, the special (type, value, animation name, time) and the
    // body waiting for the form-change motion to end.
    struct FormState {
        std::uint8_t formByte = 0;
        std::wstring formText;
        std::uint8_t animSet = 0;
        std::uint8_t moveType = 0;
        std::uint8_t standStyle = 0;
        std::uint8_t turnMode = 0;
        std::uint8_t specialType = 0;
        std::uint32_t specialValue = 0;
        std::wstring specialName;
        std::string specialAnimation;  // the name as the animations hold it
        float specialTime = 0.0f;
        std::uint32_t pendingParts = 0;
    };
    const FormState& GetFormState() const { return m_Form; }
    // The form-change motion: the motion of the special's animation (-1 when
    // the special names none the monster's animations hold).
    int GetFormChangeMotion() const;
    bool IsInFormChangeMotion() const {
        const int motion = GetFormChangeMotion();
        return motion >= 0 && GetCurMotion() == motion;
    }
    // No reaction motion while the form-change motion plays with a body
    // waiting: a hit would start the motion again and the new body, which
    // waits for its end, would never come.
    int ChooseHitReaction(int kind, float yaw, int attackType, int attackerFlag) override;
    // The motion end: when the form-change motion ends with a body waiting,
    // the next motion starts and the body is replaced.
    bool OnMotionEnd(int next) override;

    // --- Creation results and timing ------------------------------------------------
    bool IsFadingOut() const { return m_bFadingOut; }
    void SetFadingOut(bool on) { m_bFadingOut = on; }
    bool IsDestructible() const { return m_bDestructible; }
    void SetDestructible(bool on) { m_bDestructible = on; }
    // The far clip of the monster, its particles and its parts 3 to 5.
    void SetForcedMoverFarClipDist(float distance);
    float GetForcedMoverFarClipDist() const { return m_fFarClip; }
    // Prints the client AI's debug text over the monster.
    virtual void ShowAiDebugText() { DrawAiDebugText(); }
    // The overhead portal mark of a state (2: quest target) over the monster.
    void UpdatePortalDisplay(int state);
    int GetPortalDisplay() const { return m_iPortalDisplay; }
    // The standard animations of monsters (one table) over the base set.
    void RegisterStandardAnimations() override;

    // Other movers cannot walk through a blocking monster.
    bool m_bBlockMovers = false;
    std::uint8_t m_bUsePartyReviseTime = 0;
    float m_fPartyReviseTime = 0.0f;
    float m_fArmorBreakTime = 0.0f;
    // Read by every frame, together: the AI-driven-here flag, the time of
    // the local player's last hit, the host, the summon kind and its life
    // time.
    bool m_bAiActive = false;
    float m_fLastHitByMyPlayerTime = 0.0f;
    std::uint32_t m_dwHostID = 0xFFFFFFFFu;
    int m_nSummonType = -1;
    float m_fLifeTime = -1.0f;
    float m_fFadeOutTime = 0.0f;
    std::uint8_t m_bSummonedByAlly = 0;
    int m_nSummonerGrade = -1;

    // Hit points the server reports (placeholders 100 until then).
    void SetHP(std::int64_t hp) override { m_iHp = hp; }
    void SetMaxHP(std::int64_t hp) { m_iMaxHp = hp; }
    int GetHp() const override { return static_cast<int>(m_iHp); }
    int GetMaxHp() const override { return static_cast<int>(m_iMaxHp); }
    std::int64_t GetHP() const { return m_iHp; }
    std::int64_t GetMaxHP() const { return m_iMaxHp; }
    std::uint8_t m_byActionState = 0;
    std::uint32_t m_dwOwnerID = 0xFFFFFFFFu;
    std::uint8_t m_byOwnerType = 0;
    double m_dSuperArmor = 0.0;
    double m_dMaxSuperArmor = 0.0;

    // --- Engine life cycle ------------------------------------------------------------
    void InitFunction() override;
    void DeInitFunction() override;
    void Destroy() override;
    void SetVisible(bool visible) override;

    // ===== Monster creation leftovers =====
    // Restarts the once-a-second stale check.
    void CalcAbility() override;
    // ===== end of monster creation leftovers block =====

    // ===== Attack leftovers II =====
    // The body state of the monster's collision body (2 and 3: a body the
    // local player can end up standing in, which its motion change resolves).
    int GetBodyState() const { return m_byBodyState; }
    void SetBodyState(int state) { m_byBodyState = static_cast<std::uint8_t>(state); }
    // ===== end of attack leftovers II block =====

    // ===== Item entities and stats =====
    // The two breakable parts' values from the server (a current value
    // above the maximum counts as the maximum; parts above 1 are ignored),
    // then the broken-part animation they call for.
    void SetPartValues(int part, std::uint64_t current, std::uint64_t maximum);
    void UpdateBrokenParts() { ApplyBrokenPartsRule(); }
    // ===== end of item entities and stats block =====

    // ===== Buff and hit presentation =====
    // ===== end of buff and hit presentation block =====

protected:
    // Keeps the destruction component a type lookup finds, with what the
    // mover keeps.
    void OnComponentsChanged() override;

private:
    void _DeleteAi();
    // The body and the worn parts of base items 4 and 5 drawn in front, or not.
    void _ApplyForeground(bool on);
    // The entities of the further parts (slots 4 and 5) and the pick
    // collection of monsters.
    void _RemovePartEntities();
    // The particle and action-data components of a body's model file name.
    void _ReplaceBodyComponents(const std::wstring& modelName);
    void _ApplyFoundTargets(AttackJudgmentTrigger* trigger, int attackEventId, int count);
    void _ApplySkillDamageFrame(int skillId, AttackJudgmentTrigger* trigger, int count, const hkvVec3& hitPoint,
                                float yaw, std::int32_t extra, bool extraFlag);
    void _UpdateSummonLifeTime(float dt);
    void _FinishDeath();
    void _UpdateTurnMode(float dt);
    bool _UsesAnimSet(int set) const;

    CAi* m_pSettingUpAi = nullptr;
    IVScriptInstance* m_pAiScript = nullptr;
    std::map<std::int16_t, std::int16_t> m_mapMotionRemap;
    std::vector<std::pair<std::int16_t, std::int16_t>> m_ReservedMotions;
    SlotPart m_SlotParts[3];
    BreakablePart m_Breakable[2];
    Weapon m_Weapon;
    FormState m_Form;
    int m_iMeshEntryRebuilds = 0;
    int m_iFormIndex = 0;
    TableValues m_TableValues;
    TrapSummonValues m_TrapSummon;
    std::uint8_t m_byUserFlag = 0;
    std::pair<std::uint32_t, std::uint32_t> m_ParticleMask{0, 0};
    int m_iCollisionGroup = 20;
    int m_iCollisionInfo = 2;
    float m_fFarClip = 0.0f;
    int m_iPortalDisplay = 0;
    std::int64_t m_iHp = 100;
    std::int64_t m_iMaxHp = 100;
    bool m_bFadingOut = false;
    bool m_bDestructible = false;
    bool m_bBoss = false;
    float m_fSpawnTime = 0.0f;
    // Combat and death.
    bool m_bAttackProcessing = false;
    bool m_bSuperArmourA = false;
    bool m_bSuperArmourB = false;
    float m_fLastDamageFrame = -1.0f;
    std::uint32_t m_uGrabTarget = 0;
    std::int32_t m_iThresholdTotal = 0;
    std::uint32_t m_uPendingLinkedSkill = 0;
    std::uint32_t m_uPendingLinkedSource = 0;
    int m_iDeathType = 1;
    bool m_bDestructionApplied = false;
    std::string m_strDeathSequence;
    int m_iLinkedStealthMode = 0;
    int m_iLinkedStealthCount = 0;
    std::uint32_t m_uPendingTransform = 0;
    bool m_bPartBreak = false;
    // Frame and presentation (the row, the AI, the destruction component
    // and the queued skills first: every frame reads them). The destruction
    // component is the first of that type, kept by OnComponentsChanged.
    const TB_MONSTER* m_pMonsterRow = nullptr;
    std::unique_ptr<CAi> m_pAi;
    VDestructionComponent* m_pDestruction = nullptr;
    struct QueuedSkill {
        float countdown = 0.0f;
        std::uint32_t skillId = 0;
        int chance = 0;
        bool armed = false;
    };
    QueuedSkill m_QueuedSkills[2];
    std::uint8_t m_byOutlineState = 0;
    bool m_bAlwaysInForeground = false;
    bool m_bForegroundOffPending = false;
    float m_fRemainTime = 0.0f;
    float m_fRemainTimeStamp = 0.0f;
    float m_fZombieCheckTimer = 0.0f;
    int m_iFadeHold = 0;
    bool m_bIdleEntered = false;
    float m_fForcedParticleFar = 0.0f;
    float m_fPitchBlendWeight = 0.0f;
    std::uint8_t m_bySide = 0;
    std::uint32_t m_aSkillIds[10] = {};

public:
    // --- Script notification (kept in this block for the script bindings) ----------
    // Bit 0x40000 of the engine flag word: while set, each damage processed
    // for the monster raises the scene script's "OnObjectStatus" with it.
    static constexpr unsigned kNotifyToLuaFlag = 0x40000u;
    bool IsNotifyToLua() const { return (GetObjectFlags() & kNotifyToLuaFlag) != 0; }
    void SetNotifyToLua(bool on) {
        SetObjectFlags(on ? (GetObjectFlags() | kNotifyToLuaFlag) : (GetObjectFlags() & ~kNotifyToLuaFlag));
    }
    // Calls "OnObjectStatus" when the mark is set; true when it was called.
    bool NotifyObjectStatus();

    // ---- Members of the monster creation leftovers block ----
    // ---- end of monster creation leftovers members ----

    // ---- Members of the attack leftovers II block ----
    std::uint8_t m_byBodyState = 0;
    // ---- end of attack leftovers II members ----

    // ---- Members of the item entities and stats block ----
    // ---- end of item entities and stats members ----

    // ---- Members of the buff and hit presentation block ----
    // ---- end of buff and hit presentation members ----
};

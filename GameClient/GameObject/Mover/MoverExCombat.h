#pragma once
// The mover's combat concern; callers include CMoverEx.h.
#include "GameObject/Mover/MoverExBase.h"

// The mover's combat: defence types, hits and damage numbers, skill motions
// and charges, buffs, auras and their presentation, attack judgments and
// skill hits, hit slows, counter stances, charge gauges, user-data events and
// sub-combos, what action events do to the mover (jump attacks, combo
// windows, death shaders, collision changes) and how two movers stand to
// each other. It builds on the body and motion below (MoverExBase).
class MoverExCombat : public MoverExBase {
protected:
    explicit MoverExCombat(CMoverEx* self) : MoverExBase(self) {}

public:
    // ===== Combat: defence, hits and damage numbers (CMoverExDamage.cpp) =====
    using DefenseKind = MoverExParts::DefenseKind;
    using enum MoverExParts::DefenseKind;
    enum DefenseSource : int { DEFSRC_ACTION = 0, DEFSRC_BUFF = 1, DEFSRC_SERVER = 2 };
    using HitResult = MoverExParts::HitResult;
    using CombatStats = MoverExParts::CombatStats;
    using SkillDamageData = MoverExParts::SkillDamageData;
    // The packed 90-byte hit record of a damage event, into the aligned form
    // (false when the bytes run short).
    static constexpr int kHitRecordBytes = 90;
    static bool ReadHitResultRecord(tagACTION_BUFFER& entry, HitResult& out);
    static void WriteHitResultRecord(const HitResult& hit, tagACTION_BUFFER& entry);
    CombatStats& GetCombatStats() { return m_CombatStats; }
    const CombatStats& GetCombatStats() const { return m_CombatStats; }

    void AddDefenseSource(int source, int type, std::uint32_t id, float time);
    void RemoveDefenseSource(int source, std::uint32_t id);
    void ClearDefenseSources();
    void CountDownDefense(float dt);
    bool RecomputeDefenseType();
    void UpdateDefenseType();
    void ResetDefenseType(int type);
    void SetActionDefense(int type, float time);
    std::uint32_t GetDefenseSourceBits() const { return m_uDefenseBits; }
    float GetActionDefenseTime() const { return m_ActionDefense.time; }
    // The defence type of the action description that plays (0: none).
    void SetActionDescDefenseType(int type) { m_iActionDescDefense = type; }
    // A non-monster's auxiliary stance (restore while no action time runs).
    void SetAuxStance(bool on) { m_bAuxStance = on; }

    bool IsHitDown() const { return m_bHitDown; }
    // A skill the server accepted for a mover lying knocked down: the down
    // state is over, the skill lifts it.
    void RefreshHitDownStatus() { m_bHitDown = false; }
    virtual int GetHp() const { return 0; }
    virtual int GetMaxHp() const { return 0; }
    // Whether a hit of the kind may land on the mover at all.
    bool IsCanHit(int kind) const;
    // Whether a hit of the hit type (1 normal, 2 on the ground, 3 only on
    // the ground) from a skill of the skill type lands: the mover's hit rule.
    bool CanBeHit(int hitType, int skillType) const {
        (void)skillType;  // no skill type changes the rule yet
        return IsCanHit(hitType);
    }
    bool CanApplyHitReaction(int kind, int flags, int skillRow) const;
    virtual int ChooseHitReaction(int kind, float yaw, int attackType, int attackerFlag);
    bool SelectSpecialDamageMotion(int attackType);
    // The server's special option values by option id.
    void SetSpecialOption(std::uint16_t optionId, float value) { m_SpecialOptions[optionId] = value; }
    float GetSpecialOption(std::uint16_t optionId) const {
        const auto it = m_SpecialOptions.find(optionId);
        return it == m_SpecialOptions.end() ? 0.0f : it->second;
    }
    virtual void BeginDamageMotion();
    virtual void ApplyDamageResult(const HitResult& hit);
    // The versus maze's chat lines of a hit between players (the local
    // player's hit 35116, a hit on it 35117, a player's kill 679) and the
    // local player's combat timer.
    void ShowVersusDamageLines(const HitResult& hit, bool dead);
    // 1 when the hit leaves the mover dead.
    virtual int DamageProcessHP(std::uint32_t attackerId, std::int64_t damage, std::uint8_t resultFlags,
                                std::uint8_t kind);
    virtual void OnDeathReset(int motion);
    int GetDamageCalc(int damage, int kind, float rate) const;
    int RollAttackPower(int kind) const;
    virtual void CalcAttackDamage(CMoverEx* target, int index, const SkillDamageData& skill, float rate,
                                  float multiplier);
    virtual float CalcDamageValue(CMoverEx* target, float flatBonus, const SkillDamageData& skill, float rate,
                          float multiplier);
    // Per-class answers of the hit rules (no, nothing, 0 here).
    virtual bool BypassReactionImmunity(int attackerFlag) const { (void)attackerFlag; return false; }
    virtual bool OnDeathHook(const HitResult& hit) { (void)hit; return false; }
    virtual void OnDeathHook2() {}
    virtual void PlayFollowUpAction() {}
    virtual void SetHP(std::int64_t hp) { (void)hp; }
    using ServerNoticeState = MoverExParts::ServerNoticeState;
    ServerNoticeState& GetServerNotice() { return m_ServerNotice; }
    const ServerNoticeState& GetServerNotice() const { return m_ServerNotice; }
    void ClearAkashicDisplay() { m_ServerNotice.shownCard = 0, m_ServerNotice.cardDisplayTime = 0.0f; }
    // Shield of the special damage motion (the shield model is equipment item 0).
    int GetShield() const { return m_iShield; }
    void SetShield(int value) { m_iShield = value; }
    // Durability of damage-absorbing equipment (taken before HP): current
    // and maximum; the target frame shows it as a percent.
    std::int32_t GetCurDurability() const { return m_nCurDurability; }
    std::int32_t GetMaxDurability() const { return m_nMaxDurability; }
    void SetDurability(std::int32_t current, std::int32_t maximum) {
        m_nCurDurability = current;
        m_nMaxDurability = maximum;
    }
    using SpecialDamageMotion = MoverExParts::SpecialDamageMotion;
    SpecialDamageMotion& GetSpecialDamageMotion() { return m_SpecialDamage; }
    // Hits of the last ApplyDamageResult: engine time and damage.
    float GetLastHitTime() const { return m_fLastHitTime; }
    std::int64_t GetLastHitDamage() const { return m_iLastHitDamage; }
    // Break time of a super-armour break.
    void SetBreakMotion(bool on, float duration) { m_bBreakMotion = on, m_fBreakDuration = duration; }
    float GetBreakTime() const { return m_fBreakTime; }
    // Hit-check time of an attacker (set by its events) and the mark.
    void SetHitCheckTime(float t) { m_fHitCheckTime = t; }
    bool HasHitMark() const { return m_bHitMark; }
    // Damage number shown through the damage visualiser; the call goes to
    // the overridable seam (the visualiser by default).
    virtual void ShowDamageNumber(std::int64_t amount, std::uint8_t kind, bool showText, std::uint32_t flags);
    bool IsDamageInfoVisible(std::uint32_t attackerId) const;

    // ===== Skill motions (CMoverExSkill.cpp) ===============================
    // The tb_Skill fields the motion code reads.
    using SkillRowView = MoverExParts::SkillRowView;
    // The row of the skill (false: none); tb_Skill by default.
    virtual bool LookupSkillRow(int skillId, SkillRowView& out) const;
    virtual void StartSkill(int skillId, int flag);
    // Whether the skill start follows the row's linked skill (a class of its
    // own answers; none here).
    virtual bool FollowsLinkedSkill() const { return false; }
    // A mover whose target (the attacker) started a skill: its evade data
    // decides by distance and angle (a mover without any does nothing).
    virtual void OnTargetSkillStarted(CMoverEx& attacker) { (void)attacker; }
    virtual void EndSkill();
    virtual bool CanUseSkillInMotion(int skillId) const;
    virtual void PlayInstantSkill(int skillId, float yaw);
    // The animation name of a phase of the row.
    std::string FindSkillAnimationName(const SkillRowView& row, int phase) const;
    static bool IsTriggerMaskFiltered(std::uint32_t moverA, std::uint32_t moverB, std::uint32_t moverC,
                                      std::uint32_t trigA, std::uint32_t trigB, std::uint32_t trigC);
    virtual void StartSkillCharge();
    virtual void NextSkillChargeStep();
    virtual void EndSkillCharge(bool immediate);
    float GetChargeTime() const { return m_fChargeTime; }
    int GetSkillStep() const { return m_iSkillStep; }
    int GetSkillStepCount() const { return m_iSkillStepCount; }
    void SetChargeInputTimes(float first, float second) { m_fChargeInput[0] = first, m_fChargeInput[1] = second; }
    float GetInstantSkillTime() const { return m_fInstantSkillTime; }
    // The multi-target queue of a skill.
    void PushTargetQueue(std::uint32_t id) { m_TargetQueue.push_back(id); }
    const std::vector<std::uint32_t>& GetTargetQueue() const { return m_TargetQueue; }
    // The server's target list has been queued: an empty queue puts the
    // skill into phase 1, any other starts the queued-target run; either way
    // the mover moves on to its default motion.
    void StartQueuedTargets();
    // The front of the queue becomes the target, whose lock-on marker goes
    // (nothing for an empty queue).
    void NextTarget();

    // ===== Buffs (CMoverExBuff.cpp) ========================================
    // The tb_Buff fields the buff code reads.
    using BuffRowView = MoverExParts::BuffRowView;
    virtual bool LookupBuffRow(int buffId, BuffRowView& out) const;
    virtual void SetBuffStatus(std::uint16_t buffId, std::uint32_t ownerId, std::uint8_t show);
    virtual void ClearBuffStatus(std::uint16_t buffId, std::uint8_t notifyOwner, std::uint32_t ownerId);
    virtual void ClearBuffSlot(int slot);
    virtual void SetBuffTime(int slot, float seconds, std::uint8_t stack);
    virtual void SetBuffDotCount(int slot, std::uint8_t count);
    // The buff-end skill check of the own player, told by the mover whose
    // buff of its giving ended (nothing for other movers).
    virtual void CheckBuffEndSkill(std::uint32_t skillValue) { (void)skillValue; }
    void UpdateBuffSlot(int slot, float dt);
    virtual void ApplyBuffEffects(int slot, bool apply);
    bool IsClearBuff(std::uint16_t buffId, std::uint8_t mask) const;
    // Whether a buff of the row may stack on or replace the buff in the
    // slot: its level is not below the held one's (kind 21: strictly above).
    bool CanStackBuff(int slot, const TB_BUFF& row) const;
    bool CanReceiveBuff(std::uint16_t buffId) const;
    bool HasBuffEffectType(std::uint8_t type) const;
    virtual void ApplyOwnerAuras(std::uint32_t ownerId);
    virtual void RemoveOwnerAuras(std::uint32_t ownerId);
    virtual int AddStat(int stat, float value) { (void)stat, (void)value; return 0; }
    virtual int RemoveStat(int stat, float value) { (void)stat, (void)value; return 0; }
    void SetHold(bool on);
    // Held while the freeze's status bit stands (a status reset ends it).
    bool IsHold() const { return IsStatus(ST_PAUSED) != 0; }
    void RefreshMoveSpeed();
    // Buff factors by effect type (8, 9, 12, 14, 15, 16, 18, 19, 25, 28-30).
    float GetBuffFactor(int effectType) const;
    int GetBuffFlagSet1() const { return m_iBuffFlagSet1; }
    // The mover's two flag sets: set 1 also takes the bits of buff effect 36;
    // both feed the trigger masks and are handed on to summons.
    int GetFlagSet1() const { return m_iBuffFlagSet1; }
    void AddFlagSet1(int bits) { m_iBuffFlagSet1 |= bits; }
    int GetFlagSet2() const { return m_iFlagSet2; }
    void AddFlagSet2(int bits) { m_iFlagSet2 |= bits; }
    void ClearFlagSet2() { m_iFlagSet2 = 0; }
    // The filter group that feeds the mover's collision filter (-1: none);
    // a summon takes its owner's.
    int GetFilterGroup() const { return m_iFilterGroup; }
    void SetFilterGroup(int group) { m_iFilterGroup = group; }
    float GetBuffBonusValue() const { return m_fBuffBonus; }
    const std::vector<std::pair<int, int>>& GetShieldMap() const { return m_ShieldMap; }

    // ===== End of the combat blocks ========================================
    // ===== Attack judgments (CMoverExJudgment.cpp) ===========================
    // Whether the judgment is carried out for this mover: a non-player by the
    // trigger's byte that lets it hit non-players (value 100); a player always.
    bool IsAttackJudgmentValid(const AttackJudgmentTrigger* trigger) const;
    // 1 when the other stands within the range of the skill this mover runs
    // (status 1 and a current skill row; a row without range answers 1), else 0.
    int IsInSkillRange(const VisObject3D_cl* other) const;
    // The skill (execution) type of a row (0 for none); a transformation's
    // override would take its place.
    int GetSkillType(const TB_SKILL* row) const;
    // Whether the other mover is an enemy: a monster and a non-monster are,
    // and so are two movers of different nonzero nations.
    virtual bool IsEnemyOf(const CMoverEx* other) const;
    // The unit vector the mover faces: (0, -1, 0) turned by its yaw.
    hkvVec3 GetFacingVector() const;
    // The pitch the mover aims at (movers keep none: 0).
    virtual float GetTargetPitch() const { return 0.0f; }
    virtual void SetTargetPitch(float) {}
    // The mover bound to this one by a ride (0: none).
    virtual std::uint32_t GetRideBoundID() const { return 0; }
    // Whether the mover is the summon of a player allied with the local one.
    virtual bool IsSummonByAllyPlayer() const { return false; }
    // The stored skill target position (false, unchanged, when none).
    virtual bool GetSkillTargetPosition(hkvVec3& out) const { (void)out; return false; }
    // ===== Skill hits: what a damage frame asks of attacker and target
    // (CMoverExHits.cpp) =====================================================
    // The attack judgment of an attack id in the mover's action data, or null.
    AttackJudgmentTrigger* GetAttackEvent(int attackId) const;
    // The mover that owns this one (a monster's summoner, an akashic
    // object's player), looked up by ID; null when none.
    CMoverEx* GetOwner() const;
    // The weight rank of hit pushes: a monster's row value, 0 for others.
    int GetWeightRank() const;
    // A push bonus of the attacker (0: none): pushes it deals grow by 1 + e.
    float GetPushBonus() const { return m_fPushBonus; }
    void SetPushBonus(float e) { m_fPushBonus = e; }
    // The damage move: on while a pushed hit moves the mover.
    void SetDamageMove(int on) { m_bDamageMove = on != 0; }
    bool IsDamageMove() const { return m_bDamageMove; }
    // Whether an extra move (a push) is still pending on the mover.
    bool IsExtraMoving() const { return !GetExtraMoving().isZero(); }
    // Test client: the damage of a hit on the target from a flat value,
    // scaled by the damage factor and the scale (0 when the target takes
    // none).
    float ComputeSkillDamage(CMoverEx* target, float value, const TB_SKILL* row, float factor, float scale);
    // Test client: the target's guard roll against an attacker (true: the
    // hit deals no damage). A mover guards only while its guard flag is set,
    // with the chance out of 10000.
    bool RollHitGuard(std::uint32_t attackerId);
    void SetHitGuard(bool on, int chanceOf10000) { m_bHitGuard = on, m_iHitGuardChance = chanceOf10000; }
    // Test client: one target's dealt damage into blackboard entry `index`.
    virtual void ShowDealtDamage(CMoverEx* target, int index, const TB_SKILL* row, float factor, float scale);
    // The damage frame of a judgment: every found target of the first
    // `count` blackboard entries takes its hit (ShowSkillDamage).
    virtual void ApplySkillDamageFrame(std::uint32_t skillId, int attackId, int count, const hkvVec3& origin,
                                       float yaw, int comboCount, int comboValue);
    // The hit record's share of the target: the hit reaction and the damage
    // (gauge, defence, HP). The reaction is the damage result's own (the
    // choice, the knock values, the motion, the turn to face the hit, the
    // upper-body flinch, the push) on a mover with HP left; the base keeps
    // the last record.
    virtual void StartHitReaction(const SkillHitInfo& hit, bool forced);
    virtual void ProcessDamageInfo(const SkillHitInfo& hit);
    const SkillHitInfo& GetLastSkillHit() const { return m_LastSkillHit; }
    int GetSkillHitCount() const { return m_iSkillHitCount; }
    int GetHitReactionCount() const { return m_iHitReactionCount; }
    bool WasLastReactionForced() const { return m_bLastReactionForced; }

    // ===== Skill-linked state, user-data events, hit slow, counter, charge,
    // action-queue flushes, effect reset and sub-combos ======================
    // (CMoverExSkillState.cpp, CMoverExHitSlow.cpp, CMoverExFlush.cpp)
    // The attacker's own slow after a damage frame: above 0 slows the
    // animation to 0.005 for that long, else the normal speed returns.
    void SetOwnSlowTime(float seconds);
    float GetOwnSlowTime() const { return m_fOwnSlowTime; }
    // The slow a hit of the strength (0..14) and time causes on a victim of
    // the defence type: 0 for a defence type other than 0, strength 0 or a
    // strength the factor table does not know.
    static float ComputeHitSlowTime(float time, int strength, int defenseType, int ignored = 0);
    // A hit slow on this victim. The fifth hit of a chain opens a 5 s block
    // in which further hit slows are refused; a delay runs at rate 1 first.
    void ApplyHitSlow(float rate, float time, float delay);
    // Each frame: block, delay and slow countdowns.
    void UpdateHitSlow(float dt);
    // Ends any hit slow at once (evade starts, the server's hit-slow end).
    void ResetHitSlow();
    // The server resumes a hit slow: the slow still to run starts again and
    // a running skill-end timer moves to what is left of the animation at
    // the current speed.
    void ResumeHitSlow();
    // The hit slows of a judgment's victims: the slow of each victim by the
    // trigger's time, strength word and class byte; then, when `ownSlow`,
    // the attacker's own slow (this mover).
    void ApplyHitSlowOf(CMoverEx& victim, const AttackJudgmentTrigger& trigger);
    void ApplyOwnHitSlowOf(const AttackJudgmentTrigger& trigger);
    int GetHitSlowCount() const { return m_nHitSlowCount; }
    float GetHitSlowRate() const { return m_fHitSlowRate; }
    float GetHitSlowTime() const { return m_fHitSlowTime; }
    float GetHitSlowDelay() const { return m_fHitSlowDelay; }
    float GetHitSlowBlock() const { return m_fHitSlowBlock; }

    // Counter stance of a CounterAttack event.
    void SetCounterStance(float nearDistance, float farDistance, float width, const char* animation, int chance,
                          float time);
    // The stance answers a hit: the roll succeeds (a chance of 0 never,
    // 10000 always) and the hitter (GetHitID) stands in the box in front.
    bool TryCounter();
    void EndCounterStance();
    bool IsCounterStance() const { return m_bCounterStance != 0; }

    // Charge gauge of a ChargingInput event.
    void StartCharge(float rate, float max, float duration);
    void UpdateChargeValue();
    void ApplyChargeSlow();
    void ResetCharge();
    void EndCharge();
    float GetChargeSlowRate() const { return m_fChargeSlowRate; }
    float GetChargeDuration() const { return m_fChargeDuration; }
    float GetChargeGaugeTime() const { return m_fChargeGaugeTime; }
    void AddChargeGaugeTime(float t) { m_fChargeGaugeTime += t; }
    float GetChargeValue() const { return m_fChargeValue; }

    // A UserData event (kinds 1..23, others nothing): a and b are the
    // event's integers, duration its length in seconds.
    virtual void OnUserDataEvent(int kind, int a, int b, float duration);
    // Places for the objects a placement skill puts down (a summon made with
    // the mover's skill): a mover keeps none, so every object may be placed
    // (the class-2 local player keeps two).
    virtual void RegisterPlacedObject(CMoverEx* object) { (void)object; }
    virtual void UnregisterPlacedObject(CMoverEx* object) { (void)object; }
    virtual bool CanPlaceObject() const { return true; }
    // Hooks of the user-data kinds the player classes fill in.
    virtual void PlayGroundMaterialEffect(const char* unused) { (void)unused; }
    virtual void EnterSkillPrefab() {}
    virtual void LeaveSkillPrefab() {}
    virtual void StartSkillKeepGauge(int kind, float value) { (void)kind, (void)value; }
    virtual void SetSkillKeepGauge(int value, float duration) { (void)value, (void)duration; }
    virtual void ShowBladeSurface(int value) { (void)value; }
    // Kind 15 with 0: the slot-1 item stops aiming (the item model fills it
    // in); kind 19: the character effects drop their always-on containers.
    virtual void ResetWeaponTarget() {}
    // The mover's base speed reduction (kind 9 with a of 0 or less).
    virtual float GetBaseSpeedReduction() const { return 0.0f; }
    virtual void ClearAlwaysContainerEffects() {}
    // Kind 14 sets status 0x20 when the skill's row asks for it (the skill
    // start sets this from the row).
    void SetSkillAirStatus(bool on) { m_bSkillAirStatus = on; }
    // 1 once the skill in use has begun (kind 10, a cancelled skill).
    std::uint8_t GetSkillStarted() const { return m_bSkillStarted; }
    // Counts the kind-12 reaction override down (the think calls it).
    void UpdateReactionOverride(float dt);
    float GetHoverTime() const { return m_fHoverTime; }
    void SetHoverTime(float t) { m_fHoverTime = t; }
    bool IsStanceLock() const { return m_bStanceLock != 0; }
    float GetSpeedReduction() const { return m_fSpeedReduction; }
    // The reaction override of kind 12 (kind, seconds left).
    int GetReactionOverrideKind() const { return m_nReactionOverride; }
    float GetReactionOverrideTime() const { return m_fReactionOverrideTime; }
    // The object the held weapon aims at, by object ID (0: none), and
    // whether the think aims it.
    void SetWeaponTargetObject(std::uint32_t objectId) { m_uWeaponTarget = objectId; }
    std::uint32_t GetWeaponTargetObject() const { return m_uWeaponTarget; }
    bool IsUseWeaponTarget() const { return m_bUseWeaponTarget != 0; }
    void SetAimedAt(bool on) { m_bAimedAt = on; }
    bool IsAimedAt() const { return m_bAimedAt; }

    // Sub-combo chain of a SubordinationCombo event: list A is entries
    // 1..10, list B 11..20.
    void PrepareSubCombo(const SubordinationComboTrigger* trigger);
    // Steps the chain (the attack keys): true when a step played or the
    // chain ended.
    bool SelectSubComboEntry(bool advance, bool listA);
    // A step from a packet (-1: the chain ends).
    bool PlaySubComboByKey(int animKey);
    bool IsSubComboAnimation() const;
    void EndSubCombo();
    // The chain of a cancelled skill: dropped without a motion change or an
    // end time.
    void DropSubCombo();
    // Usable entries of a list: the index of the first name of at most one
    // character; a list of ten full names counts all ten.
    static int CountSubComboEntries(const SubordinationComboTrigger& trigger, bool listA);
    bool IsSubComboActive() const { return m_bSubComboActive != 0; }
    int GetSubComboAnim() const { return m_nSubComboAnim; }
    int GetSubComboCount() const { return m_nSubComboCount; }
    int GetSubComboLimit() const { return m_nSubComboLimit; }
    void SetSubComboLimit(int limit) { m_nSubComboLimit = limit; }
    int GetSubComboIndex(bool listA) const { return listA ? m_nSubComboIndexA : m_nSubComboIndexB; }
    int GetSubComboCountOf(bool listA) const { return listA ? m_nSubComboCountA : m_nSubComboCountB; }
    float GetSubComboEndTime() const { return m_fSubComboTime; }
    struct UserDataRules;
    // ===== end of skill-linked block =========================================

    // ===== Action events, buffs and hit presentation =====
    // (CMoverExEvents.cpp, CMoverExEventTriggers.cpp)
    // Weapon trail of a trajectory event: on or off, the weapon's second
    // trail or its first (the base mover draws none).
    virtual void SetWeaponTrajectoryActive(bool active, bool second) { (void)active, (void)second; }
    // The two values a jump-attack event leaves with the jump.
    float GetJumpAttackValue(int i) const { return m_fJumpAttackValue[i & 1]; }
    using AttachToAttackerState = MoverExParts::AttachToAttackerState;
    void SetAttachToAttacker(bool on, const float (&values)[6], int id);
    const AttachToAttackerState& GetAttachToAttacker() const { return m_AttachToAttacker; }
    // An anim-speed event slowed the mover (cleared by whoever ends it).
    bool IsEventSlowTime() const { return m_bEventSlowTime; }
    void ClearEventSlowTime() { m_bEventSlowTime = false; }
    // The combo window of a sub-combo event: its value and end time (0: none).
    std::uint32_t GetComboWindowValue() const { return m_uComboWindowValue; }
    float GetComboWindowEnd() const { return m_fComboWindowEnd; }
    // Auto rotation of an event: (second value, first value) as stored.
    float GetAutoRotationValue(int i) const { return m_fAutoRotation[i & 1]; }
    // A death-shader event ran (the dead effect and the die fade are set).
    bool HasDeathShaderEffect() const { return m_bDeathShaderEffect; }
    // Camera shake of an event seen from the local player at the distance:
    // false when there is no shake (no camera, option off, out of range).
    bool ShakeCameraForEvent(float duration, float first, float amplitude, float nearDistance, float farDistance,
                             int fifth);
    // The parameter string with `name=` given the value: the old value right
    // behind "name=" is replaced up to the next ";" (kept with the rest).
    // False (out unchanged) when the parameter is not in the string.
    // Jump attack: a second value below 0 scales the take-off speed and
    // restarts the climb, else a jump of the first value's height starts;
    // the third and fourth values stay with the jump.
    void ApplyJumpAttack(float first, float second, float third, float fourth);
    // Opens the combo window: value kept, end time now + time (0 when the
    // time is not positive).
    void OpenComboWindow(float time, std::uint32_t value);
    // Slows the mover for span / speed (span when the speed is not positive).
    void ApplyAnimSpeed(float span, float speed);
    // Locks movement until the end time; the local player stops at once.
    void LockMovementByEvent(float endTime);
    void SetAutoRotation(float first, float second) { m_fAutoRotation[0] = first, m_fAutoRotation[1] = second; }
    // The dead effect, the die fade over the current animation (non-players
    // fade out over it) and the death-shader flag.
    void ApplyDeathShader(const char* effect, float duration);
    // Defence of a defence-type event, only while the restore stance holds:
    // an action source of the type for the duration, immunity 2 when asked,
    // and the first hit-effect status.
    void ApplyDefenseTypeEvent(int type, bool immunity, int hitEffect, float duration);
    static bool RewriteShaderParameter(const std::string& params, const char* name, float value, std::string& out);
    // Rewrites the parameter on every surface of the mover's mesh whose
    // effect is `effectName`: false when the library does not load or a
    // technique cannot be made (logged, nothing further changes).
    bool ChangeSurfaceShaderParameter(const char* library, const char* effectName, const char* name, float value);
    // Calls `function` ("oi": the mover, its skill) in the file's script (a
    // name of under 2 characters: the game script). Only monsters and
    // players call; a missing function is logged. The call's result.
    bool CallActionScript(const char* file, const char* function);
    // A judgment's range with the range modifier applied.
    float ApplyRangeModifier(float range) const;
    int GetSummonGroup() const { return m_iSummonGroup; }
    void SetSummonGroup(int group) { m_iSummonGroup = group; }
    // A collision-change event ran during the current skill: the skill's end
    // turns collision back on.
    bool IsSkillCollisionChanged() const { return m_bSkillCollisionChanged; }
    void ChangeCollisionByEvent(bool on);
    // Relations of the registry's nation table: hostile (both players in a
    // versus maze, or nations of relation 1), friendly (not both players in
    // a versus maze, and relation 2), the same for targets (players and
    // monsters; a monster whose guard record is off or of a kind other than
    // 0, 3, 4 is neither), the party's side and monsters against monsters.
    bool IsHostileRelation(const CMoverEx* mover) const;
    bool IsFriendlyRelation(const CMoverEx* mover) const;
    bool IsHostileRelationTarget(const CMoverEx* target) const;
    bool IsFriendlyRelationTarget(const CMoverEx* target) const;
    bool IsPartySide(const CMoverEx* mover) const;
    bool IsMonsterVersusMonster(const CMoverEx* mover) const;
    // Per-class answers of the relations: monsters fighting monsters, and
    // the guard record of a monster (kind -1: none; disabled).
    virtual bool AnswersMonsterVersusMonster() const { return false; }
    virtual int GetGuardKind() const { return -1; }
    virtual bool IsGuardDisabled() const { return false; }
    // ===== end of events and buffs block =====

    // ===== Attack leftovers II =====
    // (CMoverExAttackII.cpp)
    // The charged value of the current skill: its charge-start value plus the
    // share of the way to its charge-end value that the charged time covers
    // (clamped to the row's charge time). 0 without a row, with an end value
    // of 0 or without a charge time.
    float GetChargedValue();
    float GetChargedTime() const { return m_fChargedTime; }
    void SetChargedTime(float seconds) { m_fChargedTime = seconds; }
    // A follow-up press of a step skill: the row's step value over the time
    // of the current step (seconds), halved, fills gauge A (the default
    // attack key) or gauge B. Nothing without a skill or a step time.
    void ContinueStepSkill(bool defaultKey);
    float GetStepGaugeA() const { return m_fStepGaugeA; }
    float GetStepGaugeB() const { return m_fStepGaugeB; }
    // Whether one of the mover's buffs has the buff id the skill row names
    // (false for a null row, a row naming none, or no buffs).
    bool HasBuffOfRow(const TB_SKILL* row) const;
    using TransformRecord = MoverExParts::TransformRecord;
    // Sets (a copy of) the transformation and the skill that set it; null
    // ends it.
    void SetTransform(const TransformRecord* record, int skillId);
    const TransformRecord* GetTransform() const { return m_bTransform ? &m_Transform : nullptr; }
    int GetTransformSkill() const { return m_nTransformSkill; }
    // The collision filter group of the transformation: filter index + 100
    // when the current skill's first linked id is the transformation's,
    // + 200 for its second; else the same on the transformation skill's row;
    // else 0 (also without a skill in use or a transformation).
    virtual int GetTransformFilterGroup() const;
    using HitResultEntry = MoverExParts::HitResultEntry;
    // The hit result of one target: damage text and flash, the reaction
    // (ApplyDamageResult) and the buff-hit effect with showReaction, the battle
    // pose and the hitter. A hidden mover only records the hitter.
    void OnHitResult(const HitResultEntry& entry, bool showReaction);
    // The damage-text kind of an entry's hit kind and flags for this mover.
    int GetDamageTextKind(int hitKind, int hitFlags, double superArmourDamage) const;
    int GetLastDamageTextKind() const { return m_nLastDamageTextKind; }
    // A hit that arrives while the mover is down and not falling: the queued
    // hit's hook (nothing by default).
    virtual void QueueHitResult(const HitResultEntry& entry) { (void)entry; }
    int GetBuffHitVfx() const { return m_iBuffHitVfx; }
    int GetFallState() const { return m_nFallState; }
    // The flag byte of the mover's attached info: a monster's row flags
    // (bit 0x10: no damage flash), 0 for other movers and without a row.
    std::uint8_t GetAttachedInfoFlag() const;
    // ===== end of attack leftovers II block =====

    // ===== Buff and hit presentation =====

    // Buff effects of a slot (-1: the brooch buffs' shared effects), all of
    // them again when the mover is shown again, and the effect-show flag.
    void CreateBuffEffects(int slot);
    void RecreateAllBuffEffects();
    void SetBuffEffectShow(int slot, bool show);
    // A brooch buff: an id from 27000 to 29999 that the brooch manager knows.
    static bool IsBroochBuff(int buffId);
    int GetBuffMotion() const { return m_iBuffMotion; }
    // The presentation of a slot's grant (effects, sound, motion), the chat
    // text of the buff's script on the own player, the presentation's end
    // (effects and sound go, end effects play, the buff motion ends) and the
    // one-shot effects again when the server renews the buff.
    void StartBuffPresentation(int slot);
    void ShowBuffScriptText(int buffId);
    void EndBuffPresentation(int slot);
    void ReplayBuffEffects(int slot);
    // Buff gains wait for their floating text, shown 0.5 s apart, oldest
    // first.
    void QueueBuffGainText(std::uint16_t buffId);
    void UpdateBuffGainTexts(float dt);
    std::size_t GetQueuedBuffGainCount() const { return m_BuffGainQueue.size(); }
    // The tb_Aura row's start effect while it runs, its end effect after.
    int StartAura(int id);
    void EndAura();
    int GetAuraId() const { return m_iAuraId; }
    int GetAuraEffect() const { return m_iAuraEffect; }
    // The server's aura: the row's aura with its tick interval and end time
    // (engine seconds, 0: no end); an id without a row (0 among them) ends
    // the current one with its end effect.
    void SetAura(int id);
    float GetAuraInterval() const { return m_fAuraInterval; }
    float GetAuraEndTime() const { return m_fAuraEndTime; }
    // The vector of the server's last extra move.
    void SetExtraMoveVector(const hkvVec3& vector) { m_vExtraMoveVector = vector; }
    const hkvVec3& GetExtraMoveVector() const { return m_vExtraMoveVector; }
    // Values of the buff effect types without a factor of their own.
    int GetBuffValue7() const { return m_iBuffValue7; }
    bool GetBuffFlag7() const { return m_bBuffFlag7; }
    bool GetBuffFlag13() const { return m_bBuffFlag13; }
    std::uint32_t GetBuffForcedTarget() const { return m_uBuffForcedTarget; }
    // The mover that gave the type-12 factor (-1: none).
    std::uint32_t GetBuffFactor12Owner() const { return m_uBuffFactor12Owner; }
    float GetBuffFlyValue(int i) const { return i >= 0 && i < 2 ? m_fBuffFly[i] : 0.0f; }
    // A monster hook: takes the forced target of a buff as its target.
    virtual void OnBuffForcedTarget(std::uint32_t ownerId) { (void)ownerId; }
    // A monster hook: 1 refuses every buff.
    virtual int RefusesBuffs() const { return 0; }
    // Raw stat operations (this client keeps no stats: nothing changes and
    // the answers are 0).
    virtual int AddStatRaw(int stat, float value) { (void)stat, (void)value; return 0; }
    virtual int RemoveStatRaw(int stat, float value) { (void)stat, (void)value; return 0; }
    // Takes an id out of the skill's multi-target queue.
    void RemoveFromTargetQueue(std::uint32_t id);

    // Hit presentation: the defence effect and sound of a hit (1, or 0
    // where the table says), the battle-material effect and the hit effect.
    int PlayDefenseHitEffect(std::uint32_t flags, int attackKind, float rate, std::uint32_t attackerId, float yaw,
                             float height);
    void PlayHitMaterialEffect(int kind, bool raised);
    // What a hit shows on this mover: the defence effect and sound first;
    // unless that stands for the hit, the hit effect of kind toward the
    // attacker, or without one the material effect raised on the mover.
    void PlayHitPresentation(std::uint32_t flags, int attackKind, double armourDamage, const CMoverEx* attacker,
                             int kind, float yaw, float height);
    // Loads the hit-effect files the mover's attacks can make a target show
    // (the battle-material file of each attack judgment's hit kind, and the
    // low common effect), so that the first hit of a kind finds its file
    // loaded. Nothing is shown. Returns how many files were asked for.
    int LoadHitEffectFiles();
    void PlayHitEffect(int kind, float yaw, float height, bool withSecond, float secondYawA, float secondYawB,
                       bool forceLow);
    // The point of a hit effect: one capsule radius ahead along the yaw, at
    // the height kept 20 units inside the bounding box.
    hkvVec3 HitEffectPoint(float yaw, float height) const;
    // The struck mover's size class, which chooses its hit effects (the
    // effect rules clamp it into 1 to 7); 0 here, the monsters answer
    // theirs.
    virtual int GetBattleMaterialIndex() const { return 0; }

    // ===== end of buff and hit presentation block =====

private:
    void _PlaySkillKey(int key, bool restart = true);
    // The reaction of a hit (CMoverExHits.cpp), on a dead mover (its death
    // reaction) or a living one; false when it stopped before the push.
    bool _ReactToHit(const HitResult& hit, bool dead, bool broke);

    using TimedDefense = MoverExParts::TimedDefense;
};

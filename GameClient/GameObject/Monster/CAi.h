#pragma once
// A monster's client-side AI: a state machine of built-in behaviours (wait,
// patrol, select an action, move, gaze, attack, skills, return home, ...)
// whose transitions are guarded by condition kinds the AI measures itself.
// The monster's AI script only configures it ("Initial_Normal" calls the
// setters and registrations); from then on the monster feeds it the frame
// time. Moves it starts go to the client's own delayed message buffer as
// local move messages; skill starts go through the monster's attack.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Engine/hkvMath.h"

class CAi;
class CMonster;
class CMoverEx;

// ---- conditions, transitions, states ---------------------------------------------

struct AiCondition {
    int m_nKind = 0;
    int m_nMode = 0;  // 1 int, 2 float, 3 int re-rolled, 4 float re-rolled, 0 no evaluator
    int m_nOp = 0;    // 1..8, 0 none
    int m_nA = 0, m_nB = 0;
    float m_fA = 0.0f, m_fB = 0.0f;
    int m_nGroup = -1, m_nSlot = -1;
    std::uint8_t m_bOwned = 1;

    bool TestInt(int v) const;
    bool TestFloat(float v) const;
    // Modes 3 and 4 draw a new threshold between the last one and the bound.
    void ReRoll();
};

// The operator of a text (0 for any other text).
int AiOperatorOf(const char* text);

struct AiTransition {
    float m_fTime = 0.0f;
    float m_fFreeTime = 0.0f;
    float m_fMoveTime = 0.0f;
    int m_nTarget = 0;
    std::vector<AiCondition*> m_vecCondition;

    AiTransition() = default;
    ~AiTransition();
    AiTransition(const AiTransition&) = delete;
    AiTransition& operator=(const AiTransition&) = delete;
    // A moved transition hands its conditions over (the one moved from has none).
    AiTransition(AiTransition&& other) noexcept;
    AiTransition& operator=(AiTransition&& other) noexcept;
};

using AiEnterFn = void (*)(CAi*);
using AiUpdateFn = void (*)(CAi*, float);
using AiIntDataFn = int (*)(CAi*, std::uint16_t, int);
using AiFloatDataFn = float (*)(CAi*, std::uint16_t, int);

struct AiState {
    // In the order they are tested, side by side (a check walks them all).
    std::vector<AiTransition> m_vecTransition;
    int m_nId = 0;
    CAi* m_pOwner = nullptr;
    AiEnterFn m_pfnEnter = nullptr;
    AiUpdateFn m_pfnUpdate = nullptr;
    AiEnterFn m_pfnExit = nullptr;

    AiState() = default;
    ~AiState();
    AiState(const AiState&) = delete;
    AiState& operator=(const AiState&) = delete;
};

class AiStateMachine {
public:
    static constexpr int kHistoryMax = 5;
    static constexpr int kBackToPrevious = 34;

    AiStateMachine() = default;
    ~AiStateMachine();
    AiStateMachine(const AiStateMachine&) = delete;
    AiStateMachine& operator=(const AiStateMachine&) = delete;

    void Connect(CAi* owner, AiIntDataFn intData, AiFloatDataFn floatData, AiEnterFn onChange);
    void RegisterState(int state, AiUpdateFn update, AiEnterFn enter, AiEnterFn exit);
    void AddCondition(int from, int to, int mode, int kind, int op, const int ints[2], const float floats[2],
                      int group);
    void AddReservedTransition(int from, int to, AiCondition* c1, AiCondition* c2, AiCondition* c3, AiCondition* c4,
                               AiCondition* c5);
    void Start(int state);
    void ChangeState(int state);
    void ReturnToPrevious(int from);
    int Evaluate(float elapsed);
    void UpdateCurrent(float dt);
    // The free (able to attack) and move time of the current state's
    // transitions. A frame's time is summed on the machine and handed to the
    // transitions when they are tested or the state changes, so a frame
    // touches no transition.
    void AddFreeTime(float dt);
    void AddMoveTime(float dt);
    void PrioritizeTransitions(const int targets[5]);
    bool IsRegistered(int state) const { return FindState(state) != nullptr; }
    int GetState() const { return m_nState; }
    AiState* FindState(int state) const;
    const std::vector<int>& GetHistory() const { return m_history; }
    // Tests a condition list as the skill tables do (no timers).
    bool TestConditions(const std::vector<AiCondition*>& list) const;

private:
    AiState* _GetOrCreate(int state);
    // A new record for a state that has none.
    AiState* _Add(int state);
    void _Enter(int state);
    void _Push(int state);
    // The current state's record, or null when it has none.
    AiState* _Current();
    // The current state's record, the state the summed times belong to
    // (those of the state before are handed over first).
    AiState* _TimedState();
    // Hands the summed free and move time to the transitions of their state.
    void _FlushTimers();

    CAi* m_pOwner = nullptr;
    // The states' records by id, ids ascending: the ids side by side, so
    // that a lookup reads a line or two, and the records in the same order.
    std::vector<int> m_vecStateId;
    std::vector<AiState*> m_vecState;
    std::vector<int> m_history;  // newest first, at most kHistoryMax
    int m_nState = 0;
    AiIntDataFn m_pfnIntData = nullptr;
    AiFloatDataFn m_pfnFloatData = nullptr;
    AiEnterFn m_pfnOnChange = nullptr;
    AiState* m_pCurrent = nullptr;  // the record found last for the current state
    AiState* m_pTimed = nullptr;    // the state the summed times belong to
    float m_fPendingFree = 0.0f;
    float m_fPendingMove = 0.0f;
};

// ---- state variables and fuzzy groups ----------------------------------------------

struct AiStateVars {
    int m_anValue[10] = {-1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::map<int, int> m_mapNext;
};

// The state variables by state: the ids ascending and side by side, the
// variables in the same order, so that a lookup reads a line or two.
class AiStateVarsTable {
public:
    AiStateVars* Find(int state);
    const AiStateVars* Find(int state) const;
    // New (default) variables of a state that has none.
    AiStateVars& Add(int state);

private:
    std::vector<int> m_vecId;
    std::vector<AiStateVars> m_vecVars;
};

struct AiFuzzyTerm {
    int m_nKind = 0;
    float m_fWeight = 0.0f;
    float m_fLow = 0.0f;
    float m_fHigh = 0.0f;
    int m_nParam = 0;
};

struct AiFuzzyGroup {
    float m_fScore = 0.0f;
    std::vector<AiFuzzyTerm> m_vecTerm;
};

struct AiCoolDown {
    std::uint32_t m_nCoolMs = 0;
    float m_fStart = 0.0f;
    float m_fEnd = 0.0f;
};

// The cool-down of one skill cool-down group.
struct AiGroupCoolDown {
    int m_nGroup = 0;
    AiCoolDown m_CoolDown;
};

struct TB_SKILL;

// The skill-table values the AI reads of a skill.
struct AiSkillRow {
    std::uint32_t id = 0;
    std::uint8_t skillType = 0;
    std::uint8_t hitType = 1;  // 2: the skill hits knocked-down movers
    std::uint16_t rangeMin = 0;
    std::uint16_t rangeMax = 0;
    std::uint8_t facingTolerance = 0;  // 0 counts as 10
    std::uint8_t turnMode = 0;         // 1: turn at once
    std::uint32_t coolDownMs = 0;
    std::uint32_t coolDownGroup = 0;
    std::uint16_t globalDelayMs = 0;
};

// The skill rows the AI can use, by skill id: a row set by hand, else the
// skill table's row of the id (read through the named skill columns).
class AiSkillTable {
public:
    static void Set(const AiSkillRow& row);
    static const AiSkillRow* Find(std::uint32_t id);
    static void Clear();
    static AiSkillRow FromSkillRow(const TB_SKILL& skill);
};

// ---- the AI --------------------------------------------------------------------------

class CAi {
public:
    static constexpr int kKindCount = 57;
    static constexpr int kReservedCount = 20;
    static constexpr int kSkillGroups = 10;
    static constexpr int kSkillSlots = 10;
    static constexpr int kCommonActions = 10;
    static constexpr float kSkillTimeLimit = 10.0f;

    CAi();
    ~CAi();
    CAi(const CAi&) = delete;
    CAi& operator=(const CAi&) = delete;

    // --- life cycle ---
    void Initialize(CMonster* monster);
    void Destroy();
    void Update(float dt);
    void RunInitialState();
    void CopyFrom(const CAi& old);
    // Starts the state machine (the monster's AI set-up): runs the enter
    // function of the state.
    void Start(int state);
    CMonster* GetOwner() const { return m_pMonster; }
    AiStateMachine* GetStateMachine() const { return m_pStateMachine; }
    int GetState() const;

    // --- conditions ---
    int GetConditionIntData(std::uint16_t kind, int param);
    float GetConditionFloatData(std::uint16_t kind, int param);
    bool HasIntEvaluator(int kind) const;
    bool HasFloatEvaluator(int kind) const;

    // --- state changes and events ---
    void ChangeAiState(int state);
    void OnStateChanged();
    void OnDamaged();
    void OnHit(float weight);
    void GetDebugText(std::string& actions, std::string& fuzzy) const;

    // --- script set-up ---
    void SetAiCheckTime(float t) { m_fCheckTime = t; }
    void SetFirstAttacker(int on, float interval) { m_bFirstAttacker = on != 0, m_fFindEnemyInterval = interval; }
    void SetFindEnemyInfo(int on, float interval, float range) {
        SetFirstAttacker(on, interval);
        m_fFindEnemyRange = range;
    }
    void SetTakeTargetInfo(float range) { m_fFindEnemyRange = range; }
    void SetTargetLostInfo(float range) { m_fTargetLostRange = range; }
    void SetReturnDistance(float d) { m_fReturnDistance = d; }
    void SetRunDistance(float d) { m_fRunDistance = d; }
    void SetMoveInfoToTarget(float a, float b) { m_fMoveToTargetA = a, m_fMoveToTargetB = b; }
    void SetGaze(float a, float min, float max) { m_fGazeA = a, m_fGazeMinDist = min, m_fGazeMaxDist = max; }
    void SetGazeInfo(float a, float b, float min, float max) {
        m_fGazeC = a, m_fGazeD = b, m_fGazeMinDist = min, m_fGazeMaxDist = max;
    }
    void SetGazeAngle(int a, int b) { m_nGazeAngleA = a, m_nGazeAngleB = b; }
    void GazeForceMove(int on) { m_bGazeForceMove = on != 0; }
    void SetPatrolInfo(float a, float b, float min, float max) {
        m_fPatrolC = a, m_fPatrolD = b, m_fPatrolDistMin = min, m_fPatrolDistMax = max;
    }
    void SetPatrolDistance(float min, float max) { m_fPatrolDistMin = min, m_fPatrolDistMax = max; }
    void SetPatrolAngle(float a) { m_fPatrolAngle = a; }
    void SetRequestHelpInfo(int count, float range, int group, int max) {
        m_nHelpCount = count, m_fHelpRange = range, m_nHelpGroup = group, m_nHelpMax = max;
    }
    void SetRunawayCount(int n) { m_nRunawayCount = n; }
    void SetRunawayHP(int percent) { m_nRunawayHP = percent; }
    void SetRunawayInfo(int percent, int count, float a, float b) {
        m_nRunawayHP = percent, m_nRunawayCount = count, m_fRunawayA = a, m_fRunawayB = b;
    }
    void SetDmgAggressive(int rate, float b) { m_nDmgAggressiveRate = rate, m_fDmgAggressiveB = b; }
    void SetDmgAggroReset(float resetTime, float range) { m_fDmgAggroResetTime = resetTime, m_fDmgAggroRange = range; }
    float GetDmgAggroRange() const { return m_fDmgAggroRange; }
    float GetDmgAggroResetTime() const { return m_fDmgAggroResetTime; }
    void SetIdleMotionInfo(int rate, float interval);
    void SetCommonAction(int index, const char* name);
    void SetDeathAction(const char* name) { m_strDeathAction = name ? name : ""; }
    void SetSkillRetryTime(float t) { m_fSkillRetryTime = t; }
    void SetChaseInfo(float a, float b) { m_fChaseA = a, m_fChaseB = b; }
    void SetMoveBackInfo(float a, float b) { m_fMoveBackA = a, m_fMoveBackB = b; }
    void SetProtectInfo(float a, float b) { m_fProtectA = a, m_fProtectB = b; }
    void SetEscapeInfo(float hits, int rate, float c, float d, float decay, std::uint8_t mode, const char* value);
    void SetSkillGroupRate(const int rates[10]);
    void SetSkillGroupInfo(int group, int mode, int s1, int s2, int s3);
    void SetFuzzyScript(const char* name) { m_strFuzzyScript = name ? name : ""; }
    void RegisterStateFunctions(int state);
    void RegisterStateVars(int state, int index, int a, int b);
    void RegisterConditions(int from, int to, int kind, const char* op, float a, float b = 0.0f, int group = 1);
    void RegisterConditionsEx(int from, int to, int kind, const char* op, const char* a, const char* b,
                              int group = 1);
    void SetReservedCondition(int index, int kind, const char* op, float a, float b = 0.0f);
    void CombineReservedConditions(int from, int to, int r1, int r2 = -1, int r3 = -1, int r4 = -1, int r5 = -1);
    void RegisterSkillConditions(int slot, int kind, const char* op, float a, float b = 0.0f, int group = -1);
    void RegisterActionAfterSkill(int slot, int state, int kind, const char* op, float a, float b = 0.0f,
                                  int group = -1);
    void RegisterCancelSkillConditions(int kind, const char* op, float a, float b = 0.0f);
    void RegisterFuzzyConditions(int group, int kind, float weight, float low, float high, int param = 0);

    // --- durations and choice ---
    void CheckStateDuration();
    void ChooseNextState();
    void SelectAction();
    float GetFuzzyScore(int group);
    int FuzzyAdjust(int group, int weight);
    static float FuzzyMembership(float low, float high, float value);

    // --- skills ---
    int PickSkillSlot(int group);
    bool CheckSkillConditions(int slot, int group);
    int GetAfterSkillState(int slot, int group);
    bool CheckCancelSkill();
    bool TryFireSkill();
    float GetCoolDown(int group);
    void RecordCoolDown(const AiSkillRow* row);
    void OnAttackEnter();
    void OnSkillEnter(int group);
    void OnSkillUpdate(float dt);
    void OnSkillExit();
    void ClearSkillSlot() { m_nCurSkillGroup = m_nCurSkillSlot = -1; }
    // The skill row of the monster's skill slot n (1..10); null when none.
    const AiSkillRow* GetSlotSkill(int n) const;

    // --- targets and action states ---
    void ClearTarget();
    void UpdateFindEnemy(float dt);
    void FindEnemy();
    CMoverEx* GetTarget() const;
    // The gimmick's host object, else the target.
    CMoverEx* GetReference(bool kind9UsesLocalPlayer) const;

    // --- movement ---
    int MoveToPoint(const hkvVec3& from, const hkvVec3& to, bool run, bool ignored);
    int MoveAroundTarget(CMoverEx* target, float dMin, float dMax, int aMin, int aMax, bool absolute, int signMode);
    int MoveAroundTargetChained(CMoverEx* target, float dMin, float dMax, int aMin, int aMax, bool absolute,
                                int signMode);
    void MoveToSidePosition(CMoverEx* target, float dMin, float dMax, float aLo, float aHi);
    int GazeMove(CMoverEx* target, float dMin, float dMax, float sMin, float sMax, int type);
    float AccumulateMovedDistance();
    bool CheckReturnDistance();
    void ChaseStep(float dt);
    void StopMoving();

    // The longest a monster walks home (state 29) before it gives up.
    static constexpr float kReturnHomeSeconds = 30.0f;

    // Everything the state functions, tests and the binding read; kept as
    // plain fields (the table of defaults is the member initialisers).
    // The evaluators of the condition kinds, by kind: one table every AI
    // shares (set by Initialize, none before it and after Destroy).
    struct ConditionEvaluators {
        int (*intEval)(CAi*, int) = nullptr;
        float (*floatEval)(CAi*, int) = nullptr;
    };
    using ConditionTable = std::array<ConditionEvaluators, kKindCount>;
    const ConditionTable* m_pConditions = nullptr;
    AiStateMachine* m_pStateMachine = nullptr;
    CMonster* m_pMonster = nullptr;
    // The timers every frame's update moves, side by side.
    float m_fCheckElapsed = 0.0f;
    float m_fCheckTime = 1.0f;
    float m_fStateElapsed = 0.0f;
    float m_fAge = 0.0f;
    float m_fSinceSkill = -1.0f;
    float m_fSinceDamage = -1.0f;
    float m_fFuzzyElapsed = 1.0f;
    float m_fEscapeHits = 0.0f;
    float m_fEscapeIdle = 0.0f;
    float m_fEscapeDecay = 0.0f;
    AiStateVarsTable m_StateVars;
    float m_fFindEnemyElapsed = 0.0f;
    float m_fFindEnemyRange = 0.0f;
    float m_fTargetLostRange = 0.0f;
    float m_fReturnDistance = 20000.0f;
    std::uint8_t m_bFirstAttacker = 0;
    float m_fFindEnemyInterval = 1.0f;
    float m_fMoveToTargetA = 0.0f, m_fMoveToTargetB = 0.0f;
    float m_fGazeA = 0.0f;
    float m_fGazeB = 1.0f, m_fGazeC = 1.0f;
    float m_fGazeD = 5.0f;
    float m_fGazeMinDist = 100.0f, m_fGazeMaxDist = 200.0f;
    int m_nGazeAngleA = 5, m_nGazeAngleB = 20;
    std::uint8_t m_bGazeForceMove = 0;
    hkvVec3 m_vSkillMovePos{0, 0, 0};
    float m_fPatrolA = 0.0f, m_fPatrolB = 1.0f, m_fPatrolC = 1.0f, m_fPatrolD = 10.0f;
    float m_fPatrolDistMin = 100.0f, m_fPatrolDistMax = 300.0f;
    float m_fPatrolAngle = 0.0f;
    std::uint8_t m_bPatrolClamped = 0;
    float m_fRunDistance = 700.0f;
    int m_nSeed = 1;
    std::int64_t m_nHpAtStateEntry = 0;
    int m_nHelpCount = 0;
    float m_fHelpRange = 1500.0f;
    int m_nHelpGroup = 0;
    int m_nHelpMax = 1;
    int m_nRunawayCount = 0;
    int m_nRunawayHP = 0;
    float m_fRunawayA = 0.0f, m_fRunawayB = 0.0f;
    float m_fRunawayTimer = 0.0f;
    int m_nDmgAggressiveRate = 0;
    float m_fDmgAggressiveB = 0.0f;
    float m_fDmgAggroRange = 0.0f;
    float m_fDmgAggroResetTime = 0.0f;
    int m_nHitCount = 0;
    float m_fProtectA = 0.0f, m_fProtectB = 0.0f;
    float m_fStateTimer = 0.0f, m_fBestProgress = 0.0f;
    float m_fStateDuration = 0.0f;
    float m_afStateParam[6] = {};
    float m_fMovedDistance = 0.0f;
    hkvVec3 m_vLastPosition{0, 0, 0};
    int m_bSkillFired = 0;
    std::string m_strFuzzyScript;
    float m_fFuzzyRefreshTime = 1.0f;
    float m_fSkillLockUntil = 0.0f;
    // One entry per cool-down group the monster has used, in the order of
    // first use. Room for one group per skill slot is reserved when the AI
    // is made, so a monster's first skill of each group allocates nothing;
    // more groups than that (slots whose skills were changed) still get
    // their own entries.
    std::vector<AiGroupCoolDown> m_vecSkillCoolDown;
    AiGroupCoolDown* FindCoolDown(int group);
    const AiSkillRow* m_pCurSkill = nullptr;
    float m_fSkillRetryTime = 2.0f;
    hkvVec3 m_vSkillAimPos{0, 0, 0};
    hkvVec3 m_vSkillStandOffset{0, 0, 0};
    float m_fChaseA = 1.0f, m_fChaseB = 0.0f;
    float m_fMoveBackA = 1.0f, m_fMoveBackB = 0.0f;
    float m_fEscapeCounter = 0.0f;
    int m_nEscapeRate = 0;
    float m_fEscapeC = 0.0f, m_fEscapeD = 0.0f;
    std::uint8_t m_byEscapeMode = 0;
    int m_nEscapeValue = 0;
    float m_fChaseElapsed = 0.0f;
    int m_nActionAnim = -1;
    std::string m_astrCommonAction[kCommonActions];
    int m_bSkillGroupsSet = 0;
    int m_anSkillGroupRate[kSkillGroups] = {};
    int m_anSkillGroupSlot[kSkillGroups][3] = {};
    int m_anSkillGroupMode[kSkillGroups] = {};
    int m_anSkillGroupNext[kSkillGroups] = {};
    std::string m_strDeathAction;
    AiTransition* m_apSlotCondition[kSkillSlots] = {};
    AiTransition* m_apGroupSlotCondition[kSkillGroups][kSkillSlots] = {};
    AiTransition* m_apAfterSkill[kSkillGroups][kSkillSlots] = {};
    AiTransition* m_pCancelSkill = nullptr;
    AiCondition m_aReservedCondition[kReservedCount];
    AiFuzzyGroup m_aFuzzyGroup[4];
    int m_anActionWeight[6] = {};
    int m_nActionCount = 0;
    int m_anLastActionWeight[6] = {};
    int m_nCurSkillGroup = -1, m_nCurSkillSlot = -1;

private:
    // Builds a condition from script arguments: mode by kind, operands
    // converted; false for an unknown operator (nothing to store).
    bool _BuildCondition(int kind, const char* op, float a, float b, AiCondition& out) const;
    bool _TestList(const AiTransition* t) const;
    // Both moves around a target; chained walks the rest of the turn on.
    int _MoveAround(CMoverEx* target, float dMin, float dMax, int aMin, int aMax, bool absolute, int signMode,
                    bool chained);
    void _PostMove(float x, float y, bool run);
};

// The built-in state functions, one row per state: enter, update, exit.
struct AiStateFunctionRow {
    int state;
    AiEnterFn enter;
    AiUpdateFn update;
    AiEnterFn exit;
};
const AiStateFunctionRow* FindAiStateFunctions(int state);

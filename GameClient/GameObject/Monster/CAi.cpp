// The monster AI object: life cycle, the per-frame step, the script set-up,
// state durations, the next-state choice and the weighted action choice.
#include "GameObject/Monster/CAi.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Combat/SkillLookups.h"
#include "Engine/EngineClock.h"
#include "Engine/IVTimer.h"
#include "Engine/VLiveObjects.h"
#include "Engine/VScriptManager.h"
#include "Engine/Vision.h"
#include "GameObject/Monster/CAiInternal.h"
#include "GameObject/Monster/CMonster.h"
#include "GamePlugin/CDebugLog.h"
#include "System/GeneralHelpers.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_SKILL.h"
#include "Win32/CrtRandom.h"
#include "System/FrameStageClock.h"

// ---- shared helpers ----

float AiWorld::Now() {
    return EngineClock::Now();
}

// The product is formed in 64 bits, so a large HP value times 100 does not overflow. The division
// truncates: 1 of 300 HP gives 0, so a result of 0 does not prove that the monster is dead. A null
// mover or a maximum of 0 also gives 0.
int AiWorld::HpPercent(const CMoverEx* m) {
    if (!m) return 0;
    const std::int64_t max = m->GetMaxHp();
    return max > 0 ? static_cast<int>(static_cast<std::int64_t>(m->GetHp()) * 100 / max) : 0;
}

float AiWorld::YawOf(const hkvVec3& v) { return CMover::GetYawFromVector(v.x, v.y); }

float AiWorld::WrapAngle(float a) { return CMoverEx::WrapAngle(a); }

// Yaw is in degrees, with 0 pointing along -y and 90 along +x. The result is flat: z is 0.
hkvVec3 AiWorld::FromYaw(float yaw, float length) {
    const float r = yaw * 3.14159265358979f / 180.0f;
    return hkvVec3(std::sin(r) * length, -std::cos(r) * length, 0.0f);
}

bool AiWorld::IsStopped(const CMonster* m) {
    // Null counts as stopped, so callers need no check of their own.
    if (!m) return true;
    const hkvVec2& v = m->GetMoveVector();
    return std::fabs(v.x) <= 0.001f && std::fabs(v.y) <= 0.001f;
}

// ---- skill rows ----

namespace {

// a + 0.5 truncated toward zero, as the scripts' thresholds are read; a
// value beyond the int range is held at its end, and NaN counts as 0.
int RoundHalfUp(float value) {
    const float x = value + 0.5f;
    // NaN has to be caught first: it fails both range comparisons below and would reach the cast,
    // which is undefined for it.
    if (x != x) return 0;
    if (x >= 2147483648.0f) return 2147483647;
    // Written as a subtraction because 2147483648 does not fit an int literal.
    if (x <= -2147483648.0f) return -2147483647 - 1;
    return static_cast<int>(x);
}

// Rows set by hand (they win), and rows read from the skill table.
std::map<std::uint32_t, AiSkillRow>& SkillRows() {
    static std::map<std::uint32_t, AiSkillRow> rows;
    return rows;
}
std::map<std::uint32_t, AiSkillRow>& TableRows() {
    static std::map<std::uint32_t, AiSkillRow> rows;
    return rows;
}

// These three are plain functions whose addresses Initialize hands to the state machine. They lead
// its measurements and change notices back into the CAi object.
int IntData(CAi* ai, std::uint16_t kind, int param) { return ai->GetConditionIntData(kind, param); }
float FloatData(CAi* ai, std::uint16_t kind, int param) { return ai->GetConditionFloatData(kind, param); }
void OnChange(CAi* ai) { ai->OnStateChanged(); }

// The state of each choice action A, M, R, P, G, W and its fuzzy group.
constexpr int kActionState[6] = {8, 5, 33, 31, 6, 4};
// Indexed like kActionState. M and G share group 1, so one fuzzy score drives both; W has -1 and
// gets no fuzzy bonus.
constexpr int kActionGroup[6] = {0, 1, 2, 3, 1, -1};
// Gives the action index of a state, for example 2 (R) for state 33, and -1 for a state that is no
// choice action.
int ActionOfState(int state) {
    for (int i = 0; i < 6; ++i)
        if (kActionState[i] == state) return i;
    return -1;
}

// Built-in states registered by Initialize, in this order.
constexpr int kInitialStates[] = {1, 2, 3, 4, 7, 5, 6, 9, 29, 33, 37, 38, 39, 40};
}  // namespace

void AiSkillTable::Set(const AiSkillRow& row) { SkillRows()[row.id] = row; }

AiSkillRow AiSkillTable::FromSkillRow(const TB_SKILL& skill) {
    AiSkillRow row;
    row.id = skill.key;
    row.skillType = skill.type;
    row.hitType = static_cast<std::uint8_t>(GetSkillHitType(nullptr, &skill));
    row.rangeMin = skill.rangeMin;
    row.rangeMax = skill.rangeMax;
    row.facingTolerance = skill.facingTolerance;
    row.turnMode = skill.turnMode;
    row.coolDownMs = skill.coolTimeMs;
    row.coolDownGroup = skill.coolGroup;
    row.globalDelayMs = skill.globalCoolTimeMs;
    return row;
}

// Hand-set rows are looked up first, then the skill table. The pointer leads into a map, so adding
// other rows leaves it valid, but Clear ends its life and a later Find of the same table id
// rewrites the row in place.
const AiSkillRow* AiSkillTable::Find(std::uint32_t id) {
    auto it = SkillRows().find(id);
    if (it != SkillRows().end()) return &it->second;
    // Read anew each time: the skill table may have been loaded again.
    const TB_SKILL* skill = CTableManager::FindSkill(id);
    if (!skill) return nullptr;
    AiSkillRow& row = TableRows()[id];
    row = FromSkillRow(*skill);
    return &row;
}

void AiSkillTable::Clear() {
    SkillRows().clear();
    TableRows().clear();
}

// ---- life cycle ----

CAi::CAi() {
    ClearSkillSlot();
    m_vecSkillCoolDown.reserve(kSkillSlots);
    // The reserved conditions belong to the AI, never to a transition.
    for (AiCondition& c : m_aReservedCondition) c.m_bOwned = 0;
    VLiveObjects::Add(this, VLiveObjects::AiObject);
}

CAi::~CAi() {
    // Leaves the live-object list before the members are torn down, so the list does not name a
    // half-destroyed AI.
    VLiveObjects::Remove(this);
    Destroy();
}

// Can be called again for another monster, since Destroy first frees what an earlier call built.
// The state machine must exist before the registrations, because RegisterStateFunctions returns
// without doing anything when there is none.
void CAi::Initialize(CMonster* monster) {
    Destroy();
    m_pMonster = monster;
    m_nHpAtStateEntry = monster ? monster->GetHp() : 0;
    m_pStateMachine = new AiStateMachine;
    m_pStateMachine->Connect(this, &IntData, &FloatData, &OnChange);
    for (auto& t : m_apSlotCondition) t = new AiTransition;
    for (auto& row : m_apGroupSlotCondition)
        for (auto& t : row) t = new AiTransition;
    for (auto& row : m_apAfterSkill)
        for (auto& t : row) t = new AiTransition;
    m_pCancelSkill = new AiTransition;
    m_pConditions = &AiConditionTable();
    for (int state : kInitialStates) RegisterStateFunctions(state);
    // Slot 4 names the follow-up state: 2 leads to 1, and the states in the list below lead to 3,
    // where SelectAction chooses. The weight 0 still works while it is the sole entry, as
    // ChooseNextState then ignores weights. Once a script adds a target with a positive weight,
    // the weight-0 default is no longer drawn.
    RegisterStateVars(2, 4, 1, 0);
    for (int state : {4, 5, 6, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 31, 32, 33}) RegisterStateVars(state, 4, 3, 0);
    RegisterStateVars(29, 4, 1, 0);
}

// Every pointer is nulled after its delete, so a second call does no harm and Update returns early
// afterwards. Tuning values, fuzzy terms and state variables are not cleared here.
void CAi::Destroy() {
    delete m_pStateMachine;
    m_pStateMachine = nullptr;
    for (auto& t : m_apSlotCondition) delete t, t = nullptr;
    for (auto& row : m_apGroupSlotCondition)
        for (auto& t : row) delete t, t = nullptr;
    for (auto& row : m_apAfterSkill)
        for (auto& t : row) delete t, t = nullptr;
    delete m_pCancelSkill;
    m_pCancelSkill = nullptr;
    m_pConditions = nullptr;
    m_pMonster = nullptr;
}

// Without a state machine the state reads as 0.
int CAi::GetState() const { return m_pStateMachine ? m_pStateMachine->GetState() : 0; }

void CAi::Start(int state) {
    if (m_pStateMachine) m_pStateMachine->Start(state);
}

void CAi::Update(float dt) {
    const FrameStageClock::Scope stageScope(FrameStageClock::Stage::Ai);
    if (!m_pStateMachine || !m_pMonster) return;
    // The timers advance on each call, while transitions are tested only after m_fCheckTime has
    // passed.
    m_fCheckElapsed += dt;
    m_fStateElapsed += dt;
    m_fAge += dt;
    // Free time and move time grow only while the monster can attack or move, so a stun or a root
    // holds back conditions that build on them.
    if (m_pMonster->IsCanAttack()) m_pStateMachine->AddFreeTime(dt);
    if (m_pMonster->IsCanMove()) m_pStateMachine->AddMoveTime(dt);
    // A negative value means the clock is not running. OnDamaged sets m_fSinceDamage to 0, which
    // starts it.
    if (m_fSinceSkill >= 0.0f) m_fSinceSkill += dt;
    if (m_fSinceDamage >= 0.0f) m_fSinceDamage += dt;
    m_fFuzzyElapsed += dt;
    // The escape counter decays without hits.
    if (m_fEscapeHits > 0.0f) {
        m_fEscapeIdle += dt;
        if (m_fEscapeIdle >= m_fEscapeDecay) {
            // The counter restarts at a random value up to half the threshold, not at 0. With a
            // threshold of 10 it lands between 0 and 5.
            m_fEscapeCounter = RandomFloatInRange(0.0f, m_fEscapeHits / 2.0f);
            m_fEscapeIdle = 0.0f;
        }
    }
    if (m_fCheckElapsed > m_fCheckTime) {
        // The whole time since the last check is handed over, so a slow frame loses nothing. The
        // counter is cleared before Evaluate runs.
        const float elapsed = m_fCheckElapsed;
        m_fCheckElapsed = 0.0f;
        // A transition wins over the time limit: the duration is looked at only when Evaluate
        // reports no change. OnStateChanged then restarts the clocks for the new state.
        if (m_pStateMachine->Evaluate(elapsed) != 0) OnStateChanged();
        else CheckStateDuration();
    }
}

// ---- state variables ----

AiStateVars* AiStateVarsTable::Find(int state) {
    // Reuses the const search. The cast is sound because this overload runs on a non-const table.
    return const_cast<AiStateVars*>(static_cast<const AiStateVarsTable&>(*this).Find(state));
}

const AiStateVars* AiStateVarsTable::Find(int state) const {
    // Binary search, so m_vecId must stay sorted, and m_vecVars must hold its entries at the same
    // positions.
    const auto it = std::lower_bound(m_vecId.begin(), m_vecId.end(), state);
    return it == m_vecId.end() || *it != state ? nullptr : &m_vecVars[it - m_vecId.begin()];
}

// Inserts into both arrays at the sorted position. The caller must have checked with Find that the
// state is not there, as duplicates are not refused. The reference should not be kept past the
// next Add, which can move the entries.
AiStateVars& AiStateVarsTable::Add(int state) {
    const auto at = std::lower_bound(m_vecId.begin(), m_vecId.end(), state) - m_vecId.begin();
    m_vecId.insert(m_vecId.begin() + at, state);
    return *m_vecVars.emplace(m_vecVars.begin() + at);
}


// Finishes the set-up once the script has registered its state variables: runs the fuzzy script,
// scales the fuzzy weights, then takes the action weights from the next-state map of state 3.
void CAi::RunInitialState() {
    if (!m_strFuzzyScript.empty() && m_pMonster) {
        IVScriptManager* manager = Vision::GetScriptManager();
        IVScriptInstance* script = manager ? manager->CreateScriptInstanceFromFile(m_strFuzzyScript.c_str()) : nullptr;
        if (script) {
            // The extra reference keeps the instance alive across the call and DisposeObject;
            // Release gives it back.
            script->AddRef();
            script->SetUniqueID(m_pMonster->GetID());
            int result = 0;
            const bool called = script->CallFunction("Initial_Normal", "*o>i", m_pMonster, &result);
            // Its terms are kept as far as they were registered; the weights
            // and the action choice below are set up either way.
            if (!called || result != 1)
                CDebugLog::ShowLog(1, "CAi>> fuzzy set-up failed (%s)", m_strFuzzyScript.c_str());
            script->DisposeObject();
            script->Release();
        } else {
            CDebugLog::ShowLog(1, "CAi>> fuzzy script not loaded (%s)", m_strFuzzyScript.c_str());
        }
    }
    for (AiFuzzyGroup& g : m_aFuzzyGroup) {
        float sum = 0.0f;
        for (const AiFuzzyTerm& t : g.m_vecTerm) sum += t.m_fWeight;
        // Scales the weights of a group to a sum of 1: 2, 3 and 5 become 0.2, 0.3 and 0.5. A sum
        // of 0 or less is left alone, which also avoids a division by zero.
        if (sum > 0.0f)
            for (AiFuzzyTerm& t : g.m_vecTerm) t.m_fWeight /= sum;
    }
    const AiStateVars* choice = m_StateVars.Find(3);
    if (choice && !choice->m_mapNext.empty()) {
        m_nActionCount = 0;
        for (const auto& [state, weight] : choice->m_mapNext) {
            const int action = ActionOfState(state);
            // Targets that are no choice action are passed over and not counted. With next states
            // 8, 33 and 12 the count is 2.
            if (action < 0) continue;
            m_anActionWeight[action] = weight;
            ++m_nActionCount;
        }
    }
}

// Copies plain values only. The monster, the state machine, the registered conditions, the fuzzy
// terms and the state variables stay each AI's own, so no memory ends up with two owners.
void CAi::CopyFrom(const CAi& o) {
    // Tuning and running timers carried over to a replacing AI. The return
    // distance, gaze values 1-2, patrol values 1-2, the patrol angle and the
    // two runaway values stay as the new script set them.
    m_fCheckElapsed = o.m_fCheckElapsed, m_fCheckTime = o.m_fCheckTime;
    m_fStateElapsed = o.m_fStateElapsed, m_fAge = o.m_fAge;
    m_fFindEnemyElapsed = o.m_fFindEnemyElapsed, m_fFindEnemyRange = o.m_fFindEnemyRange;
    m_fFindEnemyInterval = o.m_fFindEnemyInterval, m_bFirstAttacker = o.m_bFirstAttacker;
    m_fTargetLostRange = o.m_fTargetLostRange;
    m_fMoveToTargetA = o.m_fMoveToTargetA, m_fMoveToTargetB = o.m_fMoveToTargetB;
    m_fGazeA = o.m_fGazeA;
    m_fGazeMinDist = o.m_fGazeMinDist, m_fGazeMaxDist = o.m_fGazeMaxDist;
    m_nGazeAngleA = o.m_nGazeAngleA, m_nGazeAngleB = o.m_nGazeAngleB, m_bGazeForceMove = o.m_bGazeForceMove;
    m_fPatrolDistMin = o.m_fPatrolDistMin, m_fPatrolDistMax = o.m_fPatrolDistMax;
    m_fRunDistance = o.m_fRunDistance;
    m_nSeed = o.m_nSeed, m_nHpAtStateEntry = o.m_nHpAtStateEntry;
    m_nHelpCount = o.m_nHelpCount, m_fHelpRange = o.m_fHelpRange, m_nHelpGroup = o.m_nHelpGroup;
    m_nHelpMax = o.m_nHelpMax;
    m_nRunawayCount = o.m_nRunawayCount, m_nRunawayHP = o.m_nRunawayHP;
    m_fProtectA = o.m_fProtectA, m_fProtectB = o.m_fProtectB;
    m_nDmgAggressiveRate = o.m_nDmgAggressiveRate, m_fDmgAggressiveB = o.m_fDmgAggressiveB;
    m_fDmgAggroRange = o.m_fDmgAggroRange, m_fDmgAggroResetTime = o.m_fDmgAggroResetTime;
    m_nHitCount = o.m_nHitCount;
    m_fStateTimer = o.m_fStateTimer, m_fBestProgress = o.m_fBestProgress;
    m_fSkillRetryTime = o.m_fSkillRetryTime;
    m_fSinceSkill = o.m_fSinceSkill, m_fSinceDamage = o.m_fSinceDamage;
    m_fChaseA = o.m_fChaseA, m_fChaseB = o.m_fChaseB;
    m_fMoveBackA = o.m_fMoveBackA, m_fMoveBackB = o.m_fMoveBackB;
    m_fEscapeHits = o.m_fEscapeHits, m_fEscapeCounter = o.m_fEscapeCounter, m_nEscapeRate = o.m_nEscapeRate;
    m_fEscapeDecay = o.m_fEscapeDecay, m_fEscapeC = o.m_fEscapeC, m_fEscapeD = o.m_fEscapeD;
    m_fEscapeIdle = o.m_fEscapeIdle, m_byEscapeMode = o.m_byEscapeMode, m_nEscapeValue = o.m_nEscapeValue;
}

// ---- conditions ----

bool CAi::HasIntEvaluator(int kind) const {
    // The range test must stand before the table access, as kind is used directly as an index.
    return m_pConditions && kind >= 0 && kind < kKindCount && (*m_pConditions)[kind].intEval;
}
bool CAi::HasFloatEvaluator(int kind) const {
    return m_pConditions && kind >= 0 && kind < kKindCount && (*m_pConditions)[kind].floatEval;
}

// A kind without an int evaluator gives 0, which looks the same as a measured 0. Callers that must
// tell them apart ask HasIntEvaluator first, as GetFuzzyScore does.
int CAi::GetConditionIntData(std::uint16_t kind, int param) {
    if (!m_pConditions || kind >= kKindCount) return 0;
    const auto eval = (*m_pConditions)[kind].intEval;
    return eval ? eval(this, param) : 0;
}

float CAi::GetConditionFloatData(std::uint16_t kind, int param) {
    if (!m_pConditions || kind >= kKindCount) return 0.0f;
    const auto eval = (*m_pConditions)[kind].floatEval;
    return eval ? eval(this, param) : 0.0f;
}

// Turns a script's operator text and operands into a condition. The mode says how to read it: 1
// int, 2 float, 3 int with a rolled threshold, 4 float with a rolled threshold, 0 nothing to
// measure. Returns false when the operator is not known, with the other fields filled all the
// same.
bool CAi::_BuildCondition(int kind, const char* op, float a, float b, AiCondition& out) const {
    // For these kinds a second operand does not turn the threshold into a rolled one, so their
    // mode stays 1 or 2.
    static constexpr int kParamKinds[] = {29, 41, 42, 46, 47, 49, 50, 51, 52, 56};
    out = AiCondition{};
    out.m_nKind = kind;
    out.m_nOp = AiOperatorOf(op);
    // The transition timers (7, 43, 44) have no evaluator: their measurement
    // is the timer, a float.
    const bool timer = kind == 7 || kind == 43 || kind == 44;
    // The int evaluator wins when a kind has both. Adding one to a float kind would therefore also
    // move its operands to the int fields and round them.
    int mode = HasIntEvaluator(kind) ? 1 : (HasFloatEvaluator(kind) || timer ? 2 : 0);
    bool paramKind = false;
    for (int k : kParamKinds) paramKind = paramKind || k == kind;
    // A second operand rolls the threshold: operators up to the range "<>"
    // (a "<>" b rolls a threshold between a and b, then tests it..b).
    if (mode != 0 && out.m_nOp <= 6 && b != 0.0f && !paramKind) mode += 2;
    out.m_nMode = mode;
    // Only one pair of operands is filled, and the mode decides which: int for 1 and 3, float
    // otherwise.
    if (mode == 1 || mode == 3) {
        out.m_nA = RoundHalfUp(a);
        out.m_nB = RoundHalfUp(b);
    } else {
        out.m_fA = a;
        out.m_fB = b;
    }
    return out.m_nOp != 0;
}

// ---- state changes and events ----

void CAi::ChangeAiState(int state) {
    if (!m_pStateMachine) return;
    // 34 is no state: it means back to the previous one (a follow-up or an
    // empty choice), as a transition to 34 does.
    if (state == AiStateMachine::kBackToPrevious) m_pStateMachine->ReturnToPrevious(m_pStateMachine->GetState());
    else m_pStateMachine->ChangeState(state);
    // Must follow the change, because OnStateChanged reads the new state from the machine to load
    // its variables.
    OnStateChanged();
}

// Starts the bookkeeping of a new state: clears the per-state clocks and parameters, notes the
// monster's position and HP on entry, then loads duration and parameters from the state's
// variables. A state without variables keeps the cleared values and has no time limit.
void CAi::OnStateChanged() {
    m_fStateElapsed = 0.0f;
    m_fStateDuration = -1.0f;
    m_fStateTimer = m_fBestProgress = 0.0f;
    for (float& p : m_afStateParam) p = 0.0f;
    m_fMovedDistance = 0.0f;
    if (m_pMonster) {
        m_vLastPosition = m_pMonster->GetPosition();
        m_nHpAtStateEntry = m_pMonster->GetHp();
    }
    if (!m_pStateMachine) return;
    const AiStateVars* vars = m_StateVars.Find(m_pStateMachine->GetState());
    if (!vars) return;
    const int* v = vars->m_anValue;
    // Values 0 and 1 are milliseconds. 2000 and 4000 roll a duration of 2 to 4 seconds, 2000 and 0
    // give exactly 2 seconds, and a negative first value leaves -1, no limit.
    if (v[0] >= 0) m_fStateDuration = (v[1] > 0 ? RandomIntInRange(v[0], v[1]) : v[0]) * 0.001f;
    // Values 2 to 7 become the six state parameters. Values 8 and 9 hold the follow-up state and
    // its weight and are read elsewhere.
    for (int i = 0; i < 6; ++i) m_afStateParam[i] = static_cast<float>(v[2 + i]);
}

void CAi::OnDamaged() {
    ++m_nHitCount;
    // The rate is in ten-thousandths: 2500 means a quarter of the hits. A rate of 0 is tested
    // first, so no random number is drawn for it.
    if (m_nDmgAggressiveRate != 0 && QmRand() % 10000 < m_nDmgAggressiveRate && m_pMonster)
        m_pMonster->SelectTargetByAggro(m_fDmgAggroRange, m_fDmgAggroResetTime);
    m_fSinceDamage = 0.0f;
}

// Collects hit weights until they reach m_fEscapeHits, then rolls for the escape reaction. Each
// hit also restarts the idle time after which Update lowers the counter.
void CAi::OnHit(float weight) {
    m_fEscapeCounter += weight;
    m_fEscapeIdle = 0.0f;
    if (m_fEscapeCounter < m_fEscapeHits) return;
    // Restarted before the roll, so a failed roll uses up the collected hits as well.
    m_fEscapeCounter = RandomFloatInRange(0.0f, m_fEscapeHits / 2.0f);
    // The rate is in ten-thousandths, so 10000 lets each roll pass.
    if (!(QmRand() % 10000 < m_nEscapeRate) || !m_pMonster) return;
    CMonster& m = *m_pMonster;
    // Defence type 4 is the restoring one (super armour that comes back).
    constexpr int kRestoring = 4, kGuard = 2, kEvade = 3;
    const bool restoring = m.GetRestoreDefenseType() == kRestoring;
    // Modes 0 and 1 read the escape value as milliseconds (1500 gives 1.5 seconds); mode 2 reads
    // the same field as a skill index.
    const float seconds = static_cast<float>(m_nEscapeValue) * 0.001f;
    // A monster in a general hit (a flinch plays) stands up at once.
    auto leaveGeneralHit = [&m] {
        if (m.IsGeneralHit()) m.ChangeMotion(1, 1, 1);
    };
    switch (m_byEscapeMode) {
        case 0:
            if (restoring) m.SetActionDefense(kGuard, seconds);
            leaveGeneralHit();
            break;
        case 1:
            m.SetActionDefense(kEvade, seconds);
            leaveGeneralHit();
            break;
        case 2:
            // The guard time is fixed here because the escape value names the skill in this mode.
            if (restoring) m.SetActionDefense(kGuard, 0.5f);
            m.SetCurSkillTableIdx(static_cast<std::uint32_t>(m_nEscapeValue));
            m.ActionAttack();
            break;
        default: break;
    }
    // The super-armour moment of the reaction.
    m.SetEscapeDamage(0.5f);
    CDebugLog::ShowLog(2, "CAi>> escape reaction mode %d of monster %u", m_byEscapeMode, m.GetID());
}

void CAi::GetDebugText(std::string& actions, std::string& fuzzy) const {
    char line[160];
    // These are the weights of the last SelectAction that reached its draw, after the fuzzy shift,
    // not the weights the script set.
    const int* w = m_anLastActionWeight;
    std::snprintf(line, sizeof(line), "A:%d/M:%d/R:%d/P:%d/G:%d/W:%d", w[0], w[1], w[2], w[3], w[4], w[5]);
    actions = line;
    std::snprintf(line, sizeof(line), "A:%.0f/M:%.0f/R:%.0f/P:%.0f", m_aFuzzyGroup[0].m_fScore * 100.0f,
                  m_aFuzzyGroup[1].m_fScore * 100.0f, m_aFuzzyGroup[2].m_fScore * 100.0f,
                  m_aFuzzyGroup[3].m_fScore * 100.0f);
    fuzzy = line;
}

// ---- script set-up ----

void CAi::SetIdleMotionInfo(int rate, float interval) {
    // SetIdleRule takes the interval first, the reverse of the order here.
    if (m_pMonster) m_pMonster->SetIdleRule(interval, rate);
}

void CAi::SetCommonAction(int index, const char* name) {
    if (index < 0 || index >= kCommonActions) {
        CDebugLog::ShowLog(1, "CAi>> SetCommonAction: index %d is outside 0..9, nothing stored", index);
        return;
    }
    // A null name clears the entry.
    m_astrCommonAction[index] = name ? name : "";
}

void CAi::SetEscapeInfo(float hits, int rate, float c, float d, float decay, std::uint8_t mode, const char* value) {
    m_fEscapeHits = hits, m_nEscapeRate = rate, m_fEscapeC = c, m_fEscapeD = d, m_fEscapeDecay = decay;
    m_byEscapeMode = mode;
    // A text that is not a decimal number in range gives 0.
    long long n = 0;
    if (value) {
        char* end = nullptr;
        // Reading stops at the first character that is no digit, so "1500ms" gives 1500. A number
        // too large for long long comes back as its limit and fails the int range test below.
        n = std::strtoll(value, &end, 10);
        if (end == value || n < INT32_MIN || n > INT32_MAX) n = 0;
    }
    m_nEscapeValue = static_cast<int>(n);
    // A random start makes monsters with the same tuning react after differing numbers of hits.
    m_fEscapeCounter = RandomFloatInRange(0.0f, hits / 2.0f);
    m_fEscapeIdle = 0.0f;
}

void CAi::SetSkillGroupRate(const int rates[10]) {
    // The caller's array must hold at least kSkillGroups entries; the length is not checked.
    for (int i = 0; i < kSkillGroups; ++i) m_anSkillGroupRate[i] = rates[i];
    m_bSkillGroupsSet = 1;
}

void CAi::SetSkillGroupInfo(int group, int mode, int s1, int s2, int s3) {
    if (group < 0 || group >= kSkillGroups) {
        CDebugLog::ShowLog(1, "CAi>> SetSkillGroupInfo: group %d is outside 0..9, nothing stored", group);
        return;
    }
    m_anSkillGroupMode[group] = mode;
    m_anSkillGroupSlot[group][0] = s1, m_anSkillGroupSlot[group][1] = s2, m_anSkillGroupSlot[group][2] = s3;
    m_bSkillGroupsSet = 1;
}

void CAi::RegisterStateFunctions(int state) {
    if (!m_pStateMachine) return;
    const AiStateFunctionRow* row = FindAiStateFunctions(state);
    // A state without a function row is left unregistered, with no log line.
    if (row) m_pStateMachine->RegisterState(state, row->update, row->enter, row->exit);
}

// Stores one of five value pairs of a state: slot 0 the duration, slots 1 to 3 the parameters,
// slot 4 a follow-up state with its weight. Repeated calls with slot 4 collect targets in
// m_mapNext, while m_anValue[8] keeps the latest: 8 with 70, then 5 with 30 leaves both in the map
// and 5 in the value.
void CAi::RegisterStateVars(int state, int index, int a, int b) {
    if (index < 0 || index > 4) {
        CDebugLog::ShowLog(1, "CAi>> RegisterStateVars: slot %d is outside 0..4, nothing stored", index);
        return;
    }
    AiStateVars* known = m_StateVars.Find(state);
    if (!known) {
        AiStateVars& vars = m_StateVars.Add(state);
        vars.m_anValue[index * 2] = a;
        vars.m_anValue[index * 2 + 1] = b;
        if (index == 4 && a >= 0 && a <= 40) vars.m_mapNext[a] = b;
        return;
    }
    known->m_anValue[index * 2] = a;
    known->m_anValue[index * 2 + 1] = b;
    if (index == 4) known->m_mapNext[a] = b;
}

void CAi::RegisterConditions(int from, int to, int kind, const char* op, float a, float b, int group) {
    if (!m_pStateMachine) return;
    AiCondition c;
    _BuildCondition(kind, op, a, b, c);
    const int ints[2] = {c.m_nA, c.m_nB};
    const float floats[2] = {c.m_fA, c.m_fB};
    // Scripts count these groups from 1, so group 1 is passed as 0 and group 0 as -1. The skill
    // registrations below take their group unchanged.
    m_pStateMachine->AddCondition(from, to, c.m_nMode, kind, c.m_nOp, ints, floats, group - 1);
}

void CAi::RegisterConditionsEx(int from, int to, int kind, const char* op, const char* a, const char* b,
                               int group) {
    // The texts are read as whole numbers: "2.5" becomes 2, and null becomes 0.
    RegisterConditions(from, to, kind, op, static_cast<float>(a ? std::atoi(a) : 0),
                       static_cast<float>(b ? std::atoi(b) : 0), group);
}

void CAi::SetReservedCondition(int index, int kind, const char* op, float a, float b) {
    if (index < 0 || index >= kReservedCount) {
        CDebugLog::ShowLog(1, "CAi>> SetReservedCondition: slot %d is outside 0..19, nothing stored", index);
        return;
    }
    AiCondition& c = m_aReservedCondition[index];
    _BuildCondition(kind, op, a, b, c);
    // Has to come after the build, which resets the whole condition including this flag.
    c.m_bOwned = 0;
}

void CAi::CombineReservedConditions(int from, int to, int r1, int r2, int r3, int r4, int r5) {
    if (!m_pStateMachine) return;
    AiCondition* c[5] = {};
    const int slots[5] = {r1, r2, r3, r4, r5};
    for (int i = 0; i < 5; ++i) {
        // A negative slot means unused and leaves its place null, so 0, 3, -1, -1, -1 combines two
        // conditions.
        if (slots[i] < 0) continue;
        if (slots[i] >= kReservedCount) {
            // Outside the reserved storage: the whole transition is refused.
            CDebugLog::ShowLog(1, "CAi>> CombineReservedConditions: slot %d is outside 0..19, nothing stored",
                               slots[i]);
            return;
        }
        // The machine gets the address of the member itself, so the reserved array must outlive
        // the machine's transitions.
        c[i] = &m_aReservedCondition[slots[i]];
    }
    m_pStateMachine->AddReservedTransition(from, to, c[0], c[1], c[2], c[3], c[4]);
}

void CAi::RegisterSkillConditions(int slot, int kind, const char* op, float a, float b, int group) {
    // Slots count from 1; 0 or less is ignored without a log line.
    if (slot <= 0) return;
    if (slot > kSkillSlots || group < -1 || group >= kSkillGroups || !m_pStateMachine) {
        CDebugLog::ShowLog(1, "CAi>> RegisterSkillConditions: slot %d group %d has no storage, nothing stored", slot,
                           group);
        return;
    }
    AiCondition c;
    if (!_BuildCondition(kind, op, a, b, c)) return;
    // Group -1 selects the slot's own list, 0 and up the list of that group and slot.
    AiTransition* t = group == -1 ? m_apSlotCondition[slot - 1] : m_apGroupSlotCondition[group][slot - 1];
    // A heap copy is stored because c ends with this call.
    t->m_vecCondition.push_back(new AiCondition(c));
}

void CAi::RegisterActionAfterSkill(int slot, int state, int kind, const char* op, float a, float b, int group) {
    if (slot <= 0) return;
    if (slot > kSkillSlots || group < 0 || group >= kSkillGroups || !m_pStateMachine) {
        CDebugLog::ShowLog(1, "CAi>> RegisterActionAfterSkill: slot %d group %d has no storage, nothing stored",
                           slot, group);
        return;
    }
    AiCondition c;
    if (!_BuildCondition(kind, op, a, b, c)) return;
    c.m_nGroup = group;
    c.m_nSlot = slot - 1;
    AiTransition* t = m_apAfterSkill[group][slot - 1];
    t->m_vecCondition.push_back(new AiCondition(c));
    // There is one target per group and slot, so the latest call sets it for the conditions added
    // there before as well.
    t->m_nTarget = state;
}

void CAi::RegisterCancelSkillConditions(int kind, const char* op, float a, float b) {
    if (!m_pCancelSkill) return;
    AiCondition c;
    if (!_BuildCondition(kind, op, a, b, c)) return;
    m_pCancelSkill->m_vecCondition.push_back(new AiCondition(c));
}

void CAi::RegisterFuzzyConditions(int group, int kind, float weight, float low, float high, int param) {
    if (group < 0 || group > 3) {
        CDebugLog::ShowLog(1, "CAi>> RegisterFuzzyConditions: group %d is outside 0..3, nothing stored", group);
        return;
    }
    // Weights are stored as given and scaled in RunInitialState, so terms must be registered
    // before that step. A low above high makes a falling term, see FuzzyMembership.
    m_aFuzzyGroup[group].m_vecTerm.push_back({kind, weight, low, high, param});
}

// ---- durations and the next-state choice ----

void CAi::CheckStateDuration() {
    // A duration of 0 or -1 means the state does not time out; it then ends through a transition
    // or an event.
    if (m_fStateDuration > 0.0f && m_fStateDuration <= m_fStateElapsed) ChooseNextState();
}

void CAi::ChooseNextState() {
    if (!m_pStateMachine) return;
    const int state = m_pStateMachine->GetState();
    // State 3 is the choice state: its targets are weighed with the fuzzy scores instead of by
    // their plain weights.
    if (state == 3) {
        SelectAction();
        return;
    }
    const AiStateVars* found = m_StateVars.Find(state);
    if (found && !found->m_mapNext.empty()) {
        const AiStateVars& vars = *found;
        // A single target is taken whatever its weight, which is what lets the weight-0 defaults
        // from Initialize work.
        if (vars.m_mapNext.size() == 1) {
            ChangeAiState(vars.m_anValue[8]);
            return;
        }
        int total = 0;
        for (const auto& [next, weight] : vars.m_mapNext) total += weight;
        // With no weight at all the latest registered target is taken. This also keeps the modulo
        // below from dividing by zero.
        if (total == 0) {
            ChangeAiState(vars.m_anValue[8]);
            return;
        }
        // Weighted draw: with weights 30 for state 5 and 70 for state 8, r = 45 fails against 30,
        // drops to 15, passes against 70 and picks 8.
        int r = QmRand() % total;
        for (const auto& [next, weight] : vars.m_mapNext) {
            if (r < weight) {
                ChangeAiState(next);
                return;
            }
            r -= weight;
        }
    }
    ChangeAiState(AiStateMachine::kBackToPrevious);
}

// Picks one of the actions A, M, R, P, G, W. Each action's script weight is raised by its own
// group's fuzzy bonus and lowered by a share of the other groups' bonuses. With A and M at 50
// each, a score of 1 for A and 0 for M, A gets a bonus of 25, the weights become 75 and 25, and a
// roll of 60 picks A.
void CAi::SelectAction() {
    const int n = m_nActionCount;
    if (n == 1) {
        if (const AiStateVars* choice = m_StateVars.Find(3)) ChangeAiState(choice->m_anValue[8]);
        return;
    }
    // R drops out of the draw while condition 10 measures more than m_nRunawayHP; a limit of 0 or
    // less switches this test off.
    const bool skipR = m_nRunawayHP > 0 && GetConditionIntData(10, 0) > m_nRunawayHP;
    int adj[6] = {};
    for (int i = 0; i < 6; ++i)
        if (m_anActionWeight[i] != 0 && kActionGroup[i] >= 0) adj[i] = FuzzyAdjust(kActionGroup[i], m_anActionWeight[i]);
    // Reset only after the loop has asked for the scores. Done earlier, GetFuzzyScore would see a
    // fresh timer and return the stored scores of the last round.
    if (m_fFuzzyElapsed >= m_fFuzzyRefreshTime) m_fFuzzyElapsed = 0.0f;
    float share[4] = {};
    if (n > 1) {
        // A bonus is spread evenly over the other n - 1 actions in whole numbers: 25 over 2 gives
        // 12.
        if (adj[0] > 0) share[0] = static_cast<float>(adj[0] / (n - 1));
        if (adj[2] > 0) share[2] = static_cast<float>(adj[2] / (n - 1));
        if (adj[3] > 0) share[3] = static_cast<float>(adj[3] / (n - 1));
        // M and G belong to the same group and do not pay for each other, so their joint bonus is
        // spread over the remaining n - 2 actions.
        if (n > 2 && adj[1] > 0 && adj[4] > 0) share[1] = static_cast<float>((adj[1] + adj[4]) / (n - 2));
        else if (adj[1] > 0) share[1] = static_cast<float>(adj[1] / (n - 1));
        else if (adj[4] > 0) share[1] = static_cast<float>(adj[4] / (n - 1));
    }
    int w[6] = {};
    int total = 0;
    for (int i = 0; i < 6; ++i) {
        if (m_anActionWeight[i] == 0 || (i == 2 && skipR)) continue;
        float others = 0.0f;
        for (int g = 0; g < 4; ++g)
            if (g != kActionGroup[i]) others += share[g];
        // W has group -1, which matches no share, so it pays for the bonuses of all four groups.
        w[i] = m_anActionWeight[i] + adj[i] - RoundHalfUp(others);
        total += w[i];
    }
    // Nothing to draw from, and the modulo below must not see 0.
    if (total == 0) {
        ChangeAiState(AiStateMachine::kBackToPrevious);
        return;
    }
    for (int i = 0; i < 6; ++i) m_anLastActionWeight[i] = w[i];
    int r = QmRand() % total;
    for (int i = 0; i < 6; ++i) {
        if (r < w[i]) {
            ChangeAiState(kActionState[i]);
            return;
        }
        r -= w[i];
    }
    ChangeAiState(AiStateMachine::kBackToPrevious);
}

int CAi::FuzzyAdjust(int group, int weight) {
    const float d = static_cast<float>(weight);
    // The bonus is at most half the weight and is cut so that the sum stops at 100. Weight 50 can
    // gain 25, weight 80 can gain 20 instead of 40, and a score of 0.5 turns that 20 into 10.
    float x = d * 0.5f;
    if (x + d > 100.0f) x = 100.0f - d;
    return RoundHalfUp(GetFuzzyScore(group) * x);
}

float CAi::GetFuzzyScore(int group) {
    if (group < 0 || group > 3) return 0.0f;
    AiFuzzyGroup& g = m_aFuzzyGroup[group];
    if (g.m_vecTerm.empty()) return 0.0f;
    // Between refreshes the stored score is returned, so the conditions are not measured on each
    // call. SelectAction restarts the timer.
    if (m_fFuzzyRefreshTime > m_fFuzzyElapsed) return g.m_fScore;
    float sum = 0.0f;
    for (const AiFuzzyTerm& t : g.m_vecTerm) {
        // Checked before the cast, which would turn -1 into 65535.
        if (t.m_nKind < 0 || t.m_nKind >= kKindCount) continue;
        const auto kind = static_cast<std::uint16_t>(t.m_nKind);
        float value = -1.0f;
        if (HasIntEvaluator(kind)) value = static_cast<float>(GetConditionIntData(kind, t.m_nParam));
        else if (HasFloatEvaluator(kind)) value = GetConditionFloatData(kind, t.m_nParam);
        // -1 stands for no measurement, so a term whose evaluator returns exactly -1 adds nothing
        // either.
        if (value == -1.0f) continue;
        sum += FuzzyMembership(t.m_fLow, t.m_fHigh, value) * t.m_fWeight;
    }
    g.m_fScore = sum;
    return sum;
}

// Maps v to 0..1 along a ramp from low (0) to high (1). Rising, 20 to 60 with v = 30 gives 0.25.
// Falling, low 50 and high 20 with v = 35 gives 0.5. Equal ends give 0 and avoid a division by
// zero.
float CAi::FuzzyMembership(float low, float high, float v) {
    if (low == high) return 0.0f;
    if (low < high) {
        if (v <= low) return 0.0f;
        if (v >= high) return 1.0f;
        return (v - low) / (high - low);
    }
    if (v >= low) return 0.0f;
    if (v <= high) return 1.0f;
    return (low - v) / (low - high);
}

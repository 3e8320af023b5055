// The monster AI's state machine: states with enter, update and exit
// functions, ordered transitions guarded by conditions, three transition
// timers and a history of the last five states.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "GameObject/Monster/CAi.h"
#include "System/GeneralHelpers.h"

// ---- conditions ----

namespace {
// Operators: text and number, in the order the texts are compared.
struct OperatorRow {
    const char* text;
    int op;
};
// The numbers are the case labels of TestInt and TestFloat and must change together with them.
// Whole texts are compared, so ">" cannot be mistaken for the start of a longer operator.
constexpr OperatorRow kOperators[] = {
    {"=", 1}, {"!=", 2}, {">", 3}, {"<", 4}, {"&", 5}, {"<>", 6}, {"!<>", 7}, {"&=", 8},
};
}  // namespace

// A result of 0 matters to AddCondition, which then stores no condition at all.
int AiOperatorOf(const char* text) {
    if (!text) return 0;
    for (const OperatorRow& row : kOperators)
        if (std::strcmp(text, row.text) == 0) return row.op;
    return 0;
}

// The range of operator 6 includes its lower end and not its upper: with 10 and 20, 10 passes and
// 20 fails, and operator 7 is the exact opposite. Operator 5 passes on any shared bit, so 6
// against 3 holds because both have bit 2.
bool AiCondition::TestInt(int v) const {
    switch (m_nOp) {
        case 1: case 8: return v == m_nA;
        case 2: return v != m_nA;
        case 3: return v > m_nA;
        case 4: return v < m_nA;
        case 5: return (v & m_nA) != 0;
        case 6: return m_nA <= v && v < m_nB;
        case 7: return v < m_nA || v >= m_nB;
        default: return false;
    }
}

// Same operators as TestInt on the float operands, except that the bit test has no meaning here
// and never passes.
bool AiCondition::TestFloat(float v) const {
    switch (m_nOp) {
        case 1: case 8: return v == m_fA;
        case 2: return !(v == m_fA);
        case 3: return v > m_fA;
        case 4: return v < m_fA;
        case 6: return m_fA <= v && v < m_fB;
        case 7: return v < m_fA || v >= m_fB;
        default: return false;  // 5 and unknown operators
    }
}

// The drawn value replaces the lower operand, so the next draw starts from it: with 100 and 200, a
// draw of 140 leaves 140 to 200 for the next one. Modes other than 3 and 4 keep their threshold.
void AiCondition::ReRoll() {
    if (m_nMode == 3) m_nA = RandomIntInRange(m_nA, m_nB);
    else if (m_nMode == 4) m_fA = RandomFloatInRange(m_fA, m_fB);
}

// A condition with m_bOwned at 0 belongs to someone else and may sit in several transitions, so
// only the owned ones are deleted.
AiTransition::~AiTransition() {
    for (AiCondition* c : m_vecCondition)
        if (c && c->m_bOwned) delete c;
}

AiTransition::AiTransition(AiTransition&& other) noexcept
    : m_fTime(other.m_fTime),
      m_fFreeTime(other.m_fFreeTime),
      m_fMoveTime(other.m_fMoveTime),
      m_nTarget(other.m_nTarget),
      m_vecCondition(std::move(other.m_vecCondition)) {
    // The source must end up with no conditions, or both destructors would delete the same ones.
    other.m_vecCondition.clear();
}

AiTransition& AiTransition::operator=(AiTransition&& other) noexcept {
    // Without this test a self-assignment would delete the conditions it is about to keep.
    if (this == &other) return *this;
    // The conditions held so far are freed before their list is replaced, since nothing else
    // points to the owned ones. When a vector shuffles its elements the target has already been
    // moved from, so its list is empty and nothing is deleted.
    for (AiCondition* c : m_vecCondition)
        if (c && c->m_bOwned) delete c;
    m_fTime = other.m_fTime;
    m_fFreeTime = other.m_fFreeTime;
    m_fMoveTime = other.m_fMoveTime;
    m_nTarget = other.m_nTarget;
    m_vecCondition = std::move(other.m_vecCondition);
    other.m_vecCondition.clear();
    return *this;
}

AiState::~AiState() = default;

// ---- the machine ----

AiStateMachine::~AiStateMachine() {
    // The machine owns the records; m_pCurrent and m_pTimed only point at them.
    for (AiState* state : m_vecState) delete state;
}

// Must come before any state is added: _Add copies the owner into the record, and _GetOrCreate
// fetches the built-in functions only when there is an owner. Without data functions, conditions
// are tested against 0.
void AiStateMachine::Connect(CAi* owner, AiIntDataFn intData, AiFloatDataFn floatData, AiEnterFn onChange) {
    m_pOwner = owner;
    m_pfnIntData = intData;
    m_pfnFloatData = floatData;
    m_pfnOnChange = onChange;
}

// The place of the id in the sorted id list is also the place of its record in m_vecState.
AiState* AiStateMachine::FindState(int state) const {
    const auto it = std::lower_bound(m_vecStateId.begin(), m_vecStateId.end(), state);
    return it == m_vecStateId.end() || *it != state ? nullptr : m_vecState[it - m_vecStateId.begin()];
}

// Callers look the state up first, because a second record for the same id would be inserted
// without complaint.
AiState* AiStateMachine::_Add(int state) {
    auto* s = new AiState;
    s->m_nId = state;
    s->m_pOwner = m_pOwner;
    // One position, taken before either insert, serves both lists and keeps them in step: state 5
    // goes into {1, 3, 9} at index 2, and its record to index 2 as well.
    const auto at = std::lower_bound(m_vecStateId.begin(), m_vecStateId.end(), state) - m_vecStateId.begin();
    m_vecStateId.insert(m_vecStateId.begin() + at, state);
    m_vecState.insert(m_vecState.begin() + at, s);
    return s;
}

// The record is added before its functions are asked for, so a RegisterState call made for it
// meanwhile finds this record instead of adding another. The returned pointer stays good when the
// lists grow, as they hold pointers.
AiState* AiStateMachine::_GetOrCreate(int state) {
    if (AiState* s = FindState(state)) return s;
    AiState* s = _Add(state);
    // A built-in state gets its functions.
    if (m_pOwner) m_pOwner->RegisterStateFunctions(state);
    return s;
}

// Replaces the three functions of a known state and leaves its transitions alone, so scripts may
// add conditions before or after.
void AiStateMachine::RegisterState(int state, AiUpdateFn update, AiEnterFn enter, AiEnterFn exit) {
    AiState* s = FindState(state);
    if (!s) s = _Add(state);
    s->m_pfnUpdate = update;
    s->m_pfnEnter = enter;
    s->m_pfnExit = exit;
}

void AiStateMachine::AddCondition(int from, int to, int mode, int kind, int op, const int ints[2],
                                  const float floats[2], int group) {
    // A transition added now has no share in the time counted before it.
    _FlushTimers();
    AiCondition* c = nullptr;
    // With no operator there is nothing to test, yet the transition is still created below if the
    // group has none; empty, it never fires but keeps its place in the count.
    if (op != 0) {
        c = new AiCondition;
        c->m_nKind = kind;
        c->m_nMode = mode;
        c->m_nOp = op;
        c->m_nA = ints[0];
        c->m_nB = ints[1];
        c->m_fA = floats[0];
        c->m_fB = floats[1];
    }
    AiState* s = _GetOrCreate(from);
    // The group is the index, from 0, among the transitions with the same target. Conditions of
    // one group must all hold, while groups are alternatives. An index past the end gets the next
    // free place: group 4 with two transitions present becomes index 2.
    int count = 0;
    for (AiTransition& t : s->m_vecTransition) {
        if (t.m_nTarget != to) continue;
        if (count == group) {
            if (c) t.m_vecCondition.push_back(c);
            return;
        }
        ++count;
    }
    AiTransition& t = s->m_vecTransition.emplace_back();
    if (c) t.m_vecCondition.push_back(c);
    t.m_nTarget = to;
}

// Always appends a transition of its own, so repeated calls for one target give alternatives. The
// pointers are stored as they are, not copied, so conditions that are not owned must outlive the
// machine's use of them.
void AiStateMachine::AddReservedTransition(int from, int to, AiCondition* c1, AiCondition* c2, AiCondition* c3,
                                           AiCondition* c4, AiCondition* c5) {
    _FlushTimers();
    AiState* s = _GetOrCreate(from);
    AiTransition& t = s->m_vecTransition.emplace_back();
    for (AiCondition* c : {c1, c2, c3, c4, c5})
        if (c) t.m_vecCondition.push_back(c);
    t.m_nTarget = to;
}

void AiStateMachine::_Push(int state) {
    // The history holds one more than it keeps for a moment: its room is
    // taken once, so later changes of state allocate nothing.
    if (m_history.capacity() < static_cast<std::size_t>(kHistoryMax) + 1) m_history.reserve(kHistoryMax + 1);
    m_history.insert(m_history.begin(), state);
    // The oldest state falls off the end: pushing 6 onto {5, 4, 3, 2, 1} leaves {6, 5, 4, 3, 2}.
    if (m_history.size() > static_cast<std::size_t>(kHistoryMax)) m_history.resize(kHistoryMax);
}

// Prepares every transition of the state before the enter function runs, as that function may
// itself change the state.
void AiStateMachine::_Enter(int state) {
    AiState* s = FindState(state);
    if (!s) return;
    for (AiTransition& t : s->m_vecTransition) {
        bool timer = false;
        for (AiCondition* c : t.m_vecCondition) {
            c->ReRoll();
            timer = timer || c->m_nKind == 7;
        }
        // Only the time since entry (kind 7) starts over; the free and move times of kinds 43 and
        // 44 carry on from earlier visits.
        if (timer) t.m_fTime = 0.0f;
    }
    if (s->m_pfnEnter) s->m_pfnEnter(m_pOwner);
}

// Unlike ChangeState this runs no exit function and puts the state in the history before entering
// it. An unregistered state still becomes the current one, only without an enter function.
void AiStateMachine::Start(int state) {
    m_nState = state;
    _Push(state);
    if (m_pfnOnChange) m_pfnOnChange(m_pOwner);
    if (IsRegistered(state)) _Enter(state);
}

// An unregistered target is ignored as a whole: no exit, no callback and no entry in the history.
void AiStateMachine::ChangeState(int state) {
    if (!IsRegistered(state)) return;
    if (m_nState != 0) {
        AiState* cur = FindState(m_nState);
        if (cur && cur->m_pfnExit) cur->m_pfnExit(m_pOwner);
    }
    m_nState = state;
    // The callback and the enter function already see the new m_nState, while the front of the
    // history is still the state that was left; the push follows last.
    if (m_pfnOnChange) m_pfnOnChange(m_pOwner);
    _Enter(state);
    _Push(state);
}

// Drops the front of the history, which is the state being left, and goes to the one behind it:
// {9, 3, 1} becomes {3, 1} and state 3 is entered without another push. With nothing left it falls
// back to state 1 and records that.
void AiStateMachine::ReturnToPrevious(int from) {
    if (!m_history.empty()) m_history.erase(m_history.begin());
    int next = 1;
    if (m_history.empty()) _Push(1);
    else next = m_history.front();
    // Set before the exit function runs, so that function sees the state being returned to, unlike
    // in ChangeState.
    m_nState = next;
    AiState* old = FindState(from);
    if (old && old->m_pfnExit) old->m_pfnExit(m_pOwner);
    if (m_pfnOnChange) m_pfnOnChange(m_pOwner);
    if (IsRegistered(next)) _Enter(next);
}

// Takes the first transition whose conditions all hold and returns the state then current, or 0
// when none fired. The current state's update runs only in the latter case.
int AiStateMachine::Evaluate(float elapsed) {
    const int prev = m_nState;
    AiState* s = _Current();
    if (!s) return 0;
    // The summed free and move times must reach the transitions before kinds 43 and 44 are tested
    // below.
    _FlushTimers();
    // Such a state has nothing to do and no way out, so the machine goes straight back.
    if (s->m_vecTransition.empty() && !s->m_pfnUpdate) {
        ReturnToPrevious(prev);
        return m_nState;
    }
    // The condition evaluators only read the monster, so the list stays as
    // it is while it is tested; a change of state (whose enter functions may
    // reorder it) ends the walk. The walk goes by index all the same, so
    // that it can never step past the list's end.
    std::vector<AiTransition>& list = s->m_vecTransition;
    for (std::size_t i = 0; i < list.size(); ++i) {
        AiTransition* t = &list[i];
        t->m_fTime += elapsed;
        // A transition without conditions would otherwise count as fulfilled at once.
        if (t->m_vecCondition.empty()) continue;
        bool all = true;
        for (AiCondition* c : t->m_vecCondition) {
            bool pass = false;
            if (c->m_nKind == 7 || c->m_nKind == 43 || c->m_nKind == 44) {
                float& timer = c->m_nKind == 7 ? t->m_fTime : (c->m_nKind == 43 ? t->m_fMoveTime : t->m_fFreeTime);
                // With ">" 2.5 and a check each second, 1.0 and 2.0 fail and 3.0 passes; the
                // excess of 0.5 is dropped by the reset. The reset happens as soon as this
                // condition passes, even if a later one of the same transition then fails.
                pass = c->TestFloat(timer);
                // A passing timer starts again, against a new threshold.
                if (pass) {
                    timer = 0.0f;
                    c->ReRoll();
                }
            } else if (c->m_nMode == 1 || c->m_nMode == 3) {
                // The second operand doubles as the evaluator's parameter: kind 41 with ">", 2 and
                // 500 asks for more than 2 allies within 500 of the target.
                pass = c->TestInt(m_pfnIntData ? m_pfnIntData(m_pOwner, static_cast<std::uint16_t>(c->m_nKind), c->m_nB)
                                               : 0);
            } else {
                pass = c->TestFloat(m_pfnFloatData ? m_pfnFloatData(m_pOwner, static_cast<std::uint16_t>(c->m_nKind),
                                                                    static_cast<int>(c->m_fB))
                                                   : 0.0f);
            }
            // Later conditions are not evaluated after a failure, so their timers are not reset
            // and kind 12 does not draw.
            if (!pass) {
                all = false;
                break;
            }
        }
        if (!all) continue;
        // Target 34 is no state of its own but the order to go back through the history. A
        // transition to the state already current does nothing except end the walk and skip the
        // update.
        if (t->m_nTarget == kBackToPrevious) ReturnToPrevious(prev);
        else if (t->m_nTarget != prev) ChangeState(t->m_nTarget);
        // The value does not prove a change, since a target that is unregistered or already
        // current leaves m_nState as it was.
        return m_nState != 0 ? m_nState : 1;
    }
    if (m_nState == prev) UpdateCurrent(elapsed);
    return 0;
}

// Kinds 7, 43 and 44 get no special treatment here, as there is no transition whose timers could
// be read.
bool AiStateMachine::TestConditions(const std::vector<AiCondition*>& list) const {
    for (AiCondition* c : list) {
        bool pass;
        if (c->m_nMode == 1 || c->m_nMode == 3)
            pass = c->TestInt(m_pfnIntData ? m_pfnIntData(m_pOwner, static_cast<std::uint16_t>(c->m_nKind), c->m_nB) : 0);
        else
            pass = c->TestFloat(m_pfnFloatData ? m_pfnFloatData(m_pOwner, static_cast<std::uint16_t>(c->m_nKind),
                                                                static_cast<int>(c->m_fB))
                                               : 0.0f);
        if (!pass) return false;
    }
    // An empty list passes, the opposite of an empty transition in Evaluate.
    return true;
}

void AiStateMachine::UpdateCurrent(float dt) {
    // The state updated is the one at the front of the history, which can differ from m_nState
    // while a change is under way; the remembered record serves only when the two agree.
    const int state = m_history.empty() ? 0 : m_history.front();
    AiState* s = state == m_nState ? _Current() : FindState(state);
    if (s && s->m_pfnUpdate) s->m_pfnUpdate(m_pOwner, dt);
}

AiState* AiStateMachine::_Current() {
    if (m_nState == 0) return nullptr;
    // A state's record lives as long as the machine: the one found last
    // stands while it is the current state's.
    if (!m_pCurrent || m_pCurrent->m_nId != m_nState) m_pCurrent = FindState(m_nState);
    return m_pCurrent;
}

AiState* AiStateMachine::_TimedState() {
    AiState* s = _Current();
    if (s != m_pTimed) {
        // Must happen before m_pTimed moves on, or the time spent in the old state would be
        // credited to the new state's transitions.
        _FlushTimers();
        m_pTimed = s;
    }
    return s;
}

// Adds the sums to the state they were gathered in, which need not be the current one, and then
// clears them so that no time is handed out twice.
void AiStateMachine::_FlushTimers() {
    if (m_pTimed && (m_fPendingFree != 0.0f || m_fPendingMove != 0.0f))
        for (AiTransition& t : m_pTimed->m_vecTransition) {
            t.m_fFreeTime += m_fPendingFree;
            t.m_fMoveTime += m_fPendingMove;
        }
    m_fPendingFree = m_fPendingMove = 0.0f;
}

// While the current state has no record the time is dropped, as there is no transition to receive
// it.
void AiStateMachine::AddFreeTime(float dt) {
    if (_TimedState()) m_fPendingFree += dt;
}

void AiStateMachine::AddMoveTime(float dt) {
    if (_TimedState()) m_fPendingMove += dt;
}

// Works on the state at the front of the history and changes only the order in which its
// transitions are tested. An entry of 0 is an unused place.
void AiStateMachine::PrioritizeTransitions(const int targets[5]) {
    if (m_history.empty()) return;
    AiState* s = FindState(m_history.front());
    if (!s) return;
    auto& list = s->m_vecTransition;
    // Runs from the last target to the first because each one found goes to the very front. With
    // transitions to {7, 9, 11} and targets 9 and 11, moving 11 gives {11, 7, 9} and then moving 9
    // gives {9, 11, 7}.
    for (int i = 4; i >= 0; --i) {
        if (targets[i] == 0) continue;
        // Finds only the first transition to the target; further groups with the same target keep
        // their place behind.
        auto it = std::find_if(list.begin(), list.end(),
                               [&](const AiTransition& t) { return t.m_nTarget == targets[i]; });
        if (it == list.end()) continue;
        // To the front, the ones before it one place on.
        std::rotate(list.begin(), it, it + 1);
    }
}

// The script class CAi: the monster AI's setters, its state-machine set-up
// (the Register family, reserved conditions, skill and fuzzy conditions)
// and its life cycle. 49 names; overloaded names list their forms by
// increasing argument count. Lua owns only AIs made with the constructor.
#include "GameObject/Monster/CAi.h"
#include "GameObject/Monster/CMonster.h"
#include "Script/QuillmarchTypes.h"
#include "Script/ScriptModule.h"
#include "Script/ScriptNamedArgs.h"

using namespace ScriptBind;

namespace {

using WORD_ = Named<std::uint16_t, "WORD">;

// The functions in this block are the C++ side of the script names: the first parameter is the
// object at stack position 1, the others are read from position 2 on, and their C++ types decide
// what a script may pass. Changing a parameter type here changes the checks and the error texts of
// the script function.
void Destroy(CAi& ai) { ai.Destroy(); }
// The pointer parameter lets a script pass nil, which arrives as null; an object of another class
// is still refused with an error. A reference parameter would refuse the nil as well.
void Initialize(CAi& ai, CMonster* monster) {
    // Without a monster the AI has no owner to run for: nothing happens.
    if (monster) ai.Initialize(monster);
}
void Update(CAi& ai, float dt) { ai.Update(dt); }
int GetConditionIntData(CAi& ai, WORD_ kind, int param) { return ai.GetConditionIntData(kind.value, param); }
// Scripts declare param as a float, but the AI takes an integer, so the fraction is dropped toward
// zero: 2.9 asks for 2 and -0.5 asks for 0. Passing through float also rounds large integers, so
// 16777217 arrives as 16777216.
float GetConditionFloatData(CAi& ai, WORD_ kind, float param) {
    return ai.GetConditionFloatData(kind.value, static_cast<int>(param));
}
void ChangeAiState(CAi& ai, int state) { ai.ChangeAiState(state); }
void RegisterStateFunctions(CAi& ai, int state) { ai.RegisterStateFunctions(state); }
// The full form, eight stack values with self. A nil op passes the text check and reaches the AI
// as a null pointer.
void RegisterConditions7(CAi& ai, int from, int to, int kind, char* op, float a, float b, int group) {
    ai.RegisterConditions(from, to, kind, op, a, b, group);
}
// Without a group the condition goes to group 1. The skill forms further down fill in -1 instead,
// so the two defaults must not be mixed up.
void RegisterConditions6(CAi& ai, int from, int to, int kind, char* op, float a, float b) {
    ai.RegisterConditions(from, to, kind, op, a, b, 1);
}
// The shortest form fills in both missing values: arguments (1, 2, 5, op, 30) become from 1, to 2,
// kind 5, a 30.0, b 0.0 and group 1.
void RegisterConditions5(CAi& ai, int from, int to, int kind, char* op, float a) {
    ai.RegisterConditions(from, to, kind, op, a, 0.0f, 1);
}
// Here a and b travel as text. A script may still write a number, because Lua accepts numbers
// where a string is expected: 30 arrives as "30".
void RegisterConditionsEx7(CAi& ai, int from, int to, int kind, char* op, char* a, char* b, int group) {
    ai.RegisterConditionsEx(from, to, kind, op, a, b, group);
}
// This is the shortest Ex form, so b has to be written even when it has no value; nil is accepted
// for it and arrives as null. The group is 1, as in RegisterConditions.
void RegisterConditionsEx6(CAi& ai, int from, int to, int kind, char* op, char* a, char* b) {
    ai.RegisterConditionsEx(from, to, kind, op, a, b, 1);
}
// The five Combine functions differ just in how many r values follow from and to, one to five.
// Each passes on exactly what the script gave and fills in nothing itself.
void Combine3(CAi& ai, int from, int to, int r1) { ai.CombineReservedConditions(from, to, r1); }
void Combine4(CAi& ai, int from, int to, int r1, int r2) { ai.CombineReservedConditions(from, to, r1, r2); }
void Combine5(CAi& ai, int from, int to, int r1, int r2, int r3) {
    ai.CombineReservedConditions(from, to, r1, r2, r3);
}
void Combine6(CAi& ai, int from, int to, int r1, int r2, int r3, int r4) {
    ai.CombineReservedConditions(from, to, r1, r2, r3, r4);
}
void Combine7(CAi& ai, int from, int to, int r1, int r2, int r3, int r4, int r5) {
    ai.CombineReservedConditions(from, to, r1, r2, r3, r4, r5);
}
// The parameters match RegisterConditions with slot in place of from and to, so a script that
// drops one number can still match a shorter form with its values shifted by one place.
void SkillConditions6(CAi& ai, int slot, int kind, char* op, float a, float b, int group) {
    ai.RegisterSkillConditions(slot, kind, op, a, b, group);
}
// A missing group is passed as -1 here, not as the 1 that RegisterConditions uses.
void SkillConditions5(CAi& ai, int slot, int kind, char* op, float a, float b) {
    ai.RegisterSkillConditions(slot, kind, op, a, b, -1);
}
// Fills in b = 0.0 as well as group = -1, so this call equals the six-argument one with 0 and -1
// written out.
void SkillConditions4(CAi& ai, int slot, int kind, char* op, float a) {
    ai.RegisterSkillConditions(slot, kind, op, a, 0.0f, -1);
}
void AfterSkill7(CAi& ai, int slot, int state, int kind, char* op, float a, float b, int group) {
    ai.RegisterActionAfterSkill(slot, state, kind, op, a, b, group);
}
// Uses the same defaults as the skill conditions: group -1 here, and b 0.0 too in the
// five-argument form below.
void AfterSkill6(CAi& ai, int slot, int state, int kind, char* op, float a, float b) {
    ai.RegisterActionAfterSkill(slot, state, kind, op, a, b, -1);
}
void AfterSkill5(CAi& ai, int slot, int state, int kind, char* op, float a) {
    ai.RegisterActionAfterSkill(slot, state, kind, op, a, 0.0f, -1);
}
// There is no group in this family; the three-argument form differs just by passing 0.0 for b.
void Cancel4(CAi& ai, int kind, char* op, float a, float b) { ai.RegisterCancelSkillConditions(kind, op, a, b); }
void Cancel3(CAi& ai, int kind, char* op, float a) { ai.RegisterCancelSkillConditions(kind, op, a, 0.0f); }
// The text belongs to Lua and is guaranteed only while the argument is on the stack, that is, for
// this call. Whatever keeps the name longer needs its own copy.
void SetFuzzyScript(CAi& ai, char* name) { ai.SetFuzzyScript(name); }
void Fuzzy6(CAi& ai, int group, int kind, float weight, float low, float high, int param) {
    ai.RegisterFuzzyConditions(group, kind, weight, low, high, param);
}
// The missing param is passed as 0, so leaving it out and writing 0 are the same to the AI.
void Fuzzy5(CAi& ai, int group, int kind, float weight, float low, float high) {
    ai.RegisterFuzzyConditions(group, kind, weight, low, high, 0);
}
void RegisterStateVars(CAi& ai, int state, int index, int a, int b) { ai.RegisterStateVars(state, index, a, b); }
void SetAiCheckTime(CAi& ai, float t) { ai.SetAiCheckTime(t); }
// The switch is an int, so scripts write 1 or 0. A Lua true is not a number and is refused by the
// type check; the same holds for GazeForceMove and SetFindEnemyInfo.
void SetFirstAttacker(CAi& ai, int on, float interval) { ai.SetFirstAttacker(on, interval); }
// The percentage is handed on unscaled and without a limit; the binding merely drops a fraction,
// so 30.9 becomes 30.
void SetRunawayHP(CAi& ai, int percent) { ai.SetRunawayHP(percent); }
void SetReturnDistance(CAi& ai, float d) { ai.SetReturnDistance(d); }
void SetTakeTargetInfo(CAi& ai, float range) { ai.SetTakeTargetInfo(range); }
void SetMoveInfoToTarget(CAi& ai, float a, float b) { ai.SetMoveInfoToTarget(a, b); }
// Both values are whole numbers here, unlike the three of SetGaze, so a script's 45.5 reaches the
// AI as 45.
void SetGazeAngle(CAi& ai, int a, int b) { ai.SetGazeAngle(a, b); }
void SetGaze(CAi& ai, float a, float b, float c) { ai.SetGaze(a, b, c); }
void GazeForceMove(CAi& ai, int on) { ai.GazeForceMove(on); }
void SetPatrolDistance(CAi& ai, float a, float b) { ai.SetPatrolDistance(a, b); }
void SetPatrolAngle(CAi& ai, float a) { ai.SetPatrolAngle(a); }
void SetRunDistance(CAi& ai, float d) { ai.SetRunDistance(d); }
// The misspelt name takes its arguments and changes nothing.
void SetReuestHelpInfo(CAi&, int, float) {}
// Takes four arguments where the misspelt name above takes two, so a script cannot switch between
// the names without changing its argument list: two arguments here raise a count error.
void SetRequestHelpInfo(CAi& ai, int count, float range, int group, int max) {
    ai.SetRequestHelpInfo(count, range, group, max);
}
void SetRunawayCount(CAi& ai, int n) { ai.SetRunawayCount(n); }
void SetRunawayInfo(CAi& ai, int percent, int count, float a, float b) { ai.SetRunawayInfo(percent, count, a, b); }
void SetDmgAggressive(CAi& ai, int rate, float b) { ai.SetDmgAggressive(rate, b); }
void SetDmgAggroReset(CAi& ai, float time, float range) { ai.SetDmgAggroReset(time, range); }
void SetIdleMotionInfo(CAi& ai, int rate, float interval) { ai.SetIdleMotionInfo(rate, interval); }
void SetCommonAction(CAi& ai, int index, char* name) { ai.SetCommonAction(index, name); }
void SetSkillRetryTime(CAi& ai, float t) { ai.SetSkillRetryTime(t); }
void SetChaseInfo(CAi& ai, float a, float b) { ai.SetChaseInfo(a, b); }
void SetMoveBackInfo(CAi& ai, float a, float b) { ai.SetMoveBackInfo(a, b); }
// hits is a float although rate is an int, so fractions survive in the first and are cut in the
// second. The last argument is text, which may also be written as a number or as nil; nil arrives
// as null.
void SetEscapeInfo(CAi& ai, float hits, int rate, float c, float d, float decay, BYTE_ mode, const char* value) {
    ai.SetEscapeInfo(hits, rate, c, d, decay, mode.value, value);
}
// There is no shorter form: a script has to give all ten rates, and nine raise a count error. The
// position is the index, so the first number lands in rates[0] and the tenth in rates[9].
void SetSkillGroupRate(CAi& ai, int r0, int r1, int r2, int r3, int r4, int r5, int r6, int r7, int r8, int r9) {
    // The array lives only until this function returns, so the AI may read it during the call but
    // must not keep its address.
    const int rates[10] = {r0, r1, r2, r3, r4, r5, r6, r7, r8, r9};
    ai.SetSkillGroupRate(rates);
}
void SetSkillGroupInfo(CAi& ai, int group, int mode, int s1, int s2, int s3) {
    ai.SetSkillGroupInfo(group, mode, s1, s2, s3);
}
// The forms differ in b alone, which the four-argument one passes as 0.0. index comes first and
// takes the place of from and to, as slot does for the skill conditions.
void Reserved5(CAi& ai, int index, int kind, char* op, float a, float b) {
    ai.SetReservedCondition(index, kind, op, a, b);
}
void Reserved4(CAi& ai, int index, int kind, char* op, float a) { ai.SetReservedCondition(index, kind, op, a, 0.0f); }
void SetDeathAction(CAi& ai, char* name) { ai.SetDeathAction(name); }
void SetFindEnemyInfo(CAi& ai, int on, float interval, float range) { ai.SetFindEnemyInfo(on, interval, range); }
void SetPatrolInfo(CAi& ai, float a, float b, float c, float d) { ai.SetPatrolInfo(a, b, c, d); }
void SetGazeInfo(CAi& ai, float a, float b, float c, float d) { ai.SetGazeInfo(a, b, c, d); }
void SetTargetLostInfo(CAi& ai, float range) { ai.SetTargetLostInfo(range); }
void SetProtectInfo(CAi& ai, float a, float b) { ai.SetProtectInfo(a, b); }

// NAME is turned into text twice, for the row and for the error messages, so the two cannot
// differ. F is separate because a C++ function may be named differently from the script name.
#define QM_ROW(NAME, F) {#NAME, Method<#NAME, &F>::Thunk}
// The forms of an overloaded name, longest first (an argument error lists
// them in this order).
#define QM_FORM(NAME, F) Method<#NAME, &F>
// One row stands for one script name, however many forms it has. The forms of a name differ in
// argument count, so at most one can match a call; their order changes nothing but the listing in
// an error, where CombineReservedConditions shows its shortest form first.
const ScriptMethodRow kAiMethods[] = {
    QM_ROW(Destroy, Destroy),
    QM_ROW(Initialize, Initialize),
    QM_ROW(Update, Update),
    QM_ROW(GetConditionIntData, GetConditionIntData),
    QM_ROW(GetConditionFloatData, GetConditionFloatData),
    QM_ROW(ChangeAiState, ChangeAiState),
    QM_ROW(RegisterStateFunctions, RegisterStateFunctions),
    {"RegisterConditions", Overload<QM_FORM(RegisterConditions, RegisterConditions7),
                                    QM_FORM(RegisterConditions, RegisterConditions6),
                                    QM_FORM(RegisterConditions, RegisterConditions5)>::Thunk},
    {"RegisterConditionsEx", Overload<QM_FORM(RegisterConditionsEx, RegisterConditionsEx7),
                                      QM_FORM(RegisterConditionsEx, RegisterConditionsEx6)>::Thunk},
    {"CombineReservedConditions",
     Overload<QM_FORM(CombineReservedConditions, Combine3), QM_FORM(CombineReservedConditions, Combine4),
              QM_FORM(CombineReservedConditions, Combine5), QM_FORM(CombineReservedConditions, Combine6),
              QM_FORM(CombineReservedConditions, Combine7)>::Thunk},
    {"RegisterSkillConditions", Overload<QM_FORM(RegisterSkillConditions, SkillConditions6),
                                         QM_FORM(RegisterSkillConditions, SkillConditions5),
                                         QM_FORM(RegisterSkillConditions, SkillConditions4)>::Thunk},
    {"RegisterActionAfterSkill", Overload<QM_FORM(RegisterActionAfterSkill, AfterSkill7),
                                          QM_FORM(RegisterActionAfterSkill, AfterSkill6),
                                          QM_FORM(RegisterActionAfterSkill, AfterSkill5)>::Thunk},
    {"RegisterCancelSkillConditions", Overload<QM_FORM(RegisterCancelSkillConditions, Cancel4),
                                               QM_FORM(RegisterCancelSkillConditions, Cancel3)>::Thunk},
    QM_ROW(SetFuzzyScript, SetFuzzyScript),
    {"RegisterFuzzyConditions",
     Overload<QM_FORM(RegisterFuzzyConditions, Fuzzy6), QM_FORM(RegisterFuzzyConditions, Fuzzy5)>::Thunk},
    QM_ROW(RegisterStateVars, RegisterStateVars),
    QM_ROW(SetAiCheckTime, SetAiCheckTime),
    QM_ROW(SetFirstAttacker, SetFirstAttacker),
    QM_ROW(SetRunawayHP, SetRunawayHP),
    QM_ROW(SetReturnDistance, SetReturnDistance),
    QM_ROW(SetTakeTargetInfo, SetTakeTargetInfo),
    QM_ROW(SetMoveInfoToTarget, SetMoveInfoToTarget),
    QM_ROW(SetGazeAngle, SetGazeAngle),
    QM_ROW(SetGaze, SetGaze),
    QM_ROW(GazeForceMove, GazeForceMove),
    QM_ROW(SetPatrolDistance, SetPatrolDistance),
    QM_ROW(SetPatrolAngle, SetPatrolAngle),
    QM_ROW(SetRunDistance, SetRunDistance),
    QM_ROW(SetReuestHelpInfo, SetReuestHelpInfo),
    QM_ROW(SetRequestHelpInfo, SetRequestHelpInfo),
    QM_ROW(SetRunawayCount, SetRunawayCount),
    QM_ROW(SetRunawayInfo, SetRunawayInfo),
    QM_ROW(SetDmgAggressive, SetDmgAggressive),
    QM_ROW(SetDmgAggroReset, SetDmgAggroReset),
    QM_ROW(SetIdleMotionInfo, SetIdleMotionInfo),
    QM_ROW(SetCommonAction, SetCommonAction),
    QM_ROW(SetSkillRetryTime, SetSkillRetryTime),
    QM_ROW(SetChaseInfo, SetChaseInfo),
    QM_ROW(SetMoveBackInfo, SetMoveBackInfo),
    QM_ROW(SetEscapeInfo, SetEscapeInfo),
    QM_ROW(SetSkillGroupRate, SetSkillGroupRate),
    QM_ROW(SetSkillGroupInfo, SetSkillGroupInfo),
    {"SetReservedCondition",
     Overload<QM_FORM(SetReservedCondition, Reserved5), QM_FORM(SetReservedCondition, Reserved4)>::Thunk},
    QM_ROW(SetDeathAction, SetDeathAction),
    QM_ROW(SetFindEnemyInfo, SetFindEnemyInfo),
    QM_ROW(SetPatrolInfo, SetPatrolInfo),
    QM_ROW(SetGazeInfo, SetGazeInfo),
    QM_ROW(SetTargetLostInfo, SetTargetLostInfo),
    QM_ROW(SetProtectInfo, SetProtectInfo),
};
#undef QM_FORM
#undef QM_ROW
// Counts rows, not forms, so adding an overload leaves it alone, while adding or dropping a name
// stops the build until the number is changed too.
static_assert(sizeof(kAiMethods) / sizeof(kAiMethods[0]) == 49);

}  // namespace

// Stands outside the unnamed namespace so that other sources can link to it. The constructor takes
// no arguments and makes the AI on the heap, since CAi is not an inline type, and DeleteObject
// needs the full class definition from CAi.h to run its destructor. The row count is computed from
// the table, so it follows every edit.
ScriptClass g_scriptClass_CAi{"CAi", nullptr, Constructor<CAi>::Thunk, DeleteObject<CAi>,
                              kAiMethods, sizeof(kAiMethods) / sizeof(kAiMethods[0]), nullptr, 0, nullptr, 0};

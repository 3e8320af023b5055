// The script classes CNpc and CMonster. Both derive from CMover, whose rows
// (and CGameObject's) they find through their base.
#include <cstdint>

#include "GameObject/Monster/CAi.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/Npc/CNpc.h"
#include "GamePlugin/ActionBuffer.h"
#include "Script/QuillmarchTypes.h"
#include "Script/ScriptModule.h"
#include "Script/ScriptMoverTexts.h"
#include "Script/ScriptNamedArgs.h"

using namespace ScriptBind;

namespace {

// ---- CNpc ----

void NpcDestroy(CNpc& n) { n.Destroy(); }
bool NpcGetSwitchEnable(CNpc& n) { return n.GetSwitchEnable(); }
// These wrappers take the object by reference and pass each argument straight on. Method needs a
// function of this shape as a template argument, so a new script method needs a wrapper here and a
// row in kNpcMethods.
bool NpcGetSwitchStatus(CNpc& n) { return n.GetSwitchStatus(); }
bool NpcGetHighlightStatus(CNpc& n) { return n.GetHighlightStatus(); }
void NpcSetSwitchEnable(CNpc& n, bool on) { n.SetSwitchEnable(on); }
void NpcSetSwitchStatus(CNpc& n, bool on) { n.SetSwitchStatus(on); }
void NpcSetHighlightStatus(CNpc& n, bool on) { n.SetHighlightStatus(on); }

// The name appears twice in each row: the first is what scripts look up, the second is the one
// handed to Method. Keep the two equal when renaming a row.
const ScriptMethodRow kNpcMethods[] = {
    {"Destroy", Method<"Destroy", &NpcDestroy>::Thunk},
    {"GetSwitchEnable", Method<"GetSwitchEnable", &NpcGetSwitchEnable>::Thunk},
    {"GetSwitchStatus", Method<"GetSwitchStatus", &NpcGetSwitchStatus>::Thunk},
    {"GetHighlightStatus", Method<"GetHighlightStatus", &NpcGetHighlightStatus>::Thunk},
    {"SetSwitchEnable", Method<"SetSwitchEnable", &NpcSetSwitchEnable>::Thunk},
    {"SetSwitchStatus", Method<"SetSwitchStatus", &NpcSetSwitchStatus>::Thunk},
    {"SetHighlightStatus", Method<"SetHighlightStatus", &NpcSetHighlightStatus>::Thunk},
};

// ---- CMonster ----

int MonsterToString(lua_State* L) { return MoverClassToString<CMonster>(L, "CMonster"); }
// With a monster at (1, 2.5, 3), `m .. "x"` gives "[1.00,2.50,3.00]x" and `"x" .. m` gives
// "x[1.00,2.50,3.00]". The other operand may be a number, which lua_tostring converts. Two
// monsters fail: the first is taken as self, the second has no text, and the error names parameter
// 2.
int MonsterConcat(lua_State* L) { return Concat<CMonster, &MoverShort>(L, "CMonster"); }

void MnDestroy(CMonster& m) { m.Destroy(); }
bool MnMoveTick(CMonster& m) { return m.MoveTick(); }
void MnActionBufferProcess(CMonster& m, LpActionBuffer action) {
    // The buffer arrives as a small wrapper around a pointer; when its entry is null the call does
    // nothing, since the operation takes the entry itself by dereference.
    if (action.entry) m.ActionBufferProcess(*action.entry);
}
void MnCalcAbility(CMonster& m) { m.CalcAbility(); }
// The last parameter holds a place in the script signature and its value is dropped. The result is
// the int 1 or 0, and Lua counts the number 0 as true, so a script must compare the result with 1
// rather than test it directly.
int MnIsCanHit(CMonster& m, INT_ hitType, INT_ /*unused*/) { return m.IsCanHit(hitType) ? 1 : 0; }
int MnIsDamageMotionDisplay(CMonster& m, BYTE_ type) { return m.IsDamageMotionDisplay(type); }
// The alias wrappers INT_ and BYTE_ convert to their plain types at the call; rate is a plain
// float and does not carry the "FLOAT" alias name.
int MnGetDamageCalc(CMonster& m, INT_ attack, BYTE_ kind, float rate) { return m.GetDamageCalc(attack, kind, rate); }
// The monster's damage processing; it raises "OnObjectStatus" itself while
// the notify mark is set.
int MnDamageProcessHP(CMonster& m, DWORD_ attacker, long long damage, BYTE_ flags, BYTE_ kind) {
    // Any nonzero result becomes 1, so a script learns that something happened, but not the value:
    // -1 and 250 both arrive as 1.
    return m.DamageProcessHP(attacker, damage, flags, kind) != 0 ? 1 : 0;
}
void MnClearMotion(CMonster& m) { m.ClearMotion(); }
// Scripts choose only the motion; the other two SetMotion arguments are fixed here.
void MnChangeMotion(CMonster& m, SHORT_ motion) { m.SetMotion(motion, true, 1); }
// There is one form only, with no Overload, so extra and extraFlag have no defaults. extraFlag is
// a C++ bool and not BOOL_, so the BOOL_ rule of taking a number and refusing a Lua boolean does
// not apply to it.
void MnApplySkillDamageFrame(CMonster& m, INT_ skill, SHORT_ event, BYTE_ count, hkvVec3& at, FLOAT_ yaw, int extra,
                             bool extraFlag) {
    m.ApplySkillDamageFrame(skill, event, count, at, yaw, extra, extraFlag);
}
// The monster's attack process (what its ActionProcess runs): 1 when an
// attack-judgment event was processed.
int MnActionProcess(CMonster& m, SHORT_ event) { return m.ProcessAttackEvent(event) != 0 ? 1 : 0; }
// Hit points are 64-bit, the same width as the damage that MnDamageProcessHP takes, so values
// above 2147483647 are not cut in these wrappers.
long long MnGetHP(CMonster& m) { return m.GetHP(); }
long long MnGetMaxHP(CMonster& m) { return m.GetMaxHP(); }
void MnLoadDefaultItems(CMonster& m) { m.LoadDefaultItems(); }
int MnIsCanMove(CMonster& m) { return m.IsCanMove() ? 1 : 0; }
int MnIsCanAI(CMonster& m) { return m.IsCanAI() ? 1 : 0; }
int MnIsCanAttack(CMonster& m) { return m.IsCanAttack() ? 1 : 0; }
int MnIsBoss(CMonster& m) { return m.IsBoss() ? 1 : 0; }
void MnStopMoving(CMonster& m) { m.StopMoving(); }
int MnGetNextMotion(CMonster& m) { return m.GetNextMotion(); }
void MnActionAttack(CMonster& m) { m.ActionAttack(); }
void MnSetHide(CMonster& m, bool hide) { m.SetHide(hide); }
CAi* MnGetAi(CMonster& m) { return m.GetAi(); }
void MnSetNotifyToLua(CMonster& m, bool on) { m.SetNotifyToLua(on); }
// A maze script's phase change: the form of the phase (its body waits for
// the form-change motion when its special names one).
void MnApplyMonsterForm(CMonster& m, BYTE_ phase) { m.ApplyMonsterForm(phase); }

// The first two rows are plain Lua functions without a Method thunk. They read the stack
// themselves, because in a concatenation the monster may be the second argument; TextSelf makes
// their check of self.
const ScriptMethodRow kMonsterMethods[] = {
    {"__tostring", MonsterToString},
    {"__concat", MonsterConcat},
    {"Destroy", Method<"Destroy", &MnDestroy>::Thunk},
    {"MoveTick", Method<"MoveTick", &MnMoveTick>::Thunk},
    {"ActionBufferProcess", Method<"ActionBufferProcess", &MnActionBufferProcess>::Thunk},
    {"CalcAbility", Method<"CalcAbility", &MnCalcAbility>::Thunk},
    {"IsCanHit", Method<"IsCanHit", &MnIsCanHit>::Thunk},
    {"IsDamageMotionDisplay", Method<"IsDamageMotionDisplay", &MnIsDamageMotionDisplay>::Thunk},
    {"GetDamageCalc", Method<"GetDamageCalc", &MnGetDamageCalc>::Thunk},
    {"DamageProcessHP", Method<"DamageProcessHP", &MnDamageProcessHP>::Thunk},
    {"ClearMotion", Method<"ClearMotion", &MnClearMotion>::Thunk},
    {"ChangeMotion", Method<"ChangeMotion", &MnChangeMotion>::Thunk},
    {"ApplySkillDamageFrame", Method<"ApplySkillDamageFrame", &MnApplySkillDamageFrame>::Thunk},
    {"ActionProcess", Method<"ActionProcess", &MnActionProcess>::Thunk},
    {"GetHP", Method<"GetHP", &MnGetHP>::Thunk},
    {"GetMaxHP", Method<"GetMaxHP", &MnGetMaxHP>::Thunk},
    {"LoadDefaultItems", Method<"LoadDefaultItems", &MnLoadDefaultItems>::Thunk},
    {"IsCanMove", Method<"IsCanMove", &MnIsCanMove>::Thunk},
    {"IsCanAI", Method<"IsCanAI", &MnIsCanAI>::Thunk},
    {"IsCanAttack", Method<"IsCanAttack", &MnIsCanAttack>::Thunk},
    {"IsBoss", Method<"IsBoss", &MnIsBoss>::Thunk},
    {"StopMoving", Method<"StopMoving", &MnStopMoving>::Thunk},
    {"GetNextMotion", Method<"GetNextMotion", &MnGetNextMotion>::Thunk},
    {"ActionAttack", Method<"ActionAttack", &MnActionAttack>::Thunk},
    {"SetHide", Method<"SetHide", &MnSetHide>::Thunk},
    {"GetAi", Method<"GetAi", &MnGetAi>::Thunk},
    {"SetNotifyToLua", Method<"SetNotifyToLua", &MnSetNotifyToLua>::Thunk},
    {"ApplyMonsterForm", Method<"ApplyMonsterForm", &MnApplyMonsterForm>::Thunk},
};

// Both classes share this list. The opening resolves bases by this text, so the space and the star
// belong to the name.
const char* const kMoverChildBases[] = {"CMover *"};

}  // namespace

// Positional values in the order of ScriptClass. Scripts can create a CNpc, so it has both a
// constructor and the destructor that frees an owned object at collection. The object is not
// const, because the opening writes the resolved bases into it.
ScriptClass g_scriptClass_CNpc{"CNpc", nullptr, Constructor<CNpc>::Thunk, DeleteObject<CNpc>, kNpcMethods,
                               sizeof(kNpcMethods) / sizeof(kNpcMethods[0]), nullptr, 0, kMoverChildBases,
                               sizeof(kMoverChildBases) / sizeof(kMoverChildBases[0])};
// Constructor and destructor are both null: a script cannot create a monster by itself, and gets
// one from calls such as CreateMonster or GetMonster of CObjectMng.
ScriptClass g_scriptClass_CMonster{"CMonster", nullptr, nullptr, nullptr, kMonsterMethods,
                                   sizeof(kMonsterMethods) / sizeof(kMonsterMethods[0]), nullptr, 0,
                                   kMoverChildBases, sizeof(kMoverChildBases) / sizeof(kMoverChildBases[0])};

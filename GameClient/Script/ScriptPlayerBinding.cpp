// The script classes CPlayer and CMyPlayer. CPlayer derives from CMover,
// CMyPlayer from CPlayer; the bases' rows are found through them. Where the
// local player overrides an operation, a CPlayer row on the local player
// runs the override.
#include <cstdint>

#include "Engine/VisBaseEntity.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CItem.h"
#include "Script/QuillmarchTypes.h"
#include "GamePlugin/CDebugLog.h"
#include "Script/ScriptModule.h"
#include "Script/ScriptMoverTexts.h"
#include "Script/ScriptNamedArgs.h"
#include "Script/VGameHelper.h"

using namespace ScriptBind;

namespace {

// Exposes the player classes to Lua. Small free functions take an already resolved player and
// converted arguments, call one operation on it and shape the answer for the script. Two row
// tables pair each script name with such a function, and the two ScriptClass objects at the end
// join a table to its constructor, deleter and base name. LearnSkill, IsLearn and NewMyPlayer work
// on the Lua stack themselves, because they raise their own errors or build an object. The text
// below takes the method name, giving for example "Error in CMyPlayer_IsLearn (arg 2), ...".
inline constexpr char kTextSkillText[] = "Error in CMyPlayer_%s (arg 2), the skill ID must be a 32-bit decimal number";

// Gives null for a player that is not the local one. The static_cast checks nothing itself, so it
// depends on IsMyPlayer being true only for objects that really are a CMyPlayer.
CMyPlayer* AsMyPlayer(CPlayer& p) { return p.IsMyPlayer() ? static_cast<CMyPlayer*>(&p) : nullptr; }

// ---- CPlayer ----

int PlayerToString(lua_State* L) { return MoverClassToString<CPlayer>(L, "CPlayer"); }
int PlayerConcat(lua_State* L) { return Concat<CPlayer, &MoverShort>(L, "CPlayer"); }

void PlDestroy(CPlayer& p) { p.Destroy(); }
void PlCalcAbility(CPlayer& p) { p.CalcAbility(); }
// The second number holds its place in the argument list but never reaches the player, so
// IsCanHit(2, 0) and IsCanHit(2, 9) ask the same question. The answer is a number, and Lua counts
// 0 as true, so a script has to compare it with 1 or 0 instead of testing it directly.
int PlIsCanHit(CPlayer& p, INT_ hitType, INT_ /*unused*/) { return p.IsCanHit(hitType) ? 1 : 0; }
int PlIsDamageMotionDisplay(CPlayer& p, BYTE_ type) { return p.IsDamageMotionDisplay(type); }
int PlGetDamageCalc(CPlayer& p, INT_ attack, BYTE_ kind, float rate) { return p.GetDamageCalc(attack, kind, rate); }
int PlDamageProcessHP(CPlayer& p, DWORD_ attacker, long long damage, BYTE_ flags, BYTE_ kind) {
    // The damage is passed on as a 64-bit value, so amounts above 2147483647 fit the parameter.
    // Whatever nonzero result the player gives, the script sees 1.
    return p.DamageProcessHP(attacker, damage, flags, kind) != 0 ? 1 : 0;
}
void PlClearMotion(CPlayer& p) { p.ClearMotion(); }
// The two forms of ChangeMotion end in different operations: a number goes to SetMotion and a text
// to the player's ChangeMotion. The remaining arguments are fixed here, so a script chooses only
// the motion.
void PlChangeMotionNumber(CPlayer& p, SHORT_ motion) { p.SetMotion(motion, true, 1); }
void PlChangeMotionName(CPlayer& p, TCHARC_ name) { p.ChangeMotion(name.value, true); }
// The player's damage frame; its two combo values take the script's number
// and flag.
void PlApplySkillDamageFrame(CPlayer& p, INT_ skill, SHORT_ event, BYTE_ count, hkvVec3& at, FLOAT_ yaw, int combo,
                             bool comboFlag) {
    // The cast keeps the bits of the signed script number, so a skill of -1 would arrive as
    // 4294967295.
    p.ApplySkillDamageFrame(static_cast<std::uint32_t>(skill.value), event, count, at, yaw, combo, comboFlag ? 1 : 0);
}
void PlEventStartedClearValue(CPlayer& p) { p.EventStartedClearValue(); }
int PlGetNextMotion(CPlayer& p) { return p.GetNextMotion(); }
// Putting an item on hands it to the player's equipment, which takes it
// over; scripts never own an item, so only the taking off (no item) of the
// slot runs and an item is refused (0).
int PlEquipChange(CPlayer& p, CItem* item, int index, BYTE_ slot) {
    // The refusal comes before any call on the player, so the slot keeps what it holds, and the
    // log line is the only trace besides the 0.
    if (item) {
        CDebugLog::ShowLog(1, "EquipChange>> A script's item cannot be handed over; slot %u unchanged", slot.value);
        return 0;
    }
    // The null item is what asks for the slot to be emptied. The script receives the player's own
    // answer, which is not reduced to 1 or 0 as in PlDamageProcessHP.
    return p.EquipChange(nullptr, index, slot);
}
// The item builds its models on the player (the item stays its owner's).
void PlLoadItem(CPlayer& p, CItem* item) {
    // A null item is passed over without an error, and the script is not told that nothing was
    // attached.
    if (item) p.AttachItemEntity(item);
}
void PlLoadDefaultItems(CPlayer& p) { p.LoadDefaultItems(); }
void PlStopMoving(CPlayer& p) {
    // Calling through the CMyPlayer pointer makes the compiler look StopMoving up in that class,
    // so the local player's version runs whether or not the base declares it virtual. Calling
    // p.StopMoving() for both would lose that guarantee.
    if (CMyPlayer* me = AsMyPlayer(p))
        me->StopMoving();
    else
        p.StopMoving();
}
void PlJumpStart(CPlayer& p, bool inFlight) { p.JumpStart(inFlight, false); }
void PlCheckIdleTime(CPlayer& p) { p.CheckIdleTime(); }
// Only the colour id comes from the script; the three flags are the same for every call made
// through this row.
void PlChangeHairColor(CPlayer& p, BYTE_ id) { p.ChangeHairColor(id, true, false, true); }
void PlChangeBodyColor(CPlayer& p, BYTE_ id) { p.ChangeBodyColor(id); }
void PlChangeEyeTexture(CPlayer& p, BYTE_ id) { p.ChangeEyeTexture(id); }
void PlChangeSocks(CPlayer& p, DWORD_ item, int index) { p.ChangeSocks(item, index); }
void PlChangeUnderwear(CPlayer& p, DWORD_ item, int index) { p.ChangeUnderwear(item, index); }
// The low 32 bits: experience as a signed number, gold as an unsigned one.
int PlGetExp(CPlayer& p) { return static_cast<std::int32_t>(static_cast<std::uint64_t>(p.GetExp()) & 0xFFFFFFFFu); }
// Gold of 4294967301 is 2^32 + 5 and reads as 5. The signed reading in PlGetExp turns an
// experience of 3000000000 into -1294967296, so a script must not take either answer for the full
// 64-bit amount.
std::uint32_t PlGetGold(CPlayer& p) { return static_cast<std::uint32_t>(static_cast<std::uint64_t>(p.GetGold())); }
float PlGetAttackSpeed(CPlayer& p) { return p.GetAttackSpeed(); }
int PlGetTeam(CPlayer& p) { return p.GetTeam(); }
int PlGetReady(CPlayer& p) { return p.GetReady(); }
short PlGetMotionClass(CPlayer& p) { return p.GetMotionClass(); }
int PlGetGender(CPlayer& p) { return p.GetGender(); }
int PlGetClass(CPlayer& p) { return p.GetClass(); }
// The value is widened with its sign, so -5 is stored as -5 and the largest experience a script
// can set is 2147483647.
void PlSetExp(CPlayer& p, INT_ value) { p.SetExp(static_cast<std::int64_t>(value.value)); }
// An unsigned parameter lets a script set up to 4294967295. Reading gold and writing it back keeps
// only what PlGetGold returned: 4294967301 would come back as 5.
void PlSetGold(CPlayer& p, UINT_ value) { p.SetGold(static_cast<std::int64_t>(value.value)); }
void PlSetAttackSpeed(CPlayer& p, FLOAT_ value) { p.SetAttackSpeed(value); }
void PlSetReady(CPlayer& p, BYTE_ value) { p.SetReady(value); }
void PlSetTeam(CPlayer& p, BYTE_ value) { p.SetTeam(value); }
void PlSetGender(CPlayer& p, BYTE_ value) { p.SetGender(value); }
void PlSetClass(CPlayer& p, BYTE_ value) { p.SetClass(value); }
void PlSetVisiblePlayer(CPlayer& p, bool visible) { p.SetVisible(visible); }

// The name stands twice in a row: the first is what a script calls, the second is what the count
// and type errors print. Renaming a method means changing both. ChangeMotion lists two candidates
// under one name, told apart by whether the argument is a number or a text.
const ScriptMethodRow kPlayerMethods[] = {
    {"__tostring", PlayerToString},
    {"__concat", PlayerConcat},
    {"Destroy", Method<"Destroy", &PlDestroy>::Thunk},
    {"CalcAbility", Method<"CalcAbility", &PlCalcAbility>::Thunk},
    {"IsCanHit", Method<"IsCanHit", &PlIsCanHit>::Thunk},
    {"IsDamageMotionDisplay", Method<"IsDamageMotionDisplay", &PlIsDamageMotionDisplay>::Thunk},
    {"GetDamageCalc", Method<"GetDamageCalc", &PlGetDamageCalc>::Thunk},
    {"DamageProcessHP", Method<"DamageProcessHP", &PlDamageProcessHP>::Thunk},
    {"ClearMotion", Method<"ClearMotion", &PlClearMotion>::Thunk},
    {"ChangeMotion",
     Overload<Method<"ChangeMotion", &PlChangeMotionNumber>, Method<"ChangeMotion", &PlChangeMotionName>>::Thunk},
    {"ApplySkillDamageFrame", Method<"ApplySkillDamageFrame", &PlApplySkillDamageFrame>::Thunk},
    {"EventStartedClearValue", Method<"EventStartedClearValue", &PlEventStartedClearValue>::Thunk},
    {"GetNextMotion", Method<"GetNextMotion", &PlGetNextMotion>::Thunk},
    {"EquipChange", Method<"EquipChange", &PlEquipChange>::Thunk},
    {"LoadItem", Method<"LoadItem", &PlLoadItem>::Thunk},
    {"LoadDefaultItems", Method<"LoadDefaultItems", &PlLoadDefaultItems>::Thunk},
    {"StopMoving", Method<"StopMoving", &PlStopMoving>::Thunk},
    {"JumpStart", Method<"JumpStart", &PlJumpStart>::Thunk},
    {"CheckIdleTime", Method<"CheckIdleTime", &PlCheckIdleTime>::Thunk},
    {"ChangeHairColor", Method<"ChangeHairColor", &PlChangeHairColor>::Thunk},
    {"ChangeBodyColor", Method<"ChangeBodyColor", &PlChangeBodyColor>::Thunk},
    {"ChangeEyeTexture", Method<"ChangeEyeTexture", &PlChangeEyeTexture>::Thunk},
    {"ChangeSocks", Method<"ChangeSocks", &PlChangeSocks>::Thunk},
    {"ChangeUnderwear", Method<"ChangeUnderwear", &PlChangeUnderwear>::Thunk},
    {"GetExp", Method<"GetExp", &PlGetExp>::Thunk},
    {"GetGold", Method<"GetGold", &PlGetGold>::Thunk},
    {"GetAttackSpeed", Method<"GetAttackSpeed", &PlGetAttackSpeed>::Thunk},
    {"GetTeam", Method<"GetTeam", &PlGetTeam>::Thunk},
    {"GetReady", Method<"GetReady", &PlGetReady>::Thunk},
    {"GetMotionClass", Method<"GetMotionClass", &PlGetMotionClass>::Thunk},
    {"GetGender", Method<"GetGender", &PlGetGender>::Thunk},
    {"GetClass", Method<"GetClass", &PlGetClass>::Thunk},
    {"SetExp", Method<"SetExp", &PlSetExp>::Thunk},
    {"SetGold", Method<"SetGold", &PlSetGold>::Thunk},
    {"SetAttackSpeed", Method<"SetAttackSpeed", &PlSetAttackSpeed>::Thunk},
    {"SetReady", Method<"SetReady", &PlSetReady>::Thunk},
    {"SetTeam", Method<"SetTeam", &PlSetTeam>::Thunk},
    {"SetGender", Method<"SetGender", &PlSetGender>::Thunk},
    {"SetClass", Method<"SetClass", &PlSetClass>::Thunk},
    {"SetVisiblePlayer", Method<"SetVisiblePlayer", &PlSetVisiblePlayer>::Thunk},
};

// ---- CMyPlayer ----

void MyDestroy(CMyPlayer& p) { p.Destroy(); }
// The local player's hit-frame processing (what its ActionProcess runs): 1
// when it processed the event.
int MyActionProcess(CMyPlayer& p, SHORT_ event) { return p.ProcessActionFrame(event) != 0 ? 1 : 0; }
int MyInputProcess(CMyPlayer& p, INT_ key, INT_ state) { return p.InputProcess(key, state); }
void MyMoveKeyCheck(CMyPlayer& p) { p.MoveKeyCheck(); }
// The flag is fixed to false, so a script can ask for the check but cannot pass a different flag
// with it.
void MyCheckSendMovePacket(CMyPlayer& p) { p.CheckSendMovePacket(false); }
int MyIsCanMove(CMyPlayer& p) { return p.IsCanMove() ? 1 : 0; }
int MyIsCanAttack(CMyPlayer& p) { return p.IsCanAttack() ? 1 : 0; }
int MyIsCanJump(CMyPlayer& p) { return p.IsCanJump() ? 1 : 0; }
// The tutorial lock and the allowed actions are the player's own refusals.
void MyActionJump(CMyPlayer& p) { p.ActionJump(); }
// Changes nothing on the player. The row still resolves, so a script that calls ActionRun carries
// on without a Lua error.
void MyActionRun(CMyPlayer&) {}
void MyActionTargetChange(CMyPlayer& p) { p.ActionTargetChange(); }
// The third argument of the player's ActionAttack is fixed to 0; scripts supply only the key and
// the flag, which becomes 1 or 0.
void MyActionAttack(CMyPlayer& p, INT_ key, bool flag) { p.ActionAttack(key, flag ? 1 : 0, 0); }
void MyActionSkill(CMyPlayer& p, INT_ slot) { p.ActionSkill(slot); }
void MyCheckPreAttackKey(CMyPlayer& p) { p.CheckPreAttackKey(); }
void MyChangeBattlePose(CMyPlayer& p, bool battle, bool motion) { p.ChangeBattlePose(battle, motion); }
void MySetTutorialLock(CMyPlayer& p, bool on) { p.SetTutorialLock(on); }
void MyResetTutorialActionList(CMyPlayer& p) { p.ResetTutorialActionList(); }
void MyAddTutorialActionSkill(CMyPlayer& p, BYTE_ kind) { p.AddTutorialActionSkill(kind); }
void MyWarpToPortal(CMyPlayer& p, int portal) { p.WarpToPortal(portal); }
void MyAddAlphaObject(CMyPlayer& p, VisBaseEntity_cl* entity) { p.AddAlphaObject(entity); }
void MyRemoveAlphaObject(CMyPlayer& p, VisBaseEntity_cl* entity) { p.RemoveAlphaObject(entity); }
int MyGetUserClass(CMyPlayer& p) { return p.GetClass(); }
void MySetUseMaxHeightOffSet(CMyPlayer& p) { p.SetUseMaxHeightOffSet(); }
// The position is returned by value, so a script that changes the vector it received does not move
// the player.
hkvVec3 MyGetPosition(CMyPlayer& p) { return p.GetPosition(); }
// The script's flag is accepted but not read: ChangeSequence gets 1 whether true or false was
// passed.
void MyPlayAnimation(CMyPlayer& p, TCHARC_ name, bool /*always 1*/) { p.ChangeSequence(name.value, 1); }
void MySetVisibleEquipedWeapon(CMyPlayer& p, bool visible) {
    // Acts on the item found in slot 0 at this moment and does nothing when there is none. The
    // wish is not stored here, so hiding the weapon before one is equipped has no effect on the
    // later one.
    if (CItem* weapon = p.FindEquipItem(0)) weapon->ShowEntity(visible, 1);
}
void MySetVisiblePlayer(CMyPlayer& p, bool visible) { p.SetVisible(visible); }

// LearnSkill and IsLearn read their text as a 32-bit decimal number; any
// other text is a Lua error and nothing is sent or answered.
bool LearnText(CMyPlayer& p, const char* text) {
    std::int32_t id = 0;
    // Returning before LearnSkill keeps a bad text from reaching the player; the wrapper turns the
    // false into the Lua error.
    if (!VGameHelper::ParseDecimal(text, id)) return false;
    p.LearnSkill(static_cast<std::uint32_t>(id));
    // True means that the text was a number and the call was made. It does not say that the skill
    // was learned, since nothing is read back from LearnSkill.
    return true;
}
// -1 for a refused text, else 1 or 0.
std::int32_t IsLearnText(CMyPlayer& p, const char* text) {
    std::int32_t id = 0;
    if (!VGameHelper::ParseDecimal(text, id)) return -1;
    // Three outcomes share one integer, so the wrapper can tell a refused text (-1) from a skill
    // that is not learned (0). A plain bool would merge the two.
    return p.IsLearn(static_cast<std::uint32_t>(id)) ? 1 : 0;
}
// Written by hand because the outcome of LearnText is meant for this wrapper and not for the
// script. Impl applies the usual argument checks, then leaves the function's bool on the Lua
// stack, or returns a negative number when the call failed.
int LearnSkill(lua_State* L) {
    const int r = Method<"LearnSkill", &LearnText>::Impl(L);
    // lua_error does not return to its caller, so nothing after it runs; the return only gives the
    // function a result in the compiler's eyes.
    if (r < 0) return lua_error(L);
    const bool parsed = lua_toboolean(L, -1) != 0;
    // The flag is read before it is popped, as index -1 names it only while it is on top.
    lua_pop(L, 1);
    if (!parsed) {
        // The text is pushed first because lua_error takes its message from the top of the stack.
        // It names argument 2 since the player itself is argument 1.
        lua_pushfstring(L, kTextSkillText, "LearnSkill");
        return lua_error(L);
    }
    // Zero results: a successful LearnSkill gives the script nothing to test.
    return 0;
}
// Follows the same steps as LearnSkill, but the answer of IsLearnText has to survive as a number
// so that -1 can be recognised before it is turned into a boolean.
int IsLearn(lua_State* L) {
    const int r = Method<"IsLearn", &IsLearnText>::Impl(L);
    if (r < 0) return lua_error(L);
    const int answer = static_cast<int>(lua_tonumber(L, -1));
    lua_pop(L, 1);
    if (answer < 0) {
        lua_pushfstring(L, kTextSkillText, "IsLearn");
        return lua_error(L);
    }
    // Pushes a real boolean, so "if player:IsLearn(text) then" works directly. Pushing the number
    // 0 would count as true in Lua, which is the case for the answers of IsCanMove and
    // IsCanAttack.
    lua_pushboolean(L, answer);
    return 1;
}

// A local-player object of the script's own: not the client's player.
int NewMyPlayer(lua_State* L) {
    // With both limits at 0, any argument is an error, and it is raised before a record or a
    // player exists.
    if (!CheckCount(L, "new_CMyPlayer", 0, 0)) return lua_error(L);
    VScriptObjectRecord* rec = VScript::PushOwned(L, ScriptTypeOf<CMyPlayer>::Get());
    // The ScriptMade tag selects a constructor of its own, which is why this class cannot use the
    // generic Constructor thunk that CPlayer uses.
    rec->address = new CMyPlayer(CMyPlayer::ScriptMade{});
    // The record now owns the player and carries the function that deletes it. The 1 returned
    // below hands the value left on the stack by PushOwned to the script.
    rec->release = &DeleteObject<CMyPlayer>;
    return 1;
}

// Destroy and SetVisiblePlayer also have rows in kPlayerMethods; the ones here take a CMyPlayer. A
// name without a row here, such as StopMoving, is reached through the CPlayer base. LearnSkill and
// IsLearn stand without a thunk because they are complete Lua functions already.
const ScriptMethodRow kMyPlayerMethods[] = {
    {"Destroy", Method<"Destroy", &MyDestroy>::Thunk},
    {"ActionProcess", Method<"ActionProcess", &MyActionProcess>::Thunk},
    {"InputProcess", Method<"InputProcess", &MyInputProcess>::Thunk},
    {"MoveKeyCheck", Method<"MoveKeyCheck", &MyMoveKeyCheck>::Thunk},
    {"CheckSendMovePacket", Method<"CheckSendMovePacket", &MyCheckSendMovePacket>::Thunk},
    {"IsCanMove", Method<"IsCanMove", &MyIsCanMove>::Thunk},
    {"IsCanAttack", Method<"IsCanAttack", &MyIsCanAttack>::Thunk},
    {"IsCanJump", Method<"IsCanJump", &MyIsCanJump>::Thunk},
    {"ActionJump", Method<"ActionJump", &MyActionJump>::Thunk},
    {"ActionRun", Method<"ActionRun", &MyActionRun>::Thunk},
    {"ActionTargetChange", Method<"ActionTargetChange", &MyActionTargetChange>::Thunk},
    {"ActionAttack", Method<"ActionAttack", &MyActionAttack>::Thunk},
    {"ActionSkill", Method<"ActionSkill", &MyActionSkill>::Thunk},
    {"CheckPreAttackKey", Method<"CheckPreAttackKey", &MyCheckPreAttackKey>::Thunk},
    {"ChangeBattlePose", Method<"ChangeBattlePose", &MyChangeBattlePose>::Thunk},
    {"SetTutorialLock", Method<"SetTutorialLock", &MySetTutorialLock>::Thunk},
    {"ResetTutorialActionList", Method<"ResetTutorialActionList", &MyResetTutorialActionList>::Thunk},
    {"AddTutorialActionSkill", Method<"AddTutorialActionSkill", &MyAddTutorialActionSkill>::Thunk},
    {"WarpToPortal", Method<"WarpToPortal", &MyWarpToPortal>::Thunk},
    {"AddAlphaObject", Method<"AddAlphaObject", &MyAddAlphaObject>::Thunk},
    {"RemoveAlphaObject", Method<"RemoveAlphaObject", &MyRemoveAlphaObject>::Thunk},
    {"GetUserClass", Method<"GetUserClass", &MyGetUserClass>::Thunk},
    {"LearnSkill", LearnSkill},
    {"IsLearn", IsLearn},
    {"SetUseMaxHeightOffSet", Method<"SetUseMaxHeightOffSet", &MySetUseMaxHeightOffSet>::Thunk},
    {"GetPosition", Method<"GetPosition", &MyGetPosition>::Thunk},
    {"PlayAnimation", Method<"PlayAnimation", &MyPlayAnimation>::Thunk},
    {"SetVisibleEquipedWeapon", Method<"SetVisibleEquipedWeapon", &MySetVisibleEquipedWeapon>::Thunk},
    {"SetVisiblePlayer", Method<"SetVisiblePlayer", &MySetVisiblePlayer>::Thunk},
};

// Bases are linked by text, spelled with the ending " *" that the class names below do not have.
// The compiler cannot notice a misspelt one.
const char* const kPlayerBases[] = {"CMover *"};
const char* const kMyPlayerBases[] = {"CPlayer *"};

}  // namespace

// The tables are local to this file, so other code reaches them through these two objects. The row
// counts are computed from the arrays, so a new row needs no count changed.
ScriptClass g_scriptClass_CPlayer{"CPlayer", nullptr, Constructor<CPlayer>::Thunk, DeleteObject<CPlayer>,
                                  kPlayerMethods, sizeof(kPlayerMethods) / sizeof(kPlayerMethods[0]), nullptr, 0,
                                  kPlayerBases, sizeof(kPlayerBases) / sizeof(kPlayerBases[0])};
// Takes NewMyPlayer as its constructor, so a script's new object goes through the ScriptMade path.
ScriptClass g_scriptClass_CMyPlayer{"CMyPlayer", nullptr, NewMyPlayer, DeleteObject<CMyPlayer>, kMyPlayerMethods,
                                    sizeof(kMyPlayerMethods) / sizeof(kMyPlayerMethods[0]), nullptr, 0,
                                    kMyPlayerBases, sizeof(kMyPlayerBases) / sizeof(kMyPlayerBases[0])};

// The script class CObjectMng: lookups, spawns and removals of the game
// objects, the client-side monster IDs, the deferred removal and the clip
// exemptions. Overloaded names list their forms by increasing count, forms
// of one count in declaration order (the ID form before the name form).
#include "Engine/hkvMath.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Script/QuillmarchTypes.h"
#include "Script/ScriptModule.h"
#include "Script/ScriptNamedArgs.h"

using namespace ScriptBind;

namespace {

// All 32 bits set. CreatePlayer7 passes it as c when the script leaves that argument out, so a
// script that gives 0xFFFFFFFF itself gets the same call as the shorter form.
constexpr std::uint32_t kNoDword = 0xFFFFFFFFu;

void DeleteAll(CObjectMng& m) { m.DeleteAll(); }
// The digit in the three CreatePlayer names counts the parameters with self included: this form
// takes eight script arguments after the object.
CPlayer* CreatePlayer9(CObjectMng& m, const hkvVec3& position, TCHAR_ name, BYTE_ cls, DWORD_ id, BYTE_ a, BYTE_ b,
                       DWORD_ c, BOOL_ local) {
    // local is a number, so any nonzero value, 2 as well as 1, becomes true. The last two
    // arguments are fixed in all three forms, and scripts cannot set them.
    return m.CreatePlayer(position, name, cls, id, a, b, c, local.value != 0, true, {0, 0});
}
CPlayer* CreatePlayer8(CObjectMng& m, const hkvVec3& position, TCHAR_ name, BYTE_ cls, DWORD_ id, BYTE_ a, BYTE_ b,
                       DWORD_ c) {
    // Without the last script argument, local is false.
    return m.CreatePlayer(position, name, cls, id, a, b, c, false, true, {0, 0});
}
CPlayer* CreatePlayer7(CObjectMng& m, const hkvVec3& position, TCHAR_ name, BYTE_ cls, DWORD_ id, BYTE_ a, BYTE_ b) {
    return m.CreatePlayer(position, name, cls, id, a, b, kNoDword, false, true, {0, 0});
}
void DestroyMyPlayer(CObjectMng& m) { m.DestroyMyPlayer(); }
int DestroyPlayer(CObjectMng& m, DWORD_ id) { return m.DestroyPlayer(id) ? 1 : 0; }
// The casts here and in the name form hand GetPlayer exactly a std::uint32_t or a const char*.
// That selects the lookup by ID or by name, instead of leaving the choice to the conversion
// operator of Named.
CPlayer* GetPlayerById(CObjectMng& m, DWORD_ id) { return m.GetPlayer(static_cast<std::uint32_t>(id), false); }
CPlayer* GetPlayerByName(CObjectMng& m, TCHAR_ name) { return m.GetPlayer(static_cast<const char*>(name.value)); }
void DestroyAllPlayer(CObjectMng& m) { m.DestroyAllPlayer(true); }
// position is taken by value, so the registry works on a copy and not on the script's vector. The
// final null is fixed for both CreateMonster forms.
CMonster* CreateMonsterNamed(CObjectMng& m, hkvVec3 position, DWORD_ id, DWORD_ tableId, TCHAR_ name) {
    return m.CreateMonster(position, id, tableId, name, nullptr);
}
// The form without a name passes a null name, not an empty one.
CMonster* CreateMonster(CObjectMng& m, hkvVec3 position, DWORD_ id, DWORD_ tableId) {
    return m.CreateMonster(position, id, tableId, nullptr, nullptr);
}
int DestroyMonster(CObjectMng& m, DWORD_ id) { return m.DestroyMonster(id) ? 1 : 0; }
CMonster* GetMonsterById(CObjectMng& m, DWORD_ id) { return m.GetMonster(static_cast<std::uint32_t>(id)); }
CMonster* GetMonsterByName(CObjectMng& m, TCHAR_ name) { return m.GetMonster(static_cast<const char*>(name.value)); }
// The third GetMonster form differs from the other two by its count: it takes two numbers after
// the object, where they take one argument.
CMonster* GetMonsterByPrefix(CObjectMng& m, DWORD_ prefix, DWORD_ serial) {
    return m.GetMonster(static_cast<std::uint32_t>(prefix), static_cast<std::uint32_t>(serial));
}
void DestroyAllMonster(CObjectMng& m) { m.DestroyAllMonster(); }
CNpc* CreateNpcNamed(CObjectMng& m, const hkvVec3& position, DWORD_ id, DWORD_ tableId, TCHAR_ name) {
    return m.CreateNpc(position, id, tableId, name);
}
CNpc* CreateNpc(CObjectMng& m, const hkvVec3& position, DWORD_ id, DWORD_ tableId) {
    return m.CreateNpc(position, id, tableId, nullptr);
}
int DestroyNpc(CObjectMng& m, DWORD_ id) { return m.DestroyNpc(id) ? 1 : 0; }
CNpc* GetNpcById(CObjectMng& m, DWORD_ id) { return m.GetNpc(static_cast<std::uint32_t>(id)); }
CNpc* GetNpcByName(CObjectMng& m, TCHAR_ name) { return m.GetNpc(static_cast<const char*>(name.value)); }
void DestroyAllNpc(CObjectMng& m) { m.DestroyAllNpc(); }
CMover* GetMoverObject(CObjectMng& m, DWORD_ id) { return m.GetMoverObject(id, false); }
std::uint32_t GetMyPlayerID(CObjectMng& m) { return m.GetMyPlayerID(); }
void ReloadAllActionTriggerFiles(CObjectMng& m) { m.ReloadAllActionTriggerFiles(); }
CMyPlayer* GetMyPlayer(CObjectMng& m) { return m.GetMyPlayer(); }
// Works with the counter that InitNextMonsterID sets. A base of 5 makes it 4210000005. The sum is
// kept in 32 bits, so a base of 84967296 wraps to 0; the largest base that does not wrap is
// 84967295.
std::uint32_t GetNextMonsterID(CObjectMng& m) { return m.GetNextMonsterID(); }
// The result is dropped, so a script cannot tell from this call whether the ID was accepted.
void AddDestoryObject(CObjectMng& m, DWORD_ id) { (void)m.AddDestoryObject(id); }
// The counter becomes 4210000000 + base, in 32 bits.
void InitNextMonsterID(CObjectMng& m, DWORD_ base) {
    (void)m.InitNextMonsterID(static_cast<std::uint32_t>(CObjectMng::kFirstScriptMonsterID + base.value));
}
void AddClipCheckIgnoreMonster(CObjectMng& m, const char* text) { m.AddClipCheckIgnoreMonster(text); }
void AddClipCheckIgnoreEntityByObjectKey(CObjectMng& m, const char* key) {
    m.AddClipCheckIgnoreEntityByObjectKey(key);
}

// `CObjectMng()`: a registry of the script's own, never the client's.
int NewObjectMng(lua_State* L) {
    // Arguments are refused before anything is created, so this error path has nothing to free.
    if (!CheckCount(L, "CObjectMng::CObjectMng", 0, 0)) return lua_error(L);
    // The Lua record comes first and the C++ object second. If Lua runs out of memory here, it
    // raises an error and leaves this function, and no CObjectMng exists yet that could be lost.
    VScriptObjectRecord* rec = VScript::PushOwned(L, ScriptTypeOf<CObjectMng>::Get());
    rec->address = new CObjectMng(CObjectMng::DetachedTag{});
    // The release function is set only once the address is in place; it is the same function that
    // the class record names as its destructor.
    rec->release = &DeleteObject<CObjectMng>;
    return 1;
}

// NAME becomes both the row's key and the name given to Method, so the two cannot differ. It
// serves names with a single form; overloaded names write their rows out.
#define QM_ROW(NAME, F) {#NAME, Method<#NAME, &F>::Thunk}
// An overloaded name takes one row, and its forms are the template arguments of Overload.
// CreatePlayer, CreateMonster and CreateNpc list the longest form first; GetMonster lists its two
// single-argument forms before the one with two arguments.
const ScriptMethodRow kObjectMngMethods[] = {
    QM_ROW(DeleteAll, DeleteAll),
    {"CreatePlayer", Overload<Method<"CreatePlayer", &CreatePlayer9>, Method<"CreatePlayer", &CreatePlayer8>,
                              Method<"CreatePlayer", &CreatePlayer7>>::Thunk},
    QM_ROW(DestroyMyPlayer, DestroyMyPlayer),
    QM_ROW(DestroyPlayer, DestroyPlayer),
    {"GetPlayer", Overload<Method<"GetPlayer", &GetPlayerById>, Method<"GetPlayer", &GetPlayerByName>>::Thunk},
    QM_ROW(DestroyAllPlayer, DestroyAllPlayer),
    {"CreateMonster",
     Overload<Method<"CreateMonster", &CreateMonsterNamed>, Method<"CreateMonster", &CreateMonster>>::Thunk},
    QM_ROW(DestroyMonster, DestroyMonster),
    {"GetMonster", Overload<Method<"GetMonster", &GetMonsterById>, Method<"GetMonster", &GetMonsterByName>,
                            Method<"GetMonster", &GetMonsterByPrefix>>::Thunk},
    QM_ROW(DestroyAllMonster, DestroyAllMonster),
    {"CreateNpc", Overload<Method<"CreateNpc", &CreateNpcNamed>, Method<"CreateNpc", &CreateNpc>>::Thunk},
    QM_ROW(DestroyNpc, DestroyNpc),
    {"GetNpc", Overload<Method<"GetNpc", &GetNpcById>, Method<"GetNpc", &GetNpcByName>>::Thunk},
    QM_ROW(DestroyAllNpc, DestroyAllNpc),
    QM_ROW(GetMoverObject, GetMoverObject),
    QM_ROW(GetMyPlayerID, GetMyPlayerID),
    QM_ROW(ReloadAllActionTriggerFiles, ReloadAllActionTriggerFiles),
    QM_ROW(GetMyPlayer, GetMyPlayer),
    QM_ROW(GetNextMonsterID, GetNextMonsterID),
    QM_ROW(AddDestoryObject, AddDestoryObject),
    QM_ROW(InitNextMonsterID, InitNextMonsterID),
    QM_ROW(AddClipCheckIgnoreMonster, AddClipCheckIgnoreMonster),
    QM_ROW(AddClipCheckIgnoreEntityByObjectKey, AddClipCheckIgnoreEntityByObjectKey),
};
#undef QM_ROW
// Adding or removing a row stops the build until this count is changed too. A further form inside
// an Overload does not change it.
static_assert(sizeof(kObjectMngMethods) / sizeof(kObjectMngMethods[0]) == 23);

}  // namespace

// The constructor is written by hand because the object must be built with DetachedTag. The class
// has no attributes and no bases, so everything a script can call on it stands in
// kObjectMngMethods.
ScriptClass g_scriptClass_CObjectMng{"CObjectMng", nullptr, NewObjectMng, DeleteObject<CObjectMng>,
                                     kObjectMngMethods, sizeof(kObjectMngMethods) / sizeof(kObjectMngMethods[0]),
                                     nullptr, 0, nullptr, 0};

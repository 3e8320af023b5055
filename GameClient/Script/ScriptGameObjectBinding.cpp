// The script classes CGameObject and CMover. CMover's table holds its own
// methods; the methods of its bases (VisBaseEntity_cl, CGameObject) are
// found through the class's bases, except GetPosition and SetPosition,
// which CMover replaces.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Engine/hkvMath.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/Mover/CMoverEx.h"
#include "GameObject/Player/CPlayer.h"
#include "GamePlugin/CGameObject.h"
#include "GamePlugin/CMover.h"
#include "Script/QuillmarchTypes.h"
#include "Script/ScriptModule.h"
#include "Script/ScriptMoverTexts.h"
#include "Script/ScriptNamedArgs.h"

using namespace ScriptBind;

namespace {

// ---- CGameObject ----

const char* GoGetName(const CGameObject& o) { return o.GetName()[0] ? o.GetName() : nullptr; }
// The Go functions are thin adapters: each parameter and return type tells the Method template how
// to convert a script value, so changing a signature here changes what scripts may pass or
// receive.
std::uint32_t GoGetStatus(const CGameObject& o) { return o.GetStatus(); }
std::uint32_t GoIsStatus(const CGameObject& o, DWORD_ bits) { return o.IsStatus(bits); }
std::uint8_t GoGetType(const CGameObject& o) { return o.GetType(); }
std::uint32_t GoGetID(const CGameObject& o) { return o.GetID(); }
// The cast makes the sector signed for scripts, to match the SHORT_ that SetSector takes: a stored
// 65535 reads as -1.
int GoGetSector(const CGameObject& o) { return static_cast<short>(o.GetSectorID()); }
void GoSetName(CGameObject& o, TCHAR_ name) { o.SetName(name.value); }
void GoSetID(CGameObject& o, DWORD_ id) { o.SetID(id); }
void GoSetSector(CGameObject& o, SHORT_ sector) { o.SetSectorID(sector.value); }
void GoResetStatus(CGameObject& o) { o.ResetStatus(); }
void GoSetStatus(CGameObject& o, DWORD_ bits) { o.SetStatus(bits); }
void GoClearStatus(CGameObject& o, DWORD_ bits) { o.ClearStatus(bits); }

// Short text form of an object, for example "[Wolf:12]". The name is cut at 200 characters, so the
// brackets, the colon and the longest ID fit the 256-byte buffer of GameObjectToString. The ID is
// printed signed: 4294967295 shows as -1.
void GameObjectShort(const CGameObject& o, char* buf, std::size_t size) {
    std::snprintf(buf, size, "[%.200s:%d]", o.GetName(), static_cast<int>(o.GetID()));
}

int GameObjectToString(lua_State* L) {
    const CGameObject* o = TextSelf<CGameObject>(L, 1, "CGameObject");
    char part[256];
    GameObjectShort(*o, part, sizeof(part));
    lua_pushfstring(L, "CGameObject: %s", part);
    return 1;
}
// This row takes the place of the general ClassConcat, because the class's own "__concat" is
// written into the metatable after the default one.
int GameObjectConcat(lua_State* L) { return Concat<CGameObject, &GameObjectShort>(L, "CGameObject"); }
int MoverToString(lua_State* L) { return MoverClassToString<CMover>(L, "CMover"); }
int MoverConcat(lua_State* L) { return Concat<CMover, &MoverShort>(L, "CMover"); }

// Rows whose names begin with two underscores go both into the method table and straight into the
// metatable, where Lua looks for its own events. The other rows are reached as ordinary methods.
const ScriptMethodRow kGameObjectMethods[] = {
    {"__tostring", GameObjectToString},
    {"__concat", GameObjectConcat},
    {"GetName", Method<"GetName", &GoGetName>::Thunk},
    {"GetStatus", Method<"GetStatus", &GoGetStatus>::Thunk},
    {"IsStatus", Method<"IsStatus", &GoIsStatus>::Thunk},
    {"GetType", Method<"GetType", &GoGetType>::Thunk},
    {"GetID", Method<"GetID", &GoGetID>::Thunk},
    {"GetSector", Method<"GetSector", &GoGetSector>::Thunk},
    {"SetName", Method<"SetName", &GoSetName>::Thunk},
    {"SetID", Method<"SetID", &GoSetID>::Thunk},
    {"SetSector", Method<"SetSector", &GoSetSector>::Thunk},
    {"ResetStatus", Method<"ResetStatus", &GoResetStatus>::Thunk},
    {"SetStatus", Method<"SetStatus", &GoSetStatus>::Thunk},
    {"ClearStatus", Method<"ClearStatus", &GoClearStatus>::Thunk},
};

// ---- CMover ----

void MvProcessExtraMoving(CMover& m) { m.ProcessExtraMoving(); }
// The wrapper types such as FLOAT_ and BYTE_ only steer the argument conversion. They turn into
// plain values on the way into the mover's method.
void MvAddExtraMoving(CMover& m, FLOAT_ x, FLOAT_ y, FLOAT_ z) { m.AddExtraMoving(x, y, z); }
void MvSetExtraMoving(CMover& m, FLOAT_ x, FLOAT_ y, FLOAT_ z, BYTE_ kind) { m.SetExtraMoving(x, y, z, kind); }

// Link effects belong to the mover's particle component: the converted
// arguments are handed to the mover (a zero offset becomes the link-effect
// height there); -1 when the mover refuses or is no game mover.
int LinkEffect(CMover& m, const char* effect, const char* bone, int attach, int rotation, float a, float b,
               const hkvVec3& offset) {
    // The class CMover also covers movers that are no CMoverEx, so the type is tested at run time.
    // A failed cast gives a null pointer, not an exception.
    CMoverEx* mover = dynamic_cast<CMoverEx*>(&m);
    if (!mover) return -1;
    CMoverEx::LinkEffectRequest request;
    // A null effect or bone name becomes an empty text, so the request is never filled from a null
    // pointer.
    request.effect = effect ? effect : "";
    request.bone = bone ? bone : "";
    request.attach = attach;
    request.updateRotation = rotation;
    request.first = a;
    request.second = b;
    request.offset = offset;
    return mover->CreateLinkEffect(request);
}
// Link8 to Link3 are the forms of CreateLinkEffect, numbered by their argument count with the
// mover itself included. Each shorter form drops the last argument of the one before and passes a
// fixed value for it, and all of them end in LinkEffect.
int Link8(CMover& m, TCHAR_ e, TCHAR_ bone, BOOL_ at, int rot, FLOAT_ a, FLOAT_ b, hkvVec3 off) {
    return LinkEffect(m, e, bone, at, rot, a, b, off);
}
int Link7(CMover& m, TCHAR_ e, TCHAR_ bone, BOOL_ at, int rot, FLOAT_ a, FLOAT_ b) {
    return LinkEffect(m, e, bone, at, rot, a, b, hkvVec3());
}
int Link6(CMover& m, TCHAR_ e, TCHAR_ bone, BOOL_ at, int rot, FLOAT_ a) {
    return LinkEffect(m, e, bone, at, rot, a, 0.0f, hkvVec3());
}
int Link5(CMover& m, TCHAR_ e, TCHAR_ bone, BOOL_ at, int rot) { return LinkEffect(m, e, bone, at, rot, 0, 0, hkvVec3()); }
// Without a rotation argument the value 7 is passed, and both numbers after it are 0.
int Link4(CMover& m, TCHAR_ e, TCHAR_ bone, BOOL_ at) { return LinkEffect(m, e, bone, at, 7, 0, 0, hkvVec3()); }
// The shortest form also fixes the attach flag at 1: a call with mover, effect and bone becomes
// LinkEffect(m, e, bone, 1, 7, 0, 0, hkvVec3()).
int Link3(CMover& m, TCHAR_ e, TCHAR_ bone) { return LinkEffect(m, e, bone, 1, 7, 0, 0, hkvVec3()); }
// Takes the number that CreateLinkEffect returned. Nothing happens for a mover that is no
// CMoverEx, which could not have received an effect there either.
void MvRemoveLinkEffect(CMover& m, UINT_ handle) {
    if (CMoverEx* mover = dynamic_cast<CMoverEx*>(&m)) mover->RemoveLinkEffect(static_cast<int>(handle.value));
}
void MvInitialObjectInfo(CMover& m, DWORD_ id, DWORD_ tableId, TCHAR_ name) { m.InitialObjectInfo(id, tableId, name); }
void MvSetMovePosition(CMover& m, FLOAT_ x, FLOAT_ y) { m.SetMovePosition(x, y); }
void MvSetDirectionTo(CMover& m, const hkvVec3& point) { m.SetDirectionTo(point); }
int MvCheckMoveTick(CMover& m, SHORT_ ticks) { return m.CheckMoveTick(ticks); }
void MvMoveingClientStop(CMover& m) { m.MoveingClientStop(); }
void MvSlow2(CMover& m, FLOAT_ time, FLOAT_ rate) { m.SetSlowTime(time, rate); }
// The form without a rate passes 1.0.
void MvSlow1(CMover& m, FLOAT_ time) { m.SetSlowTime(time, 1.0f); }
int MvIsFlying(CMover& m) { return m.IsFlying(); }
const char* MvGetTableIDString(CMover& m) { return m.GetTableIDString(); }
void MvSeq2(CMover& m, const char* name, BOOL_ flag) { m.ChangeSequence(name, flag); }
// The form without a flag passes 1, so a script that wants 0 must give it.
void MvSeq1(CMover& m, const char* name) { m.ChangeSequence(name, 1); }
void MvSetDieFadeTime(CMover& m, FLOAT_ t) { m.SetDieFadeTime(t); }
int MvGetChatPosX(CMover& m) { return m.GetChatPosX(); }
int MvGetChatPosY(CMover& m) { return m.GetChatPosY(); }
int MvGetNamePosX(CMover& m) { return m.GetNamePosX(); }
int MvGetNamePosY(CMover& m) { return m.GetNamePosY(); }
std::uint8_t MvGetLevel(CMover& m) { return m.GetLevel(); }
// The hit points the mover keeps: players and monsters hold 64 bits, other
// game movers their common value; 0 for a plain plug-in mover.
long long MvGetHP(CMover& m) {
    // The order of the tests matters: CMoverEx is the general case and must stay last, or it would
    // also answer for players and monsters that derive from it and return the common value in
    // place of their 64-bit one.
    if (const auto* player = dynamic_cast<const CPlayer*>(&m)) return player->GetHP();
    if (const auto* monster = dynamic_cast<const CMonster*>(&m)) return monster->GetHP();
    if (const auto* mover = dynamic_cast<const CMoverEx*>(&m)) return mover->GetHp();
    return 0;
}
std::uint32_t MvGetHitID(CMover& m) { return m.GetHitID(); }
std::uint32_t MvGetTargetID(CMover& m) { return m.GetTargetID(); }
float MvGetMoveSpeed(CMover& m) { return m.GetMoveSpeed(); }
int MvIsMoving(CMover& m) { return m.IsMoving(); }
// Serves two script names, GetObjectIndex and GetTableID, so a change here shows in both.
std::uint32_t MvGetObjectIndex(CMover& m) { return m.GetObjectIndex(); }
hkvVec3 MvGetPosition(CMover& m) { return m.GetPosition(); }
// Position is not symmetric for scripts: GetPosition returns one hkvVec3, while SetPosition takes
// three separate numbers and builds the vector here.
void MvSetPosition(CMover& m, float x, float y, float z) { m.SetPosition_ForLua(hkvVec3(x, y, z)); }
std::uint32_t MvGetObjectID(CMover& m) { return m.GetID(); }
// An empty name is passed on as an empty text, whereas CGameObject's GetName gives a null pointer
// for it.
const char* MvGetObjectName(CMover& m) { return m.GetName(); }
// 1 when the text's leading decimal number (atoi; none reads 0) is the
// mover's table row ID; a nil text compares with 0.
int MvIsTableID(CMover& m, const char* text) {
    // Both sides are compared in 64 bits, so "4000000000" keeps its value where an int would
    // overflow. Text after the digits is ignored: "17abc" matches row 17, and "abc" reads as 0.
    const long long value = text ? std::atoll(text) : 0;
    return value == static_cast<long long>(m.GetObjectIndex()) ? 1 : 0;
}

// GetPosition and SetPosition replace the methods of the same name in the bases, since a class's
// own rows are copied after those of its bases. CreateLinkEffect, SetSlowTime and ChangeSequence
// each have one row holding all their forms, because a second row of the same name would overwrite
// the first.
const ScriptMethodRow kMoverMethods[] = {
    {"__tostring", MoverToString},
    {"__concat", MoverConcat},
    {"ProcessExtraMoving", Method<"ProcessExtraMoving", &MvProcessExtraMoving>::Thunk},
    {"AddExtraMoving", Method<"AddExtraMoving", &MvAddExtraMoving>::Thunk},
    {"SetExtraMoving", Method<"SetExtraMoving", &MvSetExtraMoving>::Thunk},
    {"CreateLinkEffect",
     Overload<Method<"CreateLinkEffect", &Link8>, Method<"CreateLinkEffect", &Link7>, Method<"CreateLinkEffect", &Link6>,
              Method<"CreateLinkEffect", &Link5>, Method<"CreateLinkEffect", &Link4>,
              Method<"CreateLinkEffect", &Link3>>::Thunk},
    {"RemoveLinkEffect", Method<"RemoveLinkEffect", &MvRemoveLinkEffect>::Thunk},
    {"InitialObjectInfo", Method<"InitialObjectInfo", &MvInitialObjectInfo>::Thunk},
    {"SetMovePosition", Method<"SetMovePosition", &MvSetMovePosition>::Thunk},
    {"SetDirectionTo", Method<"SetDirectionTo", &MvSetDirectionTo>::Thunk},
    {"CheckMoveTick", Method<"CheckMoveTick", &MvCheckMoveTick>::Thunk},
    {"MoveingClientStop", Method<"MoveingClientStop", &MvMoveingClientStop>::Thunk},
    {"SetSlowTime", Overload<Method<"SetSlowTime", &MvSlow2>, Method<"SetSlowTime", &MvSlow1>>::Thunk},
    {"IsFlying", Method<"IsFlying", &MvIsFlying>::Thunk},
    {"GetTableIDString", Method<"GetTableIDString", &MvGetTableIDString>::Thunk},
    {"ChangeSequence", Overload<Method<"ChangeSequence", &MvSeq2>, Method<"ChangeSequence", &MvSeq1>>::Thunk},
    {"SetDieFadeTime", Method<"SetDieFadeTime", &MvSetDieFadeTime>::Thunk},
    {"GetChatPosX", Method<"GetChatPosX", &MvGetChatPosX>::Thunk},
    {"GetChatPosY", Method<"GetChatPosY", &MvGetChatPosY>::Thunk},
    {"GetNamePosX", Method<"GetNamePosX", &MvGetNamePosX>::Thunk},
    {"GetNamePosY", Method<"GetNamePosY", &MvGetNamePosY>::Thunk},
    {"GetLevel", Method<"GetLevel", &MvGetLevel>::Thunk},
    {"GetHP", Method<"GetHP", &MvGetHP>::Thunk},
    {"GetHitID", Method<"GetHitID", &MvGetHitID>::Thunk},
    {"GetTargetID", Method<"GetTargetID", &MvGetTargetID>::Thunk},
    {"GetMoveSpeed", Method<"GetMoveSpeed", &MvGetMoveSpeed>::Thunk},
    {"IsMoving", Method<"IsMoving", &MvIsMoving>::Thunk},
    {"GetObjectIndex", Method<"GetObjectIndex", &MvGetObjectIndex>::Thunk},
    {"GetPosition", Method<"GetPosition", &MvGetPosition>::Thunk},
    {"SetPosition", Method<"SetPosition", &MvSetPosition>::Thunk},
    {"GetObjectID", Method<"GetObjectID", &MvGetObjectID>::Thunk},
    {"GetObjectName", Method<"GetObjectName", &MvGetObjectName>::Thunk},
    {"GetTableID", Method<"GetTableID", &MvGetObjectIndex>::Thunk},
    {"IsTableID", Method<"IsTableID", &MvIsTableID>::Thunk},
};

// These are names in the type list, and the spelling with the space and star must match it
// exactly; a base that is not found is skipped without an error. The order counts too: when both
// bases have a method of the same name, CGameObject's wins because it is copied later.
const char* const kMoverBases[] = {"VisBaseEntity_cl *", "CGameObject *"};

}  // namespace

// With a constructor and a destructor given, scripts can create a CGameObject through the module
// table, and collecting a wrapper that owns its object can delete that object.
ScriptClass g_scriptClass_CGameObject{"CGameObject", nullptr, Constructor<CGameObject>::Thunk,
                                      DeleteObject<CGameObject>, kGameObjectMethods,
                                      sizeof(kGameObjectMethods) / sizeof(kGameObjectMethods[0]), nullptr, 0, nullptr,
                                      0};
// No constructor and no destructor: the module table gets no CMover entry to call, and collecting
// a wrapper runs no class destructor on the mover.
ScriptClass g_scriptClass_CMover{"CMover", nullptr, nullptr, nullptr, kMoverMethods,
                                 sizeof(kMoverMethods) / sizeof(kMoverMethods[0]), nullptr, 0, kMoverBases,
                                 sizeof(kMoverBases) / sizeof(kMoverBases[0])};

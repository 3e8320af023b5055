/*
 * Describes the "Quillmarch" script module as static tables and opens it in a Lua state. Type
 * records, base conversions, casts, manager functions and colours are joined by MakeModule, which
 * runs once, on the first use of QuillmarchModuleDef. Records are indexed by QmType, and
 * QuillmarchType forces that build before it hands one out. The cast functions take an address or
 * object from Lua, check that it is live and of the right class, and push it back under its game
 * type. The Live functions answer a nonzero token while an address stands for an existing object.
 */
#include "Script/QuillmarchModule.h"

#include <cstring>

#include "Camera/CutSceneManager_cl.h"
#include "Engine/VColorRef.h"
#include "Engine/VLiveObjects.h"
#include "Engine/VisBaseEntity.h"
#include "Engine/VisError.h"
#include "Engine/VisObjectComponent.h"
#include "GameObject/Monster/CAi.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Manager/CParty.h"
#include "Manager/CQuestMgr.h"
#include "Script/QuillmarchTypes.h"
#include "Script/ScriptModule.h"
#include "Script/VGameHelper.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/QuillmarchDialogBase_cl.h"

using namespace ScriptBind;

// Each class table declared here gets its type from MakeModule by way of kClassSlots. A new table
// needs a line in both places, or its type stays unset.
extern ScriptClass g_scriptClass_hkvVec3;
extern ScriptClass g_scriptClass_hkvMat3;
extern ScriptClass g_scriptClass_hkvAlignedBBox;
extern ScriptClass g_scriptClass_VColorRef;
extern ScriptClass g_scriptClass_VBitmask;
extern ScriptClass g_scriptClass_VTypedObject;
extern ScriptClass g_scriptClass_VisTypedEngineObject_cl;
extern ScriptClass g_scriptClass_VisObjectKey_cl;
extern ScriptClass g_scriptClass_VisObject3D_cl;
extern ScriptClass g_scriptClass_VisBaseEntity_cl;
extern ScriptClass g_scriptClass_VGameHelper;
extern ScriptClass g_scriptClass_CObjectMng;
extern ScriptClass g_scriptClass_CGameObject;
extern ScriptClass g_scriptClass_CMover;
extern ScriptClass g_scriptClass_CNpc;
extern ScriptClass g_scriptClass_CMonster;
extern ScriptClass g_scriptClass_CPlayer;
extern ScriptClass g_scriptClass_CMyPlayer;
extern ScriptClass g_scriptClass_CAi;
extern ScriptClass g_scriptClass_CutSceneManager_cl;
extern ScriptClass g_scriptClass_SPartyInfo;
extern ScriptClass g_scriptClass_CParty;
extern ScriptClass g_scriptClass_QuillmarchUIBase_cl;
extern ScriptClass g_scriptClass_QuillmarchDialogBase_cl;
extern ScriptClass g_scriptClass_InGamePanel_cl;
extern ScriptClass g_scriptClass_TutorialDialog_cl;
extern ScriptClass g_scriptClass_LargeHelpPopupDialog_cl;
extern ScriptClass g_scriptClass_QuestAlramDialog_cl;
extern ScriptClass g_scriptClass_QuickSlotDialog_cl;
extern ScriptClass g_scriptClass_ChattingDialog_cl;
extern ScriptClass g_scriptClass_CinemaTalkDialog_cl;
extern ScriptClass g_scriptClass_QuickMenuDialog_cl;
extern ScriptClass g_scriptClass_CQuestMgr;

namespace {

// ---- liveness: which addresses stand for objects that exist now ----

template <class C>
std::uint64_t LiveTyped(const void* address) {
    // The address must be that of a C, because a cast from void* adjusts nothing. The second cast
    // moves it to the VTypedObject part, which is the address looked up in the registry.
    return VLiveObjects::Token(static_cast<const VTypedObject*>(static_cast<const C*>(address)),
                               VLiveObjects::TypedObject);
}
template <class C>
std::uint64_t LiveUI(const void* address) {
    // The seven named dialog types use this with QuillmarchDialogBase_cl, so their script objects
    // have to hold a dialog base address, which is what DialogFromAddress returns.
    return VLiveObjects::Token(static_cast<const QuillmarchUIBase_cl*>(static_cast<const C*>(address)),
                               VLiveObjects::UIObject);
}
std::uint64_t LiveGameObject(const void* address) {
    // Looked up by the address of the CGameObject part, which in a mover differs from the address
    // of the whole object.
    return VLiveObjects::Token(static_cast<const CGameObject*>(address), VLiveObjects::GameObject);
}
std::uint64_t LiveObjectKey(const void* address) {
    return VLiveObjects::Token(static_cast<const VisObjectKey_cl*>(address), VLiveObjects::ObjectKey);
}
// There is one helper, so comparing addresses is enough and the token can be a constant 1. The
// party and quest managers below work the same way.
std::uint64_t LiveHelper(const void* address) { return address == &VGameHelper::GetInstance() ? 1 : 0; }
std::uint64_t LiveStaticMesh(const void* address) {
    return VLiveObjects::Token(address, VLiveObjects::StaticMeshInstance);
}
// An AI lives until it is destroyed with its monster (or collected).
std::uint64_t LiveAi(const void* address) { return VLiveObjects::Token(address, VLiveObjects::AiObject); }
std::uint64_t LiveSurface(const void* address) { return VLiveObjects::Token(address, VLiveObjects::Surface); }
// Compared with the global at the time of the check, so an address kept from an earlier manager
// stops counting once the global changes. The null test keeps a null address from matching while
// no manager exists.
std::uint64_t LiveObjectMng(const void* address) { return address && address == g_pObjectMng ? 1 : 0; }
std::uint64_t LiveParty(const void* address) { return address == &CParty::GetInstance() ? 1 : 0; }
std::uint64_t LiveQuestMgr(const void* address) { return address == &CQuestMgr::GetInstance() ? 1 : 0; }
// The named colours are program constants.
std::uint64_t LiveColor(const void* address) {
    // Compares addresses, not colour values: a copy of V_RGBA_RED holds the same colour but gets
    // 0.
    for (const VColorRef* c : {&V_RGBA_WHITE, &V_RGBA_GREY, &V_RGBA_BLACK, &V_RGBA_RED, &V_RGBA_YELLOW, &V_RGBA_GREEN,
                               &V_RGBA_CYAN, &V_RGBA_BLUE, &V_RGBA_PURPLE})
        if (address == c) return 1;
    return 0;
}

// ---- the 59 type records ----

VScriptTypeInfo g_typeRecords[kQmTypeCount] = {
    {"_p_CGameObject", "CGameObject *", LiveGameObject},
    {"_p_CMover", "CMover *", LiveTyped<CMover>},
    {"_p_CNpc", "CNpc *", LiveTyped<CNpc>},
    {"_p_CMonster", "CMonster *", LiveTyped<CMonster>},
    {"_p_CPlayer", "CPlayer *", LiveTyped<CPlayer>},
    {"_p_CMyPlayer", "CMyPlayer *", LiveTyped<CMyPlayer>},
    {"_p_CObjectMng", "CObjectMng *", LiveObjectMng},
    {"_p_CAi", "CAi *", LiveAi},
    {"_p_CutSceneManager_cl", "CutSceneManager_cl *", LiveTyped<CutSceneManager_cl>},
    {"_p_SPartyInfo", "SPartyInfo *", nullptr},
    {"_p_CParty", "CParty *", LiveParty},
    {"_p_VGameHelper", "VGameHelper *", LiveHelper},
    {"_p_QuillmarchUIBase_cl", "QuillmarchUIBase_cl *", LiveUI<QuillmarchUIBase_cl>},
    {"_p_QuillmarchDialogBase_cl", "QuillmarchDialogBase_cl *", LiveUI<QuillmarchDialogBase_cl>},
    {"_p_InGamePanel_cl", "InGamePanel_cl *", LiveUI<InGamePanel_cl>},
    {"_p_TutorialDialog_cl", "TutorialDialog_cl *", LiveUI<QuillmarchDialogBase_cl>},
    {"_p_LargeHelpPopupDialog_cl", "LargeHelpPopupDialog_cl *", LiveUI<QuillmarchDialogBase_cl>},
    {"_p_QuestAlramDialog_cl", "QuestAlramDialog_cl *", LiveUI<QuillmarchDialogBase_cl>},
    {"_p_QuickSlotDialog_cl", "QuickSlotDialog_cl *", LiveUI<QuillmarchDialogBase_cl>},
    {"_p_ChattingDialog_cl", "ChattingDialog_cl *", LiveUI<QuillmarchDialogBase_cl>},
    {"_p_CinemaTalkDialog_cl", "CinemaTalkDialog_cl *", LiveUI<QuillmarchDialogBase_cl>},
    {"_p_QuickMenuDialog_cl", "QuickMenuDialog_cl *", LiveUI<QuillmarchDialogBase_cl>},
    {"_p_CQuestMgr", "CQuestMgr *", LiveQuestMgr},
    {"_p_hkvVec3", "hkvVec3 *", nullptr},
    {"_p_hkvMat3", "hkvMat3 *", nullptr},
    {"_p_hkvAlignedBBox", "hkvAlignedBBox *", nullptr},
    {"_p_VColorRef", "VColorRef *", LiveColor},
    {"_p_VBitmask", "VBitmask *", nullptr},
    {"_p_VTypedObject", "VTypedObject *", LiveTyped<VTypedObject>},
    {"_p_VisTypedEngineObject_cl", "VisTypedEngineObject_cl *", LiveTyped<VisTypedEngineObject_cl>},
    {"_p_VisObjectKey_cl", "VisObjectKey_cl *", LiveObjectKey},
    {"_p_VisObject3D_cl", "VisObject3D_cl *", LiveTyped<VisObject3D_cl>},
    {"_p_VisBaseEntity_cl", "VisBaseEntity_cl *", LiveTyped<VisBaseEntity_cl>},
    {"_p_CItem", "CItem *", nullptr},
    {"_p_IVObjectComponent", "IVObjectComponent *", LiveTyped<IVObjectComponent>},
    {"_p_LPACTION_BUFFER", "LPACTION_BUFFER *", nullptr},
    {"_p_LogicTimer", "LogicTimer *", nullptr},
    {"_p_ST_PARTY_MEMBER", "ST_PARTY_MEMBER *", nullptr},
    {"_p_VDynamicMesh", "VDynamicMesh *", nullptr},
    {"_p_VString", "VString *", nullptr},
    {"_p_VTextureObject", "VTextureObject *", nullptr},
    {"_p_VUserInterfaceItem", "VUserInterfaceItem *", nullptr},
    {"_p_VisStaticMeshInstance_cl", "VisStaticMeshInstance_cl *", LiveStaticMesh},
    {"_p_VisSurface_cl", "VisSurface_cl *", LiveSurface},
    {"_p_long_long", "INT64 *|long long *|__int64 *|LONGLONG *", nullptr},
    {"_p_unsigned_long_long", "UINT64 *|unsigned long long *|ULONGLONG *|DWORD64 *", nullptr},
    {"_p_char", "CHAR *|TCHAR *|char *|CCHAR *|SBYTE *", nullptr},
    {"_p_float", "float *|FLOAT *", nullptr},
    {"_p_double", "double *|DOUBLE *", nullptr},
    {"_p_int", "int *|INT *|BOOL *", nullptr},
    {"_p_long", "long *|LONG *", nullptr},
    {"_p_short", "short *|SHORT *", nullptr},
    {"_p_signed_char", "signed char *|INT8 *", nullptr},
    {"_p_unsigned_char", "unsigned char *|BYTE *|UCHAR *|UINT8 *", nullptr},
    {"_p_unsigned_int", "unsigned int *|UINT *", nullptr},
    {"_p_unsigned_long", "unsigned long *", nullptr},
    {"_p_unsigned_short", "unsigned short *|WORD *|USHORT *", nullptr},
    {"_p_p_char", "char **", nullptr},
    {"_p_p_unsigned_long", "unsigned long **", nullptr},
};

// Holds null pointers until MakeModule fills it. Lookups use the QmType value as index, so
// g_typeRecords must list its records in the order of that enum; a record out of place would give
// objects the wrong type name and liveness check.
VScriptTypeInfo* g_types[kQmTypeCount];

constexpr int T(QmType t) { return static_cast<int>(t); }

// The address of the `To` part of a `From` object: most conversions keep the
// address, the ones to CGameObject and VisObjectKey_cl (later bases) move it.
template <class From, class To>
void* Up(void* p) {
    // Goes through From first because the compiler can only work out the offset of a base from a
    // complete type. Casting the void* straight to To would keep the address, and a CMover taken
    // as a CGameObject would then point at the wrong part of the object.
    return static_cast<To*>(static_cast<From*>(p));
}

// A value of `from` is accepted where `to` is expected (every type also
// accepts itself).
const VScriptModuleInfo::Conversion kConversions[] = {
#define QM_ACCEPT(TO, FROM) {T(QmType::TO), T(QmType::FROM), &Up<FROM, TO>}
#define QM_ENGINE_OBJECT(FROM) QM_ACCEPT(VisTypedEngineObject_cl, FROM), QM_ACCEPT(VTypedObject, FROM)
#define QM_OBJECT_3D(FROM) QM_ACCEPT(VisObjectKey_cl, FROM), QM_ENGINE_OBJECT(FROM)
#define QM_ENTITY(FROM) QM_ACCEPT(VisObject3D_cl, FROM), QM_OBJECT_3D(FROM)
#define QM_MOVER(FROM) QM_ACCEPT(CGameObject, FROM), QM_ACCEPT(VisBaseEntity_cl, FROM), QM_ENTITY(FROM)
#define QM_MOVER_CHILD(FROM) QM_ACCEPT(CMover, FROM), QM_MOVER(FROM)
    QM_MOVER(CMover),
    QM_MOVER_CHILD(CMonster), QM_MOVER_CHILD(CNpc), QM_MOVER_CHILD(CPlayer),
    QM_ACCEPT(CPlayer, CMyPlayer), QM_MOVER_CHILD(CMyPlayer),
    QM_ENGINE_OBJECT(CutSceneManager_cl),
    QM_ENTITY(VisBaseEntity_cl),
    QM_OBJECT_3D(VisObject3D_cl),
    QM_ACCEPT(VTypedObject, VisTypedEngineObject_cl),
    QM_ACCEPT(QuillmarchUIBase_cl, QuillmarchDialogBase_cl),
#define QM_DIALOG(FROM)                                                   \
    {T(QmType::QuillmarchDialogBase_cl), T(QmType::FROM), nullptr}, \
    {T(QmType::QuillmarchUIBase_cl), T(QmType::FROM), nullptr}
    QM_DIALOG(TutorialDialog_cl), QM_DIALOG(LargeHelpPopupDialog_cl), QM_DIALOG(QuestAlramDialog_cl),
    QM_DIALOG(QuickSlotDialog_cl), QM_DIALOG(ChattingDialog_cl), QM_DIALOG(CinemaTalkDialog_cl),
    QM_DIALOG(QuickMenuDialog_cl),
#undef QM_DIALOG
#undef QM_MOVER_CHILD
#undef QM_MOVER
#undef QM_ENTITY
#undef QM_OBJECT_3D
#undef QM_ENGINE_OBJECT
#undef QM_ACCEPT
};

// Stores the address of g_types, so it can be set up before MakeModule fills that array. The
// conversions name every accepted base separately instead of chaining them: CMyPlayer has eight
// entries, one for CPlayer and seven from QM_MOVER_CHILD. A new class needs an entry for each base
// that script functions may expect.
VScriptModuleInfo g_moduleTypes{"Quillmarch", g_types, kQmTypeCount, kConversions,
                                static_cast<int>(sizeof(kConversions) / sizeof(kConversions[0]))};

// ---- casts ----

VScriptTypeInfo* PlainAddressType() { return QuillmarchType(QmType::UnsignedLong); }

// Typed casts: any typed engine object (or a plain address of a live one,
// handed over by the program), tested for its engine class.
template <class C, Name Bare, const VType* Test>
int TypedCastImpl(lua_State* L) {
    const char* full = Bare.s;
    const char* bare = Bare.s;
    // Failures return a negative number with the error left for the wrapper to raise, so this
    // function never raises it itself.
    if (!CheckCount(L, bare, 1, 1)) return -1;
    if (!IsUserdataOrNil(L, 1)) return FailType(L, bare, 1, "VTypedObject *");
    VTypedObject* object = nullptr;
    VScriptObjectRecord* rec = VScript::ToRecord(L, 1);
    // An address handed over by the program carries no class, so nothing about it can be checked
    // through its record. The registry has to confirm a live VTypedObject first, because the
    // IsOfType call further down would otherwise read memory that may no longer hold an object.
    if (rec && rec->type == PlainAddressType()) {
        if (VLiveObjects::Token(rec->address, VLiveObjects::TypedObject) != 0) object = static_cast<VTypedObject*>(rec->address);
    } else {
        void* p = nullptr;
        // Objects that already have a script type are converted to their VTypedObject part, with
        // the address moved where the base requires it.
        const VScript::ConvertResult r = VScript::ConvertPtr(L, 1, QuillmarchType(QmType::VTypedObject), &p);
        // Null passes as well as Ok: a nil argument is no script error here and ends in the
        // warning and nil below.
        if (r != VScript::ConvertResult::Ok && r != VScript::ConvertResult::Null)
            return FailConversionResult(L, r, full, 1, QuillmarchType(QmType::VTypedObject));
        object = static_cast<VTypedObject*>(p);
    }
    // An empty argument and an object of another class are treated alike, with a warning and nil,
    // so a script can test the result. CMonster_Cast on a CNpc takes this path.
    // OnScriptProxyCreation also relies on the nil to leave its event unprocessed.
    if (!object || !object->IsOfType(Test)) {
        VisError_cl::Warning(kTextCannotCast, ScriptTypeOf<C>::kName);
        lua_pushnil(L);
        return 1;
    }
    // The static_cast is valid because IsOfType has just confirmed the class, and it gives the C
    // address that LiveTyped<C> expects.
    VScript::PushObject(L, ScriptTypeOf<C>::Get(), static_cast<C*>(object), false);
    return 1;
}
template <class C, Name Bare, const VType* Test>
int TypedCast(lua_State* L) {
    // Raises the error only after the implementation has returned, since lua_error does not come
    // back to its caller.
    const int r = TypedCastImpl<C, Bare, Test>(L);
    return r < 0 ? lua_error(L) : r;
}

// Plain casts: a plain address from the program, taken only when it is a
// live object of the class (`FromAddress` answers null otherwise).
template <QmType Type, Name Class, void* (*FromAddress)(void*)>
int PlainCastImpl(lua_State* L) {
    // The longest class name used here has 23 characters, so with "_Cast" the text takes 28 and
    // fits with room to spare; a longer one would be cut, not overrun the buffer.
    char bare[96];
    std::snprintf(bare, sizeof(bare), "%s_Cast", Class.s);
    if (!CheckCount(L, bare, 1, 1)) return -1;
    if (!IsUserdataOrNil(L, 1)) return FailType(L, bare, 1, "unsigned long *");
    void* raw = nullptr;
    if (!lua_isnil(L, 1)) {
        VScriptObjectRecord* rec = VScript::ToRecord(L, 1);
        // Accepts only what converts to a plain address. No entry in kConversions leads to
        // UnsignedLong, so an object that already has a game type is refused with a script error,
        // unlike in the typed casts.
        if (!rec || !PlainAddressType()->FindCast(rec->type)) return FailConvert(L, bare, 1, PlainAddressType());
        raw = rec->address;
    }
    // FromAddress is asked only about a real address. Nil and a null address skip it and go on to
    // PushObject as a null object, without a warning.
    void* object = raw && FromAddress ? FromAddress(raw) : nullptr;
    // Only an address that was given but not recognised warns and answers nil: for example a
    // dialog that has been destroyed since, or one of another class.
    if (raw && !object) {
        VisError_cl::Warning(kTextCannotCast, Class.s);
        lua_pushnil(L);
        return 1;
    }
    VScript::PushObject(L, QuillmarchType(Type), object, false);
    return 1;
}
template <QmType Type, Name Class, void* (*FromAddress)(void*)>
int PlainCast(lua_State* L) {
    const int r = PlainCastImpl<Type, Class, FromAddress>(L);
    return r < 0 ? lua_error(L) : r;
}

// A plain address names a game object only while one lives there.
void* GameObjectFromAddress(void* a) {
    // The address must already be that of the CGameObject part, because the cast from void* cannot
    // adjust it. A pointer to the whole CMover would not be found.
    return VLiveObjects::Token(a, VLiveObjects::GameObject) ? static_cast<CGameObject*>(a) : nullptr;
}
// The singletons need no registry: only the address of the one instance is accepted, and anything
// else becomes null.
void* PartyFromAddress(void* a) { return a == &CParty::GetInstance() ? a : nullptr; }
void* QuestMgrFromAddress(void* a) { return a == &CQuestMgr::GetInstance() ? a : nullptr; }
// The registry check has to come before the dynamic_casts in the functions below, as those read
// the object itself. A dead address becomes null here, and a dynamic_cast of null is simply null
// again.
QuillmarchUIBase_cl* LiveUIObject(void* a) {
    return VLiveObjects::Token(a, VLiveObjects::UIObject) ? static_cast<QuillmarchUIBase_cl*>(a) : nullptr;
}
void* UIBaseFromAddress(void* a) { return LiveUIObject(a); }
void* DialogBaseFromAddress(void* a) { return dynamic_cast<QuillmarchDialogBase_cl*>(LiveUIObject(a)); }
void* InGamePanelFromAddress(void* a) { return dynamic_cast<InGamePanel_cl*>(LiveUIObject(a)); }
// A live window of the named class (or the panel's stand-in for it).
template <Name Class>
void* DialogFromAddress(void* a) {
    // The exact window class is told by its name, not by a C++ type, so a class derived from it
    // under another name doesn't match. The result is a dialog base pointer, in keeping with the
    // LiveUI entries of the dialog records.
    auto* dialog = dynamic_cast<QuillmarchDialogBase_cl*>(LiveUIObject(a));
    return dialog && std::strcmp(dialog->GetClassName(), Class.s) == 0 ? dialog : nullptr;
}

// ---- module functions ----

template <Name Bare, void* (*Manager)(), QmType Type>
int ManagerFunction(lua_State* L) {
    // Any argument at all is a script error.
    if (!CheckCount(L, Bare.s, 0, 0)) return lua_error(L);
    // The manager is asked for on every call, so a script gets the current one. The object and
    // cutscene managers come from global pointers that can still be null at that time.
    VScript::PushObject(L, QuillmarchType(Type), Manager(), false);
    return 1;
}
// The managers travel as void*, so the compiler cannot check that the pointer matches the QmType
// given beside it in kFunctions. Each function must return a pointer to exactly that class.
void* ObjectManager() { return g_pObjectMng; }
void* CinematicManager() { return g_pCutSceneManager; }
void* PartyManager() { return &CParty::GetInstance(); }
void* Helper() { return &VGameHelper::GetInstance(); }
void* GameHelperFromAddress(void* a) { return a == &VGameHelper::GetInstance() ? a : nullptr; }

// Builds a row such as "CNpc_Cast" from the class name alone. The same text serves as the
// function's name in error messages, and the class's runtime type is fixed at compile time.
#define QM_TYPED_CAST(C) {#C "_Cast", TypedCast<C, #C "_Cast", V_RUNTIME_CLASS(C)>}
// For classes that are not tested by engine type. FROM decides whether an address is accepted, and
// has to return a pointer of the class that the liveness check of this type expects.
#define QM_PLAIN_CAST(C, FROM) {#C "_Cast", PlainCast<QmType::C, #C, FROM>}

// Functions of the module itself, outside any class. GameScriptManager asks for a Cast of the four
// handler classes, CMyPlayer, CPlayer, CNpc and CMonster, so those classes must keep theirs.
const ScriptMethodRow kFunctions[] = {
    QM_PLAIN_CAST(CGameObject, GameObjectFromAddress),
    QM_TYPED_CAST(CMover),
    QM_TYPED_CAST(CNpc),
    QM_TYPED_CAST(CMonster),
    QM_TYPED_CAST(CPlayer),
    QM_TYPED_CAST(CMyPlayer),
    QM_TYPED_CAST(CutSceneManager_cl),
    QM_PLAIN_CAST(CParty, PartyFromAddress),
    QM_PLAIN_CAST(VGameHelper, GameHelperFromAddress),
    QM_PLAIN_CAST(QuillmarchUIBase_cl, UIBaseFromAddress),
    QM_PLAIN_CAST(QuillmarchDialogBase_cl, DialogBaseFromAddress),
    QM_PLAIN_CAST(InGamePanel_cl, InGamePanelFromAddress),
    QM_PLAIN_CAST(TutorialDialog_cl, (DialogFromAddress<"TutorialDialog_cl">)),
    QM_PLAIN_CAST(LargeHelpPopupDialog_cl, (DialogFromAddress<"LargeHelpPopupDialog_cl">)),
    QM_PLAIN_CAST(QuestAlramDialog_cl, (DialogFromAddress<"QuestAlramDialog_cl">)),
    QM_PLAIN_CAST(QuickSlotDialog_cl, (DialogFromAddress<"QuickSlotDialog_cl">)),
    QM_PLAIN_CAST(ChattingDialog_cl, (DialogFromAddress<"ChattingDialog_cl">)),
    QM_PLAIN_CAST(CinemaTalkDialog_cl, (DialogFromAddress<"CinemaTalkDialog_cl">)),
    QM_PLAIN_CAST(QuickMenuDialog_cl, (DialogFromAddress<"QuickMenuDialog_cl">)),
    QM_PLAIN_CAST(CQuestMgr, QuestMgrFromAddress),
    {"ObjectManager", ManagerFunction<"ObjectManager", ObjectManager, QmType::CObjectMng>},
    {"CinematicManager", ManagerFunction<"CinematicManager", CinematicManager, QmType::CutSceneManager_cl>},
    {"PartyManager", ManagerFunction<"PartyManager", PartyManager, QmType::CParty>},
    {"GetHelper", ManagerFunction<"GetHelper", Helper, QmType::VGameHelper>},
};
// Six typed casts, fourteen plain casts and four manager functions. Update the number when a row
// is added or removed.
static_assert(sizeof(kFunctions) / sizeof(kFunctions[0]) == 24);

// ---- variables: the engine's named colours (read-only) ----

template <const VColorRef* Color>
int ColorVariable(lua_State* L) {
    // Pushes the constant itself and not a copy, since LiveColor knows these colours by address.
    // The const_cast is needed only because PushObject takes a mutable pointer.
    VScript::PushObject(L, QuillmarchType(QmType::VColorRef), const_cast<VColorRef*>(Color), false);
    return 1;
}
#define QM_COLOR(NAME) {#NAME, ColorVariable<&NAME>, nullptr}
// A colour added here must be added to LiveColor as well, or the object a script gets for it will
// not count as live.
const ScriptVariableRow kVariables[] = {
    QM_COLOR(V_RGBA_WHITE), QM_COLOR(V_RGBA_GREY),  QM_COLOR(V_RGBA_BLACK), QM_COLOR(V_RGBA_RED),    QM_COLOR(V_RGBA_YELLOW),
    QM_COLOR(V_RGBA_GREEN), QM_COLOR(V_RGBA_CYAN), QM_COLOR(V_RGBA_BLUE),  QM_COLOR(V_RGBA_PURPLE),
};

// Ties a class table to its type record. The type is given as a QmType, because the record
// pointers are not filled in until MakeModule runs.
struct ClassSlot {
    QmType type;
    ScriptClass* cls;
};
// In the order of the type list.
const ClassSlot kClassSlots[] = {
    {QmType::CGameObject, &g_scriptClass_CGameObject},
    {QmType::CMover, &g_scriptClass_CMover},
    {QmType::CNpc, &g_scriptClass_CNpc},
    {QmType::CMonster, &g_scriptClass_CMonster},
    {QmType::CPlayer, &g_scriptClass_CPlayer},
    {QmType::CMyPlayer, &g_scriptClass_CMyPlayer},
    {QmType::CObjectMng, &g_scriptClass_CObjectMng},
    {QmType::CAi, &g_scriptClass_CAi},
    {QmType::CutSceneManager_cl, &g_scriptClass_CutSceneManager_cl},
    {QmType::SPartyInfo, &g_scriptClass_SPartyInfo},
    {QmType::CParty, &g_scriptClass_CParty},
    {QmType::VGameHelper, &g_scriptClass_VGameHelper},
    {QmType::QuillmarchUIBase_cl, &g_scriptClass_QuillmarchUIBase_cl},
    {QmType::QuillmarchDialogBase_cl, &g_scriptClass_QuillmarchDialogBase_cl},
    {QmType::InGamePanel_cl, &g_scriptClass_InGamePanel_cl},
    {QmType::TutorialDialog_cl, &g_scriptClass_TutorialDialog_cl},
    {QmType::LargeHelpPopupDialog_cl, &g_scriptClass_LargeHelpPopupDialog_cl},
    {QmType::QuestAlramDialog_cl, &g_scriptClass_QuestAlramDialog_cl},
    {QmType::QuickSlotDialog_cl, &g_scriptClass_QuickSlotDialog_cl},
    {QmType::ChattingDialog_cl, &g_scriptClass_ChattingDialog_cl},
    {QmType::CinemaTalkDialog_cl, &g_scriptClass_CinemaTalkDialog_cl},
    {QmType::QuickMenuDialog_cl, &g_scriptClass_QuickMenuDialog_cl},
    {QmType::CQuestMgr, &g_scriptClass_CQuestMgr},
    {QmType::hkvVec3, &g_scriptClass_hkvVec3},
    {QmType::hkvMat3, &g_scriptClass_hkvMat3},
    {QmType::hkvAlignedBBox, &g_scriptClass_hkvAlignedBBox},
    {QmType::VColorRef, &g_scriptClass_VColorRef},
    {QmType::VBitmask, &g_scriptClass_VBitmask},
    {QmType::VTypedObject, &g_scriptClass_VTypedObject},
    {QmType::VisTypedEngineObject_cl, &g_scriptClass_VisTypedEngineObject_cl},
    {QmType::VisObjectKey_cl, &g_scriptClass_VisObjectKey_cl},
    {QmType::VisObject3D_cl, &g_scriptClass_VisObject3D_cl},
    {QmType::VisBaseEntity_cl, &g_scriptClass_VisBaseEntity_cl},
};
constexpr std::size_t kClassCount = sizeof(kClassSlots) / sizeof(kClassSlots[0]);
// The first 33 of the 59 types have a class table. The other 26, from CItem on, have none and
// serve only as pointer types for arguments and results.
static_assert(kClassCount == 33);

// Null until MakeModule copies the pointers over from kClassSlots, since the module definition
// wants a plain array of class pointers.
ScriptClass* g_classes[kClassCount];

// Writes to the shared tables as well as returning the definition, so it should run once, which
// the static in QuillmarchModuleDef ensures. It must not call QuillmarchType: that would enter the
// same static again while it is still being initialised.
ScriptModuleDef MakeModule() {
    for (int i = 0; i < kQmTypeCount; ++i) {
        VScriptTypeInfo& record = g_typeRecords[i];
        // Tokens of singletons and named constants do not come from
        // VLiveObjects; every other one does.
        const auto token = record.liveToken;
        // Marks the types whose token comes from VLiveObjects. CMover, checked by LiveTyped, gets
        // true; CParty gets false because its token is a fixed 1, and hkvVec3 gets false because
        // it has no check. A new Live function that doesn't ask VLiveObjects has to be added to
        // this list.
        record.liveByRegistry = token && token != LiveHelper && token != LiveObjectMng && token != LiveParty &&
                                token != LiveQuestMgr && token != LiveColor;
        g_types[i] = &record;
    }
    for (std::size_t i = 0; i < kClassCount; ++i) {
        g_classes[i] = kClassSlots[i].cls;
        // Takes the address of the slot in g_types, not the record in it, so the class reads
        // whichever record the slot holds at the time. The loop above has to fill the slots first
        // for the class to have a usable type.
        g_classes[i]->type = &g_types[static_cast<int>(kClassSlots[i].type)];
    }
    // The definition only points at the tables, all of which are static and outlive it, so
    // returning it by value copies no table.
    return {"Quillmarch",
            &g_moduleTypes,
            g_classes,
            kClassCount,
            kFunctions,
            sizeof(kFunctions) / sizeof(kFunctions[0]),
            kVariables,
            sizeof(kVariables) / sizeof(kVariables[0]),
            kQuillmarchConstants,
            kQuillmarchConstantCount};
}

}  // namespace

VScriptTypeInfo* QuillmarchType(QmType type) {
    // The comma expression runs QuillmarchModuleDef for its side effect of filling g_types.
    // Without it, a cast or lookup that came before the module was opened would read a null
    // record. Later calls only pass the check of the static.
    static const bool ready = (QuillmarchModuleDef(), true);
    (void)ready;
    // The value is not range-checked, so it must be a real type and not the count.
    return g_types[static_cast<int>(type)];
}

const ScriptModuleDef& QuillmarchModuleDef() {
    // C++ initialises a local static once, even when several threads arrive together, so the
    // tables are filled a single time however many Lua states open the module.
    static const ScriptModuleDef module = MakeModule();
    return module;
}

// Has the signature and name Lua expects of a module opener and reports one result, the value on
// top of the stack. RegistrationBody::Run calls it directly, inside a protected call, and discards
// that value.
extern "C" int luaopen_Quillmarch(lua_State* L) {
    OpenScriptModuleProtected(L, QuillmarchModuleDef());
    return 1;
}

#pragma once
// The script module's 59 type records by name, and the binding traits of the
// classes that cross into Lua. Binding sources include this header (it
// brings in the Lua headers through ScriptBinding.h).
#include <cstdint>

#include "Script/ScriptBinding.h"

class CGameObject;
class CMover;
class CNpc;
class CMonster;
class CPlayer;
class CMyPlayer;
class CObjectMng;
class CAi;
class CutSceneManager_cl;
struct SPartyInfo;
class CParty;
class VGameHelper;
class QuillmarchUIBase_cl;
class QuillmarchDialogBase_cl;
class InGamePanel_cl;
class TutorialDialog_cl;
class LargeHelpPopupDialog_cl;
class QuestAlramDialog_cl;
class QuickSlotDialog_cl;
class ChattingDialog_cl;
class CinemaTalkDialog_cl;
class QuickMenuDialog_cl;
class CQuestMgr;
class hkvVec3;
class hkvMat3;
class hkvAlignedBBox;
class VColorRef;
class VBitmask;
class VTypedObject;
class VisTypedEngineObject_cl;
class VisObjectKey_cl;
class VisObject3D_cl;
class VisBaseEntity_cl;
class IVObjectComponent;
class VDynamicMesh;
class VisStaticMeshInstance_cl;
class VisSurface_cl;
class CItem;
struct tagACTION_BUFFER;
enum BehaviorType_e : int;

// In the order of the type list.
enum class QmType : int {
    // classes of the game
    CGameObject, CMover, CNpc, CMonster, CPlayer, CMyPlayer, CObjectMng, CAi, CutSceneManager_cl, SPartyInfo, CParty,
    VGameHelper, QuillmarchUIBase_cl, QuillmarchDialogBase_cl, InGamePanel_cl, TutorialDialog_cl,
    LargeHelpPopupDialog_cl, QuestAlramDialog_cl, QuickSlotDialog_cl, ChattingDialog_cl, CinemaTalkDialog_cl,
    QuickMenuDialog_cl, CQuestMgr,
    // classes of the engine
    hkvVec3, hkvMat3, hkvAlignedBBox, VColorRef, VBitmask, VTypedObject, VisTypedEngineObject_cl, VisObjectKey_cl,
    VisObject3D_cl, VisBaseEntity_cl,
    // types scripts only hold and pass on
    CItem, IVObjectComponent, LPACTION_BUFFER, LogicTimer, ST_PARTY_MEMBER, VDynamicMesh, VString, VTextureObject,
    VUserInterfaceItem, VisStaticMeshInstance_cl, VisSurface_cl,
    // pointers to plain data
    Int64, UInt64, Char, Float, Double, Int, Long, Short, SignedChar, UnsignedChar, UnsignedInt, UnsignedLong,
    UnsignedShort, CharPointer, UnsignedLongPointer,
    Count
};
inline constexpr int kQmTypeCount = static_cast<int>(QmType::Count);
static_assert(kQmTypeCount == 59);

// The record of a type as registered (after the opening merged it).
VScriptTypeInfo* QuillmarchType(QmType type);

#define QM_SCRIPT_TYPE(CLASS, TYPE, INLINE)                                   \
    template <>                                                               \
    struct ScriptBind::ScriptTypeOf<CLASS> {                                  \
        static VScriptTypeInfo* Get() { return QuillmarchType(QmType::TYPE); } \
        static constexpr const char* kName = #CLASS;                          \
        static constexpr bool kInline = INLINE;                               \
    };

QM_SCRIPT_TYPE(CGameObject, CGameObject, false)
QM_SCRIPT_TYPE(CMover, CMover, false)
QM_SCRIPT_TYPE(CNpc, CNpc, false)
QM_SCRIPT_TYPE(CMonster, CMonster, false)
QM_SCRIPT_TYPE(CPlayer, CPlayer, false)
QM_SCRIPT_TYPE(CMyPlayer, CMyPlayer, false)
QM_SCRIPT_TYPE(CObjectMng, CObjectMng, false)
QM_SCRIPT_TYPE(CAi, CAi, false)
QM_SCRIPT_TYPE(CutSceneManager_cl, CutSceneManager_cl, false)
QM_SCRIPT_TYPE(SPartyInfo, SPartyInfo, false)
QM_SCRIPT_TYPE(CParty, CParty, false)
QM_SCRIPT_TYPE(VGameHelper, VGameHelper, false)
QM_SCRIPT_TYPE(QuillmarchUIBase_cl, QuillmarchUIBase_cl, false)
QM_SCRIPT_TYPE(QuillmarchDialogBase_cl, QuillmarchDialogBase_cl, false)
QM_SCRIPT_TYPE(InGamePanel_cl, InGamePanel_cl, false)
QM_SCRIPT_TYPE(CQuestMgr, CQuestMgr, false)
QM_SCRIPT_TYPE(hkvVec3, hkvVec3, true)
QM_SCRIPT_TYPE(hkvMat3, hkvMat3, true)
QM_SCRIPT_TYPE(hkvAlignedBBox, hkvAlignedBBox, true)
QM_SCRIPT_TYPE(VColorRef, VColorRef, true)
QM_SCRIPT_TYPE(VBitmask, VBitmask, true)
QM_SCRIPT_TYPE(VTypedObject, VTypedObject, false)
QM_SCRIPT_TYPE(VisTypedEngineObject_cl, VisTypedEngineObject_cl, false)
QM_SCRIPT_TYPE(VisObjectKey_cl, VisObjectKey_cl, false)
QM_SCRIPT_TYPE(VisObject3D_cl, VisObject3D_cl, false)
QM_SCRIPT_TYPE(VisBaseEntity_cl, VisBaseEntity_cl, false)
QM_SCRIPT_TYPE(IVObjectComponent, IVObjectComponent, false)
QM_SCRIPT_TYPE(VDynamicMesh, VDynamicMesh, false)
QM_SCRIPT_TYPE(VisStaticMeshInstance_cl, VisStaticMeshInstance_cl, false)
QM_SCRIPT_TYPE(VisSurface_cl, VisSurface_cl, false)
QM_SCRIPT_TYPE(CItem, CItem, false)

// A pointer to one queued action, as scripts would hold it (no script
// function yields one): a value of the type "LPACTION_BUFFER".
struct LpActionBuffer {
    tagACTION_BUFFER* entry = nullptr;
};
template <>
struct ScriptBind::ScriptTypeOf<LpActionBuffer> {
    static VScriptTypeInfo* Get() { return QuillmarchType(QmType::LPACTION_BUFFER); }
    static constexpr const char* kName = "LPACTION_BUFFER";
    static constexpr bool kInline = true;
};

template <>
struct ScriptBind::ScriptEnumName<BehaviorType_e> {
    static constexpr const char* kName = "BehaviorType_e";
};

// 64-bit integers (hit points): opaque values owned by Lua, passed back unchanged.
template <>
struct ScriptBind::ScriptTypeOf<long long> {
    static VScriptTypeInfo* Get() { return QuillmarchType(QmType::Int64); }
    static constexpr const char* kName = "INT64";
    static constexpr bool kInline = true;
};
template <>
struct ScriptBind::ScriptTypeOf<unsigned long long> {
    static VScriptTypeInfo* Get() { return QuillmarchType(QmType::UInt64); }
    static constexpr const char* kName = "UINT64";
    static constexpr bool kInline = true;
};

// ---- types of the party, the windows and the quest manager ----

// The module's party member record is the protocol's member record.
struct STPartyMemberInfo;
class VString;
class VUserInterfaceItem;
template <>
struct ScriptBind::ScriptTypeOf<STPartyMemberInfo> {
    static VScriptTypeInfo* Get() { return QuillmarchType(QmType::ST_PARTY_MEMBER); }
    static constexpr const char* kName = "ST_PARTY_MEMBER";
    static constexpr bool kInline = false;
};
QM_SCRIPT_TYPE(VString, VString, false)
QM_SCRIPT_TYPE(VUserInterfaceItem, VUserInterfaceItem, false)

// A window of one of the seven dialog classes that scripts drive, as scripts
// hold it: the address is the window's dialog base (the panel builds a
// stand-in where the class is not built yet), so the tag is never defined.
template <QmType T>
struct ScriptDialog;
#define QM_SCRIPT_DIALOG(CLASS)                                                           \
    template <>                                                                           \
    struct ScriptBind::ScriptTypeOf<ScriptDialog<QmType::CLASS>> {                        \
        static VScriptTypeInfo* Get() { return QuillmarchType(QmType::CLASS); }           \
        static constexpr const char* kName = #CLASS;                                      \
        static constexpr bool kInline = false;                                            \
    };
QM_SCRIPT_DIALOG(TutorialDialog_cl)
QM_SCRIPT_DIALOG(LargeHelpPopupDialog_cl)
QM_SCRIPT_DIALOG(QuestAlramDialog_cl)
QM_SCRIPT_DIALOG(QuickSlotDialog_cl)
QM_SCRIPT_DIALOG(ChattingDialog_cl)
QM_SCRIPT_DIALOG(CinemaTalkDialog_cl)
QM_SCRIPT_DIALOG(QuickMenuDialog_cl)
#undef QM_SCRIPT_DIALOG

// Cells of plain data that scripts pass by reference ("DWORD &", "int &"):
// a wrapped value of the plain type whose storage the operation writes.
struct ScriptDwordCell {
    std::uint32_t value;
};
struct ScriptIntCell {
    int value;
};
template <>
struct ScriptBind::ScriptTypeOf<ScriptDwordCell> {
    static VScriptTypeInfo* Get() { return QuillmarchType(QmType::UnsignedLong); }
    static constexpr const char* kName = "DWORD";
    static constexpr bool kInline = true;
};
template <>
struct ScriptBind::ScriptTypeOf<ScriptIntCell> {
    static VScriptTypeInfo* Get() { return QuillmarchType(QmType::Int); }
    static constexpr const char* kName = "int";
    static constexpr bool kInline = true;
};

// A script timer as scripts hold it: the timer list's handle of the entry,
// which names nothing once the entry is gone (a value owned by Lua).
struct ScriptTimerHandle {
    std::uint32_t handle;
};
template <>
struct ScriptBind::ScriptTypeOf<ScriptTimerHandle> {
    static VScriptTypeInfo* Get() { return QuillmarchType(QmType::LogicTimer); }
    static constexpr const char* kName = "LogicTimer";
    static constexpr bool kInline = true;
};

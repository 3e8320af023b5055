// The script classes of the cutscene player (CutSceneManager_cl), the party
// member record (SPartyInfo) and the party (CParty): the party's methods are
// its own operations.
#include <cstdint>
#include <cstring>
#include <string>

#include "Camera/CutSceneManager_cl.h"
#include "Engine/TextConvert.h"
#include "GameObject/MyPlayer/LocalPlayer.h"
#include "Manager/CParty.h"
#include "Network/Records/RankingRecords.h"
#include "Script/QuillmarchTypes.h"
#include "Script/ScriptModule.h"
#include "Script/ScriptMoverTexts.h"
#include "Script/ScriptNamedArgs.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIText.h"

using namespace ScriptBind;

namespace {

// ---- CutSceneManager_cl ----

void CsClear(CutSceneManager_cl& m) { m.Clear(); }
void CsStart(CutSceneManager_cl& m, const char* name) { m.Start(name); }
// Both texts are needed: if either is null, the call does nothing and raises no error.
void CsAddGroup(CutSceneManager_cl& m, const char* group, const char* name) {
    if (group && name) m.AddGroup(group, name);
}
// As in CsAddGroup, a null group is skipped silently.
void CsStartGroup(CutSceneManager_cl& m, const char* group) {
    if (group) m.StartGroup(group);
}
void CsSkip(CutSceneManager_cl& m) { m.Skip(); }
void CsPause(CutSceneManager_cl& m) { m.Pause(); }
void CsResume(CutSceneManager_cl& m) { m.Resume(); }
bool CsIsPlay(CutSceneManager_cl& m) { return m.IsPlay(); }
bool CsIsGroupPlay(CutSceneManager_cl& m, const char* group) { return m.IsGroupPlay(group); }
bool CsIsCutPlay(CutSceneManager_cl& m, const char* name) { return m.IsCutPlay(name); }
bool CsIsPause(CutSceneManager_cl& m) { return m.IsPause(); }
void CsSkipMessageBox(CutSceneManager_cl& m, int boxId) { m.SkipMessageBox(boxId); }

const ScriptMethodRow kCutSceneMethods[] = {
    {"Clear", Method<"Clear", &CsClear>::Thunk},
    {"Start", Method<"Start", &CsStart>::Thunk},
    {"AddGroup", Method<"AddGroup", &CsAddGroup>::Thunk},
    {"StartGroup", Method<"StartGroup", &CsStartGroup>::Thunk},
    {"Skip", Method<"Skip", &CsSkip>::Thunk},
    {"Pause", Method<"Pause", &CsPause>::Thunk},
    {"Resume", Method<"Resume", &CsResume>::Thunk},
    {"IsPlay", Method<"IsPlay", &CsIsPlay>::Thunk},
    {"IsGroupPlay", Method<"IsGroupPlay", &CsIsGroupPlay>::Thunk},
    {"IsCutPlay", Method<"IsCutPlay", &CsIsCutPlay>::Thunk},
    {"IsPause", Method<"IsPause", &CsIsPause>::Thunk},
    {"SkipMessageBox", Method<"SkipMessageBox", &CsSkipMessageBox>::Thunk},
};

// ---- SPartyInfo ----

constexpr std::size_t kNameUnits = 21;

// The wide name, stored as at most 21 UTF-16 units (a character is never
// split) and terminated.
void StoreName(SPartyInfo& info, const char* text) {
    // A null text stores an empty name. The limit counts UTF-16 units: of 25 plain letters the
    // first 21 stay, while 20 letters followed by a character of two units keep only the 20
    // letters, because the pair would need unit 22.
    info.SetName(UIManager::MultiByteToWString(text ? text : ""), kNameUnits);
}

// The conversion runs inside the one expression, so the pointer from c_str() stays valid even if
// GetName returns a temporary.
std::string ReadName(const SPartyInfo& info) { return UIManager::WideToString(info.GetName().c_str()); }

// strName needs its own getter and setter because the record holds wide text while Lua strings are
// bytes. Attribute serves here only to resolve self.
int NameGet(lua_State* L) {
    SPartyInfo* self = nullptr;
    // The number is 1 for a read, with self alone; the setters pass 2, for self and the new value.
    // A nonzero result means failure, and the error is raised here.
    if (Attribute<"strName", &SPartyInfo::strName>::ResolveSelf(L, {"SPartyInfo", "strName"}, 1, &self) != 0)
        return lua_error(L);
    // The local string keeps the bytes alive until lua_pushstring has made Lua's own copy.
    const std::string name = ReadName(*self);
    lua_pushstring(L, name.c_str());
    return 1;
}
int NameSet(lua_State* L) {
    SPartyInfo* self = nullptr;
    if (Attribute<"strName", &SPartyInfo::strName>::ResolveSelf(L, {"SPartyInfo", "strName"}, 2, &self) != 0)
        return lua_error(L);
    // The type is checked before the record is touched, so a refused value leaves the old name in
    // place.
    if (!Arg<const char*>::Check(L, 2)) {
        FailType(L, "strName", 2, Arg<const char*>::Name());
        return lua_error(L);
    }
    // Nil passes the check above and clears the name, since StoreName turns a null pointer into an
    // empty text.
    StoreName(*self, lua_isnil(L, 2) ? nullptr : lua_tostring(L, 2));
    return 0;
}

// An unsigned 8-bit field: a written number keeps its low 8 bits.
template <Name N, auto Member>
int LowByteSet(lua_State* L) {
    using A = Attribute<N, Member>;
    SPartyInfo* self = nullptr;
    // The names hold a bare form, used in the type error, and a full form, built only for the
    // range error.
    const CallNames names = A::Names();
    if (A::ResolveSelf(L, names, 2, &self) != 0) return lua_error(L);
    // The value is checked and read as an unsigned int, but the messages say "unsigned char", the
    // type of the field as scripts should see it.
    if (!Arg<unsigned int>::Check(L, 2)) {
        FailType(L, names.bareName, 2, "unsigned char");
        return lua_error(L);
    }
    unsigned int value = 0;
    const Num num = Arg<unsigned int>::Value(L, 2, value);
    // A negative number is an error and is not wrapped: -1 does not become 255.
    if (num == Num::Negative) {
        FailNotNegative(L);
        return lua_error(L);
    }
    // This catches numbers too large for an unsigned int. Values from 256 up to that limit are no
    // error and reach the mask below.
    if (num == Num::Range) {
        char full[128];
        names.Full(full, sizeof(full));
        FailRange(L, full, 2, "unsigned char");
        return lua_error(L);
    }
    // 255 stays 255, 256 becomes 0, and 300 (0x12C) becomes 44 (0x2C).
    self->*Member = static_cast<std::uint8_t>(value & 0xFFu);
    return 0;
}

#define QM_FIELD(NAME) {#NAME, Attribute<#NAME, &SPartyInfo::NAME>::Get, Attribute<#NAME, &SPartyInfo::NAME>::Set}
// Reading is the same as for QM_FIELD; only the setter differs, cutting a large number to its low
// byte.
#define QM_BYTE_FIELD(NAME) {#NAME, Attribute<#NAME, &SPartyInfo::NAME>::Get, LowByteSet<#NAME, &SPartyInfo::NAME>}
// Only byLevel and byClass use the low-byte setter; the other fields made by QM_FIELD keep
// Attribute's own setter. A new field must be a member of SPartyInfo with exactly the name that
// scripts use, because the macro builds both from one word.
const ScriptAttributeRow kPartyInfoAttributes[] = {
    QM_FIELD(dwMemberID), {"strName", NameGet, NameSet}, QM_BYTE_FIELD(byLevel), QM_BYTE_FIELD(byClass),
    QM_FIELD(nMapID),     QM_FIELD(nChannel),           QM_FIELD(nHP),         QM_FIELD(bLogin),
};
#undef QM_BYTE_FIELD
#undef QM_FIELD

// `SPartyInfo()`: a new record owned by the script (display state none,
// the rest zero).
int NewPartyInfo(lua_State* L) {
    if (!CheckCount(L, "SPartyInfo::SPartyInfo", 0, 0)) return lua_error(L);
    // As in GetPartyMember below, the Lua record is pushed before the C++ object is allocated, so
    // a memory error raised by Lua loses no SPartyInfo.
    VScriptObjectRecord* rec = VScript::PushOwned(L, ScriptTypeOf<SPartyInfo>::Get());
    rec->address = new SPartyInfo();
    rec->release = &DeleteObject<SPartyInfo>;
    return 1;
}

// ---- CParty ----

inline constexpr char kTextMemberIndex[] =
    "Error in CParty_GetPartyMember (arg 2), the index must lie from 0 to the member count - 1";

int PartyToString(lua_State* L) {
    // TextSelf raises an error for a wrong type or a party that is gone, so the pointer can be
    // used below without a test. Three members give "Party : Player Member Count [3]".
    const CParty* party = TextSelf<CParty>(L, 1, "CParty");
    lua_pushfstring(L, "Party : Player Member Count [%d]", party->GetPartyMemberCount());
    return 1;
}

// A nil record does nothing.
void PtAddPartyUser(CParty& p, STPartyMemberInfo* member) {
    if (member) p.AddPartyUser(*member);
}
void PtDeletePartyUser(CParty& p, DWORD_ id) { p.DeletePartyUser(id); }
void PtDeleteParty(CParty& p) { p.DeleteParty(); }
void PtRefreshPartyUI(CParty& p) { p.RefreshPartyUI(); }
void PtChangePartyLeader(CParty& p, DWORD_ id) { p.ChangePartyLeader(id); }
// This and the two tests below return the int 1 or 0. Lua counts 0 as true, so scripts must
// compare the value.
int PtIsPartyLeader(CParty& p) { return p.IsPartyLeader() ? 1 : 0; }
int PtIsParty(CParty& p) { return p.IsParty() ? 1 : 0; }
int PtIsPartyMember(CParty& p, DWORD_ id) { return p.IsPartyMember(id) ? 1 : 0; }
void PtUpdatePartyMemberStatus(CParty& p) { p.UpdatePartyMemberStatus(); }
std::uint32_t PtGetPartyLeaderID(CParty& p) { return p.GetPartyLeaderID(); }
int PtGetPartyMemberCount(CParty& p) { return p.GetPartyMemberCount(); }
// Not a row of its own: GetPartyMember runs it through Method to get the usual checks of count,
// self and index.
const SPartyInfo* PtFindPartyMember(CParty& p, int index) { return p.GetPartyMember(index); }

// The convention, then a new record owned by Lua holding a copy of the
// member; an index outside the list is an error (nothing is read).
int GetPartyMember(lua_State* L) {
    // Impl reports failure as a negative number instead of raising it, and on success leaves the
    // found member on the stack, so the function can go on and replace that result with a copy.
    if (Method<"GetPartyMember", &PtFindPartyMember>::Impl(L) < 0) return lua_error(L);
    VScriptObjectRecord* found = VScript::ToRecord(L, -1);
    const SPartyInfo* member = found ? static_cast<const SPartyInfo*>(found->address) : nullptr;
    // The address is read before the pop. member points to the SPartyInfo that the party returned,
    // not into the popped record, so it is still usable below.
    lua_pop(L, 1);
    // With three members, indexes 0 to 2 are valid; 3 ends here with the error text.
    if (!member) {
        lua_pushstring(L, kTextMemberIndex);
        return lua_error(L);
    }
    // The script gets its own copy: writing to its attributes does not change the party, and later
    // changes in the party do not show in it. A script must call GetPartyMember again for fresh
    // values.
    VScriptObjectRecord* rec = VScript::PushOwned(L, ScriptTypeOf<SPartyInfo>::Get());
    rec->address = new SPartyInfo(*member);
    rec->release = &DeleteObject<SPartyInfo>;
    return 1;
}

// __tostring and GetPartyMember are plain Lua functions, the latter because it must hand out an
// owned copy. There is no __concat row here, unlike in the monster table.
const ScriptMethodRow kPartyMethods[] = {
    {"__tostring", PartyToString},
    {"AddPartyUser", Method<"AddPartyUser", &PtAddPartyUser>::Thunk},
    {"DeletePartyUser", Method<"DeletePartyUser", &PtDeletePartyUser>::Thunk},
    {"DeleteParty", Method<"DeleteParty", &PtDeleteParty>::Thunk},
    {"RefreshPartyUI", Method<"RefreshPartyUI", &PtRefreshPartyUI>::Thunk},
    {"ChangePartyLeader", Method<"ChangePartyLeader", &PtChangePartyLeader>::Thunk},
    {"IsPartyLeader", Method<"IsPartyLeader", &PtIsPartyLeader>::Thunk},
    {"IsParty", Method<"IsParty", &PtIsParty>::Thunk},
    {"IsPartyMember", Method<"IsPartyMember", &PtIsPartyMember>::Thunk},
    {"UpdatePartyMemberStatus", Method<"UpdatePartyMemberStatus", &PtUpdatePartyMemberStatus>::Thunk},
    {"GetPartyLeaderID", Method<"GetPartyLeaderID", &PtGetPartyLeaderID>::Thunk},
    {"GetPartyMemberCount", Method<"GetPartyMemberCount", &PtGetPartyMemberCount>::Thunk},
    {"GetPartyMember", GetPartyMember},
};

const char* const kEngineObjectBases[] = {"VisTypedEngineObject_cl *"};

}  // namespace

// Scripts can neither create nor free the cutscene player. The base count is a literal 1, so it
// must be changed by hand if kEngineObjectBases grows.
ScriptClass g_scriptClass_CutSceneManager_cl{"CutSceneManager_cl",
                                             nullptr,
                                             nullptr,
                                             nullptr,
                                             kCutSceneMethods,
                                             sizeof(kCutSceneMethods) / sizeof(kCutSceneMethods[0]),
                                             nullptr,
                                             0,
                                             kEngineObjectBases,
                                             1};
// A class of attributes only: the method table is null with count 0. Its destructor matches the
// release function set in NewPartyInfo and GetPartyMember.
ScriptClass g_scriptClass_SPartyInfo{"SPartyInfo",
                                     nullptr,
                                     NewPartyInfo,
                                     DeleteObject<SPartyInfo>,
                                     nullptr,
                                     0,
                                     kPartyInfoAttributes,
                                     sizeof(kPartyInfoAttributes) / sizeof(kPartyInfoAttributes[0]),
                                     nullptr,
                                     0};
// With no constructor, destructor or base, a script only uses a CParty it is given, through the
// rows of kPartyMethods.
ScriptClass g_scriptClass_CParty{"CParty", nullptr, nullptr, nullptr, kPartyMethods,
                                 sizeof(kPartyMethods) / sizeof(kPartyMethods[0]), nullptr, 0, nullptr, 0};

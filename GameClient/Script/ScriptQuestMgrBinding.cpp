// The script class CQuestMgr: the nine questions about episodes, conditions
// and the NPCs that give them, and a constructor that makes an empty
// manager owned by the script.
#include <cstdint>

#include "Manager/CQuestMgr.h"
#include "Script/QuillmarchTypes.h"
#include "Script/ScriptModule.h"
#include "Script/ScriptNamedArgs.h"

using namespace ScriptBind;

namespace {

// `CQuestMgr()`: a manager of the script's own, freed (and taken off the
// per-frame callback) when Lua collects it.
int NewQuestMgr(lua_State* L) {
    // Any argument is an error, raised before the record is pushed, so a refused call leaves no
    // manager behind.
    if (!CheckCount(L, "CQuestMgr::CQuestMgr", 0, 0)) return lua_error(L);
    VScriptObjectRecord* rec = VScript::PushOwned(L, ScriptTypeOf<CQuestMgr>::Get());
    rec->address = new CQuestMgr();
    // From here the record can delete the manager; without it the script's object would have no
    // release function of its own.
    rec->release = &DeleteObject<CQuestMgr>;
    return 1;
}

// Any nonzero answer becomes the number 1. Lua treats 0 as true, so scripts must compare the
// result.
int QmIsRegisterEpisodeAlarm(CQuestMgr& q, DWORD_ id) { return q.IsRegisterEpisodeAlarm(id) != 0 ? 1 : 0; }
int QmHasEpisode(CQuestMgr& q, DWORD_ id) { return q.HasEpisode(id) != 0 ? 1 : 0; }
// The status passes through as it is, since it is a value and not a yes or no.
int QmGetEpisodeStatus(CQuestMgr& q, DWORD_ id) { return q.GetEpisodeStatus(id); }
// This one is a bool, so a script can test it directly, unlike the numeric answers around it.
bool QmGetIssueEpisodeFromNPC(CQuestMgr& q, DWORD_ npc) { return q.GetIssueEpisodeFromNPC(npc); }
int QmGetEpisodeStatusByNPCID(CQuestMgr& q, DWORD_ npc, ScriptDwordCell& episode) {
    // The cell is an output: the status is the return value and the episode comes back in the
    // cell. Clearing it first keeps an episode from an earlier call from being taken for this
    // one's when the manager writes nothing.
    episode.value = 0;
    return q.GetEpisodeStatusByNPCID(npc, episode.value);
}
std::uint32_t QmGetEpisodeTalkFromNPC(CQuestMgr& q, DWORD_ npc) { return q.GetEpisodeTalkFromNPC(npc); }
int QmIsCompleteEpisode(CQuestMgr& q, DWORD_ id) { return q.IsCompleteEpisode(id) != 0 ? 1 : 0; }
int QmIsProgressCondition(CQuestMgr& q, DWORD_ id) { return q.IsProgressCondition(id) != 0 ? 1 : 0; }
int QmIsCompleteCondition(CQuestMgr& q, DWORD_ id) { return q.IsCompleteCondition(id) != 0 ? 1 : 0; }

const ScriptMethodRow kQuestMethods[] = {
    {"IsRegisterEpisodeAlarm", Method<"IsRegisterEpisodeAlarm", &QmIsRegisterEpisodeAlarm>::Thunk},
    {"HasEpisode", Method<"HasEpisode", &QmHasEpisode>::Thunk},
    {"GetEpisodeStatus", Method<"GetEpisodeStatus", &QmGetEpisodeStatus>::Thunk},
    {"GetIssueEpisodeFromNPC", Method<"GetIssueEpisodeFromNPC", &QmGetIssueEpisodeFromNPC>::Thunk},
    {"GetEpisodeStatusByNPCID", Method<"GetEpisodeStatusByNPCID", &QmGetEpisodeStatusByNPCID>::Thunk},
    {"GetEpisodeTalkFromNPC", Method<"GetEpisodeTalkFromNPC", &QmGetEpisodeTalkFromNPC>::Thunk},
    {"IsCompleteEpisode", Method<"IsCompleteEpisode", &QmIsCompleteEpisode>::Thunk},
    {"IsProgressCondition", Method<"IsProgressCondition", &QmIsProgressCondition>::Thunk},
    {"IsCompleteCondition", Method<"IsCompleteCondition", &QmIsCompleteCondition>::Thunk},
};

}  // namespace

// No base is named, so the rows above are all that a script finds.
ScriptClass g_scriptClass_CQuestMgr{"CQuestMgr",  nullptr, NewQuestMgr, DeleteObject<CQuestMgr>, kQuestMethods,
                                    sizeof(kQuestMethods) / sizeof(kQuestMethods[0]), nullptr, 0, nullptr, 0};

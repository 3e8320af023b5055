/*
 * Connects the engine's script callbacks and the game's events to Lua. The two engine callbacks
 * arrive at OnHandleCallback, which either opens the module and sets the handler globals, or gives
 * a new script proxy its game class. Script calls by name go through CallRow, which reads target,
 * format and missing-function policy from kScriptFunctions. RunMainScript and RunSceneScript must
 * set their instance on the script manager before calling into it, because CallRow finds its
 * target there. RegisterCallbacks and Release form a pair, and Release also disposes both scripts.
 */
#include "Script/GameScriptManager.h"

#include <lua.hpp>

#include "Camera/CutSceneManager_cl.h"
#include "Engine/VLuaState.h"
#include "Engine/VisError.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CParty.h"
#include "Manager/CQuestMgr.h"
#include "Script/QuillmarchModule.h"
#include "Script/ScriptTexts.h"
#include "System/General.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"

namespace {

using Row = ScriptFunctionRow;
constexpr Row::Target kMain = Row::MainScript;
constexpr Row::Target kScene = Row::SceneScript;
// Rows with this target take their script from the caller instead of the script manager;
// Initial_Normal is the one such row.
constexpr Row::Target kInstance = Row::Instance;

// name, format, target, ask first, log a missing one
const ScriptFunctionRow kScriptFunctions[] = {
    {ScriptFunction::InitScript, "InitScript", "*s>b", kMain, false, false},
    {ScriptFunction::OnStartSceneScript, "OnStartSceneScript", "oTQuillmarch:CParty;", kScene, false, false},
    {ScriptFunction::OnTriggerSectorEvent, "OnTriggerSectorEvent", "iiii", kScene, true, false},
    {ScriptFunction::OnTriggerSectorEventSwitch, "OnTriggerSectorEvent", "iiob", kScene, false, false},
    {ScriptFunction::Initial_Normal, "Initial_Normal", "*o", kInstance, false, false},
    {ScriptFunction::OnSpawnPlayer, "OnSpawnPlayer", "io", kScene, false, false},
    {ScriptFunction::OnSpawnMonster, "OnSpawnMonster", "io", kScene, false, false},
    {ScriptFunction::OnSpawnNpc, "OnSpawnNpc", "io", kScene, false, false},
    {ScriptFunction::OnObjectStatus, "OnObjectStatus", "o", kScene, false, false},
    {ScriptFunction::OnRealDie, "OnRealDie", "o", kScene, true, false},
    {ScriptFunction::ActionEvent, nullptr, "oi", kScene, true, false},
    // The cutscene manager tells the main game script when a cut closes.
    {ScriptFunction::OnCinematicMovieClose, "OnCinematicMovieClose", "ss", kMain, true, false},
    {ScriptFunction::OnTutorialActionState, "OnTutorialActionState", "i", kScene, true, false},
    {ScriptFunction::OnQuestConditionStart, "OnQuestConditionStart", "s", kMain, true, false},
    {ScriptFunction::OnQuestConditionEnd, "OnQuestConditionEnd", "s", kMain, true, false},
    {ScriptFunction::OnQuestComplete, "OnQuestComplete", "s", kMain, true, false},
    {ScriptFunction::OnPortalDirecting, "OnPortalDirecting", "i>s", kScene, true, false},
    {ScriptFunction::OnCinemaTalkEnd, "OnCinemaTalkEnd", "i", kMain, true, false},
    {ScriptFunction::OnCinemaTalkGroupEnd, "OnCinemaTalkGroupEnd", "i", kMain, true, false},
    {ScriptFunction::OnMazeResultEnd, "OnMazeResultEnd", nullptr, kScene, true, false},
    {ScriptFunction::OnCompleteNPCSpeech, "OnCompleteNPCSpeech", "s", kScene, true, false},
    {ScriptFunction::OnSkipTutorial, "OnSkipTutorial", "bb", kScene, true, false},
    // The scene script gets the timers (not the main script).
    {ScriptFunction::OnTimerComplete, "OnTimerComplete", "i", kScene, true, false},
    {ScriptFunction::OnPlaySceneActivate, "OnPlaySceneActivate", nullptr, kScene, true, false},
    {ScriptFunction::OnDefenceMode, "OnDefenceMode", "i", kScene, true, false},
    {ScriptFunction::OnSectorClearFromServer, "OnSectorClearFromServer", "i", kScene, true, false},
    {ScriptFunction::OnSectorClearInfoFromServer, "OnSectorClearInfoFromServer", "i", kScene, true, false},
    {ScriptFunction::OnEnterAgain, "OnEnterAgain", "b", kScene, true, false},
    {ScriptFunction::OnGateOpenFromServer, "OnGateOpenFromServer", "i", kScene, true, false},
    {ScriptFunction::OnPortalEnableFromServer, "OnPortalEnableFromServer", "i", kScene, true, false},
    {ScriptFunction::OnDieMonsterFromServer, "OnDieMonsterFromServer", "s", kScene, true, false},
    {ScriptFunction::OnInteractionEnable, "OnInteractionEnable", "ib", kScene, true, false},
    {ScriptFunction::OnMonsterProcessHP, "OnMonsterProcessHP", "ii", kScene, true, false},
    {ScriptFunction::OnClientSync, "OnClientSync", "ii", kScene, true, true},
    {ScriptFunction::OnLuaValue, "OnLuaValue", "s", kMain, true, true},
    {ScriptFunction::ServerNamed, nullptr, "ii", kScene, true, true},
    {ScriptFunction::MazeInteraction, nullptr, "i", kScene, true, false},
    {ScriptFunction::OnPortalMove, "OnPortalMove", "i", kScene, true, false},
    {ScriptFunction::EventBoxFunction, nullptr, "ii", kScene, true, false},
    {ScriptFunction::OnHalfFadeInOut, "OnHalfFadeInOut", nullptr, kScene, false, false},
    {ScriptFunction::TimerNamed, nullptr, nullptr, kScene, true, false},
};
// Catches a missing or an extra row but not two swapped ones. GetScriptFunctionRow indexes the
// table by enum value, so the rows must also stand in the order of ScriptFunction.
static_assert(sizeof(kScriptFunctions) / sizeof(kScriptFunctions[0]) == static_cast<std::size_t>(ScriptFunction::Count));

// Parallel to kHandlerClasses, and the cases in RegistrationBody::Run follow the same index: 1 is
// PartyHandler, cast to CParty from the party singleton. Change all three together.
constexpr const char* kHandlerGlobals[] = {"InGamePanel", "PartyHandler", "CinematicHandler", "QuestHandler"};
constexpr const char* kHandlerClasses[] = {"InGamePanel_cl", "CParty", "CutSceneManager_cl", "CQuestMgr"};

// Steps 2 to 4 of the registration, run in protected mode.
struct RegistrationBody {
    static int Run(lua_State* L) {
        // The stack is emptied here and again after the module opens, so the indexes below start
        // from a known state.
        lua_settop(L, 0);
        // Noted before the module opens, so the choice below rests on what the globals held on
        // entry. A global that already was a userdata is left untouched when registration runs
        // again.
        bool isUserdata[4];
        for (int i = 0; i < 4; ++i) {
            lua_getglobal(L, kHandlerGlobals[i]);
            isUserdata[i] = lua_type(L, -1) == LUA_TUSERDATA;
            lua_pop(L, 1);
        }
        // Called as a plain C function, not through Lua, so its result stays on this stack until
        // the next line drops it.
        luaopen_Quillmarch(L);
        lua_settop(L, 0);
        for (int i = 0; i < 4; ++i) {
            if (isUserdata[i]) continue;
            int results = 0;
            switch (i) {
                case 0: {
                    InGamePanel_cl* panel = GetInGamePanel();
                    // This continue belongs to the for loop, not the switch. Without a panel the
                    // global keeps its value, and a later registration can set it.
                    if (!panel) continue;
                    results = LUA_CallStaticFunction(L, GameScriptManager::kModuleName, kHandlerClasses[i], "Cast",
                                                     "v>v", panel);
                    break;
                }
                case 1:
                    results = LUA_CallStaticFunction(L, GameScriptManager::kModuleName, kHandlerClasses[i], "Cast",
                                                     "v>v", &CParty::GetInstance());
                    break;
                case 2:
                    // The cutscene manager may not exist yet; its global is then skipped in the
                    // same way as the panel's.
                    if (!g_pCutSceneManager) continue;
                    results = LUA_CallStaticFunction(L, GameScriptManager::kModuleName, kHandlerClasses[i], "Cast",
                                                     "v>v", g_pCutSceneManager);
                    break;
                default:
                    results = LUA_CallStaticFunction(L, GameScriptManager::kModuleName, kHandlerClasses[i], "Cast",
                                                     "v>v", &CQuestMgr::GetInstance());
                    break;
            }
            // Without exactly one result there is no value to store. Whatever was left on the
            // stack goes when Run returns with no results.
            if (results != 1) continue;
            // A cast that refuses its object answers nil. Storing that would overwrite the global,
            // so it is popped instead.
            if (!lua_isnil(L, -1))
                lua_setglobal(L, kHandlerGlobals[i]);
            else
                lua_pop(L, 1);
        }
        return 0;
    }
};

}  // namespace

// Direct lookup by enum value. Anything outside the 41 rows, such as Count itself, gets row 0
// (InitScript) instead of a read past the table; a negative value becomes a huge index and ends
// there too.
const ScriptFunctionRow& GetScriptFunctionRow(ScriptFunction id) {
    const auto index = static_cast<std::size_t>(id);
    return kScriptFunctions[index < std::size(kScriptFunctions) ? index : 0];
}

// Built on the first call and kept at one address, which matters because RegisterCallbacks hands
// that address to the engine.
GameScriptManager& GameScriptManager::GetInstance() {
    static GameScriptManager instance;
    return instance;
}

// Until this has run, neither module registration nor proxy creation reaches this class. Release
// undoes it.
void GameScriptManager::RegisterCallbacks() {
    IVScriptManager::OnRegisterScriptFunctions.RegisterCallback(this);
    IVScriptManager::OnScriptProxyCreation.RegisterCallback(this);
}

// Disposes each script before dropping the manager's pointer to it, and skips one that is already
// disposed so that it isn't disposed twice. The callbacks are static members, so they are
// deregistered even when no script manager exists.
void GameScriptManager::Release() {
    if (IVScriptManager* manager = Vision::GetScriptManager()) {
        if (IVScriptInstance* game = manager->GetGameScript()) {
            if (!game->IsDisposed()) game->DisposeObject();
            manager->SetGameScript(nullptr);
        }
        if (IVScriptInstance* scene = manager->GetSceneScript()) {
            if (!scene->IsDisposed()) scene->DisposeObject();
            manager->SetSceneScript(nullptr);
        }
    }
    IVScriptManager::OnScriptProxyCreation.DeregisterCallback(this);
    IVScriptManager::OnRegisterScriptFunctions.DeregisterCallback(this);
}

void GameScriptManager::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    if (!data) return;
    // The sender's address tells the two events apart. The cast to VScriptProxyCreationData below
    // is valid only because the sender has been matched first; data from any other sender is
    // ignored.
    if (data->m_pSender == &IVScriptManager::OnRegisterScriptFunctions)
        OnRegisterScriptFunctions();
    else if (data->m_pSender == &IVScriptManager::OnScriptProxyCreation)
        OnScriptProxyCreation(static_cast<VScriptProxyCreationData*>(data));
}

void GameScriptManager::OnRegisterScriptFunctions() {
    IVScriptManager* manager = Vision::GetScriptManager();
    if (!manager) return;
    lua_State* L = manager->GetMasterState();
    if (!L) {
        VisError_cl::Warning(kTextNoLuaState);
        return;
    }
    char error[256] = "";
    // A Lua error raised while the module opens or a global is set comes back here as a nonzero
    // code with its text in the buffer, and is logged. Unprotected, it would end in Lua's panic
    // handler.
    if (VLua::ProtectedCall(L, &RegistrationBody::Run, nullptr, error, sizeof(error)) != 0)
        CDebugLog::ShowLog(3, kTextModuleOpenFailed, error);
}

void GameScriptManager::OnScriptProxyCreation(VScriptProxyCreationData* data) {
    // Another handler may already have supplied the proxy; a second one pushed here would disturb
    // the stack it left.
    if (data->m_bProcessed || !data->m_pInstance || !data->m_pLuaState) return;
    VTypedObject* object = data->m_pInstance;
    const char* cls = nullptr;
    // Derived before base: a CMyPlayer also passes the CPlayer test, so with the two swapped the
    // local player would reach scripts as a plain CPlayer, without its own methods.
    if (object->IsOfType(V_RUNTIME_CLASS(CMyPlayer)))
        cls = "CMyPlayer";
    else if (object->IsOfType(V_RUNTIME_CLASS(CPlayer)))
        cls = "CPlayer";
    else if (object->IsOfType(V_RUNTIME_CLASS(CNpc)))
        cls = "CNpc";
    else if (object->IsOfType(V_RUNTIME_CLASS(CMonster)))
        cls = "CMonster";
    // Objects of other types are left unprocessed and the stack is not touched.
    if (!cls) return;
    lua_State* L = data->m_pLuaState;
    const int results = LUA_CallStaticFunction(L, kModuleName, cls, "Cast", "E>E", object);
    if (results < 1) return;
    // On success the new proxy stays on top of the stack for the sender of the event, and the flag
    // says so. A nil is popped, leaving the stack as it was found and the event unprocessed.
    if (!lua_isnil(L, -1))
        data->m_bProcessed = true;
    else
        lua_pop(L, results);
}

void GameScriptManager::RunMainScript() {
    VScriptResourceManager* manager = VScriptResourceManager::GetInstance();
    if (!manager) return;
    // A script file that is already loaded is reloaded first, so the new instance runs the current
    // text of the file.
    if (VScriptResource* loaded = manager->GetResourceByName(kMainScriptFile)) loaded->Reload();
    IVScriptInstance* instance = manager->CreateScriptInstanceFromFile(kMainScriptFile);
    // Set even when creation failed, so a null replaces the earlier main script. It also has to
    // precede InitScript, which CallRow looks up in the manager's game script.
    manager->SetGameScript(instance);
    if (!instance) return;
    // Starts at 0 so that a script which returns nothing counts as failed. The warning therefore
    // covers a missing InitScript, an error inside it and a false result.
    int result = 0;
    const bool ok = CallScriptFunction(ScriptFunction::InitScript, CGeneral::GetInstance().GetRootDirectory(), &result);
    if (!ok || result == 0) VisError_cl::Warning(kTextInitScriptFailed);
}

void GameScriptManager::RunSceneScript(const char* fileName) {
    VScriptResourceManager* manager = VScriptResourceManager::GetInstance();
    if (!manager || !fileName || !*fileName) return;
    VScriptResource* resource = manager->GetResourceByName(fileName);
    if (resource)
        resource->Reload();
    else
        resource = manager->LoadScriptFile(fileName);
    // Unlike RunMainScript, both failure paths return before SetSceneScript, so the scene script
    // that was set earlier stays in place.
    if (!resource) {
        CDebugLog::ShowLog(1, kTextSceneScriptFailed, fileName);
        return;
    }
    IVScriptInstance* instance = resource->CreateScriptInstance();
    if (!instance) {
        CDebugLog::ShowLog(1, kTextSceneScriptFailed, fileName);
        return;
    }
    // Must come before the call below, since OnStartSceneScript is looked up in the manager's
    // scene script.
    manager->SetSceneScript(instance);
    if (!CallScriptFunction(ScriptFunction::OnStartSceneScript, GetMyPlayer(), &CParty::GetInstance()))
        CDebugLog::ShowLog(1, kTextStartSceneFailed, fileName);
}

void GameScriptManager::ExecuteEventBoxTrigger(int a, int b, int c, int d) {
    CDebugLog::ShowLog(1, kTextEventBoxReport, a, b, c, d);
    IVScriptManager* manager = Vision::GetScriptManager();
    // A world without a scene script ends quietly here. The failure text below then means that a
    // scene script exists but lacks OnTriggerSectorEvent or failed in it.
    if (!manager || !manager->GetSceneScript()) return;
    if (!CallScriptFunction(ScriptFunction::OnTriggerSectorEvent, a, b, c, d))
        CDebugLog::ShowLog(1, kTextEventBoxFailed, a, b, c, d);
}

IVScriptInstance* GameScriptManager::CreateAiScriptInstance(const char* fileName) {
    IVScriptManager* manager = Vision::GetScriptManager();
    if (!manager) return nullptr;
    IVScriptInstance* instance = manager->CreateScriptInstanceFromFile(fileName);
    if (!instance) return nullptr;
    // A static switch, not a setting of this one instance. A failed creation returns earlier and
    // leaves it as it was.
    IVScriptInstance::SetUseUniqueIDMap(true);
    return instance;
}

bool GameScriptManager::HasScriptFunction(ScriptFunction id) {
    const ScriptFunctionRow& row = GetScriptFunctionRow(id);
    // Rows that target an instance also answer false, because no instance is passed in to ask.
    if (!row.name || row.target == ScriptFunctionRow::Instance) return false;
    IVScriptManager* manager = Vision::GetScriptManager();
    if (!manager) return false;
    IVScriptInstance* target =
        row.target == ScriptFunctionRow::MainScript ? manager->GetGameScript() : manager->GetSceneScript();
    return target && target->HasFunction(row.name);
}

// Every call helper of the class ends here. The row's own name wins over the caller's, and the
// instance counts only for rows that target one. CallNamed appends a filler argument so that its
// array is never empty, and leaves it out of count: OnPlaySceneActivate arrives with one element
// and a count of 0. False means that no function was called or that the call failed.
bool GameScriptManager::CallRow(const ScriptFunctionRow& row, const char* name, IVScriptInstance* instance,
                                const VScriptArg* args, std::size_t count) {
    const char* function = row.name ? row.name : name;
    if (!function || !*function) return false;
    IVScriptInstance* target = instance;
    if (row.target != ScriptFunctionRow::Instance) {
        IVScriptManager* manager = Vision::GetScriptManager();
        if (!manager) return false;
        target = row.target == ScriptFunctionRow::MainScript ? manager->GetGameScript() : manager->GetSceneScript();
    }
    if (!target) return false;
    // Optional event functions are asked for first, so a script may leave them out without a
    // script error. Rows without the check, such as OnSpawnNpc, go straight to the call.
    if (row.checkExists && !target->HasFunction(function)) {
        if (row.logMissing) CDebugLog::ShowLog(1, kTextFunctionMissing, function);
        return false;
    }
    return target->CallFunctionArgs(function, row.format, args, count);
}

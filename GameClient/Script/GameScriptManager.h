#pragma once
// The game's side of the engine's script manager: opens the script module
// and sets the handler globals at every script-function registration, hands
// game objects to scripts as their game classes, runs the main game script,
// the scene script of each loaded world and event-box triggers, creates the
// monster AI's script instances, and is the one way the program calls a
// script function by name (ScriptFunction below).
#include "Engine/VCallback.h"
#include "Engine/VScriptManager.h"

// Every script function the program calls: kScriptFunctions (in the .cpp)
// holds each one's name, format, target script and how a missing one is met.
enum class ScriptFunction {
    InitScript,
    OnStartSceneScript,
    OnTriggerSectorEvent,        // event-box trigger: "iiii"
    OnTriggerSectorEventSwitch,  // an NPC's switch status: "iiob"
    Initial_Normal,
    OnSpawnPlayer,
    OnSpawnMonster,
    OnSpawnNpc,
    OnObjectStatus,
    OnRealDie,
    ActionEvent,  // named by a mover's action data
    OnCinematicMovieClose,
    OnTutorialActionState,
    OnQuestConditionStart,
    OnQuestConditionEnd,
    OnQuestComplete,
    OnPortalDirecting,
    OnCinemaTalkEnd,
    OnCinemaTalkGroupEnd,
    OnMazeResultEnd,
    OnCompleteNPCSpeech,
    OnSkipTutorial,
    OnTimerComplete,
    OnPlaySceneActivate,
    OnDefenceMode,
    OnSectorClearFromServer,
    OnSectorClearInfoFromServer,
    OnEnterAgain,
    OnGateOpenFromServer,
    OnPortalEnableFromServer,
    OnDieMonsterFromServer,
    OnInteractionEnable,
    OnMonsterProcessHP,
    OnClientSync,
    OnLuaValue,
    ServerNamed,          // named by the server: "ii"
    MazeInteraction,      // named by a maze interaction: "i"
    OnPortalMove,
    EventBoxFunction,     // named by an event box: "ii"
    OnHalfFadeInOut,
    TimerNamed,           // named by an in-game panel timer: no arguments
    Count
};

struct ScriptFunctionRow {
    enum Target { MainScript, SceneScript, Instance };
    ScriptFunction id;
    const char* name;    // null: the caller names the function
    const char* format;  // null: no arguments
    Target target;
    bool checkExists;    // ask the script first; a missing function is no call
    bool logMissing;     // a missing function is logged "Lua Function '%s' have't exist."
};

const ScriptFunctionRow& GetScriptFunctionRow(ScriptFunction id);

class GameScriptManager : public IVisCallbackHandler_cl {
public:
    static constexpr const char* kMainScriptFile = "Scripts/QuillmarchMain.lua";
    static constexpr const char* kModuleName = "Quillmarch";

    static GameScriptManager& GetInstance();

    void RegisterCallbacks();
    void Release();
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;

    void RunMainScript();
    void RunSceneScript(const char* fileName);
    void ExecuteEventBoxTrigger(int a, int b, int c, int d);
    // A new instance of an AI script (null without one); the unique-ID map
    // of script instances is on afterwards.
    IVScriptInstance* CreateAiScriptInstance(const char* fileName);

    // Calls a script function of the table (by its row: target, format,
    // existence check). True when the function ran and succeeded.
    template <class... Args>
    static bool CallScriptFunction(ScriptFunction id, Args... args) {
        return CallNamed(id, nullptr, nullptr, args...);
    }
    // For rows whose function the caller names.
    template <class... Args>
    static bool CallScriptFunctionNamed(ScriptFunction id, const char* name, Args... args) {
        return CallNamed(id, name, nullptr, args...);
    }
    // For rows that target a given instance (the monster's AI script).
    template <class... Args>
    static bool CallInstanceFunction(ScriptFunction id, IVScriptInstance* instance, Args... args) {
        return CallNamed(id, nullptr, instance, args...);
    }

    // The function of a row exists in its target script (rows the caller
    // names answer false).
    static bool HasScriptFunction(ScriptFunction id);

private:
    template <class... Args>
    static bool CallNamed(ScriptFunction id, const char* name, IVScriptInstance* instance, Args... args) {
        const VScriptArg list[] = {VScriptArg(args)..., VScriptArg(0)};
        return CallRow(GetScriptFunctionRow(id), name, instance, list, sizeof...(Args));
    }
    static bool CallRow(const ScriptFunctionRow& row, const char* name, IVScriptInstance* instance,
                        const VScriptArg* args, std::size_t count);

    void OnRegisterScriptFunctions();
    void OnScriptProxyCreation(VScriptProxyCreationData* data);
};

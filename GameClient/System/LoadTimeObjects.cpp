/*
 * Holds one ordered table of everything the program sets up at start and the functions that walk
 * it. RunLoadTimeList goes through the whole table once, runs each entry that has work and notes
 * its name in a journal; RunLoadTimeRegistrations makes only the engine class and console action
 * registrations. Two flags shared by both functions keep either from repeating its own walk.
 * GetLoadTimeList and GetLoadTimeJournal give read-only views of the plan and of what was walked.
 * The order of the table is the order of the work, so moving a row changes when its object is
 * first touched.
 */
#include "System/LoadTimeObjects.h"

#include <array>

#include "Camera/CLogicCamera_cl.h"
#include "Camera/CutsceneEventNames.h"
#include "Combat/CMySkillList.h"
#include "Engine/VAction.h"
#include "GameObject/Objects/CAkashicObject.h"
#include "GameObject/Objects/CDefensiveWeaponObject.h"
#include "GameObject/Objects/CDropObject.h"
#include "GameObject/Objects/CGachaEffectObject.h"
#include "GameObject/Objects/CInteractiveObject.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/Mover/CMoverEx.h"
#include "GameObject/Mover/VLocationSnapshotManager.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Objects/CPersonalShopObject.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Objects/CSocialItemObject.h"
#include "GameObject/Registry/GameObjectConsoleActions.h"
#include "Manager/CAchievementManager.h"
#include "Manager/CAttendanceCheckManager.h"
#include "Manager/CBattleArenaManager.h"
#include "Manager/CBattleOperationManager.h"
#include "Manager/CBattleRoomManager.h"
#include "Manager/CBoosterEffectManager.h"
#include "Manager/CChatCommandManager.h"
#include "Manager/CCommunityManager.h"
#include "Manager/CCustomerGradeMgr.h"
#include "Manager/CDailyMissionMgr.h"
#include "Manager/CFeralogueMgr.h"
#include "Manager/CForceMgr.h"
#include "Manager/CGameItemUseInfoManager.h"
#include "Manager/CGameNavigatorManager.h"
#include "Manager/CGeneralMessageAlarmManager.h"
#include "Manager/CHelperManager.h"
#include "Manager/CTitleManager.h"
#include "Manager/CItemCoolTimeManager.h"
#include "Manager/CItemExchangeManager.h"
#include "Manager/CItemNameAutoCompleteManager.h"
#include "Manager/CLeagueManager.h"
#include "Manager/CLoadingTipManager.h"
#include "Manager/CLoginBackgroundManager.h"
#include "Manager/CMyBroachManager.h"
#include "Manager/CMyRePackageCostumeItemManager.h"
#include "Manager/CMyRoomMgr.h"
#include "Manager/CMyRoomNoticeManager.h"
#include "Manager/CMySocketManager.h"
#include "Manager/CNetCafeBenefitManager.h"
#include "Manager/CNoticePopupManager.h"
#include "Manager/COptionManager.h"
#include "Manager/CParty.h"
#include "Manager/CPartySearchManager.h"
#include "Manager/CPhotoManager.h"
#include "Manager/CProductionLimitManager.h"
#include "Manager/CQuestMgr.h"
#include "Manager/CRaidOpenTimeManager.h"
#include "Manager/CBattlePassManager.h"
#include "Manager/CRoguelikeGameModeManager.h"
#include "Manager/CRouletteEventManager.h"
#include "Manager/CServerOptionManager.h"
#include "Manager/CSharePointManager.h"
#include "Manager/CWMAuthManager.h"
#include "Manager/CWeeklyMissionManager.h"
#include "Manager/CWorldEventManager.h"
#include "Manager/ChangemapCommand.h"
#include "Network/CPacketParser.h"
#include "Network/ContentsAdapter.h"
#include "Network/ContentsSnapshot.h"
#include "Network/RemoteSnapshot.h"
#include "Scene/CWorldModeManager.h"
#include "Scene/GameWorldManager.h"
#include "Scene/LoaderTaskTypes.h"
#include "Scene/SceneManager.h"
#include "Script/GameScriptManager.h"
#include "System/ActionContainer.h"
#include "System/CGameServerTimeManager.h"
#include "System/CNvGpuInfo.h"
#include "System/CSystemInfo.h"
#include "System/CrashHandler.h"
#include "System/GameConsoleModule.h"
#include "System/GameSoundSystem.h"
#include "System/GameVideoSystem.h"
#include "System/SoundConsoleActions.h"
#include "System/General.h"
#include "UI/Framework/ShowScaleformAction.h"
#include "UI/Framework/VUserInterfaceScaleformPanel.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/VUserInterfaceSlot.h"
#include "UI/Framework/VScaleformGamePadManager.h"

namespace {

using K = LoadTimeKind;

// The expression is taken as variable arguments, so commas inside it do not split the macro call.
// It is wrapped in a lambda without captures: nothing runs while the table is being formed, only
// when a walk calls the entry.
#define QM_BUILT(STEP, NAME, ...) {STEP, K::Built, NAME, [] { __VA_ARGS__; }}
// The entry is run for the effect of calling GetInstance; the returned object is ignored. The name
// is made from the class name by the preprocessor, so renaming a class also changes its text in
// the journal.
#define QM_INSTANCE(STEP, CLASS) {STEP, K::Built, #CLASS, [] { CLASS::GetInstance(); }}
// Registration entries, from this macro and from QM_ACTION, are the ones RunLoadTimeRegistrations
// picks out. Both macros give the entry a function, and that walk relies on it.
#define QM_TYPE(STEP, CLASS) {STEP, K::Registration, #CLASS, [] { V_REGISTER_CLASS(CLASS); }}
// An action type and its console action in a module.
#define QM_ACTION(STEP, CLASS, ACTION, HELP, MODULE)                       \
    {STEP, K::Registration, #CLASS " \"" ACTION "\"", [] {                 \
         V_REGISTER_CLASS(CLASS);                                          \
         (MODULE).RegisterScriptAction(ACTION, V_RUNTIME_CLASS(CLASS), HELP); \
     }}
// Nothing has to be run for a static entry, hence the null function. It still keeps its place in
// the order and is written to the journal.
#define QM_STATIC(STEP, NAME) {STEP, K::Static, NAME, nullptr}
// An absent entry also has a null function, but the walk skips it before the journal. It documents
// a step for which nothing is built.
#define QM_ABSENT(STEP, NAME) {STEP, K::Absent, NAME, nullptr}

// Rows run from top to bottom. The step number groups them for the reader and is not used by the
// functions below, so changing the number alone moves nothing. An action's name joins the class
// and the quoted command, as in ActionContainer "list", and its module is fetched when the row
// runs. A new manager that needs another one during construction belongs below it.
constexpr LoadTimeEntry kLoadTimeList[] = {
    // 1. Crash handling records (zero-initialised with the program).
    QM_STATIC(1, "crash handling records"),
    // 2. System information.
    QM_INSTANCE(2, CSystemInfo),
    // 3. Names of the packed archives (a constant table).
    QM_STATIC(3, "packed archive names data12 data13 data73 data02"),
    // 4. Display formatting, media services, world, scripts, scene callbacks.
    QM_STATIC(4, "CStringUtil"),
    QM_INSTANCE(4, GameSoundSystem),
    QM_INSTANCE(4, GameVideoSystem),
    QM_INSTANCE(4, GameWorldManager),
    QM_INSTANCE(4, GameScriptManager),
    QM_STATIC(4, "scene callback set"),
    // The preload listener's handler would have no effect and nothing fires
    // its callback: not built.
    QM_ABSENT(4, "preload listener"),
    // 5. The client's engine callback object.
    QM_ABSENT(5, "client engine callback"),
    // 6. Cutscene event names.
    QM_BUILT(6, "cutscene event name table", GetCutsceneEventNames()),
    // 7. The game classes known to the engine.
    QM_TYPE(7, CLogicCamera_cl),
    QM_TYPE(7, CAkashicObject),
    QM_TYPE(7, CDefensiveWeaponObject),
    QM_TYPE(7, CGachaEffectObject),
    QM_TYPE(7, CInteractiveObject),
    QM_TYPE(7, CDropObject),
    QM_TYPE(7, CMonster),
    QM_TYPE(7, CMoverEx),
    QM_TYPE(7, CMyPlayer),
    QM_TYPE(7, CNpc),
    QM_TYPE(7, CPersonalShopObject),
    QM_TYPE(7, CPlayer),
    QM_TYPE(7, CSocialItemObject),
    QM_INSTANCE(7, VLocationSnapshotManager_cl),
    // 8. Console actions.
    QM_ACTION(8, ActionContainer, "list", "[<modulename>]", GetEngineModule()),
    QM_ACTION(8, GameObjectAction, "GameObjectList", nullptr, GetEngineModule()),
    QM_ACTION(8, MonsterListAction, "MonsterList", nullptr, GetEngineModule()),
    QM_ACTION(8, ChangemapCommand, "changemap", "[<mapid> <roomid>]", GetGameConsoleModule()),
    // 9. Damage numbers and the loader task types.
    QM_STATIC(9, "VDamageVisualizer"),
    QM_TYPE(9, LoadAnimDataTask_cl),
    QM_TYPE(9, LoadTextureTask_cl),
    // 11. The panel manager.
    {11, K::Built, "VUserInterfaceScaleformPanelManager", [] { VUserInterfaceScaleformPanelManager::GlobalManager(); }},
    // 12. User interface registrations.
    QM_ACTION(12, ShowScaleformAction, "ShowScaleform", nullptr, GetEngineModule()),
    QM_TYPE(12, VUserInterfaceItem),
    // 13. The batch object.
    QM_ABSENT(13, "batch object"),
    // 14. The managers, then the system log, the graphics reader and the
    // crash handler.
    QM_INSTANCE(14, COptionManager),
    QM_INSTANCE(14, CGeneral),
    QM_INSTANCE(14, CParty),
    QM_INSTANCE(14, CQuestMgr),
    QM_INSTANCE(14, CDailyMissionMgr),
    QM_INSTANCE(14, CWeeklyMissionManager),
    QM_INSTANCE(14, CFeralogueMgr),
    QM_INSTANCE(14, CTitleManager),
    QM_INSTANCE(14, CCommunityManager),
    QM_INSTANCE(14, CAchievementManager),
    QM_INSTANCE(14, CHelperManager),
    QM_INSTANCE(14, CPartySearchManager),
    QM_INSTANCE(14, CGameNavigatorManager),
    QM_INSTANCE(14, CGeneralMessageAlarmManager),
    QM_INSTANCE(14, CGameItemUseInfoManager),
    QM_INSTANCE(14, CChatCommandManager),
    QM_INSTANCE(14, CCustomerGradeMgr),
    QM_INSTANCE(14, CLeagueManager),
    QM_INSTANCE(14, CMyRoomMgr),
    QM_INSTANCE(14, CBoosterEffectManager),
    QM_INSTANCE(14, CGameServerTimeManager),
    QM_INSTANCE(14, CAttendanceCheckManager),
    QM_INSTANCE(14, CNoticePopupManager),
    QM_INSTANCE(14, CItemNameAutoCompleteManager),
    QM_INSTANCE(14, CItemExchangeManager),
    QM_INSTANCE(14, CItemCoolTimeManager),
    QM_INSTANCE(14, CProductionLimitManager),
    QM_INSTANCE(14, CMySocketManager),
    QM_INSTANCE(14, CMyBroachManager),
    QM_INSTANCE(14, CMyRePackageCostumeItemManager),
    QM_INSTANCE(14, CLoadingTipManager),
    QM_INSTANCE(14, CServerOptionManager),
    QM_INSTANCE(14, CRouletteEventManager),
    QM_INSTANCE(14, CWorldModeManager),
    QM_INSTANCE(14, CRoguelikeGameModeManager),
    QM_INSTANCE(14, CNetCafeBenefitManager),
    QM_INSTANCE(14, CForceMgr),
    QM_INSTANCE(14, CMyRoomNoticeManager),
    QM_INSTANCE(14, CRaidOpenTimeManager),
    QM_INSTANCE(14, CBattleArenaManager),
    QM_INSTANCE(14, CBattleOperationManager),
    QM_INSTANCE(14, CBattleRoomManager),
    QM_INSTANCE(14, CWorldEventManager),
    QM_INSTANCE(14, CPhotoManager),
    QM_INSTANCE(14, CLoginBackgroundManager),
    QM_INSTANCE(14, CBattlePassManager),
    QM_STATIC(14, "CTableManager"),
    QM_INSTANCE(14, CMySkillList),
    QM_INSTANCE(14, CPacketParser),
    QM_INSTANCE(14, CSharePointManager),
    QM_STATIC(14, "CUISoundManager"),
    QM_INSTANCE(14, VScaleformGamePadManager),
    QM_STATIC(14, "main camera reference"),
    QM_INSTANCE(14, SceneManager),
    QM_INSTANCE(14, UIManager),
    QM_INSTANCE(14, CWMAuthManager),
    QM_INSTANCE(14, ContentsSnapshot),
    QM_INSTANCE(14, ContentsAdapter),
    QM_INSTANCE(14, RemoteSnapshot),
    QM_STATIC(14, "application object reference"),
    QM_BUILT(14, "LogSystemInformation", LogSystemInformation()),
    QM_BUILT(14, "CNvGpuInfo", CNvGpuInfo::GetInstance().Init()),
    QM_BUILT(14, "InstallCrashHandler", InstallCrashHandler("QM")),
    // 15. The HUD's holder, which places the one-shot particle effects: the
    // particle effect spawner (ParticleEffectSpawner), whose operations are
    // the class's own and need no object built.
    QM_STATIC(15, "GameHUD"),
    // 16. Sound console actions.
    QM_ACTION(16, SoundListAction, "SoundList", nullptr, GetEngineModule()),
    QM_ACTION(16, BSoundVolumeAction, "BSoundVolume", "<volume>", GetEngineModule()),
    QM_ACTION(16, EventSoundVolumeAction, "EventSoundVolume", "<volume>", GetEngineModule()),
    QM_ACTION(16, OperationVolumeAction, "OperationSoundVolume", "<volume>", GetEngineModule()),
    // 17. Each source file's copy of the program directory.
    QM_ABSENT(17, "program directory texts"),
};

#undef QM_BUILT
#undef QM_INSTANCE
#undef QM_TYPE
#undef QM_ACTION
#undef QM_STATIC
#undef QM_ABSENT

// Counts all rows, including absent ones, so it is an upper limit for the journal. With the four
// absent rows of the table, a full walk fills kEntryCount - 4 places.
constexpr std::size_t kEntryCount = std::size(kLoadTimeList);
// Holds pointers to the rows' names and no copies. The names are string literals, so the pointers
// stay valid.
std::array<const char*, kEntryCount> g_journal{};
// Number of filled places, and at the same time the index of the next free one.
std::size_t g_journalCount = 0;
// These two flags are plain variables without a lock, so the two run functions must not be called
// from several threads at once.
bool g_listWalked = false;
bool g_registrationsMade = false;

}  // namespace

// Does the complete set-up on the first call and returns at once on later ones. Because the list
// is walked a single time, the journal gets at most one name per row and cannot outgrow its array.
void RunLoadTimeList() {
    if (g_listWalked) return;
    // Set before the loop, so an entry that calls back into this function returns immediately and
    // does not start a second walk.
    g_listWalked = true;
    // The full walk includes the registration rows, so a later call of RunLoadTimeRegistrations
    // has nothing to do and returns.
    g_registrationsMade = true;
    for (const LoadTimeEntry& entry : kLoadTimeList) {
        // Skipped before the journal line, which is what keeps absent rows out of the journal.
        if (entry.kind == K::Absent) continue;
        // The test is needed for static rows, whose function is null.
        if (entry.run) entry.run();  // registrations made before are not made twice
        // The name is written after the entry has run, so a name in the journal means that its
        // step came to an end. While an entry is running, the last name is that of the step before
        // it.
        g_journal[g_journalCount++] = entry.name;
    }
}

// For callers that need the classes and console actions known without building the managers. It
// writes nothing to the journal, which records the full walk only.
void RunLoadTimeRegistrations() {
    if (g_registrationsMade) return;
    // Set before the loop for the same reason as in RunLoadTimeList: a nested call must find the
    // work already claimed.
    g_registrationsMade = true;
    for (const LoadTimeEntry& entry : kLoadTimeList)
        if (entry.kind == K::Registration) entry.run();
}

// The view covers the whole table, absent rows included, and can be used before anything has been
// run.
std::span<const LoadTimeEntry> GetLoadTimeList() { return kLoadTimeList; }

// The view covers only the filled part, so it is empty before the walk. Its length is fixed when
// it is made: a view taken earlier does not grow with the journal, so ask again after the walk.
std::span<const char* const> GetLoadTimeJournal() { return {g_journal.data(), g_journalCount}; }

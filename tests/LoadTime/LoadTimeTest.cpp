// The load-time list walked as `main` walks it, in a copy of the sample
// client root: the construction order, the work done in its places (system
// log, crash handler), and the console after start-up.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Camera/CutsceneEventNames.h"
#include "Engine/VAction.h"
#include "Engine/VType.h"
#include "Engine/VisFile.h"
#include "Engine/Vision.h"
#include "Engine/VisionAppHelpers.h"
#include "GameObject/Registry/GameObjectConsoleActions.h"
#include "GamePlugin/CDebugLog.h"
#include "Support/TestSupport.h"
#include "System/CSystemInfo.h"
#include "System/ClientLifecycle.h"
#include "System/CrashHandler.h"
#include "System/GameConsoleModule.h"
#include "System/LoadTimeObjects.h"
#include "System/QMFramework.h"
#include "Win32/Time.h"
#include "Win32/Window.h"
#include "Support/TestPaths.h"

namespace {

// Copies the sample client root into a temporary directory, walks the load-time list there once
// before the first test, and keeps a copy of the log it produced. The tests then compare what the
// walk left behind with fixed expectations: the list and journal, the type registry, the log and
// the console. All of that state belongs to the whole process, so the order of the tests matters.
// The console test expects the game's module to be absent, while the last test starts the client,
// which registers that module, and then shuts it down and unregisters it.
qmtest::TempDir* g_root = nullptr;
// Taken straight after the walk, because the start-up test clears the shared log; a test that
// reads CDebugLog later would not see the lines of the walk.
std::vector<std::string> g_historyAtLoad;

// Walks the list once for the whole program, in the client root.
class LoadTimeEnvironment : public testing::Environment {
public:
    // The order is deliberate: the copy must exist before chdir can enter it, and both the working
    // directory and the application directory point to it before the walk starts. The log is
    // cleared last, so that index 0 of the saved history is the first line the walk wrote.
    void SetUp() override {
        g_root = new qmtest::TempDir();
        qmtest::CopyTree(QM_SAMPLE_ROOT, g_root->path());
        // FAIL records a fatal failure and returns from SetUp, so the walk never runs in the
        // directory the program happened to be started from.
        if (chdir(g_root->path().c_str()) != 0) FAIL() << "no client root";
        VBaseAppHelpers::SetApplicationDir(g_root->path().c_str());
        CDebugLog::ClearAll();
        RunLoadTimeList();
        g_historyAtLoad = CDebugLog::GetHistory();
    }
    // The process leaves the temporary root before its TempDir object is destroyed, so it is not
    // standing in that directory at that moment. If it cannot leave, the object is kept.
    void TearDown() override {
        if (chdir("/") != 0) return;
        delete g_root;
    }
};
// The variable exists so that the registration runs during static initialisation, before the tests
// are started. GoogleTest takes ownership of the environment and deletes it, so nothing here may
// do so.
const auto* const g_environment = testing::AddGlobalTestEnvironment(new LoadTimeEnvironment);

// One row serves two expectations: every row must appear in GetLoadTimeList, but a row marked
// absent must not appear in GetLoadTimeJournal. When an area gets built, its flag has to change
// here along with its kind in the list.
struct Expected {
    const char* name;
    bool absent;  // its area is not built yet
};

// Every named entry, in the order the objects and registrations come.
const Expected kOrder[] = {
    {"crash handling records", false},
    {"CSystemInfo", false},
    {"packed archive names data12 data13 data73 data02", false},
    {"CStringUtil", false},
    {"GameSoundSystem", false},
    {"GameVideoSystem", false},
    {"GameWorldManager", false},
    {"GameScriptManager", false},
    {"scene callback set", false},
    {"preload listener", true},
    {"client engine callback", true},
    {"cutscene event name table", false},
    {"CLogicCamera_cl", false},
    {"CAkashicObject", false},
    {"CDefensiveWeaponObject", false},
    {"CGachaEffectObject", false},
    {"CInteractiveObject", false},
    {"CDropObject", false},
    {"CMonster", false},
    {"CMoverEx", false},
    {"CMyPlayer", false},
    {"CNpc", false},
    {"CPersonalShopObject", false},
    {"CPlayer", false},
    {"CSocialItemObject", false},
    {"VLocationSnapshotManager_cl", false},
    {"ActionContainer \"list\"", false},
    {"GameObjectAction \"GameObjectList\"", false},
    {"MonsterListAction \"MonsterList\"", false},
    {"ChangemapCommand \"changemap\"", false},
    {"VDamageVisualizer", false},
    {"LoadAnimDataTask_cl", false},
    {"LoadTextureTask_cl", false},
    {"VUserInterfaceScaleformPanelManager", false},
    {"ShowScaleformAction \"ShowScaleform\"", false},
    {"VUserInterfaceItem", false},
    {"batch object", true},
    {"COptionManager", false},
    {"CGeneral", false},
    {"CParty", false},
    {"CQuestMgr", false},
    {"CDailyMissionMgr", false},
    {"CWeeklyMissionManager", false},
    {"CFeralogueMgr", false},
    {"CTitleManager", false},
    {"CCommunityManager", false},
    {"CAchievementManager", false},
    {"CHelperManager", false},
    {"CPartySearchManager", false},
    {"CGameNavigatorManager", false},
    {"CGeneralMessageAlarmManager", false},
    {"CGameItemUseInfoManager", false},
    {"CChatCommandManager", false},
    {"CCustomerGradeMgr", false},
    {"CLeagueManager", false},
    {"CMyRoomMgr", false},
    {"CBoosterEffectManager", false},
    {"CGameServerTimeManager", false},
    {"CAttendanceCheckManager", false},
    {"CNoticePopupManager", false},
    {"CItemNameAutoCompleteManager", false},
    {"CItemExchangeManager", false},
    {"CItemCoolTimeManager", false},
    {"CProductionLimitManager", false},
    {"CMySocketManager", false},
    {"CMyBroachManager", false},
    {"CMyRePackageCostumeItemManager", false},
    {"CLoadingTipManager", false},
    {"CServerOptionManager", false},
    {"CRouletteEventManager", false},
    {"CWorldModeManager", false},
    {"CRoguelikeGameModeManager", false},
    {"CNetCafeBenefitManager", false},
    {"CForceMgr", false},
    {"CMyRoomNoticeManager", false},
    {"CRaidOpenTimeManager", false},
    {"CBattleArenaManager", false},
    {"CBattleOperationManager", false},
    {"CBattleRoomManager", false},
    {"CWorldEventManager", false},
    {"CPhotoManager", false},
    {"CLoginBackgroundManager", false},
    {"CBattlePassManager", false},
    {"CTableManager", false},
    {"CMySkillList", false},
    {"CPacketParser", false},
    {"CSharePointManager", false},
    {"CUISoundManager", false},
    {"VScaleformGamePadManager", false},
    {"main camera reference", false},
    {"SceneManager", false},
    {"UIManager", false},
    {"CWMAuthManager", false},
    {"ContentsSnapshot", false},
    {"ContentsAdapter", false},
    {"RemoteSnapshot", false},
    {"application object reference", false},
    {"LogSystemInformation", false},
    {"CNvGpuInfo", false},
    {"InstallCrashHandler", false},
    {"GameHUD", false},
    {"SoundListAction \"SoundList\"", false},
    {"BSoundVolumeAction \"BSoundVolume\"", false},
    {"EventSoundVolumeAction \"EventSoundVolume\"", false},
    {"OperationVolumeAction \"OperationSoundVolume\"", false},
    {"program directory texts", true},
};

// The list says what is planned and the journal says what was really done, so both are checked
// against the same table. Names are gathered as std::string to make the vectors compare by text
// and not by pointer.
TEST(LoadTime, ListAndJournalFollowTheOrder) {
    std::vector<std::string> listed, journal, expectedAll, expectedBuilt;
    for (const auto& entry : GetLoadTimeList()) listed.push_back(entry.name);
    for (const char* name : GetLoadTimeJournal()) journal.push_back(name);
    for (const Expected& e : kOrder) {
        expectedAll.push_back(e.name);
        // Leaving out the absent rows closes the gap. After "scene callback set" come two absent
        // rows, so the journal is expected to go straight on to "cutscene event name table", while
        // the full list still has both rows between them.
        if (!e.absent) expectedBuilt.push_back(e.name);
    }
    EXPECT_EQ(listed, expectedAll);
    EXPECT_EQ(journal, expectedBuilt);
    // The EXPECT checks above do not end the test when the lengths differ, so the loop stops at
    // the shorter of the two and cannot index past either one.
    for (std::size_t i = 0; i < GetLoadTimeList().size() && i < std::size(kOrder); ++i)
        EXPECT_EQ(GetLoadTimeList()[i].kind == LoadTimeKind::Absent, kOrder[i].absent) << kOrder[i].name;
    // The steps never go back.
    int step = 0;
    for (const auto& entry : GetLoadTimeList()) {
        // Neighbours may share a step, but a later entry may not have a lower one: 1, 1, 2 passes
        // and 1, 2, 1 fails at the third entry.
        EXPECT_GE(entry.step, step) << entry.name;
        step = entry.step;
    }
    // A second walk does nothing.
    RunLoadTimeList();
    // The journal would grow if any entry were done again, so an unchanged size shows that the
    // repeated call added nothing.
    EXPECT_EQ(GetLoadTimeJournal().size(), expectedBuilt.size());
}

// What the walk made known: the loader task types and the item slot type by
// name (none created by name), and the cutscene event names in order.
TEST(LoadTime, TheEngineKnowsTheLoaderTasksTheItemSlotAndTheCutsceneEventNames) {
    for (const char* task : {"LoadAnimDataTask_cl", "LoadTextureTask_cl"}) {
        const VType* type = VTypeManager::FindType(task);
        // This has to be an ASSERT, since the type pointer is dereferenced on the next line.
        ASSERT_NE(type, nullptr) << task;
        EXPECT_TRUE(type->IsDerivedFrom("VThreadedTask")) << task;
        // Being found and being creatable are separate things: the lookup above succeeds, yet
        // creation by name must give null for the same type.
        EXPECT_EQ(VTypeManager::CreateObject(task), nullptr) << task;
    }
    const VType* item = VTypeManager::FindType("VUserInterfaceItem");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->IsDerivedFrom("VisTypedEngineObject_cl"));
    EXPECT_EQ(VTypeManager::CreateObject("VUserInterfaceItem"), nullptr);

    std::vector<std::string> names;
    // The names are copied into std::string so that a single comparison covers spelling, order and
    // number. An added, dropped or moved event name fails here.
    for (const VString& name : GetCutsceneEventNames()) names.emplace_back(name.AsChar());
    EXPECT_EQ(names, (std::vector<std::string>{
                         "PlayEffect", "Sound", "PlayActor", "FadeInOut", "VisiblePlayers", "ChangeLabel", "MuteBGM",
                         "RemoveActor", "VisibleActor", "PlayPrefab", "VisibleMonsterAll", "EulerAnglesActor",
                         "OrientationActor", "FlashController", "MyPlayerAction", "FadeIn", "FadeOut",
                         "VisibleLight", "EssenceofSoul", "ScreenMask", "Movie"}));
}

// Reads the copy saved by the environment and not the live log, so the result does not depend on
// what other tests have logged or cleared.
TEST(LoadTime, SystemLogThenCrashHandler) {
    EXPECT_TRUE(CSystemInfo::GetInstance().IsInitialized());
    EXPECT_TRUE(IsCrashHandlerInstalled());
    // Guards the reads of index 0 and index 4 below; with fewer than five lines the test ends
    // here.
    ASSERT_GE(g_historyAtLoad.size(), 5u);
    // Calling rfind with position 0 can match only at the start of the string, so a result of 0
    // means "starts with". Only the label is compared, because the rest of the line depends on the
    // machine.
    EXPECT_EQ(g_historyAtLoad[0].rfind("Computer: ", 0), 0u);
    EXPECT_EQ(g_historyAtLoad[4].rfind("OS Version: ", 0), 0u);
}

// Copies the console lines into a plain vector that can be compared with a literal one. Output
// collects over several commands, so callers clear it before the command they want to look at.
std::vector<std::string> Output() {
    std::vector<std::string> lines;
    for (const auto& line : VAction::GetConsoleOutput()) lines.push_back(line);
    return lines;
}

// Matches a whole line exactly; a line that merely contains the text does not count.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Needs the console as the walk left it, with Engine as its one module. It therefore relies on
// start-up not having run yet, or on the game's module having been unregistered again afterwards.
TEST(LoadTime, ConsoleActions) {
    VActionManager& console = Vision::GetActionManager();
    VAction::ClearConsoleOutput();
    EXPECT_TRUE(console.Execute("list"));
    EXPECT_EQ(Output(), (std::vector<std::string>{"Module: Engine (Engine actions)",
                                                  "List <modulename> for list of actions in module."}));
    VAction::ClearConsoleOutput();
    // An unknown module still counts as a handled command: Execute returns true, and the warning
    // in the output is the only sign of the miss.
    EXPECT_TRUE(console.Execute("list Nowhere"));
    EXPECT_EQ(Output().front(), "Warning: Module Nowhere not found!");
    VAction::ClearConsoleOutput();
    // Both the command and the module name are found regardless of case, while the heading prints
    // the registered spelling "Engine".
    EXPECT_TRUE(console.Execute("LIST engine"));
    // The actions appear in the order in which the walk registered them, so moving one in the
    // load-time list changes this output. "changemap" was constructed by the walk as well but is
    // not listed, as it belongs to the game's own module.
    EXPECT_EQ(Output(), (std::vector<std::string>{"Module Engine (Engine actions)", "  list", "  GameObjectList",
                                                  "  MonsterList", "  ShowScaleform", "  SoundList",
                                                  "  BSoundVolume", "  EventSoundVolume",
                                                  "  OperationSoundVolume"}));

    // The starting values are saved because the test does not assume them. Each command flips its
    // own flag and leaves the other alone, and a second GameObjectList brings that flag back to
    // where it began.
    const std::uint8_t objects = g_bShowGameObjectList, monsters = g_bShowMonsterList;
    EXPECT_TRUE(console.Execute("GameObjectList"));
    EXPECT_NE(g_bShowGameObjectList, objects);
    EXPECT_EQ(g_bShowMonsterList, monsters);
    EXPECT_TRUE(console.Execute("MonsterList"));
    EXPECT_NE(g_bShowMonsterList, monsters);
    EXPECT_TRUE(console.Execute("GameObjectList"));
    EXPECT_EQ(g_bShowGameObjectList, objects);

    // The game module is not there before start-up registers it.
    EXPECT_FALSE(console.Execute("changemap 1 2"));
}

// Runs a full start-up and shutdown in the process the other tests share, so it ends by undoing
// what it changed in the clock, the application reference and the console.
TEST(LoadTime, StartUpRegistersTheGameModuleAndPutsBackCrashHandlers) {
    // A plug-in replaces a crash handler after install.
    struct sigaction other {};
    // A lambda without captures converts to the plain function pointer that sa_handler needs. It
    // differs from the installed handler, which is what start-up has to notice.
    other.sa_handler = [](int) { _exit(42); };
    sigaction(SIGBUS, &other, nullptr);
    // Cleared after the handler was replaced and before start-up, so the "put back" line found
    // below can only come from InitClient or the check that follows it.
    CDebugLog::ClearAll();
    Win32Clock::SetManual(true);
    Win32Window::ResetAll();

    ASSERT_TRUE(InitClient());
    EXPECT_EQ(CheckCrashHandlers(), 0);  // already put back by start-up
    // The data directories of the sample's loose layout, in search order:
    // the application's, then the world manager's (the loose asset folders;
    // the shared archive is not there).
    EXPECT_EQ(VisFile_cl::GetDataDirectories(),
              (std::vector<std::string>{".", g_root->path(), "../Assets", "../Assets/Scenes"}));
    const auto history = CDebugLog::GetHistory();
    EXPECT_TRUE(Has(history, "CrashHandler>> the SIGBUS handler was replaced; put back"));

    VActionManager& console = Vision::GetActionManager();
    VAction::ClearConsoleOutput();
    // The output is searched for one line, as Engine is registered too and appears in the same
    // listing.
    EXPECT_TRUE(console.Execute("list"));
    EXPECT_TRUE(Has(Output(), "Module: Quillmarch (This module contains some classes)"));
    VAction::ClearConsoleOutput();
    EXPECT_TRUE(console.Execute("list Quillmarch"));
    EXPECT_EQ(Output(), (std::vector<std::string>{"Module Quillmarch (This module contains some classes)",
                                                  "  changemap"}));
    VAction::ClearConsoleOutput();
    // Without its two arguments the command fails and prints its usage. With 12 as the map id and
    // 3 as the room id it succeeds.
    EXPECT_FALSE(console.Execute("changemap"));
    EXPECT_EQ(Output(), std::vector<std::string>{"Warning: changemap <mapid> <roomid>"});
    EXPECT_TRUE(console.Execute("changemap 12 3"));

    ShutdownClient();
    EXPECT_TRUE(VisFile_cl::GetDataDirectories().empty());
    // The global reference is cleared only after ShutdownClient has returned. The timers are then
    // removed before the clock leaves manual mode.
    g_spApplication = nullptr;
    Win32Clock::KillAllTimers();
    Win32Clock::SetManual(false);
    // The console as the program loaded it: without the game's module.
    console.UnregisterModule(&GetGameConsoleModule());
}

}  // namespace

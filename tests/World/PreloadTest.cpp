// Character preloading: the files each entry point hands to the loader
// scheduler, in order, with their keep modes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Engine/VResourceSnapshot.h"
#include "Engine/VisFile.h"
#include "Engine/VisLoadableResources.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "Manager/CBattleArenaManager.h"
#include "Manager/CParty.h"
#include "Scene/VLoaderTaskScheduler.h"
#include "Scene/WorldResourceHandler.h"
#include "Support/LocalPlayer.h"
#include "Support/TableRows.h"
#include "Support/TestSupport.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_GESTURE.h"
#include "Engine/VisResourceSystem.h"
#include "System/ResourceManagers.h"
#include "Table/Rows/TB_MONSTER.h"
#include "Table/Rows/TB_MONSTER_PARTS.h"
#include "Table/Rows/TB_NPC.h"
#include "Table/Rows/TB_NPC_PARTS.h"
#include "Support/TestPaths.h"

namespace {

// The names carry neither the class prefix nor the extension: "N_Stand" becomes
// "Character/Player/Warrior/Warrior_N_Stand.anim". SetUp writes one file per entry and the first
// test compares the job list in this order, so reordering the array means the handler's order has
// to match it. There are 15 entries, which the last test counts on in its total of 19.
constexpr const char* kBasic[] = {"N_Stand",          "N_Idle_01",        "N_Idle_02",       "N_Run_F",
                                  "N_Run_F_End",      "N_Jump_Start_F",   "N_Jump_Loop_F",   "N_Jump_Land_C",
                                  "N_Dash_Start",     "N_Dash_Loop",      "N_Dash_End",      "N_Dash_Jump_Start",
                                  "N_Dash_Jump_Loop", "N_Dash_Jump_End",  "N_B_Mode"};

// The code under test works on process-wide state: the tables, the data directories, the party,
// the spawn boxes and the global scheduler pointer. SetUp fills what the tests share and TearDown
// empties it again, so no test sees rows or jobs of the one before.
class Preloading : public ::testing::Test {
protected:
    void SetUp() override {
        CDebugLog::ClearAll();
        auto warrior = std::make_unique<TB_CHARACTER_INFO>();
        warrior->key = 1000;
        warrior->resourceName = L"Warrior";
        auto mage = std::make_unique<TB_CHARACTER_INFO>();
        // Key 2000 is the row of class 2: a local player with SetClass(2) gets the Mage files, and
        // key 1000 serves class 1 in the same way. Class 5 has no row and serves as the failing
        // case.
        mage->key = 2000;
        mage->resourceName = L"Mage";
        qmtest::LoadTableRows<TB_CHARACTER_INFO>({*warrior, *mage});
        auto wave = std::make_unique<TB_GESTURE>();
        wave->key = 1000;
        // With play kind 1 just the first animation is scheduled. The second slot is filled so
        // that a handler reading all slots would add a G_Unused job and fail the comparison.
        wave->playKind = 1;
        wave->anims[0] = L"G_Wave";
        wave->anims[1] = L"G_Unused";
        auto sit = std::make_unique<TB_GESTURE>();
        sit->key = 1002;
        // With play kind 2 the first three slots are scheduled in slot order: start, loop, end.
        sit->playKind = 2;
        sit->anims[0] = L"G_Sit_Start";
        sit->anims[1] = L"G_Sit_Loop";
        sit->anims[2] = L"G_Sit_End";
        qmtest::LoadTableRows<TB_GESTURE>({*wave, *sit});
        auto wolf = std::make_unique<TB_MONSTER_PARTS>();
        wolf->key = 300;
        wolf->modelName = L"Mob/Wolf";
        wolf->animationName = L"0";
        auto bear = std::make_unique<TB_MONSTER_PARTS>();
        bear->key = 301;
        bear->modelName = L"Mob/Bear";
        // The bear names an animation that differs from its model, so its two jobs cannot come
        // from the model name alone as the wolf's do.
        bear->animationName = L"Mob/Bear_Anim";
        qmtest::LoadTableRows<TB_MONSTER_PARTS>({*wolf, *bear});
        auto wolfMonster = std::make_unique<TB_MONSTER>();
        wolfMonster->key = 5001;
        // A monster reaches its files through this id: 5001 leads to parts row 300 and so to
        // Mob/Wolf. The parts rows alone hold file names.
        wolfMonster->partsId = 300;
        auto bearMonster = std::make_unique<TB_MONSTER>();
        bearMonster->key = 5002;
        bearMonster->partsId = 301;
        qmtest::LoadTableRows<TB_MONSTER>({*wolfMonster, *bearMonster});
        auto smithPart = std::make_unique<TB_NPC_PARTS>();
        smithPart->key = 400;
        smithPart->modelName = L"Npc/Smith";
        smithPart->animationName = L"0";
        qmtest::LoadTableRows<TB_NPC_PARTS>({*smithPart});
        auto smith = std::make_unique<TB_NPC>();
        smith->key = 7001;
        smith->partsId = 400;
        qmtest::LoadTableRows<TB_NPC>({*smith});

        namespace fs = std::filesystem;
        for (const char* folder : {"Character/Player/Warrior", "Character/Player/Mage", "Mob", "Npc", "World/Table"})
            fs::create_directories(m_files / folder);
        // Only the Warrior gets basic motion files. The Mage's stay absent, which gives the first
        // test its "not found" log line.
        for (const char* name : kBasic) Write("Character/Player/Warrior/Warrior_" + std::string(name) + ".anim");
        // G_Unused exists on disk as well, so its absence from the job list comes from the
        // gesture's play kind and not from a missing file.
        for (const char* name : {"G_Wave", "G_Unused", "G_Sit_Start", "G_Sit_Loop", "G_Sit_End"})
            Write("Character/Player/Warrior/Warrior_" + std::string(name) + ".anim");
        for (const char* name : {"Mob/Wolf.model", "Mob/Wolf.anim", "Mob/Bear.model", "Mob/Bear_Anim.anim",
                                 "Npc/Smith.model", "Npc/Smith.anim", "Character/Player/Mage/Cast.anim",
                                 "Character/Player/Mage/Walk.anim"})
            Write(name);
        // The middle entry has no "ani" attribute and no file is written for it. The jobs expected
        // from this list are Cast and Walk, in the order of the list.
        qmtest::WriteFile(m_files / "Character/Player/Mage/Mage.XML",
                          "<animations><animation ani=\"1\" name=\"Character/Player/Mage/Cast.anim\"/>"
                          "<animation name=\"Character/Player/Mage/Nameless.anim\"/>"
                          "<animation ani=\"2\" name=\"Character/Player/Mage/Walk.anim\"/></animations>");
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_files.path().c_str()));
        // The handler is never handed the scheduler; the two meet through this global pointer, so
        // it is set before the handler exists.
        g_pLoaderTaskScheduler = &m_scheduler;
        m_handler = std::make_unique<WorldResourceHandler>();
    }
    void TearDown() override {
        // The handler goes while its scheduler still works, then the scheduler shuts down. The
        // global pointer is cleared last because it points at a member of this fixture, which dies
        // with the test.
        m_handler.reset();
        m_scheduler.ShutdownLoaderScheduler();
        g_pLoaderTaskScheduler = nullptr;
        // The party and the event objects live in singletons. Members set by the party test and
        // boxes loaded by LoadBatch would otherwise be preloaded in later tests too.
        CParty::GetInstance() = CParty();
        VGamePlugInSceneManager::GetInstance().ClearEventObjects();
        ResetLoadableResourceManagers();
        VisFile_cl::RemoveAllDataDirectories();
        qmtest::LoadTableRows<TB_CHARACTER_INFO>({});
        qmtest::LoadTableRows<TB_GESTURE>({});
        qmtest::LoadTableRows<TB_MONSTER>({});
        qmtest::LoadTableRows<TB_MONSTER_PARTS>({});
        qmtest::LoadTableRows<TB_NPC>({});
        qmtest::LoadTableRows<TB_NPC_PARTS>({});
    }
    void Write(const std::string& name) { qmtest::WriteFile(m_files / name, "resource"); }
    // The scheduled jobs as "<file> <keep mode>", in order.
    std::vector<std::string> Jobs() const {
        std::vector<std::string> out;
        // Reading the list leaves the queue as it is, so tests with several phases release the
        // jobs between them. A wolf model kept with mode 2 reads "Mob/Wolf.model 2".
        for (int i = 0; i < m_scheduler.GetJobCount(); ++i) {
            const IVLoaderJob* job = m_scheduler.GetJob(i);
            out.push_back(job->GetName() + " " + std::to_string(job->GetKeepMode()));
        }
        return out;
    }
    // Stands in for the frame loop: a round ticks the snapshots, then lets the scheduler take in
    // what they loaded. The limit of 50 rounds, 25 simulated seconds, ends the loop even if a job
    // hangs; the count the caller checks afterwards then shows it.
    void Finish() {
        for (int i = 0; i < 50 && m_scheduler.HasLoaderJobs(); ++i) {
            Vision::TickScheduledSnapshots(0.5f);
            m_scheduler.UpdateLoaderJobs(0.5f);
        }
    }
    // Wraps the boxes in a batch element, writes the file into the temporary data directory and
    // loads it through the scene manager. The ASSERT leaves only this helper on failure, and the
    // calling test goes on with no boxes.
    void LoadBatch(const std::string& boxes) {
        qmtest::WriteFile(m_files / "World/Table/Spawns.bat", "<batch>" + boxes + "</batch>");
        ASSERT_TRUE(VGamePlugInSceneManager::GetInstance().LoadBatch("World/Table/Spawns.bat", 0, 0xFFFFFFFFu));
    }

    // Members are destroyed in reverse order, so the files outlive the scheduler, and the
    // scheduler outlives the handler.
    qmtest::TempDir m_files;
    VLoaderTaskScheduler m_scheduler;
    std::unique_ptr<WorldResourceHandler> m_handler;
};

TEST_F(Preloading, TheBasicAnimationsAndGesturesOfEveryClassOnce) {
    m_handler->PreloadCharacterMotions();
    std::vector<std::string> expected;
    // The expected order is the 15 basic motions, then the gestures by row: one clip for key 1000
    // and three for key 1002, 19 jobs in all with keep mode 0.
    for (const char* name : kBasic) expected.push_back("Character/Player/Warrior/Warrior_" + std::string(name) + ".anim 0");
    for (const char* name : {"G_Wave", "G_Sit_Start", "G_Sit_Loop", "G_Sit_End"})
        expected.push_back("Character/Player/Warrior/Warrior_" + std::string(name) + ".anim 0");
    EXPECT_EQ(Jobs(), expected);
    // The mage's files are missing: logged by the scheduler, no job.
    const std::string missing = "LoaderTaskScheduler (Error) : 'Character/Player/Mage/Mage_N_Stand.anim' File not founds";
    bool logged = false;
    for (const std::string& line : CDebugLog::GetHistory()) logged = logged || line.find(missing) != std::string::npos;
    EXPECT_TRUE(logged);
    // The queue is emptied so that new jobs would show. The Warrior's files still exist, so an
    // empty queue after the second call means the handler remembers that it has done the motions.
    m_scheduler.ReleaseAllLoaderJobs();
    m_handler->PreloadCharacterMotions();
    EXPECT_FALSE(m_scheduler.HasLoaderJobs());
}

TEST_F(Preloading, TheOwnClassAnimationsFromItsListUntilTheClassChanges) {
    qmtest::ScopedLocalPlayer me;
    me->SetClass(2);
    EXPECT_TRUE(m_handler->PreloadOwnClassAnimations());
    EXPECT_EQ(Jobs(), (std::vector<std::string>{"Character/Player/Mage/Cast.anim 1", "Character/Player/Mage/Walk.anim 1"}));
    EXPECT_EQ(m_handler->GetLastPreloadedClass(), 2);
    m_scheduler.ReleaseAllLoaderJobs();
    // An unchanged class still returns true although nothing is scheduled: the result tells
    // whether the class could be served, not whether jobs were added.
    EXPECT_TRUE(m_handler->PreloadOwnClassAnimations());
    EXPECT_FALSE(m_scheduler.HasLoaderJobs());
    me->SetClass(5);  // no row
    EXPECT_FALSE(m_handler->PreloadOwnClassAnimations());
}

TEST_F(Preloading, PartsScheduleTheModelAndItsAnimation) {
    struct Case {
        // Lambdas without captures convert to a plain function pointer, so each case can call a
        // different entry point with its own arguments.
        bool (*run)(WorldResourceHandler&);
        std::vector<std::string> jobs;
    };
    // The flag of PreloadMonsterPart changes the animation alone: false gives keep mode 2, true
    // gives 1, while the model stays at 2. The third argument of PreloadMonster has the same
    // effect. The last case negates two failing calls, id 0 and an unknown id, so that its run
    // also returns true with no jobs.
    const Case cases[] = {
        // Animation "0" stands for the model's name.
        {[](WorldResourceHandler& h) { return h.PreloadMonsterPart(300, false); }, {"Mob/Wolf.model 2", "Mob/Wolf.anim 2"}},
        {[](WorldResourceHandler& h) { return h.PreloadMonsterPart(301, true); },
         {"Mob/Bear.model 2", "Mob/Bear_Anim.anim 1"}},
        {[](WorldResourceHandler& h) { return h.PreloadNpcPart(400); }, {"Npc/Smith.model 2", "Npc/Smith.anim 2"}},
        {[](WorldResourceHandler& h) { return h.PreloadMonster(5002, false, true, false); },
         {"Mob/Bear.model 2", "Mob/Bear_Anim.anim 1"}},
        {[](WorldResourceHandler& h) { return !h.PreloadMonsterPart(0, false) && !h.PreloadNpcPart(999); }, {}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.run(*m_handler));
        EXPECT_EQ(Jobs(), c.jobs);
        // The handler is shared by all cases, so the queue has to be empty before the next
        // comparison. The bear is scheduled in two of them, which shows that a part can be
        // scheduled again once its jobs are released.
        m_scheduler.ReleaseAllLoaderJobs();
    }
}

TEST_F(Preloading, AMonstersActionDataPreloadsTheMonstersItSummons) {
    // The sample's dummy monster summons monster 1201 (and names 0 twice).
    auto dummy = std::make_unique<TB_MONSTER>();
    dummy->key = 5003;
    dummy->resourceName = L"MON_Dummy";
    dummy->partsId = 300;
    auto summoned = std::make_unique<TB_MONSTER>();
    // This monster uses the same action data, which summons 1201 again. Following summons one
    // level deep is what keeps the preloading from going round in a circle.
    summoned->key = 1201;
    summoned->resourceName = L"MON_Dummy";  // its own summons are not followed
    summoned->partsId = 301;
    auto unsafe = std::make_unique<TB_MONSTER>();
    unsafe->key = 5004;
    unsafe->resourceName = L"..\\ActionData\\MON_Dummy";
    qmtest::LoadTableRows<TB_MONSTER>({*dummy, *summoned, *unsafe});
    // The action data comes from the sample root. The temporary directory stays registered beside
    // it, so the wolf and bear files are still found.
    ASSERT_TRUE(VisFile_cl::AddDataDirectory(QM_SAMPLE_ROOT));
    VisResourceSystem_cl::Reset();
    RegisterGameResourceManagers();

    // The monster's own parts come first, then those of the monster it summons: wolf 300, then
    // bear 301 through monster 1201.
    EXPECT_TRUE(m_handler->PreloadMonster(5003, true, false, false));
    EXPECT_EQ(Jobs(), (std::vector<std::string>{"Mob/Wolf.model 2", "Mob/Wolf.anim 2", "Mob/Bear.model 2",
                                                "Mob/Bear_Anim.anim 2"}));
    m_scheduler.ReleaseAllLoaderJobs();

    // Without action data only the parts; a name that is no plain file name
    // reads nothing.
    EXPECT_TRUE(m_handler->PreloadMonster(5003, false, false, false));
    EXPECT_EQ(Jobs().size(), 2u);
    m_scheduler.ReleaseAllLoaderJobs();
    EXPECT_FALSE(m_handler->PreloadMonsterActionData("..\\ActionData\\MON_Dummy", false));
    EXPECT_FALSE(m_handler->PreloadActionData("Missing", true, false));
    // Called by itself, the action data schedules just the summoned bear; the wolf belongs to the
    // monster row, which this call does not go through.
    EXPECT_TRUE(m_handler->PreloadActionData("MON_Dummy", false, false));
    EXPECT_EQ(Jobs(), (std::vector<std::string>{"Mob/Bear.model 2", "Mob/Bear_Anim.anim 2"}));
    UnregisterGameResourceManagers();
}

TEST_F(Preloading, TheSpawnBoxesOfADistrictAndOfAMaze) {
    // A box with id 0 schedules nothing; the NPC box and the monster boxes
    // each schedule their parts once.
    LoadBatch(R"(<box type="1" id="1" pos="0 0 0" monster="5001" monsterBoxType="0" waypoint="0" sector="0" action="" key=""/>
                 <box type="1" id="2" pos="0 0 0" monster="0" monsterBoxType="0" waypoint="0" sector="0" action="" key=""/>
                 <box type="1" id="3" pos="0 0 0" monster="7001" monsterBoxType="1" waypoint="0" sector="0" action="" key=""/>
                 <box type="1" id="4" pos="0 0 0" monster="5001" monsterBoxType="0" waypoint="0" sector="0" action="" key=""/>)");
    // The world type is set first because the layer change chooses by it: type 0 takes monster and
    // NPC boxes, type 1 monster boxes only. Box type 0 looks up 5001 among the monsters, box type
    // 1 looks up 7001 among the NPCs. The second box with 5001 adds nothing, so four boxes give
    // four jobs.
    m_handler->SetWorldType(0);
    m_handler->OnBatchLayerChanged();
    EXPECT_EQ(Jobs(), (std::vector<std::string>{"Mob/Wolf.model 2", "Mob/Wolf.anim 2", "Npc/Smith.model 2",
                                                "Npc/Smith.anim 2"}));
    m_scheduler.ReleaseAllLoaderJobs();
    m_handler->SetWorldType(1);
    m_handler->OnBatchLayerChanged();  // the NPC box (type 1) is no monster of a maze
    EXPECT_EQ(Jobs(), (std::vector<std::string>{"Mob/Wolf.model 2", "Mob/Wolf.anim 2"}));
}

TEST_F(Preloading, APartyMemberOfAClassAlreadyDoneIsNotPreloadedAgain) {
    qmtest::ScopedLocalPlayer me;
    me->SetClass(2);
    SPartyInfo mage, warrior;
    mage.byClass = 2;
    warrior.byClass = 1;
    // The mage has the player's own class and the warrior appears twice, so three members and the
    // player come down to two classes.
    CParty::GetInstance().SetMemberList({mage, warrior, warrior});
    m_handler->SetWorldType(1);
    m_handler->PreloadForMaze();
    EXPECT_EQ(m_handler->GetPreloadedClasses(), (std::vector<int>{2, 1}));
    // The warrior has no animation list: nothing scheduled for it; the mage
    // is the own class.
    EXPECT_FALSE(m_scheduler.HasLoaderJobs());
    m_handler->SetWorldType(0);
    CParty::GetInstance().SetMemberList({mage});
    // With world type 0 a direct call schedules the mage's two clips, although class 2 was in the
    // list of preloaded classes after the maze step.
    EXPECT_TRUE(m_handler->PreloadClass(2, false, false));
    EXPECT_EQ(m_scheduler.GetJobCount(), 2);
}

// After the scene's unload in a maze, a battle-arena (PvP) match also
// preloads the matched players' classes; a maze match does not.
TEST_F(Preloading, AnArenaMatchPreloadsTheMatchedPlayersClassesAfterTheUnload) {
    qmtest::ScopedLocalPlayer me;
    me->SetClass(1);
    CBattleArenaManager& arena = CBattleArenaManager::GetInstance();
    STPvpMatchEntry rival;
    rival.matchByteA = 2;  // a mage
    arena.m_PvpMembers[77] = rival;
    // Without this the handler would not hear the unload callback triggered below, and both halves
    // of the test would find an empty queue.
    m_handler->RegisterCallbacks();
    m_handler->SetWorldType(1);
    arena.SetMatchingKind(CBattleArenaManager::kTypeMaze);
    Vision::Callbacks().OnAfterSceneUnloaded.TriggerCallbacks();
    EXPECT_FALSE(m_scheduler.HasLoaderJobs());
    arena.SetMatchingKind(CBattleArenaManager::kTypePvp);
    Vision::Callbacks().OnAfterSceneUnloaded.TriggerCallbacks();
    // Animations of a matched player's class get keep mode 2, where the same files get 1 when they
    // belong to the player's own class.
    EXPECT_EQ(Jobs(), (std::vector<std::string>{"Character/Player/Mage/Cast.anim 2", "Character/Player/Mage/Walk.anim 2"}));
    EXPECT_EQ(m_handler->GetPreloadedClasses(), (std::vector<int>{1, 2}));
    // The arena manager is a singleton that TearDown does not touch, so the test itself releases
    // the rival it entered.
    arena.Release();
}

TEST_F(Preloading, ResettingTheCacheLetsGoWhatIsNotKeptAlways) {
    m_handler->PreloadMonsterPart(301, true);  // model kept 2, animation kept 1
    Finish();
    // Both files must be loaded before the reset; otherwise the lookups below would return -1
    // without the reset having done anything.
    ASSERT_EQ(m_scheduler.GetLoadedResourceCount(), 2);
    m_handler->ResetPreloadCache();
    EXPECT_EQ(m_scheduler.FindLoadedResource("Mob/Bear.model"), -1);
    EXPECT_EQ(m_scheduler.FindLoadedResource("Mob/Bear_Anim.anim"), -1);
    EXPECT_EQ(m_handler->GetLastPreloadedClass(), 0);
    m_handler->PreloadCharacterMotions();
    Finish();
    m_handler->ResetPreloadCache();  // the basic animations (keep mode 0) stay
    // The 15 basic motions and the 4 gesture clips of the Warrior are all that is left.
    EXPECT_EQ(m_scheduler.GetLoadedResourceCount(), 19);
}

}  // namespace

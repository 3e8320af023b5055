// What a world change asks of the areas around it, heard through their
// ports and the registry's map-icon service: map icons and the registry's
// state before the load, portal labels, the minimap's episode line, battle
// mode and the maze entry state once it has loaded; and the event boxes
// that open windows, play cutscenes or need a weapon.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Combat/InterActionManager.h"
#include "Engine/VSceneLoader.h"
#include "Engine/VisFile.h"
#include "Engine/VisCamera.h"
#include "Engine/Vision.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/ObjectMngNeighbours.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/CItem.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventBoxes.h"
#include "Manager/CParty.h"
#include "Network/ContentsSnapshot.h"
#include "Physics/vHavokAiNavMesh.h"
#include "Scene/AbstractScene.h"
#include "Scene/GameWorldManager.h"
#include "Scene/VLoaderTaskScheduler.h"
#include "Scene/WorldFlags.h"
#include "Scene/WorldResourceHandler.h"
#include "Support/LocalPlayer.h"
#include "Support/TableRows.h"
#include "System/AreaPorts.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_DAILYMAZE_PORTAL.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_MAZE_PORTAL.h"
#include "UI/InGame/EntityHeadUpDisplay.h"
#include "UI/InGame/EntityHeadUpDisplayMgr.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/InGame/HeadUpPlan3DObject.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "World/WorldChangeFixture.h"
#include "Support/TestPaths.h"

namespace {

using Journal = std::vector<std::string>;

// One recorder behind every port the world manager talks to.
struct Ports : IHudPort, IPlayerPort, ICommunityPort, ICutScenePort, IWorldPort, IChatPort, IRegistryMapIcons {
    // Calls in the order they arrive, as the method's short name followed by its arguments. Tests
    // compare the whole list where the order across areas matters, or filter it with Only.
    Journal journal;
    // This and the fields below are the answers the ports give back. A test sets them before it
    // reports a box, to steer the world manager into one branch.
    bool mazeEnterOn = false;
    bool entranceKept = false;
    bool memberInDungeon = false;
    // The result of OpenMazeEnter and OpenCasualRaidEnter; false plays a window that did not come
    // up. The call is journaled either way. The tower's entrance ignores it and always reports
    // success.
    bool windowShown = true;
    int matching = 0;

    // Queries such as IsEntranceKept answer from the fields without adding a line, so an expected
    // journal lists actions only.
    void Add(std::string line) { journal.push_back(std::move(line)); }
    // IHudPort
    bool IsMazeEnterSwitchedOn() override { return mazeEnterOn; }
    void CloseMazeEnter() override { Add("CloseMazeEnter"); }
    bool OpenMazeEnter(int window, int box) override {
        Add("OpenMazeEnter " + std::to_string(window) + " " + std::to_string(box));
        return windowShown;
    }
    // The kind comes before the window and the box: "OpenCasualRaidEnter 2 301 50" is kind 2,
    // window 301, box 50.
    bool OpenCasualRaidEnter(int kind, int window, int box) override {
        Add("OpenCasualRaidEnter " + std::to_string(kind) + " " + std::to_string(window) + " " + std::to_string(box));
        return windowShown;
    }
    bool ShowInfiniteTowerEnter() override {
        Add("ShowInfiniteTowerEnter");
        return true;
    }
    void QuestAlarmEventBox(std::uint32_t box) override { Add("QuestAlarm " + std::to_string(box)); }
    // A null row is a valid call and means that there is no episode to show; a district change
    // sends it and is recorded as "SetEpisode none".
    void SetMiniMapEpisode(const TB_MAZE_INFO* row) override {
        Add("SetEpisode " + (row ? std::to_string(row->key) : std::string("none")));
    }
    void ClearMapIcons() override { Add("ClearMapIcons"); }
    // The brackets keep the line borders visible: two lines give "[Safe area] [Rest here]", while
    // one unsplit text would stay in a single pair.
    void SetNotics(const std::vector<std::string>& lines) override {
        std::string line = "SetNotics";
        for (const std::string& text : lines) line += " [" + text + "]";
        Add(line);
    }
    // IPlayerPort
    void SetBattleMode(int mode, bool stance) override {
        // The bool is printed as 0 or 1, so mode 1 without the stance reads "SetBattleMode 1 0".
        Add("SetBattleMode " + std::to_string(mode) + " " + std::to_string(stance));
    }
    void SetZoneEntryKind(int world) override { Add("SetZoneEntryKind " + std::to_string(world)); }
    void RefreshFashionPoint() override { Add("RefreshFashionPoint"); }
    void StopForWindow() override { Add("StopForWindow"); }
    bool IsEntranceKept() override { return entranceKept; }
    // ICommunityPort
    bool IsMemberInDungeon() override { return memberInDungeon; }
    void ClearPartyMemberStates() override { Add("ClearPartyMemberStates"); }
    void RefreshForceMembers() override { Add("RefreshForceMembers"); }
    void ReleaseWorldChangeNotices() override { Add("ReleaseWorldChangeNotices"); }
    // ICutScenePort
    void PlayCutScene(const char* name) override { Add(std::string("PlayCutScene ") + name); }
    // IWorldPort
    int GetAutoMatchingKind() override { return matching; }
    // IChatPort
    void AddSystemMessage(std::uint32_t text) override { Add("SystemMessage " + std::to_string(text)); }
    // IRegistryMapIcons
    void ClearMapIconCategory(int) override {}
    // The cast is unchecked, so the object handed in must be an event box. The journal keeps its
    // box id, by which the district test recognises the portals 20 and 21.
    void AddObjectMapIcon(VEventObject* object) override {
        Add("AddObjectMapIcon " + std::to_string(static_cast<VEventBox*>(object)->GetID()));
    }

    // Puts this one object behind all seven interfaces, so that calls to different areas land in
    // one journal in their true order. The setters get plain pointers, so Remove has to run before
    // the object goes.
    void Install() {
        SetHudPort(this);
        SetPlayerPort(this);
        SetCommunityPort(this);
        SetCutScenePort(this);
        SetWorldPort(this);
        SetChatPort(this);
        GetObjectMngNeighbours().mapIcons = this;
    }
    // Static because clearing needs no instance: the slots are emptied whoever sits in them.
    static void Remove() {
        SetHudPort(nullptr);
        SetPlayerPort(nullptr);
        SetCommunityPort(nullptr);
        SetCutScenePort(nullptr);
        SetWorldPort(nullptr);
        SetChatPort(nullptr);
        GetObjectMngNeighbours().mapIcons = nullptr;
    }
    // The lines that start with one of the prefixes, in order.
    Journal Only(std::initializer_list<const char*> prefixes) const {
        // Keeps the order of the journal, not that of the prefixes. The break adds a line once
        // even if two prefixes match it, and rfind from position 0 tests the start of the line
        // alone.
        Journal out;
        for (const std::string& line : journal)
            for (const char* prefix : prefixes)
                if (line.rfind(prefix, 0) == 0) {
                    out.push_back(line);
                    break;
                }
        return out;
    }
};

// An in-game panel registered with its HUD ready for overhead displays.
struct ScopedPlayHud {
    // The HUD is handed to the panel and the panel is registered by class name. The HUD's
    // callbacks come last, when it can already be reached through the panel. The hud pointer is
    // kept for the tests and is not deleted here.
    ScopedPlayHud() : panel(new InGamePanel_cl("GUI\\GameContainer.gfx")), hud(new HeadUpDisplay_cl) {
        panel->SetInGameUI(HeadUpDisplay_cl::kWindowIndex, hud);
        UIManager::RegisterPanel(InGamePanel_cl::kClassName, panel.GetPtr());
        hud->RegisterCallbacks();
    }
    // The HUD unloads while its panel is still registered and alive. The panel's smart pointer
    // lets go only after this body, when the members are destroyed.
    ~ScopedPlayHud() {
        hud->OnUnload();
        UIManager::UnregisterPanel(InGamePanel_cl::kClassName);
        ReleasePlaneMeshCache();
    }
    // A copy would unload the HUD and unregister the panel a second time.
    ScopedPlayHud(const ScopedPlayHud&) = delete;
    ScopedPlayHud& operator=(const ScopedPlayHud&) = delete;
    VSmartPtr<InGamePanel_cl> panel;
    HeadUpDisplay_cl* hud;
};

class WorldChangeServices : public qmtest::WorldChangeFixture {
protected:
    void SetUp() override {
        WorldChangeFixture::SetUp();
        // Installed after the base set-up, so nothing that the initialisation does ends up in the
        // journal.
        ports.Install();
    }
    void TearDown() override {
        // The ports go first: the base tear-down shuts the world manager down and unloads the
        // world, and those steps then find no port to talk to.
        Ports::Remove();
        CParty::GetInstance() = CParty();
        EntityHeadUpDisplayMgr::GetInstance().Release();
        WorldChangeFixture::TearDown();
    }
    // Builds a portal to maze 20001. The tests use jump type 1 for a maze portal, 5 for the arena
    // and 6 for the tower. A gui of 0 also switches showGUI off, so such a portal opens no
    // entrance window.
    static VPortalBox Portal(int id, int jumpType, int gui = 0) {
        VPortalBox::Settings s;
        s.jumpType = jumpType;
        s.jumpMap = 20001;
        s.showGUI = gui != 0;
        s.gui = gui;
        return VPortalBox(id, {}, {}, s);
    }
    // Fills equipment slot 0, which is enough for the portals to count the player as armed. A
    // failed ASSERT leaves this helper but not the test that called it.
    static void GiveWeapon(CMyPlayer& player) {
        ASSERT_TRUE(player.GetEquip()->AdoptEquipItem(0, std::make_unique<CItem>(7, 0)));
    }

    Ports ports;
};

TEST_F(WorldChangeServices, ADistrictClearsTheMapsThenLabelsItsPortalsAndRestsThePlayer) {
    qmtest::ScopedLocalPlayer me;
    ScopedPlayHud play;
    // A label of the world being left goes with it, and so does the pool.
    play.hud->CreatePortalDisplay(L"old", 99, nullptr, 160.0f);
    // Creating a display and removing it again is what leaves one in the pool; the world change
    // has to empty it.
    ASSERT_NE(play.hud->CreateEntityDisplay(77, 77, 180.0f), nullptr);
    play.hud->RemoveEntityDisplay(77, 0);
    ASSERT_EQ(play.hud->GetOverheadPoolSize(), 1u);
    // The log level is global. It is changed for the load so that the texture line checked at the
    // end is written, and put back afterwards.
    const int levelBefore = CDebugLog::GetNormalLogLv();
    CDebugLog::SetNormalLogLv(0);
    CDebugLog::ClearAll();
    // The change is started without running any frames, unlike in Load, so the journal can be
    // checked between the start and the finished load. At that point the map icons have been
    // cleared and nothing else has been asked for.
    ASSERT_TRUE(GameWorldManager::GetInstance().ChangeWorld(10001));
    EXPECT_EQ(ports.journal, Journal{"ClearMapIcons"});
    ASSERT_TRUE(RunUntilLoaded());
    const Journal expected = {"ClearMapIcons",       "SetEpisode none",   "AddObjectMapIcon 20",
                              "AddObjectMapIcon 21", "SetBattleMode 0 0", "RefreshFashionPoint",
                              "ReleaseWorldChangeNotices"};
    // The whole journal is compared, so an extra call or a changed order fails as well. The
    // leading ClearMapIcons is the one from the start of the change; it does not come a second
    // time.
    EXPECT_EQ(ports.journal, expected);
    CDebugLog::SetNormalLogLv(levelBefore);
    HeadUpDisplay_cl& labels = *play.hud;
    EXPECT_EQ(labels.FindPortalDisplay(99), nullptr);
    EXPECT_EQ(labels.GetOverheadPoolSize(), 0u) << "the world change empties the pool";
    ASSERT_EQ(labels.GetOverheadDisplayCount(), 2u) << "the maze portal and the tower portal";
    const PortalHeadUpDisplay* label = labels.FindPortalDisplay(20);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetCharacterData().texts[4], L"Quillmarch Harbour");
    EXPECT_EQ(label->GetCharacterData().colour, 5u);
    EXPECT_EQ(label->GetHeightOffset(), 160.0f);
    EXPECT_EQ(label->GetTargetID(), 20u) << "the box of the loaded world, by id";
    ASSERT_NE(label->GetTexture(), nullptr);
    bool named = false;
    for (const std::string& line : CDebugLog::GetHistory())
        named = named || line.find("CreateRenderableTexture>> RenderTexture") != std::string::npos;
    EXPECT_TRUE(named) << "the debug log names the label's texture";
}

TEST_F(WorldChangeServices, AMazeSetsBattleModeByKindAndShowsItsEpisode) {
    qmtest::ScopedLocalPlayer me;
    const TB_MAZE_INFO* sample = CTableManager::FindMazeInfo(20001);
    ASSERT_NE(sample, nullptr);
    struct Case {
        int kind;
        int battleMode;
    };
    // Kinds 3 and 11 switch battle mode on, kinds 1, 6 and 7 leave it off. The trace names the
    // kind when a round fails.
    for (const Case c : {Case{3, 1}, Case{1, 0}, Case{6, 0}, Case{7, 0}, Case{11, 1}}) {
        SCOPED_TRACE(c.kind);
        auto row = std::make_unique<TB_MAZE_INFO>(*sample);
        row->mazeKind = static_cast<std::uint8_t>(c.kind);
        qmtest::LoadTableRows<TB_MAZE_INFO>({*row});
        ports.journal.clear();
        ASSERT_TRUE(Load(true, 20001));
        const Journal expected = {"SetBattleMode " + std::to_string(c.battleMode) + " 0", "SetZoneEntryKind 20001",
                                  "RefreshForceMembers", "SetEpisode 20001"};
        // ClearPartyMemberStates is in the filter but not among the expected lines, which proves
        // that it is not called while the player has no party.
        EXPECT_EQ(ports.Only({"SetBattleMode", "SetZoneEntryKind", "ClearPartyMemberStates", "RefreshForceMembers",
                              "SetEpisode"}),
                  expected);
    }
    // A party's member states are cleared as well.
    CParty::GetInstance().SetMemberList(std::vector<SPartyInfo>(1));
    ports.journal.clear();
    ASSERT_TRUE(Load(true, 20001));
    EXPECT_EQ(ports.Only({"ClearPartyMemberStates"}), Journal{"ClearPartyMemberStates"});
    // Puts the sample's maze rows back in place of the single edited row.
    ASSERT_TRUE(g_TableManager.LoadTable(::qmtest::InSampleRoot("/Table"), "tb_Maze_Info", 0));
}

TEST_F(WorldChangeServices, WithoutAPlayerNoPlayerStepRuns) {
    ASSERT_TRUE(Load(false, 10001));
    // There is no local player in this test, so the steps that act on the player must be left out
    // while the load itself still succeeds.
    EXPECT_TRUE(ports.Only({"SetBattleMode", "RefreshFashionPoint"}).empty());
    ports.journal.clear();
    ASSERT_TRUE(Load(true, 20001));
    EXPECT_TRUE(ports.Only({"SetBattleMode", "SetZoneEntryKind"}).empty());
}

TEST_F(WorldChangeServices, QuestAreasBox17AndCutscenes) {
    qmtest::ScopedLocalPlayer me;
    GameWorldManager& world = GameWorldManager::GetInstance();
    VEventBox quest(9, 31, {});
    // Entering and leaving a type 9 box send the same alarm with the box id, so the journal holds
    // two equal lines and does not tell the direction.
    Report(quest, true);
    Report(quest, false);
    EXPECT_EQ(ports.journal, (Journal{"QuestAlarm 31", "QuestAlarm 31"}));

    // A type 17 box keeps a state instead of calling a port: set on entering, cleared on leaving.
    VEventBox box17(17, 32, {});
    Report(box17, true);
    EXPECT_TRUE(world.IsInBox17());
    Report(box17, false);
    EXPECT_FALSE(world.IsInBox17());

    ports.journal.clear();
    VCutSceneBox cutscene(33, {}, {}, "Intro_01");
    Report(cutscene, true);
    Report(cutscene, false);
    Report(cutscene, true);
    // Three reports give one line: leaving plays nothing, and entering again does not repeat the
    // scene.
    EXPECT_EQ(ports.journal, Journal{"PlayCutScene Intro_01"});
}

TEST_F(WorldChangeServices, ArenaAndTowerPortalsNeedAWeapon) {
    qmtest::ScopedLocalPlayer me;
    GameWorldManager& world = GameWorldManager::GetInstance();
    VPortalBox arena = Portal(40, 5);
    VPortalBox tower = Portal(41, 6);
    Report(arena, true);
    Report(tower, true);
    // Without a weapon both portals answer with the same message, and neither is remembered as the
    // player's portal box, whose id stays 0.
    EXPECT_EQ(ports.journal, (Journal{"SystemMessage 55016", "SystemMessage 55016"}));
    EXPECT_EQ(world.GetPlayerPortalBoxId(), 0);

    GiveWeapon(*me);
    ports.journal.clear();
    Report(tower, true);
    // The tower opens its entrance first and then stops the player, and the portal is remembered.
    // The arena portal below is remembered in the same way.
    EXPECT_EQ(ports.journal, (Journal{"ShowInfiniteTowerEnter", "StopForWindow"}));
    EXPECT_EQ(world.GetPlayerPortalBoxId(), 41);
    Report(arena, true);
    EXPECT_EQ(world.GetPlayerPortalBoxId(), 40);

    // While a matching runs the arena portal only asks about leaving it
    // (the question needs the message box window, absent here).
    ports.matching = 1;
    // The tower is entered first so that the remembered box is 41. If the arena portal went
    // through during a matching, the id would change to 40.
    Report(tower, true);
    Report(arena, true);
    EXPECT_EQ(world.GetPlayerPortalBoxId(), 41);
}

TEST_F(WorldChangeServices, MazePortalsOpenTheEntranceOfTheirKind) {
    qmtest::ScopedLocalPlayer me;
    GiveWeapon(*me);
    GameWorldManager& world = GameWorldManager::GetInstance();
    auto portal = [](std::uint16_t key, std::uint8_t kind) {
        TB_MAZE_PORTAL row{};
        row.key = key;
        row.kind = kind;
        return row;
    };
    // A portal's gui number is the key looked up here. Kind 1 opens the maze entrance, kind 4 the
    // raid entrance as kind 2, and kind 7 the raid entrance as kind 3. Kind 6 has a row but opens
    // nothing.
    qmtest::LoadTableRows<TB_MAZE_PORTAL>({portal(300, 1), portal(301, 4), portal(302, 7), portal(303, 6)});
    TB_DAILYMAZE_PORTAL dailyRow{};
    // Key 301 stands in both portal tables; 300, 302 and 303 are in the maze portal table alone.
    dailyRow.key = 301;
    dailyRow.kind = 5;
    qmtest::LoadTableRows<TB_DAILYMAZE_PORTAL>({dailyRow});

    struct Case {
        int gui;
        Journal heard;
        int portalBox;
    };
    const Case cases[] = {
        {300, {"OpenMazeEnter 300 50", "StopForWindow"}, 50},
        {301, {"OpenCasualRaidEnter 2 301 50", "StopForWindow"}, 50},
        {302, {"OpenCasualRaidEnter 3 302 50", "StopForWindow"}, 50},
        {303, {}, 0},
        {304, {}, 0},  // no row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gui);
        // Forgets the portal box of the previous case. Otherwise the cases that expect 0 would
        // still find 50.
        world.ResetWorldData();
        ports.journal.clear();
        VPortalBox box = Portal(50, 1, c.gui);
        Report(box, true);
        EXPECT_EQ(ports.journal, c.heard);
        EXPECT_EQ(world.GetPlayerPortalBoxId(), c.portalBox);
    }
    // A window that was not shown keeps the player where it is.
    ports.windowShown = false;
    world.ResetWorldData();
    ports.journal.clear();
    VPortalBox box = Portal(51, 1, 300);
    Report(box, true);
    EXPECT_EQ(ports.journal, Journal{"OpenMazeEnter 300 51"});
    EXPECT_EQ(world.GetPlayerPortalBoxId(), 0);
}

TEST_F(WorldChangeServices, MazePortalsCheckTheParty) {
    qmtest::ScopedLocalPlayer me;
    GiveWeapon(*me);
    GameWorldManager& world = GameWorldManager::GetInstance();
    CParty& party = CParty::GetInstance();
    party.SetMemberList(std::vector<SPartyInfo>(1));
    // Makes somebody else the leader; an id one above the player's own is certain to differ from
    // it.
    party.SetPartyLeaderID(me->GetID() + 1);
    VPortalBox box = Portal(60, 1);
    // A member inside a dungeon stops the entry (its box needs the window).
    ports.memberInDungeon = true;
    Report(box, true);
    EXPECT_TRUE(ports.journal.empty());
    EXPECT_EQ(world.GetPlayerPortalBoxId(), 0);
    // Only the leader leads the party in.
    ports.memberInDungeon = false;
    Report(box, true);
    EXPECT_EQ(ports.journal, Journal{"SystemMessage 55019"});
    EXPECT_EQ(world.GetPlayerPortalBoxId(), 0);
    party.SetPartyLeaderID(me->GetID());
    ports.journal.clear();
    Report(box, true);
    EXPECT_TRUE(ports.journal.empty());
    // The portal was built without a gui, so a successful entry leaves the journal empty and shows
    // only in the remembered box id.
    EXPECT_EQ(world.GetPlayerPortalBoxId(), 60);
}

TEST_F(WorldChangeServices, LeavingAMazePortalClosesItsEntranceUnlessKept) {
    qmtest::ScopedLocalPlayer me;
    VPortalBox box = Portal(70, 1);
    struct Case {
        bool on;
        bool kept;
        bool closed;
    };
    // An open entrance is closed, an open one that is to be kept stays, and where none is open
    // there is nothing to close. The portal need not have been entered before the leave is
    // reported.
    for (const Case c : {Case{true, false, true}, Case{true, true, false}, Case{false, false, false}}) {
        ports.journal.clear();
        ports.mazeEnterOn = c.on;
        ports.entranceKept = c.kept;
        Report(box, false);
        EXPECT_EQ(ports.journal, c.closed ? Journal{"CloseMazeEnter"} : Journal{}) << c.on << c.kept;
    }
}

TEST_F(WorldChangeServices, TheContextCameraKeepsThePositionAndLastsOverWorldChanges) {
    GameWorldManager& world = GameWorldManager::GetInstance();
    ASSERT_TRUE(world.HasContextCamera());
    VisCamera_cl& camera = Vision::Camera();
    camera.Set(camera.GetRotation(), {100.0f, 200.0f, 300.0f});
    // Begin remembers where the main camera stands and End puts it back: from (100, 200, 300) the
    // camera is moved to (5, 5, 5) and returns to the first position.
    world.BeginContextCamera();
    EXPECT_TRUE(world.IsContextCameraInUse());
    camera.Set(camera.GetRotation(), {5.0f, 5.0f, 5.0f});
    world.EndContextCamera();
    EXPECT_FALSE(world.IsContextCameraInUse());
    EXPECT_EQ(camera.GetPosition(), hkvVec3(100.0f, 200.0f, 300.0f));
    // It serves every world: two world changes (the second unloads the first
    // world) keep it usable.
    ASSERT_TRUE(Load(false, 10001));
    ASSERT_TRUE(Load(true, 20001));
    ASSERT_TRUE(world.HasContextCamera());
    world.BeginContextCamera();
    EXPECT_TRUE(world.IsContextCameraInUse());
    world.EndContextCamera();
    camera.Set(camera.GetRotation(), {100.0f, 200.0f, 300.0f});
    // The engine's end releases it; End then leaves the main camera alone.
    Vision::Callbacks().OnEngineDeInit.TriggerCallbacks();
    EXPECT_FALSE(world.HasContextCamera());
    // With the context camera gone, Begin has no effect, so the End after it has nothing to
    // restore and the position set above must stay.
    world.BeginContextCamera();
    EXPECT_FALSE(world.IsContextCameraInUse());
    world.EndContextCamera();
    EXPECT_EQ(camera.GetPosition(), hkvVec3(100.0f, 200.0f, 300.0f));
    // The main camera is shared by all tests, so the position is not left behind.
    camera.Reset();
}

// The world a change leaves is de-initialised once: a boss's held-back drops
// and its staged death go with it. Nothing goes before a world was loaded,
// and the new world is initialised again, so the engine's end de-initialises
// it once more and an unload without a following load does not repeat it.
TEST_F(WorldChangeServices, AWorldChangeDeInitialisesTheWorldLeftOnce) {
    // Counts how often the engine announces the end of a world; the expected total goes 0, 1, 2
    // through the three phases below.
    struct Counter : IVisCallbackHandler_cl {
        int deInits = 0;
        void OnHandleCallback(IVisCallbackDataObject_cl*) override { ++deInits; }
    } counter;
    // Remembers the engine's state at the start, because the unloads at the end leave the world
    // de-initialised.
    const bool initialised = Vision::IsWorldInitialized();
    VisCallbackManager_cl& engine = Vision::Callbacks();
    engine.OnWorldDeInit.RegisterCallback(&counter);
    ContentsSnapshot& contents = ContentsSnapshot::GetInstance();
    contents.Init();
    STDropInfos boss;
    boss.sourceId = 40;
    boss.bossDrop = 1;
    boss.drops.resize(1);

    // Queued before the first world is in: the first load unloads nothing.
    contents.QueueBossDrops(boss);
    ASSERT_TRUE(Load(false, 10001));
    // With no world to leave there is no de-initialisation, and the drops queued before the load
    // are still there afterwards.
    EXPECT_EQ(counter.deInits, 0);
    EXPECT_EQ(contents.GetQueuedBossDropCount(), 1u);
    EXPECT_TRUE(Vision::IsWorldInitialized());

    // Held back in the district when the player changes to the maze.
    contents.SetBossDeathStaged();
    ASSERT_TRUE(Load(true, 20001));
    // The change to the maze ends the district once. The queued drops and the staged death are
    // both gone, and the new world is already initialised when the load is done.
    EXPECT_EQ(counter.deInits, 1);
    EXPECT_EQ(contents.GetQueuedBossDropCount(), 0u);
    EXPECT_EQ(contents.GetStateFlags(), 0u);
    EXPECT_TRUE(Vision::IsWorldInitialized());

    // The maze's unload de-initialises it; a second unload finds no world.
    contents.QueueBossDrops(boss);
    // Two unloads in a row raise the count from 1 to 2 and not to 3.
    g_pWorldResourceHandler->UnloadWorld();
    g_pWorldResourceHandler->UnloadWorld();
    EXPECT_EQ(counter.deInits, 2);
    EXPECT_EQ(contents.GetQueuedBossDropCount(), 0u);
    EXPECT_FALSE(Vision::IsWorldInitialized());

    contents.Release();
    engine.OnWorldDeInit.DeregisterCallback(&counter);
    if (initialised) Vision::InitWorld();  // as it was for the next test
}

TEST_F(WorldChangeServices, ASceneLoadDropsTheOldPortalLabels) {
    ScopedPlayHud play;
    play.hud->CreatePortalDisplay(L"old", 99, nullptr, 160.0f);
    ASSERT_NE(play.hud->FindPortalDisplay(99), nullptr);
    // Triggers the engine's callback by itself, without a world change. The HUD hears it because
    // ScopedPlayHud registered its callbacks.
    Vision::Callbacks().OnBeforeSceneLoaded.TriggerCallbacks();
    EXPECT_EQ(play.hud->FindPortalDisplay(99), nullptr);
    EXPECT_EQ(play.hud->GetOverheadDisplayCount(), 0u);
}

TEST_F(WorldChangeServices, TheSafeAreaNoticeShowsItsLinesOnlyInAMaze) {
    qmtest::ScopedLocalPlayer me;
    GameWorldManager& world = GameWorldManager::GetInstance();
    for (const int inMaze : {1, 0}) {
        SCOPED_TRACE(inMaze);
        ports.journal.clear();
        // The flag is set directly, with no maze loaded, since the notice depends on it alone; the
        // base tear-down puts it back to 0.
        g_bInMaze = static_cast<std::uint8_t>(inMaze);
        world.GetNoticeTimer().SetTimer(1.0f, true);
        // The line break separates the notice's lines, so this text arrives at the port as two
        // entries.
        world.GetNoticeTimer().SetUserString("Safe area\nRest here");
        world.Update(0.5f);
        EXPECT_TRUE(ports.Only({"SetNotics"}).empty());
        // The two steps add up to 1.1 seconds and pass the timer's 1.0; after the first 0.5
        // nothing may have been shown yet.
        world.Update(0.6f);
        EXPECT_EQ(ports.Only({"SetNotics"}), inMaze ? Journal{"SetNotics [Safe area] [Rest here]"} : Journal{});
        // The timer runs out once and switches itself off in both rounds, also outside a maze,
        // where its text is dropped without a notice.
        EXPECT_FALSE(world.GetNoticeTimer().IsEnable());
    }
}

}  // namespace

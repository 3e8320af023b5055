// The play scene's entry and exit steps seen from outside: what the
// activation does to the windows of the world entered (the minimap's own
// option change, the input method, the tower floor, the world map, an item
// still dragged, a personal room left behind), the start of play's title, key-option and bag
// steps, the force list at the exit, the pending boss drops of a world
// entered again and two system messages.
#include "PlaySceneFixture.h"

#include <filesystem>
#include <fstream>

#include "Manager/CForceMgr.h"
#include "Manager/CMyRoomMgr.h"
#include "Manager/CTitleManager.h"
#include "Network/ContentsSnapshot.h"
#include "System/General.h"
#include "Network/Records/ShopRecords.h"
#include "Network/Records/MyRoomRecords.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_TITLE_INFO.h"
#include "UI/Framework/VUserInterfaceSlot.h"
#include "UI/Dialog/Events/CardMatchGameDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Map/MiniMapControl_cl.h"
#include "UI/Dialog/Map/WorldMapDialog_cl.h"
#include "UI/Dialog/Maze/InfiniteTowerDialog_cl.h"

namespace play_scene_test {

namespace {

class PlaySceneEntrySteps : public PlaySceneFixture {
protected:
    void TearDown() override {
        UiMovie::SetRecordListener({});
        g_pWorldResourceHandler = nullptr;
        qmtest::LoadTableRows<TB_MAZE_INFO>({});
        PlaySceneFixture::TearDown();
    }
    // A maze row of the kind, loaded as the only maze, and the world handler
    // standing in it.
    void EnterMazeOfKind(int worldId, std::uint8_t kind) {
        TB_MAZE_INFO row{};
        row.key = static_cast<std::uint32_t>(worldId);
        row.mazeKind = kind;
        qmtest::LoadTableRows<TB_MAZE_INFO>({row});
        world.SetWorldType(1);
        world.SetCurrentWorldId(worldId);
        g_pWorldResourceHandler = &world;
        g_bInMaze = 1;
        g_nCurrentMazeKind = kind;
    }
    void LeaveMaze() {
        world.SetWorldType(0);
        world.SetCurrentWorldId(10);
        g_bInMaze = 0;
        g_nCurrentMazeKind = 0;
    }
    // The container movie answers its load at once, as the movie does inside
    // the load (the windows an activation opens then reach their movies),
    // and the windows named answer their own loads with a clip each.
    void AnswerLoads(std::vector<std::pair<std::string, std::string>> windows = {}) {
        UiMovie::SetRecordListener([windows = std::move(windows)](const UiMovie::JournalEntry& e) {
            VScaleformMovieInstance* movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
            if (!movie) return;
            const Scaleform::GFx::Value root = UiMovie::Root(movie);
            if (e.text.rfind("SetViewScaleMode GameContainer", 0) == 0)
                UiMovie::FireExternalInterface(movie, "onLoadGameContainer", {root});
            if (e.kind != UiMovie::EntryKind::Invoke || e.function != "UILoad") return;
            for (const auto& [name, callback] : windows)
                if (e.text.find("L\"" + name + "\"") != std::string::npos)
                    UiMovie::FireExternalInterface(movie, callback.c_str(), {UiMovie::AddClip(root, name.c_str())});
        });
    }
    // Leaves the world and enters it again (the second activation).
    void Reenter() {
        ASSERT_EQ(scene.DeactivateScene(), 0);
        SentRequests().clear();
        ASSERT_EQ(scene.ActivateScene(), 0);
    }

    WorldResourceHandler world;
};

// The minimap's view-operation switch saves the option at once; the next
// entry sends the option string to the server and forgets the change.
TEST_F(PlaySceneEntrySteps, TheMinimapsOwnOptionChangeReachesTheServerAtTheNextEntry) {
    Activate();
    LoadGameContainer();
    auto* minimap = FindInGameDialog<MiniMapControl_cl>();
    ASSERT_NE(minimap, nullptr);
    VScaleformMovieInstance* movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
    ASSERT_NE(movie, nullptr);
    UiMovie::FireExternalInterface(movie, "onChangeViewOperation", {Scaleform::GFx::Value(false)});
    ASSERT_TRUE(minimap->HasPendingOptionSave());
    Reenter();
    EXPECT_EQ(CountSent(eSUB_CMD_OPTION_UPDATE), 1);
    EXPECT_FALSE(minimap->HasPendingOptionSave());
    Reenter();
    EXPECT_EQ(CountSent(eSUB_CMD_OPTION_UPDATE), 0) << "sent once per change";
}

// Leaving a world takes the roguelike notice it showed off the screen: the
// panel's notice gets an empty text.
TEST_F(PlaySceneEntrySteps, LeavingAWorldClearsTheRoguelikeNotice) {
    Activate();
    LoadGameContainer();
    UiMovie::ClearJournal();
    ASSERT_EQ(scene.DeactivateScene(), 0);
    std::vector<std::string> calls;
    for (const std::string& line : UiMovie::JournalLines({UiMovie::EntryKind::Invoke}))
        if (const std::size_t at = line.find(".SetRoguelikeNoticeMessage("); at != std::string::npos)
            calls.push_back(line.substr(at + 1));
    EXPECT_EQ(calls, std::vector<std::string>{"SetRoguelikeNoticeMessage(0, L\"\")"});
    ASSERT_EQ(scene.ActivateScene(), 0);
}

// Every entry into a world starts the packet log file afresh: a file left
// from the last world is emptied.
TEST_F(PlaySceneEntrySteps, EntryStartsThePacketLogFileAfresh) {
    const std::filesystem::path file = "PacketLog.txt";
    {
        std::ofstream old(file);
        old << "lines of the last world\n";
    }
    ASSERT_GT(std::filesystem::file_size(file), 0u);
    Activate();
    EXPECT_EQ(CDebugLog::GetPacketLogPath(), "PacketLog.txt");
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(std::filesystem::file_size(file), 0u);
    std::filesystem::remove(file);
}

// The input method a window left on (a text field's focus) is off in the
// world entered.
TEST_F(PlaySceneEntrySteps, EntryTurnsTheInputMethodOff) {
    Activate();
    ASSERT_EQ(scene.DeactivateScene(), 0);
    VScaleformManager::GlobalManager().UseIME(true);
    ASSERT_TRUE(VScaleformManager::GlobalManager().IsUsingIME());
    ASSERT_EQ(scene.ActivateScene(), 0);
    EXPECT_FALSE(VScaleformManager::GlobalManager().IsUsingIME());
}

// A floor of the tower (maze kind 7) opens the tower's stage panel
// ("InfiniteMazeInGameVisible"); another maze does not.
TEST_F(PlaySceneEntrySteps, ATowerFloorOpensTheTowersStagePanel) {
    const auto shown = [] { return UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "InfiniteMazeInGameVisible").size(); };
    AnswerLoads({{"infinitemaze", "onLoadInfiniteMaze"}});
    SceneManager& scenes = SceneManager::GetInstance();
    scenes.Init();
    for (const auto& [world, kind] : {std::pair{20003, 3}, std::pair{20007, 7}}) {
        SCOPED_TRACE(kind);
        EnterMazeOfKind(world, static_cast<std::uint8_t>(kind));
        UiMovie::ClearJournal();
        ASSERT_TRUE(scenes.ChangeSceneEx("PlayScene", 0, 0.0f));
        scenes.Update(0.0f);
        ASSERT_TRUE(scenes.IsCurrentScene("PlayScene"));
        EXPECT_EQ(shown(), kind == 7 ? 1u : 0u);
    }
    scenes.DeInit();
    LeaveMaze();
}

// The world map works in districts and in the open mazes (kinds 5 and 11);
// a closed maze disables it and stops the auto-run it may have started.
TEST_F(PlaySceneEntrySteps, TheWorldMapIsOffInAClosedMazeAndStopsTheAutoRun) {
    Activate();
    InGamePanel_cl* panel = scene.GetInGamePanel();
    ASSERT_NE(panel, nullptr);
    QuillmarchUIBase_cl* worldMap = panel->GetDialog(WorldMapDialog_cl::kWindowIndex);
    ASSERT_NE(worldMap, nullptr);
    const struct {
        int world;
        std::uint8_t kind;  // 0: a district
        bool enabled;
    } cases[] = {{20003, 3, false}, {20005, 5, true}, {20011, 11, true}, {10, 0, true}, {20012, 12, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.world);
        ASSERT_EQ(scene.DeactivateScene(), 0);
        if (c.kind == 0)
            LeaveMaze();
        else
            EnterMazeOfKind(c.world, c.kind);
        worldMap->SetEnable(!c.enabled);
        player->SetAutoRun(true);
        ASSERT_EQ(scene.ActivateScene(), 0);
        EXPECT_EQ(worldMap->IsEnabled(), c.enabled);
        EXPECT_EQ(player->IsAutoRun(), c.enabled);
    }
    LeaveMaze();
}

// An item the user was still dragging when the world went is dropped at the
// entry: its bag slot is no longer greyed out as the dragged one.
TEST_F(PlaySceneEntrySteps, EntryDropsAnItemStillDragged) {
    TB_ITEM_CLASSIFY classify{};
    classify.key = 3;
    classify.itemKind = 21;
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({classify});
    TB_ITEM potion{};
    potion.key = 700;
    potion.classifyId = 3;
    qmtest::LoadTableRows<TB_ITEM>({potion});
    Activate();
    InGamePanel_cl* panel = scene.GetInGamePanel();
    ASSERT_NE(panel, nullptr);
    auto* bag = FindInGameDialog<InventoryDialog_cl>();
    ASSERT_NE(bag, nullptr);
    STItemInfo item;
    item.itemId = 700;
    item.serial = 77;
    item.count = 5;
    ASSERT_TRUE(bag->SetSlotItem(2, 3, item));
    ASSERT_EQ(scene.DeactivateScene(), 0);
    VUserInterfaceItem* slot = panel->GetSlotItem(InventoryDialog_cl::kWindowIndex, 3, true);
    ASSERT_NE(slot, nullptr);
    slot->SetItemFlag(VUserInterfaceItem::kItemFaded, true);
    panel->BeginIconDrag(InGamePanel_cl::eIconDrag_Item, InventoryDialog_cl::kWindowIndex, 3, 77);
    ASSERT_TRUE(panel->IsDragging(false));
    ASSERT_EQ(scene.ActivateScene(), 0);
    EXPECT_FALSE(panel->IsDragging(true));
    EXPECT_EQ(slot->GetItemFlags() & VUserInterfaceItem::kItemFaded, 0u);
    qmtest::LoadTableRows<TB_ITEM>({});
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
}

// A card match still open when the world went is closed at the next entry,
// although its window lost its movie with the panel's; nothing of it is
// loaded again. A closed match stays closed.
TEST_F(PlaySceneEntrySteps, EntryClosesACardMatchLeftOpen) {
    AnswerLoads();
    Activate();
    InGamePanel_cl* panel = scene.GetInGamePanel();
    ASSERT_NE(panel, nullptr);
    auto* match = panel->GetDialogAs<CardMatchGameDialog_cl>(CardMatchGameDialog_cl::kWindowIndex);
    ASSERT_NE(match, nullptr);
    ASSERT_TRUE(panel->LoadDialogSubMovies(CardMatchGameDialog_cl::kWindowIndex));
    VScaleformMovieInstance* movie = panel->GetMovieInstance();
    ASSERT_NE(movie, nullptr);
    UiMovie::FireExternalInterface(movie, "onLoadCardMatchGame",
                                   {UiMovie::AddClip(UiMovie::Root(movie), "CardMatchClip")});
    ASSERT_TRUE(match->IsLoaded());
    ASSERT_TRUE(panel->Toggle(CardMatchGameDialog_cl::kWindowIndex, nullptr));
    ASSERT_TRUE(match->IsVisible());
    const auto asked = [] {
        int count = 0;
        for (const UiMovie::JournalEntry& e : UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "UILoad"))
            if (e.text.find("L\"cardmatchgame\"") != std::string::npos) ++count;
        return count;
    };
    for (int entry = 0; entry < 2; ++entry) {
        SCOPED_TRACE(entry);
        UiMovie::ClearJournal();
        Reenter();
        EXPECT_FALSE(match->IsVisible());
        EXPECT_FALSE(match->IsOpen());
        EXPECT_EQ(asked(), 0);
    }
}

// Entering a maze from the personal room leaves the room: its menu goes and
// the room manager no longer counts the player in it.
TEST_F(PlaySceneEntrySteps, EnteringAMazeFromThePersonalRoomLeavesTheRoom) {
    Activate();
    LoadGameContainer();
    CMyRoomMgr& rooms = CMyRoomMgr::GetInstance();
    STMyRoomInfo room;
    room.setupText = L"Aldra's room";
    rooms.OnEnterMyRoom(true, room);
    ASSERT_TRUE(rooms.IsInRoom());
    AnswerLoads();
    ASSERT_EQ(scene.DeactivateScene(), 0);
    EnterMazeOfKind(20003, 3);
    ASSERT_EQ(scene.ActivateScene(), 0);
    EXPECT_FALSE(rooms.IsInRoom());
    LeaveMaze();
}

// The title list is asked for only while the client holds none (the lobby
// return lets it go); the client's key bindings go to a server that held
// none at log-in.
TEST_F(PlaySceneEntrySteps, TheStartOfPlayRequestsFollowTheTitleListAndTheKeyBindings) {
    TB_TITLE_INFO title{};
    title.key = 301;
    qmtest::LoadTableRows<TB_TITLE_INFO>({title});
    CTitleManager& titles = CTitleManager::GetInstance();
    const bool keyDefault = g_bKeyBindingDefault;
    // The key update carries the account's number.
    CGeneral configuration;
    configuration.m_dwAccountNumber = 70001;
    struct ScopedConfiguration {
        explicit ScopedConfiguration(CGeneral* own) : own(own), previous(COptionManager::GetConfiguration()) {
            COptionManager::RegisterOptions(own);
        }
        ~ScopedConfiguration() {
            COptionManager::UnregisterOptions(own);
            COptionManager::RegisterOptions(previous);
        }
        CGeneral* own;
        CGeneral* previous;
    } scopedConfiguration(&configuration);
    const struct {
        bool titlesHeld;
        bool keysDefault;
    } cases[] = {{false, false}, {true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.titlesHeld);
        RecordingPlayScene fresh;
        titles.Clear();
        if (c.titlesHeld) titles.BuildTitleList({{301, 0}}, {});
        g_bKeyBindingDefault = c.keysDefault;
        SentRequests().clear();
        ASSERT_EQ(fresh.ActivateScene(), 0);
        EXPECT_EQ(CountSent(eSUB_CMD_CHARACTER_LOAD_TITLE), c.titlesHeld ? 0 : 1);
        // The server held no key bindings at login: the client's go to it.
        EXPECT_EQ(CountSent(eSUB_CMD_SYSTEM_KEY_OPTION_UPDATE), c.keysDefault ? 1 : 0);
        EXPECT_FALSE(g_bKeyBindingDefault);
        fresh.DeactivateScene();
    }
    g_bKeyBindingDefault = keyDefault;
    titles.Clear();
    qmtest::LoadTableRows<TB_TITLE_INFO>({});
}

// The start of play has the bag redraw the new character's items, even
// while it is closed (its next showing draws them).
TEST_F(PlaySceneEntrySteps, TheStartOfPlayHasTheBagRedrawItsSlots) {
    auto* bag = FindInGameDialog<InventoryDialog_cl>();
    ASSERT_NE(bag, nullptr);
    bag->ResetSlotRefresh();
    ASSERT_FALSE(bag->IsOpen());
    Activate();
    EXPECT_TRUE(bag->IsRefreshPending());
    bag->ResetSlotRefresh();
    Reenter();
    EXPECT_FALSE(bag->IsRefreshPending()) << "only the start of play";
}

// Leaving the world in a force (no party) has the force window list its
// members again at its next update; in a party the party's states go
// instead and the force list is left alone.
TEST_F(PlaySceneEntrySteps, LeavingTheWorldInAForceHasTheForceListRedrawn) {
    CForceMgr& force = CForceMgr::GetInstance();
    ForceMemberInfo member;
    member.objectId = 0x00D00001;
    force.SetMembers({member});
    Activate();
    force.ClearDirty(CForceMgr::kDirtyMembers | CForceMgr::kDirtyMaster);
    ASSERT_EQ(scene.DeactivateScene(), 0);
    EXPECT_NE(force.GetDirty() & CForceMgr::kDirtyMembers, 0u);
    force.SetMembers({});
    force.ClearDirty(CForceMgr::kDirtyMembers | CForceMgr::kDirtyMaster);
    ASSERT_EQ(scene.ActivateScene(), 0);
    ASSERT_EQ(scene.DeactivateScene(), 0);
    EXPECT_EQ(force.GetDirty() & CForceMgr::kDirtyMembers, 0u) << "no members, nothing to redraw";
}

// A world entry into the world the world manager already holds drops the
// boss drops still waiting for their directing; an entry into another world
// keeps them (their world's unload drops them).
TEST_F(PlaySceneEntrySteps, EnteringTheHeldWorldAgainDropsTheWaitingBossDrops) {
    ScopedHandler scoped;
    TB_MAZE_INFO maze{};
    maze.key = 20001;
    maze.mazeKind = 3;
    maze.sceneName = L"Maze_1";
    maze.worldFileName = L"Maze_1";
    qmtest::LoadTableRows<TB_MAZE_INFO>({maze});
    TB_DISTRICT district{};
    district.key = 10;
    district.sceneName = L"District_1";
    district.worldFileName = L"District_1";
    qmtest::LoadTableRows<TB_DISTRICT>({district});
    SceneManager& scenes = SceneManager::GetInstance();
    scenes.Init();
    auto* play = dynamic_cast<PlayScene*>(scenes.GetScene("PlayScene"));
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(scenes.ChangeSceneEx("PlayScene", 0, 0.0f));
    scenes.Update(0.0f);
    ASSERT_TRUE(scenes.IsCurrentScene("PlayScene"));
    ContentsSnapshot& contents = ContentsSnapshot::GetInstance();
    // The loading scene has the world manager take the maze's row.
    Deliver(*play, WorldEnter(20001));
    for (int frame = 0; frame < 3; ++frame) scenes.Update(1.0f);
    ASSERT_NE(GameWorldManager::GetInstance().GetMazeRow(), nullptr);
    STDropInfos drops;
    drops.sourceId = 0x00E00001;
    contents.QueueBossDrops(drops);
    ASSERT_EQ(contents.GetQueuedBossDropCount(), 1u);
    Deliver(*play, WorldEnter(10));
    EXPECT_EQ(contents.GetQueuedBossDropCount(), 1u) << "another world";
    Deliver(*play, WorldEnter(20001));
    EXPECT_EQ(contents.GetQueuedBossDropCount(), 0u);
    EXPECT_EQ(contents.GetStateFlags() & ContentsSnapshot::kBossDropsQueued, 0u);
    contents.ClearPending();
    scenes.DeInit();
    qmtest::LoadTableRows<TB_DISTRICT>({});
}

// ---- two system messages

// The text pair (1, 17) is read whole while the play scene is current and
// left unread otherwise.
TEST_F(PlaySceneEntrySteps, TheTextPairIsReadOnlyInThePlayScene) {
    XPacket built(1, 17);
    built.WritePacketWString(L"Harbour notice");
    built.WritePacketWString(L"The ferry leaves at noon");
    built.Write<std::uint8_t>(1);
    const nettest::Bytes frame = nettest::Serialized(built);
    const auto handler = PlayScene::FindReceiveFunction(MakeReceiveKey(1, 17));
    ASSERT_NE(handler, nullptr);
    {
        XPacket view{std::span<const std::uint8_t>(frame)};
        const std::size_t before = view.GetRemaining();
        (scene.*handler)(view);
        EXPECT_EQ(view.GetRemaining(), before) << "not the current scene";
    }
    SceneManager& scenes = SceneManager::GetInstance();
    scenes.Init();
    ASSERT_TRUE(scenes.ChangeSceneEx("PlayScene", 0, 0.0f));
    scenes.Update(0.0f);
    ASSERT_TRUE(scenes.IsCurrentScene("PlayScene"));
    {
        XPacket view{std::span<const std::uint8_t>(frame)};
        (scene.*handler)(view);
        EXPECT_EQ(view.GetRemaining(), 0u);
        EXPECT_FALSE(view.HasError());
    }
    scenes.DeInit();
}

// The current date (4, 3) sets the server clock; a short body leaves it.
TEST_F(PlaySceneEntrySteps, TheCurrentDateSetsTheServerClock) {
    CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
    clock.Reset();
    XPacket date(4, 3);
    date.Write<std::uint64_t>(1798372800);  // 2026-12-27 12:00:00 UTC
    for (const std::int16_t field : {2026, 12, 27, 12, 0, 0, 0}) date.Write<std::int16_t>(field);
    Deliver(scene, date);
    ASSERT_TRUE(clock.IsValid());
    EXPECT_EQ(clock.GetServerTime(), 1798372800);
    XPacket shortDate(4, 3);
    shortDate.Write<std::uint64_t>(1798459200);
    Deliver(scene, shortDate);
    EXPECT_EQ(clock.GetServerTime(), 1798372800);
    clock.Reset();
}

}  // namespace

}  // namespace play_scene_test

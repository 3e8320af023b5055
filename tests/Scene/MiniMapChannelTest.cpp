// The minimap over the in-game panel: its view, zoom and scale, the
// coordinates, the compass, map loading, the filters, the channel menu and
// its rule, the help queue and the alarms; and the channel messages (241, x)
// that fill the menu and change the channel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Camera/CLogicCamera_cl.h"
#include "Engine/VisFile.h"
#include "GamePlugin/VEventObject.h"
#include "Manager/CForceMgr.h"
#include "Manager/CParty.h"
#include "Manager/CQuestMgr.h"
#include "Win32/Time.h"
#include "Network/Records/RankingRecords.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/WorldEntryRecordLayouts.h"
#include "Network/Records/WorldEntryRecords.h"
#include "Physics/vHavokAiModule.h"
#include "PlayMessagesFixture.h"
#include "Scene/WorldResourceHandler.h"
#include "Support/TestSupport.h"
#include "UI/Dialog/Events/CardMatchGameDialog_cl.h"
#include "UI/Dialog/Map/MiniMapControl_cl.h"
#include "UI/Dialog/Map/MinimapAdapters.h"
#include "UI/Dialog/System/OptionDialog_cl.h"
#include "System/InGamePorts.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/OutGame/LoadingPanel_cl.h"
#include "UI/Dialog/Map/CMapDataManager.h"
#include "UI/Dialog/Map/VUserInterfaceMapIconCache.h"
#include "UI/Framework/UIManager.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace mini_map_channel_test {

namespace {

using Scaleform::GFx::Value;
using UiMovie::EntryKind;
using playmsgtest::kOther;

// The icons a cache shows, walked as the map code walks them.
int ShownIcons(const VUserInterfaceMapIconCache& cache) {
    int count = 0;
    for (const VUserInterfaceMapIcon* icon = cache.GetShown().GetFirst(); icon; icon = cache.GetShown().GetNext(icon))
        ++count;
    return count;
}

// The same number serves as the row key in TB_DISTRICT, as the current world id, and as the upper
// half of the enter key that ChannelChange builds, so the district's row and the messages agree.
constexpr int kDistrict = 10001;
constexpr int kMaze = 20001;

// Builds one MiniMap area. The positions are passed as ready "(x,y,z)" text and nothing is
// escaped, so a title or path must hold no XML special characters. The 2D corners (0,0) and
// (512,512) match the texture size, so the world rectangle between top and bottom covers the whole
// texture.
std::string MapArea(const char* title, const char* texture, int priority, const char* top, const char* bottom) {
    return std::string("<MapData><Title>") + title + "</Title><MapTopology>MiniMap</MapTopology><Priority>" +
           std::to_string(priority) + "</Priority><TextureFile>" + texture +
           "</TextureFile><TextureSize>(512,512)</TextureSize><TopPosition>" + top + "</TopPosition><BottomPosition>" +
           bottom + "</BottomPosition><TopPosition2D>(0,0)</TopPosition2D><BottomPosition2D>(512,512)</BottomPosition2D>"
           "</MapData>";
}

// Fixture with a district world, a manual clock, a temporary data directory and a minimap whose
// clips are already loaded. Tests drive it through Fire (movie events), Frame (time) or direct
// calls, and read the results from the UI journal through Calls. Most of what SetUp changes is
// global, so TearDown has to undo it.
class MiniMapTest : public playmsgtest::PlayMessagesTest {
protected:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        // No main camera: the look yaw is 0 and fades end at once.
        camera = g_spMainCamera;
        g_spMainCamera = nullptr;
        // The earlier clock mode is kept for TearDown. With the manual clock on, time moves just
        // by what Frame adds to the counter, which makes the five second and half second limits of
        // the help alarm testable without waiting.
        wasManual = Win32Clock::IsManual();
        Win32Clock::SetManual(true);
        Win32Clock::SetCounter(1000000);
        // The global points at a member of this fixture, so TearDown must null it before the
        // fixture is destroyed.
        g_pWorldResourceHandler = &world;
        world.SetWorldType(0);
        world.SetCurrentWorldId(kDistrict);
        // Makes the files that Write puts into the temporary directory loadable by relative name,
        // such as "World/Map/District_1".
        VisFile_cl::AddDataDirectory(files.path().c_str());
        // The map data manager is a singleton. A current area left by an earlier test would make
        // LoadMap skip the texture that a later test expects.
        CMapDataManager::GetInstance().Clear();
        movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        // A failed ASSERT in SetUp skips the test body, but TearDown still runs, so TearDown must
        // not rely on movie or minimap being set.
        ASSERT_NE(movie, nullptr);
        minimap = FindInGameDialog<MiniMapControl_cl>();
        ASSERT_NE(minimap, nullptr);
        // These texts are part of what the tests check. Text 60299 is left out on purpose:
        // DistrictAlarmMessagesByType needs it to be missing. The placeholders {0} and {1} are
        // filled with the channel number or the alarm's two numbers.
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(5001, L"Harbour"), uitest::TextRow(53301, L"Channel {0}"),
                                             uitest::TextRow(861, L"Now on channel {0}"),
                                             uitest::TextRow(60298, L"Opens in {0}:{1}")});
        qmtest::LoadTableRows<TB_DISTRICT>({District()});
        const Value root = UiMovie::Root(movie);
        // The clip names matter beyond loading: Calls and the rotation test look up journal
        // entries by the paths "GameContainer/minimapview", "GameContainer/minimappanel" and
        // "GameContainer/helpalarm".
        map = UiMovie::AddClip(root, "minimapview");
        for (const char* child : {"player", "camera_direction", "map", "compass", "icons_questLink_layer"})
            UiMovie::AddClip(map, child);
        Fire(movie, "onLoadMap", {map});
        Fire(movie, "onLoadMinimap", {UiMovie::AddClip(root, "minimappanel")});
        Fire(movie, "onLoadHelpAlarm", {UiMovie::AddClip(root, "helpalarm")});
        // Drops the calls made while the clips were loading, so a test that compares the full list
        // of calls starts from nothing.
        UiMovie::ClearJournal();
    }
    void TearDown() override {
        // The category lists are reached through a static call and not through the minimap object,
        // so markers left here could be counted by the next test. Of these lists just 14 is
        // emptied; a test that fills another one has to empty it itself.
        MiniMapControl_cl::GetCategoryList(14)->DeleteAll();
        CMapDataManager::GetInstance().Clear();
        VisFile_cl::RemoveDataDirectory(files.path().c_str());
        vHavokAiModule::GetInstance()->SetNoGround(false);
        if (InGamePanel_cl* panel = GetInGamePanel()) panel->SetCursorModeLock(false);
        // Must happen before the fixture's world member is destroyed, or the global would dangle.
        g_pWorldResourceHandler = nullptr;
        qmtest::LoadTableRows<TB_DISTRICT>({});
        qmtest::LoadTableRows<TB_MAZE_INFO>({});
        Win32Clock::SetManual(wasManual);
        g_spMainCamera = camera;
        // The base fixture goes last, in the reverse order of SetUp, because the steps above still
        // use the panel and the tables.
        PlayMessagesTest::TearDown();
    }
    static TB_DISTRICT District() {
        // The name comes from text 5001, "Harbour". The map file is given without its ending; the
        // tests write it as "World/Map/District_1.xml" and pass LoadMap the same short form.
        TB_DISTRICT row{};
        row.key = kDistrict;
        row.nameTextId = 5001;
        row.mapDataFile = L"World/Map/District_1";
        return row;
    }
    // The panel's calls on the minimap's values, as "Function(args)".
    std::vector<std::string> Calls(const char* value, const char* function = nullptr) const {
        // An entry's text holds the clip path and then the call. For "minimappanel", the entry
        // text "GameContainer/minimappanel.SetMapName(L"Harbour")" gives "SetMapName(L"Harbour")".
        // Without a function name, all calls on that clip are returned, in journal order.
        std::vector<std::string> out;
        const std::string prefix = std::string("GameContainer/") + value + ".";
        for (const UiMovie::JournalEntry& e : UiMovie::Find(EntryKind::Invoke, movie)) {
            const std::size_t at = e.text.find(prefix);
            if (at == std::string::npos) continue;
            if (function && e.function != function) continue;
            out.push_back(e.text.substr(at + prefix.size()));
        }
        return out;
    }
    void Write(const std::string& name, const std::string& text) { qmtest::WriteFile(files / name, text); }
    // One frame of the given length on the manual clock.
    void Frame(float seconds = 0.05f) {
        // Seconds times the timer resolution gives counter ticks. The clock moves before Update
        // and by the same length that Update receives, so code that reads the clock and code that
        // adds up frame times see the same time pass.
        Win32Clock::AdvanceCounter(static_cast<std::uint64_t>(seconds * static_cast<double>(VGLGetTimerResolution())));
        minimap->Update(seconds);
    }

    WorldResourceHandler world;
    bool wasManual = false;
    // Holds the main camera while the global is null, so that TearDown can put the same one back.
    VSmartPtr<CLogicCamera_cl> camera;
    qmtest::TempDir files;
    VScaleformMovieInstance* movie = nullptr;
    MiniMapControl_cl* minimap = nullptr;
    // The minimapview clip. The rotation test reads its "map" child to check the matrix that was
    // really set, not just the journal.
    Value map;
};

TEST_F(MiniMapTest, TheEpisodeLineByTheWorldAndTheRecord) {
    struct Case {
        const char* name;
        int mazeKind;          // -1: a district, no maze
        bool record;
        bool labelText;        // text 31048 in the table
        const char* expected;  // the "SetEpisode" call
    };
    // The kind 1 line joins text 31048, the element id 3 and the name text 7100 into "Episode 3.
    // Ash Cave", and difficulty 1 picks text 736, "Hard". Kind 7 shows the bare name without a
    // difficulty; kinds 5 and 11 clear both parts.
    const Case cases[] = {
        {"MazeOfKind7", 7, true, true, "SetEpisode(L\"Ash Cave\", L\"\")"},
        {"MazeOfKind1", 1, true, true, "SetEpisode(L\"Episode 3. Ash Cave\", L\"Hard\")"},
        {"MazeOfKind5", 5, true, true, "SetEpisode(L\"\", L\"\")"},
        {"MazeOfKind11", 11, true, true, "SetEpisode(L\"\", L\"\")"},
        {"DistrictWithoutRecord", -1, false, true, "SetEpisode(L\"\", L\"\")"},
        {"DistrictWithTheRecord", -1, true, true, "SetEpisode(L\"Episode 3. Ash Cave\", L\"Hard\")"},
        {"LabelTextMissing", 1, true, false, "SetEpisode(L\"\", L\"Hard\")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TB_UI_STRING> texts = {uitest::TextRow(5001, L"Harbour"), uitest::TextRow(7100, L"Ash Cave"),
                                           uitest::TextRow(735, L"Normal"), uitest::TextRow(736, L"Hard")};
        // Without the label text the whole first part is empty, the name included, while the
        // difficulty is still sent.
        if (c.labelText) texts.push_back(uitest::TextRow(31048, L"Episode"));
        qmtest::LoadTableRows<TB_UI_STRING>(texts);
        TB_MAZE_INFO maze{};
        maze.key = 30001;
        // District cases carry -1, which would become 255 in the unsigned byte. They store kind 1
        // instead, so the record shows the full line if it is passed.
        maze.mazeKind = static_cast<std::uint8_t>(c.mazeKind < 0 ? 1 : c.mazeKind);
        maze.elementId = 3;
        maze.difficulty = 1;
        maze.nameTextId = 7100;
        qmtest::LoadTableRows<TB_MAZE_INFO>({maze});
        if (c.mazeKind < 0) {
            world.SetWorldType(0);
            world.SetCurrentWorldId(kDistrict);
        } else {
            world.SetWorldType(1);
            world.SetCurrentWorldId(maze.key);
        }
        UiMovie::ClearJournal();
        // The record is passed by pointer into the maze table, so it must be looked up after the
        // rows of this case are loaded. In DistrictWithTheRecord the line appears although the
        // world is a district: there the record decides, not the world type.
        minimap->SetEpisode(c.record ? CTableManager::FindMazeInfo(maze.key) : nullptr);
        EXPECT_EQ(Calls("minimappanel", "SetEpisode"), std::vector<std::string>{c.expected});
    }
    world.SetWorldType(0);
    world.SetCurrentWorldId(kDistrict);
}

TEST_F(MiniMapTest, ZoomStaysWithinItsStepsAndDrivesTheZoomedFlag) {
    // The argument is a change and not a target step: 0 + 3 gives 3, 3 + 3 would be 6 and is cut
    // to 4, and 4 - 10 is cut to 0. The zoomed flag is false again at step 0.
    Fire(movie, "zoomMiniMapView", {3});
    EXPECT_EQ(minimap->GetZoomStep(), 3);
    EXPECT_TRUE(minimap->IsZoomed());
    Fire(movie, "zoomMiniMapView", {3});
    EXPECT_EQ(minimap->GetZoomStep(), 4);
    Fire(movie, "zoomMiniMapView", {-10});
    EXPECT_EQ(minimap->GetZoomStep(), 0);
    EXPECT_FALSE(minimap->IsZoomed());
    Fire(movie, "registerMiniMapView", {0, 143});
    EXPECT_EQ(minimap->GetViewSize(), 128.0f);
}

TEST_F(MiniMapTest, TheScrollValueGivesTheMapScale) {
    // The scale is 1 + scroll / 50 with the scroll held within 0 to 100: 75 gives 2.5, 250 counts
    // as 100 and gives 3, and -10 counts as 0 and gives 1. These results are exact in binary, so
    // EXPECT_EQ on floats works.
    const std::pair<double, float> cases[] = {{0, 1.0f}, {50, 2.0f}, {100, 3.0f}, {250, 3.0f}, {-10, 1.0f}, {75, 2.5f}};
    for (const auto& [scroll, scale] : cases) {
        Fire(movie, "MinimapScroll", {scroll});
        EXPECT_EQ(minimap->GetMapScale(), scale) << scroll;
    }
}

TEST_F(MiniMapTest, CoordinatesAreHundredthsCutTowardZeroAndSentOnlyOnChange) {
    // 1234.9 / 100 is 12.349 and becomes 12; -56.7 / 100 is -0.567 and becomes 0. Rounding down
    // would give -1, so the negative value tells the two methods apart.
    me().SetPosition(hkvVec3(1234.9f, -56.7f, 0.0f));
    Frame();
    EXPECT_EQ(Calls("minimappanel", "SetMyPosition"), std::vector<std::string>{"SetMyPosition(L\"12, 0\")"});
    UiMovie::ClearJournal();
    // 12.5 and -0.9 are cut to 12 and 0 again. The position has changed but its text has not, so
    // nothing may be sent.
    me().SetPosition(hkvVec3(1250.0f, -90.0f, 0.0f));
    Frame();
    EXPECT_TRUE(Calls("minimappanel", "SetMyPosition").empty());
    me().SetPosition(hkvVec3(1300.0f, -120.0f, 0.0f));
    Frame();
    EXPECT_EQ(Calls("minimappanel", "SetMyPosition"), std::vector<std::string>{"SetMyPosition(L\"13, -1\")"});
}

TEST_F(MiniMapTest, WhileLoadingOrBeforeTheWorldIsReadyNothingIsDrawn) {
    g_bWorldActive = false;
    Frame();
    // SetUp cleared the journal, so any entry here would come from this one frame. Method calls
    // and clip placement are separate entry kinds, so both are checked.
    EXPECT_TRUE(UiMovie::Find(EntryKind::Invoke, movie).empty());
    EXPECT_TRUE(UiMovie::Find(EntryKind::SetDisplayInfo, movie).empty());
}

TEST_F(MiniMapTest, RotationOneTurnsTheMapAndTheCompassAnyOtherKeepsItNorthUp) {
    COptionManager& options = COptionManager::GetInstance();
    // The option manager is a singleton, so the player's setting is kept here and put back at the
    // end.
    const int before = options.m_Game.miniMapRotation;
    const auto rotation = [&](const char* clip) {
        // Takes the newest placement of the clip and reads its third argument as the rotation. If
        // the clip was never placed the result is -1, which none of the expected angles equals.
        const auto found = UiMovie::Find(EntryKind::SetDisplayInfo, nullptr, "SetDisplayInfo",
                                         std::string("GameContainer/minimapview/") + clip);
        return found.empty() ? -1.0 : found.back().Arg(2).GetNumber();
    };
    options.m_Game.miniMapRotation = 1;
    // Writing the option field alone does not reach the minimap; the refresh passes it on and
    // changes the compass lock.
    options.RefreshMiniMapOptions();
    EXPECT_FALSE(minimap->IsCompassLocked());
    Frame();
    // Without a camera the look yaw is 0: the turning map shows yaw + 180.
    EXPECT_EQ(rotation("compass"), 180.0);
    EXPECT_EQ(rotation("camera_direction"), 0.0);
    Scaleform::Render::Matrix2F shown;
    ASSERT_TRUE(map.GetMember("map", nullptr));
    Value mapClip;
    map.GetMember("map", &mapClip);
    ASSERT_TRUE(mapClip.GetDisplayMatrix(&shown));
    // The horizontal scale is the cosine of 180 degrees times the map scale of 1. It is compared
    // with a tolerance because the turned matrix comes from float trigonometry; the unturned one
    // further down is exactly 1 and 0.
    EXPECT_NEAR(shown.Sx(), -1.0f, 1e-5f);  // turned half round

    options.m_Game.miniMapRotation = 2;
    options.RefreshMiniMapOptions();
    EXPECT_TRUE(minimap->IsCompassLocked());
    UiMovie::ClearJournal();
    Frame();
    EXPECT_EQ(rotation("compass"), 0.0);
    // The expected value is -180 and not 180. Both are the same direction on screen, but the
    // comparison is on the number that is sent.
    EXPECT_EQ(rotation("camera_direction"), -180.0);
    ASSERT_TRUE(mapClip.GetDisplayMatrix(&shown));
    EXPECT_EQ(shown.Sx(), 1.0f);
    EXPECT_EQ(shown.Shx(), 0.0f);
    options.m_Game.miniMapRotation = before;
}

TEST_F(MiniMapTest, LoadMapShowsTheAreaTextureOnceAndAlwaysSetsTheName) {
    Write("World/Map/District_1.xml",
          "<Root>" + MapArea("Harbour", "GUI/Map/Harbour", 1, "(-1000,-1000,0)", "(1000,1000,0)") +
              "<MapData><MapTopology>WorldMap</MapTopology><TextureFile>GUI/World</TextureFile>"
              "<TopPosition>(-9000,-9000,0)</TopPosition><BottomPosition>(9000,9000,0)</BottomPosition></MapData>"
              "</Root>");
    // The second file names the same texture and rectangle as the first. If the texture loads
    // again, it is because the current area was reset for a new file and not because the path
    // differs.
    Write("World/Map/District_2.xml",
          "<Root>" + MapArea("Harbour again", "GUI/Map/Harbour", 1, "(-1000,-1000,0)", "(1000,1000,0)") + "</Root>");
    // LoadMap picks the area by the player's position, so the position is set first. (10, 10) lies
    // inside the rectangle from -1000 to 1000 of both files.
    me().SetPosition(hkvVec3(10.0f, 10.0f, 0.0f));
    minimap->LoadMap("World/Map/District_1");
    // The path sent to the movie loses the leading "GUI/" and gains ".png": "GUI/Map/Harbour"
    // becomes "Map/Harbour.png".
    EXPECT_EQ(Calls("minimapview", "LoadMapPath"), std::vector<std::string>{"LoadMapPath(\"Map/Harbour.png\")"});
    EXPECT_EQ(Calls("minimappanel", "SetMapName"), std::vector<std::string>{"SetMapName(L\"Harbour\")"});
    ASSERT_NE(CMapDataManager::GetInstance().GetCurrentWorldMap(), nullptr);
    EXPECT_TRUE(uitest::LogHas("Reporting>> MINIMAP loaded Complete!!"));
    // The same file again: its area is current, so no texture loads, but
    // the name is set.
    UiMovie::ClearJournal();
    minimap->LoadMap("World/Map/District_1");
    EXPECT_TRUE(Calls("minimapview", "LoadMapPath").empty());
    EXPECT_EQ(Calls("minimappanel", "SetMapName").size(), 1u);
    // Another file starts from no current area.
    UiMovie::ClearJournal();
    minimap->LoadMap("World/Map/District_2");
    EXPECT_EQ(Calls("minimapview", "LoadMapPath").size(), 1u);
    // Without a world-map area the first usable area stands in for it.
    EXPECT_FALSE(uitest::LogHas("Can't find the WORLDMAP info from user position."));
}

TEST_F(MiniMapTest, TheNextAreaOfTheZoneFollowsThePlayer) {
    // West ends at x = 0 and East starts at x = 1, so the areas do not overlap and each test
    // position belongs to exactly one of them: -10 to West, 500 to East.
    Write("Zone.xml", "<Root>" + MapArea("West", "GUI/Map/West", 1, "(-1000,-1000,0)", "(0,1000,0)") +
                          MapArea("East", "GUI/Map/East", 1, "(1,-1000,0)", "(1000,1000,0)") + "</Root>");
    me().SetPosition(hkvVec3(-10.0f, 0.0f, 0.0f));
    minimap->LoadMap("Zone");
    UiMovie::ClearJournal();
    // The area is followed in the panel's frame, so OnFrame is called here instead of the Frame
    // helper. While the player stays in West, no texture is loaded again.
    GetInGamePanel()->OnFrame();
    EXPECT_TRUE(Calls("minimapview", "LoadMapPath").empty());
    me().SetPosition(hkvVec3(500.0f, 0.0f, 0.0f));
    GetInGamePanel()->OnFrame();
    EXPECT_EQ(Calls("minimapview", "LoadMapPath"), std::vector<std::string>{"LoadMapPath(\"Map/East.png\")"});
    EXPECT_EQ(CMapDataManager::GetInstance().GetCurrentMiniMap()->title, "East");
}

TEST_F(MiniMapTest, CheckBoxTwoTogglesTheSixQuestCategories) {
    Fire(movie, "MinimapCheckClick", {2, false});
    for (const int c : {11, 12, 17, 21, 22, 23}) EXPECT_FALSE(minimap->IsCategoryVisible(c)) << c;
    EXPECT_TRUE(minimap->IsCategoryVisible(1));
    // Category 1 does not belong to check box 2: it was still visible after that box was cleared,
    // and is hidden once boxes 0 and 7 are cleared as well.
    Fire(movie, "MinimapCheckClick", {0, false});
    Fire(movie, "MinimapCheckClick", {7, false});
    EXPECT_FALSE(minimap->IsCategoryVisible(1));
    Fire(movie, "MinimapCheckClick", {2, true});
    for (const int c : {11, 12, 17, 21, 22, 23}) EXPECT_TRUE(minimap->IsCategoryVisible(c)) << c;
}

TEST_F(MiniMapTest, AMarkedBoxIsDrawnThroughItsCacheAndTheEntryPointsReachOnlyTheKeptCategories) {
    VGamePlugInSceneManager& scene = VGamePlugInSceneManager::GetInstance();
    scene.ClearEventObjects();
    auto box = std::make_unique<VEventBox>(11, 4242, hkvVec3(0, 0, 0));
    // The scene takes ownership of the box with the move, so a raw pointer is kept for marking. It
    // is valid until ClearEventObjects.
    VEventObject* raw = box.get();
    scene.AddEventObject(std::move(box));
    CMapDataManager& data = CMapDataManager::GetInstance();
    data.SetMapEntityMark(raw, 14);
    // Marking the same box twice in category 14 leaves one entry, and the mark in category 13 does
    // not change the count of list 14.
    data.SetMapEntityMark(raw, 14);
    data.SetMapEntityMark(raw, 13);
    EXPECT_EQ(MiniMapControl_cl::GetCategoryList(14)->GetCount(), 1);
    // A mark goes into the category list at once, but its icon appears in the cache with the next
    // frame. Removal works the same way further down: the list is empty right after the clear, and
    // the icon is gone after another Frame.
    Frame();
    EXPECT_EQ(ShownIcons(*minimap->GetCache(14)), 1);
    EXPECT_FALSE(UiMovie::Find(EntryKind::Attach, nullptr, "AttachMovie").empty());
    // Categories the minimap does not keep reach only the world map.
    for (const int c : {0, 3, 7, 9, 19, 20}) {
        data.ClearMapIconCategory(c);
        EXPECT_EQ(MiniMapControl_cl::GetCategoryList(c), nullptr) << c;
    }
    EXPECT_EQ(MiniMapControl_cl::GetCategoryList(14)->GetCount(), 1);
    data.ClearMapIconCategory(14);
    EXPECT_EQ(MiniMapControl_cl::GetCategoryList(14)->GetCount(), 0);
    Frame();
    EXPECT_EQ(ShownIcons(*minimap->GetCache(14)), 0);
    scene.ClearEventObjects();
}

TEST_F(MiniMapTest, AWorldChangeDropsTheWorldsMarkersAndKeepsTheParty) {
    MapEntityList* party = MiniMapControl_cl::GetCategoryList(1);
    MapEntityList* marks = MiniMapControl_cl::GetCategoryList(14);
    // The lists take over the adapters: they are handed in as plain new objects and the test never
    // deletes one itself.
    party->Add(new MinimapAdapters::HUDEntityAdapter(kOther));
    party->Add(new MinimapAdapters::HUDEntityAdapter(kOther + 1));
    marks->Add(new MinimapAdapters::HUDFlagAdapter(4242));
    InGameHudPort hud;
    hud.ClearMapIcons();  // the world manager's world change
    EXPECT_EQ(marks->GetCount(), 0);
    EXPECT_EQ(party->GetCount(), 2);
    // The id matches a party marker but the category is 5, so the party list must stay untouched.
    // The same id with category 1 removes one entry and leaves kOther + 1.
    CMapDataManager::GetInstance().RemoveMapIconById(5, kOther);
    EXPECT_EQ(party->GetCount(), 2) << "only category 1 removes by id";
    CMapDataManager::GetInstance().RemoveMapIconById(1, kOther);
    ASSERT_EQ(party->GetCount(), 1);
    EXPECT_EQ(party->Get(0)->m_iSourceId, static_cast<int>(kOther + 1));
    // Hiding the in-game panel keeps the party too.
    marks->Add(new MinimapAdapters::HUDFlagAdapter(4243));
    minimap->ClearCategoriesExceptParty();
    EXPECT_EQ(marks->GetCount(), 0);
    EXPECT_EQ(party->GetCount(), 1);
    // TearDown empties list 14 but not the party list, so the remaining marker is removed here.
    party->DeleteAll();
}

// One row of the channel menu rule. mazeKind is read just for worldType 1; in the other rows it is
// 0 and has no effect. ground means the player stands on the navigation mesh.
struct EnableCase {
    const char* name;
    int worldType;
    int mazeKind;  // maze rows
    bool ground;
    bool eventArea;
    int group;  // 0 none, 1 a party, 2 a force
    bool cursorLock;
    bool enabled;
};

class ChannelMenuRule : public MiniMapTest, public ::testing::WithParamInterface<EnableCase> {};

TEST_P(ChannelMenuRule, EnablesTheMenu) {
    const EnableCase& c = GetParam();
    world.SetWorldType(c.worldType);
    if (c.worldType == 1) {
        TB_MAZE_INFO row{};
        row.key = kMaze;
        row.mazeKind = static_cast<std::uint8_t>(c.mazeKind);
        qmtest::LoadTableRows<TB_MAZE_INFO>({row});
        world.SetCurrentWorldId(kMaze);
    }
    vHavokAiModule::GetInstance()->SetNoGround(!c.ground);
    me().SetInEventArea(c.eventArea);
    GetInGamePanel()->SetCursorModeLock(c.cursorLock);
    // Party and force are singletons, so both are cleared before the case sets its own group. Any
    // force id other than 0 counts as being in a force; the 7 has no further meaning here.
    CParty::GetInstance().DeleteParty();
    CForceMgr::GetInstance().SetForceId(c.group == 2 ? 7 : 0);
    if (c.group == 1) {
        STPartyMemberInfo member;
        member.characterId = kOther;
        member.name = L"Ally";
        CParty::GetInstance().AddPartyUser(member);
        ASSERT_TRUE(CParty::GetInstance().IsParty());
    }
    // The call takes no argument: the minimap works out the state itself from the world, the mesh,
    // the event area, the group and the cursor lock. All of these must therefore be set before it.
    minimap->SetChanelEnabled();
    EXPECT_EQ(minimap->GetChanelEnabledState(), c.enabled ? 1 : 0);
    const auto sent = Calls("minimappanel", "SetChanelEnabled");
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), c.enabled ? "SetChanelEnabled(true)" : "SetChanelEnabled(false)");
    // The second call runs under unchanged conditions, so a silent journal shows that the last
    // state is remembered and compared.
    UiMovie::ClearJournal();
    minimap->SetChanelEnabled();
    EXPECT_TRUE(Calls("minimappanel", "SetChanelEnabled").empty()) << "sent only on change";
    CParty::GetInstance().DeleteParty();
    CForceMgr::GetInstance().SetForceId(0);
}

// Kind 5 needs the event area and neither party nor force, while kind 11 is enabled outside the
// area and even in a party. Kind 7 and world type 2 stay disabled, and the cursor lock overrides a
// district that would otherwise allow the menu. GoogleTest accepts just letters, digits and
// underscores in the case names, and they must be unique.
INSTANTIATE_TEST_SUITE_P(
    Worlds, ChannelMenuRule,
    ::testing::Values(EnableCase{"DistrictOnTheNavMesh", 0, 0, true, false, 0, false, true},
                      EnableCase{"DistrictOffTheNavMesh", 0, 0, false, false, 0, false, false},
                      EnableCase{"MazeKind5InTheEventArea", 1, 5, true, true, 0, false, true},
                      EnableCase{"MazeKind5OutsideTheEventArea", 1, 5, true, false, 0, false, false},
                      EnableCase{"MazeKind5InAParty", 1, 5, true, true, 1, false, false},
                      EnableCase{"MazeKind5InAForce", 1, 5, true, true, 2, false, false},
                      EnableCase{"MazeKind11InAParty", 1, 11, true, false, 1, false, true},
                      EnableCase{"MazeKind7", 1, 7, true, true, 0, false, false},
                      EnableCase{"MazeKind11", 1, 11, true, false, 0, false, true},
                      EnableCase{"NoWorld", 2, 0, true, true, 0, false, false},
                      EnableCase{"CursorLock", 0, 0, true, false, 0, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MiniMapTest, OneQueuedHelpHidesAfterFiveSecondsAndNothingFollows) {
    CHelperManager::GetInstance().Init();
    minimap->SetHelpAlarm(true, 1, 1004);
    UiMovie::ClearJournal();
    // 4.9 seconds is just short of the limit, and the next 0.2 brings the total to 5.1, so the
    // hide must come from the second frame.
    Frame(4.9f);
    EXPECT_TRUE(Calls("helpalarm").empty());
    Frame(0.2f);
    EXPECT_EQ(Calls("helpalarm"), (std::vector<std::string>{"HelpTalkBoxVisible(false)",
                                                            "DailyMissioinTalkBoxVisible(false, 10)"}));
    EXPECT_FALSE(minimap->IsHelpTalkBoxShowing());
    UiMovie::ClearJournal();
    // One second is longer than the half second gap after which a second help would follow, so
    // silence here means that the queue had nothing left.
    Frame(1.0f);
    EXPECT_TRUE(Calls("helpalarm").empty());
}

TEST_F(MiniMapTest, TwoQueuedHelpsShowTheSecondHalfASecondLaterOnlyWithPendingHelps) {
    CHelperManager::GetInstance().Init();
    minimap->SetHelpAlarm(true, 2, 1004);
    minimap->SetHelpAlarm(true, 2, 1005);
    EXPECT_EQ(minimap->GetHelpAlarmQueue().size(), 2u);
    // Exactly 5 seconds is enough to end the first help and start the gap. The hide calls of this
    // frame are cleared, so the next check sees just what the gap produces.
    Frame(5.0f);
    UiMovie::ClearJournal();
    // The help manager has nothing pending here: the gap passes silently,
    // and the queue (copies of the ids) is never read past its end.
    Frame(0.6f);
    EXPECT_TRUE(Calls("helpalarm").empty());
    EXPECT_EQ(minimap->GetHelpAlarmQueue().size(), 1u);
    minimap->ClearHelpAlarm();
    EXPECT_TRUE(minimap->GetHelpAlarmQueue().empty());
    // Without a help and with an empty queue no text is sent.
    minimap->SetHelpAlarm(true, 1, 0);
    EXPECT_TRUE(Calls("helpalarm", "SetHelpAlarmText").empty());
}

TEST_F(MiniMapTest, AlarmClicksDoNothingWhileTheCardMatchGameIsOpen) {
    auto* game = FindInGameDialog<CardMatchGameDialog_cl>();
    ASSERT_NE(game, nullptr);
    CQuestMgr& quests = CQuestMgr::GetInstance();
    // Sets a known tab first, so the same click can be compared twice: with the game open the tab
    // stays 0, after closing it becomes 3.
    quests.SetRequestedQuestTab(0);
    game->Open(nullptr);
    Fire(movie, "onClickMinimapDailyMissionAlarm");
    EXPECT_EQ(quests.GetQuestTab(), 0u);
    game->Close();
    Fire(movie, "onClickMinimapDailyMissionAlarm");
    EXPECT_EQ(quests.GetQuestTab(), 3u);
    quests.SetRequestedQuestTab(0);
}

TEST_F(MiniMapTest, DistrictAlarmMessagesByType) {
    // Type 3 shows nothing at all. Type 1 fills text 60298 with 4 and 5 as "Opens in 4:5", without
    // padding the minutes to two digits, and the same text goes both to the alarm clip and to the
    // chat.
    minimap->ShowDistrictAlarmMessage(3, 1, 2);
    EXPECT_TRUE(Calls("helpalarm").empty());
    EXPECT_TRUE(Lines().empty());
    minimap->ShowDistrictAlarmMessage(2, 4, 5);
    EXPECT_TRUE(Calls("helpalarm").empty()) << "text 60299 is missing";
    minimap->ShowDistrictAlarmMessage(1, 4, 5);
    EXPECT_EQ(Calls("helpalarm"), std::vector<std::string>{"SetDistrictAlarm(L\"Opens in 4:5\")"});
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0].text, L"Opens in 4:5");
}

TEST_F(MiniMapTest, ChangingTheViewOperationStoresTheOption) {
    Fire(movie, "onChangeViewOperation", {true});
    // The stored value is the reverse of the flag: true is stored as 0 and, in the next test,
    // false as 1. The refresh below turns 0 back into true for the movie.
    EXPECT_EQ(COptionManager::GetInstance().m_Game.miniMapOperation, 0);
    EXPECT_TRUE(minimap->HasPendingOptionSave());
    UiMovie::ClearJournal();
    COptionManager::GetInstance().RefreshMiniMapOptions();
    EXPECT_EQ(Calls("minimappanel", "SetViewOperation"), std::vector<std::string>{"SetViewOperation(true)"});
}

// With the option window open, the change shows in its game menu (item 32)
// and waits for the window's apply instead of being saved at once.
TEST_F(MiniMapTest, WithTheOptionWindowOpenTheChangeGoesToItsGameMenu) {
    InGamePanel_cl* panel = GetInGamePanel();
    ASSERT_NE(panel, nullptr);
    auto* options = FindInGameDialog<OptionDialog_cl>();
    ASSERT_NE(options, nullptr);
    const Value root = UiMovie::Root(movie);
    panel->Toggle(OptionDialog_cl::kWindowIndex, nullptr);
    Fire(movie, "onLoadOptionSetting", {UiMovie::AddClip(root, "OptionRoot")});
    panel->OnFrame();
    // Toggle would close a window that is already open, so it is called again just if the first
    // call and the frame have not opened it.
    if (!options->IsOpen()) panel->Toggle(OptionDialog_cl::kWindowIndex, nullptr);
    ASSERT_TRUE(options->IsOpen());
    UiMovie::ClearJournal();
    Fire(movie, "onChangeViewOperation", {false});
    EXPECT_EQ(COptionManager::GetInstance().m_Game.miniMapOperation, 1);
    EXPECT_FALSE(minimap->HasPendingOptionSave());
    bool shown = false;
    // The expected arguments are the menu item 32 and the new option value 1, which is how false
    // is stored.
    for (const UiMovie::JournalEntry& e : UiMovie::Find(EntryKind::Invoke, movie))
        shown = shown || (e.function == "SelectedGameSettingDropdownMenu" && e.text.find("(32, 1)") != std::string::npos);
    EXPECT_TRUE(shown);
    options->Close();
}

// ---- Channel messages

XPacket ChannelInfo(std::vector<STChannelEntry> channels) {
    // Each entry is a channel number followed by a second number that is passed on to the menu
    // unchanged.
    STChannelInfo info;
    info.channels = std::move(channels);
    XPacket m(241, 1);
    // EXPECT and not ASSERT, because a failed ASSERT returns without a value and this function has
    // to return the packet.
    EXPECT_TRUE(Wire::WriteRecord(m, info));
    return m;
}

XPacket ChannelChange(std::uint8_t channelByte, std::uint8_t reconnect = 0, std::uint32_t result = 0) {
    STWorldEnterAnswer answer;
    // The world id fills the upper 32 bits and the channel byte bits 24 to 31: district 10001
    // (0x2711) with channel 2 gives 0x0000271102000000. The byte is widened to 64 bits before the
    // shift, since 0x85 shifted by 24 would not fit a signed int.
    answer.head.enterKey =
        static_cast<std::int64_t>(static_cast<std::uint64_t>(kDistrict) << 32 | std::uint64_t{channelByte} << 24);
    answer.head.serverAddress = "127.0.0.1";
    answer.head.serverPort = 15010;
    // Here mazeFlag carries the reconnect switch: any value but 0 sends the client to the server
    // named in the head. A result other than 0 marks a failed change.
    answer.mazeFlag = reconnect;
    answer.result = result;
    XPacket m(241, 2);
    EXPECT_TRUE(Wire::WriteRecord(m, answer));
    return m;
}

class ChannelMessagesTest : public MiniMapTest {
protected:
    CQMSocket& socket() { return CPacketParser::GetInstance().GetSocket(); }
    bool Sent(std::uint8_t main, std::uint8_t sub) {
        // Looks through all requests since the list was last cleared, without regard to order or
        // number. Tests clear the list right before the step they check.
        for (const auto& r : socket().m_SentRequests)
            if (r.first == main && r.second == sub) return true;
        return false;
    }
};

TEST_F(ChannelMessagesTest, TheListFillsTheMenuAndSelectsTheCurrentChannel) {
    // Must be set before the list arrives, because the selection is worked out then. What is sent
    // is the position in the list and not the channel number: channel 2 is the second entry, so
    // index 1.
    g_byCurrentChannel = 2;
    Deliver(ChannelInfo({{1, 0}, {2, 3}, {3, 1}}));
    EXPECT_EQ(socket().GetChannelList(), (std::vector<std::uint16_t>{1, 2, 3}));
    const auto menu = Calls("minimappanel", "SetChanelMenu");
    ASSERT_EQ(menu.size(), 1u);
    EXPECT_NE(menu[0].find("L\"Channel 2\", 3"), std::string::npos) << menu[0];
    EXPECT_EQ(Calls("minimappanel", "SetChanelSelect"), std::vector<std::string>{"SetChanelSelect(1)"});
    UiMovie::ClearJournal();
    Deliver(ChannelInfo({}));
    EXPECT_TRUE(socket().GetChannelList().empty());
    EXPECT_EQ(Calls("minimappanel", "SetChanelSelect"), std::vector<std::string>{"SetChanelSelect(0)"});
    // The journal entry itself is needed here, not its text, to look at the size of the array
    // argument. An empty list still sends the menu, so old entries do not stay on screen.
    const auto empty = UiMovie::Calls(movie, "SetChanelMenu");
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_EQ(empty[0].Arg(0).GetArraySize(), 0u);
}

TEST_F(ChannelMessagesTest, AMenuIndexOutsideTheListIsIgnoredAndAValidOneAsksForThatChannel) {
    Deliver(ChannelInfo({{1, 0}, {2, 0}}));
    socket().m_SentRequests.clear();
    // With two channels the valid indexes are 0 and 1, so 2 is the first one past the end and -1
    // lies before the start.
    Fire(movie, "onChanelMenuChange", {2});
    Fire(movie, "onChanelMenuChange", {-1});
    EXPECT_FALSE(Sent(241, 2));
    Fire(movie, "onChanelMenuChange", {1});
    EXPECT_TRUE(Sent(241, 2));
}

TEST_F(ChannelMessagesTest, InADistrictThePlayerLeavesItsBattleStanceBeforeTheRequest) {
    Deliver(ChannelInfo({{1, 0}, {2, 0}}));
    me().SetMoveSync(true);  // the player's requests go out
    struct StanceCase {
        const char* name;
        int worldType;
        bool battle;     // the player's stance before the click
        bool sheathed;   // the stance request (5, 7) goes before (241, 2)
    };
    const StanceCase cases[] = {
        {"district, battle stance: sheathed first", 0, true, true},
        {"district, peaceful already: no stance request", 0, false, false},
        {"maze: the stance stays", 1, true, false},
    };
    for (const StanceCase& c : cases) {
        SCOPED_TRACE(c.name);
        world.SetWorldType(c.worldType);
        me().SetStanceState(c.battle ? 1 : 0);
        socket().m_SentRequests.clear();
        Fire(movie, "onChanelMenuChange", {1});
        const auto& sent = socket().m_SentRequests;
        ASSERT_FALSE(sent.empty());
        // The channel request must be the last one and, where the player has to sheathe, the
        // stance request the first. Sent alone would not notice a swapped order.
        EXPECT_EQ(sent.back(), std::make_pair(std::uint8_t{241}, std::uint8_t{2}));
        EXPECT_EQ(Sent(5, 7), c.sheathed);
        if (c.sheathed) EXPECT_EQ(sent.front(), std::make_pair(std::uint8_t{5}, std::uint8_t{7}));
        // The player is still in battle stance just in the maze case: it began in that stance and
        // was not sheathed.
        EXPECT_EQ(me().IsBattleStance(), c.battle && !c.sheathed);
    }
    world.SetWorldType(0);
    me().SetStanceState(0);
}

TEST_F(ChannelMessagesTest, TheChangeLeavesTheBattleStanceWithoutARequest) {
    // Turned on so that the missing (5, 7) further down proves that the change makes no stance
    // request, and not merely that requests were switched off.
    me().SetMoveSync(true);  // a request would go out
    me().SetStanceState(1);
    socket().m_SentRequests.clear();
    Deliver(ChannelChange(2));
    EXPECT_FALSE(me().IsBattleStance());
    EXPECT_FALSE(Sent(5, 7));
    EXPECT_TRUE(Sent(4, 6));
    Deliver(ChannelChange(3));
    EXPECT_FALSE(me().IsBattleStance()) << "a peaceful player stays so";
}

TEST_F(ChannelMessagesTest, TheWorldChangesBattleModeIsThePlayersBattlePose) {
    InGamePlayerPort port;
    me().SetMoveSync(true);  // the player's requests go out
    socket().m_SentRequests.clear();
    port.SetBattleMode(1, false);
    EXPECT_TRUE(me().IsBattleStance());
    EXPECT_TRUE(Sent(5, 7)) << "the server hears the new pose";
    socket().m_SentRequests.clear();
    port.SetBattleMode(1, false);
    EXPECT_FALSE(Sent(5, 7)) << "an unchanged pose sends nothing";
    // The request list needs no clearing here: the line above has just shown that it holds no (5,
    // 7), so the one found next comes from this call.
    port.SetBattleMode(0, false);
    EXPECT_FALSE(me().IsBattleStance());
    EXPECT_TRUE(Sent(5, 7));
}

TEST_F(ChannelMessagesTest, TheChannelByteIsSignedAndTheDistrictSaysItIsLoaded) {
    Deliver(ChannelInfo({{1, 0}, {2, 0}}));
    socket().m_SentRequests.clear();
    Deliver(ChannelChange(0x85));
    // 0x85 is 133 as an unsigned byte and 133 - 256 = -123 as a signed one. The notice shows the
    // same signed number.
    EXPECT_EQ(g_byCurrentChannel, -123);
    EXPECT_TRUE(Sent(4, 6));
    EXPECT_FALSE(Sent(17, 34));
    ASSERT_FALSE(Lines().empty());
    EXPECT_EQ(Lines().back().text, L"Now on channel -123");
}

TEST_F(ChannelMessagesTest, AReconnectGoesToTheOtherServerWithoutTheWorldRequests) {
    socket().m_SentRequests.clear();
    // The second argument asks for a reconnect. The channel goes along as the connect parameter,
    // and the requests that follow a change on the same server, (4, 6) or (17, 34), are not sent.
    Deliver(ChannelChange(3, 1));
    EXPECT_EQ(socket().GetConnectPurpose(), CQMSocket::kPurposeChannelChange);
    EXPECT_EQ(socket().GetConnectParameter(), 3);
    EXPECT_FALSE(Sent(4, 6));
    EXPECT_FALSE(Sent(17, 34));
}

TEST_F(ChannelMessagesTest, InAMazeTheMazeIsCompletedWithoutAWorldOnlyTheFadeAndTheNotice) {
    TB_MAZE_INFO row{};
    row.key = kMaze;
    qmtest::LoadTableRows<TB_MAZE_INFO>({row});
    // ChannelChange puts the same district key into each message, so the different requests in
    // this test come from the world type set here: 1 sends (17, 34), 2 sends neither.
    world.SetWorldType(1);
    socket().m_SentRequests.clear();
    Deliver(ChannelChange(2));
    EXPECT_TRUE(Sent(17, 34));
    EXPECT_FALSE(Sent(4, 6));
    world.SetWorldType(2);
    socket().m_SentRequests.clear();
    // The first change already wrote its notice, so the chat is cleared to count just the line of
    // the second one.
    chat()->ClearLines();
    Deliver(ChannelChange(4));
    EXPECT_FALSE(Sent(17, 34));
    EXPECT_FALSE(Sent(4, 6));
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0].text, L"Now on channel 4");
}

TEST_F(ChannelMessagesTest, AFailedChangeChangesNothingAndANoticeAfterASceneChangeShowsNothing) {
    g_byCurrentChannel = 1;
    Deliver(ChannelChange(5, 0, 50023));
    EXPECT_EQ(g_byCurrentChannel, 1);
    EXPECT_TRUE(Lines().empty());
    // Without a current panel there is nowhere to show the notice, but the channel itself must
    // still be taken over.
    UIManager::SetCurrentPanel(nullptr);  // another scene took over
    Deliver(ChannelChange(5));
    EXPECT_EQ(g_byCurrentChannel, 5);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(ChannelMessagesTest, WithoutTheMinimapTheListIsStillKept) {
    InGamePanel_cl* panel = GetInGamePanel();
    // The smart pointer keeps the minimap alive while its slot in the panel is empty. It is put
    // back at the end so that later lookups find the dialog again.
    VSmartPtr<QuillmarchUIBase_cl> kept = panel->GetDialog(MiniMapControl_cl::kWindowIndex);
    panel->SetInGameUI(MiniMapControl_cl::kWindowIndex, nullptr);
    Deliver(ChannelInfo({{7, 0}}));
    EXPECT_EQ(socket().GetChannelList(), std::vector<std::uint16_t>{7});
    panel->SetInGameUI(MiniMapControl_cl::kWindowIndex, kept.GetPtr());
}

}  // namespace

}  // namespace mini_map_channel_test

// The minimap's markers over a fixture map whose map space is the world's
// own (x, y): which objects become markers, the edge placement with its
// arrows, the party, force and league filters, and the removals.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Camera/CLogicCamera_cl.h"
#include "Engine/VisFile.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/Npc/CNpc.h"
#include "GamePlugin/VEventBoxes.h"
#include "GamePlugin/VEventObject.h"
#include "Manager/CBattleArenaManager.h"
#include "Manager/CForceMgr.h"
#include "Manager/CLeagueManager.h"
#include "Manager/CParty.h"
#include "Network/Records/LeagueRecords.h"
#include "Network/Records/RankingRecordLayouts.h"
#include "Network/Records/RankingRecords.h"
#include "PlayMessagesFixture.h"
#include "Scene/SectorHandler.h"
#include "Scene/WorldResourceHandler.h"
#include "Support/TestSupport.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_MONSTER.h"
#include "Table/Rows/TB_NPC.h"
#include "Table/Rows/TB_QUEST_EPISODE.h"
#include "Manager/COptionManager.h"
#include "Network/CPacketParser.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/RemoteMoveRecordLayouts.h"
#include "Network/XPacket.h"
#include "Network/CQMSocket.h"
#include "Table/Rows/TB_DISTRICT.h"
#include "Table/Rows/TB_DISTRICT_TRANSPORT.h"
#include "Table/Rows/TB_QUEST_SCRIPT.h"
#include "Table/Rows/TB_TRANSPORT_INFO.h"
#include "Table/Rows/TB_TRANSPORT_NPC_POS.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "UI/Dialog/Map/VUserInterfaceMapIconCache.h"
#include "UI/Dialog/Map/MiniMapControl_cl.h"
#include "UI/Dialog/Map/MinimapAdapters.h"
#include "UI/Dialog/Map/RegionalMovementDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Dialog/Map/WorldMapDialog_cl.h"
#include "UI/Dialog/Map/CMapDataManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"
#include "Win32/Time.h"

namespace mini_map_markers_test {

namespace {

using Scaleform::GFx::Value;

// The icons a cache shows, walked as the map code walks them.
int ShownIcons(const VUserInterfaceMapIconCache& cache) {
    int count = 0;
    for (const VUserInterfaceMapIcon* icon = cache.GetShown().GetFirst(); icon; icon = cache.GetShown().GetNext(icon))
        ++count;
    return count;
}

// Row keys for the place the player is in. The transport tests use the keys from 10001 to 10004 as
// four neighbouring districts, and the party, force and league tests use kDistrict + 1 as
// "somewhere else", so changing this value shifts those rows as well.
constexpr int kDistrict = 10001;
constexpr int kMaze = 20001;
constexpr std::uint32_t kNpcRow = 3001;
constexpr std::uint32_t kEpisode = 5000;
// The middle of the 512 by 512 fixture map. World and map coordinates coincide, so an offset from
// here can be read directly as an offset on the map: a thing at kCentre + (50, 0, 0) is expected
// at map x 306.
const hkvVec3 kCentre(256.0f, 256.0f, 0.0f);
using playmsgtest::kMe;
// Ids for other characters. The same five serve as party, force and league members, and they fit a
// positive int, which matters because the map entities keep their source id as an int and the
// expectations cast to it.
constexpr std::uint32_t kOtherA = 0x00100031;
constexpr std::uint32_t kOtherB = 0x00100032;
constexpr std::uint32_t kOtherC = 0x00100033;
constexpr std::uint32_t kOtherD = 0x00100034;
constexpr std::uint32_t kOtherE = 0x00100035;

// One area mapping world (0..512, 0..512) onto map (0..512, 0..512).
constexpr const char* kIdentityMap =
    "<Root><MapData><Title>Plain</Title><MapTopology>MiniMap</MapTopology><Priority>1</Priority>"
    "<TextureFile>GUI/Map/Plain</TextureFile><TextureSize>(512,512)</TextureSize>"
    "<TopPosition>(0,0,0)</TopPosition><BottomPosition>(512,512,0)</BottomPosition>"
    "<TopPosition2D>(0,0)</TopPosition2D><BottomPosition2D>(512,512)</BottomPosition2D></MapData></Root>";

// The fixture stands the local player at kCentre on a loaded map with a manual clock. Much of what
// it touches is process-wide (category lists, party, league, tables, the world handler pointer),
// so whatever a test adds there has to be undone in TearDown or the next test starts with foreign
// markers.
class MarkersTest : public playmsgtest::PlayMessagesTest {
protected:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        // The main camera is taken away for the test and kept alive by the fixture's smart
        // pointer. The rotation test counts on there being no camera, and TearDown puts the same
        // one back.
        camera = g_spMainCamera;
        g_spMainCamera = nullptr;
        wasManual = Win32Clock::IsManual();
        Win32Clock::SetManual(true);
        Win32Clock::SetCounter(1000000);
        g_pWorldResourceHandler = &world;
        world.SetWorldType(0);
        world.SetCurrentWorldId(kDistrict);
        // The filters compare a member's channel with this value, so members built with channel 3
        // are on the player's channel and those with 4 are not.
        g_byCurrentChannel = 3;
        // Rotation option 2 is the north-up map, in which an arrow's angle is the plain direction
        // to its target. Option 1 is the turning map, which one test selects for a moment.
        COptionManager::GetInstance().m_Game.miniMapRotation = 2;
        COptionManager::GetInstance().RefreshMiniMapOptions();
        VisFile_cl::AddDataDirectory(files.path().c_str());
        CMapDataManager::GetInstance().Clear();
        movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        minimap = FindInGameDialog<MiniMapControl_cl>();
        ASSERT_NE(minimap, nullptr);
        // The clip with its child layers has to exist before onLoadMap is fired, since the event
        // carries that clip as its argument. The names of the children belong to the fixture's
        // contract with the minimap and can't be changed freely.
        const Value root = UiMovie::Root(movie);
        const Value map = UiMovie::AddClip(root, "minimapview");
        for (const char* child : {"player", "camera_direction", "map", "compass", "icons_questMain_layer",
                                  "icons_NPC_layer", "icons_arrow_layer", "icons_monster_layer", "icons_potal_layer"})
            UiMovie::AddClip(map, child);
        Fire(movie, "onLoadMap", {map});
        // The map file goes into the temporary directory registered above, and the player is
        // placed before LoadMap, so that the load finds both the file and a position inside the
        // one area. The assert below stops a test whose map did not load.
        qmtest::WriteFile(files / "Plain.xml", kIdentityMap);
        me().SetPosition(kCentre);
        minimap->LoadMap("Plain");
        ASSERT_NE(CMapDataManager::GetInstance().GetCurrentMiniMap(), nullptr);
        // One NPC row and one main quest episode are enough for the marker tests. The marker type
        // 1 here is what later makes the NPC icons show frame 1.
        TB_NPC npcRow{};
        npcRow.key = kNpcRow;
        npcRow.markerFunctionType = 1;  // map function type 1
        qmtest::LoadTableRows<TB_NPC>({npcRow});
        TB_QUEST_EPISODE episode{};
        episode.key = kEpisode;
        episode.kind = 0;  // a main quest
        qmtest::LoadTableRows<TB_QUEST_EPISODE>({episode});
        // Setting up has already made movie calls. Emptying the journal here lets a test count
        // what it causes itself.
        UiMovie::ClearJournal();
    }
    // Markers go first, then the objects they refer to, then the table rows those objects were set
    // up from. Keep that order, so that nothing is cleared while something still registered
    // depends on it.
    void TearDown() override {
        minimap->ClearAllCategories();
        for (const int c : {2, 18}) minimap->ClearCategory(c);
        WorldMapDialog_cl::ClearAllCategories();
        g_pObjectMng->DestroyAllMonster();
        g_pObjectMng->DestroyAllNpc();
        CParty::GetInstance().SetMemberList({});
        CParty::GetInstance().SetPartyLeaderID(CParty::kNoLeader);
        CParty::GetInstance().SetMyMapID(0);
        CLeagueManager::GetInstance().SetLeagueMember(false);
        CLeagueManager::GetInstance().SetMembers({});
        CBattleArenaManager::GetInstance().m_PvpMembers.clear();
        VGamePlugInSceneManager::GetInstance().ClearEventObjects();
        CMapDataManager::GetInstance().Clear();
        VisFile_cl::RemoveDataDirectory(files.path().c_str());
        qmtest::LoadTableRows<TB_NPC>({});
        qmtest::LoadTableRows<TB_MONSTER>({});
        qmtest::LoadTableRows<TB_QUEST_EPISODE>({});
        qmtest::LoadTableRows<TB_MAZE_INFO>({});
        // The global points at the fixture's own member, which dies with the fixture, so it must
        // not outlive this call.
        g_pWorldResourceHandler = nullptr;
        g_byCurrentChannel = 0;
        Win32Clock::SetManual(wasManual);
        g_spMainCamera = camera;
        PlayMessagesTest::TearDown();
    }
    // Runs one minimap frame. The manual clock and the argument of Update move by the same span,
    // because code that reads the clock and code that adds up the frame time would otherwise
    // disagree. The seconds are turned into ticks by the timer resolution and the fraction of a
    // tick is cut off.
    void Frame(float seconds = 0.05f) {
        Win32Clock::AdvanceCounter(static_cast<std::uint64_t>(seconds * static_cast<double>(VGLGetTimerResolution())));
        minimap->Update(seconds);
    }
    // Creates an NPC on the fixture row and registers it under its id, which is how
    // AddMoverMapIcon is later told about it. The check is an EXPECT because gtest's fatal asserts
    // need a function that returns void.
    CNpc* AddNpc(std::uint32_t id, hkvVec3 at) {
        auto* npc = static_cast<CNpc*>(VisGame_cl::CreateEntity("CNpc", at));
        EXPECT_NE(npc, nullptr);
        npc->SetID(id);
        npc->SetNpcRow(CTableManager::FindNpc(kNpcRow));
        g_pObjectMng->AppendEntity(id, npc);
        return npc;
    }
    // The monster row must be in the table before this is called, since SetupFromMonsterTable
    // works from it. The position is set again after the setup, so the place handed in is the one
    // that counts when the monster is registered.
    CMonster* AddMonster(std::uint32_t id, std::uint32_t row, hkvVec3 at) {
        auto* monster = static_cast<CMonster*>(VisGame_cl::CreateEntity("CMonster", at));
        EXPECT_NE(monster, nullptr);
        monster->InitialObjectInfo(id, row, "m");
        monster->SetupFromMonsterTable();
        monster->SetPosition(at);
        g_pObjectMng->AppendEntity(id, monster);
        return monster;
    }
    static TB_MONSTER MonsterRow(std::uint32_t key, std::uint8_t rank) {
        TB_MONSTER row{};
        row.key = key;
        row.mapIconType = 12;  // a monster marker whatever the relation
        row.grade = rank;
        return row;
    }
    // Source ids in list order, so a comparison also catches a duplicate or a changed order. This
    // overload reads what the current frame shows; the next one reads what is registered in a
    // category. Several tests compare both to tell "not drawn" from "no longer kept".
    static std::vector<int> Ids(const MapIconFrameList& list) {
        std::vector<int> ids;
        for (const MapIconFrameEntry& e : list) ids.push_back(e.entity->m_iSourceId);
        return ids;
    }
    static std::vector<int> Ids(const MapEntityList& list) {
        std::vector<int> ids;
        for (int i = 0; i < list.GetCount(); ++i) ids.push_back(list.Get(i)->m_iSourceId);
        return ids;
    }
    // Category numbers as the tests use them: 1 party and force, 2 league, 4 portals, 5 NPCs, 6
    // monsters, 10 edge arrows, 11 quest marks, 15 spawn boxes. An entity can stay in its category
    // while it is absent from the frame list of the same number.
    const MapIconFrameList& FrameList(int category) const { return *minimap->GetFrameList(category); }
    // The two kinds are separate inputs: worldKind lands in the maze's table row and recordKind in
    // the global kind of the current map record. The portal test needs them to differ (11 with 1,
    // then 11 with 0), while other callers pass the same value twice. The world type, world id and
    // in-maze flag are switched together to keep the state consistent.
    void EnterMaze(std::uint8_t worldKind, std::uint8_t recordKind) {
        TB_MAZE_INFO row{};
        row.key = kMaze;
        row.mazeKind = worldKind;
        qmtest::LoadTableRows<TB_MAZE_INFO>({row});
        world.SetWorldType(1);
        world.SetCurrentWorldId(kMaze);
        g_bInMaze = 1;
        g_nCurrentMazeKind = recordKind;
    }

    WorldResourceHandler world;
    bool wasManual = false;
    VSmartPtr<CLogicCamera_cl> camera;
    qmtest::TempDir files;
    VScaleformMovieInstance* movie = nullptr;
    MiniMapControl_cl* minimap = nullptr;
};

TEST_F(MarkersTest, AQuestMarkAheadIsPinnedToTheEdgeWithItsArrowAndItsNpcIconAndComesBackInside) {
    // The NPC stands 200 units away along x, while the expectations below put the edge at 100
    // units, so mark, arrow and NPC icon all have to be pinned at 256 + 100 = 356.
    CNpc* npc = AddNpc(0x300001, kCentre + hkvVec3(200.0f, 0.0f, 0.0f));
    npc->SetQuestMark(3, kEpisode);
    CMapDataManager::GetInstance().AddMoverMapIcon(npc->GetID());
    ASSERT_EQ(MiniMapControl_cl::GetCategoryList(5)->GetCount(), 1);
    Frame();
    const int id = static_cast<int>(npc->GetID());
    ASSERT_EQ(Ids(FrameList(11)), std::vector<int>{id});
    const VUserInterfaceMapEntity& mark = *FrameList(11)[0].entity;
    EXPECT_EQ(mark.m_iFrame, 3) << "state 3 shows frame 3";
    // A pinned entity holds a position of its own instead of reading its source. Once the NPC is
    // back inside, the mark has to return to kModeLiveSource, otherwise it would stay stuck at the
    // edge.
    EXPECT_EQ(mark.m_iDefaultMode, VUserInterfaceMapEntity::kModeFixedPosition);
    EXPECT_NEAR(mark.m_vPosition.x, kCentre.x + 100.0f, 1e-3f);
    EXPECT_NEAR(mark.m_vPosition.y, kCentre.y, 1e-3f);
    ASSERT_EQ(Ids(FrameList(10)), std::vector<int>{id});
    EXPECT_NEAR(FrameList(10)[0].entity->m_vPosition.x, kCentre.x + 100.0f, 1e-3f);
    ASSERT_EQ(Ids(FrameList(5)), std::vector<int>{id}) << "the NPC icon follows its mark to the edge";
    EXPECT_NEAR(FrameList(5)[0].entity->m_vPosition.x, kCentre.x + 100.0f, 1e-3f);
    // The arrow is a real entity in category 10, made during the frame and not by AddMoverMapIcon.
    // That is why the count is checked here and again after the NPC has come back.
    EXPECT_EQ(MiniMapControl_cl::GetCategoryList(10)->GetCount(), 1);

    // Back inside: the arrow is deleted and the mark sits at the NPC.
    npc->SetPosition(kCentre + hkvVec3(50.0f, 0.0f, 0.0f));
    // The offset is now 50, within the 100 units to the edge. One frame has to do both things:
    // drop the arrow entity and free the mark from its fixed position.
    Frame();
    EXPECT_EQ(MiniMapControl_cl::GetCategoryList(10)->GetCount(), 0);
    EXPECT_TRUE(FrameList(10).IsEmpty());
    ASSERT_EQ(Ids(FrameList(11)), std::vector<int>{id});
    EXPECT_EQ(FrameList(11)[0].entity->m_iDefaultMode, VUserInterfaceMapEntity::kModeLiveSource);
}

TEST_F(MarkersTest, APinnedMarkerPointsAtItsThingAndTurnsWithTheMapAPlacedMoverShowsItsFacing) {
    CNpc* npc = AddNpc(0x300004, kCentre + hkvVec3(200.0f, 0.0f, 0.0f));
    npc->SetQuestMark(3, kEpisode);
    CMapDataManager::GetInstance().AddMoverMapIcon(npc->GetID());
    Frame();
    ASSERT_EQ(FrameList(10).GetCount(), 1);
    // The reference is used across option changes without another Frame in between, since a frame
    // may delete or remake arrows.
    VUserInterfaceMapEntity& arrow = *FrameList(10)[0].entity;
    EXPECT_NEAR(arrow.GetMapRotation(), -90.0f, 1e-3f) << "north-up: the direction alone";
    // No frame runs after this change, yet the angle differs, so GetMapRotation works it out from
    // the option at the time of the call. The target lies along +x: -90 on the north-up map, and
    // -90 + 180 = 90 on the turning one.
    COptionManager::GetInstance().m_Game.miniMapRotation = 1;
    EXPECT_NEAR(arrow.GetMapRotation(), 90.0f, 1e-3f) << "turning map without a camera: plus 180";
    COptionManager::GetInstance().m_Game.miniMapRotation = 2;
    // The adapter is built from the id alone and before the NPC is turned. It still answers 35, so
    // it looks up the mover's facing when asked and keeps no copy from its construction.
    MinimapAdapters::HUDEntityAdapter placed(static_cast<int>(npc->GetID()));
    npc->SetOrientation(hkvVec3(35.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(placed.GetMapRotation(), 35.0f);
}

// One monster rank with its outcome while outside the map's edge. The rank is written to the row's
// grade. The frame is checked for hidden ranks as well, because it is set on the registered entity
// whether or not that entity is drawn.
struct MonsterCase {
    const char* name;
    std::uint8_t rank;
    bool shown;
    int frame;
};

class OutsideMonster : public MarkersTest, public ::testing::WithParamInterface<MonsterCase> {};

TEST_P(OutsideMonster, KeepsItsEdgeIconAndArrowOnlyForTheBigRanks) {
    const MonsterCase& c = GetParam();
    qmtest::LoadTableRows<TB_MONSTER>({MonsterRow(700, c.rank)});
    // At 300 units along y the monster is well outside the edge. It is registered whatever its
    // rank, as the count of 1 below shows; the rank decides during the frame whether icon and
    // arrow survive.
    CMonster* monster = AddMonster(0x200001, 700, kCentre + hkvVec3(0.0f, 300.0f, 0.0f));
    CMapDataManager::GetInstance().AddMoverMapIcon(monster->GetID());
    ASSERT_EQ(MiniMapControl_cl::GetCategoryList(6)->GetCount(), 1);
    Frame();
    const std::vector<int> expected = c.shown ? std::vector<int>{0x200001} : std::vector<int>{};
    EXPECT_EQ(Ids(FrameList(6)), expected);
    EXPECT_EQ(Ids(FrameList(10)), expected);
    // Read from the category list, because for the small ranks the frame list is empty and would
    // give nothing to look at.
    EXPECT_EQ(MiniMapControl_cl::GetCategoryList(6)->Get(0)->m_iFrame, c.frame);
}

// The frames do not follow the rank in a straight line: ranks 0, 3, 4, 8 and 9 give frames 1, 5,
// 3, 9 and 11. Ranks 0 and 3 are the hidden ones and 4 is the lowest kept here. The last argument
// names the cases, and gtest needs those names unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Ranks, OutsideMonster,
                         ::testing::Values(MonsterCase{"Rank4", 4, true, 3}, MonsterCase{"Rank8", 8, true, 9},
                                           MonsterCase{"Rank9", 9, true, 11}, MonsterCase{"Rank0", 0, false, 1},
                                           MonsterCase{"Rank3", 3, false, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same portal is tried under both record kinds. With kind 1 the icon and its arrow both
// disappear at the edge, with kind 0 both stay.
TEST_F(MarkersTest, AMazePortalOutsideLosesItsArrowOnlyInMapRecordsOfKindOne) {
    for (const std::uint8_t recordKind : {std::uint8_t{1}, std::uint8_t{0}}) {
        SCOPED_TRACE(static_cast<int>(recordKind));
        // An open maze (kind 11) lists its portals without a sector test.
        EnterMaze(11, recordKind);
        VPortalBox::Settings settings;
        settings.jumpType = 1;
        auto box = std::make_unique<VPortalBox>(77, kCentre + hkvVec3(-250.0f, 0.0f, 0.0f), hkvVec3(), settings);
        // The raw pointer is taken before the box is moved into the scene manager, which owns it
        // from then on. It is valid until ClearEventObjects at the end of the round.
        VEventObject* portal = box.get();
        VGamePlugInSceneManager::GetInstance().AddEventObject(std::move(box));
        // The second call is deliberate: adding a portal that already has a marker must not create
        // another, which the count of 1 checks.
        CMapDataManager::GetInstance().AddObjectMapIcon(portal);
        CMapDataManager::GetInstance().AddObjectMapIcon(portal);
        ASSERT_EQ(MiniMapControl_cl::GetCategoryList(4)->GetCount(), 1) << "one marker per portal";
        EXPECT_EQ(MiniMapControl_cl::GetCategoryList(4)->Get(0)->m_iFrame, 1);
        Frame();
        const std::vector<int> expected = recordKind == 1 ? std::vector<int>{} : std::vector<int>{77};
        EXPECT_EQ(Ids(FrameList(4)), expected);
        EXPECT_EQ(Ids(FrameList(10)), expected);
        // The next round uses id 77 again and expects exactly one marker, so both the markers and
        // the boxes have to go before the loop repeats.
        minimap->ClearAllCategories();
        VGamePlugInSceneManager::GetInstance().ClearEventObjects();
    }
}

// A sector left (event kind 2, with the sector's volume) opens the markers
// of the portals inside it that lead to the sector the player stands in
// now: frame 4 and the portal's effect type 1. The player walks from sector
// 1302 into 1301 with the minimap listening, or the event is handed to the
// minimap by itself; every other portal, kind, source or event leaves the
// marker and the portal as they were.
TEST_F(MarkersTest, ASectorLeftOpensThePortalsInsideItThatLeadToTheCurrentSector) {
    // Sector 1301 is centred on kCentre and 1302 lies 200 units along x, with boxes of size 100,
    // so they do not overlap. A portal at +10 is therefore in the current sector, and one at 200
    // along y is in neither.
    const hkvVec3 left = kCentre + hkvVec3(200.0f, 0.0f, 0.0f);  // sector 1302
    // What the marker under the portal's id stands for: a real portal, a box of another type, or
    // an entity adapter that merely shares the id. The marker's frame starts at 1 in all three, so
    // a wrong opening would show up as frame 4.
    enum class Source { kPortal, kOtherBox, kEntityAdapter };
    // kWalk lets the minimap hear the sector handler. The other four leave it unregistered during
    // the walk and then hand it one event directly, so the outcome depends on that single event.
    enum class Event { kWalk, kLeftAlone, kEnteredAlone, kClearedAlone, kLeftWithoutVolume };
    struct Case {
        const char* name;
        hkvVec3 at;
        int nextSector;
        Source source;
        Event event;
        bool opened;
    };
    // The first two rows are the cases that open the marker. The others change one condition at a
    // time from them: the portal's place, its next sector, the event, or the source.
    const Case cases[] = {
        {"inside the sector left, to the current one", left, 1301, Source::kPortal, Event::kWalk, true},
        {"the left event alone", left, 1301, Source::kPortal, Event::kLeftAlone, true},
        {"outside the sector left (in the current one)", kCentre + hkvVec3(10.0f, 0.0f, 0.0f), 1301, Source::kPortal,
         Event::kWalk, false},
        {"outside every sector", kCentre + hkvVec3(0.0f, 200.0f, 0.0f), 1301, Source::kPortal, Event::kWalk, false},
        {"to another sector", left, 1303, Source::kPortal, Event::kWalk, false},
        {"back to the sector left", left, 1302, Source::kPortal, Event::kWalk, false},
        {"an entered event", left, 1301, Source::kPortal, Event::kEnteredAlone, false},
        {"a cleared event", left, 1301, Source::kPortal, Event::kClearedAlone, false},
        {"a left event without a volume", left, 1301, Source::kPortal, Event::kLeftWithoutVolume, false},
        {"a flag on a box that is no portal", left, 1301, Source::kOtherBox, Event::kWalk, false},
        {"a mover's adapter under the portal's id", left, 1301, Source::kEntityAdapter, Event::kWalk, false},
    };
    constexpr int kPortalId = 88;
    world.SetWorldType(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VGamePlugInSceneManager& scene = VGamePlugInSceneManager::GetInstance();
        VSectorBox* sectorLeft = nullptr;
        for (const auto& [id, at] : {std::pair{1301, kCentre}, std::pair{1302, left}}) {
            auto box = std::make_unique<VSectorBox>(id, at, hkvVec3());
            box->SetSize({100.0f, 100.0f, 100.0f});
            if (id == 1302) sectorLeft = box.get();
            scene.AddEventObject(std::move(box));
        }
        VPortalBox::Settings settings;
        settings.jumpType = 1;  // frame 1 while closed
        settings.nextSector = c.nextSector;
        VPortalBox* portal = nullptr;
        // AddObjectMapIcon is bypassed here, since the aim is a marker with the event box source
        // kind over a box that is no portal. The portal pointer stays null, and the effect check
        // at the end is skipped for this case.
        if (c.source == Source::kOtherBox) {
            scene.AddEventObject(std::make_unique<VServerGateBox>(kPortalId, c.at, hkvVec3()));
            auto* flag = new MinimapAdapters::HUDFlagAdapter(kPortalId);
            flag->m_uSourceKind = VUserInterfaceMapEntity::kSourceEventBox;
            flag->m_iFrame = 1;
            MiniMapControl_cl::GetCategoryList(4)->Add(flag);
        } else {
            auto box = std::make_unique<VPortalBox>(kPortalId, c.at, hkvVec3(), settings);
            portal = box.get();
            scene.AddEventObject(std::move(box));
            if (c.source == Source::kPortal) {
                CMapDataManager::GetInstance().AddObjectMapIcon(portal);
            } else {
                // Here a real portal does exist under the id, but the marker is an entity adapter.
                // Matching ids alone must not open it, and since portal is set, its effect type is
                // also checked to have stayed 0.
                auto* entity = new MinimapAdapters::HUDEntityAdapter(kPortalId);
                entity->m_iFrame = 1;
                MiniMapControl_cl::GetCategoryList(4)->Add(entity);
            }
        }
        ASSERT_EQ(MiniMapControl_cl::GetCategoryList(4)->GetCount(), 1);
        VUserInterfaceMapEntity* marker = MiniMapControl_cl::GetCategoryList(4)->Get(0);
        ASSERT_EQ(marker->m_iFrame, 1);
        // The handler is local to the round, so the global pointer is swapped for its lifetime and
        // restored before it goes out of scope. Init comes after both sector boxes are in the
        // scene.
        SectorHandler sectors;
        SectorHandler* savedSectors = g_pSectorHandler;
        g_pSectorHandler = &sectors;
        sectors.Init();
        if (c.event == Event::kWalk) sectors.OnSectorEvent.RegisterCallback(minimap);
        // Two steps are needed: the first update makes 1302 the current sector, the second leaves
        // it for 1301. Without the first there would be no sector to leave and no left event to
        // hear.
        me().SetPosition(left);
        sectors.Update(0.1f);
        me().SetPosition(kCentre);
        sectors.Update(0.1f);
        // From here on the walk can no longer reach the minimap. The assert that follows confirms
        // that the player stands in 1301, the sector a portal must lead to if it is to open in the
        // direct cases too.
        sectors.OnSectorEvent.DeregisterCallback(minimap);
        ASSERT_EQ(sectors.GetCurrentSectorId(), 1301);
        // Builds the event as the sector handler's own callback object would send it and passes it
        // straight to the minimap. The data lives on the stack, so it is valid for the duration of
        // the call.
        const auto hand = [&](VSectorBox* box, int kind) {
            VSectorEventDataObject_cl data(&sectors.OnSectorEvent, box, kind, 0);
            minimap->OnHandleCallback(&data);
        };
        switch (c.event) {
        case Event::kWalk: break;
        case Event::kLeftAlone: hand(sectorLeft, VSectorEventDataObject_cl::kLeft); break;
        case Event::kEnteredAlone: hand(sectorLeft, VSectorEventDataObject_cl::kEntered); break;
        case Event::kClearedAlone: hand(sectorLeft, VSectorEventDataObject_cl::kCleared); break;
        case Event::kLeftWithoutVolume: hand(nullptr, VSectorEventDataObject_cl::kLeft); break;
        }
        // An opened portal shows on both sides: the marker goes from frame 1 to 4 and the portal's
        // effect type from 0 to 1. In the refused cases both must keep their starting values.
        EXPECT_EQ(marker->m_iFrame, c.opened ? 4 : 1);
        if (portal) EXPECT_EQ(portal->GetEffectType(), c.opened ? 1 : 0);
        sectors.DeInit();
        g_pSectorHandler = savedSectors;
        minimap->ClearAllCategories();
        scene.ClearEventObjects();
    }
    world.SetWorldType(0);
}

TEST_F(MarkersTest, AGoneMoverIsLeftOutOfTheFrameButKeepsItsEntity) {
    CNpc* npc = AddNpc(0x300002, kCentre + hkvVec3(10.0f, 0.0f, 0.0f));
    CMapDataManager::GetInstance().AddMoverMapIcon(npc->GetID());
    Frame();
    EXPECT_EQ(Ids(FrameList(5)), std::vector<int>{0x300002});
    // The object goes away while its marker stays registered. The next frame then finds no mover
    // for the id and has to leave it out of the list; the entity itself waits for a removal by id.
    g_pObjectMng->DestroyAllNpc();
    Frame();
    EXPECT_TRUE(FrameList(5).IsEmpty()) << "not drawn at map (0, 0)";
    EXPECT_TRUE(FrameList(10).IsEmpty());
    EXPECT_EQ(MiniMapControl_cl::GetCategoryList(5)->GetCount(), 1);
}

TEST_F(MarkersTest, AnNpcAddedTwiceIsListedOnceWithItsLabelRefreshedAndOneRemovalTakesIt) {
    // The NPC's label is put together from this text and its name, giving "Shop: Mira". The text
    // has to be loaded before the icon is added.
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(10249, L"Shop: ")});
    CNpc* npc = AddNpc(0x300003, kCentre);
    npc->SetNameW(L"Mira");
    CMapDataManager& data = CMapDataManager::GetInstance();
    data.AddMoverMapIcon(npc->GetID());
    data.AddMoverMapIcon(npc->GetID());
    const MapEntityList& npcs = *MiniMapControl_cl::GetCategoryList(5);
    ASSERT_EQ(npcs.GetCount(), 1);
    EXPECT_EQ(npcs.Get(0)->m_iFrame, 1);
    EXPECT_EQ(npcs.Get(0)->m_strLabel, L"Shop: Mira");
    // One removal is enough after two additions because the second addition reused the existing
    // entity. There is no count of additions to balance.
    data.RemoveObjectMapIcon(npc->GetID());
    EXPECT_EQ(npcs.GetCount(), 0);
}

TEST_F(MarkersTest, AMonsterWhoseObjectIsGoneIsStillRemovedById) {
    qmtest::LoadTableRows<TB_MONSTER>({MonsterRow(700, 4)});
    CMonster* monster = AddMonster(0x200002, 700, kCentre);
    CMapDataManager::GetInstance().AddMoverMapIcon(monster->GetID());
    // With the monster destroyed first, the removal cannot ask the object what category it
    // belonged to. It has to find the marker by the id.
    g_pObjectMng->DestroyAllMonster();
    CMapDataManager::GetInstance().RemoveObjectMapIcon(0x200002);
    EXPECT_EQ(MiniMapControl_cl::GetCategoryList(6)->GetCount(), 0);
}

// Builds a party member whose location packs zone and channel into one 64-bit value: the zone in
// bits 32 to 47, the channel in bits 24 to 31. Zone 10001 (0x2711) on channel 3 gives
// 0x271103000000. The narrowing casts come before the widening ones so that a large or negative
// value can't spill into the neighbouring field.
SPartyInfo Member(std::uint32_t id, bool online, int channel, int zone) {
    SPartyInfo m;
    m.dwKind = SPartyInfo::kKindPlayer;
    m.dwMemberID = id;
    m.bLogin = online;
    m.SetLocation((static_cast<std::uint64_t>(static_cast<std::uint16_t>(zone)) << 32) |
                  (static_cast<std::uint64_t>(static_cast<std::uint8_t>(channel)) << 24));
    return m;
}

TEST_F(MarkersTest, AnOfflinePartyMemberLosesItsEntityAtItsRemovalAnOnlineOneOutOfSightKeepsIt) {
    CParty& party = CParty::GetInstance();
    party.SetMemberList({Member(kOtherA, true, 3, kDistrict), Member(kOtherB, true, 3, kDistrict)});
    party.SetPartyLeaderID(kMe);
    AddPlayer(kOtherA, L"Ash", kCentre);
    AddPlayer(kOtherB, L"Bo", kCentre);
    CMapDataManager& data = CMapDataManager::GetInstance();
    data.AddMoverMapIcon(kOtherA);
    data.AddMoverMapIcon(kOtherB);
    // The repeated addition must not produce a second entry, as the two ids in the assert below
    // show.
    data.AddMoverMapIcon(kOtherB);
    ASSERT_EQ(Ids(*MiniMapControl_cl::GetCategoryList(1)), (std::vector<int>{int(kOtherA), int(kOtherB)}));
    // The list is replaced with member A offline, and both are then removed from the map in the
    // same way. The login state at that moment decides: A's entity is deleted, while B's stays for
    // when the player comes into sight again.
    party.SetMemberList({Member(kOtherA, false, 3, kDistrict), Member(kOtherB, true, 3, kDistrict)});
    data.RemoveObjectMapIcon(kOtherA);
    data.RemoveObjectMapIcon(kOtherB);
    EXPECT_EQ(Ids(*MiniMapControl_cl::GetCategoryList(1)), std::vector<int>{int(kOtherB)});
}

TEST_F(MarkersTest, PartyMembersElsewhereAreFilteredAndTheChannelCountsOnlyWhenNear) {
    CParty& party = CParty::GetInstance();
    // Each member after the first breaks one condition: B is on channel 4, C is in another zone
    // and D is offline. Only A meets all three, so a filter that fails shows which one it is by
    // the id that slips through.
    party.SetMemberList({Member(kOtherA, true, 3, kDistrict), Member(kOtherB, true, 4, kDistrict),
                         Member(kOtherC, true, 3, kDistrict + 1), Member(kOtherD, false, 3, kDistrict)});
    party.SetPartyLeaderID(kMe);
    party.SetMyMapID(kDistrict);
    MapEntityList& list = *MiniMapControl_cl::GetCategoryList(1);
    // The adapters are put straight into the category, so this test needs no player objects and
    // looks at the collecting step alone.
    for (const std::uint32_t id : {kOtherA, kOtherB, kOtherC, kOtherD})
        list.Add(new MinimapAdapters::HUDEntityAdapter(static_cast<int>(id)));
    const auto chosen = [&] {
        std::vector<int> ids;
        for (const VUserInterfaceMapEntity* e : minimap->GetPartyFrameList()) ids.push_back(e->m_iSourceId);
        return ids;
    };
    minimap->CollectPartyMembers();
    EXPECT_EQ(chosen(), std::vector<int>{int(kOtherA)});
    // A closed maze: the channel is not compared.
    EnterMaze(7, 7);
    minimap->CollectPartyMembers();
    EXPECT_EQ(chosen(), (std::vector<int>{int(kOtherA), int(kOtherB)}));
}

// A force's members are kept on the minimap by the force's own copy of
// the local player's place, which the force information message sets from
// the own member record; the party's copy plays no part.
TEST_F(MarkersTest, ForceMembersHereOnlineOnThisChannelAreKeptByTheForcesOwnPlace) {
    // Makes a wire record for one force member. The zone and channel are written twice, in fields
    // of their own and packed into the location as in Member, so that both forms agree.
    const auto record = [](std::uint32_t id, bool online, int channel, int zone) {
        STPartyMemberInfo m;
        m.characterId = id;
        m.name = L"x";
        m.bLogin = online ? 1 : 0;
        m.mazeKey = static_cast<std::uint32_t>(zone);
        m.memberChannel = static_cast<std::uint32_t>(channel);
        m.location = (static_cast<std::uint64_t>(static_cast<std::uint16_t>(zone)) << 32) |
                     (static_cast<std::uint64_t>(static_cast<std::uint8_t>(channel)) << 24);
        return m;
    };
    STPartyInfo info;
    info.partyValueA = 61;
    info.partyValueB = kMe;
    // The local player's own record is among them, since the force takes the player's place from
    // it. Of the others, A fits, B is in another zone, C is offline and D is on channel 4.
    info.members = {record(kMe, true, 3, kDistrict), record(kOtherA, true, 3, kDistrict),
                    record(kOtherB, true, 3, kDistrict + 1), record(kOtherC, false, 3, kDistrict),
                    record(kOtherD, true, 4, kDistrict)};
    XPacket built(46, 9);
    ASSERT_TRUE(Wire::WriteRecord(built, info));
    Deliver(built);
    CForceMgr& force = CForceMgr::GetInstance();
    ASSERT_TRUE(force.IsInForce());
    // With no party present, the icons kept below can't have come from the party's member list or
    // its copy of the place.
    ASSERT_FALSE(CParty::GetInstance().IsParty());
    MapEntityList& list = *MiniMapControl_cl::GetCategoryList(1);
    for (const std::uint32_t id : {kOtherA, kOtherB, kOtherC, kOtherD})
        list.Add(new MinimapAdapters::HUDEntityAdapter(static_cast<int>(id)));
    const auto chosen = [&] {
        std::vector<int> ids;
        for (const VUserInterfaceMapEntity* e : minimap->GetPartyFrameList()) ids.push_back(e->m_iSourceId);
        return ids;
    };
    minimap->CollectPartyMembers();
    EXPECT_EQ(chosen(), std::vector<int>{int(kOtherA)});
    // A closed maze: the channel is not compared.
    EnterMaze(7, 7);
    // In the closed maze D is added because the channel drops out of the comparison. B, in another
    // zone, and C, offline, remain excluded.
    minimap->CollectPartyMembers();
    EXPECT_EQ(chosen(), (std::vector<int>{int(kOtherA), int(kOtherD)}));
    // The fixture's TearDown resets the party and the league but not the force, so this test has
    // to leave it empty itself.
    force.Clear();
}

// The id goes into both id fields. The zone is narrowed to 16 signed bits, which holds values up
// to 32767 and so the district keys used here.
LeagueMemberInfo LeagueMember(std::uint32_t id, bool online, int zone, int channel) {
    LeagueMemberInfo m;
    m.id = id;
    m.characterId = id;
    m.online = online ? 1 : 0;
    m.zoneId = static_cast<std::int16_t>(zone);
    m.valueByte = static_cast<std::uint8_t>(channel);
    return m;
}

TEST_F(MarkersTest, OnlyLeagueMembersHereOnlineOnThisChannelAndNotInThePartyGetALeagueIcon) {
    CLeagueManager& league = CLeagueManager::GetInstance();
    league.SetLeagueMember(true);
    // A is the one member that passes. The local player is in the list too and gets no icon; B is
    // offline, C elsewhere, D on channel 4, and E is dropped because the party category already
    // has an entity with its id.
    league.SetMembers({LeagueMember(kMe, true, kDistrict, 3), LeagueMember(kOtherA, true, kDistrict, 3),
                       LeagueMember(kOtherB, false, kDistrict, 3), LeagueMember(kOtherC, true, kDistrict + 1, 3),
                       LeagueMember(kOtherD, true, kDistrict, 4), LeagueMember(kOtherE, true, kDistrict, 3)});
    // Every one of the five has a player object, so a missing icon can't be explained by a missing
    // object.
    for (const std::uint32_t id : {kOtherA, kOtherB, kOtherC, kOtherD, kOtherE}) AddPlayer(id, L"x", kCentre);
    MiniMapControl_cl::GetCategoryList(1)->Add(new MinimapAdapters::HUDEntityAdapter(static_cast<int>(kOtherE)));
    minimap->CollectLeagueMembers();
    EXPECT_EQ(Ids(*MiniMapControl_cl::GetCategoryList(2)), std::vector<int>{int(kOtherA)});
    // During an arena match the list is left as it is and nothing new comes.
    minimap->ClearCategory(2);
    // A single entry is enough for the arena to count as running. The category was emptied first
    // because A would otherwise be collected again, which makes the count of 0 a real test of the
    // early stop.
    CBattleArenaManager::GetInstance().m_PvpMembers[kOtherA] = {};
    minimap->CollectLeagueMembers();
    EXPECT_EQ(MiniMapControl_cl::GetCategoryList(2)->GetCount(), 0);
}

TEST_F(MarkersTest, ASpawnBoxIconGoesAfterThreeSecondsInAMaze) {
    EnterMaze(11, 11);
    auto box = std::make_unique<VMonsterSpawnBox>(88, kCentre, hkvVec3(), VMonsterSpawnBox::Spawn{});
    VEventObject* spawn = box.get();
    VGamePlugInSceneManager::GetInstance().AddEventObject(std::move(box));
    CMapDataManager::GetInstance().AddObjectMapIcon(spawn);
    ASSERT_EQ(MiniMapControl_cl::GetCategoryList(15)->GetCount(), 1);
    // The two frames add up to 2.9 seconds, just short of the limit, and the icon must still be
    // there. The later 0.2 brings the total to 3.1 and takes it away, together with its entry
    // among the timed icons.
    Frame(1.5f);
    Frame(1.4f);
    EXPECT_EQ(MiniMapControl_cl::GetCategoryList(15)->GetCount(), 1);
    EXPECT_EQ(Ids(FrameList(15)), std::vector<int>{88});
    Frame(0.2f);
    EXPECT_EQ(MiniMapControl_cl::GetCategoryList(15)->GetCount(), 0);
    EXPECT_EQ(minimap->GetTimedIconCount(), 0);
}

TEST_F(MarkersTest, PortalAndQuestMarkFrameValuesFollowTheirTables) {
    // For the type 9, which the other cases don't cover, the result equals the third argument, 7.
    // The quest mark states below are no simple offset either: state 3 happens to give frame 3,
    // which other tests rely on, while state 0 gives 6.
    EXPECT_EQ(MiniMapControl_cl::PortalFrameValue(0, 0, 7), 3);
    EXPECT_EQ(MiniMapControl_cl::PortalFrameValue(5, 1, 7), 4);
    EXPECT_EQ(MiniMapControl_cl::PortalFrameValue(2, 1, 7), 6);
    EXPECT_EQ(MiniMapControl_cl::PortalFrameValue(9, 1, 7), 7);
    for (const auto& [state, frame] : std::vector<std::pair<int, int>>{{2, 4}, {3, 3}, {5, 2}, {6, 5}, {7, 1}, {0, 6}})
        EXPECT_EQ(MiniMapControl_cl::QuestMarkFrameValue(state), frame) << state;
}

// ---- The world map -------------------------------------------------------------------

class WorldMapTest : public MarkersTest {
protected:
    // Builds on the marker fixture, whose movie must already exist here. The episode table is
    // loaded anew with a script text id, replacing the row of the base fixture; its kind stays 0,
    // so it still counts as a main quest.
    void SetUp() override {
        MarkersTest::SetUp();
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(10201, L"World"), uitest::TextRow(10211, L"Solid"),
                                             uitest::TextRow(10212, L"Clear"), uitest::TextRow(5001, L"Harbour"),
                                             uitest::TextRow(5002, L"East Coast"), uitest::TextRow(10246, L"Ready"),
                                             uitest::TextRow(7001, L"The Lost Net")});
        TB_DISTRICT district{};
        district.key = kDistrict;
        district.nameTextId = 5001;
        district.secondNameTextId = 5002;
        qmtest::LoadTableRows<TB_DISTRICT>({district});
        TB_QUEST_SCRIPT script{};
        script.key = 7001;
        script.markedText = L"The Lost Net";
        qmtest::LoadTableRows<TB_QUEST_SCRIPT>({script});
        TB_QUEST_EPISODE episode{};
        episode.key = kEpisode;
        episode.scriptTextId = 7001;
        qmtest::LoadTableRows<TB_QUEST_EPISODE>({episode});
        panel = GetInGamePanel();
        window = panel->GetDialogAs<WorldMapDialog_cl>(WorldMapDialog_cl::kWindowIndex);
        ASSERT_NE(window, nullptr);
        const Value root = UiMovie::Root(movie);
        mapClip = UiMovie::AddClip(root, "totalmapview");
        for (const char* child : {"player", "camera_direction", "icons_NPC_layer", "icons_questMain_layer",
                                  "icons_monster_layer", "icons_party_layer", "icons_potal_layer"})
            UiMovie::AddClip(mapClip, child);
        panelClip = UiMovie::AddClip(root, "totalmappanel");
    }
    void TearDown() override {
        // The window is closed while its tables are still loaded. The null check covers a test or
        // a setup that ended without a window.
        if (window && window->IsOpen()) panel->Toggle(WorldMapDialog_cl::kWindowIndex, nullptr);
        qmtest::LoadTableRows<TB_DISTRICT>({});
        qmtest::LoadTableRows<TB_QUEST_SCRIPT>({});
        MarkersTest::TearDown();
    }
    // Toggle both opens and closes, so call this with the window closed. The first opening also
    // plays the movie's part: the callbacks are registered, then the two load events hand over the
    // clips, and an update of zero seconds follows. Later openings need the toggle alone, as the
    // window stays loaded.
    void Open() {
        if (!window->IsLoaded()) {
            panel->Toggle(WorldMapDialog_cl::kWindowIndex, nullptr);
            window->RegisterCallbacks();
            Fire(movie, "onLoadTotalMap", {mapClip});
            Fire(movie, "onLoadTotalMapPanel", {panelClip});
            window->Update(0.0f);
        } else {
            panel->Toggle(WorldMapDialog_cl::kWindowIndex, nullptr);
        }
    }
    // Picks the journal's calls of one function on one clip, in the order they were made. The text
    // is cut from the function's name onwards, so an expectation can be written as the plain call,
    // such as LoadMapPath("Map/Plain.png"), without the clip's path in front.
    std::vector<std::string> Calls(const char* clip, const char* function) const {
        std::vector<std::string> out;
        for (const UiMovie::JournalEntry& e : UiMovie::Find(UiMovie::EntryKind::Invoke, movie)) {
            if (e.function != function || e.text.find(clip) == std::string::npos) continue;
            out.push_back(e.text.substr(e.text.find(function)));
        }
        return out;
    }
    InGamePanel_cl* panel = nullptr;
    WorldMapDialog_cl* window = nullptr;
    Value mapClip, panelClip;
};

TEST_F(WorldMapTest, ADistrictNamesItselfAndLoadsItsPictureAMazeOfKindSevenHidesIt) {
    Open();
    ASSERT_TRUE(window->IsOpen());
    // The second name comes first: text 5002 and then 5001. The picture's path below is made from
    // the map file's GUI/Map/Plain by dropping the GUI/ in front and adding .png.
    EXPECT_EQ(Calls("totalmappanel", "SetTotalMapName"),
              std::vector<std::string>{"SetTotalMapName(L\"East Coast\", L\"Harbour\")"});
    EXPECT_EQ(Calls("totalmapview", "LoadMapPath"), std::vector<std::string>{"LoadMapPath(\"Map/Plain.png\")"});
    EXPECT_EQ(Calls("totalmappanel", "SetTotalMapText"),
              std::vector<std::string>{"SetTotalMapText(L\"World\", L\"Solid\")"});
    // The window is closed before the world changes, because Open would otherwise toggle it shut.
    // With the journal emptied, any call found afterwards belongs to the opening inside the maze.
    panel->Toggle(WorldMapDialog_cl::kWindowIndex, nullptr);
    UiMovie::ClearJournal();
    EnterMaze(7, 7);
    Open();
    EXPECT_TRUE(Calls("totalmapview", "LoadMapPath").empty());
    EXPECT_TRUE(Calls("totalmappanel", "SetTotalMapName").empty());
    EXPECT_FALSE(window->IsActive());
}

TEST_F(WorldMapTest, TheAlphaButtonSwitchesTheStyleBitAndTheLabel) {
    Open();
    UiMovie::ClearJournal();
    // The button hands over its new state. True sets the style bit and sends the text "Clear",
    // false takes the bit away and sends "Solid", so the bit and the label have to change
    // together.
    Fire(movie, "onClickAlphaButton", {true});
    EXPECT_TRUE(window->GetAttribute() & WorldMapDialog_cl::kAlphaStyle);
    Fire(movie, "onClickAlphaButton", {false});
    EXPECT_FALSE(window->GetAttribute() & WorldMapDialog_cl::kAlphaStyle);
    EXPECT_EQ(Calls("totalmappanel", "SetTotalMapText"),
              (std::vector<std::string>{"SetTotalMapText(L\"World\", L\"Clear\")",
                                        "SetTotalMapText(L\"World\", L\"Solid\")"}));
}

TEST_F(WorldMapTest, QuestMarksAreMadeAnewEachFrameAndResendTheirLabels) {
    CNpc* npc = AddNpc(0x300010, kCentre + hkvVec3(20.0f, 0.0f, 0.0f));
    npc->SetQuestMark(3, kEpisode);
    CNpc* waiting = AddNpc(0x300011, kCentre + hkvVec3(40.0f, 0.0f, 0.0f));
    waiting->SetQuestMark(6, kEpisode);  // no open condition points at it
    Open();
    CMapDataManager::GetInstance().AddMoverMapIcon(npc->GetID());
    CMapDataManager::GetInstance().AddMoverMapIcon(waiting->GetID());
    // Two rounds are needed to tell remade marks from kept ones. A mark that was kept would have
    // sent its label in the first frame and nothing in the second, where one call is still
    // expected.
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        UiMovie::ClearJournal();
        window->Update(0.05f);
        ASSERT_EQ(Ids(*window->GetFrameList(11)), std::vector<int>{0x300010});
        EXPECT_EQ(window->GetFrameList(11)->operator[](0).entity->m_iFrame, 3);
        EXPECT_EQ(Calls("questMain_icon", "SetData").size(), 1u) << "the label goes out every frame";
    }
    // The journal still holds the second frame. The label joins text 10246 in brackets with the
    // script text that the episode points to by its id 7001.
    const auto labels = Calls("questMain_icon", "SetData");
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_NE(labels[0].find("[Ready]The Lost Net"), std::string::npos) << labels[0];
}

TEST_F(WorldMapTest, AnNpcThatCameBeforeTheWindowWasMadeIsOnItsFirstOpening) {
    // The window is made anew at its first opening; the NPC came before.
    ASSERT_TRUE(panel->RemoveInGameUI(WorldMapDialog_cl::kWindowIndex));
    // The old window is gone, so the pointer is dropped at once; TearDown looks at it and must not
    // reach a removed dialog if the test stops early.
    window = nullptr;
    ASSERT_EQ(GetInGameUI<WorldMapDialog_cl>(), nullptr);
    CNpc* npc = AddNpc(0x300030, kCentre + hkvVec3(30.0f, 0.0f, 0.0f));
    // No world map window exists at this moment. The icon can still be kept because the category
    // lists are static and not part of a window, which is what the first opening then draws from.
    CMapDataManager::GetInstance().AddMoverMapIcon(npc->GetID());
    ASSERT_TRUE(panel->SetInGameUI(WorldMapDialog_cl::kWindowIndex, new WorldMapDialog_cl()));
    window = panel->GetDialogAs<WorldMapDialog_cl>(WorldMapDialog_cl::kWindowIndex);
    ASSERT_NE(window, nullptr);
    UiMovie::ClearJournal();
    // The new window has not been loaded yet, so Open takes its long path with the load events
    // again.
    Open();
    window->Update(0.05f);
    EXPECT_EQ(Ids(*window->GetFrameList(5)), std::vector<int>{0x300030});
    EXPECT_FALSE(Calls("NPC_icon", "SetData").empty()) << "the NPC's icon is drawn";
    // A removal while the window is closed reaches the lists as well.
    panel->Toggle(WorldMapDialog_cl::kWindowIndex, nullptr);
    CMapDataManager::GetInstance().RemoveObjectMapIcon(npc->GetID());
    EXPECT_EQ(WorldMapDialog_cl::GetCategoryList(5)->GetCount(), 0);
}

// One place and grade with the expected outcome on the world map. For the cases that are not
// listed the frame is a filler, since the test returns before reading it.
struct BossCase {
    const char* name;
    std::uint8_t mazeKind;  // 0: a district
    std::uint8_t rank;
    bool listed;
    int frame;
};

class WorldMapBoss : public WorldMapTest, public ::testing::WithParamInterface<BossCase> {};

TEST_P(WorldMapBoss, IsListedOnlyInOpenMazesWithItsGradeFrame) {
    const BossCase& c = GetParam();
    if (c.mazeKind != 0) EnterMaze(c.mazeKind, c.mazeKind);
    qmtest::LoadTableRows<TB_MONSTER>({MonsterRow(710, c.rank)});
    CMonster* boss = AddMonster(0x200010, 710, kCentre);
    // The window is opened before the monster is announced, and the listing is decided when the
    // icon is added: an excluded monster gets no entity at all, unlike the minimap, which keeps
    // the entity and leaves it out of the frame.
    Open();
    CMapDataManager::GetInstance().AddMoverMapIcon(boss->GetID());
    ASSERT_EQ(WorldMapDialog_cl::GetCategoryList(6)->GetCount(), c.listed ? 1 : 0);
    if (!c.listed) return;
    window->Update(0.05f);
    ASSERT_EQ(Ids(*window->GetFrameList(6)), std::vector<int>{0x200010});
    EXPECT_EQ(WorldMapDialog_cl::GetCategoryList(6)->Get(0)->m_iFrame, c.frame);
    // A removal finds the monster by its id, also once it is gone.
    g_pObjectMng->DestroyAllMonster();
    CMapDataManager::GetInstance().RemoveObjectMapIcon(0x200010);
    EXPECT_EQ(WorldMapDialog_cl::GetCategoryList(6)->GetCount(), 0);
}

// Maze kinds 5 and 11 list a boss, kind 7 and a district do not. Grades 8 and 9 give frames 9 and
// 11, as on the minimap. Grade 4 is refused here even in an open maze, although the minimap keeps
// it at the edge.
INSTANTIATE_TEST_SUITE_P(Places, WorldMapBoss,
                         ::testing::Values(BossCase{"District", 0, 8, false, 0}, BossCase{"MazeKind7", 7, 8, false, 0},
                                           BossCase{"MazeKind5Grade8", 5, 8, true, 9},
                                           BossCase{"MazeKind11Grade9", 11, 9, true, 11},
                                           BossCase{"MazeKind5Grade4", 5, 4, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The regional transport map ------------------------------------------------------

constexpr std::uint32_t kTransportNpcRow = 3100;
// NPC rows that stand for the three destinations, places 2, 3 and 4. The NPC that opens the window
// has a row of its own, which belongs to place 1.
constexpr std::uint32_t kNearRow = 3101, kFarRow = 3102, kHighRow = 3103;
constexpr std::uint32_t kOpeningNpc = 0x300020;

// A small transport network for the window. An NPC row names its place, a place names its district
// and its transports, and the district gives the text on the button, so the tables below have to
// agree in their keys.
class TransportMapTest : public MarkersTest {
protected:
    void SetUp() override {
        MarkersTest::SetUp();
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(5001, L"Harbour"), uitest::TextRow(5002, L"Mill"),
                                             uitest::TextRow(5003, L"Fort"), uitest::TextRow(5004, L"Peak"),
                                             uitest::TextRow(21402, L"Fare "), uitest::TextRow(708, L"Travel")});
        std::vector<TB_DISTRICT> districts;
        // Districts 10001 to 10004 take the name texts 5001 to 5004 in turn. Place i points at
        // district 10000 + i, so place 2 is called "Mill" and place 3 "Fort".
        for (int i = 0; i < 4; ++i) {
            TB_DISTRICT d{};
            d.key = static_cast<std::int16_t>(kDistrict + i);
            d.nameTextId = static_cast<std::uint16_t>(5001 + i);
            districts.push_back(d);
        }
        qmtest::LoadTableRows<TB_DISTRICT>(districts);
        // Place 1 (here) leads to places 2, 3 and 4 by transports 11, 12, 13.
        std::vector<TB_DISTRICT_TRANSPORT> places;
        for (int i = 1; i <= 4; ++i) {
            TB_DISTRICT_TRANSPORT p{};
            p.key = static_cast<std::uint16_t>(i);
            p.districtId = static_cast<std::uint16_t>(kDistrict + i - 1);
            places.push_back(p);
        }
        // The two arrays run in parallel: the transport at an index leads to the destination at
        // the same index. Transport 11 thus goes to place 2, 12 to place 3 and 13 to place 4.
        places[0].transportIds[0] = 11, places[0].destinationKeys[0] = 2;
        places[0].transportIds[1] = 12, places[0].destinationKeys[1] = 3;
        places[0].transportIds[2] = 13, places[0].destinationKeys[2] = 4;
        qmtest::LoadTableRows<TB_DISTRICT_TRANSPORT>(places);
        TB_TRANSPORT_INFO walk{};
        walk.key = 11;  // on foot, free, boarded at once
        walk.pathName = L"0";
        TB_TRANSPORT_INFO ride{};
        ride.key = 12;  // a district transport with a fare
        ride.kind = 1;
        ride.destination = 7;
        ride.fee = 100;
        ride.destinationEventBox = -3;
        TB_TRANSPORT_INFO high{};
        high.key = 13;
        // Above the player's level of 30 set further down, so place 4 gets no button.
        high.minLevel = 90;
        qmtest::LoadTableRows<TB_TRANSPORT_INFO>({walk, ride, high});
        qmtest::LoadTableRows<TB_NPC>({NpcRow(kTransportNpcRow, 1), NpcRow(kNearRow, 2), NpcRow(kFarRow, 3),
                                       NpcRow(kHighRow, 4)});
        std::vector<TB_TRANSPORT_NPC_POS> positions;
        std::uint16_t key = 1;
        // Places the three destination NPCs on the map of the current district, at x 100, 200 and
        // 300 and all at y 200. The key counts up along with them and doubles as the factor for x.
        for (const std::uint32_t row : {kNearRow, kFarRow, kHighRow}) {
            TB_TRANSPORT_NPC_POS p{};
            p.key = key;
            p.districtId = kDistrict;
            p.npcId = row;
            p.posX = static_cast<std::uint32_t>(100 * key);
            p.posY = 200;
            positions.push_back(p);
            ++key;
        }
        qmtest::LoadTableRows<TB_TRANSPORT_NPC_POS>(positions);
        me().SetLevel(30);
        npc = static_cast<CNpc*>(VisGame_cl::CreateEntity("CNpc", kCentre));
        npc->SetID(kOpeningNpc);
        npc->SetNpcRow(CTableManager::FindNpc(kTransportNpcRow));
        g_pObjectMng->AppendEntity(kOpeningNpc, npc);
        panel = GetInGamePanel();
        window = panel->GetDialogAs<RegionalMovementDialog_cl>(RegionalMovementDialog_cl::kWindowIndex);
        ASSERT_NE(window, nullptr);
        const Value root = UiMovie::Root(movie);
        mapClip = UiMovie::AddClip(root, "regionalview");
        for (const char* child : {"player", "icons_button_layer"}) UiMovie::AddClip(mapClip, child);
        panelClip = UiMovie::AddClip(root, "regionalpanel");
        // The confirm box needs a row with two buttons. Answer 0 is the one that sends the request
        // and answer 1 the one that declines.
        TB_UI_POPUP confirm{};
        confirm.key = RegionalMovementDialog_cl::kConfirmBox;
        confirm.titleTextId = 708;
        confirm.bodyTextId = 708;
        confirm.buttonTextId[0] = 1;
        confirm.buttonTextId[1] = 1;
        confirm.buttonCount = 2;
        qmtest::LoadTableRows<TB_UI_POPUP>({confirm});
        box = UIManager::GetInstance().GetMessageBox();
        // Requests sent while setting up must not appear in Sent, which the tests compare as a
        // whole.
        CPacketParser::GetInstance().GetSocket().m_SentRequests.clear();
    }
    void TearDown() override {
        // The window and the confirm box are closed before the waiting request is cleared and the
        // static button list is emptied. The citadel flag is reset as well, since one test sets it
        // on the shared option manager.
        if (window && window->IsOpen()) panel->Toggle(RegionalMovementDialog_cl::kWindowIndex, nullptr);
        if (box) box->RemoveIfOpen(RegionalMovementDialog_cl::kConfirmBox);
        me().SetTransportRequested(false);
        RegionalMovementDialog_cl::GetButtons().DeleteAll();
        COptionManager::GetInstance().m_bOpenedCitadel = false;
        qmtest::LoadTableRows<TB_DISTRICT>({});
        qmtest::LoadTableRows<TB_DISTRICT_TRANSPORT>({});
        qmtest::LoadTableRows<TB_TRANSPORT_INFO>({});
        qmtest::LoadTableRows<TB_TRANSPORT_NPC_POS>({});
        MarkersTest::TearDown();
    }
    // The place number is the value that goes with function type 8, at the same index of the two
    // arrays. It ties the NPC to a row of the transport table.
    static TB_NPC NpcRow(std::uint32_t key, std::uint16_t place) {
        TB_NPC row{};
        row.key = key;
        row.functionTypes[0] = 8;  // the transport service
        row.functionValues[0] = place;
        return row;
    }
    // Works like Open of the world map fixture, except that the window is toggled for a particular
    // NPC, whose place becomes the starting point. It must be closed beforehand, and the final
    // assert catches a call that shut it instead.
    void Open() {
        if (!window->IsLoaded()) {
            panel->ToggleForNpc(RegionalMovementDialog_cl::kWindowIndex, npc);
            window->RegisterCallbacks();
            Fire(movie, "onLoadRegionalMovement", {mapClip});
            Fire(movie, "onLoadRegionalMovementPanel", {panelClip});
            window->Update(0.0f);
        } else {
            panel->ToggleForNpc(RegionalMovementDialog_cl::kWindowIndex, npc);
        }
        ASSERT_TRUE(window->IsOpen());
    }
    std::vector<std::wstring> Labels() const {
        std::vector<std::wstring> out;
        const MapEntityList& buttons = RegionalMovementDialog_cl::GetButtons();
        for (int i = 0; i < buttons.GetCount(); ++i) out.push_back(buttons.Get(i)->m_strLabel);
        return out;
    }
    std::vector<std::pair<std::uint8_t, std::uint8_t>> Sent() const {
        return CPacketParser::GetInstance().GetSocket().m_SentRequests;
    }

    CNpc* npc = nullptr;
    InGamePanel_cl* panel = nullptr;
    RegionalMovementDialog_cl* window = nullptr;
    MessageBoxDialog_cl* box = nullptr;
    Value mapClip, panelClip;
};

TEST_F(TransportMapTest, ButtonsShowTheirFaresSkipLevelsAboveThePlayerAndCarryTheirKeys) {
    Open();
    // The free transport shows the bare name, the one with a fee of 100 adds a line with the fare
    // text and the amount, and "Peak" is missing because it needs level 90 and the player has 30.
    EXPECT_EQ(Labels(), (std::vector<std::wstring>{L"Mill", L"Fort\nFare 100"}));
    EXPECT_EQ(Ids(RegionalMovementDialog_cl::GetButtons()), (std::vector<int>{2, 3}));
    window->Update(0.05f);
    ASSERT_NE(window->GetCache(9), nullptr);
    EXPECT_EQ(ShownIcons(*window->GetCache(9)), 2);
    std::vector<std::string> data;
    for (const UiMovie::JournalEntry& e : UiMovie::Find(UiMovie::EntryKind::Invoke, movie))
        if (e.function == "SetData") data.push_back(e.text.substr(e.text.find("SetData")));
    // The last argument is the place's key, 2 or 3, the same as the button's source id. The click
    // event brings this number back, so it must not be an index into the list.
    EXPECT_EQ(data, (std::vector<std::string>{"SetData(L\"Mill\", 1, 2)", "SetData(L\"Fort\\nFare 100\", 1, 3)"}));
}

TEST_F(TransportMapTest, TheOwnPlaceAndTheOtherAnswersSendNothingTheFirstAnswerSendsTheRequest) {
    Open();
    // The opening NPC belongs to place 1, so a click on 1 asks to travel to where the player
    // already is and must not bring up the question.
    Fire(movie, "onRegionalMovementIconClick", {1});
    EXPECT_FALSE(box->IsMessageBoxOpen(RegionalMovementDialog_cl::kConfirmBox)) << "the own place";
    Fire(movie, "onRegionalMovementIconClick", {2});
    ASSERT_TRUE(box->IsMessageBoxOpen(RegionalMovementDialog_cl::kConfirmBox));
    EXPECT_TRUE(uitest::AnswerBox(RegionalMovementDialog_cl::kConfirmBox, 1));
    EXPECT_TRUE(Sent().empty());
    EXPECT_FALSE(me().IsTransportRequested());

    // The answer has closed the question, so a new click is needed before the accepting answer can
    // be given. The request is then sent once and the player is marked as waiting.
    Fire(movie, "onRegionalMovementIconClick", {2});
    EXPECT_TRUE(uitest::AnswerBox(RegionalMovementDialog_cl::kConfirmBox, 0));
    EXPECT_EQ(Sent(), (std::vector<std::pair<std::uint8_t, std::uint8_t>>{{5, 22}}));
    EXPECT_TRUE(me().IsTransportRequested());
    EXPECT_TRUE(uitest::LogHas("SendTransportTake 7 11"));
    // Closing keeps the input locked while the request waits.
    panel->Toggle(RegionalMovementDialog_cl::kWindowIndex, nullptr);
    EXPECT_FALSE(window->IsOpen());
    EXPECT_TRUE(me().IsInputLocked());
    // An error reply to it ends the wait and frees the input.
    RegionalMovementDialog_cl::ClearTransportRequest("test");
    EXPECT_FALSE(me().IsTransportRequested());
    EXPECT_FALSE(me().IsInputLocked());
}

TEST_F(TransportMapTest, ADistrictTransportSendsItsWorldRequestAndTenSecondsWithoutAnswerFreeTheInput) {
    Open();
    Fire(movie, "onRegionalMovementIconClick", {3});
    EXPECT_TRUE(uitest::AnswerBox(RegionalMovementDialog_cl::kConfirmBox, 0));
    // Transport 12 has kind 1 and sends a different request from the one on foot, which was 5, 22.
    EXPECT_EQ(Sent(), (std::vector<std::pair<std::uint8_t, std::uint8_t>>{{4, 64}}));
    panel->Toggle(RegionalMovementDialog_cl::kWindowIndex, nullptr);
    EXPECT_TRUE(me().IsInputLocked());
    // The wait is counted although the window is already closed. At 9.0 seconds the request still
    // stands; at 10.5 it has passed the limit and the input is released.
    window->Update(9.0f);
    EXPECT_TRUE(me().IsTransportRequested());
    window->Update(1.5f);
    EXPECT_FALSE(me().IsTransportRequested());
    EXPECT_FALSE(me().IsInputLocked());
}

TEST_F(TransportMapTest, ACitadelButtonWritesTheOptionIntoTheCharactersOptionFile) {
    TB_NPC citadel = NpcRow(kNearRow, 2);
    citadel.markerFunctionType = 19;
    // Loading replaces the table, so the opening NPC is given its row again from the new rows
    // before the window reads it.
    qmtest::LoadTableRows<TB_NPC>({NpcRow(kTransportNpcRow, 1), citadel, NpcRow(kFarRow, 3), NpcRow(kHighRow, 4)});
    npc->SetNpcRow(CTableManager::FindNpc(kTransportNpcRow));
    Open();
    // The first button belongs to the near NPC and takes its frame from that row's marker type,
    // 19. Opening the window is enough to set the option and write it to the file chosen by the
    // character's id; no click is involved.
    EXPECT_EQ(RegionalMovementDialog_cl::GetButtons().Get(0)->m_iFrame, 19);
    EXPECT_TRUE(COptionManager::GetInstance().m_bOpenedCitadel);
    const std::string path = COptionManager::GetUserOptionPath(static_cast<int>(kMe));
    EXPECT_NE(qmtest::ReadFile(path).find("OpenedCitadel=1"), std::string::npos);
    EXPECT_FALSE(window->IsDistrictStyle()) << "the first-time clips until the next opening";
}

TEST_F(TransportMapTest, TheOwnTransportNoticeClosesTheWindowAndFreesTheInput) {
    Open();
    Fire(movie, "onRegionalMovementIconClick", {2});
    ASSERT_TRUE(uitest::AnswerBox(RegionalMovementDialog_cl::kConfirmBox, 0));
    ASSERT_TRUE(me().IsInputLocked());
    XPacket notice(5, 22);
    // The notice names the local player and transport 11, the one just asked for. Its arrival ends
    // the wait that the accepted question began, closing the window without a toggle from the
    // test.
    ASSERT_TRUE(Wire::WriteRecord(notice, STTransportBoardNotice{kMe, 11, 0}));
    Deliver(notice);
    EXPECT_FALSE(window->IsOpen());
    EXPECT_FALSE(me().IsTransportRequested());
    EXPECT_FALSE(me().IsInputLocked());
}

}  // namespace

}  // namespace mini_map_markers_test

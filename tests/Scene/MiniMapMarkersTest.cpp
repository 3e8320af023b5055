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
#include "Manager/CLeagueManager.h"
#include "Manager/CParty.h"
#include "Network/Records/LeagueRecords.h"
#include "PlayMessagesFixture.h"
#include "Scene/WorldResourceHandler.h"
#include "Support/TestSupport.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_MONSTER.h"
#include "Table/Rows/TB_NPC.h"
#include "Table/Rows/TB_QUEST_EPISODE.h"
#include "UI/Dialog/Map/MiniMapControl_cl.h"
#include "UI/Dialog/Map/WorldMapDialog_cl.h"
#include "UI/Map/CMapDataManager.h"
#include "UI/UIPanelLookup.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"
#include "Win32/Time.h"

namespace mini_map_markers_test {

namespace {

using Scaleform::GFx::Value;

constexpr int kDistrict = 10001;
constexpr int kMaze = 20001;
constexpr std::uint32_t kNpcRow = 3001;
constexpr std::uint32_t kEpisode = 5000;
const hkvVec3 kCentre(256.0f, 256.0f, 0.0f);
using playmsgtest::kMe;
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

class MarkersTest : public playmsgtest::PlayMessagesTest {
protected:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        camera = g_spMainCamera;
        g_spMainCamera = nullptr;
        wasManual = Win32Clock::IsManual();
        Win32Clock::SetManual(true);
        Win32Clock::SetCounter(1000000);
        g_pWorldResourceHandler = &world;
        world.SetWorldType(0);
        world.SetCurrentWorldId(kDistrict);
        g_byCurrentChannel = 3;
        COptionManager::GetInstance().m_Game.miniMapRotation = 2;
        COptionManager::GetInstance().RefreshMiniMapOptions();
        VisFile_cl::AddDataDirectory(files.path().c_str());
        CMapDataManager::GetInstance().Clear();
        movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        minimap = FindInGameDialog<MiniMapControl_cl>();
        ASSERT_NE(minimap, nullptr);
        const Value root = UiMovie::Root(movie);
        const Value map = UiMovie::AddClip(root, "minimapview");
        for (const char* child : {"player", "camera_direction", "map", "compass", "icons_questMain_layer",
                                  "icons_NPC_layer", "icons_arrow_layer", "icons_monster_layer", "icons_potal_layer"})
            UiMovie::AddClip(map, child);
        Fire(movie, "onLoadMap", {map});
        qmtest::WriteFile(files / "Plain.xml", kIdentityMap);
        me().SetPosition(kCentre);
        minimap->LoadMap("Plain");
        ASSERT_NE(CMapDataManager::GetInstance().GetCurrentMiniMap(), nullptr);
        TB_NPC npcRow{};
        npcRow.key = kNpcRow;
        npcRow.f26 = 1;  // map function type 1
        qmtest::LoadTableRows<TB_NPC>({npcRow});
        TB_QUEST_EPISODE episode{};
        episode.key = kEpisode;
        episode.f5 = 0;  // a main quest
        qmtest::LoadTableRows<TB_QUEST_EPISODE>({episode});
        UiMovie::ClearJournal();
    }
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
        g_pWorldResourceHandler = nullptr;
        g_byCurrentChannel = 0;
        Win32Clock::SetManual(wasManual);
        g_spMainCamera = camera;
        PlayMessagesTest::TearDown();
    }
    void Frame(float seconds = 0.05f) {
        Win32Clock::AdvanceCounter(static_cast<std::uint64_t>(seconds * static_cast<double>(VGLGetTimerResolution())));
        minimap->Update(seconds);
    }
    CNpc* AddNpc(std::uint32_t id, hkvVec3 at) {
        auto* npc = static_cast<CNpc*>(VisGame_cl::CreateEntity("CNpc", at));
        EXPECT_NE(npc, nullptr);
        npc->SetID(id);
        npc->SetNpcRow(CTableManager::FindNpc(kNpcRow));
        g_pObjectMng->AppendEntity(id, npc);
        return npc;
    }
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
        row.f55 = 12;  // a monster marker whatever the relation
        row.f21 = rank;
        return row;
    }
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
    const MapIconFrameList& FrameList(int category) const { return *minimap->GetFrameList(category); }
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
    CNpc* npc = AddNpc(0x300001, kCentre + hkvVec3(200.0f, 0.0f, 0.0f));
    npc->SetQuestMark(3, kEpisode);
    CMapDataManager::GetInstance().AddMoverMapIcon(npc->GetID());
    ASSERT_EQ(MiniMapControl_cl::GetCategoryList(5)->GetCount(), 1);
    Frame();
    const int id = static_cast<int>(npc->GetID());
    ASSERT_EQ(Ids(FrameList(11)), std::vector<int>{id});
    const VUserInterfaceMapEntity& mark = *FrameList(11)[0].entity;
    EXPECT_EQ(mark.m_iFrame, 3) << "state 3 shows frame 3";
    EXPECT_EQ(mark.m_iDefaultMode, VUserInterfaceMapEntity::kModeFixedPosition);
    EXPECT_NEAR(mark.m_vPosition.x, kCentre.x + 100.0f, 1e-3f);
    EXPECT_NEAR(mark.m_vPosition.y, kCentre.y, 1e-3f);
    ASSERT_EQ(Ids(FrameList(10)), std::vector<int>{id});
    EXPECT_NEAR(FrameList(10)[0].entity->m_vPosition.x, kCentre.x + 100.0f, 1e-3f);
    ASSERT_EQ(Ids(FrameList(5)), std::vector<int>{id}) << "the NPC icon follows its mark to the edge";
    EXPECT_NEAR(FrameList(5)[0].entity->m_vPosition.x, kCentre.x + 100.0f, 1e-3f);
    EXPECT_EQ(MiniMapControl_cl::GetCategoryList(10)->GetCount(), 1);

    // Back inside: the arrow is deleted and the mark sits at the NPC.
    npc->SetPosition(kCentre + hkvVec3(50.0f, 0.0f, 0.0f));
    Frame();
    EXPECT_EQ(MiniMapControl_cl::GetCategoryList(10)->GetCount(), 0);
    EXPECT_TRUE(FrameList(10).IsEmpty());
    ASSERT_EQ(Ids(FrameList(11)), std::vector<int>{id});
    EXPECT_EQ(FrameList(11)[0].entity->m_iDefaultMode, VUserInterfaceMapEntity::kModeLiveSource);
}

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
    CMonster* monster = AddMonster(0x200001, 700, kCentre + hkvVec3(0.0f, 300.0f, 0.0f));
    CMapDataManager::GetInstance().AddMoverMapIcon(monster->GetID());
    ASSERT_EQ(MiniMapControl_cl::GetCategoryList(6)->GetCount(), 1);
    Frame();
    const std::vector<int> expected = c.shown ? std::vector<int>{0x200001} : std::vector<int>{};
    EXPECT_EQ(Ids(FrameList(6)), expected);
    EXPECT_EQ(Ids(FrameList(10)), expected);
    EXPECT_EQ(MiniMapControl_cl::GetCategoryList(6)->Get(0)->m_iFrame, c.frame);
}

INSTANTIATE_TEST_SUITE_P(Ranks, OutsideMonster,
                         ::testing::Values(MonsterCase{"Rank4", 4, true, 3}, MonsterCase{"Rank8", 8, true, 9},
                                           MonsterCase{"Rank9", 9, true, 11}, MonsterCase{"Rank0", 0, false, 1},
                                           MonsterCase{"Rank3", 3, false, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MarkersTest, AMazePortalOutsideLosesItsArrowOnlyInMapRecordsOfKindOne) {
    for (const std::uint8_t recordKind : {std::uint8_t{1}, std::uint8_t{0}}) {
        SCOPED_TRACE(static_cast<int>(recordKind));
        // An open maze (kind 11) lists its portals without a sector test.
        EnterMaze(11, recordKind);
        VPortalBox::Settings settings;
        settings.jumpType = 1;
        auto box = std::make_unique<VPortalBox>(77, kCentre + hkvVec3(-250.0f, 0.0f, 0.0f), hkvVec3(), settings);
        VEventObject* portal = box.get();
        VGamePlugInSceneManager::GetInstance().AddEventObject(std::move(box));
        CMapDataManager::GetInstance().AddObjectMapIcon(portal);
        CMapDataManager::GetInstance().AddObjectMapIcon(portal);
        ASSERT_EQ(MiniMapControl_cl::GetCategoryList(4)->GetCount(), 1) << "one marker per portal";
        EXPECT_EQ(MiniMapControl_cl::GetCategoryList(4)->Get(0)->m_iFrame, 1);
        Frame();
        const std::vector<int> expected = recordKind == 1 ? std::vector<int>{} : std::vector<int>{77};
        EXPECT_EQ(Ids(FrameList(4)), expected);
        EXPECT_EQ(Ids(FrameList(10)), expected);
        minimap->ClearAllCategories();
        VGamePlugInSceneManager::GetInstance().ClearEventObjects();
    }
}

TEST_F(MarkersTest, AGoneMoverIsLeftOutOfTheFrameButKeepsItsEntity) {
    CNpc* npc = AddNpc(0x300002, kCentre + hkvVec3(10.0f, 0.0f, 0.0f));
    CMapDataManager::GetInstance().AddMoverMapIcon(npc->GetID());
    Frame();
    EXPECT_EQ(Ids(FrameList(5)), std::vector<int>{0x300002});
    g_pObjectMng->DestroyAllNpc();
    Frame();
    EXPECT_TRUE(FrameList(5).IsEmpty()) << "not drawn at map (0, 0)";
    EXPECT_TRUE(FrameList(10).IsEmpty());
    EXPECT_EQ(MiniMapControl_cl::GetCategoryList(5)->GetCount(), 1);
}

TEST_F(MarkersTest, AnNpcAddedTwiceIsListedOnceWithItsLabelRefreshedAndOneRemovalTakesIt) {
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
    data.RemoveObjectMapIcon(npc->GetID());
    EXPECT_EQ(npcs.GetCount(), 0);
}

TEST_F(MarkersTest, AMonsterWhoseObjectIsGoneIsStillRemovedById) {
    qmtest::LoadTableRows<TB_MONSTER>({MonsterRow(700, 4)});
    CMonster* monster = AddMonster(0x200002, 700, kCentre);
    CMapDataManager::GetInstance().AddMoverMapIcon(monster->GetID());
    g_pObjectMng->DestroyAllMonster();
    CMapDataManager::GetInstance().RemoveObjectMapIcon(0x200002);
    EXPECT_EQ(MiniMapControl_cl::GetCategoryList(6)->GetCount(), 0);
}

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
    data.AddMoverMapIcon(kOtherB);
    ASSERT_EQ(Ids(*MiniMapControl_cl::GetCategoryList(1)), (std::vector<int>{int(kOtherA), int(kOtherB)}));
    party.SetMemberList({Member(kOtherA, false, 3, kDistrict), Member(kOtherB, true, 3, kDistrict)});
    data.RemoveObjectMapIcon(kOtherA);
    data.RemoveObjectMapIcon(kOtherB);
    EXPECT_EQ(Ids(*MiniMapControl_cl::GetCategoryList(1)), std::vector<int>{int(kOtherB)});
}

TEST_F(MarkersTest, PartyMembersElsewhereAreFilteredAndTheChannelCountsOnlyWhenNear) {
    CParty& party = CParty::GetInstance();
    party.SetMemberList({Member(kOtherA, true, 3, kDistrict), Member(kOtherB, true, 4, kDistrict),
                         Member(kOtherC, true, 3, kDistrict + 1), Member(kOtherD, false, 3, kDistrict)});
    party.SetPartyLeaderID(kMe);
    party.SetMyMapID(kDistrict);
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
    minimap->CollectPartyMembers();
    EXPECT_EQ(chosen(), (std::vector<int>{int(kOtherA), int(kOtherB)}));
}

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
    league.SetMembers({LeagueMember(kMe, true, kDistrict, 3), LeagueMember(kOtherA, true, kDistrict, 3),
                       LeagueMember(kOtherB, false, kDistrict, 3), LeagueMember(kOtherC, true, kDistrict + 1, 3),
                       LeagueMember(kOtherD, true, kDistrict, 4), LeagueMember(kOtherE, true, kDistrict, 3)});
    for (const std::uint32_t id : {kOtherA, kOtherB, kOtherC, kOtherD, kOtherE}) AddPlayer(id, L"x", kCentre);
    MiniMapControl_cl::GetCategoryList(1)->Add(new MinimapAdapters::HUDEntityAdapter(static_cast<int>(kOtherE)));
    minimap->CollectLeagueMembers();
    EXPECT_EQ(Ids(*MiniMapControl_cl::GetCategoryList(2)), std::vector<int>{int(kOtherA)});
    // During an arena match the list is left as it is and nothing new comes.
    minimap->ClearCategory(2);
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
    Frame(1.5f);
    Frame(1.4f);
    EXPECT_EQ(MiniMapControl_cl::GetCategoryList(15)->GetCount(), 1);
    EXPECT_EQ(Ids(FrameList(15)), std::vector<int>{88});
    Frame(0.2f);
    EXPECT_EQ(MiniMapControl_cl::GetCategoryList(15)->GetCount(), 0);
    EXPECT_EQ(minimap->GetTimedIconCount(), 0);
}

TEST_F(MarkersTest, PortalAndQuestMarkFrameValuesFollowTheirTables) {
    EXPECT_EQ(MiniMapControl_cl::PortalFrameValue(0, 0, 7), 3);
    EXPECT_EQ(MiniMapControl_cl::PortalFrameValue(5, 1, 7), 4);
    EXPECT_EQ(MiniMapControl_cl::PortalFrameValue(2, 1, 7), 6);
    EXPECT_EQ(MiniMapControl_cl::PortalFrameValue(9, 1, 7), 7);
    for (const auto& [state, frame] : std::vector<std::pair<int, int>>{{2, 4}, {3, 3}, {5, 2}, {6, 5}, {7, 1}, {0, 6}})
        EXPECT_EQ(MiniMapControl_cl::QuestMarkFrameValue(state), frame) << state;
}

}  // namespace

}  // namespace mini_map_markers_test

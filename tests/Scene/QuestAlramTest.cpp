// The quest alarm panel and its entries on fixture tables and a fixture
// world: a district (10) whose portal 9101 warps into sector 1201 of maze
// 2001 (group 20), whose sector portal 9102 leads on to sector 1202. The
// panel's movie calls are read from the movie journal, its requests from
// the socket's request list and request log.
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Support/ItemTooltipSeen.h"
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Camera/CLogicCamera_cl.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventBoxes.h"
#include "GamePlugin/VEventObject.h"
#include "Manager/CDailyMissionMgr.h"
#include "Manager/CQuestNavigator.h"
#include "QuestMgrFixture.h"
#include "Scene/GameWorldManager.h"
#include "Scene/SectorHandler.h"
#include "Scene/WorldResourceHandler.h"
#include "System/InGamePorts.h"
#include "Table/Rows/TB_DAILY_MISSION.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_NAVIGATION_WARPMAP.h"
#include "UI/Dialog/Map/MiniMapControl_cl.h"
#include "UI/Dialog/Map/CMapDataManager.h"
#include "UI/Dialog/Quest/QuestAlram.h"
#include "UI/Dialog/Quest/QuestAlramDialog_cl.h"
#include "UI/Dialog/Quest/QuestDialog_cl.h"

namespace quest_alram_test {

namespace {

using qmtest::ConditionSpec;
using qmtest::EpisodeSpec;

// District places carry only a district number and maze places only group, maze and sector. The
// rows, routes and worlds below must agree on these numbers, because the route steps are compared
// whole with the places built from them.
constexpr std::uint16_t kDistrict = 10;
constexpr std::uint16_t kGroup = 20;
constexpr std::uint16_t kMaze = 2001;
constexpr std::uint16_t kSectorA = 1201;
constexpr std::uint16_t kSectorB = 1202;
// A portal's number is also the id of the event box that stands for it: the route yields the
// portal id and the entry looks for the box with that id. A portal without a box in the world
// therefore still gives a route step but no target.
constexpr int kDistrictPortal = 9101;
constexpr int kSectorPortal = 9102;
// This box belongs to no warp row. It is named by a destination and becomes the target only on the
// last step of a route, when there is no further portal to pass.
constexpr int kTargetBox = 9001;

// Where a condition leads.
struct Destination {
    // The kind decides when the player counts as having arrived. The arrow cases below show 1
    // judged by district, 2 by maze, 3 by maze and sector together and 4 as having nowhere to go,
    // while 0 and 7 keep the direction arrow as long as the portal's box exists.
    std::uint32_t kind = 0;
    std::uint16_t district = 0;
    std::uint16_t group = 0;
    // The index matters: the maze and the sector of one pair go into the same slot of the
    // condition row. A maze of 0 names no particular maze.
    std::vector<std::pair<std::uint32_t, std::uint16_t>> places;  // (maze, sector)
    std::uint32_t targetBox = 0;
};

// Works on its own copy of the row, so the caller's row stays as it was and only the returned one
// carries the destination.
TB_QUEST_CONDITION WithDestination(TB_QUEST_CONDITION row, const Destination& d) {
    row.destinationKind = d.kind;
    row.destinationDistrict = d.district;
    row.destinationMazeGroup = d.group;
    // Pointers to the twelve maze slots let the loop below fill them by index. They point into the
    // local copy, so they are of use only inside this function.
    std::uint32_t* mazes[] = {&row.destinationMazes[0], &row.destinationMazes[1], &row.destinationMazes[2], &row.destinationMazes[3], &row.destinationMazes[4], &row.destinationMazes[5],
                              &row.destinationMazes[6], &row.destinationMazes[7], &row.destinationMazes[8], &row.destinationMazes[9], &row.destinationMazes[10], &row.destinationMazes[11]};
    std::uint32_t* sectors[] = {&row.destinationSectors[0], &row.destinationSectors[1], &row.destinationSectors[2], &row.destinationSectors[3], &row.destinationSectors[4], &row.destinationSectors[5],
                                &row.destinationSectors[6], &row.destinationSectors[7], &row.destinationSectors[8], &row.destinationSectors[9], &row.destinationSectors[10], &row.destinationSectors[11]};
    // The row has twelve slots, so a thirteenth pair would be dropped. Slots past the last pair
    // keep what the incoming row held.
    for (std::size_t i = 0; i < d.places.size() && i < 12; ++i) {
        *mazes[i] = d.places[i].first;
        *sectors[i] = d.places[i].second;
    }
    row.destinationTargetBox = d.targetBox;
    return row;
}

// Builds one directed link from one place to another. A way back would need a row of its own. The
// kind is 0 for the portal from the district into the maze and 1 for the portal between sectors,
// and a route step advances only on a move of its link's kind.
TB_NAVIGATION_WARPMAP Warp(std::uint32_t id, std::uint16_t portal, std::uint8_t kind, QuestPlace from, QuestPlace to) {
    TB_NAVIGATION_WARPMAP r{};
    r.key = id;
    r.portalId = portal;
    r.portalKind = kind;
    r.sourceDistrict = from.district;
    r.sourceMazeGroup = from.mazeGroup;
    r.sourceMazeId = from.mazeId;
    r.sourceSector = from.sector;
    r.targetDistrict = to.district;
    r.targetMazeGroup = to.mazeGroup;
    r.targetMazeId = to.mazeId;
    r.targetSector = to.sector;
    return r;
}

// The four values are district, maze group, maze and sector, in that order. A district place
// leaves the last three at 0 and a maze place leaves the district at 0, which is why a district
// destination of 0 matches a place inside the maze in the arrow cases.
const QuestPlace kDistrictPlace{kDistrict, 0, 0, 0};
const QuestPlace kPlaceA{0, kGroup, kMaze, kSectorA};
const QuestPlace kPlaceB{0, kGroup, kMaze, kSectorB};

// Puts the panel into a small world that each test can move the player through. The global handler
// pointers refer to members of this fixture, while the event boxes, the minimap marks, the movie
// journal and the log are shared between tests and so are emptied here.
class QuestAlramTest : public questtest::QuestMgrTest {
protected:
    // The base set-up comes first because the panel, the player and the quest manager used here
    // are its members. A test starts in district 10, with no event boxes and no sector known.
    void SetUp() override {
        QuestMgrTest::SetUp();
        g_pWorldResourceHandler = &world;
        // World type 0 is a district and 1 is a maze. The current world id is then read as a
        // district number or as a maze id, so the two have to be changed together.
        world.SetWorldType(0);
        world.SetCurrentWorldId(kDistrict);
        g_pSectorHandler = &sectors;
        camera = new CLogicCamera_cl();
        g_spMainCamera = camera;
        // Two mazes in different groups are needed: 2001 in group 20 is the one the player enters,
        // and 3001 in group 30 is the one a destination can name without the player being there.
        TB_MAZE_INFO maze{};
        maze.key = kMaze;
        maze.mazeGroup = kGroup;
        TB_MAZE_INFO other{};
        other.key = 3001;
        other.mazeGroup = 30;
        qmtest::LoadTableRows<TB_MAZE_INFO>({maze, other});
        qmtest::LoadTableRows<TB_NAVIGATION_WARPMAP>({Warp(1, kDistrictPortal, 0, kDistrictPlace, kPlaceA),
                                                      Warp(2, kSectorPortal, 1, kPlaceA, kPlaceB)});
        // The boxes are held by a singleton and found by id, so a box left from another test would
        // turn up as a target here.
        VGamePlugInSceneManager::GetInstance().ClearEventObjects();
        MiniMapControl_cl::GetCategoryList(MapIconCategory::kQuestNavigation)->DeleteAll();
        // The graph is made from the warp rows, so it has to be built after they are loaded. Rows
        // loaded later would not show in the routes until it is built again.
        alarm()->GetNavigator().BuildGraph();
        // Clearing comes last, so that the calls and log lines of the set-up itself are not
        // counted by a test that expects an exact list.
        UiMovie::ClearJournal();
        CDebugLog::ClearAll();
    }
    // Empties the panel while the handlers it may ask are still in place, and only then takes the
    // handlers and the tables away. The base tear-down runs last, since the panel belongs to it.
    void TearDown() override {
        alarm()->ClearAllAlram();
        alarm()->ClearAllMissionAlram();
        // A panel marked as filled is not filled again by a frame pass, so nothing is added after
        // the clearing above.
        alarm()->SetFilled(true);
        CDailyMissionMgr::GetInstance().ClearAll();
        // The handler is a member and goes away with the fixture, so the global pointer to it must
        // not stay set after this function.
        sectors.DeInit();
        g_pSectorHandler = nullptr;
        g_pWorldResourceHandler = nullptr;
        g_spMainCamera = nullptr;
        MiniMapControl_cl::GetCategoryList(MapIconCategory::kQuestNavigation)->DeleteAll();
        qmtest::LoadTableRows<TB_MAZE_INFO>({});
        qmtest::LoadTableRows<TB_NAVIGATION_WARPMAP>({});
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_DAILY_MISSION>({});
        QuestMgrTest::TearDown();
    }
    // Looks the window up in the panel on each call. The result is used without a null check, so
    // it may be called only while the base fixture's panel stands.
    QuestAlramDialog_cl* alarm() const {
        return panel->GetDialogAs<QuestAlramDialog_cl>(QuestAlramDialog_cl::kWindowIndex);
    }

    // The quest tables with the destinations patched into the condition
    // rows; the manager started as the fixture's Start does.
    void StartWith(const std::vector<EpisodeSpec>& episodes, const std::vector<ConditionSpec>& conditions,
                   const std::vector<Destination>& destinations, std::vector<TB_QUEST_SCRIPT> texts = {},
                   std::vector<TB_QUEST_EPISODE> episodeRows = {}) {
        // This first start loads the condition rows without destinations. They are replaced below,
        // and the manager is then started a second time on the new rows.
        Start(episodes, conditions, 10, texts);
        std::vector<TB_QUEST_CONDITION> rows;
        for (std::size_t i = 0; i < conditions.size(); ++i)
            rows.push_back(WithDestination(qmtest::ConditionRow(conditions[i]),
                                           i < destinations.size() ? destinations[i] : Destination{}));
        // The whole condition table is loaded anew. Conditions and destinations are paired by
        // index, and a condition past the end of the destination list gets an empty destination,
        // so passing {} leaves them all without one.
        qmtest::LoadTableRows(rows);
        if (!episodeRows.empty()) qmtest::LoadTableRows(episodeRows);
        // The manager was started before the patched rows were loaded, so it is released and
        // initialised again. The class and the level are set after that, as part of the new start.
        quests.Release();
        quests.Init();
        quests.ClearAll();
        quests.SetClassInfo(1, 0);
        quests.SetPlayerLevel(10);
        // Both starts may have called the movie, and the tests compare exact lists of calls.
        UiMovie::ClearJournal();
    }
    // Takes the quest and sets its tracked flag by hand, without the request that the panel's
    // buttons would send. The flag decides what AddAlram does: a tracked episode goes into the map
    // only, an untracked one also becomes the temporary entry. The id must be one given to
    // StartWith, since callers dereference the result at once.
    QuestEpisodeState* Accept(std::uint32_t id, bool tracked) {
        quests.AcceptEpisode(id);
        QuestEpisodeState* episode = quests.FindCompleteEpisode(id);
        if (episode) episode->alarmRegistered = tracked;
        return episode;
    }
    // The scene manager owns the box from here on, and ClearEventObjects deletes it. Tests
    // therefore refer to boxes by id and add a new one under the same id to move a target.
    static void AddBox(int id, hkvVec3 position, int type = 5) {
        VGamePlugInSceneManager::GetInstance().AddEventObject(std::make_unique<VEventBox>(type, id, position));
    }
    // A metre is 100 units, so for a player at the origin the district portal is 10 m away and the
    // target box 20 m.
    void AddWorldBoxes() {
        AddBox(kDistrictPortal, hkvVec3(1000.0f, 0.0f, 0.0f));
        AddBox(kSectorPortal, hkvVec3(0.0f, 50.0f, 0.0f));
        AddBox(kTargetBox, hkvVec3(2000.0f, 0.0f, 0.0f));
    }
    // In maze 2001 standing in sector 1201 (x 0) or 1202 (x 1000).
    void EnterMaze(std::uint16_t sector) {
        // The type and the id are switched before the sector is worked out, as the player must be
        // in the maze for the sector to count.
        world.SetWorldType(1);
        world.SetCurrentWorldId(kMaze);
        auto a = std::make_unique<VSectorBox>(kSectorA, hkvVec3(0.0f, 0.0f, 0.0f), hkvVec3(), 0, 0, kSectorA + 10);
        // The boxes are 200 wide and their centres 1000 apart, so they do not overlap and the
        // player's x alone settles which sector is found.
        a->SetSize({200.0f, 200.0f, 200.0f});
        auto b = std::make_unique<VSectorBox>(kSectorB, hkvVec3(1000.0f, 0.0f, 0.0f), hkvVec3(), 0, 0, kSectorB + 10);
        b->SetSize({200.0f, 200.0f, 200.0f});
        VGamePlugInSceneManager::GetInstance().AddEventObject(std::move(a));
        VGamePlugInSceneManager::GetInstance().AddEventObject(std::move(b));
        // The order matters: the boxes are in the scene before Init, and the player is moved
        // before Update, which works out the sector from the position.
        sectors.Init();
        me->SetPosition(hkvVec3(sector == kSectorA ? 0.0f : 1000.0f, 0.0f, 0.0f));
        sectors.Update(0.1f);
        // A failed assertion here leaves only this helper, not the test that called it. It guards
        // the routes checked afterwards, which start from this sector.
        ASSERT_EQ(sectors.GetCurrentSectorId(), sector);
    }
    std::vector<std::string> Lines(const char* function) const { return CallLines(function); }
    // Adds the path of the panel's clip, so that the tests write only the function and its
    // arguments as the journal records them.
    static std::string Line(const std::string& call) { return "Invoke GameContainer/questalarm." + call; }
    bool Logged(const std::string& text) const { return uitest::LogHas(text); }

    // Owned by the fixture and reached by the game code through the global pointers that SetUp
    // installs, so a test can change the world here and the panel sees it on its next look.
    WorldResourceHandler world;
    SectorHandler sectors;
    VSmartPtr<CLogicCamera_cl> camera;
};

// ---- The alarm map ---------------------------------------------------------------------

TEST_F(QuestAlramTest, SevenTrackedEntriesAtMostAndAnUntrackedOneStillShowsAsTheTemporaryEntry) {
    // Eight episodes are needed, one more than the map takes. Each has its own bit index and a
    // single open condition, numbered 101 to 108.
    std::vector<EpisodeSpec> episodes;
    std::vector<ConditionSpec> conditions;
    for (std::uint32_t id = 1; id <= 8; ++id) {
        episodes.push_back({.id = id, .bitIndex = id, .conditions = {100 + id}});
        conditions.push_back({.id = 100 + id, .goal = 1});
    }
    StartWith(episodes, conditions, {});
    for (std::uint32_t id = 1; id <= 7; ++id) alarm()->AddAlram(*Accept(id, true));
    EXPECT_EQ(alarm()->GetAlrams().GetCount(), 7u);
    EXPECT_EQ(alarm()->GetTempAlram(), nullptr) << "tracked episodes never become the temporary entry";
    UiMovie::ClearJournal();

    // The map already holds seven entries, so episode 8 cannot enter it. Being untracked it still
    // becomes the temporary entry, and so only one line is sent.
    alarm()->AddAlram(*Accept(8, false));
    EXPECT_EQ(alarm()->GetAlrams().GetCount(), 7u);
    EXPECT_FALSE(alarm()->GetAlrams().Contains(8));
    ASSERT_NE(alarm()->GetTempAlram(), nullptr);
    EXPECT_EQ(alarm()->GetTempAlram()->GetEpisodeId(), 8u);
    EXPECT_EQ(Lines("AddQuestAlarm"), std::vector<std::string>{Line("AddQuestAlarm(8, 0, L\"\", true, 0, false)")})
        << "only the temporary entry's line";
}

TEST_F(QuestAlramTest, TheMapIsWalkedBucketByBucket) {
    StartWith({{.id = 2, .bitIndex = 1, .conditions = {21}},
               {.id = 20, .bitIndex = 2, .conditions = {201}},
               {.id = 35, .bitIndex = 3, .conditions = {351}}},
              {{.id = 21, .goal = 1}, {.id = 201, .goal = 1}, {.id = 351, .goal = 1}}, {});
    // The entries are added as 20, 2, 35. Neither that order nor the numeric one matches the
    // expected walk, so the test shows that the order of adding and the size of the id do not
    // decide it.
    for (std::uint32_t id : {20u, 2u, 35u}) alarm()->AddAlram(*Accept(id, true));
    // 35 % 17 = 1, 2 % 17 = 2, 20 % 17 = 3.
    EXPECT_EQ(alarm()->GetAlrams().Keys(), (std::vector<std::uint32_t>{35, 2, 20}));
}

TEST_F(QuestAlramTest, RemovingAnEpisodeShownTwiceSendsTheRemovalTwice) {
    StartWith({{.id = 5, .bitIndex = 1, .conditions = {51}}}, {{.id = 51, .goal = 1}}, {});
    alarm()->AddAlram(*Accept(5, false));  // untracked: temporary and, with room, in the map
    ASSERT_NE(alarm()->GetTempAlram(), nullptr);
    ASSERT_TRUE(alarm()->GetAlrams().Contains(5));
    UiMovie::ClearJournal();
    // The removal looks at the temporary entry and at the map separately, and each one found sends
    // its own call. The reason is passed on to the movie as its number, here 2.
    alarm()->RemoveAlram(5, QuestAlramDialog_cl::kRemovedFailed);
    EXPECT_EQ(Lines("RemoveAlram"), (std::vector<std::string>{Line("RemoveAlram(5, 2)"), Line("RemoveAlram(5, 2)")}));
    EXPECT_EQ(alarm()->GetTempAlram(), nullptr);
    EXPECT_TRUE(alarm()->GetAlrams().IsEmpty());
}

TEST_F(QuestAlramTest, WithoutTheMovieNothingIsAddedAndEntriesStillGo) {
    StartWith({{.id = 5, .bitIndex = 1, .conditions = {51}}}, {{.id = 51, .goal = 1}}, {});
    QuestEpisodeState* episode = Accept(5, true);
    alarm()->AddAlram(*episode);
    ASSERT_TRUE(alarm()->GetAlrams().Contains(5));
    // Takes the clip away from the window, so that calls to it can no longer be made. The quest
    // state is not touched, which is why the episode pointer can be used again below.
    alarm()->RemoveMovieValue("QuestAlram");
    alarm()->RemoveAlram(5, 0);
    EXPECT_TRUE(alarm()->GetAlrams().IsEmpty()) << "removed without a movie call";
    // The entry is made first and its line is requested after that. When the line fails the entry
    // is dropped again, so the map never holds an entry that the movie does not show.
    alarm()->AddAlram(*episode);
    EXPECT_TRUE(alarm()->GetAlrams().IsEmpty()) << "an entry whose line could not be made is deleted";
}

TEST_F(QuestAlramTest, ADoneConditionGivesWayOnlyToAnOpenOneWhosePrerequisiteIsMet) {
    // 61 done; 62 waits for 63, which is open; 63 itself has no prerequisite.
    StartWith({{.id = 6, .bitIndex = 1, .conditions = {61, 62, 63}}},
              {{.id = 61, .kind = 3, .goal = 1, .scriptText = 901},
               {.id = 62, .goal = 1, .prerequisite = 63},
               {.id = 63, .kind = 3, .goal = 2, .scriptText = 903}},
              {}, {qmtest::QuestScriptRow(901, L"First", L"first text"), qmtest::QuestScriptRow(903, L"Third", L"third text")});
    alarm()->AddAlram(*Accept(6, true));
    QuestAlram* entry = alarm()->FindAlram(6);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetShownConditionId(), 61u);
    // The goal of 61 is 1, so a single step completes it. Its completion alone does not change the
    // entry; the update below does.
    quests.UpdateCondition(61, 1);
    UiMovie::ClearJournal();
    // The update is given the condition's id, not the episode's. It passes over 62, whose
    // prerequisite 63 is not done, and settles on 63, which is open and waits for nothing. The
    // entry object stays the same, so the pointer taken above remains good.
    alarm()->UpdateAlram(61, false);
    EXPECT_EQ(entry->GetShownConditionId(), 63u) << "62's prerequisite 63 is still open";
    EXPECT_EQ(Lines("SetConditionInfo"),
              std::vector<std::string>{Line("SetConditionInfo(6, L\"Third\", L\"third text\", true, L\"\", L\"\", 0)")});
    // The bar belongs to the condition now shown: 63 has a goal of 2 and no progress yet, hence 0
    // of 2.
    EXPECT_EQ(Lines("SetProgressBar"), std::vector<std::string>{Line("SetProgressBar(6, 0, 2)")});
}

// ---- Movie events ----------------------------------------------------------------------

TEST_F(QuestAlramTest, TheCloseButtonAsksToUntrackOnlyAnEntryItHolds) {
    StartWith({{.id = 5, .bitIndex = 1, .conditions = {51}}}, {{.id = 51, .goal = 1}}, {});
    alarm()->AddAlram(*Accept(5, true));
    // The movie passes its numbers as doubles, so the ids arrive as 99.0 and 5.0 and are turned
    // into episode ids by the handler.
    Fire(movie, "onClickQuestCloseAlarmBtn", {Scaleform::GFx::Value(99.0)});
    EXPECT_TRUE(Sent().empty()) << "no entry for 99";
    Fire(movie, "onClickQuestCloseAlarmBtn", {Scaleform::GFx::Value(5.0)});
    EXPECT_EQ(Sent(), (std::vector<std::pair<std::uint8_t, std::uint8_t>>{{21, 9}}));
    // The log line carries the episode and then the wanted state: 0 asks to untrack, 1 to track.
    EXPECT_TRUE(Logged("send_eSUB_CMD_QUEST_HELPER : 5 0"));
    EXPECT_TRUE(alarm()->GetAlrams().Contains(5)) << "the entry goes when the answer comes";
}

// The old id is the episode the new one is to replace. The requests are the log lines expected for
// it, and their number is also the number of requests expected on the socket.
struct AddButtonCase {
    const char* name;
    double oldId;
    std::vector<std::string> requests;
};

class QuestAlramAddButtonTest : public QuestAlramTest, public ::testing::WithParamInterface<AddButtonCase> {};

TEST_P(QuestAlramAddButtonTest, TheOldIdIsUntrackedOnlyWhenShownThenTheNewOneTracked) {
    StartWith({{.id = 5, .bitIndex = 1, .conditions = {51}}, {.id = 7, .bitIndex = 2, .conditions = {71}}},
              {{.id = 51, .goal = 1}, {.id = 71, .goal = 1}}, {});
    // Episode 5 is shown in the panel, while 7 is accepted but has no entry. Only the old id has
    // to be shown for a request about it; the new one is asked for in all the cases.
    alarm()->AddAlram(*Accept(5, true));
    Accept(7, false);
    // Whatever was sent or logged while accepting is dropped, so the counts below belong to the
    // button alone.
    Sent().clear();
    CDebugLog::ClearAll();
    Fire(movie, "onClickQuestAddAlramBtn", {Scaleform::GFx::Value(7.0), Scaleform::GFx::Value(GetParam().oldId)});
    EXPECT_EQ(Sent().size(), GetParam().requests.size());
    for (const std::string& request : GetParam().requests) EXPECT_TRUE(Logged(request)) << request;
    // With one request expected, it must be the one for the new id. This makes sure that the old
    // episode was not untracked in its place.
    if (GetParam().requests.size() == 1) EXPECT_FALSE(Logged("send_eSUB_CMD_QUEST_HELPER : 5 0"));
}

// An old id of 0 and an old id of 44, which has no entry, both lead to the tracking request alone.
// Only 5, which is shown, adds a request to untrack it.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuestAlramAddButtonTest,
    ::testing::Values(AddButtonCase{"OldZero", 0.0, {"send_eSUB_CMD_QUEST_HELPER : 7 1"}},
                      AddButtonCase{"OldUnknown", 44.0, {"send_eSUB_CMD_QUEST_HELPER : 7 1"}},
                      AddButtonCase{"OldShown", 5.0,
                                    {"send_eSUB_CMD_QUEST_HELPER : 5 0", "send_eSUB_CMD_QUEST_HELPER : 7 1"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuestAlramTest, ClickingALineOpensTheJournalOnItsQuestOnlyInCursorMode) {
    StartWith({{.id = 5, .bitIndex = 1, .conditions = {51}}}, {{.id = 51, .goal = 1}}, {});
    Accept(5, true);
    // Gives the journal window its clip, so that its calls can be made and recorded when the click
    // opens it.
    Fire(movie, "onLoadQuest", {UiMovie::AddClip(root, "quest")});
    auto* journal = panel->GetDialogAs<QuestDialog_cl>(QuestDialog_cl::kWindowIndex);
    ASSERT_NE(journal, nullptr);
    // Starts on tab 0, so that tab 1 further down can only come from the click.
    quests.SetRequestedQuestTab(0);
    panel->SetCursorMode(false);
    UiMovie::ClearJournal();
    Fire(movie, "onClickQuestAlram", {Scaleform::GFx::Value(5.0)});
    EXPECT_FALSE(journal->IsOpen());
    EXPECT_EQ(quests.GetQuestTab(), 0u);
    EXPECT_TRUE(Lines("SelectTab").empty());

    // The same event with the same argument now goes through: it opens the journal, switches it to
    // tab 1 and selects the clicked quest. Cursor mode is the only thing changed in between.
    panel->SetCursorMode(true);
    Fire(movie, "onClickQuestAlram", {Scaleform::GFx::Value(5.0)});
    EXPECT_TRUE(journal->IsOpen());
    EXPECT_EQ(quests.GetQuestTab(), 1u);
    EXPECT_EQ(Lines("SelectTab"), std::vector<std::string>{"Invoke GameContainer/quest.SelectTab(1)"});
    // (The journal's opening selects its first quest too.)
    const std::vector<std::string> selected = Lines("SelectQuestList");
    ASSERT_FALSE(selected.empty());
    EXPECT_EQ(selected.back(), "Invoke GameContainer/quest.SelectQuestList(5)");
    EXPECT_EQ(journal->GetSelectedEpisode(), 5u);
}

TEST_F(QuestAlramTest, TheItemIconShowsTheItemTooltipAndTheTemporaryReleaseSendsNothing) {
    StartWith({{.id = 5, .bitIndex = 1, .conditions = {51}}}, {{.id = 51, .goal = 1}}, {});
    TB_ITEM item{};
    // The item row points to its classification by 44 and to its text by 4400. Both rows are
    // loaded as well, since the tooltip takes the item's name from the text row.
    item.key = 4400;
    item.classifyId = 44;
    item.scriptId = 4400;
    qmtest::LoadTableRows<TB_ITEM>({item});
    TB_ITEM_CLASSIFY classify{};
    classify.key = 44;
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({classify});
    TB_ITEM_SCRIPT script{};
    script.key = 4400;
    script.markedText = L"Old map";
    qmtest::LoadTableRows<TB_ITEM_SCRIPT>({script});
    // Reports the clip as loaded by hand, after which the window has its tooltip. The tooltip's
    // own clips are delivered next, before any hover.
    alarm()->OnLoadMovieValue("QuestAlram");
    ASSERT_NE(alarm()->GetToolTip(), nullptr);
    qmtest::DeliverTooltipClips(movie);
    UiMovie::ClearJournal();
    // Two hovers that must change nothing: one without an argument and one for 4401, an item with
    // no row.
    Fire(movie, "onMouseOverQuestAlramItemIcon", {});
    Fire(movie, "onMouseOverQuestAlramItemIcon", {Scaleform::GFx::Value(4401.0)});
    EXPECT_EQ(alarm()->GetState() & eDialogState_ToolTipShown, 0u) << "no argument, no row: nothing";
    Fire(movie, "onMouseOverQuestAlramItemIcon", {Scaleform::GFx::Value(4400.0)});
    EXPECT_NE(alarm()->GetState() & eDialogState_SlotHover, 0u);
    EXPECT_NE(alarm()->GetState() & eDialogState_ToolTipShown, 0u);
    EXPECT_EQ(qmtest::ShownTooltips().size(), 1u);
    EXPECT_EQ(qmtest::ShownItemNames(), std::vector<std::wstring>{L"Old map"});
    // Leaving the icon has to take back both flags that the hover set, the one for the slot and
    // the one for the tooltip.
    Fire(movie, "onMouseOutQuestAlramItemIcon", {});
    EXPECT_EQ(alarm()->GetState() & (eDialogState_SlotHover | eDialogState_ToolTipShown), 0u);
    // These two tables are emptied here because this fixture's tear-down does not name them.
    qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});

    alarm()->AddAlram(*Accept(5, false));
    ASSERT_NE(alarm()->GetTempAlram(), nullptr);
    UiMovie::ClearJournal();
    Sent().clear();
    // Releasing the temporary entry is a matter of the panel alone. The movie has reported it, so
    // no call goes back to it, and the tracking state is unchanged, so nothing is sent.
    Fire(movie, "onReleaseTempAlram", {});
    EXPECT_EQ(alarm()->GetTempAlram(), nullptr);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(UiMovie::JournalLines({UiMovie::EntryKind::Invoke}).empty());
}

TEST_F(QuestAlramTest, TheMissionCloseButtonAsksToUntrackTheMission) {
    // No mission has been added in this test. Unlike the quest's close button, this one sends its
    // request without first looking for an entry.
    Fire(movie, "onClickMissionCloseAlarmBtn", {Scaleform::GFx::Value(7001.0)});
    EXPECT_EQ(Sent(), (std::vector<std::pair<std::uint8_t, std::uint8_t>>{{36, 4}}));
    EXPECT_TRUE(Logged("send_eSUB_CMD_DAILY_MISSION_HELPER : 7001 0"));
}

// ---- Missions --------------------------------------------------------------------------

struct MissionOutcomeCase {
    // The state is the mission's own number and the outcome is what the movie is told. They
    // differ: state 2 is passed on as 2, but state 3 becomes 1, and 0 and 1 both become 0.
    int state;
    int outcome;
};

class QuestAlramMissionOutcomeTest : public QuestAlramTest, public ::testing::WithParamInterface<MissionOutcomeCase> {};

TEST_P(QuestAlramMissionOutcomeTest, TheRemovalNamesTheOutcomeNotTheState) {
    UiMovie::ClearJournal();
    // The removal is sent even though no such mission is shown, so the translation can be checked
    // without loading any mission.
    alarm()->RemoveMissionAlram(7001, GetParam().state);
    EXPECT_EQ(Lines("RemoveMissionAlram"),
              std::vector<std::string>{Line("RemoveMissionAlram(7001, " + std::to_string(GetParam().outcome) + ")")});
}

INSTANTIATE_TEST_SUITE_P(States, QuestAlramMissionOutcomeTest,
                         ::testing::Values(MissionOutcomeCase{0, 0}, MissionOutcomeCase{1, 0},
                                           MissionOutcomeCase{2, 2}, MissionOutcomeCase{3, 1}));

TEST_F(QuestAlramTest, MissionAlarmsCountOnlyWhatTheMovieHolds) {
    TB_DAILY_MISSION row{};
    row.key = 7001;
    row.kind = 2;
    row.scriptId = 950;
    row.targetCount = 5;
    qmtest::LoadTableRows<TB_DAILY_MISSION>({row});
    Start({}, {}, 10, {qmtest::QuestScriptRow(950, L"Hunt", L"Five wolves")});
    // The fourth value is the progress: together with the row's target count of 5 it gives the bar
    // of 3 out of 5 expected below.
    CDailyMissionMgr::GetInstance().AddMissions({{7001, DailyMissionInfo{7001, 1, 1, 3, 0, 0}}});
    ASSERT_NE(CDailyMissionMgr::GetInstance().FindMission(7001), nullptr);
    // Starts the count from nothing, whatever adding the mission did to the panel.
    alarm()->ClearAllMissionAlram();
    UiMovie::ClearJournal();
    alarm()->RefreshMissionAlrams();
    EXPECT_EQ(alarm()->GetMissionAlramCount(), 1);
    // The list covers the calls to every function, so order and number both matter: a refresh
    // clears first, adds the mission, sets its bar and arranges the buttons at the end.
    EXPECT_EQ(UiMovie::JournalLines({UiMovie::EntryKind::Invoke}),
              (std::vector<std::string>{Line("ClearAllMissionAlram()"),
                                        Line("AddMissionAlram(7001, 2, L\"Hunt\", L\"Five wolves\")"),
                                        Line("SetMissionProgressBar(7001, 3, 5)"), Line("ArrangeAlramBtn()")}));

    // From here on the movie cannot be called. The count follows the lines the movie holds, so
    // neither the adding nor the removal may change it, and only a clear sets it to 0.
    alarm()->RemoveMovieValue("QuestAlram");
    alarm()->AddMissionAlram(*CDailyMissionMgr::GetInstance().FindMission(7001));
    alarm()->RemoveMissionAlram(7001, 3);
    EXPECT_EQ(alarm()->GetMissionAlramCount(), 1) << "without the movie the count does not change";
    alarm()->ClearAllMissionAlram();
    EXPECT_EQ(alarm()->GetMissionAlramCount(), 0) << "a clear always empties it";
}

// ---- The per-frame pass ----------------------------------------------------------------

class QuestAlramFrameTest : public QuestAlramTest {
protected:
    // The frame pass does its work only in an active play scene, so one is made current here. The
    // panel is then left unfilled, with one accepted quest and one mission waiting for the first
    // pass to show them.
    void SetUp() override {
        QuestAlramTest::SetUp();
        SceneManager& scenes = SceneManager::GetInstance();
        scenes.Init();
        scene = new questtest::StandInPlayScene();
        scenes.AddScene("PlayScene", scene);
        // The change is asked for without any fading time, and the Update that follows carries it
        // out. Should the change fail, the assertion ends the set-up and the test body is not run.
        ASSERT_TRUE(scenes.ChangeSceneEx("PlayScene", 0, 0.0f));
        scenes.Update(0.0f);
        scene->SetActivated(true);
        StartWith({{.id = 5, .bitIndex = 1, .conditions = {51}}}, {{.id = 51, .kind = 3, .goal = 3}},
                  {{.kind = 0, .district = kDistrict, .targetBox = kTargetBox}});
        // The quest is accepted but not handed to the panel, so an entry for it can come only from
        // the pass.
        Accept(5, true);
        TB_DAILY_MISSION row{};
        row.key = 7001;
        qmtest::LoadTableRows<TB_DAILY_MISSION>({row});
        CDailyMissionMgr::GetInstance().AddMissions({{7001, DailyMissionInfo{7001, 1, 1, 0, 0, 0}}});
        // The count and the filled flag are reset after the mission is in, so that the pass finds
        // a mission to add and a panel it still has to fill.
        alarm()->ClearAllMissionAlram();
        alarm()->SetFilled(false);
        UiMovie::ClearJournal();
    }
    // The scenes are shut down first, while the panel and the world behind them still exist.
    void TearDown() override {
        SceneManager::GetInstance().DeInit();
        QuestAlramTest::TearDown();
    }
    // Sets the timer to an absolute time in seconds and sends one callback to the panel. The time
    // between passes is thus the difference between two calls, and a test can also set the clock
    // back.
    void Frame(float time, VCallback* sender = &Vision::Callbacks().OnUpdateSceneBegin) {
        timer.Set(time);
        IVisCallbackDataObject_cl data(sender);
        alarm()->OnHandleCallback(&data);
    }

    questtest::StandInPlayScene* scene = nullptr;
};

TEST_F(QuestAlramFrameTest, APassWithinAFifthOfASecondDoesNothing) {
    Frame(1.0f);
    ASSERT_TRUE(alarm()->IsFilled());
    const std::size_t lines = UiMovie::JournalLines({UiMovie::EntryKind::Invoke}).size();
    // Marking the panel as unfilled turns the flag into a probe: it becomes true again only if a
    // pass really does its work.
    alarm()->SetFilled(false);
    // Only 0.15 s have gone by since the pass at 1.0. The call is ignored entirely, and the time
    // kept stays at 1.0, so ignored calls do not push the next pass further away.
    Frame(1.15f);
    EXPECT_FALSE(alarm()->IsFilled());
    EXPECT_FLOAT_EQ(alarm()->GetLastTickTime(), 1.0f);
    EXPECT_EQ(UiMovie::JournalLines({UiMovie::EntryKind::Invoke}).size(), lines);
    // The scene-loaded callback counts as a pass too, but fills nothing.
    Frame(1.3f, &Vision::Callbacks().OnAfterSceneLoaded);
    EXPECT_FALSE(alarm()->IsFilled());
    EXPECT_FLOAT_EQ(alarm()->GetLastTickTime(), 1.3f);
    // The wait is counted from 1.3, the time of the scene-loaded callback. Counted from 1.0 it
    // would be 0.4 s, and the panel would have been filled.
    Frame(1.4f);
    EXPECT_FALSE(alarm()->IsFilled()) << "0.1 s after the scene-loaded pass";
}

TEST_F(QuestAlramFrameTest, AClockThatWentBackStartsTheWaitAgain) {
    Frame(50.0f);
    ASSERT_TRUE(alarm()->IsFilled());
    alarm()->SetFilled(false);
    // The time elapsed is now minus 49 s. Taken simply as less than a fifth of a second, it would
    // hold the panel up until the clock passed 50 again. The smaller time is stored as the new
    // start, and 0.3 s later the pass runs.
    Frame(1.0f);  // a new engine timer
    EXPECT_FALSE(alarm()->IsFilled());
    EXPECT_FLOAT_EQ(alarm()->GetLastTickTime(), 1.0f);
    Frame(1.3f);
    EXPECT_TRUE(alarm()->IsFilled()) << "the panel does not wait for the old time";
}

TEST_F(QuestAlramFrameTest, OutsideTheActivePlaySceneOnlyTheTimeIsKept) {
    // The quest and the mission are ready and the flag says unfilled, so the inactive scene is all
    // that keeps the pass from adding them.
    scene->SetActivated(false);
    Frame(2.0f);
    EXPECT_FALSE(alarm()->IsFilled());
    EXPECT_FLOAT_EQ(alarm()->GetLastTickTime(), 2.0f);
    EXPECT_TRUE(UiMovie::JournalLines({UiMovie::EntryKind::Invoke}).empty());
    EXPECT_TRUE(alarm()->GetAlrams().IsEmpty());
}

TEST_F(QuestAlramFrameTest, InADistrictTheFirstPassFillsMissionsAndQuestsOnce) {
    Frame(1.0f);
    EXPECT_TRUE(alarm()->IsFilled());
    EXPECT_EQ(alarm()->GetMissionAlramCount(), 1);
    EXPECT_TRUE(alarm()->GetAlrams().Contains(5));
    EXPECT_EQ(Lines("AddMissionAlram").size(), 1u);
    EXPECT_EQ(Lines("AddQuestAlarm").size(), 1u);
    EXPECT_EQ(Lines("ArrangeQuestAlram").size(), 2u) << "the entry's and the fill's";
    UiMovie::ClearJournal();
    // Both passes come 0.5 s after the one before and so do run. They add nothing because the
    // panel is already marked as filled.
    Frame(1.5f);
    Frame(2.0f);
    EXPECT_TRUE(Lines("AddMissionAlram").empty());
    EXPECT_TRUE(Lines("AddQuestAlarm").empty());
    EXPECT_TRUE(Lines("ArrangeQuestAlram").empty());
}

TEST_F(QuestAlramFrameTest, InAMazeTheFillWaitsForTheSector) {
    // The player is in a maze, but the sector handler has not been started and knows no sector, so
    // there is no place from which a route could begin.
    world.SetWorldType(1);
    world.SetCurrentWorldId(kMaze);
    Frame(1.0f);
    Frame(1.5f);
    EXPECT_FALSE(alarm()->IsFilled());
    EXPECT_EQ(Lines("ArrangeQuestAlram").size(), 2u) << "once on every waiting pass";
    EXPECT_TRUE(Lines("AddQuestAlarm").empty());
    UiMovie::ClearJournal();
    // Once the sector is known, the next pass fills the panel as it does in a district. The
    // journal was cleared before this, so the one line counted is that of the new entry.
    EnterMaze(kSectorA);
    Frame(2.0f);
    EXPECT_TRUE(alarm()->IsFilled());
    EXPECT_EQ(Lines("AddQuestAlarm").size(), 1u);
    EXPECT_EQ(alarm()->GetMissionAlramCount(), 1);
}

TEST_F(QuestAlramFrameTest, AStandingPlayerCostsNoMovieCall) {
    AddWorldBoxes();
    me->SetPosition(hkvVec3(0.0f, 0.0f, 0.0f));
    Frame(1.0f);
    ASSERT_TRUE(alarm()->GetAlrams().Contains(5));
    EXPECT_EQ(alarm()->FindAlram(5)->GetTargetId(), kTargetBox);
    UiMovie::ClearJournal();
    // The twenty passes lie 0.25 s apart, from 1.25 to 6.0, so none is skipped for coming too
    // early. The silence shows that distance, angle and arrow are sent on a change and not on
    // every pass.
    for (int i = 1; i <= 20; ++i) Frame(1.0f + 0.25f * static_cast<float>(i));
    EXPECT_TRUE(UiMovie::JournalLines({UiMovie::EntryKind::Invoke}).empty());
}

// ---- The entry -------------------------------------------------------------------------

class QuestAlramEntryTest : public QuestAlramTest {
protected:
    // Episode 5 with one condition leading to the destination; tracked,
    // added to the panel.
    QuestAlram* Track(const Destination& d, std::uint8_t type = 3) {
        // Route, target and arrow are worked out as the entry is added. The world, the player's
        // sector and the boxes therefore have to be in place before this call, as a box added
        // later is not the target that the tests read straight afterwards.
        StartWith({{.id = 5, .bitIndex = 1, .conditions = {51}}}, {{.id = 51, .kind = type, .goal = 3}}, {d});
        alarm()->AddAlram(*Accept(5, true));
        return alarm()->FindAlram(5);
    }
};

TEST_F(QuestAlramEntryTest, FromTheDistrictTheRouteLeadsThroughItsPortal) {
    AddWorldBoxes();
    QuestAlram* entry = Track({.kind = 3, .group = kGroup, .places = {{kMaze, kSectorB}}});
    ASSERT_NE(entry, nullptr);
    // The three steps are the district, sector 1201 and sector 1202. A step's link tells how to
    // leave its place, so the last step has none.
    ASSERT_EQ(entry->GetRoute().size(), 3u);
    EXPECT_EQ(entry->GetRoute()[0].place, kDistrictPlace);
    EXPECT_EQ(entry->GetRoute()[0].portalId, static_cast<std::uint32_t>(kDistrictPortal));
    EXPECT_EQ(entry->GetRoute()[0].portalKind, 0);
    EXPECT_EQ(entry->GetRoute()[1].portalKind, 1);
    EXPECT_FALSE(entry->GetRoute()[2].hasLink);
    // The player is still at the first step, so the target is that step's portal, although the
    // destination lies two portals further on.
    EXPECT_EQ(entry->GetTargetId(), kDistrictPortal);
    // The portal is marked on the minimap.
    const MapEntityList* marks = MiniMapControl_cl::GetCategoryList(MapIconCategory::kQuestNavigation);
    ASSERT_EQ(marks->GetCount(), 1);
    EXPECT_EQ(marks->Get(0)->m_iSourceId, kDistrictPortal);
    EXPECT_EQ(Lines("SetExcutableAlram"), std::vector<std::string>{Line("SetExcutableAlram(5, true)")});
    EXPECT_EQ(Lines("SetArrowType"), std::vector<std::string>{Line("SetArrowType(5, 0, 1)")});
}

TEST_F(QuestAlramEntryTest, NoRouteGivesArrowThreeOrTwoForNowhereToGo) {
    // Group 99 is in no warp row, so no route can be found. Kind 0 then has something to reach but
    // no way there and gets arrow 3, while kind 4 has nowhere to go and gets 2 even without a
    // route.
    QuestAlram* entry = Track({.kind = 0, .group = 99, .places = {{5, 5}}});
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->GetRoute().empty());
    EXPECT_EQ(entry->GetArrowType(), 3);
    EXPECT_EQ(Lines("SetArrowType"), std::vector<std::string>{Line("SetArrowType(5, 0, 3)")});
    EXPECT_EQ(Lines("SetArrowAngle"), std::vector<std::string>{Line("SetArrowAngle(5, 0)")});
    alarm()->ClearAllAlram();
    entry = Track({.kind = 4, .group = 99, .places = {{5, 5}}});
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetArrowType(), 2);
    EXPECT_EQ(entry->GetTarget(), nullptr);
}

struct ArrowCase {
    const char* name;
    Destination destination;
    // Decides both the place where the route starts and the portal that is its first target: 9102
    // in the maze, 9101 in the district.
    bool inMaze;  // in sector 1201 (the route's first step), else in the district
    // Whether that portal's box stands in the world. Without it there is nothing to point at,
    // which gives arrow 3 unless the kind already counts the player as arrived.
    bool portalPresent;
    int arrow;
};

class QuestAlramArrowTest : public QuestAlramEntryTest, public ::testing::WithParamInterface<ArrowCase> {};

// Every route leads to sector 1202 of maze 2001; the arrow type is decided
// at the route's first step: (20, 2001, 1201) in the maze, district 10
// outside.
TEST_P(QuestAlramArrowTest, TheArrowTypeFollowsTheDestinationKind) {
    // The world comes first and the box second, both ahead of Track, because the arrow is decided
    // while the entry is being added.
    if (GetParam().inMaze) EnterMaze(kSectorA);
    if (GetParam().portalPresent)
        AddBox(GetParam().inMaze ? kSectorPortal : kDistrictPortal, hkvVec3(0.0f, 50.0f, 0.0f));
    Destination d = GetParam().destination;
    // The cases leave the group at 0 to stay short; it is filled in here on a copy, since the
    // parameter itself is constant.
    if (d.group == 0) d.group = kGroup;
    QuestAlram* entry = Track(d);
    ASSERT_NE(entry, nullptr);
    // Confirms the start: two steps from sector 1201, three from the district. A different route
    // would make the arrow below meaningless.
    ASSERT_EQ(entry->GetRoute().size(), GetParam().inMaze ? 2u : 3u);
    EXPECT_EQ(entry->GetArrowType(), GetParam().arrow);
}

// Stands ahead of the cases because they copy it while they are being built.
const std::vector<std::pair<std::uint32_t, std::uint16_t>> kToSectorB = {{kMaze, kSectorB}};

// Arrow 1 points the way, 2 means arrived or nowhere to go, 3 means no target. DistrictSame
// arrives because a maze place has district 0. MazeGroupOnly arrives because a maze of 0 leaves
// just the group to match. SectorPaired arrives through its second pair, 2001 with 1201, so each
// pair is tried and not only the first. SectorNotPaired has the right maze but sector 1202, so it
// still points the way.
INSTANTIATE_TEST_SUITE_P(
    Kinds, QuestAlramArrowTest,
    ::testing::Values(
        ArrowCase{"TargetWithBox", {.kind = 0, .places = kToSectorB}, true, true, 1},
        ArrowCase{"TargetWithoutBox", {.kind = 0, .places = kToSectorB}, true, false, 3},
        ArrowCase{"DistrictOther", {.kind = 1, .district = 11, .places = kToSectorB}, true, true, 1},
        ArrowCase{"DistrictSame", {.kind = 1, .district = 0, .places = kToSectorB}, true, true, 2},
        ArrowCase{"DistrictHere", {.kind = 1, .district = kDistrict, .places = kToSectorB}, false, true, 2},
        ArrowCase{"MazeListed", {.kind = 2, .places = kToSectorB}, true, true, 2},
        ArrowCase{"MazeNotListedFromTheDistrict", {.kind = 2, .places = kToSectorB}, false, true, 1},
        ArrowCase{"MazeGroupOnly", {.kind = 2, .places = {{0, kSectorB}}}, true, false, 2},
        ArrowCase{"SectorPaired", {.kind = 3, .places = {{kMaze, kSectorB}, {kMaze, kSectorA}}}, true, true, 2},
        ArrowCase{"SectorNotPaired", {.kind = 3, .places = kToSectorB}, true, true, 1},
        ArrowCase{"Nowhere", {.kind = 4, .places = kToSectorB}, true, false, 2},
        ArrowCase{"AboveFour", {.kind = 7, .places = kToSectorB}, true, true, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuestAlramEntryTest, DistanceIsSentOnTheFirstTickThenOnlyAfterAMetre) {
    AddWorldBoxes();
    QuestAlram* entry = Track({.kind = 0, .district = kDistrict, .targetBox = kTargetBox});
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(entry->GetTargetId(), kTargetBox);
    // The value -1 stands for no distance sent yet, and this is why the first tick sends one
    // whatever the distance is.
    EXPECT_FLOAT_EQ(entry->GetLastDistance(), -1.0f);
    // The distance is 1234.9 units or 12.349 m, and the text shows whole metres with the rest cut
    // off.
    me->SetPosition(hkvVec3(2000.0f - 1234.9f, 0.0f, 0.0f));
    UiMovie::ClearJournal();
    entry->UpdateDistanceAndArrow();
    EXPECT_EQ(Lines("SetTargetDistance"), std::vector<std::string>{Line("SetTargetDistance(5, L\"12m\")")});
    UiMovie::ClearJournal();
    me->SetPosition(hkvVec3(2000.0f - 1200.0f, 0.0f, 0.0f));  // 0.349 m closer
    entry->UpdateDistanceAndArrow();
    EXPECT_TRUE(Lines("SetTargetDistance").empty());
    // The distance is now 11 m, which is 1.349 m from the 12.349 m last sent, so a new text goes
    // out.
    me->SetPosition(hkvVec3(2000.0f - 1100.0f, 0.0f, 0.0f));
    entry->UpdateDistanceAndArrow();
    EXPECT_EQ(Lines("SetTargetDistance"), std::vector<std::string>{Line("SetTargetDistance(5, L\"11m\")")});
}

TEST_F(QuestAlramEntryTest, TenMetresCountsAsNearAndTheArrowTurnsToArrived) {
    AddWorldBoxes();
    QuestAlram* entry = Track({.kind = 0, .district = kDistrict, .targetBox = kTargetBox});
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(entry->GetArrowType(), 1);
    // Exactly 1000 units away, on the limit itself, so the test fixes that 10 m still counts as
    // near.
    me->SetPosition(hkvVec3(2000.0f - 1000.0f, 0.0f, 0.0f));
    UiMovie::ClearJournal();
    entry->UpdateDistanceAndArrow();
    EXPECT_EQ(entry->GetArrowType(), 2);
    EXPECT_EQ(Lines("SetArrowType"), std::vector<std::string>{Line("SetArrowType(5, 0, 2)")});
    EXPECT_EQ(Lines("SetTargetDistance"), std::vector<std::string>{Line("SetTargetDistance(5, L\"\")")});
    // Walking away again shows the direction arrow.
    me->SetPosition(hkvVec3(0.0f, 0.0f, 0.0f));
    UiMovie::ClearJournal();
    // At 20 m the entry is no longer near. The arrow goes back to 1 and the distance is sent
    // again, so arriving is not a final state.
    entry->UpdateDistanceAndArrow();
    EXPECT_EQ(entry->GetArrowType(), 1);
    EXPECT_EQ(Lines("SetTargetDistance"), std::vector<std::string>{Line("SetTargetDistance(5, L\"20m\")")});
}

TEST_F(QuestAlramEntryTest, KindFourSendsItsArrowOnEveryTick) {
    AddWorldBoxes();
    QuestAlram* entry = Track({.kind = 4, .district = kDistrict, .targetBox = kTargetBox});
    ASSERT_NE(entry, nullptr);
    UiMovie::ClearJournal();
    // Nothing changes between the two ticks, and yet each sends the arrow. An entry of kind 0
    // would stay silent here, as the test with the standing player shows.
    entry->UpdateDistanceAndArrow();
    entry->UpdateDistanceAndArrow();
    EXPECT_EQ(Lines("SetArrowType"), (std::vector<std::string>{Line("SetArrowType(5, 0, 2)"), Line("SetArrowType(5, 0, 2)")}));
}

TEST_F(QuestAlramEntryTest, TheAngleIsSentOnlyAfterFiveDegrees) {
    AddWorldBoxes();
    QuestAlram* entry = Track({.kind = 0, .district = kDistrict, .targetBox = kTargetBox});
    ASSERT_NE(entry, nullptr);
    // Player and camera both stand at the origin, so moving the box along a circle changes the
    // angle and leaves the distance alone.
    me->SetPosition(hkvVec3(0.0f, 0.0f, 0.0f));
    camera->SetPosition(hkvVec3(0.0f, 0.0f, 0.0f));
    entry->UpdateDistanceAndArrow();
    const float first = entry->GetLastAngle();
    EXPECT_GE(first, 0.0f);
    UiMovie::ClearJournal();
    // The target moves 3 degrees round the camera: not sent; 8: sent.
    VGamePlugInSceneManager::GetInstance().ClearEventObjects();
    // The same distance as that of the original box, so that at 0 degrees the circle passes
    // through its place and the angles below count from there.
    const float r = 2000.0f;
    const auto at = [&](float degrees) {
        const float rad = degrees * 3.14159265f / 180.0f;
        return hkvVec3(r * std::cos(rad), r * std::sin(rad), 0.0f);
    };
    // The new box has the id of the old one, and the entry finds it by that id on its next update.
    AddBox(kTargetBox, at(3.0f));
    entry->UpdateDistanceAndArrow();
    EXPECT_TRUE(Lines("SetArrowAngle").empty());
    EXPECT_FLOAT_EQ(entry->GetLastAngle(), first);
    VGamePlugInSceneManager::GetInstance().ClearEventObjects();
    // The 8 degrees count from the angle last sent and not from the 3 degrees that were held back.
    // Small turns thus add up until they pass the limit.
    AddBox(kTargetBox, at(8.0f));
    entry->UpdateDistanceAndArrow();
    EXPECT_EQ(Lines("SetArrowAngle").size(), 1u);
    // The absolute value leaves open in which direction the panel counts its angles.
    EXPECT_NEAR(std::fabs(entry->GetLastAngle() - first), 8.0f, 0.01f);
}

TEST_F(QuestAlramEntryTest, AGoneTargetBlanksTheDistanceOnce) {
    AddWorldBoxes();
    QuestAlram* entry = Track({.kind = 0, .district = kDistrict, .targetBox = kTargetBox});
    ASSERT_NE(entry, nullptr);
    entry->UpdateDistanceAndArrow();
    // The world's unloading deletes the boxes: the entry holds no pointer.
    VGamePlugInSceneManager::GetInstance().ClearEventObjects();
    EXPECT_EQ(entry->GetTarget(), nullptr);
    UiMovie::ClearJournal();
    // The first update reports the loss and the second finds it already reported, so a missing
    // target does not cause a call on every pass.
    entry->UpdateDistanceAndArrow();
    entry->UpdateDistanceAndArrow();
    EXPECT_EQ(Lines("SetTargetDistance"), std::vector<std::string>{Line("SetTargetDistance(5, L\" \")")});
}

// The world values describe where the player is when the check is made, which is not where the
// entry was created.
struct ExecutableCase {
    const char* name;
    int worldType;
    std::uint16_t worldId;
    Destination destination;
    const char* sent;
};

class QuestAlramExecutableTest : public QuestAlramEntryTest, public ::testing::WithParamInterface<ExecutableCase> {};

TEST_P(QuestAlramExecutableTest, WhereTheObjectiveCanBeDone) {
    // The entry is made in the district that SetUp provides, and the world is changed only
    // afterwards. The call below must therefore read the current world and not something kept from
    // the time of adding.
    QuestAlram* entry = Track(GetParam().destination);
    ASSERT_NE(entry, nullptr);
    world.SetWorldType(GetParam().worldType);
    world.SetCurrentWorldId(GetParam().worldId);
    UiMovie::ClearJournal();
    entry->UpdateExecutable();
    EXPECT_EQ(Lines("SetExcutableAlram"), std::vector<std::string>{Line(GetParam().sent)});
}

// In a district the answer is yes, even for group 30. In maze 2001 the destination's group must be
// 20. An empty list of places then allows the whole group, while a filled one must contain the
// maze: {3001, 2001} does so in its second slot, and 3001 alone does not.
INSTANTIATE_TEST_SUITE_P(
    Worlds, QuestAlramExecutableTest,
    ::testing::Values(
        ExecutableCase{"District", 0, kDistrict, {.kind = 0, .group = 30}, "SetExcutableAlram(5, true)"},
        ExecutableCase{"OtherGroup", 1, kMaze, {.kind = 2, .group = 30}, "SetExcutableAlram(5, false)"},
        ExecutableCase{"SameGroupNoList", 1, kMaze, {.kind = 2, .group = kGroup}, "SetExcutableAlram(5, true)"},
        ExecutableCase{"Listed", 1, kMaze, {.kind = 2, .group = kGroup, .places = {{3001, 0}, {kMaze, 0}}},
                       "SetExcutableAlram(5, true)"},
        ExecutableCase{"NotListed", 1, kMaze, {.kind = 2, .group = kGroup, .places = {{3001, 0}}},
                       "SetExcutableAlram(5, false)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuestAlramEntryTest, OnlyTheStepsOwnPortalAdvancesTheRoute) {
    EnterMaze(kSectorA);
    AddBox(kSectorPortal, hkvVec3(0.0f, 50.0f, 0.0f));
    // Gives the last step something to aim at, so that the advance shows in the target as well as
    // in the step number.
    AddBox(kTargetBox, hkvVec3(1000.0f, 50.0f, 0.0f));
    QuestAlram* entry = Track({.kind = 0, .group = kGroup, .places = {{kMaze, kSectorB}}, .targetBox = kTargetBox});
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(entry->GetRoute().size(), 2u);
    ASSERT_EQ(entry->GetTargetId(), kSectorPortal);
    // The kind of move is right, but 9101 is not the portal that leaves the current step.
    alarm()->OnSectorPortal(kDistrictPortal);  // another portal
    EXPECT_EQ(entry->GetStep(), 0);
    // Here the portal is the right one and the kind of move is not. Number and kind must both
    // match the link before the step changes.
    alarm()->OnMazeWarp(kSectorPortal);  // a maze warp, but the link is a sector portal
    EXPECT_EQ(entry->GetStep(), 0);
    alarm()->OnSectorPortal(kSectorPortal);
    EXPECT_EQ(entry->GetStep(), 1);
    EXPECT_EQ(entry->GetTargetId(), kTargetBox) << "the last step aims at the destination's box";
}

TEST_F(QuestAlramEntryTest, APortalMoveInsideTheMazeAdvancesThroughTheGameWorldManager) {
    EnterMaze(kSectorA);
    VPortalBox::Settings warp;
    warp.jumpType = 2;  // a move inside the current world
    warp.jumpEventObject = kSectorB;
    VGamePlugInSceneManager::GetInstance().AddEventObject(
        std::make_unique<VPortalBox>(kSectorPortal, hkvVec3(0.0f, 50.0f, 0.0f), hkvVec3(), warp));
    QuestAlram* entry = Track({.kind = 0, .group = kGroup, .places = {{kMaze, kSectorB}}});
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(entry->GetTargetId(), kSectorPortal);
    // The scene manager owns the portal, so it is fetched back by id. The cast is needed because
    // the search returns a more general type.
    auto* portal = dynamic_cast<VPortalBox*>(VGamePlugInSceneManager::GetInstance().SearchEventBoxID(kSectorPortal));
    ASSERT_NE(portal, nullptr);
    // The jump is reported to the panel by the world manager itself, with no direct call from the
    // test. Portal 9102 leaves the first step, so the route moves on by one.
    GameWorldManager::GetInstance().PortalJump(*portal);
    EXPECT_EQ(entry->GetStep(), 1);
    // In a district the same move is no sector portal.
    alarm()->UpdateRoutes();
    // Working the routes out again puts the step back to 0, so that an advance by the second jump
    // would be noticed.
    ASSERT_EQ(entry->GetStep(), 0);
    world.SetWorldType(0);
    GameWorldManager::GetInstance().PortalJump(*portal);
    EXPECT_EQ(entry->GetStep(), 0);
}

// As start-up installs the head-up port: the game world manager hands a
// quest area box the player enters or leaves in the maze to the quest alarm
// window, and the quests whose route leads through that box move on a step.
TEST_F(QuestAlramEntryTest, AQuestAreaBoxOnTheRouteAdvancesItThroughTheInstalledPort) {
    // The route begins at sector 1201, and its first link is the portal whose box is added next as
    // a quest area.
    EnterMaze(kSectorA);
    AddBox(kSectorPortal, hkvVec3(0.0f, 50.0f, 0.0f), 9);
    AddBox(kDistrictPortal, hkvVec3(0.0f, 90.0f, 0.0f), 9);
    QuestAlram* entry = Track({.kind = 0, .group = kGroup, .places = {{kMaze, kSectorB}}});
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(entry->GetTargetId(), kSectorPortal);
    // The port is a local object and the game code keeps a pointer to it, so it has to be taken
    // out again before the test ends.
    InGameHudPort hud;
    SetHudPort(&hud);
    VGamePlugInSceneManager& plugin = VGamePlugInSceneManager::GetInstance();
    // Sends the collision callback for a box, with 1 for entering and 0 for leaving. Its
    // assertions leave only the lambda.
    auto report = [&plugin](int id, bool enter) {
        auto* box = dynamic_cast<VEventBox*>(plugin.SearchEventBoxID(id));
        ASSERT_NE(box, nullptr);
        VEventObjectCallData data(&plugin.OnCollisionEventObjectCallBack, box, enter ? 1 : 0);
        GameWorldManager::GetInstance().OnHandleCallback(&data);
    };
    report(kDistrictPortal, true);  // a quest area off the route
    EXPECT_EQ(entry->GetStep(), 0);
    report(kSectorPortal, true);
    EXPECT_EQ(entry->GetStep(), 1);
    EXPECT_EQ(entry->GetTargetId(), 0) << "the destination has no box in this world";
    // Leaving is reported in the same way as entering. It changes nothing here because box 9102
    // belongs to the first step and the route already stands on the last one.
    report(kSectorPortal, false);  // leaving it again: the route has moved past it
    EXPECT_EQ(entry->GetStep(), 1);
    SetHudPort(nullptr);
}

TEST_F(QuestAlramEntryTest, TheSectorPortalAdvanceNeedsATarget) {
    EnterMaze(kSectorA);
    QuestAlram* entry = Track({.kind = 0, .group = kGroup, .places = {{kMaze, kSectorB}}});
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(entry->GetRoute().size(), 2u);
    ASSERT_EQ(entry->GetTarget(), nullptr) << "the portal box is not in the world";
    // The portal and the kind of move both match the link, so only the missing box holds the step
    // back.
    alarm()->OnSectorPortal(kSectorPortal);
    EXPECT_EQ(entry->GetStep(), 0);
    // The same portal number now moves the route on, though there is still no target.
    alarm()->OnWarp(kSectorPortal);  // the scripts' warp needs no target
    EXPECT_EQ(entry->GetStep(), 1);
}

TEST_F(QuestAlramEntryTest, DeactivationClearsEveryRoute) {
    AddWorldBoxes();
    QuestAlram* entry = Track({.kind = 3, .group = kGroup, .places = {{kMaze, kSectorB}}});
    ASSERT_NE(entry, nullptr);
    ASSERT_FALSE(entry->GetRoute().empty());
    // The entry stays in the panel and only its route and target go. The same entry can therefore
    // be given a new route by the update below.
    alarm()->ClearRoutes();
    EXPECT_TRUE(entry->GetRoute().empty());
    EXPECT_EQ(entry->GetTargetId(), 0);
    alarm()->UpdateRoutes();
    EXPECT_EQ(entry->GetRoute().size(), 3u);
}

// ---- The navigation compass's target --------------------------------------------------

TEST_F(QuestAlramEntryTest, TheNavigationTargetIsTheFirstPortalOrTheDestinationsBox) {
    AddWorldBoxes();
    Track({.kind = 3, .group = kGroup, .places = {{kMaze, kSectorB}}, .targetBox = kTargetBox});
    // The target depends on where the player is at the time of the call. In the district the way
    // leads through portal 9101 first, although the destination has a box of its own that is also
    // in the world.
    VEventObject* target = alarm()->GetNavigationTarget(5);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->GetID(), kDistrictPortal) << "three steps: the first link's portal";
    EXPECT_EQ(alarm()->GetNavigationTarget(77), nullptr) << "an unknown episode";

    // The boxes added earlier stay in the scene. The player now stands at the destination, the
    // route is that one place without a link, and so the destination's own box is the answer.
    EnterMaze(kSectorB);
    target = alarm()->GetNavigationTarget(5);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->GetID(), kTargetBox) << "one step: the destination's box";

    // Back in the district with the world's boxes gone.
    sectors.DeInit();
    // From the district the route leads through portal 9101 again, but its box has been deleted.
    // The result is null, and the log names the portal that was looked for.
    world.SetWorldType(0);
    world.SetCurrentWorldId(kDistrict);
    VGamePlugInSceneManager::GetInstance().ClearEventObjects();
    CDebugLog::ClearAll();
    EXPECT_EQ(alarm()->GetNavigationTarget(5), nullptr);
    EXPECT_TRUE(Logged("QuestNavi>> Not exist portal ID : 9101"));
}

// ---- The navigator's steps -------------------------------------------------------------

TEST(QuestNavigatorSteps, DistrictToTheMazeSectorInTwoSteps) {
    // This test uses no fixture, so it loads the warp rows for itself and empties the table at its
    // end.
    qmtest::LoadTableRows<TB_NAVIGATION_WARPMAP>({Warp(1, kDistrictPortal, 0, kDistrictPlace, kPlaceA),
                                                  Warp(2, kSectorPortal, 1, kPlaceA, kPlaceB)});
    CQuestNavigator navigator;
    navigator.BuildGraph();
    // The goal leaves the maze at 0 and is matched by group and sector alone. The last step
    // nevertheless holds the full place, with maze 2001 filled in from the warp row.
    const std::vector<QuestRouteStep> route = navigator.FindRoute(kDistrictPlace, QuestPlace{0, kGroup, 0, kSectorB});
    ASSERT_EQ(route.size(), 3u);
    EXPECT_EQ(route[0].place, kDistrictPlace);
    EXPECT_TRUE(route[0].hasLink);
    EXPECT_EQ(route[0].portalKind, 0);
    EXPECT_EQ(route[0].portalId, static_cast<std::uint32_t>(kDistrictPortal));
    EXPECT_EQ(route[1].place, kPlaceA);
    EXPECT_EQ(route[1].portalKind, 1);
    EXPECT_EQ(route[1].portalId, static_cast<std::uint32_t>(kSectorPortal));
    EXPECT_EQ(route[2].place, kPlaceB);
    EXPECT_FALSE(route[2].hasLink);
    // Both links run from the district towards sector 1202, and the search does not follow them
    // backwards. An unreachable goal gives an empty route, not a partial one.
    EXPECT_TRUE(navigator.FindRoute(kPlaceB, kDistrictPlace).empty()) << "the warps are one-way";
    qmtest::LoadTableRows<TB_NAVIGATION_WARPMAP>({});
}

}  // namespace

}  // namespace quest_alram_test

// The maze sectors: the sector events a listener sees while the own player
// walks through sector boxes, the titles shown on the in-game panel, clears
// and their id matching with the maze level, boss sectors and the queries.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Vision.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventBoxes.h"
#include "Scene/SectorHandler.h"
#include "Scene/WorldResourceHandler.h"
#include "Support/LocalPlayer.h"
#include "Support/ManualTimer.h"
#include "Support/TableRows.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UiMovie/UiMovieJournal.h"
#include "../UI/UITestSupport.h"

namespace {

// Every sector event, as (box id, kind, boss flag).
class SectorListener : public IVisCallbackHandler_cl {
public:
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override {
        auto* e = static_cast<VSectorEventDataObject_cl*>(data);
        // The kinds seen in these tests are 1 for entered, 2 for left and 3 for cleared; an event
        // without a box is kept as id -1.
        events.push_back({e->m_pSectorBox ? e->m_pSectorBox->GetID() : -1, e->m_iEvent, e->m_bBoss});
    }
    struct Event {
        int id, kind, boss;
        bool operator==(const Event&) const = default;
    };
    std::vector<Event> events;
};

class SectorHandlerTest : public uitest::UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        SetMyPlayer(player.get());
        uitest::ShowPanel("InGamePanel_cl");
        // The sector handler learns the world's type and level through this global, which points
        // into the fixture; TearDown has to clear it before the member goes.
        g_pWorldResourceHandler = &world;
        world.SetWorldType(1);
        VGamePlugInSceneManager::GetInstance().ClearEventObjects();
        // Three sectors side by side along x, 100 units wide.
        AddSector(1201, {0, 0, 0}, 300001, 5001);
        // Title 0 means the sector has no title, and without a layer the box is on the common
        // layer (-1). 1203 on layer 27 is the one matched by its generate id.
        AddSector(1202, {100, 0, 0}, 300002, 0);
        AddSector(1203, {200, 0, 0}, 300003, 5003, 27);
        timer.Set(10.0f);
        sectors.OnSectorEvent.RegisterCallback(&listener);
    }
    void TearDown() override {
        // Taken off first, so DeInit cannot reach the listener any more.
        sectors.OnSectorEvent.DeregisterCallback(&listener);
        sectors.DeInit();
        VGamePlugInSceneManager::GetInstance().ClearEventObjects();
        g_pWorldResourceHandler = nullptr;
        UIManagerTest::TearDown();
    }
    void AddSector(int id, hkvVec3 pos, int generateId, int title, int layer = -1) {
        auto box = std::make_unique<VSectorBox>(id, pos, hkvVec3(), generateId, title, id + 10);
        box->SetSize({100.0f, 100.0f, 100.0f});
        box->SetLayer(layer);
        VGamePlugInSceneManager::GetInstance().AddEventObject(std::move(box));
    }
    // Moves the player to x, lets `seconds` pass and runs one update.
    void Step(float x, float seconds = 0.1f) {
        player->SetPosition(hkvVec3(x, 0.0f, 0.0f));
        // now follows the manual timer from its start at 10, so the clock and the seconds passed
        // to Update agree: after one 0.1 step, Step(0, 0.5) moves the time from 10.1 to 10.6.
        timer.Set(now += seconds);
        sectors.Update(seconds);
    }
    InGamePanel_cl& Panel() { return *GetInGamePanel(); }

    WorldResourceHandler world;
    qmtest::ScopedLocalPlayer player;
    qmtest::ScopedManualTimer timer;
    float now = 10.0f;
    SectorHandler sectors;
    SectorListener listener;
};

using Event = SectorListener::Event;

TEST_F(SectorHandlerTest, InitTakesTheSectorBoxesOnlyInAMaze) {
    // Outside a maze (type 0) Init leaves the handler inactive although three sector boxes are
    // present; the same call with type 1 takes them.
    world.SetWorldType(0);
    sectors.Init();
    EXPECT_FALSE(sectors.IsActive());
    world.SetWorldType(1);
    world.SetCurrentWorldId(20010);
    sectors.Init();
    EXPECT_TRUE(sectors.IsActive());
    EXPECT_EQ(sectors.GetSectors().size(), 3u);
    EXPECT_TRUE(uitest::LogHas("Sector Init>> ID:20010 / Level:0 / Count:3"));
    // The scene's boxes going away empties the list.
    Vision::Callbacks().OnBeforeSceneUnloaded.TriggerCallbacks();
    // The handler must not hold on to boxes of a scene that is being unloaded; with the list empty
    // the current sector reads -1.
    EXPECT_TRUE(sectors.GetSectors().empty());
    EXPECT_EQ(sectors.GetCurrentSectorId(), -1);
}

TEST_F(SectorHandlerTest, EnteredBeforeLeftAndOneLeftOnWalkingOut) {
    sectors.Init();
    Step(-500.0f);  // outside: nothing
    EXPECT_TRUE(listener.events.empty());
    Step(0.0f);
    Step(100.0f);  // straight from 1201 into 1202
    Step(500.0f);  // out of every sector
    Step(600.0f);  // still out
    // Walking from 1201 straight into 1202 reports the new sector first, and the old one as left
    // only on walking out of both. The step to 600 adds nothing.
    EXPECT_EQ(listener.events, (std::vector<Event>{{1201, 1, 0}, {1202, 1, 0}, {1201, 2, 0}, {1202, 2, 0}}));
    EXPECT_EQ(sectors.GetCurrentSectorId(), -1);
    // 1202 was entered at 10.3 and left at 10.4, so its stay is one step long.
    EXPECT_NEAR(sectors.GetSectors()[1].stayTime, 0.1f, 1e-4f);
}

TEST_F(SectorHandlerTest, TheTitleShowsOncePerStayAfterOneSecond) {
    // The title's text reaches the container's zone-name banner.
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(5001, L"Harbour Gate")});
    VScaleformMovieInstance* movie = Panel().GetMovieInstance();
    ASSERT_NE(movie, nullptr);
    const auto banners = [&] { return UiMovie::Calls(movie, "SetZoneNameNotics"); };
    sectors.Init();
    Step(0.0f);
    Step(0.0f, 0.5f);
    EXPECT_TRUE(banners().empty());
    // Entered at 10.1, the sector has been held for 0.5 s at 10.6 and for 1.1 s now, past the one
    // second needed. The 50 steps after it bring no second banner, as the title is not shown again
    // until the player comes back.
    Step(0.0f, 0.6f);
    ASSERT_EQ(banners().size(), 1u);
    EXPECT_EQ(banners()[0].Arg(0).GetStringW(), std::wstring(L"Harbour Gate"));
    for (int i = 0; i < 50; ++i) Step(0.0f, 0.1f);
    EXPECT_EQ(banners().size(), 1u);
    // A sector without a title shows nothing; coming back shows it again.
    Step(100.0f);
    Step(100.0f, 2.0f);
    EXPECT_EQ(banners().size(), 1u);
    Step(0.0f);
    Step(0.0f, 1.1f);
    EXPECT_EQ(banners().size(), 2u);
    // The text table is shared, so the row must not stay for the next test.
    qmtest::LoadTableRows<TB_UI_STRING>({});
}

TEST_F(SectorHandlerTest, ATitleWithoutItsTextShowsNoBanner) {
    qmtest::LoadTableRows<TB_UI_STRING>({});
    sectors.Init();
    Step(0.0f);
    // 1201 still carries title 5001; with no row for it, the stay of 1.1 s passes without a call
    // to the movie.
    Step(0.0f, 1.1f);
    EXPECT_TRUE(UiMovie::Calls(Panel().GetMovieInstance(), "SetZoneNameNotics").empty());
}

TEST_F(SectorHandlerTest, ClearsMatchByIdOrGenerateIdWithTheMazeLevel) {
    world.SetWorldLayer(2, 0);
    sectors.Init();
    // The common-layer boxes answer to their own ids; 1203 (layer 27) to its
    // generate id: 300003 = 3 + 2 x 100000 + 100000.
    sectors.OnSectorClear(1202);
    // 1203 is on layer 27, so its own id does not count and this clear finds nothing; the one
    // event recorded is 1202's.
    sectors.OnSectorClear(1203);
    EXPECT_EQ(listener.events, (std::vector<Event>{{1202, 3, 0}}));
    sectors.OnSectorClear(3);
    EXPECT_EQ(listener.events.back(), (Event{1203, 3, 0}));
    EXPECT_TRUE(sectors.GetSectors()[2].cleared);
    listener.events.clear();
    sectors.OnSectorClear(77);
    EXPECT_TRUE(listener.events.empty());
    EXPECT_TRUE(uitest::LogHas("Sector 77 is not exist."));
}

TEST_F(SectorHandlerTest, LevelTwoMatchesSevenByGenerateId300007) {
    VSectorBox box(55, {}, {}, 300007);
    box.SetLayer(3);
    // Level 2 turns the id 7 into 7 + 2 x 100000 + 100000 = 300007. At level 1 it would be 200007,
    // hence no match below.
    EXPECT_TRUE(SectorHandler::MatchesSectorId(box, 7, 2));
    EXPECT_FALSE(SectorHandler::MatchesSectorId(box, 7, 1));
    EXPECT_FALSE(SectorHandler::MatchesSectorId(box, 55, 2));
    box.SetLayer(-1);  // the common layer: by its own id
    EXPECT_TRUE(SectorHandler::MatchesSectorId(box, 55, 2));
    EXPECT_FALSE(SectorHandler::MatchesSectorId(box, 7, 2));
}

TEST_F(SectorHandlerTest, TheCurrentSectorAndItsBossAndClearedState) {
    sectors.Init();
    EXPECT_FALSE(sectors.IsCurrentSectorBoss());
    EXPECT_EQ(sectors.GetCurrentSectorPortalId(), -1);
    // The return value tells whether the point lies in no sector: false here, since 1202 takes the
    // mark, true for x = 900.
    EXPECT_FALSE(sectors.MarkBossSector({100.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(sectors.MarkBossSector({900.0f, 0.0f, 0.0f}));  // in no sector
    Step(100.0f);
    EXPECT_EQ(listener.events.back(), (Event{1202, 1, 1}));
    EXPECT_EQ(sectors.GetCurrentSectorId(), 1202);
    // AddSector sets the portal id to the box id plus 10.
    EXPECT_EQ(sectors.GetCurrentSectorPortalId(), 1212);
    EXPECT_TRUE(sectors.IsCurrentSectorBoss());
    EXPECT_TRUE(sectors.IsInCurrentSector({120.0f, 10.0f, 0.0f}));
    EXPECT_FALSE(sectors.IsInCurrentSector({0.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(sectors.IsCurrentSectorCleared());
    sectors.OnSectorClear(1202);
    EXPECT_TRUE(sectors.IsCurrentSectorCleared());
    EXPECT_EQ(listener.events.back(), (Event{1202, 3, 1}));
}

TEST_F(SectorHandlerTest, NothingWithoutALocalPlayerOrAfterDeInit) {
    sectors.Init();
    SetMyPlayer(nullptr);
    Step(0.0f);
    EXPECT_TRUE(listener.events.empty());
    // With the player back, the missing events now come from DeInit alone.
    SetMyPlayer(player.get());
    sectors.DeInit();
    Step(0.0f);
    EXPECT_TRUE(listener.events.empty());
    EXPECT_FALSE(sectors.IsActive());
}

TEST(SectorBoxes, ReadFromTheWorldBatch) {
    const std::string text =
        "<batch><box type='7' id='1203' pos='0 0 0' layer='27' generate='300003' title='5003' portal='12'/>"
        "<box type='7' id='1204' pos='100 0 0'/></batch>";
    std::vector<std::unique_ptr<VEventObject>> objects;
    std::string error;
    ASSERT_TRUE(VGamePlugInSceneManager::ParseBatch(text.data(), text.size(), objects, error)) << error;
    ASSERT_EQ(objects.size(), 2u);
    const auto* first = dynamic_cast<const VSectorBox*>(objects[0].get());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetGenerateID(), 300003);
    EXPECT_EQ(first->GetSectorTitle(), 5003);
    EXPECT_EQ(first->GetSectorPortalID(), 12);
    const auto* second = dynamic_cast<const VSectorBox*>(objects[1].get());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetSectorPortalID(), -1);  // none given
    // A title that is no number, and a generate id beyond the 32-bit int limit of 2147483647;
    // either makes the whole batch fail with no object handed out.
    for (const char* bad : {"<batch><box type='7' id='1' pos='0 0 0' title='x'/></batch>",
                            "<batch><box type='7' id='1' pos='0 0 0' generate='99999999999'/></batch>"}) {
        objects.clear();
        EXPECT_FALSE(VGamePlugInSceneManager::ParseBatch(bad, std::strlen(bad), objects, error)) << bad;
        EXPECT_TRUE(objects.empty());
    }
}

}  // namespace

// The infinite tower's information and stage rewards, the raid ranking's chat
// lines and window, and the world boss window closed by an empty schedule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UI/Dialog/Maze/InfiniteTowerDialog_cl.h"
#include "UI/Dialog/Maze/RaidRankingResultDialog_cl.h"
#include "Scene/CWorldModeManager.h"
#include "UI/Dialog/Events/WorldBossInfoDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UiMovie/UiMovieJournal.h"
#include "PlayMessagesFixture.h"

namespace tower_and_raid_ranking_test {
namespace {

using playmsgtest::ChatLine;

// The fixture adds the ranking texts and binds two window clips on top of the base message
// fixture, so a test only builds a packet, delivers it and reads the chat lines or the window.
class TowerAndRanking : public playmsgtest::PlayMessagesTest {
protected:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        std::vector<TB_UI_STRING> texts = {uitest::TextRow(55078, L"Raid ranking")};
        // Each row carries its own place number, since 55066 - 55065 gives "#1 {0} {1}" and 55077
        // gives "#12 {0} {1}". A line written from the wrong text row therefore shows at once.
        for (std::uint32_t id = 55066; id < 55078; ++id)
            texts.push_back(uitest::TextRow(id, L"#" + std::to_wstring(id - 55065) + L" {0} {1}"));
        // Counting on from 55066, a thirteenth place would reach the header text 55078 and a
        // fourteenth this row, so a list of 14 places would expose a missing stop after the
        // twelfth.
        texts.push_back(uitest::TextRow(55079, L"unrelated {0}"));
        qmtest::LoadTableRows<TB_UI_STRING>(texts);
        VScaleformMovieInstance* movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        const auto root = UiMovie::Root(movie);
        // Firing the load calls hands each window its root clip, which no real movie does here.
        Fire(movie, "onLoadDistrict6Ranking", {UiMovie::AddClip(root, "district6ranking")});
        Fire(movie, "onLoadWorldBoss", {UiMovie::AddClip(root, "worldboss")});
    }
    // Builds message 48/4: an int8 count, then for each place a name, a uint32, the int64 score,
    // two bytes, two uint32 and a last byte. Fields that no test looks at stay 0, but they must be
    // written at their exact widths or the following entries shift.
    static XPacket Ranking(int count) {
        XPacket m(48, 4);
        m.Write<std::int8_t>(static_cast<std::int8_t>(count));
        for (int i = 0; i < count; ++i) {
            m.WritePacketWString(L"P" + std::to_wstring(i + 1));
            m.Write<std::uint32_t>(0);
            // Scores fall by one per place, so every line has its own number: place 1 has 1234567
            // and place 12 has 1234556.
            m.Write<std::int64_t>(1234567 - i);
            m.Write<std::uint8_t>(0);
            m.Write<std::uint8_t>(0);
            m.Write<std::uint32_t>(0);
            m.Write<std::uint32_t>(0);
            m.Write<std::uint8_t>(0);
        }
        return m;
    }
    static RaidRankingResultDialog_cl* Window() {
        return GetInGamePanel()->GetDialogAs<RaidRankingResultDialog_cl>(88);
    }
};

TEST_F(TowerAndRanking, ThreePlacesWriteTheHeaderAndTheirLinesAndOpenTheWindow) {
    ASSERT_NE(Window(), nullptr);
    ASSERT_FALSE(Window()->IsVisible());
    Deliver(Ranking(3));
    // {0} takes the name in square brackets and {1} the score with thousands separators. The
    // header without placeholders comes first, then the places in packet order.
    EXPECT_EQ(Lines(), (std::vector<ChatLine>{{7, 4, L"Raid ranking"},
                                               {7, 4, L"#1 [P1] 1,234,567"},
                                               {7, 4, L"#2 [P2] 1,234,566"},
                                               {7, 4, L"#3 [P3] 1,234,565"}}));
    EXPECT_EQ(Window()->GetRankRows().size(), 3u);
    EXPECT_TRUE(Window()->IsVisible());
}

TEST_F(TowerAndRanking, PlacesPastTheTwelfthReachTheWindowOnly) {
    Deliver(Ranking(14));
    const std::vector<ChatLine> lines = Lines();
    // Fourteen places give one header and twelve lines, 13 in all; the assertion also guards the
    // back() call below against an empty list.
    ASSERT_EQ(lines.size(), 13u) << "the header and texts 55066 to 55077";
    EXPECT_EQ(lines.back().text, L"#12 [P12] 1,234,556");
    EXPECT_EQ(Window()->GetRankRows().size(), 14u);
}

TEST_F(TowerAndRanking, NothingWhileAnotherPanelIsCurrent) {
    ASSERT_NE(uitest::ShowPanel("LoadingPanel_cl"), nullptr);
    Deliver(Ranking(3));
    // The in-game panel is put back before anything is read. Empty results then also show that the
    // message was dropped and not held for the panel's return.
    ASSERT_NE(uitest::ShowPanel("InGamePanel_cl"), nullptr);
    EXPECT_TRUE(Lines().empty());
    EXPECT_TRUE(Window()->GetRankRows().empty());
}

TEST_F(TowerAndRanking, AnEmptyScheduleClosesTheWorldBossWindow) {
    InGamePanel_cl* panel = GetInGamePanel();
    auto* boss = panel->GetDialogAs<WorldBossInfoDialog_cl>(102);
    ASSERT_NE(boss, nullptr);
    // The window has to be open first, or the check for its closing would pass without the message
    // doing anything.
    panel->Toggle(102, nullptr);
    ASSERT_TRUE(boss->IsVisible());
    XPacket empty(48, 5);
    empty.Write<std::int8_t>(0);
    Deliver(empty);
    EXPECT_FALSE(boss->IsVisible());
}

TEST_F(TowerAndRanking, AScheduleEntryKeepsTheBossDistrictIdDateHuntsAndEntryWindow) {
    XPacket list(48, 5);
    list.Write<std::int8_t>(1);
    list.Write<std::int64_t>(1000);     // start
    list.Write<std::uint32_t>(0);       // state
    list.Write<std::uint32_t>(70);      // date row
    list.Write<std::int64_t>(0);
    // The district is a single byte between wider fields, and its 7 differs from the neighbouring
    // values, so a misread width would show up in districtId or the fields after it.
    list.Write<std::uint8_t>(7);        // boss district row
    list.Write<std::uint32_t>(5);       // id
    list.Write<std::uint32_t>(42);      // total hunts
    list.Write<std::int64_t>(1000);     // entry window
    list.Write<std::int64_t>(4600);
    Deliver(list);
    const District6ScheduleEntry* entry = CWorldModeManager::GetInstance().GetScheduleEntry(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->districtId, 7);
    EXPECT_EQ(entry->dateId, 70);
    EXPECT_EQ(entry->value, 42);
    EXPECT_EQ(entry->windowStart, 1000);
    EXPECT_EQ(entry->windowEnd, 4600);
    // The manager is a singleton that outlives the fixture, so the entry is removed to keep it out
    // of later tests.
    CWorldModeManager::GetInstance().ClearSchedule();
}

TEST_F(TowerAndRanking, TheTowerKeepsItsInformationAndShowsTheRewardsInTheirOrder) {
    XPacket info(40, 1);
    info.Write<std::int16_t>(15);
    info.Write<std::int16_t>(2);
    info.Write<std::uint64_t>(3);
    info.Write<std::int16_t>(4);
    Deliver(info);
    EXPECT_EQ(scene.GetInfiniteTowerState().clearedStage, 15);
    EXPECT_EQ(scene.GetInfiniteTowerState().value3, 3u);
    EXPECT_EQ(scene.GetInfiniteTowerState().value4, 4);

    // The six values differ so that each can be traced to its place in the record. The order is
    // not the wire order: the second field, 22, lands in unused[2], and the third, 33, in
    // unused[1].
    XPacket reward(40, 4);
    reward.Write<std::uint32_t>(11);
    reward.Write<std::int16_t>(22);
    reward.Write<std::uint32_t>(33);
    reward.Write<std::uint32_t>(44);
    reward.Write<std::int16_t>(55);
    reward.Write<std::uint32_t>(66);
    Deliver(reward);
    auto* tower = GetInGamePanel()->GetDialogAs<InfiniteTowerDialog_cl>(123);
    ASSERT_NE(tower, nullptr);
    const TowerResultRecord& record = tower->GetResultRecord();
    EXPECT_EQ(record.unused[0], 11u);
    EXPECT_EQ(record.unused[1], 33u);
    EXPECT_EQ(record.unused[2], 22u);
    EXPECT_EQ(record.missionItemScript, 44u);
    EXPECT_EQ(record.missionCount, 55);
    EXPECT_EQ(record.clearTenths, 66u);
    // The HUD is not loaded: the clear waits for its load.
    EXPECT_EQ(tower->GetQueuedAction().kind, 2);
    EXPECT_TRUE(tower->GetQueuedAction().clear);
    EXPECT_EQ(LogCount("eSUB_CMD_INFINITE_TOWER_REWARD"), 1);
}

}  // namespace
}  // namespace tower_and_raid_ranking_test

// Share points and maze limit counts: the level and percentage rules over
// the tb_DS_Point thresholds, the claimable rewards, the play scene's
// share-point update (3, 88) and reward answer (3, 99) through their
// decoders, the achievement window's share lists and the alarms raised.
#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "Manager/CAchievementManager.h"
#include "Manager/CGeneralMessageAlarmManager.h"
#include "Manager/CSharePointManager.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Network/Commands/CommandIds.h"
#include "Network/NetworkTestUtil.h"
#include "Network/XPacket.h"
#include "QuestMgrFixture.h"
#include "Scene/PlayScene.h"
#include "Table/Rows/TB_DISTRICT.h"
#include "Table/Rows/TB_DS_POINT.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "UI/Dialog/Character/AchievementDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Maze/MazeResultDialog_cl.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "UI/Dialog/Quest/RewardPopupDialog_cl.h"
#include "UiMovie/ScaleformMovie.h"

namespace share_point_messages_test {

namespace sharepointtest {
namespace {

// Builds a threshold row. A 0 after the last used threshold ends the list, so {100, 300, 600, 0,
// 0} has three valid levels.
TB_DS_POINT PointRow(std::uint16_t key, std::array<std::uint16_t, 5> t, std::uint16_t name = 0,
                     std::uint16_t second = 0) {
    TB_DS_POINT row{};
    row.key = key;
    row.nameTextId = name;
    row.secondNameTextId = second;
    row.thresholds[0] = t[0];
    row.thresholds[1] = t[1];
    row.thresholds[2] = t[2];
    row.thresholds[3] = t[3];
    row.thresholds[4] = t[4];
    return row;
}

// The level rules on one row (key 50).
TEST(SharePointRates, LevelsAndPercentagesFollowTheThresholds) {
    // The points go in; rate, level and levelCount are what the one call must give back.
    struct Case {
        const char* what;
        std::array<std::uint16_t, 5> thresholds;
        int points;
        float rate;
        int level;
        int levelCount;
    };
    // The level is one more than the thresholds reached, and the rate is the way from the last one
    // to the next. With 350 points, 100 and 300 are reached, so the level is 3 and the rate 50 of
    // 300, about 16.67 %. The level count reads 5 until the points pass an ending threshold; then
    // it is the number of valid levels, as with 700 points, which give 3.
    const Case cases[] = {
        {"in the third level", {100, 300, 600, 0, 0}, 350, 50.0f / 300.0f * 100.0f + 0.005f, 3, 5},
        {"a threshold reached counts", {100, 300, 600, 0, 0}, 300, 0.005f, 3, 5},
        {"past the ending threshold", {100, 300, 600, 0, 0}, 700, 100.0f, 4, 3},
        {"a fifth equal to the fourth ends", {100, 300, 600, 1000, 1000}, 1200, 100.0f, 5, 4},
        {"below the first", {100, 300, 600, 1000, 2000}, 50, 50.005f, 1, 5},
        {"every level done", {100, 300, 600, 1000, 2000}, 2500, 100.0f, 6, 5},
        {"no level at all", {0, 0, 0, 0, 0}, 10, 100.0f, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qmtest::LoadTableRows<TB_DS_POINT>({PointRow(50, c.thresholds)});
        // No case expects -7, so an output that was never written stands out.
        int level = -7;
        int levelCount = -7;
        const float rate = CSharePointManager::CalcProgressRate(50, level, c.points, levelCount);
        // The tolerance is a tenth of the 0.005 that the expected partial rates include, so the
        // test notices if that offset goes missing.
        EXPECT_NEAR(rate, c.rate, 0.0005f);
        EXPECT_EQ(level, c.level);
        EXPECT_EQ(levelCount, c.levelCount);
    }
    // Without a row: 0 and the outputs unchanged.
    int level = -7;
    int levelCount = -7;
    EXPECT_EQ(CSharePointManager::CalcProgressRate(51, level, 350, levelCount), 0.0f);
    EXPECT_EQ(level, -7);
    EXPECT_EQ(levelCount, -7);

    // Reward states at level 3 of three valid levels.
    qmtest::LoadTableRows<TB_DS_POINT>({PointRow(50, {100, 300, 600, 0, 0})});
    // The arguments are key, rewarded levels and current level. Level 3 means two levels are
    // completed: with one rewarded there is still one to claim, with two there is none for now,
    // and with three all valid levels are paid out.
    EXPECT_EQ(CSharePointManager::GetMazeRewardState(50, 1, 3), 0) << "claimable";
    EXPECT_EQ(CSharePointManager::GetMazeRewardState(50, 2, 3), 1);
    EXPECT_EQ(CSharePointManager::GetMazeRewardState(50, 3, 3), 2) << "all rewarded";
    EXPECT_EQ(CSharePointManager::GetMazeRewardState(51, 0, 3), 0) << "no row";
    // The tables are shared between tests, so each test empties the ones it has filled.
    qmtest::LoadTableRows<TB_DS_POINT>({});
}

TEST(SharePointRates, PercentagesAndDistrictStates) {
    // Percentages keep two decimals, so 33.333 becomes 33.33, and they stop at 100 when the points
    // exceed the goal.
    EXPECT_FLOAT_EQ(CSharePointManager::CalcPercent(1, 3), 33.33f);
    EXPECT_FLOAT_EQ(CSharePointManager::CalcPercent(700, 600), 100.0f);
    EXPECT_FLOAT_EQ(CSharePointManager::CalcPercent(5, 0), 0.0f) << "a goal of 0 divides nothing";
    qmtest::LoadTableRows<TB_DS_POINT>({PointRow(7, {100, 0, 0, 0, 0})});
    // The fields are key, points and the rewarded flag. This record is one point short of the goal
    // of 100 in row 7, the next one meets it exactly.
    const SharePointRecord below{7, 99, 0};
    const SharePointRecord reached{7, 100, 0};
    // Has more than enough points, so the expected 2 shows that the rewarded flag decides before
    // the points do.
    const SharePointRecord taken{7, 500, 1};
    const SharePointRecord noRow{8, 500, 0};
    // State 0 is claimable, 1 is not claimable and 2 is already taken. A missing record and a key
    // without a threshold row both give 1, whatever the points.
    EXPECT_EQ(CSharePointManager::GetDistrictRewardState(nullptr, 100), 1);
    EXPECT_EQ(CSharePointManager::GetDistrictRewardState(&below, 100), 1);
    EXPECT_EQ(CSharePointManager::GetDistrictRewardState(&reached, 100), 0);
    EXPECT_EQ(CSharePointManager::GetDistrictRewardState(&taken, 100), 2);
    EXPECT_EQ(CSharePointManager::GetDistrictRewardState(&noRow, 100), 1);
    qmtest::LoadTableRows<TB_DS_POINT>({});
}

// A maze of a limit group reads the group's counts, 0 while the group has
// no entry even when the maze itself has one.
TEST(MazeLimitCounts, AMazeOfAGroupReadsTheGroup) {
    TB_MAZE_INFO grouped{};
    grouped.key = 30;
    // This field ties the maze to its limit group: the 4 here is the id that the group entry
    // carries below.
    grouped.descriptionTextId = 4;
    TB_MAZE_INFO single{};
    // Leaves the group field at 0, so maze 31 uses its own entry.
    single.key = 31;
    qmtest::LoadTableRows<TB_MAZE_INFO>({grouped, single});
    CSharePointManager& counts = CSharePointManager::GetInstance();
    counts.Init();
    EXPECT_EQ(counts.GetEnterCount(30), 0) << "both maps empty";
    // Maze 30 gets an entry of its own with count 2. The 0 expected below shows that this entry is
    // not used as a fallback for the group.
    counts.UpsertEnterLimit({30, 2, 1});
    counts.UpsertEnterLimit({31, 3, 2});
    EXPECT_EQ(counts.GetEnterCount(30), 0) << "group 4 has no entry";
    EXPECT_EQ(counts.GetEnterCount(31), 3);
    EXPECT_EQ(counts.GetEnterExtraCount(31), 2);
    MazeLimitGroup group;
    group.id = 4;
    group.count = 6;
    group.extraCount = 1;
    counts.UpsertEnterLimitGroup(group);
    EXPECT_EQ(counts.GetEnterCount(30), 6);
    EXPECT_EQ(counts.GetEnterExtraCount(30), 1);
    // Once the group is gone, maze 30 drops to 0 again and not to the 2 of its own entry.
    counts.EraseEnterLimitGroup(4);
    EXPECT_EQ(counts.GetEnterCount(30), 0);
    counts.ResetEnterLimits();
    EXPECT_EQ(counts.GetEnterCount(31), 0);
    EXPECT_EQ(counts.GetEnterExtraCount(31), 2) << "extra counts stay";
    counts.Init();
    qmtest::LoadTableRows<TB_MAZE_INFO>({});
}

// Builds message (3, 88): first the district's key, points and rewarded flag, then one maze
// record. The decoder reads by position, so the order and width of the writes are the format.
XPacket ShareUpdate(std::uint32_t district, std::uint32_t points, std::uint8_t rewarded, std::uint32_t first,
                    std::uint32_t mazeKey, std::uint32_t mazePoints, std::uint8_t rewardedLevels) {
    XPacket m(3, 88);
    m.Write<std::uint32_t>(district);
    m.Write<std::uint32_t>(points);
    m.Write<std::uint8_t>(rewarded);
    // From here on the fields follow the order of the maze record that the tests pass to
    // UpdateMazeRecord, as in {1, 36, 5, 0, 350, 0}. That is why the district is written a second
    // time.
    m.Write<std::uint32_t>(first);
    m.Write<std::uint32_t>(mazeKey);
    m.Write<std::uint32_t>(district);
    m.Write<std::uint32_t>(0);
    m.Write<std::uint32_t>(mazePoints);
    m.Write<std::uint8_t>(rewardedLevels);
    return m;
}

XPacket RewardAnswer(std::uint32_t id, std::uint8_t levels, std::uint8_t result,
                     const std::vector<std::pair<std::uint32_t, std::uint16_t>>& items) {
    XPacket m(3, 99);
    m.Write<std::uint32_t>(id);
    m.Write<std::uint8_t>(levels);
    m.Write<std::uint8_t>(result);
    // Only a successful answer carries an item list; for other results the message ends after the
    // result byte.
    if (result == 0) {
        // The count is a single byte, so a list can hold at most 255 items.
        m.Write<std::uint8_t>(static_cast<std::uint8_t>(items.size()));
        for (const auto& [item, count] : items) {
            m.Write<std::uint32_t>(item);
            m.Write<std::uint16_t>(count);
            // Each item takes seven bytes: four for the id, two for the count and this last one,
            // which is 0 here.
            m.Write<std::uint8_t>(0);
        }
    }
    return m;
}

class SharePointMessagesTest : public questtest::QuestMgrTest {
protected:
    void SetUp() override {
        QuestMgrTest::SetUp();
        // District 5 (goal 100) with mazes 34, 35 and 36 (thresholds 100,
        // 300, 600).
        qmtest::LoadTableRows<TB_DS_POINT>(
            {PointRow(5, {100, 0, 0, 0, 0}, 60001, 60002), PointRow(34, {100, 300, 600, 0, 0}, 0, 60034),
             PointRow(35, {100, 300, 600, 0, 0}, 0, 60035), PointRow(36, {100, 300, 600, 0, 0}, 0, 60036)});
        TB_DISTRICT district{};
        district.key = 5;
        // Deliberately another text than the "Harbour" of the district's threshold row, so the
        // list test can tell which table the name came from.
        district.nameTextId = 60100;
        qmtest::LoadTableRows<TB_DISTRICT>({district});
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(60001, L"Harbour"), uitest::TextRow(60002, L"Docks"),
                                             uitest::TextRow(60034, L"Crypt"), uitest::TextRow(60035, L"Vault"),
                                             uitest::TextRow(60036, L"Well"), uitest::TextRow(60100, L"Harbour town")});
        Fire(movie, "onLoadGameprogressWindow", {UiMovie::AddClip(root, "gameprogress")});
        Fire(movie, "onLoadRewardwindow", {UiMovie::AddClip(root, "rewardwindow")});
        window = panel->GetDialogAs<AchievementDialog_cl>(AchievementDialog_cl::kWindowIndex);
        ASSERT_NE(window, nullptr);
        // Both managers are singletons and may still hold records or alarms from an earlier test.
        points.Init();
        alarms.Init();
        // The district has to exist before any maze update, because a maze record for an unknown
        // district is dropped. With 20 of 100 points it has nothing to claim yet.
        points.UpsertDistrict({5, 20, 0});
        // The tests count the calls in the journal, so those made while loading the clips are
        // removed.
        UiMovie::ClearJournal();
    }
    void TearDown() override {
        points.Init();
        alarms.Init();
        qmtest::LoadTableRows<TB_DS_POINT>({});
        qmtest::LoadTableRows<TB_DISTRICT>({});
        QuestMgrTest::TearDown();
    }
    // Sends a built message along the receiving path: it is turned into bytes, read back as a
    // packet and given to the handler registered for its main and sub command. Encoder, decoder
    // and handler are thus tested together.
    void Deliver(const XPacket& built) {
        // The span below does not own its bytes, so the frame has to stay alive until the handler
        // has returned.
        nettest::Bytes frame = nettest::Serialized(built);
        XPacket view{std::span<const std::uint8_t>(frame)};
        const auto handler = PlayScene::FindReceiveFunction(MakeReceiveKey(view.GetMainCmd(), view.GetSubCmd()));
        ASSERT_NE(handler, nullptr);
        (scene.*handler)(view);
    }
    // Lists the alarm types in the order in which they wait, which lets a test check the order as
    // well as the set.
    std::vector<int> PendingTypes() const {
        std::vector<int> types;
        for (const PendingMessageAlarm& p : alarms.GetPending()) types.push_back(p.type);
        return types;
    }

    CSharePointManager& points = CSharePointManager::GetInstance();
    CGeneralMessageAlarmManager& alarms = CGeneralMessageAlarmManager::GetInstance();
    AchievementDialog_cl* window = nullptr;
    PlayScene scene;
};

TEST_F(SharePointMessagesTest, AnUpdateWithTheWindowClosedOnlySetsItsShareFlag) {
    // Maze 36 goes from no record to 150 points, which is past the threshold of 100 and therefore
    // level 2.
    Deliver(ShareUpdate(5, 40, 0, 1, 36, 150, 0));
    ASSERT_NE(points.FindMazeRecordAnyDistrict(36), nullptr);
    EXPECT_EQ(points.FindMazeRecordAnyDistrict(36)->points, 150);
    // With the window closed the update leaves only this flag behind; no list call reaches the
    // movie.
    EXPECT_TRUE(window->IsShareRefreshPending());
    EXPECT_TRUE(CallLines("FillShareMainList").empty());
    EXPECT_TRUE(CallLines("FillShareSubList").empty());
    // The maze result window heard the points before and after.
    auto* result = panel->GetDialogAs<MazeResultDialog_cl>(MazeResultDialog_cl::kWindowIndex);
    ASSERT_NE(result, nullptr);
    // There was no record before the first update, so the earlier points count as 0.
    EXPECT_EQ(result->GetSharePointsBefore(), 0);
    EXPECT_EQ(result->GetSharePointsAfter(), 150);
    Deliver(ShareUpdate(5, 40, 0, 1, 36, 180, 1));
    // The points stored by the first update have become the "before" value. The result window must
    // therefore be told before the record is overwritten, or at least with the old points kept.
    EXPECT_EQ(result->GetSharePointsBefore(), 150);
    // Level 2 reached with one reward taken: nothing to claim; the quick
    // menu's count adds the claimable ones.
    EXPECT_EQ(points.GetClaimableRewards(), 0);
}

// 100 % of the district raises alarm 10; a maze level that can be claimed
// raises alarm 7 with its level - 1. Both wait for the alarm device's frame.
TEST_F(SharePointMessagesTest, ReachingTheGoalAndAClaimableLevelRaiseAlarms) {
    // The district meets its goal of 100 exactly. The maze's 350 points make level 3, so two
    // levels are completed and one is rewarded, which leaves one to claim.
    Deliver(ShareUpdate(5, 100, 0, 1, 36, 350, 1));
    // The order counts: the district part of the message is handled before the maze part.
    EXPECT_EQ(PendingTypes(), (std::vector<int>{10, 7}));
    ASSERT_EQ(alarms.GetPending().size(), 2u);
    EXPECT_EQ(alarms.GetPending()[0].value1, 5);
    EXPECT_EQ(alarms.GetPending()[0].value2, 100);
    EXPECT_EQ(alarms.GetPending()[1].value1, 36);
    EXPECT_EQ(alarms.GetPending()[1].value2, 2) << "level 3, minus one";
    EXPECT_EQ(points.GetClaimableRewards(), 2) << "the district and the maze";
    // The quick menu shows completed achievements and claimable share rewards as one sum, hence
    // the 2 on top.
    EXPECT_EQ(CAchievementManager::GetInstance().GetQuickMenuCount(),
              CAchievementManager::GetInstance().CountCompleted() + 2);
    // A rewarded district and a maze update without the first field raise
    // nothing.
    alarms.Init();
    // The same points as before, so only the rewarded flag and the cleared first field can account
    // for the silence.
    Deliver(ShareUpdate(5, 100, 1, 0, 36, 350, 1));
    EXPECT_TRUE(PendingTypes().empty());
}

// Open, the window gets its share lists again; keys 34 and 35 of one
// district show each other's records.
TEST_F(SharePointMessagesTest, TheOpenWindowRefillsItsShareListsWith34And35Swapped) {
    using Value = Scaleform::GFx::Value;
    // The share list's clip carries the two row arrays the window appends to.
    Value mainRows, subRows;
    // The arrays belong to the test, so the rows can be read back from them after the window has
    // filled them through the clip's members.
    root.GetMovie()->CreateArray(&mainRows);
    root.GetMovie()->CreateArray(&subRows);
    Value share = UiMovie::AddClip(root, "sharelist");
    share.SetMember("m_recvShareMainList", mainRows);
    share.SetMember("m_recvShareSubList", subRows);
    Fire(movie, "onLoadShareList", {share});
    // The two records differ in points and in rewarded levels, so a row that showed its own record
    // would fail several checks below.
    points.UpdateMazeRecord({1, 34, 5, 0, 150, 0});
    points.UpdateMazeRecord({1, 35, 5, 0, 700, 3});
    window->Open(nullptr);
    // Opening the window makes calls of its own. They are removed so that the counts below belong
    // to the refresh alone.
    UiMovie::ClearJournal();
    points.RefreshAchievementDialog();
    // Reads one named member from the row object at position i.
    auto member = [](const Value& rows, std::uint32_t i, const char* name) {
        Value element, out;
        rows.GetElement(i, &element);
        element.GetMember(name, &out);
        return out;
    };
    ASSERT_EQ(mainRows.GetArraySize(), 1u);
    // The main list takes its name from the threshold row's first text, 60001, and not from the
    // district table.
    EXPECT_EQ(member(mainRows, 0, "strSeason").GetStringW(), L"Harbour");
    EXPECT_EQ(member(mainRows, 0, "nId").GetNumber(), 5);
    ASSERT_EQ(subRows.GetArraySize(), 2u);
    // Row 34 shows 35's 700 points: level 4 shown as the maximum 3, 100 %,
    // all rewarded.
    EXPECT_EQ(member(subRows, 0, "nId").GetNumber(), 34);
    // Only the figures are swapped: key and name stay those of row 34.
    EXPECT_EQ(member(subRows, 0, "strName").GetStringW(), L"Crypt");
    EXPECT_EQ(member(subRows, 0, "nLevel").GetNumber(), 3);
    EXPECT_EQ(member(subRows, 0, "nProgress").GetNumber(), 100);
    EXPECT_EQ(member(subRows, 0, "nBtnIndex").GetNumber(), 2);
    EXPECT_EQ(member(subRows, 0, "strProgress").GetStringW(), L"100");
    // Row 35 shows 34's 150 points: level 2 at 25 %, claimable.
    EXPECT_EQ(member(subRows, 1, "nId").GetNumber(), 35);
    EXPECT_EQ(member(subRows, 1, "strName").GetStringW(), L"Vault");
    EXPECT_EQ(member(subRows, 1, "nLevel").GetNumber(), 2);
    // 150 points are 50 of the 200 between 100 and 300, so 25 %. The tolerance leaves room for the
    // 0.005 added to partial rates.
    EXPECT_NEAR(member(subRows, 1, "nPer").GetNumber(), 25.0, 0.01);
    // Level 2 means one completed level, and none is rewarded yet, so the state is 0.
    EXPECT_EQ(member(subRows, 1, "nBtnIndex").GetNumber(), 0);
    EXPECT_EQ(member(subRows, 1, "nIndex").GetNumber(), 0);
    EXPECT_EQ(CallLines("UpdateMainList").size(), 1u);
    // Both sub rows are appended first and then shown with a single update call.
    EXPECT_EQ(CallLines("UpdateSubList").size(), 1u);
    EXPECT_EQ(CallLines("ClearList").size(), 1u);
    EXPECT_EQ(CallLines("SetTabText").size(), 1u) << "the header, without selecting a category";
    EXPECT_TRUE(CallLines("SetSelectAchievementCategory").empty());
    window->Close();
}

TEST_F(SharePointMessagesTest, ARewardAnswerMarksTheDistrictAndOpensThePopup) {
    // A failed claim shows box 702 and changes nothing.
    TB_UI_POPUP popup{};
    popup.key = 702;
    popup.bodyTextId = 60001;
    popup.buttonTextId[0] = 1;
    // The box needs its popup row in the table for this part; the table is emptied again once the
    // box has been answered.
    qmtest::LoadTableRows<TB_UI_POPUP>({popup});
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    ASSERT_NE(box, nullptr);
    // Of the two failure codes tried here, 3 shows nothing and 2 opens the box. This one comes
    // first, while the box is still closed.
    Deliver(RewardAnswer(5, 0, 3, {}));
    EXPECT_FALSE(box->IsMessageBoxOpen(702)) << "another failure code is ignored";
    Deliver(RewardAnswer(5, 0, 2, {}));
    EXPECT_EQ(points.FindDistrictRecord(5)->rewarded, 0);
    EXPECT_TRUE(box->IsMessageBoxOpen(702));
    // Answers the box so that it does not stay open during the successful claim below.
    EXPECT_TRUE(uitest::AnswerBox(702, 0));
    qmtest::LoadTableRows<TB_UI_POPUP>({});

    // Overwrites the district's 20 points with the full goal, which makes its reward claimable.
    points.UpsertDistrict({5, 100, 0});
    EXPECT_EQ(points.CountClaimableRewards(), 1);
    UiMovie::ClearJournal();
    // The two reward items and the title of reward kind 2.
    TB_ITEM_SCRIPT coin{};
    coin.key = 90;
    coin.iconName = L"Icon/Coin";
    coin.markedText = L"Coin";
    qmtest::LoadTableRows<TB_ITEM_SCRIPT>({coin});
    std::vector<TB_ITEM> items;
    for (std::uint32_t id : {9001u, 9002u}) {
        TB_ITEM row{};
        row.key = id;
        // Both items share one script row and so one name and icon; only the counts 2 and 1 tell
        // their lines apart.
        row.scriptId = 90;
        items.push_back(row);
    }
    qmtest::LoadTableRows<TB_ITEM>(items);
    // Loading rows replaces the whole table, so the texts from SetUp are copied and the title is
    // added to them.
    std::vector<TB_UI_STRING> texts(CTableManager::GetTable<TB_UI_STRING>().begin(),
                                    CTableManager::GetTable<TB_UI_STRING>().end());
    texts.push_back(uitest::TextRow(3102, L"Shared reward"));
    qmtest::LoadTableRows<TB_UI_STRING>(texts);
    Deliver(RewardAnswer(5, 0, 0, {{9001, 2}, {9002, 1}}));
    // The packet's level byte is 0, yet the district becomes rewarded: for a district the
    // successful result alone sets the flag.
    EXPECT_EQ(points.FindDistrictRecord(5)->rewarded, 1);
    EXPECT_EQ(points.GetClaimableRewards(), 0);
    const auto title = CallLines("SetText");
    ASSERT_EQ(title.size(), 1u);
    EXPECT_NE(title[0].find("SetText(L\"Shared reward\""), std::string::npos) << title[0];
    const auto lines = CallLines("SetList");
    ASSERT_EQ(lines.size(), 2u);
    // The icon path is the script's icon name with ".png" added, and the count comes from the
    // packet.
    EXPECT_NE(lines[0].find("SetList(L\"Coin\", 2, \"Icon/Coin.png\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("SetList(L\"Coin\", 1, \"Icon/Coin.png\""), std::string::npos) << lines[1];
    qmtest::LoadTableRows<TB_ITEM>({});
    qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});

    // A maze key takes the packet's rewarded levels; with no reward items
    // no pop-up opens.
    points.UpdateMazeRecord({1, 36, 5, 0, 350, 0});
    UiMovie::ClearJournal();
    Deliver(RewardAnswer(36, 2, 0, {}));
    // For a maze the level byte is stored as sent: 2, the number of levels that 350 points have
    // completed.
    EXPECT_EQ(points.FindMazeRecordAnyDistrict(36)->rewardedLevels, 2);
    EXPECT_TRUE(CallLines("SetText").empty());
    EXPECT_TRUE(CallLines("SetList").empty());
    EXPECT_TRUE(CallLines("setListClear").empty());
    // An unknown id changes nothing and shows no pop-up.
    UiMovie::ClearJournal();
    // Carries an item on purpose. An empty list would keep the pop-up closed by itself and hide
    // whether the unknown id was noticed.
    Deliver(RewardAnswer(77, 1, 0, {{9001, 1}}));
    EXPECT_TRUE(CallLines("setListClear").empty());
}

TEST_F(SharePointMessagesTest, RecordsBelowOneAndMazesWithoutTheirDistrictAreIgnored) {
    // A key of 0 is refused. The return value is also false when an existing district is
    // overwritten, as the next line shows, so false does not mean that nothing was stored.
    EXPECT_FALSE(points.UpsertDistrict({0, 10, 0}));
    EXPECT_FALSE(points.UpsertDistrict({5, 30, 0})) << "an existing district is overwritten";
    EXPECT_EQ(points.FindDistrictRecord(5)->points, 30);
    // Two reasons to be dropped: this record has maze key 0, the next one names district 6, which
    // was never added.
    points.UpdateMazeRecord({1, 0, 5, 0, 10, 0});
    points.UpdateMazeRecord({1, 36, 6, 0, 10, 0});
    EXPECT_EQ(points.FindMazeRecordAnyDistrict(36), nullptr);
    // Checks the district's own map too, so neither record has ended up under district 5.
    EXPECT_TRUE(points.GetDistricts().at(5).mazes.empty());
    EXPECT_FALSE(points.HasShareRecord(36));
    // The same query answers for maze keys and district keys: 36 was dropped above, 5 comes from
    // SetUp.
    EXPECT_TRUE(points.HasShareRecord(5));
}

}  // namespace
}  // namespace sharepointtest

}  // namespace share_point_messages_test

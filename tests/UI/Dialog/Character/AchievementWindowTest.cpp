// The game-progress window over the movie journal and its bound row
// arrays: the achievement rows, the rebuild and its header, the change
// sets, the completion alarm on a fake frame clock, the Enter key, the
// share rows with their percent texts, and the reward popup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Manager/CAchievementManager.h"
#include "Manager/CGeneralMessageAlarmManager.h"
#include "Manager/CSharePointManager.h"
#include "Support/LocalPlayer.h"
#include "Support/TableRows.h"
#include "System/General.h"
#include "Table/Rows/TB_ACHIEVEMENT.h"
#include "Table/Rows/TB_ACHIEVEMENT_SCRIPT.h"
#include "Table/Rows/TB_DS_POINT.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_QUEST_REWARD.h"
#include "UI/Dialog/Character/AchievementDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/UITestSupport.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace achievement_window_test {
namespace {

using Scaleform::GFx::Value;

// Row i of category 0 has id kFirstId + i and completion bit i, so a bit number given to Select
// names a row directly: bit 3 is achievement 1003.
constexpr std::uint32_t kFirstId = 1000;  // 40 rows of category 0: 1000..1039
// Raises the overall total to 41 while category 0 stays at 40, which lets a test tell the two
// counts apart. Its completion bit is 100, well away from bits 0 to 39.
constexpr std::uint32_t kOther = 2000;    // one row of category 2

// Builds one achievement with the same rewards for every key. The row is value-initialised, so a
// column not set here keeps its default. The icon is stored without an extension; the movie is
// expected to get "ach1000.png" for key 1000.
TB_ACHIEVEMENT Row(std::uint32_t key, std::uint8_t category, std::uint16_t bit, std::uint32_t goal,
                   std::uint32_t script) {
    TB_ACHIEVEMENT r{};
    r.key = key;
    r.category = category;
    r.completionBit = bit;
    r.icon = L"ach" + std::to_wstring(key);
    r.goal = goal;
    r.scriptId = script;
    r.rewardGold = 100;
    r.rewardEther = 5;
    r.rewardBattlePoints = 7;
    return r;
}

// Reads one member of one row object in a movie array. The index is not checked here, so the tests
// assert an array size before they read, and the caller picks the accessor that fits the member,
// such as GetStringW or GetNumber.
Value Member(const Value& rows, std::uint32_t index, const char* name) {
    Value element, out;
    rows.GetElement(index, &element);
    element.GetMember(name, &out);
    return out;
}

// Three parties meet here: the manager holds what the player has achieved, the window turns that
// into rows and movie calls, and the arrays and the journal show what arrived. The manager, the
// alarm list and the tables outlive a single test, so SetUp and TearDown both bring them back to a
// known state.
class AchievementWindow : public uitest::UIManagerTest {
protected:
    // The steps build on each other: the panel and its container come before the window, the table
    // rows before the manager's Init, and the window's clips after both. The journal is cleared
    // last, so the entries a test counts come from its own calls.
    void SetUp() override {
        UIManagerTest::SetUp();
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        UIManager::SetCurrentPanel(panel);
        movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        root = UiMovie::Root(movie);
        UiMovie::FireExternalInterface(movie, "onLoadGameContainer", {root});
        // A false return is accepted when the dialog is already loaded, so the fixture does not
        // depend on being the first to load it.
        ASSERT_TRUE(panel->LoadDialogSubMovies(38) || panel->GetDialog(38)->IsLoaded());
        window = panel->GetDialogAs<AchievementDialog_cl>(38);
        ASSERT_NE(window, nullptr);
        std::vector<TB_ACHIEVEMENT> rows;
        // With a goal of 2 a row has three useful counts: 0 is untouched, 1 is in progress and 2
        // can be claimed until its finished bit is set.
        for (std::uint32_t i = 0; i < 40; ++i) rows.push_back(Row(kFirstId + i, 0, static_cast<std::uint16_t>(i), 2, 1));
        rows.push_back(Row(kOther, 2, 100, 2, 2));
        qmtest::LoadTableRows<TB_ACHIEVEMENT>(rows);
        TB_ACHIEVEMENT_SCRIPT first{}, second{};
        first.key = 1, first.name = L"First steps", first.description = L"Walk";
        second.key = 2, second.name = L"Far", second.description = L"Run";
        qmtest::LoadTableRows<TB_ACHIEVEMENT_SCRIPT>({first, second});
        // The manager is a single shared instance, so it is released before Init; records left by
        // an earlier test would otherwise add rows and counts to this one.
        manager.Release();
        manager.Init();
        LoadMovie();
        alarms.Init();
        UiMovie::ClearJournal();
    }
    // Undoes what outlives the fixture object. The decimal separator is put back here as well, so
    // a test that ends early while it is a comma does not change the texts of later tests. The
    // base class goes last, after the window's data is cleared.
    void TearDown() override {
        manager.Release();
        CSharePointManager::GetInstance().Release();
        alarms.Init();
        qmtest::LoadTableRows<TB_ACHIEVEMENT>({});
        qmtest::LoadTableRows<TB_ACHIEVEMENT_SCRIPT>({});
        qmtest::LoadTableRows<TB_DS_POINT>({});
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
        qmtest::LoadTableRows<TB_QUEST_REWARD>({});
        CGeneral::GetInstance().m_wstrDecimalSeparator = L".";
        UIManagerTest::TearDown();
    }
    // The window's three clips, the list clips carrying fresh row arrays.
    void LoadMovie() {
        // Each call makes new arrays and replaces the fixture's handles to them. A test that loads
        // the movie twice must copy the old handle first if it wants to compare the two arrays.
        root.GetMovie()->CreateArray(&rows);
        root.GetMovie()->CreateArray(&shareMain);
        root.GetMovie()->CreateArray(&shareSub);
        Value list = UiMovie::AddClip(root, "achievementlist");
        // The array is set on the clip before the load event is fired, because the event hands the
        // clip to the window, which has to find the array on it.
        list.SetMember("m_recvAchievementSubList", rows);
        Value share = UiMovie::AddClip(root, "sharelist");
        share.SetMember("m_recvShareMainList", shareMain);
        share.SetMember("m_recvShareSubList", shareSub);
        progress = UiMovie::AddClip(root, "progress");
        // One load event for each clip, fired once all three clips are complete.
        Fire("onLoadGameprogressWindow", {progress});
        Fire("onLoadAchievementList", {list});
        Fire("onLoadShareList", {share});
    }
    void Fire(const char* name, const std::vector<Value>& args) { UiMovie::FireExternalInterface(movie, name, args); }
    // Gives the entries recorded since the last ClearJournal, so most counts in the tests depend
    // on where the journal was last cleared.
    std::vector<UiMovie::JournalEntry> Calls(const char* function) const { return UiMovie::Calls(movie, function); }
    // Select: finished bits for ids 1000.., progress records.
    void Select(std::vector<int> finishedBits, const std::vector<AchievementCount>& progressRecords) {
        // Finished bits are packed eight to a byte, lowest bit first: bit 100 would go to byte 12
        // as mask 0x10. The numbers are not checked, so they must lie from 0 to kFinishedBytes * 8
        // - 1.
        std::uint8_t bits[CAchievementManager::kFinishedBytes] = {};
        for (int b : finishedBits) bits[b / 8] |= static_cast<std::uint8_t>(1u << (b % 8));
        manager.OnAchieveSelect(bits, progressRecords);
    }
    std::vector<std::wstring> AlarmTexts() const {
        std::vector<std::wstring> out;
        // The alarm list may hold other kinds of message, so the texts are picked by the window's
        // alarm type and keep the order of the list.
        for (const PendingMessageAlarm& a : alarms.GetPending())
            if (a.type == AchievementDialog_cl::kAlarmType) out.push_back(a.text);
        return out;
    }
    std::vector<std::wstring> Announced() const {
        std::vector<std::wstring> out;
        for (const UiMovie::JournalEntry& e : Calls("SetAchievementAlamOpen")) {
            // The announcement belongs to the panel's movie value, not to one of the window's
            // clips, so the path is checked for each entry and not just the text.
            EXPECT_EQ(e.path, GetInGamePanelValue()->GetGFxValue().GetPath()) << "on the panel's value";
            out.push_back(e.Arg(0).GetStringW());
        }
        return out;
    }

    // References to the shared instances, not copies: what a test does to them is what the window
    // sees.
    CAchievementManager& manager = CAchievementManager::GetInstance();
    CGeneralMessageAlarmManager& alarms = CGeneralMessageAlarmManager::GetInstance();
    InGamePanel_cl* panel = nullptr;
    VScaleformMovieInstance* movie = nullptr;
    AchievementDialog_cl* window = nullptr;
    // The last three are handles to the same arrays the clips carry, so rows the window adds can
    // be read here without going through the clips.
    Value root, progress, rows, shareMain, shareSub;
};

// A count or goal of -1 means there is nothing to count: the text stays empty and the bar is full.
// Past the goal the text keeps the real count, "7 / 5", while the percent stops at 100; 2 of 8
// gives 25.
TEST_F(AchievementWindow, RowsCarryTheirCountsPercentsAndTitles) {
    struct Case {
        const char* what;
        int current, target;
        const wchar_t* count;
        double percent;
    };
    const Case cases[] = {
        {"current -1", -1, 5, L"", 100}, {"target -1", 3, -1, L"", 100}, {"7 of 5", 7, 5, L"7 / 5", 100},
        {"current 0", 0, 5, L"0 / 5", 0}, {"2 of 8", 2, 8, L"2 / 8", 25},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so the row under test is at index 0 and the size must be exactly
        // 1.
        rows.ClearElements();
        window->AddAchievementRow(0, kFirstId, 0, 1, c.current, c.target, false);
        ASSERT_EQ(rows.GetArraySize(), 1u) << c.what;
        EXPECT_EQ(Member(rows, 0, "strCount").GetStringW(), c.count) << c.what;
        EXPECT_EQ(Member(rows, 0, "strProgress").GetNumber(), c.percent) << c.what;
    }
    // Neither title: one blank; the script row's texts; the row's values.
    EXPECT_EQ(Member(rows, 0, "strTitle").GetStringW(), L" ");
    // Script id 1 of the achievement row leads to these texts, which SetUp loaded.
    EXPECT_EQ(Member(rows, 0, "strName").GetStringW(), L"First steps");
    EXPECT_EQ(Member(rows, 0, "strDesc").GetStringW(), L"Walk");
    EXPECT_EQ(Member(rows, 0, "strIcon").GetStringW(), L"ach1000.png");
    EXPECT_EQ(Member(rows, 0, "strGold").GetStringW(), L"100");
    EXPECT_EQ(Member(rows, 0, "nId").GetNumber(), kFirstId);
    // An id added again leaves its old place and goes to the end.
    window->AddAchievementRow(0, kFirstId + 1, 0, 1, 1, 2, false);
    // The array held 1000 then 1001; adding 1000 again gives 1001 then 1000 and not three rows.
    // The fourth argument ends up as nBtnIndex.
    window->AddAchievementRow(0, kFirstId, 1, 2, -1, -1, true);
    ASSERT_EQ(rows.GetArraySize(), 2u);
    EXPECT_EQ(Member(rows, 0, "nId").GetNumber(), kFirstId + 1);
    EXPECT_EQ(Member(rows, 1, "nId").GetNumber(), kFirstId);
    EXPECT_EQ(Member(rows, 1, "nBtnIndex").GetNumber(), 2);
    // The last argument asks for the list to be redrawn. Of all the rows added so far one passed
    // true, so a long fill can add its rows first and redraw once.
    EXPECT_EQ(Calls("UpdateAchievementList").size(), 1u) << "only the row asking for it";
    // No row for the id, a category of 7: nothing.
    window->AddAchievementRow(0, 9999, 0, 1, 1, 2, false);
    // Id 1002 does have a table row, so it is the category that gets this call refused.
    window->AddAchievementRow(7, kFirstId + 2, 0, 1, 1, 2, false);
    EXPECT_EQ(rows.GetArraySize(), 2u);
}

// Counts reach the movie in two layouts: the count call has the overall total as argument 0 and
// category n as argument n + 1, while the progress, icon and mark calls have category n as
// argument n. The test first has nothing to claim and then two rows that can be claimed.
TEST_F(AchievementWindow, TheRebuildCountsRewardedAndClaimableRowsPerCategory) {
    // 3 rewarded and 2 claimable in category 0 (40 rows); category 1 has none.
    Select({0, 1, 2}, {{kFirstId + 3, 1}, {kFirstId + 4, 1}, {kFirstId + 5, 0}});
    // The counts 1, 1 and 0 are all below the goal of 2, so at this point three rows are in
    // progress and none can be claimed.
    window->RefreshAchievementList(true);
    auto counts = Calls("SetAchievementTabButtonCount");
    ASSERT_EQ(counts.size(), 1u);
    // 40 rows of category 0 and the one of category 2 make 41.
    EXPECT_EQ(counts[0].Arg(0).GetStringW(), L"3 / 41");
    EXPECT_EQ(counts[0].Arg(1).GetStringW(), L"3 / 40");
    EXPECT_EQ(Calls("SetSelectAchievementCategory")[0].Arg(0).GetNumber(), 1) << "nothing claimable: button 1";
    // The other 35 achievements have neither a record nor a finished bit and are not listed.
    ASSERT_EQ(rows.GetArraySize(), 6u) << "three in progress, three rewarded";

    UiMovie::ClearJournal();
    // Both reach 2 of 2, which makes them claimable without setting their finished bits.
    manager.OnAchieveUpdate({{kFirstId + 3, 2}, {kFirstId + 4, 2}});
    window->RefreshAchievementList(true);
    counts = Calls("SetAchievementTabButtonCount");
    ASSERT_EQ(counts.size(), 1u);
    EXPECT_EQ(counts[0].Arg(0).GetStringW(), L"3 / 41") << "the overall count: rewarded only";
    EXPECT_EQ(counts[0].Arg(1).GetStringW(), L"5 / 40") << "category 0: rewarded and claimable";
    EXPECT_EQ(counts[0].Arg(2).GetStringW(), L"0 / 0");
    const auto progressCall = Calls("SetAchievementTabButtonProgress");
    ASSERT_EQ(progressCall.size(), 1u);
    // 5 * 100 / 40 is 12.5, and the fraction is cut.
    EXPECT_EQ(progressCall[0].Arg(0).GetNumber(), 12) << "5 of 40";
    // Category 1 has a total of 0; the percent must come out as 0 and not from a division by that
    // total.
    EXPECT_EQ(progressCall[0].Arg(1).GetNumber(), 0) << "a category without rows";
    const auto icons = Calls("SetAchievementTabButtonIcon");
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0].Arg(1).GetStringW(), L"") << "no emblem without rows";
    const auto marks = Calls("SetAchievementTabButtonNewMark");
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_TRUE(marks[0].Arg(0).GetBool());
    EXPECT_FALSE(marks[0].Arg(1).GetBool());
    // The tab text carries the number of claimable rows, here 1003 and 1004.
    EXPECT_EQ(Calls("SetTabText")[0].Arg(0).GetNumber(), 2);
    // The claimable ones come first with button 0 and their goal as count.
    EXPECT_EQ(Member(rows, 0, "nId").GetNumber(), kFirstId + 3);
    EXPECT_EQ(Member(rows, 0, "nBtnIndex").GetNumber(), 0);
    EXPECT_EQ(Member(rows, 0, "strCount").GetStringW(), L"2 / 2");

    // With the share tab selected no category is selected.
    Fire("onGameprogressWindowChangeTab", {Value(1)});
    // Cleared after the tab change, so the check below concerns the rebuild alone.
    UiMovie::ClearJournal();
    window->RefreshAchievementList(true);
    EXPECT_TRUE(Calls("SetSelectAchievementCategory").empty());
}

// A rebuild clears the list and fills it again, but puts back the row objects it already made when
// their state is unchanged. The test holds on to the old objects and compares identity, since
// equal contents would not show whether a row was reused.
TEST_F(AchievementWindow, ARebuildShowsAgainTheRowsWhoseStateDidNotChange) {
    Select({0}, {{kFirstId + 1, 1}, {kFirstId + 2, 0}});
    window->RefreshAchievementList(false);
    ASSERT_EQ(rows.GetArraySize(), 3u);
    // Reads the fixture's current array at each call, so it also works after LoadMovie has
    // replaced that array.
    const auto element = [&](std::uint32_t index) {
        Value out;
        rows.GetElement(index, &out);
        return out;
    };
    // The order of the list is in progress, untouched, rewarded: ids 1001, 1002 and 1000.
    const Value inProgress = element(0), untouched = element(1), rewarded = element(2);
    ASSERT_EQ(Member(rows, 0, "nId").GetNumber(), kFirstId + 1);

    UiMovie::ClearJournal();
    window->RefreshAchievementList(false);
    ASSERT_EQ(rows.GetArraySize(), 3u);
    EXPECT_TRUE(element(0).IsSameObject(inProgress));
    EXPECT_TRUE(element(1).IsSameObject(untouched));
    EXPECT_TRUE(element(2).IsSameObject(rewarded));
    EXPECT_TRUE(Calls("CreateObject").empty()) << "nothing changed, nothing made";
    // Reusing objects does not skip the redraw: the list is still cleared once and updated once.
    EXPECT_EQ(Calls("ClearList").size(), 1u);
    EXPECT_EQ(Calls("UpdateAchievementList").size(), 1u);

    // A count changed: that row is made anew, with the new count.
    manager.OnAchieveUpdate({{kFirstId + 2, 1}});
    // Id 1002 goes from 0 to 1 of 2. It keeps its place, gets a new object, and its neighbour
    // keeps the old one.
    window->RefreshAchievementList(false);
    ASSERT_EQ(rows.GetArraySize(), 3u);
    EXPECT_EQ(Member(rows, 1, "nId").GetNumber(), kFirstId + 2);
    EXPECT_EQ(Member(rows, 1, "strCount").GetStringW(), L"1 / 2");
    EXPECT_FALSE(element(1).IsSameObject(untouched));
    EXPECT_TRUE(element(0).IsSameObject(inProgress));

    // A row the change sets changed in place: the rebuild writes what the
    // manager holds.
    manager.OnAchieveUpdate({{kFirstId + 1, 2}});
    // The fill writes the new count into the existing row object first. The rebuild must then not
    // take that object as current, since 1001 has also changed from in progress to claimable and
    // needs button 0.
    window->FillAchievementList(false);
    window->RefreshAchievementList(false);
    ASSERT_EQ(rows.GetArraySize(), 3u);
    EXPECT_EQ(Member(rows, 0, "nId").GetNumber(), kFirstId + 1) << "claimable first";
    EXPECT_EQ(Member(rows, 0, "nBtnIndex").GetNumber(), 0);
    EXPECT_EQ(Member(rows, 0, "strCount").GetStringW(), L"2 / 2");

    // The text-id display marks the names of every row made again.
    CGeneral::GetInstance().m_byShowTextId = 1;
    window->RefreshAchievementList(false);
    // Put back before the expectations, because the flag sits in a shared object and would mark
    // the names in later tests.
    CGeneral::GetInstance().m_byShowTextId = 0;
    // The number in brackets is the script id 1, not the achievement id 1000.
    EXPECT_EQ(Member(rows, 2, "strName").GetStringW(), L"First steps[ID:1]");
    // Switching the display off must renew the names as well, or the reused rows would keep their
    // marks.
    window->RefreshAchievementList(false);
    EXPECT_EQ(Member(rows, 2, "strName").GetStringW(), L"First steps");

    // A movie loaded again gets objects of its own.
    const Value before = element(2);
    // The callbacks are registered again before LoadMovie, because its load events are what hand
    // the new clips to the window.
    window->UnregisterCallbacks();
    window->RegisterCallbacks();
    LoadMovie();
    window->RefreshAchievementList(false);
    ASSERT_EQ(rows.GetArraySize(), 3u);
    EXPECT_FALSE(element(2).IsSameObject(before));
}

// The change sets have two ways out: a row that is in the array is changed there without a call,
// and a row that is not goes to the movie through SelectedChangeList. Either way the array does
// not grow.
TEST_F(AchievementWindow, AnUpdateForAMissingRowGoesToTheMovieAsAChange) {
    Select({}, {{kFirstId, 0}, {kOther, 0}});
    window->RefreshAchievementList(false);
    ASSERT_EQ(rows.GetArraySize(), 2u);
    manager.OnAchieveUpdate({{kFirstId, 1}});
    UiMovie::ClearJournal();
    window->FillAchievementList(false);
    EXPECT_EQ(Member(rows, 0, "strCount").GetStringW(), L"1 / 2") << "a row in the array is changed in place";
    EXPECT_EQ(Member(rows, 0, "strProgress").GetNumber(), 50);
    EXPECT_TRUE(Calls("SelectedChangeList").empty());
    // Emptied by the fill, so the same change is not sent again next time.
    EXPECT_TRUE(manager.GetUpdated().empty()) << "the change sets are emptied";

    // Takes the rows away on the movie side while the manager still holds both records.
    rows.ClearElements();
    manager.OnAchieveUpdate({{kOther, 1}});
    UiMovie::ClearJournal();
    window->FillAchievementList(false);
    const auto changes = Calls("SelectedChangeList");
    ASSERT_EQ(changes.size(), 1u);
    // The change carries the id, the count text and the percent: 1 of 2 is 50.
    EXPECT_EQ(changes[0].Arg(0).GetNumber(), kOther);
    EXPECT_EQ(changes[0].Arg(1).GetStringW(), L"1 / 2");
    EXPECT_EQ(changes[0].Arg(2).GetNumber(), 50);
    EXPECT_EQ(changes[0].Arg(3).GetNumber(), 1);
    EXPECT_EQ(rows.GetArraySize(), 0u);
}

TEST_F(AchievementWindow, AMovieLoadedAgainGetsItsRowsAndTexts) {
    Select({}, {{kFirstId, 0}});
    window->Open(nullptr);
    ASSERT_EQ(rows.GetArraySize(), 1u);
    EXPECT_EQ(Calls("SetTitleText").size(), 1u);
    window->Close();
    // Unloaded: the arrays are released; rows go nowhere.
    window->UnregisterCallbacks();
    // With the callbacks unregistered the window has let go of the array, so the call must leave
    // the old one at its single row.
    window->AddAchievementRow(0, kFirstId + 1, 0, 1, 0, 2, false);
    EXPECT_EQ(rows.GetArraySize(), 1u);
    window->RegisterCallbacks();
    // Keeps the first array reachable, because LoadMovie is about to replace the fixture's handle.
    const Value oldRows = rows;
    LoadMovie();
    UiMovie::ClearJournal();
    window->Open(nullptr);
    // The texts belong to the loaded movie, not to the window's lifetime, so a new movie needs
    // them even though the window has sent them before.
    EXPECT_EQ(Calls("SetTitleText").size(), 1u) << "the texts again";
    window->RefreshAchievementList(false);
    EXPECT_EQ(rows.GetArraySize(), 1u) << "the new array gets the rows";
    // Still one row, so nothing was written to the array of the unloaded movie.
    EXPECT_EQ(oldRows.GetArraySize(), 1u);
    EXPECT_FALSE(rows.IsSameObject(oldRows));
    window->Close();
}

// Two completions wait together. The first frame announces the later one, and the earlier one
// follows after three seconds, both on the panel and in the message alarms.
TEST_F(AchievementWindow, CompletionsAreAnnouncedThreeSecondsApartNewestFirst) {
    Select({}, {{kFirstId, 1}, {kOther, 1}});
    manager.OnAchieveUpdate({{kFirstId, 2}});
    manager.OnAchieveUpdate({{kOther, 2}});
    ASSERT_TRUE(window->IsAlarmRunning());
    UiMovie::ClearJournal();
    // No waiting time comes before the first announcement; one short frame is enough.
    window->Update(0.016f);
    EXPECT_EQ(Announced(), std::vector<std::wstring>{L"Far"}) << "the later completion first";
    EXPECT_EQ(AlarmTexts(), std::vector<std::wstring>{L"Far"});
    // 1/64 is exact in binary, so the summed frame times have no rounding error: 180 frames are
    // 2.8125 s, still below 3 s.
    for (int i = 0; i < 180; ++i) window->Update(1.0f / 64.0f);  // 2.8 s
    EXPECT_EQ(Announced().size(), 1u);
    // 20 more frames add 0.3125 s and bring the sum to 3.125 s.
    for (int i = 0; i < 20; ++i) window->Update(1.0f / 64.0f);  // past 3 s
    EXPECT_EQ(Announced(), (std::vector<std::wstring>{L"Far", L"First steps"}));
    EXPECT_EQ(AlarmTexts(), (std::vector<std::wstring>{L"Far", L"First steps"}));
    EXPECT_TRUE(manager.GetNewlyCompleted().empty());
    // 6.25 s more, over two further intervals, to show that an empty queue repeats nothing.
    for (int i = 0; i < 400; ++i) window->Update(1.0f / 64.0f);
    EXPECT_EQ(Announced().size(), 2u);
}

TEST_F(AchievementWindow, OpeningDropsWaitingCompletionsAndOpenOnesAreNotAnnounced) {
    Select({}, {{kFirstId, 1}, {kOther, 1}, {kFirstId + 1, 1}});
    manager.OnAchieveUpdate({{kFirstId, 2}});
    // Opening throws the waiting completion away, since the player now sees the list itself.
    window->Open(nullptr);
    UiMovie::ClearJournal();
    // 300 frames are about 4.7 s, longer than the interval, so a completion still waiting would
    // have been announced.
    for (int i = 0; i < 300; ++i) window->Update(1.0f / 64.0f);
    EXPECT_TRUE(Announced().empty()) << "dropped when the window opened";
    manager.OnAchieveUpdate({{kOther, 2}});
    for (int i = 0; i < 300; ++i) window->Update(1.0f / 64.0f);
    EXPECT_TRUE(Announced().empty()) << "completed while open";
    EXPECT_TRUE(AlarmTexts().empty());
    window->Close();
}

TEST_F(AchievementWindow, EnterConfirmsOnlyAVisibleRewardPopup) {
    window->Open(nullptr);
    Value popup;
    root.GetMovie()->CreateObject(&popup);
    popup.SetMember("visible", Value(true));
    // The window looks for the popup on the progress clip. The member refers to the same object as
    // the local handle, so changing "visible" below reaches the window without setting the member
    // again.
    progress.SetMember("RewardPopUp", popup);
    UiMovie::ClearJournal();
    // The return value tells the caller whether the key was used up by the popup.
    EXPECT_TRUE(window->OnEnterKey());
    EXPECT_EQ(Calls("DispatchRewardOkEvent").size(), 1u);
    popup.SetMember("visible", Value(false));
    UiMovie::ClearJournal();
    EXPECT_FALSE(window->OnEnterKey());
    EXPECT_TRUE(Calls("DispatchRewardOkEvent").empty());
    // Made visible again so that the refusal below can come from the closed window alone.
    popup.SetMember("visible", Value(true));
    window->Close();
    EXPECT_FALSE(window->OnEnterKey()) << "closed";
}

// A whole percent has no decimals, "50"; others have two, cut and not rounded, so 99.999 stays
// below 100 as "99.99". The separator is read from the general settings at each call.
TEST_F(AchievementWindow, SharePercentTextsAndLevelLimit) {
    EXPECT_EQ(AchievementDialog_cl::SharePercentText(50.0f), L"50");
    EXPECT_EQ(AchievementDialog_cl::SharePercentText(99.999f), L"99.99");
    CGeneral::GetInstance().m_wstrDecimalSeparator = L",";
    EXPECT_EQ(AchievementDialog_cl::SharePercentText(12.5f), L"12,50");
    CGeneral::GetInstance().m_wstrDecimalSeparator = L".";
    // nLevel must come from the last argument, 5; the 7 among the earlier arguments would show a
    // mix-up.
    window->FillShareSubList(34, 0, L"Crypt", 7, 12.5f, 1, 5);
    ASSERT_EQ(shareSub.GetArraySize(), 1u);
    EXPECT_EQ(Member(shareSub, 0, "nLevel").GetNumber(), 5);
    EXPECT_EQ(Member(shareSub, 0, "strProgress").GetStringW(), L"12.50");
    window->SelectShareSubList(34, L"Crypt", L"", 7, 12.5f, 1, 5);
    const auto changed = Calls("SelectedChangeList");
    // One call in total, so filling the list did not send a change and selecting did.
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].Arg(2).GetNumber(), 5);
    window->FillShareMainList(5, L"Season", L"Harbour", 50.0f, 0);
    ASSERT_EQ(shareMain.GetArraySize(), 1u);
    EXPECT_EQ(Member(shareMain, 0, "strProgress").GetStringW(), L"50");
}

// A reward row names up to five rewards by kind and id. Kind 1 is an item id; kind 2 is the key of
// a reward row that holds one item for each class, which is why the test needs a local player.
TEST_F(AchievementWindow, TheRewardPopupFillsFiveSlotsAndShows) {
    qmtest::ScopedLocalPlayer player;
    TB_ITEM sword{}, axe{};
    sword.key = 501, sword.scriptId = 1, sword.attachKind = 2;
    axe.key = 502, axe.scriptId = 2;
    qmtest::LoadTableRows<TB_ITEM>({sword, axe});
    TB_ITEM_SCRIPT swordScript{}, axeScript{};
    swordScript.key = 1, swordScript.iconName = L"sword";
    axeScript.key = 2, axeScript.iconName = L"axe";
    qmtest::LoadTableRows<TB_ITEM_SCRIPT>({swordScript, axeScript});
    TB_QUEST_REWARD byClass{};
    byClass.key = 80;
    // The class items are indexed from 0 but classes count from 1: index 2 is class 3, the one
    // that gets the axe.
    for (std::uint32_t c = 0; c < 9; ++c) byClass.classItemId[c] = c == 2 ? 502 : 501;
    qmtest::LoadTableRows<TB_QUEST_REWARD>({byClass});
    TB_DS_POINT empty{}, items{};
    empty.key = 1;
    items.key = 2;
    items.rewardKinds[0] = 1, items.rewardIds[0] = 501, items.rewardCounts[0] = 3;  // a plain item
    items.rewardKinds[1] = 2, items.rewardIds[1] = 80, items.rewardCounts[1] = 1;   // the class's item
    qmtest::LoadTableRows<TB_DS_POINT>({empty, items});

    window->SetRewardPopup(1);
    auto popup = Calls("SetRewardPopup");
    ASSERT_EQ(popup.size(), 1u);
    // One leading argument and five slots of five. Slot s has its texts at s * 5 + 1 to s * 5 + 3
    // and its numbers at s * 5 + 4 and s * 5 + 5, so slot 1 takes 6 to 10.
    ASSERT_EQ(popup[0].args.size(), 26u);
    // Unused slots must be filled with empty texts and zeros, because the argument count is fixed.
    for (int s = 0; s < 5; ++s) {
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(popup[0].Arg(s * 5 + i).GetStringW(), L"") << s;
        EXPECT_EQ(popup[0].Arg(s * 5 + 4).GetNumber(), 0) << s;
        EXPECT_EQ(popup[0].Arg(s * 5 + 5).GetNumber(), 0) << s;
    }
    ASSERT_EQ(Calls("SetRewardPopupVisible").size(), 1u);
    EXPECT_TRUE(Calls("SetRewardPopupVisible")[0].Arg(0).GetBool());

    // Class 1 reads index 0, the sword, and class 3 reads index 2, the axe. Slot 0 is the same for
    // both.
    for (int playerClass : {1, 3}) {
        player->SetClass(playerClass);
        UiMovie::ClearJournal();
        window->SetRewardPopup(2);
        popup = Calls("SetRewardPopup");
        ASSERT_EQ(popup.size(), 1u);
        EXPECT_EQ(popup[0].Arg(1).GetStringW(), L"sword.png");
        // The fourth argument of a slot is the count and the fifth the item id, here 3 of item
        // 501.
        EXPECT_EQ(popup[0].Arg(4).GetNumber(), 3);
        EXPECT_EQ(popup[0].Arg(5).GetNumber(), 501);
        EXPECT_EQ(popup[0].Arg(10).GetNumber(), playerClass == 3 ? 502 : 501) << playerClass;
        EXPECT_EQ(popup[0].Arg(6).GetStringW(), playerClass == 3 ? L"axe.png" : L"sword.png");
    }
    UiMovie::ClearJournal();
    window->SetRewardPopup(9);
    EXPECT_TRUE(Calls("SetRewardPopup").empty()) << "no row: nothing";
}

}  // namespace
}  // namespace achievement_window_test

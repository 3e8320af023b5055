// The achievement window's list callbacks over the movie journal and the
// socket's sent requests: the tab, the reward tooltips (the class's quest
// reward, the raw value otherwise), the reward and share-point reward
// requests, the reward popup and the leave callbacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Manager/CSharePointManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Support/LocalPlayer.h"
#include "Support/TableRows.h"
#include "Table/Rows/TB_ACHIEVEMENT.h"
#include "Table/Rows/TB_DS_POINT.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_QUEST_REWARD.h"
#include "UI/Dialog/Character/AchievementDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace achievement_list_callbacks_test {
namespace {

using Scaleform::GFx::Value;
using Sent = std::vector<std::pair<std::uint8_t, std::uint8_t>>;

// Item keys used as rewards. Each has its own script row, so the name in a tooltip header tells
// which one was chosen: kFirst gives "Reward1" and kPlan "Reward5".
constexpr std::uint32_t kFirst = 4001, kSecond = 4002, kClassThree = 4003, kRaw = 4004, kPlan = 4005;

// The classify id picks the plain row (1) or the recipe row (2), and the script id picks the name.
// Both must exist in the tables loaded by SetUp.
TB_ITEM RewardItem(std::uint32_t key, std::uint32_t classify, std::uint32_t script) {
    TB_ITEM r{};
    r.key = key;
    r.classifyId = classify;
    r.scriptId = script;
    return r;
}

// An achievement has two rewards, each a kind and a value. With kind 1 the value is an item key;
// with kind 2 it is the key of a quest reward row, which holds one item per class.
TB_ACHIEVEMENT Achievement(std::uint32_t key, std::uint8_t k1, std::uint32_t v1, std::uint8_t k2, std::uint32_t v2) {
    TB_ACHIEVEMENT r{};
    r.key = key;
    r.rewardKind[0] = k1;
    r.rewardKind[1] = k2;
    r.rewardValue[0] = v1;
    r.rewardValue[1] = v2;
    return r;
}

// Fixture around the achievement window and the tooltip it writes to. Tests fire movie callbacks
// and then read the tooltip calls in the journal, the state flags of both windows and the socket's
// sent requests. No server is started, since recording a request is enough for the checks.
class AchievementListCallbacks : public uitest::UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        UIManager::SetCurrentPanel(panel);
        movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        const Value root = UiMovie::Root(movie);
        UiMovie::FireExternalInterface(movie, "onLoadGameContainer", {root});
        tooltip = panel->GetDialogAs<ToolTip_cl>(ToolTip_cl::kWindowIndex);
        ASSERT_NE(tooltip, nullptr);
        // Loads three tooltip clips, tip1 to tip3, each with its number. Headers counts calls on
        // tip1 alone.
        for (int i = 1; i <= 3; ++i)
            UiMovie::FireExternalInterface(movie, "onLoadTooltip",
                                           {UiMovie::AddClip(root, ("tip" + std::to_string(i)).c_str()), Value(i)});
        // Either the sub-movies load now or the window was loaded before; both are fine. Index 38
        // is the achievement window fetched below.
        ASSERT_TRUE(panel->LoadDialogSubMovies(38) || panel->GetDialog(38)->IsLoaded());
        UiMovie::FireExternalInterface(movie, "onLoadGameprogressWindow",
                                       {UiMovie::AddClip(root, "onLoadGameprogressWindow")});
        window = panel->GetDialogAs<AchievementDialog_cl>(38);
        ASSERT_NE(window, nullptr);
        window->SetToolTip(tooltip);

        TB_ITEM_CLASSIFY plain{};
        plain.key = 1;
        plain.equipSlot = 3;
        plain.itemKind = 5;
        // Copied from the plain row so that the two differ just in key and item kind, which ties
        // the recipe case to kind 28 alone.
        TB_ITEM_CLASSIFY recipe = plain;
        recipe.key = 2;
        recipe.itemKind = 28;
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({plain, recipe});
        std::vector<TB_ITEM_SCRIPT> scripts;
        for (std::uint32_t key = 1; key <= 5; ++key) {
            TB_ITEM_SCRIPT s{};
            s.key = key;
            s.iconName = L"Icon";
            s.markedText = L"Reward" + std::to_wstring(key);
            s.description = L"About";
            scripts.push_back(s);
        }
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>(scripts);
        qmtest::LoadTableRows<TB_ITEM>({RewardItem(kFirst, 1, 1), RewardItem(kSecond, 1, 2),
                                        RewardItem(kClassThree, 1, 3), RewardItem(kRaw, 1, 4),
                                        RewardItem(kPlan, 2, 5)});
        TB_QUEST_REWARD reward{};
        reward.key = 70;
        // The array counts from 0 and classes from 1, so index 2 belongs to class 3. The other
        // eight entries hold kFirst, which makes a wrong index show up as "Reward1".
        for (std::uint32_t c = 0; c < 9; ++c) reward.classItemId[c] = c == 2 ? kClassThree : kFirst;
        qmtest::LoadTableRows<TB_QUEST_REWARD>({reward});
        // 500 has two plain items. 501 points to quest reward row 70 and has an empty second
        // reward. 502 names kRaw as a quest reward row that does not exist, so the window must
        // fall back to 4004 as an item key.
        qmtest::LoadTableRows<TB_ACHIEVEMENT>({Achievement(500, 1, kFirst, 1, kSecond),
                                               Achievement(501, 2, 70, 1, 0),
                                               Achievement(502, 2, kRaw, 1, kPlan)});
        TB_DS_POINT point{};
        point.key = 1;
        qmtest::LoadTableRows<TB_DS_POINT>({point});
        // Last step of set-up, so requests and journal entries from loading are not counted by the
        // tests.
        Socket().m_SentRequests.clear();
        UiMovie::ClearJournal();
    }
    // The tooltip is taken down while the item tables are still filled, and the share point
    // manager is released because one test adds a district to it. The tooltip is null if SetUp
    // stopped early.
    void TearDown() override {
        if (tooltip) tooltip->RemoveTooltip(true);
        CSharePointManager::GetInstance().Release();
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
        qmtest::LoadTableRows<TB_QUEST_REWARD>({});
        qmtest::LoadTableRows<TB_ACHIEVEMENT>({});
        qmtest::LoadTableRows<TB_DS_POINT>({});
        UIManagerTest::TearDown();
    }
    static CQMSocket& Socket() { return CPacketParser::GetInstance().GetSocket(); }
    void Fire(const char* name, const std::vector<Value>& args) { UiMovie::FireExternalInterface(movie, name, args); }
    // The item names of the tooltip headers since the last clear.
    static std::vector<std::string> Headers() {
        std::vector<std::string> out;
        for (const UiMovie::JournalEntry& e : UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "SetFashionProperties")) {
            if (e.path.find("tip1") == std::string::npos) continue;
            const std::wstring name = e.Arg(1).GetStringW();
            out.emplace_back(name.begin(), name.end());
        }
        return out;
    }
    // Removes the old tooltip before clearing the journal, so Headers sees the result of this one
    // hover. The id is a double because the movie passes numbers that way and one case uses 12.9.
    void Hover(double id, int selector) {
        tooltip->RemoveTooltip(true);
        UiMovie::ClearJournal();
        Fire("onOverAchievementListSlot", {Value(id), Value(selector)});
    }

    InGamePanel_cl* panel = nullptr;
    VScaleformMovieInstance* movie = nullptr;
    ToolTip_cl* tooltip = nullptr;
    AchievementDialog_cl* window = nullptr;
};

TEST_F(AchievementListCallbacks, TheHoveredSlotShowsItsRewardByTheSelectorAndTheClass) {
    qmtest::ScopedLocalPlayer player;
    struct Case {
        const char* what;
        int playerClass;
        double id;
        int selector;
        std::vector<std::string> headers;
    };
    // Selector 1 means the first reward, while 0 and 2 both give the second. For class 3,
    // achievement 501 leads to row 70, index 2, item 4003 and so "Reward3". A value of 0 or an
    // unknown achievement shows nothing.
    const Case cases[] = {
        {"selector 1: the first reward", 1, 500, 1, {"Reward1"}},
        {"selector 2: the second", 1, 500, 2, {"Reward2"}},
        {"selector 0: the second", 1, 500, 0, {"Reward2"}},
        {"class 3: the third item of the quest reward row", 3, 501, 1, {"Reward3"}},
        {"a missing quest reward row: the raw value", 3, 502, 1, {"Reward4"}},
        {"a reward value of 0", 1, 501, 2, {}},
        {"an unknown achievement", 1, 999, 1, {}},
        {"a class outside 1 to 9: the raw value", 12, 502, 1, {"Reward4"}},
        {"12.9 is achievement 12 (unknown)", 1, 12.9, 1, {}},
    };
    for (const Case& c : cases) {
        player->SetClass(c.playerClass);
        // Clears the flag left by the case before, so the check below can demand that it is set
        // exactly when a header was shown.
        window->SetState(0);
        Hover(c.id, c.selector);
        EXPECT_EQ(Headers(), c.headers) << c.what;
        EXPECT_EQ((window->GetState() & eDialogState_ToolTipShown) != 0, !c.headers.empty()) << c.what;
    }
    // A recipe reward (kind 28) and the leave callback.
    Hover(502, 2);
    EXPECT_EQ(Headers(), std::vector<std::string>{"Reward5"});
    EXPECT_EQ(tooltip->GetState(), ToolTip_cl::eTooltipState_Item);
    Fire("onOutAchievementListSlot", {});
    EXPECT_EQ(tooltip->GetState(), ToolTip_cl::eTooltipState_None);
    EXPECT_EQ(window->GetState() & eDialogState_ToolTipShown, 0u);
    // Without a tooltip window nothing changes.
    window->SetToolTip(nullptr);
    window->SetState(0);
    Hover(500, 1);
    EXPECT_TRUE(Headers().empty());
    EXPECT_EQ(window->GetState(), 0u);
}

TEST_F(AchievementListCallbacks, RewardItemHoversSetTheirFlagsOnlyForAKnownItem) {
    window->SetState(0);
    Fire("onOverRewardItem", {Value(9999)});
    EXPECT_EQ(window->GetState(), 0u);
    Fire("onOverRewardItem", {Value(static_cast<double>(kFirst))});
    // A known item sets two flags, one for the hovered reward and one for the visible tooltip.
    // With no tooltip window, at the end of this test, the hover flag is set alone.
    EXPECT_EQ(window->GetState(), AchievementDialog_cl::kOverRewardItem | eDialogState_ToolTipShown);
    EXPECT_EQ(Headers(), std::vector<std::string>{"Reward1"});
    Fire("onOutRewardItem", {});
    EXPECT_EQ(window->GetState(), 0u);
    EXPECT_EQ(tooltip->GetState(), ToolTip_cl::eTooltipState_None);
    window->SetToolTip(nullptr);
    Fire("onOverRewardItem", {Value(static_cast<double>(kFirst))});
    EXPECT_EQ(window->GetState(), AchievementDialog_cl::kOverRewardItem);
}

TEST_F(AchievementListCallbacks, ButtonsSendTheirRequestsWithTheirArgumentCounts) {
    Fire("onClickAchievementListBtn", {Value(500), Value(1)});
    EXPECT_TRUE(Socket().m_SentRequests.empty());
    // The call above with two arguments was ignored. This one has the right count, and its
    // fraction does not stop the request.
    Fire("onClickAchievementListBtn", {Value(500.7)});
    EXPECT_EQ(Socket().m_SentRequests, (Sent{{3, 116}}));
    Socket().m_SentRequests.clear();

    // Share ids the manager does not know send nothing; a missing argument
    // never reaches the handler.
    Fire("onClickShareListBtn_District", {Value(5)});
    Fire("onClickShareListBtn_Maze", {Value(5)});
    Fire("onClickShareListBtn_Maze", {});
    EXPECT_TRUE(Socket().m_SentRequests.empty());
    SharePointRecord district;
    district.id = 1;
    CSharePointManager::GetInstance().UpsertDistrict(district);
    Fire("onClickShareListBtn_District", {Value(1)});
    Fire("onClickShareListBtn_Maze", {Value(1)});
    // The one record added through UpsertDistrict is enough for both buttons, and both send the
    // same pair.
    EXPECT_EQ(Socket().m_SentRequests, (Sent{{3, 99}, {3, 99}}));
}

TEST_F(AchievementListCallbacks, TheTabAndTheRewardPopupTakeTruncatedNumbers) {
    Fire("onGameprogressWindowChangeTab", {Value(12.9)});
    EXPECT_EQ(window->GetCurrentTab(), 12);
    Fire("onGameprogressWindowChangeTab", {Value(3), Value(4)});
    // The call with two arguments is ignored, so the tab stays at 12 instead of changing to 3.
    EXPECT_EQ(window->GetCurrentTab(), 12);
    for (const char* name : {"OnShareRewardClickBtn_Maze", "OnShareRewardClickBtn_District"}) {
        // Cleared for each callback name, otherwise the second round would count the first one's
        // popup calls as well.
        UiMovie::ClearJournal();
        Fire(name, {Value(7)});  // no row
        EXPECT_TRUE(UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "SetRewardPopup").empty()) << name;
        // The number is cut to 16 bits: 65537 - 65536 = 1, the one row that SetUp loads.
        Fire(name, {Value(65537)});
        // 65537 is row 1: the title and five empty slots, then shown.
        const auto calls = UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "SetRewardPopup");
        ASSERT_EQ(calls.size(), 1u) << name;
        // One title plus five slots of five values makes 1 + 5 * 5 = 26; the arguments of empty
        // slots are still sent.
        EXPECT_EQ(calls[0].args.size(), 26u) << name;
        EXPECT_EQ(UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "SetRewardPopupVisible").size(), 1u) << name;
    }
}

}  // namespace
}  // namespace achievement_list_callbacks_test

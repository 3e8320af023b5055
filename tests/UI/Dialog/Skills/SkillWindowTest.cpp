// The skill window over the movie journal and the bytes a loopback server
// receives: its callbacks, the first opening's texts, the preview bitmaps,
// the quick-slot bar around the window, the tabs, the close step's page
// requests and win motions, the skill sets and the skill pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <vector>
#include <unistd.h>

#include "Combat/CMySkillList.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "LoopbackServer.h"
#include "ScriptedSkills.h"
#include "Scene/PlayScene.h"
#include "Manager/CServerOptionManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/NetworkTestUtil.h"
#include "Network/TransportFixture.h"
#include "Network/Records/ItemRecords.h"
#include "Scene/ServerErrorReplies.h"
#include "Support/LocalPlayer.h"
#include "Support/ParserSocket.h"
#include "Support/TableRows.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_COMMON.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_DECK_BONUS.h"
#include "Table/Rows/TB_DIVERGENCE.h"
#include "Table/Rows/TB_SKILL_DIVIDE.h"
#include "Table/Rows/TB_SKILL.h"
#include "Table/Rows/TB_SKILL_SCRIPT.h"
#include "Table/Rows/TB_SKILL_SLOT_EXTEND.h"
#include "Table/Rows/TB_TOOLTIP_STRING.h"
#include "System/General.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "Table/Rows/TB_WIN_POSE.h"
#include "UI/Dialog/Hud/QuickMenuDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Skills/QuickSlotDialog_cl.h"
#include "UI/Dialog/Skills/SkillDialog_cl.h"
#include "Script/VGameHelper.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ScaleformListener.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"
#include "UI/Framework/VUserInterfaceMovie.h"
#include "Video/BandiVideo.h"
#include "UI/Framework/VUserInterfaceSlot.h"

namespace skill_window_test {

namespace skillwindowtest {
namespace {

using Scaleform::GFx::Value;
using UiMovie::EntryKind;

// The 32 names the window answers, in its table's order.
const std::vector<std::string> kCallbackNames = {
    "onLoadSkill", "onClickPointButton", "onLoadClassSkill", "onLoadSocialSkill", "onLoadEmoticonSkill",
    "onLoadVoiceRingSkill", "onLoadWinMotion", "onSkillChangeTab", "onInfoBtnClick", "onSubBtnClick",
    "onSubBtnMouseOut", "onSubBtnMouseOver", "onBonusDropdownMenuChange", "ClassSkillPadPosition",
    "onCashSkillSlotOpenEffectComplete", "onOverBreakSkill", "onChangeSkillPage", "onChangeSkillPageName",
    "onClickAllResetSkill", "onClickResetSkill", "onClickResetDivergenceSkill", "onOverSkillToggleOption",
    "onChangeSkillToggleOption", "onClickExpandSocialSlot", "onEndSocialSlotExpandMotion", "onOverSkillEmoticon",
    "onChangeEmoticonSlot", "onPlayVoiceRing", "onChangeVoiceRingSlot", "onClickWinMotionList", "onCheckWinMotion",
    "onClickAllRandomWinMotion",
};

// The order is the argument order of the window's "SetText" call, not numeric order: 7231 stands
// before 7229 and 1542 after 1548. SetUp makes a text row of each id.
constexpr std::uint32_t kRootTextIds[] = {56,   7201, 24529, 7216, 7217, 7218, 7219, 7220, 7221, 1516, 1517, 7224,
                                          7225, 7226, 7228,  7231, 7229, 1541, 1545, 1547, 1548, 1542, 1549};
// The arguments of the "SetTab" call, one text per tab, in tab order.
constexpr std::uint32_t kTabTextIds[] = {138, 1503, 148, 1518, 1519, 1540};
// The price item of the page-cost row with key 3. The page tests place different counts of it in
// the bag to be able or unable to pay.
constexpr std::uint32_t kPageItem = 880;
// Body text of the two learn boxes, 562 and 563. SetUp gives it the format "{0} for {1}", so a box
// reads "Slash for 2".
constexpr std::uint16_t kCostText = 9562;
// Body text of the reset box 7211, with the format "Back {0}".
constexpr std::uint16_t kResetCostText = 9563;

// Flattens a call's arguments into wide strings, so a whole text call can be compared with one
// expected list, including its length.
std::vector<std::wstring> Texts(const UiMovie::JournalEntry& e) {
    std::vector<std::wstring> out;
    for (std::size_t i = 0; i < e.args.size(); ++i) out.push_back(e.Arg(i).GetStringW());
    return out;
}
// Taking the array by reference lets the compiler deduce its length. Each id becomes "T" plus its
// number, exactly as SetUp words the rows, so a mismatch shows which text id was used instead.
template <std::size_t N>
std::vector<std::wstring> TextsOf(const std::uint32_t (&ids)[N]) {
    std::vector<std::wstring> out;
    for (std::uint32_t id : ids) out.push_back(L"T" + std::to_wstring(id));
    return out;
}

TB_COMMON Common(std::uint32_t key, float value) {
    TB_COMMON r{};
    r.key = key;
    r.value = value;
    return r;
}
// The key counts pages from one while the movie's page numbers start at zero. The row with key 3
// prices page 2 and the row with key 4 prices page 3.
TB_SKILL_SLOT_EXTEND PageCost(std::uint8_t page, std::uint32_t item, std::uint8_t count) {
    TB_SKILL_SLOT_EXTEND r{};
    r.key = page;
    r.priceItemId = item;
    r.priceCount = count;
    return r;
}

// The common ground of the window tests: texts, boxes and page prices in the tables, a level 30
// player, the window and quick-slot bar of the in-game panel, pages 0, 1 and the second set's page
// opened, and a connected loopback server. The window itself is left closed and its clips
// unloaded, since several tests are about exactly that.
class SkillWindowTest : public uitest::UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        uitest::ResetParserSocket();
        // The server options are a singleton. Cleared, each switch reads as off until a test loads
        // its own.
        CServerOptionManager::GetInstance().Clear();
        std::vector<TB_UI_STRING> texts;
        // A set keeps one row per id however often an id is listed, so the lists can overlap
        // without producing duplicate keys.
        std::set<std::uint32_t> ids(std::begin(kRootTextIds), std::end(kRootTextIds));
        ids.insert(std::begin(kTabTextIds), std::end(kTabTextIds));
        for (std::uint32_t id : {7000u, 561u, 7005u, 574u, 7222u, 7207u, 7208u}) ids.insert(id);
        // The slot records' and the bonus dropdowns' texts.
        for (std::uint32_t id : {7002u, 7003u, 7009u, 7010u, 7011u, 7013u, 7014u, 7015u}) ids.insert(id);
        for (std::uint32_t id : {7007u, 7018u, 7019u, 7020u, 7021u, 7022u}) ids.insert(id);
        for (std::uint32_t id : ids) texts.push_back(uitest::TextRow(id, L"T" + std::to_wstring(id)));
        texts.push_back(uitest::TextRow(7215, L"Page {0}"));
        texts.push_back(uitest::TextRow(7008, L"Level {0}"));
        texts.push_back(uitest::TextRow(7100, L"Bonus {0}"));
        texts.push_back(uitest::TextRow(kCostText, L"{0} for {1}"));
        texts.push_back(uitest::TextRow(kResetCostText, L"Back {0}"));
        // The rows with their own wording are appended behind the plain ones, which puts 7008
        // after 24529. Sorting restores key order for the table.
        std::sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
        qmtest::LoadTableRows<TB_UI_STRING>(texts);
        qmtest::LoadTableRows<TB_COMMON>({Common(80001, 6.0f)});
        std::vector<TB_UI_POPUP> popups;
        for (std::uint16_t id : {562, 563, 7207, 7208, 7222, 7211, 7212, 7214, 7223, 18073}) {
            TB_UI_POPUP row{};
            row.key = id;
            row.titleTextId = 7000;
            // The body decides what a test can read from a box: 562 and 563 show name and cost,
            // 7211 shows the points given back, and the others carry the fixed text T561.
            row.bodyTextId = id == 562 || id == 563 ? kCostText : id == 7211 ? kResetCostText : 561;
            popups.push_back(row);
        }
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);
        // Page 2 costs three of the price item. The row for page 3 names no item, which makes that
        // page one that cannot be opened.
        qmtest::LoadTableRows<TB_SKILL_SLOT_EXTEND>({PageCost(3, kPageItem, 3), PageCost(4, 0, 0)});

        // Id 77 returns as 4D in the win motion request, and level 30 is what the required levels
        // in the skill tables are measured against.
        me.emplace();
        (*me)->SetID(77);
        (*me)->SetLevel(30);
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        UIManager::SetCurrentPanel(panel);
        movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        root = UiMovie::Root(movie);
        // The container movie reports its root first, as it does in the game. The window's own
        // clips follow only when a test calls LoadWindowMovie().
        Fire(movie, "onLoadGameContainer", {root});
        window = panel->GetDialogAs<SkillDialog_cl>(SkillDialog_cl::kWindowIndex);
        ASSERT_NE(window, nullptr);
        bar = panel->GetDialogAs<QuickSlotDialog_cl>(QuickSlotDialog_cl::kWindowIndex);
        ASSERT_NE(bar, nullptr);

        CMySkillList& skills = CMySkillList::GetInstance();
        // The list is a singleton, so it is emptied before the sets and pages are created anew.
        skills.Clear();
        skills.CreateSkillSets();
        skills.SetInGamePanel(panel);
        // Only these three pages exist. Pages 2 and 3 are left unopened, so choosing them leads to
        // an offer or a refusal instead of a page change.
        skills.AddSkillPage(0);
        skills.AddSkillPage(1);
        skills.AddSkillPage(kSecondPage);
        skills.SetCurrentSkillSet(0);
        // The bar starts on page 0, and the window compares with the bar's page on closing, so a
        // test that changes nothing must send no page request.
        skills.ChangeSkillQuickSlotPage(0, false);

        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        // Cleared last, so that counts and log searches start with the test's own actions.
        UiMovie::ClearJournal();
        CDebugLog::ClearAll();
    }
    // Undoes SetUp roughly from the inside out: the window closes while the list and the socket
    // still work, the client disconnects before the server stops, and the tables are emptied for
    // the next test.
    void TearDown() override {
        // SetUp can stop at an ASSERT before the window is found, so the pointer may still be
        // null.
        if (window && window->IsOpen()) window->Close();
        CMySkillList::GetInstance().Clear();
        CMySkillList::GetInstance().SetCurrentSkillSet(0);
        qmtest::ResetParserSocket();
        server.Stop();
        CServerOptionManager::GetInstance().Clear();
        // The message box belongs to the UI manager, not to this fixture. A box left open would be
        // seen as open by the next test.
        for (int id : {562, 563, 7207, 7208, 7222, 7211, 7212, 7214, 7223, 18073})
            if (Box()) Box()->RemoveIfOpen(id);
        qmtest::LoadTableRows<TB_UI_POPUP>({});
        qmtest::LoadTableRows<TB_UI_STRING>({});
        qmtest::LoadTableRows<TB_COMMON>({});
        qmtest::LoadTableRows<TB_SKILL_SLOT_EXTEND>({});
        // Only one test fills this table, but emptying it here covers that test even when it stops
        // early.
        qmtest::LoadTableRows<TB_WIN_POSE>({});
        me.reset();
        UIManagerTest::TearDown();
    }
    static constexpr int kSecondPage = SkillDialog_cl::kSecondSetPage;

    // The movie hands the window its root and child clips, as on load.
    void LoadWindowMovie() {
        // The clip names are chosen for the filters below: Calls() looks for them in an entry's
        // path, and PanelCalls() skips paths that hold "Skill" or "Clip".
        Fire(movie, "onLoadSkill", {UiMovie::AddClip(root, "SkillRoot")});
        Fire(movie, "onLoadClassSkill", {UiMovie::AddClip(root, "ClassClip")});
        Fire(movie, "onLoadSocialSkill", {UiMovie::AddClip(root, "SocialClip")});
        Fire(movie, "onLoadEmoticonSkill", {UiMovie::AddClip(root, "EmoticonClip")});
        Fire(movie, "onLoadVoiceRingSkill", {UiMovie::AddClip(root, "VoiceRingClip")});
        Fire(movie, "onLoadWinMotion", {UiMovie::AddClip(root, "WinMotionClip")});
    }
    // The calls of a function on clips whose path holds `clip`, in order.
    std::vector<UiMovie::JournalEntry> Calls(const char* clip, std::string_view function) const {
        std::vector<UiMovie::JournalEntry> out;
        for (const UiMovie::JournalEntry& e : UiMovie::Find(EntryKind::Invoke, movie, function))
            if (e.path.find(clip) != std::string::npos) out.push_back(e);
        return out;
    }
    // The panel root's calls of a function.
    std::vector<UiMovie::JournalEntry> PanelCalls(std::string_view function) const {
        // What is left after dropping paths with "Skill" or "Clip" counts as the panel's. A clip
        // added under a name with neither word would be counted here too.
        std::vector<UiMovie::JournalEntry> out;
        for (const UiMovie::JournalEntry& e : UiMovie::Find(EntryKind::Invoke, movie, function))
            if (e.path.find("Skill") == std::string::npos && e.path.find("Clip") == std::string::npos)
                out.push_back(e);
        return out;
    }
    // Every request the server received since the last call, as "main sub |
    // fields" hex. A marker request sent last tells when all have arrived.
    std::vector<std::string> Received() {
        // The marker's target id puts 7E in body bytes 2 to 5, behind the two command bytes. Bytes
        // 2 and 5 identify it, so no request under test may carry 7E in both places.
        CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
        EXPECT_TRUE(socket.SendTargetChange(0x7E7E7E7E));
        auto isMarker = [](const qmloop::ReceivedFrame& f) {
            return f.body.size() >= 6 && f.body[2] == 0x7E && f.body[5] == 0x7E;
        };
        EXPECT_TRUE(nettest::WaitUntil([&] {
            const auto frames = server.GetFrames();
            // The offset is capped at the number of frames, so the start iterator cannot pass the
            // end of the copy.
            return std::any_of(frames.begin() + static_cast<std::ptrdiff_t>(std::min(seen, frames.size())),
                               frames.end(), isMarker);
        }));
        std::vector<std::string> out;
        const auto frames = server.GetFrames();
        for (std::size_t i = seen; i < frames.size(); ++i) {
            if (isMarker(frames[i])) continue;
            const auto& body = frames[i].body;
            out.push_back(nettest::ToHex(std::span(body).first(2)) + " | " + nettest::ToHex(std::span(body).subspan(2)));
        }
        // The marker is skipped in the result but counted here, so the next call cannot mistake it
        // for its own.
        seen = frames.size();
        return out;
    }
    // rfind with start 0 can match only at the beginning, which makes this a prefix test. A head
    // that appears later among a request's fields does not count.
    static bool AnyOf(const std::vector<std::string>& sent, const char* head) {
        return std::any_of(sent.begin(), sent.end(), [&](const std::string& s) { return s.rfind(head, 0) == 0; });
    }
    static MessageBoxDialog_cl* Box() { return UIManager::GetInstance().GetMessageBox(); }
    // Tolerates a missing message box and reports the box as closed.
    static bool BoxOpen(int id) { return Box() && Box()->IsMessageBoxOpen(id); }
    InventoryDialog_cl* Inventory() const {
        return panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
    }

    std::optional<qmtest::ScopedLocalPlayer> me;
    InGamePanel_cl* panel = nullptr;
    VScaleformMovieInstance* movie = nullptr;
    Value root;
    SkillDialog_cl* window = nullptr;
    QuickSlotDialog_cl* bar = nullptr;
    qmloop::LoopbackServer server;
    std::size_t seen = 0;
};

// ---- Class and callbacks ---------------------------------------------------------

TEST_F(SkillWindowTest, TheThirtyTwoNamesBelongToTheWindowAndTheSixLoadsBindTheirClips) {
    // Checks the expected list itself first, so a name lost from it is not mistaken for a change
    // in the window's table.
    ASSERT_EQ(kCallbackNames.size(), 32u);
    const auto table = SkillDialog_cl::CallbackTable();
    ASSERT_EQ(table.size(), 32u);
    CallbackRegistry& names = UIManager::GetInstance().GetCallbackRegistry();
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].name, kCallbackNames[i]);
        const CallbackRegistry::Handler* handler = names.Lookup(kCallbackNames[i].c_str());
        ASSERT_NE(handler, nullptr) << kCallbackNames[i];
        // The name must lead to this very window object. Another dialog that registered the same
        // name would take the event away from it.
        EXPECT_EQ(handler->owner, window) << kCallbackNames[i];
    }
    EXPECT_STREQ(window->GetRootValueName(), "Skill");
    LoadWindowMovie();
    // Each load callback stores its clip under a fixed value name, and the window's later calls go
    // to these values.
    for (const char* value : {"Skill", "SkillClass", "SkillSocial", "SkillEmoticon", "SkillVoiceRing", "SkillWinMotion"})
        EXPECT_TRUE(window->GetMovieValue(value)) << value;
}

// ---- Opening, tabs and closing -------------------------------------------------------

TEST_F(SkillWindowTest, TheFirstOpeningSendsTheTextsOnceAndEveryOpeningRegistersThePreviewBitmap) {
    // Switch 14 is the one behind the PVP marks. It is loaded before the opening because the
    // window passes it on together with its texts.
    std::uint8_t switches[CServerOptionManager::kOptionCount] = {};
    switches[14] = 1;
    CServerOptionManager::GetInstance().Load(switches);
    LoadWindowMovie();
    UiMovie::ClearJournal();
    // Two full rounds separate the two kinds of work: the text calls must appear once in total,
    // the bitmap registration once per round.
    for (int round = 0; round < 2; ++round) {
        window->Open(nullptr);
        window->Close();
    }
    const auto rootTexts = Calls("SkillRoot", "SetText");
    ASSERT_EQ(rootTexts.size(), 1u);
    EXPECT_EQ(Texts(rootTexts[0]), TextsOf(kRootTextIds));
    const auto tabs = Calls("SkillRoot", "SetTab");
    ASSERT_EQ(tabs.size(), 1u);
    EXPECT_EQ(Texts(tabs[0]), TextsOf(kTabTextIds));
    const auto pvp = Calls("SkillRoot", "SetEnabledPVP");
    ASSERT_EQ(pvp.size(), 1u);
    EXPECT_TRUE(pvp[0].Arg(0).GetBool());
    const auto classTexts = Calls("ClassClip", "SetText");
    ASSERT_EQ(classTexts.size(), 1u);
    EXPECT_EQ(Texts(classTexts[0]), (std::vector<std::wstring>{L"T561", L"T7005", L"T574"}));
    ASSERT_EQ(Calls("ClassClip", "SetFreeSetText").size(), 1u);
    EXPECT_EQ(Calls("SocialClip", "SetSocialMaxPage").size(), 1u);

    // The panel registers other bitmaps as well, so the entries are narrowed to those that name
    // the tooltip element.
    std::vector<std::string> tooltipBitmaps;
    for (const UiMovie::JournalEntry& e : PanelCalls("RegisterBitmapResToDialog"))
        if (e.text.find("tooltip_movie") != std::string::npos) tooltipBitmaps.push_back(e.text);
    // The 270 by 170 here is also the size the preview player has to report in the clip test.
    const std::string expected = "Invoke GameContainer.RegisterBitmapResToDialog(3, \"tooltip_movie\", 270, 170)";
    EXPECT_EQ(tooltipBitmaps, (std::vector<std::string>{expected, expected}));
}

TEST_F(SkillWindowTest, TheOptionOffDisablesThePvpMarks) {
    LoadWindowMovie();
    // No options were loaded, so the switch is off. The call is still made, with false, rather
    // than left out.
    window->Open(nullptr);
    const auto pvp = Calls("SkillRoot", "SetEnabledPVP");
    ASSERT_EQ(pvp.size(), 1u);
    EXPECT_FALSE(pvp[0].Arg(0).GetBool());
}

TEST_F(SkillWindowTest, TheQuickSlotBarIsHiddenWhileTheWindowIsOpen) {
    // The bar is made visible first, since otherwise its return after closing would prove nothing.
    bar->SetVisible(true);
    ASSERT_TRUE(bar->IsVisible());
    window->Open(nullptr);
    EXPECT_TRUE(window->IsOpen());
    EXPECT_FALSE(bar->IsVisible());
    window->Close();
    EXPECT_FALSE(window->IsOpen());
    EXPECT_TRUE(bar->IsVisible());
}

TEST_F(SkillWindowTest, OpeningClearsTheQuickMenuCountAndClosingShowsTheLearnableCount) {
    auto* menu = panel->GetDialogAs<QuickMenuDialog_cl>(32);
    ASSERT_NE(menu, nullptr);
    // A count of 5 is planted in entry 3, so the 0 after opening must have been written by the
    // window.
    menu->SetAlarmCount(3, 5);
    window->Open(nullptr);
    EXPECT_EQ(menu->GetAlarmCount(3), 0);
    window->Close();
    // Compared with the window's own count, so the test holds whatever number of skills is
    // learnable.
    EXPECT_EQ(menu->GetAlarmCount(3), window->GetLearnableCount());
}

TEST_F(SkillWindowTest, ATabSwitchBeforeTheFirstOpeningStoresTheTabAndTheTabSurvivesClosing) {
    LoadWindowMovie();
    UiMovie::ClearJournal();
    // Tab 6 holds the win motions. Before the first opening the switch may only be remembered, as
    // there is nothing to draw into yet.
    Fire(movie, "onSkillChangeTab", {Value(6.0)});
    EXPECT_EQ(window->GetCurrentTab(), 6);
    EXPECT_TRUE(Calls("WinMotionClip", "SetWinMotionMaxCheckNum").empty()) << "nothing is drawn before the opening";
    window->Open(nullptr);
    const auto checks = Calls("WinMotionClip", "SetWinMotionMaxCheckNum");
    ASSERT_EQ(checks.size(), 1u);
    // The player may tick at most five win motions, and the tab tells the movie so each time it is
    // drawn.
    EXPECT_EQ(checks[0].Arg(0).GetInt(), 5);
    window->Close();
    EXPECT_EQ(window->GetCurrentTab(), 6);
    UiMovie::ClearJournal();
    window->Open(nullptr);
    // Closing keeps the tab, so the reopened window draws tab 6 again without a tab event.
    EXPECT_EQ(Calls("WinMotionClip", "SetWinMotionMaxCheckNum").size(), 1u) << "the window reopens on its tab";
    // A tab outside 1..6 is ignored.
    Fire(movie, "onSkillChangeTab", {Value(9.0)});
    EXPECT_EQ(window->GetCurrentTab(), 6);
}

TEST_F(SkillWindowTest, TheClassTabsSelectTheirSkillSetAndPage) {
    CMySkillList& skills = CMySkillList::GetInstance();
    LoadWindowMovie();
    window->Open(nullptr);
    // Tab 2 shows skill set 1 on its own page, while tab 1 shows set 0.
    Fire(movie, "onSkillChangeTab", {Value(2.0)});
    EXPECT_EQ(skills.GetCurrentSkillSet(), 1);
    EXPECT_EQ(window->GetCurrentPage(), kSecondPage);
    // The page that set 0 was on is kept aside for the way back. Minus one, seen after the return
    // to tab 1, means that no page is kept.
    EXPECT_EQ(window->GetSavedPage(), 0);
    Fire(movie, "onSkillChangeTab", {Value(1.0)});
    EXPECT_EQ(skills.GetCurrentSkillSet(), 0);
    EXPECT_EQ(window->GetCurrentPage(), 0);
    EXPECT_EQ(window->GetSavedPage(), -1);
}

// ---- The close step's requests -------------------------------------------------------

TEST_F(SkillWindowTest, ClosingWithNothingChangedSendsNoPageRequest) {
    LoadWindowMovie();
    window->Open(nullptr);
    window->Close();
    const auto sent = Received();
    // The requests the close step can send: changed keys, deck bonuses, page name, page select and
    // win motions. Each has its own test below.
    for (const char* head : {"06 75", "06 79", "06 55", "06 54", "23 13"}) EXPECT_FALSE(AnyOf(sent, head)) << head;
}

TEST_F(SkillWindowTest, APageChangeSendsThePageSelectOnce) {
    LoadWindowMovie();
    window->Open(nullptr);
    Fire(movie, "onChangeSkillPage", {Value(1.0)});
    EXPECT_EQ(window->GetCurrentPage(), 1);
    window->Close();
    // The fields are 0 and the new page 1. The request is sent on closing, not at the moment the
    // dropdown changes.
    EXPECT_EQ(Received(), (std::vector<std::string>{"06 54 | 00 01"}));
    // The server's answer selects the page; until then a second opening
    // shows the page the bar has and sends nothing.
    window->Open(nullptr);
    window->Close();
    // The page shown again equals the bar's page, so the close step finds no difference to send.
    EXPECT_TRUE(Received().empty());
}

TEST_F(SkillWindowTest, ClosingOnTheSecondSetSelectsSetZeroBeforeSending) {
    CMySkillList& skills = CMySkillList::GetInstance();
    LoadWindowMovie();
    window->Open(nullptr);
    // Leaves the window on set 1 and its page, the state that closing has to undo first.
    Fire(movie, "onSkillChangeTab", {Value(2.0)});
    ASSERT_EQ(skills.GetCurrentSkillSet(), 1);
    window->Close();
    EXPECT_EQ(skills.GetCurrentSkillSet(), 0);
    EXPECT_EQ(window->GetCurrentPage(), 0);
    // The bar is back on page 0 as well. With window and bar equal, no page select is due.
    EXPECT_EQ(skills.GetCurrentSkillPage(), 0);
    EXPECT_FALSE(AnyOf(Received(), "06 54")) << "page 5 of set 1 is never sent as the page shown";
    // Only the set and page go back. The tab is kept, so the next opening shows the second set
    // again.
    EXPECT_EQ(window->GetCurrentTab(), 2);
}

TEST_F(SkillWindowTest, ChangedKeysBonusesAndNamesGoOutWhenTheWindowCloses) {
    CMySkillList& skills = CMySkillList::GetInstance();
    SkillQuickSlotPage* page = skills.FindSkillPage(1);
    ASSERT_NE(page, nullptr);
    // The change is written straight into the page record together with its mark. The close step
    // goes by the marks, so a changed value without its mark would not be expected to go out.
    page->groups[2][0] = 0x31;
    page->groupChanged[2] = 1;
    page->deckBonuses[0] = 2;
    page->deckBonusChanged = 1;
    LoadWindowMovie();
    window->Open(nullptr);
    // The page is switched first because the new name goes to the page shown, here page 1.
    Fire(movie, "onChangeSkillPage", {Value(1.0)});
    Fire(movie, "onChangeSkillPageName", {Value("Ab")});
    window->Close();
    const auto sent = Received();
    // Exactly four requests in a fixed order: keys, deck bonuses, page name, page select. Printing
    // the list helps when the count is off.
    ASSERT_EQ(sent.size(), 4u) << ::testing::PrintToString(sent);
    // Key 1 x 6 + 2 with its one skill.
    EXPECT_EQ(sent[0], "06 75 | 01 08 00 31 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
    EXPECT_EQ(sent[1].rfind("06 79 | 01 01 02 00", 0), 0u) << sent[1];
    EXPECT_EQ(sent[2].rfind("06 55 |", 0), 0u) << sent[2];
    // "Ab" as 16-bit characters with the low byte first: 41 00, 62 00.
    EXPECT_NE(sent[2].find("41 00 62 00"), std::string::npos) << sent[2];
    EXPECT_EQ(sent[3], "06 54 | 00 01");
    // The marks are cleared: a second close sends nothing of them.
    window->Open(nullptr);
    window->Close();
    EXPECT_TRUE(Received().empty());
}

TEST_F(SkillWindowTest, AChangedWinMotionListGoesOutWithTheTickedIds) {
    CMyPlayer& player = **me;
    std::vector<TB_WIN_POSE> poses;
    for (std::uint32_t id : {31u, 32u, 33u}) {
        TB_WIN_POSE row{};
        row.key = id;
        // The rows must name the player's class. With another class the player would end up with
        // no win motions, which the assertion after the list guards against.
        row.classNumber = static_cast<std::uint8_t>(player.GetClass());
        poses.push_back(row);
    }
    qmtest::LoadTableRows<TB_WIN_POSE>(poses);
    // Pairs of id and tick: only 32 is ticked at first.
    player.SetWinMotionList({{31, 0}, {32, 1}, {33, 0}});
    ASSERT_FALSE(player.GetWinMotions().empty()) << "the rows name the player's class";
    // Filling the list may itself count as a change, so the mark is cleared to begin from a state
    // that needs no sending.
    player.SetWinMotionChanged(false);
    window->Open(nullptr);
    window->Close();
    EXPECT_FALSE(AnyOf(Received(), "23 13")) << "an unchanged list is not sent";

    // Ticking 31 sets the changed mark. The request then carries both ticked ids, 1F for 31 and 20
    // for 32, not just the new one.
    ASSERT_TRUE(player.SelectWinMotion(31, true));
    window->Open(nullptr);
    window->Close();
    // Sending clears the mark, so a later close does not repeat the list.
    EXPECT_FALSE(player.IsWinMotionChanged());
    const auto sent = Received();
    ASSERT_EQ(sent.size(), 1u);
    // Account 0, character 77, two ticked ids in id order.
    EXPECT_EQ(sent[0], "23 13 | 00 00 00 00 4D 00 00 00 02 00 1F 00 00 00 20 00 00 00");
}

// ---- Skill sets and pages --------------------------------------------------------------

TEST_F(SkillWindowTest, SwitchingToTheSecondSetTwiceChangesNothingAndBackRestoresThePage) {
    CMySkillList& skills = CMySkillList::GetInstance();
    // Page 1 rather than 0, so that the way back restores a page that could not be a default.
    window->SetCurrentPage(1);
    // The argument is the skill set, 0 or 1, and the window derives the page from it.
    window->SetQuickSlotPage(1);
    EXPECT_EQ(skills.GetCurrentSkillSet(), 1);
    EXPECT_EQ(window->GetCurrentPage(), kSecondPage);
    EXPECT_EQ(window->GetSavedPage(), 1);
    EXPECT_EQ(skills.GetCurrentSkillPage(), kSecondPage);
    window->SetQuickSlotPage(1);
    // Saving again on the second switch would overwrite the kept page 1 with the second set's page
    // and lose the way back.
    EXPECT_EQ(window->GetSavedPage(), 1) << "the second switch keeps the kept page";
    EXPECT_EQ(window->GetCurrentPage(), kSecondPage);
    window->SetQuickSlotPage(0);
    EXPECT_EQ(skills.GetCurrentSkillSet(), 0);
    EXPECT_EQ(window->GetCurrentPage(), 1);
    EXPECT_EQ(skills.GetCurrentSkillPage(), 1);
    EXPECT_EQ(window->GetSavedPage(), -1);
    // There is no set 7, so the call changes nothing and set 0 stays current.
    window->SetQuickSlotPage(7);
    EXPECT_EQ(skills.GetCurrentSkillSet(), 0);
}

TEST_F(SkillWindowTest, PageChangesOutsideTheCountOrToTheShownPageDoNothing) {
    LoadWindowMovie();
    window->Open(nullptr);
    UiMovie::ClearJournal();
    // 2147483647 overflowed the page-limit test; NaN and 1e300 are no pages.
    for (double page : {-1.0, 6.0, 0.0, 2147483647.0, -2147483648.0, 1e300, std::nan("")})
        Fire(movie, "onChangeSkillPage", {Value(page)});
    EXPECT_EQ(window->GetCurrentPage(), 0);
    // Neither a redraw nor a box: such numbers are dropped before any page is looked up or
    // offered.
    EXPECT_TRUE(Calls("ClassClip", "SetSkillEnabled").empty());
    EXPECT_TRUE(Box()->GetOpenBoxIds().empty());
}

TEST_F(SkillWindowTest, AnUnopenedPageIsOfferedForItsItemsAndTheAnswerAsksTheServer) {
    InventoryDialog_cl* inventory = Inventory();
    ASSERT_NE(inventory, nullptr);
    STItemInfo item;
    item.itemId = kPageItem;
    item.serial = 9;
    // Exactly the price in the row with key 3, so the offer must appear when the count just
    // reaches it.
    item.count = 3;
    ASSERT_TRUE(inventory->SetSlotItem(2, 0, item));
    LoadWindowMovie();
    window->Open(nullptr);
    Fire(movie, "onChangeSkillPage", {Value(2.0)});
    ASSERT_TRUE(BoxOpen(7207));
    // The page asked for is remembered, because the request carries no fields and the answer has
    // to be matched to it.
    EXPECT_EQ(window->GetAwaitedPage(), 2);
    // Button 0 accepts. The request goes out only now, not when the offer is shown.
    ASSERT_TRUE(uitest::AnswerBox(7207, 0));
    EXPECT_EQ(Received(), (std::vector<std::string>{"06 56 | "}));

    // The answer shows the page that was awaited.
    CMySkillList::GetInstance().AddSkillPage(2);
    // The page was added to the list first, so the window can switch to the awaited page at once
    // and then forget it.
    window->OnSkillPageOpened(true);
    EXPECT_EQ(window->GetCurrentPage(), 2);
    EXPECT_EQ(window->GetAwaitedPage(), 0);
    const auto selected = Calls("ClassClip", "SetSelectedSkillPage");
    ASSERT_FALSE(selected.empty());
    EXPECT_EQ(selected.back().Arg(0).GetInt(), 2);
}

TEST_F(SkillWindowTest, AShortItemCountPutsTheDropdownBackAndSaysSo) {
    InventoryDialog_cl* inventory = Inventory();
    ASSERT_NE(inventory, nullptr);
    STItemInfo item;
    item.itemId = kPageItem;
    item.serial = 9;
    // One short of the price of three.
    item.count = 2;
    ASSERT_TRUE(inventory->SetSlotItem(2, 0, item));
    LoadWindowMovie();
    window->Open(nullptr);
    UiMovie::ClearJournal();
    Fire(movie, "onChangeSkillPage", {Value(2.0)});
    EXPECT_TRUE(BoxOpen(7208));
    EXPECT_FALSE(BoxOpen(7207));
    const auto selected = Calls("ClassClip", "SetSelectedSkillPage");
    // The movie's dropdown already shows the page the player picked, so the window sends the real
    // page 0 back to it.
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0].Arg(0).GetInt(), 0);
    EXPECT_EQ(window->GetAwaitedPage(), 0);
    // A page whose row names no item cannot be opened.
    Box()->RemoveIfOpen(7208);
    // Page 3 has the row with key 4, whose item id is 0. Nothing can pay for it, so no box opens.
    Fire(movie, "onChangeSkillPage", {Value(3.0)});
    EXPECT_TRUE(Box()->GetOpenBoxIds().empty());
}

TEST_F(SkillWindowTest, TheRefusedOfferPutsTheDropdownBack) {
    STItemInfo item;
    item.itemId = kPageItem;
    item.serial = 9;
    // More than the price, so the offer itself is sure to appear and the refusal is the only thing
    // tested.
    item.count = 5;
    ASSERT_TRUE(Inventory()->SetSlotItem(2, 0, item));
    LoadWindowMovie();
    window->Open(nullptr);
    Fire(movie, "onChangeSkillPage", {Value(2.0)});
    // Cleared after the offer, so the single dropdown call counted below comes from the refusal.
    UiMovie::ClearJournal();
    // Button 1 refuses: the awaited page is forgotten, the dropdown goes back and the server is
    // not asked.
    ASSERT_TRUE(uitest::AnswerBox(7207, 1));
    EXPECT_EQ(window->GetAwaitedPage(), 0);
    EXPECT_EQ(Calls("ClassClip", "SetSelectedSkillPage").size(), 1u);
    EXPECT_FALSE(AnyOf(Received(), "06 56"));
}

// ---- Spending points ------------------------------------------------------------------

// Skills of slot 4: 501 (cost 2) leads to 502 (cost 5), which ends its
// chain; 601 names a next row that is missing.
constexpr int kSpendSlot = 4;
// All rows share script 40, so each box names the skill "Slash" and the cases differ only in the
// row chain and the cost.
TB_SKILL SpendRow(std::uint32_t id, std::uint32_t next, std::uint8_t cost) {
    TB_SKILL r{};
    r.key = id;
    r.scriptId = 40;
    r.pointCost = cost;
    r.nextSkillId = next;
    return r;
}

// One click on a skill slot: the state before it, the button used, the box it must open and the
// bytes the answer must send.
struct SpendCase {
    const char* name;
    std::uint32_t skill;
    std::uint8_t level;
    bool infoButton;
    int answer;         // -1: no box expected
    int box;
    const wchar_t* body;
    const char* sent;   // the learn's fields before the class-form byte; null: nothing
};

// Adds the chain 501 to 502 and the row 601, opens the window and clears the journal, so a test
// starts with an open window and an empty slot 4.
class SkillPointSpending : public SkillWindowTest, public ::testing::WithParamInterface<SpendCase> {
protected:
    void SetUp() override {
        SkillWindowTest::SetUp();
        // Row 699, the next row of 601, is deliberately not loaded.
        qmtest::LoadTableRows<TB_SKILL>({SpendRow(501, 502, 2), SpendRow(502, 0, 5), SpendRow(601, 699, 3)});
        TB_SKILL_SCRIPT script{};
        script.key = 40;
        script.markedText = L"Slash";
        qmtest::LoadTableRows<TB_SKILL_SCRIPT>({script});
        // With the test client flag at 0 the points are spent by the server. The flag is global,
        // so TearDown sets it back as well.
        CGeneral::GetInstance().m_iTestClient = 0;
        LoadWindowMovie();
        window->Open(nullptr);
        UiMovie::ClearJournal();
    }
    void TearDown() override {
        CGeneral::GetInstance().m_iTestClient = 0;
        qmtest::LoadTableRows<TB_SKILL>({});
        qmtest::LoadTableRows<TB_SKILL_SCRIPT>({});
        SkillWindowTest::TearDown();
    }
    static SkillSlotRecord& Slot() { return CMySkillList::GetInstance().GetSkillSet(0)->divide[kSpendSlot]; }
    // Boxes are read from the journal rather than asked by id, so a box of an unexpected number is
    // noticed too.
    std::vector<UiMovie::JournalEntry> Boxes() const { return UiMovie::Find(EntryKind::Invoke, movie, "OpenMessageBox"); }
};

TEST_P(SkillPointSpending, ShowsTheBoxAndSendsTheLearnOnTheFirstButton) {
    const SpendCase& c = GetParam();
    // The slot is filled after the opening. The click must read the record as it stands now, not a
    // copy made when the window opened.
    Slot().skillId = c.skill;
    Slot().level = c.level;
    Fire(movie, c.infoButton ? "onInfoBtnClick" : "onClickPointButton", {Value(static_cast<double>(kSpendSlot))});
    const auto boxes = Boxes();
    // The silent cases: neither a box nor a request, and there is nothing to answer.
    if (c.answer < 0) {
        EXPECT_TRUE(boxes.empty());
        EXPECT_TRUE(Received().empty());
        return;
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Arg(1).GetStringW(), c.body);
    EXPECT_EQ(boxes[0].Arg(2).GetInt(), c.box);
    ASSERT_TRUE(uitest::AnswerBox(c.box, c.answer));
    const auto sent = Received();
    if (!c.sent) {
        EXPECT_TRUE(sent.empty());
        // A cancelled box must not start the wait, or the point buttons would stay dead without a
        // request on its way.
        EXPECT_FALSE(window->IsLearnRequested());
        return;
    }
    ASSERT_EQ(sent.size(), 1u);
    // The stamped learn record: skill, 0, 0, set 0, then sequence and tick.
    EXPECT_EQ(sent[0].rfind(std::string("06 71 | ") + c.sent + " 00 00 00 00 00 00", 0), 0u) << sent[0];
    // The record is 22 bytes long, written as "xx " each without the last blank: 22 x 3 - 1 = 65
    // characters. The prefix above fixes the first ten, the skill and six zero bytes, and the rest
    // changes from run to run.
    EXPECT_EQ(sent[0].size(), std::string("06 71 | ").size() + 22 * 3 - 1) << sent[0];
    EXPECT_TRUE(window->IsLearnRequested());
}

// At level 0 the slot's own row is learned at its own cost: 501 for 2, sent as F5 01. At level 1
// the next row is bought at its cost: 502 for 5, sent as F6 01. A missing next row stops the point
// button but not the info button, as the two cases of 601 show.
INSTANTIATE_TEST_SUITE_P(
    Table, SkillPointSpending,
    ::testing::Values(SpendCase{"learn", 501, 0, false, 0, 563, L"Slash for 2", "F5 01 00 00"},
                      SpendCase{"raise", 501, 1, false, 0, 562, L"Slash for 5", "F6 01 00 00"},
                      SpendCase{"learn_cancelled", 501, 0, false, 1, 563, L"Slash for 2", nullptr},
                      SpendCase{"info_without_next_row", 601, 0, true, 0, 563, L"Slash for 3", "59 02 00 00"},
                      SpendCase{"point_without_next_row", 601, 0, false, -1, 0, L"", nullptr},
                      SpendCase{"end_of_chain", 502, 1, true, -1, 0, L"", nullptr},
                      SpendCase{"no_skill_row", 777, 0, false, -1, 0, L"", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkillPointSpending, ASecondClickWhileTheLearnWaitsDoesNothing) {
    Slot().skillId = 501;
    Fire(movie, "onClickPointButton", {Value(static_cast<double>(kSpendSlot))});
    ASSERT_TRUE(uitest::AnswerBox(563, 0));
    ASSERT_EQ(Received().size(), 1u);
    UiMovie::ClearJournal();
    // Both buttons are tried while the first request is unanswered, since either could spend the
    // points twice.
    Fire(movie, "onClickPointButton", {Value(static_cast<double>(kSpendSlot))});
    Fire(movie, "onInfoBtnClick", {Value(static_cast<double>(kSpendSlot))});
    EXPECT_TRUE(Boxes().empty());
    // Slots outside 0..39 are ignored.
    window->SetLearnRequested(false);
    Fire(movie, "onClickPointButton", {Value(40.0)});
    Fire(movie, "onClickPointButton", {Value(-1.0)});
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(Received().empty());
}

TEST_F(SkillPointSpending, TheTestClientSpendsThePointWithoutTheServer) {
    CGeneral::GetInstance().m_iTestClient = 1;
    CMySkillList& skills = CMySkillList::GetInstance();
    // Ten free points against the cost of 5 for the next row 502 leave 5.
    skills.SetSkillPoints(0, 10, 10);
    Slot().skillId = 501;
    Slot().level = 1;
    Slot().nextCost = 5;
    // The bar holds the old row. The spend has to replace it with 502, or the key would go on
    // using the lower level.
    skills.m_ActiveGroups[1][0] = 501;
    Fire(movie, "onClickPointButton", {Value(static_cast<double>(kSpendSlot))});
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(skills.GetAvailablePoints(0), 5);
    EXPECT_EQ(skills.m_ActiveGroups[1][0], 502) << "the bar's slots take the next row";
    const auto points = Calls("ClassClip", "SetSkillPoint");
    ASSERT_FALSE(points.empty()) << "the page is redrawn";
    EXPECT_EQ(points.back().Arg(0).GetInt(), 5);
    // Everything happened locally. The server must not hear of it.
    EXPECT_TRUE(Received().empty());

    // The info button spends the same way and redraws the slot it spent on
    // (without the page).
    skills.SetSkillPoints(0, 10, 10);
    UiMovie::ClearJournal();
    Fire(movie, "onInfoBtnClick", {Value(static_cast<double>(kSpendSlot))});
    EXPECT_EQ(skills.GetAvailablePoints(0), 5);
    const auto slots = Calls("ClassClip", "SetMainSkillCount");
    // Compared with the point button only one slot is drawn, and the "SetSkillPoint" call of a
    // full page redraw is absent.
    ASSERT_EQ(slots.size(), 1u) << "the spent slot is redrawn";
    EXPECT_EQ(slots[0].Arg(0).GetInt(), kSpendSlot);
    EXPECT_TRUE(Calls("ClassClip", "SetSkillPoint").empty());
    EXPECT_TRUE(Received().empty());
}

TEST_F(SkillPointSpending, TheToggleOptionAsksTheServerOnTheClassTabsOnly) {
    // Two different bytes show the byte order in the request: 0B 0A.
    Slot().skillId = 0x0A0B;
    Fire(movie, "onChangeSkillToggleOption", {Value(static_cast<double>(kSpendSlot)), Value(true)});
    // Four bytes of skill id are followed by the skill set and then the wanted option: set 0 and
    // 01 here, set 1 and 00 for the second tab below.
    EXPECT_EQ(Received(), (std::vector<std::string>{"06 6A | 0B 0A 00 00 00 01 00 00 00 00"}));
    EXPECT_EQ(Slot().extra, 0u) << "nothing changes before the answer";
    Fire(movie, "onSkillChangeTab", {Value(2.0)});
    // Each tab reads its own set, so the same slot number gives a different skill on tab 2.
    CMySkillList::GetInstance().GetSkillSet(1)->divide[kSpendSlot].skillId = 0x0C;
    Fire(movie, "onChangeSkillToggleOption", {Value(static_cast<double>(kSpendSlot)), Value(false)});
    EXPECT_EQ(Received(), (std::vector<std::string>{"06 6A | 0C 00 00 00 01 00 00 00 00 00"}));
    // Another tab, a slot outside 0..39 or an empty slot asks nothing.
    Fire(movie, "onChangeSkillToggleOption", {Value(40.0), Value(true)});
    // Slot 5 is a valid number but holds no skill.
    Fire(movie, "onChangeSkillToggleOption", {Value(5.0), Value(true)});
    // Tab 3 is not a class tab, so even the filled slot 4 asks nothing there.
    Fire(movie, "onSkillChangeTab", {Value(3.0)});
    Fire(movie, "onChangeSkillToggleOption", {Value(static_cast<double>(kSpendSlot)), Value(true)});
    EXPECT_TRUE(Received().empty());
}

TEST_F(SkillPointSpending, TheToggleOptionTooltipShowsTheSkillsTooltipString) {
    TB_TOOLTIP_STRING tip{};
    tip.key = 30500;
    tip.title = L"Auto use";
    tip.body = L"Uses the skill by itself.";
    qmtest::LoadTableRows<TB_TOOLTIP_STRING>({tip});
    // Three rows for three outcomes: a skill with a tooltip text, one that names none, and one
    // that names a text that is not loaded.
    TB_SKILL named = SpendRow(701, 0, 1);
    named.tooltipStringId = 30500;
    TB_SKILL unnamed = SpendRow(702, 0, 1);
    TB_SKILL missingText = SpendRow(703, 0, 1);
    missingText.tooltipStringId = 30501;
    qmtest::LoadTableRows<TB_SKILL>({named, unnamed, missingText});
    // The tooltip's main clip, which text tooltips are built in.
    Fire(movie, "onLoadTooltip", {UiMovie::AddClip(root, "TipClip"), Value(1)});
    auto tooltips = [&] { return UiMovie::Find(EntryKind::Invoke, movie, "SetInfoToolTip"); };
    // Each way the chain from slot to skill to text can break. All of them must leave the tooltip
    // closed.
    const struct {
        const char* name;
        std::uint32_t skill;
        double slot;
    } silent[] = {
        {"empty slot", 0, kSpendSlot},
        {"no tb_Skill row", 777, kSpendSlot},
        {"no tooltip-string id", 702, kSpendSlot},
        {"no tooltip-string row", 703, kSpendSlot},
        {"slot outside 0..39", 701, 40},
        {"negative slot", 701, -1},
    };
    for (const auto& c : silent) {
        Slot().skillId = c.skill;
        UiMovie::ClearJournal();
        Fire(movie, "onOverSkillToggleOption", {Value(c.slot)});
        EXPECT_TRUE(tooltips().empty()) << c.name;
        // The state flag is checked besides the call. A flag set without a tooltip would make the
        // dialog believe that one is showing.
        EXPECT_FALSE(window->GetState() & eDialogState_ToolTipShown) << c.name;
    }
    Slot().skillId = 701;
    UiMovie::ClearJournal();
    Fire(movie, "onOverSkillToggleOption", {Value(static_cast<double>(kSpendSlot))});
    const auto shown = tooltips();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Arg(0).GetStringW(), L"Auto use");
    EXPECT_EQ(shown[0].Arg(1).GetStringW(), L"Uses the skill by itself.");
    EXPECT_TRUE(window->GetState() & eDialogState_ToolTipShown);
    EXPECT_TRUE(Received().empty()) << "hovering asks the server nothing";
    // The fixture does not load this table, so its TearDown does not empty it either. The test
    // cleans up after itself.
    qmtest::LoadTableRows<TB_TOOLTIP_STRING>({});
}

TEST_F(SkillWindowTest, OpenedExtraRowsEnableTheirSlots) {
    // The icon manager clip receives the key icons. Without it no "InsertIcon" or "DeleteIcon"
    // call could be seen.
    Fire(movie, "onLoadIconManager", {UiMovie::AddClip(root, "IconManager")});
    LoadWindowMovie();
    window->Open(nullptr);
    UiMovie::ClearJournal();
    window->OnCashSkillSlotOpened(4);
    EXPECT_EQ(Calls("ClassClip", "SetCashSkillSlotOpenEffect").size(), 1u);
    auto enabled = Calls("ClassClip", "SetSkillEnabled");
    ASSERT_EQ(enabled.size(), 1u);
    // The argument counts the rows still locked, four less the opened ones: 0 after opening all
    // four, 4 with none opened.
    EXPECT_EQ(enabled[0].Arg(0).GetInt(), 0);
    // No opened rows: the grid draws nothing and all four rows stay locked.
    window->OnCashSkillSlotOpened(0);
    UiMovie::ClearJournal();
    window->RefreshSkillSlots();
    enabled = Calls("ClassClip", "SetSkillEnabled");
    ASSERT_EQ(enabled.size(), 1u);
    EXPECT_EQ(enabled[0].Arg(0).GetInt(), 4);
    EXPECT_TRUE(Calls("IconManager", "InsertIcon").empty());
    EXPECT_TRUE(Calls("IconManager", "DeleteIcon").empty());
    // One row: its six keys, the skill of key 2 drawn, the others cleared.
    window->OnCashSkillSlotOpened(1);
    // Key 2, first row, is the only filled place of the opened row.
    CMySkillList::GetInstance().m_ActiveGroups[2][0] = 501;
    UiMovie::ClearJournal();
    window->RefreshSkillSlots();
    const auto inserted = Calls("IconManager", "InsertIcon");
    ASSERT_EQ(inserted.size(), 1u);
    EXPECT_EQ(inserted[0].Arg(0).GetInt(), 4);
    EXPECT_EQ(inserted[0].Arg(1).GetInt(), 2);
    // The other five of the six keys are cleared one by one, so an icon drawn earlier cannot stay
    // behind.
    EXPECT_EQ(Calls("IconManager", "DeleteIcon").size(), 5u);
    // The test wrote the group table directly and takes the skill out again itself.
    CMySkillList::GetInstance().m_ActiveGroups[2][0] = 0;
}

// A script that puts a skill on a key redraws the window's grid: the new
// skill's icon stands on its key at once.
TEST_F(SkillWindowTest, AScriptsSkillOnAKeyRedrawsTheGrid) {
    Fire(movie, "onLoadIconManager", {UiMovie::AddClip(root, "IconManager")});
    LoadWindowMovie();
    window->Open(nullptr);
    window->OnCashSkillSlotOpened(1);
    UiMovie::ClearJournal();
    // The script passes key 3 and the skill as text. The value must reach the skill list and the
    // open window in the same call, with no refresh by the test.
    ASSERT_TRUE(VGameHelper::GetInstance().SetSkillDect(0, 3, "501"));
    EXPECT_EQ(CMySkillList::GetInstance().GetActiveGroupSkill(3, 0), 501);
    const auto inserted = Calls("IconManager", "InsertIcon");
    ASSERT_EQ(inserted.size(), 1u);
    // The same first argument as in the grid test above, followed by the key.
    EXPECT_EQ(inserted[0].Arg(0).GetInt(), 4);
    EXPECT_EQ(inserted[0].Arg(1).GetInt(), 3);
    CMySkillList::GetInstance().m_ActiveGroups[3][0] = 0;
}

// ---- Against the skill script of the loopback server ----------------------------------

class SkillScriptRoundTrip : public SkillPointSpending {
protected:
    void SetUp() override {
        SkillPointSpending::SetUp();
        m_logLevel = CDebugLog::GetNormalLogLv();
        // The waits below look for handler names in the log, so the level is lowered. TearDown
        // puts back the level that was set before.
        CDebugLog::SetNormalLogLv(0);
        server.SetOnFrame([this](const qmloop::ReceivedFrame& frame) { skillsScript.OnRequest(frame); });
    }
    void TearDown() override {
        // The script is a member of this class and is destroyed before the server of the base
        // class, so the callback that uses it is removed first.
        server.SetOnFrame(nullptr);
        CDebugLog::SetNormalLogLv(m_logLevel);
        SkillPointSpending::TearDown();
    }
    // Counts instead of only finding, because a test may wait for the same handler twice and has
    // to recognise the second line.
    static long Logged(const std::string& part) {
        const auto& lines = CDebugLog::GetHistory();
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
    // Runs the client's packet stage until the handler has logged.
    static bool PumpUntil(const std::string& handler, long before) {
        // Handlers run only when the packet stage is updated, so every wait step pumps it once.
        // The count to beat is taken by the caller before the request is sent.
        return nettest::WaitUntil([&] {
            CPacketParser::GetInstance().Update(0.016f);
            return Logged(handler) > before;
        });
    }
    // Looks for a part of a line, since some journal lines end in a number that changes from run
    // to run.
    bool Saw(const std::string& line) const {
        const auto lines = skillsScript.GetJournal();
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(line) != std::string::npos; });
    }

    PlayScene scene;
    // Built with the server of the base class, which already exists when this member is
    // constructed.
    qmloop::ScriptedSkills skillsScript{server};
    int m_logLevel = 0;
};

TEST_F(SkillScriptRoundTrip, AConfirmedLearnIsAnsweredAndEndsTheWait) {
    // Learned and refused in turn. Both answers must end the wait, otherwise a refusal would block
    // the point buttons.
    for (bool refused : {false, true}) {
        SCOPED_TRACE(refused);
        skillsScript.SetLearnAnswer(refused ? qmloop::ScriptedSkills::LearnAnswer::kRefused
                                            : qmloop::ScriptedSkills::LearnAnswer::kLearned);
        Slot().skillId = 501;
        Slot().level = 0;
        // The second round begins from a clean state, so the wait seen after its answer is its
        // own.
        window->SetLearnRequested(false);
        Fire(movie, "onClickPointButton", {Value(static_cast<double>(kSpendSlot))});
        // Taken before the box is answered. Counting afterwards could already include the handler
        // and leave the wait running into its limit.
        const long before = Logged("receive_eSUB_CMD_SKILL_LEARN_RESULT");
        ASSERT_TRUE(uitest::AnswerBox(563, 0));
        EXPECT_TRUE(window->IsLearnRequested());
        ASSERT_TRUE(PumpUntil("receive_eSUB_CMD_SKILL_LEARN_RESULT", before));
        // The sequence number that follows is left out of the comparison.
        EXPECT_TRUE(Saw("client (6, 113) learn 501 value 0 set 0 seq "));
        EXPECT_TRUE(Saw(refused ? "sent (6, 113) refused 501" : "sent (6, 113) learned 501"));
        EXPECT_FALSE(window->IsLearnRequested());
    }
}

TEST_F(SkillScriptRoundTrip, APageChangeIsSentOnClosingAndTheAnswerPutsThePageOnTheBar) {
    // The window is already open, as the base SetUp opens it.
    Fire(movie, "onChangeSkillPage", {Value(1.0)});
    const long before = Logged("receive_eSUB_CMD_SKILL_PAGE_CHANGE");
    window->Close();
    ASSERT_TRUE(PumpUntil("receive_eSUB_CMD_SKILL_PAGE_CHANGE", before));
    EXPECT_TRUE(Saw("client (6, 84) page select 0 1"));
    // The bar changes through the server's answer, not through the close step itself.
    EXPECT_EQ(CMySkillList::GetInstance().GetCurrentSkillPage(), 1);
}

// A typed page name and what becomes of it: stored, perhaps changed, or refused with a box.
struct RenameCase {
    const char* name;
    std::wstring typed;
    std::wstring stored;  // empty: the name is refused
    bool refusedBox;
};

class SkillPageRenames : public SkillWindowTest, public ::testing::WithParamInterface<RenameCase> {};

TEST_P(SkillPageRenames, StoreOrRefuseTheName) {
    const RenameCase& c = GetParam();
    LoadWindowMovie();
    window->Open(nullptr);
    UiMovie::ClearJournal();
    // No page is chosen first, so the name goes to page 0, the page shown after opening.
    Fire(movie, "onChangeSkillPageName", {Value(c.typed.c_str())});
    const SkillQuickSlotPage* page = CMySkillList::GetInstance().FindSkillPage(0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(BoxOpen(7222), c.refusedBox);
    if (c.stored.empty()) {
        EXPECT_TRUE(page->name.empty());
        // A refused name leaves the mark alone too, so closing would send nothing for it.
        EXPECT_EQ(page->nameChanged, 0);
        return;
    }
    EXPECT_EQ(page->name, c.stored);
    EXPECT_EQ(page->nameChanged, 1);
    // The movie shows the stored name, which may be shorter than the typed one or a default, so it
    // has to be told the result.
    const auto updates = Calls("ClassClip", "SetUpdateSkillPageName");
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].Arg(0).GetInt(), 0);
    EXPECT_EQ(updates[0].Arg(1).GetStringW(), c.stored);
}

// 64 letters are cut to 63 without a box. A blank or a punctuation mark refuses the whole name. An
// empty name becomes the text "Page {0}" with the page counted from one, so page 0 is "Page 1".
INSTANTIATE_TEST_SUITE_P(
    Table, SkillPageRenames,
    ::testing::Values(RenameCase{"plain", L"Attack", L"Attack", false},
                      RenameCase{"other_script", L"\u041f\u0435\u0440\u0432\u044b\u04391", L"\u041f\u0435\u0440\u0432\u044b\u04391", false},
                      RenameCase{"cut_to_63", std::wstring(64, L'a'), std::wstring(63, L'a'), false},
                      RenameCase{"forbidden", L"a b", L"", true},
                      RenameCase{"punctuation", L"ab!", L"", true},
                      RenameCase{"empty_is_default", L"", L"Page 1", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A learn answer that never comes, or a refusal of either learn request,
// must not leave the point buttons dead.
TEST_F(SkillWindowTest, TheLearnWaitEndsOnEveryOpeningAndOnARefusalOfEitherLearn) {
    window->SetLearnRequested(true);
    window->Open(nullptr);
    // Opening ends a wait left from before, so a lost answer costs at most one reopening.
    EXPECT_FALSE(window->IsLearnRequested());
    window->Close();
    // 113 is the learn of a skill and 119 the learn of a branch, 71 and 77 in the request bytes.
    // Either can be the request that was refused.
    for (std::uint8_t sub : {113, 119}) {
        SCOPED_TRACE(static_cast<int>(sub));
        window->SetLearnRequested(true);
        ServerErrorReplies::Context refusal;
        refusal.main = 6;
        refusal.sub = sub;
        refusal.code = 1234;
        // The refusal comes through the general error reply rather than a learn answer, so the
        // window has to be reached from there as well.
        ServerErrorReplies::Handle(refusal);
        EXPECT_FALSE(window->IsLearnRequested());
    }
}

// ---- The 40 slot records --------------------------------------------------------------

constexpr int kListSlot = 4;
// The cases fill this by position, so the order of the fields matters: {501, 0, 2, 1, 0, 0, 77}
// reaches the prerequisite. The defaults describe a skill that a level 30 player with free points
// can learn.
struct SkillRowSpec {
    std::uint32_t id;
    std::uint32_t next = 0;
    std::uint8_t cost = 2;
    std::uint8_t requiredLevel = 1;
    std::uint8_t promotion = 0;
    std::uint8_t invested = 0;
    std::uint32_t prerequisite = 0;
    std::uint8_t maxLevel = 3;
};
// Turns a spec into a table row. The divide id equals the skill id, so a prerequisite can be named
// by the number of the skill that holds it.
TB_SKILL ListRow(const SkillRowSpec& s) {
    TB_SKILL r{};
    r.key = s.id;
    r.scriptId = 40;
    r.divideId = s.id;  // its own divide
    r.requiredLevel = s.requiredLevel;
    r.requiredPromotion = s.promotion;
    r.pointCost = s.cost;
    r.maxLevel = s.maxLevel;
    r.requiredSpentPoints = s.invested;
    r.requiredDivideId = s.prerequisite;
    r.nextSkillId = s.next;
    r.kind = 2;  // active
    return r;
}
// The tables pass eight numbers by position: id, group, level, maximum, next row, required level,
// cost and promotion. All branches share script 41, so their name is "Fork".
TB_DIVERGENCE Branch(std::uint32_t id, std::uint32_t group, std::uint8_t level, std::uint8_t maxLevel,
                     std::uint32_t next, std::uint8_t requiredLevel, std::uint8_t cost, std::uint8_t grade) {
    TB_DIVERGENCE r{};
    r.key = id;
    r.groupId = group;
    r.level = level;
    r.maxLevel = maxLevel;
    r.nextId = next;
    r.requiredLevel = requiredLevel;
    r.pointCost = cost;
    r.requiredPromotion = grade;
    r.scriptId = 41;
    return r;
}

// For the tests of the 40 slot records. It loads the scripts, gives both sets ten free points out
// of ten and binds the clips, but leaves the window closed so a test can fill slots before the
// opening draws them.
class SkillListTest : public SkillWindowTest {
protected:
    void SetUp() override {
        SkillWindowTest::SetUp();
        TB_SKILL_SCRIPT slash{};
        slash.key = 40;
        slash.markedText = L"Slash";
        slash.iconName = L"slash_icon";
        TB_SKILL_SCRIPT branch{};
        branch.key = 41;
        branch.markedText = L"Fork";
        branch.iconName = L"fork_icon";
        qmtest::LoadTableRows<TB_SKILL_SCRIPT>({slash, branch});
        // Free and total points are equal, so nothing counts as spent. The case that needs spent
        // points relies on this.
        CMySkillList::GetInstance().SetSkillPoints(0, 10, 10);
        CMySkillList::GetInstance().SetSkillPoints(1, 10, 10);
        LoadWindowMovie();
    }
    void TearDown() override {
        qmtest::LoadTableRows<TB_SKILL>({});
        qmtest::LoadTableRows<TB_SKILL_SCRIPT>({});
        qmtest::LoadTableRows<TB_SKILL_DIVIDE>({});
        qmtest::LoadTableRows<TB_DIVERGENCE>({});
        qmtest::LoadTableRows<TB_DECK_BONUS>({});
        SkillWindowTest::TearDown();
    }
    static SkillSlotRecord& Slot(int set = 0, int slot = kListSlot) {
        return CMySkillList::GetInstance().GetSkillSet(set)->divide[slot];
    }
    // The records of the last "SetSkillList" call.
    std::vector<Value> Records() const {
        // The list may be sent several times, for instance after a tab switch. The last call is
        // what the movie shows.
        const auto calls = Calls("ClassClip", "SetSkillList");
        std::vector<Value> out;
        if (calls.empty()) return out;
        const Value& list = calls.back().Arg(0);
        for (std::uint32_t i = 0; i < list.GetArraySize(); ++i) {
            Value v;
            list.GetElement(i, &v);
            out.push_back(v);
        }
        return out;
    }
    // The returned value stays as constructed when the record has no such member.
    static Value Member(const Value& record, const char* name) {
        Value v;
        record.GetMember(name, &v);
        return v;
    }
    // Returns an empty value when the list was not sent or is too short, so a missing call fails
    // the comparison instead of reading past the end.
    Value SlotMember(const char* name, int slot = kListSlot) const {
        const auto records = Records();
        return slot < static_cast<int>(records.size()) ? Member(records[slot], name) : Value();
    }
    static long Logged(const std::string& part) {
        const auto lines = CDebugLog::GetHistory();
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
};

TEST_F(SkillListTest, FortyRecordsOfThirtyTwoPropertiesAndAnEmptySlotIsSentEmpty) {
    qmtest::LoadTableRows<TB_SKILL>({ListRow({501, 0, 2})});
    Slot().skillId = 501;
    // Skill 999 is set in the slot but absent from the table. Such a slot must still be sent, or
    // the records behind it would move up.
    Slot(0, 7).skillId = 999;  // no row: sent empty
    window->Open(nullptr);
    // The old slots are reset once before the list goes out.
    ASSERT_EQ(Calls("ClassClip", "ResetClassSkill").size(), 1u);
    ASSERT_EQ(Calls("ClassClip", "SetSkillList").size(), 1u) << "the 40 records go in one call";
    const auto records = Records();
    ASSERT_EQ(records.size(), 40u);
    const char* names[] = {"iSlotIndex", "bSlotUse", "strMainSkillIconURL", "byMainSkillInfoType",
                           "strMainSkillInfoDesc", "iMainSkillCount", "iMainSkillMaxCount", "bMainSkillUnlock",
                           "bShowSlotArrow", "bEnableSlotArrow", "strSubSkill_IconURL0", "bySubSkill_InfoType0",
                           "strSubSkill_InfoDesc0", "iSubSkill_Count0", "iSubSkill_MaxCount0", "bSubSkill_Unlock0",
                           "strSubSkill_IconURL1", "bySubSkill_InfoType1", "strSubSkill_InfoDesc1", "iSubSkill_Count1",
                           "iSubSkill_MaxCount1", "bSubSkill_Unlock1", "iMainSkillAwakeningGrade",
                           "iSubSkill_AwakeningGrade0", "iSubSkill_AwakeningGrade1", "bIsActiveSkill",
                           "strMainSkillName", "bBurningSkill", "bCharacterBaseSkill", "bJumpSkill",
                           "bVisibleToggleOption", "bToggleOption"};
    // Ties the names listed here to the window's own count, so a property added to only one of
    // them is noticed.
    ASSERT_EQ(std::size(names), static_cast<std::size_t>(SkillDialog_cl::kSlotProperties));
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Member(records[i], "iSlotIndex").GetInt(), i);
        for (const char* name : names) EXPECT_TRUE(records[i].HasMember(name)) << name;
    }
    // The empty slot: false, 0 and empty texts, typed as the movie reads them.
    const Value& empty = records[7];
    // The value types are checked besides the values: an empty slot must send a real false, 0 and
    // empty text rather than leave the members undefined.
    EXPECT_TRUE(Member(empty, "bSlotUse").IsBool());
    EXPECT_FALSE(Member(empty, "bSlotUse").GetBool());
    EXPECT_TRUE(Member(empty, "byMainSkillInfoType").IsNumber());
    EXPECT_EQ(Member(empty, "byMainSkillInfoType").GetInt(), 0);
    EXPECT_TRUE(Member(empty, "iMainSkillAwakeningGrade").IsInt());
    EXPECT_TRUE(Member(empty, "strMainSkillName").IsStringW());
    EXPECT_TRUE(Member(empty, "strMainSkillName").GetStringW().empty());
    // The used slot.
    EXPECT_TRUE(SlotMember("bSlotUse").GetBool());
    EXPECT_EQ(SlotMember("strMainSkillIconURL").GetStringW(), L"slash_icon.png");
    EXPECT_EQ(SlotMember("strMainSkillName").GetStringW(), L"Slash");
    EXPECT_TRUE(SlotMember("bIsActiveSkill").GetBool());
    // Only slot 4 can be learned. The slot with the unknown skill is not counted.
    EXPECT_EQ(window->GetLearnableCount(), 1);
}

// A skill row, the level it is learned to, the state the skill list must report and how the window
// must show that state.
struct LearnStateCase {
    const char* name;
    SkillRowSpec row;
    std::uint8_t level;
    int state;
    int type;
    const wchar_t* text;
    bool use;
};

class SkillListLearnStates : public SkillListTest, public ::testing::WithParamInterface<LearnStateCase> {};

TEST_P(SkillListLearnStates, GiveTheInfoTypeTextAndCost) {
    const LearnStateCase& c = GetParam();
    // Besides the case's own row there are 502 as the next row with cost 5, and 77 as the
    // prerequisite. Sorting keeps the table in key order.
    std::vector<TB_SKILL> rows = {ListRow(c.row), ListRow({502, 0, 5}), ListRow({77, 0, 1})};
    std::sort(rows.begin(), rows.end(), [](const TB_SKILL& a, const TB_SKILL& b) { return a.key < b.key; });
    qmtest::LoadTableRows<TB_SKILL>(rows);
    TB_SKILL_DIVIDE divide{};
    divide.key = 77;
    divide.slotIndex = 9;  // divide 77 sits in slot 9, unlearned
    qmtest::LoadTableRows<TB_SKILL_DIVIDE>({divide});
    Slot().skillId = c.row.id;
    Slot().level = c.level;
    Slot().maxLevel = c.row.maxLevel;
    // Divide 77 is present in slot 9 but stays at level 0, so a skill that requires it is not yet
    // learnable.
    Slot(0, 9).skillId = 77;
    // The state is asserted before anything is drawn. A failure here lies in the skill list's
    // rules, a later one in how the window shows them.
    ASSERT_EQ(CMySkillList::GetInstance().GetQuickSlotSkillInfo(kListSlot), c.state);
    window->Open(nullptr);
    EXPECT_EQ(SlotMember("byMainSkillInfoType").GetInt(), c.type);
    EXPECT_EQ(SlotMember("strMainSkillInfoDesc").GetStringW(), c.text);
    EXPECT_EQ(SlotMember("bSlotUse").GetBool(), c.use);
    EXPECT_EQ(SlotMember("iMainSkillCount").GetInt(), c.level);
    EXPECT_EQ(SlotMember("iMainSkillMaxCount").GetInt(), c.row.maxLevel);
    EXPECT_EQ(SlotMember("iMainSkillAwakeningGrade").GetInt(), c.row.promotion);
}

// The limits are crossed on purpose: level 40 against the player's 30, cost 20 against 10 free
// points, 5 spent points required with none spent. The two learnable cases differ only in level:
// at 0 the text shows the own cost 2, at 1 the cost 5 of row 502. Only the promotion case marks
// the slot as not in use.
INSTANTIATE_TEST_SUITE_P(
    Table, SkillListLearnStates,
    ::testing::Values(
        LearnStateCase{"no_data", {501, 999}, 1, 0, 1, L"T7011", true},
        LearnStateCase{"level_too_low", {501, 0, 2, 40}, 0, 1, 1, L"Level 40", true},
        LearnStateCase{"promotion_below_grade", {501, 0, 2, 1, 1}, 0, 2, 1, L"T7011", false},
        LearnStateCase{"points_short", {501, 0, 20}, 0, 3, 1, L"T7013", true},
        LearnStateCase{"spent_points_short", {501, 0, 2, 1, 0, 5}, 0, 4, 1, L"T7014", true},
        LearnStateCase{"prerequisite_unlearned", {501, 0, 2, 1, 0, 0, 77}, 0, 5, 1, L"T7009", true},
        LearnStateCase{"maximum", {501, 0, 2, 1, 0, 0, 0, 1}, 1, 6, 2, L"T7015", true},
        LearnStateCase{"learnable_own_cost", {501, 502, 2}, 0, 7, 0, L"T7011(2SP)", true},
        LearnStateCase{"learnable_next_cost", {501, 502, 2}, 1, 7, 0, L"T7011(5SP)", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkillListTest, TheSecondSetShowsASecondTypeTenSkillComplete) {
    TB_SKILL row = ListRow({501, 502, 2});
    row.type = 10;  // the second type byte
    qmtest::LoadTableRows<TB_SKILL>({row, ListRow({502, 0, 5})});
    // Both sets get the same skill, level and maximum, so a different display can only come from
    // the set shown.
    Slot(1).skillId = 501;
    Slot(1).level = 1;
    Slot(1).maxLevel = 3;
    Slot(0).skillId = 501;
    Slot(0).level = 1;
    Slot(0).maxLevel = 3;
    window->Open(nullptr);
    EXPECT_EQ(SlotMember("iMainSkillMaxCount").GetInt(), 3) << "set 0 shows the slot as it stands";
    EXPECT_EQ(SlotMember("byMainSkillInfoType").GetInt(), 0);
    Fire(movie, "onSkillChangeTab", {Value(2.0)});
    // The maximum falls from 3 to 1 on the second tab, which makes the level 1 skill complete,
    // with the text of a reached maximum.
    EXPECT_EQ(SlotMember("iMainSkillMaxCount").GetInt(), 1);
    EXPECT_EQ(SlotMember("byMainSkillInfoType").GetInt(), 2);
    EXPECT_EQ(SlotMember("strMainSkillInfoDesc").GetStringW(), L"T7015");
}

TEST_F(SkillListTest, ASelfNamingChainIsLoggedOncePerBranchWalkAndALoopEnds) {
    // 801 names itself as its next row; 811 and 812 name each other.
    qmtest::LoadTableRows<TB_SKILL>({ListRow({801, 801}), ListRow({811, 812}), ListRow({812, 811})});
    Slot().skillId = 801;
    // The pair 811 and 812 tests a loop that a comparison of a row with its own next id does not
    // catch.
    Slot(0, 5).skillId = 811;
    const int logLevel = CDebugLog::GetNormalLogLv();
    // The level is lowered so that the expected message is written at all, and put back before the
    // checks so that a failure cannot leave it changed.
    CDebugLog::SetNormalLogLv(0);
    CDebugLog::ClearAll();
    window->Open(nullptr);
    CDebugLog::SetNormalLogLv(logLevel);
    EXPECT_EQ(Logged("Wrong skill table data. Build_Up_Skill_ID and Skill_Index is same. (801)"), 2)
        << "once for each of the two branch walks";
    EXPECT_EQ(Logged("(811)") + Logged("(812)"), 0) << "a longer loop ends without a log";
    ASSERT_EQ(Records().size(), 40u);
    // Neither kind of loop yields a branch, so both sub skill places stay empty while all 40
    // records are still sent.
    for (int slot : {kListSlot, 5}) {
        SCOPED_TRACE(slot);
        EXPECT_TRUE(SlotMember("strSubSkill_IconURL0", slot).GetStringW().empty());
        EXPECT_TRUE(SlotMember("strSubSkill_IconURL1", slot).GetStringW().empty());
        EXPECT_EQ(SlotMember("iSubSkill_MaxCount0", slot).GetInt(), 0);
    }
    // Asked directly as well: the walk from 811 comes to an end and answers 0, which stands for no
    // branch.
    EXPECT_EQ(SkillDialog_cl::FindBranchId(*CTableManager::FindSkill(811), 0, "loop"), 0u);
}

TEST_F(SkillListTest, ABranchFoundDownTheChainIsDrawnWithTheChosenRowsLevel) {
    // 821 names no branch; its next row 822 names branch 0 = 9001 and branch 1 = 9100.
    TB_SKILL next = ListRow({822});
    // The keys sit on the second row of the chain, so they are found only by following the next
    // ids from 821.
    next.divergenceKeyA = 9001;
    next.divergenceKeyB = 9100;
    qmtest::LoadTableRows<TB_SKILL>({ListRow({821, 822}), next});
    qmtest::LoadTableRows<TB_DIVERGENCE>({Branch(9001, 90, 1, 3, 9002, 10, 2, 0), Branch(9002, 90, 2, 3, 0, 10, 4, 0),
                                          Branch(9100, 91, 1, 2, 0, 10, 2, 1)});
    Slot().skillId = 821;
    // Row 9002 belongs to the same group as 9001, which the chain names, so it counts as the
    // raised form of branch 0.
    Slot().divergence = 9002;  // chosen: branch 0 at level 2
    window->Open(nullptr);
    EXPECT_EQ(SlotMember("strSubSkill_IconURL0").GetStringW(), L"fork_icon.png");
    // The level 2 comes from the chosen row 9002. The row named in the chain, 9001, would give 1.
    EXPECT_EQ(SlotMember("iSubSkill_Count0").GetInt(), 2);
    EXPECT_EQ(SlotMember("iSubSkill_MaxCount0").GetInt(), 3);
    // Branch 1 needs promotion 1: it stays empty.
    EXPECT_TRUE(SlotMember("strSubSkill_IconURL1").GetStringW().empty());
    EXPECT_EQ(SlotMember("iSubSkill_MaxCount1").GetInt(), 0);
}

// One branch as a sub skill button sees it: the row the skill names, the row chosen so far if
// there is one, and the display that must result.
struct BranchRuleCase {
    const char* name;
    bool namesBranch;
    std::optional<TB_DIVERGENCE> chosen;
    TB_DIVERGENCE branch;
    int type;
    const wchar_t* text;
    bool learnable;
};

class SkillBranchRules : public SkillListTest, public ::testing::WithParamInterface<BranchRuleCase> {};

// Player level 30, promotion 0, 5 free points.
TEST_P(SkillBranchRules, GiveTheTypeTextAndLearnable) {
    const BranchRuleCase& c = GetParam();
    // Three possible next steps, each with one property that matters: 9002 needs level 40, 9003
    // costs 9 points, 9004 costs 4 and can be paid.
    qmtest::LoadTableRows<TB_DIVERGENCE>({Branch(9002, 90, 2, 3, 0, 40, 1, 0), Branch(9003, 90, 2, 3, 0, 20, 9, 0),
                                          Branch(9004, 90, 2, 3, 0, 20, 4, 0)});
    CMySkillList::GetInstance().SetSkillPoints(0, 5, 10);
    window->Open(nullptr);
    TB_SKILL row = ListRow({501});
    // Without this key the skill does not name the branch, which makes it unreachable even when
    // level and points would do.
    if (c.namesBranch) row.divergenceKeyA = c.branch.key;
    // The text goes in with a default that the function may keep, replace or empty. "T7010" in a
    // result therefore means that it was left alone.
    std::wstring text = L"T7010";
    bool learnable = false;
    // The chosen row is passed as a pointer, and null stands for no branch chosen yet.
    const int type = window->GetSubSkillInfo(row, c.branch, c.chosen ? &*c.chosen : nullptr, text, learnable);
    EXPECT_EQ(type, c.type);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(learnable, c.learnable);
}

// With no branch chosen the branch row itself is tested, such as cost 9 against 5 points. With one
// chosen its next row counts: 9002 fails on the level, 9003 on the points, and 9004 can be bought
// and shows "(4SP)". A chosen row of another group blocks the branch with an empty text.
INSTANTIATE_TEST_SUITE_P(
    Table, SkillBranchRules,
    ::testing::Values(
        BranchRuleCase{"new_level_too_low", true, std::nullopt, Branch(9001, 90, 1, 3, 0, 40, 2, 0), 1, L"Level 40", false},
        BranchRuleCase{"new_promotion_too_low", true, std::nullopt, Branch(9001, 90, 1, 3, 0, 10, 2, 1), 1, L"", false},
        BranchRuleCase{"new_points_short", true, std::nullopt, Branch(9001, 90, 1, 3, 0, 10, 9, 0), 1, L"T7013", false},
        BranchRuleCase{"new_learnable", true, std::nullopt, Branch(9001, 90, 1, 3, 0, 10, 2, 0), 0, L"T7010", true},
        BranchRuleCase{"new_not_named", false, std::nullopt, Branch(9001, 90, 1, 3, 0, 10, 2, 0), 1, L"Level 10", false},
        BranchRuleCase{"other_group_chosen", true, Branch(9500, 95, 1, 3, 0, 10, 2, 0),
                       Branch(9001, 90, 1, 3, 0, 10, 2, 0), 1, L"", false},
        BranchRuleCase{"next_level_too_low", true, Branch(9001, 90, 1, 3, 9002, 10, 2, 0),
                       Branch(9001, 90, 1, 3, 9002, 10, 2, 0), 1, L"Level 40", false},
        BranchRuleCase{"at_maximum", true, Branch(9001, 90, 3, 3, 0, 10, 2, 0), Branch(9001, 90, 1, 3, 0, 10, 2, 0), 2,
                       L"T7015", false},
        BranchRuleCase{"next_points_short", true, Branch(9001, 90, 1, 3, 9003, 10, 2, 0),
                       Branch(9001, 90, 1, 3, 9003, 10, 2, 0), 1, L"T7013", false},
        BranchRuleCase{"raise_learnable", true, Branch(9001, 90, 1, 3, 9004, 10, 2, 0),
                       Branch(9001, 90, 1, 3, 9004, 10, 2, 0), 0, L"(4SP)", true},
        BranchRuleCase{"raise_not_named", false, Branch(9001, 90, 1, 3, 9004, 10, 2, 0),
                       Branch(9001, 90, 1, 3, 9004, 10, 2, 0), 1, L"Level 20", false},
        BranchRuleCase{"raise_without_next_row", true, Branch(9001, 90, 1, 3, 9999, 10, 2, 0),
                       Branch(9001, 90, 1, 3, 9999, 10, 2, 0), 1, L"T7010", false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- One slot, break skills, the preview, the right click ---------------------------------

struct MainLabelCase {
    const char* name;
    SkillRowSpec row;
    std::uint8_t level;
    // The linked skill decides about the arrow, but only together with a level of at least 1.
    std::uint32_t linked;
    std::uint32_t toggle;
    int type;
    // The lock text is the plain reason, while the label below may add the cost: "T7011" against
    // "T7011(2SP)".
    const wchar_t* lockText;
    const wchar_t* label;
    bool open;
    bool arrow;
};

class SkillMainLabels : public SkillListTest, public ::testing::WithParamInterface<MainLabelCase> {};

TEST_P(SkillMainLabels, DrawTheSlotInFiveCalls) {
    const MainLabelCase& c = GetParam();
    std::vector<TB_SKILL> rows = {ListRow(c.row), ListRow({502, 0, 5})};
    std::sort(rows.begin(), rows.end(), [](const TB_SKILL& a, const TB_SKILL& b) { return a.key < b.key; });
    qmtest::LoadTableRows<TB_SKILL>(rows);
    // Ties the skill's divide to slot 4, the slot that is redrawn here.
    TB_SKILL_DIVIDE divide{};
    divide.key = c.row.id;
    divide.slotIndex = kListSlot;
    qmtest::LoadTableRows<TB_SKILL_DIVIDE>({divide});
    // Opened while the slot is still empty and filled afterwards, so the calls checked below come
    // from the single-slot refresh.
    window->Open(nullptr);
    Slot().skillId = c.row.id;
    Slot().level = c.level;
    Slot().maxLevel = c.row.maxLevel;
    Slot().linkedSkill = c.linked;
    Slot().extra = c.toggle;
    UiMovie::ClearJournal();
    window->RefreshMainSkill(kListSlot);
    const auto count = Calls("ClassClip", "SetMainSkillCount");
    ASSERT_EQ(count.size(), 1u);
    EXPECT_EQ(count[0].Arg(0).GetInt(), kListSlot);
    EXPECT_EQ(count[0].Arg(1).GetInt(), c.level);
    EXPECT_EQ(count[0].Arg(2).GetInt(), c.row.maxLevel);
    EXPECT_EQ(count[0].Arg(3).GetStringW(), L"Slash");
    const auto lock = Calls("ClassClip", "SetMainSkillLock");
    ASSERT_EQ(lock.size(), 1u);
    EXPECT_EQ(lock[0].Arg(1).GetBool(), c.open);
    EXPECT_EQ(lock[0].Arg(2).GetStringW(), c.lockText);
    const auto info = Calls("ClassClip", "SetMainSkillInfoType");
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(info[0].Arg(1).GetInt(), c.type);
    EXPECT_EQ(info[0].Arg(2).GetStringW(), c.label);
    const auto arrow = Calls("ClassClip", "SetMainSkillArrow");
    ASSERT_EQ(arrow.size(), 1u);
    EXPECT_EQ(arrow[0].Arg(1).GetBool(), c.arrow);
    const auto autoUse = Calls("ClassClip", "SetMainSkillAutoUse");
    ASSERT_EQ(autoUse.size(), 1u);
    // Any toggle value other than 0 counts as switched on.
    EXPECT_EQ(autoUse[0].Arg(1).GetBool(), c.toggle != 0);
}

// The first three cases vary level and link: only level 1 with a linked skill shows the arrow. The
// level also moves the shown cost from the own 2 to the next row's 5. An unmet level closes the
// lock, a reached maximum does not.
INSTANTIATE_TEST_SUITE_P(
    Table, SkillMainLabels,
    ::testing::Values(
        MainLabelCase{"learnable_new", {501, 502, 2}, 0, 0, 0, 0, L"T7011", L"T7011(2SP)", true, false},
        MainLabelCase{"learnable_raise", {501, 502, 2}, 1, 900, 1, 0, L"T7011", L"T7011(5SP)", true, true},
        MainLabelCase{"arrow_needs_a_level", {501, 502, 2}, 0, 900, 0, 0, L"T7011", L"T7011(2SP)", true, false},
        MainLabelCase{"level_too_low", {501, 0, 2, 40}, 0, 0, 0, 1, L"Level 40", L"Level 40", false, false},
        MainLabelCase{"maximum", {501, 0, 2, 1, 0, 0, 0, 1}, 1, 0, 0, 2, L"T7015", L"T7015", true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkillListTest, TheSlotRefreshEndsTheWaitAndDrawsTheBranchesOrOpensABreakSkill) {
    TB_SKILL row = ListRow({501, 0, 2});
    // Only the first branch key is set, so one sub skill is drawn and the second place stays
    // silent.
    row.divergenceKeyA = 9001;
    qmtest::LoadTableRows<TB_SKILL>({row});
    qmtest::LoadTableRows<TB_DIVERGENCE>({Branch(9001, 90, 1, 3, 0, 10, 2, 0)});
    window->Open(nullptr);
    Slot().skillId = 501;
    Slot().level = 1;
    // The number 1 below is the index into these break records when the flag is true, and a slot
    // number otherwise.
    CMySkillList::GetInstance().GetSkillSet(0)->basicAttack[1].skillId = 3333;
    window->SetLearnRequested(true);
    UiMovie::ClearJournal();
    window->RefreshSkillSlot(kListSlot, false);
    EXPECT_FALSE(window->IsLearnRequested());
    EXPECT_EQ(Calls("ClassClip", "SetMainSkillCount").size(), 1u);
    const auto counts = Calls("ClassClip", "SetSubSkillCount");
    ASSERT_EQ(counts.size(), 1u) << "branch 1 names nothing";
    EXPECT_EQ(counts[0].Arg(1).GetInt(), 0);
    EXPECT_EQ(counts[0].Arg(2).GetInt(), 0);
    // Level 0 of 3, as no branch has been chosen yet.
    EXPECT_EQ(counts[0].Arg(3).GetInt(), 3);
    const auto types = Calls("ClassClip", "SetSubSkillInfoType");
    ASSERT_EQ(types.size(), 1u);
    EXPECT_EQ(types[0].Arg(2).GetInt(), 0);
    EXPECT_EQ(types[0].Arg(3).GetStringW(), L"T7010");
    const auto locks = Calls("ClassClip", "SetSubSkillLock");
    ASSERT_EQ(locks.size(), 1u);
    EXPECT_TRUE(locks[0].Arg(2).GetBool());
    // The break-skill flag opens the break skill of that number.
    window->SetLearnRequested(true);
    UiMovie::ClearJournal();
    window->RefreshSkillSlot(1, true);
    EXPECT_FALSE(window->IsLearnRequested());
    const auto opened = Calls("SkillRoot", "BreakSkillOpen");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].Arg(0).GetInt(), 3333);
    // With the flag set only the break skill is opened. Slot 1 is not drawn, although the number
    // would be valid for it.
    EXPECT_TRUE(Calls("ClassClip", "SetMainSkillCount").empty());
    // Outside the slots nothing is drawn.
    UiMovie::ClearJournal();
    window->RefreshSkillSlot(40, false);
    // Three is a valid slot number but no valid break skill, so the limit depends on the flag.
    window->RefreshSkillSlot(3, true);
    EXPECT_TRUE(UiMovie::Find(EntryKind::Invoke, movie, "SetMainSkillCount").empty());
    EXPECT_TRUE(UiMovie::Find(EntryKind::Invoke, movie, "BreakSkillOpen").empty());
}

struct BreakKindCase {
    std::uint8_t type;
    int kind;
    const wchar_t* label;
};

TEST_F(SkillListTest, BreakSkillsTakeTheirKindAndLabelFromTheBreakType) {
    // The kind is the type less one for 1 to 3. Any other type, tried with 7, falls back to kind 0
    // with an empty label.
    const BreakKindCase cases[] = {{1, 0, L"T7007"}, {2, 1, L"T7018"}, {3, 2, L"T7020"}, {7, 0, L""}};
    for (const BreakKindCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        TB_SKILL row = ListRow({3001});
        row.breakType = c.type;
        qmtest::LoadTableRows<TB_SKILL>({row});
        CMySkillList::GetInstance().GetSkillSet(0)->basicAttack[0].skillId = 3001;
        UiMovie::ClearJournal();
        window->ShowBreakSkill(0, false);
        const auto icons = Calls("ClassClip", "SetBreakSkillIcon");
        ASSERT_EQ(icons.size(), 1u);
        // The kind has to arrive as an integer value, not merely as a number that can be read as
        // one.
        EXPECT_TRUE(icons[0].Arg(0).IsInt());
        EXPECT_EQ(icons[0].Arg(0).GetInt(), c.kind);
        EXPECT_EQ(icons[0].Arg(1).GetStringW(), L"slash_icon.png");
        EXPECT_EQ(icons[0].Arg(2).GetStringW(), c.label);
        const auto enabled = Calls("ClassClip", "SetBreakButtonEnabled");
        // The button with the skill's number is switched off first and the one of its kind
        // switched on afterwards. For type 1 both are button 0, so the reverse order would leave
        // it disabled.
        ASSERT_EQ(enabled.size(), 2u) << "disabled first, then enabled for its kind";
        EXPECT_EQ(enabled[0].Arg(0).GetInt(), 0);
        EXPECT_FALSE(enabled[0].Arg(1).GetBool());
        EXPECT_EQ(enabled[1].Arg(0).GetInt(), c.kind);
        EXPECT_TRUE(enabled[1].Arg(1).GetBool());
    }
    // An empty break record only disables its button.
    CMySkillList::GetInstance().GetSkillSet(0)->basicAttack[2].skillId = 0;
    UiMovie::ClearJournal();
    window->ShowBreakSkill(2, false);
    EXPECT_TRUE(Calls("ClassClip", "SetBreakSkillIcon").empty());
    EXPECT_EQ(Calls("ClassClip", "SetBreakButtonEnabled").size(), 1u);
}

TEST_F(SkillListTest, APreviewClipPlaysIntoTheTooltipBitmapAndClipZeroShowsTheSecondImage) {
    // The process id keeps test programs running at the same time from writing to the same file.
    const std::string dir = ::testing::TempDir() + "skill_preview_clip_" + std::to_string(::getpid());
    // The table names the clip without an extension. The file carries ".avi", which the window has
    // to add, as the check of the player's file shows.
    const std::string clipFile = dir + ".avi";
    {
        std::FILE* f = std::fopen(clipFile.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        // A header alone is enough for the player to start. The 540 and 340 given here are not the
        // size it reports later: that is the tooltip bitmap's 270 by 170.
        const std::string header = BandiVideoHeader::Make(540, 340, 30, 1000);
        std::fwrite(header.data(), 1, header.size(), f);
        std::fclose(f);
    }
    TB_SKILL row = ListRow({3001});
    row.breakType = 3;
    qmtest::LoadTableRows<TB_SKILL>({row});
    TB_SKILL_SCRIPT script{};
    script.key = 40;
    script.markedText = L"Slash";
    script.iconName = L"slash_icon";
    script.imageName = L"slash_image";
    script.description = L"Cuts.";
    // The text "0" stands for no clip, so the image is shown instead.
    script.videoName = L"0";
    qmtest::LoadTableRows<TB_SKILL_SCRIPT>({script});
    CMySkillList::GetInstance().GetSkillSet(0)->basicAttack[0].skillId = 3001;
    window->Open(nullptr);
    UiMovie::ClearJournal();
    Fire(movie, "onOverBreakSkill", {Value(0.0)});
    auto shown = Calls("ClassClip", "SetBreakSkillProperties");
    ASSERT_EQ(shown.size(), 1u);
    // The row's break type 3 gives kind 2.
    EXPECT_EQ(shown[0].Arg(0).GetInt(), 2);
    EXPECT_EQ(shown[0].Arg(2).GetStringW(), L"slash_image.png") << "no clip: the second image";
    EXPECT_EQ(shown[0].Arg(3).GetStringW(), L"T7022") << "kind 2 shows its second label";
    EXPECT_EQ(shown[0].Arg(4).GetStringW(), L"Slash");
    EXPECT_EQ(shown[0].Arg(5).GetStringW(), L"");
    EXPECT_EQ(shown[0].Arg(6).GetStringW(), L"Cuts.");
    EXPECT_EQ(window->GetPreviewPlayer(), nullptr) << "nothing plays";
    // Copies the path character by character into wide text, which is exact for plain ASCII paths.
    script.videoName = std::wstring(dir.begin(), dir.end());
    qmtest::LoadTableRows<TB_SKILL_SCRIPT>({script});
    UiMovie::ClearJournal();
    Fire(movie, "onOverBreakSkill", {Value(0.0)});
    shown = Calls("ClassClip", "SetBreakSkillProperties");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Arg(2).GetStringW(), L"") << "a playing clip replaces the image";
    const VUserInterfaceMovie* player = window->GetPreviewPlayer();
    // Asserted before the reads below, which go through the pointer.
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->GetElement(), "tooltip_movie");
    EXPECT_EQ(player->GetFile(), clipFile);
    EXPECT_EQ(player->GetWidth(), 270);
    EXPECT_EQ(player->GetHeight(), 170);
    window->Close();
    EXPECT_EQ(window->GetPreviewPlayer(), nullptr) << "released on closing";
    // The clip was written only for this test and is removed after the player has let go of it.
    std::remove(clipFile.c_str());
}

TEST_F(SkillListTest, WithoutAnExSkillTheButtonIsHiddenAndTheKeyTextsGoToBothClips) {
    window->Open(nullptr);
    const auto visible = Calls("ClassClip", "SetExBtnVisible");
    ASSERT_EQ(visible.size(), 1u);
    EXPECT_FALSE(visible[0].Arg(0).GetBool());
    const auto keys = Calls("ClassClip", "SetSkillKeyText");
    ASSERT_EQ(keys.size(), 1u);
    // One text for each of the six keys.
    EXPECT_EQ(keys[0].args.size(), 6u);
    const auto social = Calls("SocialClip", "SetSocialKeyText");
    ASSERT_EQ(social.size(), 1u);
    // Both clips must show the same keys, so the two calls are compared with each other and not
    // with fixed texts, which depend on the key settings.
    EXPECT_EQ(Texts(social[0]), Texts(keys[0]));
    // A tab switch draws neither again.
    UiMovie::ClearJournal();
    Fire(movie, "onSkillChangeTab", {Value(2.0)});
    EXPECT_TRUE(Calls("ClassClip", "SetExBtnVisible").empty());
    EXPECT_TRUE(Calls("ClassClip", "SetSkillKeyText").empty());
}

// Prepares an active, a jump and a passive skill, opens two of the bar's rows and empties all
// groups, so the places filled by right clicks can be followed from the beginning.
class SkillRightClick : public SkillListTest {
protected:
    void SetUp() override {
        SkillListTest::SetUp();
        TB_SKILL active = ListRow({501});
        TB_SKILL jump = ListRow({601});
        jump.usageKind = 1;
        TB_SKILL passive = ListRow({701});
        passive.kind = 1;
        qmtest::LoadTableRows<TB_SKILL>({active, jump, passive});
        CMySkillList& skills = CMySkillList::GetInstance();
        // Two opened rows, so positions 0 and 1 of each group may be filled and position 2 may
        // not.
        skills.GetSkillSet(0)->extensionCount = 2;
        for (int g = 0; g < CMySkillList::kGroups; ++g)
            for (int p = 0; p < CMySkillList::kGroupSize; ++p) skills.SetActiveGroupSkill(g, p, 0);
        Slot().skillId = 501;
        Slot().level = 1;
        window->Open(nullptr);
    }
    // The slot is hovered before it is clicked, as it is with a real mouse.
    bool RightClick(int slot = kListSlot) {
        window->OnOverSlot(slot);
        return window->OnRClickIcon(slot);
    }
};

TEST_F(SkillRightClick, FillsTheGroupsOfEachOpenRowInTurnThenRefuses) {
    CMySkillList& skills = CMySkillList::GetInstance();
    const SkillQuickSlotPage* page = skills.FindSkillPage(0);
    ASSERT_NE(page, nullptr);
    // The outer loop runs over the rows and the inner one over the keys. A row is therefore filled
    // across all keys before the next one begins.
    for (int p = 0; p < 2; ++p) {
        for (int g = 0; g < CMySkillList::kGroups; ++g) {
            SCOPED_TRACE(testing::Message() << "group " << g << " position " << p);
            ASSERT_TRUE(RightClick());
            EXPECT_EQ(skills.GetActiveGroupSkill(g, p), 501);
            // The page record takes the skill together with the bar, and its group is marked, so
            // the change goes out when the window closes.
            EXPECT_EQ(page->groups[g][p], 501);
            EXPECT_EQ(page->groupChanged[g], 1);
        }
    }
    EXPECT_FALSE(RightClick()) << "the two open rows are full";
    EXPECT_EQ(skills.GetActiveGroupSkill(0, 2), 0) << "an unopened row is never filled";
}

TEST_F(SkillRightClick, IsRefusedWhileFlyingAndForSkillsTheBarDoesNotTake) {
    CMySkillList& skills = CMySkillList::GetInstance();
    (*me)->SetFlying(true);
    EXPECT_FALSE(RightClick());
    (*me)->SetFlying(false);
    // A jump skill, a passive skill, an unlearned slot.
    for (std::uint32_t id : {601u, 701u}) {
        Slot().skillId = id;
        EXPECT_FALSE(RightClick()) << id;
    }
    Slot().skillId = 501;
    Slot().level = 0;
    EXPECT_FALSE(RightClick());
    // After all the refusals the first place is still empty, so none of them wrote before it
    // refused.
    EXPECT_EQ(skills.GetActiveGroupSkill(0, 0), 0);
    EXPECT_EQ(window->GetSkillIcon(kListSlot), nullptr) << "an unlearned slot gives no drag icon";
    Slot().level = 1;
    ASSERT_NE(window->GetSkillIcon(kListSlot), nullptr);
    // The drag icon follows the same learned rule as the right click and carries the slot's skill
    // id.
    EXPECT_EQ(window->GetSkillIcon(kListSlot)->GetSkillId(), 501u);
    EXPECT_EQ(window->GetSkillIcon(40), nullptr);
}

// ---- Spending points on a sub skill ------------------------------------------------------

struct SubSpendCase {
    // One click on a sub skill button: the branch row chosen before it, which of the two buttons,
    // and the box and request that must follow.
    const char* name;
    std::uint32_t chosen;  // the slot's chosen branch row, 0: none
    int branch;
    int answer;            // -1: no box expected
    int box;
    const wchar_t* body;
    const char* sent;      // the request's skill and branch fields; null: nothing
};

// Skill 501 names branch 9001, whose rows run 9001, 9002, 9003 up to the maximum level 3, and a
// second branch that has no row. The skill is learned in slot 4 and no branch is chosen.
class SkillSubSpending : public SkillListTest, public ::testing::WithParamInterface<SubSpendCase> {
protected:
    void SetUp() override {
        SkillListTest::SetUp();
        TB_SKILL row = ListRow({501});
        row.divergenceKeyA = 9001;
        row.divergenceKeyB = 9777;  // no such row
        qmtest::LoadTableRows<TB_SKILL>({row});
        qmtest::LoadTableRows<TB_DIVERGENCE>({Branch(9001, 90, 1, 3, 9002, 10, 2, 0), Branch(9002, 90, 2, 3, 9003, 10, 4, 0),
                                              Branch(9003, 90, 3, 3, 0, 10, 6, 0)});
        TB_SKILL_DIVIDE divide{};
        divide.key = 501;
        divide.slotIndex = kListSlot;
        qmtest::LoadTableRows<TB_SKILL_DIVIDE>({divide});
        CGeneral::GetInstance().m_iTestClient = 0;
        window->Open(nullptr);
        Slot().skillId = 501;
        Slot().level = 1;
        UiMovie::ClearJournal();
        // Takes away whatever the opening may have sent, so the later calls return the requests of
        // the click alone.
        Received();
    }
    void TearDown() override {
        CGeneral::GetInstance().m_iTestClient = 0;
        SkillListTest::TearDown();
    }
    std::vector<UiMovie::JournalEntry> Boxes() const { return UiMovie::Find(EntryKind::Invoke, movie, "OpenMessageBox"); }
};

TEST_P(SkillSubSpending, ShowsTheBoxAndSendsTheBranchOnTheFirstButton) {
    const SubSpendCase& c = GetParam();
    // Set just before the click, so the button has to work from the slot's current choice.
    Slot().divergence = c.chosen;
    Fire(movie, "onSubBtnClick", {Value(static_cast<double>(kListSlot)), Value(static_cast<double>(c.branch))});
    const auto boxes = Boxes();
    if (c.answer < 0) {
        EXPECT_TRUE(boxes.empty());
        EXPECT_TRUE(Received().empty());
        return;
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Arg(1).GetStringW(), c.body);
    EXPECT_EQ(boxes[0].Arg(2).GetInt(), c.box);
    ASSERT_TRUE(uitest::AnswerBox(c.box, c.answer));
    const auto sent = Received();
    if (!c.sent) {
        EXPECT_TRUE(sent.empty());
        EXPECT_FALSE(window->IsLearnRequested());
        return;
    }
    ASSERT_EQ(sent.size(), 1u);
    // Only the skill and branch fields are compared. What follows them is left open.
    EXPECT_EQ(sent[0].rfind(std::string("06 77 | ") + c.sent, 0), 0u) << sent[0];
    EXPECT_TRUE(window->IsLearnRequested());
}

// The low bytes count up with the rows: 29 23 is 9001, 2A 23 is 9002 and 2B 23 is 9003. The cost
// shown is that of the row being bought, so raising 9001 costs the 4 of 9002. Once a branch is
// chosen, the other button raises that branch too: 9002 with button 1 asks for 9003.
INSTANTIATE_TEST_SUITE_P(
    Table, SkillSubSpending,
    ::testing::Values(SubSpendCase{"learn", 0, 0, 0, 563, L"Fork for 2", "F5 01 00 00 29 23 00 00"},
                      SubSpendCase{"learn_cancelled", 0, 0, 1, 563, L"Fork for 2", nullptr},
                      SubSpendCase{"branch_without_row", 0, 1, -1, 0, L"", nullptr},
                      SubSpendCase{"raise", 9001, 0, 0, 562, L"Fork for 4", "F5 01 00 00 2A 23 00 00"},
                      SubSpendCase{"raise_from_the_other_button", 9002, 1, 0, 562, L"Fork for 6", "F5 01 00 00 2B 23 00 00"},
                      SubSpendCase{"at_maximum", 9003, 0, -1, 0, L"", nullptr},
                      SubSpendCase{"at_maximum_other_button", 9003, 1, -1, 0, L"", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkillSubSpending, WaitsForTheAnswerAndTheTestClientSpendsLocally) {
    Fire(movie, "onSubBtnClick", {Value(static_cast<double>(kListSlot)), Value(0.0)});
    ASSERT_TRUE(uitest::AnswerBox(563, 0));
    // The request is out and unanswered from here on, which is the state the second click must
    // respect.
    ASSERT_EQ(Received().size(), 1u);
    UiMovie::ClearJournal();
    Fire(movie, "onSubBtnClick", {Value(static_cast<double>(kListSlot)), Value(0.0)});
    EXPECT_TRUE(Boxes().empty()) << "a second click while the answer is awaited does nothing";
    // Outside the slots and the two branches nothing happens.
    window->SetLearnRequested(false);
    Fire(movie, "onSubBtnClick", {Value(40.0), Value(0.0)});
    // A skill has branches 0 and 1, so 2 is one past the end.
    Fire(movie, "onSubBtnClick", {Value(static_cast<double>(kListSlot)), Value(2.0)});
    EXPECT_TRUE(Boxes().empty());
    // The test client: the points go, the branch is chosen, the slot redrawn.
    CGeneral::GetInstance().m_iTestClient = 1;
    CMySkillList::GetInstance().SetSkillPoints(0, 10, 10);
    UiMovie::ClearJournal();
    Fire(movie, "onSubBtnClick", {Value(static_cast<double>(kListSlot)), Value(0.0)});
    EXPECT_TRUE(Boxes().empty());
    // Ten points less the cost 2 of branch 9001.
    EXPECT_EQ(CMySkillList::GetInstance().GetAvailablePoints(0), 8);
    // The choice is written into the slot at once, as no server answer will follow on the test
    // client.
    EXPECT_EQ(Slot().divergence, 9001u);
    EXPECT_FALSE(Calls("ClassClip", "SetSubSkillCount").empty());
    EXPECT_TRUE(Received().empty());
}

TEST_F(SkillSubSpending, TheTooltipShowsTheChosenRowOrTheBranchWithItsState) {
    // The tooltip's first clip loaded, as the container movie loads it.
    for (int i = 0; i < 3; ++i)
        Fire(movie, "onLoadTooltip",
             {UiMovie::AddClip(UiMovie::Root(movie), ("tip" + std::to_string(i)).c_str()), Value(static_cast<double>(i))});
    struct TipCase {
        std::uint32_t chosen;
        double id;
        double state;
    };
    // With nothing chosen the tooltip shows the named branch 9001 in state 0. A chosen row that
    // can go further is shown in state 2, and the last row, 9003, in state 1.
    for (const TipCase& c : {TipCase{0, 9001, 0}, TipCase{9002, 9002, 2}, TipCase{9003, 9003, 1}}) {
        SCOPED_TRACE(c.chosen);
        Slot().divergence = c.chosen;
        UiMovie::ClearJournal();
        Fire(movie, "onSubBtnMouseOver", {Value(static_cast<double>(kListSlot)), Value(0.0)});
        // The skill property tooltip of that step, its state as the last argument.
        const auto tips = UiMovie::Find(EntryKind::Invoke, nullptr, "SetSkillPropertyTooltip");
        // The count is asserted before arguments 11 and 12 are read by index.
        ASSERT_EQ(tips.size(), 1u);
        ASSERT_EQ(tips[0].args.size(), 13u);
        EXPECT_EQ(tips[0].args[12].GetNumber(), c.state);
        // A step that can be raised shows its next step's cost (9002's next, 9003, costs 6).
        EXPECT_EQ(tips[0].args[11].GetStringW(), c.state == 2 ? std::wstring(L"6") : std::wstring()) << tips[0].text;
    }
    // Branch 1 names a missing row: no tooltip.
    UiMovie::ClearJournal();
    Fire(movie, "onSubBtnMouseOver", {Value(static_cast<double>(kListSlot)), Value(1.0)});
    EXPECT_TRUE(UiMovie::Find(EntryKind::Invoke, nullptr, "SetSkillPropertyTooltip").empty());
}

// ---- Resets --------------------------------------------------------------------------------

// Ticket items: 4001 of kind 64 (all skills), 4002 of kind 63 (one skill or branch).
class SkillResetTest : public SkillListTest {
protected:
    // Adds both ticket kinds, a skill of cost 3 with a divide id of its own and a branch of cost
    // 7, and leaves 4 of 10 points free so there is something to reset. The bag holds no ticket
    // yet.
    void SetUp() override {
        SkillListTest::SetUp();
        TB_ITEM all{};
        all.key = 4001;
        // An item's kind is not in the item row. The classify id leads to the row below whose sub
        // kind, 64 or 63, says what the ticket resets.
        all.classifyId = 64064;
        TB_ITEM one{};
        one.key = 4002;
        one.classifyId = 63063;
        qmtest::LoadTableRows<TB_ITEM>({all, one});
        TB_ITEM_CLASSIFY oneKind{};
        oneKind.key = 63063;
        oneKind.subKind = 63;
        TB_ITEM_CLASSIFY allKind{};
        allKind.key = 64064;
        allKind.subKind = 64;
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({oneKind, allKind});
        TB_SKILL row = ListRow({501, 0, 3});
        // Different from the skill id 501, so a request that sent the skill instead of the divide
        // would be noticed. It appears as 05 06.
        row.divideId = 0x0605;  // its divide
        qmtest::LoadTableRows<TB_SKILL>({row});
        qmtest::LoadTableRows<TB_DIVERGENCE>({Branch(9001, 90, 1, 3, 0, 10, 7, 0)});
        Slot().skillId = 501;
        Slot().level = 2;
        // Six of the ten points are spent. With all of them free the window answers with box 7223
        // instead.
        CMySkillList::GetInstance().SetSkillPoints(0, 4, 10);
        window->Open(nullptr);
        Received();
        UiMovie::ClearJournal();
    }
    void TearDown() override {
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
        SkillListTest::TearDown();
    }
    void GiveTicket(std::uint32_t itemId, int bag, int slot) {
        STItemInfo item;
        item.itemId = itemId;
        // The serial follows the slot, so tickets in different slots are different items.
        item.serial = 100 + slot;
        item.count = 1;
        ASSERT_TRUE(Inventory()->SetSlotItem(bag, slot, item));
    }
    std::vector<UiMovie::JournalEntry> Boxes() const { return UiMovie::Find(EntryKind::Invoke, movie, "OpenMessageBox"); }
};

// One reset click: whether the ticket is there, the chosen branch, the free points, and the box
// and request expected.
struct ResetCase {
    const char* name;
    const char* event;
    bool ticket;           // the matching ticket sits in bag 2, slot 3
    std::uint32_t branch;  // the slot's chosen branch
    std::uint16_t freePoints;
    int box;               // 0: no box
    const wchar_t* body;
    const char* sent;      // what the first button sends; null: nothing
};

class SkillResets : public SkillResetTest, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(SkillResets, AskForTheTicketAndSendOnTheFirstButton) {
    const ResetCase& c = GetParam();
    const bool all = std::string(c.event) == "onClickAllResetSkill";
    // The ticket given matches the event, as each kind of reset looks for its own kind of ticket.
    if (c.ticket) GiveTicket(all ? 4001 : 4002, 2, 3);
    Slot().divergence = c.branch;
    CMySkillList::GetInstance().SetSkillPoints(0, c.freePoints, 10);
    // The slot number is passed to each event, including the reset of all skills, which does not
    // need it.
    Fire(movie, c.event, {Value(static_cast<double>(kListSlot))});
    const auto boxes = Boxes();
    if (c.box == 0) {
        EXPECT_TRUE(boxes.empty());
        EXPECT_TRUE(Received().empty());
        return;
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Arg(2).GetInt(), c.box);
    // A null body means that the box text is not part of the case.
    if (c.body) EXPECT_EQ(boxes[0].Arg(1).GetStringW(), c.body);
    // These boxes only inform. They are not answered, and nothing may have been sent.
    if (!c.sent) {
        EXPECT_TRUE(Received().empty());
        return;
    }
    EXPECT_TRUE(Received().empty()) << "nothing before the answer";
    ASSERT_TRUE(uitest::AnswerBox(c.box, 0));
    const auto sent = Received();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].rfind(c.sent, 0), 0u) << sent[0];
}

// Both single resets name divide 0x0605. The branch reset adds 29 23 for 9001 and gives back the
// branch's 7 points instead of the skill's 3. A skill with a chosen branch cannot be reset before
// its branch, and a branch that is not chosen or has no row does nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, SkillResets,
    ::testing::Values(
        ResetCase{"all_without_ticket", "onClickAllResetSkill", false, 0, 4, 7214, nullptr, nullptr},
        ResetCase{"all_nothing_spent", "onClickAllResetSkill", true, 0, 10, 7223, nullptr, nullptr},
        ResetCase{"all_with_ticket", "onClickAllResetSkill", true, 0, 4, 18073, nullptr, "06 72 | 02 03 00"},
        ResetCase{"skill_without_ticket", "onClickResetSkill", false, 0, 4, 7212, nullptr, nullptr},
        ResetCase{"skill_with_ticket", "onClickResetSkill", true, 0, 4, 7211, L"Back 3",
                  "06 7A | 05 06 00 00 00 00 00 00 00 02 03 00"},
        ResetCase{"skill_with_a_chosen_branch", "onClickResetSkill", true, 9001, 4, 0, nullptr, nullptr},
        ResetCase{"branch_without_ticket", "onClickResetDivergenceSkill", false, 9001, 4, 7212, nullptr, nullptr},
        ResetCase{"branch_with_ticket", "onClickResetDivergenceSkill", true, 9001, 4, 7211, L"Back 7",
                  "06 7A | 05 06 00 00 29 23 00 00 00 02 03 00"},
        ResetCase{"branch_not_chosen", "onClickResetDivergenceSkill", true, 0, 4, 0, nullptr, nullptr},
        ResetCase{"branch_row_missing", "onClickResetDivergenceSkill", true, 9555, 4, 0, nullptr, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkillResetTest, TheSecondTabResetsFreeAndTheAnswerReadsTheSetWhenItRuns) {
    // Tab 2: no ticket, no box, bag 0 slot 0 and set 1.
    Fire(movie, "onSkillChangeTab", {Value(2.0)});
    // The second set gets a copy of the same record, so the two tabs differ only in the set.
    CMySkillList::GetInstance().GetSkillSet(1)->divide[kListSlot] = Slot();
    Received();
    UiMovie::ClearJournal();
    Fire(movie, "onClickAllResetSkill", {});
    Fire(movie, "onClickResetSkill", {Value(static_cast<double>(kListSlot))});
    EXPECT_TRUE(Boxes().empty());
    const auto sent = Received();
    ASSERT_EQ(sent.size(), 2u);
    // Bag 0 and slot 0 in place of a ticket position, since the second set needs no ticket.
    EXPECT_EQ(sent[0].rfind("06 72 | 00 00 00", 0), 0u) << sent[0];
    EXPECT_EQ(sent[0].substr(sent[0].size() - 2), "01") << "the class form of set 1";
    EXPECT_EQ(sent[1].rfind("06 7A | 05 06 00 00 00 00 00 00 01 00 00 00", 0), 0u) << sent[1];
    // Tab 1 with a ticket: the box opens on set 0, the answer runs on set 1.
    Fire(movie, "onSkillChangeTab", {Value(1.0)});
    GiveTicket(4001, 2, 5);
    Fire(movie, "onClickAllResetSkill", {});
    ASSERT_TRUE(BoxOpen(18073));
    // The set changes while the box is open. The request must carry set 1, although the box was
    // opened on set 0.
    CMySkillList::GetInstance().SetCurrentSkillSet(1);
    ASSERT_TRUE(uitest::AnswerBox(18073, 0));
    // Put back before the next click, which has to run on the first tab's set again.
    CMySkillList::GetInstance().SetCurrentSkillSet(0);
    const auto answered = Received();
    ASSERT_EQ(answered.size(), 1u);
    // The ticket position comes from the bag as before: bag 2, slot 5.
    EXPECT_EQ(answered[0].rfind("06 72 | 02 05 00", 0), 0u) << answered[0];
    EXPECT_EQ(answered[0].substr(answered[0].size() - 2), "01") << "read when the answer runs";
    // Another button sends nothing.
    Fire(movie, "onClickAllResetSkill", {});
    ASSERT_TRUE(uitest::AnswerBox(18073, 1));
    EXPECT_TRUE(Received().empty());
}

TEST_F(SkillResetTest, TheTicketCountsReachThePage) {
    GiveTicket(4001, 2, 1);
    GiveTicket(4002, 2, 2);
    GiveTicket(4002, 13, 0);
    GiveTicket(4002, 4, 6);  // the costume bag is not counted
    // Called directly, since the window was opened before the tickets were put in the bags.
    window->RefreshClassSkillPage();
    const auto counts = Calls("ClassClip", "SetSkillResetTicketNum");
    ASSERT_EQ(counts.size(), 1u);
    // The first number counts the tickets for all skills, the second those for one. Bags 2 and 13
    // together hold two of the latter, and the one in bag 4 is left out.
    EXPECT_EQ(counts[0].Arg(0).GetInt(), 1);
    EXPECT_EQ(counts[0].Arg(1).GetInt(), 2);
    STItemPos where;
    // The first ticket of a kind: bag 2 searched before bag 13, or the
    // other way round.
    ASSERT_TRUE(Inventory()->FindItemByKind(63, true, where));
    EXPECT_EQ(where.invenType, 2);
    EXPECT_EQ(where.slotPos, 2);
    ASSERT_TRUE(Inventory()->FindItemByKind(63, false, where));
    EXPECT_EQ(where.invenType, 13);
    EXPECT_EQ(where.slotPos, 0);
    // No item of kind 12 exists, so the search reports failure and the position is not read.
    EXPECT_FALSE(Inventory()->FindItemByKind(12, true, where));
    // The item handlers' count refresh (a broken or reduced item) recounts them.
    GiveTicket(4001, 2, 4);
    UiMovie::ClearJournal();
    window->RefreshItemCounts();
    const auto recounted = Calls("ClassClip", "SetSkillResetTicketNum");
    ASSERT_EQ(recounted.size(), 1u);
    // The second ticket of item 4001 raises the first number from 1 to 2 without a redraw of the
    // whole page.
    EXPECT_EQ(recounted[0].Arg(0).GetInt(), 2);
}

// ---- Deck bonuses ------------------------------------------------------------------------

TB_DECK_BONUS Bonus(std::uint16_t id, std::uint8_t group, std::uint8_t level, float value) {
    TB_DECK_BONUS r{};
    r.key = id;
    r.slot = group;
    r.textId = 7100;
    // Compared with the player's level 30: a bonus above it is kept out of the dropdown but still
    // counts as a position.
    r.requiredLevel = level;
    // The rate is a fraction that the text shows as a percentage, so 0.25 appears as "Bonus 25".
    r.rate = value;
    return r;
}

// Adds the bonus rows of three groups and gives the player row 3 of group 0 as the bonus in use.
// The opened rows are left to the test, since they decide whether the dropdowns are enabled.
class SkillBonusTest : public SkillListTest {
protected:
    void SetUp() override {
        SkillListTest::SetUp();
        // Group 0: 1 and 3 listed, 2 above the player's level 30; group 1: 11; group 2: none listed.
        qmtest::LoadTableRows<TB_DECK_BONUS>({Bonus(1, 0, 1, 0.25f), Bonus(2, 0, 50, 0.5f), Bonus(3, 0, 1, 0.5f),
                                              Bonus(11, 1, 1, 0.75f), Bonus(21, 2, 60, 1.0f)});
        (*me)->SetDeckBonus(0, CTableManager::GetTable<TB_DECK_BONUS>().Find(3));
    }
    // The dropdown's number is the third argument of "SetBonusDropdownMenu" but the first argument
    // of the other calls, so the place to look depends on the function.
    std::vector<UiMovie::JournalEntry> Menu(int k, const char* function) const {
        std::vector<UiMovie::JournalEntry> out;
        for (const auto& e : Calls("ClassClip", function))
            if (e.Arg(function == std::string("SetBonusDropdownMenu") ? 2 : 0).GetInt() == k) out.push_back(e);
        return out;
    }
};

TEST_F(SkillBonusTest, TheDropdownsListWhatTheLevelReachesAndSelectByTheCountedPosition) {
    // All four rows are opened, so a disabled dropdown can only be due to its empty list.
    CMySkillList::GetInstance().GetSkillSet(0)->extensionCount = 4;
    window->Open(nullptr);
    const auto menu0 = Menu(0, "SetBonusDropdownMenu");
    ASSERT_EQ(menu0.size(), 1u);
    EXPECT_EQ(menu0[0].Arg(0).GetStringW(), L"T7003");
    EXPECT_EQ(menu0[0].Arg(1).GetStringW(), L"T7002");
    const Value& list = menu0[0].Arg(3);
    ASSERT_EQ(list.GetArraySize(), 2u) << "the row above the player's level is not listed";
    Value first, second;
    list.GetElement(0, &first);
    list.GetElement(1, &second);
    EXPECT_EQ(first.GetStringW(), L"Bonus 25");
    EXPECT_EQ(second.GetStringW(), L"Bonus 50");
    const auto selected0 = Menu(0, "SelectedBonusDropdownMenu");
    ASSERT_EQ(selected0.size(), 1u);
    // The rows of group 0 are 1, 2 and 3, so the chosen row 3 has position 2, although the list
    // shows only two entries.
    EXPECT_EQ(selected0[0].Arg(1).GetInt(), 2) << "the hidden row still counts";
    const auto selected1 = Menu(1, "SelectedBonusDropdownMenu");
    ASSERT_EQ(selected1.size(), 1u);
    EXPECT_EQ(selected1[0].Arg(1).GetInt(), 0) << "no choice: position 0";
    const bool expected[] = {true, true, false};  // dropdown 2 lists nothing
    for (int k = 0; k < 3; ++k) {
        const auto enabled = Menu(k, "SetBonusDropdownEnabled");
        ASSERT_EQ(enabled.size(), 1u) << k;
        EXPECT_EQ(enabled[0].Arg(1).GetBool(), expected[k]) << k;
    }
}

// A row whose text is missing stays in the list as an empty entry, so the
// selected position still points at the chosen row's entry.
TEST_F(SkillBonusTest, ARowWithoutItsTextKeepsTheListAndTheSelectionInStep) {
    TB_DECK_BONUS untitled = Bonus(1, 0, 1, 0.25f);
    // No text row 7199 is loaded, unlike 7100, which the other bonuses use.
    untitled.textId = 7199;
    qmtest::LoadTableRows<TB_DECK_BONUS>({untitled, Bonus(3, 0, 1, 0.5f)});
    (*me)->SetDeckBonus(0, CTableManager::GetTable<TB_DECK_BONUS>().Find(3));
    CMySkillList::GetInstance().GetSkillSet(0)->extensionCount = 4;
    window->Open(nullptr);
    const auto menu0 = Menu(0, "SetBonusDropdownMenu");
    ASSERT_EQ(menu0.size(), 1u);
    const Value& list = menu0[0].Arg(3);
    ASSERT_EQ(list.GetArraySize(), 2u);
    Value first, second;
    list.GetElement(0, &first);
    list.GetElement(1, &second);
    EXPECT_EQ(first.GetStringW(), L"");
    EXPECT_EQ(second.GetStringW(), L"Bonus 50");
    const auto selected0 = Menu(0, "SelectedBonusDropdownMenu");
    ASSERT_EQ(selected0.size(), 1u);
    // This table has no row above the player's level, so row 3 is second in the group and second
    // in the list. Dropping the untitled entry would leave only position 0.
    EXPECT_EQ(selected0[0].Arg(1).GetInt(), 1) << "the chosen row's entry";
}

TEST_F(SkillBonusTest, WithoutOpenedRowsEveryDropdownIsDisabledAndTheGridLocked) {
    CMySkillList::GetInstance().GetSkillSet(0)->extensionCount = 0;
    window->Open(nullptr);
    const auto enabled = Calls("ClassClip", "SetSkillEnabled");
    // The last call is read, as the opening may set the lock more than once.
    ASSERT_FALSE(enabled.empty());
    EXPECT_EQ(enabled.back().Arg(0).GetInt(), 4);
    const auto dropdowns = Calls("ClassClip", "SetBonusDropdownEnabled");
    // All three dropdowns are told to be disabled, including those whose lists are not empty.
    ASSERT_EQ(dropdowns.size(), 3u);
    for (const auto& e : dropdowns) EXPECT_FALSE(e.Arg(1).GetBool());
    UiMovie::ClearJournal();
    // Opening the rows while the window is shown unlocks the grid at once, without reopening.
    window->OnCashSkillSlotOpened(4);
    const auto opened = Calls("ClassClip", "SetSkillEnabled");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].Arg(0).GetInt(), 0);
}

TEST_F(SkillBonusTest, AChoiceSetsThePagesBonusAndGoesOutOnClosing) {
    window->Open(nullptr);
    Received();
    const SkillQuickSlotPage* page = CMySkillList::GetInstance().FindSkillPage(0);
    ASSERT_NE(page, nullptr);
    // A copy, since the pointer goes on showing the live record.
    const SkillQuickSlotPage before = *page;
    // Menus are 0..3; a choice past the group's rows names nothing.
    Fire(movie, "onBonusDropdownMenuChange", {Value(4.0), Value(0.0)});
    Fire(movie, "onBonusDropdownMenuChange", {Value(-1.0), Value(0.0)});
    // Group 1 holds only row 11, so position 1 is already past its end.
    Fire(movie, "onBonusDropdownMenuChange", {Value(1.0), Value(1.0)});
    EXPECT_EQ(page->deckBonusChanged, 0);
    // The values are compared besides the mark, so a choice written without a mark would be
    // noticed too.
    EXPECT_TRUE(std::equal(std::begin(page->deckBonuses), std::end(page->deckBonuses), std::begin(before.deckBonuses)));
    // Position 1 of group 0 is row 2 (listed or not, it counts).
    Fire(movie, "onBonusDropdownMenuChange", {Value(0.0), Value(1.0)});
    EXPECT_EQ(page->deckBonuses[0], 2);
    EXPECT_EQ(page->deckBonusChanged, 1);
    window->Close();
    // Only the command is checked. The fields of this request are covered by the test of the
    // closing order.
    EXPECT_TRUE(AnyOf(Received(), "06 79"));
}

// Needs no fixture, as the check is called on the class without a window. An empty text passes and
// a null pointer is refused, so the two must not be treated alike. Tabs and hyphens are refused,
// which is the same rule the page names follow.
TEST(TextCharacters, LettersAndDigitsOfAnyScriptPass) {
    EXPECT_TRUE(UIManager::CheckTextCharacters(L"Abc123"));
    EXPECT_TRUE(UIManager::CheckTextCharacters(L"\u4e2d\u6587\u30c6\u30b9\u30c8"));
    EXPECT_TRUE(UIManager::CheckTextCharacters(L""));
    EXPECT_FALSE(UIManager::CheckTextCharacters(L"tab\t"));
    EXPECT_FALSE(UIManager::CheckTextCharacters(L"a-b"));
    EXPECT_FALSE(UIManager::CheckTextCharacters(nullptr));
}

}  // namespace
}  // namespace skillwindowtest

}  // namespace skill_window_test

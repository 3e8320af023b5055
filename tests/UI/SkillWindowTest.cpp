// The skill window over the movie journal and the bytes a loopback server
// receives: its callbacks, the first opening's texts, the preview bitmaps,
// the quick-slot bar around the window, the tabs, the close step's page
// requests and win motions, the skill sets and the skill pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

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
#include "Table/Rows/TB_COMMON.h"
#include "Table/Rows/TB_SKILL.h"
#include "Table/Rows/TB_SKILL_SCRIPT.h"
#include "Table/Rows/TB_SKILL_SLOT_EXTEND.h"
#include "System/General.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "Table/Rows/TB_WIN_POSE.h"
#include "UI/Dialog/Hud/QuickMenuDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/MessageBoxDialog_cl.h"
#include "UI/Dialog/QuickSlotDialog_cl.h"
#include "UI/Dialog/SkillDialog_cl.h"
#include "UI/InGamePanel_cl.h"
#include "UI/ScaleformListener.h"
#include "UI/UIManager.h"
#include "UI/UIPanelLookup.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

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

// The order is the argument order of the root clip's SetText call, not numeric order: 7231 stands
// before 7229. Sorting this list would break the comparison.
constexpr std::uint32_t kRootTextIds[] = {56,   7201, 24529, 7216, 7217, 7218, 7219, 7220, 7221, 1516, 1517, 7224,
                                          7225, 7226, 7228,  7231, 7229, 1541, 1545, 1547, 1548, 1542, 1549};
// The captions of the six tabs, in the argument order of SetTab.
constexpr std::uint32_t kTabTextIds[] = {138, 1503, 148, 1518, 1519, 1540};
// The item that the cost row of page 3 asks for.
constexpr std::uint32_t kPageItem = 880;
// The body of boxes 562 and 563, whose two placeholders take the skill name and the point cost.
constexpr std::uint16_t kCostText = 9562;

// Reads every argument of a call as wide text, so a whole SetText call can be compared in one
// step.
std::vector<std::wstring> Texts(const UiMovie::JournalEntry& e) {
    std::vector<std::wstring> out;
    for (std::size_t i = 0; i < e.args.size(); ++i) out.push_back(e.Arg(i).GetStringW());
    return out;
}
// Builds the texts expected for a list of ids. SetUp stores each id's text as "T" plus the number,
// so 138 becomes "T138" and a misplaced argument shows which id it came from.
template <std::size_t N>
std::vector<std::wstring> TextsOf(const std::uint32_t (&ids)[N]) {
    std::vector<std::wstring> out;
    for (std::uint32_t id : ids) out.push_back(L"T" + std::to_wstring(id));
    return out;
}

TB_COMMON Common(std::uint32_t key, float value) {
    TB_COMMON r{};
    r.key = key;
    r.f3 = value;
    return r;
}
// What opening one page costs. The key counts from one while the movie's page index counts from
// zero, so index 2 is priced by the row with key 3.
TB_SKILL_SLOT_EXTEND PageCost(std::uint8_t page, std::uint32_t item, std::uint8_t count) {
    TB_SKILL_SLOT_EXTEND r{};
    r.key = page;
    r.f2 = item;
    r.f3 = count;
    return r;
}

// Builds the in-game panel with a local player, three opened skill pages and a real loopback
// connection, so tests can compare both the movie's calls and the bytes sent. SetUp goes from
// tables to player, panel, dialogs, skill list and connection; a step that needs one of these has
// to come after it.
class SkillWindowTest : public uitest::UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        uitest::ResetParserSocket();
        CServerOptionManager::GetInstance().Clear();
        std::vector<TB_UI_STRING> texts;
        // A set merges ids that occur in more than one list, so each text row is loaded once.
        std::set<std::uint32_t> ids(std::begin(kRootTextIds), std::end(kRootTextIds));
        ids.insert(std::begin(kTabTextIds), std::end(kTabTextIds));
        for (std::uint32_t id : {7000u, 561u, 7005u, 574u, 7222u, 7207u, 7208u}) ids.insert(id);
        for (std::uint32_t id : ids) texts.push_back(uitest::TextRow(id, L"T" + std::to_wstring(id)));
        texts.push_back(uitest::TextRow(7215, L"Page {0}"));
        texts.push_back(uitest::TextRow(kCostText, L"{0} for {1}"));
        // The set yields ascending ids, but the two format rows are appended behind them, for
        // example 7215 after 24529, so the rows are brought back into key order before loading.
        std::sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
        qmtest::LoadTableRows<TB_UI_STRING>(texts);
        // Row 80001 carries 6, and the page tests treat index 6 as the first one out of range.
        qmtest::LoadTableRows<TB_COMMON>({Common(80001, 6.0f)});
        std::vector<TB_UI_POPUP> popups;
        for (std::uint16_t id : {562, 563, 7207, 7208, 7222}) {
            TB_UI_POPUP row{};
            row.key = id;
            row.titleTextId = 7000;
            // The two learn boxes need the text with placeholders; the other boxes share a fixed
            // body.
            row.bodyTextId = id == 562 || id == 563 ? kCostText : 561;
            popups.push_back(row);
        }
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);
        // Key 3 costs three of the page item. Key 4 names no item, which the tests use as a page
        // that cannot be opened.
        qmtest::LoadTableRows<TB_SKILL_SLOT_EXTEND>({PageCost(3, kPageItem, 3), PageCost(4, 0, 0)});

        // The player exists before the panel is fetched. Its id 77 comes back as 4D in the win
        // motion request.
        me.emplace();
        (*me)->SetID(77);
        (*me)->SetLevel(30);
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        UIManager::SetCurrentPanel(panel);
        movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        root = UiMovie::Root(movie);
        // The panel receives its root clip before the dialogs are looked up and before any test
        // loads clips below that root.
        Fire(movie, "onLoadGameContainer", {root});
        window = panel->GetDialogAs<SkillDialog_cl>(SkillDialog_cl::kWindowIndex);
        ASSERT_NE(window, nullptr);
        bar = panel->GetDialogAs<QuickSlotDialog_cl>(QuickSlotDialog_cl::kWindowIndex);
        ASSERT_NE(bar, nullptr);

        CMySkillList& skills = CMySkillList::GetInstance();
        // The skill list is a singleton, so it is emptied and rebuilt here. Pages 0 and 1 and the
        // second set's page are opened; pages 2 and 3 stay closed on purpose for the tests that
        // offer to open them.
        skills.Clear();
        skills.CreateSkillSets();
        skills.SetInGamePanel(panel);
        skills.AddSkillPage(0);
        skills.AddSkillPage(1);
        skills.AddSkillPage(kSecondPage);
        skills.SetCurrentSkillSet(0);
        skills.ChangeSkillQuickSlotPage(0, false);

        // Connecting comes last, followed by clearing the journal and the log, so that setup
        // leaves nothing behind in what the tests compare.
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        UiMovie::ClearJournal();
        CDebugLog::ClearAll();
    }
    void TearDown() override {
        // Closing can send requests and reads the skill list, so it happens while both are still
        // in place. The null check covers a SetUp that stopped early.
        if (window && window->IsOpen()) window->Close();
        CMySkillList::GetInstance().Clear();
        CMySkillList::GetInstance().SetCurrentSkillSet(0);
        qmtest::ResetParserSocket();
        server.Stop();
        CServerOptionManager::GetInstance().Clear();
        // Boxes belong to the shared UI manager, so one left open would show up in another test's
        // list of open boxes.
        for (int id : {562, 563, 7207, 7208, 7222})
            if (Box()) Box()->RemoveIfOpen(id);
        qmtest::LoadTableRows<TB_UI_POPUP>({});
        qmtest::LoadTableRows<TB_UI_STRING>({});
        qmtest::LoadTableRows<TB_COMMON>({});
        qmtest::LoadTableRows<TB_SKILL_SLOT_EXTEND>({});
        qmtest::LoadTableRows<TB_WIN_POSE>({});
        // The player goes before the base class takes the UI down, the reverse of the order in
        // SetUp.
        me.reset();
        UIManagerTest::TearDown();
    }
    static constexpr int kSecondPage = SkillDialog_cl::kSecondSetPage;

    // The movie hands the window its root and child clips, as on load.
    void LoadWindowMovie() {
        // The clip names are this fixture's own; Calls searches for them in the recorded path.
        // Each load callback ties one clip to the window, and drawing on that clip can be seen
        // only after this has run.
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
        // A path that contains neither "Skill" nor "Clip" counts as the root. A clip named
        // otherwise, such as "IconManager", would pass this filter too.
        std::vector<UiMovie::JournalEntry> out;
        for (const UiMovie::JournalEntry& e : UiMovie::Find(EntryKind::Invoke, movie, function))
            if (e.path.find("Skill") == std::string::npos && e.path.find("Clip") == std::string::npos)
                out.push_back(e);
        return out;
    }
    // Every request the server received since the last call, as "main sub |
    // fields" hex. A marker request sent last tells when all have arrived.
    std::vector<std::string> Received() {
        CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
        // Requests arrive in the order they were sent on one connection, so once this marker is
        // there, everything sent before it is there as well. That lets a test prove that nothing
        // was sent without waiting for a fixed time.
        EXPECT_TRUE(socket.SendTargetChange(0x7E7E7E7E));
        auto isMarker = [](const qmloop::ReceivedFrame& f) {
            // A body starts with the main and sub command, so bytes 2 to 5 hold the four-byte
            // target id. Checking the first and last of them is enough to tell the marker apart.
            return f.body.size() >= 6 && f.body[2] == 0x7E && f.body[5] == 0x7E;
        };
        EXPECT_TRUE(nettest::WaitUntil([&] {
            const auto frames = server.GetFrames();
            // The search starts at the first unread frame; otherwise the marker of an earlier call
            // would end the wait at once.
            return std::any_of(frames.begin() + static_cast<std::ptrdiff_t>(std::min(seen, frames.size())),
                               frames.end(), isMarker);
        }));
        std::vector<std::string> out;
        const auto frames = server.GetFrames();
        for (std::size_t i = seen; i < frames.size(); ++i) {
            if (isMarker(frames[i])) continue;
            const auto& body = frames[i].body;
            // A request without fields becomes its two command bytes and an empty right side, as
            // in "06 56 | ".
            out.push_back(nettest::ToHex(std::span(body).first(2)) + " | " + nettest::ToHex(std::span(body).subspan(2)));
        }
        // Moves past the marker too, so the next call returns only what is sent from here on.
        seen = frames.size();
        return out;
    }
    static bool AnyOf(const std::vector<std::string>& sent, const char* head) {
        // rfind with position 0 can match only at the start, so command bytes that happen to occur
        // among the fields do not count.
        return std::any_of(sent.begin(), sent.end(), [&](const std::string& s) { return s.rfind(head, 0) == 0; });
    }
    static MessageBoxDialog_cl* Box() { return UIManager::GetInstance().GetMessageBox(); }
    static bool BoxOpen(int id) { return Box() && Box()->IsMessageBoxOpen(id); }
    InventoryDialog_cl* Inventory() const {
        return panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
    }

    // Held in an optional so that SetUp and TearDown decide when the player appears and goes,
    // instead of the fixture's constructor and destructor.
    std::optional<qmtest::ScopedLocalPlayer> me;
    InGamePanel_cl* panel = nullptr;
    VScaleformMovieInstance* movie = nullptr;
    Value root;
    SkillDialog_cl* window = nullptr;
    QuickSlotDialog_cl* bar = nullptr;
    qmloop::LoopbackServer server;
    // Index of the first frame that Received has not returned yet.
    std::size_t seen = 0;
};

// ---- Class and callbacks ---------------------------------------------------------

TEST_F(SkillWindowTest, TheThirtyTwoNamesBelongToTheWindowAndTheSixLoadsBindTheirClips) {
    // Both sizes are asserted before the loop, which indexes the two lists in parallel.
    ASSERT_EQ(kCallbackNames.size(), 32u);
    const auto table = SkillDialog_cl::CallbackTable();
    ASSERT_EQ(table.size(), 32u);
    CallbackRegistry& names = UIManager::GetInstance().GetCallbackRegistry();
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].name, kCallbackNames[i]);
        // A name in the table is not enough: the registry must also find it, with this window as
        // the owner of the handler.
        const CallbackRegistry::Handler* handler = names.Lookup(kCallbackNames[i].c_str());
        ASSERT_NE(handler, nullptr) << kCallbackNames[i];
        EXPECT_EQ(handler->owner, window) << kCallbackNames[i];
    }
    EXPECT_STREQ(window->GetRootValueName(), "Skill");
    LoadWindowMovie();
    // Each of the six load callbacks stores its clip under its own name; a missing one would leave
    // that part of the window without a clip to draw on.
    for (const char* value : {"Skill", "SkillClass", "SkillSocial", "SkillEmoticon", "SkillVoiceRing", "SkillWinMotion"})
        EXPECT_TRUE(window->GetMovieValue(value)) << value;
}

// ---- Opening, tabs and closing -------------------------------------------------------

TEST_F(SkillWindowTest, TheFirstOpeningSendsTheTextsOnceAndEveryOpeningRegistersThePreviewBitmap) {
    std::uint8_t switches[CServerOptionManager::kOptionCount] = {};
    // Switch 14 is the one that SetEnabledPVP reports. The next test leaves it off and gets false.
    switches[14] = 1;
    CServerOptionManager::GetInstance().Load(switches);
    LoadWindowMovie();
    UiMovie::ClearJournal();
    // Two rounds separate the work of the first opening from the work of each opening: the texts
    // must appear once in total, the preview bitmap twice.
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

    std::vector<std::string> tooltipBitmaps;
    // The panel may register other bitmaps as well, so only the preview's own entries are kept.
    for (const UiMovie::JournalEntry& e : PanelCalls("RegisterBitmapResToDialog"))
        if (e.text.find("tooltip_movie") != std::string::npos) tooltipBitmaps.push_back(e.text);
    const std::string expected = "Invoke GameContainer.RegisterBitmapResToDialog(3, \"tooltip_movie\", 270, 170)";
    EXPECT_EQ(tooltipBitmaps, (std::vector<std::string>{expected, expected}));
}

TEST_F(SkillWindowTest, TheOptionOffDisablesThePvpMarks) {
    // SetUp cleared the server options, so no switch is on here. The call is still made, with
    // false, rather than left out.
    LoadWindowMovie();
    window->Open(nullptr);
    const auto pvp = Calls("SkillRoot", "SetEnabledPVP");
    ASSERT_EQ(pvp.size(), 1u);
    EXPECT_FALSE(pvp[0].Arg(0).GetBool());
}

TEST_F(SkillWindowTest, TheQuickSlotBarIsHiddenWhileTheWindowIsOpen) {
    // The bar is made visible first, so that both the hiding and the return can be seen.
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
    // A count of 5 is planted so that the zero after opening proves a change. Closing then
    // replaces it with the number the window itself computes.
    menu->SetAlarmCount(3, 5);
    window->Open(nullptr);
    EXPECT_EQ(menu->GetAlarmCount(3), 0);
    window->Close();
    EXPECT_EQ(menu->GetAlarmCount(3), window->GetLearnableCount());
}

TEST_F(SkillWindowTest, ATabSwitchBeforeTheFirstOpeningStoresTheTabAndTheTabSurvivesClosing) {
    LoadWindowMovie();
    UiMovie::ClearJournal();
    // Before the first opening the callback only stores the tab. The drawing follows in Open,
    // which is why the win motion call appears exactly once after it.
    Fire(movie, "onSkillChangeTab", {Value(6.0)});
    EXPECT_EQ(window->GetCurrentTab(), 6);
    EXPECT_TRUE(Calls("WinMotionClip", "SetWinMotionMaxCheckNum").empty()) << "nothing is drawn before the opening";
    window->Open(nullptr);
    const auto checks = Calls("WinMotionClip", "SetWinMotionMaxCheckNum");
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0].Arg(0).GetInt(), 5);
    window->Close();
    EXPECT_EQ(window->GetCurrentTab(), 6);
    UiMovie::ClearJournal();
    window->Open(nullptr);
    EXPECT_EQ(Calls("WinMotionClip", "SetWinMotionMaxCheckNum").size(), 1u) << "the window reopens on its tab";
    // A tab outside 1..6 is ignored.
    Fire(movie, "onSkillChangeTab", {Value(9.0)});
    EXPECT_EQ(window->GetCurrentTab(), 6);
}

TEST_F(SkillWindowTest, TheClassTabsSelectTheirSkillSetAndPage) {
    CMySkillList& skills = CMySkillList::GetInstance();
    LoadWindowMovie();
    window->Open(nullptr);
    // Tab 2 switches to set 1 and its single page and keeps the page shown before, here 0, as the
    // saved page. Tab 1 brings that page back and sets the saved page to -1, meaning that none is
    // kept.
    Fire(movie, "onSkillChangeTab", {Value(2.0)});
    EXPECT_EQ(skills.GetCurrentSkillSet(), 1);
    EXPECT_EQ(window->GetCurrentPage(), kSecondPage);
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
    // The heads are hex command pairs: changed keys, deck bonuses, page names, the page select and
    // the win motions. A request that the close step gains later has to be added here.
    for (const char* head : {"06 75", "06 79", "06 55", "06 54", "23 13"}) EXPECT_FALSE(AnyOf(sent, head)) << head;
}

TEST_F(SkillWindowTest, APageChangeSendsThePageSelectOnce) {
    LoadWindowMovie();
    window->Open(nullptr);
    Fire(movie, "onChangeSkillPage", {Value(1.0)});
    EXPECT_EQ(window->GetCurrentPage(), 1);
    window->Close();
    // The two field bytes are the set and the page: set 0, page 1.
    EXPECT_EQ(Received(), (std::vector<std::string>{"06 54 | 00 01"}));
    // The server's answer selects the page; until then a second opening
    // shows the page the bar has and sends nothing.
    window->Open(nullptr);
    window->Close();
    EXPECT_TRUE(Received().empty());
}

TEST_F(SkillWindowTest, ClosingOnTheSecondSetSelectsSetZeroBeforeSending) {
    CMySkillList& skills = CMySkillList::GetInstance();
    LoadWindowMovie();
    window->Open(nullptr);
    Fire(movie, "onSkillChangeTab", {Value(2.0)});
    ASSERT_EQ(skills.GetCurrentSkillSet(), 1);
    // Closing returns to set 0 and the page kept for it before anything is compared. That page is
    // the one the bar already has, so no page select is due. The tab is not touched and stays 2.
    window->Close();
    EXPECT_EQ(skills.GetCurrentSkillSet(), 0);
    EXPECT_EQ(window->GetCurrentPage(), 0);
    EXPECT_EQ(skills.GetCurrentSkillPage(), 0);
    EXPECT_FALSE(AnyOf(Received(), "06 54")) << "page 5 of set 1 is never sent as the page shown";
    EXPECT_EQ(window->GetCurrentTab(), 2);
}

TEST_F(SkillWindowTest, ChangedKeysBonusesAndNamesGoOutWhenTheWindowCloses) {
    CMySkillList& skills = CMySkillList::GetInstance();
    SkillQuickSlotPage* page = skills.FindSkillPage(1);
    ASSERT_NE(page, nullptr);
    // Changes are written together with their marks, because the close step goes by the marks and
    // not by comparing values.
    page->groups[2][0] = 0x31;
    page->groupChanged[2] = 1;
    page->deckBonuses[0] = 2;
    page->deckBonusChanged = 1;
    LoadWindowMovie();
    window->Open(nullptr);
    Fire(movie, "onChangeSkillPage", {Value(1.0)});
    // The rename carries no page, so the page switch has to come first for the name to land on
    // page 1.
    Fire(movie, "onChangeSkillPageName", {Value("Ab")});
    window->Close();
    const auto sent = Received();
    // The order is fixed: keys, bonuses, names and last the page select, so the server has the
    // page's contents before the page becomes the current one.
    ASSERT_EQ(sent.size(), 4u) << ::testing::PrintToString(sent);
    // Key 1 x 6 + 2 with its one skill.
    EXPECT_EQ(sent[0], "06 75 | 01 08 00 31 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
    EXPECT_EQ(sent[1].rfind("06 79 | 01 01 02 00", 0), 0u) << sent[1];
    EXPECT_EQ(sent[2].rfind("06 55 |", 0), 0u) << sent[2];
    // The name travels as two bytes per character: "Ab" is 41 00 62 00.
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
        // The row's class must be the player's, otherwise the pose is left out of the list and the
        // test would have nothing to tick.
        row.f3 = static_cast<std::uint8_t>(player.GetClass());
        poses.push_back(row);
    }
    qmtest::LoadTableRows<TB_WIN_POSE>(poses);
    // Each pair is a pose id and whether it is ticked, so 32 starts ticked.
    player.SetWinMotionList({{31, 0}, {32, 1}, {33, 0}});
    ASSERT_FALSE(player.GetWinMotions().empty()) << "the rows name the player's class";
    // Filling the list must not count as a change by the player, so the mark is lowered before the
    // first close.
    player.SetWinMotionChanged(false);
    window->Open(nullptr);
    window->Close();
    EXPECT_FALSE(AnyOf(Received(), "23 13")) << "an unchanged list is not sent";

    // Ticking 31 raises the mark. The request then holds the whole ticked list, 31 and 32, and not
    // just the new one.
    ASSERT_TRUE(player.SelectWinMotion(31, true));
    window->Open(nullptr);
    window->Close();
    // Closing clears the mark itself, so the next close would not send the list again.
    EXPECT_FALSE(player.IsWinMotionChanged());
    const auto sent = Received();
    ASSERT_EQ(sent.size(), 1u);
    // Account 0, character 77, two ticked ids in id order.
    EXPECT_EQ(sent[0], "23 13 | 00 00 00 00 4D 00 00 00 02 00 1F 00 00 00 20 00 00 00");
}

// ---- Skill sets and pages --------------------------------------------------------------

TEST_F(SkillWindowTest, SwitchingToTheSecondSetTwiceChangesNothingAndBackRestoresThePage) {
    CMySkillList& skills = CMySkillList::GetInstance();
    // Starting from page 1 instead of 0 makes a restored page distinguishable from a reset one.
    window->SetCurrentPage(1);
    window->SetQuickSlotPage(1);
    EXPECT_EQ(skills.GetCurrentSkillSet(), 1);
    EXPECT_EQ(window->GetCurrentPage(), kSecondPage);
    EXPECT_EQ(window->GetSavedPage(), 1);
    EXPECT_EQ(skills.GetCurrentSkillPage(), kSecondPage);
    // A repeated switch must not save again: it would overwrite the kept page 1 with the second
    // set's page, and switching back could then no longer restore it.
    window->SetQuickSlotPage(1);
    EXPECT_EQ(window->GetSavedPage(), 1) << "the second switch keeps the kept page";
    EXPECT_EQ(window->GetCurrentPage(), kSecondPage);
    window->SetQuickSlotPage(0);
    EXPECT_EQ(skills.GetCurrentSkillSet(), 0);
    EXPECT_EQ(window->GetCurrentPage(), 1);
    EXPECT_EQ(skills.GetCurrentSkillPage(), 1);
    EXPECT_EQ(window->GetSavedPage(), -1);
    // A set number that does not exist leaves the current set alone.
    window->SetQuickSlotPage(7);
    EXPECT_EQ(skills.GetCurrentSkillSet(), 0);
}

TEST_F(SkillWindowTest, PageChangesOutsideTheCountOrToTheShownPageDoNothing) {
    LoadWindowMovie();
    window->Open(nullptr);
    UiMovie::ClearJournal();
    // -1 and 6 lie outside the page range and 0 is the page already shown. None of them may redraw
    // the grid or open a box.
    for (double page : {-1.0, 6.0, 0.0}) Fire(movie, "onChangeSkillPage", {Value(page)});
    EXPECT_EQ(window->GetCurrentPage(), 0);
    EXPECT_TRUE(Calls("ClassClip", "SetSkillEnabled").empty());
    EXPECT_TRUE(Box()->GetOpenBoxIds().empty());
}

TEST_F(SkillWindowTest, AnUnopenedPageIsOfferedForItsItemsAndTheAnswerAsksTheServer) {
    InventoryDialog_cl* inventory = Inventory();
    ASSERT_NE(inventory, nullptr);
    STItemInfo item;
    item.itemId = kPageItem;
    item.serial = 9;
    // Exactly the price of the page, so this is the lowest count that still gets the offer.
    item.count = 3;
    ASSERT_TRUE(inventory->SetSlotItem(2, 0, item));
    LoadWindowMovie();
    window->Open(nullptr);
    // Index 2 has not been opened, so the page is offered, not shown. The index is remembered as
    // awaited until the player or the server answers.
    Fire(movie, "onChangeSkillPage", {Value(2.0)});
    ASSERT_TRUE(BoxOpen(7207));
    EXPECT_EQ(window->GetAwaitedPage(), 2);
    // Button 0 accepts. The request has no fields, so the awaited page is known to the window
    // alone.
    ASSERT_TRUE(uitest::AnswerBox(7207, 0));
    EXPECT_EQ(Received(), (std::vector<std::string>{"06 56 | "}));

    // The answer shows the page that was awaited.
    CMySkillList::GetInstance().AddSkillPage(2);
    window->OnSkillPageOpened(true);
    EXPECT_EQ(window->GetCurrentPage(), 2);
    // 0 means that no page is awaited, which works because page 0 is open from the start and is
    // not offered.
    EXPECT_EQ(window->GetAwaitedPage(), 0);
    const auto selected = Calls("ClassClip", "SetSelectedSkillPage");
    ASSERT_FALSE(selected.empty());
    // The redraw may select a page more than once, so the last call is the one that counts.
    EXPECT_EQ(selected.back().Arg(0).GetInt(), 2);
}

TEST_F(SkillWindowTest, AShortItemCountPutsTheDropdownBackAndSaysSo) {
    InventoryDialog_cl* inventory = Inventory();
    ASSERT_NE(inventory, nullptr);
    STItemInfo item;
    item.itemId = kPageItem;
    item.serial = 9;
    // One item short of the price of three.
    item.count = 2;
    ASSERT_TRUE(inventory->SetSlotItem(2, 0, item));
    LoadWindowMovie();
    window->Open(nullptr);
    UiMovie::ClearJournal();
    Fire(movie, "onChangeSkillPage", {Value(2.0)});
    EXPECT_TRUE(BoxOpen(7208));
    EXPECT_FALSE(BoxOpen(7207));
    const auto selected = Calls("ClassClip", "SetSelectedSkillPage");
    ASSERT_EQ(selected.size(), 1u);
    // The dropdown in the movie has already moved to page 2 by itself, so it has to be told to
    // return to page 0, the page still shown.
    EXPECT_EQ(selected[0].Arg(0).GetInt(), 0);
    EXPECT_EQ(window->GetAwaitedPage(), 0);
    // A page whose row names no item cannot be opened.
    Box()->RemoveIfOpen(7208);
    // Index 3 is priced by key 4, whose item is 0. Neither the offer nor the message about missing
    // items appears.
    Fire(movie, "onChangeSkillPage", {Value(3.0)});
    EXPECT_TRUE(Box()->GetOpenBoxIds().empty());
}

TEST_F(SkillWindowTest, TheRefusedOfferPutsTheDropdownBack) {
    STItemInfo item;
    item.itemId = kPageItem;
    item.serial = 9;
    // More than the price, so the only thing that stops the opening is the answer.
    item.count = 5;
    ASSERT_TRUE(Inventory()->SetSlotItem(2, 0, item));
    LoadWindowMovie();
    window->Open(nullptr);
    Fire(movie, "onChangeSkillPage", {Value(2.0)});
    UiMovie::ClearJournal();
    // Button 1 declines. The awaited page is dropped and the dropdown returns, with nothing sent.
    ASSERT_TRUE(uitest::AnswerBox(7207, 1));
    EXPECT_EQ(window->GetAwaitedPage(), 0);
    EXPECT_EQ(Calls("ClassClip", "SetSelectedSkillPage").size(), 1u);
    EXPECT_FALSE(AnyOf(Received(), "06 56"));
}

// ---- Spending points ------------------------------------------------------------------

// Skills of slot 4: 501 (cost 2) leads to 502 (cost 5), which ends its
// chain; 601 names a next row that is missing.
constexpr int kSpendSlot = 4;
// f2 points to the script row that holds the skill's name, f10 is the point cost and f14 the id of
// the next level's row, with 0 at the end of a chain.
TB_SKILL SpendRow(std::uint32_t id, std::uint32_t next, std::uint8_t cost) {
    TB_SKILL r{};
    r.key = id;
    r.f2 = 40;
    r.f10 = cost;
    r.f14 = next;
    return r;
}

// One click on a point or info button and what it should lead to: the slot's contents first, then
// the button used and the answer given, then the expected box, its text and the bytes sent.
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

// Adds a small skill table to the window fixture and opens the window, so each test starts from a
// drawn class tab with a clean journal.
class SkillPointSpending : public SkillWindowTest, public ::testing::WithParamInterface<SpendCase> {
protected:
    void SetUp() override {
        SkillWindowTest::SetUp();
        qmtest::LoadTableRows<TB_SKILL>({SpendRow(501, 502, 2), SpendRow(502, 0, 5), SpendRow(601, 699, 3)});
        TB_SKILL_SCRIPT script{};
        script.key = 40;
        // This name fills {0} of the cost text, which gives bodies such as "Slash for 2".
        script.markedText = L"Slash";
        qmtest::LoadTableRows<TB_SKILL_SCRIPT>({script});
        // The test client spends points locally; with 0 the learn goes to the server, which is
        // what most of these tests compare.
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
    // The slot in set 0 that the clicks aim at. It returns a reference, so tests write straight
    // into the live skill list; SetUp must have created the sets before this is called.
    static SkillSlotRecord& Slot() { return CMySkillList::GetInstance().GetSkillSet(0)->divide[kSpendSlot]; }
    std::vector<UiMovie::JournalEntry> Boxes() const { return UiMovie::Find(EntryKind::Invoke, movie, "OpenMessageBox"); }
};

TEST_P(SkillPointSpending, ShowsTheBoxAndSendsTheLearnOnTheFirstButton) {
    const SpendCase& c = GetParam();
    // The slot is filled directly and the window reads it at the moment of the click.
    Slot().skillId = c.skill;
    Slot().level = c.level;
    Fire(movie, c.infoButton ? "onInfoBtnClick" : "onClickPointButton", {Value(static_cast<double>(kSpendSlot))});
    const auto boxes = Boxes();
    if (c.answer < 0) {
        EXPECT_TRUE(boxes.empty());
        EXPECT_TRUE(Received().empty());
        return;
    }
    ASSERT_EQ(boxes.size(), 1u);
    // The second and third arguments of the call are the box's body and its id.
    EXPECT_EQ(boxes[0].Arg(1).GetStringW(), c.body);
    EXPECT_EQ(boxes[0].Arg(2).GetInt(), c.box);
    ASSERT_TRUE(uitest::AnswerBox(c.box, c.answer));
    const auto sent = Received();
    if (!c.sent) {
        // Cancelling sends nothing and must not start the wait either, or the button would stay
        // blocked.
        EXPECT_TRUE(sent.empty());
        EXPECT_FALSE(window->IsLearnRequested());
        return;
    }
    ASSERT_EQ(sent.size(), 1u);
    // The stamped learn record: skill, 0, 0, set 0, then sequence and tick.
    EXPECT_EQ(sent[0].rfind(std::string("06 71 | ") + c.sent + " 00 00 00 00 00 00", 0), 0u) << sent[0];
    // Sequence and tick differ from run to run, so their values are not compared, only the total
    // size: 22 bytes at two digits each with a space between them make 22 x 3 - 1 = 65 characters.
    EXPECT_EQ(sent[0].size(), std::string("06 71 | ").size() + 22 * 3 - 1) << sent[0];
    EXPECT_TRUE(window->IsLearnRequested());
}

// At level 0 the offer is the slot's own row: 501 for 2 points in box 563, sent as F5 01. At level
// 1 it is the next row: 502 for 5 points in box 562, sent as F6 01. When the next row is missing,
// the info button still offers 601, but the point button does nothing. 502 ends its chain and 777
// has no row, so neither opens a box.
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
    // The first learn has had no answer yet, so both buttons must stay silent.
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
    skills.SetSkillPoints(0, 10, 10);
    Slot().skillId = 501;
    // Level 1 makes the next row, 502, the one that is bought, at the cost of 5 set below.
    Slot().level = 1;
    Slot().nextCost = 5;
    // The skill also sits on a quick-slot key, which has to follow the upgrade or it would keep
    // using the old row.
    skills.m_ActiveGroups[1][0] = 501;
    Fire(movie, "onClickPointButton", {Value(static_cast<double>(kSpendSlot))});
    EXPECT_TRUE(Boxes().empty());
    // Of 10 points the cost of 5 is taken at once, with no box to confirm and no request.
    EXPECT_EQ(skills.GetAvailablePoints(0), 5);
    EXPECT_EQ(skills.m_ActiveGroups[1][0], 502) << "the bar's slots take the next row";
    const auto points = Calls("ClassClip", "SetSkillPoint");
    ASSERT_FALSE(points.empty()) << "the page is redrawn";
    EXPECT_EQ(points.back().Arg(0).GetInt(), 5);
    EXPECT_TRUE(Received().empty());
}

TEST_F(SkillPointSpending, TheToggleOptionAsksTheServerOnTheClassTabsOnly) {
    // The bytes of 0x0A0B appear swapped as 0B 0A, which shows the little-endian order. The byte
    // after the four-byte skill is the set and the next one is the new state, here 0 and 1.
    Slot().skillId = 0x0A0B;
    Fire(movie, "onChangeSkillToggleOption", {Value(static_cast<double>(kSpendSlot)), Value(true)});
    EXPECT_EQ(Received(), (std::vector<std::string>{"06 6A | 0B 0A 00 00 00 01 00 00 00 00"}));
    EXPECT_EQ(Slot().extra, 0u) << "nothing changes before the answer";
    Fire(movie, "onSkillChangeTab", {Value(2.0)});
    // On tab 2 the same slot number means set 1, so that set's slot has to be filled separately.
    CMySkillList::GetInstance().GetSkillSet(1)->divide[kSpendSlot].skillId = 0x0C;
    Fire(movie, "onChangeSkillToggleOption", {Value(static_cast<double>(kSpendSlot)), Value(false)});
    EXPECT_EQ(Received(), (std::vector<std::string>{"06 6A | 0C 00 00 00 01 00 00 00 00 00"}));
    // Another tab, a slot outside 0..39 or an empty slot asks nothing.
    Fire(movie, "onChangeSkillToggleOption", {Value(40.0), Value(true)});
    Fire(movie, "onChangeSkillToggleOption", {Value(5.0), Value(true)});
    Fire(movie, "onSkillChangeTab", {Value(3.0)});
    Fire(movie, "onChangeSkillToggleOption", {Value(static_cast<double>(kSpendSlot)), Value(true)});
    EXPECT_TRUE(Received().empty());
}

TEST_F(SkillWindowTest, OpenedExtraRowsEnableTheirSlots) {
    // Icons are drawn through their own clip, which must be loaded for the insert and delete calls
    // further down to be recorded.
    Fire(movie, "onLoadIconManager", {UiMovie::AddClip(root, "IconManager")});
    LoadWindowMovie();
    window->Open(nullptr);
    UiMovie::ClearJournal();
    // The argument of SetSkillEnabled is the number of rows still locked: four opened of four
    // leaves 0, none opened leaves 4.
    window->OnCashSkillSlotOpened(4);
    EXPECT_EQ(Calls("ClassClip", "SetCashSkillSlotOpenEffect").size(), 1u);
    auto enabled = Calls("ClassClip", "SetSkillEnabled");
    ASSERT_EQ(enabled.size(), 1u);
    EXPECT_EQ(enabled[0].Arg(0).GetInt(), 0);
    // No opened rows: the grid draws nothing and all four rows stay locked.
    window->OnCashSkillSlotOpened(0);
    // The opening redraws by itself, so the journal is cleared to leave a single refresh to look
    // at.
    UiMovie::ClearJournal();
    window->RefreshSkillSlots();
    enabled = Calls("ClassClip", "SetSkillEnabled");
    ASSERT_EQ(enabled.size(), 1u);
    EXPECT_EQ(enabled[0].Arg(0).GetInt(), 4);
    EXPECT_TRUE(Calls("IconManager", "InsertIcon").empty());
    EXPECT_TRUE(Calls("IconManager", "DeleteIcon").empty());
    // One row: its six keys, the skill of key 2 drawn, the others cleared.
    window->OnCashSkillSlotOpened(1);
    CMySkillList::GetInstance().m_ActiveGroups[2][0] = 501;
    UiMovie::ClearJournal();
    window->RefreshSkillSlots();
    const auto inserted = Calls("IconManager", "InsertIcon");
    ASSERT_EQ(inserted.size(), 1u);
    EXPECT_EQ(inserted[0].Arg(0).GetInt(), 4);
    EXPECT_EQ(inserted[0].Arg(1).GetInt(), 2);
    EXPECT_EQ(Calls("IconManager", "DeleteIcon").size(), 5u);
    CMySkillList::GetInstance().m_ActiveGroups[2][0] = 0;
}

// ---- Against the skill script of the loopback server ----------------------------------

class SkillScriptRoundTrip : public SkillPointSpending {
protected:
    void SetUp() override {
        SkillPointSpending::SetUp();
        m_logLevel = CDebugLog::GetNormalLogLv();
        // Waiting for an answer works by looking for the handler's log line, so normal logging
        // must be let through while these tests run.
        CDebugLog::SetNormalLogLv(0);
        // The callback holds this fixture. TearDown removes it before anything else, so that no
        // late frame reaches a fixture being taken apart.
        server.SetOnFrame([this](const qmloop::ReceivedFrame& frame) { skillsScript.OnRequest(frame); });
    }
    void TearDown() override {
        server.SetOnFrame(nullptr);
        CDebugLog::SetNormalLogLv(m_logLevel);
        SkillPointSpending::TearDown();
    }
    // Counts matching lines rather than testing for one, so that a second answer of the same kind
    // can be told from the first.
    static long Logged(const std::string& part) {
        const auto& lines = CDebugLog::GetHistory();
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
    // Runs the client's packet stage until the handler has logged.
    static bool PumpUntil(const std::string& handler, long before) {
        // Received packets are handled only inside Update, so the wait has to drive it. The count
        // in before must be taken ahead of the request; otherwise a fast answer would already be
        // included and the wait would run out.
        return nettest::WaitUntil([&] {
            CPacketParser::GetInstance().Update(0.016f);
            return Logged(handler) > before;
        });
    }
    bool Saw(const std::string& line) const {
        // Looks at the server's side of the exchange: what the script understood and what it sent
        // back.
        const auto lines = skillsScript.GetJournal();
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(line) != std::string::npos; });
    }

    PlayScene scene;
    // Bound to the server of the base fixture, which is constructed before this member.
    qmloop::ScriptedSkills skillsScript{server};
    int m_logLevel = 0;
};

TEST_F(SkillScriptRoundTrip, AConfirmedLearnIsAnsweredAndEndsTheWait) {
    // A refusal must end the wait just like a success, so both go through the same steps.
    for (bool refused : {false, true}) {
        SCOPED_TRACE(refused);
        skillsScript.SetLearnAnswer(refused ? qmloop::ScriptedSkills::LearnAnswer::kRefused
                                            : qmloop::ScriptedSkills::LearnAnswer::kLearned);
        Slot().skillId = 501;
        // The first round may have changed the slot and the flag, so both are set back to the
        // state of an unlearned skill.
        Slot().level = 0;
        window->SetLearnRequested(false);
        Fire(movie, "onClickPointButton", {Value(static_cast<double>(kSpendSlot))});
        // Taken before the box is answered, because the answer is what sends the request.
        const long before = Logged("receive_eSUB_CMD_SKILL_LEARN_RESULT");
        ASSERT_TRUE(uitest::AnswerBox(563, 0));
        EXPECT_TRUE(window->IsLearnRequested());
        ASSERT_TRUE(PumpUntil("receive_eSUB_CMD_SKILL_LEARN_RESULT", before));
        // Pair (6, 113) is the same request that the byte tests show in hex as 06 71.
        EXPECT_TRUE(Saw("client (6, 113) learn 501 value 0 set 0 seq "));
        EXPECT_TRUE(Saw(refused ? "sent (6, 113) refused 501" : "sent (6, 113) learned 501"));
        EXPECT_FALSE(window->IsLearnRequested());
    }
}

TEST_F(SkillScriptRoundTrip, APageChangeIsSentOnClosingAndTheAnswerPutsThePageOnTheBar) {
    Fire(movie, "onChangeSkillPage", {Value(1.0)});
    const long before = Logged("receive_eSUB_CMD_SKILL_PAGE_CHANGE");
    // The page changed in the window alone until now; closing sends it. The bar moves to page 1
    // once the answer has been handled.
    window->Close();
    ASSERT_TRUE(PumpUntil("receive_eSUB_CMD_SKILL_PAGE_CHANGE", before));
    EXPECT_TRUE(Saw("client (6, 84) page select 0 1"));
    EXPECT_EQ(CMySkillList::GetInstance().GetCurrentSkillPage(), 1);
}

// typed is what the player enters and stored what the page keeps. A refused name leaves the page
// as it was.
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
    Fire(movie, "onChangeSkillPageName", {Value(c.typed.c_str())});
    // Page 0 is the page shown after opening, and a rename applies to the page shown.
    const SkillQuickSlotPage* page = CMySkillList::GetInstance().FindSkillPage(0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(BoxOpen(7222), c.refusedBox);
    if (c.stored.empty()) {
        // A refused name must not raise the change mark either, or closing would send the
        // unchanged page.
        EXPECT_TRUE(page->name.empty());
        EXPECT_EQ(page->nameChanged, 0);
        return;
    }
    EXPECT_EQ(page->name, c.stored);
    EXPECT_EQ(page->nameChanged, 1);
    // The movie is updated with the stored text, not the typed one, since cutting or the default
    // name can make them differ.
    const auto updates = Calls("ClassClip", "SetUpdateSkillPageName");
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].Arg(0).GetInt(), 0);
    EXPECT_EQ(updates[0].Arg(1).GetStringW(), c.stored);
}

// 64 characters are cut to 63 without a message. A space or punctuation is refused with box 7222,
// while letters of another script and digits pass. An empty name is not refused: it becomes "Page
// 1", made from "Page {0}" with the page index 0 plus one.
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
    // The wait is set by hand, as if an answer had been lost, and opening the window must clear
    // it.
    window->SetLearnRequested(true);
    window->Open(nullptr);
    EXPECT_FALSE(window->IsLearnRequested());
    window->Close();
    // The two learn requests, 113 and 119 under main command 6. The wait is raised again for each,
    // so the first refusal cannot hide a failure of the second.
    for (std::uint8_t sub : {113, 119}) {
        SCOPED_TRACE(static_cast<int>(sub));
        window->SetLearnRequested(true);
        ServerErrorReplies::Context refusal;
        refusal.main = 6;
        refusal.sub = sub;
        refusal.code = 1234;
        ServerErrorReplies::Handle(refusal);
        EXPECT_FALSE(window->IsLearnRequested());
    }
}

TEST(TextCharacters, LettersAndDigitsOfAnyScriptPass) {
    // An empty text passes because it holds no forbidden character, which is what lets an empty
    // page name turn into the default. A null pointer is rejected instead of being read, and a tab
    // or a hyphen is enough to fail the whole text.
    EXPECT_TRUE(UIManager::CheckTextCharacters(L"Abc123"));
    EXPECT_TRUE(UIManager::CheckTextCharacters(L"\u4e2d\u6587\u30c6\u30b9\u30c8"));
    EXPECT_TRUE(UIManager::CheckTextCharacters(L""));
    EXPECT_FALSE(UIManager::CheckTextCharacters(L"tab\t"));
    EXPECT_FALSE(UIManager::CheckTextCharacters(L"a-b"));
    EXPECT_FALSE(UIManager::CheckTextCharacters(nullptr));
}

}  // namespace
}  // namespace skillwindowtest

// The force window (78) over the movie journal: the half-second tick over the
// members' change bits, the location texts, the HP batch, the member and own
// menus on the icon manager and the leave flow's boxes and requests; the
// force matching pop-up's time text, player compaction, rematch hint and
// cancel; the party matching pop-up's time text, wait state and grace close;
// the applicants window's first opening, refill and accept.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventBoxes.h"
#include "LoopbackServer.h"
#include "Manager/CCommunityManager.h"
#include "Manager/CForceMgr.h"
#include "Manager/CParty.h"
#include "Manager/CPartySearchManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/NetworkTestUtil.h"
#include "Network/Records/RankingRecords.h"
#include "Scene/SectorHandler.h"
#include "Scene/WorldFlags.h"
#include "Support/LocalPlayer.h"
#include "Support/ManualTimer.h"
#include "Support/ParserSocket.h"
#include "Support/ScopedWorldType.h"
#include "Support/TableRows.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_DISTRICT.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Party/ForceAutoMatchingDialog_cl.h"
#include "UI/Dialog/Party/ForceDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Party/PartyAutoSearchDialog_cl.h"
#include "UI/Dialog/Party/PartySupporterDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ScaleformListener.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace force_window_test {
namespace {

using Scaleform::GFx::Value;
using Sent = std::vector<std::pair<std::uint8_t, std::uint8_t>>;

constexpr std::uint32_t kMe = 5;
constexpr std::uint32_t kRin = 31;
constexpr std::uint32_t kKai = 32;
constexpr std::uint32_t kMio = 33;

// Packs the zone into bits 32 to 47 and the channel into bits 24 to 31, so Location(3, 2) is
// 0x302000000. The casts to unsigned 16 and 8 bits come first, so a value can't spill or
// sign-extend into its neighbour's bits.
std::uint64_t Location(int zone, int channel) {
    return (static_cast<std::uint64_t>(static_cast<std::uint16_t>(zone)) << 32) |
           (static_cast<std::uint64_t>(static_cast<std::uint8_t>(channel)) << 24);
}

// Builds an online member at half HP with no change bits. The zero in dirty matters: a tick then
// reports only what a test has changed.
ForceMemberInfo Member(std::uint32_t id, const wchar_t* name) {
    ForceMemberInfo m;
    m.objectId = id;
    m.name = name;
    m.level = 30;
    m.online = 1;
    m.maxHp = 400;
    m.hp = 200;
    m.state = ForceMemberInfo::kStateHere;
    m.dirty = 0;
    return m;
}

// Tests act in two ways, by firing the callbacks a movie would fire and by calling the dialogs
// directly. They read the outcome from three records: the movie journal, the (main, sub) codes in
// m_SentRequests and the debug log.
class ForceWindowTest : public uitest::UIManagerTest {
protected:
    void SetUp() override {
        // The base class goes first, as the panel and movie lookups below rely on the UI it sets
        // up.
        UIManagerTest::SetUp();
        uitest::ResetParserSocket();
        std::vector<TB_UI_STRING> texts;
        for (std::uint32_t id : {501u, 505u, 506u, 769u, 770u, 8400u, 8402u, 8403u, 9011u, 9300u, 29003u, 31047u,
                                 31061u, 31064u, 31075u, 60215u, 60249u, 60250u})
            texts.push_back(uitest::TextRow(id, L"T" + std::to_wstring(id)));
        texts.push_back(uitest::TextRow(53302, L"{0} ch{1}"));
        texts.push_back(uitest::TextRow(60282, L"{0}/{1}"));
        texts.push_back(uitest::TextRow(60293, L"retry {0}/{1}"));
        // The rows were appended out of order, 53302 after 60250, so they are sorted by key before
        // loading.
        std::sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
        qmtest::LoadTableRows<TB_UI_STRING>(texts);
        std::vector<TB_UI_POPUP> popups;
        // All boxes share one title and body text, so tests tell them apart by id alone. A box
        // that a new test wants to open needs its id here and in the TearDown list.
        for (std::uint16_t id : {2132, 20004, 53132, 60204, 60205, 60206, 60207, 60277, 60294}) {
            TB_UI_POPUP row{};
            row.key = id;
            row.titleTextId = 501;
            row.bodyTextId = 505;
            popups.push_back(row);
        }
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);
        // mazeKind stays 0 here. Tests that depend on the kind load the row again with their own
        // value.
        TB_MAZE_INFO maze{};
        maze.key = 20001;
        maze.nameTextId = 9300;
        qmtest::LoadTableRows<TB_MAZE_INFO>({maze});
        // Key 3 is the only district, which makes zone 4 the example of a place without a name.
        TB_DISTRICT district{};
        district.key = 3;
        district.nameTextId = 9011;
        qmtest::LoadTableRows<TB_DISTRICT>({district});

        me.emplace();
        (*me)->SetID(kMe);
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        UIManager::SetCurrentPanel(panel);
        movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        root = UiMovie::Root(movie);
        // Plays the container's load callback before any dialog is looked up or loaded.
        Fire(movie, "onLoadGameContainer", {root});
        window = panel->GetDialogAs<ForceDialog_cl>(ForceDialog_cl::kWindowIndex);
        ASSERT_NE(window, nullptr);
        // The managers are singletons and outlive a test, so party and community state are reset
        // before use.
        CParty::GetInstance() = CParty();
        CCommunityManager::GetInstance().Clear();
        // Saved because the menu test writes this switch; TearDown puts it back.
        savedSwitch = CGeneral::GetInstance().m_byFeatureSwitch[1];
        g_bInMaze = 0;
        // Comes last, so calls and requests made during set-up never count in a test.
        Clean();
    }
    void TearDown() override {
        // Boxes left open by a test are closed while the message box dialog can still be reached,
        // before the base class tears down.
        for (int id : {2132, 20004, 53132, 60204, 60205, 60206, 60207, 60277, 60294})
            if (Box()) Box()->RemoveIfOpen(id);
        CForceMgr::GetInstance().Clear();
        CParty::GetInstance() = CParty();
        CGeneral::GetInstance().m_byFeatureSwitch[1] = savedSwitch;
        g_bInMaze = 0;
        // The unary plus turns each lambda into a plain function pointer. Without it the four
        // closures would have four different types and couldn't share one initializer list.
        for (auto clear : {+[] { qmtest::LoadTableRows<TB_UI_STRING>({}); },
                           +[] { qmtest::LoadTableRows<TB_UI_POPUP>({}); },
                           +[] { qmtest::LoadTableRows<TB_MAZE_INFO>({}); },
                           +[] { qmtest::LoadTableRows<TB_DISTRICT>({}); }})
            clear();
        uitest::ResetParserSocket();
        me.reset();
        // The base class goes last, after the tables, socket and local player that were set up on
        // top of it.
        UIManagerTest::TearDown();
    }

    void LoadWindow() {
        // Accepts either outcome: the sub-movie load is started now, or the window was loaded
        // already.
        ASSERT_TRUE(panel->LoadDialogSubMovies(ForceDialog_cl::kWindowIndex) || window->IsLoaded());
        // The clip name chosen here is the one that Lines("ForceDialog") and Calls("ForceDialog",
        // ...) search for in the journal paths.
        Fire(movie, "onLoadForce", {UiMovie::AddClip(root, "ForceDialog")});
    }
    void LoadIconManager() { Fire(movie, "onLoadIconManager", {UiMovie::AddClip(root, "IconManager")}); }
    // A force of me, Rin, Kai and Mio, the window open with no bits pending.
    void FormForce() {
        CForceMgr& force = CForceMgr::GetInstance();
        force.SetForceId(7);
        force.StoreMasterId(kMe);
        force.SetMembers({Member(kMe, L"Hero"), Member(kRin, L"Rin"), Member(kKai, L"Kai"), Member(kMio, L"Mio")});
        // Clears all force-wide bits that building the force may have set. A bit left over would
        // add a rebuild to a test's first tick.
        force.ClearDirty(0xFFFFFFFFu);
        LoadWindow();
        window->Open(nullptr);
        Clean();
    }
    // Returns readable calls such as SetPartyName(31, 31, L"Rinn"), cutting the path in front of
    // the function name. If the text lacks "name(", the bare function name is returned. The clip
    // is matched as a substring of the path.
    std::vector<std::string> Lines(const char* clip) const {
        std::vector<std::string> out;
        for (const UiMovie::JournalEntry& e : UiMovie::Find(UiMovie::EntryKind::Invoke, movie)) {
            if (e.path.find(clip) == std::string::npos) continue;
            const std::size_t at = e.text.find(e.function + "(");
            out.push_back(at == std::string::npos ? e.function : e.text.substr(at));
        }
        return out;
    }
    // Returns the entries themselves, for tests that look at argument counts, types or nested
    // objects. An empty clip name matches every path, because searching for an empty string always
    // succeeds.
    std::vector<UiMovie::JournalEntry> Calls(const char* clip, std::string_view function) const {
        std::vector<UiMovie::JournalEntry> out;
        for (const UiMovie::JournalEntry& e : UiMovie::Find(UiMovie::EntryKind::Invoke, movie, function))
            if (e.path.find(clip) != std::string::npos) out.push_back(e);
        return out;
    }
    static CQMSocket& Socket() { return CPacketParser::GetInstance().GetSocket(); }
    static MessageBoxDialog_cl* Box() { return UIManager::GetInstance().GetMessageBox(); }
    static bool BoxOpen(int id) { return Box() && Box()->IsMessageBoxOpen(id); }
    // Call it after arranging and before acting: it wipes the journal, the sent requests and the
    // debug log together.
    static void Clean() {
        UiMovie::ClearJournal();
        Socket().m_SentRequests.clear();
        CDebugLog::ClearAll();
    }

    // Optional, so the local player can be created after the base class is set up and destroyed
    // before it is torn down.
    std::optional<qmtest::ScopedLocalPlayer> me;
    InGamePanel_cl* panel = nullptr;
    VScaleformMovieInstance* movie = nullptr;
    Value root;
    ForceDialog_cl* window = nullptr;
    std::uint8_t savedSwitch = 1;
};

// ---- the tick -----------------------------------------------------------------

TEST_F(ForceWindowTest, TheTickPushesOnlyTheChangedFieldsEveryHalfSecond) {
    // The cases share this one force and run in order, so Kai is still offline in the third case.
    FormForce();
    CForceMgr& force = CForceMgr::GetInstance();
    struct Case {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> lines;
    };
    // The changes write the fields directly, which is why each one also has to raise its bits.
    // Name and level are two bits but give one SetPartyName call, whose arguments are id, level
    // and name: Rin's id and her new level both happen to be 31.
    const std::vector<Case> cases = {
        {"name and level",
         [&] {
             force.FindMember(kRin)->name = L"Rinn";
             force.FindMember(kRin)->level = 31;
             force.AddMemberFlags(kRin, ForceMemberInfo::kDirtyName | ForceMemberInfo::kDirtyLevel);
         },
         {"SetPartyName(31, 31, L\"Rinn\")"}},
        {"offline",
         [&] {
             force.FindMember(kKai)->online = 0;
             force.AddMemberFlags(kKai, ForceMemberInfo::kDirtyOnline | ForceMemberInfo::kDirtyRecompute);
         },
         {"SetPartyListState(32, 3, L\"\")", "SetForcePhoto(32, L\"\", L\"\", 0)"}},
        {"the own id reaches the movie too",
         [&] { force.AddMemberFlags(kMe, ForceMemberInfo::kDirtyName); }, {"SetPartyName(5, 30, L\"Hero\")"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        Clean();
        // 0.3 s stays below the threshold and the next 0.2 s reaches it. The sum has to start from
        // zero in each case, so the tick must restart its count after firing.
        window->Update(0.3f);
        EXPECT_TRUE(Lines("ForceDialog").empty());  // nothing before 0.5 s
        window->Update(0.2f);
        EXPECT_EQ(Lines("ForceDialog"), c.lines);
        // The tick has to take the bits it handled, or the same fields would go out again half a
        // second later.
        EXPECT_FALSE(force.HasMemberFlags(kRin) || force.HasMemberFlags(kKai) || force.HasMemberFlags(kMe));
    }
    // Three HP changes: one array of three objects.
    for (std::uint32_t id : {kRin, kKai, kMio}) force.UpdateMemberHp(id, 100 + id, 400);
    Clean();
    window->Update(0.5f);
    const auto hp = Calls("ForceDialog", "UpdateForceMemberHp");
    // The three changes must share one call. The assertions stop the test before an element that
    // isn't there is read.
    ASSERT_EQ(hp.size(), 1u);
    ASSERT_EQ(hp[0].Arg(0).GetArraySize(), 3u);
    Value third;
    ASSERT_TRUE(hp[0].Arg(0).GetElement(2, &third));
    Value field;
    ASSERT_TRUE(third.GetMember("nId", &field));
    // The id is read as a number, while the HP must arrive as an integer.
    EXPECT_EQ(field.GetNumber(), kMio);
    ASSERT_TRUE(third.GetMember("nHp", &field));
    EXPECT_TRUE(field.IsInt());
    EXPECT_EQ(field.GetInt(), 133);
    ASSERT_TRUE(third.GetMember("nMaxHp", &field));
    EXPECT_EQ(field.GetInt(), 400);
    EXPECT_TRUE(window->GetHpQueue().empty());
}

// Closing pauses the pushes but loses nothing: the bits stay on the force and its members until a
// tick with the window open handles them.
TEST_F(ForceWindowTest, ClosedTheChangesWaitAndReopeningRebuildsOnceTheListBitIsSet) {
    FormForce();
    CForceMgr& force = CForceMgr::GetInstance();
    window->Close();
    force.AddMemberFlags(kRin, ForceMemberInfo::kDirtyName);
    force.SetMaster(kMe);
    force.DeleteMember(kMio);  // sets the list bit
    // A full second, twice the tick, passes without a call, and Rin's bit below is still set.
    window->Update(1.0f);
    EXPECT_TRUE(Lines("ForceDialog").empty());
    EXPECT_TRUE(force.HasMemberFlags(kRin));
    window->Open(nullptr);
    // A second opening sends no texts.
    EXPECT_TRUE(Calls("ForceDialog", "SetStatusText").empty());
    window->Update(0.5f);
    const std::vector<std::string> lines = Lines("ForceDialog");
    ASSERT_FALSE(lines.empty());
    // Rin's pending name bit goes out first, before the list is cleared and filled again. Her name
    // wasn't changed, so the call repeats the old one.
    EXPECT_EQ(lines[0], "SetPartyName(31, 30, L\"Rin\")");
    // The master change and the deletion together cause one rebuild, not two.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "AllClearParty()"), 1);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("AddParty(", 0) == 0; }),
              2);  // Rin and Kai; not the own id
    EXPECT_EQ(lines.back(), "SetPartyLeaderClear()");
    // The rebuild must use up the force-wide bits, or every later tick would rebuild again.
    EXPECT_EQ(force.GetDirty(), 0u);
}

TEST_F(ForceWindowTest, HpChangesWhileClosedWaitOncePerMemberAndGoOutInOneArray) {
    FormForce();
    CForceMgr& force = CForceMgr::GetInstance();
    window->Close();
    // A long fight with the window closed: every member update refreshes
    // the member at once (as the force's member-update answer does).
    for (int round = 0; round < 50; ++round)
        for (std::uint32_t id : {kRin, kKai, kMio}) {
            force.UpdateMemberHp(id, static_cast<std::uint32_t>(100 + round), 400);
            window->RefreshMember(id);
        }
    // 150 updates came in, yet the queue holds at most one entry per member, so its size depends
    // on the force and not on how long the window stays closed.
    EXPECT_LE(window->GetHpQueue().size(), 3u);
    // A member gone since leaves the batch.
    force.DeleteMember(kMio);
    // Takes back the list bit set by the deletion, so the tick below shows the HP batch without a
    // rebuild.
    force.ClearDirty(0xFFFFFFFFu);
    // Rin is already waiting with 149 from the last round (100 + 49). The new 222 has to replace
    // that value, not add a second entry.
    force.UpdateMemberHp(kRin, 222, 400);
    window->RefreshMember(kRin);
    window->Open(nullptr);
    Clean();
    window->Update(0.5f);
    const auto hp = Calls("ForceDialog", "UpdateForceMemberHp");
    ASSERT_EQ(hp.size(), 1u);
    ASSERT_EQ(hp[0].Arg(0).GetArraySize(), 2u);
    std::vector<std::pair<double, int>> sent;
    for (std::uint32_t i = 0; i < 2; ++i) {
        Value object, id, value;
        ASSERT_TRUE(hp[0].Arg(0).GetElement(i, &object));
        ASSERT_TRUE(object.GetMember("nId", &id));
        ASSERT_TRUE(object.GetMember("nHp", &value));
        sent.push_back({id.GetNumber(), value.GetInt()});
    }
    // Each member goes out with the latest HP: 222 for Rin and 149 for Kai, who wasn't updated
    // again. Mio is gone although she was queued.
    EXPECT_EQ(sent, (std::vector<std::pair<double, int>>{{kRin, 222}, {kKai, 149}}));
    EXPECT_TRUE(window->GetHpQueue().empty());
}

TEST_F(ForceWindowTest, TheLocationTextNamesTheMazeOrTheDistrictAndChannel) {
    // The function is static and needs no open window. Zone 20001 has a maze row and gives the
    // maze name without a channel; zone 3 fills "{0} ch{1}" with the district name and channel 2;
    // zone 4 has no row and gives an empty text. In the last three cases the state alone
    // suppresses the text for the same zone 3.
    struct Case {
        std::uint64_t location;
        int state;
        std::wstring text;
    };
    const std::vector<Case> cases = {
        {Location(20001, 1), ForceMemberInfo::kStateElsewhere, L"T9300"},
        {Location(3, 2), ForceMemberInfo::kStateElsewhere, L"T9011 ch2"},
        {Location(4, 2), ForceMemberInfo::kStateElsewhere, L""},
        {Location(3, 2), ForceMemberInfo::kStateHere, L""},
        {Location(3, 2), ForceMemberInfo::kStateDead, L""},
        {Location(3, 2), ForceMemberInfo::kStateOffline, L""},
    };
    for (const Case& c : cases) EXPECT_EQ(ForceDialog_cl::LocationText(c.location, c.state), c.text);
}

TEST_F(ForceWindowTest, APendingPromptShowsOnlyWithTheWindowOpenAndIsDroppedOutsideAForce) {
    FormForce();
    CForceMgr& force = CForceMgr::GetInstance();
    window->Close();
    // The flag lives on the force manager, so it outlasts the closed window. The closed tick must
    // neither show the box nor clear the flag.
    force.SetNoticePending(true);
    window->Update(0.5f);
    EXPECT_FALSE(BoxOpen(ForceDialog_cl::kReturnNoticeBox));
    EXPECT_TRUE(force.IsNoticePending());
    window->Open(nullptr);
    window->Update(0.5f);
    ASSERT_TRUE(BoxOpen(ForceDialog_cl::kReturnNoticeBox));
    // Showing the box clears the flag, so the prompt isn't raised again on the next tick.
    EXPECT_FALSE(force.IsNoticePending());
    ASSERT_TRUE(uitest::AnswerBox(ForceDialog_cl::kReturnNoticeBox, 0));
    // Button 0 sends the same (46, 5) as the leave flow.
    EXPECT_EQ(Socket().m_SentRequests, (Sent{{46, 5}}));
}

// ---- menus and actions ------------------------------------------------------

TEST_F(ForceWindowTest, TheMenusGoToTheIconManagerAsLabelsCodesAndFlags) {
    // World type 0 stands for a town in these tests, and the guard bounds the change to this test.
    qmtest::ScopedWorldType world(0);
    FormForce();
    LoadIconManager();
    CForceMgr::GetInstance().FindMember(kKai)->online = 0;
    // With this switch on a member's menu has six entries, with it off five.
    CGeneral::GetInstance().m_byFeatureSwitch[1] = 1;
    // The own entry: one entry 60215 with code 3.
    Fire(movie, "onClickRightForceMenu", {Value(static_cast<double>(kMe))});
    EXPECT_EQ(Lines("IconManager"), (std::vector<std::string>{"RightMenuType(7)",
                                                              "RightMenuOpen(L\"T60215\", 3, true)"}));
    // Opening the menu also stores whom it was opened on; the later clicks bring only a code and
    // act on this id.
    EXPECT_EQ(window->GetSelectedMemberId(), kMe);
    // An offline member: entries 1, 2 and 4 disabled.
    Clean();
    Fire(movie, "onClickRightForceMenu", {Value(static_cast<double>(kKai))});
    const auto open = Calls("IconManager", "RightMenuOpen");
    ASSERT_EQ(open.size(), 1u);
    // Six entries take 18 values: six labels, then six codes, then six flags. The flags therefore
    // start at argument 12.
    ASSERT_EQ(open[0].args.size(), 18u);
    const bool enabled[] = {false, false, true, false, true, true};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(open[0].Arg(12 + i).GetBool(), enabled[i]) << i;
    EXPECT_EQ(window->GetSelectedMemberId(), kKai);
    // Switch 1 off: five entries, 15 values, none unset.
    CGeneral::GetInstance().m_byFeatureSwitch[1] = 0;
    Clean();
    Fire(movie, "onClickRightForceMenu", {Value(static_cast<double>(kRin))});
    const auto five = Calls("IconManager", "RightMenuOpen");
    ASSERT_EQ(five.size(), 1u);
    // Five entries take three values each. The count has to shrink with the menu, as a fixed 18
    // would leave gaps for the missing entry.
    ASSERT_EQ(five[0].args.size(), 15u);
    for (int i = 0; i < 15; ++i) EXPECT_TRUE(five[0].Arg(i).IsDefined()) << i;
    // The panel's menu type 7 reaches the window.
    Clean();
    // The callback brings the entry code and the menu type. Type 7 was announced by RightMenuType
    // when the menu opened, and code 0 asks for the selected member's info.
    Fire(movie, "onRightMenuClick", {Value(0.0), Value(7.0)});
    EXPECT_EQ(Socket().m_SentRequests, (Sent{{3, 117}}));
}

TEST_F(ForceWindowTest, ActionsSendTheirRequestsBehindTheirBoxes) {
    qmtest::ScopedWorldType world(0);
    FormForce();
    LoadIconManager();
    struct Case {
        const char* what;
        int code;
        int box;  // 0: none
        Sent sent;
    };
    // Leader and kick wait behind a box, while the other known codes send at once. Code 9 stands
    // for a value that no entry has.
    const std::vector<Case> cases = {
        {"info", 0, 0, {{3, 117}}},          {"leader", 1, 60206, {{46, 3}}}, {"kick", 2, 60207, {{46, 4}}},
        {"friend", 5, 0, {{25, 17}}},        {"room in a town", 6, 0, {{38, 17}}},
        {"unknown code", 9, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Selects Rin again for each case, so no case depends on what the previous one left
        // selected.
        Fire(movie, "onClickRightForceMenu", {Value(static_cast<double>(kRin))});
        Clean();
        // Returns true even for the unknown code 9, as the selected member still exists; that code
        // only leaves a log line.
        EXPECT_TRUE(window->OnContextMenuClick(c.code));
        if (c.box != 0) {
            // Nothing may go out before the box is answered.
            EXPECT_TRUE(Socket().m_SentRequests.empty());
            ASSERT_TRUE(uitest::AnswerBox(c.box, 0));
        }
        EXPECT_EQ(Socket().m_SentRequests, c.sent);
    }
    EXPECT_TRUE(uitest::LogHas("ForceDialog_cl::OnContextMenuClick invalid value(9)"));
    // The room outside a town sends nothing.
    world.Set(1);
    // Cleared first, since the last case has left its own records behind.
    Clean();
    window->OnContextMenuClick(6);
    EXPECT_TRUE(Socket().m_SentRequests.empty());
    // A member that left: only the leave is taken.
    CForceMgr::GetInstance().DeleteMember(kRin);
    // The selection still holds Rin's id, but she is no longer in the force, so the click is
    // turned down with false.
    EXPECT_FALSE(window->OnContextMenuClick(0));
    EXPECT_TRUE(Socket().m_SentRequests.empty());
}

TEST_F(ForceWindowTest, TheWhisperEntryOpensTheChatInputOnTheMember) {
    qmtest::ScopedWorldType world(0);
    FormForce();
    LoadIconManager();
    auto* chat = FindInGameDialog<ChattingDialog_cl>();
    ASSERT_NE(chat, nullptr);
    // Fires the chat's load callback only if the chat isn't loaded yet.
    if (!chat->IsLoaded()) Fire(movie, "onLoadChatting", {UiMovie::AddClip(root, "chatting")});
    ASSERT_TRUE(chat->IsLoaded());
    Fire(movie, "onClickRightForceMenu", {Value(static_cast<double>(kRin))});
    Clean();
    // The count is compared with this starting value because the input may have been activated
    // before.
    const int activations = chat->GetInputActivationCount();
    EXPECT_TRUE(window->OnContextMenuClick(4));
    EXPECT_EQ(chat->GetDropdownChannel(), 5);
    EXPECT_EQ(chat->GetDropdownName(), L"Rin");
    EXPECT_GT(chat->GetInputActivationCount(), activations) << "the chat input is opened";
    const auto selected = UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "SetDropdownSelected");
    // Looked up with a null movie and only by function name, and exactly one such call may exist
    // since Clean().
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0].Arg(0).GetNumber(), 5.0);
    EXPECT_EQ(selected[0].Arg(1).GetStringW(), L"Rin");
    // The entry only prepares the chat input; no request leaves the client at this point.
    EXPECT_TRUE(Socket().m_SentRequests.empty());
}

// The actions' requests as the server reads them: the member's id, or his
// name for the friend invitation.
TEST_F(ForceWindowTest, TheActionsRequestsCarryTheMemberOnTheWire) {
    qmtest::ScopedWorldType world(0);
    FormForce();
    LoadIconManager();
    // The other tests look only at the two request codes. This one connects to a local server,
    // because the member id and name can be checked only in the bytes sent.
    qmloop::LoopbackServer server;
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(qmtest::ConnectParserSocket(server));
    // One selection serves all five actions: neither sending a request nor answering a box may
    // drop it.
    Fire(movie, "onClickRightForceMenu", {Value(static_cast<double>(kRin))});
    EXPECT_TRUE(window->OnContextMenuClick(0));
    EXPECT_TRUE(window->OnContextMenuClick(1));
    ASSERT_TRUE(uitest::AnswerBox(60206, 0));
    EXPECT_TRUE(window->OnContextMenuClick(2));
    ASSERT_TRUE(uitest::AnswerBox(60207, 0));
    EXPECT_TRUE(window->OnContextMenuClick(5));
    EXPECT_TRUE(window->OnContextMenuClick(6));
    // Keeps the client's network running until five frames have arrived. With 2500 rounds of 2 ms
    // each it gives up after about five seconds, so a lost frame fails the count below and doesn't
    // hang the test.
    for (int i = 0; i < 2500 && server.GetFrames().size() < 5; ++i) {
        CPacketParser::GetInstance().Update(0.016f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const std::vector<qmloop::ReceivedFrame> got = server.GetFrames();
    ASSERT_EQ(got.size(), 5u);
    // Bodies are compared as hex text, so a failure prints readable bytes. The first two bytes are
    // the request codes: 03 75 is (3, 117) and 2E 03 is (46, 3).
    const auto hex = [](const qmloop::ReceivedFrame& f) { return nettest::ToHex(f.body); };
    // Rin is 31 (1F 00 00 00).
    EXPECT_EQ(hex(got[0]), nettest::ToHex(nettest::Hex("03 75 | 1F 00 00 00 | 01 01"))) << "other character info";
    EXPECT_EQ(hex(got[1]), nettest::ToHex(nettest::Hex("2E 03 | 1F 00 00 00"))) << "leader change after 60206";
    EXPECT_EQ(hex(got[2]), nettest::ToHex(nettest::Hex("2E 04 | 1F 00 00 00"))) << "kick after 60207";
    EXPECT_EQ(got[3].Main(), 25);
    EXPECT_EQ(got[3].Sub(), 17);
    // The name travels as UTF-16 with the low byte first. Only its presence is checked, not the
    // rest of the invitation's layout.
    const std::vector<std::uint8_t> rinUtf16 = {'R', 0, 'i', 0, 'n', 0};
    EXPECT_NE(std::search(got[3].body.begin(), got[3].body.end(), rinUtf16.begin(), rinUtf16.end()), got[3].body.end())
        << "the friend invitation names Rin";
    EXPECT_EQ(hex(got[4]), nettest::ToHex(nettest::Hex("26 11 | 00 00 00 00 | 1F 00 00 00")))
        << "the room request's value, then Rin: his room, in a town";
    // The client's connection is reset before the server stops.
    uitest::ResetParserSocket();
    server.Stop();
}

TEST_F(ForceWindowTest, LeavingInABossSectorIsRefusedWith53132) {
    qmtest::ScopedWorldType world(1);
    VGamePlugInSceneManager::GetInstance().ClearEventObjects();
    // The one sector of this test. The player is placed at x 120 below, inside this box at x 100.
    auto box = std::make_unique<VSectorBox>(1202, hkvVec3(100.0f, 0, 0), hkvVec3(), 301202, 0, 1212);
    box->SetSize({100.0f, 100.0f, 100.0f});
    box->SetLayer(-1);
    VGamePlugInSceneManager::GetInstance().AddEventObject(std::move(box));
    qmtest::ScopedManualTimer timer;
    timer.Set(10.0f);
    SectorHandler sectors;
    // The global is pointed at a local object, so the old value is kept and must be put back
    // before the function ends.
    SectorHandler* savedSectors = g_pSectorHandler;
    g_pSectorHandler = &sectors;
    TB_MAZE_INFO maze{};
    maze.key = 20001;
    // Kind 3 matters: outside a boss sector it asks with 60204, so getting 53132 shows that the
    // sector is checked ahead of the maze kind.
    maze.mazeKind = 3;
    qmtest::LoadTableRows<TB_MAZE_INFO>({maze});
    // Must match the key of the maze row loaded above.
    g_pWorldResourceHandler->SetCurrentWorldId(20001);
    g_bInMaze = 1;
    sectors.Init();
    (*me)->SetPosition(hkvVec3(120.0f, 0.0f, 0.0f));
    // The clock moves by the same 0.1 s that Update is given.
    timer.Set(10.1f);
    sectors.Update(0.1f);
    // The call returns false here, yet the current sector must count as a boss sector right after
    // it.
    ASSERT_FALSE(sectors.MarkBossSector(hkvVec3(120.0f, 0.0f, 0.0f)));
    ASSERT_TRUE(sectors.IsCurrentSectorBoss());
    FormForce();
    EXPECT_TRUE(window->OnContextMenuClick(ForceDialog_cl::kChoiceLeaveForce));
    EXPECT_FALSE(BoxOpen(60204));
    EXPECT_FALSE(BoxOpen(60277));
    ASSERT_TRUE(BoxOpen(53132));
    // Box 53132 only informs: confirming it sends no leave.
    ASSERT_TRUE(uitest::AnswerBox(53132, 0));
    EXPECT_TRUE(Socket().m_SentRequests.empty()) << "a boss sector keeps the force";
    sectors.DeInit();
    g_pSectorHandler = savedSectors;
    // The scene manager is shared, so the sector box is removed again.
    VGamePlugInSceneManager::GetInstance().ClearEventObjects();
}

TEST_F(ForceWindowTest, TheLeaveFlowFollowsThePlace) {
    qmtest::ScopedWorldType world(0);
    FormForce();
    // In a town: 60277, then the leave.
    EXPECT_TRUE(window->OnContextMenuClick(ForceDialog_cl::kChoiceLeaveForce));
    ASSERT_TRUE(uitest::AnswerBox(60277, 0));
    EXPECT_EQ(Socket().m_SentRequests, (Sent{{46, 5}}));
    // Mazes of kind 5, 6 and 11: one box.
    g_bInMaze = 1;
    world.Set(1);
    g_pWorldResourceHandler->SetCurrentWorldId(20001);
    for (std::uint8_t kind : {5, 6, 11}) {
        SCOPED_TRACE(static_cast<int>(kind));
        TB_MAZE_INFO maze{};
        maze.key = 20001;
        maze.mazeKind = kind;
        // Loads the same row with another kind each time; the world id 20001 stays and finds the
        // new row.
        qmtest::LoadTableRows<TB_MAZE_INFO>({maze});
        // Each kind starts with empty records, so the one (46, 5) expected is its own.
        Clean();
        window->OnContextMenuClick(ForceDialog_cl::kChoiceLeaveForce);
        ASSERT_TRUE(uitest::AnswerBox(60277, 0));
        EXPECT_EQ(Socket().m_SentRequests, (Sent{{46, 5}}));
    }
    // Another maze: 60204, then 60205's second button.
    TB_MAZE_INFO maze{};
    maze.key = 20001;
    maze.mazeKind = 3;
    // Kind 3 stands for the mazes outside the list above, where leaving takes two questions.
    qmtest::LoadTableRows<TB_MAZE_INFO>({maze});
    Clean();
    window->OnContextMenuClick(ForceDialog_cl::kChoiceLeaveForce);
    ASSERT_TRUE(uitest::AnswerBox(60204, 0));
    // The second box isn't open straight after the answer; the message box dialog needs one update
    // to bring it up.
    Box()->Update(0.0f);
    ASSERT_TRUE(BoxOpen(60205));
    EXPECT_TRUE(Socket().m_SentRequests.empty());
    // The answer index counts from 0, so 1 is the second button. The (46, 5) goes out only after
    // both boxes.
    ASSERT_TRUE(uitest::AnswerBox(60205, 1));
    EXPECT_EQ(Socket().m_SentRequests, (Sent{{46, 5}}));
}

// ---- the force matching pop-up ----------------------------------------------

TEST_F(ForceWindowTest, TheForcePopupCountsWholeSecondsAndCompactsItsPlayers) {
    auto* popup = panel->GetDialogAs<ForceAutoMatchingDialog_cl>(ForceAutoMatchingDialog_cl::kWindowIndex);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(panel->LoadDialogSubMovies(79) || popup->IsLoaded());
    Value clip = UiMovie::AddClip(root, "ForceAutoMatchingDialog");
    // The pop-up writes the time and player count into the text member of child clips, not through
    // calls. They must exist before the load callback fires.
    Value time = UiMovie::AddClip(clip, "txtRemainTime");
    Value count = UiMovie::AddClip(clip, "txtPlayerNum");
    Value cancel = UiMovie::AddClip(clip, "btnCancel");
    Fire(movie, "onLoadForceAutomatching", {clip});
    STForceMatchingEnter matching;
    // Five players fill slots 0 to 4, with Kai in slot 2, so two players stand behind the one
    // removed later.
    const std::uint32_t ids[] = {kMe, kRin, kKai, kMio, 34};
    for (int i = 0; i < 5; ++i) {
        matching.members[i].characterId = ids[i];
        matching.members[i].name = L"P" + std::to_wstring(i);
    }
    matching.lastValue = 0;
    popup->SetMatchingInfo(matching);
    popup->SetRemainTime(65.5f);
    popup->Open(nullptr);
    // A step of zero seconds writes the texts without running the countdown.
    popup->Update(0.0f);
    Value text;
    ASSERT_TRUE(time.GetMember("text", &text));
    // 65.5 s is cut to 65 whole seconds, one minute and five. The blanks after the colon and at
    // the end belong to the format.
    EXPECT_EQ(text.GetStringW(), L"01: 05 ");
    ASSERT_TRUE(count.GetMember("text", &text));
    EXPECT_EQ(text.GetStringW(), L"5/8");
    Clean();
    popup->Update(0.4f);  // 65.1 s: the same whole seconds
    // The time is still 65 whole seconds, so no text is marked for writing.
    EXPECT_EQ(popup->GetDirty(), 0u);
    popup->SetRemainTime(0.3f);
    // 0.5 s passes with only 0.3 s left; the text has to stop at zero and not turn negative.
    popup->Update(0.5f);
    ASSERT_TRUE(time.GetMember("text", &text));
    EXPECT_EQ(text.GetStringW(), L"00: 00 ");
    // Removing slot 2 of five.
    Clean();
    popup->RemovePlayer(kKai);
    std::vector<std::string> lines = Lines("ForceAutoMatchingDialog");
    // One call empties Kai's slot, then slots 2 to 7 are written again: 1 + 6 = 7. Mio moves from
    // slot 3 to 2 and id 34 from slot 4 to 3, and the slots from 4 on are emptied.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "SetPlayerEmpty(2)");
    EXPECT_EQ(lines[1].rfind("SetPlayer(2, ", 0), 0u);
    EXPECT_EQ(lines[2].rfind("SetPlayer(3, ", 0), 0u);
    EXPECT_EQ(lines[3], "SetPlayerEmpty(4)");
    EXPECT_EQ(lines[6], "SetPlayerEmpty(7)");
    popup->Update(0.0f);
    ASSERT_TRUE(count.GetMember("text", &text));
    EXPECT_EQ(text.GetStringW(), L"4/8");
    // The rematch hint.
    for (int n : {0, 1, 3, 4}) {
        Clean();
        popup->SetRematchCount(n);
        // Only counts from 1 to 3 show the hint; 0 and 4 lie just outside and hide it with an
        // empty text. For 2 the text would read "retry 2/3".
        const bool shown = n >= 1 && n <= 3;
        EXPECT_EQ(Lines("ForceAutoMatchingDialog"),
                  (std::vector<std::string>{shown ? "SetRematchInfo(true, L\"retry " + std::to_string(n) + "/3\")"
                                                  : "SetRematchInfo(false, L\"\")"}));
    }
    // The cancel button's member.
    popup->SetCancelEnabled(false);
    // The variable named text is reused for the button's boolean.
    ASSERT_TRUE(cancel.GetMember("enabled", &text));
    EXPECT_FALSE(text.GetBool());
    // Cancel outside groups: the exit at once, the pop-up stays open.
    Clean();
    Fire(movie, "onClickForceAutomatchingCancel");
    EXPECT_EQ(Socket().m_SentRequests, (Sent{{46, 49}}));
    EXPECT_TRUE(popup->IsOpen());
    // In a force: 60294 first; another answer sends nothing.
    CForceMgr::GetInstance().SetForceId(9);
    Clean();
    Fire(movie, "onClickForceAutomatchingCancel");
    ASSERT_TRUE(uitest::AnswerBox(ForceAutoMatchingDialog_cl::kCancelBox, 1));
    EXPECT_TRUE(Socket().m_SentRequests.empty());
    // Every close sends the exit.
    Clean();
    popup->Close();
    EXPECT_EQ(Socket().m_SentRequests, (Sent{{46, 49}}));
    // Closing also resets the pop-up for its next use: the players are gone and the cancel button,
    // disabled above, is enabled again.
    EXPECT_TRUE(popup->GetPlayers().empty());
    EXPECT_TRUE(popup->IsCancelEnabled());
}

// ---- the party matching pop-up ----------------------------------------------

TEST_F(ForceWindowTest, ThePartyPopupWritesTwoDigitSecondsAndClosesAfterTheGrace) {
    // Seconds are cut, not rounded, and padded to two digits: 125 s gives 2:05, and 59.9 s gives
    // 0:59 and not 1:00.
    EXPECT_EQ(PartyAutoSearchDialog_cl::TimeText(125.0f), L"2:05 T769");
    EXPECT_EQ(PartyAutoSearchDialog_cl::TimeText(59.9f), L"0:59 T769");
    auto* popup = panel->GetDialogAs<PartyAutoSearchDialog_cl>(PartyAutoSearchDialog_cl::kWindowIndex);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(panel->LoadDialogSubMovies(47) || popup->IsLoaded());
    // A movie binding another root name gets no calls.
    ScaleformListener_cl::BindMovieValue(popup, "PartyAutoSearchDialog", UiMovie::AddClip(root, "PartyAutoSearchDialog"));
    Clean();
    popup->SetTime(3.0f, true);
    popup->SetWaitState(1);
    popup->SetMazeName(CTableManager::FindMazeInfo(20001));
    EXPECT_TRUE(Lines("PartyAutoSearchDialog").empty());
    // Takes back the wait state, so the real load below starts from searching.
    popup->SetWaitState(0);
    // This pop-up's clip has the same name as its load callback, so the journal is searched for
    // that name from here on.
    Fire(movie, "onLoadPartyautomatching", {UiMovie::AddClip(root, "onLoadPartyautomatching")});
    panel->Toggle(PartyAutoSearchDialog_cl::kWindowIndex, nullptr);
    ASSERT_TRUE(popup->IsOpen());
    popup->SetTime(3.0f, true);
    popup->SetWaitState(1);
    // In wait state 1 the cancel button is switched off.
    EXPECT_EQ(Lines("onLoadPartyautomatching").back(), "cancelBtnEnable(false)");
    Clean();
    popup->Update(1.0f);
    // One second off the 3.0 leaves two, and the step writes the time once.
    EXPECT_EQ(Calls("onLoadPartyautomatching", "SetTime").size(), 1u);
    popup->Update(2.5f);
    EXPECT_FALSE(popup->IsRunning());
    // This step runs past zero (3.5 s in all). The countdown stops and the grace starts in full,
    // with the overshoot not taken off.
    EXPECT_EQ(popup->GetGraceTimer(), PartyAutoSearchDialog_cl::kGraceSeconds);
    // 14 s must stay inside the grace, while 15.5 s in total must end it. A changed kGraceSeconds
    // has to fit between these two or the steps need changing too.
    popup->Update(14.0f);
    EXPECT_TRUE(popup->IsOpen());
    popup->Update(1.5f);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_TRUE(Socket().m_SentRequests.empty());  // closed in state 1: no exit
}

TEST_F(ForceWindowTest, ThePartyPopupsCancelByMemberCountAndItsResetHook) {
    auto* popup = panel->GetDialogAs<PartyAutoSearchDialog_cl>(PartyAutoSearchDialog_cl::kWindowIndex);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(panel->LoadDialogSubMovies(47) || popup->IsLoaded());
    Fire(movie, "onLoadPartyautomatching", {UiMovie::AddClip(root, "onLoadPartyautomatching")});
    CPartySearchManager& search = CPartySearchManager::GetInstance();
    // Fills the first slots with made-up players and hands the result to the search manager, not
    // to the pop-up.
    const auto matching = [&](int members) {
        STPartyMatchingEnterInfo info;
        for (int i = 0; i < members; ++i) {
            info.members[i].characterId = 40 + static_cast<std::uint32_t>(i);
            info.members[i].name = L"M" + std::to_wstring(i);
        }
        info.lastValue = 30;
        search.SetMatchingInfo(info);
    };
    // One member: the cancel closes at once and leaves the matching.
    panel->Toggle(PartyAutoSearchDialog_cl::kWindowIndex, nullptr);
    matching(1);
    // The manager passes the new list on to the open pop-up, once.
    EXPECT_EQ(Calls("onLoadPartyautomatching", "SetList").size(), 1u);
    Clean();
    Fire(movie, "onClickPartyautomatchingCancelBtn");
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(Socket().m_SentRequests, (Sent{{18, 49}}));
    // Cancelling also empties the manager's member list, so the next search doesn't start with old
    // players.
    EXPECT_EQ(search.GetMatchingMemberCount(), 0);
    // More members: 20004 first; its yes after the wait began does nothing.
    panel->Toggle(PartyAutoSearchDialog_cl::kWindowIndex, nullptr);
    matching(3);
    Clean();
    Fire(movie, "onClickPartyautomatchingCancelBtn");
    EXPECT_TRUE(popup->IsOpen());
    // The wait starts while the box is still open. The answer must be judged by the state at that
    // moment, not by the one in which the box was raised.
    popup->SetWaitState(1);
    ASSERT_TRUE(uitest::AnswerBox(PartyAutoSearchDialog_cl::kCancelBox, 0));
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_TRUE(Socket().m_SentRequests.empty());
    // While still searching the yes closes it with the exit.
    popup->SetWaitState(0);
    Fire(movie, "onClickPartyautomatchingCancelBtn");
    ASSERT_TRUE(uitest::AnswerBox(PartyAutoSearchDialog_cl::kCancelBox, 0));
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(Socket().m_SentRequests, (Sent{{18, 49}}));
    // The reset hook: back to searching, nothing sent, the open state kept.
    panel->Toggle(PartyAutoSearchDialog_cl::kWindowIndex, nullptr);
    // Gives the reset something to undo: a running time and wait state 1.
    popup->SetTime(20.0f, true);
    popup->SetWaitState(1);
    Clean();
    popup->ResetContents();
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_FALSE(popup->IsRunning());
    EXPECT_EQ(popup->GetWaitState(), 0);
    EXPECT_TRUE(Socket().m_SentRequests.empty());
    // The call is looked up on every clip, as the empty name matches all paths.
    EXPECT_EQ(Calls("", "SetMazeHitDisable").size(), 1u);
    // Closes the pop-up that the reset left open, and the shared manager's list is cleared after
    // it.
    panel->Toggle(PartyAutoSearchDialog_cl::kWindowIndex, nullptr);
    search.ClearMatchingList();
}

// ---- the applicants window --------------------------------------------------

TEST_F(ForceWindowTest, TheApplicantsWindowSendsItsTextsFirstThenRefillsAndAccepts) {
    auto* applicants = panel->GetDialogAs<PartySupporterDialog_cl>(PartySupporterDialog_cl::kWindowIndex);
    ASSERT_NE(applicants, nullptr);
    ASSERT_TRUE(panel->LoadDialogSubMovies(46) || applicants->IsLoaded());
    Fire(movie, "onLoadPartyfind", {UiMovie::AddClip(root, "onLoadPartyfind")});
    CPartySearchManager& search = CPartySearchManager::GetInstance();
    // Added as Mio (33), then Rin (31), so the rows below can come in ascending order only if the
    // window's list is ordered by id.
    for (std::uint32_t id : {kMio, kRin}) {
        STPartyRecruitApplicant a;
        a.applicant.characterId = id;
        a.applicant.name = id == kRin ? L"Rin" : L"Mio";
        a.applicant.byLevel = 40;
        a.applicant.mazeKey = 3;
        a.value = 300;
        search.AddApplicant(a);
    }
    Clean();
    // The first opening sends just its texts, although two applicants are waiting. The list
    // follows on the second opening.
    applicants->Open(nullptr);
    std::vector<std::string> lines = Lines("onLoadPartyfind");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("SetText(L\"T31075\"", 0), 0u);
    applicants->Close();
    Clean();
    applicants->Open(nullptr);
    lines = Lines("onLoadPartyfind");
    // One clear and one row for each of the two applicants.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "setListClear()");
    EXPECT_NE(lines[1].find("L\"Rin\""), std::string::npos);  // ascending id
    // The key 3 has a district row and no maze row, so the district's name is shown.
    EXPECT_NE(lines[1].find("L\"T9011\""), std::string::npos);
    EXPECT_NE(lines[2].find("L\"Mio\""), std::string::npos);
    EXPECT_EQ(PartySupporterDialog_cl::MinutesText(5), L"5 T770");
    // Accept without an own recruit: nothing; with one: (18, 58) at once or on box 2132's button 0.
    Clean();
    // The callback takes an id and a flag: false sends the accept at once, true asks with a box
    // first.
    Fire(movie, "onAgreeClick", {Value(static_cast<double>(kRin)), Value(false)});
    EXPECT_TRUE(Socket().m_SentRequests.empty());
    STPartyRecruitInfo own;
    own.recruitId = 900;
    own.portalId = 1;
    own.lastValue = kMe;
    own.groupKind = 1;
    own.value = 600;
    // The same click that sent nothing above is accepted from here on.
    search.AddRecruit(own);
    Fire(movie, "onAgreeClick", {Value(static_cast<double>(kRin)), Value(false)});
    EXPECT_EQ(Socket().m_SentRequests, (Sent{{18, 58}}));
    Clean();
    Fire(movie, "onAgreeClick", {Value(static_cast<double>(kRin)), Value(true)});
    EXPECT_TRUE(Socket().m_SentRequests.empty());
    ASSERT_TRUE(uitest::AnswerBox(PartySupporterDialog_cl::kAcceptBox, 0));
    EXPECT_EQ(Socket().m_SentRequests, (Sent{{18, 58}}));
    // Report with id 0 sends nothing; a wrong argument count does nothing.
    Clean();
    Fire(movie, "onSupportReportClick", {Value(0.0)});
    // onAgreeClick expects two arguments and gets one.
    Fire(movie, "onAgreeClick", {Value(static_cast<double>(kRin))});
    EXPECT_TRUE(Socket().m_SentRequests.empty());
    // Recruits and applicants live in a shared manager and would show up in later tests.
    search.ClearLists();
    search.ClearApplicants(false);
}

TEST_F(ForceWindowTest, TheApplicantsRequestsCarryAnIdPast31BitsWhole) {
    auto* applicants = panel->GetDialogAs<PartySupporterDialog_cl>(PartySupporterDialog_cl::kWindowIndex);
    ASSERT_NE(applicants, nullptr);
    ASSERT_TRUE(panel->LoadDialogSubMovies(46) || applicants->IsLoaded());
    Fire(movie, "onLoadPartyfind", {UiMovie::AddClip(root, "onLoadPartyfind")});
    qmloop::LoopbackServer server;
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(qmtest::ConnectParserSocket(server));
    // The id is 2^31 + 31, above the largest signed 32-bit value, 2147483647. A movie passes it as
    // a double, which holds it exactly, but a detour through a signed int would damage it.
    constexpr double kHighId = 2147483679.0;  // 0x8000001F
    Fire(movie, "onSupportReportClick", {Value(kHighId)});
    Fire(movie, "onSupportCancelClick", {Value(kHighId)});
    // Same bounded wait as in the force's wire test, here for two frames.
    for (int i = 0; i < 2500 && server.GetFrames().size() < 2; ++i) {
        CPacketParser::GetInstance().Update(0.016f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const std::vector<qmloop::ReceivedFrame> got = server.GetFrames();
    ASSERT_EQ(got.size(), 2u);
    // The low byte goes first, so 0x8000001F appears as 1F 00 00 80. The top bit survives in the
    // last byte.
    EXPECT_EQ(nettest::ToHex(got[0].body), nettest::ToHex(nettest::Hex("03 75 | 1F 00 00 80 | 01 01")));
    // 12 3B is (18, 59), followed by the whole id and nothing else.
    EXPECT_EQ(nettest::ToHex(got[1].body), nettest::ToHex(nettest::Hex("12 3B | 1F 00 00 80")));
    uitest::ResetParserSocket();
    server.Stop();
}

}  // namespace
}  // namespace force_window_test

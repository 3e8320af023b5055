// The server select panel: the list in the movie, the default choice, the
// empty-list diagnostic, choosing a server (one request at a time), the
// mobile authentication, the boxes it opens and what Show and Hide do.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "GamePlugin/CDebugLog.h"
#include "LoopbackServer.h"
#include "GamePlugin/SystemOption.h"
#include "Network/CPacketParser.h"
#include "Network/Records/WorldEntryRecords.h"
#include "Sound/VFmodManager.h"
#include "Support/TableRows.h"
#include "System/CommandLine.h"
#include "System/General.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/OutGame/CharacterSelectPanel_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/OutGame/ServerSelectPanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"

namespace {

using UiMovie::EntryKind;
using uitest::TextRow;

// Builds one list entry. The state goes into loadLevel, where 0 is a closed server, and the count
// goes into flag, which decides in DefaultChoice whether a remembered id is used.
STServerListEntry Server(int id, std::uint32_t state, std::uint8_t count = 0, const char* name = "S") {
    STServerListEntry entry;
    entry.server.serverId = static_cast<std::int16_t>(id);
    entry.server.serverName = name;
    entry.server.serverAddress = "10.0.0.1";
    entry.server.loadLevel = state;
    entry.flag = count;
    return entry;
}

// A box row with one button and the body "Body {0}". The other fields stay zero, so its title
// comes out empty in the log line that the sound test compares.
TB_UI_POPUP Popup(int id) {
    TB_UI_POPUP row{};
    row.key = static_cast<std::uint16_t>(id);
    row.buttonTextId[0] = 10;
    row.bodyTextId = 11;
    return row;
}

// Picks the journal's calls of one function. The leading dot and the trailing parenthesis anchor
// the whole name, so asking for "SelectServer" does not also return "SetServerSelectButtonEnabled"
// or a longer name that merely ends the same way.
std::vector<std::string> Invokes(const char* function) {
    std::vector<std::string> lines;
    for (const std::string& line : UiMovie::JournalLines({EntryKind::Invoke}))
        if (line.find(std::string(".") + function + "(") != std::string::npos) lines.push_back(line);
    return lines;
}

// Counts how often a command pair went out through the parser's socket since m_SentRequests was
// last cleared.
int CountSent(std::uint8_t mainCmd, std::uint8_t subCmd) {
    int n = 0;
    for (const auto& [m, s] : CPacketParser::GetInstance().GetSocket().m_SentRequests) n += m == mainCmd && s == subCmd;
    return n;
}

// Shows the panel against small text and popup tables, with the process-wide settings it touches
// saved first and put back afterwards. A test that changes another global has to add it to both
// SetUp and TearDown, because the singletons outlive the fixture.
class ServerSelect : public uitest::UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        uitest::ResetParserSocket();
        CGeneral& g = CGeneral::GetInstance();
        // The values follow the field order of Saved. They must be read before the assignments
        // below overwrite them.
        m_saved = {g.m_iNetworkMode, g.m_iTestClient, g.m_iSelectServer, g.m_usServerPort, g.m_bMobileAuthAccount};
        std::snprintf(m_savedAddress, sizeof(m_savedAddress), "%s", g.m_szServerAddress);
        std::snprintf(m_savedRoot, sizeof(m_savedRoot), "%s", g.m_szRootDirectory);
        // Choosing a server writes General.ini under the root directory, so the root is moved to a
        // temporary folder that the test can read back.
        std::snprintf(g.m_szRootDirectory, sizeof(g.m_szRootDirectory), "%s", m_root.path().c_str());
        g.m_iNetworkMode = 1;
        g.m_iTestClient = 0;
        // -1 stands for no remembered server, which leaves the default choice to the load states.
        g.m_iSelectServer = -1;
        // Text 18753 is stored with a leading "-- " that the expected empty-list message does not
        // have, so that test also covers the removal of the prefix.
        qmtest::LoadTableRows<TB_UI_STRING>({TextRow(1, L"one"), TextRow(10, L"OK"), TextRow(11, L"Body {0}"),
                                             TextRow(5322, L"Busy"), TextRow(5323, L"Good"), TextRow(5324, L"Free"),
                                             TextRow(18753, L"-- No server"), TextRow(49791, L"Code")});
        qmtest::LoadTableRows<TB_UI_POPUP>({Popup(10000), Popup(18754), Popup(20040)});
        SystemOption::GetInstance().Reset();
        m_movie = uitest::ShowPanel(ServerSelectPanel_cl::kClassName);
        // A fatal failure here skips the test body, but TearDown still runs and restores the
        // globals.
        ASSERT_NE(m_movie, nullptr);
        m_panel = FindUIPanel<ServerSelectPanel_cl>();
        // Requests and movie calls made while the panel was being shown are dropped, so the exact
        // counts in the tests cover their own actions.
        m_socket.m_SentRequests.clear();
        UiMovie::ClearJournal();
    }
    void TearDown() override {
        UIManagerTest::TearDown();
        uitest::ResetParserSocket();
        qmtest::LoadTableRows<TB_UI_STRING>({});
        qmtest::LoadTableRows<TB_UI_POPUP>({});
        SystemOption::GetInstance().Reset();
        VFmodManager::GlobalManager().SetLastError(nullptr);
        // The hardware id is set by the empty-list test and would otherwise carry over into later
        // tests.
        g_strHardwareId.clear();
        g_strLoginToken.clear();
        CGeneral& g = CGeneral::GetInstance();
        g.m_iNetworkMode = m_saved.mode;
        g.m_iTestClient = m_saved.testClient;
        g.m_iSelectServer = m_saved.selectServer;
        g.m_usServerPort = m_saved.port;
        g.m_bMobileAuthAccount = m_saved.mobileAuth;
        std::snprintf(g.m_szServerAddress, sizeof(g.m_szServerAddress), "%s", m_savedAddress);
        std::snprintf(g.m_szRootDirectory, sizeof(g.m_szRootDirectory), "%s", m_savedRoot);
    }
    // Replaces the whole list and then redraws it. The refresh comes last because it draws the
    // rows and makes the default choice from what was added. Callers often pass a temporary
    // vector, so the entry pointers are valid only until this call ends.
    void List(const std::vector<STServerListEntry>& servers) {
        m_panel->ClearServerInfo();
        for (const auto& server : servers) m_panel->AddServerInfo(&server);
        m_panel->RefreshServerList();
    }
    // Plays the movie's side of a callback, so a click takes the same route through the external
    // interface as one made in the movie.
    void Fire(const char* name, const std::vector<Scaleform::GFx::Value>& args = {}) {
        UiMovie::FireExternalInterface(m_movie, name, args);
    }

    // Keep the field order in step with the brace list in SetUp: the first three are all int, so a
    // swap would compile and restore the wrong settings.
    struct Saved {
        int mode, testClient, selectServer;
        std::uint16_t port;
        bool mobileAuth;
    } m_saved{};
    // Sized like the global's own buffer, so saving the address cannot cut it.
    char m_savedAddress[sizeof(CGeneral::m_szServerAddress)] = "";
    char m_savedRoot[260] = "";
    qmtest::TempDir m_root;
    // Bound when the fixture is constructed, before SetUp resets the socket; the tests rely on it
    // still naming the parser's socket after that reset.
    CQMSocket& m_socket = CPacketParser::GetInstance().GetSocket();
    VScaleformMovieInstance* m_movie = nullptr;
    ServerSelectPanel_cl* m_panel = nullptr;
};

// remembered is the saved server id, or -1 for none. expected is the id handed to the movie, where
// 0 means that nothing is selected.
struct DefaultCase {
    const char* name;
    std::vector<STServerListEntry> servers;
    int remembered;
    int expected;
};

class DefaultChoice : public ServerSelect, public ::testing::WithParamInterface<DefaultCase> {};

TEST_P(DefaultChoice, SelectsTheLeastLoadedOrTheRememberedServer) {
    // The remembered id has to be in place before List, since the choice is made during the
    // refresh.
    CGeneral::GetInstance().m_iSelectServer = GetParam().remembered;
    List(GetParam().servers);
    // Comparing with a list of one entry also proves that the selection is sent exactly once per
    // refresh.
    EXPECT_EQ(Invokes("SelectServer"),
              std::vector<std::string>{"Invoke severSelectScene.SelectServer(" + std::to_string(GetParam().expected) + ")"});
    EXPECT_EQ(Invokes("AddSeverList").size(), GetParam().servers.size());
}

// Loads 2, 1, 4 pick server 2, which has the lowest load. A load of 0 is closed and is passed
// over, so 0, 3, 0 also picks server 2. Equal loads keep the earlier entry. The remembered id 7 is
// taken when an entry has a non-zero count, even though 7 is not in the list; with zero counts it
// is ignored and load 1 wins.
INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultChoice,
    ::testing::Values(DefaultCase{"States214", {Server(1, 2), Server(2, 1), Server(3, 4)}, -1, 2},
                      DefaultCase{"ClosedThenBusy", {Server(1, 0), Server(2, 3), Server(3, 0)}, -1, 2},
                      DefaultCase{"TiesKeepTheEarlier", {Server(4, 2), Server(5, 2)}, -1, 4},
                      DefaultCase{"RememberedWithCountBytes", {Server(1, 1), Server(2, 2, 3)}, 7, 7},
                      DefaultCase{"RememberedWithoutCountBytes", {Server(1, 2), Server(2, 1)}, 7, 2},
                      DefaultCase{"EmptyList", {}, -1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServerSelect, EachServerShowsItsGaugeAndColouredState) {
    // State 2 gives gauge 50 and the green "Good". State 9 has no label, so it falls back to gauge
    // 0 and an empty text while the row itself is still added. The last two arguments are the
    // count and the server id.
    List({Server(3, 2, 9, "North"), Server(4, 9, 0, "Odd")});
    EXPECT_EQ(Invokes("AddSeverList"),
              (std::vector<std::string>{
                  "Invoke severSelectScene.AddSeverList(L\"North\", 50, L\"<font color='#00FF00'>Good</font>\", 9, 3)",
                  "Invoke severSelectScene.AddSeverList(L\"Odd\", 0, L\"\", 0, 4)"}));
    // A list with entries blanks the response message, which removes an earlier empty-list text.
    EXPECT_EQ(Invokes("SetServerResponseMessage"),
              std::vector<std::string>{"Invoke severSelectScene.SetServerResponseMessage(L\"\")"});
}

TEST_F(ServerSelect, EmptyListShowsItsTextWithTheConnectionDiagnostic) {
    qmloop::LoopbackServer server;
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(m_socket.Connect("127.0.0.1", server.GetPort()));
    // The connection completes in the background, so it is polled for up to 500 x 5 ms, about 2.5
    // seconds.
    for (int i = 0; i < 500 && !m_socket.IsConnected(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(m_socket.IsConnected());
    CGeneral& g = CGeneral::GetInstance();
    std::snprintf(g.m_szServerAddress, sizeof(g.m_szServerAddress), "%s", "1.2.3.4");
    g.m_usServerPort = 10000;
    List({});
    EXPECT_EQ(Invokes("SetServerResponseMessage"),
              std::vector<std::string>{
                  "Invoke severSelectScene.SetServerResponseMessage(L\"No server(3:1:10000:02:1020304)\")"});
    m_socket.Shutdown(0);
    server.Stop();

    // The second pass runs with the socket shut down and a hardware id set. Of the five values
    // only the first two change, from 3:1 to 2:0; port, address and the fourth value stay.
    g_strHardwareId = "hid";
    UiMovie::ClearJournal();
    List({});
    EXPECT_EQ(Invokes("SetServerResponseMessage"),
              std::vector<std::string>{
                  "Invoke severSelectScene.SetServerResponseMessage(L\"No server(2:0:10000:02:1020304)\")"});
}

TEST_F(ServerSelect, ADoubleClickSendsOneConnectRequest) {
    List({Server(3, 2)});
    // The movie passes numbers as doubles, and 3.7 is cut to server 3. The first click raises
    // m_bConnectRequested, which makes the second one do nothing.
    Fire("onClickServerSelectBtn", {3.7});
    Fire("onClickServerSelectBtn", {3});
    EXPECT_EQ(CountSent(2, 5), 1);
    EXPECT_TRUE(m_panel->m_bConnectRequested);
    // The choice is kept in three places: the running settings, General.ini for the next start,
    // and the character panel that follows.
    EXPECT_EQ(CGeneral::GetInstance().m_iSelectServer, 3);
    EXPECT_NE(qmtest::ReadFile(m_root / "General.ini").find("SelectServer=3"), std::string::npos);
    EXPECT_EQ(FindUIPanel<CharacterSelectPanel_cl>()->GetServerId(), 3);
    m_panel->m_bConnectRequested = false;  // the scene's refused answer
    // With the flag lowered the same server can be asked for again, which brings the total to two.
    Fire("onClickServerSelectBtn", {3});
    EXPECT_EQ(CountSent(2, 5), 2);
}

TEST_F(ServerSelect, ClosedOrUnknownServersOpenTheirBoxesAndSendNothing) {
    List({Server(3, 0), Server(4, 1)});
    // The check returns the id itself for a server that can be chosen, -2 for a closed one and -1
    // for an id that is not in the list.
    EXPECT_EQ(m_panel->CheckServerSelectable(3), -2);
    EXPECT_EQ(m_panel->CheckServerSelectable(5), -1);
    EXPECT_EQ(m_panel->CheckServerSelectable(4), 4);
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    Fire("onClickServerSelectBtn", {3});
    EXPECT_EQ(box->GetCurrentBoxId(), ServerSelectPanel_cl::kClosedServerMessageId);
    UiMovie::ClearJournal();
    // Answering the box gives the select button back; without that call the player could not try
    // another server.
    EXPECT_TRUE(uitest::AnswerBox(ServerSelectPanel_cl::kClosedServerMessageId, 0));
    EXPECT_EQ(Invokes("SetServerSelectButtonEnabled"),
              std::vector<std::string>{"Invoke severSelectScene.SetServerSelectButtonEnabled(true)"});
    Fire("onClickServerSelectBtn", {5});
    EXPECT_EQ(box->GetCurrentBoxId(), ServerSelectPanel_cl::kUnknownServerMessageId);
    // Offline, or with a wrong argument count: nothing.
    CGeneral::GetInstance().m_iTestClient = 1;
    // Server 4 is open, so the offline setting alone is what stops this click.
    Fire("onClickServerSelectBtn", {4});
    CGeneral::GetInstance().m_iTestClient = 0;
    Fire("onClickServerSelectBtn", {4, 1});
    // The count spans the whole test, so it covers the closed and unknown servers as well as the
    // last two clicks.
    EXPECT_EQ(CountSent(2, 5), 0);
}

TEST_F(ServerSelect, MobileAuthenticationIsAskedOnceUntilItsBoxOpens) {
    // The second click is swallowed while the first request waits. Opening the box ends the wait,
    // which is why the click after it raises the count to 2.
    Fire("onClickMobileAuthBtn");
    Fire("onClickMobileAuthBtn");
    EXPECT_EQ(CountSent(2, 51), 1);
    // All-ones values have to reach the movie as the signed text -1, not as 4294967295.
    m_panel->OpenMobileAuthBox(0xFFFFFFFFu, 0xFFFFFFFFu);  // -1
    EXPECT_EQ(Invokes("SetVisibleMobileAuthBtn"),
              std::vector<std::string>{"Invoke severSelectScene.SetVisibleMobileAuthBtn(false)"});
    EXPECT_EQ(Invokes("OpenMobileAuthBox"),
              std::vector<std::string>{"Invoke severSelectScene.OpenMobileAuthBox(L\"Code\", L\"-1\", L\"one\")"});
    Fire("onClickMobileAuthBtn");
    EXPECT_EQ(CountSent(2, 51), 2);
}

TEST_F(ServerSelect, SoundErrorBoxIsShownOncePerRequest) {
    VFmodManager::GlobalManager().SetLastError("no device");
    // An update without the request flag must open nothing, even though an error is already
    // stored. The two updates after the flag is set must give a single box between them.
    m_panel->UpdatePanel();
    m_panel->m_bReportSoundError = true;
    m_panel->UpdatePanel();
    m_panel->UpdatePanel();
    EXPECT_EQ(UIManager::GetInstance().GetMessageBox()->GetOpenBoxIds(),
              std::vector<int>{ServerSelectPanel_cl::kSoundErrorMessageId});
    // The error text fills {0} of "Body {0}" and starts with a line break of its own.
    EXPECT_TRUE(uitest::LogHas("box 20040 shown: \"\" \"Body \nERROR=no device\""));
}

TEST_F(ServerSelect, ShowResetsItsFlagsAndReappliesAntiAliasingHideClearsTheList) {
    CGeneral::GetInstance().m_bMobileAuthAccount = true;
    List({Server(3, 2)});
    Fire("onClickServerSelectBtn", {3});
    SystemOption::GetInstance().SetAntiAliasing(2);
    // Read after the setting was changed, so the one further set counted below comes from showing
    // the panel.
    const int sets = SystemOption::GetInstance().GetAntiAliasingSetCount();
    // Taking the panel off the screen runs its hide step, which empties the server list.
    UIManager::SetCurrentPanel(nullptr);
    EXPECT_EQ(m_panel->GetServerCount(), 0);
    UiMovie::ClearJournal();
    uitest::ShowPanel(ServerSelectPanel_cl::kClassName);
    EXPECT_FALSE(m_panel->m_bConnectRequested);
    EXPECT_EQ(SystemOption::GetInstance().GetAntiAliasingSetCount(), sets + 1);
    EXPECT_EQ(SystemOption::GetInstance().GetAntiAliasing(), 2);
    EXPECT_EQ(Invokes("SetVisibleMobileAuthBtn"),
              std::vector<std::string>{"Invoke severSelectScene.SetVisibleMobileAuthBtn(true)"});
    EXPECT_EQ(Invokes("SetText").size(), 1u);
    // The click above left server 3 remembered, yet the selection is 0 because the list was
    // cleared by hiding.
    EXPECT_EQ(Invokes("SelectServer"), std::vector<std::string>{"Invoke severSelectScene.SelectServer(0)"});
}

}  // namespace

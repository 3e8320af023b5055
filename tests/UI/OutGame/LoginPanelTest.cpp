// The login panel and the credits over it, against the loopback server: what
// Show puts into the movie, caps lock, the login request with its adapter
// text, the saved account ID, the login button's return, the exit question,
// the Enter and Escape keys and the credits movie.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "Engine/IVTimer.h"
#include "Engine/VInputCallbacks.h"
#include "Engine/VisionApp.h"
#include "Engine/Vision.h"
#include "GamePlugin/CDebugLog.h"
#include "LoopbackServer.h"
#include "Network/CPacketParser.h"
#include "Network/Records/LoginRecordLayouts.h"
#include "Support/TableRows.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/OutGame/CreditPanel_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/OutGame/LoginPanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"
#include "Win32/Adapters.h"
#include "Win32/Window.h"
#include "System/General.h"

namespace login_panel_test {

namespace {

using UiMovie::EntryKind;

// A main timer the test sets by hand.
class ManualTimer : public IVTimer {
public:
    // Both overrides are empty, so time moves only when a test calls SetTime, even if a frame
    // update runs in between.
    void Init() override {}
    void Update() override {}
};

// Texts "t<id>" for the panel's texts; the exit question.
std::vector<TB_UI_STRING> LoginTexts() {
    std::vector<TB_UI_STRING> rows;
    for (std::uint32_t id : {10u, 11u, 5100u, 5101u, 5102u, 5200u, 5201u, 5202u, 5203u, 5204u, 5205u, 5206u, 5207u})
        rows.push_back(uitest::TextRow(id, L"t" + std::to_wstring(id)));
    return rows;
}

std::vector<std::string> Invokes() { return UiMovie::JournalLines({EntryKind::Invoke}); }

// Looks through the socket's own list of requests, so it needs no server. SetUp empties that list
// after showing the panel, which leaves only what the test itself caused.
bool SentRequest(std::uint8_t mainCmd, std::uint8_t subCmd) {
    for (const auto& [m, s] : CPacketParser::GetInstance().GetSocket().m_SentRequests)
        if (m == mainCmd && s == subCmd) return true;
    return false;
}

class LoginPanels : public uitest::UIManagerTest {
protected:
    // The configuration is saved before it is changed, and everything Show reads (texts, account
    // ID, physics, caps lock) is in place before ShowPanel. Setting any of these later would miss
    // the calls that Show journals.
    void SetUp() override {
        UIManagerTest::SetUp();
        uitest::ResetParserSocket();
        CGeneral& g = CGeneral::GetInstance();
        m_saved = {g.m_iNetworkMode, g.m_iTestClient, g.m_bSaveAuth, g.m_usServerPort};
        std::snprintf(m_savedRoot, sizeof(m_savedRoot), "%s", g.m_szRootDirectory);
        // General.ini is written under the root directory, so the root points to this test's
        // temporary folder.
        std::snprintf(g.m_szRootDirectory, sizeof(g.m_szRootDirectory), "%s", m_root.path().c_str());
        std::snprintf(g.m_szAccountID, sizeof(g.m_szAccountID), "%s", "keeper");
        g.m_iNetworkMode = 1;
        g.m_iTestClient = 0;
        g.m_bSaveAuth = false;
        qmtest::LoadTableRows<TB_UI_STRING>(LoginTexts());
        // The exit question needs its popup row with two button texts: button 0 quits and button 1
        // declines.
        TB_UI_POPUP exit{};
        exit.key = LoginPanel_cl::kExitMessageId;
        exit.buttonTextId[0] = 10;
        exit.buttonTextId[1] = 11;
        qmtest::LoadTableRows<TB_UI_POPUP>({exit});
        Vision::SetTimer(m_timer.GetPtr());
        m_app = new VisionApp_cl();
        m_app->SetPhysicsModule(&m_physics);
        Vision::SetApplication(m_app.GetPtr());
        Win32Window::SetKeyToggled(VK_CAPITAL, true);
        m_movie = uitest::ShowPanel(LoginPanel_cl::kClassName);
        ASSERT_NE(m_movie, nullptr);
        m_panel = FindUIPanel<LoginPanel_cl>();
        m_socket.m_SentRequests.clear();
    }
    // The base class takes the UI down first, while the timer and application the panels use are
    // still installed. The account ID is emptied, not restored, since SetUp does not save it.
    void TearDown() override {
        UIManagerTest::TearDown();
        uitest::ResetParserSocket();
        m_server.Stop();
        Win32Adapters::UseSystem();
        Vision::SetApplication(nullptr);
        Vision::SetTimer(nullptr);
        qmtest::LoadTableRows<TB_UI_STRING>({});
        qmtest::LoadTableRows<TB_UI_POPUP>({});
        CGeneral& g = CGeneral::GetInstance();
        g.m_iNetworkMode = m_saved.mode;
        g.m_iTestClient = m_saved.testClient;
        g.m_bSaveAuth = m_saved.saveAuth;
        g.m_usServerPort = m_saved.port;
        g.m_szAccountID[0] = '\0';
        std::snprintf(g.m_szRootDirectory, sizeof(g.m_szRootDirectory), "%s", m_savedRoot);
    }

    // The socket connected to the loopback server, which the configuration names.
    void ConnectToServer() {
        ASSERT_TRUE(m_server.Start());
        CGeneral& g = CGeneral::GetInstance();
        g.SetServerAddress("127.0.0.1");
        g.m_usServerPort = m_server.GetPort();
        ASSERT_TRUE(m_socket.Connect("127.0.0.1", m_server.GetPort()));
        // Connect may return before the connection is complete, so this polls for up to 500 x 5 ms
        // = 2.5 s and the assert below decides.
        for (int i = 0; i < 500 && !m_socket.IsConnected(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_TRUE(m_socket.IsConnected());
    }
    // The login request the server received.
    STLoginRequest ReceivedLogin() {
        // Frames other than main 2, sub 1 are skipped. Without a login frame the test is marked
        // failed and an empty record is returned, so the caller's comparisons still run.
        EXPECT_TRUE(m_server.WaitForFrames(1, 5000));
        for (const qmloop::ReceivedFrame& frame : m_server.GetFrames()) {
            if (frame.Main() != 2 || frame.Sub() != 1) continue;
            XPacket view = frame.View();
            STLoginRequest request;
            EXPECT_TRUE(Wire::ReadRecord(view, request));
            return request;
        }
        ADD_FAILURE() << "no login request";
        return {};
    }
    void Fire(const char* name, const std::vector<Scaleform::GFx::Value>& args = {}) {
        UiMovie::FireExternalInterface(m_movie, name, args);
    }
    // Calls the registered key-up handlers directly with the key code as given, so no window or
    // message loop is needed.
    static void KeyUp(int key) {
        VInputKeyDataObject data(&VInputCallbacks::OnKeyUp, key);
        VInputCallbacks::OnKeyUp.TriggerCallbacks(&data);
    }

    // SetUp fills this by position, so the field order must match its initializer list.
    struct Saved {
        int mode;
        int testClient;
        bool saveAuth;
        std::uint16_t port;
    } m_saved{};
    char m_savedRoot[260] = "";
    qmtest::TempDir m_root;
    // Held by the engine too, which releases it when the test takes it away.
    VSmartPtr<ManualTimer> m_timer = new ManualTimer;
    // Declared before the application, which is given its address: members are destroyed in
    // reverse order, so the module outlives the test's own hold on the application.
    IVisPhysicsModule_cl m_physics;
    VSmartPtr<VisionApp_cl> m_app;
    qmloop::LoopbackServer m_server;
    CQMSocket& m_socket = CPacketParser::GetInstance().GetSocket();
    VScaleformMovieInstance* m_movie = nullptr;
    LoginPanel_cl* m_panel = nullptr;
};

// Compares the whole list of calls, so a missing, extra or reordered one fails. The text arguments
// follow the movie's order and not the ID order: 5203 comes before 5202.
TEST_F(LoginPanels, ShowFillsTheMovieInItsOrder) {
    EXPECT_EQ(Invokes(), (std::vector<std::string>{
                             "Invoke loginScene.SetSize(1280, 720)",
                             "Invoke loginScene.SetText(L\"t5200\", L\"t5201\", L\"t5203\", L\"t5202\", L\"t5204\", "
                             "L\"t5205\", L\"t5206\", L\"t5100\", L\"t5101\", L\"t5102\", L\"t5207\")",
                             "Invoke loginScene.SetID(L\"keeper\")", "Invoke loginScene.SetSaveAuthCheck(false)",
                             "Invoke loginScene.SetCapsLockState(true)"}));
    EXPECT_TRUE(m_physics.IsPaused());
    EXPECT_NE(GetInGamePanel()->GetFlags() & UI_FLAG_HIDDEN, 0u);
    CallbackRegistry& names = UIManager::GetInstance().GetCallbackRegistry();
    // A name that is not registered yields a null owner, so it fails the comparison with its name
    // printed and is not dereferenced.
    for (const UICallbackEntry& entry : LoginPanel_cl::CallbackTable())
        EXPECT_EQ(names.Lookup(entry.name) ? names.Lookup(entry.name)->owner : nullptr, m_panel) << entry.name;
    EXPECT_NE(names.Lookup("onMessageBoxClick"), nullptr);
}

// SetUp shows the panel with caps lock on. The first update sees it off and tells the movie; the
// second sees no change and must add no call.
TEST_F(LoginPanels, CapsLockIsShownWithinOneFrameWhileTheLoginPanelIsCurrent) {
    UiMovie::ClearJournal();
    Win32Window::SetKeyToggled(VK_CAPITAL, false);
    m_panel->UpdatePanel();
    m_panel->UpdatePanel();
    EXPECT_EQ(Invokes(), std::vector<std::string>{"Invoke loginScene.SetCapsLockState(false)"});
    EXPECT_FALSE(m_panel->GetCapsLockState());
}

// One adapter list and the text the login must carry for it. The name becomes part of the test's
// name, so it may hold only letters, digits and underscores.
struct AdapterCase {
    const char* name;
    std::vector<Win32Adapters::Adapter> adapters;
    const wchar_t* expected;
};

class LoginAdapterText : public LoginPanels, public ::testing::WithParamInterface<AdapterCase> {};

TEST_P(LoginAdapterText, EnterLoginSendsTheLoginWithTheAdaptersText) {
    // The adapter list is fixed before the login is fired, because the request's text is built
    // from it.
    Win32Adapters::SetFixed(GetParam().adapters);
    ConnectToServer();
    Fire("enterlogin", {"player01", "s3cret-pass"});
    const STLoginRequest login = ReceivedLogin();
    EXPECT_EQ(login.accountId, L"player01");
    EXPECT_EQ(login.password, L"s3cret-pass");
    EXPECT_EQ(login.adapterText, GetParam().expected);
    EXPECT_STREQ(CGeneral::GetInstance().m_szAccountID, "player01");
    // The password reaches no file and no log line.
    for (const auto& line : CDebugLog::GetHistory()) EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
    EXPECT_EQ(qmtest::ReadFile(m_root / "General.ini").find("s3cret"), std::string::npos);
}

// The connection runs over 127.0.0.1. In Match the second adapter has that address, so its
// hardware address is sent although it is not first. When no adapter has it, the first one's is
// sent, and an empty list gives an empty text.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoginAdapterText,
    ::testing::Values(AdapterCase{"Match",
                                  {{"eth0", {0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F}, {"10.1.2.3"}},
                                   {"lo", {0x00, 0x11, 0x22, 0xA3, 0xB4, 0xC5}, {"127.0.0.1"}}},
                                  L"00-11-22-A3-B4-C5"},
                      AdapterCase{"FirstAdapterFallback",
                                  {{"eth0", {0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F}, {"10.1.2.3"}},
                                   {"eth1", {0x01, 0x02, 0x03, 0x04, 0x05, 0x06}, {"10.9.9.9"}}},
                                  L"0A-0B-0C-0D-0E-0F"},
                      AdapterCase{"NoAdapter", {}, L""}),
    [](const auto& info) { return std::string(info.param.name); });

// Network mode 0, test client 1 and an open modal box each stop the login on their own, so every
// condition is put back before the next is tried. A blocked login must also leave the stored
// account ID and the button time as they were.
TEST_F(LoginPanels, OfflineTestClientOrAModalBoxSendNothing) {
    CGeneral& g = CGeneral::GetInstance();
    g.m_iNetworkMode = 0;
    Fire("enterlogin", {"a", "b"});
    g.m_iNetworkMode = 1;
    g.m_iTestClient = 1;
    Fire("enterlogin", {"a", "b"});
    g.m_iTestClient = 0;
    Fire("onClickExitBtn");
    // Makes sure the exit question really is the modal dialog; otherwise the next logins would be
    // testing nothing.
    ASSERT_EQ(QuillmarchDialogBase_cl::GetModalDialog(), UIManager::GetInstance().GetMessageBox());
    Fire("enterlogin", {"a", "b"});
    Fire("enterlogin", {"only one"});
    EXPECT_FALSE(SentRequest(2, 1));
    EXPECT_STREQ(g.m_szAccountID, "keeper");
    EXPECT_EQ(m_panel->GetLoginButtonTime(), 0.0f);
}

// The first login runs with SaveAuth off and must write no account ID. Ticking the box changes
// only the value in memory; the next login writes both it and the ID, with 100 characters cut to
// 81.
TEST_F(LoginPanels, AccountIdIsSavedOnlyWithSaveAuthAndCutTo81Bytes) {
    Fire("enterlogin", {"player01", "pw"});
    EXPECT_EQ(qmtest::ReadFile(m_root / "General.ini").find("AccountID"), std::string::npos);
    Fire("onCheckLoginSaveID", {true});
    EXPECT_TRUE(CGeneral::GetInstance().m_bSaveAuth);
    EXPECT_EQ(qmtest::ReadFile(m_root / "General.ini").find("SaveAuth=1"), std::string::npos) << "written on login";
    const std::string longId(100, 'x');
    Fire("enterlogin", {longId.c_str(), "pw"});
    const std::string file = qmtest::ReadFile(m_root / "General.ini");
    const std::size_t at = file.find("AccountID=");
    ASSERT_NE(at, std::string::npos) << file;
    // The value ends at the first CR or LF, so the check works with either line ending and would
    // also notice an 82nd character.
    EXPECT_EQ(file.substr(at, file.find_first_of("\r\n", at) - at), "AccountID=" + std::string(81, 'x'));
    EXPECT_NE(file.find("SaveAuth=1"), std::string::npos);
}

// The login at 10 s would bring the button back at 15 s, and the one at 13 s moves that to 18 s.
// At 17.5 s, past the first deadline, nothing may happen yet.
TEST_F(LoginPanels, LoginButtonReturnsFiveSecondsAfterTheLastRequest) {
    m_timer->SetTime(10.0f);
    Fire("enterlogin", {"a", "b"});
    m_timer->SetTime(13.0f);
    Fire("enterlogin", {"a", "b"});  // moves the return to 18 s
    UiMovie::ClearJournal();
    m_timer->SetTime(17.5f);
    m_panel->UpdatePanel();
    EXPECT_TRUE(Invokes().empty());
    m_timer->SetTime(18.25f);
    m_panel->UpdatePanel();
    // The second update must stay silent: the first has set the button time back to 0, which means
    // no return is pending.
    m_panel->UpdatePanel();
    EXPECT_EQ(Invokes(), std::vector<std::string>{"Invoke loginScene.SetLoginButtonEnabled(true)"});
    EXPECT_EQ(m_panel->GetLoginButtonTime(), 0.0f);
}

// Answering with button 1 closes the question without quitting, so it is opened again before
// button 0 is tried.
TEST_F(LoginPanels, ExitQuestionQuitsOnlyOnTheFirstButton) {
    Fire("onClickExitBtn");
    EXPECT_TRUE(uitest::AnswerBox(LoginPanel_cl::kExitMessageId, 1));
    EXPECT_FALSE(m_app->WantsToQuit());
    Fire("onClickExitBtn");
    EXPECT_TRUE(uitest::AnswerBox(LoginPanel_cl::kExitMessageId, 0));
    EXPECT_TRUE(m_app->WantsToQuit());
    EXPECT_TRUE(uitest::LogHas("LoginPanel_cl::onClickExitBtn() -> g_spApp->Quit()"));
}

// The same kind of key has two outcomes. With no box open, Enter clicks login; with the exit
// question open, it goes to the box, so only RemoveMessageBox is journaled and no LoginClick.
TEST_F(LoginPanels, EnterClicksLoginUnlessABoxIsModal) {
    UiMovie::ClearJournal();
    KeyUp(13);
    EXPECT_EQ(Invokes(), std::vector<std::string>{"Invoke loginScene.LoginClick()"});
    Fire("onClickExitBtn");
    UiMovie::ClearJournal();
    KeyUp(222 - 127);  // keypad Enter answers the box with its first button
    EXPECT_EQ(Invokes(), std::vector<std::string>{"Invoke loginScene.RemoveMessageBox(49003)"});
    EXPECT_TRUE(m_app->WantsToQuit());
}

TEST_F(LoginPanels, CreditsLoadOnceAtTheirLayerAndEscapeHidesThem) {
    // Lets the credits movie call its load function as it loads, so ShowCredit reaches it at once.
    // The test after this one leaves it out to cover the late case.
    uitest::MovieLoadCall load("credit", "onLoadCreditScene");
    UiMovie::ClearJournal();
    Fire("onClickCreditsBtn");
    // The second click finds the credits loaded and showing, so it adds neither a load nor another
    // ShowCredit(true).
    Fire("onClickCreditsBtn");
    EXPECT_EQ(UiMovie::JournalLines({EntryKind::Load}), std::vector<std::string>{"LoadMovie GUI\\credit.gfx"});
    VScaleformMovieInstance* credit = FindUIPanel<CreditPanel_cl>()->GetMovieInstance();
    ASSERT_NE(credit, nullptr);
    EXPECT_EQ(credit->GetRenderLayer(), CreditPanel_cl::kRenderLayer);
    // Keeps only the ShowCredit calls, so other calls made meanwhile do not disturb the
    // comparison.
    auto creditCalls = [] {
        std::vector<std::string> lines;
        for (const std::string& line : Invokes())
            if (line.find("ShowCredit") != std::string::npos) lines.push_back(line);
        return lines;
    };
    EXPECT_EQ(creditCalls(), std::vector<std::string>{"Invoke credit.ShowCredit(true)"});
    KeyUp(27);
    KeyUp(27);  // hidden already: no call
    EXPECT_EQ(creditCalls(),
              (std::vector<std::string>{"Invoke credit.ShowCredit(true)", "Invoke credit.ShowCredit(false)"}));
    // The credits lie over the login panel without replacing it as the current panel.
    EXPECT_TRUE(UIManager::GetCurrentPanel() == m_panel);
}

// A ShowCredit made before the movie has bound its value cannot be delivered, so the panel has to
// remember it and send it on binding.
TEST_F(LoginPanels, ASkippedShowCreditIsSentWhenTheMovieBindsItsValue) {
    Fire("onClickCreditsBtn");  // the movie has not called its load function yet
    VScaleformMovieInstance* credit = FindUIPanel<CreditPanel_cl>()->GetMovieInstance();
    ASSERT_NE(credit, nullptr);
    // Cleared after the click, so the single ShowCredit(true) expected below can only come from
    // the binding.
    UiMovie::ClearJournal();
    UiMovie::FireExternalInterface(credit, "onLoadCreditScene", {UiMovie::Root(credit)});
    EXPECT_EQ(Invokes(), std::vector<std::string>{"Invoke credit.ShowCredit(true)"});
}

}  // namespace

}  // namespace login_panel_test

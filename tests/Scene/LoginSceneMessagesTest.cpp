// The login scene's messages: the table equals the catalogue's LOGIN rows;
// the log-in answers, deletion, selection and entry answers as the message
// boxes, the socket's requests and connects, the log and the reserved scene
// show them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "UI/OutGame/ServerSelectPanel_cl.h"
#include "Camera/CLogicCamera_cl.h"
#include "Engine/IVTimer.h"
#include "Engine/Vision.h"
#include "GamePlugin/CDebugLog.h"
#include "LoopbackServer.h"
#include "Network/CPacketParser.h"
#include "Network/Commands/CommandCatalogue.h"
#include "Network/Records/LoginRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/WorldEntryRecordLayouts.h"
#include "Network/RemoteSnapshot.h"
#include "Network/XPacket.h"
#include "Network/Records/CharacterRecordLayouts.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Manager/CGameOption.h"
#include "Manager/COptionManager.h"
#include "Manager/CWMAuthManager.h"
#include "Manager/CQuestMgr.h"
#include "Manager/CRouletteEventManager.h"
#include "Manager/CServerOptionManager.h"
#include "Manager/CSharePointManager.h"
#include "Network/Records/MazeLimitRecordLayouts.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/StateRecordLayouts.h"
#include "Scene/GameWorldManager.h"
#include "Scene/LoginScene.h"
#include "Scene/PlaySceneServices.h"
#include "Scene/SceneManager.h"
#include "Scene/WorldFlags.h"
#include "Scene/WorldResourceHandler.h"
#include "Support/LocalPlayer.h"
#include "Support/ParserSocket.h"
#include "Manager/CGeneralMessageAlarmManager.h"
#include "Support/TableRows.h"
#include "System/CGameServerTimeManager.h"
#include "System/General.h"
#include "Table/Rows/TB_DS_POINT.h"
#include "Table/Rows/TB_MESSAGENOTIFYER.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_MODE_BI_UPGRADE.h"
#include "Manager/CRoguelikeGameModeManager.h"
#include "UI/Dialog/Items/CubeInventoryDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/OutGame/CharacterCreatePanel_cl.h"
#include "UI/OutGame/CharacterCustormizingPanel_cl.h"
#include "UI/OutGame/CharacterSelectPanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UiMovie/UiMovieJournal.h"
#include "Support/ManualTimer.h"
#include "UI/Framework/UIText.h"
#include "../UI/UITestSupport.h"
#include "BoxRows.h"

namespace {


// The two sources are compared as sets of receive keys, so a message present in only one of them
// fails the test whichever side lacks it. A new handler therefore needs both its catalogue row
// marked for the login scene and its row in the receive table.
TEST(LoginSceneTable, EqualsTheCataloguesLoginRows) {
    std::set<std::uint16_t> catalogue;
    for (const STCommandInfo& command : CommandCatalogue::GetCommands())
        if (command.IsHandledBy(eCommandHandler_LoginScene))
            catalogue.insert(MakeReceiveKey(command.GetMain(), command.GetSub()));
    std::set<std::uint16_t> table;
    for (const ReceiveEntry<LoginScene>& row : LoginScene::GetReceiveTable()) {
        EXPECT_NE(row.handler, nullptr);
        table.insert(row.key);
    }
    EXPECT_EQ(table, catalogue);
    // A set drops repeated keys, so equal sizes prove that no key stands twice in the table. The
    // comparison above could not show that.
    EXPECT_EQ(table.size(), LoginScene::GetReceiveTable().size());
}

// The expected texts show three kinds of answer. Reasons 0 and 32 have their own text and ignore
// the server's "x". Reason 6 shows the server's text bare, while reason 5 shows it with the number
// added, as in "Maintenance-[5]". With an empty server text, reason 99 falls back to text 49613
// and gets "-[99]" behind it.
TEST(LoginSceneTexts, KickOutTextsByReason) {
    struct Case {
        std::uint32_t reason;
        const wchar_t* server;
        std::wstring expected;
    };
    const std::wstring fallback = GetUITextW(49613);
    const Case cases[] = {
        {0, L"x", GetUITextW(49614)},
        {32, L"x", GetUITextW(50024)},
        {6, L"Maintenance", L"Maintenance"},
        {5, L"Maintenance", L"Maintenance-[5]"},
        {99, L"", fallback + L"-[99]"},
    };
    for (const Case& c : cases) EXPECT_EQ(LoginScene::KickOutText(c.reason, c.server), c.expected) << c.reason;
}

// The scene under test is a plain member that the scene manager doesn't know, so a test decides
// itself whether it is active. Messages go straight into Notify, and results are read from shared
// places: the debug log for boxes, the parser's socket for requests and connects, and the panels
// and managers for kept values.
class LoginMessages : public uitest::UIManagerTest {
protected:
    // The log is cleared last, so that lines written by showing the panel or resetting the socket
    // can't be counted as boxes of the test. The body text has two placeholders, which lets a test
    // read a box's arguments from its log line.
    void SetUp() override {
        UIManagerTest::SetUp();
        scenetest::LoadBoxRows({10002, 50016, 50105, 50108, 50116, 51007}, L"Body {0} {1}");
        ASSERT_NE(uitest::ShowPanel("LoginPanel_cl"), nullptr);
        uitest::ResetParserSocket();
        Socket().m_SentRequests.clear();
        CDebugLog::ClearAll();
    }
    void TearDown() override {
        // A test may end with the scene still active, through a failed ASSERT or because it never
        // deactivates it. The scene is taken down while the box rows are still loaded.
        if (scene.IsActivated()) scene.DeactivateScene();
        scenetest::UnloadBoxRows();
        uitest::ResetParserSocket();
        UIManagerTest::TearDown();
    }
    // The socket belongs to the parser singleton and outlives each test. That is why SetUp and
    // TearDown both reset it, and why tests that loop over cases reset it again for each case.
    static CQMSocket& Socket() { return CPacketParser::GetInstance().GetSocket(); }
    // Hands the message to the scene as the packet stage does.
    void Deliver(XPacket& packet) {
        // The cursor has to stand at the body before the scene reads it. The command numbers are
        // not read from there but passed separately, as arguments of Notify.
        ASSERT_TRUE(packet.SetCursor(2));
        IRemoteSnapshot snapshot;
        snapshot.SetCurrent(&packet);
        // True is expected for every message sent this way, also for a body that is too short and
        // for a command the scene has no use for. The return value therefore doesn't tell whether
        // anything was applied, so tests must check the effect.
        EXPECT_TRUE(scene.Notify(snapshot, packet.GetMainCmd(), STNotifyArgs{packet.GetSubCmd()}));
        // Viewed, not taken: the scenes after this one still get it.
        EXPECT_EQ(snapshot.GetCurrent(), &packet);
    }
    // Writes the record with its own codec and passes the packet to Deliver, so the handler reads
    // the real wire layout. A failed ASSERT in here leaves only this helper: the test goes on, and
    // its later checks then fail without a delivered message.
    template <class R>
    void DeliverRecord(std::uint8_t main, std::uint8_t sub, const R& record) {
        XPacket packet(main, sub);
        ASSERT_TRUE(Wire::WriteRecord(packet, record));
        Deliver(packet);
    }
    // Counts every box since the log was last cleared. A test that delivers several messages has
    // to clear the log between them to see the boxes of one message alone.
    static std::vector<std::string> Boxes() { return uitest::LogLinesWith("OpenMessageBox>> "); }
    // Looks through all requests recorded since the list was last cleared, so it tells that a
    // request was sent but not when or how often. Loops that check it for each case must clear the
    // list first.
    bool Sent(std::uint8_t main, std::uint8_t sub) const {
        const auto& sent = Socket().m_SentRequests;
        return std::find(sent.begin(), sent.end(), std::make_pair(main, sub)) != sent.end();
    }
    // GoogleTest builds a new fixture object for each test, so the scene starts fresh, unlike the
    // singletons around it.
    LoginScene scene;
};

// One row holds the answer's code and text together with the box and the request expected from it.
// A null box means that no box at all may open, which is stricter than not finding a certain text.
struct LoginCase {
    const char* name;
    std::uint32_t result;
    const wchar_t* message;
    const char* box;  // a part of the box line, or null for no box
    bool listRequested;
};

class LoginResults : public LoginMessages, public ::testing::WithParamInterface<LoginCase> {};

// Each row runs as a test of its own with the full SetUp, so no box or request of an earlier code
// is left over. The answer carries the account number and token in every row, but what is kept
// from them is checked only where the log-in is accepted.
TEST_P(LoginResults, ShowTheCodesTextOrTheServersMessage) {
    const LoginCase& c = GetParam();
    STLoginAnswer answer;
    answer.result.resultCode = c.result;
    answer.result.message = c.message;
    answer.result.logSwitch = 1;
    answer.result.accountNumber = 77;
    answer.auth.authText = "token";
    DeliverRecord(2, 2, answer);
    EXPECT_TRUE(uitest::LogHas("receive_eSUB_CMD_LOGIN_RESULT"));
    const std::vector<std::string> boxes = Boxes();
    if (c.box) {
        // This has to be an ASSERT because the next line reads the first element, which an empty
        // list doesn't have.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find(c.box), std::string::npos) << boxes[0];
    } else {
        EXPECT_TRUE(boxes.empty()) << boxes.front();
    }
    EXPECT_EQ(Sent(2, 3), c.listRequested);
    // An accepted log-in spreads the account number to both the socket and CGeneral, and the token
    // to the authentication manager. Log switch 1 makes keepUserLog true; the following test
    // covers switch 0.
    if (c.listRequested) {
        EXPECT_EQ(Socket().GetAccountNumber(), 77u);
        EXPECT_EQ(CGeneral::GetInstance().m_dwAccountNumber, 77u);
        EXPECT_EQ(CWMAuthManager::GetInstance().GetLoginText(), "token");
        EXPECT_EQ(CWMAuthManager::GetInstance().GetServerKind(), 1);
        EXPECT_EQ(CWMAuthManager::GetInstance().GetSiteCode(), 11);
        EXPECT_TRUE(PlaySceneServices::Get().keepUserLog);
    }
}

// A success's text is only shown: answering it keeps the connection (and
// enables nothing); an account without logs keeps no user log in play.
TEST_F(LoginMessages, ASuccessfulLogInsTextIsOnlyShown) {
    // A real connection is opened here because the check after the box is answered would mean
    // nothing on a socket that was never connected.
    qmloop::LoopbackServer server;
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(qmtest::ConnectParserSocket(server));
    STLoginAnswer answer;
    answer.result.message = L"Welcome";
    answer.result.logSwitch = 0;
    answer.result.accountNumber = 78;
    answer.auth.authText = "token";
    DeliverRecord(2, 2, answer);
    ASSERT_EQ(Boxes().size(), 1u);
    ASSERT_TRUE(uitest::AnswerBox(-1, 0));
    EXPECT_TRUE(Socket().IsConnected());
    EXPECT_FALSE(PlaySceneServices::Get().keepUserLog);
    // The answer with log switch 0 has turned this shared flag off. It is set back to true because
    // the play services outlive the test, and the client's socket is reset before the server
    // stops.
    PlaySceneServices::Get().keepUserLog = true;
    uitest::ResetParserSocket();
    server.Stop();
}

// Code 3 prefers the server's text and opens box 50108 only without one; code 6 without a text
// stays silent. Code 50016 is itself the number of the box shown. The text "Welcome {0} %s" must
// come out unchanged, which proves that a server text is never treated as a format. The names
// label the tests, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Codes, LoginResults,
    ::testing::Values(LoginCase{"Accepted", 0, L"", nullptr, true},
                      LoginCase{"AcceptedWithText", 0, L"Welcome {0} %s", "Welcome {0} %s", true},
                      LoginCase{"Refused", 1, L"", "box 50105 shown", false},
                      LoginCase{"Blocked", 2, L"", "box 51007 shown", false},
                      LoginCase{"TextFirstWithText", 3, L"Server says no", "Server says no", false},
                      LoginCase{"TextFirstWithoutText", 3, L"", "box 50108 shown", false},
                      LoginCase{"SevenWithoutText", 7, L"", "box 50116 shown", false},
                      LoginCase{"SixSilent", 6, L"", nullptr, false},
                      LoginCase{"SixWithText", 6, L"Other", "Other", false},
                      LoginCase{"Busy", 50016, L"", "box 50016 shown", false}),
    [](const ::testing::TestParamInfo<LoginCase>& info) { return std::string(info.param.name); });

// The wait arrives in seconds. 59 seconds are 0 hours and 0 whole minutes, and the minutes are
// raised to 1, so the body reads "Body 0 1". A wait of 0 opens no box at all.
TEST_F(LoginMessages, DeletionWaitShowsHoursAndAtLeastOneMinute) {
    XPacket late(3, 3);
    late.Write<std::int32_t>(59);
    Deliver(late);
    std::vector<std::string> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Body 0 1"), std::string::npos) << boxes[0];
    CDebugLog::ClearAll();
    XPacket now(3, 3);
    now.Write<std::int32_t>(0);
    Deliver(now);
    EXPECT_TRUE(Boxes().empty());
}

// The key's low half is 0x80000000. Its top byte, 0x80, becomes the connect parameter as a signed
// byte and so gives -128; read as unsigned it would be 128. The high half, 0x0001002A, stays apart
// and both halves reach the socket unchanged.
TEST_F(LoginMessages, TheSelectionAnswerConnectsWithTheSignedTopByte) {
    STWorldEnterAnswer answer;
    answer.head.enterKey = static_cast<std::int64_t>(0x0001002A80000000ull);
    answer.head.serverAddress = "127.0.0.1";
    answer.head.serverPort = 25002;
    DeliverRecord(3, 20, answer);
    EXPECT_EQ(Socket().GetConnectParameter(), -128);
    EXPECT_EQ(Socket().GetConnectPurpose(), 3);
    // The variables start at 1, so the 0 expected in the first one must have been written by the
    // call.
    std::int32_t a = 1, b = 1;
    std::uint32_t low = 0, high = 0;
    Socket().GetServerEnterInfo(a, b, low, high);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(low, 0x80000000u);
    EXPECT_EQ(high, 0x0001002Au);
    EXPECT_TRUE(Boxes().empty());
}

// The prologue, battle-zone and server-change answers reconnect with their
// own purpose (3, 5, 1); a refused prologue shows its text only when the
// table has it; a server change needs the scene active and a valid answer.
TEST_F(LoginMessages, EntryAnswersReconnectWithTheirPurpose) {
    // These rows take the place of the ones SetUp loaded. Text 61000 exists here and 61001 does
    // not, which is the whole difference between the two refused prologue rows of the table below.
    scenetest::LoadBoxRows({10002}, L"Body", {uitest::TextRow(61000, L"Prologue closed")});
    constexpr std::int64_t kKey = static_cast<std::int64_t>(0x0001002A80000000ull);
    auto head = [] {
        STWorldEnterInfo h;
        // This is the element that comes back as the first value of GetServerEnterInfo. The 9
        // differs from every other number in the record, so a handler that picks the wrong element
        // is noticed.
        h.values[3] = 9;
        h.enterKey = kKey;
        h.serverAddress = "10.0.0.9";
        h.serverPort = 25002;
        return h;
    };
    struct Case {
        const char* name;
        std::uint8_t sub;
        std::uint32_t result;  // prologue only
        bool active;           // server change only
        std::uint8_t valid;    // server change only
        int purpose;           // 0: no reconnect
        bool box;
    };
    const Case cases[] = {
        {"prologue", 21, 0, false, 0, 3, false},
        {"prologue refused with a text", 21, 61000, false, 0, 0, true},
        {"prologue refused without a text", 21, 61001, false, 0, 0, false},
        {"battle zone", 22, 0, false, 0, 5, false},
        {"server change", 96, 0, true, 1, 1, false},
        {"server change, not valid", 96, 0, true, 0, 0, false},
        {"server change, scene inactive", 96, 0, false, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row starts with purpose 0 and an empty log. Without this, a row that expects no
        // reconnect would still see the purpose and the ConnectGame line of the row before it.
        uitest::ResetParserSocket();
        CDebugLog::ClearAll();
        if (c.active) scene.ActivateScene();
        if (c.sub == 21) {
            STWorldEnterAnswer answer;
            answer.head = head();
            answer.result = c.result;
            DeliverRecord(3, 21, answer);
        } else if (c.sub == 22) {
            STBattleZoneEnterInfo info;
            info.head = head();
            DeliverRecord(3, 22, info);
        } else {
            XPacket change(3, 96);
            // This body is written field by field in the order the handler reads it: address,
            // port, result, valid byte. The result is 0 in all three server-change rows, so only
            // the valid byte and the scene's active state decide whether it reconnects.
            change.WritePacketString("10.0.0.9");
            change.Write<std::uint16_t>(25002);
            change.Write<std::uint8_t>(0);  // result
            change.Write<std::uint8_t>(c.valid);
            Deliver(change);
        }
        // The scene is deactivated at the end of each row, so that the next one starts inactive
        // unless it asks for activation. This matters for the last row, which expects no reconnect
        // for just that reason.
        if (scene.IsActivated()) scene.DeactivateScene();
        EXPECT_EQ(Socket().GetConnectPurpose(), c.purpose);
        EXPECT_EQ(uitest::LogHas("ConnectGame>> 10.0.0.9 25002"), c.purpose != 0);
        EXPECT_EQ(Boxes().size(), c.box ? 1u : 0u);
        if (c.purpose == 3 || c.purpose == 5) {
            // The record's enter value, the world id of the key (bits 32 to
            // 47) and the key's halves.
            std::int32_t a = 0, b = 0;
            std::uint32_t low = 0, high = 0;
            Socket().GetServerEnterInfo(a, b, low, high);
            EXPECT_EQ(a, 9);
            // The key's high half is 0x0001002A. Its lower 16 bits, 0x002A, are the world id 42,
            // and the 0x0001 above them must be masked off.
            EXPECT_EQ(b, 42);
            EXPECT_EQ(low, 0x80000000u);
            EXPECT_EQ(high, 0x0001002Au);
        }
    }
}

// The server list while its step shows refreshes the panel in place; at any
// other step it asks for the server step.
TEST_F(LoginMessages, AServerListRefreshesItsStepOrAsksForIt) {
    for (const VPanelStep step : {VPanelStep_ServerSelect, VPanelStep_Login}) {
        SCOPED_TRACE(static_cast<int>(step));
        // A new scene is used for each step because the step reserved in one pass would stay on
        // the scene and spoil the check for None in the other. Deliver always uses the fixture's
        // scene, so the packet is passed to this one by hand.
        LoginScene fresh;
        fresh.OnTransitionPanelStep(step);
        STServerList list;
        list.servers.resize(2);
        for (STServerListEntry& entry : list.servers) {
            entry.server.serverName = "Harbour";
            entry.server.serverAddress = "127.0.0.1";
        }
        XPacket packet(2, 4);
        ASSERT_TRUE(Wire::WriteRecord(packet, list));
        ASSERT_TRUE(packet.SetCursor(2));
        IRemoteSnapshot snapshot;
        snapshot.SetCurrent(&packet);
        fresh.Notify(snapshot, packet.GetMainCmd(), STNotifyArgs{packet.GetSubCmd()});
        EXPECT_EQ(fresh.GetReservedPanelStep(), step == VPanelStep_ServerSelect ? VPanelStep_None
                                                                                : VPanelStep_ServerSelect);
        EXPECT_TRUE(uitest::LogHas("receive_eSUB_CMD_SERVER_LIST : ServerCount[2]"));
    }
}

// The login answer's account flag shows the mobile-authentication button:
// a server list that arrives while the server step shows draws it again.
TEST_F(LoginMessages, TheAccountFlagShowsTheMobileAuthButtonWithTheServerList) {
    CGeneral& general = CGeneral::GetInstance();
    const bool saved = general.m_bMobileAuthAccount;
    ASSERT_NE(uitest::ShowPanel(ServerSelectPanel_cl::kClassName), nullptr);
    // The values run from 3 to 0, so the second pass has to turn a flag off that the first turned
    // on. The 3 also shows that any value other than 0 counts as set, not just 1. The flag lives
    // in CGeneral, which is why the original value is saved and put back.
    for (const std::uint8_t flag : {std::uint8_t{3}, std::uint8_t{0}}) {
        SCOPED_TRACE(static_cast<int>(flag));
        STLoginAnswer answer;
        answer.result.accountOption = flag;
        answer.result.logSwitch = 1;
        answer.result.accountNumber = 77;
        answer.auth.authText = "token";
        DeliverRecord(2, 2, answer);
        EXPECT_EQ(general.m_bMobileAuthAccount, flag != 0);
        LoginScene fresh;
        fresh.OnTransitionPanelStep(VPanelStep_ServerSelect);
        // Clearing after the step change removes whatever that change drew. The single
        // SetVisibleMobileAuthBtn call expected below can then only come from the server list.
        UiMovie::ClearJournal();
        STServerList list;
        list.servers.resize(1);
        list.servers[0].server.serverName = "Harbour";
        list.servers[0].server.serverAddress = "127.0.0.1";
        XPacket packet(2, 4);
        ASSERT_TRUE(Wire::WriteRecord(packet, list));
        ASSERT_TRUE(packet.SetCursor(2));
        IRemoteSnapshot snapshot;
        snapshot.SetCurrent(&packet);
        fresh.Notify(snapshot, packet.GetMainCmd(), STNotifyArgs{packet.GetSubCmd()});
        const auto shown = UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "SetVisibleMobileAuthBtn");
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NE(shown[0].text.find(flag != 0 ? "(true)" : "(false)"), std::string::npos) << shown[0].text;
    }
    general.m_bMobileAuthAccount = saved;
}

// Code 7 has no row among the loaded boxes, yet the player still gets a box with the code in it.
// The prologue answer differs here: a refusal without a text row shows nothing.
TEST_F(LoginMessages, ASelectionErrorWithoutATextRowShowsTheBuiltText) {
    STWorldEnterAnswer answer;
    answer.head.serverAddress = "127.0.0.1";
    answer.result = 7;
    DeliverRecord(3, 20, answer);
    const std::vector<std::string> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Character Select Fail! : ErrorCode(7)"), std::string::npos) << boxes[0];
}

// The deadline is 0 while no wait runs. An answer to an inactive scene and a refused answer
// (result 1) both leave it at 0. An accepted one sets it 5 seconds ahead, from 50 to 55, and the
// sync message then clears it and is answered with (3, 49).
TEST_F(LoginMessages, TheEntryAnswerStartsTheWaitOnlyWhileActive) {
    // The clock is set by hand, so the deadline can be compared with an exact number.
    qmtest::ScopedManualTimer timer;
    timer.Set(50.0f);
    DeliverRecord(3, 34, STEnterGameServerResult{});
    EXPECT_TRUE(uitest::LogHas("receive_eSUB_CMD_ENTER_GAMESERVER_RES - LoginScene Active = FALSE"));
    EXPECT_EQ(scene.GetDBLoadSyncDeadline(), 0.0f);
    // The sync arrives here while the scene is inactive and no wait is running, so it must not be
    // answered.
    XPacket idleSync(3, 48);
    Deliver(idleSync);
    EXPECT_FALSE(Sent(3, 49));

    scene.ActivateScene();
    STEnterGameServerResult refused;
    refused.result = 1;
    DeliverRecord(3, 34, refused);
    EXPECT_EQ(scene.GetDBLoadSyncDeadline(), 0.0f);
    DeliverRecord(3, 34, STEnterGameServerResult{});
    EXPECT_TRUE(uitest::LogHas("receive_eSUB_CMD_ENTER_GAMESERVER_RES - LoginScene Active = TRUE"));
    EXPECT_FLOAT_EQ(scene.GetDBLoadSyncDeadline(), 55.0f);
    XPacket sync(3, 48);
    Deliver(sync);
    EXPECT_EQ(scene.GetDBLoadSyncDeadline(), 0.0f);
    EXPECT_TRUE(Sent(3, 49));
    EXPECT_TRUE(uitest::LogHas("receive_eSUB_CMD_CHARACTER_DB_LOAD_SYNC"));
}

TEST_F(LoginMessages, TheWorldDateSetsTheServerClockAndAShortOneNothing) {
    CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
    clock.Reset();
    XPacket shortDate(4, 3);
    // The body holds the complete time but only one of the seven date values. The clock must stay
    // at 0 all the same, so the handler may not store the time before the whole body has been
    // read.
    shortDate.Write<std::uint64_t>(1700000000);
    shortDate.Write<std::int16_t>(2024);
    Deliver(shortDate);
    EXPECT_EQ(clock.GetServerTime(), 0);

    XPacket date(4, 3);
    date.Write<std::uint64_t>(1700000000);
    for (std::int16_t value : {2024, 5, 17, 21, 4, 9, -1}) date.Write<std::int16_t>(value);
    Deliver(date);
    EXPECT_EQ(clock.GetServerTime(), 1700000000);
    EXPECT_NE(clock.GetServerDate(), 0);
    clock.Reset();
}

TEST_F(LoginMessages, ARepresentativeChangeClosesTheSettingAndKeepsTheValues) {
    VScaleformMovieInstance* movie = uitest::ShowPanel("CharacterSelectPanel_cl");
    ASSERT_NE(movie, nullptr);
    // The refused change goes first because the movie's calls add up over the test. It must leave
    // none, so the one call counted at the end belongs to the accepted change.
    STRepresentativeInfo refused;
    refused.representativeValue = 7;
    refused.result = 1;
    DeliverRecord(3, 15, refused);
    EXPECT_TRUE(UiMovie::Calls(movie, "CloseCharacterSetting").empty());

    STRepresentativeInfo changed;
    changed.representativeValue = 0x00C0FFEE;
    changed.changeTime = 1700000000;
    DeliverRecord(3, 15, changed);
    EXPECT_EQ(UiMovie::Calls(movie, "CloseCharacterSetting").size(), 1u);
    EXPECT_TRUE(uitest::LogHas("receive_eSUB_CMD_CHARACTER_REPRESENTATIVE_CHANGE"));
}

// The character list fills the selection panel: one slot per character in
// list order, the preselected id, else the first character, and the log line.
TEST_F(LoginMessages, TheCharacterListFillsTheSelectionPanel) {
    CharacterSelectPanel_cl* panel = FindUIPanel<CharacterSelectPanel_cl>();
    ASSERT_NE(panel, nullptr);
    // The panel keeps only characters of a class with a named character row.
    TB_CHARACTER_INFO classRow{};
    classRow.classNameTextId = scenetest::kTitleText;
    qmtest::LoadTableRows<TB_CHARACTER_INFO>({classRow});
    // Each record names its slot, 1-based, in its creation byte; the list's
    // order does not place them.
    STCharacterList list;
    list.characters.resize(3);
    list.characters[0].objectId = 0x20000011;  // the id's low 29 bits are 0x11
    list.characters[0].base.name = L"Aldra";
    list.characters[0].creationByte = 4;
    list.characters[1].creationByte = 2;  // an empty record
    list.characters[2].objectId = 0x12;
    list.characters[2].base.name = L"Cato";
    list.characters[2].creationByte = 1;
    // The preselected id is compared with the low 29 bits of a character's id: 0x20000011 without
    // its upper bits is 0x11, so the first record matches. Its creation byte is 4, which puts it
    // in slot index 3.
    list.listValue1 = 0x11;  // the id to preselect
    DeliverRecord(3, 18, list);
    ASSERT_NE(panel->GetCharacterSlot(3), nullptr);
    EXPECT_EQ(panel->GetCharacterSlot(3)->base.name, L"Aldra");
    EXPECT_EQ(panel->GetCharacterSlot(1), nullptr);
    ASSERT_NE(panel->GetCharacterSlot(0), nullptr);
    EXPECT_EQ(panel->GetCharacterSlot(0)->base.name, L"Cato");
    EXPECT_EQ(panel->GetCharacterSlot(2), nullptr);
    EXPECT_EQ(panel->GetSelectedIndex(), 3);
    // The log prints the whole id, 0x20000011 as 536870929, while the preselected one appears as
    // 17. An empty record is still counted and listed, as "None" with an id of all set bits.
    EXPECT_TRUE(uitest::LogHas("CHARACTER_LIST_INFO : Characters : [Aldra(536870929)] [None(4294967295)] "
                               "[Cato(18)]  / Count[3] / SelectUCID[17]"));

    list.listValue1 = 0x99;  // not listed: the first occupied slot
    DeliverRecord(3, 18, list);
    EXPECT_EQ(panel->GetSelectedIndex(), 0);
    // Slot numbers outside 1 to 9 (0 and 10) are dropped.
    list.characters.resize(5, list.characters[2]);
    // The last three records are now copies of Cato with the numbers 9, 0 and 10, and only 9 gives
    // a slot, index 8. No record has number 1 any more, so the empty slot 0 also shows that a new
    // list clears the slots of the one before.
    list.characters[2].creationByte = 9;
    list.characters[3].creationByte = 0;
    list.characters[4].creationByte = 10;
    DeliverRecord(3, 18, list);
    EXPECT_NE(panel->GetCharacterSlot(8), nullptr);
    EXPECT_EQ(panel->GetCharacterSlot(0), nullptr);
    qmtest::LoadTableRows<TB_CHARACTER_INFO>({});
}

// The option answer: the switches logged and kept, the option text applied
// (a block the server never filled is answered with the client's options),
// and the key bindings: the server's key text is applied over the bindings,
// an empty one marks them for sending, marker 0 leaves them alone.
TEST_F(LoginMessages, TheOptionAnswerAppliesOptionsSwitchesAndKeyBindings) {
    struct Case {
        const char* name;
        std::uint32_t marker;
        const char* keys;
        bool sendFlag;
        int mazeRetryKey;
        int mazeRetryModifier;
    };
    // In the first row a key text is present, but marker 0 keeps it from being applied. In the
    // last row the text names only a key, and the modifier becomes 127 instead of staying 131:
    // applying a binding replaces the pair, not just the key.
    const Case cases[] = {
        {"no bindings", 0, "MazeRetry=200", false, 197, 131},
        {"empty text", 1, "", true, 197, 131},
        {"a key text", 1, "MazeRetry=200", false, 200, 127},
    };
    COptionManager& options = COptionManager::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The flag and the binding are shared, so each row sets them back first. Otherwise the
        // flag raised by the empty text would still be set when the key text is checked.
        g_bKeyBindingDefault = false;
        options.m_Key.SetBinding(CKeyOption::MazeRetry, 197, 131);
        Socket().m_SentRequests.clear();
        CDebugLog::ClearAll();
        STOptionLoad load;
        // The first and the last of the 15 logged switches are set, so a list that is shifted or
        // cut short shows up in the log line and in the option manager.
        load.switches[0] = 1;
        load.switches[14] = 1;
        load.keyOptions.marker = c.marker;
        std::copy(c.keys, c.keys + std::strlen(c.keys), load.keyOptions.keys.begin());
        DeliverRecord(2, 49, load);
        EXPECT_TRUE(uitest::LogHas("receive_eSUB_CMD_OPTION_LOAD true false false false false false false false false "
                                   "false false false false false true "));
        EXPECT_TRUE(CServerOptionManager::GetInstance().IsSwitchOn(0));
        EXPECT_FALSE(CServerOptionManager::GetInstance().IsSwitchOn(1));
        EXPECT_TRUE(CServerOptionManager::GetInstance().IsSwitchOn(14));
        EXPECT_TRUE(Sent(2, 50));  // the empty option block is answered
        EXPECT_EQ(g_bKeyBindingDefault, c.sendFlag);
        EXPECT_EQ(options.m_Key.GetKey(CKeyOption::MazeRetry), c.mazeRetryKey);
        EXPECT_EQ(options.m_Key.GetModifier(CKeyOption::MazeRetry), c.mazeRetryModifier);
    }
    options.m_Key.SetBinding(CKeyOption::MazeRetry, 197, 131);
    g_bKeyBindingDefault = false;
}

// The share-point states and the maze entry limits of the account.
TEST_F(LoginMessages, TheShareStatesAndEntryLimitsFillTheSharePointManager) {
    CSharePointManager& points = CSharePointManager::GetInstance();
    points.Init();
    points.SetLoaded(false);
    TB_DS_POINT goal{};
    goal.key = 10001;
    goal.thresholds[0] = 5;
    qmtest::LoadTableRows<TB_DS_POINT>({goal});
    STDistrictShareStateList districts;
    // District 10001 has exactly the 5 points of its first threshold and counts as having reached
    // it, so the comparison includes the threshold itself. The entry with key 0 is dropped, which
    // leaves two districts.
    districts.districts = {{10001, 5, 0}, {10002, 6, 1}, {0, 7, 0}};  // key 0 is ignored
    DeliverRecord(3, 97, districts);
    EXPECT_TRUE(points.IsLoaded());
    EXPECT_EQ(points.GetDistricts().size(), 2u);
    EXPECT_EQ(points.GetClaimableRewards(), 1) << "10001 reached its goal; 10002 has no row";
    STMazeShareStateList mazes;
    mazes.states.resize(2);
    mazes.states[0].stateType = 1;  // key 1 of district 10001
    mazes.states[0].stateKey = 10001;
    mazes.states[0].stateValueC = 40;
    mazes.states[1].stateType = 2;  // a district without an entry
    mazes.states[1].stateKey = 99;
    // Maze states are attached to districts that are already known, so the district list must
    // arrive first. The state for district 99 finds no district and is dropped.
    DeliverRecord(3, 98, mazes);
    ASSERT_NE(points.FindMazeRecordAnyDistrict(1), nullptr);
    EXPECT_EQ(points.FindMazeRecordAnyDistrict(1)->points, 40);
    EXPECT_EQ(points.FindMazeRecordAnyDistrict(2), nullptr);
    // A second district list replaces the first.
    districts.districts.resize(1);
    DeliverRecord(3, 97, districts);
    EXPECT_EQ(points.GetDistricts().size(), 1u);
    // Maze records belong to their district entry. Replacing the district list therefore loses
    // them until the maze states are sent again.
    EXPECT_EQ(points.FindMazeRecordAnyDistrict(1), nullptr);
    STMazeLimitCount limits;
    limits.entries = {{20001, 1, 2}, {20002, 0, 3}};
    DeliverRecord(4, 67, limits);
    // The same limits are delivered twice on purpose. They are kept by maze, so there are still
    // two entries and not four.
    DeliverRecord(4, 67, limits);
    EXPECT_EQ(points.GetEnterLimits().size(), 2u);
    EXPECT_EQ(points.GetEnterCount(20001), 1);
    EXPECT_EQ(points.GetEnterExtraCount(20002), 3);
    EXPECT_TRUE(uitest::LogHas("receive_eSUB_CMD_CHARACTER_LOAD_DISTRICT_STATE"));
    EXPECT_TRUE(uitest::LogHas("receive_eSUB_CMD_CHARACTER_LOAD_MAZE_STATE"));
    EXPECT_TRUE(uitest::LogHas("receive_eSUB_CMD_ENTER_MAZE_LIMIT_COUNT_LOAD"));
    // A body too short for its list changes nothing.
    XPacket cut(3, 97);
    // The count announces two districts but none follow. The old list must survive, so the handler
    // may not empty it before the new one has been read completely.
    cut.Write<std::int8_t>(2);
    Deliver(cut);
    EXPECT_EQ(points.GetDistricts().size(), 1u);
    // Activating the login scene again forgets the loaded flag and the
    // entry limits; the districts stay.
    points.OnLoginSceneActivated();
    EXPECT_FALSE(points.IsLoaded());
    EXPECT_TRUE(points.GetEnterLimits().empty());
    EXPECT_EQ(points.GetDistricts().size(), 1u);
    qmtest::LoadTableRows<TB_DS_POINT>({});
    points.Init();
}

// The answers that go to the out-game panels: the second password's result
// and state, the name check.
TEST_F(LoginMessages, PasswordAndNameAnswersGoToTheirPanels) {
    auto* select = FindUIPanel<CharacterSelectPanel_cl>();
    auto* customizing = FindUIPanel<CharacterCustormizingPanel_cl>();
    ASSERT_NE(select, nullptr);
    ASSERT_NE(customizing, nullptr);
    // The pair's first number is the result and the second the state. The two values differ so
    // that a swap would be noticed.
    DeliverRecord(3, 23, STIdBytePair{7, 3});
    EXPECT_EQ(select->GetSecondPasswordResult(), 7u);
    EXPECT_EQ(select->GetSecondPasswordState(), 3);
    DeliverRecord(3, 24, STIdBytePair{0, 1});
    EXPECT_TRUE(uitest::LogHas("receive_eSUB_CMD_TRADE_PASSWORD"));
    STCheckNameResult name;
    name.name = L"Brennik";
    name.result = 4;
    DeliverRecord(3, 87, name);
    EXPECT_EQ(customizing->GetCheckNameResult(), 4);
    EXPECT_EQ(customizing->GetCheckedName(), L"Brennik");
}

// Presets: the list's entries are kept; choosing one goes on to the
// customising step, which hands the preset to its panel; a list answering a
// creation moves on to the confirmation and keeps the list.
TEST_F(LoginMessages, PresetCharactersAndTheListDuringACreation) {
    STCharacterList list;
    list.characters.resize(1);
    list.characters[0].objectId = 0x31;
    list.characters[0].creationByte = 1;
    list.listByte1 = 2;
    list.listValue2 = 1234567;
    list.representativeCharId = 0x31;
    list.entries = {{1, L"Vela", 3, 99}, {2, L"Oren", 5, 77}};
    DeliverRecord(3, 18, list);
    auto* select = FindUIPanel<CharacterSelectPanel_cl>();
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->GetPanelFlag(), 2);
    EXPECT_EQ(select->GetInitializeTime(), 1234567);
    EXPECT_TRUE(uitest::LogHas("CharacterListInitializeTime--[1234567]"));
    EXPECT_TRUE(g_bRepresentativeCharacter);
    // Presets are addressed by their position from 0, not by the number in the entry: position 1
    // is Oren, whose entry carries a 2. Positions outside the list, 2 and -1 here, give null.
    ASSERT_NE(scene.GetPresetCharacter(1), nullptr);
    EXPECT_EQ(scene.GetPresetCharacter(1)->name, L"Oren");
    EXPECT_EQ(scene.GetPresetCharacter(2), nullptr);
    EXPECT_EQ(scene.GetPresetCharacter(-1), nullptr);

    ASSERT_NE(uitest::ShowPanel("CharacterCreatePanel_cl"), nullptr);
    auto* create = FindUIPanel<CharacterCreatePanel_cl>();
    ASSERT_NE(create, nullptr);
    // Position 5 lies outside the two entries, so the choice is refused. Position 1 is accepted
    // and reserves the customising step, while the 77 passed with it becomes the panel's target
    // slot.
    EXPECT_FALSE(scene.SelectPresetCharacter(5, 77));
    EXPECT_TRUE(scene.SelectPresetCharacter(1, 77));
    EXPECT_EQ(scene.GetReservedPanelStep(), VPanelStep_Custormizing);
    auto* customizing = FindUIPanel<CharacterCustormizingPanel_cl>();
    ASSERT_NE(customizing, nullptr);
    // A name is typed in before the step opens, to prove that the preset's name replaces it.
    customizing->SetCharacterName(L"typed");
    scene.OnTransitionPanelStep(VPanelStep_Custormizing);
    EXPECT_EQ(customizing->GetTargetSlot(), 77);
    EXPECT_EQ(customizing->GetCharacterClass(), 5);
    EXPECT_EQ(customizing->GetCharacterName(), L"Oren");

    // The list that answers the creation.
    list.characters.resize(2);
    list.characters[1].objectId = 0x32;
    list.characters[1].creationByte = 2;
    // This is the same message as at the start, but a preset has been chosen in the meantime. That
    // makes the scene take it as the answer to a creation: it reserves the confirmation and sets
    // the preset value back to -1. The class 5 still reaches the create panel.
    DeliverRecord(3, 18, list);
    EXPECT_EQ(scene.GetReservedPanelStep(), VPanelStep_ClassConfirm);
    EXPECT_EQ(scene.GetCharacterList().characters.size(), 2u);
    EXPECT_EQ(scene.GetPresetValue(), -1);
    scene.OnTransitionPanelStep(VPanelStep_ClassConfirm);
    EXPECT_EQ(create->GetSelectedClass(), 5);
    g_bRepresentativeCharacter = false;
}

// The own character's answer: the first world is decided from the answer's
// type and the record's world id against the world resource handler's.
class FirstWorld : public LoginMessages {
protected:
    void SetUp() override {
        LoginMessages::SetUp();
        // The global only borrows the handler; the fixture owns it. TearDown sets the global to
        // null before the fixture is destroyed, so it never points at a deleted handler.
        g_pWorldResourceHandler = world.get();
        TB_MAZE_INFO maze{};
        maze.key = 20001;
        maze.layerCode = 3;
        qmtest::LoadTableRows<TB_MAZE_INFO>({maze});
        savedTestClient = CGeneral::GetInstance().m_iTestClient;
        savedSceneType = CGeneral::GetInstance().m_iTestSceneType;
    }
    void TearDown() override {
        // A prologue entry stays marked on the socket until a world-change
        // connection ends it, as the client's next one does: later tests
        // expect a socket that is not in a prologue entry.
        Socket().ConnectGame("127.0.0.1", 0, 0, CQMSocket::kPurposeWorldChange, 0);
        Socket().OnConnected();
        qmtest::LoadTableRows<TB_MAZE_INFO>({});
        g_pWorldResourceHandler = nullptr;
        g_bInMaze = g_bWasInMaze = 0;
        g_nPlaceKind = 0;
        // An answer that enters a world leaves the parser in it.
        CPacketParser::GetInstance().m_iWorldEntered = 0;
        CGeneral::GetInstance().m_iTestClient = savedTestClient;
        CGeneral::GetInstance().m_iTestSceneType = savedSceneType;
        // An empty name takes back a scene that an answer reserved, so that it isn't entered in a
        // later test.
        SceneManager::GetInstance().ReserveScene("");
        LoginMessages::TearDown();
    }
    std::unique_ptr<WorldResourceHandler> world = std::make_unique<WorldResourceHandler>();
    int savedTestClient = 0;
    int savedSceneType = 1;
};

TEST_F(FirstWorld, TheWorldDecisionByTypeAndId) {
    struct Case {
        const char* name;
        int currentType, currentId;  // the handler's before
        std::uint8_t type;
        std::int16_t id;
        bool testPlay;  // TestClient 1, TestSceneType 0
        bool changed;
        int storedId;
        int layer;
        const char* reserved;
        int inMaze, placeKind;  // -1: as before (1, 3)
    };
    // A changed type alone is enough: the last row keeps id 10001 but still reports a change. Ids
    // 0 and -1 both stand for district 10001. A maze without a table row is stored and reported as
    // changed, but reserves no scene and keeps layer 7, because its layer would come from that
    // row.
    const Case cases[] = {
        {"same world", 0, 10001, 0, 10001, false, false, 10001, 7, "", -1, -1},
        {"district", 3, 0, 0, 10002, false, true, 10002, 0, "LoadingScene", 0, 1},
        {"id 0", 3, 0, 0, 0, false, true, 10001, 0, "LoadingScene", 0, 1},
        {"id -1", 0, 10002, 0, -1, false, true, 10001, 0, "LoadingScene", 0, 1},
        {"test client", 0, 10002, 0, 10001, true, true, 10001, 0, "PlayScene", 0, 1},
        {"maze", 0, 10001, 1, 20001, false, true, 20001, 3, "LoadingScene", 1, 2},
        {"maze not in the table", 0, 10001, 1, 20999, false, true, 20999, 7, "", -1, 2},
        {"none", 0, 10001, 2, 10001, false, true, 10001, 0, "LoadingScene", 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world->SetWorldType(c.currentType);
        world->SetCurrentWorldId(c.currentId);
        // Each row starts from marks that a real change overwrites: layer 7, in a maze before,
        // place kind 3. A row that keeps them shows that the step was skipped. For the listed maze
        // the in-maze value is 1 before and after, so only the previous value turning 1 shows that
        // it was written.
        world->SetWorldLayer(7, 0);
        SceneManager::GetInstance().ReserveScene("");
        g_bInMaze = 1;
        g_bWasInMaze = 0;
        g_nPlaceKind = 3;
        CGeneral::GetInstance().m_iTestClient = c.testPlay ? 1 : 0;
        CGeneral::GetInstance().m_iTestSceneType = c.testPlay ? 0 : 1;
        EXPECT_EQ(scene.ApplyFirstWorld(c.type, c.id), c.changed);
        EXPECT_EQ(world->GetCurrentWorldId(), c.storedId);
        EXPECT_EQ(world->GetWorldType(), c.changed ? c.type : c.currentType);
        EXPECT_EQ(world->GetCurrentLayer(), c.layer);
        EXPECT_STREQ(SceneManager::GetInstance().GetReservedSceneName().AsChar(), c.reserved);
        EXPECT_EQ(g_bInMaze, c.inMaze < 0 ? 1 : c.inMaze);
        // The old in-maze value is kept as the previous one when it changes.
        EXPECT_EQ(g_bWasInMaze, c.inMaze < 0 ? 0 : 1);
        EXPECT_EQ(g_nPlaceKind, c.placeKind < 0 ? 3 : c.placeKind);
    }
}

// A login straight into a roguelike maze builds the mode's catalogues as an
// entry from another world does, once the answer is on the own player; a
// maze of another kind builds nothing, and so does the world decision alone.
TEST_F(FirstWorld, ALoginIntoARoguelikeMazeBuildsTheCatalogues) {
    TB_MAZE_INFO roguelike{}, other{};
    roguelike.key = 20015;
    roguelike.mazeKind = CRoguelikeGameModeManager::kRoguelikeMazeKind;
    other.key = 20016;
    other.mazeKind = 5;
    qmtest::LoadTableRows<TB_MAZE_INFO>({roguelike, other});
    CRoguelikeGameModeManager& mode = CRoguelikeGameModeManager::GetInstance();
    struct Case {
        const char* name;
        std::int16_t mazeId;
        std::size_t records;
    };
    for (const Case& c : {Case{"kind 15", 20015, 1}, Case{"kind 5", 20016, 0}}) {
        SCOPED_TRACE(c.name);
        qmtest::ScopedLocalPlayer player;
        TB_MODE_BI_UPGRADE uses{};
        uses.key = 10;
        // The upgrade row carries the player's own class, so that it belongs to the character who
        // logs in.
        uses.characterClass = static_cast<std::uint8_t>(player->GetClass());
        uses.upgradeKind = 0;
        uses.targetId = 3001;
        uses.amount = 2;
        qmtest::LoadTableRows<TB_MODE_BI_UPGRADE>({uses});
        // Empties the mode before each case. Otherwise the catalogues built for the first maze
        // would still be there when the second one must build none.
        mode.Release();
        world->SetWorldType(0);
        world->SetCurrentWorldId(10001);
        // The world decision by itself builds nothing yet.
        EXPECT_TRUE(scene.ApplyFirstWorld(1, c.mazeId));
        EXPECT_EQ(mode.GetSkillUpgrade(0), nullptr);
        g_spMainCamera = new CLogicCamera_cl();
        uitest::ResetParserSocket();
        // The direct call above has already stored the maze as the current world. Without going
        // back to district 10001, the answer would find its world unchanged and take the wrong
        // path.
        world->SetWorldType(0);
        world->SetCurrentWorldId(10001);
        STWorldEnterAnswer entry;
        entry.head.serverAddress = "10.0.0.9";
        entry.head.serverPort = 25002;
        DeliverRecord(3, 20, entry);
        // Completing the selection connection sets the lobby-entry flag to 1. The character answer
        // runs all its steps only with that flag; with 0 it would just keep the record.
        Socket().OnConnected();
        ASSERT_EQ(Socket().GetPrologueEntry(), 1);
        STCharacterInfoAnswer info;
        info.character.header.mapId = c.mazeId;
        info.character.ownText = "Server 1";
        info.worldType = 1;
        DeliverRecord(3, 50, info);
        ASSERT_EQ(mode.GetSkillUpgrade(0) != nullptr, c.records != 0);
        // The expected count is also the first position behind the list: position 1 must be empty
        // after one record, and position 0 when there are none.
        EXPECT_EQ(mode.GetSkillUpgrade(static_cast<int>(c.records)), nullptr);
        if (c.records) EXPECT_EQ(mode.FindSkillUpgrade(3001)->maxUses, 2);
        g_spMainCamera = nullptr;
        SceneManager::GetInstance().ReserveScene("");
    }
    mode.Release();
    qmtest::LoadTableRows<TB_MODE_BI_UPGRADE>({});
}

TEST_F(FirstWorld, AfterABattleZoneConnectionTheAnswerOnlyKeepsTheRecordAndServerFlag) {
    // The socket's lobby-entry flag is 0 until a selection connection completes.
    ASSERT_EQ(Socket().GetPrologueEntry(), 0);
    // The answer below names another world than this one, so a type that is still 3 afterwards
    // proves that no world decision was made.
    world->SetWorldType(3);
    STCharacterInfoAnswer answer;
    answer.character.header.mapId = 10002;
    answer.character.level = 12;
    answer.character.ownText = "Server 1";  // a narrow text of 1 to 20 bytes
    answer.serverFlag = 5;
    DeliverRecord(3, 50, answer);
    EXPECT_TRUE(uitest::LogHas("receive_eSUB_CMD_CHARACTER_INFO_RES"));
    EXPECT_EQ(CGeneral::GetInstance().m_byServerFlag, 5);
    EXPECT_EQ(CPacketParser::GetInstance().GetMyCharInfo().level, 12);
    EXPECT_EQ(world->GetWorldType(), 3);
    EXPECT_STREQ(SceneManager::GetInstance().GetReservedSceneName().AsChar(), "");
    EXPECT_EQ(CPacketParser::GetInstance().m_iWorldEntered, 0) << "the record enters no world";
}

// A new character (the prologue answer) arriving in a district gets the
// intro-camera mark, which the play scene's activation turns into the
// district's intro camera; a selected character, a maze and an unchanged
// world do not.
TEST_F(FirstWorld, OnlyAPrologueEntryIntoANewDistrictMarksTheIntroCamera) {
    struct Case {
        const char* name;
        std::uint8_t entrySub;  // 21 the prologue, 20 the selection
        std::uint8_t worldType;
        std::int16_t worldId;
        int currentType;  // the handler's before
        bool marked;
    };
    const Case cases[] = {
        {"prologue into a district", 21, 0, 10001, 2, true},
        {"selection into a district", 20, 0, 10001, 2, false},
        {"prologue into a maze", 21, 1, 20001, 2, false},
        {"prologue, world unchanged", 21, 0, 10001, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qmtest::ScopedLocalPlayer player;
        g_spMainCamera = new CLogicCamera_cl();
        uitest::ResetParserSocket();
        // A current type of 2 differs from every answer, so the world changes. The last row uses
        // type 0 with id 10001, exactly what its answer names, and so nothing changes.
        world->SetWorldType(c.currentType);
        world->SetCurrentWorldId(10001);
        STWorldEnterAnswer entry;
        entry.head.serverAddress = "10.0.0.9";
        entry.head.serverPort = 25002;
        DeliverRecord(3, c.entrySub, entry);
        EXPECT_EQ(scene.IsPrologueEntered(), c.entrySub == 21);
        Socket().OnConnected();  // the game server answers: the lobby-entry flag is 1
        ASSERT_EQ(Socket().GetPrologueEntry(), 1);
        STCharacterInfoAnswer info;
        info.character.header.mapId = c.worldId;
        info.character.ownText = "Server 1";
        info.worldType = c.worldType;
        DeliverRecord(3, 50, info);
        EXPECT_EQ(player->m_bIntroCameraMark, c.marked);
        // The scene's prologue mark must be gone after every answer, also when the player got no
        // camera mark. Left set, it would count for the next character that enters.
        EXPECT_FALSE(scene.IsPrologueEntered()) << "the mark is given once";
        g_spMainCamera = nullptr;
        SceneManager::GetInstance().ReserveScene("");
    }
}

// Entering a character empties the alarms an earlier character left; the
// answer on a battle-zone connection leaves them.
TEST_F(FirstWorld, EnteringACharacterEmptiesTheAlarms) {
    TB_MESSAGENOTIFYER row{};
    row.key = 9;
    row.displayMode = 1;
    row.titleTextId = 1;
    row.messageTextId = 1;
    qmtest::LoadTableRows<TB_MESSAGENOTIFYER>({row});
    CGeneralMessageAlarmManager& alarms = CGeneralMessageAlarmManager::GetInstance();
    // The same answer is given twice, and only the kind of connection differs. The first pass has
    // a battle-zone connection and must keep the alarm; the second comes through a selection and
    // must empty the list.
    for (bool entered : {false, true}) {
        SCOPED_TRACE(entered);
        qmtest::ScopedLocalPlayer player;
        g_spMainCamera = new CLogicCamera_cl();
        uitest::ResetParserSocket();
        alarms.Init();
        alarms.AddAlarm(9, 3);
        ASSERT_EQ(alarms.GetAlarms().size(), 1u);
        if (entered) {
            STWorldEnterAnswer entry;
            entry.head.serverAddress = "10.0.0.9";
            entry.head.serverPort = 25002;
            DeliverRecord(3, 20, entry);
            Socket().OnConnected();
            ASSERT_EQ(Socket().GetPrologueEntry(), 1);
        } else {
            // A battle-zone connection: the lobby-entry flag is 0.
            Socket().ConnectGame("127.0.0.1", 25002, 0, CQMSocket::kPurposeBattleZone, 0);
            Socket().OnConnected();
            ASSERT_EQ(Socket().GetPrologueEntry(), 0);
        }
        STCharacterInfoAnswer info;
        info.character.header.mapId = 10001;
        info.character.ownText = "Server 1";
        DeliverRecord(3, 50, info);
        EXPECT_EQ(alarms.GetAlarms().empty(), entered);
        g_spMainCamera = nullptr;
        SceneManager::GetInstance().ReserveScene("");
    }
    alarms.Init();
    qmtest::LoadTableRows<TB_MESSAGENOTIFYER>({});
}

// The record is applied directly, with the flag that the world decision would return. Level, class
// and position are taken over in both cases, and the quest manager gets class and level as well;
// only the input lock depends on the flag.
TEST_F(FirstWorld, TheOwnPlayerTakesTheRecordAndIsLockedOnlyAfterAWorldChange) {
    for (bool changed : {false, true}) {
        SCOPED_TRACE(changed);
        qmtest::ScopedLocalPlayer player;
        g_spMainCamera = new CLogicCamera_cl();  // the camera the player gets
        CDebugLog::ClearAll();
        STMyCharInfoEx record;
        record.base.charClass = 3;
        record.level = 27;
        record.titlePrefix = 41;
        record.header.x = 12.0f;
        record.header.y = -4.0f;
        record.header.z = 7.5f;
        scene.ApplyOwnPlayer(record, 0, changed);
        EXPECT_EQ(player->GetLevel(), 27);
        EXPECT_EQ(player->GetTitle(0), 41);
        EXPECT_EQ(CQuestMgr::GetInstance().GetClass(), 3);
        EXPECT_EQ(CQuestMgr::GetInstance().GetPlayerLevel(), static_cast<std::uint32_t>(27));
        const hkvVec3& last = GameWorldManager::GetInstance().GetLastSettingPosition();
        EXPECT_FLOAT_EQ(last.x, 12.0f);
        EXPECT_FLOAT_EQ(last.z, 7.5f);
        EXPECT_TRUE(uitest::LogHas("SetLastSettingPosition( 12.00, -4.00, 7.50 )"));
        EXPECT_TRUE(player->GetLocationFlags() & VLocationSnapshot_cl::FLAG_REQUESTED);
        // Only the login scene's own bit is compared, so locks set by others don't affect the
        // result.
        EXPECT_EQ(player->GetInputLock() & LoginScene::kOwnInputLock, changed ? LoginScene::kOwnInputLock : 0u);
        EXPECT_EQ(uitest::LogHas("SetEnableInputProcess(FALSE) => from 'LoginScene::receive_eSUB_CMD_CHARACTER_INFO_RES"),
                  changed);
        g_spMainCamera = nullptr;
    }
}

// The own player keeps the answer's state byte and fashion values; a
// restricted character (administrator level above 0) cannot be hit and
// sends its receive options closed.
TEST_F(FirstWorld, TheOwnPlayerKeepsItsStateAndARestrictedOneTakesNothingIn) {
    for (const std::uint8_t restriction : {std::uint8_t{0}, std::uint8_t{1}}) {
        SCOPED_TRACE(static_cast<int>(restriction));
        qmtest::ScopedLocalPlayer player;
        COptionManager& options = COptionManager::GetInstance();
        CGameOption& game = options.m_Game;
        // Everything starts open, with 0 for the number options and true for friend requests. A
        // restricted character must turn them to 2 and false, and an unrestricted one must leave
        // them untouched and send no update.
        game.whisperMsgRecv = game.personalTradeRecv = game.partyInviteRecv = game.leagueInviteRecv = 0;
        game.myInfoPublic = 0;
        game.friendRequestRecv = true;
        CDebugLog::ClearAll();
        STMyCharInfoEx record;
        record.base.charClass = 3;
        record.adminLevel = restriction;
        record.ownValues[0] = 5;
        record.ownValues[1] = 6;
        record.ownValues[2] = 7;
        record.ownByte = 2;
        scene.ApplyOwnPlayer(record, 9, false);
        EXPECT_EQ(player->GetPlayerState(), 9);
        EXPECT_EQ(player->GetFashionPoint(0), 5);
        EXPECT_EQ(player->GetFashionPoint(2), 7);
        EXPECT_EQ(player->GetFashionBonus(), 2);
        const bool restricted = restriction > 0;
        EXPECT_EQ(player->IsImmunityStatus(4), restricted);
        const int closed = restricted ? 2 : 0;
        for (int value : {game.whisperMsgRecv, game.personalTradeRecv, game.partyInviteRecv, game.leagueInviteRecv,
                          game.myInfoPublic})
            EXPECT_EQ(value, closed);
        EXPECT_EQ(game.friendRequestRecv, !restricted);
        EXPECT_EQ(uitest::LogHas("eSUB_CMD_OPTION_UPDATE"), restricted);
    }
    COptionManager::GetInstance().m_Game.Reset();
}

// The own character's balances reach the player and the windows that show
// them with the answer: the inventory's money, soul points, ether and its two
// own values, the cube inventory's rows (four and one per bought row, twelve
// slots each) and the roulette's refreshes of those three currencies; a
// balance past the signed range is held at its top.
TEST_F(FirstWorld, TheBalancesAndTheCubeRowsReachThePlayerAndTheWindows) {
    struct Case {
        const char* name;
        std::uint64_t money, soulPoints, ether;
        std::uint8_t cubeRows;
        std::int64_t heldMoney;
        int rows, slots;
    };
    constexpr std::uint64_t kAllBits = ~std::uint64_t{0};
    // Two bought cube rows on top of the four fixed ones give 6 rows, and 6 times 12 are 72 slots;
    // with none bought it is 4 rows and 48 slots. Money of 2^64 - 1 would turn into -1 if it were
    // simply converted to a signed number, so it is held at INT64_MAX.
    const Case cases[] = {
        {"the sample's balances", 5000, 300, 7, 2, 5000, 6, 72},
        {"nothing bought, nothing held", 0, 0, 0, 0, 0, 4, 48},
        {"money of 2^64 - 1", kAllBits, 300, 7, 2, INT64_MAX, 6, 72},
    };
    ASSERT_NE(uitest::ShowPanel("InGamePanel_cl"), nullptr);
    InGamePanel_cl* panel = GetInGamePanel();
    ASSERT_NE(panel, nullptr);
    // The windows are fetched once and stay open over all rows. The row of zeros therefore also
    // proves that an answer overwrites the balances shown before instead of skipping empty ones.
    auto* inventory = panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
    auto* cube = panel->GetDialogAs<CubeInventoryDialog_cl>(CubeInventoryDialog_cl::kWindowIndex);
    ASSERT_TRUE(inventory && cube);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qmtest::ScopedLocalPlayer player;
        g_spMainCamera = new CLogicCamera_cl();
        uitest::ResetParserSocket();
        STWorldEnterAnswer entry;
        entry.head.serverAddress = "10.0.0.9";
        entry.head.serverPort = 25002;
        DeliverRecord(3, 20, entry);
        Socket().OnConnected();  // a selection connection: the answer runs every step
        ASSERT_EQ(Socket().GetPrologueEntry(), 1);
        STCharacterInfoAnswer info;
        info.character.header.mapId = 10001;
        info.character.ownText = "Server 1";
        info.character.money = c.money;
        info.character.soulPoints = c.soulPoints;
        info.character.ether = c.ether;
        info.character.inventorySizes[3] = c.cubeRows;
        info.character.ownValueA = 11;
        info.character.ownValueB = 12;
        // The counter runs on for as long as the manager lives, so only the difference counts: one
        // refresh each for money, soul points and ether.
        const int refreshes = CRouletteEventManager::GetInstance().GetDialogUpdateCount();
        DeliverRecord(3, 50, info);
        EXPECT_EQ(player->GetMoney(), c.heldMoney);
        EXPECT_EQ(player->GetSoulPoint(), static_cast<std::int64_t>(c.soulPoints));
        EXPECT_EQ(player->GetEther(), static_cast<std::int64_t>(c.ether));
        EXPECT_EQ(inventory->GetMoney(), c.heldMoney);
        EXPECT_EQ(inventory->GetSoulPoint(), static_cast<std::int64_t>(c.soulPoints));
        EXPECT_EQ(inventory->GetEther(), static_cast<std::int64_t>(c.ether));
        EXPECT_EQ(inventory->GetOwnValue(0), 11u);
        EXPECT_EQ(inventory->GetOwnValue(1), 12u);
        EXPECT_EQ(cube->GetOpenRows(), c.rows);
        EXPECT_EQ(cube->GetSlotCount(), c.slots);
        EXPECT_EQ(CRouletteEventManager::GetInstance().GetDialogUpdateCount(), refreshes + 3);
        g_spMainCamera = nullptr;
        SceneManager::GetInstance().ReserveScene("");
        // The answer has put the handler into district 10001. Another type makes the next row's
        // answer a world change again.
        world->SetWorldType(2);
    }
}

// The quick-menu switch (3, 84) is the server flag byte the own character's
// answer also carries: the later message holds.
TEST_F(LoginMessages, TheQuickMenuSwitchSetsTheServerFlag) {
    CGeneral& general = CGeneral::GetInstance();
    general.m_byServerFlag = 5;
    XPacket quickMenu(3, 84);
    quickMenu.Write<std::uint8_t>(1);
    quickMenu.Write<std::uint32_t>(0);
    Deliver(quickMenu);
    EXPECT_EQ(general.m_byServerFlag, 1);
    // A short body changes nothing.
    XPacket cut(3, 84);
    // The flag byte itself is complete here, and only the number behind it is missing. The flag
    // must still stay 1, so it may be stored only after the whole body has been read.
    cut.Write<std::uint8_t>(0);
    Deliver(cut);
    EXPECT_EQ(general.m_byServerFlag, 1);
    general.m_byServerFlag = 0;
}

// The scene accepts a command it has no handler for and opens no box. Deliver also checks that the
// packet is still in the snapshot for the scenes that come after.
TEST_F(LoginMessages, OtherMessagesAreIgnored) {
    XPacket other(9, 200);
    other.Write<std::int32_t>(1);
    Deliver(other);
    EXPECT_TRUE(Boxes().empty());
}

}  // namespace

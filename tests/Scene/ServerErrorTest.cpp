// Error replies: the log line, the cool-down release and the box each
// (main, sub, code) ends in, over a table of cases, with the login panel
// hosting the boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "GamePlugin/CDebugLog.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Manager/CMyRoomMgr.h"
#include "Manager/CParty.h"
#include "Network/CPacketParser.h"
#include "Network/RemoteSnapshot.h"
#include "Network/XPacket.h"
#include "Scene/AbstractScene.h"
#include "Scene/ServerErrorReplies.h"
#include "Support/TableRows.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "Support/LocalPlayer.h"
#include "UI/Framework/UIManager.h"
#include "../UI/UITestSupport.h"
#include "BoxRows.h"

namespace {



// A received frame: header, then main, sub, the code and the optional id.
std::vector<std::uint8_t> Frame(std::uint8_t main, std::uint8_t sub, std::uint16_t code,
                                std::optional<std::uint32_t> id) {
    // The code goes low byte first: 1234 is 0x04D2 and becomes D2 04. The id follows in the same
    // order as four bytes and is left out entirely when the case has none, which differs from an
    // id of 0.
    std::vector<std::uint8_t> body = {main, sub, static_cast<std::uint8_t>(code), static_cast<std::uint8_t>(code >> 8)};
    if (id)
        for (int shift = 0; shift < 32; shift += 8) body.push_back(static_cast<std::uint8_t>(*id >> shift));
    const std::size_t total = XPacket::kHeaderSize + body.size();
    // The total counts the header too. Five header bytes are written here, so the length is right
    // only as long as XPacket::kHeaderSize is 5.
    std::vector<std::uint8_t> frame = {0, 0, static_cast<std::uint8_t>(total), static_cast<std::uint8_t>(total >> 8), 1};
    frame.insert(frame.end(), body.begin(), body.end());
    return frame;
}

// Adds nothing to AbstractScene, so the tests see the error handling the scenes inherit.
class ErrorScene : public AbstractScene {
public:
    ErrorScene() : AbstractScene("ErrorScene") {}
};

struct ErrorCase {
    const char* name;
    std::uint8_t main;
    // The sub as replied, with bit 0x80 marking an error; the request's own sub is the lower seven
    // bits.
    std::uint8_t replySub;
    std::uint16_t code;
    std::optional<std::uint32_t> idAfterCode;
    const char* logLine;
    const char* boxLine;  // the box request's log text, or null for no box
    bool changingWorldAfter;
};

class ServerErrors : public uitest::UIManagerTest, public ::testing::WithParamInterface<ErrorCase> {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        // The placeholder in the body makes a filled-in name visible in the log: "Body Vela" with
        // one, "Body {0}" without.
        scenetest::LoadBoxRows({1234, 20030, 20031, 50023, 55035, 55044, 55056, 55057, 55106}, L"Body {0}");
        ASSERT_NE(uitest::ShowPanel("LoginPanel_cl"), nullptr);
        CDebugLog::ClearAll();
    }
    void TearDown() override {
        scenetest::UnloadBoxRows();
        g_bChangingWorld = false;
        UIManagerTest::TearDown();
    }
    // Delivers the reply to the observers in order, as the packet stage does.
    static void Deliver(XPacket& packet, std::vector<AbstractScene*> observers) {
        // One snapshot serves all observers, as the four game scenes hear the same reply; a later
        // observer must not open the box again.
        IRemoteSnapshot snapshot;
        snapshot.SetCurrent(&packet);
        for (AbstractScene* scene : observers) scene->OnServerError(snapshot, 0);
    }
    static std::vector<std::string> BoxLines() { return uitest::LogLinesWith("OpenMessageBox>> "); }
};

TEST_P(ServerErrors, LogsReleasesAndShowsTheRowsBox) {
    const ErrorCase& c = GetParam();
    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    // 0x85 & 0x7F gives 5, the sub the request was sent with. The cool-down is kept under that
    // one, so the release has to strip the error bit too.
    const std::uint8_t requestSub = c.replySub & 0x7F;
    socket.SetRequestCoolTime(c.main, requestSub, 30);
    // Set so that the rows which end a world request show it: they clear the flag, the others
    // leave it true.
    g_bChangingWorld = true;

    const std::vector<std::uint8_t> frame = Frame(c.main, c.replySub, c.code, c.idAfterCode);
    XPacket packet{std::span<const std::uint8_t>(frame)};
    ErrorScene first, second, third, fourth;
    Deliver(packet, {&first, &second, &third, &fourth});

    // Expected for all cases of the table, also for the ones that end without a box.
    EXPECT_FALSE(socket.IsRequestCoolTime(c.main, requestSub));
    EXPECT_TRUE(uitest::LogHas(c.logLine)) << c.logLine;
    const std::vector<std::string> boxes = BoxLines();
    if (c.boxLine) {
        // One box for four observers.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find(c.boxLine), std::string::npos) << boxes[0];
    } else {
        // boxes.front() is evaluated only when the check fails, and then there is a line to take.
        EXPECT_TRUE(boxes.empty()) << boxes.front();
    }
    EXPECT_EQ(g_bChangingWorld, c.changingWorldAfter);
}

// The log gives main, sub and code in hexadecimal: main 17 as 11, sub 0x95 without its error bit
// as 15, code 55044 as D704. The same code can end differently by request: 55035 shows its own box
// for (17, 2), but box 55057 for (4, 0x41) when the item has no name.
INSTANTIATE_TEST_SUITE_P(
    Rows, ServerErrors,
    ::testing::Values(
        ErrorCase{"Generic", 9, 0x85, 1234, {}, "Error: Main: 9,Sub: 5 ErrorCode: 4D2",
                  "box 1234 shown: \"Title\" \"Body {0}\"", true},
        ErrorCase{"ItemLogOnly", 8, 0x85, 1234, {}, "Error: Main: 8,Sub: 5 ErrorCode: 4D2", nullptr, true},
        ErrorCase{"ItemUpdateBox", 8, 0x95, 1234, {}, "Error: Main: 8,Sub:15", "box 1234 shown", true},
        ErrorCase{"PartyMemberUnknown", 4, 0x81, 55044, 77u, "ErrorCode:D704", "box 20030 shown", false},
        ErrorCase{"PartyMemberIdMissing", 4, 0x81, 55044, {}, "ErrorCode:D704", "box 20030 shown", false},
        ErrorCase{"WorldRequestGeneric", 17, 0x82, 55035, {}, "Error: Main:11,Sub: 2", "box 55035 shown", false},
        ErrorCase{"MazeItemWithoutName", 4, 0xC1, 55035, 9u, "Sub:41", "box 55057 shown", false},
        ErrorCase{"MazeItemMissing", 4, 0xC1, 55057, {}, "Sub:41", "box 55057 shown", false},
        ErrorCase{"ChannelChangeChatOnly", 241, 0x82, 50023, {}, "Error: Main:F1,Sub: 2", nullptr, true},
        ErrorCase{"ChannelChangeOther", 241, 0x82, 1234, {}, "Error: Main:F1,Sub: 2", "box 1234 shown", true},
        ErrorCase{"ForceLeaveItemZero", 46, 0x85, 55035, 0u, "Error: Main:2E,Sub: 5", "box 55035 shown", true},
        ErrorCase{"BlockListFull", 25, 0xA1, 55106, {}, "Error: Main:19,Sub:21",
                  "box 55106 shown: \"Title\" \"Body 50\"", true}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

// The names the closing boxes show: a party member's (never the own
// player's), an item's script name, the bracketed item of a force leave.
TEST_F(ServerErrors, NamesComeFromThePartyAndTheItemTables) {
    constexpr std::uint32_t kMember = 0x31, kOutsider = 0x32, kItem = 10, kScriptless = 11;
    qmtest::ScopedLocalPlayer me;
    const std::uint32_t own = me->GetID();
    SPartyInfo member;
    member.dwMemberID = kMember;
    std::copy_n(u"Vela", 4, member.strName);
    SPartyInfo self;
    self.dwMemberID = own;
    std::copy_n(u"Me", 2, self.strName);
    // The own player is in the party list too, so the "own id" case gets no name because the id is
    // the player's own, not because it is missing from the list.
    CParty::GetInstance().SetMemberList({member, self});
    TB_ITEM item{}, scriptless{};
    item.key = kItem;
    item.scriptId = 20;
    scriptless.key = kScriptless;
    // Script 21 gets no row, so this item exists but has no name, which for the maze ends like an
    // unknown item.
    scriptless.scriptId = 21;
    qmtest::LoadTableRows<TB_ITEM>({item, scriptless});
    TB_ITEM_SCRIPT script{};
    script.key = 20;
    script.markedText = L"Sword";
    qmtest::LoadTableRows<TB_ITEM_SCRIPT>({script});

    struct Case {
        const char* name;
        std::uint8_t main, replySub;
        std::uint16_t code;
        std::uint32_t id;
        const char* box;
    };
    // The id after the code names a party member or an item. An id without a name changes the box
    // for the party (20031 to 20030) and the maze (55035 to 55057); the force leave keeps its box
    // and leaves {0} unfilled.
    const Case cases[] = {
        {"member", 4, 0x81, 55044, kMember, "box 20031 shown: \"Title\" \"Body Vela\""},
        {"outsider", 4, 0x81, 55044, kOutsider, "box 20030 shown"},
        {"own id", 4, 0x81, 55044, own, "box 20030 shown"},
        {"maze item", 4, 0xC1, 55035, kItem, "box 55035 shown: \"Title\" \"Body Sword\""},
        {"maze item 55056", 4, 0xC1, 55056, kItem, "box 55056 shown: \"Title\" \"Body Sword\""},
        {"maze item without script", 4, 0xC1, 55035, kScriptless, "box 55057 shown"},
        {"force leave item", 46, 0x85, 55035, kItem, "box 55035 shown: \"Title\" \"Body [Sword]\""},
        {"force leave unknown item", 46, 0x85, 55035, 99, "box 55035 shown: \"Title\" \"Body {0}\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // BoxLines reads the log, so without this the boxes of earlier cases would be counted as
        // well.
        CDebugLog::ClearAll();
        const std::vector<std::uint8_t> frame = Frame(c.main, c.replySub, c.code, c.id);
        XPacket packet{std::span<const std::uint8_t>(frame)};
        ErrorScene scene;
        Deliver(packet, {&scene});
        const std::vector<std::string> boxes = BoxLines();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find(c.box), std::string::npos) << boxes[0];
    }
    CParty::GetInstance().SetMemberList({});
    qmtest::LoadTableRows<TB_ITEM>({});
    qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
}

// The rows' steps on the chat window, the local player and the managers.
TEST_F(ServerErrors, RowsTellTheChatAndReleaseThePlayersWaits) {
    constexpr std::uint16_t kCode = 7777;
    // Adds chat texts to the box rows: code 50023 ends in text 4029, while kCode has a text under
    // its own number.
    scenetest::LoadBoxRows({1234, 50023, kCode}, L"Body {0}",
                           {uitest::TextRow(4029, L"Channel busy"), uitest::TextRow(kCode, L"Code text")});
    ChattingDialog_cl* chat = FindInGameDialog<ChattingDialog_cl>();
    ASSERT_NE(chat, nullptr);
    qmtest::ScopedLocalPlayer me;
    struct Case {
        const char* name;
        std::uint8_t main, replySub;
        std::uint16_t code;
        const wchar_t* chatLine;  // null: none
        bool box;
    };
    // Box and chat line are decided separately: the world entry with 50023 gives both, the channel
    // change only the line, the item move only the box.
    const Case cases[] = {
        {"channel change busy", 241, 0x82, 50023, L"Channel busy", false},
        {"world entry busy", 4, 0x81, 50023, L"Channel busy", true},
        {"chat", 7, 0x85, kCode, L"Code text", true},
        {"other event", 42, 0x81, kCode, L"Code text", true},
        {"item use", 8, 0x91, kCode, L"Code text", false},
        {"item move", 8, 0x82, kCode, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chat->ClearLines();
        CDebugLog::ClearAll();
        me->SetUIInputLock(false);
        const std::vector<std::uint8_t> frame = Frame(c.main, c.replySub, c.code, {});
        XPacket packet{std::span<const std::uint8_t>(frame)};
        ErrorScene scene;
        Deliver(packet, {&scene});
        std::vector<std::wstring> lines;
        for (const auto& line : chat->GetLines()) lines.push_back(line.text);
        // Compared as a whole list, so a line written twice would fail as well.
        EXPECT_EQ(lines, c.chatLine ? std::vector<std::wstring>{c.chatLine} : std::vector<std::wstring>{});
        EXPECT_EQ(BoxLines().size(), c.box ? 1u : 0u);
    }
    // The item use also gives the window input back.
    me->SetUIInputLock(false);
    const std::vector<std::uint8_t> itemUse = Frame(8, 0x91, kCode, {});
    XPacket itemUsePacket{std::span<const std::uint8_t>(itemUse)};
    ErrorScene scene;
    Deliver(itemUsePacket, {&scene});
    EXPECT_EQ(me->GetInputLock() & CMyPlayer::kUIInputLock, 0u);

    // The waits the requests set on the player and the room manager.
    me->SetMoveSync(false);
    // The player's values start as the opposite of what is checked after the replies, so a reply
    // that does nothing is noticed.
    me->SetSocialItemReady(false);
    me->SetRoomObjectInUse(true);
    me->SetLastEscapeRequestTime(12.0f);
    CMyRoomMgr::GetInstance().SetEnterCoolTime(true);
    // The subs carry the error bit, so 0xB3 is request 51, 0xA4 is 36, 0xA2 is 34 and 0x91 is 17,
    // the numbers named at the checks. The int pairs are narrowed to bytes when the frame is
    // built.
    for (const auto& [main, sub] : {std::pair{4, 0xB3}, {17, 0xA4}, {45, 0x81}, {38, 0xA2}, {38, 0x91}}) {
        const std::vector<std::uint8_t> frame = Frame(static_cast<std::uint8_t>(main), static_cast<std::uint8_t>(sub), 1234, {});
        XPacket packet{std::span<const std::uint8_t>(frame)};
        Deliver(packet, {&scene});
    }
    EXPECT_EQ(me->GetLastEscapeRequestTime(), 0.0f);  // (4, 51)
    EXPECT_TRUE(me->IsMoveSync());                   // (17, 36)
    EXPECT_TRUE(me->IsSocialItemReady());            // (45, any)
    EXPECT_FALSE(me->IsRoomObjectInUse());           // (38, 34)
    EXPECT_TRUE(CMyRoomMgr::GetInstance().IsInEnterCoolTime());  // (38, 17): 3 s from now
}

// An error reply to either transport request ends the player's transport
// wait and gives the input back.
TEST_F(ServerErrors, TransportRepliesEndTheTransportWait) {
    scenetest::LoadBoxRows({1234}, L"Body {0}", {});
    qmtest::ScopedLocalPlayer me;
    // These are the error replies to the requests (4, 64) and (5, 22).
    for (const auto& [main, sub] : {std::pair{4, 0xC0}, {5, 0x96}}) {
        SCOPED_TRACE(main);
        me->SetTransportRequested(true);
        // A requested transport locks the input; without this check of the start, the last check
        // of the loop could pass without any release.
        ASSERT_TRUE(me->IsInputLocked());
        const std::vector<std::uint8_t> frame =
            Frame(static_cast<std::uint8_t>(main), static_cast<std::uint8_t>(sub), 1234, {});
        XPacket packet{std::span<const std::uint8_t>(frame)};
        ErrorScene scene;
        Deliver(packet, {&scene});
        EXPECT_FALSE(me->IsTransportRequested());
        EXPECT_EQ(me->GetInputLock() & CMyPlayer::kUIInputLock, 0u);
    }
}

// A visible tower entry window takes the world request's reply alone: its
// box and nothing of the world request's clean-up.
TEST_F(ServerErrors, AVisibleTowerEntryWindowTakesTheWorldRequestsReply) {
    InGamePanel_cl* panel = GetInGamePanel();
    ASSERT_NE(panel, nullptr);
    struct TowerEntry : QuillmarchUIBase_cl {
        const char* GetClassName() const override { return "InfiniteTowerEnterUI_cl"; }
        bool IsVisible() override { return visible; }
        bool visible = true;
    };
    auto* tower = new TowerEntry;
    // The test never deletes the window, which goes to the panel here; it keeps the pointer to
    // switch the visibility.
    ASSERT_TRUE(panel->SetInGameUI(127, tower));
    for (const bool visible : {true, false}) {
        SCOPED_TRACE(visible);
        tower->visible = visible;
        CDebugLog::ClearAll();
        // The flag tells the two paths apart: with the window visible it stays true, since the
        // world request's clean-up is skipped; hidden, the same reply clears it. The box comes in
        // both.
        g_bChangingWorld = true;
        const std::vector<std::uint8_t> frame = Frame(4, 0x81, 1234, {});
        XPacket packet{std::span<const std::uint8_t>(frame)};
        ErrorScene scene;
        Deliver(packet, {&scene});
        const std::vector<std::string> boxes = BoxLines();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find("box 1234 shown"), std::string::npos);
        EXPECT_EQ(g_bChangingWorld, visible);
    }
    // The tower chapter's refusal always shows its box.
    CDebugLog::ClearAll();
    // The last pass left the window hidden, so this box comes without a visible tower window.
    const std::vector<std::uint8_t> frame = Frame(40, 0x82, 1234, {});
    XPacket packet{std::span<const std::uint8_t>(frame)};
    ErrorScene scene;
    Deliver(packet, {&scene});
    EXPECT_EQ(BoxLines().size(), 1u);
}

TEST_F(ServerErrors, NoMessageOrNoErrorBitDoesNothing) {
    ErrorScene scene;
    IRemoteSnapshot empty;
    // The snapshot holds no packet, so the handler has to check for one before reading main and
    // sub.
    scene.OnServerError(empty, 0);
    // Sub 0x05 is the ordinary reply to request 5; without 0x80 it is no error, whatever the code
    // field holds.
    const std::vector<std::uint8_t> frame = Frame(9, 0x05, 1234, {});
    XPacket plain{std::span<const std::uint8_t>(frame)};
    Deliver(plain, {&scene});
    EXPECT_FALSE(uitest::LogHas("Error: Main"));
    EXPECT_TRUE(BoxLines().empty());
}

TEST_F(ServerErrors, EveryRowMatchesItsOwnMainAndStepIsNamed) {
    for (const ServerErrorReplies::Row& row : ServerErrorReplies::Rows()) {
        ASSERT_NE(row.stepName, nullptr);
        EXPECT_STRNE(row.stepName, "");
        // A 0 in the first place of codes or subs means the row takes any value, so 1 serves as a
        // sample. mains is used as it is: a row names a main of its own, and 200 must match none.
        const std::uint16_t code = row.codes[0] ? row.codes[0] : 1;
        const std::uint8_t sub = row.subs[0] ? row.subs[0] : 1;
        EXPECT_TRUE(ServerErrorReplies::Matches(row, row.mains[0], sub, code)) << row.stepName;
        EXPECT_FALSE(ServerErrorReplies::Matches(row, 200, sub, code)) << row.stepName;
    }
}

TEST_F(ServerErrors, TheAnswerAllowsInputAgainOnceLockEightGoesWhateverTheButton) {
    struct Case {
        const char* name;
        std::uint32_t locks;
        std::uint32_t after;
        bool inputAllowed;
    };
    // Locks are bits. 8 | 2 is 10; the answer takes 8 away and leaves 2, so input stays barred.
    // Where 8 was not set, as with lock 1, the locks stay as they were.
    const Case cases[] = {
        {"lock 8 alone", 8, 0, true},
        {"lock 8 with lock 2 kept", 8 | 2, 2, false},
        {"lock 8 clear: nothing changes", 1, 1, false},
        {"no lock", 0, 0, true},
    };
    for (int button : {0, 1, 2}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.name << ", button " << button);
            qmtest::ScopedLocalPlayer player;
            if (c.locks) player->AddInputLock(c.locks);
            ServerErrorReplies::ReleaseInputLockAnswer(button);
            EXPECT_EQ(player->GetInputLock(), c.after);
            EXPECT_EQ(player->GetEnableInputProcess(), c.inputAllowed);
        }
    }
}

TEST_F(ServerErrors, RefusedMiniGamePlaysAreRowsThatGoOnToTheCodeLine) {
    for (std::uint8_t sub : {53, 57}) {
        bool found = false;
        for (const ServerErrorReplies::Row& row : ServerErrorReplies::Rows()) {
            // More than one row can match the same reply, so the search runs through all of them
            // and goes by the step's name.
            if (!ServerErrorReplies::Matches(row, 42, sub, 60002)) continue;
            if (std::string(row.stepName) == "MiniGameRefused") {
                found = true;
                // Then::Next lets the rows after this one still see the reply; ending here would
                // keep the code's own line from being shown.
                EXPECT_EQ(row.then, ServerErrorReplies::Then::Next);
            }
        }
        EXPECT_TRUE(found) << int(sub);
    }
}

TEST_F(ServerErrors, TheAnswerReleasesOnlyTheRequestLock) {
    {
        // The inner block ends the player's life before the last call, which therefore runs
        // without a local player. 8 | 1 is 9, and 1 remains.
        qmtest::ScopedLocalPlayer player;
        player->AddInputLock(8 | 1);
        ServerErrorReplies::ReleaseInputLockAnswer(0);
        EXPECT_EQ(player->GetInputLock(), 1u);
    }
    // Without a local player the answer does nothing.
    ServerErrorReplies::ReleaseInputLockAnswer(0);
}

}  // namespace

// The auto-word messages the client posts to the group chat on play events
// (who may send, which chat type, the banned-word mask, the cut to the
// record's text and the log line), the chat line colour texts and the
// stored chat window position.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "LoopbackServer.h"
#include "Manager/CForceMgr.h"
#include "Manager/COptionManager.h"
#include "Manager/CParty.h"
#include "Support/LocalPlayer.h"
#include "Support/ParserSocket.h"
#include "Support/TableRows.h"
#include "Support/TestSupport.h"
#include "Table/Rows/TB_CHATTINGFILTER.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/UITestSupport.h"

namespace auto_word_message_test {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Fixture that gives each test a local player, a loopback server joined to the parser socket, and
// default options, party and force. Those last three are singletons shared by the whole process,
// so they are put back to defaults before and after a test; otherwise a force id or option left by
// one test would decide whether the next one may send.
class AutoWord : public uitest::UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        // The optional delays the player until the base fixture is up. TearDown resets it after
        // the base TearDown, so the player is still there while the UI is taken down.
        me.emplace();
        Options() = COptionManager();
        CParty::GetInstance() = CParty();
        CForceMgr::GetInstance().SetForceId(0);
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
    }
    void TearDown() override {
        // The client end is dropped before the server stops, the reverse of SetUp, where the
        // server has to listen before the socket can connect.
        qmtest::ResetParserSocket();
        server.Stop();
        CParty::GetInstance() = CParty();
        CForceMgr::GetInstance().SetForceId(0);
        Options() = COptionManager();
        qmtest::LoadTableRows<TB_CHATTINGFILTER>({});
        UIManagerTest::TearDown();
        me.reset();
    }
    static COptionManager& Options() { return COptionManager::GetInstance(); }
    // A party of the local player and one other member in that state.
    void JoinParty(int otherState) {
        // The member list holds just the other player; the local player appears only as the leader
        // id. Whether the party lets a message out then hangs on otherState alone.
        SPartyInfo other;
        other.dwKind = SPartyInfo::kKindPlayer;
        other.dwMemberID = 4242;
        other.nDisplayState = otherState;
        CParty::GetInstance().SetMemberList({other});
        CParty::GetInstance().SetPartyLeaderID((*me)->GetID());
    }
    // The chat requests the server got since the last call.
    std::vector<Bytes> TakeChatRequests(std::size_t expected) {
        // Frames pile up in the server, so the wait is for a total: with seen at 3 and one request
        // expected it waits for 4 frames, up to 5 s. With none expected it gives a stray frame 200
        // ms to arrive and requires that it doesn't.
        if (expected > 0) EXPECT_TRUE(server.WaitForFrames(seen + expected, 5000));
        else EXPECT_FALSE(server.WaitForFrames(seen + 1, 200));
        std::vector<Bytes> bodies;
        const auto frames = server.GetFrames();
        // Starting at seen leaves out frames of earlier calls, and the size check comes before the
        // two id bytes are read.
        for (std::size_t i = seen; i < frames.size(); ++i)
            if (frames[i].body.size() >= 2 && frames[i].body[0] == 7 && frames[i].body[1] == 1)
                bodies.push_back(frames[i].body);
        // Frames of other kinds are passed over too; if they weren't counted here, the next wait
        // would be met by old frames.
        seen = frames.size();
        return bodies;
    }
    // (7, 1): the chat type, the text's byte count and UTF-16 units, no links.
    static Bytes ChatRequest(std::uint8_t type, const std::u16string& text) {
        // The count is in bytes, low byte first: "hello" has 5 units, so 10 bytes, written 0A 00,
        // then 68 00 65 00 and so on. The closing 0 is the link count.
        const std::size_t bytes = text.size() * 2;
        Bytes body{7, 1, type, static_cast<std::uint8_t>(bytes & 0xFF), static_cast<std::uint8_t>(bytes >> 8)};
        for (char16_t unit : text) {
            body.push_back(static_cast<std::uint8_t>(unit & 0xFF));
            body.push_back(static_cast<std::uint8_t>(unit >> 8));
        }
        body.push_back(0);
        return body;
    }

    std::optional<qmtest::ScopedLocalPlayer> me;
    qmloop::LoopbackServer server;
    std::size_t seen = 0;
};

TEST_F(AutoWord, OnlyAnEligiblePlayerWithTheOptionOnSendsAndTheShowSettingPicksTheType) {
    struct Case {
        const char* name;
        int party;  // -1 none, else the other member's state
        bool force;
        int useAutoWord;
        int autoWordShow;
        int event;
        const wchar_t* message;
        int type;  // -1: nothing sent
    };
    // Compare the rows with "in a force", which sends type 3. useAutoWord 0 means on and 1 off;
    // autoWordShow 1 gives type 1, while 0 and 2 give type 3. Events 8 and 9 sit on either side of
    // the upper limit.
    const Case cases[] = {
        {"alone", -1, false, 0, 0, 2, L"hello", -1},
        {"in a force", -1, true, 0, 0, 2, L"hello", 3},
        {"the other member elsewhere", 2, false, 0, 0, 2, L"hello", -1},
        {"the other member in state 1", 1, false, 0, 0, 2, L"hello", 3},
        {"a party decides, not the force", 2, true, 0, 0, 2, L"hello", -1},
        {"switched off", -1, true, 1, 0, 2, L"hello", -1},
        {"an empty message", -1, true, 0, 0, 4, L"", -1},
        {"shown to the sender", -1, true, 0, 1, 2, L"hello", 1},
        {"show setting 2", -1, true, 0, 2, 2, L"hello", 3},
        {"event 8", -1, true, 0, 0, 8, L"hello", 3},
        {"an event outside 0-8", -1, true, 0, 0, 9, L"hello", -1},
        {"a negative event", -1, true, 0, 0, -1, L"hello", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CParty::GetInstance() = CParty();
        if (c.party >= 0) JoinParty(c.party);
        CForceMgr::GetInstance().SetForceId(c.force ? 1 : 0);
        CChattingOption& chat = Options().m_Chat;
        chat.useAutoWord = c.useAutoWord;
        chat.autoWordShow = c.autoWordShow;
        // Filling the slots with "other" makes a read from the wrong slot visible: the server
        // would get "other" where "hello" is expected.
        for (std::wstring& message : chat.autoWordMessages) message = L"other";
        // Events 9 and -1 are passed to SendAutoWordMessage as they are but must not index the
        // message list here.
        if (c.event >= 0 && c.event < COptionManager::kAutoWordCount) chat.autoWordMessages[c.event] = c.message;
        Options().SendAutoWordMessage(c.event);
        const std::vector<Bytes> sent = TakeChatRequests(c.type < 0 ? 0 : 1);
        if (c.type < 0) {
            EXPECT_TRUE(sent.empty());
        } else {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0], ChatRequest(static_cast<std::uint8_t>(c.type), u"hello"));
        }
    }
    // Every request is kept in order, sent or not.
    EXPECT_EQ(Options().GetAutoWordEvents().size(), std::size(cases));
}

// A long run keeps only the most recent requests: the history never grows
// past its bound.
TEST_F(AutoWord, TheRequestHistoryKeepsOnlyTheMostRecent) {
    Options().ClearAutoWordEvents();
    const int total = static_cast<int>(COptionManager::kAutoWordHistory) * 3;
    // No party and no force is set, so nothing goes out; the requests are recorded all the same,
    // which is what fills the history.
    for (int i = 0; i < total; ++i) Options().SendAutoWordMessage(i % COptionManager::kAutoWordCount);
    const std::vector<int>& events = Options().GetAutoWordEvents();
    ASSERT_EQ(events.size(), COptionManager::kAutoWordHistory);
    EXPECT_EQ(events.back(), (total - 1) % COptionManager::kAutoWordCount);
    // The oldest request kept has loop number total minus the bound. With a bound of 50 and 9
    // events, for example, total is 150, the front is 100 % 9 = 1 and the back 149 % 9 = 5.
    EXPECT_EQ(events.front(), (total - static_cast<int>(COptionManager::kAutoWordHistory)) % COptionManager::kAutoWordCount);
    Options().ClearAutoWordEvents();
}

TEST_F(AutoWord, BannedWordsAreMaskedTheTextIsCutAtACharacterAndTheLogTakesItAsAnArgument) {
    CForceMgr::GetInstance().SetForceId(1);
    CChattingOption& chat = Options().m_Chat;
    qmtest::LoadTableRows<TB_CHATTINGFILTER>({TB_CHATTINGFILTER{1, L"badword"}});

    ASSERT_NE(uitest::ShowPanel("InGamePanel_cl"), nullptr);  // it holds the chat window
    ChattingDialog_cl* chatWindow = FindInGameDialog<ChattingDialog_cl>();
    ASSERT_NE(chatWindow, nullptr);
    chatWindow->LoadBadWords();  // the words as the table now holds them
    // The table holds "badword" in lower case, so the mask has to match without regard to case.
    // Seven letters become seven stars and the text keeps its length.
    chat.autoWordMessages[0] = L"a BadWord here";
    Options().SendAutoWordMessage(0);
    std::vector<Bytes> sent = TakeChatRequests(1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], ChatRequest(3, u"a ******* here"));
    // The option's own text stays as it was.
    EXPECT_EQ(chat.autoWordMessages[0], L"a BadWord here");

    // 49 letters and a character outside the basic plane: all 51 units, the
    // pair little-endian.
    chat.autoWordMessages[1] = std::wstring(49, L'a') + L"\U0001F600";
    Options().SendAutoWordMessage(1);
    sent = TakeChatRequests(1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], ChatRequest(3, std::u16string(49, u'a') + u"\U0001F600"));
    // The offset skips two id bytes, the type, two count bytes and 49 letters of two bytes each.
    // U+1F600 is the pair D83D DE00, so its first unit arrives as 3D, D8.
    EXPECT_EQ(sent[0][2 + 1 + 2 + 98], 0x3D);
    EXPECT_EQ(sent[0][2 + 1 + 2 + 99], 0xD8);

    // A text longer than 255 units is cut before a pair that would not fit.
    chat.autoWordMessages[2] = std::wstring(254, L'b') + L"\U0001F600" + L"ccc";
    Options().SendAutoWordMessage(2);
    sent = TakeChatRequests(1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], ChatRequest(3, std::u16string(254, u'b')));

    // A message that looks like a format reaches the log as it stands.
    CDebugLog::ClearAll();
    chat.autoWordMessages[3] = L"%s%n%d";
    Options().SendAutoWordMessage(3);
    sent = TakeChatRequests(1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], ChatRequest(3, u"%s%n%d"));
    EXPECT_TRUE(uitest::LogHas("Send Auto Word Message[3] : %s%n%d\\n"));
}

TEST_F(AutoWord, ColourTextsAreSixHexDigitsOfTheMappedColour) {
    CChattingOption& chat = Options().m_Chat;
    // Colour i repeats its own index, so the hex text tells which slot was read: 030303 is slot 3.
    // Slot 0 gets a colour of its own, since 000000 would say little.
    for (int i = 0; i < CChattingOption::kChatColorCount; ++i) chat.chatColors[i] = 0x010101u * static_cast<std::uint32_t>(i);
    chat.chatColors[0] = 0xFF8000;
    for (int i = 0; i < CChattingOption::kSystemColorCount; ++i) chat.systemColors[i] = 0x0A0B0Cu + static_cast<std::uint32_t>(i);
    struct Case {
        int type;
        const wchar_t* text;
    };
    // Types 3 and 15 share slot 1. A type without a colour leaves the caller's text untouched,
    // which "kept" shows.
    const Case chatCases[] = {{1, L"FF8000"}, {3, L"010101"}, {15, L"010101"}, {4, L"020202"}, {5, L"030303"},
                              {7, L"040404"}, {8, L"050505"}, {2, L"kept"},    {6, L"kept"},   {0, L"kept"},
                              {16, L"kept"},  {-1, L"kept"}};
    for (const Case& c : chatCases) {
        std::wstring out = L"kept";
        Options().GetChatColorHex(c.type, out);
        EXPECT_EQ(out, c.text) << c.type;
    }
    const Case systemCases[] = {{0, L"0A0B0C"}, {4, L"0A0B10"}, {5, L"kept"}, {-1, L"kept"}};
    for (const Case& c : systemCases) {
        std::wstring out = L"kept";
        Options().GetSystemMessageColorHex(c.type, out);
        EXPECT_EQ(out, c.text) << c.type;
    }
}

TEST_F(AutoWord, TheSameChatWindowPositionIsNotWrittenAgain) {
    qmtest::TempDir root;
    qmtest::ScopedCurrentDirectory cwd(root.path());
    std::filesystem::create_directory(root / "UserData");
    // The file goes to this test's own root, never the sample's.
    CGeneral* configuration = COptionManager::GetConfiguration();
    if (configuration) COptionManager::UnregisterOptions(configuration);
    // The destructor registers the configuration again even when an ASSERT ends the test early.
    // Being declared after the directory objects, it runs before they are undone.
    struct Restore {
        CGeneral* configuration;
        ~Restore() {
            if (configuration) COptionManager::RegisterOptions(configuration);
        }
    } restore{configuration};
    const std::string file = COptionManager::GetCurrentUserOptionPath();
    // The path must be root/UserData/file. This is checked before the first save, so a wrong path
    // stops the test before anything is written.
    ASSERT_TRUE(std::filesystem::equivalent(std::filesystem::path(file).parent_path().parent_path(), root.path()));
    Options().SetChatWindowPosition(12.5f, 40.0f);
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_NE(qmtest::ReadFile(file).find("ChattingUIPosX"), std::string::npos);
    std::filesystem::remove(file);
    // The file was just removed, so its absence afterwards shows that an equal position is not
    // saved. Changing y alone, from 40 to 41, is enough to write again.
    Options().SetChatWindowPosition(12.5f, 40.0f);
    EXPECT_FALSE(std::filesystem::exists(file));
    Options().SetChatWindowPosition(12.5f, 41.0f);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(Options().m_Chat.windowY, 41.0f);
}

}  // namespace

}  // namespace auto_word_message_test

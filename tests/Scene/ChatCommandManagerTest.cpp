// The "/" chat commands: how a line is split and looked up in the command
// table, the default handling (chat for ordinary players, a game-master
// command for players with the rights), and the operator and tool commands,
// observed on the wire (loopback server), in the chat window's lines, on the
// in-game panel, the main camera and the deferred-packet switch.
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "../UI/UITestSupport.h"
#include "Camera/CLogicCamera_cl.h"
#include "Combat/VDamageVisualizer.h"
#include "Engine/TextConvert.h"
#include "Engine/VisGame.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/AppearanceJournal.h"
#include "GamePlugin/GamePlugin.h"
#include "System/LoadTimeObjects.h"
#include "LoopbackServer.h"
#include "Manager/CAsyncPacketProcessManager.h"
#include "Manager/CChatCommandManager.h"
#include "Manager/COptionManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "GameObject/Objects/CBatchObject.h"
#include "Scene/GameTestingSuit.h"
#include "Scene/WorldResourceHandler.h"
#include "Support/LocalPlayer.h"
#include "Support/ParserSocket.h"
#include "Support/TableRows.h"
#include "Support/TestSupport.h"
#include "System/CGameServerTimeManager.h"
#include "System/General.h"
#include "Table/Rows/TB_CHATTINGCOMMAND.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_MYROOM_FURNITURE.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Hud/HelpDialog_cl.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"

namespace {

using Chat = CChatCommandManager;

// Fills the five word slots from the list and puts "-" into the rest, which the lookup treats as
// empty. Words past the fifth are left out. The position matters: Command(7, 3, {gm, notice,
// announce}) has "notice" in slot 1, the word sent to the server.
TB_CHATTINGCOMMAND Command(std::uint32_t id, std::int8_t level, std::vector<std::wstring> words) {
    TB_CHATTINGCOMMAND row{};
    row.key = id;
    row.requiredGmLevel = level;
    for (std::size_t i = 0; i < 5; ++i) row.commands[i] = i < words.size() ? words[i] : L"-";
    return row;
}

// ---- splitting and lookup -------------------------------------------------

struct SplitCase {
    const wchar_t* line;
    std::vector<std::wstring> tokens;
};

TEST(ChatCommandSplit, TokensAtBlanksOnlyUpToTheFirstLineBreak) {
    // Runs of blanks count as one separator, and blanks at either end make no token. The line ends
    // at its first carriage return or line feed, so a line that begins with one gives no tokens
    // even though "/a" follows.
    const SplitCase cases[] = {
        {L"/w  Name   hello  there ", {L"/w", L"Name", L"hello", L"there"}},
        {L"   /party", {L"/party"}},
        {L"/item 5\r\n", {L"/item", L"5"}},
        {L"/a b\nc d", {L"/a", L"b"}},
        {L"/a\tb c", {L"/a\tb", L"c"}},  // a tab is not a separator
        {L"     ", {}},
        {L"\r\n/a", {}},
    };
    for (const SplitCase& c : cases) EXPECT_EQ(Chat::Tokenize(c.line), c.tokens) << TextConvert::WideToUtf8(c.line);
}

TEST(ChatCommandSplit, ALineIsLookedAtWithinTheWorkingBuffer) {
    // The line is 305 units long and is cut to kBufferUnits - 1. Five of those units are "/say ",
    // and the second token gets what remains. An overlong word is shortened, not refused.
    std::wstring line = L"/say " + std::wstring(300, L'x');
    const auto tokens = Chat::Tokenize(line);
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[1].size(), Chat::kBufferUnits - 1 - 5);
}

TEST(GmBatchFileSplit, EveryLineEndEndsALineAndLongLinesAreLeftOut) {
    struct Case {
        std::string content;
        std::vector<std::wstring> commands;
        std::vector<int> tooLong;
    };
    // A command may be 255 units long and "/item 1 " takes 8 of them, which leaves 247 for the
    // line. One more digit makes 256, so that line is left out and its number, counted from 1,
    // goes into tooLong.
    const std::string fits(247, '5');
    // The last case has a zero character inside the line. The lengths are given by hand because a
    // plain literal would end there: 4 bytes go in, and 8 + 3 = 11 units come out. The literal is
    // split after \0 so that the 2 is not read as part of the octal escape.
    const Case cases[] = {
        {"1 2\n3 4", {L"/item 1 1 2", L"/item 1 3 4"}, {}},
        {"1 2\r\n3 4\r\n", {L"/item 1 1 2", L"/item 1 3 4"}, {}},
        {"1 2\r3 4\r", {L"/item 1 1 2", L"/item 1 3 4"}, {}},  // lone carriage returns
        {"1\r\r\n2", {L"/item 1 1", L"/item 1 2"}, {}},        // an empty line between
        {"\n\n\n", {}, {}},
        {"", {}, {}},
        {fits + "\n" + fits + "5\n9", {L"/item 1 " + std::wstring(fits.begin(), fits.end()), L"/item 1 9"}, {2}},
        {std::string("1\0" "2\n", 4), {std::wstring(L"/item 1 1\0" L"2", 11)}, {}},
    };
    for (const Case& c : cases) {
        const GmBatchFile::Commands batch = GmBatchFile::Split(c.content);
        EXPECT_EQ(batch.commands, c.commands) << c.content.size();
        EXPECT_EQ(batch.tooLong, c.tooLong) << c.content.size();
    }
}

class ChatCommandLookup : public ::testing::Test {
protected:
    // The command table is global, so it is emptied for the tests that follow.
    void TearDown() override { qmtest::LoadTableRows<TB_CHATTINGCOMMAND>({}); }
};

TEST_F(ChatCommandLookup, WordsOfTheTableFindTheirRowAndSlot) {
    // "whisper" stands in both of the first two rows to show which one wins, and the "-" in the
    // middle of row 5 shows that a gap does not end the search. The upper-case W is there for the
    // comparison of case.
    qmtest::LoadTableRows<TB_CHATTINGCOMMAND>({Command(5, 0, {L"\uADD3", L"W", L"-", L"whisper"}),
                                               Command(100, 0, {L"invite", L"whisper"}), Command(1001, 0, {L"dance"})});
    struct Case {
        const wchar_t* word;
        int id;
        int index;
    };
    // Each case gives the row's id and the slot the word was found in. A word that is not found
    // gives id 0 and slot -1. The two words with id 1999 are known without a row, so they have an
    // id but no slot.
    const Case cases[] = {
        {L"/w", 5, 1},        // the table's word is lower-cased for the comparison
        {L"/whisper", 5, 3},  // the first matching row wins
        {L"/\uADD3", 5, 0},
        {L"/invite", 100, 0},
        {L"/-", 0, -1},  // "-" is an empty slot, never a word
        {L"/", 0, -1},
        {L"w", 0, -1},         // without its "/"
        {L"/stop", 1999, -1},  // no row claims "stop"
        {L"/\uBA48\uCDA4", 1999, -1},
        {L"", 0, -1},
    };
    for (const Case& c : cases) {
        // Reset for each case, so a slot found by the case before cannot pass for this one's.
        int index = -1;
        EXPECT_EQ(Chat::FindCommand(c.word, index), c.id) << TextConvert::WideToUtf8(c.word);
        EXPECT_EQ(index, c.index) << TextConvert::WideToUtf8(c.word);
    }
}

TEST_F(ChatCommandLookup, StopIsARowsWordWhenARowClaimsIt) {
    // The rows are searched before the built-in word: with "stop" in row 1005 the answer is that
    // row and slot 0, not 1999 and -1.
    qmtest::LoadTableRows<TB_CHATTINGCOMMAND>({Command(1005, 0, {L"stop"})});
    int index = -1;
    EXPECT_EQ(Chat::FindCommand(L"/stop", index), 1005);
    EXPECT_EQ(index, 0);
}

// ---- running lines --------------------------------------------------------

class ChatCommandTest : public uitest::UIManagerTest {
protected:
    // The server has to listen before the socket connects, and the chat lines need the in-game
    // panel with its chat dialog. Tests start as an ordinary player, level 0, and raise the level
    // themselves.
    void SetUp() override {
        UIManagerTest::SetUp();
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        SetMyPlayer(player.get());
        uitest::ShowPanel("InGamePanel_cl");
        ASSERT_TRUE(IsInGamePanelCurrent());
        ASSERT_NE(FindInGameDialog<ChattingDialog_cl>(), nullptr);
        SetGameMaster(0);
        // The levels differ on purpose: a test picks one just below, at or above the row's to see
        // which way a line goes. Rows with one word have "-" in slot 1.
        qmtest::LoadTableRows<TB_CHATTINGCOMMAND>({
            Command(2, 0, {L"two"}),
            Command(7, 3, {L"gm", L"notice", L"announce"}),
            Command(2000, 0, {L"ui"}),
            Command(10001, 2, {L"move", L"warp"}),
            Command(10048, 0, {L"time"}),
            Command(10049, 5, {L"cam"}),
            Command(10050, 2, {L"batch"}),
            Command(11000, 2, {L"async"}),
        });
        // Connecting and opening the panel may have sent something. Both records are emptied so
        // that a test counts its own traffic.
        SentRequests().clear();
        server.ClearFrames();
        world.SetWorldType(3);
        g_pWorldResourceHandler = &world;
    }
    // The world pointer is cleared first, since the handler is a member of this fixture. The
    // client socket is reset before the server stops, and the tables are emptied because they are
    // global.
    void TearDown() override {
        g_pWorldResourceHandler = nullptr;
        CGameServerTimeManager::GetInstance().Reset();
        qmtest::LoadTableRows<TB_CHATTINGCOMMAND>({});
        qmtest::LoadTableRows<TB_MAZE_INFO>({});
        qmtest::LoadTableRows<TB_UI_STRING>({});
        qmtest::ResetParserSocket();
        server.Stop();
        UIManagerTest::TearDown();
    }
    // Reads the whole character record, changes the level and applies it again, so the player's
    // other values stay as they were.
    void SetGameMaster(int level) {
        STCharInfoEx info = player->GetCharInfo();
        info.adminLevel = static_cast<std::uint8_t>(level);
        player->ApplyCharInfo(info);
    }
    // Returns the socket's own list by reference, so a test can clear it as well as look at it.
    static std::vector<std::pair<std::uint8_t, std::uint8_t>>& SentRequests() {
        return CPacketParser::GetInstance().GetSocket().m_SentRequests;
    }
    // True means the line was consumed, either handled here or sent as a command. False means the
    // caller should treat it as ordinary chat.
    static bool Run(const std::wstring& line) { return Chat::GetInstance().ExecuteCommand(line, 0, nullptr); }
    // The texts of the game-master commands the server received (main 7,
    // sub 10), after `count` frames arrived.
    std::vector<std::wstring> GmTexts(std::size_t count) {
        EXPECT_TRUE(server.WaitForFrames(count, 5000));
        std::vector<std::wstring> out;
        // The wait counts frames of any kind, while this loop keeps just the game-master commands.
        // A frame of another kind would therefore make the result shorter than the count, and the
        // comparison in the test would fail.
        for (const auto& frame : server.GetFrames()) {
            // main, sub, then the text: its length in bytes and its UTF-16 units.
            if (frame.body.size() < 4 || frame.body[0] != 7 || frame.body[1] != 10) continue;
            // The length has its low byte first. For "/time" it is 10 and 0: ten bytes from offset
            // 4, which make five UTF-16 units.
            const std::size_t bytes = frame.body[2] | (frame.body[3] << 8);
            EXPECT_LE(4 + bytes, frame.body.size());
            // EXPECT_LE records a failure but does not stop, so this check keeps a bad length from
            // reading past the end of the body.
            if (4 + bytes > frame.body.size()) continue;
            out.push_back(TextConvert::Utf16LeToWide(frame.body.data() + 4, bytes / 2));
        }
        return out;
    }
    // Copies the texts out, so the result does not change with later lines. Without a chat dialog
    // the list is empty.
    static std::vector<std::wstring> ChatLines() {
        std::vector<std::wstring> lines;
        if (ChattingDialog_cl* chat = FindInGameDialog<ChattingDialog_cl>())
            for (const auto& line : chat->GetLines()) lines.push_back(line.text);
        return lines;
    }

    qmloop::LoopbackServer server;
    qmtest::ScopedLocalPlayer player;
    WorldResourceHandler world;
};

TEST_F(ChatCommandTest, AWordNoRowHoldsIsChatForPlayersAndAGmCommandForGameMasters) {
    // Command 2 has no channel and is handled like an unknown word.
    for (const wchar_t* line : {L"/nothing here", L"/two x"}) {
        EXPECT_FALSE(Run(line));
        EXPECT_TRUE(SentRequests().empty());
    }
    // Level 1 is enough here because no row's level applies. The same two kinds of line that were
    // left to chat a moment ago are now consumed and sent.
    SetGameMaster(1);
    EXPECT_TRUE(Run(L"/Nothing Here\r\n"));
    EXPECT_TRUE(Run(L"/two x"));
    // Sent as typed: not lower-cased, its line break kept.
    EXPECT_EQ(GmTexts(2), (std::vector<std::wstring>{L"/Nothing Here\r\n", L"/two x"}));
}

TEST_F(ChatCommandTest, EmptyLinesAreConsumed) {
    // Neither line has a token, so there is no word to look up. They count as handled, which keeps
    // an empty line from going out as chat.
    EXPECT_TRUE(Run(L""));
    EXPECT_TRUE(Run(L"    "));
    EXPECT_TRUE(SentRequests().empty());
}

TEST_F(ChatCommandTest, GmCommandsReachTheServerWithTheRowsSecondWord) {
    // Row 7 has "gm", "notice" and "announce" in slots 0 to 2, and slot 1 is what the server gets.
    // Just the first word is exchanged: the two blanks in "a  b" survive, so the rest is taken
    // from the typed line and not joined again from tokens.
    SetGameMaster(3);
    EXPECT_TRUE(Run(L"/notice Hello World"));  // typed with word 1: unchanged
    EXPECT_TRUE(Run(L"/GM Hello"));            // another word: replaced
    EXPECT_TRUE(Run(L"/announce a  b"));
    EXPECT_TRUE(Run(L"/Move 1 2"));  // ids 10000 and up likewise
    EXPECT_EQ(GmTexts(4),
              (std::vector<std::wstring>{L"/notice Hello World", L"/notice Hello", L"/notice a  b", L"/warp 1 2"}));
}

TEST_F(ChatCommandTest, AGmLevelBelowTheRowsGoesOutUnchangedAndPlayersChat) {
    // Level 2 is below row 7's level 3, so the word is not exchanged and "/gm" goes out as typed,
    // for the server to judge. At level 0 the same line is not sent at all and falls back to chat.
    SetGameMaster(2);
    EXPECT_TRUE(Run(L"/gm Hello"));  // row level 3
    EXPECT_EQ(GmTexts(1), std::vector<std::wstring>{L"/gm Hello"});
    server.ClearFrames();
    SentRequests().clear();
    SetGameMaster(0);
    EXPECT_FALSE(Run(L"/gm Hello"));
    EXPECT_TRUE(SentRequests().empty());
}

TEST_F(ChatCommandTest, TheInterfaceSwitchShowsAndHidesTheInGamePanel) {
    // The value 0 hides the panel and any other number shows it, so 5 works like 1. The line
    // without a value runs while the panel is hidden, which shows that it does not count as a
    // request to show it.
    InGamePanel_cl* panel = GetInGamePanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->IsVisible());
    EXPECT_TRUE(Run(L"/ui 0"));
    EXPECT_FALSE(panel->IsVisible());
    // Damage texts are hidden with the interface.
    EXPECT_TRUE(g_DamageVisualizer.m_bHidden);
    EXPECT_TRUE(Run(L"/ui"));  // no value: nothing
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_TRUE(g_DamageVisualizer.m_bHidden);
    EXPECT_TRUE(Run(L"/UI 5"));
    EXPECT_TRUE(panel->IsVisible());
    EXPECT_FALSE(g_DamageVisualizer.m_bHidden);
    EXPECT_TRUE(SentRequests().empty());
}

TEST_F(ChatCommandTest, ServerTimeShowsTheClockAndStillGoesOn) {
    // Builds the expected line in the machine's own time zone, as the command does, so the test
    // does not depend on where it runs. The numbers have no leading zeros: five past nine is
    // 9:5:0.
    const auto expected = [](std::time_t seconds) {
        std::tm local{};
        localtime_r(&seconds, &local);
        char text[50];
        std::snprintf(text, sizeof(text), "ServerTime : %d/%d/%d %d:%d:%d", local.tm_year + 1900, local.tm_mon + 1,
                      local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
        return TextConvert::Utf8ToWide(text);
    };
    // Not set yet: the calendar time of 0.
    EXPECT_FALSE(Run(L"/time"));
    CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
    clock.m_bValid = true;
    clock.m_i64ServerTime = 1766000000;
    // The command shows its line and then falls through to the default handling. At level 0 that
    // returned false and left the text to chat. At level 1 it returns true and the line also
    // reaches the server.
    SetGameMaster(1);
    EXPECT_TRUE(Run(L"/time"));
    EXPECT_EQ(ChatLines(), (std::vector<std::wstring>{expected(0), expected(1766000000)}));
    EXPECT_EQ(GmTexts(1), std::vector<std::wstring>{L"/time"});
}

TEST_F(ChatCommandTest, TheFreeCameraOutsideDistrictsAndOpenMazesNeedsTheRowsLevel) {
    g_spMainCamera = new CLogicCamera_cl();
    TB_UI_STRING refusal{};
    refusal.key = 63000;
    refusal.text = L"Not here.";
    qmtest::LoadTableRows<TB_UI_STRING>({refusal});
    // Kind 6 marks a maze that is open to the free camera and kind 1 one that is not. The world's
    // id, 501 or 502, picks the row while the world type is 1.
    TB_MAZE_INFO open{}, closed{};
    open.key = 501;
    open.mazeKind = 6;
    closed.key = 502;
    closed.mazeKind = 1;
    qmtest::LoadTableRows<TB_MAZE_INFO>({open, closed});
    world.SetWorldType(1);
    world.SetCurrentWorldId(502);

    EXPECT_TRUE(Run(L"/cam"));  // no value: nothing at all
    EXPECT_TRUE(ChatLines().empty());
    // One level short in the closed maze: the line is consumed, text 63000 appears in the chat and
    // the camera stays as it was.
    SetGameMaster(4);  // row level 5
    EXPECT_TRUE(Run(L"/cam 1"));
    EXPECT_EQ(ChatLines(), std::vector<std::wstring>{L"Not here."});
    EXPECT_EQ(g_spMainCamera->m_iCameraMode, eCameraMode_Follow);

    // An ordinary player may switch in maze 501, so the maze's kind is enough and the level is not
    // needed there.
    SetGameMaster(0);
    world.SetCurrentWorldId(501);
    EXPECT_TRUE(Run(L"/cam 1"));
    EXPECT_EQ(g_spMainCamera->m_iCameraMode, eCameraMode_Filming);
    EXPECT_TRUE(Run(L"/cam 0"));
    EXPECT_EQ(g_spMainCamera->m_iCameraMode, eCameraMode_Follow);

    world.SetCurrentWorldId(502);
    // Back in the closed maze, the row's own level 5 is sufficient. The value 2 gives the same
    // filming mode as 1, and 0 returns to following.
    SetGameMaster(5);
    EXPECT_TRUE(Run(L"/cam 2"));
    EXPECT_EQ(g_spMainCamera->m_iCameraMode, eCameraMode_Filming);
    SetGameMaster(0);
    world.SetWorldType(0);  // a district allows everyone
    EXPECT_TRUE(Run(L"/cam 0"));
    EXPECT_EQ(g_spMainCamera->m_iCameraMode, eCameraMode_Follow);
    // Still the one refusal from the start: the later switches succeeded and wrote nothing to the
    // chat.
    EXPECT_EQ(ChatLines().size(), 1u);
    EXPECT_TRUE(SentRequests().empty());
    // The camera pointer is global, and later tests must not find this one in it.
    g_spMainCamera = nullptr;
}

TEST_F(ChatCommandTest, AGmBatchFileSendsEachWholeLineAsOneItemCommand) {
    qmtest::TempDir dir;
    const std::filesystem::path file = dir / "items.txt";
    // 247 characters, the most that fits behind the 8 units of "/item 1 " within 255.
    const std::string longest(255 - 8, '7');  // "/item 1 " and it fill a chat line
    {
        // Binary mode writes the line ends exactly as given, on each platform.
        std::ofstream out(file, std::ios::binary);
        out << "1001 5\r\n" << std::string(40, '9') << "\n\n" << longest << "\n"
            << longest << "7\n"  // one unit too many: refused
            << "1002 1";          // no line end at the end of the file
    }
    const std::wstring path = TextConvert::Utf8ToWide(file.string());
    SetGameMaster(2);
    EXPECT_TRUE(Run(L"/batch " + path));
    EXPECT_EQ(GmTexts(4), (std::vector<std::wstring>{L"/item 1 1001 5", L"/item 1 " + std::wstring(40, L'9'),
                                                     L"/item 1 " + std::wstring(longest.begin(), longest.end()),
                                                     L"/item 1 1002 1"}));
    EXPECT_EQ(ChatLines(), std::vector<std::wstring>{L"File '" + path + L"' line 5 is too long."});
}

TEST_F(ChatCommandTest, ABatchFileOverItsSizeCapSendsNothing) {
    qmtest::TempDir dir;
    const std::filesystem::path file = dir / "big.txt";
    {
        std::ofstream out(file, std::ios::binary);
        // Each round writes 8 bytes and the loop also runs for the round that reaches the cap, so
        // the file ends up larger than it. A cap of 16 would give three rounds and 24 bytes.
        for (std::size_t i = 0; i * 8 <= Chat::kBatchFileMaxBytes; ++i) out << "1001 5\r\n";
    }
    const std::wstring path = TextConvert::Utf8ToWide(file.string());
    SetGameMaster(2);
    EXPECT_TRUE(Run(L"/batch " + path));
    EXPECT_EQ(ChatLines(), std::vector<std::wstring>{L"File '" + path + L"' is too large."});
    // Each line would be a valid command by itself. An empty list shows that the size is checked
    // before the first one is sent.
    EXPECT_TRUE(SentRequests().empty());
}

TEST_F(ChatCommandTest, ALineOverTheBufferIsCutAtTheEntryForEveryTextSentOn) {
    SetGameMaster(3);
    // The typed line is cut to 255 units before its word is exchanged. "/gm " takes 4, so 251
    // units of text remain, and with "/notice " in front the command sent is 259 units long. The
    // limit applies to what was typed, not to the result.
    const std::wstring tail(400, L'x');
    EXPECT_TRUE(Run(L"/nothing " + tail));   // the default handling
    EXPECT_TRUE(Run(L"/gm " + tail));        // the canonical word replaces the typed one
    const std::wstring cut = (L"/nothing " + tail).substr(0, 255);
    const std::wstring gm = L"/notice " + (L"/gm " + tail).substr(4, 255 - 4);
    EXPECT_EQ(GmTexts(2), (std::vector<std::wstring>{cut, gm}));
    EXPECT_EQ(Chat::GetInstance().GetExecutedCommands().back().size(), 255u);
}

TEST_F(ChatCommandTest, AMissingBatchFileNamesItsPathAsText) {
    SetGameMaster(2);
    // The path holds "%s" and "%n" to show that it is put into the message as plain text. Used as
    // a format string it would read arguments that are not there.
    EXPECT_TRUE(Run(L"/batch no/such/%s%n.txt"));
    EXPECT_EQ(ChatLines(), std::vector<std::wstring>{L"File 'no/such/%s%n.txt' not found."});
    EXPECT_TRUE(SentRequests().empty());
}

TEST_F(ChatCommandTest, ABatchFileWithoutRightsOrWithExtraWordsIsTheDefaultHandling) {
    // Three ways to miss the batch command: no rights, a level below the row's 2, and a third
    // word. The first becomes chat and the other two go to the server as typed. No "not found"
    // line appears, so the file was not looked for.
    EXPECT_FALSE(Run(L"/batch a.txt"));  // an ordinary player: chat
    EXPECT_TRUE(SentRequests().empty());
    SetGameMaster(1);  // row level 2
    EXPECT_TRUE(Run(L"/batch a.txt"));
    SetGameMaster(2);
    EXPECT_TRUE(Run(L"/batch a.txt b"));
    EXPECT_EQ(GmTexts(2), (std::vector<std::wstring>{L"/batch a.txt", L"/batch a.txt b"}));
    EXPECT_TRUE(ChatLines().empty());
}

TEST_F(ChatCommandTest, HelpOpensItsEntryAndHpTextSwitchesTheHudOnce) {
    // These rows take the place of those from the set-up. Both commands have level 0, so an
    // ordinary player can use them.
    qmtest::LoadTableRows<TB_CHATTINGCOMMAND>({Command(2001, 0, {L"help"}), Command(2002, 0, {L"hptext"})});
    player->SetHP(100);
    auto* help = FindInGameDialog<HelpDialog_cl>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(Run(L"/help"));
    EXPECT_EQ(help->GetPendingEntry(), 1203);

    HeadUpDisplay_cl* hud = FindInGameDialog<HeadUpDisplay_cl>();
    ASSERT_NE(hud, nullptr);
    ASSERT_FALSE(hud->IsShowHpText());
    struct Case {
        const wchar_t* line;
        bool shown;
    };
    // The cases run in order on one display, so each starts from the state the last one left.
    // "/hptext x" comes while the text is shown, and hiding it proves that a word is taken as 0
    // and not ignored.
    const Case cases[] = {
        {L"/hptext", false},  // no value: nothing
        {L"/hptext 1", true}, {L"/hptext 1", true}, {L"/HPTEXT 0", false}, {L"/hptext 7", true},
        {L"/hptext x", false},  // not a number: 0
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Run(c.line)) << TextConvert::WideToUtf8(c.line);
        EXPECT_EQ(hud->IsShowHpText(), c.shown) << TextConvert::WideToUtf8(c.line);
    }
    EXPECT_TRUE(SentRequests().empty());
}

class ChatScreenShotTest : public ChatCommandTest {
protected:
    // The pictures go to a temporary folder. The player's own path is kept in saved and put back
    // in TearDown, because the options are a singleton shared with other tests.
    void SetUp() override {
        ChatCommandTest::SetUp();
        qmtest::LoadTableRows<TB_CHATTINGCOMMAND>({Command(2003, 0, {L"shot"})});
        saved = COptionManager::GetInstance().m_Game.screenShotPath;
        COptionManager::GetInstance().m_Game.screenShotPath = dir.path();
        VisGame_cl::ClearScreenShots();
    }
    void TearDown() override {
        COptionManager::GetInstance().m_Game.screenShotPath = saved;
        VisGame_cl::ClearScreenShots();
        ChatCommandTest::TearDown();
    }
    qmtest::TempDir dir;
    std::string saved;
};

TEST_F(ChatScreenShotTest, TheOwnCharacterLandsInTheTargetFolderUnderItsDatedName) {
    EXPECT_TRUE(Run(L"/shot"));
    ASSERT_EQ(VisGame_cl::GetScreenShots().size(), 1u);
    const VisGame_cl::ScreenShot& shot = VisGame_cl::GetScreenShots()[0];
    EXPECT_TRUE(shot.written);
    const std::filesystem::path file(shot.path);
    // The test does not create the "TargetScreenShot" folder. A file inside it means the command
    // made the folder first.
    EXPECT_EQ(file.parent_path(), std::filesystem::path(dir / "TargetScreenShot"));
    EXPECT_TRUE(std::regex_match(file.filename().string(),
                                 std::regex(R"(QMTargetScreenShot_\d{8}\[\d{2}-\d{2}-\d{2}\]\.png)")))
        << file.filename();
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
    // The signature of a PNG file is 8 bytes long, so a larger file holds more than its header
    // mark.
    EXPECT_GT(std::filesystem::file_size(file), 8u);
    EXPECT_TRUE(SentRequests().empty());
}

TEST_F(ChatScreenShotTest, AFolderThatCannotBeMadeFallsBackToTheCurrentDirectory) {
    // A file where the folder would be.
    std::ofstream(dir / "TargetScreenShot") << "x";
    const std::filesystem::path current = std::filesystem::current_path();
    // The current directory belongs to the whole process. It is moved to the temporary folder so
    // that the fallback picture lands there, and restored before the first ASSERT, which could
    // otherwise end the test with it still changed.
    std::filesystem::current_path(dir.path());
    EXPECT_TRUE(Run(L"/shot"));
    std::filesystem::current_path(current);
    ASSERT_EQ(VisGame_cl::GetScreenShots().size(), 1u);
    const std::filesystem::path file(VisGame_cl::GetScreenShots()[0].path);
    // Both sides are resolved first: the picture's path may be relative or go through a link, and
    // the plain texts could then differ for the same folder.
    EXPECT_EQ(std::filesystem::weakly_canonical(file.parent_path()), std::filesystem::weakly_canonical(dir.path()));
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
}

TEST_F(ChatScreenShotTest, AllStartsTheSeriesAtItsRateAndStopEndsIt) {
    // Starting the series sets the frame number to 0 and takes no picture. The first step takes
    // one, and its name ends in the four-digit number 0000. After "stop" the number is -1, which
    // means that no series is running.
    EXPECT_TRUE(Run(L"/shot all 10"));
    EXPECT_EQ(player->GetCaptureFrame(), 0);
    player->StepSequenceCapture();
    ASSERT_EQ(VisGame_cl::GetScreenShots().size(), 1u);
    const std::filesystem::path file(VisGame_cl::GetScreenShots()[0].path);
    EXPECT_EQ(file.parent_path(), std::filesystem::path(dir / "TargetScreenShot"));
    EXPECT_TRUE(std::regex_match(file.filename().string(),
                                 std::regex(R"(QMTargetScreenShot_\d{8}\[\d{2}-\d{2}-\d{2}\]_0000\.png)")))
        << file.filename();
    EXPECT_TRUE(Run(L"/shot stop"));
    EXPECT_EQ(player->GetCaptureFrame(), -1);
    // Without a player the line is the default handling: chat.
    SetMyPlayer(nullptr);
    EXPECT_FALSE(Run(L"/shot"));
    // The player is put back because the fixture's tear-down runs after this.
    SetMyPlayer(player.get());
}

TEST_F(ChatScreenShotTest, TheSinglePictureIsOfTheLinkedMoverWhileItIsThere) {
    // The load-time list and the plug-in's types have to be registered before CreateEntity can
    // find "CPlayer" by name.
    RunLoadTimeList();
    RegisterGamePluginTypes();
    auto* other = static_cast<CPlayer*>(VisGame_cl::CreateEntity("CPlayer", hkvVec3(5.0f, 5.0f, 0.0f)));
    ASSERT_NE(other, nullptr);
    other->SetID(4242);
    // The mover is entered under the same id it carries. The linked id is a bare number, so the
    // picture's subject depends on what the object manager finds for it.
    g_pObjectMng->AppendEntity(4242, other);
    // An id of 0 means no link. An id such as 4243, which no mover holds, must lead back to the
    // own player and still give a picture.
    const struct {
        const char* name;
        std::uint32_t linked;
        const VisBaseEntity_cl* subject;
    } cases[] = {
        {"no linked mover", 0, player.get()},
        {"the linked mover", 4242, other},
        {"a linked id no mover holds", 4243, player.get()},
    };
    for (const auto& c : cases) {
        VisGame_cl::ClearScreenShots();
        player->SetLinkedMoverId(c.linked);
        EXPECT_TRUE(Run(L"/shot")) << c.name;
        ASSERT_EQ(VisGame_cl::GetScreenShots().size(), 1u) << c.name;
        EXPECT_EQ(VisGame_cl::GetScreenShots()[0].subject, c.subject) << c.name;
        EXPECT_TRUE(VisGame_cl::GetScreenShots()[0].written) << c.name;
    }
    // Gone from the world: the player again, from the same id.
    player->SetLinkedMoverId(4242);
    // The link stays at 4242 while the mover goes. This is the case where a remembered pointer
    // would be stale, and looking the id up again gives the player instead.
    VisGame_cl::RemoveEntity(other);
    VisGame_cl::ClearScreenShots();
    EXPECT_TRUE(Run(L"/shot"));
    ASSERT_EQ(VisGame_cl::GetScreenShots().size(), 1u);
    EXPECT_EQ(VisGame_cl::GetScreenShots()[0].subject, player.get());
    player->SetLinkedMoverId(0);
}

class ChatFurnitureShotTest : public ChatScreenShotTest {
protected:
    void SetUp() override {
        ChatScreenShotTest::SetUp();
        RunLoadTimeList();  // the engine's entity classes
        RegisterGamePluginTypes();
        // Item 40001 has a furniture row with a model. Item 40002 exists too but points to
        // furniture 49999, so its search fails at the second table and not at the first.
        TB_ITEM table{}, noFurniture{};
        table.key = 40001;
        table.furnitureId = 40001;
        noFurniture.key = 40002;
        noFurniture.furnitureId = 49999;  // no such row
        qmtest::LoadTableRows<TB_ITEM>({table, noFurniture});
        TB_MYROOM_FURNITURE row{};
        row.key = 40001;
        row.modelKind = 0;  // a model file
        row.modelName = L"Furniture/Table";
        qmtest::LoadTableRows<TB_MYROOM_FURNITURE>({row});
        g_pGameTestingSuit = &preview;
        // An uneven position, so the place written in the journal can be recognised as the
        // player's and not as a default.
        player->SetPosition(hkvVec3(120.0f, -40.0f, 8.0f));
        // The journal is switched on at the end, after the set-up steps that could write to it.
        AppearanceJournal::Enable(true);
        AppearanceJournal::Clear();
    }
    // The testing suit is a member of this fixture, so the global pointer to it is cleared before
    // the fixture goes.
    void TearDown() override {
        AppearanceJournal::Clear();
        AppearanceJournal::Enable(false);
        g_pGameTestingSuit = nullptr;
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_MYROOM_FURNITURE>({});
        ChatScreenShotTest::TearDown();
    }
    // Composes the journal's line for the own player: its id, then 1 for shown or 0 for hidden.
    std::string Visible(int on) const {
        return "MyPlayer visible " + std::to_string(player->GetID()) + " " + std::to_string(on);
    }
    // The game scene's testing suit holds the placed model.
    GameTestingSuit preview{nullptr};
    const CBatchObject* Model() const { return preview.GetBatchObject(); }
};

TEST_F(ChatFurnitureShotTest, AFurnitureItemStandsAtThePlayerWhoIsHiddenAndItsPictureIsKept) {
    // The player is shown first, so hiding is a real change that leaves a line. Clearing the
    // journal afterwards drops the line from this call.
    player->SetVisible(true);
    AppearanceJournal::Clear();
    EXPECT_TRUE(Run(L"/shot 40001"));
    // The order is part of the check: the model is loaded at the player's position, and then the
    // player is hidden.
    EXPECT_EQ(AppearanceJournal::Lines(),
              (std::vector<std::string>{"TestModel load Furniture/Table kind 0 (120,-40,8)", Visible(0)}));
    ASSERT_NE(Model(), nullptr);
    ASSERT_TRUE(Model()->IsLoaded());
    ASSERT_NE(Model()->GetEntity(), nullptr);
    EXPECT_EQ(Model()->GetPosition(), hkvVec3(120.0f, -40.0f, 8.0f));
    EXPECT_NE(Model()->GetEntity()->GetVisibleBitmask(), 0u);
    EXPECT_FALSE(player->IsVisible());
    EXPECT_EQ(preview.GetCaptureItem(), 40001u);
    // The tool's name: the target folder, a backslash, the dated file.
    EXPECT_TRUE(std::regex_search(preview.GetCaptureFile(),
                                  std::regex(R"(TargetScreenShot\\QMTargetScreenShot_\d{8}\[\d{2}-\d{2}-\d{2}\]\.png$)")))
        << preview.GetCaptureFile();
    EXPECT_TRUE(VisGame_cl::GetScreenShots().empty()) << "the picture is taken later, of the model";
    EXPECT_TRUE(SentRequests().empty());
}

TEST_F(ChatFurnitureShotTest, WithoutEitherRowThePlayerComesBackAndTheModelIsHidden) {
    // The cases fail at different points: no item row, an item without its furniture, a word, and
    // a number too large. 4294967297 is 2 to the power of 32 plus 1, which would turn into 1 if it
    // were cut to 32 bits.
    const struct {
        const char* name;
        const wchar_t* line;
    } cases[] = {
        {"no tb_Item row", L"/shot 777"},
        {"no tb_Myroom_Furniture row", L"/shot 40002"},
        {"not a number", L"/shot table"},
        {"past 32 bits", L"/shot 4294967297"},
    };
    for (const auto& c : cases) {
        // Each case first places the model and hides the player again, then empties the journal.
        // The two lines that follow therefore come from the failing command: the player shown,
        // then the model hidden.
        ASSERT_TRUE(Run(L"/shot 40001")) << c.name;
        ASSERT_FALSE(player->IsVisible()) << c.name;
        AppearanceJournal::Clear();
        EXPECT_TRUE(Run(c.line)) << c.name;
        EXPECT_EQ(AppearanceJournal::Lines(), (std::vector<std::string>{Visible(1), "TestModel visible 0"})) << c.name;
        EXPECT_TRUE(player->IsVisible()) << c.name;
        ASSERT_TRUE(Model() && Model()->IsLoaded()) << c.name;
        EXPECT_EQ(Model()->GetEntity()->GetVisibleBitmask(), 0u) << c.name;
        EXPECT_EQ(preview.GetCaptureItem(), 40001u) << c.name << ": the last picture's item stays";
    }
    // A player shown already is left as it is.
    AppearanceJournal::Clear();
    EXPECT_TRUE(Run(L"/shot 777"));
    EXPECT_EQ(AppearanceJournal::Lines(), (std::vector<std::string>{"TestModel visible 0"}));
    // Outside a game scene there is no testing suit: the line is consumed, nothing changes.
    g_pGameTestingSuit = nullptr;
    AppearanceJournal::Clear();
    // The item is a valid one, so the missing suit is the sole reason that nothing is loaded and
    // the player stays visible.
    EXPECT_TRUE(Run(L"/shot 40001"));
    EXPECT_TRUE(AppearanceJournal::Lines().empty());
    EXPECT_TRUE(player->IsVisible());
}

class ChatAsyncSwitchTest : public ChatCommandTest {
protected:
    // The manager is given the address of the switch in CGeneral and follows the value there. The
    // switch is set to off, so the first cases start from a known state.
    void SetUp() override {
        ChatCommandTest::SetUp();
        g_pAsyncPacketProcessManager = &manager;
        manager.FollowSwitch(&CGeneral::GetInstance().m_bAsyncPacket);
        CGeneral::GetInstance().SetAsyncPacket(false);
    }
    // The global pointer is cleared because the manager dies with this fixture. The switch lives
    // in a singleton and is turned off for later tests.
    void TearDown() override {
        g_pAsyncPacketProcessManager = nullptr;
        CGeneral::GetInstance().SetAsyncPacket(false);
        ChatCommandTest::TearDown();
    }
    CAsyncPacketProcessManager manager;
};

// The switch of the deferred message processing: every line with a value is
// consumed; only a game master of the row's level changes anything.
TEST_F(ChatAsyncSwitchTest, OnlyAGameMasterOfTheRowsLevelSwitches) {
    struct Case {
        int gmLevel;
        const wchar_t* line;
        bool on, verbose;
    };
    // The value 1 switches on, 2 also turns on the verbose log, and 0 turns both off. The cases
    // share one switch and run in this order, so "/Async 0" has the state left by "/async 2" to
    // undo.
    const Case cases[] = {
        {0, L"/async 1", false, false},  // an ordinary player: consumed, nothing changes
        {1, L"/async 2", false, false},  // below the row's level
        {2, L"/async", false, false},    // no value
        {2, L"/async 1", true, false},  {2, L"/async 2", true, true},
        {3, L"/Async 0", false, false}, {2, L"/async x", false, false},  // not a number: 0
    };
    for (const Case& c : cases) {
        SetGameMaster(c.gmLevel);
        // True in each case, even for an ordinary player. Unlike the commands that fall back to
        // the default handling, a line without the rights neither becomes chat nor reaches the
        // server.
        EXPECT_TRUE(Run(c.line)) << TextConvert::WideToUtf8(c.line);
        EXPECT_EQ(manager.IsSwitchedOn(), c.on) << TextConvert::WideToUtf8(c.line);
        EXPECT_EQ(manager.IsVerboseLog(), c.verbose) << TextConvert::WideToUtf8(c.line);
    }
    EXPECT_TRUE(SentRequests().empty());
}

}  // namespace

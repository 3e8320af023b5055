// The chat window over the movie journal and a loopback connection: the
// movie set-up texts and the drop-down, the force labels, the line queue and
// its drawing passes, the link cache, the whisper partners, the send bytes of
// every channel with their refusals, the banned-word mask and the flood mute.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <limits>
#include <array>
#include <functional>
#include <optional>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "Scene/WorldResourceHandler.h"
#include "GamePlugin/GamePlugin.h"
#include "Support/ManualTimer.h"
#include "Scene/SectorHandler.h"
#include "GamePlugin/VEventBoxes.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Manager/CHelperDatacontroller.h"
#include "Table/CTableManager.h"
#include "Engine/Vision.h"
#include "Engine/TextConvert.h"
#include "Win32/Window.h"
#include "System/EtcWindowMessageHandler.h"
#include "System/DeploymentSettings.h"
#include "Manager/CParty.h"
#include "Manager/CCommunityManager.h"
#include "Manager/CForceMgr.h"
#include "Manager/CLeagueManager.h"
#include "Manager/CMyRoomMgr.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Support/ChatWindow.h"
#include "Support/GuildRows.h"
#include "Support/LocalPlayer.h"
#include "Manager/COptionManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Support/ParserSocket.h"
#include "Support/TableRows.h"
#include "Table/Rows/TB_CHATTINGCOMMAND.h"
#include "Table/Rows/TB_CHATTINGFILTER.h"
#include "Manager/CChatCommandManager.h"
#include "Table/Rows/TB_EMOTICON.h"
#include "Table/Rows/TB_GESTURE.h"
#include "Table/Rows/TB_VOICERING.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "Manager/CMySocketManager.h"
#include "Table/Rows/TB_SOCKET.h"
#include "Manager/CBattleArenaManager.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Framework/RightMenu.h"
#include "UI/Framework/ScaleformListener.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Dialog/Hud/HelpDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/System/OptionDialog_cl.h"
#include "UI/Dialog/Community/CommunityDialog_cl.h"
#include "UI/Dialog/Character/StatusDialog_cl.h"
#include "Scene/LoadingScene.h"
#include "Scene/WorldFlags.h"
#include "Support/ScopedWorldType.h"
#include "System/AreaPorts.h"
#include "System/General.h"
#include "Table/Rows/TB_DISTRICT.h"
#include "Table/Rows/TB_LEAGUE_INFO.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/VUserInterfaceHandler.h"
#include "UI/UITestSupport.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"
#include "bench/AllocationCounter.h"

namespace chat_window_test {

namespace {

using Scaleform::GFx::Value;
using UiMovie::EntryKind;
using Bytes = std::vector<std::uint8_t>;

// Item ids used across the tests. Darnblade is named so that it contains the banned word "darn",
// which lets the tests tell a link's name from ordinary text when words are masked.
constexpr std::int32_t kSword = 601, kDarnBlade = 602, kMegaphone = 603;

// The clock the chat window sees once SetUp has installed TestTick. It moves only when a test adds
// to it, so the flood checks don't depend on how long a test really takes.
std::uint32_t g_Tick = 0;
std::uint32_t TestTick() { return g_Tick; }

// A link as the movie hands it to the window. The id is text, not a number, so the tests can also
// pass ids such as "7a" that don't parse.
struct Link {
    int start, size, type;
    std::string id;
};

// Writes a text as the requests carry it: a two-byte count of bytes, low byte first, then the
// units. "hi" gives 04 00 68 00 69 00. Only the low 16 bits of a character are written, so the
// texts given to it must stay within the basic plane.
void PutWide(Bytes& out, const std::wstring& text) {
    const std::size_t bytes = text.size() * 2;
    out.push_back(static_cast<std::uint8_t>(bytes & 0xFF));
    out.push_back(static_cast<std::uint8_t>(bytes >> 8));
    for (wchar_t c : text) {
        out.push_back(static_cast<std::uint8_t>(c & 0xFF));
        out.push_back(static_cast<std::uint8_t>((c >> 8) & 0xFF));
    }
}

// A link as it goes out on the wire. The serial and the label come from the window's link cache;
// for an id that isn't found there, the expected entry is all zeros with an empty label.
struct WireLink {
    std::uint8_t start, size, type;
    std::uint64_t serial;
    std::wstring label;
};

// One count byte, then per link three bytes, the serial as eight bytes from the lowest up, and the
// label. {4, 7, 1, 77, "[Sword]"} takes 3 + 8 + 2 + 14 = 27 bytes, with the serial starting 4D 00.
// The count byte is written for an empty list too, so a request without links ends in 0.
void PutLinks(Bytes& out, const std::vector<WireLink>& links) {
    out.push_back(static_cast<std::uint8_t>(links.size()));
    for (const WireLink& link : links) {
        out.push_back(link.start);
        out.push_back(link.size);
        out.push_back(link.type);
        for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(link.serial >> (8 * i)));
        PutWide(out, link.label);
    }
}

// Expected request for a typed line. "hello" on channel 1 is 07 01 01, then 0A 00 and ten text
// bytes, then 00 for no links.
Bytes NormalBody(std::uint8_t channel, const std::wstring& text, const std::vector<WireLink>& links) {
    Bytes out = {7, 1, channel};
    PutWide(out, text);
    PutLinks(out, links);
    return out;
}

// The first of the three texts stays empty; the target comes before the message. Swapping those
// two would still give a well-formed request, so the order matters here.
Bytes WhisperBody(const std::wstring& target, const std::wstring& text) {
    Bytes out = {7, 2};
    PutWide(out, L"");
    PutWide(out, target);
    PutWide(out, text);
    for (int i = 0; i < 8; ++i) out.push_back(0);  // the two values
    PutLinks(out, {});
    return out;
}

// The slot takes two bytes, low byte first, and is followed by four zero bytes and an empty text.
// Bag 2, slot 3 therefore starts 07 06 02 03 00 00 00 00 00 and then 00 00 for the empty text.
Bytes MegaphoneBody(std::uint8_t bag, std::uint16_t slot, const std::wstring& text, const std::vector<WireLink>& links) {
    Bytes out = {7, 6, bag, static_cast<std::uint8_t>(slot & 0xFF), static_cast<std::uint8_t>(slot >> 8), 0, 0, 0, 0};
    PutWide(out, L"");
    PutWide(out, text);
    PutLinks(out, links);
    return out;
}

// A trade line has its own request id and so carries no channel byte, unlike NormalBody. It is
// what typing on channel 2 must produce.
Bytes TradeBody(const std::wstring& text) {
    Bytes out = {7, 3};
    PutWide(out, text);
    PutLinks(out, {});
    return out;
}

// A minimal item. The serial matters most: links are looked up in the cache by it, and the
// megaphone records differ by it.
STItemInfo Record(std::int32_t id, std::int64_t serial) {
    STItemInfo item;
    item.itemId = id;
    item.serial = serial;
    item.count = 1;
    return item;
}

// Reads a movie array back as texts in order, so a whole list can be compared in one expectation.
std::vector<std::wstring> Strings(const Value& array) {
    std::vector<std::wstring> out;
    for (std::uint32_t i = 0; i < array.GetArraySize(); ++i) {
        Value element;
        (void)array.GetElement(i, &element);
        out.push_back(element.GetStringW());
    }
    return out;
}

std::vector<int> Numbers(const Value& array) {
    std::vector<int> out;
    for (std::uint32_t i = 0; i < array.GetArraySize(); ++i) {
        Value element;
        (void)array.GetElement(i, &element);
        out.push_back(element.GetInt());
    }
    return out;
}

// Fixture for the chat window inside the real in-game panel, with a small set of table rows, a
// loopback server for the requests and the movie journal for the calls. SetUp stops before the
// chat movie is handed over, so a test sees an unbound window until it calls Bind. TearDown
// empties the tables and managers it filled, as they are shared with other tests.
class ChatWindowTest : public uitest::UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        // The server has to listen before the parser socket can connect. A failed ASSERT in SetUp
        // skips the test body but TearDown still runs, which is why it has to cope with a chat
        // pointer that was never set.
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        auto itemRow = [](std::int32_t id, std::uint32_t script) {
            TB_ITEM row{};
            row.key = static_cast<std::uint32_t>(id);
            // The sword and Darnblade share class 90 and grade 2. The grade comes back as "rank"
            // in the link objects of the drawing test, and the class is given an equipment part in
            // the tooltip test.
            row.classifyId = 90;
            row.grade = 2;
            row.scriptId = script;
            return row;
        };
        TB_ITEM megaphoneRow = itemRow(kMegaphone, 3);
        // The megaphone gets a class of its own, whose classify row has subKind 71, so it can be
        // told from the two blades in the bag.
        megaphoneRow.classifyId = 71;
        qmtest::LoadTableRows<TB_ITEM>({itemRow(kSword, 1), itemRow(kDarnBlade, 2), megaphoneRow});
        auto scriptRow = [](std::uint32_t id, const wchar_t* name) {
            TB_ITEM_SCRIPT row{};
            row.key = id;
            row.markedText = name;
            return row;
        };
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({scriptRow(1, L"Sword"), scriptRow(2, L"Darnblade"), scriptRow(3, L"Horn")});
        TB_ITEM_CLASSIFY classify{};
        classify.key = 90;
        TB_ITEM_CLASSIFY megaphoneKind{};
        megaphoneKind.key = 71;
        megaphoneKind.subKind = 71;
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({classify, megaphoneKind});
        std::vector<TB_UI_STRING> texts;
        // The text of a row is "T" and its id, so an expectation such as T60202 names the row that
        // must have been read. Ids missing here stand for texts without a row.
        for (std::uint32_t id : {538u, 540u, 541u, 542u, 18710u, 60202u, 549u, 35100u, 35101u, 35102u, 537u, 536u,
                                 35000u, 35001u, 18701u, 1u, 18730u})
            texts.push_back(uitest::TextRow(id, L"T" + std::to_wstring(id)));
        // These ids serve both as text ids and as popup ids: the popup rows below use their own
        // key as the body text id.
        for (std::uint32_t id : {20037u, 53106u, 21062u, 55116u}) texts.push_back(uitest::TextRow(id, L"refused {0}"));
        texts.push_back(uitest::TextRow(35114, L"wait {0}"));
        texts.push_back(uitest::TextRow(35115, L"repeat {0}"));
        texts.push_back(uitest::TextRow(35119, L"gesture {0}"));
        for (TB_UI_STRING& row : qmtest::SystemLineTextRows()) texts.push_back(std::move(row));
        texts.push_back(uitest::TextRow(683, L"Rank points +{0}"));
        texts.push_back(uitest::TextRow(900, L"{0}-{1}-{0}"));
        qmtest::LoadTableRows<TB_UI_STRING>(texts);
        std::vector<TB_UI_POPUP> popups;
        // Message boxes need a popup row to open, so the refusals that the tests check by box id
        // have theirs here. A test that expects a further box adds the row itself.
        for (std::uint16_t id : {20037, 53106, 21062, 55116, 21022}) {
            TB_UI_POPUP row{};
            row.key = id;
            row.buttonTextId[0] = 1;
            row.bodyTextId = id;
            row.titleTextId = 1;
            popups.push_back(row);
        }
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);
        TB_CHATTINGFILTER word{};
        word.key = 1;
        word.word = L"darn";
        // The banned words must be in the table before LoadBadWords is called below, since the
        // window takes its word list from the table at that call.
        qmtest::LoadTableRows<TB_CHATTINGFILTER>({word});
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        // The panel is made current and the container movie's load event fired before the chat
        // window is fetched, so the window is tested inside a panel that has its movie.
        UIManager::SetCurrentPanel(panel);
        movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        root = UiMovie::Root(movie);
        Fire(movie, "onLoadGameContainer", {root});
        chat = panel->GetDialogAs<ChattingDialog_cl>(InGameWindowIndex::kChatting);
        ASSERT_NE(chat, nullptr);
        chat->LoadBadWords();
        // The clip is created but not passed to the window. Bind does that, and several tests
        // check what happens before it.
        clip = UiMovie::AddClip(root, "ChatClip");
        g_Tick = 100000;
        ChattingDialog_cl::SetTickSource(&TestTick);
        // Drops the calls and frames caused by the set-up, so a test counts only its own.
        Clean();
    }
    void TearDown() override {
        // The real clock is put back first, so nothing in the rest of the teardown reads the
        // test's tick.
        ChattingDialog_cl::SetTickSource(nullptr);
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->RemoveIfOpen(-1);
        CForceMgr::GetInstance().SetForceId(0);
        CLeagueManager::GetInstance().SetLeagueMember(false);
        CCommunityManager::GetInstance().SetBlockList({});
        qmtest::LoadTableRows<TB_CHATTINGFILTER>({});
        qmtest::LoadTableRows<TB_UI_POPUP>({});
        qmtest::LoadTableRows<TB_UI_STRING>({});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
        qmtest::LoadTableRows<TB_ITEM>({});
        // The rows were emptied above, so this reload takes "darn" out of the window's own list as
        // well. The pointer is null when SetUp stopped early or when a test has shut the UI down.
        if (chat) chat->LoadBadWords();
        qmtest::ResetParserSocket();
        server.Stop();
        UIManagerTest::TearDown();
    }
    // Empties both records, the movie calls and the server's frames. Find and SentBody report
    // everything since the last clearing, so a missing call here makes counts from an earlier step
    // show up in a later one.
    void Clean() {
        UiMovie::ClearJournal();
        server.ClearFrames();
    }
    // Registers the callbacks and then fires the chat movie's load event with the clip. The order
    // matters: the event reaches the window only through a callback that is already registered.
    void Bind() {
        chat->RegisterCallbacks();
        Fire(movie, "onLoadChatting", {clip});
    }
    // Names of the movie calls in the order they were made, for the tests that care about sequence
    // as well as content.
    std::vector<std::string> InvokeNames() const {
        std::vector<std::string> names;
        for (const auto& entry : UiMovie::Find(EntryKind::Invoke, movie)) names.push_back(entry.function);
        return names;
    }
    // Builds the link array the movie would pass, with start, size, type and id as object members.
    // The array and objects are created through the movie instance, as Scaleform values of those
    // kinds belong to a movie.
    Value Links(const std::vector<Link>& links) {
        Value array;
        movie->GetGFxMovieInstance()->CreateArray(&array);
        for (const Link& link : links) {
            Value object;
            movie->GetGFxMovieInstance()->CreateObject(&object);
            object.SetMember("start", link.start);
            object.SetMember("size", link.size);
            object.SetMember("type", link.type);
            object.SetMember("id", link.id.c_str());
            array.PushBack(object);
        }
        return array;
    }
    // Enters through the movie's send callback, so a test line takes the same way through link
    // reading, masking, flood check and channel choice as a typed one.
    void Send(const std::wstring& text, const std::vector<Link>& links, int channel) {
        Fire(movie, "ChattingMessageSend", {Value(text.c_str()), Links(links), Value(channel)});
    }
    // Returns the body of the one frame expected and clears the server, so the next call waits for
    // a new frame. With false it waits 200 ms and requires silence. Several sends can come before
    // one such call, since a frame from any of them would end the silence.
    Bytes SentBody(bool expectOne = true) {
        if (!expectOne) {
            EXPECT_FALSE(server.WaitForFrames(1, 200));
            return {};
        }
        EXPECT_TRUE(server.WaitForFrames(1, 5000));
        const auto frames = server.GetFrames();
        EXPECT_EQ(frames.size(), 1u);
        server.ClearFrames();
        return frames.empty() ? Bytes{} : frames[0].body;
    }
    // Gives 0 when no message box exists, so "no box" is compared like any other id.
    int CurrentBox() const {
        MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
        return box ? box->GetCurrentBoxId() : 0;
    }
    // Returns a copy, which stays valid when the queue changes, and an empty text for an empty
    // queue.
    std::wstring LastLine() const { return chat->GetLines().empty() ? L"" : chat->GetLines().back().text; }

    qmloop::LoopbackServer server;
    InGamePanel_cl* panel = nullptr;
    VScaleformMovieInstance* movie = nullptr;
    Value root, clip;
    ChattingDialog_cl* chat = nullptr;
};

// Checks the calls that binding makes and their order, then the change of the party label to the
// force label and back. Index 1 of the menu, check-box and drop-down texts is the place where the
// two labels differ.
TEST_F(ChatWindowTest, BindingPushesTheTextsTheDropDownThePrefixesAndTheLanguageInOrder) {
    Bind();
    EXPECT_EQ(InvokeNames(), (std::vector<std::string>{"SetChattingMenuText", "SetCheckBoxText", "SetOptionBoxText",
                                                       "SetWhisperString", "SetDropdownMenu", "SetChatTypeString",
                                                       "SetLanguageBtnText"}));
    const auto dropdown = UiMovie::Find(EntryKind::Invoke, movie, "SetDropdownMenu");
    ASSERT_EQ(dropdown.size(), 1u);
    EXPECT_EQ(Strings(dropdown[0].Arg(0)), (std::vector<std::wstring>{L"T538", L"T540", L"T541", L"T542", L"T18710"}));
    // Runs parallel to the labels above: T538 belongs to channel 1, T540 to 3, T541 to 4, T542 to
    // 5 and T18710 to 13. The two arrays must keep the same order and length, or a label would
    // pick another channel.
    EXPECT_EQ(Numbers(dropdown[0].Arg(1)), (std::vector<int>{1, 3, 4, 5, 13}));
    EXPECT_EQ(chat->GetChannelMenuMode(), 1);
    const auto prefixes = UiMovie::Find(EntryKind::Invoke, movie, "SetChatTypeString");
    ASSERT_EQ(prefixes.size(), 1u);
    ASSERT_EQ(prefixes[0].args.size(), 15u);
    EXPECT_EQ(prefixes[0].Arg(0).GetStringW(), std::wstring(L"<font color='#FFFFFF'>[T18701]</font>"));
    EXPECT_EQ(prefixes[0].Arg(1).GetStringW(), std::wstring(L""));  // no text row: no brackets
    const auto language = UiMovie::Find(EntryKind::Invoke, movie, "SetLanguageBtnText");
    ASSERT_EQ(language.size(), 1u);
    EXPECT_EQ(language[0].Arg(0).GetStringW(), std::wstring(L"T537"));
    const auto menu = UiMovie::Find(EntryKind::Invoke, movie, "SetChattingMenuText");
    ASSERT_EQ(menu.size(), 1u);
    EXPECT_EQ(menu[0].Arg(1).GetStringW(), std::wstring(L"T540"));

    // In a force the party label is the force's in all three places.
    Clean();
    // The force texts reach three places and also switch the menu mode from 1 to 2. The mode
    // matters beyond the labels, because it decides which box a refused party line opens.
    chat->SetForceMenuTexts();
    EXPECT_EQ(UiMovie::Find(EntryKind::Invoke, movie, "SetChattingMenuText")[0].Arg(1).GetStringW(),
              std::wstring(L"T60202"));
    EXPECT_EQ(UiMovie::Find(EntryKind::Invoke, movie, "SetCheckBoxText")[0].Arg(1).GetStringW(),
              std::wstring(L"T60202"));
    EXPECT_EQ(Strings(UiMovie::Find(EntryKind::Invoke, movie, "SetDropdownMenu")[0].Arg(0))[1], L"T60202");
    EXPECT_EQ(chat->GetChannelMenuMode(), 2);
    chat->SetPartyMenuTexts();
    EXPECT_EQ(chat->GetChannelMenuMode(), 1);
    // The language button shows a text, never the index; a missing text
    // shows nothing.
    Clean();
    // Index 1 has text 536. Index 2 has no row, so its call must not reach the movie at all, which
    // is why exactly one call is found after two requests.
    chat->SetLanguageBtnText(1);
    chat->SetLanguageBtnText(2);
    const auto buttons = UiMovie::Find(EntryKind::Invoke, movie, "SetLanguageBtnText");
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0].Arg(0).GetStringW(), std::wstring(L"T536"));
}

// Tab buttons count from 1 and tabs from 0, so button 3 gives tab 2 and button 6 gives tab 5. The
// rows build on one another: a refused number such as 0 or 7 must leave the tab of the row before.
TEST_F(ChatWindowTest, TheTabAndDropDownCallbacksCheckTheirNumbers) {
    Bind();
    struct Case {
        const char* callback;
        int value;
        int tab;
        int channel;
    };
    const Case cases[] = {{"onChattingTabButtonClick", 3, 2, 1}, {"onChattingTabButtonClick", 0, 2, 1},
                          {"onChattingTabButtonClick", 7, 2, 1}, {"onChattingTabButtonClick", 6, 5, 1},
                          // The int limits (INT_MIN overflowed the tab's 0-based form).
                          {"onChattingTabButtonClick", std::numeric_limits<int>::min(), 5, 1},
                          {"onChattingTabButtonClick", std::numeric_limits<int>::max(), 5, 1},
                          {"onDropdownMenuChange", 2, 5, 2}};
    for (const Case& c : cases) {
        Fire(movie, c.callback, {Value(c.value)});
        EXPECT_EQ(chat->GetCurrentTab(), c.tab) << c.callback << " " << c.value;
        EXPECT_EQ(chat->GetSelectedChannel(), c.channel) << c.callback << " " << c.value;
    }
}

TEST_F(ChatWindowTest, TheQueueKeepsTheNewest101AndColoursAndTypesLines) {
    // 150 lines go in and 101 stay. The newest is 149, so the oldest one left is 149 - 100 = 49.
    for (int i = 0; i < 150; ++i) chat->AddMessage(std::to_wstring(i), 0, nullptr, 1, 0, nullptr, L"A", 5, L"");
    ASSERT_EQ(chat->GetLines().size(), 101u);
    EXPECT_EQ(chat->GetLines().front().text, L"49");
    EXPECT_EQ(chat->GetLines().back().text, L"149");
    chat->ClearLines();

    COptionManager::GetInstance().m_Chat.chatColors[1] = 0x12AB34;
    // While a force is set, a line of type 3 is stored as type 15. It still takes chat colour 1,
    // here 12AB34, written as hex digits into the line.
    CForceMgr::GetInstance().SetForceId(9);
    chat->AddMessage(L"to the force", 0, nullptr, 3, 1, nullptr, L"A", 5, L"");
    ASSERT_EQ(chat->GetLines().size(), 1u);
    EXPECT_EQ(chat->GetLines()[0].type, 15);
    EXPECT_EQ(chat->GetLines()[0].color, L"12AB34");
    CForceMgr::GetInstance().SetForceId(0);
    chat->ClearLines();

    // A link count above three and a link text above 63 units are cut.
    std::vector<STChatLinkReceived> links(5);
    // Five links are passed but three kept, and the first label shrinks from 80 units to 63. The
    // text of the line itself is not affected by either limit.
    links[0].linkId = 1;
    links[0].linkText = std::wstring(80, L'x');
    chat->AddMessage(L"links", 5, links.data(), 1, 0, nullptr, L"", 0, L"");
    ASSERT_EQ(chat->GetLines()[0].links.size(), 3u);
    EXPECT_EQ(chat->GetLines()[0].links[0].linkText.size(), 63u);
}

// What the movie draws of a coloured system line: its text, type, channel
// and colour.
struct SystemLineCase {
    int kind;
    int channel;
    const wchar_t* first;
    const wchar_t* second;
    std::uint32_t textId;
    const wchar_t* text;  // null: no line
    int colourIndex;
};

// Runs each kind of system line through the window and reads back the movie call. Kinds 0, 1 and 2
// have a colour each, 3 to 6 share colour 3, and 7 to 10 share colour 4.
TEST_F(ChatWindowTest, SystemLinesTakeTheTextAndColourOfTheirKind) {
    Bind();
    chat->SetOwnCharacterId(5);
    // Five colours the options give, none of them white (put back after).
    CChattingOption& option = COptionManager::GetInstance().m_Chat;
    // Puts the colours back in its destructor, so this happens also when the ASSERT in the loop
    // leaves the test. The copy into kept must come before the colours are changed.
    struct Restore {
        CChattingOption& option;
        std::uint32_t kept[CChattingOption::kSystemColorCount];
        ~Restore() { std::copy(std::begin(kept), std::end(kept), option.systemColors); }
    } restore{option, {}};
    std::copy(std::begin(option.systemColors), std::end(option.systemColors), restore.kept);
    // Five different colours, so a line drawn with the wrong index can't pass by chance.
    const std::uint32_t colours[5] = {0xFFC000, 0xFF6600, 0x66FF66, 0xFFFF00, 0xB2A1C7};
    const wchar_t* hex[5] = {L"FFC000", L"FF6600", L"66FF66", L"FFFF00", L"B2A1C7"};
    for (int i = 0; i < 5; ++i) option.systemColors[i] = colours[i];
    const SystemLineCase cases[] = {
        {0, 5, L"50", nullptr, 0, L"You dealt 50 damage.", 0},
        {1, 6, L"30", nullptr, 0, L"You took 30 damage.", 1},
        {2, 7, L"1600", nullptr, 0, L"You recovered 1600 HP.", 2},
        {3, 8, L"Move speed", L"120.00", 0, L"Move speed: 120.00", 3},
        {4, 8, L"Kaiden defeated you.", nullptr, 0, L"Kaiden defeated you.", 3},
        {5, 8, L"Thorn Burst", nullptr, 0, L"You used Thorn Burst.", 3},
        {6, 8, L"Your blade burns.", nullptr, 0, L"Your blade burns.", 3},
        // Kind 7: the caller's text, 676 without one.
        {7, 9, L"80 (+20)", nullptr, 0, L"You gained 80 (+20) experience.", 4},
        {7, 9, L"12", nullptr, 683, L"Rank points +12", 4},
        {8, 10, L"Valor Badge x 3", nullptr, 0, L"Valor Badge x 3", 4},
        {9, 9, L"Aldra", L"2", 0, L"Aldra reached level 2.", 4},
        {10, 9, L"5", nullptr, 0, L"You gained 5 skill points.", 4},
        // Only the kinds with two texts fill "{1}"; one text of two is enough.
        {9, 9, nullptr, L"2", 0, L" reached level 2.", 4},
        // Refused: channel 0, no text at all, a kind outside 0..10, a text
        // id without a row.
        {0, 0, L"50", nullptr, 0, nullptr, 0},
        {0, 5, nullptr, nullptr, 0, nullptr, 0},
        {11, 9, L"50", nullptr, 0, nullptr, 0},
        {-1, 9, L"50", nullptr, 0, nullptr, 0},
        {7, 9, L"50", nullptr, 99999, nullptr, 0},
    };
    for (const SystemLineCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " on " + std::to_string(c.channel));
        Clean();
        // A whisper line sets the reply index back to the start. Comparing it before and after
        // shows that a system line leaves it alone.
        const int replies = chat->GetWhisperReplyIndex();
        chat->ReceiveSystemMessage(c.kind, c.channel, c.first ? c.first : L"", c.second ? c.second : L"", c.textId);
        // ReceiveSystemMessage only queues; the movie is called in Update. The 0.1 s step is
        // longer than the pause between drawing passes, so each case is drawn at once.
        chat->Update(0.1f);
        const auto drawn = UiMovie::Find(EntryKind::Invoke, movie, "addChattingMessage");
        if (!c.text) {
            EXPECT_TRUE(drawn.empty());
            continue;
        }
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].Arg(0).GetStringW(), std::wstring(c.text));
        EXPECT_EQ(drawn[0].Arg(1).GetInt(), 7) << "a system line, never a party or whisper line";
        EXPECT_EQ(drawn[0].Arg(3).GetInt(), c.channel);
        EXPECT_EQ(drawn[0].Arg(4).GetStringW(), std::wstring(hex[c.colourIndex]));
        EXPECT_EQ(drawn[0].Arg(5).GetStringW(), L"");
        // Argument 8 marks a line as the player's own. A system line has no sender, so it must
        // stay false although an own character id is set.
        EXPECT_FALSE(drawn[0].Arg(8).GetBool());
        EXPECT_EQ(chat->GetWhisperReplyIndex(), replies);
    }
}

// Every hit on or by the local player writes a combat line. Once the window
// has drawn lines, queueing and drawing more of them allocates nothing, and
// the movie still gets each line in order, with its text and colour.
TEST_F(ChatWindowTest, CombatLinesAllocateNothingOnceTheWindowHasDrawnLines) {
    Bind();
    chat->SetOwnCharacterId(5);
    std::vector<std::wstring> amounts;
    // Short and long numbers alternate: 30 gives 37 and 31 gives 12376. They are made beforehand,
    // so that building them isn't counted as the window's allocation.
    for (int i = 0; i < 40; ++i) amounts.push_back(std::to_wstring(i % 2 ? 12345 + i : 7 + i));
    const std::wstring none;
    // Dealt and taken in turn; two lines and then three between draws.
    const auto lines = [&](int from, int to) {
        // Even numbers are damage dealt (kind 0, channel 5), odd ones damage taken (kind 1,
        // channel 6). A draw follows when i % 5 is 1 or 4, that is after i = 0, 1 and again after
        // 2, 3, 4.
        for (int i = from; i < to; ++i) {
            chat->ReceiveSystemMessage(i % 2, 5 + i % 2, amounts[static_cast<std::size_t>(i)], none, 0);
            if (i % 5 == 1 || i % 5 == 4) chat->Update(0.1f);
        }
    };
    // Lets the buffers grow to the size that these batches need. The counted run starts at 10, a
    // multiple of five, and so repeats the same batch sizes.
    lines(0, 10);
    // The movie journal is the test's record, not the window's work: it keeps
    // nothing while the window's allocations are counted.
    UiMovie::SetJournalCapacity(0);
    const std::size_t before = AllocationCounter::Count();
    lines(10, 30);
    // The count is read right after the lines and before any expectation, because the test macros
    // may allocate too.
    const std::size_t allocations = AllocationCounter::Count() - before;
    UiMovie::SetJournalCapacity(UiMovie::kDefaultJournalCapacity);
    EXPECT_EQ(allocations, 0u);
    // The last counted line is 29, and 29 % 5 = 4 triggers a draw, so nothing may be left in the
    // queue.
    EXPECT_TRUE(chat->GetLines().empty());

    Clean();
    lines(30, 35);
    const auto drawn = UiMovie::Find(EntryKind::Invoke, movie, "addChattingMessage");
    ASSERT_EQ(drawn.size(), 5u);
    const wchar_t* const want[] = {L"You dealt 37 damage.", L"You took 12376 damage.", L"You dealt 39 damage.",
                                   L"You took 12378 damage.", L"You dealt 41 damage."};
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(drawn[i].Arg(0).GetStringW(), std::wstring(want[i]));
        EXPECT_EQ(drawn[i].Arg(1).GetInt(), 7);
        EXPECT_EQ(drawn[i].Arg(3).GetInt(), 5 + static_cast<int>(i % 2));
        std::wstring colour;
        // This test sets no colours of its own, so the expected one is asked from the options in
        // force.
        COptionManager::GetInstance().GetSystemMessageColorHex(static_cast<int>(i % 2), colour);
        EXPECT_EQ(drawn[i].Arg(4).GetStringW(), colour);
        EXPECT_EQ(drawn[i].Arg(2).GetArraySize(), 0u);
        EXPECT_EQ(drawn[i].Arg(5).GetStringW(), L"");
        EXPECT_EQ(drawn[i].Arg(6).GetStringW(), L"");
        EXPECT_EQ(drawn[i].Arg(7).GetInt(), 0);
        EXPECT_FALSE(drawn[i].Arg(8).GetBool());
    }
}

TEST_F(ChatWindowTest, SystemLinesWaitForTheChatAndThePanelMovie) {
    // Before the chat movie is there nothing is queued.
    chat->ReceiveSystemMessage(0, 5, L"50", L"", 0);
    EXPECT_TRUE(chat->GetLines().empty());
    Bind();
    chat->ReceiveSystemMessage(0, 5, L"50", L"", 0);
    // No Update has run since, so the line is still in the queue, and the stored fields can be
    // checked before drawing.
    ASSERT_EQ(chat->GetLines().size(), 1u);
    EXPECT_EQ(chat->GetLines()[0].text, L"You dealt 50 damage.");
    EXPECT_EQ(chat->GetLines()[0].kind, 0);
    EXPECT_TRUE(chat->GetLines()[0].senderName.empty());
    EXPECT_TRUE(chat->GetLines()[0].links.empty());
}

TEST_F(ChatWindowTest, PlaceholderLinesStopAtTheFirstMissingText) {
    // Filling stops at the null second text: "{1}" stays in the line and the third text is not
    // looked at. The first text is used in both its places, giving "A-{1}-A".
    chat->AddSystemMessageArgs(900, {L"A", nullptr, L"C"});
    EXPECT_EQ(LastLine(), L"A-{1}-A");
    // An inserted text is cut to 511 units. The cut applies to the piece and not to the line, so
    // the long text appears twice at 511 units with "-B-" between.
    chat->AddSystemMessageArgs(900, {std::wstring(600, L'y').c_str(), L"B"});
    EXPECT_EQ(LastLine(), std::wstring(511, L'y') + L"-B-" + std::wstring(511, L'y'));
    // A voice ring without its row is dropped.
    chat->ClearLines();
    chat->AddVoiceRingLine(1, L"A", 5);
    EXPECT_TRUE(chat->GetLines().empty());
}

// The three shortcuts of the option box. The three windows start closed and are closed again at
// the end, so later steps see only what the clicks opened.
TEST_F(ChatWindowTest, TheOptionBoxOpensTheHelpTheBlocksAndTheChatOptions) {
    Bind();
    auto* help = panel->GetDialogAs<HelpDialog_cl>(HelpDialog_cl::kWindowIndex);
    auto* community = panel->GetDialogAs<CommunityDialog_cl>(CommunityDialog_cl::kWindowIndex);
    auto* options = panel->GetDialogAs<OptionDialog_cl>(OptionDialog_cl::kWindowIndex);
    ASSERT_TRUE(help && community && options);
    ASSERT_FALSE(help->IsOpen() || community->IsOpen() || options->IsOpen());
    // Their movies are there, as the panel's load pass leaves them.
    for (QuillmarchUIBase_cl* window : std::initializer_list<QuillmarchUIBase_cl*>{help, community, options})
        ScaleformListener_cl::BindMovieValue(window, window->GetRootValueName(),
                                             UiMovie::AddClip(root, window->GetRootValueName()));
    // No argument, or an index without a shortcut: nothing opens.
    Fire(movie, "onOptionBoxBtnClick", {});
    Fire(movie, "onOptionBoxBtnClick", {Value(3)});
    EXPECT_FALSE(help->IsOpen() || community->IsOpen() || options->IsOpen());
    // 0: the chat's help page.
    Fire(movie, "onOptionBoxBtnClick", {Value(0)});
    EXPECT_TRUE(help->IsOpen());
    EXPECT_EQ(help->GetPendingEntry(), 1203);
    // 1: the community window on its blocks tab (asked for until its movie
    // is there).
    Fire(movie, "onOptionBoxBtnClick", {Value(1)});
    EXPECT_TRUE(community->IsOpen());
    // Two outcomes count as success: the tab is still noted as pending, or the movie has already
    // been told to select it.
    const bool blocksShown =
        community->GetPendingTab() == CommunityDialog_cl::kTabBlocks ||
        !UiMovie::Find(EntryKind::Invoke, nullptr, "SelectTab").empty();
    EXPECT_TRUE(blocksShown);
    // 2: the option window opens on its chat tab; once open it is switched
    // to it.
    Fire(movie, "onOptionBoxBtnClick", {Value(2)});
    EXPECT_TRUE(options->IsOpen());
    EXPECT_EQ(options->GetCurrentTab(), OptionDialog_cl::kChatTab);
    // Toggle closes an open window but would open a closed one, hence the check before each call.
    if (help->IsOpen()) panel->Toggle(HelpDialog_cl::kWindowIndex, nullptr);
    if (community->IsOpen()) panel->Toggle(CommunityDialog_cl::kWindowIndex, nullptr);
    if (options->IsOpen()) panel->Toggle(OptionDialog_cl::kWindowIndex, nullptr);
}

TEST_F(ChatWindowTest, TheLoadedWindowIsTheChatPortOfTheKeyActionsUntilItGoes) {
    // The port is installed by the window's load, which may have run already, so the load is done
    // only when it is still due.
    if (!chat->IsLoaded()) ASSERT_TRUE(panel->LoadDialogSubMovies(InGameWindowIndex::kChatting));
    ASSERT_TRUE(IsChatPortInstalled());
    IChatPort& port = ChatPort();
    EXPECT_TRUE(port.Exists());
    chat->ClearLines();
    port.AddSystemLine(L"The tide is turning.");
    port.AddSystemLine(L"");  // an empty text adds no line
    // Two texts were given but the empty one is refused, so one line remains, of type 7 like other
    // system lines.
    ASSERT_EQ(chat->GetLines().size(), 1u);
    EXPECT_EQ(LastLine(), L"The tide is turning.");
    EXPECT_EQ(chat->GetLines().back().type, 7);
    EXPECT_FALSE(port.IsWritingFocused());
    chat->SetInputActive(true);
    EXPECT_TRUE(port.IsWritingFocused());
    chat->SetInputActive(false);
    // The window goes: the key actions find no chat window any more.
    chat->Destroy();
    EXPECT_FALSE(IsChatPortInstalled());
    // The port is asked for again and not taken from the earlier reference, because what ChatPort
    // returns after the window is destroyed is the point of this check.
    EXPECT_FALSE(ChatPort().Exists());
}

TEST_F(ChatWindowTest, TheLinkCacheReusesASerialAndTheRingWraps) {
    // The second call has the same serial, so it uses the same slot again and the cursor stands at
    // 1, not 2.
    chat->RegisterLink(L"[Sword]", 1, Record(kSword, 1), nullptr, nullptr, nullptr, false);
    chat->RegisterLink(L"[Sword]", 1, Record(kSword, 1), nullptr, nullptr, nullptr, false);
    EXPECT_EQ(chat->GetLinkCursor(), 1);
    // The ring has 100 slots. Serial 1 is in slot 0, serials 2 to 100 fill slots 1 to 99, and
    // serial 101 wraps round to slot 0. The cursor ends at 1 again.
    for (int serial = 2; serial <= 101; ++serial) chat->RegisterLink(L"[Sword]", 1, Record(kSword, serial), nullptr, nullptr, nullptr, false);
    EXPECT_EQ(chat->GetLinkCursor(), 1);
    EXPECT_EQ(chat->FindLink(1), nullptr);  // the 101st item took slot 0
    ASSERT_NE(chat->FindLink(101), nullptr);
    // An id of 0 means no link, so it must not match an entry.
    EXPECT_EQ(chat->FindLink(0), nullptr);
}

// Follows lines from the queue to the movie: they wait while the window is unbound, then go out at
// most 100 per pass with a pause of 0.05 s between passes.
TEST_F(ChatWindowTest, DrawingHandsAtMost100LinesAPassWithTheirLinkObjects) {
    // Unbound: the lines stay queued.
    chat->AddMessage(L"early", 0, nullptr, 1, 0, nullptr, L"", 0, L"");
    chat->Update(0.1f);
    EXPECT_EQ(chat->GetLines().size(), 1u);
    Bind();
    chat->SetOwnCharacterId(5);
    chat->ClearLines();
    for (int i = 0; i < 250; ++i)
        chat->AddMessage(std::to_wstring(i), 0, nullptr, 1, 0, nullptr, L"A", i % 2 ? 5u : 6u, L"");
    Clean();
    chat->Update(0.06f);  // the unbound pass above set the timer to 0.05 s
    auto lines = UiMovie::Find(EntryKind::Invoke, movie, "addChattingMessage");
    ASSERT_EQ(lines.size(), 100u);
    EXPECT_EQ(UiMovie::Find(EntryKind::Invoke, movie, "RefreshChattingMessage").size(), 1u);
    EXPECT_EQ(lines[0].Arg(0).GetStringW(), std::wstring(L"149"));
    EXPECT_TRUE(lines[0].Arg(8).GetBool());   // sender 5: own
    EXPECT_FALSE(lines[1].Arg(8).GetBool());  // sender 6
    Clean();
    // 0.03 s is less than the pause, so nothing is drawn; the second step brings the sum to 0.06 s
    // and the last line goes out.
    chat->Update(0.03f);
    EXPECT_TRUE(UiMovie::Find(EntryKind::Invoke, movie, "addChattingMessage").empty());
    chat->Update(0.03f);
    lines = UiMovie::Find(EntryKind::Invoke, movie, "addChattingMessage");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Arg(0).GetStringW(), std::wstring(L"249"));

    // Links 1 to 3 with id 0 in the second: two objects, each registered.
    std::vector<STChatLinkReceived> links(3);
    links[0].linkId = 70;
    links[0].item = Record(kSword, 70);
    links[0].start = 0;
    links[0].size = 7;
    links[0].type = 1;
    links[2].linkId = 71;
    links[2].item = Record(kDarnBlade, 71);
    links[2].type = 1;
    chat->AddMessage(L"[Sword] and [Darnblade]", 3, links.data(), 1, 0, nullptr, L"A", 6, L"");
    Clean();
    chat->Update(0.1f);
    lines = UiMovie::Find(EntryKind::Invoke, movie, "addChattingMessage");
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].Arg(2).GetArraySize(), 2u);
    Value first;
    (void)lines[0].Arg(2).GetElement(0, &first);
    Value text, rank;
    ASSERT_TRUE(first.GetMember("text", &text));
    EXPECT_EQ(text.GetStringW(), std::wstring(L"[Sword]"));
    ASSERT_TRUE(first.GetMember("rank", &rank));
    // The rank is the grade from the item row, which SetUp puts at 2.
    EXPECT_EQ(rank.GetInt(), 2);
    EXPECT_NE(chat->FindLink(70), nullptr);
    EXPECT_NE(chat->FindLink(71), nullptr);
    EXPECT_TRUE(UiMovie::Find(EntryKind::Invoke, movie, "addLink").empty());  // registered without telling
}

// Covers the list of whisper partners: a repeated name moves to the front, the reply choice goes
// round the list, and the list holds five names.
TEST_F(ChatWindowTest, WhisperPartnersComeMostRecentFirstAndTheReplyWraps) {
    Bind();
    EXPECT_FALSE(chat->SelectNextWhisperTarget());
    chat->AddWhisperTarget(L"A");
    chat->AddWhisperTarget(L"B");
    // Adding A again moves it up and doesn't enter it twice, so the order is A, B and not A, B, A.
    chat->AddWhisperTarget(L"A");
    EXPECT_EQ(chat->GetWhisperTargets(), (std::deque<std::wstring>{L"A", L"B"}));
    chat->AddWhisperTarget(L"B");
    // With B added last the list is B, A. The third choice passes the end and comes back to B.
    // Each choice also sets the drop-down to channel 5, the whisper channel.
    for (const wchar_t* expected : {L"B", L"A", L"B"}) {
        ASSERT_TRUE(chat->SelectNextWhisperTarget());
        EXPECT_EQ(chat->GetDropdownChannel(), 5);
        EXPECT_EQ(chat->GetDropdownName(), expected);
    }
    // Five new names push out A and B, and the newest stands first.
    for (const wchar_t* name : {L"C", L"D", L"E", L"F", L"G"}) chat->AddWhisperTarget(name);
    EXPECT_EQ(chat->GetWhisperTargets(), (std::deque<std::wstring>{L"G", L"F", L"E", L"D", L"C"}));
    // A whisper line starts the replies again at the most recent partner.
    chat->AddMessage(L"psst", 0, nullptr, 5, 3, nullptr, L"G", 9, L"");
    EXPECT_EQ(chat->GetWhisperReplyIndex(), 0);
    // So does the end of a loading screen.
    ASSERT_TRUE(chat->SelectNextWhisperTarget());
    ASSERT_TRUE(chat->SelectNextWhisperTarget());
    // Makes sure that the index has really left the start; otherwise the check after the loading
    // screen would prove nothing.
    ASSERT_NE(chat->GetWhisperReplyIndex(), 0);
    LoadingScene loading;
    (void)loading.DeactivateScene();
    EXPECT_EQ(chat->GetWhisperReplyIndex(), 0);
}

// The reply key (space) in the open line: while the movie asks for a reply,
// whispers from A then B give B, then A.
TEST_F(ChatWindowTest, TheReplyKeyGivesTheLatestWhisperPartnerFirst) {
    Bind();
    chat->AddWhisperTarget(L"A");
    chat->AddWhisperTarget(L"B");
    chat->SetInputActive(true);
    // Fixes the movie's answer to this call, so that the window believes a reply command has been
    // typed.
    UiMovie::SetInvokeResult("CheckWhisperReplyCommand", Value(true));
    // The line open but hidden takes no key; nor does it while an IME
    // composition runs.
    Value input = UiMovie::AddClip(clip, "ChattingInput");
    UiMovie::Define(input, "visible", Value(false));
    EXPECT_FALSE(chat->OnSpaceKey());
    UiMovie::Define(input, "visible", Value(true));
    VUserInterfaceHandler& handler = UIManager::GetInstance().GetInputHandler();
    // While an IME composition runs, the space belongs to the composition, so the window must
    // leave the key alone even though the line is open and visible.
    handler.SetIMEState(VUserInterfaceHandler::eIME_Composing);
    EXPECT_FALSE(chat->OnSpaceKey());
    handler.SetIMEState(VUserInterfaceHandler::eIME_None);
    // The refused presses must not have used up a partner, or the first real press would give A
    // and not B.
    EXPECT_TRUE(chat->GetDropdownName().empty());
    for (const wchar_t* expected : {L"B", L"A"}) {
        EXPECT_TRUE(chat->OnSpaceKey());
        EXPECT_EQ(chat->GetDropdownChannel(), 5);
        EXPECT_EQ(chat->GetDropdownName(), expected);
    }
    // The movie not asking: no partner moves on; a closed line takes no key.
    UiMovie::SetInvokeResult("CheckWhisperReplyCommand", Value(false));
    (void)chat->OnSpaceKey();
    EXPECT_EQ(chat->GetDropdownName(), L"A");
    UiMovie::SetInvokeResult("CheckWhisperReplyCommand", Value(true));
    chat->SetInputActive(false);
    EXPECT_FALSE(chat->OnSpaceKey());
    EXPECT_EQ(chat->GetDropdownName(), L"A");
    // Puts back an empty answer, so the fixed one doesn't stay for the tests that follow.
    UiMovie::SetInvokeResult("CheckWhisperReplyCommand", Value());
}

// The return value tells whether anything was masked. The text is changed in place, both spellings
// of the word are hit, and one star replaces one letter, so link positions in the text stay right.
TEST_F(ChatWindowTest, EveryOccurrenceOfABannedWordIsMaskedAtAnyLength) {
    std::wstring text = L"darn it, DARN it";
    EXPECT_TRUE(chat->FilterBadWords(text));
    EXPECT_EQ(text, L"**** it, **** it");
    // The word stands at units 396 to 399 of a 400-unit text. This is longer than a chat line may
    // be, so the filter has to work without the chat limit.
    std::wstring mail = std::wstring(396, L'a') + L"darn";
    EXPECT_TRUE(chat->FilterBadWords(mail));
    EXPECT_EQ(mail, std::wstring(396, L'a') + L"****");
    std::wstring clean = L"fine";
    EXPECT_FALSE(chat->FilterBadWords(clean));
    EXPECT_EQ(clean, L"fine");
}

// Every request a chat send writes, byte for byte: typed lines of each send
// channel with their links, the whisper, the megaphone with the bag's item,
// and the emoticon and voice-ring show.
TEST_F(ChatWindowTest, SendingWritesTheRequestOfEachChannel) {
    Bind();
    // Ids in typed links are looked up in the link cache, so the two blades have to be registered
    // before a line can refer to them.
    chat->RegisterLink(L"[Sword]", 1, Record(kSword, 77), nullptr, nullptr, nullptr, false);
    chat->RegisterLink(L"[Darnblade]", 1, Record(kDarnBlade, 78), nullptr, nullptr, nullptr, false);
    // A line on channel 4 is refused outside a league; membership is set here so that the league
    // rows reach the server.
    CLeagueManager::GetInstance().SetLeagueMember(true);
    InventoryDialog_cl* inventory = panel->GetDialogAs<InventoryDialog_cl>(0);
    ASSERT_NE(inventory, nullptr);
    // Bag 2 and slot 3 appear again in the expected megaphone requests, since the request names
    // the place of the item it uses up.
    ASSERT_TRUE(inventory->SetSlotItem(2, 3, Record(kMegaphone, 4501)));
    TB_EMOTICON smile{};
    smile.key = 7;
    smile.free = 1;  // free
    qmtest::LoadTableRows<TB_EMOTICON>({smile});
    TB_VOICERING ring{};
    ring.key = 31;
    qmtest::LoadTableRows<TB_VOICERING>({ring});
    qmtest::ScopedLocalPlayer player;
    // Returns a function that sends the line later. Text, links and channel are captured by value,
    // because the table outlives the arguments they came from.
    auto typed = [this](std::wstring text, std::vector<Link> links, int channel) {
        return [this, text, links, channel] { Send(text, links, channel); };
    };
    struct Case {
        const char* name;
        std::function<void()> send;
        Bytes expected;
    };
    // A link whose id is unknown or not a number still takes its place in the list, with zeros and
    // no label, so the count stays that of the links read. In "darn [Darnblade] darn" the link
    // starts at 5 and covers 11 units; the words outside are masked and the name inside is not.
    const std::vector<Case> cases = {
        {"plain", typed(L"hello", {}, 1), NormalBody(1, L"hello", {})},
        {"resolved link", typed(L"see [Sword]", {{4, 7, 1, "77"}}, 1),
         NormalBody(1, L"see [Sword]", {{4, 7, 1, 77, L"[Sword]"}})},
        {"unknown id", typed(L"see [Axe]", {{4, 5, 1, "999"}}, 1), NormalBody(1, L"see [Axe]", {{0, 0, 0, 0, L""}})},
        {"id not a number", typed(L"x", {{0, 1, 1, "7a"}}, 1), NormalBody(1, L"x", {{0, 0, 0, 0, L""}})},
        {"four links read three", typed(L"a", {{0, 1, 1, "1"}, {0, 1, 1, "2"}, {0, 1, 1, "3"}, {0, 1, 1, "4"}}, 1),
         NormalBody(1, L"a", {{0, 0, 0, 0, L""}, {0, 0, 0, 0, L""}, {0, 0, 0, 0, L""}})},
        {"banned word in a link kept, outside masked", typed(L"darn [Darnblade] darn", {{5, 11, 1, "78"}}, 1),
         NormalBody(1, L"**** [Darnblade] ****", {{5, 11, 1, 78, L"[Darnblade]"}})},
        {"league", typed(L"guild", {}, 4), NormalBody(4, L"guild", {})},
        {"trade", typed(L"selling", {}, 2), TradeBody(L"selling")},
        {"long text cut", typed(std::wstring(300, L'z'), {}, 1), NormalBody(1, std::wstring(255, L'z'), {})},
        {"whisper",
         [this] { Fire(movie, "ChattingWhisperMessageSend", {Value("Rin"), Value("hi there"), Links({}), Value(0)}); },
         WhisperBody(L"Rin", L"hi there")},
        {"megaphone: the bag and slot of the item, the link resolved, banned words masked",
         typed(L"darn [Sword]", {{5, 7, 1, "77"}}, 13),
         MegaphoneBody(2, 3, L"**** [Sword]", {{5, 7, 1, 77, L"[Sword]"}})},
        {"megaphone text cut", typed(std::wstring(300, L'm'), {}, 13), MegaphoneBody(2, 3, std::wstring(255, L'm'), {})},
        // (35, 16): a zero value and an empty text, then channel, kind, id.
        {"emoticon on the league channel",
         [this] {
             // The emoticon goes out on the channel selected in the drop-down, so the league
             // channel is chosen first. The voice ring after it must use channel 3 although 4 is
             // still selected.
             Fire(movie, "onDropdownMenuChange", {Value(4)});
             Fire(movie, "onClickUseEmoticon", {Value(7)});
         },
         Bytes{35, 16, 0, 0, 0, 0, 0, 0, 4, 1, 7, 0, 0, 0}},
        {"voice ring: the party channel whatever is selected", [this] { chat->UseVoiceRing(31); },
         Bytes{35, 16, 0, 0, 0, 0, 0, 0, 3, 2, 31, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // 40 s exceeds the 30 s within which equal lines are counted, and the three seconds for
        // many lines as well.
        g_Tick += 40000;  // far apart: no flood
        c.send();
        EXPECT_EQ(SentBody(), c.expected) << c.name;
    }

    // Megaphone lines are never counted for the flood check.
    g_Tick += 40000;
    // Six equal lines, 100 ms apart, would mute typed chat on either rule: five lines in three
    // seconds, or three equal ones in 30 s.
    for (int i = 0; i < 6; ++i) {
        Send(L"shout", {}, 13);
        EXPECT_FALSE(SentBody().empty()) << i;
        g_Tick += 100;
    }
    EXPECT_FALSE(chat->IsMuted());
    // An empty megaphone text, or a megaphone whose slot is locked by a
    // trade, sends nothing and adds no line.
    const std::size_t lines = chat->GetLines().size();
    Send(L"", {}, 13);
    // The trade lock is set between the two sends, so the first is refused for its empty text and
    // the second for the locked slot. One wait then covers both.
    inventory->SetSlotLock(2, 3, true);
    Send(L"shout", {}, 13);
    SentBody(false);
    EXPECT_EQ(chat->GetLines().size(), lines);
    inventory->SetSlotLock(2, 3, false);
    // With megaphones in the common and the cash bag the cash bag's is used.
    ASSERT_TRUE(inventory->SetSlotItem(13, 5, Record(kMegaphone, 4502)));
    g_Tick += 40000;
    Send(L"shout", {}, 13);
    EXPECT_EQ(SentBody(), MegaphoneBody(13, 5, L"shout", {}));
    inventory->EmptySlot(13, 5, false);
    inventory->EmptySlot(2, 3, false);
    qmtest::LoadTableRows<TB_VOICERING>({});
    qmtest::LoadTableRows<TB_EMOTICON>({});
}

// The player starts in no party, force or league, so each group channel must refuse the line with
// its own box and send nothing.
TEST_F(ChatWindowTest, SendingRefusesWhatTheGroupsAndBlocksForbid) {
    Bind();
    struct Case {
        const char* name;
        int menuMode;
        int channel;
        int box;
    };
    // The first two rows send on the same channel 3. Only the menu mode differs, and with it the
    // box: 20037 for the party labels, 53106 for the force labels.
    const Case cases[] = {{"party labels", 1, 3, 20037}, {"force labels", 2, 3, 53106}, {"league", 1, 4, 21062}};
    for (const Case& c : cases) {
        // Takes down the box of the row before; otherwise its id could be read as the result of
        // this one.
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->RemoveIfOpen(-1);
        chat->SetDropdownMenu(c.menuMode);
        Send(L"hello", {}, c.channel);
        SentBody(false);
        EXPECT_EQ(CurrentBox(), c.box) << c.name;
    }
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->RemoveIfOpen(-1);
    // The block entry has an id and a name, but a whisper knows only the typed name, so the match
    // is made on "Rin".
    CCommunityManager::GetInstance().SetBlockList({{44, L"Rin"}});
    Fire(movie, "ChattingWhisperMessageSend", {Value("Rin"), Value("hi"), Links({}), Value(0)});
    SentBody(false);
    EXPECT_EQ(CurrentBox(), 55116);
}

// Covers the three mute reasons: many lines, equal lines, and gestures. When a mute starts depends
// on the injected tick; how long it lasts is counted down by the time passed to Update.
TEST_F(ChatWindowTest, FloodChecksMuteOnTheInjectedTick) {
    Bind();
    // Five lines in three seconds: the fifth goes, then a ten-second mute.
    for (int i = 0; i < 5; ++i) {
        Send(L"line " + std::to_wstring(i), {}, 1);
        SentBody();
        g_Tick += 700;
    }
    EXPECT_EQ(chat->GetMuteReason(), 1);
    Send(L"more", {}, 1);
    SentBody(false);
    // No Update has run, so the full ten seconds are left. After 8.5 s there are 1.5 left and the
    // notice says 1, as the rest is cut to whole seconds; another 2 s ends the mute.
    EXPECT_EQ(LastLine(), L"wait 10");
    chat->Update(8.5f);
    Send(L"more", {}, 1);
    EXPECT_EQ(LastLine(), L"wait 1");
    chat->Update(2.0f);
    EXPECT_FALSE(chat->IsMuted());

    // Three equal lines within 30 s: a 60-second mute; over 31 s: none.
    struct Case {
        const char* name;
        std::uint32_t gaps[3];
        int reason;
    };
    // Only the last two gaps count for a row, the first keeps it apart from earlier lines. 14 + 14
    // = 28 s falls within the 30 s and mutes; 15.5 + 15.5 = 31 s does not.
    const Case cases[] = {{"within 30 s", {20000, 14000, 14000}, 2}, {"over 31 s", {20000, 15500, 15500}, 0}};
    for (const Case& c : cases) {
        for (std::uint32_t gap : c.gaps) {
            g_Tick += gap;
            Send(L"same", {}, 1);
            SentBody();
        }
        EXPECT_EQ(chat->GetMuteReason(), c.reason) << c.name;
        // Longer than the 60-second mute, so the next row starts unmuted.
        chat->Update(100.0f);
    }
    // Three gestures within five seconds mute typed lines too.
    for (int i = 0; i < 3; ++i) {
        // Gestures at 0, 1 and 2 s reach the limit of three within five seconds. They have a mute
        // reason and a notice text of their own, but the mute also stops typed lines.
        chat->RecordGestureCommand(L"/wave");
        g_Tick += 1000;
    }
    EXPECT_EQ(chat->GetMuteReason(), 3);
    Send(L"hello", {}, 1);
    SentBody(false);
    EXPECT_EQ(LastLine(), L"gesture 5");
}

// The stored position is applied so that the window stays on the screen, and it is written back
// only after it has been applied once. Without that rule an early drag event would overwrite the
// stored place with the movie's starting one.
TEST_F(ChatWindowTest, TheSavedPositionIsPulledInsideTheScreen) {
    COptionManager& options = COptionManager::GetInstance();
    options.m_Graphic.width = 1920;
    options.m_Graphic.height = 1080;
    Bind();
    // No save before the first restore.
    options.m_Chat.windowX = 7.0f;
    options.m_Chat.windowY = 8.0f;
    chat->SetPosition(300, 300);
    Fire(movie, "onChattingStopDrag", {});
    EXPECT_EQ(options.m_Chat.windowX, 7.0f);
    struct Case {
        const char* name;
        float x, y;
        int height;
        int expectedX, expectedY;
        bool force;
    };
    // At 1920 by 1080 the limit is 1438, 740, which leaves 482 by 340 for the window. With a
    // height of 768 the limit for y is 768 - 340 = 428, so 580 is pulled up to 428. The negative
    // row expects the position of the row before, so the order of the rows matters.
    const Case cases[] = {
        {"outside", 1800, 900, 1080, 1438, 740, false},
        {"inside", 100, 200, 1080, 100, 200, true},
        {"negative: not moved", -5, 100, 1080, 100, 200, true},
        {"after a resolution change", 0, 580, 768, 0, 428, true},
    };
    for (const Case& c : cases) {
        options.m_Chat.windowX = c.x;
        options.m_Chat.windowY = c.y;
        options.m_Graphic.height = c.height;
        chat->RestoreWindowPosition(c.force);
        int x = -1, y = -1;
        chat->GetPosition(x, y);
        EXPECT_EQ(x, c.expectedX) << c.name;
        EXPECT_EQ(y, c.expectedY) << c.name;
    }
    // Once restored, a drag is saved.
    chat->SetPosition(50, 60);
    Fire(movie, "onChattingStopDrag", {});
    EXPECT_EQ(options.m_Chat.windowX, 50.0f);
    EXPECT_EQ(options.m_Chat.windowY, 60.0f);
    // And the UI's shutdown keeps where the window stands.
    chat->SetPosition(70, 80);
    // Shutdown stores the position without any drag event. It also destroys the window, so the
    // pointer is cleared next and TearDown leaves it alone.
    UIManager::GetInstance().Shutdown();
    chat = nullptr;  // gone with the UI
    EXPECT_EQ(options.m_Chat.windowX, 70.0f);
    EXPECT_EQ(options.m_Chat.windowY, 80.0f);
}

// Checks what entering a play scene sets up. The second argument is the character id: a different
// one clears lines and links, the same one keeps them.
TEST_F(ChatWindowTest, ActivationAppliesTheOptionsAndKeepsTheChatOfTheSameCharacter) {
    Bind();
    COptionManager::GetInstance().m_Chat.useTimeStamp = 0;
    chat->AddMessage(L"kept", 0, nullptr, 1, 0, nullptr, L"", 0, L"");
    chat->RegisterLink(L"[Sword]", 1, Record(kSword, 70), nullptr, nullptr, nullptr, false);
    Clean();
    chat->OnPlaySceneActivated(12, 7);
    std::vector<std::string> names;
    // Picks the option calls out of the many that activation makes, so the order of those few can
    // be compared without fixing the rest.
    for (const std::string& name : InvokeNames())
        if ((name.rfind("SetChatting", 0) == 0 && name != "SetChattingHitDisable") || name == "SetUseTimeStamp" ||
            name == "ClearChatMessage")
            names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"SetChattingMenuColor", "SetChattingFontSize", "SetUseTimeStamp",
                                               "SetChattingMaxLines", "SetChattingToggleUI", "ClearChatMessage"}));
    EXPECT_EQ(UiMovie::Find(EntryKind::Invoke, movie, "SetChattingMaxLines")[0].Arg(0).GetInt(), 20);
    // The stored value 0 stands for "time stamp on", so the movie must be given true.
    EXPECT_TRUE(UiMovie::Find(EntryKind::Invoke, movie, "SetUseTimeStamp")[0].Arg(0).GetBool());
    EXPECT_TRUE(chat->IsOpen());
    EXPECT_EQ(chat->FindLink(70), nullptr);  // another character: links cleared
    EXPECT_EQ(chat->GetOwnCharacterId(), 7u);
    // A zone change with the same character keeps lines and links.
    chat->RegisterLink(L"[Sword]", 1, Record(kSword, 71), nullptr, nullptr, nullptr, false);
    Clean();
    chat->OnPlaySceneActivated(1, 7);
    EXPECT_TRUE(UiMovie::Find(EntryKind::Invoke, movie, "ClearChatMessage").empty());
    EXPECT_NE(chat->FindLink(71), nullptr);
    EXPECT_EQ(chat->GetMaxLines(), 100);
    // Both bits of the mask must be set after the activation with 1, and both must be gone after
    // the one with 9.
    EXPECT_EQ(chat->GetAttribute() & 0x180u, 0x180u);
    chat->OnPlaySceneActivated(9, 7);
    EXPECT_EQ(chat->GetAttribute() & 0x180u, 0u);
}

// ---- Item-link clicks and the name menu ------------------------------------------------------

TEST_F(ChatWindowTest, ALinkClickPinsTheLinkedItemsTooltipAndIgnoresEmptyOrUnknownIds) {
    Bind();
    auto* tooltip = panel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip);
    ASSERT_NE(tooltip, nullptr);
    // The tooltip has three clips, numbered 1 to 3. They are named tip1 to tip3 here, so a call
    // can later be traced to its clip by the path in the journal.
    for (int i = 1; i <= 3; ++i)
        Fire(movie, "onLoadTooltip", {UiMovie::AddClip(root, ("tip" + std::to_string(i)).c_str()), Value(i)});
    chat->RegisterLink(L"[Sword]", 1, Record(kSword, 77), nullptr, nullptr, nullptr, false);
    // An empty id, the zero id, a number that was not registered and a text that is not wholly a
    // number: none of them may open a tooltip.
    for (const char* id : {"", "0", "999", "7a"}) {
        Clean();
        Fire(movie, "onClickChattingLink", {Value(1), Value(id)});
        EXPECT_EQ(tooltip->GetState(), ToolTip_cl::eTooltipState_None) << '"' << id << '"';
        EXPECT_TRUE(UiMovie::Find(EntryKind::Invoke, movie, "SetTooltipComplete").empty()) << '"' << id << '"';
    }
    Fire(movie, "onClickChattingLink", {Value("77")});  // one argument: refused
    EXPECT_EQ(tooltip->GetState(), ToolTip_cl::eTooltipState_None);

    Clean();
    Fire(movie, "onClickChattingLink", {Value(1), Value("77")});
    EXPECT_EQ(tooltip->GetState(), ToolTip_cl::eTooltipState_PinnedItem);
    EXPECT_EQ(tooltip->GetShownItemSerial(), 77u);
    EXPECT_EQ(UiMovie::Find(EntryKind::Invoke, movie, "SetTooltipCloseBtn").size(), 1u);
    EXPECT_EQ(UiMovie::Find(EntryKind::Invoke, movie, "SetTooltipComplete").size(), 1u);

    // A second click replaces the pinned tooltip; its close button removes it.
    chat->RegisterLink(L"[Darnblade]", 1, Record(kDarnBlade, 78), nullptr, nullptr, nullptr, false);
    Clean();
    Fire(movie, "onClickChattingLink", {Value(1), Value("78")});
    EXPECT_EQ(tooltip->GetShownItemSerial(), 78u);
    // The old tooltip is removed exactly once before the new item is shown, so the second click
    // doesn't leave two pinned tooltips.
    EXPECT_EQ(UiMovie::Find(EntryKind::Invoke, movie, "RemoveTooltip").size(), 1u);
    Fire(movie, "onClickTooltipClose", {});
    EXPECT_EQ(tooltip->GetState(), ToolTip_cl::eTooltipState_None);

    // Equipment: the piece worn on the linked item's part is the comparison,
    // titled "worn" on the tooltip's third clip.
    TB_ITEM_CLASSIFY weapon{};
    weapon.key = 90;
    // Gives class 90 an equipment part, which makes both blades comparable. A piece worn in slot
    // 18 of window 1 is then the one set against the linked item.
    weapon.equipSlot = 109;
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({weapon});
    TB_UI_STRING worn = uitest::TextRow(751, L"Worn");
    qmtest::LoadTableRows<TB_UI_STRING>({worn});
    qmtest::ScopedLocalPlayer me;
    auto* equipment = panel->GetDialogAs<EquipmentDialog_cl>(1);
    ASSERT_NE(equipment, nullptr);
    // Counts the "Worn" titles drawn on the third clip only, so a title on another clip is not
    // taken for the comparison.
    auto wornTitles = [this] {
        int titles = 0;
        for (const auto& entry : UiMovie::Find(EntryKind::Invoke, movie, "SetTitle"))
            if (entry.path.find("tip3") != std::string::npos && !entry.args.empty() &&
                entry.Arg(0).GetStringW() == L"Worn")
                ++titles;
        return titles;
    };
    Clean();
    Fire(movie, "onClickChattingLink", {Value(1), Value("77")});
    EXPECT_EQ(tooltip->GetState(), ToolTip_cl::eTooltipState_PinnedItem);
    EXPECT_EQ(wornTitles(), 0) << "nothing worn: no comparison";
    // The worn blade has another serial than the linked sword but the same class and so the same
    // part, which is what brings up the comparison.
    ASSERT_TRUE(equipment->SetSlotItem(1, 18, Record(kDarnBlade, 500)));
    Clean();
    Fire(movie, "onClickChattingLink", {Value(1), Value("77")});
    EXPECT_EQ(tooltip->GetShownItemSerial(), 77u);
    EXPECT_EQ(wornTitles(), 1);
    (void)equipment->ClearSlot(1, 18);
    Fire(movie, "onClickTooltipClose", {});
}

// The first socket icon of the linked item's tooltip on the first clip
// (empty when none was drawn there).
std::wstring FirstSocketIcon(VScaleformMovieInstance* movie) {
    std::wstring icon;
    for (const auto& call : UiMovie::Find(EntryKind::Invoke, movie, "SetItemSocketOption")) {
        if (call.path.find("tip1") == std::string::npos || call.args.size() < 2) continue;
        const std::vector<std::wstring> icons = Strings(call.Arg(1));
        icon = icons.empty() ? std::wstring() : icons.front();
    }
    return icon;
}

// Shows that a link carries its sockets with it. First they arrive with another player's line,
// then they are taken from the player's own socket data at the moment the link is made.
TEST_F(ChatWindowTest, ALinkedItemsTooltipShowsTheSocketsTheLinkCameWith) {
    // A sword with one opened socket (tb_Socket 70) and a ruby to set in it.
    constexpr std::int32_t kSocketSword = 611, kRuby = 612;
    TB_ITEM sword{};
    sword.key = kSocketSword;
    sword.classifyId = 91;
    sword.scriptId = 1;
    // Points to the tb_Socket row below, which gives the sword one socket. The ruby has a script
    // row with an icon name, the only thing by which the test recognises it in the tooltip.
    sword.socketId = 70;
    TB_ITEM ruby{};
    ruby.key = kRuby;
    ruby.classifyId = 92;
    ruby.scriptId = 4;
    qmtest::LoadTableRows<TB_ITEM>({sword, ruby});
    TB_ITEM_SCRIPT swordScript{};
    swordScript.key = 1;
    swordScript.markedText = L"Sword";
    TB_ITEM_SCRIPT rubyScript{};
    rubyScript.key = 4;
    rubyScript.markedText = L"Ruby";
    rubyScript.iconName = L"Icon/Gem/Ruby";
    qmtest::LoadTableRows<TB_ITEM_SCRIPT>({swordScript, rubyScript});
    TB_ITEM_CLASSIFY weapon{};
    weapon.key = 91;
    weapon.equipSlot = 109;
    TB_ITEM_CLASSIFY gem{};
    gem.key = 92;
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({weapon, gem});
    TB_SOCKET sockets{};
    sockets.key = 70;
    sockets.socketCount = 1;
    qmtest::LoadTableRows<TB_SOCKET>({sockets});
    // Runs its destructor also when an ASSERT ends the test, so no socket data or rows stay behind
    // in the shared managers.
    struct Cleanup {
        ~Cleanup() {
            CMySocketManager::GetInstance().ClearAll();
            qmtest::LoadTableRows<TB_SOCKET>({});
        }
    } cleanup;
    auto socketed = [](std::int64_t serial) {
        STItemInfo item = Record(kSocketSword, serial);
        // Without an opened socket on the item there would be no place in which the tooltip could
        // show the ruby.
        item.flagB = 1;  // one opened socket
        return item;
    };
    STItemSocketInfo set;
    set.socketValue = kRuby;
    set.socketCount = 0;
    Bind();
    for (int i = 1; i <= 3; ++i)
        Fire(movie, "onLoadTooltip", {UiMovie::AddClip(root, ("tip" + std::to_string(i)).c_str()), Value(i)});

    // Another player's line: its link brings the sword's socket along; a
    // click on the drawn link shows the ruby in it.
    STChatLinkReceived link;
    link.start = 5;
    link.size = 7;
    link.type = 1;
    link.linkId = 88;
    link.item = socketed(88);
    set.serial = 88;
    link.sockets = {set};
    chat->AddMessage(L"look [Sword]", 1, &link, 1, 0, nullptr, L"Rin", 9, L"");
    // The link is registered while its line is drawn. Without this pass a click on id 88 would
    // find nothing.
    chat->Update(0.1f);
    ASSERT_EQ(UiMovie::Find(EntryKind::Invoke, movie, "addChattingMessage").size(), 1u);
    Clean();
    Fire(movie, "onClickChattingLink", {Value(1), Value("88")});
    EXPECT_EQ(FirstSocketIcon(movie), L"Icon/Gem/Ruby.png");
    Fire(movie, "onClickTooltipClose", {});

    // The own sword shift-clicked in the equipment window: the link takes
    // the sockets the own socket books keep for it.
    qmtest::ScopedLocalPlayer me;
    auto* equipment = panel->GetDialogAs<EquipmentDialog_cl>(1);
    ASSERT_NE(equipment, nullptr);
    ASSERT_TRUE(equipment->SetSlotItem(1, 18, socketed(500)));
    set.serial = 500;
    CMySocketManager::GetInstance().SetItemSockets(&set);
    // The arguments are the window and slot used above, so this is a shift-click on the worn
    // sword, and the link is stored under its serial, 500.
    Fire(movie, "onSlotShiftClick", {1, 18});
    ASSERT_NE(chat->FindLink(500), nullptr);
    // The books forget the socket: the linked tooltip still shows it.
    CMySocketManager::GetInstance().ClearAll();
    Clean();
    Fire(movie, "onClickChattingLink", {Value(1), Value("500")});
    EXPECT_EQ(FirstSocketIcon(movie), L"Icon/Gem/Ruby.png");
    Fire(movie, "onClickTooltipClose", {});
    (void)equipment->ClearSlot(1, 18);
}

struct MenuShown {
    bool present;
    bool enabled;
};

// Sorts the entries by id into eight places, whatever order they come in. An id that is missing
// stays not present, and an id outside 0 to 7 is ignored.
std::vector<MenuShown> MenuStates(const std::vector<RightMenuEntry>& entries) {
    std::vector<MenuShown> states(8, MenuShown{false, false});
    for (const RightMenuEntry& entry : entries)
        if (entry.id >= 0 && entry.id < 8) states[static_cast<std::size_t>(entry.id)] = {true, entry.enabled};
    return states;
}

// The own guild at level 2 (at most 30 members), its master the local
// player or another.
void JoinLeague(std::uint32_t masterId, std::uint16_t members) { qmtest::JoinLevelTwoGuild(masterId, members); }

constexpr std::int16_t kForceDistrict = 101;

// Forces allowed or forbidden in the current district.
void AllowForces(bool allowed) {
    // This changes the current world id, which the caller has to save and restore. District type 0
    // allows forces, type 1 forbids them.
    g_nCurrentWorldID = kForceDistrict;
    TB_DISTRICT row{};
    row.key = kForceDistrict;
    row.districtType = allowed ? 0 : 1;
    qmtest::LoadTableRows<TB_DISTRICT>({row});
}

// Checks which of the eight menu entries are shown and enabled. Read with the menu actions tested
// further below, the entries are information, friend, whisper, party, force, league, block and
// room visit.
TEST_F(ChatWindowTest, TheNameMenuFollowsTheCommunityGroupAndArenaState) {
    Bind();
    constexpr std::uint32_t kMe = 7, kRin = 44;
    qmtest::ScopedLocalPlayer me;
    me->SetID(kMe);
    qmtest::ScopedWorldType world(0);
    const int savedWorld = g_nCurrentWorldID;
    // A reference, so the cases write the real feature switch. Its old value is put back at the
    // end of the test.
    std::uint8_t& roomSwitch = CGeneral::GetInstance().m_byFeatureSwitch[1];
    const std::uint8_t savedSwitch = roomSwitch;
    CCommunityManager& community = CCommunityManager::GetInstance();
    enum League { kNoLeague, kMember, kMaster };
    struct Case {
        const char* name;
        bool blocked, isFriend, arena;
        League league;
        bool forces, nearby, roomSwitch;
        int worldType;
        // Per entry 0-7: 0 absent, 1 disabled, 2 enabled.
        std::array<int, 8> expected;
    };
    // A forbidden district removes entry 4, while a speaker out of view only disables it. Entry 5
    // is absent without a league, disabled without the right to invite and enabled for the master.
    // Room visits need the switch on and a world type of 0.
    const Case cases[] = {
        // The speaker comes into view after this first case.
        {"not nearby: no force invitation", false, false, false, kNoLeague, true, false, true, 0,
         {2, 2, 2, 2, 1, 0, 2, 2}},
        {"stranger nearby", false, false, false, kNoLeague, true, true, true, 0, {2, 2, 2, 2, 2, 0, 2, 2}},
        {"blocked: only the information", true, false, false, kNoLeague, true, true, true, 0, {2, 1, 1, 1, 1, 0, 1, 1}},
        {"friend: friend and block disabled", false, true, false, kNoLeague, true, true, true, 0,
         {2, 1, 2, 2, 2, 0, 1, 2}},
        {"arena matching: party and force disabled", false, false, true, kNoLeague, true, true, true, 0,
         {2, 2, 2, 1, 1, 0, 2, 2}},
        {"a league member without the right", false, false, false, kMember, true, true, true, 0,
         {2, 2, 2, 2, 2, 1, 2, 2}},
        {"the league's master", false, false, false, kMaster, true, true, true, 0, {2, 2, 2, 2, 2, 2, 2, 2}},
        {"forces forbidden: no force entry", false, false, false, kNoLeague, false, true, true, 0,
         {2, 2, 2, 2, 0, 0, 2, 2}},
        {"switch 1 off: no room visit", false, false, false, kNoLeague, true, true, false, 0, {2, 2, 2, 2, 2, 0, 2, 1}},
        {"in a maze: no room visit", false, false, false, kNoLeague, true, true, true, 1, {2, 2, 2, 2, 2, 0, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        community.SetBlockList(c.blocked ? std::vector<CCommunityManager::SCommunityEntry>{{kRin, L"Rin"}}
                                         : std::vector<CCommunityManager::SCommunityEntry>{});
        community.SetFriendList(c.isFriend ? std::vector<CCommunityManager::SCommunityEntry>{{kRin, L"Rin"}}
                                           : std::vector<CCommunityManager::SCommunityEntry>{});
        CBattleArenaManager::GetInstance().SetMatchingState(c.arena ? 1 : 0);
        CLeagueManager::GetInstance().Release();
        // The master is the local player or id 99. Being master is what gives the right to invite
        // in these cases.
        if (c.league != kNoLeague) JoinLeague(c.league == kMaster ? kMe : 99, 3);
        AllowForces(c.forces);
        // The speaker is added once and then stays in the object manager. That is why the case
        // without him has to come first; the ASSERT below catches a changed order.
        if (c.nearby && !g_pObjectMng->GetPlayer(kRin, false)) {
            auto* rin = new CPlayer();
            rin->SetID(kRin);
            g_pObjectMng->AppendEntity(kRin, rin);
        }
        ASSERT_EQ(g_pObjectMng->GetPlayer(kRin, false) != nullptr, c.nearby);
        roomSwitch = c.roomSwitch ? 1 : 0;
        world.Set(c.worldType);
        const std::vector<MenuShown> states = MenuStates(chat->UserMenuEntries(kRin));
        std::array<int, 8> got{};
        // Folds presence and state into one digit per entry, so that a whole menu is compared in
        // one line.
        for (std::size_t i = 0; i < 8; ++i) got[i] = !states[i].present ? 0 : states[i].enabled ? 2 : 1;
        EXPECT_EQ(got, c.expected);
    }
    CBattleArenaManager::GetInstance().SetMatchingState(0);
    CLeagueManager::GetInstance().Release();
    community.SetFriendList({});
    roomSwitch = savedSwitch;
    g_nCurrentWorldID = savedWorld;
    qmtest::LoadTableRows<TB_DISTRICT>({});
    qmtest::LoadTableRows<TB_LEAGUE_INFO>({});
}

// Follows the name menu from the click to the requests. The window remembers id and name of the
// clicked character, and every later choice works on these and not on the menu's arguments.
TEST_F(ChatWindowTest, ANameClickOpensMenuType8AndItsChoicesSendForTheRememberedCharacter) {
    Bind();
    Fire(movie, "onLoadIconManager", {UiMovie::AddClip(root, "IconManager")});
    Clean();
    chat->SetOwnCharacterId(7);
    // The own name opens nothing and remembers nothing.
    Fire(movie, "onClickChattingUser", {Value(7), Value("Me")});
    EXPECT_TRUE(UiMovie::Find(EntryKind::Invoke, movie, "RightMenuOpen").empty());
    EXPECT_EQ(chat->GetContextUserId(), 0);

    Fire(movie, "onClickChattingUser", {Value(44), Value("Rin")});
    EXPECT_EQ(chat->GetContextUserId(), 44);
    EXPECT_EQ(chat->GetContextUserName(), L"Rin");
    const auto type = UiMovie::Find(EntryKind::Invoke, movie, "RightMenuType");
    ASSERT_EQ(type.size(), 1u);
    EXPECT_EQ(type[0].Arg(0).GetInt(), ChattingDialog_cl::kUserMenuType);
    const auto open = UiMovie::Find(EntryKind::Invoke, movie, "RightMenuOpen");
    ASSERT_EQ(open.size(), 1u);
    // The call lists all labels, then all ids, then all enabled flags. With six entries these are
    // arguments 0 to 5, 6 to 11 and 12 to 17, so entry 0 has its id at 6 and its flag at 12.
    EXPECT_EQ(open[0].args.size() % 3, 0u);
    // Six entries: no league, and without a district world forces are not allowed.
    EXPECT_EQ(open[0].args.size(), 18u);
    EXPECT_EQ(open[0].Arg(0).GetStringW(), std::wstring(L"")) << "label 640 has no row here";
    EXPECT_EQ(open[0].Arg(open[0].args.size() / 3).GetInt(), 0) << "entry 0 first";
    EXPECT_TRUE(open[0].Arg(open[0].args.size() / 3 * 2).GetBool()) << "entry 0 enabled";

    // Each entry's request for the remembered character, byte for byte;
    // entry 0 through the panel's right-menu choice of type 8.
    qmtest::ScopedLocalPlayer me;
    me->SetID(7);
    me->SetNameW(L"Me");
    // The league is joined after the menu was opened, so that menu had no league entry, while the
    // choice of entry 5 below has a league to invite into.
    JoinLeague(7, 3);
    // A room visit has a waiting time between two tries; it is cleared so that the visit below is
    // not held back.
    CMyRoomMgr::GetInstance().ResetEnterCoolTime();
    const Bytes rin = {6, 0, 'R', 0, 'i', 0, 'n', 0};
    // Takes the head by value and appends the parts to it, so each expected request can be put
    // together from the shared pieces.
    auto with = [](Bytes head, std::initializer_list<Bytes> parts) {
        for (const Bytes& part : parts) head.insert(head.end(), part.begin(), part.end());
        return head;
    };
    const Bytes id44 = {44, 0, 0, 0};
    const Bytes zeros12(12, 0);
    struct Action {
        const char* name;
        std::function<void()> click;
        Bytes expected;
    };
    // Name, empty text, id 44, twelve zero bytes and the option make up both the party and the
    // force invitation; only the first byte differs, 18 or 46. The league request carries three
    // names, then the inviter's id 7 and the invitee's 44.
    const std::vector<Action> actions = {
        {"0 information, from the panel's choice",
         [&] { Fire(movie, "onRightMenuClick", {Value(0), Value(ChattingDialog_cl::kUserMenuType)}); },
         Bytes{3, 117, 44, 0, 0, 0, 1, 1}},
        {"1 friend request", [&] { EXPECT_TRUE(chat->OnUserMenuClick(1)); }, with({25, 17}, {rin})},
        {"3 party invitation", [&] { EXPECT_TRUE(chat->OnUserMenuClick(3)); },
         with({18, 1}, {rin, {0, 0}, id44, zeros12, {0}})},
        {"4 force invitation", [&] { EXPECT_TRUE(chat->OnUserMenuClick(4)); },
         with({46, 1}, {rin, {0, 0}, id44, zeros12, {0}})},
        {"5 league invitation: league, invitee, inviter, both ids", [&] { EXPECT_TRUE(chat->OnUserMenuClick(5)); },
         with({34, 19}, {{14, 0, 'O', 0, 'a', 0, 'k', 0, 'h', 0, 'a', 0, 'l', 0, 'l', 0}, rin, {4, 0, 'M', 0, 'e', 0},
                         {7, 0, 0, 0}, id44, Bytes(8, 0)})},
        {"6 block", [&] { EXPECT_TRUE(chat->OnUserMenuClick(6)); }, with({25, 33}, {rin})},
        {"7 room visit", [&] { EXPECT_TRUE(chat->OnUserMenuClick(7)); }, with({38, 17}, {{0, 0, 0, 0}, id44})},
    };
    for (const Action& a : actions) {
        Clean();
        a.click();
        EXPECT_EQ(SentBody(), a.expected) << a.name;
    }
    // Whisper: the input opens with channel 5 and the name.
    EXPECT_TRUE(chat->OnUserMenuClick(2));
    EXPECT_EQ(chat->GetDropdownChannel(), 5);
    EXPECT_EQ(chat->GetDropdownName(), L"Rin");
    SentBody(false);
    // A full league: box 21022, nothing sent.
    JoinLeague(7, 30);
    // The click counts as handled although the invitation is refused; false is kept for entries
    // that don't apply at all, as checked below.
    EXPECT_TRUE(chat->OnUserMenuClick(5));
    SentBody(false);
    EXPECT_EQ(CurrentBox(), 21022);
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->RemoveIfOpen(-1);
    CLeagueManager::GetInstance().Release();
    qmtest::LoadTableRows<TB_LEAGUE_INFO>({});
    // League outside a league, and unknown entries, report false.
    EXPECT_FALSE(chat->OnUserMenuClick(5));
    EXPECT_FALSE(chat->OnUserMenuClick(8));
    EXPECT_FALSE(chat->OnUserMenuClick(-1));
    SentBody(false);
}

// Emoticons and voice rings: the list with its shortcuts, the sends over the
// socket with their channel rules, the mute and the furniture-edit mode.
TEST_F(ChatWindowTest, EmoticonsListShortcutsFirstAndSendOnlyWhatTheChannelAndOwnershipAllow) {
    Bind();
    auto emoticon = [](std::uint32_t id, std::uint8_t free, std::uint8_t sort) {
        TB_EMOTICON row{};
        row.key = id;
        row.free = free;
        row.sortValue = sort;
        row.iconName = L"emo" + std::to_wstring(id);
        return row;
    };
    // 5 and 7 free, 8 owned, 9 neither.
    qmtest::LoadTableRows<TB_EMOTICON>({emoticon(5, 1, 4), emoticon(7, 1, 1), emoticon(8, 0, 2), emoticon(9, 0, 3)});
    TB_VOICERING ring{};
    ring.key = 31;
    ring.titleTextId = 1;
    qmtest::LoadTableRows<TB_VOICERING>({ring});
    qmtest::ScopedLocalPlayer player;
    // The slots hold 5, 0, 7 and 5. Slot 1 is empty and gets no entry, and the emoticon that is
    // set twice appears twice among the shortcuts.
    for (int slot = 0; slot < 4; ++slot) player->SetEmoticonSlot(slot, std::array<std::uint32_t, 4>{5, 0, 7, 5}[slot]);
    // Emoticon 8 isn't free and can be used only because it is in this owned list. Number 9 is on
    // neither side and must not be offered.
    player->SetOwnedList(CMyPlayer::eOwned_Emoticon, {8});

    Fire(movie, "onVisibleEmoticonList", {});
    const auto lists = UiMovie::Find(EntryKind::Invoke, movie, "SetEmoticonList");
    ASSERT_EQ(lists.size(), 1u);
    struct Entry {
        int id;
        bool shortcut;
        int sort;
        std::wstring icon;
        bool operator==(const Entry&) const = default;
    };
    std::vector<Entry> entries;
    const Value& list = lists[0].Arg(0);
    for (std::uint32_t i = 0; i < list.GetArraySize(); ++i) {
        Value e, id, mark, sort, icon;
        (void)list.GetElement(i, &e);
        (void)e.GetMember("nId", &id);
        (void)e.GetMember("bBookMark", &mark);
        (void)e.GetMember("nSort", &sort);
        (void)e.GetMember("sIconPath", &icon);
        entries.push_back({id.GetInt(), mark.GetBool(), sort.GetInt(), icon.GetStringW()});
    }
    // Shortcuts come first with their slot number as the sort value: 0, 2 and 3. Then come the
    // usable emoticons in table order with the sort value of their row, so 5 appears again with 4.
    EXPECT_EQ(entries, (std::vector<Entry>{{5, true, 0, L"emo5.png"},
                                           {7, true, 2, L"emo7.png"},
                                           {5, true, 3, L"emo5.png"},
                                           {5, false, 4, L"emo5.png"},
                                           {7, false, 1, L"emo7.png"},
                                           {8, false, 2, L"emo8.png"}}));

    // Sends: channel, kind 1 and the id at the end of the request.
    auto tail = [](const Bytes& body) { return body.size() >= 6 ? Bytes(body.end() - 6, body.end()) : body; };
    struct Case {
        const char* name;
        int channel;
        int id;
        Bytes sent;  // empty: nothing goes out
    };
    CLeagueManager::GetInstance().SetLeagueMember(true);
    // Channels 5 and 13 take no emoticons. These refusals open no box, unlike the party channel
    // outside a group further down.
    const Case cases[] = {
        {"free on the normal channel", 1, 7, {1, 1, 7, 0, 0, 0}},
        {"owned on the league channel", 4, 8, {4, 1, 8, 0, 0, 0}},
        {"neither free nor owned", 1, 9, {}},
        {"no row", 1, 77, {}},
        {"whisper channel", 5, 7, {}},
        {"megaphone channel", 13, 7, {}},
    };
    for (const Case& c : cases) {
        g_Tick += 40000;
        Fire(movie, "onDropdownMenuChange", {Value(c.channel)});
        Fire(movie, "onClickUseEmoticon", {Value(c.id)});
        if (c.sent.empty()) {
            SentBody(false);
            EXPECT_EQ(CurrentBox(), 0) << c.name;
        } else {
            EXPECT_EQ(tail(SentBody()), c.sent) << c.name;
        }
    }
    // One argument exactly.
    Fire(movie, "onClickUseEmoticon", {});
    // With no argument, or with two, the callback does nothing; one wait covers both calls.
    Fire(movie, "onClickUseEmoticon", {Value(7), Value(1)});
    SentBody(false);
    // The party channel outside groups in force mode: box 53106.
    CLeagueManager::GetInstance().SetLeagueMember(false);
    // Mode 2 makes channel 3 the force's channel, so the refusal opens 53106 and not the party's
    // box.
    chat->SetDropdownMenu(2);
    Fire(movie, "onDropdownMenuChange", {Value(3)});
    Fire(movie, "onClickUseEmoticon", {Value(7)});
    SentBody(false);
    EXPECT_EQ(CurrentBox(), 53106);
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->RemoveIfOpen(-1);

    // A voice ring goes on the party channel whatever is selected.
    g_Tick += 40000;
    Fire(movie, "onDropdownMenuChange", {Value(1)});
    chat->UseVoiceRing(31);
    EXPECT_EQ(tail(SentBody()), (Bytes{3, 2, 31, 0, 0, 0}));
    chat->UseVoiceRing(32);
    SentBody(false);
    // The movie's voice-ring click only plays it here.
    Fire(movie, "onClickChattingVoiceRing", {Value(31)});
    SentBody(false);

    // Furniture-edit mode: nothing, no notice; a mute: the notice, nothing sent.
    CMyRoomMgr::GetInstance().SetArrangeMode(true);
    chat->UseEmoticon(7);
    chat->UseVoiceRing(31);
    SentBody(false);
    CMyRoomMgr::GetInstance().SetArrangeMode(false);
    g_Tick += 40000;
    // Five lines within half a second start the ordinary flood mute, which then has to hold back
    // emoticons and voice rings as well.
    for (int i = 0; i < 5; ++i) {
        Send(L"line " + std::to_wstring(i), {}, 1);
        SentBody();
        g_Tick += 100;
    }
    ASSERT_TRUE(chat->IsMuted());
    const std::size_t lines = chat->GetLines().size();
    chat->UseEmoticon(7);
    chat->UseVoiceRing(31);
    SentBody(false);
    // Each of the two refused calls adds its own notice line. Furniture-edit mode, in contrast,
    // refuses without one.
    EXPECT_EQ(chat->GetLines().size(), lines + 2);
    EXPECT_EQ(LastLine(), L"wait 10");
    qmtest::LoadTableRows<TB_VOICERING>({});
    qmtest::LoadTableRows<TB_EMOTICON>({});
}

// Enter and the close key: the refusals, the cursor mode the line brings and
// takes, and the pinned tooltip the close key removes before the line.
TEST_F(ChatWindowTest, EnterOpensTheLineUnlessRefusedAndTheCloseKeyTakesThePinnedTooltipFirst) {
    Bind();
    // The movie answers "onEnterClick" with the line's new state and shows
    // the input while it is open.
    Value input = UiMovie::AddClip(clip, "ChattingInput");
    bool writable = true;
    // The handler refers to writable and input, so a test step changes the movie's next answer by
    // setting writable. It also sets the clip's visibility, as the window looks at that for its
    // keys.
    UiMovie::SetInvokeHandler("onEnterClick", [&](const Value&, const Value*, unsigned, Value* result) {
        if (result) *result = Value(writable);
        input.SetMember("visible", Value(writable));
        return true;
    });
    auto enterCalls = [&] { return UiMovie::Find(EntryKind::Invoke, movie, "onEnterClick").size(); };
    auto* help = panel->GetDialogAs<HelpDialog_cl>(HelpDialog_cl::kWindowIndex);
    struct Refusal {
        const char* name;
        std::function<void(bool)> set;
    };
    // Each entry turns one obstacle on and off again. It has to be off before the next entry runs,
    // so that a refusal can be put down to one cause.
    const Refusal refusals[] = {
        {"chat blocked", [&](bool on) { panel->SetChatBlocked(on); }},
        {"maze kind 1",
         [&](bool on) {
             g_bInMaze = on ? 1 : 0;
             g_nCurrentMazeKind = on ? 1 : 0;
         }},
        {"text focus with the line closed", [&](bool on) { panel->SetInputTextFocused(on); }},
        {"help search focused",
         [&](bool on) {
             Fire(movie, on ? "onSearchFocusIn" : "onSearchFocusOut", {});
             ASSERT_EQ(help->IsSearchFocused(), on);
         }},
        {"furniture edit", [&](bool on) { CMyRoomMgr::GetInstance().SetArrangeMode(on); }},
    };
    panel->SetCursorMode(false);
    ASSERT_NE(help, nullptr);
    // The search focus events reach the help window only when its callbacks are registered.
    help->RegisterCallbacks();
    for (const Refusal& r : refusals) {
        Clean();
        r.set(true);
        chat->ActivateInput();
        r.set(false);
        // A refused Enter must not even ask the movie, because the movie would change its own
        // state with the question.
        EXPECT_EQ(enterCalls(), 0u) << r.name;
        EXPECT_FALSE(chat->IsInputActive()) << r.name;
        EXPECT_TRUE(panel->IsGameMode()) << r.name;
    }
    // Opening from game mode brings the cursor.
    Clean();
    chat->ActivateInput();
    EXPECT_EQ(enterCalls(), 1u);
    EXPECT_TRUE(chat->IsInputActive());
    EXPECT_TRUE(panel->IsUIMode());
    // Text focus no longer refuses once the line is open; the movie closes
    // it and the cursor goes back to game mode.
    panel->SetInputTextFocused(true);
    writable = false;
    chat->ActivateInput();
    panel->SetInputTextFocused(false);
    EXPECT_FALSE(chat->IsInputActive());
    EXPECT_TRUE(panel->IsGameMode());
    // Closing the line also closes the tab's check box window.
    EXPECT_EQ(UiMovie::Find(EntryKind::Invoke, movie, "CloseCheckBox").size(), 1u);
    // Furniture edit with the line open closes it.
    writable = true;
    chat->ActivateInput();
    ASSERT_TRUE(chat->IsInputActive());
    CMyRoomMgr::GetInstance().SetArrangeMode(true);
    chat->ActivateInput();
    CMyRoomMgr::GetInstance().SetArrangeMode(false);
    EXPECT_FALSE(chat->IsInputActive());

    // Escape through the panel: a pinned item tooltip first, the open line
    // with the next press (back to game mode), then the chat window leaves
    // the key to the others.
    chat->SetVisible(true);
    ASSERT_TRUE(chat->IsVisible());
    writable = true;
    panel->SetCursorMode(false);
    chat->ActivateInput();
    ASSERT_TRUE(chat->IsInputActive() && panel->IsUIMode());
    auto* tooltip = panel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip);
    ASSERT_NE(tooltip, nullptr);
    for (int i = 1; i <= 3; ++i)
        Fire(movie, "onLoadTooltip", {UiMovie::AddClip(root, ("tip" + std::to_string(i)).c_str()), Value(i)});
    chat->RegisterLink(L"[Sword]", 1, Record(kSword, 77), nullptr, nullptr, nullptr, false);
    Fire(movie, "onClickChattingLink", {Value(1), Value("77")});
    ASSERT_EQ(tooltip->GetState(), ToolTip_cl::eTooltipState_PinnedItem);
    // The first press is used up by the pinned tooltip, so the line is still open after it. The
    // second closes the line and brings back game mode.
    EXPECT_TRUE(panel->HandleEscape());
    EXPECT_EQ(tooltip->GetState(), ToolTip_cl::eTooltipState_None);
    EXPECT_TRUE(chat->IsInputActive()) << "the first press only removes the tooltip";
    EXPECT_TRUE(panel->HandleEscape());
    EXPECT_FALSE(chat->IsInputActive());
    EXPECT_TRUE(panel->IsGameMode());
    // With the input hidden and the line closed the window reports the key as not used, so that
    // others can have it.
    input.SetMember("visible", Value(false));
    EXPECT_FALSE(chat->OnEscKey());
    // Takes the handler out while the locals it refers to still exist.
    UiMovie::ClearScripts();
}

// The megaphone without its item, slash lines the command manager declines,
// and the macros, always on the normal channel.
TEST_F(ChatWindowTest, MegaphoneSlashLinesAndMacrosSendWhatTheyShould) {
    Bind();
    // No megaphone in the bag: the notice line, nothing sent and nothing
    // counted for the flood check.
    Send(L"shout", {}, 13);
    SentBody(false);
    EXPECT_EQ(LastLine(), L"T18730");
    // Four lines stay below the limit of five. Had the refused megaphone line been counted, the
    // fourth would have been the fifth and started the mute.
    for (int i = 0; i < 4; ++i) {
        Send(L"line " + std::to_wstring(i), {}, 1);
        SentBody();
        g_Tick += 100;
    }
    EXPECT_FALSE(chat->IsMuted()) << "the refused megaphone line was counted";

    // A slash line reaches the command manager; one no command takes goes
    // out as typed.
    g_Tick += 40000;
    CChatCommandManager::GetInstance().ClearHistory();
    // The command history is cleared just before, so the one entry found later shows that the line
    // was offered to the command manager before it went out as chat.
    Send(L"/nosuchcommand hi", {}, 1);
    EXPECT_EQ(SentBody(), NormalBody(1, L"/nosuchcommand hi", {}));
    ASSERT_EQ(CChatCommandManager::GetInstance().GetExecutedCommands().size(), 1u);
    EXPECT_EQ(CChatCommandManager::GetInstance().GetExecutedCommands().back(), L"/nosuchcommand hi");

    // An emoticon word shows its row's emoticon on the selected channel
    // instead of chat; one the player may not use sends nothing at all.
    auto command = [](std::uint32_t id, const wchar_t* word, std::uint32_t emoticon) {
        TB_CHATTINGCOMMAND row{};
        row.key = id;
        // Fills the unused word slots with "-", so that the row answers to its first word only.
        for (std::wstring& slot : row.commands) slot = L"-";
        row.commands[0] = word;
        row.param = emoticon;
        return row;
    };
    qmtest::LoadTableRows<TB_CHATTINGCOMMAND>({command(3001, L"smile", 7), command(3002, L"frown", 9)});
    TB_EMOTICON smile{}, frown{};
    smile.key = 7;
    smile.free = 1;  // free
    frown.key = 9;  // neither free nor owned
    qmtest::LoadTableRows<TB_EMOTICON>({smile, frown});
    {
        qmtest::ScopedLocalPlayer player;
        g_Tick += 40000;
        // Typed with a capital while the row holds "smile": the word is matched without regard to
        // case. The request is an emoticon show with channel 1, kind 1 and id 7.
        Send(L"/Smile", {}, 1);
        EXPECT_EQ(SentBody(), (Bytes{35, 16, 0, 0, 0, 0, 0, 0, 1, 1, 7, 0, 0, 0}));
        g_Tick += 40000;
        Send(L"/frown", {}, 1);
        // The word is known but emoticon 9 may not be used. The line is taken all the same and
        // does not fall back to chat.
        SentBody(false);
    }
    qmtest::LoadTableRows<TB_EMOTICON>({});
    qmtest::LoadTableRows<TB_CHATTINGCOMMAND>({});

    // Macros: channel 1 whatever is selected, banned words masked; an empty
    // macro or an index outside 0-9 sends nothing.
    CChattingOption& options = COptionManager::GetInstance().m_Chat;
    options.macroMessages[2] = L"darn it";
    options.macroMessages[3].clear();
    // Selects the league channel, so that the macro's channel 1 can't come from the selection.
    Fire(movie, "onDropdownMenuChange", {Value(4)});
    g_Tick += 40000;
    chat->SendMacroMessage(2);
    EXPECT_EQ(SentBody(), NormalBody(1, L"**** it", {}));
    for (int index : {3, 10, -1}) {
        // Number 3 is an empty macro, 10 lies just past the last one and -1 before the first.
        chat->SendMacroMessage(index);
        SentBody(false);
    }
    options.macroMessages[2].clear();
}

// ---- the player chat commands, typed and by another program's window message ----

Bytes PartyInviteBody(const std::wstring& name) {
    Bytes out = {18, 1};
    PutWide(out, name);
    PutWide(out, L"");
    for (int i = 0; i < 16; ++i) out.push_back(0);  // the two ids, the value, the result
    out.push_back(0);                               // the option
    return out;
}

// Serves the requests that hold nothing but a name, such as the friend request (25, 17) and the
// unblock request (25, 34).
Bytes NameBody(std::uint8_t main, std::uint8_t sub, const std::wstring& name) {
    Bytes out = {main, sub};
    PutWide(out, name);
    return out;
}

// Lowest byte first: 3001 is 0x0BB9 and is written B9 0B 00 00.
void PutU32(Bytes& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// (35, 1): the gesture, the player's position and direction, then its pitch.
Bytes GestureBody(std::uint32_t gesture, float x, float y, float z, float yaw, std::int32_t pitch) {
    // The floats are sent as their bit patterns, not as rounded numbers: 120.0 is 0x42F00000 and
    // is written 00 00 F0 42.
    Bytes out = {35, 1};
    PutU32(out, gesture);
    for (float f : {x, y, z, yaw}) PutU32(out, std::bit_cast<std::uint32_t>(f));
    PutU32(out, static_cast<std::uint32_t>(pitch));
    return out;
}

// The request always holds all three profile values. A command that changes one of them has to
// send the other two as they were.
Bytes ProfileBody(std::uint8_t choice, const std::wstring& notice, const std::wstring& memo) {
    Bytes out = {3, 119, choice};
    PutWide(out, notice);
    PutWide(out, memo);
    return out;
}

// Adds to the chat window fixture the command words, a few more boxes and a second program's
// window, whose messages can run the same commands. The tests check that a command gives the same
// result whichever way it comes in.
class ChatCommandLines : public ChatWindowTest {
protected:
    void SetUp() override {
        ChatWindowTest::SetUp();
        auto command = [](std::uint32_t id, const wchar_t* word) {
            TB_CHATTINGCOMMAND row{};
            row.key = id;
            for (std::wstring& slot : row.commands) slot = L"-";
            row.commands[0] = word;
            return row;
        };
        // The first number is the command id that decides the action, the word is what the player
        // types. Only these words are known here, so any other slash line is not a command.
        qmtest::LoadTableRows<TB_CHATTINGCOMMAND>({command(1, L"s"), command(2, L"two"), command(3, L"p"),
                                                   command(4, L"g"), command(5, L"w"), command(6, L"shout"),
                                                   command(100, L"invite"), command(101, L"leave"),
                                                   command(102, L"friend"), command(104, L"block"),
                                                   command(105, L"unblock"), command(106, L"notice"),
                                                   command(108, L"choice"), command(1004, L"wave")});
        const auto& loaded = CTableManager::GetTable<TB_UI_POPUP>();
        // Loading replaces a table as a whole, so the rows in force are copied and the new ones
        // added. 556 is smaller than the ids already there, hence the sort by key before the rows
        // are loaded again.
        std::vector<TB_UI_POPUP> popups(loaded.begin(), loaded.end());
        for (std::uint16_t id : {556, 55101, 55105}) {
            TB_UI_POPUP row{};
            row.key = id, row.buttonTextId[0] = 1, row.bodyTextId = 1, row.titleTextId = 1;
            popups.push_back(row);
        }
        std::sort(popups.begin(), popups.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);
        // Another program's window and the handler of its requests.
        Win32Window::ResetAll();
        // The main window is asked for only after the engine is noted as started, so that the
        // handler and the sender work with the window of a running client.
        Vision::NoteEngineStarted("Quillmarch");
        mainWindow = Win32Window::MainWindow();
        otherWindow = Win32Window::CreateForeignWindow("Chat Tool");
        handler.RegisterCallbacks();
        // Requests by window message are allowed through a deployment setting; TearDown turns it
        // off again, as the setting is shared.
        settings().allowChatCommandsByMessage = true;
    }
    void TearDown() override {
        // Answers still under way are awaited before the handler is taken off and the windows are
        // reset.
        handler.WaitForAnswers();
        handler.DeregisterCallbacks();
        settings().allowChatCommandsByMessage = false;
        Vision::NoteEngineEnded();
        Win32Window::ResetAll();
        CParty::GetInstance() = CParty();
        qmtest::LoadTableRows<TB_CHATTINGCOMMAND>({});
        ChatWindowTest::TearDown();
    }
    // The configuration hands its settings out as const; the cast lets the tests change the one
    // flag they need.
    static DeploymentSettings& settings() {
        return const_cast<DeploymentSettings&>(CGeneral::GetInstance().GetDeploymentSettings());
    }
    // Sends the line as UTF-16 with two zero bytes at the end, and the size includes them: "/p hi"
    // has 5 units, so 10 + 2 = 12 bytes.
    void ByMessage(const std::wstring& line) {
        std::string bytes;
        TextConvert::AppendWideAsUtf16Le(line, bytes);
        bytes.append(2, '\0');
        Win32Window::SendCopyData(mainWindow, otherWindow, EtcWindowMessageHandler::kChatCommandRequest, bytes.data(),
                                  static_cast<DWORD>(bytes.size()));
    }
    // Closes the open boxes one by one by id, as a command may leave more than one.
    static void CloseBoxes() {
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
            for (int id : box->GetOpenBoxIds()) box->RemoveIfOpen(id);
    }

    HWND mainWindow = nullptr;
    HWND otherWindow = nullptr;
    EtcWindowMessageHandler handler;
};

// (line, state) -> (consumed, the request on the wire, the box, the drop-down),
// each line typed with its links through the command manager and, without
// links, sent by another program's window message.
TEST_F(ChatCommandLines, EachLineGivesItsRequestBoxAndDropDown) {
    // The state made here serves the whole table: a cached Darnblade link, a megaphone in bag 2, a
    // blocked "Rin" and an owned gesture.
    Bind();
    qmtest::ScopedLocalPlayer player;
    chat->RegisterLink(L"[Darnblade]", 1, Record(kDarnBlade, 78), nullptr, nullptr, nullptr, false);
    InventoryDialog_cl* inventory = panel->GetDialogAs<InventoryDialog_cl>(0);
    ASSERT_NE(inventory, nullptr);
    ASSERT_TRUE(inventory->SetSlotItem(2, 3, Record(kMegaphone, 4501)));
    CCommunityManager::GetInstance().SetBlockList({{44, L"Rin"}});
    // The wave of the player's class, played by command 1004, in a district.
    TB_GESTURE wave{};
    wave.key = 3001;
    // The gesture has to belong to the player's class, be owned and name command 1004; only then
    // does "/wave" find it. Position and yaw are set because the request repeats them.
    wave.classNumber = player->GetClass();
    wave.chatCommand = 1004;
    wave.playKind = 2;
    qmtest::LoadTableRows<TB_GESTURE>({wave});
    player->SetOwnedGestures({3001});
    player->SetPosition(120.0f, -440.0f, 2.0f);
    player->SetTargetYaw(90.0f);
    struct Case {
        const char* name;
        std::function<void()> state;
        std::wstring line;
        std::vector<Link> links;  // typed only when there are links
        bool consumed;
        std::optional<Bytes> sent;
        int box;
        int dropdown;
        std::wstring dropdownName;
    };
    auto none = [] {};
    // Gives the profile known values, so the two profile rows can show that the untouched parts
    // are sent unchanged.
    auto profile = [this] {
        auto* status = panel->GetDialogAs<StatusDialog_cl>(StatusDialog_cl::kWindowIndex);
        ASSERT_NE(status, nullptr);
        status->SelectedProfileDropdownMenu(2);
        status->SetProfileNoticeText(L"old");
        status->SetProfileMemoText(L"memo");
    };
    // "Consumed" says whether the manager took the line, not whether something was sent: refused
    // lines are consumed as well. Link positions count from the text after the command word, so in
    // "/shout look [Darnblade]" the link starts at 5. A group channel is selected even when its
    // line is refused, while a whisper to a blocked name leaves channel 1 selected.
    const std::vector<Case> cases = {
        {"party channel outside a party, input mode 1", [this] { chat->SetDropdownMenu(1); }, L"/p hi", {}, true,
         std::nullopt, 20037, 3, L""},
        {"the same in input mode 2", [this] { chat->SetDropdownMenu(2); }, L"/p hi", {}, true, std::nullopt, 53106, 3,
         L""},
        {"channel 1 switches and sends", none, L"/s hello all", {}, true, NormalBody(1, L"hello all", {}), 0, 1, L""},
        {"a whisper name alone: whisper mode", none, L"/w Ann", {}, true, std::nullopt, 0, 5, L"Ann"},
        {"a whisper with blanks sends the words rejoined", none, L"/w  Ann   hi  there ", {}, true,
         WhisperBody(L"Ann", L"hi there"), 0, 5, L"Ann"},
        {"a whisper to a blocked name: its box, no mode change", none, L"/w Rin hi", {}, true, std::nullopt, 55116, 1,
         L""},
        {"a megaphone whose banned word lies in a link's name goes out intact", none, L"/shout look [Darnblade]",
         {{5, 11, 1, "78"}}, true, MegaphoneBody(2, 3, L"look [Darnblade]", {{5, 11, 1, 78, L"[Darnblade]"}}), 0, 1,
         L""},
        {"a megaphone with a banned word outside the links: the notice", none, L"/shout darn [Darnblade]",
         {{5, 11, 1, "78"}}, true, std::nullopt, -1, 1, L""},
        {"a megaphone with a banned word and no link: the notice", none, L"/shout darn", {}, true, std::nullopt, -1, 1,
         L""},
        {"a plain megaphone", none, L"/shout hear me", {}, true, MegaphoneBody(2, 3, L"hear me", {}), 0, 1, L""},
        {"leave with an extra word does nothing", [] { CParty::GetInstance().SetPartyLeaderID(7); }, L"/leave x", {},
         true, std::nullopt, 0, 1, L""},
        {"leave in a party outside a maze asks first", [] { CParty::GetInstance().SetPartyLeaderID(7); }, L"/leave",
         {}, true, std::nullopt, 556, 1, L""},
        {"a party invitation by name", none, L"/invite Bob", {}, true, PartyInviteBody(L"Bob"), 0, 1, L""},
        {"a friend invitation by name", none, L"/friend Ann", {}, true, NameBody(25, 17, L"Ann"), 0, 1, L""},
        {"a blocked name is no friend", none, L"/friend Rin", {}, true, std::nullopt, 55105, 1, L""},
        {"a name blocked already", none, L"/block Rin", {}, true, std::nullopt, 55105, 1, L""},
        {"unblocking goes out by name", none, L"/unblock Rin", {}, true, NameBody(25, 34, L"Rin"), 0, 1, L""},
        {"the profile notice is the first word, the memo and choice kept", profile, L"/notice hello there", {},
         true, ProfileBody(2, L"hello", L"memo"), 0, 1, L""},
        {"the profile choice is a number", profile, L"/choice 4", {}, true, ProfileBody(4, L"old", L"memo"), 0, 1,
         L""},
        {"command 2 is chat for a player", none, L"/two x", {}, false, std::nullopt, 0, 1, L""},
        {"a gesture in a district: its request from where the player stands",
         none, L"/wave", {}, true,
         GestureBody(3001, 120.0f, -440.0f, 2.0f, 90.0f, 0), 0, 1, L""},
    };
    for (const Case& c : cases) {
        for (const bool typed : {true, false}) {
            // A window message carries only text, so the rows with links are run typed only.
            if (!typed && !c.links.empty()) continue;
            SCOPED_TRACE(std::string(c.name) + (typed ? " (typed)" : " (window message)"));
            CloseBoxes();
            CParty::GetInstance() = CParty();
            chat->SetDropdownMenu(1);
            chat->SetDropdownSelected(1, L"");
            g_Tick += 40000;
            // The case's state comes after the common reset, since it may set a party or a menu
            // mode that the reset would undo. The records are cleared last, so calls made by the
            // preparation are not counted.
            c.state();
            Clean();
            if (typed) {
                ChattingDialog_cl::ChatLink links[ChattingDialog_cl::kMaxLinks];
                // Turns the movie's objects into the window's own link records, as the send
                // callback would. Without links a null pointer goes with the count of 0.
                const int count = chat->ReadLinkObjects(Links(c.links), links);
                EXPECT_EQ(CChatCommandManager::GetInstance().ExecuteCommand(c.line, static_cast<std::uint8_t>(count),
                                                                            count ? links : nullptr),
                          c.consumed);
            } else {
                ByMessage(c.line);
            }
            if (c.sent) EXPECT_EQ(SentBody(), *c.sent);
            else SentBody(false);
            EXPECT_EQ(CurrentBox(), c.box);
            EXPECT_EQ(chat->GetDropdownChannel(), c.dropdown);
            EXPECT_EQ(chat->GetDropdownName(), c.dropdownName);
        }
    }
    CloseBoxes();
    CCommunityManager::GetInstance().SetBlockList({});
    qmtest::LoadTableRows<TB_GESTURE>({});
}

// In a maze of kind 0 the leave asks twice; the second box's button 1 lets
// the party's helpers go and leaves the party.
TEST_F(ChatCommandLines, LeavingInAMazeAsksTwiceAndTheSecondAnswerLeaves) {
    Bind();
    qmtest::ScopedLocalPlayer player;
    const auto& loaded = CTableManager::GetTable<TB_UI_POPUP>();
    std::vector<TB_UI_POPUP> popups(loaded.begin(), loaded.end());
    for (std::uint16_t id : {512, 513}) {
        TB_UI_POPUP row{};
        // These boxes have two buttons, since the test gives answer 0 to the first and answer 1 to
        // the second.
        row.key = id, row.buttonTextId[0] = 1, row.buttonTextId[1] = 1, row.bodyTextId = 1, row.titleTextId = 1;
        popups.push_back(row);
    }
    std::sort(popups.begin(), popups.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
    qmtest::LoadTableRows<TB_UI_POPUP>(popups);
    TB_MAZE_INFO maze{};
    maze.key = 20001;
    maze.mazeKind = 0;
    qmtest::LoadTableRows<TB_MAZE_INFO>({maze});
    WorldResourceHandler world;
    world.SetWorldType(1);
    world.SetCurrentWorldId(20001);
    // The global pointer is set to a local object for the length of the test, so the old one must
    // be put back before that object goes.
    WorldResourceHandler* previous = g_pWorldResourceHandler;
    g_pWorldResourceHandler = &world;
    g_bInMaze = 1;
    CParty::GetInstance().SetPartyLeaderID(7);
    CHelperDatacontroller& helpers = CCommunityManager::GetInstance().GetHelperDatacontroller();
    SummonedHelperData helper;
    helper.objectId = 900;
    helper.ownerId = 7;
    // The helper shows the moment of leaving: it must survive the first answer and be gone after
    // the second.
    helpers.AddSummonedHelper(helper);
    Clean();

    EXPECT_TRUE(CChatCommandManager::GetInstance().ExecuteCommand(L"/leave", 0, nullptr));
    EXPECT_EQ(CurrentBox(), 512);
    ASSERT_TRUE(uitest::AnswerBox(512, 0));
    // The second box doesn't open inside the first one's answer; it comes up with the next update
    // of the message box.
    UIManager::GetInstance().GetMessageBox()->Update(0.1f);
    EXPECT_EQ(CurrentBox(), 513);
    SentBody(false);
    EXPECT_EQ(helpers.GetSummonedHelpers().size(), 1u) << "kept until the second answer";
    ASSERT_TRUE(uitest::AnswerBox(513, 1));
    // The leave request is only its two id bytes, and it goes out after the second answer, not
    // before.
    EXPECT_EQ(SentBody(), (Bytes{18, 5}));
    EXPECT_TRUE(helpers.GetSummonedHelpers().empty());

    helpers.ClearSummonedHelpers();
    g_bInMaze = 0;
    g_pWorldResourceHandler = previous;
    qmtest::LoadTableRows<TB_MAZE_INFO>({});
}

// The league invitation by name (command 109): nothing outside a league;
// without the right of invitations a chat line; a full league its box; else
// the invitation with the league's name, the target, the own name and id.
TEST_F(ChatCommandLines, TheLeagueInvitationNeedsALeagueTheRightAndRoom) {
    Bind();
    qmtest::ScopedLocalPlayer player;
    // This replaces the fixture's command words, so "/ginvite" is the only command in this test.
    // TearDown empties the table in either case.
    qmtest::LoadTableRows<TB_CHATTINGCOMMAND>({[] {
        TB_CHATTINGCOMMAND row{};
        row.key = 109;
        for (std::wstring& slot : row.commands) slot = L"-";
        row.commands[0] = L"ginvite";
        return row;
    }()});
    const auto& loadedTexts = CTableManager::GetTable<TB_UI_STRING>();
    std::vector<TB_UI_STRING> texts(loadedTexts.begin(), loadedTexts.end());
    texts.push_back(uitest::TextRow(28203, L"No right to invite"));
    std::sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
    qmtest::LoadTableRows<TB_UI_STRING>(texts);
    // Box 21022 is added to the rows already loaded and the whole is sorted by key, as the other
    // tests here do.
    const auto& loadedBoxes = CTableManager::GetTable<TB_UI_POPUP>();
    std::vector<TB_UI_POPUP> popups(loadedBoxes.begin(), loadedBoxes.end());
    TB_UI_POPUP full{};
    full.key = 21022, full.buttonTextId[0] = 1, full.bodyTextId = 1, full.titleTextId = 1;
    popups.push_back(full);
    std::sort(popups.begin(), popups.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
    qmtest::LoadTableRows<TB_UI_POPUP>(popups);
    const std::uint32_t me = 7;
    player->SetID(me);
    CLeagueManager& leagues = CLeagueManager::GetInstance();
    struct Case {
        const char* name;
        std::function<void()> state;
        std::optional<Bytes> sent;
        int box;
        bool noRightLine;
    };
    // League name, target, own name and own id, then twelve zero bytes. The target's id is among
    // these zeros, because the command knows only the name; the menu's invitation has it filled
    // in.
    Bytes invite = {34, 19};
    PutWide(invite, L"Oakhall");
    PutWide(invite, L"Bob");
    PutWide(invite, player->GetNameW());
    PutU32(invite, me);
    for (int i = 0; i < 3; ++i) PutU32(invite, 0);
    // The league holds 30 members at its level: 30 is refused and 29 leaves room for one. With me
    // + 1 as master the player is an ordinary member without the right to invite.
    const std::vector<Case> cases = {
        {"outside a league", [&] { leagues.Release(); }, std::nullopt, 0, false},
        {"without the right", [&] { JoinLeague(me + 1, 3); }, std::nullopt, 0, true},
        {"a full league", [&] { JoinLeague(me, 30); }, std::nullopt, 21022, false},
        {"sent", [&] { JoinLeague(me, 29); }, invite, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CloseBoxes();
        chat->ClearLines();
        c.state();
        Clean();
        // The command counts as taken in all four cases, so a refused invitation never goes out as
        // a chat line.
        EXPECT_TRUE(CChatCommandManager::GetInstance().ExecuteCommand(L"/ginvite Bob", 0, nullptr));
        if (c.sent) EXPECT_EQ(SentBody(), *c.sent);
        else SentBody(false);
        EXPECT_EQ(CurrentBox(), c.box);
        if (c.noRightLine) {
            // The missing right is told by a chat line on channel 2, while the full league opens a
            // box; the rows check that only one of the two appears.
            ASSERT_EQ(chat->GetLines().size(), 1u);
            EXPECT_EQ(chat->GetLines()[0].text, L"No right to invite");
            EXPECT_EQ(chat->GetLines()[0].channel, 2);
        } else {
            EXPECT_TRUE(chat->GetLines().empty());
        }
    }
    CloseBoxes();
    leagues.Release();
}

// "/leave" in a party inside a maze's boss sector: box 53029 only, nothing
// sent.
TEST_F(ChatCommandLines, LeavingInABossSectorOnlyTells) {
    Bind();
    qmtest::ScopedLocalPlayer player;
    const auto& loaded = CTableManager::GetTable<TB_UI_POPUP>();
    std::vector<TB_UI_POPUP> popups(loaded.begin(), loaded.end());
    TB_UI_POPUP info{};
    info.key = 53029, info.buttonTextId[0] = 1, info.bodyTextId = 1, info.titleTextId = 1;
    popups.push_back(info);
    std::sort(popups.begin(), popups.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
    qmtest::LoadTableRows<TB_UI_POPUP>(popups);
    TB_MAZE_INFO maze{};
    maze.key = 20001;
    // Another maze kind than in the test that asks twice. Here the boss sector decides, and there
    // is a single box.
    maze.mazeKind = 3;
    qmtest::LoadTableRows<TB_MAZE_INFO>({maze});
    WorldResourceHandler world;
    world.SetWorldType(1);
    world.SetCurrentWorldId(20001);
    WorldResourceHandler* previous = g_pWorldResourceHandler;
    g_pWorldResourceHandler = &world;
    g_bInMaze = 1;
    VGamePlugInSceneManager::GetInstance().ClearEventObjects();
    // The sector lies at x = 100 with a size of 100, so the player placed at x = 120 stands inside
    // it.
    auto sector = std::make_unique<VSectorBox>(1202, hkvVec3(100.0f, 0, 0), hkvVec3(), 301202, 0, 1212);
    sector->SetSize({100.0f, 100.0f, 100.0f});
    sector->SetLayer(-1);
    VGamePlugInSceneManager::GetInstance().AddEventObject(std::move(sector));
    qmtest::ScopedManualTimer timer;
    timer.Set(10.0f);
    SectorHandler sectors;
    SectorHandler* savedSectors = g_pSectorHandler;
    g_pSectorHandler = &sectors;
    // The sector box is already registered when Init runs, and the pointer is already set, so the
    // handler starts with the sector known.
    sectors.Init();
    player->SetPosition(hkvVec3(120.0f, 0.0f, 0.0f));
    // The timer and the step passed to Update move on by the same 0.1 s, and the update is what
    // makes the sector under the player the current one.
    timer.Set(10.1f);
    sectors.Update(0.1f);
    // The call returns false here although the mark takes hold, so the next line checks the result
    // that the test depends on.
    ASSERT_FALSE(sectors.MarkBossSector(hkvVec3(120.0f, 0.0f, 0.0f)));
    ASSERT_TRUE(sectors.IsCurrentSectorBoss());
    CParty::GetInstance().SetPartyLeaderID(7);
    Clean();

    EXPECT_TRUE(CChatCommandManager::GetInstance().ExecuteCommand(L"/leave", 0, nullptr));
    EXPECT_EQ(CurrentBox(), 53029);
    // Answering the box must not start the leave either, so silence on the socket is checked only
    // afterwards.
    ASSERT_TRUE(uitest::AnswerBox(53029, 0));
    SentBody(false);

    // The handler is shut down and the two global pointers put back while the local objects they
    // point to still exist.
    sectors.DeInit();
    g_pSectorHandler = savedSectors;
    VGamePlugInSceneManager::GetInstance().ClearEventObjects();
    g_bInMaze = 0;
    g_pWorldResourceHandler = previous;
    qmtest::LoadTableRows<TB_MAZE_INFO>({});
}

}  // namespace

}  // namespace chat_window_test

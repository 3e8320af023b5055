// The title window over the movie journal and the bytes a loopback server
// receives: both lists with their none entry, hidden and revealed titles,
// the detail texts, the displayed names, favourites and their limit, and
// "apply".
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "LoopbackServer.h"
#include "Manager/CTitleManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/NetworkTestUtil.h"
#include "Network/TransportFixture.h"
#include "Network/XPacket.h"
#include "Scene/ServerErrorReplies.h"
#include "Support/LocalPlayer.h"
#include "Support/ParserSocket.h"
#include "Support/TableRows.h"
#include "Table/Rows/TB_COMMON.h"
#include "Table/Rows/TB_OPTION_STRING.h"
#include "Table/Rows/TB_TITLE_INFO.h"
#include "Table/Rows/TB_TITLE_STRING.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Character/TitleDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace title_window_test {

namespace titlewindowtest {
namespace {

using Scaleform::GFx::Value;

// A stat line without a type; the row's type stays 0 for all titles here.
struct Stat {
    std::uint16_t option;
    float value;
};

// The list value picks the window's list, 0 for the first and 1 for the second. The class stays 0,
// so the test character's class does not matter, and the display number equals the id, which makes
// title 1 show as "001".
TB_TITLE_INFO TitleRow(std::uint32_t id, std::uint8_t list, std::uint8_t hidden, std::uint16_t order,
                       std::vector<Stat> stats = {}) {
    TB_TITLE_INFO row{};
    row.key = id;
    row.nameTextId = id + 5000;
    row.listValueA = list;
    row.listValueB = order;
    row.hiddenKind = hidden;
    row.displayNumber = id;
    for (std::size_t i = 0; i < stats.size() && i < 5; ++i) {
        row.optionId[i] = stats[i].option;
        row.optionValue[i] = stats[i].value;
    }
    return row;
}
// All titles share the description "how" and the obtain text "story", so the detail tests can tell
// the two parts apart whichever title they ask for.
TB_TITLE_STRING TitleName(std::uint32_t id, const wchar_t* name) {
    TB_TITLE_STRING row{};
    row.key = id;
    row.name = name;
    row.description = L"how";
    row.obtainText = L"story";
    return row;
}
// Kind 1 makes the value a percentage, kind 0 leaves it a plain number.
TB_OPTION_STRING Option(std::uint16_t key, std::uint16_t text, std::uint8_t kind) {
    TB_OPTION_STRING r{};
    r.key = key;
    r.nameTextId = text;
    r.kind = kind;
    return r;
}

class TitleWindowTest : public uitest::UIManagerTest {
protected:
    // Runs in a fixed order: tables, own character, title list, the movie's load events, then the
    // connection. A failed ASSERT ends it early and skips the test body, but TearDown still runs,
    // which is why that checks its pointers.
    void SetUp() override {
        UIManagerTest::SetUp();
        uitest::ResetParserSocket();
        // 39951 puts a plus before a positive value; 39952 has none, because a negative value
        // brings its own sign.
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(2002, L"None"), uitest::TextRow(7000, L"Title"),
                                             uitest::TextRow(7001, L"Speed"), uitest::TextRow(7002, L"Guard"),
                                             uitest::TextRow(39951, L"{0} +{1}"), uitest::TextRow(39952, L"{0} {1}"),
                                             uitest::TextRow(59701, L"Full")});
        qmtest::LoadTableRows<TB_OPTION_STRING>({Option(1199, 7001, 1), Option(1000, 7002, 0)});
        qmtest::LoadTableRows<TB_TITLE_STRING>({TitleName(5001, L"Novice"), TitleName(5002, L"Hidden"),
                                                TitleName(5003, L"Warden"), TitleName(5004, L"Seer"),
                                                TitleName(5005, L"Sage")});
        // List 0 holds titles 1 and 2, list 1 holds 3, 4 and 5. Titles 2 and 4 are hidden ones, of
        // which only 4 is owned at the start.
        qmtest::LoadTableRows<TB_TITLE_INFO>({
            TitleRow(1, 0, 0, 10, {{999, 2.5f}, {1000, 0.0f}, {1000, -3.0f}}),
            TitleRow(2, 0, 1, 20),
            TitleRow(3, 1, 0, 30, {{1000, 0.0f}}),
            TitleRow(4, 1, 1, 40),
            TitleRow(5, 1, 0, 50),
        });
        // The refusal of a favourite opens a message box that takes its title and body from this
        // row.
        TB_UI_POPUP popup{};
        popup.key = TitleDialog_cl::kFavoriteLimitBox;
        popup.titleTextId = 7000;
        popup.bodyTextId = 59701;
        qmtest::LoadTableRows<TB_UI_POPUP>({popup});
        // The character's id 77 is 0x4D, the first payload byte of the favourite request checked
        // further down.
        me.emplace();
        (*me)->SetID(77);
        titles().Clear();
        // Title 1 owned (favourite), 4 owned, 3 revealed, 2 hidden, 5 not revealed.
        titles().BuildTitleList({{1, 1}, {4, 0}}, {3});
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        UIManager::SetCurrentPanel(panel);
        movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        root = UiMovie::Root(movie);
        // The container's load event comes before the window is looked up, and the title clip's
        // event after it. The clip's name "TitleRoot" is what Calls filters by.
        Fire(movie, "onLoadGameContainer", {root});
        window = panel->GetDialogAs<TitleDialog_cl>(TitleDialog_cl::kWindowIndex);
        ASSERT_NE(window, nullptr);
        Fire(movie, "onLoadTitle", {UiMovie::AddClip(root, "TitleRoot")});
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        // Loading has already written to the journal. Clearing it here lets the tests count only
        // the calls they cause themselves.
        UiMovie::ClearJournal();
        CDebugLog::ClearAll();
    }
    void TearDown() override {
        if (window && window->IsOpen()) window->Close();
        // A limit box left open by a failed test would otherwise still be there for the next one.
        if (UIManager::GetInstance().GetMessageBox())
            UIManager::GetInstance().GetMessageBox()->RemoveIfOpen(TitleDialog_cl::kFavoriteLimitBox);
        titles().Clear();
        titles().SetEquipped(0, 0, 0, 0);
        qmtest::ResetParserSocket();
        server.Stop();
        // The plus turns each lambda into a plain function pointer. Lambdas all have different
        // types, and the braced list needs a single one.
        for (auto* load : {+[] { qmtest::LoadTableRows<TB_UI_STRING>({}); }, +[] { qmtest::LoadTableRows<TB_OPTION_STRING>({}); },
                           +[] { qmtest::LoadTableRows<TB_TITLE_STRING>({}); }, +[] { qmtest::LoadTableRows<TB_TITLE_INFO>({}); },
                           +[] { qmtest::LoadTableRows<TB_UI_POPUP>({}); }, +[] { qmtest::LoadTableRows<TB_COMMON>({}); }})
            load();
        me.reset();
        UIManagerTest::TearDown();
    }
    static CTitleManager& titles() { return CTitleManager::GetInstance(); }
    // The movie calls of one function, oldest first, limited to paths inside the title clip, so a
    // function of the same name in another window is not counted.
    std::vector<UiMovie::JournalEntry> Calls(std::string_view function) const {
        std::vector<UiMovie::JournalEntry> out;
        for (const UiMovie::JournalEntry& e : UiMovie::Find(UiMovie::EntryKind::Invoke, movie, function))
            if (e.path.find("TitleRoot") != std::string::npos) out.push_back(e);
        return out;
    }
    // The ids of a list call (five values per entry).
    static std::vector<int> Ids(const UiMovie::JournalEntry& e) {
        std::vector<int> out;
        for (std::size_t i = 0; i < e.args.size(); i += 5) out.push_back(static_cast<int>(e.Arg(i).GetNumber()));
        return out;
    }
    // Returns the frames the server got since the last call, as "command bytes | payload" in hex.
    // A target change with a recognisable id is sent as a marker and waited for. The connection
    // keeps its order, so once the marker is there, everything sent before it has arrived too, and
    // a missing frame is really missing rather than late.
    std::vector<std::string> Received() {
        CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
        EXPECT_TRUE(socket.SendTargetChange(0x7E7E7E7E));
        // The first two body bytes are the command, so the marker's id fills bytes 2 to 5; its
        // first and last byte are compared.
        auto isMarker = [](const qmloop::ReceivedFrame& f) {
            return f.body.size() >= 6 && f.body[2] == 0x7E && f.body[5] == 0x7E;
        };
        EXPECT_TRUE(nettest::WaitUntil([&] {
            const auto frames = server.GetFrames();
            // Starts at the frames not yet handed out, since an earlier call's marker would end
            // the wait at once. The min keeps the start within the vector.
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
        // Counts the marker as well, so the next call begins behind it.
        seen = frames.size();
        return out;
    }

    // Optional, so that TearDown can remove the character before the base class tears down the UI.
    std::optional<qmtest::ScopedLocalPlayer> me;
    InGamePanel_cl* panel = nullptr;
    VScaleformMovieInstance* movie = nullptr;
    Value root;
    TitleDialog_cl* window = nullptr;
    qmloop::LoopbackServer server;
    // How many of the server's frames earlier calls of Received have dealt with.
    std::size_t seen = 0;
};

TEST_F(TitleWindowTest, BothListsStartWithTheNoneEntryEvenWithoutTitles) {
    // Drops the titles SetUp built, so the five values of each call belong to the none entry
    // alone: id 0, its name, the number, owned and favourite.
    titles().Clear();
    window->Open(nullptr);
    const auto first = Calls("SetFirstTitleList");
    const auto second = Calls("SetSecondTitleList");
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    ASSERT_EQ(first[0].args.size(), 5u);
    EXPECT_EQ(first[0].Arg(0).GetNumber(), 0.0);
    EXPECT_EQ(first[0].Arg(1).GetStringW(), L"None");
    EXPECT_FALSE(first[0].Arg(3).GetBool());
    EXPECT_EQ(second[0].Arg(1).GetStringW(), L"None");
    EXPECT_EQ(Calls("SetTitleText").size(), 1u);
}

TEST_F(TitleWindowTest, AHiddenTitleIsListedOnlyWhenOwnedAndStatesShowAsTheyAre) {
    window->Open(nullptr);
    const auto first = Calls("SetFirstTitleList");
    const auto second = Calls("SetSecondTitleList");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(Ids(first[0]), (std::vector<int>{0, 1})) << "hidden title 2 is not owned";
    // Entry n starts at argument 5 * n, so 5 + 2 is the number of the second entry, padded to
    // three digits.
    EXPECT_EQ(first[0].Arg(5 + 2).GetStringW(), L"001");
    EXPECT_TRUE(first[0].Arg(5 + 3).GetBool());
    EXPECT_TRUE(first[0].Arg(5 + 4).GetBool()) << "owned favourite";
    // Owned 4 first, then revealed 3 and not revealed 5 by order.
    EXPECT_EQ(Ids(second[0]), (std::vector<int>{0, 4, 3, 5}));
    EXPECT_EQ(second[0].Arg(10 + 1).GetStringW(), L"Warden");
    EXPECT_FALSE(second[0].Arg(10 + 3).GetBool()) << "revealed, not owned";
    // The fourth entry is title 5, neither owned nor revealed: it keeps its place in the list but
    // not its name.
    EXPECT_EQ(second[0].Arg(15 + 1).GetStringW(), L"???");
}

TEST_F(TitleWindowTest, DetailTextsLookOptionsUpByTheirKeyAndHandleZeroValues) {
    std::wstring name, detail;
    // For title 1 the option 999 gives "Speed" with 2.5 as "+2.50%", and the last stat gives
    // "Guard -3.00". The description and the obtain text follow after blank lines. The window need
    // not be open for this.
    TitleDialog_cl::BuildMainText(1, false, name, detail);
    EXPECT_EQ(name, L"Novice");
    // 999 is looked up as 1199 (a percent), 1000 as 1000; the 0 is left out.
    EXPECT_EQ(detail, L"Speed +2.50%\nGuard -3.00\n\n\nhow\n\nstory");
    TitleDialog_cl::BuildMainText(3, false, name, detail);
    EXPECT_EQ(name, L"Warden");
    // Title 3's only stat is 0, yet a masked line is there: the rule that leaves out zero values
    // for title 1 does not apply here. The description is masked as well, while the obtain text
    // stays readable.
    EXPECT_EQ(detail.rfind(L"??? ???\n", 0), 0u) << "a revealed title shows its lines as ???";
    EXPECT_NE(detail.find(L"???\nstory"), std::wstring::npos);
    TitleDialog_cl::BuildMainText(5, false, name, detail);
    EXPECT_EQ(name, L"???");
    // The string still held title 3's detail before the call, so an empty result also shows that
    // the old text is cleared.
    EXPECT_TRUE(detail.empty());
}

TEST_F(TitleWindowTest, OnlyASecondCheckedTitleStartsWithTwoBlanks) {
    window->Open(nullptr);
    UiMovie::ClearJournal();
    // The movie passes numbers as doubles, the title id among them; the second value is the new
    // state of the check box.
    Fire(movie, "onClickSecondTitleListCheckBtn", {4.0, true});
    const auto main = Calls("SetMainTitle");
    ASSERT_EQ(main.size(), 1u);
    EXPECT_EQ(main[0].Arg(0).GetStringW(), L"  Seer");
    Fire(movie, "onClickFirstTitleList", {1.0});
    EXPECT_EQ(window->GetFirstSelection(), 1u);
    EXPECT_EQ(window->GetFirstCheck(), 1u) << "a click checks the title too";
    // The two blanks that led the name above now separate both names. Only the latest call is
    // compared, as one click may set the text more than once.
    EXPECT_EQ(Calls("SetMainTitle").back().Arg(0).GetStringW(), L"Novice  Seer");
}

TEST_F(TitleWindowTest, AFavouriteBeyondTheLimitIsRefusedAndItsBoxPutBack) {
    TB_COMMON limit{};
    limit.key = TitleDialog_cl::kFavoriteLimitRow;
    limit.value = 1.0f;
    qmtest::LoadTableRows<TB_COMMON>({limit});
    // Title 2 must be owned to be a candidate at all. The first list already has title 1 as
    // favourite, so a second one would make 2 against a limit of 1.
    titles().SetTitleState(2, CTitleManager::kStateAcquired);
    window->Open(nullptr);
    UiMovie::ClearJournal();
    Fire(movie, "onSelectFirstTitleFavorite", {2.0, true});
    ASSERT_TRUE(UIManager::GetInstance().GetMessageBox()->IsMessageBoxOpen(TitleDialog_cl::kFavoriteLimitBox));
    // Nothing waits for the server, because the request was refused before it was sent; the single
    // frame received further down confirms it.
    EXPECT_FALSE(window->IsFavoritePending());
    EXPECT_TRUE(uitest::AnswerBox(TitleDialog_cl::kFavoriteLimitBox, 0));
    const auto back = Calls("SetFirstTitleFavorite");
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].Arg(0).GetNumber(), 2.0);
    EXPECT_FALSE(back[0].Arg(1).GetBool());
    // Removing a favourite is never limited.
    Fire(movie, "onSelectFirstTitleFavorite", {1.0, false});
    EXPECT_TRUE(window->IsFavoritePending());
    EXPECT_EQ(window->GetPendingFavorite(), 1u);
    const auto sent = Received();
    ASSERT_EQ(sent.size(), 1u);
    // The payload is the character id 77, the title id 1, both in four bytes with the lowest
    // first, and one byte for the flag, 0 for removal.
    EXPECT_EQ(sent[0], "03 2A | 4D 00 00 00 01 00 00 00 00");
    // A title of the other list only puts its box back.
    Fire(movie, "onSelectFirstTitleFavorite", {4.0, true});
    EXPECT_EQ(Calls("SetSecondTitleFavorite").size(), 1u);
}

TEST_F(TitleWindowTest, ApplySendsTheFourIdsInOrderAndCloses) {
    panel->Toggle(TitleDialog_cl::kWindowIndex, nullptr);
    ASSERT_TRUE(window->IsOpen());
    Fire(movie, "onClickFirstTitleList", {1.0});
    Fire(movie, "onClickSecondTitleList", {4.0});
    // Takes back only the check that the click on title 1 had set; the title stays selected.
    // Without this step the first and third id would be equal and their order could not be told.
    Fire(movie, "onClickFirstTitleListCheckBtn", {1.0, false});
    Fire(movie, "onClickTitleEvent", {});
    const auto sent = Received();
    ASSERT_EQ(sent.size(), 1u);
    // Four ids of four bytes: first selection 1, second selection 4, first check 0, second check
    // 4. An unchecked title is sent as 0.
    EXPECT_EQ(sent[0], "03 25 | 01 00 00 00 04 00 00 00 00 00 00 00 04 00 00 00");
    EXPECT_FALSE(window->IsOpen());
}

TEST_F(TitleWindowTest, TheServersRefusalOfAFavouritePutsTheCheckBoxBack) {
    window->Open(nullptr);
    // The request only becomes pending; the manager's flag for title 4 stays 0, as SetUp built it.
    Fire(movie, "onSelectSecondTitleFavorite", {4.0, true});
    ASSERT_TRUE(window->IsFavoritePending());
    UiMovie::ClearJournal();
    // The refusal as bytes: 0xAA is the favourite command 0x2A (42) with the top bit set, and 0xD2
    // 0x04 is the code 1234 with the low byte first.
    const std::vector<std::uint8_t> body = {3, 0xAA, 0xD2, 0x04};
    const std::size_t total = XPacket::kHeaderSize + body.size();
    // The length in the header counts header and body together, low byte first.
    std::vector<std::uint8_t> frame = {0, 0, static_cast<std::uint8_t>(total), static_cast<std::uint8_t>(total >> 8), 1};
    frame.insert(frame.end(), body.begin(), body.end());
    XPacket packet{std::span<const std::uint8_t>(frame)};
    ServerErrorReplies::Context context;
    // The context repeats what the bytes say, since Handle is called directly here and no parser
    // fills it in.
    context.main = 3;
    context.sub = 42;
    context.code = 1234;
    context.packet = &packet;
    ServerErrorReplies::Handle(context);
    const auto back = Calls("SetSecondTitleFavorite");
    ASSERT_EQ(back.size(), 1u);
    // The reply carries no title id, so the 4 can only come from the request the window still
    // remembered.
    EXPECT_EQ(back[0].Arg(0).GetNumber(), 4.0);
    EXPECT_FALSE(back[0].Arg(1).GetBool()) << "the flag the manager still holds";
    EXPECT_FALSE(window->IsFavoritePending());
}

}  // namespace
}  // namespace titlewindowtest

}  // namespace title_window_test

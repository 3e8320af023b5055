// The guild list window and another guild's information window over the
// movie journal and a loopback server: the row order per list kind, the
// application's boxes and request bytes, the pending request and its error
// reply, the search input's length, the NPC's mark, and the information
// window's texts once per movie load with its record copied whole.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Registry/CObjectMng.h"
#include "LoopbackServer.h"
#include "Manager/CLeagueManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/LeagueManagementRecordLayouts.h"
#include "Network/Records/LeagueRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "Scene/ServerErrorReplies.h"
#include "Support/LocalPlayer.h"
#include "Support/ParserSocket.h"
#include "Support/TableRows.h"
#include "Table/Rows/TB_LEAGUE_INFO.h"
#include "Table/Rows/TB_LEAGUE_MARK.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Guild/AnotherLeagueInfoDialog_cl.h"
#include "UI/Dialog/Guild/LeagueListDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace league_list_dialog_test {

namespace leaguelisttest {
namespace {

using Scaleform::GFx::Value;
using UiMovie::EntryKind;

// The id given to the local player. The application test expects it back as the applicant's
// characterId.
constexpr std::uint32_t kMe = 5;
constexpr std::uint32_t kNpcObject = 92;
constexpr int kList = LeagueListDialog_cl::kWindowIndex;
constexpr int kInfo = AnotherLeagueInfoDialog_cl::kWindowIndex;
// 21022 answers an application to a full guild, 21023 asks for confirmation, and 21024 refuses
// when the player is already in a guild or the clicked league is not in the list. The fixture
// gives each id a popup row and closes all three between steps.
const std::vector<int> kBoxes = {21022, 21023, 21024};

// Builds a league record for the tests. The master's name is derived from the guild's, so
// Listed(12, L"B5", 5, 6) has "Master of B5" as its master; fields not set here keep the record's
// defaults.
STLeagueInfo Listed(std::uint32_t id, const wchar_t* name, std::uint8_t level, std::uint16_t members) {
    STLeagueInfo info;
    info.leagueId = id;
    info.leagueName = name;
    info.leagueLevel = level;
    info.memberCount = members;
    info.masterName = std::wstring(L"Master of ") + name;
    return info;
}

// Fixture that starts each test with both windows bound to clips in the container movie, the
// parser socket connected to the loopback server, and an empty journal. Tests act by firing the
// movie's callbacks, then read the result from the journal, the sent request ids or the frames the
// server received.
class LeagueListTest : public uitest::UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        // The manager is a singleton that outlives a test, so guilds left by an earlier one would
        // show up as extra rows.
        CLeagueManager::GetInstance().Release();
        std::vector<TB_UI_STRING> texts;
        // Each of these texts reads as "T" plus its own id, so an expected L"T28176" tells
        // directly which row a label was taken from.
        for (std::uint32_t id : {28001u, 28136u, 28137u, 28138u, 28147u, 28171u, 28172u, 28174u, 28175u, 28176u,
                                 28196u, 28210u, 31080u, 31085u})
            texts.push_back(uitest::TextRow(id, L"T" + std::to_wstring(id)));
        // The pattern for the member column: 6 members against a limit of 20 come out as "6/20".
        texts.push_back(uitest::TextRow(49970, L"{0}/{1}"));
        qmtest::LoadTableRows<TB_UI_STRING>(texts);
        std::vector<TB_UI_POPUP> popups;
        for (int id : kBoxes) {
            TB_UI_POPUP row{};
            row.key = static_cast<std::uint16_t>(id);
            row.titleTextId = 28001;
            row.bodyTextId = 28176;
            popups.push_back(row);
        }
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);
        std::vector<TB_LEAGUE_INFO> levels;
        // The limit is 20 at each of these levels. Level 4 has no row, which is what makes the
        // information window show "7/0" for a guild of that level.
        for (std::uint8_t level : {3, 5, 7}) {
            TB_LEAGUE_INFO row{};
            row.key = level;
            row.level = level;
            row.memberLimit = 20;
            levels.push_back(row);
        }
        qmtest::LoadTableRows<TB_LEAGUE_INFO>(levels);
        // The keys match the halves of the mark used in the information test: 12 picks the core
        // image and 3 the back image.
        TB_LEAGUE_MARK core{}, back{};
        core.key = 12;
        core.imageName = L"Mark/core12";
        back.key = 3;
        back.imageName = L"Mark/back3";
        qmtest::LoadTableRows<TB_LEAGUE_MARK>({back, core});

        // The player's id, name and level are what an application sends. It sits in an optional so
        // that it can be created at this point and removed in TearDown before the socket and
        // server go.
        me.emplace();
        (*me)->SetID(kMe);
        (*me)->SetNameW(L"Own");
        (*me)->SetLevel(33);
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        UIManager::SetCurrentPanel(panel);
        movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        root = UiMovie::Root(movie);
        Fire(movie, "onLoadGameContainer", {root});
        list = panel->GetDialogAs<LeagueListDialog_cl>(kList);
        info = panel->GetDialogAs<AnotherLeagueInfoDialog_cl>(kInfo);
        ASSERT_NE(list, nullptr);
        ASSERT_NE(info, nullptr);
        // The list's clip is added below as a child of this one, so its path holds both clip
        // names. Calls has to allow for that when it filters.
        listRoot = UiMovie::AddClip(root, "RankingClip");
        // The handle is kept because the search kind test writes "text" into this field and reads
        // "maxChars" and "text" back.
        input = UiMovie::AddClip(listRoot, "inputtxt");
        Fire(movie, "onLoadLeagueRanking", {listRoot});
        Fire(movie, "onLoadLeagueRankingList", {UiMovie::AddClip(listRoot, "RankingListClip")});
        ASSERT_TRUE(list->IsLoaded());
        LoadInfoMovie();
        // Binding the clips already sends texts to the movie. Clearing them here lets each test
        // count its own calls from zero.
        Clean();
    }
    // GoogleTest runs this even when an ASSERT in SetUp failed, so the message box and the object
    // manager are checked for null before use. The socket is reset before the server stops, and
    // the base class is torn down last because the steps above still use the UI.
    void TearDown() override {
        if (MessageBoxDialog_cl* box = Box())
            for (int id : kBoxes) box->RemoveIfOpen(id);
        if (g_pObjectMng) g_pObjectMng->DestroyAllNpc();
        CLeagueManager::GetInstance().Release();
        // The tables are shared between tests, so they are loaded empty to keep these rows out of
        // whatever runs next.
        qmtest::LoadTableRows<TB_UI_STRING>({});
        qmtest::LoadTableRows<TB_UI_POPUP>({});
        qmtest::LoadTableRows<TB_LEAGUE_INFO>({});
        qmtest::LoadTableRows<TB_LEAGUE_MARK>({});
        me.reset();
        qmtest::ResetParserSocket();
        server.Stop();
        UIManagerTest::TearDown();
    }
    // Adds the information window's clip and fires its load callback. Tests call it again to play
    // a reload of the window's movie.
    void LoadInfoMovie() { Fire(movie, "onLoadLeagueInformation", {UiMovie::AddClip(root, "InfoClip")}); }
    static MessageBoxDialog_cl* Box() { return UIManager::GetInstance().GetMessageBox(); }
    static int CurrentBox() { return Box() ? Box()->GetCurrentBoxId() : 0; }
    // Starts a new measuring step: journal, sent request ids, received frames and open boxes are
    // all dropped. Afterwards frames[0] is the next request to arrive, provided that earlier
    // requests were already waited for.
    void Clean() {
        UiMovie::ClearJournal();
        CPacketParser::GetInstance().GetSocket().m_SentRequests.clear();
        server.ClearFrames();
        if (MessageBoxDialog_cl* box = Box())
            for (int id : kBoxes) box->RemoveIfOpen(id);
    }
    // The main and sub ids of the requests sent since the last Clean, returned as a copy. They can
    // be compared at once, while the request bytes reach the server later and need WaitForFrames
    // first.
    static std::vector<std::pair<std::uint8_t, std::uint8_t>> Sent() {
        return CPacketParser::GetInstance().GetSocket().m_SentRequests;
    }
    // Returns the calls of one function whose clip path contains the given name, in journal order.
    // Since the list's clip lies under "RankingClip", a plain search for the parent would also
    // return the list's calls, such as its own SetText; those are left out when the parent is
    // asked for.
    std::vector<UiMovie::JournalEntry> Calls(const char* clip, std::string_view function) const {
        std::vector<UiMovie::JournalEntry> out;
        for (const UiMovie::JournalEntry& e : UiMovie::Find(EntryKind::Invoke, movie, function))
            if (e.path.find(clip) != std::string::npos &&
                (std::string_view(clip) != "RankingClip" || e.path.find("RankingListClip") == std::string::npos))
                out.push_back(e);
        return out;
    }
    // The guild names of the "SetList" rows, in order.
    std::vector<std::wstring> Rows() const {
        std::vector<std::wstring> out;
        for (const auto& e : Calls("RankingListClip", "SetList")) out.push_back(e.Arg(0).GetStringW());
        return out;
    }
    // Replaces the other guilds held by the manager without going through a server reply. The
    // player's own guild and the window's pending request stay as they are, and the window is not
    // told: a test has to open it, refresh it or click in it afterwards.
    static void Store(const std::vector<STLeagueInfo>& leagues) {
        CLeagueManager& m = CLeagueManager::GetInstance();
        m.ClearOtherLeagues();
        for (const STLeagueInfo& l : leagues) m.UpdateOtherLeague(l);
    }
    // Toggle would close a list that is already open, so it is called only on a closed one. The
    // ASSERT leaves just this helper when it fails, not the calling test.
    void Open() {
        if (!list->IsOpen()) panel->Toggle(kList, nullptr);
        ASSERT_TRUE(list->IsOpen());
    }
    // Reads all arguments of a call as text. Comparing the whole vector also checks how many
    // arguments there are and which ones are left empty.
    static std::vector<std::wstring> Texts(const UiMovie::JournalEntry& e) {
        std::vector<std::wstring> out;
        for (std::size_t i = 0; i < e.args.size(); ++i) out.push_back(e.Arg(i).GetStringW());
        return out;
    }

    qmloop::LoopbackServer server;
    std::optional<qmtest::ScopedLocalPlayer> me;
    // These pointers are borrowed from the UI and movie managers; the fixture never deletes them.
    InGamePanel_cl* panel = nullptr;
    VScaleformMovieInstance* movie = nullptr;
    Value root;
    Value listRoot;
    Value input;
    LeagueListDialog_cl* list = nullptr;
    AnotherLeagueInfoDialog_cl* info = nullptr;
};

// ---- Rows ---------------------------------------------------------------------------

TEST_F(LeagueListTest, TheRowsFollowTheListKind) {
    struct Case {
        int kind;
        std::vector<std::wstring> rows;
    };
    // A3 and C3 share level 3, so sorting by level also has to settle a tie.
    Store({Listed(11, L"A3", 3, 4), Listed(12, L"B5", 5, 6), Listed(13, L"C3", 3, 8), Listed(14, L"D7", 7, 10)});
    Open();
    // Kind 1 sorts by level from high to low: D7 (7), B5 (5), then A3 and C3 (both 3) in the order
    // they were stored. Kind 0 gives the stored order, and kind 2 clears the list but adds no
    // rows.
    for (const Case& c : {Case{1, {L"D7", L"B5", L"A3", L"C3"}}, Case{0, {L"A3", L"B5", L"C3", L"D7"}}, Case{2, {}}}) {
        SCOPED_TRACE(c.kind);
        Fire(movie, "onLeagueRankingSearchDropdownMenuChange0", {Value(c.kind)});
        list->SetRequestPending(false);  // the answer came
        // Drops what the dropdown change itself caused, so the single setListClear and the rows
        // counted below come from RefreshList alone.
        Clean();
        list->RefreshList();
        EXPECT_EQ(Calls("RankingListClip", "setListClear").size(), 1u);
        EXPECT_EQ(Rows(), c.rows);
    }
    // One row's fields: name, empty, master, empty, members, id, apply flag.
    Fire(movie, "onLeagueRankingSearchDropdownMenuChange0", {Value(0)});
    Clean();
    list->RefreshList();
    const auto rows = Calls("RankingListClip", "SetList");
    ASSERT_EQ(rows.size(), 4u);
    // Under kind 0 the second row is B5, id 12, with 6 members at level 5, whose limit is 20.
    EXPECT_EQ(rows[1].Arg(2).GetStringW(), L"Master of B5");
    EXPECT_EQ(rows[1].Arg(3).GetStringW(), L"");
    EXPECT_EQ(rows[1].Arg(4).GetStringW(), L"6/20");
    EXPECT_EQ(rows[1].Arg(5).GetNumber(), 12.0);
    EXPECT_TRUE(rows[1].Arg(6).GetBool());
}

TEST_F(LeagueListTest, OpeningSetsUnsetKindsToZeroClearsThePendingRequestAndMarksTheNpc) {
    auto* npc = new CNpc();
    npc->SetID(kNpcObject);
    // The object manager takes over the NPC here; the test does not delete it, and TearDown
    // removes it with DestroyAllNpc.
    g_pObjectMng->AppendEntity(kNpcObject, npc);
    list->SetNpcId(kNpcObject);
    // Set before opening, so that the later check shows the opening itself clears it.
    list->SetRequestPending(true);
    EXPECT_EQ(list->GetListKind(), -1);
    Store({Listed(11, L"A3", 3, 4)});
    Open();
    EXPECT_EQ(list->GetListKind(), 0);
    EXPECT_EQ(list->GetSearchKind(), 0);
    EXPECT_FALSE(list->IsRequestPending());
    // The window's texts went out when its clips were bound.
    EXPECT_TRUE(Calls("RankingClip", "SetText").empty());
    // No RefreshList was called: opening the window fills the list from the guilds already in the
    // manager.
    EXPECT_EQ(Rows(), std::vector<std::wstring>{L"A3"});
    EXPECT_NE(npc->GetOpenUiFlags() & CNpc::UI_FUNCTION, 0u);
    panel->Toggle(kList, nullptr);
    EXPECT_EQ(npc->GetOpenUiFlags() & CNpc::UI_FUNCTION, 0u);
    // Closing takes the mark off the NPC but keeps its id in the window.
    EXPECT_EQ(list->GetNpcId(), kNpcObject);
}

TEST_F(LeagueListTest, TheTextsAndDropdownsGoOutWhenTheClipsAreBound) {
    // The clips are bound a second time because the journal of the first binding was cleared in
    // SetUp. The window is never opened here, so the texts can only come from the binding.
    Fire(movie, "onLoadLeagueRanking", {listRoot});
    Fire(movie, "onLoadLeagueRankingList", {UiMovie::AddClip(listRoot, "RankingListClip")});
    const auto texts = Calls("RankingClip", "SetText");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(Texts(texts[0]), (std::vector<std::wstring>{L"T28001", L"", L"T28176"}));
    for (const char* function : {"SetLeagueRankingSearchDropdownMenu0", "SetLeagueRankingSearchDropdownMenu1"}) {
        SCOPED_TRACE(function);
        const auto menu = Calls("RankingClip", function);
        ASSERT_EQ(menu.size(), 1u);
        const Value& array = menu[0].Arg(0);
        ASSERT_TRUE(array.IsArray());
        ASSERT_EQ(array.GetArraySize(), 2u);
        Value first;
        array.GetElement(0, &first);
        // The last character of the function name tells the menus apart: menu 0 starts with text
        // 28171, menu 1 with 28174.
        EXPECT_EQ(first.GetStringW(), std::string_view(function).back() == '0' ? L"T28171" : L"T28174");
    }
    const auto listTexts = Calls("RankingListClip", "SetText");
    ASSERT_EQ(listTexts.size(), 1u);
    EXPECT_EQ(Texts(listTexts[0]),
              (std::vector<std::wstring>{L"T28174", L"", L"T28175", L"", L"T28147", L"T31085", L"T31080"}));
}

// ---- Requests --------------------------------------------------------------------------

TEST_F(LeagueListTest, ASecondSearchBeforeTheAnswerSendsNothingAndAnErrorReplyFreesIt) {
    Open();
    Fire(movie, "onClickLeagueRankingSearchBtn", {Value(L"Oak")});
    Fire(movie, "onClickLeagueRankingSearchBtn", {Value(L"Elm")});
    Fire(movie, "onLeagueRankingSearchDropdownMenuChange0", {Value(1)});
    // Three actions lead to one request, the search for "Oak". The second search and the dropdown
    // change find it still pending and send nothing.
    EXPECT_EQ(Sent(), (std::vector<std::pair<std::uint8_t, std::uint8_t>>{{34, 32}}));
    EXPECT_EQ(list->GetListKind(), 1);  // taken, not asked for
    ASSERT_TRUE(server.WaitForFrames(1, 5000));
    {
        const auto frames = server.GetFrames();
        XPacket view = frames[0].View();
        STLeagueSearchRequest search;
        ASSERT_TRUE(Wire::ReadRecord(view, search));
        // With search kind 0 the typed text goes into leagueName and characterName stays empty.
        EXPECT_EQ(search.searchKind, 0);
        EXPECT_EQ(search.leagueName, L"Oak");
        EXPECT_EQ(search.characterName, L"");
    }
    // The server refuses the search: the window may ask again.
    for (std::uint8_t sub : {32, 3}) {
        SCOPED_TRACE(static_cast<int>(sub));
        ASSERT_TRUE(list->IsRequestPending());
        ServerErrorReplies::Context context;
        context.main = 34;
        context.sub = sub;
        context.code = 1;
        ServerErrorReplies::Handle(context);
        EXPECT_FALSE(list->IsRequestPending());
        // The previous request's frame was waited for already, so it cannot arrive after this and
        // be taken for frames[0].
        Clean();
        Fire(movie, "onClickLeagueRankingSearchBtn", {Value(L"")});  // empty: the list of the kind
        EXPECT_EQ(Sent(), (std::vector<std::pair<std::uint8_t, std::uint8_t>>{{34, 3}}));
        ASSERT_TRUE(server.WaitForFrames(1, 5000));
        const auto frames = server.GetFrames();
        XPacket view = frames[0].View();
        EXPECT_EQ(view.Read<std::uint8_t>(), 1);  // the list kind chosen while the search was pending
    }
    // Reset goes out whatever is pending and sets both dropdowns to 0.
    Clean();
    Fire(movie, "onClickLeagueRankingResetBtn", {});
    EXPECT_EQ(Sent(), (std::vector<std::pair<std::uint8_t, std::uint8_t>>{{34, 3}}));
    EXPECT_EQ(list->GetListKind(), 0);
    ASSERT_EQ(Calls("RankingClip", "SetSelectLeagueRankingDropdownMenu0").size(), 1u);
    ASSERT_EQ(Calls("RankingClip", "SetSelectLeagueRankingDropdownMenu1").size(), 1u);
    ASSERT_TRUE(server.WaitForFrames(1, 5000));
    const auto frames = server.GetFrames();
    XPacket view = frames.back().View();
    EXPECT_EQ(view.Read<std::uint8_t>(), 0);
}

TEST_F(LeagueListTest, TheSearchKindSetsTheInputLengthAndEmptiesIt) {
    struct Case {
        int kind;
        std::uint32_t maxChars;
    };
    Open();
    // Kind 1 allows 12 characters and kind 0 allows 9. Kind 3, beyond the two menu entries, is
    // stored as given but gets the length of 9.
    for (const Case& c : {Case{1, 12}, Case{0, 9}, Case{3, 9}}) {
        SCOPED_TRACE(c.kind);
        // Text is put back in each round, otherwise the check for an empty field would pass
        // without the change having cleared it.
        input.SetMember("text", Value(L"typed"));
        Fire(movie, "onLeagueRankingSearchDropdownMenuChange1", {Value(c.kind)});
        EXPECT_EQ(list->GetSearchKind(), c.kind);
        Value chars, text;
        ASSERT_TRUE(input.GetMember("maxChars", &chars));
        EXPECT_EQ(chars.GetUInt(), c.maxChars);
        ASSERT_TRUE(input.GetMember("text", &text));
        EXPECT_EQ(text.GetStringW(), L"");
    }
    // Kind 1 searches the master's name field.
    Clean();
    Fire(movie, "onLeagueRankingSearchDropdownMenuChange1", {Value(1)});
    Fire(movie, "onClickLeagueRankingSearchBtn", {Value(L"Ash")});
    ASSERT_TRUE(server.WaitForFrames(1, 5000));
    const auto frames = server.GetFrames();
    XPacket view = frames[0].View();
    STLeagueSearchRequest search;
    ASSERT_TRUE(Wire::ReadRecord(view, search));
    EXPECT_EQ(search.searchKind, 1);
    EXPECT_EQ(search.characterName, L"Ash");
}

TEST_F(LeagueListTest, AnApplicationIsRefusedFullOrConfirmedAndSendsTheOwnCharacter) {
    struct Case {
        const char* label;
        std::uint16_t members;
        bool inGuild;
        std::uint32_t clicked;
        int box;
    };
    // The limit at level 5 is 20, so 20 members count as full and 19 leave room for one. The
    // middle cases keep 19 members, which leaves the own guild or the unknown id 99 as the reason
    // for the refusal. The accepted case has to stay last: its box 21023 is still open when it is
    // answered after the loop.
    const std::vector<Case> cases = {
        {"full at the level's limit", 20, false, 21, 21022},
        {"inside a guild", 19, true, 21, 21024},
        {"not in the list", 19, false, 99, 21024},
        {"room for one more", 19, false, 21, 21023},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Store replaces only the other guilds. Without this release the own guild of the second
        // case would still be set in the cases after it.
        CLeagueManager::GetInstance().Release();
        if (c.inGuild) CLeagueManager::GetInstance().SetMyLeagueInfo(Listed(1, L"Own guild", 3, 1));
        Store({Listed(21, L"Lanterns", 5, c.members)});
        // Closes the previous case's box, so CurrentBox reports the one opened by this click.
        Clean();
        Fire(movie, "onLeagueRankingListSupportClick", {Value(static_cast<double>(c.clicked))});
        EXPECT_EQ(CurrentBox(), c.box);
        EXPECT_TRUE(Sent().empty());
    }
    // The confirmation names the guild; its first button applies to the
    // league of the click even when the list changed meanwhile.
    const auto opened = UiMovie::Find(EntryKind::Invoke, nullptr, "OpenMessageBox");
    ASSERT_FALSE(opened.empty());
    Store({Listed(22, L"Other", 5, 1)});
    ASSERT_TRUE(uitest::AnswerBox(21023, 0));
    EXPECT_EQ(Sent(), (std::vector<std::pair<std::uint8_t, std::uint8_t>>{{34, 5}}));
    ASSERT_TRUE(server.WaitForFrames(1, 5000));
    const auto frames = server.GetFrames();
    XPacket view = frames[0].View();
    STLeagueApplicant applicant;
    ASSERT_TRUE(Wire::ReadRecord(view, applicant));
    EXPECT_EQ(applicant.leagueId, 21u);
    EXPECT_EQ(applicant.characterId, kMe);
    EXPECT_EQ(applicant.name, L"Own");
    EXPECT_EQ(applicant.level, 33);
    EXPECT_EQ(applicant.applicationTime, 0u);

    // After the success the row cannot be applied to.
    Store({Listed(21, L"Lanterns", 5, 19)});
    // Records the application in the manager, after which the row's last argument turns false
    // although the guild still has room (19 of 20).
    CLeagueManager::GetInstance().AddAppliedLeague(21);
    Clean();
    list->RefreshList();
    const auto rows = Calls("RankingListClip", "SetList");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_FALSE(rows[0].Arg(6).GetBool());
}

TEST_F(LeagueListTest, TheApplicationBoxCarriesTheGuildName) {
    // The fixture's text for 28176 has no placeholder and could not show a name, so it is swapped
    // for one that has.
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(28001, L"T"), uitest::TextRow(28176, L"Join {0}?")});
    Store({Listed(21, L"Lanterns", 5, 19)});
    Open();
    Clean();
    Fire(movie, "onLeagueRankingListSupportClick", {Value(21)});
    const auto opened = UiMovie::Find(EntryKind::Invoke, nullptr, "OpenMessageBox");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].Arg(1).GetStringW(), L"Join Lanterns?");
    // Button 1 declines: the box accepts the answer and no request goes out, unlike button 0 in
    // the test above.
    EXPECT_TRUE(uitest::AnswerBox(21023, 1));
    EXPECT_TRUE(Sent().empty());
}

// ---- Another guild's information ----------------------------------------------------------

TEST_F(LeagueListTest, TheInformationWindowSendsItsTextsOncePerLoadAndTheRecordOnEveryOpen) {
    STLeagueInfo shown = Listed(31, L"Lanterns", 4, 7);  // no tb_League_Info row for level 4
    shown.secondName = L"Second";
    shown.recruitNotice = L"Come along";
    // The mark packs two table keys: the high 16 bits hold the back image, 3, and the low 16 bits
    // the core image, 12. SetIcon receives them core first, each with ".png" added to the table's
    // name.
    shown.leagueMark = (3u << 16) | 12u;
    info->SetLeagueInfo(&shown);
    info->SetLeagueInfo(nullptr);  // keeps the record
    EXPECT_EQ(info->GetLeagueInfo(), shown);
    panel->Toggle(kInfo, nullptr);
    ASSERT_TRUE(info->IsOpen());
    std::vector<std::string> functions;
    for (const auto& e : Calls("InfoClip", "")) functions.push_back(e.function);
    // The order matters as well as the set: texts and title come before the record's own calls.
    // "onToggleUI" appears because the window was opened through the panel; the later open calls
    // the dialog directly and lacks it.
    EXPECT_EQ(functions, (std::vector<std::string>{"onToggleUI", "SetText", "SetRecruitTitle", "SetInfo", "SetIcon",
                                                   "SetRecruitDesc"}));
    const auto texts = Calls("InfoClip", "SetText");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(Texts(texts[0]), (std::vector<std::wstring>{L"T28196", L"T28136", L"T28138", L"", L"", L"T28137"}));
    const auto infoCall = Calls("InfoClip", "SetInfo");
    ASSERT_EQ(infoCall.size(), 1u);
    // Without a row for level 4 the member limit falls back to 0, while the member count of 7 is
    // still shown.
    EXPECT_EQ(Texts(infoCall[0]), (std::vector<std::wstring>{L"Lanterns", L"Master of Lanterns", L"Second", L"", L"",
                                                             L"7/0"}));
    const auto icon = Calls("InfoClip", "SetIcon");
    ASSERT_EQ(icon.size(), 1u);
    EXPECT_EQ(Texts(icon[0]), (std::vector<std::wstring>{L"Mark/core12.png", L"Mark/back3.png"}));
    EXPECT_EQ(Calls("InfoClip", "SetRecruitDesc")[0].Arg(0).GetStringW(), L"Come along");

    // A second open of the same load: only the information.
    info->Close();
    // Placed after Close so that calls made by closing are not counted with those of the second
    // open.
    Clean();
    shown.leagueMark = 0;
    info->SetLeagueInfo(&shown);
    info->Open(nullptr);
    functions.clear();
    for (const auto& e : Calls("InfoClip", "")) functions.push_back(e.function);
    EXPECT_EQ(functions, (std::vector<std::string>{"SetInfo", "SetIcon", "SetRecruitDesc"}));
    // A mark of 0 sends two empty names, without the ".png" ending.
    EXPECT_EQ(Texts(Calls("InfoClip", "SetIcon")[0]), (std::vector<std::wstring>{L"", L""}));
}

TEST_F(LeagueListTest, AnOpenBeforeTheMovieIsBoundLeavesTheTextsForTheNextOpen) {
    // Takes the window back to its state before any movie was bound, undoing the binding made in
    // SetUp. Setting the state to 0 also removes the Initialized bit, which decides whether an
    // open still has to send the texts.
    info->OnUnload();
    info->ReleaseMovieValues();
    info->SetState(0);
    info->Open(nullptr);
    // The open found no movie to send texts to, so it must not mark them as sent; otherwise the
    // next open would leave the labels out.
    EXPECT_EQ(info->GetState() & eDialogState_Initialized, 0u);
    info->Close();
    info->RegisterCallbacks();
    LoadInfoMovie();
    // Anything sent while loading is dropped, so the one SetText counted below belongs to the open
    // that follows.
    Clean();
    info->Open(nullptr);
    EXPECT_EQ(Calls("InfoClip", "SetText").size(), 1u);
    EXPECT_NE(info->GetState() & eDialogState_Initialized, 0u);
}

TEST_F(LeagueListTest, ClickingAGuildsInformationOpensTheWindowWithItAndAnotherClickReopensIt) {
    Store({Listed(11, L"A3", 3, 4), Listed(12, L"B5", 5, 6)});
    Open();
    Fire(movie, "onLeagueRankingListinfoClick", {Value(11)});
    ASSERT_TRUE(info->IsOpen());
    EXPECT_EQ(info->GetLeagueInfo().leagueId, 11u);
    // The window unloads its movie on closing; the reload runs the toggle.
    Clean();
    Fire(movie, "onLeagueRankingListinfoClick", {Value(12)});
    // Handles both outcomes of the second click: the window is open again already, or it waits for
    // its movie. In the second case the clip is loaded again and one panel frame is run to finish
    // the opening.
    if (!info->IsOpen()) {
        LoadInfoMovie();
        panel->OnFrame();
    }
    ASSERT_TRUE(info->IsOpen());
    EXPECT_EQ(info->GetLeagueInfo().leagueId, 12u);
    const auto shown = Calls("InfoClip", "SetInfo");
    ASSERT_FALSE(shown.empty());
    // The last SetInfo is the one that counts, since the reopening may send more than one.
    EXPECT_EQ(shown.back().Arg(0).GetStringW(), L"B5");
    // A league not in the list changes nothing.
    Fire(movie, "onLeagueRankingListinfoClick", {Value(99)});
    EXPECT_EQ(info->GetLeagueInfo().leagueId, 12u);
    // Closing the list closes the information window.
    panel->Toggle(kList, nullptr);
    EXPECT_FALSE(info->IsOpen());
}

}  // namespace
}  // namespace leaguelisttest

}  // namespace league_list_dialog_test

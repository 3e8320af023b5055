// The party recruit board (45) over the movie journal: the recruit list
// objects, the district and portal filters, a recruit's members with the
// apply rule, the request gate, the condition checks, the my-apply list, and
// the own recruit: the button by tab, the form's checks in order, the form
// lists at a special place, the remaining time and the Enter key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "GamePlugin/CDebugLog.h"
#include "Manager/CForceMgr.h"
#include "Manager/CParty.h"
#include "Manager/CPartySearchManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/PartyRecords.h"
#include "Network/Records/RankingRecords.h"
#include "Support/LocalPlayer.h"
#include "Support/ParserSocket.h"
#include "Support/ScopedWorldType.h"
#include "Support/TableRows.h"
#include "Table/Rows/TB_CHATTINGFILTER.h"
#include "Table/Rows/TB_DISTRICT.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_MAZE_PORTAL.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Party/PartySearchDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace recruit_board_test {
namespace {

using Scaleform::GFx::Value;
using Sent = std::vector<std::pair<std::uint8_t, std::uint8_t>>;

// The local player's id. A recruit whose leader is kMe counts as the player's own, so tests pass
// it as the leader to switch the board into its own-recruit states.
constexpr std::uint32_t kMe = 5;
constexpr std::uint32_t kKai = 32;
constexpr std::int16_t kTown = 3;        // party and force portals
constexpr std::int16_t kVillage = 4;     // party portals only
constexpr std::uint16_t kPartyPortal = 301;
constexpr std::uint16_t kForcePortal = 302;
constexpr std::uint16_t kVillagePortal = 401;
constexpr std::uint16_t kMaze = 20010;   // kind 1 (party)
constexpr std::uint16_t kRaid = 20011;   // kind 1, grade 5 (force)

// Builds a recruit open to levels 1 to 76. The leader's id goes into lastValue and the remaining
// seconds into value; remainMinutes is left alone because the manager fills it in AddRecruit. The
// default of 600 seconds shows as "10 min" in the list.
STPartyRecruitInfo Recruit(std::uint32_t id, std::uint8_t kind, std::uint32_t portal, std::uint8_t members = 3,
                           std::uint32_t leader = kKai, std::uint32_t seconds = 600) {
    STPartyRecruitInfo r;
    r.recruitId = id;
    r.groupKind = kind;
    r.portalId = portal;
    r.memberCount = members;
    r.lastValue = leader;
    r.value = seconds;
    r.title = L"hunt";
    r.leaderName = L"Kai";
    r.minLevel = 1;
    r.maxLevel = 76;
    return r;
}

// Fixture that loads small tables, opens the board through the same movie events the game fires,
// and reads results back from two places: the movie journal for what the board shows and the
// parser socket for what it sends. Managers and tables are shared by the whole process, so
// whatever SetUp or a test fills has to be emptied in TearDown.
class RecruitBoardTest : public uitest::UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        uitest::ResetParserSocket();
        std::vector<TB_UI_STRING> texts;
        // Each text is "T" plus its id, so an expected string such as T31193 names the exact table
        // row the board picked.
        for (std::uint32_t id : {1u, 2502u, 9001u, 9002u, 9101u, 9102u, 9103u, 31080u, 31182u, 31183u, 31184u,
                                 31185u, 31186u, 31190u, 31191u, 31192u, 31193u, 31125u, 31177u})
            texts.push_back(uitest::TextRow(id, L"T" + std::to_wstring(id)));
        // The two rows with placeholders need real patterns: 31079 formats the remaining minutes
        // in the list and 31152 the countdown of the own recruit.
        texts.push_back(uitest::TextRow(31079, L"{0} min"));
        texts.push_back(uitest::TextRow(31152, L"{0}:{1}"));
        // The id list above is not ascending (31125 follows 31193) and the two patterns are
        // appended last, so the rows are put in key order before loading.
        std::sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
        qmtest::LoadTableRows<TB_UI_STRING>(texts);
        std::vector<TB_UI_POPUP> popups;
        // Each box the tests look for gets a popup row of its own, with text 1 as title and body.
        for (std::uint16_t id : kBoxes) {
            TB_UI_POPUP row{};
            row.key = id;
            row.titleTextId = 1;
            row.bodyTextId = 1;
            popups.push_back(row);
        }
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);
        // Districts and their portals: the town has a party and a force portal.
        TB_DISTRICT town{};
        town.key = kTown;
        town.nameTextId = 9001;
        // areaValue ties a district to its portals: a portal belongs to the district whose
        // areaValue equals the portal's areaTextId. The town owns the portals of group 71, the
        // village the one of group 72.
        town.areaValue = 71;
        TB_DISTRICT village{};
        village.key = kVillage;
        village.nameTextId = 9002;
        village.areaValue = 72;
        qmtest::LoadTableRows<TB_DISTRICT>({town, village});
        // The group lands in areaTextId, which decides the district, and the text in
        // secondNameTextId, which the recruit list shows as sDestination.
        const auto portal = [](std::uint16_t key, std::uint16_t group, std::uint16_t text, std::uint16_t maze) {
            TB_MAZE_PORTAL p{};
            p.key = key;
            p.areaTextId = group;
            p.secondNameTextId = text;
            p.mazeId = maze;
            return p;
        };
        // Portals 301 and 401 lead to the same maze, so they differ by district only, while 301
        // and 302 share a district and differ by the kind of group.
        qmtest::LoadTableRows<TB_MAZE_PORTAL>(
            {portal(kPartyPortal, 71, 9101, kMaze), portal(kForcePortal, 71, 9102, kRaid),
             portal(kVillagePortal, 72, 9103, kMaze)});
        TB_MAZE_INFO maze{};
        maze.key = kMaze;
        maze.mazeKind = 1;
        TB_MAZE_INFO raid{};
        raid.key = kRaid;
        raid.mazeKind = 1;
        // The raid has the same mazeKind as the maze above; elementId 5 alone makes its portal a
        // force portal.
        raid.elementId = 5;
        qmtest::LoadTableRows<TB_MAZE_INFO>({maze, raid});
        // Runs after the table loads, and TearDown repeats it once the tables are empty again. A
        // test that swaps a table later does not rerun it.
        CPartySearchManager::GetInstance().Init();

        // Level 40 is the value the level cases are built around: it meets a maximum of 40, misses
        // a minimum of 41 and lies below the 55 that force groups ask for.
        me.emplace();
        (*me)->SetID(kMe);
        (*me)->SetLevel(40);
        (*me)->SetNameW(L"Hero");
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        UIManager::SetCurrentPanel(panel);
        movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        root = UiMovie::Root(movie);
        Fire(movie, "onLoadGameContainer", {root});
        board = panel->GetDialogAs<PartySearchDialog_cl>(PartySearchDialog_cl::kWindowIndex);
        ASSERT_NE(board, nullptr);
        // Passes when the sub movies load now or when the dialog was loaded already, since either
        // leaves the board usable.
        ASSERT_TRUE(panel->LoadDialogSubMovies(45) || board->IsLoaded());
        // The clip's name matters beyond the board itself: Calls and Lines keep only journal
        // entries whose path contains it.
        clip = UiMovie::AddClip(root, "PartySearchDialog");
        Fire(movie, "onLoadPartysearch", {clip});
        CParty::GetInstance() = CParty();
        // World type 0 together with a district id places the player in a district. Tests switch
        // to type 1 with a maze id to place the player in a maze.
        world.emplace(0);
        g_pWorldResourceHandler->SetCurrentWorldId(kTown);
        board->Open(nullptr);
        board->ProcessToggleReservation();  // the first set-up: tab 0
        // Drops the calls and requests made while opening, so a test sees only what it causes
        // itself.
        Clean();
    }
    // Also runs when an ASSERT in SetUp has stopped it early, which is why the box pointer is
    // checked first. The boxes go before the managers, and the local player and the base fixture
    // go last, after the cleanup that may still use them.
    void TearDown() override {
        for (int id : kBoxes)
            if (Box()) Box()->RemoveIfOpen(id);
        if (Box()) Box()->RemoveIfOpen(1);
        CPartySearchManager& search = CPartySearchManager::GetInstance();
        search.ClearLists();
        search.SetMyApplyList({});
        search.Reset();
        CForceMgr::GetInstance().Clear();
        CParty::GetInstance() = CParty();
        world.reset();
        // Every lambda has its own type; the unary plus turns each into a plain function pointer
        // so that the braced list has a single element type.
        for (auto clear : {+[] { qmtest::LoadTableRows<TB_UI_STRING>({}); },
                           +[] { qmtest::LoadTableRows<TB_UI_POPUP>({}); },
                           +[] { qmtest::LoadTableRows<TB_MAZE_INFO>({}); },
                           +[] { qmtest::LoadTableRows<TB_MAZE_PORTAL>({}); },
                           +[] { qmtest::LoadTableRows<TB_DISTRICT>({}); }})
            clear();
        CPartySearchManager::GetInstance().Init();
        uitest::ResetParserSocket();
        me.reset();
        UIManagerTest::TearDown();
    }

    // The calls of one movie function on the board, in journal order with their arguments. Calls
    // made on other dialogs of the same movie are left out.
    std::vector<UiMovie::JournalEntry> Calls(std::string_view function) const {
        std::vector<UiMovie::JournalEntry> out;
        for (const UiMovie::JournalEntry& e : UiMovie::Find(UiMovie::EntryKind::Invoke, movie, function))
            if (e.path.find("PartySearchDialog") != std::string::npos) out.push_back(e);
        return out;
    }
    // All calls on the board as text such as SetRecruitBtnEnabled(true). Comparing the whole
    // vector checks names, arguments and order at once, and also that nothing else was called. An
    // entry whose text lacks the "name(" part is given by its bare function name.
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (const UiMovie::JournalEntry& e : UiMovie::Find(UiMovie::EntryKind::Invoke, movie)) {
            if (e.path.find("PartySearchDialog") == std::string::npos) continue;
            const std::size_t at = e.text.find(e.function + "(");
            out.push_back(at == std::string::npos ? e.function : e.text.substr(at));
        }
        return out;
    }
    // A missing member, or one that is not a wide string, reads as "?", which keeps it apart from
    // a member that is present but empty.
    static std::wstring Member(const Value& object, const char* name) {
        Value v;
        return object.GetMember(name, &v) && v.IsStringW() ? v.GetStringW() : std::wstring(L"?");
    }
    // A missing member reads as -1, a value none of the expected ids takes.
    static double Number(const Value& object, const char* name) {
        Value v;
        return object.GetMember(name, &v) ? v.GetNumber() : -1.0;
    }
    // The open boxes of the condition checks and the form.
    static std::vector<int> OpenBoxes() {
        // Box 1 is checked last and only the ids of kBoxes are looked at. Comparing the result
        // with a one-element vector therefore proves that the expected box is open and that none
        // of the others is.
        std::vector<int> out;
        for (int id : kBoxes)
            if (Box()->IsMessageBoxOpen(id)) out.push_back(id);
        if (Box()->IsMessageBoxOpen(1)) out.push_back(1);
        return out;
    }
    static void CloseBoxes() {
        for (int id : kBoxes) Box()->RemoveIfOpen(id);
        Box()->RemoveIfOpen(1);
    }
    static CQMSocket& Socket() { return CPacketParser::GetInstance().GetSocket(); }
    static MessageBoxDialog_cl* Box() { return UIManager::GetInstance().GetMessageBox(); }
    // Resets what is recorded, not the state: open boxes, the tab, the selected recruit and the
    // request gate stay as they are.
    static void Clean() {
        UiMovie::ClearJournal();
        Socket().m_SentRequests.clear();
        CDebugLog::ClearAll();
    }
    // The box ids the tests know, apart from box 1, which is handled separately. The list feeds
    // the popup table, OpenBoxes, CloseBoxes and TearDown, so a new expected id has to be added
    // here or the tests will not see it.
    static constexpr std::uint16_t kBoxes[] = {20011, 31177, 31194, 31195, 31196, 31197,
                                               31198, 31199, 31200, 31201, 31202};

    // Both are optional so that SetUp can create them in the middle of its steps and TearDown can
    // end them at a chosen point, before the base fixture is torn down.
    std::optional<qmtest::ScopedLocalPlayer> me;
    std::optional<qmtest::ScopedWorldType> world;
    InGamePanel_cl* panel = nullptr;
    VScaleformMovieInstance* movie = nullptr;
    Value root;
    Value clip;
    PartySearchDialog_cl* board = nullptr;
};

// ---- browsing -------------------------------------------------------------------

TEST_F(RecruitBoardTest, TheRecruitListCarriesBothKindsWithoutPortallessRecruits) {
    CPartySearchManager& search = CPartySearchManager::GetInstance();
    // Minutes of 59, 60, 61, 119 and 120 seconds.
    const std::uint32_t seconds[] = {59, 60, 61, 119, 120};
    // Whole minutes are rounded down but never below 1: 59 / 60 gives 0 and is raised to 1, 119 /
    // 60 gives 1, and 120 / 60 gives 2.
    const int minutes[] = {1, 1, 1, 1, 2};
    for (int i = 0; i < 5; ++i) {
        search.AddRecruit(Recruit(10 + i, 1, kPartyPortal, 3, kKai, seconds[i]));
        EXPECT_EQ(search.FindRecruit(10 + i)->remainMinutes, static_cast<std::uint32_t>(minutes[i])) << seconds[i];
    }
    // Removes the five recruits of the minute check, so the list below holds just the next four.
    search.ClearLists();
    search.AddRecruit(Recruit(1, 1, kPartyPortal));
    search.AddRecruit(Recruit(2, 1, 999));  // no such portal
    search.AddRecruit(Recruit(3, 1, kVillagePortal));
    search.AddRecruit(Recruit(4, 2, kForcePortal));
    board->SetRecruitList();
    const auto list = Calls("SetRecruitList");
    ASSERT_EQ(list.size(), 1u);
    const Value& array = list[0].Arg(0);
    // Four recruits were added, and recruit 2 drops out because portal 999 has no row.
    ASSERT_EQ(array.GetArraySize(), 3u);
    Value second;
    ASSERT_TRUE(array.GetElement(1, &second));
    EXPECT_EQ(Number(second, "nId"), 3.0);  // takes the missing recruit's index
    // The size after the slash depends on the kind: 4 for a party, and 8 for the force recruit
    // further down, each with 3 members.
    EXPECT_EQ(Member(second, "sNumber"), L"3/4");
    EXPECT_EQ(Member(second, "sDestination"), L"T9103");
    EXPECT_EQ(Member(second, "sRemainTime"), L"10 min");
    Value third;
    ASSERT_TRUE(array.GetElement(2, &third));
    EXPECT_EQ(Member(third, "sNumber"), L"3/8");
    // A recruit carries no district of its own. It is found through the portal: 302 has group 71,
    // which is the town's areaValue.
    EXPECT_EQ(Number(third, "nDistrictId"), kTown);
    // A single recruit without its portal is not sent either.
    Clean();
    board->AddRecruitList(2);
    EXPECT_TRUE(Calls("AddRecruitList").empty());
    board->AddRecruitList(4);
    EXPECT_EQ(Calls("AddRecruitList").size(), 1u);
    // Both maps empty: an empty array.
    search.ClearLists();
    Clean();
    board->SetRecruitList();
    // The call is still made when there is nothing to list, so the movie gets an empty array
    // instead of keeping its old rows.
    ASSERT_EQ(Calls("SetRecruitList").size(), 1u);
    EXPECT_EQ(Calls("SetRecruitList")[0].Arg(0).GetArraySize(), 0u);
}

TEST_F(RecruitBoardTest, TheFiltersListDistrictsWithMatchingPortals) {
    // Tab 1 shows force recruits. The village has only a party portal, so it is missing from the
    // district list here and returns on tab 0.
    Fire(movie, "onChangeTab", {Value(1)});
    auto list = Calls("SetDistrictList");
    ASSERT_EQ(list.size(), 1u);
    ASSERT_EQ(list[0].Arg(0).GetArraySize(), 2u);  // the first entry and the town
    Value first;
    ASSERT_TRUE(list[0].Arg(0).GetElement(0, &first));
    EXPECT_EQ(Member(first, "label"), L"T31182");
    Clean();
    Fire(movie, "onChangeTab", {Value(0)});
    // The first entry, the town and the village, since both districts have a party portal.
    EXPECT_EQ(Calls("SetDistrictList")[0].Arg(0).GetArraySize(), 3u);
    Clean();
    Fire(movie, "onClickPartySearchDistrictFilter", {Value(static_cast<double>(kTown))});
    list = Calls("SetPortalList");
    // The first entry and portal 301. Portal 302 belongs to the same district but is left out
    // because tab 0 is still active.
    ASSERT_EQ(list[0].Arg(0).GetArraySize(), 2u);
    Value portal;
    ASSERT_TRUE(list[0].Arg(0).GetElement(1, &portal));
    EXPECT_EQ(Number(portal, "nId"), kPartyPortal);
    Clean();
    Fire(movie, "onClickPartySearchDistrictFilter", {Value(77.0)});  // unknown district
    ASSERT_EQ(Calls("SetPortalList").size(), 1u);
    // Only the fixed first entry remains, so a district id without a row empties the list without
    // suppressing the call.
    EXPECT_EQ(Calls("SetPortalList")[0].Arg(0).GetArraySize(), 1u);
}

TEST_F(RecruitBoardTest, TheGateHoldsOneRequestUntilItsAnswerOrAnErrorReply) {
    CPartySearchManager::GetInstance().AddRecruit(Recruit(1, 1, kPartyPortal));
    Fire(movie, "onClickPartySearchList", {Value(1.0)});
    // The first click closes the gate, so this second one is dropped and a single request is
    // recorded.
    Fire(movie, "onClickPartySearchList", {Value(1.0)});
    EXPECT_EQ(Socket().m_SentRequests, (Sent{{18, 65}}));
    EXPECT_EQ(board->GetSelectedRecruit(), 1u);
    board->SetRequestReady(true);  // what the answers do
    Fire(movie, "onClickPartySearchList", {Value(1.0)});
    EXPECT_EQ(Socket().m_SentRequests, (Sent{{18, 65}, {18, 65}}));
    // The own character's info and id 0 send nothing.
    board->SetRequestReady(true);
    Clean();
    Fire(movie, "onClickPartySearchMemberInfo", {Value(static_cast<double>(kMe))});
    Fire(movie, "onClickPartySearchMemberInfo", {Value(0.0)});
    EXPECT_TRUE(Socket().m_SentRequests.empty());
    // Sends without the gate being opened again, which shows that the two ignored clicks before it
    // did not close it.
    Fire(movie, "onClickPartySearchMemberInfo", {Value(static_cast<double>(kKai))});
    EXPECT_EQ(Socket().m_SentRequests, (Sent{{3, 117}}));
    EXPECT_FALSE(board->IsRequestReady());
}

TEST_F(RecruitBoardTest, TheApplyButtonFollowsTheLevelsTheLeaderAndTheApplication) {
    CPartySearchManager& search = CPartySearchManager::GetInstance();
    STPartyRecruitInfo low = Recruit(1, 1, kPartyPortal);
    // Equal to the player's level 40, so the upper bound counts as inside. The second recruit
    // starts at 41, one level too high for the player.
    low.maxLevel = 40;
    STPartyRecruitInfo high = Recruit(2, 1, kPartyPortal);
    high.minLevel = 41;
    search.AddRecruit(low);
    search.AddRecruit(high);
    search.AddRecruit(Recruit(3, 1, kPartyPortal, 3, kMe));
    struct Case {
        std::uint32_t recruit;
        std::wstring text;
        bool enabled;
        int state;
    };
    // Button state 0 means the click applies and -1 means it does nothing. Recruit 3 keeps the
    // normal button text, but it is disabled because the player leads it.
    for (const Case& c : {Case{1, L"T31080", true, 0}, Case{2, L"T31193", false, -1}, Case{3, L"T31080", false, -1}}) {
        SCOPED_TRACE(c.recruit);
        board->SetRequestReady(true);
        // The member list carries no recruit id: the button is judged against the recruit selected
        // by this click, so the click has to come first and needs an open gate.
        Fire(movie, "onClickPartySearchList", {Value(static_cast<double>(c.recruit))});
        Clean();
        STPartyMemberInfo kai;
        kai.characterId = kKai;
        kai.name = L"Kai";
        kai.bLogin = 1;
        kai.mazeKey = kTown;
        // Kai is named as the leader in all three cases, so recruit 3 is recognised as the
        // player's own by the recruit's stored leader and not by this argument.
        board->SetRecruitMemberList({kai}, kKai);
        const auto members = Calls("SetPartyMemberList");
        ASSERT_EQ(members.size(), 1u);
        Value row;
        ASSERT_TRUE(members[0].Arg(0).GetElement(0, &row));
        EXPECT_EQ(Member(row, "sLocation"), L"T9001");
        const auto button = Calls("SetApplyPopupBtnState");
        ASSERT_EQ(button.size(), 1u);
        EXPECT_EQ(button[0].Arg(0).GetStringW(), c.text);
        EXPECT_EQ(button[0].Arg(1).GetBool(), c.enabled);
        EXPECT_EQ(board->GetApplyBtnState(), c.state);
    }
    // Applied: 31192 enabled, and the click withdraws.
    search.AddMyApply(1);
    board->SetRequestReady(true);
    Fire(movie, "onClickPartySearchList", {Value(1.0)});
    // The click above closed the gate again. Without this the withdrawal below would not be sent.
    board->SetRequestReady(true);
    Clean();
    // An empty member list still refreshes the button, which is all this step needs.
    board->SetRecruitMemberList({}, kKai);
    EXPECT_EQ(Calls("SetApplyPopupBtnState")[0].Arg(0).GetStringW(), L"T31192");
    Fire(movie, "onClickApplyPartySearch");
    EXPECT_EQ(Socket().m_SentRequests, (Sent{{18, 64}}));
    // With 0 as the second argument the place is ignored and text 2502 is shown, although kTown
    // has a name. The member row above, with bLogin 1, gave T9001 for the same place.
    EXPECT_EQ(PartySearchDialog_cl::GetMemberLocationText(kTown, 0), L"T2502");
}

TEST_F(RecruitBoardTest, TheConditionChecksShowTheirMessagesInOrder) {
    struct Case {
        const char* what;
        bool force;  // which check
        bool apply;
        std::function<void()> setUp;
        int box;  // 0: allowed
    };
    // Each case starts at level 40, in the town and without a force, and its setUp changes only
    // what it needs. Several force cases therefore break the level rule too, and their box shows
    // which check comes first.
    const std::vector<Case> cases = {
        {"party post in a district", false, false, [] {}, 0},
        {"party post as a force master", false, false,
         [] {
             CForceMgr::GetInstance().SetForceId(9);
             CForceMgr::GetInstance().SetMembers({ForceMemberInfo{}});
             CForceMgr::GetInstance().StoreMasterId(kMe);
             ForceMemberInfo mine;
             mine.objectId = kMe;
             // The stored master id and this member entry both name the player, which makes the
             // player the force's master.
             CForceMgr::GetInstance().SetMembers({mine});
         },
         31195},
        {"force post in a force, not master", true, false,
         [] {
             // Level 40 would also fail the level check with 31201. Getting 31197 shows that
             // membership of a force is checked before the level.
             CForceMgr::GetInstance().SetForceId(9);
             CForceMgr::GetInstance().StoreMasterId(kKai);
         },
         31197},
        {"party apply in a force", false, true, [] { CForceMgr::GetInstance().SetForceId(9); }, 31198},
        {"force post at level 54", true, false, [this] { (*me)->SetLevel(54); }, 31201},
        {"force apply at level 54", true, true, [this] { (*me)->SetLevel(54); }, 31201},
        {"force apply from a maze", true, true,
         [] {
             // Again at level 40: 31199 appears instead of 31201, so the place is checked before
             // the level. The village case below shows the same for 31200.
             g_pWorldResourceHandler->SetWorldType(1);
             g_pWorldResourceHandler->SetCurrentWorldId(kMaze);
         },
         31199},
        {"force post where no force portal is", true, false,
         [] { g_pWorldResourceHandler->SetCurrentWorldId(kVillage); }, 31200},
        {"force post at 55 in the town", true, false, [this] { (*me)->SetLevel(55); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes the previous case. The cases run in one fixture, so a force, level or place left
        // behind would decide the next result.
        CForceMgr::GetInstance().Clear();
        (*me)->SetLevel(40);
        g_pWorldResourceHandler->SetWorldType(0);
        g_pWorldResourceHandler->SetCurrentWorldId(kTown);
        c.setUp();
        CloseBoxes();
        const bool allowed = c.force ? board->CheckForceRecruitCondition(c.apply)
                                     : board->CheckPartyRecruitCondition(c.apply);
        EXPECT_EQ(allowed, c.box == 0);
        // Exactly one box: a check stops at the first rule that fails and does not collect
        // messages.
        EXPECT_EQ(OpenBoxes(), c.box == 0 ? std::vector<int>{} : std::vector<int>{c.box});
    }
}

TEST_F(RecruitBoardTest, TheMyApplyListGoesAsSeparateNumbers) {
    CPartySearchManager& search = CPartySearchManager::GetInstance();
    board->SetMyApplyList();
    ASSERT_EQ(Calls("SetMyApplyList").size(), 1u);
    // Without applications the function is still called, with no arguments at all.
    EXPECT_TRUE(Calls("SetMyApplyList")[0].args.empty());
    // The ids are out of numerical order on purpose: the expected 7, 3, 9 shows that they are
    // passed on in the order they were added.
    for (std::uint32_t id : {7u, 3u, 9u}) search.AddMyApply(id);
    Clean();
    Fire(movie, "onClickMyApplyList");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"SetMyApplyList(7, 3, 9)"}));
}

// ---- posting ----------------------------------------------------------------------

TEST_F(RecruitBoardTest, TheRecruitButtonByTabAndOwnRecruit) {
    CPartySearchManager& search = CPartySearchManager::GetInstance();
    struct Case {
        int tab;
        int own;  // 0 none, else its kind
        const char* text;
        bool enabled;
        int state;
    };
    // Tab 0 goes with kind 1 and tab 1 with kind 2. With no own recruit the state is 0 (post),
    // with one of the tab's kind it is 1 (manage it), and with one of the other kind it is -1,
    // because a player with a recruit cannot post a second. Tab 2 has neither text nor action.
    const Case cases[] = {
        {0, 0, "T31183", true, 0},  {0, 1, "T31185", true, 1},  {0, 2, "T31183", false, -1},
        {1, 0, "T31184", true, 0},  {1, 1, "T31184", false, -1}, {1, 2, "T31186", true, 1},
        {2, 0, "", false, -1},
    };
    for (const Case& c : cases) {
        // Tab and kind as two digits, so 12 stands for tab 1 with an own recruit of kind 2.
        SCOPED_TRACE(c.tab * 10 + c.own);
        search.ClearLists();
        // The party portal is used for kind 2 as well: the button goes by the leader and
        // groupKind, not by the portal.
        if (c.own) search.AddRecruit(Recruit(50, static_cast<std::uint8_t>(c.own), kPartyPortal, 1, kMe));
        board->SetTab(c.tab);
        // Comes after SetTab, so that only the calls of RefreshMyRecruitState are compared.
        Clean();
        board->RefreshMyRecruitState();
        EXPECT_EQ(Lines(), (std::vector<std::string>{std::string("SetRecruitBtnText(L\"") + c.text + "\")",
                                                     std::string("SetRecruitBtnEnabled(") +
                                                         (c.enabled ? "true" : "false") + ")"}));
        EXPECT_EQ(board->GetRecruitBtnState(), c.state);
    }
    // A running countdown without an own recruit disables the button; its click does nothing.
    search.ClearLists();
    search.SetRecruitValues(30, 30);
    board->SetTab(0);
    board->RefreshMyRecruitState();
    // Tab 0 without an own recruit gave state 0 in the table above, so the countdown alone makes
    // the difference.
    EXPECT_EQ(board->GetRecruitBtnState(), -1);
    Clean();
    Fire(movie, "onClickPartySearchRecruit");
    EXPECT_TRUE(Lines().empty());
    search.SetRecruitValues(0, 0);
}

TEST_F(RecruitBoardTest, TheConfirmationChecksRunInOrder) {
    struct Case {
        const char* what;
        int tab;
        std::vector<Value> args;
        int party;  // members of a party the player leads (0: none; negative: a member, not the leader)
        int box;    // 0: sent
    };
    const auto args = [](const char* title, double portal, int low, int high) {
        return std::vector<Value>{Value(title), Value(portal), Value(low), Value(high)};
    };
    // The first case breaks two rules, portal and levels, and reports the portal, which is
    // therefore checked first. Levels must lie within 1 to 76 with the low one not above the high
    // one, so 76-76 passes and 10-9 fails. A force range must start at 55 or higher, so 54-76
    // fails. A leader may post with three members, but four fill the party.
    const std::vector<Case> cases = {
        {"portal 0 with bad levels", 0, args("hunt", 0, 0, 99), 0, 31194},
        {"force 54-76", 1, args("hunt", kForcePortal, 54, 76), 0, 31202},
        {"leader of four", 0, args("hunt", kPartyPortal, 1, 76), 4, 1},
        {"a member", 0, args("hunt", kPartyPortal, 1, 76), -3, 1},
        {"0-10", 0, args("hunt", kPartyPortal, 0, 10), 0, 31177},
        {"10-9", 0, args("hunt", kPartyPortal, 10, 9), 0, 31177},
        {"50-77", 0, args("hunt", kPartyPortal, 50, 77), 0, 31177},
        {"1-76", 0, args("hunt", kPartyPortal, 1, 76), 0, 0},
        {"76-76", 0, args("hunt", kPartyPortal, 76, 76), 0, 0},
        {"leader of three", 0, args("hunt", kPartyPortal, 1, 76), 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CParty::GetInstance() = CParty();
        if (c.party != 0) {
            std::vector<SPartyInfo> members;
            for (int i = 0; i < std::abs(c.party); ++i) {
                SPartyInfo m;
                // For -3 the members are 5, 101 and 102 under leader 100; what counts is that the
                // leader is not kMe.
                m.dwMemberID = i == 0 ? kMe : 100 + i;
                members.push_back(m);
            }
            CParty::GetInstance().SetMemberList(members);
            CParty::GetInstance().SetPartyLeaderID(c.party > 0 ? kMe : 100);
        }
        board->SetTab(c.tab);
        // A case that sends leaves the gate closed, so it is opened for each one.
        board->SetRequestReady(true);
        CloseBoxes();
        Clean();
        Fire(movie, "onClickPartySearchRecruitConfirm", c.args);
        EXPECT_EQ(OpenBoxes(), c.box == 0 ? std::vector<int>{} : std::vector<int>{c.box});
        EXPECT_EQ(Socket().m_SentRequests, c.box == 0 ? (Sent{{18, 56}}) : Sent());
        // Only a sent request closes the gate. After a refusal the player can correct the form and
        // confirm again at once.
        EXPECT_EQ(board->IsRequestReady(), c.box != 0);
    }
    // A banned word in the title: the banned-word notice (box -1), nothing sent.
    TB_CHATTINGFILTER word{};
    word.key = 1;
    word.word = L"CURSE";
    qmtest::LoadTableRows<TB_CHATTINGFILTER>({word});
    auto* chat = panel->GetDialogAs<ChattingDialog_cl>(9);
    ASSERT_NE(chat, nullptr);
    // The chat window keeps its own word list, so it has to reload after the table changes, both
    // here and after the table is emptied below.
    chat->LoadBadWords();
    ASSERT_EQ(chat->GetBadWords().size(), 1u);
    std::wstring probe = L"a curse run";
    // Checks the filter itself first: the row holds CURSE and the title has it in lower case, so
    // the match ignores case. If this failed, the check on the form would say nothing.
    ASSERT_TRUE(chat->FilterBadWords(probe));
    CParty::GetInstance() = CParty();
    board->SetTab(0);
    board->SetRequestReady(true);
    Clean();
    Fire(movie, "onClickPartySearchRecruitConfirm", args("a curse run", kPartyPortal, 1, 76));
    EXPECT_TRUE(Socket().m_SentRequests.empty());
    EXPECT_TRUE(board->IsRequestReady());
    EXPECT_TRUE(OpenBoxes().empty());
    // Box -1 is not among the ids OpenBoxes looks at, so the notice is proved by the journal's
    // call instead.
    EXPECT_EQ(UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "OpenMessageBox").size(), 1u);
    // CloseBoxes removes known ids only and would leave the notice open.
    Box()->ResetState();
    qmtest::LoadTableRows<TB_CHATTINGFILTER>({});
    chat->LoadBadWords();
    // With the gate closed nothing happens.
    board->SetRequestReady(false);
    CloseBoxes();
    Clean();
    // Portal 0 raised box 31194 in the first case. Its absence here shows that the gate is looked
    // at before the form's values.
    Fire(movie, "onClickPartySearchRecruitConfirm", args("hunt", 0, 1, 76));
    EXPECT_TRUE(OpenBoxes().empty());
    // A solo force recruit: group 0, count 1, type 2; the title cut to 20 units.
    CParty::GetInstance() = CParty();
    board->SetTab(1);
    // MakeRecruit does not depend on the gate, which is still closed here. It takes the kind from
    // the tab, so tab 1 gives 2, and keeps the title up to and including "than", which is exactly
    // 20 characters.
    const STPartyRecruitInfo solo = board->MakeRecruit(L"a title of more than twenty", kForcePortal, 55, 76);
    EXPECT_EQ(solo.groupId, 0u);
    EXPECT_EQ(solo.memberCount, 1);
    EXPECT_EQ(solo.groupKind, 2);
    EXPECT_EQ(solo.title, L"a title of more than");
    EXPECT_EQ(solo.leaderName, L"Hero");
    EXPECT_EQ(solo.portalId, kForcePortal);
}

TEST_F(RecruitBoardTest, TheFormOpensAtASpecialPlaceWithoutPortals) {
    board->SetTab(0);
    // Sets the button to state 0, the state in which the click below opens the form.
    board->RefreshMyRecruitState();
    Clean();
    Fire(movie, "onClickPartySearchRecruit");
    auto districts = Calls("SetPopupDistrictList");
    ASSERT_EQ(districts.size(), 1u);
    // The form starts on the district the player is standing in.
    EXPECT_EQ(districts[0].Arg(0).GetNumber(), kTown);
    // Just portal 301: the form's list has no extra first entry, unlike the filter list, which
    // gives two for the same district.
    EXPECT_EQ(Calls("SetPopupPortalList")[0].Arg(0).GetArraySize(), 1u);
    // The form is opened last, after its district and portal lists have been filled, with the
    // widest level range as default.
    EXPECT_EQ(Lines().back(), "SetPartyPopupOpen(1, 76)");
    // A maze of kind 5 where the player stands in no recruit place: the party check refuses.
    TB_MAZE_INFO special{};
    special.key = 20050;
    special.mazeKind = 5;
    // Replaces the maze rows of SetUp, so from here on 20050 is the only maze in the table.
    qmtest::LoadTableRows<TB_MAZE_INFO>({special});
    g_pWorldResourceHandler->SetWorldType(1);
    g_pWorldResourceHandler->SetCurrentWorldId(20050);
    EXPECT_TRUE(PartySearchDialog_cl::IsSpecialPlace());
    Clean();
    board->SetPopupDistrictList(0, 20050);
    board->SetPopupPortalList(20050, false);
    districts = Calls("SetPopupDistrictList");
    ASSERT_EQ(districts.size(), 1u);
    // District 0 means that none is preselected; the list then begins with the entry of text
    // 31190, and the portal list stays empty until a district is chosen.
    EXPECT_EQ(districts[0].Arg(0).GetNumber(), 0.0);
    Value first;
    ASSERT_TRUE(districts[0].Arg(1).GetElement(0, &first));
    EXPECT_EQ(Member(first, "label"), L"T31190");
    EXPECT_EQ(Calls("SetPopupPortalList")[0].Arg(0).GetArraySize(), 0u);
    Clean();
    // Choosing a district fills the portal list even though the player is still standing in the
    // special maze.
    Fire(movie, "onChangePartySearchRecruitDistrict", {Value(static_cast<double>(kTown))});
    EXPECT_EQ(Calls("SetPopupPortalList")[0].Arg(0).GetArraySize(), 1u);
}

TEST_F(RecruitBoardTest, TheRemainingTimeTheDeleteBoxAndTheEnterKey) {
    CPartySearchManager& search = CPartySearchManager::GetInstance();
    struct Case {
        std::uint32_t seconds;
        std::vector<std::string> lines;
    };
    // The fraction is dropped: 125 seconds are 2 * 60 + 5, shown as 02:05 with both parts padded
    // to two digits.
    search.SetMyRecruit(50, 125.9f);
    board->UpdateRecruitRemainTime();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"SetLimitTime(L\"02:05\")", "SetVisibleLimitTime(true)"}));
    Clean();
    // Minutes are not carried over into hours, so 3600 seconds read 60:00.
    search.SetMyRecruit(50, 3600.0f);
    board->UpdateRecruitRemainTime();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"SetLimitTime(L\"60:00\")", "SetVisibleLimitTime(true)"}));
    Clean();
    // At zero the text is cleared as well as hidden, so no old time is left in the field.
    search.SetMyRecruit(50, 0.0f);
    board->UpdateRecruitRemainTime();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"SetLimitTime(L\"\")", "SetVisibleLimitTime(false)"}));
    // The own recruit: 20011's button 0 sends the delete even with the gate closed.
    search.AddRecruit(Recruit(50, 1, kPartyPortal, 1, kMe));
    board->SetTab(0);
    // With an own party recruit on tab 0 the button goes to state 1, and the click below asks
    // through box 20011 instead of opening the form.
    board->RefreshMyRecruitState();
    board->SetRequestReady(false);
    Clean();
    Fire(movie, "onClickPartySearchRecruit");
    ASSERT_TRUE(uitest::AnswerBox(20011, 0));
    EXPECT_EQ(Socket().m_SentRequests, (Sent{{18, 61}}));
    // Enter while the form is visible takes the key.
    EXPECT_FALSE(board->OnEnterKey());
    // The key was not taken above while this clip did not exist. From here on its visible member
    // decides.
    Value popup = UiMovie::AddClip(clip, "RecruitPopup");
    popup.SetMember("visible", Value(true));
    Clean();
    EXPECT_TRUE(board->OnEnterKey());
    EXPECT_EQ(Lines(), (std::vector<std::string>{"EnterRecruitPopup()"}));
    popup.SetMember("visible", Value(false));
    // The clip still exists but is hidden, so the key is left for others to handle.
    EXPECT_FALSE(board->OnEnterKey());
}

}  // namespace
}  // namespace recruit_board_test

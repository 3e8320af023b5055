// The community lists and the friend answers (main 25) as bytes through the
// play scene's handlers: the lists' records, sorts and lookups, declined
// requests (25, 19) on the socket, the invitation box and its answer, the
// chat lines, the general message alarms, the community window's refresh
// and the quick menu's community alarm.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Manager/CCommunityManager.h"
#include "Manager/CGeneralMessageAlarmManager.h"
#include "Manager/COptionManager.h"
#include "Network/Records/FriendRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "PlayMessagesFixture.h"
#include "System/CGameServerTimeManager.h"
#include "UI/Dialog/Community/AddFriendDialog_cl.h"
#include "UI/Dialog/Community/CommunityDialog_cl.h"
#include "UI/Dialog/Party/ForceAutoMatchingDialog_cl.h"
#include "UI/Dialog/Hud/QuickMenuDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ScaleformListener.h"
#include "UI/Framework/UIManager.h"

namespace friend_messages_test {

using playmsgtest::kMe;
constexpr std::uint8_t kFriend = 25;

STFriendInfo Row(std::uint32_t id, const wchar_t* name, std::uint8_t state = 1, std::uint8_t online = 0,
                 std::int64_t deadline = 0) {
    STFriendInfo r;
    r.characterId = id;
    r.name = name;
    r.state = state;
    r.online = online;
    r.expiryTime = static_cast<std::uint64_t>(deadline);
    return r;
}

STFriendRecruitInfo Recruit(const wchar_t* name, std::uint32_t id, std::uint8_t characterClass) {
    STFriendRecruitInfo r;
    r.name = name;
    r.characterId = id;
    r.level = 10;
    r.characterClass = characterClass;
    return r;
}

STFriendRecommendInfo Recommended(const wchar_t* name, std::uint32_t id) {
    STFriendRecommendInfo r;
    r.name = name;
    r.characterId = id;
    return r;
}

class FriendMessages : public playmsgtest::PlayMessagesTest {
protected:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        qmtest::LoadTableRows<TB_UI_STRING>(
            {uitest::TextRow(1, L"Title"), uitest::TextRow(2, L"Body {0}"), uitest::TextRow(531, L"Offline"),
             uitest::TextRow(2125, L"{0} is your friend."), uitest::TextRow(2127, L"{0} left your list."),
             uitest::TextRow(2128, L"{0} blocked."), uitest::TextRow(2129, L"{0} unblocked."),
             uitest::TextRow(8408, L"{0} logged in."), uitest::TextRow(55103, L"Your list is full."),
             uitest::TextRow(55107, L"{0} refused.")});
        std::vector<TB_UI_POPUP> popups;
        for (int id : {511, 2124, 2130, 55104}) {
            TB_UI_POPUP row{};
            row.key = static_cast<std::uint16_t>(id);
            row.titleTextId = 1;
            row.bodyTextId = 2;
            row.buttonTextId[0] = 1;
            row.buttonTextId[1] = 1;
            row.buttonCount = 2;
            popups.push_back(row);
        }
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);
        TB_MESSAGENOTIFYER notifier{};
        notifier.key = 13;
        notifier.titleTextId = 1;
        notifier.messageTextId = 2;
        qmtest::LoadTableRows<TB_MESSAGENOTIFYER>({notifier});
        COptionManager::GetInstance().m_Game.friendRequestRecv = true;
        COptionManager::GetInstance().m_Game.loginAlarmFriend = 0;
        community().Clear();
        alarms().ClearAll();
        window = GetInGamePanel()->GetDialogAs<CommunityDialog_cl>(CCommunityManager::kCommunityWindow);
        menu = FindInGameDialog<QuickMenuDialog_cl>();
        box = UIManager::GetInstance().GetMessageBox();
        ASSERT_NE(window, nullptr);
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(box, nullptr);
    }
    void TearDown() override {
        for (int id : {511, 2124, 2130, 55104}) box->RemoveIfOpen(id);
        box->ResetState();
        if (window->IsOpen()) window->Close();
        community().Clear();
        alarms().ClearAll();
        CGameServerTimeManager::GetInstance().Reset();
        qmtest::LoadTableRows<TB_MESSAGENOTIFYER>({});
        PlayMessagesTest::TearDown();
    }
    static CCommunityManager& community() { return CCommunityManager::GetInstance(); }
    static CGeneralMessageAlarmManager& alarms() { return CGeneralMessageAlarmManager::GetInstance(); }
    template <class R>
    void Send(std::uint8_t sub, const R& record) {
        XPacket built(kFriend, sub);
        ASSERT_TRUE(Wire::WriteRecord(built, record));
        Deliver(built);
    }
    static int Declines() {
        int n = 0;
        for (const auto& [main, sub] : CPacketParser::GetInstance().GetSocket().m_SentRequests)
            if (main == kFriend && sub == 19) ++n;
        return n;
    }
    static void ClearSent() { CPacketParser::GetInstance().GetSocket().m_SentRequests.clear(); }
    static std::vector<std::wstring> ChatTexts() {
        std::vector<std::wstring> out;
        for (const auto& line : Lines()) out.push_back(line.text);
        return out;
    }
    template <class List>
    static std::vector<std::wstring> Names(const List& list) {
        std::vector<std::wstring> out;
        for (const auto& r : list) out.push_back(r.name);
        return out;
    }
    // The friend-request alarms queued since the mark.
    std::vector<int> PendingAlarms() const {
        std::vector<int> out;
        const auto& pending = alarms().GetPending();
        for (std::size_t i = m_alarmMark; i < pending.size(); ++i)
            if (pending[i].type == CCommunityManager::kPendingAlarm) out.push_back(pending[i].value1);
        return out;
    }
    void MarkAlarms() { m_alarmMark = alarms().GetPending().size(); }
    std::size_t m_alarmMark = 0;
    static void SetClock(std::int64_t now) {
        CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
        clock.m_bValid = true;
        clock.m_i64ServerTime = now;
    }

    CommunityDialog_cl* window = nullptr;
    QuickMenuDialog_cl* menu = nullptr;
    MessageBoxDialog_cl* box = nullptr;
};

TEST_F(FriendMessages, TheListsLoadSortAndLookUp) {
    // The own row is left out; names sort ignoring case, blocks by units,
    // search results by length.
    Send(1, STFriendList{{Row(2, L"bob"), Row(kMe, L"Hero"), Row(3, L"Carl"), Row(4, L"alice")}});
    EXPECT_EQ(Names(community().GetFriends()), (std::vector<std::wstring>{L"alice", L"bob", L"Carl"}));
    EXPECT_TRUE(community().IsFriendsLoaded());
    EXPECT_EQ(community().GetFriends().front().locationText, L"Offline");
    Send(2, STBlockList{{{2, L"bob", 1}, {3, L"Carl", 1}, {4, L"alice", 1}, {kMe, L"Hero", 1}}});
    EXPECT_EQ(Names(community().GetBlocks()), (std::vector<std::wstring>{L"Carl", L"Hero", L"alice", L"bob"}));
    // FindBlock never answers the own id, even when listed.
    EXPECT_EQ(community().FindBlock(kMe), nullptr);
    EXPECT_NE(community().FindBlock(3), nullptr);
    EXPECT_EQ(community().FindFriendByName(L"carl"), nullptr);
    EXPECT_NE(community().FindFriendByName(L"Carl"), nullptr);
    // A name differing only in case removes nothing.
    EXPECT_FALSE(community().RemoveBlockByName(L"CARL"));
    // The add-friend window's movie is bound, so the answer's rows reach it.
    VScaleformMovieInstance* movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
    ASSERT_NE(movie, nullptr);
    UiMovie::FireExternalInterface(movie, "onLoadFriendAdd", {UiMovie::AddClip(UiMovie::Root(movie), "AddFriendClip")});
    UiMovie::ClearJournal();
    STFriendFindList found;
    found.results = {{10, L"Ann", {5, 1}, 0, 1}, {11, L"Jo", {5, 1}, 0, 1}, {12, L"Maria", {5, 1}, 0, 1}};
    Send(51, found);
    EXPECT_EQ(Names(community().GetSearchResults()), (std::vector<std::wstring>{L"Jo", L"Ann", L"Maria"}));
    EXPECT_EQ(UiMovie::Calls(movie, "AddFriendList").size(), 3u);
    // An empty search shows 55104 and keeps the old results.
    Send(51, STFriendFindList{});
    EXPECT_TRUE(box->IsMessageBoxOpen(55104));
    EXPECT_EQ(community().GetSearchResults().size(), 3u);
    // Recommendations leave out friends and blocks.
    STFriendRecommendList recommended;
    recommended.rows = {Recommended(L"bob", 2), Recommended(L"Zed", 20)};
    Send(81, recommended);
    EXPECT_EQ(Names(community().GetRecommended()), std::vector<std::wstring>{L"Zed"});
    EXPECT_TRUE(community().IsStranger(20));
    EXPECT_FALSE(community().IsStranger(2));
    // A recruit row of class 0 or 11 is dropped; the others go to their class.
    STFriendRecruitList recruits;
    recruits.rows = {Recruit(L"Ivo", 30, 3), Recruit(L"Una", 31, 0), Recruit(L"Vik", 32, 11), Recruit(L"Wyn", 33, 10)};
    Send(65, recruits);
    EXPECT_EQ(Names(community().GetRecruitList(3)), std::vector<std::wstring>{L"Ivo"});
    EXPECT_EQ(Names(community().GetRecruitList(10)), std::vector<std::wstring>{L"Wyn"});
    EXPECT_EQ(community().FindInRecruitLists(31), nullptr);
    EXPECT_EQ(LogCount("LoadRecruitLists>> class"), 2);
}

TEST_F(FriendMessages, PendingRequestsWithTheOptionOffAreDeclinedAndKept) {
    COptionManager::GetInstance().m_Game.friendRequestRecv = false;
    ClearSent();
    MarkAlarms();
    Send(1, STFriendList{{Row(2, L"bob", 2), Row(3, L"cy", 2), Row(4, L"dee", 1)}});
    EXPECT_EQ(Declines(), 2);
    EXPECT_EQ(community().CountPendingRequests(), 2);
    EXPECT_TRUE(PendingAlarms().empty());
    // With the option on, the count becomes alarm 9 instead.
    COptionManager::GetInstance().m_Game.friendRequestRecv = true;
    ClearSent();
    MarkAlarms();
    Send(1, STFriendList{{Row(2, L"bob", 2), Row(3, L"cy", 2)}});
    EXPECT_EQ(Declines(), 0);
    EXPECT_EQ(PendingAlarms(), std::vector<int>{2});
}

TEST_F(FriendMessages, AddsBlocksAndRemovals) {
    Send(1, STFriendList{{Row(2, L"bob", 1), Row(3, L"cy", 2)}});
    MarkAlarms();
    // A listed id: false, no field changed, no alarm.
    EXPECT_FALSE(community().AddFriend(Row(3, L"cyril", 2)));
    EXPECT_EQ(community().FindFriend(3)->name, L"cy");
    EXPECT_TRUE(PendingAlarms().empty());
    // Blocking a friend removes it even when already blocked.
    ASSERT_TRUE(community().AddBlock({2, L"bob", 1}));
    Send(1, STFriendList{{Row(2, L"bob", 1), Row(3, L"cy", 2)}});
    EXPECT_FALSE(community().AddBlock({2, L"bob", 1}));
    EXPECT_EQ(community().FindFriend(2), nullptr);
    // The update of a pending count raises alarm 9 whatever the option says.
    COptionManager::GetInstance().m_Game.friendRequestRecv = false;
    MarkAlarms();
    community().UpdateFriend(Row(3, L"cy", 1));
    EXPECT_EQ(PendingAlarms(), std::vector<int>{0});
}

TEST_F(FriendMessages, TheDeadlineDeclinesOnceAndOnlyWithClockAndPlayer) {
    Send(1, STFriendList{{Row(2, L"bob", 2, 0, 0), Row(3, L"cy", 2, 0, 1000), Row(4, L"dee", 2, 0, 1001)}});
    ClearSent();
    community().Update();  // no clock yet
    EXPECT_EQ(Declines(), 0);
    SetClock(1000);
    community().Update();
    EXPECT_EQ(Declines(), 1);  // cy, at its deadline
    community().Update();
    EXPECT_EQ(Declines(), 1);  // once
    EXPECT_EQ(community().FindFriend(3)->answerDeadline, 0);
    EXPECT_EQ(community().FindFriend(3)->state, CommunityFriendInfo::kStatePending);
    SetClock(5000);
    m_player.reset();
    community().Update();  // no local player
    EXPECT_EQ(Declines(), 1);
}

TEST_F(FriendMessages, TheInvitationAnswers) {
    struct Case {
        std::int32_t code;
        bool shown;
    };
    for (const Case& c : {Case{0, false}, Case{-5, false}, Case{2130, true}}) {
        SCOPED_TRACE(c.code);
        Send(17, STIdName{static_cast<std::uint32_t>(c.code), L"rin"});
        EXPECT_EQ(box->IsMessageBoxOpen(2130), c.shown);
    }
    // A request while box 2124 is open is dropped; the first box still
    // answers for its own requester.
    Send(1, STFriendList{{Row(2, L"bob", 2), Row(3, L"cy", 2)}});
    ClearSent();
    Send(18, STFriendInvite{L"bob"});
    ASSERT_TRUE(box->IsMessageBoxOpen(2124));
    Send(18, STFriendInvite{L"cy"});
    EXPECT_TRUE(uitest::AnswerBox(2124, 0));
    EXPECT_EQ(Declines(), 1);  // the accepting (25, 19) for bob; cy's request was dropped
    EXPECT_FALSE(box->IsMessageBoxOpen(2124));
    // The option off: a known name is declined at once, an unknown one not.
    COptionManager::GetInstance().m_Game.friendRequestRecv = false;
    ClearSent();
    Send(18, STFriendInvite{L"nobody"});
    EXPECT_EQ(Declines(), 0);
    Send(18, STFriendInvite{L"cy"});
    EXPECT_EQ(Declines(), 1);
    EXPECT_FALSE(box->IsMessageBoxOpen(2124));
    // The accept answers' lines: the plain texts, else 55107 with the name.
    chat()->ClearLines();
    Send(19, STIdName{55103, L"x"});
    Send(19, STIdName{60000, L"rin"});
    Send(19, STIdName{0, L"rin"});
    EXPECT_EQ(ChatTexts(), (std::vector<std::wstring>{L"Your list is full.", L"rin refused."}));
}

TEST_F(FriendMessages, AddDeleteBlockAndLoginLines) {
    Send(1, STFriendList{{Row(2, L"bob", 1), Row(3, L"cy", 2)}});
    menu->SetAlarmCount(CommunityDialog_cl::kCommunityAlarm, 0);
    chat()->ClearLines();
    // FRIEND_ADD of a listed id: still refreshed; the closed alarm keeps the
    // refresh's count of waiting requests (1) and nothing is said again.
    const int refreshes = window->GetRefreshCount();
    Send(20, Row(2, L"bob", 1));
    EXPECT_EQ(window->GetRefreshCount(), refreshes + 1);
    EXPECT_EQ(menu->GetAlarmCount(CommunityDialog_cl::kCommunityAlarm), 1);
    EXPECT_TRUE(ChatTexts().empty());
    // A new request counts once: two waiting; it says nothing.
    Send(20, Row(4, L"dee", 2));
    EXPECT_EQ(menu->GetAlarmCount(CommunityDialog_cl::kCommunityAlarm), 2);
    EXPECT_TRUE(ChatTexts().empty());
    // A new friend: the state-1 line once, the alarm still the two requests;
    // the same answer again adds neither.
    Send(20, Row(8, L"eli", 1));
    Send(20, Row(8, L"eli", 1));
    EXPECT_EQ(menu->GetAlarmCount(CommunityDialog_cl::kCommunityAlarm), 2);
    EXPECT_EQ(ChatTexts(), std::vector<std::wstring>{L"eli is your friend."});
    // DELETE with notify 1 of a pending record: removed without a line.
    chat()->ClearLines();
    Send(21, STIdBytePair{3, 1});
    EXPECT_EQ(community().FindFriend(3), nullptr);
    EXPECT_TRUE(ChatTexts().empty());
    Send(21, STIdBytePair{2, 1});
    EXPECT_EQ(ChatTexts(), std::vector<std::wstring>{L"bob left your list."});
    // BLOCK_DEL removes the block of its id, not the first of its name.
    community().SetBlockList({{40, L"twin"}, {41, L"twin"}});
    chat()->ClearLines();
    Send(34, STIdName{41, L"twin"});
    ASSERT_EQ(community().GetBlocks().size(), 1u);
    EXPECT_EQ(community().GetBlocks().front().characterId, 40u);
    EXPECT_EQ(ChatTexts(), std::vector<std::wstring>{L"twin unblocked."});
    // ... and the first of that name when no block has the id.
    Send(34, STIdName{99, L"twin"});
    EXPECT_TRUE(community().GetBlocks().empty());

    // UPDATE_INFO offline to online: line 8408 and alarm 13 with the option
    // 0, neither with 1; the record changes in both.
    for (int option : {0, 1}) {
        SCOPED_TRACE(option);
        COptionManager::GetInstance().m_Game.loginAlarmFriend = option;
        Send(1, STFriendList{{Row(5, L"eve", 1, 0)}});
        chat()->ClearLines();
        alarms().ClearAll();
        Send(49, Row(5, L"eve", 1, 1));
        EXPECT_EQ(community().FindFriend(5)->online, 1);
        const bool shown = option == 0;
        EXPECT_EQ(ChatTexts(), shown ? std::vector<std::wstring>{L"eve logged in."} : std::vector<std::wstring>{});
        EXPECT_EQ(alarms().GetAlarms().size(), shown ? 1u : 0u);
    }
    // A pending request accepted: line 2125.
    Send(1, STFriendList{{Row(6, L"fox", 2)}});
    chat()->ClearLines();
    Send(49, Row(6, L"fox", 1));
    EXPECT_EQ(ChatTexts(), std::vector<std::wstring>{L"fox is your friend."});
}

TEST_F(FriendMessages, TheFriendTreeIsDrawnAgainFromTheListAfterARemovalAndAnAdd) {
    // The open friends tab follows the server's messages: a removal takes
    // its friend out of the tree, an add puts the new one in its group in
    // name order. Each drawing fills the groups from the community
    // manager's list and empties them again within it, so every listed
    // record is drawn once, and a drawing after the list changed shows no
    // record it no longer holds.
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(2106, L"On({0})"), uitest::TextRow(2107, L"Off({0})"),
                                         uitest::TextRow(2542, L"Asked({0})")});
    VScaleformMovieInstance* movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
    ASSERT_NE(movie, nullptr);
    InGamePanel_cl* panel = GetInGamePanel();
    ASSERT_TRUE(panel->LoadDialogSubMovies(CommunityDialog_cl::kWindowIndex) || window->IsLoaded());
    UiMovie::FireExternalInterface(movie, "onLoadCommunity", {UiMovie::AddClip(UiMovie::Root(movie), "CommunityClip")});
    ASSERT_TRUE(window->IsLoaded());
    if (!window->IsOpen()) panel->Toggle(CommunityDialog_cl::kWindowIndex, nullptr);
    ASSERT_TRUE(window->IsOpen());
    ASSERT_EQ(window->GetCurrentTab(), CommunityDialog_cl::kTabFriends);
    // The tree drawn last: each AddList after the last "ListClear", as
    // (header, name), and how many drawings have ended.
    const auto tree = [movie] {
        std::vector<std::pair<std::wstring, std::wstring>> rows;
        std::uint64_t cleared = 0;
        for (const UiMovie::JournalEntry& e : UiMovie::Calls(movie, "ListClear")) cleared = e.sequence;
        for (const UiMovie::JournalEntry& e : UiMovie::Calls(movie, "AddList"))
            if (e.sequence > cleared) rows.emplace_back(e.Arg(0).GetStringW(), e.Arg(1).GetStringW());
        return rows;
    };
    const auto drawings = [movie] { return UiMovie::Calls(movie, "EndAddFriendList").size(); };
    using Tree = std::vector<std::pair<std::wstring, std::wstring>>;
    Send(1, STFriendList{{Row(2, L"bob", 1, 1), Row(3, L"cy", 1, 0), Row(4, L"dee", 2)}});
    window->RefreshFriendList();
    EXPECT_EQ(tree(), (Tree{{L"Asked(1)", L"dee"}, {L"On(1)", L"bob"}, {L"Off(1)", L"cy"}}));
    std::size_t ends = drawings();
    Send(21, STIdBytePair{2, 1});  // bob leaves the list
    ASSERT_EQ(community().FindFriend(2), nullptr);
    EXPECT_GT(drawings(), ends);
    EXPECT_EQ(tree(), (Tree{{L"Asked(1)", L"dee"}, {L"Off(1)", L"cy"}}));
    EXPECT_EQ(window->GetOnlineCount(), 0);
    ends = drawings();
    Send(20, Row(5, L"abe", 1, 1));  // abe comes in, online
    EXPECT_GT(drawings(), ends);
    EXPECT_EQ(tree(), (Tree{{L"Asked(1)", L"dee"}, {L"On(1)", L"abe"}, {L"Off(1)", L"cy"}}));
    EXPECT_EQ(window->GetOnlineCount(), 1);
    // The tab's own refresh draws the same tree again, each record once.
    window->RefreshFriendList();
    EXPECT_EQ(tree(), (Tree{{L"Asked(1)", L"dee"}, {L"On(1)", L"abe"}, {L"Off(1)", L"cy"}}));
    panel->Toggle(CommunityDialog_cl::kWindowIndex, nullptr);
}

TEST_F(FriendMessages, AnOnlineFriendShowsWhereHeIsFromTheDistrictOrTheMazesPortal) {
    // The friends tab's row of an online friend names his place: a
    // district by its name; a maze by its portal's name (the second one for
    // mazes of type 6 and 7) and, as the state, the maze's own name. The
    // maze finds its portal by its portal key, not by its share group.
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(2106, L"On({0})"), uitest::TextRow(2107, L"Off({0})"),
                                         uitest::TextRow(2542, L"Asked({0})"), uitest::TextRow(701, L"Harbour"),
                                         uitest::TextRow(702, L"East wing"), uitest::TextRow(703, L"Vault gate"),
                                         uitest::TextRow(704, L"Mine"), uitest::TextRow(705, L"Deep vault"),
                                         uitest::TextRow(531, L"Offline")});
    TB_DISTRICT district{};
    district.key = 10001;
    district.nameTextId = 701;
    qmtest::LoadTableRows<TB_DISTRICT>({district});
    const auto maze = [](std::uint16_t key, std::uint8_t kind, std::uint16_t name) {
        TB_MAZE_INFO row{};
        row.key = key;
        row.mazeKind = kind;
        row.mazeGroup = 20;  // a share group that is no portal's key
        row.portalKey = 300;
        row.nameTextId = name;
        return row;
    };
    qmtest::LoadTableRows<TB_MAZE_INFO>({maze(20001, 3, 704), maze(20002, 6, 705)});
    TB_MAZE_PORTAL portal{};
    portal.key = 300;
    portal.areaTextId = 702;
    portal.secondNameTextId = 703;
    TB_MAZE_PORTAL group{};  // the portal a lookup by share group would find
    group.key = 20;
    group.areaTextId = 701;
    group.secondNameTextId = 701;
    qmtest::LoadTableRows<TB_MAZE_PORTAL>({group, portal});
    VScaleformMovieInstance* movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
    ASSERT_NE(movie, nullptr);
    InGamePanel_cl* panel = GetInGamePanel();
    ASSERT_TRUE(panel->LoadDialogSubMovies(CommunityDialog_cl::kWindowIndex) || window->IsLoaded());
    UiMovie::FireExternalInterface(movie, "onLoadCommunity", {UiMovie::AddClip(UiMovie::Root(movie), "CommunityClip")});
    ASSERT_TRUE(window->IsLoaded());
    if (!window->IsOpen()) panel->Toggle(CommunityDialog_cl::kWindowIndex, nullptr);
    ASSERT_TRUE(window->IsOpen());
    const auto at = [](std::uint32_t id, const wchar_t* name, std::uint16_t place) {
        STFriendInfo row = Row(id, name, 1, 1);
        row.locationCode = place;
        row.channel = 3;
        return row;
    };
    UiMovie::ClearJournal();
    Send(1, STFriendList{{at(2, L"ann", 10001), at(3, L"bea", 20001), at(4, L"cid", 20002), Row(5, L"dot")}});
    window->RefreshFriendList();
    // (name, place, state) of every drawn row.
    std::vector<std::vector<std::wstring>> rows;
    for (const UiMovie::JournalEntry& e : UiMovie::Calls(movie, "AddList"))
        rows.push_back({e.Arg(1).GetStringW(), e.Arg(3).GetStringW(), e.Arg(4).GetStringW()});
    ASSERT_GE(rows.size(), 4u);
    const auto row = [&rows](const wchar_t* name) {
        for (auto it = rows.rbegin(); it != rows.rend(); ++it)
            if ((*it)[0] == name) return *it;
        return std::vector<std::wstring>{};
    };
    EXPECT_EQ(row(L"ann")[1], L"Harbour");
    EXPECT_EQ(row(L"bea"), (std::vector<std::wstring>{L"bea", L"East wing", L"Mine"}));
    EXPECT_EQ(row(L"cid"), (std::vector<std::wstring>{L"cid", L"Vault gate", L"Deep vault"}));
    EXPECT_EQ(row(L"dot")[1], L"Offline");
    panel->Toggle(CommunityDialog_cl::kWindowIndex, nullptr);
    qmtest::LoadTableRows<TB_MAZE_PORTAL>({});
    qmtest::LoadTableRows<TB_MAZE_INFO>({});
    qmtest::LoadTableRows<TB_DISTRICT>({});
}

TEST_F(FriendMessages, UpdateInfoRedrawsAWaitingPlayersPhotoInTheOpenMatchingPopup) {
    auto* matching = GetInGamePanel()->GetDialogAs<ForceAutoMatchingDialog_cl>(ForceAutoMatchingDialog_cl::kWindowIndex);
    ASSERT_NE(matching, nullptr);
    VScaleformMovieInstance* popup = MakeMovie("GUI\\forceautomatching.gfx");
    ScaleformListener_cl::BindMovieValue(matching, matching->GetRootValueName(),
                                         UiMovie::AddClip(UiMovie::Root(popup), "ForceAutoMatchingDialog"));
    Send(1, STFriendList{{Row(5, L"eve")}});
    matching->ClearPlayers();
    ForceAutoMatchingDialog_cl::Player eve;
    eve.id = 5;
    eve.name = L"eve";
    eve.photoItemId = 10;
    matching->AddPlayer(eve);
    auto setPlayers = [] { return UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "SetPlayer").size(); };
    struct Case {
        const char* what;
        bool open;
        std::uint32_t photo;
        std::size_t redraws;
    };
    const Case cases[] = {
        {"closed: nothing", false, 11, 0},
        {"open, a new photo: its entry redrawn", true, 12, 1},
        {"open, the same photo: nothing", true, 12, 0},
    };
    for (const Case& c : cases) {
        if (c.open && !matching->IsOpen()) matching->Open(nullptr);
        UiMovie::ClearJournal();
        STFriendInfo row = Row(5, L"eve");
        row.photoId = c.photo;
        Send(49, row);
        EXPECT_EQ(setPlayers(), c.redraws) << c.what;
    }
    matching->ClearPlayers();
    if (matching->IsOpen()) matching->Close();
}

}  // namespace friend_messages_test

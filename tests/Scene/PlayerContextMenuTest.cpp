// The context menu over another player: which entries the menu offers and
// which are enabled by the community, party, league and room state (read
// from the menu's kept entries and the icon manager's "RightMenuOpen"), the
// refusals, the league entry's box and chat line, the requests the entries
// send (wire keys), and the repackaged-costume test.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Manager/CBattleArenaManager.h"
#include "Manager/CCommunityManager.h"
#include "Manager/CLeagueManager.h"
#include "Manager/CMyRoomMgr.h"
#include "Manager/CParty.h"
#include "Network/Records/RankingRecords.h"
#include "PlayMessagesFixture.h"
#include "Support/ScopedWorldType.h"
#include "System/General.h"
#include "Table/Rows/TB_CHATTINGFILTER.h"
#include "Table/Rows/TB_LEAGUE_INFO.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_REPACKAGECOSTUME.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Shop/PersonalTradeDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Dialog/Hud/QuillmarchContextMenu_cl.h"
#include "UI/Dialog/Character/AnotherInfoDialog_cl.h"
#include "UI/Framework/ScaleformListener.h"
#include "UI/Framework/UIManager.h"
#include "UiMovie/UiMovieJournal.h"

namespace player_context_menu_test {
namespace {

using playmsgtest::kOther;
using Keys = std::vector<std::pair<std::uint8_t, std::uint8_t>>;

// SetUp loads a TB_MAZE_INFO row under this key, and the cases with world type 1 make it the
// current world id. Both uses must name the same key, or the room cases would run in a world that
// has no row.
constexpr std::uint16_t kRoomMaze = 41001;

// One menu entry cut down to what the tests compare. The defaulted equality lets a whole menu be
// checked with one vector comparison, which fails on a wrong id, a wrong flag, an extra or missing
// entry, or a changed order.
struct Entry {
    int id;
    bool enabled;
    bool operator==(const Entry&) const = default;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Entry.
// With it a failed comparison prints entries such as {10007, 0} rather than raw bytes.
std::ostream& operator<<(std::ostream& out, const Entry& e) { return out << "{" << e.id << ", " << e.enabled << "}"; }

// Fixture with one other player in the world and an in-game panel whose menu can be opened over
// that player. Much of the state behind the menu sits in singletons that outlive a test, so Reset
// runs both before and after the test body.
class PlayerContextMenu : public playmsgtest::PlayMessagesTest {
public:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        menu = panel->GetDialogAs<QuillmarchContextMenu_cl>(QuillmarchContextMenu_cl::kWindowIndex);
        ASSERT_NE(menu, nullptr);
        VScaleformMovieInstance* movie = panel->GetMovieInstance();
        ASSERT_NE(movie, nullptr);
        // The tests read the RightMenuOpen calls from the movie's journal, so the icon manager is
        // announced with a clip of its own before any menu is opened.
        UiMovie::FireExternalInterface(movie, "onLoadIconManager", {UiMovie::AddClip(UiMovie::Root(movie), "IconManager")});
        // The name given here comes back in the whisper test as the chat line's target, and the id
        // is the one Open passes to the panel.
        ASSERT_NE(AddPlayer(kOther, L"Wren", hkvVec3(150.0f, -340.0f, 8.0f)), nullptr);
        TB_MAZE_INFO room{};
        room.key = kRoomMaze;
        room.mazeKind = 6;
        qmtest::LoadTableRows<TB_MAZE_INFO>({room});
        TB_LEAGUE_INFO level{};
        level.key = 1;
        level.level = 1;  // level
        // With this row a level 1 league holding 2 members is full, and one holding 1 member has
        // room for one more. The league test uses both counts.
        level.memberLimit = 2;  // member limit
        qmtest::LoadTableRows<TB_LEAGUE_INFO>({level});
        // 28203 is the text the league test expects in the chat, while 21022 and 29114 serve as
        // bodies of the two boxes below and 11 as their title.
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(28203, L"Only officers invite"),
                                             uitest::TextRow(21022, L"The league is full"),
                                             uitest::TextRow(29114, L"Not during the arena"), uitest::TextRow(11, L"Notice"),
                                             uitest::TextRow(640, L"Information")});
        TB_UI_POPUP full{};
        // The box key and its body text share one number, so 21022 means a row in each of two
        // tables.
        full.key = 21022, full.titleTextId = 11, full.bodyTextId = 21022;
        TB_UI_POPUP arena{};
        arena.key = 29114, arena.titleTextId = 11, arena.bodyTextId = 29114;
        qmtest::LoadTableRows<TB_UI_POPUP>({full, arena});
        Reset();
    }
    // Reset uses the panel and the managers, so it comes before the base class tears down. The
    // cursor-mode lock is not part of Reset and is released separately, so a test that took it
    // does not hand it on.
    void TearDown() override {
        Reset();
        panel->SetCursorModeLock(false);
        PlayMessagesTest::TearDown();
    }
    // Puts back the state that decides which entries are offered and enabled: friends, blocks,
    // party, league, arena matching, the message box and the panel's own open-menu flag. Tests
    // that walk a table of cases call it again for each row.
    void Reset() {
        CCommunityManager::GetInstance().SetFriendList({});
        CCommunityManager::GetInstance().SetBlockList({});
        // Assigning a fresh object through the returned reference drops the leader and the members
        // in one step.
        CParty::GetInstance() = CParty();
        CLeagueManager::GetInstance().Release();
        CBattleArenaManager::GetInstance().SetMatchingState(0);
        UIManager::GetInstance().GetMessageBox()->ResetState();
        panel->SetRightMenuOpened(false);
    }
    // Keeps the menu's own order, which the expected lists then check along with the ids and
    // flags.
    std::vector<Entry> Entries() const {
        std::vector<Entry> out;
        for (const ContextMenuItem& item : menu->GetItems()) out.push_back({item.actionId, item.enabled});
        return out;
    }
    // Returns a copy, so a result taken earlier stays valid after the socket's list is cleared.
    // Each pair is the two-byte key of one request, in sending order.
    static Keys Sent() { return CPacketParser::GetInstance().GetSocket().m_SentRequests; }
    // The result tells whether a menu was opened. The refusal test relies on false, and the others
    // assert true before they click.
    bool Open() { return panel->OpenPlayerContextMenu(static_cast<int>(kOther)); }

    InGamePanel_cl* panel = nullptr;
    QuillmarchContextMenu_cl* menu = nullptr;
};

TEST_F(PlayerContextMenu, TheEntriesFollowTheRelationPartyAndPlace) {
    // One row of conditions and the complete menu expected under them. The room switch comes last
    // with a default of true, so just the row that turns it off has to mention it.
    struct Case {
        const char* name;
        bool blocked;
        bool partyMember;  // in a party the local player does not lead
        int worldType;
        bool ownRoom;
        std::vector<Entry> entries;
        bool roomFeature = true;  // start-up feature switch 1 (the personal room)
    };
    // Read the rows against Stranger. Blocking keeps all eight entries but greys 10002, 10003,
    // 10006, 10008 and 10011; a party led by someone else greys 10006 alone. In the own room 10012
    // takes the place of 10011, while in a visited room, or with the switch off, neither appears
    // and seven entries remain. 10007 is grey throughout because no row gives the local player a
    // league.
    const Case cases[] = {
        {"Stranger", false, false, 0, false,
         {{10001, true}, {10002, true}, {10003, true}, {10004, true}, {10006, true}, {10007, false}, {10008, true},
          {10011, true}}},
        {"Blocked", true, false, 0, false,
         {{10001, true}, {10002, false}, {10003, false}, {10004, true}, {10006, false}, {10007, false},
          {10008, false}, {10011, false}}},
        {"NotLeading", false, true, 0, false,
         {{10001, true}, {10002, true}, {10003, true}, {10004, true}, {10006, false}, {10007, false}, {10008, true},
          {10011, true}}},
        {"OwnRoom", false, false, 1, true,
         {{10001, true}, {10002, true}, {10003, true}, {10004, true}, {10006, true}, {10007, false}, {10008, true},
          {10012, true}}},
        {"VisitedRoom", false, false, 1, false,
         {{10001, true}, {10002, true}, {10003, true}, {10004, true}, {10006, true}, {10007, false}, {10008, true}}},
        {"RoomSwitchOff", false, false, 0, false,
         {{10001, true}, {10002, true}, {10003, true}, {10004, true}, {10006, true}, {10007, false}, {10008, true}},
         false},
    };
    // The switch belongs to a singleton, so its value is kept here and written back after the
    // loop; later tests would otherwise run with the value of the last row, which is off.
    const std::uint8_t savedSwitch = CGeneral::GetInstance().m_byFeatureSwitch[1];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the block list of the Blocked row would still be set in the NotLeading row
        // and grey entries there.
        Reset();
        qmtest::ScopedWorldType world(c.worldType);
        // World type 1 alone does not say which room it is, so the id of the maze row loaded in
        // SetUp is set as well.
        if (c.worldType == 1) g_pWorldResourceHandler->SetCurrentWorldId(kRoomMaze);
        CGeneral::GetInstance().m_byFeatureSwitch[1] = c.roomFeature ? 1 : 0;
        const std::uint32_t account = CPacketParser::GetInstance().GetSocket().GetAccountNumber();
        // Adding 1 gives an owner that is certain to differ from the local account, whatever
        // number that account has. This is the sole difference between the OwnRoom and VisitedRoom
        // set-ups.
        CMyRoomMgr::GetInstance().SetOwnerAccountId(c.ownRoom ? account : account + 1);
        if (c.blocked) CCommunityManager::GetInstance().SetBlockList({{kOther, L"Wren"}});
        if (c.partyMember) {
            // The leader's id is neither the local player nor the target, and the leader is also
            // entered as a member, so the party exists but is led by someone else.
            CParty::GetInstance().SetPartyLeaderID(0x00100099);
            CParty::GetInstance().AddPartyUser(STPartyMemberInfo{0x00100099, L"Lead"});
        }
        // Cleared right before opening, so the count of one below belongs to this row's menu and
        // not to an earlier one.
        UiMovie::ClearJournal();
        ASSERT_TRUE(Open());
        EXPECT_EQ(Entries(), c.entries);
        EXPECT_EQ(menu->GetTargetId(), static_cast<int>(kOther));
        EXPECT_EQ(UiMovie::Calls(panel->GetMovieInstance(), "RightMenuOpen").size(), 1u);
    }
    CGeneral::GetInstance().m_byFeatureSwitch[1] = savedSwitch;
}

TEST_F(PlayerContextMenu, RefusalsOpenNoMenu) {
    // The cursor-mode lock.
    panel->SetCursorModeLock(true);
    // The journal is cleared once for the whole test. The last check therefore also covers the
    // attempt on the own id, which has no journal check of its own.
    UiMovie::ClearJournal();
    EXPECT_FALSE(Open());
    EXPECT_TRUE(UiMovie::Calls(panel->GetMovieInstance(), "RightMenuOpen").empty());
    // The lock has to be off before the next attempts, or it would refuse them itself and hide
    // whether the own id and the arena are refused on their own account.
    panel->SetCursorModeLock(false);
    // The own id.
    EXPECT_FALSE(panel->OpenPlayerContextMenu(static_cast<int>(playmsgtest::kMe)));
    // The arena's match made: box 29114 and no menu.
    CBattleArenaManager::GetInstance().SetMatchingState(2);
    EXPECT_FALSE(Open());
    EXPECT_TRUE(UIManager::GetInstance().GetMessageBox()->IsMessageBoxOpen(29114));
    EXPECT_TRUE(UiMovie::Calls(panel->GetMovieInstance(), "RightMenuOpen").empty());
}

TEST_F(PlayerContextMenu, TheEntriesSendForTheTargetAsItIsWhenChosen) {
    qmtest::ScopedWorldType world(0);  // a district: the room visit is offered
    CPacketParser::GetInstance().GetSocket().m_SentRequests.clear();
    // Since a choice closes the menu, it is opened again for each id. The order of the ids fixes
    // the order of the keys expected below: 10002 gives {25, 17} and 10011 gives {38, 17}.
    for (int id : {10002, 10011}) {  // friend invitation, room visit; a choice closes the menu
        ASSERT_TRUE(Open());
        EXPECT_TRUE(menu->OnMenuClick(id));
    }
    EXPECT_EQ(Sent(), (Keys{{25, 17}, {38, 17}}));
    // The target left: the entries that look it up send nothing.
    ASSERT_TRUE(g_pObjectMng->DestroyPlayer(kOther));
    // Drops the two requests sent above, so the final check sees just what the clicks on the
    // departed target produce.
    CPacketParser::GetInstance().GetSocket().m_SentRequests.clear();
    for (int id : {10002, 10006, 10008, 10011}) {
        ASSERT_TRUE(Open());
        // The menu still opens by id with all eight entries after the player object is gone. The
        // lookup that fails happens at the click, which returns true all the same, so the click's
        // result says nothing about a request being sent.
        ASSERT_EQ(menu->GetItems().size(), 8u);
        EXPECT_TRUE(menu->OnMenuClick(id)) << id;
    }
    EXPECT_TRUE(Sent().empty());
}

// The info entry names the target to the other-player info window and asks
// for its record; without that window it asks for nothing.
TEST_F(PlayerContextMenu, TheInfoEntryAsksOnlyWithTheInfoWindow) {
    CPacketParser::GetInstance().GetSocket().m_SentRequests.clear();
    ASSERT_TRUE(Open());
    EXPECT_TRUE(menu->OnMenuClick(10001));
    ASSERT_EQ(Sent().size(), 1u);
    // Copied out of the temporary list, so it stays usable after the clear below. It serves only
    // the failure message, where the casts to int make the bytes print as numbers and not as
    // characters.
    const auto infoRequest = Sent().front();
    // The first half has shown that the entry sends exactly one request with the window present,
    // so the empty list after the removal can be put down to the missing window.
    ASSERT_TRUE(panel->RemoveInGameUI(AnotherInfoDialog_cl::kWindowIndex));
    CPacketParser::GetInstance().GetSocket().m_SentRequests.clear();
    ASSERT_TRUE(Open());
    EXPECT_TRUE(menu->OnMenuClick(10001));
    EXPECT_TRUE(Sent().empty()) << int(infoRequest.first) << "/" << int(infoRequest.second);
}

// The trade entry asks the target to trade (the own request and its box
// 3011, not the box of a request received); it is offered only while no
// trade request waits or runs and the trade gate is open (here the bank
// closes it). The whisper entry opens the chat line only when it is not
// open already and selects the whisper channel with the target's name.
TEST_F(PlayerContextMenu, TheTradeEntryAsksAndTheWhisperEntryKeepsAnOpenLine) {
    auto* trade = panel->GetDialogAs<PersonalTradeDialog_cl>(PersonalTradeDialog_cl::kWindowIndex);
    ASSERT_NE(trade, nullptr);
    std::vector<TB_UI_POPUP> boxes;
    // Rows for both boxes are loaded, so that the check against the box of a received request is a
    // real one: that box could be opened too if the entry chose it.
    for (const std::uint16_t id : {PersonalTradeDialog_cl::kAskedBoxId, PersonalTradeDialog_cl::kAskingBoxId}) {
        TB_UI_POPUP row{};
        row.key = id, row.titleTextId = 11, row.bodyTextId = 11;
        boxes.push_back(row);
    }
    qmtest::LoadTableRows<TB_UI_POPUP>(boxes);
    // Returns the flag of the trade entry, and false as well when the entry is not in the menu at
    // all.
    const auto tradeEntry = [this] {
        for (const Entry& e : Entries())
            if (e.id == 10004) return e.enabled;
        return false;
    };
    ASSERT_TRUE(Open());
    EXPECT_TRUE(tradeEntry());
    EXPECT_TRUE(menu->OnMenuClick(10004));
    EXPECT_EQ(trade->GetTradeRequestState(), PersonalTradeDialog_cl::eTradeRequest_Asked);
    EXPECT_EQ(trade->GetRequestTarget(), kOther);
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    EXPECT_TRUE(box->IsMessageBoxOpen(PersonalTradeDialog_cl::kAskedBoxId));
    EXPECT_FALSE(box->IsMessageBoxOpen(PersonalTradeDialog_cl::kAskingBoxId));
    // While the request waits the entry is offered greyed.
    ASSERT_TRUE(Open());
    EXPECT_FALSE(tradeEntry());
    // A click on the greyed entry is still accepted, and the waiting request keeps its target.
    EXPECT_TRUE(menu->OnMenuClick(10004));
    EXPECT_EQ(trade->GetRequestTarget(), kOther);
    // No answer arrives in the test, so the waiting state is ended by hand. Left in place it would
    // grey the entry by itself, and the bank check below would prove nothing.
    trade->SetTradeRequestState(PersonalTradeDialog_cl::eTradeRequest_None);
    box->ResetState();
    // An open bank closes the gate.
    auto* bank = dynamic_cast<QuillmarchDialogBase_cl*>(panel->GetDialog(2));
    ASSERT_NE(bank, nullptr);
    bank->SetVisible(true);
    ASSERT_TRUE(panel->OpenTradeRequestBox());
    ASSERT_TRUE(Open());
    EXPECT_FALSE(tradeEntry());
    bank->SetVisible(false);

    ChattingDialog_cl* chat = FindInGameDialog<ChattingDialog_cl>();
    ASSERT_NE(chat, nullptr);
    VScaleformMovieInstance* movie = panel->GetMovieInstance();
    // The chat window gets its clip through the movie's load call before the line is used, as the
    // icon manager did in SetUp.
    UiMovie::FireExternalInterface(movie, "onLoadChatting", {UiMovie::AddClip(UiMovie::Root(movie), "chatting")});
    // The open state is set directly, not through the movie, so an onEnterClick found in the
    // journal can come only from the whisper entry.
    chat->SetInputActive(true);
    UiMovie::ClearJournal();
    ASSERT_TRUE(Open());
    EXPECT_TRUE(menu->OnMenuClick(10003));
    EXPECT_TRUE(chat->IsInputActive()) << "an open line stays open";
    EXPECT_TRUE(UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "onEnterClick").empty()) << "not toggled";
    // A closed line is opened.
    chat->SetInputActive(false);
    ASSERT_TRUE(Open());
    EXPECT_TRUE(menu->OnMenuClick(10003));
    // The journal has not been cleared since before the first whisper choice, so this one call is
    // the sum of both: none for the open line and one for the closed line.
    EXPECT_EQ(UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "onEnterClick").size(), 1u);
    EXPECT_EQ(chat->GetDropdownChannel(), 5);
    EXPECT_EQ(chat->GetDropdownName(), L"Wren");
    chat->SetInputActive(false);
}

TEST_F(PlayerContextMenu, TheLeagueEntryKnowsTheLimitAndTheAuthority) {
    STLeagueInfo league;
    league.leagueName = L"Oaks";
    league.leagueLevel = 1;
    league.memberCount = 2;  // the level's limit
    // Being the master gives the local player the authority to invite, so the refusal below is due
    // to the member count alone.
    league.masterId = playmsgtest::kMe;
    CLeagueManager::GetInstance().SetMyLeagueInfo(league);
    ASSERT_TRUE(Open());
    EXPECT_TRUE(menu->OnMenuClick(10007));
    EXPECT_TRUE(UIManager::GetInstance().GetMessageBox()->IsMessageBoxOpen(21022));
    EXPECT_TRUE(Sent().empty());

    // Room for one more: the invitation goes.
    UIManager::GetInstance().GetMessageBox()->ResetState();
    // One member against a limit of 2 leaves a place free. The master is unchanged, so the count
    // is the sole difference from the refused attempt.
    league.memberCount = 1;
    CLeagueManager::GetInstance().SetMyLeagueInfo(league);
    ASSERT_TRUE(Open());
    EXPECT_TRUE(menu->OnMenuClick(10007));
    EXPECT_EQ(Sent().size(), 1u);

    // A member without authority: the chat line, nothing sent.
    CPacketParser::GetInstance().GetSocket().m_SentRequests.clear();
    // The count stays at 1, below the limit, so this time the missing authority is what refuses.
    league.masterId = 0x00100099;
    CLeagueManager::GetInstance().SetMyLeagueInfo(league);
    // Emptied so that the single line expected below is the refusal itself, which is text 28203
    // from SetUp.
    chat()->ClearLines();
    ASSERT_TRUE(Open());
    EXPECT_TRUE(menu->OnMenuClick(10007));
    ASSERT_EQ(chat()->GetLines().size(), 1u);
    EXPECT_EQ(chat()->GetLines()[0].text, L"Only officers invite");
    EXPECT_TRUE(Sent().empty());
}

// The room settings as the movie reports them: a refused name shows box
// 49600/49620 and keeps the settings open, a good one is sent, an empty one
// only closes them; the room menu's edit button does nothing while the
// player sits on furniture.
TEST_F(PlayerContextMenu, TheRoomSettingsCheckTheNameAndTheEditButtonWaitsForTheSeat) {
    TB_CHATTINGFILTER banned{};
    banned.key = 1;
    banned.word = L"rude";
    qmtest::LoadTableRows<TB_CHATTINGFILTER>({banned});
    // The chat takes its banned words from the table when this is called, so it must follow the
    // loading of the rows.
    chat()->LoadBadWords();
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(49600, L"Room name"), uitest::TextRow(49620, L"Not allowed")});
    VScaleformMovieInstance* movie = panel->GetMovieInstance();
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    // A row gives the name as the movie passes it and what should follow. The refused flag stands
    // for three results at once: the settings stay visible, a box is open, and the box shows the
    // two texts.
    struct Case {
        const char* name;
        const char* text;
        bool refused;
        Keys sent;
    };
    // The banned word is stored as "rude" and the first name holds it as "Rude" inside a longer
    // word, so the match must ignore case and word boundaries. The empty name counts as not
    // refused although nothing is sent: the settings close without a box.
    const Case cases[] = {
        {"Banned", "VeryRudeRoom", true, {}},
        {"BadCharacters", "My room!", true, {}},
        {"Good", "Garden", false, {{38, 20}}},
        {"Empty", "", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box->ResetState();
        CPacketParser::GetInstance().GetSocket().m_SentRequests.clear();
        // Each row starts with the settings visible, since a good or an empty name in the row
        // before has closed them.
        CMyRoomMgr::GetInstance().SetSettingVisible(true);
        UiMovie::ClearJournal();
        UiMovie::FireExternalInterface(movie, "onMyroomSettingBtnClick", {2.0, Scaleform::GFx::Value(c.text)});
        EXPECT_EQ(CMyRoomMgr::GetInstance().IsSettingVisible(), c.refused);
        EXPECT_EQ(box->GetCurrentBoxId() != MessageBoxDialog_cl::kNoBox, c.refused);
        // An open box does not tell which texts it carries, so the title and body are looked for
        // side by side in the movie's calls, in the quoted form the journal writes.
        bool shown = false;
        for (const std::string& line : UiMovie::JournalLines({UiMovie::EntryKind::Invoke}))
            if (line.find("L\"Room name\", L\"Not allowed\"") != std::string::npos) shown = true;
        EXPECT_EQ(shown, c.refused);
        EXPECT_EQ(Sent(), c.sent);
    }
    // Emptying the table is not enough, as the chat holds the words it loaded. The second load
    // makes it forget the banned word before other tests use it.
    qmtest::LoadTableRows<TB_CHATTINGFILTER>({});
    chat()->LoadBadWords();
    CMyRoomMgr::GetInstance().SetSettingVisible(false);

    // Seated on furniture the edit button asks nothing and sends nothing.
    box->ResetState();
    CPacketParser::GetInstance().GetSocket().m_SentRequests.clear();
    // The seat is the one condition set for this click, and it is cleared again at the end so the
    // player does not stay seated.
    me().SetFurnitureInUse(true);
    UiMovie::FireExternalInterface(movie, "onMyroomMenuBtnClick", {1.0});
    EXPECT_EQ(box->GetCurrentBoxId(), MessageBoxDialog_cl::kNoBox);
    EXPECT_TRUE(Sent().empty());
    me().SetFurnitureInUse(false);
}

TEST_F(PlayerContextMenu, TheRoomsEditModeHidesTheHudWindowsAndShowsThemAgain) {
    // A window that hides with the HUD, open; one that shows with it, closed.
    QuillmarchDialogBase_cl* hiding = nullptr;
    QuillmarchDialogBase_cl* showing = nullptr;
    // Takes the first window of each kind and stops once both are found. The windows are picked by
    // attribute and not by name, so the test does not depend on which dialogs carry the flags.
    // Index 52 is left out and can be neither of them.
    for (int index = 0; index < InGamePanel_cl::kDialogCount && (!hiding || !showing); ++index) {
        if (index == 52) continue;
        auto* window = panel->GetDialogAs<QuillmarchDialogBase_cl>(index);
        // A window with no root value name, or an empty one, could not be bound to a clip in the
        // step further down, so it is passed over.
        if (!window || !window->GetRootValueName() || !*window->GetRootValueName()) continue;
        const unsigned a = window->GetAttribute();
        // A window that carries both attributes is taken for neither role, as its expected state
        // would not be clear.
        if (!hiding && (a & eDialogAttribute_HideWithHud) && !(a & eDialogAttribute_ShowWithHud)) hiding = window;
        else if (!showing && (a & eDialogAttribute_ShowWithHud) && !(a & eDialogAttribute_HideWithHud)) showing = window;
    }
    // A hiding window is required, but the showing one may be missing; the code below then skips
    // the part that needs it.
    ASSERT_NE(hiding, nullptr);
    VScaleformMovieInstance* movie = panel->GetMovieInstance();
    for (QuillmarchDialogBase_cl* window : {hiding, showing}) {
        if (!window || window->IsLoaded()) continue;
        // A window that is not loaded yet gets a clip under its root value name. This comes before
        // SetVisible, so that the window can really count as open in the assertion that follows.
        ScaleformListener_cl::BindMovieValue(window, window->GetRootValueName(),
                                             UiMovie::AddClip(UiMovie::Root(movie), window->GetClassName()));
    }
    hiding->SetVisible(true);
    ASSERT_TRUE(hiding->IsOpen());
    UiMovie::ClearJournal();
    panel->SetMyRoomHudMode(1, true);
    EXPECT_FALSE(hiding->IsOpen());
    const auto hud = UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "ShowMyRoomHudUI");
    ASSERT_EQ(hud.size(), 1u);
    EXPECT_EQ(static_cast<int>(hud[0].Arg(0).GetNumber()), 1);
    // The flag reaches the movie inverted: true asks the panel to hide the HUD windows, and the
    // movie is told false for showing them. The mode number goes through unchanged as the first
    // argument.
    EXPECT_FALSE(hud[0].Arg(1).GetBool());
    if (showing) {
        // Hiding must not have opened this window, or finding it open after the return to the HUD
        // would prove nothing.
        ASSERT_FALSE(showing->IsOpen());
        panel->SetMyRoomHudMode(1, false);
        EXPECT_TRUE(showing->IsOpen());
        showing->SetVisible(false);
    }
}

TEST(StageConversion, ScreenPixelsToTheStage) {
    struct Case {
        int x, y, stageW, stageH, videoW, videoH, outX, outY;
    };
    // The offset in the second row is half the extra width: (2560 - 1920) / 2 = 320, so the left
    // screen edge lies at -320. In the third row the factor is 1920 / 1280 = 1.5, which turns 1280
    // into 1920 and 540 into 810. The last row has a video size of zero, which must not be divided
    // by.
    const Case cases[] = {
        {100, 200, 1920, 1080, 1920, 1080, 100, 200},    // the layout size: unchanged
        {0, 0, 2560, 1080, 2560, 1080, -320, 0},         // a wide stage centres the layout
        {1280, 540, 1920, 1080, 1280, 720, 1920, 810},   // a smaller video scales up
        {300, 400, 1920, 1080, 0, 0, 300, 400},          // no video size: unconverted
    };
    for (const Case& c : cases) {
        // No case expects -1, so a result that was never written shows up as a failure.
        int x = -1, y = -1;
        InGamePanel_cl::ScreenToStage(c.x, c.y, c.stageW, c.stageH, c.videoW, c.videoH, x, y);
        EXPECT_EQ(x, c.outX) << c.x << "," << c.y;
        EXPECT_EQ(y, c.outY) << c.x << "," << c.y;
    }
}

TEST(RepackagedCostume, OnlyAListedItemCounts) {
    // The braces set every item place to zero, so the places not filled below stay 0 and stand for
    // empty ones.
    TB_REPACKAGECOSTUME row{};
    row.key = 7;
    row.itemIds[0] = 1001;
    // The second item sits in a later place with empty ones between, so a search that stops at the
    // first empty place would miss 1013.
    row.itemIds[12] = 1013;
    qmtest::LoadTableRows<TB_REPACKAGECOSTUME>({row});
    EXPECT_TRUE(IsRepackagedCostume(7, 1001));
    EXPECT_TRUE(IsRepackagedCostume(7, 1013));
    EXPECT_FALSE(IsRepackagedCostume(7, 0));  // the empty places do not match
    EXPECT_FALSE(IsRepackagedCostume(0, 1001));
    EXPECT_FALSE(IsRepackagedCostume(8, 1001));
    // 1002 lies between the two listed ids and is still refused, so the places are single items
    // and not the ends of a range.
    EXPECT_FALSE(IsRepackagedCostume(7, 1002));
    qmtest::LoadTableRows<TB_REPACKAGECOSTUME>({});
}

}  // namespace
}  // namespace player_context_menu_test

// The head-up display's clicks fired through the movie stand-in (the
// party-leave button with the party window's confirmation boxes and the
// request on the wire, the own portrait toggling the equipment window) and
// the endurance warning read from the worn gear.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>
#include <gtest/gtest.h>

#include "LoopbackServer.h"
#include "Manager/CBattleArenaManager.h"
#include "Manager/CCommunityManager.h"
#include "Manager/CForceMgr.h"
#include "Manager/CHelperDatacontroller.h"
#include "Manager/CParty.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Network/CPacketParser.h"
#include "Support/LocalPlayer.h"
#include "Support/ParserSocket.h"
#include "Support/ScopedWorldType.h"
#include "Support/TableRows.h"
#include "System/General.h"
#include "Scene/WorldFlags.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "Table/Rows/TB_VOICERING.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Party/ForceDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/QuillmarchDialogBase_cl.h"
#include "UI/Framework/ScaleformListener.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace {

using HudClickSent = std::vector<std::pair<std::uint8_t, std::uint8_t>>;
// The main and sub number of the leave request, in the form in which the socket records a sent
// request. The last test reads the same two parts of a frame through Main() and Sub().
const std::pair<std::uint8_t, std::uint8_t> kHudPartyLeaveRequest{18, 5};

// Fires the movie's click events at the display and watches three outcomes: which message box is
// open, which requests the socket recorded, and which calls reached the movie. Party, force, arena
// state and login flag are singletons that decide where a click leads, so SetUp puts them into a
// known state and TearDown restores it. A test first builds its situation with JoinParty,
// EnterMaze or Bind, then clicks, then answers the boxes.
class HudClicks : public uitest::UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        UIManager::SetCurrentPanel(panel);
        hud = panel->GetDialogAs<HeadUpDisplay_cl>(InGamePanel_cl::kHeadUpDisplayIndex);
        ASSERT_NE(hud, nullptr);
        movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        Fire(movie, "onLoadGameContainer", {UiMovie::Root(movie)});
        std::vector<TB_UI_POPUP> popups;
        // The rows share one title and one body text, since the tests tell the boxes apart by id
        // alone.
        for (std::uint16_t id : {512, 513, 556, 1537, 53029, 60277}) {
            TB_UI_POPUP row{};
            row.key = id;
            row.titleTextId = 28133;
            row.bodyTextId = 28223;
            popups.push_back(row);
        }
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);
        ScaleformListener_cl::BindMovieValue(hud, "HpState", UiMovie::AddClip(UiMovie::Root(movie), "HpState"));
        // A newly made CParty stands for being in no party, and the force id 0 below for being in
        // no force.
        CParty::GetInstance() = CParty();
        CForceMgr::GetInstance().SetForceId(0);
        CBattleArenaManager::GetInstance().SetMatchingState(0);
        CGeneral::GetInstance().m_iLoginResultFlag = 0;
        // Requests and journal are cleared at the end of SetUp, so that nothing the preparation
        // did is counted in a test.
        Socket().m_SentRequests.clear();
        UiMovie::ClearJournal();
    }
    // Open boxes are closed while their popup rows are still loaded. A test may therefore end with
    // a box open, as the force test does.
    void TearDown() override {
        for (int id : {556, 512, 513, 53029, 1537, 60277})
            if (Box()) Box()->RemoveIfOpen(id);
        CParty::GetInstance() = CParty();
        CForceMgr::GetInstance().SetForceId(0);
        CBattleArenaManager::GetInstance().SetMatchingState(0);
        CGeneral::GetInstance().m_iLoginResultFlag = 0;
        CCommunityManager::GetInstance().GetHelperDatacontroller().Reset();
        qmtest::LoadTableRows<TB_UI_POPUP>({});
        qmtest::LoadTableRows<TB_MAZE_INFO>({});
        CGeneral::GetInstance().m_iInGameUILoad = 1;
        // Takes back what EnterMaze set, as the maze table is emptied above; a later test would
        // otherwise start inside a maze.
        g_bInMaze = 0;
        UIManagerTest::TearDown();
    }
    static CQMSocket& Socket() { return CPacketParser::GetInstance().GetSocket(); }
    static MessageBoxDialog_cl* Box() { return UIManager::GetInstance().GetMessageBox(); }
    // Without a message box service this reads as not open, so a negative check alone does not
    // prove that the service is there.
    static bool BoxOpen(int id) { return Box() && Box()->IsMessageBoxOpen(id); }
    // Accepts a dialog that is loaded already, then fires its load call with a new clip named
    // after that call. The name turns up in the journal, as in GameContainer/onLoadEquip. An
    // ASSERT failing in here leaves just this helper, not the calling test.
    void Bind(int index, const char* loadCall) {
        ASSERT_TRUE(panel->LoadDialogSubMovies(index) || panel->GetDialog(index)->IsLoaded());
        UiMovie::FireExternalInterface(movie, loadCall, {UiMovie::AddClip(UiMovie::Root(movie), loadCall)});
        ASSERT_TRUE(panel->GetDialog(index)->IsLoaded());
    }
    void ClickLeave() { Fire(movie, "onClickHpStatePartyLeave"); }
    void ClickPortrait() { Fire(movie, "onClickHeadUpDisplayPhoto"); }
    // A leader id is enough to count as being in a party; no members are added.
    static void JoinParty() { CParty::GetInstance().SetPartyLeaderID(77); }
    // A maze of the kind as the current world.
    static void EnterMaze(qmtest::ScopedWorldType& world, std::uint8_t kind) {
        TB_MAZE_INFO maze{};
        maze.key = 4100;
        maze.mazeKind = kind;
        qmtest::LoadTableRows<TB_MAZE_INFO>({maze});
        world.Set(1);
        g_pWorldResourceHandler->SetCurrentWorldId(4100);
        g_bInMaze = 1;  // the maze finished loading
    }

    InGamePanel_cl* panel = nullptr;
    HeadUpDisplay_cl* hud = nullptr;
    VScaleformMovieInstance* movie = nullptr;
};

// Box 556 stands between click and request. Its button 1 gives up and sends nothing, its button 0
// sends the leave.
TEST_F(HudClicks, PartyLeaveOutsideAMazeAsksWithBox556AndItsFirstButtonSendsTheLeave) {
    qmtest::ScopedWorldType world(0);
    // Neither in a party nor in a force: nothing.
    ClickLeave();
    EXPECT_FALSE(BoxOpen(556));
    EXPECT_TRUE(Socket().m_SentRequests.empty());

    JoinParty();
    ClickLeave();
    ASSERT_TRUE(BoxOpen(556));
    ASSERT_TRUE(uitest::AnswerBox(556, 1));
    EXPECT_TRUE(Socket().m_SentRequests.empty());
    // The answer has closed the box, so a new click is needed to try the other button.
    ClickLeave();
    ASSERT_TRUE(uitest::AnswerBox(556, 0));
    // Exactly one request over the whole test, so the refused round has not sent anything late
    // either.
    EXPECT_EQ(Socket().m_SentRequests, HudClickSent{kHudPartyLeaveRequest});
}

TEST_F(HudClicks, PartyLeaveInAMazeTakesTheMazesBoxes) {
    struct Case {
        std::uint8_t kind;
        int box;
    };
    // Kinds 5, 6 and 11 ask with the same box as outside a maze, the other two kinds with 512.
    for (const Case& c : {Case{5, 556}, Case{6, 556}, Case{11, 556}, Case{0, 512}, Case{3, 512}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        qmtest::ScopedWorldType world(0);
        EnterMaze(world, c.kind);
        JoinParty();
        ClickLeave();
        EXPECT_TRUE(BoxOpen(c.box));
        // The other of the two boxes must stay shut, so a click that opened both would fail.
        EXPECT_FALSE(BoxOpen(c.box == 556 ? 512 : 556));
        // Closed before the next pass: the first three cases expect the same box, and one left
        // open would make the next check pass without a click.
        Box()->RemoveIfOpen(c.box);
    }
}

// Two boxes in a row guard this leave: button 0 of 512 leads on to 513, and there it is button 1
// that confirms. This is the reverse of box 556, where button 0 sends the request.
TEST_F(HudClicks, PartyLeaveInAMazeOfKind0ConfirmsTwiceAndEmptiesTheLentHelpersFirst) {
    qmtest::ScopedWorldType world(0);
    EnterMaze(world, 0);
    JoinParty();
    CHelperDatacontroller& helpers = CCommunityManager::GetInstance().GetHelperDatacontroller();
    // One helper is put in, so that both keeping the helpers on a refusal and emptying them on a
    // confirmation can be seen.
    helpers.AddSummonedHelper(SummonedHelperData{9001, 31, 0, L"", {}});
    ClickLeave();
    ASSERT_TRUE(BoxOpen(512));
    ASSERT_TRUE(uitest::AnswerBox(512, 0));
    EXPECT_TRUE(Socket().m_SentRequests.empty());
    // Box 513 opens on the box service's next update; its button 0 does nothing.
    Box()->Update(0.0f);
    ASSERT_TRUE(BoxOpen(513));
    ASSERT_TRUE(uitest::AnswerBox(513, 0));
    EXPECT_TRUE(Socket().m_SentRequests.empty());
    EXPECT_EQ(helpers.GetSummonedHelpers().size(), 1u);
    // Again, with button 1 of box 513: the helpers go, then the leave is sent.
    ClickLeave();
    // The refusal in box 513 ended the first round, so the way starts again at box 512.
    ASSERT_TRUE(uitest::AnswerBox(512, 0));
    Box()->Update(0.0f);
    ASSERT_TRUE(uitest::AnswerBox(513, 1));
    EXPECT_TRUE(helpers.GetSummonedHelpers().empty());
    EXPECT_EQ(Socket().m_SentRequests, HudClickSent{kHudPartyLeaveRequest});
    // Button 1 of box 512 reserves nothing.
    Socket().m_SentRequests.clear();
    ClickLeave();
    ASSERT_TRUE(uitest::AnswerBox(512, 1));
    // Box 513 would open no earlier than on this update; without the call the check below would
    // pass even if the box had been reserved.
    Box()->Update(0.0f);
    EXPECT_FALSE(BoxOpen(513));
    EXPECT_TRUE(Socket().m_SentRequests.empty());
}

TEST_F(HudClicks, PartyLeaveInAForceTakesTheForceWindowsLeaveChoice) {
    qmtest::ScopedWorldType world(0);
    // The window is fetched for the two menu calls at the end; the clicks themselves go through
    // the movie.
    auto* force = panel->GetDialogAs<ForceDialog_cl>(78);
    ASSERT_NE(force, nullptr);
    // A force id other than 0 counts as being in a force. The party is still empty, so the force
    // window is what answers this first click.
    CForceMgr::GetInstance().SetForceId(12);
    ClickLeave();
    // In a town the force window's leave asks with its one box.
    EXPECT_TRUE(BoxOpen(ForceDialog_cl::kReturnNoticeBox));
    EXPECT_FALSE(BoxOpen(556));
    // Closed so that the check after the second click cannot see the box of the first.
    Box()->RemoveIfOpen(ForceDialog_cl::kReturnNoticeBox);
    // In a party as well, the party's leave comes first.
    JoinParty();
    ClickLeave();
    EXPECT_TRUE(BoxOpen(556));
    EXPECT_FALSE(BoxOpen(ForceDialog_cl::kReturnNoticeBox));
    // Without a selected member only the leave is taken.
    EXPECT_FALSE(force->OnContextMenuClick(10));
    EXPECT_FALSE(force->OnContextMenuClick(-1));
}

// Goes through the two things that stop the portrait, then shows that it toggles the window
// without them. The obstacles are set up one at a time, so a click that does nothing has a single
// reason.
TEST_F(HudClicks, ThePortraitTogglesTheEquipmentWindowUnlessTheCardGameIsOpenOrInTheBattleZone) {
    qmtest::ScopedLocalPlayer me;
    qmtest::ScopedWorldType world(0);
    // Both windows need their clips before they can be toggled or told apart as open and closed.
    Bind(1, "onLoadEquip");
    Bind(103, "onLoadCardMatchGame");
    auto* equipment = panel->GetDialogAs<QuillmarchDialogBase_cl>(1);
    auto* cards = panel->GetDialogAs<QuillmarchDialogBase_cl>(103);
    ASSERT_NE(equipment, nullptr);
    ASSERT_NE(cards, nullptr);
    ASSERT_TRUE(panel->Toggle(103, nullptr));
    // Makes sure that the card game really is open; otherwise the click below would not test the
    // lock.
    ASSERT_TRUE(cards->IsOpen());
    UiMovie::ClearJournal();
    // The card-match game is open: nothing.
    ClickPortrait();
    EXPECT_FALSE(equipment->IsOpen());
    EXPECT_TRUE(UiMovie::JournalLines({UiMovie::EntryKind::Invoke}).empty());
    // The second toggle closes the card game again, which leaves the arena state as the only
    // obstacle for the next click.
    ASSERT_TRUE(panel->Toggle(103, nullptr));
    ASSERT_FALSE(cards->IsOpen());
    // In the battle arena's zone: box 1537 and no window.
    CBattleArenaManager::GetInstance().SetMatchingState(3);
    // State 3 blocks the window and explains it with a box, whereas the open card game blocks it
    // without a call to the movie.
    ClickPortrait();
    EXPECT_TRUE(BoxOpen(1537));
    EXPECT_FALSE(equipment->IsOpen());
    // Its answer only closes it.
    ASSERT_TRUE(uitest::AnswerBox(1537, 0));
    EXPECT_FALSE(BoxOpen(1537));
    EXPECT_FALSE(equipment->IsOpen());
    // Otherwise the equipment window opens and closes.
    CBattleArenaManager::GetInstance().SetMatchingState(2);
    UiMovie::ClearJournal();
    // State 2 does not block, so the lock hangs on the value and not on a state other than 0.
    ClickPortrait();
    EXPECT_TRUE(equipment->IsOpen());
    const std::vector<std::string> lines = UiMovie::JournalLines({UiMovie::EntryKind::Invoke});
    // Searched for rather than compared, as opening the window may make further calls. The clip
    // has the name Bind gave it.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Invoke GameContainer/onLoadEquip.onToggleUI()"), lines.end());
    EXPECT_FALSE(BoxOpen(1537));
    ClickPortrait();
    EXPECT_FALSE(equipment->IsOpen());
}

// Both clicks are made in the same maze and just the flag differs, so the flag is what lifts the
// lock. The first click must leave the window closed, or the second would close it instead of
// opening it.
TEST_F(HudClicks, ThePortraitIsLockedInMazesOfKind15WithoutTheAccountFlag) {
    qmtest::ScopedLocalPlayer me;
    qmtest::ScopedWorldType world(0);
    Bind(1, "onLoadEquip");
    auto* equipment = panel->GetDialogAs<QuillmarchDialogBase_cl>(1);
    EnterMaze(world, 15);
    ClickPortrait();
    EXPECT_FALSE(equipment->IsOpen());
    CGeneral::GetInstance().m_iLoginResultFlag = 1;
    ClickPortrait();
    EXPECT_TRUE(equipment->IsOpen());
}

// An item whose serial is 900 plus its endurance, so a test can tell by the serial which item it
// got back: endurance 50 gives 950.
STItemInfo HudWornItem(std::uint8_t endurance) {
    STItemInfo item;
    item.itemId = 5002;
    item.serial = 900 + endurance;
    item.durability = endurance;
    return item;
}

// The cases sit on both sides of the limits: endurance 0 gives grade 3, 35 still 2, 36 and 80 give
// 1, 81 gives 0. The highest grade among the worn parts counts, so 35 beside 80 is 2. The pop-up
// is asked for at grade 3 alone.
TEST_F(HudClicks, TheEnduranceGradeIsTheWorstOfTheFiveGearParts) {
    auto* equipment = panel->GetDialogAs<EquipmentDialog_cl>(1);
    ASSERT_NE(equipment, nullptr);
    constexpr int kGear = 1;
    // Gear slots of the parts 1, 151, 161, 171, 181.
    constexpr int kSlots[] = {0, 6, 7, 8, 9};
    struct Case {
        const char* label;
        // The first number picks from kSlots and is not itself a slot: {4, 0} is a broken item in
        // slot 9. With {1, 20} before it, the search must go on past the low piece to find the
        // broken one.
        std::vector<std::pair<int, std::uint8_t>> worn;  // (index into kSlots, endurance)
        int grade;
        bool popUp;
    };
    const Case cases[] = {
        {"nothing worn", {}, 0, false},
        {"broken weapon", {{0, 0}, {1, 200}}, 3, true},
        {"broken piece after a low one", {{1, 20}, {4, 0}}, 3, true},
        {"low", {{2, 35}, {3, 80}}, 2, false},
        {"worn out at 36 and 80", {{1, 36}, {3, 80}}, 1, false},
        {"all sound", {{0, 81}, {4, 255}}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Items of the last case would otherwise still count and could hide a better grade.
        for (int slot : kSlots) equipment->ClearSlot(kGear, slot);
        for (const auto& [at, endurance] : c.worn)
            ASSERT_TRUE(equipment->SetSlotItem(kGear, kSlots[at], HudWornItem(endurance)));
        // Cleared after the items are put on, so that the lines compared come from the grade
        // update alone.
        UiMovie::ClearJournal();
        hud->UpdateEnduranceGrade();
        EXPECT_EQ(hud->GetEnduranceGrade(), c.grade);
        const std::string grade = std::to_string(c.grade);
        // Both calls are expected in this order for each case, also for grade 0, where the pop-up
        // gets false. The method name has to match the movie's spelling letter for letter.
        EXPECT_EQ(UiMovie::JournalLines({UiMovie::EntryKind::Invoke}),
                  (std::vector<std::string>{"Invoke GameContainer/HpState.SetEndureanceGrade(" + grade + ")",
                                            std::string("Invoke GameContainer/HpState.ShowPopUp(") +
                                                (c.popUp ? "true" : "false") + ")"}));
    }
    for (int slot : kSlots) equipment->ClearSlot(kGear, slot);
}

TEST_F(HudClicks, TheEquipmentWindowFindsTheItemWornOnAPartCode) {
    auto* equipment = panel->GetDialogAs<EquipmentDialog_cl>(1);
    ASSERT_NE(equipment, nullptr);
    // Part 141 has two gear slots, 4 then 5.
    EXPECT_EQ(equipment->FindItemSlot(141, false), nullptr);
    // The second of the two slots is filled first, to show that an empty slot 4 does not end the
    // search.
    ASSERT_TRUE(equipment->SetSlotItem(1, 5, HudWornItem(50)));
    ASSERT_NE(equipment->FindItemSlot(141, false), nullptr);
    EXPECT_EQ(equipment->FindItemSlot(141, false)->serial, 950);
    ASSERT_TRUE(equipment->SetSlotItem(1, 4, HudWornItem(40)));
    // With both slots filled the first wins: serial 940 from slot 4, not 950 from slot 5.
    EXPECT_EQ(equipment->FindItemSlot(141, false)->serial, 940);
    // Parts 101-109 are gear slots 10-18; 11-24 the costume lists.
    ASSERT_TRUE(equipment->SetSlotItem(1, 18, HudWornItem(1)));
    // Part 109 is the last of its range: 10 + (109 - 101) = slot 18.
    EXPECT_EQ(equipment->FindItemSlot(109, false)->serial, 901);
    ASSERT_TRUE(equipment->SetSlotItem(0, 13, HudWornItem(2)));
    ASSERT_TRUE(equipment->SetSlotItem(3, 0, HudWornItem(3)));
    // Part 24 leads to slot 24 - 11 = 13 of list 0. With true the search goes to list 3 instead,
    // where part 11 is slot 0.
    EXPECT_EQ(equipment->FindItemSlot(24, false)->serial, 902);
    EXPECT_EQ(equipment->FindItemSlot(11, true)->serial, 903);
    // The same part without the flag looks in slot 0 of list 0, which is empty here.
    EXPECT_EQ(equipment->FindItemSlot(11, false), nullptr);
    // Unknown parts and gear parts in the second map find nothing.
    for (int part : {0, 3, 25, 100, 110, 200, 255, -1}) EXPECT_EQ(equipment->FindItemSlot(part, false), nullptr) << part;
    // Slots 4 and 5 are both filled at this point, so null means that the flag keeps the search
    // away from the gear.
    EXPECT_EQ(equipment->FindItemSlot(141, true), nullptr);
    // Empties the five slots filled above.
    for (auto [type, slot] : {std::pair{1, 4}, {1, 5}, {1, 18}, {0, 13}, {3, 0}}) equipment->ClearSlot(type, slot);
}

}  // namespace

TEST_F(HudClicks, TheVoiceRingChoiceSendsInAPartyAndClosesTheRingEitherWay) {
    using Scaleform::GFx::Value;
    ScaleformListener_cl::BindMovieValue(hud, "CrossHair", UiMovie::AddClip(UiMovie::Root(movie), "CrossHair"));
    TB_VOICERING ring{};
    ring.key = 31;
    qmtest::LoadTableRows<TB_VOICERING>({ring});
    // Reads the argument of the latest call; -1 means that none was made and so differs from 0,
    // which means hidden.
    const auto shown = [&] {
        const auto calls = UiMovie::Calls(movie, "SetVisibleVoiceRing");
        return calls.empty() ? -1 : calls.back().Arg(0).GetInt();
    };
    // Shown from cursor mode: the panel goes to game mode first.
    panel->SetCursorMode(true);
    hud->SetVisibleVoiceRing(true);
    EXPECT_EQ(shown(), 1);
    EXPECT_TRUE(hud->IsVoiceRingVisible());
    EXPECT_TRUE(panel->IsGameMode());
    // A call without exactly one argument does nothing, in a party too.
    JoinParty();
    Fire(movie, "onClickUseVoiceRing", {});
    // The id is valid and the player is in a party, so the number of arguments is the one thing
    // that can stop this call.
    Fire(movie, "onClickUseVoiceRing", {Value(31), Value(31)});
    EXPECT_TRUE(hud->IsVoiceRingVisible());
    EXPECT_TRUE(Socket().m_SentRequests.empty());
    // Still the single call that showed the ring; the two refused clicks did not touch the movie.
    EXPECT_EQ(UiMovie::Calls(movie, "SetVisibleVoiceRing").size(), 1u);
    // In a party the ring goes to the server; the ring closes.
    Fire(movie, "onClickUseVoiceRing", {Value(31)});
    // The record holds just the two numbers of the request; its contents are checked in the last
    // test, over a real connection.
    EXPECT_EQ(Socket().m_SentRequests, (HudClickSent{{35, 16}}));
    EXPECT_EQ(shown(), 0);
    EXPECT_FALSE(hud->IsVoiceRingVisible());
    // Alone nothing is sent, and the ring closes as well.
    CParty::GetInstance() = CParty();
    Socket().m_SentRequests.clear();
    // Shown again, because the choice made in the party has closed the ring and a second closing
    // could not be seen otherwise.
    hud->SetVisibleVoiceRing(true);
    Fire(movie, "onClickUseVoiceRing", {Value(31)});
    EXPECT_TRUE(Socket().m_SentRequests.empty());
    EXPECT_FALSE(hud->IsVoiceRingVisible());
    // TearDown does not empty this table, so the test does it itself.
    qmtest::LoadTableRows<TB_VOICERING>({});
}

// The ring choice lists the player's five slots in slot order; a ring
// without a row still gives its id, with an empty title. Without the
// bound crosshair or the local player nothing is sent.
TEST_F(HudClicks, TheVoiceRingListCarriesTheFiveSlotsWithTheirTitles) {
    using Scaleform::GFx::Value;
    TB_VOICERING ring{};
    ring.key = 31;
    // Ties ring 31 to the text row loaded below, from which the title "Cheer" comes.
    ring.titleTextId = 30031;
    qmtest::LoadTableRows<TB_VOICERING>({ring});
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(30031, L"Cheer")});
    const auto lists = [&] { return UiMovie::Calls(movie, "SetVoiceRingList"); };
    {
        // The block limits the life of the local player: after its end the cross-hair is still
        // bound, so the last call lacks nothing but the player.
        qmtest::ScopedLocalPlayer me;
        // Slots 0 and 3 are set with a gap between them, so a list that left out empty slots or
        // changed the order would not match.
        me->SetVoiceRingSlot(0, 31);
        me->SetVoiceRingSlot(3, 77);  // no row
        hud->SetVoiceRingList();
        EXPECT_TRUE(lists().empty()) << "the crosshair is not bound";
        ScaleformListener_cl::BindMovieValue(hud, "CrossHair", UiMovie::AddClip(UiMovie::Root(movie), "CrossHair"));
        hud->SetVoiceRingList();
        const auto calls = lists();
        // One list, although two calls were made: the one before the binding was dropped and not
        // sent later.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].path, "GameContainer/CrossHair");
        const Value& list = calls[0].Arg(0);
        // Empty slots are sent too, with id 0 and an empty title, so the list keeps its length of
        // five.
        ASSERT_EQ(list.GetArraySize(), 5u);
        const std::pair<const wchar_t*, int> expected[] = {{L"Cheer", 31}, {L"", 0}, {L"", 0}, {L"", 77}, {L"", 0}};
        for (std::uint32_t i = 0; i < 5; ++i) {
            Value slot, title, id;
            list.GetElement(i, &slot);
            slot.GetMember("sTitle", &title);
            slot.GetMember("nId", &id);
            EXPECT_EQ(title.GetStringW(), expected[i].first) << "slot " << i;
            EXPECT_EQ(id.GetInt(), expected[i].second) << "slot " << i;
        }
    }
    hud->SetVoiceRingList();
    // The count stays at the 1 reached inside the block, so this call added nothing.
    EXPECT_EQ(lists().size(), 1u) << "no local player";
    qmtest::LoadTableRows<TB_UI_STRING>({});
    qmtest::LoadTableRows<TB_VOICERING>({});
}

// In a party the chosen ring goes to the server as the show request on the
// party channel: (35, 16) ending in channel 3, kind 2 and the ring id.
TEST_F(HudClicks, InAPartyTheChosenRingReachesTheServerAsTheShowRequest) {
    using Scaleform::GFx::Value;
    // A real connection is used here because the record of sent requests does not show the bytes
    // that follow the two numbers.
    qmloop::LoopbackServer server;
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(qmtest::ConnectParserSocket(server));
    ScaleformListener_cl::BindMovieValue(hud, "CrossHair", UiMovie::AddClip(UiMovie::Root(movie), "CrossHair"));
    TB_VOICERING ring{};
    ring.key = 31;
    qmtest::LoadTableRows<TB_VOICERING>({ring});
    JoinParty();
    hud->SetVisibleVoiceRing(true);
    Fire(movie, "onClickUseVoiceRing", {Value(31)});
    // The frame arrives some time after the click, so the test waits for it, with a limit, before
    // reading the frames.
    ASSERT_TRUE(server.WaitForFrames(1, 5000));
    const auto frames = server.GetFrames();
    ASSERT_EQ(frames.size(), 1u);
    const qmloop::Bytes& body = frames[0].body;
    EXPECT_EQ(frames[0].Main(), 35);
    EXPECT_EQ(frames[0].Sub(), 16);
    // Guards the line below, which steps back six bytes from the end of the body.
    ASSERT_GE(body.size(), 6u);
    // Channel 3, kind 2, then ring id 31 as four bytes with the lowest first: 31, 0, 0, 0. Just
    // the end of the body is compared, so whatever stands before it is left open.
    EXPECT_EQ(qmloop::Bytes(body.end() - 6, body.end()), (qmloop::Bytes{3, 2, 31, 0, 0, 0}));
    EXPECT_FALSE(hud->IsVoiceRingVisible());
    // The parser's socket is shared with the other tests, so it is reset before its server stops.
    qmtest::ResetParserSocket();
    server.Stop();
    qmtest::LoadTableRows<TB_VOICERING>({});
}

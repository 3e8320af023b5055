// The bank window: its tab model and expansion rows read from the movie
// journal, the server's slot updates, the item actions and the purchase,
// line-up and money requests as the server receives them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Registry/CObjectMng.h"
#include "PlayMessagesFixture.h"
#include "Support/ParserSocket.h"
#include "Support/TableRows.h"
#include "Table/Rows/TB_BANK_SLOT_EXTEND.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Items/BankDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UIManager.h"
#include "UiMovie/UiMovieJournal.h"

namespace bank_window_test {
namespace {

using playmsgtest::PlayMessagesTest;
using qmloop::Bytes;

// Each of these numbers keys both an item row and its script row. The rows' classify ids are a
// separate series, 1 to 5, and potion, ticket and timed item share classify 1.
constexpr std::uint32_t kPotion = 8101;    // stacks of 99, inventory type 0
constexpr std::uint32_t kCostume = 8102;   // inventory type 2, part 11, one a stack
constexpr std::uint32_t kCashItem = 8103;  // inventory type 13
constexpr std::uint32_t kRoomItem = 8104;  // inventory type 9 (the cube's)
constexpr std::uint32_t kTicket = 8105;    // the expansion item
constexpr std::uint32_t kTimed = 8106;     // a usage period of kind 5
constexpr std::uint32_t kKeepsake = 8107;  // classify byte 27: never discarded

// The serial is what the slot searches and the requests go by, so tests give each item its own.
// The count is 1 unless a stack is meant.
STItemInfo Item(std::uint32_t id, std::int64_t serial, std::uint16_t count = 1) {
    STItemInfo item;
    item.itemId = static_cast<std::int32_t>(id);
    item.serial = serial;
    item.count = count;
    return item;
}

// Fills both tab 1 and tab 2 columns alike, so a step costs the same on either tab. With kind 1
// the cost is an amount of money, with kind 3 it is the id of an item, as in Extend(3, 20, 3,
// kTicket).
TB_BANK_SLOT_EXTEND Extend(std::uint8_t step, std::uint8_t level, std::uint8_t kind, std::uint32_t cost) {
    TB_BANK_SLOT_EXTEND r{};
    r.key = step;
    r.tab1Level = level;
    r.tab1Kind = kind;
    r.tab1Value = cost;
    r.tab2Level = level;
    r.tab2Kind = kind;
    r.tab2Value = cost;
    return r;
}

// Sets up the bank and inventory windows over small tables and a real connection to a loopback
// server. What the window draws is read from the movie journal, and what it asks for is read
// either from the socket's list of requests or from the frames the server received.
class BankWindow : public PlayMessagesTest {
protected:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        bank = panel->GetDialogAs<BankDialog_cl>(2);
        inventory = panel->GetDialogAs<InventoryDialog_cl>(0);
        ASSERT_TRUE(bank && inventory);
        auto row = [](std::uint32_t key, std::uint32_t classify, std::uint16_t stack) {
            TB_ITEM r{};
            r.key = key;
            r.classifyId = classify;
            r.stackLimit = stack;
            r.scriptId = key;
            return r;
        };
        TB_ITEM timed = row(kTimed, 1, 1);
        timed.limitKind = 5;
        timed.fixedEndDate = 3600;
        qmtest::LoadTableRows<TB_ITEM>({row(kPotion, 1, 99), row(kCostume, 2, 1), row(kCashItem, 3, 1),
                                        row(kRoomItem, 4, 1), row(kTicket, 1, 10), timed, row(kKeepsake, 5, 1)});
        auto classify = [](std::uint32_t key, std::uint8_t type, std::uint8_t part, std::uint8_t first) {
            TB_ITEM_CLASSIFY r{};
            r.key = key;
            r.inventoryType = type;
            r.equipSlot = part;
            r.itemKind = first;
            return r;
        };
        // The inventory type chooses the bag: type 0 goes with inventory bag 2 and bank bag 5,
        // type 2 with bank bag 6, and type 13 with inventory bag 13 and bank bag 14. Type 9 has no
        // bank bag, which the drop test relies on.
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({classify(1, 0, 0, 0), classify(2, 2, 11, 0), classify(3, 13, 0, 0),
                                                 classify(4, 9, 0, 0), classify(5, 0, 0, 27)});
        std::vector<TB_ITEM_SCRIPT> scripts;
        for (std::uint32_t key : {kPotion, kCostume, kCashItem, kRoomItem, kTicket, kTimed, kKeepsake}) {
            TB_ITEM_SCRIPT s{};
            s.key = key;
            s.iconName = L"Icon/Item/I" + std::to_wstring(key);
            s.markedText = key == kTimed ? L"Lantern" : L"Thing";
            scripts.push_back(s);
        }
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>(scripts);
        // All boxes share text 1, since the tests tell them apart by id and not by wording.
        std::vector<TB_UI_POPUP> popups;
        for (int id : {51, 327, 328, 330, 331, 37704, 37705, 52010}) {
            TB_UI_POPUP popup{};
            popup.key = static_cast<std::uint16_t>(id);
            popup.titleTextId = 1;
            popup.bodyTextId = 1;
            popups.push_back(popup);
        }
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);
        // The window's own texts are absent from these rows. The missing-text test depends on that
        // and would fail if they were added here.
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(1, L"Confirm"), uitest::TextRow(339, L"Lv {0}"),
                                             uitest::TextRow(18051, L"{0} is gone"), uitest::TextRow(408, L"Take"),
                                             uitest::TextRow(52028, L"Not here"), uitest::TextRow(52035, L"No room"),
                                             uitest::TextRow(52042, L"No swap")});
        inventory->ResetSlots();
        for (int bag : {2, 4, 13}) {
            inventory->GetBag(bag)->SetOpenSlots(0, 0, false);
            inventory->SetBagSlotInfo(bag, 4, 48);
        }
        bank->ResetForPlayStart();
        // Each bank bag starts with the base line count of its tab and 48 positions, one full
        // page. The expansion steps are counted from these base lines.
        for (int bag : {5, 6, 14}) bank->SetBagSlotInfo(bag, BankTabs::kTabs[BankTabs::TabOfBag(bag)].baseLines, 48);
        me().SetLevel(10);
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        // Requests recorded and calls journalled up to this point belong to the set-up. Both lists
        // are cleared last so that a test sees what it caused itself.
        Sent().clear();
        UiMovie::ClearJournal();
    }
    void TearDown() override {
        // Windows 0, 1 and 2 are the inventory, the equipment and the bank. The cast yields null
        // for a dialog of another type, which is then passed over.
        for (int i : {0, 1, 2})
            if (auto* w = dynamic_cast<QuillmarchDialogBase_cl*>(panel->GetDialog(i)); w && w->IsOpen()) w->Close();
        for (int id : Box()->GetOpenBoxIds()) Box()->RemoveMessageBox(id);
        // The client side is let go before the server it is connected to stops.
        qmtest::ResetParserSocket();
        server.Stop();
        // The tables outlive the test, so these rows are taken out again; the expansion rows are
        // included although SetUp does not load them, because single tests do.
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
        qmtest::LoadTableRows<TB_BANK_SLOT_EXTEND>({});
        PlayMessagesTest::TearDown();
    }
    // Plays the load calls the movie would make for the bank, the inventory and the icon manager,
    // giving each a clip of its own as root.
    void Bind() {
        VScaleformMovieInstance* movie = panel->GetMovieInstance();
        ASSERT_NE(movie, nullptr);
        UiMovie::FireExternalInterface(movie, "onLoadBank", {UiMovie::AddClip(UiMovie::Root(movie), "onLoadBank")});
        UiMovie::FireExternalInterface(movie, "onLoadInven", {UiMovie::AddClip(UiMovie::Root(movie), "onLoadInven")});
        UiMovie::FireExternalInterface(movie, "onLoadIconManager",
                                       {UiMovie::AddClip(UiMovie::Root(movie), "IconManager")});
    }
    // Binding comes before opening. It may be called again after a Close, as the tab selection
    // test does, and leaves a window that is already open alone.
    void OpenBank() {
        Bind();
        if (!bank->IsOpen()) bank->Open(nullptr);
    }
    void Fire(const char* name, std::initializer_list<Scaleform::GFx::Value> args) {
        UiMovie::FireExternalInterface(panel->GetMovieInstance(), name, args);
    }
    // Shows a tab and page as the movie's buttons do, with the three redraw
    // frames.
    void Show(int tab, int page) {
        // The movie counts tabs and pages from 1, the dialog from 0, so tab 0 is sent as 1. For
        // page 0 no page call is sent.
        Fire("BankChangeTab", {static_cast<double>(tab + 1)});
        if (page != 0) Fire("BankChangePage", {static_cast<double>(tab + 1), static_cast<double>(page + 1)});
        for (int i = 0; i < 3; ++i) bank->Update(0.016f);
    }
    // The journal entries of one movie function since the last ClearJournal, so the size of the
    // result is the number of calls made.
    static std::vector<UiMovie::JournalEntry> Calls(const char* function) {
        return UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, function);
    }
    // A movie argument may hold a wide or a narrow string. The narrow one is widened byte by byte,
    // which is right for ASCII text; a value that is no string gives an empty text.
    static std::wstring Wide(const Scaleform::GFx::Value& v) {
        if (v.IsStringW()) return v.GetStringW();
        if (v.IsString()) {
            const std::string narrow = v.GetString();
            return std::wstring(narrow.begin(), narrow.end());
        }
        return std::wstring();
    }
    // Returns the socket's own list by reference, so Sent().clear() really empties it. The list is
    // filled on the client side, which lets a test check that nothing was sent without waiting on
    // the server.
    static std::vector<std::pair<std::uint8_t, std::uint8_t>>& Sent() {
        return CPacketParser::GetInstance().GetSocket().m_SentRequests;
    }
    static bool SentAny(std::uint8_t main, std::uint8_t sub) {
        for (const auto& s : Sent())
            if (s.first == main && s.second == sub) return true;
        return false;
    }
    static MessageBoxDialog_cl* Box() { return UIManager::GetInstance().GetMessageBox(); }
    // Waits until n frames are there or the limit of 3000 runs out, then returns every frame since
    // the last ClearFrames, which may be more or fewer than n. The outcome of the wait is dropped,
    // so a shortfall shows in the size of the result.
    std::vector<Bytes> Received(std::size_t n) {
        (void)server.WaitForFrames(n, 3000);
        std::vector<Bytes> out;
        for (const qmloop::ReceivedFrame& f : server.GetFrames()) out.push_back(f.body);
        return out;
    }
    // Gives an empty body when nothing arrived, which is why callers check the size before they
    // index into it. Call ClearFrames before the action, or an earlier frame can satisfy the wait.
    Bytes Last(std::size_t n = 1) {
        const auto frames = Received(n);
        return frames.empty() ? Bytes{} : frames.back();
    }

    qmloop::LoopbackServer server;
    InGamePanel_cl* panel = nullptr;
    BankDialog_cl* bank = nullptr;
    InventoryDialog_cl* inventory = nullptr;
};

// ---- the model ------------------------------------------------------------------------

TEST_F(BankWindow, TheExpansionRowsOfEachTabAndPage) {
    qmtest::LoadTableRows<TB_BANK_SLOT_EXTEND>({Extend(1, 1, 1, 100), Extend(2, 2, 1, 100), Extend(3, 20, 3, kTicket),
                                                Extend(5, 1, 1, 100), Extend(29, 2, 1, 100), Extend(30, 2, 1, 100)});
    OpenBank();
    struct Case {
        const char* name;
        int tab, page;
        int locked;
        std::vector<std::wstring> texts;  // line 3 first
        std::vector<bool> enabled;
        std::vector<std::wstring> icons;
    };
    const Case cases[] = {
        // Lines 3, 2, 1 take steps 2, 1, 0 (no row): level 2 shows 339, 1 none.
        {"tab 0 page 0, base lines only", 0, 0, 2, {L"Lv 2", L"", L"", L""}, {true, true, false, false},
         {L"", L"", L"", L""}},
        // Lines 3 to 0 of page 1 take steps 6, 5, 4 and 3.
        {"tab 0 page 1: the whole page locked and more", 0, 1, 6, {L"", L"", L"", L"Lv 20"}, {false, true, false, false},
         {L"", L"", L"", L"Icon/Item/I8105.png"}},
        {"tab 2 fills nothing whatever the table holds", 2, 0, -28, {L"", L"", L"", L""}, {false, false, false, false},
         {L"", L"", L"", L""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Show(c.tab, c.page);
        // Show already ran redraw frames, so the journal is emptied before the one refresh whose
        // calls are counted.
        UiMovie::ClearJournal();
        bank->RefreshSlotExpandRows();
        const auto expand = Calls("SetSlotExpand");
        ASSERT_EQ(expand.size(), 1u);
        EXPECT_EQ(expand[0].Arg(0).GetNumber(), c.locked);
        const auto texts = Calls("SetSlotExpandText");
        const auto flags = Calls("SetSlotExpandColorEnabled");
        const auto icons = Calls("SetSlotExpandIcon");
        ASSERT_EQ(texts.size(), 1u);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(Wide(texts[0].Arg(i)), c.texts[i]) << i;
            EXPECT_EQ(flags[0].Arg(i).GetBool(), c.enabled[i]) << i;
            EXPECT_EQ(Wide(icons[0].Arg(i)), c.icons[i]) << i;
        }
    }
}

TEST_F(BankWindow, SelectingATabStoresTheSecondNumberAndAClosedRefreshWaits) {
    OpenBank();
    UiMovie::ClearJournal();
    // Bags 5, 6 and 14 are also reached as 16, 17 and 18. The second argument is a position in the
    // bag, and 48 positions make a page: position 10 is on page 0.
    bank->SetSelectTab(5, 10);
    EXPECT_TRUE(Calls("SetSelectTab").empty()) << "tab 0 page 0 is shown already";
    bank->SetSelectTab(16, 3);
    EXPECT_TRUE(Calls("SetSelectTab").empty());
    // Position 50 is past the first 48 and so on page 1, and bag 17 is tab 1. The movie counts
    // from 1 and is called with 2 and 2.
    bank->SetSelectTab(17, 50);
    ASSERT_EQ(Calls("SetSelectTab").size(), 1u);
    EXPECT_EQ(Calls("SetSelectTab")[0].Arg(0).GetNumber(), 2);
    EXPECT_EQ(Calls("SetSelectTab")[0].Arg(1).GetNumber(), 2);
    EXPECT_EQ(bank->GetShownBag(), 17) << "stored after the call; the tab follows the movie's report";
    EXPECT_EQ(bank->GetTab(), 0);
    bank->SetSelectTab(7, 0);
    EXPECT_EQ(bank->GetShownBag(), 17) << "not a bank bag";
    // Bag 16 while tab 1 is shown selects tab 0 and stores 16.
    Show(1, 0);
    UiMovie::ClearJournal();
    bank->SetSelectTab(16, 0);
    ASSERT_EQ(Calls("SetSelectTab").size(), 1u);
    EXPECT_EQ(Calls("SetSelectTab")[0].Arg(0).GetNumber(), 1);
    EXPECT_EQ(bank->GetShownBag(), 16);

    // A refresh handles ten positions a frame, so five frames finish the 48 and the pending mark
    // is gone before the closed window is tried.
    for (int i = 0; i < 5; ++i) bank->Update(0.016f);
    ASSERT_FALSE(bank->IsRefreshPending());
    bank->Close();
    bank->RequestSlotRefresh(false);
    EXPECT_FALSE(bank->IsRefreshPending()) << "closed: nothing to refresh";
    // The argument true marks the refresh even while the window is closed, where false was dropped
    // above.
    bank->RequestSlotRefresh(true);
    EXPECT_TRUE(bank->IsRefreshPending());
    // Tab and page numbers outside 1-3 and 1-8 are ignored.
    OpenBank();
    Show(0, 0);
    Fire("BankChangeTab", {4.0});
    Fire("BankChangePage", {1.0, 9.0});
    EXPECT_EQ(bank->GetTab(), 0);
    EXPECT_EQ(bank->GetPage(), 0);
}

TEST_F(BankWindow, AnswersChangeOnlyTheShownPagesDrawingAndMoneyShowsItsSign) {
    OpenBank();
    Show(0, 0);
    // Bag 16 is the second number of bag 5. With 96 positions its list has two pages, so position
    // 50 exists but is not on the page shown.
    bank->SetBagSlotInfo(16, 6, 96);
    ASSERT_TRUE(bank->SetSlotItem(5, 0, Item(kPotion, 11, 5)));
    ASSERT_TRUE(bank->SetSlotItem(16, 50, Item(kPotion, 12, 5)));  // page 1 of the same list
    EXPECT_EQ(bank->GetSlotRecord(5, 50).serial, 12) << "16 and 5 are one list";
    EXPECT_EQ(bank->FindSlotByServerID(12)->GetOwnerIndex(), 50);
    // Cleared after both items are in, so any call found next comes from the removal.
    UiMovie::ClearJournal();
    bank->RemoveItem(5, 50);
    EXPECT_TRUE(UiMovie::Find(UiMovie::EntryKind::Invoke).empty()) << "a removal off the shown page draws nothing";
    EXPECT_EQ(bank->GetItemSlot(5, 50), nullptr);
    EXPECT_NE(bank->GetItemSlot(5, 0), nullptr);

    // An item with a usage period is told in the chat when it goes.
    ASSERT_TRUE(bank->SetSlotItem(6, 2, Item(kTimed, 13)));
    chat()->ClearLines();
    bank->RemoveItem(6, 2);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0].text, L"Lantern is gone");
    bank->RemoveItem(6, 99);  // outside the list: nothing
    EXPECT_FALSE(bank->SetSlotItem(7, 0, Item(kPotion, 14)));

    // 450 records collect 400; the list follows the server's size.
    bank->SetBagSlotInfo(14, 40, 400);
    EXPECT_EQ(bank->GetBag(18)->GetSlotCount(), 400);
    // One item in each of the 400 positions, written through bag 14 and collected through bag 18,
    // which is the same list. The output has room for 450, so the answer of 400 comes from the
    // items and not from the room.
    for (int p = 0; p < 400; ++p) bank->SetSlotItem(14, p, Item(kCashItem, 1000 + p));
    std::vector<STItemInfo> out(450);
    EXPECT_EQ(bank->CollectBagItems(18, out), 400);
    bank->SetBagSlotInfo(14, 32, 48);
    EXPECT_EQ(bank->GetBag(14)->GetSlotCount(), 48) << "the bank's lists also shrink";
    EXPECT_EQ(bank->GetOpenLines(2), 32);

    UiMovie::ClearJournal();
    // A negative balance is stored as given, and the movie gets it as text with its sign.
    bank->SetBankMoney(-250);
    ASSERT_EQ(Calls("SetBankMoney").size(), 1u);
    EXPECT_EQ(Wide(Calls("SetBankMoney")[0].Arg(0)), L"-250");
    EXPECT_EQ(bank->GetBankMoney(), -250);
}

TEST_F(BankWindow, AMissingWindowTextLeavesTheOthersShown) {
    // Only text 408 (menu entry 0) and none of the eight window texts exist.
    OpenBank();
    UiMovie::ClearJournal();
    bank->SetInvenText();
    const auto calls = Calls("SetInvenText");
    ASSERT_EQ(calls.size(), 1u) << "called with empty texts, not skipped";
    EXPECT_EQ(Wide(calls[0].Arg(0)), L"");
    EXPECT_EQ(std::wstring(bank->GetMenuLabel(0)), L"Take") << "the menu labels still load";
}

TEST_F(BankWindow, TheCompareRefreshTakesTenShownPositionsAFrame) {
    OpenBank();
    Show(0, 0);
    bank->RequestSlotRefresh(true);
    bank->Update(0.016f);
    EXPECT_TRUE(bank->IsRefreshPending());
    EXPECT_EQ(bank->GetRefreshCursor(), 10);
    // The first frame took positions 0 to 9; four more reach 50, past the 48 of the page, which
    // ends the refresh.
    for (int i = 0; i < 4; ++i) bank->Update(0.016f);
    EXPECT_FALSE(bank->IsRefreshPending()) << "48 positions in five frames";
}

TEST_F(BankWindow, TheNpcIsKeptByItsIdAndItsMarkClearedOnClose) {
    Bind();
    auto* npc = static_cast<CNpc*>(VisGame_cl::CreateEntity("CNpc", hkvVec3(10.0f, 0.0f, 0.0f)));
    ASSERT_NE(npc, nullptr);
    npc->SetID(0x310001);
    // The NPC is registered under the same id it carries, since the window keeps the id and not
    // the pointer.
    g_pObjectMng->AppendEntity(0x310001, npc);
    bank->Open(npc);
    EXPECT_EQ(bank->GetNpcId(), 0x310001u);
    EXPECT_TRUE(npc->GetOpenUiFlags() & CNpc::UI_FUNCTION);
    bank->Close();
    EXPECT_FALSE(npc->GetOpenUiFlags() & CNpc::UI_FUNCTION);
    // Toggle data that is no registered NPC is not taken for one.
    STItemInfo notAnNpc = Item(kPotion, 1);
    // Open takes a pointer of no stated kind. An item record passed there is not found among the
    // registered NPCs, so the id becomes 0 and the record is never read as an NPC.
    bank->Open(&notAnNpc);
    EXPECT_EQ(bank->GetNpcId(), 0u);
    bank->Close();
    g_pObjectMng->DestroyAllNpc();
}

// ---- item actions over the socket ------------------------------------------------------

TEST_F(BankWindow, DropsStackMoveAndRefuseByTheTabTable) {
    OpenBank();
    Show(0, 0);
    inventory->SetSlotItem(2, 0, Item(kPotion, 21, 7));
    inventory->SetSlotItem(2, 1, Item(kRoomItem, 22));
    inventory->SetSlotItem(4, 0, Item(kCostume, 23));
    bank->SetSlotItem(5, 3, Item(kPotion, 31, 95));
    bank->SetSlotItem(5, 4, Item(kPotion, 32, 99));
    // 7 onto 95 (maximum 99): a combine of 4.
    ASSERT_TRUE(bank->OnMoveItemIcon(inventory->GetSlot(2, 0), 3));
    Bytes b = Last();
    ASSERT_GE(b.size(), 2u);
    EXPECT_EQ(b[1], 3) << "(8, 3) combine";
    // The count closes the body as two bytes, low byte first, so 4 stands in the last but one and
    // 0 in the last.
    EXPECT_EQ(b.back() | 0, 0);
    EXPECT_EQ(b[b.size() - 2], 4) << "the count that fits";
    // Onto 99: a move (swap).
    server.ClearFrames();
    // The same inventory slot is dropped again: the first drop sent a request, and the items stay
    // where they are until the server answers. A full target leaves nothing to combine, so this
    // becomes a move.
    ASSERT_TRUE(bank->OnMoveItemIcon(inventory->GetSlot(2, 0), 4));
    b = Last();
    ASSERT_GE(b.size(), 16u);
    EXPECT_EQ(b[1], 2);
    // In the move request byte 9 is the target bag and byte 14 the target position.
    EXPECT_EQ(b[9], 5);
    EXPECT_EQ(b[14], 4);
    // A costume (type 2) while tab 0 shows goes to bag 6, not under the mouse.
    server.ClearFrames();
    // The drop points at position 7 of the tab shown, but the item's type leads to bag 6. The
    // position under the mouse means nothing there, so the first empty one is taken.
    ASSERT_TRUE(bank->OnMoveItemIcon(inventory->GetSlot(4, 0), 7));
    b = Last();
    ASSERT_GE(b.size(), 16u);
    EXPECT_EQ(b[9], 6);
    EXPECT_EQ(b[14], 0) << "the first empty slot of bag 6";
    // A cube item fits no bank bag.
    chat()->ClearLines();
    // The refusal happens in the client, with one chat line to tell the player.
    EXPECT_FALSE(bank->OnMoveItemIcon(inventory->GetSlot(2, 1), 5));
    ASSERT_EQ(Lines().size(), 1u);
}

TEST_F(BankWindow, TheShownTooltipFollowsAMoveButNotACombine) {
    OpenBank();
    Show(0, 0);
    inventory->SetSlotItem(2, 0, Item(kPotion, 21, 7));
    bank->SetSlotItem(5, 3, Item(kPotion, 31, 95));
    bank->SetSlotItem(5, 4, Item(kPotion, 32, 99));
    ToolTip_cl tooltip;
    bank->SetToolTip(&tooltip);
    const unsigned state = bank->GetState();
    // The flag marks the tooltip as shown over this window; it is put back together with the old
    // state at the end.
    bank->SetState(state | eDialogState_ToolTipShown);
    // 7 onto 95: a combine, which the tooltip does not follow.
    ASSERT_TRUE(bank->OnMoveItemIcon(inventory->GetSlot(2, 0), 3));
    EXPECT_EQ(tooltip.GetTooltipFlags() & ToolTip_cl::kFlagFollow, 0u);
    // Onto the full stack of 99: a swap, followed to the bank's place.
    ASSERT_TRUE(bank->OnMoveItemIcon(inventory->GetSlot(2, 0), 4));
    EXPECT_NE(tooltip.GetTooltipFlags() & ToolTip_cl::kFlagFollow, 0u);
    EXPECT_EQ(tooltip.GetFollowContainer(), 5);
    EXPECT_EQ(tooltip.GetFollowPosition(), 4);
    // Menu entry 0 moves slot 3 into the inventory: followed from the bank's place.
    EXPECT_TRUE(bank->OnRightMenuClick(3, 0));
    EXPECT_EQ(tooltip.GetFollowContainer(), 5);
    EXPECT_EQ(tooltip.GetFollowPosition(), 3);
    // The tooltip is a local object, so the window has to let go of it before the test function
    // ends.
    bank->SetToolTip(nullptr);
    bank->SetState(state);
}

TEST_F(BankWindow, AGrowthItemNeverStacks) {
    OpenBank();
    Show(1, 0);
    STItemInfo grown = Item(kPotion, 41, 1);
    // A value32 other than 0 makes this a grown item. It has the same id as the potions in the
    // bank, and at 3 of 99 both stacks would have room for it.
    grown.value32 = 5;
    inventory->SetSlotItem(2, 0, grown);
    // Bag 5 is cut to two positions and both are filled, so the one way left would be to stack,
    // which a grown item may not do. Nothing is sent.
    bank->SetBagSlotInfo(5, 2, 2);
    bank->SetSlotItem(5, 0, Item(kPotion, 42, 3));
    bank->SetSlotItem(5, 1, Item(kPotion, 43, 3));
    chat()->ClearLines();
    EXPECT_FALSE(bank->OnMoveItemIcon(inventory->GetSlot(2, 0), -1)) << "a stack exists, but no empty slot";
    EXPECT_EQ(Lines().size(), 1u) << "52035";
    EXPECT_TRUE(Sent().empty());
}

TEST_F(BankWindow, ADoubleClickStacksByTheBagsRule) {
    inventory->Open(nullptr);
    OpenBank();
    STItemInfo grown = Item(kPotion, 51, 2);
    grown.value32 = 1;
    // Position 0 of inventory bags 2 and 4 holds a stack with room. An item from bank bag 6 is
    // combined with that stack, while one from bag 5 passes it by and takes position 1. Bag 13 is
    // empty, so the item from bag 14 gets position 0.
    inventory->SetSlotItem(2, 0, Item(kPotion, 52, 10));
    inventory->SetSlotItem(4, 0, Item(kPotion, 53, 10));
    struct Case {
        const char* name;
        int tab, bag;
        int sub;     // 3 combine, 2 move
        int target;  // inventory position
    };
    const Case cases[] = {
        {"bag 6 looks for a stack first", 1, 6, 3, 0},
        {"bag 5 takes an empty slot", 0, 5, 2, 1},
        {"bag 14 takes an empty slot", 2, 14, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Show(c.tab, 0);
        bank->SetSlotItem(c.bag, 0, grown);
        server.ClearFrames();
        ASSERT_TRUE(bank->OnDoubleClick(0));
        const Bytes b = Last();
        ASSERT_GE(b.size(), 16u);
        EXPECT_EQ(b[1], c.sub);
        EXPECT_EQ(b[14], c.target);
    }
    // A full inventory bag: box 52010.
    for (int p = 0; p < 48; ++p) inventory->SetSlotItem(13, p, Item(kCashItem, 900 + p));
    Show(2, 0);
    bank->SetSlotItem(14, 0, Item(kCashItem, 54));
    EXPECT_FALSE(bank->OnDoubleClick(0));
    EXPECT_TRUE(Box()->IsMessageBoxOpen(52010));
}

TEST_F(BankWindow, ADiscardSendsTheCountAtTheAnswerWithoutAPassword) {
    OpenBank();
    Show(0, 0);
    bank->SetSlotItem(5, 2, Item(kPotion, 61, 9));
    bank->SetSlotItem(5, 3, Item(kKeepsake, 62));
    InventoryDialog_cl::SetTradePasswordState(1);  // a password would be asked in the inventory
    // The result is false although the discard is under way: the icon stays until the box is
    // answered and the server replies.
    EXPECT_FALSE(bank->OnDeleteIcon(2, 0));
    ASSERT_TRUE(Box()->IsMessageBoxOpen(51));
    // The stack shrinks from 9 to 4 while the box is open. The request has to carry 4, so the
    // count is read when the box is answered and not when it opens.
    bank->SetSlotCount(5, 2, 4);
    ASSERT_TRUE(uitest::AnswerBox(51, 0));
    const Bytes b = Last();
    // (8, 5): bag 5, position 2, serial 61, count 4.
    const Bytes expected = {8, 5, 5, 2, 0, 61, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0};
    EXPECT_EQ(b, expected);
    // The password state is static and shared by all inventory windows, so it is put back before
    // anything else runs.
    InventoryDialog_cl::SetTradePasswordState(InventoryDialog_cl::kPasswordSettled);
    chat()->ClearLines();
    EXPECT_FALSE(bank->OnDeleteIcon(3, 0));
    EXPECT_EQ(Lines().size(), 1u) << "52028";
}

TEST_F(BankWindow, TheContextMenuEntries) {
    auto* equipment = panel->GetDialogAs<EquipmentDialog_cl>(1);
    ASSERT_NE(equipment, nullptr);
    OpenBank();
    Show(0, 0);
    bank->SetSlotItem(5, 0, Item(kPotion, 71, 1));
    bank->SetSlotItem(5, 1, Item(kPotion, 72, 5));
    Show(1, 0);
    bank->SetSlotItem(6, 0, Item(kCostume, 73));
    // An open equipment window would allow more entries for the costume, so it is closed for the
    // third case.
    if (equipment->IsOpen()) equipment->Close();
    struct Case {
        const char* name;
        int tab, index;
        std::array<std::uint8_t, 7> states;
    };
    // A state of 0 means the entry is not shown, 1 shown but disabled, 2 enabled. Entry 4 splits a
    // stack, which takes at least two items: a stack of one gets 1, a stack of five gets 2.
    const Case cases[] = {
        {"a stack of one shows entry 4 disabled", 0, 0, {2, 0, 0, 0, 1, 0, 0}},
        {"a stack of five enables it", 0, 1, {2, 0, 0, 0, 2, 0, 0}},
        {"the equipment window closed: entries 0 and 4 at most", 1, 0, {2, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Show(c.tab, 0);
        VUserInterfaceItem* record = bank->GetSlotOnPage(c.index);
        ASSERT_NE(record, nullptr);
        const auto states = bank->ComputeMenuStates(*record);
        for (int i = 0; i < 7; ++i) EXPECT_EQ(states[i], c.states[i]) << i;
    }
    // Entry 4 opens the split box for the slot, entry 0 moves into the
    // inventory's first empty slot.
    Show(0, 0);
    server.ClearFrames();
    // The slot comes first and the menu entry second: slot 1 of the page, entry 0. The request is
    // a move into inventory bag 2, the bag for items of type 0.
    EXPECT_TRUE(bank->OnRightMenuClick(1, 0));
    const Bytes b = Last();
    ASSERT_GE(b.size(), 16u);
    EXPECT_EQ(b[1], 2);
    EXPECT_EQ(b[9], 2);
}

// ---- purchase, line-up and money --------------------------------------------------------

TEST_F(BankWindow, ALinePurchaseByCostKind) {
    // Step 1 costs 1000 in money and asks for level 5. Both limits include their own value, so the
    // cases try 1000 against 999 and level 5 against 4.
    qmtest::LoadTableRows<TB_BANK_SLOT_EXTEND>({Extend(1, 5, 1, 1000)});
    OpenBank();
    struct Case {
        const char* name;
        int tab;
        std::int64_t money;
        int level;
        bool sent;
        int box;
    };
    const Case cases[] = {
        {"money equal to the cost", 0, 1000, 10, true, 0},
        {"one unit less: nothing, no box", 0, 999, 10, false, 0},
        {"tab 1 with its base lines buys step 1 too", 1, 1000, 10, true, 0},
        {"tab 2 buys nothing", 2, 100000, 10, false, 0},
        {"a level equal to the row's goes on", 0, 1000, 5, true, 0},
        {"a level below: box 328", 0, 1000, 4, false, 328},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Show(c.tab, 0);
        inventory->SetMoney(c.money);
        me().SetLevel(static_cast<std::uint8_t>(c.level));
        Sent().clear();
        Fire("onClickBankSlotExpand", {});
        // This reads the client's list of requests, so a purchase that must not happen needs no
        // waiting time.
        EXPECT_EQ(SentAny(8, 15), c.sent);
        if (c.box) EXPECT_TRUE(Box()->IsMessageBoxOpen(c.box));
        // Boxes left open would answer for the next case's check, so they are removed each time.
        for (int id : Box()->GetOpenBoxIds()) Box()->RemoveMessageBox(id);
    }
}

TEST_F(BankWindow, AnItemPaidLineKeepsTheBagOfTheClick) {
    qmtest::LoadTableRows<TB_BANK_SLOT_EXTEND>({Extend(1, 1, 3, kTicket)});
    inventory->SetSlotItem(2, 0, Item(kTicket, 81, 3));
    OpenBank();
    Show(1, 0);
    Fire("onClickBankSlotExpand", {});
    ASSERT_TRUE(Box()->IsMessageBoxOpen(327));
    // Button 0 confirms; button 1 stands for any other. The ticket is still in the bag after it,
    // so the purchase can be tried again.
    ASSERT_TRUE(uitest::AnswerBox(327, 1));
    EXPECT_FALSE(SentAny(8, 15)) << "another button sends nothing";
    Fire("onClickBankSlotExpand", {});
    Show(0, 0);  // a tab switch before the answer
    server.ClearFrames();
    ASSERT_TRUE(uitest::AnswerBox(327, 0));
    // Tab 1 was shown at the click and its bag is 6. Reading the shown bag at the answer would
    // send 5 and widen the wrong tab.
    const Bytes expected = {8, 15, 6};
    EXPECT_EQ(Last(), expected) << "the bag of the click, not the shown one";
    // No cost item: box 330.
    inventory->ClearBag(2);
    Fire("onClickBankSlotExpand", {});
    EXPECT_TRUE(Box()->IsMessageBoxOpen(330));
}

TEST_F(BankWindow, MoneyMovesFollowTheLastButtonAndTheBoxesMaximum) {
    OpenBank();
    // With no money to put in, the deposit button opens box 37704 and still records its direction:
    // mode 1 is into the bank, mode 0 out of it.
    inventory->SetMoney(0);
    Fire("onClickDeposit", {});
    EXPECT_TRUE(Box()->IsMessageBoxOpen(37704));
    EXPECT_EQ(bank->GetMoneyMode(), 1);
    bank->SetBankMoney(500);
    Fire("onClickWithdrawal", {});
    EXPECT_EQ(bank->GetMoneyMode(), 0);
    // The maximum comes from the side the money leaves: the bank's 500 for a withdrawal, the
    // inventory's 300 for a deposit.
    EXPECT_EQ(bank->GetDivideMaximum(), 500);
    inventory->SetMoney(300);
    Fire("onClickDeposit", {});
    EXPECT_EQ(bank->GetDivideMaximum(), 300);
    server.ClearFrames();
    EXPECT_FALSE(bank->OnDivideBoxOK(301)) << "above the box's maximum";
    // Each box takes one answer: its maximum and its move go with it.
    EXPECT_FALSE(bank->IsMoneyBoxPending());
    EXPECT_EQ(bank->GetDivideMaximum(), 0);
    // The refused answer used up the box, so the button is pressed again before each further
    // amount. An amount of 0 is refused as well.
    Fire("onClickDeposit", {});
    EXPECT_FALSE(bank->OnDivideBoxOK(0));
    Fire("onClickDeposit", {});
    EXPECT_TRUE(bank->OnDivideBoxOK(100));
    EXPECT_FALSE(bank->OnDivideBoxOK(100)) << "no box waits";
    // (8, 36): direction 1 (into the bank), amount 100 as 64 bits.
    const Bytes expected = {8, 36, 1, 100, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(Last(), expected);
    EXPECT_EQ(Received(1).size(), 1u) << "the refused amounts sent nothing";
    // The box's confirmation from the movie (window 2, the bank): a number
    // that is no amount in range sends nothing, a fraction is cut.
    for (const double odd : {std::nan(""), 1e300, -1e300, 301.0}) {
        SCOPED_TRACE(odd);
        Fire("onClickDeposit", {});
        Fire("onClickDivideBoxOK", {Scaleform::GFx::Value(odd), Scaleform::GFx::Value(2)});
    }
    Fire("onClickDeposit", {});
    Fire("onClickDivideBoxOK", {Scaleform::GFx::Value(100.9), Scaleform::GFx::Value(2)});
    const auto frames = Received(2);
    // Frame 0 is the deposit made before the loop and frame 1 the fraction, cut from 100.9 to 100.
    // Frames arrive in the order sent, so a request from one of the odd numbers would stand
    // between them.
    ASSERT_EQ(frames.size(), 2u) << "only the fraction went out";
    EXPECT_EQ(frames[1], expected);
}

TEST_F(BankWindow, TheLineUpWaitsForNoDrag) {
    OpenBank();
    Show(2, 0);
    Fire("BankRangeClick", {});
    ASSERT_TRUE(Box()->IsMessageBoxOpen(331));
    // No icon is being dragged here, so the confirmed box sends the request at once, with bag 14
    // of the tab shown as its one value.
    server.ClearFrames();
    ASSERT_TRUE(uitest::AnswerBox(331, 0));
    const Bytes expected = {8, 37, 14};
    EXPECT_EQ(Last(), expected);
}

}  // namespace
}  // namespace bank_window_test

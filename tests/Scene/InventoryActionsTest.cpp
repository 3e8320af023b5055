// The inventory's actions: item use by the double click (partner windows,
// classify dispatch, the named flows), the trade password over the socket,
// drag and drop and hover, the context menu's entries and choices, the
// information and name-change popups and the costume extraction window.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "Combat/CMySkillList.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "LoopbackServer.h"
#include "Manager/CPhotoManager.h"
#include "Manager/CBattleArenaManager.h"
#include "Manager/CLeagueManager.h"
#include "Manager/CServerOptionManager.h"
#include "Manager/CSharePointManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "PlayMessagesFixture.h"
#include "Script/ScriptHookJournal.h"
#include "Support/ParserSocket.h"
#include "Support/TableRows.h"
#include "System/CGameServerTimeManager.h"
#include "System/General.h"
#include "Table/Rows/TB_COSTUME_EXTRACTION.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_PACKAGE.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_COSTUMESET.h"
#include "Table/Rows/TB_EQUALIZER_INFO.h"
#include "Table/Rows/TB_GESTURE.h"
#include "Table/Rows/TB_ITEM_INFORMATION.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_REINFORCE.h"
#include "Table/Rows/TB_SOCKET.h"
#include "Table/Rows/TB_ITEM_TITLE_VALUE.h"
#include "Table/Rows/TB_RANDOM_GET_GROUP.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "UI/Dialog/Craft/ExtractionDialog_cl.h"
#include "UI/Dialog/Craft/RandomOptionChangeDlg_cl.h"
#include "UI/Dialog/Craft/SoulStoneManagementDialog_cl.h"
#include "UI/Dialog/Craft/UpgradeDialog_cl.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Items/BankDialog_cl.h"
#include "UI/Dialog/Items/CubeInventoryDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Guild/LeagueInventoryDialog_cl.h"
#include "UI/Dialog/Items/ItemFixingDialog_cl.h"
#include "UI/Dialog/Items/ItemSealingDialog_cl.h"
#include "UI/Dialog/Items/ItemInfoDialog_cl.h"
#include "UI/Dialog/Shop/PackageRandomBoxDialog_cl.h"
#include "UI/Dialog/Community/MailWriteDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Shop/PersonalTradeDialog_cl.h"
#include "UI/Dialog/Shop/ExchangeDialog_cl.h"
#include "UI/Dialog/Shop/NameChangeDialog_cl.h"
#include "UI/Dialog/Shop/PersonalShopDialog_cl.h"
#include "UI/Dialog/Shop/GachaDialogs_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/VUserInterfaceHandler.h"
#include "UiMovie/UiMovieJournal.h"
#include "Win32/Process.h"
#include "Win32/Shell.h"
#include "Engine/VisWorldGeometry.h"
#include "Manager/CBoosterEffectManager.h"
#include "Network/Records/MissionRecords.h"
#include "Scene/GameWorldManager.h"
#include "Scene/WorldResourceHandler.h"
#include "Table/Rows/TB_BOOSTER.h"
#include "Table/Rows/TB_BUFF.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_NAMEFILTER.h"
#include "Network/Records/LeagueRecords.h"
#include "Table/Rows/TB_SOCIAL_ITEM.h"

namespace inventory_actions_test {
namespace {

using playmsgtest::PlayMessagesTest;
using qmloop::Bytes;

// An id alone decides nothing about behaviour. SetUp gives the item row a classify number, and the
// classify row's use type picks the path a double click takes: 7001 goes to classify 71, whose use
// type is 116. ItemRow also uses the id as the script key, so a new id needs an item row, a
// classify row and a script row before its name can show.
constexpr std::uint32_t kPotion = 7001;      // plain use, stacks of 99
constexpr std::uint32_t kCostumeOnly = 7002;  // costume kind 3, bag 4
constexpr std::uint32_t kGear141 = 7003;
constexpr std::uint32_t kGear101 = 7004;
constexpr std::uint32_t kPointItem = 7005;  // 10 points
constexpr std::uint32_t kCubeBox = 7006;
constexpr std::uint32_t kDatedBox = 7007;  // group 300, ends 2026-12-20
constexpr std::uint32_t kCostume = 7008;   // part 11, bag 4
constexpr std::uint32_t kPackage = 7009;   // never usable
constexpr std::uint32_t kCharm = 7010;     // stack 1, bind type 2, no discard
constexpr std::uint32_t kInfoItem = 7011;
constexpr std::uint32_t kRename = 7012;
constexpr std::uint32_t kLeagueRename = 7013;
// kMain's item row carries costume set 500 and extraction row 600. The two pieces carry neither;
// they belong to the set because the set row loaded by the extraction fixture lists their ids.
constexpr std::uint32_t kMain = 7101;  // the set's main costume
constexpr std::uint32_t kPieceA = 7102;
constexpr std::uint32_t kPieceB = 7103;
// Shares classify 82 and extraction row 600 with kMain but keeps costumeSetId 0, so a difference
// between the two in the extraction window comes from the set alone.
constexpr std::uint32_t kLoose = 7104;  // a costume without a set
constexpr std::uint32_t kCostumeB = 7105;  // another costume of part 11

// Fields not named here stay at their defaults, which tests rely on, for example for durability.
// The serial is what tells two stacks of one id apart, and it comes back in request frames as
// eight bytes, low byte first: 501 is 0x1F5 and reads 0xF5, 1, then zeros.
STItemInfo Item(std::uint32_t id, std::int64_t serial, std::uint16_t count = 1) {
    STItemInfo item;
    item.itemId = static_cast<std::int32_t>(id);
    item.serial = serial;
    item.count = count;
    return item;
}

// The row starts zeroed, so a test sets just the columns its case is about. A stack limit of 1,
// the default, also removes the divide entry from the menu.
TB_ITEM ItemRow(std::uint32_t key, std::uint32_t classify, std::uint16_t stack = 1) {
    TB_ITEM r{};
    r.key = key;
    r.classifyId = classify;
    r.stackLimit = stack;
    r.scriptId = key;
    return r;
}

// The type picks the use path and the part picks the equipment slot. The bag column is not the
// container number used with SetSlotItem: rows with 0 normally sit in container 2 and costume rows
// with 2 in container 4. Passing 0 for the places, as the package row does, makes the item
// unusable, which the menu shows as a disabled use entry.
TB_ITEM_CLASSIFY ClassifyRow(std::uint32_t key, std::uint8_t type, std::uint8_t bag, std::uint8_t part = 0,
                             std::uint8_t places = 0xFF) {
    TB_ITEM_CLASSIFY r{};
    r.key = key;
    r.useType = type;
    r.inventoryType = bag;
    r.equipSlot = part;
    r.placeFlags = places;
    return r;
}

// One icon name serves all rows, so a test of an icon list can count paths but not tell items
// apart. The name is what the message boxes insert, as in "Discard <Thing>?".
TB_ITEM_SCRIPT Script(std::uint32_t key, const wchar_t* name) {
    TB_ITEM_SCRIPT r{};
    r.key = key;
    r.iconName = L"Icon/Item/X";
    r.markedText = name;
    return r;
}

// Drives the windows of the real panel and watches requests in two places. The socket's list of
// (main, sub) pairs is filled on the client side and shows at once whether something was sent; the
// loopback server's frames arrive later and show the bytes. Tables, managers and the player are
// shared between tests, so whatever a test changes in them has to be put back.
class InventoryActions : public PlayMessagesTest {
protected:
    // The tables have to be loaded before items are placed, and the socket is connected near the
    // end. The request list and the movie journal are cleared last, so that nothing done during
    // setup counts as an effect of the test.
    void SetUp() override {
        PlayMessagesTest::SetUp();
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        inventory = panel->GetDialogAs<InventoryDialog_cl>(0);
        equipment = panel->GetDialogAs<EquipmentDialog_cl>(1);
        ASSERT_TRUE(inventory && equipment);
        TB_ITEM costumeOnly = ItemRow(kCostumeOnly, 72);
        // The bank test depends on service kind 3: with the bank open a double click on this item
        // counts as handled, yet no move is sent.
        costumeOnly.serviceKind = 3;
        TB_ITEM point = ItemRow(kPointItem, 75);
        point.effectValue = 10;
        TB_ITEM dated = ItemRow(kDatedBox, 77);
        dated.useValue = 300;
        TB_ITEM charm = ItemRow(kCharm, 80);
        // These two values make the charm the refusing item of the tests: its bind entry is
        // hidden, its discard entry is disabled, and dropping it outside opens no box.
        charm.tradeKind = 2;
        charm.setMembership = 3;
        TB_ITEM main = ItemRow(kMain, 82);
        main.costumeSetId = 500;
        main.extractionId = 600;
        TB_ITEM loose = ItemRow(kLoose, 82);
        loose.extractionId = 600;
        TB_ITEM potion = ItemRow(kPotion, 71, 99);
        // Matters to the market entry. A stack made by Item() leaves its durability at the
        // default, below this maximum, and is refused with box 3067; a stack given durability 100
        // goes on to the password.
        potion.maxDurability = 100;  // maximum durability
        qmtest::LoadTableRows<TB_ITEM>({potion, costumeOnly, ItemRow(kGear141, 73), ItemRow(kGear101, 74), point,
                                        ItemRow(kCubeBox, 76), dated, ItemRow(kCostume, 72), ItemRow(kPackage, 79),
                                        charm, ItemRow(kInfoItem, 81), ItemRow(kRename, 83), ItemRow(kLeagueRename, 84),
                                        main, ItemRow(kPieceA, 82), ItemRow(kPieceB, 82), loose, ItemRow(kCostumeB, 72), ItemRow(9301, 71),
                                        ItemRow(9302, 71), ItemRow(9303, 71)});
        // The arguments are key, use type, bag, part and places. Parts 141 and 101 lead gear to
        // slots 4 and 5 or to slots 10 to 12. Classifies 72 and 82 share a use type and differ in
        // part, 11 against 12, which is what makes a drop of one costume on the other a misfit.
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>(
            {ClassifyRow(71, 116, 0), ClassifyRow(72, 1, 2, 11), ClassifyRow(73, 2, 0, 141), ClassifyRow(74, 2, 0, 101),
             ClassifyRow(75, 12, 0), ClassifyRow(76, 94, 0), ClassifyRow(77, 55, 0), ClassifyRow(79, 53, 0, 0, 0),
             ClassifyRow(80, 0, 0), ClassifyRow(81, 78, 0), ClassifyRow(82, 1, 2, 12), ClassifyRow(83, 65, 0),
             ClassifyRow(84, 66, 0)});
        std::vector<TB_ITEM_SCRIPT> scripts;
        for (std::uint32_t key : {kPotion, kCostumeOnly, kGear141, kGear101, kPointItem, kCubeBox, kDatedBox, kCostume,
                                  kPackage, kCharm, kInfoItem, kRename, kLeagueRename, kMain, kPieceA, kPieceB, kLoose, kCostumeB,
                                  9301u, 9302u, 9303u})
            scripts.push_back(Script(key, key == kRename ? L"Name Ticket" : L"Thing"));
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>(scripts);
        // The group has an end date and no time of day. The box test shows that the whole last day
        // counts, so the end falls at the following midnight in local time.
        TB_RANDOM_GET_GROUP group{};
        group.key = 300;
        group.expiryFlag = 1;
        group.endYear = 2026;
        group.endMonth = 12;
        group.endDay = 20;
        qmtest::LoadTableRows<TB_RANDOM_GET_GROUP>({group});
        // A box needs its row here before it can open. Loading rows replaces the table, so a test
        // that loads its own popups loses this list and must name all the boxes it expects.
        std::vector<TB_UI_POPUP> popups;
        for (int id : {29117, 45301, 45302, 52087, 49734, 49728, 49730, 49724, 49732, 51, 2156, 2153, 2155, 2157, 2169,
                       3067, 1132, 49621, 18069, 21038, 18085, 18086, 458, 464, 6026, 344}) {
            TB_UI_POPUP popup{};
            popup.key = static_cast<std::uint16_t>(id);
            popup.titleTextId = 1;
            popup.bodyTextId = 1;
            popups.push_back(popup);
        }
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);
        inventory->ResetSlots();
        for (int bag : {2, 4, 13}) {
            inventory->GetBag(bag)->SetOpenSlots(0, 0, false);  // bags of earlier tests never shrink
            // One page is 48 slots, so these bags hold a single page. Tests about pages raise the
            // bag to 144 slots themselves.
            inventory->SetBagSlotInfo(bag, 4, 48);
        }
        // A starting point for tests that are not about the password. The password tests set 0, 1
        // or 3 themselves before they start a check.
        inventory->SetTradePasswordState(2);
        CServerOptionManager::GetInstance().Clear();
        CBattleArenaManager::GetInstance().SetMatchingState(0);
        ScriptHookJournal::Clear();
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        Sent().clear();
        UiMovie::ClearJournal();
    }
    // Windows are closed while their items and rows still exist, because closing is what releases
    // locks on bag slots. The null-tolerant cast and the IsOpen check let the list name windows
    // that a given test did not open. The tables are emptied only after the socket and the server
    // are down.
    void TearDown() override {
        for (int i : {2, 5, 7, 50, 53, 65, 67, 68, 76, 84, 89, 105, 31, 64, 39, 62})
            if (auto* w = dynamic_cast<QuillmarchDialogBase_cl*>(panel->GetDialog(i)); w && w->IsOpen()) w->Close();
        CBattleArenaManager::GetInstance().SetMatchingState(0);
        CServerOptionManager::GetInstance().Clear();
        InventoryDialog_cl::SetTradePasswordState(InventoryDialog_cl::kPasswordSettled);
        // Done only when ShopWindow put the window there, so a shop window that was already in the
        // panel stays.
        if (putShopWindow) (void)panel->RemoveInGameUI(PersonalShopDialog_cl::kWindowIndex);
        qmtest::ResetParserSocket();
        server.Stop();
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
        qmtest::LoadTableRows<TB_RANDOM_GET_GROUP>({});
        qmtest::LoadTableRows<TB_ITEM_INFORMATION>({});
        qmtest::LoadTableRows<TB_ITEM_COSTUMESET>({});
        qmtest::LoadTableRows<TB_COSTUME_EXTRACTION>({});
        PlayMessagesTest::TearDown();
    }
    // Returns the socket's own list by reference, so Sent().clear() empties the real record and a
    // later check sees just what followed.
    static std::vector<std::pair<std::uint8_t, std::uint8_t>>& Sent() {
        return CPacketParser::GetInstance().GetSocket().m_SentRequests;
    }
    // Looks for the pair anywhere in the list, not only at its end. A check that something was not
    // sent is therefore meaningful only after the list was cleared at the right moment.
    static bool SentAny(std::uint8_t main, std::uint8_t sub) {
        for (const auto& s : Sent())
            if (s.first == main && s.second == sub) return true;
        return false;
    }
    static MessageBoxDialog_cl* Box() { return UIManager::GetInstance().GetMessageBox(); }
    static bool BoxOpen(int id) { return Box()->IsMessageBoxOpen(id); }
    static void CloseBoxes() {
        for (int id : Box()->GetOpenBoxIds()) Box()->RemoveMessageBox(id);
    }
    // The text is that of the whole logged call, so it includes the function name and its
    // arguments. Tests use this both ways: they search it for a message, or for "OpenMessageBox"
    // to see that a box without a known id opened. It returns an older box's text unless the
    // journal was cleared first.
    static std::string LastBoxText() {
        const auto calls = UiMovie::Calls(uitest::MessageBoxHostMovie(), "OpenMessageBox");
        return calls.empty() ? std::string() : calls.back().text;
    }
    // Waits a bounded time for n frames and then returns the bodies of all frames held, which can
    // be more or fewer than n. The server keeps frames until ClearFrames, so a test clears them
    // before the action and reads the last one after it.
    std::vector<Bytes> Received(std::size_t n) {
        (void)server.WaitForFrames(n, 3000);
        std::vector<Bytes> out;
        for (const qmloop::ReceivedFrame& f : server.GetFrames()) out.push_back(f.body);
        return out;
    }
    // The window set has no shop window of its own: one is put under 35 for
    // the test and taken away after it.
    PersonalShopDialog_cl* ShopWindow() {
        // An existing window is reused and leaves putShopWindow false; the flag is set only after
        // the panel accepted the new one.
        auto* shop = panel->GetDialogAs<PersonalShopDialog_cl>(PersonalShopDialog_cl::kWindowIndex);
        if (shop) return shop;
        shop = new PersonalShopDialog_cl();
        if (!panel->SetInGameUI(PersonalShopDialog_cl::kWindowIndex, shop)) return nullptr;
        putShopWindow = true;
        return shop;
    }
    template <class T>
    T* Open(int index, void* data = nullptr) {
        // The window is returned even when its Open refused, so callers that depend on it check
        // IsOpen. A window that is already open is not opened again, and the data is then ignored.
        // The fixing and sealing windows need their material slot as data.
        auto* window = panel->GetDialogAs<T>(index);
        EXPECT_NE(window, nullptr) << index;
        if (window && !window->IsOpen()) window->Open(data);
        return window;
    }
    void BindInventory() {
        // Stands in for the movie reporting that its inventory and icon clips are loaded. The
        // password popup, the tabs and the right-click menu are driven after this step.
        VScaleformMovieInstance* movie = panel->GetMovieInstance();
        UiMovie::FireExternalInterface(movie, "onLoadInven", {UiMovie::AddClip(UiMovie::Root(movie), "onLoadInven")});
        UiMovie::FireExternalInterface(movie, "onLoadIconManager",
                                       {UiMovie::AddClip(UiMovie::Root(movie), "IconManager")});
    }
    // Shows a tab as the movie's tab buttons do (0 bag 2, 1 bag 4, 2 bag 13).
    void ShowBag(int tab) {
        BindInventory();
        // Opens the inventory only when it is closed, so a second call just changes the tab. The
        // movie counts tabs from 1: ShowBag(1) sends 2.0 and shows bag 4. The index passed to
        // OnDoubleClick afterwards is read against the tab shown.
        if (!inventory->IsOpen()) inventory->Open(nullptr);
        UiMovie::FireExternalInterface(panel->GetMovieInstance(), "InvenChangeTab", {static_cast<double>(tab + 1)});
    }
    static bool JournalHas(const std::string& line) {
        for (const std::string& l : ScriptHookJournal::Lines())
            if (l == line) return true;
        return false;
    }
    void Options(bool passwordSwitch, bool market) {
        // All other options are 0, because the array starts zeroed and Load takes the complete
        // set. Option 1 is the trade password switch and option 11 the market.
        std::array<std::uint8_t, CServerOptionManager::kOptionCount> values{};
        values[1] = passwordSwitch ? 1 : 0;
        values[11] = market ? 1 : 0;
        CServerOptionManager::GetInstance().Load(values);
    }

    qmloop::LoopbackServer server;
    InGamePanel_cl* panel = nullptr;
    InventoryDialog_cl* inventory = nullptr;
    EquipmentDialog_cl* equipment = nullptr;
    bool putShopWindow = false;
};

// ---- Item use ----------------------------------------------------------------------

TEST_F(InventoryActions, TheBankTakesEveryItemButASecondListPieceAndTheArenaRefusesEquipmentFirst) {
    // With the bank open, the same double click that would use the potion (8, 17) becomes a move
    // (8, 2). The costume in bag 4 has service kind 3 and is left where it is.
    inventory->SetSlotItem(2, 0, Item(kPotion, 11, 5));
    inventory->SetSlotItem(2, 1, Item(kGear141, 12));
    inventory->SetSlotItem(4, 0, Item(kCostumeOnly, 13));
    Open<BankDialog_cl>(2)->SetBagSlotInfo(5, 2, 48);
    EXPECT_TRUE(inventory->OnDoubleClick(0));
    EXPECT_TRUE(SentAny(8, 2)) << "the bank takes it: a move into bank bag 5";
    EXPECT_FALSE(SentAny(8, 17)) << "no use";
    ShowBag(1);
    Sent().clear();
    EXPECT_TRUE(inventory->OnDoubleClick(0)) << "handled, not moved";
    EXPECT_FALSE(SentAny(8, 2));
    // Equipment during an arena matching: box 29117 alone, bank or not.
    ShowBag(0);
    // The matching check comes before the bank. Slot 1 holds gear, so the click is refused with a
    // false result even though the bank is still open and could take it.
    CBattleArenaManager::GetInstance().SetMatchingState(1);
    EXPECT_FALSE(inventory->OnDoubleClick(1));
    EXPECT_TRUE(BoxOpen(29117));
    EXPECT_TRUE(ScriptHookJournal::Lines().empty());
    EXPECT_FALSE(SentAny(8, 2));
}

// The clicked pieces stay in the bag because no server answer moves them, so one slot can be
// clicked again and again while the equipment around it changes.
TEST_F(InventoryActions, GearGoesToTheSecondSlotsAsTheEquipmentWindowDecides) {
    inventory->SetSlotItem(2, 0, Item(kGear141, 21));
    inventory->SetSlotItem(2, 1, Item(kGear101, 22));
    // Clears both records, clicks, and reads the destination from the move request: the container
    // at byte 9 and the slot in bytes 14 and 15, low byte first. For a move to slot 5 those two
    // bytes are 5 and 0.
    const auto moveTarget = [&](int slot) {
        Sent().clear();
        server.ClearFrames();
        EXPECT_TRUE(inventory->OnDoubleClick(slot));
        const auto frames = Received(1);
        if (frames.empty() || frames.back().size() < 12) return -1;
        const Bytes& b = frames.back();
        EXPECT_EQ(b[0], 8);
        EXPECT_EQ(b[1], 2);
        EXPECT_EQ(b[9], 1) << "into the gear list";
        return b[14] | (b[15] << 8);
    };
    equipment->SetItem(1, 4, Item(kGear141, 31));
    equipment->SetItem(1, 10, Item(kGear101, 32));
    Open<EquipmentDialog_cl>(1);
    EXPECT_EQ(moveTarget(0), 5) << "4 filled, 5 empty";
    EXPECT_EQ(moveTarget(1), 10) << "the open window knows only the 4 -> 5 rule";
    // Closing the window hands the choice to the inventory's own rule, which walks slots 10, 11
    // and 12. Slot 10 holds serial 32, so the answer is 11; once serial 33 fills 11, the answer is
    // 12.
    equipment->Close();
    EXPECT_EQ(moveTarget(1), 11);
    equipment->SetItem(1, 11, Item(kGear101, 33));
    EXPECT_EQ(moveTarget(1), 12);
}

TEST_F(InventoryActions, APartnerWindowTakesThePotionAndTheDispatchStillUsesIt) {
    inventory->SetSlotItem(2, 3, Item(kPotion, 41, 5));
    inventory->SetSlotItem(2, 4, Item(kPotion, 42, 5));
    // The second potion stack is just the material that the fixing window needs to open. The click
    // on position 3 is offered to that window first; its refusal does not end the click, which
    // goes on to the ordinary use.
    auto* fixing = Open<ItemFixingDialog_cl>(67, inventory->GetSlot(2, 4));
    ASSERT_TRUE(fixing->IsOpen()) << "opened with its material";
    EXPECT_TRUE(inventory->OnDoubleClick(3));
    EXPECT_TRUE(fixing->GetTarget().IsEmpty()) << "a potion is not broken: the window refuses it";
    const auto frames = Received(1);
    ASSERT_FALSE(frames.empty());
    // (8, 17): bag 2, position 3, serial 41, the final 1.
    const Bytes expected = {8, 17, 2, 3, 0, 41, 0, 0, 0, 0, 0, 0, 0, 1};
    // The position takes two bytes and the serial eight, both low byte first. The stack's count of
    // 5 does not appear, since one use names the item and not an amount.
    EXPECT_EQ(frames.back(), expected);
}

// The item adds 10 points. From 195 the sum would be 205, which is too many; at 200 the gauge is
// already full; from 100 it reaches 110 and the use is sent. With 200 points and a running bonus
// the bonus message wins, so the bonus is checked first, and it is the one refusal that returns
// false.
TEST_F(InventoryActions, PointItemsRefuseInTheirOrder) {
    inventory->SetSlotItem(2, 0, Item(kPointItem, 51, 3));
    struct Case {
        int points, bonus;
        bool result;
        const char* body;
        bool sent;
    };
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(21035, L"bonus running"), uitest::TextRow(21037, L"too many"),
                                         uitest::TextRow(21041, L"full")});
    for (const Case& c : {Case{195, 0, true, "too many", false}, Case{200, 0, true, "full", false},
                          Case{200, 5, false, "bonus running", false}, Case{100, 0, true, "", true}}) {
        // The boxes, the movie journal and the request list are emptied in each round; otherwise
        // the text or request of the round before would satisfy the check.
        CloseBoxes();
        UiMovie::ClearJournal();
        Sent().clear();
        me().SetItemPoint(c.points);
        me().SetItemBonusPoint(c.bonus);
        EXPECT_EQ(inventory->OnDoubleClick(0), c.result) << c.points;
        if (*c.body) EXPECT_NE(LastBoxText().find(c.body), std::string::npos) << c.points << LastBoxText();
        EXPECT_EQ(SentAny(8, 17), c.sent) << c.points;
    }
}

TEST_F(InventoryActions, RandomBoxesNeedRoomAndAnOpenDate) {
    inventory->SetSlotItem(2, 0, Item(kCubeBox, 61));
    inventory->SetSlotItem(2, 1, Item(kDatedBox, 62));
    // The cube inventory has no free slot: box 45301, handled.
    if (auto* cube = panel->GetDialogAs<CubeInventoryDialog_cl>(52)) cube->SetOpenSlots(11, 0, 0);
    EXPECT_TRUE(inventory->OnDoubleClick(0));
    EXPECT_TRUE(BoxOpen(45301));
    // The dated box ends at midnight after 2026-12-20, local time (UTC+9).
    const char* previous = std::getenv("TZ");
    // Copied into a string because setenv may invalidate the pointer getenv returned. The old
    // pointer is used afterwards only to tell whether the variable was set at all.
    const std::string saved = previous ? previous : "";
    // The sign in a POSIX zone is reversed, so "JST-9" is nine hours ahead of UTC. The end date is
    // read in local time; without a fixed zone the result would depend on the machine.
    setenv("TZ", "JST-9", 1);
    tzset();
    // Midnight at the start of 2026-12-21 in UTC+9 is 15:00 on the 20th in UTC. One second later
    // the box is refused with 45302, while at exactly this second it still opens, so the end
    // itself is inside the period.
    const std::int64_t end = 1797778800;  // 2026-12-20 15:00:00 UTC
    CGameServerTimeManager::GetInstance().m_i64ServerTime = end + 1;
    CloseBoxes();
    EXPECT_TRUE(inventory->OnDoubleClick(1));
    EXPECT_TRUE(BoxOpen(45302));
    CloseBoxes();
    CGameServerTimeManager::GetInstance().m_i64ServerTime = end;
    ScriptHookJournal::Clear();
    EXPECT_FALSE(inventory->OnDoubleClick(1)) << "the gacha window opens on it";
    EXPECT_FALSE(BoxOpen(45302));
    auto* gacha = panel->GetDialogAs<GachaUseDialog_cl>(GachaUseDialog_cl::kWindowIndex);
    ASSERT_NE(gacha, nullptr);
    // The gacha window keeps the serial of the item it was opened for, not its position.
    EXPECT_EQ(gacha->GetUseItem(), 62);
    // The server time and the time zone belong to the whole process, so both are put back for the
    // tests that follow. The second tzset makes the restored zone take effect.
    CGameServerTimeManager::GetInstance().m_i64ServerTime = 0;
    if (previous) setenv("TZ", saved.c_str(), 1); else unsetenv("TZ");
    tzset();
}

TEST_F(InventoryActions, TheRepairDiscountTruncatesTheProduct) {
    // The discount is truncated, not the remaining price: 1001 * 0.25 is 250.25, cut to 250, and
    // 1001 - 250 is 751. Truncating 1001 * 0.75 would give 750 instead. A rate of 1.5 would give
    // 100 - 150 = -50, which is held at 0.
    EXPECT_EQ(InventoryDialog_cl::DiscountedRepairCost(1001, 0.25f), 751);
    EXPECT_EQ(InventoryDialog_cl::DiscountedRepairCost(1001, 0.0f), 1001);
    EXPECT_EQ(InventoryDialog_cl::DiscountedRepairCost(100, 1.5f), 0) << "never below 0";
}

TEST_F(InventoryActions, AUseBoxNamesItsItemBySerialAcrossATabSwitch) {
    // The use type becomes 80, which asks with box 344 before the use. Replacing the classify
    // table also drops the rows of the other items, which this test does not need.
    TB_ITEM_CLASSIFY confirm = ClassifyRow(71, 80, 0);
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({confirm});
    inventory->SetSlotItem(2, 7, Item(kPotion, 71, 2));
    // Same id and same position as the stack in bag 2, with another serial. If the answer were
    // resolved by position in the bag now shown, serial 72 would be sent.
    inventory->SetSlotItem(4, 7, Item(kPotion, 72, 2));
    EXPECT_TRUE(inventory->OnDoubleClick(7));
    ASSERT_TRUE(BoxOpen(344));
    ShowBag(1);  // the player looks at another bag meanwhile
    ASSERT_TRUE(uitest::AnswerBox(344, 0));
    const auto frames = Received(1);
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.back(), (Bytes{8, 17, 2, 7, 0, 71, 0, 0, 0, 0, 0, 0, 0, 1})) << "bag 2's item, not bag 4's";
    // An item gone before the answer is not used.
    ShowBag(0);
    EXPECT_TRUE(inventory->OnDoubleClick(7));
    // The box stays open while its item disappears. The answer looks the serial up again, finds
    // nothing and sends no use.
    inventory->EmptySlot(2, 7, false);
    Sent().clear();
    ASSERT_TRUE(uitest::AnswerBox(344, 0));
    EXPECT_FALSE(SentAny(8, 17));
}

// A skill-slot item asks while fewer than four skill-slot lines are open; the
// first button sends its place in the bag as (6, 118), found again by serial.
TEST_F(InventoryActions, ASkillSlotItemAsksUntilFourLinesAreOpen) {
    // Use type 74 leads to the skill-slot question. The number of open lines is read from the
    // current skill set when the item is clicked, so the test sets it directly.
    constexpr std::uint32_t kSkillSlotItem = 7024;
    qmtest::LoadTableRows<TB_ITEM>({ItemRow(kSkillSlotItem, 88)});
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({ClassifyRow(88, 74, 0)});
    TB_UI_POPUP question{};
    question.key = 891;
    question.titleTextId = 1;
    question.bodyTextId = 1;
    qmtest::LoadTableRows<TB_UI_POPUP>({question});
    CMySkillList& skills = CMySkillList::GetInstance();
    skills.CreateSkillSets();
    const int previousSet = skills.GetCurrentSkillSet();
    // Set 0 is made current so that the set changed below is the one the check reads. The old
    // choice and the old line count are kept, because the skill list is shared with other tests.
    skills.SetCurrentSkillSet(0);
    ClassFormSkillSet* set = skills.GetSkillSet(0);
    ASSERT_NE(set, nullptr);
    const std::uint16_t previousLines = set->extensionCount;
    inventory->SetSlotItem(2, 9, Item(kSkillSlotItem, 501));
    ShowBag(0);
    // Four lines open: nothing asked, nothing sent, the click is handled.
    set->extensionCount = 4;
    CloseBoxes();
    Sent().clear();
    EXPECT_TRUE(inventory->OnDoubleClick(9));
    EXPECT_FALSE(BoxOpen(891));
    EXPECT_TRUE(Sent().empty());
    // Three lines: the question; the second button sends nothing.
    set->extensionCount = 3;
    EXPECT_TRUE(inventory->OnDoubleClick(9));
    ASSERT_TRUE(BoxOpen(891));
    ASSERT_TRUE(uitest::AnswerBox(891, 1));
    EXPECT_TRUE(Sent().empty());
    // The first button: the item's place now, after a tab switch.
    EXPECT_TRUE(inventory->OnDoubleClick(9));
    ShowBag(1);
    server.ClearFrames();
    ASSERT_TRUE(uitest::AnswerBox(891, 0));
    const auto frames = Received(1);
    ASSERT_FALSE(frames.empty());
    // This request carries only the position, as two bytes. It has neither bag nor serial, so the
    // position must be looked up at the moment of the answer.
    EXPECT_EQ(frames.back(), (Bytes{6, 118, 9, 0}));
    // The item gone before the answer: nothing.
    ShowBag(0);
    EXPECT_TRUE(inventory->OnDoubleClick(9));
    inventory->EmptySlot(2, 9, false);
    Sent().clear();
    ASSERT_TRUE(uitest::AnswerBox(891, 0));
    EXPECT_FALSE(SentAny(6, 118));
    set->extensionCount = previousLines;
    skills.SetCurrentSkillSet(previousSet);
}

// A personal shop licence: refused while the own shop runs (3071), outside a
// shop zone (52438) and beside a stand (52439); else it asks 3063, whose first button opens the own
// shop on the licence found again by its serial and disables its slot.
TEST_F(InventoryActions, AShopLicenceOpensTheOwnShopOnlyInAShopZone) {
    // Use type 79 opens the licence path. The popup table is replaced by the four boxes of this
    // path, so no other box can open here.
    constexpr std::uint32_t kLicence = 7025;
    qmtest::LoadTableRows<TB_ITEM>({ItemRow(kLicence, 89)});
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({ClassifyRow(89, 79, 0)});
    std::vector<TB_UI_POPUP> popups;
    for (std::uint16_t id : {3071, 52438, 52439, 3063}) {
        TB_UI_POPUP popup{};
        popup.key = id;
        popup.titleTextId = 1;
        popup.bodyTextId = 1;
        popups.push_back(popup);
    }
    qmtest::LoadTableRows<TB_UI_POPUP>(popups);
    PersonalShopDialog_cl* shop = ShopWindow();
    ASSERT_NE(shop, nullptr);
    shop->SetShopState(0);
    inventory->SetSlotItem(2, 6, Item(kLicence, 601));
    ShowBag(0);
    struct Case {
        int shopState;
        bool inZone;
        int box;
    } cases[] = {{1, true, 3071}, {0, false, 52438}, {0, true, 3063}};
    // The order of the checks shows in the cases: a running shop is reported while the player
    // stands inside a zone, and the question comes only when both conditions are met. In all three
    // cases the click counts as handled.
    for (const Case& c : cases) {
        CloseBoxes();
        me().SetPersonalShopState(c.shopState);
        me().SetInShopZone(c.inZone);
        EXPECT_TRUE(inventory->OnDoubleClick(6)) << c.box;
        EXPECT_TRUE(BoxOpen(c.box)) << c.box;
    }
    EXPECT_EQ(shop->GetShopOwnerId(), 0u) << "nothing before the answer";
    // A stand within reach: 52439 instead of the question.
    ASSERT_NE(g_pObjectMng->CreatePersonalShopObject(me().GetPosition(), 9801, 0, "Shop.model", "Stand"), nullptr);
    // The stand is tied to the player by its object id, and the zone and shop state are still
    // those of the last case. Only the stand therefore turns the question 3063 into the refusal
    // 52439.
    me().SetPersonalShopObject(9801);
    CloseBoxes();
    EXPECT_TRUE(inventory->OnDoubleClick(6));
    EXPECT_TRUE(BoxOpen(52439));
    EXPECT_FALSE(BoxOpen(3063));
    // The player's reference is dropped before the object is destroyed, so the player does not
    // keep the id of a stand that no longer exists.
    me().ForgetPersonalShopObject();
    EXPECT_TRUE(g_pObjectMng->DestroyPersonalShopObject(9801));
    CloseBoxes();
    EXPECT_TRUE(inventory->OnDoubleClick(6));
    // Another bag is shown when the answer comes. The licence position {2, 6} checked below proves
    // that the item was found by serial 601 and not through the visible tab.
    ShowBag(1);
    ASSERT_TRUE(uitest::AnswerBox(3063, 0));
    EXPECT_EQ(shop->GetShopOwnerId(), me().GetID());
    EXPECT_EQ(shop->GetOwnerName(), me().GetNameW());
    EXPECT_EQ(shop->GetLicenceSerial(), 601);
    EXPECT_EQ(shop->GetLicencePos(), (STItemPos{2, 6}));
    EXPECT_TRUE(inventory->GetSlot(2, 6)->IsDisabled());
    // The licence gone before the answer: the shop stays as it was.
    shop->SetShopState(0);
    ShowBag(0);
    CloseBoxes();
    EXPECT_TRUE(inventory->OnDoubleClick(6));
    inventory->EmptySlot(2, 6, false);
    ASSERT_TRUE(uitest::AnswerBox(3063, 0));
    EXPECT_EQ(shop->GetShopOwnerId(), 0u);
    me().SetInShopZone(false);
    me().SetPersonalShopState(0);
}

// A photo item asks first, by whether the photo is owned, its state byte A and
// the row's use kind; the first button uses it from its bag.
TEST_F(InventoryActions, APhotoItemAsksByTheOwnedPhotoThenUsesItsSlot) {
    constexpr std::uint32_t kPhoto = 880;
    CPhotoManager& photos = CPhotoManager::GetInstance();
    // Loads a photo list that holds either this one photo or nothing, so a round with owned set to
    // false also takes away the photo of the round before.
    const auto own = [&](bool owned, std::uint8_t stateA) {
        STPhotoList list;
        if (owned) list.photos.push_back(STPhotoInfo{kPhoto, stateA, 0, 0, 0});
        photos.LoadProfilePhotos(list);
    };
    // Box by case for an owned photo: kind 2 gives 65032 with state 1 and 65033 with state 0; kind
    // 0 gives 65034 and 65035 in the same way. A photo not owned, or another use kind such as 1,
    // gives 65029.
    struct Case {
        bool owned;
        std::uint8_t stateA;
        std::uint16_t useKind;
        int box;
    } cases[] = {{false, 0, 2, 65029}, {true, 1, 2, 65032}, {true, 1, 0, 65034}, {true, 0, 2, 65033},
                 {true, 0, 0, 65035}, {true, 1, 1, 65029}};
    for (const Case& c : cases) {
        own(c.owned, c.stateA);
        TB_ITEM row = ItemRow(kPotion, 71);
        row.useKind = c.useKind;
        row.useValue = kPhoto;
        EXPECT_EQ(photos.GetPhotoUseBox(row), c.box) << c.owned << " " << int(c.stateA) << " " << c.useKind;
    }
    own(true, 1);
    TB_ITEM photoItem = ItemRow(kPotion, 71);
    photoItem.useKind = 2;
    photoItem.useValue = kPhoto;
    qmtest::LoadTableRows<TB_ITEM>({photoItem});
    // Use type 115 leads the potion id to the photo path. With state 1 and kind 2 from above, the
    // question must be 65032.
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({ClassifyRow(71, 115, 0)});
    std::vector<TB_UI_POPUP> popups;
    for (int id : {65029, 65032, 65033, 65034, 65035}) {
        TB_UI_POPUP popup{};
        popup.key = static_cast<std::uint16_t>(id);
        popup.titleTextId = 1;
        popup.bodyTextId = 1;
        popups.push_back(popup);
    }
    qmtest::LoadTableRows<TB_UI_POPUP>(popups);
    inventory->SetSlotItem(2, 9, Item(kPotion, 91, 1));
    EXPECT_FALSE(inventory->OnDoubleClick(9)) << "the portrait's own question; the double click answers false";
    ASSERT_TRUE(BoxOpen(65032));
    ASSERT_TRUE(uitest::AnswerBox(65032, 0));
    const auto frames = Received(1);
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.back(), (Bytes{8, 17, 2, 9, 0, 91, 0, 0, 0, 0, 0, 0, 0, 1}));
    // Another button uses nothing.
    EXPECT_FALSE(inventory->OnDoubleClick(9));
    Sent().clear();
    ASSERT_TRUE(uitest::AnswerBox(65032, 1));
    EXPECT_FALSE(SentAny(8, 17));
    photos.ClearPhotos();
}

// A social item is placed 100 in front of the player (facing -y) when its
// 60-wide footprint stands on ground at its four edges, in the order +x, -x,
// +y, -y, and no placed item is near; a player who has one placed is asked
// before it is replaced.
TEST_F(InventoryActions, ASocialItemIsPlacedOnlyWhereItsFootprintFindsGround) {
    // Two tables are linked: the item's use value 40 is the key of the social item row, which
    // holds the footprint and the distance. Use type 84 selects the placing path.
    constexpr std::uint32_t kSocial = 7020;
    TB_ITEM row = ItemRow(kSocial, 85);
    row.useValue = 40;  // the social item
    qmtest::LoadTableRows<TB_ITEM>({row});
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({ClassifyRow(85, 84, 0)});
    TB_SOCIAL_ITEM social{};
    social.key = 40;
    social.footprint = 60;   // footprint
    social.placeDistance = 100;  // distance
    qmtest::LoadTableRows<TB_SOCIAL_ITEM>({social});
    std::vector<TB_UI_POPUP> popups;
    for (int id : {1533, 23002, 23003, 23006}) {
        TB_UI_POPUP popup{};
        popup.key = static_cast<std::uint16_t>(id);
        popup.titleTextId = 1;
        popup.bodyTextId = 1;
        popups.push_back(popup);
    }
    qmtest::LoadTableRows<TB_UI_POPUP>(popups);
    // Removes any preset ground height, so that the surfaces put into the world geometry below
    // decide where there is ground.
    GameWorldManager::GetInstance().SetGroundHeight(std::nullopt);
    // Facing -y at distance 100, the target is y -340 - 100 = -440. Half the footprint is 30,
    // which gives the edges named below. The height of 8 differs from the height sent, so a copied
    // player height would be noticed.
    me().SetPosition(hkvVec3(120.0f, -340.0f, 8.0f));
    me().SetOrientation(0.0f, 0.0f, 0.0f);
    inventory->SetSlotItem(2, 0, Item(kSocial, 201));
    // The target is (120, -440); the edges are x 150 and 90, y -410 and -470.
    struct Case {
        const char* what;
        float groundMaxY;  // the ground reaches from y -600 to here
        bool ownPlaced, arena;
        bool result;
        int box;  // 0: none
        bool sent;
    } cases[] = {
        {"ground under every edge", -300.0f, false, false, true, 0, true},
        {"the third edge (+y) off the ground", -420.0f, true, false, false, 23002, false},
        {"a placed item of one's own asks", -300.0f, true, false, true, 23006, false},
        {"during an arena matching", -300.0f, false, true, false, 1533, false},
    };
    // In the second case the ground ends at y -420: the +y edge at -410 misses it while the other
    // three edges stand on it. That case also has an item placed already, so the ground refusal
    // 23002 shows that the ground is tested before the replacement question.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CloseBoxes();
        Sent().clear();
        server.ClearFrames();
        VisWorldGeometry::Global().Clear();
        // The surface reaches from x 0 to 300 and from y -600 to the case's limit, with its top at
        // z 0. It is replaced in each round and has to be in place before the click.
        VisWorldGeometry::Global().m_Surfaces = {{hkvAlignedBBox({0, -600, -10}, {300, c.groundMaxY, 0}), "", true}};
        g_pObjectMng->SetCurrentSocialItemID(c.ownPlaced ? 0x5150 : 0);
        CBattleArenaManager::GetInstance().SetMatchingState(c.arena ? 1 : 0);
        // Set again for each round, so that one case does not depend on what the placing before it
        // did to this flag.
        me().SetSocialItemReady(true);
        EXPECT_EQ(inventory->OnDoubleClick(0), c.result);
        // Goes through all four boxes, not only the expected one, so a case also fails when a
        // second box opens beside the right one.
        for (int id : {1533, 23002, 23003, 23006}) EXPECT_EQ(BoxOpen(id), id == c.box) << id;
        EXPECT_EQ(SentAny(45, 1), c.sent);
    }
    // The question's first button places it where it was aimed.
    CloseBoxes();
    CBattleArenaManager::GetInstance().SetMatchingState(0);
    g_pObjectMng->SetCurrentSocialItemID(0x5150);
    VisWorldGeometry::Global().m_Surfaces = {{hkvAlignedBBox({0, -600, -10}, {300, -300, 0}), "", true}};
    me().SetSocialItemReady(true);
    server.ClearFrames();
    EXPECT_TRUE(inventory->OnDoubleClick(0));
    ASSERT_TRUE(uitest::AnswerBox(23006, 0));
    const auto frames = Received(1);
    ASSERT_FALSE(frames.empty());
    const Bytes& b = frames.back();
    // The size is 20 bytes of head, three floats of 4 bytes each and 4 more for the yaw. In the
    // head the item id takes four bytes, 7020 being 0x1B6C, and the social item takes two.
    ASSERT_EQ(b.size(), 36u);
    // (45, 1): bag 2, position 0, serial 201, 1; item 7020; social item 40;
    // x 120, y -440, z 2 (on the ground), yaw 0.
    const Bytes head = {45, 1, 2, 0, 0, 201, 0, 0, 0, 0, 0, 0, 0, 1, 0x6C, 0x1B, 0, 0, 40, 0};
    EXPECT_EQ(Bytes(b.begin(), b.begin() + 20), head);
    float xyz[3];
    // The floats lie inside a byte vector, so they are copied out instead of being read through a
    // cast pointer, which would break the alignment and aliasing rules. The y value is compared
    // with a tolerance because it is computed from a direction and a distance.
    std::memcpy(xyz, b.data() + 20, sizeof xyz);
    EXPECT_FLOAT_EQ(xyz[0], 120.0f);
    EXPECT_NEAR(xyz[1], -440.0f, 0.01f);
    EXPECT_FLOAT_EQ(xyz[2], 2.0f);
    g_pObjectMng->SetCurrentSocialItemID(0);
    VisWorldGeometry::Global().Clear();
    qmtest::LoadTableRows<TB_SOCIAL_ITEM>({});
}

// A booster asks when the same booster or one of its group runs, and is used
// at once otherwise; the double click answers false in every case.
TEST_F(InventoryActions, ABoosterAsksWhileItsOwnOrItsGroupRuns) {
    // The item's use value 31 is the key of the booster row. Boosters 31 and 32 share group 5,
    // while 33 is in group 6 and should have no influence.
    constexpr std::uint32_t kBoosterItem = 7021;
    TB_ITEM row = ItemRow(kBoosterItem, 86);
    row.useValue = 31;
    qmtest::LoadTableRows<TB_ITEM>({row});
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({ClassifyRow(86, 83, 0)});
    TB_BOOSTER own{}, sibling{}, stranger{};
    own.key = 31;
    own.group = 5;
    sibling.key = 32;
    sibling.group = 5;
    stranger.key = 33;
    stranger.group = 6;
    qmtest::LoadTableRows<TB_BOOSTER>({own, sibling, stranger});
    std::vector<TB_UI_POPUP> popups;
    for (int id : {45215, 45216}) {
        TB_UI_POPUP popup{};
        popup.key = static_cast<std::uint16_t>(id);
        popup.titleTextId = 1;
        popup.bodyTextId = 1;
        popups.push_back(popup);
    }
    qmtest::LoadTableRows<TB_UI_POPUP>(popups);
    inventory->SetSlotItem(2, 2, Item(kBoosterItem, 301));
    CBoosterEffectManager& boosters = CBoosterEffectManager::GetInstance();
    struct Case {
        std::uint16_t running;  // 0: none
        int box;
        bool sentAtOnce;
    } cases[] = {{0, 0, true}, {33, 0, true}, {32, 45216, false}, {31, 45215, false}};
    // With 33 running the use goes out at once; 32 is a sibling and asks with 45216; 31 is the
    // booster itself and asks with 45215, although it belongs to the group as well. The exact
    // match is thus decided before the group.
    for (const Case& c : cases) {
        // Ends the booster of the round before, so exactly one or none is running when the item is
        // clicked.
        boosters.Release();
        if (c.running) {
            const STBoosterEntry entry{c.running, 600};
            boosters.AddOrUpdateBooster(&entry, 0);
        }
        CloseBoxes();
        Sent().clear();
        EXPECT_FALSE(inventory->OnDoubleClick(2)) << c.running;
        for (int id : {45215, 45216}) EXPECT_EQ(BoxOpen(id), id == c.box) << c.running << " " << id;
        EXPECT_EQ(SentAny(8, 17), c.sentAtOnce) << c.running;
        if (c.box) {
            ASSERT_TRUE(uitest::AnswerBox(c.box, 0));
            EXPECT_TRUE(SentAny(8, 17)) << "the first button uses it";
        }
    }
    boosters.Release();
    qmtest::LoadTableRows<TB_BOOSTER>({});
}

// A share-point item asks with the four points it refills while one of them
// is above 0; the double click answers false.
TEST_F(InventoryActions, ASharePointItemAsksWithItsFourPoints) {
    // Use type 97 leads to the refill question. The id and the classify number also occur in the
    // skill-slot test with another use type, which causes no clash because each of the two tests
    // loads its own rows.
    constexpr std::uint32_t kRefill = 7024;
    qmtest::LoadTableRows<TB_ITEM>({ItemRow(kRefill, 88)});
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({ClassifyRow(88, 97, 0)});
    std::vector<TB_UI_POPUP> popups;
    for (int id : {18080, 18081}) {
        TB_UI_POPUP popup{};
        popup.key = static_cast<std::uint16_t>(id);
        popup.titleTextId = 1;
        popup.bodyTextId = 1;
        popups.push_back(popup);
    }
    qmtest::LoadTableRows<TB_UI_POPUP>(popups);
    inventory->SetSlotItem(2, 5, Item(kRefill, 501));
    CSharePointManager& points = CSharePointManager::GetInstance();
    // The limits live in a shared manager. Without entries there all four points read 0, and the
    // item is refused with 18080 because nothing needs refilling.
    points.ClearEnterLimits();
    EXPECT_FALSE(inventory->OnDoubleClick(5));
    EXPECT_TRUE(BoxOpen(18080)) << "the check refuses while every point is 0";
    EXPECT_FALSE(BoxOpen(18081));
    CloseBoxes();
    // A count of 3 for one maze is enough to turn the refusal into the question. The use itself
    // waits for the first button.
    points.UpsertEnterLimit(MazeLimitCount{21012, 3, 0});
    EXPECT_FALSE(inventory->OnDoubleClick(5));
    ASSERT_TRUE(BoxOpen(18081));
    EXPECT_FALSE(SentAny(8, 17));
    ASSERT_TRUE(uitest::AnswerBox(18081, 0));
    const auto frames = Received(1);
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.back(), (Bytes{8, 17, 2, 5, 0, 0xF5, 1, 0, 0, 0, 0, 0, 0, 1}));
    points.ClearEnterLimits();
}

// A maze's entry recharge is used only once the entries are used up (with
// the internet-cafe extra while it applies), else box 18064 names the maze;
// the linked-use questions name the place, the item and the entries.
TEST_F(InventoryActions, AnEntryRechargeWaitsForTheLastEntryAndLinkedItemsNameTheirPlace) {
    // Both items point at maze 20001 through their use value but take different paths: type 85
    // recharges the entries, type 110 asks the linked-use question. Variant 1 of the latter
    // selects the short text, box 18314.
    constexpr std::uint32_t kRecharge = 7025, kTicket = 7026;
    TB_ITEM recharge = ItemRow(kRecharge, 89);
    recharge.useValue = 20001;
    TB_ITEM ticket = ItemRow(kTicket, 90);
    ticket.useKind = 11;  // a maze
    ticket.useValue = 20001;
    qmtest::LoadTableRows<TB_ITEM>({recharge, ticket});
    TB_ITEM_CLASSIFY brief = ClassifyRow(90, 110, 0);
    brief.linkConfirmVariant = 1;  // the short texts
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({ClassifyRow(89, 85, 0), brief});
    TB_MAZE_INFO maze{};
    maze.key = 20001;
    maze.entryLimit = 2;  // entries a day
    maze.netCafeExtraEntries = 1;  // the internet-cafe extra
    maze.nameTextId = 9001;
    maze.detailTextId = 9002;
    qmtest::LoadTableRows<TB_MAZE_INFO>({maze});
    std::vector<TB_UI_POPUP> popups;
    for (int id : {18064, 18314}) {
        TB_UI_POPUP popup{};
        popup.key = static_cast<std::uint16_t>(id);
        popup.titleTextId = 1;
        popup.bodyTextId = 9000;
        popups.push_back(popup);
    }
    qmtest::LoadTableRows<TB_UI_POPUP>(popups);
    // The body is built only from placeholders, which makes the arguments visible in the box. In
    // 18064 the third one stays as "{2}", so that box fills in two values: the maze's name and its
    // detail text.
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(9000, L"[{0}|{1}|{2}]"), uitest::TextRow(9001, L"Crypt"),
                                         uitest::TextRow(9002, L"Crypt Gate")});
    inventory->SetSlotItem(2, 4, Item(kRecharge, 601));
    inventory->SetSlotItem(2, 5, Item(kTicket, 602));
    CSharePointManager& points = CSharePointManager::GetInstance();
    struct Case {
        int used, extraUsed;
        bool cafe;
        bool used_up;
    } cases[] = {{1, 0, false, false}, {2, 0, false, true}, {2, 0, true, false}, {2, 1, true, true}};
    // The limit is 2, plus 1 extra in an internet cafe. One entry used leaves one; two used leave
    // none outside the cafe but still one inside it; with the extra used too, the recharge is
    // allowed again.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.used << " " << c.extraUsed << " " << c.cafe);
        points.ClearEnterLimits();
        points.UpsertEnterLimit(MazeLimitCount{20001, c.used, c.extraUsed});
        CGeneral::GetInstance().m_bPCRoom = c.cafe;
        CloseBoxes();
        Sent().clear();
        EXPECT_FALSE(inventory->OnDoubleClick(4));
        EXPECT_EQ(SentAny(8, 17), c.used_up);
        EXPECT_EQ(BoxOpen(18064), !c.used_up);
        if (!c.used_up) EXPECT_NE(LastBoxText().find("[Crypt|Crypt Gate|{2}]"), std::string::npos) << LastBoxText();
    }
    // The short question of a maze ticket: the place, the entries, the limit.
    points.ClearEnterLimits();
    points.UpsertEnterLimit(MazeLimitCount{20001, 1, 0});
    CGeneral::GetInstance().m_bPCRoom = false;
    CloseBoxes();
    // Called directly and not by a double click, so the test sees the question's wording alone.
    // The place shown is the detail text and not the maze's name.
    inventory->ConfirmLinkedItemUse(*inventory->GetSlot(2, 5));
    ASSERT_TRUE(BoxOpen(18314));
    EXPECT_NE(LastBoxText().find("[Crypt Gate|1|2]"), std::string::npos) << LastBoxText();
    (void)me().SetUIInputLock(false);  // a hold of the player's input, as the box's opener may take
    server.ClearFrames();
    ASSERT_TRUE(uitest::AnswerBox(18314, 0));
    // The recharge uses above may still be on their way to the server when
    // its frames are cleared (a loaded machine): the ticket's use is the
    // last frame once it has come.
    const Bytes ticketUse{8, 17, 2, 5, 0, 0x5A, 2, 0, 0, 0, 0, 0, 0, 1};
    std::vector<Bytes> frames;
    // Two of the four cases above sent a recharge, so with the ticket at most three frames can
    // arrive. Waiting for one more frame in each step lets the loop end as soon as the ticket's
    // use is last.
    for (std::size_t n = 1; n <= 3; ++n) {
        frames = Received(n);
        if (!frames.empty() && frames.back() == ticketUse) break;
    }
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.back(), ticketUse);
    // Tested by its own bit, so a hold of the input for another reason would not matter here.
    EXPECT_EQ(me().GetInputLock() & CMyPlayer::eInputLock_UI, 0u) << "the answer leaves no lock";
    points.ClearEnterLimits();
    qmtest::LoadTableRows<TB_MAZE_INFO>({});
}

// Items of classify type 11 are refused in a maze whose row blocks them,
// unless the item's use class is 2.
TEST_F(InventoryActions, AMazeThatBlocksTheTypeRefusesItUnlessTheUseClassExempts) {
    constexpr std::uint32_t kScroll = 7022, kExempt = 7023;
    // Both items share classify 87 and therefore use type 11. They differ in the restriction
    // column, which is what exempts one of them in the maze.
    TB_ITEM exempt = ItemRow(kExempt, 87);
    exempt.restriction = 2;
    TB_ITEM scroll = ItemRow(kScroll, 87);
    scroll.useValue = 50;  // a buff that fills a gauge below its maximum
    TB_BUFF buff{};
    buff.key = 50;
    buff.statId1 = 13;
    qmtest::LoadTableRows<TB_BUFF>({buff});
    // 10 of 100 leaves room in the gauge the buff fills. With a full gauge the use could be
    // refused for that reason, and the case outside a maze would no longer show what the maze
    // check does.
    me().SetGauge(0, 10, 100);
    qmtest::LoadTableRows<TB_ITEM>({scroll, exempt});
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({ClassifyRow(87, 11, 0)});
    TB_MAZE_INFO maze{};
    maze.key = 20001;
    maze.itemUseBlocked = 1;
    qmtest::LoadTableRows<TB_MAZE_INFO>({maze});
    WorldResourceHandler world;
    WorldResourceHandler* previous = g_pWorldResourceHandler;
    // The global points at a local object from here on. It has to be set back before this function
    // returns, or later code would use a destroyed handler.
    g_pWorldResourceHandler = &world;
    world.SetCurrentWorldId(20001);
    inventory->SetSlotItem(2, 0, Item(kScroll, 401));
    inventory->SetSlotItem(2, 1, Item(kExempt, 402));
    struct Case {
        int worldType;
        int slot;
        bool used;
    } cases[] = {{0, 0, true}, {1, 0, false}, {1, 1, true}};
    // The world id stays 20001 throughout, so in world type 0 the maze row is not applied although
    // its key matches. In type 1 the scroll is refused and the exempt item is still used.
    for (const Case& c : cases) {
        world.SetWorldType(c.worldType);
        Sent().clear();
        EXPECT_EQ(inventory->OnDoubleClick(c.slot), c.used) << c.worldType << " " << c.slot;
        EXPECT_EQ(SentAny(8, 17), c.used) << c.worldType << " " << c.slot;
    }
    g_pWorldResourceHandler = previous;
    qmtest::LoadTableRows<TB_MAZE_INFO>({});
    qmtest::LoadTableRows<TB_BUFF>({});
    me().SetGauge(0, 1, 1);
}

// ---- Trade password ----------------------------------------------------------------

TEST_F(InventoryActions, TheSwitchOffRunsEveryGuardedActionAtOnce) {
    // SetUp cleared the server options, so the password switch is off. State 1 is the state that
    // asks for the password when the switch is on, as the later tests show, so only the switch can
    // be the reason that nothing is asked here.
    auto* trade = panel->GetDialogAs<PersonalTradeDialog_cl>(31);
    ASSERT_NE(trade, nullptr);
    inventory->SetTradePasswordState(1);
    // The trade partner has to exist as a player near the own one before the request can name its
    // id.
    ASSERT_NE(AddPlayer(0x77, L"Rin", hkvVec3(130.0f, -340.0f, 8.0f)), nullptr);
    trade->RequestTrade(0x77);
    EXPECT_TRUE(SentAny(10, 1)) << "the trade request goes at once";
    EXPECT_EQ(trade->GetTradeRequestState(), PersonalTradeDialog_cl::eTradeRequest_Asked);
    EXPECT_FALSE(SentAny(3, 24));
    EXPECT_FALSE(inventory->IsPasswordPopupVisible());
}

TEST_F(InventoryActions, ChoosingAndRepeatingANewPassword) {
    BindInventory();
    Options(true, false);
    // The state decides what a check does while the switch is on: 0 asks to choose a password
    // through box 49734, 1 asks for the existing one, and 3 sends operation 4 at once.
    inventory->SetTradePasswordState(0);
    (void)inventory->CheckTradePassword(InventoryDialog_cl::eTradePassword_Mail);
    ASSERT_TRUE(uitest::AnswerBox(49734, 0));
    EXPECT_TRUE(inventory->IsPasswordPopupVisible());
    EXPECT_EQ(inventory->GetPasswordPopupMode(), 0);
    // Popup mode 0 takes the new password, mode 1 its repetition and mode 2 an existing one. Four
    // equal digits are refused in mode 0 and the mode stays the same, so the player can try again
    // at once.
    inventory->OnPasswordEntered({1, 1, 1, 1});
    EXPECT_TRUE(BoxOpen(49728));
    EXPECT_EQ(inventory->GetPasswordPopupMode(), 0);
    inventory->OnPasswordEntered({1, 2, 3, 4});
    EXPECT_EQ(inventory->GetPasswordPopupMode(), 1);
    inventory->OnPasswordEntered({1, 2, 3, 5});
    EXPECT_TRUE(BoxOpen(49730));
    // A wrong repetition goes back to choosing, so the next entry is a first entry again and both
    // have to be typed anew. That is why the pair is entered twice below before anything is sent.
    EXPECT_EQ(inventory->GetPasswordPopupMode(), 0);
    EXPECT_EQ(inventory->GetKeptDigits(), (InventoryDialog_cl::PasswordDigits{1, 2, 3, 4})) << "kept as they were";
    EXPECT_FALSE(SentAny(3, 24));
    inventory->OnPasswordEntered({1, 2, 3, 4});
    inventory->OnPasswordEntered({1, 2, 3, 4});
    const auto frames = Received(1);
    ASSERT_FALSE(frames.empty());
    // The frame holds operation 1, the length 4 in two bytes, and the digits as characters, not as
    // numbers.
    EXPECT_EQ(frames.back(), (Bytes{3, 24, 1, 4, 0, '1', '2', '3', '4'}));
    EXPECT_EQ(inventory->GetKeptDigits(), (InventoryDialog_cl::PasswordDigits{})) << "wiped once sent";
}

TEST_F(InventoryActions, EnteringThePasswordAndTheServersAnswers) {
    BindInventory();
    Options(true, false);
    auto* mail = panel->GetDialogAs<MailWriteDialog_cl>(29);
    ASSERT_NE(mail, nullptr);
    ASSERT_NE(ShopWindow(), nullptr);
    inventory->SetTradePasswordState(1);
    // A false result means the action must wait. The inventory remembers the context, here the
    // shop start, and carries it out when the server's answer arrives.
    EXPECT_FALSE(inventory->CheckTradePassword(InventoryDialog_cl::eTradePassword_ShopStart));
    EXPECT_TRUE(inventory->IsPasswordPopupVisible());
    EXPECT_EQ(inventory->GetPasswordPopupMode(), 2);
    inventory->OnPasswordEntered({7, 7, 7, 7});
    EXPECT_TRUE(BoxOpen(49724));
    // The third value is no decimal digit. The entry is dropped before a request is built, as the
    // four equal digits were.
    inventory->OnPasswordEntered({1, 2, 12, 4});
    EXPECT_FALSE(SentAny(3, 24)) << "equal digits and a digit 12 send nothing";
    inventory->OnPasswordEntered({4, 3, 2, 1});
    // Operation 2 checks an existing password, where operation 1 set a new one. The rest of the
    // frame has the same form.
    EXPECT_EQ(Received(1).back(), (Bytes{3, 24, 2, 4, 0, '4', '3', '2', '1'}));
    // The answer of state 2 and result 0: the shop starts once, the popup hides.
    XPacket answer(3, 24);
    // The answer starts with a four-byte result, and the one-byte state follows. Both values
    // matter: result 0 with state 2 releases the waiting action, result 0 with state 3 opens the
    // blocked-account box.
    answer.Write<std::uint32_t>(0);
    answer.Write<std::uint8_t>(2);
    ScriptHookJournal::Clear();
    Deliver(answer);
    EXPECT_FALSE(inventory->IsPasswordPopupVisible());
    // The same answer a second time must do nothing, since the pending context was used up by the
    // first.
    Deliver(answer);
    std::size_t starts = 0;
    for (const std::string& l : ScriptHookJournal::Lines()) starts += l == "PersonalShopDialog_cl.RequestShopStart 0";
    EXPECT_EQ(starts, 1u) << "the shop starts once";
    EXPECT_EQ(inventory->GetPendingContext(), InventoryDialog_cl::kNoPendingContext);
    // Cancelling during an incoming trade sends the trade cancel with 52403;
    // during a mail send nothing.
    inventory->SetTradePasswordState(1);
    (void)inventory->CheckTradePassword(InventoryDialog_cl::eTradePassword_AcceptTrade);
    server.ClearFrames();
    UiMovie::FireExternalInterface(panel->GetMovieInstance(), "onClickInventoryPasswordPopupCancleButton", {});
    // The reason 52403 is 0xCCB3, sent as 0xB3, 0xCC and two zero bytes. Only the incoming trade
    // has a partner waiting who must be told; giving up a mail needs no request.
    EXPECT_EQ(Received(1).back(), (Bytes{10, 8, 0xB3, 0xCC, 0, 0}));
    (void)inventory->CheckTradePassword(InventoryDialog_cl::eTradePassword_Mail);
    Sent().clear();
    UiMovie::FireExternalInterface(panel->GetMovieInstance(), "onClickInventoryPasswordPopupCancleButton", {});
    EXPECT_TRUE(Sent().empty());
}

// The digits are already on their way when the player cancels, so a positive answer can still
// arrive afterwards. It must find no pending action.
TEST_F(InventoryActions, ACancelAfterTheDigitsGivesThePendingActionUp) {
    BindInventory();
    Options(true, false);
    ASSERT_NE(ShopWindow(), nullptr);
    inventory->SetSlotItem(2, 0, Item(kPotion, 81, 7));
    XPacket answer(3, 24);  // state 2, result 0: the password was right
    answer.Write<std::uint32_t>(0);
    answer.Write<std::uint8_t>(2);
    struct Case {
        const char* name;
        int context;
    };
    for (const Case& c : {Case{"the shop start", InventoryDialog_cl::eTradePassword_ShopStart},
                          Case{"a trade request", InventoryDialog_cl::eTradePassword_RequestTrade},
                          Case{"a mail", InventoryDialog_cl::eTradePassword_Mail}}) {
        SCOPED_TRACE(c.name);
        inventory->SetTradePasswordState(1);
        // Puts a discard next to the pending context. The cancel has to clear both; otherwise the
        // late answer could break the potion in slot 0.
        inventory->SetPendingDiscard({2, 0, 81, 7});  // a discard kept from before
        EXPECT_FALSE(inventory->CheckTradePassword(c.context));
        inventory->OnPasswordEntered({4, 3, 2, 1});
        EXPECT_EQ(Received(1).back(), (Bytes{3, 24, 2, 4, 0, '4', '3', '2', '1'}));
        server.ClearFrames();
        Sent().clear();
        UiMovie::FireExternalInterface(panel->GetMovieInstance(), "onClickInventoryPasswordPopupCancleButton", {});
        EXPECT_EQ(inventory->GetPendingContext(), InventoryDialog_cl::kNoPendingContext);
        EXPECT_EQ(inventory->GetPendingDiscard().serial, 0);
        ScriptHookJournal::Clear();
        // The answer says the password was right. The empty request list and the absent shop start
        // show that the cancelled context is not revived by it.
        Deliver(answer);
        EXPECT_TRUE(Sent().empty()) << "no break, mail or trade request after the cancel";
        for (const std::string& line : ScriptHookJournal::Lines())
            EXPECT_EQ(line.find("RequestShopStart"), std::string::npos) << line;
        EXPECT_NE(inventory->GetSlot(2, 0), nullptr);
    }
}

TEST_F(InventoryActions, TheBlockedAccountOpensOnlyAPlainAddress) {
    // The address comes from text row 49790 and is checked before it is handed to the shell. The
    // cases that start nothing are a program name in front, a quote with parameters behind the
    // address, and a file address.
    BindInventory();
    Options(true, false);
    struct Case {
        const wchar_t* address;
        bool opened;
    };
    for (const Case& c : {Case{L"https://account.example/password", true}, Case{L"iexplore.exe https://x", false},
                          Case{L"https://x\" /c calc", false}, Case{L"file:///c:/x", false}}) {
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(49790, c.address)});
        // Emptied for each case, so the journal's size tells whether this answer started
        // something.
        Win32Process::ClearShellJournal();
        CloseBoxes();
        inventory->OnTradePasswordAnswer(0, 3);
        ASSERT_TRUE(uitest::AnswerBox(49732, 0));
        const auto& shell = Win32Process::ShellJournal();
        ASSERT_EQ(shell.size(), c.opened ? 1u : 0u);
        if (c.opened) {
            EXPECT_EQ(shell[0].verb, "open");
            EXPECT_EQ(shell[0].file, "https://account.example/password");
            EXPECT_TRUE(shell[0].parameters.empty());
            // The start waits for nobody; its process handle is closed.
            EXPECT_EQ(shell[0].mask & SEE_MASK_WAITFORINPUTIDLE, 0u);
            EXPECT_EQ(Win32Process::LiveProcessHandles(), 0);
        }
    }
    // State 3 during a check sends operation 4 with the empty text.
    inventory->SetTradePasswordState(3);
    server.ClearFrames();
    (void)inventory->CheckTradePassword(InventoryDialog_cl::eTradePassword_Mail);
    EXPECT_EQ(Received(1).back(), (Bytes{3, 24, 4, 0, 0}));
}

// ---- Drag and drop -----------------------------------------------------------------

TEST_F(InventoryActions, DropsMergeMoveAndSwapThroughRequests) {
    // Serial 81 with 7 units is dropped on 95 and then on 99. A stack holds 99, so 4 of the 7 fit
    // the first target, and the request is a divide (8, 3) with count 4. The full stack has no
    // room, so the two places are swapped with a move (8, 2).
    inventory->SetSlotItem(2, 0, Item(kPotion, 81, 7));
    inventory->SetSlotItem(2, 1, Item(kPotion, 82, 95));
    inventory->SetSlotItem(2, 2, Item(kPotion, 83, 99));
    inventory->SetSlotItem(4, 0, Item(kCostume, 84));
    inventory->SetSlotItem(4, 1, Item(kCostume, 85));
    VUserInterfaceItem* seven = inventory->GetSlot(2, 0);
    ASSERT_NE(seven, nullptr);
    EXPECT_TRUE(inventory->OnMoveItemIcon(seven, 1));
    Bytes frame = Received(1).back();
    EXPECT_EQ(frame[1], 3);
    EXPECT_EQ(frame[frame.size() - 2], 4) << "95 + 4 = 99";
    server.ClearFrames();
    // The slot is read again and still holds 7 units. A drop only sends a request, and the bag
    // does not change until the server answers.
    EXPECT_TRUE(inventory->OnMoveItemIcon(inventory->GetSlot(2, 0), 2));
    EXPECT_EQ(Received(1).back()[1], 2) << "a full stack swaps";
    // A bag-4 item dropped while tab 0 shows goes to bag 4's first empty slot.
    server.ClearFrames();
    // The drop index 5 belongs to the tab shown and is not used for an item of bag 4. Its slots 0
    // and 1 are taken, so slot 2 is the target.
    EXPECT_TRUE(inventory->OnMoveItemIcon(inventory->GetSlot(4, 1), 5));
    frame = Received(1).back();
    EXPECT_EQ(frame[1], 2);
    EXPECT_EQ(frame[9], 4);
    EXPECT_EQ(frame[14], 2) << "first empty slot of bag 4";
    // An unequipped item on an item of another part: 52042, nothing sent.
    equipment->SetItem(0, 0, Item(kCostumeB, 86));
    VUserInterfaceItem* worn = equipment->GetSlot(0, 0);
    ASSERT_NE(worn, nullptr);
    ShowBag(1);
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(52042, L"does not fit")});
    // Searches the chat lines for the loaded text. The lines are cleared before each drop, so an
    // earlier refusal cannot count for a later one.
    const auto refused = [&] {
        for (const auto& line : Lines())
            if (line.text.find(L"does not fit") != std::wstring::npos) return true;
        return false;
    };
    // kMain has part 12, and the worn kCostumeB has part 11. The worn piece would leave its slot
    // for one that cannot take its place there.
    inventory->SetSlotItem(4, 3, Item(kMain, 87));
    chat()->ClearLines();
    Sent().clear();
    EXPECT_FALSE(inventory->OnMoveItemIcon(worn, 3));
    EXPECT_TRUE(refused());
    EXPECT_TRUE(Sent().empty());
    // On an item of its own part the equipment window swaps them: the
    // inventory piece goes onto the worn slot (costume list index 0).
    inventory->SetSlotItem(4, 4, Item(kCostume, 88));
    server.ClearFrames();
    chat()->ClearLines();
    EXPECT_TRUE(inventory->OnMoveItemIcon(equipment->GetSlot(0, 0), 4));
    EXPECT_FALSE(refused());
    // The request names the inventory piece as its source although the worn one was dragged. Byte
    // 2 is the source container, the item id starts at byte 3 and the slot at byte 7; the target
    // container is at byte 9 and its slot at byte 14.
    frame = Received(1).back();
    ASSERT_GE(frame.size(), 16u);
    EXPECT_EQ(frame[1], 2) << "a move";
    EXPECT_EQ(frame[2], 4) << "from bag 4";
    EXPECT_EQ(frame[3] | frame[4] << 8, static_cast<int>(kCostume));
    EXPECT_EQ(frame[7], 4) << "its slot";
    EXPECT_EQ(frame[9], 0) << "onto the costume container";
    EXPECT_EQ(frame[14], 0) << "the part's slot";
}

TEST_F(InventoryActions, ADiscardSendsTheCountAtTheAnswerAndADivideFindsItsBag) {
    inventory->SetSlotItem(2, 4, Item(kPotion, 91, 6));
    EXPECT_FALSE(inventory->OnDeleteIcon(4, 0));
    ASSERT_TRUE(BoxOpen(51));
    // The stack grows from 6 to 9 while the box is open. The request must name 9, so the count is
    // read when the answer comes and not when the box opens.
    inventory->SetSlotCount(2, 4, 9);  // the stack changed meanwhile
    ASSERT_TRUE(uitest::AnswerBox(51, 0));
    EXPECT_EQ(Received(1).back(), (Bytes{8, 5, 2, 4, 0, 91, 0, 0, 0, 0, 0, 0, 0, 9, 0, 0, 0}));
    // The box names the item with its title's text before its name; without
    // a title text, by its name alone.
    {
        TB_ITEM_TITLE_VALUE title{};
        title.key = 61;
        title.nameTextId = 3000;
        TB_ITEM_TITLE_VALUE silent{};
        silent.key = 62;
        silent.nameTextId = 3001;
        qmtest::LoadTableRows<TB_ITEM_TITLE_VALUE>({title, silent});
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(1, L"Discard <{0}>?"), uitest::TextRow(3000, L"Keen")});
        // Title 61 has a text and is put before the name. Title 62 has a row whose text id 3001 is
        // not loaded, and 0 has no row at all; both must leave the bare name without a stray
        // space.
        const struct {
            std::uint32_t title;
            const char* shown;
        } named[] = {{61, "Discard <Keen Thing>?"}, {62, "Discard <Thing>?"}, {0, "Discard <Thing>?"}};
        for (const auto& c : named) {
            SCOPED_TRACE(c.title);
            CloseBoxes();
            STItemInfo titled = Item(kPotion, 95, 2);
            titled.valueC = c.title;
            inventory->SetSlotItem(2, 6, titled);
            EXPECT_FALSE(inventory->OnDeleteIcon(6, 0));
            ASSERT_TRUE(BoxOpen(51));
            EXPECT_NE(LastBoxText().find(c.shown), std::string::npos) << LastBoxText();
        }
        CloseBoxes();
    }
    // A charm that may not be discarded.
    inventory->SetSlotItem(2, 5, Item(kCharm, 92));
    CloseBoxes();
    EXPECT_FALSE(inventory->OnDeleteIcon(5, 0));
    // No box of any kind opens. The false result alone would prove nothing, because the discards
    // that do ask return false as well.
    EXPECT_TRUE(Box()->GetOpenBoxIds().empty());
    // A divide from bank bag 16 goes to bag 2; with bag 2 full, 52010.
    auto* bank = panel->GetDialogAs<BankDialog_cl>(2);
    ASSERT_NE(bank, nullptr);
    bank->SetOpenSlots(16, 4, 48);
    bank->SetSlotItem(16, 0, Item(kCharm, 93, 1));
    VUserInterfaceItem* source = bank->GetBagSlotItem(16, 0);
    ASSERT_NE(source, nullptr);
    // Bag 4 is shown on purpose. The charm belongs to bag 2 by its classify row, so the target
    // must follow the item and not the visible tab.
    ShowBag(1);
    server.ClearFrames();
    EXPECT_TRUE(inventory->OnDivideIcon(source, 0, 1));
    Bytes frame = Received(1).back();
    EXPECT_EQ(frame[1], 4);
    EXPECT_EQ(frame[9], 2) << "target bag 2";
    // Full stacks in all 48 positions leave no room in bag 2. This also overwrites the potion from
    // the start of the test, so position 4 now holds serial 1004 with 99 units.
    for (int p = 0; p < 48; ++p) inventory->SetSlotItem(2, p, Item(kPotion, 1000 + p, 99));
    Sent().clear();
    EXPECT_FALSE(inventory->OnDivideIcon(source, 0, 1));
    EXPECT_TRUE(Sent().empty());
    // A divide onto a full stack is refused as the drop refuses it.
    ShowBag(0);
    VUserInterfaceItem* nine = inventory->GetSlot(2, 4);
    EXPECT_FALSE(inventory->OnDivideIcon(nine, 0, 3));
    EXPECT_TRUE(Sent().empty());
}

TEST_F(InventoryActions, HoveringRemembersTheIndexAndReHoverShowsThePosition) {
    // Three pages of 48 slots make 144. The movie's page number counts from 1, so 3 is the page
    // with index 2, and slot 5 on it is 2 * 48 + 5 = 101.
    inventory->SetBagSlotInfo(2, 12, 144);
    inventory->SetSlotItem(2, 101, Item(kPotion, 95, 2));
    ShowBag(0);
    UiMovie::FireExternalInterface(panel->GetMovieInstance(), "InvenChangePage", {1.0, 3.0});
    ToolTip_cl* tooltip = inventory->GetToolTip();
    ASSERT_NE(tooltip, nullptr);
    EXPECT_TRUE(inventory->OnOverSlot(5));
    EXPECT_EQ(inventory->GetSelectedSlot(), 5);
    EXPECT_EQ(tooltip->GetShownItemSerial(), 95u) << "slot 5 of page 2 is position 101";
    // The stack at 101 changes; the re-hover refresh shows what is there now.
    inventory->SetSlotItem(2, 101, Item(kCharm, 96));
    // A decoy on the first page at the same slot index. If the refresh used the index without the
    // page, the tooltip would show serial 97 and not 96.
    inventory->SetSlotItem(2, 5, Item(kPotion, 97));
    EXPECT_TRUE(inventory->RefreshSelectedSlot());
    EXPECT_EQ(tooltip->GetShownItemSerial(), 96u);
    EXPECT_TRUE(inventory->OnOutSlot(5));
    EXPECT_FALSE(inventory->OnOverSlot(6)) << "an empty slot shows no tooltip";
}

TEST_F(InventoryActions, ClosingTheInventoryTakesOnlyItsOwnDivideBoxAway) {
    // The divide box has a kind that tells who opened it: 0 for the inventory, 2 for the bank's
    // money box. Closing the inventory removes the box by its kind, not merely because one is
    // open.
    inventory->SetSlotItem(2, 0, Item(kPotion, 101, 20));
    ShowBag(0);
    VScaleformMovieInstance* movie = panel->GetMovieInstance();
    EXPECT_TRUE(inventory->OnRightMenuClick(0, 8));  // the menu's divide entry
    // The box opens in two steps: the menu entry asks for it, and the movie then reports where to
    // place it. Before this call there is no open box to check.
    UiMovie::FireExternalInterface(movie, "DivideBoxPoint", {120.0, 80.0});
    ASSERT_TRUE(panel->IsDivideBoxOpen());
    ASSERT_EQ(panel->GetDivideKind(), 0);
    panel->Toggle(0, nullptr);
    ASSERT_FALSE(inventory->IsOpen());
    EXPECT_FALSE(panel->IsDivideBoxOpen());
    // The bank's money box (kind 2) stays when the inventory closes.
    ShowBag(0);
    panel->OpenDivideBox(2, -1, 500, 37700, 37702, false);
    UiMovie::FireExternalInterface(movie, "DivideBoxPoint", {120.0, 80.0});
    ASSERT_EQ(panel->GetDivideKind(), 2);
    panel->Toggle(0, nullptr);
    ASSERT_FALSE(inventory->IsOpen());
    EXPECT_TRUE(panel->IsDivideBoxOpen());
    EXPECT_EQ(panel->GetDivideKind(), 2);
    // The box has outlived the inventory and would stay in the shared panel, so the test removes
    // it.
    panel->RemoveDivideBox();
}

TEST_F(InventoryActions, ABreakHidesOnlyTheTooltipOfItsOwnItemAndATimedItemSaysItIsGone) {
    constexpr std::uint32_t kTimed = 7201;
    TB_ITEM timed = ItemRow(kTimed, 71);
    // The time limit in the row is what makes the chat report the item's end. The potion has none,
    // so its break adds no line.
    timed.limitKind = 5;
    timed.fixedEndDate = 3600;
    qmtest::LoadTableRows<TB_ITEM>({ItemRow(kPotion, 71, 99), timed});
    qmtest::LoadTableRows<TB_ITEM_SCRIPT>({Script(kPotion, L"Thing"), Script(kTimed, L"Lantern")});
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(18051, L"{0} ran out")});
    inventory->SetBagSlotInfo(2, 12, 144);
    inventory->SetSlotItem(2, 5, Item(kTimed, 95));
    // 53 is 48 + 5: slot 5 of the second page, the same slot index as the hovered item on the
    // first page.
    inventory->SetSlotItem(2, 53, Item(kPotion, 96));
    ShowBag(0);
    ToolTip_cl* tooltip = inventory->GetToolTip();
    ASSERT_NE(tooltip, nullptr);
    ASSERT_TRUE(inventory->OnOverSlot(5));
    ASSERT_EQ(tooltip->GetShownItemSerial(), 95u);
    // The server's item-break answer (8, 5) for a bag slot.
    const auto breakItem = [this](STItemPos pos) {
        Deliver([pos] {
            XPacket m(8, 5);
            EXPECT_TRUE(Wire::WriteRecord(m, pos));
            return m;
        }());
    };
    chat()->ClearLines();
    // Slot 5 of the second page goes: the tooltip of the first page's slot 5 stays.
    breakItem(STItemPos{2, 53});
    EXPECT_EQ(inventory->GetItemSlot(2, 53), nullptr);
    EXPECT_NE(inventory->GetState() & eDialogState_ToolTipShown, 0u);
    EXPECT_EQ(tooltip->GetShownItemSerial(), 95u);
    EXPECT_TRUE(Lines().empty()) << "a potion has no period";
    // The shown item goes: its tooltip goes with it and the chat tells its end.
    breakItem(STItemPos{2, 5});
    // The slot, the tooltip's state bit and the tooltip's serial are all checked, because removing
    // the item does not by itself show that the tooltip was hidden.
    EXPECT_EQ(inventory->GetItemSlot(2, 5), nullptr);
    EXPECT_EQ(inventory->GetState() & eDialogState_ToolTipShown, 0u);
    EXPECT_EQ(tooltip->GetShownItemSerial(), 0u);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0].text, L"Lantern ran out");
    EXPECT_EQ(Lines()[0].type, ChattingDialog_cl::kSystemLineType);
    EXPECT_EQ(Lines()[0].channel, ChattingDialog_cl::kSystemChannel);
}

// ---- Context menu ------------------------------------------------------------------

TEST_F(InventoryActions, TheMenuTableGivesEachItemItsEntries) {
    using S = InventoryDialog_cl::MenuStates;
    // In the states computed from these items, 0 means the entry is hidden, 1 shown but disabled,
    // and 2 shown and enabled. The index is the entry number that OnRightMenuClick takes: 7 uses,
    // 8 divides and 29 discards.
    inventory->SetSlotItem(2, 0, Item(kPotion, 101, 1));
    inventory->SetSlotItem(2, 1, Item(kCharm, 102));
    inventory->SetSlotItem(2, 2, Item(kPackage, 103));
    inventory->SetSlotItem(4, 0, Item(kCostume, 104));
    inventory->SetSlotItem(2, 3, Item(kGear141, 105));
    const S potion = inventory->ComputeMenuStates(*inventory->GetSlot(2, 0));
    EXPECT_EQ(potion[29], 2);
    EXPECT_EQ(potion[22], 2) << "bind type not 2";
    EXPECT_EQ(potion[8], 1) << "one unit: shown, disabled";
    EXPECT_EQ(potion[7], 2);
    const S charm = inventory->ComputeMenuStates(*inventory->GetSlot(2, 1));
    EXPECT_EQ(charm[8], 0) << "maximum 1";
    EXPECT_EQ(charm[22], 0) << "bind type 2";
    EXPECT_EQ(charm[29], 1) << "always shown, disabled when it may not be discarded";
    const S package = inventory->ComputeMenuStates(*inventory->GetSlot(2, 2));
    // The package has no usable places, so its use entry is disabled, but entry 28 stays enabled.
    EXPECT_EQ(package[7], 1);
    EXPECT_EQ(package[28], 2);
    const S costume = inventory->ComputeMenuStates(*inventory->GetSlot(4, 0));
    EXPECT_NE(costume[2], 0);
    EXPECT_NE(costume[4], 0);
    const S gear = inventory->ComputeMenuStates(*inventory->GetSlot(2, 3));
    EXPECT_NE(gear[2], 0);
    EXPECT_NE(gear[3], 0);
    // The bank open and part of the stack held: entry 0 disabled.
    Open<BankDialog_cl>(2);
    // The stack holds a single unit, and this call marks it as in use. Nothing is left for the
    // bank, so its entry is shown but cannot be chosen.
    inventory->GetSlot(2, 0)->IncrementUseCount();
    EXPECT_EQ(inventory->ComputeMenuStates(*inventory->GetSlot(2, 0))[0], 1);
}

// The entries of the service windows: shown by the open window and the
// item's own rows, as a right click lists them.
TEST_F(InventoryActions, TheMenuOffersTheOpenServiceWindowsEntries) {
    using S = InventoryDialog_cl::MenuStates;
    constexpr std::uint32_t kBlade = 7301, kRing = 7302, kBrooch = 7303;
    // One item row satisfies the conditions of several windows at once, so an entry missing from
    // its menu is due to the window or to the state of the item and not to the row. The ring fills
    // the opposite role: its socket row has no gate and it has no reinforce key.
    TB_ITEM blade = ItemRow(kBlade, 7301);
    blade.reinforceId = 40;
    blade.evolutionId = 9;
    blade.socketId = 60;
    blade.randomOptionId = 70;
    TB_ITEM ring = ItemRow(kRing, 7302);
    ring.socketId = 61;  // a socket row without a gate
    qmtest::LoadTableRows<TB_ITEM>({blade, ring, ItemRow(kBrooch, 7303)});
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>(
        {ClassifyRow(7301, 1, 0, 1), ClassifyRow(7302, 1, 0, 141), ClassifyRow(7303, 52, 2)});
    TB_REINFORCE reinforce{};
    reinforce.key = 40;
    reinforce.maxLevel = 10;
    qmtest::LoadTableRows<TB_REINFORCE>({reinforce});
    TB_SOCKET gate{};
    gate.key = 60;
    gate.socketCount = 2;
    TB_SOCKET closed{};
    closed.key = 61;
    qmtest::LoadTableRows<TB_SOCKET>({gate, closed});
    // Three copies of the blade differ in one respect each: 3 is below the row's top level of 10,
    // the second stands at 10, and the third is broken, which flagA 2 marks.
    STItemInfo low = Item(kBlade, 301);
    low.upgrade = 3;
    low.options[0].optionId = 5;  // a random option rolled
    STItemInfo top = Item(kBlade, 302);
    top.upgrade = 10;
    STItemInfo broken = Item(kBlade, 303);
    broken.flagA = 2;
    inventory->SetSlotItem(2, 0, low);
    inventory->SetSlotItem(2, 1, top);
    inventory->SetSlotItem(2, 2, broken);
    inventory->SetSlotItem(2, 3, Item(kRing, 304));
    inventory->SetSlotItem(2, 4, Item(kBrooch, 305));
    // Recomputes the states on each call, so the same position can be checked again after a window
    // has opened or closed.
    const auto states = [&](int position) { return inventory->ComputeMenuStates(*inventory->GetSlot(2, position)); };
    // No service window open: only the table's own entries.
    S shown = states(0);
    EXPECT_EQ(shown[14], 2) << "a socket row with a gate";
    for (int entry : {11, 12, 13, 26, 27, 31, 32}) EXPECT_EQ(shown[entry], 0) << entry;
    EXPECT_EQ(states(2)[14], 0) << "a broken item";
    EXPECT_EQ(states(3)[14], 0) << "a socket row without a gate";
    EXPECT_EQ(states(4)[17], 2) << "a brooch, in town";
    EXPECT_EQ(states(4)[15], 1) << "a piece of the costume bag without a filled brooch slot";
    STItemInfo socketed = Item(kBrooch, 306);
    // The text has one character per brooch slot, and the leading 1 marks the first as filled.
    // That is the only difference from serial 305, whose entry 15 is disabled.
    socketed.SetBroachState("100000000000000");
    inventory->SetSlotItem(2, 5, socketed);
    EXPECT_EQ(states(5)[15], 2) << "a filled brooch slot, the brooch window there";
    EXPECT_EQ(states(0)[17], 0);
    // The upgrade window on its upgrade tab: below the row's top level.
    auto* upgrade = Open<UpgradeDialog_cl>(7);
    ASSERT_TRUE(upgrade && upgrade->IsOpen());
    ASSERT_EQ(upgrade->GetCurrentTab(), UpgradeDialog_cl::kUpgradeTab);
    // Level 3 is below the maximum of 10 in reinforce row 40, so the upgrade entry is enabled. At
    // 10 it is hidden altogether, not just disabled.
    EXPECT_EQ(states(0)[12], 2);
    EXPECT_EQ(states(0)[13], 2) << "an item that evolves";
    EXPECT_EQ(states(1)[12], 0) << "at the top level";
    EXPECT_EQ(states(3)[12], 0) << "no reinforce key";
    EXPECT_EQ(states(3)[13], 0);
    upgrade->Close();
    // The soul stone window: its page chooses the entry.
    auto* soul = Open<SoulStoneManagementDialog_cl>(89);
    ASSERT_TRUE(soul && soul->IsOpen());
    shown = states(0);
    // The page the window opens on is not fixed here, so both entries are compared with it;
    // exactly the entry of the current page may show.
    EXPECT_EQ(shown[26] != 0, soul->GetPage() == 0);
    EXPECT_EQ(shown[27] != 0, soul->GetPage() == 1);
    soul->Close();
    // The option change window: an item with a random option key and a rolled option.
    auto* option = Open<RandomOptionChangeDlg_cl>(84);
    ASSERT_TRUE(option && option->IsOpen());
    EXPECT_EQ(states(0)[31], 2);
    EXPECT_EQ(states(1)[31], 0) << "no option rolled";
    option->Close();
    // The guild storage: its entry enabled while a slot of it is free.
    auto* guild = Open<LeagueInventoryDialog_cl>(76);
    ASSERT_TRUE(guild && guild->IsOpen());
    // With a capacity of 1, the item added below fills the storage. Entry 30 then goes from
    // enabled to disabled but stays visible, because the window is still open.
    guild->SetCapacity(1);
    EXPECT_EQ(states(0)[30], 2);
    ASSERT_TRUE(guild->AddItem(15, 0, Item(kBlade, 330)));
    EXPECT_EQ(states(0)[30], 1) << "the storage full";
    guild->Close();
    // The restore and seal windows: shown for a broken or sealed item,
    // enabled while a restore or an unseal is left.
    inventory->SetSlotItem(2, 10, Item(kPotion, 310, 5));  // the windows' material
    const struct {
        std::uint8_t limit, used;
        std::uint8_t state;
    } counts[] = {{2, 1, 2}, {2, 2, 1}, {255, 200, 2}};
    // A limit of 2 with 1 used leaves one try and enables the entry; with 2 used it is disabled
    // but still shown. In the last row 255 with 200 used leaves 55 unseals.
    for (const auto& c : counts) {
        SCOPED_TRACE(static_cast<int>(c.limit) * 1000 + c.used);
        TB_ITEM limited = blade;
        // A limit of 0 in the restore column means that no restore is left, so the last round
        // expects state 1 for restoring while unsealing is enabled.
        limited.thirdUpgradeLimit = c.limit == 255 ? 0 : c.limit;
        limited.upgradeLimit = c.limit;
        qmtest::LoadTableRows<TB_ITEM>({ItemRow(kPotion, 71, 99), limited, ring, ItemRow(kBrooch, 7303)});
        STItemInfo worn = Item(kBlade, 320);
        worn.flagA = 2;
        // flagE counts the restores used and flagF the unseals used. They sit on two separate
        // items, and each window must ignore the other's item.
        worn.flagE = c.used;
        STItemInfo sealed = Item(kBlade, 321);
        sealed.state = 1;
        sealed.flagF = c.used;
        inventory->SetSlotItem(2, 11, worn);
        inventory->SetSlotItem(2, 12, sealed);
        auto* fixing = Open<ItemFixingDialog_cl>(67, inventory->GetSlot(2, 10));
        ASSERT_TRUE(fixing && fixing->IsOpen());
        EXPECT_EQ(states(11)[24], c.limit == 255 ? 1 : c.state) << "restores: no limit in the row is none left";
        EXPECT_EQ(states(12)[24], 0) << "not broken";
        fixing->Close();
        auto* sealing = Open<ItemSealingDialog_cl>(65, inventory->GetSlot(2, 10));
        ASSERT_TRUE(sealing && sealing->IsOpen());
        EXPECT_EQ(states(12)[25], c.state) << "unseals, 255 without a limit";
        EXPECT_EQ(states(11)[25], 0) << "not sealed";
        sealing->Close();
    }
}

TEST_F(InventoryActions, TheMenuIsOpenedWithThreeValuesPerEntry) {
    BindInventory();
    inventory->SetSlotItem(2, 0, Item(kPotion, 111, 3));
    UiMovie::ClearJournal();
    // The journal is searched as well as the result checked, so an empty slot must not make the
    // movie open an empty menu.
    EXPECT_FALSE(inventory->OnRClickIcon(5)) << "an empty slot opens nothing";
    EXPECT_TRUE(UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "RightMenuOpen").empty());
    inventory->SetInvenText();  // no label texts: the entries still show
    EXPECT_TRUE(inventory->OnRClickIcon(0));
    EXPECT_TRUE(panel->IsRightMenuOpen());
    // The menu type is sent to the movie in a call of its own, apart from the entries, and its
    // first argument is 1 for an inventory item.
    const auto types = UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "RightMenuType");
    ASSERT_FALSE(types.empty());
    EXPECT_NE(types.back().text.find("(1"), std::string::npos) << types.back().text;
    const auto opens = UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "RightMenuOpen");
    ASSERT_FALSE(opens.empty());
    // Entries 7, 8, 22, 29: four labels, four numbers, four flags.
    EXPECT_NE(opens.back().text.find("L\"\", L\"\", L\"\", L\"\", 7, 8, 22, 29, true, true, true, true"),
              std::string::npos)
        << opens.back().text;
    // Every label but entry 8's: that entry still shows, with an empty label.
    qmtest::LoadTableRows<TB_UI_STRING>(
        {uitest::TextRow(404, L"Use"), uitest::TextRow(16875, L"Bind"), uitest::TextRow(407, L"Drop")});
    // The labels are kept from the last call of this method and not looked up per click, so it
    // must run after the text table changes. The call at the end of the test drops the labels
    // loaded here.
    inventory->SetInvenText();
    UiMovie::ClearJournal();
    EXPECT_TRUE(inventory->OnRClickIcon(0));
    const auto labelled = UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "RightMenuOpen");
    ASSERT_FALSE(labelled.empty());
    EXPECT_NE(labelled.back().text.find("L\"Use\", L\"\", L\"Bind\", L\"Drop\", 7, 8, 22, 29, true, true, true, true"),
              std::string::npos)
        << labelled.back().text;
    qmtest::LoadTableRows<TB_UI_STRING>({});
    inventory->SetInvenText();
}

TEST_F(InventoryActions, MenuChoicesActOnTheSlotNow) {
    inventory->SetSlotItem(2, 0, Item(kGear101, 121));
    inventory->SetSlotItem(2, 1, Item(kPackage, 122));
    inventory->SetSlotItem(2, 2, Item(kPotion, 123, 5));
    // With slots 10 and 11 filled, the first choice goes to 12. Once 12 is filled too, there is no
    // free slot, and the target falls back to 10, where the new piece takes the place of the worn
    // one.
    equipment->SetItem(1, 10, Item(kGear101, 131));
    equipment->SetItem(1, 11, Item(kGear101, 132));
    EXPECT_TRUE(inventory->OnRightMenuClick(0, 2));
    EXPECT_EQ(Received(1).back()[14], 12);
    equipment->SetItem(1, 12, Item(kGear101, 133));
    server.ClearFrames();
    EXPECT_TRUE(inventory->OnRightMenuClick(0, 2));
    EXPECT_EQ(Received(1).back()[14], 10);
    // Any equip entry during a matching: 29117, nothing sent.
    CBattleArenaManager::GetInstance().SetMatchingState(1);
    Sent().clear();
    // All three equip entries are tried, because each is a separate way to wear an item and has to
    // respect the matching.
    for (int entry : {2, 3, 4}) {
        CloseBoxes();
        EXPECT_TRUE(inventory->OnRightMenuClick(0, entry));
        EXPECT_TRUE(BoxOpen(29117));
    }
    EXPECT_TRUE(Sent().empty());
    CBattleArenaManager::GetInstance().SetMatchingState(0);
    // The package toggles the package window although it is unusable (the
    // window lists its tb_Item_Package row).
    TB_ITEM_PACKAGE contents{};
    contents.key = kPackage;
    qmtest::LoadTableRows<TB_ITEM_PACKAGE>({contents});
    // The window's sub-movie has to be loaded, or loaded already, before the clip reports itself;
    // the window can open only after that.
    ASSERT_TRUE(panel->LoadDialogSubMovies(44) || panel->GetDialog(44)->IsLoaded());
    UiMovie::FireExternalInterface(panel->GetMovieInstance(), "onLoadPackagebox",
                                   {UiMovie::AddClip(UiMovie::Root(panel->GetMovieInstance()), "onLoadPackagebox")});
    EXPECT_TRUE(inventory->OnRightMenuClick(1, 7));
    auto* package = panel->GetDialogAs<PackageRandomBoxDialog_cl>(44);
    ASSERT_NE(package, nullptr);
    EXPECT_TRUE(package->IsOpen());
    EXPECT_EQ(package->GetBoxSlot().serial, 122);
    qmtest::LoadTableRows<TB_ITEM_PACKAGE>({});
    // Market registration below full durability: 3067, no password asked.
    Options(true, true);
    inventory->SetTradePasswordState(1);
    CloseBoxes();
    // The durability check runs before the password, so the player is not asked for a password for
    // an item the market would refuse.
    EXPECT_FALSE(inventory->OnRightMenuClick(2, 23));
    EXPECT_TRUE(BoxOpen(3067));
    EXPECT_FALSE(inventory->IsPasswordPopupVisible());
    // At full durability the password is asked, then the market gets it once.
    STItemInfo full = Item(kPotion, 124, 5);
    full.durability = 100;
    inventory->SetSlotItem(2, 3, full);
    BindInventory();
    EXPECT_TRUE(inventory->OnRightMenuClick(3, 23));
    EXPECT_TRUE(inventory->IsPasswordPopupVisible());
    ScriptHookJournal::Clear();
    // The answer is given twice. The journal must hold one registration, with serial 124, since
    // the first answer uses up the pending action.
    inventory->OnTradePasswordAnswer(0, 2);
    inventory->OnTradePasswordAnswer(0, 2);
    EXPECT_EQ(ScriptHookJournal::Lines(), (std::vector<std::string>{"ExchangeDialog_cl.SetRegisterItem 1 124"}));
    // Entry 29 behaves as a drop outside.
    CloseBoxes();
    EXPECT_FALSE(inventory->OnRightMenuClick(2, 29));
    EXPECT_TRUE(BoxOpen(51));
}

TEST_F(InventoryActions, TheToolEntryTwiceChangesNothingTheSecondTime) {
    // Use type 58 makes the potion a tool that is picked up by the cursor. The panel packs bag and
    // slot into one value, and CursorToolSlot takes the slot out of it.
    TB_ITEM_CLASSIFY tool = ClassifyRow(71, 58, 0);
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({tool});
    inventory->SetSlotItem(2, 6, Item(kPotion, 141, 1));
    EXPECT_TRUE(inventory->OnRightMenuClick(6, 9));
    EXPECT_EQ(UIManager::GetInstance().GetInputHandler().GetCurrentCursor(), 1);
    EXPECT_EQ(InGamePanel_cl::CursorToolSlot(panel->GetCursorToolPos()), 6);
    inventory->SetSlotItem(2, 7, Item(kPotion, 142, 1));
    EXPECT_TRUE(inventory->OnRightMenuClick(7, 9));
    EXPECT_EQ(InGamePanel_cl::CursorToolSlot(panel->GetCursorToolPos()), 6) << "the second time changes nothing";
}

// ---- Popups ------------------------------------------------------------------------

TEST_F(InventoryActions, TheInformationPopupPlacesItselfAndMovesTheLock) {
    // Whole steps of 1440 x 900: 325 and 50 per step.
    EXPECT_EQ(ItemInfoDialog_cl::PlaceX(1920), 325);
    // The size is divided by the step as whole numbers: 1080 / 900 is 1, giving 50, and 1280 /
    // 1440 is 0. 2880 and 4319 both give 2, hence 650; the next step would begin at 4320.
    EXPECT_EQ(ItemInfoDialog_cl::PlaceY(1080), 50);
    EXPECT_EQ(ItemInfoDialog_cl::PlaceX(1280), 0);
    EXPECT_EQ(ItemInfoDialog_cl::PlaceY(720), 0);
    EXPECT_EQ(ItemInfoDialog_cl::PlaceX(2880), 650);
    EXPECT_EQ(ItemInfoDialog_cl::PlaceX(4319), 650);
    TB_ITEM_INFORMATION info{};
    info.key = kInfoItem;
    info.pictureName = L"Picture";
    info.textId = 9100;
    qmtest::LoadTableRows<TB_ITEM_INFORMATION>({info});
    inventory->SetSlotItem(2, 0, Item(kInfoItem, 151));
    inventory->SetSlotItem(2, 1, Item(kInfoItem, 152));
    auto* popup = panel->GetDialogAs<ItemInfoDialog_cl>(39);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(inventory->OnDoubleClick(0));
    EXPECT_EQ(popup->GetShownSerial(), 151);
    EXPECT_TRUE(inventory->GetSlot(2, 0)->IsDisabled());
    // Opening it again for the same item must not release the lock on the way, as a plain
    // release-then-lock by toggling would.
    EXPECT_TRUE(inventory->OnDoubleClick(0));
    EXPECT_TRUE(inventory->GetSlot(2, 0)->IsDisabled()) << "the same item keeps its lock";
    // The popup moves to the second item without being closed, so it must free the old slot
    // itself. Closing it then frees the second slot and clears the serial.
    EXPECT_TRUE(inventory->OnRightMenuClick(1, 18));
    EXPECT_EQ(popup->GetShownSerial(), 152);
    EXPECT_FALSE(inventory->GetSlot(2, 0)->IsDisabled());
    EXPECT_TRUE(inventory->GetSlot(2, 1)->IsDisabled());
    popup->Close();
    EXPECT_FALSE(inventory->GetSlot(2, 1)->IsDisabled());
    EXPECT_EQ(popup->GetShownSerial(), 0);
}

TEST_F(InventoryActions, NamesAreCheckedInOrderAndSentAsTyped) {
    // The item chosen sets the mode: a character rename opens mode 0 and a league rename mode 1.
    // The bag slot is marked as in use for as long as the popup is bound to it.
    auto* popup = panel->GetDialogAs<NameChangeDialog_cl>(62);
    ASSERT_NE(popup, nullptr);
    inventory->SetSlotItem(2, 0, Item(kRename, 161));
    inventory->SetSlotItem(2, 1, Item(kLeagueRename, 162));
    inventory->SetSlotItem(2, 2, Item(kRename, 163));
    popup->Open(inventory->GetSlot(2, 0));
    EXPECT_EQ(popup->GetMode(), 0);
    EXPECT_TRUE(inventory->IsSlotInUse(2, 0));
    struct Case {
        const char* name;
        int box;
    };
    // One letter is too short, and a space inside is refused by another box. Only a name that
    // passes both gets the confirmation 18069, and nothing is sent before that is answered.
    for (const Case& c : {Case{"A", 1132}, Case{"A B", 49621}, Case{"Rowan", 18069}}) {
        CloseBoxes();
        popup->SubmitName(c.name);
        EXPECT_TRUE(BoxOpen(c.box)) << c.name;
    }
    server.ClearFrames();
    ASSERT_TRUE(uitest::AnswerBox(18069, 0));
    // The length 10 counts bytes and not letters: five letters at two bytes each. The bag and the
    // two-byte position of the rename item follow.
    Bytes expected = {8, 83, 10, 0, 'R', 0, 'o', 0, 'w', 0, 'a', 0, 'n', 0, 2, 0, 0};
    EXPECT_EQ(Received(1).back(), expected);
    // Thirty characters are cut to 21.
    popup->SubmitName("abcdefghijklmnopqrstuvwxyz1234");
    EXPECT_EQ(popup->GetName().size(), 21u);
    // A second rename item swaps the disabled marks.
    popup->Open(inventory->GetSlot(2, 1));
    EXPECT_EQ(popup->GetMode(), 1);
    EXPECT_FALSE(inventory->IsSlotInUse(2, 0));
    EXPECT_TRUE(inventory->IsSlotInUse(2, 1));
    CloseBoxes();
    popup->SubmitName("abcdefghij");
    EXPECT_TRUE(BoxOpen(21038)) << "ten characters";
    CloseBoxes();
    UiMovie::ClearJournal();
    popup->SubmitName("A B");
    // The text row for the refusal is not checked. Finding the call's name in the journal is
    // enough to show that a box opened, which works because the journal was cleared just before.
    EXPECT_NE(LastBoxText().find("OpenMessageBox"), std::string::npos) << "the refusal box";
    popup->Close();
    EXPECT_FALSE(inventory->IsSlotInUse(2, 1));
}

// The league's own name asks again (18085) while a change of letter case is
// a new name; a forbidden word in any letter case gets the refusal box in
// both modes; the confirmation sends the league, the item's place and the
// name.
TEST_F(InventoryActions, ALeagueRenameRefusesItsOwnNameAndForbiddenWords) {
    auto* popup = panel->GetDialogAs<NameChangeDialog_cl>(62);
    ASSERT_NE(popup, nullptr);
    STLeagueInfo league;
    league.leagueId = 0x55;
    league.leagueName = L"Oaks";
    // Gives the player a league whose name can be compared with the typed one. It is kept in a
    // shared manager and is cleared at the end.
    CLeagueManager::GetInstance().SetMyLeagueInfo(league);
    TB_NAMEFILTER word{};
    word.key = 1;
    word.kind = 0;  // anywhere in the name
    word.word = L"bad";
    qmtest::LoadTableRows<TB_NAMEFILTER>({word});
    inventory->SetSlotItem(2, 0, Item(kRename, 171));
    inventory->SetSlotItem(2, 3, Item(kLeagueRename, 172));
    // True when some box opened and neither confirmation did. Clearing the boxes and the journal
    // first keeps the box of an earlier name from counting.
    const auto refused = [&](const char* name) {
        CloseBoxes();
        UiMovie::ClearJournal();
        popup->SubmitName(name);
        return LastBoxText().find("OpenMessageBox") != std::string::npos && !BoxOpen(18069) && !BoxOpen(18086);
    };
    popup->Open(inventory->GetSlot(2, 0));
    EXPECT_TRUE(refused("MyBaDname")) << "character mode";
    popup->Open(inventory->GetSlot(2, 3));
    ASSERT_EQ(popup->GetMode(), 1);
    EXPECT_TRUE(refused("BADoaks")) << "league mode";
    CloseBoxes();
    popup->SubmitName("Oaks");
    EXPECT_TRUE(BoxOpen(18085));
    EXPECT_FALSE(BoxOpen(18086));
    CloseBoxes();
    // The comparison with the league's own name respects letter case, while the forbidden words
    // are matched without it: "BADoaks" is refused because of "bad", but "OAKS" is not the same
    // name as "Oaks".
    popup->SubmitName("OAKS");
    ASSERT_TRUE(BoxOpen(18086)) << "another letter case is another name";
    server.ClearFrames();
    ASSERT_TRUE(uitest::AnswerBox(18086, 0));
    const auto frames = Received(1);
    ASSERT_FALSE(frames.empty());
    const Bytes& b = frames.back();
    // (34, 48): the league 0x55, bag 2, position 3, then the name.
    ASSERT_GE(b.size(), 9u);
    // The league id takes four bytes, then come the bag and a two-byte position. The name is
    // searched for behind these nine bytes, two bytes per letter, so the check does not depend on
    // what precedes it.
    EXPECT_EQ(Bytes(b.begin(), b.begin() + 9), (Bytes{34, 48, 0x55, 0, 0, 0, 2, 3, 0}));
    const Bytes name = {'O', 0, 'A', 0, 'K', 0, 'S', 0};
    EXPECT_NE(std::search(b.begin() + 9, b.end(), name.begin(), name.end()), b.end());
    popup->Close();
    CLeagueManager::GetInstance().ClearMyLeagueInfo(true);
    qmtest::LoadTableRows<TB_NAMEFILTER>({});
}

// ---- Costume extraction ------------------------------------------------------------

class CostumeExtractionWindow : public InventoryActions {
protected:
    // The base setup comes first because it empties the bags and loads the item rows. The set and
    // extraction rows then have to be there before a costume is placed, and the movie's clip must
    // be reported before the window opens.
    void SetUp() override {
        InventoryActions::SetUp();
        TB_ITEM_COSTUMESET set{};
        set.key = 500;
        set.pieceCount = 3;
        set.pieceItemIds[0] = kMain;
        set.pieceItemIds[1] = kPieceA;
        set.pieceItemIds[2] = kPieceB;
        qmtest::LoadTableRows<TB_ITEM_COSTUMESET>({set});
        TB_COSTUME_EXTRACTION row{};
        // The cost is the number of placed pieces times 100, plus 50 once the set is complete: 100
        // for one, 200 for two, and 3 * 100 + 50 = 350 for all three. The money of 1000 set below
        // covers each of these.
        row.key = 600;
        row.costPerPiece = 100;  // per piece
        row.setCost = 50;   // for the complete set
        row.resultItems[0] = 9301;
        row.resultCounts[0] = 2;
        row.bonusItems[0] = 9302;
        row.bonusCounts[0] = 1;
        row.dyeRewardItem = 9303;
        row.dyeRewardCount = 1;
        qmtest::LoadTableRows<TB_COSTUME_EXTRACTION>({row});
        extraction = panel->GetDialogAs<ExtractionDialog_cl>(105);
        ASSERT_NE(extraction, nullptr);
        inventory->SetMoney(1000);
        inventory->SetSlotItem(4, 0, Item(kMain, 201));
        inventory->SetSlotItem(4, 1, Item(kPieceA, 202));
        inventory->SetSlotItem(4, 2, Item(kPieceB, 203));
        inventory->SetSlotItem(4, 3, Item(kLoose, 204));
        VScaleformMovieInstance* movie = panel->GetMovieInstance();
        UiMovie::FireExternalInterface(movie, "onLoadCostumeExtraction",
                                       {UiMovie::AddClip(UiMovie::Root(movie), "onLoadCostumeExtraction")});
        extraction->Open(nullptr);
    }
    void TearDown() override {
        // The window holds locks on bag slots, so it is closed before the base takes the rows and
        // the connection away.
        extraction->Close();
        InventoryActions::TearDown();
    }
    // Index 0 is the place of the main costume and the higher ones are the part slots. The result
    // is dropped, because the tests read a refusal from the box it opens.
    void Place(int bagSlot, int index) { (void)extraction->OnMoveItemIcon(inventory->GetSlot(4, bagSlot), index); }
    static std::string LastCall(const char* function) {
        const auto calls = UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, function);
        return calls.empty() ? std::string() : calls.back().text;
    }
    ExtractionDialog_cl* extraction = nullptr;
};

// A costume without a set leaves the part list empty, so there is no list to compare a part with
// and the description stays blank.
TEST_F(CostumeExtractionWindow, ALooseCostumeCostsOnePieceAndAsksOnce) {
    Place(3, 0);
    EXPECT_EQ(extraction->ComputeCost(), 100);
    EXPECT_NE(LastCall("SetExtractionInfoDesc").find("(L\"\", false)"), std::string::npos) << LastCall("SetExtractionInfoDesc");
    // While the part list is empty (a main costume without set pieces) a
    // part slot takes any costume of the costume bag; a placed source is
    // not placed again.
    CloseBoxes();
    Place(1, 1);
    EXPECT_FALSE(BoxOpen(2156));
    EXPECT_EQ(extraction->GetSlot(1), 202);
    EXPECT_TRUE(inventory->GetSlot(4, 1)->IsDisabled()) << "its bag slot is locked while shown here";
    // The loose costume is already the main one, so offering it as a part is refused with 2156,
    // and slot 2 keeps serial 0.
    Place(3, 2);
    EXPECT_TRUE(BoxOpen(2156));
    EXPECT_EQ(extraction->GetSlot(2), 0);
    CloseBoxes();
    UiMovie::FireExternalInterface(panel->GetMovieInstance(), "onClickCostumeExtraction", {});
    EXPECT_TRUE(BoxOpen(2153));
}

TEST_F(CostumeExtractionWindow, ASetCountsItsPiecesAndItsBonus) {
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(2151, L"complete"), uitest::TextRow(2152, L"incomplete")});
    Place(0, 0);
    // The main costume is left out of the list although the set row names it first; the list holds
    // what is still to be placed beside it.
    EXPECT_EQ(extraction->GetPartList(), (std::vector<std::uint32_t>{kPieceA, kPieceB}));
    // The set's further pieces: one icon path each, as its own argument.
    EXPECT_NE(LastCall("SetCostumeSetList").find("SetCostumeSetList(L\"Icon/Item/X.png\", L\"Icon/Item/X.png\")"),
              std::string::npos)
        << LastCall("SetCostumeSetList");
    Place(1, 1);
    EXPECT_EQ(extraction->ComputeCost(), 200) << "two pieces";
    EXPECT_NE(LastCall("SetExtractionInfoDesc").find("incomplete"), std::string::npos);
    CloseBoxes();
    // With two of three pieces the extraction asks with 2155, and with all three it asks with
    // 2153, so the player is told before extracting an incomplete set.
    UiMovie::FireExternalInterface(panel->GetMovieInstance(), "onClickCostumeExtraction", {});
    EXPECT_TRUE(BoxOpen(2155));
    CloseBoxes();
    Place(2, 2);
    EXPECT_EQ(extraction->ComputeCost(), 350) << "three pieces and the set cost";
    EXPECT_NE(LastCall("SetExtractionInfoDesc").find("complete"), std::string::npos);
    // "complete" is also part of "incomplete", so the positive search alone would pass with either
    // text. This second check is what tells them apart.
    EXPECT_EQ(LastCall("SetExtractionInfoDesc").find("incomplete"), std::string::npos);
    UiMovie::FireExternalInterface(panel->GetMovieInstance(), "onClickCostumeExtraction", {});
    EXPECT_TRUE(BoxOpen(2153));
    // Placing the same piece again elsewhere is refused.
    CloseBoxes();
    Place(1, 2);
    EXPECT_TRUE(BoxOpen(2156));
}

TEST_F(CostumeExtractionWindow, TheSetShowsItsNameAndItsGestureAndEqualizerRewards) {
    // Every column of the set row holds a value of its own: the name text,
    // the rewards' piece counts and ids; the equaliser's sort key is no text.
    TB_ITEM_COSTUMESET set{};
    // Replaces the fixture's set row under the same key. A swapped column shows up at once,
    // because no two of these texts or ids are equal.
    set.key = 500;
    set.nameTextId = 8800;
    set.pieceCount = 3;
    set.pieceItemIds[0] = kMain;
    set.pieceItemIds[1] = kPieceA;
    set.pieceItemIds[2] = kPieceB;
    set.gestureCount1 = 2, set.gestureId1 = 41;  // a gesture
    set.equalizerCount1 = 3, set.equalizerId1 = 51;  // an equaliser
    qmtest::LoadTableRows<TB_ITEM_COSTUMESET>({set});
    TB_GESTURE gesture{};
    gesture.key = 41;
    gesture.nameTextId = 8801;
    qmtest::LoadTableRows<TB_GESTURE>({gesture});
    TB_EQUALIZER_INFO equalizer{};
    equalizer.key = 51;
    // The sort key gets a loaded text of its own. If it were taken for the name, the list would
    // show "Sort", whereas a number without a text would leave no trace.
    equalizer.sortKey = 8803;
    equalizer.nameTextId = 8802;
    qmtest::LoadTableRows<TB_EQUALIZER_INFO>({equalizer});
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(8800, L"Harbour set"), uitest::TextRow(8801, L"Bow"),
                                         uitest::TextRow(8802, L"Drums"), uitest::TextRow(8803, L"Sort")});
    Place(0, 0);
    EXPECT_NE(LastCall("SetSetName").find("Harbour set"), std::string::npos) << LastCall("SetSetName");
    const std::string effects = LastCall("SetCostumeEffectList");
    EXPECT_NE(effects.find("Bow"), std::string::npos) << effects;
    EXPECT_NE(effects.find("Drums"), std::string::npos) << effects;
    EXPECT_EQ(effects.find("Sort"), std::string::npos) << effects;
    qmtest::LoadTableRows<TB_GESTURE>({});
    qmtest::LoadTableRows<TB_EQUALIZER_INFO>({});
}

TEST_F(CostumeExtractionWindow, DyedPiecesAskTwiceAndReplacingTheMainReleasesAll) {
    // Dyed copies of the main costume and of one piece, placed beside the undyed ones. They are
    // recognised by a dye id other than 0.
    STItemInfo dyed = Item(kMain, 211);
    dyed.dyeId = 4;
    inventory->SetSlotItem(4, 5, dyed);
    STItemInfo dyedPiece = Item(kPieceA, 212);
    dyedPiece.dyeId = 9;
    inventory->SetSlotItem(4, 6, dyedPiece);
    Place(5, 0);
    Place(6, 1);
    EXPECT_NE(LastCall("SetResultItemList").find("nQuantity: 2"), std::string::npos) << LastCall("SetResultItemList");
    UiMovie::FireExternalInterface(panel->GetMovieInstance(), "onClickCostumeExtraction", {});
    // Two of three pieces lead to the question about the incomplete set. Its first button does not
    // extract yet, because the dyed pieces have a question of their own, 2157.
    ASSERT_TRUE(uitest::AnswerBox(2155, 0));
    EXPECT_TRUE(BoxOpen(2157));
    EXPECT_TRUE(inventory->GetSlot(4, 5)->IsDisabled());
    EXPECT_TRUE(inventory->GetSlot(4, 6)->IsDisabled());
    CloseBoxes();
    // Another main costume releases the old main costume and every part.
    Place(0, 0);
    // Both slots must come free, the old main costume's and the part's. A part left locked would
    // be unusable in the bag while no longer shown in the window.
    EXPECT_FALSE(inventory->GetSlot(4, 5)->IsDisabled());
    EXPECT_FALSE(inventory->GetSlot(4, 6)->IsDisabled());
    EXPECT_TRUE(inventory->GetSlot(4, 0)->IsDisabled());
    EXPECT_EQ(extraction->GetSlot(1), 0);
    // A costume of another bag: 2169.
    inventory->SetSlotItem(2, 0, Item(kMain, 213));
    CloseBoxes();
    (void)extraction->OnMoveItemIcon(inventory->GetSlot(2, 0), 0);
    EXPECT_TRUE(BoxOpen(2169));
}

}  // namespace
}  // namespace inventory_actions_test

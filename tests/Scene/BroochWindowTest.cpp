// The brooch window as the player and the server see it: the movie calls of
// the socket display, the slots it holds locked, the boxes of unlocking and
// placing, and the request bytes of (24, 33) and (24, 32).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackServer.h"
#include "ScriptedBrooches.h"
#include "Manager/CBattleArenaManager.h"
#include "Manager/CMyBroachManager.h"
#include "Network/CPacketParser.h"
#include "Network/NetworkTestUtil.h"
#include "PlayMessagesFixture.h"
#include "Support/ParserSocket.h"
#include "Table/Rows/TB_BROACH_SET.h"
#include "Table/Rows/TB_BROACH_SET_BOOK.h"
#include "Table/Rows/TB_BROACH_SIMULATOR.h"
#include "Table/Rows/TB_COSTUME_SOCKET.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_EXTRACTION.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_OPTION_STRING.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "UI/Dialog/Craft/BroachDialog_cl.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Shop/ExchangeDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UiMovie/UiMovieJournal.h"

namespace brooch_window_test {

using nettest::Bytes;
using nettest::Hex;
using playmsgtest::PlayMessagesTest;
using Value = Scaleform::GFx::Value;

// The first three brooches share theme 3 and differ in position and grade, so together they match
// the set row loaded in SetUp. kOddB has the position and grade of kBroochB and another theme,
// which makes theme the deciding difference wherever the two are compared.
constexpr std::uint32_t kCostume = 7214001;      // covers types 3 and 1; socket row 9
constexpr std::uint32_t kOpenCostume = 7214002;  // covers every type
constexpr std::uint32_t kBroochA = 7214010;      // position 0, theme 3, grade 4
constexpr std::uint32_t kBroochB = 7214011;      // position 1, theme 3, grade 5
constexpr std::uint32_t kBroochC = 7214012;      // position 2, theme 3, grade 6
constexpr std::uint32_t kOddB = 7214013;         // position 1, theme 4, grade 5
constexpr std::uint32_t kPebble = 7214014;       // not a brooch
constexpr std::uint32_t kMaterial = 7214015;
// The serial ties an item to its brooch record: a test must use the same number in Item and
// Record, or the window draws the costume without its brooches.
constexpr std::int64_t kSerial = 71400;
constexpr std::uint32_t kTicket = BroachDialog_cl::kExtractionTicket;
// Ids of the message boxes these tests meet. SetUp builds a popup row for each and CloseBoxes
// walks the same list, so a test that expects another box must add its id here, or that box has no
// row from this fixture and stays open into the next case.
constexpr int kBoxes[] = {29117, 60001, 60002, 60003, 60004, 60007, 60008, 60009,
                          60010, 18079, 18263, 18204, 18206, 18207};

// Fields not set here keep their value-initialised state. A row from this helper therefore has no
// slot mask, socket row or use kind until the caller adds them, which is how the pebble and the
// material differ from the brooches.
TB_ITEM ItemRow(std::uint32_t id, std::uint32_t classify, std::uint8_t grade, std::uint32_t script) {
    TB_ITEM r{};
    r.key = id;
    r.classifyId = classify;
    r.grade = grade;
    r.itemLevel = 1;
    r.scriptId = script;
    return r;
}
// Adds what makes a row a brooch: use kind 6, with the theme carried in useValue. Set checks
// compare this theme together with the grade.
TB_ITEM Brooch(std::uint32_t id, std::uint32_t classify, std::uint8_t grade, std::uint32_t theme, std::uint32_t script) {
    TB_ITEM r = ItemRow(id, classify, grade, script);
    r.useKind = 6;
    r.useValue = theme;
    return r;
}
// One name fills both the icon and the text, so a test can tell them apart in the output: 601
// shows up as "Cloak.png" where the icon is drawn and as "Cloak" where the item is named.
TB_ITEM_SCRIPT ScriptRow(std::uint32_t id, const wchar_t* name) {
    TB_ITEM_SCRIPT r{};
    r.key = id;
    r.iconName = name;
    r.markedText = name;
    return r;
}
// The letter decides the place of a brooch within a group of three: 97, 98 and 99 go with
// positions 0, 1 and 2. Row 73 has another type and letter 0, so its items fail the brooch check.
TB_ITEM_CLASSIFY Classify(std::uint32_t id, std::uint8_t type, std::uint8_t letter) {
    TB_ITEM_CLASSIFY r{};
    r.key = id;
    r.itemKind = 7;
    r.equipSlot = letter;
    r.useType = type;
    return r;
}
// The socket text has one digit for each of the 15 server sockets, three to a group: 0 is no
// socket, 1 an open one, 2 a locked one. "111120000000000" gives group 0 three open sockets and
// group 1 an open, a locked and an absent one.
STItemInfo Item(std::uint32_t id, std::int64_t serial, const char* sockets = "000000000000000", std::uint16_t count = 1) {
    STItemInfo item;
    item.itemId = static_cast<std::int32_t>(id);
    item.serial = serial;
    item.count = count;
    item.SetBroachState(sockets);
    return item;
}
// A brooch record with ids at server sockets.
STItemBroachInfo Record(std::int64_t serial, std::initializer_list<std::pair<int, std::uint32_t>> ids) {
    // Callers number sockets flat, as the request bytes do; the loop folds that number into the
    // record's two-dimensional array. Sockets not listed keep what the record's default
    // construction gives them.
    STItemBroachInfo r;
    r.serial = serial;
    for (const auto& [s, id] : ids) r.values[s / STItemBroachInfo::kValues][s % STItemBroachInfo::kValues] = id;
    return r;
}

// Fixture that runs the window against a loopback server and a journalled movie. A test acts
// through Fire or a direct call, then reads the drawing from the movie journal with Calls and
// Last, the requests from Received and the messages from OpenBoxes. Replies from the server are
// handled only while PumpUntil runs the parser.
class BroochWindow : public PlayMessagesTest {
protected:
    // The order matters: the server must listen before the parser socket connects, the dialogs
    // must be fetched before Bind loads them, and the tables must hold their rows before a test
    // draws anything.
    void SetUp() override {
        PlayMessagesTest::SetUp();
        // Installed before Start, so that no frame arrives without a handler. Unless a test sets
        // answering, requests are recorded and get no reply, which lets tests compare request
        // bytes without the state changing under them.
        server.SetOnFrame([this](const qmloop::ReceivedFrame& frame) {
            if (answering) answers.OnRequest(frame);
        });
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        inventory = panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
        equipment = panel->GetDialogAs<EquipmentDialog_cl>(EquipmentDialog_cl::kWindowIndex);
        brooch = panel->GetDialogAs<BroachDialog_cl>(BroachDialog_cl::kWindowIndex);
        ASSERT_TRUE(inventory && equipment && brooch);
        movie = panel->GetMovieInstance();
        TB_ITEM costume = ItemRow(kCostume, 30, 3, 601);
        costume.slotMask = L"0100001000000000";
        // Points at the TB_COSTUME_SOCKET row below, which names the price of unlocking. Both
        // costumes share that row.
        costume.socketId = 9;
        TB_ITEM open = ItemRow(kOpenCostume, 30, 3, 602);
        open.slotMask = L"1111111111111111";
        open.socketId = 9;
        qmtest::LoadTableRows<TB_ITEM>({costume, open, Brooch(kBroochA, 70, 4, 3, 610), Brooch(kBroochB, 71, 5, 3, 611),
                                        Brooch(kBroochC, 72, 6, 3, 612), Brooch(kOddB, 71, 5, 4, 613),
                                        ItemRow(kPebble, 73, 1, 614), ItemRow(kMaterial, 73, 1, 615)});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({ScriptRow(601, L"Cloak"), ScriptRow(602, L"Robe"),
                                               ScriptRow(610, L"Ant"), ScriptRow(611, L"Bee"), ScriptRow(612, L"Cat"),
                                               ScriptRow(613, L"Odd"), ScriptRow(614, L"Pebble"),
                                               ScriptRow(615, L"Key")});
        TB_ITEM_CLASSIFY gear{};
        gear.key = 30;
        gear.itemKind = 1;
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>(
            {gear, Classify(70, 52, 97), Classify(71, 52, 98), Classify(72, 52, 99), Classify(73, 7, 0)});
        // Unlocking a socket costs two of kMaterial. The unlocking test stands on both sides of
        // this number, with stacks of 1 and 2.
        TB_COSTUME_SOCKET socketRow{};
        socketRow.key = 9;
        socketRow.materialItem = kMaterial;
        socketRow.materialCount = 2;
        qmtest::LoadTableRows<TB_COSTUME_SOCKET>({socketRow});
        // The key is read digit by digit: 3 for the theme, 1 for the set code, then 4, 5, 6 for
        // the grades. The same three brooches in a group of another type, or with one theme
        // changed, lead to another key and find no row.
        TB_BROACH_SET set{};
        set.key = 31456;  // theme 3, type 3 (set code 1), grades 4, 5, 6
        set.effectTextId = 901;
        set.setNameTextId = 902;
        set.iconName = L"SetIcon";
        qmtest::LoadTableRows<TB_BROACH_SET>({set});
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(1, L"T"), uitest::TextRow(2, L"{0}|{1}"),
                                             uitest::TextRow(901, L"Effect"), uitest::TextRow(902, L"Trio")});
        // Each box gets the same title and body texts and two buttons, so a test can answer any of
        // them with button 0 to confirm or button 1 to cancel.
        std::vector<TB_UI_POPUP> popups;
        for (int id : kBoxes) {
            TB_UI_POPUP p{};
            p.key = static_cast<std::uint16_t>(id);
            p.titleTextId = 1;
            p.bodyTextId = 2;
            p.buttonTextId[0] = 1;
            p.buttonTextId[1] = 1;
            p.buttonCount = 2;
            popups.push_back(p);
        }
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);
        // The manager is a singleton, so records added by an earlier test would otherwise show up
        // in this one under the same serial.
        CMyBroachManager::GetInstance().Clear();
        Bind(InventoryDialog_cl::kWindowIndex, "onLoadInven");
        Bind(BroachDialog_cl::kWindowIndex, "onLoadBroochPopup");
        // Connecting and binding may leave frames and movie calls behind. Clearing both last means
        // that a test counts what it caused itself.
        server.ClearFrames();
        UiMovie::ClearJournal();
    }
    // Undoes SetUp roughly backwards: boxes and window are closed while their rows still exist,
    // the socket is reset before the server stops, and the base class comes last.
    void TearDown() override {
        CloseBoxes();
        if (brooch->IsOpen()) panel->Toggle(BroachDialog_cl::kWindowIndex, nullptr);
        CMyBroachManager::GetInstance().Clear();
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
        qmtest::LoadTableRows<TB_COSTUME_SOCKET>({});
        qmtest::LoadTableRows<TB_BROACH_SET>({});
        // The extraction, simulator and set book rows are loaded by the derived fixtures; emptying
        // them here spares those a TearDown of their own.
        qmtest::LoadTableRows<TB_ITEM_EXTRACTION>({});
        qmtest::LoadTableRows<TB_BROACH_SIMULATOR>({});
        qmtest::LoadTableRows<TB_BROACH_SET_BOOK>({});
        qmtest::ResetParserSocket();
        server.Stop();
        PlayMessagesTest::TearDown();
    }
    // Loading has two halves: the panel starts the sub movie, then the movie reports its clip
    // through the load call, which is fired by hand here. A dialog that was loaded before makes
    // the first call return false, so the loaded state is accepted as well.
    void Bind(int index, const char* loadCall) {
        ASSERT_TRUE(panel->LoadDialogSubMovies(index) || panel->GetDialog(index)->IsLoaded());
        UiMovie::FireExternalInterface(movie, loadCall, {UiMovie::AddClip(UiMovie::Root(movie), loadCall)});
        ASSERT_TRUE(panel->GetDialog(index)->IsLoaded());
    }
    // Plays the part of the movie calling into the client. The handler has run by the time this
    // returns, so tests look at boxes and calls on the next line.
    void Fire(const char* name, std::initializer_list<Value> args = {}) {
        UiMovie::FireExternalInterface(movie, name, std::vector<Value>(args));
    }
    // Returns the inventory's own slot, not a copy, so locks and use counts set by the window can
    // be seen through it. EXPECT is used because a gtest ASSERT cannot appear in a function that
    // returns a value.
    VUserInterfaceItem* Put(int bag, int position, const STItemInfo& item) {
        EXPECT_TRUE(inventory->SetSlotItem(bag, position, item));
        return inventory->GetSlot(bag, position);
    }
    // The costume in bag 2 slot 0, shown in the open window.
    void ShowCostume(const STItemInfo& item) {
        Put(2, 0, item);
        // Toggle would close a window that is already open, so it is guarded. The journal is
        // cleared after opening and before the costume is shown, which leaves just the calls of
        // this one drawing.
        if (!brooch->IsOpen()) panel->Toggle(BroachDialog_cl::kWindowIndex, nullptr);
        ASSERT_TRUE(brooch->IsOpen());
        UiMovie::ClearJournal();
        brooch->ShowBroachItem(item.serial);
    }
    // Strips the function name and the outer brackets from the journal text. For "f(0, 1)" the
    // bracket is at 1 and the size is 7, so the cut starts at 2, takes 4 characters and yields "0,
    // 1".
    std::vector<std::string> Calls(const char* function) const {
        std::vector<std::string> out;
        for (const auto& call : UiMovie::Calls(movie, function)) {
            const std::size_t open = call.text.find('(');
            out.push_back(open == std::string::npos ? call.text : call.text.substr(open + 1, call.text.size() - open - 2));
        }
        return out;
    }
    // The last call of a function whose arguments start with the prefix.
    std::string Last(const char* function, const std::string& prefix) const {
        std::string found = "<none>";
        for (const std::string& args : Calls(function))
            if (args.rfind(prefix, 0) == 0) found = args;
        return found;
    }
    // Takes the bodies of the frames received so far and empties the server's list, so a later
    // call starts afresh. With 0 expected it waits 200 ms for a frame that must not come;
    // otherwise it waits up to 5 seconds for the given number. Surplus frames are returned too and
    // fail a comparison of the whole list.
    std::vector<Bytes> Received(std::size_t expected) {
        if (expected == 0) {
            EXPECT_FALSE(server.WaitForFrames(1, 200));
        } else {
            EXPECT_TRUE(server.WaitForFrames(expected, 5000));
        }
        std::vector<Bytes> out;
        for (const auto& frame : server.GetFrames()) out.push_back(frame.body);
        server.ClearFrames();
        return out;
    }
    // An absent slot counts as not locked.
    bool Locked(int bag, int position) {
        VUserInterfaceItem* slot = inventory->GetSlot(bag, position);
        return slot && (slot->GetItemFlags() & VUserInterfaceItem::kItemLocked);
    }
    static MessageBoxDialog_cl* Box() { return UIManager::GetInstance().GetMessageBox(); }
    static std::vector<int> OpenBoxes() { return Box()->GetOpenBoxIds(); }
    static void CloseBoxes() {
        for (int id : kBoxes) Box()->RemoveIfOpen(id);
    }

    // Runs the packet parser on the test's thread until the condition holds. The condition is
    // checked after each update, so an answer that has already arrived needs one pass. It gives up
    // after 2500 passes of at least 2 ms, about 5 seconds, and returns false so that the caller
    // can assert on it.
    template <class Test>
    bool PumpUntil(Test test) {
        for (int i = 0; i < 2500; ++i) {
            CPacketParser::GetInstance().Update(0.016f);
            if (test()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    // Must stay above answers, which is built with a reference to it: members are constructed in
    // this order and destroyed in reverse.
    qmloop::LoopbackServer server;
    qmloop::ScriptedBrooches answers{server};
    // Atomic because the test writes it while the server's frame callback reads it.
    std::atomic<bool> answering{false};
    // The panel and dialogs belong to the client's UI and are looked up again in SetUp; the
    // fixture does not delete them.
    InGamePanel_cl* panel = nullptr;
    InventoryDialog_cl* inventory = nullptr;
    EquipmentDialog_cl* equipment = nullptr;
    BroachDialog_cl* brooch = nullptr;
    VScaleformMovieInstance* movie = nullptr;
};

// ---- Frame ---------------------------------------------------------------------------

TEST_F(BroochWindow, OneCostumeDrawsEachGroupWithItsSocketsBroochesAndSet) {
    // Server group 0 (type 3): three open sockets holding a set; group 1
    // (type 1): open, locked, none.
    const STItemBroachInfo record = Record(kSerial, {{0, kBroochA}, {1, kBroochB}, {2, kBroochC}});
    // The record has to be in the manager before the costume is shown, since the one drawing that
    // follows is where the brooches are read.
    CMyBroachManager::GetInstance().AddBroach(&record);
    ShowCostume(Item(kCostume, kSerial, "111120000000000"));
    struct Case {
        const char* function;
        std::string prefix;
        std::string args;
    };
    // In SetBroochType the third number counts the sockets that exist, locked ones included: type
    // 1 has one open and one locked, hence 2. SetExtractionBtnEnable starts with the button for
    // the whole costume, followed by one flag for each of the five display rows; here just row 0
    // holds brooches.
    const Case cases[] = {
        {"SetBroochType", "0, ", "0, 3, 3, true, L\"Cloak.png\""},
        {"SetBroochType", "1, ", "1, 1, 2, true, L\"Cloak.png\""},
        {"SetBroochType", "2, ", "2, 4, 0, false, L\"Cloak.png\""},
        {"ShowBroochSlot", "1, 0, ", "1, 0, 1"},
        {"ShowBroochSlot", "1, 1, ", "1, 1, 2"},
        {"ShowBroochSlot", "1, 2, ", "1, 2, 0"},
        {"SetBroochSlotEnable", "0, 2, ", "0, 2, true"},
        {"SetBroochSlotEnable", "1, 0, ", "1, 0, false"},
        {"SetBroochSetType", "0, ", "0, 5, L\"Trio\", L\"SetIcon.png\""},
        {"SetBroochSetEffectText", "0, ", "0, L\"Effect\""},
        {"SetBroochSetType", "1, ", "1, 0, L\"\", L\"\""},
        {"SetVisibleSetEffectBtn", "", "true"},
        {"SetExtractionBtnEnable", "", "true, true, false, false, false, false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.function) + "(" + c.prefix);
        EXPECT_EQ(Last(c.function, c.prefix).substr(0, c.args.size()), c.args);
    }
    // Display socket 4 is the second one of display row 1, since a row has three: 4 = 1 * 3 + 1.
    // Its digit in the socket text is 2, locked.
    EXPECT_EQ(brooch->GetSocketState(4), 2);
    EXPECT_EQ(brooch->GetSocketSlot(1).GetItemId(), kBroochB);
    EXPECT_EQ(brooch->GetViewMode(), 0);
    EXPECT_TRUE(Locked(2, 0)) << "the costume is held";
    EXPECT_EQ(brooch->GetTypeSerial(3), kSerial);
    EXPECT_EQ(brooch->GetTypeSerial(4), 0) << "no open socket of type 4";
}

TEST_F(BroochWindow, TheEquippedViewWithNothingEquippedShowsTheResetRowsAndNoMarks) {
    ShowCostume(Item(kCostume, kSerial, "111000000000000"));
    // Drops the calls of the single view drawn just before, so that the counts below belong to the
    // equipped view alone.
    UiMovie::ClearJournal();
    brooch->ShowEquippedBroaches();
    // Five rows of three sockets are drawn even with nothing worn, which gives 5 type calls and 15
    // socket calls and overwrites what the single view had left in the movie.
    EXPECT_EQ(Calls("SetBroochType").size(), 5u);
    EXPECT_EQ(Last("SetBroochType", "0, "), "0, 3, 0, false, L\"\", L\"\"");
    EXPECT_EQ(Calls("ShowBroochSlot").size(), 15u);
    // An empty view sends the movie state 2, the number a locked socket has, while the window's
    // own socket state stays 0. The two must not be confused when reading the state back.
    EXPECT_EQ(Last("ShowBroochSlot", "4, 2, "), "4, 2, 2");
    EXPECT_EQ(Last("SetVisibleSetEffectBtn", ""), "false");
    EXPECT_EQ(Last("SetExtractionBtnEnable", ""), "false, false, false, false, false, false");
    EXPECT_EQ(brooch->GetViewMode(), 1) << "the equipped view, though nothing is worn";
    EXPECT_FALSE(Locked(2, 0)) << "the costume of the single view is released";
    EXPECT_EQ(brooch->GetSocketState(0), 0);
}

TEST_F(BroochWindow, TheEquippedViewDrawsTheWornCostumesGroups) {
    ASSERT_TRUE(equipment->SetItem(0, 3, Item(kOpenCostume, 71401, "000111000000000")));
    // Socket 4 is the second of server group 1, the one group this robe has open. It appears in
    // display row 1 as socket "1, 1".
    const STItemBroachInfo record = Record(71401, {{4, kBroochB}});
    CMyBroachManager::GetInstance().AddBroach(&record);
    if (!brooch->IsOpen()) panel->Toggle(BroachDialog_cl::kWindowIndex, nullptr);
    UiMovie::ClearJournal();
    brooch->ShowEquippedBroaches();
    EXPECT_EQ(brooch->GetViewMode(), 1);
    EXPECT_EQ(brooch->GetTypeSerial(1), 71401);
    EXPECT_EQ(brooch->GetTypeSerial(3), 0);
    // The expected text ends with whatever the call itself had after its first 30 characters, so
    // just those 30 are really compared: the row, the type, the socket count, the flag, the icon
    // and the opening quote of the last argument.
    EXPECT_EQ(Last("SetBroochType", "1, "), "1, 1, 3, true, L\"Robe.png\", L\"" +
                                                std::string(Last("SetBroochType", "1, ").substr(30)));
    EXPECT_EQ(Last("SetBroochSlotEnable", "1, 1, "), "1, 1, true");
    // The first flag is the button for everything, then come the rows: row 0 has nothing to take
    // and row 1 holds the one brooch.
    EXPECT_EQ(Last("SetExtractionBtnEnable", ""), "true, false, true, false, false, false");
    brooch->Refresh();
    EXPECT_EQ(brooch->GetViewMode(), 1) << "a refresh keeps the equipped view";
}

TEST_F(BroochWindow, ClosingClosesThePlacementAndUnlockBoxesOnly) {
    struct Case {
        int box;
        bool closed;
    };
    // 60001 asks about a placement and 60009 about an unlocking, and both refer to the costume in
    // the window, so they go with it. 60003 is a plain refusal message and stays until it is
    // closed.
    const Case cases[] = {{60001, true}, {60009, true}, {60003, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        // The last box of a case may outlive the window, and the previous case closed the window;
        // both are put right here before the next box is shown.
        CloseBoxes();
        ShowCostume(Item(kCostume, kSerial, "111000000000000"));
        Box()->ShowMessageBox(c.box, c.box, nullptr, L"x");
        ASSERT_EQ(OpenBoxes(), std::vector<int>{c.box});
        panel->Toggle(BroachDialog_cl::kWindowIndex, nullptr);
        ASSERT_FALSE(brooch->IsOpen());
        EXPECT_EQ(OpenBoxes().empty(), c.closed);
        EXPECT_FALSE(Locked(2, 0)) << "the costume is released";
        EXPECT_EQ(brooch->GetCurrentSerial(), 0);
    }
}

// ---- Routes ----------------------------------------------------------------------------

TEST_F(BroochWindow, TheInventoryAndEquipmentRoutesOpenTheWindowInTheirViewModes) {
    Put(2, 0, Item(kCostume, kSerial, "111000000000000"));
    // The menu click passes no bag number, so bag 2 has to be the tab in front for the click to
    // reach the costume.
    inventory->ChangeTab(2);
    ASSERT_FALSE(brooch->IsOpen());
    EXPECT_TRUE(inventory->OnRightMenuClick(0, 15));
    EXPECT_TRUE(brooch->IsOpen());
    EXPECT_EQ(brooch->GetViewMode(), 0);
    EXPECT_EQ(brooch->GetCostumeSerial(), kSerial);
    EXPECT_FALSE(inventory->OnRightMenuClick(0, 17)) << "the equipped view from the inventory only while closed";
    // The equipment route is tested from a closed window; otherwise the refused case could not
    // show that nothing opened.
    panel->Toggle(BroachDialog_cl::kWindowIndex, nullptr);

    ASSERT_TRUE(equipment->SetItem(0, 3, Item(kOpenCostume, 71401, "000111000000000")));
    struct Case {
        const char* what;
        int matching;
        bool opened;
        std::vector<int> boxes;
    };
    // The refused case comes first because it needs the window closed. The second one leaves it
    // open for the checks after the loop.
    const Case cases[] = {{"refused while matching", 1, false, {29117}}, {"the equipped view", 0, true, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CloseBoxes();
        CBattleArenaManager::GetInstance().SetMatchingState(c.matching);
        equipment->OnClickBroochManage(nullptr);
        // The matching state lives in a singleton, so it is put back at once, before an assertion
        // or a later test can meet it.
        CBattleArenaManager::GetInstance().SetMatchingState(0);
        EXPECT_EQ(brooch->IsOpen(), c.opened);
        EXPECT_EQ(OpenBoxes(), c.boxes);
    }
    EXPECT_EQ(brooch->GetViewMode(), 1);
    EXPECT_EQ(brooch->GetTypeSerial(1), 71401);
}

// ---- Unlocking -------------------------------------------------------------------------

TEST_F(BroochWindow, UnlockingAsksByTheMaterialAndSendsTheServerSocket) {
    // Each case puts its own stack of material into the same slot and clicks the same locked
    // socket, so the box depends on the count alone: 1 of 2 gives 60010, 2 of 2 gives 60009.
    struct Case {
        const char* what;
        std::uint16_t have;
        int box;
    };
    const Case cases[] = {{"one less than needed", 1, 60010}, {"exactly the material", 2, 60009}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CloseBoxes();
        Put(2, 5, Item(kMaterial, 71490, "000000000000000", c.have));
        // Type 4 (display row 2, server group 3): its first socket locked.
        ShowCostume(Item(kOpenCostume, kSerial, "000000000211000"));
        ASSERT_EQ(brooch->GetSocketState(6), 2);
        Fire("onClickLockBroochSlot", {Value(7)});
        EXPECT_TRUE(OpenBoxes().empty()) << "an open socket's lock does nothing";
        Fire("onClickLockBroochSlot", {Value(6)});
        EXPECT_EQ(OpenBoxes(), std::vector<int>{c.box});
        // Button 0 is pressed on either box, but the one that reports too little material sends
        // nothing. That is why a single request is expected after both cases. Its bytes are the
        // message pair (24, 33), the bag, the slot as 16 bits with the low byte first, and the
        // socket.
        Fire("onMessageBoxClick", {Value(c.box), Value(0)});
    }
    // Display index 6 is server socket 9; the costume sits in bag 2, slot 0.
    EXPECT_EQ(Received(1), std::vector<Bytes>{Hex("18 21 | 02 00 00 | 09")});
}

// ---- Placing ---------------------------------------------------------------------------

TEST_F(BroochWindow, PlacingRefusesInOrderWithItsMessages) {
    struct Case {
        const char* what;
        int bag;
        std::uint32_t item;
        int socket;
        int box;  // 0: none
        bool placed;
    };
    // Each refused case is built to fail on one point. The brooches for sockets 4 and 5 have the
    // right letter, so the socket's state alone stops them; the brooch from bag 3 would fit socket
    // 3, so only its bag is wrong. Sockets 3, 4 and 5 are open, locked and absent in the text
    // "000120000000000".
    const Case cases[] = {
        {"a locked socket: silent", 2, kBroochB, 4, 0, false},
        {"an absent socket: silent", 2, kBroochC, 5, 0, false},
        {"not a brooch", 2, kPebble, 3, 60003, false},
        {"the wrong bag", 3, kBroochA, 3, 18079, false},
        {"the wrong position", 2, kBroochB, 3, 60004, false},
        {"a fitting brooch", 2, kBroochA, 3, 60001, true},
    };
    // Raised once per case, after the serial is taken: the first case uses serial 71414 in slot 5
    // and the last one 71419 in slot 10. Slot and serial are thus new each time, and a serial left
    // over from an earlier case would be noticed.
    int position = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CloseBoxes();
        ShowCostume(Item(kCostume, kSerial, "000120000000000"));
        const std::int64_t serial = 71410 + position;
        ++position;
        // Bag 3 holds nothing here: its slot is made by hand.
        VUserInterfaceItem outside;
        // Both kinds of source reach the window through one pointer: the slot built by hand for
        // bag 3 and the inventory's own slot for bag 2.
        VUserInterfaceItem* slot = &outside;
        if (c.bag == 3) {
            outside.Init(0, position, 0, Item(c.item, serial), c.bag, false);
        } else {
            slot = Put(c.bag, position, Item(c.item, serial));
        }
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(brooch->OnMoveItemIcon(slot, c.socket), c.placed);
        EXPECT_EQ(OpenBoxes(), c.box ? std::vector<int>{c.box} : std::vector<int>{});
        // A refusal must leave no trace: the socket keeps no source serial. After an accepted move
        // the socket remembers the stack it came from, and that stack stays locked while the
        // question is open.
        EXPECT_EQ(brooch->GetSocketSourceSerial(c.socket), c.placed ? serial : 0);
        if (c.placed) {
            EXPECT_TRUE(Locked(c.bag, position));
            EXPECT_EQ(brooch->GetSocketSlot(c.socket).GetItemId(), c.item) << "drawn before the request";
        }
    }
}

TEST_F(BroochWindow, APositionLetterFitsOnlyItsPlaceInEachGroup) {
    // With all 15 sockets open, neither the state nor the costume's mask can refuse the brooch, so
    // the result depends on the letter.
    ShowCostume(Item(kOpenCostume, kSerial, "111111111111111"));
    VUserInterfaceItem* slot = Put(2, 4, Item(kBroochB, 71411));
    std::vector<int> fits;
    for (int d = 0; d < BroachDialog_cl::kSockets; ++d) {
        // A refused socket leaves its message open, and it would still be there on the next turn
        // of the loop.
        CloseBoxes();
        if (brooch->OnMoveItemIcon(slot, d)) {
            fits.push_back(d);
            // Cancelling has to release the stack, or the same slot could not be offered to the
            // following sockets.
            Fire("onMessageBoxClick", {Value(60001), Value(1)});  // cancelled: drawn again without it
            EXPECT_TRUE(brooch->GetSocketSlot(d).IsSlotEmpty());
            EXPECT_FALSE(Locked(2, 4));
        }
    }
    // The letter 98 stands for position 1 and a group has three sockets, so the fits are 1 + 3 *
    // row for rows 0 to 4.
    EXPECT_EQ(fits, (std::vector<int>{1, 4, 7, 10, 13}));
    EXPECT_TRUE(Received(0).empty());
}

TEST_F(BroochWindow, NoItemMovesWhileTheWindowIsOpen) {
    ShowCostume(Item(kCostume, kSerial, "111000000000000"));
    // The same slot is used before and after closing the window, so the open window is the one
    // thing that differs between the two requests.
    VUserInterfaceItem* costume = inventory->GetSlot(2, 0);
    ASSERT_NE(costume, nullptr);
    server.ClearFrames();
    EXPECT_FALSE(inventory->RequestItemMove(*costume, 2, 9));
    EXPECT_TRUE(Received(0).empty()) << "the open brooch window holds every move";
    panel->Toggle(BroachDialog_cl::kWindowIndex, nullptr);
    ASSERT_FALSE(brooch->IsOpen());
    EXPECT_TRUE(inventory->RequestItemMove(*costume, 2, 9));
    const std::vector<Bytes> frames = Received(1);
    ASSERT_EQ(frames.size(), 1u);
    ASSERT_GE(frames[0].size(), 2u);
    // The first two bytes are the message pair, here (8, 2) for a move. The rest of the frame is
    // left unchecked, as this test is about whether a move goes out.
    EXPECT_EQ(frames[0][0], 8);
    EXPECT_EQ(frames[0][1], 2) << "closed: the move goes out";
}

TEST_F(BroochWindow, AUsedStackIsRefused) {
    ShowCostume(Item(kCostume, kSerial, "111000000000000"));
    // kBroochA fits socket 0 and comes from bag 2, so the raised use count is what refuses it.
    // This refusal is silent, unlike those for a wrong item or position.
    VUserInterfaceItem* slot = Put(2, 4, Item(kBroochA, 71412));
    slot->IncrementUseCount();
    EXPECT_FALSE(brooch->OnMoveItemIcon(slot, 0));
    EXPECT_TRUE(OpenBoxes().empty());
    // Releases the use count taken above, since the slot belongs to the inventory and not to this
    // test.
    slot->ResetUseCount();
}

TEST_F(BroochWindow, APlacementSendsAndAMismatchAsksOnceMore) {
    struct Case {
        const char* what;
        std::uint32_t item;
        int group;        // 0: empty; 1: B in the socket; 2: B beside it; 3: A, B, C
        int firstBox;
        bool mismatch;    // box 18263 follows
        int secondButton;
        bool sent;
    };
    // Placing can ask twice. The first box depends on whether the socket already holds a brooch:
    // 60001 when it is empty, 60007 when one is replaced. After a confirmation, 18263 follows if
    // the brooch differs in theme or grade from those beside it. The last case has grades 4, 5 and
    // 6 of one theme and is still asked about.
    const Case cases[] = {
        {"a group without other brooches: 60001 then the request", kBroochB, 0, 60001, false, 0, true},
        {"a replacement of the same grade and theme: 60007", kBroochB, 1, 60007, false, 0, true},
        {"another theme: 60001, 18263 confirmed", kOddB, 2, 60001, true, 0, true},
        {"another theme: 60001, 18263 cancelled", kOddB, 2, 60001, true, 1, false},
        {"another grade beside a replaced one: 60007, 18263", kBroochB, 3, 60007, true, 0, true},
    };
    // Raised before use, so the five cases take slots 7 to 11 of bag 4. The request check writes
    // the slot as a single hex digit, which holds up to slot 15: slot 11 is sent as 0b.
    int position = 6;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CloseBoxes();
        ++position;
        // Each case brings its own record for the same serial, so the previous one has to go
        // first.
        CMyBroachManager::GetInstance().Clear();
        // Indexed by the group number of a case. Record 2 puts kBroochB in socket 0, though its
        // letter belongs to position 1: the records are taken as they are, and the letter is
        // checked when a brooch is moved in.
        const STItemBroachInfo records[] = {Record(kSerial, {}), Record(kSerial, {{1, kBroochB}}),
                                            Record(kSerial, {{0, kBroochB}}),
                                            Record(kSerial, {{0, kBroochA}, {1, kBroochB}, {2, kBroochC}})};
        CMyBroachManager::GetInstance().AddBroach(&records[c.group]);
        ShowCostume(Item(kCostume, kSerial, "111000000000000"));
        VUserInterfaceItem* slot = Put(4, position, Item(c.item, 71413 + position));
        ASSERT_TRUE(brooch->OnMoveItemIcon(slot, 1));
        EXPECT_EQ(OpenBoxes(), std::vector<int>{c.firstBox});
        // The pending notice remembers which kind of request is under way: 1 for a replacement, 0
        // for a brooch put into an empty socket.
        EXPECT_EQ(brooch->GetPendingEquipNotice().flag, c.firstBox == 60007 ? 1 : 0);
        Fire("onMessageBoxClick", {Value(c.firstBox), Value(0)});
        if (c.mismatch) {
            // The second question is raised by the answer to the first box. The update gives the
            // box dialog a turn to show it before the test looks for it.
            Box()->Update(0.016f);
            EXPECT_EQ(OpenBoxes(), std::vector<int>{18263});
            Fire("onMessageBoxClick", {Value(18263), Value(c.secondButton)});
        }
        if (c.sent) {
            // Costume bag 2 slot 0, brooch bag 4 slot 6, server socket 1.
            const char hex[] = {"0123456789abcdef"[position]};
            EXPECT_EQ(Received(1),
                      std::vector<Bytes>{Hex("18 20 | 02 00 00 | 04 0" + std::string(hex, 1) + " 00 | 01")});
            // The costume's name is kept with the pending notice after the request has gone out,
            // ready for the message about the result.
            EXPECT_EQ(brooch->GetPendingEquipNotice().texts[0], L"Cloak");
        } else {
            // A cancelled second question sends nothing and undoes the preview: the socket is
            // drawn empty and the stack is free again.
            EXPECT_TRUE(Received(0).empty());
            EXPECT_TRUE(brooch->GetSocketSlot(1).IsSlotEmpty()) << "drawn again without the new brooch";
            EXPECT_FALSE(Locked(4, position));
        }
    }
}

TEST_F(BroochWindow, SetCompatibilityLeavesOutIdsWithoutARow) {
    struct Case {
        std::uint32_t a, b, c;
        bool compatible;
    };
    // Ids of 0 and ids without an item row are skipped, and the rest must agree in theme and
    // grade. So kBroochB, 999999, kBroochB passes, kBroochA with kBroochB fails on grade 4 against
    // 5, and kBroochB with kOddB on theme 3 against 4. The pebble has a row, so it counts and
    // fails.
    const Case cases[] = {
        {0, 0, kBroochB, true},        {kBroochA, 0, 0, true},         {kBroochB, 0, kOddB, false},
        {kBroochA, kBroochB, 0, false}, {kBroochB, 999999, kBroochB, true}, {kPebble, kBroochB, 0, false},
    };
    for (const Case& c : cases) EXPECT_EQ(BroachDialog_cl::IsSetCompatible(c.a, c.b, c.c), c.compatible);
}

// ---- Simulator ---------------------------------------------------------------------------

TEST_F(BroochWindow, SimulatorOptionTextsColourTheValueAndKeepTheNameAloneForZero) {
    TB_OPTION_STRING percent{}, plain{}, templ{};
    // Option ids below 1000 are looked up 200 higher: 10 finds row 210 and 11 finds row 211. Ids
    // from 1000 on are used as they are, and their text is a template with a place for the value.
    percent.key = 210;  // option 10
    percent.nameTextId = 800;
    percent.kind = 1;
    plain.key = 211;  // option 11
    plain.nameTextId = 801;
    templ.key = 1200;
    templ.nameTextId = 802;
    qmtest::LoadTableRows<TB_OPTION_STRING>({percent, plain, templ});
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(800, L"Luck"), uitest::TextRow(801, L"Grace"),
                                         uitest::TextRow(802, L"Speed {0}")});
    struct Case {
        const char* what;
        std::uint32_t option;
        std::int32_t value;
        std::wstring text;
    };
    // Below 1000 the text is the name, a space and the signed value, and zero drops the value
    // altogether. A template has its place filled even for zero. Zero there and negative values
    // are red, positive ones have no colour. Option 12 would need row 212, which is not loaded, so
    // it adds nothing.
    const Case cases[] = {
        {"-5 % : the name and a red -5%", 10, -5, L"Luck <font color='#FF0000'>-5%</font>\r"},
        {"5 %", 10, 5, L"Luck +5%\r"},
        {"0 below id 1000: the name alone", 11, 0, L"Grace\r"},
        {"0 at id 1000 and more: the template with a red 0", 1200, 0, L"Speed <font color='#FF0000'>0</font>\r"},
        {"a plain value", 11, 7, L"Grace +7\r"},
        {"no option row", 12, 7, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The other options of the row stay 0 and add no text, so the whole result comes from
        // option slot 0.
        TB_ITEM row{};
        row.optionId[0] = c.option;
        row.optionValue[0] = c.value;
        EXPECT_EQ(BroachDialog_cl::BuildSimulatorOptionText(row), c.text);
    }
    // This table is not among those that TearDown empties, so the test does it itself.
    qmtest::LoadTableRows<TB_OPTION_STRING>({});
}

TEST_F(BroochWindow, ASimulatedGroupShowsItsSetEffectOnlyWhenItFormsASet) {
    if (!brooch->IsOpen()) panel->Toggle(BroachDialog_cl::kWindowIndex, nullptr);
    struct Case {
        int row;
        std::uint32_t a, b, c;
        std::string shown;
    };
    // The row is counted from 1 and picks the type, which is part of the set key. Rows 1 and 2 get
    // the same three brooches, but just row 1 leads to key 31456. Rows outside 1 to 5 must be
    // turned away before they are used as an index.
    const Case cases[] = {
        {1, kBroochA, kBroochB, kBroochC, "L\"Effect\""},  // display row 0: type 3
        {2, kBroochA, kBroochB, kBroochC, "<none>"},        // type 1: another key, no row
        {1, kBroochA, kOddB, kBroochC, "<none>"},           // two themes
        {6, kBroochA, kBroochB, kBroochC, "<none>"},        // no such row
        // Rows counted from 1: INT_MIN overflowed the 0-based row.
        {std::numeric_limits<int>::min(), kBroochA, kBroochB, kBroochC, "<none>"},
        {0, kBroochA, kBroochB, kBroochC, "<none>"},
    };
    for (const Case& c : cases) {
        UiMovie::ClearJournal();
        // The movie's numbers are doubles, so the ids are passed that way; a double holds ids of
        // this size exactly.
        Fire("onBroachSimulatorMatchSet", {Value(c.row), Value(double(c.a)), Value(double(c.b)), Value(double(c.c))});
        EXPECT_EQ(Last("SetBroachSetOption", ""), c.shown) << c.row;
    }
}

// ---- Against the loopback answers ----------------------------------------------------

TEST_F(BroochWindow, TheLoopbackAnswersOpenTheSocketAndPlaceTheBrooch) {
    // Switches on the scripted replies; from here on each request is answered and the client's
    // state changes once the answer has been pumped.
    answering = true;
    const STItemInfo costume = Item(kCostume, kSerial, "120000000000000");
    // The scripted server works from its own copy of the bags. An item that is put just into the
    // client's inventory is unknown to it, so costume and brooch are given to both sides.
    answers.SetItem(2, 0, costume);
    // Exactly the two pieces that the socket row asks for, so the box is the question 60009 and
    // not the refusal 60010.
    Put(2, 5, Item(kMaterial, 71490, "000000000000000", 2));
    ShowCostume(costume);
    Fire("onClickLockBroochSlot", {Value(1)});
    ASSERT_EQ(OpenBoxes(), std::vector<int>{60009});
    Fire("onMessageBoxClick", {Value(60009), Value(0)});
    ASSERT_TRUE(PumpUntil([&] { return brooch->GetSocketState(1) == 1; })) << "the answer's text redraws socket 1";
    // The answer replaces the costume's whole socket text. It must reach the inventory's record as
    // well as the window, or the next showing of the costume would draw socket 1 locked again.
    EXPECT_EQ(std::string(inventory->GetSlotRecord(2, 0).GetBroachState()), "110000000000000");

    // Despite its name this is kBroochB, whose letter fits socket 1, the socket that has just been
    // unlocked.
    const STItemInfo ant = Item(kBroochB, 71495);
    answers.SetItem(4, 2, ant);
    VUserInterfaceItem* slot = Put(4, 2, ant);
    UiMovie::ClearJournal();
    ASSERT_TRUE(brooch->OnMoveItemIcon(slot, 1));
    Fire("onMessageBoxClick", {Value(60001), Value(0)});
    // No record exists for this costume until the server has answered the placement, so finding
    // one is the sign that the answer was handled.
    ASSERT_TRUE(PumpUntil([&] { return CMyBroachManager::GetInstance().FindBroach(kSerial) != nullptr; }));
    EXPECT_EQ(CMyBroachManager::GetSlot(*CMyBroachManager::GetInstance().FindBroach(kSerial), 1), kBroochB);
    // The question 60001 is gone, and the notice 60002 was shown while the same answer was
    // handled, as nothing is pumped in between.
    EXPECT_EQ(OpenBoxes(), std::vector<int>{60002});
    EXPECT_EQ(Last("SetBroochSlotEnable", "0, 1, "), "0, 1, true");
    // The server notes an answer once it has sent it: the client can read
    // the answer before the note is written.
    EXPECT_TRUE(PumpUntil([&] { return answers.GetJournal().size() >= 4; }));
    // Copied after the wait above, when the four entries have been written. The order of the
    // entries also shows that the unlocking was finished before the placement was asked for.
    const std::vector<std::string> journal = answers.GetJournal();
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "(24, 33) unlocking server socket 1 on 2/0",
                           "(24, 33) answered with socket text 110000000000000",
                           "(24, 32) placing 4/2 into server socket 1 on 2/0",
                           "(24, 32) answered with brooch " + std::to_string(kBroochB),
                       }));
}

// ---- Extraction ---------------------------------------------------------------------------

// The costume in bag 2 slot 0 with type 3's group full (Ant 100, Bee 200, Cat
// 300 gold; Cat goes to bag 13) and type 1's first socket holding Odd, whose
// extraction is free; the ticket row and the popup's texts.
class BroochExtraction : public BroochWindow {
protected:
    void SetUp() override {
        BroochWindow::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone; without this check
        // the tables would be loaded on a fixture that is only half set up.
        if (HasFatalFailure()) return;
        TB_ITEM cat = Brooch(kBroochC, 72, 6, 3, 612);
        // This service kind is what sends Cat to bag 13 when it is taken out, while Ant and Bee
        // return to bag 2.
        cat.serviceKind = 1;
        TB_ITEM open = ItemRow(kOpenCostume, 30, 3, 602);
        open.slotMask = L"1111111111111111";
        qmtest::LoadTableRows<TB_ITEM>({ItemRow(kCostume, 30, 3, 601), open, Brooch(kBroochA, 70, 4, 3, 610),
                                        Brooch(kBroochB, 71, 5, 3, 611), cat, Brooch(kOddB, 71, 5, 4, 613),
                                        ItemRow(kPebble, 73, 1, 614), ItemRow(kTicket, 73, 2, 616)});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({ScriptRow(601, L"Cloak"), ScriptRow(602, L"Robe"), ScriptRow(610, L"Ant"),
                                               ScriptRow(611, L"Bee"),
                                               ScriptRow(612, L"Cat"), ScriptRow(613, L"Odd"),
                                               ScriptRow(614, L"Pebble"), ScriptRow(616, L"Ticket")});
        qmtest::LoadTableRows<TB_ITEM_EXTRACTION>(
            {Price(kBroochA, 100), Price(kBroochB, 200), Price(kBroochC, 300), Price(kOddB, 0)});
        // The templates make the counts and the price readable in the popup's arguments: 18211
        // shows up as "1/3", and 18203 as the ticket's name, the gold and the name again, as in
        // "Ticket:600:Ticket".
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(1, L"T"), uitest::TextRow(2, L"{0}|{1}"),
                                             uitest::TextRow(18211, L"{0}/{1}"),
                                             uitest::TextRow(18203, L"{0}:{1}:{2}")});
        record = Record(kSerial, {{0, kBroochA}, {1, kBroochB}, {2, kBroochC}, {3, kOddB}});
        // Done before any costume is shown, so the tests of this fixture find the two groups
        // filled from the first drawing on.
        CMyBroachManager::GetInstance().AddBroach(&record);
    }
    static TB_ITEM_EXTRACTION Price(std::uint32_t id, std::uint32_t gold) {
        TB_ITEM_EXTRACTION r{};
        r.key = id;
        r.goldPrice = gold;
        return r;
    }
    // Four open sockets: the whole of server group 0 and the first of group 1, just the ones the
    // record fills.
    STItemInfo Costume() const { return Item(kCostume, kSerial, "111100000000000"); }
    STItemBroachInfo record;
};

TEST_F(BroochExtraction, ThePopupCountsTheYieldAndOffersThePaymentsTheBagsAndPurseAllow) {
    struct Case {
        const char* what;
        const char* call;
        int row;  // -1: the whole extraction
        std::int64_t money;
        std::uint16_t tickets;
        bool bag13Full;
        std::string popup;  // "<none>" when none is shown
        std::vector<int> boxes;
    };
    const std::string ticket = "L\"Ticket.png\", L\"Icon/Item/System/slot_mask_2.png\", L\"Ticket\", ";
    // The first text is groups over brooches: "2/4" for both groups with four brooches. Then come
    // the tickets owned and needed, one for each group, and two flags: payment by tickets, then by
    // gold. The gold for everything is still 600, as Odd costs 0, so one ticket against two groups
    // gives false and 5000 gold gives true.
    const Case cases[] = {
        {"one group, both payments possible", "onClickPartExtraction", 0, 600, 1, false,
         "L\"1/3\", " + ticket + "1, 1, L\"Ticket:600:Ticket\", true, true", {}},
        {"gold one short, no ticket", "onClickPartExtraction", 0, 599, 0, false,
         "L\"1/3\", " + ticket + "0, 1, L\"Ticket:600:Ticket\", false, false", {}},
        {"every group: one ticket for two groups", "onClickBroochExtraction", -1, 5000, 1, false,
         "L\"2/4\", " + ticket + "1, 2, L\"Ticket:600:Ticket\", false, true", {}},
        {"a group whose only brooch is free shows nothing", "onClickPartExtraction", 1, 600, 1, false, "<none>", {}},
        {"Cat needs a slot in bag 13", "onClickPartExtraction", 0, 600, 1, true, "<none>", {18206}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CloseBoxes();
        // Bag 13 is filled or emptied completely for each case, because the inventory carries over
        // from one turn of the loop to the next.
        for (int i = 0; i < InventoryDialog_cl::kBagCapacity; ++i)
            if (c.bag13Full) {
                Put(13, i, Item(kPebble, 72000 + i));
            } else {
                inventory->SetSlotItem(13, i, STItemInfo{});
            }
        // Storing an empty item clears the slot, so a case with no tickets does not find those of
        // the case before.
        inventory->SetSlotItem(2, 7, c.tickets ? Item(kTicket, 71499, "000000000000000", c.tickets) : STItemInfo{});
        inventory->SetMoney(c.money);
        ShowCostume(Costume());
        // The call for the whole extraction has no arguments, while the one for a part takes the
        // display row.
        if (c.row < 0) {
            Fire(c.call);
        } else {
            Fire(c.call, {Value(c.row)});
        }
        // If nothing can be offered, neither the popup's contents nor its visibility is sent. For
        // a full bag 13 a message takes its place; for a group that costs nothing there is no sign
        // at all.
        EXPECT_EQ(Last("SetExtractionPopup", ""), c.popup);
        EXPECT_EQ(Last("SetExtractionPopupVisible", ""), c.popup == "<none>" ? "<none>" : "true");
        EXPECT_EQ(OpenBoxes(), c.boxes);
    }
}

TEST_F(BroochExtraction, PayingSendsOneGroupOrOneEntryPerCostumeByTicketsOrGold) {
    // Three tickets and ample gold cover both kinds of payment, so the choice depends on the
    // button that is pressed.
    Put(2, 7, Item(kTicket, 71499, "000000000000000", 3));
    inventory->SetMoney(100000);
    ShowCostume(Costume());
    Fire("onClickPartExtraction", {Value(0)});
    ASSERT_FALSE(brooch->IsWholeExtraction());
    // Sending does not close the popup and the server stays silent in this test, so one prepared
    // extraction can be paid both ways, one after the other.
    Fire("onClickExtractionCash");
    Fire("onClickExtractionZeny");
    // Types 3 and 1 are both on this costume: one entry.
    Fire("onClickBroochExtraction");
    ASSERT_TRUE(brooch->IsWholeExtraction());
    Fire("onClickExtractionCash");
    Fire("onClickExtractionZeny");
    // Both kinds put the costume's place as bag and 16-bit slot. (24, 40) continues with the
    // ticket flag, the flag for one group, the ticket's place and the group in 4 bytes. (24, 57)
    // starts with the number of costumes and ends with the ticket flag and the ticket's place.
    // Paying by gold leaves the ticket's place at zero.
    EXPECT_EQ(Received(4), (std::vector<Bytes>{
                               Hex("18 28 | 02 00 00 | 01 01 02 07 00 | 00 00 00 00"),
                               Hex("18 28 | 02 00 00 | 00 01 00 00 00 | 00 00 00 00"),
                               Hex("18 39 | 01 | 02 00 00 | 01 02 07 00"),
                               Hex("18 39 | 01 | 02 00 00 | 00 00 00 00"),
                           }));
    EXPECT_TRUE(brooch->IsExtractionPopupVisible()) << "the answer hides the popup";
}

TEST_F(BroochExtraction, PreparingAPartKeepsTheCostumeAndItsServerGroupForThePayment) {
    Put(2, 7, Item(kTicket, 71499, "000000000000000", 3));
    inventory->SetMoney(100000);
    ShowCostume(Costume());
    // The lambda returns by value, so this is a copy of the request as the popup prepared it,
    // before any payment button is pressed.
    const BroachDialog_cl::RemoveRequest shown = [&] {
        Fire("onClickPartExtraction", {Value(0)});
        return brooch->GetRemoveRequest();
    }();
    EXPECT_EQ(shown.serverGroup, 0u);
    EXPECT_EQ(shown.oneGroup, 1);
    // Ant and Bee go to bag 2 and Cat to bag 13. The price is the sum for the group: 100 + 200 +
    // 300 = 600.
    EXPECT_EQ(brooch->GetExtractionYield().toBag2, 2);
    EXPECT_EQ(brooch->GetExtractionYield().toBag13, 1);
    EXPECT_EQ(brooch->GetExtractionYield().price, 600);
}

// The costume shown before the equipped view is asked for, with nothing
// worn, keeps no extraction: the buttons go off and a part extraction finds
// nothing to take.
TEST_F(BroochExtraction, TheEquippedViewWithNothingWornLeavesNoExtractionOfTheCostumeShownBefore) {
    Put(2, 7, Item(kTicket, 71499, "000000000000000", 3));
    inventory->SetMoney(100000);
    ShowCostume(Costume());
    // Row 1 has its button on because it holds Odd, although a part extraction of that free brooch
    // shows no popup. The flag says that a brooch is there, not that it can be paid for.
    ASSERT_EQ(Last("SetExtractionBtnEnable", ""), "true, true, true, false, false, false");
    UiMovie::ClearJournal();
    // The window is open already with the single view. The button must switch it to the equipped
    // view and not close it, as the next line checks.
    equipment->OnClickBroochManage(nullptr);
    ASSERT_TRUE(brooch->IsOpen());
    EXPECT_EQ(Last("SetExtractionBtnEnable", ""), "false, false, false, false, false, false");
    // Tries the five display rows and then the whole extraction, so a leftover in any row or in
    // the costume's serial would bring up a popup.
    for (int row = 0; row < 5; ++row) Fire("onClickPartExtraction", {Value(row)});
    Fire("onClickBroochExtraction");
    EXPECT_EQ(Last("SetExtractionPopup", ""), "<none>");
    EXPECT_FALSE(brooch->IsExtractionPopupVisible());
}

TEST_F(BroochExtraction, TheEquippedViewTakesEachTypeFromItsCostumeAndListsEveryCostumeOnce) {
    // Robe 71401 shows type 1 (Ant, 100 gold); robe 71402 shows type 3 (Bee
    // 200 and Cat 300, Cat to bag 13).
    ASSERT_TRUE(equipment->SetItem(0, 3, Item(kOpenCostume, 71401, "000111000000000")));
    ASSERT_TRUE(equipment->SetItem(0, 4, Item(kOpenCostume, 71402, "111000000000000")));
    const STItemBroachInfo first = Record(71401, {{3, kBroochA}});
    // Bee and Cat sit at positions 0 and 1, which are not the places of their letters. Counting
    // and pricing go by what the record holds.
    const STItemBroachInfo second = Record(71402, {{0, kBroochB}, {1, kBroochC}});
    CMyBroachManager::GetInstance().AddBroach(&first);
    CMyBroachManager::GetInstance().AddBroach(&second);
    inventory->SetMoney(100000);
    if (!brooch->IsOpen()) panel->Toggle(BroachDialog_cl::kWindowIndex, nullptr);
    brooch->ShowEquippedBroaches();
    ASSERT_EQ(brooch->GetViewMode(), 1);
    UiMovie::ClearJournal();
    Fire("onClickPartExtraction", {Value(1)});  // display row 1: type 1
    // Choosing a row in the equipped view makes the costume that shows this type the current one,
    // so the request goes to robe 71401.
    EXPECT_EQ(brooch->GetCurrentSerial(), 71401);
    // Nine characters cover the quoted counts and the start of the next argument; the ticket's
    // part of the popup is left open here.
    EXPECT_EQ(Last("SetExtractionPopup", "").substr(0, 9), "L\"1/1\", L");
    EXPECT_EQ(brooch->GetExtractionYield().price, 100);
    EXPECT_EQ(brooch->GetRemoveRequest().serverGroup, 1u);
    Fire("onClickExtractionZeny");
    Fire("onClickBroochExtraction");
    EXPECT_EQ(Last("SetExtractionPopup", "").substr(0, 9), "L\"2/3\", L");
    // The sum over both robes: 100 for Ant, 200 for Bee and 300 for Cat.
    EXPECT_EQ(brooch->GetExtractionYield().price, 600);
    EXPECT_EQ(brooch->GetExtractionYield().toBag13, 1);
    Fire("onClickExtractionZeny");
    const std::vector<Bytes> sent = Received(2);
    ASSERT_EQ(sent.size(), 2u);
    // The slots are found by serial, and the expected bytes are built from them, so the test does
    // not depend on how equipment positions are numbered in a request.
    const VUserInterfaceItem* robe = equipment->FindSlotItemBySerial(71401);
    const VUserInterfaceItem* other = equipment->FindSlotItemBySerial(71402);
    ASSERT_TRUE(robe && other);
    // Gives an item's place as requests carry it: the container kind, then the 16-bit index with
    // its low byte first.
    const auto at = [](const VUserInterfaceItem& slot) {
        return Bytes{static_cast<std::uint8_t>(slot.GetContainerKind()),
                     static_cast<std::uint8_t>(slot.GetOwnerIndex() & 0xFF),
                     static_cast<std::uint8_t>(slot.GetOwnerIndex() >> 8)};
    };
    // Paid by gold: no ticket, the flag for one group, an empty ticket place, then server group 1
    // in 4 bytes.
    Bytes part = Hex("18 28");
    for (std::uint8_t b : at(*robe)) part.push_back(b);
    for (std::uint8_t b : Hex("00 01 00 00 00 | 01 00 00 00")) part.push_back(b);
    EXPECT_EQ(sent[0], part) << "type 1's group of the first robe";
    // The count of 2 is followed by the places of both robes and four zero bytes for a payment
    // without tickets. The order is compared too: robe 71401 comes first, though type 3 of the
    // other robe is in display row 0.
    Bytes whole = Hex("18 39 | 02");
    for (const VUserInterfaceItem* slot : {robe, other})
        for (std::uint8_t b : at(*slot)) whole.push_back(b);
    for (std::uint8_t b : Hex("00 00 00 00")) whole.push_back(b);
    EXPECT_EQ(sent[1], whole) << "type 1's robe, then type 3's";
}

TEST_F(BroochExtraction, TheLoopbackEmptiesTheGroupAndTheAnswerHidesThePopup) {
    answering = true;
    // The server needs its own costume and record to work out what is left after the extraction;
    // the client's copies do not reach it.
    answers.SetItem(2, 0, Costume());
    answers.SetBroochRecord(record);
    Put(2, 7, Item(kTicket, 71499, "000000000000000", 3));
    inventory->SetMoney(100000);
    ShowCostume(Costume());
    Fire("onClickPartExtraction", {Value(0)});
    ASSERT_TRUE(brooch->IsExtractionPopupVisible());
    // Taken before paying, so that the drawing caused by the answer can be told from those made
    // while the popup was prepared.
    const int refreshes = brooch->GetRefreshCount();
    Fire("onClickExtractionCash");
    // The answer is what hides the popup, so its disappearance shows that the answer was handled.
    ASSERT_TRUE(PumpUntil([&] { return !brooch->IsExtractionPopupVisible(); }));

    EXPECT_GT(brooch->GetRefreshCount(), refreshes);
    EXPECT_EQ(OpenBoxes(), std::vector<int>{18204});
    const STItemBroachInfo* now = CMyBroachManager::GetInstance().FindBroach(kSerial);
    ASSERT_NE(now, nullptr);
    // The emptied sockets read as 0xFFFFFFFF in the record and not as 0, so code that looks for a
    // free socket must know this value.
    for (int s = 0; s < 3; ++s) EXPECT_EQ(CMyBroachManager::GetSlot(*now, s), 0xFFFFFFFFu) << s;
    EXPECT_EQ(CMyBroachManager::GetSlot(*now, 3), kOddB) << "the other group stays";
    EXPECT_EQ(Last("SetBroochSlotEnable", "0, 0, "), "0, 0, false");
    // The server notes an answer once it has sent it.
    EXPECT_TRUE(PumpUntil([&] { return answers.GetJournal().size() >= 2u; }));
    // The brooch update (8, 98) goes out before the result, so the record is up to date by the
    // time the result makes the window draw again.
    EXPECT_EQ(answers.GetJournal(), (std::vector<std::string>{
                                        "(24, 40) extracting server group 0 from 2/0 paid by tickets at 2/7",
                                        "(24, 40) answered with result 0 after the (8, 98) update",
                                    }));
}

// ---- Simulator lists and the right-click menu --------------------------------------------

class BroochSimulatorLists : public BroochWindow {
protected:
    void SetUp() override {
        BroochWindow::SetUp();
        if (HasFatalFailure()) return;
        // The equip type is counted from 1, one more than the position of the brooch's letter: Ant
        // at position 0 has 1, Bee at position 1 has 2.
        qmtest::LoadTableRows<TB_BROACH_SIMULATOR>({Sim(kBroochA, 3, 1, 4), Sim(kBroochB, 3, 2, 5),
                                                    Sim(7214099, 3, 3, 6)});  // no item row
        TB_BROACH_SET_BOOK book{};
        book.key = 1;
        book.themeGroup = 2;
        book.iconName = L"Book";
        book.themeNameTextId = 903;
        book.category = 7;
        // Three kinds of option text: one that reads "0", one with real words and an id of 0. The
        // first and the last must both arrive in the movie as empty text.
        book.optionTextIds[0] = 904;
        book.optionTextIds[1] = 905;
        book.optionTextIds[2] = 0;
        qmtest::LoadTableRows<TB_BROACH_SET_BOOK>({book});
        qmtest::LoadTableRows<TB_UI_STRING>(
            {uitest::TextRow(1, L"T"), uitest::TextRow(2, L"{0}|{1}"), uitest::TextRow(903, L"Hive"),
             uitest::TextRow(904, L"0"), uitest::TextRow(905, L"Might"), uitest::TextRow(28739, L"Register"),
             uitest::TextRow(28740, L"Unregister"), uitest::TextRow(16875, L"Market"),
             uitest::TextRow(28732, L"Sun")});
        Fire("onLoadIconManager", {UiMovie::AddClip(UiMovie::Root(movie), "IconManager")});
    }
    static TB_BROACH_SIMULATOR Sim(std::uint32_t id, std::uint8_t theme, std::uint8_t slot, std::uint8_t grade) {
        TB_BROACH_SIMULATOR r{};
        r.key = id;
        r.theme = theme;
        r.equipType = slot;
        r.grade = grade;
        return r;
    }
    // An absent member gives "<missing>", so it cannot pass for a member that is there with an
    // empty text.
    static std::wstring Text(const Value& object, const char* member) {
        Value v;
        return object.GetMember(member, &v) ? v.GetStringW() : L"<missing>";
    }
    // Gives -1 for an absent member, which none of the expected numbers equals, so 0 keeps its
    // meaning.
    static double Number(const Value& object, const char* member) {
        Value v;
        return object.GetMember(member, &v) ? v.GetNumber() : -1;
    }
};

TEST_F(BroochSimulatorLists, TheFirstOpenSendsTheListsAndEveryOpenTheCatalogueWithOwnedCounts) {
    // The stack is in the bag before the first opening, because the catalogue takes its owned
    // counts when the window opens.
    Put(2, 3, Item(kBroochB, 71600, "000000000000000", 2));
    panel->Toggle(BroachDialog_cl::kWindowIndex, nullptr);
    ASSERT_TRUE(brooch->IsOpen());
    const auto books = UiMovie::Calls(movie, "SetBroochSetOptionList");
    ASSERT_EQ(books.size(), 1u);
    Value set;
    ASSERT_TRUE(books[0].Arg(0).GetElement(0, &set));
    EXPECT_EQ(Number(set, "nCategory"), 7);
    EXPECT_EQ(Number(set, "nThemeGroup"), 2);
    EXPECT_EQ(Text(set, "sThemeName"), L"Hive");
    EXPECT_EQ(Text(set, "sIconPath"), L"Book.png");
    EXPECT_EQ(Text(set, "sOption0"), L"") << "a text reading 0";
    EXPECT_EQ(Text(set, "sOption1"), L"Might");
    EXPECT_EQ(Text(set, "sOption2"), L"");
    const auto themes = UiMovie::Calls(movie, "SetBroachThemeList");
    ASSERT_EQ(themes.size(), 1u);
    // Four themes are sent although just the first has a text row here.
    ASSERT_EQ(themes[0].Arg(0).GetArraySize(), 4u);
    Value sun;
    ASSERT_TRUE(themes[0].Arg(0).GetElement(0, &sun));
    EXPECT_EQ(Text(sun, "label"), L"Sun");
    EXPECT_EQ(Number(sun, "nIndex"), 1);

    const auto lists = UiMovie::Calls(movie, "SetBroachAllList");
    ASSERT_EQ(lists.size(), 1u);
    ASSERT_EQ(lists[0].Arg(0).GetArraySize(), 2u) << "the row without an item row is left out";
    Value bee;
    ASSERT_TRUE(lists[0].Arg(0).GetElement(1, &bee));
    EXPECT_EQ(Text(bee, "sItemName"), L"Bee");
    EXPECT_EQ(Text(bee, "sIconPath"), L"Bee.png");
    EXPECT_EQ(Number(bee, "nEquipType"), 2);
    EXPECT_EQ(Number(bee, "nGrade"), 5);
    EXPECT_EQ(Number(bee, "nId"), kBroochB);
    EXPECT_EQ(Number(bee, "nOwnCount"), 2);

    panel->Toggle(BroachDialog_cl::kWindowIndex, nullptr);
    // A second stack of the same brooch, added while the window is closed: the next opening must
    // add up the stacks, 2 + 1 = 3.
    Put(2, 4, Item(kBroochB, 71601));
    UiMovie::ClearJournal();
    panel->Toggle(BroachDialog_cl::kWindowIndex, nullptr);
    // The set book and the fixed texts do not change during play and are sent once; the catalogue
    // is sent again because its counts do.
    EXPECT_TRUE(UiMovie::Calls(movie, "SetBroochSetOptionList").empty());
    EXPECT_TRUE(UiMovie::Calls(movie, "SetText").empty());
    const auto again = UiMovie::Calls(movie, "SetBroachAllList");
    ASSERT_EQ(again.size(), 1u);
    ASSERT_TRUE(again[0].Arg(0).GetElement(1, &bee));
    EXPECT_EQ(Number(bee, "nOwnCount"), 3);
}

TEST_F(BroochSimulatorLists, RegisteringAndTheMenuNeedTheSimulatorRow) {
    panel->Toggle(BroachDialog_cl::kWindowIndex, nullptr);
    UiMovie::ClearJournal();
    Fire("onBroachDoubleClick", {Value(double(kBroochB))});
    // kBroochC has an item row but no simulator row, so this click adds no call and the list below
    // keeps a single entry.
    Fire("onBroachDoubleClick", {Value(double(kBroochC))});
    EXPECT_EQ(Calls("SetRegistBroachSimulator"), std::vector<std::string>{"2, L\"\", 7214011"});

    Fire("onBroachRightClick", {Value(double(kBroochA))});
    const auto menus = UiMovie::Calls(movie, "RightMenuOpen");
    ASSERT_EQ(menus.size(), 1u);
    ASSERT_EQ(menus[0].args.size(), 6u);
    EXPECT_EQ(menus[0].Arg(0).GetStringW(), L"Register");
    EXPECT_EQ(menus[0].Arg(1).GetStringW(), L"Market");
    // The numbers after the two labels are the entries that the movie reports back when clicked: 0
    // registers and 2 opens the market. Entry 1, unregistering, belongs to the menu of an equipped
    // brooch. The menu type 10 comes back as the second argument of the click.
    EXPECT_EQ(menus[0].Arg(2).GetNumber(), 0);
    EXPECT_EQ(menus[0].Arg(3).GetNumber(), 2);
    EXPECT_TRUE(menus[0].Arg(4).GetBool() && menus[0].Arg(5).GetBool());
    EXPECT_EQ(Calls("RightMenuType"), std::vector<std::string>{"10"});
    EXPECT_TRUE(panel->IsRightMenuOpened());
    Fire("onRightMenuClick", {Value(0), Value(10)});
    // The menu click names no brooch; the window remembers the one from the right click, here Ant
    // with equip type 1.
    EXPECT_EQ(Calls("SetRegistBroachSimulator").back().substr(0, 3), "1, ");

    struct Case {
        std::uint32_t id;
        std::vector<std::string> unregistered;
    };
    // The menu opens for both, but unregistering looks up the simulator row for the place to
    // clear: kBroochC has none and sends nothing, kBroochB clears place 2.
    const Case cases[] = {{kBroochC, {}}, {kBroochB, {"2"}}};
    for (const Case& c : cases) {
        UiMovie::ClearJournal();
        Fire("onEquipBroachRightClick", {Value(double(c.id))});
        EXPECT_EQ(UiMovie::Calls(movie, "RightMenuOpen").at(0).Arg(0).GetStringW(), L"Unregister");
        Fire("onRightMenuClick", {Value(1), Value(10)});
        EXPECT_EQ(Calls("SetUnregistBroachSimulator"), c.unregistered) << c.id;
    }
}

TEST_F(BroochSimulatorLists, TheMarketEntryOpensTheClosedMarketWithThePendingPreview) {
    auto* market = panel->GetDialogAs<ExchangeDialog_cl>(ExchangeDialog_cl::kWindowIndex);
    ASSERT_NE(market, nullptr);
    ASSERT_FALSE(market->IsOpen());
    panel->Toggle(BroachDialog_cl::kWindowIndex, nullptr);
    Fire("onBroachRightClick", {Value(double(kBroochA))});
    Fire("onRightMenuClick", {Value(2), Value(10)});
    // Two outcomes are accepted: the market has not taken up the search yet and holds the id as
    // pending, or it is already open and previews the brooch.
    EXPECT_TRUE(market->GetPendingSearchItem() == kBroochA ||
                (market->IsOpen() && market->GetPreviewedItem() == kBroochA))
        << "pending " << market->GetPendingSearchItem();
    EXPECT_EQ(brooch->GetRightMenuItemId(), kBroochA);
    brooch->Close();
    EXPECT_EQ(brooch->GetRightMenuItemId(), 0u) << "Close forgets the menu's brooch";
}

}  // namespace brooch_window_test

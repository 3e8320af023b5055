// The soul-stone window as the player and the server see it: the stones it
// shows of the equipment pieces, the stone it takes, its movie calls, the
// boxes it opens, the bytes of its three requests and the server's answers.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "Engine/VisGame.h"
#include "GameObject/Npc/CNpc.h"
#include "LoopbackServer.h"
#include "Manager/CMySocketManager.h"
#include "Network/CPacketParser.h"
#include "Network/NetworkTestUtil.h"
#include "Network/Records/ItemEnhanceRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "PlayMessagesFixture.h"
#include "ScriptedSockets.h"
#include "Support/ParserSocket.h"
#include "Table/Rows/TB_FRAGMENT_EXCHANGE.h"
#include "Table/Rows/TB_FRAGMENT_EXTRACTION.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_SOULSTONE_LEVELUP.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "UI/Dialog/Craft/SocketDialog_cl.h"
#include "UI/Dialog/Craft/SoulStoneManagementDialog_cl.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Hud/UpgradeResultUI_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UiMovie/UiMovieJournal.h"

namespace soul_stone_window_test {

using nettest::Bytes;
using nettest::Hex;
using playmsgtest::PlayMessagesTest;
using Value = Scaleform::GFx::Value;
using D = SoulStoneManagementDialog_cl;

constexpr std::uint32_t kArmor = 3001;     // an equipment piece
constexpr std::uint32_t kStone = 4000;     // a shown soul stone (category 3), level 1 of 3
constexpr std::uint32_t kNextStone = 4001;  // what it becomes
constexpr std::uint32_t kTopStone = 4002;  // at its maximum level
constexpr std::uint32_t kHidden = 4010;    // a stone of column 8 = 1: counted nowhere
constexpr std::uint32_t kOther = 4011;     // category 1 with column 8 = 2: not shown, yet counted for the index
constexpr std::uint32_t kDust = 5001;
constexpr std::uint32_t kShard = 5002;
constexpr std::uint32_t kSub = 5003;
constexpr std::uint32_t kGem = 5004;
constexpr std::uint32_t kExchange = 3;    // an exchange id that is also an option number
constexpr std::uint32_t kNpcObject = 0x00500009;
constexpr std::int64_t kArmorSerial = 800;
// One shared popup row is loaded for each of these ids and TearDown closes any of them left open.
// The extraction result's popup, 833, is built apart because its body is a different text.
constexpr int kBoxes[] = {7, 830, 831, 832};

// The grade ends up in the last two numbers of the upgrade info: kStone is loaded with 3 and
// kNextStone with 4, hence the "3, 4" the upgrade test expects. kTopStone keeps the default 2 and
// gives "2, 4".
TB_ITEM ItemRow(std::uint32_t id, std::uint32_t classify, std::uint32_t script, std::uint8_t grade = 2) {
    TB_ITEM r{};
    r.key = id;
    r.classifyId = classify;
    r.grade = grade;
    r.itemLevel = 1;
    r.scriptId = script;
    return r;
}
// The name also serves as the icon name, so one word identifies both in the movie calls: "Gem"
// appears as L"Gem" and as L"Gem.png".
TB_ITEM_SCRIPT ScriptRow(std::uint32_t id, const wchar_t* name) {
    TB_ITEM_SCRIPT r{};
    r.key = id;
    r.markedText = name;
    r.iconName = name;
    return r;
}
// The stone classes differ only in category and column 8, so whether a stone is shown can depend
// on nothing else in these rows.
TB_ITEM_CLASSIFY ClassRow(std::uint32_t id, std::uint8_t category, std::uint8_t column8) {
    TB_ITEM_CLASSIFY r{};
    r.key = id;
    r.itemKind = 16;
    r.category = category;
    r.kind = column8;
    r.useType = 51;
    return r;
}
// Every row needs two dust and leads to kNextStone, even the one for the stone at its maximum
// level. That is why the info of kTopStone still names Ruby2 as its successor.
TB_SOULSTONE_LEVELUP LevelUp(std::uint32_t id, std::uint8_t level, std::uint8_t max, std::uint32_t cost) {
    TB_SOULSTONE_LEVELUP r{};
    r.key = id;
    r.level = level;
    r.maxLevel = max;
    r.nextItemId = kNextStone;
    r.materialItemIds[0] = kDust;
    r.materialCounts[0] = 2;
    r.moneyCost = cost;
    return r;
}
STItemInfo Item(std::uint32_t id, std::int64_t serial, std::uint16_t count = 1) {
    STItemInfo item;
    item.itemId = static_cast<std::int32_t>(id);
    item.serial = serial;
    item.count = count;
    return item;
}
// Uses EXPECT and not ASSERT because a gtest ASSERT returns without a value and so cannot stand in
// a function that returns a packet. A failed write is reported and the packet is still returned.
template <class Record>
XPacket Message(std::uint8_t main, std::uint8_t sub, const Record& record) {
    XPacket m(main, sub);
    EXPECT_TRUE(Wire::WriteRecord(m, record));
    return m;
}
// The field named socketCount carries the zero-based socket index here, not a number of sockets.
// The serial ties the stone to one particular piece, so fitting the armor means passing
// kArmorSerial.
void Fit(std::int64_t serial, int index, std::uint32_t stone) {
    STItemSocketInfo s;
    s.serial = serial;
    s.socketValue = stone;
    s.socketCount = static_cast<std::uint8_t>(index);
    CMySocketManager::GetInstance().SetItemSockets(&s);
}

// Runs the real window, inventory and equipment of the in-game panel against a loopback server in
// the same process. A test plays the movie by firing its external calls, reads what the client
// told the movie from the journal, and reads the requests from the frames the server received.
class SoulStoneWindow : public PlayMessagesTest {
protected:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        // The handler is installed before the server starts and the client connects, so no request
        // can arrive while nobody answers it.
        server.SetOnFrame([this](const qmloop::ReceivedFrame& frame) { answers.OnRequest(frame); });
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        inventory = panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
        equipment = panel->GetDialogAs<EquipmentDialog_cl>(EquipmentDialog_cl::kWindowIndex);
        stones = panel->GetDialogAs<D>(D::kWindowIndex);
        display = panel->GetDialogAs<UpgradeResultUI_cl>(UpgradeResultUI_cl::kWindowIndex);
        ASSERT_TRUE(inventory && equipment && stones && display);
        movie = panel->GetMovieInstance();
        // The third argument of each row is its text row and the second its class row: 30 is gear,
        // 40 the shown stones, 41 and 42 the two kinds that are not shown, 60 plain materials. A
        // new item needs a row in all three tables to appear with a name.
        qmtest::LoadTableRows<TB_ITEM>({ItemRow(kArmor, 30, 601), ItemRow(kStone, 40, 610, 3),
                                        ItemRow(kNextStone, 40, 611, 4), ItemRow(kTopStone, 40, 612),
                                        ItemRow(kHidden, 41, 613), ItemRow(kOther, 42, 614),
                                        ItemRow(kDust, 60, 620), ItemRow(kShard, 60, 621), ItemRow(kSub, 60, 622),
                                        ItemRow(kGem, 60, 623)});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>(
            {ScriptRow(601, L"Armor"), ScriptRow(610, L"Ruby"), ScriptRow(611, L"Ruby2"), ScriptRow(612, L"Ruby3"),
             ScriptRow(613, L"Hidden"), ScriptRow(614, L"Other"), ScriptRow(620, L"Dust"), ScriptRow(621, L"Shard"),
             ScriptRow(622, L"Sub"), ScriptRow(623, L"Gem")});
        TB_ITEM_CLASSIFY gear{}, plain{};
        gear.key = 30;
        gear.itemKind = 1;
        plain.key = 60;
        plain.itemKind = 7;
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>(
            {gear, ClassRow(40, 3, 2), ClassRow(41, 3, 1), ClassRow(42, 1, 2), plain});
        // Only these two stones have level rows. The successor, kNextStone, has none, so it can be
        // a result but is not set up to be upgraded itself.
        qmtest::LoadTableRows<TB_SOULSTONE_LEVELUP>({LevelUp(kStone, 1, 3, 1000), LevelUp(kTopStone, 3, 3, 10)});
        // Result slot 1 is left empty between two filled ones, so the extraction list has to step
        // over a gap and still show the shards of slot 2.
        TB_FRAGMENT_EXTRACTION extraction{};
        extraction.key = kStone;
        extraction.resultItems[0] = kDust;
        extraction.resultCounts[0] = 4;
        extraction.resultItems[2] = kShard;
        extraction.resultCounts[2] = 2;
        extraction.subItem = kSub;
        extraction.cost = 500;
        qmtest::LoadTableRows<TB_FRAGMENT_EXTRACTION>({extraction});
        TB_FRAGMENT_EXCHANGE exchange{};
        exchange.key = kExchange;
        exchange.resultItem = kGem;
        exchange.materialItems[0] = kDust;  // option 0: 2 dust, 100 gold
        exchange.materialCounts[0] = 2;
        exchange.materialMoney[0] = 100;
        exchange.materialItems[1] = kShard;  // option 1: a count of 0
        exchange.materialItems[2] = kShard;  // option 2: 5 shards
        exchange.materialCounts[2] = 5;
        exchange.materialMoney[2] = 70;
        qmtest::LoadTableRows<TB_FRAGMENT_EXCHANGE>({exchange});
        // Each text is the letter T and its own id, so an expected string such as T48444 tells
        // directly which text the window picked.
        std::vector<TB_UI_STRING> texts;
        for (std::uint32_t id : {48443u, 48444u, 48445u, 48427u, 1u})
            texts.push_back(uitest::TextRow(id, L"T" + std::to_wstring(id)));
        // The body of the boxes in kBoxes is just its two arguments with a bar between them, which
        // lets a test read back what was passed in, as in "Shard 15|Gem 3".
        texts.push_back(uitest::TextRow(2, L"{0}|{1}"));
        texts.push_back(uitest::TextRow(3, L"Broken into"));
        qmtest::LoadTableRows<TB_UI_STRING>(texts);
        std::vector<TB_UI_POPUP> popups;
        for (int id : kBoxes) {
            TB_UI_POPUP p{};
            p.key = static_cast<std::uint16_t>(id);
            p.titleTextId = 1;
            p.bodyTextId = 2;
            p.buttonTextId[0] = 1;
            p.buttonCount = 1;
            popups.push_back(p);
        }
        TB_UI_POPUP result{};
        result.key = 833;
        result.titleTextId = 1;
        result.bodyTextId = 3;
        result.buttonCount = 1;
        popups.push_back(result);
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);
        // The socket manager is a singleton and outlives a test, so stones left under the same
        // armor serial would otherwise turn up in the next one.
        CMySocketManager::GetInstance().ClearAll();
        Bind(InventoryDialog_cl::kWindowIndex, "onLoadInven");
        Bind(D::kWindowIndex, "onLoadSoulStone");
        // The money is held by both the character and the inventory. A test that changes it has to
        // set both, or the two would disagree.
        me().SetMoney(1000);
        inventory->SetMoney(1000);
        // Comes last so that frames and movie calls caused by the set-up itself are not counted by
        // the tests.
        server.ClearFrames();
        UiMovie::ClearJournal();
    }
    // Takes back what would outlive the test: open boxes, the open window, fitted stones, the worn
    // armor and the table rows. The boxes and the window are closed while the item rows are still
    // loaded, and the client socket is reset before its server stops.
    void TearDown() override {
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
            for (int id : kBoxes) box->RemoveIfOpen(id);
        if (stones->IsOpen()) panel->Toggle(D::kWindowIndex, nullptr);
        CMySocketManager::GetInstance().ClearAll();
        equipment->ClearSlot(1, 0);
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
        qmtest::LoadTableRows<TB_SOULSTONE_LEVELUP>({});
        qmtest::LoadTableRows<TB_FRAGMENT_EXTRACTION>({});
        qmtest::LoadTableRows<TB_FRAGMENT_EXCHANGE>({});
        qmtest::ResetParserSocket();
        server.Stop();
        PlayMessagesTest::TearDown();
    }
    // Plays the part of the movie reporting that it has loaded: the load call is fired with a
    // fresh clip as its argument, and the dialog must then count as loaded. A failed ASSERT leaves
    // only this helper, so the caller carries on.
    void Bind(int index, const char* loadCall) {
        ASSERT_TRUE(panel->LoadDialogSubMovies(index) || panel->GetDialog(index)->IsLoaded());
        UiMovie::FireExternalInterface(movie, loadCall, {UiMovie::AddClip(UiMovie::Root(movie), loadCall)});
        ASSERT_TRUE(panel->GetDialog(index)->IsLoaded());
    }
    // Needed by the tests that look for OpenUpgradeResult. The result of loading is ignored
    // because the check that counts is whether the display is loaded after its call.
    void BindDisplay() {
        (void)panel->LoadDialogUI(UpgradeResultUI_cl::kHudPosition);
        const char* call = "onLoadUpgradeResult";
        UiMovie::FireExternalInterface(movie, call, {UiMovie::AddClip(UiMovie::Root(movie), call)});
        ASSERT_TRUE(display->IsLoaded());
    }
    void Fire(const char* name, std::initializer_list<Value> args = {}) {
        UiMovie::FireExternalInterface(movie, name, std::vector<Value>(args));
    }
    // The id is set before the NPC is registered under the same number. That number, 0x00500009,
    // is what the requests carry as 09 00 50 00 and what the server's journal prints in decimal as
    // 5242889.
    CNpc* MakeNpc() {
        auto* made = static_cast<CNpc*>(VisGame_cl::CreateEntity("CNpc", hkvVec3(0.0f, 0.0f, 0.0f)));
        made->SetID(kNpcObject);
        g_pObjectMng->AppendEntity(kNpcObject, made);
        return made;
    }
    // The window open on the NPC (or none) and on a tab.
    void OpenOn(int tab, bool onNpc = true) {
        // The NPC is made once and reused, so a test may close the window and open it again on the
        // same one.
        if (onNpc && !npc) npc = MakeNpc();
        if (!stones->IsLoaded()) Bind(D::kWindowIndex, "onLoadSoulStone");
        // Toggle would close a window that is already open, hence the check first.
        if (!stones->IsOpen()) panel->Toggle(D::kWindowIndex, onNpc ? npc : nullptr);
        ASSERT_TRUE(stones->IsOpen());
        Fire("onChangeSoulStoneTab", {Value(tab)});
        ASSERT_EQ(stones->GetPage(), tab);
        // The calls that drew the tab are dropped here, so a test sees only what it causes itself.
        // One that wants to see the drawing must change the tab again.
        UiMovie::ClearJournal();
    }
    // The armor worn as piece 1 with its fitted stones.
    void WearArmor(std::vector<std::pair<int, std::uint32_t>> fitted) {
        // The scripted server is given the same armor, since it has to find the piece that a
        // request about a socketed stone names. The stones go to the client's socket manager only.
        // Call this before OpenOn, as the tests do, so the window opens with the stones in place.
        STItemInfo armor = Item(kArmor, kArmorSerial);
        ASSERT_TRUE(equipment->SetItem(1, 0, armor));
        for (const auto& [index, stone] : fitted) Fit(kArmorSerial, index, stone);
        answers.SetItem(1, 0, armor);
    }
    // Places the item in container 2 on both sides, client and scripted server. The slot is looked
    // up after the item is set, and the position given here is the one the request will carry.
    VUserInterfaceItem* Put(int position, const STItemInfo& item) {
        EXPECT_TRUE(inventory->SetSlotItem(2, position, item));
        answers.SetItem(2, static_cast<std::uint16_t>(position), item);
        return inventory->GetSlot(2, position);
    }
    std::vector<std::string> Calls(const char* function) const {
        std::vector<std::string> out;
        for (const auto& call : UiMovie::Calls(movie, function)) {
            // Cuts the function name and the outer brackets off the recorded text. For "F(1, 2)"
            // the bracket is at 1 and the size is 7, so 4 characters from position 2 remain: "1,
            // 2".
            const std::size_t open = call.text.find('(');
            out.push_back(open == std::string::npos ? call.text : call.text.substr(open + 1, call.text.size() - open - 2));
        }
        return out;
    }
    std::string Last(const char* function) const {
        const auto all = Calls(function);
        return all.empty() ? "<none>" : all.back();
    }
    // Expecting nothing costs a wait of 200 ms, in which no frame may arrive; otherwise it waits
    // up to five seconds for the given number. All frames present are then returned and cleared,
    // so a surplus one makes the comparison fail and the next call starts from none.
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
    // Looks the slot up afresh on each call, since its lock changes between checks. A missing slot
    // counts as unlocked.
    bool Locked(int position) {
        VUserInterfaceItem* slot = inventory->GetSlot(2, position);
        return slot && (slot->GetItemFlags() & VUserInterfaceItem::kItemLocked);
    }
    static MessageBoxDialog_cl* Box() { return UIManager::GetInstance().GetMessageBox(); }
    // Server answers are handled by the packet parser, so a test must keep updating it while it
    // waits. The condition is tested after each update, and 2500 rounds with a sleep of 2 ms make
    // it give up after about five seconds or somewhat more.
    template <class Test>
    bool PumpUntil(Test test) {
        for (int i = 0; i < 2500; ++i) {
            CPacketParser::GetInstance().Update(0.016f);
            if (test()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    // Must stay declared before answers, which takes a reference to it: members are built in
    // declaration order and destroyed in reverse.
    qmloop::LoopbackServer server;
    qmloop::ScriptedSockets answers{server};
    InGamePanel_cl* panel = nullptr;
    InventoryDialog_cl* inventory = nullptr;
    EquipmentDialog_cl* equipment = nullptr;
    D* stones = nullptr;
    UpgradeResultUI_cl* display = nullptr;
    CNpc* npc = nullptr;
    VScaleformMovieInstance* movie = nullptr;
};

// ---- The frame -------------------------------------------------------------------------

TEST_F(SoulStoneWindow, OpeningMarksTheNpcAndClosingForgetsIt) {
    OpenOn(0);
    EXPECT_EQ(stones->GetNpc(), npc);
    EXPECT_NE(npc->GetOpenUiFlags() & CNpc::UI_FUNCTION, 0u);
    EXPECT_EQ(panel->GetItemActionMode(), D::kStoneSlotState);
    EXPECT_TRUE(inventory->IsOpen());
    // Toggling an open window closes it, and the NPC's flag, the window's NPC and the panel's
    // action mode must all be reset by that.
    panel->Toggle(D::kWindowIndex, nullptr);
    EXPECT_EQ(npc->GetOpenUiFlags() & CNpc::UI_FUNCTION, 0u);
    EXPECT_EQ(stones->GetNpc(), nullptr);
    EXPECT_EQ(panel->GetItemActionMode(), 0);
    // The fixture still has its NPC, but the window is opened with none, and on tab 2 the action
    // mode must be the exchange one.
    OpenOn(2, false);
    EXPECT_EQ(stones->GetNpc(), nullptr);
    EXPECT_EQ(panel->GetItemActionMode(), D::kExchangeSlotState);
}

TEST_F(SoulStoneWindow, TheFirstOpenShowsTheUpgradeTabAndTakesAStoneWithNoTabEvent) {
    // Opens the window by hand because OpenOn fires a tab event, and this test is about the state
    // before any such event has come.
    npc = MakeNpc();
    Bind(D::kWindowIndex, "onLoadSoulStone");
    panel->Toggle(D::kWindowIndex, npc);
    ASSERT_TRUE(stones->IsOpen());
    EXPECT_EQ(stones->GetPage(), 0);
    (void)stones->OnMoveItemIcon(Put(0, Item(kStone, 501)), D::kUpgradeWorkKey);
    EXPECT_EQ(stones->GetWorkSlot().GetItemData().serial, 501);
}

TEST_F(SoulStoneWindow, APieceShowsAtMostThreeSoulStonesInSocketOrder) {
    WearArmor({{0, kStone}, {1, kHidden}, {2, kTopStone}, {3, kStone}});
    // Fits socket 3 a second time with the stone it already has, which must not change what the
    // piece shows.
    Fit(kArmorSerial, 3, kStone);
    OpenOn(0);
    // Four sockets, one of them not a shown stone: keys 10 and 11 take the
    // first and third socket, 12 the fourth.
    const auto& map = stones->GetSlotMap();
    // The keys follow a pattern: a piece has its number, and its stones ten times that number plus
    // 0 to 2, so piece 1 owns 10 to 12 and piece 2 starts at 20. Five pieces and fifteen stones
    // make the 20.
    ASSERT_EQ(map.size(), 20u) << "five pieces with three stone keys each";
    EXPECT_EQ(map.at(1).GetItemId(), kArmor);
    EXPECT_EQ(map.at(10).GetItemId(), kStone);
    EXPECT_EQ(map.at(11).GetItemId(), kTopStone);
    EXPECT_EQ(map.at(12).GetItemId(), kStone);
    EXPECT_FALSE(map.at(20).HasItemData()) << "no second piece";
    // A key tells the place in the display, not the socket. Socket 1 holds the hidden stone and is
    // skipped, so keys 10, 11 and 12 stand for sockets 0, 2 and 3. A request must use the socket,
    // not the key.
    EXPECT_EQ(stones->GetSocketIndex(10), 0);
    EXPECT_EQ(stones->GetSocketIndex(11), 2);
    EXPECT_EQ(stones->GetSocketIndex(12), 3);
    EXPECT_EQ(stones->GetSlotItem(11), &map.at(11));
    EXPECT_EQ(stones->GetSlotItem(1), nullptr) << "pieces are not dragged out";
}

TEST_F(SoulStoneWindow, ChoosingAStoneLocksItAndABusyWindowRefusesAnother) {
    WearArmor({{0, kStone}});
    OpenOn(0);
    VUserInterfaceItem* first = Put(0, Item(kStone, 501));
    VUserInterfaceItem* second = Put(1, Item(kStone, 502));
    EXPECT_FALSE(stones->OnMoveItemIcon(first, D::kUpgradeWorkKey)) << "the drop is never consumed";
    EXPECT_EQ(stones->GetSelectedKey(), D::kInventoryKey);
    EXPECT_TRUE(Locked(0));
    EXPECT_EQ(stones->GetWorkSlot().GetItemData().serial, 501);
    // The inventory key works as a drop target just like the work slot's key.
    stones->OnMoveItemIcon(inventory->GetSlot(2, 1), D::kInventoryKey);
    EXPECT_FALSE(Locked(0)) << "choosing another stone unlocks the first";
    EXPECT_TRUE(Locked(1));
    (void)second;

    // Selecting a worn stone releases the inventory stone. The new lock sits on the window's own
    // map entry for key 10.
    EXPECT_TRUE(stones->OnDoubleClickIcon(10));
    EXPECT_EQ(stones->GetSelectedKey(), 10);
    EXPECT_FALSE(Locked(1));
    EXPECT_TRUE(stones->GetSlotMap().at(10).GetItemFlags() & VUserInterfaceItem::kItemLocked);
    EXPECT_TRUE(stones->OnDoubleClickIcon(2)) << "an empty map slot";
    EXPECT_EQ(stones->GetSelectedKey(), 10);
    stones->OnMoveItemIcon(inventory->GetSlot(2, 0), 1);
    EXPECT_FALSE(stones->GetWorkSlot().HasItemData()) << "a piece key is refused after the work slot is cleared";

    // The refused drop above left the work slot empty, so a stone has to be chosen again before
    // the upgrade can start.
    stones->OnMoveItemIcon(inventory->GetSlot(2, 0), D::kUpgradeWorkKey);
    // The effect's end is never fired in this test, so the window stays busy. Closing it in that
    // state must therefore give back the cursor lock and the item lock on its own.
    Fire("onClickSoulStoneUpgrade");
    ASSERT_TRUE(stones->IsBusy());
    EXPECT_TRUE(panel->IsCursorModeLocked());
    // The busy check has to come before the work slot is cleared, the reverse of the refused piece
    // key above. Otherwise the stone being upgraded would vanish from the window while its effect
    // plays.
    EXPECT_FALSE(stones->OnMoveItemIcon(inventory->GetSlot(2, 1), D::kUpgradeWorkKey));
    EXPECT_EQ(stones->GetWorkSlot().GetItemData().serial, 501) << "refused without clearing";
    EXPECT_TRUE(Locked(0));

    panel->Toggle(D::kWindowIndex, nullptr);
    EXPECT_FALSE(panel->IsCursorModeLocked()) << "closing gives the cursor lock back";
    EXPECT_FALSE(Locked(0));
    OpenOn(2);
    EXPECT_FALSE(stones->OnMoveItemIcon(inventory->GetSlot(2, 0), D::kInventoryKey));
    EXPECT_FALSE(Locked(0)) << "the exchange tab takes no stone";
}

TEST_F(SoulStoneWindow, TheWornPiecesStayLockedWhileTheWindowIsOpen) {
    WearArmor({{0, kStone}});
    OpenOn(0);
    // Fetches the slot on each call so that every check sees its current flags; an empty slot
    // reads as unlocked.
    const auto armorLocked = [&] {
        VUserInterfaceItem* slot = equipment->GetSlot(D::kPieceContainer, 0);
        return slot && (slot->GetItemFlags() & VUserInterfaceItem::kItemLocked) != 0;
    };
    // The equipment window is closed first if need be, so that it opens while the soul-stone
    // window is already there. The lock then has to be set by that opening.
    if (equipment->IsOpen()) panel->Toggle(EquipmentDialog_cl::kWindowIndex, nullptr);
    if (!equipment->IsLoaded()) Bind(EquipmentDialog_cl::kWindowIndex, "onLoadEquip");
    panel->Toggle(EquipmentDialog_cl::kWindowIndex, nullptr);
    ASSERT_TRUE(equipment->IsOpen());
    EXPECT_TRUE(armorLocked()) << "the equipment opened while the window is";
    panel->Toggle(D::kWindowIndex, nullptr);
    EXPECT_FALSE(armorLocked()) << "closing releases the pieces";
    // Closes and reopens the equipment, which must not bring the lock back now that the soul-stone
    // window is gone.
    panel->Toggle(EquipmentDialog_cl::kWindowIndex, nullptr);
    panel->Toggle(EquipmentDialog_cl::kWindowIndex, nullptr);
    EXPECT_FALSE(armorLocked()) << "no soul-stone window, no lock";
}

// ---- Upgrade ---------------------------------------------------------------------------

TEST_F(SoulStoneWindow, TheUpgradeBlockingTextTakesMaterialThenMoneyThenLevel) {
    struct Case {
        const char* what;
        std::uint32_t stone;
        int dust;
        std::int64_t money;
        std::string info;
    };
    // In the expected text the first true or false says whether the upgrade can go ahead, the
    // second whether the money is enough. With 1 dust of 2 and no money, both are false and the
    // text is T48443 for the material, not T48444 for the money. At the maximum level the money
    // flag stays true although the upgrade is barred.
    const Case cases[] = {
        {"all there", kStone, 2, 1001, "1, 3, L\"Ruby\", L\"Ruby2\", 1000, true, L\"\", true, 3, 4"},
        {"money equal to the cost is enough", kStone, 2, 1000, "1, 3, L\"Ruby\", L\"Ruby2\", 1000, true, L\"\", true, 3, 4"},
        {"money short", kStone, 2, 999, "1, 3, L\"Ruby\", L\"Ruby2\", 1000, false, L\"T48444\", false, 3, 4"},
        {"a material short wins over money", kStone, 1, 0, "1, 3, L\"Ruby\", L\"Ruby2\", 1000, false, L\"T48443\", false, 3, 4"},
        {"at the maximum level", kTopStone, 2, 1000, "3, 3, L\"Ruby3\", L\"Ruby2\", 10, false, L\"T48445\", true, 2, 4"},
        {"a material short wins over the level", kTopStone, 0, 1000, "3, 3, L\"Ruby3\", L\"Ruby2\", 10, false, L\"T48443\", true, 2, 4"},
    };
    OpenOn(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        me().SetMoney(c.money);
        inventory->SetMoney(c.money);
        // Dust from the previous case would still lie in slot 5, and a case with 0 dust puts
        // nothing there to replace it.
        inventory->ClearSlot(2, 5);
        if (c.dust) Put(5, Item(kDust, 600, static_cast<std::uint16_t>(c.dust)));
        UiMovie::ClearJournal();
        stones->OnMoveItemIcon(Put(0, Item(c.stone, 501)), D::kUpgradeWorkKey);
        EXPECT_EQ(Last("SetSoulStoneUpgradeInfo"), c.info);
    }
    // The last case had no dust, so the material list must show 0 owned of 2 needed instead of
    // leaving the row out.
    EXPECT_NE(Last("SetSoulStoneUpgradeMaterialInfo").find("nOwnNum: 0, nNeedNum: 2, id: 5001"), std::string::npos)
        << Last("SetSoulStoneUpgradeMaterialInfo");
}

TEST_F(SoulStoneWindow, TheUpgradeSendsItsNineBytesAndTheAnswerShowsTheResult) {
    // The only shown stone sits in socket 2, so it gets the first stone key, 10, while its request
    // must still name socket 2.
    WearArmor({{0, kHidden}, {1, kOther}, {2, kStone}});
    BindDisplay();
    OpenOn(0);
    Put(0, Item(kStone, 501));
    struct Case {
        const char* what;
        int key;
        std::string bytes;
    };
    // After the two message bytes and the NPC's id, the next byte is 1 for an inventory stone and
    // 0 for a socketed one, then come the socket index, the container and the two-byte position.
    // The inventory stone lies in container 2, the armor in container 1.
    const Case cases[] = {
        {"an inventory stone", D::kInventoryKey, "18 31 | 09 00 50 00 | 01 | 00 | 02 | 00 00"},
        // Key 10 is the third socket: neither the hidden stone nor the one
        // of another category is shown, so neither is counted.
        {"a socketed stone", 10, "18 31 | 09 00 50 00 | 00 | 02 | 01 | 00 00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.key == D::kInventoryKey)
            stones->OnMoveItemIcon(inventory->GetSlot(2, 0), D::kUpgradeWorkKey);
        else
            stones->OnDoubleClickIcon(c.key);
        // The click must start the effect once. The movie then reports its end, which frees the
        // window and the cursor, and exactly one request must have gone out by then.
        Fire("onClickSoulStoneUpgrade");
        EXPECT_EQ(Calls("StartSoulStoneUpgradeEffect").size(), 1u);
        Fire("EndSoulStoneUpgradeEffect");
        EXPECT_FALSE(stones->IsBusy());
        EXPECT_FALSE(panel->IsCursorModeLocked());
        EXPECT_EQ(Received(1), std::vector<Bytes>{Hex(c.bytes.c_str())});
        UiMovie::ClearJournal();
    }
    // The loopback answers with flag 1: the display shows a soul stone.
    ASSERT_TRUE(PumpUntil([&] { return answers.GetJournal().size() >= 4u; }));
    // The result display is waited for separately, because the server's journal being full does
    // not mean that the client has handled the answer. Asking rfind for a match at 0 tests the
    // beginning of the text only.
    ASSERT_TRUE(PumpUntil([&] { return Calls("OpenUpgradeResult").size() >= 1u; }));
    EXPECT_EQ(Calls("OpenUpgradeResult").back().rfind("4, L\"Ruby\"", 0), 0u) << Calls("OpenUpgradeResult").back();
    // Each of the two requests leaves two journal entries, so the requests themselves are entries
    // 0 and 2 of the four waited for.
    EXPECT_EQ(answers.GetJournal()[0], "(24, 49) upgrade of inventory 2/0 at npc 5242889");
    EXPECT_EQ(answers.GetJournal()[2], "(24, 49) upgrade of socket 2 of 1/0 at npc 5242889");
}

TEST_F(SoulStoneWindow, AnUnmatchedSocketSendsNothingAndTheTabIsDrawnAgain) {
    WearArmor({{0, kStone}});
    OpenOn(0);
    stones->OnDoubleClickIcon(10);
    // Changes the sockets behind the window's back: key 10 is still selected, but no socket holds
    // a shown stone any more, so the lookup gives -1. Sent as a byte, that would be 255.
    CMySocketManager::GetInstance().RemoveItemSockets(kArmorSerial);
    Fit(kArmorSerial, 0, kHidden);  // the stone left its socket during the effect
    Fire("onClickSoulStoneUpgrade");
    EXPECT_EQ(stones->GetSocketIndex(10), -1);
    // Read after the click, so the one extra refresh expected below can only come from the end of
    // the effect.
    const int refreshes = stones->GetRefreshCount();
    Fire("EndSoulStoneUpgradeEffect");
    EXPECT_TRUE(Received(0).empty()) << "no socket position 255 goes out";
    EXPECT_EQ(stones->GetRefreshCount(), refreshes + 1);
    EXPECT_FALSE(stones->IsBusy());
    EXPECT_FALSE(panel->IsCursorModeLocked());
}

TEST_F(SoulStoneWindow, TheUpgradeAnswerShowsKindByFlagOrTheRefusalBox) {
    BindDisplay();
    OpenOn(0);
    stones->OnMoveItemIcon(Put(0, Item(kStone, 501)), D::kUpgradeWorkKey);
    struct Case {
        const char* what;
        STSocketUpgradeResult answer;
        std::string shown;
        bool box7;
    };
    // Each answer holds the stone's serial, the flag and the result code. In the last row the flag
    // is set as in the first, so only the code 7 can be what suppresses the display and opens box
    // 7.
    const Case cases[] = {
        {"flag set: a soul stone", {501, 1, 0}, "4, L\"Ruby\"", false},
        {"flag clear: kind 0", {501, 0, 0}, "0, L\"Ruby\"", false},
        {"refused with 7", {501, 1, 7}, "<none>", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UiMovie::ClearJournal();
        // The answer is delivered directly and not through the server, which allows flags and
        // codes the scripted answers need not produce. The display is then updated once by hand
        // before its call is read.
        Deliver(Message(24, 49, c.answer));
        display->Update(0.0f);
        const std::string shown = Last("OpenUpgradeResult");
        EXPECT_EQ(shown.substr(0, c.shown.size()), c.shown);
        EXPECT_EQ(Box()->IsMessageBoxOpen(7), c.box7);
    }
}

// ---- Extraction ------------------------------------------------------------------------

TEST_F(SoulStoneWindow, ExtractionAsksByOptionSendsTheLastOptionAndEscapeClosesTheResultOnce) {
    WearArmor({{0, kStone}});
    // The server will answer with an item that has no rows, 9999, and an empty entry among the
    // real ones, plus the sub-item, to show which of them reach the result.
    answers.SetExtractionItems({kDust, kShard, 9999, 0, kGem}, kSub);
    OpenOn(1);
    auto* socketWindow = panel->GetDialogAs<SocketDialog_cl>(SocketDialog_cl::kWindowIndex);
    // Set to 0 first, so that finding the armor's serial there later proves the extraction put it
    // there.
    socketWindow->SetSelectedSerial(0);
    stones->OnDoubleClickIcon(10);
    EXPECT_EQ(Last("SetSoulStoneExtractionInfo"), "L\"Ruby\", L\"\", L\"\", 0, 0, 0, 500, true, L\"\", true");
    const std::string list = Last("SetSoulStoneExtractionListInfo");
    EXPECT_NE(list.find("nQuantity: 4, id: 5001"), std::string::npos) << list;
    EXPECT_NE(list.find("nQuantity: 2, id: 5002"), std::string::npos) << list;

    // The option picks the box, 831 when true and 832 when false. The first box is removed without
    // an answer, so it must not start anything.
    Fire("onClickSoulStoneExtraction", {Value(true)});
    EXPECT_TRUE(Box()->IsMessageBoxOpen(831));
    Box()->RemoveIfOpen(831);
    Fire("onClickSoulStoneExtraction", {Value(false)});
    ASSERT_TRUE(Box()->IsMessageBoxOpen(832));
    EXPECT_FALSE(stones->IsBusy()) << "nothing plays before the answer";
    // Button 0 of box 832 confirms, and only now does the window turn busy and the effect start.
    Fire("onMessageBoxClick", {Value(832), Value(0)});
    EXPECT_TRUE(stones->IsBusy());
    EXPECT_EQ(Calls("StartSoulStoneExtractionEffect").size(), 1u);
    // Box 832, for the option false, was confirmed, yet the request ends in 01. The option is read
    // when the effect ends, so this later click decides it.
    Fire("onClickSoulStoneExtraction", {Value(true)});  // the option changes while the effect plays
    Box()->RemoveIfOpen(831);
    Fire("EndSoulStoneExtractionEffect");
    EXPECT_EQ(Received(1), std::vector<Bytes>{Hex("18 32 | 09 00 50 00 | 00 | 00 | 01 | 00 00 | 01")})
        << "the last click's option";
    EXPECT_EQ(socketWindow->GetSelectedSerial(), kArmorSerial) << "the socket window follows the piece";

    // Each item of the result counts 1 as the server sent it, unlike the list before the
    // extraction, which shows the table's 4 dust and 2 shards.
    ASSERT_TRUE(PumpUntil([&] { return stones->IsExtractionResultShown(); }));
    const std::string result = Last("SetSoulStoneExtractionResult");
    EXPECT_EQ(result.rfind("L\"Broken into\"", 0), 0u) << result;
    EXPECT_NE(result.find("nQuantity: 1, nBonusType: 1, id: 5001"), std::string::npos) << result;
    EXPECT_EQ(result.find("9999"), std::string::npos) << "an item without rows is left out";
    EXPECT_NE(result.find("nQuantity: 1, nBonusType: 4, id: 5003"), std::string::npos) << "the sub-item last";
    // The first Escape is used up by closing the result and leaves the window open. The second
    // finds no result and returns false, so the key can be passed on.
    EXPECT_TRUE(stones->OnEscKey());
    EXPECT_FALSE(stones->IsExtractionResultShown());
    EXPECT_TRUE(stones->IsOpen());
    EXPECT_FALSE(stones->OnEscKey()) << "the next Escape goes on";
}

// ---- Exchange --------------------------------------------------------------------------

TEST_F(SoulStoneWindow, TheExchangeShowsWhatTheStockAllowsAndConfirmsTheProduct) {
    Put(0, Item(kDust, 601, 3));
    OpenOn(2);
    // OpenOn cleared the journal, so the tab is left and entered again to have the product list
    // drawn once more.
    Fire("onChangeSoulStoneTab", {Value(0)});
    Fire("onChangeSoulStoneTab", {Value(2)});
    EXPECT_NE(Last("SetSoulStoneExchangeList").find("sItemName: L\"Gem\""), std::string::npos);
    EXPECT_NE(Last("SetSoulStoneExchangeList").find("sQuantity: L\"T48427\", nQuantity: 0, id: 3"), std::string::npos)
        << Last("SetSoulStoneExchangeList");
    UiMovie::ClearJournal();
    Fire("onClickSoulStoneExchangeList", {Value(3)});
    const std::string info = Last("SetSoulStoneExchangeItemInfo");
    EXPECT_EQ(info.rfind("L\"Gem\", L\"Gem.png\"", 0), 0u) << info;
    EXPECT_NE(info.find(", 3, 1000, "), std::string::npos) << "the id and the player's money: " << info;
    // The maximum is the smaller of what the material and the money allow: 3 dust at 2 each give
    // 1, 1000 gold at 100 give 10, so 1. Option 1 needs a count of 0 and must yield 0, not a
    // division by zero. Option 2 has no shards for its 5 and yields 0 as well.
    EXPECT_NE(info.find("nOwnNum: 3, nNeedNum: 2, nMaxNum: 1, nNeedZeny: 100, id: 0"), std::string::npos) << info;
    EXPECT_NE(info.find("nOwnNum: 0, nNeedNum: 0, nMaxNum: 0, nNeedZeny: 0, id: 1"), std::string::npos) << info;
    EXPECT_NE(info.find("nNeedNum: 5, nMaxNum: 0, nNeedZeny: 70, id: 2"), std::string::npos) << info;
    Fire("onClickSoulStoneExchangeList", {Value(3)});
    EXPECT_EQ(Calls("SetSoulStoneExchangeItemInfo").size(), 1u) << "the chosen row again sends nothing";

    struct Case {
        const char* what;
        int option, count;
        bool asks;
    };
    // The count travels as one byte, so 300 would arrive as 44 if it were merely cut down. The
    // window must therefore refuse before any box opens.
    const Case refused[] = {
        {"a count of 300 does not fit its byte", 2, 300, false},
        {"a count of 0", 2, 0, false},
        {"an option without its material", 4, 1, false},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        Fire("onClickSoulStoneExchange", {Value(3), Value(c.option), Value(c.count)});
        EXPECT_FALSE(Box()->IsMessageBoxOpen(830));
    }
    // Three times option 2 takes 3 x 5 = 15 shards for 3 gems, which is what the box must say.
    Fire("onClickSoulStoneExchange", {Value(3), Value(2), Value(3)});
    ASSERT_TRUE(Box()->IsMessageBoxOpen(830));
    // The box is drawn by its own host movie, so the fixture's Calls helper, which reads the
    // panel's movie, is not used here.
    const auto opened = UiMovie::Calls(uitest::MessageBoxHostMovie(), "OpenMessageBox");
    ASSERT_FALSE(opened.empty());
    EXPECT_NE(opened.back().text.find("Shard 15|Gem 3"), std::string::npos) << opened.back().text;
    Fire("onMessageBoxClick", {Value(830), Value(0)});
    // The exchange id takes four bytes, then come the count and the option, in the reverse order
    // of the movie call, which passes the option first.
    EXPECT_EQ(Received(1), std::vector<Bytes>{Hex("18 30 | 09 00 50 00 | 03 00 00 00 | 03 | 02")});
    // Cleared before the parser is pumped, so that the list and the single item info found next
    // come from the server's answer and not from the earlier click.
    UiMovie::ClearJournal();
    ASSERT_TRUE(PumpUntil([&] { return !Calls("SetSoulStoneExchangeList").empty(); }));
    EXPECT_EQ(Calls("SetSoulStoneExchangeItemInfo").size(), 1u) << "the answer draws the chosen row again";
    EXPECT_EQ(answers.GetJournal()[0], "(24, 48) exchange 3 option 2 count 3 at npc 5242889");
}

TEST_F(SoulStoneWindow, TheExchangeTooltipTakesTheExchangeIdBeforeTheOption) {
    OpenOn(2);
    // A row has to be chosen first, because the option numbers looked up below refer to the
    // materials of the chosen exchange.
    Fire("onClickSoulStoneExchangeList", {Value(3)});
    EXPECT_EQ(stones->SoulStoneExchangeTooltipRow(3)->key, kGem) << "3 is both an exchange and an option";
    // No exchange has the id 2 or 0, so these fall through to the options and give their
    // materials. The number 6 is neither and yields null.
    EXPECT_EQ(stones->SoulStoneExchangeTooltipRow(2)->key, kShard);
    EXPECT_EQ(stones->SoulStoneExchangeTooltipRow(0)->key, kDust);
    EXPECT_EQ(stones->SoulStoneExchangeTooltipRow(6), nullptr);
}

}  // namespace soul_stone_window_test

// The socket window as the player and the server see it: the movie calls of
// the socket display, the inventory slots it locks, the boxes and chat lines
// of the refusals, and the request bytes of fitting, opening and detaching.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <chrono>
#include <thread>

#include "LoopbackServer.h"
#include "ScriptedSockets.h"
#include "Manager/CMySocketManager.h"
#include "Network/CPacketParser.h"
#include "Network/NetworkTestUtil.h"
#include "Network/Records/RecordCodec.h"
#include "PlayMessagesFixture.h"
#include "Scene/ServerErrorReplies.h"
#include "Support/ParserSocket.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_ITEM_TITLE_VALUE.h"
#include "Table/Rows/TB_OPTION_STRING.h"
#include "Table/Rows/TB_SOCKET.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Craft/BroachComposeDialog_cl.h"
#include "UI/Dialog/Craft/SocketDialog_cl.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UiMovie/UiMovieJournal.h"

namespace socket_window_test {

using nettest::Bytes;
using nettest::Hex;
using playmsgtest::PlayMessagesTest;
using Value = Scaleform::GFx::Value;

constexpr std::uint32_t kArmor = 3001;      // socket row 5 (four sockets), level 10
constexpr std::uint32_t kBareArmor = 3002;  // no socket row
constexpr std::uint32_t kCharm = 3003;      // a special item (classify subtype 1)
constexpr std::uint32_t kStone0 = 4000;     // ordinary stones of types 0, 1, 2, 4
constexpr std::uint32_t kStone1 = 4001;
constexpr std::uint32_t kStone2 = 4002;
constexpr std::uint32_t kStone4 = 4004;
constexpr std::uint32_t kUnique = 4100;     // unique kind 9
constexpr std::uint32_t kOddStone = 4101;   // a soul stone neither ordinary nor unique
constexpr std::uint32_t kOddPartner = 4102;  // neither ordinary nor unique, type column 3
constexpr std::uint32_t kNonEquipmentUnique = 4103;  // unique class and category, not of main type 16
constexpr std::uint32_t kHighStone = 4200;  // type 0, level 20
constexpr std::uint32_t kPebble = 4300;     // not a soul stone
constexpr std::uint32_t kOpener = 5001;
constexpr std::uint32_t kSolvent = 5002;
constexpr std::int64_t kItemSerial = 900;
constexpr int kBoxes[] = {52280, 818, 827, 17000, 17001, 17002, 17003, 18032, 18079, 48211, 48212, 48213, 52089, 52090};

TB_ITEM ItemRow(std::uint32_t id, std::uint32_t classify, std::uint16_t level, std::uint32_t script) {
    TB_ITEM r{};
    r.key = id;
    r.classifyId = classify;
    r.grade = 3;
    r.itemLevel = level;
    r.scriptId = script;
    return r;
}
TB_ITEM_SCRIPT ScriptRow(std::uint32_t id, const wchar_t* name) {
    TB_ITEM_SCRIPT r{};
    r.key = id;
    r.markedText = name;
    return r;
}
// A soul stone class: main kind, class, category, type column.
TB_ITEM_CLASSIFY StoneClass(std::uint32_t id, std::uint8_t main, std::uint8_t cls, std::uint8_t category,
                            std::uint8_t type) {
    TB_ITEM_CLASSIFY r{};
    r.key = id;
    r.itemKind = main;
    r.subKind = cls;
    r.category = category;
    r.kind = type;
    r.useType = 51;
    return r;
}
STItemInfo Item(std::uint32_t id, std::int64_t serial, std::uint8_t openSockets = 0) {
    STItemInfo item;
    item.itemId = static_cast<std::int32_t>(id);
    item.serial = serial;
    item.count = 1;
    item.flagB = openSockets;
    return item;
}
STItemSocketInfo Fitted(std::int64_t serial, int index, std::uint32_t stone, std::uint16_t option = 0) {
    STItemSocketInfo s;
    s.serial = serial;
    s.socketValue = stone;
    s.socketCount = static_cast<std::uint8_t>(index);
    if (option) s.options[0] = {option, 7};
    return s;
}

void Fit(std::int64_t serial, int index, std::uint32_t stone, std::uint16_t option = 0) {
    const STItemSocketInfo record = Fitted(serial, index, stone, option);
    CMySocketManager::GetInstance().SetItemSockets(&record);
}

class SocketWindow : public PlayMessagesTest {
protected:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        server.SetOnFrame([this](const qmloop::ReceivedFrame& frame) { answers.OnRequest(frame); });
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        inventory = panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
        socket = panel->GetDialogAs<SocketDialog_cl>(SocketDialog_cl::kWindowIndex);
        ASSERT_TRUE(inventory && socket && panel->GetDialogAs<EquipmentDialog_cl>(EquipmentDialog_cl::kWindowIndex));
        movie = panel->GetMovieInstance();
        TB_ITEM armor = ItemRow(kArmor, 30, 10, 601);
        armor.socketId = 5;
        armor.tradeKind = 1;
        TB_ITEM charm = ItemRow(kCharm, 31, 10, 603);
        charm.socketId = 5;
        TB_ITEM stone0 = ItemRow(kStone0, 40, 1, 610);
        stone0.optionId[0] = 86;  // listed: the item has no stone option selector
        stone0.optionValue[0] = 3;
        stone0.optionId[1] = 80;  // not listed
        stone0.optionValue[1] = 9;
        qmtest::LoadTableRows<TB_ITEM>(
            {armor, ItemRow(kBareArmor, 30, 10, 602), charm, stone0, ItemRow(kStone1, 41, 1, 611),
             ItemRow(kStone2, 42, 1, 612), ItemRow(kStone4, 44, 1, 614), ItemRow(kUnique, 50, 1, 620),
             ItemRow(kOddStone, 51, 1, 621), ItemRow(kOddPartner, 52, 1, 621),
             ItemRow(kNonEquipmentUnique, 53, 1, 620), ItemRow(kHighStone, 40, 20, 630), ItemRow(kPebble, 60, 1, 640),
             ItemRow(kOpener, 60, 1, 650), ItemRow(kSolvent, 60, 1, 651)});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>(
            {ScriptRow(601, L"Armor"), ScriptRow(602, L"Bare"), ScriptRow(603, L"Charm"), ScriptRow(610, L"Ruby"),
             ScriptRow(611, L"Jade"), ScriptRow(612, L"Opal"), ScriptRow(614, L"Onyx"), ScriptRow(620, L"Star"),
             ScriptRow(621, L"Odd"), ScriptRow(630, L"Heavy"), ScriptRow(640, L"Pebble"), ScriptRow(650, L"Key"),
             ScriptRow(651, L"Solvent")});
        TB_ITEM_CLASSIFY gear{}, special{}, plain{};
        gear.key = 30;
        gear.itemKind = 1;
        special.key = 31;
        special.itemKind = 1;
        special.equipSlot = 1;
        plain.key = 60;
        plain.itemKind = 7;
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({gear, special, StoneClass(40, 16, 3, 1, 2), StoneClass(41, 16, 3, 1, 3),
                                                 StoneClass(42, 16, 3, 1, 4), StoneClass(44, 16, 3, 1, 6),
                                                 StoneClass(50, 16, 1, 2, 9), StoneClass(51, 9, 2, 1, 2),
                                                 StoneClass(52, 9, 2, 1, 3), StoneClass(53, 9, 1, 2, 9), plain});
        TB_SOCKET row{};
        row.key = 5;
        row.socketCount = 4;
        row.openMaterial = kOpener;
        row.openMaterialCount = 2;
        row.detachMaterial = kSolvent;
        row.detachMaterialCount = 1;
        qmtest::LoadTableRows<TB_SOCKET>({row});
        TB_OPTION_STRING option{};
        option.key = 86 + 200;
        option.nameTextId = 700;
        option.kind = 1;
        qmtest::LoadTableRows<TB_OPTION_STRING>({option});
        std::vector<TB_UI_STRING> texts;
        for (std::uint32_t id : {811u, 812u, 823u, 48001u, 48002u, 48003u, 48004u, 48005u, 48006u, 48007u, 48008u,
                                 48009u, 48010u, 48011u, 48012u, 48013u, 48014u, 48015u, 48018u, 48210u, 1u})
            texts.push_back(uitest::TextRow(id, L"T" + std::to_wstring(id)));
        texts.push_back(uitest::TextRow(700, L"Power"));
        texts.push_back(uitest::TextRow(817, L"Socket closed"));
        texts.push_back(uitest::TextRow(819, L"Socket set"));
        texts.push_back(uitest::TextRow(2, L"{0}|{1}|{2}"));
        qmtest::LoadTableRows<TB_UI_STRING>(texts);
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
        CMySocketManager::GetInstance().ClearAll();
        Bind(InventoryDialog_cl::kWindowIndex, "onLoadInven");
        Bind(SocketDialog_cl::kWindowIndex, "onLoadSocket");
        chat()->ClearLines();
        server.ClearFrames();
        UiMovie::ClearJournal();
    }
    void TearDown() override {
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
            for (int id : kBoxes) box->RemoveIfOpen(id);
        if (socket->IsOpen()) panel->Toggle(SocketDialog_cl::kWindowIndex, nullptr);
        CMySocketManager::GetInstance().ClearAll();
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
        qmtest::LoadTableRows<TB_SOCKET>({});
        qmtest::LoadTableRows<TB_OPTION_STRING>({});
        qmtest::ResetParserSocket();
        server.Stop();
        PlayMessagesTest::TearDown();
    }
    void Bind(int index, const char* loadCall) {
        ASSERT_TRUE(panel->LoadDialogSubMovies(index) || panel->GetDialog(index)->IsLoaded());
        UiMovie::FireExternalInterface(movie, loadCall, {UiMovie::AddClip(UiMovie::Root(movie), loadCall)});
        ASSERT_TRUE(panel->GetDialog(index)->IsLoaded());
    }
    void Fire(const char* name, std::initializer_list<Value> args = {}) {
        UiMovie::FireExternalInterface(movie, name, std::vector<Value>(args));
    }
    VUserInterfaceItem* Put(int bag, int position, const STItemInfo& item) {
        EXPECT_TRUE(inventory->SetSlotItem(bag, position, item));
        return inventory->GetSlot(bag, position);
    }
    // The item in bag 2 slot 0 shown in the open window.
    void ShowItem(const STItemInfo& item) {
        Put(2, 0, item);
        if (!socket->IsLoaded()) Bind(SocketDialog_cl::kWindowIndex, "onLoadSocket");
        socket->SetSelectedSerial(item.serial);
        if (!socket->IsOpen()) panel->Toggle(SocketDialog_cl::kWindowIndex, nullptr);
        ASSERT_TRUE(socket->IsOpen());
        socket->RefreshItem();
    }
    std::vector<std::string> Calls(const char* function) const {
        std::vector<std::string> out;
        for (const auto& call : UiMovie::Calls(movie, function)) {
            const std::size_t open = call.text.find('(');
            out.push_back(open == std::string::npos ? call.text : call.text.substr(open + 1, call.text.size() - open - 2));
        }
        return out;
    }
    // The last "SetSocketInfo" and "SetSocketBtnState" arguments of socket n.
    std::string Last(const char* function, int n) const {
        std::string found = "<none>";
        const std::string prefix = std::to_string(n) + ", ";
        for (const std::string& args : Calls(function))
            if (args.rfind(prefix, 0) == 0) found = args;
        return found;
    }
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
    bool Locked(int bag, int position) {
        VUserInterfaceItem* slot = inventory->GetSlot(bag, position);
        return slot && (slot->GetItemFlags() & VUserInterfaceItem::kItemLocked);
    }
    static std::vector<int> OpenBoxes() { return UIManager::GetInstance().GetMessageBox()->GetOpenBoxIds(); }
    static void CloseBoxes() {
        for (int id : kBoxes) UIManager::GetInstance().GetMessageBox()->RemoveIfOpen(id);
    }

    template <class Test>
    bool PumpUntil(Test test) {
        for (int i = 0; i < 2500; ++i) {
            CPacketParser::GetInstance().Update(0.016f);
            if (test()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    qmloop::LoopbackServer server;
    qmloop::ScriptedSockets answers{server};
    InGamePanel_cl* panel = nullptr;
    InventoryDialog_cl* inventory = nullptr;
    SocketDialog_cl* socket = nullptr;
    VScaleformMovieInstance* movie = nullptr;
};

// ---- Display ---------------------------------------------------------------------

TEST_F(SocketWindow, TheSocketDisplayShowsEachSocketByItsCase) {
    struct Case {
        const char* what;
        std::uint32_t item;
        std::uint8_t open;
        std::vector<std::pair<int, std::uint32_t>> fitted;  // socket index, stone
        int socket;
        std::string info;
        std::string button;
    };
    const std::string red = "\\n<font color='#FF0000'>&lt;";
    const Case cases[] = {
        {"no socket row: hidden", kBareArmor, 2, {}, 1, "1, L\"\", 0, L\"\"", "1, false, false, L\"\""},
        {"no socket row: hidden", kBareArmor, 2, {}, 4, "4, L\"\", 0, L\"\"", "4, false, false, L\"\""},
        {"beyond the open count: locked", kArmor, 2, {}, 3, "3, L\"\", 0, L\"T48003\"", "3, true, true, L\"T48004\""},
        {"no stones: the empty text alone", kArmor, 4, {}, 2, "2, L\"\", 0, L\"T48006\"", "2, false, false, L\"\""},
        {"one type-0 stone: its partner may not join", kArmor, 4, {{0, kStone0}}, 2,
         "2, L\"\", 0, L\"T48006" + red + "T48009 T48014&gt;</font>\"", "2, false, false, L\"\""},
        {"three ordinary stones: full in red", kArmor, 4, {{0, kStone0}, {1, kStone2}, {2, kStone4}}, 4,
         "4, L\"\", 0, L\"T48006" + red + "T48007T48014&gt;</font>\"", "4, false, false, L\"\""},
        {"fitted with option text", kArmor, 4, {{0, kStone0}}, 1, "1, L\"Ruby\", 3, L\"Power +3%\\n\"",
         "1, true, false, L\"T48002\""},
        {"fitted without option text: second flag", kArmor, 4, {{0, kStone2}}, 1, "1, L\"Opal\", 3, L\"\"",
         "1, true, true, L\"T48002\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CMySocketManager::GetInstance().ClearAll();
        for (const auto& [index, stone] : c.fitted) Fit(kItemSerial, index, stone);
        UiMovie::ClearJournal();
        ShowItem(Item(c.item, kItemSerial, c.open));
        EXPECT_EQ(Last("SetSocketInfo", c.socket), c.info);
        EXPECT_EQ(Last("SetSocketBtnState", c.socket), c.button);
    }
    EXPECT_EQ(socket->GetOrdinaryStoneCount(), 1);
    EXPECT_EQ(socket->GetSocketState(1), SocketDialog_cl::kFitted);
}

TEST_F(SocketWindow, ANewItemReleasesTheOldLocksAndRefreshWithoutAnItemDoesNothing) {
    ShowItem(Item(kArmor, kItemSerial, 4));
    Put(2, 1, Item(kStone0, 501));
    ASSERT_TRUE(socket->PlaceSoulStone(inventory->GetSlot(2, 1), 2));
    EXPECT_TRUE(Locked(2, 0)) << "the item";
    EXPECT_TRUE(Locked(2, 1)) << "the pending stone";
    EXPECT_EQ(Last("SetSocketBtnState", 2), "2, true, true, L\"T48005\"");
    Put(2, 2, Item(kArmor, 901, 4));
    socket->SetItem(901);
    EXPECT_FALSE(Locked(2, 0));
    EXPECT_FALSE(Locked(2, 1));
    EXPECT_TRUE(Locked(2, 2));

    panel->Toggle(SocketDialog_cl::kWindowIndex, nullptr);
    EXPECT_EQ(socket->GetSelectedSerial(), 0);
    EXPECT_FALSE(Locked(2, 2)) << "closing releases the item";
    UiMovie::ClearJournal();
    socket->RefreshItem();
    EXPECT_TRUE(Calls("SetUpText").empty());
    EXPECT_TRUE(Calls("SetSocketInfo").empty());
}

TEST_F(SocketWindow, OpeningSetsTheSlotStateByTheItemKind) {
    ShowItem(Item(kArmor, kItemSerial, 4));
    EXPECT_EQ(panel->GetItemActionMode(), 14);
    EXPECT_EQ(Calls("SetText").back(), "L\"T811\", L\"T48018\", L\"T48001\"");
    panel->Toggle(SocketDialog_cl::kWindowIndex, nullptr);
    EXPECT_EQ(panel->GetItemActionMode(), 0);
    ShowItem(Item(kCharm, kItemSerial, 4));
    panel->Toggle(SocketDialog_cl::kWindowIndex, nullptr);
    if (!socket->IsLoaded()) Bind(SocketDialog_cl::kWindowIndex, "onLoadSocket");
    socket->SetSelectedSerial(kItemSerial);
    panel->Toggle(SocketDialog_cl::kWindowIndex, nullptr);
    EXPECT_TRUE(socket->IsSpecialItem());
    EXPECT_EQ(panel->GetItemActionMode(), 13);
}

TEST_F(SocketWindow, TheContextEntryChoosesTheItemOrRefusesItByTheRowsStateFlag) {
    Put(2, 0, Item(kArmor, kItemSerial, 2));
    Put(2, 1, Item(kBareArmor, 901, 2));  // its row's state flag is 0
    EXPECT_FALSE(socket->ChooseItem(*inventory->GetSlot(2, 1), true));
    EXPECT_EQ(OpenBoxes(), std::vector<int>{52280});
    EXPECT_FALSE(socket->IsOpen());
    CloseBoxes();
    ASSERT_TRUE(socket->ChooseItem(*inventory->GetSlot(2, 0), true));
    EXPECT_TRUE(socket->IsOpen());
    EXPECT_EQ(Calls("SetUpText").back(), "true, L\"Armor\", 0, 3");
    EXPECT_TRUE(Locked(2, 0));
    UiMovie::ClearJournal();
    EXPECT_TRUE(socket->ChooseItem(*inventory->GetSlot(2, 1), false)) << "the equipment's entry has no test";
    EXPECT_TRUE(socket->IsOpen());
    EXPECT_EQ(Calls("SetUpText").back(), "true, L\"Bare\", 0, 3");
    EXPECT_FALSE(Locked(2, 0));
}

TEST_F(SocketWindow, TheInventoryMenuEntry14ChoosesTheItemOrRefusesIt) {
    Put(2, 0, Item(kArmor, kItemSerial, 2));
    Put(2, 1, Item(kBareArmor, 901, 2));  // its row's state flag is 0
    EXPECT_FALSE(inventory->OnRightMenuClick(1, 14));
    EXPECT_EQ(OpenBoxes(), std::vector<int>{52280});
    EXPECT_FALSE(socket->IsOpen());
    EXPECT_NE(socket->GetSelectedSerial(), 901);
    CloseBoxes();
    EXPECT_TRUE(inventory->OnRightMenuClick(0, 14)) << "closed: the window opens on the item";
    EXPECT_TRUE(socket->IsOpen());
    EXPECT_EQ(socket->GetSelectedSerial(), kItemSerial);
    EXPECT_EQ(Calls("SetUpText").back(), "true, L\"Armor\", 0, 3");
    EXPECT_TRUE(Locked(2, 0));
    Put(2, 2, Item(kArmor, 902, 1));
    UiMovie::ClearJournal();
    EXPECT_TRUE(inventory->OnRightMenuClick(2, 14)) << "open: the window shows the new item";
    EXPECT_TRUE(socket->IsOpen());
    EXPECT_EQ(socket->GetSelectedSerial(), 902);
    EXPECT_FALSE(Calls("SetUpText").empty());
    EXPECT_TRUE(Locked(2, 2));
    EXPECT_FALSE(Locked(2, 0));
    // An item with a tag shows the tag before its name; a tag without a
    // row shows none.
    TB_ITEM_TITLE_VALUE keen{};
    keen.key = 4401;
    keen.nameTextId = 4402;
    qmtest::LoadTableRows<TB_ITEM_TITLE_VALUE>({keen});
    qmtest::MergeTableRow(uitest::TextRow(4402, L"Keen"));
    struct Case {
        std::uint32_t tag;
        const char* shown;
    };
    const Case cases[] = {{4401, "true, L\"Keen Armor\", 0, 3"}, {4499, "true, L\"Armor\", 0, 3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        STItemInfo tagged = Item(kArmor, 903, 1);
        tagged.valueC = c.tag;
        Put(2, 3, tagged);
        UiMovie::ClearJournal();
        EXPECT_TRUE(inventory->OnRightMenuClick(3, 14));
        ASSERT_FALSE(Calls("SetUpText").empty());
        EXPECT_EQ(Calls("SetUpText").back(), c.shown);
    }
    qmtest::LoadTableRows<TB_ITEM_TITLE_VALUE>({});
}

TEST_F(SocketWindow, OpeningThroughMenuEntry14SizesTheSocketsAndClosingEmptiesTheTop) {
    Put(2, 0, Item(kArmor, kItemSerial, 2));
    if (!socket->IsLoaded()) Bind(SocketDialog_cl::kWindowIndex, "onLoadSocket");
    UiMovie::ClearJournal();
    ASSERT_TRUE(inventory->OnRightMenuClick(0, 14));
    ASSERT_TRUE(socket->IsOpen());
    // Two of the row's sockets open; the material box starts empty and the
    // slot effect off.
    EXPECT_EQ(Calls("SetSocketType"), (std::vector<std::string>{"2, 4"}));
    ASSERT_FALSE(Calls("SetMaterialBoxText").empty());
    EXPECT_EQ(Calls("SetMaterialBoxText").back(), "L\"\", false");
    EXPECT_EQ(Calls("SetSlotEffect"), (std::vector<std::string>{"0, 0"}));
    UiMovie::ClearJournal();
    panel->Toggle(SocketDialog_cl::kWindowIndex, nullptr);
    ASSERT_FALSE(socket->IsOpen());
    EXPECT_EQ(Calls("SetUpText"), (std::vector<std::string>{"false, L\"\", 0, 0"}));
    EXPECT_EQ(Calls("SetMaterialBoxText"), (std::vector<std::string>{"L\"\", false"}));
    EXPECT_EQ(Calls("SetSocketType"), (std::vector<std::string>{"0, 0"}));
}

TEST_F(SocketWindow, AnItemChosenBeforeTheMovieLoadsIsShownWhenItOpens) {
    Put(2, 0, Item(kArmor, kItemSerial, 2));
    ASSERT_FALSE(socket->IsOpen());
    // The bag's menu chooses the item, then the movie's load runs Create
    // before the reserved toggle opens the window: the choice survives it.
    socket->SetSelectedSerial(kItemSerial);
    socket->Create();
    EXPECT_EQ(socket->GetSelectedSerial(), kItemSerial);
    if (!socket->IsLoaded()) Bind(SocketDialog_cl::kWindowIndex, "onLoadSocket");
    UiMovie::ClearJournal();
    panel->Toggle(SocketDialog_cl::kWindowIndex, nullptr);
    ASSERT_TRUE(socket->IsOpen());
    ASSERT_FALSE(Calls("SetUpText").empty());
    EXPECT_EQ(Calls("SetUpText").back(), "true, L\"Armor\", 0, 3");
    EXPECT_TRUE(Locked(2, 0));
}

// ---- Placing -------------------------------------------------------------------------

TEST_F(SocketWindow, PlacingRefusesInOrderWithItsMessages) {
    struct Case {
        const char* what;
        std::uint32_t item;
        std::vector<std::pair<int, std::uint32_t>> fitted;
        std::vector<std::uint32_t> pendingFirst;  // placed on sockets 1.. before
        int bag;
        std::uint32_t stone;
        int socket;
        int box;           // 0: none
        bool closedLine;   // chat line 817
        bool placed;
    };
    const Case cases[] = {
        {"wrong bag", kArmor, {}, {}, 3, kStone0, 1, 18079, false, false},
        {"not a soul stone", kArmor, {}, {}, 2, kPebble, 1, 0, false, false},
        {"outside the ordinary classify values", kArmor, {}, {}, 2, kOddStone, 1, 0, false, false},
        {"a unique stone not of main type 16", kArmor, {}, {}, 2, kNonEquipmentUnique, 1, 0, false, false},
        {"a second unique stone of its kind", kArmor, {{0, kUnique}}, {}, 2, kUnique, 2, 48211, false, false},
        {"a unique stone on a special item", kCharm, {}, {}, 2, kUnique, 1, 48213, false, false},
        {"level above the item's", kArmor, {}, {}, 2, kHighStone, 1, 18032, false, false},
        {"closed socket", kArmor, {}, {}, 2, kStone0, 4, 0, true, false},
        {"three ordinary stones", kArmor, {{0, kStone0}, {1, kStone2}, {2, kStone4}}, {}, 2, kStone2, 3, 17000,
         false, false},
        {"two of the type beside its partner", kArmor, {{0, kOddPartner}}, {kStone0, kStone0}, 2, kStone0, 3, 17001,
         false, false},
        {"its partner is fitted", kArmor, {{0, kStone1}}, {}, 2, kStone0, 2, 17002, false, false},
        {"an ordinary stone", kArmor, {}, {}, 2, kStone0, 1, 0, false, true},
        {"a unique stone on an ordinary item", kArmor, {}, {}, 2, kUnique, 1, 0, false, true},
        {"the first free socket", kArmor, {{0, kStone2}}, {}, 4, kStone4, 0, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CloseBoxes();
        if (socket->IsOpen()) panel->Toggle(SocketDialog_cl::kWindowIndex, nullptr);
        CMySocketManager::GetInstance().ClearAll();
        for (const auto& [index, stone] : c.fitted) Fit(kItemSerial, index, stone);
        ShowItem(Item(c.item, kItemSerial, 3));
        int next = 2;
        for (std::uint32_t stone : c.pendingFirst) {
            Put(2, 10 + next, Item(stone, 700 + next));
            // placed without the pairing check: a stone beside its partner can
            // only be there from before the partner was fitted
            CMySocketManager::GetInstance().RemoveItemSockets(kItemSerial);
            ASSERT_TRUE(socket->PlaceSoulStone(inventory->GetSlot(2, 10 + next), next));
            for (const auto& [index, fitted] : c.fitted) Fit(kItemSerial, index, fitted);
            socket->RefreshItem();
            ++next;
        }
        chat()->ClearLines();
        VUserInterfaceItem outside;
        VUserInterfaceItem* stone = nullptr;
        if (c.bag == 3) {
            outside.Init(0, 5, 0, Item(c.stone, 800), c.bag, false);
            stone = &outside;
        } else {
            stone = Put(c.bag, 5, Item(c.stone, 800));
        }
        ASSERT_NE(stone, nullptr);
        EXPECT_EQ(socket->PlaceSoulStone(stone, c.socket), c.placed);
        EXPECT_EQ(OpenBoxes(), c.box ? std::vector<int>{c.box} : std::vector<int>{});
        EXPECT_EQ(chat()->GetLines().size(), c.closedLine ? 1u : 0u);
        if (c.closedLine && !chat()->GetLines().empty()) EXPECT_EQ(chat()->GetLines().back().text, L"Socket closed");
        if (c.placed && c.bag == 2) EXPECT_TRUE(Locked(c.bag, 5));
    }
    EXPECT_EQ(socket->GetPendingStoneSerial(2), 800) << "the first free socket after the fitted one";
}

TEST_F(SocketWindow, ADropOnAPendingSocketReplacesItAndUnlocksTheOldStone) {
    ShowItem(Item(kArmor, kItemSerial, 4));
    Put(2, 1, Item(kStone0, 501));
    Put(2, 2, Item(kStone2, 502));
    ASSERT_TRUE(socket->OnMoveItemIcon(inventory->GetSlot(2, 1), 1));
    EXPECT_TRUE(Locked(2, 1));
    EXPECT_FALSE(socket->PlaceSoulStone(inventory->GetSlot(2, 1), 2)) << "already pending";
    ASSERT_TRUE(socket->OnMoveItemIcon(inventory->GetSlot(2, 2), 1));
    EXPECT_FALSE(Locked(2, 1));
    EXPECT_TRUE(Locked(2, 2));
    EXPECT_EQ(socket->GetPendingStoneSerial(1), 502);
    Fire("onClickSocketEvent", {Value(1)});
    EXPECT_EQ(socket->GetPendingStoneSerial(1), -1) << "a click takes the stone back";
    EXPECT_FALSE(Locked(2, 2));
}

// ---- Confirmations and requests --------------------------------------------------

TEST_F(SocketWindow, FittingAsksByStateFlagAndReplacementAndSendsTheStone) {
    struct Case {
        std::uint8_t state;
        bool replacement;
        int box;
    };
    for (const Case& c : {Case{1, false, 818}, Case{1, true, 48212}, Case{0, false, 52089}, Case{0, true, 52090}}) {
        SCOPED_TRACE(c.box);
        CloseBoxes();
        if (socket->IsOpen()) panel->Toggle(SocketDialog_cl::kWindowIndex, nullptr);
        CMySocketManager::GetInstance().ClearAll();
        if (c.replacement) Fit(kItemSerial, 1, kStone2);
        STItemInfo item = Item(kArmor, kItemSerial, 4);
        item.state = c.state;
        ShowItem(item);
        Put(4, 3, Item(kStone4, 503));
        ASSERT_TRUE(socket->PlaceSoulStone(inventory->GetSlot(4, 3), 2));
        EXPECT_EQ(socket->GetSocketState(2), SocketDialog_cl::kPending);
        Fire("onClickSocketBtn", {Value(2)});
        EXPECT_EQ(OpenBoxes(), std::vector<int>{c.box});
        Fire("onMessageBoxClick", {Value(c.box), Value(0)});
        EXPECT_EQ(Received(1), std::vector<Bytes>{Hex("18 05 | 02 00 00 | 01 | 04 03 00 01")});
        EXPECT_EQ(socket->GetLastEquippedStoneSerial(), 503);
    }
}

TEST_F(SocketWindow, FittingAfterTheWidgetEmptiedSendsNoEntry) {
    ShowItem(Item(kArmor, kItemSerial, 4));
    Put(2, 3, Item(kStone0, 503));
    ASSERT_TRUE(socket->PlaceSoulStone(inventory->GetSlot(2, 3), 1));
    Fire("onClickSocketBtn", {Value(1)});
    ASSERT_EQ(OpenBoxes(), std::vector<int>{52089});
    Fire("onClickSocketEvent", {Value(1)});  // the stone taken back while the box is open
    Fire("onMessageBoxClick", {Value(52089), Value(0)});
    EXPECT_EQ(Received(1), std::vector<Bytes>{Hex("18 05 | 02 00 00 | 00")});
}

TEST_F(SocketWindow, OpeningAndDetachingNeedTheirMaterialAndSendTheSocket) {
    Fit(kItemSerial, 0, kStone0);
    ShowItem(Item(kArmor, kItemSerial, 2));
    Put(2, 6, Item(kOpener, 601));  // one opener, two needed
    Fire("onClickSocketEvent", {Value(3)});
    EXPECT_TRUE(OpenBoxes().empty()) << "short of material: no confirmation";
    EXPECT_EQ(Calls("SetMaterialBoxText").back(), "L\"T823\", true");
    STItemInfo two = Item(kOpener, 601);
    two.count = 2;
    Put(2, 6, two);
    Fire("onClickSocketBtn", {Value(3)});
    ASSERT_EQ(OpenBoxes(), std::vector<int>{827});
    EXPECT_EQ(Calls("SetMaterialBoxText").back(), "L\"T823\", false");
    Fire("onMessageBoxClick", {Value(827), Value(0)});
    EXPECT_EQ(Received(1), std::vector<Bytes>{Hex("18 06 | 02 00 00 | 02")});

    Fire("onClickSocketBtn", {Value(1)});
    EXPECT_EQ(Calls("SetMaterialBoxText").back(), "L\"T48015\", true");
    EXPECT_TRUE(OpenBoxes().empty());
    Put(2, 7, Item(kSolvent, 602));
    Fire("onClickSocketEvent", {Value(1)});
    ASSERT_EQ(OpenBoxes(), std::vector<int>{17003});
    Fire("onMessageBoxClick", {Value(17003), Value(1)});
    EXPECT_EQ(Calls("SetMaterialBoxText").back(), "L\"\", false") << "another button resets the material box";
    Received(0);
    Fire("onClickSocketBtn", {Value(1)});
    Fire("onMessageBoxClick", {Value(17003), Value(0)});
    EXPECT_EQ(Received(1), std::vector<Bytes>{Hex("18 07 | 02 00 00 | 00")});
}

TEST_F(SocketWindow, ADoubleClickedSoulStoneGoesToTheFirstFreeSocketOfTheChosenItem) {
    // The inventory routes by the classification's item kind (51: a soul stone).
    TB_ITEM_CLASSIFY gear{};
    gear.key = 30;
    gear.itemKind = 1;
    TB_ITEM_CLASSIFY stone = StoneClass(40, 16, 3, 1, 2);
    stone.useType = 51;
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({gear, stone});
    Put(2, 1, Item(kStone0, 501));
    socket->SetSelectedSerial(0);
    if (!socket->IsOpen()) panel->Toggle(SocketDialog_cl::kWindowIndex, nullptr);
    (void)inventory->OnDoubleClick(1);
    EXPECT_FALSE(Locked(2, 1)) << "no chosen item: the stone stays";
    ShowItem(Item(kArmor, kItemSerial, 4));
    Fit(kItemSerial, 0, kStone0);
    socket->RefreshItem();
    (void)inventory->OnDoubleClick(1);
    EXPECT_EQ(socket->GetPendingStoneSerial(2), 501) << "socket 1 is taken: the stone waits on socket 2";
    EXPECT_EQ(socket->GetSocketState(2), SocketDialog_cl::kPending);
    EXPECT_TRUE(Locked(2, 1));
}

TEST_F(SocketWindow, TheServersAnswersShowTheStoneFittedTheSocketOpenedAndTheStoneTakenOut) {
    const STItemInfo armor = Item(kArmor, kItemSerial, 2);
    answers.SetItem(2, 0, armor);
    answers.SetItem(2, 3, Item(kStone0, 503));
    ShowItem(armor);
    Put(2, 3, Item(kStone0, 503));
    ASSERT_TRUE(socket->PlaceSoulStone(inventory->GetSlot(2, 3), 1));
    Fire("onClickSocketBtn", {Value(1)});
    Fire("onMessageBoxClick", {Value(52089), Value(0)});
    ASSERT_TRUE(PumpUntil([&] { return socket->GetSocketState(1) == SocketDialog_cl::kFitted; }));
    EXPECT_EQ(socket->GetPendingStoneSerial(1), -1);
    EXPECT_EQ(socket->GetLastEquippedStoneSerial(), -1);
    EXPECT_EQ(Last("SetSocketInfo", 1), "1, L\"Ruby\", 3, L\"Power +3%\\n\"");
    EXPECT_EQ(Last("SetSocketBtnState", 1), "1, true, false, L\"T48002\"");
    ASSERT_FALSE(chat()->GetLines().empty());
    EXPECT_EQ(chat()->GetLines().back().text, L"Socket set");

    STItemInfo keys = Item(kOpener, 601);
    keys.count = 2;
    Put(2, 6, keys);
    Fire("onClickSocketBtn", {Value(3)});
    Fire("onMessageBoxClick", {Value(827), Value(0)});
    ASSERT_TRUE(PumpUntil([&] { return socket->GetLastEffectSlot() == 3; }));
    EXPECT_EQ(Last("SetSocketBtnState", 3), "3, false, false, L\"\"") << "socket 3 is open and empty now";

    Put(2, 7, Item(kSolvent, 602));
    Fire("onClickSocketBtn", {Value(1)});
    Fire("onMessageBoxClick", {Value(17003), Value(0)});
    ASSERT_TRUE(PumpUntil([&] { return socket->GetSocketState(1) != SocketDialog_cl::kFitted; }));
    EXPECT_TRUE(socket->GetItemSlot(1).IsSlotEmpty());
    // The server notes each answer after sending it.
    EXPECT_TRUE(PumpUntil([&] { return answers.GetJournal().size() >= 6; }));
    const std::vector<std::string> journal = answers.GetJournal();
    ASSERT_EQ(journal.size(), 6u);
    EXPECT_EQ(journal[0], "(24, 5) fitting on 2/0: stone 2/3 to 0");
    EXPECT_EQ(journal[2], "(24, 6) opening 2 on 2/0");
    EXPECT_EQ(journal[4], "(24, 7) detaching 0 on 2/0");
}

// ---- Error replies --------------------------------------------------------------

TEST_F(SocketWindow, AnErrorReplyToTheFittingShowsTheItemAgain) {
    ShowItem(Item(kArmor, kItemSerial, 4));
    UiMovie::ClearJournal();
    ServerErrorReplies::Context refusal;
    refusal.main = 24;
    refusal.sub = 5;
    refusal.code = 1234;
    ServerErrorReplies::Handle(refusal);
    EXPECT_EQ(Calls("SetUpText").size(), 1u) << "the item is shown again";
    EXPECT_EQ(Calls("SetSocketInfo").size(), 4u);
}

TEST_F(SocketWindow, AnErrorReplyOrClosingEndsTheCompositionWait) {
    auto* compose = panel->GetDialogAs<BroachComposeDialog_cl>(BroachComposeDialog_cl::kWindowIndex);
    ASSERT_NE(compose, nullptr);
    compose->SetWaiting(true);
    ServerErrorReplies::Context refusal;
    refusal.main = 24;
    refusal.sub = 35;
    refusal.code = 1234;
    ServerErrorReplies::Handle(refusal);
    EXPECT_FALSE(compose->IsWaiting()) << "one refusal does not block composing for the session";
    compose->SetWaiting(true);
    compose->Close();
    EXPECT_FALSE(compose->IsWaiting());
}

}  // namespace socket_window_test

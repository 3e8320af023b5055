// The cube inventory window: the locked rows of a page, slots beyond the bag,
// the drops on the bag (move, swap, combine) with their wire bytes, the drop
// outside in and out of the room's edit mode, the discard box and its
// answer, the two context menus, the room surfaces and the row purchase.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GameObject/Objects/CBatchObject.h"
#include "GameObject/Objects/FurnitureLayer.h"
#include "LoopbackServer.h"
#include "Manager/CMyRoomMgr.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "PlayMessagesFixture.h"
#include "Support/ParserSocket.h"
#include "Support/TableRows.h"
#include "Table/Rows/TB_INVEN_SLOT_EXTEND.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "UI/Dialog/Items/CubeInventoryDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UIManager.h"
#include "UiMovie/UiMovieJournal.h"

namespace cube_inventory_window_test {
namespace {

using playmsgtest::PlayMessagesTest;
using qmloop::Bytes;

constexpr std::uint32_t kChair = 720501;    // stacks of one
constexpr std::uint32_t kTile = 720502;     // stacks of 10
constexpr std::uint32_t kKeepsake = 720503;  // classify kind 27: never discarded
constexpr std::uint32_t kFloor = 720504;    // a floor surface, grade 2
constexpr std::uint32_t kTicket = 720505;   // the expansion item, in the inventory

// SetUp turns each of these ids into a popup row. The tests meet 51 on a discard, 327 to 329 on
// the row purchase and 331 on the line-up; a test for a further box should add its id here so that
// a row exists for it.
const std::vector<int> kBoxes = {51, 327, 328, 329, 331};

// Sets the id, the serial and the count; the other fields keep the defaults of STItemInfo. The
// serial is what tells two items with the same id apart, so each test gives its items different
// ones.
STItemInfo Item(std::uint32_t id, std::int64_t serial, std::uint16_t count = 1) {
    STItemInfo item;
    item.itemId = static_cast<std::int32_t>(id);
    item.serial = serial;
    item.count = count;
    return item;
}

// The placement layer: the calls the window makes, and the placed objects.
class CubeLayer : public IFurnitureLayer {
public:
    // The pointer is borrowed: the map keeps the object, and an unknown serial gives nullptr.
    CBatchObject* FindBatchObject(std::int64_t serial) override {
        auto it = objects.find(serial);
        return it == objects.end() ? nullptr : it->second.get();
    }
    // Scans from the lowest serial, since the map is sorted, and returns the first object of the
    // kind that is not the one passed as after. With a single object of a kind, passing that
    // object gives nullptr.
    CBatchObject* FindObjectByKind(int kind, const CBatchObject* after) override {
        // The lookup in kinds relies on Place having filled both maps under the same serial.
        for (auto& [serial, object] : objects)
            if (kinds[serial] == kind && object.get() != after) return object.get();
        return nullptr;
    }
    // Records the call as text and places nothing. Tests compare the whole string, so the argument
    // order and the ", " between the arguments are part of what they expect.
    void StartPlacement(std::int64_t serial, std::uint32_t itemId, int direction) override {
        calls.push_back("StartPlacement(" + std::to_string(serial) + ", " + std::to_string(itemId) + ", " +
                        std::to_string(direction) + ")");
    }
    // Logged under its own name so that a test can tell it from StartPlacement: the menu's place
    // entry ends here, while a drop outside or on a surface slot ends in StartPlacement.
    void TakeIntoHand(std::int64_t serial, std::uint32_t itemId, int direction) override {
        calls.push_back("TakeIntoHand(" + std::to_string(serial) + ", " + std::to_string(itemId) + ", " +
                        std::to_string(direction) + ")");
    }
    // Test-side setup, not part of the interface: it puts an object into the room without going
    // through the window. Using a serial again replaces the earlier object and frees it, so
    // pointers handed out for that one become invalid.
    void Place(std::int64_t serial, std::uint32_t itemId, int kind) {
        auto object = std::make_unique<CBatchObject>();
        object->SetSerial(serial);
        object->m_dwItemId = itemId;
        objects[serial] = std::move(object);
        kinds[serial] = kind;
    }
    std::map<std::int64_t, std::unique_ptr<CBatchObject>> objects;
    std::map<std::int64_t, int> kinds;
    // Grows through a whole test and is not cleared in between; as the layer is a member of the
    // fixture, each test starts with an empty list. An expectation on it therefore covers every
    // placement call since the test began.
    std::vector<std::string> calls;
};

// Fixture for the whole window: tables with a few items, a connected loopback server that captures
// the requests, and a recording placement layer. The object is new for each test, but the tables,
// the room manager and the parser socket are shared, so TearDown has to undo whatever SetUp or a
// test changes there.
class CubeWindow : public PlayMessagesTest {
protected:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        cube = panel->GetDialogAs<CubeInventoryDialog_cl>(52);
        inventory = panel->GetDialogAs<InventoryDialog_cl>(0);
        // A failed ASSERT here ends SetUp; gtest then skips the test body but still runs TearDown.
        ASSERT_TRUE(cube && inventory);
        // The script row gets the same key as the item, so the names and icons loaded further down
        // are found under the item id itself.
        auto row = [](std::uint32_t key, std::uint32_t classify, std::uint16_t stack) {
            TB_ITEM r{};
            r.key = key;
            r.classifyId = classify;
            r.stackLimit = stack;
            r.scriptId = key;  // script row
            return r;
        };
        TB_ITEM floor = row(kFloor, 1, 1);
        floor.grade = 2;  // grade
        qmtest::LoadTableRows<TB_ITEM>(
            {row(kChair, 1, 1), row(kTile, 1, 10), row(kKeepsake, 2, 1), floor, row(kTicket, 3, 10)});
        // Class 1 and class 2 share inventory type 9 and differ in the kind, 0 against 27, so the
        // refused discard of the keepsake can be put down to that kind. Class 3, for the ticket,
        // has inventory type 0.
        auto classify = [](std::uint32_t key, std::uint8_t kind, std::uint8_t type) {
            TB_ITEM_CLASSIFY r{};
            r.key = key;
            r.itemKind = kind;
            r.inventoryType = type;
            return r;
        };
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({classify(1, 0, 9), classify(2, 27, 9), classify(3, 0, 0)});
        auto script = [](std::uint32_t key, const wchar_t* name, const wchar_t* icon) {
            TB_ITEM_SCRIPT r{};
            r.key = key;
            r.markedText = name;
            r.iconName = icon;
            return r;
        };
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({script(kChair, L"Chair", L"chair"), script(kTile, L"Tile", L"tile"),
                                               script(kKeepsake, L"Keepsake", L"keep"),
                                               script(kFloor, L"Oak Floor", L"oak"),
                                               script(kTicket, L"Room Ticket", L"ticket")});
        std::vector<TB_UI_POPUP> popups;
        for (int id : kBoxes) {
            TB_UI_POPUP popup{};
            popup.key = static_cast<std::uint16_t>(id);
            popup.titleTextId = 1;
            popup.bodyTextId = 7100;
            popups.push_back(popup);
        }
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);
        // The expectations quote some of these texts word for word, for example the chat line
        // "Cannot be discarded" of 52028, so a changed text here has to be changed there as well.
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(1, L"Confirm"), uitest::TextRow(7100, L"Item {0}"),
                                             uitest::TextRow(29010, L"Place"), uitest::TextRow(407, L"Discard"),
                                             uitest::TextRow(29024, L"Take out"),
                                             uitest::TextRow(52028, L"Cannot be discarded"),
                                             uitest::TextRow(339, L"Level {0}")});
        // ResetSlots empties the bag but leaves the number of open rows as it was, so the count
        // must be set afterwards. 4 rows with 48 slots make 12 slots a row, which is why the tests
        // pass 5 rows together with 60 slots.
        cube->ResetSlots();
        cube->SetSlotCount(4, 48);
        // The layer is registered by address and dies with the fixture, so TearDown has to
        // unregister it.
        SetActiveFurnitureLayer(&layer);
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        // Cleared last, after the connection is up, so that the requests and movie calls a test
        // counts are its own.
        Sent().clear();
        UiMovie::ClearJournal();
    }
    // Leaves edit mode first, while the placement layer is still registered, and only then resets
    // the room manager. The row purchase table is filled by a single test but emptied for all of
    // them, as an empty load does no harm.
    void TearDown() override {
        if (CMyRoomMgr::GetInstance().IsArrangeMode()) CMyRoomMgr::GetInstance().SetArrangeMode(false);
        CMyRoomMgr::GetInstance().Reset();
        SetActiveFurnitureLayer(nullptr);
        qmtest::ResetParserSocket();
        server.Stop();
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
        qmtest::LoadTableRows<TB_INVEN_SLOT_EXTEND>({});
        PlayMessagesTest::TearDown();
    }
    // Plays the movie's part in loading: it fires the load callbacks with freshly added clips. The
    // clip name onLoadMyroomInven then appears in the journal paths, and the edit mode test picks
    // out the cube's calls by it.
    void BindMovies() {
        // A load that was already done by an earlier step counts as success too, hence the second
        // half of the condition.
        ASSERT_TRUE(panel->LoadDialogSubMovies(52) || panel->GetDialog(52)->IsLoaded());
        VScaleformMovieInstance* movie = panel->GetMovieInstance();
        ASSERT_NE(movie, nullptr);
        UiMovie::FireExternalInterface(movie, "onLoadMyroomInven",
                                       {UiMovie::AddClip(UiMovie::Root(movie), "onLoadMyroomInven")});
        UiMovie::FireExternalInterface(movie, "onLoadIconManager",
                                       {UiMovie::AddClip(UiMovie::Root(movie), "IconManager")});
    }
    // Toggle closes a window that is open, so it is called just for a closed one. An ASSERT that
    // fails in a helper leaves the helper, not the calling test.
    void OpenCube() {
        BindMovies();
        if (!cube->IsOpen()) panel->Toggle(52, nullptr);
        ASSERT_TRUE(cube->IsOpen());
    }
    void Fire(const char* name, std::initializer_list<Scaleform::GFx::Value> args) {
        UiMovie::FireExternalInterface(panel->GetMovieInstance(), name, args);
    }
    static std::vector<UiMovie::JournalEntry> Calls(const char* function) {
        return UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, function);
    }
    // Returns a reference, so a test can clear the list through it. Each entry is the pair of the
    // main and the sub number, the same two that lead the frame body.
    static std::vector<std::pair<std::uint8_t, std::uint8_t>>& Sent() {
        return CPacketParser::GetInstance().GetSocket().m_SentRequests;
    }
    static MessageBoxDialog_cl* Box() { return UIManager::GetInstance().GetMessageBox(); }
    // Returns every frame since the last ClearFrames; n is how many to wait for, not a limit. The
    // result of the wait is dropped, so callers must check the size before they index.
    std::vector<Bytes> Received(std::size_t n) {
        (void)server.WaitForFrames(n, 3000);
        std::vector<Bytes> out;
        for (const qmloop::ReceivedFrame& f : server.GetFrames()) out.push_back(f.body);
        return out;
    }
    // A dragged inventory slot (bag 2) holding the item.
    VUserInterfaceItem Dragged(std::uint32_t id, std::int64_t serial, std::uint16_t count, int position) {
        // The slot is built by hand instead of being taken from the inventory, so a test can pick
        // any id, count and position. The position is also given as its place on a page of 48: 30
        // stays 30, while 50 would be 2.
        VUserInterfaceItem slot;
        EXPECT_TRUE(slot.Init(0, position % 48, position, Item(id, serial, count), 2, false));
        return slot;
    }

    qmloop::LoopbackServer server;
    CubeLayer layer;
    InGamePanel_cl* panel = nullptr;
    CubeInventoryDialog_cl* cube = nullptr;
    InventoryDialog_cl* inventory = nullptr;
};

// ---- pages, rows and slots -----------------------------------------------------------

TEST_F(CubeWindow, LockedRowsFollowThePageUnclampedAndSlotsBeyondTheBagAreRefused) {
    OpenCube();
    UiMovie::ClearJournal();
    // The page argument counts from 1, while GetPage counts from 0. With 4 rows to a page and 4
    // rows open, the locked number is the rows up to the end of the page less the open ones: 4 - 4
    // = 0, 8 - 4 = 4 and 12 - 4 = 8, although a page holds just 4.
    const struct {
        double page;
        double locked;
    } cases[] = {{1, 0}, {2, 4}, {3, 8}};
    for (const auto& c : cases) {
        UiMovie::ClearJournal();
        Fire("MyroomInvenChangePage", {c.page});
        const auto expand = Calls("SetSlotExpand");
        ASSERT_EQ(expand.size(), 1u) << "page " << c.page;
        EXPECT_EQ(expand[0].args[0].GetNumber(), c.locked) << "page " << c.page;
        EXPECT_TRUE(expand[0].args[1].GetBool());
        EXPECT_EQ(Calls("SetSlotExpandText").size(), 1u);
        EXPECT_EQ(Calls("SetSlotExpandColorEnabled").size(), 1u);
    }
    EXPECT_EQ(cube->GetPage(), 2);
    // The slot answer of a purchase passes only the locked rows.
    cube->SetSlotCount(5, 60);
    UiMovie::ClearJournal();
    // The window is still on page index 2, now with 5 open rows, so 12 - 5 = 7 is expected below.
    // Unlike SetSlotExpand, this call carries a single argument.
    cube->SetSlotExpandOpen(11);
    const auto open = Calls("SetSlotExpandOpen");
    ASSERT_EQ(open.size(), 1u);
    ASSERT_EQ(open[0].args.size(), 1u);
    EXPECT_EQ(open[0].args[0].GetNumber(), 7.0);

    // A bag of 48 + 12 slots: index 60 is refused with the log line, 59 taken.
    EXPECT_FALSE(cube->AddItem(11, 60, Item(kChair, 1)));
    // The log names the position asked for and the slot count. Positions run from 0 to 59, so 60
    // is the first one refused, and AddItem and GetItem each log under their own name.
    EXPECT_EQ(LogCount("CubeInven AddItem - Invalid Slot Pos 60 / 60"), 1);
    EXPECT_EQ(cube->GetItem(60), nullptr);
    EXPECT_EQ(LogCount("CubeInven GetItem - Invalid Slot Pos 60 / 60"), 1);
    EXPECT_TRUE(cube->AddItem(11, 59, Item(kChair, 2)));
    ASSERT_NE(cube->GetItem(59), nullptr);
    EXPECT_EQ(cube->GetItem(59)->GetItemData().serial, 2);
    EXPECT_EQ(cube->GetSlotOnPage(150), nullptr) << "the surface slots hold no bag item";
    // Closing goes back to page 0.
    panel->Toggle(52, nullptr);
    EXPECT_EQ(cube->GetPage(), 0);
}

// The slot count is raised before the items are added, because position 50 would be refused in a
// bag of 48. Page argument 2 is page index 1, which shows positions 48 to 95.
TEST_F(CubeWindow, APageShowsOnlyItsOwnSlotsAndAResetEmptiesTheBagButKeepsTheRows) {
    cube->SetSlotCount(5, 60);
    cube->AddItem(11, 3, Item(kChair, 10));
    cube->AddItem(11, 50, Item(kTile, 11, 4));
    OpenCube();
    UiMovie::ClearJournal();
    Fire("MyroomInvenChangePage", {2.0});
    // The page-0 item is taken out, the page-1 item drawn.
    EXPECT_EQ(Calls("UpdateSlotInfo").size(), 2u);
    EXPECT_TRUE(cube->GetItem(50)->IsSlotShown());
    EXPECT_FALSE(cube->GetItem(3)->IsSlotShown());
    cube->ResetSlots();
    // The reset drops the slots to 0 while the 5 open rows stay, so the two numbers no longer
    // match until SetSlotCount is called again.
    EXPECT_EQ(cube->GetSlotCount(), 0);
    EXPECT_EQ(cube->GetOpenRows(), 5);
    EXPECT_EQ(cube->GetPage(), 0);
}

// ---- drops on the bag ------------------------------------------------------------------

TEST_F(CubeWindow, DropsOnTheBagMoveSwapOrCombine) {
    OpenCube();
    cube->AddItem(11, 0, Item(kTile, 20, 7));   // partial stack
    cube->AddItem(11, 1, Item(kTile, 21, 10));  // full stack
    cube->AddItem(11, 2, Item(kChair, 22));
    cube->AddItem(11, 3, Item(kChair, 23));
    // The tile stacks to 10. Slot 0 holds 7, so there is room for 3: dropping 5 combines 3,
    // dropping 2 combines both. Slot 1 is full and has no room, and a chair stacks to 1, so those
    // drops become swaps. A combineCount of -1 means that the frame's count is not looked at.
    const struct {
        const char* name;
        std::uint32_t id;
        std::uint16_t count;
        int target;
        std::uint8_t sub;  // 8, sub: 2 move, 4 combine
        int combineCount;
    } cases[] = {
        {"EmptyTargetMoves", kTile, 3, 9, 2, -1},
        {"SumAboveTheMaximumCombinesTheRoomLeft", kTile, 5, 0, 4, 3},
        {"SumBelowTheMaximumCombinesAll", kTile, 2, 0, 4, 2},
        {"FullStackSwaps", kTile, 5, 1, 2, -1},
        {"SingleStackItemSwaps", kChair, 1, 2, 2, -1},
        {"AnotherItemSwaps", kChair, 1, 0, 2, -1},
    };
    for (const auto& c : cases) {
        // Both records are emptied for each case, so one frame and one request can be demanded
        // every time.
        server.ClearFrames();
        Sent().clear();
        VUserInterfaceItem source = Dragged(c.id, 900, c.count, 30);
        EXPECT_TRUE(cube->OnMoveItemIcon(&source, c.target)) << c.name;
        const auto frames = Received(1);
        ASSERT_EQ(frames.size(), 1u) << c.name;
        const Bytes& body = frames[0];
        ASSERT_GE(body.size(), 16u) << c.name;
        EXPECT_EQ(body[0], 8) << c.name;
        // From bag 2 position 30, to bag 11 at the target; both with the item id.
        const Bytes places(body.begin() + 2, body.begin() + 16);
        // Ids go over the wire with the low byte first: 720502 becomes 118, 254, 10, 0.
        const auto id = [&](std::uint32_t v) {
            return Bytes{static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                         static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
        };
        // Fourteen bytes follow the two leading ones: bag, id and two-byte position for the
        // source, then the same for the target. The dragged id stands in both halves, even when
        // the target is empty or holds a different item.
        Bytes expected = {2};
        for (auto b : id(c.id)) expected.push_back(b);
        expected.insert(expected.end(), {30, 0, 11});
        for (auto b : id(c.id)) expected.push_back(b);
        expected.insert(expected.end(), {static_cast<std::uint8_t>(c.target), 0});
        EXPECT_EQ(places, expected) << c.name;
        // A combine appends the count as two bytes at offsets 16 and 17, which makes the body 18
        // bytes long.
        if (c.combineCount >= 0) {
            ASSERT_EQ(body.size(), 18u) << c.name;
            EXPECT_EQ(body[16] | (body[17] << 8), c.combineCount) << c.name;
        }
        ASSERT_EQ(Sent().size(), 1u) << c.name;
        EXPECT_EQ(Sent()[0].second, body[1]) << c.name;
    }
    EXPECT_EQ(cube->GetItem(0)->GetCount(), 7) << "nothing changes before the answer";
    // A drop on a surface slot goes to the placement layer and sends nothing.
    Sent().clear();
    VUserInterfaceItem floor = Dragged(kFloor, 901, 1, 31);
    EXPECT_TRUE(cube->OnMoveItemIcon(&floor, 150));
    EXPECT_EQ(layer.calls, (std::vector<std::string>{"StartPlacement(901, 720504, 0)"}));
    EXPECT_TRUE(Sent().empty());
}

// Slots 0 and 1 hold 7 and 2 of a stack of 10, so the first drop fits and combines. Nothing
// answers the request, so slot 1 still holds its tiles for the second drag.
TEST_F(CubeWindow, TheShownTooltipFollowsAMoveButNotACombine) {
    OpenCube();
    cube->AddItem(11, 0, Item(kTile, 20, 7));
    cube->AddItem(11, 1, Item(kTile, 21, 2));
    ToolTip_cl tooltip;
    // The window keeps the address of a local object, so the pointer is taken back at the end of
    // the test, before the tooltip goes out of scope.
    cube->SetToolTip(&tooltip);
    Fire("onOverSlot", {52.0, 1.0});
    ASSERT_NE(cube->GetState() & eDialogState_ToolTipShown, 0u);
    // 2 tiles onto 7: a combine, which the tooltip does not follow.
    Fire("DragIcon", {52.0, 1.0});
    Fire("MoveIcon", {52.0, 1.0, 52.0, 0.0});
    ASSERT_EQ(Received(1).size(), 1u);
    EXPECT_EQ(Sent().back(), (std::pair<std::uint8_t, std::uint8_t>{8, 3}));
    EXPECT_EQ(tooltip.GetTooltipFlags() & ToolTip_cl::kFlagFollow, 0u);
    // Onto the empty slot 9: a move, followed to the bag's place.
    Fire("DragIcon", {52.0, 1.0});
    Fire("MoveIcon", {52.0, 1.0, 52.0, 9.0});
    // Frames are not cleared between the two drops, so the combine's frame counts as the first of
    // the two.
    ASSERT_EQ(Received(2).size(), 2u);
    EXPECT_EQ(Sent().back(), (std::pair<std::uint8_t, std::uint8_t>{8, 2}));
    EXPECT_NE(tooltip.GetTooltipFlags() & ToolTip_cl::kFlagFollow, 0u);
    EXPECT_EQ(tooltip.GetFollowContainer(), 11);
    EXPECT_EQ(tooltip.GetFollowPosition(), 9);
    cube->SetToolTip(nullptr);
}

// ---- the drop outside, the discard and the menus ---------------------------------------

TEST_F(CubeWindow, ADropOutsideAsksToDiscardOrCarriesTheItemIntoTheRoomInEditMode) {
    OpenCube();
    // OnDeleteIcon returns false in every case of this test, whether it opens a box, refuses or
    // starts a placement. What happened has to be read from the box, the chat lines and the layer.
    cube->AddItem(11, 4, Item(kChair, 40));
    cube->AddItem(11, 5, Item(kKeepsake, 41));

    // Outside edit mode: box 51 names the item; button 0 sends the break with
    // the count read at the answer.
    EXPECT_FALSE(cube->OnDeleteIcon(4, 0));
    ASSERT_TRUE(Box()->IsMessageBoxOpen(51));
    server.ClearFrames();
    ASSERT_TRUE(uitest::AnswerBox(51, 0));
    const auto frames = Received(1);
    ASSERT_EQ(frames.size(), 1u);
    // After the two leading bytes come bag 11, position 4 in two bytes, serial 40 in eight and the
    // count 1 in four, all with the low byte first.
    EXPECT_EQ(frames[0], (Bytes{8, frames[0][1], 11, 4, 0, 40, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}));

    // The answer finds its slot again: an item changed meanwhile is kept.
    EXPECT_FALSE(cube->OnDeleteIcon(4, 0));
    ASSERT_TRUE(Box()->IsMessageBoxOpen(51));
    // Serial 44 takes the place of 40 while the box is still open. The item id is the same, so it
    // is the serial that makes the answer send nothing.
    cube->ApplyItemMoveToSlot(11, 4, Item(kChair, 44));
    Sent().clear();
    ASSERT_TRUE(uitest::AnswerBox(51, 0));
    EXPECT_TRUE(Sent().empty()) << "another serial now lies there";

    // Kind 27 is never discarded: only system message 52028.
    const auto linesBefore = Lines().size();
    EXPECT_FALSE(cube->OnDeleteIcon(5, 0));
    EXPECT_FALSE(Box()->IsMessageBoxOpen(51));
    ASSERT_EQ(Lines().size(), linesBefore + 1);
    EXPECT_EQ(Lines().back().text, L"Cannot be discarded");
    EXPECT_TRUE(cube->OnRightMenuClick(5, 1));
    EXPECT_FALSE(Box()->IsMessageBoxOpen(51));
    EXPECT_EQ(Lines().size(), linesBefore + 2);

    // Edit mode: the drop outside carries the item into the room, the menu's
    // discard still asks 51.
    CMyRoomMgr::GetInstance().SetArrangeMode(true);
    ASSERT_TRUE(cube->IsOpen());
    Sent().clear();
    EXPECT_FALSE(cube->OnDeleteIcon(4, 0));
    // The serial is 44 because the slot was overwritten earlier in this test.
    EXPECT_EQ(layer.calls, (std::vector<std::string>{"StartPlacement(44, 720501, 0)"}));
    EXPECT_FALSE(cube->IsOpen()) << "the placement mode closes the window";
    EXPECT_FALSE(Box()->IsMessageBoxOpen(51));
    EXPECT_TRUE(CMyRoomMgr::GetInstance().IsPlacementMode());
    // Ending the placement mode brings the window back, and the menu click below needs it open.
    CMyRoomMgr::GetInstance().SetMode(false);
    ASSERT_TRUE(cube->IsOpen());
    EXPECT_TRUE(cube->OnRightMenuClick(4, 1));
    EXPECT_TRUE(Box()->IsMessageBoxOpen(51));
    // The flag already reads false when the click has returned, although the box is still waiting
    // for its answer.
    EXPECT_FALSE(cube->IsDeleteFromMenu());
    ASSERT_TRUE(uitest::AnswerBox(51, 1));
    EXPECT_TRUE(Sent().empty());
}

// The room's edit mode drives the cube window's own movie: its close button
// is hidden and its room-surface area shows exactly while arranging; the
// room menu's cube button outside edit mode opens it with its close button.
TEST_F(CubeWindow, TheEditModeSwitchHidesTheCloseButtonAndShowsTheSurfacesOnTheCubesMovie) {
    // Binds the movie without opening the window, because the switch to edit mode is expected to
    // open it.
    BindMovies();
    // Turns the first argument of each call into text, and keeps only calls whose path holds the
    // cube's clip. Comparing the whole list then also proves how often the function was called.
    const auto cubeCalls = [](const char* function) {
        std::vector<std::string> out;
        for (const UiMovie::JournalEntry& e : Calls(function))
            if (e.path.find("onLoadMyroomInven") != std::string::npos) out.push_back(e.args.empty() ? "" : e.args[0].GetBool() ? "true" : "false");
        return out;
    };
    CMyRoomMgr& room = CMyRoomMgr::GetInstance();
    room.SetArrangeMode(true);
    EXPECT_TRUE(cube->IsOpen());
    EXPECT_EQ(cubeCalls("SetVisibleCloseBtn"), std::vector<std::string>{"false"});
    EXPECT_EQ(cubeCalls("SetVisibleCubeEquipWindow"), std::vector<std::string>{"true"});
    UiMovie::ClearJournal();
    room.SetArrangeMode(false);
    EXPECT_FALSE(cube->IsOpen());
    // Leaving edit mode does not show the close button again; that comes with the next opening
    // through the room menu.
    EXPECT_EQ(cubeCalls("SetVisibleCloseBtn"), std::vector<std::string>{"false"});
    EXPECT_EQ(cubeCalls("SetVisibleCubeEquipWindow"), std::vector<std::string>{"false"});
    UiMovie::ClearJournal();
    Fire("onMyroomMenuBtnClick", {Scaleform::GFx::Value(2)});
    EXPECT_TRUE(cube->IsOpen());
    EXPECT_EQ(cubeCalls("SetVisibleCloseBtn"), std::vector<std::string>{"true"});
    EXPECT_TRUE(cubeCalls("SetVisibleCubeEquipWindow").empty());
}

// With two entries the menu call has six arguments; 2 and 3 are the entry ids and 4 and 5 whether
// each is enabled. The ids are the ones OnRightMenuClick takes: 0 places, 1 discards.
TEST_F(CubeWindow, ThePlaceEntryIsEnabledOnlyInEditModeAndClosesTheWindowFirst) {
    OpenCube();
    cube->AddItem(11, 6, Item(kChair, 60));
    UiMovie::ClearJournal();
    ASSERT_TRUE(cube->OnRClickIcon(6));
    auto open = Calls("RightMenuOpen");
    ASSERT_EQ(open.size(), 1u);
    ASSERT_EQ(open[0].args.size(), 6u);
    EXPECT_EQ(open[0].args[2].GetNumber(), 0.0);
    EXPECT_EQ(open[0].args[3].GetNumber(), 1.0);
    EXPECT_FALSE(open[0].args[4].GetBool()) << "place, outside edit mode";
    EXPECT_TRUE(open[0].args[5].GetBool()) << "discard";
    ASSERT_EQ(Calls("RightMenuType").size(), 1u);
    EXPECT_EQ(Calls("RightMenuType")[0].args[0].GetNumber(), 1.0);
    EXPECT_FALSE(cube->OnRClickIcon(7)) << "an empty slot has no menu";

    CMyRoomMgr::GetInstance().SetArrangeMode(true);
    UiMovie::ClearJournal();
    ASSERT_TRUE(cube->OnRClickIcon(6));
    open = Calls("RightMenuOpen");
    ASSERT_EQ(open.size(), 1u);
    EXPECT_TRUE(open[0].args[4].GetBool());
    ASSERT_TRUE(cube->OnRightMenuClick(6, 0));
    EXPECT_FALSE(cube->IsOpen());
    EXPECT_EQ(layer.calls, (std::vector<std::string>{"TakeIntoHand(60, 720501, 0)"}));
}

// Surface slot 150 + kind shows the placed object of that kind, so a floor of kind 0 lands in 150.
// Slot 151 exists but is empty and 149 lies below the range; both give nullptr.
TEST_F(CubeWindow, TheRoomSurfacesShowThePlacedObjectsAndGoBackIntoTheBag) {
    OpenCube();
    layer.Place(77, kFloor, 0);
    UiMovie::ClearJournal();
    cube->RefreshPlacedItems();
    const auto icons = Calls("SetCubeEquipIcon");
    // A refresh sends all six surfaces, the empty ones with an empty icon name, which clears an
    // icon that was drawn before.
    ASSERT_EQ(icons.size(), 6u);
    EXPECT_EQ(icons[0].args[0].GetNumber(), 0.0);
    EXPECT_EQ(std::string(icons[0].args[1].GetString()), "oak.png");
    EXPECT_EQ(std::string(icons[1].args[1].GetString()), "") << "no wallpaper placed";
    EXPECT_EQ(cube->GetPlacedSerial(0), 77);
    EXPECT_EQ(cube->GetPlacedSerial(1), 0);

    ASSERT_NE(cube->GetCubeEquipSlot(150), nullptr);
    EXPECT_EQ(cube->GetCubeEquipSlot(150)->GetItemId(), kFloor);
    EXPECT_EQ(cube->GetCubeEquipSlot(151), nullptr);
    EXPECT_EQ(cube->GetCubeEquipSlot(149), nullptr);

    // The surface menu: one entry; its choice sends the item delete.
    UiMovie::ClearJournal();
    ASSERT_TRUE(cube->OnRClickIcon(150));
    ASSERT_EQ(Calls("RightMenuOpen").size(), 1u);
    EXPECT_EQ(Calls("RightMenuOpen")[0].args.size(), 3u);
    EXPECT_FALSE(cube->OnRClickIcon(151));
    server.ClearFrames();
    EXPECT_TRUE(cube->OnRightMenuClick(150, 0));
    const auto frames = Received(1);
    ASSERT_EQ(frames.size(), 1u);
    // The request names the object by its serial alone, 77 in eight bytes; it lies in the room, so
    // there is no bag or position to send.
    EXPECT_EQ(frames[0], (Bytes{38, frames[0][1], 77, 0, 0, 0, 0, 0, 0, 0}));
    // A drop outside of an empty surface slot sends nothing.
    Sent().clear();
    EXPECT_FALSE(cube->OnDeleteIcon(151, 0));
    EXPECT_TRUE(Sent().empty());
}

// ---- the row purchase and the line-up ----------------------------------------------------

TEST_F(CubeWindow, TheRowPurchaseReadsTheFourthCostGroupAndTheLineUpAsksFirst) {
    OpenCube();
    // Fills the fourth cost group and leaves the rest of the row at zero. The meaning of value
    // follows the kind: money for kind 1, an item id for kind 3.
    auto cost = [](int key, std::uint8_t level, std::uint8_t kind, std::uint32_t value) {
        TB_INVEN_SLOT_EXTEND r{};
        r.key = static_cast<std::uint8_t>(key);
        r.group4Level = level;
        r.group4Kind = kind;
        r.group4Value = value;
        return r;
    };
    me().SetLevel(10);
    // 4 open rows: the next expansion is key 1.
    qmtest::LoadTableRows<TB_INVEN_SLOT_EXTEND>({cost(1, 1, 1, 500)});
    // Exactly the price is enough; one less, 499, sends nothing.
    inventory->SetMoney(500);
    server.ClearFrames();
    Fire("onClickMyroomSlotExpand", {});
    EXPECT_EQ(Received(1), (std::vector<Bytes>{{8, 15, 11}}));
    EXPECT_EQ(LogCount("Send CubeInvent Expand goldType"), 1);
    inventory->SetMoney(499);
    Sent().clear();
    Fire("onClickMyroomSlotExpand", {});
    EXPECT_TRUE(Sent().empty());

    // The price is 0 here, so the required level of 20 against the player's 10 is the one thing
    // that stops the purchase.
    qmtest::LoadTableRows<TB_INVEN_SLOT_EXTEND>({cost(1, 20, 1, 0)});
    Fire("onClickMyroomSlotExpand", {});
    EXPECT_TRUE(Box()->IsMessageBoxOpen(328));
    ASSERT_TRUE(uitest::AnswerBox(328, 0));

    qmtest::LoadTableRows<TB_INVEN_SLOT_EXTEND>({cost(1, 1, 3, kTicket)});
    Fire("onClickMyroomSlotExpand", {});
    EXPECT_TRUE(Box()->IsMessageBoxOpen(329)) << "no ticket in the inventory";
    ASSERT_TRUE(uitest::AnswerBox(329, 0));
    // The bag gets its slots before the ticket is put into position 3. With the ticket there, box
    // 327 asks first, whereas a purchase with money went out at once.
    inventory->SetBagSlotInfo(2, 4, 48);
    inventory->SetSlotItem(2, 3, Item(kTicket, 99));
    Fire("onClickMyroomSlotExpand", {});
    ASSERT_TRUE(Box()->IsMessageBoxOpen(327));
    server.ClearFrames();
    ASSERT_TRUE(uitest::AnswerBox(327, 0));
    EXPECT_EQ(Received(1), (std::vector<Bytes>{{8, 15, 11}}));

    // The line-up: box 331, button 0 sends bag 11, another button nothing.
    Sent().clear();
    Fire("MyroomInvenRangeClick", {});
    ASSERT_TRUE(uitest::AnswerBox(331, 1));
    EXPECT_TRUE(Sent().empty());
    Fire("MyroomInvenRangeClick", {});
    // Cleared after the click and before the answer, so the frame that is checked comes from the
    // answer.
    server.ClearFrames();
    ASSERT_TRUE(uitest::AnswerBox(331, 0));
    EXPECT_EQ(Received(1), (std::vector<Bytes>{{8, 37, 11}}));
}

}  // namespace
}  // namespace cube_inventory_window_test

// The box window as the player and the server see it: the free places the
// contents need, the full-bag refusals, the open count, the pick list, the
// random box's animation on the frame time, and the use requests' bytes.
#include <gtest/gtest.h>

#include "Scene/ServerErrorReplies.h"

#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "Network/CPacketParser.h"
#include "Manager/CMyBroachManager.h"
#include "Network/CQMSocket.h"
#include "PlayMessagesFixture.h"
#include "Support/ParserSocket.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_DYE.h"
#include "Table/Rows/TB_ITEM_CLASSREWARD_LINK.h"
#include "Table/Rows/TB_ITEM_COUNTBOX.h"
#include "Table/Rows/TB_ITEM_COUNTBOX_GROUP.h"
#include "Table/Rows/TB_ITEM_PACKAGE.h"
#include "Table/Rows/TB_ITEM_RANDOMBOX.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_REPACKAGECOSTUME.h"
#include "Table/Rows/TB_SELECT_ITEM.h"
#include "Table/Rows/TB_TOOLTIP_STRING.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "Manager/CMyRePackageCostumeItemManager.h"
#include "Network/Records/ItemEnhanceRecords.h"
#include "System/CGameServerTimeManager.h"
#include "UI/Dialog/Items/CubeInventoryDialog_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Shop/PackageRandomBoxDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Quest/RewardPopupDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/VUserInterfaceHandler.h"
#include "UiMovie/UiMovieJournal.h"

namespace package_box_window_test {

namespace {

using Box = PackageRandomBoxDialog_cl;
// These ids do several jobs at once: ItemRow reuses them as script ids, and the three box ids are
// also the keys of the package, random-box and select rows in SetUp. The bag named beside an item
// comes from its classify row (4 to 7), so a test that reloads the classify table must bring along
// the rows its items need.
constexpr std::uint32_t kPackageBox = 720121, kRandomBox = 720122, kSelectBox = 720123;
constexpr std::uint32_t kSword = 720131;    // common bag, stack 1
constexpr std::uint32_t kPotion = 720132;   // common bag, stack 99
constexpr std::uint32_t kCostume = 720133;  // costume bag, stack 1
constexpr std::uint32_t kTicket = 720134;   // cash bag, stack 1
constexpr std::uint32_t kCubeItem = 720135;  // cube, stack 1

// The script id equals the item id, so a test gives an item a name or an icon by adding a
// TB_ITEM_SCRIPT row with the item's own key. Without such a row the icon name is empty, which is
// why some expected icons read "3::30". The default stack limit of 1 makes the item unstackable.
TB_ITEM ItemRow(std::uint32_t key, std::uint32_t classify, std::uint16_t stack = 1) {
    TB_ITEM r{};
    r.key = key;
    r.classifyId = classify;
    r.stackLimit = stack;
    r.scriptId = key;
    return r;
}

// The use type decides how the window treats a box: 53 opens as a package, 56 as a random box, 113
// as a select box. The bag number decides which bag an item of the box needs a place in: 0 common,
// 2 costume, 13 cash, 9 cube.
TB_ITEM_CLASSIFY Classify(std::uint32_t key, std::uint8_t type, std::uint8_t bag) {
    TB_ITEM_CLASSIFY r{};
    r.key = key;
    r.useType = type;
    r.inventoryType = bag;
    return r;
}

// The serial is how the tests find a stack again through FindSlotBySerial, so stacks held at the
// same time need different ones. The id is cast because item ids are signed here; the window's
// entries use negative ids for goods.
STItemInfo Stack(std::uint32_t id, std::int64_t serial, std::uint16_t count = 1) {
    STItemInfo item;
    item.itemId = static_cast<std::int32_t>(id);
    item.serial = serial;
    item.count = count;
    return item;
}

// Shared ground for the window tests: table rows for one box of each basic kind, the window with
// its movie clip loaded, and a loopback server that records what the client sends. A test normally
// puts boxes in the bag and opens the window with OpenOn, acts through the window or a movie
// callback, then reads the UI journal (Calls, Icons, OpenedBoxes) or the received frames (Sent).
class PackageBoxWindow : public playmsgtest::PlayMessagesTest {
protected:
    // The dialogs are looked up first, then the tables are filled, then the movie clip is handed
    // over, and the server comes last. Boxes are opened after all of this, when their rows and the
    // connection exist.
    void SetUp() override {
        PlayMessagesTest::SetUp();
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        inventory = panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
        window = panel->GetDialogAs<Box>(Box::kWindowIndex);
        box = UIManager::GetInstance().GetMessageBox();
        ASSERT_TRUE(inventory && window && box);
        std::vector<TB_UI_POPUP> popups;
        // One row for each message box the tests expect. They all share text 1, so a box is told
        // apart by its id alone.
        for (const int id : {52047, 52048, 52049, 52050, 52084, 55072, 55073}) {
            TB_UI_POPUP row{};
            row.key = static_cast<std::uint16_t>(id);
            row.titleTextId = 1;
            row.bodyTextId = 1;
            popups.push_back(row);
        }
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);
        // Rows 1 to 3 are the boxes by use type; rows 4 to 7 are contents for the common, costume,
        // cash and cube bags.
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({Classify(1, 53, 0), Classify(2, 56, 0), Classify(3, 113, 0),
                                                 Classify(4, 0, 0), Classify(5, 0, 2), Classify(6, 0, 13),
                                                 Classify(7, 0, 9)});
        // The select box names its tb_Select_Item row by its use value.
        TB_ITEM selectBox = ItemRow(kSelectBox, 3, 99);
        // Use kind 15 is what the window accepts for a select box; the pick-list test changes it
        // to 5 and the window closes.
        selectBox.useKind = 15;
        selectBox.useValue = kSelectBox;
        qmtest::LoadTableRows<TB_ITEM>({ItemRow(kPackageBox, 1, 99), ItemRow(kRandomBox, 2, 99),
                                        selectBox, ItemRow(kSword, 4), ItemRow(kPotion, 4, 99),
                                        ItemRow(kCostume, 5), ItemRow(kTicket, 6), ItemRow(kCubeItem, 7)});
        // One sword and nothing else. Item ids left at 0 are empty places and are not listed.
        TB_ITEM_PACKAGE package{};
        package.key = kPackageBox;
        package.itemIds[0] = kSword;
        package.counts[0] = 1;
        qmtest::LoadTableRows<TB_ITEM_PACKAGE>({package});
        // One item drawn per opening, the perOpening argument of the place estimate.
        TB_ITEM_RANDOMBOX random{};
        random.key = kRandomBox;
        random.itemsPerOpening = 1;
        random.itemIds[0] = kPotion;
        random.counts[0] = 5;
        qmtest::LoadTableRows<TB_ITEM_RANDOMBOX>({random});
        // Entries 0, 3 and 14 are filled with gaps between them, because picks are sent as indices
        // of this row and not as positions in a packed list. 14 is the last index of the 15
        // places.
        TB_SELECT_ITEM select{};
        select.key = kSelectBox;
        select.pickCount = 3;
        select.itemIds[0] = kSword;  // entry 0
        select.counts[0] = 1;
        select.itemIds[3] = kPotion;  // entry 3
        select.counts[3] = 2;
        select.itemIds[14] = kPotion;  // entry 14
        select.counts[14] = 4;
        qmtest::LoadTableRows<TB_SELECT_ITEM>({select});
        // Passes when the sub-movie loads now or when the window was loaded already.
        ASSERT_TRUE(panel->LoadDialogSubMovies(Box::kWindowIndex) || window->IsLoaded());
        VScaleformMovieInstance* movie = panel->GetMovieInstance();
        // Plays the movie's part: the callback hands the window a clip, as it would when the
        // sub-movie has finished loading.
        UiMovie::FireExternalInterface(movie, "onLoadPackagebox", {UiMovie::AddClip(UiMovie::Root(movie), "onLoadPackagebox")});
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        // Frames that arrived while connecting are dropped, so the tests count from zero.
        server.ClearFrames();
    }
    // The client socket is reset before the server stops, and the base fixture goes last. Rows and
    // manager entries that single tests add are cleared here and not in those tests, so an ASSERT
    // that ends a test early leaves nothing for the next one.
    void TearDown() override {
        box->ResetState();
        qmtest::ResetParserSocket();
        server.Stop();
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
        qmtest::LoadTableRows<TB_ITEM_PACKAGE>({});
        qmtest::LoadTableRows<TB_ITEM_RANDOMBOX>({});
        qmtest::LoadTableRows<TB_SELECT_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_CLASSREWARD_LINK>({});
        qmtest::LoadTableRows<TB_REPACKAGECOSTUME>({});
        CMyBroachManager::GetInstance().Clear();
        CMyRePackageCostumeItemManager::GetInstance().Clear();
        CGameServerTimeManager::GetInstance().m_i64ServerTime = 0;
        qmtest::LoadTableRows<TB_ITEM_COUNTBOX>({});
        qmtest::LoadTableRows<TB_ITEM_COUNTBOX_GROUP>({});
        qmtest::LoadTableRows<TB_DYE>({});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
        qmtest::LoadTableRows<TB_TOOLTIP_STRING>({});
        qmtest::LoadTableRows<TB_UI_STRING>({});
        qmtest::LoadTableRows<TB_UI_POPUP>({});
        PlayMessagesTest::TearDown();
    }
    // Returns the recorded calls of one movie function. The journal keeps growing until it is
    // cleared, so a test that counts calls clears it just before the action it looks at.
    static std::vector<UiMovie::JournalEntry> Calls(const char* function) {
        return UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, function);
    }
    // "InsertIcon" rows as "place:icon:count".
    static std::vector<std::string> Icons() {
        // For example, a +5 sword at place 2 reads "2:sword.png:5", and an item with no icon name
        // at place 3 with count 30 reads "3::30".
        std::vector<std::string> out;
        for (const auto& call : Calls("InsertIcon"))
            out.push_back(std::to_string(call.Arg(1).GetInt()) + ":" + UIManager::WideToUTF8String(call.Arg(2).GetStringW().c_str()) +
                          ":" + std::to_string(call.Arg(3).GetInt()));
        return out;
    }
    // Skips empty places, so the result is packed and does not show gaps. Goods stay in it,
    // because their ids are negative and not 0: -1 for gold, -3 for ether.
    static std::vector<std::int32_t> Ids(const Box& window) {
        std::vector<std::int32_t> out;
        for (int i = 0; i < Box::kEntries; ++i)
            if (window.GetEntry(i).itemId != 0) out.push_back(window.GetEntry(i).itemId);
        return out;
    }
    // The ids of the message boxes opened since the journal was cleared, in order of opening. An
    // empty result means that nothing was shown.
    static std::vector<int> OpenedBoxes() {
        std::vector<int> out;
        for (const auto& call : UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "OpenMessageBox"))
            out.push_back(call.Arg(2).GetInt());
        return out;
    }
    // Boxes of one item in the cash bag from place 0; the window opened on
    // the first.
    void OpenOn(std::uint32_t id, int boxes) {
        // The first box gets serial 800, the next 801 and so on. 800 is 0x0320, the bytes 0x20,
        // 0x03 in the expected requests. The window must be closed beforehand, since Toggle closes
        // an open one. An ASSERT here leaves this helper and not the test, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        for (int i = 0; i < boxes; ++i) ASSERT_TRUE(inventory->SetSlotItem(13, i, Stack(id, 800 + i)));
        InventoryDialog_cl::SlotRef ref;
        ASSERT_TRUE(inventory->FindSlotBySerial(800, ref));
        ASSERT_TRUE(panel->Toggle(Box::kWindowIndex, &ref));
        ASSERT_TRUE(window->IsOpen());
    }
    // Asks for the next empty slot until the answer is -1, so it fits a bag of any size and does
    // nothing on a full one. Serials start at 5000 + bag * 1000, which keeps the bags apart: bag 2
    // starts at 7001, bag 13 at 18001.
    void Fill(int bag, std::uint32_t id) {
        std::int64_t serial = 5000 + bag * 1000;
        for (int slot = inventory->FindEmptySlot(bag, 1); slot != -1; slot = inventory->FindEmptySlot(bag, 1))
            ASSERT_TRUE(inventory->SetSlotItem(bag, slot, Stack(id, ++serial)));
    }
    // Waits until at least count frames have come or the time is up, then returns everything
    // received since the last ClearFrames. After a timeout the result is shorter, so callers check
    // its size before reading a frame.
    std::vector<qmloop::ReceivedFrame> Sent(std::size_t count) {
        EXPECT_TRUE(server.WaitForFrames(count, 3000));
        return server.GetFrames();
    }

    // Set anew by SetUp for each test. The fixture borrows these dialogs from the UI and never
    // deletes them.
    InGamePanel_cl* panel = nullptr;
    InventoryDialog_cl* inventory = nullptr;
    Box* window = nullptr;
    MessageBoxDialog_cl* box = nullptr;
    qmloop::LoopbackServer server;
};

// EstimatePlaces is called directly with hand-made entries, so no window is opened; the stack
// limits and bags come from the rows of SetUp.
TEST_F(PackageBoxWindow, TheFreePlacesTheContentsNeed) {
    struct Case {
        const char* what;
        std::vector<Box::Entry> entries;
        // n is the number of boxes opened. perOpening is the number of items drawn from one random
        // box, and stays 0 for packages.
        int kind, n, perOpening;
        Box::PlaceNeed need;
    };
    // Packages: 30 potions times 4 openings are 120, more than one stack of 99, so two places.
    // Random boxes: with a single possible item, 5 times 10 is 50 potions and one place is enough;
    // with a potion and a costume, any of the 10 draws could be either, so 10 places are asked for
    // in both bags. The cost in places is thus a worst case and not a forecast.
    const Case cases[] = {
        {"one unstackable item opened 4 times", {{static_cast<std::int32_t>(kSword), 1}}, Box::kPackage, 4, 0, {4, 0, 0, 0}},
        {"30 of limit 99 opened 4 times", {{static_cast<std::int32_t>(kPotion), 30}}, Box::kPackage, 4, 0, {2, 0, 0, 0}},
        {"stacks summed per item", {{static_cast<std::int32_t>(kPotion), 60}, {static_cast<std::int32_t>(kPotion), 60}},
         Box::kPackage, 1, 0, {2, 0, 0, 0}},
        {"a random box of one stackable item", {{static_cast<std::int32_t>(kPotion), 5}}, Box::kRandom, 10, 1, {1, 0, 0, 0}},
        {"a random box of two items", {{static_cast<std::int32_t>(kPotion), 5}, {static_cast<std::int32_t>(kCostume), 1}},
         Box::kRandom, 10, 1, {10, 10, 0, 0}},
        {"each bag by its kind",
         {{static_cast<std::int32_t>(kCostume), 1}, {static_cast<std::int32_t>(kTicket), 1}, {static_cast<std::int32_t>(kCubeItem), 1}},
         Box::kPackage, 2, 0, {0, 2, 2, 2}},
        {"goods take no place", {{-1, 5000}}, Box::kPackage, 3, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Box::PlaceNeed need = Box::EstimatePlaces(c.entries, c.kind, c.n, c.perOpening);
        EXPECT_EQ(need.common, c.need.common);
        EXPECT_EQ(need.costume, c.need.costume);
        EXPECT_EQ(need.cash, c.need.cash);
        EXPECT_EQ(need.cube, c.need.cube);
    }
}

// Each round checks the same need before and after filling its bag, so the refusal can only come
// from the filling. Bags filled in earlier rounds stay full: the costume round still starts with 0
// although the common bag has no place left, which shows that a bag without a need is not looked
// at.
TEST_F(PackageBoxWindow, EachFullBagHasItsBox) {
    struct Case {
        int bag;
        std::uint32_t filler;
        Box::PlaceNeed need;
        int refusal;
    };
    for (const Case& c : {Case{E_INVEN_TYPE_COMMON, kSword, {1, 0, 0, 0}, 52047},
                          Case{E_INVEN_TYPE_COSTUME, kCostume, {0, 1, 0, 0}, 52048},
                          Case{E_INVEN_TYPE_CASH, kTicket, {0, 0, 1, 0}, 52049}}) {
        SCOPED_TRACE(c.refusal);
        EXPECT_EQ(Box::CheckPlaces(c.need), 0);
        ASSERT_NO_FATAL_FAILURE(Fill(c.bag, c.filler));
        EXPECT_EQ(Box::CheckPlaces(c.need), c.refusal);
    }
    // The cube: two opened places, then both taken.
    auto* cube = panel->GetDialogAs<CubeInventoryDialog_cl>(52);
    ASSERT_NE(cube, nullptr);
    ASSERT_TRUE(cube->SetSlotCount(1, 2));
    // Two places are opened and one item goes in, so one stays free. A need of 2 is then refused
    // with 52050, while a need of 1 still passes.
    const Box::PlaceNeed cubeNeed{0, 0, 0, 2};
    EXPECT_EQ(Box::CheckPlaces(cubeNeed), 0);
    ASSERT_TRUE(cube->AddItem(CubeInventoryDialog_cl::kCubeType, 0, Stack(kCubeItem, 9001)));
    EXPECT_EQ(Box::CheckPlaces(cubeNeed), 52050);
    EXPECT_EQ(Box::CheckPlaces({0, 0, 0, 1}), 0);
}

// Contents of classify kind 11 take no place in the common bag unless their
// sub-kind is 6: with the bag full the first package opens, the second is
// refused with the bag's box.
TEST_F(PackageBoxWindow, KindElevenContentsNeedAPlaceOnlyWithSubKindSix) {
    // Contents of classify row 8, whose kind and sub-kind each round sets. The package holds one
    // of them.
    constexpr std::uint32_t kPoints = 720136;
    struct Case {
        std::uint8_t subKind;
        std::vector<int> boxes;
        bool sent;
    };
    // Sub-kind 3 needs no place, so the use is sent and no box shows. Sub-kind 6 needs one, so box
    // 52047 shows and the window stays open.
    for (const Case& c : {Case{3, {}, true}, Case{6, {52047}, false}}) {
        SCOPED_TRACE(static_cast<int>(c.subKind));
        TB_ITEM_CLASSIFY points = Classify(8, 0, 0);
        points.itemKind = 11;
        points.subKind = c.subKind;
        // A load replaces the whole table, so the rows of the package box and the filler sword
        // have to be given again beside the new one.
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({Classify(1, 53, 0), Classify(4, 0, 0), points});
        qmtest::LoadTableRows<TB_ITEM>({ItemRow(kPackageBox, 1, 99), ItemRow(kSword, 4), ItemRow(kPoints, 8)});
        TB_ITEM_PACKAGE package{};
        package.key = kPackageBox;
        package.itemIds[0] = kPoints;
        package.counts[0] = 1;
        qmtest::LoadTableRows<TB_ITEM_PACKAGE>({package});
        // In the second round the bag is still full from the first and this adds nothing. The
        // package box lies in the cash bag, so the full common bag does not get in its way.
        ASSERT_NO_FATAL_FAILURE(Fill(E_INVEN_TYPE_COMMON, kSword));
        ASSERT_NO_FATAL_FAILURE(OpenOn(kPackageBox, 1));
        UiMovie::ClearJournal();
        server.ClearFrames();
        UiMovie::FireExternalInterface(panel->GetMovieInstance(), "onClickPackageboxConfirmBtn", {});
        EXPECT_EQ(OpenedBoxes(), c.boxes);
        EXPECT_EQ(window->IsOpen(), !c.sent);
        // A marker request after the use: the use, when sent, comes first.
        CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_ITEM_UPDATE_CASH();
        // Both outcomes give a first frame to wait for: 17 is the use, 51 the marker. Without the
        // marker, "nothing was sent" could be shown only by waiting for the time to run out.
        const auto frames = Sent(1);
        ASSERT_FALSE(frames.empty());
        EXPECT_EQ(frames[0].Sub(), c.sent ? 17 : 51);
        // Makes room for the next round. The window is toggled only when it is open, because a
        // toggle would open a closed one.
        box->ResetState();
        if (window->IsOpen()) ASSERT_TRUE(panel->Toggle(Box::kWindowIndex, nullptr));
    }
}

// A package whose contents go to the cube, with the cube's opened places
// taken: the confirm shows the cube's refusal box 52050, sends nothing and
// keeps the window; with room in the cube the same confirm sends the use.
TEST_F(PackageBoxWindow, AFullCubeRefusesTheOpeningWithItsBox) {
    // The contents now go to the cube, so the common bag plays no part in the answer.
    TB_ITEM_PACKAGE package{};
    package.key = kPackageBox;
    package.itemIds[0] = kCubeItem;
    package.counts[0] = 1;
    qmtest::LoadTableRows<TB_ITEM_PACKAGE>({package});
    auto* cube = panel->GetDialogAs<CubeInventoryDialog_cl>(52);
    ASSERT_NE(cube, nullptr);
    // One opened place, taken by the item of the next step: no room for the package's cube item.
    ASSERT_TRUE(cube->SetSlotCount(1, 1));
    ASSERT_TRUE(cube->AddItem(CubeInventoryDialog_cl::kCubeType, 0, Stack(kCubeItem, 9001)));
    ASSERT_NO_FATAL_FAILURE(OpenOn(kPackageBox, 1));
    UiMovie::ClearJournal();
    window->ConfirmOpen(1);
    EXPECT_EQ(OpenedBoxes(), std::vector<int>{52050});
    EXPECT_TRUE(box->IsMessageBoxOpen(52050));
    EXPECT_TRUE(window->IsOpen());
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_ITEM_UPDATE_CASH();
    auto frames = Sent(1);
    // Exactly one frame: had the refused use gone out as well, it would have come before the
    // marker.
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].Sub(), 51) << "only the marker request arrived";
    // A second opened place: the package goes out.
    box->ResetState();
    // Without this the marker request would still be in the list, and the wait below would end at
    // once on the old frame.
    server.ClearFrames();
    // The item stays in its place and the second place is free, which is the one place the package
    // needs.
    ASSERT_TRUE(cube->SetSlotCount(1, 2));
    window->ConfirmOpen(1);
    frames = Sent(1);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].Main(), 8);
    EXPECT_EQ(frames[0].Sub(), 17);
}

// Twelve boxes give 10, the largest number opened at once; three boxes give 3.
TEST_F(PackageBoxWindow, TheOpenCountIsTheBoxesHeldUpToTen) {
    for (const auto& [boxes, count] : {std::pair{12, 10}, std::pair{3, 3}}) {
        SCOPED_TRACE(boxes);
        // Empties the twelve places used by the first round. Otherwise nine of its boxes would
        // still lie behind the three new ones and be counted with them.
        for (int i = 0; i < 12; ++i) ASSERT_TRUE(inventory->SetSlotItem(13, i, STItemInfo{}));
        ASSERT_NO_FATAL_FAILURE(OpenOn(kPackageBox, boxes));
        EXPECT_EQ(window->GetOpenCount(), count);
        // Closes the window, so that the toggle in the next round's OpenOn opens it.
        ASSERT_TRUE(panel->Toggle(Box::kWindowIndex, nullptr));
    }
}

// The multiple button uses the open count, here the three boxes held. A package has no animation,
// so the window closes and the request leaves within the callback, without any Update.
TEST_F(PackageBoxWindow, APackageSendsItsUseAtOnceAndTellsTheRewardPopup) {
    ASSERT_NO_FATAL_FAILURE(OpenOn(kPackageBox, 3));
    UiMovie::FireExternalInterface(panel->GetMovieInstance(), "onClickPackageboxMultipleBtn", {});
    EXPECT_FALSE(window->IsOpen());
    const auto frames = Sent(1);
    ASSERT_EQ(frames.size(), 1u);
    // (8, 17): bag 13, position 0, serial 800, count 3.
    const qmloop::Bytes expected = {8, 17, 13, 0, 0, 0x20, 0x03, 0, 0, 0, 0, 0, 0, 3};
    // The layout is main and sub number, one byte for the bag, two for the position, eight for the
    // serial with the low byte first, and one for the count: 14 bytes. Comparing the whole body
    // also catches a field of the wrong width.
    EXPECT_EQ(frames[0].body, expected);
    auto* popup = panel->GetDialogAs<RewardPopupDialog_cl>(43);
    ASSERT_NE(popup, nullptr);
}

// The confirm of a random box sends nothing yet: it starts the animation, and Update sends the use
// once enough frame time has been added up.
TEST_F(PackageBoxWindow, TheRandomBoxOpensAfterItsAnimationAndNotAfterAClose) {
    ASSERT_NO_FATAL_FAILURE(OpenOn(kRandomBox, 1));
    ASSERT_EQ(window->GetKind(), Box::kRandom);
    window->ConfirmOpen(1);
    EXPECT_TRUE(window->IsAnimating());
    // The steps are summed: 1.0 + 0.8 = 1.8 s is still too early, and another 0.1 s brings it to
    // 1.9 s, where the window closes and the use goes out.
    window->Update(1.0f);
    window->Update(0.8f);
    EXPECT_TRUE(window->IsOpen()) << "1.8 s: still animating";
    window->Update(0.1f);
    EXPECT_FALSE(window->IsOpen());
    ASSERT_EQ(Sent(1).size(), 1u);
    EXPECT_EQ(server.GetFrames()[0].Sub(), 17);
    // Closed during the animation: nothing leaves.
    server.ClearFrames();
    // The box is still held as far as the client knows, because this server only records frames
    // and does not answer. The helper writes it to the same slot again.
    ASSERT_NO_FATAL_FAILURE(OpenOn(kRandomBox, 1));
    window->ConfirmOpen(1);
    // The close has to drop the waiting use. The 2.0 s given to Update afterwards are longer than
    // the animation, so a use that was still waiting would leave now and arrive ahead of the
    // marker.
    ASSERT_TRUE(panel->Toggle(Box::kWindowIndex, nullptr));
    EXPECT_FALSE(window->IsAnimating());
    window->Update(2.0f);
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_ITEM_UPDATE_CASH();
    const auto frames = Sent(1);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].Sub(), 51) << "only the marker request arrived";
}

// The accepted counts are 1 to 10. 0 and 11 lie just outside; they are ignored and the window
// stays open for another try.
TEST_F(PackageBoxWindow, CountsOutsideOneToTenAndAGoneBoxSendNothing) {
    ASSERT_NO_FATAL_FAILURE(OpenOn(kPackageBox, 1));
    window->ConfirmOpen(0);
    window->ConfirmOpen(11);
    EXPECT_TRUE(window->IsOpen());
    // The box left the inventory meanwhile: the confirm finds no slot.
    ASSERT_TRUE(inventory->SetSlotItem(13, 0, STItemInfo{}));
    // The count is valid this time, so what stops the request is the empty slot: the confirm looks
    // the box up again and does not rely on what it saw at the opening.
    window->ConfirmOpen(1);
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_ITEM_UPDATE_CASH();
    const auto frames = Sent(1);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].Sub(), 51);
}

TEST_F(PackageBoxWindow, ThePickListKeepsDuplicatesAndDropsIndicesOutsideTheList) {
    // ParsePicks turns the movie's comma-separated text into entry indices. The same index may
    // come twice, because a player may take the same item more than once.
    EXPECT_EQ(Box::ParsePicks("3,3,14"), (std::vector<std::uint8_t>{3, 3, 14}));
    // 15 is one past the last index 14, -1 lies below the first, "x" is no number and the field
    // between the two commas is empty. Each is skipped alone, so the 2 at the end still counts.
    EXPECT_EQ(Box::ParsePicks("15,-1,x,,2"), (std::vector<std::uint8_t>{2}));
    EXPECT_TRUE(Box::ParsePicks("").empty());
    ASSERT_NO_FATAL_FAILURE(OpenOn(kSelectBox, 1));
    ASSERT_EQ(window->GetKind(), Box::kSelect);
    // Five fields go in and three valid picks remain, just the pickCount of 3 in the row.
    UiMovie::FireExternalInterface(panel->GetMovieInstance(), "onClickPackageboxSelectBtn", {"3,3,14,15,-1"});
    const auto frames = Sent(1);
    ASSERT_EQ(frames.size(), 1u);
    // (8, 103): bag 13, position 0, three picks 3, 3, 14.
    const qmloop::Bytes expected = {8, 103, 13, 0, 0, 3, 3, 3, 14};
    // After the bag and the two position bytes comes the number of picks, then one byte per pick.
    // Unlike the (8, 17) request this one carries no serial.
    EXPECT_EQ(frames[0].body, expected);
    EXPECT_FALSE(window->IsOpen());
    // A select box whose use kind is not 15 closes at once.
    TB_ITEM wrongUse = *CTableManager::FindItem(kSelectBox);
    wrongUse.useKind = 5;
    // Only the use kind differs from the box that opened above, so the close can have no other
    // cause.
    qmtest::LoadTableRows<TB_ITEM>({wrongUse, ItemRow(kSword, 4), ItemRow(kPotion, 4, 99)});
    InventoryDialog_cl::SlotRef ref;
    ASSERT_TRUE(inventory->FindSlotBySerial(800, ref));
    (void)panel->Toggle(Box::kWindowIndex, &ref);
    EXPECT_FALSE(window->IsOpen());
}

// True means that the window has taken the key. The first press starts the opening; the second is
// taken as well, so it goes no further, but the running animation carries on.
TEST_F(PackageBoxWindow, EnterConfirmsOneBoxWhileNoAnimationRuns) {
    ASSERT_NO_FATAL_FAILURE(OpenOn(kRandomBox, 2));
    EXPECT_TRUE(window->OnEnterKey());
    EXPECT_TRUE(window->IsAnimating());
    EXPECT_TRUE(window->OnEnterKey()) << "during the animation the key is only taken";
    EXPECT_TRUE(window->IsAnimating());
}

// A class box lists the box its link row names for my player's class (3):
// here the package of one sword; a class without an entry closes the window.
TEST_F(PackageBoxWindow, AClassBoxListsTheBoxOfThePlayersClass) {
    constexpr std::uint32_t kClassBox = 720124;
    TB_ITEM classBox = ItemRow(kClassBox, 8, 99);
    // Names the link row by its key 77, as a select box names its row. The window goes from the
    // class box to the link row, from there to a box item, and then lists that box's contents.
    classBox.useValue = 77;
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({Classify(1, 53, 0), Classify(2, 56, 0), Classify(4, 0, 0),
                                             Classify(8, 86, 13)});
    qmtest::LoadTableRows<TB_ITEM>({ItemRow(kPackageBox, 1, 99), ItemRow(kRandomBox, 2, 99), ItemRow(kSword, 4),
                                    ItemRow(kPotion, 4, 99), classBox});
    TB_ITEM_CLASSREWARD_LINK link{};
    link.key = 77;
    // The classes beside class 3 get the random box. Reading the wrong index would show up as kind
    // kRandom instead of kPackage.
    link.itemIdsByClass[0] = link.itemIdsByClass[1] = link.itemIdsByClass[3] = kRandomBox;
    // The array counts classes from 0, so class 3 is at index 2.
    link.itemIdsByClass[2] = kPackageBox;  // class 3
    qmtest::LoadTableRows<TB_ITEM_CLASSREWARD_LINK>({link});
    ASSERT_NO_FATAL_FAILURE(OpenOn(kClassBox, 1));
    EXPECT_EQ(window->GetKind(), Box::kPackage);
    EXPECT_EQ(window->GetEntry(0).itemId, static_cast<std::int32_t>(kSword));
    EXPECT_EQ(window->GetEntry(0).count, 1);
    window->ConfirmOpen(1);
    const auto frames = Sent(1);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].Sub(), 17);  // the class box itself is used
    // Serial 800 is that of the class box in the bag. The package it stands for is only listed; it
    // is not held and does not appear in the request.
    EXPECT_EQ(frames[0].body, (qmloop::Bytes{8, 17, 13, 0, 0, 32, 3, 0, 0, 0, 0, 0, 0, 1}));
    // Another class: no entry, the window closes at once.
    me().SetClass(9);
    InventoryDialog_cl::SlotRef ref;
    ASSERT_TRUE(inventory->FindSlotBySerial(800, ref));
    (void)panel->Toggle(Box::kWindowIndex, &ref);
    EXPECT_FALSE(window->IsOpen());
    // Puts back class 3, with which the first half of the test opened the box.
    me().SetClass(3);
}

// A use whose toggle waits for the movie's load still opens on its box: the
// window keeps the slot, not the caller's record.
TEST_F(PackageBoxWindow, OpenOnKeepsTheSlotForTheOpeningToggle) {
    // Slot 4 and serial 900 differ from the 0 and 800 of the other tests, so a slot that was lost
    // and set to zero could not pass here.
    ASSERT_TRUE(inventory->SetSlotItem(13, 4, Stack(kPackageBox, 900)));
    InventoryDialog_cl::SlotRef ref;
    ASSERT_TRUE(inventory->FindSlotBySerial(900, ref));
    // The slot is given to OpenOn and not to Toggle. The checks below read it back from the window
    // itself.
    ASSERT_TRUE(Box::OpenOn(ref));
    ASSERT_TRUE(window->IsOpen());
    EXPECT_EQ(window->GetBoxSlot().serial, 900);
    EXPECT_EQ(window->GetBoxSlot().slot, 4);
    EXPECT_EQ(window->GetEntry(0).itemId, static_cast<std::int32_t>(kSword));
    // Closed, the kept slot is gone: a bare toggle opens on nothing and closes.
    ASSERT_TRUE(panel->Toggle(Box::kWindowIndex, nullptr));
    EXPECT_FALSE(window->IsOpen());
    (void)panel->Toggle(Box::kWindowIndex, nullptr);
    EXPECT_FALSE(window->IsOpen());
}

// ---- The costume repackage


// ---- What the list shows: count-box steps, goods, frames, texts, tooltips, dyes

constexpr std::uint32_t kCountBox = 720124, kOtherUse = 720125;

// A UI text row. "{0}" marks the place of a value, so "{0}d" with 2 gives "2d".
TB_UI_STRING Text(std::uint32_t key, const wchar_t* text) {
    TB_UI_STRING r{};
    r.key = key;
    r.text = text;
    return r;
}

// The contents are found in three steps: the item's use value 900 names the TB_ITEM_COUNTBOX row,
// the step picks one of its group ids, and the group row holds the items. The step shown can
// change while the window is open, so the list is built again each time.
TEST_F(PackageBoxWindow, TheCountBoxShowsTheGroupOfItsStepAndTheDropdownChangesIt) {
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({Classify(4, 0, 0), Classify(8, 114, 0)});
    TB_ITEM countBox = ItemRow(kCountBox, 8, 99);
    countBox.useKind = 16;
    countBox.useValue = 900;
    // A copy that differs in its key and use kind alone, so the refusal at the end of the test is
    // due to the use kind.
    TB_ITEM otherUse = countBox;
    otherUse.key = kOtherUse;
    otherUse.useKind = 5;
    qmtest::LoadTableRows<TB_ITEM>({countBox, otherUse, ItemRow(kSword, 4), ItemRow(kPotion, 4, 99)});
    // Three steps; the third names a group that does not exist.
    TB_ITEM_COUNTBOX steps{};
    steps.key = 900;
    steps.stepCount = 3;
    // Steps count from 1 and the array from 0: step 1 reads index 0, group 901.
    steps.stepGroupIds[0] = 901;
    steps.stepGroupIds[1] = 902;
    steps.stepGroupIds[2] = 903;
    qmtest::LoadTableRows<TB_ITEM_COUNTBOX>({steps});
    TB_ITEM_COUNTBOX_GROUP first{}, second{};
    first.key = 901;
    first.itemIds[0] = kSword;
    first.counts[0] = 1;
    second.key = 902;
    second.itemIds[0] = kPotion;
    second.counts[0] = 20;
    second.itemIds[1] = kSword;
    second.counts[1] = 2;
    qmtest::LoadTableRows<TB_ITEM_COUNTBOX_GROUP>({first, second});
    qmtest::LoadTableRows<TB_UI_STRING>({Text(18044, L"{0}d"), Text(18045, L"{0}h"), Text(110002, L"Count box"),
                                         Text(49606, L"Step"), Text(110001, L"Last step")});
    // The box has reached its first step and expires in 2 days 3 hours.
    constexpr std::int64_t kNow = 1700000000;
    // The remaining time is worked out against the server's time, so the test sets that and the
    // result does not depend on the clock of the machine.
    CGameServerTimeManager::GetInstance().m_i64ServerTime = kNow;
    STItemInfo held = Stack(kCountBox, 800);
    // The box itself carries its progress and its end: value32 is the step reached, value64 the
    // second at which it expires. 2 * 86400 + 3 * 3600 is 183600 seconds from now, shown as "2d
    // 3h". OpenOn can't be used here because it writes boxes without these values.
    held.value32 = 1;
    held.value64 = kNow + 2 * 86400 + 3 * 3600;
    ASSERT_TRUE(inventory->SetSlotItem(13, 0, held));
    InventoryDialog_cl::SlotRef ref;
    ASSERT_TRUE(inventory->FindSlotBySerial(800, ref));
    UiMovie::ClearJournal();
    ASSERT_TRUE(panel->Toggle(Box::kWindowIndex, &ref));
    ASSERT_TRUE(window->IsOpen());
    EXPECT_EQ(window->GetKind(), Box::kCount);
    EXPECT_EQ(window->GetCountBoxStep(), 2) << "the stored step + 1";
    // Step 2 reads group 902, and the items come in the order of its row.
    EXPECT_EQ(Ids(*window), (std::vector<std::int32_t>{static_cast<std::int32_t>(kPotion), static_cast<std::int32_t>(kSword)}));
    auto info = Calls("SetCountBoxInfo");
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(info[0].Arg(0).GetStringW(), L"2d 3h");
    EXPECT_EQ(info[0].Arg(1).GetInt(), 1) << "the step counted from 0";
    // The number of steps from the row. It counts the third step too, although that step's group
    // does not exist.
    EXPECT_EQ(info[0].Arg(2).GetInt(), 3);
    const auto texts = Calls("SetText");
    ASSERT_EQ(texts.size(), 1u);
    ASSERT_EQ(texts[0].args.size(), 12u);
    EXPECT_EQ(texts[0].Arg(0).GetStringW(), L"Count box");
    EXPECT_EQ(texts[0].Arg(5).GetStringW(), L"") << "labels 1 and 2 belong to the select box";
    EXPECT_EQ(texts[0].Arg(7).GetStringW(), L"Step");
    EXPECT_EQ(texts[0].Arg(10).GetStringW(), L"Last step");
    // No script rows are loaded here, so the icon names between the colons are empty.
    EXPECT_EQ(Icons(), (std::vector<std::string>{"0::20", "1::2"}));

    // The dropdown: step 1 lists its group; steps outside 1..3 do nothing.
    UiMovie::ClearJournal();
    // The movie sends the step counted from 1, while SetCountBoxInfo gives it counted from 0.
    UiMovie::FireExternalInterface(panel->GetMovieInstance(), "onChangeCountBoxDropdownMenu", {1});
    EXPECT_EQ(window->GetCountBoxStep(), 1);
    EXPECT_EQ(Ids(*window), (std::vector<std::int32_t>{static_cast<std::int32_t>(kSword)}));
    // The new group has one item and the old one had two. Without the clearing, the old sword
    // would stay visible at place 1.
    EXPECT_EQ(Calls("DeleteIcon").size(), 15u) << "every place cleared first";
    EXPECT_EQ(Icons(), (std::vector<std::string>{"0::1"}));
    // One below the first step, one above the last, and a negative one. The step and the icons
    // both stay as they were; not even the clearing starts.
    for (const int step : {0, 4, -1}) {
        UiMovie::ClearJournal();
        UiMovie::FireExternalInterface(panel->GetMovieInstance(), "onChangeCountBoxDropdownMenu", {step});
        EXPECT_EQ(window->GetCountBoxStep(), 1) << step;
        EXPECT_TRUE(Calls("DeleteIcon").empty()) << step;
    }
    // Step 3 lies within the step count and is taken, but its group 903 has no row. The list is
    // emptied instead of keeping the former items.
    UiMovie::FireExternalInterface(panel->GetMovieInstance(), "onChangeCountBoxDropdownMenu", {3});
    EXPECT_TRUE(Ids(*window).empty()) << "a missing group lists nothing";

    // The confirm uses one box.
    UiMovie::FireExternalInterface(panel->GetMovieInstance(), "onClickCountBoxConfirm", {});
    EXPECT_FALSE(window->IsOpen());
    const auto frames = Sent(1);
    ASSERT_EQ(frames.size(), 1u);
    // An ordinary use of one box, with serial 800. The step chosen in the dropdown is not part of
    // the request, so browsing the steps changes nothing for the server.
    const qmloop::Bytes expected = {8, 17, 13, 0, 0, 0x20, 0x03, 0, 0, 0, 0, 0, 0, 1};
    EXPECT_EQ(frames[0].body, expected);

    // A box of type 114 whose use kind is not the count box's closes at once.
    ASSERT_TRUE(inventory->SetSlotItem(13, 1, Stack(kOtherUse, 801)));
    ASSERT_TRUE(inventory->FindSlotBySerial(801, ref));
    (void)panel->Toggle(Box::kWindowIndex, &ref);
    EXPECT_FALSE(window->IsOpen());
}

// Follows one package through all that the window tells its movie at the opening. Goods take the
// first places, so the items start at place 2 and the places in the later calls are shifted by
// that.
TEST_F(PackageBoxWindow, APackageListsGoodsFirstWithGradeFramesUpgradeCountsAndItsTexts) {
    TB_ITEM sword = ItemRow(kSword, 4);
    // Must come back as the frame picture of grade 3.
    sword.grade = 3;  // grade
    qmtest::LoadTableRows<TB_ITEM>({ItemRow(kPackageBox, 1, 99), sword, ItemRow(kPotion, 4, 99)});
    TB_ITEM_PACKAGE package{};
    package.key = kPackageBox;
    package.gold = 5000;  // gold
    package.ether = 7;     // ether
    package.itemIds[0] = kSword;
    package.counts[0] = 5;
    package.upgradeFlags[0] = 1;  // an upgrade: the count is the level of the unstackable sword
    package.itemIds[1] = kPotion;
    package.counts[1] = 30;
    package.upgradeFlags[1] = 1;  // no level for a stackable item
    qmtest::LoadTableRows<TB_ITEM_PACKAGE>({package});
    TB_ITEM_SCRIPT chest{}, swordScript{};
    // The marked text is the box's name and fills the "{0}" of text 3202, giving "Open Ember
    // chest?".
    chest.key = kPackageBox;
    chest.markedText = L"Ember chest";
    swordScript.key = kSword;
    swordScript.iconName = L"sword";
    qmtest::LoadTableRows<TB_ITEM_SCRIPT>({chest, swordScript});
    qmtest::LoadTableRows<TB_UI_STRING>({Text(3200, L"Package"), Text(3202, L"Open {0}?"), Text(45313, L"Open {0}"),
                                         Text(67134, L"Done")});
    // Cleared before the opening, because the calls checked below are made while the window opens.
    UiMovie::ClearJournal();
    ASSERT_NO_FATAL_FAILURE(OpenOn(kPackageBox, 2));
    // -1 is the gold entry and -3 the ether entry; the items follow in the order of the row.
    EXPECT_EQ(Ids(*window), (std::vector<std::int32_t>{-1, -3, static_cast<std::int32_t>(kSword),
                                                        static_cast<std::int32_t>(kPotion)}));
    EXPECT_EQ(window->GetEntry(0).count, 5000);
    // With the upgrade flag the count 5 becomes the level of the sword, which has stack limit 1.
    // The potion has the flag as well, but its limit is 99, so its 30 stays a count and its level
    // stays 0.
    EXPECT_EQ(window->GetEntry(2).level, 5);
    EXPECT_EQ(window->GetEntry(3).level, 0);
    // Goods show the count 1 although the entry holds 5000; the amount is told by the tooltip
    // instead.
    EXPECT_EQ(Icons(), (std::vector<std::string>{"0:Icon/Item/Goods/Goods_Gold.png:1", "1:Icon/Item/Goods/Goods_Ether.png:1",
                                                 "2:sword.png:5", "3::30"}));
    const auto frames = Calls("InsertGradeIcon");
    // One call for the sword and one for the potion, which has grade 0: an item gets a frame call
    // whatever its grade.
    ASSERT_EQ(frames.size(), 2u) << "items only";
    EXPECT_EQ(frames[0].Arg(1).GetInt(), 2);
    EXPECT_EQ(frames[0].Arg(2).GetStringW(), UIManager::GetSlotMaskIconPathW(3));
    const auto upgrades = Calls("SetUpgradeCount");
    ASSERT_EQ(upgrades.size(), 1u);
    EXPECT_EQ(upgrades[0].Arg(1).GetInt(), 2);
    EXPECT_EQ(upgrades[0].Arg(2).GetStringW(), L"+5");
    const auto texts = Calls("SetText");
    ASSERT_EQ(texts.size(), 1u);
    ASSERT_EQ(texts[0].args.size(), 12u);
    EXPECT_EQ(texts[0].Arg(0).GetStringW(), L"Package");
    EXPECT_EQ(texts[0].Arg(1).GetStringW(), L"Open Ember chest?");
    EXPECT_EQ(texts[0].Arg(4).GetStringW(), L"Open 2") << "the open count";
    // These arguments are empty for a package. Among them are 7 and 10, which carry "Step" and
    // "Last step" for a count box.
    for (int i = 5; i <= 10; ++i) EXPECT_EQ(texts[0].Arg(i).GetStringW(), L"") << i;
    EXPECT_EQ(texts[0].Arg(11).GetStringW(), L"Done");
    const auto info = Calls("SetCountBoxInfo");
    ASSERT_EQ(info.size(), 1u);
    // The movie call is made for a package as well, with -1 for no step and 0 steps, so values
    // left by a count box shown earlier are overwritten.
    EXPECT_EQ(info[0].Arg(1).GetInt(), -1);
    EXPECT_EQ(info[0].Arg(2).GetInt(), 0);
    const auto number = Calls("SetBoxItemNum");
    ASSERT_EQ(number.size(), 1u);
    // Two goods and two items.
    EXPECT_EQ(number[0].Arg(0).GetInt(), 4);

    // The close clears every place, frames and dyes included.
    UiMovie::ClearJournal();
    ASSERT_TRUE(panel->Toggle(Box::kWindowIndex, nullptr));
    // 15 calls of each kind for a list of four: the close goes through all places and not just the
    // filled ones, so nothing is left for the next box.
    EXPECT_EQ(Calls("DeleteIcon").size(), 15u);
    EXPECT_EQ(Calls("InsertGradeIcon").size(), 15u);
    EXPECT_EQ(Calls("SetDyeInfo").size(), 15u);
    EXPECT_TRUE(Ids(*window).empty());
}

// With gold in the package, place 0 is goods and place 1 the sword. The two take different ways:
// goods get a text tooltip built from a string row, items get the item tooltip.
TEST_F(PackageBoxWindow, HoveringAnEntryShowsTheGoodsAmountOrTheItemAndLeavingHidesIt) {
    TB_ITEM_PACKAGE package{};
    package.key = kPackageBox;
    package.gold = 5000;
    package.itemIds[0] = kSword;
    package.counts[0] = 1;
    qmtest::LoadTableRows<TB_ITEM_PACKAGE>({package});
    TB_TOOLTIP_STRING gold{};
    // The row used for gold. Its "{0}" is filled with the entry's amount, giving "5000 gold".
    gold.key = 21001;
    gold.title = L"Gold";
    gold.body = L"{0} gold";
    qmtest::LoadTableRows<TB_TOOLTIP_STRING>({gold});
    ASSERT_NO_FATAL_FAILURE(OpenOn(kPackageBox, 1));
    ToolTip_cl* tooltip = window->GetToolTip();
    ASSERT_NE(tooltip, nullptr);
    VScaleformMovieInstance* movie = panel->GetMovieInstance();
    // The tooltip's main clip, which text tooltips are built in.
    UiMovie::FireExternalInterface(movie, "onLoadTooltip",
                                   {UiMovie::AddClip(UiMovie::Root(movie), "TipClip"), Scaleform::GFx::Value(1)});
    UiMovie::ClearJournal();
    // The movie names the window first and the place second, and the call goes on to the window
    // with that index.
    UiMovie::FireExternalInterface(movie, "onOverSlot", {Box::kWindowIndex, 0});
    EXPECT_EQ(tooltip->GetState(), ToolTip_cl::eTooltipState_Text);
    std::vector<std::wstring> shown;
    for (const auto& call : Calls("SetInfoToolTip")) shown.push_back(call.Arg(0).GetStringW() + L"|" + call.Arg(1).GetStringW());
    EXPECT_EQ(shown, std::vector<std::wstring>{L"Gold|5000 gold"});
    // The window remembers the hover in its state flags as well; leaving the slot has to take the
    // flag away again.
    EXPECT_NE(window->GetState() & eDialogState_SlotHover, 0u);
    UiMovie::FireExternalInterface(movie, "onOverSlot", {Box::kWindowIndex, 1});
    EXPECT_EQ(tooltip->GetState(), ToolTip_cl::eTooltipState_Item);
    UiMovie::FireExternalInterface(movie, "onOverSlot", {Box::kWindowIndex, 9});
    EXPECT_EQ(tooltip->GetState(), ToolTip_cl::eTooltipState_None) << "an empty place shows nothing";
    // The empty place has just hidden the tooltip, so it is shown again first. Otherwise the leave
    // event would have nothing to hide and the check after it would prove nothing.
    UiMovie::FireExternalInterface(movie, "onOverSlot", {Box::kWindowIndex, 1});
    UiMovie::FireExternalInterface(movie, "onOutSlot", {Box::kWindowIndex, 1});
    EXPECT_EQ(tooltip->GetState(), ToolTip_cl::eTooltipState_None);
    EXPECT_EQ(window->GetState() & eDialogState_SlotHover, 0u);
}

// Starts a test with the window open in repackage mode: a coat (serial 700) and a hat (701) lie in
// bag 4, and both belong to the list of the package kMade. The window is opened on the coat
// itself, not on a box. The tests then pick the hat, confirm, and look at the request.
class CostumeRepackage : public PackageBoxWindow {
protected:
    static constexpr std::uint32_t kCoat = 720141, kHat = 720142, kMade = 720143;
    // The base SetUp has to run first, because it finds the dialogs and connects the server. The
    // item and classify tables it filled are replaced here, so the boxes of the base fixture have
    // no rows in these tests unless one loads them again.
    void SetUp() override {
        PackageBoxWindow::SetUp();
        TB_ITEM coat = ItemRow(kCoat, 9);
        // Leads from the costume to its package: the key names the TB_REPACKAGECOSTUME row that
        // lists the costumes to hand in.
        coat.repackageKey = kMade;
        TB_ITEM hat = ItemRow(kHat, 9);
        hat.repackageKey = kMade;
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({Classify(9, 1, 2), Classify(4, 0, 0)});
        qmtest::LoadTableRows<TB_ITEM>({coat, hat, ItemRow(kMade, 4)});
        TB_REPACKAGECOSTUME list{};
        list.key = kMade;
        // The order of this list fixes the places in the window and in the request: the coat is 0,
        // the hat 1.
        list.itemIds[0] = kCoat;
        list.itemIds[1] = kHat;
        qmtest::LoadTableRows<TB_REPACKAGECOSTUME>({list});
        STItemInfo coatItem = Stack(kCoat, 700);
        STItemInfo hatItem = Stack(kHat, 701);
        ASSERT_TRUE(inventory->SetSlotItem(4, 0, coatItem));
        ASSERT_TRUE(inventory->SetSlotItem(4, 1, hatItem));
        InventoryDialog_cl::SlotRef ref;
        ASSERT_TRUE(inventory->FindSlotBySerial(700, ref));
        ASSERT_TRUE(panel->Toggle(Box::kWindowIndex, &ref));
        ASSERT_TRUE(window->IsOpen());
        // Drops the calls of the opening, so the tests see the effects of their own picks.
        UiMovie::ClearJournal();
    }
    // One text per call, the place and then "+" for picked or "-" for given back, so "1+" means
    // that the hat was picked.
    std::vector<std::string> States() {
        std::vector<std::string> out;
        for (const auto& call : UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "SetRepackageCostumeState"))
            out.push_back(std::to_string(call.Arg(0).GetInt()) + (call.Arg(1).GetBool() ? "+" : "-"));
        return out;
    }
    // Looks the slot up on each call, so a test that has just written an item with SetSlotItem
    // gets the slot as it now is. The slot must exist, since the pointer is used unchecked.
    VUserInterfaceItem& Held(int slot) { return *inventory->GetSlot(4, slot); }
};

TEST_F(CostumeRepackage, TheUsedCostumeIsPickedAndTheOtherIsPickedAndGivenBack) {
    EXPECT_EQ(window->GetKind(), Box::kRepackage);
    EXPECT_EQ(window->GetRepackageId(), kMade);
    EXPECT_EQ(window->GetEntry(0).serial, 700);
    // The coat the window was opened on counts as picked at once, so one of the two costumes is
    // missing.
    EXPECT_EQ(window->GetMissingCostumes(), 1);
    EXPECT_EQ(UIManager::GetInstance().GetInputHandler().GetCurrentCursor(), 15);
    // With a costume missing the confirmation does nothing.
    window->ConfirmRepackage();
    EXPECT_TRUE(OpenedBoxes().empty());
    ASSERT_TRUE(window->SetSlotItem(Held(1)));
    EXPECT_EQ(window->GetEntry(1).serial, 701);
    EXPECT_EQ(window->GetMissingCostumes(), 0);
    EXPECT_FALSE(window->SetSlotItem(Held(1)));  // picked already
    ASSERT_TRUE(window->RemoveSlotItem(Held(1)));
    // The entry stays in the list when a costume is given back, and just its serial returns to -1,
    // the mark of an entry without a pick.
    EXPECT_EQ(window->GetEntry(1).serial, -1);
    EXPECT_EQ(window->GetMissingCostumes(), 1);
    // Two entries for three calls of SetSlotItem and RemoveSlotItem: the refused second pick told
    // the movie nothing.
    EXPECT_EQ(States(), (std::vector<std::string>{"1+", "1-"}));
    // The panel's package cursor picks through the same calls: a second
    // hat on the shown page of the inventory.
    ASSERT_TRUE(inventory->SetSlotItem(2, 1, Stack(kHat, 702)));
    ASSERT_NE(panel->GetSlotItem(0, 1, true), nullptr);
    panel->OnDragIconAt(0, 1);
    EXPECT_TRUE(window->IsPicked(702));
    EXPECT_EQ(window->GetMissingCostumes(), 0);
    // The same click again gives the costume back: the panel picks a costume that is free and
    // returns one that is picked.
    panel->OnDragIconAt(0, 1);
    EXPECT_FALSE(window->IsPicked(702));
    EXPECT_EQ(window->GetMissingCostumes(), 1);
    // Reads the flag from the slot at each call, so one helper serves before the pick, after it
    // and after the close.
    const auto selected = [&] {
        return (inventory->GetSlot(2, 1)->GetItemFlags() & VUserInterfaceItem::kItemLocked) != 0;
    };
    EXPECT_FALSE(selected());
    // Over an occupied slot the cursor is the allowed form 16: the click picks
    // the same way and marks the costume selected.
    VUserInterfaceHandler& input = UIManager::GetInstance().GetInputHandler();
    (void)input.SetMouseCursorType(16, false);
    panel->OnDragIconAt(0, 1);
    EXPECT_TRUE(window->IsPicked(702));
    EXPECT_TRUE(selected());
    // The window's close ends the cursor mode, from 16 too, and the mark goes.
    ASSERT_TRUE(panel->Toggle(Box::kWindowIndex, nullptr));
    // The close has to reset the cursor in both forms, 15 and 16. If it checked for 15 alone, the
    // player would keep the package cursor without a window.
    EXPECT_EQ(input.GetCurrentCursor(), 0);
    EXPECT_FALSE(selected());
    // With the window closed the package cursor picks nothing.
    (void)input.SetMouseCursorType(15, false);
    // The cursor is forced to 15 by hand here, so what stops the pick is the closed window.
    panel->OnDragIconAt(0, 1);
    EXPECT_FALSE(selected());
    (void)input.SetMouseCursorType(0, false);
}

TEST_F(CostumeRepackage, ThePanelKnowsThePackageWhileThePickRunsSoTheInventoryShowsTheListedCostumesApplicable) {
    EXPECT_EQ(panel->GetRepackageId(), static_cast<int>(kMade));
    // The inventory's slot refresh under the package cursor: the costumes of
    // the list stay applicable (6 marks a slot the cursor cannot take).
    VScaleformMovieInstance* movie = panel->GetMovieInstance();
    // The inventory's own clip, which the fixture has not loaded; the refresh tested here is the
    // inventory's and not the box window's.
    UiMovie::FireExternalInterface(movie, "onLoadInven", {UiMovie::AddClip(UiMovie::Root(movie), "onLoadInven")});
    if (!inventory->IsOpen()) panel->Toggle(0, nullptr);
    UiMovie::FireExternalInterface(movie, "InvenChangeTab", {2.0});
    // Set by hand to the refused state, so the test passes only if the refresh really changes the
    // slot. Left at its first value, the slot could pass without any refresh.
    Held(1).SetLimitState(6);
    // Eight frames of 0.016 s, about 0.13 s in all, to give the refresh time to run.
    for (int frame = 0; frame < 8; ++frame) inventory->Update(0.016f);
    EXPECT_EQ(UIManager::GetInstance().GetInputHandler().GetCurrentCursor(), 15);
    EXPECT_NE(Held(1).GetLimitState(), 6) << "the hat is one of the package's costumes";
    // The close gives the argument back.
    ASSERT_TRUE(panel->Toggle(Box::kWindowIndex, nullptr));
    // 0 means that no package is being picked for; the id must not outlast the window.
    EXPECT_EQ(panel->GetRepackageId(), 0);
}

// One costume with flagB set is enough to change the question: the coat is the same in both
// rounds, and only the hat goes from 0 (box 55072) to 1 (box 55073). The request is the same in
// both.
TEST_F(CostumeRepackage, TheConfirmationByTheSealAndTheRequestInListOrder) {
    struct Case {
        std::uint8_t hatSeal;
        int box;
    };
    for (const Case c : {Case{0, 55072}, Case{1, 55073}}) {
        SCOPED_TRACE(c.box);
        // The first round finds the window open from SetUp. The second has to open it again on the
        // coat, because each round ends by closing it.
        if (!window->IsOpen()) {
            InventoryDialog_cl::SlotRef ref;
            ASSERT_TRUE(inventory->FindSlotBySerial(700, ref));
            ASSERT_TRUE(panel->Toggle(Box::kWindowIndex, &ref));
        }
        STItemInfo hat = Stack(kHat, 701);
        hat.flagB = c.hatSeal;
        // Written before the pick, so that the window picks the hat with this round's seal.
        ASSERT_TRUE(inventory->SetSlotItem(4, 1, hat));
        server.ClearFrames();
        UiMovie::ClearJournal();
        ASSERT_TRUE(window->SetSlotItem(Held(1)));
        UiMovie::FireExternalInterface(panel->GetMovieInstance(), "onClickCostumeRepackage", {});
        EXPECT_EQ(OpenedBoxes(), (std::vector<int>{c.box}));
        // The button only asks; the request leaves when the box is answered with yes.
        box->AnswerCurrent(true);
        const auto frames = Sent(1);
        ASSERT_EQ(frames.size(), 1u);
        // (8, 113): the package id, two costumes, each bag and position.
        const qmloop::Bytes expected = {8, 113, 0x0F, 0xFD, 0x0A, 0, 2, 4, 0, 0, 4, 1, 0};
        // The id 720143 is 0x000AFD0F, low byte first: 0F FD 0A 00. After the count 2 come three
        // bytes per costume, the bag and a two-byte position: coat 4, 0, 0 and hat 4, 1, 0.
        EXPECT_EQ(frames[0].body, expected);
        // Sent once: a second confirmation does nothing.
        window->ConfirmRepackage();
        box->ResetState();
        ASSERT_TRUE(panel->Toggle(Box::kWindowIndex, nullptr));
    }
}

TEST_F(CostumeRepackage, ARefusedRepackagingMayBeConfirmedAndSentAgain) {
    ASSERT_TRUE(window->SetSlotItem(Held(1)));
    // One full attempt: the button, the yes and the wait for the frame. The frames are cleared
    // first, so the second attempt can't be satisfied by the request of the first.
    const auto confirm = [&] {
        server.ClearFrames();
        UiMovie::FireExternalInterface(panel->GetMovieInstance(), "onClickCostumeRepackage", {});
        box->AnswerCurrent(true);
        return Sent(1);
    };
    ASSERT_EQ(confirm().size(), 1u);
    // Set while an answer is awaited. The refusal must clear it, or the window would take no
    // further confirmation.
    EXPECT_TRUE(window->IsResealSent());
    // The server refuses (8, 113): the wait ends, the refusal's box shows.
    box->ResetState();
    UiMovie::ClearJournal();
    ServerErrorReplies::Context refusal;
    // Main and sub number say which request was refused, which is how the reply finds its way to
    // this window. The code is the id of the message box to show.
    refusal.main = 8;
    refusal.sub = 113;
    refusal.code = 52047;
    ServerErrorReplies::Handle(refusal);
    EXPECT_FALSE(window->IsResealSent());
    EXPECT_EQ(OpenedBoxes(), (std::vector<int>{52047}));
    box->ResetState();
    // The hat is not picked again: the picks survive the refusal, and the same request goes out a
    // second time.
    const auto again = confirm();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].body[0], 8);
    EXPECT_EQ(again[0].body[1], 113);
}

TEST_F(CostumeRepackage, ACostumeJoinedToABroochIsRefused) {
    STItemBroachInfo broach;
    // The brooch record carries the serial of the hat, and that is the link between the two.
    broach.serial = 701;
    broach.values[0][0] = 1;
    CMyBroachManager::GetInstance().AddBroach(&broach);
    ASSERT_NE(CMyBroachManager::GetInstance().FindBroach(701), nullptr);
    EXPECT_FALSE(window->SetSlotItem(Held(1)));
    EXPECT_EQ(OpenedBoxes(), (std::vector<int>{52084}));
    // The refused hat is not counted, so the repackaging stays incomplete. The player learns the
    // reason from box 52084, unlike a second pick of the same costume, which is refused without a
    // box.
    EXPECT_EQ(window->GetMissingCostumes(), 1);
}


TEST_F(CostumeRepackage, APickShowsItsDyeAndItsOwnTooltipAndTheUnpickClearsTheDye) {
    TB_DYE dye{};
    dye.key = 31;
    dye.iconName = L"dye31";
    // The three parts are joined with red in the highest byte: 0x12, 0x34, 0x56 become 0x123456.
    dye.red = 0x12;
    dye.green = 0x34;
    dye.blue = 0x56;
    qmtest::LoadTableRows<TB_DYE>({dye});
    STItemInfo hat = Stack(kHat, 701);
    hat.dyeId = 31;
    // Writes the dyed hat over the plain one under the same serial, before it is picked.
    ASSERT_TRUE(inventory->SetSlotItem(4, 1, hat));
    ASSERT_TRUE(window->SetSlotItem(Held(1)));
    auto dyes = Calls("SetDyeInfo");
    ASSERT_EQ(dyes.size(), 1u);
    // Place 1, the hat's position in the costume list.
    EXPECT_EQ(dyes[0].Arg(1).GetInt(), 1);
    EXPECT_TRUE(dyes[0].Arg(2).GetBool());
    EXPECT_EQ(dyes[0].Arg(3).GetInt(), 0x123456);
    EXPECT_EQ(dyes[0].Arg(4).GetStringW(), L"dye31.png");
    // A picked entry's tooltip is the held costume's.
    ToolTip_cl* tooltip = window->GetToolTip();
    ASSERT_NE(tooltip, nullptr);
    ASSERT_TRUE(window->OnOverSlot(1));
    EXPECT_EQ(tooltip->GetState(), ToolTip_cl::eTooltipState_Item);
    // An entry of the list has just an item id, while a picked one is a real item in the bag. The
    // serial shows that the tooltip describes that item, its dye included.
    EXPECT_EQ(tooltip->GetShownItemSerial(), 701u);
    UiMovie::ClearJournal();
    ASSERT_TRUE(window->RemoveSlotItem(Held(1)));
    dyes = Calls("SetDyeInfo");
    ASSERT_EQ(dyes.size(), 1u);
    // False clears the dye of the place, so the entry without a pick does not keep the colour of
    // the hat given back.
    EXPECT_FALSE(dyes[0].Arg(2).GetBool());
}

TEST_F(CostumeRepackage, ARepackagedBoxShowsTheDyesStoredForItsCostumes) {
    constexpr std::uint32_t kBoxed = 720144;
    // Use type 121 is a box that holds repackaged costumes. It is listed as a package, but its
    // contents come from the TB_REPACKAGECOSTUME row with the box's own id.
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({Classify(9, 1, 2), Classify(4, 0, 0), Classify(10, 121, 13)});
    TB_ITEM coat = ItemRow(kCoat, 9);
    TB_ITEM hat = ItemRow(kHat, 9);
    qmtest::LoadTableRows<TB_ITEM>({coat, hat, ItemRow(kMade, 4), ItemRow(kBoxed, 10)});
    TB_REPACKAGECOSTUME list{};
    list.key = kBoxed;
    list.itemIds[0] = kCoat;
    list.itemIds[1] = kHat;
    qmtest::LoadTableRows<TB_REPACKAGECOSTUME>({list});
    TB_DYE dye{};
    dye.key = 32;
    dye.iconName = L"0";  // no icon
    dye.red = 0xAB;
    qmtest::LoadTableRows<TB_DYE>({dye});
    // SetUp left the window open on the coat. It has to be closed first, because the toggle in
    // OpenOn would close it instead of opening it on the box.
    ASSERT_TRUE(panel->Toggle(Box::kWindowIndex, nullptr));
    // The box (serial 800) stored dye 32 for its hat.
    STTradeItemInfo stored;
    // The serial OpenOn gives to the first box; the stored dyes are found by it.
    stored.serial = 800;
    // The only stored entry, yet its dye belongs to place 1 of the window: the entry is matched by
    // the costume's item id and not by its position. The coat has no entry and keeps dye 0.
    stored.entries = {STTradeItemEntry{0, kHat, 32}};
    ASSERT_TRUE(CMyRePackageCostumeItemManager::GetInstance().AddItem(&stored));
    UiMovie::ClearJournal();
    ASSERT_NO_FATAL_FAILURE(OpenOn(kBoxed, 1));
    EXPECT_EQ(window->GetKind(), Box::kPackage);
    EXPECT_EQ(window->GetEntry(0).dyeId, 0);
    EXPECT_EQ(window->GetEntry(1).dyeId, 32);
    const auto dyes = Calls("SetDyeInfo");
    // One call, for the hat. An entry without a dye makes none while the list is filled.
    ASSERT_EQ(dyes.size(), 1u);
    EXPECT_EQ(dyes[0].Arg(1).GetInt(), 1);
    // Red 0xAB in the highest byte, with green and blue left at 0.
    EXPECT_EQ(dyes[0].Arg(3).GetInt(), 0xAB0000);
    EXPECT_EQ(dyes[0].Arg(4).GetStringW(), L"") << "an icon name of \"0\" gives no icon";
}

// With three ordinary packages the open count would be 3. For use type 121 it stays 1, and the
// multiple button follows it.
TEST_F(CostumeRepackage, RepackagedBoxesOpenOneAtATimeHoweverManyAreHeld) {
    constexpr std::uint32_t kBoxed = 720144;
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({Classify(9, 1, 2), Classify(4, 0, 0), Classify(10, 121, 13)});
    qmtest::LoadTableRows<TB_ITEM>({ItemRow(kCoat, 9), ItemRow(kHat, 9), ItemRow(kMade, 4), ItemRow(kBoxed, 10)});
    TB_REPACKAGECOSTUME list{};
    list.key = kBoxed;
    list.itemIds[0] = kCoat;
    qmtest::LoadTableRows<TB_REPACKAGECOSTUME>({list});
    // Closes the window that SetUp opened on the coat, so that OpenOn can open it on the box.
    ASSERT_TRUE(panel->Toggle(Box::kWindowIndex, nullptr));
    ASSERT_NO_FATAL_FAILURE(OpenOn(kBoxed, 3));
    EXPECT_EQ(window->GetOpenCount(), 1);
    server.ClearFrames();
    UiMovie::FireExternalInterface(panel->GetMovieInstance(), "onClickPackageboxMultipleBtn", {});
    EXPECT_FALSE(window->IsOpen());
    const auto frames = Sent(1);
    ASSERT_EQ(frames.size(), 1u);
    // (8, 17): bag 13, position 0, serial 800, one box.
    const qmloop::Bytes expected = {8, 17, 13, 0, 0, 0x20, 0x03, 0, 0, 0, 0, 0, 0, 1};
    // The last byte is the count. It is 1 although the multiple button was pressed and three boxes
    // lie in the bag.
    EXPECT_EQ(frames[0].body, expected);
}

}  // namespace

}  // namespace package_box_window_test

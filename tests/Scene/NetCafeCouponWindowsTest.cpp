// The internet-café benefit window and the coupon entry window on fixture
// tables, over the movie journal and the requests the socket sends: the
// costume catalogue, pages, search, availability and cart with its receive
// request; the card selection; the mission reward page with its progress,
// monthly rewards and refresh throttle; the coupon's code check and the
// server's answers (42, 33) and mission lists (42, 44).
#include "Support/ItemTooltipSeen.h"
#include <gtest/gtest.h>

#include <ctime>
#include <span>
#include <string>
#include <vector>

#include "Camera/CLogicCamera_cl.h"
#include "Camera/CameraLookAtInputModifier.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "LoopbackServer.h"
#include "Support/ParserSocket.h"
#include "Manager/CNetCafeBenefitManager.h"
#include "Network/NetworkTestUtil.h"
#include "Network/XPacket.h"
#include "QuestMgrFixture.h"
#include "Scene/PlayScene.h"
#include "System/CGameServerTimeManager.h"
#include "System/General.h"
#include "GameObject/Player/CPlayer.h"
#include "GamePlugin/CItem.h"
#include "Table/CTableManager.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Table/Rows/TB_AKASHIC_RECORDS.h"
#include "Table/Rows/TB_BUFF.h"
#include "Table/Rows/TB_BUFF_SCRIPT.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_PC_AKASHIC.h"
#include "Table/Rows/TB_PC_COSTUME.h"
#include "Table/Rows/TB_PC_REWARD_SYSTEM.h"
#include "Table/Rows/TB_PC_REWARD_SYSTEM_MONTH.h"
#include "Table/Rows/TB_SHOP_STRING.h"
#include "Table/Rows/TB_SKILL.h"
#include "Table/Rows/TB_SKILL_SCRIPT.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "UI/Dialog/Events/CouponInputDialog_cl.h"
#include "UI/Dialog/Events/NetCafeBenefitDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "Engine/TextConvert.h"
#include "Engine/VInputCallbacks.h"
#include "Engine/VInputManager.h"
#include "UI/Framework/MoverPreviewComponent.h"
#include "UI/Framework/UIManager.h"

namespace net_cafe_coupon_windows_test {

using Scaleform::GFx::Value;

// Costume and mission rows carry this key plus an index as their category, so a row with 503 would
// fall under "Cat3".
constexpr std::uint32_t kCategoryBase = 500;  // shop strings 500..508: nine categories

// The defaults describe a piece of class `cls` worn in slot 11, because SetUp loads classify row
// 11 with part 20. The script id equals the item id, so Script(id, ...) supplies the name of
// Item(id, ...) without a further link.
TB_ITEM Item(std::uint32_t id, std::uint8_t cls, std::uint8_t kind = 3, std::uint32_t classify = 11) {
    TB_ITEM row{};
    row.key = id;
    row.classifyId = classify;
    row.serviceKind = kind;
    row.grade = 2;  // grade
    row.scriptId = id;
    row.itemClass = cls;
    return row;
}

// The icon name is derived from the id, for instance "icon7000". The name is taken by value so
// that it can be moved into the row.
TB_ITEM_SCRIPT Script(std::uint32_t id, std::wstring name) {
    TB_ITEM_SCRIPT row{};
    row.key = id;
    row.iconName = L"icon" + std::to_wstring(id);
    row.markedText = std::move(name);
    return row;
}

// `slot` is the part code of the table and not the slot the piece is worn in: part 20 ends up in
// slot 11, part 16 in slot 7.
TB_ITEM_CLASSIFY Classify(std::uint32_t id, std::uint8_t slot) {
    TB_ITEM_CLASSIFY row{};
    row.key = id;
    row.equipSlot = slot;
    return row;
}

// `item` must be the key of a TB_ITEM row. Rows handed to LoadCostumes as extras may pass 0 as
// key, because that method numbers them anew.
TB_PC_COSTUME Costume(std::uint32_t key, std::uint32_t category, std::uint32_t item) {
    TB_PC_COSTUME row{};
    row.key = key;
    row.category = category;
    row.itemId = item;
    return row;
}

// Builds a listed mission. Unused milestones and rewards are passed as 0, and a zero milestone
// does not count as a step: {60, 120, 0, 0, 0} is a mission of two steps. The id matters beyond
// being a key, since the progress text of mission 1 is a time and that of mission 7 a plain
// number.
TB_PC_REWARD_SYSTEM Mission(std::uint32_t id, std::uint32_t category, std::array<std::int16_t, 5> milestones,
                            std::array<std::uint32_t, 5> rewards = {}) {
    TB_PC_REWARD_SYSTEM row{};
    row.key = id;
    row.listed = 1;
    row.category = category;
    row.missionText = 9000 + id;
    row.milestones[0] = milestones[0], row.milestones[1] = milestones[1], row.milestones[2] = milestones[2], row.milestones[3] = milestones[3],
    row.milestones[4] = milestones[4];
    row.rewards[0] = rewards[0], row.rewards[1] = rewards[1], row.rewards[2] = rewards[2], row.rewards[3] = rewards[3], row.rewards[4] = rewards[4];
    return row;
}

// Each test plays the movie's part with Fire, which runs the callback the movie would call, and
// then reads what the windows answered: calls in the movie journal through LastArgs and CallCount,
// requests through SentCount, boxes through LastBoxCall. Server answers go the other way, through
// Deliver. Tables, CGeneral and the benefit manager outlive a test, so what SetUp and the tests
// put there has to be taken back.
class NetCafeCoupon : public questtest::QuestMgrTest {
protected:
    void SetUp() override {
        // Has to come first, because the player, the panel and the movie are used from here on.
        QuestMgrTest::SetUp();
        // The player is of class 1, so the tests use class 0 items as open to everyone, class 1 as
        // the own class and class 2 as a foreign one.
        me->SetClass(1);
        std::vector<TB_SHOP_STRING> shop;
        for (std::uint32_t i = 0; i < 9; ++i) {
            TB_SHOP_STRING s{};
            s.key = kCategoryBase + i;
            s.text = L"Cat" + std::to_wstring(i);
            shop.push_back(s);
        }
        qmtest::LoadTableRows<TB_SHOP_STRING>(shop);
        // Classify rows by equip part code: 11 part 20 (worn in slot 11), 10
        // part 1 (slot 0), 14 part 21 (slot 14), 7 part 16 (slot 7).
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({Classify(11, 20), Classify(10, 1), Classify(14, 21), Classify(7, 16)});
        // The coupon answers do not follow the order of these ids: result 1 shows 18653, 2 shows
        // 18656, 3 shows 18654 and 4 shows 18655. Text 777 serves as an item name and as a card
        // name.
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(18650, L"Coupon OK"), uitest::TextRow(18651, L"Coupon ?"),
                                             uitest::TextRow(18652, L"Got {0}"), uitest::TextRow(18653, L"Bad code"),
                                             uitest::TextRow(18654, L"Used"), uitest::TextRow(18655, L"Expired"),
                                             uitest::TextRow(18656, L"Wrong server"), uitest::TextRow(777, L"Hat"),
                                             uitest::TextRow(66021, L"{0}:{1}"), uitest::TextRow(66025, L"x{0}"),
                                             uitest::TextRow(66027, L"from {0}"), uitest::TextRow(66028, L"to {0}")});
        // Two boxes with the same body text: 62009 for a full cart and 21100 for a bag without
        // room. The tests therefore tell them apart by the id in the box call, not by the text.
        TB_UI_POPUP full{};
        full.key = 62009;
        full.bodyTextId = 18653;
        TB_UI_POPUP room = full;
        room.key = 21100;
        qmtest::LoadTableRows<TB_UI_POPUP>({full, room});
        // Costumes can only be received with this flag set, so the tests start with it on; one
        // test turns it off to see every row disabled.
        CGeneral::GetInstance().m_bPCRoom = true;
        // Old enough for the normal card picture; the card test lowers it to 14 to get the other
        // one.
        CGeneral::GetInstance().m_iAge = 100;
        netCafe = panel->GetDialogAs<NetCafeBenefitDialog_cl>(NetCafeBenefitDialog_cl::kWindowIndex);
        coupon = panel->GetDialogAs<CouponInputDialog_cl>(CouponInputDialog_cl::kWindowIndex);
        ASSERT_NE(netCafe, nullptr);
        ASSERT_NE(coupon, nullptr);
        // Each load callback hands a window the clip it draws on. Without them the later calls
        // would have no clip to go to.
        Fire(movie, "onLoadNetCafeMenu", {UiMovie::AddClip(root, "netcafemenu")});
        Fire(movie, "onLoadNetCafeCostume", {UiMovie::AddClip(root, "netcafecostume")});
        Fire(movie, "onLoadNetCafeAkashic", {UiMovie::AddClip(root, "netcafeakashic")});
        Fire(movie, "onLoadNetCafeMission", {UiMovie::AddClip(root, "netcafemission")});
        Fire(movie, "onLoadCouponInput", {UiMovie::AddClip(root, "couponinput")});
        // Loading the clips already makes the windows call the movie, the category names for
        // example. Journal and sent requests are emptied so that a test counts only what it caused
        // itself.
        UiMovie::ClearJournal();
        Sent().clear();
    }
    void TearDown() override {
        // The window is closed while the tables still hold their rows, before anything it shows is
        // taken away.
        if (netCafe->IsOpen()) netCafe->Close();
        CGeneral::GetInstance().m_bPCRoom = false;
        CGeneral::GetInstance().m_iAge = 100;
        // The manager is a singleton and keeps the mission records; a record left here would show
        // up as progress in the next test.
        CNetCafeBenefitManager::GetInstance().Release();
        qmtest::LoadTableRows<TB_PC_COSTUME>({});
        qmtest::LoadTableRows<TB_PC_AKASHIC>({});
        qmtest::LoadTableRows<TB_PC_REWARD_SYSTEM>({});
        qmtest::LoadTableRows<TB_PC_REWARD_SYSTEM_MONTH>({});
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
        qmtest::LoadTableRows<TB_SHOP_STRING>({});
        qmtest::LoadTableRows<TB_UI_POPUP>({});
        qmtest::LoadTableRows<TB_AKASHIC_RECORDS>({});
        // The catalogues were built from the rows just removed and hold their item ids, so they go
        // together with the tables.
        netCafe->ClearCatalogues();
        // Comes last, since the window is still used in the lines above.
        QuestMgrTest::TearDown();
    }
    // Costumes `first`.. of category index 0, named as given, for class `cls`.
    void LoadCostumes(const std::vector<std::pair<std::wstring, std::uint8_t>>& items,
                      std::vector<TB_PC_COSTUME> extra = {}) {
        std::vector<TB_ITEM> rows;
        std::vector<TB_ITEM_SCRIPT> scripts;
        std::vector<TB_PC_COSTUME> costumes;
        // One counter numbers both the named items and the extra rows, which keeps the keys
        // unique. With one item and eight extras the keys run from 1 to 9.
        std::uint32_t key = 1;
        for (std::size_t i = 0; i < items.size(); ++i) {
            // Ids follow the position in `items`: the first is 7000, the second 7001. The tests
            // rely on this when they click an item by its number.
            const std::uint32_t id = 7000 + static_cast<std::uint32_t>(i);
            rows.push_back(Item(id, items[i].second));
            scripts.push_back(Script(id, items[i].first));
            costumes.push_back(Costume(key++, kCategoryBase, id));
        }
        for (TB_PC_COSTUME& row : extra) {
            // Replaces whatever key the caller gave; `extra` is a copy, so the caller's rows stay
            // as they were.
            row.key = key++;
            costumes.push_back(row);
        }
        qmtest::LoadTableRows<TB_ITEM>(rows);
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>(scripts);
        qmtest::LoadTableRows<TB_PC_COSTUME>(costumes);
        // The window lists from its catalogue and not from the tables, so the catalogue is built
        // again after all three tables are in place.
        netCafe->BuildCostumeCatalogue();
    }
    // Opens the window and then reports a tab as the movie does, with the number as a double. Tab
    // 0 is the costume page, 1 the akashic page and 2 the mission page. Some tests call it again
    // on an open window just to change the page.
    void OpenOnTab(int tab) {
        netCafe->Open(nullptr);
        Fire(movie, "onChangeNetCafeMenuTab", {Value(static_cast<double>(tab))});
    }
    // Arguments of the latest call of `function` on whichever clip, or an empty list if there was
    // none. Callers index with at(), so a call that never came ends the test with an exception
    // instead of reading past the end.
    static std::vector<Value> LastArgs(const char* function) {
        const auto calls = UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, function);
        return calls.empty() ? std::vector<Value>() : calls.back().args;
    }
    // Counts since the journal was last cleared. Where earlier calls cannot be ruled out, the
    // tests take the count before and after an action and compare the two.
    static int CallCount(const char* function) {
        return static_cast<int>(UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, function).size());
    }
    // The "sItemName" (or a bool member) of each row of the last costume list.
    static std::vector<std::wstring> ListedNames(const char* function = "SetCostumeItemList") {
        std::vector<std::wstring> names;
        const std::vector<Value> args = LastArgs(function);
        if (args.empty()) return names;
        // The first argument is the array of rows. A row without the member is skipped, so the
        // result can be shorter than the list; comparing whole vectors catches that.
        for (std::uint32_t i = 0; i < args[0].GetArraySize(); ++i) {
            Value row, name;
            if (args[0].GetElement(i, &row) && row.GetMember("sItemName", &name)) names.push_back(name.GetStringW());
        }
        return names;
    }
    // One flag per row in the order shown, so the result can be compared position by position with
    // the items given to LoadCostumes. As in ListedNames, a row without the member is left out.
    static std::vector<bool> ListedFlags(const char* member) {
        std::vector<bool> flags;
        const std::vector<Value> args = LastArgs("SetCostumeItemList");
        if (args.empty()) return flags;
        for (std::uint32_t i = 0; i < args[0].GetArraySize(); ++i) {
            Value row, flag;
            if (args[0].GetElement(i, &row) && row.GetMember(member, &flag)) flags.push_back(flag.GetBool());
        }
        return flags;
    }
    // Boxes are drawn by a movie of their own, so their calls are looked up there. The text holds
    // the whole call with its arguments, in which tests search for a popup id or a title; without
    // a box it is empty and such a search fails.
    static std::string LastBoxCall() {
        const auto calls = UiMovie::Calls(uitest::MessageBoxHostMovie(), "OpenMessageBox");
        return calls.empty() ? std::string() : calls.back().text;
    }
    // Takes a packet the way a received one goes: it is turned into bytes, read back through a
    // second packet, and given to the scene's handler for its main and sub command. A wrong field
    // order or width in the test's packet thus shows up as it would on the wire.
    void Deliver(const XPacket& built) {
        // The second packet only looks into these bytes through a span, so they must stay alive
        // until the handler has returned.
        nettest::Bytes frame = nettest::Serialized(built);
        XPacket view{std::span<const std::uint8_t>(frame)};
        const auto handler = PlayScene::FindReceiveFunction(MakeReceiveKey(view.GetMainCmd(), view.GetSubCmd()));
        // Ends only this helper, not the calling test; it keeps the call below from going through
        // a null member pointer.
        ASSERT_NE(handler, nullptr);
        (scene.*handler)(view);
    }

    // Supplies the receive handlers for Deliver and the render target hooks the preview test
    // calls.
    PlayScene scene;
    // Both pointers are borrowed from the panel in SetUp and are not deleted here.
    NetCafeBenefitDialog_cl* netCafe = nullptr;
    CouponInputDialog_cl* coupon = nullptr;
};

// ---- Costume catalogue and pages -------------------------------------------------------

// While the window is up the player stands and the view's mouse input is
// off (the drags turn the preview); closing gives the view back.
TEST_F(NetCafeCoupon, TheWindowStopsThePlayerAndHoldsTheViewWhileItIsOpen) {
    // The test brings its own main camera. The modifiers must be created before one can be
    // fetched, and the cast below relies on number 1 being the look-at input modifier.
    g_spMainCamera = new CLogicCamera_cl();
    g_spMainCamera->CreateModifiers();
    auto* follow = static_cast<CameraLookAtInputModifier*>(g_spMainCamera->GetModifier(1));
    ASSERT_NE(follow, nullptr);
    const auto viewLocked = [&] { return (follow->m_uiFlags & CameraLookAtInputModifier::kInputLocked) != 0; };
    // Unlocked at the start, otherwise a lock seen later would prove nothing about the window.
    ASSERT_FALSE(viewLocked());
    // The player has to be moving first, so that standing still afterwards is the window's doing.
    me->SetMoving(true);
    panel->Toggle(NetCafeBenefitDialog_cl::kWindowIndex, nullptr);
    // Every state is copied into a local while the camera exists, because viewLocked reads through
    // a pointer into it. The expectations follow once the global camera is cleared, so a failing
    // one cannot leave it behind for other tests.
    const bool open = netCafe->IsOpen(), moving = me->IsMoving(), lockedOpen = viewLocked();
    panel->Toggle(NetCafeBenefitDialog_cl::kWindowIndex, nullptr);
    const bool closed = !netCafe->IsOpen(), lockedClosed = viewLocked();
    g_spMainCamera = nullptr;
    EXPECT_TRUE(open);
    EXPECT_FALSE(moving);
    EXPECT_TRUE(lockedOpen);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(lockedClosed);
}

TEST_F(NetCafeCoupon, ANinthCategoryIsListedWithoutItemsAndOnlyEightNamesAreShown) {
    std::vector<TB_PC_COSTUME> extra;
    // Item 7000 goes into categories 501 to 508 as well. With 500 from LoadCostumes that makes
    // nine, one more than the page has names for.
    for (std::uint32_t i = 1; i < 9; ++i) extra.push_back(Costume(0, kCategoryBase + i, 7000));
    LoadCostumes({{L"Cape", 0}}, extra);
    EXPECT_EQ(netCafe->GetCostumeCategories().size(), 9u);
    // The lists are indexed first by the class of the item and then by the index of the category,
    // here class 0.
    const auto& lists = netCafe->GetCostumeLists().at(0);
    for (std::size_t i = 1; i < 8; ++i) EXPECT_EQ(lists[i], std::vector<std::uint32_t>{7000}) << i;
    // SetUp loaded the clip before this catalogue existed, so it is loaded once more to make the
    // window send the names of the new categories.
    Fire(movie, "onLoadNetCafeCostume", {UiMovie::AddClip(root, "netcafecostume")});
    const std::vector<Value> names = LastArgs("SetCostumeCategory");
    // Nine categories, but eight arguments: "Cat8" is the one that is not sent.
    ASSERT_EQ(names.size(), 8u);
    EXPECT_EQ(names[0].GetStringW(), L"Cat0");
    EXPECT_EQ(names[7].GetStringW(), L"Cat7");
}

TEST_F(NetCafeCoupon, PagesOfEightWithTheRequestedPageClampedToTheLast) {
    struct Case {
        std::size_t items;
        int requested;
        int pages;
        int shownPage;
        std::size_t rows;
    };
    // Pages count from 0. Nine items make two pages, with the ninth alone on page 1; asking for
    // page 5 of those two shows page 1 again. Exactly eight or sixteen items do not add an empty
    // page at the end.
    for (const Case& c : {Case{8, 0, 1, 0, 8}, Case{9, 1, 2, 1, 1}, Case{16, 1, 2, 1, 8}, Case{9, 5, 2, 1, 1}}) {
        std::vector<std::pair<std::wstring, std::uint8_t>> items;
        for (std::size_t i = 0; i < c.items; ++i) items.push_back({L"Coat" + std::to_wstring(i), 0});
        LoadCostumes(items);
        netCafe->Open(nullptr);
        // Opening draws a list too; it is dropped so that the calls read below come from
        // RefreshCostumeList.
        UiMovie::ClearJournal();
        netCafe->RefreshCostumeList(0, c.requested);
        EXPECT_EQ(LastArgs("MakeCostumePageList").at(0).GetNumber(), c.pages) << c.items;
        EXPECT_EQ(LastArgs("SetSelectCostumePage").at(0).GetNumber(), c.shownPage) << c.items;
        EXPECT_EQ(ListedNames().size(), c.rows) << c.items;
        // Closed so that the next case opens the window afresh on its own catalogue.
        netCafe->Close();
    }
}

TEST_F(NetCafeCoupon, TheSearchNeedsTwoCharactersAndCountsTheCase) {
    LoadCostumes({{L"Cape", 0}, {L"cape", 0}, {L"Boots", 0}});
    OpenOnTab(0);
    // "Ca" finds "Cape" but not "cape", so upper and lower case are told apart.
    Fire(movie, "onSearchNetCafeCostume", {Value("Ca")});
    EXPECT_EQ(ListedNames(), std::vector<std::wstring>{L"Cape"});
    const int lists = CallCount("SetCostumeItemList");
    // "B" would find "Boots" if it were taken, so an unchanged number of lists shows that the text
    // was refused and not merely without a hit.
    Fire(movie, "onSearchNetCafeCostume", {Value("B")});
    EXPECT_EQ(CallCount("SetCostumeItemList"), lists) << "one character redraws nothing";
    EXPECT_EQ(netCafe->GetSearchText(), L"Ca") << "and keeps the filter";
}

TEST_F(NetCafeCoupon, TheOwnClassListComesBeforeClassZerosAndOtherClassesAreLeftOut) {
    LoadCostumes({{L"Cape", 0}, {L"Robe", 1}, {L"Mage hat", 2}},
                 {Costume(0, kCategoryBase, 7000)});
    // 7000 twice in class 0's table rows is kept once.
    OpenOnTab(0);
    // Cape has the lower key and the lower id, so Robe can only stand in front because of its
    // class. Cape also appears just once, though two rows name it.
    EXPECT_EQ(ListedNames(), (std::vector<std::wstring>{L"Robe", L"Cape"})) << "own class first, class 2 left out";
}

TEST_F(NetCafeCoupon, EnabledOnlyInTheCafeAndNotInTheCartWornOrInABag) {
    LoadCostumes({{L"Cape", 0}, {L"Hood", 0}, {L"Veil", 0}, {L"Sash", 0}});
    // Hood worn, Veil in a bag.
    auto hood = std::make_unique<CItem>(7001, 11);
    hood->SetTblItem(CTableManager::FindItem(7001));
    me->EquipChange(std::move(hood), 0, 11);
    auto* inventory = panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
    ASSERT_NE(inventory, nullptr);
    // Bag 2 rather than the worn slots: merely carrying a piece is enough to disable it.
    STItemInfo veil;
    veil.itemId = 7002;
    veil.serial = 97002;
    veil.count = 1;
    ASSERT_TRUE(inventory->SetSlotItem(2, 0, veil));
    OpenOnTab(0);
    // The flags stand for Cape, Hood, Veil and Sash in this order; Hood is worn and Veil is
    // carried.
    EXPECT_EQ(ListedFlags("bEnabled"), (std::vector<bool>{true, false, false, true})) << "worn, in a bag";
    // Adding to the cart draws the list again, which is why the new flags can be read without
    // another refresh.
    Fire(movie, "onClickNetCafeCostumeAddCart", {Value(7000.0)});
    EXPECT_EQ(ListedFlags("bEnabled"), (std::vector<bool>{false, false, false, true})) << "in the cart";
    CGeneral::GetInstance().m_bPCRoom = false;
    // The flag is a plain field and tells the window nothing when it changes; selecting the tab
    // again redraws the page with the new value.
    netCafe->ChangeTab(0);
    EXPECT_EQ(ListedFlags("bEnabled"), (std::vector<bool>{false, false, false, false})) << "PCRoom off";
    // The receive button is off as well, although Cape is still in the cart.
    EXPECT_FALSE(LastArgs("SetCostumeReceiptEnabled").at(0).GetBool());
}

TEST_F(NetCafeCoupon, ABagFourWithoutRoomShowsTheBoxAndSendsNothing) {
    LoadCostumes({{L"Cape", 0}});
    auto* inventory = panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
    ASSERT_NE(inventory, nullptr);
    STItemInfo filler;
    filler.itemId = 7000;
    filler.count = 1;
    // Fills slot after slot until the bag reports no room for one item. The limit of 512 ends the
    // loop even if the bag never reports itself full; the assertion after it then fails instead of
    // the test hanging.
    for (int slot = 0; inventory->FindEmptySlot(4, 1) != -1 && slot < 512; ++slot) {
        // Every filler gets a serial of its own, so that the slots hold separate items and not one
        // item several times.
        filler.serial = 80000 + slot;
        (void)inventory->SetSlotItem(4, slot, filler);
    }
    ASSERT_EQ(inventory->FindEmptySlot(4, 1), -1) << "bag 4 is full";
    CGeneral::GetInstance().m_bPCRoom = true;
    OpenOnTab(0);
    netCafe->AddCartItem(7000);
    Fire(movie, "onClickReceiptCostume");
    // The request is stopped before it is sent, and the pending mark stays off. Were it set, no
    // item move would ever clear it, and later receives would be blocked.
    EXPECT_EQ(SentCount(42, 42), 0);
    EXPECT_NE(LastBoxCall().find("21100"), std::string::npos) << LastBoxCall();
    EXPECT_FALSE(netCafe->IsReceivePending());
}

TEST_F(NetCafeCoupon, ANinthCartItemShowsTheFullBoxAndTheCartMayRepeat) {
    LoadCostumes({{L"Cape", 0}});
    OpenOnTab(0);
    // The same id eight times: the cart does not look for duplicates, its only limit here is eight
    // entries. The ninth click leaves it unchanged and brings up box 62009.
    for (int i = 0; i < 8; ++i) Fire(movie, "onClickNetCafeCostumeAddCart", {Value(7000.0)});
    EXPECT_EQ(netCafe->GetCart().size(), 8u);
    Fire(movie, "onClickNetCafeCostumeAddCart", {Value(7000.0)});
    EXPECT_EQ(netCafe->GetCart().size(), 8u);
    EXPECT_NE(LastBoxCall().find("62009"), std::string::npos) << LastBoxCall();
}

TEST_F(NetCafeCoupon, TheReceiveIsSentOnceUntilTheItemMoveEmptiesTheCart) {
    LoadCostumes({{L"Cape", 0}, {L"Hood", 0}});
    OpenOnTab(0);
    Fire(movie, "onClickNetCafeCostumeAddCart", {Value(7000.0)});
    Fire(movie, "onClickNetCafeCostumeAddCart", {Value(7001.0)});
    auto* inventory = panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
    ASSERT_NE(inventory, nullptr);
    // Two items in the cart need two free slots; with fewer the receive would end in the box
    // instead of a request.
    ASSERT_NE(inventory->FindEmptySlot(4, 2), -1) << "the fixture's bag 4 is empty";
    Fire(movie, "onClickReceiptCostume");
    EXPECT_EQ(SentCount(42, 42), 1);
    // The first request is still waiting for its items, so the same cart must not be asked for
    // twice.
    Fire(movie, "onClickReceiptCostume");
    EXPECT_EQ(SentCount(42, 42), 1) << "a second receive before the item move sends nothing";
    UiMovie::ClearJournal();
    // Called directly in place of the server's item move. Only now is the cart emptied, in the
    // window as well as in the movie; sending the request alone leaves it filled.
    netCafe->OnReceivedItemsMoved();
    EXPECT_TRUE(netCafe->GetCart().empty());
    EXPECT_EQ(CallCount("ClearCostumeCart"), 1);
}

// The receive as the server reads it: the two cart ids in the order added.
TEST_F(NetCafeCoupon, TheReceiveReachesTheServerAsTheCartsIdList) {
    qmloop::LoopbackServer server;
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(qmtest::ConnectParserSocket(server));
    LoadCostumes({{L"Cape", 0}, {L"Hood", 0}});
    OpenOnTab(0);
    // The higher id is added first, so that an order by id would differ from the order of adding.
    Fire(movie, "onClickNetCafeCostumeAddCart", {Value(7001.0)});
    Fire(movie, "onClickNetCafeCostumeAddCart", {Value(7000.0)});
    // Drops what the connection has sent so far, so the wait below is for the receive request.
    server.ClearFrames();
    Fire(movie, "onClickReceiptCostume");
    Fire(movie, "onClickReceiptCostume");  // still pending: not sent again
    EXPECT_EQ(SentCount(42, 42), 1);
    // Sending and receiving do not happen at the same moment, so the test waits for the frame,
    // with a time limit.
    EXPECT_TRUE(server.WaitForFrames(1, 3000));
    std::vector<std::vector<std::uint8_t>> received;
    // Other requests may arrive too; only those with command 42, 42 are compared. Since the whole
    // list is compared, a second receive request would fail the test as well.
    for (const qmloop::ReceivedFrame& f : server.GetFrames())
        if (f.Main() == 42 && f.Sub() == 42) received.push_back(f.body);
    // The bytes are the two command numbers 42 and 42 (0x2A), the count 2 in 16 bits and the ids
    // in 32 bits each, all with the low byte first: 59 1B is 0x1B59 = 7001, 58 1B is 0x1B58 =
    // 7000.
    EXPECT_EQ(received, (std::vector<std::vector<std::uint8_t>>{
                            {0x2A, 0x2A, 0x02, 0x00, 0x59, 0x1B, 0x00, 0x00, 0x58, 0x1B, 0x00, 0x00}}));
    // The client's socket lets go of the connection before the server at its other end stops.
    qmtest::ResetParserSocket();
    server.Stop();
}

// ---- Akashic page ---------------------------------------------------------------------

TEST_F(NetCafeCoupon, ACardOnceSelectedSendsNothingAndYoungPlayersSeeTheirPicture) {
    TB_AKASHIC_RECORDS card{};
    card.key = 41;
    // Text 777 is the "Hat" row from SetUp, which the card must show as its name.
    card.nameTextId = 777;
    card.imageName = L"adult";
    card.youngImageName = L"young";
    qmtest::LoadTableRows<TB_AKASHIC_RECORDS>({card});
    OpenOnTab(1);
    // Set after the page is open and before the click: the age is looked at when a card is
    // selected.
    CGeneral::GetInstance().m_iAge = 14;
    Fire(movie, "onClickNetCafeAkashic", {Value(41.0)});
    ASSERT_EQ(CallCount("SetSelectAkashicInfo"), 1);
    // The table names the picture without an ending; the window adds ".png".
    EXPECT_EQ(LastArgs("SetSelectAkashicInfo").at(0).GetStringW(), L"young.png");
    EXPECT_EQ(LastArgs("SetSelectAkashicInfo").at(1).GetStringW(), L"Hat");
    // The same card again changes nothing, so neither the information nor the selection mark goes
    // to the movie a second time.
    Fire(movie, "onClickNetCafeAkashic", {Value(41.0)});
    EXPECT_EQ(CallCount("SetSelectAkashicInfo"), 1) << "already selected";
    EXPECT_EQ(CallCount("SetAkashicSelected"), 1);
}

// A selected card shows its group and its effect's name and description:
// a skill for types 1 to 3 and 7, a buff for types 4 to 6 (the low 16 bits
// of the card's skill field); a missing effect row leaves both texts empty.
TEST_F(NetCafeCoupon, ASelectedCardShowsItsGroupAndItsEffectsTexts) {
    // The cards differ only in their type and in the field that names their effect, since those
    // two decide the group and the table the texts come from.
    auto cardRow = [](std::uint32_t key, std::uint8_t kind, std::uint32_t skillId) {
        TB_AKASHIC_RECORDS r{};
        r.key = key;
        r.nameTextId = 777;
        r.kind = kind;
        r.skillId = skillId;
        r.imageName = L"card";
        return r;
    };
    // Card 52 carries 0x10000 + 310 = 65846; its low 16 bits give 310, the buff loaded below. Card
    // 53 names buff 311, which has no row. Card 55 has type 0, outside all the groups.
    qmtest::LoadTableRows<TB_AKASHIC_RECORDS>({cardRow(51, 2, 9100), cardRow(52, 5, 0x10000 + 310), cardRow(53, 6, 311),
                                               cardRow(54, 7, 9100), cardRow(55, 0, 9100)});
    // The texts are reached in two steps: the card names the skill 9100, and the skill names the
    // script row 91 with name and description. Buffs work alike with 310 and 31.
    TB_SKILL skill{};
    skill.key = 9100;
    skill.scriptId = 91;
    qmtest::LoadTableRows<TB_SKILL>({skill});
    TB_SKILL_SCRIPT skillScript{};
    skillScript.key = 91;
    skillScript.markedText = L"Flame Wolf";
    skillScript.description = L"Calls a wolf of fire.";
    qmtest::LoadTableRows<TB_SKILL_SCRIPT>({skillScript});
    TB_BUFF buff{};
    buff.key = 310;
    buff.scriptId = 31;
    qmtest::LoadTableRows<TB_BUFF>({buff});
    TB_BUFF_SCRIPT buffScript{};
    buffScript.key = 31;
    buffScript.markedText = L"Iron Skin";
    buffScript.description = L"Defence rises.";
    qmtest::LoadTableRows<TB_BUFF_SCRIPT>({buffScript});
    OpenOnTab(1);
    struct Case {
        double card;
        int group;
        const wchar_t* name;
        const wchar_t* description;
    };
    // The group does not follow from skill or buff alone: types 5 and 7 both give group 1, one
    // with a buff's texts and one with a skill's. Type 0 gives group -1 and still shows the
    // skill's texts.
    for (const Case& c : {Case{51, 0, L"Flame Wolf", L"Calls a wolf of fire."}, Case{52, 1, L"Iron Skin", L"Defence rises."},
                          Case{53, 2, L"", L""}, Case{54, 1, L"Flame Wolf", L"Calls a wolf of fire."},
                          Case{55, -1, L"Flame Wolf", L"Calls a wolf of fire."}}) {
        const int before = CallCount("SetSelectAkashicOption");
        Fire(movie, "onClickNetCafeAkashic", {Value(c.card)});
        // Exactly one more call per click; otherwise the arguments read next could be those of the
        // card before.
        ASSERT_EQ(CallCount("SetSelectAkashicOption"), before + 1) << c.card;
        const auto args = LastArgs("SetSelectAkashicOption");
        ASSERT_EQ(args.size(), 3u);
        EXPECT_EQ(args.at(0).GetNumber(), c.group) << c.card;
        EXPECT_EQ(std::wstring(args.at(1).GetStringW()), c.name) << c.card;
        EXPECT_EQ(std::wstring(args.at(2).GetStringW()), c.description) << c.card;
    }
    // The selected card again, or a card without a row: nothing more.
    const int sent = CallCount("SetSelectAkashicOption");
    Fire(movie, "onClickNetCafeAkashic", {Value(55.0)});
    Fire(movie, "onClickNetCafeAkashic", {Value(99.0)});
    EXPECT_EQ(CallCount("SetSelectAkashicOption"), sent);
    // TearDown does not empty these four tables, so the test does it itself.
    qmtest::LoadTableRows<TB_SKILL>({});
    qmtest::LoadTableRows<TB_SKILL_SCRIPT>({});
    qmtest::LoadTableRows<TB_BUFF>({});
    qmtest::LoadTableRows<TB_BUFF_SCRIPT>({});
}

// Over a card of the akashic page the shared tooltip shows the card; not on
// another page and not while an icon is dragged; leaving the card hides it.
TEST_F(NetCafeCoupon, OverACardOfTheAkashicPageShowsItsTooltip) {
    TB_AKASHIC_RECORDS card{};
    card.key = 41;
    card.nameTextId = 777;
    card.kind = 1;  // a skill card
    card.imageName = L"Card41";
    qmtest::LoadTableRows<TB_AKASHIC_RECORDS>({card});
    TB_ITEM cardItem{};
    cardItem.key = 41;  // a card is an item of the same id
    qmtest::LoadTableRows<TB_ITEM>({cardItem});
    // The tooltip consists of three clips with the numbers 1 to 3. Their names let the test see
    // below which of them was used.
    for (int i = 1; i <= 3; ++i)
        Fire(movie, "onLoadTooltip", {UiMovie::AddClip(UiMovie::Root(movie), ("tip" + std::to_string(i)).c_str()), Value(i)});
    OpenOnTab(0);
    Fire(movie, "onOverNetCafeAkashic", {Value(41.0)});
    EXPECT_EQ(CallCount("SetAkashicTooltip"), 0) << "costume page";
    OpenOnTab(1);
    // The page is right this time, so it is only the missing row that keeps the tooltip away.
    Fire(movie, "onOverNetCafeAkashic", {Value(99.0)});
    EXPECT_EQ(CallCount("SetAkashicTooltip"), 0) << "no card row";
    const int completed = CallCount("SetTooltipComplete");
    Fire(movie, "onOverNetCafeAkashic", {Value(41.0)});
    const auto shown = UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "SetAkashicTooltip");
    ASSERT_EQ(shown.size(), 1u);
    // The path of the call names the clip it went to.
    EXPECT_NE(shown[0].path.find("tip1"), std::string::npos) << "the card alone, on the first frame";
    EXPECT_EQ(shown[0].args.at(0).GetString(), std::string("Card41.png"));
    EXPECT_EQ(CallCount("SetTooltipComplete"), completed + 1);
    const int removed = CallCount("RemoveTooltip");
    Fire(movie, "onOutNetCafeAkashic", {});
    EXPECT_GT(CallCount("RemoveTooltip"), removed) << "leaving the card hides it";
    // The drag carries the very card the pointer then passes over, which without a drag would show
    // its tooltip.
    panel->BeginIconDrag(InGamePanel_cl::eIconDrag_Card, 30, 0, 41);
    Fire(movie, "onOverNetCafeAkashic", {Value(41.0)});
    // Ended before the check, so that the drag is over whatever its result. The count of 1 is the
    // tooltip shown earlier.
    panel->ClearDragIcon(true);
    EXPECT_EQ(CallCount("SetAkashicTooltip"), 1) << "a drag runs";
}

TEST_F(NetCafeCoupon, OverAnItemOnTheAkashicTabDoesNothing) {
    LoadCostumes({{L"Cape", 0}});
    OpenOnTab(1);
    // The costume page's callback arriving while another page is shown; the same call after the
    // change to tab 0 does show a tooltip, so the page makes the difference.
    Fire(movie, "onOverNetCafeItem", {Value(7000.0)});
    EXPECT_TRUE(qmtest::ShownTooltips().empty());
    OpenOnTab(0);
    Fire(movie, "onOverNetCafeItem", {Value(7000.0)});
    EXPECT_EQ(qmtest::ShownTooltips().size(), 1u);
}

// ---- Try-on list ----------------------------------------------------------------------

TEST_F(NetCafeCoupon, TheTryOnRule) {
    // Items 1, 2 and 6 share slot 11, 3 goes to slot 0, 4 to slot 14 and 5 to slot 7. Item 6
    // belongs to class 2, which the player is not.
    std::vector<TB_ITEM> rows = {Item(1, 0, 3, 11), Item(2, 0, 3, 11), Item(3, 0, 3, 10), Item(4, 0, 3, 14),
                                 Item(5, 0, 3, 7), Item(6, 2, 3, 11)};
    qmtest::LoadTableRows<TB_ITEM>(rows);
    OpenOnTab(0);
    // True means that the click was accepted, not that the item is on: taking it off again returns
    // true as well.
    EXPECT_TRUE(netCafe->TryOnItem(1));
    EXPECT_TRUE(netCafe->TryOnItem(1));
    EXPECT_TRUE(netCafe->GetTryOnList().empty()) << "the same item twice takes it off";
    // Slots 0 and 14 exclude each other in both directions, so each order is tried once.
    netCafe->TryOnItem(4);
    netCafe->TryOnItem(3);
    EXPECT_EQ(netCafe->GetTryOnList(), std::vector<std::uint32_t>{3}) << "slot 0 takes slot 14's item out";
    netCafe->TryOnItem(4);
    EXPECT_EQ(netCafe->GetTryOnList(), std::vector<std::uint32_t>{4}) << "slot 14 takes slot 0's item out";
    netCafe->TryOnItem(5);
    EXPECT_FALSE(netCafe->IsShowingCostumes()) << "slot 7 turns show costumes off";
    netCafe->TryOnItem(5);
    EXPECT_TRUE(netCafe->IsShowingCostumes()) << "taking it off turns it on";
    // Costumes are turned off once more, so that the next step shows an ordinary item turning them
    // on while item 5 is still on the list.
    netCafe->TryOnItem(5);
    netCafe->TryOnItem(2);
    EXPECT_TRUE(netCafe->IsShowingCostumes()) << "another item turns it on";
    EXPECT_FALSE(netCafe->TryOnItem(6)) << "another class's item";
    // Item 6 is for the same slot, so item 2 still being there shows that the refused item did not
    // push it out.
    EXPECT_EQ(netCafe->GetShownItemOfSlot(11), 2u);
}


// The preview character dressed from the own equipment and the try-on list,
// read from what it wears slot by slot.
TEST_F(NetCafeCoupon, ThePreviewWearsTheOwnEquipmentWithTheTriedOnItemsOnTop) {
    // Adds two kinds to those of SetUp: 2 for the own equipment in slot 2, and 12, whose part 12
    // is worn in slot 3. Part code and slot must not be mixed up here.
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>(
        {Classify(11, 20), Classify(10, 1), Classify(14, 21), Classify(7, 16), Classify(2, 11), Classify(12, 12)});
    TB_ITEM covering = Item(9, 0, 3, 11);
    covering.slotMask = L"01";  // covers position 1: part 12, worn in slot 3
    qmtest::LoadTableRows<TB_ITEM>({Item(1, 0, 3, 11), Item(2, 0, 3, 11), Item(3, 0, 3, 10), Item(4, 0, 3, 14),
                                    Item(5, 0, 3, 7), Item(6, 2, 3, 11), Item(8, 0, 3, 12), covering,
                                    Item(8001, 0, 3, 2), Item(8002, 0, 3, 10), Item(8003, 2, 3, 2)});
    // Item rows must be loaded before this is used, since the item takes its row from the table.
    const auto wear = [&](std::uint32_t id, int slot) {
        auto item = std::make_unique<CItem>(id, slot);
        item->SetTblItem(CTableManager::FindItem(id));
        me->EquipChange(std::move(item), 0, slot);
    };
    wear(8001, 2);
    wear(8002, 0);
    wear(8003, 3);  // another class's piece is not copied
    OpenOnTab(0);
    CPlayer* model = netCafe->GetPreviewCharacter();
    ASSERT_NE(model, nullptr);
    // An empty slot and an invalid item both count as 0, so the steps below can write 0 for
    // "nothing worn".
    const auto worn = [&](int slot) -> std::uint32_t {
        const CItem* item = model->FindEquipItem(slot);
        return item && item->IsValid() ? item->GetID() : 0;
    };
    // The window remembers the own weapon in slot 0 as base item, yet the character does not wear
    // it; the two are checked separately for that reason.
    EXPECT_EQ(netCafe->GetBaseItem(2), 8001u);
    EXPECT_EQ(netCafe->GetBaseItem(0), 8002u);
    EXPECT_EQ(netCafe->GetBaseItem(3), 0u) << "another class's piece";
    EXPECT_EQ(worn(2), 8001u) << "the own equipment";
    EXPECT_EQ(worn(0), 0u) << "the weapon slots stay empty";
    EXPECT_EQ(worn(3), 0u);

    // `expect` pairs a slot with the item id worn there. Slots that are not named are not checked.
    struct Step {
        const char* name;
        std::uint32_t click;  // 0: the reset
        std::vector<std::pair<int, std::uint32_t>> expect;
    };
    // Every step starts from where the one before ended, so their order cannot be changed. Item 5
    // leaves item 1 on the try-on list, which is why taking 5 off brings 1 back in slot 11. Item 9
    // uses slot 11 like item 1 and also clears slot 3, where item 8 was worn.
    const Step steps[] = {
        {"a piece goes on", 1, {{11, 1}, {2, 8001}}},
        {"the same piece again comes off", 1, {{11, 0}, {2, 8001}}},
        {"a piece goes on again", 2, {{11, 2}}},
        {"another piece of the slot replaces it", 1, {{11, 1}}},
        {"a slot-7 item dresses slot 7 only", 5, {{7, 5}, {11, 0}, {2, 0}}},
        {"taking it off dresses everything again", 5, {{7, 0}, {11, 1}, {2, 8001}}},
        {"slot 0 goes on", 3, {{0, 3}, {11, 1}}},
        {"slot 14 takes slot 0's item off", 4, {{14, 4}, {0, 0}}},
        {"a piece of part 12 in slot 3", 8, {{3, 8}, {12, 0}}},
        {"a piece covering part 12 takes it off", 9, {{11, 9}, {3, 0}}},
        {"another class's item changes nothing", 6, {{11, 9}}},
        {"the reset shows the own equipment", 0, {{11, 0}, {14, 0}, {2, 8001}}},
    };
    for (const Step& step : steps) {
        // Adds the name of the step to a failure, as all steps share the same check.
        SCOPED_TRACE(step.name);
        if (step.click != 0)
            Fire(movie, "onClickNetCafePreviewItem", {Value(static_cast<double>(step.click))});
        else
            Fire(movie, "onClickNetCafePrevewReset");
        for (const auto& [slot, id] : step.expect) EXPECT_EQ(worn(slot), id) << "slot " << slot;
    }
    // Hiding the costumes keeps slot 7 only; showing them dresses the rest.
    Fire(movie, "onClickNetCafePreviewItem", {Value(1.0)});
    // Hiding undresses the character without forgetting the list: showing brings back both the
    // tried-on item 1 and the own piece 8001.
    Fire(movie, "onClickNetCafeHideCostume");
    EXPECT_EQ(worn(11), 0u);
    EXPECT_EQ(worn(2), 0u);
    Fire(movie, "onClickNetCafeShowCostume");
    EXPECT_EQ(worn(11), 1u);
    EXPECT_EQ(worn(2), 8001u);
    // Reopened: nothing tried on is left.
    netCafe->Close();
    OpenOnTab(0);
    EXPECT_EQ(worn(11), 0u);
    EXPECT_EQ(worn(2), 8001u);
}


// ---- Preview --------------------------------------------------------------------------

std::size_t PreviewLines(const std::string& part) {
    std::size_t n = 0;
    for (const std::string& line : MoverPreviewComponent::Journal()) n += line.find(part) != std::string::npos ? 1 : 0;
    return n;
}

TEST_F(NetCafeCoupon, ADragTurnsByEighteenAtMostAndOnlyFromOverThePreview) {
    OpenOnTab(0);
    ASSERT_NE(netCafe->GetPreviewComponent(), nullptr);
    // Lines written while the window opened must not be counted.
    MoverPreviewComponent::ClearJournal();
    // Pressed outside the preview: nothing starts.
    netCafe->OnPreviewButton(0, true, 100.0f, 100.0f);
    netCafe->SetPointerPosition(130.0f, 100.0f);
    netCafe->Update(0.016f);
    EXPECT_EQ(PreviewLines("Rotate"), 0u);
    // From here on the pointer counts as over the preview, which a press needs in order to start a
    // turn.
    Fire(movie, "onOverNetCafeCostumePreviewArea");
    netCafe->OnPreviewButton(0, true, 100.0f, 100.0f);
    // The pointer now moves through the engine's mouse, and Update picks the position up by
    // itself. The 30 pixels from 100 to 130 are cut to 18.
    VInputManagerPC::GetMouse().SetPosition(130.0f, 100.0f);
    netCafe->Update(0.016f);
    EXPECT_EQ(PreviewLines("Rotate 18"), 1u) << "a 30-pixel drag turns by 18";
    // Released anywhere: the turning stops.
    Fire(movie, "onOutNetCafeCostumePreviewArea");
    // The release comes at another place and after the pointer has left the preview, and it must
    // end the drag all the same. The mouse then moves a further 30 pixels without adding a line.
    netCafe->OnPreviewButton(0, false, 0.0f, 0.0f);
    VInputManagerPC::GetMouse().SetPosition(160.0f, 100.0f);
    netCafe->Update(0.016f);
    EXPECT_EQ(PreviewLines("Rotate"), 1u);
}

TEST_F(NetCafeCoupon, TheWheelKeepsTheDistanceWithinZeroAndTwoAndAHalf) {
    OpenOnTab(0);
    Fire(movie, "onOverNetCafeCostumePreviewArea");
    MoverPreviewComponent* preview = netCafe->GetPreviewComponent();
    ASSERT_NE(preview, nullptr);
    // The engine's wheel turns reach the preview.
    const auto turn = [](float delta) {
        // Goes through the engine's global callback and not to the window directly, so the test
        // also covers that the open window listens to it.
        VInputMouseWheelDataObject wheel(&VInputCallbacks::OnMouseWheel, delta);
        VInputCallbacks::OnMouseWheel.TriggerCallbacks(&wheel);
    };
    // Forty turns lead well past the limit, so the value must stop at 2.5 exactly. Negative turns
    // raise it and positive ones bring it down to 0.
    for (int i = 0; i < 40; ++i) turn(-120.0f);
    EXPECT_FLOAT_EQ(preview->GetZoom(), 2.5f);
    for (int i = 0; i < 40; ++i) turn(120.0f);
    EXPECT_FLOAT_EQ(preview->GetZoom(), 0.0f);
    // Away from the preview the wheel leaves it alone.
    Fire(movie, "onOutNetCafeCostumePreviewArea");
    // The zoom is at 0, and only a negative turn could move it from there; a positive one would
    // leave 0 even if it were heard.
    turn(-120.0f);
    EXPECT_FLOAT_EQ(preview->GetZoom(), 0.0f);
}

// Without a preview character (a class without one) nothing is tried on.
TEST_F(NetCafeCoupon, NothingIsTriedOnWithoutThePreviewCharacter) {
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({Classify(11, 11)});
    qmtest::LoadTableRows<TB_ITEM>({Item(1, 0, 3, 11)});
    // Class 10 has no preview character. The click finds an item of class 0, open to every class,
    // so the missing character alone is what stops it.
    me->SetClass(10);
    OpenOnTab(0);
    ASSERT_EQ(netCafe->GetPreviewCharacter(), nullptr);
    Fire(movie, "onClickNetCafePreviewItem", {Value(1.0)});
    EXPECT_TRUE(netCafe->GetTryOnList().empty());
    // The character belongs to the opening of the window, so it is closed and opened again for the
    // change of class. The same click then works, which shows that the item was not the reason.
    netCafe->Close();
    me->SetClass(1);
    OpenOnTab(0);
    ASSERT_NE(netCafe->GetPreviewCharacter(), nullptr);
    Fire(movie, "onClickNetCafePreviewItem", {Value(1.0)});
    EXPECT_EQ(netCafe->GetTryOnList(), std::vector<std::uint32_t>{1u});
}

TEST_F(NetCafeCoupon, TwoOpeningsShareOnePreviewCharacterAndTheRenderHooksReleaseAndRestoreIt) {
    // The preview character is an ordinary player object under a fixed id, which lets the test
    // look it up in the object manager.
    const std::uint32_t id = NetCafeBenefitDialog_cl::kPreviewObjectBase + 1;
    netCafe->Open(nullptr);
    CPlayer* first = g_pObjectMng->GetPlayer(id);
    ASSERT_NE(first, nullptr);
    netCafe->Close();
    // Closing hides the character and keeps the object, but gives up the preview component. The
    // next opening can therefore use the same player again with a new component.
    EXPECT_NE(first->IsStatus(0x2000), 0u) << "kept hidden";
    EXPECT_EQ(netCafe->GetPreviewComponent(), nullptr);
    netCafe->Open(nullptr);
    EXPECT_EQ(g_pObjectMng->GetPlayer(id), first) << "found again, not created twice";
    // With the window open, releasing drops the component and restoring makes it again. After
    // closing, restoring must not bring one back, or a preview would exist for a window nobody
    // sees.
    scene.ReleaseRenderTargets();
    EXPECT_EQ(netCafe->GetPreviewComponent(), nullptr);
    scene.RestoreRenderTargets();
    EXPECT_NE(netCafe->GetPreviewComponent(), nullptr);
    netCafe->Close();
    scene.ReleaseRenderTargets();
    scene.RestoreRenderTargets();
    EXPECT_EQ(netCafe->GetPreviewComponent(), nullptr) << "closed: the hooks leave it alone";
}

// ---- Mission page ---------------------------------------------------------------------

TEST_F(NetCafeCoupon, MissionProgressTable) {
    struct Case {
        std::array<std::int16_t, 5> milestones;
        std::int32_t value;
        float percent;
        int count;
    };
    // The percentage is the way from the last milestone reached to the next one: 90 between 60 and
    // 120 gives (90 - 60) / 60 = 50, not 90 / 120 = 75. `count` is the number of milestones
    // reached. Past the last one it stays at 100, and a mission with zeros only gives 0 without a
    // division by zero.
    for (const Case& c : {Case{{60, 120, 0, 0, 0}, 90, 50.0f, 1}, Case{{10, 20, 30, 40, 50}, 60, 100.0f, 5},
                          Case{{60, 120, 0, 0, 0}, 200, 100.0f, 2}, Case{{0, 0, 0, 0, 0}, 5, 0.0f, 0},
                          Case{{60, 120, 0, 0, 0}, 0, 0.0f, 0}}) {
        const auto p = NetCafeBenefitDialog_cl::GetMissionProgress(Mission(1, kCategoryBase, c.milestones), c.value);
        EXPECT_FLOAT_EQ(p.percent, c.percent) << c.value;
        EXPECT_EQ(p.count, c.count) << c.value;
    }
    // The same value is written in two ways: as hours and minutes for mission 1, 90 being 01:30,
    // and as a plain number for mission 7.
    EXPECT_EQ(NetCafeBenefitDialog_cl::GetMissionProgress(Mission(1, kCategoryBase, {60, 120, 0, 0, 0}), 90).text,
              L"01:30");
    EXPECT_EQ(NetCafeBenefitDialog_cl::GetMissionProgress(Mission(7, kCategoryBase, {60, 120, 0, 0, 0}), 90).text,
              L"90");
}

TEST_F(NetCafeCoupon, TheMonthlyMissionFollowsTheServerMonth) {
    qmtest::LoadTableRows<TB_ITEM>({Item(8100, 0), Item(8103, 0)});
    qmtest::LoadTableRows<TB_ITEM_SCRIPT>({Script(8100, L"Base"), Script(8103, L"March")});
    // The month row is found by the configured reward, 8100, and names the item that takes its
    // place. The months count from 0, so index 2 is March, the same as tm_mon below.
    TB_PC_REWARD_SYSTEM_MONTH months{};
    months.key = 8100;
    months.monthItems[2] = 8103;  // March
    qmtest::LoadTableRows<TB_PC_REWARD_SYSTEM_MONTH>({months});
    qmtest::LoadTableRows<TB_PC_REWARD_SYSTEM>({Mission(3, kCategoryBase, {60, 0, 0, 0, 0}, {8100, 0, 0, 0, 0})});
    netCafe->BuildRewardCatalogue();
    // Id of the first reward in the last list sent, or -1 if no list or row is there, so a missing
    // call cannot pass for an id.
    auto rewardId = [&] {
        const std::vector<Value> args = LastArgs("SetMissionRewardInfo");
        Value row, id;
        if (args.empty() || !args[0].GetElement(0, &row) || !row.GetMember("nId", &id)) return -1.0;
        return id.GetNumber();
    };
    CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
    // The clock is a singleton; without a valid time there is no month to choose by, and the
    // configured item is shown.
    clock.Reset();
    OpenOnTab(2);
    EXPECT_EQ(rewardId(), 8100.0) << "no date: the configured id";
    std::tm march{};
    // std::tm counts years from 1900. The middle of the month at noon stays in March whichever
    // time zone the conversion uses.
    march.tm_year = 2026 - 1900;
    march.tm_mon = 2;
    march.tm_mday = 15;
    march.tm_hour = 12;
    clock.m_bValid = true;
    clock.m_i64ServerTime = static_cast<std::int64_t>(std::mktime(&march));
    // The reward is chosen when the page is drawn, so the page has to be selected again after the
    // clock is set.
    netCafe->ChangeTab(2);
    EXPECT_EQ(rewardId(), 8103.0);
    // Leaves the clock without a date for the tests that follow.
    clock.Reset();
}

TEST_F(NetCafeCoupon, StartTimeZeroLeavesTheStartTextEmpty) {
    qmtest::LoadTableRows<TB_PC_REWARD_SYSTEM>({Mission(1, kCategoryBase, {60, 120, 0, 0, 0})});
    netCafe->BuildRewardCatalogue();
    STNetCafeMission record;
    // No start time is put into this record, only the two values below; that is the case tested.
    record.missionId = 1;
    record.missionValueB = 1800000000;
    record.missionValueC = 90;
    CNetCafeBenefitManager::GetInstance().AddOrUpdateMission(&record);
    OpenOnTab(2);
    const std::vector<Value> info = LastArgs("SetMissionInfo");
    // Argument 1 is the start text and argument 2 the end text. Only the missing start may be
    // empty, so that no date is made up out of zero.
    ASSERT_EQ(info.size(), 4u);
    EXPECT_TRUE(info[1].GetStringW().empty());
    EXPECT_FALSE(info[2].GetStringW().empty());
    const std::vector<Value> progress = LastArgs("SetMissionProgress");
    // The same figures as in MissionProgressTable, this time as the movie gets them: per cent,
    // milestones reached and text.
    ASSERT_EQ(progress.size(), 3u);
    EXPECT_EQ(progress[0].GetNumber(), 50.0);
    EXPECT_EQ(progress[1].GetNumber(), 1.0);
    EXPECT_EQ(progress[2].GetStringW(), L"01:30");
}

TEST_F(NetCafeCoupon, RefreshesWithinThreeSecondsSendOneRequest) {
    qmtest::LoadTableRows<TB_PC_REWARD_SYSTEM>({Mission(1, kCategoryBase, {60, 120, 0, 0, 0})});
    netCafe->BuildRewardCatalogue();
    OpenOnTab(2);
    // The timer is set by hand, so no real time passes. The request at 10.0 is sent, the one at
    // 12.9 comes 2.9 seconds later and is held back, and 15.9 is 5.9 seconds after the one that
    // was sent.
    timer.Set(10.0f);
    Fire(movie, "onRefreshNetCafeMission");
    timer.Set(12.9f);
    Fire(movie, "onRefreshNetCafeMission");
    EXPECT_EQ(SentCount(42, 44), 1);
    timer.Set(15.9f);
    Fire(movie, "onRefreshNetCafeMission");
    EXPECT_EQ(SentCount(42, 44), 2);
}

// A list with one record, for mission 1 and with `value` as its progress. Order and widths must
// match what the handler reads: account, a 16-bit count, then the fields of the record.
XPacket MissionList(std::uint32_t account, std::uint32_t value) {
    XPacket m(42, 44);
    m.Write<std::uint32_t>(account);
    m.Write<std::int16_t>(1);
    m.Write<std::uint32_t>(1);
    m.Write<std::uint64_t>(0);
    m.Write<std::uint64_t>(0);
    m.Write<std::uint32_t>(value);
    m.Write<std::uint64_t>(0);
    return m;
}

// The list is the log-in's account's: the character's own id is no match.
TEST_F(NetCafeCoupon, AnAnswerForAnotherAccountRedrawsAndChangesNoRecord) {
    qmtest::LoadTableRows<TB_PC_REWARD_SYSTEM>({Mission(1, kCategoryBase, {60, 120, 0, 0, 0})});
    netCafe->BuildRewardCatalogue();
    OpenOnTab(2);
    CGeneral& general = CGeneral::GetInstance();
    // The account number lives in a singleton, so the old one is kept and put back.
    const std::uint32_t savedAccount = general.m_dwAccountNumber;
    general.m_dwAccountNumber = 70001;
    UiMovie::ClearJournal();
    // The character's id in place of the account number: no record may be stored, but the page is
    // still drawn once.
    Deliver(MissionList(me->GetID(), 90));
    EXPECT_EQ(CNetCafeBenefitManager::GetInstance().FindMission(1), nullptr) << "a character id";
    EXPECT_EQ(CallCount("SetMissionProgress"), 1);
    Deliver(MissionList(70001, 90));
    // Put back before the assertion below, which could leave the test early.
    general.m_dwAccountNumber = savedAccount;
    ASSERT_NE(CNetCafeBenefitManager::GetInstance().FindMission(1), nullptr);
    EXPECT_EQ(LastArgs("SetMissionProgress").at(0).GetNumber(), 50.0);
}

// ---- Coupon ---------------------------------------------------------------------------

XPacket CouponAnswer(std::int32_t result, std::int32_t textId) {
    XPacket m(42, 33);
    m.Write<std::int32_t>(result);
    m.Write<std::int32_t>(textId);
    return m;
}

TEST_F(NetCafeCoupon, CouponAnswers) {
    struct Case {
        std::int32_t result;
        std::int32_t textId;
        std::string title;
        std::string body;
        bool closes;
    };
    // With result 0 the text is put into "Got {0}"; an id without a text row, here 123, appears as
    // "String : 123". Results 1 to 4 each have a text of their own, and an unknown one such as 5
    // repeats the title as body. Only a success closes the window, so that a refused code can be
    // corrected.
    for (const Case& c : {Case{0, 777, "Coupon OK", "Got Hat", true}, Case{0, 123, "Coupon OK", "String : 123", true},
                          Case{1, 0, "Coupon ?", "Bad code", false}, Case{2, 0, "Coupon ?", "Wrong server", false},
                          Case{3, 0, "Coupon ?", "Used", false}, Case{4, 0, "Coupon ?", "Expired", false},
                          Case{5, 0, "Coupon ?", "Coupon ?", false}}) {
        // Toggle opens only a closed window, so every round must end with it closed; the last line
        // of the loop sees to that for the refused codes.
        panel->Toggle(CouponInputDialog_cl::kWindowIndex, nullptr);
        ASSERT_TRUE(coupon->IsOpen());
        Deliver(CouponAnswer(c.result, c.textId));
        const std::string box = LastBoxCall();
        EXPECT_NE(box.find("(L\"" + c.title + "\", L\"" + c.body + "\", -1, L\"OK\""), std::string::npos) << c.result << ": " << box;
        EXPECT_EQ(coupon->IsOpen(), !c.closes) << c.result;
        if (coupon->IsOpen()) panel->Toggle(CouponInputDialog_cl::kWindowIndex, nullptr);
    }
    // Success while closed shows the box and toggles nothing.
    ASSERT_FALSE(coupon->IsOpen());
    // A toggle without looking at the state would open the window here.
    Deliver(CouponAnswer(0, 777));
    EXPECT_FALSE(coupon->IsOpen());
}

TEST_F(NetCafeCoupon, EnterGoesToTheCouponFieldAndIsConsumed) {
    panel->Toggle(CouponInputDialog_cl::kWindowIndex, nullptr);
    UiMovie::ClearJournal();
    // True tells the caller that the key has been used, so it does nothing else with it.
    EXPECT_TRUE(coupon->OnEnterKey());
    EXPECT_EQ(CallCount("EnterCouponInput"), 1);
}

TEST_F(NetCafeCoupon, OnlyPrintableCodesOfOneToTwentyOneCharactersAreSent) {
    // `sent` is the code expected in the request, or null if the input must be refused.
    struct Case {
        const char* typed;
        const char* sent;
    };
    // The second code has 22 characters and is one too long, while the last one with 21 just fits.
    // Spaces at the ends are cut off, one in the middle is refused. C3 84 is the letter Ä in
    // UTF-8; the literal is split there because "BC" would otherwise be read as part of the hex
    // number.
    for (const Case& c : {Case{"", nullptr}, Case{"ABCDEFGHIJKLMNOPQRSTUV", nullptr}, Case{"AB C", nullptr},
                          Case{"\xC3\x84" "BC", nullptr}, Case{" ABC-123 ", "ABC-123"},
                          Case{"ABCDEFGHIJKLMNOPQRSTU", "ABCDEFGHIJKLMNOPQRSTU"}}) {
        // A refused code has no value, so "-" stands in for it on both sides of the comparison.
        EXPECT_EQ(CouponInputDialog_cl::SendableCode(TextConvert::Utf8ToWide(c.typed)).value_or("-"),
                  c.sent ? c.sent : "-")
            << c.typed;
        Sent().clear();
        UiMovie::ClearJournal();
        // The same input once more through the window: what SendableCode accepts leads to one
        // request, anything else to none and to a box.
        Fire(movie, "onClickRegisterCoupon", {Value(c.typed)});
        EXPECT_EQ(SentCount(42, 33), c.sent ? 1 : 0) << c.typed;
        if (!c.sent) EXPECT_NE(LastBoxCall().find("(L\"Coupon ?\", L\"Coupon ?\", -1"), std::string::npos) << c.typed;
    }
}

}  // namespace net_cafe_coupon_windows_test

// The inventory window: its slot-model queries, the tab and page redraw over
// three frames read from the movie journal, the money texts, closing with a
// tool cursor, the expansion rows, the server's slot updates, and the
// expansion, line-up, sell and disassemble requests with their boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Combat/CMySkillList.h"
#include "Manager/COptionManager.h"
#include "GamePlugin/CDebugLog.h"
#include "LoopbackServer.h"
#include "Support/ParserSocket.h"
#include "Support/TableRows.h"
#include "Manager/CHelperManager.h"
#include "Manager/CItemCoolTimeManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "PlayMessagesFixture.h"
#include "Table/Rows/TB_AKASHIC_MAKE.h"
#include "Table/Rows/TB_AKASHIC_RECORDS.h"
#include "Table/Rows/TB_INVEN_SLOT_EXTEND.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_REPAIR.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_ITEM_TITLE_VALUE.h"
#include "Table/Rows/TB_REINFORCE.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Craft/DisAssembleRewardDlg_cl.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Shop/ShopDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/VScaleformGamePadManager.h"
#include "UI/Framework/VUserInterfaceHandler.h"
#include "UiMovie/UiMovieJournal.h"

namespace inventory_window_test {
namespace {

using playmsgtest::PlayMessagesTest;
using qmloop::Bytes;

constexpr std::uint32_t kPotion = 5001;  // stacks of 10, bag 2
constexpr std::uint32_t kCostume = 5002;  // bag 4
constexpr std::uint32_t kCashItem = 5003;  // bag 13
constexpr std::uint32_t kRoomItem = 5004;  // the cube's type 9
constexpr std::uint32_t kCard = 5005;      // a card, growth up to 50
constexpr std::uint32_t kSword = 5006;     // a worn weapon, grade 3
constexpr std::uint32_t kTicket = 5007;    // the expansion item, bag 2

const std::vector<int> kBoxes = {302, 303, 327, 328, 329, 331, 884, 885, 891, 18023, 18036};

STItemInfo Item(std::uint32_t id, std::int64_t serial, std::uint16_t count = 1) {
    STItemInfo item;
    item.itemId = static_cast<std::int32_t>(id);
    item.serial = serial;
    item.count = count;
    return item;
}

class InventoryWindow : public PlayMessagesTest {
protected:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        inventory = panel->GetDialogAs<InventoryDialog_cl>(0);
        shop = panel->GetDialogAs<ShopDialog_cl>(5);
        ASSERT_TRUE(inventory && shop);
        auto row = [](std::uint32_t key, std::uint32_t classify, std::uint16_t stack, std::uint32_t price) {
            TB_ITEM r{};
            r.key = key;
            r.classifyId = classify;
            r.stackLimit = stack;
            r.sellPrice = price;
            r.scriptId = key;
            return r;
        };
        TB_ITEM sword = row(kSword, 6, 1, 100);
        sword.grade = 3;     // grade
        sword.maxDurability = 100;  // maximum durability
        sword.itemLevel = 7;        // its tb_Item_Repair row
        qmtest::LoadTableRows<TB_ITEM>({row(kPotion, 1, 10, 10), row(kCostume, 2, 1, 20), row(kCashItem, 3, 1, 30),
                                        row(kRoomItem, 4, 5, 0), row(kCard, 5, 1, 0), sword,
                                        row(kTicket, 1, 10, 0)});
        auto classify = [](std::uint32_t key, std::uint8_t type, std::uint8_t kind, std::uint8_t part) {
            TB_ITEM_CLASSIFY r{};
            r.key = key;
            r.inventoryType = type;
            r.subKind = kind;
            r.equipSlot = part;
            return r;
        };
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({classify(1, 0, 0, 0), classify(2, 2, 0, 0), classify(3, 13, 0, 0),
                                                 classify(4, 9, 0, 0), classify(5, 0, 5, 0), classify(6, 0, 0, 1)});
        TB_ITEM_SCRIPT ticketName{};
        ticketName.key = kTicket;
        ticketName.markedText = L"Bag Ticket";
        TB_ITEM_SCRIPT potionName{};
        potionName.key = kPotion;
        potionName.markedText = L"Potion";
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({ticketName, potionName});
        TB_AKASHIC_RECORDS card{};
        card.key = kCard;
        card.maxExp = 50;  // maximum growth
        qmtest::LoadTableRows<TB_AKASHIC_RECORDS>({card});
        std::vector<TB_UI_POPUP> popups;
        for (int id : kBoxes) {
            TB_UI_POPUP popup{};
            popup.key = static_cast<std::uint16_t>(id);
            popup.titleTextId = 1;
            popup.bodyTextId = 7100;
            popups.push_back(popup);
        }
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(1, L"Confirm"), uitest::TextRow(7100, L"Sell for {0}")});
        // Fresh bags of no slots, as before the server announces them.
        inventory->ResetSlots();
        for (int bag : {2, 4, 13}) inventory->GetBag(bag)->SetOpenSlots(0, 0, false);
        CItemCoolTimeManager::GetInstance().Clear();
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        CPacketParser::GetInstance().GetSocket().m_SentRequests.clear();
        UiMovie::ClearJournal();
    }
    void TearDown() override {
        qmtest::ResetParserSocket();
        server.Stop();
        UIManager::GetInstance().GetInputHandler().SetMouseCursorType(0, false);
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
        qmtest::LoadTableRows<TB_AKASHIC_RECORDS>({});
        qmtest::LoadTableRows<TB_ITEM_REPAIR>({});
        qmtest::LoadTableRows<TB_INVEN_SLOT_EXTEND>({});
        PlayMessagesTest::TearDown();
    }
    void BindMovies() {
        ASSERT_TRUE(panel->LoadDialogSubMovies(0) || panel->GetDialog(0)->IsLoaded());
        VScaleformMovieInstance* movie = panel->GetMovieInstance();
        ASSERT_NE(movie, nullptr);
        UiMovie::FireExternalInterface(movie, "onLoadInven", {UiMovie::AddClip(UiMovie::Root(movie), "onLoadInven")});
        UiMovie::FireExternalInterface(movie, "onLoadIconManager",
                                       {UiMovie::AddClip(UiMovie::Root(movie), "IconManager")});
    }
    void Fire(const char* name, std::initializer_list<Scaleform::GFx::Value> args) {
        UiMovie::FireExternalInterface(panel->GetMovieInstance(), name, args);
    }
    static std::size_t CallCount(const char* function) {
        return UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, function).size();
    }
    static std::vector<UiMovie::JournalEntry> Calls(const char* function) {
        return UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, function);
    }
    static std::vector<std::pair<std::uint8_t, std::uint8_t>>& Sent() {
        return CPacketParser::GetInstance().GetSocket().m_SentRequests;
    }
    static MessageBoxDialog_cl* Box() { return UIManager::GetInstance().GetMessageBox(); }
    static std::string LastBoxText() {
        const auto calls = UiMovie::Calls(uitest::MessageBoxHostMovie(), "OpenMessageBox");
        return calls.empty() ? std::string() : calls.back().text;
    }
    // The bodies (main, sub, fields) the server received, after waiting for n.
    std::vector<Bytes> Received(std::size_t n) {
        (void)server.WaitForFrames(n, 3000);
        std::vector<Bytes> out;
        for (const qmloop::ReceivedFrame& f : server.GetFrames()) out.push_back(f.body);
        return out;
    }
    qmloop::LoopbackServer server;
    void Frame() { inventory->Update(0.016f); }

    InGamePanel_cl* panel = nullptr;
    InventoryDialog_cl* inventory = nullptr;
    ShopDialog_cl* shop = nullptr;
};

// ---- slot model ---------------------------------------------------------------------

TEST_F(InventoryWindow, TheSlotModelQueries) {
    inventory->SetBagSlotInfo(2, 12, 48);
    inventory->SetBagSlotInfo(4, 12, 150);
    inventory->SetBagSlotInfo(13, 4, 48);
    // Bag 2 full except positions 5, 9 and 40.
    for (int position = 0; position < 48; ++position)
        if (position != 5 && position != 9 && position != 40)
            ASSERT_TRUE(inventory->SetSlotItem(2, position, Item(kPotion, 100 + position, 10)));
    EXPECT_EQ(inventory->FindEmptySlot(2, 3), 40);
    EXPECT_EQ(inventory->FindEmptySlot(2, 4), -1);
    EXPECT_EQ(inventory->FindEmptySlot(2, 0), -1);
    EXPECT_EQ(inventory->FindEmptySlot(7, 1), -1);
    inventory->SetSlotItem(2, 40, Item(kPotion, 400, 1));
    EXPECT_EQ(inventory->FindEmptySlot(2, 3), -1) << "two empty positions left";

    // Stacks: a growth value never stacks; a stack that becomes exactly full does.
    STItemInfo grown = Item(kPotion, 500, 3);
    grown.value32 = 1;
    inventory->SetSlotItem(2, 5, grown);
    inventory->SetSlotItem(2, 9, Item(kPotion, 501, 7));
    EXPECT_EQ(inventory->FindStackableSlot(2, kPotion, 3), 9);
    EXPECT_EQ(inventory->FindStackableSlot(2, kPotion, 4), 40);
    EXPECT_EQ(inventory->FindStackableSlot(2, kPotion, 10), -1);

    // The page index of the movie: index 7 on page 2 of bag 4 is position 103.
    ASSERT_TRUE(inventory->SetSlotItem(4, 103, Item(kCostume, 600)));
    BindMovies();
    inventory->Open(nullptr);
    Fire("InvenChangeTab", {2.0});
    inventory->ShowTab(1, 1, 0, 2);
    ASSERT_NE(inventory->GetSlotOnPage(7), nullptr);
    EXPECT_EQ(inventory->GetSlotOnPage(7)->GetItemData().serial, 600);
    EXPECT_EQ(inventory->GetSlotOnPage(8), nullptr);

    // A fitting stack makes room even with the bag full; a record that needs
    // a slot does not; the last failing place is told.
    const STItemInfo fits[] = {Item(kPotion, 0, 3)};
    EXPECT_EQ(inventory->CheckRoomForItems(fits, true), 1);
    EXPECT_EQ(inventory->CheckRoomForItems(fits, false), 2);
    const STItemInfo twoBags[] = {Item(kPotion, 0, 10), Item(kCashItem, 0, 1), Item(kCashItem, 0, 1),
                                  Item(kCashItem, 0, 1), Item(kCashItem, 0, 1)};
    for (int position = 0; position < 48; ++position) inventory->SetSlotItem(13, position, Item(kCashItem, 700 + position));
    EXPECT_EQ(inventory->CheckRoomForItems(twoBags, false), 13);

    // Items of the cube inventory's type count 0.
    inventory->SetSlotItem(4, 0, Item(kRoomItem, 800, 5));
    EXPECT_EQ(inventory->GetItemCount(kRoomItem), 0);
    EXPECT_EQ(inventory->GetItemCount(kCostume), 1);

    // 450 occupied slots collect 400.
    inventory->SetBagSlotInfo(4, 12, 450);
    for (int position = 0; position < 450; ++position) inventory->SetSlotItem(4, position, Item(kCostume, 1000 + position));
    std::vector<STItemInfo> out(450);
    EXPECT_EQ(inventory->CollectBagItems(4, out), 400);
    EXPECT_EQ(out[399].serial, 1399);
}

TEST_F(InventoryWindow, TheCardSlotOfAnItemAndTheRepairTotal) {
    inventory->SetBagSlotInfo(2, 12, 48);
    struct Case {
        const char* name;
        std::vector<std::uint32_t> growths;
        std::int64_t found;  // the serial, 0: none
    };
    const Case cases[] = {
        {"the most growth of 30 and 50 below the maximum", {30, 40}, 2},
        {"growth 0 only: none", {0, 0}, 0},
        {"a full card at once", {10, 50, 20}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        inventory->ClearBag(2);
        for (std::size_t i = 0; i < c.growths.size(); ++i) {
            STItemInfo card = Item(kCard, static_cast<std::int64_t>(i + 1));
            card.value32 = c.growths[i];
            inventory->SetSlotItem(2, static_cast<int>(i), card);
        }
        VUserInterfaceItem* slot = inventory->FindCardSlotByItemID(kCard);
        EXPECT_EQ(slot ? slot->GetItemData().serial : 0, c.found);
    }

    // Repair: the level factor 1.5, the durability factor 3 and the grade
    // factor 0.7 of the NPC-shop triple of part group 1, truncated: 3.
    auto repair = [](std::uint32_t key, float level, float durability, float grade) {
        TB_ITEM_REPAIR r{};
        r.key = key;
        r.part1ShopFactors[0] = level;
        r.part1ShopFactors[1] = durability;
        r.part1ShopFactors[2] = grade;
        r.part1ToolFactors[0] = r.part1ToolFactors[1] = r.part1ToolFactors[2] = 100.0f;  // the inventory triple is not used
        return r;
    };
    qmtest::LoadTableRows<TB_ITEM_REPAIR>({repair(7, 1.5f, 0, 0), repair(40, 0, 3.0f, 0), repair(3, 0, 0, 0.7f)});
    inventory->ClearBag(2);
    STItemInfo worn = Item(kSword, 9);
    worn.durability = 40;
    inventory->SetSlotItem(2, 0, worn);
    STItemInfo whole = Item(kSword, 10);
    whole.durability = 100;
    inventory->SetSlotItem(2, 1, whole);
    EXPECT_EQ(inventory->GetRepairCostTotal(), 3);
}

// ---- window over the movie journal -----------------------------------------------

TEST_F(InventoryWindow, ATabChangeRedrawsInThreeFramesAndTheSamePageOnlyDraws) {
    BindMovies();
    inventory->SetBagSlotInfo(2, 4, 48);
    inventory->SetBagSlotInfo(4, 4, 48);
    // The first Open since creation does not redraw through the tabs.
    inventory->Open(nullptr);
    EXPECT_FALSE(inventory->IsShowActive());
    EXPECT_EQ(CallCount("SetInvenText"), 1u);
    inventory->SetSlotItem(2, 0, Item(kPotion, 1));
    inventory->SetSlotItem(2, 1, Item(kPotion, 2));
    inventory->SetSlotItem(4, 3, Item(kCostume, 3));
    UiMovie::ClearJournal();

    Fire("InvenChangeTab", {2.0});
    EXPECT_EQ(inventory->GetCurrentBag(), 4);
    Frame();
    EXPECT_EQ(CallCount("UpdateSlotInfo"), 2u) << "frame 1 clears both drawn icons";
    EXPECT_EQ(CallCount("SetSlotExpand"), 0u);
    UiMovie::ClearJournal();
    Frame();
    EXPECT_EQ(CallCount("UpdateSlotInfo"), 1u) << "frame 2 draws the page of bag 4";
    EXPECT_EQ(CallCount("SetSlotExpand"), 0u);
    UiMovie::ClearJournal();
    Frame();
    EXPECT_EQ(CallCount("UpdateSlotInfo"), 0u);
    for (const char* f : {"SetSlotExpand", "SetSlotExpandText", "SetSlotExpandIcon", "SetSlotExpandColorEnabled"})
        EXPECT_EQ(CallCount(f), 1u) << f;
    EXPECT_FALSE(inventory->IsShowActive());

    // The same tab and page again: the page is drawn, nothing cleared.
    UiMovie::ClearJournal();
    inventory->ShowTab(1, 1, 0, 0);
    Frame();
    EXPECT_EQ(CallCount("UpdateSlotInfo"), 1u);
    Frame();
    EXPECT_EQ(CallCount("SetSlotExpand"), 1u);

    // Later Opens force the full redraw.
    inventory->Close();
    inventory->Open(nullptr);
    EXPECT_TRUE(inventory->IsShowActive());
    EXPECT_TRUE(inventory->GetShowPhase() & InventoryDialog_cl::kShowReset);
}

TEST_F(InventoryWindow, TheRefreshWaitsForTheOpenWindowAndMarksAtMostTenSlotsAFrame) {
    BindMovies();
    inventory->SetBagSlotInfo(2, 12, 48);
    for (int position = 0; position < 25; ++position) inventory->SetSlotItem(2, position, Item(kPotion, position + 1));
    inventory->RequestSlotRefresh(false);
    EXPECT_FALSE(inventory->IsRefreshPending()) << "closed and not forced: ignored";
    inventory->RequestSlotRefresh(true);
    EXPECT_TRUE(inventory->IsRefreshPending());
    Frame();
    EXPECT_EQ(CallCount("SetSlotCompareMark"), 0u) << "waits for the open";
    inventory->Open(nullptr);
    UiMovie::ClearJournal();
    Frame();
    EXPECT_EQ(CallCount("SetSlotCompareMark"), 10u);
    Frame();
    EXPECT_EQ(CallCount("SetSlotCompareMark"), 20u);
    Frame();
    EXPECT_EQ(CallCount("SetSlotCompareMark"), 25u);
    // The walk passes the page's empty positions, ten a frame, to its end.
    EXPECT_TRUE(inventory->IsRefreshPending());
    Frame();
    Frame();
    EXPECT_FALSE(inventory->IsRefreshPending());
}

TEST_F(InventoryWindow, TheCompareStateWeighsTitlesAndReinforcementAgainstTheWornItem) {
    constexpr std::uint32_t kBracer = 5008;  // defence, part 151
    constexpr std::uint32_t kOtherSword = 5009;  // class 5 only
    constexpr std::uint32_t kOwnSword = 5010;    // class 3 only: the player's
    constexpr std::uint32_t kGreaves = 5011;     // defence, part 161, nothing worn there
    constexpr std::uint32_t kHat = 5012;         // part 12: neither value compared
    TB_ITEM sword{};
    sword.key = kSword;
    sword.classifyId = 6;
    sword.stackLimit = 1;
    sword.reinforceId = 40;  // reinforce row
    TB_ITEM bracer = sword;
    bracer.key = kBracer;
    bracer.classifyId = 7;
    TB_ITEM other = sword;
    other.key = kOtherSword;
    other.itemClass = 5;
    TB_ITEM own = sword;
    own.key = kOwnSword;
    own.itemClass = 3;
    TB_ITEM greaves = sword;
    greaves.key = kGreaves;
    greaves.classifyId = 8;
    TB_ITEM hat = sword;
    hat.key = kHat;
    hat.classifyId = 9;
    qmtest::LoadTableRows<TB_ITEM>({sword, bracer, other, own, greaves, hat});
    TB_ITEM_CLASSIFY attack{}, defence{}, legs{}, head{};
    attack.key = 6, attack.equipSlot = 1;
    defence.key = 7, defence.equipSlot = 151;
    legs.key = 8, legs.equipSlot = 161;
    head.key = 9, head.equipSlot = 12;
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({attack, defence, legs, head});
    // The three flag bytes before the kinds hold kind numbers, and the
    // kinds (32-bit) come before the values (16-bit): a reader of a
    // neighbour column takes another kind or value.
    auto title = [](std::uint32_t key, std::uint32_t kind, std::int16_t value) {
        TB_ITEM_TITLE_VALUE r{};
        r.key = key;
        r.nameTextId = 9000;
        r.optionFlags[0] = 78, r.optionFlags[1] = 76, r.optionFlags[2] = 79;
        r.optionKinds[0] = kind;
        r.optionValues[0] = value;
        return r;
    };
    // 77 and 79 add a per cent, 76 and 78 a flat value; the first of the
    // three options of the value's kinds counts.
    TB_ITEM_TITLE_VALUE secondOption = title(6, 0, 0);
    secondOption.optionKinds[1] = 77, secondOption.optionValues[1] = 10;
    TB_ITEM_TITLE_VALUE flatFirst = title(7, 76, 5);
    flatFirst.optionKinds[1] = 77, flatFirst.optionValues[1] = 50;
    qmtest::LoadTableRows<TB_ITEM_TITLE_VALUE>({title(1, 77, 10), title(2, 76, 5), title(3, 79, 10), title(4, 78, 5),
                                                title(5, 79, 50), secondOption, flatFirst});
    TB_REINFORCE reinforce{};
    reinforce.key = 40;
    reinforce.statIncrease[1] = 20.0f;  // level 2: +20 %
    reinforce.statIncrease[0] = 5.0f;    // level 1: +5 %
    reinforce.etherCost[1] = 55;         // the step's costs are no per cent
    reinforce.etherCost[2] = 60;
    qmtest::LoadTableRows<TB_REINFORCE>({reinforce});
    auto* equipment = panel->GetDialogAs<EquipmentDialog_cl>(1);
    ASSERT_NE(equipment, nullptr);
    me().SetClass(3);
    // Worn: attack 100 on the weapon, defence 100 on the bracer's part.
    STItemInfo wornSword = Item(kSword, 90);
    wornSword.valueA = 100;
    STItemInfo wornBracer = Item(kBracer, 91);
    wornBracer.valueB = 100;
    ASSERT_TRUE(equipment->SetItem(1, EquipmentDialog_cl::GetGearIndexByPart(1), wornSword));
    ASSERT_TRUE(equipment->SetItem(1, EquipmentDialog_cl::GetGearIndexByPart(151), wornBracer));
    inventory->SetBagSlotInfo(2, 4, 48);
    struct CompareCase {
        const char* name;
        std::uint32_t id;
        std::uint32_t attack, defence, titleValue;
        std::uint8_t upgrade;
        int state;  // 1 equal, 2 better, 3 worse, 0 none
    };
    const CompareCase cases[] = {
        {"attack 100 +10 % (kind 77)", kSword, 100, 0, 1, 0, 2},
        {"attack 94 +5 (kind 76)", kSword, 94, 0, 2, 0, 3},
        {"attack 95 +5 (kind 76)", kSword, 95, 0, 2, 0, 1},
        {"attack 100 with a defence title", kSword, 100, 0, 3, 0, 1},
        {"defence 92 +10 % (kind 79), the 9.2 truncated", kBracer, 0, 92, 3, 0, 2},
        {"defence 91 +10 % (kind 79), the 9.1 truncated", kBracer, 0, 91, 3, 0, 1},
        {"defence 94 +5 (kind 78)", kBracer, 0, 94, 4, 0, 3},
        {"attack 90 reinforced to level 2", kSword, 90, 0, 0, 2, 2},
        {"attack 80 reinforced to level 2", kSword, 80, 0, 0, 2, 3},
        {"another class's weapon", kOtherSword, 500, 0, 0, 0, 0},
        {"the player's own class's weapon", kOwnSword, 500, 0, 0, 0, 2},
        {"a per cent title in the second option", kSword, 100, 0, 6, 0, 2},
        {"the first option of the kinds counts: +5 before +50 %", kSword, 95, 0, 7, 0, 1},
        {"defence 90 reinforced to level 2", kBracer, 0, 90, 0, 2, 2},
        {"defence 80 reinforced to level 2", kBracer, 0, 80, 0, 2, 3},
        {"nothing worn on the part: defence 10 against 0", kGreaves, 0, 10, 0, 0, 2},
        {"nothing worn, defence 0: a flat title adds nothing to 0", kGreaves, 0, 0, 4, 0, 1},
        {"a part that compares neither value", kHat, 100, 100, 0, 0, 0},
    };
    int position = 0;
    for (const CompareCase& c : cases) {
        STItemInfo item = Item(c.id, 100 + position);
        item.valueA = c.attack;
        item.valueB = c.defence;
        item.valueC = c.titleValue;
        item.upgrade = c.upgrade;
        inventory->SetSlotItem(2, position, item);
        const VUserInterfaceItem* slot = inventory->GetSlot(2, position);
        ASSERT_NE(slot, nullptr) << c.name;
        EXPECT_EQ(inventory->ComputeCompareState(*slot), c.state) << c.name;
        ++position;
    }
    // The worn item's own title counts too: the worn sword at 100 +10 % is
    // better than an attack of 105.
    wornSword.valueC = 1;
    ASSERT_TRUE(equipment->SetItem(1, EquipmentDialog_cl::GetGearIndexByPart(1), wornSword));
    STItemInfo weaker = Item(kSword, 200);
    weaker.valueA = 105;
    inventory->SetSlotItem(2, position, weaker);
    ASSERT_NE(inventory->GetSlot(2, position), nullptr);
    EXPECT_EQ(inventory->ComputeCompareState(*inventory->GetSlot(2, position)), 3);
    (void)equipment->RemoveItem(1, EquipmentDialog_cl::GetGearIndexByPart(1));
    (void)equipment->RemoveItem(1, EquipmentDialog_cl::GetGearIndexByPart(151));
    qmtest::LoadTableRows<TB_ITEM_TITLE_VALUE>({});
    qmtest::LoadTableRows<TB_REINFORCE>({});
}

TEST_F(InventoryWindow, MoneyTextsAndClosingWithAToolCursor) {
    BindMovies();
    inventory->SetCash(1234);
    inventory->SetMoney(-5);
    EXPECT_EQ(CallCount("SetCash"), 0u) << "not opened yet";
    inventory->Open(nullptr);
    ASSERT_EQ(Calls("SetCash").size(), 1u);
    EXPECT_EQ(Calls("SetCash")[0].Arg(0).GetString(), std::string("1234"));
    EXPECT_EQ(Calls("SetMoney")[0].Arg(0).GetString(), std::string("-5"));
    inventory->SetMoney(5000000000LL);
    EXPECT_EQ(Calls("SetMoney").back().Arg(0).GetString(), std::string("5000000000"));

    struct Case {
        const char* name;
        int cursor;
        bool boxClosed;
    };
    for (const Case& c : {Case{"a tool cursor closes the box", 2, true}, Case{"the normal cursor leaves it", 0, false}}) {
        SCOPED_TRACE(c.name);
        inventory->Open(nullptr);
        inventory->SetToolActive(true);
        Box()->ShowMessageBox(18023, 18023, nullptr);
        ASSERT_TRUE(Box()->IsMessageBoxOpen(18023));
        UIManager::GetInstance().GetInputHandler().SetMouseCursorType(c.cursor, false);
        inventory->Close();
        EXPECT_EQ(Box()->IsMessageBoxOpen(18023), !c.boxClosed);
        EXPECT_EQ(UIManager::GetInstance().GetInputHandler().GetCurrentCursor(), 0);
        EXPECT_EQ(inventory->IsToolActive(), !c.boxClosed);
        if (Box()->IsMessageBoxOpen(18023)) Box()->CloseCurrentMessageBox();
    }
}

TEST_F(InventoryWindow, TheExpansionRowsOfAPage) {
    BindMovies();
    std::vector<TB_INVEN_SLOT_EXTEND> rows;
    for (int key = 0; key < 8; ++key) {
        TB_INVEN_SLOT_EXTEND r{};
        r.key = static_cast<std::uint8_t>(key);
        r.group1Level = static_cast<std::uint8_t>(10 + key);  // tab 0's required level
        r.group3Level = static_cast<std::uint8_t>(20 + key);  // tab 1's
        r.group2Level = static_cast<std::uint8_t>(30 + key);  // tab 2's
        rows.push_back(r);
    }
    qmtest::LoadTableRows<TB_INVEN_SLOT_EXTEND>(rows);
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(339, L"Lv {0}")});
    inventory->Open(nullptr);
    UiMovie::ClearJournal();
    inventory->RefreshSlotExpandRows();
    // Page 0 of tab 0: keys 1 and 0 in rows 3 and 2; rows 1 and 0 blank.
    auto texts = Calls("SetSlotExpandText");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].Arg(0).GetStringW(), std::wstring(L"Lv 11"));
    EXPECT_EQ(texts[0].Arg(1).GetStringW(), std::wstring(L"Lv 10"));
    EXPECT_EQ(texts[0].Arg(2).GetStringW(), std::wstring());
    EXPECT_EQ(texts[0].Arg(3).GetStringW(), std::wstring());
    // Tab 2 first shows a row on page 7 (key 0 in row 3).
    Fire("InvenChangeTab", {3.0});
    for (int page = 0; page < 8; ++page) {
        inventory->ShowTab(2, 2, 0, page);
        UiMovie::ClearJournal();
        inventory->RefreshSlotExpandRows();
        const auto row = Calls("SetSlotExpandText");
        ASSERT_EQ(row.size(), 1u);
        EXPECT_EQ(row[0].Arg(0).GetStringW(), page == 7 ? std::wstring(L"Lv 30") : std::wstring()) << page;
    }
}

// ---- updates from the server --------------------------------------------------------

TEST_F(InventoryWindow, UpdatesOfTheServer) {
    inventory->SetBagSlotInfo(2, 4, 48);
    inventory->SetBagSlotInfo(4, 4, 48);
    inventory->SetBagSlotInfo(13, 4, 48);
    // Beyond the bag: logged, nothing changed.
    EXPECT_FALSE(inventory->AddItem(2, 60, Item(kPotion, 1), false));
    EXPECT_EQ(LogCount("AddItem - Invalid Slot Pos 60 / 48"), 1);
    EXPECT_EQ(inventory->GetItemSlot(2, 60), nullptr);
    // A bag-13 item lights the third tab's mark and marks neither bag's
    // help entry (18 the common bag's, 19 the costume bag's).
    CHelperManager& helper = CHelperManager::GetInstance();
    helper.Init();  // no category asked for yet
    ASSERT_TRUE(inventory->AddItem(13, 0, Item(kCashItem, 2), false));
    EXPECT_EQ(inventory->GetTabNewMarks(), 4u);
    EXPECT_TRUE(inventory->IsNewSlot(13, 0));
    EXPECT_FALSE(helper.IsHelperDone(18));
    EXPECT_FALSE(helper.IsHelperDone(19));
    ASSERT_TRUE(inventory->AddItem(2, 1, Item(kPotion, 5), false));
    EXPECT_TRUE(helper.IsHelperDone(18)) << "a common-bag item marks its entry";
    EXPECT_FALSE(helper.IsHelperDone(19));
    inventory->RemoveItem(2, 1, false);
    // A rising count sets the new mark, a falling one does not.
    inventory->SetSlotItem(2, 3, Item(kPotion, 3, 3));
    EXPECT_FALSE(inventory->IsNewSlot(2, 3));
    inventory->SetSlotCount(2, 3, 5, 0);
    EXPECT_TRUE(inventory->IsNewSlot(2, 3));
    inventory->SetSlotItem(2, 4, Item(kPotion, 4, 5));
    inventory->SetSlotCount(2, 4, 3, 0);
    EXPECT_FALSE(inventory->IsNewSlot(2, 4));
    EXPECT_EQ(inventory->GetItemSlot(2, 4)->count, 3);

    // Counter B (the restore count) falling by 2: text 18063 with the name
    // and 2, the icon effect; the same update again writes nothing, also
    // for the last counter, which is kept now.
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(18063, L"{0} lost {1}"), uitest::TextRow(18062, L"{0} -{1}")});
    STItemInfo counted = Item(kPotion, 9, 1);
    counted.flagE = 5;
    counted.flagI = 4;
    inventory->SetSlotItem(2, 9, counted);
    STItemSlotInfo update;
    update.pos = {2, 9};
    update.item = counted;
    update.item.flagE = 3;
    update.item.flagI = 4;
    chat()->ClearLines();
    ASSERT_TRUE(inventory->UpdateItem(update));
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0].text, L"Potion lost 2");
    ASSERT_TRUE(inventory->UpdateItem(update));
    EXPECT_EQ(Lines().size(), 1u) << "the same update again";
    update.item.flagI = 2;
    ASSERT_TRUE(inventory->UpdateItem(update));
    ASSERT_EQ(Lines().size(), 2u);
    ASSERT_TRUE(inventory->UpdateItem(update));
    EXPECT_EQ(Lines().size(), 2u) << "the last counter is stored too";

    // A swap answer: the source is emptied, refilled with the target's old
    // record, then the target takes the moved record.
    inventory->SetSlotItem(2, 20, Item(kPotion, 20));
    inventory->SetSlotItem(2, 21, Item(kPotion, 21));
    STItemInfo moved;
    inventory->ApplyItemMove(2, 20, kPotion, 2, 21, kPotion, moved);
    inventory->ApplyItemMoveToSlot(2, 21, moved);
    EXPECT_EQ(inventory->GetItemSlot(2, 20)->serial, 21);
    EXPECT_EQ(inventory->GetItemSlot(2, 21)->serial, 20);
}

// A new item marks helper entries 15, 16 and 17 done, and the entry of its
// bag (18 the common bag, 19 the costume bag, none for the cash bag); its
// classify row picks at most one help pop-up, the first rule that holds:
// part 200, kind 51, part 2, parts 101 to 110, a card-making material while
// pop-up 500 is not shown yet, kind 5, category 24 with sub-category 12,
// category 24 with another sub-category than 11 and 12.
TEST_F(InventoryWindow, ANewItemMarksItsHelperEntriesAndAsksTheFirstHelpPopUpThatHolds) {
    struct Case {
        const char* name;
        int bag;
        std::uint8_t part, kind, category, subCategory;
        bool material;
        bool materialShown;  // pop-up 500 shown before
        std::vector<int> popups;
        std::vector<int> bagEntries;  // 18, 19 done
    };
    const Case cases[] = {
        {"a quick-slot item (part 200) before kind 51", 2, 200, 51, 0, 0, false, false, {100}, {18}},
        {"kind 51", 2, 0, 51, 0, 0, false, false, {403}, {18}},
        {"part 2", 2, 2, 0, 0, 0, false, false, {401}, {18}},
        {"part 105", 4, 105, 0, 0, 0, false, false, {402}, {19}},
        {"part 111", 4, 111, 0, 0, 0, false, false, {}, {19}},
        {"a card-making material before kind 5", 2, 0, 5, 0, 0, true, false, {500}, {18}},
        {"a material once 500 was shown: kind 5", 2, 0, 5, 0, 0, true, true, {501}, {18}},
        {"a material once 500 was shown, nothing else", 2, 0, 0, 0, 0, true, true, {}, {18}},
        {"category 24, sub-category 12", 13, 0, 0, 24, 12, false, false, {306}, {}},
        {"category 24, sub-category 3", 13, 0, 0, 24, 3, false, false, {305}, {}},
        {"category 24, sub-category 11", 13, 0, 0, 24, 11, false, false, {}, {}},
        {"sub-category 12 of another category", 2, 0, 0, 23, 12, false, false, {}, {18}},
    };
    constexpr std::uint32_t kNew = 5100;
    inventory->SetBagSlotInfo(2, 4, 48);
    inventory->SetBagSlotInfo(4, 4, 48);
    inventory->SetBagSlotInfo(13, 4, 48);
    CHelperManager& helper = CHelperManager::GetInstance();
    int position = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TB_ITEM item{};
        item.key = kNew;
        item.classifyId = 50;
        item.stackLimit = 1;
        item.scriptId = kNew;
        qmtest::LoadTableRows<TB_ITEM>({item});
        TB_ITEM_CLASSIFY classify{};
        classify.key = 50;
        classify.equipSlot = c.part;
        classify.subKind = c.kind;
        classify.itemKind = c.category;
        classify.category = c.subCategory;
        classify.inventoryType = static_cast<std::uint8_t>(c.bag == 2 ? 0 : c.bag);
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({classify});
        TB_AKASHIC_MAKE make{};
        make.key = 1;
        make.hiddenResultCardId = c.material ? kNew : 0;  // the second material
        qmtest::LoadTableRows<TB_AKASHIC_MAKE>({make});
        helper.Init();
        helper.ReloadHelpPopupData();
        if (c.materialShown) helper.ShowHelpPopup(500);
        helper.ClearAskedHelpPopups();
        ASSERT_TRUE(inventory->AddItem(c.bag, position, Item(kNew, 300 + position), false));
        EXPECT_EQ(helper.GetAskedHelpPopups(), c.popups);
        for (int popup : c.popups) EXPECT_TRUE(helper.IsHelpPopupDone(popup)) << popup;
        for (int entry : {15, 16, 17}) EXPECT_TRUE(helper.IsHelperDone(entry)) << entry;
        for (int entry : {18, 19}) {
            const bool done = std::find(c.bagEntries.begin(), c.bagEntries.end(), entry) != c.bagEntries.end();
            EXPECT_EQ(helper.IsHelperDone(entry), done) << entry;
        }
        ++position;
    }
    qmtest::LoadTableRows<TB_AKASHIC_MAKE>({});
    helper.ClearAskedHelpPopups();
    helper.ReloadHelpPopupData();
    helper.Init();
}

TEST_F(InventoryWindow, TheLastStackOfAQuickSlotItemClearsItsSlot) {
    inventory->SetBagSlotInfo(2, 4, 48);
    inventory->SetSlotItem(2, 0, Item(kPotion, 31, 4));
    inventory->SetSlotItem(2, 1, Item(kPotion, 32, 2));
    CMySkillList& skills = CMySkillList::GetInstance();
    skills.SetItemQuickSlot(2, 31, kPotion);
    // One of two stacks: the bar is only refreshed, nothing is sent.
    server.ClearFrames();
    Sent().clear();
    inventory->RemoveItem(2, 0, true);
    EXPECT_TRUE(Sent().empty());
    // The last one: the slot leaves the bar through the server, the other
    // three (empty) unchanged.
    inventory->RemoveItem(2, 1, true);
    const std::vector<Bytes> frames = Received(1);
    ASSERT_EQ(frames.size(), 1u);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(std::pair(frames[0][0], frames[0][1]), Sent()[0]);
    ASSERT_EQ(frames[0].size(), 2u + 16u);
    EXPECT_EQ(Bytes(frames[0].begin() + 2, frames[0].end()), Bytes(16, 0)) << "all four item slots empty";
    skills.SetItemQuickSlot(2, 0, 0);
}

// Emptying a slot with the quick-slot update: the first of the four item
// quick slots that holds the item leaves the bar through the server (the
// four ids sent, the emptied one and any item no bag holds any more as 0)
// once no bag holds the item; while another stack is left, or without the
// update, or for an item on no quick slot, nothing is sent.
TEST_F(InventoryWindow, RemovingAStackClearsTheFirstQuickSlotOfItsItemOnlyWhenItWasTheLast) {
    struct Stack {
        int bag, position;
        std::uint32_t id;
    };
    struct Case {
        const char* name;
        std::vector<Stack> stacks;
        std::uint32_t bar[4];     // the item quick slots 41 to 44
        Stack removed;
        bool update;
        std::vector<std::uint32_t> sent;  // the four ids sent; empty: nothing sent
    };
    const Case cases[] = {
        {"the last stack, on the third slot", {{2, 0, kPotion}}, {0, 0, kPotion, 0}, {2, 0, kPotion}, true, {0, 0, 0, 0}},
        {"one of two stacks", {{2, 0, kPotion}, {2, 1, kPotion}}, {0, 0, kPotion, 0}, {2, 0, kPotion}, true, {}},
        {"the last stack without the update", {{2, 0, kPotion}}, {0, 0, kPotion, 0}, {2, 0, kPotion}, false, {}},
        {"the last stack beside another item", {{2, 0, kPotion}, {2, 5, kTicket}}, {kTicket, 0, kPotion, 0},
         {2, 0, kPotion}, true, {kTicket, 0, 0, 0}},
        {"an item on no quick slot", {{2, 0, kPotion}, {2, 5, kTicket}}, {kTicket, 0, 0, 0}, {2, 0, kPotion}, true, {}},
        {"the last stack of bag 13", {{13, 0, kCashItem}, {2, 5, kTicket}}, {0, kCashItem, kTicket, 0},
         {13, 0, kCashItem}, true, {0, 0, kTicket, 0}},
        {"the other stack in the costume bag", {{2, 0, kPotion}, {4, 3, kPotion}}, {kPotion, 0, 0, 0}, {2, 0, kPotion},
         true, {}},
    };
    for (int bag : {2, 4, 13}) inventory->SetBagSlotInfo(bag, 4, 48);
    CMySkillList& skills = CMySkillList::GetInstance();
    std::int64_t serial = 400;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Stack& stack : c.stacks)
            ASSERT_TRUE(inventory->SetSlotItem(stack.bag, stack.position, Item(stack.id, ++serial, 2)));
        for (int i = 0; i < 4; ++i) skills.SetItemQuickSlot(i, c.bar[i] ? 1 : 0, c.bar[i]);
        server.ClearFrames();
        Sent().clear();
        inventory->RemoveItem(c.removed.bag, c.removed.position, c.update);
        if (c.sent.empty()) {
            // A request sent later would have been sent by now: the client
            // sends from the calling thread.
            EXPECT_TRUE(Sent().empty());
        } else {
            const std::vector<Bytes> frames = Received(1);
            ASSERT_EQ(frames.size(), 1u);
            Bytes body = {frames[0][0], frames[0][1]};
            for (std::uint32_t id : c.sent)
                for (int b = 0; b < 4; ++b) body.push_back(static_cast<std::uint8_t>(id >> (8 * b)));
            EXPECT_EQ(frames[0], body);
            ASSERT_EQ(Sent().size(), 1u);
            EXPECT_EQ(std::pair(frames[0][0], frames[0][1]), Sent()[0]);
        }
        for (const Stack& stack : c.stacks) inventory->RemoveItem(stack.bag, stack.position, false);
    }
    for (int i = 0; i < 4; ++i) skills.SetItemQuickSlot(i, 0, 0);
}

TEST_F(InventoryWindow, AMoveOfAnItemThatBindsWhenEquippedAsksFirstAndTheShownTooltipFollowsIt) {
    constexpr std::uint32_t kBinding = 5010;
    TB_ITEM binding{};
    binding.key = kBinding;
    binding.classifyId = 6;
    binding.stackLimit = 1;
    binding.tradeKind = 1;  // binds when equipped
    qmtest::LoadTableRows<TB_ITEM>({binding});
    inventory->SetBagSlotInfo(2, 4, 48);
    struct MoveCase {
        const char* name;
        std::uint8_t bound;  // the record's bound flag
        std::uint8_t condition;
        bool tooltipShown;
        int button;  // the answer to box 891, -1 no box expected
        bool sent;
        bool follows;  // the shown tooltip follows the item from its place
    };
    const MoveCase cases[] = {
        {"bound already: moved at once, the shown tooltip follows", 1, 0, true, -1, true, true},
        {"bound already, no tooltip shown: nothing to follow", 1, 0, false, -1, true, false},
        {"not bound: asked, the first button moves and the tooltip follows", 0, 0, true, 0, true, true},
        {"not bound: asked, the second button neither moves nor follows", 0, 0, true, 1, false, false},
        {"the further unbound state asks as well", 2, 0, false, 0, true, false},
        {"a broken item does not move", 1, 2, false, -1, false, false},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        ToolTip_cl tooltip;
        inventory->SetToolTip(&tooltip);
        const unsigned state = inventory->GetState() & ~unsigned{eDialogState_ToolTipShown};
        inventory->SetState(c.tooltipShown ? state | eDialogState_ToolTipShown : state);
        STItemInfo item = Item(kBinding, 40);
        item.state = c.bound;
        item.flagA = c.condition;
        inventory->SetSlotItem(2, 7, item);
        server.ClearFrames();
        for (int id : Box()->GetOpenBoxIds()) Box()->RemoveMessageBox(id);
        const VUserInterfaceItem* slot = inventory->GetSlot(2, 7);
        ASSERT_NE(slot, nullptr);
        (void)inventory->RequestItemMove(*slot, 1, 0);
        EXPECT_EQ(Box()->IsMessageBoxOpen(891), c.button >= 0);
        if (c.button >= 0) ASSERT_TRUE(uitest::AnswerBox(891, c.button));
        EXPECT_EQ((tooltip.GetTooltipFlags() & ToolTip_cl::kFlagFollow) != 0, c.follows);
        if (c.follows) {
            EXPECT_EQ(tooltip.GetFollowContainer(), 2) << "the source bag";
            EXPECT_EQ(tooltip.GetFollowPosition(), 7) << "the source place";
        }
        inventory->SetToolTip(nullptr);
        inventory->SetState(state);
        const std::vector<Bytes> frames = Received(c.sent ? 1 : 0);
        if (!c.sent) {
            EXPECT_TRUE(frames.empty());
            continue;
        }
        ASSERT_EQ(frames.size(), 1u);
        // (8, 2): from 2/7 to 1/0, the item id on both sides.
        const Bytes expected = {8, 2, 2, 0x92, 0x13, 0, 0, 7, 0, 1, 0x92, 0x13, 0, 0, 0, 0};
        ASSERT_GE(frames[0].size(), expected.size());
        EXPECT_EQ(Bytes(frames[0].begin(), frames[0].begin() + 16), expected) << "then the request's timing record";
    }
}

TEST_F(InventoryWindow, LockedRowsOfAPageAndTheDurabilityList) {
    // Page 0 of a tab with four open lines: none locked; page 1: four; a tab
    // of six lines on page 1: two; on page 0 it reads -2, unclamped.
    BindMovies();
    inventory->Open(nullptr);
    struct LockCase {
        int lines, page, locked;
    };
    for (const LockCase& c : {LockCase{4, 0, 0}, {4, 1, 4}, {6, 1, 2}, {6, 0, -2}}) {
        inventory->SetBagSlotInfo(2, c.lines, 48);
        inventory->ShowTab(0, 0, 0, c.page);
        EXPECT_EQ(inventory->GetLockedRowsOnPage(), c.locked) << c.lines << " lines, page " << c.page;
    }
    // Two items in the list, one at 50: both take their durability, help
    // pop-up 400 is asked once.
    inventory->SetSlotItem(2, 0, Item(kSword, 61));
    inventory->SetSlotItem(2, 1, Item(kSword, 62));
    CHelperManager::GetInstance().ClearAskedHelpPopups();
    const ItemEnduranceChange list[] = {{61, 80}, {62, 50}, {63, 10}};  // 63: no such item
    EXPECT_TRUE(inventory->ApplyDurability(list));
    EXPECT_EQ(inventory->GetItemSlot(2, 0)->durability, 80);
    EXPECT_EQ(inventory->GetItemSlot(2, 1)->durability, 50);
    EXPECT_EQ(CHelperManager::GetInstance().GetAskedHelpPopups(), std::vector<int>{400});
}

TEST_F(InventoryWindow, ThePadButtonsOfAPageFollowTheBagAndItsOpenLines) {
    VScaleformGamePadManager& pad = VScaleformGamePadManager::GetInstance();
    pad.Clear();
    BindMovies();
    inventory->SetBagSlotInfo(2, 3, 60);
    inventory->Open(nullptr);
    EXPECT_TRUE(pad.GetButtons("Inventory", 2).empty()) << "no pad panel, no buttons";
    pad.AddPanel("Inventory", 0, 0, 1920, 1080, -1, -1);
    // Without the pad navigating the windows (no pad in use, or the game
    // cursor mode) a page change builds nothing.
    COptionManager& options = COptionManager::GetInstance();
    const int savedPad = options.m_Control.useGamePad;
    const bool savedUi = panel->IsUIMode();
    options.m_Control.useGamePad = 1;
    panel->SetCursorMode(true);
    Fire("InvenChangePage", {1.0, 2.0});
    EXPECT_TRUE(pad.GetButtons("Inventory", 2).empty()) << "no pad in use";
    options.m_Control.useGamePad = 0;
    panel->SetCursorMode(false);
    Fire("InvenChangePage", {1.0, 2.0});
    EXPECT_TRUE(pad.GetButtons("Inventory", 2).empty()) << "the game cursor mode";
    panel->SetCursorMode(true);
    // Page 1 with three open lines: the twelve slots left and the page's
    // single expansion button.
    Fire("InvenChangePage", {1.0, 2.0});
    EXPECT_EQ(pad.GetButtons("Inventory", 2).size(), 12u);
    const auto single = pad.GetButtons("Inventory", 3);
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(std::pair(single[0].right - single[0].left, single[0].bottom - single[0].top), std::pair(320.0f, 478.0f));
    // Four lines: page 1 offers no row; page 0 a button for every slot to
    // the bag's end and the three rows still to buy, from row 4 down.
    inventory->SetBagSlotInfo(2, 4, 60);
    Fire("InvenChangePage", {1.0, 2.0});
    EXPECT_TRUE(pad.GetButtons("Inventory", 3).empty());
    Fire("InvenChangePage", {1.0, 1.0});
    const auto slots = pad.GetButtons("Inventory", 2);
    ASSERT_EQ(slots.size(), 60u);
    EXPECT_EQ(std::pair(slots[7].left, slots[7].top), std::pair(1553.0f + 55.0f, 300.0f + 53.0f));
    const auto rows = pad.GetButtons("Inventory", 3);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].top, 462.0f + 4 * 107.0f);
    EXPECT_EQ(rows[2].bottom - rows[2].top, 105.0f);
    options.m_Control.useGamePad = savedPad;
    panel->SetCursorMode(savedUi);
    pad.Clear();
}

TEST_F(InventoryWindow, ASaturatedTabOrPageNumberChangesNothing) {
    BindMovies();
    inventory->SetBagSlotInfo(2, 4, 48);
    inventory->Open(nullptr);
    Fire("InvenChangePage", {1.0, 2.0});
    ASSERT_EQ(inventory->GetPage(), 1);
    // Numbers far below the int range arrive as its minimum.
    Fire("InvenChangePage", {1.0, -1.0e300});
    Fire("InvenChangeTab", {-1.0e300});
    EXPECT_EQ(inventory->GetPage(), 1);
    EXPECT_EQ(inventory->GetTab(), 0);
    Fire("InvenChangePage", {1.0, 9.0});
    EXPECT_EQ(inventory->GetPage(), 1) << "page 9 of 8";
}

TEST_F(InventoryWindow, AReportedCoolDownShowsOnBagsTwoAndThirteenOnly) {
    BindMovies();
    TB_ITEM cooled{};
    cooled.key = 5101;
    cooled.classifyId = 2;
    cooled.coolDownGroup = 7;
    cooled.coolDownTime = 9000;
    TB_ITEM cooledCommon = cooled;
    cooledCommon.key = 5102;
    cooledCommon.classifyId = 1;
    qmtest::LoadTableRows<TB_ITEM>({cooled, cooledCommon});
    inventory->SetBagSlotInfo(2, 4, 48);
    inventory->SetBagSlotInfo(4, 4, 48);
    inventory->SetSlotItem(4, 0, Item(5101, 1));
    inventory->SetSlotItem(2, 0, Item(5102, 2));
    inventory->StartItemCoolTime(7, 9000, 4);
    EXPECT_EQ(inventory->GetSlot(4, 0)->GetCoolEnd(), 0.0f) << "bag 4 is not scanned";
    EXPECT_GT(inventory->GetSlot(2, 0)->GetCoolEnd(), 0.0f);
}

// ---- requests --------------------------------------------------------------------------

TEST_F(InventoryWindow, TheExpansionAndTheLineUp) {
    BindMovies();
    auto cost = [](int key, std::uint8_t kind, std::uint32_t value) {
        TB_INVEN_SLOT_EXTEND r{};
        r.key = static_cast<std::uint8_t>(key);
        r.group1Kind = kind;  // tab 0
        r.group1Value = value;
        r.group3Kind = kind;  // tab 1
        r.group3Value = value;
        return r;
    };
    inventory->SetBagSlotInfo(2, 4, 48);
    inventory->SetBagSlotInfo(4, 4, 48);
    inventory->Open(nullptr);
    // Money equal to the cost sends the expansion (8, 15).
    qmtest::LoadTableRows<TB_INVEN_SLOT_EXTEND>({cost(2, 1, 500)});
    inventory->SetMoney(500);
    Fire("onClickInvenSlotExpand", {});
    EXPECT_EQ(Sent(), (std::vector<std::pair<std::uint8_t, std::uint8_t>>{{8, 15}}));
    // The server has it before its frames are cleared below (a late frame
    // would count as the next request's).
    EXPECT_EQ(Received(1).size(), 1u);
    inventory->SetMoney(499);
    Sent().clear();
    Fire("onClickInvenSlotExpand", {});
    EXPECT_TRUE(Sent().empty());

    // The item kind asks 327; answered after a tab switch, it buys the bag
    // of the click.
    qmtest::LoadTableRows<TB_INVEN_SLOT_EXTEND>({cost(2, 3, kTicket), cost(1, 3, kTicket)});
    inventory->SetSlotItem(2, 10, Item(kTicket, 77));
    server.ClearFrames();
    Fire("onClickInvenSlotExpand", {});
    ASSERT_TRUE(Box()->IsMessageBoxOpen(327));
    Fire("InvenChangeTab", {2.0});
    ASSERT_TRUE(uitest::AnswerBox(327, 0));
    EXPECT_EQ(Received(1), (std::vector<Bytes>{{8, 15, 2}})) << "the bag of the click";

    // The line-up: a disabled slot of the shown bag blocks it with 18036; one
    // in another bag does not.
    Fire("InvenChangeTab", {1.0});
    inventory->SetSlotItem(4, 0, Item(kCostume, 88));
    inventory->GetSlot(4, 0)->SetDisabled(true);
    Sent().clear();
    server.ClearFrames();
    Fire("InvenRangeClick", {});
    ASSERT_TRUE(uitest::AnswerBox(331, 0));
    EXPECT_EQ(Received(1), (std::vector<Bytes>{{8, 37, 2}}));
    Sent().clear();
    inventory->GetSlot(2, 10)->SetDisabled(true);
    Fire("InvenRangeClick", {});
    ASSERT_TRUE(uitest::AnswerBox(331, 0));
    EXPECT_TRUE(Box()->IsMessageBoxOpen(18036));
    EXPECT_TRUE(Sent().empty());
}

TEST_F(InventoryWindow, SellingAndDisassemblingTheMarkedItems) {
    inventory->SetBagSlotInfo(2, 4, 48);
    inventory->SetBagSlotInfo(4, 4, 48);
    inventory->SetBagSlotInfo(13, 4, 48);
    ASSERT_TRUE(panel->LoadDialogSubMovies(5) || panel->GetDialog(5)->IsLoaded());
    UiMovie::FireExternalInterface(panel->GetMovieInstance(), "onLoadShop",
                                   {UiMovie::AddClip(UiMovie::Root(panel->GetMovieInstance()), "onLoadShop")});
    shop->Open(nullptr);
    auto mark = [this](int bag, int position) {
        inventory->GetSlot(bag, position)->SetItemFlag(VUserInterfaceItem::kItemLocked, true);
    };
    // Three stacks worth 10, 20 and 30 with counts 1, 2 and 1: 302 with 80.
    inventory->SetSlotItem(2, 0, Item(kPotion, 1, 1));
    inventory->SetSlotItem(4, 0, Item(kCostume, 2, 2));
    inventory->SetSlotItem(13, 0, Item(kCashItem, 3, 1));
    mark(2, 0);
    mark(4, 0);
    mark(13, 0);
    inventory->SellSelectedItems(4321, 0);
    ASSERT_TRUE(Box()->IsMessageBoxOpen(302));
    EXPECT_NE(LastBoxText().find("80"), std::string::npos) << LastBoxText();
    EXPECT_EQ(shop->GetPendingSellCount(), 0) << "two or more items";
    server.ClearFrames();
    ASSERT_TRUE(uitest::AnswerBox(302, 0));
    EXPECT_EQ(Sent(), (std::vector<std::pair<std::uint8_t, std::uint8_t>>{{9, 2}}));
    // (9, 2): the NPC 4321, the flag, three places in bag order.
    const Bytes sale = {9, 2, 0xE1, 0x10, 0, 0, 0, 3, 2, 0, 0, 4, 0, 0, 13, 0, 0};
    EXPECT_EQ(Received(1), std::vector<Bytes>{sale});
    EXPECT_FALSE(inventory->GetSlot(2, 0)->GetItemFlags() & VUserInterfaceItem::kItemLocked) << "marks cleared";

    // A single stack of 5 keeps its count; a broken one counts 1 per unit.
    STItemInfo broken = Item(kPotion, 4, 5);
    broken.flagA = 2;
    inventory->SetSlotItem(2, 1, broken);
    mark(2, 1);
    inventory->SellSelectedItems(4321, 0);
    EXPECT_EQ(shop->GetPendingSellCount(), 5);
    EXPECT_NE(LastBoxText().find("5"), std::string::npos);
    ASSERT_TRUE(uitest::AnswerBox(302, 1));

    // Grade 3 turns the boxes into 303 and 885; the disassembly sends (24, 24).
    Sent().clear();
    inventory->SetSlotItem(2, 2, Item(kSword, 5));
    mark(2, 2);
    inventory->SellSelectedItems(4321, 0);
    ASSERT_TRUE(uitest::AnswerBox(303, 1));
    mark(2, 2);
    inventory->DisassembleSelectedItems(4321);
    server.ClearFrames();
    ASSERT_TRUE(uitest::AnswerBox(885, 0));
    EXPECT_EQ(Sent(), (std::vector<std::pair<std::uint8_t, std::uint8_t>>{{24, 24}}));
    // (24, 24): the NPC, one place.
    const Bytes disassembly = {24, 24, 0xE1, 0x10, 0, 0, 1, 2, 2, 0};
    EXPECT_EQ(Received(1), std::vector<Bytes>{disassembly});

    // 38 already selected: two more, and 40 told to the shop.
    inventory->SetBagSlotInfo(2, 4, 48);
    for (int position = 10; position < 20; ++position) inventory->SetSlotItem(2, position, Item(kPotion, 100 + position));
    shop->SetSelectCount(38);
    UiMovie::ClearJournal();
    inventory->SelectItemsForShop(5, true, false, false);
    EXPECT_EQ(shop->GetSelectCount(), 40);
    const auto told = Calls("SetSelectItemNum");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].Arg(0).GetInt(), 40);
}

// The sale (9, 2) and disassembly (24, 24) requests as the server receives
// them: the NPC's object id (32-bit), for the sale the currency flag, then
// the count and each marked place (bag, 16-bit position) in the order bag 2,
// bag 4, bag 13, positions ascending. The box's second button sends
// nothing, and a disassembly of more than 40 marks asks nothing and sends
// nothing. Every end clears the marks.
TEST_F(InventoryWindow, TheSaleAndDisassemblyRequestsCarryTheMarkedPlacesInBagOrder) {
    for (int bag : {2, 4, 13}) inventory->SetBagSlotInfo(bag, 4, 48);
    ASSERT_TRUE(panel->LoadDialogSubMovies(5) || panel->GetDialog(5)->IsLoaded());
    UiMovie::FireExternalInterface(panel->GetMovieInstance(), "onLoadShop",
                                   {UiMovie::AddClip(UiMovie::Root(panel->GetMovieInstance()), "onLoadShop")});
    shop->Open(nullptr);
    struct Place {
        int bag, position;
    };
    struct Case {
        const char* name;
        bool sale;
        int currency;
        std::uint32_t npc;
        std::vector<Place> marks;  // marked in this order
        int box;                   // the confirmation asked (0: none)
        int answer;
        Bytes sent;  // empty: nothing sent
    };
    const std::vector<Case> cases = {
        {"a sale of three places, marked out of order", true, 0, 0x10E1, {{13, 0}, {2, 47}, {4, 2}, {2, 3}}, 302, 0,
         {9, 2, 0xE1, 0x10, 0, 0, 0, 4, 2, 3, 0, 2, 47, 0, 4, 2, 0, 13, 0, 0}},
        {"a sale in the alternative currency", true, 1, 0x01020304, {{2, 5}}, 302, 0,
         {9, 2, 4, 3, 2, 1, 1, 1, 2, 5, 0}},
        {"a sale answered with the second button", true, 0, 0x10E1, {{2, 5}}, 302, 1, {}},
        {"a disassembly of two places", false, 0, 0x10E1, {{4, 7}, {2, 9}}, 884, 0,
         {24, 24, 0xE1, 0x10, 0, 0, 2, 2, 9, 0, 4, 7, 0}},
        {"a disassembly answered with the second button", false, 0, 0x10E1, {{2, 9}}, 884, 1, {}},
    };
    for (int position = 0; position < 48; ++position) inventory->SetSlotItem(2, position, Item(kPotion, 500 + position));
    for (int position = 0; position < 8; ++position) inventory->SetSlotItem(4, position, Item(kCostume, 600 + position));
    inventory->SetSlotItem(13, 0, Item(kCashItem, 700));
    auto marked = [this] {
        int count = 0;
        for (int bag : {2, 4, 13})
            for (int position = 0; position < 48; ++position)
                if (const VUserInterfaceItem* slot = inventory->GetSlot(bag, position))
                    count += (slot->GetItemFlags() & VUserInterfaceItem::kItemLocked) ? 1 : 0;
        return count;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Place& p : c.marks) inventory->GetSlot(p.bag, p.position)->SetItemFlag(VUserInterfaceItem::kItemLocked, true);
        server.ClearFrames();
        Sent().clear();
        if (c.sale)
            inventory->SellSelectedItems(c.npc, static_cast<std::uint8_t>(c.currency));
        else
            inventory->DisassembleSelectedItems(c.npc);
        ASSERT_TRUE(Box()->IsMessageBoxOpen(c.box));
        ASSERT_TRUE(uitest::AnswerBox(c.box, c.answer));
        if (c.sent.empty()) {
            EXPECT_TRUE(Sent().empty());
        } else {
            EXPECT_EQ(Received(1), std::vector<Bytes>{c.sent});
        }
        EXPECT_EQ(marked(), 0) << "the marks cleared";
    }
    // 41 marks: no box, nothing sent, the marks cleared.
    for (int position = 0; position < 41; ++position)
        inventory->GetSlot(2, position)->SetItemFlag(VUserInterfaceItem::kItemLocked, true);
    Sent().clear();
    inventory->DisassembleSelectedItems(0x10E1);
    EXPECT_FALSE(Box()->IsMessageBoxOpen(884));
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(marked(), 0);
}

// ---- the disassembly result -----------------------------------------------------------

TEST_F(InventoryWindow, TheDisassemblyResultLines) {
    auto* reward = panel->GetDialogAs<DisAssembleRewardDlg_cl>(DisAssembleRewardDlg_cl::kWindowIndex);
    ASSERT_NE(reward, nullptr);
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(3115, L"Ether"), uitest::TextRow(583, L"Got {0}")});
    // A result before the movie is bound waits and is shown once it is.
    const std::vector<STDisassembleEntry> early = {{kSword, kPotion, 2, 0}};
    reward->SetResult(early);
    EXPECT_EQ(reward->GetPendingResult(), early);
    ASSERT_TRUE(panel->LoadDialogSubMovies(70) || panel->GetDialog(70)->IsLoaded());
    UiMovie::FireExternalInterface(panel->GetMovieInstance(), "onLoadDivision",
                                   {UiMovie::AddClip(UiMovie::Root(panel->GetMovieInstance()), "onLoadDivision")});
    reward->ProcessToggleReservation();
    ASSERT_EQ(reward->GetShownLines().size(), 1u);
    EXPECT_EQ(reward->GetShownLines()[0].count, 2);
    EXPECT_TRUE(reward->GetPendingResult().empty()) << "shown once, then forgotten";
    chat()->ClearLines();
    reward->ProcessToggleReservation();
    EXPECT_TRUE(Lines().empty()) << "the old result does not come back";

    struct Case {
        const char* name;
        std::vector<STDisassembleEntry> records;
        std::vector<std::wstring> lines;  // the chat lines, in order
    };
    const Case cases[] = {
        {"two records of one item make one line, ids ascending after the ether",
         {{kSword, kTicket, 1, 5}, {kSword, kPotion, 2, 3}, {kSword, kTicket, 4, 0}},
         {L"Got 8 Ether", L"Got PotionX2", L"Got Bag TicketX5"}},
        {"rows missing: only the ether line", {{kSword, 9999, 1, 7}}, {L"Got 7 Ether"}},
        {"no ether: no ether line", {{kSword, kPotion, 1, 0}}, {L"Got PotionX1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chat()->ClearLines();
        reward->SetResult(c.records);
        std::vector<std::wstring> texts;
        for (const auto& line : Lines()) texts.push_back(line.text);
        EXPECT_EQ(texts, c.lines);
    }
}

}  // namespace
}  // namespace inventory_window_test

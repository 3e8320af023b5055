// Item use as the item messages leave it: the use answer's box or reward
// pop-up and the item's cool-down, the use seen on a character, the
// create-option buff on a mover and its party entry, resealed packages, the
// name change's box and the request its answer sends, the card book's page
// and card answers, and cash-shop appearances put on characters.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Combat/CMySkillList.h"
#include "GamePlugin/AppearanceJournal.h"
#include "GamePlugin/GamePluginComponents.h"
#include "Manager/CBattleArenaManager.h"
#include "Manager/CForceMgr.h"
#include "Manager/CItemCoolTimeManager.h"
#include "Manager/CMyRePackageCostumeItemManager.h"
#include "Manager/CParty.h"
#include "Manager/CWeeklyMissionManager.h"
#include "Network/Records/WeeklyMissionRecords.h"
#include "Table/Rows/TB_WEEK_GROUP.h"
#include "Network/Records/ItemEnhanceRecordLayouts.h"
#include "Network/Records/ItemEnhanceRecords.h"
#include "PlayMessagesFixture.h"
#include "Table/Rows/TB_BUFF.h"
#include "Table/Rows/TB_BUFF_SCRIPT.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_COMMON.h"
#include "Table/Rows/TB_CREATEOPTION.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_RESVFX.h"
#include "Table/Rows/TB_TITLE_STRING.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "Support/CardBookRows.h"
#include "UI/Dialog/Cards/AkashicRecordBookDialog_cl.h"
#include "UI/Dialog/Craft/RandomOptionChangeDlg_cl.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Shop/PackageRandomBoxDialog_cl.h"
#include "UI/Dialog/Map/MiniMapControl_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Quest/RewardPopupDialog_cl.h"
#include "UI/Dialog/Shop/CashShopUI_cl.h"
#include "UI/Dialog/Shop/ExchangeDialog_cl.h"
#include "UI/Dialog/Shop/NameChangeDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/Framework/UIManager.h"
#include "UiMovie/UiMovieJournal.h"

namespace item_use_messages_test {

namespace itemusetest {

using playmsgtest::ChatLine;
using playmsgtest::kMe;
using playmsgtest::kOther;

// Items of the fixture: item id = classify id; each classify row's use kind.
constexpr std::uint32_t kNoticeItem = 8101;       // use kind 81
constexpr std::uint32_t kTicketItem = 8501;       // use kind 85, maze 301
constexpr std::uint32_t kLostTicketItem = 8502;   // use kind 85, maze 399 (no row)
constexpr std::uint32_t kKeyItem = 12801;         // use kind 128, maze 301
constexpr std::uint32_t kMileageItem = 12501;     // use kind 125
constexpr std::uint32_t kBoxItem = 5001;          // use kind 0, cool-down group 4 of 3000 ms
constexpr std::uint32_t kPotion = 5002;           // use kind 0, group 4, use effect 61, cash bag
constexpr std::uint32_t kNoScriptItem = 5003;     // use kind 0, no script row
// The notice item, box, potion and script-less item share this group, so a cool-down started by
// one of them reads back through the same GetCoolTimeTotal(kGroup). Cases that compare that total
// have to clear the manager first.
constexpr std::uint16_t kGroup = 4;
// Ties the potion's item row to the TB_RESVFX row that ItemUseSeen loads. The other item rows keep
// effect 0.
constexpr std::uint16_t kUseEffect = 61;

// The id doubles as the classify id, so an item needs a ClassifyRow under the same number.
// ItemRow(kTicketItem, 1, 0, 0, 0, 301) gives script 1, no cool-down group or time, no effect, and
// maze 301 in useValue.
TB_ITEM ItemRow(std::uint32_t id, std::uint32_t script, std::uint16_t group, std::uint32_t coolMs,
                std::uint16_t effect = 0, std::uint16_t maze = 0) {
    TB_ITEM r{};
    r.key = id;
    r.classifyId = id;
    r.scriptId = script;
    r.coolDownGroup = group;
    r.coolDownTime = coolMs;
    r.useEffectId = effect;
    r.useValue = maze;
    return r;
}
// The potion passes bag kind 13, which matches the bag ItemUseSeen places it in. The other items
// keep bag kind 0.
TB_ITEM_CLASSIFY ClassifyRow(std::uint32_t id, std::uint8_t useKind, std::uint8_t bagKind = 0) {
    TB_ITEM_CLASSIFY r{};
    r.key = id;
    r.useType = useKind;
    r.inventoryType = bagKind;
    return r;
}
TB_ITEM_SCRIPT ScriptRow(std::uint32_t id, const wchar_t* name) {
    TB_ITEM_SCRIPT r{};
    r.key = id;
    r.markedText = name;
    return r;
}
// Key is the message box id that OpenBoxes looks for. Just the first button gets a label, text row
// 1, which SetUp loads as "Confirm".
TB_UI_POPUP Popup(std::uint32_t key, std::uint32_t body) {
    TB_UI_POPUP popup{};
    popup.key = key;
    popup.bodyTextId = body;
    popup.buttonTextId[0] = 1;
    return popup;
}

// The item-use answer: item id, the reward record, the use stamp.
struct Reward {
    // Sent first, in this order. The pop-up test shows how they are read: 0 is experience, 1 gold,
    // 2 BP, 3 ether, 4 and 5 title ids, and 6 the bonus item's id.
    std::uint32_t values[7] = {};
    // The message counts these in one byte, so a list of more than 255 entries would no longer
    // match its own count. An entry takes 7 bytes: item id 4, count 2, kind 1.
    std::vector<STRewardItem> items;
    // For a mileage card this is the amount named in the chat line, 40 in the mileage test.
    std::uint32_t secondToLast = 0;
    // For a mileage card this is the new total stored on the player, 1340 in the mileage test.
    std::uint32_t last = 0;
};
// The body is 4 bytes of item id, 28 of values, 1 of count, 7 for each item, 8 for the two closing
// values and 8 of stamp. With one item that makes 56 bytes, which the cut-short test counts on. A
// stamp of 0 stands for a use that starts no cool-down.
XPacket UseMessage(std::uint32_t item, const Reward& reward, std::uint64_t stamp) {
    XPacket m(8, 17);
    m.Write<std::uint32_t>(item);
    for (std::uint32_t v : reward.values) m.Write<std::uint32_t>(v);
    m.Write<std::uint8_t>(static_cast<std::uint8_t>(reward.items.size()));
    for (const STRewardItem& i : reward.items) {
        m.Write<std::uint32_t>(i.itemId);
        m.Write<std::uint16_t>(i.count);
        m.Write<std::uint8_t>(i.kind);
    }
    m.Write<std::uint32_t>(reward.secondToLast);
    m.Write<std::uint32_t>(reward.last);
    m.Write<std::uint64_t>(stamp);
    return m;
}

// Tests deliver a hand-built message and then read its effects from three places: the movie
// journal, the open message boxes and the singleton managers. The fixture loads one set of table
// rows for the use kinds; a test that needs other rows loads its own list over them.
class ItemUse : public playmsgtest::PlayMessagesTest {
protected:
    // The base SetUp has to run first because the panel is taken from it. Tables are filled before
    // any message is delivered, as the outcomes depend on the rows. A fatal failure here keeps the
    // test body from running, so tests can use the three pointers unchecked.
    void SetUp() override {
        PlayMessagesTest::SetUp();
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        inventory = panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
        popup = panel->GetDialogAs<RewardPopupDialog_cl>(RewardPopupDialog_cl::kWindowIndex);
        ASSERT_TRUE(inventory && popup);
        // The cool-down fields decide what later tests can see: tickets, key and mileage card have
        // group 0 and time 0, the others group 4 and 3000 ms. Script id 99 is left without a
        // script row on purpose, and so is maze 399 without a maze row.
        qmtest::LoadTableRows<TB_ITEM>({ItemRow(kNoticeItem, 1, kGroup, 3000), ItemRow(kTicketItem, 1, 0, 0, 0, 301),
                                        ItemRow(kLostTicketItem, 1, 0, 0, 0, 399),
                                        ItemRow(kKeyItem, 1, 0, 0, 0, 301), ItemRow(kMileageItem, 2, 0, 0),
                                        ItemRow(kBoxItem, 3, kGroup, 3000), ItemRow(kPotion, 3, kGroup, 3000, kUseEffect),
                                        ItemRow(kNoScriptItem, 99, kGroup, 3000)});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({ClassifyRow(kNoticeItem, 81), ClassifyRow(kTicketItem, 85),
                                                 ClassifyRow(kLostTicketItem, 85), ClassifyRow(kKeyItem, 128),
                                                 ClassifyRow(kMileageItem, 125), ClassifyRow(kBoxItem, 0),
                                                 ClassifyRow(kPotion, 0, 13), ClassifyRow(kNoScriptItem, 0)});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>(
            {ScriptRow(1, L"Ticket"), ScriptRow(2, L"Mileage card"), ScriptRow(3, L"Old chest")});
        TB_MAZE_INFO maze{};
        maze.key = 301;
        maze.nameTextId = 7001;
        maze.detailTextId = 7002;
        qmtest::LoadTableRows<TB_MAZE_INFO>({maze});
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(1, L"Confirm"), uitest::TextRow(7001, L"Sunken Hall"),
                                             uitest::TextRow(7002, L"A flooded crypt"),
                                             uitest::TextRow(7100, L"Box {0} {1}"),
                                             uitest::TextRow(18261, L"Mileage {0}")});
        // The six boxes share body 7100, "Box {0} {1}", so the text of the opening call shows
        // which arguments the handler passed. A box id added here also belongs in OpenBoxes, which
        // checks a fixed list.
        qmtest::LoadTableRows<TB_UI_POPUP>({Popup(52046, 7100), Popup(18068, 7100), Popup(52074, 7100),
                                            Popup(55074, 7100), Popup(18070, 7100), Popup(20020, 7100)});
        // Both managers are singletons that outlive the fixture. Cool-downs or packages left by an
        // earlier test would otherwise be counted in this one.
        CItemCoolTimeManager::GetInstance().Clear();
        CMyRePackageCostumeItemManager::GetInstance().Clear();
        BindMovie(RewardPopupDialog_cl::kWindowIndex, "onLoadRewardwindow");
        BindMovie(InventoryDialog_cl::kWindowIndex, "onLoadInven");
        // Comes last, so that calls made while the two movies were being bound don't count towards
        // a test's expectations.
        UiMovie::ClearJournal();
    }
    // Undoes what tests put into the skill list singleton: quick slots go back to serial 0 and
    // item 0, and its panel pointer is dropped before the base tears down. Tables loaded by single
    // tests, such as titles or week groups, are not emptied here; those tests do it themselves.
    void TearDown() override {
        for (int i = 0; i < CMySkillList::kItemQuickSlots; ++i) CMySkillList::GetInstance().SetItemQuickSlot(i, 0, 0);
        CMySkillList::GetInstance().SetInGamePanel(nullptr);
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
        qmtest::LoadTableRows<TB_MAZE_INFO>({});
        PlayMessagesTest::TearDown();
    }
    // Stands in for the movie's own start-up: it adds a clip under the root and fires the load
    // call with it, after which the dialog must report itself loaded. The clip is given the call's
    // name. A failed ASSERT leaves this helper but not its caller.
    void BindMovie(int index, const char* loadCall) {
        // LoadDialogSubMovies may return false for a window that is loaded already, so the second
        // half accepts that state.
        ASSERT_TRUE(panel->LoadDialogSubMovies(index) || panel->GetDialog(index)->IsLoaded());
        VScaleformMovieInstance* movie = panel->GetMovieInstance();
        ASSERT_NE(movie, nullptr);
        UiMovie::FireExternalInterface(movie, loadCall, {UiMovie::AddClip(UiMovie::Root(movie), loadCall)});
        ASSERT_TRUE(panel->GetDialog(index)->IsLoaded());
    }
    // The calls of a movie function, from the function's name on.
    static std::vector<std::string> CallLines(const char* function) {
        // Cutting the text at the function's name drops what the journal writes before it, so
        // tests can compare plain calls such as "HotKeyCoolStart(41, 3000, 0)". The lines keep the
        // journal's order. Passing nullptr leaves the movie open, so the calls are not tied to one
        // window.
        std::vector<std::string> out;
        for (const auto& entry : UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, function))
            out.push_back(entry.text.substr(entry.text.find(function)));
        return out;
    }
    static MessageBoxDialog_cl* Box() { return UIManager::GetInstance().GetMessageBox(); }
    // Returns the latest opening call in the journal even if that box has been closed since, and
    // an empty string when there is none. Clear the journal before a delivery if the text must
    // come from that delivery.
    static std::string LastBoxCall() {
        const auto calls = UiMovie::Calls(uitest::MessageBoxHostMovie(), "OpenMessageBox");
        return calls.empty() ? std::string() : calls.back().text;
    }
    // The result follows the order of this list, not the order of opening, which matters when
    // comparing against more than one id. A box with an id outside the list goes unnoticed.
    static std::vector<int> OpenBoxes() {
        std::vector<int> open;
        for (int id : {52046, 18068, 52074, 55074, 18070, 20020})
            if (Box()->IsMessageBoxOpen(id)) open.push_back(id);
        return open;
    }
    // Answers with button 0, so a box's answer handler runs as it would for a player. OpenBoxes
    // returns its own vector, so closing boxes during the loop doesn't disturb it.
    static void CloseBoxes() {
        for (int id : OpenBoxes()) EXPECT_TRUE(uitest::AnswerBox(id, 0));
    }
    // The serial comes from the slot alone: slot 0 gives 0x7700 and slot 3 gives 0x7703, whichever
    // bag is used. Items placed in the same slot of two bags would share a serial.
    bool PlaceItem(int bag, int slot, std::uint32_t itemId) {
        STItemInfo item;
        item.itemId = static_cast<std::int32_t>(itemId);
        item.serial = 0x7700 + slot;
        item.count = 1;
        return inventory->SetSlotItem(bag, slot, item);
    }

    InGamePanel_cl* panel = nullptr;
    InventoryDialog_cl* inventory = nullptr;
    RewardPopupDialog_cl* popup = nullptr;
};

// ---- the use answer -------------------------------------------------------------------

TEST_F(ItemUse, TheUseKindDecidesBetweenABoxAndTheRewardPopup) {
    // The same reward goes out in every case, with 250 gold and an item in it, so a pop-up that
    // stays away is due to the item or the stamp and not to an empty reward.
    Reward chest;
    chest.values[1] = 250;
    chest.items = {{9001, 2, 0}};
    struct Case {
        const char* name;
        std::uint32_t item;
        std::uint64_t stamp;
        std::vector<int> boxes;
        std::string boxText;  // part of the box's call
        bool rewardShown;
        bool coolDown;
    };
    // The notice item has group 4, 3000 ms and a non-zero stamp, yet its case expects no
    // cool-down: a use kind that opens a box doesn't go on to the pop-up or the cool-down. Missing
    // rows act separately: without a script row the cool-down still starts, without an item row
    // nothing happens.
    const Case cases[] = {
        {"kind 81: box 52046 only", kNoticeItem, 5, {52046}, "", false, false},
        {"kind 85: the maze's name and description", kTicketItem, 5, {18068}, "Box Sunken Hall A flooded crypt", false, false},
        {"kind 85 without its maze row: nothing", kLostTicketItem, 5, {}, "", false, false},
        {"kind 128: the maze's name", kKeyItem, 5, {52074}, "Box Sunken Hall", false, false},
        {"another kind: the pop-up and the cool-down", kBoxItem, 5, {}, "", true, true},
        {"use stamp 0: the pop-up, no cool-down", kBoxItem, 0, {}, "", true, false},
        {"no script row: the cool-down only", kNoScriptItem, 5, {}, "", false, true},
        {"an unknown item: nothing", 4242, 5, {}, "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiMovie::ClearJournal();
        // The cases share group 4. Without this, the stamp 0 case would still read the 3000 ms
        // started by the case before it.
        CItemCoolTimeManager::GetInstance().Clear();
        Deliver(UseMessage(c.item, chest, c.stamp));
        EXPECT_EQ(OpenBoxes(), c.boxes);
        if (!c.boxText.empty()) EXPECT_NE(LastBoxCall().find(c.boxText), std::string::npos) << LastBoxCall();
        // CompleteList stands for a finished reward list, so one call means that the pop-up was
        // shown once.
        EXPECT_EQ(CallLines("CompleteList").size(), c.rewardShown ? 1u : 0u);
        EXPECT_EQ(CItemCoolTimeManager::GetInstance().GetCoolTimeTotal(kGroup), c.coolDown ? 3000 : 0);
        CloseBoxes();
    }
}

TEST_F(ItemUse, TheRewardPopupShowsGoodsTitlesMergedItemsAndTheBonusItem) {
    // The pop-up takes names through the item and script rows, so the two rewarded items and the
    // bonus item need both. Just the box keeps a cool-down.
    qmtest::LoadTableRows<TB_ITEM>({ItemRow(kBoxItem, 3, kGroup, 3000), ItemRow(9001, 4, 0, 0), ItemRow(9002, 5, 0, 0),
                                    ItemRow(77, 6, 0, 0)});
    qmtest::LoadTableRows<TB_ITEM_SCRIPT>(
        {ScriptRow(3, L"Old chest"), ScriptRow(4, L"Gem"), ScriptRow(5, L"Charm"), ScriptRow(6, L"Lucky coin")});
    TB_TITLE_STRING first{}, second{};
    first.key = 11;
    first.name = L"Finder";
    second.key = 12;
    second.name = L"Keeper";
    qmtest::LoadTableRows<TB_TITLE_STRING>({first, second});
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(1, L"Confirm"), uitest::TextRow(3105, L"Box opened"),
                                         uitest::TextRow(3113, L"Gold"), uitest::TextRow(3114, L"BP"),
                                         uitest::TextRow(3115, L"Ether")});
    Reward reward;
    reward.values[0] = 0xFFFFFFFFu;  // experience -1, sign-extended: no line
    reward.values[1] = 1200;
    reward.values[2] = 30;
    reward.values[3] = 4;
    reward.values[4] = 11;
    reward.values[5] = 12;
    reward.values[6] = 77;  // the bonus item
    // Item 9001 comes twice, as 2 and 5, and is expected as one line of 7 at its first position.
    // The kind byte 3 of item 9002 shows up as "+3" behind its name.
    reward.items = {{9001, 2, 0}, {9002, 1, 3}, {9001, 5, 0}};
    Deliver(UseMessage(kBoxItem, reward, 9));
    // Builds the expected call for an item line, where name, count and id are the parts that vary.
    // The rows made here set no icon, which leaves the bare ".png".
    const auto item = [](const char* name, int count, int id) {
        return std::string("SetList(L\"") + name + "\", " + std::to_string(count) +
               ", \".png\", L\"Icon/Item/System/slot_mask_0.png\", 0, " + std::to_string(id) + ")";
    };
    EXPECT_EQ(CallLines("SetText"), std::vector<std::string>{"SetText(L\"Box opened\", L\"Confirm\")"})
        << "reward kind 5";
    // The order is part of the expectation: gold, BP and ether, then both titles joined on one
    // line, then the merged items, and the bonus item last.
    EXPECT_EQ(CallLines("SetList"),
              (std::vector<std::string>{
                  "SetList(L\"1200 Gold\", 1, \"Icon/Item/Goods/Goods_Gold.png\", L\"\", 1, 0)",
                  "SetList(L\"30 BP\", 1, \"Icon/Item/Goods/Goods_BP.png\", L\"\", 1, 0)",
                  "SetList(L\"4 Ether\", 1, \"Icon/Item/Goods/Goods_Ether.png\", L\"\", 1, 0)",
                  "SetList(L\"[Finder] [Keeper]\", 1, \"Icon/Item/Goods/Goods_Title.png\", L\"\", 1, 0)",
                  item("Gem", 7, 9001), item("Charm +3", 1, 9002), item("Lucky coin +2", 1, 77)}));
    EXPECT_TRUE(popup->IsOpen());
    // The window's movie was bound in SetUp, so the reward is listed at once instead of being kept
    // for later.
    EXPECT_FALSE(popup->HasPendingReward());
    // The group's cool-down: 3000 ms in all, 3 seconds left.
    EXPECT_EQ(CItemCoolTimeManager::GetInstance().GetCoolTimeTotal(kGroup), 3000);
    EXPECT_EQ(CItemCoolTimeManager::GetInstance().GetCoolTimeRemain(kGroup), 3);

    // No bonus item: no bonus line.
    UiMovie::ClearJournal();
    reward.values[6] = 0;
    Deliver(UseMessage(kBoxItem, reward, 9));
    // Seven lines less the bonus: three goods, one title line, Gem and Charm.
    EXPECT_EQ(CallLines("SetList").size(), 6u);
    // The fixture's TearDown doesn't empty the title table, so the rows would stay for later
    // tests.
    qmtest::LoadTableRows<TB_TITLE_STRING>({});
}

TEST_F(ItemUse, AMileageCardStoresTheMileageWritesTheLineAndRedrawsAnOpenOptionWindow) {
    auto* options = panel->GetDialogAs<RandomOptionChangeDlg_cl>(RandomOptionChangeDlg_cl::kWindowIndex);
    ASSERT_NE(options, nullptr);
    Reward reward;
    reward.secondToLast = 40;
    reward.last = 1340;
    // Stamp 0 is enough here: the mileage is stored and the line written without it.
    Deliver(UseMessage(kMileageItem, reward, 0));
    EXPECT_EQ(me().GetCashMileage(CMyPlayer::kOptionChangeMileage), 1340);
    EXPECT_EQ(Lines(), (std::vector<ChatLine>{{7, 4, L"Mileage 40"}}));
    EXPECT_EQ(options->GetMileageRefreshCount(), 0) << "the window is closed";
    EXPECT_TRUE(CallLines("CompleteList").empty()) << "the mileage values are no reward to list";
    options->Open(nullptr);
    ASSERT_TRUE(options->IsOpen());
    // Opening the window may redraw the mileage by itself. Taking the count afterwards makes the
    // next check measure the message alone.
    const int shownAtOpening = options->GetMileageRefreshCount();
    Deliver(UseMessage(kMileageItem, reward, 0));
    EXPECT_EQ(options->GetMileageRefreshCount(), shownAtOpening + 1);
}

TEST_F(ItemUse, ATicketUseRedrawsTheSharePointNoticeOnlyWhileItIsShown) {
    Deliver(UseMessage(kTicketItem, Reward{}, 0));
    EXPECT_EQ(panel->GetSharePointNoticeUpdates(), 0);
    // The first ticket leaves box 18068 open. It is closed so that the second delivery starts from
    // the same state.
    CloseBoxes();
    panel->SetSharePointShown(true);
    Deliver(UseMessage(kTicketItem, Reward{}, 0));
    EXPECT_EQ(panel->GetSharePointNoticeUpdates(), 1);
    panel->SetSharePointShown(false);
}

TEST_F(ItemUse, AUseAnswerCutShortAppliesNothing) {
    Reward reward;
    reward.items = {{9001, 2, 0}};
    const XPacket whole = UseMessage(kBoxItem, reward, 5);
    // The log may hold such lines from earlier, so the check below is for one more and not for a
    // fixed number.
    const int logs = LogCount("unreadable body");
    // The sum is 51 of the message's 56 bytes: item id, reward and closing values are complete and
    // 3 of the stamp's 8 bytes arrive. The handler must therefore read the whole body before
    // applying any of it, or the reward would be given on a broken message.
    Deliver(whole, 4 + 28 + 1 + 7 + 8 + 3);  // the stamp is cut
    EXPECT_TRUE(CallLines("SetRewardList").empty());
    EXPECT_EQ(CItemCoolTimeManager::GetInstance().GetCoolTimeTotal(kGroup), 0);
    EXPECT_EQ(LogCount("unreadable body"), logs + 1);
}

// ---- cool-down start, use seen ------------------------------------------------------------

TEST_F(ItemUse, TheCoolDownStartNeedsARowWithGroupAndTime) {
    XPacket start(8, 112);
    start.Write<std::uint32_t>(kBoxItem);
    Deliver(start);
    EXPECT_EQ(CItemCoolTimeManager::GetInstance().GetCoolTimeTotal(kGroup), 3000);  // milliseconds
    EXPECT_EQ(CItemCoolTimeManager::GetInstance().GetCoolTimeRemain(kGroup), 3);    // seconds
    XPacket none(8, 112);
    none.Write<std::uint32_t>(kTicketItem);  // no group
    Deliver(none);
}

// The item quick slots 41-44 holding a bag item of the started group (a
// quick-slot kind, 11) sweep with the row's time; a slot of another group,
// or an empty one, does not.
TEST_F(ItemUse, TheCoolDownStartSweepsTheItemQuickSlotsOfTheGroup) {
    // ClassifyRow leaves subKind at 0, so the quick-slot kind 11 is set by hand on the potion and
    // the box. The ticket keeps 0, and it has no cool-down group either.
    TB_ITEM_CLASSIFY potionKind = ClassifyRow(kPotion, 0, 13), boxKind = ClassifyRow(kBoxItem, 0);
    potionKind.subKind = boxKind.subKind = 11;
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({potionKind, boxKind, ClassifyRow(kTicketItem, 85)});
    ASSERT_TRUE(PlaceItem(2, 0, kPotion));
    ASSERT_TRUE(PlaceItem(2, 1, kBoxItem));
    // The sweep is a call to the quick-slot window's movie, which SetUp doesn't bind.
    BindMovie(InGameWindowIndex::kQuickSlot, "onLoadHotkey");
    CMySkillList& skills = CMySkillList::GetInstance();
    skills.SetItemQuickSlot(0, 0x7701, kPotion);       // group 4
    skills.SetItemQuickSlot(1, 0x7702, kTicketItem);   // no group
    skills.SetItemQuickSlot(2, 0, 0);                  // empty
    skills.SetItemQuickSlot(3, 0x7704, kBoxItem);      // group 4
    // Binding the movie and filling the slots may have written calls of their own. From here on
    // the journal holds what the message causes.
    UiMovie::ClearJournal();
    XPacket start(8, 112);
    start.Write<std::uint32_t>(kBoxItem);
    Deliver(start);
    // Index i of the item quick slots is hot key 41 + i, so the group 4 items at indices 0 and 3
    // give 41 and 44. The message names the box, yet the potion's slot sweeps too, because the
    // group decides and not the item. 3000 is the row's time in milliseconds.
    EXPECT_EQ(CallLines("HotKeyCoolStart"),
              (std::vector<std::string>{"HotKeyCoolStart(41, 3000, 0)", "HotKeyCoolStart(44, 3000, 0)"}));
    // The use answer with a stamp takes the same path.
    UiMovie::ClearJournal();
    Deliver(UseMessage(kPotion, Reward{}, 1));
    EXPECT_EQ(CallLines("HotKeyCoolStart").size(), 2u);
    // Without a stamp nothing sweeps.
    UiMovie::ClearJournal();
    Deliver(UseMessage(kPotion, Reward{}, 0));
    EXPECT_TRUE(CallLines("HotKeyCoolStart").empty());
}

// Adds what a visible use needs: a second character, particle components on both characters, the
// effect row the potion points to, and a potion in slot 3 of bag 13. The effect is observed
// through the appearance journal, the cool-down through its manager.
class ItemUseSeen : public ItemUse {
protected:
    void SetUp() override {
        ItemUse::SetUp();
        AppearanceJournal::Enable(true);
        AppearanceJournal::Clear();
        TB_RESVFX fx{};
        fx.key = kUseEffect;
        fx.effectName = L"FX/Drink";
        fx.animName = L"0";
        fx.boneName = L"";
        fx.attach = 1;
        fx.updateRotation = 1;
        qmtest::LoadTableRows<TB_RESVFX>({fx});
        other = AddPlayer(kOther, L"Rival", hkvVec3(-260.0f, 130.0f, 4.0f));
        ASSERT_NE(other, nullptr);
        other->AddComponent(new VCharacterParticleComponent("FXs\\P.XML"));
        me().AddComponent(new VCharacterParticleComponent("FXs\\M.XML"));
        ASSERT_TRUE(PlaceItem(13, 3, kPotion));
        // Placing the item can itself draw on the bound inventory movie, so those calls are
        // dropped before the test starts.
        UiMovie::ClearJournal();
    }
    void TearDown() override {
        AppearanceJournal::Enable(false);
        qmtest::LoadTableRows<TB_RESVFX>({});
        ItemUse::TearDown();
    }
    // The slot is written as a signed 16-bit value because a negative one has a meaning of its
    // own: the use plays its effect but starts no cool-down.
    static XPacket Seen(std::uint32_t id, std::uint32_t item, std::int16_t slot) {
        XPacket m(8, 19);
        m.Write<std::uint32_t>(id);
        m.Write<std::uint32_t>(item);
        m.Write<std::int16_t>(slot);
        return m;
    }
    // Counts journal lines that name the effect of the fixture's row. The tests ask whether the
    // count is zero or not, since one use may leave more than one line.
    static int EffectLoads() {
        int n = 0;
        for (const std::string& line : AppearanceJournal::Lines())
            if (line.find("FX/Drink") != std::string::npos) ++n;
        return n;
    }
    CPlayer* other = nullptr;
};

TEST_F(ItemUseSeen, AnotherPlayersUsePlaysTheEffectAndStartsNothing) {
    // Slot 3 holds the player's own potion, so a handler that skipped the check of the character
    // id would start a cool-down here and fail the last expectation.
    Deliver(Seen(kOther, kPotion, 3));
    EXPECT_GT(EffectLoads(), 0);
    EXPECT_EQ(CItemCoolTimeManager::GetInstance().GetCoolTimeTotal(kGroup), 0);
}

TEST_F(ItemUseSeen, TheOwnUseStartsTheSlotsCoolDownUnlessTheSlotIsNegative) {
    struct Case {
        const char* name;
        std::int16_t slot;
        bool starts;
    };
    // The message names the potion in all three cases, but the cool-down follows what the slot
    // holds. Slot 4 is empty, so nothing starts although the item id would have a group. The
    // effect plays regardless of the slot.
    for (const Case c : {Case{"slot 3 of the cash bag", 3, true}, Case{"a negative slot", -1, false},
                         Case{"an empty slot", 4, false}}) {
        SCOPED_TRACE(c.name);
        UiMovie::ClearJournal();
        AppearanceJournal::Clear();
        CItemCoolTimeManager::GetInstance().Clear();
        Deliver(Seen(kMe, kPotion, c.slot));
        EXPECT_GT(EffectLoads(), 0);
        EXPECT_EQ(CItemCoolTimeManager::GetInstance().GetCoolTimeTotal(kGroup), c.starts ? 3000 : 0);
    }
}

TEST_F(ItemUseSeen, AUseForAnObjectNotHeldDoesNothing) {
    Deliver(Seen(0x00990099, kPotion, 3));
    EXPECT_EQ(EffectLoads(), 0);
}

TEST_F(ItemUse, AUseSelectResultAbove0OpensItsBox) {
    // The value is read as signed: 0 and -5 both mean that no box opens. A positive result is
    // itself the id of the box to open, as 20020 shows below.
    for (const std::int32_t result : {0, -5}) {
        XPacket m(8, 103);
        m.Write<std::int32_t>(result);
        Deliver(m);
    }
    EXPECT_TRUE(OpenBoxes().empty());
    XPacket refused(8, 103);
    refused.Write<std::uint32_t>(20020);
    Deliver(refused);
    EXPECT_EQ(OpenBoxes(), std::vector<int>{20020});
}

// ---- create-option buff ------------------------------------------------------------------

class CreateOptionBuff : public ItemUse {
protected:
    static constexpr std::uint16_t kBuff = 611;
    void SetUp() override {
        ItemUse::SetUp();
        TB_BUFF buff{};
        buff.key = kBuff;
        buff.effectKind = 2;
        buff.level = 1;
        // Longer than the durations tested, so an expected 1 or 1.5 seconds can come from the
        // create-option row and not from the buff row's own 10000 ms.
        buff.effectValueMs = 10000;
        buff.animName = L"0";
        buff.soundName = L"0";
        buff.everyone = 1;
        qmtest::LoadTableRows<TB_BUFF>({buff});
        qmtest::LoadTableRows<TB_BUFF_SCRIPT>({TB_BUFF_SCRIPT{}});  // the script row the buff names (key 0)
        // The rows sit on both sides of the limit: 999 ms is too short and 1000 ms is just enough.
        // Option 3 has plenty of time but names no buff. Option 9 is used by a test without having
        // a row.
        qmtest::LoadTableRows<TB_CREATEOPTION>({Option(1, 999, kBuff), Option(2, 1500, kBuff), Option(3, 5000, 0),
                                                Option(4, 1000, kBuff)});
        other = AddPlayer(kOther, L"Rival", hkvVec3(-260.0f, 130.0f, 4.0f));
        ASSERT_NE(other, nullptr);
        CForceMgr::GetInstance().ClearBuffs();
    }
    // The party list and its buffs live in a singleton, so they are emptied here; otherwise a
    // later test would find the member or its buff still listed.
    void TearDown() override {
        CForceMgr::GetInstance().SetMembers({});
        CForceMgr::GetInstance().ClearBuffs();
        qmtest::LoadTableRows<TB_BUFF>({});
        qmtest::LoadTableRows<TB_BUFF_SCRIPT>({});
        qmtest::LoadTableRows<TB_CREATEOPTION>({});
        ItemUse::TearDown();
    }
    static TB_CREATEOPTION Option(std::uint16_t id, std::uint32_t ms, std::uint16_t buff) {
        TB_CREATEOPTION r{};
        r.key = id;
        r.buffDurationMs = ms;
        r.buffId = buff;
        return r;
    }
    static XPacket Message(std::uint32_t id, std::uint16_t option) {
        XPacket m(8, 100);
        m.Write<std::uint32_t>(id);
        m.Write<std::uint16_t>(option);
        return m;
    }
    CPlayer* other = nullptr;
};

TEST_F(CreateOptionBuff, TheRowDecidesWhetherAndHowLongTheBuffRuns) {
    // The mover must be in the party list for the second half of the check: the buff goes onto the
    // character and also into its party entry.
    ForceMemberInfo member;
    member.objectId = kOther;
    member.online = true;
    CForceMgr::GetInstance().SetMembers({member});
    struct Case {
        const char* name;
        std::uint16_t option;
        float seconds;  // 0: no buff
    };
    // Order matters because buffs aren't cleared between cases. The ones expecting no buff come
    // first; after the 1000 ms case the buff is present and they would find it. The last case also
    // shows that a repeated buff takes the new time, 1.5 seconds.
    const Case cases[] = {
        {"999 ms: no buff", 1, 0.0f},
        {"buff 0: no buff", 3, 0.0f},
        {"no row: no buff", 9, 0.0f},
        {"1000 ms: one second", 4, 1.0f},
        {"1500 ms: a second and a half", 2, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Deliver(Message(kOther, c.option));
        const int slot = other->FindBuffStatus(kBuff, kOther);
        const ForceMemberBuff* listed = CForceMgr::GetInstance().FindBuff(kOther, kBuff);
        if (c.seconds == 0.0f) {
            EXPECT_LT(slot, 0);
            EXPECT_EQ(listed, nullptr);
            continue;
        }
        ASSERT_GE(slot, 0);
        // The character's slot counts in seconds and the party entry in milliseconds, so option 2
        // with 1500 ms reads 1.5 here and 1500 there.
        EXPECT_FLOAT_EQ(other->GetBuffSlot(slot).remaining, c.seconds);
        EXPECT_EQ(other->GetBuffSlot(slot).ownerId, kOther) << "the mover is its own caster";
        ASSERT_NE(listed, nullptr);
        EXPECT_FLOAT_EQ(listed->remaining, c.seconds * 1000.0f);  // milliseconds
    }
}

TEST_F(CreateOptionBuff, AMoverNotHeldTakesNothing) {
    // Option 2 is a valid row that would give a buff, so the unknown mover is the one reason for
    // nothing to happen.
    Deliver(Message(0x00990099, 2));
    EXPECT_LT(other->FindBuffStatus(kBuff, 0x00990099), 0);
    EXPECT_EQ(CForceMgr::GetInstance().FindBuff(0x00990099, kBuff), nullptr);
}

// ---- resealed packages -----------------------------------------------------------------

TEST_F(ItemUse, AResealNamesThePackageAndClosesThePackageBox) {
    BindMovie(PackageRandomBoxDialog_cl::kWindowIndex, "onLoadPackagebox");
    // The window opens on a box in the inventory (without one it closes).
    ASSERT_TRUE(PlaceItem(2, 0, kBoxItem));
    InventoryDialog_cl::SlotRef box;
    // 0x7700 is the serial PlaceItem gives to slot 0. The window gets the slot reference as its
    // opening argument.
    ASSERT_TRUE(inventory->FindSlotBySerial(0x7700, box));
    ASSERT_TRUE(panel->Toggle(PackageRandomBoxDialog_cl::kWindowIndex, &box));
    auto* packageBox = panel->GetDialogAs<PackageRandomBoxDialog_cl>(PackageRandomBoxDialog_cl::kWindowIndex);
    ASSERT_TRUE(packageBox && packageBox->IsOpen());
    XPacket none(8, 113);
    none.Write<std::uint32_t>(0);
    Deliver(none);
    EXPECT_TRUE(OpenBoxes().empty());
    EXPECT_TRUE(packageBox->IsOpen()) << "id 0 does nothing";
    XPacket sealed(8, 113);
    sealed.Write<std::uint32_t>(kBoxItem);
    Deliver(sealed);
    EXPECT_EQ(OpenBoxes(), std::vector<int>{55074});
    // The package's name comes through its item row and script row 3, "Old chest", and fills {0}
    // of the box text.
    EXPECT_NE(LastBoxCall().find("Box Old chest"), std::string::npos) << LastBoxCall();
    EXPECT_FALSE(packageBox->IsOpen());
}

TEST_F(ItemUse, TheResealListReplacesWithMode0AndIgnoresTheEmptySerial) {
    CMyRePackageCostumeItemManager& packages = CMyRePackageCostumeItemManager::GetInstance();
    // Builds the list message from a mode byte followed by the list record. The write is checked
    // with EXPECT because ASSERT can't be used in a lambda that returns a value.
    const auto list = [](std::uint8_t mode, std::vector<STTradeItemInfo> entries) {
        XPacket m(8, 114);
        m.Write<std::uint8_t>(mode);
        EXPECT_TRUE(Wire::WriteRecord(m, STTradeItemInfoList{std::move(entries)}));
        return m;
    };
    Deliver(list(0, {{0x51, {{0x0000000200000001ll, 3, 4}}}, {-1, {{0, 3, 9}}}}));
    EXPECT_EQ(packages.GetCount(), 1u) << "the empty serial (all ones) is not stored";
    ASSERT_NE(packages.FindItem(0x51), nullptr);
    // The 64-bit number is split into its low and high halves: 0x0000000200000001 becomes 1 and 2,
    // followed by the entry's 3 and 4.
    EXPECT_EQ(packages.FindItem(0x51)->contents, (std::vector<CMyRePackageCostumeItemManager::Content>{{1, 2, 3, 4}}));
    // The value is looked up by the package's serial and the content's third number, 3, and the
    // fourth number, 4, is returned.
    EXPECT_EQ(packages.GetPackageValue(0x51, 3), 4u);
    EXPECT_EQ(packages.FindItem(-1), nullptr);
    // A package without contents is stored and counted like any other, which lets these two steps
    // check the mode alone.
    Deliver(list(1, {{0x52, {}}}));
    EXPECT_EQ(packages.GetCount(), 2u) << "mode 1 adds";
    Deliver(list(0, {{0x53, {}}}));
    EXPECT_EQ(packages.GetCount(), 1u) << "mode 0 replaces";
    EXPECT_EQ(packages.FindItem(0x51), nullptr);
}

// ---- name change -----------------------------------------------------------------------

TEST_F(ItemUse, TheOwnNameChangeClosesTheWindowAndItsAnswerReturnsToTheServerChange) {
    // A reference and not a copy, so requests sent later in the test show up in it.
    auto& sent = CPacketParser::GetInstance().GetSocket().m_SentRequests;
    auto* window = panel->GetDialogAs<NameChangeDialog_cl>(NameChangeDialog_cl::kWindowIndex);
    BindMovie(NameChangeDialog_cl::kWindowIndex, "onLoadCashNameChangePopup");
    // The window opens on a rename item of the inventory (classify type 65).
    TB_ITEM renameRow{};
    renameRow.key = 7012;
    renameRow.classifyId = 83;
    qmtest::LoadTableRows<TB_ITEM>({renameRow});
    TB_ITEM_CLASSIFY renameClassify{};
    renameClassify.key = 83;
    renameClassify.useType = 65;
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({renameClassify});
    auto* bags = panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
    ASSERT_NE(bags, nullptr);
    bags->SetBagSlotInfo(2, 4, 48);
    STItemInfo ticket;
    ticket.itemId = 7012;
    ticket.serial = 71;
    ticket.count = 1;
    ASSERT_TRUE(bags->SetSlotItem(2, 0, ticket));
    ASSERT_TRUE(panel->Toggle(NameChangeDialog_cl::kWindowIndex, bags->GetSlot(2, 0)));
    ASSERT_TRUE(window && window->IsOpen());
    const auto nameChange = [](std::uint32_t id) {
        XPacket m(8, 83);
        m.Write<std::uint32_t>(id);
        m.WritePacketWString(L"Renamed");
        return m;
    };
    // Another character's change opens nothing and sends nothing.
    Deliver(nameChange(kOther));
    EXPECT_TRUE(window->IsOpen());
    EXPECT_TRUE(OpenBoxes().empty());
    EXPECT_TRUE(sent.empty());

    CWeeklyMissionManager& weekly = CWeeklyMissionManager::GetInstance();
    // The manager is a singleton. Resetting it makes the one group below the whole of its content,
    // so the drop after the answer can be seen.
    weekly.Reset();
    STWeeklyMissionWeek group;
    group.week = 3;
    weekly.OnGroupMessage(group);
    ASSERT_EQ(weekly.GetGroups().size(), 1u);
    // Sets a state other than 0, so that the last expectation can tell that the answer cleared it.
    CBattleArenaManager::GetInstance().SetMatchingState(1);
    Deliver(nameChange(kMe));
    EXPECT_FALSE(window->IsOpen());
    EXPECT_EQ(OpenBoxes(), std::vector<int>{18070});
    EXPECT_TRUE(sent.empty()) << "nothing before the answer";
    // This test answers with button 1 and the minimap test with button 0. Both run the same steps,
    // so the box is a notice and not a choice.
    EXPECT_TRUE(uitest::AnswerBox(18070, 1));
    ASSERT_EQ(sent.size(), 1u);
    // The pair is the request's main and sub command.
    EXPECT_EQ(sent[0], (std::pair<std::uint8_t, std::uint8_t>{3, 96}));
    EXPECT_TRUE(uitest::LogHas("send_eSUB_CMD_CHARATER_CHANGE_SERVER"));
    EXPECT_TRUE(weekly.GetGroups().empty()) << "the weekly groups are dropped";
    // The arena's matching ends with the character change.
    EXPECT_EQ(CBattleArenaManager::GetInstance().GetMatchingState(), 0);
}

TEST_F(ItemUse, TheNameChangeAnswerHidesTheMinimapsWeeklyAlarmsAndEmptiesTheGroups) {
    auto* miniMap = panel->GetDialogAs<MiniMapControl_cl>(MiniMapControl_cl::kWindowIndex);
    ASSERT_NE(miniMap, nullptr);
    VScaleformMovieInstance* movie = panel->GetMovieInstance();
    ASSERT_NE(movie, nullptr);
    // Gives the minimap its alarm clip through the movie's own call. BindMovie isn't used here
    // because this concerns one part of the window and not its loading.
    UiMovie::FireExternalInterface(movie, "onLoadHelpAlarm", {UiMovie::AddClip(UiMovie::Root(movie), "helpalarm")});
    CWeeklyMissionManager& weekly = CWeeklyMissionManager::GetInstance();
    weekly.Reset();
    TB_WEEK_GROUP second{};
    second.key = 2;
    TB_WEEK_GROUP fifth{};
    fifth.key = 5;
    qmtest::LoadTableRows<TB_WEEK_GROUP>({second, fifth});
    // Clearing works from the groups the manager holds, so both must be registered here for their
    // alarms to be hidden later.
    for (const std::uint8_t id : {std::uint8_t{2}, std::uint8_t{5}}) {
        STWeeklyMissionWeek group;
        group.week = id;
        weekly.OnGroupMessage(group);
    }
    // The alarm and its text are switched separately, and both are turned on for both groups, so
    // hiding has to produce two calls for each group.
    miniMap->SetVisibleWeeklyMissionAlarm(2, true, L"First week");
    miniMap->SetVisibleWeeklyMissionAlarmText(2, true);
    miniMap->SetVisibleWeeklyMissionAlarm(5, true, L"Fifth week");
    miniMap->SetVisibleWeeklyMissionAlarmText(5, true);
    UiMovie::ClearJournal();
    XPacket m(8, 83);
    m.Write<std::uint32_t>(kMe);
    m.WritePacketWString(L"Renamed");
    Deliver(m);
    EXPECT_TRUE(CallLines("SetVisibleWeeklyMissionAlarm").empty()) << "nothing before the answer";
    EXPECT_TRUE(miniMap->IsWeeklyMissionAlarmVisible(2));
    // Any answer hides them: here the box's second button.
    EXPECT_TRUE(uitest::AnswerBox(18070, 0));
    // The journal also holds calls to the function whose name merely continues with "Text". They
    // don't appear in this list, so the search goes by the whole function name.
    EXPECT_EQ(CallLines("SetVisibleWeeklyMissionAlarm"),
              (std::vector<std::string>{"SetVisibleWeeklyMissionAlarm(2, false, L\"\")",
                                        "SetVisibleWeeklyMissionAlarm(5, false, L\"\")"}));
    EXPECT_EQ(CallLines("SetVisibleWeeklyMissionAlarmText"),
              (std::vector<std::string>{"SetVisibleWeeklyMissionAlarmText(2, false)",
                                        "SetVisibleWeeklyMissionAlarmText(5, false)"}));
    for (const std::uint8_t group : {std::uint8_t{2}, std::uint8_t{5}}) {
        EXPECT_FALSE(miniMap->IsWeeklyMissionAlarmVisible(group));
        EXPECT_FALSE(miniMap->IsWeeklyMissionAlarmTextVisible(group));
    }
    EXPECT_TRUE(weekly.GetGroups().empty());
    // A second clear has no group left to hide.
    UiMovie::ClearJournal();
    weekly.ClearAll();
    EXPECT_TRUE(CallLines("SetVisibleWeeklyMissionAlarm").empty());
    // This table is not among those the fixture's TearDown empties.
    qmtest::LoadTableRows<TB_WEEK_GROUP>({});
}

// ---- card book ---------------------------------------------------------------------------

TEST_F(ItemUse, ARefusedDeckPageKeepsThePagesAndTheOpenBooksPage) {
    auto* book = panel->GetDialogAs<AkashicRecordBookDialog_cl>(AkashicRecordBookDialog_cl::kWindowIndex);
    ASSERT_NE(book, nullptr);
    BindMovie(AkashicRecordBookDialog_cl::kWindowIndex, "onLoadAkashicRecordBook");
    // The skill list reaches the open book through this pointer. TearDown sets it back to nullptr.
    CMySkillList::GetInstance().SetInGamePanel(panel);
    book->Open(nullptr);
    ASSERT_TRUE(book->IsOpen());
    CMySkillList& list = CMySkillList::GetInstance();
    // The body is the result, the page index 0, the page's name and five card slots, here all
    // empty. A result other than 0 is a refusal and gives the id of the box to show.
    const auto page = [](std::uint32_t result, const wchar_t* name) {
        XPacket m(8, 115);
        m.Write<std::uint32_t>(result);
        m.Write<std::uint8_t>(0);
        m.WritePacketWString(name);
        for (int i = 0; i < 5; ++i) m.Write<std::uint32_t>(0);
        return m;
    };
    TB_COMMON pages{};
    pages.key = 80002;  // the card page count
    pages.value = 3.0f;
    qmtest::LoadTableRows<TB_COMMON>({pages});
    list.ResetAkashicQuickSlots();
    UiMovie::ClearJournal();
    Deliver(page(20020, L"Refused"));
    EXPECT_EQ(list.FindItemQuickSlotPage(0), nullptr);
    EXPECT_EQ(OpenBoxes(), std::vector<int>{20020});
    EXPECT_TRUE(CallLines("SetAkashicPageList").empty()) << "a refusal keeps the list";
    // The selected page is sent to the movie after a refusal as well as after a success, so the
    // open book goes back to a page that exists.
    EXPECT_EQ(CallLines("SetSelectedAkashicPage"), std::vector<std::string>{"SetSelectedAkashicPage(0)"});
    CloseBoxes();
    UiMovie::ClearJournal();
    Deliver(page(0, L"Opened"));
    ASSERT_NE(list.FindItemQuickSlotPage(0), nullptr);
    EXPECT_EQ(list.FindItemQuickSlotPage(0)->name, L"Opened");
    EXPECT_EQ(CallLines("SetAkashicPageList").size(), 1u) << "the opened page joins the list";
    EXPECT_EQ(CallLines("SetSelectedAkashicPage"), std::vector<std::string>{"SetSelectedAkashicPage(0)"});
    EXPECT_TRUE(OpenBoxes().empty());
    // The opened page sits in a singleton and would otherwise still be there for the next test.
    list.ResetAkashicQuickSlots();
    qmtest::LoadTableRows<TB_COMMON>({});
}

// Card records: card id, book index, progress.
XPacket CardRecords(std::uint8_t sub, std::vector<std::array<std::uint32_t, 3>> entries) {
    // Sub command 87 is the full load and starts with a 32-bit count. Sub command 88 carries a
    // single record of 12 bytes without a count, so an empty list makes an empty body.
    XPacket m(8, sub);
    if (sub == 87) m.Write<std::uint32_t>(static_cast<std::uint32_t>(entries.size()));
    for (const auto& e : entries)
        for (std::uint32_t v : e) m.Write<std::uint32_t>(v);
    return m;
}

TEST_F(ItemUse, TheCardListLoadsTheBookAndRedrawsItsOpenCardPage) {
    auto* book = panel->GetDialogAs<AkashicRecordBookDialog_cl>(AkashicRecordBookDialog_cl::kWindowIndex);
    ASSERT_NE(book, nullptr);
    // EnsureCardRows makes sure that the card's table rows exist and returns the book index, which
    // the records have to carry.
    const std::uint32_t i900 = qmtest::EnsureCardRows(900), i901 = qmtest::EnsureCardRows(901),
                        i902 = qmtest::EnsureCardRows(902);
    CMySkillList::GetInstance().SetInGamePanel(panel);
    Deliver(CardRecords(87, {{900, i900, 3}}));
    EXPECT_TRUE(scene.IsAkashicBookLoaded());
    EXPECT_NE(book->FindCard(900), nullptr);
    EXPECT_EQ(book->GetCardListRefreshCount(), 0) << "closed";
    book->Open(nullptr);
    // Opening the window may draw the list by itself, so later counts are measured from here.
    const int opened = book->GetCardListRefreshCount();
    // With another page in front, a card update must be stored without a redraw; the new card is
    // found but the refresh count stays the same.
    book->SetShownPage(2);
    Deliver(CardRecords(88, {{901, i901, 0}}));
    EXPECT_NE(book->FindCard(901), nullptr);
    EXPECT_EQ(book->GetCardListRefreshCount(), opened) << "another page";
    book->SetShownPage(AkashicRecordBookDialog_cl::kCardListPage);
    Deliver(CardRecords(88, {{901, i901, 7}}));
    EXPECT_EQ(book->FindCard(901)->GetProgress(), 7);
    EXPECT_EQ(book->GetCardListRefreshCount(), opened + 1);
    Deliver(CardRecords(87, {{902, i902, 0}}));
    EXPECT_EQ(book->FindCard(900), nullptr) << "the load replaces the cards";
    // Two cards were stored before this load. One is left, because a load empties the store first
    // and doesn't merge.
    EXPECT_EQ(book->GetOwnedCardCount(), 1);
    EXPECT_EQ(book->GetCardListRefreshCount(), opened + 2);
}

// A single card replaces whatever card stands at its book index; the open
// card list is drawn again from the store.
TEST_F(ItemUse, ACardUpdateReplacesTheCardAtItsBookIndex) {
    auto* book = panel->GetDialogAs<AkashicRecordBookDialog_cl>(AkashicRecordBookDialog_cl::kWindowIndex);
    ASSERT_NE(book, nullptr);
    BindMovie(AkashicRecordBookDialog_cl::kWindowIndex, "onLoadAkashicRecordBook");
    CMySkillList::GetInstance().SetInGamePanel(panel);
    for (std::uint32_t id : {900u, 901u, 905u, 906u}) qmtest::EnsureCardRows(id);  // book indices 0 to 3
    Deliver(CardRecords(87, {{900, 0, 3}, {901, 1, 4}}));
    book->Open(nullptr);
    struct Case {
        const char* name;
        std::uint32_t card, index, value;
        std::vector<std::uint32_t> slots;  // card ids at book indices 0 to 3 (0: empty)
        int owned;
    };
    // The cases build on each other and can't be reordered. The load leaves 900 and 901 at indices
    // 0 and 1. Card 905 then lands at index 1, although EnsureCardRows gave it index 2: the index
    // in the message decides. Card 906 fills index 3, and index 2 stays empty throughout.
    const Case cases[] = {
        {"another card at index 1 replaces card 901", 905, 1, 9, {900, 905, 0, 0}, 2},
        {"a new index adds", 906, 3, 0, {900, 905, 0, 906}, 3},
        {"the same card at its own index only takes the value", 906, 3, 6, {900, 905, 0, 906}, 3},
        {"an index outside the store creates nothing", 906, 1700, 1, {900, 905, 0, 906}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiMovie::ClearJournal();
        Deliver(CardRecords(88, {{c.card, c.index, c.value}}));
        std::vector<std::uint32_t> slots;
        for (int i = 0; i < 4; ++i) slots.push_back(book->GetCardAt(i) ? book->GetCardAt(i)->GetCardItemId() : 0u);
        EXPECT_EQ(slots, c.slots);
        EXPECT_EQ(book->GetOwnedCardCount(), c.owned);
        // Index 1700 lies outside the store, so there is no card to ask for its progress and the
        // check is skipped.
        if (c.index < 1700) EXPECT_EQ(book->GetCardAt(static_cast<int>(c.index))->GetProgress(), static_cast<int>(c.value));
        // This holds for the ignored index as well: the open list is redrawn once for each
        // message, whether or not a card changed.
        EXPECT_EQ(CallLines("SetAkashicList").size(), 1u) << "the open list is drawn again";
    }
    Deliver(CardRecords(88, {}));
    EXPECT_EQ(book->GetOwnedCardCount(), 3) << "an empty body changes nothing";
}

// ---- appearances ---------------------------------------------------------------------------

XPacket AppearanceEquip(std::uint32_t id, std::uint16_t style, std::uint16_t colour, std::uint16_t eyes,
                        std::uint16_t skin, std::uint16_t face) {
    // The body is a 4-byte character id and five 2-byte values, 14 bytes in all. The next test but
    // one cuts it at 13 to lose the last byte of the face.
    XPacket m(8, 82);
    m.Write<std::uint32_t>(id);
    for (std::uint16_t v : {style, colour, eyes, skin, face}) m.Write<std::uint16_t>(v);
    return m;
}

TEST_F(ItemUse, AnAppearanceEquipPassesOnlyTheChangedValues) {
    auto* equipment = panel->GetDialogAs<EquipmentDialog_cl>(EquipmentDialog_cl::kWindowIndex);
    auto* shop = panel->GetDialogAs<CashShopUI_cl>(InGameWindowIndex::kCashShop);
    ASSERT_TRUE(equipment && shop);
    // Bases 10, 20, 30, 40; overrides: hair style 11, face 50.
    for (int i = 0; i < 4; ++i) me().SetAppearanceKey(i, static_cast<std::uint16_t>(10 * (i + 1)));
    me().SetAppearanceKey(4, 11);
    me().SetAppearanceKey(8, 50);
    struct Case {
        const char* name;
        std::uint16_t values[5];  // style, colour, eyes, skin, face
        FashionChange change;
    };
    // A change is judged by what is visible, the override or else the base, and 0 in the result
    // means unchanged. At the start that is 11, 20, 30, 40, 50. The first case turns colour 20
    // into 21. Eyes 30 equal the base, so nothing is reported. In the last case style 0 uncovers
    // base 10 and the face becomes 51. The cases run on the state the previous one left.
    const Case cases[] = {
        {"only the hair colour", {11, 21, 0, 0, 50}, {0, 21, 0, 0, 0}},
        {"the same again: nothing changed", {11, 21, 0, 0, 50}, {0, 0, 0, 0, 0}},
        {"an override equal to the base", {11, 21, 30, 0, 50}, {0, 0, 0, 0, 0}},
        {"the override dropped: the base shows", {0, 21, 0, 0, 51}, {10, 0, 0, 0, 51}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Deliver(AppearanceEquip(kMe, c.values[0], c.values[1], c.values[2], c.values[3], c.values[4]));
        EXPECT_TRUE(equipment->GetCatalog().GetTryOnState(me().GetClass()).pickedLook.empty())
            << "the closed equipment window keeps no try-on";
        EXPECT_EQ(shop->GetSelectedFashion(), c.change);
        // The stored keys take the message's values as sent, whatever was reported to the shop.
        // Key 5 is the hair colour override and key 8 the face.
        EXPECT_EQ(me().GetAppearanceKey(5), c.values[1]);
        EXPECT_EQ(me().GetAppearanceKey(8), c.values[4]);
    }
}

TEST_F(ItemUse, AnotherCharactersAppearanceIsStoredWithoutTouchingTheWindows) {
    auto* equipment = panel->GetDialogAs<EquipmentDialog_cl>(EquipmentDialog_cl::kWindowIndex);
    CPlayer* other = AddPlayer(kOther, L"Rival", hkvVec3(-260.0f, 130.0f, 4.0f));
    ASSERT_TRUE(other && equipment);
    Deliver(AppearanceEquip(kOther, 12, 22, 32, 42, 52));
    // Keys 4 to 7 are the overrides for style, colour, eyes and skin, expected as 12, 22, 32 and
    // 42.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(other->GetAppearanceKey(4 + i), 12 + 10 * i);
    EXPECT_EQ(other->GetAppearanceKey(8), 52);
    EXPECT_TRUE(equipment->GetCatalog().GetTryOnState(me().GetClass()).pickedLook.empty());
    EXPECT_EQ(me().GetAppearanceKey(5), 0);
    // Cut short: nothing.
    Deliver(AppearanceEquip(kOther, 13, 23, 33, 43, 53), 13);
    // Style 13 arrived whole in the cut message, yet 12 stays: the values are applied after the
    // complete body has been read.
    EXPECT_EQ(other->GetAppearanceKey(4), 12);
}

TEST_F(ItemUse, TheAppearanceListReplacesBothCatalogues) {
    auto* equipment = panel->GetDialogAs<EquipmentDialog_cl>(EquipmentDialog_cl::kWindowIndex);
    auto* shop = panel->GetDialogAs<CashShopUI_cl>(InGameWindowIndex::kCashShop);
    ASSERT_TRUE(equipment && shop);
    // Puts appearance 31 into the catalogues first, so that the load below has something to
    // replace.
    XPacket update(8, 101);
    update.Write<std::uint16_t>(31);
    update.Write<std::int64_t>(5);
    Deliver(update);
    // The list is read with the player's class row (the table's rows come
    // back afterwards).
    const auto& loaded = CTableManager::GetTable<TB_CHARACTER_INFO>();
    // A copy is needed, because the table behind the reference changes when rows are loaded and
    // the original rows are put back at the end.
    const std::vector<TB_CHARACTER_INFO> kept(loaded.begin(), loaded.end());
    TB_CHARACTER_INFO classRow{};
    // The row's key is the class number times 1000, so class 2 would need key 2000.
    classRow.key = static_cast<std::uint32_t>(me().GetClass()) * 1000;
    std::vector<TB_CHARACTER_INFO> rows = kept;
    rows.push_back(classRow);
    qmtest::LoadTableRows<TB_CHARACTER_INFO>(rows);
    XPacket load(8, 80);
    // A signed 16-bit count comes first, then a 16-bit appearance id and a 64-bit value for each
    // entry.
    load.Write<std::int16_t>(2);
    load.Write<std::uint16_t>(40);
    load.Write<std::int64_t>(7);
    load.Write<std::uint16_t>(41);
    load.Write<std::int64_t>(8);
    Deliver(load);
    for (const CCashShopCatalog* catalog : {&equipment->GetCatalog(), &shop->GetCatalog()}) {
        EXPECT_EQ(catalog->GetAppearanceCount(), 2u);
        EXPECT_FALSE(catalog->HasAppearance(31));
        EXPECT_EQ(catalog->GetAppearanceValue(41), 8);
    }
    qmtest::LoadTableRows<TB_CHARACTER_INFO>(kept);
}

}  // namespace itemusetest

namespace itemusetest {

TEST_F(ItemUse, AMoneyChangeReachesTheMarketWindowOnlyWhileItIsVisible) {
    auto* market = panel->GetDialogAs<ExchangeDialog_cl>(ExchangeDialog_cl::kWindowIndex);
    ASSERT_NE(market, nullptr);
    // The body is the new 64-bit amount followed by two smaller fields that stay 0 here.
    const auto money = [](std::uint64_t amount) {
        XPacket m(8, 32);
        m.Write<std::uint64_t>(amount);
        m.Write<std::int32_t>(0);
        m.Write<std::uint8_t>(0);
        return m;
    };
    Deliver(money(600));
    EXPECT_EQ(market->GetMoney(), 0) << "hidden";
    market->Open(nullptr);
    // Seven thousand million doesn't fit into 32 bits, so a cut anywhere between the message, the
    // player and the market window would show in the two checks below.
    Deliver(money(7'000'000'000ull));
    EXPECT_EQ(market->GetMoney(), 7'000'000'000ll);
    EXPECT_EQ(me().GetMoney(), 7'000'000'000ll);
}

}  // namespace itemusetest

}  // namespace item_use_messages_test

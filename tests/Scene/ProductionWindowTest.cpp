// The production window as the player and the server see it: the recipes
// of the NPC's group, the selected recipe's displays, the default material,
// the production motion, the request bytes and the answers.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "GameObject/Npc/CNpc.h"
#include "LoopbackServer.h"
#include "Manager/CCustomerGradeMgr.h"
#include "Manager/CProductionLimitManager.h"
#include "Network/CPacketParser.h"
#include "Network/NetworkTestUtil.h"
#include "Network/Records/RecordCodec.h"
#include "PlayMessagesFixture.h"
#include "ScriptedProduction.h"
#include "Scene/ServerErrorReplies.h"
#include "Support/ParserSocket.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_CUSTOMER_BENEFIT.h"
#include "Table/Rows/TB_CUSTOMER_GRADE.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_MAKE.h"
#include "Table/Rows/TB_NPC.h"
#include "Table/Rows/TB_SHOP_STRING.h"
#include "UI/Dialog/Craft/ProductionDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "System/General.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UiMovie/UiMovieJournal.h"

namespace production_window_test {

using nettest::Bytes;
using nettest::Hex;
using playmsgtest::PlayMessagesTest;
using Value = Scaleform::GFx::Value;

// NPC row 77 offers production group 3; recipes 10 (a cloak from 2 wool
// and 1 dye), 11 (limited to 5, no material 1), 12 (another group).
constexpr std::uint32_t kCloak = 5001, kWool = 5002, kDye = 5003;
// In decimal this is 5242889, the npc number in the loopback journal. In the production request it
// appears as the little-endian bytes 09 00 50 00, so changing it breaks both expectations.
constexpr std::uint32_t kNpcObject = 0x00500009;

// The classify row is fixed at 11 and the script row shares the item's id, so a test that loads an
// item must also load TB_ITEM_CLASSIFY row 11 and a script row with the same id, or the name, icon
// and kind cannot be found.
TB_ITEM ItemRow(std::uint32_t id, std::uint16_t countLimit) {
    TB_ITEM r{};
    r.key = id;
    r.classifyId = 11;
    r.grade = 2;
    r.stackLimit = countLimit;
    r.scriptId = id;
    return r;
}
// The one name serves as both the icon and the text. For "Wool" the icon is "icon_Wool", and the
// displays are expected to add ".png" to it.
TB_ITEM_SCRIPT ScriptRow(std::uint32_t id, const wchar_t* name) {
    TB_ITEM_SCRIPT r{};
    r.key = id;
    r.iconName = std::wstring(L"icon_") + name;
    r.markedText = name;
    return r;
}
// Wool is material 1 and one dye is material 2. A woolCount of 0 still leaves the wool id in the
// row, which is how recipe 11 gets a first material that needs nothing.
TB_MAKE Recipe(std::uint32_t id, std::uint32_t group, std::uint16_t woolCount, std::uint8_t limitType = 0,
               std::uint16_t limitCount = 0) {
    TB_MAKE r{};
    r.key = id;
    r.productionGroup = group;
    r.productItemId = kCloak;
    r.materialItemIds[0] = kWool, r.materialCounts[0] = woolCount;
    r.materialItemIds[1] = kDye, r.materialCounts[1] = 1;
    r.goldCost = 100;
    r.limitType = limitType;
    r.limitCount = limitCount;
    return r;
}
// The serial tells two stacks of the same item apart. The tests compare serials, not item ids, to
// see which stack was registered.
STItemInfo Stack(std::uint32_t id, std::int64_t serial, std::uint16_t count) {
    STItemInfo item;
    item.itemId = static_cast<std::int32_t>(id);
    item.serial = serial;
    item.count = count;
    return item;
}

// Sets up the tables, a connected loopback server, both dialogs bound to the movie and one NPC in
// the world, so that a test can drive the window through movie events and then read the journal,
// the chat lines and the frames sent.
class ProductionWindow : public PlayMessagesTest {
public:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        // The server must be listening before the parser socket connects to it on the next line.
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        panel = GetInGamePanel();
        inventory = panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
        window = panel->GetDialogAs<ProductionDialog_cl>(ProductionDialog_cl::kWindowIndex);
        ASSERT_TRUE(inventory && window);
        movie = panel->GetMovieInstance();
        // The cloak's limit of 300 is above 255 on purpose, so that the number box shows whether
        // the value is capped.
        qmtest::LoadTableRows<TB_ITEM>({ItemRow(kCloak, 300), ItemRow(kWool, 0), ItemRow(kDye, 0)});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>(
            {ScriptRow(kCloak, L"Cloak"), ScriptRow(kWool, L"Wool"), ScriptRow(kDye, L"Dye")});
        TB_ITEM_CLASSIFY kind{};
        kind.key = 11;
        kind.itemKind = 1;
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({kind});
        // Recipes 10 and 11 belong to group 3, and 12 to group 4, so 12 must never be listed at
        // this NPC. Recipe 11 needs no wool and has limit type 1 with a count of 5.
        qmtest::LoadTableRows<TB_MAKE>({Recipe(10, 3, 2), Recipe(11, 3, 0, 1, 5), Recipe(12, 4, 2)});
        TB_NPC row{};
        row.key = 77;
        // Function types and values are paired by index: type 6 in entry 1 makes the value in
        // entry 1 the production group, here 3. An NPC without a type 6 entry gets group 0.
        row.functionTypes[1] = 6;
        row.functionValues[1] = 3;
        qmtest::LoadTableRows<TB_NPC>({row});
        // The {0} in text 445 is filled with the product's name, so a cloak gives "Made Cloak".
        // Text 444 becomes the label of the gold display.
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(445, L"Made {0}"), uitest::TextRow(52254, L"Short"),
                                             uitest::TextRow(444, L"Gold")});
        Bind(InventoryDialog_cl::kWindowIndex, "onLoadInven");
        Bind(ProductionDialog_cl::kWindowIndex, "onLoadProduction");
        // This amount is the last argument expected in SetMaterialGold.
        inventory->SetMoney(1000);
        auto* made = static_cast<CNpc*>(VisGame_cl::CreateEntity("CNpc", hkvVec3(0.0f, 0.0f, 0.0f)));
        made->SetID(kNpcObject);
        made->SetNpcRow(CTableManager::FindNpc(77));
        // The entity is registered under the same id that was set on it, which is also the id the
        // production request carries.
        g_pObjectMng->AppendEntity(kNpcObject, made);
        npc = made;
        // Connecting and binding may already have left frames and journal entries. Clearing both
        // here means a test sees only what it causes itself.
        server.ClearFrames();
        UiMovie::ClearJournal();
    }
    void TearDown() override {
        // Toggle opens a closed window, so it is called only when the window is open. This happens
        // before the tables are emptied, while the rows the window lists are still loaded.
        if (window->IsOpen()) panel->Toggle(ProductionDialog_cl::kWindowIndex, nullptr);
        // The manager is a singleton, so used counts set by one test would otherwise reduce the
        // limits in the next.
        CProductionLimitManager::GetInstance().Clear();
        qmtest::LoadTableRows<TB_MAKE>({});
        qmtest::LoadTableRows<TB_NPC>({});
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
        qmtest::ResetParserSocket();
        server.Stop();
        PlayMessagesTest::TearDown();
    }
    // Plays the movie's part in loading a dialog: it adds a clip and passes it with the load call,
    // after which the dialog must report itself loaded. The second half of the first check lets a
    // dialog that is already loaded be bound again.
    void Bind(int index, const char* loadCall) {
        ASSERT_TRUE(panel->LoadDialogSubMovies(index) || panel->GetDialog(index)->IsLoaded());
        const Value clip = UiMovie::AddClip(UiMovie::Root(movie), loadCall);
        // The list parts have to exist before the load call is fired, because a production window
        // that is already open fills its list during that call.
        if (index == ProductionDialog_cl::kWindowIndex) {
            // The movie's list: the data array and the tile list component.
            const Value list = UiMovie::AddClip(clip, "productionList");
            UiMovie::AddArray(list, "dataArray");
            UiMovie::AddClip(list, "StileList");
        }
        UiMovie::FireExternalInterface(movie, loadCall, {clip});
        ASSERT_TRUE(panel->GetDialog(index)->IsLoaded());
    }
    void Fire(const char* name, std::initializer_list<Value> args = {}) {
        UiMovie::FireExternalInterface(movie, name, std::vector<Value>(args));
    }
    std::string Last(const char* function) const {
        const auto calls = UiMovie::Calls(movie, function);
        if (calls.empty()) return "<none>";
        const std::string& text = calls.back().text;
        const std::size_t open = text.find('(');
        return open == std::string::npos ? text : text.substr(open + 1, text.size() - open - 2);
    }
    // Returns the bodies of the frames that have arrived and clears them, so the next call starts
    // empty. All frames are returned, not just the expected number, so comparing the whole result
    // also catches an extra one.
    std::vector<Bytes> Received(std::size_t expected) {
        if (expected == 0) {
            // Absence can only be shown by waiting: a frame that arrives within 200 ms fails the
            // test. The other branch returns as soon as enough frames are there and allows up to 5
            // seconds.
            EXPECT_FALSE(server.WaitForFrames(1, 200));
        } else {
            EXPECT_TRUE(server.WaitForFrames(expected, 5000));
        }
        std::vector<Bytes> out;
        for (const auto& frame : server.GetFrames()) out.push_back(frame.body);
        server.ClearFrames();
        return out;
    }
    // Opens on the NPC with 4 wool and 1 dye in bag 2 and selects recipe 10.
    void OpenAndSelect() {
        // Recipe 10 takes 2 wool and 1 dye, so this bag covers exactly one cloak, with 2 wool to
        // spare.
        inventory->SetSlotItem(2, 3, Stack(kWool, 30, 4));
        inventory->SetSlotItem(2, 4, Stack(kDye, 31, 1));
        panel->Toggle(ProductionDialog_cl::kWindowIndex, npc);
        ASSERT_TRUE(window->IsOpen());
        ASSERT_EQ(window->GetSortedRecipes().size(), 2u) << "recipes of group 3 only";
        // Row 0 is recipe 10 because both listed recipes make the same cloak with the same sort
        // value, which leaves the lower id first. Row 1 is recipe 11.
        Fire("onClickProductionList", {Value(0)});
        ASSERT_EQ(window->GetSelectedIndex(), 0);
    }

    // The fixture owns the server. The pointers below are filled in by SetUp and never deleted
    // here.
    qmloop::LoopbackServer server;
    InGamePanel_cl* panel = nullptr;
    InventoryDialog_cl* inventory = nullptr;
    ProductionDialog_cl* window = nullptr;
    VScaleformMovieInstance* movie = nullptr;
    CNpc* npc = nullptr;
};

TEST_F(ProductionWindow, SelectingARecipeShowsItAndRegistersTheDefaultMaterial) {
    // An ASSERT inside a helper leaves only the helper. This wrapper also stops the test, which
    // would otherwise go on with a closed window or no selection.
    ASSERT_NO_FATAL_FAILURE(OpenAndSelect());
    EXPECT_EQ(Last("SetMaterialOutputSlot"), "L\"icon_Cloak.png\", L\"Icon/Item/System/slot_mask_2.png\"");
    EXPECT_EQ(Last("SetVisibleNumBox"), "255") << "a count limit of 300 capped at one byte";
    // The arguments are the label with " :" added, the recipe's cost of 100 as text, and the
    // player's 1000 gold as a number.
    EXPECT_EQ(Last("SetMaterialGold"), "L\"Gold :\", L\"100\", 1000");
    EXPECT_NE(Last("SetDefaultMaterial").find("L\"Wool\", \"icon_Wool.png\""), std::string::npos) << Last("SetDefaultMaterial");
    // The sequence begins with the 4 wool held, then the 2 that recipe 10 needs.
    EXPECT_NE(Last("SetDefaultMaterial").find(", 4, 2, 1, 2"), std::string::npos) << Last("SetDefaultMaterial");
    EXPECT_NE(Last("SetMaterialList").find("L\"Dye\", \"icon_Dye.png\""), std::string::npos);
    EXPECT_EQ(window->GetDefaultMaterialSlot().GetItemData().serial, 30) << "the first stack of wool";
    // The slot carries the stack's serial but a count of 0. The recipe still counts as producible
    // below, so the amount held is not taken from this slot.
    EXPECT_EQ(window->GetDefaultMaterialSlot().GetItemData().count, 0);
    EXPECT_EQ(Last("SetMaterialEnabled"), "true");
    EXPECT_TRUE(window->CanProduceSelected());

    // Too little wool: the missing material's icon, the button off.
    inventory->SetSlotItem(2, 3, Stack(kWool, 30, 1));
    // Clicking the same row again redraws it from the changed bag: 1 wool is held and 2 are
    // needed.
    Fire("onClickProductionList", {Value(0)});
    EXPECT_EQ(Last("SetDefaultMaterialIcon"), "\"icon_Wool.png\"");
    EXPECT_EQ(Last("SetMaterialEnabled"), "false");
    // Another item dropped on the window is refused.
    EXPECT_FALSE(window->OnMoveItemIcon(inventory->GetSlot(2, 4), -1));
}

// The inventory menu's production entry makes the chosen stack the selected
// recipe's material; an item that is not the material changes nothing.
TEST_F(ProductionWindow, TheInventoryMenuEntryRegistersTheChosenMaterialStack) {
    ASSERT_NO_FATAL_FAILURE(OpenAndSelect());
    // This is a second wool stack in a later slot. The registered stack stays the one with serial
    // 30 until the menu entry is used.
    inventory->SetSlotItem(2, 6, Stack(kWool, 36, 3));
    ASSERT_EQ(window->GetDefaultMaterialSlot().GetItemData().serial, 30);
    // A right click offers the entry for the recipe's material only.
    EXPECT_EQ(inventory->ComputeMenuStates(*inventory->GetSlot(2, 6))[11], 2);
    // Index 11 is the production entry's place in the menu states and also the entry number given
    // to OnRightMenuClick below. A state of 2 offers it and 0 does not.
    EXPECT_EQ(inventory->ComputeMenuStates(*inventory->GetSlot(2, 4))[11], 0) << "not the recipe's material";
    // The first argument is the slot, here 6, where the stack with serial 36 lies.
    EXPECT_TRUE(inventory->OnRightMenuClick(6, 11));
    EXPECT_EQ(window->GetDefaultMaterialSlot().GetItemData().serial, 36);
    // A refused click must also leave the earlier choice alone, so serial 36 is checked again
    // afterwards.
    EXPECT_FALSE(inventory->OnRightMenuClick(4, 11)) << "the dye is not the recipe's first material";
    EXPECT_EQ(window->GetDefaultMaterialSlot().GetItemData().serial, 36);
}

// What is left is the limit less the used count, held at 0: with a limit of 5, 3 used leaves 2,
// and 7 used gives 0 instead of -2. A recipe with nothing left cannot be produced even when its
// materials are held.
TEST_F(ProductionWindow, LimitedRecipesCountWhatIsLeftAndNeverGoBelowZero) {
    struct Case {
        int used;
        int largest;
        bool producible;
    };
    // Recipe 11 needs one dye and no wool, so with the dye in the bag the limit alone decides each
    // case.
    inventory->SetSlotItem(2, 4, Stack(kDye, 31, 1));
    for (const Case c : {Case{0, 5, true}, Case{3, 2, true}, Case{5, 0, false}, Case{7, 0, false}}) {
        SCOPED_TRACE(c.used);
        CProductionLimitManager::GetInstance().SetLimit({11, 0, static_cast<std::uint16_t>(c.used), 0});
        EXPECT_EQ(ProductionDialog_cl::LargestCount(*CTableManager::FindMake(11)), c.largest);
        EXPECT_EQ(window->CanProduceRecipe(11), c.producible) << "the dye held";
    }
    // Material 1 with a count of 0 counts as registered at once.
    ASSERT_NO_FATAL_FAILURE(OpenAndSelect());
    // With no recorded use the full limit is available again, which gives the pair 5, 5 in the
    // limit display below.
    CProductionLimitManager::GetInstance().Clear();
    Fire("onClickProductionList", {Value(1)});
    // The bag holds 4 wool, yet nothing is registered, because recipe 11 asks for 0 of it. The
    // empty slot does not block production.
    EXPECT_TRUE(window->GetDefaultMaterialSlot().IsSlotEmpty());
    EXPECT_TRUE(window->CanProduceSelected());
    EXPECT_NE(Last("SetProductionLimitInfo").find(", 5, 5, "), std::string::npos) << Last("SetProductionLimitInfo");
}

TEST_F(ProductionWindow, TheMotionEndSendsTheCountOrEndsTheProduction) {
    ASSERT_NO_FATAL_FAILURE(OpenAndSelect());
    // Sent and ended are separate results. A valid count is sent and the production goes on
    // running until an answer comes, while a call with the wrong number of arguments does neither.
    struct Case {
        const char* name;
        std::vector<Value> args;
        bool sent;
        bool ended;
    };
    // A count of 0 has nothing to make, and 256 is the first value that does not fit the request's
    // single count byte; both end the production without a frame. Three units are sent although
    // the bag holds dye for one.
    const std::vector<Case> cases = {
        {"a count of 0", {Value(0)}, false, true},
        {"two arguments", {Value(2), Value(1)}, false, false},
        {"a count above one byte", {Value(256)}, false, true},
        {"three units", {Value(3)}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fire("onClickProductionEvent");
        ASSERT_TRUE(window->IsProducing());
        EXPECT_TRUE(window->OnEscKey()) << "Escape is consumed while producing";
        // Cleared after the start, so that the EndProduction count below belongs to this case's
        // motion end alone.
        UiMovie::ClearJournal();
        UiMovie::FireExternalInterface(movie, "ProductionmotionEnd", c.args);
        const auto frames = Received(c.sent ? 1 : 0);
        // The bytes are message 24, 1 (0x18, 0x01), the NPC's object id, recipe 10, both
        // little-endian in four bytes, and the count 3 in one byte.
        if (c.sent) EXPECT_EQ(frames, std::vector<Bytes>{Hex("18 01 | 09 00 50 00 | 0a 00 00 00 | 03")});
        EXPECT_EQ(window->IsProducing(), !c.ended);
        EXPECT_EQ(UiMovie::Calls(movie, "EndProduction").size(), c.ended ? 1u : 0u);
        // Two of the cases leave the production running. Ending it here lets the next case start
        // from idle.
        window->EndProduction();
    }
    // A material gone short: line 52254, nothing sent, the motion ended.
    inventory->SetSlotItem(2, 4, STItemInfo{});
    chat()->ClearLines();
    Fire("onClickProductionEvent");
    Fire("ProductionmotionEnd", {Value(1)});
    EXPECT_TRUE(Received(0).empty());
    // Checked with ASSERT because calling back() on an empty list is undefined.
    ASSERT_FALSE(Lines().empty());
    EXPECT_EQ(Lines().back().text, L"Short");
    EXPECT_FALSE(window->IsProducing());
    // Once the production is over, the window no longer consumes Escape.
    EXPECT_FALSE(window->OnEscKey());
}

// Success writes the line and ends the production. A refusal ends a running production as well,
// but must not touch an idle window, so the same refusal is handled once in each state.
TEST_F(ProductionWindow, TheAnswerWritesTheLineAndAnErrorEndsOnlyARunningProduction) {
    ASSERT_NO_FATAL_FAILURE(OpenAndSelect());
    Fire("onClickProductionEvent");
    chat()->ClearLines();
    UiMovie::ClearJournal();
    // Called directly, so this part of the test does not depend on the server or on any frame.
    window->OnProduceSucceeded();
    ASSERT_FALSE(Lines().empty());
    EXPECT_EQ(Lines().back().text, L"Made Cloak");
    EXPECT_FALSE(window->IsProducing());
    EXPECT_EQ(UiMovie::Calls(movie, "EndProduction").size(), 1u);

    ServerErrorReplies::Context refusal;
    // Main 24 and sub 1 are the same pair that opens the production request, which ties the
    // refusal to this window.
    refusal.main = 24;
    refusal.sub = 1;
    refusal.code = 9;
    UiMovie::ClearJournal();
    ServerErrorReplies::Handle(refusal);
    EXPECT_TRUE(UiMovie::Calls(movie, "EndProduction").empty()) << "idle: nothing changes";
    Fire("onClickProductionEvent");
    ServerErrorReplies::Handle(refusal);
    EXPECT_FALSE(window->IsProducing());
    EXPECT_EQ(UiMovie::Calls(movie, "EndProduction").size(), 1u);
}

// Tab 7 is accepted although the recipes here fill only one tab, so the check is against a fixed
// range and not against the tabs in use. An accepted change drops the selection to -1.
TEST_F(ProductionWindow, TheTabFromTheMovieIsChecked) {
    ASSERT_NO_FATAL_FAILURE(OpenAndSelect());
    Fire("onChangeProductionTab", {Value(8)});
    EXPECT_EQ(window->GetTab(), 0);
    EXPECT_EQ(window->GetSelectedIndex(), 0) << "an ignored tab keeps the selection";
    Fire("onChangeProductionTab", {Value(7)});
    EXPECT_EQ(window->GetTab(), 7);
    EXPECT_EQ(window->GetSelectedIndex(), -1);
}

TEST_F(ProductionWindow, TheLoopbackAnswersTheProductionWithTheMakeNoticeAndTheLimits) {
    // The handler below holds a reference to this object. Locals are destroyed in reverse order,
    // so declaring it first keeps it alive until the handler is gone.
    qmloop::ScriptedProduction answers(server, me().GetID());
    answers.SetRecipe(10, kCloak);
    const qmtest::ScopedFrameHandler handler(server, [&answers](const qmloop::ReceivedFrame& frame) { answers.OnRequest(frame); });
    ASSERT_NO_FATAL_FAILURE(OpenAndSelect());
    chat()->ClearLines();
    Fire("onClickProductionEvent");
    Fire("ProductionmotionEnd", {Value(2)});
    bool ended = false;
    // The answers are handled only when the parser is updated, so the loop pumps it on the test's
    // own thread. With 2500 turns of at least 2 ms it gives up after about 5 seconds, and it ends
    // early once the production is over and the script has logged its three entries.
    for (int i = 0; i < 2500 && !ended; ++i) {
        CPacketParser::GetInstance().Update(0.016f);
        ended = !window->IsProducing() && answers.GetJournal().size() >= 3;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(ended);
    // The script may have logged its last answer before the parser has read it. These extra
    // updates let the limits reach the window, whose redraw is checked below.
    for (int i = 0; i < 50; ++i) CPacketParser::GetInstance().Update(0.016f);
    ASSERT_FALSE(Lines().empty());
    EXPECT_EQ(Lines().back().text, L"Made Cloak");
    EXPECT_EQ(window->GetSelectedIndex(), 0) << "the limits' redraw shows the selected row again";
    // The three entries in order are the request as received, the notice that names the product,
    // and the limits. 5242889 is the NPC's object id, 0x00500009.
    EXPECT_EQ(answers.GetJournal(),
              (std::vector<std::string>{"(24, 1) production of recipe 10 x2 at npc 5242889", "(24, 1) made item 5001",
                                        "(8, 104) limits, flag 1"}));
}

// ---- Tabs, dropdowns, the filter, the sort and the list ------------------------------------

// A product: grade, required level, class and the category row.
TB_ITEM Product(std::uint32_t id, std::uint8_t grade, std::uint16_t level, std::uint8_t itemClass,
                std::uint32_t category = 11) {
    // Starts from the common row, so the script row must again share the product's id. The fixed
    // grade and classify id are then overwritten.
    TB_ITEM r = ItemRow(id, 10);
    r.classifyId = category;
    r.grade = grade;
    r.requiredLevel = level;
    r.itemClass = itemClass;
    return r;
}
// The recipe has no materials and no limit, so it is producible unless a test adds something. The
// tab key decides its tab, and the category key its entry in the item dropdown.
TB_MAKE ListedRecipe(std::uint32_t id, std::uint32_t group, std::uint32_t tabKey, std::uint32_t product,
                     std::uint16_t sortValue = 0, std::uint32_t category = 0) {
    TB_MAKE r{};
    r.key = id;
    r.productionGroup = group;
    r.tabKey = tabKey;
    r.categoryKey = category;
    r.productItemId = product;
    r.sortValue = sortValue;
    return r;
}
// These rows name both tab keys and category keys. A tab key without a row here shows up as
// undefined in InitTab.
TB_SHOP_STRING ShopText(std::uint32_t id, const wchar_t* text) {
    TB_SHOP_STRING r{};
    r.key = id;
    r.text = text;
    return r;
}

// Adds class rows, dropdown texts and a fixed player level, on which the filters and limit reasons
// depend.
class ProductionList : public ProductionWindow {
public:
    void SetUp() override {
        ProductionWindow::SetUp();
        // Classes 1 to 9 open, each with its name.
        std::vector<TB_CHARACTER_INFO> classes;
        // Loading replaces the whole text table, so text 445 from the base fixture has to be given
        // again. The texts from 16571 up have gaps on purpose, to show that the grade dropdown
        // skips numbers without a text.
        std::vector<TB_UI_STRING> texts = {uitest::TextRow(430, L"All"), uitest::TextRow(99, L"Misc"),
                                           uitest::TextRow(16551, L"G1"), uitest::TextRow(16552, L"G2"),
                                           uitest::TextRow(16571, L"W1"), uitest::TextRow(16574, L"W4"),
                                           uitest::TextRow(16576, L"W6"), uitest::TextRow(445, L"Made {0}")};
        // Class 3, for example, gets row key 3000 and name text 703, "Class3".
        for (std::uint32_t c = 1; c <= 9; ++c) {
            TB_CHARACTER_INFO row{};
            row.key = c * 1000;
            row.classOpen = 1;
            row.classNameTextId = 700 + c;
            classes.push_back(row);
            texts.push_back(uitest::TextRow(700 + c, (L"Class" + std::to_wstring(c)).c_str()));
        }
        qmtest::LoadTableRows<TB_CHARACTER_INFO>(classes);
        qmtest::LoadTableRows<TB_UI_STRING>(texts);
        ASSERT_TRUE(CGeneral::GetInstance().IsCharacterClassOpen(3));
        // Level 10 is the reference for the expected results: the level filter passes 6 to 14, and
        // a product above level 10 gets a limit reason unless its kind is exempt.
        me().SetLevelWithEffect(10, false);
    }
    void TearDown() override {
        qmtest::LoadTableRows<TB_SHOP_STRING>({});
        qmtest::LoadTableRows<TB_CHARACTER_INFO>({});
        ProductionWindow::TearDown();
    }
    // Toggle would close an open window, so it is closed first. The window is thus opened anew on
    // every call, and its filters are reset.
    void Open(CNpc* on) {
        if (window->IsOpen()) panel->Toggle(ProductionDialog_cl::kWindowIndex, nullptr);
        panel->Toggle(ProductionDialog_cl::kWindowIndex, on);
        ASSERT_TRUE(window->IsOpen());
    }
    // The NPC row is looked up at once, so the table holding it must be loaded before this is
    // called.
    CNpc* NpcWithRow(std::uint32_t object, std::uint32_t rowId) {
        auto* made = static_cast<CNpc*>(VisGame_cl::CreateEntity("CNpc", hkvVec3(0.0f, 0.0f, 0.0f)));
        made->SetID(object);
        made->SetNpcRow(CTableManager::FindNpc(rowId));
        g_pObjectMng->AppendEntity(object, made);
        return made;
    }
    // Gives the recipe ids in the order shown, so one comparison covers both the filter and the
    // sort.
    std::vector<std::uint32_t> Listed() const {
        std::vector<std::uint32_t> ids;
        for (const TB_MAKE* r : window->GetSortedRecipes()) ids.push_back(r->key);
        return ids;
    }
};

TEST_F(ProductionList, TabsFollowTheNpcsGroupAndTheNamedKeys) {
    TB_NPC plain{};
    plain.key = 78;  // no function of type 6: group 0
    TB_NPC room{};
    room.key = 77;
    room.functionTypes[1] = 6;
    room.functionValues[1] = 3;
    qmtest::LoadTableRows<TB_NPC>({room, plain});
    CNpc* other = NpcWithRow(0x00500010, 78);
    // The NPC table has just been loaded again, so the NPC is given the row found in the new
    // table.
    npc->SetNpcRow(CTableManager::FindNpc(77));
    // Group 3: nine tab keys, 109 unnamed; group 0: one recipe.
    std::vector<TB_MAKE> recipes;
    std::vector<TB_SHOP_STRING> names;
    for (std::uint32_t k = 0; k < 9; ++k) {
        recipes.push_back(ListedRecipe(100 + k, 3, 209 - k, kCloak));
        // Tab keys fall as recipe ids rise: recipe 100 has key 209 and recipe 108 has key 201. Key
        // 209 alone gets no name, while 201 is "Tab8" and 208 is "Tab1", so ascending key order
        // lists the names from Tab8 down to Tab1.
        if (k != 0) names.push_back(ShopText(209 - k, (L"Tab" + std::to_wstring(k)).c_str()));
    }
    recipes.push_back(ListedRecipe(120, 0, 201, kCloak));
    qmtest::LoadTableRows<TB_MAKE>(recipes);
    qmtest::LoadTableRows<TB_SHOP_STRING>(names);

    struct Case {
        const char* name;
        CNpc* on;
        int tabBefore;
        const char* roomMode;   // the last "SetMyRoomMode", "<none>" when the tabs were kept
        const char* initTab;
        int tabAfter;
    };
    // The cases depend on their order, since each closes the window left by the one before. The
    // first tabBefore is unused because the window is still closed. The last case keeps tab 2 even
    // though group 0 has a single tab.
    const Case cases[] = {
        {"group 3: nine keys, named ones first in key order", npc, 0, "true",
         "9, L\"Tab8\", L\"Tab7\", L\"Tab6\", L\"Tab5\", L\"Tab4\", L\"Tab3\", L\"Tab2\", L\"Tab1\", undefined", 0},
        {"the same NPC again keeps its tabs and tab", npc, 2, "<none>", "<none>", 2},
        {"group 0 (no production function)", other, 2, "false", "1, L\"Tab8\"", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (window->IsOpen()) {
            Fire("onChangeProductionTab", {Value(c.tabBefore)});
            panel->Toggle(ProductionDialog_cl::kWindowIndex, nullptr);
        }
        UiMovie::ClearJournal();
        ASSERT_NO_FATAL_FAILURE(Open(c.on));
        EXPECT_EQ(Last("SetMyRoomMode"), c.roomMode);
        EXPECT_EQ(Last("InitTab"), c.initTab);
        EXPECT_EQ(window->GetTab(), c.tabAfter);
    }
    // Group 3 again: the eight named keys take tabs 1 to 8 in key order; the
    // unnamed key keeps its first-met number 1, and the ninth tab is empty.
    ASSERT_NO_FATAL_FAILURE(Open(npc));
    std::size_t inTabs = 0;
    for (int t = 0; t < ProductionDialog_cl::kTabs; ++t) inTabs += window->GetTabRecipes(t).size();
    // The sum over all tabs shows that no recipe is lost or listed twice, even though two keys
    // share a tab.
    EXPECT_EQ(inTabs, 9u);
    ASSERT_EQ(window->GetTabRecipes(0).size(), 2u) << "key 201 (named, first) and 209 (unnamed, met first)";
    // Within the shared tab the recipes keep table order, so 100 with key 209 comes before 108
    // with key 201. Key 208 is the eighth named key, which puts its recipe 101 into the tab with
    // index 7.
    EXPECT_EQ(window->GetTabRecipes(0)[0]->key, 100u);
    EXPECT_EQ(window->GetTabRecipes(0)[1]->key, 108u);
    EXPECT_EQ(window->GetTabRecipes(7).size(), 1u);
    EXPECT_EQ(window->GetTabRecipes(7)[0]->key, 101u);
}

TEST_F(ProductionList, TabsAreBuiltOnceTheMovieIsBound) {
    TB_NPC room{}, other{};
    room.key = 77;
    room.functionTypes[1] = 6;
    room.functionValues[1] = 3;
    other.key = 79;
    other.functionTypes[0] = 6;
    other.functionValues[0] = 3;
    // Both rows offer group 3, row 77 through function entry 1 and row 79 through entry 0, so the
    // function is found wherever it stands.
    qmtest::LoadTableRows<TB_NPC>({room, other});
    npc->SetNpcRow(CTableManager::FindNpc(77));
    qmtest::LoadTableRows<TB_MAKE>({ListedRecipe(100, 3, 0, kCloak)});
    // Opened before the movie bound its root: no tabs yet; they and the list
    // come when the movie binds.
    window->RemoveMovieValue("ProductionThis");
    // Opened directly on the window, with its root value removed, so there is nothing yet to build
    // the tabs into.
    window->Open(npc);
    EXPECT_TRUE(window->GetTabRecipes(0).empty());
    UiMovie::ClearJournal();
    // Binding while the window is open has to catch up on the tabs and the list.
    Bind(ProductionDialog_cl::kWindowIndex, "onLoadProduction");
    EXPECT_EQ(window->GetTabRecipes(0).size(), 1u);
    EXPECT_EQ(Listed(), std::vector<std::uint32_t>{100});
    EXPECT_EQ(Last("InitTab"), "1, undefined");
    window->Close();
    // Closed before the movie bound: the next Open builds the tabs.
    window->RemoveMovieValue("ProductionThis");
    npc->SetNpcRow(CTableManager::FindNpc(79));
    // Opened and closed while still unbound, so this NPC is already known to the window but has no
    // tabs. The later Open must not mistake that for a repeat visit whose tabs can be kept.
    window->Open(npc);
    window->Close();
    Bind(ProductionDialog_cl::kWindowIndex, "onLoadProduction");
    UiMovie::ClearJournal();
    ASSERT_NO_FATAL_FAILURE(Open(npc));
    EXPECT_EQ(window->GetTabRecipes(0).size(), 1u) << "the same NPC, now with its tabs";
    EXPECT_EQ(Last("InitTab"), "1, undefined");
}

// A member value as the journal writes it.
std::string Describe(const Value& v) {
    if (v.IsString()) return "\"" + v.GetString() + "\"";
    if (v.IsStringW()) {
        const std::wstring& w = v.GetStringW();
        // Each wide character is cut down to one byte, which is enough for the plain ASCII names
        // used here.
        return "L\"" + std::string(w.begin(), w.end()) + "\"";
    }
    if (v.IsInt()) return std::to_string(v.GetInt());
    if (v.IsNumber()) {
        char buffer[32];
        // With %g a whole number is written without decimals, so 50.0 and the integer 50 both read
        // "50".
        std::snprintf(buffer, sizeof buffer, "%g", v.GetNumber());
        return buffer;
    }
    return "?";
}

// The text of the last call of a function whose argument is an array the
// window made (the journal writes its elements).
std::string LastArrayCall(VScaleformMovieInstance* movie, const char* function) {
    // Unlike Last, this returns the whole text of the call, so callers search it for the part they
    // expect.
    const auto calls = UiMovie::Calls(movie, function);
    return calls.empty() ? "<none>" : calls.back().text;
}

TEST_F(ProductionList, DropdownsStartOnThePlayersClassAndTheFilterTestsEachRow) {
    // Products: grade, level, class; 6006 is of main type 25, which
    // needs no level or class. The player is a level 10 of class 3.
    TB_ITEM_CLASSIFY normal{}, free{};
    normal.key = 11;
    normal.useType = 1;
    free.key = 12;
    free.itemKind = 25;
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({normal, free});
    qmtest::LoadTableRows<TB_ITEM>({Product(6001, 1, 10, 0), Product(6002, 2, 14, 3), Product(6003, 3, 15, 3),
                                    Product(6004, 4, 6, 2), Product(6005, 1, 12, 2), Product(6006, 2, 40, 4, 12),
                                    ItemRow(kWool, 0)});
    qmtest::LoadTableRows<TB_ITEM_SCRIPT>({ScriptRow(6001, L"A"), ScriptRow(6002, L"B"), ScriptRow(6003, L"C"),
                                           ScriptRow(6004, L"D"), ScriptRow(6005, L"E"), ScriptRow(6006, L"F"),
                                           ScriptRow(kWool, L"Wool")});
    std::vector<TB_MAKE> recipes;
    // Recipe 300 + i makes product 6001 + i. The first three are in category 51, Cloth, and the
    // other three in 52, Metal.
    for (std::uint32_t i = 0; i < 6; ++i) recipes.push_back(ListedRecipe(300 + i, 3, 0, 6001 + i, 0, i < 3 ? 51 : 52));
    recipes[3].materialItemIds[0] = kWool, recipes[3].materialCounts[0] = 1;  // the only recipe with a material, none held
    qmtest::LoadTableRows<TB_MAKE>(recipes);
    qmtest::LoadTableRows<TB_SHOP_STRING>({ShopText(51, L"Cloth"), ShopText(52, L"Metal")});
    ASSERT_NO_FATAL_FAILURE(Open(npc));

    EXPECT_NE(LastArrayCall(movie, "SetDropdownMenuItem").find("[L\"All\", L\"Cloth\", L\"Metal\"]"), std::string::npos)
        << LastArrayCall(movie, "SetDropdownMenuItem");
    // The class list is not in numeric order: Class5 stands before Class4.
    EXPECT_NE(LastArrayCall(movie, "SetDropdownMenuClass")
                  .find("[L\"All\", L\"Class1\", L\"Class2\", L\"Class3\", L\"Class5\", L\"Class4\", L\"Class6\""),
              std::string::npos)
        << LastArrayCall(movie, "SetDropdownMenuClass");
    EXPECT_NE(LastArrayCall(movie, "SetDropdownMenuGrade").find("[L\"All\", L\"W1\", L\"W4\", L\"W6\"]"),
              std::string::npos)
        << "item kind 1: " << LastArrayCall(movie, "SetDropdownMenuGrade");
    // The four entries are "All" and the three texts that exist. An entry's value follows its text
    // and not its position, so entry 2 has the value 4.
    ASSERT_EQ(window->GetGradeFilterEntries().size(), 4u);
    EXPECT_EQ(window->GetGradeFilterEntries()[2].value, 4) << "text 16574 takes 4 as the default list does";
    EXPECT_EQ(window->GetGradeFilterEntries()[3].value, 6);
    EXPECT_EQ(Last("SetDropdownMenuSelect"), "1, 3") << "the player's own class";

    // For a level 10 player of class 3, 1 means the level is too high, 2 the wrong class and 3
    // both. Product 6005 is level 12 and class 2, so recipe 304 gives 3; recipe 305 needs level 40
    // and class 4 but its kind is exempt, so it gives 0.
    for (const auto& [id, reason] : std::vector<std::pair<std::uint32_t, int>>{
             {300, 0}, {301, 1}, {302, 1}, {303, 2}, {304, 3}, {305, 0}})
        EXPECT_EQ(window->LimitReason(*CTableManager::FindMake(id)), reason) << id;

    struct Case {
        const char* name;
        std::vector<std::pair<const char*, Value>> events;
        std::vector<std::uint32_t> listed;  // level descending (tab 0)
    };
    // Levels fall in the order 305 (40), 302 (15), 301 (14), 304 (12), 300 (10), 303 (6), and each
    // filter removes rows without reordering the rest. Most cases first choose class entry 0,
    // because the default of class 3 would hide recipes 303 to 305. In the last case each value
    // lies just outside its list, such as 10 where the classes run from 0 to 9.
    const Case cases[] = {
        {"opened: class 3 and class 0 only", {}, {302, 301, 300}},
        {"no class filter", {{"onDropdownMenuClassChange", Value(0)}}, {305, 302, 301, 304, 300, 303}},
        {"level 6 to 14", {{"onDropdownMenuClassChange", Value(0)}, {"onClickProductionPossible1", Value(true)}},
         {301, 304, 300, 303}},
        {"usable: reason 0, kind 25 whatever its level and class",
         {{"onDropdownMenuClassChange", Value(0)}, {"onClickProductionPossible2", Value(true)}},
         {305, 300}},
        {"item category Metal", {{"onDropdownMenuClassChange", Value(0)}, {"onDropdownMenuItemChange", Value(2)}},
         {305, 304, 303}},
        {"grade entry 1 (value 1)", {{"onDropdownMenuClassChange", Value(0)}, {"onDropdownMenuGradeChange", Value(1)}},
         {304, 300}},
        {"producible now: the wool recipe drops out",
         {{"onDropdownMenuClassChange", Value(0)}, {"onClickProductionPossible3", Value(true)}},
         {305, 302, 301, 304, 300}},
        {"entries outside the lists are ignored",
         {{"onDropdownMenuClassChange", Value(0)},
          {"onDropdownMenuClassChange", Value(10)},
          {"onDropdownMenuItemChange", Value(3)},
          {"onDropdownMenuGradeChange", Value(4)},
          {"onDropdownMenuGradeChange", Value(-1)}},
         {305, 302, 301, 304, 300, 303}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Open(npc));  // every Open resets the filters
        for (const auto& [event, arg] : c.events) Fire(event, {arg});
        EXPECT_EQ(Listed(), c.listed);
    }
    // Category kind 28 needs no level or class either.
    free.itemKind = 28;
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({normal, free});
    ASSERT_NO_FATAL_FAILURE(Open(npc));
    EXPECT_EQ(window->LimitReason(*CTableManager::FindMake(305)), 0);
    // Product 6006 is of class 4, so the default class filter would hide recipe 305 before the
    // usable filter could show it.
    Fire("onDropdownMenuClassChange", {Value(0)});
    Fire("onClickProductionPossible2", {Value(true)});
    EXPECT_EQ(Listed(), (std::vector<std::uint32_t>{305, 300})) << "kind 28 whatever its level and class";
}

TEST_F(ProductionList, SortsAreStableAndTheListGoesIntoTheDataProvider) {
    qmtest::LoadTableRows<TB_ITEM>({Product(6001, 2, 10, 0), Product(6002, 2, 10, 0), Product(6003, 1, 50, 0),
                                    Product(6004, 1, 20, 0)});
    qmtest::LoadTableRows<TB_ITEM_SCRIPT>(
        {ScriptRow(6001, L"A"), ScriptRow(6002, L"B"), ScriptRow(6003, L"C"), ScriptRow(6004, L"D")});
    // Tab keys 1 to 6 unnamed: tabs by first appearance.
    qmtest::LoadTableRows<TB_MAKE>({ListedRecipe(400, 3, 1, 6001, 5), ListedRecipe(401, 3, 1, 6002, 9),
                                    ListedRecipe(402, 3, 1, 6001, 5), ListedRecipe(403, 3, 2, 6001),
                                    ListedRecipe(404, 3, 3, 6001), ListedRecipe(405, 3, 4, 6001),
                                    ListedRecipe(406, 3, 5, 6001), ListedRecipe(410, 3, 6, 6001),
                                    ListedRecipe(411, 3, 6, 6003), ListedRecipe(412, 3, 6, 6004)});
    ASSERT_NO_FATAL_FAILURE(Open(npc));
    // The higher sort value comes first, so 401 with 9 leads. Recipes 400 and 402 tie at 5, and
    // the lower id goes first.
    EXPECT_EQ(Listed(), (std::vector<std::uint32_t>{401, 400, 402})) << "equal level and grade: sort value, then id";
    Fire("onChangeProductionTab", {Value(5)});
    // The levels are 10, 50 and 20, so sorting by level would have put 411 first.
    EXPECT_EQ(Listed(), (std::vector<std::uint32_t>{410, 411, 412})) << "tab 5 keeps table order";

    // The objects in the movie's array and the new data provider.
    Value list, rows, first;
    ASSERT_TRUE(window->GetRootValue()->GetGFxValue().GetMember("productionList", &list));
    ASSERT_TRUE(list.GetMember("dataArray", &rows));
    ASSERT_EQ(rows.GetArraySize(), 3u);
    // Element 1 is recipe 411, whose product 6003 supplies the name C, level 50 and class 0, shown
    // as "Misc". The id is the row's index in the list, not the recipe's key. The recipe has no
    // limit type, so the 1 under limitType agrees with the limit reason for a level above the
    // player's 10.
    ASSERT_TRUE(rows.GetElement(1, &first));
    Value member;
    const std::vector<std::pair<const char*, std::string>> expected = {
        {"label", "L\"C\""}, {"lv", "50"}, {"classname", "L\"Misc\""}, {"path", "\"icon_C.png\""},
        {"id", "1"}, {"limitType", "1"}, {"bIndex", "0"}, {"nColor", "1"}};
    for (const auto& [name, text] : expected) {
        ASSERT_TRUE(first.GetMember(name, &member)) << name;
        EXPECT_EQ(Describe(member), text) << name;
    }
    // The three steps are a new data provider object, its assignment to the tile list, and the
    // call that makes the component redraw. They are looked for separately, so their order is not
    // tested.
    bool created = false, set = false, validated = false;
    for (const std::string& line : UiMovie::JournalLines()) {
        created |= line.find("CreateObject") != std::string::npos &&
                   line.find("scaleform.clik.data.DataProvider") != std::string::npos;
        set |= line.find("SetMember") != std::string::npos && line.find("StileList.dataProvider") != std::string::npos;
        validated |= line.find("StileList.validateNow()") != std::string::npos;
    }
    EXPECT_TRUE(created && set && validated) << ::testing::PrintToString(UiMovie::JournalLines());
}

// The discount is checked by holding amounts just at and just below each requirement, then by
// reading the material display.
TEST_F(ProductionList, AMaterialBenefitLowersMaterialsTwoToFourOnly) {
    // Customer key 9 at 10 % for materials: 9 of 10 dye suffice; wool
    // (material 1) stays at its full count.
    TB_NPC row{};
    row.key = 77;
    // This is the key under which the customer grade is looked up, and it must match the 9 given
    // to SetNpcCredit and GetBenefitRate.
    row.nameTextId = 9;
    row.functionTypes[1] = 6;
    row.functionValues[1] = 3;
    qmtest::LoadTableRows<TB_NPC>({row});
    npc->SetNpcRow(CTableManager::FindNpc(77));
    TB_MAKE recipe = Recipe(10, 3, 4);
    recipe.materialCounts[1] = 10;
    qmtest::LoadTableRows<TB_MAKE>({recipe});
    TB_CUSTOMER_GRADE grade{};
    grade.key = 91;  // group 9, grade 1
    // The grade row points to the benefit row by key, so the two must carry the same number.
    grade.benefits[0] = 7213001;
    TB_CUSTOMER_BENEFIT benefit{};
    benefit.key = 7213001;
    benefit.kind = 3;  // materials
    // The value counts ten-thousandths: 1000 gives the rate 0.1 that is asserted below.
    benefit.value = 1000;
    qmtest::LoadTableRows<TB_CUSTOMER_GRADE>({grade});
    qmtest::LoadTableRows<TB_CUSTOMER_BENEFIT>({benefit});
    CCustomerGradeMgr& credit = CCustomerGradeMgr::GetInstance();
    credit.Init();
    credit.SetNpcCredit(9, 1, 0, 0, false);
    // Asserted first, so that a failure in setting up the credit is not mistaken for a wrong
    // material count.
    ASSERT_FLOAT_EQ(credit.GetBenefitRate(9, 3), 0.1f);
    struct Case {
        std::uint16_t wool, dye;
        bool producible;
    };
    // With 10 % off, 10 dye become 9, so 9 pass and 8 fail. In the last case the dye is ample and
    // 3 wool still fail against the full 4.
    for (const Case c : {Case{4, 9, true}, Case{4, 8, false}, Case{3, 10, false}}) {
        SCOPED_TRACE(std::to_string(c.wool) + " wool, " + std::to_string(c.dye) + " dye");
        inventory->SetSlotItem(2, 3, Stack(kWool, 30, c.wool));
        inventory->SetSlotItem(2, 4, Stack(kDye, 31, c.dye));
        ASSERT_NO_FATAL_FAILURE(Open(npc));
        EXPECT_EQ(window->CanProduceRecipe(10), c.producible);
    }
    // The list shows the rate with the undiscounted count.
    Fire("onClickProductionList", {Value(0)});
    // The last case left 10 dye in the bag, so the sequence begins with 10 held and 10 needed, not
    // 9, and ends with the rate of 0.1.
    EXPECT_NE(Last("SetMaterialList").find(", 10, 10, 1, 2, 0.1"), std::string::npos) << Last("SetMaterialList");
    // The credit manager is a singleton, so it is released and its tables emptied to keep the
    // discount out of other tests.
    credit.Release();
    qmtest::LoadTableRows<TB_CUSTOMER_GRADE>({});
    qmtest::LoadTableRows<TB_CUSTOMER_BENEFIT>({});
}

}  // namespace production_window_test

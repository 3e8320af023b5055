// The card-making window over the movie journal and the requests it hands
// the socket: the target card, each page's materials and button, the
// confirmation, the effect and the synthesis answer.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/CraftResultRecordLayouts.h"
#include "Network/Records/CraftResultRecords.h"
#include "Scene/PlayMessagesFixture.h"
#include "Scene/SceneManager.h"
#include "Support/ParserSocket.h"
#include "Support/TableRows.h"
#include "Support/UpgradeResultDisplay.h"
#include "Table/Rows/TB_AKASHIC_COMBINATION.h"
#include "Table/Rows/TB_AKASHIC_MAKE.h"
#include "Table/Rows/TB_AKASHIC_RECORDS.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "UI/Dialog/Cards/AkashicRecordDialog_cl.h"
#include "UI/Dialog/Hud/UpgradeResultUI_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ScaleformListener.h"
#include "UI/Framework/UIManager.h"
#include "UI/UITestSupport.h"
#include "UiMovie/ScaleformMovie.h"

namespace card_making_window_test {

using Making = AkashicRecordDialog_cl;

// The numbers serve twice: SetUp loads an item row and a card row under the same key, so a card in
// the bag finds its card data by its item id.
constexpr std::uint32_t kTarget = 1001;    // maximum experience 200
constexpr std::uint32_t kMaterial = 1002;  // gives 60 experience (30 %)
constexpr std::uint32_t kRecipe = 1003;    // the imprint's recipe card
constexpr std::uint32_t kResult = 1004;    // the imprint's result
constexpr std::uint32_t kOther = 1005;     // rarity 1: no combination row

// Builds a card row in which only key, rarity and picture name vary. All cards built here share
// group 10, so a test that needs a card of another group has to change groupKey itself. One
// material gives 60 of the 200 maximum, which is 30 percent.
TB_AKASHIC_RECORDS Card(std::uint32_t id, std::uint8_t rarity = 0) {
    TB_AKASHIC_RECORDS r{};
    r.key = id;
    r.groupKey = 10;  // group
    r.kind = 1;   // skill type
    r.rank = 1;  // rank
    r.rarity = rarity;
    r.imageName = L"Card" + std::to_wstring(id);
    r.f31 = 7;  // the unnamed column before the material columns
    r.materialExp = 60;
    // Two materials make 80 points and three make 120, so with a gauge maximum of 100 the third
    // one goes over it.
    r.boostPoints = 40;
    r.materialPrice = 100;
    r.maxExp = 200;
    return r;
}

// Packs the record into a message ready for Deliver. The check is an EXPECT because gtest's ASSERT
// macros need a function that returns void; after a failed write the packet is still returned and
// the test goes on.
XPacket Answer(std::uint8_t main, std::uint8_t sub, const STAkashicComposeResult& record) {
    XPacket m(main, sub);
    EXPECT_TRUE(Wire::WriteRecord(m, record));
    return m;
}

// A message box row with just a body text and one button text; the tests look at which box is
// open, not at its wording.
TB_UI_POPUP BoxRow(std::uint32_t key) {
    TB_UI_POPUP popup{};
    popup.key = key;
    popup.bodyTextId = 1;
    popup.buttonTextId[0] = 1;
    return popup;
}

// Fixture that opens the window on a scripted movie. The tests act through the window's own
// methods or through calls fired as the movie would fire them, then read the results from the
// window's state, the movie journal and the socket's list of sent requests.
class CardMaking : public playmsgtest::PlayMessagesTest {
protected:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        making = panel->GetDialogAs<Making>(Making::kWindowIndex);
        inventory = panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
        ASSERT_TRUE(making && inventory);
        std::vector<TB_ITEM> items;
        for (std::uint32_t id : {kTarget, kMaterial, kRecipe, kResult, kOther}) {
            TB_ITEM item{};
            item.key = id;
            // Points at the single classify row loaded below, which all these items share.
            item.classifyId = 5;
            items.push_back(item);
        }
        qmtest::LoadTableRows<TB_ITEM>(items);
        TB_ITEM_CLASSIFY classify{};
        classify.key = 5;
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({classify});
        qmtest::LoadTableRows<TB_AKASHIC_RECORDS>({Card(kTarget), Card(kMaterial), Card(kRecipe), Card(kResult), Card(kOther, 1)});
        TB_AKASHIC_MAKE make{};
        make.key = kTarget;
        // Every column holds a value of its own, so a reader that takes a
        // neighbour column (the price from the result card's column, the
        // recipe card from the price's) shows a wrong price or result.
        make.f2 = 9;
        make.cardId = kTarget;  // the card the price row is of
        make.f4 = 77;
        make.imprintMaterialCount = 2;  // other cards needed
        make.imprintPrice = 500;
        make.imprintResultCardId = kResult;
        make.imprintRecipeCardId = kRecipe;
        make.imprintRecipePrice = 300;  // price with the recipe card
        make.f10 = 41;
        make.hiddenConvertPrice = 2000;
        qmtest::LoadTableRows<TB_AKASHIC_MAKE>({make});
        TB_AKASHIC_COMBINATION combine{};
        combine.key = 1;  // rarity 0 + 1
        combine.boostMax = 100;
        combine.boostMaxPercent = 50;
        combine.price = 700;
        TB_AKASHIC_COMBINATION none{};
        // Its other columns stay zero, so boostMax is 0. A target of rarity 1, such as kOther,
        // reaches this row, and the combine page then takes no material.
        none.key = 2;  // rarity 1 + 1: a gauge of 0
        qmtest::LoadTableRows<TB_AKASHIC_COMBINATION>({combine, none});
        // 1468 refuses a stack as synthesis target, 6047 confirms the synthesis, 6064 asks a
        // second time about marked cards with experience, and 6067 confirms the hidden convert.
        qmtest::LoadTableRows<TB_UI_POPUP>({BoxRow(1468), BoxRow(6047), BoxRow(6064), BoxRow(6065), BoxRow(6066), BoxRow(6067)});
        // More than any price in these tables, so the price calls report true as their second
        // argument until a test lowers the gold.
        me().SetGold(100000);
        VScaleformMovieInstance* movie = panel->GetMovieInstance();
        ASSERT_NE(movie, nullptr);
        // Either result will do: the sub movies load now, or the dialog is loaded already.
        ASSERT_TRUE(panel->LoadDialogSubMovies(Making::kWindowIndex) || making->IsLoaded());
        // The movie's load call is fired by hand with a new clip under the root, and the pages
        // follow in the same way. All of this comes before Open, so the window has its clips when
        // it is first shown.
        UiMovie::FireExternalInterface(movie, "onLoadAkashicrecordMake",
                                       {UiMovie::AddClip(UiMovie::Root(movie), "AkashicRecordDialog")});
        // The order matches the tab numbers used by Tab: 0 synthesis, 1 imprint, 2 hidden convert,
        // 3 combine.
        const char* pages[] = {"onLoadAkashicrecordSynthesisPage", "onLoadAkashicrecordImprintPage",
                               "onLoadAkashicrecordHiddenConvertPage", "onLoadAkashicrecordCombinePage"};
        for (int i = 0; i < 4; ++i)
            UiMovie::FireExternalInterface(movie, pages[i],
                                           {UiMovie::AddClip(UiMovie::Root(movie), ("page" + std::to_string(i)).c_str())});
        making->Open(nullptr);
        // Loading and opening leave their own entries behind. Clearing the journal and the sent
        // list last lets the tests compare exact counts, such as one result card call after one
        // drop.
        UiMovie::ClearJournal();
        Sent().clear();
    }
    void TearDown() override {
        // The window is closed while the card and item rows are still loaded; the tables are
        // emptied after that, and the base fixture goes last.
        if (making->IsOpen()) making->Close();
        // The plus sign turns each captureless lambda into a plain function pointer. Without it
        // every lambda has its own type, and the braced list could not be given one element type.
        for (auto load : {+[] { qmtest::LoadTableRows<TB_ITEM>({}); }, +[] { qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({}); }, +[] { qmtest::LoadTableRows<TB_AKASHIC_RECORDS>({}); },
                          +[] { qmtest::LoadTableRows<TB_AKASHIC_MAKE>({}); },
                          +[] { qmtest::LoadTableRows<TB_AKASHIC_COMBINATION>({}); }})
            load();
        PlayMessagesTest::TearDown();
    }
    // Returns a reference to the socket's own list of main and sub number pairs, so Sent().clear()
    // really empties it.
    static std::vector<std::pair<std::uint8_t, std::uint8_t>>& Sent() {
        return CPacketParser::GetInstance().GetSocket().m_SentRequests;
    }
    // Gives the journal's calls of one function as text such as "SetTargetCardExp(90, 10)".
    // Whatever stands before the function name is cut off; a text without the name would make
    // substr throw. Tests use back() for the latest call and size() for the number of calls.
    static std::vector<std::string> CallLines(const char* function) {
        std::vector<std::string> out;
        for (const auto& entry : UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, function))
            out.push_back(entry.text.substr(entry.text.find(function)));
        return out;
    }
    static MessageBoxDialog_cl* Box() { return UIManager::GetInstance().GetMessageBox(); }
    // A card in bag 2 at the position; serial 5000 + position.
    VUserInterfaceItem* Put(int position, std::uint32_t itemId, int count = 1, std::uint32_t exp = 0) {
        // The serial is how AddMaterialFromInventory finds a card: what Put(1, ...) places is
        // added with 5001. Putting another item at the same position reuses both the slot and the
        // serial.
        STItemInfo item;
        item.itemId = static_cast<std::int32_t>(itemId);
        item.serial = 5000 + position;
        item.count = static_cast<std::uint16_t>(count);
        // This value is the card's own experience, so 180 of a maximum of 200 shows as 90 percent.
        item.value32 = exp;
        EXPECT_TRUE(inventory->SetSlotItem(2, position, item));
        return inventory->GetSlot(2, position);
    }
    // Changes the page through the movie's tab call, as a click does. The change also resets the
    // page being left, so a target has to be dropped after it.
    void Tab(int page) {
        UiMovie::FireExternalInterface(panel->GetMovieInstance(), "onAkashicrecordMakeTabClick", {page});
    }

    InGamePanel_cl* panel = nullptr;
    Making* making = nullptr;
    InventoryDialog_cl* inventory = nullptr;
};

TEST_F(CardMaking, ANewTargetGivesTheOldCardBack) {
    VUserInterfaceItem* first = Put(0, kTarget);
    VUserInterfaceItem* stack = Put(1, kMaterial, 2);
    ASSERT_TRUE(making->OnMoveItemIcon(first, -1));
    // The window marks a card in use with the lock flag; for a stack the tests look at the use
    // count instead.
    EXPECT_TRUE(first->GetItemFlags() & VUserInterfaceItem::kItemLocked);
    Tab(3);  // combine takes a stack as its target
    // The stack holds two cards and the target needs one, so the use count becomes 1 and not 2.
    ASSERT_TRUE(making->OnMoveItemIcon(stack, -1));
    EXPECT_EQ(stack->GetUseCount(), 1) << "one of the stack in use";
    // Dropping a new target replaces the old one without a clear in between, and the old stack's
    // use count must fall back to 0 or its card would stay blocked.
    ASSERT_TRUE(making->OnMoveItemIcon(first, -1));
    EXPECT_EQ(stack->GetUseCount(), 0) << "the old target given back";
    EXPECT_EQ(making->GetCurrentCard(), kTarget);
    // A stack on the synthesis page opens 1468 and leaves no target.
    Tab(0);
    EXPECT_FALSE(first->GetItemFlags() & VUserInterfaceItem::kItemLocked) << "the tab change reset the page";
    // The same stack of two that the combine page accepted is refused here.
    EXPECT_FALSE(making->OnMoveItemIcon(stack, -1));
    EXPECT_TRUE(Box()->IsMessageBoxOpen(1468));
    EXPECT_FALSE(making->HasTargetCard());
}

// A card dropped on the window and the target's clear button take the
// bag's selection marks away; the dropped target keeps its own mark.
TEST_F(CardMaking, ADropAndTheClearButtonClearTheBagsSelectionMarks) {
    VUserInterfaceItem* card = Put(0, kTarget);
    VUserInterfaceItem* marked = Put(5, kMaterial, 2);
    // The flag is set by hand on a card that the window does not hold. The window marks its target
    // with this same flag, so the bag's marks have to be cleared before the target gets its own;
    // otherwise the check on the target card below would fail.
    marked->SetItemFlag(VUserInterfaceItem::kItemLocked, true);
    VScaleformMovieInstance* movie = panel->GetMovieInstance();
    // The drop runs through the movie's drag and move calls and not straight through
    // OnMoveItemIcon, because the clearing of the marks belongs to the drop as the player makes
    // it.
    UiMovie::FireExternalInterface(movie, "DragIcon", {0, 0});
    UiMovie::FireExternalInterface(movie, "MoveIcon", {0, 0, Making::kWindowIndex, 0});
    ASSERT_TRUE(making->HasTargetCard());
    EXPECT_FALSE(marked->GetItemFlags() & VUserInterfaceItem::kItemLocked);
    EXPECT_TRUE(card->GetItemFlags() & VUserInterfaceItem::kItemLocked);
    // Marked again, since the drop took the first mark away and the clear button has to be tested
    // on its own.
    marked->SetItemFlag(VUserInterfaceItem::kItemLocked, true);
    UiMovie::FireExternalInterface(movie, "onClickClearTargetCard", {});
    EXPECT_FALSE(making->HasTargetCard());
    EXPECT_FALSE(marked->GetItemFlags() & VUserInterfaceItem::kItemLocked);
    EXPECT_FALSE(card->GetItemFlags() & VUserInterfaceItem::kItemLocked);
}

TEST_F(CardMaking, SynthesisStopsAtAFullCardAndRemovesWhatEachMaterialAdded) {
    ASSERT_TRUE(making->OnMoveItemIcon(Put(0, kTarget, 1, 180), -1));  // 90 %
    Put(1, kMaterial);
    Put(2, kMaterial);
    UiMovie::ClearJournal();
    // The material would give 60, but the card has 180 of 200, so just 20 can be added. The gain
    // is shown as 10 percent, not 30, while the full material price of 100 is charged.
    ASSERT_TRUE(making->AddMaterialFromInventory(5001));
    EXPECT_EQ(CallLines("SetTargetCardExp").back(), "SetTargetCardExp(90, 10)");
    EXPECT_EQ(CallLines("SetSynthesisPrice").back(), "SetSynthesisPrice(100, true)");
    // Despite the function's name, true goes with a usable button: it is sent here, where a
    // material is in place and the price can be paid.
    EXPECT_EQ(CallLines("SetSynthesisButtonDisabled").back(), "SetSynthesisButtonDisabled(true)");
    EXPECT_FALSE(making->AddMaterialFromInventory(5002)) << "the card is full";
    EXPECT_FALSE(making->AddMaterialFromInventory(5000)) << "the target itself";
    EXPECT_EQ(making->GetMaterialCount(), 1);
    // The movie names the material by its index in the window's list, not by its serial. Removing
    // it must take back its experience, its price and its entry in the movie together.
    UiMovie::FireExternalInterface(panel->GetMovieInstance(), "onClickRemoveAkashicMaterial", {0});
    EXPECT_EQ(making->GetSynthesisExp(), 0u);
    EXPECT_EQ(making->GetPrice(), 0);
    EXPECT_EQ(CallLines("DeleteSynthesisMaterial"), std::vector<std::string>{"DeleteSynthesisMaterial(0)"});
    EXPECT_EQ(CallLines("SetTargetCardExp").back(), "SetTargetCardExp(90, 0)");
    // An index outside the list changes nothing.
    UiMovie::FireExternalInterface(panel->GetMovieInstance(), "onClickRemoveAkashicMaterial", {3});
    EXPECT_EQ(CallLines("DeleteSynthesisMaterial").size(), 1u);
}

// The server's system event 2 raises each material's experience by its
// share in ten-thousandths; removing the material takes back what it added.
TEST_F(CardMaking, TheSystemEventBonusRaisesEachMaterialsExperience) {
    // Registers a scene for this test alone. The member initialiser creates the scene before the
    // constructor body runs, so AddScene receives a valid pointer, and the destructor calls DeInit
    // even when an ASSERT leaves the test early.
    struct ScopedPlayScene {
        ScopedPlayScene() { SceneManager::GetInstance().AddScene("PlayScene", scene); }
        ~ScopedPlayScene() { SceneManager::GetInstance().DeInit(); }
        PlayScene* scene = new PlayScene();
    } registered;
    XPacket event(1, 9);
    event.Write<std::uint32_t>(2);
    // The share counts in ten-thousandths: 60 * 5000 / 10000 = 30 is added to the 60, which makes
    // 90 for one material.
    event.Write<std::uint32_t>(5000);  // +50 %
    // Kept in a named variable because the span in the next line refers to these bytes and does
    // not own them.
    nettest::Bytes frame = nettest::Serialized(event);
    XPacket view{std::span<const std::uint8_t>(frame)};
    (registered.scene->*PlayScene::FindReceiveFunction(MakeReceiveKey(1, 9)))(view);
    ASSERT_TRUE(making->OnMoveItemIcon(Put(0, kTarget, 1, 0), -1));
    Put(1, kMaterial);
    ASSERT_TRUE(making->AddMaterialFromInventory(5001));
    EXPECT_EQ(making->GetSynthesisExp(), 90u) << "60 and half of it";
    UiMovie::FireExternalInterface(panel->GetMovieInstance(), "onClickRemoveAkashicMaterial", {0});
    EXPECT_EQ(making->GetSynthesisExp(), 0u);
}

TEST_F(CardMaking, AStackOfThreeGivesThreeMaterials) {
    ASSERT_TRUE(making->OnMoveItemIcon(Put(0, kTarget), -1));
    VUserInterfaceItem* stack = Put(1, kMaterial, 3);
    TB_AKASHIC_RECORDS small = Card(kMaterial);
    // Three materials of 10 make 30 of 200, which leaves plenty of room on the card. The fourth is
    // then refused for the used-up stack and not for a full card.
    small.materialExp = 10;
    qmtest::LoadTableRows<TB_AKASHIC_RECORDS>({Card(kTarget), small});
    // The same serial is passed each time; every successful call takes one more card of the stack
    // and adds an entry of its own to the movie.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(making->AddMaterialFromInventory(5001)) << i;
    EXPECT_FALSE(making->AddMaterialFromInventory(5001)) << "the stack is used up";
    EXPECT_EQ(stack->GetUseCount(), 3);
    EXPECT_EQ(CallLines("AddSynthesisMaterial").size(), 3u);
    // A reset gives back all three uses at once, not just the last one.
    making->ResetCurrentPage();
    EXPECT_EQ(stack->GetUseCount(), 0);
}

TEST_F(CardMaking, ImprintNeedsExactlyTheRecipeCountAndOneRecipeCardAtMost) {
    Tab(1);
    ASSERT_TRUE(making->OnMoveItemIcon(Put(0, kTarget), -1));
    // The result card is shown as soon as the target is in, before any material, because the
    // target's row already names it.
    EXPECT_EQ(CallLines("SetImprintResultCardInfo").size(), 1u);
    // Both stacks hold one card more than the page accepts: two recipe cards for one place, three
    // materials for two. The refusals below therefore come from the page's limits and not from an
    // empty stack.
    Put(1, kRecipe, 2);
    Put(2, kMaterial, 3);
    UiMovie::ClearJournal();
    EXPECT_TRUE(making->AddMaterialFromInventory(5001));
    EXPECT_FALSE(making->AddMaterialFromInventory(5001)) << "a second recipe card";
    // With the recipe card in, the price is the row's 300 in place of 500. The button stays off
    // because the recipe card does not count towards the two other cards.
    EXPECT_EQ(CallLines("SetImprintPrice").back(), "SetImprintPrice(300, true)");
    EXPECT_EQ(CallLines("SetImprintButtonEnabled").back(), "SetImprintButtonEnabled(false)");
    EXPECT_TRUE(making->AddMaterialFromInventory(5002));
    EXPECT_TRUE(making->AddMaterialFromInventory(5002));
    EXPECT_EQ(CallLines("SetImprintButtonEnabled").back(), "SetImprintButtonEnabled(true)");
    EXPECT_FALSE(making->AddMaterialFromInventory(5002)) << "beyond the recipe's count";
    // Index 0 is the recipe card, as it went in first. The two other cards stay, so the button
    // remains on while the price returns to 500.
    UiMovie::FireExternalInterface(panel->GetMovieInstance(), "onClickRemoveAkashicMaterial", {0});
    EXPECT_EQ(CallLines("SetImprintPrice").back(), "SetImprintPrice(500, true)") << "without the recipe card";
    EXPECT_EQ(CallLines("SetImprintButtonEnabled").back(), "SetImprintButtonEnabled(true)");
}

TEST_F(CardMaking, CombineFillsItsGaugeAndAZeroGaugeTakesNothing) {
    Tab(3);
    ASSERT_TRUE(making->OnMoveItemIcon(Put(0, kTarget), -1));
    // Five cards, so two are still free when the fourth add is refused.
    Put(1, kMaterial, 5);
    UiMovie::ClearJournal();
    EXPECT_TRUE(making->AddMaterialFromInventory(5001));
    EXPECT_TRUE(making->AddMaterialFromInventory(5001));
    EXPECT_TRUE(making->AddMaterialFromInventory(5001));  // 120 points: over the maximum
    EXPECT_FALSE(making->AddMaterialFromInventory(5001)) << "the gauge is full";
    // The third card is accepted because the gauge stood at 80 before it. The sum of 120 is shown
    // as 100, and 0.5 is the row's 50 percent as a fraction.
    EXPECT_EQ(CallLines("SetCombineBoostGauge").back(), "SetCombineBoostGauge(100, 100, 0.5)");
    EXPECT_EQ(CallLines("SetCombineButtonEnabled").back(), "SetCombineButtonEnabled(true)");
    // The window keeps the uncapped sum: 120 - 40 leaves 80, where taking 40 from the shown 100
    // would leave 60. The chance is then 0.5 * 0.8 * 0.8 * 0.8 = 0.256. The rfind at position 0
    // compares just the start of the text, so further digits of the float do not matter.
    UiMovie::FireExternalInterface(panel->GetMovieInstance(), "onClickRemoveAkashicMaterial", {0});
    EXPECT_EQ(CallLines("SetCombineBoostGauge").back().rfind("SetCombineBoostGauge(80, 100, 0.256", 0), 0u)
        << "50 % times (80 / 100) cubed";

    // The new target has rarity 1 and so uses the combination row with key 2. The stack still has
    // free cards; it is the gauge that refuses.
    ASSERT_TRUE(making->OnMoveItemIcon(Put(2, kOther), -1));
    EXPECT_FALSE(making->AddMaterialFromInventory(5001)) << "a gauge maximum of 0";
}

TEST_F(CardMaking, TheConfirmationStartsTheEffectAndItsEndSendsTheRequest) {
    ASSERT_TRUE(making->OnMoveItemIcon(Put(0, kTarget), -1));
    Put(1, kMaterial);
    ASSERT_TRUE(making->AddMaterialFromInventory(5001));
    UiMovie::ClearJournal();
    // Answer 1 keeps target and materials and makes the button usable.
    UiMovie::FireExternalInterface(panel->GetMovieInstance(), "onClickAkashicrecordSynthesisBtn", {});
    ASSERT_TRUE(Box()->IsMessageBoxOpen(6047));
    // Answer 1 declines: nothing is given back and no effect starts, so the player can press the
    // button again straight away.
    EXPECT_TRUE(uitest::AnswerBox(6047, 1));
    EXPECT_TRUE(making->HasTargetCard());
    EXPECT_EQ(making->GetMaterialCount(), 1);
    EXPECT_FALSE(making->IsEffectPlaying());
    EXPECT_EQ(CallLines("SetSynthesisButtonDisabled").back(), "SetSynthesisButtonDisabled(true)");
    // Answer 0 plays the effect; its end sends (24, 23).
    UiMovie::FireExternalInterface(panel->GetMovieInstance(), "onClickAkashicrecordSynthesisBtn", {});
    EXPECT_TRUE(uitest::AnswerBox(6047, 0));
    EXPECT_TRUE(making->IsEffectPlaying());
    EXPECT_EQ(CallLines("SetSynthesisEffectAni").size(), 1u);
    EXPECT_FALSE(making->AddMaterialFromInventory(5001)) << "no materials while the effect plays";
    UiMovie::FireExternalInterface(panel->GetMovieInstance(), "onSynthesisEffectAniEnd", {});
    // Comparing the whole list also shows that neither the declined box nor the start of the
    // effect sent anything.
    EXPECT_EQ(Sent(), (std::vector<std::pair<std::uint8_t, std::uint8_t>>{{24, 23}}));

    // Closing during the effect: its end sends nothing.
    Sent().clear();
    // No answer has been delivered for the first request, so target and material are still in
    // place and the button opens the box again.
    UiMovie::FireExternalInterface(panel->GetMovieInstance(), "onClickAkashicrecordSynthesisBtn", {});
    EXPECT_TRUE(uitest::AnswerBox(6047, 0));
    // The movie may still report the end of an effect that was running when the window closed. The
    // closed window must ignore it, or a synthesis would be requested for cards it no longer
    // holds.
    making->Close();
    UiMovie::FireExternalInterface(panel->GetMovieInstance(), "onSynthesisEffectAniEnd", {});
    EXPECT_TRUE(Sent().empty());
}

TEST_F(CardMaking, AMarkedCardWithExperienceInAnyOfTheThreeBagsAsksASecondTime) {
    // The first box's answer 0 asks again (6064) while a marked slot of the
    // bags 2, 4 and 13 holds an item with experience; the inventory's new
    // mark alone does not ask.
    struct Case {
        const char* what;
        int bag;
        unsigned flag;
        std::uint32_t exp;
        bool asksAgain;
    };
    // The first three rows differ just in the bag. The others each take away one condition: the
    // experience, the right flag, or any flag at all.
    const Case cases[] = {
        {"marked with experience in bag 2", 2, VUserInterfaceItem::kItemLocked, 10, true},
        {"marked with experience in bag 4", 4, VUserInterfaceItem::kItemLocked, 10, true},
        {"marked with experience in bag 13", 13, VUserInterfaceItem::kItemLocked, 10, true},
        {"marked without experience", 13, VUserInterfaceItem::kItemLocked, 0, false},
        {"new, not marked", 13, VUserInterfaceItem::kItemNew, 10, false},
        {"neither", 13, 0, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Target and material are put in with no experience. The target carries the lock mark
        // itself, so with experience it would cause the second question and hide what slot 5 does.
        ASSERT_TRUE(making->OnMoveItemIcon(Put(0, kTarget), -1));
        Put(1, kMaterial);
        ASSERT_TRUE(making->AddMaterialFromInventory(5001));
        // Built by hand because Put writes to bag 2 alone. Serial 6000 keeps this card apart from
        // the target and the material, which have 5000 and 5001.
        STItemInfo card;
        card.itemId = static_cast<std::int32_t>(kMaterial);
        card.serial = 6000;
        card.count = 1;
        card.value32 = c.exp;
        ASSERT_TRUE(inventory->SetSlotItem(c.bag, 5, card));
        if (c.flag) inventory->GetSlot(c.bag, 5)->SetItemFlag(c.flag, true);
        UiMovie::FireExternalInterface(panel->GetMovieInstance(), "onClickAkashicrecordSynthesisBtn", {});
        ASSERT_TRUE(uitest::AnswerBox(6047, 0));
        Box()->Update(0.1f);  // a reserved box shows at the next frame
        EXPECT_EQ(Box()->IsMessageBoxOpen(6064), c.asksAgain);
        // The second question holds the effect back; without one, the first box's answer 0 starts
        // it at once.
        EXPECT_EQ(making->IsEffectPlaying(), !c.asksAgain);
        if (c.asksAgain) ASSERT_TRUE(uitest::AnswerBox(6064, 1));
        // A marked card left in its slot would make the later cases ask as well. Closing and
        // opening the window then drops the target and the material before the next round.
        inventory->ClearSlot(c.bag, 5);
        making->Close();
        making->Open(nullptr);
    }
}

TEST_F(CardMaking, ASynthesisAnswerBelowTheMaximumPutsTheCardBackWithItsNewPercent) {
    // 20 of 200 is 10 percent. The material is in place so that the answer has something to clear.
    ASSERT_TRUE(making->OnMoveItemIcon(Put(0, kTarget, 1, 20), -1));
    Put(1, kMaterial);
    ASSERT_TRUE(making->AddMaterialFromInventory(5001));
    qmtest::MakeCardDrawable(kTarget, 7001);
    // The two texts are merged into the table one by one, so its other rows stay as they are.
    for (const TB_UI_STRING& text : {uitest::TextRow(7001, L"Lynx"), uitest::TextRow(6048, L"{0} grew")})
        qmtest::MergeTableRow(text);
    ASSERT_TRUE(qmtest::BindUpgradeResultDisplay(*panel));
    UiMovie::ClearJournal();
    // The answer names the card by its serial 5000 and carries its new experience: 80 of 200 gives
    // the 40 percent shown below. The gain beside it is 0 because the materials are gone.
    Deliver(Answer(24, 23, STAkashicComposeResult{5000, 80, 0}));
    EXPECT_EQ(making->GetMaterialCount(), 0);
    EXPECT_EQ(making->GetCurrentCard(), kTarget);
    EXPECT_EQ(CallLines("SetTargetCardExp").back(), "SetTargetCardExp(40, 0)");
    EXPECT_EQ(qmtest::DrawnCards(panel->GetMovieInstance()), (std::vector<qmtest::DrawnCard>{{3, L"Lynx"}}));
    // At the maximum the page stays empty.
    Deliver(Answer(24, 23, STAkashicComposeResult{5000, 200, 1}));
    EXPECT_FALSE(making->HasTargetCard());
    // The list grows by one card for each answer; its number is 3 for the answer below the maximum
    // and 4 for the one that reaches it.
    EXPECT_EQ(qmtest::DrawnCards(panel->GetMovieInstance()),
              (std::vector<qmtest::DrawnCard>{{3, L"Lynx"}, {4, L"Lynx"}}));
}

// The hidden convert page: the target shows its hidden result; one material
// of the target's group or the recipe's named material card goes in; the
// price and the button follow the material and the gold; the confirmation's
// effect end sends the request.
TEST_F(CardMaking, HiddenConvertTakesOneMaterialOfTheGroupOrTheRecipesCard) {
    constexpr std::uint32_t kForeign = 1006;  // another group
    constexpr std::uint32_t kNamed = 1007;    // another group, named by the recipe
    // The two extra cards need item rows as well as card rows, so the fixture's item list is
    // loaded again with both ids added.
    std::vector<TB_ITEM> items;
    for (std::uint32_t id : {kTarget, kMaterial, kRecipe, kResult, kOther, kForeign, kNamed}) {
        TB_ITEM item{};
        item.key = id;
        item.classifyId = 5;
        items.push_back(item);
    }
    qmtest::LoadTableRows<TB_ITEM>(items);
    TB_AKASHIC_RECORDS foreign = Card(kForeign);
    foreign.groupKey = 20;
    TB_AKASHIC_RECORDS named = Card(kNamed);
    named.groupKey = 30;
    // Rarity 2, rank 3 and the hidden mark all differ from the target's 0, 1 and false, so the two
    // card info calls below cannot be mixed up unnoticed.
    TB_AKASHIC_RECORDS result = Card(kResult, 2);
    result.hidden = 1;
    result.rank = 3;
    qmtest::LoadTableRows<TB_AKASHIC_RECORDS>({Card(kTarget), Card(kMaterial), result, foreign, named});
    TB_AKASHIC_MAKE make{};
    make.key = kTarget;
    make.cardId = kTarget;
    make.hiddenConvertPrice = 2000;
    // The named card is in group 30 and the target in group 10, so this column is the one thing
    // that lets it in.
    make.hiddenMaterialCardId = kNamed;
    make.hiddenResultCardId = kResult;
    qmtest::LoadTableRows<TB_AKASHIC_MAKE>({make});
    Tab(2);
    UiMovie::ClearJournal();
    ASSERT_TRUE(making->OnMoveItemIcon(Put(0, kTarget), -1));
    EXPECT_EQ(CallLines("SetHiddenConvertTargetCardInfo"),
              std::vector<std::string>{"SetHiddenConvertTargetCardInfo(L\"\", 0, 1, false, L\"Card1001.png\")"});
    EXPECT_EQ(CallLines("SetHiddenConvertResultCardInfo"),
              std::vector<std::string>{"SetHiddenConvertResultCardInfo(L\"\", 2, 3, true, L\"Card1004.png\")"});
    Put(1, kForeign);
    Put(2, kNamed);
    Put(3, kMaterial);
    UiMovie::ClearJournal();
    EXPECT_FALSE(making->AddMaterialFromInventory(5001)) << "another group, not the recipe's card";
    EXPECT_TRUE(CallLines("SetHiddenConvertMaterialCardInfo").empty());
    EXPECT_TRUE(making->AddMaterialFromInventory(5002)) << "the recipe's card";
    EXPECT_EQ(CallLines("SetHiddenConvertMaterialCardInfo"),
              std::vector<std::string>{"SetHiddenConvertMaterialCardInfo(L\"\", 0, 1, false, L\"Card1007.png\")"});
    EXPECT_EQ(CallLines("SetHiddenConvertPrice").back(), "SetHiddenConvertPrice(2000, true)");
    EXPECT_EQ(CallLines("SetHiddenConvertButtonEnabled").back(), "SetHiddenConvertButtonEnabled(true)");
    // This card is of the target's group and would be accepted on an empty page; the material
    // already in place keeps it out.
    EXPECT_FALSE(making->AddMaterialFromInventory(5003)) << "one material at most";
    EXPECT_EQ(making->GetMaterialCount(), 1);
    // Taken out, the button goes off; a card of the target's group goes in,
    // but too little gold keeps the button off.
    UiMovie::FireExternalInterface(panel->GetMovieInstance(), "onClickRemoveAkashicMaterial", {0});
    EXPECT_EQ(CallLines("ClearHiddenConvertMaterial").size(), 1u);
    EXPECT_EQ(CallLines("SetHiddenConvertButtonEnabled").back(), "SetHiddenConvertButtonEnabled(false)");
    // One short of the price of 2000. Lack of gold does not stop the material from going in; it
    // turns the price's second argument and the button to false.
    me().SetGold(1999);
    EXPECT_TRUE(making->AddMaterialFromInventory(5003)) << "the target's group";
    EXPECT_EQ(CallLines("SetHiddenConvertPrice").back(), "SetHiddenConvertPrice(2000, false)");
    EXPECT_EQ(CallLines("SetHiddenConvertButtonEnabled").back(), "SetHiddenConvertButtonEnabled(false)");
    // Gold equal to the price is enough. The material is taken out and put in again so that price
    // and button are worked out anew with the changed gold.
    me().SetGold(2000);
    UiMovie::FireExternalInterface(panel->GetMovieInstance(), "onClickRemoveAkashicMaterial", {0});
    ASSERT_TRUE(making->AddMaterialFromInventory(5003));
    EXPECT_EQ(CallLines("SetHiddenConvertButtonEnabled").back(), "SetHiddenConvertButtonEnabled(true)");
    // The confirmation plays the page's effect; its end sends the convert
    // (kind 2), the target's place and the material's place.
    qmloop::LoopbackServer server;
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(qmtest::ConnectParserSocket(server));
    server.ClearFrames();
    Sent().clear();
    UiMovie::FireExternalInterface(panel->GetMovieInstance(), "onClickAkashicRecordHiddenConvert", {});
    ASSERT_TRUE(Box()->IsMessageBoxOpen(6067));
    EXPECT_TRUE(uitest::AnswerBox(6067, 0));
    EXPECT_EQ(CallLines("StartHiddenConvertEffect").size(), 1u);
    EXPECT_TRUE(Sent().empty()) << "nothing before the effect ends";
    UiMovie::FireExternalInterface(panel->GetMovieInstance(), "onEndHiddenConvertEffect", {});
    EXPECT_EQ(Sent(), (std::vector<std::pair<std::uint8_t, std::uint8_t>>{{24, 51}}));
    // Frames arrive on their own time, so the test waits up to 3000 milliseconds for one. The loop
    // then picks by main and sub number, so other traffic does not disturb the comparison.
    EXPECT_TRUE(server.WaitForFrames(1, 3000));
    std::vector<std::vector<std::uint8_t>> received;
    for (const qmloop::ReceivedFrame& f : server.GetFrames())
        if (f.Main() == 24 && f.Sub() == 51) received.push_back(f.body);
    EXPECT_EQ(received, (std::vector<std::vector<std::uint8_t>>{
                            {0x18, 0x33, 0x02, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x01, 0x02, 0x03, 0x00}}));
    // The client's side is reset before the server stops, so the connection does not outlast this
    // test.
    qmtest::ResetParserSocket();
    server.Stop();
}

}  // namespace card_making_window_test

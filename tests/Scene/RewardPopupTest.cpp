// The reward popup over the movie journal: the pending reward as the
// handlers fill it turned into "SetList" lines (merged items, bonus items,
// goods, titles, helpers), the title by reward kind, the reserved opening
// that waits for the movie, the confirm by button, key and query slot that
// may reopen the box window, and the confirm button's gamepad region.
#include "UI/Framework/ToolTip_cl.h"
#include "Support/ItemTooltipSeen.h"
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Manager/COptionManager.h"
#include "PlayMessagesFixture.h"
#include "Support/DistinctRows.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_TITLE_STRING.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Shop/PackageRandomBoxDialog_cl.h"
#include "UI/Dialog/Quest/RewardPopupDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/VScaleformGamePadManager.h"
#include "UiMovie/UiMovieJournal.h"

namespace reward_popup_test {

namespace rewardpopuptest {

// The ids serve as TB_ITEM row keys and also as the last argument of the popup's SetList lines.
// SWORD_LINE and POTION_LINE spell out 9001 and 9002 as text, so a changed id or grade must be
// changed there too.
constexpr std::int32_t kSword = 9001;  // grade 2
constexpr std::int32_t kPotion = 9002;  // grade 0
constexpr std::int32_t kBox = 9003;     // a box of the box window
// Its item row exists but names script 99, for which SetUp loads no row. That differs from id 4242
// in the tests, which has no item row at all.
constexpr std::int32_t kNoScript = 9004;

// The row starts from qmtest::DistinctRow, then gets the fields the tests lean on: classifyId 1
// matches the one classify row of SetUp, and scriptId leads to the name and icon. The grade picks
// the slot mask, so kSword with grade 2 shows slot_mask_2.png.
TB_ITEM Item(std::int32_t id, std::uint32_t script, std::uint8_t grade) {
    TB_ITEM r = qmtest::DistinctRow<TB_ITEM>(static_cast<std::uint32_t>(id));
    r.classifyId = 1;
    r.grade = grade;
    r.scriptId = script;
    return r;
}
// The icon is given without an extension, since the list line shows it with one: L"Icon/Sword"
// here arrives as "Icon/Sword.png". The name goes into markedText, which supplies the text of the
// line.
TB_ITEM_SCRIPT Script(std::uint32_t id, const wchar_t* icon, const wchar_t* name) {
    TB_ITEM_SCRIPT r{};
    r.key = id;
    r.iconName = icon;
    r.markedText = name;
    return r;
}
TB_TITLE_STRING Title(std::uint32_t id, const wchar_t* name) {
    TB_TITLE_STRING r{};
    r.key = id;
    r.name = name;
    return r;
}

class RewardPopup : public playmsgtest::PlayMessagesTest {
protected:
    // The base set-up runs before the panel is fetched. A failed ASSERT here makes googletest skip
    // the test body but still run TearDown, which is why TearDown checks the pointers before using
    // them.
    void SetUp() override {
        PlayMessagesTest::SetUp();
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        popup = panel->GetDialogAs<RewardPopupDialog_cl>(RewardPopupDialog_cl::kWindowIndex);
        inventory = panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
        ASSERT_TRUE(popup && inventory);
        qmtest::LoadTableRows<TB_ITEM>({Item(kSword, 91, 2), Item(kPotion, 92, 0), Item(kBox, 93, 1), Item(kNoScript, 99, 0)});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({Script(91, L"Icon/Sword", L"Old sword"), Script(92, L"Icon/Potion", L"Potion"),
                                               Script(93, L"Icon/Box", L"Box")});
        TB_ITEM_CLASSIFY classify{};
        classify.key = 1;
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({classify});
        qmtest::LoadTableRows<TB_TITLE_STRING>({Title(5, L"Brave"), Title(7, L"Sage")});
        // Text 1 is the confirm button's label, 3102 the title for reward kind 2 and 3105 the
        // title for kind 5. 3112 to 3115 are the words put after the goods amounts, as in "300
        // EXP".
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(1, L"Confirm"), uitest::TextRow(3102, L"Shared reward"),
                                             uitest::TextRow(3105, L"Box opened"), uitest::TextRow(3112, L"EXP"),
                                             uitest::TextRow(3113, L"Gold"), uitest::TextRow(3114, L"BP"),
                                             uitest::TextRow(3115, L"Ether")});
        // With control value 0 the popup places its gamepad region, with 1 it does not. TearDown
        // puts the value back to 1.
        COptionManager::GetInstance().m_Control.useGamePad = 0;
        VScaleformGamePadManager::GetInstance().Clear();
        (void)VScaleformGamePadManager::GetInstance().LoadLayout(VScaleformGamePadManager::kLayoutFile);
        // Cleared last, so that a test's journal starts without the calls made during set-up.
        UiMovie::ClearJournal();
    }
    // Open windows are closed while the tables still hold their rows, and the base class is torn
    // down last. Toggle flips a window, so IsOpen is asked first; an unconditional call would open
    // a closed one.
    void TearDown() override {
        COptionManager::GetInstance().m_Control.useGamePad = 1;
        VScaleformGamePadManager::GetInstance().Clear();
        if (popup && popup->IsOpen()) panel->Toggle(RewardPopupDialog_cl::kWindowIndex, nullptr);
        auto* box = panel ? panel->GetDialogAs<PackageRandomBoxDialog_cl>(PackageRandomBoxDialog_cl::kWindowIndex) : nullptr;
        if (box && box->IsOpen()) panel->Toggle(PackageRandomBoxDialog_cl::kWindowIndex, nullptr);
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
        qmtest::LoadTableRows<TB_TITLE_STRING>({});
        PlayMessagesTest::TearDown();
    }
    // Plays the movie's part in loading. The dialog must have asked for its sub-movie or be loaded
    // already; then a clip is added to the root and handed to the dialog's load callback, after
    // which the dialog must count as loaded. A failed ASSERT in here leaves this helper and not
    // the calling test.
    void LoadMovie(int index, const char* loadCall, const char* clip) {
        ASSERT_TRUE(panel->LoadDialogSubMovies(index) || panel->GetDialog(index)->IsLoaded());
        VScaleformMovieInstance* movie = panel->GetMovieInstance();
        ASSERT_NE(movie, nullptr);
        UiMovie::FireExternalInterface(movie, loadCall, {UiMovie::AddClip(UiMovie::Root(movie), clip)});
        ASSERT_TRUE(panel->GetDialog(index)->IsLoaded());
    }
    // Raises a callback on the panel's movie instance, the way the movie would call into the game.
    // Numbers are therefore passed as doubles, even for item ids.
    void Fire(const char* name, std::vector<Scaleform::GFx::Value> args = {}) {
        UiMovie::FireExternalInterface(panel->GetMovieInstance(), name, args);
    }
    static std::vector<std::string> CallLines(const char* function) {
        std::vector<std::string> out;
        for (const auto& entry : UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, function))
            out.push_back(entry.text.substr(entry.text.find(function)));
        return out;
    }
    // Every call of the popup's list, in order, from the function name on.
    static std::vector<std::string> ListCalls() {
        std::vector<std::string> out;
        // The journal is the outer loop and the names the inner one, which keeps the true order
        // between the four functions. Four separate searches would lose it, and the tests compare
        // the whole sequence from setListClear to CompleteList. An entry can match one name at
        // most, so none is listed twice.
        for (const auto& entry : UiMovie::Journal()) {
            if (entry.kind != UiMovie::EntryKind::Invoke) continue;
            for (const char* function : {"setListClear", "SetText", "SetList", "CompleteList"})
                if (entry.function == function) out.push_back(entry.text.substr(entry.text.find(function)));
        }
        return out;
    }
    bool Place(int slot, std::int32_t itemId) {
        STItemInfo item;
        item.itemId = itemId;
        // The serial comes from the slot, so two boxes of the same item stay distinct: slot 4 gets
        // 0x5504 and slot 9 gets 0x5509.
        item.serial = 0x5500 + slot;
        item.count = 1;
        return inventory->SetSlotItem(2, slot, item);
    }

    // These pointers are looked up from the panel in SetUp. The fixture does not delete them, and
    // they stay null if SetUp stops early.
    InGamePanel_cl* panel = nullptr;
    RewardPopupDialog_cl* popup = nullptr;
    InventoryDialog_cl* inventory = nullptr;
};

// The text must be a string literal, because it is joined with its neighbours, and the count is
// turned into text exactly as written. SWORD_LINE("Old sword", 7) gives SetList(L"Old sword", 7,
// "Icon/Sword.png", L"Icon/Item/System/slot_mask_2.png", 2, 9001).
#define SWORD_LINE(text, count) "SetList(L\"" text "\", " #count ", \"Icon/Sword.png\", L\"Icon/Item/System/slot_mask_2.png\", 2, 9001)"
#define POTION_LINE(text, count) "SetList(L\"" text "\", " #count ", \"Icon/Potion.png\", L\"Icon/Item/System/slot_mask_0.png\", 0, 9002)"

// Each case fills the pending reward through the popup's own add methods, and the full call
// sequence is compared, so an extra, missing or misplaced line fails. The popup is not closed
// between cases, so the later ones refill an open window.
TEST_F(RewardPopup, PendingRewardsBecomeTheListLines) {
    LoadMovie(RewardPopupDialog_cl::kWindowIndex, "onLoadRewardwindow", "rewardwindow");
    struct Case {
        const char* name;
        std::function<void(RewardPopupDialog_cl&)> fill;
        std::vector<std::string> lines;
    };
    // The experience case uses 4500000000, which does not fit into 32 bits, so an amount narrowed
    // on its way to the text would show as a different number.
    const Case cases[] = {
        {"one id and extra merge; another extra is its own line",
         [](RewardPopupDialog_cl& p) {
             // The two adds with extra 0 merge to 2 + 5 = 7, and the merged line keeps the place
             // of the first add, ahead of the potion. The add with extra 3 differs in that value,
             // so it gets its own line and a "+3" in the name.
             p.AddRewardItem(kSword, 2, 0);
             p.AddRewardItem(kPotion, 1, 0);
             p.AddRewardItem(kSword, 5, 0);
             p.AddRewardItem(kSword, 1, 3);
         },
         {SWORD_LINE("Old sword", 7), POTION_LINE("Potion", 1), SWORD_LINE("Old sword +3", 1)}},
        {"count 0, a negative count or id 0 adds nothing",
         [](RewardPopupDialog_cl& p) {
             p.AddRewardItem(kSword, 0, 0);
             p.AddRewardItem(kSword, -4, 0);
             p.AddRewardItem(0, 3, 0);
             p.AddRewardItem(kPotion, 1, 0);
         },
         {POTION_LINE("Potion", 1)}},
        {"a bonus item is never merged and shows +2",
         [](RewardPopupDialog_cl& p) {
             // The plain add uses extra 2 on purpose: its line then reads the same as the bonus
             // line. Two lines with count 1 prove they stayed apart, where merging would give one
             // line with count 2.
             p.AddRewardItem(kSword, 1, 2);
             p.AddBonusRewardItem(kSword);
         },
         {SWORD_LINE("Old sword +2", 1), SWORD_LINE("Old sword +2", 1)}},
        {"experience alone: one goods line with the experience icon",
         [](RewardPopupDialog_cl& p) { p.AddRewardGoods(4500000000LL, 0, 0, 0, 0, 0); },
         {"SetList(L\"4500000000 EXP\", 1, \"Icon/Item/Goods/Goods_Exp.png\", L\"\", 1, 0)"}},
        {"the four goods in order, amounts of 0 or below make no line",
         [](RewardPopupDialog_cl& p) {
             // The first four arguments are experience, gold, BP and ether, the last two the title
             // ids. From the first call only the 120 gold survives, as -5 is dropped like a zero;
             // the second call adds the 9 ether.
             p.AddRewardGoods(0, 120, -5, 0, 0, 0);
             p.AddRewardGoods(0, 0, 0, 9, 0, 0);
         },
         {"SetList(L\"120 Gold\", 1, \"Icon/Item/Goods/Goods_Gold.png\", L\"\", 1, 0)",
          "SetList(L\"9 Ether\", 1, \"Icon/Item/Goods/Goods_Ether.png\", L\"\", 1, 0)"}},
        {"title pairs (5, 0), (0, 7), (5, 7)",
         [](RewardPopupDialog_cl& p) {
             // Each call makes one line of its own. A title id of 0 is left out, and two ids in
             // the same call share a line, joined by a space.
             p.AddRewardGoods(0, 0, 0, 0, 5, 0);
             p.AddRewardGoods(0, 0, 0, 0, 0, 7);
             p.AddRewardGoods(0, 0, 0, 0, 5, 7);
         },
         {"SetList(L\"[Brave]\", 1, \"Icon/Item/Goods/Goods_Title.png\", L\"\", 1, 0)",
          "SetList(L\"[Sage]\", 1, \"Icon/Item/Goods/Goods_Title.png\", L\"\", 1, 0)",
          "SetList(L\"[Brave] [Sage]\", 1, \"Icon/Item/Goods/Goods_Title.png\", L\"\", 1, 0)"}},
        {"items whose rows are missing leave no line",
         [](RewardPopupDialog_cl& p) {
             // The first id has an item row without a script row, the second has no item row.
             // Neither reaches the list, yet the clear, title and completion calls still go out
             // around it.
             p.AddRewardItem(kNoScript, 1, 0);
             p.AddRewardItem(4242, 1, 0);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiMovie::ClearJournal();
        // Both the journal and the pending reward start empty for each case, so the calls compared
        // below come from this case alone.
        popup->ClearRewardText();
        c.fill(*popup);
        popup->SetRewardList(5);
        EXPECT_TRUE(popup->IsOpen());
        std::vector<std::string> expected{"setListClear()", "SetText(L\"Box opened\", L\"Confirm\")"};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        expected.push_back("CompleteList()");
        EXPECT_EQ(ListCalls(), expected);
        EXPECT_FALSE(popup->HasPendingReward()) << "emptied once listed";
    }
}

TEST_F(RewardPopup, TheTitleFollowsTheKindAndNothingPendingOpensNothing) {
    LoadMovie(RewardPopupDialog_cl::kWindowIndex, "onLoadRewardwindow", "rewardwindow");
    // The label is stored in brackets, so L"Chest" reads back as L"[Chest]", and the number is
    // kept beside it.
    popup->AddRewardLine(L"Chest", 4);
    EXPECT_EQ(popup->GetSourceLabel(), L"[Chest]");
    EXPECT_EQ(popup->GetSourceValue(), 4);
    // With just a label pending, the call records the kind and returns without opening or listing.
    // The label is not used up by the attempt.
    popup->SetRewardList(2);
    EXPECT_FALSE(popup->IsOpen()) << "a source label alone is nothing to show";
    EXPECT_TRUE(ListCalls().empty());
    EXPECT_EQ(popup->GetSourceLabel(), L"[Chest]") << "the pending data stays";
    EXPECT_EQ(popup->GetRewardKind(), 2);
    struct Case {
        std::int32_t kind;
        const char* title;
    };
    // Of these kinds, 2 has a title text among the rows loaded in SetUp. Kinds 3 and 7 come out
    // with an empty title, and the popup still sends SetText with the button's label.
    for (const Case& c : {Case{2, "SetText(L\"Shared reward\", L\"Confirm\")"}, Case{3, "SetText(L\"\", L\"Confirm\")"},
                          Case{7, "SetText(L\"\", L\"Confirm\")"}}) {
        SCOPED_TRACE(c.kind);
        UiMovie::ClearJournal();
        // A fresh item is needed in each round, because listing a reward empties it and a call
        // with nothing pending would send no title.
        popup->AddRewardItem(kPotion, 1, 0);
        popup->SetRewardList(c.kind);
        EXPECT_EQ(CallLines("SetText"), std::vector<std::string>{c.title});
    }
}

TEST_F(RewardPopup, ARewardBeforeTheMovieLoadedIsListedUnderItsKindOnceTheReservationRuns) {
    // The whole test rests on this: were the movie loaded already, SetRewardList would open the
    // popup at once.
    ASSERT_FALSE(popup->IsLoaded());
    popup->AddRewardGoods(300, 0, 0, 0, 0, 0);
    popup->AddRewardItem(kSword, 1, 0);
    popup->SetRewardList(5);
    EXPECT_FALSE(popup->IsOpen()) << "the opening is reserved";
    EXPECT_TRUE(popup->HasPendingReward()) << "the reward waits";
    // Added after SetRewardList, yet it counts: 1 + 2 gives the sword line with 3. The list is
    // therefore built when the popup opens, from what is pending then, and not when the opening is
    // reserved.
    popup->AddRewardItem(kSword, 2, 0);  // a later part of the same reward merges
    LoadMovie(RewardPopupDialog_cl::kWindowIndex, "onLoadRewardwindow", "rewardwindow");
    // Cleared between the load and the update, which shows that the list calls come from Update
    // running the reservation.
    UiMovie::ClearJournal();
    popup->Update(0.0f);
    ASSERT_TRUE(popup->IsOpen());
    EXPECT_EQ(ListCalls(), (std::vector<std::string>{"setListClear()", "SetText(L\"Box opened\", L\"Confirm\")",
                                                     "SetList(L\"300 EXP\", 1, \"Icon/Item/Goods/Goods_Exp.png\", L\"\", 1, 0)",
                                                     SWORD_LINE("Old sword", 3), "CompleteList()"}));
    EXPECT_FALSE(popup->HasPendingReward());
    EXPECT_TRUE(uitest::LogHas("RewardPopupDialog_cl::ProcessToggleReservation()"));
    // A second reward while open replaces the list.
    UiMovie::ClearJournal();
    // The first reward was emptied when listed, so the new list holds the potion alone and starts
    // again with setListClear.
    popup->AddRewardItem(kPotion, 4, 0);
    popup->SetRewardList(5);
    EXPECT_EQ(ListCalls(), (std::vector<std::string>{"setListClear()", "SetText(L\"Box opened\", L\"Confirm\")",
                                                     POTION_LINE("Potion", 4), "CompleteList()"}));
}

TEST_F(RewardPopup, TheButtonTheConfirmKeyAndTheQuerySlotsClose) {
    LoadMovie(RewardPopupDialog_cl::kWindowIndex, "onLoadRewardwindow", "rewardwindow");
    // Each way of closing needs its own reward, since the previous one is used up and
    // SetRewardList opens nothing without one.
    const auto show = [&] {
        popup->AddRewardItem(kPotion, 1, 0);
        popup->SetRewardList(5);
        ASSERT_TRUE(popup->IsOpen());
    };
    show();
    Fire("onClickConfirmbtn");
    EXPECT_FALSE(popup->IsOpen()) << "the button";
    EXPECT_FALSE(popup->HandleKey(159)) << "closed: no key is taken";

    show();
    // These keys count as handled, as the return value true shows, but leave the popup open. Key
    // 159 is the one here that also confirms.
    for (int key : {154, 176, 196, 208, 209}) {
        EXPECT_TRUE(popup->HandleKey(key)) << key;
        EXPECT_TRUE(popup->IsOpen()) << key << " does nothing";
    }
    EXPECT_TRUE(popup->HandleKey(159));
    EXPECT_FALSE(popup->IsOpen()) << "the space bar";

    show();
    EXPECT_TRUE(popup->OnEscKey());
    EXPECT_FALSE(popup->IsOpen()) << "the first query slot";
    // With the popup closed the slot reports false, just as HandleKey does, so a closed popup
    // claims no input.
    EXPECT_FALSE(popup->OnEscKey());
    show();
    EXPECT_TRUE(popup->OnEnterKey());
    EXPECT_FALSE(popup->IsOpen()) << "the second query slot";
}

TEST_F(RewardPopup, TheConfirmReopensTheBoxWindowOnTheNextUsableBoxOfTheSameItem) {
    LoadMovie(RewardPopupDialog_cl::kWindowIndex, "onLoadRewardwindow", "rewardwindow");
    LoadMovie(PackageRandomBoxDialog_cl::kWindowIndex, "onLoadPackagebox", "packagebox");
    auto* box = panel->GetDialogAs<PackageRandomBoxDialog_cl>(PackageRandomBoxDialog_cl::kWindowIndex);
    ASSERT_NE(box, nullptr);
    // Two boxes of one item are needed: slot 4 is the one opened first, slot 9 the one the confirm
    // must find afterwards.
    ASSERT_TRUE(Place(4, kBox));
    ASSERT_TRUE(Place(9, kBox));
    // The box window opened on slot 4 sends its select and tells the popup.
    InventoryDialog_cl::SlotRef first;
    ASSERT_TRUE(inventory->FindSlotRefByItemId(kBox, first));
    ASSERT_TRUE(panel->Toggle(PackageRandomBoxDialog_cl::kWindowIndex, &first));
    // Sending the selection closes the box window and leaves the box's item id in the popup, which
    // is the link the later confirm follows. The last request recorded must be the pair 8, 103.
    box->SendSelect({1});
    EXPECT_FALSE(box->IsOpen());
    EXPECT_EQ(popup->GetReopenBoxItemID(), kBox);
    auto& sent = CPacketParser::GetInstance().GetSocket().m_SentRequests;
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), (std::pair<std::uint8_t, std::uint8_t>{8, 103}));
    // The opened box left its slot; the one in slot 9 is next.
    ASSERT_TRUE(inventory->ClearSlot(2, 4));
    popup->AddRewardItem(kSword, 1, 0);
    popup->SetRewardList(5);
    Fire("onClickConfirmbtn");
    EXPECT_FALSE(popup->IsOpen());
    ASSERT_TRUE(box->IsOpen()) << "the box window again";
    EXPECT_EQ(box->GetBoxSlot().slot, 9);
    EXPECT_EQ(box->GetBoxSlot().itemId, kBox);
    EXPECT_EQ(popup->GetReopenBoxItemID(), 0) << "the reopen id is cleared";

    // With no further box (or one that is locked) the confirm only closes.
    panel->Toggle(PackageRandomBoxDialog_cl::kWindowIndex, nullptr);
    inventory->SetSlotLock(2, 9, true);
    // Set directly this time, without going through the box window. Slot 9 holds the last box and
    // is locked, so the search finds no usable one.
    popup->SetReopenBoxItemID(kBox);
    popup->AddRewardItem(kSword, 1, 0);
    popup->SetRewardList(5);
    Fire("onClickConfirmbtn");
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_FALSE(box->IsOpen());
    // The id is cleared even though nothing was reopened, so it cannot carry over to the confirm
    // of a later reward.
    EXPECT_EQ(popup->GetReopenBoxItemID(), 0);
    inventory->SetSlotLock(2, 9, false);
}

TEST_F(RewardPopup, TheMousePointPlacesTheConfirmButtonForTheGamepadOnlyInPadMode) {
    LoadMovie(RewardPopupDialog_cl::kWindowIndex, "onLoadRewardwindow", "rewardwindow");
    VScaleformGamePadManager& pad = VScaleformGamePadManager::GetInstance();
    // A region placed beforehand shows that the handler replaces: the count below must be 1 and
    // not 2.
    pad.AddButton("RewardPopup", 0, 0, 1, 1, 1, 1);  // an old placement goes
    Fire("RewardPopupMousePoint", {300.0, 200.0});
    const auto placed = pad.GetButtons("RewardPopup", 0);
    ASSERT_EQ(placed.size(), 1u);
    // The region is centred on the reported point, 100 to each side and 16 up and down. For (300,
    // 200) that gives 200 to 400 across and 184 to 216 down.
    EXPECT_FLOAT_EQ(placed[0].left, 200.0f);
    EXPECT_FLOAT_EQ(placed[0].top, 184.0f);
    EXPECT_FLOAT_EQ(placed[0].right, 400.0f);
    EXPECT_FLOAT_EQ(placed[0].bottom, 216.0f);
    EXPECT_TRUE(placed[0].defaultFocus);
    EXPECT_EQ(pad.GetActivePanel(), "RewardPopup");

    // The region and the active panel are both reset, so the two refusals below are checked
    // against an empty state and not against the placement made above.
    pad.RemoveButtons("RewardPopup", 0);
    pad.SetActivePanel("");
    Fire("RewardPopupMousePoint", {300.0});
    EXPECT_TRUE(pad.GetButtons("RewardPopup", 0).empty()) << "one argument: nothing";
    COptionManager::GetInstance().m_Control.useGamePad = 1;
    Fire("RewardPopupMousePoint", {300.0, 200.0});
    EXPECT_TRUE(pad.GetButtons("RewardPopup", 0).empty()) << "control value 1: nothing";
    EXPECT_EQ(pad.GetActivePanel(), "");
}

TEST_F(RewardPopup, HoveringAnItemShowsItsTooltipAndLeavingHidesIt) {
    LoadMovie(RewardPopupDialog_cl::kWindowIndex, "onLoadRewardwindow", "rewardwindow");
    popup->AddRewardItem(kSword, 1, 0);
    popup->SetRewardList(5);
    // No item row has this id, so neither the hover bit nor the tooltip bit may be set. The mask
    // tests both at once.
    Fire("onOverRewardDialogItem", {4242.0});
    EXPECT_EQ(popup->GetState() & (eDialogState_SlotHover | eDialogState_ToolTipShown), 0u) << "no row: nothing";
    Fire("onOverRewardDialogItem", {static_cast<double>(kSword)});
    EXPECT_EQ(qmtest::ShownTooltips().size(), 1u);
    EXPECT_NE(popup->GetState() & eDialogState_ToolTipShown, 0u);
    Fire("onOutRewardDialogItem");
    EXPECT_EQ(popup->GetState() & (eDialogState_SlotHover | eDialogState_ToolTipShown), 0u);
}

// The reward's tooltip is the item's own: its sections are built on the
// tooltip's main clip from one fresh piece of the row. A pinned chat-link
// tooltip stays up: the hover neither removes it nor shows another.
TEST_F(RewardPopup, AHoveredRewardShowsTheItemsSectionsAndLeavesAPinnedTooltipUp) {
    LoadMovie(RewardPopupDialog_cl::kWindowIndex, "onLoadRewardwindow", "rewardwindow");
    VScaleformMovieInstance* movie = panel->GetMovieInstance();
    // Three tooltip clips are registered with their numbers 1 to 3. The check for "tip1." below
    // relies on this naming to tell the main clip from the other two.
    for (int i = 1; i <= 3; ++i)
        Fire("onLoadTooltip", {UiMovie::AddClip(UiMovie::Root(movie), ("tip" + std::to_string(i)).c_str()),
                               Scaleform::GFx::Value(i)});
    popup->AddRewardItem(kSword, 1, 0);
    popup->SetRewardList(5);
    UiMovie::ClearJournal();
    Fire("onOverRewardDialogItem", {static_cast<double>(kSword)});
    const auto named = UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "SetFashionProperties");
    ASSERT_EQ(named.size(), 1u);
    EXPECT_NE(named[0].text.find("tip1."), std::string::npos) << named[0].text;
    EXPECT_EQ(named[0].Arg(1).GetStringW(), L"Old sword");
    EXPECT_EQ(qmtest::ShownTooltips().size(), 1u);
    ToolTip_cl* tooltip = popup->GetToolTip();
    ASSERT_NE(tooltip, nullptr);
    EXPECT_EQ(tooltip->GetState(), ToolTip_cl::eTooltipState_Item);
    // The piece shown is made from the item row and is no item from the inventory, so its serial
    // is 0. The linked item further down carries serial 77.
    EXPECT_EQ(tooltip->GetShownItemSerial(), 0u);
    Fire("onOutRewardDialogItem");

    STItemInfo linked;
    linked.itemId = kSword;
    linked.serial = 77;
    linked.count = 1;
    // Puts up a pinned tooltip for the same sword, so the hover that follows cannot be told apart
    // by item; the pinned state alone must hold it back.
    tooltip->ShowItemTooltipById(linked, nullptr, nullptr, nullptr, nullptr, ToolTip_cl::eMode_Pinned, nullptr, 0, 0);
    ASSERT_EQ(tooltip->GetState(), ToolTip_cl::eTooltipState_PinnedItem);
    UiMovie::ClearJournal();
    Fire("onOverRewardDialogItem", {static_cast<double>(kSword)});
    EXPECT_TRUE(qmtest::ShownTooltips().empty());
    EXPECT_TRUE(UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "RemoveTooltip").empty());
    EXPECT_EQ(tooltip->GetState(), ToolTip_cl::eTooltipState_PinnedItem);
    // The hover leaves the pinned tooltip standing, so the test takes it down itself at the end.
    tooltip->RemoveTooltip(true);
}

}  // namespace rewardpopuptest

}  // namespace reward_popup_test

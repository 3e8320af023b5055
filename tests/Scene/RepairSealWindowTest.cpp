// The repair and seal windows: the target they hold and the inventory slot
// they disable, their refusals, confirmations and requests as the server
// receives them, and the end of their effects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "Network/CPacketParser.h"
#include "PlayMessagesFixture.h"
#include "Support/ParserSocket.h"
#include "Support/TableRows.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Items/ItemFixingDialog_cl.h"
#include "UI/Dialog/Items/ItemSealingDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UiMovie/UiMovieJournal.h"

namespace repair_seal_window_test {
namespace {

using playmsgtest::PlayMessagesTest;
using qmloop::Bytes;

// Each limit lives in the rows SetUp builds: thirdUpgradeLimit 3 for restores, upgradeLimit 2 or
// 255 for unseals. The tests choose an item's used count against them, so a sword with 3 restores
// used is refused while one with 2 has 3 - 2 = 1 left.
constexpr std::uint32_t kSword = 8201;     // restore limit 3, unseal limit 2
constexpr std::uint32_t kCharm = 8202;     // unseal limit 255
constexpr std::uint32_t kMaterial = 8203;  // the restore material and unseal scroll

// Durability 100 equals maxDurability in the test rows, so an item built here passes the seal
// window's durability check unless a test lowers it.
STItemInfo Item(std::uint32_t id, std::int64_t serial, std::uint16_t count = 1) {
    STItemInfo item;
    item.itemId = static_cast<std::int32_t>(id);
    item.serial = serial;
    item.count = count;
    item.durability = 100;
    return item;
}
// A flagA of 2 makes the item restorable, and a finished restore brings it back to 0. The restores
// already used go in flagE and are compared with the sword's limit of 3.
STItemInfo Broken(std::int64_t serial, std::uint8_t restores) {
    STItemInfo item = Item(kSword, serial);
    item.flagA = 2;
    item.flagE = restores;
    return item;
}
// A state of 1 marks the item sealed, and a successful unseal writes 0. The unseals already used
// go in flagF, compared with the row's upgradeLimit.
STItemInfo Sealed(std::uint32_t id, std::int64_t serial, std::uint8_t unseals) {
    STItemInfo item = Item(id, serial);
    item.state = 1;
    item.flagF = unseals;
    return item;
}

class RepairSealWindow : public PlayMessagesTest {
protected:
    // A fatal assertion here skips the test body but gtest still runs TearDown, which is why
    // TearDown checks the window pointers before it uses them.
    void SetUp() override {
        PlayMessagesTest::SetUp();
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        inventory = panel->GetDialogAs<InventoryDialog_cl>(0);
        fixing = panel->GetDialogAs<ItemFixingDialog_cl>(67);
        sealing = panel->GetDialogAs<ItemSealingDialog_cl>(65);
        ASSERT_TRUE(inventory && fixing && sealing);
        // The item, classification and script tables are linked by key: every item points to
        // classification 1 and to the script row that shares its own key. An item without its
        // script row would have no name to show in the windows.
        auto row = [](std::uint32_t key, std::uint16_t stack) {
            TB_ITEM r{};
            r.key = key;
            r.classifyId = 1;
            r.itemLevel = stack;
            r.scriptId = key;
            r.maxDurability = 100;  // maximum durability
            return r;
        };
        TB_ITEM sword = row(kSword, 1);
        sword.thirdUpgradeLimit = 3;
        sword.upgradeLimit = 2;
        TB_ITEM charm = row(kCharm, 1);
        charm.upgradeLimit = 255;
        qmtest::LoadTableRows<TB_ITEM>({sword, charm, row(kMaterial, 10)});
        TB_ITEM_CLASSIFY classify{};
        classify.key = 1;
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({classify});
        std::vector<TB_ITEM_SCRIPT> scripts;
        // The names set here come back in the assertions: "Sword" in the confirmation text and
        // "Kit" as the material's name in the restore window.
        for (std::uint32_t key : {kSword, kCharm, kMaterial}) {
            TB_ITEM_SCRIPT s{};
            s.key = key;
            s.iconName = L"Icon/I";
            s.markedText = key == kSword ? L"Sword" : key == kCharm ? L"Charm" : L"Kit";
            scripts.push_back(s);
        }
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>(scripts);
        std::vector<TB_UI_POPUP> popups;
        // All five boxes share body text 7300, "{0}: {1}", so a confirmation's text shows both its
        // arguments, such as "Sword: 1" for the item's name and the count left.
        for (int id : {18005, 18030, 18087, 18074, 18075}) {
            TB_UI_POPUP popup{};
            popup.key = static_cast<std::uint16_t>(id);
            popup.titleTextId = 1;
            popup.bodyTextId = 7300;
            popups.push_back(popup);
        }
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(1, L"Confirm"), uitest::TextRow(7300, L"{0}: {1}"),
                                             uitest::TextRow(18700, L"No limit")});
        inventory->ResetSlots();
        // These are the bags from which the seal window accepts a target. They get their slots
        // here, before a test places items in them.
        for (int bag : {2, 4, 13}) {
            inventory->GetBag(bag)->SetOpenSlots(0, 0, false);
            inventory->SetBagSlotInfo(bag, 4, 48);
        }
        // The server has to be listening before the parser's socket connects to it.
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        VScaleformMovieInstance* movie = panel->GetMovieInstance();
        // The load callbacks give each window a movie clip to call into. The journal is cleared
        // afterwards so that a test counting calls, such as the single "SetFixingItem", starts
        // from zero.
        UiMovie::FireExternalInterface(movie, "onLoadSFixing", {UiMovie::AddClip(UiMovie::Root(movie), "Fixing")});
        UiMovie::FireExternalInterface(movie, "onLoadItemSceling", {UiMovie::AddClip(UiMovie::Root(movie), "Sealing")});
        UiMovie::ClearJournal();
    }
    void TearDown() override {
        for (QuillmarchDialogBase_cl* w : {static_cast<QuillmarchDialogBase_cl*>(fixing),
                                           static_cast<QuillmarchDialogBase_cl*>(sealing)})
            if (w && w->IsOpen()) w->Close();
        // Tests may end with boxes still open, as the seal test does with its refusals. They are
        // removed here so that they can't satisfy a later test's IsMessageBoxOpen.
        for (int id : Box()->GetOpenBoxIds()) Box()->RemoveMessageBox(id);
        qmtest::ResetParserSocket();
        server.Stop();
        // Loading an empty list empties the table, so these rows don't reach tests that run later
        // in the same process.
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
        PlayMessagesTest::TearDown();
    }
    static MessageBoxDialog_cl* Box() { return UIManager::GetInstance().GetMessageBox(); }
    // Reads the text of the latest box from the movie journal. It is empty when no box was opened
    // since the journal was last cleared.
    static std::string LastBoxText() {
        const auto calls = UiMovie::Calls(uitest::MessageBoxHostMovie(), "OpenMessageBox");
        return calls.empty() ? std::string() : calls.back().text;
    }
    static std::vector<UiMovie::JournalEntry> Calls(const char* function) {
        return UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, function);
    }
    void Fire(const char* name) { UiMovie::FireExternalInterface(panel->GetMovieInstance(), name, {}); }
    // Waits up to three seconds for one frame and returns the newest body, message numbers
    // included. Call ClearFrames before the action under test, or an earlier frame ends the wait
    // at once. A timeout gives empty bytes, which fail the comparison.
    Bytes Last() {
        (void)server.WaitForFrames(1, 3000);
        const auto& frames = server.GetFrames();
        return frames.empty() ? Bytes{} : frames.back().body;
    }
    // A slot that doesn't exist reads as not disabled.
    bool Disabled(int bag, int position) {
        VUserInterfaceItem* slot = inventory->GetSlot(bag, position);
        return slot && slot->IsDisabled();
    }

    qmloop::LoopbackServer server;
    InGamePanel_cl* panel = nullptr;
    InventoryDialog_cl* inventory = nullptr;
    ItemFixingDialog_cl* fixing = nullptr;
    ItemSealingDialog_cl* sealing = nullptr;
};

TEST_F(RepairSealWindow, ARestoreFromDropToTheEffectsEnd) {
    // A single unit of material gives the "1/1" text and lets the window run out of material at
    // the end of the test.
    inventory->SetSlotItem(2, 0, Item(kMaterial, 1, 1));
    inventory->SetSlotItem(2, 1, Broken(11, 1));
    inventory->SetSlotItem(4, 2, Broken(12, 2));
    inventory->SetSlotItem(2, 3, Broken(13, 3));
    panel->Toggle(67, inventory->GetSlot(2, 0));
    ASSERT_TRUE(fixing->IsOpen());
    EXPECT_EQ(panel->GetItemActionMode(), 3);
    ASSERT_EQ(Calls("SetFixingItem").size(), 1u);
    EXPECT_EQ(Calls("SetFixingItem")[0].Arg(3).GetStringW(), std::wstring(L"1/1")) << "one material owned";

    EXPECT_FALSE(fixing->OnMoveItemIcon(inventory->GetSlot(2, 3), -1)) << "three of three restores used";
    // The window holds one target at a time and disables its slot. Taking the item from bag 4 must
    // therefore enable slot (2, 1) again, or that item would stay unusable.
    ASSERT_TRUE(fixing->OnMoveItemIcon(inventory->GetSlot(2, 1), -1));
    EXPECT_TRUE(Disabled(2, 1));
    ASSERT_TRUE(fixing->OnMoveItemIcon(inventory->GetSlot(4, 2), -1)) << "a second broken item replaces the first";
    EXPECT_FALSE(Disabled(2, 1));
    EXPECT_TRUE(Disabled(4, 2));

    // The text counts what is left, not what is used: the target has used 2 of 3 restores, so it
    // reads "Sword: 1".
    Fire("onClickFixingEvent");
    ASSERT_TRUE(Box()->IsMessageBoxOpen(18005));
    EXPECT_NE(LastBoxText().find("Sword: 1"), std::string::npos) << LastBoxText() << ": one restore left";
    server.ClearFrames();
    ASSERT_TRUE(uitest::AnswerBox(18005, 0));
    // (24, 34): the target's place {4, 2}, then the material's {2, 0}.
    const Bytes expected = {24, 34, 4, 2, 0, 2, 0, 0};
    // Each place takes three bytes: the bag, the position and a zero. The target's {4, 2} becomes
    // 4, 2, 0 and the material's {2, 0} becomes 2, 0, 0.
    EXPECT_EQ(Last(), expected);

    // The reply names the item by its serial, 12, and carries the new restore count, 3. The record
    // changes at once, while the cursor lock and the disabled slot last until the movie reports
    // the end of the effect.
    fixing->OnRestoreResult(12, 3);
    EXPECT_EQ(inventory->GetSlotRecord(4, 2).flagA, 0) << "written at once";
    EXPECT_EQ(inventory->GetSlotRecord(4, 2).flagE, 3);
    EXPECT_TRUE(panel->IsCursorModeLocked());
    // The bag is emptied before the effect's end because that is when the window looks for more
    // material and decides whether to stay open.
    inventory->ClearBag(2);  // the material used up
    Fire("onFixingEffectEnd");
    EXPECT_FALSE(panel->IsCursorModeLocked());
    EXPECT_FALSE(fixing->IsOpen()) << "the last material closes the window";
    EXPECT_FALSE(Disabled(4, 2));
    EXPECT_EQ(panel->GetItemActionMode(), 0);
}

TEST_F(RepairSealWindow, ClosingWithATargetLetsItGo) {
    inventory->SetSlotItem(2, 0, Item(kMaterial, 1, 4));
    inventory->SetSlotItem(2, 1, Broken(11, 0));
    panel->Toggle(67, inventory->GetSlot(2, 0));
    ASSERT_TRUE(fixing->OnMoveItemIcon(inventory->GetSlot(2, 1), -1));
    // Closing without a request must undo what the drop did: the slot's disabling, the action mode
    // and the held target.
    fixing->Close();
    EXPECT_FALSE(Disabled(2, 1));
    EXPECT_EQ(panel->GetItemActionMode(), 0);
    EXPECT_TRUE(fixing->GetTarget().IsEmpty());
    // A movie unloaded during the effect leaves no cursor lock behind.
    panel->Toggle(67, inventory->GetSlot(2, 0));
    // No target was dropped after this reopening, yet the result still starts the effect and locks
    // the cursor. With the movie gone no end event would arrive, so OnUnload has to release the
    // lock itself.
    fixing->OnRestoreResult(11, 1);
    ASSERT_TRUE(panel->IsCursorModeLocked());
    fixing->OnUnload();
    EXPECT_FALSE(panel->IsCursorModeLocked());
    fixing->Close();
    // Opened with no material record it closes itself.
    panel->Toggle(67, nullptr);
    EXPECT_FALSE(fixing->IsOpen());
}

TEST_F(RepairSealWindow, WithoutTheInventoryTheMaterialShowsNoneOwned) {
    VUserInterfaceItem material;
    // This slot item stands outside the inventory, so the window can still be given a material
    // record once the inventory is removed.
    ASSERT_TRUE(material.Init(0, 0, 0, Item(kMaterial, 1, 4), 2, false));
    ASSERT_TRUE(panel->RemoveInGameUI(0));
    // Window 0 has just been removed from the panel, so the fixture drops its pointer rather than
    // keep one to a removed window.
    inventory = nullptr;
    panel->Toggle(67, &material);
    ASSERT_TRUE(fixing->IsOpen());
    const auto shown = Calls("SetFixingItem");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Arg(2).GetStringW(), std::wstring(L"Kit"));
    // The owned figure is counted in the inventory, not taken from the record's count of 4, so
    // without an inventory it is 0 of the 1 needed.
    EXPECT_EQ(shown[0].Arg(3).GetStringW(), std::wstring(L"0/1")) << "four in the record, none counted";
    fixing->Close();
    EXPECT_FALSE(panel->IsCursorModeLocked());
}

TEST_F(RepairSealWindow, TheSealWindowsChecksInOrder) {
    inventory->SetSlotItem(2, 0, Item(kMaterial, 1, 2));
    // With 2 of 2 unseals used this sword is refused, while the next one has used 1 and so has 2 -
    // 1 = 1 left for the confirmation.
    inventory->SetSlotItem(2, 1, Sealed(kSword, 21, 2));  // at its limit
    inventory->SetSlotItem(2, 2, Sealed(kSword, 22, 1));
    STItemInfo worn = Sealed(kCharm, 23, 0);
    // 40 is below the row's maximum of 100, which triggers box 18075 although the charm has no
    // unseal limit to exceed.
    worn.durability = 40;
    inventory->SetSlotItem(2, 3, worn);
    inventory->SetSlotItem(2, 4, Sealed(kCharm, 24, 9));
    panel->Toggle(65, inventory->GetSlot(2, 0));
    ASSERT_TRUE(sealing->IsOpen());
    EXPECT_EQ(panel->GetItemActionMode(), 8);
    EXPECT_FALSE(sealing->OnMoveItemIcon(inventory->GetSlot(2, 1), -1));
    // This has to be checked before the next drops, since their refusals do open boxes.
    EXPECT_TRUE(Box()->GetOpenBoxIds().empty()) << "refused silently";
    // A sealed item outside bags 2, 4 and 13 (a worn one, say): 18074.
    VUserInterfaceItem elsewhere;
    ASSERT_TRUE(elsewhere.Init(1, 0, 0, Sealed(kCharm, 25, 0), 1, false));
    EXPECT_FALSE(sealing->OnMoveItemIcon(&elsewhere, -1));
    EXPECT_TRUE(Box()->IsMessageBoxOpen(18074));
    EXPECT_FALSE(sealing->OnMoveItemIcon(inventory->GetSlot(2, 3), -1));
    EXPECT_TRUE(Box()->IsMessageBoxOpen(18075)) << "durability below its maximum";

    ASSERT_TRUE(sealing->OnMoveItemIcon(inventory->GetSlot(2, 2), -1));
    Fire("onClickSealingPopupItemSealingBtn");
    ASSERT_TRUE(Box()->IsMessageBoxOpen(18030));
    EXPECT_NE(LastBoxText().find("Sword: 1"), std::string::npos) << LastBoxText();
    server.ClearFrames();
    ASSERT_TRUE(uitest::AnswerBox(18030, 0));
    // (24, 36): the scroll's place {2, 0} first, then the target's {2, 2}.
    const Bytes expected = {24, 36, 2, 0, 0, 2, 2, 0};
    // The order is the reverse of the restore request's: here the scroll comes before the target,
    // again with three bytes for each place.
    EXPECT_EQ(Last(), expected);

    // Limit 255: text 18700 and box 18087.
    UiMovie::ClearJournal();
    // The charm has used 9 unseals, but a limit of 255 means unlimited, so no remaining count of
    // 246 is shown.
    ASSERT_TRUE(sealing->OnMoveItemIcon(inventory->GetSlot(2, 4), -1));
    const auto info = Calls("SetTargetItemInfo");
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(info[0].Arg(3).GetStringW(), std::wstring(L"No limit"));
    Fire("onClickSealingPopupItemSealingBtn");
    EXPECT_TRUE(Box()->IsMessageBoxOpen(18087));

    // The result is handed over directly, without answering box 18087. Serial 24 finds the charm
    // in slot (2, 4).
    sealing->OnUnsealResult(24, 1);
    EXPECT_EQ(inventory->GetSlotRecord(2, 4).state, 0) << "unsealed at once";
    Fire("onShowSealingEffectEnd");
    EXPECT_FALSE(panel->IsCursorModeLocked());
    // Bag 2 still holds two scrolls, so the effect's end only clears the target. In the restore
    // test the material was gone and the same step closed the window.
    EXPECT_TRUE(sealing->IsOpen()) << "a scroll is left";
    EXPECT_TRUE(sealing->GetTarget().IsEmpty());
}

}  // namespace
}  // namespace repair_seal_window_test

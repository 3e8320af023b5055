// The item stores as the server's item messages leave them: which window owns
// a position, moves with their tabs, sound and timing echo, merges, splits,
// creations, updates, opened slots, sorting, repairs and endurance.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameObject/Player/PlayerDynamicLoadingSet.h"
#include "Manager/CAsyncLoadManager.h"
#include "Manager/CItemCoolTimeManager.h"
#include "Network/Records/InventoryRecordLayouts.h"
#include "Network/Records/SkillRecordLayouts.h"
#include "PlayMessagesFixture.h"
#include "Sound/VFmodManager.h"
#include "UI/Dialog/Craft/RandomOptionChangeDlg_cl.h"
#include "UI/Dialog/Craft/UpgradeDialog_cl.h"
#include "UI/Dialog/Events/NetCafeBenefitDialog_cl.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Items/BankDialog_cl.h"
#include "UI/Dialog/Items/CubeInventoryDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Dialog/Items/ItemStoreRouting.h"
#include "UI/Dialog/Guild/LeagueInventoryDialog_cl.h"
#include "UI/Dialog/Shop/ShopDialog_cl.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/VUserInterfaceHandler.h"
#include "UiMovie/UiMovieJournal.h"

namespace itemstoretest {

using playmsgtest::PlayMessagesTest;

// Fills the four fields the tests vary and leaves the others at their defaults. Tests that compare
// a whole stored record with Item(...) therefore also check that the handler left no other field
// changed. The durability of 100 is the base value that the repair and endurance tests look for on
// items that must stay as they were.
STItemInfo Item(std::int32_t id, std::int64_t serial, std::uint16_t count = 1) {
    STItemInfo item;
    item.itemId = id;
    item.serial = serial;
    item.count = count;
    item.durability = 100;
    return item;
}
// Narrows the type to 8 bits and the slot to 16, the widths STItemPos is built with here. Slots
// past a bag's end, such as 512, and parts with a high byte, such as 0x0104, still fit, so the
// tests can send them on purpose.
STItemSlotInfo At(int type, int slot, const STItemInfo& item) {
    return {STItemPos{static_cast<std::uint8_t>(type), static_cast<std::uint16_t>(slot)}, item};
}
// Builds a packet from a typed body through the same record writer for every message. A failed
// write is recorded with EXPECT and not ASSERT, because a gtest ASSERT returns without a value and
// cannot stand in a function that returns a packet; the test then goes on with what was written
// and is marked failed.
template <class Body>
XPacket Message(std::uint8_t main, std::uint8_t sub, const Body& body) {
    XPacket m(main, sub);
    EXPECT_TRUE(Wire::WriteRecord(m, body));
    return m;
}
// The trailer is the last member of the list body. The creation tests (8, 6) pass their reason in
// it, 17 or 1; the loads and updates leave it 0.
XPacket List(std::uint8_t main, std::uint8_t sub, std::vector<STItemSlotInfo> items, std::uint8_t trailer = 0) {
    return Message(main, sub, STItemInfoList{std::move(items), trailer});
}

// One entry of a move result, with the item ids as they stand after the move. The swap case {2, 0,
// 5002, 2, 1, 5001} reads: slot 0 of bag 2 is left with item 5002, and slot 1 receives item 5001.
struct Move {
    int fromType, fromSlot;
    std::int32_t leftId;  // -1: the source empties
    int toType, toSlot;
    std::int32_t movedId;
};
// Wraps the moves in a timed record. With the default sentTick of 0 the client sends no echo, so
// the tests that look at slots, tabs or sounds add nothing to the sent requests.
XPacket MoveMessage(std::vector<Move> moves, std::uint64_t sentTick = 0) {
    STTimed<STItemMoveResultList> body;
    body.timing.echoId = 77;
    body.timing.serverStamp = sentTick;
    for (const Move& m : moves) {
        STItemMoveResult r;
        // A leftId of -1 becomes 0xFFFFFFFF in the unsigned field of the entry, the form in which
        // an emptied source is sent.
        r.from = {static_cast<std::uint8_t>(m.fromType), static_cast<std::uint32_t>(m.leftId),
                  static_cast<std::uint16_t>(m.fromSlot)};
        r.to = {static_cast<std::uint8_t>(m.toType), static_cast<std::uint32_t>(m.movedId),
                static_cast<std::uint16_t>(m.toSlot)};
        // The same value goes into every entry, and the moved record ends up with it as its state.
        // TheMovedRecordTakesTheSlotStateOfTheEntry expects this 3, so the two must be changed
        // together.
        r.secondByte = 3;
        body.body.moves.push_back(r);
    }
    return Message(8, 2, body);
}

// Common ground of the store tests: the windows under test, small item tables and empty journals.
// The window pointers are borrowed from the panel, and the fixture never deletes them. A test that
// needs other rows loads its own table over these, which replaces the whole table and not single
// rows.
class ItemStores : public PlayMessagesTest {
protected:
    // The base runs first because the panel comes from it. A failing ASSERT in here makes gtest
    // skip the test body, so the tests use the window pointers without checking them again.
    void SetUp() override {
        PlayMessagesTest::SetUp();
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        // The indexes 0, 1, 2, 52 and 76 are the same dialog numbers that the routing test expects
        // from ItemStoreRouting::DialogOf for the store types.
        inventory = panel->GetDialogAs<InventoryDialog_cl>(0);
        equipment = panel->GetDialogAs<EquipmentDialog_cl>(1);
        bank = panel->GetDialogAs<BankDialog_cl>(2);
        cube = panel->GetDialogAs<CubeInventoryDialog_cl>(52);
        league = panel->GetDialogAs<LeagueInventoryDialog_cl>(76);
        hud = panel->GetDialogAs<HeadUpDisplay_cl>(InGameWindowIndex::kHeadUpDisplay);
        ASSERT_TRUE(inventory && equipment && bank && cube && league && hud);
        // Each item reaches its sounds through its classify row: 5001 uses 71 (Potion), 5002 uses
        // 72 (Sword) and 6001 uses 73, whose names are "0" or empty. All three share script row
        // 9001, so a chat line calls any of them "Iron Sword", the potion included.
        qmtest::LoadTableRows<TB_ITEM>({ItemRow(5001, 71), ItemRow(5002, 72), ItemRow(6001, 73)});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>(
            {ClassifyRow(71, L"Potion_In", L"Potion_Equip", L"Potion_Off"),
             ClassifyRow(72, L"Sword_In", L"Sword_Equip", L"Sword_Off"), ClassifyRow(73, L"0", L"", L"")});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({ScriptRow(9001, L"Iron Sword")});
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(460, L"Repaired {0} for {1}"),
                                             uitest::TextRow(461, L"Equipment repaired for {0}"),
                                             uitest::TextRow(462, L"Everything repaired for {0}"),
                                             uitest::TextRow(18083, L"{0} items went to the room")});
        // The journals are emptied last, so nothing recorded while the panel and the tables were
        // set up counts towards a test's sounds or movie calls.
        VFmodManager::GlobalManager().ClearJournal();
        UiMovie::ClearJournal();
    }
    void TearDown() override {
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
        PlayMessagesTest::TearDown();
    }
    // The row starts zeroed, so an item has no class limit, cool-down group or cool-down time
    // unless the test sets one. A test that needs such a value changes the returned copy before it
    // loads the table.
    static TB_ITEM ItemRow(std::uint32_t key, std::uint32_t classify) {
        TB_ITEM r{};
        r.key = key;
        r.classifyId = classify;
        r.scriptId = 9001;
        return r;
    }
    // The three names are given in the order store, equip, take off, and go to dropSound,
    // equipSound and unequipSound. dropSound is the one heard when an item lands in a bag.
    static TB_ITEM_CLASSIFY ClassifyRow(std::uint32_t key, std::wstring store, std::wstring equip, std::wstring off) {
        TB_ITEM_CLASSIFY r{};
        r.key = key;
        r.dropSound = std::move(store);
        r.equipSound = std::move(equip);
        r.unequipSound = std::move(off);
        return r;
    }
    static TB_ITEM_SCRIPT ScriptRow(std::uint32_t key, std::wstring name) {
        TB_ITEM_SCRIPT r{};
        r.key = key;
        r.markedText = std::move(name);
        return r;
    }
    // The item sounds asked for, as event paths (the sound stand-in tries
    // each project for one event: repeats of one name are one sound).
    static std::vector<std::string> ItemSounds() {
        std::vector<std::string> out;
        // Keeps the entries whose name starts with "Common/item/", whether the event was created
        // or not, since a failed try still shows that the sound was asked for. Only neighbours of
        // the same name collapse: A, A, B gives A, B, but A, B, A stays three, so a second sound
        // played in between is still seen.
        for (const VFmodJournalEntry& e : VFmodManager::GlobalManager().GetJournal())
            if (e.name.rfind("Common/item/", 0) == 0 &&
                (e.op == VFmodJournalEntry::CreateEvent || e.op == VFmodJournalEntry::CreateEventFailed) &&
                (out.empty() || out.back() != e.name))
                out.push_back(e.name);
        return out;
    }
    // Passes no path, so calls are matched by function name alone. A test that must know which
    // window was called has to look at the entry's path itself, as the bag expansion test does.
    // The journal keeps growing until it is cleared, so tests clear it or compare counts.
    static std::vector<UiMovie::JournalEntry> Calls(const char* function) {
        return UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, function);
    }
    // Binds a window's root value as its movie's load call would.
    void Bind(int index, const char* loadCall) {
        // Accepts a window that is loaded already, so binding does not depend on what the panel
        // loaded before. These ASSERTs leave only Bind: the test is marked failed, but its body
        // goes on.
        ASSERT_TRUE(panel->LoadDialogSubMovies(index) || panel->GetDialog(index)->IsLoaded());
        VScaleformMovieInstance* movie = panel->GetMovieInstance();
        ASSERT_NE(movie, nullptr);
        // The new clip is named after the load call, which puts that name into the path of later
        // calls on the window. TheCommonBagsExpansionPlaysItsSoundAndRedrawsOnlyTheInventory
        // relies on this when it looks for "onLoadBank" in a path.
        UiMovie::FireExternalInterface(movie, loadCall, {UiMovie::AddClip(UiMovie::Root(movie), loadCall)});
        ASSERT_TRUE(panel->GetDialog(index)->IsLoaded());
    }

    InGamePanel_cl* panel = nullptr;
    InventoryDialog_cl* inventory = nullptr;
    EquipmentDialog_cl* equipment = nullptr;
    BankDialog_cl* bank = nullptr;
    CubeInventoryDialog_cl* cube = nullptr;
    LeagueInventoryDialog_cl* league = nullptr;
    HeadUpDisplay_cl* hud = nullptr;
};

// ---- routing --------------------------------------------------------------------------------

TEST_F(ItemStores, OneTableRoutesEveryStoreTypeForTheHandlersAndSearchDialog) {
    // Pairs a store type with the index of the window that owns it. A type that is not listed must
    // have no owner.
    struct Owner {
        int type;
        int dialog;
    };
    const Owner owners[] = {{0, 1},  {1, 1},  {3, 1},  {2, 0},   {4, 0},   {13, 0},  {5, 2},
                            {6, 2},  {14, 2}, {16, 2}, {17, 2},  {18, 2},  {11, 52}, {15, 76}};
    // Goes through all 256 values a one-byte store type can take on the wire, so a type routed by
    // accident fails here just as a missing one does.
    for (int type = 0; type < 256; ++type) {
        int expected = -1;
        for (const Owner& o : owners)
            if (o.type == type) expected = o.dialog;
        // The static table and the panel's search are held against the same expected value, so the
        // message handlers and SearchDialog cannot come to disagree about an owner. DialogOf
        // answers -1 where SearchDialog answers null.
        EXPECT_EQ(ItemStoreRouting::DialogOf(type), expected) << "type " << type;
        QuillmarchDialogBase_cl* found = panel->SearchDialog(type);
        if (expected < 0)
            EXPECT_EQ(found, nullptr) << "type " << type;
        else
            EXPECT_EQ(found, panel->GetDialog(expected)) << "type " << type;
    }
    // The plain numbers are the gaps the owner list leaves up to 19. The named types are added by
    // their enum values, so they stay covered whatever numbers they have.
    for (int unnamed : {7, 8, 9, 10, 12, 19, int{E_INVE_TYPE_POST}, int{E_INVE_TYPE_EXCHANGE_SELL}, int{E_INVE_TYPE_HELPER_EQUIP}})
        EXPECT_EQ(panel->SearchDialog(unnamed), nullptr) << unnamed;
    // Each owner really holds its types' slots.
    EXPECT_NE(equipment->FindEquipSlot(3, 0x0105), nullptr);
    EXPECT_NE(bank->FindSlot(18, 0), nullptr);
    // A window must answer null for a type it does not own, so a wrongly routed entry cannot land
    // in a slot of the same number.
    EXPECT_EQ(inventory->FindSlot(5, 0), nullptr);
}

// ---- loads ----------------------------------------------------------------------------------

TEST_F(ItemStores, TheLoadsFillTheirWindowsAndSkipForeignTypes) {
    // One load carries entries for three windows. The handler sends each entry to the owner of its
    // type and drops the bank's, although (5, 1) is a valid bank slot, as the next message shows.
    Deliver(List(8, 1, {At(2, 0, Item(5001, 10, 3)), At(1, 4, Item(5002, 11)), At(5, 1, Item(5001, 12)),
                        At(13, 7, Item(5002, 13))}));
    EXPECT_EQ(inventory->GetSlotRecord(2, 0), Item(5001, 10, 3));
    EXPECT_EQ(inventory->GetSlotRecord(13, 7), Item(5002, 13));
    EXPECT_EQ(equipment->GetSlotRecord(1, 4), Item(5002, 11));
    EXPECT_EQ(bank->GetSlotRecord(5, 1), STItemInfo{});  // the bank's own load fills it
    // The load also refreshes the HUD's endurance grade, once for the whole message and not once
    // per entry. Tests that count later refreshes therefore take the number after their load as
    // the starting point.
    EXPECT_EQ(hud->GetEnduranceGradeUpdates(), 1);

    Deliver(List(8, 16, {At(5, 1, Item(5001, 12)), At(18, 0, Item(6001, 14))}));
    EXPECT_EQ(bank->GetSlotRecord(5, 1), Item(5001, 12));
    EXPECT_EQ(bank->GetSlotRecord(18, 0), Item(6001, 14));

    // An item the coming load does not mention. If the handler only wrote the entries it received,
    // this one would survive in slot 9.
    cube->SetSlotItem(11, 9, Item(6001, 99));
    CDebugLog::ClearAll();
    Deliver(List(8, 74, {At(11, 2, Item(6001, 15)), At(2, 3, Item(5001, 16))}));
    EXPECT_EQ(cube->GetSlotRecord(11, 9), STItemInfo{});  // refilled from empty
    EXPECT_EQ(cube->GetSlotRecord(11, 2), Item(6001, 15));
    EXPECT_EQ(inventory->GetSlotRecord(2, 3), STItemInfo{});
    // A normal load, even with an entry of a foreign type in it, must log nothing under the
    // handler's name.
    EXPECT_EQ(LogCount("receive_eSUB_CMD_ITEM_CUBE_INVEN_INFO"), 0);
}

// The bank's load tells the quick menu whether the bags hold an item of
// classify kind 114 the player may use now: the menu's inventory alarm then
// shows its text once.
TEST_F(ItemStores, TheBankLoadShowsTheInventoryAlarmForAUsableKind114Item) {
    Bind(32, "onLoadQuickMenu");
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(20009, L"New items")});
    TB_ITEM_CLASSIFY alarm{};
    alarm.key = 74;
    alarm.subKind = 114;
    alarm.placeFlags = 1 | 4;  // out of the world, no special status
    // The variants are copies of the usable row with one value changed: here the kind, below the
    // place flags. A case that shows no alarm can thus be traced to that one condition.
    TB_ITEM_CLASSIFY other = alarm;
    other.key = 75;
    other.subKind = 113;
    TB_ITEM_CLASSIFY elsewhere = alarm;
    elsewhere.key = 76;
    elsewhere.placeFlags = 2 | 4;  // only in an entered world
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({alarm, other, elsewhere});
    TB_ITEM usable = ItemRow(7001, 74);
    TB_ITEM otherKind = ItemRow(7002, 75);
    TB_ITEM otherClass = ItemRow(7003, 74);
    // One more than the player's own class, so it differs from it whatever class the fixture gives
    // the player.
    otherClass.itemClass = static_cast<std::uint8_t>(me().GetClass() + 1);
    TB_ITEM wrongPlace = ItemRow(7004, 76);
    qmtest::LoadTableRows<TB_ITEM>({usable, otherKind, otherClass, wrongPlace});
    struct Case {
        const char* what;
        std::vector<STItemSlotInfo> bags;
        const wchar_t* shown;
    };
    const Case cases[] = {
        {"a usable kind-114 item in the cash bag", {At(2, 0, Item(7002, 20)), At(13, 9, Item(7001, 21))},
         L"New items"},
        {"in the costume bag", {At(4, 2, Item(7001, 22))}, L"New items"},
        {"only another kind", {At(2, 0, Item(7002, 23))}, L""},
        {"kind 114 of another class", {At(2, 1, Item(7003, 24))}, L""},
        {"kind 114 not usable here", {At(2, 1, Item(7004, 25))}, L""},
        {"no items", {}, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The bags must be emptied by hand, because the bank load delivered below does not touch
        // them. Without this the usable item of the first case would also raise the alarm in the
        // later ones.
        inventory->ResetSlots();
        for (const STItemSlotInfo& entry : c.bags)
            ASSERT_TRUE(inventory->SetSlotItem(entry.pos.invenType, entry.pos.slotPos, entry.item));
        UiMovie::ClearJournal();
        // The entry is only there to make this a bank load. Its item has kind 113 and lies in the
        // bank, so it cannot raise the alarm itself.
        Deliver(List(8, 16, {At(5, 1, Item(7002, 30))}));
        const auto alarms = Calls("SetInventoryAlarm");
        // The call is expected in every case, with an empty text when nothing usable is found.
        // That way an alarm shown earlier is also taken away.
        ASSERT_EQ(alarms.size(), 1u);
        EXPECT_EQ(alarms[0].Arg(0).GetStringW(), c.shown);
    }
}

TEST_F(ItemStores, ABodyCutShortAppliesNothing) {
    const XPacket load = List(8, 1, {At(2, 0, Item(5001, 10)), At(2, 1, Item(5001, 11))});
    const std::size_t whole = nettest::Fields(load).size();
    // The cut falls into the end of the body, so the first entry is still complete. It must not be
    // stored all the same: the body is read as a whole before any slot changes, which keeps the
    // bags from ending up half loaded.
    Deliver(load, whole - 5);
    EXPECT_EQ(inventory->GetSlotRecord(2, 0), STItemInfo{});
    EXPECT_EQ(LogCount("receive_eSUB_CMD_ITEM_INVEN_INFO : unreadable body"), 1);

    // A count larger than the bytes left reads nothing either.
    XPacket lying(8, 21);
    // Claims a million entries and then sends none. The reader has to refuse the count itself, and
    // the failure is reported under the name of the update handler.
    lying.Write<std::int32_t>(1000000);
    Deliver(lying);
    EXPECT_EQ(LogCount("receive_eSUB_CMD_ITEM_UPDATE : unreadable body"), 1);
}

// ---- moves ----------------------------------------------------------------------------------

struct MoveCase {
    // Becomes the last part of the generated test's name, so it may hold only letters, digits and
    // underscores and must differ from the other cases.
    const char* name;
    std::vector<Move> moves;
    // Whether the window is opened before the move arrives.
    bool equipmentOpen;
    // Expected afterwards.
    std::vector<STItemSlotInfo> slots;
    int inventoryTab;  // the shown bag (2 until another is chosen)
    int equipTab;      // 0: not chosen
    // Whether the move itself opens the window. A case that starts with the window open leaves
    // this false, since the check joins both flags with "or".
    bool equipmentOpened;
    std::vector<std::string> sounds;
};

// Runs one body for each MoveCase on top of the ItemStores fixture, so all cases start with the
// same tables and windows.
class ItemMoves : public ItemStores, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(ItemMoves, SlotsTabsAndTheOneSound) {
    const MoveCase& c = GetParam();
    Bind(1, "onLoadEquip");
    // The starting position of every case: item 5001 with serial 10 in (2, 0), 5002 with serial 11
    // in (2, 1), 5001 with serial 12 in (13, 2) and 5002 with serial 13 worn in (1, 4). The ids
    // repeat, so the serial tells which record really moved.
    Deliver(List(8, 1, {At(2, 0, Item(5001, 10, 4)), At(2, 1, Item(5002, 11)), At(13, 2, Item(5001, 12)),
                        At(1, 4, Item(5002, 13))}));
    if (c.equipmentOpen) equipment->Open(nullptr);
    inventory->Open(nullptr);  // the view follows a moved item once the window was opened
    VFmodManager::GlobalManager().ClearJournal();
    Deliver(MoveMessage(c.moves));
    for (const STItemSlotInfo& want : c.slots) {
        // Types 0, 1 and 3 are looked up in the equipment window and the rest in the inventory. A
        // case that expects something in a bank or cube slot would need another branch here, as
        // the inventory finds no slot for a foreign type.
        const STItemInfo* have = want.pos.invenType <= 3 && want.pos.invenType != 2
                                     ? equipment->FindEquipSlot(want.pos.invenType, want.pos.slotPos)
                                     : inventory->FindSlot(want.pos.invenType, want.pos.slotPos);
        ASSERT_NE(have, nullptr);
        EXPECT_EQ(have->itemId, want.item.itemId) << int(want.pos.invenType) << "," << want.pos.slotPos;
        EXPECT_EQ(have->serial, want.item.serial) << int(want.pos.invenType) << "," << want.pos.slotPos;
    }
    EXPECT_EQ(inventory->GetSelectedTab(), c.inventoryTab);
    EXPECT_EQ(equipment->GetEquipSelectTab(), c.equipTab);
    EXPECT_EQ(equipment->IsOpen(), c.equipmentOpen || c.equipmentOpened);
    EXPECT_EQ(ItemSounds(), c.sounds);
}

// A default record: the id and serial that a slot must show once its item has left.
const STItemInfo kEmpty{};

// Entries are applied in order. In the last case the sword with serial 13 leaves (1, 4) for (2, 8)
// before the one with serial 11 takes that slot. Its three entries ask for Potion_In, Sword_Off
// and Sword_Equip, and only the equip sound is heard. For the tabs, a move into type 1 chooses
// equipment tab 1 and one into type 0 tab 3; the bag view goes up to 13 and is not pulled back by
// a later move into 2.
INSTANTIATE_TEST_SUITE_P(
    Moves, ItemMoves,
    ::testing::Values(
        MoveCase{"CommonToCashSelectsTheCashTab",
                 {{2, 0, -1, 13, 5, 5001}},
                 false,
                 {At(2, 0, kEmpty), At(13, 5, Item(5001, 10, 4))},
                 13, 0, false, {"Common/item/Potion_In"}},
        MoveCase{"ALaterMoveIntoTheCommonBagKeepsTheHigherTab",
                 {{2, 0, -1, 13, 5, 5001}, {13, 2, -1, 2, 6, 5001}},
                 false,
                 {At(13, 5, Item(5001, 10, 4)), At(2, 6, Item(5001, 12))},
                 13, 0, false, {"Common/item/Potion_In"}},
        MoveCase{"ASwapPutsTheTargetsRecordIntoTheSource",
                 {{2, 0, 5002, 2, 1, 5001}},
                 false,
                 {At(2, 0, Item(5002, 11)), At(2, 1, Item(5001, 10, 4))},
                 2, 0, false, {"Common/item/Potion_In"}},
        MoveCase{"IntoAbilityEquipmentOpensTheClosedWindowOnTab1",
                 {{2, 1, -1, 1, 5, 5002}},
                 false,
                 {At(2, 1, kEmpty), At(1, 5, Item(5002, 11))},
                 2, 1, true, {"Common/item/Sword_Equip"}},
        MoveCase{"IntoCostumeEquipmentWithTheWindowOpenSelectsTab3",
                 {{2, 1, -1, 0, 2, 5002}},
                 true,
                 {At(0, 2, Item(5002, 11))},
                 2, 3, false, {"Common/item/Sword_Equip"}},
        MoveCase{"OutOfEquipmentNeitherOpensNorChoosesATab",
                 {{1, 4, -1, 2, 7, 5002}},
                 false,
                 {At(1, 4, kEmpty), At(2, 7, Item(5002, 13))},
                 2, 0, false, {"Common/item/Sword_Off"}},
        MoveCase{"SeveralEntriesPlayOneSoundEquipOverUnequipOverStore",
                 {{2, 0, -1, 2, 9, 5001}, {1, 4, -1, 2, 8, 5002}, {2, 1, -1, 1, 4, 5002}},
                 false,
                 {At(2, 9, Item(5001, 10, 4)), At(2, 8, Item(5002, 13)), At(1, 4, Item(5002, 11))},
                 2, 1, true, {"Common/item/Sword_Equip"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemStores, TheTimingRecordIsEchoedOnlyWhenItsSentTickIsSet) {
    Deliver(List(8, 1, {At(2, 0, Item(5001, 10)), At(2, 1, Item(5001, 11))}));
    // Held by reference, so the requests sent during the two deliveries below show up here. It is
    // cleared first because the load and the setup may have sent some of their own.
    auto& sent = CPacketParser::GetInstance().GetSocket().m_SentRequests;
    sent.clear();
    Deliver(MoveMessage({{2, 0, -1, 2, 5, 5001}}, 0));
    EXPECT_TRUE(sent.empty());
    // The same kind of move with a sent tick that is not 0 gives exactly one echo. The check after
    // it shows that the slots change as well, so the echo does not take the place of the move.
    Deliver(MoveMessage({{2, 1, -1, 2, 6, 5001}}, 123456));
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_EQ(inventory->GetSlotRecord(2, 6).serial, 11);
}

TEST_F(ItemStores, AMoveShowsTheHoveredSlotsTooltipAgainWithWhatNowLiesThere) {
    Bind(0, "onLoadInven");
    inventory->Open(nullptr);
    auto* tooltip = panel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip);
    ASSERT_NE(tooltip, nullptr);
    ASSERT_EQ(inventory->GetToolTip(), tooltip);
    Deliver(List(8, 1, {At(2, 0, Item(5001, 10, 4)), At(2, 1, Item(5002, 11)), At(2, 2, Item(5001, 12))}));
    // The pointer rests on slot 0: the swap with slot 1 puts the sword under
    // it, and its tooltip shows.
    ASSERT_TRUE(inventory->OnOverSlot(0));
    ASSERT_EQ(tooltip->GetShownItemSerial(), 10u);
    Deliver(MoveMessage({{2, 0, 5001, 2, 1, 5002}}));
    // The slot is checked first, because the tooltip check has a meaning only if the record with
    // serial 11 really lies under the pointer by now.
    ASSERT_EQ(inventory->GetSlotRecord(2, 0).serial, 11);
    EXPECT_EQ(tooltip->GetShownItemSerial(), 11u);
    // Off the slots, a move shows nothing again.
    (void)inventory->OnOutSlot(0);
    Deliver(MoveMessage({{2, 0, 5001, 2, 2, 5002}}));
    ASSERT_EQ(inventory->GetSlotRecord(2, 0).serial, 12);
    EXPECT_NE(tooltip->GetShownItemSerial(), 12u);
}

TEST_F(ItemStores, TheMovedRecordTakesTheSlotStateOfTheEntry) {
    Deliver(List(8, 1, {At(2, 0, Item(5001, 10))}));
    Deliver(MoveMessage({{2, 0, -1, 4, 1, 5001}}));
    // The record was loaded without a state. The 3 can only come from secondByte, which
    // MoveMessage writes into each entry.
    EXPECT_EQ(inventory->GetSlotRecord(4, 1).state, 3);
}

// ---- merges, splits, breaks, creations, reductions, updates ------------------------------------

TEST_F(ItemStores, AMergeEmptiesTheGivingStackAndGrowsTheTakingOne) {
    Deliver(List(8, 1, {At(2, 0, Item(5001, 10, 4)), At(2, 1, Item(5001, 11, 6))}));
    STItemCombineResult merge;
    // Both counts are the final ones and not differences. The giving stack comes with 0 and is
    // emptied completely, and the taking one comes with 10, the 4 and 6 pieces put together.
    merge.first = At(2, 0, Item(5001, 10, 0));
    merge.second = At(2, 1, Item(5001, 11, 10));
    Deliver(Message(8, 3, merge));
    EXPECT_EQ(inventory->GetSlotRecord(2, 0), STItemInfo{});
    EXPECT_EQ(inventory->GetSlotRecord(2, 1).count, 10);
    EXPECT_EQ(ItemSounds(), (std::vector<std::string>{"Common/item/Potion_In"}));
}

TEST_F(ItemStores, ASplitRefreshesTheQuickSlotsOnlyAcrossBags) {
    Bind(4, "onLoadHotkey");
    Deliver(List(8, 1, {At(2, 0, Item(5001, 10, 9))}));
    // Counts all redraws since the journal was last cleared. It is not cleared between the two
    // splits, so the second number includes the first, and the last check asks whether it grew.
    const auto quickSlotRedraws = [] { return Calls("HotKeySetCount").size(); };
    UiMovie::ClearJournal();
    STItemDivideResult split;
    // value is the item id, firstValue the source slot and secondValue the count that stays in the
    // source. The 9 pieces become 6 in slot 0 and a new stack of 3 in slot 3.
    split.value = 5001;
    split.invenType = 2;
    split.firstValue = 0;
    split.secondValue = 6;
    split.newStack = At(2, 3, Item(5001, 20, 3));
    Deliver(Message(8, 4, split));
    EXPECT_EQ(inventory->GetSlotRecord(2, 0).count, 6);
    EXPECT_EQ(inventory->GetSlotRecord(2, 3), Item(5001, 20, 3));
    const std::size_t sameBag = quickSlotRedraws();

    // The second split leaves 4 of the 6 pieces and puts 2 into the bank. Pieces have now left the
    // bag, so the counts on the quick slots must be drawn again.
    split.secondValue = 4;
    split.newStack = At(5, 0, Item(5001, 21, 2));
    Deliver(Message(8, 4, split));
    EXPECT_EQ(inventory->GetSlotRecord(2, 0).count, 4);
    EXPECT_EQ(bank->GetSlotRecord(5, 0), Item(5001, 21, 2));
    EXPECT_EQ(sameBag, 0u);
    EXPECT_GT(quickSlotRedraws(), sameBag);
}

TEST_F(ItemStores, ACreationWithReason17FloatsOneFigurePerInventoryEntry) {
    inventory->Open(nullptr);
    // The entries go to bag 2, bag 4 and the bank. The bank's item is stored like the others but
    // gets no figure, which leaves two. The shown bag moves to 4, the later of the two inventory
    // entries.
    Deliver(List(8, 6, {At(2, 0, Item(5001, 30)), At(4, 1, Item(5002, 31)), At(5, 0, Item(6001, 32))}, 17));
    ASSERT_EQ(hud->GetShownRewardGains().size(), 2u);
    EXPECT_EQ(hud->GetShownRewardGains()[0], (std::pair<int, std::uint32_t>(4, 5001)));
    EXPECT_EQ(hud->GetShownRewardGains()[1], (std::pair<int, std::uint32_t>(4, 5002)));
    // The window shows the new mark of the shown slot (2, 0) at once.
    EXPECT_FALSE(inventory->IsNewSlot(2, 0));
    EXPECT_TRUE(inventory->IsNewSlot(4, 1));
    EXPECT_EQ(bank->GetSlotRecord(5, 0), Item(6001, 32));
    EXPECT_EQ(inventory->GetSelectedTab(), 4);

    // The same message with reason 1 stores its item but adds no figure, so the total stays at the
    // two from before.
    Deliver(List(8, 6, {At(2, 2, Item(5001, 33))}, 1));
    EXPECT_EQ(hud->GetShownRewardGains().size(), 2u);
    EXPECT_EQ(inventory->GetSlotRecord(2, 2), Item(5001, 33));
}

TEST_F(ItemStores, ACreationBeyondTheBagIsLoggedAndChangesNothing) {
    // Slot 512 is the first one past the end, as valid slots run from 0 to 511. The cube's limit
    // is 480, so there 480 is the first bad slot. An index equal to the size must be refused, not
    // only a larger one.
    Deliver(List(8, 6, {At(2, 512, Item(5001, 30))}));
    EXPECT_EQ(LogCount("AddItem - Invalid Slot Pos 512 / 512"), 1);
    Deliver(List(8, 6, {At(11, 480, Item(5001, 30))}));
    EXPECT_EQ(LogCount("CubeInven AddItem - Invalid Slot Pos 480 / 480"), 1);
}

TEST_F(ItemStores, CubeItemsAddedAreCountedInOneChatLine) {
    Deliver(List(8, 6, {At(11, 0, Item(6001, 40)), At(11, 1, Item(6001, 41))}));
    EXPECT_EQ(cube->GetSlotRecord(11, 1), Item(6001, 41));
    bool found = false;
    // The figure in text 18083 is the number of cube entries in the message. One line stands for
    // both items, and other chat lines may be present as well.
    for (const auto& line : Lines()) found = found || line.text == L"2 items went to the room";
    EXPECT_TRUE(found);
}

TEST_F(ItemStores, ABreakEmptiesTheSlotOfItsWindow) {
    Deliver(List(8, 1, {At(2, 0, Item(5001, 10)), At(0, 2, Item(5002, 11))}));
    // The league store is given its slots first, so that the item can be put into slot 3 of them;
    // the ASSERT below confirms it before the break is sent.
    league->SetCapacity(48);
    ASSERT_TRUE(league->AddItem(15, 3, Item(6001, 12)));
    Deliver(Message(8, 5, STItemPos{2, 0}));
    Deliver(Message(8, 5, STItemPos{0, 2}));
    Deliver(Message(8, 5, STItemPos{15, 3}));
    EXPECT_EQ(inventory->GetSlotRecord(2, 0), STItemInfo{});
    EXPECT_EQ(equipment->GetSlotRecord(0, 2), STItemInfo{});
    // The league window differs from the other two: its emptied slot is no longer found at all,
    // where the inventory and the equipment give back an empty record.
    EXPECT_EQ(league->FindSlot(15, 3), nullptr);
}

TEST_F(ItemStores, AReductionSetsTheCountAndFloatsForReason4) {
    Deliver(List(8, 1, {At(2, 0, Item(5001, 10, 5))}));
    // The last value is the count that remains, not the number taken away: 5 becomes 2. Taking it
    // as a difference would leave 3. The first value is the reason, and 4 is one that shows a
    // figure on the HUD.
    Deliver(Message(8, 18, STItemReduce{4, STItemPos{2, 0}, 2}));
    EXPECT_EQ(inventory->GetSlotRecord(2, 0).count, 2);
    EXPECT_EQ(hud->GetShownRewardGains().size(), 1u);
}

TEST_F(ItemStores, UpdatesTreatEveryBankTypeAlikeAndKeepCubeItemsTheServerHolds) {
    // Each bank tab is one list under both its numbers: 16 names tab 0's
    // list, 18 tab 2's.
    Deliver(List(8, 16, {At(5, 0, Item(5001, 1, 5)), At(14, 0, Item(5001, 2, 5)), At(16, 1, Item(5001, 3, 5)),
                         At(18, 1, Item(5001, 4, 5))}));
    cube->SetSlotItem(11, 0, Item(6001, 5, 2));
    cube->SetSlotItem(11, 1, Item(6001, 6, 2));
    // Count 0 empties a slot and any other count is stored as it is. The entry for (16, 1) clears
    // what is read back as (5, 1), and the one for (18, 1) sets what is read back as (14, 1) to 2.
    // The cube follows the same rule: 1 stays, 0 goes.
    Deliver(List(8, 21, {At(5, 0, Item(5001, 1, 0)), At(14, 0, Item(5001, 2, 3)), At(16, 1, Item(5001, 3, 0)),
                         At(18, 1, Item(5001, 4, 2)), At(11, 0, Item(6001, 5, 1)), At(11, 1, Item(6001, 6, 0))}));
    EXPECT_EQ(bank->GetSlotRecord(5, 0), STItemInfo{});
    EXPECT_EQ(bank->GetSlotRecord(14, 0).count, 3);
    EXPECT_EQ(bank->GetSlotRecord(5, 1), STItemInfo{});
    EXPECT_EQ(bank->GetSlotRecord(14, 1).count, 2);
    EXPECT_EQ(cube->GetSlotRecord(11, 0), Item(6001, 5, 1));
    EXPECT_EQ(cube->GetSlotRecord(11, 1), STItemInfo{});
}

// ---- opened slots, sorting, other players' equipment ----------------------------------------------

TEST_F(ItemStores, OpenedRowsAreTheBaseRowsPlusTheBoughtOnes) {
    STOpenSlotInfo open;
    // Each entry holds the store type, the number of open slots and the rows bought on top. For
    // the inventory and the bank the expected rows fit eight slots to a row: 256 slots give 32
    // rows, 24 give 3, and the bank's 16 give 2 plus 1 bought, so 3.
    open.entries = {{13, 256, 0}, {2, 24, 0}, {5, 16, 1}, {11, 40, 2}, {4, 600, 0}};
    Deliver(Message(8, 14, open));
    EXPECT_EQ(inventory->GetBag(13)->GetRows(), 32);
    EXPECT_EQ(inventory->GetBag(2)->GetRows(), 3);
    EXPECT_EQ(inventory->GetBag(2)->GetSlotCount(), InventoryDialog_cl::kBagCapacity);  // the inventory's slots only grow
    EXPECT_EQ(bank->GetBag(5)->GetRows(), 3);
    // Bought rows add to the row count but not to the slots: the bank shows 3 rows and still has
    // 16 slots.
    EXPECT_EQ(bank->GetBag(5)->GetSlotCount(), 16);
    EXPECT_EQ(cube->GetBag(11)->GetRows(), 6);
    EXPECT_EQ(cube->GetBag(11)->GetSlotCount(), 40);
    EXPECT_EQ(inventory->GetBag(4)->GetSlotCount(), InventoryDialog_cl::kBagCapacity);  // capped
}

TEST_F(ItemStores, TheCommonBagsExpansionPlaysItsSoundAndRedrawsOnlyTheInventory) {
    // Both windows are bound so that a redraw of the bank would be recorded if it happened. With
    // the bank unbound, its missing call would prove nothing.
    Bind(0, "onLoadInven");
    Bind(2, "onLoadBank");
    UiMovie::ClearJournal();
    VFmodManager::GlobalManager().ClearJournal();
    // The 32 is the new total of slots and not an addition, and it gives the 4 rows expected
    // below, at eight slots to a row.
    Deliver(Message(8, 15, STItemAddSlot{2, 1, 32}));
    EXPECT_EQ(inventory->GetBag(2)->GetRows(), 4);
    const auto expand = Calls("SetSlotExpandOpen");
    ASSERT_EQ(expand.size(), 1u);
    EXPECT_EQ(expand[0].path.find("onLoadBank"), std::string::npos);
    EXPECT_EQ(expand[0].Arg(0).GetInt(), 0) << "the shown page 0 has no locked row left";
    bool sound = false;
    // Searches the raw journal, because ItemSounds keeps only names under "Common/item/" and would
    // drop this one.
    for (const VFmodJournalEntry& e : VFmodManager::GlobalManager().GetJournal()) sound = sound || e.name == "UI/in/Inven_Add";
    EXPECT_TRUE(sound);
}

TEST_F(ItemStores, ALineUpReplacesTheBagBySerial) {
    Deliver(List(8, 1, {At(2, 0, Item(5001, 100, 3)), At(2, 1, Item(5002, 100, 9)), At(2, 2, Item(5001, 200, 2)),
                        At(2, 3, Item(5002, 300, 1))}));
    STItemLineUp sorted;
    // Each entry holds type, target slot, serial and count. The item comes from the old record
    // with that serial, but the count comes from the entry: the second one asks for 4 pieces of
    // serial 100 and gets item 5001 with 4, although the record it was copied from had 3. Serial
    // 300 is not listed, and its old slot 3 ends up empty.
    sorted.entries = {{2, 5, 100, 3}, {2, 6, 100, 4}, {2, 7, 200, 0}, {2, 8, 999, 1}};
    Deliver(Message(8, 37, sorted));
    // Both entries of serial 100 are filled from the first record of it.
    EXPECT_EQ(inventory->GetSlotRecord(2, 5), Item(5001, 100, 3));
    EXPECT_EQ(inventory->GetSlotRecord(2, 6), Item(5001, 100, 4));
    EXPECT_EQ(inventory->GetSlotRecord(2, 7), STItemInfo{});  // count 0
    EXPECT_EQ(inventory->GetSlotRecord(2, 8), STItemInfo{});  // no such serial
    for (int slot : {0, 1, 2, 3}) EXPECT_EQ(inventory->GetSlotRecord(2, slot), STItemInfo{}) << slot;
}

TEST_F(ItemStores, ACubeLineUpKeepsTheItemsBeyondTheFirst144Slots) {
    cube->SetSlotCount(13, 156);  // one expansion past the first 144
    ASSERT_TRUE(cube->SetSlotItem(11, 3, Item(5001, 400, 1)));
    // Slot 150 lies past the first 144. If the sort gathered only those, the entry for serial 401
    // would find no record, and slot 0 would stay empty with the item gone from the window.
    ASSERT_TRUE(cube->SetSlotItem(11, 150, Item(5002, 401, 1)));
    STItemLineUp sorted;
    sorted.entries = {{11, 0, 401, 1}, {11, 1, 400, 1}};
    Deliver(Message(8, 37, sorted));
    EXPECT_EQ(cube->GetSlotRecord(11, 0), Item(5002, 401, 1)) << "the item of slot 150 was collected";
    EXPECT_EQ(cube->GetSlotRecord(11, 1), Item(5001, 400, 1));
    EXPECT_EQ(cube->GetSlotRecord(11, 150), STItemInfo{});
}

TEST_F(ItemStores, TheLocalPlayersEquipmentChangeTouchesOnlyTimeValues) {
    Deliver(List(8, 1, {At(1, 4, Item(5002, 11))}));
    STItemInfo changed = Item(6001, 77, 9);
    // The message names another item, serial and count as well, and none of these may reach the
    // slot. Only value64 is taken over, so the expected record is the worn sword with this one
    // value changed.
    changed.value64 = 987654321;
    // The part is sent as 0x0104 and the change is expected in slot 4, so the low byte names the
    // slot.
    Deliver(Message(8, 13, STItemMoveBt{playmsgtest::kMe, {{At(1, 0x0104, changed)}, 0}}));
    STItemInfo expected = Item(5002, 11);
    expected.value64 = 987654321;
    EXPECT_EQ(equipment->GetSlotRecord(1, 4), expected);
}

// ---- use counters and cool-downs on inventory slots ------------------------------------------

TEST_F(ItemStores, AnUpdateThatLowersAUseCounterTellsTheChatAndFlashesTheSlot) {
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(18061, L"{0}: first -{1}"),
                                         uitest::TextRow(18062, L"{0}: unseal -{1}"),
                                         uitest::TextRow(18063, L"{0}: restore -{1}")});
    // Sets the four counters in the order flagC, flagE, flagF, flagI. The cases show which text
    // each drop gives: flagE uses the "restore" text, flagF and flagI the "unseal" text, and flagC
    // stands for the "first" one.
    auto counted = [](std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
        STItemInfo item = Item(5001, 10, 2);
        item.flagC = a, item.flagE = b, item.flagF = c, item.flagI = d;
        return item;
    };
    struct Case {
        const char* what;
        STItemInfo after;
        std::vector<std::wstring> lines;
        bool flashed;
    };
    // The counters start at 5, 4, 3, 1. In the second case flagC falls by 1 and flagF by 3: there
    // is one line, not two, and it carries the later text with its own amount, "unseal -3". In the
    // last case flagC and flagF rise and the others stay, so nothing is shown.
    const Case cases[] = {
        {"restore count down by 2", counted(5, 2, 3, 1), {L"Iron Sword: restore -2"}, true},
        {"first and unseal counts down: the later text", counted(4, 4, 0, 1), {L"Iron Sword: unseal -3"}, true},
        {"the last counter down", counted(5, 4, 3, 0), {L"Iron Sword: unseal -1"}, true},
        {"counters up or equal", counted(6, 4, 9, 1), {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts again from the same counters, because the update of the case before
        // has overwritten the slot with the server's record.
        Deliver(List(8, 1, {At(2, 3, counted(5, 4, 3, 1))}));
        chat()->ClearLines();
        // The list of effects grows from case to case, so the check compares with the length
        // before the update and expects one more or the same.
        const std::size_t effects = panel->GetSlotIconEffects().size();
        Deliver(List(8, 21, {At(2, 3, c.after)}));
        std::vector<std::wstring> lines;
        for (const playmsgtest::ChatLine& line : Lines()) lines.push_back(line.text);
        EXPECT_EQ(lines, c.lines);
        ASSERT_EQ(panel->GetSlotIconEffects().size(), effects + (c.flashed ? 1 : 0));
        if (c.flashed) EXPECT_EQ(panel->GetSlotIconEffects().back(), (std::array<int, 3>{0, 3, 1}));
        EXPECT_EQ(inventory->GetSlotRecord(2, 3), c.after) << "the record is the server's";
    }
    // An item without a script row lowers its counter without a line.
    qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
    Deliver(List(8, 1, {At(2, 3, counted(5, 4, 3, 1))}));
    chat()->ClearLines();
    // flagE falls by 3, which would give a "restore" line. Without the script row there is no item
    // name to put into it, so no line is written.
    Deliver(List(8, 21, {At(2, 3, counted(5, 1, 3, 1))}));
    EXPECT_TRUE(Lines().empty());
}

TEST_F(ItemStores, ANewItemShowsTheRunningCoolDownOfItsGroup) {
    TB_ITEM cooled = ItemRow(5010, 71);
    cooled.coolDownGroup = 7;     // cool-down group
    cooled.coolDownTime = 9000;  // cool-down, ms
    TB_ITEM otherGroup = cooled;
    otherGroup.key = 5011;
    otherGroup.coolDownGroup = 8;
    qmtest::LoadTableRows<TB_ITEM>({ItemRow(5001, 71), cooled, otherGroup});
    CItemCoolTimeManager& coolTimes = CItemCoolTimeManager::GetInstance();
    // The manager is a single instance shared by the tests, so cool-downs left by another one are
    // removed before group 7 is started.
    coolTimes.Clear();
    coolTimes.SetCoolTime(7, 9000, 4000);
    Bind(0, "onLoadInven");
    VScaleformMovieInstance* movie = panel->GetMovieInstance();
    // The icon manager gets a clip of its own, so that a SlotCoolStart call has somewhere to go
    // and its absence at the end means that none was made.
    UiMovie::FireExternalInterface(movie, "onLoadIconManager", {UiMovie::AddClip(UiMovie::Root(movie), "IconManager")});
    UiMovie::ClearJournal();
    Deliver(List(8, 6, {At(2, 0, Item(5010, 90)), At(2, 1, Item(5011, 91)), At(2, 2, Item(5001, 92))}));
    // Only the group still running starts its display, hidden while the
    // window is closed.
    ASSERT_NE(inventory->GetSlot(2, 0), nullptr);
    EXPECT_GT(inventory->GetSlot(2, 0)->GetCoolEnd(), 0.0f);
    EXPECT_EQ(inventory->GetSlot(2, 1)->GetCoolEnd(), 0.0f);
    EXPECT_EQ(inventory->GetSlot(2, 2)->GetCoolEnd(), 0.0f);
    EXPECT_TRUE(Calls("SlotCoolStart").empty());
}

// Another player in view whose equipment the server changes: a weapon (part
// code 1, worn in slot 0) and two costume parts (part codes 11 and 14, worn
// in slots 2 and 5).
class OtherPlayersEquipment : public ItemStores {
protected:
    static constexpr std::uint32_t kWeapon = 5002, kOldWeapon = 5003, kHat = 5004, kBoots = 5005;
    void SetUp() override {
        // The base loads its own item and classify rows, and the ones below replace them. Running
        // it later would put the old rows back and take away the part codes these tests need.
        ItemStores::SetUp();
        // Both weapons point to classify row 80 and therefore to the same worn slot, so one has to
        // give way to the other.
        qmtest::LoadTableRows<TB_ITEM>({ItemRow(kWeapon, 80), ItemRow(kOldWeapon, 80), ItemRow(kHat, 82),
                                        ItemRow(kBoots, 85)});
        TB_ITEM_CLASSIFY weapon = ClassifyRow(80, L"", L"", L""), hat = ClassifyRow(82, L"", L"", L""),
                         boots = ClassifyRow(85, L"", L"", L"");
        weapon.equipSlot = 1, hat.equipSlot = 11, boots.equipSlot = 14;
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({weapon, hat, boots});
        other = AddPlayer(playmsgtest::kOther, L"Rival", hkvVec3(260.0f, -90.0f, 0.0f));
        ASSERT_NE(other, nullptr);
    }
    // Gives 0 both when the slot has no item and when the item there is not valid. No item in
    // these tests has the id 0, so the two cannot be mixed up with a worn one.
    std::uint32_t Worn(int slot) const {
        const CItem* item = other->GetEquip()->GetEquipItem(slot);
        return item && item->IsValid() ? item->GetID() : 0;
    }
    // The form in which a part is reported as taken off: item id and serial -1 with count 0, at
    // the place it was worn.
    static STItemSlotInfo Removed(int type, int part) { return At(type, part, Item(-1, -1, 0)); }
    CPlayer* other = nullptr;
};

TEST_F(OtherPlayersEquipment, RemovalsAreAppliedBeforeAdditionsWhateverTheirOrder) {
    // The old weapon is put on directly, without a message, so the removal has something to take
    // off. If the entries were applied in wire order, the new weapon would go on and then be
    // removed again, and Worn(0) would give 0.
    other->GetDynamicLoadingSet().EquipItem(0, kOldWeapon, 40, 0, 0);
    ASSERT_EQ(Worn(0), kOldWeapon);
    STItemInfo weapon = Item(kWeapon, 41);
    weapon.upgrade = 7;
    weapon.dyeId = 3;
    // The addition comes first on the wire, the removal of the same part after.
    Deliver(Message(8, 13, STItemMoveBt{playmsgtest::kOther, {{At(1, 0, weapon), Removed(1, 0)}, 0}}));
    EXPECT_EQ(Worn(0), kWeapon) << "the removal went first; the new weapon stays on";
    const CItem* worn = other->GetEquip()->GetEquipItem(0);
    ASSERT_NE(worn, nullptr);
    EXPECT_EQ(worn->GetServerID(), 41u);
    EXPECT_EQ(worn->GetUpgrade(), 7);
    EXPECT_EQ(worn->GetDyeID(), 3u);
    // A removal alone takes it off.
    Deliver(Message(8, 13, STItemMoveBt{playmsgtest::kOther, {{Removed(1, 0)}, 0}}));
    EXPECT_EQ(Worn(0), 0u);
}

TEST_F(OtherPlayersEquipment, CostumePartsWriteTheAppearanceListsAndArePutOnAgain) {
    // The hat is sent with part 0x0300 and is expected at index 0 of the list, which again shows
    // that only the low byte counts. Type 0 writes the equipment list and type 3 the appearance
    // list, each as serial, item id and dye.
    STItemInfo hat = Item(kHat, 51);
    hat.dyeId = 9;
    Deliver(Message(8, 13, STItemMoveBt{playmsgtest::kOther, {{At(0, 0x0300, hat), At(3, 6, Item(kBoots, 52))}, 0}}));
    const STCharInfoEx& info = other->GetCharInfo();
    EXPECT_EQ(info.equipment[0], (STEquipSlotInfo{51, kHat, 9}));
    EXPECT_EQ(info.appearance[6], (STEquipSlotInfo{52, kBoots, 0}));
    // The worn slot follows the part code of the item's classify row and not the place in the
    // list: the hat at index 0 goes to slot 2, and the boots at index 6 go to slot 5.
    EXPECT_EQ(Worn(2), kHat);
    EXPECT_EQ(Worn(5), kBoots);
    // Removing the boots' part clears it from the second list and takes it off.
    Deliver(Message(8, 13, STItemMoveBt{playmsgtest::kOther, {{Removed(3, 6)}, 0}}));
    EXPECT_EQ(other->GetCharInfo().appearance[6].itemId, STEquipSlotInfo::kEmptyItem);
    EXPECT_EQ(Worn(5), 0u);
    EXPECT_EQ(Worn(2), kHat) << "the first list's part is put on again";
}

TEST_F(OtherPlayersEquipment, APartPastTheListIsSkippedAndAHiddenPlayerStaysHidden) {
    // Marked hidden while its entity is still shown: the change hides it.
    other->SetStatus(CPlayer::kRecordHidden);
    ASSERT_TRUE(other->IsVisible());
    // The bad part comes first and a good one after it. The handler logs and skips the first and
    // still puts on the boots, so one bad entry does not cost the rest of the message.
    Deliver(Message(8, 13, STItemMoveBt{playmsgtest::kOther, {{At(0, 20, Item(kHat, 60)), At(3, 1, Item(kBoots, 61))}, 0}}));
    EXPECT_EQ(LogCount("part 20 outside the appearance list"), 1);
    EXPECT_EQ(other->GetCharInfo().appearance[1].itemId, kBoots);
    EXPECT_EQ(Worn(2), 0u) << "the part past the list went nowhere";
    EXPECT_EQ(Worn(5), kBoots);
    EXPECT_FALSE(other->IsVisible());
    // An item without a classify row, and an unknown store type, change nothing.
    Deliver(Message(8, 13, STItemMoveBt{playmsgtest::kOther, {{At(0, 2, Item(7777, 62)), At(2, 0, Item(kHat, 63))}, 0}}));
    // Index 2 is inside the list, so the entry is dropped because item 7777 has no row that says
    // where it is worn. The list stays empty there too, not just the worn slot.
    EXPECT_EQ(other->GetCharInfo().equipment[2].itemId, STEquipSlotInfo::kEmptyItem);
    EXPECT_EQ(Worn(2), 0u);
}

TEST(EquipSlotIndex, MapsAWindowListsPartToTheCharactersSlot) {
    struct Case {
        int group, part, slot;
    };
    // 255 means that there is no such slot. The cases stand at the edges: group 2 goes from part 0
    // at slot 2 to part 9 at slot 11 and then jumps to 14 for part 10, and group 3 ends with part
    // 13 at slot 17. A negative part and an unknown group also give 255 and are not used as an
    // index.
    const Case cases[] = {{0, 0, 0}, {0, 1, 1}, {0, 2, 255}, {1, 0, 255}, {2, 0, 2},  {2, 9, 11},
                          {2, 10, 14}, {3, 13, 17}, {3, 14, 255}, {2, -1, 255}, {4, 0, 255}};
    for (const Case& c : cases) EXPECT_EQ(GetEquipSlotIndex(c.group, c.part), c.slot) << c.group << " " << c.part;
}

// ---- repair, endurance, evolution ------------------------------------------------------------

TEST_F(ItemStores, AKitWithItsLastUseEndsTheApplyModeAndRestoresTheCursor) {
    Deliver(List(8, 1, {At(2, 3, Item(5001, 50, 2)), At(0, 2, Item(5002, 51))}));
    auto& input = UIManager::GetInstance().GetInputHandler();
    // Points the tool cursor at the kit's slot. The repair answer names only the repaired item, so
    // this is the link to the kit whose remaining uses decide whether the mode goes on.
    panel->SetCursorToolPos(2, 3);
    inventory->SetApplyMode(1);
    input.SetMouseCursorType(5, false);
    STItemRepairResult repair{At(0, 2, Item(5002, 51)), 0, 10};
    // Changed in the message only. Finding 250 in the slot therefore proves that the server's
    // record was stored.
    repair.item.item.durability = 250;
    Deliver(Message(24, 8, repair));
    EXPECT_EQ(equipment->GetSlotRecord(0, 2).durability, 250);
    EXPECT_EQ(inventory->GetApplyMode(), 1);  // one use left
    EXPECT_EQ(input.GetCurrentCursor(), 5);

    // The kit is used up before the repair answer comes. The same answer as before now finds no
    // kit left, and it sets both the apply mode and the cursor back to 0.
    Deliver(Message(8, 18, STItemReduce{0, STItemPos{2, 3}, 0}));
    Deliver(Message(24, 8, repair));
    EXPECT_EQ(inventory->GetApplyMode(), 0);
    EXPECT_EQ(input.GetCurrentCursor(), 0);
}

TEST_F(ItemStores, AnNpcRepairUpdatesTheGradeOnlyForAbilityEquipment) {
    Bind(1, "onLoadEquip");
    Deliver(List(8, 1, {At(0, 2, Item(5002, 51)), At(1, 3, Item(5002, 52))}));
    equipment->SetSelectTab(1);
    // Taken after the load, which has refreshed the grade already. Only the difference belongs to
    // the repairs below.
    const int before = hud->GetEnduranceGradeUpdates();
    UiMovie::ClearJournal();
    // Repaired items are gear: a costume's answer plays no animation.
    STItemRepairNpcResult costume{At(0, 2, Item(5002, 51)), 0};
    costume.item.item.durability = 200;
    Deliver(Message(24, 9, costume));
    EXPECT_EQ(equipment->GetSlotRecord(0, 2).durability, 200);
    EXPECT_EQ(hud->GetEnduranceGradeUpdates(), before);
    EXPECT_TRUE(Calls("SetRepairAni").empty());
    // Gear index 3 is drawn at movie position 7 of list 0.
    STItemRepairNpcResult ability{At(1, 3, Item(5002, 52)), 0};
    Deliver(Message(24, 9, ability));
    EXPECT_EQ(hud->GetEnduranceGradeUpdates(), before + 1);
    auto ani = Calls("SetRepairAni");
    ASSERT_EQ(ani.size(), 1u);
    EXPECT_EQ(ani[0].Arg(0).GetInt(), 0);
    EXPECT_EQ(ani[0].Arg(1).GetInt(), 7);
    // On the costume tab the gear slot is not shown: no animation.
    equipment->SetSelectTab(3);
    Deliver(Message(24, 9, ability));
    EXPECT_EQ(Calls("SetRepairAni").size(), 1u);
}

TEST_F(ItemStores, TheInventoryRepairAnimationNamesThePlaceOnTheShownPageOnly) {
    Bind(0, "onLoadInven");
    inventory->Open(nullptr);
    // Slot 50 is on the second page. The animation names it as place 2, which fits 48 slots to a
    // page: 50 - 48 = 2. Passing the slot number itself would point outside the shown page.
    Deliver(List(8, 1, {At(2, 50, Item(5001, 60))}));
    UiMovie::ClearJournal();
    // Page 0 is shown: a slot of page 1 is not animated.
    Deliver(Message(24, 9, STItemRepairNpcResult{At(2, 50, Item(5001, 60)), 0}));
    EXPECT_TRUE(Calls("SetRepairAni").empty());
    inventory->ShowTab(0, 0, 0, 1);
    Deliver(Message(24, 9, STItemRepairNpcResult{At(2, 50, Item(5001, 60)), 0}));
    const auto ani = Calls("SetRepairAni");
    ASSERT_EQ(ani.size(), 1u);
    EXPECT_EQ(ani[0].Arg(0).GetInt(), 2);
}

TEST_F(ItemStores, AnEquipmentRepairSkipsAndLogsWhatIsNoEquipmentSlot) {
    Deliver(List(8, 1, {At(0, 2, Item(5002, 51)), At(2, 0, Item(5001, 52))}));
    STItemRepairListResult all;
    STItemSlotInfo worn = At(0, 2, Item(5002, 51));
    worn.item.durability = 180;
    STItemSlotInfo bag = At(2, 0, Item(5001, 52));
    bag.item.durability = 180;
    // The bag entry comes first on purpose: the worn item after it must still be repaired. The
    // handler skips the wrong entry and goes on, and the cost line is written as well.
    all.items.items = {bag, worn};
    all.cost = 0;
    Deliver(Message(24, 16, all));
    EXPECT_EQ(equipment->GetSlotRecord(0, 2).durability, 180);
    EXPECT_EQ(inventory->GetSlotRecord(2, 0).durability, 100);
    EXPECT_EQ(LogCount("no equipment slot (2, 0)"), 1);
    ASSERT_FALSE(Lines().empty());
    EXPECT_EQ(Lines().back().text, L"Equipment repaired for 0");
}

TEST_F(ItemStores, RepairCostsShowInFull) {
    Deliver(List(8, 1, {At(2, 0, Item(5001, 52))}));
    STItemInfo upgraded = Item(5001, 52);
    // An upgrade is written after the name as " + 7", and an item without one shows just its name.
    // The cost of 5000000000 is larger than a 32-bit number can hold, so it would come out wrong
    // if it were cut down on the way to the text.
    upgraded.upgrade = 7;
    Deliver(Message(24, 9, STItemRepairNpcResult{At(2, 0, upgraded), 5000000000ull}));
    ASSERT_FALSE(Lines().empty());
    EXPECT_EQ(Lines().back().text, L"Repaired Iron Sword + 7 for 5000000000");
    // The list is empty, so the line depends on the cost alone and not on a repaired item.
    // Sub-command 17 uses the text for everything and 16 the one for the equipment.
    Deliver(Message(24, 17, STItemRepairListResult{{}, 9000000000000000000ull}));
    EXPECT_EQ(Lines().back().text, L"Everything repaired for 9000000000000000000");
}

// The cost line prints the 64-bit cost unsigned, whatever its size; a line
// whose text is missing is not added (it would be empty), and the log names
// the text and the cost.
TEST_F(ItemStores, TheRepairCostLineIsUnsignedAndAMissingTextAddsNoLine) {
    Deliver(List(8, 1, {At(2, 0, Item(5001, 52))}));
    // The cast comes before the addition, because adding 1 to the signed maximum would overflow,
    // which C++ leaves undefined. The result is 2 to the power of 63, the first cost that a signed
    // print would show as negative.
    constexpr std::uint64_t kPastSigned = static_cast<std::uint64_t>(INT64_MAX) + 1;
    constexpr std::uint64_t kAllBits = ~std::uint64_t{0};
    struct Case {
        const char* name;
        std::uint8_t sub;
        std::uint64_t cost;
        const wchar_t* line;  // null: no line
    };
    // The sub-command picks both the body and the text: 9 carries one item and uses text 460,
    // while 16 and 17 carry a list and use 461 and 462. Both list texts are tried with all 64 bits
    // set, which a signed print would show as -1.
    const Case cases[] = {
        {"cost 0, one item", 9, 0, L"Repaired Iron Sword for 0"},
        {"INT64_MAX + 1, one item", 9, kPastSigned, L"Repaired Iron Sword for 9223372036854775808"},
        {"2^64 - 1, everything", 17, kAllBits, L"Everything repaired for 18446744073709551615"},
        {"2^64 - 1, the equipment", 16, kAllBits, L"Equipment repaired for 18446744073709551615"},
        {"text 460 missing", 9, 30, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loads the table again without text 460 and does not put it back, so the case without a
        // line has to stay the last one.
        if (!c.line)
            qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(461, L"Equipment repaired for {0}"),
                                                 uitest::TextRow(462, L"Everything repaired for {0}")});
        chat()->ClearLines();
        CDebugLog::ClearAll();
        if (c.sub == 9)
            Deliver(Message(24, 9, STItemRepairNpcResult{At(2, 0, Item(5001, 52)), c.cost}));
        else
            Deliver(Message(24, c.sub, STItemRepairListResult{{}, c.cost}));
        if (c.line) {
            ASSERT_EQ(Lines().size(), 1u);
            EXPECT_EQ(Lines()[0].text, c.line);
            EXPECT_EQ(LogCount("RepairCostLine>>"), 0);
        } else {
            EXPECT_TRUE(Lines().empty());
            EXPECT_EQ(LogCount("RepairCostLine>> text 460 is missing: no line for the cost 30"), 1);
        }
    }
}

TEST_F(ItemStores, TheEnduranceAnswerFindsEachItemByItsSerial) {
    // Serials whose two 32-bit halves also read as a bag type and a slot of
    // another item: (2, 0) and (0, 2).
    constexpr std::int64_t kWorn = (std::int64_t{0} << 32) | 2;      // halves 2, 0
    // As a number this is 8589934592, with 0 in the low half and 2 in the high half. Read as a
    // type and a slot it would name the worn item at (0, 2), while the serial belongs to the bag
    // item at (2, 0).
    constexpr std::int64_t kInBag = (std::int64_t{2} << 32) | 0;    // halves 0, 2
    Deliver(List(8, 1, {At(0, 2, Item(5002, kWorn)), At(2, 0, Item(5001, kInBag)), At(2, 1, Item(5001, 77))}));
    CHelperManager::GetInstance().ClearAskedHelpPopups();
    const int grades = hud->GetEnduranceGradeUpdates();
    // The body as the server writes it: a one-byte count, then per entry the
    // 64-bit serial and the endurance byte; an unknown serial among them.
    XPacket body(24, 18);
    // Written field by field and not through the record type, so the test also fixes the layout:
    // after the count come nine bytes per entry, with no padding between the serial and the
    // endurance byte.
    body.Write<std::uint8_t>(2);
    body.Write<std::int64_t>(kInBag);
    body.Write<std::uint8_t>(40);
    body.Write<std::int64_t>(999);
    body.Write<std::uint8_t>(10);
    Deliver(body);
    EXPECT_EQ(inventory->GetSlotRecord(2, 0).durability, 40);
    EXPECT_EQ(inventory->GetSlotRecord(2, 1).durability, 100);
    EXPECT_EQ(equipment->GetSlotRecord(0, 2).durability, 100) << "its serial's halves name no other item";
    // The help popup is asked for once for the whole message. The list was cleared after the load,
    // so this request comes from the endurance answer.
    EXPECT_EQ(CHelperManager::GetInstance().GetAskedHelpPopups(), (std::vector<int>{400}));
    // An equipped serial: the equipment slot and the HUD's grade.
    STItemEnduranceList list;
    list.entries = {{kWorn, 60}};
    Deliver(Message(24, 18, list));
    EXPECT_EQ(equipment->GetSlotRecord(0, 2).durability, 60);
    EXPECT_EQ(inventory->GetSlotRecord(2, 0).durability, 40);
    EXPECT_GT(hud->GetEnduranceGradeUpdates(), grades);
    // A list naming a worn item and a bag item: the equipment took one, so
    // the bag's item keeps its endurance.
    list.entries = {{kInBag, 20}, {kWorn, 30}};
    Deliver(Message(24, 18, list));
    EXPECT_EQ(equipment->GetSlotRecord(0, 2).durability, 30);
    EXPECT_EQ(inventory->GetSlotRecord(2, 0).durability, 40) << "the equipment took an entry of the list";
}

TEST_F(ItemStores, TheEnhancementAcknowledgementsChangeNoWindow) {
    Deliver(List(8, 1, {At(2, 0, Item(5001, 52))}));
    UiMovie::ClearJournal();
    // The body puts a different item at an occupied slot. A handler that treated it like an update
    // would overwrite serial 52 with serial 99, so the unchanged slot shows that the record in the
    // answer is not applied.
    for (std::uint8_t sub : {1, 2, 3}) Deliver(Message(19, sub, STItemEnhanceAck{1, {{At(2, 0, Item(6001, 99))}, 0}}));
    EXPECT_EQ(inventory->GetSlotRecord(2, 0), Item(5001, 52));
    EXPECT_TRUE(UiMovie::Find(UiMovie::EntryKind::Invoke).empty());
    EXPECT_EQ(LogCount("receive_eSUB_CMD_ITEM_UPGRADE_OK"), 1);
    EXPECT_EQ(LogCount("receive_eSUB_CMD_ITEM_MIX_OPTION_OK"), 1);
}

}  // namespace itemstoretest

namespace itemstoretest {

TEST_F(ItemStores, AnEquipmentChangeOfAPlayerStillLoadingFinishesItsLoadFirst) {
    constexpr std::uint32_t kLoading = 0x00100031;
    CAsyncLoadManager loader;
    CAsyncLoadManager* const saved = g_pAsyncLoadManager;
    // The handler finds the loader through this global, so it points to the local one during the
    // test. At the end FinishAll runs while it is still set, and then the former loader is put
    // back.
    g_pAsyncLoadManager = &loader;
    // A player whose deferred build is still running (step 20 of 37), its
    // entry queued in the loader.
    CPlayer* loading = AddPlayer(kLoading, L"Loading", hkvVec3(300.0f, -200.0f, 0.0f));
    ASSERT_NE(loading, nullptr);
    loading->SetLoadStep(20);
    STCharInfoEx info;
    info.objectId = kLoading;
    info.header.x = 300.0f, info.header.y = -200.0f;
    // Add must give back the player that exists already and not create a second one: the entry and
    // the object are tied together by the object id.
    ASSERT_EQ(loader.Add(info), loading);
    ASSERT_NE(loader.FindEntry(kLoading), nullptr);
    // A message without any item entry is enough. Finishing the load is the first step of the
    // handler and does not depend on what is changed.
    Deliver(Message(8, 13, STItemMoveBt{kLoading, {}}));
    EXPECT_EQ(loader.FindEntry(kLoading), nullptr);
    // Asked for again by its id, so the check looks at the player the object manager knows after
    // the load and not at the pointer from before it.
    CPlayer* done = g_pObjectMng->GetPlayer(kLoading, true);
    ASSERT_NE(done, nullptr);
    EXPECT_GE(done->GetLoadStep(), 36);
    loader.FinishAll();
    g_pAsyncLoadManager = saved;
}

}  // namespace itemstoretest

namespace itemstoretest {

TEST_F(ItemStores, TheShopsCurrencyItemGoingRefreshesTheOpenShop) {
    auto* shop = panel->GetDialogAs<ShopDialog_cl>(5);
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(BindShopWindow());
    // Item 800000999 is the one the shop counts as currency, and the potion next to it is there to
    // show that another item leaves the shop alone.
    Deliver(List(8, 1, {At(2, 0, Item(800000999, 70, 9)), At(2, 1, Item(5001, 71, 2))}));
    UiMovie::ClearJournal();
    // The count falls from 9 to 4 while the shop is closed. The bag is changed, but the shop must
    // not draw anything.
    Deliver(Message(8, 18, STItemReduce{0, STItemPos{2, 0}, 4}));
    EXPECT_TRUE(ShopMoneyCalls().empty());  // the shop is closed
    shop->Open(nullptr);
    shop->SetCurrencyFlag(4, true);  // a row priced in the count item
    UiMovie::ClearJournal();
    Deliver(Message(8, 5, STItemPos{2, 1}));
    EXPECT_TRUE(ShopMoneyCalls().empty());  // another item
    // With the shop open, the count goes from 4 to 3, and then the break takes the rest. Each
    // change gives one refresh, which reads the bag after the change and so shows 3 and then 0.
    Deliver(Message(8, 18, STItemReduce{0, STItemPos{2, 0}, 3}));
    Deliver(Message(8, 5, STItemPos{2, 0}));
    // The count item's balance as the bag holds it after each change.
    EXPECT_EQ(ShopMoneyCalls(), (std::vector<std::string>{"(\"3\", \"0\")", "(\"0\", \"0\")"}));
    // The icon is sent again with each balance, so there are two equal calls. The 4 is the
    // currency flag that was set above.
    EXPECT_EQ(ShopMoneyCalls("SetMoneyIcon"), (std::vector<std::string>{"(4, 0)", "(4, 0)"}));
}

TEST_F(ItemStores, ABreakRedrawsTheRankChangeMaterialsOnlyOnThatPage) {
    auto* option = panel->GetDialogAs<RandomOptionChangeDlg_cl>(84);
    ASSERT_NE(option, nullptr);
    option->Open(nullptr);
    const int opened = option->GetMaterialRefreshCount();  // opening draws the list once
    Deliver(List(8, 1, {At(2, 0, Item(5001, 70)), At(2, 1, Item(5001, 71))}));
    // On page 1 the item still leaves the bag, but the list of materials is not drawn again. The
    // second break, on the rank change page, adds exactly one.
    option->SetPage(1);
    Deliver(Message(8, 5, STItemPos{2, 0}));
    EXPECT_EQ(option->GetMaterialRefreshCount(), opened);
    option->SetPage(RandomOptionChangeDlg_cl::kRankChangePage);
    Deliver(Message(8, 5, STItemPos{2, 1}));
    EXPECT_EQ(option->GetMaterialRefreshCount(), opened + 1);
}

TEST_F(ItemStores, AMoveShowsThePendingNetCafeTabAgainOnce) {
    auto* netCafe = panel->GetDialogAs<NetCafeBenefitDialog_cl>(98);
    ASSERT_NE(netCafe, nullptr);
    Deliver(List(8, 1, {At(2, 0, Item(5001, 70)), At(2, 1, Item(5001, 71))}));
    netCafe->Open(nullptr);
    // This is the first tab change that is counted. The total of 2 expected after the move is
    // therefore this one and one more for showing the same tab again.
    netCafe->ChangeTab(2);
    ASSERT_TRUE(netCafe->AddCartItem(1));
    ASSERT_TRUE(netCafe->AddCartItem(2));
    // The move answer looks at this flag: while it is set, the answer clears it, empties the cart
    // and shows the tab again.
    netCafe->SetReceivePending(true);
    Deliver(MoveMessage({{2, 0, -1, 2, 5, 5001}}));
    EXPECT_FALSE(netCafe->IsReceivePending());
    EXPECT_TRUE(netCafe->GetCart().empty());
    EXPECT_EQ(netCafe->GetTabChangeCount(), 2);
    EXPECT_EQ(netCafe->GetCurrentTab(), 2);
    // The flag is gone by now, so a further move is an ordinary one and the count stays at 2.
    // Otherwise each later move would reset the tab the player is looking at.
    Deliver(MoveMessage({{2, 1, -1, 2, 6, 5001}}));
    EXPECT_EQ(netCafe->GetTabChangeCount(), 2);
}

TEST_F(ItemStores, AnEvolutionResultReachesTheUpgradeWindow) {
    auto* upgrade = panel->GetDialogAs<UpgradeDialog_cl>(7);
    ASSERT_NE(upgrade, nullptr);
    // The window is not bound: the answer reaches it, which empties its
    // evolution tab ("SetBackGroundAniReset" goes nowhere) and changes no slot.
    Deliver(Message(24, 19, STItemEvolutionResult{3, 0x1122334455667788ull}));
    EXPECT_TRUE(upgrade->GetItemSlot().IsSlotEmpty());
    EXPECT_EQ(LogCount("receive_eSUB_CMD_ITEM_EVOLUTION"), 1);
}

}  // namespace itemstoretest

namespace itemstoretest {

TEST_F(ItemStores, TheSlotOpenMaskOpensOrLocksEquipmentSlots10To19) {
    VScaleformMovieInstance* movie = panel->GetMovieInstance();
    ASSERT_NE(movie, nullptr);
    UiMovie::FireExternalInterface(movie, "onLoadIconManager", {UiMovie::AddClip(UiMovie::Root(movie), "IconManager")});
    UiMovie::ClearJournal();
    // Bit i stands for equipment slot 10 + i. Bits 0, 2 and 9 are set, so slots 10, 12 and 19 are
    // open and get 0, and the other seven get 7. All ten slots are sent in order each time, so a
    // slot that was open before is locked again when its bit is missing.
    equipment->SetLimitEffects(0b1000000101);
    const auto calls = Calls("SetLimitEffect");
    ASSERT_EQ(calls.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(calls[i].Arg(1).GetInt(), 10 + i);
        const bool open = i == 0 || i == 2 || i == 9;
        EXPECT_EQ(calls[i].Arg(2).GetInt(), open ? 0 : 7) << i;
    }
}

}  // namespace itemstoretest

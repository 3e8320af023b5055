// The premium shop's try-on side: the preview character's dressing (base
// parts, weapon, owned costumes, looks, weapon shown), the fashion,
// costume and gesture lists, the class dropdown's order and the costume
// view switches.
#include "Support/ItemTooltipSeen.h"
#include <gtest/gtest.h>

#include "CashShopWindowFixture.h"
#include "Table/Rows/TB_APPEARANCE.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_CHARACTER_PARTS.h"
#include "Table/Rows/TB_DYE.h"
#include "Table/Rows/TB_GESTURE.h"
#include "Table/Rows/TB_ITEM_COSTUMESET.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "System/General.h"
#include "Engine/VisMeshBuffer.h"

namespace cash_shop_try_on_lists_test {

using cashshoptest::Item;

// The argument names differ from the fields they fill: slot goes to equipSlot, category to
// itemKind, tryOn to useType and lookSlot to subKind. Each is narrowed to one byte, so values must
// stay within 0 to 255; code 18 uses the top one, 255, as its part.
TB_ITEM_CLASSIFY Classify(std::uint32_t key, int slot, int category, int tryOn, int lookSlot = 0) {
    TB_ITEM_CLASSIFY r{};
    r.key = key;
    r.equipSlot = static_cast<std::uint8_t>(slot);
    r.itemKind = static_cast<std::uint8_t>(category);
    r.useType = static_cast<std::uint8_t>(tryOn);
    r.subKind = static_cast<std::uint8_t>(lookSlot);
    return r;
}

// kindByte holds the kind plus one, while the tests count kinds from 0. Look(77, 3, L"c77", 1)
// therefore stores kindByte 2 for kind 1.
TB_APPEARANCE Look(std::uint32_t key, int lookClass, const wchar_t* icon, int kind = 0) {
    TB_APPEARANCE r{};
    r.key = key;
    r.kindByte = static_cast<std::uint8_t>(kind + 1);
    r.classNumber = static_cast<std::uint8_t>(lookClass);
    r.icon = icon;
    return r;
}

// The weapon argument decides when the gesture is listed: with 0 it is listed whether or not the
// weapon is drawn, with 2 only while it is drawn.
TB_GESTURE Gesture(std::uint32_t key, int weapon, const wchar_t* name) {
    TB_GESTURE r{};
    r.key = key;
    r.tryOnWeapon = static_cast<std::uint8_t>(weapon);
    r.iconName = name;
    return r;
}

using cashshoptest::LoadProducts;

// Fixture for a class 3 player looking at the class 3 preview. It loads the smallest set of table
// rows that can dress the character; a test that needs other rows loads its own over them before
// it shows the window.
class CashShopTryOn : public cashshoptest::CashShopWindow {
protected:
    void SetUp() override {
        CashShopWindow::SetUp();
        // Class 3's row: base parts 501/502, the alternative pair 503/504,
        // the default weapon 9200.
        TB_CHARACTER_INFO classRow{};
        // The player's class in these tests is 3, and the row that serves it is keyed 3000, not 3.
        classRow.key = 3000;
        classRow.upperPart = 501;
        classRow.lowerPart = 502;
        classRow.underwearUpperPart = 503;
        classRow.underwearLowerPart = 504;
        classRow.defaultWeapon = 9200;
        qmtest::LoadTableRows<TB_CHARACTER_INFO>({classRow});
        std::vector<TB_CHARACTER_PARTS> parts;
        for (const std::uint32_t id : {501u, 502u, 503u, 504u}) {
            TB_CHARACTER_PARTS p{};
            // The four parts share one model name, because the tests tell them apart by key alone.
            p.key = id;
            p.modelName = L"part";
            parts.push_back(p);
        }
        qmtest::LoadTableRows<TB_CHARACTER_PARTS>(parts);
        // By equip part code: 11 a hat (part 12, worn in slot 3), 12 a
        // costume weapon (part 21, slot 14), 14 a costume body (part 16,
        // slot 7), 17 a weapon (part 1, slot 0), 18 a hair-colour look item.
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({Classify(1, 0, 0, 0), Classify(11, 12, 22, 1),
                                                 Classify(12, 21, 22, 1), Classify(14, 16, 22, 1),
                                                 Classify(17, 1, 22, 2), Classify(18, 255, 19, 1, 2)});
        // Item 9106 grants a look instead of filling a slot, and the number of that look sits in
        // buyPrice. Its code 18 has subKind 2, one more than the kind, so putting 9106 on records
        // look 77 under kind 1.
        TB_ITEM look = Item(9106, 18, 0);
        look.buyPrice = 77;
        qmtest::LoadTableRows<TB_ITEM>({Item(9101, 11, 0), Item(9102, 12, 0), Item(9104, 14, 0), Item(9200, 17, 0),
                                        Item(9201, 17, 0), look});
    }
    // The rows are emptied before the base fixture is torn down, so a look, gesture, set or dye
    // loaded by one test is not found by the next.
    void TearDown() override {
        qmtest::LoadTableRows<TB_CHARACTER_INFO>({});
        qmtest::LoadTableRows<TB_CHARACTER_PARTS>({});
        qmtest::LoadTableRows<TB_APPEARANCE>({});
        qmtest::LoadTableRows<TB_GESTURE>({});
        qmtest::LoadTableRows<TB_ITEM_COSTUMESET>({});
        qmtest::LoadTableRows<TB_DYE>({});
        CashShopWindow::TearDown();
    }
    // Needs the window to have been shown, since the result is a reference and there must be a
    // character behind it. The character is fetched again on each call, so the tests see its
    // current state.
    CPlayer& Model() {
        CPlayer* model = shop->GetPreviewCharacter();
        EXPECT_NE(model, nullptr);
        return *model;
    }
    // Gives 0 both for an empty slot and for an item that is not valid, so a check against 0u
    // means that nothing usable is worn there.
    std::uint32_t Worn(int slot) {
        const CItem* item = Model().GetEquip()->GetEquipItem(slot);
        return item && item->IsValid() ? item->GetID() : 0u;
    }
    // Reads the base parts that lie under the worn items. The tests use part 3 for the upper one
    // and part 6 for the lower one, as in 501 and 502 of the class row.
    std::uint32_t Base(int part) {
        const CItem* item = Model().GetEquip()->GetBaseEquipItem(part);
        return item ? item->GetID() : 0u;
    }
};

// The alternative pair needs two things at once: a costume body tried on and the costume view off.
// The test goes through the plain state, then both conditions, then drops only the body.
TEST_F(CashShopTryOn, BasePartsWeaponAndTheAlternativePairUnderACostumeBody) {
    // Products are numbered from 1 in the order given here, so for class 3 PutOn(3, 1) means 9101
    // and PutOn(3, 3) means 9104.
    LoadProducts(*shop, {9101, 9102, 9104});
    ASSERT_NO_FATAL_FAILURE(Show());
    EXPECT_EQ(Base(3), 501u);
    EXPECT_EQ(Base(6), 502u);
    EXPECT_EQ(Worn(0), 9200u) << "no weapon of its own: the class's default weapon";

    shop->Catalog().PutOn(3, 1);  // the hat
    shop->Catalog().PutOn(3, 3);  // the costume body
    // PutOn changes only what the catalogue remembers as tried on. The character is dressed from
    // that state by this call, so the checks on worn slots have to come after it.
    shop->RefreshPreviewEquipment();
    EXPECT_EQ(Worn(3), 9101u);
    EXPECT_EQ(Worn(7), 9104u);

    // The switch dresses the character again by itself, so no refresh follows. The hat leaves slot
    // 3, but the body stays in slot 7 and the weapon in slot 0.
    shop->SetShowCostume(false);
    EXPECT_EQ(Base(3), 503u) << "costume body with the costume view off: the alternative pair";
    EXPECT_EQ(Base(6), 504u);
    EXPECT_EQ(Worn(3), 0u);
    EXPECT_EQ(Worn(7), 9104u);
    EXPECT_EQ(Worn(0), 9200u) << "slot 0 survives the costume view";

    // The costume view is still off here, so the return to 501 comes from the missing body alone.
    shop->Catalog().TakeOff(3, 3);
    shop->RefreshPreviewEquipment();
    EXPECT_EQ(Base(3), 501u) << "nothing of slot 7 tried: the normal pair again";
}

TEST_F(CashShopTryOn, TheOwnWeaponOnlyForTheOwnClass) {
    STItemInfo sword;
    sword.itemId = 9201;
    sword.serial = 42;
    // The weapon is worn by the player before the window is shown, because showing it dresses the
    // preview. Without it slot 0 would hold the class default, 9200.
    auto weapon = std::make_unique<CItem>(9201u, 0);
    weapon->SetTblItem(CTableManager::FindItem(9201));
    me().EquipChange(std::move(weapon), 0, 0);
    // Confirms the setup first, so that a later mismatch points at the dressing of the preview and
    // not at the player's own equipment.
    ASSERT_NE(me().FindEquipItem(0), nullptr);
    LoadProducts(*shop, {9101});
    ASSERT_NO_FATAL_FAILURE(Show());
    EXPECT_EQ(Worn(0), 9201u) << "the player's own weapon on its own class";
}

// The linked look has to appear whichever piece goes on first, so the test puts the pair on in
// both orders.
TEST_F(CashShopTryOn, ABodyPieceShowsItsLinkedLookWithALinkedGearPiece) {
    // 9301 a body piece (part 17, slot 8) linked to 9303; 9302 a gear piece
    // (part 20, slot 11).
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({Classify(1, 0, 0, 0), Classify(21, 17, 22, 1), Classify(22, 20, 22, 1)});
    TB_ITEM body = Item(9301, 21, 0), gear = Item(9302, 22, 0), linked = Item(9303, 21, 0);
    // 9301 names 9303 as its other look. Both share code 21, so the linked item goes into the same
    // slot 8.
    body.linkFlag = 1;
    body.linkedItemId = 9303;
    qmtest::LoadTableRows<TB_ITEM>({body, gear, linked, Item(9200, 17, 0)});
    LoadProducts(*shop, {9302});
    ASSERT_NO_FATAL_FAILURE(Show());
    // The rows are taken back from the loaded table; the local body and gear are only the values
    // it was filled from.
    const TB_ITEM* bodyRow = CTableManager::FindItem(9301);
    const TB_ITEM* gearRow = CTableManager::FindItem(9302);
    ASSERT_NE(bodyRow, nullptr);
    ASSERT_NE(gearRow, nullptr);
    // SetPreviewSlot dresses one slot directly, without going through the catalogue's try-on
    // state, so no refresh is needed before the checks.
    shop->SetPreviewSlot(bodyRow, 8, 0);
    EXPECT_EQ(Worn(8), 9301u) << "no gear piece: the body piece itself";
    shop->SetPreviewSlot(gearRow, 11, 0);
    EXPECT_EQ(Worn(11), 9302u);
    EXPECT_EQ(Worn(8), 9303u) << "the gear piece re-links the worn body piece";
    // A null row stands for no item in slot 8. It comes between the two orders, with 9302 still in
    // slot 11, so that the second 9303 has to come from putting 9301 on again.
    shop->SetPreviewSlot(nullptr, 8, 0);
    shop->SetPreviewSlot(bodyRow, 8, 0);
    EXPECT_EQ(Worn(8), 9303u) << "put on under the gear piece: the linked look";
}

TEST_F(CashShopTryOn, TheViewLookComesFromTheTriedLooksOrThePlayer) {
    // The player's view look sits at index 4 plus the kind: kind 0 gets 60 at index 4 and kind 3
    // gets 63 at index 7. It is set before the window is shown, which is when the preview first
    // takes it over.
    for (int kind = 0; kind < 4; ++kind) me().SetAppearanceKey(4 + kind, static_cast<std::uint16_t>(60 + kind));
    LoadProducts(*shop, {9106});
    ASSERT_NO_FATAL_FAILURE(Show());
    // No look tried on: the player's view look whole.
    for (int kind = 0; kind < 4; ++kind) EXPECT_EQ(Model().GetAppearanceKey(4 + kind), 60 + kind) << kind;

    // One tried look ends the wholesale copy of the player's view look. Index 5, for kind 1, goes
    // from 61 to 77; indexes 6 and 7 drop from 62 and 63 to 0; only the hair style at index 4
    // still falls back to the player's 60.
    shop->Catalog().PutOn(3, 1);  // hair colour (kind 1) 77
    // Checks the catalogue before the dressing, which separates a wrong look number from a wrong
    // transfer to the character.
    ASSERT_EQ(shop->GetCatalog().GetTryOnState(3).triedOnLook.at(1), 77u);
    shop->RefreshPreviewEquipment();
    EXPECT_EQ(Model().GetAppearanceKey(4), 60) << "kind 0 empty: the player's hair style";
    EXPECT_EQ(Model().GetAppearanceKey(5), 77);
    EXPECT_EQ(Model().GetAppearanceKey(6), 0) << "other kinds stay the created look";
    EXPECT_EQ(Model().GetAppearanceKey(7), 0);
}

TEST_F(CashShopTryOn, HidingTwiceReDressesOnceAndShowingTwiceToo) {
    LoadProducts(*shop, {9101});
    ASSERT_NO_FATAL_FAILURE(Show());
    // Taken after the window is shown, so that any dressing done while opening is not counted.
    const int before = shop->GetPreviewRefreshCount();
    Fire("onClickCashShopBtnHideCostume");
    // The view is already hidden at this second click, so it must not dress the character again.
    // The count thus rises by one for the pair of clicks, and by one more for the two show clicks.
    Fire("onClickCashShopBtnHideCostume");
    EXPECT_EQ(shop->GetPreviewRefreshCount(), before + 1);
    EXPECT_FALSE(shop->IsCostumeShown());
    Fire("onClickCashShopBtnShowCostume");
    Fire("onClickCashShopBtnShowCostume");
    EXPECT_EQ(shop->GetPreviewRefreshCount(), before + 2);
    EXPECT_TRUE(shop->IsCostumeShown());
}

TEST_F(CashShopTryOn, TheFashionListPutsTheFirstLookByClassAndListsEachOnce) {
    // Player (class 3) created looks: hair style 11, face 15.
    me().SetAppearanceKey(0, 11);
    // Index 8 holds the created face, which the list shows under category 4; index 0, the created
    // hair style, goes under category 0.
    me().SetAppearanceKey(8, 15);
    me().SetAppearanceKey(4, 12);  // wears an appearance of kind 0: not listed first
    // Look 21 is in the table but is neither owned nor worn, so it must not reach the list.
    qmtest::LoadTableRows<TB_APPEARANCE>({Look(11, 3, L"hair11"), Look(12, 3, L"hair12"), Look(13, 4, L"hair13"),
                                          Look(15, 3, L"f"), Look(21, 4, L"hair21")});
    // Only two category labels have a string row, which leaves the third category to prove the
    // empty label.
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(24546, L"Hair"), uitest::TextRow(24341, L"Face")});
    LoadProducts(*shop, {9101});
    ASSERT_NO_FATAL_FAILURE(Show());
    // Owned: 11 (already first), 12, 13 (another class).
    const std::vector<CashShopAppearance> owned = {{11, 0}, {12, 0}, {13, 0}};
    // The journal is cleared just before the call under test, so the counts below cover this one
    // rebuild of the list.
    UiMovie::ClearJournal();
    shop->OnAppearanceLoad(owned);
    ASSERT_EQ(Calls("ClearFashionList").size(), 1u);
    const auto categories = Calls("AddFashionCategory");
    ASSERT_EQ(categories.size(), 5u);
    // Category 4, the face, is placed straight after the hair style, so the order is not the
    // numeric one.
    const int order[] = {0, 4, 1, 2, 3};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(categories[i].Arg(0).GetInt(), order[i]);
    EXPECT_EQ(categories[0].Arg(1).GetStringW(), L"Hair");
    EXPECT_EQ(categories[1].Arg(1).GetStringW(), L"Face");
    EXPECT_EQ(categories[2].Arg(1).GetStringW(), L"") << "a missing string: an empty label";
    auto items = Calls("AddFashionItem");
    // Three items come out: 11 as the created hair style, 12 as an owned one, and 15 as the
    // created face. 11 is owned as well but appears once, and 13 belongs to class 4.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].Arg(1).GetStringW(), L"11") << "own class: the created look first";
    EXPECT_EQ(items[0].Arg(2).GetStringW(), L"hair11.png");
    EXPECT_EQ(items[1].Arg(1).GetStringW(), L"12");
    EXPECT_EQ(items[2].Arg(0).GetInt(), 4);
    EXPECT_EQ(items[2].Arg(2).GetStringW(), L"") << "a one-letter icon name gives no icon";

    // Another class than the player's: the class's worn looks first (hair
    // style 12 and face 15 of its try-on state), then its owned looks (11;
    // 13 is another class's).
    shop->Catalog().SetPreviewAppearance(3, 0, 12);
    shop->Catalog().SetPreviewAppearance(3, 4, 15);
    // Changing the player's class, not the previewed one, makes class 3 a foreign class. 11 then
    // loses its first place as created look and follows the tried 12, which is not repeated
    // although it is owned; 15 comes last because its category is 4.
    me().SetClass(4);
    UiMovie::ClearJournal();
    shop->MakeFashionList();
    std::vector<std::wstring> ids;
    for (const auto& call : Calls("AddFashionItem")) ids.push_back(call.Arg(1).GetStringW());
    EXPECT_EQ(ids, (std::vector<std::wstring>{L"12", L"11", L"15"}));
    // Gives the player back class 3, the class the fixture's rows are made for.
    me().SetClass(3);
}

TEST_F(CashShopTryOn, OneCostumeRowPerSerialInSerialOrder) {
    TB_DYE dye{};
    dye.key = 5;
    dye.iconName = L"blue";
    // The colour reaches the movie packed into one number, red times 65536 plus green times 256
    // plus blue. With 1, 2 and 3 that is 66051, and three different values would show up swapped
    // channels.
    dye.red = 1;
    dye.green = 2;
    dye.blue = 3;
    qmtest::LoadTableRows<TB_DYE>({dye});
    LoadProducts(*shop, {9101});
    ASSERT_NO_FATAL_FAILURE(Show());
    auto* inventory = panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
    auto* equipment = panel->GetDialogAs<EquipmentDialog_cl>(EquipmentDialog_cl::kWindowIndex);
    ASSERT_NE(inventory, nullptr);
    ASSERT_NE(equipment, nullptr);
    STItemInfo hat;
    hat.itemId = 9101;
    hat.serial = 700;
    hat.count = 1;
    hat.dyeId = 5;
    // The same hat, serial 700, is put both on the body and in the bag, so the list has to merge
    // the two sources by serial.
    ASSERT_TRUE(equipment->SetItem(0, 3, hat));
    ASSERT_TRUE(inventory->SetSlotItem(2, 1, hat));
    STItemInfo body = hat;
    body.itemId = 9104;
    body.serial = 650;
    // A dye of 0 means undyed, which is why the row for 650 reports false where the hat's row
    // reports true.
    body.dyeId = 0;
    ASSERT_TRUE(inventory->SetSlotItem(2, 2, body));
    STItemInfo weapon = hat;
    weapon.itemId = 9201;  // try-on kind 2: not a costume
    // 600 is the lowest serial, so if this weapon were taken for a costume it would show up as the
    // first row.
    weapon.serial = 600;
    ASSERT_TRUE(inventory->SetSlotItem(2, 3, weapon));
    UiMovie::ClearJournal();
    shop->MakeCostumeList();
    const auto rows = Calls("AddCostumeItem");
    ASSERT_EQ(rows.size(), 2u) << "two copies of serial 700 give one row";
    EXPECT_EQ(rows[0].Arg(1).GetStringW(), L"650");
    EXPECT_EQ(rows[0].Arg(2).GetStringW(), L".png") << "no script row";
    EXPECT_FALSE(rows[0].Arg(3).GetBool());
    // 12 is the equipSlot of code 11. It is neither the code itself nor slot 3, where the hat is
    // worn.
    EXPECT_EQ(rows[1].Arg(0).GetInt(), 12) << "the list names the classify row's part code";
    EXPECT_EQ(rows[1].Arg(1).GetStringW(), L"700");
    EXPECT_EQ(rows[1].Arg(2).GetStringW(), L"hat.png");
    EXPECT_TRUE(rows[1].Arg(3).GetBool());
    EXPECT_EQ(rows[1].Arg(4).GetNumber(), 65536.0 + 512.0 + 3.0);
    EXPECT_EQ(rows[1].Arg(5).GetStringW(), L"blue.png");
    EXPECT_EQ(Calls("AddCostumeCategory").size(), 2u);
    EXPECT_EQ(Calls("CompleteAddCustomizeItem").size(), 1u);
}

TEST_F(CashShopTryOn, SetGesturesNeedTheirCountAndWeaponGesturesFollowTheSwitch) {
    // Class gestures 3000 (any), 3001 (drawn weapon only); the set 40
    // grants 3500 with three items.
    qmtest::LoadTableRows<TB_GESTURE>({Gesture(3000, 0, L"wave"), Gesture(3001, 2, L"salute"),
                                       Gesture(3500, 0, L"set dance")});
    TB_ITEM_COSTUMESET set{};
    set.key = 40;
    set.gestureCount1 = 3;
    set.gestureId1 = 3500;
    qmtest::LoadTableRows<TB_ITEM_COSTUMESET>({set});
    std::vector<TB_ITEM> items = {Item(9101, 11, 0), Item(9102, 12, 0), Item(9104, 14, 0), Item(9200, 17, 0)};
    // Marks 9101, 9102 and 9104 as members of set 40. The default weapon 9200 is left out, so it
    // cannot count towards the three items.
    for (std::size_t i = 0; i < 3; ++i) items[i].costumeSetId = 40;
    qmtest::LoadTableRows<TB_ITEM>(items);
    LoadProducts(*shop, {9101, 9102, 9104});
    ASSERT_NO_FATAL_FAILURE(Show());
    // The model test: the stand-in character gets its model here.
    VSmartPtr<VDynamicMesh> mesh(new VDynamicMesh(1));
    // The gesture list depends on the character having a model, so one is supplied when there is
    // none, and the refresh that rebuilds the list comes after it.
    if (!Model().GetMesh()) Model().SetMesh(mesh.GetPtr());
    ASSERT_NE(Model().GetMesh(), nullptr);
    // Reads the rows anew on each call, so the same helper shows the list after every change.
    auto names = [this] {
        std::vector<std::wstring> out;
        for (const TB_GESTURE* row : shop->GetGestureRows()) out.push_back(row->iconName);
        return out;
    };
    shop->Catalog().PutOn(3, 1);
    shop->Catalog().PutOn(3, 3);
    shop->RefreshPreviewEquipment();
    EXPECT_EQ(names(), (std::vector<std::wstring>{L"wave"})) << "2 of 3 set items: no set gesture; weapon put away";

    // This one item changes two things: it is the third piece of set 40, which grants 3500, and it
    // draws the weapon, which admits 3001.
    shop->Catalog().PutOn(3, 2);  // the costume weapon: the weapon is drawn
    UiMovie::ClearJournal();
    shop->RefreshPreviewEquipment();
    EXPECT_TRUE(shop->IsPreviewWeaponShown());
    EXPECT_EQ(names(), (std::vector<std::wstring>{L"wave", L"salute", L"set dance"}));
    const auto buttons = Calls("MakeGestureBtnList");
    ASSERT_FALSE(buttons.empty());
    // The call carries two values for each gesture, so three gestures give six. The set mark is
    // the second of each pair: index 1 for the first gesture, index 5 for the third.
    ASSERT_EQ(buttons.back().args.size(), 6u);
    EXPECT_FALSE(buttons.back().Arg(1).GetBool());
    EXPECT_TRUE(buttons.back().Arg(5).GetBool()) << "the set gesture carries the set mark";

    // Putting the weapon away does not take the costume weapon off, so the set still counts three
    // items and keeps its gesture. The handler rebuilds the list itself.
    Fire("onClickShowWeaponCostume", {false});
    EXPECT_EQ(names(), (std::vector<std::wstring>{L"wave", L"set dance"})) << "the drawn-weapon gesture goes";
}

TEST_F(CashShopTryOn, AGestureButtonPlaysItsGestureOnThePreviewCharacter) {
    qmtest::LoadTableRows<TB_GESTURE>({Gesture(3000, 0, L"wave"), Gesture(3001, 0, L"bow")});
    LoadProducts(*shop, {9101});
    ASSERT_NO_FATAL_FAILURE(Show());
    VSmartPtr<VDynamicMesh> mesh(new VDynamicMesh(1));
    if (!Model().GetMesh()) Model().SetMesh(mesh.GetPtr());
    shop->RefreshPreviewEquipment();
    ASSERT_EQ(shop->GetGestureRows().size(), 2u);
    // The button index counts from 0. With two rows, -1 and 2 lie just outside either end and must
    // leave the character without a gesture.
    for (const double index : {-1.0, 2.0}) {  // no such button
        Fire("onClickShopGestureBtn", {index});
        EXPECT_EQ(Model().GetGestureRow(), nullptr);
    }
    // The second button's gesture plays.
    Fire("onClickShopGestureBtn", {1.0});
    ASSERT_NE(Model().GetGestureRow(), nullptr);
    EXPECT_EQ(Model().GetGestureRow()->key, 3001u);
}

TEST_F(CashShopTryOn, ClosingTheShopEndsTheGestureStillPlayingOnThePreviewCharacter) {
    // A gesture of three animations: start, loop and end.
    TB_GESTURE wave = Gesture(3000, 0, L"wave");
    // The phases of such a gesture follow the array: 0 is the start, 1 the loop and 2 the end
    // animation.
    wave.playKind = 2;
    wave.anims[0] = L"G_Wave_Start";
    wave.anims[1] = L"G_Wave_Loop";
    wave.anims[2] = L"G_Wave_End";
    qmtest::LoadTableRows<TB_GESTURE>({wave});
    LoadProducts(*shop, {9101});
    ASSERT_NO_FATAL_FAILURE(Show());
    VSmartPtr<VDynamicMesh> mesh(new VDynamicMesh(1));
    if (!Model().GetMesh()) Model().SetMesh(mesh.GetPtr());
    auto set = std::make_shared<VAnimationSet>();
    set->RegisterAnimInfo(10, CMoverEx::MOTION_STAND, 0, "N_Stand", 0);
    int key = 20;
    for (const char* name : {"G_Wave_Start", "G_Wave_Loop", "G_Wave_End"})
        set->RegisterAnimInfo(key++, 90, 0, name, 0, 1.0f);
    Model().GetAnimEntity().SetAnimationSet(set);
    shop->RefreshPreviewEquipment();
    Fire("onClickShopGestureBtn", {0.0});
    ASSERT_TRUE(Model().IsLoopMotion());
    // The gesture must still be before its end animation here, otherwise phase 2 after closing
    // would prove nothing.
    ASSERT_LT(Model().GetLoopMotionPhase(), 2);
    // The close button: the character is hidden for the next open and its
    // gesture goes on to its end animation, not round its loop.
    Fire("onClickCashShopBtnClose");
    ASSERT_FALSE(shop->IsVisible());
    // The character is still there after the window is hidden, which lets its phase be read.
    EXPECT_EQ(Model().GetLoopMotionPhase(), 2);
}

TEST_F(CashShopTryOn, AnOwnedLooksTooltipShowsTheItemThatGrantsIt) {
    // 77 (hair colour) is granted by the look item 9106; 78 by no item.
    const TB_APPEARANCE granted = Look(77, 3, L"c77", 1), plain = Look(78, 3, L"c78", 1);
    qmtest::LoadTableRows<TB_APPEARANCE>({granted, plain});
    LoadProducts(*shop, {9101, 9106});
    ASSERT_NO_FATAL_FAILURE(Show());
    // Hands the shop three tooltip clips, numbered 1 to 3, as the movie does once they are loaded.
    // This comes before the first hover, which needs a clip to show in.
    for (int i = 1; i <= 3; ++i)
        Fire("onLoadTooltip", {UiMovie::AddClip(UiMovie::Root(panel->GetMovieInstance()), ("tip" + std::to_string(i)).c_str()),
                               Scaleform::GFx::Value(i)});
    shop->OnAppearanceLoad(std::vector<CashShopAppearance>{{77, 0}, {78, 0}});
    UiMovie::ClearJournal();
    // The hover names the look by its kind and by its number as text. 78 is owned too, but no item
    // has it in buyPrice, so no tooltip is made.
    Fire("onShopFashionIconMouseOver", {1.0, std::string("78")});
    EXPECT_TRUE(Calls("SetFashionProperties").empty());
    Fire("onShopFashionIconMouseOver", {1.0, std::string("77")});
    // The granting item's tooltip, as a preview.
    const auto shown = Calls("SetFashionProperties");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].Arg(0).GetBool());
    EXPECT_EQ(shown[0].Arg(1).GetStringW(), L"Look");
    EXPECT_EQ(qmtest::ShownTooltips().size(), 1u);
}

// A product's tooltip is its item's in the base mode; a product of try-on
// kind 2 shows as a preview.
TEST_F(CashShopTryOn, AProductsTooltipIsItsItemInTheBaseModeAndKindTwoAPreview) {
    LoadProducts(*shop, {9101, 9200});
    ASSERT_NO_FATAL_FAILURE(Show());
    for (int i = 1; i <= 3; ++i)
        Fire("onLoadTooltip", {UiMovie::AddClip(UiMovie::Root(panel->GetMovieInstance()), ("tip" + std::to_string(i)).c_str()),
                               Scaleform::GFx::Value(i)});
    // Product 1 is 9101, whose code 11 has useType 1, and product 2 is 9200, whose code 17 has
    // useType 2. Only the second is expected to be flagged as a preview.
    for (const auto& [product, preview] : {std::pair{1.0, false}, std::pair{2.0, true}}) {
        SCOPED_TRACE(product);
        UiMovie::ClearJournal();
        Fire("onShopIconMouseOver", {product});
        const auto shown = Calls("SetFashionProperties");
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].Arg(0).GetBool(), preview);
        // Ends this hover before the next product is pointed at.
        Fire("onShopIconMouseOut");
    }
}

TEST_F(CashShopTryOn, AnOwnedItemsTooltipFindsItInTheEquipmentOrTheBag) {
    LoadProducts(*shop, {9101});
    ASSERT_NO_FATAL_FAILURE(Show());
    auto* inventory = panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
    auto* equipment = panel->GetDialogAs<EquipmentDialog_cl>(EquipmentDialog_cl::kWindowIndex);
    ASSERT_TRUE(inventory && equipment);
    STItemInfo hat;
    hat.itemId = 9101;
    hat.serial = 700;
    hat.count = 1;
    ASSERT_TRUE(equipment->SetItem(0, 3, hat));
    STItemInfo body = hat;
    body.itemId = 9104;
    body.serial = 650;
    ASSERT_TRUE(inventory->SetSlotItem(2, 2, body));
    for (const char* serial : {"700", "650", "999"}) {
        SCOPED_TRACE(serial);
        UiMovie::ClearJournal();
        // Here the text is an item's serial, not a look number as with kind 1. The number 11 stays
        // the same for the hat and the body, so the item is found by serial: 700 in the equipment,
        // 650 in the bag, 999 in neither.
        Fire("onShopFashionIconMouseOver", {11.0, std::string(serial)});
        EXPECT_EQ(Calls("SetTooltipComplete").size(), std::string(serial) == "999" ? 0u : 1u);
    }
}

TEST_F(CashShopTryOn, AnOwnedCostumeInTheBagOrWornGoesOnAndOffThePreview) {
    LoadProducts(*shop, {9101});
    ASSERT_NO_FATAL_FAILURE(Show());
    auto* inventory = panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
    auto* equipment = panel->GetDialogAs<EquipmentDialog_cl>(EquipmentDialog_cl::kWindowIndex);
    ASSERT_TRUE(inventory && equipment);
    STItemInfo body;
    body.itemId = 9104;  // a costume body (slot 7) in the bag
    body.serial = 650;
    body.count = 1;
    ASSERT_TRUE(inventory->SetSlotItem(2, 2, body));
    STItemInfo hat = body;
    hat.itemId = 9101;  // a hat (slot 3) worn
    hat.serial = 700;
    ASSERT_TRUE(equipment->SetItem(0, 3, hat));
    // An unknown serial must leave the preview as it was.
    Fire("onClickCashShopFashionItemSelect", {11.0, std::string("999")});  // no such item
    EXPECT_EQ(Worn(7), 0u);
    // Selecting works as a toggle and dresses the character at once, with no separate refresh. The
    // first click on 650 puts the body on, the later one takes it off, and the hat chosen in
    // between stays.
    Fire("onClickCashShopFashionItemSelect", {11.0, std::string("650")});
    EXPECT_EQ(Worn(7), 9104u);
    Fire("onClickCashShopFashionItemSelect", {11.0, std::string("700")});
    EXPECT_EQ(Worn(3), 9101u);
    Fire("onClickCashShopFashionItemSelect", {11.0, std::string("650")});  // chosen: taken off
    EXPECT_EQ(Worn(7), 0u);
    EXPECT_EQ(Worn(3), 9101u);
}

TEST_F(CashShopTryOn, TheMarksOfWhatIsTriedOn) {
    LoadProducts(*shop, {9101});
    ASSERT_NO_FATAL_FAILURE(Show());
    shop->Catalog().PutOn(3, 1);
    // The entry holds slot 7, serial 650 and item 9104. The mark sent to the movie uses 16 instead
    // of 7, because the part is looked up through the item's code 14.
    shop->Catalog().AddPreviewCostume(3, CashShopPreviewCostume{7, 650, 9104});
    // One thing of each sort is now tried on, a product, an owned costume and a look of kind 2,
    // and each is marked through a movie call of its own.
    shop->Catalog().SetPreviewAppearance(3, 2, 33);
    UiMovie::ClearJournal();
    shop->RefreshItemSelected();
    ASSERT_EQ(Calls("ResetItemSelected").size(), 1u);
    const auto selected = Calls("SetItemSelected");
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0].Arg(0).GetInt(), 1);
    const auto costume = Calls("SetSelectCostumeItem");
    ASSERT_EQ(costume.size(), 1u);
    EXPECT_EQ(costume[0].Arg(0).GetInt(), 16) << "the classify row's part code";
    EXPECT_EQ(costume[0].Arg(1).GetStringW(), L"650");
    // Searches the calls for kind 2 with look 33 instead of counting them, so marks sent for other
    // kinds do not matter.
    bool found = false;
    for (const auto& call : Calls("SetSelectFashionItem"))
        found = found || (call.Arg(0).GetInt() == 2 && call.Arg(1).GetStringW() == L"33");
    EXPECT_TRUE(found);
}

TEST_F(CashShopTryOn, TheClassDropdownSwapsFourAndFive) {
    CGeneral& general = CGeneral::GetInstance();
    // The mask lives in a single shared object, so its value is kept and put back at the end for
    // the tests that follow.
    const std::uint32_t saved = general.m_dwOpenClassMask;
    // Bit n stands for class n. 0x7FE sets bits 1 to 10, and clearing bit 7 leaves 0x77E, which is
    // nine classes.
    general.m_dwOpenClassMask = 0x7FEu & ~(1u << 7);  // classes 1 to 10 but 7
    ASSERT_NO_FATAL_FAILURE(Bind());
    shop->SetClassDropdown();
    // Entry 0 comes first and belongs to no bit of the mask. With the nine open classes it makes
    // ten entries, the same number as the labels sent to the movie. 5 stands before 4, and the
    // closed class 7 leaves no gap.
    EXPECT_EQ(shop->GetClassFilterEntries(), (std::vector<int>{0, 1, 2, 3, 5, 4, 6, 8, 9, 10}));
    const auto labels = Calls("SetClassDropdown");
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.back().args.size(), 10u);
    general.m_dwOpenClassMask = saved;
}

}  // namespace cash_shop_try_on_lists_test

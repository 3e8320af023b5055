// The costume answers as the play scene leaves them: a dye on the dye window,
// the mileage and the wearer's worn material; the character jump's box and
// the request its answer sends; the extraction's reward; new gestures and
// equalizers; the gesture slots.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GamePlugin/AppearanceJournal.h"
#include "GamePlugin/CItem.h"
#include "GamePlugin/GamePlugin.h"
#include "Network/Records/ItemRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "PlayMessagesFixture.h"
#include "Table/Rows/TB_COSTUME_EXTRACTION.h"
#include "Table/Rows/TB_DYE.h"
#include "Table/Rows/TB_EQUALIZER_INFO.h"
#include "Table/Rows/TB_GESTURE.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "UI/Dialog/Items/CostumeDyeDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Items/EqualizerDialog_cl.h"
#include "UI/Dialog/Craft/ExtractionDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Quest/RewardPopupDialog_cl.h"
#include "UI/Dialog/Skills/SkillDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UiMovie/UiMovieJournal.h"

namespace costume_messages_test {

namespace costumetest {

using playmsgtest::ChatLine;
using playmsgtest::kMe;
using playmsgtest::kOther;

// Worn items: a dyeable coat of part 11 (item slot 2), a dyeable piece of
// part 1 (the weapon's slot 0) and one of part 131 (no item slot), both
// outside the dyed slots, a coat that may not be dyed.
constexpr std::uint32_t kCoat = 6011;
constexpr std::uint32_t kSlotOneItem = 6001;
constexpr std::uint32_t kSlotEighteenItem = 6018;
constexpr std::uint32_t kPlainCoat = 6012;
constexpr std::uint16_t kRedDye = 3;
// The two 32-bit halves are both non-zero and differ, so a serial cut to 32 bits or read with its
// halves swapped would no longer match.
constexpr std::int64_t kSerial = 0x0000123400005678ll;

// Both sorts of row carry useKind 17, so useValue alone separates a dyeable item (1) from one that
// may not be dyed (0). Script 1 is the row SetUp loads, and its marked text is the name the dye
// box is expected to show.
TB_ITEM DyeItem(std::uint32_t id, std::uint32_t classify, bool dyeable) {
    TB_ITEM r{};
    r.key = id;
    r.classifyId = classify;
    r.useKind = 17;
    r.useValue = dyeable ? 1 : 0;
    r.scriptId = 1;
    return r;
}
// An item reaches its part in two steps: its classifyId names one of these rows, and equipSlot
// holds the part. Item 6018 has classify 18, whose row says 131, so a test would notice if the
// classify id itself were taken for the part.
TB_ITEM_CLASSIFY SlotClassify(std::uint32_t id, std::uint8_t slot) {
    TB_ITEM_CLASSIFY r{};
    r.key = id;
    r.equipSlot = slot;
    return r;
}
// The boxes share one title, one body and one button, so the tests tell them apart by key and not
// by text.
TB_UI_POPUP Popup(std::uint32_t key, std::uint8_t time = 0) {
    TB_UI_POPUP popup{};
    popup.key = key;
    popup.bodyTextId = 7100;
    popup.titleTextId = 7101;
    popup.buttonCount = 1;
    popup.buttonTextId[0] = 1;
    popup.time = time;
    return popup;
}
// The write order and the field widths are the message layout: 8 bytes of serial, then five fields
// of 4 bytes, 28 bytes in all. Result 0 is an accepted dye and the tests use 7 for a refused one;
// dye 0 takes the colour off.
XPacket Dye(std::int64_t serial, std::uint32_t character, std::uint32_t item, std::uint32_t dye,
            std::uint32_t mileage, std::int32_t result) {
    XPacket m(24, 54);
    m.Write<std::int64_t>(serial);
    m.Write<std::uint32_t>(character);
    m.Write<std::uint32_t>(item);
    m.Write<std::uint32_t>(dye);
    m.Write<std::uint32_t>(mileage);
    m.Write<std::int32_t>(result);
    return m;
}

// Gives each test the in-game panel, the dye window, a second player and a small set of table
// rows. A test wears or places items, delivers a message, then reads the result from the player,
// the windows and the two journals.
class CostumeMessages : public playmsgtest::PlayMessagesTest {
protected:
    void SetUp() override {
        // The base set-up has to run first, because the panel and the players used below come from
        // it. A failed ASSERT here keeps the test body from running with null pointers.
        PlayMessagesTest::SetUp();
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        dyeWindow = panel->GetDialogAs<CostumeDyeDialog_cl>(CostumeDyeDialog_cl::kWindowIndex);
        ASSERT_NE(dyeWindow, nullptr);
        qmtest::LoadTableRows<TB_ITEM>({DyeItem(kCoat, 11, true), DyeItem(kSlotOneItem, 1, true),
                                        DyeItem(kSlotEighteenItem, 18, true), DyeItem(kPlainCoat, 11, false)});
        // Part 11 is the coat's, while parts 1 and 131 serve the cases in which a dye must leave
        // the materials alone.
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({SlotClassify(11, 11), SlotClassify(1, 1), SlotClassify(18, 131)});
        TB_ITEM_SCRIPT script{};
        script.key = 1;
        script.markedText = L"Winter coat";
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({script});
        TB_DYE red{};
        red.key = kRedDye;
        red.iconName = L"Dye_Red";
        red.secondIconName = L"Dye_Red_S";
        // Three different channel values make their order visible: 0x12, 0x34 and 0x56 pack to
        // 0x123456, the 1193046 that the own-dye test expects in ChangeDyeInfo.
        red.red = 0x12;
        red.green = 0x34;
        red.blue = 0x56;
        red.materialName = L"MT_Red";
        qmtest::LoadTableRows<TB_DYE>({red});
        // The {0} in text 7100 takes the item's name, which turns "Box {0}" into "Box Winter
        // coat". Texts 2167 and 2168 do the same for the names 7201 and 7202.
        qmtest::LoadTableRows<TB_UI_STRING>(
            {uitest::TextRow(1, L"Confirm"), uitest::TextRow(7100, L"Box {0}"), uitest::TextRow(7101, L"Title"),
             uitest::TextRow(2167, L"Gesture {0} learned"), uitest::TextRow(2168, L"Equalizer {0} learned"),
             uitest::TextRow(7201, L"Bow"), uitest::TextRow(7202, L"Drums")});
        qmtest::LoadTableRows<TB_UI_POPUP>({Popup(58902), Popup(20020), Popup(52088, 30)});
        other = AddPlayer(kOther, L"Rival", hkvVec3(-260.0f, 130.0f, 4.0f));
        ASSERT_NE(other, nullptr);
        // Clearing comes last so that nothing recorded during set-up is left in the lists, which
        // the tests compare for exact equality.
        AppearanceJournal::Enable(true);
        AppearanceJournal::Clear();
        UiMovie::ClearJournal();
    }
    // The journal is switched off and the item, classify, script and dye rows are emptied before
    // the base tears down, so that they do not reach the next test.
    void TearDown() override {
        AppearanceJournal::Enable(false);
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
        qmtest::LoadTableRows<TB_DYE>({});
        PlayMessagesTest::TearDown();
    }
    // Brings a dialog to the loaded state without a real movie file. The dialog may already be
    // loaded, in which case a false answer from LoadDialogSubMovies is accepted.
    void BindMovie(int index, const char* loadCall) {
        ASSERT_TRUE(panel->LoadDialogSubMovies(index) || panel->GetDialog(index)->IsLoaded());
        VScaleformMovieInstance* movie = panel->GetMovieInstance();
        ASSERT_NE(movie, nullptr);
        // Plays the movie's part: it reports its load call and hands over a fresh clip under the
        // root. The dialog has to count as loaded right after this, which the last check confirms.
        UiMovie::FireExternalInterface(movie, loadCall, {UiMovie::AddClip(UiMovie::Root(movie), loadCall)});
        ASSERT_TRUE(panel->GetDialog(index)->IsLoaded());
    }
    static CItem* Wear(CPlayer& player, std::uint32_t id, int slot, std::int64_t serial) {
        auto item = std::make_unique<CItem>(id, slot);
        item->SetServerID(static_cast<std::uint64_t>(serial));
        // The plain pointer is taken before the move, since the unique_ptr is empty afterwards.
        // The player's equipment owns the item, so callers may read through the pointer but must
        // not delete it.
        CItem* placed = item.get();
        player.GetEquip()->AdoptEquipItem(slot, std::move(item));
        return placed;
    }
    // The calls of a movie function, from the function's name on.
    static std::vector<std::string> CallLines(const char* function) {
        // Cutting each entry at the function's name drops the clip path in front of it, so
        // expected lines do not depend on where the clip hangs.
        std::vector<std::string> out;
        for (const auto& entry : UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, function))
            out.push_back(entry.text.substr(entry.text.find(function)));
        return out;
    }
    static MessageBoxDialog_cl* Box() { return UIManager::GetInstance().GetMessageBox(); }
    static std::string LastBoxCall() {
        const auto calls = UiMovie::Calls(uitest::MessageBoxHostMovie(), "OpenMessageBox");
        // The newest call is at the back. With no call yet the result is an empty string, so a
        // search in it fails as a normal expectation instead of reading past an empty list.
        return calls.empty() ? std::string() : calls.back().text;
    }

    // These pointers are borrowed from the panel and the scene; the fixture does not delete them.
    InGamePanel_cl* panel = nullptr;
    CostumeDyeDialog_cl* dyeWindow = nullptr;
    CPlayer* other = nullptr;
};

// ---- dye ------------------------------------------------------------------------------------

TEST_F(CostumeMessages, TheOwnDyeUpdatesMileageWindowBoxAndTheWornCoat) {
    BindMovie(CostumeDyeDialog_cl::kWindowIndex, "onLoadDye");
    dyeWindow->Open(nullptr);
    ASSERT_TRUE(dyeWindow->IsVisible());
    // The window is marked as waiting by hand, as no request is sent here; the answer must clear
    // the mark.
    dyeWindow->SetRequestPending(true);
    // The coat's part 11 is worn in item slot 2.
    CItem* coat = Wear(me(), kCoat, 2, kSerial);
    Deliver(Dye(kSerial, kMe, kCoat, kRedDye, 480, 0));
    EXPECT_EQ(me().GetCashMileage(CMyPlayer::kDyeMileage), 480);
    // The journal is not cleared after the window opens, so a list of exactly one line also proves
    // that neither loading nor opening wrote the mileage.
    EXPECT_EQ(CallLines("SetDyeMileageInfo"), std::vector<std::string>{"SetDyeMileageInfo(480, 0)"});
    // The serial travels as a decimal string, which keeps all 64 bits. The flag true says a colour
    // is set, and both icon names have gained ".png" on the way from the dye row.
    EXPECT_EQ(CallLines("ChangeDyeInfo"),
              std::vector<std::string>{"ChangeDyeInfo(L\"" + std::to_string(kSerial) + "\"" +
                                       ", true, 1193046, L\"Dye_Red.png\", L\"Dye_Red_S.png\")"});
    EXPECT_FALSE(dyeWindow->IsRequestPending());
    EXPECT_TRUE(Box()->IsMessageBoxOpen(58902));
    EXPECT_NE(LastBoxCall().find("Box Winter coat"), std::string::npos) << LastBoxCall();
    // Two separate effects are checked: the material shown in slot 2 and the dye id stored in the
    // worn item itself.
    EXPECT_EQ(me().GetChangedMaterial(2), "MT_Red");
    EXPECT_EQ(coat->GetDyeID(), kRedDye);
}

// The own answer writes the new dye into the record of its serial, a bag
// piece or a worn one, before the window reads it; a refused answer writes
// nothing.
TEST_F(CostumeMessages, TheOwnDyeIsWrittenIntoTheRecordOfItsSerial) {
    auto* inventory = panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
    auto* equipment = panel->GetDialogAs<EquipmentDialog_cl>(EquipmentDialog_cl::kWindowIndex);
    ASSERT_TRUE(inventory && equipment);
    // Both pieces start with dye 1, which differs from the red dye 3 and from 0. An untouched
    // record can therefore be told from a written one and from a cleared one.
    const auto piece = [](std::int64_t serial) {
        STItemInfo item;
        item.itemId = static_cast<std::int32_t>(kCoat);
        item.serial = serial;
        item.count = 1;
        item.dyeId = 1;
        return item;
    };
    // The pieces share one item id and differ in serial, so a lookup by item id could hit the
    // wrong record.
    constexpr std::int64_t kBagSerial = kSerial + 20, kWornSerial = kSerial + 21;
    struct Case {
        const char* name;
        std::int64_t serial;
        std::int32_t result;
        std::uint32_t bagDye;
        std::uint32_t wornDye;
    };
    const Case cases[] = {
        {"a bag piece", kBagSerial, 0, kRedDye, 1},
        {"a worn piece", kWornSerial, 0, 1, kRedDye},
        {"a refused dye of the bag piece", kBagSerial, 7, 1, 1},
        {"a refused dye of the worn piece", kWornSerial, 7, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both pieces are put back in every round, which resets their dye to 1. Otherwise the red
        // dye from the first two cases would still be there when the refused ones are checked.
        ASSERT_TRUE(inventory->SetSlotItem(2, 3, piece(kBagSerial)));
        ASSERT_TRUE(equipment->SetItem(0, 3, piece(kWornSerial)));
        Deliver(Dye(c.serial, kMe, kCoat, kRedDye, 480, c.result));
        const VUserInterfaceItem* bag = inventory->FindSlotByServerID(kBagSerial);
        const VUserInterfaceItem* worn = equipment->FindSlotByServerID(kWornSerial);
        ASSERT_TRUE(bag && worn);
        EXPECT_EQ(bag->GetItemData().dyeId, c.bagDye);
        EXPECT_EQ(worn->GetItemData().dyeId, c.wornDye);
    }
    // The server's later item update (8, 21) of that slot still replaces
    // what the dye wrote: the red bag piece comes back with dye 1.
    ASSERT_TRUE(inventory->SetSlotItem(2, 3, piece(kBagSerial)));
    Deliver(Dye(kBagSerial, kMe, kCoat, kRedDye, 480, 0));
    // Without this step the last check could pass for the wrong reason: dye 1 after the update
    // means something only if the record held 3 before it.
    ASSERT_EQ(inventory->FindSlotByServerID(kBagSerial)->GetItemData().dyeId, kRedDye);
    XPacket update(8, 21);
    STItemInfoList list;
    // The position names the same bag 2 and slot 3 as SetSlotItem above, so the update lands on
    // the piece that was just dyed.
    list.items = {STItemSlotInfo{STItemPos{2, 3}, piece(kBagSerial)}};
    Wire::WriteRecord(update, list);
    Deliver(update);
    EXPECT_EQ(inventory->FindSlotByServerID(kBagSerial)->GetItemData().dyeId, 1u);
}

TEST_F(CostumeMessages, AnotherPlayersDyeChangesOnlyItsWornMaterial) {
    CItem* coat = Wear(*other, kCoat, 2, kSerial);
    // My own coat has the same item id and slot but the next serial. It must stay as it is, which
    // shows that the message's character decides who is changed.
    Wear(me(), kCoat, 2, kSerial + 1);
    dyeWindow->SetRequestPending(true);
    // The starting mileage of 90 differs from the 480 in the message, so taking over a value meant
    // for someone else would show.
    me().SetCashMileage(CMyPlayer::kDyeMileage, 90);
    Deliver(Dye(kSerial, kOther, kCoat, kRedDye, 480, 0));
    EXPECT_EQ(other->GetChangedMaterial(2), "MT_Red");
    EXPECT_EQ(coat->GetDyeID(), kRedDye);
    EXPECT_EQ(me().GetChangedMaterial(2), "");
    EXPECT_EQ(me().GetCashMileage(CMyPlayer::kDyeMileage), 90);
    EXPECT_TRUE(dyeWindow->IsRequestPending());
    EXPECT_FALSE(Box()->IsMessageBoxOpen(58902));
}

TEST_F(CostumeMessages, RemovingTheDyePutsMaterialsBackWithNoColour) {
    BindMovie(CostumeDyeDialog_cl::kWindowIndex, "onLoadDye");
    dyeWindow->Open(nullptr);
    Wear(me(), kCoat, 2, kSerial);
    // Dye 0 has no row in the dye table. It still counts as an accepted answer: the material
    // becomes "materials", and the window gets false, colour 0 and empty icon names.
    Deliver(Dye(kSerial, kMe, kCoat, 0, 480, 0));
    EXPECT_EQ(me().GetChangedMaterial(2), "materials");
    EXPECT_EQ(CallLines("ChangeDyeInfo"),
              std::vector<std::string>{"ChangeDyeInfo(L\"" + std::to_string(kSerial) + "\", false, 0, L\"\", L\"\")"});
    EXPECT_TRUE(CallLines("SetDyeTargetInfo").empty()) << "another item is selected";
}

TEST_F(CostumeMessages, ADyeOutsideTheDyedSlotsOrRefusedChangesNoMaterial) {
    struct Case {
        const char* name;
        std::uint32_t item;
        int slot;
        std::int64_t wornSerial;
        std::int32_t result;
    };
    const Case cases[] = {
        {"part 1, the weapon's slot 0", kSlotOneItem, 0, kSerial, 0},
        {"part 131, worn in no item slot", kSlotEighteenItem, 2, kSerial, 0},
        {"an item that may not be dyed", kPlainCoat, 2, kSerial, 0},
        {"another item worn in the slot", kCoat, 2, kSerial + 9, 0},
        {"a refused dye", kCoat, 2, kSerial, 7},
    };
    // The loop takes each case by reference because the wearer's id is worked out from its
    // address: &c - cases is the index, so the first case gets kOther + 1 and the fifth kOther +
    // 5. A copy would not lie inside the array.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new wearer for each case keeps a material or an item of an earlier case out of the
        // next one.
        CPlayer* wearer = AddPlayer(kOther + 1 + static_cast<std::uint32_t>(&c - cases), L"Wearer",
                                    hkvVec3(40.0f, 60.0f, 0.0f));
        ASSERT_NE(wearer, nullptr);
        Wear(*wearer, c.item, c.slot, c.wornSerial);
        // Cleared after the item is put on, so that the lines looked at below come from the
        // message alone.
        AppearanceJournal::Clear();
        Deliver(Dye(kSerial, wearer->GetID(), c.item, kRedDye, 1, c.result));
        EXPECT_EQ(wearer->GetChangedMaterial(c.slot), "");
        // GetChangedMaterial looks at the one slot of the case. The journal is searched as well,
        // to catch a material change in any other slot.
        for (const std::string& line : AppearanceJournal::Lines())
            EXPECT_EQ(line.find("ChangeMaterial"), std::string::npos) << line;
    }
    EXPECT_FALSE(Box()->IsMessageBoxOpen(58902));
}

// ---- character jump ----------------------------------------------------------------------------

TEST_F(CostumeMessages, AJumpErrorShowsItsBox) {
    XPacket m(24, 64);
    // A value other than 0 is itself the key of the box to open, here 20020. The value 0 opens box
    // 52088 instead, as the next test shows.
    m.Write<std::int32_t>(20020);
    Deliver(m);
    EXPECT_TRUE(Box()->IsMessageBoxOpen(20020));
    EXPECT_FALSE(Box()->IsMessageBoxOpen(52088));
}

TEST_F(CostumeMessages, TheJumpBoxSendsTheServerChangeOnlyOnAnswer5) {
    // This is a reference to the socket's own list, so requests sent later appear in it, and
    // clearing it at the start of a round empties the real list.
    auto& sent = CPacketParser::GetInstance().GetSocket().m_SentRequests;
    for (const int answer : {0, 5}) {
        SCOPED_TRACE(answer);
        sent.clear();
        me().SetUIInputLock(false);  // a window holds the input
        me().RemoveInputLock(CMyPlayer::eInputLock_ServerMove);
        // Without this the second round would find two ShowScreenFocusing lines and the comparison
        // with a single line would fail.
        AppearanceJournal::Clear();
        XPacket m(24, 64);
        m.Write<std::int32_t>(0);
        Deliver(m);
        EXPECT_EQ(me().GetInputLock() & CMyPlayer::eInputLock_UI, 0u) << "released";
        EXPECT_EQ(VGamePlugInSceneManager::GetInstance().GetScreenFocusingState(), 1);
        EXPECT_EQ(AppearanceJournal::LinesStartingWith("ShowScreenFocusing"),
                  std::vector<std::string>{"ShowScreenFocusing 1 1"});
        ASSERT_TRUE(Box()->IsMessageBoxOpen(52088));
        // The request belongs to the answer and not to the message: delivering the message just
        // opens the box, and answer 5 then sets the server-move lock and sends one request (3,
        // 96).
        EXPECT_TRUE(uitest::AnswerBox(52088, answer));
        if (answer == 5) {
            EXPECT_NE(me().GetInputLock() & CMyPlayer::eInputLock_ServerMove, 0u);
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0], (std::pair<std::uint8_t, std::uint8_t>{3, 96}));
        } else {
            EXPECT_EQ(me().GetInputLock(), 0u) << "the lock stays released";
            EXPECT_TRUE(sent.empty());
        }
    }
    // The last round, with answer 5, leaves this lock set, so it is taken off again.
    me().RemoveInputLock(CMyPlayer::eInputLock_ServerMove);
}

// ---- costume extraction ----------------------------------------------------------------------------

// The two extracted items of the reward tests: a cape (script 2) each.
void AddExtractedItemRows() {
    // LoadTableRows replaces the whole table, so the present rows are copied, extended and loaded
    // again. Loading the two new rows alone would drop the coats from SetUp.
    std::vector<TB_ITEM> items(CTableManager::GetTable<TB_ITEM>().begin(), CTableManager::GetTable<TB_ITEM>().end());
    for (std::uint32_t id : {9301u, 9302u}) {
        TB_ITEM row{};
        row.key = id;
        row.scriptId = 2;
        items.push_back(row);
    }
    qmtest::LoadTableRows<TB_ITEM>(items);
    std::vector<TB_ITEM_SCRIPT> scripts(CTableManager::GetTable<TB_ITEM_SCRIPT>().begin(),
                                        CTableManager::GetTable<TB_ITEM_SCRIPT>().end());
    TB_ITEM_SCRIPT cape{};
    cape.key = 2;
    cape.iconName = L"Icon/Cape";
    cape.markedText = L"Cape";
    scripts.push_back(cape);
    qmtest::LoadTableRows<TB_ITEM_SCRIPT>(scripts);
}
// Builds the line expected for one reward. For item 9302, count 1 and suffix " +2" it starts with
// SetList(L"Cape +2", 1 and ends with 9302; an item without an extra passes an empty suffix.
std::string CapeLine(std::uint32_t id, int count, const char* suffix) {
    return std::string("SetList(L\"Cape") + suffix + "\", " + std::to_string(count) +
           ", \"Icon/Cape.png\", L\"Icon/Item/System/slot_mask_0.png\", 0, " + std::to_string(id) + ")";
}

TEST_F(CostumeMessages, AnExtractionEmptiesTheSlotsAndShowsItsReward) {
    auto* extraction = panel->GetDialogAs<ExtractionDialog_cl>(ExtractionDialog_cl::kWindowIndex);
    auto* popup = panel->GetDialogAs<RewardPopupDialog_cl>(RewardPopupDialog_cl::kWindowIndex);
    ASSERT_TRUE(extraction && popup);
    AddExtractedItemRows();
    // With the movie loaded before the message arrives, the popup can show the list at once. The
    // test after this one covers the other order.
    BindMovie(RewardPopupDialog_cl::kWindowIndex, "onLoadRewardwindow");
    // A costume that can be extracted in slot 0 and a second piece beside
    // it, placed from the costume bag.
    std::vector<TB_ITEM> items(CTableManager::GetTable<TB_ITEM>().begin(), CTableManager::GetTable<TB_ITEM>().end());
    for (std::uint32_t id : {9310u, 9311u}) {
        TB_ITEM cape{};
        cape.key = id;
        cape.classifyId = 11;
        cape.scriptId = 2;
        // Only 9310 points at an extraction row; 9311 has 0 and goes into the second slot as the
        // piece beside it.
        cape.extractionId = id == 9310 ? 600 : 0;
        items.push_back(cape);
    }
    qmtest::LoadTableRows<TB_ITEM>(items);
    TB_COSTUME_EXTRACTION extractionRow{};
    extractionRow.key = 600;
    qmtest::LoadTableRows<TB_COSTUME_EXTRACTION>({extractionRow});
    auto* inventory = panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
    ASSERT_NE(inventory, nullptr);
    for (int i = 0; i < 2; ++i) {
        STItemInfo piece;
        piece.itemId = 9310 + i;
        piece.serial = 100 + i;
        piece.count = 1;
        // The piece must lie in the costume bag first, because PlaceItem is given the inventory's
        // slot. Serials 100 and 101 then serve to recognise what each extraction slot holds.
        ASSERT_TRUE(inventory->SetSlotItem(ExtractionDialog_cl::kCostumeBag, i, piece));
        extraction->PlaceItem(*inventory->GetSlot(ExtractionDialog_cl::kCostumeBag, i), i);
        ASSERT_EQ(extraction->GetSlot(i), 100 + i);
    }
    XPacket m(24, 65);
    // This count has to match the number of items written below.
    m.Write<std::uint8_t>(2);
    for (const STRewardItem& item : {STRewardItem{9301, 3, 0}, STRewardItem{9302, 1, 2}}) {
        m.Write<std::uint32_t>(item.itemId);
        m.Write<std::uint16_t>(item.count);
        m.Write<std::uint8_t>(item.kind);
    }
    // One item takes 4 + 2 + 1 = 7 bytes, so the whole message has 1 + 14 = 15. The 11 bytes here
    // hold the first item complete and 3 bytes of the second; even the complete one must not be
    // applied.
    Deliver(m, 1 + 7 + 3);  // cut short: nothing
    EXPECT_EQ(extraction->GetSlot(0), 100);
    Deliver(m);
    for (int i = 0; i < ExtractionDialog_cl::kSlots; ++i) EXPECT_EQ(extraction->GetSlot(i), 0);
    // Exactly two lines are expected over both deliveries, so this also shows that the short
    // message listed nothing.
    EXPECT_EQ(CallLines("SetList"), (std::vector<std::string>{CapeLine(9301, 3, ""), CapeLine(9302, 1, " +2")}))
        << "each item with its extra";
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_FALSE(popup->HasPendingReward());
}

TEST_F(CostumeMessages, AnExtractionRewardWaitsForThePopupsMovieAndShowsOnceLoaded) {
    auto* popup = panel->GetDialogAs<RewardPopupDialog_cl>(RewardPopupDialog_cl::kWindowIndex);
    ASSERT_NE(popup, nullptr);
    // The test depends on the movie not being loaded yet; otherwise the reward would be shown
    // straight away and nothing would wait.
    ASSERT_FALSE(popup->IsLoaded());
    AddExtractedItemRows();
    XPacket m(24, 65);
    m.Write<std::uint8_t>(1);
    m.Write<std::uint32_t>(9301);
    m.Write<std::uint16_t>(3);
    m.Write<std::uint8_t>(0);
    Deliver(m);
    EXPECT_TRUE(CallLines("SetList").empty());
    // Until the movie is there, the popup keeps the reward's kind and its items. Once the list has
    // been shown, the kind goes back to -1 and the items are gone.
    EXPECT_EQ(popup->GetRewardKind(), 5);
    EXPECT_EQ(popup->GetPendingItems().size(), 1u);
    // The movie the toggle asked for arrives; the next frame shows the list.
    BindMovie(RewardPopupDialog_cl::kWindowIndex, "onLoadRewardwindow");
    popup->Update(0.0f);
    EXPECT_EQ(CallLines("SetList"), std::vector<std::string>{CapeLine(9301, 3, "")});
    EXPECT_EQ(CallLines("CompleteList").size(), 1u);
    EXPECT_EQ(popup->GetRewardKind(), -1);
    EXPECT_TRUE(popup->GetPendingItems().empty());
}

// ---- motions and gesture slots ----------------------------------------------------------------------

TEST_F(CostumeMessages, AnAddedMotionWritesItsLineEachTimeAndIsOwnedOnce) {
    auto* skills = panel->GetDialogAs<SkillDialog_cl>(SkillDialog_cl::kWindowIndex);
    auto* equalizers = panel->GetDialogAs<EqualizerDialog_cl>(EqualizerDialog_cl::kWindowIndex);
    ASSERT_TRUE(skills && equalizers);
    TB_GESTURE gesture{};
    gesture.key = 41;
    gesture.nameTextId = 7201;
    // 7202 is also the id of the text "Drums", so a gesture named from the wrong field would read
    // "Drums" and not "Bow".
    gesture.globalCoolTimeMs = 7202;  // the global cool-down, never the name
    qmtest::LoadTableRows<TB_GESTURE>({gesture});
    TB_EQUALIZER_INFO equalizer{};
    equalizer.key = 51;
    equalizer.sortKey = 7203;  // sorts the window's lists, names nothing
    equalizer.nameTextId = 7202;
    equalizer.descriptionTextId = 7204;
    qmtest::LoadTableRows<TB_EQUALIZER_INFO>({equalizer});
    const auto add = [](std::uint8_t kind, std::uint32_t id) {
        XPacket m(24, 66);
        m.Write<std::uint8_t>(kind);
        m.Write<std::uint32_t>(id);
        return m;
    };
    Deliver(add(1, 41));
    // The same gesture arrives twice on purpose: the chat line and the list refresh are expected
    // both times, which gives the two refreshes checked below.
    Deliver(add(1, 41));
    Deliver(add(2, 51));
    Deliver(add(3, 61));  // another kind: nothing
    EXPECT_EQ(Lines(), (std::vector<ChatLine>{{7, 4, L"Gesture Bow learned"},
                                              {7, 4, L"Gesture Bow learned"},
                                              {7, 4, L"Equalizer Drums learned"}}));
    EXPECT_TRUE(me().HasGesture(41));
    EXPECT_TRUE(me().HasEqualizer(51));
    // Id 61 came with kind 3, so it must be found in neither collection.
    EXPECT_FALSE(me().HasGesture(61));
    EXPECT_FALSE(me().HasEqualizer(61));
    EXPECT_EQ(skills->GetMotionListRefreshes(), 2);
    EXPECT_EQ(equalizers->GetRefreshCount(), 1);
    // The fixture's TearDown does not empty these two tables, so the test does it here.
    qmtest::LoadTableRows<TB_GESTURE>({});
    qmtest::LoadTableRows<TB_EQUALIZER_INFO>({});
}

TEST_F(CostumeMessages, TheGestureSlotsReachTheSkillWindow) {
    auto* skills = panel->GetDialogAs<SkillDialog_cl>(SkillDialog_cl::kWindowIndex);
    ASSERT_NE(skills, nullptr);
    XPacket m(24, 67);
    // The values 1 and 6 differ, so mixing up the expansions with the open slots would fail the
    // checks. The first field is one byte wide and the second four.
    m.Write<std::uint8_t>(1);
    m.Write<std::uint32_t>(6);
    Deliver(m);
    EXPECT_EQ(skills->GetSocialExpansions(), 1);
    EXPECT_EQ(skills->GetSocialOpenSlots(), 6);
    EXPECT_TRUE(uitest::LogHas("receive_eSUB_CMD_ITEM_ADD_SLOT_GESTURE"));
}

}  // namespace costumetest

}  // namespace costume_messages_test

// The costume dye window: the pieces it lists and locks, the dye types and
// lists a piece offers, the costs it shows, the request as the server
// receives it, and the preview character it dresses and turns.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Engine/VInputCallbacks.h"
#include "Engine/VInputManager.h"
#include "GamePlugin/CItem.h"
#include "LoopbackServer.h"
#include "Network/CPacketParser.h"
#include "PlayMessagesFixture.h"
#include "Support/ParserSocket.h"
#include "Support/TableRows.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_COMMON.h"
#include "Table/Rows/TB_DYE.h"
#include "Table/Rows/TB_DYE_INFO.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "UI/Dialog/Items/CostumeDyeDialog_cl.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/MoverPreviewComponent.h"
#include "UI/Framework/UIManager.h"
#include "System/UiScript.h"
#include "UiMovie/UiMovieJournal.h"
#include "Win32/Window.h"

namespace costume_dye_window_test {
namespace {

using playmsgtest::PlayMessagesTest;
using qmloop::Bytes;

constexpr std::uint32_t kCoat = 6101;        // dye info 1: colours and dyes
constexpr std::uint32_t kHat = 6102;         // dye info 2: colours only
constexpr std::uint32_t kGloves = 6103;      // dye info 3: neither
constexpr std::uint32_t kOtherClass = 6104;  // class 5 only
constexpr std::uint32_t kCape = 6105;        // covers part 12 as well
// Tickets are ordinary stackable items: their rows have no dye use, so they can lie in the bag
// beside the pieces without being listed.
constexpr std::uint32_t kColourTicket = 6190, kDyeTicket = 6191;
constexpr std::uint16_t kRed = 1, kBlue = 2, kGold = 3, kSilver = 4;  // gold and silver are special

// A dye of 0 means an undyed piece. The serial, not the item id, is what the dye window selects
// and lists by.
STItemInfo Piece(std::uint32_t id, std::int64_t serial, std::uint32_t dye = 0) {
    STItemInfo item;
    item.itemId = static_cast<std::int32_t>(id);
    item.serial = serial;
    item.count = 1;
    item.dyeId = dye;
    return item;
}

// Runs the dye window against small fixture tables and a loopback server, so a test can check both
// what the window shows and the exact bytes it sends.
class CostumeDyeWindow : public PlayMessagesTest {
protected:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        inventory = panel->GetDialogAs<InventoryDialog_cl>(0);
        dye = panel->GetDialogAs<CostumeDyeDialog_cl>(99);
        ASSERT_TRUE(inventory && dye);
        // useKind 17 together with useValue links a piece to its dye info row. An itemClass of 0
        // fits every class, and the slot mask names further parts the piece covers.
        auto item = [](std::uint32_t key, std::uint32_t info, std::uint8_t onlyClass = 0) {
            TB_ITEM r{};
            r.key = key;
            r.classifyId = 11;
            r.stackLimit = 1;
            r.scriptId = key;
            r.useKind = 17;
            r.useValue = info;
            r.itemClass = onlyClass;
            r.slotMask = L"00";
            return r;
        };
        TB_ITEM cape = item(kCape, 1);
        // The character at index 1 of the mask stands for the part after 11, so the cape also
        // covers part 12.
        cape.slotMask = L"01";
        TB_ITEM colourTicket = item(kColourTicket, 0), dyeTicket = item(kDyeTicket, 0);
        // Without a dye use, the tickets serve only as payment.
        colourTicket.useKind = dyeTicket.useKind = 0;
        colourTicket.stackLimit = dyeTicket.stackLimit = 99;
        qmtest::LoadTableRows<TB_ITEM>({item(kCoat, 1), item(kHat, 2), item(kGloves, 3), item(kOtherClass, 1, 5),
                                        cape, colourTicket, dyeTicket});
        TB_ITEM_CLASSIFY classify{};
        classify.key = 11;
        classify.equipSlot = 11;
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({classify});
        std::vector<TB_ITEM_SCRIPT> scripts;
        for (std::uint32_t key : {kCoat, kHat, kGloves, kOtherClass, kCape, kColourTicket, kDyeTicket}) {
            TB_ITEM_SCRIPT s{};
            s.key = key;
            s.iconName = L"Icon/" + std::to_wstring(key);
            s.markedText = L"Piece " + std::to_wstring(key);
            scripts.push_back(s);
        }
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>(scripts);
        // Each look is derived from the key, so a result can be traced to its dye: kRed gives the
        // material MT_1.
        auto dyeRow = [](std::uint16_t key, bool special) {
            TB_DYE r{};
            r.key = key;
            r.iconName = L"D" + std::to_wstring(key);
            r.secondIconName = L"S" + std::to_wstring(key);
            r.red = static_cast<std::uint8_t>(key);
            r.special = special ? 1 : 0;
            r.materialName = L"MT_" + std::to_wstring(key);
            return r;
        };
        qmtest::LoadTableRows<TB_DYE>({dyeRow(kRed, false), dyeRow(kBlue, false), dyeRow(kGold, true),
                                       dyeRow(kSilver, true)});
        // A colour change of the coat costs two colour tickets and a dye one dye ticket. The dye
        // list mixes the plain blue with the special gold and silver, so a test can see that the
        // special list filters by flag.
        TB_DYE_INFO full{};
        full.key = 1;
        full.colourTicketItemId = kColourTicket;
        full.colourTicketCount = 2;
        full.colourIds[0] = kRed;
        full.colourIds[1] = kBlue;
        full.dyeTicketItemId = kDyeTicket;
        full.dyeTicketCount = 1;
        full.dyeIds[0] = kGold;
        full.dyeIds[1] = kBlue;
        full.dyeIds[2] = kSilver;
        TB_DYE_INFO colours{};
        colours.key = 2;
        colours.colourTicketItemId = kColourTicket;
        colours.colourTicketCount = 1;
        colours.colourIds[0] = kRed;
        colours.colourIds[1] = kBlue;
        TB_DYE_INFO none{};
        // A row without tickets, colours or dyes: the gloves have dye info but nothing to offer.
        none.key = 3;
        qmtest::LoadTableRows<TB_DYE_INFO>({full, colours, none});
        // The price of one special dye in mileage: 100.
        TB_COMMON perDye{};
        perDye.key = 60002;
        perDye.value = 100.0f;
        qmtest::LoadTableRows<TB_COMMON>({perDye});
        std::vector<TB_UI_POPUP> popups;
        // Each box needs a popup row to open: 58900 confirms a colour, 58901 a dye and 58904 a
        // reset, while 58905 reports too few tickets.
        for (int id : {58900, 58901, 58904, 58905}) {
            TB_UI_POPUP popup{};
            popup.key = static_cast<std::uint16_t>(id);
            popup.titleTextId = 1;
            popup.bodyTextId = 1;
            popups.push_back(popup);
        }
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(1, L"Confirm"), uitest::TextRow(80000, L"Short"),
                                             uitest::TextRow(80001, L"{0} dyes")});
        inventory->ResetSlots();
        // The tests put pieces into bag 4 and loose tickets into bag 2, and the slots have to be
        // there before anything is placed.
        for (int bag : {2, 4, 13}) {
            inventory->GetBag(bag)->SetOpenSlots(0, 0, false);
            inventory->SetBagSlotInfo(bag, 4, 48);
        }
        // Class 3 may wear the items without a class but not kOtherClass, which is for class 5.
        me().SetClass(3);
        // The server has to listen before the parser's socket can connect to it.
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        VScaleformMovieInstance* movie = panel->GetMovieInstance();
        // Loading the dye movie also makes the window read the mileage price, so it comes after
        // the tables. A test that changes that row has to fire the event again.
        UiMovie::FireExternalInterface(movie, "onLoadDye", {UiMovie::AddClip(UiMovie::Root(movie), "Dye")});
        MoverPreviewComponent::ClearJournal();
        UiMovie::ClearJournal();
    }
    // The window is closed while the tables and the inventory are still in place, because closing
    // unlocks the listed pieces. The socket is reset before its server stops.
    void TearDown() override {
        if (dye->IsOpen()) dye->Close();
        for (int id : Box()->GetOpenBoxIds()) Box()->RemoveMessageBox(id);
        qmtest::ResetParserSocket();
        server.Stop();
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
        qmtest::LoadTableRows<TB_DYE>({});
        qmtest::LoadTableRows<TB_DYE_INFO>({});
        qmtest::LoadTableRows<TB_COMMON>({});
        PlayMessagesTest::TearDown();
    }
    static MessageBoxDialog_cl* Box() { return UIManager::GetInstance().GetMessageBox(); }
    // Returns the journaled calls of one function in order, with whatever stands before the
    // function name cut off.
    static std::vector<std::string> Calls(const char* function) {
        std::vector<std::string> out;
        for (const auto& entry : UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, function))
            out.push_back(entry.text.substr(entry.text.find(function)));
        return out;
    }
    // Gives an empty text when there was no call. A check that something is absent passes on an
    // empty text too, so pair it with one for something that must be there.
    static std::string Last(const char* function) {
        const auto calls = Calls(function);
        return calls.empty() ? std::string() : calls.back();
    }
    // Places the pieces in bag 4 from slot 0 upwards, before the window opens, because opening
    // builds the list. The journal is cleared afterwards, so a test that wants the list call has
    // to refresh the list itself.
    void OpenWith(std::vector<STItemInfo> pieces) {
        for (std::size_t i = 0; i < pieces.size(); ++i) inventory->SetSlotItem(4, static_cast<int>(i), pieces[i]);
        dye->Open(nullptr);
        dye->ProcessToggleReservation();
        UiMovie::ClearJournal();
    }
    // Waits up to three seconds for the first frame and returns the newest one received. With a
    // frame already there it does not wait for another, so a test's second request needs its own
    // wait beforehand. No frame at all gives an empty body, which fails the comparison.
    Bytes LastFrame() {
        (void)server.WaitForFrames(1, 3000);
        const auto& frames = server.GetFrames();
        return frames.empty() ? Bytes{} : frames.back().body;
    }

    qmloop::LoopbackServer server;
    InGamePanel_cl* panel = nullptr;
    InventoryDialog_cl* inventory = nullptr;
    CostumeDyeDialog_cl* dye = nullptr;
};

TEST_F(CostumeDyeWindow, ListsAndLocksThePiecesOfTheClassAndUnlocksExactlyThemOnClose) {
    // One piece for the player, one for another class and one ticket, in slots 0 to 2. Only the
    // first may be listed.
    OpenWith({Piece(kCoat, 501), Piece(kOtherClass, 502), Piece(kColourTicket, 503)});
    dye->RefreshCostumeList();
    EXPECT_EQ(dye->GetListedSerials(), (std::vector<std::uint64_t>{501})) << "another class's piece is not listed";
    EXPECT_TRUE(inventory->GetSlot(4, 0)->IsDisabled());
    EXPECT_FALSE(inventory->GetSlot(4, 1)->IsDisabled());
    // A lock the window did not set must survive its closing, so the window has to remember its
    // own pieces and not unlock the whole bag.
    inventory->GetSlot(4, 2)->SetDisabled(true);  // locked by someone else
    dye->Close();
    EXPECT_FALSE(inventory->GetSlot(4, 0)->IsDisabled());
    EXPECT_TRUE(inventory->GetSlot(4, 2)->IsDisabled()) << "only the listed pieces are unlocked";
    EXPECT_TRUE(dye->GetListedSerials().empty());
    dye->Open(nullptr);
    EXPECT_EQ(dye->GetListedSerials(), (std::vector<std::uint64_t>{501})) << "opening again relists";
    EXPECT_TRUE(inventory->GetSlot(4, 0)->IsDisabled());
}

TEST_F(CostumeDyeWindow, ThePanelsEscapeClosesTheDyeWindowAlone) {
    // The open dye window takes the key for itself: the inventory opened
    // beside it stays (the window stack would close both).
    VScaleformMovieInstance* movie = panel->GetMovieInstance();
    // The inventory's movie may already be loaded, in which case a further load need not succeed.
    ASSERT_TRUE(panel->LoadDialogSubMovies(0) || inventory->IsLoaded());
    UiMovie::FireExternalInterface(movie, "onLoadInven", {UiMovie::AddClip(UiMovie::Root(movie), "inventory")});
    // The inventory is opened first, so the dye window is the later of the two when escape is
    // pressed.
    ASSERT_TRUE(panel->Toggle(0, nullptr));
    ASSERT_TRUE(panel->Toggle(CostumeDyeDialog_cl::kWindowIndex, nullptr));
    ASSERT_TRUE(dye->IsOpen() && inventory->IsOpen());
    EXPECT_TRUE(panel->HandleEscape());
    EXPECT_FALSE(dye->IsOpen());
    EXPECT_TRUE(inventory->IsOpen());
    // TearDown closes only the dye window, so the inventory is closed here.
    if (inventory->IsOpen()) inventory->Close();
}

TEST_F(CostumeDyeWindow, WornPiecesOfAnyClassAreListedExceptOnPartTwentyFour) {
    auto* equipment = panel->GetDialogAs<EquipmentDialog_cl>(1);
    ASSERT_NE(equipment, nullptr);
    // Equipment slots are addressed by container and index, so both the list and the part have to
    // be translated before an item can be set.
    const int costume = EquipmentDialog_cl::ListToContainer(EquipmentDialog_cl::kCostumeList);
    // Part 11 holds the other class's piece, part 24 (the list's last index)
    // a coat.
    ASSERT_TRUE(equipment->SetItem(costume, EquipmentDialog_cl::GetCostumeIndexByPart(11, false),
                                   Piece(kOtherClass, 601)));
    ASSERT_TRUE(equipment->SetItem(costume, EquipmentDialog_cl::GetCostumeIndexByPart(24, false), Piece(kCoat, 602)));
    // The same kind of piece that is worn as 601 also lies in the bag as 603, so the two rules,
    // worn and carried, are compared on one item.
    OpenWith({Piece(kOtherClass, 603)});
    dye->RefreshCostumeList();
    EXPECT_EQ(dye->GetListedSerials(), (std::vector<std::uint64_t>{601}))
        << "worn, another class's piece is listed; in the bag it is not, nor the coat on part 24";
    const std::string list = Last("SetCostumeList");
    // Serials go to the movie as texts, not as numbers, hence the quotes in the expected call.
    EXPECT_NE(list.find("nSerial: L\"601\""), std::string::npos) << list;
    EXPECT_NE(list.find("bEquip: true"), std::string::npos) << list;
    EXPECT_EQ(list.find("602"), std::string::npos) << list;
    // The worn piece is locked in the equipment window, just as a carried one is in the bag.
    VUserInterfaceItem* worn = equipment->FindSlotByServerID(601);
    ASSERT_NE(worn, nullptr);
    EXPECT_TRUE(worn->IsDisabled());
    dye->Close();
    EXPECT_FALSE(worn->IsDisabled()) << "closing unlocks the worn piece";
    (void)equipment->RemoveItem(costume, EquipmentDialog_cl::GetCostumeIndexByPart(11, false));
    (void)equipment->RemoveItem(costume, EquipmentDialog_cl::GetCostumeIndexByPart(24, false));
}

TEST_F(CostumeDyeWindow, SelectingAPieceShowsItsTypesAndNeverItsOwnDye) {
    // One piece for each kind of offer: colours and dyes, colours only, and nothing. The coat
    // already has blue.
    OpenWith({Piece(kCoat, 501, kBlue), Piece(kHat, 502), Piece(kGloves, 503)});
    ASSERT_NE(dye->GetPreviewCharacter(), nullptr);
    struct Case {
        const char* name;
        const char* serial;
        // -2 is this test's own mark for leaving the type as the selection chose it. It is not
        // passed to the window.
        int askedType;
        int type;
        std::string listed;
        std::string absent;
    };
    // The coat offers red and blue but wears blue, so only id 1 is left. The hat is undyed and
    // offers both, and asking it for type 1 falls back to type 0. The gloves end at type -1 with
    // an empty array. The comma after each id keeps "nId: 1," from matching a longer number.
    const Case cases[] = {
        {"colours of the coat, its own blue left out", "501", -2, 0, "nId: 1,", "nId: 2,"},
        {"the hat has colours only: any type asked stays colour", "502", 1, 0, "nId: 2,", "nId: 3,"},
        {"the gloves offer nothing: an empty list", "503", -2, -1, "Array#", "nId"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiMovie::ClearJournal();
        dye->SelectCostume(c.serial);
        if (c.askedType != -2) dye->ChangeDyeType(c.askedType);
        EXPECT_EQ(dye->GetDyeType(), c.type);
        const std::string list = Last("SetDyeList");
        EXPECT_NE(list.find(c.listed), std::string::npos) << list;
        EXPECT_EQ(list.find(c.absent), std::string::npos) << list;
    }
    // The same serial again, 0 and an empty text select nothing.
    UiMovie::ClearJournal();
    // The gloves are still selected from the last case, so "503" repeats the selection. None of
    // the three texts may send a new list or drop the current one.
    for (const char* text : {"503", "0", ""}) dye->SelectCostume(text);
    EXPECT_TRUE(Calls("SetDyeList").empty());
    EXPECT_EQ(dye->GetSelectedSerial(), 503u);
    // Type -1: the dye button does nothing.
    dye->Dye(-1, kRed);
    EXPECT_FALSE(dye->IsRequestPending());
}

TEST_F(CostumeDyeWindow, TheSpecialListHoldsOnlyFlaggedDyesAndTheMileageDecides) {
    // The coat wears gold. Of its dyes gold, blue and silver, gold is its own and blue has no
    // special flag, which leaves silver.
    OpenWith({Piece(kCoat, 501, kGold)});
    dye->SelectCostume("501");
    // 250 mileage at 100 each pays for two dyes, and the remaining 50 does not count.
    me().SetCashMileage(CMyPlayer::kDyeMileage, 250);
    dye->ChangeDyeType(2);
    ASSERT_EQ(dye->GetDyeType(), 2) << "silver is a special dye other than the worn gold";
    const std::string list = Last("SetDyeList");
    EXPECT_NE(list.find("nId: 4,"), std::string::npos) << list;
    EXPECT_EQ(list.find("nId: 2,"), std::string::npos) << list;
    EXPECT_EQ(list.find("nId: 3,"), std::string::npos) << list;
    EXPECT_NE(Last("SetSpecialDyeTicketMessage").find("2 dyes\", true"), std::string::npos)
        << Last("SetSpecialDyeTicketMessage");
    // One below the price. The message changes only when the selection is refreshed, because
    // setting the mileage does not by itself tell the window.
    me().SetCashMileage(CMyPlayer::kDyeMileage, 99);
    dye->RefreshSelectedCostume();
    EXPECT_NE(Last("SetSpecialDyeTicketMessage").find("Short\", false"), std::string::npos);
}

TEST_F(CostumeDyeWindow, WithoutTheMileageRowNoSpecialDyeIsAffordable) {
    // The setup has already loaded the price, so the table is emptied and the load event fired
    // again to make the window read it anew.
    qmtest::LoadTableRows<TB_COMMON>({});
    VScaleformMovieInstance* movie = panel->GetMovieInstance();
    UiMovie::FireExternalInterface(movie, "onLoadDye", {UiMovie::AddClip(UiMovie::Root(movie), "Dye2")});
    ASSERT_EQ(dye->GetSpecialDyeMileage(), 0);
    OpenWith({Piece(kCoat, 501, kGold)});
    dye->SelectCostume("501");
    // Plenty of mileage with a price of 0: the answer must be that it falls short, not that the
    // dye is free, and the price must not be used as a divisor.
    me().SetCashMileage(CMyPlayer::kDyeMileage, 5000);
    dye->ChangeDyeType(2);
    EXPECT_NE(Last("SetSpecialDyeTicketMessage").find("Short\", false"), std::string::npos)
        << Last("SetSpecialDyeTicketMessage");
}

TEST_F(CostumeDyeWindow, TheRequestBytesByTypeAndTheTicketCheck) {
    OpenWith({Piece(kCoat, 501, kBlue), Piece(kColourTicket, 510), Piece(kDyeTicket, 511)});
    // Together with the ticket in slot 1 of bag 4 this makes the two the coat needs. Counting just
    // one of the bags would open the box for too few tickets.
    inventory->SetSlotItem(2, 0, [] {
        STItemInfo t = Piece(kColourTicket, 512);
        t.count = 1;
        return t;
    }());
    dye->SelectCostume("501");
    // Colour: two tickets needed, one in the bag and one in the costume bag.
    dye->Dye(0, kRed);
    ASSERT_TRUE(Box()->IsMessageBoxOpen(58900));
    // Button 0 confirms. The request leaves only now, not when the dye button is pressed.
    ASSERT_TRUE(uitest::AnswerBox(58900, 0));
    // (24, 54): storage 4, position 0, kind 1, value 1, NPC 0
    EXPECT_EQ(LastFrame(), (Bytes{24, 54, 4, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(dye->IsRequestPending());
    dye->Dye(0, kRed);
    EXPECT_FALSE(Box()->IsMessageBoxOpen(58900)) << "a request is on its way";
    // Dye: value 0 whatever dye was clicked.
    dye->ClearRequestPending();
    dye->ChangeDyeType(1);
    // Gold is clicked, but the bytes below carry kind 2 and value 0: the client does not say which
    // dye it wants.
    dye->Dye(1, kGold);
    ASSERT_TRUE(Box()->IsMessageBoxOpen(58901));
    ASSERT_TRUE(uitest::AnswerBox(58901, 0));
    (void)server.WaitForFrames(2, 3000);
    EXPECT_EQ(LastFrame(), (Bytes{24, 54, 4, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(CostumeDyeWindow, TooFewTicketsAndTheResetOfAnUndyedPiece) {
    OpenWith({Piece(kCoat, 501), Piece(kHat, 502, kRed)});
    dye->SelectCostume("501");
    // The coat needs two colour tickets and there are none, so the notice opens in place of the
    // question.
    dye->Dye(0, kRed);
    EXPECT_TRUE(Box()->IsMessageBoxOpen(58905));
    EXPECT_FALSE(Box()->IsMessageBoxOpen(58900));
    Box()->RemoveMessageBox(58905);
    // The coat is undyed, so neither the question nor the ticket notice may open.
    dye->ResetDye();
    EXPECT_FALSE(Box()->IsMessageBoxOpen(58904)) << "dye 0 has nothing to reset";
    EXPECT_FALSE(Box()->IsMessageBoxOpen(58905));
    // The hat's row asks for one colour ticket, and this one covers it, so the ticket notice
    // cannot get in the way.
    inventory->SetSlotItem(2, 0, Piece(kColourTicket, 512));
    dye->SelectCostume("502");
    // Set by hand to show the difference from Dye, which does nothing while a request is pending.
    dye->SetRequestPending(true);
    dye->ResetDye();
    ASSERT_TRUE(Box()->IsMessageBoxOpen(58904)) << "the reset does not wait for a pending request";
    ASSERT_TRUE(uitest::AnswerBox(58904, 0));
    // Position 1 is the hat's slot. Kind 3 is the reset, and its value is -1, sent as four bytes
    // of FF.
    EXPECT_EQ(LastFrame(), (Bytes{24, 54, 4, 1, 0, 3, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}));
}

TEST_F(CostumeDyeWindow, ThePreviewDragsOnlyFromInsideAndClampsTheStep) {
    OpenWith({Piece(kCoat, 501)});
    ASSERT_NE(dye->GetPreview(), nullptr);
    VMousePC& mouse = VInputManagerPC::GetMouse();
    mouse.SetPosition(100.0f, 100.0f);
    VInputMouseButtonDataObject down(&VInputCallbacks::OnMouseButtonDown, 0);
    // The movie has not yet reported the pointer over the preview, so this press must not start a
    // drag. The window goes by that report and not by the mouse position.
    VInputCallbacks::OnMouseButtonDown.TriggerCallbacks(&down);
    EXPECT_FALSE(dye->IsRotateDrag()) << "a press outside the preview";
    UiMovie::FireExternalInterface(panel->GetMovieInstance(), "onOverDyePreviewArea", {});
    VInputCallbacks::OnMouseButtonDown.TriggerCallbacks(&down);
    ASSERT_TRUE(dye->IsRotateDrag());
    // Leaving the area does not end a running drag, and the two turns below happen with the
    // pointer outside.
    UiMovie::FireExternalInterface(panel->GetMovieInstance(), "onOutDyePreviewArea", {});
    MoverPreviewComponent::ClearJournal();
    // A step of 40 is cut to 18. The next step is measured from the real position 140, so 145
    // gives 5; measured from the clamped position 118 it would be 27 and be cut to 18 again.
    mouse.SetPosition(140.0f, 100.0f);
    dye->Update(0.016f);
    mouse.SetPosition(145.0f, 100.0f);
    dye->Update(0.016f);
    const auto& journal = MoverPreviewComponent::Journal();
    EXPECT_EQ(std::vector<std::string>(journal.begin(), journal.end()),
              (std::vector<std::string>{"Rotate 18", "Rotate 5"}));
    VInputMouseButtonDataObject up(&VInputCallbacks::OnMouseButtonUp, 0);
    VInputCallbacks::OnMouseButtonUp.TriggerCallbacks(&up);
    EXPECT_FALSE(dye->IsRotateDrag()) << "a release anywhere ends it";
    // The wheel: nothing outside, delta x -0.1 over the preview.
    MoverPreviewComponent::ClearJournal();
    // Three wheel units at -0.1 each make the -0.3 by which the distance changes.
    VInputMouseWheelDataObject wheel(&VInputCallbacks::OnMouseWheel, 3.0f);
    VInputCallbacks::OnMouseWheel.TriggerCallbacks(&wheel);
    EXPECT_TRUE(MoverPreviewComponent::Journal().empty());
    UiMovie::FireExternalInterface(panel->GetMovieInstance(), "onOverDyePreviewArea", {});
    VInputCallbacks::OnMouseWheel.TriggerCallbacks(&wheel);
    ASSERT_EQ(MoverPreviewComponent::Journal().size(), 1u);
    // The height stays 0.5; the distance 1.75 moves by -0.3.
    EXPECT_EQ(MoverPreviewComponent::Journal().back().rfind("MoveCamera 0.5 1.45", 0), 0u)
        << MoverPreviewComponent::Journal().back();
}

// A script's wheel step over the preview: the main window's wheel message
// reaches the window, and the camera moves by 3 x -0.1.
TEST_F(CostumeDyeWindow, AScriptWheelStepOverThePreviewMovesTheCamera) {
    OpenWith({Piece(kCoat, 501)});
    ASSERT_NE(dye->GetPreview(), nullptr);
    HWND main = Win32Window::MainWindow();
    ASSERT_NE(main, nullptr);
    // Wheel messages reach the input callbacks through this procedure. It is taken off again at
    // the end so that it does not stay on for later tests.
    main->proc = &VInputCallbacks::MainWindowProc;  // as the engine installs it
    std::vector<UiScriptRule> rules;
    std::string error;
    // The rule is due after 0, so a single poll carries it out and finishes the script.
    ASSERT_TRUE(UiScript::Parse("after 0 => mouse wheel 3\n", rules, error)) << error;
    // The pointer has to be over the preview first, or the wheel step would be ignored.
    UiMovie::FireExternalInterface(panel->GetMovieInstance(), "onOverDyePreviewArea", {});
    MoverPreviewComponent::ClearJournal();
    UiScriptRunner runner(std::move(rules));
    runner.Poll();
    EXPECT_TRUE(runner.IsFinished());
    ASSERT_EQ(MoverPreviewComponent::Journal().size(), 1u);
    // The height stays 0.5; the distance 1.75 moves by -0.3.
    EXPECT_EQ(MoverPreviewComponent::Journal().back().rfind("MoveCamera 0.5 1.45", 0), 0u)
        << MoverPreviewComponent::Journal().back();
    main->proc = nullptr;
}

TEST_F(CostumeDyeWindow, TryingPiecesAndDyesOnThePreviewCharacter) {
    OpenWith({Piece(kCoat, 501, kBlue), Piece(kCape, 502)});
    CPlayer* model = dye->GetPreviewCharacter();
    ASSERT_NE(model, nullptr);
    dye->SelectCostume("501");
    // Part 11, the first costume part, is worn in item slot 2.
    EXPECT_EQ(dye->GetSelectedPart(), 2);
    // Costume parts and item slots are numbered separately: part 11 must fill slot 2 and leave
    // slot 11 empty.
    EXPECT_EQ(model->FindEquipItem(11), nullptr);
    const CItem* coat = model->FindEquipItem(2);
    ASSERT_NE(coat, nullptr);
    EXPECT_EQ(coat->GetServerID(), 501u);
    EXPECT_EQ(coat->GetDyeID(), kBlue);
    // The same piece again changes nothing.
    dye->PreviewCostume(kCoat, 501, kRed, kRed);
    EXPECT_EQ(model->FindEquipItem(2), coat);
    // A dye tried is a preview dye only.
    dye->TryDye(kRed);
    EXPECT_EQ(coat->GetPreviewDyeID(), kRed);
    EXPECT_EQ(coat->GetDyeID(), kBlue);
    EXPECT_EQ(model->GetChangedMaterial(2), "MT_1");
    // The answer makes it the real one.
    dye->ApplyDyeResult(2, 501, kRed);
    EXPECT_EQ(coat->GetDyeID(), kRed);
    // A mask with a character at index 1 takes part 12 (slot 3) off first.
    dye->SetPreviewPart(3, CTableManager::FindItem(kHat), 777, 0, 0);
    ASSERT_NE(model->FindEquipItem(3), nullptr);
    dye->SelectCostume("502");
    EXPECT_EQ(model->FindEquipItem(3), nullptr);
    // The cape itself takes slot 2, where the coat was.
    EXPECT_EQ(model->FindEquipItem(2)->GetServerID(), 502u);
}

// The pieces of the last costume parts are worn in item slots 14 to 17: a
// piece of part 24 is put on the preview in slot 17 and offers its dyes.
TEST_F(CostumeDyeWindow, APieceOfTheLastCostumePartIsTriedOnInItsOwnSlot) {
    constexpr std::uint32_t kBoots = 6106;
    std::vector<TB_ITEM> items;
    for (std::uint32_t key : {kCoat, kBoots}) {
        // Copied from the coat's row while the old table is still loaded, because the load below
        // replaces that table.
        TB_ITEM r = *CTableManager::FindItem(kCoat);
        r.key = key;
        // Both pieces share the coat's script row, so no further script has to be loaded.
        r.scriptId = kCoat;
        if (key == kBoots) r.classifyId = 24;
        items.push_back(r);
    }
    qmtest::LoadTableRows<TB_ITEM>(items);
    // For these rows the key and the equip slot are the same number, so an item's classifyId is
    // also its costume part.
    TB_ITEM_CLASSIFY coatPart{}, bootsPart{};
    coatPart.key = coatPart.equipSlot = 11;
    bootsPart.key = bootsPart.equipSlot = 24;
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({coatPart, bootsPart});
    OpenWith({Piece(kBoots, 601, kBlue), Piece(kCoat, 602)});
    CPlayer* model = dye->GetPreviewCharacter();
    ASSERT_NE(model, nullptr);
    dye->SelectCostume("601");
    // Part 24 is worn in slot 17 while part 11 is in slot 2, so the slot cannot be found by
    // subtracting a fixed number from the part.
    EXPECT_EQ(dye->GetSelectedPart(), 17);
    const CItem* boots = model->FindEquipItem(17);
    ASSERT_NE(boots, nullptr);
    EXPECT_EQ(boots->GetServerID(), 601u);
    const std::string list = Last("SetDyeList");
    EXPECT_NE(list.find("nId: 1,"), std::string::npos) << "red is offered: " << list;
    dye->TryDye(kRed);
    // The changed material is recorded under the item slot, so the tried dye has to land on 17 as
    // well.
    EXPECT_EQ(model->GetChangedMaterial(17), "MT_1");
    // The coat then goes to slot 2 and leaves the boots on.
    dye->SelectCostume("602");
    // The coat does not cover part 24, yet slot 17 is empty afterwards: selecting another piece
    // dresses the model from the start, and pieces tried on are not collected.
    EXPECT_EQ(model->FindEquipItem(2)->GetServerID(), 602u);
    EXPECT_EQ(model->FindEquipItem(17), nullptr) << "the preview is dressed anew for another piece";
}

TEST_F(CostumeDyeWindow, AClasslessCharacterHasNoPreview) {
    // Class 10 has no preview model. The class is set before the window opens, because that is
    // when the preview is made.
    me().SetClass(10);
    OpenWith({Piece(kCoat, 501)});
    EXPECT_EQ(dye->GetPreview(), nullptr);
    EXPECT_EQ(dye->GetPreviewCharacter(), nullptr);
    dye->SelectCostume("501");
    // Without a preview character the selection is refused, so the serial stays 0.
    EXPECT_EQ(dye->GetSelectedSerial(), 0u);
    EXPECT_TRUE(MoverPreviewComponent::Journal().empty());
}

}  // namespace
}  // namespace costume_dye_window_test

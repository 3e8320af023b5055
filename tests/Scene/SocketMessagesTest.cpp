// The local player's sockets, soul stones, brooches and akashic cards as the
// server's answers leave them: the socket and brooch records, the item
// slots' brooch texts, the windows' redraws and results, the message boxes
// and the card book.
#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <functional>
#include <string>
#include <map>
#include <vector>

#include "GamePlugin/AppearanceJournal.h"
#include "GamePlugin/GamePluginComponents.h"
#include "Manager/CMyBroachManager.h"
#include "Manager/CMySocketManager.h"
#include "Network/Records/CraftResultRecordLayouts.h"
#include "Network/Records/ItemEnhanceRecordLayouts.h"
#include "Network/Records/ItemRecordLayouts.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "PlayMessagesFixture.h"
#include "Sound/VFmodManager.h"
#include "System/GameSoundSystem.h"
#include "Table/Rows/TB_AKASHIC_RECORDS.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "Support/CardBookRows.h"
#include "UI/Dialog/Cards/AkashicRecordBookDialog_cl.h"
#include "UI/Dialog/Cards/AkashicRecordDialog_cl.h"
#include "UI/Dialog/Craft/BroachComposeDialog_cl.h"
#include "UI/Dialog/Craft/BroachDialog_cl.h"
#include "UI/Dialog/Craft/SocketDialog_cl.h"
#include "UI/Dialog/Craft/SoulStoneManagementDialog_cl.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Hud/UpgradeResultUI_cl.h"
#include "Support/UpgradeResultDisplay.h"
#include "Table/Rows/TB_AKASHIC_DISASSEMBLE.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UiMovie/UiMovieJournal.h"

namespace socket_messages_test {

namespace sockettest {

using playmsgtest::ChatLine;
using playmsgtest::kMe;
using playmsgtest::kOther;
using playmsgtest::PlayMessagesTest;

// Feeds the client the server's answers about sockets, soul stones, brooches and cards and checks
// what they leave behind. A test builds a record, packs it with its main and sub command into a
// packet, delivers it through the play-message fixture and then reads the managers, the windows'
// counters, the open boxes, the chat lines and the journals. Managers and windows keep their state
// from one case to the next, so the loops reset what they depend on and compare counters by
// difference. The texts expected in chat and boxes come from the small tables loaded in SetUp.
constexpr std::uint32_t kCard = 2001;       // grade 4
constexpr std::uint32_t kPlainCard = 2002;  // grade 2
constexpr std::uint32_t kMaterial = 834000016;
// Holds the ids of the boxes these tests expect. SetUp makes a popup row for each and TearDown
// closes each, so a test that expects a further box must add its id here.
constexpr int kBoxes[] = {18204, 18205, 18206, 18207, 18212, 60002, 60008, 3101};

// Fills one socket of an item. The fixed count 2 comes back as the slot number of the stored
// record: Sockets(16, 6) is later found under slot 2 with gem 6 and first option {5, 6}.
STItemSocketInfo Sockets(std::int64_t serial, std::uint32_t value) {
    STItemSocketInfo s;
    s.serial = serial;
    s.socketValue = value;
    s.socketCount = 2;
    s.options[0] = {5, value};
    return s;
}
// Sets one brooch value and leaves the others at their defaults. A non-zero first value is what
// makes the record count as holding a brooch, so callers that want it kept pass one.
STItemBroachInfo Broach(std::int64_t serial, std::uint32_t first) {
    STItemBroachInfo b;
    b.serial = serial;
    b.values[0][0] = first;
    return b;
}
STItemInfo Item(std::uint32_t id, std::int64_t serial) {
    STItemInfo item;
    item.itemId = static_cast<std::int32_t>(id);
    item.serial = serial;
    item.count = 1;
    return item;
}
// Uses EXPECT because a function that returns a value cannot use gtest's ASSERT macros: a record
// that fails to write is reported, yet the packet is still returned and delivered.
template <class Record>
XPacket Message(std::uint8_t main, std::uint8_t sub, const Record& record) {
    XPacket m(main, sub);
    EXPECT_TRUE(Wire::WriteRecord(m, record));
    return m;
}

class SocketMessages : public PlayMessagesTest {
protected:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        // The card seal's sound is checked below: a sound project an earlier
        // fixture looked up and found missing must not stay remembered here.
        GameSoundSystem::GetInstance().ResetForTests();
        VFmodManager::GlobalManager().ResetForTests();
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        inventory = panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
        equipment = panel->GetDialogAs<EquipmentDialog_cl>(EquipmentDialog_cl::kWindowIndex);
        socket = panel->GetDialogAs<SocketDialog_cl>(SocketDialog_cl::kWindowIndex);
        stones = panel->GetDialogAs<SoulStoneManagementDialog_cl>(SoulStoneManagementDialog_cl::kWindowIndex);
        broach = panel->GetDialogAs<BroachDialog_cl>(BroachDialog_cl::kWindowIndex);
        cards = panel->GetDialogAs<AkashicRecordDialog_cl>(AkashicRecordDialog_cl::kWindowIndex);
        book = panel->GetDialogAs<AkashicRecordBookDialog_cl>(AkashicRecordBookDialog_cl::kWindowIndex);
        result = panel->GetDialogAs<UpgradeResultUI_cl>(UpgradeResultUI_cl::kWindowIndex);
        // A missing window stops the set-up here, before a test body can use a null pointer; gtest
        // skips the body after a fatal failure in SetUp but still runs TearDown.
        ASSERT_TRUE(inventory && equipment && socket && stones && broach && cards && book && result);
        CMySocketManager::GetInstance().ClearAll();
        CMyBroachManager::GetInstance().Clear();
        // An item's name is reached in two steps: the item row gives a script id and the script
        // row gives the text, as in 2001 to 601 to "Star Card". The grades differ because the card
        // announcement depends on them.
        TB_ITEM card{};
        card.key = kCard;
        card.grade = 4;
        card.scriptId = 601;
        TB_ITEM plain{};
        plain.key = kPlainCard;
        plain.grade = 2;
        plain.scriptId = 602;
        TB_ITEM material{};
        material.key = kMaterial;
        material.scriptId = 603;
        qmtest::LoadTableRows<TB_ITEM>({card, plain, material});
        TB_ITEM_SCRIPT a{}, b{}, c{};
        a.key = 601;
        a.markedText = L"Star Card";
        b.key = 602;
        b.markedText = L"Moon Card";
        c.key = 603;
        c.markedText = L"Brooch Solvent";
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({a, b, c});
        TB_AKASHIC_RECORDS row{};
        row.key = kCard;
        // The card compose test stands on this limit: progress 60 is below it and progress 100
        // reaches it.
        row.maxExp = 100;  // the maximum progress
        qmtest::LoadTableRows<TB_AKASHIC_RECORDS>({row});
        // Text 2 is the body of every test box and puts both arguments between brackets, so a test
        // can tell from "[37|" that 37 was passed first.
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(1, L"Title"), uitest::TextRow(2, L"[{0}|{1}]"),
                                             uitest::TextRow(10, L"OK"), uitest::TextRow(819, L"Socket set"),
                                             uitest::TextRow(829, L"Socket taken off"),
                                             uitest::TextRow(830, L"Socket woken"),
                                             uitest::TextRow(1452, L"{0} sealed {1}")});
        std::vector<TB_UI_POPUP> popups;
        std::vector<int> ids(std::begin(kBoxes), std::end(kBoxes));
        // The id list ends with 3101, its smallest number, so a copy is sorted and the popup rows
        // are loaded in ascending key order.
        std::sort(ids.begin(), ids.end());
        for (int id : ids) {
            TB_UI_POPUP p{};
            p.key = static_cast<std::uint16_t>(id);
            p.titleTextId = 1;
            p.bodyTextId = 2;
            p.buttonTextId[0] = 10;
            p.buttonCount = 1;
            popups.push_back(p);
        }
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);
        // Comes last, so that the movie calls made while the tables and windows were prepared are
        // not taken for results of a message.
        UiMovie::ClearJournal();
    }
    void TearDown() override {
        // The message box may be missing if the set-up stopped early, hence the null check. Boxes
        // left open would show up in the exact id lists that the next test compares.
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
            for (int id : kBoxes) box->RemoveIfOpen(id);
        CMySocketManager::GetInstance().ClearAll();
        CMyBroachManager::GetInstance().Clear();
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
        qmtest::LoadTableRows<TB_AKASHIC_RECORDS>({});
        PlayMessagesTest::TearDown();
    }
public:
    // Public because the socket cases reach it through a SocketMessages reference: a test class
    // derived from the fixture may not touch a protected member through a reference to the base.
    SocketDialog_cl* socket = nullptr;

protected:
    // Brings a window to its loaded state without a real movie: the host movie gets a clip named
    // after the load call, and the call is then fired with that clip as its argument, as the movie
    // would do. A window that is already loaded may refuse a second load, so either answer is
    // accepted at the start.
    void Bind(int index, const char* loadCall) {
        ASSERT_TRUE(panel->LoadDialogSubMovies(index) || panel->GetDialog(index)->IsLoaded());
        VScaleformMovieInstance* movie = panel->GetMovieInstance();
        ASSERT_NE(movie, nullptr);
        UiMovie::FireExternalInterface(movie, loadCall, {UiMovie::AddClip(UiMovie::Root(movie), loadCall)});
        ASSERT_TRUE(panel->GetDialog(index)->IsLoaded());
    }
    void Show(int index, const char* loadCall) {
        // An ASSERT inside Bind returns from Bind alone; this wrapper makes its failure end Show
        // too, and the tests wrap Show in the same way.
        ASSERT_NO_FATAL_FAILURE(Bind(index, loadCall));
        // Toggle is called only for a hidden window, since on a visible one it would work the
        // other way.
        if (!panel->GetDialog(index)->IsVisible()) panel->Toggle(index, nullptr);
        ASSERT_TRUE(panel->GetDialog(index)->IsVisible());
    }
    // Lists the serials in the order in which the manager's container is walked. The expected
    // lists are written in ascending order, so the comparison depends on that walk going by serial
    // and not by arrival.
    static std::vector<std::int64_t> SocketSerials() {
        std::vector<std::int64_t> out;
        for (const auto& [serial, record] : CMySocketManager::GetInstance().GetAll()) out.push_back(serial);
        return out;
    }
    static std::vector<std::int64_t> BroachSerials() {
        std::vector<std::int64_t> out;
        for (const auto& [serial, record] : CMyBroachManager::GetInstance().GetAllBroaches()) out.push_back(serial);
        return out;
    }
    static std::vector<int> OpenBoxes() { return UIManager::GetInstance().GetMessageBox()->GetOpenBoxIds(); }
    // Gives an empty string when no box call was journaled, so a search for a body text then fails
    // as a normal check instead of reading the back of an empty list.
    static std::string LastBoxCall() {
        const auto calls = UiMovie::Calls(uitest::MessageBoxHostMovie(), "OpenMessageBox");
        return calls.empty() ? std::string() : calls.back().text;
    }

    InGamePanel_cl* panel = nullptr;
    InventoryDialog_cl* inventory = nullptr;
    EquipmentDialog_cl* equipment = nullptr;
    SoulStoneManagementDialog_cl* stones = nullptr;
    BroachDialog_cl* broach = nullptr;
    AkashicRecordDialog_cl* cards = nullptr;
    AkashicRecordBookDialog_cl* book = nullptr;
    UpgradeResultUI_cl* result = nullptr;
};

// ---- socket records --------------------------------------------------------------------------

TEST_F(SocketMessages, SocketLoadsUpdatesEquipsAndDetachesKeepTheServersRecords) {
    // The case holds the records before the message, an optional step that prepares the window,
    // and the serials and chat lines expected after it. The serial lists are compared whole, so a
    // record that should have gone is noticed as well as one that is missing.
    struct Case {
        const char* name;
        std::vector<STItemSocketInfo> before;
        std::function<void(SocketMessages&)> arrange;
        XPacket message;
        std::vector<std::int64_t> after;
        std::vector<ChatLine> lines;
    };
    const std::vector<Case> cases = {
        {"the clear flag with an empty list empties the records",
         {Sockets(11, 1), Sockets(12, 2)},
         nullptr,
         Message(8, 85, STItemSocketLoad{{}, 1}),
         {},
         {}},
        {"a load without the clear flag adds to the records",
         {Sockets(11, 1)},
         nullptr,
         Message(8, 85, STItemSocketLoad{{Sockets(13, 3)}, 0}),
         {11, 13},
         {}},
        {"the clear flag then the list",
         {Sockets(11, 1)},
         nullptr,
         Message(8, 85, STItemSocketLoad{{Sockets(13, 3), Sockets(14, 4)}, 1}),
         {13, 14},
         {}},
        {"an update creates or replaces by serial",
         {Sockets(11, 1)},
         nullptr,
         Message(8, 97, STItemSocketList{{Sockets(11, 9), Sockets(15, 5)}}),
         {11, 15},
         {}},
        {"an equip stores the list and adds 819",
         {},
         nullptr,
         Message(24, 5, STItemSocketList{{Sockets(0, 0), Sockets(21, 7)}}),
         {0, 21},
         {{7, 4, L"Socket set"}}},
        {"a detach with no selected item changes no record and still adds 829",
         {Sockets(11, 1)},
         [](SocketMessages& t) { t.socket->SetSelectedSerial(0); },
         Message(24, 7, STItemSocketList{{Sockets(16, 6)}}),
         {11},
         {{7, 4, L"Socket taken off"}}},
        {"a detach of the selected item replaces its records",
         {Sockets(11, 1), Sockets(12, 2)},
         [](SocketMessages& t) { t.socket->SetSelectedSerial(11); },
         Message(24, 7, STItemSocketList{{Sockets(16, 6)}}),
         {12, 16},
         {{7, 4, L"Socket taken off"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chat()->ClearLines();
        // Clears the records but not the window's selected serial, and the equip case selects an
        // item. That is why both detach cases set the selection themselves: 0 for none, or 11 for
        // the item whose records are to be replaced.
        CMySocketManager::GetInstance().ClearAll();
        for (const STItemSocketInfo& s : c.before) CMySocketManager::GetInstance().SetItemSockets(&s);
        // Most cases have no such step, and calling an empty std::function throws.
        if (c.arrange) c.arrange(*this);
        Deliver(c.message);
        EXPECT_EQ(SocketSerials(), c.after);
        EXPECT_EQ(Lines(), c.lines);
    }
    // Reads what the last case left, since records are cleared at the start of a turn and not at
    // its end. Serial 16 was stored by the detach of item 11, so a case added after that one would
    // break this lookup.
    const CMySocketManager::ItemSockets* updated = CMySocketManager::GetInstance().FindItemSockets(16);
    ASSERT_NE(updated, nullptr);
    const STSocketRecord* socket2 = CMySocketManager::FindSocket(updated, 2);
    ASSERT_NE(socket2, nullptr);
    EXPECT_EQ(socket2->gem, 6u);
    EXPECT_EQ(socket2->slot, 2);
    EXPECT_EQ(socket2->options[0], (STItemOption{5, 6}));
}

TEST_F(SocketMessages, TheEquippedItemBecomesTheSocketWindowsItemAndItsSlotIsRedrawn) {
    ASSERT_TRUE(inventory->SetSlotItem(2, 4, Item(kCard, 21)));
    // Taken after the item is placed, so a redraw caused by placing it is not counted as the
    // message's.
    const int redraws = inventory->GetRedrawCount();
    // The list begins with a record of serial 0 and names the real item second. The selection must
    // become 21, so the zero record must not be taken for the equipped item.
    Deliver(Message(24, 5, STItemSocketList{{Sockets(0, 0), Sockets(21, 7)}}));
    EXPECT_EQ(socket->GetSelectedSerial(), 21);
    EXPECT_EQ(socket->GetRefreshCount(), 1);
    EXPECT_EQ(inventory->GetRedrawCount(), redraws + 1);
}

TEST_F(SocketMessages, ASocketActivationGoesToTheBagOrTheEquipmentAndLightsTheNextSlot) {
    // The first number of the place chooses the window: 2 goes to the bag and 1, further down, to
    // the equipment. The last field is the socket woken, and the effect is expected one slot
    // further: 2 lights 3 and 0 lights 1.
    STSocketActiveResult bagged{{2, 6}, Item(kCard, 31), 2};
    Deliver(Message(24, 6, bagged));
    EXPECT_EQ(inventory->GetSlotRecord(2, 6), bagged.item);
    EXPECT_EQ(socket->GetSelectedSerial(), 31);
    EXPECT_EQ(socket->GetLastEffectSlot(), 3);
    STSocketActiveResult worn{{1, 0}, Item(kCard, 32), 0};
    Deliver(Message(24, 6, worn));
    EXPECT_EQ(equipment->GetSlotRecord(1, 0), worn.item);
    EXPECT_EQ(socket->GetLastEffectSlot(), 1);
    EXPECT_EQ(Lines(), (std::vector<ChatLine>{{7, 4, L"Socket woken"}, {7, 4, L"Socket woken"}}));
}

// ---- soul stones ---------------------------------------------------------------------------------

TEST_F(SocketMessages, SoulStoneResultsRefreshOnlyTheirOwnVisiblePageOrShowTheErrorBox) {
    // The window has to be open, because a page refresh is expected only when the result belongs
    // to the page being shown. In the cases page 0 goes with upgrades, page 1 with extractions and
    // page 2 with exchanges.
    ASSERT_NO_FATAL_FAILURE(Show(SoulStoneManagementDialog_cl::kWindowIndex, "onLoadSoulStone"));
    struct Case {
        const char* name;
        int page;
        XPacket message;
        int refreshes;
        int upgradesShown;
        int extractionsShown;
        std::vector<int> boxes;
    };
    STSocketExtractResult extracted;
    extracted.value = 9;
    STSocketExtractResult refused = extracted;
    // An error code is also the id of the box it opens: 3101 in the last field of the result leads
    // to box 3101, while a zero there means success.
    refused.lastValue = 3101;
    const std::vector<Case> cases = {
        {"an upgrade success on another page shows the result without the refresh", 1,
         Message(24, 49, STSocketUpgradeResult{41, 2, 0}), 0, 1, 0, {}},
        {"an upgrade success on the upgrade page refreshes too", 0, Message(24, 49, STSocketUpgradeResult{41, 2, 0}),
         1, 1, 0, {}},
        {"an upgrade error opens its box", 0, Message(24, 49, STSocketUpgradeResult{41, 2, 3101}), 0, 0, 0, {3101}},
        {"an extraction on its page refreshes and shows the record", 1, Message(24, 50, extracted), 1, 0, 1, {}},
        {"an extraction on another page does nothing", 2, Message(24, 50, extracted), 0, 0, 0, {}},
        {"an extraction error opens its box", 1, Message(24, 50, refused), 0, 0, 0, {3101}},
        {"an exchange on its page refreshes", 2, Message(24, 48, STValueBody<std::uint32_t>{0}), 1, 0, 0, {}},
        {"an exchange error opens its box", 2, Message(24, 48, STValueBody<std::uint32_t>{3101}), 0, 0, 0, {3101}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIManager::GetInstance().GetMessageBox()->RemoveIfOpen(3101);
        // The page is set before the counters are read, so a refresh caused by the page change
        // stays out of the difference.
        stones->SetPage(c.page);
        const int refreshes = stones->GetRefreshCount();
        const int upgrades = stones->GetShownUpgradeCount();
        const int extractions = stones->GetShownExtractionCount();
        Deliver(c.message);
        EXPECT_EQ(stones->GetRefreshCount() - refreshes, c.refreshes);
        EXPECT_EQ(stones->GetShownUpgradeCount() - upgrades, c.upgradesShown);
        EXPECT_EQ(stones->GetShownExtractionCount() - extractions, c.extractionsShown);
        EXPECT_EQ(OpenBoxes(), c.boxes);
    }
}

// ---- brooches ------------------------------------------------------------------------------------

TEST_F(SocketMessages, BroochLoadsAndUpdatesKeepOnlyRecordsWithABrooch) {
    CMyBroachManager& broaches = CMyBroachManager::GetInstance();
    // Serial 52 is sent with no brooch value at all, between two records that have one, so
    // skipping it must not end the reading of the list.
    Deliver(Message(8, 86, STItemBroachLoad{{Broach(51, 7), STItemBroachInfo{52}, Broach(53, 8)}, 1}));
    EXPECT_EQ(BroachSerials(), (std::vector<std::int64_t>{51, 53})) << "a record of empty slots is not kept";
    ASSERT_NO_FATAL_FAILURE(Show(BroachDialog_cl::kWindowIndex, "onLoadBroochPopup"));
    // Read once the window is open, so that refreshes made while opening it do not count.
    const int refreshes = broach->GetRefreshCount();
    // One message does three things: 54 is new, 51 has its first value replaced, 7 by 10, and 53
    // is named in the removal list. The window is expected to refresh once for the whole message,
    // not once per record.
    Deliver(Message(8, 98, STItemBroachUpdate{{Broach(54, 9), Broach(51, 10)}, {53}}));
    EXPECT_EQ(BroachSerials(), (std::vector<std::int64_t>{51, 54}));
    EXPECT_EQ(broaches.FindBroach(51)->values[0][0], 10u);
    EXPECT_EQ(broach->GetRefreshCount(), refreshes + 1);
    // The same load message with the clear flag and no records must leave nothing behind.
    Deliver(Message(8, 86, STItemBroachLoad{{}, 1}));
    EXPECT_TRUE(BroachSerials().empty());
}

TEST_F(SocketMessages, BroochActivationWritesTheSlotsTextAndATooLongTextLeavesItAsItWas) {
    ASSERT_TRUE(inventory->SetSlotItem(2, 7, Item(kCard, 61)));
    ASSERT_TRUE(equipment->SetSlotItem(1, 2, Item(kCard, 62)));
    struct Case {
        const char* name;
        std::int64_t serial;
        std::string text;
        std::string bagText;
        std::string wornText;
        int unreadable;
    };
    // The cases build on each other: the text written to the bag item in the first is still
    // expected in the next two, so their order matters. Fifteen characters are the longest text
    // taken, and a short one such as "7" replaces the old text whole, with no padding.
    const Case cases[] = {
        {"a bag item takes the text", 61, "123450000000000", "123450000000000", "000000000000000", 0},
        {"a worn item takes the text", 62, "7", "123450000000000", "7", 0},
        {"16 bytes: the message is bad, the text stays", 61, "1234567890123456", "123450000000000", "7", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The body is written field by field: an 8-byte serial, a 2-byte length, then that many
        // bytes. This lets the last case announce and send 16 bytes, one more than the slot's text
        // can take.
        XPacket m(24, 33);
        m.Write<std::int64_t>(c.serial);
        m.Write<std::uint16_t>(static_cast<std::uint16_t>(c.text.size()));
        for (char ch : c.text) m.Write<std::uint8_t>(static_cast<std::uint8_t>(ch));
        // Empties the log so that the count of unreadable bodies belongs to this case alone.
        CDebugLog::ClearAll();
        Deliver(m);
        EXPECT_EQ(std::string(inventory->GetSlotRecord(2, 7).GetBroachState()), c.bagText);
        EXPECT_EQ(std::string(equipment->GetSlotRecord(1, 2).GetBroachState()), c.wornText);
        EXPECT_EQ(LogCount("receive_eSUB_CMD_ITEM_BROACH_ACTIVE : unreadable body"), c.unreadable);
    }
}

TEST_F(SocketMessages, ABroochEquipAsksWithThePendingNoticeAndTheAnswerClearsIt) {
    struct Case {
        const char* name;
        std::uint8_t flag;
        int box;
        std::string body;
    };
    const Case cases[] = {
        {"flag 0: box 60002 with the third and first texts", 0, 60002, "[Ring|Hero's cloak]"},
        {"flag 1: box 60008 with the second and third texts", 1, 60008, "[Old brooch|Ring]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to be set again for each case, because answering the box clears it. The brooch
        // message itself carries none of these texts; the box takes them from this notice, and the
        // flag picks both the box and the order of the texts.
        broach->SetPendingEquipNotice({{L"Hero's cloak", L"Old brooch", L"Ring"}, c.flag});
        Deliver(Message(24, 32, Broach(71, 4)));
        EXPECT_NE(CMyBroachManager::GetInstance().FindBroach(71), nullptr);
        // Stops the test when the wrong box is open, as the answer further down is addressed to
        // this id. The answer must also close the box, since the next case expects to find nothing
        // but its own.
        ASSERT_EQ(OpenBoxes(), (std::vector<int>{c.box}));
        const std::string call = LastBoxCall();
        EXPECT_NE(call.find(c.body), std::string::npos) << call;
        EXPECT_TRUE(uitest::AnswerBox(c.box, 0));
        EXPECT_EQ(broach->GetPendingEquipNotice(), BroachDialog_cl::PendingEquipNotice{});
    }
}

TEST_F(SocketMessages, BroochRemoveResultsOpenTheirBoxesAndAlwaysRefreshBothWindows) {
    struct Case {
        std::uint32_t result;
        std::vector<int> boxes;
        std::string body;
    };
    // The results do not map to the ids in order: 2 opens 18207 and 3 opens 18206. Result 1 passes
    // on the second number of the message, 37. Result 4 names an item the message does not carry,
    // so its text comes from the kMaterial row loaded in SetUp. Result 5 opens no box.
    const Case cases[] = {
        {0, {18204}, ""}, {1, {18205}, "[37|"}, {2, {18207}, ""}, {3, {18206}, ""},
        {4, {18212}, "[Brooch Solvent|"}, {5, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        for (int id : kBoxes) UIManager::GetInstance().GetMessageBox()->RemoveIfOpen(id);
        // Shown again before each delivery, since each result hides it; without this the later
        // checks would pass on the state left by the case before.
        broach->SetExtractionPopupVisible(true);
        const int broachRefreshes = broach->GetRefreshCount();
        const int equipmentRefreshes = equipment->GetBroochRefreshCount();
        Deliver(Message(24, 40, STTwoU32{c.result, 37}));
        EXPECT_EQ(OpenBoxes(), c.boxes);
        if (!c.body.empty()) EXPECT_NE(LastBoxCall().find(c.body), std::string::npos) << LastBoxCall();
        EXPECT_FALSE(broach->IsExtractionPopupVisible());
        EXPECT_EQ(broach->GetRefreshCount(), broachRefreshes + 1);
        EXPECT_EQ(equipment->GetBroochRefreshCount(), equipmentRefreshes + 1);
    }
}

TEST_F(SocketMessages, ABroochComposeShowsTheNewBroochAndEndsTheWait) {
    auto* compose = panel->GetDialogAs<BroachComposeDialog_cl>(BroachComposeDialog_cl::kWindowIndex);
    ASSERT_NE(compose, nullptr);
    compose->SetWaiting(true);
    // Zero comes first and a real item id second, so the second check cannot pass on a leftover
    // value. A zero must still end the wait, or the window would stay blocked.
    Deliver(Message(24, 35, STValueBody<std::uint32_t>{0}));
    EXPECT_EQ(compose->GetComposedItem(), 0u);
    EXPECT_FALSE(compose->IsWaiting());
    compose->SetWaiting(true);
    Deliver(Message(24, 35, STValueBody<std::uint32_t>{kMaterial}));
    EXPECT_EQ(compose->GetComposedItem(), kMaterial);
    EXPECT_FALSE(compose->IsWaiting());
}

// ---- akashic cards ------------------------------------------------------------------------------

TEST_F(SocketMessages, ACardMadeSealsOnTheMakerAndOnlyTheMakersWindowShowsIt) {
    CPlayer* other = AddPlayer(kOther, L"Rin", hkvVec3(-200.0f, 75.0f, 3.0f));
    ASSERT_NE(other, nullptr);
    // The seal effect is played on whoever made the card, so both players need a particle
    // component; one that already has it keeps its own.
    for (CPlayer* p : {static_cast<CPlayer*>(&me()), other})
        if (!p->GetComponentOfType(V_RUNTIME_CLASS(VCharacterParticleComponent)))
            p->AddComponent(new VCharacterParticleComponent("FXs\\PC_Blade.XML"));
    AppearanceJournal::Enable(true);
    AppearanceJournal::Clear();
    VFmodManager::GlobalManager().ClearJournal();
    // The other player's card is of grade 4 and is announced with the maker's name and the card's
    // name, but the local player's window stays untouched.
    Deliver(Message(24, 20, STTwoU32{kOther, kCard}));
    EXPECT_EQ(Lines(), (std::vector<ChatLine>{{7, 4, L"Rin sealed Star Card"}}));
    EXPECT_EQ(cards->GetMakeResultCount(), 0);
    // The reverse case: the local player makes a grade 2 card, which reaches the window without a
    // chat line. The chat is not cleared in between, so one line in total means that nothing was
    // added.
    Deliver(Message(24, 20, STTwoU32{kMe, kPlainCard}));
    EXPECT_EQ(Lines().size(), 1u) << "a grade-2 card is not announced";
    EXPECT_EQ(cards->GetMakeResultCount(), 1);
    ASSERT_EQ(cards->GetResultShownCount(), 1);
    EXPECT_EQ(cards->GetLastResultShown(), (AkashicRecordDialog_cl::ResultShown{0, kPlainCard, 0, 0, 0}));
    // Adds one for each particle line that names the seal effect. Two are expected, one per
    // message: neither the maker nor the grade decides whether the effect and its sound are
    // played.
    int seals = 0;
    for (const std::string& line : AppearanceJournal::LinesStartingWith("Particle "))
        seals += line.find("FXs/Common/FX_Akashic_Seal.xml") != std::string::npos;
    EXPECT_EQ(seals, 2);
    std::vector<std::string> sounds;
    for (const VFmodJournalEntry& e : VFmodManager::GlobalManager().GetJournal(VFmodJournalEntry::Start))
        sounds.push_back(e.name);
    EXPECT_EQ(sounds, (std::vector<std::string>{"UI/Act/Item_Akashic_Incuse", "UI/Act/Item_Akashic_Incuse"}));
}

TEST_F(SocketMessages, CardDisassemblyLeavesTheBookAndShowsTheResultOnlyWithTheShowFlag) {
    std::map<std::uint32_t, std::uint32_t> index;  // card id -> book index
    for (std::uint32_t id : {901u, 902u, 903u, 904u, 905u}) index[id] = qmtest::EnsureCardRows(id);
    // What the display draws them from: a card type and a name, the title
    // of a dismantled card, and the item each gives.
    for (std::uint32_t id : {901u, 902u, 903u, 904u}) qmtest::MakeCardDrawable(id, 7000 + id);
    // The rows are merged, not loaded, so the texts from SetUp stay available. A card's name is
    // found under 7000 plus its id: 902 has text 7902, "Owl".
    for (const auto& [id, text] : std::vector<std::pair<std::uint32_t, const wchar_t*>>{
             {7901, L"Fox"}, {7902, L"Owl"}, {7903, L"Hare"}, {7904, L"Crow"}, {6034, L"{0} set free"}})
        qmtest::MergeTableRow(uitest::TextRow(id, text));
    // Only 903 and 904 get a row, because the list of gains is drawn for them alone: 903 gives
    // "Brooch Solvent" and 904 gives "Star Card", in the order of the message.
    TB_AKASHIC_DISASSEMBLE gives903{}, gives904{};
    gives903.key = 903;
    gives903.itemId = kMaterial;
    gives904.key = 904;
    gives904.itemId = kCard;
    qmtest::LoadTableRows<TB_AKASHIC_DISASSEMBLE>({gives903, gives904});
    ASSERT_TRUE(qmtest::BindUpgradeResultDisplay(*panel));
    VScaleformMovieInstance* movie = panel->GetMovieInstance();
    // An entry carries the card id and its book index, so the index must be the one handed out by
    // EnsureCardRows above.
    const auto record = [&](std::uint32_t id) { return STThreeU32{{id, index[id], 0}}; };
    struct Case {
        const char* name;
        std::uint8_t show;
        std::vector<STThreeU32> entries;
        std::vector<qmtest::DrawnCard> cards;
        std::vector<std::vector<std::wstring>> lists;
    };
    const Case cases[] = {
        {"one card with show flag 0 updates the book and shows nothing", 0, {record(901)}, {}, {}},
        {"one card shown as kind 2", 1, {record(902)}, {{2, L"Owl"}}, {}},
        {"several cards shown as a list of what they gave", 1, {record(903), record(904)}, {},
         {{L"Brooch Solvent", L"Star Card"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts back the cards the previous case took out. Adding a card the book still holds must
        // not count twice: the second case starts from five again and is expected to end with
        // four. Card 905 is in no message and has to survive them all.
        for (std::uint32_t id : {901u, 902u, 903u, 904u, 905u}) qmtest::AddBookCard(*book, id);
        UiMovie::ClearJournal();
        Deliver(Message(24, 21, STAkashicDisassembleResult{c.show, c.entries}));
        for (const STThreeU32& e : c.entries) EXPECT_EQ(book->FindCard(e.values[0]), nullptr);
        EXPECT_NE(book->FindCard(905), nullptr);
        EXPECT_EQ(book->GetOwnedCardCount(), 5 - static_cast<int>(c.entries.size()));
        EXPECT_EQ(qmtest::DrawnCards(movie), c.cards);
        EXPECT_EQ(qmtest::DrawnLiberationLists(movie), c.lists);
    }
    // This table is not among those the fixture empties, so the test clears it itself.
    qmtest::LoadTableRows<TB_AKASHIC_DISASSEMBLE>({});
}

TEST_F(SocketMessages, ACardComposePutsTheCardBackOnlyWhileBelowItsMaximumProgress) {
    struct Case {
        const char* name;
        std::uint32_t progress;
        int drops;
    };
    const Case cases[] = {{"below the maximum: the card goes back", 60, 1}, {"the maximum: it stays out", 100, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        STItemInfo card = Item(kCard, 81);
        card.value32 = 40;
        // Placed anew for each case, which sets the progress back to 40 after the case before has
        // raised it.
        ASSERT_TRUE(inventory->SetSlotItem(2, 9, card));
        const int drops = cards->GetItemDropCount();
        const int shown = cards->GetResultShownCount();
        Deliver(Message(24, 23, STAkashicComposeResult{81, c.progress, 3}));
        EXPECT_EQ(inventory->GetSlotRecord(2, 9).value32, c.progress);
        EXPECT_EQ(cards->GetItemDropCount() - drops, c.drops);
        ASSERT_EQ(cards->GetResultShownCount(), shown + 1);
        // The last two numbers are the progress before and after, such as 40 and 60. The old value
        // must therefore be read before the slot is overwritten, or both would be the same.
        EXPECT_EQ(cards->GetLastResultShown(), (AkashicRecordDialog_cl::ResultShown{3, kCard, 3, 40, c.progress}));
    }
    // A serial no slot holds changes nothing.
    const int shown = cards->GetResultShownCount();
    Deliver(Message(24, 23, STAkashicComposeResult{999, 10, 3}));
    EXPECT_EQ(cards->GetResultShownCount(), shown);
}

TEST_F(SocketMessages, CollectedGroupsFollowTheLoadAndAddMessages) {
    TB_AKASHIC_RECORDS first{}, second{};
    first.key = 901;
    first.groupKey = 10;  // group key
    first.groupRarity = 1;   // group rarity
    second.key = 902;
    second.groupKey = 20;
    second.groupRarity = 1;
    second.bookIndex = 1;
    // Replaces the card row from SetUp. The groups have to be cleared and rebuilt after the load,
    // as they are made from the rows present at that moment: one group under key 10 and one under
    // key 20.
    qmtest::LoadTableRows<TB_AKASHIC_RECORDS>({first, second});
    book->ClearCardGroups();
    book->BuildCardGroups();
    // Looks both groups up again on each call and follows the pointers unchecked, so both must
    // exist before it is used.
    const auto collected = [&] {
        return std::vector<bool>{book->FindCardGroup(10)->m_bCollected, book->FindCardGroup(20)->m_bCollected};
    };
    Deliver(Message(24, 52, STValueBody<std::uint32_t>{777}));
    EXPECT_EQ(collected(), (std::vector<bool>{false, false})) << "a key without a group";
    Deliver(Message(24, 52, STValueBody<std::uint32_t>{10}));
    EXPECT_EQ(collected(), (std::vector<bool>{true, false}));
    // Key 20 is set and 555, which has no group, is passed over. Group 10 was collected a moment
    // ago and loses its flag because the list does not name it.
    Deliver(Message(24, 53, STU32List{{20, 555}}));
    EXPECT_EQ(collected(), (std::vector<bool>{false, true})) << "the load is the whole list";
    Deliver(Message(24, 53, STU32List{}));
    EXPECT_EQ(collected(), (std::vector<bool>{false, false})) << "an empty load clears every flag";
    qmtest::LoadTableRows<TB_AKASHIC_RECORDS>({});
    // Drops the groups made from this test's rows, which have just been unloaded.
    book->ClearCardGroups();
}

}  // namespace sockettest

}  // namespace socket_messages_test

// The mail write and read windows over the movie journal, the inventory's
// in-use marks and the bytes a loopback server receives: the commission,
// the send check in its order, the trade-password hand-off, the packed
// attachment entries, drops and their marks, closing with the money box
// open; the read window's date, reply title, actions and their requests.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Manager/CServerOptionManager.h"
#include "LoopbackServer.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/NetworkTestUtil.h"
#include "Network/STWorldDate.h"
#include "Network/TransportFixture.h"
#include "Script/ScriptHookJournal.h"
#include "Support/LocalPlayer.h"
#include "System/CGameServerTimeManager.h"
#include "Support/ManualTimer.h"
#include "Support/ParserSocket.h"
#include "Support/TableRows.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_SOCKET.h"
#include "Table/Rows/TB_SYSTEMMAIL.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Community/MailMainDialog_cl.h"
#include "UI/Dialog/Community/MailReadDialog_cl.h"
#include "UI/Dialog/Community/MailWriteDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace mail_windows_test {

namespace {

using Scaleform::GFx::Value;
using UiMovie::EntryKind;

// The sword and the ring have item rows from SetUp. The missing row's key must stay out of every
// item table loaded here, since a test relies on the lookup failing.
constexpr std::uint32_t kSword = 3100;
constexpr std::uint32_t kRing = 3101;
constexpr std::uint32_t kMissingRow = 3199;
// Class of the plain items; the tooltip test puts the sword in class 91 instead, which has an
// equipment slot.
constexpr std::uint32_t kClassify = 71;
// The message boxes the windows show.
constexpr int kBoxes[] = {2261, 2262, 2280, 2282, 2266, 2267, 2268, 52051, 52052, 52053, 52054, 52055, 55302};

// Little-endian bytes of a value.
template <class T>
void PutLe(std::vector<std::uint8_t>& out, T value) {
    // The lowest byte goes first, so the 16-bit value 0x0102 becomes 02 01. Widening to 64
    // unsigned bits first keeps the shift valid for every size of T up to eight bytes.
    for (std::size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i)));
}
// A text is a 16-bit length in bytes, then one 16-bit unit per character and no terminator: Hi
// gives 4, 0, 72, 0, 105, 0. The cast keeps the low 16 bits where wchar_t is wider, which is
// enough for the plain texts used here.
void PutWide(std::vector<std::uint8_t>& out, const std::wstring& text) {
    PutLe<std::uint16_t>(out, static_cast<std::uint16_t>(text.size() * 2));
    for (wchar_t c : text) PutLe<std::uint16_t>(out, static_cast<std::uint16_t>(c));
}

// Sets up the in-game panel with both windows bound to movie clips, a filled inventory and a
// connected loopback server. The tests play the movie's part by firing its callbacks, then look at
// the journal of movie calls, the windows' state and the frames the server got.
class MailWindows : public uitest::UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        uitest::ResetParserSocket();
        ScriptHookJournal::Clear();
        // Rows 2214 and 2215 stand in for an empty title and body, 2219 is the date pattern of the
        // read window, and 2230 is the reply prefix, again with its trailing space.
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(1, L"OK"), uitest::TextRow(2214, L"(no title)"),
                                             uitest::TextRow(2215, L"(no text)"),
                                             uitest::TextRow(2219, L"{0}/{1}/{2} {3}:{4}"),
                                             uitest::TextRow(2230, L"RE: ")});
        TB_ITEM sword{};
        sword.key = kSword;
        sword.classifyId = kClassify;
        TB_ITEM ring{};
        ring.key = kRing;
        ring.classifyId = kClassify;
        qmtest::LoadTableRows<TB_ITEM>({sword, ring});
        TB_ITEM_CLASSIFY kind{};
        kind.key = kClassify;
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({kind});
        // Each box id gets a row with the same text, because the tests ask which box is open and
        // not what it says.
        std::vector<TB_UI_POPUP> popups;
        for (int id : kBoxes) {
            TB_UI_POPUP row{};
            row.key = static_cast<std::uint16_t>(id);
            row.titleTextId = 1;
            row.bodyTextId = 1;
            popups.push_back(row);
        }
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);
        // The name is needed by the send check, which refuses the player's own name; the case ME
        // relies on it being Me.
        me.emplace();
        (*me)->SetID(77);
        (*me)->SetNameW(L"Me");
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        UIManager::SetCurrentPanel(panel);
        movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        root = UiMovie::Root(movie);
        Fire(movie, "onLoadGameContainer", {root});
        write = panel->GetDialogAs<MailWriteDialog_cl>(MailWriteDialog_cl::kWindowIndex);
        read = panel->GetDialogAs<MailReadDialog_cl>(MailReadDialog_cl::kWindowIndex);
        ASSERT_NE(write, nullptr);
        ASSERT_NE(read, nullptr);
        // Texts finds a window's calls by these clip names in the journal path, so a new name here
        // must be changed in the tests too.
        Fire(movie, "onLoadMailWrite", {UiMovie::AddClip(root, "WriteClip")});
        Fire(movie, "onLoadMailRead", {UiMovie::AddClip(root, "ReadClip")});
        // The money and the two stacks are what the tests count with: one sword at bag 2, slot 3,
        // and seven rings at bag 2, slot 4. The packed entry 2, 4, 0, 7, 0 comes from the second.
        Inventory()->SetMoney(5000);
        PutItem(2, 3, kSword, 9001, 1);
        PutItem(2, 4, kRing, 9002, 7);
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        // Drops the calls made while the clips were bound, so a test counts its own calls.
        UiMovie::ClearJournal();
    }
    // Runs even when SetUp stopped at a failed ASSERT, so the window pointers may still be null
    // here. The windows are closed while the tables and the local player still exist.
    void TearDown() override {
        if (write && write->IsOpen()) write->Close();
        if (read && read->IsOpen()) read->Close();
        ScriptHookJournal::Clear();
        qmtest::ResetParserSocket();
        server.Stop();
        qmtest::LoadTableRows<TB_UI_STRING>({});
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
        qmtest::LoadTableRows<TB_UI_POPUP>({});
        me.reset();
        UIManagerTest::TearDown();
    }

    InventoryDialog_cl* Inventory() const {
        return panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
    }
    // A failed ASSERT in a helper leaves the helper alone: the test is marked as failed, but its
    // caller goes on with the next step.
    void PutItem(int bag, int slot, std::uint32_t itemId, std::int64_t serial, std::uint16_t count) {
        STItemInfo item;
        item.itemId = static_cast<std::int32_t>(itemId);
        item.serial = serial;
        item.count = count;
        ASSERT_TRUE(Inventory()->SetSlotItem(bag, slot, item));
    }
    // Acts as a drag from an inventory slot onto slot target of the write window. The result is
    // false when the window refuses the item, and also when the inventory slot is empty, which
    // fails the test as well.
    bool Drop(int bag, int slot, int target) {
        VUserInterfaceItem* dragged = Inventory()->GetBagSlotItem(bag, slot);
        EXPECT_NE(dragged, nullptr);
        return dragged && write->OnMoveItemIcon(dragged, target);
    }
    // Toggle would close a window that is already open, so an open one is left as it is and a loop
    // can call this for each case.
    void OpenWrite() {
        if (!write->IsOpen()) panel->Toggle(MailWriteDialog_cl::kWindowIndex, nullptr);
        ASSERT_TRUE(write->IsOpen());
    }
    // Gives the first argument of each matching call, oldest first. Both windows live in one
    // movie, so the clip's name in the path tells their calls apart. The callers use back() for
    // the latest value, which needs at least one match.
    std::vector<std::wstring> Texts(const char* clip, std::string_view function) const {
        std::vector<std::wstring> out;
        for (const UiMovie::JournalEntry& e : UiMovie::Find(EntryKind::Invoke, movie, function))
            if (e.path.find(clip) != std::string::npos) out.push_back(e.Arg(0).GetStringW());
        return out;
    }
    // Returns the frame bodies that came in since the previous call. It sends a marker through the
    // same socket and waits until the server has it; the stream keeps its order, so whatever was
    // sent before has arrived by then. An empty result therefore means that nothing was sent, with
    // no fixed waiting time.
    std::vector<std::vector<std::uint8_t>> Received() {
        CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
        EXPECT_TRUE(socket.SendTargetChange(0x7E7E7E7E));
        // The marker is known by the first and last byte of its 32-bit target, which lie at 2 and
        // 5 of the body. The size test keeps shorter frames from being read past their end.
        auto isMarker = [](const qmloop::ReceivedFrame& f) {
            return f.body.size() >= 6 && f.body[2] == 0x7E && f.body[5] == 0x7E;
        };
        EXPECT_TRUE(nettest::WaitUntil([&] {
            const auto frames = server.GetFrames();
            // The search starts behind the frames of earlier calls, so an old marker cannot end
            // the wait too soon. The minimum keeps the start inside the list.
            return std::any_of(frames.begin() + static_cast<std::ptrdiff_t>(std::min(seen, frames.size())),
                               frames.end(), isMarker);
        }));
        std::vector<std::vector<std::uint8_t>> out;
        const auto frames = server.GetFrames();
        for (std::size_t i = seen; i < frames.size(); ++i)
            if (!isMarker(frames[i])) out.emplace_back(frames[i].body.begin(), frames[i].body.end());
        // Moves past the marker as well, so the next call begins with frames that arrive later.
        seen = frames.size();
        return out;
    }
    // The one open box of the list, 0 for none, -1 for more than one.
    static int BoxShown() {
        MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
        int shown = 0;
        // The first open box gives its id; a second one finds shown no longer 0 and turns it into
        // -1, where it stays.
        for (int id : kBoxes)
            if (box && box->IsMessageBoxOpen(id)) shown = shown == 0 ? id : -1;
        return shown;
    }
    // Takes away boxes left by an earlier case, so that BoxShown speaks for the current one.
    static void CloseBoxes() {
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
            for (int id : kBoxes) box->RemoveIfOpen(id);
    }
    // Presses the send button as the movie does, with receiver, title and body in this order.
    void Send(const std::wstring& receiver, const std::wstring& title, const std::wstring& body) {
        Fire(movie, "onMailWriteClickSend", {Value(receiver.c_str()), Value(title.c_str()), Value(body.c_str())});
    }

    // Held as an optional so that the player is created in SetUp, after the base class is up, and
    // removed in TearDown before the base class goes down.
    std::optional<qmtest::ScopedLocalPlayer> me;
    InGamePanel_cl* panel = nullptr;
    VScaleformMovieInstance* movie = nullptr;
    Value root;
    MailWriteDialog_cl* write = nullptr;
    MailReadDialog_cl* read = nullptr;
    qmloop::LoopbackServer server;
    // How many of the server's frames Received has gone through, markers included.
    std::size_t seen = 0;
};

TEST_F(MailWindows, TheCommissionGrowsWithTheAttachments) {
    // The index is the number of attachments, with no money in the mail. Each further attachment
    // costs 200 more than the one before: 500, 700, 900, 1100 and 1300 on top of the base fee of
    // 100.
    const std::int64_t fixed[] = {100, 600, 1300, 2200, 3300, 4600};
    for (int n = 0; n <= 5; ++n) EXPECT_EQ(MailWriteDialog_cl::CalcCommission(0, n), fixed[n]) << n;
    // The money adds a twentieth, rounded down: two attachments cost 1300 and 1000 money adds 50,
    // which makes 1350. For 19 money the share is below 1, so the base fee of 100 stays.
    EXPECT_EQ(MailWriteDialog_cl::CalcCommission(1000, 2), 1350);
    EXPECT_EQ(MailWriteDialog_cl::CalcCommission(19, 0), 100);
}

TEST_F(MailWindows, TheSendCheckRefusesInItsOrder) {
    struct Case {
        const wchar_t* receiver;
        const wchar_t* title;
        const wchar_t* body;
        int box;
        bool stillOpen;
    };
    const Case cases[] = {
        {L"ME", L"t", L"b", MailWriteDialog_cl::kOwnNameBox, true},    // the own name in any case
        {L"A", L"t", L"b", MailWriteDialog_cl::kShortReceiverBox, false},  // one unit closes the window
    };
    for (const Case& c : cases) {
        // In the second case the window is still open from the first refusal, and this call leaves
        // it so.
        OpenWrite();
        CloseBoxes();
        Send(c.receiver, c.title, c.body);
        EXPECT_EQ(BoxShown(), c.box) << std::string(c.receiver, c.receiver + wcslen(c.receiver));
        EXPECT_EQ(write->IsOpen(), c.stillOpen);
    }
    // One look after the loop covers both refusals, as Received would return a request from
    // either.
    EXPECT_TRUE(Received().empty());
}

TEST_F(MailWindows, EmptyTitleAndBodyAreSentAsTheirDefaultTexts) {
    OpenWrite();
    Send(L"Wren", L"", L"");
    EXPECT_FALSE(write->IsOpen());
    // Read after the window has closed, so the send record must outlast the closing.
    EXPECT_EQ(write->GetSendRecord().title, L"(no title)");
    EXPECT_EQ(write->GetSendRecord().text, L"(no text)");
    ASSERT_EQ(Received().size(), 1u);
    // No money and no attachment: no password step.
    EXPECT_TRUE(ScriptHookJournal::Lines().empty());
}

TEST_F(MailWindows, MoneyPlusCommissionMustFitTheInventoryMoney) {
    struct Case {
        std::int64_t owned;
        bool sent;
    };
    for (const Case c : {Case{2349, false}, Case{2350, true}}) {
        OpenWrite();
        // Two attachments cost 1300 and the 1000 money adds 50, so the mail needs 1000 + 1350 =
        // 2350. The two cases lie on either side of that sum.
        ASSERT_TRUE(Drop(2, 3, 0));
        ASSERT_TRUE(Drop(2, 4, 1));
        write->SetSendMoney(1000);
        EXPECT_EQ(write->GetCommissionMoney(), 1350);
        Inventory()->SetMoney(c.owned);
        CloseBoxes();
        Send(L"Wren", L"t", L"b");
        EXPECT_EQ(BoxShown() == MailWriteDialog_cl::kNoMoneyBox, !c.sent) << c.owned;
        // Taken in each pass, so the frame of one case is not counted in the next.
        EXPECT_EQ(Received().size(), c.sent ? 1u : 0u) << c.owned;
    }
}

TEST_F(MailWindows, TheGoldenSendPacksTheEntriesFromTheInventory) {
    OpenWrite();
    ASSERT_TRUE(Drop(2, 4, 3));  // slot 3 of the window: the ring, 7 of them
    // The server asks for the trade password, which was not entered yet.
    std::array<std::uint8_t, CServerOptionManager::kOptionCount> options{};
    // Sets every option to 1, so the test does not depend on the place of a single one.
    options.fill(1);
    CServerOptionManager::GetInstance().Load(options);
    Inventory()->SetTradePasswordState(1);
    Send(L"Wren", L"Hi", L"Yo");
    // The attachment brings the password step; nothing goes until it passes.
    EXPECT_EQ(Inventory()->GetPendingContext(), InventoryDialog_cl::eTradePassword_Mail);
    EXPECT_TRUE(Received().empty());
    EXPECT_TRUE(write->IsOpen());
    // The server confirms the password: the waiting mail goes, once.
    Inventory()->OnTradePasswordAnswer(0, 2);
    // The same answer a second time finds no mail waiting any more; the single frame checked below
    // proves that it is not sent twice.
    Inventory()->OnTradePasswordAnswer(0, 2);
    // The options belong to a shared instance and would outlast this test, so they are cleared
    // before an ASSERT can end it early.
    CServerOptionManager::GetInstance().Clear();
    Inventory()->SetTradePasswordState(2);
    const auto sent = Received();
    ASSERT_EQ(sent.size(), 1u);
    // The expected body in order: the two leading bytes, a 32-bit 0, the three texts with their
    // lengths, the money in 64 bits, and five attachment entries of five bytes each.
    std::vector<std::uint8_t> expected = {32, 3};
    PutLe<std::uint32_t>(expected, 0);
    PutWide(expected, L"Wren");
    PutWide(expected, L"Hi");
    PutWide(expected, L"Yo");
    PutLe<std::uint64_t>(expected, 0);
    // The first entry is the ring's bag, slot and count; four empty ones follow.
    expected.insert(expected.end(), {2, 4, 0, 7, 0});
    // An empty entry has 19 in its first byte and zeros behind it. The ring sits in window slot 3
    // but fills the first entry, so the empty ones come last and not in the places of the empty
    // window slots.
    for (int i = 0; i < 4; ++i) expected.insert(expected.end(), {19, 0, 0, 0, 0});
    EXPECT_EQ(nettest::ToHex(sent[0]), nettest::ToHex(expected));
    EXPECT_FALSE(write->IsOpen());
}

TEST_F(MailWindows, AnItemThatLeftTheInventoryIsNeitherSentNorCounted) {
    OpenWrite();
    // Both items are attached first and the sword then leaves the inventory, so the window and the
    // inventory disagree when the mail is sent. The inventory decides.
    ASSERT_TRUE(Drop(2, 3, 0));
    ASSERT_TRUE(Drop(2, 4, 1));
    ASSERT_TRUE(Inventory()->ClearSlot(2, 3));
    // One entry counted: 100 + 500 = 600 fits exactly.
    Inventory()->SetMoney(600);
    // If the sword still counted, the fee would be 1300 and the 600 would not cover it.
    Send(L"Wren", L"t", L"b");
    const auto sent = Received();
    ASSERT_EQ(sent.size(), 1u);
    // The five entries close the packet, so its last 25 bytes are the attachments whatever the
    // length of the texts. The ring was dropped second but comes first, and byte 5 begins the next
    // entry, an empty one.
    const std::span<const std::uint8_t> entries = std::span(sent[0]).last(25);
    EXPECT_EQ(nettest::ToHex(entries.first(5)), nettest::ToHex(std::vector<std::uint8_t>{2, 4, 0, 7, 0}));
    EXPECT_EQ(entries[5], 19);
}

// The window keeps the inventory's in-use marks in step with its own slots: a drop sets one, and a
// replacement or a right click takes it away. A mark that stayed would leave the item in use with
// no window holding it.
TEST_F(MailWindows, DropsMarkTheirInventorySlotAndAReplacedOneIsReleased) {
    OpenWrite();
    ASSERT_TRUE(Drop(2, 3, 0));
    EXPECT_TRUE(Inventory()->IsSlotInUse(2, 3));
    // The base fee of 100 and 500 for the first attachment.
    EXPECT_EQ(write->GetCommissionMoney(), 600);
    ASSERT_TRUE(Drop(2, 4, 0));  // onto the filled slot
    EXPECT_FALSE(Inventory()->IsSlotInUse(2, 3));
    EXPECT_TRUE(Inventory()->IsSlotInUse(2, 4));
    // An attachment dragged onto another slot of the window is refused.
    EXPECT_FALSE(write->OnMoveItemIcon(write->GetSlotItem(0), 2));
    EXPECT_EQ(write->GetSlotItem(2), nullptr);
    // Right click frees the slot and the mark; the commission drops back.
    EXPECT_TRUE(write->OnRClickIcon(0));
    EXPECT_FALSE(Inventory()->IsSlotInUse(2, 4));
    EXPECT_EQ(write->GetCommissionMoney(), 100);
}

TEST_F(MailWindows, ADropTheTablesCannotShowIsRefusedAndMarksNothing) {
    OpenWrite();
    // The inventory's widget of an item whose record now names an item the
    // tables lack: the window's own fill fails.
    PutItem(2, 5, kSword, 9005, 1);
    ASSERT_NE(Inventory()->GetBagSlotItem(2, 5), nullptr);
    // The drop is made with a copy of the widget, whose record is then given the missing id. The
    // check above has to come first, because the pointer is dereferenced here.
    VUserInterfaceItem dragged = *Inventory()->GetBagSlotItem(2, 5);
    dragged.GetItemData().itemId = static_cast<std::int32_t>(kMissingRow);
    EXPECT_FALSE(write->OnMoveItemIcon(&dragged, 0));
    // The refusal has to come before any mark is set, or the slot would stay in use with nothing
    // attached.
    EXPECT_FALSE(Inventory()->IsSlotInUse(2, 5));
    EXPECT_EQ(write->GetSlotItem(0), nullptr);
}

TEST_F(MailWindows, ClosingWithTheMoneyBoxOpenRemovesItAndReopeningShowsTheBaseFee) {
    OpenWrite();
    ASSERT_TRUE(Drop(2, 3, 0));
    // The pending state is checked after both steps: the click that asks for the money box and the
    // movie's report of a point.
    Fire(movie, "onMailWriteClickInputSendMoney");
    Fire(movie, "DivideBoxPoint", {Value(1.0), Value(2.0)});
    EXPECT_TRUE(write->IsMoneyInputPending());
    // The panel records by window index whom the divide box belongs to.
    EXPECT_EQ(panel->GetDivideKind(), MailWriteDialog_cl::kWindowIndex);
    // The window is open, so this toggle closes it with the money box still waiting.
    panel->Toggle(MailWriteDialog_cl::kWindowIndex, nullptr);
    EXPECT_FALSE(write->IsOpen());
    EXPECT_EQ(UiMovie::Find(EntryKind::Invoke, movie, "RemoveDivideBox").size(), 1u);
    EXPECT_FALSE(Inventory()->IsSlotInUse(2, 3));
    // Cleared so that the last commission text found below comes from the reopening. Before
    // closing, the attached sword had brought the fee to 600.
    UiMovie::ClearJournal();
    OpenWrite();
    EXPECT_FALSE(write->IsMoneyInputPending());
    EXPECT_EQ(Texts("WriteClip", "SetCommissionMoney").back(), L"100");
    EXPECT_EQ(write->GetFilledSlotCount(), 0);
    EXPECT_EQ(panel->GetItemActionMode(), MailWriteDialog_cl::kInventoryContext);
}

TEST_F(MailWindows, OverLongTextsAreCutToTheRecordsLengths) {
    OpenWrite();
    // Every text is longer than its limit: 30 against 20 for the receiver, 60 against 40 for the
    // title and 600 against 400 for the body. The mail is cut and still sent, not refused.
    Send(std::wstring(30, L'r'), std::wstring(60, L't'), std::wstring(600, L'b'));
    EXPECT_EQ(write->GetSendRecord().receiverName.size(), 20u);
    EXPECT_EQ(write->GetSendRecord().title.size(), 40u);
    EXPECT_EQ(write->GetSendRecord().text.size(), 400u);
    EXPECT_EQ(Received().size(), 1u);
}

// ---- The read window ---------------------------------------------------------------

MailInfo ReadFixture(std::uint8_t type, std::uint8_t flags, std::int64_t money, std::uint32_t item) {
    STMailInfo mail;
    mail.mailId = 101;
    mail.peer.name = L"Wren";
    mail.peer.characterClass = 2;
    mail.title = L"Supplies";
    mail.money = static_cast<std::uint64_t>(money);
    mail.mailKind = type;
    mail.stateFlags = flags;
    // An item of 0 leaves the mail without an attached item, so the money is all there is to take.
    if (item) {
        mail.items[0].itemId = static_cast<std::int32_t>(item);
        mail.items[0].serial = 77;
        mail.items[0].count = 1;
    }
    // Built for box 0, the received one; a test for another box changes nBoxType afterwards.
    return MailInfo::From(mail, 0);
}

TEST_F(MailWindows, TheSendDateInLocalTimeAndAnUnconvertibleTime) {
    const char* old = std::getenv("TZ");
    // Copied before setenv runs, because changing the environment may overwrite or free the text
    // that getenv points to.
    const std::string kept = old ? old : "";
    setenv("TZ", "UTC", 1);
    // Makes the C library read the changed zone; without it the expected hour would depend on the
    // machine's own setting.
    tzset();
    EXPECT_EQ(MailReadDialog_cl::FormatSendDate(1700000000), L"2023/11/14 22:13");
    // A time before 1970 gives this fixed text, with a date of zeros and -1 for hour and minute.
    EXPECT_EQ(MailReadDialog_cl::FormatSendDate(-5), L"0/0/0 -1:-1");
    if (old) setenv("TZ", kept.c_str(), 1);
    else unsetenv("TZ");
    // Needed after the restore too, or later tests would go on in UTC.
    tzset();
}

TEST_F(MailWindows, AReplyPutsThePrefixInFrontOnce) {
    panel->Toggle(MailReadDialog_cl::kWindowIndex, nullptr);
    // The first title lacks the prefix and gets it, the second has it already and stays, so both
    // replies read the same.
    for (const wchar_t* title : {L"Supplies", L"RE: Supplies"}) {
        MailInfo mail = ReadFixture(0, MailInfo::kTaken, 0, 0);
        mail.wstrTitle = title;
        // Each reply closes the read window, so it has to be opened again for the second title.
        if (!read->IsOpen()) panel->Toggle(MailReadDialog_cl::kWindowIndex, nullptr);
        read->SetMailBoxType(0);
        read->ShowMail(mail);
        Fire(movie, "onMailReflyClick");
        EXPECT_TRUE(write->IsOpen());
        EXPECT_FALSE(read->IsOpen());
        EXPECT_EQ(write->GetMailTitle(), L"RE: Supplies");
        EXPECT_EQ(write->GetMailReceiver(), L"Wren");
    }
}

TEST_F(MailWindows, TheReadActionsByBoxTypeAndFlags) {
    struct Case {
        const char* name;
        int box;
        std::uint8_t type;
        std::uint8_t flags;
        std::int64_t money;
        const char* callback;
        int answerBox;  // 0: none expected
        std::vector<std::uint8_t> head;  // the request's main and sub, or empty
    };
    // The box decides the request: taking sends 5 for box 0 and 23 for box 3, and deleting sends
    // 7, 6 or 24 for boxes 0, 1 and 3. Money that was not taken blocks deleting a received mail,
    // yet not a sent one. A system mail is not sent back, and a mail already taken is not asked
    // for again.
    const Case cases[] = {
        {"take money", 0, 0, 0, 500, "onMailReadAcceptGift", 0, {32, 5}},
        {"take account", 3, 0, 0, 500, "onMailReadAcceptGift", 0, {32, 23}},
        {"take taken", 0, 0, MailInfo::kTaken, 0, "onMailReadAcceptGift", 0, {}},
        {"send back", 0, 0, 0, 500, "onMailReadClickSendBack", 0, {32, 8}},
        {"send back system", 0, 1, 0, 0, "onMailReadClickSendBack", 0, {}},
        {"delete with money", 0, 0, 0, 500, "onMailReadClickDelete", MailReadDialog_cl::kAttachmentsLeftBox, {}},
        {"delete taken", 0, 0, MailInfo::kTaken, 0, "onMailReadClickDelete", MailReadDialog_cl::kDeleteBox, {32, 7}},
        {"delete sent", 1, 0, 0, 500, "onMailReadClickDelete", MailReadDialog_cl::kDeleteBox, {32, 6}},
        {"delete account", 3, 0, MailInfo::kTaken, 0, "onMailReadClickDelete", MailReadDialog_cl::kDeleteBox, {32, 24}},
        {"save", 0, 0, MailInfo::kTaken, 0, "onMailReadClickSaveMail", MailReadDialog_cl::kSaveBox, {32, 18}},
    };
    MailMainDialog_cl* mailbox = panel->GetDialogAs<MailMainDialog_cl>(MailMainDialog_cl::kWindowIndex);
    ASSERT_NE(mailbox, nullptr);
    // The received box holds a mail with the same id 101 that ReadFixture gives, so the shown
    // mail's id can be found there as well.
    STMailInfo held;
    held.mailId = 101;
    mailbox->AddReceivedMail(held);
    for (const Case& c : cases) {
        CloseBoxes();
        if (!read->IsOpen()) panel->Toggle(MailReadDialog_cl::kWindowIndex, nullptr);
        MailInfo mail = ReadFixture(c.type, c.flags, c.money, 0);
        // ReadFixture builds each mail for box 0, so the case's box goes into the record as well
        // as into the window.
        mail.nBoxType = c.box;
        read->SetMailBoxType(c.box);
        read->ShowMail(mail);
        Fire(movie, c.callback);
        if (c.answerBox != 0) {
            EXPECT_EQ(BoxShown(), c.answerBox) << c.name;
            // Deleting and saving send their request once the question is answered with button 0.
            // A box with no request behind it stays open here and is closed at the start of the
            // next case.
            if (!c.head.empty()) EXPECT_TRUE(uitest::AnswerBox(c.answerBox, 0)) << c.name;
        }
        const auto sent = Received();
        if (c.head.empty()) {
            EXPECT_TRUE(sent.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(sent.size(), 1u) << c.name;
        // Each request goes on with a 32-bit 0 and the mail's id in 64 bits; sub 7 alone has one
        // more byte, a 0.
        std::vector<std::uint8_t> expected = c.head;
        PutLe<std::uint32_t>(expected, 0);
        PutLe<std::uint64_t>(expected, 101);
        if (c.head[1] == 7) expected.push_back(0);
        EXPECT_EQ(nettest::ToHex(sent[0]), nettest::ToHex(expected)) << c.name;
    }
}

TEST_F(MailWindows, TakingIsRefusedAtTheMoneyLimitAndWithAFullBag) {
    panel->Toggle(MailReadDialog_cl::kWindowIndex, nullptr);
    struct Case {
        std::int64_t owned;
        bool sent;
    };
    // The mail brings 1 money. Owning 99999999999998 ends exactly at the limit of 99999999999999
    // and is allowed; owning the limit already would pass it and is refused.
    for (const Case c : {Case{99999999999998LL, true}, Case{99999999999999LL, false}}) {
        CloseBoxes();
        Inventory()->SetMoney(c.owned);
        read->SetMailBoxType(0);
        read->ShowMail(ReadFixture(0, 0, 1, 0));
        Fire(movie, "onMailReadAcceptGift");
        EXPECT_EQ(BoxShown() == MailReadDialog_cl::kMoneyLimitBox, !c.sent) << c.owned;
        EXPECT_EQ(Received().size(), c.sent ? 1u : 0u) << c.owned;
    }
}

TEST_F(MailWindows, ASavedMailShowsTheWholeMoneyAndNoOtherMailsSideRecords) {
    panel->Toggle(MailReadDialog_cl::kWindowIndex, nullptr);
    // A socket record belongs to the attachment with the same serial, here 500. The saved mail
    // shown later has serial 600 and no records, so anything left in slot 0 would be this mail's.
    STMailInfo first;
    first.mailId = 1;
    first.items[0].itemId = static_cast<std::int32_t>(kSword);
    first.items[0].serial = 500;
    first.sockets.resize(1);
    first.sockets[0].serial = 500;
    read->ShowMail(MailInfo::From(first, 0));
    EXPECT_EQ(read->GetSlotExtras(0).sockets.size(), 1u);
    STMailInfo saved;
    saved.mailId = 2;
    // More than a 32-bit int can hold, so a narrowed amount would show up in the text.
    saved.money = 3000000000ULL;
    saved.items[0].itemId = static_cast<std::int32_t>(kSword);
    saved.items[0].serial = 600;
    UiMovie::ClearJournal();
    read->ShowSavedMail(MailInfo::From(saved, 2));
    EXPECT_TRUE(read->GetSlotExtras(0).Empty());
    EXPECT_EQ(Texts("ReadClip", "SetSendMoney").back(), L"3000000000");
}

TEST_F(MailWindows, AnAttachmentsTooltipShowsTheSocketsTheMailCarriesForIt) {
    // The sword made an equipment piece with one opened socket (tb_Socket
    // 70); a ruby (3300) with its icon sits in it on the mailed sword.
    constexpr std::uint32_t kRuby = 3300;
    TB_ITEM sword{};
    sword.key = kSword;
    sword.classifyId = 91;
    sword.scriptId = 5;
    sword.socketId = 70;
    TB_ITEM ruby{};
    ruby.key = kRuby;
    ruby.classifyId = kClassify;
    ruby.scriptId = 4;
    // Loading replaces the whole table. The ring from SetUp is gone for this test, and the sword
    // now has a name, a socket row and another class.
    qmtest::LoadTableRows<TB_ITEM>({sword, ruby});
    TB_ITEM_SCRIPT rubyScript{}, swordScript{};
    rubyScript.key = 4;
    rubyScript.iconName = L"Icon/Gem/Ruby";
    swordScript.key = 5;
    swordScript.markedText = L"Sword";
    qmtest::LoadTableRows<TB_ITEM_SCRIPT>({rubyScript, swordScript});
    TB_ITEM_CLASSIFY weapon{}, plain{};
    weapon.key = 91;
    // The slot makes class 91 an equipment class; the plain one is left without it.
    weapon.equipSlot = 109;
    plain.key = kClassify;
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({weapon, plain});
    TB_SOCKET sockets{};
    sockets.key = 70;
    sockets.socketCount = 1;
    qmtest::LoadTableRows<TB_SOCKET>({sockets});
    // Clears the two tables that TearDown does not touch, on every way out of the test, also when
    // an ASSERT returns early.
    struct Cleanup {
        ~Cleanup() {
            qmtest::LoadTableRows<TB_SOCKET>({});
            qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
        }
    } cleanup;
    // The tooltip clips are bound one by one under the numbers 1 to 3, before any hover, so that
    // the tooltip has somewhere to go.
    for (int i = 1; i <= 3; ++i)
        Fire(movie, "onLoadTooltip", {UiMovie::AddClip(root, ("tip" + std::to_string(i)).c_str()), Value(i)});
    panel->Toggle(MailReadDialog_cl::kWindowIndex, nullptr);
    ASSERT_TRUE(read->IsOpen());
    STMailInfo mail;
    mail.mailId = 1;
    mail.items[0].itemId = static_cast<std::int32_t>(kSword);
    mail.items[0].serial = 500;
    mail.items[0].flagB = 1;  // one opened socket
    mail.sockets.resize(1);
    // The serial ties this record to the mailed sword. From socketValue the way goes over the
    // ruby's item row to script row 4 and its icon name.
    mail.sockets[0].serial = 500;
    mail.sockets[0].socketValue = kRuby;
    mail.sockets[0].socketCount = 0;
    read->ShowMail(MailInfo::From(mail, 0));
    UiMovie::ClearJournal();
    // The pointer over the first attachment (the panel's slot hover).
    Fire(movie, "onOverSlot", {Value(MailReadDialog_cl::kWindowIndex), Value(0)});
    const auto shown = UiMovie::Find(EntryKind::Invoke, movie, "SetItemSocketOption");
    ASSERT_EQ(shown.size(), 1u);
    Value icon;
    // The second argument is an array with the sockets' icons, and element 0 is the first socket.
    // The table holds the icon name without the .png that the movie gets.
    ASSERT_TRUE(shown[0].Arg(1).GetElement(0, &icon));
    EXPECT_EQ(icon.GetStringW(), L"Icon/Gem/Ruby.png") << "the mail's socket, not the own books'";
    // Moves the pointer off the slot again, so no hover is left when the windows close.
    Fire(movie, "onOutSlot", {Value(MailReadDialog_cl::kWindowIndex), Value(0)});
}

// ---- The mailbox ---------------------------------------------------------------------

TEST_F(MailWindows, TheMailboxAsksForAnUnloadedBoxOnceAndListsALoadedOneFromMemory) {
    MailMainDialog_cl* mailbox = panel->GetDialogAs<MailMainDialog_cl>(MailMainDialog_cl::kWindowIndex);
    ASSERT_NE(mailbox, nullptr);
    Fire(movie, "onLoadMail", {UiMovie::AddClip(root, "MailClip")});
    panel->Toggle(MailMainDialog_cl::kWindowIndex, nullptr);
    ASSERT_TRUE(mailbox->IsOpen());
    // The list request of the received box: 32 and 2, then a 32-bit 0.
    std::vector<std::uint8_t> list = {32, 2};
    PutLe<std::uint32_t>(list, 0);
    auto sent = Received();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(nettest::ToHex(sent[0]), nettest::ToHex(list));
    STMailInfo mail;
    mail.mailId = 101;
    mail.title = L"Supplies";
    // An arriving list marks its box as loaded, and from then on the box is shown without a
    // request.
    mailbox->AddReceivedMails({mail}, 1);
    // Box 4 is stored and lists nothing; back on box 0 the list comes from memory.
    UiMovie::ClearJournal();
    // The movie hands numbers over as doubles, so the tab is fired as 4.0 and read back as 4.
    Fire(movie, "onChangeMailTab", {Value(4.0)});
    EXPECT_EQ(mailbox->GetCurrentTab(), 4);
    mailbox->RefreshMailList();
    EXPECT_TRUE(UiMovie::Find(EntryKind::Invoke, movie, "AddMailInfoData").empty());
    Fire(movie, "onChangeMailTab", {Value(0.0)});
    EXPECT_EQ(UiMovie::Find(EntryKind::Invoke, movie, "AddMailInfoData").size(), 1u);
    // Covers both tab changes and the refresh between them: none of them asked the server.
    EXPECT_TRUE(Received().empty());
    mailbox->ResetMailLists();
}

// Open clears the list, names the tab shown last and sends the twelve texts
// (a missing one empty) before it asks for the box; without its movie value
// it does nothing more.
TEST_F(MailWindows, TheMailboxOpensWithItsTextsAndTabAndNotBeforeItsMovieIsBound) {
    MailMainDialog_cl* mailbox = panel->GetDialogAs<MailMainDialog_cl>(MailMainDialog_cl::kWindowIndex);
    ASSERT_NE(mailbox, nullptr);
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(2201, L"Received"), uitest::TextRow(2253, L"Account"),
                                         uitest::TextRow(770, L"Refresh"), uitest::TextRow(2279, L"Take all")});
    // Opened directly, before onLoadMail has handed over the clip.
    mailbox->Open(nullptr);
    EXPECT_TRUE(Received().empty()) << "no movie value, no list request";
    mailbox->Close();
    Fire(movie, "onLoadMail", {UiMovie::AddClip(root, "MailClip")});
    // An empty list counts as loaded too, so boxes 0 and 3 are filled from memory and send
    // nothing.
    mailbox->AddReceivedMails({}, 1);
    mailbox->AddAccountMails({}, 1);
    mailbox->Open(nullptr);
    // The tab picked here has to survive the closing: the second opening names box 3 and not box
    // 0.
    Fire(movie, "onChangeMailTab", {Value(3.0)});
    mailbox->Close();
    UiMovie::ClearJournal();
    mailbox->Open(nullptr);
    ASSERT_TRUE(mailbox->IsOpen());
    // Keeps the order of this window's calls; the other clips of the same movie are left out.
    std::vector<std::string> calls;
    for (const UiMovie::JournalEntry& e : UiMovie::Find(EntryKind::Invoke, movie, ""))
        if (e.path.find("MailClip") != std::string::npos) calls.push_back(e.function);
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 4),
              (std::vector<std::string>{"ClearList", "ChangeMailTab", "SetText", "ClearList"}))
        << "then the loaded account box refills from memory";
    const auto tab = UiMovie::Find(EntryKind::Invoke, movie, "ChangeMailTab");
    ASSERT_EQ(tab.size(), 1u);
    EXPECT_EQ(tab[0].Arg(0).GetNumber(), 3.0);
    const auto texts = UiMovie::Find(EntryKind::Invoke, movie, "SetText");
    ASSERT_EQ(texts.size(), 1u);
    std::vector<std::wstring> got;
    for (const Value& v : texts[0].args) got.push_back(v.GetStringW());
    // The places are fixed: the four rows loaded fill the 1st, 5th, 10th and 12th text, and a
    // missing row gives an empty text instead of moving the others up.
    EXPECT_EQ(got, (std::vector<std::wstring>{L"Received", L"", L"", L"", L"Account", L"", L"", L"", L"", L"Refresh",
                                              L"", L"Take all"}));
    EXPECT_TRUE(Received().empty()) << "both boxes were loaded";
    mailbox->ResetMailLists();
}

TEST_F(MailWindows, TheMailboxDeleteLooksTheIdUpAgainWhenAnswered) {
    MailMainDialog_cl* mailbox = panel->GetDialogAs<MailMainDialog_cl>(MailMainDialog_cl::kWindowIndex);
    ASSERT_NE(mailbox, nullptr);
    Fire(movie, "onLoadMail", {UiMovie::AddClip(root, "MailClip")});
    STMailInfo withMoney;
    withMoney.mailId = 201;
    withMoney.money = 5;
    STMailInfo plain;
    plain.mailId = 202;
    // Both boxes are loaded beforehand, so neither the opening nor the tab changes add list
    // requests to the frames counted below.
    mailbox->AddReceivedMails({withMoney, plain}, 1);
    mailbox->AddSentMails({}, 1);
    panel->Toggle(MailMainDialog_cl::kWindowIndex, nullptr);
    (void)Received();
    // Money left: box 2262, whose answer sends nothing.
    Fire(movie, "onClickDeleteMsgEvent", {Value("201")});
    EXPECT_EQ(BoxShown(), MailMainDialog_cl::kAttachmentsLeftBox);
    EXPECT_TRUE(uitest::AnswerBox(MailMainDialog_cl::kAttachmentsLeftBox, 0));
    EXPECT_TRUE(Received().empty());
    // A tab change while 2261 is open: the answer looks in the new box.
    Fire(movie, "onClickDeleteMsgEvent", {Value("202")});
    EXPECT_EQ(BoxShown(), MailMainDialog_cl::kDeleteBox);
    Fire(movie, "onChangeMailTab", {Value(1.0)});
    EXPECT_TRUE(uitest::AnswerBox(MailMainDialog_cl::kDeleteBox, 0));
    // Mail 202 is not in the sent box that is now shown, so the confirmed answer finds nothing to
    // delete.
    EXPECT_TRUE(Received().empty());
    // Back in the received box, the same id and the same answer do send the request.
    Fire(movie, "onChangeMailTab", {Value(0.0)});
    Fire(movie, "onClickDeleteMsgEvent", {Value("202")});
    EXPECT_TRUE(uitest::AnswerBox(MailMainDialog_cl::kDeleteBox, 0));
    std::vector<std::uint8_t> expected = {32, 7};
    PutLe<std::uint32_t>(expected, 0);
    PutLe<std::uint64_t>(expected, 202);
    expected.push_back(0);
    const auto sent = Received();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(nettest::ToHex(sent[0]), nettest::ToHex(expected));
    mailbox->ResetMailLists();
}

TEST_F(MailWindows, RefreshClicksTheAnswerOrTheRefusalAndTheCoolDown) {
    // The time stands still until the test sets it, which lets the ten seconds of the cool-down be
    // checked to a tenth.
    qmtest::ScopedManualTimer timer;
    timer.Set(100.0f);
    MailMainDialog_cl* mailbox = panel->GetDialogAs<MailMainDialog_cl>(MailMainDialog_cl::kWindowIndex);
    ASSERT_NE(mailbox, nullptr);
    Fire(movie, "onLoadMail", {UiMovie::AddClip(root, "MailClip")});
    mailbox->AddReceivedMails({}, 1);
    mailbox->AddAccountMails({}, 1);
    panel->Toggle(MailMainDialog_cl::kWindowIndex, nullptr);
    (void)Received();
    // Two clicks before the answer: two requests.
    Fire(movie, "onClickMailRefresh", {Value(0.0)});
    Fire(movie, "onClickMailRefresh", {Value(0.0)});
    const auto sent = Received();
    ASSERT_EQ(sent.size(), 2u);
    // A refresh request is three bytes long and ends with the kind of box, 0 for the received one.
    EXPECT_EQ(nettest::ToHex(sent[1]), nettest::ToHex(std::vector<std::uint8_t>{32, 33, 0}));
    EXPECT_TRUE(mailbox->IsRefreshWaiting(0));
    // The answer's list starts the cool-down; the account box is refused.
    STMailInfo fresh;
    fresh.mailId = 301;
    mailbox->AddReceivedMails({fresh}, 1);
    EXPECT_FALSE(mailbox->IsRefreshWaiting(0));
    EXPECT_FLOAT_EQ(mailbox->GetRefreshTime(0), 100.0f);
    Fire(movie, "onClickMailRefresh", {Value(3.0)});
    timer.Set(101.0f);
    // The refusal names no box. It ends the wait of box 3, the one still waiting, and its
    // cool-down runs from 101, the time of the refusal and not of the click at 100.
    mailbox->OnRefreshRefused();
    EXPECT_FALSE(mailbox->IsRefreshWaiting(3));
    EXPECT_FLOAT_EQ(mailbox->GetRefreshTime(3), 101.0f);
    UiMovie::ClearJournal();
    timer.Set(109.9f);
    mailbox->Update(0.0f);
    // At 109.9 neither box has waited ten seconds: box 0 is due at 110 and box 3 at 111.
    EXPECT_TRUE(UiMovie::Find(EntryKind::Invoke, movie, "SetMailRefreshEnabled").empty());
    timer.Set(110.0f);
    mailbox->Update(0.0f);
    auto enabled = UiMovie::Find(EntryKind::Invoke, movie, "SetMailRefreshEnabled");
    ASSERT_EQ(enabled.size(), 1u);
    EXPECT_EQ(enabled[0].Arg(0).GetNumber(), 0.0);
    EXPECT_TRUE(enabled[0].Arg(1).GetBool());
    timer.Set(111.0f);
    mailbox->Update(0.0f);
    enabled = UiMovie::Find(EntryKind::Invoke, movie, "SetMailRefreshEnabled");
    // The journal was not cleared in between, so the first call is still box 0's and the second
    // one belongs to box 3.
    ASSERT_EQ(enabled.size(), 2u);
    EXPECT_EQ(enabled[1].Arg(0).GetNumber(), 3.0);
    mailbox->ResetMailLists();
}

TEST_F(MailWindows, ExpiredMailsLeaveThroughOneDeleteMailAndNothingExpiresWithoutTheClock) {
    CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
    // The clock is a shared instance, so a time set by another test would make the mails expire
    // too early here.
    clock.Reset();
    MailMainDialog_cl* mailbox = panel->GetDialogAs<MailMainDialog_cl>(MailMainDialog_cl::kWindowIndex);
    ASSERT_NE(mailbox, nullptr);
    Fire(movie, "onLoadMail", {UiMovie::AddClip(root, "MailClip")});
    auto mail = [](std::uint64_t id, std::uint64_t expiry) {
        STMailInfo m;
        m.mailId = id;
        m.storageEndTime = expiry;
        return m;
    };
    // At the server time 2000 used below, mails 1 and 4 are past their expiry and mail 3 is not.
    // The expiry 0 of mail 2 means that it has none.
    mailbox->AddReceivedMails({mail(1, 1000), mail(2, 0), mail(3, 5000)}, 1);
    mailbox->AddSentMails({mail(4, 999)}, 1);
    panel->Toggle(MailMainDialog_cl::kWindowIndex, nullptr);
    UiMovie::ClearJournal();
    mailbox->Update(0.0f);
    // All three received mails stay while the server time is unknown, even those with a small
    // expiry.
    EXPECT_TRUE(UiMovie::Find(EntryKind::Invoke, movie, "DeleteMail").empty());
    EXPECT_EQ(mailbox->GetMails(0).size(), 3u);
    STWorldDate date;
    date.time = 2000;
    clock.SetServerTime(&date);
    mailbox->Update(0.0f);
    const auto deleted = UiMovie::Find(EntryKind::Invoke, movie, "DeleteMail");
    ASSERT_EQ(deleted.size(), 1u);
    // Both ids come as text arguments of a single call, so the count has to be right before the
    // arguments are read.
    ASSERT_EQ(deleted[0].args.size(), 2u);
    EXPECT_EQ(deleted[0].Arg(0).GetStringW(), L"4");  // the sent box first
    EXPECT_EQ(deleted[0].Arg(1).GetStringW(), L"1");
    EXPECT_EQ(mailbox->GetMails(0).size(), 2u);
    EXPECT_TRUE(mailbox->GetMails(1).empty());
    clock.Reset();
    mailbox->ResetMailLists();
}

TEST_F(MailWindows, TheListRowValuesByKindClassBoxAndFlags) {
    // Only key 5 has a row, so the system mail with icon 6 falls back to the general system image.
    TB_SYSTEMMAIL event{};
    event.key = 5;
    event.senderImage = L"Icon/Mail/Event.png";
    qmtest::LoadTableRows<TB_SYSTEMMAIL>({event});
    CGameServerTimeManager::GetInstance().Reset();
    MailMainDialog_cl* mailbox = panel->GetDialogAs<MailMainDialog_cl>(MailMainDialog_cl::kWindowIndex);
    ASSERT_NE(mailbox, nullptr);
    Fire(movie, "onLoadMail", {UiMovie::AddClip(root, "MailClip")});
    struct Case {
        const char* name;
        int box;
        std::uint8_t kind;
        std::uint8_t icon;
        std::uint8_t cls;
        std::uint8_t flags;
        const wchar_t* sender;
        const wchar_t* state;
    };
    // Class 1 gives the image with the letter A and class 9 the one with I; class 10 lies past
    // them and gets the system image. In box 0 the flags choose between the new and the read
    // mail's image, while the saved and the sent box have images of their own.
    const Case cases[] = {
        {"system with row", 0, 1, 5, 0, 0, L"Icon/Mail/Event.png", L"Icon/Mail/Mail.png"},
        {"system without row", 0, 4, 6, 0, 1, L"Icon/Mail/SendImage_System.png", L"Icon/Mail/CheckMail.png"},
        {"class 1", 0, 0, 0, 1, 0, L"Icon/Mail/SendImage_PC_A.png", L"Icon/Mail/Mail.png"},
        {"class 9", 0, 0, 0, 9, 1, L"Icon/Mail/SendImage_PC_I.png", L"Icon/Mail/CheckMail.png"},
        {"class 10", 0, 0, 0, 10, 0, L"Icon/Mail/SendImage_System.png", L"Icon/Mail/Mail.png"},
        {"saved", 2, 0, 0, 1, 0, L"Icon/Mail/SendImage_PC_A.png", L"Icon/Mail/CheckMail_Lock.png"},
        {"sent", 1, 0, 0, 1, 1, L"Icon/Mail/SendImage_PC_A.png", L"Icon/Mail/SentMail.png"},
    };
    panel->Toggle(MailMainDialog_cl::kWindowIndex, nullptr);
    for (const Case& c : cases) {
        // Each case uses the id 42 again, in different boxes, so the lists must be empty before
        // the next mail goes in.
        mailbox->ResetMailLists();
        STMailInfo mail;
        mail.mailId = 42;
        mail.mailKind = c.kind;
        mail.iconId = c.icon;
        mail.peer.characterClass = c.cls;
        mail.stateFlags = c.flags;
        mail.storageEndTime = 99999;  // the clock is unset: the expiry minus 0
        mail.items[0].itemId = static_cast<std::int32_t>(kSword);
        if (c.box == 0) mailbox->AddReceivedMails({mail}, 1);
        if (c.box == 1) mailbox->AddSentMails({mail}, 1);
        if (c.box == 2) mailbox->AddStoredMails({mail}, 1);
        // RefreshMailList lists the current tab's box, so the tab is set before the refresh whose
        // row is checked.
        mailbox->SetCurrentTab(c.box);
        UiMovie::ClearJournal();
        mailbox->RefreshMailList();
        const auto rows = UiMovie::Find(EntryKind::Invoke, movie, "AddMailInfoData");
        ASSERT_EQ(rows.size(), 1u) << c.name;
        EXPECT_EQ(rows[0].Arg(0).GetStringW(), L"42") << c.name;
        EXPECT_EQ(rows[0].Arg(1).GetStringW(), c.sender) << c.name;
        EXPECT_EQ(rows[0].Arg(3).GetStringW(), c.state) << c.name;
        EXPECT_EQ(rows[0].Arg(8).GetNumber(), 99999.0) << c.name;
        EXPECT_FALSE(rows[0].Arg(9).GetBool()) << c.name;
        EXPECT_TRUE(rows[0].Arg(10).GetBool()) << c.name;
    }
    mailbox->ResetMailLists();
    qmtest::LoadTableRows<TB_SYSTEMMAIL>({});
}

// The list and the read window show the same seconds left: the expiry
// minus the server time, 0 for the time while the clock is unset, never
// below 0 and at most what an int holds.
TEST_F(MailWindows, TheListAndTheReadWindowShowTheSameSecondsLeft) {
    CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
    MailMainDialog_cl* mailbox = panel->GetDialogAs<MailMainDialog_cl>(MailMainDialog_cl::kWindowIndex);
    ASSERT_NE(mailbox, nullptr);
    Fire(movie, "onLoadMail", {UiMovie::AddClip(root, "MailClip")});
    struct Case {
        const char* name;
        bool clockSet;
        std::int64_t now;
        std::uint64_t expiry;
        double left;
    };
    // With the clock set, 5000 - 1000 gives 4000, and 5000 - 6000 is raised to 0. The last expiry
    // is far beyond 2147483647 and is cut to it. An expiry of 0 shows 0 and not a negative time.
    const Case cases[] = {
        {"clock unset", false, 0, 1801055888, 1801055888.0},
        {"clock set", true, 1000, 5000, 4000.0},
        {"expired", true, 6000, 5000, 0.0},
        {"no expiry", true, 1000, 0, 0.0},
        {"beyond an int", false, 0, 0x7FFFFFFFFFFFull, 2147483647.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Comes first in each pass, so that the time of the previous case does not carry over into
        // one without a clock.
        clock.Reset();
        if (c.clockSet) {
            STWorldDate date;
            date.time = static_cast<std::uint64_t>(c.now);
            clock.SetServerTime(&date);
        }
        STMailInfo mail;
        mail.mailId = 42;
        mail.storageEndTime = c.expiry;
        // Toggled only while closed, since the window stays open from one case to the next.
        if (!mailbox->IsOpen()) panel->Toggle(MailMainDialog_cl::kWindowIndex, nullptr);
        mailbox->ResetMailLists();
        mailbox->AddReceivedMails({mail}, 1);
        mailbox->SetCurrentTab(0);
        UiMovie::ClearJournal();
        mailbox->RefreshMailList();
        const auto rows = UiMovie::Find(EntryKind::Invoke, movie, "AddMailInfoData");
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].Arg(8).GetNumber(), c.left);
        if (!read->IsOpen()) panel->Toggle(MailReadDialog_cl::kWindowIndex, nullptr);
        read->SetMailBoxType(0);
        // Cleared a second time, so that the one SetStoreTime found is the call of this ShowMail.
        UiMovie::ClearJournal();
        read->ShowMail(MailInfo::From(mail, 0));
        const auto shown = UiMovie::Find(EntryKind::Invoke, movie, "SetStoreTime");
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].Arg(0).GetNumber(), c.left);
    }
    clock.Reset();
    mailbox->ResetMailLists();
}

TEST_F(MailWindows, ReceiveAllAsksOneMailPerAnswerInListOrderThenAShortBagStopsIt) {
    MailMainDialog_cl* mailbox = panel->GetDialogAs<MailMainDialog_cl>(MailMainDialog_cl::kWindowIndex);
    ASSERT_NE(mailbox, nullptr);
    Fire(movie, "onLoadMail", {UiMovie::AddClip(root, "MailClip")});
    auto mail = [](std::uint64_t id, std::uint64_t time, std::uint64_t money, std::int32_t item, std::uint8_t flags) {
        STMailInfo m;
        m.mailId = id;
        m.mailTime = time;
        m.money = money;
        m.items[0].itemId = item;
        m.items[0].count = 1;
        m.stateFlags = flags;
        return m;
    };
    // Listed newest first, equal times by the smaller id: 302, 303, 304, 301;
    // 303's attachments were taken already.
    mailbox->AddReceivedMails({mail(301, 100, 10, 0, 0), mail(302, 300, 0, kSword, 0),
                               mail(303, 200, 50, 0, MailMainDialog_cl::kTakenFlag), mail(304, 200, 20, 0, 0)},
                              1);
    panel->Toggle(MailMainDialog_cl::kWindowIndex, nullptr);
    ASSERT_TRUE(mailbox->IsOpen());
    std::vector<std::wstring> order;
    for (const UiMovie::JournalEntry& e : UiMovie::Find(EntryKind::Invoke, movie, "AddMailInfoData"))
        order.push_back(e.Arg(0).GetStringW());
    EXPECT_EQ(order, (std::vector<std::wstring>{L"302", L"303", L"304", L"301"}));
    // The list was loaded before the window opened, so there is no list request to mix with the
    // receipts below.
    EXPECT_TRUE(Received().empty());
    UiMovie::ClearJournal();
    Fire(movie, "onClickAllRecMsgEvent", {});
    EXPECT_EQ(BoxShown(), MailMainDialog_cl::kReceiveAllBox);
    ASSERT_TRUE(uitest::AnswerBox(MailMainDialog_cl::kReceiveAllBox, 0));
    // Both list buttons wait while the run is on.
    auto enabled = [&](const char* function) {
        const auto calls = UiMovie::Find(EntryKind::Invoke, movie, function);
        return calls.empty() ? -1 : calls.back().Arg(0).GetBool() ? 1 : 0;
    };
    EXPECT_EQ(enabled("SetAllRecBtnEnable"), 0);
    EXPECT_EQ(enabled("SetAlldelBtnEnable"), 0);
    // The receipt request has the id right after its two leading bytes, without the 32-bit 0 that
    // the take and delete requests carry there, and ends with a 0.
    auto receipt = [](std::uint64_t id) {
        std::vector<std::uint8_t> bytes = {32, 32};
        PutLe<std::uint64_t>(bytes, id);
        bytes.push_back(0);
        return nettest::ToHex(bytes);
    };
    std::uint16_t unread = 4;
    // Follows the listed order without 303, whose attachments are gone. Each pass plays the
    // server's answer, and exactly one request per pass shows that the next one waits for it.
    for (std::uint64_t id : {302u, 304u, 301u}) {
        const auto sent = Received();
        ASSERT_EQ(sent.size(), 1u) << id;
        EXPECT_EQ(nettest::ToHex(sent[0]), receipt(id));
        EXPECT_EQ(mailbox->GetReceiveAllMode(), MailMainDialog_cl::kReceiveAllReceived);
        // The receipt answer: the mail's new state, the list, the next step.
        mailbox->UpdateMailState(id, MailMainDialog_cl::kReadFlag | MailMainDialog_cl::kTakenFlag, 0, --unread);
        mailbox->RefreshMailList();
        // Asks for the next mail in the list. After 301 nothing is left to take, so the step sends
        // nothing, stops the run and gives both buttons back.
        mailbox->ReceiveAllStep(false);
    }
    EXPECT_TRUE(Received().empty());
    EXPECT_EQ(mailbox->GetReceiveAllMode(), MailMainDialog_cl::kReceiveAllStopped);
    EXPECT_EQ(enabled("SetAllRecBtnEnable"), 1);
    EXPECT_EQ(enabled("SetAlldelBtnEnable"), 1);
    EXPECT_EQ(BoxShown(), 0);

    // A new mail with an item, bag 2 full: 52051 waits for the frame after
    // the question's answer, nothing is asked and the run stops.
    mailbox->AddReceivedMail(mail(305, 400, 0, kRing, 0));
    ItemBag* bag = Inventory()->GetBag(2);
    ASSERT_NE(bag, nullptr);
    // Clearing the bag is not enough, as empty open slots would be room; with no open slot left,
    // the ring cannot go in.
    bag->ClearAll();
    ASSERT_TRUE(bag->SetOpenSlots(0, 0, false));
    Fire(movie, "onClickAllRecMsgEvent", {});
    ASSERT_TRUE(uitest::AnswerBox(MailMainDialog_cl::kReceiveAllBox, 0));
    EXPECT_EQ(BoxShown(), 0);
    UIManager::GetInstance().GetMessageBox()->Update(0.1f);
    EXPECT_EQ(BoxShown(), MailMainDialog_cl::kNoRoomBox);
    EXPECT_TRUE(Received().empty());
    EXPECT_EQ(mailbox->GetReceiveAllMode(), MailMainDialog_cl::kReceiveAllStopped);
    CloseBoxes();
    panel->Toggle(MailMainDialog_cl::kWindowIndex, nullptr);
    mailbox->ResetMailLists();
    // The run left an unread count behind, so both counts are set back by hand.
    mailbox->SetUnreadCounts(0, 0);
}

TEST_F(MailWindows, TheBagChecksRefusalsPickTheirMessages) {
    struct Case {
        int fit;
        int message;
    };
    // Four results of the bag check have a message of their own. The others, 0 and -1 among them,
    // give 0, which means that there is no box to show.
    for (const Case c : {Case{2, 52051}, Case{4, 52052}, Case{11, 52054}, Case{13, 52053}, Case{1, 0}, Case{0, 0},
                         Case{3, 0}, Case{-1, 0}})
        EXPECT_EQ(MailRoomMessage(c.fit), c.message) << c.fit;
}

TEST_F(MailWindows, ASavedMailHasNoExpiryAndTheReadWindowFollowsIt) {
    MailMainDialog_cl* mailbox = panel->GetDialogAs<MailMainDialog_cl>(MailMainDialog_cl::kWindowIndex);
    ASSERT_NE(mailbox, nullptr);
    Fire(movie, "onLoadMail", {UiMovie::AddClip(root, "MailClip")});
    // The mail has an expiry, a parameter and a socket record, which saving must drop, and money
    // above the 32-bit range, which it must keep whole.
    STMailInfo kept;
    kept.mailId = 401;
    kept.money = 3000000000ULL;
    kept.storageEndTime = 90000;
    kept.templateValue = 12;
    kept.sockets.resize(1);
    mailbox->AddReceivedMails({kept}, 1);
    // The saved box counts as loaded before the move, with no mail in it.
    mailbox->AddStoredMails({}, 1);
    panel->Toggle(MailMainDialog_cl::kWindowIndex, nullptr);
    // The list row hands the mail's id over as text, and the read window then shows it as the
    // number 401.
    Fire(movie, "onClickOpenMsgEvent", {Value("401")});
    ASSERT_TRUE(read->IsOpen());
    ASSERT_EQ(read->GetShownMailId(), 401);
    EXPECT_TRUE(mailbox->MoveMailToSaveBox(401));
    EXPECT_EQ(mailbox->FindMail(401, MailMainDialog_cl::kReceived), nullptr);
    const MailInfo* saved = mailbox->FindMail(401, MailMainDialog_cl::kStored);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->nExpireTime, 0);
    EXPECT_EQ(saved->nParam, 0);
    // The sent amount is dropped although nMoney keeps all of it, so a saved mail's money has to
    // be read from nMoney.
    EXPECT_EQ(saved->nSentMoney, 0);
    EXPECT_TRUE(saved->wstrTitlePrefix.empty());
    EXPECT_TRUE(saved->vecSockets.empty());
    EXPECT_EQ(saved->nMoney, 3000000000LL);
    // The read window still shows the moved mail, so its box type has to change with the move; the
    // box type decides which request its buttons send.
    EXPECT_EQ(read->GetMailBoxType(), MailMainDialog_cl::kStored);
    // An id that is not received moves nothing.
    EXPECT_FALSE(mailbox->MoveMailToSaveBox(401));
    // The read window was opened by the list click, so it is closed here before the lists are
    // forgotten.
    if (read->IsOpen()) read->Close();
    panel->Toggle(MailMainDialog_cl::kWindowIndex, nullptr);
    mailbox->ResetMailLists();
}

}  // namespace

}  // namespace mail_windows_test

// The mail answers (main 32) as bytes through the play scene's handlers:
// the mail window's lists and counters, the movie's list calls, the quick
// menu's mail alarm, the chat lines of a sent, returned or bulk-deleted
// mail, the failure boxes and the receive-all run's requests (32, 32).
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "Network/Records/MailRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "PlayMessagesFixture.h"
#include "Script/ScriptHookJournal.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "UI/Dialog/Hud/QuickMenuDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Items/ItemBag.h"
#include "UI/Dialog/Community/MailMainDialog_cl.h"
#include "UI/Dialog/Community/MailReadDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ScaleformListener.h"
#include "UI/Framework/UIManager.h"
#include "UiMovie/UiMovieJournal.h"

namespace mail_messages_test {

constexpr std::uint8_t kPost = 32;

STMailInfo Mail(std::uint64_t id, const wchar_t* peer, std::uint64_t money = 0, int itemSlot = -1,
                std::uint8_t flags = 0) {
    STMailInfo m;
    m.mailId = id;
    m.peer.name = peer;
    m.title = L"T" + std::to_wstring(id);
    m.money = money;
    if (itemSlot >= 0) m.items[itemSlot].itemId = 5001;
    m.stateFlags = flags;
    return m;
}

class MailMessages : public playmsgtest::PlayMessagesTest {
protected:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(1, L"Title"), uitest::TextRow(2, L"Body"),
                                             uitest::TextRow(2271, L"Sent to {0}."),
                                             uitest::TextRow(2272, L"Sent to {0} with goods."),
                                             uitest::TextRow(2274, L"{0}'s mail went back."),
                                             uitest::TextRow(2283, L"{0} mails deleted.")});
        std::vector<TB_UI_POPUP> popups;
        for (int id : {2267, 2280, 52051, 52055, 61234}) {
            TB_UI_POPUP row{};
            row.key = static_cast<std::uint16_t>(id);
            row.titleTextId = 1;
            row.bodyTextId = 2;
            row.buttonTextId[0] = 1;
            row.buttonCount = 1;
            popups.push_back(row);
        }
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);
        InGamePanel_cl* panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        window = panel->GetDialogAs<MailMainDialog_cl>(MailMainDialog_cl::kWindowIndex);
        menu = FindInGameDialog<QuickMenuDialog_cl>();
        ASSERT_NE(window, nullptr);
        ASSERT_NE(menu, nullptr);
        VScaleformMovieInstance* movie = MakeMovie("GUI\\mail.gfx");
        ScaleformListener_cl::BindMovieValue(window, window->GetRootValueName(),
                                             UiMovie::AddClip(UiMovie::Root(movie), "MailMainDialog"));
        box = UIManager::GetInstance().GetMessageBox();
        ASSERT_NE(box, nullptr);
        Forget();
        ScriptHookJournal::Clear();
        UiMovie::ClearJournal();
    }
    void TearDown() override {
        for (int id : {2267, 2280, 52051, 52055, 61234}) box->RemoveIfOpen(id);
        box->ResetState();
        Forget();
        if (window->IsOpen()) window->Close();
        ScriptHookJournal::Clear();
        PlayMessagesTest::TearDown();
    }
    // The lists go; the counters, the tab and the run are set back by hand.
    void Forget() {
        window->ResetMailLists();
        window->SetUnreadCounts(0, 0);
        window->SetCurrentTab(MailMainDialog_cl::kReceived);
        window->SetReceiveAllMode(MailMainDialog_cl::kReceiveAllStopped);
    }
    template <class R>
    void Send(std::uint8_t sub, const R& record) {
        XPacket built(kPost, sub);
        ASSERT_TRUE(Wire::WriteRecord(built, record));
        Deliver(built);
    }
    // Opening shows a loaded list or asks for it; the journal starts after it.
    void Open() {
        if (window->IsOpen()) return;
        const bool loaded = window->IsListLoaded(window->GetCurrentTab());
        window->Open(nullptr);
        // Open always clears the list; only a loaded box is listed again.
        const std::vector<std::string> calls = ListCalls();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), std::string("ValidateList()")) == 1, loaded);
        UiMovie::ClearJournal();
    }
    void LoadReceived(std::vector<STMailInfo> mails, std::uint8_t loaded = 1) {
        STMailList list;
        list.mails = std::move(mails);
        list.trailer = loaded;
        Send(2, list);
    }
    // The movie's list calls, as "Function(args)".
    static std::vector<std::string> ListCalls() {
        std::vector<std::string> out;
        for (const std::string& line : UiMovie::JournalLines({UiMovie::EntryKind::Invoke}))
            for (const char* f : {".ClearList(", ".AddMailInfoData(", ".ValidateList("}) {
                const std::size_t at = line.find(f);
                if (at != std::string::npos) out.push_back(line.substr(at + 1));
            }
        return out;
    }
    static std::vector<std::wstring> ChatTexts() {
        std::vector<std::wstring> out;
        for (const auto& line : Lines()) out.push_back(line.text);
        return out;
    }
    static int Receipts() {
        int n = 0;
        for (const auto& [main, sub] : CPacketParser::GetInstance().GetSocket().m_SentRequests)
            if (main == kPost && sub == 32) ++n;
        return n;
    }
    static std::vector<std::uint64_t> Ids(const std::vector<MailInfo>& mails) {
        std::vector<std::uint64_t> out;
        for (const MailInfo& m : mails) out.push_back(static_cast<std::uint64_t>(m.nMailID));
        return out;
    }

    MailMainDialog_cl* window = nullptr;
    QuickMenuDialog_cl* menu = nullptr;
    MessageBoxDialog_cl* box = nullptr;
};

TEST_F(MailMessages, ArrivalsBeforeAndAfterTheReceivedListAndTheListFlags) {
    Open();
    // A new mail before any received list: counters and alarm, nothing added.
    Send(9, STMailReceived{3, Mail(11, L"ann")});
    EXPECT_EQ(window->GetCharacterMailCount(), 3);
    EXPECT_EQ(menu->GetAlarmCount(MailMainDialog_cl::kMailAlarm), 3);
    EXPECT_TRUE(window->GetMails(MailMainDialog_cl::kReceived).empty());
    EXPECT_TRUE(ListCalls().empty());

    // A page with flag 0 adds without redrawing the open window ...
    LoadReceived({Mail(21, L"bo"), Mail(22, L"cy")}, 0);
    EXPECT_EQ(Ids(window->GetMails(0)), (std::vector<std::uint64_t>{21, 22}));
    EXPECT_TRUE(ListCalls().empty());
    // ... the last page (flag 1) redraws; a known id replaces its mail.
    LoadReceived({Mail(22, L"dee"), Mail(23, L"eve", 0, -1, MailMainDialog_cl::kTakenFlag)}, 1);
    EXPECT_EQ(Ids(window->GetMails(0)), (std::vector<std::uint64_t>{21, 22, 23}));
    // id, sender icon, item icon, state icon, label, name, prefix, title,
    // seconds left, money, item.
    auto row = [](int id, const char* name) {
        return "AddMailInfoData(L\"" + std::to_string(id) + "\", L\"Icon/Mail/SendImage_System.png\", L\"\", " +
               "L\"Icon/Mail/Mail.png\", L\"\", L\"" + name + "\", L\"\", L\"T" + std::to_string(id) +
               "\", 0, false, false)";
    };
    EXPECT_EQ(ListCalls(), (std::vector<std::string>{"ClearList()", row(21, "bo"), row(22, "dee"), row(23, "eve"),
                                                     "ValidateList()"}));
    // Now an arrival is added and shown.
    UiMovie::ClearJournal();
    Send(9, STMailReceived{4, Mail(24, L"fay")});
    EXPECT_EQ(Ids(window->GetMails(0)).back(), 24u);
    EXPECT_EQ(ListCalls().size(), 6u);
    EXPECT_EQ(menu->GetAlarmCount(MailMainDialog_cl::kMailAlarm), 4);

    // The counters' answer redraws even a closed window.
    window->Close();
    UiMovie::ClearJournal();
    Send(16, STMailCounters{2, 5});
    EXPECT_EQ(menu->GetAlarmCount(MailMainDialog_cl::kMailAlarm), 7);
    EXPECT_FALSE(ListCalls().empty());
}

TEST_F(MailMessages, TheSendAnswerWritesItsLineByWhatTheMailCarries) {
    struct Case {
        const char* what;
        std::uint32_t result;
        std::uint64_t money;
        int itemSlot;
        const wchar_t* line;  // null: the failure box instead
    };
    const Case cases[] = {
        {"nothing", 0, 0, -1, L"Sent to rin."},
        {"money 1", 0, 1, -1, L"Sent to rin with goods."},
        {"first slot", 0, 0, 0, L"Sent to rin with goods."},
        {"slot 2", 0, 0, 1, L"Sent to rin."},
        {"slot 5", 0, 0, 4, L"Sent to rin."},
        {"refused 1", 1, 0, -1, nullptr},
        {"refused 61234", 61234, 50, 0, nullptr},
    };
    // The sent list is loaded; a closed window still takes the mail.
    Send(1, STMailList{{}, 1});
    std::uint64_t id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        chat()->ClearLines();
        const std::size_t before = window->GetMails(MailMainDialog_cl::kSent).size();
        Send(3, STMailSendResult{c.result, Mail(++id, L"rin", c.money, c.itemSlot)});
        if (c.line) {
            EXPECT_EQ(ChatTexts(), std::vector<std::wstring>{c.line});
            EXPECT_EQ(Lines().front().type, 7);
            EXPECT_EQ(Lines().front().channel, 4);
            EXPECT_EQ(window->GetMails(MailMainDialog_cl::kSent).size(), before + 1);
            EXPECT_FALSE(box->IsMessageBoxOpen(2267));
        } else {
            EXPECT_TRUE(ChatTexts().empty());
            EXPECT_TRUE(box->IsMessageBoxOpen(2267));
            EXPECT_FALSE(box->IsMessageBoxOpen(static_cast<int>(c.result)));
            EXPECT_EQ(window->GetMails(MailMainDialog_cl::kSent).size(), before);
            box->RemoveIfOpen(2267);
        }
    }
}

TEST_F(MailMessages, TheSendLineIsWrittenWithoutTheMailWindow) {
    InGamePanel_cl* panel = GetInGamePanel();
    ASSERT_TRUE(panel->SetInGameUI(MailMainDialog_cl::kWindowIndex, new uitest::ProbeDialog()));
    Send(3, STMailSendResult{0, Mail(7, L"rin", 1)});
    EXPECT_EQ(ChatTexts(), std::vector<std::wstring>{L"Sent to rin with goods."});
    // Put a fresh window back for the fixture's tear-down.
    window = new MailMainDialog_cl();
    panel->SetInGameUI(MailMainDialog_cl::kWindowIndex, window);
}

TEST_F(MailMessages, RemovalsReturnsStorageAndDeleteAll) {
    LoadReceived({Mail(1, L"ann"), Mail(2, L"bo"), Mail(3, L"cy")});
    Send(19, STMailList{{Mail(2, L"bo")}, 1});
    Send(1, STMailList{{Mail(9, L"zed")}, 1});
    Open();

    // RECV_DEL removes from both received and stored and takes the counter.
    Send(7, STMailIdCounter{2, 6});
    EXPECT_EQ(Ids(window->GetMails(0)), (std::vector<std::uint64_t>{1, 3}));
    EXPECT_TRUE(window->GetMails(2).empty());
    EXPECT_EQ(window->GetCharacterMailCount(), 6);

    // SENDBACK of a received mail names its sender; of an unknown one no
    // line, nothing removed, the open list still redrawn.
    Send(8, STMailSendBack{0, 1});
    EXPECT_EQ(ChatTexts(), std::vector<std::wstring>{L"ann's mail went back."});
    chat()->ClearLines();
    UiMovie::ClearJournal();
    Send(8, STMailSendBack{0, 77});
    EXPECT_TRUE(ChatTexts().empty());
    EXPECT_EQ(Ids(window->GetMails(0)), (std::vector<std::uint64_t>{3}));
    EXPECT_FALSE(ListCalls().empty());

    // SAVE moves a received mail into the stored list.
    Send(18, STValueBody<std::uint64_t>{3});
    EXPECT_TRUE(window->GetMails(0).empty());
    EXPECT_EQ(Ids(window->GetMails(2)), (std::vector<std::uint64_t>{3}));

    // DELETE_ALL: count 0 nothing; kind 7 removes nothing but writes its
    // line; kind 1 removes the sent mails.
    chat()->ClearLines();
    STMailDeleteAllResult none;
    none.valueByte = 1;
    Send(25, none);
    EXPECT_TRUE(ChatTexts().empty());
    STMailDeleteAllResult odd;
    odd.valueByte = 7;
    odd.mailIds = {3, 9, 4};
    Send(25, odd);
    EXPECT_EQ(ChatTexts(), std::vector<std::wstring>{L"3 mails deleted."});
    EXPECT_EQ(window->GetMails(1).size(), 1u);
    EXPECT_EQ(window->GetMails(2).size(), 1u);
    STMailDeleteAllResult sent;
    sent.valueByte = 1;
    sent.mailIds = {9};
    Send(25, sent);
    EXPECT_TRUE(window->GetMails(1).empty());
}

TEST_F(MailMessages, ReadAndReceiptAnswersChangeTheMailAndTheCounter) {
    LoadReceived({Mail(1, L"ann", 300, 0)});
    Send(4, STMailStateUpdate{1, MailMainDialog_cl::kReadFlag, 5000, 8});
    const MailInfo* mail = window->FindMail(1, 0);
    ASSERT_NE(mail, nullptr);
    EXPECT_EQ(mail->byFlags, MailMainDialog_cl::kReadFlag);
    EXPECT_EQ(mail->nMoney, 300);
    EXPECT_EQ(menu->GetAlarmCount(MailMainDialog_cl::kMailAlarm), 8);
    Send(5, STMailReceiptUpdate{1, MailMainDialog_cl::kReadFlag | MailMainDialog_cl::kTakenFlag, 6000});
    mail = window->FindMail(1, 0);
    EXPECT_EQ(mail->nMoney, 0);
    EXPECT_FALSE(MailMainDialog_cl::SlotHoldsItem(mail->arrItems[0]));
    EXPECT_EQ(mail->nExpireTime, 6000);
    // An unknown id changes no counter.
    Send(4, STMailStateUpdate{55, 1, 1, 99});
    EXPECT_EQ(window->GetCharacterMailCount(), 8);
}

TEST_F(MailMessages, TheReceiveAllRunAsksMailByMailAndStopsOnARefusal) {
    InventoryDialog_cl* inventory = FindInGameDialog<InventoryDialog_cl>();
    ASSERT_NE(inventory, nullptr);
    // The attachment 5001 goes to the common bag (inventory type 0).
    TB_ITEM_CLASSIFY common{};
    common.key = 77;
    TB_ITEM attachment{};
    attachment.key = 5001;
    attachment.classifyId = 77;
    attachment.stackLimit = 1;
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({common});
    qmtest::LoadTableRows<TB_ITEM>({attachment});
    struct Rows {
        ~Rows() {
            qmtest::LoadTableRows<TB_ITEM>({});
            qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
        }
    } rows;
    ItemBag* bag = inventory->GetBag(2);
    ASSERT_NE(bag, nullptr);
    bag->ClearAll();
    ASSERT_TRUE(bag->SetOpenSlots(1, 8, false));
    inventory->SetMoney(0);
    LoadReceived({Mail(1, L"ann", 500), Mail(2, L"bo"), Mail(3, L"cy", 0, 2), Mail(4, L"dee", 10)});
    CPacketParser::GetInstance().GetSocket().m_SentRequests.clear();
    // The button asks first; its first button starts the run.
    window->SetCurrentTab(MailMainDialog_cl::kReceived);
    (void)window->onClickAllRecMsgEvent(nullptr);
    ASSERT_TRUE(box->IsMessageBoxOpen(MailMainDialog_cl::kReceiveAllBox));
    EXPECT_EQ(Receipts(), 0);
    ASSERT_TRUE(uitest::AnswerBox(MailMainDialog_cl::kReceiveAllBox, 0));
    EXPECT_EQ(window->GetReceiveAllMode(), MailMainDialog_cl::kReceiveAllReceived);
    EXPECT_EQ(Receipts(), 1);  // mail 1
    Send(32, STMailReceiptAllResult{1, MailMainDialog_cl::kTakenFlag, 0, 0, 0, 3});
    EXPECT_EQ(window->FindMail(1, 0)->nMoney, 0);
    EXPECT_EQ(window->GetCharacterMailCount(), 3);
    EXPECT_EQ(Receipts(), 2);  // mail 3 (mail 2 holds nothing)
    // A refusal shows its own id and stops: no further request.
    Send(32, STMailReceiptAllResult{3, 0, 0, 61234, 0, 3});
    EXPECT_TRUE(box->IsMessageBoxOpen(61234));
    EXPECT_EQ(window->GetReceiveAllMode(), MailMainDialog_cl::kReceiveAllStopped);
    EXPECT_EQ(Receipts(), 2);
    window->ReceiveAllStep(false);
    EXPECT_EQ(Receipts(), 2);
    box->RemoveIfOpen(61234);

    // A bag without room refuses before asking: started from the box's
    // answer, its message waits for the next frame; a step of an answer
    // shows it at once.
    bag->ClearAll();
    ASSERT_TRUE(bag->SetOpenSlots(0, 0, false));
    window->StartReceiveAll(MailMainDialog_cl::kReceiveAllReceived);  // mail 3 holds an item
    EXPECT_EQ(Receipts(), 2);
    EXPECT_TRUE(box->IsReservationPending());
    EXPECT_FALSE(box->IsMessageBoxOpen(52051));
    EXPECT_EQ(window->GetReceiveAllMode(), MailMainDialog_cl::kReceiveAllStopped);
    box->Update(0.1f);
    EXPECT_TRUE(box->IsMessageBoxOpen(52051));
    box->RemoveIfOpen(52051);
    window->SetReceiveAllMode(MailMainDialog_cl::kReceiveAllReceived);
    window->ReceiveAllStep(false);
    EXPECT_TRUE(box->IsMessageBoxOpen(52051));
    EXPECT_EQ(window->GetReceiveAllMode(), MailMainDialog_cl::kReceiveAllStopped);
    EXPECT_EQ(Receipts(), 2);
}

// Every answer that changes a mail shows it again in the open read window,
// the receive-all run's answers included; a closed window is left alone.
TEST_F(MailMessages, TheOpenReadWindowFollowsTheReadReceiptAndReceiveAllAnswers) {
    InGamePanel_cl* panel = GetInGamePanel();
    MailReadDialog_cl* read = panel->GetDialogAs<MailReadDialog_cl>(MailReadDialog_cl::kWindowIndex);
    ASSERT_NE(read, nullptr);
    ScaleformListener_cl::BindMovieValue(read, read->GetRootValueName(),
                                         UiMovie::AddClip(UiMovie::Root(MakeMovie("GUI\\mailread.gfx")), "MailRead"));
    LoadReceived({Mail(1, L"ann", 300, 0), Mail(2, L"bo", 40)});
    panel->Toggle(MailReadDialog_cl::kWindowIndex, nullptr);
    ASSERT_TRUE(read->IsOpen());
    read->SetMailBoxType(MailMainDialog_cl::kReceived);
    read->ShowMail(*window->FindMail(1, 0));
    ASSERT_EQ(read->GetMail().nMoney, 300);

    Send(4, STMailStateUpdate{1, MailMainDialog_cl::kReadFlag, 5000, 1});
    EXPECT_EQ(read->GetMail().byFlags, MailMainDialog_cl::kReadFlag);
    // Another mail's answer leaves the shown one.
    Send(5, STMailReceiptUpdate{2, MailMainDialog_cl::kTakenFlag, 0});
    EXPECT_EQ(read->GetMail().nMoney, 300);
    // The receive-all run's answer for the shown mail empties its attachments.
    Send(32, STMailReceiptAllResult{1, MailMainDialog_cl::kReadFlag | MailMainDialog_cl::kTakenFlag, 0, 0, 0, 0});
    EXPECT_EQ(read->GetMail().nMoney, 0);
    EXPECT_FALSE(MailMainDialog_cl::SlotHoldsItem(read->GetMail().arrItems[0]));

    // Closed, it keeps what it last showed.
    read->ShowMail(*window->FindMail(2, 0));
    panel->Toggle(MailReadDialog_cl::kWindowIndex, nullptr);
    ASSERT_FALSE(read->IsOpen());
    Send(4, STMailStateUpdate{2, MailMainDialog_cl::kReadFlag | MailMainDialog_cl::kTakenFlag, 0, 0});
    EXPECT_EQ(read->GetMail().byFlags, MailMainDialog_cl::kTakenFlag);
}

TEST_F(MailMessages, TheReceiveAllMoneyLimitLetsTheLastUnitPass) {
    InventoryDialog_cl* inventory = FindInGameDialog<InventoryDialog_cl>();
    ASSERT_NE(inventory, nullptr);
    struct Case {
        std::int64_t owned;
        int receipts;
        bool refused;
    };
    for (const Case c : {Case{99999999999998LL, 1, false}, Case{99999999999999LL, 0, true}}) {
        LoadReceived({Mail(7, L"ann", 1)});
        CPacketParser::GetInstance().GetSocket().m_SentRequests.clear();
        inventory->SetMoney(c.owned);
        window->StartReceiveAll(MailMainDialog_cl::kReceiveAllReceived);
        EXPECT_EQ(Receipts(), c.receipts) << c.owned;
        EXPECT_EQ(box->IsMessageBoxOpen(MailMainDialog_cl::kMoneyLimitBox), c.refused) << c.owned;
        EXPECT_EQ(window->GetReceiveAllMode(),
                  c.refused ? MailMainDialog_cl::kReceiveAllStopped : MailMainDialog_cl::kReceiveAllReceived);
        box->RemoveIfOpen(MailMainDialog_cl::kMoneyLimitBox);
        window->ResetMailLists();
    }
    inventory->SetMoney(0);
}

TEST_F(MailMessages, AnUnreadableBodyIsDroppedWhole) {
    LoadReceived({Mail(1, L"ann")});
    // The counter, then a mail cut in the middle: nothing applied.
    XPacket built(kPost, 9);
    ASSERT_TRUE(Wire::WriteRecord(built, STMailReceived{9, Mail(2, L"bo")}));
    Deliver(built, 20);
    EXPECT_EQ(window->GetCharacterMailCount(), 0);
    EXPECT_EQ(window->GetMails(0).size(), 1u);
    EXPECT_EQ(LogCount("receive_eSUB_CMD_POST_RECV : unreadable body"), 1);
}

}  // namespace mail_messages_test

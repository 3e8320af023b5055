// The one-to-one trade window's own steps on a fake clock: the request
// countdown, the distance check, the trade password, the drops, the money
// box, done and leave, the sides emptied and the in-use marks at close;
// requests read back from the loopback server.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include <functional>
#include "LoopbackServer.h"
#include "Manager/CServerOptionManager.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/ItemEnhanceRecords.h"
#include "PlayMessagesFixture.h"
#include "ScriptedTrade.h"
#include "Support/ParserSocket.h"
#include "Support/TableRows.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "UI/Dialog/Items/BankDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Shop/PersonalTradeDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"

namespace trade_window_test {

using Bytes = std::vector<std::uint8_t>;
using Scaleform::GFx::Value;

constexpr std::uint32_t kRin = 0x2001;
constexpr std::uint32_t kGem = 8101;

STItemInfo Item(std::int64_t serial) {
    STItemInfo item;
    item.itemId = static_cast<std::int32_t>(kGem);
    item.serial = serial;
    item.count = 1;
    return item;
}

class TradeWindow : public playmsgtest::PlayMessagesTest {
protected:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        trade = panel->GetDialogAs<PersonalTradeDialog_cl>(PersonalTradeDialog_cl::kWindowIndex);
        inventory = panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
        ASSERT_TRUE(trade && inventory);
        TB_ITEM gem{};
        gem.key = kGem, gem.classifyId = 9, gem.itemLevel = 1, gem.scriptId = kGem;
        qmtest::LoadTableRows<TB_ITEM>({gem});
        TB_ITEM_CLASSIFY kind{};
        kind.key = 9;
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({kind});
        TB_ITEM_SCRIPT script{};
        script.key = kGem;
        script.markedText = L"Gem";
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({script});
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(1, L"OK"), uitest::TextRow(2, L"Box {0}"),
                                             uitest::TextRow(3011, L"Waiting for {0}: {1}"),
                                             uitest::TextRow(3012, L"{0} asks: {1}")});
        std::vector<TB_UI_POPUP> popups;
        for (int id : {3011, 3012, 3027}) {
            TB_UI_POPUP row{};
            row.key = static_cast<std::uint16_t>(id);
            row.titleTextId = 1;
            row.bodyTextId = 2;
            row.buttonTextId[0] = 1;
            row.buttonTextId[1] = 1;
            row.buttonCount = 2;
            popups.push_back(row);
        }
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);
        rin = AddPlayer(kRin, L"Rin", hkvVec3(120.0f, -340.0f, 8.0f));
        ASSERT_NE(rin, nullptr);
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        movie = panel->GetMovieInstance();
        for (auto [index, call] : {std::pair{0, "onLoadInven"}, std::pair{31, "onLoadPersonalTrade"}}) {
            ASSERT_TRUE(panel->LoadDialogSubMovies(index) || panel->GetDialog(index)->IsLoaded());
            UiMovie::FireExternalInterface(movie, call, {UiMovie::AddClip(UiMovie::Root(movie), call)});
        }
        Clean();
    }
    void TearDown() override {
        for (int id : {-1, 3011, 3012, 3027}) Box()->RemoveIfOpen(id);
        if (trade->IsOpen()) trade->Close();
        trade->SetTradeRequestState(0);
        trade->SetTradeTarget(0, 0);
        InventoryDialog_cl::SetTradePasswordState(InventoryDialog_cl::kPasswordSettled);
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
        qmtest::ResetParserSocket();
        server.Stop();
        PlayMessagesTest::TearDown();
    }
    void Clean() {
        UiMovie::ClearJournal();
        CPacketParser::GetInstance().GetSocket().m_SentRequests.clear();
        server.ClearFrames();
    }
    static MessageBoxDialog_cl* Box() { return UIManager::GetInstance().GetMessageBox(); }
    static int SentCount(std::uint8_t mainCmd, std::uint8_t sub) {
        int n = 0;
        for (const auto& s : CPacketParser::GetInstance().GetSocket().m_SentRequests)
            if (s.first == mainCmd && s.second == sub) ++n;
        return n;
    }
    // The bodies (main, sub, fields) of the frames of one request.
    // Waits (3 s at most) until the client's requests of that sub reached
    // the server as often as it sent them.
    std::vector<Bytes> Frames(std::uint8_t sub) {
        const int sent = SentCount(10, sub);
        std::vector<Bytes> out;
        for (int attempt = 0; attempt < 300; ++attempt) {
            out.clear();
            for (const qmloop::ReceivedFrame& f : server.GetFrames())
                if (f.Main() == 10 && f.Sub() == sub) out.push_back(f.body);
            if (static_cast<int>(out.size()) >= sent) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return out;
    }
    // The texts the movie was given for a box body.
    std::vector<std::string> BoxBodies() const {
        std::vector<std::string> out;
        for (const UiMovie::JournalEntry& e : UiMovie::Calls(uitest::MessageBoxHostMovie(), "UpdateMessageBox"))
            out.push_back(e.args.size() > 1 ? e.args[1].ToJournalText() : std::string());
        return out;
    }
    void StartTrading() {
        trade->SetTradeTarget(kRin, 0);
        trade->SetTradeRequestState(PersonalTradeDialog_cl::eTradeRequest_Trading);
        panel->Toggle(PersonalTradeDialog_cl::kWindowIndex, nullptr);
        ASSERT_TRUE(trade->IsOpen());
        Clean();
    }
    void Fire(const char* name, std::initializer_list<Value> args = {}) {
        UiMovie::FireExternalInterface(movie, name, std::vector<Value>(args));
    }
    template <class Test>
    bool PumpUntil(Test test) {
        for (int i = 0; i < 2500; ++i) {
            CPacketParser::GetInstance().Update(0.016f);
            if (test()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    InGamePanel_cl* panel = nullptr;
    PersonalTradeDialog_cl* trade = nullptr;
    InventoryDialog_cl* inventory = nullptr;
    CPlayer* rin = nullptr;
    VScaleformMovieInstance* movie = nullptr;
    qmloop::LoopbackServer server;
};

TEST_F(TradeWindow, AnUnansweredRequestCountsDownAndCancelsAfter99Ticks) {
    trade->RequestTrade(kRin);
    ASSERT_EQ(trade->GetTradeRequestState(), PersonalTradeDialog_cl::eTradeRequest_Asked);
    EXPECT_TRUE(Box()->IsMessageBoxOpen(3011));
    EXPECT_EQ(SentCount(10, 1), 1);
    for (int tick = 0; tick < 98; ++tick) trade->Update(1.01f);
    EXPECT_EQ(SentCount(10, 8), 0);
    trade->Update(0.5f);  // under a second: no tick
    trade->Update(0.6f);
    EXPECT_EQ(SentCount(10, 8), 1);
    EXPECT_FALSE(Box()->IsMessageBoxOpen(3011));
    EXPECT_EQ(trade->GetTradeRequestState(), 0);
    EXPECT_EQ(trade->GetPartnerId(), 0u);
    const auto cancels = Frames(8);
    ASSERT_EQ(cancels.size(), 1u);
    EXPECT_EQ(cancels[0], (Bytes{10, 8, 0xB3, 0xCC, 0, 0}));  // 52403
    const auto bodies = BoxBodies();
    ASSERT_EQ(bodies.size(), 99u);
    EXPECT_EQ(bodies.front(), "L\"Waiting for Rin: 99\"");
    EXPECT_EQ(bodies.back(), "L\"Waiting for Rin: 1\"");
}

TEST_F(TradeWindow, TheStatesMoveOnTheirEvents) {
    struct Case {
        const char* name;
        std::function<void()> act;
        int cancels;
        int state;
    };
    const std::vector<Case> cases = {
        {"partner leaves in state 2",
         [this] {
             trade->OnTradeRequest(0x2999);  // a requester no longer in view
             EXPECT_EQ(trade->GetTradeRequestState(), 2);
             trade->Update(1.1f);
         },
         1, 0},
        {"distance 499.9",
         [this] {
             StartTrading();
             rin->SetPosition(me().GetPosition() + hkvVec3(499.9f, 0, 0));
             trade->Update(1.1f);
         },
         0, 3},
        {"distance 500 in three dimensions",
         [this] {
             StartTrading();
             rin->SetPosition(me().GetPosition() + hkvVec3(300.0f, 0, 400.0f));
             trade->Update(1.1f);
         },
         1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        trade->SetTradeRequestState(0);
        if (trade->IsOpen()) trade->Close();
        Clean();
        c.act();
        EXPECT_EQ(SentCount(10, 8), c.cancels);
        EXPECT_EQ(trade->GetTradeRequestState(), c.state);
        // This case's cancels reach the server before the next case clears
        // its frames; a late one would otherwise pass for the next case's.
        EXPECT_EQ(static_cast<int>(Frames(8).size()), c.cancels);
    }
    const auto cancels = Frames(8);
    ASSERT_FALSE(cancels.empty());
    EXPECT_EQ(cancels.back(), (Bytes{10, 8, 0xB2, 0xCC, 0, 0}));  // 52402
}

TEST_F(TradeWindow, APendingPasswordStopsTheRequestUntilItsContinuation) {
    inventory->SetTradePasswordState(1);
    // The password asks only while the server's switch is on: an unsettled
    // state alone goes through when the switch is off.
    const std::uint8_t state = inventory->GetTradePasswordState(true);
    trade->RequestTrade(kRin);
    if (state != InventoryDialog_cl::kPasswordSettled) {
        EXPECT_EQ(SentCount(10, 1), 0);
        EXPECT_EQ(inventory->GetPendingContext(), InventoryDialog_cl::eTradePassword_RequestTrade);
        InventoryDialog_cl::SetTradePasswordState(InventoryDialog_cl::kPasswordSettled);
        trade->RequestTrade(0);
    }
    EXPECT_EQ(SentCount(10, 1), 1);
    const auto requests = Frames(1);
    ASSERT_EQ(requests.size(), 1u);
    ASSERT_GE(requests[0].size(), 6u);
    EXPECT_EQ(Bytes(requests[0].end() - 6, requests[0].end()), (Bytes{'R', 0, 'i', 0, 'n', 0}));
}

TEST_F(TradeWindow, DropsTakeOutsMoneyAndDone) {
    ASSERT_TRUE(inventory->SetSlotItem(2, 3, Item(501)));
    ASSERT_TRUE(inventory->SetSlotItem(2, 4, Item(502)));
    StartTrading();
    VUserInterfaceItem* gem = inventory->GetSlot(2, 3);
    ASSERT_NE(gem, nullptr);
    EXPECT_FALSE(trade->OnMoveItemIcon(gem, 2)) << "the partner's side";
    EXPECT_TRUE(trade->OnMoveItemIcon(gem, 6));
    EXPECT_TRUE(trade->OnMoveItemIcon(gem, 7)) << "before the answer a second drop sends again";
    EXPECT_EQ(SentCount(10, 3), 2);
    const auto adds = Frames(3);
    ASSERT_FALSE(adds.empty());
    EXPECT_EQ(adds[0], (Bytes{10, 3, 1, 2, 3, 0}));
    trade->OnUpdateItem(me().GetID(), Item(501), {}, STItemBroachInfo{}, STTradeItemInfo{});
    EXPECT_TRUE(inventory->IsSlotInUse(2, 3)) << "the offered item is marked";
    Clean();
    EXPECT_TRUE(trade->OnMoveItemIcon(gem, 8));
    EXPECT_EQ(SentCount(10, 3), 0) << "already offered";
    gem->IncrementUseCount();
    EXPECT_FALSE(trade->OnMoveItemIcon(gem, 8)) << "a used item";
    gem->ResetUseCount();
    // Taking it out sends its place.
    EXPECT_TRUE(trade->OnRClickIcon(5));
    EXPECT_EQ(SentCount(10, 3), 1);
    // The money box offers at most 999,999,999; the box's answer past it is
    // not sent.
    inventory->SetMoney(2'000'000'000);
    Clean();
    Fire("onClickInputTradeMyMoney");
    const auto open = UiMovie::Calls(movie, "DivideBoxOpen");
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].args[2].ToJournalText(), "999999999");
    EXPECT_EQ(trade->GetMoneyBoxMaximum(), 999'999'999);
    EXPECT_FALSE(trade->OnDivideBoxOK(1'000'000'000));
    // Each box takes one answer: the refused ones are asked for again.
    Fire("onClickInputTradeMyMoney");
    EXPECT_FALSE(trade->OnDivideBoxOK(-5));
    Fire("onClickInputTradeMyMoney");
    EXPECT_TRUE(trade->OnDivideBoxOK(500));
    EXPECT_EQ(trade->GetMoneyBoxMaximum(), -1) << "the box's maximum goes with its answer";
    EXPECT_FALSE(trade->OnDivideBoxOK(500)) << "no box waits";
    EXPECT_EQ(SentCount(10, 4), 1);
    const auto money = Frames(4);
    ASSERT_EQ(money.size(), 1u);
    EXPECT_EQ(money[0], (Bytes{10, 4, 0xF4, 1, 0, 0, 0, 0, 0, 0}));
    // Done with one check sends nothing; both checked sends it.
    trade->SetCheckState(me().GetID(), true);
    Fire("onClickTradeDone");
    EXPECT_EQ(SentCount(10, 6), 0);
    // A checked side accepts the drop and sends nothing.
    VUserInterfaceItem* other = inventory->GetSlot(2, 4);
    EXPECT_TRUE(trade->OnMoveItemIcon(other, 9));
    EXPECT_EQ(SentCount(10, 3), 0);
    trade->SetCheckState(kRin, true);
    Fire("onClickTradeDone");
    EXPECT_EQ(SentCount(10, 6), 1);
    EXPECT_EQ(UiMovie::Calls(movie, "SetEnableTradeDone").back().args[0].ToJournalText(), "true");
    // Closing clears every in-use mark.
    trade->Close();
    EXPECT_FALSE(inventory->IsSlotInUse(2, 3));
}

// The inventory menu's entry 20 offers the item as a drop does; without the
// trade window open it sends nothing.
TEST_F(TradeWindow, TheInventoryMenusTradeEntryOffersTheItem) {
    ASSERT_TRUE(inventory->SetSlotItem(2, 3, Item(501)));
    EXPECT_FALSE(inventory->OnRightMenuClick(3, 20));
    EXPECT_EQ(SentCount(10, 3), 0);
    StartTrading();
    EXPECT_TRUE(inventory->OnRightMenuClick(3, 20));
    EXPECT_EQ(SentCount(10, 3), 1);
    const auto adds = Frames(3);
    ASSERT_FALSE(adds.empty());
    EXPECT_EQ(adds[0], (Bytes{10, 3, 1, 2, 3, 0}));
}

TEST_F(TradeWindow, ClosingEmptiesBothSidesAndLeavingAsksFirst) {
    StartTrading();
    trade->OnUpdateItem(kRin, Item(700), {}, STItemBroachInfo{}, STTradeItemInfo{});
    trade->SetTradeMoney(kRin, 40);
    trade->Close();
    panel->Toggle(PersonalTradeDialog_cl::kWindowIndex, nullptr);
    EXPECT_FALSE(trade->GetSlot(0).filled);
    EXPECT_EQ(trade->GetPartnerMoney(), 0);
    Clean();
    Fire("onClickTradeCancel");
    EXPECT_TRUE(Box()->IsMessageBoxOpen(3027));
    EXPECT_EQ(SentCount(10, 8), 0);
    ASSERT_TRUE(uitest::AnswerBox(3027, 0));
    EXPECT_EQ(SentCount(10, 8), 1);
}

// Hovering a filled slot of either side shows that item's tooltip; an empty
// slot shows nothing; leaving the slot hides it.
TEST_F(TradeWindow, HoveringAFilledSlotShowsItsItemAndLeavingHidesIt) {
    StartTrading();
    ToolTip_cl* tooltip = panel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip);
    ASSERT_NE(tooltip, nullptr);
    ASSERT_EQ(trade->GetToolTip(), tooltip);
    STItemSocketInfo socket;
    socket.serial = 700;
    socket.socketCount = 1;
    trade->OnUpdateItem(kRin, Item(700), {socket}, STItemBroachInfo{}, STTradeItemInfo{});
    EXPECT_FALSE(trade->OnOverSlot(3)) << "an empty slot";
    EXPECT_NE(tooltip->GetShownItemSerial(), 700u);
    EXPECT_TRUE(trade->OnOverSlot(0));
    EXPECT_EQ(tooltip->GetState(), ToolTip_cl::eTooltipState_Item);
    EXPECT_EQ(tooltip->GetShownItemSerial(), 700u);
    EXPECT_TRUE(trade->OnOutSlot(0));
    EXPECT_NE(tooltip->GetState(), ToolTip_cl::eTooltipState_Item);
    EXPECT_FALSE(trade->OnOverSlot(40)) << "no such slot";
}

// The loopback's trade waiting for the client: each of the client's marks
// comes back for its own id (the offered item from the server's copy of the
// bag), its check is followed by Rin's, and its confirmation by the result,
// which closes the window, and the money the player then holds.
TEST_F(TradeWindow, TheLoopbackEchoesTheClientsMarksAndAnswersTheConfirmationWithTheResult) {
    qmloop::ScriptedTrade::Script setup;
    setup.partnerId = kRin;
    setup.ownId = me().GetID();
    setup.clientMarks = true;
    qmloop::ScriptedTrade answers(server, setup);
    answers.SetItem(2, 3, Item(501));
    server.SetOnFrame([&answers](const qmloop::ReceivedFrame& frame) { answers.OnRequest(frame); });
    ASSERT_TRUE(inventory->SetSlotItem(2, 3, Item(501)));
    inventory->SetMoney(5000);
    StartTrading();

    ASSERT_TRUE(trade->OnMoveItemIcon(inventory->GetSlot(2, 3), 6));
    ASSERT_TRUE(PumpUntil([&] { return inventory->IsSlotInUse(2, 3); })) << "the echo marks the offered gem";
    EXPECT_EQ(trade->GetSlot(5).item.serial, 501);
    Fire("onClickInputTradeMyMoney");
    ASSERT_TRUE(trade->OnDivideBoxOK(500));
    ASSERT_TRUE(PumpUntil([&] { return trade->GetMyMoney() == 500; }));
    EXPECT_FALSE(trade->IsPartnerChecked());
    Fire("onClickTradeMyStatus");
    ASSERT_TRUE(PumpUntil([&] { return trade->IsMyChecked() && trade->IsPartnerChecked(); }));
    EXPECT_EQ(UiMovie::Calls(movie, "SetEnableTradeDone").back().args[0].ToJournalText(), "true");
    Fire("onClickTradeDone");
    ASSERT_TRUE(PumpUntil([&] { return !trade->IsOpen(); })) << "the result closes the window";
    EXPECT_EQ(answers.GetJournal(),
              (std::vector<std::string>{"client (10, 3) action 1 of 2/3 -> (10, 3) item 8101",
                                        "client (10, 4) money 500 -> (10, 4)",
                                        "client (10, 5) check 1 -> (10, 5) its mark, then Rin's",
                                        "client (10, 6) -> (10, 7) result 0, money 7000, Rin's booth"}));
    // The result is followed by the money the player then holds: its 5000
    // less its offer of 500, plus Rin's 2500.
    EXPECT_EQ(answers.GetMoney(), 7000u);
    EXPECT_TRUE(PumpUntil([&] { return inventory->GetMoney() == 7000; }));
    server.SetOnFrame(nullptr);
}

// The shared divide box hands its amount only to the window that asked for
// it, only while that box is asked for, and only as a money box: every
// owner (none, the bank, the trade) against every confirm index (the bank,
// the trade, the open inventory, past the windows, below 0) and the amounts 0,
// the maximum and one above it.
TEST_F(TradeWindow, TheDivideBoxAmountReachesOnlyTheWindowThatAskedForIt) {
    auto* bank = panel->GetDialogAs<BankDialog_cl>(BankDialog_cl::kWindowIndex);
    ASSERT_NE(bank, nullptr);
    UiMovie::FireExternalInterface(movie, "onLoadBank", {UiMovie::AddClip(UiMovie::Root(movie), "onLoadBank")});
    if (!bank->IsOpen()) bank->Open(nullptr);
    ASSERT_TRUE(bank->IsOpen());
    if (!inventory->IsOpen()) panel->Toggle(InventoryDialog_cl::kWindowIndex, nullptr);
    ASSERT_TRUE(inventory->IsOpen());
    StartTrading();
    constexpr std::int64_t kMaximum = 300;  // both boxes offer the inventory's money
    inventory->SetMoney(kMaximum);
    enum Owner { kNoBox, kBankBox, kTradeBox };
    const struct {
        const char* name;
        Owner owner;
    } owners[] = {{"no box", kNoBox}, {"bank's box", kBankBox}, {"trade's box", kTradeBox}};
    const int indices[] = {BankDialog_cl::kWindowIndex, PersonalTradeDialog_cl::kWindowIndex,
                           InventoryDialog_cl::kWindowIndex, 106, 200, -1};
    const std::int64_t amounts[] = {0, kMaximum, kMaximum + 1};
    for (const auto& o : owners)
        for (const int index : indices)
            for (const std::int64_t amount : amounts) {
                SCOPED_TRACE(std::string(o.name) + ", confirm index " + std::to_string(index) + ", amount " +
                             std::to_string(amount));
                panel->RemoveDivideBox();
                if (o.owner == kBankBox) Fire("onClickDeposit");
                if (o.owner == kTradeBox) Fire("onClickInputTradeMyMoney");
                Clean();
                Fire("onClickDivideBoxOK", {Value(static_cast<double>(amount)), Value(index)});
                // The bank moves 1 to the maximum, the trade offers 0 to it.
                const bool bankSends = o.owner == kBankBox && index == BankDialog_cl::kWindowIndex && amount > 0 &&
                                       amount <= kMaximum;
                const bool tradeSends =
                    o.owner == kTradeBox && index == PersonalTradeDialog_cl::kWindowIndex && amount <= kMaximum;
                EXPECT_EQ(SentCount(8, 36), bankSends ? 1 : 0);
                EXPECT_EQ(SentCount(10, 4), tradeSends ? 1 : 0);
                EXPECT_EQ(panel->GetDivideKind(), -1) << "the box is removed whatever the confirm";
                // The same confirm again, with the box gone, sends nothing.
                Fire("onClickDivideBoxOK", {Value(static_cast<double>(amount)), Value(index)});
                EXPECT_EQ(SentCount(8, 36) + SentCount(10, 4), (bankSends || tradeSends) ? 1 : 0);
            }
    // A split box follows a deposit box: the split confirms through its own
    // call, and a money confirm after it moves no money.
    Fire("onClickDeposit");
    bank->OpenDivideBox(0, 5, 0, 0, true);
    EXPECT_FALSE(bank->IsMoneyBoxPending());
    Clean();
    Fire("onClickDivideBoxOK", {Value(100.0), Value(BankDialog_cl::kWindowIndex)});
    EXPECT_EQ(SentCount(8, 36), 0);
    EXPECT_FALSE(bank->OnDivideBoxOK(100)) << "no money box waits";
    EXPECT_EQ(SentCount(8, 36), 0);
    bank->Close();
}

// The request box answered with accept while the trade password is asked:
// the countdown goes on without touching the answered box. Ending during
// the password step cancels (52403), closes the popup and says why; the
// password settled in time shows the box again with the seconds left.
TEST_F(TradeWindow, TheRequestCountdownDuringThePasswordStep) {
    std::array<std::uint8_t, CServerOptionManager::kOptionCount> options{};
    options.fill(1);
    CServerOptionManager::GetInstance().Load(options);
    TB_UI_POPUP cancelled{};
    cancelled.key = 52403;
    cancelled.titleTextId = 1;
    cancelled.bodyTextId = 52403;
    cancelled.buttonTextId[0] = 1;
    cancelled.buttonCount = 1;
    TB_UI_POPUP asking{};
    asking.key = 3012;
    asking.titleTextId = 1;
    asking.bodyTextId = 2;
    asking.buttonTextId[0] = 1;
    asking.buttonTextId[1] = 1;
    asking.buttonCount = 2;
    qmtest::LoadTableRows<TB_UI_POPUP>({asking, cancelled});
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(1, L"OK"), uitest::TextRow(2, L"Box {0}"),
                                         uitest::TextRow(3012, L"{0} asks: {1}"),
                                         uitest::TextRow(52403, L"The trade was called off")});
    struct Case {
        const char* name;
        int secondsLeft;
        bool settles;
    };
    const Case cases[] = {{"password pending at 5 s left", 5, false}, {"password settled at 40 s left", 40, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Box()->RemoveIfOpen(52403);
        InventoryDialog_cl::SetTradePasswordState(1);
        trade->OnTradeRequest(kRin);
        trade->SetTradeTarget(kRin, c.secondsLeft);
        ASSERT_TRUE(Box()->IsMessageBoxOpen(3012));
        UiMovie::FireExternalInterface(uitest::MessageBoxHostMovie(), "onMessageBoxClick", {Value(3012), Value(0)});
        ASSERT_FALSE(Box()->IsMessageBoxOpen(3012)) << "the answered box is gone";
        ASSERT_EQ(inventory->GetPendingContext(), InventoryDialog_cl::eTradePassword_AcceptTrade);
        ASSERT_TRUE(inventory->IsPasswordPopupVisible());
        Clean();
        if (c.settles) {
            inventory->OnTradePasswordAnswer(0, InventoryDialog_cl::kPasswordSettled);
            ASSERT_TRUE(Box()->IsMessageBoxOpen(3012)) << "asked again";
            EXPECT_EQ(BoxBodies(), std::vector<std::string>{"L\"Rin asks: 40\""});
            trade->Update(1.01f);
            EXPECT_EQ(BoxBodies(), (std::vector<std::string>{"L\"Rin asks: 40\"", "L\"Rin asks: 39\""}));
            EXPECT_EQ(SentCount(10, 8), 0);
            EXPECT_EQ(trade->GetTradeRequestState(), PersonalTradeDialog_cl::eTradeRequest_Asking);
            Box()->RemoveIfOpen(3012);
            trade->SetTradeRequestState(0);
            trade->SetTradeTarget(0, 0);
            continue;
        }
        for (int tick = 1; tick < c.secondsLeft; ++tick) trade->Update(1.01f);
        EXPECT_TRUE(BoxBodies().empty()) << "no update of the removed box";
        EXPECT_EQ(SentCount(10, 8), 0);
        EXPECT_TRUE(inventory->IsPasswordPopupVisible());
        trade->Update(1.01f);
        EXPECT_TRUE(BoxBodies().empty());
        EXPECT_EQ(SentCount(10, 8), 1);
        const auto cancels = Frames(8);
        ASSERT_EQ(cancels.size(), 1u);
        EXPECT_EQ(cancels[0], (Bytes{10, 8, 0xB3, 0xCC, 0, 0}));  // 52403
        EXPECT_FALSE(inventory->IsPasswordPopupVisible());
        EXPECT_EQ(inventory->GetPendingContext(), InventoryDialog_cl::kNoPendingContext);
        EXPECT_TRUE(Box()->IsMessageBoxOpen(52403)) << "the reason is shown";
        EXPECT_EQ(trade->GetTradeRequestState(), 0);
        // The password settled after the end asks nothing again.
        inventory->OnTradePasswordAnswer(0, InventoryDialog_cl::kPasswordSettled);
        EXPECT_FALSE(Box()->IsMessageBoxOpen(3012));
    }
    Box()->RemoveIfOpen(52403);
    CServerOptionManager::GetInstance().Clear();
}

}  // namespace trade_window_test

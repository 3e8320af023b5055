// The premium shop's saved-set popups and its money side as the player and
// the server see them: the set request's bytes, the refusals, the balance
// refresh on the engine clock, the pages handed to the shell, the mileage
// tooltip, the banner view and the server's switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CashShopWindowFixture.h"
#include "Manager/COptionManager.h"
#include "Manager/CServerOptionManager.h"
#include "Manager/CWMAuthManager.h"
#include "Network/Records/LoginRecords.h"
#include "Platform/WebView/WebCore.h"
#include "System/DeploymentSettings.h"
#include "System/GameWebViewManager.h"
#include "System/General.h"
#include "Support/DistinctRows.h"
#include "Table/Rows/TB_CHATTINGFILTER.h"
#include "Table/Rows/TB_MILEAGE.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "Win32/Process.h"
#include "Win32/Window.h"

namespace cash_shop_sets_and_balance_test {

namespace {

// Popup ids the tests open besides the fixture's kBoxes: 45109 refuses a save while the stage
// shows another class, 45130 is the wait box of a balance refresh, and 45131 follows when no
// answer came in three minutes.
constexpr int kExtraBoxes[] = {45109, 45130, 45131};

// Settings, screen mode, feature switch, tables and shell journal belong to the process, not to
// this object, so whatever a test changes would reach the next one. SetUp keeps copies and
// TearDown writes them back. The helpers come in two kinds: some put the shop into a state, the
// others read what it sent to the server or called on the movie.
class CashShopMoney : public cashshoptest::CashShopWindow {
protected:
    // The base goes first because it provides the shop, panel and server used here. The saved
    // copies are taken before the ASSERT on the marker frame: gtest runs TearDown even after a
    // fatal failure in SetUp, and it would otherwise restore default values.
    void SetUp() override {
        CashShopWindow::SetUp();
        std::vector<TB_UI_POPUP> popups;
        for (const int id : cashshoptest::kBoxes) popups.push_back(Popup(id));
        for (const int id : kExtraBoxes) popups.push_back(Popup(id));
        // Loading replaces the table's rows, which is why the fixture's own boxes are listed again
        // together with the extra ones.
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);
        // The assertions compare against these exact words, so a text id can be recognised by its
        // string: L"Empty" in a call means 45049 was looked up. The {0} in the mileage lines takes
        // the amount.
        qmtest::LoadTableRows<TB_UI_STRING>(
            {uitest::TextRow(1, L"Confirm"), uitest::TextRow(45039, L"First free"), uitest::TextRow(45049, L"Empty"),
             uitest::TextRow(45127, L"Refreshing"), uitest::TextRow(49600, L"Name"), uitest::TextRow(49620, L"Banned"),
             uitest::TextRow(61109, L"Mileage"), uitest::TextRow(61110, L"Gold {0}"),
             uitest::TextRow(61111, L"Points {0}"), uitest::TextRow(61112, L"Stars {0}")});
        Win32Process::ClearShellJournal();
        // The banners' page loads are counted from this test's own.
        WebCoreStandIn::ClearJournal();
        savedSettings = Settings();
        savedScreenMode = COptionManager::GetInstance().m_Graphic.screenMode;
        savedFeature = CGeneral::GetInstance().m_byFeatureSwitch[3];
        server.ClearFrames();
        // The marker's main and sub numbers are learned from a real frame instead of being written
        // down here, so SentSinceClear keeps working if the request is renumbered. The frames are
        // cleared again afterwards so that a test starts with none.
        CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_CHANNEL_INFO();
        ASSERT_TRUE(server.WaitForFrames(1, 3000));
        markerMain = server.GetFrames().back().Main();
        markerSub = server.GetFrames().back().Sub();
        server.ClearFrames();
    }
    void TearDown() override {
        Settings() = savedSettings;
        COptionManager::GetInstance().m_Graphic.screenMode = savedScreenMode;
        CGeneral::GetInstance().m_byFeatureSwitch[3] = savedFeature;
        CWMAuthManager::GetInstance().Reset();
        // Emptying the filter table is not enough, because the chat dialog keeps the words it
        // loaded. LoadBadWords must run after the rows are gone, and before the base TearDown,
        // while the panel can still be asked for the dialog.
        qmtest::LoadTableRows<TB_CHATTINGFILTER>({});
        if (auto* chat = panel->GetDialogAs<ChattingDialog_cl>(InGameWindowIndex::kChatting)) chat->LoadBadWords();
        qmtest::LoadTableRows<TB_MILEAGE>({});
        Win32Process::ClearShellJournal();
        CashShopWindow::TearDown();
    }
    static TB_UI_POPUP Popup(int id) {
        TB_UI_POPUP row{};
        row.key = static_cast<std::uint16_t>(id);
        row.titleTextId = 1;
        row.bodyTextId = 1;
        return row;
    }
    // Returns a reference to the live settings, so an assignment through it is what the shop reads
    // next. The getter is const, hence the cast.
    static DeploymentSettings& Settings() {
        return const_cast<DeploymentSettings&>(CGeneral::GetInstance().GetDeploymentSettings());
    }
    // Six stored sets, the first `named` of them with a name.
    void LoadSets(int named) {
        // A blank record leads, so the record at index n has slot n. LoadSets(2) names slots 1 and
        // 2 "Set0" and "Set1" and leaves slot 3 as the first free one; LoadSets(6) leaves none.
        std::vector<STCashShopSet> records(1);
        for (int i = 0; i < 6; ++i) {
            STCashShopSet set;
            set.slot = static_cast<std::uint8_t>(i + 1);
            if (i < named) set.name = L"Set" + std::to_wstring(i);
            records.push_back(set);
        }
        shop->OnSetPresetLoad(records);
    }
    // Writes the try-on list directly, without clicks on the stage, for the class previewed at
    // this moment; call it after Show. The ids must exist in the catalog, since FindProduct's null
    // for an unknown id would be stored as it is. Their order is the order a saved set sends.
    void TryOn(std::initializer_list<std::uint32_t> products) {
        auto& state = const_cast<CashShopTryOnState&>(shop->GetCatalog().GetTryOnState(shop->GetPreviewClass()));
        state.triedOnProducts.clear();
        for (const std::uint32_t id : products) state.triedOnProducts.push_back(shop->GetCatalog().FindProduct(id));
    }
    // The frames the window sent since the last clear: a request the shop
    // never sends, sent behind them, marks their end.
    std::vector<qmloop::ReceivedFrame> SentSinceClear() {
        CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_CHANNEL_INFO();
        std::vector<qmloop::ReceivedFrame> frames;
        // Frames may arrive singly or in a bunch, so n follows the number already seen: if three
        // are there and the third is no marker, n becomes 3 and the next round waits for a fourth.
        // Only the last frame is tested. Nothing is cleared here, so the server still holds this
        // marker afterwards; a second call without ClearFrames could stop at the old one and
        // return too early.
        for (std::size_t n = 1; n < 64; ++n) {
            if (!server.WaitForFrames(n, 3000)) break;
            frames = server.GetFrames();
            if (frames.size() >= n && IsMarker(frames.back())) {
                frames.pop_back();
                return frames;
            }
            n = frames.size();
        }
        ADD_FAILURE() << "the marker request did not arrive";
        return frames;
    }
    bool IsMarker(const qmloop::ReceivedFrame& frame) const {
        return frame.Main() == markerMain && frame.Sub() == markerSub;
    }
    // Puts the button on the movie with a chosen enabled state, so that a balance test can begin
    // with it switched off.
    Scaleform::GFx::Value RefreshButton(bool enabled) {
        Scaleform::GFx::Value button = UiMovie::AddClip(clip, "btnRefreshCash");
        button.SetMember("enabled", Scaleform::GFx::Value(enabled));
        return button;
    }
    // Lists the calls since the last ClearJournal, oldest first. Comparing with {true} therefore
    // also proves that the button was switched once and not on each frame.
    static std::vector<bool> ButtonStates() {
        std::vector<bool> out;
        for (const auto& call : Calls("SetEnableBtnRefreshCash")) out.push_back(call.Arg(0).GetBool());
        return out;
    }
    static std::vector<std::wstring> CashTexts() {
        std::vector<std::wstring> out;
        for (const auto& call : Calls("SetCash")) out.push_back(call.Arg(0).GetStringW());
        return out;
    }

    DeploymentSettings savedSettings;
    int savedScreenMode = 0;
    std::uint8_t savedFeature = 1;
    std::uint8_t markerMain = 0, markerSub = 0;
};

// ---- Saved sets

TEST_F(CashShopMoney, TheSaveChoosesTheSlotCutsTheNameAndSendsTheTriedOnProducts) {
    Build(3);
    ASSERT_NO_FATAL_FAILURE(Show());
    // TryOn below fills the list of the previewed class, and a save is refused when that class is
    // not the player's own.
    ASSERT_EQ(shop->GetPreviewClass(), 3);
    // Deliberately not in ascending order, so that the sent record shows whether the try-on order
    // is kept.
    TryOn({2, 1});
    struct Case {
        const char* what;
        int named;
        int entry;
        std::wstring name;
        int slot;  // 0: nothing sent
        std::wstring sentName;
        std::vector<int> boxes;
    };
    // Entry 0 asks for the first free set, 1 to 6 name a slot, and anything else is ignored
    // without a box. On the name limit: nine letters and one emoji make 11 units, and a cut at 10
    // would leave half a pair, so the whole emoji goes and nine units remain. "Sun", three emoji
    // and "X" make 3 + 6 + 1 = 10 and stay whole.
    const Case cases[] = {
        {"entry 0 takes the first free set", 2, 0, L"Summer", 3, L"Summer", {}},
        {"entry 2 overwrites a named set", 2, 2, L"Winter", 2, L"Winter", {}},
        {"a name of 12 is cut to 10", 0, 1, L"ABCDEFGHIJKL", 1, L"ABCDEFGHIJ", {}},
        // The field counts UTF-16 units: a character outside the basic plane
        // takes two, and is never split.
        {"six emoji (12 units) keep five", 0, 1, L"\U0001F600\U0001F601\U0001F602\U0001F603\U0001F604\U0001F605", 1,
         L"\U0001F600\U0001F601\U0001F602\U0001F603\U0001F604", {}},
        {"an emoji as the 10th and 11th unit goes", 0, 1, L"ABCDEFGHI\U0001F600", 1, L"ABCDEFGHI", {}},
        {"four letters and three emoji fill the 10", 0, 1, L"Sun\U0001F31E\U0001F31E\U0001F31EX", 1,
         L"Sun\U0001F31E\U0001F31E\U0001F31EX", {}},
        {"six named sets leave no free one", 6, 0, L"Autumn", 0, L"", {45110}},
        {"an empty name", 0, 1, L"", 0, L"", {45108}},
        {"dropdown entry 7", 0, 7, L"Spring", 0, L"", {}},
        {"dropdown entry -1", 0, -1, L"Spring", 0, L"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Sets, open box, received frames and movie journal all outlive a case, so each is reset
        // before the click. Without that, a refusal could be judged by the frame or box of the
        // case before it.
        LoadSets(c.named);
        box->ResetState();
        server.ClearFrames();
        UiMovie::ClearJournal();
        Fire("onCashshopClickSaveSet", {c.entry, c.name.c_str()});
        EXPECT_EQ(OpenedBoxes(), c.boxes);
        const auto frames = SentSinceClear();
        // A refused save makes no OpenSetSavePopup call, so the popup is not closed and the player
        // can choose again.
        if (c.slot == 0) {
            EXPECT_TRUE(frames.empty());
            EXPECT_TRUE(Calls("OpenSetSavePopup").empty());
            continue;
        }
        // Fatal on purpose: the lines below index frames[0].
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0].Main(), 9);
        EXPECT_EQ(frames[0].Sub(), 35);
        STCashShopSet sent;
        XPacket view = frames[0].View();
        ASSERT_TRUE(Wire::ReadRecord(view, sent));
        EXPECT_EQ(sent.slot, c.slot);
        EXPECT_EQ(sent.name, c.sentName);
        // Products fill the record from the front in try-on order, and the unused places stay 0.
        EXPECT_EQ(sent.productIds[0], 2u);
        EXPECT_EQ(sent.productIds[1], 1u);
        EXPECT_EQ(sent.productIds[2], 0u);
        const auto closes = Calls("OpenSetSavePopup");
        ASSERT_EQ(closes.size(), 1u);
        // The same movie call opens and closes the popup; false closes it, and that happens once
        // the request is on its way.
        EXPECT_FALSE(closes[0].Arg(0).GetBool());
    }
}

TEST_F(CashShopMoney, ABannedNameOpensTheDirectBoxAndSendsNothing) {
    Build(1);
    ASSERT_NO_FATAL_FAILURE(Show());
    TryOn({1});
    // All six sets are free and a product is tried on, so the name is the only thing left that can
    // refuse the save.
    LoadSets(0);
    TB_CHATTINGFILTER bad{};
    bad.key = 1;
    bad.word = L"BAD";
    qmtest::LoadTableRows<TB_CHATTINGFILTER>({bad});
    auto* chat = panel->GetDialogAs<ChattingDialog_cl>(InGameWindowIndex::kChatting);
    ASSERT_NE(chat, nullptr);
    // The dialog reads the table only when told to, so the row has to be loaded before this call.
    chat->LoadBadWords();
    server.ClearFrames();
    UiMovie::ClearJournal();
    // The filter row is "BAD": the match ignores case and finds the word inside a longer name.
    Fire("onCashshopClickSaveSet", {0, "so bad"});
    const auto opened = Calls("OpenMessageBox");
    ASSERT_EQ(opened.size(), 1u);
    // Title, text and button are rows 49600, 49620 and 1 from SetUp. This refusal is read from the
    // OpenMessageBox arguments rather than from a popup id.
    EXPECT_EQ(opened[0].Arg(0).GetStringW(), L"Name");
    EXPECT_EQ(opened[0].Arg(1).GetStringW(), L"Banned");
    EXPECT_EQ(opened[0].Arg(2).GetInt(), -1);
    EXPECT_EQ(opened[0].Arg(3).GetStringW(), L"Confirm");
    EXPECT_TRUE(SentSinceClear().empty());
}

TEST_F(CashShopMoney, TheSavePopupOpensOnlyForTheOwnClassWithSomethingTriedOn) {
    Build(2);
    ASSERT_NO_FATAL_FAILURE(Show());
    LoadSets(1);
    // Nothing tried on.
    TryOn({});
    UiMovie::ClearJournal();
    Fire("onClickCashShopBtnSetManageSave");
    // With nothing tried on there is nothing to store, so box 45111 opens in place of the popup.
    EXPECT_EQ(OpenedBoxes(), std::vector<int>{45111});
    EXPECT_TRUE(Calls("OpenSetSavePopup").empty());
    // Tried on: the dropdown texts, then the popup.
    box->ResetState();
    TryOn({1});
    UiMovie::ClearJournal();
    Fire("onClickCashShopBtnSetManageSave");
    EXPECT_TRUE(OpenedBoxes().empty());
    const auto texts = Calls("SetSetSaveDropdownText");
    ASSERT_EQ(texts.size(), 1u);
    // One text for "first free" and one for each of the six sets. LoadSets(1) named slot 1 only,
    // so argument 1 is "Set0" and argument 2 already reads "Empty".
    ASSERT_EQ(texts[0].args.size(), 7u);
    EXPECT_EQ(texts[0].Arg(0).GetStringW(), L"First free");
    EXPECT_EQ(texts[0].Arg(1).GetStringW(), L"Set0");
    EXPECT_EQ(texts[0].Arg(2).GetStringW(), L"Empty");
    ASSERT_EQ(Calls("OpenSetSavePopup").size(), 1u);
    // The dropdown names: entry 1 the first set, 7 and -1 nothing.
    UiMovie::ClearJournal();
    for (const int entry : {1, 0, 7, -1}) Fire("onCashshopSetSavePopupDropdownSelect", {entry});
    const auto names = Calls("SetSavePopupItemSetName");
    // Four selections give two calls: entry 0 does answer, with an empty name that clears the
    // field, while 7 and -1 make no call at all.
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0].Arg(0).GetStringW(), L"Set0");
    EXPECT_EQ(names[1].Arg(0).GetStringW(), L"");
    // Another class on the stage: refused even with something tried on.
    box->ResetState();
    // (the stage keeps class 3 while the player's class is another)
    TryOn({1});
    me().SetClass(5);
    UiMovie::ClearJournal();
    Fire("onClickCashShopBtnSetManageSave");
    // The refusal was decided during the click and is in the journal, so the class can go back
    // before the checks.
    me().SetClass(3);
    EXPECT_EQ(shop->GetPreviewClass(), 3);
    EXPECT_EQ(OpenedBoxes(), std::vector<int>{45109});
    EXPECT_TRUE(Calls("OpenSetSavePopup").empty());
}

TEST_F(CashShopMoney, TheManagePopupListsTheSetsAndTheChosenSetsProducts) {
    Build(3);
    ASSERT_NO_FATAL_FAILURE(Show());
    // Slot 2 is the only named set, and its products are stored as 3 then 1 to show that the list
    // keeps the stored order.
    std::vector<STCashShopSet> records(2);
    records[1].slot = 2;
    records[1].name = L"Party";
    records[1].productIds[0] = 3;
    records[1].productIds[1] = 1;
    shop->OnSetPresetLoad(records);
    UiMovie::ClearJournal();
    Fire("onClickCashShopBtnSetManageOpen");
    const auto names = Calls("SetManagePopup_MakeSetNameList");
    ASSERT_EQ(names.size(), 1u);
    ASSERT_EQ(names[0].args.size(), 6u);
    EXPECT_EQ(names[0].Arg(1).GetStringW(), L"Party");
    // Opening the popup chooses no set; -1 stands until the player picks a row.
    EXPECT_EQ(shop->GetShownSetIndex(), -1);
    UiMovie::ClearJournal();
    Fire("onCashshopSetListIndexChange", {1});
    Fire("onCashshopSetListIndexChange", {6});  // outside the list
    // Index 1 is slot 2. The six sets have indexes 0 to 5, so the later 6 is dropped: it neither
    // moves the choice nor adds rows to the two counted below.
    EXPECT_EQ(shop->GetShownSetIndex(), 1);
    const auto rows = Calls("SetManagePopup_AddItem");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Arg(0).GetInt(), 3);
    EXPECT_EQ(rows[1].Arg(0).GetInt(), 1);
    EXPECT_EQ(rows[0].args.size(), 10u);
    // A purchase answer draws the chosen set's products again (their marks).
    UiMovie::ClearJournal();
    // Even an answer with no products redraws the list, because the marks on its rows may have
    // changed.
    shop->OnBuyResult({}, false);
    EXPECT_EQ(Calls("SetManagePopup_AddItem").size(), 2u);
    UiMovie::ClearJournal();
    Fire("onClickCashShopSetManagePopupBtnClose");
    const auto closes = Calls("OpenSetManagePopup");
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_FALSE(closes[0].Arg(0).GetBool());
}

// ---- Balance

TEST_F(CashShopMoney, AnAnswerAfterFiveSecondsShowsTheBalanceAndTheButtonComesBackAtSixty) {
    ASSERT_NO_FATAL_FAILURE(Show());
    (void)RefreshButton(false);
    // What the opening sent has arrived before the count starts.
    (void)SentSinceClear();
    // SentSinceClear leaves its frames with the server. The old marker must go, or the next count
    // could end on it before the refresh request arrives.
    server.ClearFrames();
    UiMovie::ClearJournal();
    // Two presses in one frame: one request.
    Fire("onClickCashShopBtnRefreshCash");
    Fire("onClickCashShopBtnRefreshCash");
    const auto frames = SentSinceClear();
    // The second press finds the first one still pending, so it neither sends nor opens a second
    // box.
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].Main(), 8);
    EXPECT_EQ(frames[0].Sub(), 51);
    EXPECT_EQ(OpenedBoxes(), std::vector<int>{45130});
    EXPECT_EQ(CashTexts(), std::vector<std::wstring>{L"Refreshing"});
    EXPECT_TRUE(shop->IsCashRefreshPending());

    // The press happened at 100 on the engine clock, so this is five seconds later. The cooldown
    // counts from the press, not from the answer, which is why 160 below is the moment the button
    // returns.
    clock.Set(105.0f);
    me().SetCash(777);
    UiMovie::ClearJournal();
    shop->OnUpdateCash(777);
    EXPECT_EQ(CashTexts(), std::vector<std::wstring>{L"777"});
    EXPECT_FALSE(shop->IsCashRefreshPending());
    // 60 seconds after the press the button follows the clock again.
    (void)RefreshButton(false);
    // 59.5 seconds after the press the button must still be left alone; at exactly 60 it is
    // switched on, so the limit itself counts as elapsed.
    clock.Set(159.5f);
    UiMovie::ClearJournal();
    Frame();
    EXPECT_TRUE(ButtonStates().empty());
    clock.Set(160.0f);
    Frame();
    EXPECT_EQ(ButtonStates(), std::vector<bool>{true});
}

// Covers the other end of a refresh: the pending request holds the button past the usual 60
// seconds, and the timeout alone ends it. The clock jumps straight from 100 to 279 and then 280,
// that is 179 and 180 seconds after the press.
TEST_F(CashShopMoney, WithoutAnAnswerTheButtonStaysOffForThreeMinutesThenTheNumberComesBack) {
    ASSERT_NO_FATAL_FAILURE(Show());
    (void)RefreshButton(false);
    Fire("onClickCashShopBtnRefreshCash");
    ASSERT_TRUE(box->IsMessageBoxOpen(45130));
    clock.Set(279.0f);
    UiMovie::ClearJournal();
    Frame();
    EXPECT_TRUE(ButtonStates().empty());
    EXPECT_TRUE(shop->IsCashRefreshPending());
    Fire("onClickCashShopBtnRefreshCash");  // still cooling down
    EXPECT_TRUE(OpenedBoxes().empty());
    // At 180 seconds one frame does the whole clean-up: the request stops pending, wait box 45130
    // gives way to 45131, the button is switched on and "Refreshing" is replaced by the player's
    // unchanged balance of 10000.
    clock.Set(280.0f);
    Frame();
    EXPECT_EQ(ButtonStates(), std::vector<bool>{true});
    EXPECT_FALSE(shop->IsCashRefreshPending());
    EXPECT_FALSE(box->IsMessageBoxOpen(45130));
    EXPECT_EQ(OpenedBoxes(), std::vector<int>{45131});
    EXPECT_EQ(CashTexts(), std::vector<std::wstring>{L"10000"});
}

// ---- Pages

TEST_F(CashShopMoney, TheChargePageFollowsTheSwitchAndTheServiceKind) {
    ASSERT_NO_FATAL_FAILURE(Show());
    // Two different hosts, so that the opened address tells which one was chosen. The settings
    // hold the host alone; the scheme and path are added when the address is built.
    Settings().liveChargeHost = "live.example";
    Settings().testChargeHost = "test.example";
    struct Case {
        const char* what;
        bool feature;
        int kind;  // -1: no login answer
        const char* opened;  // null: nothing
    };
    // Kind 3 takes the live host and kind 1 the test host, and the last part of the path is
    // authByte2, here 12. Switch 3 is tested with a complete login answer, so only the switch can
    // stop the page.
    const Case cases[] = {
        {"switch 3 off", false, 3, nullptr},
        {"service kind 3", true, 3, "https://live.example/charge/12"},
        {"service kind 1", true, 1, "https://test.example/charge/12"},
        {"no address", true, -1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGeneral::GetInstance().m_byFeatureSwitch[3] = c.feature ? 1 : 0;
        // Drops the previous case's login; otherwise the case with kind -1 would still find an
        // address.
        CWMAuthManager::GetInstance().Reset();
        if (c.kind >= 0) {
            STWmAuthInfo block;
            block.authText = "publisher";
            block.authByte1 = static_cast<std::uint8_t>(c.kind);
            block.authByte2 = 12;
            CWMAuthManager::GetInstance().SetLoginAnswer(block);
        }
        Win32Process::ClearShellJournal();
        Fire("onClickCashShopBtnBuyCash");
        const auto& calls = Win32Process::ShellJournal();
        if (!c.opened) {
            EXPECT_TRUE(calls.empty());
            continue;
        }
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].function, "ShellExecuteA");
        EXPECT_EQ(calls[0].verb, "open");
        EXPECT_EQ(calls[0].file, c.opened);
        // 5 is SW_SHOW of the Win32 API.
        EXPECT_EQ(calls[0].show, 5);
    }
}

// The charge page opens through the shell with no owner window and leaves
// the game window as it is, in screen mode 2 as well (only the drop-rate
// page minimises first).
TEST_F(CashShopMoney, TheChargePageLeavesTheWindowAsItIsInEveryScreenMode) {
    ASSERT_NO_FATAL_FAILURE(Show());
    Settings().liveChargeHost = "live.example";
    CGeneral::GetInstance().m_byFeatureSwitch[3] = 1;
    CWMAuthManager::GetInstance().Reset();
    STWmAuthInfo block;
    block.authText = "publisher";
    block.authByte1 = 3;
    block.authByte2 = 12;
    CWMAuthManager::GetInstance().SetLoginAnswer(block);
    for (int screenMode : {0, 1, 2}) {
        SCOPED_TRACE(screenMode);
        COptionManager::GetInstance().m_Graphic.screenMode = screenMode;
        Win32Process::ClearShellJournal();
        // The counter runs on for the whole process, so only the difference around the click means
        // anything.
        const int windowCallsBefore = Win32Window::ShowWindowCalls();
        Fire("onClickCashShopBtnBuyCash");
        const auto& calls = Win32Process::ShellJournal();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].file, "https://live.example/charge/12");
        EXPECT_EQ(calls[0].show, 5);
        EXPECT_EQ(Win32Window::ShowWindowCalls(), windowCallsBefore) << "no ShowWindow";
    }
}

// The address arrives as text from the movie, so the shop opens it only if it matches a catalog
// product's own page. The product is set up from a table row and a server record before the window
// is shown.
TEST_F(CashShopMoney, OnlyAProductsDropRatePageOpensAndScreenModeTwoMinimisesFirst) {
    std::vector<TB_CASHSHOP> rows(1);
    rows[0].key = 1;
    rows[0].mainCategory = 10;
    rows[0].subCategory = 100;
    rows[0].onSale = 1;
    rows[0].itemId = 9001;
    rows[0].billingId = 1;
    rows[0].probabilityKind = 1;
    rows[0].probabilityAddress = L"https://rates.example/box?site=";
    qmtest::LoadTableRows<TB_CASHSHOP>(rows);
    STCashShopProduct record;
    record.productId = 1;
    record.onSale = 1;
    record.flags = 0x08;
    record.options = {STCashShopOption{9001, 30, 200, 100}};
    shop->OnCashLoad({record}, true);
    ASSERT_NO_FATAL_FAILURE(Show());
    // The expected address is read from the catalog, since the row's text ends in "site=" and the
    // catalog may extend it. The check on the next line makes sure it still begins with that text.
    const std::string address = UIManager::WideToUTF8String(shop->GetCatalog().FindProduct(1)->probabilityPageAddress.c_str());
    ASSERT_TRUE(address.starts_with("https://rates.example/box?site="));
    struct Case {
        const char* what;
        std::string text;
        int screenMode;
        std::vector<std::string> functions;
    };
    const Case cases[] = {
        {"the product's page", address, 0, {"ShellExecuteA"}},
        {"screen mode 2", address, 2, {"ShellExecuteA"}},
        {"another page", "https://elsewhere.example/x", 0, {}},
        {"a command", "cmd.exe /c calc", 0, {}},
        {"empty", "", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        COptionManager::GetInstance().m_Graphic.screenMode = c.screenMode;
        Win32Process::ClearShellJournal();
        // 6 is SW_MINIMIZE, so only the minimising calls are counted.
        const int minimisedBefore = Win32Window::ShowWindowCount(6);
        Fire("onClickCashShopItemProbability", {c.text.c_str()});
        const auto& calls = Win32Process::ShellJournal();
        ASSERT_EQ(calls.size(), c.functions.size());
        for (std::size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(calls[i].function, c.functions[i]);
        // The window is minimised once, and only when a page really opens in screen mode 2. A
        // refused address must leave the window alone.
        EXPECT_EQ(Win32Window::ShowWindowCount(6) - minimisedBefore, c.screenMode == 2 && !calls.empty() ? 1 : 0);
        if (calls.empty()) continue;
        EXPECT_EQ(calls.back().verb, "open");
        EXPECT_EQ(calls.back().file, address);
        EXPECT_EQ(calls.back().show, 5);
        // Screen mode 2: the window is minimised before the page opens.
        if (c.screenMode == 2) EXPECT_EQ(calls.back().windowCommandsBefore, Win32Window::ShowWindowCalls());
    }
}

// ---- Mileage, banners, the switch

TEST_F(CashShopMoney, TheMileageTooltipHasTheHeaderAndOneLinePerAmount) {
    TB_MILEAGE mileage{};
    mileage.key = 7;
    // Only the middle amount is set: an amount of 0 gets no line, not even an empty one.
    mileage.amount[1] = 30;
    EXPECT_EQ(CashShopUI_cl::MileageTooltipText(mileage), L"Mileage\nPoints 30");
    mileage.amount[0] = 5;
    mileage.amount[2] = 2;
    // Lines follow the index of the amount, 0 to 2, and not the order in which the amounts were
    // filled in.
    EXPECT_EQ(CashShopUI_cl::MileageTooltipText(mileage), L"Mileage\nGold 5\nPoints 30\nStars 2");
}

TEST_F(CashShopMoney, AProductRowHasNoMileageIdSoNoProductShowsTheMileageTooltip) {
    // The product table's 20 columns carry no mileage id: whatever a row
    // holds, hovering its mileage area shows nothing, even with a tb_Mileage
    // row for every value the row's columns hold.
    Build(2);
    std::vector<TB_CASHSHOP> rows;
    std::vector<TB_MILEAGE> mileages;
    for (std::uint32_t id : {1u, 2u}) rows.push_back(qmtest::DistinctRow<TB_CASHSHOP>(id));
    qmtest::LoadTableRows<TB_CASHSHOP>(rows);
    // DistinctRow gives column n the value 100 + n.
    std::vector<std::uint16_t> keys = {1, 2};
    // Together with the two ids this gives mileage rows for 1, 2 and 102 to 119. A tooltip that
    // took one of those column values for a mileage id would find a row with an amount and show
    // it.
    for (std::uint16_t n = 2; n <= 19; ++n) keys.push_back(static_cast<std::uint16_t>(100 + n));
    for (const std::uint16_t key : keys) {
        TB_MILEAGE mileage{};
        mileage.key = key;
        mileage.amount[1] = 30;
        mileages.push_back(mileage);
    }
    qmtest::LoadTableRows<TB_MILEAGE>(mileages);
    ASSERT_NO_FATAL_FAILURE(Show());
    // Both products must be in the catalog, or the silence below would only prove that they were
    // not found. Product 99 is the unknown one.
    ASSERT_NE(shop->GetCatalog().FindProduct(1), nullptr);
    ASSERT_NE(shop->GetCatalog().FindProduct(2), nullptr);
    UiMovie::ClearJournal();
    for (const int product : {1, 2, 99}) Fire("onOverMileageMileageInfo", {product});
    EXPECT_TRUE(Calls("SetMileageTooltip").empty());
}

TEST_F(CashShopMoney, BannersWrapAtBothEndsLoadOnlyWebAddressesAndABusyViewStays) {
    ASSERT_NO_FATAL_FAILURE(Show());
    std::vector<STCashShopBanner> banners;
    for (int i = 0; i < 5; ++i)
        banners.push_back(STCashShopBanner{"https://banner.example/" + std::to_string(i), {600, 0, 10, 100}});
    // Banner 2 is the odd one out: it can be chosen like the others, but its text is no web
    // address.
    banners[2].text = "file:///etc/passwd";
    shop->OnBannerLoad(banners);
    ASSERT_TRUE(shop->ShowBanner(0));
    // The web core can be null. The wrap at both ends is checked either way, and the checks on
    // page loads only with a core.
    Awesomium::WebCore* core = GameWebViewManager::GetInstance().GetWebCore();
    if (core) core->Update();  // the first page finished
    Fire("onClickBannerChange", {-1});
    // Five banners have indexes 0 to 4, so one step back from 0 lands on 4, and the step forward
    // from there returns to 0.
    EXPECT_EQ(shop->GetBannerIndex(), 4);
    if (core) core->Update();
    Fire("onClickBannerChange", {1});
    EXPECT_EQ(shop->GetBannerIndex(), 0);
    if (core) {
        // The page of banner 0 still loading: the view is busy.
        Fire("onClickBannerChange", {1});
        EXPECT_EQ(shop->GetBannerIndex(), 0);
        core->Update();
        const auto loads = WebCoreStandIn::GetJournalWith("LoadURL");
        // The three loads are banners 0, 4 and 0 again. The step made while the view was busy
        // changed neither the index nor this count.
        ASSERT_EQ(loads.size(), 3u);
        EXPECT_NE(loads[1].find("https://banner.example/4"), std::string::npos);
        // A banner that is no web address is not handed to the view.
        Fire("onClickBannerChange", {2});
        // The index moves on to 2 although nothing is loaded, so the player can step past such a
        // banner.
        EXPECT_EQ(shop->GetBannerIndex(), 2);
        EXPECT_EQ(WebCoreStandIn::GetJournalWith("LoadURL").size(), 3u);
    }
}

TEST_F(CashShopMoney, TheCloseAndTheUnloadLeaveNoBannerViewBehindAndASecondLoadMakesItsOwn) {
    GameWebViewManager& views = GameWebViewManager::GetInstance();
    // The view manager is shared by the process, so views are counted against this starting
    // number.
    const int before = views.GetWebViewCount();
    // Loaded before the window is shown, so that opening it already has a banner 0 to put in a
    // view.
    shop->OnBannerLoad({STCashShopBanner{"https://banner.example/0", {600, 0, 10, 100}}});
    ASSERT_NO_FATAL_FAILURE(Show());
    const int first = shop->GetBannerViewId();
    ASSERT_NE(first, -1) << "the open shows banner 0";
    EXPECT_EQ(views.GetActiveWebViewId(), first);
    EXPECT_EQ(views.GetWebViewCount(), before + 1);
    // Closing and unloading differ: a close only gives up the active view and keeps the shop's id
    // for the next open, while the unload further down destroys the view and resets the id to -1.
    shop->SetVisible(false);
    EXPECT_EQ(views.GetActiveWebViewId(), -1) << "the close lets go of the shop's view";
    ASSERT_NO_FATAL_FAILURE(Show());
    EXPECT_EQ(shop->GetBannerViewId(), first) << "a second open keeps the view";
    EXPECT_EQ(views.GetActiveWebViewId(), first);
    panel->UnloadDialogUI(shop);
    EXPECT_EQ(shop->GetBannerViewId(), -1);
    EXPECT_EQ(views.FindWebView(first), nullptr);
    EXPECT_EQ(views.GetWebViewCount(), before);
    // The movie loaded again makes its own view on the new movie.
    ASSERT_NO_FATAL_FAILURE(Show());
    const int second = shop->GetBannerViewId();
    EXPECT_NE(second, -1);
    // The old id is not used again, so a number kept from before the unload cannot point at the
    // new view.
    EXPECT_NE(second, first);
    EXPECT_EQ(views.GetWebViewCount(), before + 1);
}

TEST_F(CashShopMoney, TheSwitchFourHidesAndDisablesTheShopAndOthersOnlyLog) {
    ASSERT_NO_FATAL_FAILURE(Show());
    // Switch 3 is another feature's number and must leave the shop visible and enabled.
    shop->SetEnableContents(3, false);
    EXPECT_TRUE(shop->IsVisible());
    EXPECT_TRUE(shop->IsEnabled());
    shop->SetEnableContents(4, false);
    EXPECT_FALSE(shop->IsVisible());
    EXPECT_FALSE(shop->IsEnabled());
    // Turning the switch on again makes the shop usable; only the enabled state is checked here,
    // not whether the window is shown.
    shop->SetEnableContents(4, true);
    EXPECT_TRUE(shop->IsEnabled());
}

}  // namespace

}  // namespace cash_shop_sets_and_balance_test

// The option change window's re-roll tab as the player and the server see
// it: its movie calls, the inventory slot it locks, the request bytes the
// server receives and the answers' effect on the slot and the window.
#include <gtest/gtest.h>

#include <cstdint>
#include <chrono>
#include <functional>
#include <thread>
#include <string>
#include <vector>

#include "GameObject/Npc/CNpc.h"
#include "LoopbackServer.h"
#include "ScriptedOptionChange.h"
#include "Network/CPacketParser.h"
#include "Network/NetworkTestUtil.h"
#include "Network/Records/ItemEnhanceRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "PlayMessagesFixture.h"
#include "Scene/ServerErrorReplies.h"
#include "Support/ParserSocket.h"
#include "Table/Rows/TB_CHANGE_TAB.h"
#include "Table/Rows/TB_COMMON.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_RANDOM_CHANGE.h"
#include "Table/Rows/TB_RANDOM_OPTION.h"
#include "Table/Rows/TB_SHOP_STRING.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "UI/Dialog/Craft/RandomOptionChangeDlg_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/MessageBoxDialog_cl.h"
#include "UI/InGamePanel_cl.h"
#include "UiMovie/UiMovieJournal.h"

namespace option_change_window_test {

using nettest::Bytes;
using nettest::Hex;
using playmsgtest::PlayMessagesTest;
using Value = Scaleform::GFx::Value;

// A sword rolling from option group 30 (change rule 40: three pins at most,
// ore as the material, 1 to 5 ores by pin count, 50 soul points a result).
constexpr std::uint32_t kSword = 1001;
constexpr std::uint32_t kAxe = 1002;
constexpr std::uint32_t kOre = 2001;
constexpr std::uint32_t kNpcObject = 0x00500007;

TB_ITEM ItemRow(std::uint32_t id, std::uint32_t script, std::uint32_t optionGroup) {
    TB_ITEM r{};
    r.key = id;
    r.classifyId = 11;
    r.f4 = 3;
    r.f14 = script;
    r.f45 = optionGroup;
    return r;
}
TB_ITEM_SCRIPT ScriptRow(std::uint32_t id, const wchar_t* name) {
    TB_ITEM_SCRIPT r{};
    r.key = id;
    r.f2 = std::wstring(L"icon_") + name;
    r.markedText = name;
    return r;
}
STItemInfo Item(std::uint32_t id, std::int64_t serial, std::uint8_t level, std::uint16_t count = 1) {
    STItemInfo item;
    item.itemId = static_cast<std::int32_t>(id);
    item.serial = serial;
    item.count = count;
    item.upgrade = level;
    return item;
}
STItemInfo Rolled(std::int64_t serial) {
    STItemInfo item = Item(kSword, serial, 2);
    item.options[0] = {1, 100};
    item.options[1] = {5, 12};
    item.options[2] = {1200, 7};
    return item;
}

class OptionChangeWindow : public PlayMessagesTest {
public:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        inventory = panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
        window = panel->GetDialogAs<RandomOptionChangeDlg_cl>(RandomOptionChangeDlg_cl::kWindowIndex);
        ASSERT_TRUE(inventory && window);
        movie = panel->GetMovieInstance();
        qmtest::LoadTableRows<TB_ITEM>({ItemRow(kSword, 501, 30), ItemRow(kAxe, 502, 30), ItemRow(kOre, 503, 0)});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({ScriptRow(501, L"Sword"), ScriptRow(502, L"Axe"), ScriptRow(503, L"Ore")});
        TB_ITEM_CLASSIFY kind{};
        kind.key = 11;
        kind.itemKind = 1;
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({kind});
        TB_RANDOM_OPTION pool{};
        pool.key = 30;
        pool.f5 = 1, pool.f30 = 10, pool.f55 = 100;
        pool.f6 = 5, pool.f31 = 1, pool.f56 = 20;
        pool.f80 = 40;
        qmtest::LoadTableRows<TB_RANDOM_OPTION>({pool});
        TB_RANDOM_CHANGE rule{};
        rule.key = 40;
        rule.f2 = 3;
        rule.f3 = kOre;
        rule.f4 = 1, rule.f5 = 2, rule.f6 = 3, rule.f7 = 4, rule.f8 = 5;
        rule.f9 = 50;
        qmtest::LoadTableRows<TB_RANDOM_CHANGE>({rule});
        // Option ids below 1000 are kept under id + 200.
        qmtest::LoadTableRows<TB_OPTION_STRING>({playmsgtest::OptionRow(201, 1, 900, 0),
                                                 playmsgtest::OptionRow(205, 1, 902, 1),
                                                 playmsgtest::OptionRow(1200, 1, 905, 0)});
        std::vector<TB_UI_STRING> texts = {uitest::TextRow(900, L"HP"), uitest::TextRow(902, L"Critical"),
                                           uitest::TextRow(905, L"Gain {0}"), uitest::TextRow(18198, L"Empty"),
                                           uitest::TextRow(18232, L"{0} or {1}"), uitest::TextRow(1, L"OK")};
        for (std::uint32_t id : {18194u, 18195u, 18196u, 18214u, 64005u}) texts.push_back(uitest::TextRow(id, L"T" + std::to_wstring(id)));
        qmtest::LoadTableRows<TB_UI_STRING>(texts);
        TB_UI_POPUP box{};
        box.key = 18197;
        box.titleTextId = 1;
        box.bodyTextId = 1;
        box.buttonTextId[0] = 1;
        box.buttonTextId[1] = 1;
        box.buttonCount = 2;
        qmtest::LoadTableRows<TB_UI_POPUP>({box});
        qmtest::LoadTableRows<TB_COMMON>({{60013, L"", 500.7f}, {60011, L"", 3.9f}, {60012, L"", 8.0f}});
        qmtest::LoadTableRows<TB_CHANGE_TAB>({{1, 0, 1}, {2, 0, 2}, {3, 0, 3}});
        me().SetSoulPoint(60);
        Bind(InventoryDialog_cl::kWindowIndex, "onLoadInven");
        Bind(RandomOptionChangeDlg_cl::kWindowIndex, "onLoadItemOptionChange");
        server.ClearFrames();
        UiMovie::ClearJournal();
    }
    void TearDown() override {
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->RemoveIfOpen(-1);
        if (window->IsOpen()) panel->Toggle(RandomOptionChangeDlg_cl::kWindowIndex, nullptr);
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
        qmtest::LoadTableRows<TB_RANDOM_OPTION>({});
        qmtest::LoadTableRows<TB_RANDOM_CHANGE>({});
        qmtest::LoadTableRows<TB_COMMON>({});
        qmtest::LoadTableRows<TB_CHANGE_TAB>({});
        qmtest::ResetParserSocket();
        server.Stop();
        PlayMessagesTest::TearDown();
    }
    void Bind(int index, const char* loadCall) {
        ASSERT_TRUE(panel->LoadDialogSubMovies(index) || panel->GetDialog(index)->IsLoaded());
        UiMovie::FireExternalInterface(movie, loadCall, {UiMovie::AddClip(UiMovie::Root(movie), loadCall)});
        ASSERT_TRUE(panel->GetDialog(index)->IsLoaded());
    }
    void Fire(const char* name, std::initializer_list<Value> args = {}) {
        UiMovie::FireExternalInterface(movie, name, std::vector<Value>(args));
    }
    CNpc* MakeNpc() {
        auto* made = static_cast<CNpc*>(VisGame_cl::CreateEntity("CNpc", hkvVec3(0.0f, 0.0f, 0.0f)));
        made->SetID(kNpcObject);
        g_pObjectMng->AppendEntity(kNpcObject, made);
        return made;
    }
    // Opens the window on the NPC with the opening effect over.
    void OpenReady() {
        if (!npc) npc = MakeNpc();
        if (!window->IsOpen()) panel->Toggle(RandomOptionChangeDlg_cl::kWindowIndex, npc);
        ASSERT_TRUE(window->IsOpen());
        Fire("OpeningEffect", {Value(false)});
        UiMovie::ClearJournal();
    }
    VUserInterfaceItem* Put(int bag, int position, const STItemInfo& item) {
        EXPECT_TRUE(inventory->SetSlotItem(bag, position, item));
        return inventory->GetSlot(bag, position);
    }
    // The sword in bag 2 slot 4 and six ores in slot 9, the sword placed.
    void PlaceSword() {
        ASSERT_NO_FATAL_FAILURE(OpenReady());
        Put(2, 9, Item(kOre, 90, 0, 6));
        ASSERT_TRUE(window->OnMoveItemIcon(Put(2, 4, Rolled(40)), -1));
    }
    std::vector<Bytes> Received(std::size_t expected) {
        if (expected == 0) {
            EXPECT_FALSE(server.WaitForFrames(1, 200));
        } else {
            EXPECT_TRUE(server.WaitForFrames(expected, 5000));
        }
        std::vector<Bytes> out;
        for (const auto& frame : server.GetFrames()) out.push_back(frame.body);
        server.ClearFrames();
        return out;
    }
    std::vector<UiMovie::JournalEntry> Calls(const char* function) const { return UiMovie::Calls(movie, function); }
    std::string Last(const char* function) const {
        const auto calls = Calls(function);
        if (calls.empty()) return "<none>";
        const std::string& text = calls.back().text;
        const std::size_t open = text.find('(');
        return open == std::string::npos ? text : text.substr(open + 1, text.size() - open - 2);
    }
    bool Locked(int bag, int position) {
        VUserInterfaceItem* slot = inventory->GetSlot(bag, position);
        return slot && (slot->GetItemFlags() & VUserInterfaceItem::kItemLocked);
    }
    void Answer(const STItemInfo& item, std::uint32_t mileage, bool final) {
        XPacket answer(24, 39);
        ASSERT_TRUE(Wire::WriteRecord(answer, STItemRenovateResult{item, mileage, static_cast<std::uint8_t>(final ? 1 : 0)}));
        Deliver(answer);
    }
    // Confirms the re-roll box and plays the effect to its end.
    void ConfirmAndEnd(std::initializer_list<Value> pins) {
        Fire("onClickItemOptionChangeBtn");
        ASSERT_TRUE(UIManager::GetInstance().GetMessageBox()->IsMessageBoxOpen(18197));
        Fire("onMessageBoxClick", {Value(18197), Value(0)});
        ASSERT_TRUE(window->IsRequestPending());
        ASSERT_TRUE(panel->IsCursorModeLocked());
        Fire("EndItemOptionChangeEffect", pins);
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

    qmloop::LoopbackServer server;
    InGamePanel_cl* panel = nullptr;
    InventoryDialog_cl* inventory = nullptr;
    RandomOptionChangeDlg_cl* window = nullptr;
    VScaleformMovieInstance* movie = nullptr;
    CNpc* npc = nullptr;
};

// ---- Frame -----------------------------------------------------------------------

TEST_F(OptionChangeWindow, OpeningSendsTheTextsOnceTheTabsEveryTimeAndSetsTheSlotState) {
    npc = MakeNpc();
    panel->Toggle(RandomOptionChangeDlg_cl::kWindowIndex, npc);
    ASSERT_TRUE(window->IsOpen());
    EXPECT_TRUE(inventory->IsOpen()) << "the window opens the inventory";
    EXPECT_EQ(Calls("SetText").size(), 1u);
    EXPECT_NE(Last("SetTextEx").find("L\"8 or 3\""), std::string::npos) << Last("SetTextEx");
    EXPECT_EQ(Last("SetTabIndex"), "1, 2, 3");
    EXPECT_EQ(panel->GetItemActionMode(), 11);
    EXPECT_EQ(Last("SetItemOptionChangeMileage"), "0, 500");
    Fire("onChangeItemConvertTab", {Value(2)});
    EXPECT_EQ(panel->GetItemActionMode(), 12);
    panel->Toggle(RandomOptionChangeDlg_cl::kWindowIndex, nullptr);
    EXPECT_EQ(panel->GetItemActionMode(), 0);
    EXPECT_EQ(npc->GetOpenUiFlags() & CNpc::UI_FUNCTION, 0u);

    // Reopening: no texts, the tab kept; without all three tab rows no
    // "SetTabIndex"; tab row 1 of kind 2 gives slot state 12.
    qmtest::LoadTableRows<TB_CHANGE_TAB>({{1, 0, 2}, {2, 0, 1}});
    UiMovie::ClearJournal();
    panel->Toggle(RandomOptionChangeDlg_cl::kWindowIndex, npc);
    EXPECT_TRUE(Calls("SetText").empty());
    EXPECT_TRUE(Calls("SetTabIndex").empty());
    EXPECT_EQ(window->GetPage(), 2) << "the last tab";
    EXPECT_EQ(panel->GetItemActionMode(), 12);
}

TEST_F(OptionChangeWindow, PlacementIsRefusedWhileBusyBeforeTheOpeningEffectAndFromWornItems) {
    struct Case {
        const char* name;
        std::function<void(OptionChangeWindow&)> arrange;
        int bag;
        bool taken;
    };
    const std::vector<Case> cases = {
        {"a request pending", [](OptionChangeWindow& t) { t.window->SetPendingFlags(true, false, false); }, 2, false},
        {"a tag request pending", [](OptionChangeWindow& t) { t.window->SetPendingFlags(false, true, false); }, 2, false},
        {"a result waiting", [](OptionChangeWindow& t) { t.window->SetPendingFlags(false, false, true); }, 2, false},
        {"the opening effect playing", [](OptionChangeWindow& t) { t.Fire("OpeningEffect", {Value(true)}); }, 2, false},
        {"a worn item (container 0)", nullptr, 0, false},
        {"a worn item (container 1)", nullptr, 1, false},
        {"a bag item", nullptr, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(OpenReady());
        if (c.arrange) c.arrange(*this);
        // A worn item comes from the equipment window's slot (container 0 or 1).
        VUserInterfaceItem worn;
        if (c.bag < 2) ASSERT_TRUE(worn.Init(0, 4, 4, Rolled(40 + c.bag), c.bag, false));
        VUserInterfaceItem* slot = c.bag < 2 ? &worn : Put(c.bag, 4, Rolled(40 + c.bag));
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(window->OnMoveItemIcon(slot, -1), c.taken);
        if (c.bag >= 2) EXPECT_EQ(Locked(c.bag, 4), c.taken);
        EXPECT_EQ(Calls("SetItemInfo").empty(), !c.taken);
        window->SetPendingFlags(false, false, false);
        panel->Toggle(RandomOptionChangeDlg_cl::kWindowIndex, nullptr);
        if (c.bag >= 2) EXPECT_FALSE(Locked(c.bag, 4)) << "closing gives the slot back";
    }
}

TEST_F(OptionChangeWindow, ASecondItemReplacesTheFirstClearingTheOldLockFirst) {
    ASSERT_NO_FATAL_FAILURE(PlaceSword());
    EXPECT_TRUE(Locked(2, 4));
    EXPECT_EQ(Last("SetItemInfo"), "L\"Sword +2\", 3");
    UiMovie::ClearJournal();
    ASSERT_TRUE(window->OnMoveItemIcon(Put(2, 5, Item(kAxe, 41, 0)), -1));
    const auto& journal = UiMovie::Journal();
    std::size_t clear = journal.size(), info = journal.size();
    for (std::size_t i = 0; i < journal.size(); ++i) {
        if (clear == journal.size() && journal[i].text.find("ClearItemOption(false)") != std::string::npos) clear = i;
        if (journal[i].text.find("SetItemInfo(") != std::string::npos) info = i;
    }
    EXPECT_LT(clear, info) << "\"ClearItemOption\" goes out before the new item is shown";
    EXPECT_FALSE(Locked(2, 4));
    EXPECT_TRUE(Locked(2, 5));
    EXPECT_EQ(window->GetMainItemSlot().GetItemData().serial, 41);
}

// ---- Lines and materials ----------------------------------------------------------

TEST_F(OptionChangeWindow, OptionLinesFollowTheSignThePercentKindAndTheTextOptions) {
    struct Case {
        STItemOption line;
        std::wstring text;
        bool present;
    };
    const Case cases[] = {
        {{1, static_cast<std::uint32_t>(-5)}, L"HP <font color='#FFBF00'>-5</font>", true},
        {{1, 0}, L"HP <font color='#FFBF00'>+0</font>", true},
        {{5, 12}, L"Critical <font color='#FFBF00'>+12%</font>", true},
        {{5, static_cast<std::uint32_t>(-3)}, L"Critical <font color='#FFBF00'>-3%</font>", true},
        {{1200, 7}, L"Gain 7", true},
        {{0, 0}, L"Empty", false},
        {{77, 1}, L"", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.optionId);
        bool present = !c.present;
        EXPECT_EQ(RandomOptionChangeDlg_cl::OptionLineText(c.line, &present), c.text);
        EXPECT_EQ(present, c.present);
    }
}

TEST_F(OptionChangeWindow, ThePlacedItemShowsItsLinesMaximaAndTheMaterialByPinCount) {
    ASSERT_NO_FATAL_FAILURE(PlaceSword());
    EXPECT_NE(Last("SetItemOption").find("[true, true, true, false, false], Array#4[true, false, false, false, false]"),
              std::string::npos)
        << Last("SetItemOption");
    EXPECT_NE(Last("SetItemOptionInfoList").find("nOptionMax"), std::string::npos);
    EXPECT_NE(Last("SetMaterial").find("L\"Ore\", 6, 1, 2001"), std::string::npos) << Last("SetMaterial");
    EXPECT_EQ(Last("SetPinNum"), "3");
    struct Case {
        int pin;
        const char* needed;
        const char* pinNum;
    };
    const Case cases[] = {{2, "6, 3", "1"}, {3, "6, 4", "0"}, {4, "6, 4", "0"}, {-1, "6, 4", "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pin);
        Fire("onChangeOptionPinNum", {Value(c.pin)});
        EXPECT_NE(Last("SetMaterial").find(c.needed), std::string::npos) << Last("SetMaterial");
        EXPECT_EQ(Last("SetPinNum"), c.pinNum);
    }
    EXPECT_EQ(window->GetPinCount(), 3) << "a pin count above the row's maximum is ignored";
}

// ---- Requests and answers ----------------------------------------------------------

TEST_F(OptionChangeWindow, TheReRollSendsThePinnedLinesAndTheMileageFormTheChosenLine) {
    ASSERT_NO_FATAL_FAILURE(PlaceSword());
    Fire("onChangeOptionPinNum", {Value(1)});
    ASSERT_NO_FATAL_FAILURE(ConfirmAndEnd({Value(false), Value(true), Value(true), Value(false), Value(false)}));
    EXPECT_FALSE(panel->IsCursorModeLocked()) << "released once the request is out";
    // item 02 0400, material 02 0900, NPC, pins 0 5 1200 0 0, flag 0, id 0.
    EXPECT_EQ(Received(1), std::vector<Bytes>{Hex("18 27 | 02 04 00 | 02 09 00 | 07 00 50 00 | 00 00 00 00 | "
                                                 "05 00 00 00 | b0 04 00 00 | 00 00 00 00 | 00 00 00 00 | 00 | "
                                                 "00 00 00 00")});
    Answer(Rolled(40), 0, true);

    me().SetCashMileage(CMyPlayer::kOptionChangeMileage, 499);
    Fire("onClickItemOptionChangeEx");
    EXPECT_FALSE(UIManager::GetInstance().GetMessageBox()->IsMessageBoxOpen(18197)) << "too little mileage";
    me().SetCashMileage(CMyPlayer::kOptionChangeMileage, 500);
    Fire("onClickItemOptionChangeEx");
    Fire("onMessageBoxClick", {Value(18197), Value(0)});
    Fire("EndItemOptionChangeExEffect", {Value(7)});
    EXPECT_TRUE(Received(0).empty()) << "a line outside 0 to 4";
    EXPECT_FALSE(window->IsRequestPending());
    Fire("EndItemOptionChangeExEffect", {Value(1)});
    EXPECT_EQ(Received(1), std::vector<Bytes>{Hex("18 27 | 02 04 00 | 00 00 00 | 07 00 50 00 | 00 00 00 00 | "
                                                 "00 00 00 00 | 00 00 00 00 | 00 00 00 00 | 00 00 00 00 | 01 | "
                                                 "05 00 00 00")});
}

TEST_F(OptionChangeWindow, AnEffectEndWithoutItsMaterialSendsNothingAndLeavesNothingBusy) {
    ASSERT_NO_FATAL_FAILURE(PlaceSword());
    ASSERT_NO_FATAL_FAILURE(ConfirmAndEnd({Value(false), Value(false), Value(false), Value(false), Value(false)}));
    ASSERT_EQ(Received(1).size(), 1u);
    Answer(Rolled(40), 0, true);
    Fire("onClickItemOptionChangeBtn");
    Fire("onMessageBoxClick", {Value(18197), Value(0)});
    inventory->SetSlotItem(2, 9, STItemInfo{});
    Fire("EndItemOptionChangeEffect", {Value(false), Value(false), Value(false), Value(false), Value(false)});
    EXPECT_TRUE(Received(0).empty());
    EXPECT_FALSE(window->IsRequestPending());
    EXPECT_FALSE(panel->IsCursorModeLocked());
}

TEST_F(OptionChangeWindow, AFinalAnswerPlacesTheItemAgainKeepingPinsOnlyWithTheKeepSwitch) {
    struct Case {
        bool keep;
        int pins;
    };
    for (const Case c : {Case{true, 2}, Case{false, 0}}) {
        SCOPED_TRACE(c.keep);
        ASSERT_NO_FATAL_FAILURE(PlaceSword());
        Fire("onChangeKeepFixedOption", {Value(c.keep)});
        Fire("onChangeOptionPinNum", {Value(2)});
        ASSERT_NO_FATAL_FAILURE(ConfirmAndEnd({Value(true), Value(true), Value(false), Value(false), Value(false)}));
        ASSERT_EQ(Received(1).size(), 1u);
        UiMovie::ClearJournal();
        STItemInfo after = Rolled(40);
        after.options[2] = {5, 19};
        Answer(after, 321, true);
        EXPECT_EQ(inventory->GetSlotRecord(2, 4).options[2], (STItemOption{5, 19}));
        EXPECT_EQ(window->GetPinCount(), c.pins);
        EXPECT_FALSE(Calls("CloseItemOptionResult").empty());
        EXPECT_TRUE(Calls("SetItemOptionResult").empty());
        EXPECT_EQ(Last("SetItemOptionChangeMileage"), "321, 500");
        EXPECT_TRUE(Locked(2, 4)) << "placed again";
        EXPECT_FALSE(window->IsRequestPending());
        panel->Toggle(RandomOptionChangeDlg_cl::kWindowIndex, nullptr);
    }
}

TEST_F(OptionChangeWindow, AResultWaitsForTheChoiceAndClosingAnswersItWithZero) {
    ASSERT_NO_FATAL_FAILURE(PlaceSword());
    ASSERT_NO_FATAL_FAILURE(ConfirmAndEnd({Value(false), Value(false), Value(false), Value(false), Value(false)}));
    ASSERT_EQ(Received(1).size(), 1u);
    STItemInfo after = Rolled(40);
    after.options[0] = {1, 55};
    Answer(after, 0, false);
    EXPECT_NE(Last("SetItemOptionResult").find("HP <font color='#FFBF00'>+55</font>"), std::string::npos);
    EXPECT_NE(Last("SetItemOptionResult").find("], 50, true"), std::string::npos) << Last("SetItemOptionResult");
    EXPECT_FALSE(Calls("ResultItemOptionChange").empty());
    EXPECT_TRUE(window->IsResultChoicePending());
    EXPECT_FALSE(window->OnMoveItemIcon(inventory->GetSlot(2, 9), -1)) << "no placement while the result waits";
    Fire("onClickItemOptionChangeResult", {Value(true)});
    EXPECT_EQ(Received(1), std::vector<Bytes>{Hex("18 38 | 01 02 04 00")});
    EXPECT_FALSE(window->IsResultChoicePending());

    Answer(after, 0, false);
    panel->Toggle(RandomOptionChangeDlg_cl::kWindowIndex, nullptr);
    EXPECT_EQ(Received(1), std::vector<Bytes>{Hex("18 38 | 00 02 04 00")});
    EXPECT_FALSE(Locked(2, 4));
}

TEST_F(OptionChangeWindow, AResultArrivingWithNoItemPlacedEndsWithTheVisit) {
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    Put(2, 4, Rolled(40));
    Answer(Rolled(40), 0, false);
    ASSERT_TRUE(window->IsResultChoicePending());
    panel->Toggle(RandomOptionChangeDlg_cl::kWindowIndex, nullptr);
    EXPECT_FALSE(window->IsResultChoicePending());
    EXPECT_TRUE(Received(0).empty()) << "no item, no choice to send";
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    EXPECT_TRUE(window->OnMoveItemIcon(inventory->GetSlot(2, 4), -1)) << "the next visit places items";
}

TEST_F(OptionChangeWindow, AnErrorReplyOnTheReRollTabShowsTheEndAndPlacesTheItemAgain) {
    ASSERT_NO_FATAL_FAILURE(PlaceSword());
    ASSERT_NO_FATAL_FAILURE(ConfirmAndEnd({Value(false), Value(false), Value(false), Value(false), Value(false)}));
    ASSERT_EQ(Received(1).size(), 1u);
    UiMovie::ClearJournal();
    ServerErrorReplies::Context refusal;
    refusal.main = 24;
    refusal.sub = 39;
    refusal.code = 1234;
    ServerErrorReplies::Handle(refusal);
    EXPECT_FALSE(window->IsRequestPending());
    EXPECT_FALSE(Calls("ResultItemOptionChange").empty());
    EXPECT_EQ(Last("SetItemInfo"), "L\"Sword +2\", 3") << "placed again";
    EXPECT_TRUE(Locked(2, 4));
}

TEST_F(OptionChangeWindow, TheLoopbackAnswersTheReRollWithAResultAndTheChoiceWithTheFinalItem) {
    qmloop::ScriptedOptionChange answers(server);
    answers.SetItem(2, 4, Rolled(40));
    server.SetOnFrame([&answers](const qmloop::ReceivedFrame& frame) { answers.OnRequest(frame); });
    ASSERT_NO_FATAL_FAILURE(PlaceSword());
    ASSERT_NO_FATAL_FAILURE(ConfirmAndEnd({Value(true), Value(false), Value(false), Value(false), Value(false)}));
    ASSERT_TRUE(PumpUntil([&] { return !Calls("SetItemOptionResult").empty(); }));
    // The pinned first line keeps its value; the others move by one.
    EXPECT_NE(Last("SetItemOptionResult").find("HP <font color='#FFBF00'>+100</font>"), std::string::npos);
    EXPECT_NE(Last("SetItemOptionResult").find("Critical <font color='#FFBF00'>+13%</font>"), std::string::npos)
        << Last("SetItemOptionResult");
    Fire("onClickItemOptionChangeResult", {Value(true)});
    ASSERT_TRUE(PumpUntil([&] { return !Calls("CloseItemOptionResult").empty(); }));
    EXPECT_EQ(inventory->GetSlotRecord(2, 4).options[1], (STItemOption{5, 13}));
    EXPECT_EQ(me().GetCashMileage(CMyPlayer::kOptionChangeMileage), 10);
    EXPECT_FALSE(window->IsResultChoicePending());
    EXPECT_EQ(answers.GetJournal(), (std::vector<std::string>{"(24, 39) re-roll of 2/4 at npc 5242887 mileage form 0",
                                                              "(24, 39) result, not final", "(24, 56) choice 1 for 2/4",
                                                              "(24, 39) result, final"}));
}

}  // namespace option_change_window_test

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
#include "Network/Records/ProgressRecords.h"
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
#include "Table/Rows/TB_RANK_CHANGE.h"
#include "Table/Rows/TB_REINFORCE.h"
#include "Table/Rows/TB_ITEM_TITLE.h"
#include "Table/Rows/TB_ITEM_TITLE_CHANGE.h"
#include "Table/Rows/TB_ITEM_TITLE_GROUP.h"
#include "Table/Rows/TB_ITEM_TITLE_VALUE.h"
#include "Table/Rows/TB_SHOP_STRING.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "UI/Dialog/Craft/RandomOptionChangeDlg_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UiMovie/UiMovieJournal.h"

namespace option_change_window_test {

// Takes the server's frame handler off when the test ends, before the
// answers it calls go (the server's thread may still be reading a frame).
struct HandlerOff {
    qmloop::LoopbackServer& server;
    // The tests declare the handler after the scripted answers, and C++ destroys locals in reverse
    // order, so this runs before the answers object is destroyed. It also runs when a failed
    // ASSERT returns early from the test body.
    ~HandlerOff() { server.SetOnFrame(nullptr); }
};

using nettest::Bytes;
using nettest::Hex;
using playmsgtest::PlayMessagesTest;
using Value = Scaleform::GFx::Value;

// A sword rolling from option group 30 (change rule 40: three pins at most,
// ore as the material, 1 to 5 ores by pin count, 50 soul points a result).
constexpr std::uint32_t kSword = 1001;
constexpr std::uint32_t kAxe = 1002;
constexpr std::uint32_t kOre = 2001;
// The requests carry this id low byte first, as 07 00 50 00, and the loopback journal prints it in
// decimal, as 5242887.
constexpr std::uint32_t kNpcObject = 0x00500007;

// Fields not set here stay zero, so a row made this way has no attack range, item level or tag
// settings. Fixtures that need those change the returned row. An option group of 0, as for the
// ore, names no row of the option pool.
TB_ITEM ItemRow(std::uint32_t id, std::uint32_t script, std::uint32_t optionGroup) {
    TB_ITEM r{};
    r.key = id;
    r.classifyId = 11;
    r.grade = 3;
    r.scriptId = script;
    r.randomOptionId = optionGroup;
    return r;
}
// The icon name is stored without an extension. The window's material list is expected to show it
// as "icon_Ore.png", so a changed prefix here must be changed there too.
TB_ITEM_SCRIPT ScriptRow(std::uint32_t id, const wchar_t* name) {
    TB_ITEM_SCRIPT r{};
    r.key = id;
    r.iconName = std::wstring(L"icon_") + name;
    r.markedText = name;
    return r;
}
// The serial is what the window's getters report for a placed item, so two items in one test need
// different serials to be told apart. The level appears in the shown name, as in "Sword +2".
STItemInfo Item(std::uint32_t id, std::int64_t serial, std::uint8_t level, std::uint16_t count = 1) {
    STItemInfo item;
    item.itemId = static_cast<std::int32_t>(id);
    item.serial = serial;
    item.count = count;
    item.upgrade = level;
    return item;
}
// The first line sits at the pool's maximum for option 1 (100 of 10..100) and the second is below
// its own (12 of 1..20), so the two cover both answers of the maximum check. The third, 1200, is
// not in the pool and has a text that takes the value in its middle.
STItemInfo Rolled(std::int64_t serial) {
    STItemInfo item = Item(kSword, serial, 2);
    item.options[0] = {1, 100};
    item.options[1] = {5, 12};
    item.options[2] = {1200, 7};
    return item;
}

class OptionChangeWindow : public PlayMessagesTest {
public:
    // The server must listen before the parser socket connects, and the rows must be loaded before
    // a test opens the window. The journal and the frames are emptied last, so that a test sees
    // none of the calls and bytes of this preparation.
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
        // Loading rows replaces the whole table. A derived fixture that loads its own items must
        // therefore list the sword and the ore again if it still needs them.
        qmtest::LoadTableRows<TB_ITEM>({ItemRow(kSword, 501, 30), ItemRow(kAxe, 502, 30), ItemRow(kOre, 503, 0)});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({ScriptRow(501, L"Sword"), ScriptRow(502, L"Axe"), ScriptRow(503, L"Ore")});
        TB_ITEM_CLASSIFY kind{};
        kind.key = 11;
        kind.itemKind = 1;
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({kind});
        TB_RANDOM_OPTION pool{};
        pool.key = 30;
        // The three arrays run in parallel: index 0 says option 1 rolls 10 to 100, index 1 says
        // option 5 rolls 1 to 20.
        pool.optionIds[0] = 1, pool.minimums[0] = 10, pool.maximums[0] = 100;
        pool.optionIds[1] = 5, pool.minimums[1] = 1, pool.maximums[1] = 20;
        pool.changeRuleId = 40;
        qmtest::LoadTableRows<TB_RANDOM_OPTION>({pool});
        TB_RANDOM_CHANGE rule{};
        rule.key = 40;
        rule.maxPins = 3;
        rule.baseMaterialItemId = kOre;
        // The index is the number of pinned lines: no pin needs 1 ore, two pins need 3 and three
        // pins need 4. The fifth count is out of reach here because the rule allows three pins at
        // most.
        rule.materialCounts[0] = 1, rule.materialCounts[1] = 2, rule.materialCounts[2] = 3, rule.materialCounts[3] = 4, rule.materialCounts[4] = 5;
        rule.soulCost = 50;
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
        // This is the confirm box of the re-roll. The tests press its button 0 to go on, so the
        // row has to exist with its buttons before a click can open it.
        TB_UI_POPUP box{};
        box.key = 18197;
        box.titleTextId = 1;
        box.bodyTextId = 1;
        box.buttonTextId[0] = 1;
        box.buttonTextId[1] = 1;
        box.buttonCount = 2;
        qmtest::LoadTableRows<TB_UI_POPUP>({box});
        // The fractions show that the window cuts these numbers off and does not round them: 500.7
        // is shown as 500, and 3.9 becomes the 3 in "8 or 3".
        qmtest::LoadTableRows<TB_COMMON>({{60013, L"", 500.7f}, {60011, L"", 3.9f}, {60012, L"", 8.0f}});
        // The last number of a row is the tab's kind. "SetTabIndex" sends the three kinds, and
        // kind 1 in the first row gives slot state 11 on opening.
        qmtest::LoadTableRows<TB_CHANGE_TAB>({{1, 0, 1}, {2, 0, 2}, {3, 0, 3}});
        // 60 points cover the rule's cost of 50, so a result is shown as affordable.
        me().SetSoulPoint(60);
        Bind(InventoryDialog_cl::kWindowIndex, "onLoadInven");
        Bind(RandomOptionChangeDlg_cl::kWindowIndex, "onLoadItemOptionChange");
        server.ClearFrames();
        UiMovie::ClearJournal();
    }
    // The box and the window are closed while their rows and the connection still exist, since
    // closing can still send a choice to the server. The rank and tag tables that the derived
    // fixtures fill are emptied here as well, so those fixtures need no teardown of their own.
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
        qmtest::LoadTableRows<TB_RANK_CHANGE>({});
        qmtest::LoadTableRows<TB_REINFORCE>({});
        qmtest::LoadTableRows<TB_ITEM_TITLE>({});
        qmtest::LoadTableRows<TB_ITEM_TITLE_GROUP>({});
        qmtest::LoadTableRows<TB_ITEM_TITLE_VALUE>({});
        qmtest::LoadTableRows<TB_ITEM_TITLE_CHANGE>({});
        qmtest::ResetParserSocket();
        server.Stop();
        PlayMessagesTest::TearDown();
    }
    // Plays the movie's part in loading: the sub-movies are requested, then the load call is fired
    // with a new clip as its argument, which is what marks the dialog as loaded. The first check
    // also accepts a dialog that was loaded before, so a test can bind the same window a second
    // time.
    void Bind(int index, const char* loadCall) {
        ASSERT_TRUE(panel->LoadDialogSubMovies(index) || panel->GetDialog(index)->IsLoaded());
        UiMovie::FireExternalInterface(movie, loadCall, {UiMovie::AddClip(UiMovie::Root(movie), loadCall)});
        ASSERT_TRUE(panel->GetDialog(index)->IsLoaded());
    }
    // Calls into the game the way the movie does. The names and the argument order are therefore
    // the contract between the movie and the window.
    void Fire(const char* name, std::initializer_list<Value> args = {}) {
        UiMovie::FireExternalInterface(movie, name, std::vector<Value>(args));
    }
    // The entity gets its id before it is listed with the object manager under the same id. That
    // id is the one the requests must carry.
    CNpc* MakeNpc() {
        auto* made = static_cast<CNpc*>(VisGame_cl::CreateEntity("CNpc", hkvVec3(0.0f, 0.0f, 0.0f)));
        made->SetID(kNpcObject);
        g_pObjectMng->AppendEntity(kNpcObject, made);
        return made;
    }
    // Opens the window on the NPC with the opening effect over.
    void OpenReady() {
        // One NPC serves every opening in a test. The window is toggled only when closed, because
        // a second toggle would close it again.
        if (!npc) npc = MakeNpc();
        if (!window->IsOpen()) panel->Toggle(RandomOptionChangeDlg_cl::kWindowIndex, npc);
        ASSERT_TRUE(window->IsOpen());
        // The window refuses items while its opening effect plays, so the end of the effect has to
        // be reported before anything can be placed.
        Fire("OpeningEffect", {Value(false)});
        UiMovie::ClearJournal();
    }
    // Returns the inventory's own slot, which is what a drag hands to the window. The tests later
    // read the lock and the use count from that same slot.
    VUserInterfaceItem* Put(int bag, int position, const STItemInfo& item) {
        EXPECT_TRUE(inventory->SetSlotItem(bag, position, item));
        return inventory->GetSlot(bag, position);
    }
    // The sword in bag 2 slot 4 and six ores in slot 9, the sword placed.
    void PlaceSword() {
        // An ASSERT inside a helper returns from that helper alone. The wrapper makes the caller
        // stop as well, so that no step runs on a window that failed to open.
        ASSERT_NO_FATAL_FAILURE(OpenReady());
        Put(2, 9, Item(kOre, 90, 0, 6));
        // A target slot of -1 means the item was not dropped on a particular slot, and the window
        // decides where it belongs.
        ASSERT_TRUE(window->OnMoveItemIcon(Put(2, 4, Rolled(40)), -1));
    }
    // Collects the frame bodies and empties the server's list, so each call covers just the
    // requests since the last one. With 0 expected it waits 200 ms for a frame that must not come;
    // otherwise it waits up to five seconds. A body starts with the two message ids, so 18 27 is
    // (24, 39).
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
    // A slot that does not exist counts as not locked.
    bool Locked(int bag, int position) {
        VUserInterfaceItem* slot = inventory->GetSlot(bag, position);
        return slot && (slot->GetItemFlags() & VUserInterfaceItem::kItemLocked);
    }
    void Answer(const STItemInfo& item, std::uint32_t mileage, bool final) {
        AnswerWithFlag(item, mileage, static_cast<std::uint8_t>(final ? 1 : 0));
    }
    // Builds the answer under the same ids as the request, (24, 39), and hands it straight to the
    // client without the loopback server. Flag 0 leaves the result waiting for the player's
    // choice, and another value ends the re-roll. The raw flag is a parameter so that values other
    // than 0 and 1 can be tried.
    void AnswerWithFlag(const STItemInfo& item, std::uint32_t mileage, std::uint8_t flag) {
        XPacket answer(24, 39);
        ASSERT_TRUE(Wire::WriteRecord(answer, STItemRenovateResult{item, mileage, flag}));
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
        // At least five seconds in all, 2500 rounds with 2 ms of sleep. The parser is updated on
        // the test's thread, so an answer from the server takes effect on the window here and not
        // in the background.
        for (int i = 0; i < 2500; ++i) {
            CPacketParser::GetInstance().Update(0.016f);
            if (test()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    // Each test has its own fixture and so its own server, and no frames carry over from one test
    // to the next.
    qmloop::LoopbackServer server;
    InGamePanel_cl* panel = nullptr;
    InventoryDialog_cl* inventory = nullptr;
    RandomOptionChangeDlg_cl* window = nullptr;
    VScaleformMovieInstance* movie = nullptr;
    // Null until a test makes one, either directly or through OpenReady, which reuses the one it
    // finds.
    CNpc* npc = nullptr;
};

// ---- Frame -----------------------------------------------------------------------

TEST_F(OptionChangeWindow, OpeningSendsTheTextsOnceTheTabsEveryTimeAndSetsTheSlotState) {
    // Opened by hand and not through OpenReady, which would clear the journal that holds the
    // opening calls checked here.
    npc = MakeNpc();
    panel->Toggle(RandomOptionChangeDlg_cl::kWindowIndex, npc);
    ASSERT_TRUE(window->IsOpen());
    EXPECT_TRUE(inventory->IsOpen()) << "the window opens the inventory";
    EXPECT_EQ(Calls("SetText").size(), 1u);
    EXPECT_NE(Last("SetTextEx").find("L\"8 or 3\""), std::string::npos) << Last("SetTextEx");
    EXPECT_EQ(Last("SetTabIndex"), "1, 2, 3");
    // The first tab's kind 1 gives state 11 and the click on the second tab gives 12. Closing must
    // set it back to 0, or the inventory would go on treating its items as belonging to this
    // window.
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

// Opening and binding can come in either order. The window opens first with its movie value taken
// away and so sends no texts. Binding must then make up for the whole drawing, and the texts count
// as sent only from that moment.
TEST_F(OptionChangeWindow, AWindowOpenedBeforeItsMovieBindsDrawsOnceItBinds) {
    npc = MakeNpc();
    window->RemoveMovieValue("OptionChangeDiolog");
    window->Open(npc);
    EXPECT_TRUE(Calls("SetText").empty());
    UiMovie::ClearJournal();
    Bind(RandomOptionChangeDlg_cl::kWindowIndex, "onLoadItemOptionChange");
    EXPECT_EQ(Calls("SetText").size(), 1u) << "the first open's texts, now";
    EXPECT_EQ(Last("SetTabIndex"), "1, 2, 3");
    EXPECT_EQ(Last("SetEnableItemOptionChangeBtn"), "false");
    EXPECT_EQ(Last("SetItemOptionChangeMileage"), "0, 500");
    // The test calls Open and Close on the window itself, so the panel's toggle plays no part in
    // when the texts are sent.
    window->Close();
    UiMovie::ClearJournal();
    window->Open(npc);
    EXPECT_TRUE(Calls("SetText").empty()) << "sent once";
    window->Close();
}

// The cases share one window, so each round opens it, sets up one reason to refuse, tries the drop
// and undoes the reason. The last case has no such reason and proves that the same drop is
// otherwise accepted.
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
        // A container below 2 stands for worn equipment. Such a slot is built locally and is not
        // part of the inventory, which is why its lock is not checked.
        if (c.bag < 2) ASSERT_TRUE(worn.Init(0, 4, 4, Rolled(40 + c.bag), c.bag, false));
        VUserInterfaceItem* slot = c.bag < 2 ? &worn : Put(c.bag, 4, Rolled(40 + c.bag));
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(window->OnMoveItemIcon(slot, -1), c.taken);
        if (c.bag >= 2) EXPECT_EQ(Locked(c.bag, 4), c.taken);
        EXPECT_EQ(Calls("SetItemInfo").empty(), !c.taken);
        // These flags were set by hand and no answer will come to clear them. Left on, they would
        // still be there when the window closes and when the next case starts.
        window->SetPendingFlags(false, false, false);
        panel->Toggle(RandomOptionChangeDlg_cl::kWindowIndex, nullptr);
        if (c.bag >= 2) EXPECT_FALSE(Locked(c.bag, 4)) << "closing gives the slot back";
    }
}

// An item placed over another must give the first one back, or the first would stay locked in the
// bag with nothing left to release it.
TEST_F(OptionChangeWindow, ASecondItemReplacesTheFirstClearingTheOldLockFirst) {
    ASSERT_NO_FATAL_FAILURE(PlaceSword());
    EXPECT_TRUE(Locked(2, 4));
    EXPECT_EQ(Last("SetItemInfo"), "L\"Sword +2\", 3");
    UiMovie::ClearJournal();
    ASSERT_TRUE(window->OnMoveItemIcon(Put(2, 5, Item(kAxe, 41, 0)), -1));
    const auto& journal = UiMovie::Journal();
    std::size_t clear = journal.size(), info = journal.size();
    for (std::size_t i = 0; i < journal.size(); ++i) {
        // The first clear is compared with the last item info. Starting at the journal's size
        // means that a missing clear fails the check below, since no position lies beyond the
        // size.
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
    // The values are stored unsigned but read as signed, so -5 comes back with its sign and 0 is
    // shown as +0. Option 5 is of the percent kind. The text of 1200 has a place for the value and
    // gets neither sign nor colour. Option 0 is an empty line, while 77 has no text row but still
    // counts as present.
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
        // Starts as the opposite of the expected value, so the check fails if the function leaves
        // it untouched.
        bool present = !c.present;
        EXPECT_EQ(RandomOptionChangeDlg_cl::OptionLineText(c.line, &present), c.text);
        EXPECT_EQ(present, c.present);
    }
}

TEST_F(OptionChangeWindow, ThePlacedItemShowsItsLinesMaximaAndTheMaterialByPinCount) {
    ASSERT_NO_FATAL_FAILURE(PlaceSword());
    // The first list says which of the five lines are filled, here three. The one checked next
    // says which stand at their maximum: 100 of 100 does, 12 of 20 does not.
    EXPECT_NE(Last("SetItemOption").find("[true, true, true, false, false], Array#"), std::string::npos) << Last("SetItemOption");
    EXPECT_NE(Last("SetItemOption").find("[true, false, false, false, false]"), std::string::npos) << Last("SetItemOption");
    EXPECT_NE(Last("SetItemOptionInfoList").find("nOptionMax"), std::string::npos);
    // The numbers are the ores owned, the ores needed without a pin, and the item id.
    EXPECT_NE(Last("SetMaterial").find("L\"Ore\", 6, 1, 2001"), std::string::npos) << Last("SetMaterial");
    EXPECT_EQ(Last("SetPinNum"), "3");
    struct Case {
        int pin;
        const char* needed;
        const char* pinNum;
    };
    // "SetPinNum" shows the pins still free, 3 minus those used: two pins leave 1 and need 3 ores,
    // three leave 0 and need 4. The counts 4 and -1 lie outside the rule, so the display stays as
    // the third pin left it.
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
    // The second and third lines are pinned, so their option ids 5 and 1200 (b0 04 low byte first)
    // appear in the second and third places of the request. The places of unpinned lines hold 0.
    ASSERT_NO_FATAL_FAILURE(ConfirmAndEnd({Value(false), Value(true), Value(true), Value(false), Value(false)}));
    EXPECT_FALSE(panel->IsCursorModeLocked()) << "released once the request is out";
    // item 02 0400, material 02 0900, NPC, pins 0 5 1200 0 0, flag 0, id 0.
    EXPECT_EQ(Received(1), std::vector<Bytes>{Hex("18 27 | 02 04 00 | 02 09 00 | 07 00 50 00 | 00 00 00 00 | "
                                                 "05 00 00 00 | b0 04 00 00 | 00 00 00 00 | 00 00 00 00 | 00 | "
                                                 "00 00 00 00")});
    // The final answer ends the pending request, which would otherwise block the second request
    // below.
    Answer(Rolled(40), 0, true);

    // The needed mileage is 500.7 cut off to 500, so 499 is the last value that is refused and 500
    // the first that passes.
    me().SetCashMileage(CMyPlayer::kOptionChangeMileage, 499);
    Fire("onClickItemOptionChangeEx");
    EXPECT_FALSE(UIManager::GetInstance().GetMessageBox()->IsMessageBoxOpen(18197)) << "too little mileage";
    me().SetCashMileage(CMyPlayer::kOptionChangeMileage, 500);
    Fire("onClickItemOptionChangeEx");
    Fire("onMessageBoxClick", {Value(18197), Value(0)});
    // A line number out of range must still end the busy state. No request goes out, so no answer
    // would come to release the window.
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
    // The ore vanishes after the confirmation but before the end of the effect. The window
    // therefore has to look for its material again when it sends, and if it finds none it must
    // release both the pending state and the cursor lock.
    inventory->SetSlotItem(2, 9, STItemInfo{});
    Fire("EndItemOptionChangeEffect", {Value(false), Value(false), Value(false), Value(false), Value(false)});
    EXPECT_TRUE(Received(0).empty());
    EXPECT_FALSE(window->IsRequestPending());
    EXPECT_FALSE(panel->IsCursorModeLocked());
}

// The answer changes the item's record, so the window places the item anew. The pin count of 2
// survives that with the switch on and falls to 0 with it off.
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
        // A changed third line shows that the inventory's record takes over the server's item and
        // does not keep the old one.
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

// A result that is not final puts the decision to the player, and the server waits for it. Both
// ways out are covered: a click sends 1, and closing the window sends 0, so the server is not left
// without an answer.
TEST_F(OptionChangeWindow, AResultWaitsForTheChoiceAndClosingAnswersItWithZero) {
    ASSERT_NO_FATAL_FAILURE(PlaceSword());
    ASSERT_NO_FATAL_FAILURE(ConfirmAndEnd({Value(false), Value(false), Value(false), Value(false), Value(false)}));
    ASSERT_EQ(Received(1).size(), 1u);
    STItemInfo after = Rolled(40);
    after.options[0] = {1, 55};
    Answer(after, 0, false);
    EXPECT_NE(Last("SetItemOptionResult").find("HP <font color='#FFBF00'>+55</font>"), std::string::npos);
    // The 50 is the soul point cost from the rule, and true says that the player's 60 points cover
    // it.
    EXPECT_NE(Last("SetItemOptionResult").find("], 50, true"), std::string::npos) << Last("SetItemOptionResult");
    EXPECT_FALSE(Calls("ResultItemOptionChange").empty());
    EXPECT_TRUE(window->IsResultChoicePending());
    EXPECT_FALSE(window->OnMoveItemIcon(inventory->GetSlot(2, 9), -1)) << "no placement while the result waits";
    Fire("onClickItemOptionChangeResult", {Value(true)});
    // The choice goes out as (24, 56): first the decision, then the item's bag 2 and slot 4.
    EXPECT_EQ(Received(1), std::vector<Bytes>{Hex("18 38 | 01 02 04 00")});
    EXPECT_FALSE(window->IsResultChoicePending());

    // This answer is delivered without a new request, which is enough to put the window back into
    // waiting for a choice.
    Answer(after, 0, false);
    panel->Toggle(RandomOptionChangeDlg_cl::kWindowIndex, nullptr);
    EXPECT_EQ(Received(1), std::vector<Bytes>{Hex("18 38 | 00 02 04 00")});
    EXPECT_FALSE(Locked(2, 4));
}

// Every flag but 0 ends the re-roll: the result shows no choice.
TEST_F(OptionChangeWindow, AnAnswerWithAFlagOtherThanZeroOffersNoChoice) {
    ASSERT_NO_FATAL_FAILURE(PlaceSword());
    ASSERT_NO_FATAL_FAILURE(ConfirmAndEnd({Value(false), Value(false), Value(false), Value(false), Value(false)}));
    UiMovie::ClearJournal();
    AnswerWithFlag(Rolled(40), 0, 2);
    EXPECT_TRUE(Calls("ResultItemOptionChange").empty());
    EXPECT_FALSE(Calls("CloseItemOptionResult").empty());
    EXPECT_FALSE(window->IsResultChoicePending());
}

TEST_F(OptionChangeWindow, AResultArrivingWithNoItemPlacedEndsWithTheVisit) {
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    Put(2, 4, Rolled(40));
    // The item is in the bag but was not placed in the window. The choice message names the placed
    // item's position, so there is nothing to send, yet the waiting state must still end or the
    // next visit would refuse every item.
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
    // A refusal is matched by the ids of the request it belongs to, here those of the re-roll. It
    // has to end the busy state just as a normal answer would.
    refusal.main = 24;
    refusal.sub = 39;
    refusal.code = 1234;
    ServerErrorReplies::Handle(refusal);
    EXPECT_FALSE(window->IsRequestPending());
    EXPECT_FALSE(Calls("ResultItemOptionChange").empty());
    EXPECT_EQ(Last("SetItemInfo"), "L\"Sword +2\", 3") << "placed again";
    EXPECT_TRUE(Locked(2, 4));
}

// The whole way over the socket: the request reaches the scripted server, and its answer comes
// back through the parser. The test's thread has to pump the parser while it waits, as nothing
// else would process the answer.
TEST_F(OptionChangeWindow, TheLoopbackAnswersTheReRollWithAResultAndTheChoiceWithTheFinalItem) {
    qmloop::ScriptedOptionChange answers(server);
    // The script works from its own copy of the item, so position and lines must match what
    // PlaceSword puts in the bag.
    answers.SetItem(2, 4, Rolled(40));
    server.SetOnFrame([&answers](const qmloop::ReceivedFrame& frame) { answers.OnRequest(frame); });
    const HandlerOff handlerOff{server};
    ASSERT_NO_FATAL_FAILURE(PlaceSword());
    ASSERT_NO_FATAL_FAILURE(ConfirmAndEnd({Value(true), Value(false), Value(false), Value(false), Value(false)}));
    ASSERT_TRUE(PumpUntil([&] { return !Calls("SetItemOptionResult").empty(); }));
    // The pinned first line keeps its value; the others move by one.
    EXPECT_NE(Last("SetItemOptionResult").find("HP <font color='#FFBF00'>+100</font>"), std::string::npos);
    EXPECT_NE(Last("SetItemOptionResult").find("Critical <font color='#FFBF00'>+13%</font>"), std::string::npos)
        << Last("SetItemOptionResult");
    Fire("onClickItemOptionChangeResult", {Value(true)});
    // The choice leads to a second answer, this one final, and that answer closes the result.
    ASSERT_TRUE(PumpUntil([&] { return !Calls("CloseItemOptionResult").empty(); }));
    EXPECT_EQ(inventory->GetSlotRecord(2, 4).options[1], (STItemOption{5, 13}));
    EXPECT_EQ(me().GetCashMileage(CMyPlayer::kOptionChangeMileage), 10);
    EXPECT_FALSE(window->IsResultChoicePending());
    // The server notes an answer once it has sent it.
    EXPECT_TRUE(PumpUntil([&] { return answers.GetJournal().size() >= 4u; }));
    EXPECT_EQ(answers.GetJournal(), (std::vector<std::string>{"(24, 39) re-roll of 2/4 at npc 5242887 mileage form 0",
                                                              "(24, 39) result, not final", "(24, 56) choice 1 for 2/4",
                                                              "(24, 39) result, final"}));
}

// ---- Rank change -------------------------------------------------------------------

// A blade of grade 4 and item level 30 with attack 50..60, a plate with
// defence 20..40, a club whose attack is one value, a grade-2 dagger; the
// four material choices (3 missing) priced by row 1 (money x5, ether x2);
// tag 700 gives 15 % attack; tb_Reinforce 90 gives 10 % at level 3.
constexpr std::uint32_t kBlade = 3001, kPlate = 3002, kClub = 3003, kDagger = 3004;
constexpr std::uint32_t kGem = 3101, kGemB = 3102, kProtect = 800003001;

// Uses the base fixture's server, window and helpers, and replaces the tables with rows for the
// second tab. Money and ether are set to exactly the blade's price, so one unit less already shows
// as too little.
class RankChange : public OptionChangeWindow {
public:
    void SetUp() override {
        OptionChangeWindow::SetUp();
        // The costs come from grade times item level times the material row's factor. The blade
        // costs 4 x 30 x 5 = 600 money and 4 x 30 x 2 = 240 ether, the grade 3 plate 450 and 180.
        const auto weapon = [](std::uint32_t id, std::uint8_t grade, std::uint32_t lo, std::uint32_t hi, bool armour) {
            TB_ITEM r = ItemRow(id, 501, 0);
            r.grade = grade;
            r.itemLevel = 30;
            (armour ? r.defenceMin : r.attackMin) = lo;
            (armour ? r.defenceMax : r.attackMax) = hi;
            r.reinforceId = 90;
            return r;
        };
        // This load replaces the base fixture's item rows. Each gem and protect item needs a row
        // too, since the material list shows the icon and grade from it.
        qmtest::LoadTableRows<TB_ITEM>({ItemRow(kSword, 501, 30), ItemRow(kOre, 503, 0), weapon(kBlade, 4, 50, 60, false),
                                        weapon(kPlate, 3, 20, 40, true), weapon(kClub, 3, 50, 50, false),
                                        weapon(kDagger, 2, 50, 60, false), ItemRow(kGem, 503, 0), ItemRow(kGemB, 503, 0),
                                        ItemRow(kProtect, 503, 0)});
        qmtest::LoadTableRows<TB_RANK_CHANGE>({{1, kGem, 5, 2}, {2, kGemB, 0, 0}, {4, kOre, 0, 0}});
        TB_REINFORCE reinforce{};
        reinforce.key = 90;
        // Levels count from 1 and the array from 0, so level 3 reads index 2.
        reinforce.statIncrease[2] = 10.0f;  // the percentage at level 3
        qmtest::LoadTableRows<TB_REINFORCE>({reinforce});
        TB_ITEM_TITLE_VALUE tag{};
        tag.key = 700;
        tag.nameTextId = 910;
        tag.optionKinds[0] = 77;
        tag.optionValues[0] = 15;
        qmtest::LoadTableRows<TB_ITEM_TITLE_VALUE>({tag});
        std::vector<TB_UI_STRING> texts = {uitest::TextRow(910, L"Fiery"), uitest::TextRow(26033, L"Attack"),
                                           uitest::TextRow(26037, L"Defence")};
        for (std::uint32_t id = 13000; id <= 13004; ++id) texts.push_back(uitest::TextRow(id, L"R" + std::to_wstring(id)));
        qmtest::LoadTableRows<TB_UI_STRING>(texts);
        // The fraction checks the cut-off again. The price in mileage is 4 x 30 x 2 = 240, where
        // an uncut 2.5 would give 300.
        qmtest::LoadTableRows<TB_COMMON>({{60013, L"", 500.7f}, {60026, L"", 2.5f}});
        inventory->SetMoney(600);
        inventory->SetEther(240);
    }
    // In the item record, valueA is the base attack and valueC the tag. Defence is kept in valueB,
    // as the plate's case shows.
    static STItemInfo Blade(std::int64_t serial, std::uint32_t attack, std::uint8_t level = 0, std::uint32_t tag = 0) {
        STItemInfo item = Item(kBlade, serial, level);
        item.valueA = attack;
        item.valueC = tag;
        return item;
    }
    void OpenOnRankTab() {
        ASSERT_NO_FATAL_FAILURE(OpenReady());
        Fire("onChangeItemConvertTab", {Value(2)});
        UiMovie::ClearJournal();
    }
    // The blade in bag 2 slot 4, gems in slot 9, a protect item in slot 10.
    void PlaceBlade(std::uint32_t attack = 55) {
        ASSERT_NO_FATAL_FAILURE(OpenOnRankTab());
        Put(2, 9, Item(kGem, 90, 0, 3));
        Put(2, 10, Item(kProtect, 91, 0, 1));
        ASSERT_TRUE(window->OnMoveItemIcon(Put(2, 4, Blade(40, attack)), -1));
    }
    // The answer under (24, 41) names bag 2 slot 4, so a test must have its blade there. A flag of
    // 1 marks the result for the special comparison 4, and the last value is the new mileage.
    void Refine(const STItemInfo& item, std::uint8_t flag, std::int64_t mileage) {
        STItemRefineResult answer;
        answer.pos = {2, 4};
        answer.item = item;
        answer.valueByte = flag;
        answer.value64 = mileage;
        XPacket message(24, 41);
        ASSERT_TRUE(Wire::WriteRecord(message, answer));
        Deliver(message);
    }
};

// The rank is the place of the base value within the row's range: (55 - 50) / (60 - 50) is 50 %.
// Values outside stop at 0 % or 100 %, so 45 and 100 are accepted. A range whose ends are equal
// has no such place, and the item is refused.
TEST_F(RankChange, PlacementTakesRangedItemsOfGradeThreeAndMoreAndShowsRankStatAndCosts) {
    struct Case {
        const char* name;
        STItemInfo item;
        int money;
        bool taken;
        std::string info;  // the arguments of "SetItemRankChangeInfo"
    };
    // For armour the defence range is used: 30 in 20..40 is halfway, again 50 %.
    STItemInfo plate = Item(kPlate, 44, 0);
    plate.valueB = 30;
    const Case cases[] = {
        {"grade 2", Item(kDagger, 41, 0), 600, false, ""},
        {"one attack value", Item(kClub, 42, 0), 600, false, ""},
        {"55 in 50..60", Blade(43, 55), 600, true, "L\"Sword\", L\"Attack\", 55, L\"R13002 [ 50.0% ]\", 600, true, 240, true, 0, 50"},
        {"60 in 50..60", Blade(43, 60), 600, true, "L\"Sword\", L\"Attack\", 60, L\"R13004 [ 100.0% ]\", 600, true, 240, true, 0, 100"},
        {"below the minimum", Blade(43, 45), 600, true, "L\"Sword\", L\"Attack\", 45, L\"R13000 [ 0.0% ]\", 600, true, 240, true, 0, 0"},
        {"tag and level bonus", Blade(43, 100, 3, 700), 600, true,
         "L\"Fiery Sword +3\", L\"Attack\", 126, L\"R13004 [ 100.0% ]\", 600, true, 240, true, 0, 100"},
        {"599 money", Blade(43, 55), 599, true, "L\"Sword\", L\"Attack\", 55, L\"R13002 [ 50.0% ]\", 600, false, 240, true, 0, 50"},
        {"defence 30 in 20..40", plate, 600, true, "L\"Sword\", L\"Defence\", 30, L\"R13002 [ 50.0% ]\", 450, true, 180, true, 0, 50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with a fresh opening, so there is no earlier item to compare with. That
        // is why the number before the final percentage is 0 in every line. The bonus case shows
        // 126 because the bonuses multiply: 100 x 1.15 x 1.10 is 126.5, cut off, while adding them
        // would give 125. Its rank still comes from the base value of 100.
        ASSERT_NO_FATAL_FAILURE(OpenOnRankTab());
        inventory->SetMoney(c.money);
        EXPECT_EQ(window->OnMoveItemIcon(Put(2, 4, c.item), -1), c.taken);
        EXPECT_EQ(Locked(2, 4), c.taken);
        if (c.taken) EXPECT_EQ(Last("SetItemRankChangeInfo"), c.info);
        else EXPECT_TRUE(Calls("SetItemRankChangeInfo").empty());
        panel->Toggle(RandomOptionChangeDlg_cl::kWindowIndex, nullptr);
    }
}

TEST_F(RankChange, TheComparisonFollowsThePreviousItemAndAFlaggedAnswerShowsFourOnce) {
    ASSERT_NO_FATAL_FAILURE(PlaceBlade(55));
    struct Case {
        std::uint32_t attack;
        const char* comparison;
    };
    // Each blade is compared with the one placed just before it. 55 after 55 is equal and gives 1,
    // 58 raises 50 % to 80 % and gives 2, 51 drops to 10 % and gives 3.
    const Case cases[] = {{55, "1, 50"}, {58, "2, 80"}, {51, "3, 10"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attack);
        // The serial grows with the attack, so every blade counts as another item even though all
        // of them use slot 5.
        ASSERT_TRUE(window->OnMoveItemIcon(Put(2, 5, Blade(41 + c.attack, c.attack)), -1));
        EXPECT_NE(Last("SetItemRankChangeInfo").find(std::string(", true, ") + c.comparison), std::string::npos)
            << Last("SetItemRankChangeInfo");
    }
    EXPECT_FALSE(Locked(2, 4)) << "the first item is given back";
    ASSERT_TRUE(window->OnMoveItemIcon(inventory->GetSlot(2, 4), -1));
    // The mileage is wider than 32 bits on purpose: the player's balance keeps the lower half, so
    // 0x1'0000'0009 becomes 9. The base attack of 57 gives 70 %.
    Refine(Blade(40, 57), 1, 0x1'0000'0009ll);
    EXPECT_NE(Last("SetItemRankChangeInfo").find(", true, 4, 70"), std::string::npos) << Last("SetItemRankChangeInfo");
    EXPECT_FALSE(Calls("ResultItemRankChange").empty());
    EXPECT_EQ(inventory->GetSlotRecord(2, 4).valueA, 57u);
    EXPECT_EQ(me().GetCashMileage(CMyPlayer::kRankChangeMileage), 9);
    // Placing the same blade again compares 70 % with 70 %, so the usual 1 is back and the flag
    // has been used up.
    ASSERT_TRUE(window->OnMoveItemIcon(inventory->GetSlot(2, 4), -1));
    EXPECT_NE(Last("SetItemRankChangeInfo").find(", true, 1, 70"), std::string::npos) << "4 only once";
}

TEST_F(RankChange, TheMaterialListKeepsHolesAndAMissingMaterialRowSuppressesIt) {
    ASSERT_NO_FATAL_FAILURE(PlaceBlade());
    const std::string list = Last("SetItemRankChangeMaterialInfo");
    // The key is the row's number in the rank table, and the quantity is what the bag holds, here
    // three gems.
    EXPECT_NE(list.find("Key: 1, sIconPath: L\"icon_Ore.png\", nGrade: 3, nQuantity: 3, id: 3101"), std::string::npos) << list;
    EXPECT_NE(list.find("Key: 2,"), std::string::npos);
    EXPECT_EQ(list.find("Key: 3,"), std::string::npos);
    // Row 3 does not exist, yet row 4 must keep its place in the list, so the gap is sent as
    // undefined instead of moving the last entry up.
    EXPECT_NE(list.find("undefined, Object"), std::string::npos) << "a hole at index 2: " << list;
    EXPECT_EQ(Last("SetItemRankChangeMileage"), "0, 240") << "grade 4 x level 30 x 2";
    EXPECT_NE(Last("SetItemRankChangeProtectItem").find(", 1, 1, 800003001, false, 800003001"), std::string::npos)
        << Last("SetItemRankChangeProtectItem");
    // Item 9999 has no item row. The whole list is then held back, and not just the one entry,
    // unlike the gap of a missing rank row.
    qmtest::LoadTableRows<TB_RANK_CHANGE>({{1, kGem, 5, 2}, {2, 9999, 0, 0}});
    UiMovie::ClearJournal();
    window->SetItemRankChangeMaterialInfo();
    EXPECT_TRUE(Calls("SetItemRankChangeMaterialInfo").empty());
}

// As in the re-roll, the click starts the effect and the end of the effect sends the request. The
// fifteen bytes are those after the two message ids: NPC 4, item 3, material 3, two single bytes
// and the protect item 3.
TEST_F(RankChange, TheChangeSendsFifteenBytesInBothFormsAndAMissingProtectionSendsNothing) {
    ASSERT_NO_FATAL_FAILURE(PlaceBlade());
    Fire("onClickItemRankChangeBtn", {Value(3101)});
    EXPECT_TRUE(window->IsRequestPending());
    EXPECT_TRUE(panel->IsCursorModeLocked());
    EXPECT_FALSE(Calls("StartItemRankChangeEffect").empty());
    Fire("EndItemRankChangeEffect", {Value(false), Value(3101), Value(800003001)});
    // The cursor is released once the request is out, but the request stays pending until the
    // answer, so no second one can be started in between.
    EXPECT_FALSE(panel->IsCursorModeLocked());
    EXPECT_EQ(Received(1), std::vector<Bytes>{Hex("18 29 | 07 00 50 00 | 02 04 00 | 02 09 00 | 00 | 01 | 02 0a 00")});
    EXPECT_TRUE(window->IsRequestPending()) << "until the answer";
    Refine(Blade(40, 56), 0, 0);
    EXPECT_FALSE(window->IsRequestPending());

    // The click with 0 in place of a material id starts the mileage form. The material position in
    // the request is then zero, although the movie still passes 3101, and the two single bytes
    // change from 00 01 to 01 00.
    Fire("onClickItemRankChangeBtn", {Value(0)});
    Fire("EndItemRankChangeEffect", {Value(true), Value(3101), Value(800003001)});
    EXPECT_EQ(Received(1), std::vector<Bytes>{Hex("18 29 | 07 00 50 00 | 02 04 00 | 00 00 00 | 01 | 00 | 02 0a 00")});
    Refine(Blade(40, 56), 0, 0);

    // The protection chosen but gone: nothing goes out, nothing stays busy.
    inventory->SetSlotItem(2, 10, STItemInfo{});
    Fire("onClickItemRankChangeBtn", {Value(3101)});
    UiMovie::ClearJournal();
    Fire("EndItemRankChangeEffect", {Value(false), Value(3101), Value(800003001)});
    EXPECT_TRUE(Received(0).empty());
    EXPECT_FALSE(window->IsRequestPending());
    EXPECT_FALSE(panel->IsCursorModeLocked());
    EXPECT_FALSE(Calls("SetItemRankChangeMaterialInfo").empty());
    EXPECT_FALSE(Calls("SetItemRankChangeProtectItem").empty());

    // A click whose material is gone redraws the list and starts nothing.
    UiMovie::ClearJournal();
    Fire("onClickItemRankChangeBtn", {Value(3102)});
    EXPECT_FALSE(window->IsRequestPending());
    EXPECT_TRUE(Calls("StartItemRankChangeEffect").empty());
    EXPECT_FALSE(Calls("SetItemRankChangeMaterialInfo").empty());
    // The end of the effect needs all three arguments, the form, the material and the protect
    // item. With fewer it does nothing.
    Fire("EndItemRankChangeEffect", {Value(false), Value(3101)});
    EXPECT_TRUE(Received(0).empty()) << "two arguments";
}

// The reply is handled according to the open tab. The rank tab places its item again, while the
// tag tab just drops its pending flags.
TEST_F(RankChange, ErrorRepliesActOnTheCurrentTab) {
    ASSERT_NO_FATAL_FAILURE(PlaceBlade());
    Fire("onClickItemRankChangeBtn", {Value(3101)});
    UiMovie::ClearJournal();
    ServerErrorReplies::Context refusal;
    refusal.main = 24;
    refusal.sub = 41;
    refusal.code = 77;
    ServerErrorReplies::Handle(refusal);
    EXPECT_FALSE(window->IsRequestPending());
    EXPECT_FALSE(panel->IsCursorModeLocked());
    EXPECT_FALSE(Calls("ResultItemRankChange").empty());
    EXPECT_FALSE(Calls("SetItemRankChangeInfo").empty()) << "placed again";
    EXPECT_TRUE(Locked(2, 4));

    Fire("onChangeItemConvertTab", {Value(3)});
    // The flags are set by hand because no target is placed on this tab. The step is 0 for the
    // same reason and must not be moved by the refusal.
    window->SetPendingFlags(true, true, false);
    refusal.sub = 55;
    ServerErrorReplies::Handle(refusal);
    EXPECT_FALSE(window->IsTagChangePending());
    EXPECT_EQ(window->GetTagChangeStep(), 0) << "the step stays";
}

// ---- Tag change --------------------------------------------------------------------

// A target weapon (item type 2, tags allowed) and tag materials: a fixed
// weapon material of grade 3 giving tag 700 (title 500), a random one
// (title 501), an armour material, extras of grade 2; tb_Item_Title_Change
// prices grades 2 to 4 (grade 4: 9000 base, for the cap).
constexpr std::uint32_t kTarget = 4001, kFixed = 4101, kRandom = 4102, kArmourTag = 4103, kExtra = 4104, kHigh = 4105,
                        kFree = 4106;

// Adds the rows for the third tab. There a target is placed first, then a tag material, then
// extras that raise the chance. Slot 2 is the target, slot 3 the material, and slots 4 to 13 the
// extras.
class TagChange : public OptionChangeWindow {
public:
    void SetUp() override {
        OptionChangeWindow::SetUp();
        TB_ITEM target = ItemRow(kTarget, 501, 0);
        target.classifyId = 12;
        target.attackMax = 80;
        target.titleValueId = 1;
        // Use kind 18 marks a tag material for weapons and 19 one for armour. The use value is the
        // title that decides which tags it can give.
        const auto material = [](std::uint32_t id, std::uint8_t grade, std::uint16_t kind, std::uint32_t title) {
            TB_ITEM r = ItemRow(id, 503, 0);
            r.grade = grade;
            r.useKind = kind;
            r.useValue = title;
            return r;
        };
        qmtest::LoadTableRows<TB_ITEM>({target, ItemRow(kSword, 501, 30), ItemRow(kOre, 503, 0), material(kFixed, 3, 18, 500), material(kRandom, 3, 18, 501),
                                        material(kArmourTag, 3, 19, 500), material(kExtra, 2, 18, 501),
                                        material(kHigh, 4, 18, 501), material(kFree, 5, 18, 501)});
        TB_ITEM_CLASSIFY kinds[2] = {};
        kinds[0].key = 11;
        kinds[0].itemKind = 1;
        kinds[1].key = 12;
        kinds[1].itemKind = 1;
        kinds[1].useType = 2;
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({kinds[0], kinds[1]});
        // Title 500 leads to a single group with a single tag, so the result is known in advance
        // and can be shown. Title 501 has two groups, so its outcome is open and the window shows
        // just the grade.
        TB_ITEM_TITLE fixed{}, random{};
        fixed.key = 500;
        fixed.groupIds[0] = 600;
        random.key = 501;
        random.groupIds[0] = 600;
        random.groupIds[1] = 601;
        qmtest::LoadTableRows<TB_ITEM_TITLE>({fixed, random});
        TB_ITEM_TITLE_GROUP group{};
        group.key = 600;
        group.tagIds[0] = 700;
        qmtest::LoadTableRows<TB_ITEM_TITLE_GROUP>({group});
        TB_ITEM_TITLE_VALUE tag{};
        tag.key = 700;
        tag.nameTextId = 910;
        tag.optionKinds[0] = 1, tag.optionValues[0] = 5;
        // The tag's values are signed, so -3 on the percent option becomes "Critical -3%".
        tag.optionKinds[1] = 5, tag.optionValues[1] = -3;
        tag.optionKinds[2] = 1200, tag.optionValues[2] = 9;
        qmtest::LoadTableRows<TB_ITEM_TITLE_VALUE>({tag});
        // The rows are keyed by the material's grade: base chance in hundredths of a percent, the
        // divisor for the extras, money and ether. Grade 3 therefore shows 25 % at a price of 1000
        // and 20. Grade 5 has a zero divisor and no price, for the cases where both must be
        // handled.
        qmtest::LoadTableRows<TB_ITEM_TITLE_CHANGE>(
            {{2, 1000, 100, 50, 0}, {3, 2500, 100, 1000, 20}, {4, 9000, 100, 1000, 0}, {5, 100, 0, 0, 0}});
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(910, L"Fiery"), uitest::TextRow(900, L"HP"),
                                             uitest::TextRow(902, L"Critical"), uitest::TextRow(905, L"Gain {0}"),
                                             uitest::TextRow(65014, L"Grade {0} tag"), uitest::TextRow(1, L"OK")});
        std::vector<TB_UI_POPUP> boxes;
        // Box 65015 asks before an existing tag is replaced, and 65016 tells that the material
        // would give the tag the target already has.
        for (std::uint32_t id : {65015u, 65016u}) {
            TB_UI_POPUP box{};
            box.key = id;
            box.titleTextId = box.bodyTextId = box.buttonTextId[0] = box.buttonTextId[1] = 1;
            box.buttonCount = 2;
            boxes.push_back(box);
        }
        qmtest::LoadTableRows<TB_UI_POPUP>(boxes);
        inventory->SetMoney(5000);
        inventory->SetEther(100);
    }
    void OpenOnTagTab() {
        ASSERT_NO_FATAL_FAILURE(OpenReady());
        Fire("onChangeItemConvertTab", {Value(3)});
        UiMovie::ClearJournal();
    }
    // The target in bag 2 slot 4 (tag as given), the fixed material in
    // slot 9, extras in slots 10 to 15.
    void PlaceTargetAndMaterial(std::uint32_t tag = 0, std::uint32_t material = kFixed) {
        ASSERT_NO_FATAL_FAILURE(OpenOnTagTab());
        STItemInfo target = Item(kTarget, 40, 2);
        target.valueC = tag;
        // The target is dropped on its slot by number. The material on the next line goes in
        // without one, because in step 1 the window takes a loose item as the material.
        ASSERT_TRUE(window->OnMoveItemIcon(Put(2, 4, target), 2));
        ASSERT_TRUE(window->OnMoveItemIcon(Put(2, 9, Item(material, 90, 0, 1)), -1));
        // The extras are just put in the bag with serials 100 to 105. Placing them in the window
        // is left to the tests.
        for (int i = 0; i < 6; ++i) Put(2, 10 + i, Item(kExtra, 100 + i, 0, 1));
        ASSERT_EQ(window->GetTagChangeStep(), 2);
    }
    // The answer under (24, 55) carries the target's serial and a success byte, but no new tag.
    // After a success the window therefore shows the tag held in the target's own record.
    void TitleAnswer(std::int64_t serial, bool success) {
        XPacket answer(24, 55);
        ASSERT_TRUE(Wire::WriteRecord(answer, STMoneyUpdateInfo{static_cast<std::uint64_t>(serial), 0, success ? std::uint8_t{1} : std::uint8_t{0}}));
        Deliver(answer);
    }
};

TEST_F(TagChange, TheTagTextsFollowTheSignThePercentKindAndTheTextOptions) {
    const auto [name, lines] = RandomOptionChangeDlg_cl::BuildTagText(700);
    EXPECT_EQ(name, L"Fiery");
    EXPECT_EQ(lines, L"HP +5\nCritical -3%\nGain 9");
    // Tag 0 means no tag and 701 has no row. Both give two empty texts, so callers can show the
    // result without a check.
    EXPECT_EQ(RandomOptionChangeDlg_cl::BuildTagText(0), (std::pair<std::wstring, std::wstring>{}));
    EXPECT_EQ(RandomOptionChangeDlg_cl::BuildTagText(701), (std::pair<std::wstring, std::wstring>{}));
}

TEST_F(TagChange, TheStepsTheChanceTheCapAndTheCost) {
    ASSERT_NO_FATAL_FAILURE(PlaceTargetAndMaterial());
    // One call for reaching step 1 with the target and one for step 2 with the material.
    EXPECT_EQ(Calls("SetItemTagChangeStep").size(), 2u);
    EXPECT_EQ(Last("SetTargetTagInfo"), "L\"Sword +2\", L\"\", L\"\"");
    EXPECT_EQ(Last("SetTagItemInfo"), "false, L\"Fiery\", L\"HP +5\\nCritical -3%\\nGain 9\"");
    EXPECT_EQ(Last("SetItemTagChangeProbability"), "25, 0");
    EXPECT_EQ(Last("SetItemTagChangeCost"), "1000, 20, true, true");
    EXPECT_EQ(Last("SetEnableItemOptionChangeBtn"), "true");
    EXPECT_EQ(panel->GetItemActionMode(), 22);
    // The materials are marked by a use count, while the target gets the lock. Every way of
    // dropping a material has to bring its count back to 0.
    EXPECT_EQ(inventory->GetSlot(2, 9)->GetUseCount(), 1);
    EXPECT_TRUE(Locked(2, 4));
    ASSERT_TRUE(window->OnMoveItemIcon(inventory->GetSlot(2, 10), -1)) << "without a slot in step 2: an extra";
    EXPECT_EQ(Last("SetItemTagChangeProbability"), "37, 1") << "(2500 + 12 / 100 x 10000) / 100";
    EXPECT_EQ(inventory->GetSlot(2, 10)->GetUseCount(), 1);

    // Money is still enough, so the button goes off for the ether alone. The cost has to be
    // refreshed by hand, as the test changes the balance without a placement.
    inventory->SetEther(0);
    window->RefreshTagChangeCost();
    EXPECT_EQ(Last("SetEnableItemOptionChangeBtn"), "false") << "both costs, one short";

    // A new material dropped on slot 3 drops the extras; the grade-4 row
    // caps at 100 and then refuses further extras.
    ASSERT_TRUE(window->OnMoveItemIcon(Put(2, 20, Item(kHigh, 120, 0, 1)), 3));
    EXPECT_EQ(window->GetExtraMaterialSerial(0), 0);
    EXPECT_EQ(inventory->GetSlot(2, 10)->GetUseCount(), 0);
    EXPECT_EQ(inventory->GetSlot(2, 9)->GetUseCount(), 0);
    EXPECT_EQ(Last("SetTagItemInfo"), "true, L\"\", L\"Grade 4 tag\"");
    EXPECT_EQ(Last("SetItemTagChangeProbability"), "90, 0");
    // The first extra brings 90 % above 100, where the display stops. At that point a further
    // extra could add nothing and would be wasted, so it is refused.
    EXPECT_TRUE(window->OnMoveItemIcon(inventory->GetSlot(2, 10), 5));
    EXPECT_EQ(Last("SetItemTagChangeProbability"), "100, 1");
    EXPECT_FALSE(window->OnMoveItemIcon(inventory->GetSlot(2, 11), 5)) << "the chance is already 100";
    EXPECT_EQ(window->GetExtraMaterialCount(), 1);

    // Costs of 0 and 0 disable the button; a zero divisor adds nothing.
    ASSERT_TRUE(window->OnMoveItemIcon(Put(2, 21, Item(kFree, 121, 0, 1)), 3));
    ASSERT_TRUE(window->OnMoveItemIcon(inventory->GetSlot(2, 10), 4));
    EXPECT_EQ(Last("SetItemTagChangeCost"), "0, 0, true, true");
    EXPECT_EQ(Last("SetEnableItemOptionChangeBtn"), "false");
    EXPECT_EQ(Last("SetItemTagChangeProbability"), "1, 1");
}

// Each case first shows that a material is refused without a target, and that a placed target
// cannot be replaced by dropping another one on it. This differs from the re-roll tab, where a
// second item takes the place of the first.
TEST_F(TagChange, MaterialChecksAndPlacementRefusals) {
    struct Case {
        const char* name;
        std::uint32_t targetTag;
        std::uint32_t material;
        bool taken;
        bool sameTagBox;
    };
    const Case cases[] = {
        {"a fixed material", 0, kFixed, true, false},
        {"an armour material on a weapon", 0, kArmourTag, false, false},
        {"a random material on a tagged target", 700, kRandom, true, false},
        {"a fixed material giving the target's tag", 700, kFixed, false, true},
        {"not a tag material", 0, kOre, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(OpenOnTagTab());
        STItemInfo target = Item(kTarget, 40, 0);
        target.valueC = c.targetTag;
        EXPECT_FALSE(window->OnMoveItemIcon(Put(2, 9, Item(c.material, 90, 0, 1)), 3)) << "no target yet";
        ASSERT_TRUE(window->OnMoveItemIcon(Put(2, 4, target), -1));
        EXPECT_FALSE(window->OnMoveItemIcon(Put(2, 5, Item(kTarget, 41, 0)), 2)) << "the target stays";
        EXPECT_EQ(window->OnMoveItemIcon(inventory->GetSlot(2, 9), 3), c.taken);
        EXPECT_EQ(window->GetTagChangeStep(), c.taken ? 2 : 1);
        EXPECT_EQ(UIManager::GetInstance().GetMessageBox()->IsMessageBoxOpen(65016), c.sameTagBox);
        // The box from the same-tag case would otherwise stay open and spoil the check of the next
        // case.
        UIManager::GetInstance().GetMessageBox()->RemoveIfOpen(-1);
        panel->Toggle(RandomOptionChangeDlg_cl::kWindowIndex, nullptr);
        EXPECT_FALSE(Locked(2, 4));
        EXPECT_EQ(inventory->GetSlot(2, 9)->GetUseCount(), 0);
    }
    // A target from another bag, or without tags allowed, is refused.
    ASSERT_NO_FATAL_FAILURE(OpenOnTagTab());
    // The same kind of item that is accepted from bag 2 is refused from bag 4. The sword lies in
    // the right bag, but its row allows no tags.
    EXPECT_FALSE(window->OnMoveItemIcon(Put(4, 1, Item(kTarget, 42, 0)), 2));
    EXPECT_FALSE(window->OnMoveItemIcon(Put(2, 1, Item(kSword, 43, 0)), 2));
}

TEST_F(TagChange, RemovingAnExtraMovesTheNextUp) {
    ASSERT_NO_FATAL_FAILURE(PlaceTargetAndMaterial());
    // Shown slots 4, 5 and 6 hold extras 0, 1 and 2, so an extra's index is its slot minus 4.
    // Removing slot 5 takes out serial 101, which lies in bag slot 11, and serial 102 moves from
    // index 2 to 1 with no gap left.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(window->OnMoveItemIcon(inventory->GetSlot(2, 10 + i), 4 + i));
    Fire("onClickRemoveTagMaterial", {Value(5)});
    EXPECT_EQ(window->GetExtraMaterialSerial(0), 100);
    EXPECT_EQ(window->GetExtraMaterialSerial(1), 102);
    EXPECT_EQ(window->GetExtraMaterialSerial(2), 0);
    EXPECT_EQ(window->GetTagShownSlot(5).GetItemData().serial, 102);
    EXPECT_TRUE(window->GetTagShownSlot(6).IsSlotEmpty());
    EXPECT_EQ(inventory->GetSlot(2, 11)->GetUseCount(), 0);
    Fire("onClickRemoveTagMaterial", {Value(14)});
    EXPECT_EQ(window->GetExtraMaterialCount(), 2) << "a slot outside 4 to 13";
}

TEST_F(TagChange, TheRequestCarriesTheExtrasAndTheAnswersSetTheStep) {
    ASSERT_NO_FATAL_FAILURE(PlaceTargetAndMaterial(700, kRandom));
    ASSERT_TRUE(window->OnMoveItemIcon(inventory->GetSlot(2, 10), 4));
    // Slot 4 is already taken by the first extra. The second is added after it and does not
    // replace it, as the request with two extras shows.
    ASSERT_TRUE(window->OnMoveItemIcon(inventory->GetSlot(2, 11), 4));
    Fire("onClickItemTagChangeBtn");
    ASSERT_TRUE(UIManager::GetInstance().GetMessageBox()->IsMessageBoxOpen(65015)) << "the target has a tag";
    EXPECT_FALSE(window->IsRequestPending());
    Fire("onMessageBoxClick", {Value(65015), Value(0)});
    EXPECT_TRUE(window->IsRequestPending());
    EXPECT_TRUE(panel->IsCursorModeLocked());
    EXPECT_FALSE(Calls("StartItemTagChangeEffect").empty());
    Fire("onEndItemTagChangeEffect");
    EXPECT_FALSE(panel->IsCursorModeLocked());
    EXPECT_TRUE(window->IsTagChangePending());
    // After the NPC, the target and the material comes the number of extras, here 02, and then one
    // position for each. The message length therefore depends on that count.
    EXPECT_EQ(Received(1), std::vector<Bytes>{Hex("18 37 | 07 00 50 00 | 02 04 00 | 02 09 00 | 02 | 02 0a 00 | 02 0b 00")});

    // Failure: step 2, the material kept, the extras gone.
    UiMovie::ClearJournal();
    // The extras are lost on a failure but the material stays chosen, so the player can try again
    // at once. That is why the step remains 2 and the slot state 22.
    TitleAnswer(40, false);
    EXPECT_FALSE(window->IsRequestPending());
    EXPECT_FALSE(window->IsTagChangePending());
    EXPECT_EQ(window->GetTagChangeStep(), 2);
    EXPECT_EQ(window->GetTagMaterialSerial(), 90);
    EXPECT_EQ(window->GetExtraMaterialCount(), 0);
    EXPECT_EQ(panel->GetItemActionMode(), 22);
    EXPECT_EQ(Last("ResultItemTagChange"), "false, L\"\", L\"\"");

    // Success: step 1, the target kept with its new tag, slot 3 empty.
    Fire("onClickItemTagChangeBtn");
    Fire("onMessageBoxClick", {Value(65015), Value(0)});
    Fire("onEndItemTagChangeEffect");
    ASSERT_EQ(Received(1).size(), 1u);
    TitleAnswer(40, true);
    EXPECT_EQ(window->GetTagChangeStep(), 1);
    EXPECT_EQ(window->GetTagTargetSerial(), 40);
    EXPECT_EQ(window->GetTagMaterialSerial(), 0);
    EXPECT_TRUE(window->GetTagShownSlot(3).IsSlotEmpty());
    EXPECT_EQ(inventory->GetSlot(2, 9)->GetUseCount(), 0);
    EXPECT_EQ(Last("ResultItemTagChange"), "true, L\"Fiery\", L\"HP +5\\nCritical -3%\\nGain 9\"");

    // An effect end with the material gone sends nothing and leaves nothing busy.
    ASSERT_TRUE(window->OnMoveItemIcon(inventory->GetSlot(2, 9), -1));
    Fire("onClickItemTagChangeBtn");
    Fire("onMessageBoxClick", {Value(65015), Value(0)});
    inventory->SetSlotItem(2, 9, STItemInfo{});
    Fire("onEndItemTagChangeEffect");
    EXPECT_TRUE(Received(0).empty());
    EXPECT_FALSE(window->IsRequestPending());
    EXPECT_FALSE(panel->IsCursorModeLocked());
}

TEST_F(RankChange, TheLoopbackAnswersTheRankChangeWithAHigherBaseAttack) {
    qmloop::ScriptedOptionChange answers(server);
    answers.SetItem(2, 4, Blade(40, 55));
    server.SetOnFrame([&answers](const qmloop::ReceivedFrame& frame) { answers.OnRequest(frame); });
    const HandlerOff handlerOff{server};
    ASSERT_NO_FATAL_FAILURE(PlaceBlade(55));
    Fire("onClickItemRankChangeBtn", {Value(3101)});
    UiMovie::ClearJournal();
    Fire("EndItemRankChangeEffect", {Value(false), Value(3101), Value(800003001)});
    ASSERT_TRUE(PumpUntil([&] { return !Calls("ResultItemRankChange").empty(); }));
    EXPECT_EQ(inventory->GetSlotRecord(2, 4).valueA, 56u);
    // The server raised the base attack from 55 to 56. That is 60 % of the range against 50 %
    // before, hence the 2 for greater.
    EXPECT_NE(Last("SetItemRankChangeInfo").find(", 2, 60"), std::string::npos) << "greater: " << Last("SetItemRankChangeInfo");
    EXPECT_EQ(me().GetCashMileage(CMyPlayer::kRankChangeMileage), 10);
    EXPECT_EQ(answers.GetJournal(),
              (std::vector<std::string>{"(24, 41) rank change of 2/4 mileage form 0", "(24, 41) base attack 56"}));
}

TEST_F(TagChange, TheLoopbackAnswersTheTagChangeWithSuccess) {
    qmloop::ScriptedOptionChange answers(server);
    // The target has no tag, so the click starts the effect directly and no box has to be
    // confirmed.
    answers.SetItem(2, 4, Item(kTarget, 40, 2));
    server.SetOnFrame([&answers](const qmloop::ReceivedFrame& frame) { answers.OnRequest(frame); });
    const HandlerOff handlerOff{server};
    ASSERT_NO_FATAL_FAILURE(PlaceTargetAndMaterial());
    ASSERT_TRUE(window->OnMoveItemIcon(inventory->GetSlot(2, 10), 4));
    Fire("onClickItemTagChangeBtn");
    Fire("onEndItemTagChangeEffect");
    // The result call marks the moment the client has processed the answer. The step and the shown
    // result are read after it, since before that the window would still be in step 2.
    ASSERT_TRUE(PumpUntil([&] { return !Calls("ResultItemTagChange").empty(); }));
    EXPECT_EQ(window->GetTagChangeStep(), 1);
    EXPECT_EQ(Last("ResultItemTagChange").substr(0, 4), "true");
    // The server notes an answer once it has sent it.
    EXPECT_TRUE(PumpUntil([&] { return answers.GetJournal().size() >= 2u; }));
    EXPECT_EQ(answers.GetJournal(), (std::vector<std::string>{"(24, 55) tag change of 2/4 with 1 extras", "(24, 55) success"}));
}

}  // namespace option_change_window_test

// The brooch compose window as the player and the server see it: the movie
// calls of its state, the inventory's slot-state type and use counts, the
// direct box of a sixth brooch, the (24, 35) request bytes and the result
// from the loopback answer.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackServer.h"
#include "ScriptedBrooches.h"
#include "Network/CPacketParser.h"
#include "Network/NetworkTestUtil.h"
#include "PlayMessagesFixture.h"
#include "Support/ParserSocket.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_OPTION_STRING.h"
#include "UI/Dialog/Craft/BroachComposeDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UiMovie/UiMovieJournal.h"

namespace brooch_compose_window_test {

using nettest::Bytes;
using nettest::Hex;
using playmsgtest::PlayMessagesTest;
using Value = Scaleform::GFx::Value;

// Plays the compose window from both ends: items are put into inventory slots, the window is
// opened on a kit's serial and player clicks are fired as movie events, while a loopback server
// collects the request. Results are read from the last movie call, the panel's item action mode
// and the slots' use counts. By default the server only records frames; a test that sets the
// answering flag gets a scripted reply, which arrives only while the packet parser is pumped.
// Tables, socket and message box outlive a test, so TearDown clears them.
constexpr std::uint32_t kKit = 7214101;        // an ordinary kit
constexpr std::uint32_t kSecondKit = 7214102;  // bag flag 1
constexpr std::uint32_t kBrooch = 7214110;     // grade 1
constexpr std::uint32_t kResult = 7214111;     // grade 5, three fixed options

// The classify and script values are keys into the other tables of SetUp: 60 makes a kit and 52 a
// brooch, and 610 names the item "Pin". Fields not set stay zero.
TB_ITEM ItemRow(std::uint32_t id, std::uint32_t classify, std::uint8_t grade, std::uint32_t script) {
    TB_ITEM r{};
    r.key = id;
    r.classifyId = classify;
    r.grade = grade;
    r.itemLevel = 1;
    r.scriptId = script;
    return r;
}
TB_ITEM_SCRIPT ScriptRow(std::uint32_t id, const wchar_t* name) {
    TB_ITEM_SCRIPT r{};
    r.key = id;
    r.markedText = name;
    return r;
}
// The serial is how the compose window finds an item, so items that are in the bags together need
// different ones. The state byte is what later tells a marked brooch from a plain one.
STItemInfo Item(std::uint32_t id, std::int64_t serial, std::uint16_t count = 1, std::uint8_t state = 0) {
    STItemInfo item;
    item.itemId = static_cast<std::int32_t>(id);
    item.serial = serial;
    item.count = count;
    item.state = state;
    return item;
}

class BroochComposeWindow : public PlayMessagesTest {
protected:
    // The frame callback is set before the server starts, and the server starts before the socket
    // connects, so no frame can arrive without a receiver. Tables are loaded before the two
    // windows are bound.
    void SetUp() override {
        PlayMessagesTest::SetUp();
        // The flag is read for each frame, so a test may turn the answers on after SetUp.
        server.SetOnFrame([this](const qmloop::ReceivedFrame& frame) {
            if (answering) answers.OnRequest(frame);
        });
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        inventory = panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
        compose = panel->GetDialogAs<BroachComposeDialog_cl>(BroachComposeDialog_cl::kWindowIndex);
        ASSERT_TRUE(inventory && compose);
        movie = panel->GetMovieInstance();
        TB_ITEM second = ItemRow(kSecondKit, 60, 1, 602);
        // Apart from its id and its name, this is the one field that differs from the ordinary
        // kit; the window then reports mode 5 instead of 4.
        second.serviceKind = 1;
        TB_ITEM result = ItemRow(kResult, 52, 5, 611);
        result.optionId[0] = 10;  // below 1000: a percentage
        result.optionValue[0] = 5;
        result.optionId[1] = 11;  // value 0: the name alone
        result.optionValue[1] = 0;
        result.optionId[2] = 1200;  // a template
        result.optionValue[2] = -3;
        qmtest::LoadTableRows<TB_ITEM>({ItemRow(kKit, 60, 1, 601), second, ItemRow(kBrooch, 52, 1, 610), result});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>(
            {ScriptRow(601, L"Kit"), ScriptRow(602, L"Kit II"), ScriptRow(610, L"Pin"), ScriptRow(611, L"Star Pin")});
        TB_ITEM_CLASSIFY kit{}, brooch{};
        kit.key = 60;
        kit.itemKind = 7;
        brooch.key = 52;
        brooch.itemKind = 7;
        brooch.useType = 52;
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({kit, brooch});
        TB_OPTION_STRING percent{}, plain{}, templ{};
        // The option rows are found by a key made from the option id: 10 reads row 210 and 11
        // reads row 211, while 1200 is used as it is.
        percent.key = 210;
        percent.nameTextId = 800;
        // Kind 1 makes the value print with sign and percent, as in "+5%".
        percent.kind = 1;
        plain.key = 211;
        plain.nameTextId = 801;
        templ.key = 1200;
        templ.nameTextId = 802;
        qmtest::LoadTableRows<TB_OPTION_STRING>({percent, plain, templ});
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(1, L"OK"), uitest::TextRow(49600, L"Notice"),
                                             uitest::TextRow(18018, L"Full"), uitest::TextRow(18014, L"Made"),
                                             uitest::TextRow(18016, L"Ready"), uitest::TextRow(18017, L"Add five"),
                                             uitest::TextRow(800, L"Luck"), uitest::TextRow(801, L"Grace"),
                                             uitest::TextRow(802, L"Speed {0} now")});
        Bind(InventoryDialog_cl::kWindowIndex, "onLoadInven");
        Bind(BroachComposeDialog_cl::kWindowIndex, "onLoadBroochComposePopup");
        // Frames and movie calls caused by loading are dropped, so a test sees only its own.
        server.ClearFrames();
        UiMovie::ClearJournal();
    }
    // Closes the window and ends any wait first, while the panel and the rows are still there, so
    // that a test that stopped halfway does not leave its state to the next one.
    void TearDown() override {
        if (compose->IsOpen()) panel->Toggle(BroachComposeDialog_cl::kWindowIndex, nullptr);
        compose->SetWaiting(false);
        // -1 is the id under which the direct box is listed when a sixth brooch is added.
        UIManager::GetInstance().GetMessageBox()->RemoveIfOpen(-1);
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
        qmtest::LoadTableRows<TB_OPTION_STRING>({});
        qmtest::ResetParserSocket();
        // The callback uses answers and answering, which are declared after the server and so
        // destroyed before it; the server is stopped while they still exist.
        server.Stop();
        PlayMessagesTest::TearDown();
    }
    void Bind(int index, const char* loadCall) {
        // Sub-movies that are loaded already are accepted as well as ones loaded by this call.
        ASSERT_TRUE(panel->LoadDialogSubMovies(index) || panel->GetDialog(index)->IsLoaded());
        UiMovie::FireExternalInterface(movie, loadCall, {UiMovie::AddClip(UiMovie::Root(movie), loadCall)});
        ASSERT_TRUE(panel->GetDialog(index)->IsLoaded());
    }
    void Fire(const char* name, std::initializer_list<Value> args = {}) {
        UiMovie::FireExternalInterface(movie, name, std::vector<Value>(args));
    }
    // Returns the inventory's own slot, so a use count read through the pointer later reflects
    // what the compose window has taken or released.
    VUserInterfaceItem* Put(int bag, int position, const STItemInfo& item) {
        EXPECT_TRUE(inventory->SetSlotItem(bag, position, item));
        return inventory->GetSlot(bag, position);
    }
    // The kit in bag 2 slot 0; the window opened on it.
    void OpenOn(std::uint32_t kit) {
        Put(2, 0, Item(kit, 7214900));
        // The target is set before the window opens, so it opens with its kit known. The toggle
        // would close a window that is already open, which the check after it would report.
        compose->SetTargetSerial(7214900);
        panel->Toggle(BroachComposeDialog_cl::kWindowIndex, nullptr);
        ASSERT_TRUE(compose->IsOpen());
    }
    std::string Last(const char* function) const {
        std::string found = "<none>";
        for (const auto& call : UiMovie::Calls(movie, function)) {
            const std::size_t open = call.text.find('(');
            // Takes what lies between the first bracket and the closing one at the end: for
            // "F(true)" the bracket is at 1 and the length is 7 - 1 - 2 = 4, which gives "true".
            found = open == std::string::npos ? call.text : call.text.substr(open + 1, call.text.size() - open - 2);
        }
        return found;
    }
    // Returns the bodies received since the last call and clears them. An expected count of 0
    // waits 200 ms to show that nothing comes; otherwise the wait ends when the frames are there
    // or after 5 seconds.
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
    // Values met in the tests: 0 with the window closed, 4 for the ordinary kit, 5 for the second
    // kit without a brooch, and 6 or 7 once its first brooch is in.
    int Mode() const { return panel->GetItemActionMode(); }
    template <class Test>
    bool PumpUntil(Test test) {
        // Each pass handles what has been received, tests, then sleeps 2 ms to let the server
        // work: 2500 passes give up after at least 5 seconds.
        for (int i = 0; i < 2500; ++i) {
            CPacketParser::GetInstance().Update(0.016f);
            if (test()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    qmloop::LoopbackServer server;
    // Built on the server, so it must be declared after it.
    qmloop::ScriptedBrooches answers{server};
    std::atomic<bool> answering{false};
    InGamePanel_cl* panel = nullptr;
    InventoryDialog_cl* inventory = nullptr;
    BroachComposeDialog_cl* compose = nullptr;
    VScaleformMovieInstance* movie = nullptr;
};

TEST_F(BroochComposeWindow, FourBroochesLeaveTheButtonOffAndTheFifthSendsTheRequest) {
    OpenOn(kKit);
    EXPECT_EQ(Mode(), 4) << "an ordinary kit";
    for (int i = 0; i < 4; ++i) compose->AddBrooch(Put(2, 1 + i, Item(kBrooch, 7214910 + i))->GetItemData().serial);
    EXPECT_EQ(compose->GetMaterialCount(), 4);
    EXPECT_EQ(Last("SetEnableBroochComposeBtn"), "false");
    EXPECT_EQ(Last("SetInfoText"), "L\"Add five\"");
    // The event is fired past the disabled button, so the window itself has to refuse the request.
    Fire("OnClickBroochCompose");
    EXPECT_TRUE(Received(0).empty());
    // The fifth brooch comes from another bag, so the request must carry a bag for every brooch.
    compose->AddBrooch(Put(4, 3, Item(kBrooch, 7214920))->GetItemData().serial);
    EXPECT_EQ(Last("SetEnableBroochComposeBtn"), "true");
    EXPECT_EQ(Last("SetInfoText"), "L\"Ready\"");
    Fire("OnClickBroochCompose");
    // 18 23 is hex for 24 and 35. Each item takes three bytes, bag first and then slot: the kit is
    // 02 00 00, the 05 counts the brooches, and the last one, 04 03 00, is bag 4 slot 3.
    EXPECT_EQ(Received(1), std::vector<Bytes>{Hex("18 23 | 02 00 00 | 05 | 02 01 00 | 02 02 00 | 02 03 00 | 02 04 00 "
                                                  "| 04 03 00")});
    EXPECT_TRUE(compose->IsWaiting());
    EXPECT_FALSE(compose->IsInputEnabled());
    Fire("OnClickBroochCompose");
    EXPECT_TRUE(Received(0).empty()) << "no second request while one is out";
    // The server gives no answer in this test, so only closing can end the wait.
    panel->Toggle(BroachComposeDialog_cl::kWindowIndex, nullptr);
    EXPECT_FALSE(compose->IsWaiting()) << "closing ends the wait";
    EXPECT_EQ(Mode(), 0);
    EXPECT_EQ(inventory->GetSlot(2, 1)->GetUseCount(), 0) << "the brooches are released";
}

TEST_F(BroochComposeWindow, AStackFillsSlotsUntilEveryUnitIsUsedAndASixthOpensTheDirectBox) {
    OpenOn(kKit);
    VUserInterfaceItem* stack = Put(2, 1, Item(kBrooch, 7214930, 2));
    // The stack holds two units; the third add finds none free and changes nothing.
    for (int i = 0; i < 3; ++i) compose->AddBrooch(stack->GetItemData().serial);
    EXPECT_EQ(compose->GetMaterialCount(), 2);
    EXPECT_EQ(stack->GetUseCount(), 2);
    for (int i = 0; i < 3; ++i) compose->AddBrooch(Put(2, 2 + i, Item(kBrooch, 7214931 + i))->GetItemData().serial);
    ASSERT_EQ(compose->GetMaterialCount(), 5);
    EXPECT_TRUE(UIManager::GetInstance().GetMessageBox()->GetOpenBoxIds().empty());
    // All five slots are taken, so this brooch opens the box instead of being placed.
    compose->AddBrooch(Put(2, 6, Item(kBrooch, 7214940))->GetItemData().serial);
    EXPECT_EQ(UIManager::GetInstance().GetMessageBox()->GetOpenBoxIds(), std::vector<int>{-1});
    // A drop on a filled slot replaces its brooch.
    EXPECT_TRUE(compose->OnMoveItemIcon(inventory->GetSlot(2, 6), 0));
    // Slot 0 held one unit of the stack. The dropped brooch takes its place, and the stack's use
    // count falls from 2 to 1.
    EXPECT_EQ(stack->GetUseCount(), 1);
    EXPECT_EQ(compose->GetMaterialSerial(0), 7214940);
    Fire("OnClickResetBroochCompose");
    EXPECT_EQ(compose->GetMaterialCount(), 0);
    EXPECT_EQ(stack->GetUseCount(), 0);
}

// For this kit the first brooch fixes the mode: state 0 gives 6 and state 1 gives 7. The mode
// holds until the last brooch is taken out.
TEST_F(BroochComposeWindow, TheSecondKindOfKitFollowsTheFirstBroochsStateByte) {
    struct Case {
        const char* what;
        std::uint8_t state;
        int mode;
    };
    const Case cases[] = {{"a plain first brooch", 0, 6}, {"a marked first brooch", 1, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenOn(kSecondKit);
        EXPECT_EQ(Mode(), 5);
        compose->AddBrooch(Put(2, 1, Item(kBrooch, 7214950, 1, c.state))->GetItemData().serial);
        EXPECT_EQ(Mode(), c.mode);
        compose->AddBrooch(Put(2, 2, Item(kBrooch, 7214951, 1, c.state))->GetItemData().serial);
        EXPECT_EQ(Mode(), c.mode);
        // The argument is the material slot, counted from 0, so the second brooch goes first.
        EXPECT_TRUE(compose->OnDoubleClickIcon(1));
        EXPECT_EQ(Mode(), c.mode) << "one brooch remains";
        EXPECT_TRUE(compose->OnDoubleClickIcon(0));
        EXPECT_EQ(Mode(), 5) << "removing the last returns to the kit's type";
        // Closed at the end of each pass, because OpenOn toggles and would shut a window left
        // open.
        panel->Toggle(BroachComposeDialog_cl::kWindowIndex, nullptr);
    }
}

TEST_F(BroochComposeWindow, TheLoopbackResultShowsTheBroochAndCloseReturnsToInputWhileTheKitRemains) {
    // Has to be on before the click, or the server would record the request without replying.
    answering = true;
    answers.SetComposeResult(kResult);
    OpenOn(kKit);
    for (int i = 0; i < 5; ++i) compose->AddBrooch(Put(2, 1 + i, Item(kBrooch, 7214960 + i))->GetItemData().serial);
    Fire("OnClickBroochCompose");
    ASSERT_TRUE(PumpUntil([&] { return !compose->IsWaiting(); }));
    // Text, name, grade and option lines. Value 5 in option 10 gives "Luck +5%", value 0 in option
    // 11 leaves the name alone, and -3 replaces {0} in the template.
    EXPECT_EQ(Last("SetResultBroochCompose"), "L\"Made\", L\"Star Pin\", 5, L\"Luck +5%\\nGrace\\nSpeed -3 now\"");
    EXPECT_EQ(compose->GetResultSlot().GetItemId(), kResult);
    EXPECT_EQ(compose->GetMaterialCount(), 0);
    // The server notes an answer once it has sent it.
    EXPECT_TRUE(PumpUntil([&] { return answers.GetJournal().size() >= 2u; }));
    // Places are written as bag/slot, so 2/0 is the kit that OpenOn put there.
    EXPECT_EQ(answers.GetJournal(), (std::vector<std::string>{"(24, 35) composing with kit 2/0: 2/1 2/2 2/3 2/4 2/5",
                                                              "(24, 35) answered with brooch " + std::to_string(kResult)}));
    // With the result on display and the kit still in its slot, the first close only empties the
    // result and allows input again.
    Fire("CloseBroochCompose");
    EXPECT_TRUE(compose->IsOpen());
    EXPECT_TRUE(compose->IsInputEnabled());
    EXPECT_TRUE(compose->GetResultSlot().IsSlotEmpty());
    // Without the kit the window closes.
    inventory->EmptySlot(2, 0, false);
    Fire("CloseBroochCompose");
    EXPECT_FALSE(compose->IsOpen());
}

}  // namespace brooch_compose_window_test

// The helper registration window (54) over the movie journal and the socket,
// with the server clock set by hand: the display of each support state, the
// orb boxes and the reward claim.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "Manager/CCommunityManager.h"
#include "Manager/CHelperDatacontroller.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Commands/CommandIds.h"
#include "Network/Records/HelperRecordLayouts.h"
#include "Network/Records/HelperRecords.h"
#include "System/CGameServerTimeManager.h"
#include "Table/Rows/AllRows.h"
#include "UI/Dialog/Party/HelperRegisterDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"
#include "PlayMessagesFixture.h"
#include "UI/UITestSupport.h"

namespace helper_register_window_test {
namespace {

using Scaleform::GFx::Value;
using Sent = std::vector<std::pair<std::uint8_t, std::uint8_t>>;

const std::pair<std::uint8_t, std::uint8_t> kInfo{39, 5};
// This request and the reward have a cool-down that the fixture clears. The state request has none
// cleared, and the open test sends it twice in a row.
const std::pair<std::uint8_t, std::uint8_t> kRegister{39, 6};
const std::pair<std::uint8_t, std::uint8_t> kReward{39, 7};
// A fixed present for the server clock. The tests give end times as offsets from it, so the result
// does not depend on the day they run.
constexpr std::int64_t kNow = 1'800'000'000;

// Loads the window's movie clip by hand and reads the results from two places: the calls recorded
// in the movie journal and the requests recorded by the socket. Texts, clock, cool-downs and
// support data are global, so SetUp sets each one and does not trust what an earlier test left.
class HelperRegisterWindow : public playmsgtest::PlayMessagesTest {
protected:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        std::vector<TB_UI_STRING> texts = {
            uitest::TextRow(21521, L"Attack?"),  uitest::TextRow(21522, L"Defence?"), uitest::TextRow(21524, L"atk {0}"),
            uitest::TextRow(21525, L"def {0}"),  uitest::TextRow(21526, L"Running "), uitest::TextRow(21527, L"Reward"),
            uitest::TextRow(21528, L"Idle"),     uitest::TextRow(21547, L"Open"),     uitest::TextRow(21549, L"Closed"),
            uitest::TextRow(21552, L"No room"),  uitest::TextRow(28001, L"Claim?")};
        // Hands the rows over in key order, even if a text is later added at another place in the
        // list.
        std::sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
        qmtest::LoadTableRows<TB_UI_STRING>(texts);
        TB_UI_POPUP reward{};
        reward.key = 21550;
        reward.bodyTextId = 28001;
        reward.titleTextId = 28001;
        qmtest::LoadTableRows<TB_UI_POPUP>({reward});
        // No reward row by default. The reward box test depends on this: without a row there are
        // no items that need room.
        qmtest::LoadTableRows<TB_HELPER_REWARD>({});
        CCommunityManager::GetInstance().GetHelperDatacontroller().Reset();
        CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
        // The window compares end times with this clock, so both the time and its valid mark are
        // set before any support state arrives.
        clock.m_bValid = true;
        clock.m_i64ServerTime = kNow;
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        window = panel->GetDialogAs<HelperRegisterDialog_cl>(54);
        ASSERT_NE(window, nullptr);
        movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        // The sub movie may be loaded already, in which case the load call can answer false; the
        // second check accepts that.
        ASSERT_TRUE(panel->LoadDialogSubMovies(54) || window->IsLoaded());
        // Stands in for the movie's own load event and hands the window a clip to call. The clip's
        // name becomes part of the path of each later call, and Called picks the window's entries
        // by it.
        Fire(movie, "onLoadRegisterHelper", {UiMovie::AddClip(UiMovie::Root(movie), "onLoadRegisterHelper")});
        ClearCoolTimes();
        // Last step, so that calls and requests made while loading are not counted in the test.
        Clean();
    }
    void TearDown() override {
        // A test that stopped at a failed ASSERT can leave a box open, and the next test would
        // then take it for its own.
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
            for (int id : {21521, 21522, 21550}) box->RemoveIfOpen(id);
        if (window->IsOpen()) window->Close();
        CCommunityManager::GetInstance().GetHelperDatacontroller().Reset();
        CGameServerTimeManager::GetInstance().Reset();
        qmtest::LoadTableRows<TB_UI_POPUP>({});
        ClearCoolTimes();
        PlayMessagesTest::TearDown();
    }
    static CQMSocket& Socket() { return CPacketParser::GetInstance().GetSocket(); }
    // The socket outlives a test, so a register sent in one would hold back the register of the
    // next.
    static void ClearCoolTimes() {
        for (auto r : {kRegister, kReward}) Socket().ClearRequestCoolTime(r.first, r.second);
    }
    // Empties the two records the tests read, so a check sees only what came after it. Cool-downs
    // and chat lines stay as they are.
    static void Clean() {
        UiMovie::ClearJournal();
        Socket().m_SentRequests.clear();
    }
    // The recorded texts of the calls to one movie function, arguments included, limited to this
    // window's clip since other windows share the movie. An empty result means the function was
    // not called.
    std::vector<std::string> Called(std::string_view function) const {
        std::vector<std::string> out;
        for (const UiMovie::JournalEntry& e : UiMovie::Find(UiMovie::EntryKind::Invoke, movie, function))
            if (e.path.find("onLoadRegisterHelper") != std::string::npos) out.push_back(e.text);
        return out;
    }
    static bool BoxOpen(int id) {
        MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
        return box && box->IsMessageBoxOpen(id);
    }
    // A marker of 0 means nothing is registered, kind 0 shows the attack text and 1 the defence
    // text, and a nonzero reward means one is waiting. The value 7.9 is chosen for its fraction:
    // the texts must show 7, and rounding would give 8.
    static STHelperSupportInfo Info(std::uint32_t marker, std::uint8_t kind, std::int64_t end, std::uint8_t reward) {
        STHelperSupportInfo info;
        info.registeredId = marker;
        info.orbKind = kind;
        info.value = 7.9f;
        info.rewardTime = static_cast<std::uint64_t>(end);
        info.rewardLocked = reward;
        return info;
    }

    InGamePanel_cl* panel = nullptr;
    HelperRegisterDialog_cl* window = nullptr;
    VScaleformMovieInstance* movie = nullptr;
};

TEST_F(HelperRegisterWindow, EachSupportStateShowsItsButtonsTextsAndPeriod) {
    struct Case {
        const char* name;
        STHelperSupportInfo info;
        bool registerOpen;
        bool rewardOn;
        const char* period;  // null: "SetOrbInfo" without arguments
        bool running;
    };
    // Registering is open when nothing is registered, or when the end lies before now and no
    // reward waits. The edge is the exact end: at kNow the text is still "Running " and
    // registering stays closed, but the running flag is already false; one less, kNow - 1, gives
    // "Idle". An end of 0 counts as long past. A waiting reward turns its button on even 5 before
    // the end.
    const std::vector<Case> cases = {
        {"nothing registered", Info(0, 0, 0, 0), true, false, nullptr, false},
        {"running", Info(9, 0, kNow + 600, 0), false, false, "Running ", true},
        {"ended, no reward", Info(9, 1, kNow - 1, 0), true, false, "Idle", false},
        {"ends now", Info(9, 0, kNow, 0), false, false, "Running ", false},
        {"no end time", Info(9, 0, 0, 0), true, false, "Idle", false},
        {"reward after the end", Info(9, 0, kNow - 5, 1), false, true, "Reward", false},
        {"reward before the end", Info(9, 1, kNow + 5, 1), false, true, "Running ", true},
    };
    for (const Case& c : cases) {
        Clean();
        window->OnSupportInfo(c.info);
        const auto orb = Called("SetOrbInfo");
        ASSERT_EQ(orb.size(), 1u) << c.name;
        // No quote in the recorded text means no text argument was passed, which is how the empty
        // state appears.
        if (!c.period) {
            EXPECT_EQ(orb[0].find("\""), std::string::npos) << c.name << ": " << orb[0];
        } else {
            EXPECT_NE(orb[0].find(c.period), std::string::npos) << c.name << ": " << orb[0];
            EXPECT_NE(orb[0].find(c.running ? "true" : "false"), std::string::npos) << c.name << ": " << orb[0];
            EXPECT_NE(orb[0].find(c.info.orbKind == 0 ? "atk 7" : "def 7"), std::string::npos) << orb[0];
        }
        const auto enable = Called("SetEnableRegisterOrbButton");
        ASSERT_EQ(enable.size(), 1u) << c.name;
        EXPECT_NE(enable[0].find(c.registerOpen ? "true" : "false"), std::string::npos) << c.name;
        const auto reward = Called("SetEnableRewardButton");
        ASSERT_EQ(reward.size(), 1u) << c.name;
        EXPECT_NE(reward[0].find(c.rewardOn ? "true" : "false"), std::string::npos) << c.name;
        // This text follows the register button alone, so a waiting reward also shows "Closed".
        const auto info = Called("SetInfomationText");
        ASSERT_EQ(info.size(), 1u) << c.name;
        EXPECT_NE(info[0].find(c.registerOpen ? "Open" : "Closed"), std::string::npos) << c.name;
    }
}

// The support message's orb value becomes a whole number on the window:
// one that is none refuses the message (2.6e20 overflowed the text's number).
TEST_F(HelperRegisterWindow, ASupportValueThatIsNoWholeNumberRefusesTheMessage) {
    // These go through Deliver and not straight to OnSupportInfo, because the refusal has to
    // happen before the window is told.
    const auto message = [](float value) {
        STHelperSupportInfo info = Info(9, 0, kNow + 600, 0);
        info.value = value;
        XPacket m(GetMainCmd(eSUB_CMD_HELPER_SUPPORT_INFO), GetSubCmd(eSUB_CMD_HELPER_SUPPORT_INFO));
        EXPECT_TRUE(Wire::WriteRecord(m, info));
        return m;
    };
    // A finite number too large even for 64 bits, one that is not a number, and an infinity: a
    // range check alone could let the NaN through, as comparisons with it are false.
    for (float value : {2.64363e20f, std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity()}) {
        Clean();
        Deliver(message(value));
        EXPECT_TRUE(Called("SetOrbInfo").empty()) << value;
        EXPECT_TRUE(Called("SetEnableRegisterOrbButton").empty()) << value;
    }
    // A good message afterwards proves that the empty results above came from the refusal and not
    // from a message that never reaches the window.
    Clean();
    Deliver(message(7.9f));
    const auto orb = Called("SetOrbInfo");
    ASSERT_EQ(orb.size(), 1u);
    EXPECT_NE(orb[0].find("atk 7"), std::string::npos) << orb[0];
}

TEST_F(HelperRegisterWindow, OpenAsksForTheStateAndTheOrbBoxRegistersOncePerCoolDown) {
    window->Open(nullptr);
    // Opening asks for the state each time, but the fixed texts are set only on the first opening,
    // as the second one below shows.
    EXPECT_EQ(Socket().m_SentRequests, Sent{kInfo});
    EXPECT_EQ(Called("SetText").size(), 1u);
    window->Close();
    Clean();
    window->Open(nullptr);
    EXPECT_EQ(Socket().m_SentRequests, Sent{kInfo});
    EXPECT_TRUE(Called("SetText").empty());

    // The orb boxes depend on the support state, so an open state is given before the click.
    window->OnSupportInfo(Info(0, 0, 0, 0));
    Clean();
    Fire(movie, "onClickRegisterAttackOrb");
    ASSERT_TRUE(BoxOpen(21521));
    // Answer 0 is the one that confirms. The request leaves only after it, not at the click.
    ASSERT_TRUE(uitest::AnswerBox(21521, 0));
    EXPECT_EQ(Socket().m_SentRequests, Sent{kRegister});
    // A second register within the 5 s cool-down is held.
    Fire(movie, "onClickRegisterDeffenceOrb");
    // The box still opens during the cool-down; only the request is held. The list was not cleared
    // in between, so a single entry means that nothing was added.
    ASSERT_TRUE(BoxOpen(21522));
    ASSERT_TRUE(uitest::AnswerBox(21522, 0));
    EXPECT_EQ(Socket().m_SentRequests, Sent{kRegister});

    // The register answer asks for the state again.
    Clean();
    window->OnSupportRegister();
    EXPECT_EQ(Socket().m_SentRequests, Sent{kInfo});
}

TEST_F(HelperRegisterWindow, TheRewardWaitsForItsFlagAndOpensItsBoxWithoutARewardRow) {
    window->Open(nullptr);
    // Still running and with no reward flag, so the click must open no box.
    window->OnSupportInfo(Info(9, 0, kNow + 100, 0));
    Clean();
    Fire(movie, "onClickHelperRegisterReward");
    EXPECT_FALSE(BoxOpen(21550));

    // The same registration, now ended and with the flag set; this alone makes the reward button
    // work.
    window->OnSupportInfo(Info(9, 0, kNow - 100, 1));
    // A waiting reward: no orb box.
    Fire(movie, "onClickRegisterAttackOrb");
    EXPECT_FALSE(BoxOpen(21521));
    Fire(movie, "onClickHelperRegisterReward");
    ASSERT_TRUE(BoxOpen(21550));
    ASSERT_TRUE(uitest::AnswerBox(21550, 0));
    EXPECT_EQ(Socket().m_SentRequests, Sent{kReward});
}

// The reward's items, counted per bag by their classification type, must
// find that many free places in bags 2, 13 and 4.
TEST_F(HelperRegisterWindow, TheRewardNeedsRoomForItsItemsInEachBag) {
    // Items of classification types 0 (bag 2), 2 (bag 4), 13 (bag 13) and 5
    // (no bag); item 722699 has no row.
    constexpr std::uint32_t kCommon = 722611, kCostume = 722612, kCash = 722613, kOther = 722614, kNoRow = 722699;
    // The item does not name its bag. Its classifyId leads to a TB_ITEM_CLASSIFY row, and that
    // row's itemKind decides the bag, so both tables are needed.
    const auto item = [](std::uint32_t key, std::uint32_t kind) {
        TB_ITEM row{};
        row.key = key;
        row.classifyId = kind;
        return row;
    };
    qmtest::LoadTableRows<TB_ITEM>({item(kCommon, 7311), item(kCostume, 7312), item(kCash, 7313), item(kOther, 7314)});
    const auto kind = [](std::uint32_t key, std::uint8_t type) {
        TB_ITEM_CLASSIFY row{};
        row.key = key;
        row.itemKind = type;
        return row;
    };
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({kind(7311, 0), kind(7312, 2), kind(7313, 13), kind(7314, 5)});
    InventoryDialog_cl* inventory = panel->GetDialogAs<InventoryDialog_cl>(0);
    ASSERT_NE(inventory, nullptr);
    // Fills the three bags, then frees the first places asked for.
    const auto leaveFree = [&](int bag2, int bag4, int bag13) {
        std::int64_t serial = 90000;
        for (auto [bag, free] : {std::pair{2, bag2}, std::pair{4, bag4}, std::pair{13, bag13}}) {
            // Empties what the case before left, so the number of free places depends only on this
            // case.
            inventory->ClearBag(bag);
            // Ends when FindEmptySlot answers -1 for a full bag. Each pass has to fill the slot it
            // found, or the loop would find it again without end; the ASSERT leaves the lambda in
            // that case.
            for (int slot = inventory->FindEmptySlot(bag, 1); slot != -1; slot = inventory->FindEmptySlot(bag, 1)) {
                STItemInfo filler;
                filler.itemId = static_cast<std::int32_t>(kOther);
                filler.serial = ++serial;
                filler.count = 1;
                ASSERT_TRUE(inventory->SetSlotItem(bag, slot, filler));
            }
            for (int slot = 0; slot < free; ++slot) inventory->EmptySlot(bag, slot, false);
        }
    };
    struct Case {
        const char* name;
        std::uint32_t items[3];
        int free2, free4, free13;
        bool room;
    };
    // The first case needs two places in bag 2 and finds one, so there is no room. The second has
    // them, and the full bags 4 and 13 do not matter since no item goes there. An item id of 0 is
    // an empty entry, also at the front, as the cash case shows. An item without a bag or a row
    // needs no place.
    const std::vector<Case> cases = {
        {"two common items, one place", {kCommon, kCommon, 0}, 1, 5, 5, false},
        {"two common items, two places", {kCommon, kCommon, 0}, 2, 0, 0, true},
        {"a costume, bag 4 full", {kCostume, 0, 0}, 5, 0, 5, false},
        {"a cash item, one place", {0, kCash, 0}, 0, 0, 1, true},
        {"a cash and a costume, bag 13 full", {kCash, kCostume, 0}, 5, 5, 0, false},
        {"items of no bag or no row", {kOther, kNoRow, 0}, 0, 0, 0, true},
    };
    window->Open(nullptr);
    // Set once for all cases: no case answers the box, so the reward stays waiting.
    window->OnSupportInfo(Info(9, 0, kNow - 100, 1));
    for (const Case& c : cases) {
        TB_HELPER_REWARD row{};
        row.key = 1;
        // These three fields hold the reward's item ids.
        row.f4 = c.items[0];
        row.f5 = c.items[1];
        row.f6 = c.items[2];
        qmtest::LoadTableRows<TB_HELPER_REWARD>({row});
        leaveFree(c.free2, c.free4, c.free13);
        chat()->ClearLines();
        Clean();
        Fire(movie, "onClickHelperRegisterReward");
        EXPECT_EQ(BoxOpen(21550), c.room) << c.name;
        const std::vector<playmsgtest::ChatLine> lines = Lines();
        if (c.room) {
            EXPECT_TRUE(lines.empty()) << c.name;
        } else {
            ASSERT_EQ(lines.size(), 1u) << c.name;
            EXPECT_EQ(lines[0].text, L"No room") << c.name;
        }
        // Empty in both outcomes, since an open box alone sends nothing.
        EXPECT_TRUE(Socket().m_SentRequests.empty()) << c.name;
        // Closed before the next case, which may expect that no box is open.
        UIManager::GetInstance().GetMessageBox()->RemoveIfOpen(21550);
    }
    // The inventory and the item tables are global too, and the fixture does not empty them.
    for (int bag : {2, 4, 13}) inventory->ClearBag(bag);
    qmtest::LoadTableRows<TB_ITEM>({});
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
}

}  // namespace
}  // namespace helper_register_window_test

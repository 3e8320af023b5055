// The world event and battle pass messages (main 42) as byte fixtures through
// the play scene's handlers: what the managers keep, what the world event and
// pass windows are told (movie calls), and the message boxes of the answers.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "BoxRows.h"
#include "Manager/CBattlePassManager.h"
#include "Manager/CWorldEventManager.h"
#include "PlayMessagesFixture.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_PASS_INFO.h"
#include "Table/Rows/TB_PASS_REWARD.h"
#include "Table/Rows/TB_BOOSTER.h"
#include "Table/Rows/TB_BOOSTER_SCRIPT.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Table/Rows/TB_WORLD_EVENT.h"
#include "Table/Rows/TB_WORLD_EVENT_REWARD.h"
#include "UI/Dialog/Events/BattlePassDialog_cl.h"
#include "UI/Dialog/Events/RankingReminderAnswer.h"
#include "UI/Dialog/Events/WorldEventDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UiMovie/UiMovieJournal.h"

namespace event_messages_test {

namespace eventmsgtest {

using playmsgtest::PlayMessagesTest;

// One reward entry of the info message, in wire order. The manager's entries are compared in the
// same order: id, value, state.
struct Reward {
    std::uint32_t id;
    std::uint8_t value;
    std::uint8_t state;
};

// The fixed part is 4 + 4 + 4 + 1 + 2 = 15 bytes and each entry adds 4 + 1 + 1 = 6. The cut
// message test computes its length from these sizes, so a change of layout must be carried over
// there.
XPacket WorldInfo(std::uint32_t eventId, std::uint32_t world, std::uint32_t mine, std::uint8_t daily,
                  const std::vector<Reward>& rewards) {
    XPacket m(42, 34);
    m.Write<std::uint32_t>(eventId);
    m.Write<std::uint32_t>(world);
    m.Write<std::uint32_t>(mine);
    m.Write<std::uint8_t>(daily);
    m.Write<std::int16_t>(static_cast<std::int16_t>(rewards.size()));
    for (const Reward& r : rewards) {
        m.Write<std::uint32_t>(r.id);
        m.Write<std::uint8_t>(r.value);
        m.Write<std::uint8_t>(r.state);
    }
    return m;
}
// Carries the new totals together with the amount just registered: world and mine replace the
// stored figures, while value is the count that the answer's box shows.
XPacket WorldRegister(std::uint32_t eventId, std::uint32_t world, std::uint32_t mine, std::uint32_t value,
                      std::uint8_t daily) {
    XPacket m(42, 35);
    m.Write<std::uint32_t>(eventId);
    m.Write<std::uint32_t>(world);
    m.Write<std::uint32_t>(mine);
    m.Write<std::uint32_t>(value);
    m.Write<std::uint8_t>(daily);
    return m;
}
// The value comes before the reward id on the wire, the reverse of the order in a stored entry.
XPacket WorldReward(std::uint32_t eventId, std::uint8_t value, std::uint32_t rewardId) {
    XPacket m(42, 36);
    m.Write<std::uint32_t>(eventId);
    m.Write<std::uint8_t>(value);
    m.Write<std::uint32_t>(rewardId);
    return m;
}
XPacket WorldDaily(std::uint32_t eventId) {
    XPacket m(42, 37);
    m.Write<std::uint32_t>(eventId);
    return m;
}

// The part of a pass reward entry that the tests vary; PassRecord fills in the rest with fixed
// numbers.
struct PassState {
    std::uint32_t id;
    std::uint8_t level;
    std::uint8_t normal;
    std::uint8_t premium;
};
// Sub 48 loads a pass and sub 49 updates it, both with this same body. The fixed numbers differ
// from each other so that a field read from the wrong place shows up: 11 must come back as nValue1
// and 1'800'000'000 as tEnd.
XPacket PassRecord(std::uint8_t sub, std::uint32_t passId, std::uint32_t points, std::uint8_t expanded,
                   const std::vector<PassState>& states) {
    XPacket m(42, sub);
    m.Write<std::uint32_t>(passId);
    m.Write<std::uint8_t>(9);
    m.Write<std::uint64_t>(1'700'000'000ull);
    m.Write<std::uint64_t>(1'800'000'000ull);
    m.Write<std::uint32_t>(points);
    m.Write<std::uint8_t>(expanded);
    m.Write<std::int16_t>(static_cast<std::int16_t>(states.size()));
    for (const PassState& s : states) {
        m.Write<std::uint32_t>(s.id);
        m.Write<std::uint8_t>(s.level);
        m.Write<std::uint32_t>(11);
        m.Write<std::uint32_t>(12);
        m.Write<std::uint16_t>(13);
        m.Write<std::uint8_t>(s.normal);
        m.Write<std::uint32_t>(14);
        m.Write<std::uint16_t>(15);
        m.Write<std::uint8_t>(s.premium);
    }
    return m;
}
// A result of 0 means success; any other result is the id of the box to show. The normal list
// always goes first, then the premium list, each with its own 16-bit count, so an empty list still
// takes two bytes.
XPacket PassReward(std::uint32_t result, const std::vector<std::uint32_t>& normal,
                   const std::vector<std::uint32_t>& premium) {
    XPacket m(42, 50);
    m.Write<std::uint8_t>(0);
    m.Write<std::uint32_t>(1);
    m.Write<std::uint32_t>(7);
    m.Write<std::uint32_t>(0);
    m.Write<std::uint8_t>(0);
    m.Write<std::uint8_t>(0);
    m.Write<std::uint32_t>(result);
    for (const auto* list : {&normal, &premium}) {
        m.Write<std::int16_t>(static_cast<std::int16_t>(list->size()));
        for (std::uint32_t id : *list) {
            m.Write<std::uint32_t>(id);
            m.Write<std::uint32_t>(500);
            m.Write<std::uint16_t>(1);
        }
    }
    return m;
}

// A level is reached at requiredPoints, the total for the pass and not the step from the level
// before.
TB_PASS_REWARD PassRewardRow(std::uint32_t key, std::uint32_t passId, std::uint8_t level, std::uint32_t points) {
    TB_PASS_REWARD r{};
    r.key = key;
    r.passId = passId;
    r.level = level;
    r.requiredPoints = points;
    return r;
}
TB_PASS_INFO PassInfoRow(std::uint32_t key, std::uint8_t shown) {
    TB_PASS_INFO r{};
    r.key = key;
    r.shown = shown;  // the byte the level display carries
    return r;
}

// The managers are singletons, so both are reset before and after every test. The table rows are
// global too: TearDown empties those named there, and a test that loads other tables clears them
// itself.
class EventMessages : public PlayMessagesTest {
protected:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        CWorldEventManager::GetInstance().Reset();
        CBattlePassManager::GetInstance().Reset();
        // The two placeholders let a test read the box's arguments back from the log. Row 7001
        // serves as the error code of the pass answers.
        scenetest::LoadBoxRows({60630, 60015, 7001}, L"Body {0} {1}");
        UiMovie::ClearJournal();
    }
    void TearDown() override {
        CWorldEventManager::GetInstance().Reset();
        CBattlePassManager::GetInstance().Reset();
        qmtest::LoadTableRows<TB_PASS_INFO>({});
        qmtest::LoadTableRows<TB_PASS_REWARD>({});
        qmtest::LoadTableRows<TB_WORLD_EVENT>({});
        qmtest::LoadTableRows<TB_WORLD_EVENT_REWARD>({});
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
        PlayMessagesTest::TearDown();
    }
    // Binds a window's root value as its movie's load call would.
    void Bind(int index, const char* loadCall) {
        // Loading may report false when the movie is already there, so a loaded dialog counts as
        // well. A failed assertion leaves only this helper, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(panel->LoadDialogSubMovies(index) || panel->GetDialog(index)->IsLoaded());
        VScaleformMovieInstance* movie = panel->GetMovieInstance();
        ASSERT_NE(movie, nullptr);
        UiMovie::FireExternalInterface(movie, loadCall, {UiMovie::AddClip(UiMovie::Root(movie), loadCall)});
        ASSERT_TRUE(panel->GetDialog(index)->IsLoaded());
    }
    // Returns what was journalled since the last ClearJournal, so a test clears the journal just
    // before the message whose redraws it counts.
    std::vector<UiMovie::JournalEntry> Calls(const char* function) const {
        return UiMovie::Calls(panel->GetMovieInstance(), function);
    }
    // Gives -1 when there is no message box object at all, which keeps that apart from the 0 seen
    // when no box is open.
    static int BoxId() {
        MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
        return box ? box->GetCurrentBoxId() : -1;
    }
    static CWorldEventManager& world() { return CWorldEventManager::GetInstance(); }
    static CBattlePassManager& pass() { return CBattlePassManager::GetInstance(); }

    InGamePanel_cl* panel = nullptr;
};

using Entry = CWorldEventManager::RewardEntry;

// ---- world event ----------------------------------------------------------------------

// Event 7 with a goal of 10000 and one reward of each kind (none of its
// items in the tables); event 3 has no row.
void LoadEventSeven() {
    TB_WORLD_EVENT event{};
    event.key = 7;
    event.registerItemId = 500;
    event.targetAmount = 10000;
    qmtest::LoadTableRows<TB_WORLD_EVENT>({event});
    TB_WORLD_EVENT_REWARD world{};
    world.key = 7001;
    world.rewardKind = 0;
    world.progressPercent = 10;
    world.displayValue = 1;
    // Copied from the world row, so displayValue stays 1 for both; the kind, the key and the
    // percentage differ.
    TB_WORLD_EVENT_REWARD own = world;
    own.key = 7002;
    own.rewardKind = 1;
    own.progressPercent = 5;
    qmtest::LoadTableRows<TB_WORLD_EVENT_REWARD>({world, own});
}

TEST_F(EventMessages, WorldEventInfoReplacesTheStateAndRedrawsTheWindow) {
    LoadEventSeven();
    ASSERT_NO_FATAL_FAILURE(Bind(WorldEventDialog_cl::kWindowIndex, "onLoadEvent"));
    // Sent first with three entries so that the second message has something to replace: a merge
    // would leave ids 1 to 3 behind in the list checked below.
    Deliver(WorldInfo(3, 10, 1, 0, {{1, 0, 0}, {2, 5, 0}, {3, 9, 0}}));
    Deliver(WorldInfo(7, 5000, 40, 2, {{11, 1, 2}, {12, 0, 0}}));
    EXPECT_EQ(world().nEventId, 7u);
    EXPECT_EQ(world().nWorldProgress, 5000u);
    EXPECT_EQ(world().nMyAmount, 40u);
    EXPECT_EQ(world().nDailyRewardState, 2);
    EXPECT_EQ(world().Rewards, (std::vector<Entry>{{11, 1, 2}, {12, 0, 0}}));
    // Event 3 has no row: nothing is drawn for it; event 7 is at 50 %.
    const auto progress = Calls("SetWorldProgress");
    // One call for two messages, because only event 7 has a row. 5000 of 10000 gives 50.
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_EQ(progress[0].Arg(0).GetNumber(), 50.0);
    ASSERT_EQ(Calls("SetMyAmountNum").size(), 1u);
    EXPECT_EQ(Calls("SetMyAmountNum")[0].Arg(0).GetNumber(), 40.0);
    const auto states = Calls("ChangeWorldRewardState");
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0].Arg(0).GetNumber(), 7001.0);
    // State 1 is reached but not received: 50 % is past the row's 10 %, and the manager holds
    // entries 11 and 12 but none for 7001.
    EXPECT_EQ(states[0].Arg(1).GetNumber(), 1.0);
    const auto daily = Calls("SetDailyRewardInfo");
    ASSERT_EQ(daily.size(), 1u);
    EXPECT_FALSE(daily[0].Arg(5).GetBool()) << "received, not claimable";
    // No text row is loaded for 60621, so the window shows the id followed by a blank.
    EXPECT_EQ(daily[0].Arg(6).GetStringW(), std::wstring(L"60621 "));
    const auto button = Calls("SetEnabledWorldEventRegisterBtn");
    ASSERT_EQ(button.size(), 1u);
    EXPECT_FALSE(button[0].Arg(0).GetBool()) << "none of the register item held";
}

TEST_F(EventMessages, WorldEventRewardsMarkListedEntriesAndAppendUnlistedOnes) {
    struct Case {
        const char* name;
        // The inner pair follows the wire, value then id, whereas Entry is id, value, state.
        std::vector<std::pair<std::uint32_t, std::pair<std::uint8_t, std::uint32_t>>> rewards;  // event, (value, id)
        std::vector<Entry> after;
    };
    // In the first row {4, 2} gives value 4 to id 2, and its entry goes from {2, 0, 0} to {2, 4,
    // 2}. In the third, id 9 is not listed, so {9, 3, 2} is added at the end. State 2 is received.
    const Case cases[] = {
        {"a listed id takes the value and is received", {{7, {4, 2}}}, {{1, 0, 0}, {2, 4, 2}}},
        {"a second message only rewrites the value", {{7, {4, 2}}, {7, {6, 2}}}, {{1, 0, 0}, {2, 6, 2}}},
        {"an unlisted id is appended received", {{7, {3, 9}}}, {{1, 0, 0}, {2, 0, 0}, {9, 3, 2}}},
        {"another event's reward changes nothing", {{8, {4, 2}}, {8, {1, 9}}}, {{1, 0, 0}, {2, 0, 0}}},
    };
    LoadEventSeven();
    ASSERT_NO_FATAL_FAILURE(Bind(WorldEventDialog_cl::kWindowIndex, "onLoadEvent"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The info message replaces the whole list, so each case starts from the same two
        // unreceived entries.
        Deliver(WorldInfo(7, 100, 10, 0, {{1, 0, 0}, {2, 0, 0}}));
        UiMovie::ClearJournal();
        for (const auto& [eventId, reward] : c.rewards) Deliver(WorldReward(eventId, reward.first, reward.second));
        // Event 7 has exactly one row of each kind, so one redraw makes one call per function and
        // the number of calls equals the number of messages.
        EXPECT_EQ(world().Rewards, c.after);
        // The window redraws its reward states after every reward message,
        // also one for another event.
        EXPECT_EQ(Calls("ChangeWorldRewardState").size(), c.rewards.size());
        EXPECT_EQ(Calls("ChangeAmountRewardState").size(), c.rewards.size());
    }
}

// The item and its script row give the registered item a name, reached from the event by
// registerItemId 500 and then scriptId 900.
TEST_F(EventMessages, WorldEventRegisterAppliesOnlyToTheStoredEventAndShowsTheRegisteredItem) {
    TB_WORLD_EVENT event{};
    event.key = 7;
    event.registerItemId = 500;
    qmtest::LoadTableRows<TB_WORLD_EVENT>({event});
    TB_ITEM item{};
    item.key = 500;
    item.scriptId = 900;
    qmtest::LoadTableRows<TB_ITEM>({item});
    TB_ITEM_SCRIPT script{};
    script.key = 900;
    script.markedText = L"Star Shard";
    qmtest::LoadTableRows<TB_ITEM_SCRIPT>({script});

    struct Case {
        const char* name;
        bool infoFirst;
        std::uint32_t eventId;
        bool applied;
    };
    // After a reset the stored event id is 0, so a message for event 0 matches even before any
    // info has come, while one for event 7 does not.
    const Case cases[] = {
        {"before any info, event 0 applies", false, 0, true},
        {"before any info, another event does not", false, 7, false},
        {"after the info, its own event applies", true, 7, true},
        {"after the info, another event does not", true, 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world().Reset();
        if (c.infoFirst) Deliver(WorldInfo(7, 100, 10, 0, {}));
        CDebugLog::ClearAll();
        Deliver(WorldRegister(c.eventId, 900, 55, 12, 1));
        // A refused message leaves what was there: 100 and 10 from the info message, or 0 and 0
        // after the bare reset.
        EXPECT_EQ(world().nWorldProgress, c.applied ? 900u : (c.infoFirst ? 100u : 0u));
        EXPECT_EQ(world().nMyAmount, c.applied ? 55u : (c.infoFirst ? 10u : 0u));
        EXPECT_EQ(world().nRegisterValue, c.applied ? 12u : 0u);
        EXPECT_EQ(world().nDailyRewardState, c.applied ? 1 : 0);
        // The answer's box names the running event's item and the count.
        EXPECT_EQ(BoxId(), 60630);
        const auto boxes = uitest::LogLinesWith("OpenMessageBox>> ");
        ASSERT_FALSE(boxes.empty());
        // The name comes from the stored event and the count from the message. Without info there
        // is no event row, so the name is empty and two blanks stand before the 12. The 12 is
        // shown even when the message was not applied and nRegisterValue stays 0.
        const std::string expected = c.infoFirst ? "Body Star Shard 12" : "Body  12";
        EXPECT_NE(boxes.back().find(expected), std::string::npos) << boxes.back();
        // Answering closes the box, so the next case cannot mistake this one for its own.
        ASSERT_TRUE(uitest::AnswerBox(60630, 0));
    }
}

TEST_F(EventMessages, WorldEventDailyRewardIsReceivedOnlyForTheStoredEvent) {
    LoadEventSeven();
    ASSERT_NO_FATAL_FAILURE(Bind(WorldEventDialog_cl::kWindowIndex, "onLoadEvent"));
    Deliver(WorldInfo(7, 100, 10, 1, {}));
    UiMovie::ClearJournal();
    // Another event's message leaves the state at 1 but still redraws the daily reward, hence the
    // two calls expected below: the first claimable, the second received.
    Deliver(WorldDaily(8));
    EXPECT_EQ(world().nDailyRewardState, 1);
    Deliver(WorldDaily(7));
    EXPECT_EQ(world().nDailyRewardState, CWorldEventManager::kReceived);
    const auto daily = Calls("SetDailyRewardInfo");
    ASSERT_EQ(daily.size(), 2u);
    EXPECT_TRUE(daily[0].Arg(5).GetBool()) << "claimable";
    EXPECT_FALSE(daily[1].Arg(5).GetBool());
    EXPECT_EQ(daily[1].Arg(6).GetStringW(), std::wstring(L"60621 "));
}

// ---- world event window ----------------------------------------------------------------

TEST_F(EventMessages, TheWorldPercentageIsComputedIn64BitsAndCappedOnlyWhereShown) {
    // The rule's percentage may pass 100; only the number sent to the movie is capped.
    struct Case {
        std::uint32_t amount;
        std::uint32_t goal;
        std::uint64_t percent;  // the rules' value
        double shown;           // "SetWorldProgress"
    };
    // 50'000'000 * 100 is 5'000'000'000, above the 32-bit limit of 4'294'967'295, so a 32-bit
    // product would wrap and give a wrong percentage. 1500 of 1000 is 150 by the rule and 100 on
    // screen. A goal of 0 gives 0 instead of a division by zero.
    const Case cases[] = {
        {750, 1000, 75, 75}, {1500, 1000, 150, 100}, {50'000'000, 100'000'000, 50, 50},
        {4'000'000'000u, 4'000'000'000u, 100, 100}, {10, 0, 0, 0},
    };
    ASSERT_NO_FATAL_FAILURE(Bind(WorldEventDialog_cl::kWindowIndex, "onLoadEvent"));
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.amount << " of " << c.goal);
        EXPECT_EQ(WorldEventDialog_cl::WorldPercent(c.amount, c.goal), c.percent);
        TB_WORLD_EVENT event{};
        event.key = 7;
        event.targetAmount = c.goal;
        // The row must be in place before the info message, since the redraw reads the goal from
        // the table.
        qmtest::LoadTableRows<TB_WORLD_EVENT>({event});
        UiMovie::ClearJournal();
        Deliver(WorldInfo(7, c.amount, 0, 0, {}));
        const auto progress = Calls("SetWorldProgress");
        ASSERT_EQ(progress.size(), 1u);
        EXPECT_EQ(progress[0].Arg(0).GetNumber(), c.shown);
    }
}

// Each booster step replaces the one before it, so of the reached steps only the last one shows as
// reached and the earlier ones show as received.
TEST_F(EventMessages, WorldRewardStatesFollowTheLastReachedStepAndTheManager) {
    TB_WORLD_EVENT event{};
    event.key = 7;
    event.targetAmount = 1000;
    qmtest::LoadTableRows<TB_WORLD_EVENT>({event});
    std::vector<TB_WORLD_EVENT_REWARD> rows;
    // Steps at 10, 30 and 50 % of a goal of 1000, that is at 100, 300 and 500.
    for (const auto& [key, percent] : std::vector<std::pair<std::uint32_t, std::uint16_t>>{{7001, 10}, {7002, 30}, {7003, 50}}) {
        TB_WORLD_EVENT_REWARD r{};
        r.key = key;
        r.rewardKind = WorldEventDialog_cl::kWorldReward;
        r.progressPercent = percent;
        r.displayValue = WorldEventDialog_cl::kBoosterType;
        rows.push_back(r);
    }
    // The rows are not given an event number; the key tells the event, with 7001 to 7003 for event
    // 7 and 8001 for event 8.
    TB_WORLD_EVENT_REWARD other = rows[0];
    other.key = 8001;  // event 8's
    rows.push_back(other);
    qmtest::LoadTableRows<TB_WORLD_EVENT_REWARD>(rows);
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(60622, L"Reached"), uitest::TextRow(60624, L"Received")});
    ASSERT_NO_FATAL_FAILURE(Bind(WorldEventDialog_cl::kWindowIndex, "onLoadEvent"));
    ASSERT_EQ(WorldEventDialog_cl::RewardsOf(7, WorldEventDialog_cl::kWorldReward).size(), 3u);
    ASSERT_EQ(WorldEventDialog_cl::RewardsOf(8, WorldEventDialog_cl::kWorldReward).size(), 1u);
    // Event 70 shares its first digit with event 7 and must still find nothing.
    EXPECT_TRUE(WorldEventDialog_cl::RewardsOf(70, WorldEventDialog_cl::kWorldReward).empty());
    struct Case {
        const char* name;
        std::vector<Reward> entries;
        std::vector<double> states;
        std::vector<std::wstring> texts;
    };
    // At 400 of 1000 the steps at 10 and 30 % are reached and the one at 50 % is not. The last
    // reached step, 7002, gets state 1, the earlier 7001 gets 2 and 7003 gets 0. In the second
    // case the manager's entry gives 7002 state 2, which overrides the computed 1. Text 60623 is
    // not loaded, so its id is shown.
    const Case cases[] = {
        {"40 %: the 10 % booster is superseded", {}, {2, 1, 0}, {L"Received", L"Reached", L"60623 "}},
        {"a manager entry wins", {{7002, 0, 2}}, {2, 2, 0}, {L"Received", L"Received", L"60623 "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiMovie::ClearJournal();
        Deliver(WorldInfo(7, 400, 0, 0, c.entries));
        std::vector<double> states;
        std::vector<std::wstring> texts;
        for (const auto& e : Calls("ChangeWorldRewardState")) {
            states.push_back(e.Arg(1).GetNumber());
            texts.push_back(e.Arg(2).GetStringW());
        }
        EXPECT_EQ(states, c.states);
        EXPECT_EQ(texts, c.texts);
    }
    // TearDown does not clear the string table, and other tests here rely on the bare ids being
    // shown.
    qmtest::LoadTableRows<TB_UI_STRING>({});
}

TEST_F(EventMessages, StateTextsByTypeAndState) {
    struct Case {
        int state;
        int type;
        std::uint32_t text;
    };
    // Type 1 has one text for states 0 and 1 and another for 2, while type 0 has a separate text
    // for each state. A state outside 0 to 2 has no text and gives 0.
    const Case cases[] = {
        {0, 1, 60620}, {1, 1, 60620}, {2, 1, 60621}, {0, 0, 60623}, {1, 0, 60622}, {2, 0, 60624}, {3, 1, 0}, {-1, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WorldEventDialog_cl::GetRewardStateTextId(c.state, c.type), c.text) << c.state << " " << c.type;
    EXPECT_EQ(WorldEventDialog_cl::StateText(60620), std::wstring(L"60620 ")) << "no such text: the id and a blank";
}

TEST_F(EventMessages, TheWorldEventWindowAsksOnOpeningAndRegistersOnlyWhenConfirmed) {
    // Row 3 comes first in the table but is not listed, so opening the window has to pass over it
    // to reach event 7.
    TB_WORLD_EVENT idle{};
    idle.key = 3;
    TB_WORLD_EVENT event{};
    event.key = 7;
    event.listed = 1;
    event.registerItemId = 500;
    event.targetAmount = 1000;
    qmtest::LoadTableRows<TB_WORLD_EVENT>({idle, event});
    TB_ITEM item{};
    item.key = 500;
    item.scriptId = 900;
    qmtest::LoadTableRows<TB_ITEM>({item});
    TB_ITEM_SCRIPT script{};
    script.key = 900;
    script.markedText = L"Star Shard";
    qmtest::LoadTableRows<TB_ITEM_SCRIPT>({script});
    // Box 60631 is the question asked before registering, and its two placeholders take the item's
    // name and the count.
    scenetest::LoadBoxRows({60631}, L"Give {0} x{1}?");
    auto* window = panel->GetDialogAs<WorldEventDialog_cl>(WorldEventDialog_cl::kWindowIndex);
    ASSERT_NE(window, nullptr);
    ASSERT_NO_FATAL_FAILURE(Bind(WorldEventDialog_cl::kWindowIndex, "onLoadEvent"));
    // A reference to the socket's own record of requests, each kept as main and sub, so clearing
    // it here starts the count anew.
    auto& sent = CPacketParser::GetInstance().GetSocket().m_SentRequests;
    sent.clear();
    window->Open(nullptr);
    EXPECT_EQ(sent, (std::vector<std::pair<std::uint8_t, std::uint8_t>>{{42, 34}})) << "the first active row";
    // Registering works on the stored event, so the info answer has to arrive before the button is
    // pressed.
    Deliver(WorldInfo(7, 400, 0, 1, {}));
    auto* inventory = panel->GetDialogAs<InventoryDialog_cl>(0);
    ASSERT_NE(inventory, nullptr);
    STItemInfo shards;
    shards.itemId = 500;
    shards.serial = 91;
    // The box offers the full count held, which is why its text must end in x4.
    shards.count = 4;
    ASSERT_TRUE(inventory->SetSlotItem(2, 0, shards));
    // Button 1 declines and is tried first: it must send nothing and leave the shards in the bag,
    // so that the second round can ask the same question. Button 0 confirms and sends the single
    // request 42/35.
    for (int button : {1, 0}) {
        SCOPED_TRACE(button);
        sent.clear();
        CDebugLog::ClearAll();
        UiMovie::FireExternalInterface(panel->GetMovieInstance(), "onClickWorldEventRegister", {});
        EXPECT_EQ(BoxId(), 60631);
        const auto boxes = uitest::LogLinesWith("OpenMessageBox>> ");
        ASSERT_FALSE(boxes.empty());
        EXPECT_NE(boxes.back().find("Give Star Shard x4?"), std::string::npos) << boxes.back();
        ASSERT_TRUE(uitest::AnswerBox(60631, button));
        EXPECT_EQ(sent.size(), button == 0 ? 1u : 0u);
        if (button == 0) EXPECT_EQ(sent[0], (std::pair<std::uint8_t, std::uint8_t>{42, 35}));
    }
    // The claims go out as they stand.
    sent.clear();
    // This test loads no reward rows, yet every click sends its request: the window does not check
    // a claim against the table first. World and amount rewards share sub 36, and the daily one
    // uses 37.
    UiMovie::FireExternalInterface(panel->GetMovieInstance(), "onClickWorldReward", {7001.0});
    UiMovie::FireExternalInterface(panel->GetMovieInstance(), "onClickAmountReward", {7002.0});
    UiMovie::FireExternalInterface(panel->GetMovieInstance(), "onClickDailyReward", {});
    EXPECT_EQ(sent, (std::vector<std::pair<std::uint8_t, std::uint8_t>>{{42, 36}, {42, 36}, {42, 37}}));
    // The fixture's TearDown does not touch the inventory, so the slot is emptied here.
    inventory->EmptySlot(2, 0, false);
}

TEST_F(EventMessages, AnIdThatIsNoItemShowsTheBoosterTooltip) {
    TB_BOOSTER booster{};
    booster.key = 5;
    // Field 35 holds the key of the booster's script row, so booster 5 leads to script 6 and the
    // name Haste.
    booster.Field<35>() = 6;
    qmtest::LoadTableRows<TB_BOOSTER>({booster});
    TB_BOOSTER_SCRIPT script{};
    script.key = 6;
    script.markedText = L"Haste";
    qmtest::LoadTableRows<TB_BOOSTER_SCRIPT>({script});
    ASSERT_NO_FATAL_FAILURE(Bind(WorldEventDialog_cl::kWindowIndex, "onLoadEvent"));
    VScaleformMovieInstance* movie = panel->GetMovieInstance();
    // The tooltip needs its clip before the mouse-over event, since the text is set through that
    // clip.
    UiMovie::FireExternalInterface(movie, "onLoadTooltip",
                                   {UiMovie::AddClip(UiMovie::Root(movie), "TipClip"), Scaleform::GFx::Value(1)});
    UiMovie::ClearJournal();
    UiMovie::FireExternalInterface(panel->GetMovieInstance(), "onOverEventItem", {5.0});
    const auto info = UiMovie::Calls(nullptr, "SetInfoToolTip");
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(info[0].Arg(0).GetStringW(), std::wstring(L"Haste"));
    // The booster tables are not among those TearDown empties.
    qmtest::LoadTableRows<TB_BOOSTER>({});
    qmtest::LoadTableRows<TB_BOOSTER_SCRIPT>({});
}

TEST_F(EventMessages, TheRankingReminderClosesTheRankingWindowOnlyWithTheFirstButton) {
    ASSERT_NO_FATAL_FAILURE(Bind(RankingReminder::kRankingWindow, "onLoadRanking"));
    ASSERT_TRUE(panel->Toggle(RankingReminder::kRankingWindow, nullptr));
    auto* ranking = dynamic_cast<QuillmarchDialogBase_cl*>(panel->GetDialog(RankingReminder::kRankingWindow));
    ASSERT_TRUE(ranking && ranking->IsOpen());
    // Both buttons return true, so the result does not tell whether the window was closed; only
    // its open state does.
    EXPECT_TRUE(RankingReminder::Answer(1));
    EXPECT_TRUE(ranking->IsOpen());
    EXPECT_TRUE(RankingReminder::Answer(0));
    EXPECT_FALSE(ranking->IsOpen());
}

TEST_F(EventMessages, ACutWorldEventMessageChangesNothing) {
    Deliver(WorldInfo(7, 100, 10, 0, {{1, 0, 0}}));
    const XPacket info = WorldInfo(9, 1, 1, 2, {{5, 1, 2}, {6, 1, 2}});
    // The count announces two entries but the second ends after 3 of its 6 bytes. Neither the
    // header nor the complete first entry may be kept, so a handler has to read the whole message
    // before it changes the manager.
    Deliver(info, 15 + 6 + 3);  // the header, one entry and half the second
    EXPECT_EQ(world().nEventId, 7u);
    EXPECT_EQ(world().Rewards, (std::vector<Entry>{{1, 0, 0}}));
    // Five bytes hold the event id and the value but not the reward id. Applied all the same, the
    // message could have marked entry 1 received.
    Deliver(WorldReward(7, 4, 1), 5);
    EXPECT_EQ(world().Rewards, (std::vector<Entry>{{1, 0, 0}}));
}

// ---- battle pass ----------------------------------------------------------------------

TEST_F(EventMessages, PassLevelsFollowTheRewardRowsOfThePass) {
    // The level is the one of the last row of this pass whose requirement is met. The window gets
    // the points inside the level and the width of the level, not the totals.
    struct Case {
        const char* name;
        std::vector<TB_PASS_REWARD> rows;
        std::uint32_t points;
        int level;
        std::uint32_t levelPoints;
        std::uint32_t nextPoints;
        double span;  // what the window shows
        double inside;
    };
    const std::vector<TB_PASS_REWARD> rows = {PassRewardRow(1, 5, 1, 0), PassRewardRow(2, 5, 2, 100),
                                              PassRewardRow(3, 9, 7, 120),  // another pass
                                              PassRewardRow(4, 5, 3, 250)};
    // With 150 points level 2 starts at 100 and the next at 250, so 50 of 150 is shown. At exactly
    // 100 the level already counts. Past the last row the next threshold equals the level's own,
    // and the width is 0. Below the first requirement the level is 0 and counting starts from 0.
    // In the last case 0x80000000 read as signed would be negative, below the requirement of 0,
    // and give level 0 instead of 1.
    const Case cases[] = {
        {"inside level 2", rows, 150, 2, 100, 250, 150, 50},
        {"at the threshold of level 2", rows, 100, 2, 100, 250, 150, 0},
        {"past the last row", rows, 300, 3, 250, 250, 0, 50},
        {"below the first requirement",
         {PassRewardRow(1, 5, 1, 50), PassRewardRow(2, 5, 2, 100)}, 20, 0, 0, 50, 50, 20},
        {"points above 31 bits compare unsigned",
         {PassRewardRow(1, 5, 1, 0), PassRewardRow(2, 5, 2, 0x90000000u)}, 0x80000000u, 1, 0, 0x90000000u,
         static_cast<double>(0x90000000u), static_cast<double>(0x80000000u)},
    };
    // The pass needs an info row, otherwise its level stays 0. The 4 comes back as the last
    // argument of the level display.
    qmtest::LoadTableRows<TB_PASS_INFO>({PassInfoRow(5, 4)});
    ASSERT_NO_FATAL_FAILURE(Bind(BattlePassDialog_cl::kWindowIndex, "onLoadBattlePass"));
    panel->GetDialogAs<BattlePassDialog_cl>(BattlePassDialog_cl::kWindowIndex)->Open(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qmtest::LoadTableRows<TB_PASS_REWARD>(c.rows);
        // The load sets the points back to 0 for each case. The journal is cleared after it, so
        // only the update's redraw is counted.
        Deliver(PassRecord(48, 5, 0, 0, {}));
        UiMovie::ClearJournal();
        Deliver(PassRecord(49, 5, c.points, 1, {}));
        EXPECT_EQ(pass().GetLevel(), c.level);
        EXPECT_EQ(pass().GetLevelPoints(), c.levelPoints);
        EXPECT_EQ(pass().GetNextLevelPoints(), c.nextPoints);
        const auto shown = Calls("SetBattlePassLevel");
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].Arg(0).GetNumber(), c.level);
        EXPECT_EQ(shown[0].Arg(1).GetNumber(), c.inside);
        EXPECT_EQ(shown[0].Arg(2).GetNumber(), c.span);
        EXPECT_EQ(shown[0].Arg(3).GetNumber(), 4.0);
        const auto owned = Calls("SetEnabledExpansion");
        ASSERT_EQ(owned.size(), 1u);
        EXPECT_TRUE(owned[0].Arg(0).GetBool());
    }
}

TEST_F(EventMessages, PassLevelQueriesAnswerZeroWithoutDataOrRows) {
    qmtest::LoadTableRows<TB_PASS_REWARD>({PassRewardRow(1, 5, 1, 0), PassRewardRow(2, 5, 2, 100)});
    // Not loaded: zero even with rows.
    qmtest::LoadTableRows<TB_PASS_INFO>({PassInfoRow(5, 0)});
    EXPECT_EQ(pass().GetLevel(), 0);
    EXPECT_EQ(pass().GetNextLevelPoints(), 0u);
    EXPECT_FALSE(pass().IsActive());
    // Loaded, but the pass has no info row.
    Deliver(PassRecord(48, 6, 150, 0, {}));
    // Active depends on the loaded pass id and not on the tables, so pass 6 is active while its
    // level queries answer 0.
    EXPECT_TRUE(pass().IsActive());
    EXPECT_EQ(pass().GetLevel(), 0);
    EXPECT_EQ(pass().GetLevelPoints(), 0u);
    EXPECT_EQ(pass().GetNextLevelPoints(), 0u);
    // Pass 0 is loaded but not active.
    Deliver(PassRecord(48, 0, 150, 0, {}));
    EXPECT_FALSE(pass().IsActive());
}

TEST_F(EventMessages, PassUpdateMergesRewardStatesAndTheLoadStartsAfresh) {
    Deliver(PassRecord(48, 5, 0, 0, {{10, 1, 0, 0}, {20, 2, 1, 0}, {30, 3, 0, 0}}));
    // The update names only reward 20. Rewards 10 and 30 must survive with the levels and values
    // of the load, and the premium flag of 20 goes from 0 to 1.
    Deliver(PassRecord(49, 5, 120, 0, {{20, 2, 1, 1}}));
    ASSERT_EQ(pass().GetRewards().size(), 3u);
    EXPECT_EQ(pass().GetRewardState(20)->bPremiumReceived, 1);
    EXPECT_EQ(pass().GetRewardState(10)->nLevel, 1);
    EXPECT_EQ(pass().GetRewardState(30)->nLevel, 3);
    EXPECT_EQ(pass().GetRewardState(10)->nValue1, 11u);
    EXPECT_EQ(pass().GetPass().nPoints, 120u);
    EXPECT_EQ(pass().GetPass().tEnd, 1'800'000'000);
    ASSERT_NE(pass().FindRewardByLevel(3), nullptr);
    // Looked up by level rather than by id: level 3 belongs to reward 30, and a level that no
    // reward has gives null.
    EXPECT_EQ(pass().FindRewardByLevel(3)->nRewardId, 30u);
    EXPECT_EQ(pass().FindRewardByLevel(4), nullptr);
    // A load discards the earlier list, so only reward 40 is left, where an update would have made
    // four.
    Deliver(PassRecord(48, 5, 0, 0, {{40, 1, 0, 0}}));
    EXPECT_EQ(pass().GetRewards().size(), 1u);
    EXPECT_EQ(pass().GetRewardState(10), nullptr);
}

TEST_F(EventMessages, PassUnreceivedRewardWhileAnyPremiumFlagIsClearExpandedOrNot) {
    struct Case {
        const char* name;
        std::uint8_t expanded;
        std::vector<PassState> states;
        bool unreceived;
    };
    // The second and third cases differ only in the expanded flag and have the same answer, so an
    // untaken premium reward counts even for a pass that is not expanded. One clear flag in either
    // track is enough.
    const Case cases[] = {
        {"no rewards", 0, {}, false},
        {"normal taken, premium not, not expanded", 0, {{1, 1, 1, 0}}, true},
        {"normal taken, premium not, expanded", 1, {{1, 1, 1, 0}}, true},
        {"normal not taken", 1, {{1, 1, 0, 1}}, true},
        {"everything taken", 0, {{1, 1, 1, 1}, {2, 2, 1, 1}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Deliver(PassRecord(48, 5, 0, c.expanded, c.states));
        EXPECT_EQ(pass().HasUnreceivedReward(), c.unreceived);
    }
}

TEST_F(EventMessages, PassRewardAnswerMarksBothTracksOrShowsItsErrorCode) {
    ASSERT_NO_FATAL_FAILURE(Bind(BattlePassDialog_cl::kWindowIndex, "onLoadBattlePass"));
    panel->GetDialogAs<BattlePassDialog_cl>(BattlePassDialog_cl::kWindowIndex)->Open(nullptr);
    Deliver(PassRecord(48, 5, 0, 1, {{10, 1, 0, 0}, {20, 2, 0, 0}}));
    // An error code: its box and nothing marked.
    Deliver(PassReward(7001, {10}, {10}));
    // The code itself is the box id. Both lists name reward 10 although the answer is an error,
    // which proves that the lists are not applied then.
    EXPECT_EQ(BoxId(), 7001);
    EXPECT_EQ(pass().GetRewardState(10)->bNormalReceived, 0);
    ASSERT_TRUE(uitest::AnswerBox(7001, 0));
    // Success: normal list, premium list; an unknown id is ignored.
    UiMovie::ClearJournal();
    // Reward 10 stands only in the normal list and 20 only in the premium one, so a mix-up of the
    // tracks would set the wrong flag. Id 99 was never loaded and must not create an entry.
    Deliver(PassReward(0, {10, 99}, {20}));
    EXPECT_EQ(pass().GetRewardState(10)->bNormalReceived, 1);
    EXPECT_EQ(pass().GetRewardState(10)->bPremiumReceived, 0);
    EXPECT_EQ(pass().GetRewardState(20)->bNormalReceived, 0);
    EXPECT_EQ(pass().GetRewardState(20)->bPremiumReceived, 1);
    EXPECT_EQ(pass().GetRewardState(99), nullptr);
    // One answer makes one redraw, however many rewards it lists.
    EXPECT_EQ(Calls("SetBattlePassLevel").size(), 1u);
    EXPECT_EQ(BoxId(), 60015);
    ASSERT_TRUE(uitest::AnswerBox(60015, 0));
    // Empty lists still show the box.
    Deliver(PassReward(0, {}, {}));
    EXPECT_EQ(BoxId(), 60015);
    ASSERT_TRUE(uitest::AnswerBox(60015, 0));
}

TEST_F(EventMessages, PassUpgradeShowsOnlyAnErrorCode) {
    XPacket ok(42, 51);
    ok.Write<std::uint32_t>(0);
    Deliver(ok);
    // Success opens nothing, so the box id stays 0; only a code other than 0 opens the box of that
    // number.
    EXPECT_EQ(BoxId(), 0);
    XPacket refused(42, 51);
    refused.Write<std::uint32_t>(7001);
    Deliver(refused);
    EXPECT_EQ(BoxId(), 7001);
    ASSERT_TRUE(uitest::AnswerBox(7001, 0));
}

}  // namespace eventmsgtest

}  // namespace event_messages_test

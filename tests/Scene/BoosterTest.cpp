// The active boosters on fixture tables, a manual engine timer and a set
// server clock: the booster messages (41, 1-4) as the server sends them, the
// count rule, the effect sums, the countdown and the panel's booster icons,
// the tooltip and the market window.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Manager/CBoosterEffectManager.h"
#include "Network/Commands/CommandIds.h"
#include "Network/NetworkTestUtil.h"
#include "Network/XPacket.h"
#include "QuestMgrFixture.h"
#include "Scene/PlayScene.h"
#include "Support/BoosterRows.h"
#include "System/CGameServerTimeManager.h"
#include "Table/Rows/TB_BOOSTER_SCRIPT.h"
#include "UI/Dialog/Shop/ExchangeDialog_cl.h"
#include "UI/Framework/ToolTip_cl.h"

namespace booster_test {

namespace boostertest {

// Feeds booster messages, built byte by byte in wire order, to the play scene's own receive
// handlers and checks what the booster manager then holds and what it tells the UI movie. Time
// moves through the manual timer: a test sets a reading and runs one manager update, and the
// server clock merely gates the countdown. UI effects are read back as call lines from the movie
// journal, so a test clears the journal before the step it wants to judge. The manager, the tables
// and the clock are shared by the whole process, which is why the fixture empties them around each
// test.
struct WireBooster {
    std::uint16_t id;
    // Time left, not an end time: 600 sent here is read back as 600 remaining seconds.
    std::uint64_t seconds;
};

// The write order is the layout: one mode byte for the whole list, a 16-bit count, then an id and
// its seconds for each booster. The count comes from the vector, so the two cannot disagree, and
// an empty vector gives a valid list of zero entries.
XPacket BoosterList(std::uint8_t mode, const std::vector<WireBooster>& boosters) {
    XPacket m(41, 1);
    m.Write<std::uint8_t>(mode);
    m.Write<std::int16_t>(static_cast<std::int16_t>(boosters.size()));
    for (const WireBooster& b : boosters) {
        m.Write<std::uint16_t>(b.id);
        m.Write<std::uint64_t>(b.seconds);
    }
    return m;
}

// The mode goes in front of a single entry and there is no count, unlike the list message.
XPacket BoosterAdd(std::uint8_t mode, std::uint16_t id, std::uint64_t seconds) {
    XPacket m(41, 2);
    m.Write<std::uint8_t>(mode);
    m.Write<std::uint16_t>(id);
    m.Write<std::uint64_t>(seconds);
    return m;
}

XPacket BoosterRemove(std::uint16_t id) {
    XPacket m(41, 3);
    m.Write<std::uint16_t>(id);
    return m;
}

// The icon is stored without an extension; the movie call later shows "icon_booster" as
// "icon_booster.png".
TB_BOOSTER_SCRIPT ScriptRow(std::uint16_t id, std::wstring icon) {
    TB_BOOSTER_SCRIPT row{};
    row.key = id;
    row.markedText = std::move(icon);
    return row;
}

// Boosters 11 and 12 give 0.1 of type 3; 21 (0.05) and 22 (0.3) give type
// 15; 31 gives type 14 and 3 and belongs to group 7. Count rules: 11 and 21
// rule 1, 12 rule 2, 22 rule 3, 31 rule 4. All use icon row 5.
class BoosterTest : public questtest::QuestMgrTest {
protected:
    // The display has to be bound before a test adds boosters, or no icon calls would reach the
    // movie. The journal is cleared last so that calls made during this setup do not count in a
    // test.
    void SetUp() override {
        QuestMgrTest::SetUp();
        // After the id come the type and value pairs, the group, the count rule and the key of the
        // icon row.
        qmtest::LoadTableRows<TB_BOOSTER>({qmtest::BoosterRow(11, {{3, 0.1f}}, 0, 1, 5),
                                           qmtest::BoosterRow(12, {{3, 0.1f}}, 0, 2, 5),
                                           qmtest::BoosterRow(21, {{15, 0.05f}}, 0, 1, 5),
                                           qmtest::BoosterRow(22, {{15, 0.3f}}, 0, 3, 5),
                                           qmtest::BoosterRow(31, {{14, 0.2f}, {3, 0.5f}}, 7, 4, 5)});
        qmtest::LoadTableRows<TB_BOOSTER_SCRIPT>({ScriptRow(5, L"icon_booster")});
        // The three unit texts for hours, minutes and seconds; {0} takes the shown number, so 7200
        // seconds read "2 h".
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(28194, L"{0} h"), uitest::TextRow(28195, L"{0} m"),
                                             uitest::TextRow(38000, L"{0} s")});
        // The clip name given here is what puts "GameContainer/booster." into the journal lines
        // that Icons looks for.
        Fire(movie, "onLoadSpecialbuff", {UiMovie::AddClip(root, "booster")});
        ASSERT_TRUE(panel->IsSpecialbuffLoaded());
        boosters.Release();
        SetClock(true);
        // The base of every later FrameAt reading: FrameAt(105.5f) means 5.5 seconds after a
        // booster was added.
        timer.Set(100.0f);
        UiMovie::ClearJournal();
    }
    // Runs in the reverse order of SetUp: the manager is emptied first and the base fixture goes
    // last. Boosters left in the singleton would otherwise show up in the next test's counts and
    // sums.
    void TearDown() override {
        boosters.Release();
        CGameServerTimeManager::GetInstance().Reset();
        qmtest::LoadTableRows<TB_BOOSTER>({});
        qmtest::LoadTableRows<TB_BOOSTER_SCRIPT>({});
        QuestMgrTest::TearDown();
    }
    // Writes the clock's fields directly. The time itself stays fixed while set; the countdown in
    // these tests follows the timer, not this value.
    static void SetClock(bool set) {
        CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
        clock.m_bValid = set;
        clock.m_i64ServerTime = set ? 1'700'000'000 : 0;
    }
    // Takes the route of a received message: the packet is serialized, read again from its bytes
    // and dispatched through the handler registered for its two command numbers. A wrong layout or
    // an unregistered command therefore shows up here.
    void Deliver(const XPacket& built) {
        // A span does not own its bytes, so the frame stays in a named local until the handler has
        // returned.
        nettest::Bytes frame = nettest::Serialized(built);
        XPacket view{std::span<const std::uint8_t>(frame)};
        const auto handler = PlayScene::FindReceiveFunction(MakeReceiveKey(view.GetMainCmd(), view.GetSubCmd()));
        // A failed ASSERT leaves only this helper, not the calling test, but it does stop the call
        // through a null member pointer.
        ASSERT_NE(handler, nullptr);
        (scene.*handler)(view);
    }
    // Takes an absolute timer reading, not a step, and runs one update. Successive calls need
    // rising values for time to pass.
    void FrameAt(float seconds) {
        timer.Set(seconds);
        boosters.UpdateBoosters();
    }
    // Journal lines of one function, limited to the booster clip and kept in call order, so
    // front() and back() are the first and last call since the journal was cleared.
    static std::vector<std::string> Icons(const char* function) {
        std::vector<std::string> out;
        for (const std::string& line : CallLines(function))
            if (line.find("GameContainer/booster.") != std::string::npos) out.push_back(line);
        return out;
    }
    // Drops the success flag. The start value of -1 tells an untouched output apart from the 0
    // that is written when no booster has the type.
    float Effect(int type) {
        float value = -1.0f;
        boosters.GetEffectValue(type, &value);
        return value;
    }

    CBoosterEffectManager& boosters = CBoosterEffectManager::GetInstance();
    PlayScene scene;
};

// ---- Effect sums ----------------------------------------------------------------------

TEST_F(BoosterTest, EffectsSumExceptTypeFifteenWhereTheLowerIdCounts) {
    // The ids are sent out of order on purpose: 22 comes before 21, so a result that followed
    // arrival order would give 0.3 for type 15 instead of 0.05.
    Deliver(BoosterList(1, {{22, 600}, {12, 600}, {11, 600}, {21, 600}}));
    EXPECT_FLOAT_EQ(Effect(3), 0.2f);
    EXPECT_FLOAT_EQ(Effect(15), 0.05f) << "booster 21 before 22";
    float value = -1.0f;
    EXPECT_FALSE(boosters.GetEffectValue(14, &value));
    EXPECT_EQ(value, 0.0f);
    Deliver(BoosterAdd(1, 31, 600));
    // 0.1 from 11, 0.1 from 12 and 0.5 from 31.
    EXPECT_FLOAT_EQ(Effect(3), 0.7f);
    EXPECT_TRUE(boosters.HasBoosterOfGroup(7));
    EXPECT_FALSE(boosters.HasBoosterOfGroup(8));
    EXPECT_TRUE(boosters.HasEffectType(31, 14));
    EXPECT_FALSE(boosters.HasEffectType(31, 15));
    // The vector already holds 12, so the call must append to it without clearing it and without
    // adding 12 again.
    std::vector<std::uint16_t> ids{12};
    boosters.CollectBoostersWithEffect(3, &ids);
    EXPECT_EQ(ids, (std::vector<std::uint16_t>{12, 11, 31})) << "each id once";
}

// The state is stored even though the table has no row for its id; with no row there is no count
// rule, no effect and no icon.
TEST_F(BoosterTest, ABoosterWithoutARowIsKeptAndGivesNothing) {
    Deliver(BoosterAdd(1, 99, 100));
    ASSERT_NE(boosters.FindBooster(99), nullptr);
    EXPECT_FALSE(boosters.FindBooster(99)->bCounting);
    float value = -1.0f;
    EXPECT_FALSE(boosters.GetEffectValue(3, &value));
    EXPECT_TRUE(Icons("AddSpecialbuff").empty()) << "no row, no icon";
}

// ---- The count rule ---------------------------------------------------------------------

struct CountRuleCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    std::uint16_t id;
    std::uint8_t mode;
    bool counting;
};

class BoosterCountRuleTest : public BoosterTest, public ::testing::WithParamInterface<CountRuleCase> {};

TEST_P(BoosterCountRuleTest, TheRowsRuleAndTheModeDecideTheCountdown) {
    Deliver(BoosterAdd(GetParam().mode, GetParam().id, 600));
    const BoosterState* state = boosters.FindBooster(GetParam().id);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->bCounting, GetParam().counting);
    // 5.5 seconds have passed and only whole seconds are taken off: 600 becomes 595 when counting
    // and stays 600 otherwise.
    FrameAt(105.5f);
    EXPECT_EQ(state->m_nRemainSeconds, GetParam().counting ? 595 : 600);
}

// Rules 1 and 2 each count in the mode of their own number and stand still in the other. Rules 3
// and 4 are tried with modes 0 and 7, which match no rule number, to show that the mode does not
// matter to them.
INSTANTIATE_TEST_SUITE_P(Rules, BoosterCountRuleTest,
                         ::testing::Values(CountRuleCase{"rule_1_mode_1", 11, 1, true},
                                           CountRuleCase{"rule_1_mode_2_keeps_its_time", 11, 2, false},
                                           CountRuleCase{"rule_2_mode_2", 12, 2, true},
                                           CountRuleCase{"rule_2_mode_1", 12, 1, false},
                                           CountRuleCase{"rule_3_any_mode", 22, 0, true},
                                           CountRuleCase{"rule_4_any_mode", 31, 7, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Shown numbers -------------------------------------------------------------------

struct ShownCase {
    std::int64_t seconds;
    std::int32_t shown;
    const char* text;
};

class BoosterShownTest : public BoosterTest, public ::testing::WithParamInterface<ShownCase> {};

// Checks the conversion twice, by the static function alone and through a delivered booster. The
// largest unit that fits is used and the rest is cut off: 3 h 59 min is 14340 seconds and shows 3,
// not 4.
TEST_P(BoosterShownTest, HoursElseMinutesElseSeconds) {
    EXPECT_EQ(CBoosterEffectManager::ShownValueOf(GetParam().seconds), GetParam().shown);
    Deliver(BoosterAdd(1, 11, static_cast<std::uint64_t>(GetParam().seconds)));
    EXPECT_EQ(boosters.FindBooster(11)->nShownValue, GetParam().shown);
    EXPECT_EQ(Icons("SetSpecialbuffText").back(),
              std::string("Invoke GameContainer/booster.SetSpecialbuffText(11, L\"") + GetParam().text + "\")");
}

// The pairs 3600 and 3599, and 60 and 59, sit on both sides of a unit change: 1 h against 59 m, 1
// m against 59 s.
INSTANTIATE_TEST_SUITE_P(Values, BoosterShownTest,
                         ::testing::Values(ShownCase{3 * 3600 + 59 * 60, 3, "3 h"}, ShownCase{45, 45, "45 s"},
                                           ShownCase{3599, 59, "59 m"}, ShownCase{59, 59, "59 s"},
                                           ShownCase{7200, 2, "2 h"}, ShownCase{3600, 1, "1 h"},
                                           ShownCase{60, 1, "1 m"}));

// Hands a state made here straight to the panel, past the manager. The 7 is a marker that neither
// 0 nor -5 could produce, so finding it again proves the field was not written.
TEST_F(BoosterTest, NoTimeLeftSendsAnEmptyTextAndKeepsTheShownNumber) {
    for (std::int64_t seconds : {std::int64_t{0}, std::int64_t{-5}}) {
        SCOPED_TRACE(seconds);
        UiMovie::ClearJournal();
        BoosterState state{};
        state.nBoosterId = 11;
        state.m_nRemainSeconds = seconds;
        state.nShownValue = 7;
        panel->SetSpecialbuffText(&state);
        EXPECT_EQ(state.nShownValue, 7);
        EXPECT_EQ(Icons("SetSpecialbuffText"),
                  std::vector<std::string>{"Invoke GameContainer/booster.SetSpecialbuffText(11, L\"\")"});
    }
}

// ---- Icons ---------------------------------------------------------------------------

TEST_F(BoosterTest, TheListReplacesEveryIconAndAnAddOfAKnownIdRefreshesIt) {
    Deliver(BoosterAdd(1, 11, 600));
    EXPECT_EQ(Icons("AddSpecialbuff"),
              std::vector<std::string>{"Invoke GameContainer/booster.AddSpecialbuff(\"icon_booster.png\", 11)"});
    EXPECT_EQ(Icons("DeleteSpecialbuff"),
              std::vector<std::string>{"Invoke GameContainer/booster.DeleteSpecialbuff(11)"})
        << "an icon of the same id goes first";
    UiMovie::ClearJournal();
    // A known id keeps its icon and takes the new time, so only the text call goes out.
    Deliver(BoosterAdd(1, 11, 7200));
    EXPECT_TRUE(Icons("AddSpecialbuff").empty());
    EXPECT_EQ(Icons("SetSpecialbuffText"),
              std::vector<std::string>{"Invoke GameContainer/booster.SetSpecialbuffText(11, L\"2 h\")"});
    UiMovie::ClearJournal();
    // Booster 11 is not in the new list and must go. Adding 12 also sends a delete call of its
    // own, hence the check of front() and not of the whole list.
    Deliver(BoosterList(1, {{12, 60}}));
    EXPECT_EQ(Icons("DeleteSpecialbuff").front(), "Invoke GameContainer/booster.DeleteSpecialbuff(11)");
    EXPECT_EQ(boosters.FindBooster(11), nullptr);
    ASSERT_NE(boosters.FindBooster(12), nullptr);
    // The clear message has no body; its command number alone removes everything.
    XPacket clear(41, 4);
    Deliver(clear);
    EXPECT_EQ(boosters.GetCount(), 0u);
    EXPECT_EQ(Icons("DeleteSpecialbuff").back(), "Invoke GameContainer/booster.DeleteSpecialbuff(12)");
    // A load with an empty list removes every booster and its icon too.
    Deliver(BoosterAdd(1, 13, 60));
    // Booster 13 has no table row and so got no icon, yet its removal below still sends the delete
    // call.
    ASSERT_NE(boosters.FindBooster(13), nullptr);
    UiMovie::ClearJournal();
    Deliver(BoosterList(1, {}));
    EXPECT_EQ(boosters.GetCount(), 0u);
    EXPECT_EQ(Icons("DeleteSpecialbuff"), std::vector<std::string>{"Invoke GameContainer/booster.DeleteSpecialbuff(13)"});
    EXPECT_TRUE(Icons("AddSpecialbuff").empty());
}

// The start is at 100 with 125 seconds. Whole seconds are taken off and the tick mark moves by
// just as many, so fractions add up across frames rather than being lost.
TEST_F(BoosterTest, TheIconIsRefreshedOnlyWhenTheShownNumberChanges) {
    Deliver(BoosterAdd(1, 11, 125));  // 2 minutes
    UiMovie::ClearJournal();
    FrameAt(100.5f);
    FrameAt(101.2f);  // 124 s: still 2 m
    EXPECT_EQ(boosters.FindBooster(11)->m_nRemainSeconds, 124);
    EXPECT_TRUE(Icons("SetSpecialbuffText").empty());
    // The mark stands at 101, so 5.2 seconds have passed; 5 are taken from 124.
    FrameAt(106.2f);  // 119 s: 1 m
    EXPECT_EQ(Icons("SetSpecialbuffText"),
              std::vector<std::string>{"Invoke GameContainer/booster.SetSpecialbuffText(11, L\"1 m\")"});
    // 59 seconds on from the mark at 106. The value 60 still reads 1 m, so this frame sends no
    // text.
    FrameAt(165.0f);  // 60 s
    FrameAt(166.2f);  // 59 s: seconds from here on
    EXPECT_EQ(Icons("SetSpecialbuffText").back(), "Invoke GameContainer/booster.SetSpecialbuffText(11, L\"59 s\")");
    // The last frame came at 166.2, but the mark is at 166 and the 0.2 counts towards the next
    // second.
    EXPECT_NEAR(boosters.FindBooster(11)->m_fLastTick, 166.0f, 1e-3f) << "the fraction carried";
}

// The frame at 150 changes nothing and leaves the tick mark at 100. Once the clock is set, the
// frame at 151 takes off all 51 seconds at once: 100 becomes 49.
TEST_F(BoosterTest, NothingCountsWhileTheServerClockIsNotSet) {
    Deliver(BoosterAdd(1, 11, 100));
    SetClock(false);
    FrameAt(150.0f);
    EXPECT_EQ(boosters.FindBooster(11)->m_nRemainSeconds, 100);
    SetClock(true);
    FrameAt(151.0f);
    EXPECT_EQ(boosters.FindBooster(11)->m_nRemainSeconds, 49);
}

// Of the three boosters, 21 runs out at the first frame and 11 at the second, while 22 outlasts
// both. This shows that removing one leaves the countdown of the others intact.
TEST_F(BoosterTest, AnExpiredBoosterLeavesAfterTheWalkWithItsIconAndTheBoosterTooltip) {
    Deliver(BoosterList(1, {{11, 2}, {21, 1}, {22, 600}}));
    auto* tooltip = panel->GetDialogAs<ToolTip_cl>(ToolTip_cl::kWindowIndex);
    ASSERT_NE(tooltip, nullptr);
    tooltip->MarkShown(ToolTip_cl::eTooltipState_Booster);
    UiMovie::ClearJournal();
    FrameAt(101.5f);
    EXPECT_EQ(boosters.FindBooster(21), nullptr) << "1 s left: gone";
    ASSERT_NE(boosters.FindBooster(11), nullptr);
    EXPECT_EQ(boosters.FindBooster(11)->m_nRemainSeconds, 1);
    EXPECT_EQ(Icons("DeleteSpecialbuff"), std::vector<std::string>{"Invoke GameContainer/booster.DeleteSpecialbuff(21)"});
    EXPECT_EQ(tooltip->GetState(), ToolTip_cl::eTooltipState_None) << "the booster tooltip hides";
    // Another kind of tooltip stays.
    tooltip->MarkShown(ToolTip_cl::eTooltipState_Text);
    // The mark is at 101, so the 1.5 seconds take the last second from 11.
    FrameAt(102.5f);
    EXPECT_EQ(boosters.FindBooster(11), nullptr);
    EXPECT_EQ(tooltip->GetState(), ToolTip_cl::eTooltipState_Text);
    EXPECT_FLOAT_EQ(Effect(15), 0.3f) << "22 alone is left";
    Deliver(BoosterRemove(22));
    EXPECT_EQ(boosters.GetCount(), 0u);
    Deliver(BoosterRemove(22));  // unknown: nothing
}

// Boosters may arrive before the display is bound. The state is kept without an icon, and
// ShowMissingIcons has to be called after binding to draw it.
TEST_F(BoosterTest, StatesMadeWithoutTheDisplayGetTheirIconsAtActivation) {
    // A panel whose booster display is not bound yet.
    panel->RemoveMovieValue(InGamePanel_cl::kBoosterValue);
    ASSERT_FALSE(panel->IsSpecialbuffLoaded());
    Deliver(BoosterAdd(1, 11, 600));
    EXPECT_FALSE(boosters.FindBooster(11)->bIconShown);
    Fire(movie, "onLoadSpecialbuff", {UiMovie::AddClip(root, "booster")});
    // Leaves only the calls made by ShowMissingIcons to be compared.
    UiMovie::ClearJournal();
    boosters.ShowMissingIcons();
    EXPECT_EQ(Icons("AddSpecialbuff"),
              std::vector<std::string>{"Invoke GameContainer/booster.AddSpecialbuff(\"icon_booster.png\", 11)"});
    EXPECT_FALSE(boosters.FindBooster(11)->bIconShown) << "the flag is left as it is";
}

// ---- The market window ------------------------------------------------------------------

TEST_F(BoosterTest, TheMarketInModeTwoListsTheMarketBoosters) {
    // The market needs both its main clip and the entry clip inside it loaded before it can be
    // opened.
    const Scaleform::GFx::Value exchange = UiMovie::AddClip(root, "exchange");
    Fire(movie, "onLoadExchange", {exchange});
    Fire(movie, "onLoadExchangeEntry", {UiMovie::AddClip(exchange, "ExchangeEntry")});
    auto* market = panel->GetDialogAs<ExchangeDialog_cl>(ExchangeDialog_cl::kWindowIndex);
    ASSERT_NE(market, nullptr);
    market->SetVisible(true);
    ASSERT_TRUE(market->IsOpen());
    market->SetMode(1);
    // Booster 31 has type 14, which matters to the market, but outside the booster mode its
    // arrival draws nothing.
    Deliver(BoosterAdd(1, 31, 600));
    EXPECT_TRUE(CallLines("ClearVIPInfo").empty()) << "mode 1";
    market->SetMode(ExchangeDialog_cl::kBoosterMode);
    // From here the journal is not cleared, so the expected sizes are running totals: 1 after 22,
    // still 1 after 11, then 2 after the removal of 31.
    Deliver(BoosterAdd(1, 22, 600));
    EXPECT_EQ(CallLines("ClearVIPInfo").size(), 1u) << "a market booster redraws the booster lines";
    Deliver(BoosterAdd(1, 11, 600));
    EXPECT_EQ(CallLines("ClearVIPInfo").size(), 1u) << "type 3 only: no refresh";
    EXPECT_TRUE(CallLines("SetExchangeEntryNum").empty());
    Deliver(BoosterRemove(31));
    EXPECT_EQ(CallLines("ClearVIPInfo").size(), 2u);
    EXPECT_EQ(CallLines("SetExchangeEntryNum").size(), 1u) << "a removal redraws the listing limit";
}

}  // namespace boostertest

}  // namespace booster_test

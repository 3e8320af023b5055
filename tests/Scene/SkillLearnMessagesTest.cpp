// The play scene's learn result and skill points (main 6, subs 113 and
// 115): the timing record is answered first; a learned skill takes its slot
// and the window marks it, a refusal only ends the window's wait; a rise of
// the points is written as a system line, a fall is not.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Combat/CMySkillList.h"
#include "Combat/SkillLookups.h"
#include "Manager/CBattleArenaManager.h"
#include "Manager/CGeneralMessageAlarmManager.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/SkillRecordLayouts.h"
#include "UI/Dialog/Hud/QuickMenuDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Skills/QuickSlotDialog_cl.h"
#include "UI/Dialog/Skills/SkillDialog_cl.h"
#include "UI/Framework/UIManager.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_DIVERGENCE.h"
#include "Table/Rows/TB_SKILL_SCRIPT.h"
#include "Scene/WorldResourceHandler.h"
#include "Support/ScopedWorldType.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ScaleformListener.h"
#include "UiMovie/UiMovieJournal.h"
#include "PlayMessagesFixture.h"

namespace skill_learn_messages_test {

namespace skilllearntest {
namespace {

// The skill row and the divide row name each other: skill 3101 has divide 31, and divide 31 has
// skill 3101 and slot index 6. That is why the tests look for the learned skill in divide[6] of a
// set.
constexpr std::uint32_t kSkill = 3101;
constexpr std::uint32_t kDivide = 31;
constexpr std::uint8_t kSlot = 6;

// Delivers server messages to the play scene and then reads the singletons and the skill window
// they changed. The skill list, the tables and the test client setting are shared by the whole
// program, so SetUp and TearDown put them into a known state.
class SkillLearnMessages : public playmsgtest::PlayMessagesTest {
protected:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        TB_SKILL skill{};
        skill.key = kSkill;
        skill.divideId = kDivide;
        skill.level = 1;
        skill.maxLevel = 1;
        skill.type = 5;  // announced when learned
        qmtest::LoadTableRows<TB_SKILL>({skill});
        TB_SKILL_DIVIDE divide{};
        divide.key = kDivide;
        divide.skillId = kSkill;
        // Class 3 recurs below: the tests that reset the slots or filter rows by class use the
        // same number, and rows of class 4 stand for a foreign class.
        divide.classNumber = 3;
        divide.slotIndex = kSlot;
        qmtest::LoadTableRows<TB_SKILL_DIVIDE>({divide});
        // Server mode: the test client's own skill points stay out.
        m_testClient = CGeneral::GetInstance().m_iTestClient;
        CGeneral::GetInstance().m_iTestClient = 0;
        skills().Clear();
        // The sets must exist before a message arrives, because the tests read them through
        // GetSkillSet(0) and GetSkillSet(1) without creating them.
        skills().CreateSkillSets();
        // The announced skills are remembered in a singleton. One left from an earlier test would
        // spoil the exact lists compared below.
        CGeneralMessageAlarmManager::GetInstance().ClearAnnouncedSkills();
        window = FindInGameDialog<SkillDialog_cl>();
        // A fatal failure here makes GoogleTest skip the test body but still run TearDown, which
        // is why TearDown tests the pointer while the bodies use it unchecked.
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override {
        // An open skill window would block later tests' trade requests.
        if (window && window->IsOpen()) window->Close();
        CGeneral::GetInstance().m_iTestClient = m_testClient;
        skills().Clear();
        qmtest::LoadTableRows<TB_SKILL>({});
        qmtest::LoadTableRows<TB_SKILL_DIVIDE>({});
        PlayMessagesTest::TearDown();
    }
    static CMySkillList& skills() { return CMySkillList::GetInstance(); }
    // The learn result: the timing record (sent tick given), then the learn
    // record.
    static XPacket Learn(std::uint32_t skill, std::uint8_t success, std::uint8_t form, std::uint64_t sentTick) {
        // The order and width of the writes are the wire layout. The timing part takes 4 + 1 + 8 +
        // 5 * 8 + 4 = 57 bytes, the learn part 12 more. One wrong width would shift the fields
        // behind it.
        XPacket m(6, 113);
        m.Write<std::uint32_t>(41);  // sequence
        m.Write<std::uint8_t>(3);
        m.Write<std::uint64_t>(sentTick);
        for (int i = 0; i < 5; ++i) m.Write<std::uint64_t>(100 + i);
        m.Write<std::uint32_t>(60);
        m.Write<std::uint32_t>(skill);
        m.Write<std::uint32_t>(9);  // slot value
        m.Write<std::uint8_t>(0);
        // Comes back in the window's learned mark, next to the slot: a success here gives the pair
        // slot 6, mark 2.
        m.Write<std::uint8_t>(2);  // mark
        m.Write<std::uint8_t>(success);
        m.Write<std::uint8_t>(form);
        return m;
    }
    // On the wire the total comes before the available points, set 0 before set 1. SetSkillPoints
    // of the skill list takes them the other way round, available first, so the two must not be
    // mixed up.
    static XPacket Points(std::int16_t total0, std::int16_t available0, std::int16_t total1, std::int16_t available1) {
        XPacket m(6, 115);
        for (std::int16_t v : {total0, available0, total1, available1}) m.Write<std::int16_t>(v);
        return m;
    }
    // Counts the (1, 33) requests recorded on the socket. Each test that expects an answer
    // delivers one timed message, so 1 means answered once and 0 means not answered.
    static int TimingAnswers() {
        const auto& sent = CPacketParser::GetInstance().GetSocket().m_SentRequests;
        return static_cast<int>(std::count(sent.begin(), sent.end(), std::pair<std::uint8_t, std::uint8_t>{1, 33}));
    }
    // Borrowed from the in-game panel's dialogs; the fixture closes it when it is open but does
    // not delete it.
    SkillDialog_cl* window = nullptr;
    int m_testClient = 0;
};

TEST_F(SkillLearnMessages, ALearnedSkillTakesItsSlotAndTheWindowMarksIt) {
    // Empties the pending notices first, so the single entry checked below can only come from this
    // learn.
    CGeneralMessageAlarmManager::GetInstance().Init();
    window->SetLearnRequested(true);
    Deliver(Learn(kSkill, 1, 0, 5000));
    EXPECT_EQ(TimingAnswers(), 1) << "the timing record is answered";
    const ClassFormSkillSet* set = skills().GetSkillSet(0);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->divide[kSlot].skillId, kSkill);
    // The slot value 9 of the record ends up as the slot's divergence.
    EXPECT_EQ(set->divide[kSlot].divergence, 9u);
    EXPECT_EQ(window->GetLearnedMarks(), (std::vector<SkillDialog_cl::LearnedMark>{{kSlot, 2}}));
    EXPECT_FALSE(window->IsLearnRequested());
    EXPECT_TRUE(CHelperManager::GetInstance().IsHelperDone(7));
    EXPECT_EQ(CGeneralMessageAlarmManager::GetInstance().GetAnnouncedSkills(), (std::vector<std::uint32_t>{kSkill}));
    // A notice of type 4 with the skill's name waits for the alarm device.
    const auto& pending = CGeneralMessageAlarmManager::GetInstance().GetPending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].type, 4);
    EXPECT_EQ(pending[0].text, GetSkillNameText(kSkill));
    CGeneralMessageAlarmManager::GetInstance().Init();
}

TEST_F(SkillLearnMessages, ARefusedLearnOnlyClearsThePendingFlag) {
    window->SetLearnRequested(true);
    // A copy and not the pointer: GetSkillSet returns the live set, and comparing that with itself
    // after the message would succeed whatever happened.
    const ClassFormSkillSet before = *skills().GetSkillSet(0);
    // Success 0 makes it a refusal. The timing part still carries tick 5000, so the answer is due
    // all the same.
    Deliver(Learn(kSkill, 0, 0, 5000));
    EXPECT_EQ(TimingAnswers(), 1);
    EXPECT_FALSE(window->IsLearnRequested());
    EXPECT_EQ(skills().GetSkillSet(0)->divide[kSlot], before.divide[kSlot]) << "the skill list is untouched";
    EXPECT_TRUE(window->GetLearnedMarks().empty());
    EXPECT_TRUE(CGeneralMessageAlarmManager::GetInstance().GetAnnouncedSkills().empty());
}

// Only the answer depends on the sent tick. With tick 0 nothing is sent back, yet the learn record
// behind it is still applied.
TEST_F(SkillLearnMessages, ATimingRecordWithoutASentTickIsNotAnswered) {
    Deliver(Learn(kSkill, 1, 0, 0));
    EXPECT_EQ(TimingAnswers(), 0);
    EXPECT_EQ(skills().GetSkillSet(0)->divide[kSlot].skillId, kSkill);
}

TEST_F(SkillLearnMessages, RisingPointsWriteTheirIncreaseAndFallingPointsWriteNothing) {
    Deliver(Points(10, 4, 6, 2));
    // Set 0 goes from 0 to 4 available points and one line tells it. Set 1 rises from 0 to 2 in
    // the same message and gets no line of its own.
    EXPECT_EQ(Lines(), (std::vector<playmsgtest::ChatLine>{{7, 9, L"You gained 4 skill points."}}));
    EXPECT_EQ(skills().GetAvailablePoints(0), 4);
    EXPECT_EQ(skills().GetAvailablePoints(1), 2);
    EXPECT_EQ(skills().GetSkillSet(0)->totalPoints, 10);
    // The old line has to go, otherwise the fall from 4 to 1 could not be shown to write nothing.
    chat()->ClearLines();
    Deliver(Points(10, 1, 6, 2));
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(skills().GetAvailablePoints(0), 1);
}

// The skill alarms: the snapshot of the locks after the skill list, then
// each change of the points queues the skills and upgrades it unlocks.
TEST_F(SkillLearnMessages, NewPointsQueueTheSkillsAndUpgradesTheyUnlockOnce) {
    constexpr std::uint32_t kBranch = 900;
    // Taken as a copy, since loading rows replaces the table the found row belongs to.
    TB_SKILL skill = *CTableManager::FindSkill(kSkill);
    skill.scriptId = 50;   // script
    skill.pointCost = 3;   // point cost
    skill.divergenceKeyA = kBranch;
    qmtest::LoadTableRows<TB_SKILL>({skill});
    TB_DIVERGENCE branch{};
    branch.key = kBranch;
    branch.groupId = 9;   // group
    branch.level = 1;   // level
    branch.maxLevel = 3;   // maximum level
    branch.pointCost = 2;   // point cost
    branch.scriptId = 51; // script
    qmtest::LoadTableRows<TB_DIVERGENCE>({branch});
    TB_SKILL_SCRIPT whirl{}, edge{};
    whirl.key = 50, whirl.markedText = L"Whirl";
    edge.key = 51, edge.markedText = L"Edge";
    qmtest::LoadTableRows<TB_SKILL_SCRIPT>({whirl, edge});
    // Done after the rows are loaded, so that the slots of class 3 are built from the skill with
    // its cost and its branch.
    skills().ResetSkillSlots(3);
    // Available 1 of total 10: below the upgrade's cost of 2 and the skill's cost of 3, so both
    // begin locked.
    skills().SetSkillPoints(0, 1, 10);
    QuickMenuDialog_cl* menu = FindInGameDialog<QuickMenuDialog_cl>();
    ASSERT_NE(menu, nullptr);
    CGeneralMessageAlarmManager& alarms = CGeneralMessageAlarmManager::GetInstance();
    alarms.Init();
    // The 9 is a marker. The count of 0 read below shows that the snapshot wrote the menu's number
    // and did not just leave it.
    menu->SetAlarmCount(3, 9);
    // Takes the locks at 1 point as the baseline. Later changes of the points are compared with
    // it, so it must come after the points are set.
    alarms.BuildSkillSnapshot();
    EXPECT_TRUE(alarms.IsSkillSnapshotValid());
    EXPECT_EQ(menu->GetAlarmCount(3), 0) << "nothing learnable with 1 point";
    EXPECT_TRUE(SkillDialog_cl::IsSkillLocked(kSlot));
    EXPECT_TRUE(SkillDialog_cl::IsUpgradeLocked(kSlot, 0));
    EXPECT_TRUE(SkillDialog_cl::IsUpgradeLocked(kSlot, 1)) << "no second branch";

    // Holds only what the test compares of a pending alarm; the defaulted equality lets whole
    // vectors of them be compared in one check.
    struct Notice {
        int type;
        std::wstring text;
        int number;
        bool operator==(const Notice&) const = default;
    };
    // Reading also drains: Init empties the queue, so each step sees only its own notices. The
    // lock snapshot has to survive that Init, or the step to 4 points would tell "Edge" a second
    // time.
    auto queued = [&] {
        std::vector<Notice> out;
        for (const PendingMessageAlarm& p : alarms.GetPending()) out.push_back({p.type, p.text, p.value1});
        alarms.Init();
        return out;
    };
    struct Step {
        std::int16_t points;
        std::vector<Notice> notices;
    };
    // The steps build on each other, starting from 1 point. Going 1 to 2 reaches cost 2, going 2
    // to 4 reaches cost 3, falling to 1 locks both, and 1 to 5 passes both costs in one message.
    // Changing their order changes the expected notices.
    const Step steps[] = {
        {2, {{3, L"Edge", 1}}},                    // the upgrade's cost is reached
        {4, {{2, L"Whirl", 1}}},                   // then the skill's; the upgrade stays unlocked
        {4, {}},                                   // the same points unlock nothing
        {1, {}},                                   // both locked again, nothing told
        {5, {{2, L"Whirl", 1}, {3, L"Edge", 1}}},  // both at once, slot order
    };
    for (const Step& step : steps) {
        // Adds the step's points to a failure message, as the same checks run five times.
        SCOPED_TRACE(step.points);
        Deliver(Points(10, step.points, 0, 0));
        EXPECT_EQ(queued(), step.notices);
        EXPECT_EQ(skills().GetAvailablePoints(0), step.points);
    }
    alarms.BuildSkillSnapshot();
    // The upgrade is open at 5 points as well, but the menu's count stays at 1: it counts the
    // skill alone.
    EXPECT_EQ(menu->GetAlarmCount(3), 1) << "the skill is learnable with 5 points";

    // The test's points are the skill list's only for the time of the test.
    alarms.OnSkillPointsChanged(0, 0);
    // The call with 0 points moved the alarm's locks only. The skill list still holds the 5 points
    // of the last message.
    EXPECT_EQ(skills().GetAvailablePoints(0), 5);
    EXPECT_TRUE(queued().empty());
    // From 0 to 9 points both costs are passed again, so both notices come back. Judged from the
    // list's 5 points nothing would have been locked and the queue would stay empty.
    alarms.OnSkillPointsChanged(9, 0);
    EXPECT_EQ(queued(), (std::vector<Notice>{{2, L"Whirl", 1}, {3, L"Edge", 1}}))
        << "the snapshot took the locks of 0 points, not those of the list's 5";
    qmtest::LoadTableRows<TB_DIVERGENCE>({});
    qmtest::LoadTableRows<TB_SKILL_SCRIPT>({});
}

// The notices judge the current set with its own new points, whichever set
// is current; the other set's points decide nothing, and both sets keep
// the points the server sent.
struct PointsCase {
    const char* name;
    // 0 or 1; the test derives the other set as 1 minus this.
    int currentSet;
    std::int16_t currentPoints;  // before: 1, the skill costs 3
    bool notice;
};
// Reuses the fixture's tables and window, with the set and its points as the parameter.
class SkillPointsNotices : public SkillLearnMessages, public ::testing::WithParamInterface<PointsCase> {};

TEST_P(SkillPointsNotices, TheCurrentSetsNewPointsDecide) {
    const PointsCase& c = GetParam();
    TB_SKILL skill = *CTableManager::FindSkill(kSkill);
    skill.scriptId = 50;
    skill.pointCost = 3;
    qmtest::LoadTableRows<TB_SKILL>({skill});
    TB_SKILL_SCRIPT whirl{};
    whirl.key = 50, whirl.markedText = L"Whirl";
    qmtest::LoadTableRows<TB_SKILL_SCRIPT>({whirl});
    skills().ResetSkillSlots(3);
    skills().SetCurrentSkillSet(c.currentSet);
    const int otherSet = 1 - c.currentSet;
    // Both sets start with 1 available point, below the cost of 3, so either one could trigger a
    // notice if the wrong set were judged.
    skills().SetSkillPoints(c.currentSet, 1, 10);
    skills().SetSkillPoints(otherSet, 1, 10);
    CGeneralMessageAlarmManager& alarms = CGeneralMessageAlarmManager::GetInstance();
    alarms.Init();
    alarms.BuildSkillSnapshot();
    ASSERT_TRUE(SkillDialog_cl::IsSkillLocked(kSlot));

    // The other set rises past the cost when the current one does not, and
    // falls when it does.
    const std::int16_t otherPoints = c.notice ? 0 : 9;
    // Maps current and other back to the fixed order of the message. Set1Falling, for example,
    // sends 9 for set 0 and 0 for set 1: the foreign set could pay the skill, and still no notice
    // may come.
    const std::int16_t points0 = c.currentSet == 0 ? c.currentPoints : otherPoints;
    const std::int16_t points1 = c.currentSet == 1 ? c.currentPoints : otherPoints;
    Deliver(Points(10, points0, 10, points1));
    // Collects the learnable notices only, so alarms of another type do not disturb the
    // comparison.
    std::vector<std::wstring> notices;
    for (const PendingMessageAlarm& p : alarms.GetPending())
        if (p.type == CGeneralMessageAlarmManager::kSkillLearnableAlarm) notices.push_back(p.text);
    EXPECT_EQ(notices, c.notice ? std::vector<std::wstring>{L"Whirl"} : std::vector<std::wstring>{});
    EXPECT_EQ(skills().GetAvailablePoints(0), points0);
    EXPECT_EQ(skills().GetAvailablePoints(1), points1);
    EXPECT_EQ(skills().GetCurrentSkillSet(), c.currentSet);
    alarms.Init();
    // The current set belongs to the shared skill list and is put back to 0, which the other tests
    // count on.
    skills().SetCurrentSkillSet(0);
    qmtest::LoadTableRows<TB_SKILL_SCRIPT>({});
}
INSTANTIATE_TEST_SUITE_P(Cases, SkillPointsNotices,
                         ::testing::Values(PointsCase{"Set0Rising", 0, 4, true}, PointsCase{"Set0Equal", 0, 1, false},
                                           PointsCase{"Set0Falling", 0, 0, false},
                                           PointsCase{"Set1Rising", 1, 4, true}, PointsCase{"Set1Equal", 1, 1, false},
                                           PointsCase{"Set1Falling", 1, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- what a learned skill shows ------------------------------------------------------

// The invoke lines of one function on any movie, without the value path.
std::vector<std::string> MovieCalls(const std::string& function) {
    std::vector<std::string> out;
    for (const std::string& line : UiMovie::JournalLines({UiMovie::EntryKind::Invoke})) {
        // The leading dot and the opening parenthesis match the whole function name, so a longer
        // name that contains it is not counted. Cutting after the dot turns "path.HotKeyInit(2,
        // ...)" into "HotKeyInit(2, ...)".
        const std::size_t at = line.find("." + function + "(");
        if (at != std::string::npos) out.push_back(line.substr(at + 1));
    }
    return out;
}

// The quick-slot bar's movie value bound, so its calls reach the journal.
QuickSlotDialog_cl* BindBar() {
    QuickSlotDialog_cl* bar = FindInGameDialog<QuickSlotDialog_cl>();
    // Null tells the caller that the bar or its movie is missing; the tests assert on it before
    // they go on.
    if (!bar) return nullptr;
    VScaleformMovieInstance* movie = UiMovie::CreateMovie("GUI\\hotkey.gfx");
    if (!movie) return nullptr;
    // Calls on the bar land on this clip below the movie's root, and from there in the journal
    // that MovieCalls reads.
    ScaleformListener_cl::BindMovieValue(bar, QuickSlotDialog_cl::kValueName,
                                         UiMovie::AddClip(UiMovie::Root(movie), "QuickSlot"));
    return bar;
}

// Learning the next level must swap the skill wherever the bar held the previous one, and redraw
// just those positions.
TEST_F(SkillLearnMessages, TheBarRedrawsOnlyTheSlotsOfTheSkillTheLearnedOneReplaces) {
    ASSERT_NE(BindBar(), nullptr);
    constexpr std::uint32_t kNext = 3102;  // level 2 of the same skill
    TB_SKILL first = *CTableManager::FindSkill(kSkill);
    first.nextSkillId = kNext;
    first.maxLevel = 2;
    // Copied from the first level, so it keeps divide 31 and therefore slot 6. A next skill id of
    // 0 ends the chain.
    TB_SKILL next = first;
    next.key = kNext;
    next.level = 2;
    next.nextSkillId = 0;
    qmtest::LoadTableRows<TB_SKILL>({first, next});
    // The previous level has to be known and on the bar, because the replacement looks for it
    // there.
    skills().RegisterSkill(0, kSkill);
    skills().SetActiveGroupSkill(2, 0, static_cast<std::int32_t>(kSkill));
    // A second, unrelated skill in another group shows that the replacement goes by skill id and
    // does not touch every filled position.
    skills().SetActiveGroupSkill(4, 1, 3999);
    UiMovie::ClearJournal();
    Deliver(Learn(kNext, 1, 0, 5000));
    const std::vector<std::string> inits = MovieCalls("HotKeyInit");
    ASSERT_EQ(inits.size(), 1u) << "one slot held the previous skill; the bar is not redrawn whole";
    // Group 2, position 0 is drawn as bar slot 2. Counting four positions to a group would give 8,
    // so the bar's numbering does not run that way.
    EXPECT_EQ(inits[0].rfind("HotKeyInit(2,", 0), 0u) << inits[0];
    EXPECT_EQ(skills().GetActiveGroupSkill(2, 0), static_cast<std::int32_t>(kNext));
    EXPECT_EQ(skills().GetActiveGroupSkill(4, 1), 3999) << "other slots keep their skills";
    EXPECT_EQ(skills().GetSkillSet(0)->divide[kSlot].skillId, kNext);

    // A learned skill without a slot changes no slot on the bar.
    TB_SKILL loose{};
    loose.key = 3300;
    loose.divideId = 99;  // no divide row
    // The two earlier rows are loaded again with the new one, as a load replaces the whole table.
    qmtest::LoadTableRows<TB_SKILL>({first, next, loose});
    UiMovie::ClearJournal();
    Deliver(Learn(3300, 1, 0, 5000));
    EXPECT_TRUE(MovieCalls("HotKeyInit").empty());
}

// A forgotten skill (6, 99) leaves the bar's groups, also the ground groups
// kept aside while flying: landing does not bring it back.
TEST_F(SkillLearnMessages, AForgottenSkillLeavesTheGroundGroupsKeptWhileFlying) {
    ASSERT_NE(BindBar(), nullptr);
    constexpr std::uint32_t kFlight = 3150;
    TB_SKILL flight{};
    flight.key = kFlight;
    flight.divideId = 32;
    flight.level = 1;
    flight.maxLevel = 1;
    flight.usageKind = 1;  // a flight skill
    // The list is built, and the kSkill row copied into it, before the load replaces the table
    // that row is read from.
    qmtest::LoadTableRows<TB_SKILL>({*CTableManager::FindSkill(kSkill), flight});
    TB_SKILL_DIVIDE own{};
    own.key = kDivide;
    own.skillId = kSkill;
    own.classNumber = 3;
    own.slotIndex = kSlot;
    // A copy with its own key, skill and slot 7, so that the flight skill and the ground skill do
    // not share a slot.
    TB_SKILL_DIVIDE flying = own;
    flying.key = 32;
    flying.skillId = kFlight;
    flying.slotIndex = kSlot + 1;
    qmtest::LoadTableRows<TB_SKILL_DIVIDE>({own, flying});
    skills().RegisterSkill(0, kSkill);
    skills().RegisterSkill(0, kFlight);
    // The skill sits in group 0, which the flight set takes over, and also in group 3, so both the
    // kept copy and the active groups are put to the test.
    skills().SetActiveGroupSkill(0, 1, static_cast<std::int32_t>(kSkill));
    skills().SetActiveGroupSkill(3, 0, static_cast<std::int32_t>(kSkill));
    skills().SetInGamePanel(GetInGamePanel());  // the bar the flight set goes on
    skills().SetFlightQuickSlots(true);
    // Proves that the bar really shows the flight set; otherwise the forgetting below would only
    // meet the ordinary groups.
    ASSERT_EQ(skills().GetActiveGroupSkill(0, 0), static_cast<std::int32_t>(kFlight));
    XPacket forget(6, 99);
    forget.Write<std::uint32_t>(kSkill);
    Deliver(forget);
    EXPECT_EQ(skills().GetActiveGroupSkill(3, 0), 0) << "the active groups lose it";
    EXPECT_EQ(skills().GetSkillSet(0)->divide[kSlot].skillId, 0u);
    // Landing brings the kept ground groups back. If the message had cleaned only the active
    // groups, position 1 of group 0 would hold 3101 again here.
    skills().SetFlightQuickSlots(false);
    EXPECT_EQ(skills().GetActiveGroupSkill(0, 1), 0) << "the ground group kept while flying lost it too";
    // The flight skill leaves the bar with the landing, and the ground group had nothing at this
    // position.
    EXPECT_EQ(skills().GetActiveGroupSkill(0, 0), 0);
}

TEST_F(SkillLearnMessages, ALearnedBreakSkillOpensTheBreakKeyHintAndOthersDoNot) {
    InGamePanel_cl* panel = GetInGamePanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->SetInGameUI(41, new QuickSlotDialog_cl));  // any window under the option window's index
    skills().SetInGamePanel(panel);  // as the play scene's start does
    // Both rows carry the same words, so the check on the hint holds whichever of the two ids is
    // used.
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(5050, L"Break ready"), uitest::TextRow(5051, L"Break ready")});
    ASSERT_NE(BindBar(), nullptr);
    // Starts the count after binding; the ordinary skill is learned first to show that the hint
    // depends on the kind.
    UiMovie::ClearJournal();
    Deliver(Learn(kSkill, 1, 0, 5000));
    EXPECT_TRUE(MovieCalls("OpenBreakUnlock").empty()) << "kind 0 is no break skill";
    TB_SKILL breakSkill{};
    breakSkill.key = 3200;
    breakSkill.kind = 5;  // kind 5: a break skill
    breakSkill.level = 1;
    qmtest::LoadTableRows<TB_SKILL>({*CTableManager::FindSkill(kSkill), breakSkill});
    Deliver(Learn(3200, 1, 0, 5000));
    const std::vector<std::string> hints = MovieCalls("OpenBreakUnlock");
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_NE(hints[0].find("Break ready"), std::string::npos) << hints[0];
    // The break skill has no divide row, so it goes into the set's basic attacks and not into a
    // divide slot.
    EXPECT_EQ(skills().GetSkillSet(0)->basicAttack[0].skillId, 3200u);
    // The skill list outlives this test and must not keep pointing at its panel.
    skills().SetInGamePanel(nullptr);
}

TEST_F(SkillLearnMessages, ADesireSkillShowsTheDesireUpNoticeWithTheClassesDesireSkills) {
    InGamePanel_cl* panel = GetInGamePanel();
    ASSERT_NE(panel, nullptr);
    // The class's desire-up rows: the first type-one row of each group, of
    // class 3, without a charge time and not of type 1.
    auto row = [](std::uint32_t id, std::uint32_t group, std::uint8_t classNumber, std::uint16_t script) {
        TB_SKILL r{};
        r.key = id;
        r.scriptId = script;
        r.divideId = group;
        r.requiredClass = classNumber;
        r.furtherType = 1;
        return r;
    };
    TB_SKILL desire = row(3400, 340, 3, 40);
    desire.type = 5;  // type 5, kind 3: the notice
    desire.kind = 3;
    // Group 340 already has 3400, so this later row is left out. The script 41 it shares with the
    // other rejected rows has no text row.
    TB_SKILL sameGroup = row(3401, 340, 3, 41);
    TB_SKILL otherClass = row(3402, 341, 4, 41);
    TB_SKILL charged = row(3403, 342, 3, 41);
    charged.chargeTimeMs = 500;
    TB_SKILL second = row(3404, 343, 3, 42);
    TB_SKILL plain = row(3405, 344, 3, 42);
    // Keeps it out of the class's list, while type 5 lets it show that the kind decides about the
    // notice.
    plain.furtherType = 0;
    plain.type = 5;  // type 5, kind 0: no notice
    qmtest::LoadTableRows<TB_SKILL>({*CTableManager::FindSkill(kSkill), desire, sameGroup, otherClass, charged, second, plain});
    TB_SKILL_SCRIPT script40{}, script42{};
    script40.key = 40, script40.iconName = L"Desire_Fire", script40.markedText = L"Fire Desire";
    script42.key = 42, script42.iconName = L"Desire_Ice", script42.markedText = L"Ice Desire";
    qmtest::LoadTableRows<TB_SKILL_SCRIPT>({script40, script42});
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(5054, L"Desire up"), uitest::TextRow(5091, L"New skills")});
    // The skill list builds the lists.
    XPacket list(6, 112);
    // An empty record is enough, as the arrival of the skill list is what triggers the building.
    ASSERT_TRUE(Wire::WriteRecord(list, STSkillListInfo{}));
    Deliver(list);
    // Of the six new rows 3401 falls to its group, 3402 to its class, 3403 to its charge time and
    // 3405 to its further type. The order is that of the rows.
    EXPECT_EQ(panel->GetDesireUpSkills(), (std::vector<std::uint32_t>{3400, 3404}));

    UiMovie::ClearJournal();
    // The case without a notice runs first, so that the single call counted afterwards can only
    // belong to 3400.
    Deliver(Learn(3405, 1, 0, 5000));
    EXPECT_TRUE(UiMovie::Calls(panel->GetMovieInstance(), "SetDesireUp").empty()) << "kind 0 shows nothing";
    Deliver(Learn(3400, 1, 0, 5000));
    const auto calls = UiMovie::Calls(panel->GetMovieInstance(), "SetDesireUp");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Arg(0).GetStringW(), std::wstring(L"Desire up"));
    EXPECT_EQ(calls[0].Arg(1).GetStringW(), std::wstring(L"New skills"));
    const Scaleform::GFx::Value& skillsShown = calls[0].Arg(2);
    // The notice shows the class's whole list of two and not only the skill just learned.
    ASSERT_EQ(skillsShown.GetArraySize(), 2u);
    // The script rows hold the icon names without an ending; ".png" is added on the way to the
    // movie.
    const std::pair<const wchar_t*, const wchar_t*> expected[] = {{L"Desire_Fire.png", L"Fire Desire"},
                                                                  {L"Desire_Ice.png", L"Ice Desire"}};
    for (std::uint32_t i = 0; i < 2; ++i) {
        Scaleform::GFx::Value item, member;
        skillsShown.GetElement(i, &item);
        item.GetMember("sSkillIcon", &member);
        EXPECT_EQ(member.GetStringW(), std::wstring(expected[i].first)) << i;
        item.GetMember("sSkillName", &member);
        EXPECT_EQ(member.GetStringW(), std::wstring(expected[i].second)) << i;
    }
    qmtest::LoadTableRows<TB_SKILL_SCRIPT>({});
}

TEST_F(SkillLearnMessages, TheGradeUpNoticeShowsTheFirstSixSkillsOfTheGradeOfTheOwnClass) {
    InGamePanel_cl* panel = GetInGamePanel();
    ASSERT_NE(panel, nullptr);
    auto row = [](std::uint32_t id, std::uint8_t classNumber, std::uint8_t grade) {
        TB_SKILL r{};
        r.key = id;
        // Ties a row to its script by number: 3501 uses script 1, 3509 script 9. The icon and the
        // name shown therefore tell which row was taken.
        r.scriptId = static_cast<std::uint16_t>(id - 3500);
        r.requiredClass = classNumber;
        r.requiredPromotion = grade;
        return r;
    };
    // Eight rows of grade 2 for class 3, a lower row of another class, one of
    // grade 4, one without a grade, one with a charge time and one of type 1.
    std::vector<TB_SKILL> rows = {row(3500, 4, 2)};
    // Two more than the notice has room for, so its limit of six is reached.
    for (std::uint32_t id = 3501; id <= 3508; ++id) rows.push_back(row(id, 3, 2));
    rows.push_back(row(3509, 3, 4));
    rows.push_back(row(3510, 3, 0));
    TB_SKILL charged = row(3511, 3, 2);
    charged.chargeTimeMs = 500;
    TB_SKILL typeOne = row(3512, 3, 2);
    typeOne.type = 1;
    rows.push_back(charged);
    rows.push_back(typeOne);
    qmtest::LoadTableRows<TB_SKILL>(rows);
    std::vector<TB_SKILL_SCRIPT> scripts;
    // Covers the rejected rows too, with keys 0 to 12, so a row that slipped through would appear
    // under its own name and not as a blank.
    for (std::uint16_t key = 0; key <= 12; ++key) {
        TB_SKILL_SCRIPT script{};
        script.key = key;
        script.iconName = L"icon" + std::to_wstring(key);
        script.markedText = L"skill" + std::to_wstring(key);
        scripts.push_back(script);
    }
    qmtest::LoadTableRows<TB_SKILL_SCRIPT>(scripts);
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(5063, L"Grade up"), uitest::TextRow(5090, L"New skills")});
    panel->RebuildGradeUpSkills();
    // The list keeps the grades 2 and 4 together and is not cut at six. Grade and limit are
    // applied only when a notice is shown. Missing are the foreign class, grade 0, the charged row
    // and the row of type 1.
    EXPECT_EQ(panel->GetGradeUpSkills(),
              (std::vector<std::uint32_t>{3501, 3502, 3503, 3504, 3505, 3506, 3507, 3508, 3509}));

    UiMovie::ClearJournal();
    // 0x102 is 258; its low eight bits are 2. Taken whole, the value would match no row.
    panel->SetGradeUp(0x102);  // the low eight bits: grade 2
    panel->SetGradeUp(4);
    const auto calls = UiMovie::Calls(panel->GetMovieInstance(), "SetGradeUp");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].Arg(0).GetStringW(), std::wstring(L"Grade up")) << "text 5060 + class 3";
    EXPECT_EQ(calls[0].Arg(1).GetStringW(), std::wstring(L"New skills"));
    // Turns the movie's array into "icon|name" strings, so that order, length and content can be
    // compared at once.
    const auto shown = [](const Scaleform::GFx::Value& list) {
        std::vector<std::wstring> out;
        for (std::uint32_t i = 0; i < list.GetArraySize(); ++i) {
            Scaleform::GFx::Value item, icon, name;
            list.GetElement(i, &item);
            item.GetMember("sSkillIcon", &icon);
            item.GetMember("sSkillName", &name);
            out.push_back(icon.GetStringW() + L"|" + name.GetStringW());
        }
        return out;
    };
    // Grade 2 has eight rows, 3501 to 3508, and the first six are shown.
    EXPECT_EQ(shown(calls[0].Arg(2)),
              (std::vector<std::wstring>{L"icon1.png|skill1", L"icon2.png|skill2", L"icon3.png|skill3",
                                         L"icon4.png|skill4", L"icon5.png|skill5", L"icon6.png|skill6"}));
    // 3509 is the only row of grade 4, which gives a list of one.
    EXPECT_EQ(shown(calls[1].Arg(2)), (std::vector<std::wstring>{L"icon9.png|skill9"}));
    qmtest::LoadTableRows<TB_SKILL_SCRIPT>({});
}

TEST_F(SkillLearnMessages, TheRoguelikeMazeLoadsALearnedSkillsEffectsOnce) {
    constexpr std::int32_t kMaze = 20500;
    TB_MAZE_INFO maze{};
    maze.key = kMaze;
    // Kind 15 is the one for which a learned skill's effects are loaded; the second row differs in
    // its key and has kind 3.
    maze.mazeKind = 15;
    TB_MAZE_INFO other = maze;
    other.key = kMaze + 1;
    other.mazeKind = 3;
    qmtest::LoadTableRows<TB_MAZE_INFO>({maze, other});
    qmtest::ScopedWorldType world(1);
    g_pWorldResourceHandler->SetCurrentWorldId(kMaze + 1);
    Deliver(Learn(kSkill, 1, 0, 5000));
    // The return value is the probe: true means that this call did the loading, false that the
    // skill was loaded before.
    EXPECT_TRUE(g_pWorldResourceHandler->PreloadSkillEffects(kSkill)) << "another maze kind loads nothing at learning";
    // The probe above has itself loaded the effects. Without the reset the second half would read
    // false even if learning had loaded nothing.
    g_pWorldResourceHandler->ResetPreloadCache();
    g_pWorldResourceHandler->SetCurrentWorldId(kMaze);
    Deliver(Learn(kSkill, 1, 0, 5000));
    EXPECT_FALSE(g_pWorldResourceHandler->PreloadSkillEffects(kSkill)) << "the roguelike maze loaded it already";
    qmtest::LoadTableRows<TB_MAZE_INFO>({});
}

// ---- the slot byte ----------------------------------------------------------------

TEST_F(SkillLearnMessages, TheSlotByteOfAUsageKindSixSkillIsTakenAndARefusalShowsItsBox) {
    TB_SKILL skill = *CTableManager::FindSkill(kSkill);
    skill.usageKind = 6;  // usage kind 6: its slot keeps a byte
    qmtest::LoadTableRows<TB_SKILL>({skill});
    // Ten bytes: skill, form, value and message id. Message id 0 means accepted; another one is a
    // refusal and names the box to show.
    auto slotByte = [](std::uint8_t value, std::uint32_t messageId) {
        XPacket m(6, 106);
        m.Write<std::uint32_t>(kSkill);
        m.Write<std::uint8_t>(0);  // form
        m.Write<std::uint8_t>(value);
        m.Write<std::uint32_t>(messageId);
        return m;
    };
    // The count before the first message; the window stays closed throughout, so it must still be
    // the same at the end.
    const int refreshes = window->GetRefreshCount();
    Deliver(slotByte(3, 0));
    EXPECT_EQ(skills().GetSkillSet(0)->divide[kSlot].extra, 3u);
    EXPECT_EQ(window->GetRefreshCount(), refreshes) << "the closed window draws nothing";

    TB_UI_POPUP popup{};  // the refusal's box
    // The popup's key equals the message id sent below, which is how the refusal finds its box.
    popup.key = 20050;
    popup.bodyTextId = 49613;
    popup.buttonTextId[0] = 1;
    qmtest::LoadTableRows<TB_UI_POPUP>({popup});
    // Sends 5 against the stored 3, so a byte taken by mistake would be seen.
    Deliver(slotByte(5, 20050));
    EXPECT_EQ(skills().GetSkillSet(0)->divide[kSlot].extra, 3u) << "a refusal keeps the byte";
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsMessageBoxOpen(20050));

    // A skill of another usage kind keeps no byte; a short body nothing.
    skill.usageKind = 0;
    qmtest::LoadTableRows<TB_SKILL>({skill});
    Deliver(slotByte(7, 0));
    // Four of the ten bytes only. The stored 3 must remain, neither replaced nor reset to 0.
    XPacket cut(6, 106);
    cut.Write<std::uint32_t>(kSkill);
    Deliver(cut);
    EXPECT_EQ(skills().GetSkillSet(0)->divide[kSlot].extra, 3u);
    EXPECT_EQ(window->GetRefreshCount(), refreshes);
    // The refusal's box goes, so that no later test finds a blocking box open.
    box->RemoveIfOpen(20050);
}

// ---- the skill list and its reset ---------------------------------------------------

TEST_F(SkillLearnMessages, ASkillListClosesAnOpenSkillWindowBeforeThePageGoesOnTheBar) {
    window->Open(nullptr);
    ASSERT_TRUE(window->IsOpen());
    STSkillListInfo list;
    // The values are total and available points of set 0, then the same of set 1; the fifth is the
    // shared points. Here set 0 has 3 of 10 available and set 1 has 1 of 8.
    list.listValues[0] = 10, list.listValues[1] = 3, list.listValues[2] = 8, list.listValues[3] = 1;
    list.listValues[4] = 7;
    // The second number becomes the slot's divergence, the third its slot byte.
    list.learned.push_back({kSkill, 4, 0});
    XPacket m(6, 112);
    ASSERT_TRUE(Wire::WriteRecord(m, list));
    Deliver(m);
    EXPECT_FALSE(window->IsOpen());
    EXPECT_EQ(skills().GetSkillSet(0)->divide[kSlot].skillId, kSkill);
    EXPECT_EQ(skills().GetSkillSet(0)->divide[kSlot].divergence, 4u);
    EXPECT_EQ(skills().GetAvailablePoints(0), 3);
    EXPECT_EQ(skills().GetAvailablePoints(1), 1);
    // The fifth value arrives at set 1 as well, not only at the first set.
    EXPECT_EQ(skills().GetSkillSet(1)->sharedPoints, 7);
}

TEST_F(SkillLearnMessages, AResetOfFormOneLeavesFormZero) {
    // Both forms hold the same skill, so the checks can tell a reset of one form from a reset of
    // both.
    skills().RegisterSkill(0, kSkill);
    skills().SetSkillPoints(0, 6, 12);
    skills().RegisterSkill(1, kSkill);
    STTimed<STSkillListInfo> reset;
    // A stamp other than 0 makes the timing record due for an answer, as the sent tick does for a
    // learn result.
    reset.timing.serverStamp = 77;
    // The values for form 0 stay 0 in this record. That form 0 still has its 6 points afterwards
    // shows that they are not applied to it.
    reset.body.listValues[2] = 9, reset.body.listValues[3] = 9;  // form 1: all points back
    XPacket m(6, 114);
    ASSERT_TRUE(Wire::WriteRecord(m, reset));
    // The form is a byte of its own behind the record. Left out, the body would be too short.
    m.Write<std::uint8_t>(1);
    Deliver(m);
    EXPECT_EQ(TimingAnswers(), 1);
    EXPECT_EQ(skills().GetSkillSet(0)->divide[kSlot].skillId, kSkill);
    EXPECT_EQ(skills().GetSkillSet(0)->divide[kSlot].level, 1) << "form 0 keeps its learned skill";
    EXPECT_EQ(skills().GetAvailablePoints(0), 6);
    EXPECT_EQ(skills().GetSkillSet(1)->divide[kSlot].level, 0) << "form 1 starts over";
    EXPECT_EQ(skills().GetAvailablePoints(1), 9);
}

// After a reset of all skills the bar draws its 24 skill slots empty and
// leaves the item and card slots as they are.
TEST_F(SkillLearnMessages, AResetOfAllSkillsDrawsTheBarsSkillSlotsEmpty) {
    ASSERT_NE(BindBar(), nullptr);
    skills().SetActiveGroupSkill(2, 0, static_cast<std::int32_t>(kSkill));
    UiMovie::ClearJournal();
    STTimed<STSkillListInfo> reset;
    XPacket m(6, 114);
    ASSERT_TRUE(Wire::WriteRecord(m, reset));
    m.Write<std::uint8_t>(0);
    Deliver(m);
    const std::vector<std::string> inits = MovieCalls("HotKeyInit");
    // Six groups of four positions make the 24 skill slots.
    ASSERT_EQ(inits.size(), 24u);
    // Slot numbers are expected in order from 0 to 23, each with an empty icon name as the next
    // argument.
    for (std::size_t s = 0; s < inits.size(); ++s)
        EXPECT_EQ(inits[s].rfind("HotKeyInit(" + std::to_string(s) + ", L\"\"", 0), 0u) << inits[s];
}

// ---- showing a skill ------------------------------------------------------------------

TEST_F(SkillLearnMessages, AShownSkillOpensTheWindowChoosesItAndTheBarPointsAtItsGroup) {
    // Position 1 of group 3: the bar points at the group as a whole, so the position does not show
    // in the expected 3.
    skills().SetActiveGroupSkill(3, 1, static_cast<std::int32_t>(kSkill));
    QuickSlotDialog_cl* bar = FindInGameDialog<QuickSlotDialog_cl>();
    ASSERT_NE(bar, nullptr);
    ASSERT_FALSE(window->IsOpen());
    XPacket m(6, 118);
    // This message carries the skill id in 16 bits, unlike the 32 bits of the learn result; 3101
    // fits.
    m.Write<std::uint16_t>(static_cast<std::uint16_t>(kSkill));
    Deliver(m);
    EXPECT_TRUE(window->IsOpen());
    EXPECT_EQ(window->GetSelectedSkill(), kSkill);
    EXPECT_EQ(bar->GetPointedGroup(), 3);
    // An open window stays open; a skill on no group points at none.
    XPacket other(6, 118);
    // 3999 has no row and is in no group. The window still selects it, and only the bar's pointer
    // falls back to -1.
    other.Write<std::uint16_t>(3999);
    Deliver(other);
    EXPECT_TRUE(window->IsOpen());
    EXPECT_EQ(window->GetSelectedSkill(), 3999u);
    EXPECT_EQ(bar->GetPointedGroup(), -1);
    // A body without its skill id changes nothing.
    XPacket cut(6, 118);
    // One byte where two are needed, so the id cannot be read; the log line below is the only
    // trace it leaves.
    cut.Write<std::uint8_t>(1);
    Deliver(cut);
    EXPECT_EQ(window->GetSelectedSkill(), 3999u);
    EXPECT_EQ(uitest::LogLinesWith("receive_eSUB_CMD_SKILL_SHOW : unreadable body").size(), 1u);
}

// The skill-slot item's request (6, 118) out: the next (6, 118) is its
// answer, the rows now open; the one after shows a skill again.
TEST_F(SkillLearnMessages, TheAnswerToTheSkillSlotItemOpensTheRowsAndTheNextMessageShowsASkill) {
    QuickSlotDialog_cl* bar = BindBar();
    ASSERT_NE(bar, nullptr);
    VScaleformMovieInstance* movie = UiMovie::CreateMovie("GUI\\skill.gfx");
    ASSERT_NE(movie, nullptr);
    ScaleformListener_cl::BindMovieValue(window, SkillDialog_cl::kValueName,
                                         UiMovie::AddClip(UiMovie::Root(movie), "SkillClass"));
    UiMovie::ClearJournal();
    // The two meanings of (6, 118) look alike on the wire. This mark alone makes the next one an
    // answer, whose number is a count of opened rows and not a skill id.
    window->MarkSlotOpeningAsked();
    XPacket opened(6, 118);
    opened.Write<std::uint16_t>(3);
    Deliver(opened);
    // The 3 is stored on the current set as its extension count.
    EXPECT_EQ(skills().GetSkillSet(skills().GetCurrentSkillSet())->extensionCount, 3);
    EXPECT_EQ(MovieCalls("SetCashSkillSlotOpenEffect").size(), 1u);
    EXPECT_EQ(MovieCalls("SetSkillEnabled"), std::vector<std::string>{"SetSkillEnabled(1)"});
    EXPECT_EQ(MovieCalls("SetDecDisabled"), std::vector<std::string>{"SetDecDisabled(1)"});
    EXPECT_FALSE(window->IsOpen()) << "no skill is shown";

    XPacket shown(6, 118);
    shown.Write<std::uint16_t>(static_cast<std::uint16_t>(kSkill));
    // The mark was used up by the first message, so this one selects a skill again.
    Deliver(shown);
    EXPECT_TRUE(window->IsOpen());
    EXPECT_EQ(window->GetSelectedSkill(), kSkill);
    // The journal was not cleared in between: the count of 1 still includes the first answer, and
    // a second opening would make it 2.
    EXPECT_EQ(MovieCalls("SetCashSkillSlotOpenEffect").size(), 1u);
}

// ---- quick-slot groups and page updates under the skill window ---------------------

class SkillWindowPages : public SkillLearnMessages {
protected:
    void SetUp() override {
        SkillLearnMessages::SetUp();
        TB_COMMON pages{};
        // The table value of 3 matches the three pages created below; the tests use pages 0 to 2.
        pages.key = 80001;
        pages.value = 3.0f;
        qmtest::LoadTableRows<TB_COMMON>({pages});
        for (int page = 0; page < 3; ++page) skills().CreateSkillPage(page);
        // Every test of this fixture begins with page 0 on the bar, so a group of page 2 appearing
        // there is a visible change.
        skills().ChangeSkillQuickSlotPage(0, false);
    }
    void TearDown() override {
        qmtest::LoadTableRows<TB_COMMON>({});
        SkillLearnMessages::TearDown();
    }
    // One group of page 2 (group 1) takes the skill.
    static XPacket GroupOnPageTwo() {
        XPacket m(6, 117);
        m.Write<std::uint8_t>(1);
        // Groups are numbered through all pages, six to a page: 2 * 6 + 1 = 13 is group 1 of page
        // 2. The four ids that follow fill its positions.
        m.Write<std::uint16_t>(2 * 6 + 1);
        for (std::uint32_t id : {kSkill, 0u, 0u, 0u}) m.Write<std::uint32_t>(id);
        return m;
    }
    static XPacket PageUpdate(const wchar_t* name, std::uint32_t messageId) {
        XPacket m(6, 86);
        m.Write<std::uint8_t>(0);
        const std::wstring text(name);
        // Bytes and not characters: "Main" has 4 characters and is announced as 8.
        m.Write<std::uint16_t>(static_cast<std::uint16_t>(2 * text.size()));  // the byte count
        // Each character goes out as 16 bits whatever the size of wchar_t, so that the text agrees
        // with the byte count above.
        for (wchar_t c : text) m.Write<std::uint16_t>(static_cast<std::uint16_t>(c));
        for (std::uint16_t id : {1, 11, 21, 0}) m.Write<std::uint16_t>(id);
        // 0 means that the update went through; another number refuses it.
        m.Write<std::uint32_t>(messageId);
        return m;
    }
};

TEST_F(SkillWindowPages, AVisibleSkillWindowKeepsItsPageOnTheBarAndRedraws) {
    window->Open(nullptr);
    // The window looks at page 2 while page 0 is the selected one. Only this difference shows
    // which of the two the bar follows.
    window->SetCurrentPage(2);
    Deliver(GroupOnPageTwo());
    EXPECT_EQ(skills().GetActiveGroupSkill(1, 0), static_cast<std::int32_t>(kSkill)) << "page 2 is on the bar";
    EXPECT_EQ(skills().GetCurrentSkillPage(), 0) << "the selected page stays";
    EXPECT_EQ(window->GetRefreshCount(), 1);
}

// The counterpart of the test above: the window has the same page but is not open, so its page
// must not count.
TEST_F(SkillWindowPages, WithoutAVisibleSkillWindowTheBarShowsTheCurrentPage) {
    window->SetCurrentPage(2);
    Deliver(GroupOnPageTwo());
    EXPECT_EQ(skills().GetActiveGroupSkill(1, 0), 0) << "page 0 stays on the bar";
    // The group is stored on its page even though the bar does not show that page.
    EXPECT_EQ(skills().FindSkillPage(2)->groups[1][0], static_cast<std::int32_t>(kSkill));
    EXPECT_EQ(window->GetRefreshCount(), 0);
}

// The skill list takes each skill's slot byte, counts the skill alarm again,
// marks itself loaded, and puts its current page on the bar unless the
// page-change lock holds the page.
TEST_F(SkillWindowPages, TheSkillListTakesSlotBytesAndItsPageUnlessThePageChangeLockHoldsIt) {
    TB_SKILL skill = *CTableManager::FindSkill(kSkill);
    skill.usageKind = 6;  // usage kind 6: its slot keeps a byte
    qmtest::LoadTableRows<TB_SKILL>({skill});
    QuickMenuDialog_cl* menu = FindInGameDialog<QuickMenuDialog_cl>();
    ASSERT_NE(menu, nullptr);
    // The page is the only thing that differs between the two lists, so the lock alone explains
    // the different outcome.
    auto list = [](std::uint8_t page) {
        STSkillListInfo info;
        info.listValues[0] = 10, info.listValues[1] = 3;
        // Divergence 4 and slot byte 5; the byte is kept because the row was given usage kind 6
        // above.
        info.learned.push_back({kSkill, 4, 5});
        info.pages.currentPage = page;
        XPacket m(6, 112);
        // EXPECT and not ASSERT: a fatal check returns without a value, which a function returning
        // the packet cannot do.
        EXPECT_TRUE(Wire::WriteRecord(m, info));
        return m;
    };
    skills().SetPageChangeLock(true);
    // A marker that a new count must overwrite.
    menu->SetAlarmCount(3, 99);
    // The flag must be off beforehand, or finding it set afterwards would say nothing about the
    // message.
    ASSERT_FALSE(scene.IsSkillListLoaded());
    Deliver(list(2));
    EXPECT_EQ(skills().GetCurrentSkillPage(), 0) << "the lock holds the page";
    EXPECT_EQ(skills().GetSkillSet(0)->divide[kSlot].extra, 5u) << "the slot byte is taken";
    EXPECT_NE(menu->GetAlarmCount(3), 99) << "the skill alarm is counted again";
    EXPECT_TRUE(scene.IsSkillListLoaded());

    skills().SetPageChangeLock(false);
    Deliver(list(2));
    EXPECT_EQ(skills().GetCurrentSkillPage(), 2);
}

TEST_F(SkillWindowPages, ASkillChangePutsTheWindowsPageOnTheBarAndFillsNoEmptyPosition) {
    Deliver(GroupOnPageTwo());  // page 2 holds the skill; the bar shows page 0
    ASSERT_EQ(skills().GetActiveGroupSkill(1, 0), 0);
    window->Open(nullptr);
    window->SetCurrentPage(2);
    XPacket m(6, 122);
    // The order is old skill, value flag, new skill, value and one more number. An old skill of 0
    // with flag 0 is a plain learning.
    for (std::uint32_t v : {0u, 0u, kSkill, 0u, 0u}) m.Write<std::uint32_t>(v);  // learned without an old skill
    m.Write<std::uint8_t>(0);
    m.Write<std::int16_t>(7);
    Deliver(m);
    EXPECT_EQ(skills().GetActiveGroupSkill(1, 0), static_cast<std::int32_t>(kSkill)) << "the window's page is on the bar";
    EXPECT_EQ(skills().GetCurrentSkillPage(), 0) << "a visible window keeps the selected page";
    // No old skill: no empty position of any page takes the new one.
    for (int page = 0; page < 3; ++page) {
        // Empty positions hold 0, and so does the old skill of this message. Replacing every match
        // of the old id would write the new skill into all empty positions, which this loop rules
        // out on each page.
        const auto* held = skills().FindSkillPage(page);
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(held->groups[0][0], 0) << "page " << page;
    }
    // The same seen from the other side: positions filled by mistake would show up here as several
    // changed groups.
    std::vector<STSkillQuickSlotEntry> changed;
    skills().CollectChangedSkillGroups(changed);
    EXPECT_LE(changed.size(), 1u) << "only the group the server set may count as changed";
}

TEST_F(SkillWindowPages, AVisibleSkillWindowLearnsWhetherItsPageUpdateWentThrough) {
    // Delivered while the window is closed, so the answers counted later start from 0.
    Deliver(PageUpdate(L"Hidden", 0));
    EXPECT_EQ(window->GetPageOpenedAnswers(), 0) << "a closed window is told nothing";
    window->Open(nullptr);
    Deliver(PageUpdate(L"Main", 0));
    EXPECT_EQ(window->GetPageOpenedAnswers(), 1);
    EXPECT_TRUE(window->GetLastPageOpened());
    EXPECT_EQ(skills().FindSkillPage(0)->name, L"Main");
    // The window is told of a refusal too, with the answer false, while the page keeps the name
    // "Main".
    Deliver(PageUpdate(L"Refused", 56010));
    EXPECT_EQ(window->GetPageOpenedAnswers(), 2);
    EXPECT_FALSE(window->GetLastPageOpened());
    EXPECT_EQ(skills().FindSkillPage(0)->name, L"Main");
}

// ---- active slots, slot values, cool-downs, forgetting ----------------------------------

TEST_F(SkillLearnMessages, ActiveSlotsReplaceTheirGroupAndIndicesPastTheBarAreIgnored) {
    // The body is the number of entries, then for each a group index and its four skill ids.
    XPacket m(6, 116);
    m.Write<std::uint8_t>(2);
    m.Write<std::uint16_t>(2);
    for (std::uint32_t id : {kSkill, 3102u, 0u, 3103u}) m.Write<std::uint32_t>(id);
    m.Write<std::uint16_t>(9);  // past the six groups
    // The ids are not 0, so if the entry were written into some valid group the loop at the end
    // would find it.
    for (std::uint32_t id : {1u, 1u, 1u, 1u}) m.Write<std::uint32_t>(id);
    Deliver(m);
    EXPECT_EQ(skills().GetActiveGroupSkill(2, 0), static_cast<std::int32_t>(kSkill));
    EXPECT_EQ(skills().GetActiveGroupSkill(2, 1), 3102);
    EXPECT_EQ(skills().GetActiveGroupSkill(2, 3), 3103);
    // Every group but 2 must still be empty, which also shows that index 9 was not wrapped round
    // into the bar.
    for (int g = 0; g < CMySkillList::kGroups; ++g)
        if (g != 2) EXPECT_EQ(skills().GetActiveGroupSkill(g, 0), 0) << g;
}

TEST_F(SkillLearnMessages, ASlotValueIsStoredAfterItsTimingAnswerAndTheWindowMarksTheSlot) {
    skills().RegisterSkill(0, kSkill);
    window->SetLearnRequested(true);
    XPacket m(6, 119);
    m.Write<std::uint32_t>(42);  // sequence
    m.Write<std::uint8_t>(3);
    // A tick other than 0, so the timing record has to be answered.
    m.Write<std::uint64_t>(6000);
    for (int i = 0; i < 5; ++i) m.Write<std::uint64_t>(0);
    m.Write<std::uint32_t>(60);
    m.Write<std::uint32_t>(0);
    m.Write<std::uint32_t>(kSkill);
    m.Write<std::uint32_t>(17);  // slot value
    m.Write<std::uint8_t>(0);    // form
    Deliver(m);
    EXPECT_EQ(TimingAnswers(), 1);
    // The slot value 17 replaces the divergence of the registered skill. The message names the
    // skill and not the slot; slot 6 follows from its divide row.
    EXPECT_EQ(skills().GetSkillSet(0)->divide[kSlot].divergence, 17u);
    // No mark number is sent with this message, and the window notes slot 6 with 0.
    EXPECT_EQ(window->GetLearnedMarks(), (std::vector<SkillDialog_cl::LearnedMark>{{kSlot, 0}}));
    EXPECT_FALSE(window->IsLearnRequested()) << "the sub-skill answer ends the window's wait";
}

// A battle-arena match fights on skill set 1: an open skill window closes and
// the set switches; a world change keeps it, until one leaves the battle
// room's maze (kind 10), which goes back to set 0.
TEST_F(SkillLearnMessages, AMadeMatchSwitchesToTheSecondSetAndLeavingTheRoomsMazeBack) {
    skills().CreateDefaultSkillPages();
    VScaleformMovieInstance* movie = UiMovie::CreateMovie("GUI\\skill.gfx");
    ASSERT_NE(movie, nullptr);
    // With its movie value bound the window counts as loaded, which the next check makes sure of
    // before it is opened.
    ScaleformListener_cl::BindMovieValue(window, "Skill", UiMovie::AddClip(UiMovie::Root(movie), "Skill"));
    ASSERT_TRUE(window->IsLoaded());
    window->Open(nullptr);
    ASSERT_TRUE(window->IsOpen());
    XPacket cut(51, 51);
    // The first number alone. The set must not switch before the whole body has been read.
    cut.Write<std::uint32_t>(1);
    Deliver(cut);
    EXPECT_TRUE(window->IsOpen()) << "an unreadable body changes nothing";
    EXPECT_EQ(skills().GetCurrentSkillSet(), 0);

    XPacket match(51, 51);
    for (std::uint32_t v : {1u, 2u}) match.Write<std::uint32_t>(v);
    match.Write<std::uint16_t>(0);
    match.Write<std::int16_t>(0);  // no entries
    Deliver(match);
    EXPECT_FALSE(window->IsOpen());
    EXPECT_EQ(skills().GetCurrentSkillSet(), 1);
    EXPECT_EQ(window->GetCurrentPage(), SkillDialog_cl::kSecondSetPage);

    TB_MAZE_INFO room{};
    room.key = 20710;
    room.mazeKind = 10;
    TB_MAZE_INFO arena = room;
    arena.key = 20712;
    arena.mazeKind = 12;
    // Two kinds side by side: only leaving kind 10 may switch the set back, and kind 12 is the
    // counterexample.
    qmtest::LoadTableRows<TB_MAZE_INFO>({room, arena});
    qmtest::ScopedWorldType world(0);
    g_pWorldResourceHandler->SetCurrentWorldId(10001);
    scene.ChangeWorld(20712, hkvVec3(0, 0, 0), 0.0f);
    EXPECT_EQ(skills().GetCurrentSkillSet(), 1) << "entering a maze keeps the set";
    EXPECT_EQ(window->GetCurrentPage(), SkillDialog_cl::kSecondSetPage);
    scene.ChangeWorld(10001, hkvVec3(0, 0, 0), 0.0f);
    EXPECT_EQ(skills().GetCurrentSkillSet(), 1) << "leaving a maze of kind 12 keeps the set";
    // The battle room is set up as the current world directly, not entered through a change, so
    // that the next change is the one that leaves it.
    g_pWorldResourceHandler->SetCurrentWorldId(20710);
    g_pWorldResourceHandler->SetWorldType(1);
    scene.ChangeWorld(10001, hkvVec3(0, 0, 0), 0.0f);
    EXPECT_EQ(skills().GetCurrentSkillSet(), 0);
    EXPECT_EQ(window->GetCurrentPage(), 0);
    qmtest::LoadTableRows<TB_MAZE_INFO>({});
    // The match's arena state goes, so that no later test finds the player matched.
    CBattleArenaManager::GetInstance().Release();
}

TEST_F(SkillLearnMessages, AForgottenSkillLeavesTheFormsAndTheActiveGroups) {
    // Learned in both forms, because the message carries no form: forgetting must reach each of
    // them.
    skills().RegisterSkill(0, kSkill);
    skills().RegisterSkill(1, kSkill);
    skills().SetActiveGroupSkill(4, 1, static_cast<std::int32_t>(kSkill));
    skills().SetActiveGroupSkill(4, 2, 3102);
    XPacket m(6, 99);
    m.Write<std::uint32_t>(kSkill);
    Deliver(m);
    EXPECT_EQ(skills().GetSkillSet(0)->divide[kSlot].level, 0);
    EXPECT_EQ(skills().GetSkillSet(1)->divide[kSlot].level, 0);
    // The position becomes 0 and the group does not close up, since 3102 is still found at
    // position 2.
    EXPECT_EQ(skills().GetActiveGroupSkill(4, 1), 0);
    EXPECT_EQ(skills().GetActiveGroupSkill(4, 2), 3102) << "the other skill of the group stays";
}

// The skill answers redraw an open window: the reset, the points and the
// forgetting its whole class-skill page, the change its slot then the page,
// the slot byte its slot's main skill. A closed window gets no movie call.
struct AnswerCase {
    const char* name;
    std::uint8_t sub;
    int pages;      // "ResetClassSkill" and "SetSkillList" calls
    int mainSkill;  // at least this many "SetMainSkillCount" calls for the slot
};
// Each case sends one answer to an open and then to a closed window, and the counts of its
// parameter say what the open one has to redraw.
class SkillAnswerRedraws : public SkillLearnMessages, public ::testing::WithParamInterface<AnswerCase> {
protected:
    // Builds the body that belongs to the sub number. The checks inside are not fatal because the
    // function must return a packet.
    XPacket Answer() const {
        XPacket m(6, GetParam().sub);
        switch (GetParam().sub) {
        case 114: {
            STTimed<STSkillListInfo> reset;
            reset.timing.serverStamp = 77;
            EXPECT_TRUE(Wire::WriteRecord(m, reset));
            m.Write<std::uint8_t>(0);
            break;
        }
        case 115:
            for (std::int16_t v : {10, 4, 6, 2}) m.Write<std::int16_t>(v);
            break;
        case 99:
            // Another skill than the registered one: the page is drawn anew even when the
            // forgotten skill was not learned.
            m.Write<std::uint32_t>(3102);
            break;
        case 122:
            // Flag 1 changes only the slot value, here to 23, so slot 6 has to be drawn in
            // addition to the page.
            for (std::uint32_t v : {0u, 1u, kSkill, 23u, 0u}) m.Write<std::uint32_t>(v);
            m.Write<std::uint8_t>(0);
            m.Write<std::int16_t>(4);
            break;
        case 106:
            m.Write<std::uint32_t>(kSkill);
            m.Write<std::uint8_t>(0);
            m.Write<std::uint8_t>(3);
            m.Write<std::uint32_t>(0);
            break;
        default: break;
        }
        return m;
    }
};

TEST_P(SkillAnswerRedraws, AnOpenWindowRedrawsAsTheAnswerSaysAClosedOneNotAtAll) {
    const AnswerCase& c = GetParam();
    TB_SKILL skill = *CTableManager::FindSkill(kSkill);
    skill.usageKind = 6;  // its slot keeps a byte
    qmtest::LoadTableRows<TB_SKILL>({skill});
    skills().ResetSkillSlots(3);
    skills().RegisterSkill(0, kSkill);
    VScaleformMovieInstance* movie = UiMovie::CreateMovie("GUI\\skill.gfx");
    ASSERT_NE(movie, nullptr);
    ScaleformListener_cl::BindMovieValue(window, "Skill", UiMovie::AddClip(UiMovie::Root(movie), "Skill"));
    ScaleformListener_cl::BindMovieValue(window, SkillDialog_cl::kValueName,
                                         UiMovie::AddClip(UiMovie::Root(movie), "ClassSkill"));
    ASSERT_TRUE(window->IsLoaded());
    // The comma belongs to the prefix, so slot 6 is not confused with a slot number that merely
    // begins with 6.
    const std::string slotPrefix = "SetMainSkillCount(" + std::to_string(kSlot) + ",";
    for (bool open : {true, false}) {
        SCOPED_TRACE(open ? "open" : "closed");
        if (open) window->Open(nullptr);
        else window->Close();
        ASSERT_EQ(window->IsVisible(), open);
        // Cleared after opening or closing, so that what the window draws on its own account is
        // not counted for the answer.
        UiMovie::ClearJournal();
        const int refreshes = window->GetRefreshCount();
        Deliver(Answer());
        const auto slotCalls = MovieCalls("SetMainSkillCount");
        const auto forSlot = std::count_if(slotCalls.begin(), slotCalls.end(),
                                           [&](const std::string& l) { return l.rfind(slotPrefix, 0) == 0; });
        EXPECT_EQ(MovieCalls("ResetClassSkill").size(), open ? static_cast<std::size_t>(c.pages) : 0u);
        EXPECT_EQ(MovieCalls("SetSkillList").size(), open ? static_cast<std::size_t>(c.pages) : 0u);
        // A lower bound, because redrawing a page may set the count of this slot once more.
        if (open) EXPECT_GE(forSlot, c.mainSkill);
        else EXPECT_EQ(forSlot, 0);
        EXPECT_EQ(window->GetRefreshCount(), refreshes) << "no bare slot refresh";
        // For the closed window the search is widened to any call on the class-skill clip, not
        // just the three functions counted above.
        if (!open) {
            const auto lines = UiMovie::JournalLines({UiMovie::EntryKind::Invoke});
            const auto skillCalls = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
                return l.find("ClassSkill.") != std::string::npos;
            });
            EXPECT_EQ(skillCalls, 0) << "a closed window gets no movie call";
        }
    }
}
// The slot byte is the one answer without a page redraw. The skill change asks for both, its slot
// and the page.
INSTANTIATE_TEST_SUITE_P(Answers, SkillAnswerRedraws,
                         ::testing::Values(AnswerCase{"Reset", 114, 1, 0}, AnswerCase{"Points", 115, 1, 0},
                                           AnswerCase{"Forget", 99, 1, 0}, AnswerCase{"Change", 122, 1, 1},
                                           AnswerCase{"SlotByte", 106, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkillLearnMessages, ACoolDownResetEndsTheRunningSkillCoolDownsOnlyWithItsFlag) {
    TB_SKILL cooled{};
    cooled.key = 3105;
    cooled.coolTimeMs = 8000;  // cool time, ms
    cooled.coolGroup = 3105;
    qmtest::LoadTableRows<TB_SKILL>({cooled});
    // Starts the cool-down directly in the skill list; the check after it makes sure that there is
    // something to end.
    skills().StartCoolTimeMs(CTableManager::FindSkill(3105), 8000);
    ASSERT_GT(skills().GetRemainingCoolTime(3105), 0.0f);
    XPacket off(6, 100);
    // Flag 0 with an empty list; the running 8 seconds have to go on.
    off.Write<std::uint8_t>(0);
    off.Write<std::uint32_t>(0);
    Deliver(off);
    EXPECT_GT(skills().GetRemainingCoolTime(3105), 0.0f);
    XPacket on(6, 100);
    on.Write<std::uint8_t>(1);
    // The number of skill ids that follow, here one: 3105.
    on.Write<std::uint32_t>(1);
    on.Write<std::uint32_t>(3105);
    Deliver(on);
    EXPECT_EQ(skills().GetRemainingCoolTime(3105), 0.0f);
}

TEST_F(SkillLearnMessages, ASkillChangeLearnsTheNewSkillAndTakesTheServersPoints) {
    // One builder for the three forms of the change: learning, setting a value and unlearning
    // differ only in which arguments are 0.
    auto change = [](std::uint32_t oldSkill, std::uint32_t flag, std::uint32_t newSkill, std::uint32_t value,
                     std::int16_t available) {
        XPacket m(6, 122);
        for (std::uint32_t v : {oldSkill, flag, newSkill, value, 0u}) m.Write<std::uint32_t>(v);
        m.Write<std::uint8_t>(0);  // form
        m.Write<std::int16_t>(available);
        return m;
    };
    // The open window marks the changed slot.
    window->Open(nullptr);
    ASSERT_TRUE(window->IsVisible());
    // Flag 0 with a new skill learns it. The 7 points are the server's own number and are stored
    // as sent, not computed from a cost.
    Deliver(change(0, 0, kSkill, 0, 7));
    EXPECT_EQ(skills().GetSkillSet(0)->divide[kSlot].level, 1);
    EXPECT_EQ(skills().GetAvailablePoints(0), 7);
    EXPECT_EQ(window->GetLearnedMarks(), (std::vector<SkillDialog_cl::LearnedMark>{{kSlot, 0}}));
    // The value flag: only the slot value.
    Deliver(change(0, 1, kSkill, 23, 6));
    EXPECT_EQ(skills().GetSkillSet(0)->divide[kSlot].divergence, 23u);
    EXPECT_EQ(skills().GetAvailablePoints(0), 6);
    // No new skill: the old one is unlearned.
    Deliver(change(kSkill, 0, 0, 0, 8));
    EXPECT_EQ(skills().GetSkillSet(0)->divide[kSlot].level, 0);
    // A body without its points applies nothing.
    XPacket cut(6, 122);
    // The body stops after 21 of its 23 bytes. It names the skill that was just unlearned, so
    // applying even its first part would bring the level back to 1.
    for (std::uint32_t v : {0u, 0u, kSkill, 0u, 0u}) cut.Write<std::uint32_t>(v);
    cut.Write<std::uint8_t>(0);
    Deliver(cut);
    EXPECT_EQ(skills().GetSkillSet(0)->divide[kSlot].level, 0);
    EXPECT_EQ(skills().GetAvailablePoints(0), 8);
}

}  // namespace
}  // namespace skilllearntest

}  // namespace skill_learn_messages_test

// Key events of the local player: the refusals every state shares, the
// press, double-press and release rules, and the actions they start.
#include <gtest/gtest.h>

#include "GamePlugin/CDebugLog.h"
#include "Manager/COptionManager.h"
#include "Manager/OptionNeighbours.h"
#include "EvadeSkillRows.h"
#include "MyPlayerFixture.h"
#include "System/CKeyboardBuffer.h"

namespace regtest::my_player_input_test {
namespace {

using Call = CMyPlayer::ActionCall;

// The player state each refusal case sets up.
struct RefusalCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table capture nothing and work only through
    // the two arguments.
    void (*setUp)(CMyPlayer& me, RecordingWorld& world);
};

class CommonRefusal : public MyPlayerTest, public ::testing::WithParamInterface<RefusalCase> {};

// Each case makes twelve calls on one player with no reset in between, so the refusal has to last
// through presses (0), releases (1) and double presses (2).
TEST_P(CommonRefusal, EveryKeyIsRefusedAndNothingChanges) {
    GetParam().setUp(*me, m_world);
    for (int action : {CKeyOption::Jump, CKeyOption::DefaultAttack, CKeyOption::AutoRun, CKeyOption::Up}) {
        for (int state : {0, 1, 2}) EXPECT_EQ(Input(action, state), 0) << action << " " << state;
    }
    EXPECT_TRUE(Actions().empty());
    // The loop presses AutoRun just once. An accepted press would therefore leave the flag set
    // here, where a second one would have switched it off again.
    EXPECT_FALSE(me->IsAutoRun());
}

// The first five cases put the player itself into a state; the last leaves the player alone and
// changes the camera mode that the fake world reports.
INSTANTIATE_TEST_SUITE_P(
    States, CommonRefusal,
    ::testing::Values(
        RefusalCase{"input_locked", [](CMyPlayer& me, RecordingWorld&) { me.AddInputLock(CMyPlayer::eInputLock_Modal); }},
        RefusalCase{"gesture", [](CMyPlayer& me, RecordingWorld&) { me.SetGestureActive(true); }},
        RefusalCase{"furniture", [](CMyPlayer& me, RecordingWorld&) { me.SetFurnitureObjectID(5); }},
        RefusalCase{"door", [](CMyPlayer& me, RecordingWorld&) { me.SetUsingDoor(1); }},
        RefusalCase{"cursor_lock", [](CMyPlayer& me, RecordingWorld&) { me.SetCursorModeLock(true); }},
        RefusalCase{"camera_mode_3", [](CMyPlayer&, RecordingWorld& w) { w.cameraMode = 3; }}),
    [](const auto& info) { return std::string(info.param.name); });

// A result of 1 does not mean that an action began: Jump and DefaultAttack start one on a press,
// yet here they leave the journal empty.
TEST_F(MyPlayerTest, StateThreeGivesOneAndChangesNothing) {
    for (int action : {CKeyOption::Jump, CKeyOption::DefaultAttack, CKeyOption::AutoRun, CKeyOption::Up})
        EXPECT_EQ(Input(action, CMyPlayer::eKeyState_DoubleRelease), 1);
    EXPECT_TRUE(Actions().empty());
    EXPECT_FALSE(me->IsAutoRun());
}

// Press rules: key, player set-up, result and the action journal.
struct PressCase {
    const char* name;
    int action;
    int state;
    // Null leaves the player as the fixture built it.
    void (*setUp)(CMyPlayer& me);
    int result;
    // The expected journal in order; an empty list demands that no action was recorded, whatever
    // the result is.
    std::vector<Call> calls;
};

class PressRule : public MyPlayerTest, public ::testing::WithParamInterface<PressCase> {};

// Result and journal are checked apart because they can disagree. A Jump press gives 1 and
// ActionJump on the ground state of the fixture, 0 and no call while a gauge runs, and 1 with no
// call on public transport.
TEST_P(PressRule, ResultAndAction) {
    const PressCase& c = GetParam();
    if (c.setUp) c.setUp(*me);
    EXPECT_EQ(Input(c.action, c.state), c.result);
    std::vector<Call> calls = Actions();
    // Keys are recorded by code: compare the names and the non-key values.
    ASSERT_EQ(calls.size(), c.calls.size());
    // The size check above ends the test on a mismatch, so both lists can be indexed together
    // here.
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].name, c.calls[i].name);
        // The table gives these two by name alone. Other calls must match in full, so
        // pickup_release_cancels also checks the value 1 of CancelInteraction.
        if (calls[i].name != "ActionAttack" && calls[i].name != "ActionDashStep") {
            EXPECT_EQ(calls[i], c.calls[i]);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PressRule,
    ::testing::Values(
        PressCase{"jump", CKeyOption::Jump, 0, nullptr, 1, {{"ActionJump"}}},
        PressCase{"pickup", CKeyOption::PickupItem, 0, nullptr, 1, {{"ActionPickup"}}},
        PressCase{"attack", CKeyOption::DefaultAttack, 0, nullptr, 1, {{"ActionAttack"}}},
        // While an interaction gauge runs no key press acts.
        PressCase{"gauge_jump", CKeyOption::Jump, 0, [](CMyPlayer& me) { me.SetEventObject(2.0f, 30, false); }, 0, {}},
        PressCase{"gauge_attack", CKeyOption::DefaultAttack, 0,
                  [](CMyPlayer& me) { me.SetEventObject(2.0f, 30, false); }, 0, {}},
        PressCase{"attack_refused", CKeyOption::DefaultAttack, 0,
                  [](CMyPlayer& me) { me.SetEnableAttackInputProcess(false); }, 0, {}},
        PressCase{"transport_jump", CKeyOption::Jump, 0, [](CMyPlayer& me) { me.SetOnPublicTransport(true); }, 1, {}},
        PressCase{"transport_release", CKeyOption::Jump, 1, [](CMyPlayer& me) { me.SetOnPublicTransport(true); }, 0,
                  {}},
        PressCase{"transport_double", CKeyOption::Up, 2, [](CMyPlayer& me) { me.SetOnPublicTransport(true); }, 0, {}},
        PressCase{"double_up_dash_steps", CKeyOption::Up, 2, nullptr, 1, {{"ActionDashStep"}}},
        PressCase{"pickup_release_cancels", CKeyOption::PickupItem, 1, nullptr, 1, {{"CancelInteraction", 1}}},
        PressCase{"unbound_key", CKeyOption::Trade, 0, nullptr, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Two presses with no release between them switch the flag on and off, so the toggle depends on
// presses alone.
TEST_F(MyPlayerTest, AutoRunToggles) {
    EXPECT_EQ(Input(CKeyOption::AutoRun, 0), 1);
    EXPECT_TRUE(me->IsAutoRun());
    EXPECT_EQ(Input(CKeyOption::AutoRun, 0), 1);
    EXPECT_FALSE(me->IsAutoRun());
}

TEST_F(MyPlayerTest, RefusedAttacksWriteTheirLogLines) {
    me->SetEnableAttackInputProcess(false);
    EXPECT_EQ(Input(CKeyOption::SpecialAttack, 0), 0);
    EXPECT_EQ(LogLinesWith("Can't attack>> GetEnableAttackInputProcess is false").size(), 1u);
    // Attack input is allowed again first, so that the second refusal can come only from the
    // dragged item.
    me->SetEnableAttackInputProcess(true);
    m_world.dragging = true;
    EXPECT_EQ(Input(CKeyOption::DefaultAttack, 0), 0);
    EXPECT_EQ(LogLinesWith("Can't attack>> DraggingItem").size(), 1u);
    EXPECT_TRUE(Actions().empty());
}

// The deadline is inclusive. With a deadline of 10.0, a press at 10.0 is recorded with 1 after the
// key code, and a press at 10.001 with 0.
TEST_F(MyPlayerTest, DefaultAttackAtTheComboDeadlineContinuesAndATickLaterStartsAnew) {
    // The timer is set directly instead of through Frame, so no entity pass runs and the press
    // happens at exactly the chosen time.
    m_pTimer->SetTime(10.0f);
    me->SetComboInputDeadline(10.0f);
    EXPECT_EQ(Input(CKeyOption::DefaultAttack, 0), 1);
    m_pTimer->SetTime(10.001f);
    EXPECT_EQ(Input(CKeyOption::DefaultAttack, 0), 1);
    const auto calls = Actions();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], (Call{"ActionAttack", Key(CKeyOption::DefaultAttack), 1, 0}));
    EXPECT_EQ(calls[1], (Call{"ActionAttack", Key(CKeyOption::DefaultAttack), 0, 0}));
}

// A quick-slot window that is open and unlocked.
class OpenQuickSlot : public IOptionQuickSlot {
public:
    bool IsLocked() const override { return false; }
};

// The block includes its own tick: blocked until 5000, a press at tick 5000 gives 0 and one at
// 5001 gives 1. The last press, at tick 1, would be refused if 5000 were still compared.
TEST_F(MyPlayerTest, SkillsAreRefusedAtTheBlockTickAndAllowedOneTickLater) {
    OpenQuickSlot quickSlot;
    // The neighbour record keeps a pointer to a local object, so it is set back to null before the
    // test returns. The checks in between are EXPECT, which carry on after a failure, so that last
    // line is still reached.
    GetOptionNeighbours().quickSlot = &quickSlot;
    CMyPlayer::SetTickCountForTest(5000);
    me->BlockSkillInputUntil(5000);
    const int slot1 = Key(CKeyOption::UseSkill1);
    EXPECT_EQ(me->InputProcess(slot1, 0), 0);
    EXPECT_EQ(LogLinesWith("Can't attack>> GetEnableSkillAndAkashicInputProcess is false").size(), 1u);
    CMyPlayer::SetTickCountForTest(5001);
    EXPECT_EQ(me->InputProcess(slot1, 0), 1);
    // One call only: the refused press at tick 5000 left nothing in the journal.
    EXPECT_EQ(Actions(), (std::vector<Call>{{"ActionSkill", 0}}));
    // The block is over: the next tick is no longer compared.
    CMyPlayer::SetTickCountForTest(1);
    EXPECT_EQ(me->InputProcess(slot1, 0), 1);
    GetOptionNeighbours().quickSlot = nullptr;
}

// Double press of a movement key: evade only with "EvadeFromMoveKey" on, in
// the battle pose, in an entered world that is no town.
struct DoubleCase {
    const char* name;
    bool evadeOption;
    bool battle;
    int mapType;
    const char* action;
};

class DoublePress : public MyPlayerTest, public ::testing::WithParamInterface<DoubleCase> {};

// Either outcome returns 1, so only the name in the journal tells an evade from a dash step.
TEST_P(DoublePress, EvadeOrDashStep) {
    const DoubleCase& c = GetParam();
    // No need to restore this at the end, since the fixture's TearDown replaces the whole control
    // record.
    COptionManager::GetInstance().m_Control.evadeFromMoveKey = c.evadeOption;
    // Given in every case, so that a dash step follows from the option, the pose or the map and
    // not from a lack of evade skills.
    GiveEvadeSkills(*me);
    me->SetStanceState(c.battle ? 1 : 0);
    m_world.mapType = c.mapType;
    EXPECT_EQ(Input(CKeyOption::Left, 2), 1);
    const auto calls = Actions();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].name, c.action);
    // Only an evade remembers its key; after a dash step the evade key stays 0.
    EXPECT_EQ(me->GetEvadeKey(), calls[0].name == std::string("ActionEvade") ? Key(CKeyOption::Left) : 0);
    // Releasing the evade key forgets it.
    Input(CKeyOption::Left, 1);
    EXPECT_EQ(me->GetEvadeKey(), 0);
    RemoveEvadeSkills();
}

// The option_on case meets every condition. Each of the others breaks exactly one of them, so a
// failing case points at the condition that is misjudged.
INSTANTIATE_TEST_SUITE_P(Options, DoublePress,
                         ::testing::Values(DoubleCase{"option_off", false, true, 0, "ActionDashStep"},
                                           DoubleCase{"option_on", true, true, 0, "ActionEvade"},
                                           DoubleCase{"no_battle_pose", true, false, 0, "ActionDashStep"},
                                           DoubleCase{"town", true, true, 6, "ActionDashStep"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without hint time the navi key comes back unchanged. With it, page index 2 gives the key of
// UseSkill1 + 2, and index 9 gives 176, the key that GetSkillSlotKey returns for slot 7 in
// DefaultKeyBindings. Keys other than the navi key pass through even while the hint runs.
TEST_F(MyPlayerTest, NaviSkillBecomesTheSuggestedSlotKeyWhileTheHintRuns) {
    const int navi = Key(CKeyOption::NaviSkill);
    EXPECT_EQ(me->ApplySkillNaviKey(navi), navi);
    me->SetSkillNaviKeyTime(2.0f);
    me->SetSkillPageIndex(2);
    EXPECT_EQ(me->ApplySkillNaviKey(navi), Key(CKeyOption::UseSkill1 + 2));
    me->SetSkillPageIndex(9);
    EXPECT_EQ(me->ApplySkillNaviKey(navi), 176);
    EXPECT_EQ(me->ApplySkillNaviKey(Key(CKeyOption::Jump)), Key(CKeyOption::Jump));
}

// Up is flag 1, down 2 and left 4. W then S gives 2 and not 3, because opposite keys exclude each
// other, while A lies on the other axis and adds up to 2 | 4 = 6. The keys go through the engine
// callbacks here, since Input would bypass the keyboard buffer.
TEST_F(MyPlayerTest, HeldKeysGiveTheMoveFlagsWithTheLaterPressedWinning) {
    KeyDown(kW);
    EXPECT_EQ(me->GetMoveKeyFlags(), 1);
    // The clock has to move between the two presses, or neither would be the later one.
    m_pTimer->SetTime(0.5f);
    KeyDown(kS);
    EXPECT_EQ(me->GetMoveKeyFlags(), 2);
    KeyDown(kA);
    EXPECT_EQ(me->GetMoveKeyFlags(), 2 | 4);
    EXPECT_TRUE(me->IsMoveKeyHeld());
    KeyUp(kW);
    KeyUp(kS);
    KeyUp(kA);
    EXPECT_EQ(me->GetMoveKeyFlags(), 0);
    EXPECT_FALSE(me->IsMoveKeyHeld());
}

// Reads the live record that SetUp has reset, so a change to the built-in bindings shows up here.
TEST_F(MyPlayerTest, DefaultKeyBindings) {
    const CKeyOption& keys = COptionManager::GetInstance().m_Key;
    // Key codes are engine keys plus 127: W is 87, which gives 214.
    EXPECT_EQ(keys.GetKey(CKeyOption::Up), 214);
    EXPECT_EQ(keys.GetKey(CKeyOption::DefaultAttack), 100);
    EXPECT_EQ(keys.GetKey(CKeyOption::SetTarget), CKeyOption::kNoKey);
    EXPECT_EQ(keys.GetModifier(CKeyOption::MazeRetry), CKeyOption::kModifier);
    // The slot lookup is checked in both directions, from key to slot here and from slot to key
    // below.
    EXPECT_EQ(keys.GetSkillSlotOfKey(178), 2);
    EXPECT_EQ(keys.GetSkillSlotKey(7), 176);
    EXPECT_TRUE(keys.IsAttackKey(101));
    // An unbound action yields kNoKey, so it must not count as an attack key.
    EXPECT_FALSE(keys.IsAttackKey(CKeyOption::kNoKey));
    // Action numbers outside the table, such as -1 and 82, give kNoKey like an unbound action, so
    // callers need not check the range first.
    EXPECT_EQ(keys.GetKey(-1), CKeyOption::kNoKey);
    EXPECT_EQ(keys.GetKey(82), CKeyOption::kNoKey);
    // A new record binds nothing.
    EXPECT_EQ(CKeyOption().GetKey(CKeyOption::Up), CKeyOption::kNoKey);
}

}  // namespace
}  // namespace regtest::my_player_input_test

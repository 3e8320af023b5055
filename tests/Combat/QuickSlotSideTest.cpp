// The quick-slot bar's displays beside its slots over the movie journal: the
// break slot (stage from the break gauge, usability, the map and lock rules,
// polling, the unlock hint), passive icons and their expiry, the posture
// display of class 5, the key names, the battle look and the full redraw's
// side steps.
#include "Combat/QuickSlotFixture.h"

#include <algorithm>

#include "GamePlugin/CDebugLog.h"
#include "Manager/CKeyOption.h"
#include "Manager/COptionManager.h"
#include "Table/Rows/TB_BUFF.h"
#include "Table/Rows/TB_SKILL.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Framework/UIManager.h"

namespace quick_slot_side_test {

namespace {

using qmtest::SkillRow;

// The row is value-initialised, so fields not set here are zero. The icon is given without an
// extension: "Break1" here reaches the movie as "Break1.png", which is what the expected calls
// spell out.
TB_SKILL_SCRIPT Script(std::uint16_t key, const wchar_t* icon) {
    TB_SKILL_SCRIPT r{};
    r.key = key;
    r.iconName = icon;
    return r;
}

// A break skill of a stage: kind 5, the row's level is the stage, paid from
// the break gauge (cost kind 4).
TB_SKILL BreakRow(std::uint32_t id, std::uint8_t stage, std::uint32_t cost, std::uint16_t script) {
    // The 4000 ms set here come back as the first argument of BreakSkillCoolStart in the cool-down
    // test, and the costs 10, 20 and 30 passed in by the fixture are the thresholds that the gauge
    // values of the tests are chosen around.
    TB_SKILL r = SkillRow({.id = id, .coolMs = 4000, .costKind = 4, .cost = cost, .kind = 5, .script = script});
    r.level = stage;
    return r;
}

TB_UI_STRING Text(std::uint32_t key, const wchar_t* text) {
    TB_UI_STRING r{};
    r.key = key;
    r.text = text;
    return r;
}

class QuickSlotSide : public qmtest::QuickSlotTest {
protected:
    void SetUp() override {
        // The base fixture goes first because the steps below already work on its skill list.
        // Tests that need other rows load their own table afterwards, in place of this one.
        QuickSlotTest::SetUp();
        qmtest::LoadTableRows<TB_SKILL_SCRIPT>(
            {Script(1, L"Break1"), Script(2, L"Break2"), Script(3, L"Break3"), Script(4, L"Passive")});
        // Skills 11 to 13 differ only in what a passive icon needs: 11 has a cool-down time and an
        // icon script, 12 lacks the script and 13 lacks the time.
        qmtest::LoadTableRows<TB_SKILL>({BreakRow(501, 1, 10, 1), BreakRow(502, 2, 20, 2), BreakRow(503, 3, 30, 3),
                                         SkillRow({.id = 11, .coolMs = 3000, .script = 4}),
                                         SkillRow({.id = 12, .coolMs = 3000}),
                                         SkillRow({.id = 13, .script = 4})});
        ClassFormSkillSet* set = list().GetSkillSet(list().GetCurrentSkillSet());
        // The loop below writes through this pointer, so a missing set must end the setup. A fatal
        // failure in SetUp also keeps the test body from running.
        ASSERT_NE(set, nullptr);
        // The index in basicAttack is the stage minus one: entry 0 holds 501 (stage 1) and entry 2
        // holds 503 (stage 3). Tests take a stage away by zeroing its entry.
        for (int i = 0; i < 3; ++i) set->basicAttack[i].skillId = 501 + i;
    }
    void TearDown() override {
        // Some tests load their own texts. Emptying the table here keeps those rows from reaching
        // the next test; the skill and script tables need no such step because SetUp loads them
        // anew.
        qmtest::LoadTableRows<TB_UI_STRING>({});
        QuickSlotTest::TearDown();
    }
    // Sets the player's own gauge (current value 16) and then reports the same number to the bar.
    // The journal is cleared in between, so a test sees only what UpdateBreakSkill sends, and
    // calls from earlier steps are gone as well.
    void Gauge(int value) {
        player().SetCurrentValue(16, static_cast<float>(value));
        UiMovie::ClearJournal();
        m_quick->UpdateBreakSkill(value);
    }
    // Keeps the journal's order, so comparing the result also checks the order of the calls. Only
    // names that start with one of the two prefixes pass; OpenBreakUnlock and CloseBreakUnlock do
    // not and are checked separately through Calls.
    std::vector<std::string> BreakCalls() const {
        std::vector<std::string> out;
        for (const std::string& c : CallsOn("QuickSlot"))
            if (c.rfind("SetBreak", 0) == 0 || c.rfind("BreakSkill", 0) == 0) out.push_back(c);
        return out;
    }
    using Calls_t = std::vector<std::string>;
};

TEST_F(QuickSlotSide, TheBreakSlotShowsTheStageTheGaugePays) {
    // The cases run in this order on one bar, and each builds on the state the one before it left.
    // 36 sends only the gauge because 35 already put skill 503 on the slot, and 6 is quiet because
    // 5 already switched it off. Moving or removing a case changes what the later ones send.
    const struct {
        const char* name;
        int gauge;
        Calls_t sent;
    } cases[] = {
        {"stage 3 paid", 35,
         {"SetBreakGage(35)", "SetBreakSkillIcon(L\"Break3.png\")", "BreakSkillEnabled(true)", "SetBreakSkillState(3)"}},
        {"the same skill again: only the gauge", 36, {"SetBreakGage(36)"}},
        {"stage 3 not paid: stage 1, although stage 2 would be", 25,
         {"SetBreakGage(25)", "SetBreakSkillIcon(L\"Break1.png\")", "BreakSkillEnabled(true)", "SetBreakSkillState(1)"}},
        {"stage 1 not paid: off, stage 1's icon stays", 5,
         {"SetBreakGage(5)", "SetBreakSkillState(0)", "SetBreakSkillIcon(L\"Break1.png\")"}},
        {"still off: only the gauge", 6, {"SetBreakGage(6)"}},
    };
    for (const auto& c : cases) {
        Gauge(c.gauge);
        EXPECT_EQ(BreakCalls(), c.sent) << c.name;
    }
    // 0 means the state was worked out and the slot is off. That differs from -1, the value seen
    // in the map and lock test, where no state has been worked out yet.
    EXPECT_EQ(m_quick->GetBreakSkillState(), 0);
}

TEST_F(QuickSlotSide, WithoutStageThreeTheSecondStageIsTriedAndNoStageSwitchesTheSlotOff) {
    // Without a stage 3 skill the choice changes: 25 covers stage 2's cost of 20, so stage 2 is
    // shown. With stage 3 present but unpaid, the same 25 falls back to stage 1, as the test above
    // shows.
    list().GetSkillSet(list().GetCurrentSkillSet())->basicAttack[2].skillId = 0;
    Gauge(25);
    EXPECT_EQ(BreakCalls(), (Calls_t{"SetBreakGage(25)", "SetBreakSkillIcon(L\"Break2.png\")", "BreakSkillEnabled(true)",
                                     "SetBreakSkillState(2)"}));
    // With no skill in any stage there is no icon to fall back to, so the slot is also disabled.
    // An unpaid stage 1 sends state 0 and its icon, but no BreakSkillEnabled(false).
    for (SkillSlotRecord& r : list().GetSkillSet(list().GetCurrentSkillSet())->basicAttack) r.skillId = 0;
    Gauge(25);
    EXPECT_EQ(BreakCalls(), (Calls_t{"SetBreakGage(25)", "SetBreakSkillState(0)", "BreakSkillEnabled(false)"}));
}

TEST_F(QuickSlotSide, ArenaMapsAndTheWorldLockSendOnlyTheGauge) {
    const struct {
        const char* name;
        int mapType;  // 0: outside a maze
        bool locked;
    } cases[] = {
        {"map type 10", 10, false},
        {"map type 5", 5, false},
        {"map type 11", 11, false},
        {"world lock", 0, true},
    };
    for (const auto& c : cases) {
        // In the lock case the map type is 0, so the player counts as outside a maze and the lock
        // alone has to hold the slot back.
        g_bInMaze = c.mapType != 0;
        g_nCurrentMazeKind = c.mapType;
        player().SetBreakSkillLocked(c.locked);
        // 35 would pay stage 3, so it is the map type or the lock, not a low gauge, that keeps the
        // icon and state calls away.
        Gauge(35);
        EXPECT_EQ(BreakCalls(), (Calls_t{"SetBreakGage(35)"})) << c.name;
        // The state stays at its starting -1 through the whole loop because none of the cases gets
        // as far as choosing a stage.
        EXPECT_EQ(m_quick->GetBreakSkillState(), -1) << c.name;
    }
    player().SetBreakSkillLocked(false);
}

TEST_F(QuickSlotSide, PollingSwitchesTheSlotOnOnlyAfterTheFirstGaugeValue) {
    // The value is changed on the player only, without telling the bar, so only the polling in
    // Update could notice it.
    player().SetCurrentValue(16, 15.0f);
    UiMovie::ClearJournal();
    m_quick->Update(0.05f);
    EXPECT_TRUE(BreakCalls().empty()) << "the state is not known before the first gauge value";

    // This first reported value is too low for stage 1 (5 against 10), which moves the state from
    // unknown to off. Polling works from that state.
    Gauge(5);
    // The gauge rises to 15 behind the bar's back. Update finds that this pays stage 1 but not
    // stage 3, and sends the same calls as a reported value would, gauge included.
    player().SetCurrentValue(16, 15.0f);
    UiMovie::ClearJournal();
    m_quick->Update(0.05f);
    EXPECT_EQ(BreakCalls(), (Calls_t{"SetBreakGage(15)", "SetBreakSkillIcon(L\"Break1.png\")", "BreakSkillEnabled(true)",
                                     "SetBreakSkillState(1)"}));
    UiMovie::ClearJournal();
    m_quick->Update(0.05f);
    EXPECT_TRUE(BreakCalls().empty()) << "polling runs only while the slot is off";
}

TEST_F(QuickSlotSide, TheUnlockHintNamesTheBreakKeyAndClosesWhenTheSlotGoesOff) {
    qmtest::LoadTableRows<TB_UI_STRING>({Text(5053, L"Second break")});
    CKeyOption& keys = COptionManager::GetInstance().m_Key;
    // The key options belong to a singleton that outlives the test, so the old binding is kept and
    // put back at the end.
    const int oldKey = keys.GetKey(CKeyOption::BreakSkill), oldModifier = keys.GetModifier(CKeyOption::BreakSkill);
    // Key 159 with the modifier is shown as "c+Space", the name the hint has to carry.
    keys.SetBinding(CKeyOption::BreakSkill, 159, CKeyOption::kModifier);

    m_quick->ShowBreakUnlock(502);
    EXPECT_TRUE(Calls("OpenBreakUnlock").empty()) << "no option window: no hint";
    auto* options = new QuickSlotDialog_cl;  // any window under the option window's index
    ASSERT_TRUE(m_panel->SetInGameUI(41, options));
    m_quick->ShowBreakUnlock(502);
    EXPECT_EQ(Calls("OpenBreakUnlock"), (Calls_t{"OpenBreakUnlock(0, L\"c+Space\", L\"Second break\")"}));
    EXPECT_TRUE(m_quick->IsBreakUnlockShown());

    // The slot must be on before it can go off: 35 shows stage 3, then 5 pays nothing. Gauge
    // clears the journal, so the single close call found below comes from the second step.
    Gauge(35);
    Gauge(5);
    EXPECT_EQ(Calls("CloseBreakUnlock"), (Calls_t{"CloseBreakUnlock(0)"}));
    // The journal is not cleared before this call, so a count that stays at 1 proves that hiding a
    // closed hint sends nothing.
    m_quick->HideBreakUnlock();
    EXPECT_EQ(Calls("CloseBreakUnlock").size(), 1u) << "closed once";
    keys.SetBinding(CKeyOption::BreakSkill, oldKey, oldModifier);
}

// The break key uses the break skill the gauge pays, and its use takes the
// unlock hint away; another skill's use leaves the hint up.
TEST_F(QuickSlotSide, UsingTheBreakSkillClosesTheUnlockHint) {
    TB_SKILL third = BreakRow(503, 3, 30, 3);
    // The table is loaded again so that the two skills used below, 503 and 12, have an animation
    // name; the rows from SetUp set none.
    third.phaseAnims[0] = L"Break";
    TB_SKILL other = SkillRow({.id = 12, .coolMs = 3000, .startAnim = L"Other"});
    qmtest::LoadTableRows<TB_SKILL>({BreakRow(501, 1, 10, 1), BreakRow(502, 2, 20, 2), third, other});
    ASSERT_TRUE(m_panel->SetInGameUI(41, new QuickSlotDialog_cl));  // the hint needs the option window
    // The item lives on the test's stack while the player belongs to the fixture. The slot is
    // therefore emptied at the end, before the item goes out of scope.
    CItem weapon{5};
    player().GetEquip()->SetEquipItem(0, &weapon);
    player().SetMotion(CMoverEx::MOTION_STAND, true, 1);
    player().SetCurrentValue(16, 35.0f);
    // The pending skill is static, not part of this test's player, so a value from elsewhere could
    // otherwise carry over into the uses below.
    CMyPlayer::SetPendingSkill(0);

    m_quick->ShowBreakUnlock(503);
    ASSERT_TRUE(m_quick->IsBreakUnlockShown());
    UiMovie::ClearJournal();
    // The result 0 shows that skill 12 was really used. Without that check, a refused use would
    // leave the hint up too and the next line would prove nothing.
    EXPECT_EQ(player().UseSkill(12, false, -1, true), 0);
    EXPECT_TRUE(Calls("CloseBreakUnlock").empty()) << "not a break skill";
    // Skill 12 is ended and the pending entry cleared so that neither stands in the way of the
    // break skill that follows.
    player().EndSkill();
    CMyPlayer::SetPendingSkill(0);

    const int key = COptionManager::GetInstance().m_Key.GetKey(CKeyOption::BreakSkill);
    // The use goes in through the bound key, with no skill id given. The gauge of 35 has to lead
    // to 503, which costs 30.
    player().InputProcess(key, CMyPlayer::eKeyState_Press);
    EXPECT_EQ(player().GetCurSkillRow(), 503) << "the stage the gauge pays";
    EXPECT_EQ(Calls("CloseBreakUnlock"), (Calls_t{"CloseBreakUnlock(0)"}));
    EXPECT_FALSE(m_quick->IsBreakUnlockShown());
    player().GetEquip()->SetEquipItem(0, nullptr);
}

TEST_F(QuickSlotSide, TheBreakSweepFollowsTheBreakSkillsGroupCoolDown) {
    list().StartCoolTime(CTableManager::FindSkill(502), 0, false);
    EXPECT_EQ(Calls("BreakSkillCoolStart"), (Calls_t{"BreakSkillCoolStart(4000, 0)"}));
    // The clock starts at 100 and counts seconds, so the 4000 ms end at 104. At 104.5 they are
    // over, and the refresh sends a reset instead of a new sweep.
    m_timer.Set(104.5f);
    UiMovie::ClearJournal();
    m_quick->RefreshBreakSkillCoolTime(502);
    m_quick->RefreshBreakSkillCoolTime(11);  // not a break skill: nothing
    EXPECT_EQ(CallsOn("QuickSlot"), (Calls_t{"BreakSkillCoolReset()"}));
}

TEST_F(QuickSlotSide, PassiveIconsComeOnceAndGoWhenTheirTimeHasPassed) {
    // Four calls leave one icon: the second is dropped because 11 is already shown, and 12 and 13
    // each lack something an icon needs.
    m_quick->AddPassive(11, 3000);
    m_quick->AddPassive(11, 3000);
    m_quick->AddPassive(12, 3000);  // no script row
    m_quick->AddPassive(13, 3000);  // no cool-down time
    EXPECT_EQ(CallsOn("OnPassive"), (Calls_t{"AddPassive(11, L\"Passive.png\", 3000, 0)"}));

    // 3000 ms from 100 end at 103. The icon is still there at 102.9 and goes at exactly 103.0, so
    // the end time itself counts as passed. The removal happens in Update, not when the clock
    // moves.
    m_timer.Set(102.9f);
    UiMovie::ClearJournal();
    m_quick->Update(0.05f);
    EXPECT_TRUE(CallsOn("OnPassive").empty());
    m_timer.Set(103.0f);
    m_quick->Update(0.05f);
    EXPECT_EQ(CallsOn("OnPassive"), (Calls_t{"RemovePassive(11)"}));
    EXPECT_FALSE(m_quick->HasPassive(11));

    // An expired passive can be added again. Clearing then empties the movie with one ClearPassive
    // call, without a RemovePassive for the icon.
    m_quick->AddPassive(11, 3000);
    UiMovie::ClearJournal();
    m_quick->ClearPassives();
    EXPECT_EQ(CallsOn("OnPassive"), (Calls_t{"ClearPassive()"}));
    EXPECT_FALSE(m_quick->HasPassive(11));
}

TEST_F(QuickSlotSide, ThePostureDisplayBelongsToClassFive) {
    // The class limits only showing. Hiding is sent for another class too, so a display left over
    // from class 5 can still be taken away.
    const struct {
        const char* name;
        int playerClass;
        bool visible;
        Calls_t sent;
    } cases[] = {
        {"other class, shown: nothing", 1, true, {}},
        {"other class, hidden: sent", 1, false, {"SetPostureVisible(false)"}},
        {"class 5, shown", 5, true, {"SetPostureVisible(true)"}},
    };
    for (const auto& c : cases) {
        player().SetClass(c.playerClass);
        UiMovie::ClearJournal();
        m_quick->SetPostureVisible(c.visible);
        EXPECT_EQ(Calls("SetPostureVisible"), c.sent) << c.name;
    }
    SetGroup(0, {11});
    UiMovie::ClearJournal();
    // The player is still of class 5 from the loop's last case, which is why the posture type is
    // sent here.
    m_quick->SetPosture(1);
    EXPECT_EQ(Calls("SetPostureType"), (Calls_t{"SetPostureType(1)"}));
    // A posture change sends a conversion mark for all six groups, although only group 0 was given
    // a skill.
    EXPECT_EQ(Calls("SetChangeAttitudeConversion").size(), 6u);
    player().SetClass(1);
    UiMovie::ClearJournal();
    m_quick->SetPosture(1);
    EXPECT_TRUE(Calls("SetPostureType").empty());
}

// A skill whose row carries the posture-conversion flag.
TB_SKILL PostureRow(std::uint32_t id, std::uint8_t flag) {
    TB_SKILL r = SkillRow({.id = id, .script = 4});
    r.postureConversion = flag;
    return r;
}

TEST_F(QuickSlotSide, ThePostureConversionMarkFollowsTheFlagAndThePlayersPosture) {
    // The mark is 0 for a skill that does not convert, otherwise the player's form plus one: skill
    // 21 gives 1 in form 0 and 2 in form 1. The flag only has to be non-zero, so 7 in row 23 works
    // like 1.
    qmtest::LoadTableRows<TB_SKILL>({PostureRow(21, 1), PostureRow(22, 0), PostureRow(23, 7)});
    const struct {
        const char* name;
        std::int32_t skill;
        int form;
        bool withPlayer;
        const char* mark;
    } cases[] = {
        {"flag, first posture", 21, 0, true, "SetChangeAttitudeConversion(2, 1)"},
        {"flag, second posture", 21, 1, true, "SetChangeAttitudeConversion(2, 2)"},
        {"any non-zero flag counts", 23, 1, true, "SetChangeAttitudeConversion(2, 2)"},
        {"flag 0", 22, 1, true, "SetChangeAttitudeConversion(2, 0)"},
        {"no tb_Skill row", 99, 1, true, "SetChangeAttitudeConversion(2, 0)"},
        {"no local player", 21, 1, false, "SetChangeAttitudeConversion(2, 0)"},
    };
    // The case without a player destroys the fixture's player, and nothing creates a new one. It
    // has to stay last, since the other cases set the form on that player.
    for (const auto& c : cases) {
        if (c.withPlayer)
            player().SetFormState(c.form);
        else
            m_player.reset();  // the last case
        UiMovie::ClearJournal();
        m_quick->ShowGroupSkill(2, c.skill);
        EXPECT_EQ(Calls("SetChangeAttitudeConversion"), (Calls_t{c.mark})) << c.name;
    }
}

TEST_F(QuickSlotSide, TheCombatTypeMarksFollowThePlayersValueAndTheSkillsFlag) {
    TB_SKILL changing{};
    changing.key = 41;
    changing.combatTypeFlag = 1;
    TB_SKILL plain{};
    plain.key = 42;
    qmtest::LoadTableRows<TB_SKILL>({changing, plain});
    m_quick->ShowGroupSkill(1, 41);
    m_quick->ShowGroupSkill(3, 42);
    // This first Update settles the bar's starting state, so that the calls checked later come
    // only from the changes made to the player's value.
    m_quick->Update(0.05f);
    UiMovie::ClearJournal();
    // The value rises: only the group whose shown skill has the flag is marked, once.
    player().SetCombatTypeValue(2.0f);
    m_quick->Update(0.05f);
    EXPECT_EQ(Calls("HotkeySetChangeCombatType"), (Calls_t{"HotkeySetChangeCombatType(1, true)"}));
    UiMovie::ClearJournal();
    // The value is still 2, but the mark was already sent. Update reports changes and does not
    // repeat the current state on each poll.
    m_quick->Update(0.05f);
    EXPECT_TRUE(Calls("HotkeySetChangeCombatType").empty()) << "nothing changed";
    // The value falls back to 0: the mark goes.
    player().SetCombatTypeValue(0.0f);
    m_quick->Update(0.05f);
    EXPECT_EQ(Calls("HotkeySetChangeCombatType"), (Calls_t{"HotkeySetChangeCombatType(1, false)"}));
}

// A buff of effect type 36 with the value 1 on the local player marks the
// bar's skills of further type 1 while it lasts.
TEST_F(QuickSlotSide, AType36BuffOfTheLocalPlayerMarksTheDesireSkillsWhileItLasts) {
    TB_SKILL desire{};
    desire.key = 31;
    desire.furtherType = 1;
    qmtest::LoadTableRows<TB_SKILL>({desire});
    TB_BUFF buff{};
    buff.key = 3600;
    buff.effectKind = 36;
    buff.effectValueMs = 10000;
    buff.statValue1 = 1;
    // The copy differs from the first buff only in its key and statValue1, so the value 2 must be
    // the reason why nothing is sent for it.
    TB_BUFF other = buff;
    other.key = 3601;
    other.statValue1 = 2;  // another bit: the bar is not told
    qmtest::LoadTableRows<TB_BUFF>({buff, other});
    m_quick->ShowGroupSkill(2, 31);
    UiMovie::ClearJournal();
    player().SetBuffStatus(3601, 0, 1);
    EXPECT_TRUE(Calls("SetHotKeyDesireBuff").empty());
    // The mark arrives without a call to Update: setting or clearing the buff tells the bar
    // directly, unlike the combat type marks, which wait for the next poll.
    player().SetBuffStatus(3600, 0, 1);
    EXPECT_EQ(Calls("SetHotKeyDesireBuff"), (Calls_t{"SetHotKeyDesireBuff(2, true)"}));
    UiMovie::ClearJournal();
    player().ClearBuffStatus(3600, 0, 0);
    EXPECT_EQ(Calls("SetHotKeyDesireBuff"), (Calls_t{"SetHotKeyDesireBuff(2, false)"}));
}

TEST_F(QuickSlotSide, APostureChangeMarksOnlyTheGroupsWhoseFirstSkillConverts) {
    qmtest::LoadTableRows<TB_SKILL>({PostureRow(21, 1), PostureRow(22, 0)});
    SetGroup(0, {21});
    SetGroup(1, {22});
    SetGroup(3, {0, 21});  // only row 0 of a group counts
    SetGroup(4, {99});     // no row
    // Both postures are tried because the mark for group 0 is the posture plus one. The other
    // groups get 0 both times: skill 22 has no flag, group 3 has an empty first row, 99 has no
    // table row, and groups 2 and 5 were given nothing.
    for (int posture : {0, 1}) {
        UiMovie::ClearJournal();
        m_quick->SetPosture(posture);
        const std::string first = "SetChangeAttitudeConversion(0, " + std::to_string(posture + 1) + ")";
        EXPECT_EQ(Calls("SetChangeAttitudeConversion"),
                  (Calls_t{first, "SetChangeAttitudeConversion(1, 0)", "SetChangeAttitudeConversion(2, 0)",
                           "SetChangeAttitudeConversion(3, 0)", "SetChangeAttitudeConversion(4, 0)",
                           "SetChangeAttitudeConversion(5, 0)"}))
            << posture;
    }
}

TEST_F(QuickSlotSide, KeyNamesListTheSkillItemCardAndBreakKeys) {
    qmtest::LoadTableRows<TB_UI_STRING>({Text(7007, L"Helper"), Text(7018, L"Recall"), Text(7020, L"Toggle")});
    CKeyOption& keys = COptionManager::GetInstance().m_Key;
    CKeyOption saved;
    // The test rebinds sixteen keys of the shared options, so it copies the whole set and restores
    // it at the end instead of saving single bindings.
    saved.CopyFrom(keys);
    for (int i = 0; i < 6; ++i) keys.SetBinding(CKeyOption::UseSkill1 + i, 176 + i, CKeyOption::kNoKey);
    for (int i = 0; i < 4; ++i) keys.SetBinding(CKeyOption::UseItem1 + i, 148 + i, CKeyOption::kNoKey);
    // The last round gives the fifth card key 159, the code the break key gets below. The next
    // line replaces it with 127, so that key has an empty name.
    for (int i = 0; i < 5; ++i) keys.SetBinding(CKeyOption::UseAkashic1 + i, 155 + i, CKeyOption::kNoKey);
    keys.SetBinding(CKeyOption::UseAkashic1 + 4, 127, CKeyOption::kNoKey);  // unbound: empty
    keys.SetBinding(CKeyOption::BreakSkill, 159, CKeyOption::kModifier);
    m_quick->SetHotKeyName();
    // The order of the nineteen arguments is fixed: six skill keys, four item keys, five card
    // keys, the texts 7007 and 7018, the break key, then text 7020. An unbound key still takes its
    // place as an empty string, so the names behind it do not shift.
    EXPECT_EQ(Calls("SetHotKeyName"),
              (Calls_t{"SetHotKeyName(L\"1\", L\"2\", L\"3\", L\"4\", L\"5\", L\"6\", L\"Insert\", L\"Delete\", "
                       "L\"Home\", L\"End\", L\"Up\", L\"Down\", L\"Left\", L\"Right\", L\"\", L\"Helper\", "
                       "L\"Recall\", L\"c+Space\", L\"Toggle\")"}));
    keys.CopyFrom(saved);
}

TEST_F(QuickSlotSide, TheBattleLookNeedsAMazeOutsideTownsAndTheBattleStance) {
    // The first case meets all three conditions and each of the others breaks just one. When the
    // look is off, SetMode(false) is still sent, so an earlier battle look does not stay up.
    const struct {
        const char* name;
        bool inMaze;
        int mapType;
        bool stance;
        Calls_t sent;
    } cases[] = {
        {"maze, battle stance", true, 1, true, {"SetMode(true)"}},
        {"town maze", true, 6, true, {"SetMode(false)"}},
        {"district", false, 1, true, {"SetMode(false)"}},
        {"normal stance", true, 1, false, {"SetMode(false)"}},
    };
    for (const auto& c : cases) {
        g_bInMaze = c.inMaze;
        g_nCurrentMazeKind = c.mapType;
        player().SetStanceState(c.stance ? 1 : 0);
        UiMovie::ClearJournal();
        m_quick->UpdateBattleMode();
        EXPECT_EQ(Calls("SetMode"), c.sent) << c.name;
    }
    UiMovie::ClearJournal();
    // The toggle also redraws the battle look. It is false here because the loop's last case left
    // the player in the normal stance.
    m_quick->SetHotKeyUseToggle(true);
    EXPECT_EQ(CallsOn("QuickSlot"), (Calls_t{"SetHotKeyToggleUI(true)", "SetMode(false)"}));
}

TEST_F(QuickSlotSide, AStanceChangeOfTheLocalPlayerRedrawsTheBattleLook) {
    g_bInMaze = 1;
    g_nCurrentMazeKind = 1;
    player().SetStanceState(0);
    // ChangeBattlePose is not handed the bar, so the panel has to be registered under its class
    // name for the change to reach it. It is unregistered afterwards so that no pointer to this
    // test's panel stays behind.
    UIManager::RegisterPanel(InGamePanel_cl::kClassName, m_panel.GetPtr());
    UiMovie::ClearJournal();
    player().ChangeBattlePose(true, false);
    EXPECT_EQ(Calls("SetMode"), (Calls_t{"SetMode(true)"}));
    UIManager::UnregisterPanel(InGamePanel_cl::kClassName);
}

TEST_F(QuickSlotSide, WithoutALocalPlayerTheBattleLookIsLoggedAndTheRedrawStopsInAMaze) {
    m_player.reset();
    // Emptying the log first ties the message found below to this call of UpdateBattleMode.
    CDebugLog::ClearAll();
    UiMovie::ClearJournal();
    m_quick->UpdateBattleMode();
    EXPECT_TRUE(Calls("SetMode").empty());
    const auto lines = CDebugLog::GetHistory();
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& l) {
                               return l.find("QuickSlotDialog_cl::UpdateBattleMode() - MyPlayer NULL!!") !=
                                      std::string::npos;
                           }),
              lines.end());

    g_bInMaze = 1;
    g_nCurrentMazeKind = 1;
    UiMovie::ClearJournal();
    // Without a player the redraw in a maze still gets as far as the key names, then ends early.
    // The two checks below mark the steps on either side of that stop.
    m_quick->RefreshAllSlots();
    EXPECT_FALSE(Calls("SetHotKeyName").empty());
    EXPECT_TRUE(Calls("HotKeyChainCoolTimeAll").empty()) << "the redraw stops before the chain cool-downs";
}

TEST_F(QuickSlotSide, TheFullRedrawDrawsTheSideDisplaysInOrder) {
    player().SetClass(5);
    player().SetFormState(1);
    // 35 pays stage 3, so the redraw has a break skill to show and its icon and enable calls open
    // the expected order.
    player().SetCurrentValue(16, 35.0f);
    g_bInMaze = 1;
    g_nCurrentMazeKind = 7;  // the posture display is hidden in this map type
    m_quick->ShowBreakUnlock(501);  // no option window: stays closed
    UiMovie::ClearJournal();
    m_quick->RefreshAllSlots();
    Calls_t side;
    for (const std::string& c : CallsOn("QuickSlot"))
        for (const char* f : {"BreakSkillEnabled", "SetBreakSkillIcon", "SetDecDisabled", "SetMode", "SetHotKeyName",
                              "SetPostureVisible", "SetPostureType", "HotKeyChainCoolTimeAll"})
            if (c.rfind(f, 0) == 0) side.push_back(f);
    EXPECT_EQ(side, (Calls_t{"SetBreakSkillIcon", "BreakSkillEnabled", "SetDecDisabled", "SetMode", "SetHotKeyName",
                             "SetPostureVisible", "SetPostureType", "HotKeyChainCoolTimeAll"}));
    EXPECT_EQ(Calls("SetPostureVisible"), (Calls_t{"SetPostureVisible(false)"}));
    // The type is sent even though the display was just hidden, and it carries the player's form,
    // 1.
    EXPECT_EQ(Calls("SetPostureType"), (Calls_t{"SetPostureType(1)"}));

    // In an arena map the break slot is switched off.
    g_nCurrentMazeKind = 5;
    UiMovie::ClearJournal();
    m_quick->RefreshAllSlots();
    // The redraw differs from a gauge report in such a map: it disables the slot, while
    // UpdateBreakSkill sends only the gauge and leaves the slot as it is.
    EXPECT_EQ(BreakCalls(), (Calls_t{"BreakSkillEnabled(false)"}));
}

TEST_F(QuickSlotSide, UpgradingToABreakSkillShowsItOnTheBreakSlot) {
    SetGroup(0, {11});
    UiMovie::ClearJournal();
    // The new skill takes the old one's place in the group, and because 503 is a break skill the
    // break slot is drawn too. That sends only the icon and the enable call, with no gauge or
    // state.
    m_quick->ReplaceSkill(11, 503);
    EXPECT_EQ(BreakCalls(), (Calls_t{"SetBreakSkillIcon(L\"Break3.png\")", "BreakSkillEnabled(true)"}));
    EXPECT_EQ(list().m_ActiveGroups[0][0], 503);
}

}  // namespace

namespace {

TEST_F(QuickSlotSide, ASkillTheCurrentMotionCannotTakeIsGreyed) {
    TB_SKILL airOnly = SkillRow({.id = 21});
    airOnly.hitReactionKind = 1;  // hit-reaction kind 1: only while airborne
    // Skill 22 has no hit-reaction kind and serves as the counterpart: under the same motion it
    // must get state 0 while 21 gets state 1.
    qmtest::LoadTableRows<TB_SKILL>({airOnly, SkillRow({.id = 22})});
    SetGroup(0, {21});
    SetGroup(1, {22});
    UiMovie::ClearJournal();
    m_quick->Update(0.05f);
    const auto states = Calls("SetHotKeyState");
    // The two calls are searched for instead of comparing the whole list, because Update may send
    // states for other groups as well.
    EXPECT_NE(std::find(states.begin(), states.end(), "SetHotKeyState(0, 1)"), states.end());
    EXPECT_NE(std::find(states.begin(), states.end(), "SetHotKeyState(1, 0)"), states.end());
}

}  // namespace

}  // namespace quick_slot_side_test

// The chain navigation's own drawing over the movie journal: the key text and
// the combat-type mark of each entry, the per-frame marks of the running
// chain's rows, the movie's end of its time run and the basic attack's
// automatic skill.
#include <algorithm>
#include <string>
#include <vector>

#include "Combat/QuickSlotFixture.h"
#include "Combat/SkillLookups.h"
#include "Manager/CKeyOption.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UiMovie/VScaleformManager.h"

// The skill list's chain position as the chain would have moved it.
struct CMySkillListAccess {
    // Writes the position and leaves the group as it is, so a test that needs a running chain
    // calls RunChain before this.
    static void SetNaviPosition(CMySkillList& list, int position) { list.m_iNaviPosition = position; }
};

namespace {

// Derives the icon name from the marked text: L"Bb" gives the icon L"IconBb". The fields not named
// here stay zero or empty through the {}.
TB_SKILL_SCRIPT NaviScriptRow(std::uint16_t key, const wchar_t* name) {
    TB_SKILL_SCRIPT r{};
    r.key = key;
    r.markedText = name;
    r.iconName = std::wstring(L"Icon") + name;
    return r;
}

// Gives the tests four skills, 11 to 14, named "Aa" to "Dd", a reset set of key bindings and an
// empty movie journal.
class SkillNavi : public qmtest::QuickSlotTest {
protected:
    void SetUp() override {
        QuickSlotTest::SetUp();
        // 11 and 13 change the combat type, 12 and 14 do not.
        std::vector<TB_SKILL> rows;
        for (std::uint32_t id : {11u, 12u, 13u, 14u}) {
            // The script key is the id minus 10, which ties each skill to its name: 11 reads
            // script row 1, "Aa", and 13 reads row 3, "Cc".
            TB_SKILL row = qmtest::SkillRow({.id = id, .script = static_cast<std::uint16_t>(id - 10)});
            // The remainder sets the flag from the id: 11 and 13 get 1, 12 and 14 get 0.
            row.combatTypeFlag = id % 2;
            rows.push_back(row);
        }
        qmtest::LoadTableRows<TB_SKILL>(rows);
        qmtest::LoadTableRows<TB_SKILL_SCRIPT>(
            {NaviScriptRow(1, L"Aa"), NaviScriptRow(2, L"Bb"), NaviScriptRow(3, L"Cc"), NaviScriptRow(4, L"Dd")});
        // The copy has to be taken before Reset, or TearDown would put back the reset bindings
        // instead of those the test found.
        savedKeys = COptionManager::GetInstance().m_Key;
        COptionManager::GetInstance().m_Key.Reset();
        // Cleared last, so that nothing the set-up sent to the movie is counted by a test that
        // reads the journal.
        UiMovie::ClearJournal();
    }
    void TearDown() override {
        // The bindings as the test found them (an empty set would leave the
        // next test's keys unbound).
        COptionManager::GetInstance().m_Key = savedKeys;
        QuickSlotTest::TearDown();
    }
    CKeyOption savedKeys;
    // Starts the chain of the given group without any key press. The tests end it by passing -1 to
    // the same setter.
    void RunChain(int group) { list().SetSkillNaviGroupForTest(group); }
    // Asks for the key text at the time of the call, so the result follows the bindings in force
    // then.
    static std::wstring NaviKey() { return COptionManager::GetInstance().GetKeyText(CKeyOption::NaviSkill); }
    // Puts a wide text into the form in which the journal prints a string argument, with the L and
    // the quotes: Bb becomes L"Bb". Nothing inside the text is escaped.
    static std::string Quoted(const std::wstring& text) { return "L\"" + UIManager::WideToString(text.c_str()) + "\""; }
};

// The load group mask is there from construction, while the window rule flag appears with Create.
// The last check shows that the fixture's own panel has already been through Create.
TEST_F(SkillNavi, CreateAddsWindowRuleOne) {
    VSmartPtr<SkillNaviUI_cl> navi = new SkillNaviUI_cl;
    EXPECT_EQ(navi->GetWindowRuleFlags(), 0u);
    EXPECT_EQ(navi->GetLoadGroupMask(), 0x8u);
    navi->Create();
    EXPECT_EQ(navi->GetWindowRuleFlags(), 1u);
    EXPECT_STREQ(navi->GetRootValueName(), "SkillNavi");
    // The panel creates the one it holds.
    EXPECT_EQ(m_navi->GetWindowRuleFlags(), 1u);
}

// An entry is marked when the player's combat-type value is above zero and the row of the previous
// skill carries the flag. The table breaks one of the two conditions at a time.
TEST_F(SkillNavi, AnEntryGoesOutAfterTheNaviKeysNameWithItsMark) {
    ASSERT_FALSE(NaviKey().empty());
    struct Case {
        const char* name;
        float value;
        std::int32_t previous;
        bool marked;
    };
    // With value 1, skill 11 (flag 1) gives true and 12 (flag 0) gives false. Skill 13 is flagged,
    // but -1 is not above zero. Skill 99 has no row, which counts as no flag and not as an error.
    const Case cases[] = {
        {"value_up_flagged", 1.0f, 11, true},
        {"value_up_unflagged", 1.0f, 12, false},
        {"value_zero_flagged", 0.0f, 11, false},
        {"value_negative_flagged", -1.0f, 13, false},
        {"no_row", 1.0f, 99, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiMovie::ClearJournal();
        player().SetCombatTypeValue(c.value);
        m_navi->AddNaviEntry(L"Bb", L"IconBb.png", 3000, c.previous);
        // Comparing the whole list also checks the order, key text before entry, and that the
        // movie gets no further call.
        EXPECT_EQ(CallsOn("SkillNavi"),
                  (std::vector<std::string>{"SetKeyText(" + Quoted(NaviKey()) + ")",
                                            std::string("AddSkillNavi(L\"Bb\", L\"IconBb.png\", 3000, ") +
                                                (c.marked ? "true" : "false") + ")"}));
    }
    // A rebound key is named as it stands now.
    COptionManager::GetInstance().m_Key.SetBinding(CKeyOption::NaviSkill, 176, 0);
    UiMovie::ClearJournal();
    m_navi->AddNaviEntry(L"Bb", L"IconBb.png", 3000, 12);
    // Stops the test here if nothing was sent, because the next line reads element 0.
    ASSERT_FALSE(Calls("SetKeyText").empty());
    EXPECT_EQ(Calls("SetKeyText")[0], "SetKeyText(" + Quoted(COptionManager::GetInstance().GetKeyText(CKeyOption::NaviSkill)) + ")");
}

TEST_F(SkillNavi, ALongIconPathGoesOutWhole) {
    // The path is 21 + 80 + 4 = 105 characters long, so a cut at a 100-character buffer would show
    // in the comparison.
    const std::wstring icon = L"Data/UI/Icons/Skills/" + std::wstring(80, L'x') + L".png";
    m_navi->AddNaviEntry(L"Bb", icon, 1000, 12);
    ASSERT_EQ(Calls("AddSkillNavi").size(), 1u);
    EXPECT_EQ(Calls("AddSkillNavi")[0], "AddSkillNavi(L\"Bb\", " + Quoted(icon) + ", 1000, false)");
}

// The mark goes by skill id. Rows 0 and 2 hold the entry's skill 11 and are marked; row 3 holds
// 13, which is flagged too but is not the entry's skill.
TEST_F(SkillNavi, EveryRowHoldingTheEntrysSkillTakesItsMark) {
    SetGroup(0, {11, 12, 11, 13});
    RunChain(0);
    player().SetCombatTypeValue(1.0f);
    m_navi->AddNaviEntry(L"Bb", L"IconBb.png", 3000, 11);
    EXPECT_TRUE(m_navi->GetCombatTypeMark(0));
    EXPECT_FALSE(m_navi->GetCombatTypeMark(1));
    EXPECT_TRUE(m_navi->GetCombatTypeMark(2));
    EXPECT_FALSE(m_navi->GetCombatTypeMark(3));
    // Without a running chain the entry goes out and no row is marked.
    list().SetSkillNaviGroupForTest(-1);
    // With value 0 this entry works out as unmarked. Had it still reached the rows, row 0 would
    // turn false, so the true below shows they were left alone.
    player().SetCombatTypeValue(0.0f);
    m_navi->AddNaviEntry(L"Bb", L"IconBb.png", 3000, 11);
    EXPECT_TRUE(m_navi->GetCombatTypeMark(0)) << "the marks stay as they were";
}

// Update has to send a row when its mark differs from what the value now calls for, and to stay
// quiet otherwise. Skills 12 and 14 carry no flag and do not appear in either direction.
TEST_F(SkillNavi, ARisingCombatTypeValueMarksEachFlaggedRowOnce) {
    SetGroup(0, {11, 12, 13, 14});
    RunChain(0);
    m_navi->Update(0.016f);
    EXPECT_TRUE(Calls("SetChangeCombatType").empty()) << "value 0: nothing changes";
    player().SetCombatTypeValue(1.0f);
    m_navi->Update(0.016f);
    EXPECT_EQ(Calls("SetChangeCombatType"), (std::vector<std::string>{"SetChangeCombatType(L\"Aa\", true)",
                                                                      "SetChangeCombatType(L\"Cc\", true)"}));
    UiMovie::ClearJournal();
    // The marks were stored by the update before, so these five frames find no difference to send.
    for (int i = 0; i < 5; ++i) m_navi->Update(0.016f);
    EXPECT_TRUE(Calls("SetChangeCombatType").empty()) << "nothing more while the value stays";
    player().SetCombatTypeValue(0.0f);
    m_navi->Update(0.016f);
    EXPECT_EQ(Calls("SetChangeCombatType"), (std::vector<std::string>{"SetChangeCombatType(L\"Aa\", false)",
                                                                      "SetChangeCombatType(L\"Cc\", false)"}));
    // No chain: the marks are not looked at.
    list().SetSkillNaviGroupForTest(-1);
    // The value rises again, which would send both flagged rows if a chain were running.
    player().SetCombatTypeValue(1.0f);
    UiMovie::ClearJournal();
    m_navi->Update(0.016f);
    EXPECT_TRUE(Calls("SetChangeCombatType").empty());
}

// SetChangeCombatType marks just the first row of a name, as the next test shows. With two rows of
// one skill the second mark must therefore be set as well, or that row would look changed in every
// frame and be sent again.
TEST_F(SkillNavi, TwoRowsOfOneSkillAreSentOnceEachAndThenSettle) {
    SetGroup(1, {13, 13, 12, 0});
    RunChain(1);
    // A value of 2 counts like 1 does: what matters is that it is above zero.
    player().SetCombatTypeValue(2.0f);
    m_navi->Update(0.016f);
    EXPECT_EQ(Calls("SetChangeCombatType"), (std::vector<std::string>{"SetChangeCombatType(L\"Cc\", true)",
                                                                      "SetChangeCombatType(L\"Cc\", true)"}));
    EXPECT_TRUE(m_navi->GetCombatTypeMark(0));
    EXPECT_TRUE(m_navi->GetCombatTypeMark(1));
    UiMovie::ClearJournal();
    m_navi->Update(0.016f);
    EXPECT_TRUE(Calls("SetChangeCombatType").empty()) << "the second row is not sent every frame";
}

// The rows are named Bb, Cc, Cc, Dd. L"cC" matches row 1 and the search ends there, so row 2 stays
// unmarked although it has the same name.
TEST_F(SkillNavi, ANameMarksTheFirstRowOfThatNameWithoutCase) {
    SetGroup(0, {12, 13, 13, 14});
    RunChain(0);
    m_navi->SetChangeCombatType(L"cC", true);
    // The movie receives the name as the caller wrote it, not in the spelling of the table.
    EXPECT_EQ(Calls("SetChangeCombatType"), (std::vector<std::string>{"SetChangeCombatType(L\"cC\", true)"}));
    EXPECT_FALSE(m_navi->GetCombatTypeMark(0));
    EXPECT_TRUE(m_navi->GetCombatTypeMark(1));
    EXPECT_FALSE(m_navi->GetCombatTypeMark(2));
    // A name no row holds is sent and marks nothing.
    m_navi->SetChangeCombatType(L"Zz", true);
    // The journal was not cleared in between, so the count of 2 is the first call plus this one.
    EXPECT_EQ(Calls("SetChangeCombatType").size(), 2u);
    EXPECT_FALSE(m_navi->GetCombatTypeMark(0));
    EXPECT_FALSE(m_navi->GetCombatTypeMark(3));
}

TEST_F(SkillNavi, TheMoviesTimeRunEndsTheChainOnlyAtTheLastStep) {
    SetGroup(0, {11, 12, 13, 14});
    // The handler is looked up by name in the callback table and run through its thunk, so the
    // registered name and argument signature are tested along with what it does.
    const auto table = SkillNaviUI_cl::CallbackTable();
    const auto row = std::find_if(table.begin(), table.end(),
                                  [](const UICallbackEntry& e) { return std::string(e.name) == "RunTimeSkillNaviComplete"; });
    // Without this stop a missing entry would make the next line read through the end iterator.
    ASSERT_NE(row, table.end());
    ASSERT_TRUE(IsValidUICallbackSignature(row->args));
    const auto complete = [&] {
        VOnExternalInterfaceCall call(&VOnExternalInterfaceCall::OnExternalInterfaceCallback, m_movie,
                                      "RunTimeSkillNaviComplete", nullptr, 0);
        EXPECT_EQ(row->thunk(m_navi, *row, &call), nullptr);
    };
    // The four rows have positions 0 to 3. At 1 and 2 the chain still has steps to come, so the
    // callback must leave group and position as they are and must not clear the movie.
    for (int position : {1, 2}) {
        SCOPED_TRACE(position);
        RunChain(0);
        CMySkillListAccess::SetNaviPosition(list(), position);
        UiMovie::ClearJournal();
        complete();
        EXPECT_EQ(list().GetSkillNaviGroup(), 0);
        EXPECT_EQ(list().GetSkillNaviPosition(), position);
        EXPECT_TRUE(Calls("AllClearSkillNavi").empty());
    }
    // Group 0 is still running from the last turn of the loop. Position 3 is the last step, so the
    // same callback now resets group and position to -1.
    CMySkillListAccess::SetNaviPosition(list(), 3);
    complete();
    EXPECT_EQ(list().GetSkillNaviGroup(), -1);
    EXPECT_EQ(list().GetSkillNaviPosition(), -1);
    // The journal was last cleared inside the loop, before a callback that cleared nothing, so
    // this one call belongs to the last step.
    EXPECT_EQ(Calls("AllClearSkillNavi").size(), 1u);
}

TEST_F(SkillNavi, TheAutomaticSkillShowsItsNameIconAndCoolDown) {
    m_navi->UseAutoSkill(L"Bb", "Icons/Bb.png", 2.5f);
    // The long path has 6 + 90 + 4 = 100 characters and must arrive whole. The null icon further
    // down must arrive as an empty string.
    const std::string longIcon = "Icons/" + std::string(90, 'q') + ".png";
    m_navi->UseAutoSkill(L"Cc", longIcon.c_str(), 0.0f);
    m_navi->UseAutoSkill(L"Dd", nullptr, 1.0f);
    EXPECT_EQ(Calls("UseAutoSkill"),
              (std::vector<std::string>{"UseAutoSkill(L\"Bb\", L\"Icons/Bb.png\", 2.5)",
                                        "UseAutoSkill(L\"Cc\", L\"" + longIcon + "\", 0)",
                                        "UseAutoSkill(L\"Dd\", L\"\", 1)"}));
}

}  // namespace

// The class-9 basic attack whose shot its resource cannot pay for (56005)
// names a reload: while the reload is learned each dry press counts, and
// from the second one on a reload of hit-reaction kind 6 is used for the
// player (its request and its start) and the navigation shows it with its
// name, icon and the cool-down it has left.
TEST_F(SkillNavi, TheSecondDryBasicAttackUsesTheReloadAndShowsIt) {
    struct Case {
        const char* name;
        std::uint8_t reloadLevel;   // 0: the reload is not learned
        std::uint8_t hitReaction;   // the reload's hit-reaction kind
        std::uint32_t reloadId;     // the shot's reload (0: none)
        int counted;                // the count after three dry presses
        bool used;
    };
    // Counting and using have separate conditions. A learned reload is enough to count, so the
    // last case reaches 3, but its hit-reaction kind 0 keeps it from being used. Without a reload
    // id, or with level 0, the count stays 0.
    const Case cases[] = {
        {"learned reload", 1, 6, 31, 3, true},
        {"shot without reload", 1, 6, 0, 0, false},
        {"reload not learned", 0, 6, 31, 0, false},
        {"reload of another hit reaction", 1, 0, 31, 3, false},
    };
    CItem weapon{5};
    // Declared outside the loop so that the clock keeps rising from case to case and does not jump
    // back.
    float now = 100.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list().Clear();
        // The sets are built anew for each case, before the lines below write the attack level and
        // the reload's slot into set 0.
        list().CreateSkillSets();
        list().SetCurrentSkillSet(0);
        list().GetSkillSet(0)->typeLevel[CMyPlayer::eAttack_Default] = 1;
        // The shot costs 101 and the player's value is set to 0 below, which makes each press a
        // dry one.
        TB_SKILL shot = qmtest::SkillRow({.id = 21, .costKind = 2, .cost = 101, .startAnim = L"Shot"});
        shot.reloadItemId = c.reloadId;
        // Script 2 is the row "Bb" from SetUp, which is the name expected in the journal. The 4000
        // ms come back there as 4 seconds.
        TB_SKILL reload = qmtest::SkillRow({.id = 31, .coolMs = 4000, .script = 2, .startAnim = L"Reload"});
        reload.hitReactionKind = c.hitReaction;
        qmtest::LoadTableRows<TB_SKILL>({shot, reload});
        TB_DEF_ATTACK attack{};
        // The key packs class and level into one number, here 9 + 10 = 19. Its first normal step
        // is the shot, skill 21.
        attack.key = 9 + 1 * 10;  // class 9, default attack level 1
        attack.normalSteps[0] = 21;
        qmtest::LoadTableRows<TB_DEF_ATTACK>({attack});
        SkillSlotRecord& slot = list().GetSkillSet(0)->divide[5];
        slot.skillId = 31;
        slot.level = c.reloadLevel;
        g_bInMaze = 1;
        player().SetClass(9);
        player().GetEquip()->SetEquipItem(0, &weapon);
        player().SetCurrentValue(2, 0.0f);
        player().SetMotion(CMoverEx::MOTION_STAND, true, 1);
        // The pending skill is static and not part of one player object, so a value left by an
        // earlier case would carry over.
        CMyPlayer::SetPendingSkill(0);
        UiMovie::ClearJournal();
        const int key = COptionManager::GetInstance().m_Key.GetKey(CKeyOption::DefaultAttack);
        for (int press = 0; press < 3; ++press) {
            now += 2.0f;  // past the refusal's second
            m_timer.Set(now);
            // Before the last press the reload is still cooling down from
            // the server's answer to the second.
            if (press == 2 && c.used) list().StartCoolTime(CTableManager::FindSkill(31), 0, false);
            player().ActionAttack(key, 0, 0);
            if (press == 0) EXPECT_TRUE(Calls("UseAutoSkill").empty()) << "the first dry press only counts";
            // The reload starts at the second.
            if (press == 1) EXPECT_EQ(player().GetCurSkillRow(), c.used ? 31 : 0);
            // Ends what the press started, so that the next press does not meet a skill still
            // running.
            player().EndSkill();
        }
        EXPECT_EQ(player().GetReloadPressCount(), c.counted);
        const std::vector<std::string> shown = Calls("UseAutoSkill");
        if (c.used) {
            ASSERT_EQ(shown.size(), 2u) << "the second and the third press";
            const std::string icon = UIManager::WideToString(MakeSkillIconPathW(31).c_str());
            EXPECT_EQ(shown[0], "UseAutoSkill(L\"Bb\", L\"" + icon + "\", 0)");
            EXPECT_EQ(shown[1], "UseAutoSkill(L\"Bb\", L\"" + icon + "\", 4)") << "refused while cooling down";
        } else {
            EXPECT_TRUE(shown.empty());
        }
        // The weapon is a local object, so the player must let go of it before the test returns.
        player().GetEquip()->SetEquipItem(0, nullptr);
    }
    // A global that other tests read too, so it is put back to 0.
    g_bInMaze = 0;
}

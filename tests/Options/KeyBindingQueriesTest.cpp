// The binding queries of the player's input and the window key handler, and
// the rows of the option window's key tabs, on the built-in bindings.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Manager/COptionManager.h"
#include "OptionTestSupport.h"
#include "System/CKeyboardBuffer.h"
#include "System/General.h"

namespace {

// Runs tables of questions against the built-in key bindings. Queries about a pressed key take the
// modifier from the global keyboard buffer, which the fixture replaces with its own so that a test
// can hold or release Ctrl. The rows of the key tabs depend on two feature switches instead and
// are made by BuildKeySettingRows, so a changed switch shows only after the rows are built again.
constexpr int kF = 197, kQ = 208, kOne = 176, kSeven = 182, kCtrl = 131, kNone = 127;

// Owns the keyboard buffer that the global pointer refers to during a test, and puts the pointer
// and the feature switches back afterwards.
class KeyBindingQueries : public optiontest::OptionTest {
protected:
    void SetUp() override {
        OptionTest::SetUp();
        Options().m_Key.Reset();
        // The base set-up comes first and the bindings are reset to the built-in ones, on which
        // the expected action numbers rest.
        g_pKeyboardBuffer = &buffer;
    }
    void TearDown() override {
        // The buffer is a member and dies with the fixture, so the global pointer must not outlive
        // it.
        g_pKeyboardBuffer = nullptr;
        // The switches live outside the fixture. They return to 0 and 1 whichever table row ran
        // last.
        general->m_byFeatureSwitch[0] = 0;
        general->m_byFeatureSwitch[1] = 1;
        OptionTest::TearDown();
    }
    // The event's second argument is 0 for a press and 1 for a release.
    void HoldCtrl(bool held) { buffer.OnKeyEvent(kCtrl, held ? 0 : 1); }
    // The actions of a tab's rows, and those that are enabled.
    std::vector<int> Rows(int tab, bool enabledOnly) {
        std::vector<int> actions;
        for (const COptionManager::KeySettingRow& row : Options().GetKeySettingRows(tab))
            if (!enabledOnly || row.enabled) actions.push_back(row.action);
        return actions;
    }
    static bool Has(const std::vector<int>& list, int action) {
        return std::find(list.begin(), list.end(), action) != list.end();
    }
    CKeyboardBuffer buffer;
};

TEST_F(KeyBindingQueries, AnswerAsTheBindingsAndTheHeldModifierSay) {
    CKeyOption& keys = Options().m_Key;
    keys.SetBinding(70, kNone, kNone);  // MacroChat8 is unbound anyway
    struct Case {
        const char* what;
        bool ctrl;
        std::function<int()> query;
        int expected;
    };
    // FindKeyConflict is given its modifier, so its Ctrl row runs with no key held; the other key
    // queries read the held one. Slot numbers wrap to the first key when out of range: slot 2
    // gives 176 + 2 = 178, while 6 and -1 both give 176. An unbound pair matches other unbound
    // actions, and the lowest, 31, is reported.
    const Case cases[] = {
        // The lowest other action with the binding; the edited one is left out.
        {"F, no modifier: PickupItem", false, [&] { return keys.FindKeyConflict(13, kF, kNone); }, 28},
        {"F, no modifier, PickupItem left out", false, [&] { return keys.FindKeyConflict(28, kF, kNone); }, -1},
        {"Ctrl+F: MazeRetry", false, [&] { return keys.FindKeyConflict(4, kF, kCtrl); }, 34},
        {"Q: UseItem1 before UseItem3", false, [&] { return keys.FindKeyConflict(21, kQ, kNone); }, 19},
        {"Q, UseItem1 left out: UseItem3", false, [&] { return keys.FindKeyConflict(19, kQ, kNone); }, 21},
        {"127 with 127: SetTarget (31), unbound", false, [&] { return keys.FindKeyConflict(0, kNone, kNone); }, 31},
        // The action keys compare the modifier held now.
        {"Ctrl+F is MazeRetry", true, [&] { return Options().IsActionKey(CKeyOption::MazeRetry, kF); }, 1},
        {"Ctrl+F is not PickupItem", true, [&] { return Options().IsActionKey(CKeyOption::PickupItem, kF); }, 0},
        {"F is PickupItem", false, [&] { return Options().IsActionKey(CKeyOption::PickupItem, kF); }, 1},
        {"F is not MazeRetry", false, [&] { return Options().IsActionKey(CKeyOption::MazeRetry, kF); }, 0},
        {"modifier held now", true, [] { return COptionManager::GetCurrentModifier(); }, kCtrl},
        {"no modifier held", false, [] { return COptionManager::GetCurrentModifier(); }, kNone},
        {"Ctrl+F is the retry key", true, [&] { return keys.IsMazeRetryKey(kF); }, 1},
        {"F is no retry key", false, [&] { return keys.IsMazeRetryKey(kF); }, 0},
        {"Q is an item slot key", false, [&] { return keys.IsItemSlotKey(kQ); }, 1},
        {"Ctrl+Q is none", true, [&] { return keys.IsItemSlotKey(kQ); }, 0},
        {"7 breaks the skill", false, [&] { return keys.IsBreakSkillKey(kSeven); }, 1},
        {"Ctrl+7 does not", true, [&] { return keys.IsBreakSkillKey(kSeven); }, 0},
        {"1 is skill slot 0", false, [&] { return keys.GetSkillSlotOfKey(kOne); }, 0},
        {"Ctrl+1 is no slot", true, [&] { return keys.GetSkillSlotOfKey(kOne); }, -1},
        {"Q is item slot 0", false, [&] { return keys.GetItemSlotOfKey(kQ); }, 0},
        {"1 is Akashic slot 0", false, [&] { return keys.GetAkashicSlotOfKey(kOne); }, 0},
        {"skill slot 2's key", false, [&] { return keys.GetSkillSlotKey(2); }, 178},
        {"skill slot 6's key", false, [&] { return keys.GetSkillSlotKey(6); }, kOne},
        {"skill slot -1's key", false, [&] { return keys.GetSkillSlotKey(-1); }, kOne},
    };
    for (const Case& c : cases) {
        // Must come before the query: the stored function runs only on the next line and reads the
        // modifier held at that moment.
        HoldCtrl(c.ctrl);
        EXPECT_EQ(c.query(), c.expected) << c.what;
    }
}

TEST_F(KeyBindingQueries, TheKeyTabsRowsFollowTheActionTableAndTheFeatureSwitches) {
    struct Case {
        const char* what;
        bool feature0, feature1;
        std::function<bool()> check;
    };
    // Tab 4 has 20 rows. Switching feature 1 off disables action 52 alone, which leaves 19
    // enabled; a disabled row stays in the full list.
    const Case cases[] = {
        {"tab 4 has no row 45", true, true, [&] { return !Has(Rows(4, false), 45) && Has(Rows(4, false), 46); }},
        {"tab 0 holds 0 to 12", true, true,
         [&] { return Rows(0, false) == std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}; }},
        {"row 10 starts disabled", true, true, [&] { return !Has(Rows(0, true), 10) && Has(Rows(0, true), 11); }},
        {"no rows 79 to 81", true, true,
         [&] { return Rows(5, false).back() == 78 && !Has(Rows(5, false), 79) && !Has(Rows(2, false), 81); }},
        {"F0 off disables 32, 33 and 53", false, true,
         [&] { return !Has(Rows(2, true), 32) && !Has(Rows(2, true), 33) && !Has(Rows(4, true), 53) &&
                      Has(Rows(2, false), 32) && Has(Rows(4, true), 52); }},
        {"F0 on enables them", true, true,
         [&] { return Has(Rows(2, true), 32) && Has(Rows(2, true), 33) && Has(Rows(4, true), 53); }},
        {"F1 off disables 52 only", true, false,
         [&] { return !Has(Rows(4, true), 52) && Has(Rows(4, true), 53) && Rows(4, true).size() == 19u; }},
        {"built again, the lists start over", true, true, [&] {
             // This is the second build in a row for this case. If the lists were not emptied
             // first, tab 4 would hold 40 rows.
             Options().BuildKeySettingRows();
             return Rows(4, false).size() == 20u;
         }},
    };
    for (const Case& c : cases) {
        general->m_byFeatureSwitch[0] = c.feature0 ? 1 : 0;
        general->m_byFeatureSwitch[1] = c.feature1 ? 1 : 0;
        // The switches are read while the rows are built, so they have to be set before this call.
        Options().BuildKeySettingRows();
        EXPECT_TRUE(c.check()) << c.what;
    }
    // The market switches one row of tab 4; other tabs and actions without
    // a row change nothing.
    Options().BuildKeySettingRows();
    // The last table row left both switches on, so this list is the full starting point for the
    // changes below.
    const std::vector<int> before = Rows(4, true);
    Options().SetKeySettingRowEnabled(4, 56, false);
    std::vector<int> expected = before;
    std::erase(expected, 56);
    EXPECT_EQ(Rows(4, true), expected);
    // Action 13 has no row in tab 4, and tabs 6 and -1 do not exist. Enabling 56 through a wrong
    // tab must not bring back the row just disabled in tab 4.
    Options().SetKeySettingRowEnabled(4, 13, false);
    Options().SetKeySettingRowEnabled(6, 56, true);
    Options().SetKeySettingRowEnabled(-1, 56, true);
    EXPECT_EQ(Rows(4, true), expected);
    Options().SetKeySettingRowEnabled(4, 56, true);
    // Enabling the row again restores the list exactly, with the action in its old place, because
    // the row was only marked and not removed.
    EXPECT_EQ(Rows(4, true), before);
    EXPECT_TRUE(Options().GetKeySettingRows(6).empty());
}

}  // namespace

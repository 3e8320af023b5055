// The roguelike run's log HUD over the movie journal: the show reserved
// before the movie loads, the progress line, the log clearing at the start
// of a run, hiding, and the log lines of bought upgrades.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Manager/CRoguelikeGameModeManager.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Support/LocalPlayer.h"
#include "Support/TableRows.h"
#include "Table/Rows/TB_MODE_BI_UPGRADE.h"
#include "Table/Rows/TB_OPTION_STRING.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Events/RoguelikePocketSelectHistory_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace roguelike_log_test {
namespace {

using Scaleform::GFx::Value;

// Drives the log dialog against a recorded movie: the fixture makes the in-game panel current,
// fires the container's load callback and looks the dialog up, and the tests read the calls back
// from the journal. The dialog's own clip stays unloaded until a test calls Load, so a test can
// act on either side of that moment. The progress numbers live in a singleton manager and the rows
// in shared tables, which is why TearDown empties both. The journal accumulates, so tests clear it
// right before an action whose calls they count.
class RoguelikeLog : public uitest::UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        UIManager::SetCurrentPanel(panel);
        movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        UiMovie::FireExternalInterface(movie, "onLoadGameContainer", {UiMovie::Root(movie)});
        log = panel->GetDialogAs<RoguelikePocketSelectHistory_cl>(RoguelikePocketSelectHistory_cl::kWindowIndex);
        ASSERT_NE(log, nullptr);
        // Text 37233 is the progress format, 37357 the fixed title, and 500 the name that the
        // option row of the upgrade test points to.
        qmtest::LoadTableRows<TB_UI_STRING>(
            {uitest::TextRow(37233, L"Floor {0} / {1}"), uitest::TextRow(37357, L"Log"), uitest::TextRow(500, L"Power")});
        // These two come last, so that calls journaled during the setup above don't count in a
        // test.
        manager.SetProgress(0, 0);
        UiMovie::ClearJournal();
    }
    void TearDown() override {
        // The tables and the manager outlive the fixture; rows or progress left here would reach
        // the next test.
        qmtest::LoadTableRows<TB_UI_STRING>({});
        qmtest::LoadTableRows<TB_MODE_BI_UPGRADE>({});
        qmtest::LoadTableRows<TB_OPTION_STRING>({});
        manager.SetProgress(0, 0);
        manager.Release();
        UIManagerTest::TearDown();
    }
    void Load() {
        const char* call = "onLoadRoguelikeLog";
        UiMovie::FireExternalInterface(movie, call, {UiMovie::AddClip(UiMovie::Root(movie), call)});
    }
    // Keeps the Invoke entries in journal order, which shows the order across different functions;
    // Calls looks at one function at a time and can't.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& e : UiMovie::Journal())
            if (e.kind == UiMovie::EntryKind::Invoke) out.push_back(e.function);
        return out;
    }
    std::vector<UiMovie::JournalEntry> Calls(const char* function) const { return UiMovie::Calls(movie, function); }
    std::wstring LastText() const {
        const auto calls = Calls("SetText");
        return calls.empty() ? L"<none>" : std::wstring(calls.back().Arg(0).GetStringW());
    }

    CRoguelikeGameModeManager& manager = CRoguelikeGameModeManager::GetInstance();
    InGamePanel_cl* panel = nullptr;
    VScaleformMovieInstance* movie = nullptr;
    RoguelikePocketSelectHistory_cl* log = nullptr;
};

TEST_F(RoguelikeLog, AShowBeforeTheMovieReservesOnceAndSendsTheTextsFirstOnceLoaded) {
    ASSERT_FALSE(log->IsLoaded());
    // Set before the show, so that the delayed run has to produce both the log clearing and the
    // line "Floor 1 / 1".
    manager.SetProgress(1, 1);
    log->ShowUI(true);
    log->ShowUI(false);  // the reservation is made once and keeps the first flag
    EXPECT_TRUE(Calls("SetVisible").empty());
    Load();
    EXPECT_TRUE(Calls("SetFixedText").empty()) << "the reservation runs on the next frame";
    log->Update(0.016f);
    const std::vector<std::string> names = Names();
    const std::vector<std::string> expected = {"SetFixedText", "SetVisible", "ClearLog", "SetText"};
    ASSERT_GE(names.size(), expected.size());
    // Only the last four names are compared, because loading may journal other calls first. The
    // size assertion above ends the test early if there are fewer, so end() - 4 can't step before
    // the beginning.
    EXPECT_EQ(std::vector<std::string>(names.end() - 4, names.end()), expected);
    const auto fixed = Calls("SetFixedText");
    ASSERT_EQ(fixed.size(), 1u);
    EXPECT_EQ(std::wstring(fixed[0].Arg(0).GetStringW()), L"Log");
    EXPECT_TRUE(Calls("SetVisible").back().Arg(0).GetBool());
    EXPECT_TRUE(log->IsShown());
    EXPECT_EQ(LastText(), L"Floor 1 / 1");
}

TEST_F(RoguelikeLog, ProgressLinesAndHidingResetsTheManagersNumbers) {
    Load();
    struct Case {
        int first, second;
        bool clears;
        const wchar_t* text;
    };
    // Of these pairs, 0,0 and 1,1 clear the log, while 3,0 and 0,2 leave it. The text is empty
    // only when both numbers are zero: 0,2 still gives "Floor 0 / 2".
    for (const Case& c : {Case{0, 0, true, L""}, Case{1, 1, true, L"Floor 1 / 1"}, Case{3, 0, false, L"Floor 3 / 0"},
                          Case{0, 2, false, L"Floor 0 / 2"}}) {
        manager.SetProgress(c.first, c.second);
        // Cleared for each case, since the ClearLog calls are counted and would add up over the
        // loop.
        UiMovie::ClearJournal();
        log->ShowUI(true);
        EXPECT_EQ(Calls("ClearLog").size(), c.clears ? 1u : 0u) << c.first << "," << c.second;
        EXPECT_EQ(LastText(), c.text) << c.first << "," << c.second;
    }
    // Nonzero numbers, so that the zeros read back below can only come from the hide.
    manager.SetProgress(5, 4);
    UiMovie::ClearJournal();
    log->ShowUI(false);
    EXPECT_FALSE(Calls("SetVisible").back().Arg(0).GetBool());
    EXPECT_EQ(LastText(), L"");
    EXPECT_EQ(manager.GetProgressFirst(), 0);
    EXPECT_EQ(manager.GetProgressSecond(), 0);
    // A later show without new numbers starts a fresh log.
    UiMovie::ClearJournal();
    log->ShowUI(true);
    EXPECT_EQ(Calls("ClearLog").size(), 1u);
}

TEST_F(RoguelikeLog, LogLinesForBoughtUpgradesAndNoneForTheLeaveIdOrAMissingRow) {
    Load();
    TB_MODE_BI_UPGRADE status{};
    status.key = 12;
    status.characterClass = 0;
    status.targetId = 3;
    status.amount = 125;
    status.iconName = L"icon_power";
    qmtest::LoadTableRows<TB_MODE_BI_UPGRADE>({status});
    TB_OPTION_STRING option{};
    // The option key is 200 plus the upgrade row's targetId, here 200 + 3. Its name text 500 gives
    // "Power", and with valueFormat 1 the amount 125 is printed in tenths of a percent, as
    // "12.5%".
    option.key = 203;
    option.nameTextId = 500;
    option.valueFormat = 1;
    qmtest::LoadTableRows<TB_OPTION_STRING>({option});
    UiMovie::ClearJournal();
    // Both silent ids go first and the valid one after them, so the single line found later must
    // belong to row 12.
    log->AddLogEntry(-1);
    log->AddLogEntry(99);
    EXPECT_TRUE(Calls("AddLog").empty());
    log->AddLogEntry(12);
    const auto lines = Calls("AddLog");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(std::wstring(lines[0].Arg(0).GetStringW()), L"icon_power.png");
    EXPECT_EQ(std::wstring(lines[0].Arg(1).GetStringW()), L"Power");
    EXPECT_EQ(std::wstring(lines[0].Arg(2).GetStringW()), L"12.5%");
    EXPECT_EQ(lines[0].Arg(3).GetNumber(), 0);
    EXPECT_EQ(lines[0].Arg(4).GetNumber(), 12);
}

// A bought upgrade's log line goes out from the shop's answer, after the
// purchase is applied: a skill line names the skill record's level-up row,
// its maximum uses and level; a status line the status record's level; a
// skill without a record keeps the bought row and zeros.
TEST_F(RoguelikeLog, TheShopsAnswerLogsTheRecordOfTheBoughtUpgrade) {
    Load();
    auto row = [](std::uint32_t key, std::uint8_t cls, std::uint32_t target, std::uint8_t kind, const wchar_t* icon) {
        TB_MODE_BI_UPGRADE r{};
        r.key = key;
        r.characterClass = cls;
        r.targetId = target;
        r.upgradeKind = kind;
        r.amount = 2;
        r.iconName = icon;
        return r;
    };
    // Skill 700 has three rows: 19 of kind 0 holds the base uses, 20 of kind 1 raises the level
    // and 21 of kind 2 adds uses. The amount 3 here differs from the 2 of the other rows, so that
    // base and increase can be told apart in the sum.
    TB_MODE_BI_UPGRADE baseUses = row(19, 1, 700, 0, L"icon_slash");
    baseUses.amount = 3;
    qmtest::LoadTableRows<TB_MODE_BI_UPGRADE>({row(12, 0, 3, 0, L"icon_power"), baseUses,
                                               row(20, 1, 700, 1, L"icon_slash"), row(21, 1, 700, 2, L"icon_slash"),
                                               row(22, 2, 701, 1, L"icon_kick")});
    // The catalogues of a class-1 character: skill 700 with three uses and
    // the status row 12; skill 701 belongs to another class.
    qmtest::ScopedLocalPlayer me;
    // The class has to be set before the catalogues are built for it. Row 12, with class 0, gets a
    // record as well.
    me->SetClass(1);
    manager.BuildCatalogs();
    struct Case {
        std::uint32_t bought;
        const wchar_t* icon;
        int kind;
        double shopId;
        int maxUses;
        int level;
    };
    // The cases run in order and build on each other. Buying 21 gives 3 + 2 = 5 uses at the
    // starting level 1; buying 20 then raises the level to 2 and leaves the uses at 5. Both report
    // shop id 20, the level-up row. Status 12 counts from 0 to 1, then 2.
    for (const Case& c : {Case{21, L"icon_slash.png", 1, 20, 5, 1}, Case{20, L"icon_slash.png", 1, 20, 5, 2},
                          Case{12, L"icon_power.png", 0, 12, 0, 1}, Case{12, L"icon_power.png", 0, 12, 0, 2},
                          Case{22, L"icon_kick.png", 1, 22, 0, 0}}) {
        UiMovie::ClearJournal();
        manager.OnShopAnswer(0, c.bought, 9);
        const auto lines = Calls("AddLog");
        ASSERT_EQ(lines.size(), 1u) << c.bought;
        // Asserted before the single arguments are read, the last of which is Arg(6).
        ASSERT_EQ(lines[0].args.size(), 7u);
        EXPECT_EQ(std::wstring(lines[0].Arg(0).GetStringW()), c.icon) << c.bought;
        EXPECT_EQ(lines[0].Arg(3).GetNumber(), c.kind) << c.bought;
        EXPECT_EQ(lines[0].Arg(4).GetNumber(), c.shopId) << c.bought;
        EXPECT_EQ(lines[0].Arg(5).GetNumber(), c.maxUses) << c.bought;
        EXPECT_EQ(lines[0].Arg(6).GetNumber(), c.level) << c.bought;
    }
    // A refused purchase logs nothing.
    UiMovie::ClearJournal();
    // Id 20 logged a line above, so only the result -1 can account for the silence here.
    manager.OnShopAnswer(-1, 20, 9);
    EXPECT_TRUE(Calls("AddLog").empty());
}

}  // namespace
}  // namespace roguelike_log_test

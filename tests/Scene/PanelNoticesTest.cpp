// The server notices of the in-game panel: the chat line without the ";"
// separators from the notice's title, and one "SetNotics" call on the game
// container with the title and the lines (the ";"-separated parts for the
// list kinds, else the ";"-free text); an over-long notice is cut to the
// split buffer's 511 units.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "Engine/TextConvert.h"
#include "PlayMessagesFixture.h"
#include "Manager/CFeralogueMgr.h"
#include "Table/Rows/TB_FERALOGUE.h"
#include "Table/Rows/TB_FERALOGUE_STRING.h"
#include "Manager/CGeneralMessageAlarmManager.h"
#include "Scene/CWorldModeManager.h"
#include "Table/Rows/TB_MODE_DISTRICT6.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "System/InGamePorts.h"
#include "Table/Rows/TB_MONSTER.h"
#include "Table/Rows/TB_MONSTER_SCRIPT.h"
#include "Table/Rows/TB_TITLE_INFO.h"
#include "Table/Rows/TB_TITLE_STRING.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UiMovie/UiMovieJournal.h"

namespace panel_notices_test {
namespace {

// The tests read what the panel sent to the movie from a journal shared by the whole program, so
// they clear it right before the calls they count.
class PanelNotices : public playmsgtest::PlayMessagesTest {
public:
    // Each "SetNotics" call's arguments joined by "|".
    std::vector<std::string> NoticeCalls() const {
        // A call with the arguments FFFFFF, a and b becomes "FFFFFF|a|b". The result holds one
        // string per call in journal order, so an empty vector means that no call was made.
        std::vector<std::string> out;
        for (const auto& e : UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "SetNotics")) {
            std::string call;
            for (std::size_t i = 0; i < e.args.size(); ++i)
                call += (i ? "|" : "") + TextConvert::WideToUtf8(e.Arg(i).GetStringW());
            out.push_back(call);
        }
        return out;
    }
};

TEST_F(PanelNotices, TheChatLineAndTheBannerLines) {
    struct Case {
        int kind;
        const wchar_t* text;
        std::vector<std::string> calls;
        const wchar_t* chatLine;
    };
    // Kinds 1 and 2 are split and empty parts are dropped, so "a;;b;" gives the lines a and b;
    // kind 3 stays one line, "ab". A text of separators alone makes no banner call but still adds
    // an empty chat line.
    const Case cases[] = {
        {1, L"a;;b;", {"FFFFFF|a|b"}, L"ab"},
        {2, L"one;two", {"FFFFFF|one|two"}, L"onetwo"},
        {3, L"a;b", {"FFFFFF|ab"}, L"ab"},
        {1, L";;", {}, L""},
    };
    InGamePanel_cl* panel = GetInGamePanel();
    ASSERT_NE(panel, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Both the chat and the journal are emptied for each case, because the checks below expect
        // exactly one chat line and this case's calls only.
        chat()->ClearLines();
        UiMovie::ClearJournal();
        panel->ShowServerNotice(c.kind, c.text, L"FFFFFF");
        EXPECT_EQ(NoticeCalls(), c.calls);
        ASSERT_EQ(chat()->GetLines().size(), 1u);
        EXPECT_EQ(chat()->GetLines()[0].text, c.chatLine);
        // The third argument of ShowServerNotice is used twice: as the sender of the chat line and
        // as the first argument of the banner call.
        EXPECT_EQ(chat()->GetLines()[0].senderName, L"FFFFFF");
        // The chat type follows from the kind, so kind 3 arrives as type 13.
        EXPECT_EQ(chat()->GetLines()[0].type, c.kind + 10);
    }
}

// The text has 605 units. The cut comes before the split and falls inside the run of x, so the
// separator and "tail" are lost and a single line of 511 remains. The chat line is cut to the same
// length, and the cut is logged.
TEST_F(PanelNotices, AnOverLongNoticeIsCutTo511Units) {
    InGamePanel_cl* panel = GetInGamePanel();
    ASSERT_NE(panel, nullptr);
    chat()->ClearLines();
    UiMovie::ClearJournal();
    const std::wstring text = std::wstring(600, L'x') + L";tail";
    panel->ShowServerNotice(1, text, L"FFFFFF");
    const auto calls = NoticeCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], "FFFFFF|" + std::string(511, 'x'));
    ASSERT_EQ(chat()->GetLines().size(), 1u);
    EXPECT_EQ(chat()->GetLines()[0].text.size(), 511u);
    EXPECT_TRUE(uitest::LogHas("was cut to 511"));
}

TEST_F(PanelNotices, ASubtitleNeedsItsTimeAndItsId) {
    InGamePanel_cl* panel = GetInGamePanel();
    ASSERT_NE(panel, nullptr);
    struct Case {
        int id;
        float seconds;
        bool shown;
    };
    // A subtitle needs a time above 0 and an id of 0 or more. Id 0 is valid, so {0, 3.5} is shown,
    // while {-1, 3.0} fails on the id and {0, 0.0} on the time.
    for (const Case& c : {Case{0, 3.5f, true}, Case{4, 1.0f, true}, Case{0, 0.0f, false}, Case{2, -1.0f, false},
                          Case{-1, 3.0f, false}}) {
        SCOPED_TRACE(c.id);
        UiMovie::ClearJournal();
        panel->SetSubtitle(c.id, L"line", c.seconds);
        const auto calls = UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "SetSubtitle");
        // Fatal on a mismatch, because the lines below index the first call.
        ASSERT_EQ(calls.size(), c.shown ? 1u : 0u);
        if (!c.shown) continue;
        EXPECT_EQ(calls[0].Arg(0).GetStringW(), L"line");
        EXPECT_FLOAT_EQ(static_cast<float>(calls[0].Arg(1).GetNumber()), c.seconds);
        EXPECT_EQ(static_cast<int>(calls[0].Arg(2).GetNumber()), c.id);
    }
}

// Both raid notices write the same countdown on the panel, so the later one sets the time for
// both. Here 5 s is replaced by 2 s.
TEST_F(PanelNotices, OneCountdownServesBothRaidNoticesAndItsEndRemovesBoth) {
    InGamePanel_cl* panel = GetInGamePanel();
    ASSERT_NE(panel, nullptr);
    UiMovie::ClearJournal();
    panel->SetCasualraidNotics(L"The raid begins", 5.0f);
    // The third argument is the no-boss flag, so the icon and the name go out empty; the final 7
    // is passed on unchanged.
    panel->SetRaidBossNotice(L"The boss wakes", 2.0f, 1, 0, 7);
    const auto casual = UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "SetCasualraidNotics");
    ASSERT_EQ(casual.size(), 1u);
    EXPECT_EQ(casual[0].text, "Invoke GameContainer.SetCasualraidNotics(L\"The raid begins\")") << "the text alone";
    const auto boss = UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "SetRaidBossNotice");
    ASSERT_EQ(boss.size(), 1u);
    EXPECT_EQ(boss[0].text, "Invoke GameContainer.SetRaidBossNotice(L\"\", L\"\", L\"The boss wakes\", 7)");
    // Counts the removals of both kinds together, so 0 means neither notice was removed and 2 that
    // each was removed once, given the separate checks below.
    auto removals = [] {
        return UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "DeleteCasualraidNotics").size() +
               UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "DeleteRaidBossNotice").size();
    };
    // Leaves 0.5 s of the 2 s.
    panel->UpdateRaidNoticeTime(1.5f);
    EXPECT_EQ(removals(), 0u) << "the boss notice's 2 s restarted the time";
    // Steps 0.6 s past a remainder of 0.5 s. The time stops at 0 instead of going negative, and
    // both removals are sent in this one update.
    panel->UpdateRaidNoticeTime(0.6f);
    EXPECT_EQ(UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "DeleteCasualraidNotics").size(), 1u);
    EXPECT_EQ(UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "DeleteRaidBossNotice").size(), 1u);
    EXPECT_FLOAT_EQ(panel->GetRaidNoticeTime(), 0.0f);
    panel->UpdateRaidNoticeTime(4.0f);
    EXPECT_EQ(removals(), 2u) << "a countdown at 0 stays quiet";
}

// A district mode's notice replaces the casual-raid notice on the panel with
// the row's text, for the row's display time.
TEST_F(PanelNotices, TheDistrictModesNoticeReplacesTheCasualRaidNotice) {
    InGamePanel_cl* panel = GetInGamePanel();
    ASSERT_NE(panel, nullptr);
    CWorldModeManager& modes = CWorldModeManager::GetInstance();
    // The display is shared state of the manager, so the current one is remembered and put back at
    // the end of the test.
    IWorldModeDisplay* installed = &modes.GetDisplay();
    modes.SetDisplay(&CWorldModeManager::PanelDisplay());
    TB_UI_STRING text{};
    text.key = 900, text.text = L"The gates open";
    qmtest::LoadTableRows<TB_UI_STRING>({text});
    TB_MODE_DISTRICT6 row{};
    // plainText is the key of the text row above and plainTime the display time in seconds.
    row.key = 7, row.plainText = 900, row.plainTime = 4, row.infoMovie = L"0", row.eventName = L"0";
    // Shown before the journal is cleared, so its own call is not counted with the new notice.
    panel->SetCasualraidNotics(L"An old notice", 30.0f);
    UiMovie::ClearJournal();
    g_bInMaze = 1;  // no district event is sent from a maze
    modes.ShowModeNotice(row, false, L"", false);
    // The flag is a global and has to go back to 0 for the tests that follow.
    g_bInMaze = 0;
    const auto shown = UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "SetCasualraidNotics");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Invoke GameContainer.SetCasualraidNotics(L\"The gates open\")");
    // The old notice is removed once as the new one is shown, so the two never stand together.
    EXPECT_EQ(UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "DeleteCasualraidNotics").size(), 1u);
    UiMovie::ClearJournal();
    // 4.5 s is enough to use up 4 s, while the old 30 s would have 25.5 s left and send no
    // removal.
    panel->UpdateRaidNoticeTime(4.5f);  // the row's 4 s, not the old notice's 30
    EXPECT_EQ(UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "DeleteCasualraidNotics").size(), 1u);
    // GetDisplay returns a reference and so cannot report null. If it gave the panel display, null
    // is handed back in place of that address; another display is restored by its pointer.
    modes.SetDisplay(installed == &CWorldModeManager::PanelDisplay() ? nullptr : installed);
}

TEST_F(PanelNotices, TheRaidBossNoticeTakesTheMonstersIconAndName) {
    InGamePanel_cl* panel = GetInGamePanel();
    ASSERT_NE(panel, nullptr);
    auto monster = [](std::uint32_t id, std::uint32_t script, const wchar_t* icon) {
        TB_MONSTER r{};
        r.key = id;
        r.scriptId = script;
        r.iconName = icon;
        return r;
    };
    // Only script 50 gets a row. Monster 13 points at 51, which has none, and so shows its icon
    // without a name.
    TB_MONSTER_SCRIPT name{};
    name.key = 50;
    name.text = L"Gorath";
    qmtest::LoadTableRows<TB_MONSTER>({monster(12, 50, L"boss_12"), monster(13, 51, L"boss_13")});
    qmtest::LoadTableRows<TB_MONSTER_SCRIPT>({name});
    struct Case {
        const char* name;
        int noBoss;
        int monsterId;
        const wchar_t* icon;
        const wchar_t* bossName;
    };
    // The icon is the row's name with ".png" added. A missing monster, id 0, a negative id or the
    // no-boss flag leaves both strings empty; -12 is not taken as 12, although that row exists.
    const Case cases[] = {
        {"boss", 0, 12, L"boss_12.png", L"Gorath"},
        {"no script row", 0, 13, L"boss_13.png", L""},
        {"no monster row", 0, 99, L"", L""},
        {"no-boss flag", 1, 12, L"", L""},
        {"id 0", 0, 0, L"", L""},
        {"negative id", 0, -12, L"", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiMovie::ClearJournal();
        panel->SetRaidBossNotice(L"Beware", 3.0f, c.noBoss, c.monsterId, 4);
        const auto calls = UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "SetRaidBossNotice");
        // The notice goes out once in every case, so a failed lookup blanks the icon and name but
        // does not hold back the text.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].Arg(0).GetStringW(), c.icon);
        EXPECT_EQ(calls[0].Arg(1).GetStringW(), c.bossName);
        EXPECT_EQ(calls[0].Arg(2).GetStringW(), L"Beware");
        EXPECT_EQ(calls[0].Arg(3).GetInt(), 4);
        // The countdown also starts without a monster.
        EXPECT_FLOAT_EQ(panel->GetRaidNoticeTime(), 3.0f);
    }
    // Clears the notice and its countdown on the panel before the monster rows are emptied.
    panel->DeleteRaidBossNotice();
    qmtest::LoadTableRows<TB_MONSTER>({});
    qmtest::LoadTableRows<TB_MONSTER_SCRIPT>({});
}

// Runs entries in different states through the signal and compares the whole call text: name,
// number of steps, icons, found flags, the finished flag, the message and showFlag as 0 or 1.
TEST_F(PanelNotices, TheFeralogueSignalShowsTheStepsOfTheEntry) {
    InGamePanel_cl* panel = GetInGamePanel();
    ASSERT_NE(panel, nullptr);
    TB_FERALOGUE row{};
    row.key = 40;
    row.nameString = 7;  // the name
    // The row has icons for five steps, which is the limit the seven-step case runs into.
    for (int k = 0; k < 5; ++k) row.objectIcons[k] = L"step" + std::to_wstring(k);
    TB_FERALOGUE_STRING name{};
    name.key = 7;
    name.text = L"Old bells";
    qmtest::LoadTableRows<TB_FERALOGUE_STRING>({name});
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(49110, L"Found"), uitest::TextRow(49111, L"Found again")});
    struct Case {
        const char* name;
        int count;
        std::vector<int> found;
        int state;
        bool showFlag;
        bool alternate;
        bool named;
        std::string line;
    };
    // A step counts as found only when its value is exactly 1, so {1, 2} gives true and false.
    // Both kAllFound and kCompleted set the finished flag. The alternate argument picks text 49111
    // over 49110. Seven steps are cut to five in the count as well as in both arrays.
    const Case cases[] = {
        {"nothing to show", 0, {}, FeralogueEntry::kCollecting, false, false, true,
         "(L\"Old bells\", 0, [], [], false, L\"Found\", 0)"},
        {"collecting", 2, {1, 0}, FeralogueEntry::kCollecting, true, false, true,
         "(L\"Old bells\", 2, [L\"step0.png\", L\"step1.png\"], [true, false], false, L\"Found\", 1)"},
        {"all found, alternate", 1, {1}, FeralogueEntry::kAllFound, false, true, true,
         "(L\"Old bells\", 1, [L\"step0.png\"], [true], true, L\"Found again\", 0)"},
        {"completed, only 1 is done", 2, {1, 2}, FeralogueEntry::kCompleted, false, false, true,
         "(L\"Old bells\", 2, [L\"step0.png\", L\"step1.png\"], [true, false], true, L\"Found\", 0)"},
        {"more than five steps", 7, {1, 1, 1, 1, 1}, FeralogueEntry::kCollecting, false, false, true,
         "(L\"Old bells\", 5, [L\"step0.png\", L\"step1.png\", L\"step2.png\", L\"step3.png\", "
         "L\"step4.png\"], [true, true, true, true, true], false, L\"Found\", 0)"},
        {"no name row", 0, {}, FeralogueEntry::kCollecting, false, false, false,
         "(L\"\", 0, [], [], false, L\"Found\", 0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No row has key 8, so the name goes out empty and the signal is still shown.
        row.nameString = c.named ? 7 : 8;
        FeralogueEntry entry;
        entry.id = 40;
        // The entry only points at the local row, so the row must outlive it, and the name key set
        // above is seen through the pointer.
        entry.row = &row;
        entry.objectCount = c.count;
        for (std::size_t k = 0; k < c.found.size(); ++k) entry.found[k] = c.found[k];
        entry.state = c.state;
        UiMovie::ClearJournal();
        // The log is emptied per case, so the check for the "5 shown" message cannot match a line
        // left by an earlier one.
        CDebugLog::ClearAll();
        panel->ShowGetFeralogueSignal(entry, c.showFlag, c.alternate);
        const auto calls = UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "ShowGetFeralogueSignal");
        ASSERT_EQ(calls.size(), 1u);
        // (The journal's labels of the two arrays left out.)
        EXPECT_EQ(std::regex_replace(calls[0].text, std::regex("Array#[0-9]+"), ""),
                  "Invoke GameContainer.ShowGetFeralogueSignal" + c.line);
        // The message must appear in the seven-step case and be absent in the others.
        EXPECT_EQ(uitest::LogHas("7 steps of entry 40, 5 shown"), c.count > 5);
    }
    qmtest::LoadTableRows<TB_FERALOGUE_STRING>({});
}

// A panel whose container is not loaded (or already torn down): the notices
// and signals call nothing and start no countdown; the two removals still
// clear the countdown and a gained title still raises its alarm.
TEST_F(PanelNotices, WithoutTheContainerOnlyTheRemovalsAndTheTitleAlarmAct) {
    // The panel is constructed with its movie path but never shown, which leaves it without a
    // container.
    VSmartPtr<InGamePanel_cl> bare = new InGamePanel_cl("GUI\\GameContainer.gfx");
    TB_TITLE_INFO title{};
    title.key = 21;
    title.nameTextId = 610;
    TB_TITLE_STRING name{};
    name.key = 610;
    name.name = L"Bell Ringer";
    qmtest::LoadTableRows<TB_TITLE_STRING>({name});
    // The text for ShowHelpText exists, so its silence below comes from the missing container and
    // not from a missing row.
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(700, L"Help")});
    // Starts the alarm manager afresh, so the single pending alarm checked below is the one raised
    // here.
    CGeneralMessageAlarmManager::GetInstance().Init();
    UiMovie::ClearJournal();

    // A start value of 3 differs from the 5 and 2 of the two notices, so a restart by either would
    // show.
    bare->SetRaidNoticeTime(3.0f);
    bare->SetCasualraidNotics(L"The raid begins", 5.0f);
    bare->SetRaidBossNotice(L"The boss wakes", 2.0f, 0, 0, 1);
    EXPECT_FLOAT_EQ(bare->GetRaidNoticeTime(), 3.0f) << "neither notice restarts the time";
    bare->DeleteCasualraidNotics();
    EXPECT_FLOAT_EQ(bare->GetRaidNoticeTime(), 0.0f);
    // Set again because the first removal has already brought the time to 0, which would hide
    // whether the second one clears it.
    bare->SetRaidNoticeTime(3.0f);
    bare->DeleteRaidBossNotice();
    EXPECT_FLOAT_EQ(bare->GetRaidNoticeTime(), 0.0f);

    // The name is looked up through nameTextId, here 610, and goes into the alarm text.
    bare->SetTitleSignal(&title);
    const auto& pending = CGeneralMessageAlarmManager::GetInstance().GetPending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].type, 11);
    EXPECT_EQ(pending[0].text, L"Bell Ringer");

    FeralogueEntry entry;
    bare->ShowGetFeralogueSignal(entry, true, false);
    bare->SetSubtitle(1, L"line", 2.0f);
    bare->ShowHelpText(700);
    bare->SetNotics(L"", {L"a"});
    bare->SetTutorialNotics(L"step");
    // Searches without a method name, so it covers every call since the journal was cleared,
    // including those the removals and the title signal might have made.
    EXPECT_TRUE(UiMovie::Find(UiMovie::EntryKind::Invoke).empty());
    CGeneralMessageAlarmManager::GetInstance().Init();
    qmtest::LoadTableRows<TB_TITLE_STRING>({});
}

// The notice list takes the title and every line in one call; the world
// manager's notice port and the maze warp time reach it with an empty title.
TEST_F(PanelNotices, TheNoticeListIsOneCallOfTheTitleAndEveryLine) {
    InGamePanel_cl* panel = GetInGamePanel();
    ASSERT_NE(panel, nullptr);
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(661, L"Warp in {0} s")});
    // Returns the full call text, which keeps the title, the lines and their order in one string
    // to compare.
    auto notices = [] {
        std::vector<std::string> out;
        for (const auto& e : UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "SetNotics")) out.push_back(e.text);
        return out;
    };
    UiMovie::ClearJournal();
    panel->SetNotics(L"Title", {L"a", L"b"});
    // An empty list of lines makes no call even though a title is given; the expected list has
    // just one entry with "Title".
    panel->SetNotics(L"Title", {});
    InGameHudPort hud;
    // The port takes narrow strings and has no title to pass, so the lines arrive after an empty
    // one.
    hud.SetNotics({"Safe area", "Rest here"});
    // 30 fills the {0} of text 661. 0 still makes a call, with one empty line, which differs from
    // the empty list above that makes none.
    for (std::uint32_t seconds : {30u, 0u}) {
        XPacket warp(4, 15);
        warp.Write<std::uint32_t>(seconds);
        Deliver(warp);
    }
    // Comparing the whole vector checks the order and also that no further call was made.
    EXPECT_EQ(notices(), (std::vector<std::string>{
                             "Invoke GameContainer.SetNotics(L\"Title\", L\"a\", L\"b\")",
                             "Invoke GameContainer.SetNotics(L\"\", L\"Safe area\", L\"Rest here\")",
                             "Invoke GameContainer.SetNotics(L\"\", L\"Warp in 30 s\")",
                             "Invoke GameContainer.SetNotics(L\"\", L\"\")",
                         }));
}

}  // namespace
}  // namespace panel_notices_test

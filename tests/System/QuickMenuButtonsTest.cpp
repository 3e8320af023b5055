// A close test of the quick menu's buttons in the built client, offline
// (no server, the sample root's own tables; the maze case only points the
// start at the sample maze): the sample's quickmenu user script clicks every
// button of the menu in turn. The movie journal shows each window the
// buttons open toggled by its own part of the movie, the arena's refusal
// boxes, the net-cafe window left open by its second click, the league and
// attendance buttons doing nothing without their flags, and no click doing
// anything once the card-match game is open; in the maze the exchange and
// battle-pass buttons answer with their chat lines instead. The menu's road
// against the server (the log-in, the return to the character list and the
// reset pass on the second entry) is the scenario quickmenu-reset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SampleIniEdit.h"
#include "Support/ClientProcess.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"

namespace {

struct MenuRun {
    int exitCode = -1;
    std::string journal;
    std::string log;
};

MenuRun RunQuickMenu(bool inMaze) {
    MenuRun run;
    qmtest::TempDir root;
    qmtest::CopyTree(QM_SAMPLE_ROOT, root.path());
    std::string ini = qmtest::ReadFile(root / "General.ini");
    if (inMaze) UseSampleMaze(ini);
    ReplaceLine(ini, "CreateLogFile=0", "CreateLogFile=1");
    qmtest::WriteFile(root / "General.ini", ini);
    qmtest::ClientCopy client;
    qmtest::ClientRun process = qmtest::StartClient(
        client.path(), root.path(),
        {"QM_UI_SCRIPT=UiScript/quickmenu.txt", "QM_MOVIE_JOURNAL=MovieJournal.txt", "QM_LOG_QUIET=1",
         "QM_HEADLESS_FRAMES=6000"});
    run.exitCode = qmtest::WaitClientFor(process, 120);
    run.journal = qmtest::ReadFile(root / "MovieJournal.txt");
    run.log = qmtest::ReadFile(root / "DebugLog.txt");
    return run;
}

std::size_t MenuCount(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The journal from the line holding `part` on (empty when it is missing).
std::string MenuFrom(const std::string& journal, const std::string& part) {
    const std::size_t at = journal.find(part);
    return at == std::string::npos ? std::string() : journal.substr(at);
}

std::string MenuToggleLine(const std::string& clip) { return "Invoke GameContainer/" + clip + ".onToggleUI()"; }
std::string MenuClickLine(int button) { return "ExternalInterface GameContainer onClickQuickMenu(" + std::to_string(button) + ")"; }

const char kMatchedBox[] = "L\"You cannot do that while your arena match is ready.\", 1537";
const char kMatchingBox[] = "L\"You cannot do that while you wait for an arena match.\", 1526";
const char kNotHereLine[] = "ChattingDialog_cl::AddMessage>> type 7 channel 4 links 0 sender \"\" 0 extra \"\": You can only do that in a town.";
const char kBattlePassLine[] = "ChattingDialog_cl::AddMessage>> type 7 channel 4 links 0 sender \"\" 0 extra \"\": The battle pass opens in towns only.";

// The part of the journal between the first click of a button (its n-th
// click) and the next click of the script.
std::string MenuAfterClick(const std::string& journal, int button, int nth = 1) {
    std::size_t at = std::string::npos;
    for (int i = 0; i < nth; ++i) at = journal.find(MenuClickLine(button), at == std::string::npos ? 0 : at + 1);
    if (at == std::string::npos) return {};
    const std::size_t next = journal.find("ExternalInterface GameContainer onClickQuickMenu", at + 1);
    return journal.substr(at, next == std::string::npos ? std::string::npos : next - at);
}

TEST(QuickMenuButtons, EveryButtonInTheDistrict) {
    const MenuRun run = RunQuickMenu(false);
    EXPECT_EQ(run.exitCode, 0) << run.log.substr(run.log.size() > 4000 ? run.log.size() - 4000 : 0);
    ASSERT_FALSE(run.journal.empty());
    const std::string beforeCardMatch = run.journal.substr(0, run.journal.find(MenuClickLine(103)));

    // Each window a button opens (before the card-match game) is toggled
    // through its own part of the movie right after its click.
    struct Opened {
        int button;
        const char* clip;
    };
    for (const Opened& o : {Opened{0, "inventory"}, Opened{1, "equip"}, Opened{8, "quest"}, Opened{16, "status"},
                            Opened{28, "mail"}, Opened{38, "gameProgressWindow"}, Opened{45, "partysearch"},
                            Opened{64, "exchange"}, Opened{90, "battlearena"}, Opened{94, "event"},
                            Opened{98, "netcafemenu"}, Opened{104, "battlepass"}}) {
        SCOPED_TRACE(o.clip);
        EXPECT_NE(run.journal.find(MenuClickLine(o.button)), std::string::npos);
        EXPECT_NE(MenuFrom(run.journal, MenuClickLine(o.button)).find(MenuToggleLine(o.clip)), std::string::npos);
        EXPECT_GE(MenuCount(beforeCardMatch, MenuToggleLine(o.clip)), 1u);
    }
    // Offline no skill list comes from a server: the skill button leaves the
    // skill window closed in the play scene (so the arena's button has no
    // skill window to close).
    EXPECT_NE(run.journal.find(MenuClickLine(3)), std::string::npos);
    EXPECT_EQ(MenuAfterClick(run.journal, 3).find(MenuToggleLine("skill")), std::string::npos) << MenuAfterClick(run.journal, 3);
    EXPECT_EQ(MenuAfterClick(run.journal, 90).find(MenuToggleLine("skill")), std::string::npos);
    // The net-cafe button's second click leaves its open window open.
    EXPECT_EQ(MenuCount(beforeCardMatch, MenuToggleLine("netcafemenu")), 1u);
    EXPECT_EQ(MenuAfterClick(run.journal, 98, 2).find(MenuToggleLine("netcafemenu")), std::string::npos);
    // Without league membership or an attendance event, nothing.
    EXPECT_NE(run.journal.find(MenuClickLine(55)), std::string::npos);
    EXPECT_EQ(run.journal.find(MenuToggleLine("leaguewindow")), std::string::npos);
    EXPECT_EQ(run.journal.find("L\"leaguewindow\""), std::string::npos);
    EXPECT_EQ(run.journal.find(MenuToggleLine("attendancecheck")), std::string::npos);
    EXPECT_EQ(run.journal.find("L\"attendancecheck\""), std::string::npos);
    // In the district no refusal line.
    EXPECT_EQ(run.log.find(kNotHereLine), std::string::npos);
    EXPECT_EQ(run.log.find(kBattlePassLine), std::string::npos);

    // Matched (3): the equipment and skill buttons show 1537 and open
    // nothing; matching (1): the skill button shows 1526.
    const std::string equipMatched = MenuAfterClick(run.journal, 1, 2);
    EXPECT_NE(equipMatched.find(kMatchedBox), std::string::npos) << equipMatched;
    EXPECT_EQ(equipMatched.find(MenuToggleLine("equip")), std::string::npos);
    const std::string skillMatched = MenuAfterClick(run.journal, 3, 2);
    EXPECT_NE(skillMatched.find(kMatchedBox), std::string::npos) << skillMatched;
    EXPECT_EQ(skillMatched.find(kMatchingBox), std::string::npos);
    EXPECT_EQ(skillMatched.find(MenuToggleLine("skill")), std::string::npos);
    const std::string skillMatching = MenuAfterClick(run.journal, 3, 3);
    EXPECT_NE(skillMatching.find(kMatchingBox), std::string::npos) << skillMatching;
    EXPECT_EQ(skillMatching.find(MenuToggleLine("skill")), std::string::npos);
    EXPECT_EQ(MenuCount(run.journal, kMatchedBox), 2u);
    EXPECT_EQ(MenuCount(run.journal, kMatchingBox), 1u);

    // The card-match game opened; every click after it, the cash-shop button
    // included, does nothing: no window toggled, no box, no load asked.
    const std::string cardMatch = MenuFrom(run.journal, MenuClickLine(103));
    ASSERT_FALSE(cardMatch.empty());
    EXPECT_NE(cardMatch.find(MenuToggleLine("cardmatchgame")), std::string::npos);
    const std::string afterOpen = MenuFrom(cardMatch, MenuToggleLine("cardmatchgame"));
    EXPECT_EQ(MenuCount(afterOpen, "onClickQuickMenu("), 8u);
    EXPECT_NE(afterOpen.find("onClickQuickMenuCashshop"), std::string::npos);
    // The game's opening closes the windows on the open-window stack (the
    // net-cafe window among them); the clicks after it toggle nothing.
    const std::string openingLines = afterOpen.substr(0, afterOpen.find("onClickQuickMenu("));
    EXPECT_NE(openingLines.find(MenuToggleLine("netcafemenu")), std::string::npos) << openingLines;
    const std::string afterClicks = MenuFrom(afterOpen, "onClickQuickMenu(");
    EXPECT_EQ(MenuCount(afterClicks, ".onToggleUI()"), 0u) << afterClicks;
    EXPECT_EQ(afterOpen.find("UILoad("), std::string::npos);
    EXPECT_EQ(afterOpen.find(", 22000"), std::string::npos);
    EXPECT_EQ(afterOpen.find(", 22002"), std::string::npos);
    EXPECT_EQ(afterOpen.find("cashshop"), std::string::npos);
}

TEST(QuickMenuButtons, TheTownButtonsAnswerWithAChatLineInTheMaze) {
    const MenuRun run = RunQuickMenu(true);
    EXPECT_EQ(run.exitCode, 0) << run.log.substr(run.log.size() > 4000 ? run.log.size() - 4000 : 0);
    ASSERT_FALSE(run.journal.empty());
    EXPECT_NE(run.journal.find(MenuClickLine(64)), std::string::npos);
    EXPECT_NE(run.journal.find(MenuClickLine(104)), std::string::npos);
    // Outside towns: the exchange button adds the text of pop-up 52324, the
    // battle-pass button text 70016, each once (the clicks while the
    // card-match game is open add nothing); neither window loads.
    EXPECT_EQ(MenuCount(run.log, kNotHereLine), 1u) << run.log.substr(run.log.size() > 4000 ? run.log.size() - 4000 : 0);
    EXPECT_EQ(MenuCount(run.log, kBattlePassLine), 1u);
    EXPECT_EQ(run.journal.find(MenuToggleLine("exchange")), std::string::npos);
    EXPECT_EQ(run.journal.find(MenuToggleLine("battlepass")), std::string::npos);
    EXPECT_EQ(run.journal.find("L\"exchange\""), std::string::npos);
    // The other windows open as in the district.
    for (const char* clip : {"inventory", "equip", "quest", "mail", "netcafemenu"})
        EXPECT_NE(run.journal.find(MenuToggleLine(clip)), std::string::npos) << clip;
}

}  // namespace

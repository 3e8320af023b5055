// The built client logged in against the loopback server's scripted login
// with the skill window's server script, wired as --login --skills wire them:
// the skill script sends the log-in's skill pages at the second channel
// request (page 0 holds the sample sentinel's Guard Strike in group 1, page 1
// Cross Cut). The user
// opens the skill window with its key, the window's parts report loaded, the
// point button of the first class-skill slot (the sample's tb_Skill_Divide
// 2101: Guard Strike, unlearned) asks in box 563, the first button sends the
// stamped learn (6, 113), and the server's answer redraws the slot and the
// bar. Page 1 is then chosen and the window closed: the page select
// (6, 84) 00 01 goes out once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Network/Commands/CommandIds.h"
#include "OnlineRun.h"
#include "SampleIniEdit.h"
#include "ScriptedLogin.h"
#include "ScriptedSkills.h"
#include "Support/ClientProcess.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"

namespace skill_window_run_test {

namespace {

// The engine key of the skill window's default key (K).
constexpr int kSkillWindowKey = 75;

std::string SkillWindowUserScript(const qmtest::TempDir& root) {
    std::string rules = qmtest::LoginRulesWithoutQuit(root, "");
    const std::string key = std::to_string(kSkillWindowKey);
    rules += "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n";
    rules += "at SetViewAlignment GameContainer => GameContainer onLoadHotkey clip:hotkey\n";
    // The window's parts of the movie, reported loaded once asked for.
    rules += "every UILoad(\".gfx\", L\"skill\") => GameContainer onLoadSkill clip:skill\n";
    rules += "every UILoad(\".gfx\", L\"skill\") => GameContainer onLoadClassSkill clip:skillclass\n";
    // The key once the player is in the district and the server's skill
    // pages (sent at the district's start) have put Guard Strike on the bar.
    rules += qmtest::WhenInDistrict("mouse 0 release");
    rules += "when hotkey.HotKeyInit(1, L\"Icon/Skill/Sentinel_RisingCut.png\") => key " + key +
             " press\nafter 0.1 => key " + key + " release\n";
    rules += "when skillclass.SetSkillList => GameContainer onClickPointButton 0\n";
    rules += "when L\"Learn Guard Strike for 1 skill points?\" => GameContainer onMessageBoxClick 563 0\n";
    rules += "when skillclass.SetMainSkillCount(0, 1, => GameContainer onChangeSkillPage 1\n";
    rules += "after 0.5 => key " + key + " press\nafter 0.1 => key " + key + " release\n";
    rules += "after 2.0 => quit\n";
    return rules;
}

TEST(SkillWindowRun, TheKeyOpensTheWindowThePointButtonLearnsAndClosingSendsThePage) {
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedSkills skills(server);
    // As `--login --skills` do: the log-in's skill pages at its second
    // channel request.
    int channelRequests = 0;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        skills.OnRequest(frame);
        if (MakeCommand(frame.Main(), frame.Sub()) == eSUB_CMD_CHANNEL_INFO && ++channelRequests == 2)
            skills.SendSkillPages();
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);
    qmtest::WriteFile(root / "UiScript/skills.txt", SkillWindowUserScript(root));

    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "skills.txt", 12000, 120, port);
    server.Stop();
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();
    const std::string& journal = run.journal;

    // The window opened on its key with its parts loaded and hid the bar, the
    // learn box named the skill and its cost, and the answer (before the
    // page choice) redrew slot 0 at level 1 of 2 and the bar's key that holds
    // the skill; closing showed the bar again.
    const std::size_t learned = qmtest::ExpectInOrder(
        journal, {"UILoad(\".gfx\", L\"skill\")", "skill.onToggleUI()", "skillclass.SetSkillList(",
                  "SetDisplayInfo GameContainer/hotkey visible=false", "L\"Learn Guard Strike for 1 skill points?\", 563",
                  "onMessageBoxClick(563, 0)", "skillclass.SetMainSkillCount(0, 1, 2, L\"Guard Strike\")",
                  "hotkey.HotKeyInit(1, L\"Icon/Skill/Sentinel_RisingCut.png\")", "onChangeSkillPage(1)",
                  "skill.onToggleUI()", "SetDisplayInfo GameContainer/hotkey visible=true"});
    EXPECT_NE(learned, std::string::npos) << journal.substr(journal.size() > 6000 ? journal.size() - 6000 : 0);

    // The server saw the stamped learn of the first level and answered it;
    // the page select of the close went out once, with page 1.
    std::string served;
    for (const std::string& line : skills.GetJournal()) served += line + "\n";
    qmtest::ExpectInOrder(served, {"client (6, 113) learn 2101 value 0 set 0 seq ", "sent (6, 113) learned 2101",
                                   "client (6, 84) page select 0 1"});
    std::vector<std::string> selects;
    for (const qmloop::ReceivedFrame& frame : server.GetFrames())
        if (frame.Main() == 6 && frame.Sub() == 84) selects.push_back(std::string(frame.body.begin() + 2, frame.body.end()));
    EXPECT_EQ(selects, std::vector<std::string>{std::string("\x00\x01", 2)});
    qmtest::ExpectInOrder(run.log, {"SendSkillLearn 2101 0", "receive_eSUB_CMD_SKILL_LEARN_RESULT",
                                    "SendSkillPageSelect 0 1"});
}

}  // namespace

}  // namespace skill_window_run_test

// The built client logged in against the loopback server's scripted login
// with the skill window's server script, wired as --login --skills wire them
// (the skill script also sends the owned win motion 1001 of the sample
// class at the log-in's second channel request). The user opens the skill
// window with its key, switches to the emoticon tab and puts emoticon 7 into
// slot 2: the request (35, 17) goes out and the server's answer redraws the
// slots with id 7 in slot 2. The user then switches to the win-motion tab,
// ticks the owned motion and closes the window: (35, 19) carries its id.
// The slot answer also redraws the crosshair's voice-ring choice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Network/Commands/CommandIds.h"
#include "OnlineRun.h"
#include "ScriptedLogin.h"
#include "ScriptedSkills.h"
#include "Support/ClientProcess.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"

namespace skill_expression_run_test {

namespace {

// The engine key of the skill window's default key (K).
constexpr int kSkillKey = 75;

std::string ExpressionTabsScript(const qmtest::TempDir& root) {
    std::string rules = qmtest::LoginRulesWithoutQuit(root, "");
    const std::string key = std::to_string(kSkillKey);
    rules += "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n";
    rules += "at SetViewAlignment GameContainer => GameContainer onLoadHotkey clip:hotkey\n";
    rules += "at SetViewAlignment GameContainer => GameContainer onLoadCrossHair clip:CrossHair\n";
    rules += "every UILoad(\".gfx\", L\"skill\") => GameContainer onLoadSkill clip:skill\n";
    rules += "every UILoad(\".gfx\", L\"skill\") => GameContainer onLoadClassSkill clip:skillclass\n";
    rules += "every UILoad(\".gfx\", L\"skill\") => GameContainer onLoadEmoticonSkill clip:skillemoticon\n";
    rules += "every UILoad(\".gfx\", L\"skill\") => GameContainer onLoadWinMotion clip:skillwinmotion\n";
    rules += "when SetDisplayInfo GameContainer visible=true => mouse 0 release\n";
    // The owned win motion the skill script sends at the world entry is
    // drawn on the (closed) window: the world is up, the key is taken.
    rules += "when skillwinmotion.SetWinMotionList => mouse 0 release\n";
    rules += "after 1.0 => key " + key + " press\nafter 0.1 => key " + key + " release\n";
    // The tab switch waits for the opening by time: the class tab may be
    // drawn before the key's release step has acted.
    rules += "after 1.0 => GameContainer onSkillChangeTab 4\n";
    rules += "when skillemoticon.SetEmoticonSlotList => GameContainer onChangeEmoticonSlot 7 2\n";
    // The server's answer draws the slots again.
    rules += "when skillemoticon.SetEmoticonSlotList => GameContainer onSkillChangeTab 6\n";
    rules += "when skillwinmotion.SetWinMotionList => GameContainer onCheckWinMotion 1001 true\n";
    rules += "after 0.5 => key " + key + " press\nafter 0.1 => key " + key + " release\n";
    rules += "after 2.0 => quit\n";
    return rules;
}

TEST(SkillExpressionRun, AnEmoticonSlotIsAskedAndRedrawnAndATickedWinMotionGoesOutOnClosing) {
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedSkills skills(server);
    int channelRequests = 0;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        skills.OnRequest(frame);
        if (MakeCommand(frame.Main(), frame.Sub()) == eSUB_CMD_CHANNEL_INFO && ++channelRequests == 2)
            skills.SendSkillPages();
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);
    qmtest::WriteFile(root / "UiScript/expressions.txt", ExpressionTabsScript(root));

    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "expressions.txt", 12000, 120, port);
    server.Stop();
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();
    const std::string& journal = run.journal;

    std::string served;
    for (const std::string& line : skills.GetJournal()) served += line + "\n";
    EXPECT_NE(qmtest::ExpectInOrder(served, {"sent (35, 19) owned win motion 1001",
                                             "client (35, 17) expression slot type 1 slot 2 id 7",
                                             "sent (35, 17) slots type 1 slot 2 id 7",
                                             "client (35, 19) win motions ucid ", " ticked 1001\n",
                                             "sent (35, 19) win motions 1001"}),
              std::string::npos)
        << served;
    qmtest::ExpectInOrder(run.log, {"send_eSUB_CMD_EMOTICON_VOICERING_SLOT_UPDATE_REQ - Type:[1], Slot:[2], ID:[7]",
                                    "receive_eSUB_CMD_EMOTICON_VOICERING_SLOT_UPDATE_REQ",
                                    "send_eSUB_CMD_WIN_MOTION_UPDATE - UAID:["});
    // The answer's redraw holds id 7 in slot 2 (the third element); the
    // tick went out once.
    const std::size_t redrawn = qmtest::ExpectInOrder(
        journal, {"onChangeEmoticonSlot(7, 2)",
                  "skillemoticon.SetEmoticonSlotList(Array#", "{sIconPath: L\"\", nId: 0}, Object#",
                  "{sIconPath: L\"\", nId: 0}, Object#", "{sIconPath: L\"\", nId: 7}, Object#", "onSkillChangeTab(6)",
                  "skillwinmotion.SetWinMotionList(", "onCheckWinMotion(1001, true)"});
    EXPECT_NE(redrawn, std::string::npos) << journal.substr(journal.size() > 8000 ? journal.size() - 8000 : 0);
    // The same answer draws the crosshair's voice-ring choice: the five
    // voice-ring slots, all empty here.
    const std::size_t ring = qmtest::ExpectInOrder(
        journal, {"onChangeEmoticonSlot(7, 2)", "Invoke GameContainer/CrossHair.SetVoiceRingList(Array#",
                  "{sTitle: L\"\", nId: 0}, Object#", "{sTitle: L\"\", nId: 0}, Object#",
                  "{sTitle: L\"\", nId: 0}, Object#", "{sTitle: L\"\", nId: 0}, Object#",
                  "{sTitle: L\"\", nId: 0}])\n"});
    EXPECT_NE(ring, std::string::npos);
    int updates = 0;
    for (const qmloop::ReceivedFrame& frame : server.GetFrames())
        if (frame.Main() == 35 && frame.Sub() == 19) ++updates;
    EXPECT_EQ(updates, 1);
}

}  // namespace

}  // namespace skill_expression_run_test

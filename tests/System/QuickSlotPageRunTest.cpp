// The built client logged in against the loopback server's scripted login
// and fight script. Once the play scene asks for its channels the server
// sends the skill quick-slot pages of the log-in (page 1 holds the sample
// sentinel's Cross Cut in group 0). The user binds the in-game container and
// the quick-slot bar, then picks skill page 1 from the bar's drop-down: the
// client asks for the page (6, 84) and the server's answer puts it on the
// bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Network/Commands/CommandIds.h"
#include "OnlineRun.h"
#include "SampleIniEdit.h"
#include "ScriptedCombat.h"
#include "ScriptedLogin.h"
#include "Support/ClientProcess.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"

namespace quick_slot_page_run_test {

namespace {

void ExpectPageRunOrder(const std::string& text, const std::vector<std::string>& parts) {
    std::size_t from = 0;
    for (const std::string& part : parts) {
        const std::size_t found = text.find(part, from);
        ASSERT_NE(found, std::string::npos) << "missing after position " << from << ": " << part << "\n" << text;
        from = found + part.size();
    }
}

// The login rules without their quit on entering the world; the container
// and the bar bind their parts as the movie would; once the district's start
// has been answered (its pages read), the page choice, then the end.
std::string PageUserScript(const std::string& loginRules, std::uint32_t npcId) {
    std::string rules = qmtest::WithoutQuitInWorld(loginRules);
    rules += "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n";
    rules += "at SetViewAlignment GameContainer => GameContainer onLoadHotkey clip:hotkey\n";
    // The choice once the pages sent at the district's start have been read;
    // the end once the answer has drawn page 1's Cross Cut.
    rules += qmtest::WhenInDistrict("mouse 0 release");
    rules += qmtest::WhenStartAnswered(npcId, "GameContainer onChangeQuickSlotSkillPage 1");
    rules += "when hotkey.HotKeyInit(0, L\"Icon/Skill/Sentinel_CrossCut.png\") => quit\n";
    return rules;
}

TEST(QuickSlotPageRun, TheBarsDropDownAsksForPageOneAndTheAnswerPutsItOnTheBar) {
    qmtest::TempDir root;
    qmtest::CopyTree(QM_SAMPLE_ROOT, root.path());
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedCombat::Script fightScript;
    fightScript.playerId = login.GetScript().characters.front().objectId;
    qmloop::ScriptedCombat fight(server, fightScript);
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        fight.OnRequest(frame);
        if (MakeCommand(frame.Main(), frame.Sub()) == eSUB_CMD_CHANNEL_INFO) fight.SendSkillPages();
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    UseLoopbackLogin(root.path(), port);
    qmtest::WriteFile(root / "UiScript/pages.txt", PageUserScript(qmtest::ReadFile(root / "UiScript/login.txt"), login.GetScript().npcId));

    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "pages.txt", 12000, 120, port);
    server.Stop();
    const std::string& journal = run.journal;
    const std::string& log = run.log;
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();

    // The server saw the page select with kind 0 (skill page) and page 1,
    // after it had sent the pages, and answered it.
    std::string served;
    for (const std::string& line : fight.GetJournal()) served += line + "\n";
    ExpectPageRunOrder(served, {"pages sent", "page 0 1"});
    std::vector<std::string> selects;
    for (const qmloop::ReceivedFrame& frame : server.GetFrames())
        if (frame.Main() == 6 && frame.Sub() == 84) selects.push_back(std::string(frame.body.begin() + 2, frame.body.end()));
    EXPECT_EQ(selects, std::vector<std::string>{std::string("\x00\x01", 2)});

    // The answer redraws the bar from page 1: every group key, Cross Cut on
    // the first, and the page list with page 1 chosen.
    ExpectPageRunOrder(log, {"receive_eSUB_CMD_SKILL_QUICKSLOT_UPDATE", "SendSkillPageSelect 0 1",
                             "receive_eSUB_CMD_SKILL_PAGE_CHANGE"});
    // (The pages are sent again at each channel request; the first drawing
    // of Cross Cut is the answer's.)
    const std::size_t answered = journal.find("hotkey.HotKeyInit(0, L\"Icon/Skill/Sentinel_CrossCut.png\")");
    ASSERT_NE(answered, std::string::npos) << journal;
    const std::string after = journal.substr(answered);
    for (int slot = 1; slot < 6; ++slot)
        EXPECT_NE(after.find("hotkey.HotKeyInit(" + std::to_string(slot) + ", L\"\")"), std::string::npos) << slot;
    const std::size_t list = after.find("hotkey.SetQuickSlotSkillPageList(");
    ASSERT_NE(list, std::string::npos) << after;
    const std::string listLine = after.substr(list, after.find('\n', list) - list);
    EXPECT_NE(listLine.find(", 1)"), std::string::npos) << listLine;
}

}  // namespace

}  // namespace quick_slot_page_run_test

// The built client logged in against the loopback server's scripted login
// and the party's member road: the client's character joins a party that
// another player leads. The movie journal shows the frames built in member
// order with the leader's mark and the window opening; the headless user
// opens the own frame's menu, chooses "leave" and confirms in box 556; the
// server gets the leave request and answers that the character left, which
// clears the frames and closes the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "OnlineRun.h"
#include "SampleIniEdit.h"
#include "ScriptedLogin.h"
#include "ScriptedParty.h"
#include "Support/ClientProcess.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"

namespace party_menu_run_test {

namespace {

// The position past the last text found in order after `from`; npos (with a
// failure naming the text) when one is missing.
std::size_t PartyMenuCallsInOrder(const std::string& text, const std::vector<std::string>& parts,
                                  std::size_t from = 0) {
    for (const std::string& part : parts) {
        const std::size_t at = text.find(part, from);
        EXPECT_NE(at, std::string::npos) << "missing in order: " << part;
        if (at == std::string::npos) return at;
        from = at + part.size();
    }
    return from;
}

// The login rules without their quit; the container, the party frames and
// the icon manager bound as the container lays itself out; the own frame's
// menu opened once the half-second pass shows the leader's changed hit
// points, its leave entry chosen, box 556 confirmed; the end a second after
// the answer has closed the frames.
std::string PartyMenuUserScript(const std::string& loginRules, const std::string& leaderId) {
    std::string rules = qmtest::WithoutQuitInWorld(loginRules);
    rules += "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n";
    rules += "at SetViewAlignment GameContainer => GameContainer onLoadParty clip:party\n";
    rules += "at SetViewAlignment GameContainer => GameContainer onLoadIconManager clip:IconManager\n";
    rules += "when Invoke GameContainer/party.SetPartyState(" + leaderId +
             ", 150, 300) => GameContainer onClickMyRightPartyMenu\n";
    rules += "when RightMenuOpen(L\"Leave party\", 3, true) => GameContainer onRightMenuClick 3 2\n";
    rules += "when OpenMessageBox(L\"Notice\", L\"Leave the party?\", 556 => GameContainer onMessageBoxClick 556 0\n";
    // The end once the leave's answer has cleared the frames and closed the
    // window, with a second more for anything that would follow it.
    rules += "when Invoke GameContainer/party.AllClearParty() => mouse 0 release\n";
    rules += "when Invoke GameContainer/party.onToggleUI() => mouse 0 release\n";
    rules += "after 1.0 => quit\n";
    return rules;
}

TEST(PartyMenuRun, TheOwnFramesLeaveEntryLeavesThePartyAfterItsBox) {
    qmtest::TempDir root;
    qmtest::CopyTree(QM_SAMPLE_ROOT, root.path());
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedParty::Script setup;
    setup.ownId = login.GetScript().characters.front().objectId;
    setup.ownLocation = static_cast<std::uint64_t>(login.GetEnterKey());
    setup.memberRoad = true;
    qmloop::ScriptedParty party(server, setup);
    std::mutex lock;
    int leaveRequests = 0;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        if (frame.Main() == 18 && frame.Sub() == 5) {
            std::lock_guard<std::mutex> guard(lock);
            ++leaveRequests;
        }
        party.OnRequest(frame);
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    UseLoopbackLogin(root.path(), port);
    qmtest::WriteFile(root / "UiScript/run.txt", PartyMenuUserScript(qmtest::ReadFile(root / "UiScript/login.txt"),
                                                                        std::to_string(setup.rinId)));

    qmtest::ClientCopy client;
    qmtest::ClientRun process = qmtest::StartClient(
        client.path(), root.path(),
        {"QM_UI_SCRIPT=UiScript/run.txt", "QM_MOVIE_JOURNAL=MovieJournal.txt", "QM_LOG_QUIET=1",
         "QM_HEADLESS_FRAMES=20000"},
        {"IP:127.0.0.1", "PORT:" + port});
    const int exitCode = qmtest::WaitClientFor(process, 120, [&] { party.Tick(); });
    server.Stop();
    const std::string log = qmtest::ReadFile(root / "DebugLog.txt");
    const std::string journal = qmtest::ReadFile(root / "MovieJournal.txt");
    EXPECT_EQ(exitCode, 0) << log;

    const std::string frames = "Invoke GameContainer/party.";
    const std::string rin = std::to_string(setup.rinId), kai = std::to_string(setup.kaiId),
                      mio = std::to_string(setup.mioId);
    auto addParty = [&](const std::string& id, const char* name) {
        return frames + "AddParty(1, " + id + ", 30, L\"" + name + "\"";
    };
    // The frames in member order, none for the own character, the window
    // opening, then Rin's leader mark.
    const std::size_t formed = journal.find(addParty(rin, "Rin"));
    ASSERT_NE(formed, std::string::npos) << journal;
    const std::size_t rebuild = journal.rfind(frames + "AllClearParty()", formed);
    ASSERT_NE(rebuild, std::string::npos);
    const std::size_t led = PartyMenuCallsInOrder(
        journal,
        {frames + "AllClearParty()", frames + "ResetReady()", addParty(rin, "Rin"), addParty(kai, "Kai"),
         addParty(mio, "Mio"), frames + "onToggleUI()", frames + "SetPartyLeaderClear()",
         frames + "SetPartyLeader(" + rin + ")"},
        rebuild);
    ASSERT_NE(led, std::string::npos);
    EXPECT_EQ(journal.find("L\"Own\""), std::string::npos) << "a frame for the own character";
    // The own helper companion, summoned and in view, joins the frames.
    const std::string helperFrame = frames + "AddParty(2, " + std::to_string(setup.helperId) + ",";
    const std::size_t helperShown = journal.find(helperFrame, led);
    ASSERT_NE(helperShown, std::string::npos) << journal.substr(led);
    // The half-second pass shows Rin's changing hit points.
    EXPECT_NE(journal.find(frames + "SetPartyState(" + rin + ", 150, 300)", led), std::string::npos);
    // The own frame's menu, the leave box, the frames cleared and closed.
    const std::size_t left = PartyMenuCallsInOrder(
        journal,
        {"Invoke GameContainer/IconManager.RightMenuType(2)",
         "Invoke GameContainer/IconManager.RightMenuOpen(L\"Leave party\", 3, true)",
         "OpenMessageBox(L\"Notice\", L\"Leave the party?\", 556", frames + "AllClearParty()",
         frames + "onToggleUI()"},
        led);
    ASSERT_NE(left, std::string::npos) << journal.substr(led);
    EXPECT_LT(helperShown, left) << "the helper's frame came before the leave";
    // No player's frame comes back; the own helper, still out, does.
    EXPECT_EQ(journal.find(frames + "AddParty(1, ", left), std::string::npos) << journal.substr(left);
    EXPECT_NE(journal.find(helperFrame, left), std::string::npos) << journal.substr(left);

    // The server got the leave once and answered it.
    {
        std::lock_guard<std::mutex> guard(lock);
        EXPECT_EQ(leaveRequests, 1);
    }
    EXPECT_TRUE(party.HasLeft());
    const std::vector<std::string> lines = party.GetJournal();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "party: (18, 5) the client's character left the party"),
              lines.end());
    PartyMenuCallsInOrder(log, {"receive_eSUB_CMD_PARTY_USER_INFO", "receive_eSUB_CMD_PARTY_UPDATE_MEMBER_HP",
                                "receive_eSUB_CMD_PARTY_LEAVE"});
}

}  // namespace

}  // namespace party_menu_run_test

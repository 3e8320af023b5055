// The party matching pop-up, tested closely in the built client against the
// loopback server's scripted login and party answers: a maze portal box is
// added to the root's district where the player stands and the server's
// party road is held back (the character alone), which the shipped sample
// and the --party option do not give, so this is no run of the sample. The
// recruit board's run is the scenario party-board.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "ScriptedLogin.h"
#include "ScriptedParty.h"
#include "Support/ClientProcess.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"

namespace party_matching_popup_test {

namespace {

// The party matching from the maze entrance, the character alone (the
// server's party road never starts): the entrance's automatic matching
// marks the pop-up to open on the answer; the server's matching of Kai and
// the character opens it with both listed and its time running; the cancel
// asks first (two members), and the confirmation closes it and leaves the
// matching.
const char* const kPortalBox =
    "  <box type=\"5\" id=\"100\" pos=\"120 80 100\" size=\"900 900 600\" effect=\"0\" jump=\"1\" map=\"0\" "
    "target=\"0\" gui=\"1\" guiId=\"100\" uiString=\"0\"/>\n";

TEST(PartyMatchingPopup, TheEntrancesMatchingOpensThePopupAndItsCancelLeavesIt) {
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    ASSERT_TRUE(login.UseVariation("armed")) << "a maze portal asks for a weapon";
    qmloop::ScriptedParty::Script setup;
    setup.ownId = login.GetScript().characters.front().objectId;
    setup.ownLocation = static_cast<std::uint64_t>(login.GetEnterKey());
    setup.startAtChannelRequest = 1000;  // no party
    setup.answerMatching = true;
    qmloop::ScriptedParty party(server, setup);
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) { party.OnRequest(frame); });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);
    std::string district = qmtest::ReadFile(root / "World/Table/District_1.bat");
    const std::size_t end = district.find("</batch>");
    ASSERT_NE(end, std::string::npos);
    district.insert(end, kPortalBox);
    qmtest::WriteFile(root / "World/Table/District_1.bat", district);
    std::string rules;
    rules += "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n";
    rules += "every UILoad(\".gfx\", L\"maze\") => GameContainer onLoadMaze clip:MazeEnterUI\n";
    rules += "every UILoad(\".gfx\", L\"partyautomatching\") => GameContainer onLoadPartyautomatching "
             "clip:partyautomatching\n";
    // The entrance shown at the play scene's second start (the world entry's
    // reload unloads the first world, which closes the entrance of the first).
    rules += qmtest::WhenInDistrict("mouse 0 release");
    rules += "when MazeEnterUI.MazeOnOff(true => GameContainer onClickAutoMatchingBtn 0 0\n";
    rules += "when partyautomatching.SetList( => GameContainer onClickPartyautomatchingCancelBtn\n";
    rules += "when L\"Leave the party matching?\", 20004 => GameContainer onMessageBoxClick 20004 0\n";
    rules += "after 1.0 => quit\n";
    qmtest::WriteFile(root / "UiScript/matching.txt", qmtest::LoginRulesWithoutQuit(root, rules));

    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "matching.txt", 12000, 120, port);
    server.Stop();
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();

    std::string served;
    for (const std::string& line : party.GetJournal()) served += line + "\n";
    qmtest::ExpectInOrder(served, {"request (18, 48) matching", "(18, 48) the matching with Kai",
                                   "request (18, 49) the matching left"});
    EXPECT_EQ(qmtest::CountOf(served, "request (18, 49)"), 1) << served;
    const std::string popup = "Invoke GameContainer/partyautomatching.";
    const std::size_t opened = qmtest::ExpectInOrder(
        run.journal, {"ExternalInterface GameContainer onClickAutoMatchingBtn(0, 0)", popup + "onToggleUI()",
                      popup + "SetList(", popup + "SetList(", popup + "SetTime("});
    ASSERT_NE(opened, std::string::npos);
    const std::size_t cancel = run.journal.find("ExternalInterface GameContainer onClickPartyautomatchingCancelBtn()");
    ASSERT_NE(cancel, std::string::npos);
    // The time is written every frame while it runs.
    EXPECT_GE(qmtest::CountOf(run.journal.substr(0, cancel), popup + "SetTime("), 2);
    qmtest::ExpectInOrder(run.journal, {"ExternalInterface GameContainer onClickPartyautomatchingCancelBtn()",
                                        "L\"Leave the party matching?\", 20004",
                                        "ExternalInterface GameContainer onMessageBoxClick(20004, 0)",
                                        popup + "onToggleUI()"},
                          cancel);
}

}  // namespace

}  // namespace party_matching_popup_test

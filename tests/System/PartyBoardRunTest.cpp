// The built client at the party recruit board against the loopback server's
// scripted login and party (as --login --party wire them). Once the server's
// party is gone and its invitation refused, the party search key opens the
// board, which asks for the list and shows the server's two recruits; the
// user looks at the first one's members and applies to it, opens the
// applicants window as the party frames' button does, and posts an own
// recruit. The server's answer closes the form and starts the own recruit's
// countdown; Kai's application lands in the applicants window, and the
// user's accept reaches the server. Then the party matching's pop-up, opened
// by the server's answer to the maze entrance's matching.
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

namespace party_board_run_test {

namespace {

// The party search key ("N", engine key 78) and the sample's board portal.
constexpr int kPartySearchKey = 78;
constexpr int kBoardPortal = 300;

std::string BoardScript(const qmtest::TempDir& root, std::uint32_t firstRecruit, std::uint32_t kai) {
    const std::string key = std::to_string(kPartySearchKey);
    std::string rules;
    rules += "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n";
    rules += "at SetViewAlignment GameContainer => GameContainer onLoadChatting clip:chatting\n";
    rules += "at SetViewAlignment GameContainer => GameContainer onLoadParty clip:party\n";
    rules += "every UILoad(\".gfx\", L\"partysearch\") => GameContainer onLoadPartysearch clip:partysearch\n";
    rules += "every UILoad(\".gfx\", L\"partyfind\") => GameContainer onLoadPartyfind clip:partyfind\n";
    // The server's party road ends in its invitation, refused: the board is
    // used outside a party.
    rules += "when L\"Rin invites you to a party.\", 511 => GameContainer onMessageBoxClick 511 1\n";
    rules += "when onMessageBoxClick(511, 1) => key " + key + " press\n";
    rules += "after 0.1 => key " + key + " release\n";
    rules += "when partysearch.SetRecruitList( => GameContainer onClickPartySearchList " +
             std::to_string(firstRecruit) + "\n";
    rules += "when partysearch.SetPartyMemberList( => GameContainer onClickApplyPartySearch\n";
    rules += "when onClickApplyPartySearch() => GameContainer onClickPartyfindBtn\n";
    rules += "when partyfind.SetText( => GameContainer onClickPartySearchRecruit\n";
    rules += "when partysearch.SetPartyPopupOpen( => GameContainer onClickPartySearchRecruitConfirm \"hunt\" " +
             std::to_string(kBoardPortal) + " 1 76\n";
    rules += "when partyfind.SetList( => GameContainer onAgreeClick " + std::to_string(kai) + " false\n";
    rules += "after 1.0 => quit\n";
    return qmtest::LoginRulesWithoutQuit(root, rules);
}

TEST(PartyBoardRun, TheBoardListsAppliesPostsAndTheApplicantIsAccepted) {
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedParty::Script setup;
    setup.ownId = login.GetScript().characters.front().objectId;
    setup.ownLocation = static_cast<std::uint64_t>(login.GetEnterKey());
    setup.worldId = login.GetScript().worldId;
    setup.inviteAfterLead = true;
    setup.partySearch = true;
    qmloop::ScriptedParty party(server, setup);
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) { party.OnRequest(frame); });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);
    const std::uint32_t first = party.RecruitNotices().entries.front().recruitId;
    qmtest::WriteFile(root / "UiScript/board.txt", BoardScript(root, first, setup.kaiId));

    const qmtest::OnlineRunResult run =
        qmtest::RunOnlineClient(root, "board.txt", 20000, 150, port, [&party] { party.Tick(); });
    server.Stop();
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();

    std::string served;
    for (const std::string& line : party.GetJournal()) served += line + "\n";
    qmtest::ExpectInOrder(served, {"party: (18, 7) the party is deleted", "request (18, 54)", "(18, 54) answer 1",
                                   "request (18, 65)", "request (18, 57)", "request (18, 56)", "(18, 56) answer 2",
                                   "request (18, 58)", "(18, 58) answer 1"});

    const std::string board = "Invoke GameContainer/partysearch.";
    const std::string applicants = "Invoke GameContainer/partyfind.";
    const std::string kai = std::to_string(setup.kaiId);
    // The key opens the board: its three texts, the first tab, then the
    // server's list with both recruits at the board portal.
    const std::size_t opened = qmtest::ExpectInOrder(
        run.journal, {"ExternalInterface GameContainer onMessageBoxClick(511, 1)", board + "onToggleUI()",
                      board + "SetText(", board + "SetRecruitPopupText(", board + "SetApplyPopupText(",
                      board + "SetSelectTab(0)", board + "SetRecruitList("});
    ASSERT_NE(opened, std::string::npos);
    const std::size_t listAt = run.journal.rfind(board + "SetRecruitList(", opened);
    const std::string list = run.journal.substr(listAt, run.journal.find('\n', listAt) - listAt);
    EXPECT_EQ(qmtest::CountOf(list, "sTitle: L\"Crypt run\""), 2) << list;
    EXPECT_EQ(qmtest::CountOf(list, "nPortalId: " + std::to_string(kBoardPortal)), 2) << list;
    // The members, the application, the applicants window's first opening,
    // the form, the posting; its answer closes the form and starts the
    // countdown; Kai's application adds his row; the accept.
    qmtest::ExpectInOrder(
        run.journal,
        {"ExternalInterface GameContainer onClickPartySearchList(" + std::to_string(first) + ")",
         board + "SetPartyMemberList(", "ExternalInterface GameContainer onClickApplyPartySearch()",
         "ExternalInterface GameContainer onClickPartyfindBtn()", applicants + "SetText(",
         "ExternalInterface GameContainer onClickPartySearchRecruit()", board + "SetPartyPopupOpen(",
         "ExternalInterface GameContainer onClickPartySearchRecruitConfirm(L\"hunt\", " +
             std::to_string(kBoardPortal) + ", 1, 76)",
         board + "SetPartyPopupClose()", board + "SetLimitTime(L\"10:00\")", board + "SetVisibleLimitTime(true)",
         applicants + "SetList(L\"Kai\", 30, ", ", " + kai + ", false)",
         "ExternalInterface GameContainer onAgreeClick(" + kai + ", false)"},
        opened);
    EXPECT_EQ(qmtest::CountOf(list, "sRemainTime: L\"1 min\""), 1) << list;
    EXPECT_EQ(qmtest::CountOf(list, "sRemainTime: L\"60 min\""), 1) << list;
}

// The party matching from the maze entrance, the character alone (the
// server's party road never starts): the entrance's automatic matching
// marks the pop-up to open on the answer; the server's matching of Kai and
// the character opens it with both listed and its time running; the cancel
// asks first (two members), and the confirmation closes it and leaves the
// matching.
const char* const kPortalBox =
    "  <box type=\"5\" id=\"100\" pos=\"120 80 100\" size=\"900 900 600\" effect=\"0\" jump=\"1\" map=\"0\" "
    "target=\"0\" gui=\"1\" guiId=\"100\" uiString=\"0\"/>\n";

TEST(PartyMatchingRun, TheEntrancesMatchingOpensThePopupAndItsCancelLeavesIt) {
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
    rules += qmtest::WhenInDistrict("GameContainer onClickAutoMatchingBtn 0 0");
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

}  // namespace party_board_run_test

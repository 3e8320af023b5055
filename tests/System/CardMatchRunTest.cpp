// The built client against the loopback server's social set (as
// `--login --social` run it), on the card-match road: after the local
// player leaves the social item it sits on, its own card-match table comes
// into view and its placement is answered; the client takes the table and
// the game window opens as the host, with the guest "Mio" seated. The
// headless user starts the game, deals the 36 cards the movie shuffled
// (the server echoes the board and sends Mio's info), turns a matching
// pair (two moves relayed back), passes the turn; Mio turns two cards that
// do not match and passes back; the user turns a second pair, finishes, and
// the result shows. Leaving asks first (box 1620); the answer's stop comes
// back from the server and closes the window.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "ScriptedCardMatch.h"
#include "ScriptedLogin.h"
#include "ScriptedSocial.h"

namespace card_match_run_test {

namespace {

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

TEST(CardMatchRun, TheHostPlaysAPairAgainstTheRelayedGuestAndLeavesAfterTheResult) {
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedSocial::Script setup;
    setup.ownId = login.GetScript().characters.front().objectId;
    qmloop::ScriptedSocial social(server, setup);
    qmloop::ScriptedCardMatch::Script matchSetup;
    matchSetup.ownId = setup.ownId;
    qmloop::ScriptedCardMatch match(server, matchSetup);
    std::mutex lock;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        (void)social.OnRequest(frame);
        (void)match.OnRequest(frame);
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);
    const std::string rules = qmtest::LoginRulesWithoutQuit(
        root,
        "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n"
        "at SetViewAlignment GameContainer => GameContainer onLoadIconManager clip:IconManager\n"
        "every UILoad(\".gfx\", L\"socialitem\") => GameContainer onLoadSocialItem clip:socialitem\n"
        "every UILoad(\".gfx\", L\"cardmatchgame\") => GameContainer onLoadCardMatchGame clip:CardMatchGameDialog\n"
        "when socialitem.InitSocialItem => GameContainer onClickSocialClose\n"
        "when CardMatchGameDialog.SetGameInfo( => GameContainer onStartCardMatchGame\n"
        "when CardMatchGameDialog.ShuffleCard( => GameContainer onShuffleMatchCard [1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13, 14, 14, 15, 15, 16, 16, 17, 17, 18, 18]\n"
        "when CardMatchGameDialog.StartGame() => GameContainer onSelectCardMatchCard 0 1\n"
        "when CardMatchGameDialog.SelectCard(0, 1, => GameContainer onSelectCardMatchCard 1 1\n"
        "when CardMatchGameDialog.SelectCard(1, 1, => GameContainer onCardMatchCurrectCard true 1 0\n"
        "when onCardMatchCurrectCard( => GameContainer onEndCardMatchAni\n"
        "when onEndCardMatchAni() => GameContainer onChangeCardMatchTurn 1 true\n"
        "when CardMatchGameDialog.SelectCard(4, 3, => GameContainer onEndCardMatchAni\n"
        "when CardMatchGameDialog.SetTurn(0, => GameContainer onSelectCardMatchCard 2 2\n"
        "when CardMatchGameDialog.SelectCard(2, 2, => GameContainer onSelectCardMatchCard 3 2\n"
        "when CardMatchGameDialog.SelectCard(3, 2, => GameContainer onCardMatchCurrectCard true 1 0\n"
        "when onCardMatchCurrectCard( => GameContainer onCardMatchFinish\n"
        "when onCardMatchFinish() => GameContainer onEndCardMatchAni\n"
        "when CardMatchGameDialog.ResultGame( => GameContainer onClickCloseCardMatch\n"
        "when OpenMessageBox( => GameContainer onMessageBoxClick 1620 0\n"
        "when CardMatchGameDialog.onToggleUI() => quit\n");
    qmtest::WriteFile(root / "UiScript/cardmatch.txt", rules);
    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "cardmatch.txt", 40000, 120, port);
    server.Stop();
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();

    std::string lines;
    {
        std::lock_guard<std::mutex> guard(lock);
        for (const std::string& line : match.GetJournal()) lines += line + "\n";
    }
    qmtest::ExpectInOrder(lines, {"social: (45, 5) card-match table 9402 in view", "social: (45, 1) the table is placed",
                                  "social: (45, 2) use of the table", "social: (45, 2) the local player takes seat 0",
                                  "social: (45, 2) Mio takes seat 1", "social: (45, 8) board of 36 cards for 9402",
                                  "social: (45, 16) the guest Mio", "social: (45, 9) card 1 at 0",
                                  "social: (45, 9) relayed: card 1 at 0", "social: (45, 9) card 1 at 1",
                                  "social: (45, 9) turn to the guest", "social: (45, 9) the guest turns card 2 at 2",
                                  "social: (45, 9) the guest turns card 3 at 4", "social: (45, 9) the guest passes the turn",
                                  "social: (45, 9) card 2 at 2", "social: (45, 9) card 2 at 3",
                                  "social: (45, 3) stop of the table", "social: (45, 3) the local player leaves the table"});
    // The window opens as the table is taken, deals, plays and shows the
    // result; the relayed moves and Mio's turn come back into it.
    qmtest::ExpectInOrder(
        run.journal,
        {"UILoad(\".gfx\", L\"cardmatchgame\")", "CardMatchGameDialog.SetGameInfo(",
         "ExternalInterface GameContainer onStartCardMatchGame()", "CardMatchGameDialog.ShuffleCard(",
         "ExternalInterface GameContainer onShuffleMatchCard(", "CardMatchGameDialog.SetCardList(",
         "CardMatchGameDialog.StartGame()", "CardMatchGameDialog.SetTurn(0, ",
         "CardMatchGameDialog.SetUserInfo(1, false, L\"Mio\"",
         "CardMatchGameDialog.SelectCard(0, 1, ", "CardMatchGameDialog.SelectCard(1, 1, ",
         "CardMatchGameDialog.SetTurn(1, ", "CardMatchGameDialog.SelectCard(2, 2, ",
         "CardMatchGameDialog.SelectCard(4, 3, ", "CardMatchGameDialog.SetTurn(0, ",
         "CardMatchGameDialog.SelectCard(3, 2, ", "ExternalInterface GameContainer onCardMatchFinish()",
         "CardMatchGameDialog.ResultGame(true", "ExternalInterface GameContainer onClickCloseCardMatch()",
         "ExternalInterface GameContainer onMessageBoxClick(1620, 0", "CardMatchGameDialog.onToggleUI()"});
    // Both pairs scored (start 100, a match 10, the finish adjustment 50 - 10
    // on the last); Mio's cards moved nothing.
    EXPECT_NE(run.journal.find("CardMatchGameDialog.SetScore(0, 160)"), std::string::npos);
    EXPECT_EQ(Count(run.journal, "CardMatchGameDialog.SetScore(1, 100)"), Count(run.journal, "CardMatchGameDialog.SetScore(1, "));
    EXPECT_EQ(Count(lines, "social: (45, 8) board"), 1u) << lines;
    EXPECT_EQ(run.log.find("unreadable body"), std::string::npos);
}

}  // namespace

}  // namespace card_match_run_test

// The built client against the loopback server's character script: the user
// opens the equipment window with the character-information key (the game
// container hands the equipment and status windows their parts) and turns to
// the status tab; the harness then has the server send three stat lists 50 ms
// apart, which give one rebuild of the status list; the user applies a
// profile, which the server echoes back to the page; and picks a title and
// applies it, which reaches the server and closes the title window.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "ScriptedCharacter.h"
#include "ScriptedLogin.h"

namespace character_run_test {

namespace {

TEST(CharacterRun, AStatBurstGivesOneStatusRebuildAndTheProfileAndTitleReachTheServer) {
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedCharacter::Script setup;
    setup.ownId = login.GetScript().characters.front().objectId;
    qmloop::ScriptedCharacter character(server, setup);
    std::mutex lock;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        (void)character.OnRequest(frame);
        // The user's favourite click is the harness's cue for the burst.
        if (frame.Main() == 3 && frame.Sub() == 11) (void)character.SendStatBurst();
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);

    const std::string rules = qmtest::LoginRulesWithoutQuit(
        root,
        std::string("at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n"
                    "at UILoad(\".gfx\", L\"equip\") => GameContainer onLoadEquip clip:equip\n"
                    "at UILoad(\".gfx\", L\"status\") => GameContainer onLoadStatus clip:status\n"
                    "at UILoad(\".gfx\", L\"title\") => GameContainer onLoadTitle clip:title\n") +
            qmtest::WhenInDistrict("mouse 0 release") +
            // The key once the titles and photos sent at the district's start
            // have been read.
            qmtest::WhenStartAnswered(login.GetScript().npcId, "key 80 press") +
            "after 0.1 => key 80 release\n"
            "when equip.onToggleUI() => GameContainer EquipChangeTab 1\n"
            "after 1.0 => GameContainer onChangePhotoFavorite 12 true\n"
            // Each next step waits for the answer the one before it brings:
            // the page showing the burst's last value, the echoed notice,
            // the title list; the run ends once the apply closed the titles.
            "when status.AddAtkStatus(21, L\"\", L\"102\" => GameContainer onApplyBtnClick \"Hello there\" \"A memo\"\n"
            "when status.SetProfileNoticeText(L\"Hello there\") => GameContainer onClickTitleBtn\n"
            "when title.SetFirstTitleList( => GameContainer onClickFirstTitleList 1\n"
            "after 0.5 => GameContainer onClickTitleEvent\n"
            "when title.onToggleUI() => quit\n");
    qmtest::WriteFile(root / "UiScript/character.txt", rules);
    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "character.txt", 4000, 90, port);
    server.Stop();
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();

    std::vector<std::string> journal;
    {
        std::lock_guard<std::mutex> guard(lock);
        journal = character.GetJournal();
    }
    std::string lines;
    for (const std::string& line : journal) lines += line + "\n";
    qmtest::ExpectInOrder(lines, {"character: (3, 35) titles", "character: (3, 9) photos",
                                  "character: (3, 52) stat 20 = 100", "character: (3, 52) stat 20 = 102",
                                  "profile", "\"Hello there\" \"A memo\"", "character: (3, 119) profile echoed",
                                  "character: (3, 37) titles 1 0 1 0", "character: (3, 37) titles taken"});

    // After the cue the three lists are folded into fewer rebuilds than
    // messages, the last showing the last list's value. (Exactly one rebuild
    // 0.1 s after the last is shown over a fixed clock in StatusWindowTest;
    // here a loaded machine may stretch a frame past the 50 ms gaps.)
    const std::size_t cue = run.journal.find("onChangePhotoFavorite(12, true)");
    ASSERT_NE(cue, std::string::npos) << run.LogTail();
    const std::size_t apply = run.journal.find("onApplyBtnClick(", cue);
    ASSERT_NE(apply, std::string::npos);
    const std::string burst = run.journal.substr(cue, apply - cue);
    const int rebuilds = qmtest::CountOf(burst, "status.StatusAllClear(");
    EXPECT_GE(rebuilds, 1) << burst.substr(0, 3000);
    EXPECT_LT(rebuilds, 3) << burst.substr(0, 3000);
    const std::size_t last = burst.rfind("status.StatusAllClear(");
    ASSERT_NE(last, std::string::npos);
    qmtest::ExpectInOrder(burst, {"status.AddAtkStatus(21, L\"\", L\"102\"", "status.EndReflashStatus("}, last);
    // The echo shows the notice on the page; the title window lists the
    // server's titles and closes after the apply.
    qmtest::ExpectInOrder(run.journal, {"onApplyBtnClick(", "status.SetProfileNoticeText(L\"Hello there\")",
                                        "title.SetFirstTitleList(", "onClickTitleEvent(", "title.onToggleUI()"});
    EXPECT_EQ(qmtest::CountOf(run.journal, "title.onToggleUI()"), 2) << "opened by the button, closed by the apply";
    EXPECT_EQ(run.log.find("unreadable body"), std::string::npos);
}

}  // namespace

}  // namespace character_run_test

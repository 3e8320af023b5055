// The built client logged in by the login script against the loopback
// server's scripted login, whose character information puts the character
// in the sample maze before its cutscene box; played by the sample's
// cutscene user script with the caption parts of the movie bound: the intro
// cut's boss caption (monster 10190034, its caption text from its script
// row) and its prologue line (text 30100). The boss caption's part answers
// its load only after the cut has asked for it, the prologue's part is asked
// for by its line: each caption is shown once, after its part has loaded.
#include <gtest/gtest.h>

#include <string>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "Network/Records/SkillRecordLayouts.h"
#include "Network/Records/WorldEntryRecordLayouts.h"
#include "SampleIniEdit.h"
#include "ScriptedLogin.h"
#include "Support/ClientProcess.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"

namespace caption_run_test {

namespace {

std::size_t CaptionCount(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(CaptionRun, TheMazeIntroShowsItsBossCaptionAndPrologueLineOnceTheirPartsHaveLoaded) {
    qmtest::TempDir root;
    qmtest::CopyTree(QM_SAMPLE_ROOT, root.path());
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    // The character information: the first sample character in the sample
    // maze 20001, on its start box (where the offline test character
    // starts); the user's walk back (+y at yaw 0) then enters the cutscene
    // box 50.
    login.SetAnswer(3, 49, [&login](const qmloop::ReceivedFrame&) {
        STCharacterInfoAnswer answer;
        static_cast<STCharInfo&>(answer.character) = login.GetScript().characters.front();
        answer.character.header.mapId = 20001;
        answer.character.header.x = 0.0f;
        answer.character.header.y = -2800.0f;
        answer.character.header.z = 10.0f;
        // Armed as the offline test character is (a maze starts in battle
        // stance): full points and the sample's class-1 weapon.
        answer.character.points.current[0] = answer.character.points.maximum[0] = 1000;
        answer.character.points.current[1] = answer.character.points.maximum[1] = 100;
        answer.character.slot0ItemId = 111000001;
        answer.character.ownText = login.GetScript().serverName;
        answer.worldType = 1;
        return std::vector<qmloop::Bytes>{qmloop::ScriptedLogin::RecordFrame(3, 50, answer),
                                          qmloop::ScriptedLogin::RecordFrame(6, 112, STSkillListInfo{})};
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    UseLoopbackLogin(root.path(), port);

    // The cutscene user's walk into the cut box, without its skip: once the
    // skip hint shows, the boss caption's part answers its load 1.5 s later;
    // the prologue's part answers as soon as it is asked for.
    // The login script without its quit in the world comes first.
    std::string rules = qmtest::LoginRulesWithoutQuit(root, "");
    rules += qmtest::ReadFile(root / "UiScript/maze-cutscene.txt");
    const std::string skip = "when ShowSkipMessage(true) => key 27 press\n";
    const std::size_t at = rules.find(skip);
    ASSERT_NE(at, std::string::npos);
    rules.erase(at);
    rules += "when ShowSkipMessage(true) => mouse 0 release\n"
             "after 1.5 => GameContainer onSBossStringLoad clip:bossstring\n"
             "every UILoad(\".gfx\", L\"prologuestring\") => GameContainer onSPrologueString clip:prologuestring\n"
             // Time for the prologue's reserved showing on a loaded machine,
             // where the client's frames come slowly.
             "after 8.0 => quit\n";
    qmtest::WriteFile(root / "UiScript/captions.txt", rules);

    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "captions.txt", 12000, 120, port);
    server.Stop();
    const std::string& journal = run.journal;
    const std::string& log = run.log;
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();
    ASSERT_FALSE(journal.empty());

    // The boss caption: its text once, after the late load of its part.
    const std::string boss = "Invoke GameContainer/bossstring.ShowBossString(L\"Gravemaw, Warden of the Deep\")";
    const std::size_t bossLoaded = journal.find("ExternalInterface GameContainer onSBossStringLoad(GameContainer/bossstring)");
    ASSERT_NE(bossLoaded, std::string::npos) << log.substr(log.size() > 6000 ? log.size() - 6000 : 0);
    EXPECT_EQ(CaptionCount(journal, boss), 1u);
    EXPECT_GT(journal.find(boss), bossLoaded);
    EXPECT_EQ(CaptionCount(journal, "bossstring.ShowBossString("), 1u) << "no caption before the load";

    // The prologue line: its part asked for by the line, the screen size
    // first, then the numbered line, once; the reserved showing logged.
    const std::size_t asked = journal.find("Invoke GameContainer.UILoad(\".gfx\", L\"prologuestring\")");
    const std::size_t loaded = journal.find("ExternalInterface GameContainer onSPrologueString(GameContainer/prologuestring)");
    // The screen size is the option manager's: in a fresh sample root it is
    // not the size later runs write into the root's option files.
    const std::size_t size = journal.find("Invoke GameContainer/prologuestring.SetSize(");
    const std::string line = "Invoke GameContainer/prologuestring.ShowString(1, L\"Long ago, the sea took the old harbour.\")";
    ASSERT_NE(asked, std::string::npos);
    ASSERT_NE(loaded, std::string::npos);
    ASSERT_NE(size, std::string::npos);
    EXPECT_LT(asked, loaded);
    EXPECT_LT(loaded, size);
    EXPECT_LT(size, journal.find(line));
    EXPECT_EQ(CaptionCount(journal, line), 1u);
    EXPECT_EQ(CaptionCount(journal, "prologuestring.ShowString("), 1u);
    EXPECT_NE(log.find("PrologueStringUI_cl::ProcessToggleReservation()"), std::string::npos);
    // The maze was the server's: entered through the character information.
    EXPECT_LT(log.find("receive_eSUB_CMD_CHARACTER_INFO_RES"), log.find("GameWorldManager>> world 20001 ready, in maze 1"));
}

}  // namespace

}  // namespace caption_run_test

// The built client's offline demo on the sample root, played by the sample's
// demo user script: login, loading, then the play scene's activation with its
// start-of-play requests in order; the movie journal file shows the in-game
// container bound inside its load, the windows loaded with it, and the quest
// alarm, quick menu, party and chat windows opened; the client places the
// district's spawn-box monster; the set-up finds every port filled; the
// script ends the run a second into play and the client exits 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OnlineRun.h"
#include "SampleIniEdit.h"
#include "Support/ClientProcess.h"
#include "Support/TestSupport.h"
#include "Support/TestPaths.h"

namespace {

TEST(DemoRun, ThePlaySceneStartsWithItsWindowsOpenAndStaysASecond) {
    qmtest::TempDir root;
    qmtest::CopyTree(QM_SAMPLE_ROOT, root.path());
    std::string ini = qmtest::ReadFile(root / "General.ini");
    ReplaceLine(ini, "CreateLogFile=0", "CreateLogFile=1");
    qmtest::WriteFile(root / "General.ini", ini);

    qmtest::ClientCopy client;
    qmtest::ClientRun process =
        qmtest::StartClient(client.path(), root.path(),
                            {"QM_UI_SCRIPT=UiScript/demo.txt", "QM_MOVIE_JOURNAL=MovieJournal.txt", "QM_LOG_QUIET=1",
                             "QM_HEADLESS_FRAMES=3000"});
    const int exitCode = qmtest::WaitClientFor(process, 120);
    const std::string log = qmtest::ReadFile(root / "DebugLog.txt");
    const std::string journal = qmtest::ReadFile(root / "MovieJournal.txt");
    EXPECT_EQ(exitCode, 0);

    // The log: loading, the activation's start, the common scene, the
    // start-of-play requests in order, the window step, the end; the script
    // quits after that (not the frame limit).
    qmtest::ExpectInOrder(log, {"Loading Scene DeactivateScene >> begin", "Play Scene ActivateScene >> Start...",
                                "GameCommon Scene ActivateScene >> begin", "GameCommon Scene ActivateScene >> End",
                                "send_eSUB_CMD_ITEM_INVEN_INFO", "eSUB_CMD_PARTY_UPDATE_INFO",
                                "send_eSUB_CMD_PARTY_RECRUIT_LIST", "send_eSUB_CMD_PARTY_RECRUIT_MY_APPLY_LIST",
                                "eSUB_CMD_ITEM_BANK_INFO", "send_eSUB_CMD_FRIEND_RECOMMAND_LIST",
                                "send_eSUB_CMD_FRIEND_RECRUIT_LIST", "send_eSUB_CMD_FRIEND_RECRUIT_INFO",
                                "send_eSUB_CMD_CHARACTER_LOAD_TITLE", "send_eSUB_CMD_CHARACTER_CHECK_ENTER_MAZE",
                                "Play Scene ActivateScene >> QuestAlram",
                                // The district's spawn box 10 (chance 10000 of its
                                // kind-9 monster): the scene places it itself.
                                "SpawnClientMonsters >> box 10: monster 5001 as ",
                                "Play Scene ActivateScene >> ApplyGraphicAll",
                                "Play Scene ActivateScene >> End...", "UiScript>> line 22: quit",
                                "Play Scene DeactivateScene >> begin"});
    // The play scene's set-up finds every port the client's classes call
    // through filled by the client itself: the players', the options' and
    // the registry's neighbours, the hooks and the area ports.
    EXPECT_NE(log.find("PortCheck>> every port is filled\n"), std::string::npos) << log.substr(0, 4000);
    EXPECT_EQ(log.find("PortCheck>> empty ports: "), std::string::npos);
    // Once, and made: the script's own demo monster holds nothing back; box
    // 11 holds an NPC kind of slot.
    const std::size_t spawned = log.find("SpawnClientMonsters >> ");
    ASSERT_NE(spawned, std::string::npos);
    EXPECT_EQ(spawned, log.rfind("SpawnClientMonsters >> "));
    const std::string line = log.substr(spawned, log.find('\n', spawned) - spawned);
    EXPECT_EQ(line.find("not created"), std::string::npos) << line;
    // The sample's start box.
    EXPECT_NE(log.find("SetLastSettingPosition( -300.00, -310.00, 110.00 )"), std::string::npos);
    // The district's portal box 20 (text 5001) gets its name at the world's
    // load: its renderable texture named in the log, its name drawn off
    // screen into it by the overhead display manager (stat text 3, colour 5).
    EXPECT_NE(log.find("CreateRenderableTexture>> RenderTexture "), std::string::npos);
    qmtest::ExpectInOrder(journal, {"LoadMovie GUI\\HeadUpStat.gfx\n", "Invoke HeadUpStat.SetHeadUpDisplayColor(5)\n",
                                    "Invoke HeadUpStat.SetStatText(L\"\", L\"\", L\"Quillmarch Harbour\", L\"\")\n"});

    // The journal: the container bound inside its load, its own parts and
    // the windows that come with it asked for, the panel shown, then the
    // windows the play scene opens, in the scene's order.
    qmtest::ExpectInOrder(journal, {"LoadMovie GUI\\GameContainer.gfx\n",
                                    "ExternalInterface GameContainer onLoadGameContainer(GameContainer)\n",
                                    "Invoke GameContainer.UILoad(L\".gfx\", L\"hiddenquest\"",
                                    "Invoke GameContainer.UILoad(\".gfx\", L\"chatting\")\n",
                                    "Invoke GameContainer.UILoad(\".gfx\", L\"party\")\n",
                                    "Invoke GameContainer.UILoad(\".gfx\", L\"quickmenu\")\n",
                                    "ExternalInterface GameContainer onLoadChatting(GameContainer/chatting)\n",
                                    "SetDisplayInfo GameContainer visible=true\n",
                                    "Invoke GameContainer/questalarm.onToggleUI()\n",
                                    "Invoke GameContainer/quickmenu.onToggleUI()\n",
                                    "Invoke GameContainer/party.onToggleUI()\n",
                                    "Invoke GameContainer/chatting.onToggleUI()\n"});
    // The head-up display: its own-state panel and crosshair bound with the
    // container; the character frame and alive once, the HP only when it
    // changed, the crosshair's normal look.
    qmtest::ExpectInOrder(journal, {"ExternalInterface GameContainer onLoadHpState(GameContainer/HpState)\n",
                                    "ExternalInterface GameContainer onLoadCrossHair(GameContainer/CrossHair)\n"});
    for (const char* once : {"Invoke GameContainer/HpState.SetMyCharacter(", "Invoke GameContainer/HpState.SetCharacterIsLife(1)\n",
                             "Invoke GameContainer/CrossHair.SetCrossHairType(0)\n"}) {
        EXPECT_NE(journal.find(once), std::string::npos) << once;
        EXPECT_EQ(journal.find(once), journal.rfind(once)) << once;
    }
    std::string lastHp;
    std::size_t hpLines = 0;
    for (std::size_t at = journal.find("Invoke GameContainer/HpState.SetHp("); at != std::string::npos;
         at = journal.find("Invoke GameContainer/HpState.SetHp(", at + 1)) {
        const std::string hp = journal.substr(at, journal.find('\n', at) - at);
        EXPECT_NE(hp, lastHp) << "the same HP pair sent twice in a row";
        lastHp = hp;
        ++hpLines;
    }
    EXPECT_GE(hpLines, 1u);
    // Each window opened once: nothing closed them again.
    for (const char* window : {"quickmenu", "party", "chatting"}) {
        const std::string line = std::string("Invoke GameContainer/") + window + ".onToggleUI()";
        EXPECT_EQ(journal.find(line), journal.rfind(line)) << window;
    }
}

}  // namespace

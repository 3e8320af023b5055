// The built client against the loopback server's party member road and its
// character information script: the headless user opens the menu of the
// party leader's frame and chooses its information entry; the server gets
// the information request for that member and answers with its fixture
// character, which opens the other player's information window, fills its
// profile, brooch sockets and status pages, sets its preview up with both
// backdrop prefabs, and a left-button drag over the preview turns the model.
// (The guild window's member list would be the other road to the same entry;
// the guild information answer is not handled by the client yet.)
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "ScriptedCharacterInfo.h"
#include "ScriptedLogin.h"
#include "ScriptedParty.h"

namespace character_info_run_test {

namespace {

TEST(CharacterInfoRun, ThePartyMenusInformationEntryFillsTheInformationWindow) {
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedParty::Script setup;
    setup.ownId = login.GetScript().characters.front().objectId;
    setup.ownLocation = static_cast<std::uint64_t>(login.GetEnterKey());
    setup.memberRoad = true;
    qmloop::ScriptedParty party(server, setup);
    qmloop::ScriptedCharacterInfo::Script infoSetup;
    infoSetup.equipmentItem = 30001;
    infoSetup.costumeItem = 30008;
    infoSetup.appearanceItem = 30003;
    qmloop::ScriptedCharacterInfo info(server, infoSetup);
    std::mutex lock;
    std::vector<std::string> requests;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        {
            std::lock_guard<std::mutex> guard(lock);
            requests.push_back(std::to_string(frame.Main()) + "," + std::to_string(frame.Sub()));
        }
        party.OnRequest(frame);
        info.OnRequest(frame);
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);

    const std::string rin = std::to_string(setup.rinId);
    const std::string rules = qmtest::LoginRulesWithoutQuit(
        root,
        "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n"
        "at SetViewAlignment GameContainer => GameContainer onLoadParty clip:party\n"
        "at SetViewAlignment GameContainer => GameContainer onLoadIconManager clip:IconManager\n"
        "at UILoad(\".gfx\", L\"characterinfo\") => GameContainer onLoadCharacterinfo clip:characterinfo\n"
        "when Invoke GameContainer/party.SetPartyState(" + rin + ", 150, 300) => GameContainer onClickRightPartyMenu " +
            rin + "\n"
        "when RightMenuType(2) => GameContainer onRightMenuClick 0 2\n"
        "when characterinfo.SetEquipSelectTab( => GameContainer onOverAnotherInfoPreviewArea true\n"
        "when onOverAnotherInfoPreviewArea(true) => pointer 100 200\n"
        "after 0.2 => mouse 0 press\n"
        "after 0.2 => pointer 140 200\n"
        "after 1.0 => mouse 0 release\n"
        "after 0.5 => quit\n");
    qmtest::WriteFile(root / "UiScript/characterinfo.txt", rules);
    const qmtest::OnlineRunResult run =
        qmtest::RunOnlineClient(root, "characterinfo.txt", 20000, 120, port, [&] { party.Tick(); });
    server.Stop();
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();

    std::string lines;
    for (const std::string& line : info.GetJournal()) lines += line + "\n";
    qmtest::ExpectInOrder(lines, {"character-info: (3, 117) information of " + rin + " (1, 1)",
                                  "character-info: (3, 117) Wren, level 60"});
    {
        std::lock_guard<std::mutex> guard(lock);
        std::string asked;
        for (const std::string& r : requests) asked += r + "\n";
        qmtest::ExpectInOrder(asked, {"1,1\n", "3,117\n"});
    }
    const std::string window = "Invoke GameContainer/characterinfo.";
    qmtest::ExpectInOrder(run.journal,
                          {"ExternalInterface GameContainer onClickRightPartyMenu(" + rin + ")",
                           "ExternalInterface GameContainer onRightMenuClick(0, 2)",
                           "ExternalInterface GameContainer onLoadCharacterinfo(GameContainer/characterinfo)",
                           window + "SetProfileNoticeText(L\"Out on the marches\")",
                           window + "SetMyCharacter(L\"Wren\", 2, 60", window + "SetBroochSlot(",
                           window + "AddStatus(1, 18, L\"Move speed\", L\"12\", 1, false)", window + "SetSubStatus(",
                           window + "SetEquipSelectTab(1)", window + "onToggleUI()"});
    EXPECT_NE(run.journal.find(window + "SetSubStatus(false, L\"\", L\"16.67%\")"), std::string::npos)
        << "the level ratio of stat 24 = 600 at level 60 (no label text in the sample)";
    // The preview: both backdrop prefabs far outside the world, the model of
    // class 2, then the left-button drag of 40 pixels turning it by 18.
    qmtest::ExpectInOrder(run.log,
                          {"MoverPreviewComponent>> Init anotherinfo_preview 438x424",
                           "MoverPreviewComponent>> SpawnPrefab World/Prefabs/Mistvalen/Cashshop/Cashshop.vprefab "
                           "-10000,-10000,-10000",
                           "MoverPreviewComponent>> SpawnPrefab World/Prefabs/Mistvalen/Cashshop/CashShop_BG2.vprefab "
                           "-10000,-10000,-10000",
                           "MoverPreviewComponent>> SetPreviewMover 11271938", "MoverPreviewComponent>> BeginLightGrid",
                           "UiScript>> line", "pointer 140 200", "MoverPreviewComponent>> TurnYaw 18"});
    EXPECT_NE(run.journal.find("ExternalInterface GameContainer onOverAnotherInfoPreviewArea(true)"), std::string::npos);
    EXPECT_EQ(run.log.find("unreadable body"), std::string::npos);
}

}  // namespace

}  // namespace character_info_run_test

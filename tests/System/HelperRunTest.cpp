// The built client against the loopback server in the sample maze with the
// helper answers (--login --answer maze-entry --social): the headless user
// opens the helper window as the quick menu's helper button does and
// summons the listed helper; the server brings the helper monster into view
// and answers the summon, which renames it after its owner and makes it the
// party's helper member with its minimap icon. The friend orbs are asked
// for and one is put on the helper. Then the registration window opens at
// the demo NPC, and an attack orb is registered.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "ScriptedLogin.h"
#include "ScriptedNpc.h"
#include "ScriptedSocial.h"

namespace helper_run_test {

TEST(HelperRun, TheListedHelperIsSummonedInTheMazeAndAnOrbRegisteredAtTheNpc) {
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    ASSERT_TRUE(login.UseVariation("maze-entry"));
    qmloop::ScriptedSocial::Script socialSetup;
    socialSetup.startAtMazeLoaded = true;
    socialSetup.ownId = login.GetScript().characters.front().objectId;
    qmloop::ScriptedSocial social(server, socialSetup);
    qmloop::ScriptedNpc::Script npcSetup;
    npcSetup.worldId = 20001;
    qmloop::ScriptedNpc npc(server, npcSetup);
    std::mutex lock;
    bool npcSent = false;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        npc.OnRequest(frame);
        (void)social.OnRequest(frame);
        if (frame.Main() == 17 && frame.Sub() == 34 && !npcSent) {
            npcSent = true;
            npc.Start();
        }
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);
    // The party frames bind as their movie would; the helper window opens
    // once the maze shows; each later step waits for the answer it needs.
    const std::string rules = qmtest::LoginRulesWithoutQuit(
        root,
        "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n"
        "at SetViewAlignment GameContainer => GameContainer onLoadParty clip:party\n"
        "every UILoad(\".gfx\", L\"helper\") => GameContainer onLoadHelper clip:helper\n"
        "every UILoad(\".gfx\", L\"registerhelper\") => GameContainer onLoadRegisterHelper clip:registerhelper\n"
        "when SetDisplayInfo GameContainer visible=true => window 53\n"
        "when helper.AddHelperList(722620 => GameContainer onClickHelperToggleSummon 722620 true\n"
        "when party.AddParty(2, => GameContainer onHelperListIndexChange 722620\n"
        // The support list's builder holds a request back for 5 s: the one
        // Open sent must be that old (engine time runs no faster than the
        // clock the builder reads).
        "after 6 => GameContainer onClickHelperFriendEquipRefresh\n"
        "when helper.ClearFriendOrbList() => GameContainer OnClickHelperDlgUseFriendOrb 4101\n"
        "when helper.DelFriendOrb(4101) => npc window 54\n"
        "when registerhelper.SetOrbInfo( => GameContainer onClickRegisterAttackOrb\n"
        "when L\"Register an attack orb for a day?\" => GameContainer onMessageBoxClick 21521 0\n"
        "when registerhelper.SetEnableRegisterOrbButton(false) => quit\n");
    qmtest::WriteFile(root / "UiScript/helper.txt", rules);
    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "helper.txt", 20000, 120, port);
    server.Stop();
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();

    std::string lines;
    for (const std::string& line : social.GetJournal()) lines += line + "\n";
    const std::string object = std::to_string(socialSetup.helperObjectId);
    qmtest::ExpectInOrder(lines, {"social: (39, 1) one helper 722620", "social: (39, 2) summon helper 722620",
                                  "social: the helper monster " + object + " in view", "social: (39, 2) the helper is out",
                                  "social: (39, 8) support list", "social: (39, 8) two support orbs",
                                  "social: (39, 9) support equip helper 722620 orb of 4101",
                                  "social: (39, 9) the orb is on the helper", "social: (39, 5) support info",
                                  "social: (39, 5) nothing registered", "social: (39, 6) register orb 0",
                                  "social: (39, 6) registered", "social: (39, 5) support info",
                                  "social: (39, 5) the running orb"});
    // Open asked for the orbs once, the refresh a second time.
    EXPECT_EQ(qmtest::CountOf(lines, "social: (39, 8) support list"), 2) << lines;
    const std::string helper = "Invoke GameContainer/helper.";
    const std::string registration = "Invoke GameContainer/registerhelper.";
    // The summon answer found the helper monster in view: it carries its
    // owner's name (the sample character Aldra), has its target bar, and the
    // party frames list it as a helper member (kind 2); the list shows it out.
    qmtest::ExpectInOrder(
        run.journal,
        {"ExternalInterface GameContainer onClickHelperToggleSummon(722620, true)",
         "Invoke GameContainer.NewCreateMonterTarget(" + object + ")",
         "Invoke GameContainer/party.AddParty(2, " + object + ", 42, L\"Ivy(Aldra)\"",
         helper + "AddHelperList(722620, L\"Icon/Helper/Owl.png\", true, 1)",
         "ExternalInterface GameContainer onClickHelperFriendEquipRefresh()", helper + "ClearFriendOrbList()",
         helper + "AddFriendOrb(4101, ", "ExternalInterface GameContainer OnClickHelperDlgUseFriendOrb(4101)",
         helper + "SetFriendEquipOrb(1)", helper + "DelFriendOrb(4101)",
         // The registration window: nothing registered, then the attack orb
         // runs until a day after the server's date.
         registration + "SetOrbInfo()", registration + "SetEnableRegisterOrbButton(true)",
         "ExternalInterface GameContainer onClickRegisterAttackOrb()",
         "L\"Register an attack orb for a day?\", 21521", "ExternalInterface GameContainer onMessageBoxClick(21521, 0)",
         registration + "SetOrbInfo(L\"\", L\"\", L\"\", L\"", ", true)",
         registration + "SetEnableRegisterOrbButton(false)"});
    qmtest::ExpectInOrder(run.log, {"receive_eSUB_CMD_HELPER_LIST_LOAD", "eSUB_CMD_HELPER_SUMMON",
                                    "receive_eSUB_CMD_HELPER_SUPPORT_LIST", "receive_eSUB_CMD_HELPER_SUPPORT_INFO",
                                    "receive_eSUB_CMD_HELPER_SUPPORT_REGISTER", "receive_eSUB_CMD_HELPER_SUPPORT_INFO"});
    EXPECT_EQ(run.log.find("unreadable body"), std::string::npos);
}

}  // namespace helper_run_test

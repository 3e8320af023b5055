// The built client at the demo NPC's soul-stone window against the loopback
// server's login and socket answers: the window opens as the talk window's
// function opens it, the upgrade tab is chosen, the bag's soul stone is
// dropped on the tab's work slot as the panel's drop does, the upgrade is
// clicked, the effect's end sends (24, 49) with the stone's position, and
// the answer shows the upgraded stone on the result display.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "Network/Records/ItemRecordLayouts.h"
#include "OnlineRun.h"
#include "ScriptedLogin.h"
#include "ScriptedNpc.h"
#include "ScriptedSockets.h"
#include "Support/ClientProcess.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"

namespace soul_stone_run_test {

namespace {

// The sample's soul stone (level 1 of 3).
constexpr std::int32_t kSoulRuby = 720401;

struct SoulStoneRun {
    std::string serverLines;
    qmtest::OnlineRunResult run;
};

SoulStoneRun RunSoulStoneUpgrade() {
    SoulStoneRun out;
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedNpc::Script npcSetup;
    npcSetup.worldId = login.GetScript().worldId;
    qmloop::ScriptedNpc npc(server, npcSetup);
    qmloop::ScriptedSockets sockets(server);
    STItemSlotInfo stone;
    stone.pos = {2, 1};
    stone.item.itemId = kSoulRuby;
    stone.item.serial = 31;
    stone.item.count = 1;
    sockets.SetItem(2, 1, stone.item);
    std::mutex lock;
    int channelRequests = 0;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        npc.OnRequest(frame);
        (void)sockets.OnRequest(frame);
        if (frame.Main() == 241 && frame.Sub() == 1 && ++channelRequests == 2) {
            STItemInfoList inventory;
            inventory.items = {stone};
            server.Send(qmloop::ScriptedLogin::RecordFrame(8, 1, inventory));
            npc.Start();
        }
    });
    EXPECT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);
    const std::string rules = qmtest::LoginRulesWithoutQuit(
        root,
        std::string("at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n") +
            "at SetViewAlignment GameContainer => GameContainer onLoadIconManager clip:IconManager\n"
            "at SetViewAlignment GameContainer => GameContainer onLoadQuickMenu clip:quickmenu\n"
            "at SetViewAlignment GameContainer => GameContainer onLoadChatting clip:chatting\n"
            "every UILoad(\".gfx\", L\"inventory\") => GameContainer onLoadInven clip:inventory\n"
            "every UILoad(\".gfx\", L\"soulstone\") => GameContainer onLoadSoulstone clip:soulstone\n"
            "every UILoad(\".gfx\", L\"upgraderesult\") => GameContainer onLoadUpgradeResult clip:upgraderesult\n" +
            qmtest::WhenInDistrict("mouse 0 release") + qmtest::WhenStartAnswered(npcSetup.npcId, "npc window 89") +
            std::string("when soulstone.InitTab(0, 1, 2) => GameContainer onChangeSoulStoneTab 0\n"
            "when soulstone.ClearSoulStoneUpgradeInfo() => GameContainer DragIcon 0 1\n"
            "when IconManager.OnSelectSlot(true, 0, 1 => GameContainer MoveIcon 0 1 89 6\n"
            "when soulstone.SetSoulStoneUpgradeInfo( => GameContainer onClickSoulStoneUpgrade\n"
            "when soulstone.StartSoulStoneUpgradeEffect() => GameContainer EndSoulStoneUpgradeEffect\n"
            "when OpenUpgradeResult( => quit\n"));
    qmtest::WriteFile(root / "UiScript/soulstone.txt", rules);
    out.run = qmtest::RunOnlineClient(root, "soulstone.txt", 20000, 120, port);
    server.Stop();
    for (const std::string& line : sockets.GetJournal()) out.serverLines += line + "\n";
    return out;
}

TEST(SoulStoneRun, TheStoneDroppedAtTheNpcIsUpgradedThroughTheServer) {
    const SoulStoneRun r = RunSoulStoneUpgrade();
    EXPECT_EQ(r.run.exitCode, 0) << r.run.LogTail();
    qmtest::ExpectInOrder(r.serverLines, {"(24, 49) upgrade of inventory 2/1 at npc ", "(24, 49) answered"});
    const std::string window = "Invoke GameContainer/soulstone.";
    qmtest::ExpectInOrder(
        r.run.journal,
        {window + "InitTab(0, 1, 2)", "MoveIcon(0, 1, 89, 6)",
         window + "SetSoulStoneUpgradeInfo(1, 3, L\"Soul Ruby\", L\"Soul Ruby II\", 100,",
         "ExternalInterface GameContainer onClickSoulStoneUpgrade()", window + "StartSoulStoneUpgradeEffect()",
         "ExternalInterface GameContainer EndSoulStoneUpgradeEffect()", "OpenUpgradeResult(4, L\"Soul Ruby\""});
    qmtest::ExpectInOrder(r.run.log, {"send_eSUB_CMD_ITEM_SOCKET_UPGRADE", "receive_eSUB_CMD_ITEM_SOCKET_UPGRADE"});
    EXPECT_EQ(r.run.log.find("unreadable body"), std::string::npos);
}

}  // namespace

}  // namespace soul_stone_run_test

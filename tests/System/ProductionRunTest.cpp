// The built client at the demo NPC's production window against the loopback
// server's login, NPC and production answers: the window opens on the NPC as
// its production button opens it, lists the NPC's recipe group, the user
// picks the harbour tonic (its two Moon Gems registered at once), starts the
// production and the motion's end sends (24, 1); the server's make notice
// writes the made line and ends the production, and the recipe is shown
// again.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "Network/Records/ItemRecordLayouts.h"
#include "OnlineRun.h"
#include "ScriptedLogin.h"
#include "ScriptedNpc.h"
#include "ScriptedProduction.h"
#include "Support/ClientProcess.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"

namespace production_run_test {

namespace {

// The sample's recipe of the demo NPC's group 1: two Moon Gems make a
// harbour tonic.
constexpr std::uint32_t kRecipe = 722501;
constexpr std::uint32_t kTonic = 722502;
constexpr std::int32_t kGem = 9001;

TEST(ProductionRun, TheDemoNpcsRecipeIsProducedThroughTheServer) {
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedNpc::Script npcSetup;
    npcSetup.worldId = login.GetScript().worldId;
    qmloop::ScriptedNpc npc(server, npcSetup);
    qmloop::ScriptedProduction production(server, login.GetScript().characters.front().objectId);
    production.SetRecipe(kRecipe, kTonic);
    std::mutex lock;
    int channelRequests = 0;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        npc.OnRequest(frame);
        (void)production.OnRequest(frame);
        if (frame.Main() == 241 && frame.Sub() == 1 && ++channelRequests == 2) {
            STItemSlotInfo gems;
            gems.pos = {2, 2};
            gems.item.itemId = kGem;
            gems.item.serial = 13;
            gems.item.count = 5;
            STItemInfoList inventory;
            inventory.items = {gems};
            server.Send(qmloop::ScriptedLogin::RecordFrame(8, 1, inventory));
            npc.Start();
        }
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);
    // The window's clip has its list's data array and tile list, as the
    // movie's own has.
    const std::string rules = qmtest::LoginRulesWithoutQuit(
        root,
        std::string("at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n") +
            "at SetViewAlignment GameContainer => GameContainer onLoadChatting clip:chatting\n"
            "every UILoad(\".gfx\", L\"inventory\") => GameContainer onLoadInven clip:inventory\n"
            "every UILoad(\".gfx\", L\"production\") => member GameContainer clip:production/productionList "
            "dataArray []\n"
            "every UILoad(\".gfx\", L\"production\") => member GameContainer "
            "clip:production/productionList/StileList dataProvider []\n"
            "every UILoad(\".gfx\", L\"production\") => GameContainer onLoadProduction clip:production\n" +
            qmtest::WhenInDistrict("mouse 0 release") + qmtest::WhenStartAnswered(npcSetup.npcId, "npc window 21") +
            "when StileList.validateNow() => GameContainer onClickProductionList 0\n"
            "when production.SetProductionSlotAni(true) => GameContainer onClickProductionEvent\n"
            "when production.StartProductionMotion() => GameContainer ProductionmotionEnd 1\n"
            "when production.EndProduction() => mouse 0 release\n"
            "after 0.5 => quit\n");
    qmtest::WriteFile(root / "UiScript/production.txt", rules);
    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "production.txt", 20000, 120, port);
    server.Stop();
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();

    // The server: the production of one tonic at the NPC, answered with the
    // make notice and the limits.
    std::string served;
    for (const std::string& line : production.GetJournal()) served += line + "\n";
    qmtest::ExpectInOrder(served, {"(24, 1) production of recipe 722501 x1 at npc " + std::to_string(npcSetup.npcId),
                                   "(24, 1) made item 722502\n", "(8, 104) limits, flag 1\n"});
    // The movie: the NPC's group without the room mode, one tab, the tonic
    // in the list's data provider, the gems registered, the motion, its end
    // and the recipe shown again.
    const std::string window = "Invoke GameContainer/production.";
    qmtest::ExpectInOrder(
        run.journal,
        {window + "SetMyRoomMode(false)", window + "InitTab(1", "scaleform.clik.data.DataProvider",
         "validateNow()", "ExternalInterface GameContainer onClickProductionList(0)",
         window + "SetMaterialOutputSlot(L\"Icon/Item/Tonic", window + "SetDefaultMaterial(L\"Moon Gem\"",
         window + "SetProductionSlotAni(true)", "ExternalInterface GameContainer onClickProductionEvent(",
         window + "StartProductionMotion()", "ExternalInterface GameContainer ProductionmotionEnd(1)",
         window + "EndProduction()", window + "SetMaterialListClear()", window + "SetDefaultMaterial(L\"Moon Gem\""});
    qmtest::ExpectInOrder(run.log, {"send_eSUB_CMD_ITEM_MAKE", "Harbour Tonic was made.", "receive_eSUB_CMD_ITEM_MAKE"});
    EXPECT_EQ(run.log.find("unreadable body"), std::string::npos);
}

}  // namespace

}  // namespace production_run_test

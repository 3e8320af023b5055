// The built client at the demo NPC's option change and production windows
// against the loopback server's login, NPC, re-roll and production answers.
// The option change window opens on the NPC as its function opens it, the
// bag's harbour blade is dropped on it as the panel's drop does, the re-roll
// is confirmed and the effect's end sends (24, 39); the server's answer
// brings the result choice, the kept result goes out as (24, 56) and the
// final answer closes the result. Then the production window opens on the
// NPC with the NPC's recipe group, the user picks the harbour tonic (its two
// Moon Gems registered at once), starts the production and the motion's end
// sends (24, 1); the server's make notice writes the made line and ends the
// production, and the recipe is shown again.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "Network/Records/ItemRecordLayouts.h"
#include "OnlineRun.h"
#include "ScriptedLogin.h"
#include "ScriptedNpc.h"
#include "ScriptedOptionChange.h"
#include "ScriptedProduction.h"
#include "Support/ClientProcess.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"

namespace option_change_production_run_test {

namespace {

// The sample's recipe of the demo NPC's group 1: two Moon Gems make a
// harbour tonic.
constexpr std::uint32_t kRecipe = 722501;
constexpr std::uint32_t kTonic = 722502;
constexpr std::int32_t kGem = 9001;
// The sample's blade: option pool and re-roll rule 722503 (HP and move
// speed lines, one Moon Gem without pins).
constexpr std::int32_t kBlade = 722503;

STItemSlotInfo Placed(std::uint8_t bag, std::uint16_t slot, std::int32_t id, std::int64_t serial, std::uint16_t count) {
    STItemSlotInfo placed;
    placed.pos = {bag, slot};
    placed.item.itemId = id;
    placed.item.serial = serial;
    placed.item.count = count;
    placed.item.durability = 100;
    return placed;
}

TEST(OptionChangeProductionRun, TheBladeIsReRolledAndTheRecipeProducedAtTheDemoNpc) {
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedNpc::Script npcSetup;
    npcSetup.worldId = login.GetScript().worldId;
    qmloop::ScriptedNpc npc(server, npcSetup);
    STItemSlotInfo blade = Placed(2, 1, kBlade, 12, 1);
    blade.item.options[0] = {1, 100};
    blade.item.options[1] = {18, 20};
    qmloop::ScriptedOptionChange options(server);
    options.SetItem(2, 1, blade.item);
    qmloop::ScriptedProduction production(server, login.GetScript().characters.front().objectId);
    production.SetRecipe(kRecipe, kTonic);
    std::mutex lock;
    int channelRequests = 0;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        npc.OnRequest(frame);
        if (!options.OnRequest(frame)) (void)production.OnRequest(frame);
        if (frame.Main() == 241 && frame.Sub() == 1 && ++channelRequests == 2) {
            STItemInfoList inventory;
            inventory.items = {blade, Placed(2, 2, kGem, 13, 5)};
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
            "at SetViewAlignment GameContainer => GameContainer onLoadIconManager clip:IconManager\n"
            "at SetViewAlignment GameContainer => GameContainer onLoadChatting clip:chatting\n"
            "every UILoad(\".gfx\", L\"inventory\") => GameContainer onLoadInven clip:inventory\n"
            "every UILoad(\".gfx\", L\"production\") => member GameContainer clip:production/productionList "
            "dataArray []\n"
            "every UILoad(\".gfx\", L\"production\") => member GameContainer "
            "clip:production/productionList/StileList dataProvider []\n"
            "every UILoad(\".gfx\", L\"production\") => GameContainer onLoadProduction clip:production\n"
            "every UILoad(\".gfx\", L\"itemOptionChange\") => GameContainer onLoadItemOptionChange "
            "clip:itemOptionChange\n" +
            qmtest::WhenInDistrict("mouse 0 release") + qmtest::WhenStartAnswered(npcSetup.npcId, "npc window 84") +
            // The re-roll: the opening effect over, the blade dropped, the
            // button, the question, the effect's end with no line pinned, the
            // result kept.
            "when itemOptionChange.SetTabIndex(1, 2, 3) => GameContainer OpeningEffect false\n"
            "when OpeningEffect(false) => GameContainer DragIcon 0 1\n"
            "when IconManager.OnSelectSlot(true, 0, 1 => GameContainer MoveIcon 0 1 84 0\n"
            "when itemOptionChange.SetPinNum(3) => GameContainer onClickItemOptionChangeBtn\n"
            "when L\"Re-roll the options of Harbour Blade?\" => GameContainer onMessageBoxClick 18197 0\n"
            "when itemOptionChange.StartItemOptionChangeEffect() => GameContainer EndItemOptionChangeEffect false "
            "false false false false\n"
            "when itemOptionChange.SetItemOptionResult( => GameContainer onClickItemOptionChangeResult true\n"
            // Then the production window on the same NPC.
            "when itemOptionChange.CloseItemOptionResult() => npc window 21\n" +
            "when StileList.validateNow() => GameContainer onClickProductionList 0\n"
            "when production.SetProductionSlotAni(true) => GameContainer onClickProductionEvent\n"
            "when production.StartProductionMotion() => GameContainer ProductionmotionEnd 1\n"
            "when production.EndProduction() => mouse 0 release\n"
            "after 0.5 => quit\n");
    qmtest::WriteFile(root / "UiScript/production.txt", rules);
    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "production.txt", 20000, 120, port);
    server.Stop();
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();

    // The server: the re-roll of the blade at 2/1 at the NPC, the kept
    // result, the final answer.
    std::string rerolled;
    for (const std::string& line : options.GetJournal()) rerolled += line + "\n";
    qmtest::ExpectInOrder(rerolled, {"(24, 39) re-roll of 2/1 at npc " + std::to_string(npcSetup.npcId) + " mileage form 0",
                                     "(24, 39) result, not final", "(24, 56) choice 1 for 2/1",
                                     "(24, 39) result, final"});
    // The movie: the blade's lines, the question, the effect, the result
    // choice with the moved lines and the mileage, the blade placed again
    // and the result closed.
    const std::string reroll = "Invoke GameContainer/itemOptionChange.";
    qmtest::ExpectInOrder(
        run.journal,
        {reroll + "SetTabIndex(1, 2, 3)", "ExternalInterface GameContainer OpeningEffect(false)",
         "MoveIcon(0, 1, 84, 0)", reroll + "SetItemInfo(L\"Harbour Blade\", 3)",
         reroll + "SetPinNum(3)", reroll + "SetItemOption(Array#", "L\"HP <font color='#FFBF00'>+100</font>\"",
         "ExternalInterface GameContainer onClickItemOptionChangeBtn()", "L\"Re-roll the options of Harbour Blade?\"",
         "ExternalInterface GameContainer onMessageBoxClick(18197, 0)", reroll + "StartItemOptionChangeEffect()",
         "ExternalInterface GameContainer EndItemOptionChangeEffect(false, false, false, false, false)",
         reroll + "SetItemOptionResult(Array#", "L\"HP <font color='#FFBF00'>+101</font>\"", reroll + "ResultItemOptionChange()",
         reroll + "SetItemOptionChangeMileage(10, 0)",
         "ExternalInterface GameContainer onClickItemOptionChangeResult(true)", reroll + "SetItemInfo(L\"Harbour Blade\", 3)",
         reroll + "CloseItemOptionResult()"});
    qmtest::ExpectInOrder(run.log, {"eSUB_CMD_ITEM_RENOVATE", "receive_eSUB_CMD_ITEM_RENOVATE",
                                    "send_eSUB_CMD_ITEM_RENOVATE_COMPLETE", "receive_eSUB_CMD_ITEM_RENOVATE"});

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

}  // namespace option_change_production_run_test

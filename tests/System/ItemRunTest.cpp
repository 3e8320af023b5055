// The built client on the item road against the loopback server's scripted
// login and items: the loads and the scripted item changes reach the play
// scene's item handlers, the move's timing answer reaches the server, and
// the equipment window the equip opened shows its tab and the repair, the
// other player in view, once built, puts on the weapon the server names, and
// the item uses sent after it show their reward pop-up and cool-down.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "SampleIniEdit.h"
#include "ScriptedItems.h"
#include "ScriptedLogin.h"
#include "Support/ClientProcess.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"

namespace {

TEST(ItemRun, TheScriptedItemChangesReachTheStoresAndTheMovesTimingAnswerGoesBack) {
    qmtest::TempDir root;
    qmtest::CopyTree(QM_SAMPLE_ROOT, root.path());
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedItems items(server);
    std::mutex lock;
    int channelRequests = 0;
    bool equipmentSent = false;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        items.OnRequest(frame);
        if (items.IsEquipmentTrigger(frame)) equipmentSent = items.SendEquipmentChange() || equipmentSent;
        if (frame.Main() == 241 && frame.Sub() == 1 && ++channelRequests == 2) {
            items.SendLoads();
            items.Start();
        }
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    UseLoopbackLogin(root.path(), port);

    // The login script without its quit in the world, the container bound,
    // the equipment window's part reported loaded as the container asks for
    // it, and a quit half a second after the reward pop-up of the item uses
    // (sent after the other player's equipment change) lists its lines.
    const std::string rules = "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n"
                              "at SetViewAlignment GameContainer => GameContainer onLoadChatting clip:chatting\n"
                              "at UILoad(\".gfx\", L\"equip\") => GameContainer onLoadEquip clip:equip\n"
                              "at UILoad(\".gfx\", L\"inventory\") => GameContainer onLoadInven clip:inventory\n"
                              "at UILoad(\".gfx\", L\"rewardwindow\") => GameContainer onLoadRewardwindow clip:rewardwindow\n"
                              "when SetRepairAni( => GameContainer onLoadCrossHair clip:crosshair\n"
                              "when rewardwindow.CompleteList( => GameContainer onLoadCrossHair clip:crosshair\n"
                              "after 0.5 => quit\n";
    qmtest::WriteFile(root / "UiScript/items.txt", qmtest::LoginRulesWithoutQuit(root, rules));

    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "items.txt", 3000, 90, port);
    server.Stop();
    const std::string& journal = run.journal;
    const std::string& log = run.log;
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();

    // The server: the move's timing record answered once.
    const qmloop::ScriptedItems::Script& script = items.GetScript();
    EXPECT_EQ(items.GetJournal(), (std::vector<std::string>{"timing answer " + std::to_string(script.timingSequence) +
                                                            " kind 2 sent " + std::to_string(script.sentTick)}));
    // Every scripted message reached its handler, in the server's order.
    qmtest::ExpectInOrder(log, {"receive_eSUB_CMD_ITEM_INVEN_INFO", "receive_eSUB_CMD_ITEM_BANK_INFO",
                                "receive_eSUB_CMD_ITEM_OPEN_SLOT_INFO", "receive_eSUB_CMD_ITEM_MOVE",
                                "receive_eSUB_CMD_ITEM_DIVIDE", "receive_eSUB_CMD_ITEM_COMBINE",
                                "receive_eSUB_CMD_ITEM_CREATE", "receive_eSUB_CMD_ITEM_REDUCE",
                                "receive_eSUB_CMD_ITEM_UPDATE", "receive_eSUB_CMD_ITEM_LINE_UP",
                                "receive_eSUB_CMD_ITEM_REPAIR_NPC", "receive_eSUB_CMD_ITEM_ENDURANCE",
                                "receive_eSUB_CMD_ITEM_UPDATE_CASH"});
    // The chat window's gain lines: the money gains (the last one's whole
    // 64-bit gain, the second one's bonus) and the soul points given.
    qmtest::ExpectInOrder(log, {"ReceiveSystemMessage>> kind 8 colour 10: \"520 (+20)\"",
                                "ReceiveSystemMessage>> kind 8 colour 10: \"5000000000\"",
                                "AddMessage>> type 7 channel 10 links 0 sender \"\" 0 extra \"\": Rowan gave you ",
                                "receive_eSUB_CMD_ITEM_UPDATE_CASH"});
    EXPECT_EQ(log.find("unreadable body"), std::string::npos) << log;
    // The item uses: the chest's reward pop-up (loaded on demand) with its
    // gold and items, the chest's cool-down beside the listed one; the
    // other player's use, appearance and dye and the resealed packages read
    // whole.
    qmtest::ExpectInOrder(journal, {"UILoad(\".gfx\", L\"rewardwindow\")",
                                    "rewardwindow.setListClear()", "rewardwindow.SetText(L\"Box Reward\", L\"Confirm\")",
                                    "rewardwindow.SetList(L\"250 Gold\", 1, \"Icon/Item/Goods/Goods_Gold.png\", L\"\", 1, 0)",
                                    "rewardwindow.SetList(L\"Moon Gem\", 2, \"Icon/Item/Gem.png\", "
                                    "L\"Icon/Item/System/slot_mask_1.png\", 1, 9001)",
                                    "rewardwindow.SetList(L\"Charm\", 1, \"Icon/Item/Charm.png\", "
                                    "L\"Icon/Item/System/slot_mask_2.png\", 2, 9002)",
                                    "rewardwindow.CompleteList()"});
    // The seventh value names the bonus item; item 77 has no row, so it
    // makes no line.
    EXPECT_EQ(journal.find("rewardwindow.SetList(L\"\""), std::string::npos);
    qmtest::ExpectInOrder(log, {"receive_eSUB_CMD_ITEM_USE", "eSUB_CMD_ITEM_APPEARANCE_EQUIP",
                                "receive_eSUB_CMD_ITEM_DYE", "receive_eSUB_CMD_ITEM_RESEAL_PACKAGE_INFO",
                                "receive_eSUB_CMD_ITEM_COSTUME_EXTRACTION"});
    // The equip opened the equipment window on the ability tab; the NPC
    // repair played on the new sword's slot.
    qmtest::ExpectInOrder(journal, {"equip.setEquipSelectTab(1)", "equip.SetRepairAni(0, 9)"});
    // The other player's change was sent once that player was built, and
    // the client put the weapon into its weapon slot before the item uses.
    {
        std::lock_guard<std::mutex> guard(lock);
        EXPECT_TRUE(equipmentSent);
    }
    const std::string worn = "receive_eSUB_CMD_ITEM_MOVE_BT : [" + std::to_string(script.otherPlayerId) +
                             "] wears 0:" + std::to_string(script.otherPlayerWeapon) + "\n";
    qmtest::ExpectInOrder(log, {"receive_eSUB_CMD_ITEM_UPDATE_CASH", worn, "receive_eSUB_CMD_ITEM_USE"});
}

}  // namespace

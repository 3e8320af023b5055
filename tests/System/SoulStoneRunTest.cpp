// The built client with the socket, brooch and soul-stone windows against
// the loopback server's login, socket and brooch answers. The mail is chosen
// for the socket window as the bag's context entry 14 does, a soul stone is
// dropped on its first socket and the fitting confirmed: (24, 5) goes out and
// the answer shows the stone fitted with chat line 819. The costume is shown
// in the brooch window by context entry 15, a brooch dropped on its first
// socket and the placement confirmed: (24, 32) goes out and the answer
// brings box 60002 and the socket's brooch. Then the demo NPC's soul-stone
// window opens as the talk window's function opens it, the upgrade tab is
// chosen, the bag's soul stone is dropped on the tab's work slot as the
// panel's drop does, the upgrade is clicked, the effect's end sends (24, 49)
// with the stone's position, and the answer shows the upgraded stone on the
// result display.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "Network/Records/ItemRecordLayouts.h"
#include "OnlineRun.h"
#include "ScriptedLogin.h"
#include "ScriptedBrooches.h"
#include "ScriptedNpc.h"
#include "ScriptedSockets.h"
#include "Support/ClientProcess.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"

namespace soul_stone_run_test {

namespace {

// The sample's soul stone (level 1 of 3).
constexpr std::int32_t kSoulRuby = 720401;
// The sample's socketed mail, its ordinary soul stone, the costume with
// brooch sockets and a brooch for a group's first place.
constexpr std::int32_t kRunedMail = 725001;
constexpr std::int32_t kSoulGarnet = 725002;
constexpr std::int32_t kFestivalCloak = 725003;
constexpr std::int32_t kAntBrooch = 725004;

STItemSlotInfo BagItem(std::uint16_t slot, std::int32_t id, std::int64_t serial) {
    STItemSlotInfo entry;
    entry.pos = {2, slot};
    entry.item.itemId = id;
    entry.item.serial = serial;
    entry.item.count = 1;
    return entry;
}

struct SoulStoneRun {
    std::string serverLines;
    std::string broochLines;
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
    qmloop::ScriptedBrooches brooches(server);
    STItemSlotInfo mail = BagItem(0, kRunedMail, 41);
    mail.item.flagB = 2;  // two open sockets
    STItemSlotInfo stone = BagItem(1, kSoulRuby, 31);
    STItemSlotInfo garnet = BagItem(2, kSoulGarnet, 42);
    STItemSlotInfo cloak = BagItem(3, kFestivalCloak, 43);
    cloak.item.SetBroachState("111000000000000");  // type 3's group open
    STItemSlotInfo ant = BagItem(4, kAntBrooch, 44);
    for (const STItemSlotInfo* entry : {&mail, &stone, &garnet}) sockets.SetItem(2, entry->pos.slotPos, entry->item);
    for (const STItemSlotInfo* entry : {&cloak, &ant}) brooches.SetItem(2, entry->pos.slotPos, entry->item);
    std::mutex lock;
    int channelRequests = 0;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        npc.OnRequest(frame);
        (void)sockets.OnRequest(frame);
        (void)brooches.OnRequest(frame);
        if (frame.Main() == 241 && frame.Sub() == 1 && ++channelRequests == 2) {
            STItemInfoList inventory;
            inventory.items = {mail, stone, garnet, cloak, ant};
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
            "every UILoad(\".gfx\", L\"upgraderesult\") => GameContainer onLoadUpgradeResult clip:upgraderesult\n"
            "every UILoad(\".gfx\", L\"socket\") => GameContainer onLoadSocket clip:socket\n"
            "every UILoad(\".gfx\", L\"brooch\") => GameContainer onLoadBroochPopup clip:brooch\n" +
            qmtest::WhenInDistrict("mouse 0 release") +
            qmtest::WhenStartAnswered(npcSetup.npcId, "GameContainer RClickIcon 0 0") +
            // The socket window: the mail by context entry 14, the garnet
            // dropped on socket 1, its button and the confirmation.
            "when ExternalInterface GameContainer RClickIcon(0, 0) => GameContainer onRightMenuClick 14 1\n"
            "when socket.SetUpText( => GameContainer DragIcon 0 2\n"
            "when ExternalInterface GameContainer DragIcon(0, 2) => GameContainer MoveIcon 0 2 27 1\n"
            "when ExternalInterface GameContainer MoveIcon(0, 2, 27, 1) => GameContainer onClickSocketBtn 1\n"
            "when L\"Set [Soul Garnet] into the socket?\" => GameContainer onMessageBoxClick 52089 0\n"
            // The brooch window: the cloak by context entry 15, the brooch
            // dropped on display socket 0 and the placement confirmed.
            "when L\"The soul stone is set.\" => GameContainer RClickIcon 0 3\n"
            "when ExternalInterface GameContainer RClickIcon(0, 3) => GameContainer onRightMenuClick 15 1\n"
            "when brooch.ShowBroochSlot(0, 0, 1) => GameContainer InvenChangeTab 1\n"
            "when ExternalInterface GameContainer InvenChangeTab(1) => GameContainer DragIcon 0 4\n"
            "when ExternalInterface GameContainer DragIcon(0, 4) => GameContainer MoveIcon 0 4 66 0\n"
            "when ExternalInterface GameContainer MoveIcon(0, 4, 66, 0) => GameContainer onMessageBoxClick 60001 0\n"
            "when brooch.SetBroochSlotEnable(0, 0, true) => GameContainer onMessageBoxClick 60002 0\n"
            "when ExternalInterface GameContainer onMessageBoxClick(60002, 0) => window 66\n"
            "when brooch.SetExtractionPopupVisible(false) => npc window 89\n" +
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
    for (const std::string& line : brooches.GetJournal()) out.broochLines += line + "\n";
    return out;
}

TEST(SoulStoneRun, TheStoneIsFittedTheBroochPlacedAndTheStoneUpgradedThroughTheServer) {
    const SoulStoneRun r = RunSoulStoneUpgrade();
    EXPECT_EQ(r.run.exitCode, 0) << r.run.LogTail();
    qmtest::ExpectInOrder(r.serverLines, {"(24, 5) fitting on 2/0: stone 2/2 to 0", "(24, 49) upgrade of inventory 2/1 at npc ",
                                          "(24, 49) answered"});
    qmtest::ExpectInOrder(r.broochLines, {"(24, 32) placing 2/4 into server socket 0 on 2/3",
                                          "(24, 32) answered with brooch " + std::to_string(kAntBrooch)});
    const std::string window = "Invoke GameContainer/soulstone.";
    qmtest::ExpectInOrder(
        r.run.journal,
        {"ExternalInterface GameContainer onRightMenuClick(14, 1)", "MoveIcon(0, 2, 27, 1)",
         "ExternalInterface GameContainer onClickSocketBtn(1)", "L\"Set [Soul Garnet] into the socket?\"",
         "ExternalInterface GameContainer onMessageBoxClick(52089, 0)", "socket.SetSocketInfo(1, L\"Soul Garnet\"",
         "L\"The soul stone is set.\"", "ExternalInterface GameContainer onRightMenuClick(15, 1)",
         "brooch.ShowBroochSlot(0, 0, 1)", "MoveIcon(0, 4, 66, 0)",
         "ExternalInterface GameContainer onMessageBoxClick(60001, 0)", "brooch.SetBroochSlotEnable(0, 0, true)",
         window + "InitTab(0, 1, 2)", "MoveIcon(0, 1, 89, 6)",
         window + "SetSoulStoneUpgradeInfo(1, 3, L\"Soul Ruby\", L\"Soul Ruby II\", 100,",
         "ExternalInterface GameContainer onClickSoulStoneUpgrade()", window + "StartSoulStoneUpgradeEffect()",
         "ExternalInterface GameContainer EndSoulStoneUpgradeEffect()", "OpenUpgradeResult(4, L\"Soul Ruby\""});
    qmtest::ExpectInOrder(r.run.log, {"send_eSUB_CMD_ITEM_SOCKET_EQUIP", "receive_eSUB_CMD_ITEM_SOCKET_EQUIP",
                                      "send_eSUB_CMD_ITEM_BROACH_EQUIP", "receive_eSUB_CMD_ITEM_BROACH_EQUIP",
                                      "send_eSUB_CMD_ITEM_SOCKET_UPGRADE", "receive_eSUB_CMD_ITEM_SOCKET_UPGRADE"});
    EXPECT_EQ(r.run.log.find("unreadable body"), std::string::npos);
}

}  // namespace

}  // namespace soul_stone_run_test

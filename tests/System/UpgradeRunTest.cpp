// The built client at the demo NPC's upgrade window against the loopback
// server's login and upgrade answers: the window opens as the talk window's
// function opens it, the bag's sabre (at level 1) is dropped on it as the
// panel's drop does, the confirmation is answered, the effect's end sends
// (24, 2) with the sabre's position, and the answer brings the result and
// the chat line; refused, the error reply ends the effect at once. The
// minimap's channel button, greyed while the cursor-mode lock is held, shows
// the lock taken and given back.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "Network/Records/ItemRecordLayouts.h"
#include "OnlineRun.h"
#include "ScriptedLogin.h"
#include "ScriptedNpc.h"
#include "ScriptedUpgrade.h"
#include "Support/ClientProcess.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"

namespace upgrade_run_test {

namespace {

// The sample's sabre (reinforce row 31, warning level 1) and Moon Gems.
constexpr std::int32_t kSabre = 850101;
constexpr std::int32_t kGem = 9001;

STItemSlotInfo Placed(std::uint8_t bag, std::uint16_t slot, std::int32_t id, std::int64_t serial,
                      std::uint16_t count, std::uint8_t level) {
    STItemSlotInfo placed;
    placed.pos = {bag, slot};
    placed.item.itemId = id;
    placed.item.serial = serial;
    placed.item.count = count;
    placed.item.durability = 100;
    placed.item.upgrade = level;
    return placed;
}

struct UpgradeRun {
    std::string serverLines;
    qmtest::OnlineRunResult run;
};

UpgradeRun RunUpgrade(bool refuse) {
    UpgradeRun out;
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedNpc::Script npcSetup;
    npcSetup.worldId = login.GetScript().worldId;
    qmloop::ScriptedNpc npc(server, npcSetup);
    qmloop::ScriptedUpgrade upgrade(server);  // the login script's first character
    upgrade.SetRefusing(refuse);
    const STItemSlotInfo sabre = Placed(2, 1, kSabre, 12, 1, 1);
    upgrade.SetItem(2, 1, sabre.item);
    std::mutex lock;
    int channelRequests = 0;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        npc.OnRequest(frame);
        (void)upgrade.OnRequest(frame);
        if (frame.Main() == 241 && frame.Sub() == 1 && ++channelRequests == 2) {
            STItemInfoList inventory;
            inventory.items = {sabre, Placed(2, 2, kGem, 13, 5, 0)};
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
        "every UILoad(\".gfx\", L\"upgrade\") => GameContainer onLoadUpgrade clip:upgrade\n"
        "at UILoad(\".gfx\", L\"minimap\") => GameContainer onLoadMap clip:minimap\n"
        "at UILoad(\".gfx\", L\"minimap\") => GameContainer onLoadMinimap clip:minimappanel\n"
        "when UnloadMovie GUI\\LoadingContainer.gfx => npc window 7\n"
        "when strUrl: \"Icon/Item/Sabre.png\" => GameContainer DragIcon 0 1\n"
        "when IconManager.OnSelectSlot(true, 0, 1 => GameContainer MoveIcon 0 1 7 0\n"
        "when upgrade.SetUpgradeInfo( => GameContainer onClickUpgradeEvent false\n"
        "when L\"Upgrade the item?\" => GameContainer onMessageBoxClick 980 0\n"
        "when upgrade.StartUpgradeEffect() => GameContainer EndUpgradeEffect\n" +
            std::string(refuse ? "when upgrade.ClearAutoSetting() => GameContainer EndUpgradeResultEffect\n"
                               : "when upgrade.SetUpgradeResult(1, => GameContainer EndUpgradeResultEffect\n") +
            "after 0.5 => quit\n");
    qmtest::WriteFile(root / "UiScript/upgrade.txt", rules);
    out.run = qmtest::RunOnlineClient(root, "upgrade.txt", 20000, 120, port);
    server.Stop();
    for (const std::string& line : upgrade.GetJournal()) out.serverLines += line + "\n";
    return out;
}

TEST(UpgradeRun, TheSabreDroppedAtTheNpcIsUpgradedThroughTheServer) {
    const UpgradeRun r = RunUpgrade(false);
    EXPECT_EQ(r.run.exitCode, 0) << r.run.LogTail();
    qmtest::ExpectInOrder(r.serverLines, {"(24, 2) upgrade of 2/1 at npc ", "(24, 2) result 1 level 2"});
    const std::string window = "Invoke GameContainer/upgrade.";
    qmtest::ExpectInOrder(r.run.journal,
                          {"MoveIcon(0, 1, 7, 0)", window + "SetItemName(L\"Ember Sabre +1\", 3)",
                           "ExternalInterface GameContainer onClickUpgradeEvent(false)", "L\"Upgrade the item?\"",
                           "ExternalInterface GameContainer onMessageBoxClick(980, 0)", window + "StartUpgradeEffect()",
                           "ExternalInterface GameContainer EndUpgradeEffect()",
                           window + "SetUpgradeResult(1, L\"Icon/Item/Sabre.png\")",
                           "ExternalInterface GameContainer EndUpgradeResultEffect()"});
    // The cursor-mode lock the effect takes greys the minimap's channel
    // button; the result's end gives it back.
    const std::string channel = "Invoke GameContainer/minimappanel.SetChanelEnabled(";
    qmtest::ExpectInOrder(r.run.journal, {window + "StartUpgradeEffect()", channel + "false)",
                                          window + "SetUpgradeResult(1,", "EndUpgradeResultEffect()", channel + "true)"});
    qmtest::ExpectInOrder(r.run.log, {"send_eSUB_CMD_ITEM_UPGRADE", "receive_eSUB_CMD_ITEM_UPGRADE",
                                      "The upgrade succeeded."});
    EXPECT_EQ(r.run.log.find("unreadable body"), std::string::npos);
}

TEST(UpgradeRun, ARefusedUpgradeEndsTheEffectAtOnce) {
    const UpgradeRun r = RunUpgrade(true);
    EXPECT_EQ(r.run.exitCode, 0) << r.run.LogTail();
    qmtest::ExpectInOrder(r.serverLines, {"(24, 2) upgrade of 2/1 at npc ", "(24, 2) refused 1006"});
    const std::string window = "Invoke GameContainer/upgrade.";
    // The error reply: the automatic settings cleared and the tab shown
    // again with the sabre, before the movie ends any animation.
    qmtest::ExpectInOrder(r.run.journal, {"ExternalInterface GameContainer EndUpgradeEffect()",
                                          window + "ClearAutoSetting()", window + "SetUpgradeInfo(",
                                          "ExternalInterface GameContainer EndUpgradeResultEffect()"});
    EXPECT_EQ(r.run.journal.find(window + "SetUpgradeResult("), std::string::npos);
    // The error reply gives the cursor-mode lock back at once.
    const std::string channel = "Invoke GameContainer/minimappanel.SetChanelEnabled(";
    qmtest::ExpectInOrder(r.run.journal, {window + "StartUpgradeEffect()", channel + "false)", channel + "true)",
                                          window + "ClearAutoSetting()"});
}

}  // namespace

}  // namespace upgrade_run_test

// The built client against the loopback server's guild script with the
// guild inventory pushed after the world entry: the contents open the
// inventory window (the headless user answers its load call), the first
// page is selected and the slot icons are drawn on the icon manager. With
// two items the tables lack, the client asks for the contents no second time.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "ScriptedLeague.h"
#include "ScriptedLogin.h"

namespace guild_inventory_run_test {

namespace {

struct GuildInventoryRun {
    qmtest::OnlineRunResult run;
    std::string serverLines;
};

// With drag, the user drags slot 0 onto slot 5 once both are drawn and the
// run ends once the swap's answer has redrawn slot 0.
GuildInventoryRun RunWithInventory(bool unknownItems, bool drag = false) {
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedLeague::Script setup;
    const auto& own = login.GetScript().characters.front();
    setup.ownId = own.objectId;
    setup.ownName = own.base.name;
    setup.pushInventoryAtStart = true;  // --league-answer guild-inventory
    setup.unknownItems = unknownItems;  // --league-answer unknown-item
    qmloop::ScriptedLeague league(server, setup);
    std::mutex lock;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        league.OnRequest(frame);
    });
    GuildInventoryRun out;
    if (!server.Start()) return out;
    const std::string port = std::to_string(server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);
    const std::string rules = qmtest::LoginRulesWithoutQuit(
        root,
        "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n"
        "at SetViewAlignment GameContainer => GameContainer onLoadIconManager clip:IconManager\n"
        "at UILoad(\".gfx\", L\"leagueinven\") => GameContainer onLoadLeagueInven clip:leagueinven\n" +
            std::string(drag ? "when nType: 76, nIndex: 5, bShow: true => GameContainer DragIcon 76 0\n"
                               "when IconManager.OnSelectSlot(true, 76, 0 => GameContainer MoveIcon 76 0 76 5\n"
                               "when nType: 76, nIndex: 10, bShow: true => quit\n"
                             : "when nType: 76, nIndex: 0, bShow: true => quit\n") +
            "after 20.0 => quit\n");
    qmtest::WriteFile(root / "UiScript/guildinventory.txt", rules);
    out.run = qmtest::RunOnlineClient(root, "guildinventory.txt", 3000, 90, port);
    server.Stop();
    std::lock_guard<std::mutex> guard(lock);
    for (const std::string& line : league.GetJournal()) out.serverLines += line + "\n";
    return out;
}

TEST(GuildInventoryRun, ThePushedContentsOpenTheWindowWithItsIcons) {
    const GuildInventoryRun r = RunWithInventory(false);
    EXPECT_EQ(r.run.exitCode, 0) << r.run.LogTail();
    qmtest::ExpectInOrder(r.serverLines, {"league: (34, 86) the league inventory, unasked"});
    qmtest::ExpectInOrder(r.run.journal, {"UILoad(\".gfx\", L\"leagueinven\")",
                                          "IconManager.UpdateSlotInfo(Object#",
                                          "nType: 76, nIndex: 0, bShow: true",
                                          "nType: 76, nIndex: 5, bShow: true"});
    // Position 53 (item 9001) is slot 5 of page 2: only position 5 is drawn there.
    EXPECT_EQ(qmtest::CountOf(r.run.journal, "nType: 76, nIndex: 5, bShow: true"), 1);
}

TEST(GuildInventoryRun, ItemsTheTablesLackAskForNoSecondContents) {
    const GuildInventoryRun r = RunWithInventory(true);
    EXPECT_EQ(r.run.exitCode, 0) << r.run.LogTail();
    qmtest::ExpectInOrder(r.serverLines, {"league: (34, 86) the league inventory, unasked"});
    EXPECT_EQ(r.serverLines.find("league: (34, 86) the league inventory\n"), std::string::npos) << r.serverLines;
    EXPECT_NE(r.run.journal.find("nType: 76, nIndex: 0, bShow: true"), std::string::npos);
}

TEST(GuildInventoryRun, DraggingSlotZeroOntoSlotFiveSwapsThemThroughTheServer) {
    const GuildInventoryRun r = RunWithInventory(false, true);
    EXPECT_EQ(r.run.exitCode, 0) << r.run.LogTail();
    qmtest::ExpectInOrder(r.serverLines, {"league: (34, 86) the league inventory, unasked",
                                          "league: (34, 84) move mode 2 from 15/0 to 15/5"});
    // The pick-up and the drop go through the panel's icon protocol, and the
    // server's answer redraws both slots before the other member's deposit
    // at 10 arrives.
    const std::size_t drop = r.run.journal.find("MoveIcon(76, 0, 76, 5)");
    ASSERT_NE(drop, std::string::npos) << r.run.LogTail();
    qmtest::ExpectInOrder(r.run.journal, {"DragIcon(76, 0)",
                                          "IconManager.OnSelectSlot(true, 76, 0, 0)", "MoveIcon(76, 0, 76, 5)"});
    qmtest::ExpectInOrder(r.run.journal.substr(drop), {"nType: 76, nIndex: 0, bShow: true",
                                                       "nType: 76, nIndex: 5, bShow: true",
                                                       "nType: 76, nIndex: 10, bShow: true"});
}

}  // namespace

}  // namespace guild_inventory_run_test

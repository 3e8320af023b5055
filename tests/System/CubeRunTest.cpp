// The built client's cube inventory against the loopback server's scripted
// login and items, driven by the sample cube user script: the window opens
// with the loaded cube, the second page shows its locked rows, a row bought
// with money goes to the server as (8, 15) and its answer opens the row, a
// line-up goes as (8, 37) and the sorted cube comes back into the window.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "Network/Records/ProgressRecordLayouts.h"
#include "OnlineRun.h"
#include "SampleIniEdit.h"
#include "ScriptedItems.h"
#include "ScriptedLogin.h"
#include "Support/ClientProcess.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"

namespace cube_run_test {

namespace {

TEST(CubeRun, TheWindowOpensARowIsBoughtWithMoneyAndTheCubeIsSortedThroughTheServer) {
    qmtest::TempDir root;
    qmtest::CopyTree(QM_SAMPLE_ROOT, root.path());
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    // Items the sample tables know: the Charm at 11/0 before the Moon Gem
    // at 11/1, so that the line-up swaps them; one row bought above the
    // cube's four, so that the next step costs money (tb_Inven_Slot_Extend
    // step 2, the cube's group: 1000).
    qmloop::ScriptedItems::Script script;
    script.potion = 9001;
    script.sword = 9002;
    script.gem = 9002;
    script.cubeSecond = 9001;
    script.cubeExtraRows = 1;
    qmloop::ScriptedItems items(server, script);
    std::mutex lock;
    int channelRequests = 0;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        items.OnInventoryRequest(frame);
        if (frame.Main() != 241 || frame.Sub() != 1 || ++channelRequests != 2) return;
        items.SendLoads();
        // The purse the row is paid from.
        server.Send(qmloop::ScriptedLogin::RecordFrame(8, 32, STMoneyUpdateInfo{5000, 0, 0}));
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    UseLoopbackLogin(root.path(), port);
    qmtest::WriteFile(root / "UiScript/cube-run.txt",
                      qmtest::LoginRulesWithoutQuit(root, qmtest::ReadFile(root / "UiScript/cube.txt")));

    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "cube-run.txt", 6000, 120, port);
    server.Stop();
    const std::string& journal = run.journal;
    const std::string& log = run.log;
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();

    // The server: the cube's row purchase, then its line-up.
    EXPECT_EQ(items.GetJournal(),
              (std::vector<std::string>{"row purchase of bag 11 answered", "line-up of bag 11 answered"}));
    qmtest::ExpectInOrder(log, {"receive_eSUB_CMD_ITEM_OPEN_SLOT_INFO", "Send CubeInvent Expand goldType",
                                "receive_eSUB_CMD_ITEM_ADD_SLOT", "receive_eSUB_CMD_ITEM_LINE_UP"});
    EXPECT_EQ(log.find("CubeInven AddItem - Invalid Slot Pos"), std::string::npos) << "the loaded cube fits";
    // The window: opened with the loaded cube, the second page's locked
    // rows, the purchase's new row, then the line-up's box and the sorted
    // cube on page 0.
    const auto drawn = [&](int index, const char* icon) {
        return "{nType: 52, nIndex: " + std::to_string(index) + ", bShow: true, strUrl: \"" + icon + "\", nCount: 1,";
    };
    const std::string window = "Invoke GameContainer/myroominven.";
    qmtest::ExpectInOrder(
        journal,
        {"UILoad(\".gfx\", L\"myroominven\")", "onLoadMyroomInven(GameContainer/myroominven)", window + "onToggleUI()",
         drawn(0, "Icon/Item/Charm.png"), drawn(1, "Icon/Item/Gem.png"),
         // Five open rows: page 0 has none locked (page x 4 - rows + 4 is
         // -1), page 1 three.
         window + "SetSlotExpand(-1, true)", "MyroomInvenChangePage(2)", window + "SetSlotExpand(3, true)",
         // Paid with money, no box: the answer opens the sixth row.
         "onClickMyroomSlotExpand()", window + "SetSlotExpandOpen(2)", "EndCubeSlotExpandOpen()",
         window + "SetSlotExpand(2, true)",
         // Back on page 0, the line-up: the Moon Gem (9001) before the Charm.
         "MyroomInvenChangePage(1)", window + "SetSlotExpand(-2, true)", drawn(0, "Icon/Item/Charm.png"),
         "OpenMessageBox(L\"Notice\", L\"Sort the bag?\", 331,", "onMessageBoxClick(331, 0)",
         drawn(0, "Icon/Item/Gem.png"), drawn(1, "Icon/Item/Charm.png")});
    EXPECT_EQ(qmtest::CountOf(journal, "OpenMessageBox"), 1) << "a row paid with money asks nothing";
}

}  // namespace

}  // namespace cube_run_test

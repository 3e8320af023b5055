// The built client against the loopback server's scripted login and quest
// road: the box result the server sends unprompted some seconds after the
// world entry fills the reward popup (its movie loaded on demand) with the
// goods, the title pair, the merged items and the bonus item; the user
// script presses the space bar and the popup closes.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "ScriptedLogin.h"
#include "ScriptedQuests.h"

namespace reward_popup_run_test {

namespace {

TEST(RewardPopupRun, TheBoxResultAfterTheWorldEntryIsListedAndTheSpaceBarClosesThePopup) {
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedQuests quests(server);
    std::mutex lock;
    int channelRequests = 0;
    std::chrono::steady_clock::time_point rewardAt{};
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        quests.OnRequest(frame);
        if (frame.Main() == 241 && frame.Sub() == 1 && ++channelRequests == 2) {
            quests.Start();
            // The world is entered: the box result follows five seconds on.
            rewardAt = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        }
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);

    // The container bound, the popup's movie reported loaded as the panel
    // asks for it (the quest road's completion opens it first), the space
    // bar pressed once the box's bonus line is listed, and a quit a second
    // later.
    const std::string rules = "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n"
                              "at UILoad(\".gfx\", L\"rewardwindow\") => GameContainer onLoadRewardwindow clip:rewardwindow\n"
                              "when rewardwindow.SetList(L\"Charm +2\" => key 32 press\n"
                              "after 0.1 => key 32 release\n"
                              "after 1 => quit\n";
    qmtest::WriteFile(root / "UiScript/reward.txt", qmtest::LoginRulesWithoutQuit(root, rules));

    bool sent = false;
    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "reward.txt", 4000, 90, port, [&] {
        std::lock_guard<std::mutex> guard(lock);
        if (sent || rewardAt == std::chrono::steady_clock::time_point{} || std::chrono::steady_clock::now() < rewardAt)
            return;
        sent = server.Send(quests.BoxResultFrame());
    });
    server.Stop();
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();
    EXPECT_TRUE(sent);
    const std::string& journal = run.journal;
    // The box result's list, after the quest completion's own list.
    const std::size_t box = journal.find("rewardwindow.SetText(L\"Box Reward\"");
    ASSERT_NE(box, std::string::npos) << run.LogTail();
    const std::size_t listed = qmtest::ExpectInOrder(
        journal,
        {"rewardwindow.setListClear()", "rewardwindow.SetText(L\"Box Reward\", L\"Confirm\")",
         "rewardwindow.SetList(L\"1500 EXP\", 1, \"Icon/Item/Goods/Goods_Exp.png\", L\"\", 1, 0)",
         "rewardwindow.SetList(L\"250 Gold\", 1, \"Icon/Item/Goods/Goods_Gold.png\", L\"\", 1, 0)",
         "rewardwindow.SetList(L\"[Seeker] [Warden]\", 1, \"Icon/Item/Goods/Goods_Title.png\", L\"\", 1, 0)",
         "rewardwindow.SetList(L\"Moon Gem\", 5, \"Icon/Item/Gem.png\", L\"Icon/Item/System/slot_mask_1.png\", 1, 9001)",
         "rewardwindow.SetList(L\"Moon Gem +3\", 1, \"Icon/Item/Gem.png\", L\"Icon/Item/System/slot_mask_1.png\", 1, 9001)",
         "rewardwindow.SetList(L\"Charm +2\", 1, \"Icon/Item/Charm.png\", L\"Icon/Item/System/slot_mask_2.png\", 2, 9002)",
         "rewardwindow.CompleteList()"},
        box > 64 ? box - 64 : 0);
    const std::string boxList = journal.substr(box, listed == std::string::npos ? 0 : listed - box);
    EXPECT_EQ(qmtest::CountOf(boxList, "rewardwindow.SetList("), 6) << "the two items of one id and extra merged";
    // The space bar (window key 159) confirmed: the panel toggled the popup
    // closed.
    if (listed != std::string::npos)
        EXPECT_NE(journal.find("rewardwindow.onToggleUI()", listed), std::string::npos) << "the popup closed";
    EXPECT_NE(run.log.find("receive_eSUB_CMD_ITEM_USE"), std::string::npos);
}

}  // namespace

}  // namespace reward_popup_run_test

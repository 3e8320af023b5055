// The built client against the loopback server's scripted login and quest
// road: the box result the server sends unprompted some seconds after the
// world entry fills the reward popup (its movie loaded on demand) with the
// goods, the title pair, the merged items and the bonus item; the user
// script presses the space bar and the popup closes with its window sound.
// Once against the server in this process, once against the server's own
// program started with --login --quests --reward-after.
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

// The popup's window sound in the sample's sound project: the client plays
// it only for an event the project has.
constexpr const char* kWindowSoundEvent = "event UI/Button/Window_Normal category=SFX length=1 params=Mat_Act\n";
constexpr const char* kCloseSound = " Parameter UI/Button/Window_Normal Mat_Act 3 ";

// The root set for the run: the login, the popup's rules and the window
// sound; the client writes its sound journal to SoundJournal.txt.
void PrepareRewardRoot(const qmtest::TempDir& root, const std::string& port) {
    qmtest::PrepareLoopbackRoot(root, port);
    const std::string project = root / "Sounds/QM_Project.sndproj";
    qmtest::WriteFile(project, qmtest::ReadFile(project) + kWindowSoundEvent);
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
}

qmtest::OnlineRunResult RunRewardClient(const qmtest::TempDir& root, const std::string& port,
                                        const std::function<void()>& whileRunning = {}) {
    return qmtest::RunOnlineClient(root, "reward.txt", 4000, 90, port, whileRunning,
                                   {"QM_SOUND_JOURNAL=SoundJournal.txt"});
}

// What the user sees: the box result's list in the popup, after the quest
// completion's own list; the space bar (window key 159) closes the popup
// with the window sound in its closing mode 3.
void ExpectTheBoxListAndTheClose(const qmtest::OnlineRunResult& run, const qmtest::TempDir& root) {
    const std::string& journal = run.journal;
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
    ASSERT_NE(listed, std::string::npos);
    EXPECT_NE(journal.find("rewardwindow.onToggleUI()", listed), std::string::npos) << "the popup closed";
    EXPECT_NE(run.log.find("receive_eSUB_CMD_ITEM_USE"), std::string::npos);
    // The sound journal: the popup's closing sound (mode 3) as the space
    // bar closes it.
    const std::string sounds = qmtest::ReadFile(root / "SoundJournal.txt");
    const std::size_t closed = sounds.rfind(kCloseSound);
    ASSERT_NE(closed, std::string::npos) << sounds.substr(sounds.size() > 3000 ? sounds.size() - 3000 : 0);
    EXPECT_NE(sounds.find(" Start UI/Button/Window_Normal ", closed), std::string::npos) << "the closing sound played";
}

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
    PrepareRewardRoot(root, port);

    bool sent = false;
    const qmtest::OnlineRunResult run = RunRewardClient(root, port, [&] {
        std::lock_guard<std::mutex> guard(lock);
        if (sent || rewardAt == std::chrono::steady_clock::time_point{} || std::chrono::steady_clock::now() < rewardAt)
            return;
        sent = server.Send(quests.BoxResultFrame());
    });
    server.Stop();
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();
    EXPECT_TRUE(sent);
    ExpectTheBoxListAndTheClose(run, root);
}

TEST(RewardPopupRun, TheServerProgramsRewardAfterOptionSendsTheBoxResultUnprompted) {
    qmtest::TempDir serverDir;
    qmtest::LoopbackProgramRun server;
    qmtest::StartLoopbackProgram(server, serverDir,
                         {"--port", "0", "--seconds", "90", "--login", "--quests", "--reward-after", "5"});
    ASSERT_FALSE(server.port.empty()) << qmtest::ReadFile(server.output);

    qmtest::TempDir root;
    PrepareRewardRoot(root, server.port);
    const qmtest::OnlineRunResult run = RunRewardClient(root, server.port);
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();
    ExpectTheBoxListAndTheClose(run, root);
    // The server's log: the road started on the world entry and the box
    // result went out by itself, with no item use of the client before it.
    const std::string log = qmtest::ReadFile(server.output);
    const std::size_t started = log.find("quests: road started: yes");
    ASSERT_NE(started, std::string::npos) << log;
    const std::size_t boxSent = log.find("quests: box result sent: yes", started);
    EXPECT_NE(boxSent, std::string::npos) << log;
    EXPECT_EQ(log.substr(0, boxSent).find("client sent (8, 17)"), std::string::npos) << log;
}

}  // namespace

}  // namespace reward_popup_run_test

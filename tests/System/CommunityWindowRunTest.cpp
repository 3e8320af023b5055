// The built client against the loopback server's community window set (as
// `--login --community` run it): six friends and two blocks after the world
// entry. The headless user presses the community key (O); the friend tree
// shows its rows under the three headers; event 1 opens the add-friend
// window, a search for "Alice" reaches the server and its result is shown;
// clicking it sends the invitation; event 3 opens the add-block window, a
// typed name goes out as a block and the window closes; the answer's block
// list reaches the blocks tab.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "ScriptedCommunity.h"
#include "ScriptedLogin.h"

namespace community_window_run_test {

namespace {

// The engine key of the community window's default key (O).
constexpr int kCommunityKey = 79;

TEST(CommunityWindowRun, TheKeyOpensTheTreeAndTheAddWindowsReachTheServer) {
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedCommunity::Script setup;
    setup.ownId = login.GetScript().characters.front().objectId;
    setup.windowSet = true;  // --community
    qmloop::ScriptedCommunity community(server, setup);
    std::mutex lock;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        (void)community.OnRequest(frame);
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);
    const std::string key = std::to_string(kCommunityKey);
    const std::string result = std::to_string(setup.searchResultId);
    const std::string rules = qmtest::LoginRulesWithoutQuit(
        root,
        "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n"
        // The window's clip has the block list's data array, as the movie's own has.
        "every UILoad(\".gfx\", L\"community\") => member GameContainer clip:community dataArray []\n"
        "every UILoad(\".gfx\", L\"community\") => GameContainer onLoadCommunity clip:community\n"
        "every UILoad(\".gfx\", L\"addfriend\") => GameContainer onLoadFriendAdd clip:addfriend\n"
        "every UILoad(\".gfx\", L\"blockfriend\") => GameContainer onLoadBlackFriend clip:blockfriend\n"
        // The key once the lists sent at the district's start have been read.
        + qmtest::WhenInDistrict("mouse 0 release") +
        qmtest::WhenStartAnswered(login.GetScript().npcId, "key " + key + " press") +
        "after 0.1 => key " + key + " release\n"
        "when community.EndAddFriendList => GameContainer onClickCommunityEvent 1\n"
        "when addfriend.FriendListClear => GameContainer onClickFriendSearchEvent \"Alice\"\n"
        "when addfriend.AddFriendList(L\"Alice\" => GameContainer onClickAddFriendList " + result + "\n"
        "after 1.0 => GameContainer onClickCommunityEvent 3\n"
        "when blockfriend.SetBlockFriendTextInput => GameContainer onClickBlackFriendEvent \"Rook\"\n"
        "after 1.5 => GameContainer onChangeCommunityTab 3\n"
        "when community.BlockListUpdate() => quit\n");
    qmtest::WriteFile(root / "UiScript/communitywindow.txt", rules);
    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "communitywindow.txt", 40000, 120, port);
    server.Stop();
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();

    std::vector<std::string> journal;
    {
        std::lock_guard<std::mutex> guard(lock);
        journal = community.GetJournal();
    }
    std::string lines;
    for (const std::string& line : journal) lines += line + "\n";
    qmtest::ExpectInOrder(lines, {"community: (25, 1) six friends", "community: (25, 2) two blocks",
                                  "community: (25, 51) search Alice", "community: (25, 51) 1 result(s)",
                                  "community: (25, 17) Alice", "community: (25, 33) Rook",
                                  "community: (25, 33) Rook blocked"});

    // The tree: requests, online, offline, each row under its header; Hugo
    // (state 3) nowhere.
    const std::string add = "Invoke GameContainer/community.AddList(";
    qmtest::ExpectInOrder(run.journal,
                          {add + "L\"Friend requests (2)\", L\"Dana\", L\"\", L\"Offline\", L\"3 days left\"",
                           add + "L\"Friend requests (2)\", L\"Eli\", L\"\", L\"Offline\", L\"1 hours left\"",
                           add + "L\"Online (2)\", L\"Alma\", L\"Lv. 30\"", "L\"Channel 4\"",
                           add + "L\"Online (2)\", L\"Bert\", L\"Lv. 30\"",
                           add + "L\"Offline (1)\", L\"Cleo\", L\"\"",
                           "Invoke GameContainer/community.EndAddFriendList()"});
    EXPECT_EQ(run.journal.find("L\"Hugo\""), std::string::npos);
    qmtest::ExpectInOrder(run.journal,
                          {"ExternalInterface GameContainer onClickCommunityEvent(1)",
                           "UILoad(\".gfx\", L\"addfriend\")",
                           "ExternalInterface GameContainer onClickFriendSearchEvent(",
                           "Invoke GameContainer/addfriend.AddFriendList(L\"Alice\"",
                           "ExternalInterface GameContainer onClickAddFriendList(" + result + ")",
                           "ExternalInterface GameContainer onClickCommunityEvent(3)",
                           "UILoad(\".gfx\", L\"blockfriend\")",
                           "ExternalInterface GameContainer onClickBlackFriendEvent(",
                           "ExternalInterface GameContainer onChangeCommunityTab(3)"});
    // The block went out and the add-block window closed itself (its movie
    // unloaded); the blocks tab then ran on the answer's list: the data array
    // holds the two blocks the log-in sent and the new one (in name order),
    // each with its level and unblock button, and the list is redrawn.
    const std::size_t tab = qmtest::ExpectInOrder(
        run.journal, {"Invoke GameContainer/blockfriend.SetBlockFriendText(L\"Character Name\"",
                      "ExternalInterface GameContainer onClickBlackFriendEvent(", "Invoke GameContainer.UIUnLoad(L\"blockfriend\")",
                      "ExternalInterface GameContainer onChangeCommunityTab(3)"});
    ASSERT_NE(tab, std::string::npos);
    const std::size_t set = run.journal.find("SetMember GameContainer/community.dataArray = ", tab);
    ASSERT_NE(set, std::string::npos) << run.LogTail();
    const std::string rows = run.journal.substr(set, run.journal.find('\n', set) - set);
    qmtest::ExpectInOrder(rows, {"{label: L\"Mort\", lv: L\"Lv. 20\", id: 3301, btntxt: L\"Unblock\"}",
                                 "{label: L\"Rook\", lv: L\"Lv. 12\", id: 3303, btntxt: L\"Unblock\"}",
                                 "{label: L\"Zeke\", lv: L\"Lv. 31\", id: 3302, btntxt: L\"Unblock\"}"});
    qmtest::ExpectInOrder(run.journal, {"Invoke GameContainer/community.BlockListUpdate()"}, set);
    EXPECT_EQ(run.log.find("RefreshBlock not find dataArray"), std::string::npos);
    EXPECT_EQ(run.log.find("unreadable body"), std::string::npos);
}

}  // namespace

}  // namespace community_window_run_test

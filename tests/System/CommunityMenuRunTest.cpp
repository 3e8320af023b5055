// The built client against the loopback server's community window set with
// the character information script (as `--login --community
// --character-info` run them). The headless user presses the community key
// (O) and picks the recommendation tab: three recommended players show (the
// friend among the five is left out) and the recruit board is asked for.
// Right-clicking a recommended stranger and choosing "add as friend" sends
// the invitation; on the friend tab a friend's "information" entry asks for
// the friend's information, whose answer opens the information window
// filled (the friend's name, the answer's class and level); the friend's "delete" entry asks first, and the first button sends
// the deletion, whose answer takes the friend off the tree.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "ScriptedCharacterInfo.h"
#include "ScriptedCommunity.h"
#include "ScriptedLogin.h"

namespace community_menu_run_test {

namespace {

// The engine key of the community window's default key (O).
constexpr int kCommunityMenuKey = 79;
constexpr std::uint32_t kAlma = 3113;  // an online friend in the window set

TEST(CommunityMenuRun, TheMenusOfTheRecommendationsAndTheTreeReachTheServer) {
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedCommunity::Script setup;
    setup.ownId = login.GetScript().characters.front().objectId;
    setup.windowSet = true;  // --community
    qmloop::ScriptedCommunity community(server, setup);
    qmloop::ScriptedCharacterInfo::Script infoSetup;
    infoSetup.equipmentItem = 30001;
    infoSetup.costumeItem = 30008;
    infoSetup.appearanceItem = 30003;
    qmloop::ScriptedCharacterInfo info(server, infoSetup);
    std::mutex lock;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        if (!community.OnRequest(frame)) (void)info.OnRequest(frame);
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);
    const std::string key = std::to_string(kCommunityMenuKey);
    const std::string stranger = std::to_string(setup.firstRecommendedId + 1);  // Quin, online
    const std::string alma = std::to_string(kAlma);
    const std::string rules = qmtest::LoginRulesWithoutQuit(
        root,
        "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n"
        "at SetViewAlignment GameContainer => GameContainer onLoadIconManager clip:IconManager\n"
        // The window's clip has the board's data array and its list, as the movie's own has.
        "every UILoad(\".gfx\", L\"community\") => member GameContainer clip:community recommendDataArray []\n"
        "every UILoad(\".gfx\", L\"community\") => member GameContainer clip:community/recruitPage/StileList "
        "dataProvider []\n"
        "every UILoad(\".gfx\", L\"community\") => GameContainer onLoadCommunity clip:community\n"
        "at UILoad(\".gfx\", L\"characterinfo\") => GameContainer onLoadCharacterinfo clip:characterinfo\n"
        "when SetDisplayInfo GameContainer visible=true => mouse 0 release\n"
        "after 3.0 => key " + key + " press\nafter 0.1 => key " + key + " release\n"
        "when community.EndAddFriendList => GameContainer onChangeCommunityTab 0\n"
        "when community.SetRecommendFriend(2, => GameContainer onClickCommunityRecommendRightClick " + stranger + "\n"
        "when IconManager.RightMenuType(3) => GameContainer onRightMenuClick 2 3\n"
        "after 1.0 => GameContainer onChangeCommunityTab 1\n"
        "when community.EndAddFriendList => GameContainer onCommunityTreeListRightClick " + alma + "\n"
        "when IconManager.RightMenuType(3) => GameContainer onRightMenuClick 0 3\n"
        "when characterinfo.SetMyCharacter( => GameContainer onCommunityTreeListRightClick " + alma + "\n"
        "when IconManager.RightMenuType(3) => GameContainer onRightMenuClick 7 3\n"
        "when , 2126, L => GameContainer onMessageBoxClick 2126 0\n"
        "after 2.0 => quit\n");
    qmtest::WriteFile(root / "UiScript/communitymenu.txt", rules);
    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "communitymenu.txt", 40000, 120, port);
    server.Stop();
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();

    std::string lines;
    {
        std::lock_guard<std::mutex> guard(lock);
        for (const std::string& line : community.GetJournal()) lines += line + "\n";
        for (const std::string& line : info.GetJournal()) lines += line + "\n";
    }
    // The server's side: the entry requests answered once the friends are
    // there, the invitation, the information and the deletion.
    qmtest::ExpectInOrder(lines, {"community: (25, 1) six friends", "community: (25, 81) five recommended"});
    qmtest::ExpectInOrder(lines, {"community: (25, 1) six friends", "community: (25, 65) class 0: Tam Uma Vic"});
    qmtest::ExpectInOrder(lines, {"community: (25, 81) five recommended", "community: (25, 17) Quin",
                                  "community: (25, 21) delete " + alma, "community: (25, 21) " + alma + " removed"});
    EXPECT_NE(lines.find("character-info: (25, 50)"), std::string::npos) << lines;

    // The client's side: three recommended slots (Alma, a friend, left
    // out), the menus with their entries, the information window filled
    // from the friend's answer, the box naming the friend and the tree
    // rebuilt without Alma.
    const std::string slot = "Invoke GameContainer/community.SetRecommendFriend(";
    qmtest::ExpectInOrder(run.journal,
                          {"ExternalInterface GameContainer onChangeCommunityTab(0)",
                           "Invoke GameContainer/community.SetRecommendButtonSelectedClear()",
                           slot + "0, L\"\", L\"\", L\"Pia\"", slot + "1, L\"Lv. 24\", L\"\", L\"Quin\"",
                           slot + "2, L\"Lv. 24\", L\"\", L\"Rhea\"",
                           "ExternalInterface GameContainer onClickCommunityRecommendRightClick(" + stranger + ")",
                           "Invoke GameContainer/IconManager.RightMenuType(3)",
                           "Invoke GameContainer/IconManager.RightMenuOpen(L\"Information\", L\"Whisper\", L\"Add friend\", "
                           "0, 1, 2, true, true, true)",
                           "ExternalInterface GameContainer onRightMenuClick(2, 3)",
                           "ExternalInterface GameContainer onChangeCommunityTab(1)",
                           "ExternalInterface GameContainer onCommunityTreeListRightClick(" + alma + ")",
                           "Invoke GameContainer/IconManager.RightMenuType(3)",
                           "Invoke GameContainer/IconManager.RightMenuOpen(L\"Information\", L\"Whisper\", "
                           "L\"Invite to party\", L\"Invite to guild\", L\"Remove friend\", L\"Invite to force\", "
                           "L\"Visit room\", 0, 1, 5, 6, 7, 9, 8, true, true, true, false, true, true, true)",
                           "ExternalInterface GameContainer onRightMenuClick(0, 3)",
                           "Invoke GameContainer.UILoad(\".gfx\", L\"characterinfo\")",
                           "Invoke GameContainer/characterinfo.SetMyCharacter(L\"Alma\", 2, 60",
                           "ExternalInterface GameContainer onRightMenuClick(7, 3)", "Remove Alma from your friends?",
                           "ExternalInterface GameContainer onMessageBoxClick(2126, 0)"});
    EXPECT_EQ(run.journal.find("L\"Sol\""), std::string::npos) << "a fourth recommended player was shown";
    // The board was asked for on tab 0: its rows (the server's three
    // recruits, in the server's order) go into the window's data array,
    // which becomes the board list's data provider, and the list is redrawn.
    const std::string list = "GameContainer/community/recruitPage/StileList";
    const std::size_t provider = qmtest::ExpectInOrder(
        run.journal, {"ExternalInterface GameContainer onChangeCommunityTab(0)",
                      "CreateObject GameContainer scaleform.clik.data.DataProvider(Array#"});
    ASSERT_NE(provider, std::string::npos);
    const std::string rows = run.journal.substr(provider, run.journal.find('\n', provider) - provider);
    qmtest::ExpectInOrder(rows, {"{str0: L\"Uma\", str1: L\"Lv. 40\", str2: L\"Quillmarch Harbour\", str3: L\"Hello\"",
                                 "nID: 3132, bIndex: true", "{str0: L\"Tam\"", "nID: 3131", "{str0: L\"Vic\"", "nID: 3133"});
    qmtest::ExpectInOrder(run.journal,
                          {"SetMember " + list + ".dataProvider = scaleform.clik.data.DataProvider#",
                           "Invoke " + list + ".validateNow()"},
                          provider);
    EXPECT_EQ(run.log.find("not find arrRecommendDatas"), std::string::npos);
    // After the deletion's answer the tree holds no Alma any more.
    const std::size_t removed = run.journal.find("ExternalInterface GameContainer onMessageBoxClick(2126, 0)");
    ASSERT_NE(removed, std::string::npos);
    const std::string after = run.journal.substr(removed);
    EXPECT_NE(after.find("Invoke GameContainer/community.EndAddFriendList()"), std::string::npos);
    EXPECT_EQ(after.find("L\"Alma\""), std::string::npos);
    EXPECT_EQ(run.log.find("unreadable body"), std::string::npos);
}

// The login script's other player (Corvel) stays where it entered, near the
// local player: its walk and leave wait for its option list's answer, which
// is silenced here. The headless user picks it as a click with the menu
// button does; the player context menu opens on the container's icon
// manager, and choosing its friend entry sends the invitation.
TEST(CommunityMenuRun, APickedPlayersMenuSendsTheFriendInvitation) {
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin::Script loginSetup;
    for (int i = 0; i < 2; ++i) loginSetup.parkedTarget[i] = loginSetup.walkTarget[i] = loginSetup.otherPosition[i];
    qmloop::ScriptedLogin login(server, loginSetup);
    login.SetAnswer(3, 71, [](const qmloop::ReceivedFrame&) { return std::vector<qmloop::Bytes>{}; });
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
    const std::string rules = qmtest::LoginRulesWithoutQuit(
        root,
        "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n"
        "at SetViewAlignment GameContainer => GameContainer onLoadIconManager clip:IconManager\n"
        "when SetDisplayInfo GameContainer visible=true => mouse 0 release\n"
        "after 3.0 => pick player\n"
        "when IconManager.RightMenuType(0) => GameContainer onRightMenuClick 10002 0\n"
        "after 2.0 => quit\n");
    qmtest::WriteFile(root / "UiScript/playermenu.txt", rules);
    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "playermenu.txt", 40000, 120, port);
    server.Stop();
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();

    std::string lines;
    {
        std::lock_guard<std::mutex> guard(lock);
        for (const std::string& line : community.GetJournal()) lines += line + "\n";
    }
    qmtest::ExpectInOrder(lines, {"community: (25, 1) six friends", "community: (25, 17) Corvel",
                                  "(25, 17) invitation sent to Corvel"});
    // The menu's entries in their order (information, friend, whisper,
    // trade, party first), the friend entry enabled for a stranger.
    const std::size_t open = qmtest::ExpectInOrder(
        run.journal, {"Invoke GameContainer/IconManager.RightMenuOpen(", "10001, 10002, 10003, 10004, 10006",
                      "Invoke GameContainer/IconManager.RightMenuType(0)",
                      "ExternalInterface GameContainer onRightMenuClick(10002, 0)"});
    ASSERT_NE(open, std::string::npos);
    EXPECT_NE(run.log.find("pick player " + std::to_string(loginSetup.otherPlayerId)), std::string::npos)
        << run.LogTail();
}

}  // namespace

}  // namespace community_menu_run_test

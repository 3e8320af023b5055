// The built client against the loopback server's character information
// script, reached over the two roads to a member's information entry: the
// party leader's frame menu (the party member road) and the guild window's
// member list with its member menu (the guild script, the client's
// character the master, as --login --league --character-info). Either way
// the server gets the information request for that member and answers with
// its fixture character, which opens the other player's information window,
// fills its profile, brooch sockets and status pages, sets its preview up
// with both backdrop prefabs, and a left-button drag over the preview turns
// the model.
#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "ScriptedCharacterInfo.h"
#include "ScriptedLeague.h"
#include "ScriptedLogin.h"
#include "ScriptedParty.h"

namespace character_info_run_test {

namespace {

struct InfoRun {
    qmtest::OnlineRunResult run;
    std::string infoLines;  // the information script's journal, one line each
    std::string asked;      // every request as "main,sub", one a line
};

// One run with the road's scripted server beside the login and the
// information script: `road` sees every request, `tick` runs while the
// client runs, `roadRules` are the user's steps from the world entry to the
// information entry's click. The common steps load the panel, the icon
// manager and the information window, hover the preview once the window is
// filled and drag over it.
InfoRun RunInformationRoad(qmloop::LoopbackServer& server, qmloop::ScriptedLogin& login,
                           const std::function<void(const qmloop::ReceivedFrame&)>& road,
                           const std::string& roadRules, const std::function<void()>& tick = {}) {
    InfoRun out;
    qmtest::TempDir root;
    qmloop::ScriptedCharacterInfo::Script infoSetup;
    infoSetup.equipmentItem = 30001;
    infoSetup.costumeItem = 30008;
    infoSetup.appearanceItem = 30003;
    qmloop::ScriptedCharacterInfo info(server, infoSetup);
    std::mutex lock;
    std::vector<std::string> requests;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        requests.push_back(std::to_string(frame.Main()) + "," + std::to_string(frame.Sub()));
        road(frame);
        info.OnRequest(frame);
    });
    EXPECT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);

    const std::string rules = qmtest::LoginRulesWithoutQuit(
        root,
        "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n"
        "at SetViewAlignment GameContainer => GameContainer onLoadIconManager clip:IconManager\n"
        "at UILoad(\".gfx\", L\"characterinfo\") => GameContainer onLoadCharacterinfo clip:characterinfo\n" +
            roadRules +
            "when characterinfo.SetEquipSelectTab( => GameContainer onOverAnotherInfoPreviewArea true\n"
            "when onOverAnotherInfoPreviewArea(true) => pointer 100 200\n"
            "after 0.2 => mouse 0 press\n"
            "after 0.2 => pointer 140 200\n"
            "after 1.0 => mouse 0 release\n"
            "after 0.5 => quit\n");
    qmtest::WriteFile(root / "UiScript/characterinfo.txt", rules);
    out.run = qmtest::RunOnlineClient(root, "characterinfo.txt", 20000, 120, port, tick);
    server.Stop();
    std::lock_guard<std::mutex> guard(lock);
    for (const std::string& line : info.GetJournal()) out.infoLines += line + "\n";
    for (const std::string& r : requests) out.asked += r + "\n";
    return out;
}

// What either road ends in: the request for the member with (1, 1) and the
// fixture's answer; after `from` in the journal the window's load and fill,
// the hover over the preview; the preview set up with both backdrop prefabs
// far outside the world and the model of class 2, the 40-pixel drag
// turning it by 18.
void ExpectFilledWindowAndTurnedModel(const InfoRun& r, std::uint32_t memberId, std::size_t from) {
    EXPECT_EQ(r.run.exitCode, 0) << r.run.LogTail();
    qmtest::ExpectInOrder(r.infoLines,
                          {"character-info: (3, 117) information of " + std::to_string(memberId) + " (1, 1)",
                           "character-info: (3, 117) Wren, level 60"});
    qmtest::ExpectInOrder(r.asked, {"1,1\n", "3,117\n"});
    const std::string window = "Invoke GameContainer/characterinfo.";
    qmtest::ExpectInOrder(r.run.journal,
                          {"Invoke GameContainer.UILoad(\".gfx\", L\"characterinfo\")",
                           "ExternalInterface GameContainer onLoadCharacterinfo(GameContainer/characterinfo)",
                           window + "SetProfileNoticeText(L\"Out on the marches\")",
                           window + "SetMyCharacter(L\"Wren\", 2, 60", window + "SetBroochSlot(",
                           window + "AddStatus(1, 18, L\"Move speed\", L\"12\", 1, false)", window + "SetSubStatus(",
                           window + "SetEquipSelectTab(1)", window + "onToggleUI()",
                           "ExternalInterface GameContainer onOverAnotherInfoPreviewArea(true)"},
                          from);
    EXPECT_NE(r.run.journal.find(window + "SetSubStatus(false, L\"\", L\"16.67%\")"), std::string::npos)
        << "the level ratio of stat 24 = 600 at level 60 (no label text in the sample)";
    qmtest::ExpectInOrder(r.run.log,
                          {"MoverPreviewComponent>> Init anotherinfo_preview 438x424",
                           "MoverPreviewComponent>> SpawnPrefab World/Prefabs/Mistvalen/Cashshop/Cashshop.vprefab "
                           "-10000,-10000,-10000",
                           "MoverPreviewComponent>> SpawnPrefab World/Prefabs/Mistvalen/Cashshop/CashShop_BG2.vprefab "
                           "-10000,-10000,-10000",
                           "MoverPreviewComponent>> SetPreviewMover 11271938", "MoverPreviewComponent>> BeginLightGrid",
                           "UiScript>> line", "pointer 140 200", "MoverPreviewComponent>> Rotate 18"});
    EXPECT_EQ(r.run.log.find("unreadable body"), std::string::npos);
}

TEST(CharacterInfoRun, ThePartyMenusInformationEntryFillsTheInformationWindow) {
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedParty::Script setup;
    setup.ownId = login.GetScript().characters.front().objectId;
    setup.ownLocation = static_cast<std::uint64_t>(login.GetEnterKey());
    setup.memberRoad = true;
    qmloop::ScriptedParty party(server, setup);
    const std::string rin = std::to_string(setup.rinId);
    const InfoRun r = RunInformationRoad(
        server, login, [&](const qmloop::ReceivedFrame& frame) { party.OnRequest(frame); },
        "at SetViewAlignment GameContainer => GameContainer onLoadParty clip:party\n"
        "when Invoke GameContainer/party.SetPartyState(" + rin + ", 150, 300) => GameContainer onClickRightPartyMenu " +
            rin + "\n"
            "when RightMenuType(2) => GameContainer onRightMenuClick 0 2\n",
        [&] { party.Tick(); });
    const std::size_t chosen = qmtest::ExpectInOrder(r.run.journal,
                                                     {"ExternalInterface GameContainer onClickRightPartyMenu(" + rin + ")",
                                                      "ExternalInterface GameContainer onRightMenuClick(0, 2)"});
    ExpectFilledWindowAndTurnedModel(r, setup.rinId, chosen == std::string::npos ? 0 : chosen);
}

// The guild road: the guild window opens in the world; the league comes
// after the world entry, so once its applicants' mark shows the user closes
// the window and opens it again. When the member list is drawn the user
// clicks Rin's row, the member menu opens on the icon manager with the
// information entry first, and the user chooses it ("onRightMenuClick"(0,
// 4)).
TEST(CharacterInfoRun, TheGuildMemberMenusInformationEntryFillsTheInformationWindow) {
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedLeague::Script setup;
    const auto& own = login.GetScript().characters.front();
    setup.ownId = own.objectId;
    setup.ownName = own.base.name;
    qmloop::ScriptedLeague league(server, setup);
    const std::string rin = std::to_string(setup.rinId);
    const InfoRun r = RunInformationRoad(
        server, login, [&](const qmloop::ReceivedFrame& frame) { league.OnRequest(frame); },
        "at UILoad(\".gfx\", L\"leaguewindow\") => GameContainer onLoadLeagueWindow clip:leaguewindow\n"
        "at UILoad(\".gfx\", L\"leaguewindow\") => GameContainer onLoadLeagueMasterPopup clip:leaguemaster\n"
        "when UnloadMovie GUI\\outgamescenechange.gfx => window 55\n"
        "when leaguewindow.SetNewImageVisible(true) => window 55\n"
        "when leaguemaster.SetLeagueMasterPopupVisible(false) => window 55\n"
        "when leaguewindow.SetStaffList(L\"Rin\" => GameContainer onClickLeagueStaffList " + rin + "\n"
        "when IconManager.RightMenuType(4) => GameContainer onRightMenuClick 0 4\n");
    std::string leagueLines;
    for (const std::string& line : league.GetJournal()) leagueLines += line + "\n";
    EXPECT_NE(leagueLines.find("league: (34, 7) league Lanterns"), std::string::npos) << leagueLines;
    // The member menu lays the information entry (text 640) out first.
    const std::size_t chosen = qmtest::ExpectInOrder(
        r.run.journal, {"Invoke GameContainer/leaguewindow.SetStaffList(L\"Rin\"",
                        "ExternalInterface GameContainer onClickLeagueStaffList(" + rin + ")",
                        "Invoke GameContainer/IconManager.RightMenuType(4)",
                        "Invoke GameContainer/IconManager.RightMenuOpen(L\"Information\", ",
                        "ExternalInterface GameContainer onRightMenuClick(0, 4)"});
    ExpectFilledWindowAndTurnedModel(r, setup.rinId, chosen == std::string::npos ? 0 : chosen);
    // One information request, for the clicked member.
    EXPECT_EQ(qmtest::CountOf(r.asked, "3,117\n"), 1) << r.asked;
}

}  // namespace

}  // namespace character_info_run_test

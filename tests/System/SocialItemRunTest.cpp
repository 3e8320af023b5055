// The built client against the loopback server's social set (as
// `--login --social` run it): after the world entry a social item comes into
// view and the local player's use of it arrives; the social item window
// opens with 1 hour 30 minutes and 2 of 4 places. The headless user clicks
// its close button; the stop request reaches the server with the object's
// id and its answer closes the window. Then the inventory opens and the
// megaphone of its first slot is double-clicked: the megaphone window opens
// on that slot, a shift-click on the slot puts its link in, and the send
// button fired with a text and a one-link array sends (7, 6) naming the
// slot, the text and the link; the window closes.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "ScriptedLogin.h"
#include "ScriptedSocial.h"

namespace social_item_run_test {

namespace {

TEST(SocialItemRun, TheUseEndsOnTheServerThenTheBagsMegaphoneIsSentWithItsLink) {
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedSocial::Script setup;
    setup.ownId = login.GetScript().characters.front().objectId;
    qmloop::ScriptedSocial social(server, setup);
    std::mutex lock;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        (void)social.OnRequest(frame);
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);
    const std::string rules = qmtest::LoginRulesWithoutQuit(
        root,
        "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n"
        "at SetViewAlignment GameContainer => GameContainer onLoadIconManager clip:IconManager\n"
        "every UILoad(\".gfx\", L\"socialitem\") => GameContainer onLoadSocialItem clip:socialitem\n"
        "every UILoad(\".gfx\", L\"cashradiopopup\") => GameContainer onLoadCashRadioPopup clip:cashradiopopup\n"
        "every UILoad(\".gfx\", L\"inventory\") => GameContainer onLoadInven clip:inventory\n"
        "when socialitem.InitSocialItem => GameContainer onClickSocialClose\n"
        "when socialitem.onToggleUI() => key 73 press\n"
        "after 0.1 => key 73 release\n"
        "when inventory.onToggleUI() => GameContainer onDoubleClick 0 0\n"
        "when cashradiopopup.SetText( => GameContainer onSlotShiftClick 0 0\n"
        "when cashradiopopup.addLink( => GameContainer onCashRadioPopupSendButton \"[Town Crier's Horn] for sale\" "
        "[{start: 0, size: 19, type: 1, id: \"4501\"}]\n"
        "when UIUnLoad(L\"cashradiopopup\") => quit\n");
    qmtest::WriteFile(root / "UiScript/socialitem.txt", rules);
    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "socialitem.txt", 40000, 120, port);
    server.Stop();
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();

    std::vector<std::string> journal;
    {
        std::lock_guard<std::mutex> guard(lock);
        journal = social.GetJournal();
    }
    std::string lines;
    for (const std::string& line : journal) lines += line + "\n";
    qmtest::ExpectInOrder(lines, {"social: (45, 5) object 9401 in view, 90 minutes",
                                  "social: (45, 2) the local player uses it, 2 of 4 places",
                                  "social: (8, 1) the megaphone in bag 2 slot 0",
                                  "social: (45, 3) stop 9401", "social: (45, 3) the local player's use ends",
                                  "social: (7, 6) megaphone bag 2 slot 0 \"[Town Crier's Horn] for sale\" 1 link(s) "
                                  "[0 19 1 4501 \"[Town Crier's Horn]\"]",
                                  "social: (7, 6) the megaphone to everyone"});

    // The window opens with the bench, 1:30 and 2 of 4; the close button
    // goes out; the answer closes it (its second toggle).
    qmtest::ExpectInOrder(
        run.journal,
        {"UILoad(\".gfx\", L\"socialitem\")", "Invoke GameContainer/socialitem.onToggleUI()",
         "Invoke GameContainer/socialitem.InitSocialItem(L\"Icon/Item/Bench.png\", "
         "L\"Icon/Item/System/slot_mask_2.png\", L\"Garden bench\", L\"Time left\", 1, 30, true, 2, 4)",
         "ExternalInterface GameContainer onClickSocialClose()", "Invoke GameContainer/socialitem.onToggleUI()"});
    // The megaphone window opened by the item's use: its texts, the
    // shift-clicked link, the send with its link array (made in the
    // container), then the window closes.
    qmtest::ExpectInOrder(run.journal, {"ExternalInterface GameContainer onDoubleClick(0, 0)",
                                        "UILoad(\".gfx\", L\"cashradiopopup\")",
                                        "Invoke GameContainer/cashradiopopup.SetText(L\"Megaphone\"",
                                        "ExternalInterface GameContainer onSlotShiftClick(0, 0)",
                                        "Invoke GameContainer/cashradiopopup.addLink(L\"[Town Crier's Horn]\", 1, "
                                        "L\"4501\", 1)",
                                        "CreateArray GameContainer",
                                        "ExternalInterface GameContainer onCashRadioPopupSendButton(L\"[Town Crier's "
                                        "Horn] for sale\"",
                                        "Invoke GameContainer.UIUnLoad(L\"cashradiopopup\")"});
    EXPECT_EQ(run.log.find("unreadable body"), std::string::npos);
}

}  // namespace

}  // namespace social_item_run_test

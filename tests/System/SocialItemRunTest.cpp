// The built client against the loopback server's social set (as
// `--login --social` run it): after the world entry a social item comes into
// view and the local player's use of it arrives; the social item window
// opens with 1 hour 30 minutes and 2 of 4 places. The headless user clicks
// its close button; the stop request reaches the server with the object's
// id and its answer closes the window. Then the megaphone window is toggled
// without a megaphone item and the send button fired with a text and a
// one-link array: the window shuts at once and nothing is sent.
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

TEST(SocialItemRun, TheUseOpensTheWindowAndItsCloseButtonEndsTheUseOnTheServer) {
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
        "every UILoad(\".gfx\", L\"socialitem\") => GameContainer onLoadSocialItem clip:socialitem\n"
        "every UILoad(\".gfx\", L\"cashradiopopup\") => GameContainer onLoadCashRadioPopup clip:cashradiopopup\n"
        "when socialitem.InitSocialItem => GameContainer onClickSocialClose\n"
        "after 1.5 => window 61\n"
        "after 0.5 => GameContainer onCashRadioPopupSendButton \"Hello all\" "
        "[{start: 0, size: 7, type: 1, id: \"1001\"}]\n"
        "after 1.0 => quit\n");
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
                                  "social: (45, 3) stop 9401", "social: (45, 3) the local player's use ends"});
    EXPECT_EQ(lines.find("(7, 6)"), std::string::npos) << lines;

    // The window opens with the bench, 1:30 and 2 of 4; the close button
    // goes out; the answer closes it (its second toggle).
    qmtest::ExpectInOrder(
        run.journal,
        {"UILoad(\".gfx\", L\"socialitem\")", "Invoke GameContainer/socialitem.onToggleUI()",
         "Invoke GameContainer/socialitem.InitSocialItem(L\"Icon/Item/Bench.png\", "
         "L\"Icon/Item/System/slot_mask_2.png\", L\"Garden bench\", L\"Time left\", 1, 30, true, 2, 4)",
         "ExternalInterface GameContainer onClickSocialClose()", "Invoke GameContainer/socialitem.onToggleUI()"});
    // The megaphone window without an item: opened, shut at once, and the
    // send with its link array (made in the container) changes nothing.
    qmtest::ExpectInOrder(run.journal, {"UILoad(\".gfx\", L\"cashradiopopup\")",
                                        "Invoke GameContainer/cashradiopopup.SetText(L\"Megaphone\"",
                                        "Invoke GameContainer.UIUnLoad(L\"cashradiopopup\")",
                                        "CreateArray GameContainer", "ExternalInterface GameContainer "
                                                                     "onCashRadioPopupSendButton(L\"Hello all\""});
    EXPECT_EQ(run.log.find("unreadable body"), std::string::npos);
}

}  // namespace

}  // namespace social_item_run_test

// The built client's card-making window against the loopback server's login
// and card answers (the card book's own road is the scenario
// items-card-book): the window opens on the login's NPC, a bag card is
// dropped on it as the target, another double-clicked in as material, the
// synthesis question answered and the effect's end sends (24, 23) with the
// places; the server's answer shows the result.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "Network/Records/ItemRecordLayouts.h"
#include "OnlineRun.h"
#include "ScriptedCards.h"
#include "ScriptedLogin.h"
#include "Support/ClientProcess.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"

namespace card_book_run_test {

namespace {

// The login's NPC (its head-up plate shows once the district's start is
// answered) and the two bag cards of the synthesis: the target and the
// material.
constexpr std::uint32_t kLoginNpc = 14680065;
constexpr std::int32_t kTargetCard = 70001, kMaterialCard = 70002;

STItemSlotInfo BagCard(std::uint16_t slot, std::int32_t id, std::int64_t serial) {
    STItemSlotInfo placed;
    placed.pos = {2, slot};
    placed.item.itemId = id;
    placed.item.serial = serial;
    placed.item.count = 1;
    return placed;
}

TEST(CardBookRun, ACardSynthesisAtTheNpcSendsThePlacesAndShowsTheResult) {
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedCards::Script cardSetup;
    cardSetup.ownId = login.GetScript().characters.front().objectId;
    cardSetup.composeSerial = 31;
    qmloop::ScriptedCards cards(server, cardSetup);
    std::mutex lock;
    int channelRequests = 0;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        (void)cards.OnRequest(frame);
        if (frame.Main() == 241 && frame.Sub() == 1 && ++channelRequests == 2) {
            STItemInfoList inventory;
            inventory.items = {BagCard(1, kTargetCard, 31), BagCard(2, kMaterialCard, 32)};
            server.Send(qmloop::ScriptedLogin::RecordFrame(8, 1, inventory));
            cards.SendLoads();
        }
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);
    const std::string making = "every UILoad(\".gfx\", L\"akashicrecordmake\") => GameContainer ";
    std::string rules = qmtest::LoginRulesWithoutQuit(
        root, std::string("at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n") +
                  "at SetViewAlignment GameContainer => GameContainer onLoadIconManager clip:IconManager\n"
                  "every UILoad(\".gfx\", L\"inventory\") => GameContainer onLoadInven clip:inventory\n" +
                  making + "onLoadAkashicrecordMake clip:AkashicRecordDialog\n" + making +
                  "onLoadAkashicrecordSynthesisPage clip:page0\n" + making +
                  "onLoadAkashicrecordImprintPage clip:page1\n" + making +
                  "onLoadAkashicrecordHiddenConvertPage clip:page2\n" + making +
                  "onLoadAkashicrecordCombinePage clip:page3\n" +
                  "every UILoad(\".gfx\", L\"upgraderesult\") => GameContainer onLoadUpgradeResult "
                  "clip:upgraderesult\n");
    rules += qmtest::WhenInDistrict("mouse 0 release");
    rules += qmtest::WhenStartAnswered(kLoginNpc, "npc window 50");
    rules += "when IconManager.SetLimitEffect(0, 2, 0) => GameContainer DragIcon 0 1\n";
    rules += "when IconManager.OnSelectSlot(true, 0, 1 => GameContainer MoveIcon 0 1 50 0\n";
    // The pointer rests on the material (the card-making cursor turns to its
    // pick form over a filled slot), which is then double-clicked.
    rules += "when SetTargetCardInfo( => GameContainer onOverSlot 0 2\n";
    rules += "when GameContainer onOverSlot(0, 2) => GameContainer onDoubleClick 0 2\n";
    rules += "when SetSynthesisButtonDisabled(false) => GameContainer onClickAkashicrecordSynthesisBtn\n";
    rules += "when L\"Synthesise the cards?\" => GameContainer onMessageBoxClick 6047 0\n";
    rules += "when SetSynthesisEffectAni => GameContainer onSynthesisEffectAniEnd\n";
    rules += "when upgraderesult.OpenAkashicMakeResult( => quit\n";
    qmtest::WriteFile(root / "UiScript/cardmaking.txt", rules);
    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "cardmaking.txt", 20000, 60, port);
    server.Stop();
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();
    std::string serverLines;
    for (const std::string& line : cards.GetJournal()) serverLines += line + "\n";
    qmtest::ExpectInOrder(serverLines, {"(24, 23) npc 14680065 target (2, 1) materials (2, 2)"});
    qmtest::ExpectInOrder(run.log, {"eSUB_CMD_ITEM_AKASHIC_COMPOSE", "receive_eSUB_CMD_ITEM_AKASHIC_COMPOSE"});
    // The target, the material worth 30 %, the question, the effect and its
    // end; the answer (50 of 100, below the maximum) puts the card back as
    // the target and shows the synthesis result.
    const std::string window = "Invoke GameContainer/AkashicRecordDialog.";
    qmtest::ExpectInOrder(run.journal,
                          {window + "SetTargetCardInfo(L\"Flame Card\"", "page0.AddSynthesisMaterial(",
                           window + "SetTargetCardExp(0, 30)", "L\"Synthesise the cards?\", 6047",
                           "page0.SetSynthesisEffectAni()", "onSynthesisEffectAniEnd()", window + "SetTargetCardExp(50, 0)",
                           "upgraderesult.OpenAkashicMakeResult(3, L\"Flame Card synthesised\""});
}

}  // namespace

}  // namespace card_book_run_test

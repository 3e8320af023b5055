// The built client's card book against the loopback server's login and card
// answers: the book opens as the quick menu toggles it, the server's card
// list fills it, a listed card is chosen and liberated through the right
// menu and its popup, the locked page 1 is opened with its question
// answered, the page renamed and the book closed; the server sees (24, 21),
// (8, 115), (6, 85) and (6, 84) and the list is drawn again without the card.
// A second run opens the card-making window on the login's NPC: a bag card
// is dropped on it as the target, another double-clicked in as material,
// the synthesis question answered and the effect's end sends (24, 23) with
// the places; the server's answer shows the result.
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

// The sample's page-1 opening item (Tb_Akashic_Slot_Extend key 2).
constexpr std::int32_t kOpeningItem = 5003;

TEST(CardBookRun, ACardIsLiberatedAndAPageOpenedAndNamedThroughTheServer) {
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedCards cards(server);
    std::mutex lock;
    std::vector<std::string> requests;
    int channelRequests = 0;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        (void)cards.OnRequest(frame);
        if ((frame.Main() == 6 && (frame.Sub() == 84 || frame.Sub() == 85)) ||
            (frame.Main() == 24 && frame.Sub() == 21) || (frame.Main() == 8 && frame.Sub() == 115))
            requests.push_back("(" + std::to_string(frame.Main()) + ", " + std::to_string(frame.Sub()) + ")");
        if (frame.Main() == 241 && frame.Sub() == 1 && ++channelRequests == 2) {
            STItemSlotInfo opener;
            opener.pos = {2, 1};
            opener.item.itemId = kOpeningItem;
            opener.item.serial = 21;
            opener.item.count = 1;
            opener.item.durability = 100;
            STItemInfoList inventory;
            inventory.items = {opener};
            server.Send(qmloop::ScriptedLogin::RecordFrame(8, 1, inventory));
            cards.SendLoads();
        }
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);
    const std::string book = "akashicrecordbook.";
    const std::string rules = qmtest::LoginRulesWithoutQuit(
        root,
        std::string("at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n") +
            "at SetViewAlignment GameContainer => GameContainer onLoadIconManager clip:IconManager\n"
            "at SetViewAlignment GameContainer => GameContainer onLoadQuickMenu clip:quickmenu\n"
            "every UILoad(\".gfx\", L\"inventory\") => GameContainer onLoadInven clip:inventory\n"
            "every UILoad(\".gfx\", L\"akashicrecordbook\") => GameContainer onLoadAkashicRecordBook "
            "clip:akashicrecordbook\n"
            "when UnloadMovie GUI\\LoadingContainer.gfx => window 97\n" +
            "when _sIconPath: L\"Icon/Akashic/Card_FlameHidden.png\" => GameContainer onClickAkashicList 0\n" +
            "when " + book + "SetSelectCardInfo( => GameContainer RClickIcon 97 1\n" +
            "when IconManager.RightMenuOpen( => GameContainer onRightMenuClick 2 1\n" +
            "when " + book + "SetVisibleLiberationPopup(true) => GameContainer onClickLiberationConfirm\n" +
            "when " + book + "SetAkashicList( => GameContainer onChangeAkashicPage 1\n" +
            "when L\"Open this card page?\" => GameContainer onMessageBoxClick 7306 0\n" +
            "when " + book + "SetSelectedAkashicPage(1) => GameContainer onChangeAkashicPageName \"Fire\"\n" +
            "when " + book + "SetUpdateAkashicPageName(1, => window 97\n" +
            "after 0.5 => quit\n");
    qmtest::WriteFile(root / "UiScript/cardbook.txt", rules);
    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "cardbook.txt", 20000, 120, port);
    server.Stop();
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();
    std::string serverLines;
    for (const std::string& line : cards.GetJournal()) serverLines += line + "\n";
    {
        std::lock_guard<std::mutex> guard(lock);
        for (const std::string& r : requests) serverLines += r + "\n";
    }
    qmtest::ExpectInOrder(serverLines, {"(8, 87) 4 cards", "(24, 21) liberation of 70002 answered with 1 records",
                                        "(8, 115) page 1 opened"});
    qmtest::ExpectInOrder(serverLines, {"(24, 21)", "(8, 115)", "(6, 85)", "(6, 84)"});
    const std::string window = "Invoke GameContainer/" + book;
    qmtest::ExpectInOrder(run.journal, {window + "SetAkashicList(", "RightMenuOpen(",
                                        window + "SetLiberationPopup(L\"Icon/Akashic/Col_FlameHidden.png\"",
                                        window + "SetVisibleLiberationPopup(false)", "L\"Open this card page?\"",
                                        window + "SetSelectedAkashicPage(1)",
                                        window + "SetUpdateAkashicPageName(1, L\"Fire\")"});
    // The list drawn after the answer lacks the liberated card.
    const std::size_t answered = run.log.find("receive_eSUB_CMD_ITEM_AKASHIC_DISASSEMBLE");
    ASSERT_NE(answered, std::string::npos) << run.LogTail();
    const std::size_t lastList = run.journal.rfind(window + "SetAkashicList(");
    ASSERT_NE(lastList, std::string::npos);
    const std::string last = run.journal.substr(lastList, run.journal.find('\n', lastList) - lastList);
    EXPECT_EQ(last.find("Card_FlameHidden"), std::string::npos) << last;
    EXPECT_NE(last.find("Card_Flame.png"), std::string::npos) << last;
    EXPECT_EQ(run.log.find("unreadable body"), std::string::npos);
}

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

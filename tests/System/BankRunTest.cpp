// The built client at the bank against the loopback server's login, item
// loads and bank answers, driven by the sample bank user script: the bank
// opens with the inventory beside it, a deposit of 100 goes to the server as
// (8, 36) and its answers show both balances, a bank item double-clicked
// goes as (8, 2), a mending kit opens the repair window, where the cracked
// shield's restore goes as (24, 34) and its answer restores the slot, and
// the dye window at the NPC sends the coat's new colour as (24, 54), whose
// answer shows it.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "Network/Records/InventoryRecordLayouts.h"
#include "Network/Records/ItemRecordLayouts.h"
#include "OnlineRun.h"
#include "ScriptedBank.h"
#include "ScriptedLogin.h"
#include "Support/ClientProcess.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"

namespace bank_run_test {

namespace {

constexpr std::int32_t kKit = 5301;
constexpr std::int32_t kShield = 5302;
constexpr std::int32_t kGem = 9001;
constexpr std::int32_t kCoat = 722201, kColourTicket = 722202;

STItemSlotInfo BankRunPlaced(std::uint8_t bag, std::uint16_t slot, std::int32_t id, std::int64_t serial,
                             std::uint16_t count) {
    STItemSlotInfo placed;
    placed.pos = {bag, slot};
    placed.item.itemId = id;
    placed.item.serial = serial;
    placed.item.count = count;
    placed.item.durability = 100;
    return placed;
}

TEST(BankRun, ADepositADoubleClickAndARestoreGoThroughTheServer) {
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedBank::Script setup;
    setup.inventoryMoney = 500;
    setup.restoredSerial = 62;
    setup.restoreCount = 1;
    setup.dyedSerial = 81;
    setup.dyedItem = kCoat;
    qmloop::ScriptedBank bank(server, setup);
    std::mutex lock;
    int channelRequests = 0;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        (void)bank.OnRequest(frame);
        if (frame.Main() == 241 && frame.Sub() == 1 && ++channelRequests == 2) {
            STItemSlotInfo shield = BankRunPlaced(2, 1, kShield, 62, 1);
            shield.item.flagA = 2;  // broken
            STItemInfoList inventory;
            // The dye step's coat in the costume bag and its tickets.
            inventory.items = {BankRunPlaced(2, 0, kKit, 61, 2), shield, BankRunPlaced(2, 5, kColourTicket, 82, 3),
                               BankRunPlaced(4, 0, kCoat, 81, 1)};
            server.Send(qmloop::ScriptedLogin::RecordFrame(8, 1, inventory));
            STItemInfoList stored;
            stored.items = {BankRunPlaced(5, 0, kGem, 71, 3)};
            server.Send(qmloop::ScriptedLogin::RecordFrame(8, 16, stored));
            STOpenSlotInfo open;
            open.entries = {{2, 48, 1}, {4, 48, 0}, {5, 48, 0}};
            server.Send(qmloop::ScriptedLogin::RecordFrame(8, 14, open));
            bank.SendMoney();
        }
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);
    qmtest::WriteFile(root / "UiScript/bank-run.txt",
                      qmtest::LoginRulesWithoutQuit(root, qmtest::ReadFile(root / "UiScript/bank.txt")));
    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "bank-run.txt", 20000, 120, port);
    server.Stop();
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();

    // The server: the deposit, the double-clicked gem into the common bag's
    // first empty slot, the restore of the shield with the kit.
    std::string lines;
    for (const std::string& line : bank.GetJournal()) lines += line + "\n";
    qmtest::ExpectInOrder(lines, {"(8, 36) direction 1 amount 100 answered", "(8, 2) move of 9001 from 5/0 to 2/2 answered",
                                  "(24, 34) restore of 2/1 with 2/0 answered",
                                  // The coat at 4/0 in colour 2.
                                  "(24, 54) dye of 4/0 kind 1 value 2 answered"});
    EXPECT_EQ(bank.GetBankMoney(), 100);
    EXPECT_EQ(bank.GetInventoryMoney(), 400);
    // The client: the bank and the inventory open, the amount box, both
    // balances from the answers, the repair window with the kit and the
    // shield, the confirmation and the effect.
    const std::string window = "Invoke GameContainer/";
    qmtest::ExpectInOrder(
        run.journal,
        {"UILoad(\".gfx\", L\"bank\")", window + "bank.SetBankMoney(L\"0\")", window + "inventory.SetMoney(\"500\")",
         "ExternalInterface GameContainer onClickDeposit()", "DivideBoxOpen(2, -1, 500, false)",
         "ExternalInterface GameContainer onClickDivideBoxOK(100, 2)", window + "bank.SetBankMoney(L\"100\")",
         window + "inventory.SetMoney(\"400\")", "ExternalInterface GameContainer onDoubleClick(2, 0)",
         "UILoad(\".gfx\", L\"Fixing\")", window + "Fixing.SetFixingItem(L\"Icon/Item/Kit.png\"",
         "MoveIcon(0, 1, 67, 0)", window + "Fixing.SetFixingTargetItemName(L\"Cracked Shield\", L\"0/3\")",
         "L\"Restore Cracked Shield? 3 restores left.\"", "onMessageBoxClick(18005, 0)",
         window + "Fixing.onFixingEffectStart()",
         // The answer restores the inventory's slot at once: drawn again no
         // longer broken, before the effect ends.
         "nType: 0, nIndex: 1, bShow: true, strUrl: \"Icon/Item/Shield.png\", nCount: 1, nGrade: 1, nLimitType: 0, "
         "bDestroy: false",
         "ExternalInterface GameContainer onFixingEffectEnd()",
         // The dye window at the NPC lists the costume bag's coat; chosen,
         // it offers the two colours for one of the three tickets.
         "UILoad(\".gfx\", L\"dye\")", window + "dye.SetCostumeList(Array#",
         "sIconPath: L\"Icon/Item/HarbourCoat.png\", sSlotType: L\"00\", bDyeInfo: false, nColor: 0, nId: 722201, "
         "sDyeIconPath: L\"\", sDyeIconSqrPath: L\"\", nSerial: L\"81\", bEquip: false}])",
         "ExternalInterface GameContainer onSelectCostume(L\"81\")",
         window + "dye.SetDyeTargetInfo(L\"Icon/Item/HarbourCoat.png\", L\"Harbour Coat\", false, 0,",
         window + "dye.SetDyeList(Array#", "nId: 1, nColor: 13114910,", "nId: 2, nColor: 1981640,",
         window + "dye.SetDyeTicketInfo(L\"Icon/Item/ColourTicket.png\", 3, 1, 722202)",
         // The blue asked for and confirmed; the answer's mileage, the coat
         // shown blue and the done notice.
         "onClickDyeBtn(0, 2)", "L\"Dye it in this colour?\", 58900,", "onMessageBoxClick(58900, 0)",
         window + "dye.SetDyeMileageInfo(150, 0)",
         window + "dye.ChangeDyeInfo(L\"81\", true, 1981640, L\"Icon/Dye/Blue.png\", L\"Icon/Dye/BlueSquare.png\")",
         "L\"Harbour Coat is dyed.\", 58902,"});
    // After the answer the list is drawn again: the blue is the preview's
    // own dye now, so only the red is offered.
    const std::size_t changed = run.journal.find("dye.ChangeDyeInfo(");
    const std::size_t listed = run.journal.find("dye.SetDyeList(", changed == std::string::npos ? 0 : changed);
    ASSERT_NE(listed, std::string::npos);
    const std::string list = run.journal.substr(listed, run.journal.find('\n', listed) - listed);
    EXPECT_NE(list.find("nId: 1,"), std::string::npos) << list;
    EXPECT_EQ(list.find("nId: 2,"), std::string::npos) << list;
    qmtest::ExpectInOrder(run.log, {"send_eSUB_CMD_ITEM_MOVE_MONEY", "eSUB_CMD_ITEM_MOVE", "receive_eSUB_CMD_ITEM_MOVE",
                                    "send_eSUB_CMD_ITEM_RESTORE", "receive_eSUB_CMD_ITEM_RESTORE",
                                    "send_eSUB_CMD_ITEM_DYE", "receive_eSUB_CMD_ITEM_DYE"});
    EXPECT_EQ(run.log.find("unreadable body"), std::string::npos);
}

}  // namespace

}  // namespace bank_run_test

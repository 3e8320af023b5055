// The built client against the loopback server's login and item stores: the
// equipment window opens on its key (P) with the gear tab and draws its
// appearance list beside the preview; a face picked in the list goes to the
// server, whose answer selects it; a double click on the worn weapon takes
// it off and the server's move answer empties the gear slot; the bag's
// sword dragged onto the weapon slot goes on through the same move request,
// and a double click takes it off again: the client's appearance journal
// shows the local player dressed and undressed by the answers.
#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "SampleIniEdit.h"
#include "ScriptedItems.h"
#include "ScriptedLogin.h"
#include "Support/ClientProcess.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"

namespace equipment_run_test {

namespace {

TEST(EquipmentRun, TheKeyOpensTheWindowALookIsPickedAndTheWeaponComesOff) {
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    // The sample tables' weapon (item row 850001, of the weapon part) in the
    // inventory's first bag and on the gear.
    qmloop::ScriptedItems::Script script;
    script.sword = 850001;
    qmloop::ScriptedItems items(server, script);
    std::mutex lock;
    int channelRequests = 0;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        items.OnRequest(frame);
        if (frame.Main() == 241 && frame.Sub() == 1 && ++channelRequests == 2) items.SendLoads();
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::CopyTree(QM_SAMPLE_ROOT, root.path());
    UseLoopbackLogin(root.path(), port);
    // The sample script: the log-in, then the window's steps.
    ASSERT_TRUE(std::filesystem::exists(root / "UiScript/equipment.txt"));
    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "equipment.txt", 4000, 90, port, {},
                                                                {"QM_APPEARANCE_JOURNAL=AppearanceJournal.txt"});
    const std::string dressed = qmtest::ReadFile(root / "AppearanceJournal.txt");
    server.Stop();
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();
    std::string lines;
    {
        std::lock_guard<std::mutex> guard(lock);
        for (const std::string& line : items.GetJournal()) lines += line + "\n";
    }
    // The server got the pick and the move and answered both.
    qmtest::ExpectInOrder(lines, {"appearance 0 0 0 0 52 answered"});
    qmtest::ExpectInOrder(lines, {"move of 850001 from 1/4 to 2/", "move of 850001 from 2/1 to 1/0 answered",
                                  "move of 850001 from 1/0 to 2/"});
    qmtest::ExpectInOrder(run.log, {"send_eSUB_CMD_ITEM_APPEARANCE_EQUIP", "eSUB_CMD_ITEM_APPEARANCE_EQUIP"});
    qmtest::ExpectInOrder(run.log, {"receive_eSUB_CMD_ITEM_MOVE", "GameContainer MoveIcon", "eSUB_CMD_ITEM_MOVE",
                                    "receive_eSUB_CMD_ITEM_MOVE"});
    // The key opened the window on the gear tab with its list; the answer
    // selected the face picked.
    qmtest::ExpectInOrder(run.journal, {"equip.onToggleUI()", "equip.setEquipSelectTab(1)",
                                        "equip.ClearFashionList()", "equip.AddFashionCategory(0, ",
                                        "equip.AddFashionCategory(3, ", "equip.ResetItemSelected()",
                                        "onClickEquipFashionItemSelect(4, L\"52\")",
                                        "equip.SetSelectFashionItem(4, L\"52\")"});
    // The worn weapon's double click takes it off: the answer empties the
    // gear slot.
    qmtest::ExpectInOrder(run.journal, {"equip.SetSlotItem(1, 4, 850001, 1)", "onDoubleClick(1, 8)",
                                        "equip.SetSlotItem(1, 4, -1, 0)", "equip.RefreshEquipChange()"});
    // The bag's sword (the inventory's movie slot 1) dragged onto the
    // weapon slot (the equipment's movie slot 0): the drag is picked up, the
    // drop ends it, and the move answer empties the bag slot and fills and
    // redraws the weapon slot.
    qmtest::ExpectInOrder(run.journal,
                          {"equip.SetSlotItem(1, 4, -1, 0)", "DragIcon(0, 1)", "IconManager.OnSelectSlot(true, 0, 1, 0)",
                           "MoveIcon(0, 1, 1, 0)", "IconManager.SetClearIcon()", "IconManager.ClearDragAbleEff()",
                           "{nType: 0, nIndex: 1, bShow: false",
                           "equip.SetSlotItem(1, 0, 850001, 1)", "{nType: 1, nIndex: 0, bShow: true",
                           "equip.RefreshEquipChange()"});
    // The sword double-clicked off the weapon slot: the answer draws the
    // slot empty.
    qmtest::ExpectInOrder(run.journal, {"equip.SetSlotItem(1, 0, 850001, 1)", "onDoubleClick(1, 0)",
                                        "equip.SetSlotItem(1, 0, -1, 0)"});
    // The local player (the login's first character) put the sword on in
    // the weapon slot at the drop's answer and took it off at the double
    // click's; the ring slot's item is not drawn on the character.
    qmtest::ExpectInOrder(dressed, {"EquipChange 12648430 slot 0 item 850001", "EquipChange 12648430 slot 0 item 0"});
    EXPECT_EQ(qmtest::CountOf(dressed, "EquipChange 12648430 "), 2) << dressed;
    EXPECT_EQ(run.log.find("unreadable body"), std::string::npos);
}

}  // namespace

}  // namespace equipment_run_test

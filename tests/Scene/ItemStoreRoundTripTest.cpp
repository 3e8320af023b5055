// The item stores over the loopback server's scripted items (the --items
// road): the loads and the scripted changes reach the windows from the wire,
// the server sees the move's timing answer, and at the end every store slot
// holds the server's record.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "LoopbackServer.h"
#include "Network/CPacketParser.h"
#include "PlayMessagesFixture.h"
#include "ScriptedItems.h"
#include "Support/ParserSocket.h"
#include "UI/Dialog/Craft/DisAssembleRewardDlg_cl.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Items/BankDialog_cl.h"
#include "UI/Dialog/Items/CubeInventoryDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Items/ItemStoreRouting.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Support/TableRows.h"

namespace itemroundtrip {
namespace {

class ItemStoreRoundTrip : public playmsgtest::PlayMessagesTest {
protected:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(460, L"Repaired {0} for {1}")});
        // A created item needs its rows to land in the inventory.
        std::vector<TB_ITEM> rows;
        for (std::uint32_t id : {qmloop::sample::kRedPotion, qmloop::sample::kOldCharm, qmloop::sample::kMoonGemStack}) {
            TB_ITEM row{};
            row.key = id;
            rows.push_back(row);
        }
        qmtest::LoadTableRows<TB_ITEM>(rows);
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({TB_ITEM_CLASSIFY{}});
        server.SetOnFrame([this](const qmloop::ReceivedFrame& frame) {
            if (!items.OnRequest(frame)) items.OnInventoryRequest(frame);
        });
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
    }
    void TearDown() override {
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
        qmtest::ResetParserSocket();
        server.Stop();
        PlayMessagesTest::TearDown();
    }
    template <class Test>
    bool PumpUntil(Test test) {
        for (int i = 0; i < 2500; ++i) {
            CPacketParser::GetInstance().Update(0.016f);
            if (test()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    static const STItemInfo* Held(int type, int slot) {
        InGamePanel_cl* panel = GetInGamePanel();
        using ItemStoreRouting::Store;
        switch (ItemStoreRouting::StoreOf(type)) {
        case Store::Equipment: return panel->GetDialogAs<EquipmentDialog_cl>(1)->FindEquipSlot(type, slot);
        case Store::Inventory: return panel->GetDialogAs<InventoryDialog_cl>(0)->FindSlot(type, slot);
        case Store::Bank: return panel->GetDialogAs<BankDialog_cl>(2)->FindSlot(type, slot);
        case Store::Cube: return panel->GetDialogAs<CubeInventoryDialog_cl>(52)->FindSlot(type, slot);
        default: return nullptr;
        }
    }
    qmloop::LoopbackServer server;
    qmloop::ScriptedItems items{server};
};

TEST_F(ItemStoreRoundTrip, TheStoresEndOnTheServersRecordsAndTheMovesTimingGoesBack) {
    ASSERT_TRUE(items.SendLoads());
    ASSERT_TRUE(items.Start());
    ASSERT_TRUE(PumpUntil([&] { return !items.GetJournal().empty(); })) << "no timing answer reached the server";
    EXPECT_EQ(items.GetJournal(), (std::vector<std::string>{"timing answer 73 kind 2 sent 700001"}));
    // The rest of the batch is handled in the same frames.
    ASSERT_TRUE(PumpUntil([&] {
        const STItemInfo* worn = Held(1, 4);
        return worn && worn->durability == 40;
    }));
    for (const STItemSlotInfo& record : items.GetFinalRecords()) {
        const STItemInfo* held = Held(record.pos.invenType, record.pos.slotPos);
        ASSERT_NE(held, nullptr) << int(record.pos.invenType) << "," << record.pos.slotPos;
        EXPECT_EQ(*held, record.item) << int(record.pos.invenType) << "," << record.pos.slotPos;
    }
    // Slots the sequence emptied stay empty.
    for (int slot : {3, 4, 5, 6}) EXPECT_EQ(Held(2, slot)->itemId, STItemInfo::kNoItem) << slot;
    InGamePanel_cl* panel = GetInGamePanel();
    // With no movie value bound the window keeps no tab.
    EXPECT_EQ(panel->GetDialogAs<EquipmentDialog_cl>(1)->GetEquipSelectTab(), 0);
    EXPECT_EQ(panel->GetDialogAs<BankDialog_cl>(2)->GetBag(5)->GetSlotCount(), 48);
    bool repairLine = false;
    for (const auto& line : Lines()) repairLine = repairLine || line.text.find(L"1200") != std::wstring::npos;
    EXPECT_TRUE(repairLine);
}

TEST_F(ItemStoreRoundTrip, AnUnequipGoesToTheServerAndItsAnswerEmptiesTheGearSlot) {
    ASSERT_TRUE(items.SendLoads());
    ASSERT_TRUE(PumpUntil([&] {
        const STItemInfo* worn = Held(1, 4);
        return worn && worn->itemId == items.GetScript().sword;
    }));
    auto* equipment = GetInGamePanel()->GetDialogAs<EquipmentDialog_cl>(1);
    // Gear index 4 is drawn at movie position 8; bag 2's first free slot is 3.
    ASSERT_TRUE(equipment->OnDoubleClickIcon(8));
    ASSERT_TRUE(PumpUntil([&] { return !equipment->GetListRecord(0, 4) && Held(2, 3) && Held(2, 3)->itemId != -1; }));
    EXPECT_EQ(Held(2, 3)->serial, 14);
    // The server notes an answer once it has sent it.
    EXPECT_TRUE(PumpUntil([&] { return items.GetJournal().size() >= 1u; }));
    EXPECT_EQ(items.GetJournal(), (std::vector<std::string>{"move of 5202 from 1/4 to 2/3 answered"}));
}

// The inventory window's requests: a row bought for the common bag grows it
// by a row (5 rows where 4 were open), the line-up puts the loaded bag in item order, the sale
// takes the sold slot away and the disassembly's three records reach the
// result window.
TEST_F(ItemStoreRoundTrip, TheInventorysRowPurchaseLineUpSaleAndDisassemblyAreAnswered) {
    ASSERT_TRUE(items.SendLoads());
    ASSERT_TRUE(PumpUntil([&] { return Held(2, 2) && Held(2, 2)->count == 3; }));
    InventoryDialog_cl* inventory = GetInGamePanel()->GetDialogAs<InventoryDialog_cl>(0);
    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    ASSERT_TRUE(socket.send_eSUB_CMD_ITEM_ADD_SLOT(2));
    ASSERT_TRUE(PumpUntil([&] { return inventory->GetExpandLines(0) == 5; })) << items.GetJournal().size();
    ASSERT_TRUE(socket.send_eSUB_CMD_ITEM_LINE_UP(2));
    ASSERT_TRUE(PumpUntil([&] { return Held(2, 2)->itemId == static_cast<std::int32_t>(qmloop::sample::kOldCharm); }));
    EXPECT_EQ(Held(2, 0)->count, 5);
    EXPECT_EQ(Held(2, 1)->itemId, static_cast<std::int32_t>(qmloop::sample::kRedPotion));
    EXPECT_EQ(Held(2, 1)->count, 3);
    STShopSellRequest sell;
    sell.value = 900;
    sell.positions = {STItemPos{2, 1}};
    ASSERT_TRUE(socket.send_eSUB_CMD_SHOP_SELL(sell));
    ASSERT_TRUE(PumpUntil([&] { return Held(2, 1)->itemId == STItemInfo::kNoItem; }));
    ASSERT_TRUE(socket.send_eSUB_CMD_ITEM_DISASSEMBLE_EX(900, {STItemPos{2, 0}, STItemPos{2, 2}}));
    auto* reward = GetInGamePanel()->GetDialogAs<DisAssembleRewardDlg_cl>(DisAssembleRewardDlg_cl::kWindowIndex);
    ASSERT_NE(reward, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return reward->GetPendingResult().size() + reward->GetShownLines().size() > 0; }));
    EXPECT_EQ(items.GetJournal(),
              (std::vector<std::string>{"row purchase of bag 2 answered", "line-up of bag 2 answered",
                                        "sale of 1 at NPC 900 answered", "disassembly of 2 at NPC 900 answered"}));
    // The window's movie is not loaded here: the result waits whole.
    const std::vector<STDisassembleEntry> expected = {{1, qmloop::sample::kMoonGemStack, 2, 10}, {2, qmloop::sample::kMoonGemStack, 1, 5}, {3, 0, 0, 20}};
    EXPECT_EQ(reward->GetPendingResult(), expected);
}

// A line-up asked for after the scripted sequence sorts the bag the
// sequence left (the potions of 5 and 1, then the created gem), not the
// load: the client's bag holds no stack the server's books lack.
TEST_F(ItemStoreRoundTrip, ALineUpAfterTheSequenceSortsTheBagTheSequenceLeft) {
    ASSERT_TRUE(items.SendLoads());
    ASSERT_TRUE(items.Start());
    ASSERT_TRUE(PumpUntil([&] {
        const STItemInfo* worn = Held(1, 4);
        return worn && worn->durability == 40;
    }));
    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    ASSERT_TRUE(socket.send_eSUB_CMD_ITEM_LINE_UP(2));
    // The sale asked for after it is answered after it: once the sold slot
    // is empty, the line-up has been applied.
    STShopSellRequest sell;
    sell.value = 900;
    sell.positions = {STItemPos{2, 1}};
    ASSERT_TRUE(socket.send_eSUB_CMD_SHOP_SELL(sell));
    ASSERT_TRUE(PumpUntil([&] { return Held(2, 1)->itemId == STItemInfo::kNoItem; }));
    EXPECT_EQ(Held(2, 0)->serial, 13);
    EXPECT_EQ(Held(2, 0)->count, 5);
    EXPECT_EQ(Held(2, 2)->itemId, static_cast<std::int32_t>(qmloop::sample::kMoonGemStack));
    EXPECT_EQ(Held(2, 2)->serial, 16);
    for (int slot : {3, 4, 5, 6}) EXPECT_EQ(Held(2, slot)->itemId, STItemInfo::kNoItem) << slot;
    EXPECT_EQ(items.GetJournal().at(1), "line-up of bag 2 answered");
}

}  // namespace
}  // namespace itemroundtrip

// The ability totals of the local player's gear for the status window:
// item options, enhancement steps, brooches, set steps and titles merged by
// the option's kind.
#include <gtest/gtest.h>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Manager/CMyBroachManager.h"
#include "MyPlayerFixture.h"
#include "MyPlayerWindowsFake.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SETITEM.h"
#include "Table/Rows/TB_OPTION_STRING.h"
#include "Table/Rows/TB_REINFORCE_OPTION.h"
#include "Table/Rows/TB_TITLE_INFO.h"

using namespace regtest;

namespace {

class MyPlayerTotals : public MyPlayerTest {
protected:
    void SetUp() override {
        MyPlayerTest::SetUp();
        auto kind = [](std::uint16_t id, std::uint8_t k) {
            TB_OPTION_STRING row{};
            row.key = id;
            row.statLineKind = k;
            return row;
        };
        LoadRows<TB_OPTION_STRING>("tb_Option_String", {kind(100, 2), kind(101, 1), kind(102, 4), kind(103, 3)});
        TB_ITEM sword{};
        sword.key = 6001;
        sword.setItemId = 50;
        sword.reinforceOptionId = 70;
        sword.optionKind[0] = 1, sword.optionId[0] = 100, sword.optionValue[0] = 10;
        sword.optionKind[1] = 1, sword.optionId[1] = 101, sword.optionValue[1] = 4;
        sword.optionKind[2] = 1, sword.optionId[2] = 102, sword.optionValue[2] = 9;
        TB_ITEM coat{};
        coat.key = 6002;
        coat.setItemId = 50;
        coat.optionKind[0] = 1, coat.optionId[0] = 100, coat.optionValue[0] = 5;
        coat.optionKind[1] = 1, coat.optionId[1] = 101, coat.optionValue[1] = 6;
        // Two parts of one broach set, each granting one option.
        TB_ITEM partA{};
        partA.key = 7001;
        partA.useKind = 6, partA.useValue = 12;  // a set brooch of group 12
        partA.optionKind[0] = 1, partA.optionId[0] = 101, partA.optionValue[0] = 2;
        TB_ITEM partB = partA;
        partB.key = 7002;
        partB.optionKind[0] = 1, partB.optionId[0] = 102, partB.optionValue[0] = 1;
        LoadRows<TB_ITEM>("tb_Item", {sword, coat, partA, partB});
        TB_REINFORCE_OPTION reinforce{};
        reinforce.key = 70;
        reinforce.stepLevels[0] = 3, reinforce.stepKinds[0] = 2, reinforce.stepOptions[0] = 103, reinforce.stepValues[0] = 20;  // reached at +5
        reinforce.stepLevels[1] = 9, reinforce.stepKinds[1] = 2, reinforce.stepOptions[1] = 103, reinforce.stepValues[1] = 50;  // needs +9
        reinforce.stepLevels[2] = 0, reinforce.stepKinds[2] = 1, reinforce.stepOptions[2] = 103, reinforce.stepValues[2] = 7;  // not kind 2
        LoadRows<TB_REINFORCE_OPTION>("tb_Reinforce_Option", {reinforce});
        TB_ITEM_SETITEM set{};
        set.key = 50;
        set.tierPieces[0] = 2, set.effect1Present[0] = 1, set.effect1Stat[0] = 101, set.effect1Value[0] = 3.0f;     // two pieces
        set.tierPieces[1] = 0, set.effect1Present[1] = 1, set.effect1Stat[1] = 100, set.effect1Value[1] = 1000.0f;  // a step of count 0: nothing
        LoadRows<TB_ITEM_SETITEM>("tb_Item_SetItem", {set});
        TB_TITLE_INFO title{};
        title.key = 800;
        title.optionKind[0] = 1, title.optionId[0] = 101, title.optionValue[0] = 8.0f;
        title.optionKind[1] = 0, title.optionId[1] = 100, title.optionValue[1] = 500.0f;  // not present
        LoadRows<TB_TITLE_INFO>("tb_Title_Info", {title});
        me->SetTitles(800, 0);
        // The weapon's slot names the broach by serial: low word 900, high word 1.
        STItemBroachInfo broachRecord;
        broachRecord.serial = (std::int64_t{1} << 32) | 900;
        broachRecord.values[0][0] = 7001;
        broachRecord.values[0][1] = 7002;
        CMyBroachManager::GetInstance().Clear();
        CMyBroachManager::GetInstance().AddBroach(&broachRecord);

        m_world.panel = true;
        m_windows.equipmentWindow = true;
        IMyPlayerWindows::EquipSlot weapon;
        weapon.itemId = 6001, weapon.hasItem = true, weapon.enhancement = 5;
        weapon.brooch[0] = 900, weapon.brooch[1] = 1;
        IMyPlayerWindows::EquipSlot emptied = weapon;
        emptied.flags = 2;  // marked empty: skipped
        IMyPlayerWindows::EquipSlot none;
        m_windows.slots[0] = {weapon, emptied, none};
        IMyPlayerWindows::EquipSlot worn;
        worn.itemId = 6002, worn.hasItem = true;
        m_windows.slots[1] = {worn};
    }
    void TearDown() override {
        CMyBroachManager::GetInstance().Release();
        MyPlayerTest::TearDown();
    }
    RecordingWindows m_windows{m_journal};
};

}  // namespace

TEST_F(MyPlayerTotals, OptionsMergeByKindFromEverySourceInOrder) {
    CMoverEx::ItemStatEffects totals;
    me->CollectItemSetEffects(totals);
    const CMoverEx::ItemStatEffects expected = {
        {100, {15.0f}},                      // kind 2: one summed value
        {101, {4.0f, 2.0f, 6.0f, 3.0f, 8.0f}},  // kind 1: item, brooch, item, set, title
        {103, {20.0f}},                      // kind 3, from the enhancement step reached
    };
    EXPECT_EQ(totals, expected);  // kind 4 (102) never appears
}

TEST_F(MyPlayerTotals, WithoutThePanelOrTheEquipmentWindowOnlyTheMoversOwnEntriesCount) {
    CMoverEx::ItemStatEffects totals{{1, {1.0f}}};
    m_world.panel = false;
    me->CollectItemSetEffects(totals);
    EXPECT_TRUE(totals.empty());
    m_world.panel = true;
    m_windows.equipmentWindow = false;
    me->CollectItemSetEffects(totals);
    EXPECT_TRUE(totals.empty());
}

TEST_F(MyPlayerTotals, ASetStepNeedsItsPiecesAndAnEnhancementStepItsLevel) {
    m_windows.slots[1].clear();  // one piece of the set
    m_windows.slots[0][0].enhancement = 9;
    CMoverEx::ItemStatEffects totals;
    me->CollectItemSetEffects(totals);
    EXPECT_EQ(totals[101], (std::vector<float>{4.0f, 2.0f, 8.0f}));
    EXPECT_EQ(totals[103], (std::vector<float>{70.0f}));  // both steps of kind 2, summed
}

// The item helpers over similar-item groups (which member the inventory
// window can give, whether a group lists any real item) and the maze category label.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Support/TableRows.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SIMILARGROUP.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIText.h"
#include "UI/UITestSupport.h"

namespace {

using uitest::TextRow;

TB_ITEM Item(std::uint32_t id, std::uint32_t group) {
    TB_ITEM row{};
    row.key = id;
    row.similarGroupId = group;  // similar-item group key
    return row;
}

TB_ITEM_SIMILARGROUP Group(std::uint32_t key, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                           std::uint32_t e) {
    TB_ITEM_SIMILARGROUP row{};
    row.key = key;
    row.itemIds[0] = a;
    row.itemIds[1] = b;
    row.itemIds[2] = c;
    row.itemIds[3] = d;
    row.itemIds[4] = e;
    return row;
}

// The counts come from the in-game panel's inventory window (bag 2).
class SimilarItems : public uitest::UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        // Item 100 (group 1: 0, 101, 102, 103, 0); 200 without a group row;
        // 300 in group 3 whose members have no item rows; 400 in group 0.
        qmtest::LoadTableRows<TB_ITEM>(
            {Item(100, 1), Item(101, 1), Item(102, 1), Item(103, 1), Item(200, 2), Item(300, 3), Item(400, 0)});
        qmtest::LoadTableRows<TB_ITEM_SIMILARGROUP>(
            {Group(1, 0, 101, 102, 103, 0), Group(3, 900, 901, 0, 0, 0), Group(0, 0, 0, 0, 0, 0)});
        InGamePanel_cl* panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        m_inventory = panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
        ASSERT_NE(m_inventory, nullptr);
    }
    void TearDown() override {
        if (m_inventory) m_inventory->ClearBag(kBag);
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_SIMILARGROUP>({});
        UIManagerTest::TearDown();
    }
    // The bag holds exactly these (item id, count) stacks.
    void Hold(const std::map<std::uint32_t, int>& held) {
        m_inventory->ClearBag(kBag);
        int position = 0;
        for (const auto& [id, count] : held) {
            if (count <= 0) continue;
            STItemInfo item;
            item.itemId = static_cast<std::int32_t>(id);
            item.serial = 5000 + position;
            item.count = static_cast<std::uint16_t>(count);
            ASSERT_TRUE(m_inventory->SetSlotItem(kBag, position++, item));
        }
    }
    static constexpr int kBag = 2;
    InventoryDialog_cl* m_inventory = nullptr;
};

TEST_F(SimilarItems, TheFirstMemberHeldInTheCountIsGivenElseTheItemItself) {
    struct Case {
        const char* label;
        std::map<std::uint32_t, int> held;
        std::uint32_t item;
        int count;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {"nothing held", {}, 100, 1, 100},
        {"first member held", {{101, 1}, {102, 5}}, 100, 1, 101},
        {"first member short of the count", {{101, 2}, {102, 5}}, 100, 3, 102},
        {"exactly the count", {{103, 3}}, 100, 3, 103},
        {"nobody holds enough", {{101, 2}, {102, 2}, {103, 2}}, 100, 3, 100},
        {"count 0 asks for at least one", {{101, 0}, {103, 1}}, 100, 0, 103},
        {"negative count likewise", {{102, 1}}, 100, -4, 102},
        {"empty entries are never given", {{0, 9}}, 100, 1, 100},
        {"no group row", {{101, 1}}, 200, 1, 200},
        {"no item row", {{101, 1}}, 999, 1, 999},
        {"a member without an item row may still be held", {{901, 1}}, 300, 1, 901},
    };
    for (const Case& c : cases) {
        Hold(c.held);
        EXPECT_EQ(UIManager::GetUsableSimilarItem(c.item, c.count), c.expected) << c.label;
    }
}

TEST_F(SimilarItems, WithoutTheInventoryWindowTheItemItselfIsGiven) {
    Hold({{101, 9}});
    ASSERT_EQ(UIManager::GetUsableSimilarItem(100, 1), 101u);
    UIManager::GetInstance().Shutdown();
    ASSERT_EQ(GetInGamePanel(), nullptr);
    m_inventory = nullptr;
    EXPECT_EQ(UIManager::GetUsableSimilarItem(100, 1), 100u);
}

TEST_F(SimilarItems, AGroupCountsOnlyWithAMemberInTheItemTable) {
    EXPECT_TRUE(UIManager::HasSimilarItems(100));
    EXPECT_TRUE(UIManager::HasSimilarItems(101)) << "a member's own group";
    EXPECT_FALSE(UIManager::HasSimilarItems(300)) << "members without item rows";
    EXPECT_FALSE(UIManager::HasSimilarItems(400)) << "only empty entries";
    EXPECT_FALSE(UIManager::HasSimilarItems(200)) << "no group row";
    EXPECT_FALSE(UIManager::HasSimilarItems(999)) << "no item row";
}

TEST(MazeCategoryText, KindTwentyHasItsOwnLabelElseTheDifficultyChooses) {
    qmtest::LoadTableRows<TB_UI_STRING>(
        {TextRow(735, L"Normal"), TextRow(736, L"Hard"), TextRow(737, L"Maniac"), TextRow(56124, L"Special")});
    struct Case {
        std::uint8_t kind;
        std::uint8_t difficulty;
        const wchar_t* expected;
    };
    for (const Case c : {Case{1, 0, L"Normal"}, Case{1, 1, L"Hard"}, Case{1, 2, L"Maniac"}, Case{1, 3, L"Normal"},
                         Case{1, 255, L"Normal"}, Case{20, 2, L"Special"}, Case{20, 0, L"Special"},
                         Case{21, 1, L"Hard"}}) {
        TB_MAZE_INFO row{};
        row.mazeKind = c.kind;
        row.difficulty = c.difficulty;
        EXPECT_EQ(GetItemCategoryTextW(&row), c.expected) << int(c.kind) << " " << int(c.difficulty);
    }
    TB_MAZE_INFO row{};
    EXPECT_EQ(GetItemCategoryTextW(nullptr), L"");
    qmtest::LoadTableRows<TB_UI_STRING>({});
    EXPECT_EQ(GetItemCategoryTextW(&row), L"") << "a missing text";
}

}  // namespace

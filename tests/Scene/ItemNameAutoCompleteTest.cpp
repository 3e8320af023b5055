// The market search box's item-name completion: the index built from the
// item and item-script tables, and the answers a typed text gets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/TextConvert.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CItemNameAutoCompleteManager.h"
#include "Support/TableRows.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"

namespace item_name_auto_complete_test {

namespace {

using Complete = CItemNameAutoCompleteManager;

class ItemNameAutoComplete : public ::testing::Test {
protected:
    struct Item {
        std::uint32_t id;
        std::uint32_t script;  // 0: no script row
        std::uint8_t marketKind;
        const wchar_t* name;
    };
    void Load(const std::vector<Item>& items) {
        std::vector<TB_ITEM> rows;
        std::vector<TB_ITEM_SCRIPT> scripts;
        for (const Item& item : items) {
            TB_ITEM row{};
            row.key = item.id;
            row.scriptId = item.script;
            row.tradeKind = item.marketKind;
            rows.push_back(row);
            if (item.script == 0) continue;
            TB_ITEM_SCRIPT script{};
            script.key = item.script;
            script.markedText = item.name;
            scripts.push_back(script);
        }
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
        std::sort(scripts.begin(), scripts.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
        qmtest::LoadTableRows<TB_ITEM>(rows);
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>(scripts);
        Complete::GetInstance().Build();
    }
    void TearDown() override {
        Complete::GetInstance().Release();
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
    }
    static std::vector<std::int32_t> Ids(std::wstring_view text) {
        Complete::Matches result{{999, L"stale"}};
        Complete::GetInstance().Search(text, result);
        std::vector<std::int32_t> ids;
        for (const auto& [id, name] : result) ids.push_back(id);
        return ids;
    }
};

TEST_F(ItemNameAutoComplete, SearchesAnswerWithTheNamesHoldingTheWholeText) {
    Load({
        {30, 3, 0, L"Iron Sword"},
        {10, 1, 0, L"iron ring"},
        {20, 2, 0, L"Sword of 3ab"},
        {40, 4, 2, L"Iron Sword of the Bound"},  // the market cannot trade it
        {50, 0, 0, L""},                         // no script row
        {60, 6, 0, L"Potion 100"},
        {70, 7, 0, L"[Event] Box 12"},
        {80, 8, 1, L"Sword Iron"},
    });
    struct Case {
        const wchar_t* text;
        std::vector<std::int32_t> ids;
    };
    const Case cases[] = {
        {L"Iron", {30, 80}},             // capitals do not find lower case
        {L"iron", {10}},
        {L"Sword", {20, 30, 80}},        // item-id order, not alphabetical
        {L"Bound", {}},                  // an untradeable item is never offered
        {L"123", {}},                    // the digits 1 to 9 are not indexed
        {L"3ab", {20}},                  // looked up under "a", kept whole
        {L"0", {60}},                    // "0" is indexed
        {L"[Event]", {70}},              // looked up under "E"
        {L"  ", {}},
        {L"[]", {}},
        {L"", {}},
        {L"Swordfish", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Ids(c.text), c.ids) << TextConvert::WideToUtf8(c.text);
    // The text ends at its terminator.
    EXPECT_EQ(Ids(std::wstring_view(L"Sword\0Iron", 10)), (std::vector<std::int32_t>{20, 30, 80}));
}

TEST_F(ItemNameAutoComplete, AnIndexKeyHoldsEachItemOnceAndReleaseEmptiesIt) {
    Load({{1, 1, 0, L"aaa"}, {2, 2, 0, L"ab1"}});
    // "a", "b": the digit is no key.
    EXPECT_EQ(Complete::GetInstance().GetKeyCount(), 2u);
    EXPECT_EQ(Ids(L"a"), (std::vector<std::int32_t>{1, 2}));
    Complete::GetInstance().Release();
    EXPECT_EQ(Complete::GetInstance().GetKeyCount(), 0u);
    EXPECT_TRUE(Ids(L"a").empty());
}

// The search box keeps one answer and asks again on every key: each answer
// holds exactly its own matches, with their names, whatever the one before.
TEST_F(ItemNameAutoComplete, AnAnswerReusedForTheNextSearchHoldsOnlyItsOwnMatches) {
    Load({
        {5, 5, 0, L"Frost Bow"},
        {1, 1, 0, L"Frost Helm of the Bear"},
        {9, 9, 0, L"Bow"},
        {3, 3, 0, L"Ember Bow"},
        {7, 7, 0, L"Frost"},
    });
    struct Step {
        const wchar_t* text;
        Complete::Matches expected;
    };
    const Step steps[] = {
        {L"Bow", {{3, L"Ember Bow"}, {5, L"Frost Bow"}, {9, L"Bow"}}},
        {L"Frost", {{1, L"Frost Helm of the Bear"}, {5, L"Frost Bow"}, {7, L"Frost"}}},
        {L"Bear", {{1, L"Frost Helm of the Bear"}}},
        {L"Moon", {}},
        {L"o", {{1, L"Frost Helm of the Bear"}, {3, L"Ember Bow"}, {5, L"Frost Bow"}, {7, L"Frost"}, {9, L"Bow"}}},
        {L"Ember", {{3, L"Ember Bow"}}},
    };
    Complete::Matches answer;
    for (const Step& step : steps) {
        Complete::GetInstance().Search(step.text, answer);
        EXPECT_EQ(answer, step.expected) << TextConvert::WideToUtf8(step.text);
        Complete::Matches fresh;
        Complete::GetInstance().Search(step.text, fresh);
        EXPECT_EQ(fresh, answer) << TextConvert::WideToUtf8(step.text);
    }
}

TEST_F(ItemNameAutoComplete, ALongerTextIsCutToTheSearchBuffer) {
    const std::wstring name(70, L'x');
    Load({{1, 1, 0, name.c_str()}, {2, 2, 0, L"xxxx"}});
    // The first 63 units are searched: the 70-unit name holds them.
    EXPECT_EQ(Ids(std::wstring(100, L'x')), std::vector<std::int32_t>{1});
    EXPECT_EQ(Ids(std::wstring(63, L'x') + L"y"), std::vector<std::int32_t>{1});
    EXPECT_EQ(Ids(std::wstring(62, L'x') + L"y"), std::vector<std::int32_t>{});
}

// An item whose script row is absent is left out of the index, and the
// index's build over the whole item table names no missing row: it shows
// none of them.
TEST_F(ItemNameAutoComplete, AnItemWithoutItsScriptRowIsLeftOutAndNamedNowhere) {
    TB_ITEM unnamed{};
    unnamed.key = 987650;
    unnamed.scriptId = 987651;  // no such script row
    TB_ITEM named{};
    named.key = 987652;
    named.scriptId = 987653;
    TB_ITEM_SCRIPT script{};
    script.key = 987653;
    script.markedText = L"Lantern Oil";
    qmtest::LoadTableRows<TB_ITEM>({unnamed, named});
    qmtest::LoadTableRows<TB_ITEM_SCRIPT>({script});
    CDebugLog::ClearAll();
    Complete::GetInstance().Build();
    EXPECT_EQ(Ids(L"Lantern"), (std::vector<std::int32_t>{987652}));
    for (const std::string& line : CDebugLog::GetHistory()) EXPECT_EQ(line.find("MissingRow>>"), std::string::npos) << line;
}

}  // namespace

}  // namespace item_name_auto_complete_test

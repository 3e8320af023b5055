// The row formats: every table round-trips through the writer and the loader,
// the load order follows the file names, and the layouts hold the fields the
// rest of the client reads by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "Support/TestSupport.h"
#include "Table/CTableManager.h"
#include "Table/CTableWriter.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_CHECK_ATTENDANCE_REWARD.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_TITLE_INFO.h"
#include "Table/TableRowOps.h"
#include "TableFixtures.h"
#include "Win32/Dialogs.h"

namespace {

// Random rows for every table (with repeated keys), written by the writer and
// loaded by the manager: each table holds, in key order, the last row written
// for each key, field for field, and every trailer is accepted.
TEST(TableSchemas, EveryTableRoundTripsThroughTheWriterAndTheLoader) {
    qmtable::TableDir dir;
    dir.FillEmpty();
    CTableManager manager;
    // The seed is fixed, so a failing run repeats with the same rows.
    std::mt19937 rng(20240611);
    // expected[table] = key -> row
    std::vector<std::map<std::int64_t, QmRowPtr>> expected(CTableManager::kTableCount);
    for (int t = 0; t < CTableManager::kTableCount; ++t) {
        const CTableBase& table = manager.GetTableAt(t);
        const QmRowSchema& schema = table.GetSchema();
        std::vector<QmRowPtr> rows;
        // Gives 1 to 12 rows, so each table has at least one.
        const int count = 1 + static_cast<int>(rng() % 12);
        for (int i = 0; i < count; ++i) {
            QmRowPtr row = table.NewRow();
            qmtable::FillRandomRow(row.get(), schema, rng);
            // About one row in four takes over the key of an earlier one. The key is the first
            // field, so copying that field's bytes to the start of the row is enough. The first
            // row is left out because there is no earlier row to pick, and the remainder by zero
            // would be undefined.
            if (i > 0 && rng() % 4 == 0)  // repeat an earlier key now and then
                std::memcpy(row.get(), rows[rng() % rows.size()].get(), QmMinFieldBytes(schema.slots[0].kind));
            rows.push_back(std::move(row));
        }
        // These pointers borrow from rows, so the file has to be made before the next loop moves
        // the rows away, where a repeated key also replaces the earlier row.
        std::vector<const void*> raw;
        for (const QmRowPtr& row : rows) raw.push_back(row.get());
        dir.Write(CTableManager::GetTableName(t), qmtable::MakeTableFile(raw, schema));
        for (QmRowPtr& row : rows) {
            // Read before the move in the next statement, which leaves row empty.
            const std::int64_t key = QmRowKey(row.get(), schema);
            // A later row replaces an earlier one with the same key: keys 5, 8, 5 leave two
            // entries, and 5 holds the third row. The map also sorts by key, which is the order
            // the loaded table is checked against.
            expected[t].insert_or_assign(key, std::move(row));
        }
    }

    // Drops message boxes recorded earlier, so that the check after the load sees those of this
    // load alone.
    Win32Dialogs::ClearJournal();
    ASSERT_TRUE(manager.LoadAllTables(dir.path().c_str(), 0));
    EXPECT_TRUE(qmtable::MessageBoxTexts().empty());
    for (int t = 0; t < CTableManager::kTableCount; ++t) {
        const CTableBase& table = manager.GetTableAt(t);
        SCOPED_TRACE(CTableManager::GetTableName(t));
        // The rows are read by index below, so a wrong count ends the test here.
        ASSERT_EQ(table.GetRowCount(), expected[t].size());
        std::size_t i = 0;
        for (const auto& [key, row] : expected[t]) {
            EXPECT_EQ(QmFirstDifference(table.GetRowAt(i), row.get(), table.GetSchema()), 0)
                << "row " << i << " (key " << key << "): the number of the first field that differs";
            ++i;
        }
    }
}

// Names compared with A-Z folded to lower case, so "_" sorts after digits and
// before letters.
TEST(TableSchemas, TablesLoadInTheOrderOfTheirFoldedNames) {
    // Folds the plain letters A to Z and leaves other characters alone, so the result does not
    // depend on a locale.
    auto fold = [](std::string s) {
        for (char& c : s)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return s;
    };
    ASSERT_EQ(CTableManager::kTableCount, 267);
    std::set<std::string> names;
    for (int i = 0; i < CTableManager::kTableCount; ++i) {
        names.insert(CTableManager::GetTableName(i));
        if (i > 0) {
            // Strictly less, so two names that differ only in case would fail as well.
            EXPECT_LT(fold(CTableManager::GetTableName(i - 1)), fold(CTableManager::GetTableName(i)))
                << "at load position " << i;
        }
    }
    EXPECT_EQ(names.size(), 267u);
    // Folding decides this pair: "_" (95) sorts before "b" (98) but after "B" (66), so unfolded
    // names would come out the other way round.
    EXPECT_LT(CTableManager::FindTableIndex("tb_Class_Speech_2"), CTableManager::FindTableIndex("tb_ClassBattle_Role"));
    // Once folded, the first name is the beginning of the second, and the shorter one sorts first.
    EXPECT_LT(CTableManager::FindTableIndex("tb_district"), CTableManager::FindTableIndex("tb_District_Transport"));
    EXPECT_EQ(CTableManager::GetTableName(0), std::string("tb_Achievement"));
    EXPECT_EQ(CTableManager::GetTableName(266), std::string("tb_world_event_reward"));
}

// The expected numbers are written by hand and not taken from the schema, so a field added,
// dropped or resized in a row type shows up here. Array elements count one by one.
struct ShapeCase {
    const char* table;
    int fields;
    QmFieldKind key;
    int strings;
    std::size_t fixedBytes;  // bytes of the numbers of a row
};

class TableShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(TableShapes, MatchTheirRowFormat) {
    const ShapeCase& c = GetParam();
    CTableManager manager;
    const int index = CTableManager::FindTableIndex(c.table);
    // A negative index means that no table has this name, and it must not reach GetTableAt.
    ASSERT_GE(index, 0);
    // The manager has loaded nothing; a table knows its schema without any file.
    const QmRowSchema& schema = manager.GetTableAt(index).GetSchema();
    EXPECT_EQ(schema.fieldCount, c.fields);
    EXPECT_EQ(schema.slots[0].kind, c.key);
    // A slot can stand for an array, so both sums multiply by its count. Strings are counted but
    // add no bytes, because their length varies. For tb_Time, an int32 key and a float32 give 8
    // bytes beside one string.
    int strings = 0;
    std::size_t fixed = 0;
    for (int s = 0; s < schema.slotCount; ++s) {
        if (QmIsStringKind(schema.slots[s].kind))
            strings += schema.slots[s].count;
        else
            fixed += static_cast<std::size_t>(schema.slots[s].count * QmMinFieldBytes(schema.slots[s].kind));
    }
    EXPECT_EQ(strings, c.strings);
    EXPECT_EQ(fixed, c.fixedBytes);
}

// The figures follow from the field kinds. tb_district has five 2-byte, two 4-byte and four 1-byte
// numbers, so 10 + 8 + 4 = 22 bytes, and five strings complete its 16 fields.
INSTANTIATE_TEST_SUITE_P(
    Table, TableShapes,
    ::testing::Values(ShapeCase{"tb_Monster", 155, QmFieldKind::U32, 22, 374},
                      ShapeCase{"tb_Skill", 88, QmFieldKind::U32, 10, 171},
                      ShapeCase{"tb_Quest_Episode", 118, QmFieldKind::U32, 1, 415},
                      ShapeCase{"tb_Random_Option", 80, QmFieldKind::U32, 0, 261},
                      ShapeCase{"tb_Character_Info", 86, QmFieldKind::U16, 7, 240},
                      ShapeCase{"tb_Item", 71, QmFieldKind::U32, 1, 204},
                      ShapeCase{"tb_district", 16, QmFieldKind::S16, 5, 22},
                      ShapeCase{"tb_Time", 3, QmFieldKind::S32, 1, 8},
                      ShapeCase{"tb_Disassemble", 1, QmFieldKind::U32, 0, 4},
                      ShapeCase{"tb_Title_Info", 23, QmFieldKind::U32, 0, 53},
                      ShapeCase{"tb_UI_PopUp", 22, QmFieldKind::U16, 0, 40},
                      ShapeCase{"tb_UI_String", 3, QmFieldKind::U32, 1, 5},
                      ShapeCase{"tb_Transport_Info", 23, QmFieldKind::U16, 2, 43},
                      ShapeCase{"tb_Transport_NPC_Pos", 7, QmFieldKind::U16, 0, 21},
                      ShapeCase{"tb_Week_Mission", 13, QmFieldKind::U16, 0, 39},
                      ShapeCase{"tb_world_event_reward", 7, QmFieldKind::U32, 0, 16},
                      ShapeCase{"tb_Week_Group", 15, QmFieldKind::U8, 2, 25}),
    [](const auto& info) { return std::string(info.param.table); });

// Compares addresses, so a name and a field number must mean the same storage and not just hold
// equal values. Field numbers start at 1, with the key as field 1.
TEST(TableSchemas, NamedFieldsSitAtTheirFieldNumbers) {
    TB_CHARACTER_INFO info;
    EXPECT_EQ(&info.Field<83>(), &info.classNameTextId);
    EXPECT_EQ(&info.Field<86>(), &info.classOpen);
    TB_ITEM item;
    EXPECT_EQ(&item.Field<63>(), &item.linkFlag);
    EXPECT_EQ(&item.Field<64>(), &item.linkedItemId);
    TB_TITLE_INFO title;
    // The kinds begin at field 9, so index 1 is field 10. The values begin at field 19, which puts
    // index 4 at field 23.
    EXPECT_EQ(&title.Field<10>(), &title.optionKind[1]);
    EXPECT_EQ(&title.Field<23>(), &title.optionValue[4]);
    // Subscripting gives a reference to the element, hence float& and not float. A wrong type
    // stops the build instead of failing a test.
    static_assert(std::is_same_v<decltype(title.optionValue[0]), float&>);
    // A day's main item and count: the first of the five item ids (after the
    // key and three values) and the first of the five counts.
    TB_CHECK_ATTENDANCE_REWARD reward;
    EXPECT_EQ(&reward.Field<5>(), &reward.mainItem);
    // Five item ids from field 5 on fill fields 5 to 9, so the counts start at 10.
    EXPECT_EQ(&reward.Field<10>(), &reward.mainCount);
    static_assert(std::is_same_v<TB_CHARACTER_INFO::Key, std::uint16_t>);
}

}  // namespace

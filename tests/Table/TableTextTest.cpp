// The text form of table sources that the table writer compiles.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "Table/CTableManager.h"
#include "Table/Rows/TB_TITLE_INFO.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "Table/TableRowOps.h"
#include "Table/TableText.h"
#include "TableFixtures.h"

namespace {

const CTableBase& TableNamed(const CTableManager& manager, const char* name) {
    return manager.GetTableAt(CTableManager::FindTableIndex(name));
}

TEST(TableText, ParsesNamedFieldsArraysFloatsAndEscapes) {
    CTableManager manager;
    std::vector<QmRowPtr> rows;
    std::string error;
    const char* source =
        "# titles\n"
        "\n"
        "key=0x10 nameTextId=7 optionKind[0]=1 optionValue[4]=-2.5 \\\n"
        "   optionId[1]=65535\n"
        "key=4294967295\n";
    ASSERT_TRUE(QmParseTableText(source, TableNamed(manager, "tb_Title_Info"), rows, error)) << error;
    ASSERT_EQ(rows.size(), 2u);
    const auto& title = *static_cast<const TB_TITLE_INFO*>(rows[0].get());
    EXPECT_EQ(title.key, 16u);
    EXPECT_EQ(title.nameTextId, 7u);
    EXPECT_EQ(title.optionKind[0], 1);
    EXPECT_EQ(title.optionId[1], 65535);
    EXPECT_EQ(title.optionValue[4], -2.5f);
    EXPECT_EQ(title.optionValue[0], 0.0f);
    EXPECT_EQ(static_cast<const TB_TITLE_INFO*>(rows[1].get())->key, 4294967295u);

    rows.clear();
    ASSERT_TRUE(QmParseTableText("key=1 text=\"Say \\\"hi\\\"\\n\\u00e9 \xe4\xb8\xad \xf0\x9f\x98\x80\"",
                                 TableNamed(manager, "tb_UI_String"), rows, error))
        << error;
    EXPECT_EQ(static_cast<const TB_UI_STRING*>(rows[0].get())->text,
              std::wstring(L"Say \"hi\"\n\u00e9 \u4e2d ") + wchar_t(0x1F600));
}

struct ErrorCase {
    const char* table;
    const char* source;
    const char* error;
};

class TableTextErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(TableTextErrors, NameTheLineAndTheFault) {
    CTableManager manager;
    std::vector<QmRowPtr> rows;
    std::string error;
    EXPECT_FALSE(QmParseTableText(GetParam().source, TableNamed(manager, GetParam().table), rows, error));
    EXPECT_EQ(error, GetParam().error);
}

const std::string kTooLong = "key=1 text=\"" + std::string(512, 'x') + "\"";

INSTANTIATE_TEST_SUITE_P(
    Table, TableTextErrors,
    ::testing::Values(
        ErrorCase{"tb_UI_String", "key=1 nosuch=2", "line 1: TB_UI_STRING has no field 'nosuch'"},
        ErrorCase{"tb_UI_String", "# first\nkey=1\n\nkey=2 f2=256", "line 4: field 'f2': bad value '256'"},
        ErrorCase{"tb_UI_String", "key=-1", "line 1: field 'key': bad value '-1'"},
        ErrorCase{"tb_UI_String", "key=4294967296", "line 1: field 'key': bad value '4294967296'"},
        ErrorCase{"tb_ChattingCommand", "key=1 requiredGmLevel=-129", "line 1: field 'requiredGmLevel': bad value '-129'"},
        ErrorCase{"tb_UI_String", "text=\"x\"", "line 1: the row has no key"},
        ErrorCase{"tb_UI_String", "key=1 key=2", "line 1: field 'key' given twice"},
        ErrorCase{"tb_Title_Info", "key=1 optionKind=1", "line 1: field 'optionKind' needs an index below 5"},
        ErrorCase{"tb_Title_Info", "key=1 optionKind[5]=1", "line 1: field 'optionKind[5]' needs an index below 5"},
        ErrorCase{"tb_UI_String", "key=1 f2[0]=1", "line 1: field 'f2[0]' needs no index"},
        ErrorCase{"tb_UI_String", "key=1 text=hello", "line 1: field 'text' takes a quoted string"},
        ErrorCase{"tb_UI_String", "key=1 text=\"abc", "line 1: unterminated string"},
        ErrorCase{"tb_UI_String", "key=1 text=\"a\"b", "line 1: expected a blank after field 'text'"},
        ErrorCase{"tb_UI_String", kTooLong.c_str(), "line 1: field 'text' is longer than 511 units"},
        ErrorCase{"tb_UI_String", "key=1 text=\"\\q\"", "line 1: unknown escape \\q"},
        ErrorCase{"tb_UI_String", "key=1 f2", "line 1: expected name=value"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Any row of any table prints as a line that parses back to the same row.
TEST(TableText, EveryTablesRowsSurviveFormatAndParse) {
    CTableManager manager;
    std::mt19937 rng(7);
    for (int t = 0; t < CTableManager::kTableCount; ++t) {
        const CTableBase& table = manager.GetTableAt(t);
        SCOPED_TRACE(CTableManager::GetTableName(t));
        QmRowPtr row = table.NewRow();
        qmtable::FillRandomRow(row.get(), table.GetSchema(), rng);
        // Text has no spelling for a NaN's payload: keep floats ordinary.
        for (int s = 0; s < table.GetSchema().slotCount; ++s) {
            const QmFieldSlot& slot = table.GetSchema().slots[s];
            if (slot.kind == QmFieldKind::F32)
                for (int i = 0; i < slot.count; ++i) QmFieldAt<float>(row.get(), slot, i) = float(rng() % 100000) / 64.0f - 500.0f;
        }
        const std::string line = QmFormatRowText(row.get(), table.GetSchema());
        std::vector<QmRowPtr> parsed;
        std::string error;
        ASSERT_TRUE(QmParseTableText(line, table, parsed, error)) << error << "\n" << line;
        ASSERT_EQ(parsed.size(), 1u);
        EXPECT_EQ(QmFirstDifference(parsed[0].get(), row.get(), table.GetSchema()), 0) << line;
    }
}

TEST(TableText, HeaderGivesTheThreeVersionWords) {
    std::uint32_t version[3] = {};
    std::string error;
    EXPECT_TRUE(QmParseHeaderText("# set\nversion=3.14.159\n", version, error)) << error;
    EXPECT_EQ(version[0], 3u);
    EXPECT_EQ(version[1], 14u);
    EXPECT_EQ(version[2], 159u);
    EXPECT_FALSE(QmParseHeaderText("version=1.2", version, error));
    EXPECT_FALSE(QmParseHeaderText("", version, error));
    EXPECT_FALSE(QmParseHeaderText("version=1.2.3\nversion=1.2.3", version, error));
}

}  // namespace

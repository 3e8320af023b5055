// The table manager: the load sequence, the repeated-key rule, key order, the
// lookups, the linked appearance and the text-id display.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "GamePlugin/CDebugLog.h"
#include "Support/TestSupport.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "Table/CTableWriter.h"
#include "Table/Rows/TB_BROACH_SET_BOOK.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_DISTRICT.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "Table/Rows/TB_VFX_BATTLEMATERIAL.h"
#include "Table/TableRowOps.h"
#include "TableFixtures.h"
#include "Win32/Dialogs.h"

namespace {

using qmtable::MessageBoxTexts;

int IndexOf(const char* name) { return CTableManager::FindTableIndex(name); }

// Each test starts from a directory in which every table exists and is empty, so a test writes
// just the tables it cares about. The manager, the dialog journal and the text-id flag outlive a
// test, which is why SetUp and TearDown reset them.
class TableManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Win32Dialogs::ClearJournal();
        dir.FillEmpty(4, 5, 6);
    }
    void TearDown() override {
        // The manager is global, so rows left in it would be found by the next test's lookups.
        g_TableManager.Release();
        CGeneral::GetInstance().m_byShowTextId = 0;
    }
    bool LoadAll() { return g_TableManager.LoadAllTables(dir.path().c_str(), 0); }
    // Replaces the table's file on disk and nothing else: rows already loaded stay as they are
    // until LoadAll or LoadTable runs. The raw pointers refer to the elements of rows, which
    // outlive the call.
    template <class Row>
    void Write(const std::vector<Row>& rows) {
        std::vector<const void*> raw;
        for (const Row& row : rows) raw.push_back(&row);
        dir.Write(QmTableInfo<Row>::kName, qmtable::MakeTableFile(raw, QmSchemaOf<Row>()));
    }
    // Keys of a table's rows in walk order.
    static std::vector<std::int64_t> Walk(int index) {
        // Reads the keys through the schema instead of a row type, so it works for a table known
        // by index alone. QmRowKey widens them to 64 bits, which lets signed and unsigned keys be
        // compared with one kind of list.
        const CTableBase& table = g_TableManager.GetTableAt(index);
        std::vector<std::int64_t> keys;
        for (std::size_t i = 0; i < table.GetRowCount(); ++i)
            keys.push_back(QmRowKey(table.GetRowAt(i), table.GetSchema()));
        return keys;
    }
    qmtable::TableDir dir;
};

TEST_F(TableManagerTest, LoadsTheResourceVersionAndEveryTable) {
    TB_ITEM item;
    item.key = 42;
    item.slotMask = L"Sword";
    Write<TB_ITEM>({item});
    ASSERT_TRUE(LoadAll());
    EXPECT_EQ(g_TableManager.m_iResourceVersion[0], 4);
    EXPECT_EQ(g_TableManager.m_iResourceVersion[1], 5);
    EXPECT_EQ(g_TableManager.m_iResourceVersion[2], 6);
    const TB_ITEM* found = CTableManager::FindItem(42u);
    ASSERT_NE(found, nullptr);
    // Compares the whole row, so a string lost or shifted while reading shows up as well as a
    // wrong key.
    EXPECT_EQ(*found, item);
    EXPECT_TRUE(MessageBoxTexts().empty());
    EXPECT_EQ(g_TableManager.GetDirectory(), dir.path().c_str());
}

TEST_F(TableManagerTest, AMissingOrShortHeaderFileLeavesTheVersionZeroAndLoadingGoesOn) {
    std::remove((dir.path() + "/Data_c.res").c_str());
    ASSERT_TRUE(LoadAll());
    EXPECT_EQ(g_TableManager.m_iResourceVersion[0], 0);
    EXPECT_EQ(g_TableManager.m_iResourceVersion[2], 0);

    // Six bytes hold the first four-byte number and half of the second. The first must arrive as
    // 9, and the half-read second must count as 0 rather than as a partly filled value.
    qmtest::WriteFile(dir.path() + "/Data_c.res", CTableWriter::MakeHeaderFile(9, 9, 9).substr(0, 6));
    ASSERT_TRUE(LoadAll());
    EXPECT_EQ(g_TableManager.m_iResourceVersion[0], 9);
    EXPECT_EQ(g_TableManager.m_iResourceVersion[1], 0);
    EXPECT_TRUE(MessageBoxTexts().empty());
}

// --- the first failing table ends the load ----------------------------------
struct FailCase {
    const char* name;
    // Zero-based, so 99 is the hundredth table.
    int position;                                   // load position of the failing table
    // A plain function pointer, which the lambdas below convert to because they capture nothing.
    std::string (*damage)(const std::string& file);  // "" removes the file
};

// Breaks one table at a chosen load position and looks at its neighbours: the one before must have
// kept its row, the one after must still be empty. The guards on position skip the neighbour that
// the first or last table lacks.
class FirstFailingTable : public TableManagerTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(FirstFailingTable, StopsTheLoadAndLaterTablesAreNeverOpened) {
    const FailCase& c = GetParam();
    const char* failing = CTableManager::GetTableName(c.position);
    // Two good rows in the failing table, one row in the tables around it.
    const CTableBase& table = g_TableManager.GetTableAt(c.position);
    // Undamaged, this file would load, so the failure comes from the damage alone.
    const std::string good = qmtable::KeysOnlyTableFile(table, {1, 2});
    const std::string damaged = c.damage(good);
    if (damaged.empty())
        dir.Remove(failing);
    else
        dir.Write(failing, damaged);
    if (c.position > 0)
        dir.Write(CTableManager::GetTableName(c.position - 1),
                  qmtable::KeysOnlyTableFile(g_TableManager.GetTableAt(c.position - 1), {5}));
    // Every later table is missing except the next, which holds a row: had
    // any been opened, it would have failed or filled.
    for (int i = c.position + 2; i < CTableManager::kTableCount; ++i) dir.Remove(CTableManager::GetTableName(i));
    if (c.position + 1 < CTableManager::kTableCount)
        dir.Write(CTableManager::GetTableName(c.position + 1),
                  qmtable::KeysOnlyTableFile(g_TableManager.GetTableAt(c.position + 1), {5}));

    EXPECT_FALSE(LoadAll());
    // The list must match whole: one message, naming the failing table. A second entry would mean
    // that the load went on to one of the removed tables.
    EXPECT_EQ(MessageBoxTexts(), std::vector<std::string>{std::string("Failed loading table file.(") + failing + ")"});
    if (c.position > 0) {
        // A failed load does not undo the tables already read, so callers can meet a partly filled
        // manager after a false result.
        EXPECT_EQ(g_TableManager.GetTableAt(c.position - 1).GetRowCount(), 1u);
    }
    if (c.position + 1 < CTableManager::kTableCount) {
        EXPECT_EQ(g_TableManager.GetTableAt(c.position + 1).GetRowCount(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, FirstFailingTable,
    ::testing::Values(FailCase{"FirstTableMissing", 0, [](const std::string&) { return std::string(); }},
                      FailCase{"HundredthTableWrongTrailer", 99,
                               [](const std::string& f) { return f.substr(0, f.size() - 1) + "0"; }},
                      FailCase{"HundredthTableCutShort", 99, [](const std::string& f) { return f.substr(0, 9); }},
                      FailCase{"ChangedValue", 150,
                               [](const std::string& f) {
                                   std::string d = f;
                                   // Byte 4 is the first after the four-byte row count. The file
                                   // keeps its length and its row count, so the load can't fail by
                                   // running out of bytes and must notice the changed content
                                   // itself.
                                   d[4] = static_cast<char>(d[4] + 1);
                                   return d;
                               }},
                      FailCase{"LastTableMissing", CTableManager::kTableCount - 1,
                               [](const std::string&) { return std::string(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TableManagerTest, TheFailingTableKeepsTheRowsReadBeforeItsCheck) {
    const std::string good = qmtable::KeysOnlyTableFile(g_TableManager.GetTableAt(IndexOf("tb_Item")), {1, 2});
    // Just the last byte of the trailer differs, so both rows have been read by the time the
    // mismatch is found. LoadAll returns false, yet the two rows stay in the table.
    dir.Write("tb_Item", good.substr(0, good.size() - 1) + "x");
    EXPECT_FALSE(LoadAll());
    EXPECT_EQ(CTableManager::GetTable<TB_ITEM>().size(), 2u);
}

TEST_F(TableManagerTest, AHugeRowCountFailsTheTableAtOnceAtTheEndOfTheFile) {
    const std::string good = qmtable::KeysOnlyTableFile(g_TableManager.GetTableAt(IndexOf("tb_Item")), {1, 2});
    // The trailer takes 34 bytes, which with the four-byte count makes the 38 bytes of an empty
    // file. Without it the file ends right after the second row.
    std::string huge = good.substr(0, good.size() - 34);  // two rows, no trailer
    const std::int32_t count = 0x7FFFFFFF;
    // The count sits in the first four bytes. It now promises 2147483647 rows where two follow.
    std::memcpy(huge.data(), &count, 4);
    dir.Write("tb_Item", huge);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(LoadAll());
    // A generous limit: it is there to catch a reader that goes on through the claimed count after
    // the data has run out, not to measure speed.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(MessageBoxTexts(), std::vector<std::string>{"Failed loading table file.(tb_Item)"});
    ASSERT_EQ(CTableManager::GetTable<TB_ITEM>().size(), 2u) << "whole rows read before the end stay";
    EXPECT_EQ(CTableManager::FindItem(3u), nullptr);
}

TEST_F(TableManagerTest, ACutRowIsDroppedWhole) {
    TB_ITEM a, b;
    a.key = 1;
    b.key = 2;
    b.slotMask = L"cut off";
    Write<TB_ITEM>({a, b});
    std::string file = qmtest::ReadFile(dir.path() + "/tb_Item.res");
    // Takes off the 34 bytes of the trailer and 20 more, so the file ends inside row b. Row a is
    // complete and must be found, while b must be absent instead of present with some fields
    // unset.
    dir.Write("tb_Item", file.substr(0, file.size() - 34 - 20));
    EXPECT_FALSE(LoadAll());
    EXPECT_NE(CTableManager::FindItem(1u), nullptr);
    EXPECT_EQ(CTableManager::FindItem(2u), nullptr);
}

// --- rows and keys ------------------------------------------------------------
TEST_F(TableManagerTest, ARepeatedKeyKeepsTheRowReadLastWhole) {
    TB_ITEM first, other, second;
    first.key = 7;
    first.attachKind = 1;
    first.slotMask = L"first";
    other.key = 3;
    second.key = 7;
    second.attachKind = 2;  // and an empty string: the earlier text must not survive
    // The file holds the keys 7, 3, 7. The table must end with two rows walked as 3, 7, with the
    // later row 7 in place of the earlier one.
    Write<TB_ITEM>({first, other, second});
    ASSERT_TRUE(LoadAll());
    const auto& items = CTableManager::GetTable<TB_ITEM>();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0], other);
    EXPECT_EQ(items[1], second);
    // A reader that filled the old row in place and skipped empty strings would leave "first"
    // here.
    EXPECT_EQ(CTableManager::FindItem(7u)->slotMask, L"");
}

TEST_F(TableManagerTest, AnEmptyTableLoadsAsAnEmptyTable) {
    ASSERT_TRUE(LoadAll());
    EXPECT_TRUE(CTableManager::GetTable<TB_ITEM>().empty());
    EXPECT_EQ(CTableManager::FindItem(0u), nullptr);
}

struct OrderCase {
    const char* table;
    // May hold repeats and any order; the walk is expected sorted and without repeats.
    std::vector<std::int64_t> written;  // cut to the key's width
    std::vector<std::int64_t> walked;   // as the key kind reads them
};

class KeyOrder : public TableManagerTest, public ::testing::WithParamInterface<OrderCase> {};

// Checks that keys are sorted by value as the key kind reads them, not by their raw bits or their
// order in the file.
TEST_P(KeyOrder, FollowsTheSignednessOfTheKeyKind) {
    const OrderCase& c = GetParam();
    const int index = IndexOf(c.table);
    ASSERT_GE(index, 0);
    // Has to be written before LoadAll, but needs no loaded data: NewRow and the schema are
    // available from the empty table.
    dir.Write(c.table, qmtable::KeysOnlyTableFile(g_TableManager.GetTableAt(index), c.written));
    ASSERT_TRUE(LoadAll());
    EXPECT_EQ(Walk(index), c.walked);
}

// The same bits sort differently by kind. In tb_district, 0x8000 reads as -32768 and 0xFFFF as -1,
// so both come before 0; in tb_Dye_Info, 0x8000 is 32768 and comes after 0x7FFF. The last case
// writes 9 twice and expects it once.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyOrder,
    ::testing::Values(OrderCase{"tb_district", {5, 0xFFFF, 0, 0x8000}, {-32768, -1, 0, 5}},
                      OrderCase{"tb_broach_set_book", {0, 0xFFFFFFFF}, {-1, 0}},
                      OrderCase{"tb_Time", {1, 0, -1}, {-1, 0, 1}},
                      OrderCase{"tb_Item", {2147483648LL, 1, 2147483647}, {1, 2147483647, 2147483648LL}},
                      OrderCase{"tb_SFX_BattleMaterial", {255, 0}, {0, 255}},
                      OrderCase{"tb_Echelon", {0x80, 0x7F}, {0x7F, 0x80}},
                      OrderCase{"tb_Dye_Info", {0x8000, 0x7FFF}, {0x7FFF, 0x8000}},
                      OrderCase{"tb_Interaction_Item", {9, 4, 9}, {4, 9}}),
    [](const auto& info) { return std::string(info.param.table); });

TEST_F(TableManagerTest, TypedWalkOfASignedTable) {
    TB_DISTRICT minus, zero;
    minus.key = -1;
    minus.nameTextId = 11;
    zero.key = 0;
    Write<TB_DISTRICT>({zero, minus});
    ASSERT_TRUE(LoadAll());
    std::vector<std::int16_t> keys;
    // Walks through the typed iterator, where the other order tests use the schema, so both ways
    // of reading a signed key must agree.
    for (const TB_DISTRICT& row : CTableManager::GetTable<TB_DISTRICT>()) keys.push_back(row.key);
    EXPECT_EQ(keys, (std::vector<std::int16_t>{-1, 0}));
    EXPECT_EQ(CTableManager::FindDistrict(std::int16_t(-1))->nameTextId, 11);
}

// --- lookups --------------------------------------------------------------------
struct LookupCase {
    const char* name;
    // Each lambda passes its own argument type, since the tests are about how a key of a wider or
    // differently signed type is treated before the search.
    std::function<const void*()> lookup;
    bool found;
};

class Lookups : public TableManagerTest, public ::testing::WithParamInterface<LookupCase> {
protected:
    void SetUp() override {
        // The base SetUp comes first because it writes the empty files; run later, it would
        // overwrite the rows below. LoadAll must follow the last Write.
        TableManagerTest::SetUp();
        TB_CHARACTER_INFO c;
        c.key = 5;
        Write<TB_CHARACTER_INFO>({c});
        TB_VFX_BATTLEMATERIAL v;
        v.key = 1;
        Write<TB_VFX_BATTLEMATERIAL>({v});
        TB_DISTRICT d;
        d.key = -1;
        Write<TB_DISTRICT>({d});
        TB_ITEM i;
        i.key = 7;
        Write<TB_ITEM>({i});
        ASSERT_TRUE(LoadAll());
    }
};

// A key outside the range of the key kind must miss, not be cut down to a key that exists. Each
// loaded row has a small key that such a cut would hit.
TEST_P(Lookups, FindOnlyKeysWithinTheKeyKind) {
    EXPECT_EQ(GetParam().lookup() != nullptr, GetParam().found);
}

// The keys out of range are chosen to collide when cut: 65541 is 65536 + 5 and -65531 is -65536 +
// 5, both 5 in 16 bits; 257 is 1 in 8 bits; 0x100000007 is 7 in 32 bits. For the signed key, 65535
// has the same 16 bits as the stored -1 but is another number, so it must miss.
INSTANTIATE_TEST_SUITE_P(
    Table, Lookups,
    ::testing::Values(
        LookupCase{"U16Key", [] { return (const void*)CTableManager::FindCharacterInfo(std::uint16_t(5)); }, true},
        LookupCase{"U16KeyAsInt", [] { return (const void*)CTableManager::FindCharacterInfo(5); }, true},
        LookupCase{"U16KeyBeyondTheRange", [] { return (const void*)CTableManager::FindCharacterInfo(65541); }, false},
        LookupCase{"U16KeyNegative", [] { return (const void*)CTableManager::FindCharacterInfo(-65531); }, false},
        LookupCase{"U16KeyAbsent", [] { return (const void*)CTableManager::FindCharacterInfo(6); }, false},
        LookupCase{"U8Key", [] { return (const void*)CTableManager::FindVFXBattleMaterial(1); }, true},
        LookupCase{"U8KeyBeyondTheRange", [] { return (const void*)CTableManager::FindVFXBattleMaterial(257); }, false},
        LookupCase{"S16Key", [] { return (const void*)CTableManager::FindDistrict(-1); }, true},
        LookupCase{"S16KeyUnsignedSpelling", [] { return (const void*)CTableManager::FindDistrict(65535); }, false},
        LookupCase{"U32Key", [] { return (const void*)CTableManager::FindItem(7u); }, true},
        LookupCase{"U32KeyFromA64BitValue", [] { return (const void*)CTableManager::FindItem(7ull); }, true},
        LookupCase{"U32KeyBeyondTheRange", [] { return (const void*)CTableManager::FindItem(0x100000007ll); }, false},
        LookupCase{"U32KeyNegative", [] { return (const void*)CTableManager::FindItem(-1); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TableManagerTest, LookupsMissNothingAfterReleaseAndFindRowsAgainAfterReload) {
    TB_ITEM i;
    i.key = 7;
    Write<TB_ITEM>({i});
    ASSERT_TRUE(LoadAll());
    EXPECT_NE(CTableManager::FindItem(7u), nullptr);
    // Release must drop the rows and set the version back to 0, and leave the manager fit for
    // another load. The files are still on disk, so the second LoadAll finds the same row.
    g_TableManager.Release();
    EXPECT_EQ(CTableManager::FindItem(7u), nullptr);
    EXPECT_EQ(g_TableManager.m_iResourceVersion[0], 0);
    ASSERT_TRUE(LoadAll());
    EXPECT_NE(CTableManager::FindItem(7u), nullptr);
}

// --- the missing-row report --------------------------------------------------------
class MissingRowReport : public TableManagerTest {
protected:
    void SetUp() override {
        TableManagerTest::SetUp();
        TB_UI_STRING hello;
        hello.key = 7;
        hello.text = L"Hello";
        Write<TB_UI_STRING>({hello});
        TB_ITEM item;
        item.key = 70;
        Write<TB_ITEM>({item});
        ASSERT_TRUE(LoadAll());
        // Comes after the load, so that lines logged while loading don't count as the test's own.
        CDebugLog::ClearAll();
    }
    // The missing-row lines logged since the last clear, in order.
    static std::vector<std::string> Reported() {
        std::vector<std::string> lines;
        for (const std::string& line : CDebugLog::GetHistory()) {
            // Cuts off whatever the log puts before the marker, so the expected lines need not
            // know that prefix. Lines without the marker are passed over.
            const std::size_t at = line.find("MissingRow>> ");
            if (at != std::string::npos) lines.push_back(line.substr(at));
        }
        return lines;
    }
};

// A row asked for and absent is named once per table and id; found rows,
// id 0 and the quiet twins say nothing.
TEST_F(MissingRowReport, NamesEachAbsentRowOnceAndNeverAFoundOne) {
    EXPECT_NE(CTableManager::FindUIString(7u), nullptr);
    EXPECT_EQ(CTableManager::FindUIString(8u), nullptr);
    // The second miss of the same id adds no line, which is why the expected list holds
    // tb_UI_String 8 once.
    EXPECT_EQ(CTableManager::FindUIString(8u), nullptr);
    EXPECT_EQ(CTableManager::FindUIString(0u), nullptr);
    EXPECT_EQ(CTableManager::FindUIStringQuiet(9u), nullptr);
    EXPECT_NE(CTableManager::FindUIStringQuiet(7u), nullptr);
    EXPECT_EQ(CTableManager::FindItem(8), nullptr) << "the same id in another table is its own row";
    EXPECT_NE(CTableManager::FindItem(70u), nullptr);
    EXPECT_EQ(CTableManager::FindItemQuiet(71u), nullptr);
    EXPECT_EQ(CTableManager::FindNpc(5u), nullptr);
    EXPECT_EQ(CTableManager::FindUIPopUp(4242u), nullptr);
    EXPECT_EQ(CTableManager::FindCinemaString(12u), nullptr);
    EXPECT_EQ(CTableManager::FindQuestEpisode(3u), nullptr);
    EXPECT_EQ(CTableManager::FindLeagueMark(2u), nullptr);
    // The list is compared whole and in call order, so an extra line from id 0, from the quiet
    // lookups of 9 and 71, or from a found row would fail the test too.
    EXPECT_EQ(Reported(), (std::vector<std::string>{"MissingRow>> tb_UI_String 8", "MissingRow>> tb_Item 8",
                                                    "MissingRow>> tb_NPC 5", "MissingRow>> tb_UI_PopUp 4242",
                                                    "MissingRow>> tb_Cinema_String 12",
                                                    "MissingRow>> tb_Quest_Episode 3",
                                                    "MissingRow>> tb_League_Mark 2"}));
}

// Tables no window shows a row of by id (districts, skills) stay quiet: a
// miss there is a probe.
TEST_F(MissingRowReport, TablesOutsideTheShownOnesSayNothing) {
    EXPECT_EQ(CTableManager::FindDistrict(5), nullptr);
    EXPECT_EQ(CTableManager::FindSkill(9u), nullptr);
    EXPECT_TRUE(Reported().empty());
}

// A new load of the table (of all tables, or of the one) names its absent
// rows again; a load of another table leaves its record alone.
TEST_F(MissingRowReport, ALoadOfTheTableNamesItsAbsentRowsAgain) {
    EXPECT_EQ(CTableManager::FindUIString(8u), nullptr);
    EXPECT_EQ(CTableManager::FindItem(8u), nullptr);
    TB_ITEM item;
    item.key = 70;
    Write<TB_ITEM>({item});
    // Loads tb_Item alone. Of the two misses that follow, item 8 is reported again and text 8 is
    // not, because the record of tb_UI_String was left untouched.
    ASSERT_TRUE(g_TableManager.LoadTable(dir.path().c_str(), "tb_Item", 0));
    EXPECT_EQ(CTableManager::FindUIString(8u), nullptr);
    EXPECT_EQ(CTableManager::FindItem(8u), nullptr);
    // Now every table is loaded anew, so text 8 is reported a second time and gives the last line
    // of the list.
    ASSERT_TRUE(LoadAll());
    EXPECT_EQ(CTableManager::FindUIString(8u), nullptr);
    EXPECT_EQ(Reported(), (std::vector<std::string>{"MissingRow>> tb_UI_String 8", "MissingRow>> tb_Item 8",
                                                    "MissingRow>> tb_Item 8", "MissingRow>> tb_UI_String 8"}));
}

// The ids come from outside (a server names any it likes): a table keeps
// and names at most 1,024 of them, says once that it stopped, and a load of
// it starts a new record. Other tables keep their own.
TEST_F(MissingRowReport, ATableNamesAtMost1024IdsAndSaysOnceThatItStopped) {
    // In two runs, as the debug log's history keeps 1,024 lines.
    for (std::uint32_t id = 1000; id < 2000; ++id) EXPECT_EQ(CTableManager::FindItem(id), nullptr);
    std::vector<std::string> lines = Reported();
    ASSERT_EQ(lines.size(), 1000u);
    EXPECT_EQ(lines.front(), "MissingRow>> tb_Item 1000");
    EXPECT_EQ(lines.back(), "MissingRow>> tb_Item 1999");
    // Empties the log but not the table's record of ids: the 1,000 named so far still count
    // towards the limit, as the next run shows.
    CDebugLog::ClearAll();
    for (std::uint32_t id = 2000; id < 2030; ++id) EXPECT_EQ(CTableManager::FindItem(id), nullptr);
    // Already in the record, so it adds no line even though the table has reached its limit.
    EXPECT_EQ(CTableManager::FindItem(1000u), nullptr) << "an id named before";
    EXPECT_EQ(CTableManager::FindUIString(8u), nullptr);
    lines = Reported();
    // After 1,000 ids there is room for 24 more, 2000 to 2023. Id 2024 brings the single closing
    // line, 2025 to 2029 bring nothing, and the text lookup adds the last: 24 + 1 + 1 = 26.
    ASSERT_EQ(lines.size(), 24u + 1u + 1u);
    EXPECT_EQ(lines[0], "MissingRow>> tb_Item 2000");
    EXPECT_EQ(lines[23], "MissingRow>> tb_Item 2023");
    EXPECT_EQ(lines[24], "MissingRow>> tb_Item: 1024 ids named; further missing ids of it are not named");
    EXPECT_EQ(lines[25], "MissingRow>> tb_UI_String 8") << "another table keeps its own record";

    TB_ITEM item;
    item.key = 70;
    Write<TB_ITEM>({item});
    ASSERT_TRUE(g_TableManager.LoadTable(dir.path().c_str(), "tb_Item", 0));
    CDebugLog::ClearAll();
    // Id 2029 was among those left unnamed above. That it is named now shows that the load emptied
    // the full record.
    EXPECT_EQ(CTableManager::FindItem(2029u), nullptr);
    EXPECT_EQ(Reported(), std::vector<std::string>{"MissingRow>> tb_Item 2029"});
}

TEST_F(TableManagerTest, LoadTableRefusesAnUnknownName) {
    EXPECT_FALSE(g_TableManager.LoadTable(dir.path().c_str(), "tb_Nothing", 0));
    EXPECT_FALSE(g_TableManager.LoadTable(dir.path().c_str(), "TB_ITEM", 0)) << "file names keep their letter case";
    EXPECT_TRUE(g_TableManager.LoadTable(dir.path().c_str(), "tb_Item", 0));
}

// --- linked appearance ----------------------------------------------------------
struct LinkCase {
    const char* name;
    // The ids passed to the lookup: a is the item whose appearance is asked for, and b is a second
    // item, with 0 for none.
    std::uint32_t a, b;
    bool result;
    std::uint32_t shown;  // 12345: left unchanged
};

class AppearanceLink : public TableManagerTest, public ::testing::WithParamInterface<LinkCase> {
protected:
    void SetUp() override {
        TableManagerTest::SetUp();
        auto item = [](std::uint32_t key, std::uint8_t flag, std::uint32_t linked) {
            TB_ITEM row;
            row.key = key;
            row.linkFlag = flag;
            row.linkedItemId = linked;
            return row;
        };
        // The links cover each branch: 1 leads to 10, whose flag is 0; 6 leads to 11, whose flag
        // is 1; 7 leads to 12, which has no row; 4 and 5 have the flag but lead to 0. Changing a
        // row here changes the meaning of several cases below.
        Write<TB_ITEM>({item(1, 1, 10), item(2, 0, 20), item(3, 0, 0), item(4, 1, 0), item(5, 1, 0), item(6, 0, 11),
                        item(7, 1, 12), item(10, 0, 0), item(11, 1, 0), item(20, 0, 0)});
        ASSERT_TRUE(LoadAll());
    }
};

TEST_P(AppearanceLink, ChoosesTheItemShown) {
    const LinkCase& c = GetParam();
    // No row or link uses 12345, so finding it afterwards proves that the lookup left the output
    // alone. That is expected just where a or b has no row; in the other failing cases the output
    // is set to a.
    std::uint32_t shown = 12345;
    EXPECT_EQ(CTableManager::FindItemAppearanceLink(c.a, c.b, shown), c.result);
    EXPECT_EQ(shown, c.shown);
}

// With b given, the linked row's flag must equal b's. Item 1 with 3 shows 10, as 10 and 3 both
// have flag 0; 6 with 4 shows 11, as both have flag 1; 1 with 4 stays 1, as 10 has flag 0 and 4
// has 1. Item 2 with 3 stays 2 although the flags of 20 and 3 match, because b is unflagged and
// item 2 has no flag of its own.
INSTANTIATE_TEST_SUITE_P(Table, AppearanceLink,
                         ::testing::Values(LinkCase{"AloneWithLinkFlag", 1, 0, true, 10},
                                           LinkCase{"AloneWithoutLinkFlag", 2, 0, false, 2},
                                           LinkCase{"AloneLinkedToNothingShowsZero", 5, 0, true, 0},
                                           LinkCase{"AHasNoRow", 99, 0, false, 12345},
                                           LinkCase{"BHasNoRow", 1, 98, false, 12345},
                                           LinkCase{"UnlinkedBUnlinkedL", 1, 3, true, 10},
                                           LinkCase{"UnlinkedBButANotLinked", 2, 3, false, 2},
                                           LinkCase{"UnlinkedBLinkedLHasNoRow", 7, 3, false, 7},
                                           LinkCase{"LinkedBLinkedL", 6, 4, true, 11},
                                           LinkCase{"LinkedBUnlinkedL", 1, 4, false, 1},
                                           LinkCase{"LinkedBNoLink", 4, 4, false, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the text-id display ----------------------------------------------------------
class TextIdDisplay : public TableManagerTest {
protected:
    void SetUp() override {
        TableManagerTest::SetUp();
        TB_UI_STRING hello, genuine, empty;
        hello.key = 7;
        hello.text = L"Hello";
        genuine.key = 9;
        // Looks like a marker but belongs to the text, and names an id other than the row's own.
        genuine.text = L"Use [ID:5] here";
        empty.key = 11;
        Write<TB_UI_STRING>({hello, genuine, empty});
        ASSERT_TRUE(LoadAll());
    }
    // The flag is global and read at lookup time, so it can be switched between lookups without a
    // load. The base TearDown sets it back to 0.
    static void Show(bool on) { CGeneral::GetInstance().m_byShowTextId = on ? 1 : 0; }
};

TEST_F(TextIdDisplay, MarksACopyOnceAndNeverTheStoredRow) {
    Show(true);
    const TB_UI_STRING* first = CTableManager::FindUIString(7u);
    const TB_UI_STRING* again = CTableManager::FindUIString(7u);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text, L"Hello[ID:7]");
    // Both lookups must return the same object. The marked copy is kept and handed out again, not
    // built anew or marked a second time.
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->text, L"Hello[ID:7]") << "one marker, not two";
    // Looks in the table directly, past the marking lookup, to show that the stored text has no
    // marker.
    EXPECT_EQ(CTableManager::GetTable<TB_UI_STRING>().Find(7)->text, L"Hello");

    Show(false);
    EXPECT_EQ(CTableManager::FindUIString(7u)->text, L"Hello");
    EXPECT_EQ(first->text, L"Hello[ID:7]") << "a text already fetched keeps its form";
    Show(true);
    EXPECT_EQ(CTableManager::FindUIString(7u)->text, L"Hello[ID:7]");
}

// A reload (of the one table, or of all) makes the lookups mark the new text,
// while every row and marked copy handed out before stays readable.
TEST_F(TextIdDisplay, AReloadMarksTheNewTextAndKeepsWhatWasHandedOut) {
    Show(true);
    const TB_UI_STRING* marked = CTableManager::FindUIString(7u);
    // Points at the stored row itself, while marked points at the copy with the marker. Both are
    // read again after each load below.
    const TB_UI_STRING* stored = CTableManager::GetTable<TB_UI_STRING>().Find(7);
    ASSERT_NE(marked, nullptr);
    ASSERT_NE(stored, nullptr);

    TB_UI_STRING bye;
    bye.key = 7;
    bye.text = L"Bye";
    Write<TB_UI_STRING>({bye});
    ASSERT_TRUE(g_TableManager.LoadTable(dir.path().c_str(), "tb_UI_String", 0));
    EXPECT_EQ(CTableManager::FindUIString(7u)->text, L"Bye[ID:7]");
    Show(false);
    EXPECT_EQ(CTableManager::FindUIString(7u)->text, L"Bye");
    // These pointers date from before the load. They must stay readable with their old text, so a
    // load may not free or overwrite rows or marked copies that callers may still hold.
    EXPECT_EQ(marked->text, L"Hello[ID:7]");
    EXPECT_EQ(stored->text, L"Hello");

    bye.text = L"Later";
    Write<TB_UI_STRING>({bye});
    // The file already says "Later", but nothing has loaded it, so this lookup still gives "Bye".
    // The display is off here, so second is an unmarked row.
    const TB_UI_STRING* second = CTableManager::FindUIString(7u);
    Show(true);
    const TB_UI_STRING* secondMarked = CTableManager::FindUIString(7u);
    ASSERT_TRUE(LoadAll());
    EXPECT_EQ(CTableManager::FindUIString(7u)->text, L"Later[ID:7]");
    // Repeats the check for a load of all tables, now with two generations of old rows and copies
    // held at once.
    EXPECT_EQ(second->text, L"Bye");
    EXPECT_EQ(secondMarked->text, L"Bye[ID:7]");
    EXPECT_EQ(marked->text, L"Hello[ID:7]");
    EXPECT_EQ(stored->text, L"Hello");
}

TEST_F(TextIdDisplay, NeverCutsGenuineTextThatHoldsTheMarker) {
    EXPECT_EQ(CTableManager::FindUIString(9u)->text, L"Use [ID:5] here");
    Show(true);
    // The marker for id 9 is added at the end although the text already contains "[ID:". A test
    // for that substring would wrongly take the text as marked.
    EXPECT_EQ(CTableManager::FindUIString(9u)->text, L"Use [ID:5] here[ID:9]");
    Show(false);
    // Switching off must bring back the stored text. Cutting at the first "[ID:" instead would
    // leave "Use ".
    EXPECT_EQ(CTableManager::FindUIString(9u)->text, L"Use [ID:5] here");
}

TEST_F(TextIdDisplay, MissingTextsStayMissingAndEmptyTextsAreFound) {
    // The loop ends with the display on, which the final check relies on: the empty text of row 11
    // then consists of the marker alone.
    for (bool on : {false, true}) {
        Show(on);
        EXPECT_EQ(CTableManager::FindUIString(8u), nullptr);
        ASSERT_NE(CTableManager::FindUIString(11u), nullptr);
    }
    // Rows 7, 9 and 11. The misses on id 8 must not have added a fourth.
    EXPECT_EQ(CTableManager::GetTable<TB_UI_STRING>().size(), 3u) << "no row is created";
    EXPECT_EQ(CTableManager::FindUIString(11u)->text, L"[ID:11]");
}

struct TextLookupCase {
    const char* table;
    // The field number of the text in the table's schema, not an offset; the key is field 1.
    int markedField;
    // Returns the row untyped, so that lookups with different row types fit one table of cases.
    const void* (*lookup)(std::uint32_t key);
};

class TextLookups : public TextIdDisplay, public ::testing::WithParamInterface<TextLookupCase> {};

// Every text lookup marks its own text and leaves the row's other fields.
TEST_P(TextLookups, MarkTheirTextField) {
    const TextLookupCase& c = GetParam();
    const int index = IndexOf(c.table);
    const CTableBase& table = g_TableManager.GetTableAt(index);
    const QmRowSchema& schema = table.GetSchema();
    QmRowPtr row = table.NewRow();
    // Seeded with the table's index, so a failing case gets the same row on the next run.
    std::mt19937 rng(index);
    qmtable::FillRandomRow(row.get(), schema, rng);
    // Has to come after FillRandomRow, which also fills the key field with random bits.
    qmtable::SetKey(row.get(), schema, 7);
    int element = 0;
    // A slot can cover several fields, so the search gives back both the slot and the element
    // within it. Both are needed to reach the text.
    const QmFieldSlot* slot = QmFindSlot(schema, c.markedField, &element);
    ASSERT_NE(slot, nullptr);
    QmFieldAt<std::wstring>(row.get(), *slot, element) = L"text";
    dir.Write(c.table, qmtable::MakeTableFile({row.get()}, schema));
    ASSERT_TRUE(LoadAll());

    Show(true);
    const void* marked = c.lookup(7);
    ASSERT_NE(marked, nullptr);
    EXPECT_EQ(QmFieldAt<std::wstring>(marked, *slot, element), L"text[ID:7]");
    // Turns the source row into the expected result, so that one comparison covers the marked text
    // and the untouched random fields together.
    QmFieldAt<std::wstring>(row.get(), *slot, element) = L"text[ID:7]";
    // The comparison gives 0 when no field differs.
    EXPECT_EQ(QmFirstDifference(marked, row.get(), schema), 0);
    Show(false);
    EXPECT_EQ(QmFieldAt<std::wstring>(c.lookup(7), *slot, element), L"text");
}

// Wraps each lookup in a lambda without captures, which converts to the function pointer of the
// case and turns the typed row pointer into an untyped one.
#define QM_TEXT_CASE(table, field, Lookup) \
    TextLookupCase{table, field, [](std::uint32_t k) -> const void* { return CTableManager::Lookup(k); }}

// The text is not in the same field everywhere: field 2 in most of these tables, 3 in tb_UI_String
// and tb_LeagueSkill_Script, and 13 in tb_item_script. A wrong number fails the test, as the
// marker would then appear in a field expected to be unchanged.
INSTANTIATE_TEST_SUITE_P(Table, TextLookups,
                         ::testing::Values(QM_TEXT_CASE("tb_UI_String", 3, FindUIString),
                                           QM_TEXT_CASE("tb_Tooltip_String", 2, FindTooltipString),
                                           QM_TEXT_CASE("tb_Title_String", 2, FindTitleString),
                                           QM_TEXT_CASE("tb_Shop_String", 2, FindShopString),
                                           QM_TEXT_CASE("tb_Speech_String", 2, FindSpeechString),
                                           QM_TEXT_CASE("tb_NPC_Script", 2, FindNpcScript),
                                           QM_TEXT_CASE("tb_Monster_script", 2, FindMonsterScript),
                                           QM_TEXT_CASE("tb_Quest_Script", 2, FindQuestScript),
                                           QM_TEXT_CASE("tb_item_script", 13, FindItemScript),
                                           QM_TEXT_CASE("tb_Buff_Script", 2, FindBuffScript),
                                           QM_TEXT_CASE("tb_Skill_Script", 2, FindSkillScript),
                                           QM_TEXT_CASE("tb_Booster_Script", 2, FindBoosterScript),
                                           QM_TEXT_CASE("tb_LeagueSkill_Script", 3, FindLeagueSkillScript),
                                           QM_TEXT_CASE("tb_feralogue_string", 2, FindFeralogueString)),
                         [](const auto& info) { return std::string(info.param.table); });

}  // namespace

// The ids the loopback server's answer sets send (tools/LoopbackServer/
// SampleIds.h) against the shipped sample's tables, loaded by the client's
// own table manager from the built sample root: every id has its row (an
// item its icon and name), and the ids meant to be unknown have none.
#include <gtest/gtest.h>

#include "Support/TestPaths.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "tools/LoopbackServer/SampleIds.h"

namespace sample_ids_test {

namespace {

using qmloop::sample::SampleTable;

const char* TableName(SampleTable table) {
    switch (table) {
    case SampleTable::kItem: return "tb_Item";
    case SampleTable::kMake: return "tb_Make";
    case SampleTable::kNpc: return "tb_NPC";
    case SampleTable::kMonster: return "tb_Monster";
    case SampleTable::kMaze: return "tb_Maze_Info";
    case SampleTable::kQuestEpisode: return "tb_Quest_Episode";
    case SampleTable::kUIString: return "tb_UI_String";
    }
    return "?";
}

bool HasRow(SampleTable table, std::uint32_t id) {
    switch (table) {
    case SampleTable::kItem: return CTableManager::FindItem(id) != nullptr;
    case SampleTable::kMake: return CTableManager::FindMake(id) != nullptr;
    case SampleTable::kNpc: return CTableManager::FindNpc(id) != nullptr;
    case SampleTable::kMonster: return CTableManager::FindMonster(id) != nullptr;
    case SampleTable::kMaze: return CTableManager::FindMazeInfo(id) != nullptr;
    case SampleTable::kQuestEpisode: return CTableManager::FindQuestEpisode(id) != nullptr;
    case SampleTable::kUIString: return CTableManager::FindUIString(id) != nullptr;
    }
    return false;
}

class SampleIds : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(g_TableManager.LoadAllTables(::qmtest::InSampleRoot("/Table"), 0)); }
    void TearDown() override { g_TableManager.Release(); }
};

TEST_F(SampleIds, EveryIdTheAnswerSetsSendHasItsRowInTheSampleTables) {
    for (const qmloop::sample::SampleId& id : qmloop::sample::kSampleIds)
        EXPECT_TRUE(HasRow(id.table, id.id)) << id.name << " (" << id.id << ") has no row in " << TableName(id.table);
}

// An item an answer set puts in a bag, a drop or a reward is drawn with its
// script row's icon and named by its text: neither may be empty.
TEST_F(SampleIds, EveryItemTheAnswerSetsSendHasItsIconAndName) {
    for (const qmloop::sample::SampleId& id : qmloop::sample::kSampleIds) {
        if (id.table != SampleTable::kItem) continue;
        SCOPED_TRACE(id.name);
        const TB_ITEM* item = CTableManager::FindItem(id.id);
        ASSERT_NE(item, nullptr);
        const TB_ITEM_SCRIPT* script = CTableManager::FindItemScriptQuiet(item->scriptId);
        ASSERT_NE(script, nullptr) << "script row " << item->scriptId;
        EXPECT_FALSE(script->iconName.empty());
        EXPECT_FALSE(script->markedText.empty());
    }
}

TEST_F(SampleIds, TheIdsMeantToBeUnknownHaveNoRow) {
    for (const qmloop::sample::SampleId& id : qmloop::sample::kUnknownIds)
        EXPECT_FALSE(HasRow(id.table, id.id)) << id.name << " (" << id.id << ") has a row in " << TableName(id.table);
}

}  // namespace

}  // namespace sample_ids_test

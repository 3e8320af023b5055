// The sample client root holds every file its own tables make the client
// load: the world's preloading over the sample tables finds each file it
// schedules (no "File not founds" line, no doubled extension), and the music
// of each district and maze is an event of the sample's sound project.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/VResourceSnapshot.h"
#include "Engine/VisFile.h"
#include "Engine/VisLoadableResources.h"
#include "GamePlugin/CDebugLog.h"
#include "Scene/VLoaderTaskScheduler.h"
#include "Scene/WorldResourceHandler.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"
#include "System/ResourceManagers.h"
#include "Engine/TextConvert.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_CHARACTER_PARTS.h"
#include "Table/Rows/TB_DISTRICT.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_MONSTER.h"
#include "Table/Rows/TB_MONSTER_PARTS.h"
#include "Table/Rows/TB_NPC_PARTS.h"

namespace {

class SampleRootFiles : public ::testing::Test {
protected:
    void SetUp() override {
        CDebugLog::ClearAll();
        ASSERT_TRUE(g_TableManager.LoadAllTables(::qmtest::InSampleRoot("/Table"), 0));
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(QM_SAMPLE_ROOT));
        g_pLoaderTaskScheduler = &m_scheduler;
    }
    void TearDown() override {
        m_scheduler.ShutdownLoaderScheduler();
        g_pLoaderTaskScheduler = nullptr;
        ResetLoadableResourceManagers();
        VisFile_cl::RemoveAllDataDirectories();
        g_TableManager.Release();
    }
    // Lines of the log that report a file the root lacks or a name that
    // carries its extension twice.
    static std::vector<std::string> FileFaults() {
        std::vector<std::string> faults;
        for (const std::string& line : CDebugLog::GetHistory()) {
            if (line.find("File not found") != std::string::npos || line.find(".model.model") != std::string::npos ||
                line.find(".anim.anim") != std::string::npos)
                faults.push_back(line);
        }
        return faults;
    }
    VLoaderTaskScheduler m_scheduler;
};

TEST_F(SampleRootFiles, PreloadingTheSampleWorldFindsEveryFile) {
    WorldResourceHandler handler;
    // Every class's basic motions and gestures, then every monster and NPC
    // body of the sample tables, as a world load schedules them.
    handler.PreloadCharacterMotions();
    int monsters = 0, npcs = 0;
    for (const TB_MONSTER& row : CTableManager::GetTable<TB_MONSTER>())
        monsters += handler.PreloadMonster(row.key, false, false, false) ? 1 : 0;
    for (const TB_NPC_PARTS& row : CTableManager::GetTable<TB_NPC_PARTS>()) npcs += handler.PreloadNpcPart(row.key) ? 1 : 0;
    EXPECT_GT(monsters, 0);
    EXPECT_GT(npcs, 0);
    EXPECT_GT(m_scheduler.GetJobCount(), 15);
    EXPECT_EQ(FileFaults(), std::vector<std::string>{});
}

// The part rows name their model and animation without an extension: the
// readers append it.
TEST_F(SampleRootFiles, PartRowsNameBaseNamesWhoseFilesTheRootHolds) {
    auto ends = [](const std::wstring& name, const wchar_t* extension) {
        const std::wstring e(extension);
        return name.size() >= e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0;
    };
    auto expectFile = [](const std::wstring& base, const char* extension) {
        const std::string file = TextConvert::WideToUtf8(base) + extension;
        EXPECT_TRUE(VisFile_cl::Exists(file.c_str())) << file;
    };
    for (const TB_MONSTER_PARTS& row : CTableManager::GetTable<TB_MONSTER_PARTS>()) {
        EXPECT_FALSE(ends(row.modelName, L".model") || ends(row.animationName, L".anim")) << row.key;
        expectFile(row.modelName, ".model");
        expectFile(row.animationName == L"0" ? row.modelName : row.animationName, ".anim");
    }
    for (const TB_NPC_PARTS& row : CTableManager::GetTable<TB_NPC_PARTS>()) {
        EXPECT_FALSE(ends(row.modelName, L".model") || ends(row.animationName, L".anim")) << row.key;
        expectFile(row.modelName, ".model");
        expectFile(row.animationName == L"0" ? row.modelName : row.animationName, ".anim");
    }
    for (const TB_CHARACTER_PARTS& row : CTableManager::GetTable<TB_CHARACTER_PARTS>()) {
        EXPECT_FALSE(ends(row.modelName, L".model") || ends(row.animationName, L".anim")) << row.key;
        if (!row.animationName.empty()) expectFile(row.animationName, ".anim");
    }
}

TEST_F(SampleRootFiles, EveryDistrictAndMazeMusicIsASoundProjectEvent) {
    const std::string project = qmtest::ReadFile(std::string(QM_SAMPLE_ROOT) + "/Sounds/QM_Project.sndproj");
    auto isEvent = [&](const std::wstring& name) {
        return project.find("event " + TextConvert::WideToUtf8(name) + " ") != std::string::npos;
    };
    int checked = 0;
    for (const TB_DISTRICT& row : CTableManager::GetTable<TB_DISTRICT>()) {
        if (row.bgmName.size() < 2) continue;
        EXPECT_TRUE(isEvent(row.bgmName)) << TextConvert::WideToUtf8(row.bgmName);
        ++checked;
    }
    for (const TB_MAZE_INFO& row : CTableManager::GetTable<TB_MAZE_INFO>()) {
        if (row.bgmName.size() < 2) continue;
        EXPECT_TRUE(isEvent(row.bgmName)) << TextConvert::WideToUtf8(row.bgmName);
        ++checked;
    }
    EXPECT_GE(checked, 2);
}

}  // namespace

// The sample client root's tables, the table writer program and the client's
// start-up on the sample tables, as a user runs them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "Support/TestSupport.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_DISTRICT.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "TableFixtures.h"
#include "Support/TestPaths.h"

namespace {

// An exit code of -1 stands for a command that could not be started or that did not end by itself,
// for example one killed by a signal.
struct RunResult {
    int exitCode;
    std::string output;
};

// popen hands the text to a shell, which is why callers can use cd, variable settings and quotes
// in it.
RunResult RunCommand(const std::string& command) {
    RunResult result{-1, {}};
    // The pipe carries standard output alone, so the error output is joined to it here. In a chain
    // such as RunClient's the redirection belongs to the last command, the client.
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return result;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof(buf), pipe)) > 0) result.output.append(buf, n);
    // The pipe has been read to its end by now. Waiting first could hang, because a child with
    // much output blocks on a full pipe.
    const int status = pclose(pipe);
    // pclose returns a wait status, not the exit code itself. The code can be taken out of it only
    // when the program exited normally.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class SampleTables : public ::testing::Test {
protected:
    // The manager is global, so its tables would stay loaded for the next test. TearDown also runs
    // when an ASSERT leaves the test early.
    void TearDown() override { g_TableManager.Release(); }
};

TEST_F(SampleTables, LoadWithTheClassesTextsAndDistrictTheStartNeeds) {
    ASSERT_TRUE(g_TableManager.LoadAllTables(::qmtest::InSampleRoot("/Table"), 0));
    EXPECT_EQ(g_TableManager.m_iResourceVersion[0], 1);
    EXPECT_EQ(g_TableManager.m_iResourceVersion[1], 0);
    EXPECT_EQ(g_TableManager.m_iResourceVersion[2], 1);

    // Counts the classes marked open; at least one is needed below.
    int open = 0;
    for (const TB_CHARACTER_INFO& info : CTableManager::GetTable<TB_CHARACTER_INFO>()) {
        // A class's row (class x 1000), or its out-game model's (+ 100) beside it.
        EXPECT_TRUE(info.key % 1000 == 0 || info.key % 1000 == 100) << info.key;
        // A model row needs its class row: 1100 requires 1000.
        if (info.key % 1000 == 100)
            EXPECT_NE(CTableManager::FindCharacterInfo(static_cast<std::uint16_t>(info.key - 100)), nullptr) << info.key;
        const TB_UI_STRING* name = CTableManager::FindUIString(info.classNameTextId);
        ASSERT_NE(name, nullptr) << "class " << info.key;
        EXPECT_FALSE(name->text.empty());
        // The condition adds 1 or 0. The + 100 rows are left out, so a class with a model row
        // counts once.
        open += info.key % 1000 == 0 && info.classOpen != 0;
    }
    EXPECT_GE(open, 1);
    EXPECT_EQ(CTableManager::FindUIString(CTableManager::FindCharacterInfo(1000)->classNameTextId)->text, L"Swordsman");
    EXPECT_NE(CTableManager::FindUIString(99u), nullptr) << "the text of an unknown class";
    // The start district and the sample world 10001.
    ASSERT_EQ(CTableManager::GetTable<TB_DISTRICT>().size(), 2u);
    for (const TB_DISTRICT& district : CTableManager::GetTable<TB_DISTRICT>())
        EXPECT_NE(CTableManager::FindUIString(district.nameTextId), nullptr) << district.key;
    // Checked first because the next line reads through the pointer.
    ASSERT_NE(CTableManager::FindDistrict(10001), nullptr);
    EXPECT_EQ(CTableManager::FindDistrict(10001)->sceneName, L"District_1");
}

TEST_F(SampleTables, TablesTheSampleDoesNotFillAreValidEmptyFiles) {
    EXPECT_EQ(qmtest::ReadFile(::qmtest::InSampleRoot("/Table/tb_Rank_Change.res")), qmtable::EmptyTableFile());
    EXPECT_EQ(qmtest::ReadFile(::qmtest::InSampleRoot("/Table/tb_Akashic_Parts.res")), qmtable::EmptyTableFile());
}

const std::string kClient = ::qmtest::InBinaryDir("/quillmarch");
const std::string kWriter = ::qmtest::InBinaryDir("/tools/TableWriter/TableWriter");

// Runs a copy of the client on a copy of the sample root.
RunResult RunClient(const std::string& root) {
    // Kept in a variable so that the copy lives until RunCommand has waited for the program to
    // end.
    const qmtest::ClientCopy client;
    // The client starts with the root as its working directory. The two variables are set for this
    // one command and leave the test process unchanged.
    return RunCommand("cd '" + root + "' && QM_LOG_QUIET=0 QM_HEADLESS_FRAMES=3 '" + client.path() + "'");
}

TEST(ClientStart, LoadsEverySampleTableAndShowsTheResourceVersion) {
    if (!qmtest::FileExists(kClient)) GTEST_SKIP() << "the client is not built";
    qmtest::TempDir root;
    qmtest::CopyTree(QM_SAMPLE_ROOT, root.path());
    const RunResult r = RunClient(root.path());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // The same version that the loading test reads from m_iResourceVersion as 1, 0 and 1.
    EXPECT_TRUE(Contains(r.output, "resVer: 1.0.1")) << r.output;
    EXPECT_FALSE(Contains(r.output, "Failed loading")) << r.output;
}

TEST(ClientStart, StopsAtADamagedSampleTable) {
    if (!qmtest::FileExists(kClient)) GTEST_SKIP() << "the client is not built";
    qmtest::TempDir root;
    qmtest::CopyTree(QM_SAMPLE_ROOT, root.path());
    std::string district = qmtest::ReadFile(root / "Table/tb_district.res");
    // Makes sure that byte 6 exists before it is changed.
    ASSERT_GT(district.size(), 8u);
    // Flipping one bit changes the byte whatever its value was and keeps the file's length, so the
    // load has to notice the content.
    district[6] = static_cast<char>(district[6] ^ 0x01);
    qmtest::WriteFile(root / "Table/tb_district.res", district);
    const RunResult r = RunClient(root.path());
    EXPECT_NE(r.exitCode, 0) << r.output;
    EXPECT_TRUE(Contains(r.output, "Failed loading table file.(tb_district)")) << r.output;
    EXPECT_TRUE(Contains(r.output, "Fail to load table data (Data_c.res)!")) << r.output;
    // The version must not appear, which shows that the start ended at the failed load.
    EXPECT_FALSE(Contains(r.output, "resVer")) << r.output;
}

TEST(TableWriterProgram, CompilesSourcesAndRefusesFaultyOnes) {
    if (!qmtest::FileExists(kWriter)) GTEST_SKIP() << "the table writer is not built";
    qmtest::TempDir src, out;
    qmtest::WriteFile(src / "tb_UI_String.txt", "key=5 text=\"five\"\n");
    qmtest::WriteFile(src / "Data_c.txt", "version=2.0.7\n");
    RunResult r = RunCommand("'" + kWriter + "' compile '" + src.path() + "' '" + out.path() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // Two sources were given, yet the whole set of tables must load from the output folder.
    ASSERT_TRUE(g_TableManager.LoadAllTables(out.path().c_str(), 0));
    EXPECT_EQ(g_TableManager.m_iResourceVersion[1], 0);
    EXPECT_EQ(g_TableManager.m_iResourceVersion[2], 7);
    EXPECT_EQ(CTableManager::FindUIString(5u)->text, L"five");
    // This test has no fixture to release the global manager, so it does so itself.
    g_TableManager.Release();

    r = RunCommand("'" + kWriter + "' dump '" + out.path() + "/tb_UI_String.res'");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(Contains(r.output, "key=5 text=\"five\"")) << r.output;

    qmtest::WriteFile(src / "tb_UI_String.txt", "key=5 text=\"five\"\nkey=x\n");
    r = RunCommand("'" + kWriter + "' compile '" + src.path() + "' '" + out.path() + "'");
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(Contains(r.output, "tb_UI_String.txt: line 2: field 'key': bad value 'x'")) << r.output;

    // The known table gets a valid source again, which leaves the unknown file name as the one
    // cause of the refusal.
    qmtest::WriteFile(src / "tb_UI_String.txt", "key=5\n");
    qmtest::WriteFile(src / "tb_UI_Strings.txt", "key=5\n");
    r = RunCommand("'" + kWriter + "' compile '" + src.path() + "' '" + out.path() + "'");
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(Contains(r.output, "no table is named tb_UI_Strings")) << r.output;
}

}  // namespace

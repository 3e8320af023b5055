// The start-up helpers' edge cases: the graphic level on first and later
// starts, the packed-asset metadata, the missing-file report, the keyboard
// hook per screen mode and the accessibility shortcut keys.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Engine/VisFile.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/COptionManager.h"
#include "Support/TestSupport.h"
#include "System/CSystemInfo.h"
#include "System/General.h"
#include "System/StartupHelpers.h"
#include "Win32/Process.h"
#include "Win32/Profile.h"
#include "Win32/Time.h"
#include "Win32/Window.h"

namespace {

class StartupHelpers : public testing::Test {
protected:
    void SetUp() override {
        CGeneral& general = CGeneral::GetInstance();
        savedArchive = general.m_iFileArchive;
        std::snprintf(savedRoot, sizeof(savedRoot), "%s", general.m_szRootDirectory);
        std::snprintf(general.m_szRootDirectory, sizeof(general.m_szRootDirectory), "%s", root.path().c_str());
        COptionManager::GetInstance() = COptionManager();
        Win32Window::ResetAll();
        Win32Process::ClearShellJournal();
        CDebugLog::ClearAll();
        VisFile_cl::ClearPackingFileMetaData();
        VisFile_cl::SetPackedMode(false);
        VisFile_cl::ClearMissingFiles();
    }
    void TearDown() override {
        CGeneral& general = CGeneral::GetInstance();
        general.m_iFileArchive = savedArchive;
        std::snprintf(general.m_szRootDirectory, sizeof(general.m_szRootDirectory), "%s", savedRoot);
        CSystemInfo::ResetDisplayAdapter();
        COptionManager::GetInstance() = COptionManager();
        Win32Window::ResetAll();
        VisFile_cl::ClearPackingFileMetaData();
        VisFile_cl::SetPackedMode(false);
        VisFile_cl::SetRecordMissingFiles(false);
        VisFile_cl::ClearMissingFiles();
        Win32Clock::SetManual(false);
        CDebugLog::ClearAll();
    }
    std::string CommonOption() const { return root / "UserData/GameCommonOption.ini"; }
    int StoredLevel() const {
        char value[32];
        GetPrivateProfileStringA("My Graphic Card", "My Default Graphic Option", "none", value, sizeof(value),
                                 CommonOption().c_str());
        return std::string(value) == "none" ? -1 : std::atoi(value);
    }
    static bool LogHas(const std::string& line) {
        for (const auto& l : CDebugLog::GetHistory())
            if (l == line) return true;
        return false;
    }

    qmtest::TempDir root;
    int savedArchive = 0;
    char savedRoot[260] = "";
};

// --- Graphic level ---------------------------------------------------------

struct GraphicCase {
    const char* name;
    const char* adapter;
    int memoryMB;
    const char* gpuList;  // null: no "gpulist.ini"
    int level;
};

const GraphicCase kGraphicCases[] = {
    {"ListedAdapter", "Example Adapter 7", 256, "[Graphic Card]\nExample Adapter 7=1\n", 1},
    {"UnlistedAt512MB", "Other Adapter", 512, "[Graphic Card]\nExample Adapter 7=2\n", 0},
    {"UnlistedAt513MB", "Other Adapter", 513, "[Graphic Card]\nExample Adapter 7=2\n", 1},
    {"UnlistedAt2047MB", "Other Adapter", 2047, "[Graphic Card]\nExample Adapter 7=2\n", 1},
    {"UnlistedAt2048MB", "Other Adapter", 2048, "[Graphic Card]\nExample Adapter 7=0\n", 2},
    {"NoListAt513MB", "Other Adapter", 513, nullptr, 1},
};

class GraphicLevel : public StartupHelpers, public testing::WithParamInterface<GraphicCase> {};

TEST_P(GraphicLevel, FirstStartDetectsAndStoresLaterStartsRead) {
    const GraphicCase& c = GetParam();
    CSystemInfo::SetDisplayAdapter(c.adapter, c.memoryMB);
    if (c.gpuList) qmtest::WriteFile(root / "GameEtc/gpulist.ini", c.gpuList);
    std::filesystem::create_directories(root / "UserData");

    int level = -1;
    EXPECT_TRUE(DetectGraphicOption(level));
    EXPECT_EQ(level, c.level);
    EXPECT_EQ(StoredLevel(), c.level);
    EXPECT_TRUE(LogHas("[SystemOption] Detected Optimized Graphic Option :(" + std::to_string(c.level) + ") "));

    // The second start reads the stored level, even on another adapter.
    CSystemInfo::SetDisplayAdapter("Replaced Adapter", 4096);
    level = -1;
    EXPECT_FALSE(DetectGraphicOption(level));
    EXPECT_EQ(level, c.level);
}

INSTANTIATE_TEST_SUITE_P(Cases, GraphicLevel, testing::ValuesIn(kGraphicCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Packed-asset metadata -------------------------------------------------

constexpr const char* kPackingInfo =
    "<Packs>\n"
    "  <Pack outpath=\"datas/data00.v\">\n"
    "    <Folder path=\"Characters\" subfolder=\"1\"/>\n"
    "    <Folder path=\"Effects\" subfolder=\"0\"/>\n"
    "  </Pack>\n"
    "  <Pack outpath=\"datas/data01.v\">\n"
    "    <Folder path=\"Maps\" subfolder=\"yes\"/>\n"
    "  </Pack>\n"
    "</Packs>\n";

struct PackingCase {
    const char* name;
    int fileArchive;
    const char* document;  // null: no file
    bool packed;
    std::size_t entries;
};

const PackingCase kPackingCases[] = {
    {"LooseFilesRegisterNothing", 0, kPackingInfo, false, 0},
    {"PackedRegistersEveryFolder", 1, kPackingInfo, true, 3},
    {"MissingDocument", 1, nullptr, false, 0},
    {"MalformedDocument", 2, "<Packs><Pack outpath=", false, 0},
};

class PackingInfo : public StartupHelpers, public testing::WithParamInterface<PackingCase> {};

TEST_P(PackingInfo, PackedModeAndMetadata) {
    const PackingCase& c = GetParam();
    CGeneral::GetInstance().m_iFileArchive = c.fileArchive;
    VisFile_cl::SetPackedMode(true);  // whatever it was, the file decides
    if (c.document) qmtest::WriteFile(root / "GameEtc/packinginfo.dat", c.document);
    LoadPackingInfo();
    EXPECT_EQ(VisFile_cl::IsPackedMode(), c.packed);
    const auto& entries = VisFile_cl::GetPackingFileMetaData();
    ASSERT_EQ(entries.size(), c.entries);
    if (c.entries == 3) {
        EXPECT_EQ(entries[0].folder, "Asset\\Characters");
        EXPECT_TRUE(entries[0].subfolders);
        EXPECT_EQ(entries[0].outPath, "datas/data00.v");
        EXPECT_EQ(entries[1].folder, "Asset\\Effects");
        EXPECT_FALSE(entries[1].subfolders);
        EXPECT_EQ(entries[2].folder, "Asset\\Maps");
        EXPECT_FALSE(entries[2].subfolders);  // "yes" is not 1
        EXPECT_EQ(entries[2].outPath, "datas/data01.v");
        EXPECT_EQ(VisFile_cl::GetPackingMetaDataSearchStartNode(), "Asset");
    } else {
        EXPECT_EQ(VisFile_cl::GetPackingMetaDataSearchStartNode(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PackingInfo, testing::ValuesIn(kPackingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Missing-file report ---------------------------------------------------

TEST_F(StartupHelpers, MissingFileReport) {
    // Nothing missing: no file and no editor.
    WriteMissingFileReport();
    EXPECT_TRUE(Win32Process::ShellJournal().empty());
    for (const auto& entry : std::filesystem::directory_iterator(root.path()))
        ADD_FAILURE() << "unexpected file " << entry.path();

    VisFile_cl::SetRecordMissingFiles(true);
    EXPECT_FALSE(VisFile_cl::Exists("Textures/none.dds"));
    EXPECT_FALSE(VisFile_cl::Exists("Models/gone.model"));
    Win32Clock::SetManual(true);
    SYSTEMTIME t{};
    t.wYear = 2024;
    t.wMonth = 3;
    t.wDay = 7;
    t.wHour = 9;
    t.wMinute = 5;
    t.wSecond = 2;
    Win32Clock::SetLocalTime(t);
    WriteMissingFileReport();
    const std::string report = root / "NotExistFileListInPlayGame_2024_03_07_09_05_02.txt";
    EXPECT_EQ(qmtest::ReadFile(report), "Textures/none.dds\nModels/gone.model\n");
    ASSERT_EQ(Win32Process::ShellJournal().size(), 1u);
    const auto& call = Win32Process::ShellJournal()[0];
    EXPECT_EQ(call.function, "ShellExecuteA");
    EXPECT_EQ(call.verb, "open");
    EXPECT_EQ(call.file, "notepad.exe");
    EXPECT_EQ(call.parameters, report);
    EXPECT_EQ(call.show, 5);
}

// --- Keyboard hook ---------------------------------------------------------

struct HookCase {
    int screenMode;
    UINT message;
    DWORD key;
    DWORD flags;
    LRESULT result;  // 1 swallowed, 0 passed on
};

constexpr DWORD kTab = 0x09, kAlt = 0x12, kF4 = 0x73, kLeftWin = 0x5B, kRightWin = 0x5C, kA = 0x41;

TEST_F(StartupHelpers, KeyboardHookPerScreenMode) {
    const HookCase cases[] = {
        // Full screen: the Windows keys and Alt+Tab do nothing; the rest passes.
        {2, WM_KEYDOWN, kLeftWin, 0, 1},
        {2, WM_KEYUP, kRightWin, 0, 1},
        {2, WM_SYSKEYDOWN, kTab, LLKHF_ALTDOWN, 1},
        {2, WM_SYSKEYUP, kTab, LLKHF_ALTDOWN, 1},
        {2, WM_KEYDOWN, kTab, 0, 0},
        {2, WM_SYSKEYDOWN, kAlt, LLKHF_ALTDOWN, 0},
        {2, WM_SYSKEYDOWN, kF4, LLKHF_ALTDOWN, 0},
        {2, WM_KEYDOWN, kA, 0, 0},
        {2, WM_TIMER, kLeftWin, 0, 0},  // not a key message
        // Window and borderless window: everything passes.
        {0, WM_KEYDOWN, kLeftWin, 0, 0},
        {0, WM_SYSKEYDOWN, kTab, LLKHF_ALTDOWN, 0},
        {1, WM_KEYDOWN, kRightWin, 0, 0},
        {1, WM_SYSKEYDOWN, kTab, LLKHF_ALTDOWN, 0},
    };
    for (const HookCase& c : cases) {
        COptionManager::GetInstance().m_Graphic.screenMode = c.screenMode;
        KBDLLHOOKSTRUCT key{c.key, 0, c.flags, 0, 0};
        EXPECT_EQ(LowLevelKeyboardProc(0, c.message, reinterpret_cast<LPARAM>(&key)), c.result)
            << "mode " << c.screenMode << " message " << c.message << " key " << c.key;
    }
}

// --- Accessibility shortcut keys -------------------------------------------

struct AccessibilityCase {
    const char* name;
    DWORD sticky, toggle, filter;  // the user's flags
};

// 0x1 the feature is on; 0x4 the hot key is active; 0x8 the hot key asks.
const AccessibilityCase kAccessibilityCases[] = {
    {"FeaturesOffLoseTheHotKeyWhileRunning", 0x1FE, 0x1E, 0x7E},
    {"FeaturesOnKeepTheirHotKey", 0x1FF, 0x1F, 0x7F},
    {"Mixed", 0x1FF, 0x1E, 0x7F},
    {"NoHotKeys", 0x2, 0x0, 0x0},
};

class Accessibility : public StartupHelpers, public testing::WithParamInterface<AccessibilityCase> {};

TEST_P(Accessibility, KeptLostAndRestored) {
    const AccessibilityCase& c = GetParam();
    auto& system = Win32Window::Settings();
    system.sticky.dwFlags = c.sticky;
    system.toggle.dwFlags = c.toggle;
    system.filter.dwFlags = c.filter;
    const FILTERKEYS userFilter = system.filter;

    SaveAccessibilityShortcutKeys();
    SetAccessibilityShortcutKeys(false);
    auto whileRunning = [](DWORD user) { return (user & 0x1) ? user : (user & ~0xCu); };
    EXPECT_EQ(system.sticky.dwFlags, whileRunning(c.sticky));
    EXPECT_EQ(system.toggle.dwFlags, whileRunning(c.toggle));
    EXPECT_EQ(system.filter.dwFlags, whileRunning(c.filter));
    EXPECT_EQ(system.filter.iWaitMSec, userFilter.iWaitMSec);  // only the flags change
    EXPECT_EQ(system.profileWrites, 0);

    SetAccessibilityShortcutKeys(true);
    EXPECT_EQ(system.sticky.dwFlags, c.sticky);
    EXPECT_EQ(system.toggle.dwFlags, c.toggle);
    EXPECT_EQ(system.filter.dwFlags, c.filter);
    EXPECT_EQ(system.profileWrites, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, Accessibility, testing::ValuesIn(kAccessibilityCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

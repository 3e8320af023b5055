/*
 * Supplies the option tests with a recording fake and a fixture that share process-wide
 * singletons. The fake writes the notifications it receives as text lines into a single list, so a
 * test can compare their order across interfaces. The client root and configuration are built once
 * for the suite; the set-up before a test empties the root and resets options, windows, video and
 * logs. The neighbours start out empty, so a test must install the fake before the option manager
 * can reach it.
 */
#include "OptionTestSupport.h"

#include <filesystem>

#include "Engine/TextConvert.h"
#include "Engine/VisVideo.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/CMover.h"
#include "GamePlugin/SystemOption.h"
#include "System/General.h"
#include "Win32/Locale.h"
#include "Win32/Profile.h"
#include "Win32/Window.h"

namespace optiontest {

void FakeNeighbours::SetGraphicWorkingCopy(const CGraphicOption& live) {
    graphicCopyQuality = live.quality;
    calls.Add("working copy quality " + std::to_string(live.quality));
}

// The offset keeps the result apart from the argument: tab 3 returns 13, so a caller that passes
// the tab back instead of this result is noticed.
int FakeNeighbours::RefreshTab(int tab) {
    calls.Add("refresh tab " + std::to_string(tab));
    return 10 + tab;
}

void FakeNeighbours::ShowKeyText(int mode, int action, const std::wstring& text) {
    calls.Add("key text " + std::to_string(mode) + " " + std::to_string(action) + " " + TextConvert::WideToUtf8(text));
}

void FakeNeighbours::ShowPadText(int mode, int action, const std::wstring& text) {
    calls.Add("pad text " + std::to_string(mode) + " " + std::to_string(action) + " " + TextConvert::WideToUtf8(text));
}

void FakeNeighbours::ForEachCharacter(const std::function<void(CMover&)>& visit) {
    for (CMover* mover : characters)
        if (mover) visit(*mover);
}

// The pointers refer to this fixture member without owning it, which is why TearDown empties the
// neighbours before the fake is destroyed.
void FakeNeighbours::InstallAll() {
    OptionNeighbours& n = GetOptionNeighbours();
    n.optionWindow = this;
    n.quickMenu = this;
    n.quickSlot = this;
    n.miniMap = this;
    n.chatWindow = this;
    n.camera = this;
    n.party = this;
    n.force = this;
    n.friends = this;
    n.objects = this;
}

void OptionTest::SetUpTestSuite() {
    Win32Window::ResetAll();
    Win32Locale::Reset();
    s_suite = std::make_unique<Suite>();
}

void OptionTest::TearDownTestSuite() {
    GetOptionNeighbours() = OptionNeighbours{};
    s_suite.reset();
    COptionManager::GetInstance() = COptionManager();
}

void OptionTest::SetUp() {
    // An empty root but for the start-up configuration's own file.
    for (const auto& entry : std::filesystem::directory_iterator(root.path()))
        if (entry.path().filename() != "General.ini") std::filesystem::remove_all(entry.path());
    // The loop above removed this directory too, and the common and user option files lie in it.
    std::filesystem::create_directory(root / "UserData");
    GetOptionNeighbours() = OptionNeighbours{};
    Win32Window::ResetAll();
    VVideo::ResetAdapterModes();
    VisVideo_cl::ClearResolutionChanges();
    VisVideo_cl::SetChangeResult(1);
    general->m_dwAccountNumber = kAccount;
    general->m_bScreenChange = false;
    general->m_iLanguageIndex = 0;
    general->m_iMinimumEffect = 0;
    general->m_byFeatureSwitch[4] = 1;
    // The suite's configuration is the options' own, though a test made the
    // client's (which takes that place when it is made) since.
    COptionManager::RegisterOptions(general);
    Options() = COptionManager();
    SystemOption::GetInstance().Reset();
    CDebugLog::ClearAll();
}

void OptionTest::TearDown() {
    GetOptionNeighbours() = OptionNeighbours{};
    SystemOption::GetInstance().Reset();
    VVideo::ResetAdapterModes();
    VisVideo_cl::ClearResolutionChanges();
}

// A key that exists with an empty value gives "", not "missing". Values longer than 511 characters
// are cut to fit the buffer.
std::string OptionTest::Value(const std::string& file, const char* section, const char* key) {
    char text[512];
    GetPrivateProfileStringA(section, key, "missing", text, sizeof(text), file.c_str());
    return text;
}

bool OptionTest::LogHas(const std::string& part) {
    for (const auto& line : CDebugLog::GetHistory())
        if (line.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace optiontest

/*
 * Builds and removes the surroundings that each media test runs in. SetUp resets the logs and
 * options, writes small sound projects into a temporary root, makes that root the engine's data
 * directory, installs a clock the test moves, and finally registers the sound system's callbacks.
 * TearDown shuts the sound system down first and then undoes the global settings. Since the
 * services are singletons, whatever SetUp changes in them would otherwise reach the next test.
 */
#include "Media/MediaTestSupport.h"

#include <cstdio>
#include <filesystem>

#include "Engine/VisError.h"
#include "Engine/VisFile.h"
#include "Engine/VisMessage.h"
#include "Engine/VisProfiling.h"
#include "Engine/Vision.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/COptionManager.h"
#include "Sound/MMDeviceApi.h"
#include "Sound/VFmodManager.h"
#include "System/GameSoundSystem.h"
#include "System/General.h"

namespace mediatest {

// Tests look events up by these names and rely on their categories, lengths and parameters. The
// text must keep its final line break, because a fixture may append further event lines to it.
const char* const kMainProjectText =
    "# main project\n"
    "event BGM/BGM_Loading/Loading category=music length=90 loop=1\n"
    "event BGM/Town category=music length=120 loop=1 params=sector\n"
    "event BGM/Boss category=music length=60 loop=1\n"
    "event UI/Button/Click category=SFX length=0.5 params=Mat_Act,Country\n"
    "event Common/PC_HP_Exhaustion category=SFX length=2 loop=1\n"
    "event Effect/Loop category=SFX length=5 loop=1\n"
    "event Effect/Hit_Vox category=Hit length=1 params=(distance),Country\n"
    "event Effect/Hit category=Hit length=1 params=(distance)\n"
    "event Effect/Step category=SFX length=1 params=Mat_Floor,(distance)\n"
    "event Effect/Armor category=SFX length=1 params=Mat_Armor\n"
    "event Env/Wind category=ENV length=10 loop=1\n"
    "event Cinema/Scene category=Cinematic length=3\n"
    "event Cinema/Talk category=CinemaTalk length=4\n"
    "event Voice/Npc category=NPCTalk length=2 params=Country,(distance)\n"
    "event Plain/NoCategory length=1\n"
    "cue District6_Cue\n"
    "musicparam District6_Parameters\n";

void MediaTest::SetUp() {
    CDebugLog::ClearAll();
    VisError_cl::ClearJournal();
    VisMessage_cl::ClearPrinted();
    VisProfiling_cl::Reset();
    // The general settings first: made on first use, they register the
    // options' defaults, which the lines below then set for the tests.
    CGeneral& general = CGeneral::GetInstance();
    COptionManager::GetInstance() = COptionManager();
    // The tests' figures are at full master volume.
    COptionManager::GetInstance().m_Sound.soundVolume = 100;
    general.m_iLanguageIndex = 0;
    // Option files go to the fixture root.
    m_savedRoot = general.m_szRootDirectory;
    // The buffer has a fixed size; snprintf cuts a longer path to fit and always ends it with a
    // zero. The old value has already been saved for TearDown.
    std::snprintf(general.m_szRootDirectory, sizeof(general.m_szRootDirectory), "%s", m_root.path().c_str());
    std::filesystem::create_directories(m_root / "UserData");
    WriteRootFile("Sounds/QM_Project.sndproj", kMainProjectText);
    WriteRootFile("Sounds/QM_Project_Mob.sndproj", "event Mob/Roar category=SFX length=1\n");
    WriteRootFile("Sounds/QM_Project_Dialog_District.sndproj", "event Dialog/Hello category=NPCTalk length=1\n");
    WriteRootFile("Sounds/Ping.wav", "RIFF");
    // Directories left by earlier code are dropped first, so files are looked up in the fixture
    // root alone.
    VisFile_cl::RemoveAllDataDirectories();
    ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_root.path().c_str()));
    m_pTimer = new ManualTimer();
    Vision::SetTimer(m_pTimer);
    // The clock starts at 10 seconds, not at zero, and then stands still until a test calls
    // Advance.
    m_pTimer->SetTime(10.0f);
    VFmodManager::GlobalManager().ResetForTests();
    GameSoundSystem::GetInstance().ResetForTests();
    MMDeviceStandIn::SetEnumeratorFailing(false);
    // Comes last, once the project files, data directory, clock and freshly reset services are all
    // in place.
    GameSoundSystem::GetInstance().RegisterCallbacks();
}

void MediaTest::TearDown() {
    GameSoundSystem::GetInstance().Shutdown();
    GameSoundSystem::GetInstance().ResetForTests();
    VFmodManager::GlobalManager().ResetForTests();
    Vision::SetTimer(nullptr);
    VisFile_cl::RemoveAllDataDirectories();
    COptionManager::GetInstance() = COptionManager();
    CGeneral& general = CGeneral::GetInstance();
    std::snprintf(general.m_szRootDirectory, sizeof(general.m_szRootDirectory), "%s", m_savedRoot.c_str());
}

// Adds to the present time, so calls accumulate: from 10, advancing by 2 and then by 0.5 gives
// 12.5.
void MediaTest::Advance(float seconds) { m_pTimer->SetTime(m_pTimer->GetTime() + seconds); }

// Missing parent folders are created first, so a test can name a nested path such as
// "Sounds/Ping.wav" directly.
void MediaTest::WriteRootFile(const std::string& rel, const std::string& content) {
    const std::string path = m_root / rel;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    qmtest::WriteFile(path, content);
}

// Keeps log order and repeated lines. The search is case-sensitive, and an empty part matches
// every line.
std::vector<std::string> MediaTest::LogLinesWith(const std::string& part) {
    std::vector<std::string> out;
    for (const std::string& line : CDebugLog::GetHistory())
        if (line.find(part) != std::string::npos) out.push_back(line);
    return out;
}

}  // namespace mediatest

// The application object's first sound volume, applied through the sound kit.
#include <gtest/gtest.h>

#include "Engine/VisPlugin.h"
#include "Engine/VisionAppHelpers.h"
#include "Manager/COptionManager.h"
#include "Sound/VFmodManager.h"
#include "Support/TestSupport.h"
#include "System/QMFramework.h"

namespace {

// Sets the sound options, initialises an application object, and checks the master volume that the
// sound kit received. A percentage becomes a factor, so 40 gives 0.4, while the switch wins over
// the volume: off with 80 gives 0. The options and the sound kit are process-wide and are reset
// after each case.
struct VolumeCase {
    bool soundOn;
    int soundVolume;
    float expected;
};
class InitialVolume : public ::testing::TestWithParam<VolumeCase> {};

TEST_P(InitialVolume, ReachesTheSoundKit) {
    qmtest::TempDir root;
    // Declared after root and so destroyed before it, which ends the directory change while the
    // TempDir object still exists.
    qmtest::ScopedCurrentDirectory cwd(root.path());
    VBaseAppHelpers::SetApplicationDir(root.path().c_str());
    VFmodManager::GlobalManager().ResetForTests();
    auto& sound = COptionManager::GetInstance().m_Sound;
    sound.soundOn = GetParam().soundOn;
    sound.soundVolume = GetParam().soundVolume;
    VSmartPtr<QMFramework> app = new QMFramework();
    ASSERT_TRUE(app->Initialize(nullptr, 0x100, 1280, 720, 0x112, 5));
    const auto calls = VFmodManager::GlobalManager().GetJournal(VFmodJournalEntry::SetVolumeAll);
    // Initialize must set the volume exactly once; the ASSERT also protects the read of calls[0].
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FLOAT_EQ(calls[0].volume, GetParam().expected);
    EXPECT_FLOAT_EQ(VFmodManager::GlobalManager().GetVolumeAll(), GetParam().expected);
    app->DeInitialize();
    app = nullptr;
    VisPluginManager_cl::UnloadAllEnginePlugins();
    COptionManager::GetInstance() = COptionManager();
    VFmodManager::GlobalManager().ResetForTests();
}
INSTANTIATE_TEST_SUITE_P(Options, InitialVolume,
                         ::testing::Values(VolumeCase{true, 40, 0.4f}, VolumeCase{true, 100, 1.0f},
                                           VolumeCase{false, 80, 0.0f}));

}  // namespace

// A long run of the client in the sample's offline maze: the demo monster
// under its Lua AI beside the test character, frame after frame on a clock
// that moves 1/120 s a frame. After the first 1,000 frames the process's
// resident memory (and its live heap) may grow by less than 1 MB over the
// rest of 30,000 frames: nothing the client keeps per frame may pile up.
// The resident figure is the anonymous part (RssAnon): what the process's
// own data holds; the file-backed part is the program and its files paged
// in from disk, which rises as code runs for the first time and falls as
// the system reclaims it.
//
// Under AddressSanitizer the resident size also holds the allocator's
// quarantine of freed blocks, which fills slowly (the client frees little
// per frame) towards its default 256 MB and would read as growth; this
// program turns the quarantine off (__asan_default_options below), so freed
// blocks are reused at once and the resident size shows the client's own
// memory. Use-after-free on these paths stays the other sanitizer programs'
// to find. The live heap, the exact figure of what the client keeps, is
// read from the sanitizer's allocator there and from the C library's
// allocator in other builds.
//
// QM_SOAK_CROWD=<scale> runs it with a crowd around the player as well
// (Soak/OfflineMazeSoakRun.h); by hand, as the crowd makes the run far
// longer under the sanitizers.
#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "Engine/VisError.h"
#include "Engine/VisionAppHelpers.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Scene/GameWorldManager.h"
#include "Scene/SceneManager.h"
#include "Soak/OfflineMazeSoakRun.h"
#include "Support/Crowd.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"
#include "System/ClientLifecycle.h"
#include "System/SampleIniEdit.h"
#include "System/LoadTimeObjects.h"
#include "Win32/Time.h"

#if defined(__SANITIZE_ADDRESS__)
#define QM_SOAK_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QM_SOAK_UNDER_ASAN 1
#endif
#endif

#ifdef QM_SOAK_UNDER_ASAN
#include <sanitizer/allocator_interface.h>
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=0:thread_local_quarantine_size_kb=0"; }
#endif

namespace {

constexpr int kFrames = 30000;
constexpr int kSettleFrames = 1000;
constexpr std::int64_t kAllowedGrowth = 1 << 20;
constexpr std::uint64_t kCounterTicksPerSecond = 1000000000ull;

// The process's resident memory of the kinds named ("RssAnon", "RssFile")
// from /proc/self/status, in bytes; -1 when it cannot be read.
std::int64_t ResidentBytes(const char* kind) {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    char line[256];
    std::int64_t kb = -1;
    const std::size_t length = std::strlen(kind);
    while (std::fgets(line, sizeof(line), f)) {
        if (std::strncmp(line, kind, length) == 0 && line[length] == ':') {
            kb = std::atoll(line + length + 1);
            break;
        }
    }
    std::fclose(f);
    return kb < 0 ? -1 : kb * 1024;
}

std::int64_t LiveHeapBytes() {
#ifdef QM_SOAK_UNDER_ASAN
    return static_cast<std::int64_t>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
#endif
}

TEST(OfflineMazeSoak, MemoryHoldsStillOver30000FramesOfTheDemoMonstersFight) {
    qmtest::TempDir root;
    qmtest::CopyTree(QM_SAMPLE_ROOT, root.path());
    std::string ini = qmtest::ReadFile(root / "General.ini");
    UseSampleMaze(ini);
    qmtest::WriteFile(root / "General.ini", ini);

    // As the executable starts in its client root; the clocks move only
    // when the loop below moves them.
    qmtest::ScopedCurrentDirectory cwd(root.path());
    VBaseAppHelpers::SetApplicationDir(root.path().c_str());
    CDebugLog::SetEcho(false);
    RunLoadTimeList();
    Win32Clock::SetManual(true);
    Win32Clock::SetMilliseconds(100000);
    Win32Clock::SetCounter(100 * kCounterTicksPerSecond);
    ASSERT_TRUE(InitClient());

    std::int64_t residentAtSettle = 0, fileAtSettle = 0, heapAtSettle = 0;
    int monstersAtSettle = 0;
    const int crowdScale = soakrun::CrowdScaleFromEnvironment();
    std::unique_ptr<qmtest::Crowd> crowd;
    int crowdMadeAt = 0;
    std::set<int> aiStates;
    bool ran = true;
    for (int frame = 1; frame <= kFrames && ran; ++frame) {
        Win32Clock::SetCounter(100 * kCounterTicksPerSecond + frame * kCounterTicksPerSecond / 120);
        Win32Clock::SetMilliseconds(static_cast<DWORD>(100000 + frame * 1000ll / 120));
        ran = RunClientFrame();
        if (crowdScale > 0 && !crowd && g_pObjectMng && g_pObjectMng->GetMyPlayer() &&
            SceneManager::GetInstance().IsCurrentScene("PlayScene")) {
            crowd = std::make_unique<qmtest::Crowd>(
                g_pObjectMng->GetMyPlayer()->GetPosition(),
                qmtest::Crowd::Counts{100 * crowdScale, 300 * crowdScale, 200 * crowdScale},
                qmtest::Crowd::Kinds{1, soakrun::kCrowdMonsterRow, soakrun::kCrowdDropItem});
            crowdMadeAt = frame;
        }
        // The AI states the monsters go through (it waits, then fights).
        if (frame % 30 == 0 && g_pObjectMng)
            g_pObjectMng->ForEachMonster([&](CMonster* m) { aiStates.insert(m->GetAiState()); });
        if (frame == kSettleFrames) {
            // By now the maze is loaded and its monster fights.
            EXPECT_TRUE(SceneManager::GetInstance().IsCurrentScene("PlayScene"));
            EXPECT_EQ(GameWorldManager::GetInstance().GetCurrentMazeId(), 20001u);
            if (g_pObjectMng)
                g_pObjectMng->ForEachMonster([&](CMonster* m) { monstersAtSettle += m->GetAi() != nullptr; });
            residentAtSettle = ResidentBytes("RssAnon");
            fileAtSettle = ResidentBytes("RssFile");
            heapAtSettle = LiveHeapBytes();
        }
    }
    EXPECT_TRUE(ran) << "the client asked to quit before frame " << kFrames;
    const std::int64_t residentAtEnd = ResidentBytes("RssAnon");
    const std::int64_t fileAtEnd = ResidentBytes("RssFile");
    const std::int64_t heapAtEnd = LiveHeapBytes();
    const bool stillPlaying = SceneManager::GetInstance().IsCurrentScene("PlayScene");
    const std::size_t journal = VisError_cl::Journal().size();
    ShutdownClient();
    Win32Clock::SetManual(false);

    EXPECT_GE(monstersAtSettle, 1) << "the maze's demo monster was not there under its AI";
    if (crowdScale > 0) {
        ASSERT_NE(crowd, nullptr);
        EXPECT_LT(crowdMadeAt, kSettleFrames) << "the crowd came after the memory was first read";
        EXPECT_EQ(static_cast<int>(crowd->monsters.size()), 300 * crowdScale);
        EXPECT_GE(monstersAtSettle, 300 * crowdScale);
        std::printf("crowd of %zu players, %zu monsters and %d drops from frame %d\n", crowd->players.size(),
                    crowd->monsters.size(), crowd->drops, crowdMadeAt);
    }
    EXPECT_GE(aiStates.size(), 2u) << "the monster's AI never left its first state";
    EXPECT_TRUE(stillPlaying);
    EXPECT_LE(journal, VisError_cl::kJournalSize);
    ASSERT_GT(residentAtSettle, 0);
    std::printf("AI states seen: %zu\n", aiStates.size());
    std::printf("resident anonymous %lld -> %lld bytes, file %lld -> %lld bytes, live heap %lld -> %lld bytes "
                "(frames %d to %d)\n",
                static_cast<long long>(residentAtSettle), static_cast<long long>(residentAtEnd),
                static_cast<long long>(fileAtSettle), static_cast<long long>(fileAtEnd),
                static_cast<long long>(heapAtSettle), static_cast<long long>(heapAtEnd), kSettleFrames, kFrames);
    EXPECT_LT(residentAtEnd - residentAtSettle, kAllowedGrowth);
    EXPECT_LT(heapAtEnd - heapAtSettle, kAllowedGrowth);
}

}  // namespace

// The offline maze's soak with the in-game panel's windows in: every window
// of the panel open, chat lines arriving, the quest alarm tracking a quest
// whose count is sent again and again, and the player walking back and
// forth under the minimap (OfflineMazeSoakRun.h). After the first 1,000 frames the
// resident memory and the live heap may grow by less than 1 MB over the
// rest of 30,000 frames. The Release tree runs the same driver as
// bench_offline_maze_soak.
//
// QM_SOAK_CROWD=<scale> runs it with a crowd around the player as well
// (OfflineMazeSoakRun.h); by hand, as the crowd makes the run far longer
// under the sanitizers.
//
// A program of its own: the client starts once in a process. Under
// AddressSanitizer the allocator's quarantine is off, as in the soak
// program (see OfflineMazeSoakTest.cpp), so freed blocks do not read as
// growth.
#include <gtest/gtest.h>

#include <cstdio>

#include "Soak/OfflineMazeSoakRun.h"
#include "Support/TestPaths.h"

#ifdef QM_SOAK_RUN_UNDER_ASAN
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=0:thread_local_quarantine_size_kb=0"; }
#endif

namespace {

constexpr int kWindowsSoakFrames = 30000;
constexpr int kWindowsSoakSettle = 1000;

TEST(OfflineMazeSoak, MemoryHoldsStillOver30000FramesWithTheWindowsOpenAndUpdating) {
    const int crowd = soakrun::CrowdScaleFromEnvironment();
    const soakrun::Result r =
        soakrun::RunOfflineMazeSoak(QM_SAMPLE_ROOT, true, kWindowsSoakFrames, kWindowsSoakSettle, crowd);
    ASSERT_EQ(r.error, "");
    if (crowd > 0) {
        // The crowd stood before the memory was first read.
        EXPECT_GT(r.crowdMadeAt, 0);
        EXPECT_LT(r.crowdMadeAt, kWindowsSoakSettle);
        EXPECT_EQ(r.crowdPlayers, 100 * crowd);
        EXPECT_EQ(r.crowdMonsters, 300 * crowd);
        EXPECT_EQ(r.crowdDrops, 200 * crowd);
        std::printf("crowd of %d players, %d monsters and %d drops from frame %d\n", r.crowdPlayers,
                    r.crowdMonsters, r.crowdDrops, r.crowdMadeAt);
    }
    EXPECT_TRUE(r.ran) << "the client asked to quit after frame " << r.framesRun;

    // The run is the one described: the maze under play with its panel.
    EXPECT_TRUE(r.playingAtSettle);
    EXPECT_EQ(r.mazeAtSettle, 20001u);
    EXPECT_TRUE(r.panelAtSettle) << "the windows were not open by frame " << kWindowsSoakSettle;
    EXPECT_GE(r.monstersUnderAi, 1);
    EXPECT_GE(r.aiStates.size(), 2u) << "the monster's AI never left its first state";
    EXPECT_TRUE(r.stillPlaying);
    EXPECT_LE(r.errorJournal, VisError_cl::kJournalSize);

    // Every window of the panel open, and each updating part at work.
    EXPECT_GE(r.windowsInPanel, 90);
    EXPECT_GE(r.windowsOpened, 80);
    EXPECT_GE(r.chatLinesSent, 450);
    EXPECT_TRUE(r.chatLinesDelivered);
    EXPECT_TRUE(r.lastChatLineShown) << "the last chat line did not reach the chat window";
    EXPECT_LE(r.chatLinesQueued, ChattingDialog_cl::kMaxLines);
    EXPECT_GE(r.questUpdatesSent, 90);
    EXPECT_TRUE(r.questUpdatesDelivered);
    EXPECT_TRUE(r.questTracked) << "the quest alarm does not show episode " << soakrun::kTrackedEpisode;
    EXPECT_GT(r.playerTravel, 1.0f) << "the player did not walk";

    std::printf("windows %d of %d opened, chat lines %d, quest updates %d, player travel %.1f, minimap travel %.2f\n",
                r.windowsOpened, r.windowsInPanel, r.chatLinesSent, r.questUpdatesSent, r.playerTravel,
                r.minimapTravel);
    std::printf("%s\n", soakrun::Describe(r, kWindowsSoakSettle, kWindowsSoakFrames).c_str());
    ASSERT_GT(r.atSettle.resident, 0);
    EXPECT_LT(r.atEnd.resident - r.atSettle.resident, soakrun::kAllowedGrowth);
    EXPECT_LT(r.atEnd.heap - r.atSettle.heap, soakrun::kAllowedGrowth);
}

}  // namespace

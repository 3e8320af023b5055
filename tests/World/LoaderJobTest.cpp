// Background loader jobs: scheduling, the frames a job takes, lingering, the
// held resources and their purges, files that are missing, idle jobs.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Engine/IVTimer.h"
#include "Engine/VResourceSnapshot.h"
#include "Engine/VisFile.h"
#include "Engine/VisLoadableResources.h"
#include "Engine/VisMessage.h"
#include "Engine/Vision.h"
#include "GamePlugin/CDebugLog.h"
#include "Scene/VLoaderTaskScheduler.h"

namespace {

// Drives a VLoaderTaskScheduler by hand, frame by frame, against small files in a temporary data
// directory. StartJob schedules a job, sets its keep mode and starts it; Frame then moves it on,
// and a finished job can leave behind a resource that the scheduler holds until a purge lets it
// go. FindLoadedResource counts from 1 and answers -1 for a name not held, while GetLoadedResource
// and GetJob count from 0. The log, the data directories, the resource managers and the precache
// hold outlive a single test, so SetUp and TearDown reset them.
class LoaderJobs : public ::testing::Test {
protected:
    void SetUp() override {
        CDebugLog::ClearAll();
        VisMessage_cl::ClearPrinted();
        // The process id keeps test runs side by side apart. Tests of one process share the path,
        // so TearDown deletes the folder before the next SetUp fills it.
        m_dir = std::filesystem::temp_directory_path() / ("qm_loader_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir / "Character");
        std::filesystem::create_directories(m_dir / "Fxs");
        for (const char* name : {"Character/Knight.model", "Character/Knight.anim", "Character/Wolf.model",
                                 "Character/Wolf.anim", "Character/Blend.trans", "Fxs/Fire.xml", "Fxs/Spark.xml",
                                 "Fxs/Spark.vpfx"})
            Write(name);
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_dir.c_str()));
        g_pLoaderTaskScheduler = &m_scheduler;
    }
    // The scheduler is shut down while the global pointer, the resource managers and the files are
    // still there. The hold is static and would otherwise still stop the precache in the next
    // test.
    void TearDown() override {
        m_scheduler.ShutdownLoaderScheduler();
        g_pLoaderTaskScheduler = nullptr;
        VLoadingTask::SetHoldPrecache(false);
        ResetLoadableResourceManagers();
        VisFile_cl::RemoveAllDataDirectories();
        std::filesystem::remove_all(m_dir);
    }
    void Write(const char* name) {
        std::FILE* f = std::fopen((m_dir / name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("resource", f);
        std::fclose(f);
    }
    // One engine frame: the engine's snapshot loading, then the scheduler.
    void Frame(float dt = 0.25f) {
        // The order counts: a snapshot that the scheduler hands over in one frame is read by the
        // engine in the next. Swapped, the engine could finish it in the frame that scheduled it,
        // and the tests that count frames would no longer hold.
        Vision::TickScheduledSnapshots(dt);
        m_scheduler.UpdateLoaderJobs(dt);
    }
    // Gives null when the scheduler refuses the name, so a test that goes on to use the job checks
    // it first. The default keep mode of 2 lets the resource go at a purge with mode 2.
    IVLoaderJob* StartJob(const char* name, int type, int keep = 2) {
        IVLoaderJob* job = m_scheduler.ScheduleLoaderJob(name, type);
        if (!job) return nullptr;
        job->SetKeepMode(keep);
        job->Start();
        return job;
    }
    // 100 frames of 0.25 s are 25 s, short of the 30 s after which an idle job is released. A
    // stuck job is therefore still listed when the loop gives up, and is not hidden by that
    // release.
    void RunUntilNoJob() {
        for (int i = 0; i < 100 && m_scheduler.HasLoaderJobs(); ++i) Frame();
    }
    static bool Logged(const std::string& line) {
        for (const std::string& l : CDebugLog::GetHistory())
            if (l.find(line) != std::string::npos) return true;
        return false;
    }

    std::filesystem::path m_dir;
    VLoaderTaskScheduler m_scheduler;
};

TEST_F(LoaderJobs, AJobLoadsItsResourceAndLeavesOneSecondAfterWaiting) {
    IVLoaderJob* job = StartJob("Character/Knight.model", IVLoaderJob::JOB_ENTITY);
    ASSERT_NE(job, nullptr);
    EXPECT_TRUE(job->IsWaiting());
    Frame();  // the precache is done: the snapshot is read and handed over
    EXPECT_EQ(Vision::GetScheduledSnapshotCount(), 1);
    EXPECT_EQ(m_scheduler.FindLoadedResource("Character/Knight.model"), -1);
    Frame();  // the engine creates the mesh; the job stops waiting
    EXPECT_FALSE(job->IsWaiting());
    EXPECT_TRUE(job->IsFinished());
    EXPECT_EQ(m_scheduler.FindLoadedResource("Character/Knight.model"), 1);
    // Four more frames of 0.25 s: removed on the fourth.
    for (int i = 0; i < 3; ++i) {
        Frame();
        EXPECT_EQ(m_scheduler.FindLoaderJob("Character/Knight.model"), job) << i;
    }
    Frame();
    EXPECT_FALSE(m_scheduler.HasLoaderJobs());
    EXPECT_EQ(m_scheduler.FindLoaderJob("Character/Knight.model"), nullptr);
    // The resource outlives its job. Only the second byte of the flags is compared, so bits
    // outside 0xFF00 do not matter here.
    VManagedResource* mesh = m_scheduler.GetLoadedResource(0);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetResourceFlags() & 0xFF00u, kResourceHeldByLoader);
}

TEST_F(LoaderJobs, AHeldNameGivesNoJobAndTheSameNameTwiceGivesTheSameJob) {
    IVLoaderJob* first = StartJob("Character/Knight.anim", IVLoaderJob::JOB_SEQUENCE);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(m_scheduler.ScheduleLoaderJob("Character/Knight.anim", IVLoaderJob::JOB_SEQUENCE), first);
    EXPECT_EQ(m_scheduler.GetJobCount(), 1);
    RunUntilNoJob();
    // Now the job is gone but its resource is held, and that is enough to refuse the name. Null
    // can thus mean "already loaded" as well as "not found".
    EXPECT_EQ(m_scheduler.ScheduleLoaderJob("Character/Knight.anim", IVLoaderJob::JOB_SEQUENCE), nullptr);
    EXPECT_FALSE(m_scheduler.HasLoaderJobs());
}

TEST_F(LoaderJobs, ALaterJobIsStillFoundAfterAnEarlierOneWasRemoved) {
    StartJob("Character/Knight.model", IVLoaderJob::JOB_ENTITY);
    Frame();
    Frame();
    // Knight has just finished when Wolf starts. In the four frames below Knight lingers its full
    // second and goes, while Wolf needs two frames to load and has lingered only 0.5 s.
    IVLoaderJob* later = StartJob("Character/Wolf.model", IVLoaderJob::JOB_ENTITY);
    ASSERT_NE(later, nullptr);
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(m_scheduler.FindLoaderJob("Character/Knight.model"), nullptr);
    EXPECT_EQ(m_scheduler.FindLoaderJob("Character/Wolf.model"), later);
    // The removal moves the later job down to index 0, so an index from before a removal must not
    // be kept.
    EXPECT_EQ(m_scheduler.GetJob(0), later);
}

TEST_F(LoaderJobs, MissingFilesAndUnknownTypesGiveNoJob) {
    EXPECT_EQ(m_scheduler.ScheduleLoaderJob("Character/Ghost.model", IVLoaderJob::JOB_ENTITY), nullptr);
    EXPECT_TRUE(Logged("LoaderTaskScheduler (Error) : 'Character/Ghost.model' File not founds"));
    EXPECT_EQ(m_scheduler.ScheduleLoaderJob("Character/Knight.model", 2), nullptr);
    EXPECT_EQ(m_scheduler.ScheduleLoaderJob(nullptr, IVLoaderJob::JOB_ENTITY), nullptr);
    EXPECT_FALSE(m_scheduler.HasLoaderJobs());
}

TEST_F(LoaderJobs, ATransitionJobHoldsNothing) {
    ASSERT_NE(StartJob("Character/Blend.trans", IVLoaderJob::JOB_TRANSITION), nullptr);
    RunUntilNoJob();
    EXPECT_FALSE(m_scheduler.HasLoaderJobs());
    EXPECT_EQ(m_scheduler.GetLoadedResourceCount(), 0);
}

TEST_F(LoaderJobs, AParticleJobPrefersTheVpfxFile) {
    IVLoaderJob* spark = StartJob("Fxs/Spark.xml", IVLoaderJob::JOB_PARTICLE);
    IVLoaderJob* fire = StartJob("Fxs/Fire.xml", IVLoaderJob::JOB_PARTICLE);
    ASSERT_NE(spark, nullptr);
    ASSERT_NE(fire, nullptr);
    // The job was asked for the .xml name but takes the .vpfx beside it, and its resource is later
    // held under that name. Fire has no .vpfx and keeps its own.
    EXPECT_STREQ(spark->GetFileName(), "Fxs/Spark.vpfx");
    EXPECT_STREQ(fire->GetFileName(), "Fxs/Fire.xml");
    RunUntilNoJob();
    EXPECT_EQ(m_scheduler.FindLoadedResource("Fxs/Spark.vpfx"), 1);
    EXPECT_EQ(m_scheduler.FindLoadedResource("Fxs/Fire.xml"), 2);
}

TEST_F(LoaderJobs, PurgesLetGoWhatTheirModeAllows) {
    struct Case {
        const char* file;
        int type;
        int keep;
        bool afterPurge2;
        bool afterPurge1;
    };
    // Mode 2 lets go what has keep mode 2. Mode 1 also takes the sequence with keep mode 1, but
    // not the particle effect with keep mode 1; keep mode 0 stays through both.
    const Case cases[] = {
        {"Character/Knight.model", IVLoaderJob::JOB_ENTITY, 0, true, true},
        {"Character/Wolf.model", IVLoaderJob::JOB_ENTITY, 2, false, false},
        {"Character/Knight.anim", IVLoaderJob::JOB_SEQUENCE, 0, true, true},
        {"Character/Wolf.anim", IVLoaderJob::JOB_SEQUENCE, 1, true, false},
        {"Fxs/Fire.xml", IVLoaderJob::JOB_PARTICLE, 1, true, true},
        {"Fxs/Spark.xml", IVLoaderJob::JOB_PARTICLE, 2, false, false},
    };
    for (const Case& c : cases) ASSERT_NE(StartJob(c.file, c.type, c.keep), nullptr) << c.file;
    RunUntilNoJob();
    ASSERT_EQ(m_scheduler.GetLoadedResourceCount(), 6);
    auto name = [](const Case& c) { return std::string(c.file) == "Fxs/Spark.xml" ? "Fxs/Spark.vpfx" : c.file; };
    // The pointers are taken before the purges, since a resource that was let go is no longer
    // found by name but its flags are still read below.
    std::vector<VManagedResource*> resources;
    for (const Case& c : cases) {
        const int position = m_scheduler.FindLoadedResource(name(c));
        ASSERT_GT(position, 0) << c.file;
        resources.push_back(m_scheduler.GetLoadedResource(position - 1));
    }
    for (int mode : {2, 1}) {
        m_scheduler.PurgeLoadedResources(mode);
        int position = 0;
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            const bool kept = mode == 2 ? cases[i].afterPurge2 : cases[i].afterPurge1;
            const unsigned letGo = resources[i]->GetResourceFlags() & kResourceLetGo;
            EXPECT_EQ(letGo == 0, kept) << cases[i].file << " mode " << mode;
            // The kept ones are indexed again in order.
            EXPECT_EQ(m_scheduler.FindLoadedResource(name(cases[i])), kept ? ++position : -1) << cases[i].file;
        }
    }
    m_scheduler.PurgeLoadedResources(0);
    EXPECT_EQ(m_scheduler.GetLoadedResourceCount(), 0);
    // A name let go can be scheduled again.
    EXPECT_NE(m_scheduler.ScheduleLoaderJob("Character/Wolf.model", IVLoaderJob::JOB_ENTITY), nullptr);
}

TEST_F(LoaderJobs, AWorldUnloadPurgesWithModeTwo) {
    m_scheduler.RegisterLoaderCallbacks();
    StartJob("Character/Wolf.model", IVLoaderJob::JOB_ENTITY, 2);
    StartJob("Character/Wolf.anim", IVLoaderJob::JOB_SEQUENCE, 1);
    RunUntilNoJob();
    ASSERT_EQ(m_scheduler.GetLoadedResourceCount(), 2);
    Vision::Callbacks().OnAfterSceneUnloaded.TriggerCallbacks();
    EXPECT_EQ(m_scheduler.FindLoadedResource("Character/Wolf.model"), -1);
    EXPECT_EQ(m_scheduler.FindLoadedResource("Character/Wolf.anim"), 1);
}

TEST_F(LoaderJobs, AJobIdleForThirtySecondsIsReleasedWithALogLine) {
    VLoadingTask::SetHoldPrecache(true);
    IVLoaderJob* waiting = StartJob("Character/Knight.model", IVLoaderJob::JOB_ENTITY);
    ASSERT_NE(m_scheduler.ScheduleLoaderJob("Character/Wolf.model", IVLoaderJob::JOB_ENTITY), nullptr);  // never started
    ASSERT_NE(waiting, nullptr);
    // After 29 s both jobs are still there, and the 30th second removes both, so a job that was
    // never started ages as well.
    for (int i = 0; i < 29; ++i) Frame(1.0f);
    EXPECT_EQ(m_scheduler.GetJobCount(), 2);
    EXPECT_TRUE(waiting->IsWaiting());
    Frame(1.0f);
    EXPECT_FALSE(m_scheduler.HasLoaderJobs());
    EXPECT_TRUE(Logged("LoaderTaskScheduler (Error) : 'Character/Knight.model' idle for 30 s, released"));
    EXPECT_TRUE(Logged("LoaderTaskScheduler (Error) : 'Character/Wolf.model' idle for 30 s, released"));
}

TEST_F(LoaderJobs, TheDebugDisplayPrintsEachJobsState) {
    m_scheduler.SetDebugDisplay(true);
    Frame();
    StartJob("Character/Wolf.model", IVLoaderJob::JOB_ENTITY);
    // Wolf is started before the hold and goes on; Knight is started under it and stays at its
    // precache, which is shown as 50 %.
    VLoadingTask::SetHoldPrecache(true);
    StartJob("Character/Knight.model", IVLoaderJob::JOB_ENTITY);
    Frame();
    std::vector<std::string> texts;
    std::vector<int> lines;
    // Printed lines pile up over both frames: the first 20 belongs to the empty frame, 20 and 32
    // to the second, with 12 between the lines of two jobs.
    for (const auto& p : VisMessage_cl::GetPrinted()) {
        texts.push_back(p.text);
        lines.push_back(p.y);
    }
    const std::vector<std::string> expected = {"No model files scheduled for loading...",
                                               "'Character/Wolf.model' : Finished",
                                               "'Character/Knight.model' : InProgress (50.0%)"};
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(lines, (std::vector<int>{20, 20, 32}));
}

}  // namespace

// The main camera's think while it plays a camera-animation file of 8 tracks
// of 2000 frames each, with collision avoidance on (its queued ray stays
// pending, as it does between the frames the physics finishes it) and
// looping: plain playback, and playback that is always inside its blend in
// from the camera before it. "budget%" is the share of a 120 Hz frame
// (8.33 ms) one think takes; "allocs/frame" counts heap allocations per think
// after the first frames; "cached" is the number of files the camera has
// read (the one file, read once by the first play); "playing" and
// "blending" the share of the frames measured that played and blended.
//
// EntityPass, the baseline, runs the think hooks of an empty entity over
// the same number of iterations.
//
// Budgets (scripts/bench.sh checks them):
// budget: CameraAnimationPlain cpu_us - EntityPass cpu_us < 25 us (0.3 % of the frame)
// budget: CameraAnimationBlended cpu_us - EntityPass cpu_us < 25 us (0.3 % of the frame)
// budget: CameraAnimationPlain allocs/frame <= 0
// budget: CameraAnimationBlended allocs/frame <= 0
// budget: CameraAnimationPlain cached <= 1
// budget: CameraAnimationBlended cached <= 1
// budget: CameraAnimationPlain playing >= 1
// budget: CameraAnimationBlended blending >= 0.95 (the frame a blend ends in starts the next)
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "AllocationCounter.h"
#include "Camera/CLogicCamera_cl.h"
#include "Camera/MaxCameraAnimationModifier.h"
#include "Engine/VisBaseEntity.h"
#include "Engine/VisFile.h"
#include "Engine/VisionApp.h"
#include "GamePlugin/CDebugLog.h"
#include "Physics/VisPhysicsRaycast.h"
#include "Support/CamFileWriter.h"
#include "Support/ManualTimer.h"
#include "System/VisionAppAccess.h"

namespace {

constexpr double kFrameBudgetSeconds = 1.0 / 120.0;
constexpr int kTracks = 8;
constexpr int kFrames = 2000;
constexpr float kSeconds = 60.0f;
// Played by name from a data directory of its own.
constexpr const char* kFileName = "Bench.CAM";

// Tracks that take turns over the file's time, each answering inside its own
// range, the frames of each spread evenly over the whole file.
// Writes the file into a fresh directory and returns the directory.
std::string WriteLongFile() {
    camwriter::File file;
    file.version = camwriter::kVersionAxisFrames;
    file.duration = kSeconds;
    for (int t = 0; t < kTracks; ++t) {
        camwriter::Track track;
        track.name = "Camera0" + std::to_string(t);
        track.flags = 0x01;
        track.rangeStart = kSeconds * float(t) / kTracks;
        track.rangeEnd = kSeconds * float(t + 1) / kTracks;
        for (int i = 0; i < kFrames; ++i) {
            camwriter::Frame f;
            f.time = kSeconds * float(i) / float(kFrames - 1);
            f.fov = 1.0f + 0.1f * float(i % 5);
            f.position = {float(i % 300) - 150.0f, 400.0f - float(i % 200), 150.0f + float(t * 10)};
            f.xAxis = {-1, 0, 0};
            f.yAxis = {0, 0, 1};
            f.zAxis = {0, 1, 0};
            track.frames.push_back(f);
        }
        file.tracks.push_back(track);
    }
    const std::string dir = "/tmp/qm_bench_camera_" + std::to_string(getpid());
    mkdir(dir.c_str(), 0700);
    camwriter::Save(camwriter::Write(file), dir + "/" + kFileName);
    return dir;
}

struct PlaybackWorld {
    VisPhysicsModule_cl physics;
    VSmartPtr<CLogicCamera_cl> camera;
    VSmartPtr<VisBaseEntity_cl> player;
    std::string dir = WriteLongFile();
    int flags;

    explicit PlaybackWorld(int playFlags) : flags(playFlags) {
        CDebugLog::SetEcho(false);
        VisFile_cl::AddDataDirectory(dir.c_str());
        GetOrCreateVisionApp()->SetPhysicsModule(&physics);
        VisPhysicsRaycastWorld::Global().Clear();
        camera = new CLogicCamera_cl();
        camera->InitFunction();
        player = new VisBaseEntity_cl();
        player->SetPosition(100.0f, 200.0f, 0.0f);
        camera->SetTarget(player.GetPtr(), 0, true);
        camera->ResetToFollowCamera(false);
        Play();
    }
    ~PlaybackWorld() {
        camera->DeInitFunction();
        VisPhysicsRaycastWorld::Global().Clear();
        GetOrCreateVisionApp()->SetPhysicsModule(nullptr);
        VisFile_cl::RemoveDataDirectory(dir.c_str());
        std::remove((dir + "/" + kFileName).c_str());
        rmdir(dir.c_str());
    }
    MaxCameraAnimationModifier* Animation() const {
        return static_cast<MaxCameraAnimationModifier*>(camera->GetModifier(3));
    }
    void Play() {
        if (!camera->PlayCameraAnimation(kFileName, hkvVec3(100.0f, 200.0f, 0.0f), 30.0f, 1.0f, 0.0f, nullptr, flags))
            std::abort();  // the file must play, or nothing is measured
    }
    void Frame() {
        // A blended run starts again whenever its blend has ended, so that
        // every frame measured blends.
        if ((flags & eCameraAnimFlag_BlendIn) && !Animation()->IsBlendingIn()) Play();
        camera->ThinkFunction();
    }
};

void Measure(benchmark::State& state, int flags) {
    qmtest::ScopedManualTimer timer;
    timer.SetStep(1.0f / 120.0f);
    PlaybackWorld world(flags);
    for (int i = 0; i < 400; ++i) world.Frame();  // buffers reach their size
    const std::size_t before = AllocationCounter::Count();
    std::int64_t frames = 0, playing = 0, blending = 0;
    for (auto _ : state) {
        world.Frame();
        ++frames;
        playing += world.Animation()->IsPlaying() ? 1 : 0;
        blending += world.Animation()->IsBlendingIn() ? 1 : 0;
    }
    state.counters["allocs/frame"] = frames ? double(AllocationCounter::Count() - before) / double(frames) : 0.0;
    state.counters["cached"] = world.Animation()->GetCachedCount();
    // The share of the frames measured that played, and that blended.
    state.counters["playing"] = frames ? double(playing) / double(frames) : 0.0;
    state.counters["blending"] = frames ? double(blending) / double(frames) : 0.0;
    state.counters["budget%"] = benchmark::Counter(kFrameBudgetSeconds / 100.0,
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

void CameraAnimationPlain(benchmark::State& state) {
    Measure(state, eCameraAnimFlag_Loop | eCameraAnimFlag_AvoidCollision);
}
BENCHMARK(CameraAnimationPlain)->Unit(benchmark::kMicrosecond);

void CameraAnimationBlended(benchmark::State& state) {
    Measure(state, eCameraAnimFlag_Loop | eCameraAnimFlag_BlendIn | eCameraAnimFlag_AvoidCollision);
}
BENCHMARK(CameraAnimationBlended)->Unit(benchmark::kMicrosecond);

void EntityPass(benchmark::State& state) {
    VSmartPtr<VisBaseEntity_cl> entity = new VisBaseEntity_cl();
    for (auto _ : state) {
        entity->PreThinkFunction();
        entity->ThinkFunction();
        benchmark::DoNotOptimize(entity.GetPtr());
    }
    state.counters["budget%"] = benchmark::Counter(kFrameBudgetSeconds / 100.0,
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}
BENCHMARK(EntityPass)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

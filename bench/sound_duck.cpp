// The sound service's per-frame update during a duck fade with 30 playing
// events: every update re-applies the ducked volume of each event. Reported as
// a share of the 8.33 ms frame budget, with the reads of an event's category
// from the sound kit per update (each event's category is read once, at its
// start, and cached on the event). The share of the budget is the time per
// update divided by 8.33 ms.
//
// Budgets (scripts/bench.sh checks them):
// budget: BM_SoundUpdateInDuckFade cpu_us < 83.3 us (1 % of the frame)
// budget: BM_SoundUpdateInDuckFade categoryReadsPerUpdate <= 0
#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "Engine/IVTimer.h"
#include "Engine/VisFile.h"
#include "Engine/Vision.h"
#include "GamePlugin/CDebugLog.h"
#include "Sound/VFmodManager.h"
#include "System/GameSoundSystem.h"

namespace {

class BenchTimer final : public IVTimer {
public:
    void Init() override {}
    void Update() override {}
};

void PrepareSounds() {
    static bool done = false;
    if (done) return;
    done = true;
    char pattern[] = "/tmp/qmbench-sound-XXXXXX";
    const std::string root = mkdtemp(pattern);
    const std::string dir = root + "/Sounds";
    mkdir(dir.c_str(), 0755);
    std::ofstream(dir + "/QM_Project.sndproj") << "event Effect/Loop category=SFX length=5 loop=1\n"
                                                  "event Env/Wind category=ENV length=10 loop=1\n"
                                                  "event Voice/Npc category=NPCTalk length=10 loop=1\n"
                                                  "event Cinema/Talk category=CinemaTalk length=100 loop=1\n";
    if (!VisFile_cl::AddDataDirectory(root.c_str())) std::abort();
    CDebugLog::SetNormalLogLv(4);
    Vision::SetTimer(new BenchTimer());
}

void BM_SoundUpdateInDuckFade(benchmark::State& state) {
    PrepareSounds();
    VFmodManager& fmod = VFmodManager::GlobalManager();
    GameSoundSystem& sound = GameSoundSystem::GetInstance();
    fmod.ResetForTests();
    sound.ResetForTests();
    sound.RegisterCallbacks();
    fmod.SetJournalEnabled(false);  // the kit's recording is not part of the client's cost
    const char* names[] = {"Effect/Loop", "Env/Wind", "Voice/Npc"};
    sound.PlaySound3D(GameSoundSystem::kMainProject, "Cinema/Talk", {}, nullptr, 0, -1.0f, false);
    for (int i = 0; sound.GetPlayingEventCount() < 30; ++i)
        sound.PlaySound3D(GameSoundSystem::kMainProject, names[i % 3], {1.0f * i, 0, 0}, nullptr, 0, -1.0f, false);
    const int readsBefore = fmod.GetCategoryReadCount();
    std::int64_t updates = 0;
    for (auto _ : state) {
        if (sound.GetDuckFade() <= 0.0f) {
            state.PauseTiming();
            sound.SetDuckMode(GameSoundSystem::eDuck_None);  // fade back up ...
            sound.SetDuckMode(GameSoundSystem::eDuck_CinemaTalk);  // ... then down again
            state.ResumeTiming();
        }
        sound.Update(1e-6f);
        ++updates;
    }
    state.counters["events"] = static_cast<double>(sound.GetPlayingEventCount());
    state.counters["categoryReadsPerUpdate"] =
        static_cast<double>(fmod.GetCategoryReadCount() - readsBefore) / static_cast<double>(updates ? updates : 1);
    sound.Shutdown();
    fmod.ResetForTests();
}
BENCHMARK(BM_SoundUpdateInDuckFade);

}  // namespace

BENCHMARK_MAIN();

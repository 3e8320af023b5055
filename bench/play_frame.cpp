// The whole client frame in a crowd: the real client (start-up, the frame
// loop, shutdown) headless on a copy of the built sample root, in its offline
// test-client mode, in the sample district's play scene with the in-game
// panel, every window and HUD part of its catalogue loaded (each asked for
// its movie parts and bound to its part of the movie, as the container does
// when it loads them all), 10 or 30 windows open, and a crowd around the
// local player (the BenchWorld crowd): 100 other players whose moves a
// loopback server relays every frame (MOVE_BT through the socket and the
// pump; the client builds as many of them as its highest visibility budget
// shows and keeps the others as pending records), 300 monsters of the
// sample's demo row under their Lua AI (which takes the local player as its
// target and fights it), and 200 drops. The clock is a fake one: every frame
// is 1/120 s of game time, whatever the frame cost.
//
// Once the client is in play the headless user's script stops, and the movie
// journal and the sound kit's journal keep nothing (as in the window and
// sound benchmarks): they are the stand-ins' records for tests, not work of
// the client. The loopback
// server's thread stands for the server: its allocations are not counted.
//
// The crowd comes in three sizes: PlayFrame/open:N/crowd:K has K times the
// base crowd (K times 100 players, 300 monsters and 200 drops); the runs go
// from the smallest crowd to the largest, and a crowd grows by the next
// places on its rings (further out) and settles for 240 frames before it is
// measured.
//
// PlayFrame/open:N/crowd:K runs 2,000 frames with N windows open (after at
// least 100 frames that let the crowd and the windows settle) and reports the frame
// time (p50_ms, p99_ms, max_ms; p99_cpu_ms and max_cpu_ms count only the
// time the client's thread ran), the heap allocations per frame (and
// allocs/frame_late over the second half of the run) and the share
// of each stage in percent of the frame time: network pump, deferred packets
// (the deferred packet and load queues), registry update, movers (the entity
// pass), AI, combat (judgments, damage, the skill list's frame, the damage
// numbers), camera, UI (the in-game panel's frame), sound, and the rest;
// "windows" is the number of windows and HUD parts loaded.
//
// Budgets (scripts/bench.sh checks them):
// budget: PlayFrame/open:10/crowd:1 p99_ms <= 1 ms (an eighth of the 8.33 ms frame, one core)
// budget: PlayFrame/open:10/crowd:1 max_ms <= 2 ms (a quarter of the frame)
// budget: PlayFrame/open:10/crowd:1 allocs/frame <= 0 allocations a frame (steady state)
// budget: PlayFrame/open:30/crowd:1 p99_ms <= 1 ms (an eighth of the 8.33 ms frame, one core)
// budget: PlayFrame/open:30/crowd:1 max_ms <= 2 ms (a quarter of the frame)
// budget: PlayFrame/open:30/crowd:1 allocs/frame <= 0 allocations a frame (steady state)
// budget: PlayFrame/open:10/crowd:2 allocs/frame <= 0 allocations a frame (steady state)
// budget: PlayFrame/open:10/crowd:4 p99_ms <= 2 ms (a quarter of the 8.33 ms frame, one core)
// budget: PlayFrame/open:10/crowd:4 max_ms <= 4 ms (half the frame)
// budget: PlayFrame/open:10/crowd:4 allocs/frame <= 0 allocations a frame (steady state)
// budget: PlayFrame/open:10/crowd:4 instructions / PlayFrame/open:10/crowd:1 instructions <= 3.5 times (the client's work grows no faster than the crowd)
// info: PlayFrame/open:10/crowd:4 p50_ms / PlayFrame/open:10/crowd:1 p50_ms times (the timed growth; it moves with the host)
//
// The growth budget counts the instructions the client's frame
// (RunClientFrame) runs over the same number of measured frames at the base
// crowd and at four times it, under callgrind: the timed ratio of the two
// p50s moves with the host's load and caches by more than the budget's
// margin between runs of one binary. scripts/bench.sh runs the two sizes
// under callgrind with QM_BENCH_PLAY_FRAMES frames each (the program zeroes
// callgrind's counts before the measured frames and dumps them after, one
// dump per benchmark):
// instructions: RunClientFrame PlayFrame/open:10/crowd:(1|4)/ QM_BENCH_PLAY_FRAMES=240
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(name) (void)(name)
#endif

#include "AllocationCounter.h"
#include "BenchWorld.h"
#include "Engine/VCallback.h"
#include "Engine/VisionAppHelpers.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/SystemOption.h"
#include "LoopbackServer.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Scene/SceneManager.h"
#include "Sound/VFmodManager.h"
#include "System/ClientLifecycle.h"
#include "System/FrameStageClock.h"
#include "System/QMFramework.h"
#include "System/General.h"
#include "System/LoadTimeObjects.h"
#include "System/UiScript.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/QuillmarchDialogBase_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UiMovie/UiMovieJournal.h"
#include "Win32/Process.h"
#include "Win32/Time.h"

namespace {

namespace fs = std::filesystem;
using FrameStageClock::Stage;

constexpr int kPlayers = 100;
constexpr int kMonsters = 300;
constexpr int kDrops = 200;
constexpr int kSettleFrames = 240;
constexpr int kWindowSettleFrames = 100;
constexpr int kDefaultMeasuredFrames = 2000;

// The measured frames of each benchmark: QM_BENCH_PLAY_FRAMES (a whole
// number of the moves' 120-frame rounds is best) or 2,000.
int MeasuredFrames() {
    static const int frames = [] {
        const char* text = std::getenv("QM_BENCH_PLAY_FRAMES");
        const int n = text ? std::atoi(text) : 0;
        return n > 0 && n <= 1000000 ? n : kDefaultMeasuredFrames;
    }();
    return frames;
}
constexpr std::uint32_t kDemoMonsterRow = 301;
constexpr std::uint32_t kSampleItem = 100200;  // the sample's item with a classification row
constexpr std::uint64_t kSecondNs = 1000000000ull;
constexpr std::uint64_t kFrameNs = kSecondNs / 120;

// The CPU time of the calling thread: a frame's real time less the time the
// thread was not running (on a loaded machine other programs take the core).
std::uint64_t ThreadCpuNs() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<std::uint64_t>(t.tv_sec) * 1000000000ull + static_cast<std::uint64_t>(t.tv_nsec);
}

std::uint64_t NowNs() {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

// The frame steps of the client loop as stages; the entity pass inside the
// application's run is marked by the two engine callbacks around it.
void OnClientStage(EClientStage stage, float) {
    switch (stage) {
        case EClientStage::Packet: FrameStageClock::SetBase(Stage::NetworkPump); break;
        case EClientStage::AsyncPacket:
        case EClientStage::AsyncLoad: FrameStageClock::SetBase(Stage::DeferredPackets); break;
        case EClientStage::Object: FrameStageClock::SetBase(Stage::Registry); break;
        default: FrameStageClock::SetBase(Stage::Other); break;
    }
}

class EntityPassMarker : public IVisCallbackHandler_cl {
public:
    explicit EntityPassMarker(bool begin) : m_bBegin(begin) {}
    void OnHandleCallback(IVisCallbackDataObject_cl*) override {
        FrameStageClock::SetBase(m_bBegin ? Stage::Movers : Stage::Other);
    }
    // The pass's start marker runs after every other handler of the scene's
    // begin, its end marker before every other of the pre-render callback.
    std::int64_t GetCallbackSortingKey(VCallback*) override { return m_bBegin ? INT64_MAX : INT64_MIN; }

private:
    bool m_bBegin;
};

// The relayed move of a player from its home towards a point 50 units to one
// side (MOVE_BT: main 5, sub 2), as the server sends it.
qmloop::Bytes RelayedMove(std::uint32_t id, const hkvVec3& from, float targetX) {
    qmloop::Bytes fields;
    qmloop::Put<std::uint32_t>(fields, id);
    qmloop::Put<std::uint64_t>(fields, 0);
    for (float v : {from.x, from.y, from.z, 90.0f, targetX, from.y}) qmloop::Put<float>(fields, v);
    qmloop::Put<std::uint8_t>(fields, 0);
    qmloop::Put<float>(fields, 0.0f);
    qmloop::Put<float>(fields, 300.0f);
    qmloop::Put<std::uint8_t>(fields, 0);
    qmloop::Put<std::uint8_t>(fields, 0);
    return qmloop::MakeFrame(5, 2, fields);
}

struct PlayWorld {
    fs::path root;
    std::string error;
    std::unique_ptr<qmloop::LoopbackServer> server;
    std::unique_ptr<qmbench::Crowd> crowd;
    qmloop::Bytes moves[2];  // the crowd's moves one way, then back
    EntityPassMarker passBegin{true};
    EntityPassMarker passEnd{false};
    std::uint64_t frame = 0;
    bool up = false;
    InGamePanel_cl* panel = nullptr;
    int loadedWindows = 0;
    std::vector<QuillmarchDialogBase_cl*> opened;
    int crowdScale = 0;

    bool Frame() {
        Win32Clock::AdvanceCounter(kFrameNs);
        Win32Clock::AdvanceMilliseconds(frame % 3 == 2 ? 9 : 8);
        ++frame;
        return RunClientFrame();
    }

    // Frames until `done`, at most `limit`.
    template <class Done>
    bool FramesUntil(Done done, int limit) {
        for (int i = 0; i < limit && !done(); ++i)
            if (!Frame()) return false;
        return done();
    }

    bool Start() {
        CDebugLog::SetEcho(false);
        root = fs::temp_directory_path() / ("qm_bench_play_" + std::to_string(::getpid()));
        std::error_code ec;
        fs::remove_all(root, ec);
        fs::copy(QM_BENCH_BUILT_SAMPLE_ROOT, root, fs::copy_options::recursive, ec);
        if (ec) return Fail("the built sample root could not be copied: " + ec.message());
        // The demo's headless user without its quit: it binds the container
        // and opens the play scene's windows.
        std::ifstream demo(root / "UiScript/demo.txt");
        std::ostringstream script;
        for (std::string line; std::getline(demo, line);)
            if (line.find("=> quit") == std::string::npos && line.find("=> mouse") == std::string::npos)
                script << line << '\n';
        std::ofstream(root / "UiScript/bench.txt") << script.str();
        if (::chdir(root.c_str()) != 0) return Fail("no client root");
        ::setenv("QM_UI_SCRIPT", "UiScript/bench.txt", 1);
        ::setenv("QM_LOG_QUIET", "1", 1);
        VBaseAppHelpers::SetApplicationDir(root.c_str());

        // As the client's entry point starts it.
        RunLoadTimeList();
        Win32Process::SetCommandLine("quillmarch");
        Win32Process::SetOwnImageName(kClientProgramName);
        Win32Clock::SetManual(true);
        Win32Clock::SetMilliseconds(50000);
        Win32Clock::SetCounter(10 * kSecondNs);
        SetMinimumFrameTime(1.0f / 120.1f);
        if (!InitClient()) return Fail("the client did not start");
        const bool playing = FramesUntil(
            [] {
                return SceneManager::GetInstance().IsCurrentScene("PlayScene") && IsInGamePanelCurrent() &&
                       g_pObjectMng && g_pObjectMng->GetMyPlayer();
            },
            20000);
        if (!playing)
            return Fail("the play scene was not reached (scene " + SceneManager::GetInstance().GetCurrentSceneName() +
                        ", in-game panel " + (IsInGamePanelCurrent() ? "current" : "not current") + ", frame " +
                        std::to_string(frame) + ")");
        // A second of play: the scene's start-up steps are done.
        for (int i = 0; i < 120; ++i) Frame();

        if (!LoadEveryWindow()) return false;

        // The highest object visibility: the client builds the most players
        // it ever shows (the others stay pending records, as in a real crowd).
        SystemOption::GetInstance().SetObjectVisibility(2);
        const hkvVec3 centre = g_pObjectMng->GetMyPlayer()->GetPosition();
        crowd = std::make_unique<qmbench::Crowd>(centre, qmbench::Crowd::Counts{},
                                                 qmbench::Crowd::Kinds{1, kDemoMonsterRow, kSampleItem});
        if (!GrowCrowd(1)) return false;

        // The server that relays the crowd's moves.
        server = std::make_unique<qmloop::LoopbackServer>();
        CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
        if (!server->Start() || !socket.Connect("127.0.0.1", server->GetPort()) || !server->WaitForClients(1, 5000))
            return Fail("no connection to the loopback server");
        // The server's thread reads what the client sends; what it allocates
        // for that is the server's, not the client's.
        server->SetOnFrame([](const qmloop::ReceivedFrame&) { AllocationCounter::LeaveThisThreadUncounted(); });
        for (int i = 0; i < 5000 && !socket.IsConnected(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (!socket.IsConnected()) return Fail("the socket did not connect");

        Vision::Callbacks().OnUpdateSceneBegin.RegisterCallback(&passBegin);
        Vision::Callbacks().OnFrameUpdatePreRender.RegisterCallback(&passEnd);
        SetClientStageObserver(OnClientStage);
        return SettleCrowd();
    }

    // The crowd at `scale` times the base one, and the moves the server
    // relays for its players.
    bool GrowCrowd(int scale) {
        crowd->Grow(qmbench::Crowd::Counts{kPlayers * scale, kMonsters * scale, kDrops * scale});
        if (static_cast<int>(crowd->players.size()) != kPlayers * scale) return Fail("players missing from the crowd");
        if (static_cast<int>(crowd->monsters.size()) != kMonsters * scale) return Fail("monsters missing from the crowd");
        if (crowd->drops != kDrops * scale) return Fail("drops missing from the crowd");
        for (qmloop::Bytes& way : moves) way.clear();
        for (std::size_t i = 0; i < crowd->players.size(); ++i) {
            const hkvVec3& home = crowd->playerHomes[i];
            for (int way = 0; way < 2; ++way) {
                const qmloop::Bytes move = RelayedMove(crowd->players[i], home, home.x + (way ? -50.0f : 50.0f));
                moves[way].insert(moves[way].end(), move.begin(), move.end());
            }
        }
        crowdScale = scale;
        return true;
    }

    bool SettleCrowd() {
        for (int i = 0; i < kSettleFrames; ++i)
            if (!CrowdFrame()) return Fail("the client ended while the crowd settled");
        return true;
    }

    // Every window and HUD part of the panel loaded: the panel asks the
    // container for its movie parts (and runs its load and create), then the
    // part binds itself through each of its load calls, as a loaded part of
    // the movie does. The headless user's part ends here.
    bool LoadEveryWindow() {
        panel = GetInGamePanel();
        if (!panel) return Fail("no in-game panel");
        VScaleformMovieInstance* movie = panel->GetMovieInstance();
        if (!movie) return Fail("no container movie");
        const Scaleform::GFx::Value root = UiMovie::Root(movie);
        for (int index = 0; index < InGamePanel_cl::kDialogCount; ++index) panel->LoadDialogSubMovies(index);
        for (int position = 0; position < InGamePanel_cl::kHudCount; ++position) panel->LoadDialogUI(position);
        for (int i = 0; i < panel->GetChildCount(); ++i) {
            QuillmarchUIBase_cl* ui = panel->GetChild(i);
            if (!ui || ui->IsLoaded()) continue;
            for (const UICallbackEntry& entry : ui->GetCallbackTable()) {
                const std::string_view name = entry.name ? entry.name : "";
                if (name.rfind("onLoad", 0) != 0 || !entry.args || entry.args[0] != 'o') continue;
                const std::string clip = "bench_" + std::string(name);
                UiMovie::FireExternalInterface(movie, entry.name, {UiMovie::AddClip(root, clip.c_str())});
            }
        }
        for (int i = 0; i < panel->GetChildCount(); ++i)
            if (QuillmarchUIBase_cl* ui = panel->GetChild(i); ui && ui->IsLoaded()) ++loadedWindows;
        for (int i = 0; i < 120; ++i) Frame();
        UiScript::Stop();
        UiMovie::SetJournalCapacity(0);
        VFmodManager::GlobalManager().SetJournalEnabled(false);
        return true;
    }

    // Exactly `count` windows open: the bench opens loaded windows that are
    // closed (in catalogue order) or closes those it opened, last first.
    bool OpenWindows(int count) {
        while (static_cast<int>(opened.size()) > count) {
            opened.back()->SetVisible(false);
            opened.pop_back();
        }
        for (int index = 0; index < InGamePanel_cl::kDialogCount && static_cast<int>(opened.size()) < count; ++index) {
            auto* dialog = panel->GetDialogAs<QuillmarchDialogBase_cl>(index);
            if (!dialog || !dialog->IsLoaded() || dialog->IsVisible()) continue;
            dialog->SetVisible(true);
            opened.push_back(dialog);
        }
        if (static_cast<int>(opened.size()) < count) return Fail("fewer loaded windows to open than asked for");
        for (int i = 0; i < kWindowSettleFrames; ++i)
            if (!CrowdFrame()) return Fail("the client ended while the windows settled");
        return true;
    }

    // One frame of the crowd: the server relays every player's move, then
    // the client runs its frame.
    bool CrowdFrame() {
        if (frame % 60 == 0) up = !up;
        (void)server->Send(moves[up ? 0 : 1]);
        return Frame();
    }

    bool Fail(std::string why) {
        error = std::move(why);
        return false;
    }

    void Stop() {
        SetClientStageObserver(nullptr);
        FrameStageClock::SetEnabled(false);
        Vision::Callbacks().OnUpdateSceneBegin.DeregisterCallback(&passBegin);
        Vision::Callbacks().OnFrameUpdatePreRender.DeregisterCallback(&passEnd);
        if (server) {
            CPacketParser::GetInstance().GetSocket().Shutdown(0);
            server->Stop();
        }
        crowd.reset();
        ShutdownClient();
        // The application object goes now, while the debug log it writes to
        // on its way out still exists (as the lifecycle tests do).
        g_spApplication = nullptr;
        Win32Clock::SetManual(false);
        std::error_code ec;
        fs::current_path(fs::temp_directory_path(), ec);
        if (!std::getenv("QM_BENCH_KEEP_ROOT")) fs::remove_all(root, ec);
    }
};

PlayWorld* g_world = nullptr;

void PlayFrame(benchmark::State& state) {
    if (!g_world) {
        g_world = new PlayWorld();
        if (!g_world->Start()) {
            state.SkipWithError(g_world->error.c_str());
            return;
        }
    }
    PlayWorld& w = *g_world;
    const int scale = static_cast<int>(state.range(1));
    if (w.error.empty() && scale < w.crowdScale) w.Fail("the crowd sizes run from the smallest to the largest");
    if (w.error.empty() && scale > w.crowdScale && w.GrowCrowd(scale)) w.SettleCrowd();
    if (w.error.empty()) w.OpenWindows(static_cast<int>(state.range(0)));
    if (!w.error.empty()) {
        state.SkipWithError(w.error.c_str());
        return;
    }
    const int measuredFrames = MeasuredFrames();
    std::vector<double> frameMs;
    frameMs.reserve(measuredFrames);
    std::vector<double> frameCpuMs;
    frameCpuMs.reserve(measuredFrames);
    std::size_t lateAllocations = 0;  // in the second half of the run
    std::uint64_t stageNs[FrameStageClock::kStageCount] = {};
    std::size_t allocations = 0;
    for (auto _ : state) {
        FrameStageClock::SetEnabled(true);
        std::uint64_t totalNs = 0;
        CALLGRIND_ZERO_STATS;
        for (int i = 0; i < measuredFrames; ++i) {
            if (w.frame % 60 == 0) w.up = !w.up;
            (void)w.server->Send(w.moves[w.up ? 0 : 1]);
            Win32Clock::AdvanceCounter(kFrameNs);
            Win32Clock::AdvanceMilliseconds(w.frame % 3 == 2 ? 9 : 8);
            ++w.frame;
            FrameStageClock::SetBase(Stage::Other);
            const std::size_t allocationsBefore = AllocationCounter::Count();
            const std::uint64_t cpuStart = ThreadCpuNs();
            const std::uint64_t start = NowNs();
            const bool running = RunClientFrame();
            const std::uint64_t spent = NowNs() - start;
            const std::uint64_t cpuSpent = ThreadCpuNs() - cpuStart;
            const std::size_t frameAllocations = AllocationCounter::Count() - allocationsBefore;
            allocations += frameAllocations;
            if (i >= measuredFrames / 2) lateAllocations += frameAllocations;
            FrameStageClock::SetBase(Stage::Other);
            if (!running) {
                state.SkipWithError("the client ended during the run");
                break;
            }
            totalNs += spent;
            frameMs.push_back(static_cast<double>(spent) / 1e6);
            frameCpuMs.push_back(static_cast<double>(cpuSpent) / 1e6);
        }
        {
            char dumpName[64];
            std::snprintf(dumpName, sizeof(dumpName), "PlayFrame/open:%d/crowd:%d", static_cast<int>(state.range(0)),
                          scale);
            CALLGRIND_DUMP_STATS_AT(dumpName);
        }
        FrameStageClock::ReadTotals(stageNs);
        FrameStageClock::SetEnabled(false);
        state.SetIterationTime(static_cast<double>(totalNs) / 1e9 / measuredFrames);
    }
    if (frameMs.empty()) return;
    std::sort(frameMs.begin(), frameMs.end());
    const auto at = [&](double q) {
        const std::size_t i = std::min(frameMs.size() - 1, static_cast<std::size_t>(q * double(frameMs.size())));
        return frameMs[i];
    };
    state.counters["p50_ms"] = at(0.50);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = frameMs.back();
    state.counters["allocs/frame"] = double(allocations) / double(frameMs.size());
    state.counters["allocs/frame_late"] = double(lateAllocations) / double(measuredFrames - measuredFrames / 2);
    std::sort(frameCpuMs.begin(), frameCpuMs.end());
    state.counters["p99_cpu_ms"] = frameCpuMs[std::min(frameCpuMs.size() - 1, frameCpuMs.size() * 99 / 100)];
    state.counters["max_cpu_ms"] = frameCpuMs.back();
    std::uint64_t stagesTotal = 0;
    for (std::uint64_t ns : stageNs) stagesTotal += ns;
    if (stagesTotal == 0) return;
    static constexpr const char* kCounterNames[FrameStageClock::kStageCount] = {
        "%other", "%network", "%deferred", "%registry", "%movers", "%AI", "%combat", "%camera", "%UI", "%sound"};
    for (int i = 0; i < FrameStageClock::kStageCount; ++i)
        state.counters[kCounterNames[i]] = 100.0 * double(stageNs[i]) / double(stagesTotal);
    state.counters["windows"] = w.loadedWindows;
    state.counters["open"] = static_cast<double>(w.opened.size());
    if (g_pObjectMng) {
        state.counters["monsters"] = static_cast<double>(g_pObjectMng->GetMonsterCount());
        state.counters["players"] = static_cast<double>(g_pObjectMng->GetPlayerCount());
        state.counters["pending"] = static_cast<double>(g_pObjectMng->GetPendingPlayerCount());
    }
}
BENCHMARK(PlayFrame)
    ->Args({10, 1})
    ->Args({30, 1})
    ->Args({10, 2})
    ->Args({10, 4})
    ->ArgNames({"open", "crowd"})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_world) {
        g_world->Stop();
        delete g_world;
    }
    return 0;
}

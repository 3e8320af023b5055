#pragma once
// The client in play for the fuzz targets that feed it server messages,
// movie calls and UI scripts: the real client started as its entry point
// starts it (tables, the application, every central service) in a copy of
// the built sample root, in its offline test-client mode, run on a manual
// clock into the sample district's play scene. There the in-game panel is
// current with every window and head-up part of the window catalogue loaded
// (its "UILoad" asked for, its callbacks registered, its load and create run
// and each of its load calls answered with a clip of its own), the windows
// the play scene opens at its start open, and a few other players, monsters,
// an NPC and a drop around the local player.
//
// Made once per process (about 0.6 s under the sanitizers). After every
// input the world is checked and restored:
// - every mover's place and facing must be finite (the input that made one
//   NaN or infinite is the one that crashes, not a later frame);
// - the fixture's movers are set down again as a warp sets them (entity,
//   physics controller, last server position, no move left over) with their
//   server figures as they were, and the engine timer's slow motion is put
//   back;
// - every kRebuildEvery inputs, and after an input that ended the run or
//   left the play scene, the client is shut down and started anew, so that
//   what the restore does not reach (a window's state, a manager's queue, a
//   fade still running) does not pile up.
// State may still carry within those inputs: a crash input counts once it
// crashes alone in a fresh world (-runs=1 on it); one that does not is
// narrowed down to the inputs before it. The client allows one process of
// an executable name at a time (its single-instance check), so replay a
// crash with a copy of the target under another name while a run goes on.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/IVTimer.h"
#include "Engine/Vision.h"
#include "Engine/VisionAppHelpers.h"
#include "FuzzRoot.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "PacketHandler/MoverPlacement.h"
#include "Scene/SceneManager.h"
#include "System/ClientLifecycle.h"
#include "System/LoadTimeObjects.h"
#include "System/QMFramework.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/QuillmarchDialogBase_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/ScaleformListener.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"
#include "Win32/Process.h"
#include "Win32/Time.h"

#ifndef QM_FUZZ_SAMPLE_ROOT
#error "QM_FUZZ_SAMPLE_ROOT names the built sample root"
#endif

// Defined in a build with clang's source-based coverage only.
extern "C" int __llvm_profile_write_file(void) __attribute__((weak));

namespace fuzzworld {

namespace fs = std::filesystem;

inline constexpr std::uint64_t kSecondNs = 1000000000ull;
inline constexpr std::uint64_t kFrameNs = kSecondNs / 60;
inline constexpr std::uint32_t kFirstPlayerId = 200000;
inline constexpr std::uint32_t kFirstMonsterId = 300000;
inline constexpr std::uint32_t kNpcId = 400000;
inline constexpr int kOtherPlayers = 3;
inline constexpr int kMonsters = 3;

// A callback name of a loaded UI object with the arguments its row checks.
struct CallName {
    std::string name;
    std::string args;  // the row's signature ("" none checked)
};

struct World {
    fs::path root;
    VScaleformMovieInstance* movie = nullptr;
    std::vector<CallName> names;
    // The fixture's movers as they stood when the world was made: put back
    // after every input (place, facing and the server's figures), so that an
    // input starts from them whatever the inputs before it sent.
    struct MoverState {
        std::uint32_t id = 0;
        hkvVec3 position;
        float yaw = 0.0f;
        CMoverEx::ServerNoticeState notice;
    };
    std::vector<MoverState> movers;
    // The engine timer's slow motion as it stood (a message changes it).
    bool slowMotion = false;
    float slowMotionFactor = 1.0f;
    std::uint64_t frame = 0;
    bool started = false;
    // The client's frame answered that the run ends (a message or a script
    // step may end it): no further frames, and a fresh world after the input.
    bool ended = false;
};

inline World& TheWorld() {
    static World world;
    return world;
}

// The client's start-up installs its crash handler on the fault signals and
// its quit handler on the interrupt, and its shutdown puts back the system's
// defaults; libFuzzer's and the sanitizers' own handlers, as they stood
// before the first start, are put back after each, so that a crash is
// reported and its input kept as libFuzzer does for any target.
class KeepSignalHandlers {
public:
    KeepSignalHandlers() { (void)Saved(); }
    ~KeepSignalHandlers() { PutBack(); }
    // The handlers as they stood before the client's code first ran (its
    // load-time list installs the crash handler, and its one-second timer
    // puts that back whenever another replaced it).
    static void PutBack() {
        const Handlers& saved = Saved();
        for (int s = 1; s < kSignals; ++s)
            if (s != SIGKILL && s != SIGSTOP) sigaction(s, &saved.actions[s], nullptr);
    }
    KeepSignalHandlers(const KeepSignalHandlers&) = delete;
    KeepSignalHandlers& operator=(const KeepSignalHandlers&) = delete;

private:
    static constexpr int kSignals = 32;
    struct Handlers {
        struct sigaction actions[kSignals];
    };
    static const Handlers& Saved() {
        static const Handlers saved = [] {
            Handlers h{};
            for (int s = 1; s < kSignals; ++s) sigaction(s, nullptr, &h.actions[s]);
            return h;
        }();
        return saved;
    }
};

// One client frame of 1/60 s on the manual clock.
inline bool Frame() {
    World& w = TheWorld();
    if (w.ended) return false;
    Win32Clock::AdvanceCounter(kFrameNs);
    Win32Clock::AdvanceMilliseconds(w.frame % 3 == 2 ? 17 : 16);
    ++w.frame;
    w.ended = !RunClientFrame();
    KeepSignalHandlers::PutBack();
    return !w.ended;
}

inline void Fail(const char* what) {
    std::fprintf(stderr, "fuzz play world: %s (scene %s)\n", what,
                 SceneManager::GetInstance().GetCurrentSceneName().c_str());
    std::abort();
}

// Every load call of a UI object's table answered with a clip of its own.
inline void BindUI(World& w, QuillmarchUIBase_cl* ui, int& clips) {
    for (const UICallbackEntry& entry : ui->GetCallbackTable()) {
        if (entry.thunk != &UICallbackBindThunk) continue;
        const std::string clip = "fuzzclip" + std::to_string(clips++);
        UiMovie::FireExternalInterface(w.movie, entry.name, {UiMovie::AddClip(UiMovie::Root(w.movie), clip.c_str())});
    }
}

inline void LoadEveryUI(World& w) {
    InGamePanel_cl* panel = GetInGamePanel();
    int clips = 0;
    for (int position = 0; position < InGamePanel_cl::kHudCount; ++position) {
        QuillmarchUIBase_cl* ui = panel->GetDialog(InGamePanel_cl::kDialogCount + position);
        if (!ui) continue;
        if (!ui->IsLoaded()) panel->LoadDialogUI(position);
        BindUI(w, ui, clips);
    }
    for (int index = 0; index < InGamePanel_cl::kDialogCount; ++index) {
        QuillmarchUIBase_cl* ui = panel->GetDialog(index);
        if (!ui) continue;
        if (!ui->IsLoaded()) panel->LoadDialogSubMovies(index);
        BindUI(w, ui, clips);
    }
}

inline void AddCrowd() {
    CObjectMng& registry = *g_pObjectMng;
    const hkvVec3 at = registry.GetMyPlayer()->GetPosition();
    for (int i = 0; i < kOtherPlayers; ++i) {
        const std::string name = "Other" + std::to_string(i);
        registry.CreatePlayer(hkvVec3(at.x + 200.0f + 80.0f * float(i), at.y, at.z), name.c_str(),
                              static_cast<std::uint8_t>(1 + i % 3), kFirstPlayerId + static_cast<std::uint32_t>(i), 0,
                              0, 0, false);
    }
    const std::uint32_t monsterRows[kMonsters] = {300, 301, 303};
    for (int i = 0; i < kMonsters; ++i)
        registry.CreateMonster(hkvVec3(at.x, at.y + 150.0f + 60.0f * float(i), at.z),
                               kFirstMonsterId + static_cast<std::uint32_t>(i), monsterRows[i], nullptr, nullptr);
    registry.CreateNpc(hkvVec3(at.x - 150.0f, at.y, at.z), kNpcId, 500, nullptr);
    CObjectMng::DropObjectInfo drop;
    drop.itemId = 100200;
    drop.amount = 1;
    drop.serial = 1;
    drop.position = hkvVec3(at.x + 40.0f, at.y + 40.0f, at.z);
    registry.CreateDropObject(drop);
}

// Every name of the callback registry with its row's signature, in name
// order (the same list in every fresh world, so that an input names the same
// call when it is replayed alone), and a name nothing answers.
inline void CollectNames(World& w) {
    w.names.clear();
    for (const auto& [name, handler] : UIManager::GetInstance().GetCallbackRegistry().GetMap())
        w.names.push_back({name, handler.entry && handler.entry->args ? handler.entry->args : ""});
    std::sort(w.names.begin(), w.names.end(), [](const CallName& a, const CallName& b) { return a.name < b.name; });
    w.names.push_back({"onNoSuchCall", ""});
}

// The play scene current with the in-game panel and the local player.
inline bool IsInPlay() {
    return SceneManager::GetInstance().IsCurrentScene("PlayScene") && IsInGamePanelCurrent() && g_pObjectMng &&
           g_pObjectMng->GetMyPlayer();
}

// Makes the client root current for the life of the object (libFuzzer's
// relative paths stay valid outside it).
class InClientRoot {
public:
    InClientRoot() {
        if (!getcwd(m_previous, sizeof(m_previous)) || chdir(TheWorld().root.c_str()) != 0) std::abort();
    }
    ~InClientRoot() {
        if (chdir(m_previous) != 0) std::abort();
    }
    InClientRoot(const InClientRoot&) = delete;
    InClientRoot& operator=(const InClientRoot&) = delete;

private:
    char m_previous[4096];
};

// Every mover of the registry (the local player first).
template <class F>
inline void ForEachMover(F&& f) {
    if (!g_pObjectMng) return;
    if (CMyPlayer* me = g_pObjectMng->GetMyPlayer()) f(static_cast<CMoverEx*>(me));
    for (CPlayer* player : g_pObjectMng->GetPlayers()) f(static_cast<CMoverEx*>(player));
    for (CMonster* monster : g_pObjectMng->GetMonsters()) f(static_cast<CMoverEx*>(monster));
    for (CNpc* npc : g_pObjectMng->GetNpcs()) f(static_cast<CMoverEx*>(npc));
}

inline void SnapshotMovers(World& w) {
    if (const IVTimer* timer = Vision::GetTimer()) {
        w.slowMotion = timer->m_bSlowMotion;
        w.slowMotionFactor = timer->m_fSlowMotionFactor;
    }
    w.movers.clear();
    ForEachMover([&](CMoverEx* mover) {
        w.movers.push_back({mover->GetID(), mover->GetPosition(), mover->GetYaw(), mover->GetServerNotice()});
    });
}

inline CMoverEx* FindMover(std::uint32_t id) {
    CMoverEx* found = nullptr;
    ForEachMover([&](CMoverEx* mover) {
        if (!found && mover->GetID() == id) found = mover;
    });
    return found;
}

inline void RestoreMovers(const World& w) {
    if (IVTimer* timer = Vision::GetTimer()) {
        timer->m_bSlowMotion = w.slowMotion;
        timer->m_fSlowMotionFactor = w.slowMotionFactor;
    }
    for (const World::MoverState& state : w.movers) {
        CMoverEx* mover = FindMover(state.id);
        if (!mover) continue;
        mover->GetServerNotice() = state.notice;
        mover->RefreshMoveSpeed();
        // As a warp sets a mover down: the entity, its physics controller and
        // the last server position, no move left over.
        MoverPlacement::PlaceMover(*mover, state.position, state.yaw, 1);
    }
}

// A mover's place and facing are finite (a message that gave one a NaN or an
// infinity is the fault, not the frame that later trips over it): checked
// after every input, so that the input that did it is the one that crashes.
inline void CheckMover(const CMoverEx* mover, const char* kind) {
    if (!mover) return;
    const hkvVec3 at = mover->GetPosition();
    if (std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z) && std::isfinite(mover->GetYaw())) return;
    std::fprintf(stderr, "fuzz play world: the input left %s %u with a place or facing that is not finite (%g %g %g, %g)\n",
                 kind, static_cast<unsigned>(mover->GetID()), static_cast<double>(at.x), static_cast<double>(at.y),
                 static_cast<double>(at.z), static_cast<double>(mover->GetYaw()));
    std::abort();
}

inline void CheckWorld() {
    ForEachMover([](const CMoverEx* mover) {
        CheckMover(mover, mover == static_cast<const CMoverEx*>(g_pObjectMng->GetMyPlayer()) ? "the local player"
                                                                                            : "mover");
    });
}

// The client started and in play; aborts when it cannot get there.
inline void StartClient(World& w) {
    InClientRoot inRoot;
    KeepSignalHandlers signals;
    Win32Clock::SetManual(true);
    Win32Clock::SetMilliseconds(50000);
    Win32Clock::SetCounter(10 * kSecondNs);
    SetMinimumFrameTime(1.0f / 120.1f);
    if (!InitClient()) Fail("the client did not start");
    for (int i = 0; i < 20000 && !IsInPlay(); ++i)
        if (!Frame()) Fail("the client ended before play");
    if (!IsInPlay()) Fail("the play scene was not reached");
    // Half a second of play: the scene's start-up steps are done.
    for (int i = 0; i < 30; ++i) Frame();
    w.movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
    if (!w.movie) Fail("no container movie");
    LoadEveryUI(w);
    AddCrowd();
    CollectNames(w);
    for (int i = 0; i < 2; ++i) Frame();
    SnapshotMovers(w);
    UiMovie::ClearJournal();
}

inline void StopClient(World& w) {
    InClientRoot inRoot;
    KeepSignalHandlers signals;
    ShutdownClient();
    g_spApplication = nullptr;
    Win32Clock::KillAllTimers();
    w.movie = nullptr;
    w.ended = false;
}

// The world, made on first use.
inline World& Start() {
    World& w = TheWorld();
    if (w.started) return w;
    w.started = true;
    // QM_FUZZ_WORLD_LOG=1 shows the client's log (to see why a start fails).
    const bool echo = std::getenv("QM_FUZZ_WORLD_LOG") != nullptr;
    CDebugLog::SetEcho(echo);
    w.root = fs::path(qmfuzz::FuzzRoot()) / "client";
    std::error_code ec;
    fs::copy(QM_FUZZ_SAMPLE_ROOT, w.root, fs::copy_options::recursive, ec);
    if (ec) Fail("the built sample root could not be copied");
    // The demo's headless user without its end: it binds the container and
    // opens the play scene's windows.
    std::ifstream demo(w.root / "UiScript/demo.txt");
    std::ostringstream script;
    for (std::string line; std::getline(demo, line);)
        if (line.find("=> quit") == std::string::npos && line.find("=> mouse") == std::string::npos)
            script << line << '\n';
    std::ofstream(w.root / "UiScript/fuzz.txt") << script.str();
    ::setenv("QM_UI_SCRIPT", "UiScript/fuzz.txt", 1);
    if (!echo) ::setenv("QM_LOG_QUIET", "1", 1);
    VBaseAppHelpers::SetApplicationDir(w.root.c_str());
    InClientRoot inRoot;
    KeepSignalHandlers signals;
    RunLoadTimeList();
    Win32Process::SetCommandLine("quillmarch");
    Win32Process::SetOwnImageName(kClientProgramName);
    StartClient(w);
    // libFuzzer ends its runs through exit(0), which would destroy the
    // statics the running client still uses: the process ends at once
    // instead, after the coverage profile of a coverage build is written and
    // the fuzz root is taken away (its own exit handler would not run).
    std::atexit([] {
        if (__llvm_profile_write_file) __llvm_profile_write_file();
        std::fflush(nullptr);
        std::error_code ignored;
        fs::remove_all(qmfuzz::FuzzRoot(), ignored);
        std::_Exit(0);
    });
    return w;
}


// After each input: every kRebuildEvery inputs (QM_FUZZ_WORLD_REBUILD
// sets another count) the client is shut down and started anew.
inline constexpr int kRebuildEvery = 500;
inline void EndInput() {
    World& w = TheWorld();
    CheckWorld();
    RestoreMovers(w);
    UiMovie::ClearJournal();
    static const int every = [] {
        const char* text = std::getenv("QM_FUZZ_WORLD_REBUILD");
        const int n = text ? std::atoi(text) : 0;
        return n > 0 ? n : kRebuildEvery;
    }();
    static int inputs = 0;
    // An input that ended the run or left the play scene (a world change,
    // the way back to the login) gets a fresh world too.
    if (++inputs % every != 0 && !w.ended && IsInPlay()) return;
    StopClient(w);
    StartClient(w);
}

}  // namespace fuzzworld

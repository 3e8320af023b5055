// Other players' moves: one frame's MOVE_BT messages for 300 players, each
// taken by the socket, handed to the play scene's Notify and applied through
// ApplyRemoteMove. The baseline is an empty entity pass over the same 300
// players (the registry's per-frame update) in the same run. "budget%" is the
// share of a 120 Hz frame (8.33 ms) one frame of messages takes; the target
// is under 3 %. Every heap allocation is counted: the message path makes none.
//
// Budgets (scripts/bench.sh checks them):
// budget: MoveMessagesPerFrame cpu_us - EmptyEntityPass cpu_us < 250 us (3 % of the frame)
// budget: MoveMessagesPerFrame allocs_per_msg <= 0
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "AllocationCounter.h"
#include "BenchWorld.h"
#include "Engine/VisGame.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Player/CPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/XPacket.h"
#include "Scene/PlayScene.h"
#include "Scene/WorldFlags.h"
#include "System/LoadTimeObjects.h"

namespace {

constexpr int kPlayers = 300;
constexpr double kFrameBudgetSeconds = 1.0 / 120.0;
constexpr float kFrame = 1.0f / 120.0f;

// The registry with the local player and kPlayers built players in a row.
struct Crowd {
    Crowd() {
        RunLoadTimeList();
        CDebugLog::SetEcho(false);
        registry = std::make_unique<CObjectMng>();
        g_pObjectMng = registry.get();
        qmbench::AddLocalPlayer(*registry, hkvVec3(0, 0, 0), false);
        for (int i = 0; i < kPlayers; ++i) {
            const auto id = static_cast<std::uint32_t>(1000 + i);
            auto* player = static_cast<CPlayer*>(VisGame_cl::CreateEntity("CPlayer", hkvVec3(float(i) * 10, 0, 0)));
            player->SetID(id);
            player->m_nCreateStep = CPlayer::kCreatedStep;
            registry->AppendEntity(id, player);
            ids.push_back(id);
        }
        g_bInMaze = 0;
    }
    ~Crowd() {
        g_pObjectMng = nullptr;
        registry.reset();
        VisGame_cl::RemoveAllEntities();
    }
    std::unique_ptr<CObjectMng> registry;
    std::vector<std::uint32_t> ids;
};

// A move of player id from its place towards a point 50 units ahead.
std::vector<std::uint8_t> MoveFrame(std::uint32_t id, float x, float targetX) {
    XPacket m(5, 2);
    m.Write<std::uint32_t>(id);
    m.Write<std::uint64_t>(0);
    for (float v : {x, 0.0f, 0.0f, 90.0f, targetX, 0.0f}) m.Write<float>(v);
    m.Write<std::uint8_t>(0);
    m.Write<float>(0.0f);
    m.Write<float>(300.0f);
    m.Write<std::uint8_t>(0);
    m.Write<std::uint8_t>(0);
    std::vector<std::uint8_t> frame(XPacket::kMaxFrameSize);
    std::size_t length = 0;
    if (!m.Serialize(frame.data(), frame.size(), length)) {
        std::fprintf(stderr, "the move message did not fit a frame\n");
        std::abort();
    }
    frame.resize(length);
    return frame;
}

void MoveMessagesPerFrame(benchmark::State& state) {
    Crowd crowd;
    auto scene = std::make_unique<PlayScene>();
    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    std::vector<std::vector<std::uint8_t>> frames[2];
    for (int i = 0; i < kPlayers; ++i) {
        const float x = float(i) * 10;
        frames[0].push_back(MoveFrame(crowd.ids[i], x, x + 50));
        frames[1].push_back(MoveFrame(crowd.ids[i], x, x - 50));
    }
    std::size_t round = 0;
    const std::size_t before = AllocationCounter::Count();
    for (auto _ : state) {
        for (const auto& frame : frames[round++ & 1]) {
            XPacket view{std::span<const std::uint8_t>(frame)};
            socket.OnPacket(view);
        }
    }
    const std::size_t allocations = AllocationCounter::Count() - before;
    state.counters["allocs_per_msg"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations() * kPlayers);
    state.counters["budget%"] = benchmark::Counter(kFrameBudgetSeconds / 100.0, benchmark::Counter::kIsIterationInvariantRate |
                                                                                   benchmark::Counter::kInvert);
    state.counters["messages/frame"] = kPlayers;
    scene.reset();
}
BENCHMARK(MoveMessagesPerFrame)->Unit(benchmark::kMicrosecond);

void EmptyEntityPass(benchmark::State& state) {
    Crowd crowd;
    for (auto _ : state) crowd.registry->Update(kFrame);
    state.counters["budget%"] = benchmark::Counter(kFrameBudgetSeconds / 100.0, benchmark::Counter::kIsIterationInvariantRate |
                                                                                   benchmark::Counter::kInvert);
    state.counters["players"] = kPlayers;
}
BENCHMARK(EmptyEntityPass)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

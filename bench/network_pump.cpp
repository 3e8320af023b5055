// Received messages from the loopback server through the client's socket
// layer: cut out of the stream, unscrambled and queued on the I/O thread,
// then pumped on the main thread through the socket's message hook and the
// fan-out to an observer.
//
// BM_PumpThroughput: frames per second to an observer that does nothing, the
//   main thread pumping without pause; every heap allocation of the program
//   during the run is counted (allocs_per_frame).
// BM_PumpLatency: the server stamps each frame with the steady clock when it
//   sends it; the main thread runs frames at the client's 120 per second and
//   pumps once per frame; the observer records the time from the stamp to its
//   call. p50 and p99 against the target of one frame interval plus 0.1 ms.
//
// Budgets (scripts/bench.sh checks them):
// budget: BM_PumpThroughput frames_per_second >= 2000000 frames/s
// budget: BM_PumpLatency p99_ms <= 8.43 ms (a frame interval + 0.1 ms)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "AllocationCounter.h"
#include "LoopbackServer.h"
#include "Network/CPacketParser.h"
#include "Network/RemoteSnapshot.h"
#include "Network/XPacket.h"

namespace {

using Clock = std::chrono::steady_clock;

std::uint64_t NowNs() {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count());
}

class NoopObserver : public RemoteSnapshotObserver {
public:
    bool Notify(IRemoteSnapshot&, std::uint8_t, const STNotifyArgs&) override {
        ++count;
        return true;
    }
    std::uint64_t count = 0;
};

class StampObserver : public RemoteSnapshotObserver {
public:
    bool Notify(IRemoteSnapshot& snapshot, std::uint8_t, const STNotifyArgs&) override {
        if (XPacket* packet = snapshot.GetCurrent()) {
            const std::uint64_t stamp = packet->Read<std::uint64_t>();
            if (samples.size() < samples.capacity()) samples.push_back(NowNs() - stamp);
        }
        return true;
    }
    std::vector<std::uint64_t> samples;
};

// The parser's socket connected to a fresh loopback server.
struct Session {
    qmloop::LoopbackServer server;
    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    bool ok = false;

    Session() {
        if (!server.Start() || !socket.Connect("127.0.0.1", server.GetPort()) || !server.WaitForClients(1, 5000))
            return;
        for (int i = 0; i < 5000 && !socket.IsConnected(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ok = socket.IsConnected();
    }
    ~Session() {
        socket.Shutdown(0);
        (void)socket.Init(0, "127.0.0.1", 5001, 1536);
        server.Stop();
    }
};

void BM_PumpThroughput(benchmark::State& state) {
    constexpr std::size_t kFrames = 2'000'000;
    constexpr std::size_t kFieldBytes = 5;  // 12-byte frames
    Session session;
    if (!session.ok) {
        state.SkipWithError("no connection to the loopback server");
        return;
    }
    NoopObserver observer;
    RemoteSnapshot::GetInstance().AddObserver(&observer);
    // One chunk of whole frames, sent again and again.
    const qmloop::Bytes frame = qmloop::MakeFrame(3, 4, qmloop::Bytes(kFieldBytes, 0x5A));
    constexpr std::size_t kPerChunk = 4096;
    qmloop::Bytes chunk;
    for (std::size_t i = 0; i < kPerChunk; ++i) chunk.insert(chunk.end(), frame.begin(), frame.end());
    CPacketParser& parser = CPacketParser::GetInstance();

    std::size_t allocations = 0;
    std::uint64_t delivered = 0;
    for (auto _ : state) {
        observer.count = 0;
        const std::size_t before = AllocationCounter::Count();
        const auto start = Clock::now();
        std::thread sender([&] {
            for (std::size_t sent = 0; sent < kFrames; sent += kPerChunk) session.server.Send(chunk);
        });
        const std::size_t total = (kFrames + kPerChunk - 1) / kPerChunk * kPerChunk;
        const auto deadline = start + std::chrono::seconds(30);
        while (observer.count < total && Clock::now() < deadline) parser.Update(0.0f);
        const auto end = Clock::now();
        sender.join();
        allocations += AllocationCounter::Count() - before;
        delivered += observer.count;
        if (observer.count < total) {
            state.SkipWithError("frames went missing");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    RemoteSnapshot::GetInstance().RemoveObserver(&observer);
    state.SetItemsProcessed(static_cast<std::int64_t>(delivered));
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(delivered), benchmark::Counter::kIsRate);
    state.counters["allocs_per_frame"] =
        delivered ? static_cast<double>(allocations) / static_cast<double>(delivered) : 0.0;
}
BENCHMARK(BM_PumpThroughput)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PumpLatency(benchmark::State& state) {
    constexpr double kFrameInterval = 1.0 / 120.1;  // the client's frame limit
    constexpr auto kSendEvery = std::chrono::microseconds(250);
    constexpr auto kRun = std::chrono::seconds(3);
    Session session;
    if (!session.ok) {
        state.SkipWithError("no connection to the loopback server");
        return;
    }
    StampObserver observer;
    observer.samples.reserve(64 * 1024);
    RemoteSnapshot::GetInstance().AddObserver(&observer);
    CPacketParser& parser = CPacketParser::GetInstance();
    const auto interval = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameInterval));

    for (auto _ : state) {
        observer.samples.clear();
        std::atomic<bool> stop{false};
        std::thread sender([&] {
            auto next = Clock::now();
            while (!stop.load()) {
                qmloop::Bytes fields(8);
                const std::uint64_t stamp = NowNs();
                std::memcpy(fields.data(), &stamp, 8);
                session.server.Send(qmloop::MakeFrame(3, 5, fields));
                next += kSendEvery;
                std::this_thread::sleep_until(next);
            }
        });
        // The frame loop: spin to the next frame as the client's limiter does.
        const auto start = Clock::now();
        auto nextFrame = start + interval;
        while (Clock::now() - start < kRun) {
            while (Clock::now() < nextFrame) std::this_thread::yield();
            nextFrame += interval;
            parser.Update(static_cast<float>(kFrameInterval));
        }
        stop = true;
        sender.join();
        parser.Update(0.0f);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    RemoteSnapshot::GetInstance().RemoveObserver(&observer);
    std::vector<std::uint64_t> samples = observer.samples;
    if (samples.empty()) {
        state.SkipWithError("no frames arrived");
        return;
    }
    std::sort(samples.begin(), samples.end());
    auto percentile = [&](double p) {
        return static_cast<double>(samples[static_cast<std::size_t>(p * static_cast<double>(samples.size() - 1))]) / 1e6;
    };
    state.counters["samples"] = static_cast<double>(samples.size());
    state.counters["p50_ms"] = percentile(0.50);
    state.counters["p99_ms"] = percentile(0.99);
    state.counters["max_ms"] = static_cast<double>(samples.back()) / 1e6;
    state.counters["target_ms"] = kFrameInterval * 1000.0 + 0.1;
}
BENCHMARK(BM_PumpLatency)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

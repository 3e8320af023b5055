// Movement message throughput: build an STMoveInfo request, scramble it into a
// send buffer, unscramble it as the receive side does and decode it from a
// view, against a plain memcpy of the same frame bytes in the same run. Every
// heap allocation of the program is counted; the message path makes none.
//
// The wire format scrambles every body byte on the way out and unscrambles
// it on the way in: two keyed passes over the frame beside the build and the
// decode, where the baseline copies it once. A tenth of the memcpy rate is
// still tens of millions of messages a second, far more than a frame handles.
//
// Budgets (scripts/bench.sh checks them):
// budget: BM_MoveMessage items_per_second / BM_MemcpySameBytes items_per_second >= 0.1 of the memcpy rate
// budget: BM_MoveMessage allocs_per_msg <= 0
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <map>
#include <span>
#include <string>

#include "AllocationCounter.h"
#include "Network/Records/MovementRecords.h"
#include "Network/XPacket.h"
#include "Network/XScrambleKey.h"

namespace {

constexpr std::size_t kFrameBytes = XPacket::kHeaderSize + 2 + 47;

STMoveInfo SampleMove() {
    STMoveInfo m;
    m.objectId = 0x01020304;
    m.entrySession[0] = 11;
    m.entrySession[1] = 22;
    m.position[0] = 100.0f;
    m.position[1] = 200.0f;
    m.position[2] = 3.0f;
    m.yaw = 90.0f;
    m.destination[0] = 110.0f;
    m.destination[1] = 210.0f;
    m.moveKind = 1;
    m.moveSpeed = 6.5f;
    m.firstFlag = 1;
    return m;
}

void BM_MoveMessage(benchmark::State& state) {
    XScrambleKey::GetTable();  // the key setting is loaded before the first message
    STMoveInfo sent = SampleMove();
    STMoveInfo received;
    alignas(64) std::uint8_t wire[128];
    const std::size_t before = AllocationCounter::Count();
    benchmark::DoNotOptimize(sent);
    for (auto _ : state) {
        XPacket request(5, 1);
        WriteMoveInfo(request, sent);
        std::size_t length = 0;
        if (!request.ScrambleBody(wire, sizeof(wire), length)) state.SkipWithError("not serialised");
        if (!XPacket::UnscrambleFrame(wire, length)) state.SkipWithError("not a frame");
        XPacket view{std::span<const std::uint8_t>(wire, length)};
        if (!ReadMoveInfo(view, received)) state.SkipWithError("not decoded");
        benchmark::DoNotOptimize(received);
    }
    const std::size_t allocations = AllocationCounter::Count() - before;
    state.counters["allocs_per_msg"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kFrameBytes));
}
BENCHMARK(BM_MoveMessage);

void BM_MemcpySameBytes(benchmark::State& state) {
    alignas(64) std::uint8_t source[128];
    alignas(64) std::uint8_t target[128];
    for (std::size_t i = 0; i < sizeof(source); ++i) source[i] = static_cast<std::uint8_t>(i);
    std::size_t length = kFrameBytes;
    benchmark::DoNotOptimize(length);  // a length known only at run time, like a frame's
    for (auto _ : state) {
        benchmark::DoNotOptimize(source);
        std::memcpy(target, source, length);
        benchmark::DoNotOptimize(target);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kFrameBytes));
}
BENCHMARK(BM_MemcpySameBytes);

// Keeps each benchmark's rate to print the ratio at the end.
class RateReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // A single run, or the median of repeated runs.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if ((run.run_type != Run::RT_Iteration && !median) || run.real_accumulated_time <= 0.0) continue;
            Result& r = results[run.run_name.function_name];
            r.rate = median ? 1.0 / run.GetAdjustedRealTime() * 1e9
                            : static_cast<double>(run.iterations) / run.real_accumulated_time;
            auto it = run.counters.find("allocs_per_msg");
            if (it != run.counters.end()) r.allocations = it->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    struct Result {
        double rate = 0.0;
        double allocations = 0.0;
    };
    std::map<std::string, Result> results;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto move = reporter.results.find("BM_MoveMessage");
    const auto copy = reporter.results.find("BM_MemcpySameBytes");
    if (move != reporter.results.end() && copy != reporter.results.end() && copy->second.rate > 0.0) {
        std::printf("\nmove messages per second:   %.3e\n", move->second.rate);
        std::printf("memcpy of the same %zu bytes per second: %.3e\n", kFrameBytes, copy->second.rate);
        std::printf("ratio to memcpy:            %.3f (target at least 0.100)\n", move->second.rate / copy->second.rate);
        std::printf("heap allocations per message: %.3f\n", move->second.allocations);
    }
    return 0;
}
